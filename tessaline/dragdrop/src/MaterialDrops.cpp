// Textures and colours dropped on a part, element, shape or face: the target pick, the previews
// of material drag mode and the appliers.
#include "dragdrop/DropState.h"
#include "dragdrop/MainWindow_dropfiles.h"
#include "dragdrop/MainWindow_dragparts.h"
#include "dragdrop/MainWindow_dropmaterial.h"
#include "ui/UiState.h"
#include "view/QW_SELECT.h"

#include "documents/QW_UTIL_materials.h"
#include "shell/HostkitImports.h"
#include "materials/COL_MAIN.h"
#include "materials/DragDropMat.h"
#include "materials/MainWindow_navi.h"
#include "materials/Pal_TexForm.h"
#include "materials/PaletteDrag.h"
#include "materials/MainWindow_palette_extras.h"
#include "materials/PaletteDropHooks.h"
#include "materials/PaletteFolders.h"
#include "materials/TextureMapping.h"
#include "animation/MainWindow_walk.h"
#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "shell/AppInfo.h"
#include "parts/PRT_ALOC.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"
#include "ui/QW_UICTL.h"
#include "ui/SRCH_MAIN.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_display.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_pick.h"
#include "view/MainWindow_viewcmds.h"
#include "ui/PaletteClass.h"
#include "shell/ShellState.h"
#include "view/ViewState.h"
#include "materials/MaterialsState.h"
#include "dragdrop/DragdropState.h"
#include "parts/PartsState.h"

#include <controls/CMB3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>

#include <QApplication>
#include <QRegularExpression>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>

namespace tessaline::MainWindow {

namespace {

// Wildcard names: "*" is any run of characters; without "*" only the identical name matches.
bool MatchesAnchored(const QString& name, const QString& pattern) {
    // The pattern is cut at its stars, the pieces are escaped and joined by runs of any
    // characters, and the whole name has to match. "*壁" therefore takes 内壁 but not 壁紙. The first
    // piece gets a leading run only when the pattern itself starts with a star.
    QString re;
    for (const QString& piece : pattern.split(QLatin1Char('*')))
        re += (re.isEmpty() && !pattern.startsWith(QLatin1Char('*')) ? QString() : QStringLiteral(".*")) +
              QRegularExpression::escape(piece);
    return QRegularExpression(QRegularExpression::anchoredPattern(re)).match(name).hasMatch();
}
bool Matches(const QString& name, const QString& pattern) {
    return MatchesAnchored(name, pattern);
}

QString PartName(int32_t part) {
    // The buffer starts zeroed, so a call that writes nothing yields an empty name. Such a name
    // matches none of the patterns used below, and the part is then treated as one without a
    // special role.
    char buffer[1024] = {};
    Kxi_GetPartsName(part, buffer);
    return QString::fromUtf8(buffer);
}
QString ModelName(int32_t model) {
    char buffer[1024] = {};
    Kxi_GetModelName(model, buffer);
    return QString::fromUtf8(buffer);
}
QString ShapeName(int32_t model, int32_t shape) {
    char buffer[1024] = {};
    Kxi_GetShapeName(model, shape, buffer);
    return QString::fromUtf8(buffer);
}

bool InteriorNavi() {
    return Mai_GetCurrentNavi().startsWith(QLatin1String("INMT_"));
}

bool WhiteModelOn() {
    return HasMenu(QStringLiteral("WhiteModelModeMenu")) &&
           Menu(QStringLiteral("WhiteModelModeMenu")).Checked();
}

void LeaveWhiteModel() {
    if (WhiteModelOn())
        WhiteModelModeMenu_Click();
}

CommandMode KeptOrMode(CommandMode keep) {
    // The argument is the fallback: a current mode accepted by KeepsModeOnDrop stays, and
    // otherwise the mode passed in is returned.
    return KeepsModeOnDrop(Shell().CommandMode) ? Shell().CommandMode : keep;
}

// The colour index of a dragged colour item: the palette item's own on the first tab.
int32_t DraggedColorIndex() {
    // On tab 1 the palette's file length field carries a negated colour index: -7 gives colour 7,
    // which DropColorAt applies directly. A positive length such as 300 gives -300, and every
    // negative value makes DropColorAt look the colour up from the file instead, as the -1 of the
    // other tabs does.
    return PaletteModel().TabPos() == 1 ? -GetPalInfoFileLength() : -1;
}

} // namespace

// ---- drop-target helpers ----

void IsSameColor(const KxColorInfo& a, const KxColorInfo& b, bool& same) {
    // The sixteen values lie one after another at the start of the record; they are copied out
    // rather than read past the end of its first three-value array.
    constexpr std::size_t kValues = 16;
    // The mirror flag has to follow the sixteen floats directly. A field inserted before it stops
    // the build here, where otherwise the comparison would quietly read the wrong values.
    static_assert(offsetof(KxColorInfo, mirrorFlag) == kValues * sizeof(float));
    std::array<float, kValues> fa{}, fb{};
    std::memcpy(fa.data(), &a, sizeof fa);
    std::memcpy(fb.data(), &b, sizeof fb);
    // The values are compared exactly, without a tolerance, so colours that differ by the smallest
    // rounding count as different.
    same = a.mirrorFlag == b.mirrorFlag && fa == fb;
}

void PickDropTarget(int16_t pane, float x, float y, int16_t range, QW_UTIL::Vector3D& hitPoint,
                    int32_t& result) {
    // Turns the object under the pointer into a selection relative to a target level. The result
    // is -1 on a miss and 0 on a hit. A miss leaves the selection as it was, and a hit may select
    // just a shape, so callers clear the selection first; otherwise a part chosen earlier could be
    // taken for the target.
    const auto& sel = CurrentSelection();
    // The placement layer is the reference only for ranges 0 and 1, with the colour or texture
    // palette open and layer mode 1. In every other case it is the level being edited.
    const int32_t target = (range == 0 || range == 1) &&
                                   (Shell().PaletteType == PaletteKind::Colours ||
                                    Shell().PaletteType == PaletteKind::Textures) &&
                                   Ui().PartsLayerMode == 1
                               ? sel.LayerPart
                               : sel.LevelPart;
    // The pane's object pick: a texture from the texture palette goes through the glass of a
    // fitting to what lies behind it, and this edition passes over transparent switches.
    PickHit hit;
    const bool passFittings = Shell().PaletteType == PaletteKind::Textures;
    if (PickPointOnObject(pane, x, y, hit, hitPoint, passFittings) != 0) {
        result = -1;
        return;
    }
    const int32_t e = hit.part;
    auto takeShape = [&] {
        SelectShape(hit.model, hit.shape);
        SetSelectedShapeKind(Kxi_GetShapeType(hit.model, hit.shape));
        Dragdrop().DropTargetElement = hit.face;
        Dragdrop().FaceNo = hit.face;
    };
    // The hit belongs to the reference level itself, so there is no child part to select and the
    // shape alone becomes the target.
    if (e == target) {
        if (hit.shape != sel.ShapeNumber) {
            takeShape();
            SetPickedHandle(0);
        }
        SelectPart(-1);
        Dragdrop().DropTargetSubPart = -1;
    } else {
        // Climb to the direct child of the target level; a target that is no ancestor ends at
        // the top part.
        int32_t dChild = e, below = e;
        for (int32_t up = Kxi_GetParentPartsIndex(dChild); up >= 0 && up != target;
             up = Kxi_GetParentPartsIndex(dChild)) {
            below = dChild;
            dChild = up;
        }
        // With parts nested 2 > 5 > 8 > 11, target 2 and a hit on 11, the loop ends with dChild 5
        // and below 8: part 5 is selected and 8 becomes its element. When the hit is 5 itself,
        // nothing lies below it and the element is 5 too.
        const int32_t s = dChild == e ? e : below;
        // For ranges other than 0 a direct child is reduced to the shape that was hit. SelectPart
        // is not called there, so the part selection remains as the caller left it.
        if (range == 0 || dChild != e) {
            SelectPart(dChild);
            Dragdrop().DropTargetSubPart = s;
            SelectShape(hit.model, hit.shape);
            Dragdrop().DropTargetElement = hit.face;
            Dragdrop().FaceNo = hit.face;
        } else {
            takeShape();
            Dragdrop().DropTargetSubPart = -1;
            SetPickedHandle(0);
        }
    }
    // ElementPart is what the appliers read for target kind 1. It is -1 when only a shape was
    // taken, which makes TargetKindFromSelection fall back to the part or shape.
    Dragdrop().ElementPart = Dragdrop().DropTargetSubPart;
    if (Parts().TreeWindowOpen != 0) {
        LEV_PRT::SelectFromTreeNode();
        LEV_PRT::MarkCurrentLevelNodes(sel.LevelPart, sel.SelectedPart);
    }
    result = 0;
}

// ---- texture appliers and bulk wall textures ----

void AddBulkTextureTarget(const DropTargetInfo& record) {
    // Room is added 64 records at a time: a full list with capacity 64 asks for 128.
    if (Dragdrop().BulkTextureTargets.size() == Dragdrop().BulkTextureTargets.capacity())
        Dragdrop().BulkTextureTargets.reserve(Dragdrop().BulkTextureTargets.capacity() + 64);
    Dragdrop().BulkTextureTargets.push_back(record);
}

void ClearBulkTextureTargets() {
    // Swapping with an empty vector also releases the memory, which clear() would keep.
    std::vector<DropTargetInfo>().swap(Dragdrop().BulkTextureTargets);
}

// Kind 0 textures the selected part, 1 the element part, 2 the selected shape and 3 the face in
// FaceNo; other kinds change nothing and return true. Pass recordUndo as false when the caller
// already has an undo record open. Once a record is begun here, every exit has to go through fail
// or done, which close it.
bool DropTextureImage(int16_t& kind, const QString& file, bool recordUndo) {
    const auto& sel = CurrentSelection();
    auto fail = [&] {
        if (recordUndo)
            Undo().EndRecording();
        return false;
    };
    auto done = [&] {
        if (recordUndo)
            Undo().EndRecording();
        return true;
    };
    // In replace mode an existing texture gets the new image; without it, or where no texture
    // exists yet, a new texture is created from the paste settings and its mapping is calculated.
    const bool replace = Materials().Pal_UseDefalut == 1;
    if (kind == 0 || kind == 1) {
        const int32_t part = kind == 0 ? sel.SelectedPart : Dragdrop().ElementPart;
        if (recordUndo)
            Undo().BeginRecording(8, QStringLiteral("テクスチャ設定"),
                                  QStringLiteral("テクスチャ設定:MainWindow.DropTextureImage"));
        RemovePrimitiveTextureFromParts(part);
        if (replace) {
            if (!ReplacePartsTexture(part, file))
                return fail();
        } else {
            int32_t texture = -1;
            CreateTextureWithPasteSettings(file, texture);
            if (texture < 0)
                return fail();
            Kxi_SetPartsTexture(part, texture);
            Kxi_CalcPartsTexture(part);
        }
        return done();
    }
    if (kind != 2 && kind != 3)
        return true;
    const int32_t model = sel.ShapeModel, shape = sel.ShapeNumber;
    if (recordUndo)
        Undo().BeginRecording(9, QStringLiteral("テクスチャ設定"),
                              QStringLiteral("MainWindow.DropTextureImage"));
    // Read before any texture changes: a face needs it to decide whether it joins its shape, and a
    // shape needs it to set the hold again after its image was replaced.
    const bool held = Kxi_ChkShapeHoldTCoord(model, shape) == 1;
    auto previousFile = [](int32_t texture) {
        char path[520] = {};
        Kxi_GetTextureFilename(texture, path);
        return QString::fromUtf8(path);
    };
    if (kind == 3) {
        const int32_t faceTexture = Kxi_GetPrimitiveTexture(model, shape, Dragdrop().FaceNo);
        if (replace && faceTexture < 0 && held && Kxi_GetShapeTexture(model, shape) >= 0) {
            // The face joins its shape's held texture: the whole shape gets the image.
            if (recordUndo)
                Undo().CancelRecording();
            // The nested call opens its own undo record, which is why the one begun above is
            // cancelled first. With kind at 2 it cannot come back to this branch. The caller sees
            // the changed kind as well, since it is passed by reference.
            kind = 2;
            return DropTextureImage(kind, file, recordUndo);
        }
        if (!replace || faceTexture < 0) {
            int32_t texture = -1;
            CreateTextureWithPasteSettings(file, texture);
            if (texture < 0)
                return fail();
            Kxi_SetPrimitiveTexture(model, shape, Dragdrop().FaceNo, texture);
            Kxi_CalcPrimitiveTexture(model, shape, Dragdrop().FaceNo);
        } else {
            // The old file name has to be read before the replacement, because GetTileRepeat is
            // asked for the repeat of the image that was there and the texture names the new file
            // afterwards.
            const QString before = previousFile(faceTexture);
            if (QW_MAIN::ReplaceShapeTexture(model, shape, Dragdrop().FaceNo, file) < 0)
                return fail();
            const int32_t owner = Kxi_GetModelParentPartsIndex(model, 0);
            float h = 0, v = 0;
            // The repeat is applied only outside plan interior parts and only when one is found
            // for the old image. The part that owns the model decides; without an owner the
            // selected part stands in.
            if (!Viw_TwoPnt::IsPlanInteriorPart(owner >= 0 ? owner : sel.SelectedPart) &&
                QW_UICTL::GetTileRepeat(before, h, v)) {
                Kxi_ResizePrimitiveTexture(model, shape, Dragdrop().FaceNo, h, v);
                Kxi_FixShape(model, shape);
            }
        }
        return done();
    }
    const int32_t removed = RemovePrimitiveTexture();
    const int32_t current = Kxi_GetShapeTexture(model, shape);
    // Replacing needs an existing shape texture and no face textures taken off just now. With
    // current 4 and removed 0 the image is exchanged in place; with removed 2 a new texture is
    // created even in replace mode.
    if (!replace || current < 0 || removed > 0) {
        int32_t texture = -1;
        CreateTextureWithPasteSettings(file, texture);
        if (texture < 0)
            return fail();
        Kxi_SetShapeTexture(model, shape, texture);
        Kxi_CalcShapeTexture(model, shape);
    } else {
        const QString before = previousFile(current);
        if (QW_MAIN::ReplaceShapeTexture(model, shape, -1, file) < 0)
            return fail();
        float h = 0, v = 0;
        if (!Viw_TwoPnt::IsPlanInteriorPart(sel.SelectedPart) && QW_UICTL::GetTileRepeat(before, h, v)) {
            Kxi_ResizeShapeTexture(model, shape, h, v);
            Kxi_FixShape(model, shape);
        }
        // The hold is set again last, after the replacement and any resize, so that the shape
        // keeps the state it had before the drop.
        if (held)
            Kxi_SetShapeHoldTCoord(model, shape);
    }
    return done();
}

namespace {
// The selection and the face as they stood, while the part, shape and face of a drop record are
// made current; PutBack makes them current again.
struct SelectionAside {
    int32_t part, model, shape, face;
    explicit SelectionAside(const DropTargetInfo& record) {
        const auto& sel = CurrentSelection();
        // sel refers to the live selection, so the old values are copied out before SelectPart and
        // SelectShape change it. There is no destructor: every path that builds this object has to
        // call PutBack itself, or the drop's target stays selected.
        part = sel.SelectedPart;
        model = sel.ShapeModel;
        shape = sel.ShapeNumber;
        face = Dragdrop().FaceNo;
        SelectPart(record.PartIndex);
        SelectShape(record.ModelIndex, record.ShapeNo);
        Dragdrop().FaceNo = record.FaceNo;
    }
    void PutBack() const {
        SelectPart(part);
        SelectShape(model, shape);
        Dragdrop().FaceNo = face;
    }
};
} // namespace

// Returns false only when the image could not be laid; the views are then redrawn and a status
// message is shown. A record without a file removes face textures from its target and counts as a
// success. The user's selection is put back in either case.
bool ApplyDropTexture(DropTargetInfo record, bool recordUndo) {
    SelectionAside aside(record);
    bool ok = true;
    if (record.FilePath.isEmpty()) {
        RemovePrimitiveTexture();
    } else {
        int16_t kind = static_cast<int16_t>(record.TargetKind);
        if (!DropTextureImage(kind, record.FilePath, recordUndo)) {
            ok = false;
            QW_MAIN::RedrawAllViews();
            QW_UICTL::SetStatusMessage(QStringLiteral("読み込みに失敗しました"));
        }
    }
    // The type tells later steps what the drag carries: 1 for a texture, 2 for a colour as
    // ApplyDropColor sets it. LeaveMaterialPreviewForAnotherWindow switches tiling off for type 1.
    MaterialDrag().SetMaterialType(1);
    aside.PutBack();
    return ok;
}

// Lays the texture on every shape of the record's model that the test picks, inside the undo
// record the caller opened, and closes it; the first failure stops the run.
static bool ApplyToMatchingShapes(DropTargetInfo& record,
                                  const std::function<bool(const QString&)>& picks) {
    for (int32_t s = 0; s < Kxi_GetShapeNum(record.ModelIndex); ++s) {
        if (!picks(ShapeName(record.ModelIndex, s)))
            continue;
        // The caller's own record is changed, so after the run it names the last shape tried. Each
        // shape is listed as a bulk target before it is textured, which means a shape that fails
        // is on the list too.
        record.ShapeNo = s;
        AddBulkTextureTarget(record);
        if (!ApplyDropTexture(record, false)) {
            // Closing the record here keeps the shapes textured so far together as one undo step.
            Undo().EndRecording();
            return false;
        }
    }
    Undo().EndRecording();
    return true;
}

bool ChangeInteriorWallTexturePerRoom(DropTargetInfo& record) {
    // Applies only to parts named for a basement or a storey, and to models whose name starts with
    // インスタンスグループ. On false LayDropTexture goes on to texture the record as a single target.
    if (!(Matches(PartName(record.PartIndex), QStringLiteral("*地下*")) ||
          Matches(PartName(record.PartIndex), QStringLiteral("*階*"))) ||
        !MatchesAnchored(ModelName(record.ModelIndex), QStringLiteral("インスタンスグループ*")))
        return false;
    Undo().BeginRecording(22, QStringLiteral("テクスチャ設定"),
                          QStringLiteral("MainWindow.ChangeInteriorWallTexturePerRoom"));
    const QString dropped = ShapeName(record.ModelIndex, record.ShapeNo);
    record.TargetKind = 3;
    QString pattern;
    // The first matching pattern decides which shapes follow. A drop on 内壁 selects "*壁" and so
    // reaches every shape of the model whose name ends in 壁; the other four have no star and reach
    // only shapes of the identical name, so 腰板 does not take 腰板見切 along.
    for (const char* p : {"*壁", "幅木", "廻り縁", "腰板", "腰板見切"}) {
        if (MatchesAnchored(dropped, QString::fromUtf8(p))) {
            pattern = QString::fromUtf8(p);
            break;
        }
    }
    if (pattern.isEmpty()) {
        Undo().CancelRecording();
        return false;
    }
    return ApplyToMatchingShapes(record, [&](const QString& name) {
        return MatchesAnchored(name, pattern);
    });
}

bool ChangeExteriorWallTexture(DropTargetInfo& record) {
    if (record.PartIndex < 0 || !Matches(PartName(record.PartIndex), QStringLiteral("*階*")) ||
        !MatchesAnchored(ModelName(record.ModelIndex), QStringLiteral("インスタンスグループ*")))
        return false;
    Undo().BeginRecording(23, QStringLiteral("テクスチャ設定"),
                          QStringLiteral("MainWindow.ChangeExteriorWallTexture"));
    const QString dropped = ShapeName(record.ModelIndex, record.ShapeNo);
    const int32_t savedKind = record.TargetKind;
    record.TargetKind = 2;
    const QStringList names{QStringLiteral("外壁"), QStringLiteral("外壁上部"),
                            QStringLiteral("幕板"), QStringLiteral("外壁バルコニー")};
    if (!names.contains(dropped)) {
        // The kind is put back because LayDropTexture lays this same record as a single target
        // after a refusal; left at 2 it would texture the whole shape whatever was asked for.
        record.TargetKind = savedKind;
        Undo().CancelRecording();
        return false;
    }
    // Only identical names follow: a drop on 外壁 leaves 外壁上部 as it is.
    return ApplyToMatchingShapes(record,
                                 [&](const QString& name) { return name == dropped; });
}

// ---- colour appliers ----

int32_t FindOrCreateDropColor(const QString& file) {
    // Gives the index of a colour equal to the one in the file, creating it when none is found, or
    // -1 when the file cannot be loaded. The loader may hand over a material block; it belongs to
    // this function, and each way out has to free it when it is above zero.
    KxColorInfo info{};
    QString name;
    intptr_t block = 0;
    if (QW_UTIL::LoadColorFromImageFile(file, info, name, block) != 0) {
        if (block > 0)
            if (auto freeBlock = HOSTKIT_FN(KTMDeleteData))
            freeBlock(block);
        return -1;
    }
    if (Materials().UsedColorFill == 0)
        COL_MAIN::ReloadUsedColorList();
    int32_t found = -1;
    for (int32_t i = 0; i < Materials().UsedColorFill && found < 0; ++i) {
        const auto& entry = Materials().UsedColorList[static_cast<size_t>(i)];
        if (entry.Name != name)
            continue;
        KxColorInfo there{};
        char buffer[1024] = {};
        Kxi_GetColor(entry.Index, &there, buffer);
        bool same = false;
        IsSameColor(there, info, same);
        // Name, values and, when the file brought a material block, the material too must agree.
        // Two colours that share a name but differ in a value stay separate.
        if (same && (block <= 0 || QW_UTIL::CompareColorMaterial(block, entry.Index)))
            found = entry.Index;
    }
    if (found < 0) {
        found = Kxi_CreateColor();
        QW_UTIL::SetColor(found, info, name);
        if (block > 0)
            QW_UTIL::SetColorMaterialInfo(found, block);
        // The list is reloaded after creating, since the search above works on this cached list
        // and not on the model.
        COL_MAIN::ReloadUsedColorList();
    }
    if (block > 0)
        if (auto freeBlock = HOSTKIT_FN(KTMDeleteData))
            freeBlock(block);
    return found;
}

void PickExteriorColorTarget(int16_t pane, float x, float y, bool& result) {
    // The result is true only when the wider pick below chose the part. False is no failure: the
    // selection of the first pick, or the one that stood before, then remains the target. On true
    // the placement layer may have been moved, and the caller has to put it back.
    result = false;
    const auto& sel = CurrentSelection();
    bool missed = false;
    if (Materials().PickAtPointer) {
        PRT_ALOC::ClearSelection();
        QW_UTIL::Vector3D hit;
        int32_t r = -1;
        PickDropTarget(pane, x, y, 0, hit, r);
        missed = r != 0;
    }
    const QString navi = Mai_GetCurrentNavi();
    if (navi != QLatin1String("EXMT_ROOF") && navi != QLatin1String("EXMT_EXTR"))
        return;
    const QString layerName = PartName(sel.LayerPart);
    // A layer whose name ends in 外壁 or 屋根 is already the wall or roof wanted, so a successful
    // first pick stands. After a miss the search widens in spite of the name.
    if (!missed && (Matches(layerName, QStringLiteral("*外壁")) ||
                    Matches(layerName, QStringLiteral("*屋根"))))
        return;
    const int32_t saved = sel.LayerPart;
    if (sel.LayerPart > 0) {
        int32_t house = -1;
        // Climbs from the layer to the nearest part named 家. Part 0 is still tested by name before
        // the loop stops at it. Without a house the function returns before the layer has been
        // touched.
        for (int32_t p = sel.LayerPart; p >= 0; p = Kxi_GetParentPartsIndex(p)) {
            if (PartName(p) == QStringLiteral("家")) {
                house = p;
                break;
            }
            if (p == 0)
                break;
        }
        if (house < 0)
            return;
        SetLayerPart(house);
        Kxi_SetAllocateLayer(house);
    }
    int16_t p = pane;
    float fx = x, fy = y;
    QW_UTIL::Vector3D world, d, o;
    QW_MAIN::GetViewRay(p, fx, fy, world, d, o);
    // The whole model's nearest hit along the ray: what the pointer shows is what is coloured,
    // also when it stands outside the building.
    auto pick = [&](int32_t& part) {
        int32_t model = -1, shape = -1, a = 0, b = 0, c = 0;
        float distance = 0;
        return QW_SELECT::SelectAt(0, o, d, 0, part, model, shape, a, b, c, distance, 1, 0) == 0;
    };
    int32_t hitPart = -1;
    if (!pick(hitPart)) {
        SetLayerPart(saved);
        Kxi_SetAllocateLayer(saved);
        return;
    }
    SelectPart(hitPart);
    // A hit on a higher floor than the layer moves the layer to the parent of that part and picks
    // again. With the layer on floor 1 and a hit on floor 2, the second pick runs with the layer
    // of floor 2.
    if (hitPart != 0 && GetPartsFloorNo(hitPart) > GetPartsFloorNo(sel.LayerPart)) {
        SetLayerPart(Kxi_GetParentPartsIndex(hitPart));
        // sel already shows the layer set on the line before, so the allocation layer follows it.
        Kxi_SetAllocateLayer(sel.LayerPart);
        if (!pick(hitPart)) {
            SetLayerPart(saved);
            Kxi_SetAllocateLayer(saved);
            return;
        }
        SelectPart(hitPart);
    }
    result = true;
}

bool ApplyDropColor(const DropTargetInfo& record, int32_t color, bool recordUndo) {
    const auto& sel = CurrentSelection();
    if (record.FilePath.isEmpty()) {
        RemovePrimitiveTexture();
        return true;
    }
    SelectionAside aside(record);
    // Both helpers open the undo record themselves when asked; it is closed once at the end. The
    // textures of the target and of its faces are removed together with the colouring.
    auto colourPart = [&](int32_t target) {
        if (recordUndo)
            Undo().BeginRecording(12, QStringLiteral("色設定"),
                                  QStringLiteral("MainWindow.DrawAreaPicture_DragDrop2"));
        Kxi_SetPartsColor(target, color);
        RemovePrimitiveTextureFromParts(target);
        Kxi_RemovePartsTexture(target);
    };
    auto colourShape = [&] {
        if (recordUndo)
            Undo().BeginRecording(13, QStringLiteral("色設定"),
                                  QStringLiteral("MainWindow.DrawAreaPicture_DragDrop2"));
        Kxi_SetShapeColor(sel.ShapeModel, sel.ShapeNumber, color);
        RemovePrimitiveTexture();
        Kxi_RemoveShapeTexture(sel.ShapeModel, sel.ShapeNumber);
    };
    // Turned off where no target is found, so that EndRecording is not called without a record
    // having been begun.
    bool opened = true;
    if (record.TargetKind == 0) {
        // The exterior pick may move the layer and select another part. Both are noted here and
        // put back right after colouring; PutBack further down then returns to the selection from
        // before the drop.
        const int32_t layer = sel.LayerPart, selected = sel.SelectedPart;
        bool picked = false;
        PickExteriorColorTarget(static_cast<int16_t>(record.Pane), record.X, record.Y, picked);
        if (sel.SelectedPart >= 0)
            colourPart(sel.SelectedPart);
        else if (sel.HasShape())
            colourShape();
        else
            opened = false;
        SetLayerPart(layer);
        Kxi_SetAllocateLayer(layer);
        SelectPart(selected);
    } else if (record.TargetKind == 1) {
        // The element comes first, then the selected part, then the shape, so a pick that gave no
        // element still colours something.
        if (Dragdrop().ElementPart >= 0)
            colourPart(Dragdrop().ElementPart);
        else if (sel.SelectedPart >= 0)
            colourPart(sel.SelectedPart);
        else if (sel.HasShape())
            colourShape();
        else
            opened = false;
    } else if (record.TargetKind == 2 && sel.HasShape()) {
        colourShape();
    } else {
        opened = false;
    }
    if (opened && recordUndo)
        Undo().EndRecording();
    aside.PutBack();
    MaterialDrag().SetMaterialType(2);
    return true;
}

// ---- drop-target resolvers ----

namespace {
// The placement layer as the drop found it, put back when a step moved it.
struct LayerAside {
    // Restore acts only while changed is set and is not run by a destructor, so each early way out
    // has to call it. Calling it twice does no harm, as it sets the same layer again.
    int32_t saved;
    bool changed = false;
    void Restore() {
        if (changed) {
            SetLayerPart(saved);
            Kxi_SetAllocateLayer(saved);
        }
    }
};

// The object under the pointer; false when nothing is there to take the texture.
bool PickTextureTarget(int16_t pane, float x, float y, int16_t option, QW_UTIL::Vector3D& hitPoint,
                       bool& missed) {
    auto& mat = MaterialDrag();
    // Without picking at the pointer the present selection is the target and missed stays false.
    if (Materials().PickAtPointer) {
        PRT_ALOC::ClearSelection();
        int32_t r = -1;
        PickDropTarget(pane, x, y, Materials().Pal_ObjectIndex, hitPoint, r);
        missed = r != 0;
        // Options 2 and 3 go on after a miss because FindWholeHouseTarget sends its own ray. For
        // the others the drop ends here, and a preview still showing on the last target is undone.
        if (missed && option != 2 && option != 3) {
            if (mat.ModeEnabled())
                mat.Undo();
            return false;
        }
    }
    return true;
}

// What the palette's object choice textures of the selection: part, element, shape or face.
int32_t TargetKindFromSelection() {
    const auto& sel = CurrentSelection();
    int32_t kind = -1;
    // The result is 0 for a part, 1 for an element, 2 for a shape, 3 for a face and -1 when the
    // selection offers nothing suitable. Choice 1 without an element continues as choice 0: a
    // selected part gives 0, and a shape alone gives 2.
    switch (Materials().Pal_ObjectIndex) {
    case 1:
        if (Dragdrop().ElementPart >= 0) {
            kind = 1;
            break;
        }
        [[fallthrough]];
    case 0:
        kind = sel.SelectedPart >= 0 ? 0 : (sel.HasShape() ? 2 : -1);
        break;
    case 2:
        kind = sel.HasShape() ? 2 : -1;
        break;
    case 3:
        kind = sel.HasShape() && Dragdrop().FaceNo >= 0 ? 3 : -1;
        break;
    default:
        break;
    }
    return kind;
}

// The whole-house options take the house the picked object belongs to; false when the ray
// finds nothing.
bool FindWholeHouseTarget(int16_t pane, float x, float y, int16_t option, bool missed,
                          int32_t& kind, int32_t& partIndex, LayerAside& layer) {
    const auto& sel = CurrentSelection();
    // Options 2 and 3 search the house in any case, option 4 only when picking at the pointer. For
    // other options, and on a wall or roof layer that was hit, kind and partIndex keep the values
    // from the selection and the result is true.
    if (option == 2 || option == 3 || (option == 4 && Materials().PickAtPointer)) {
        const QString layerName = PartName(sel.LayerPart);
        const bool skip = !missed && (Matches(layerName, QStringLiteral("*外壁")) ||
                                      Matches(layerName, QStringLiteral("*屋根")));
        if (!skip) {
            if (sel.LayerPart > 0) {
                int32_t house = -1;
                for (int32_t p = sel.LayerPart; p >= 0; p = Kxi_GetParentPartsIndex(p)) {
                    const QString n = PartName(p);
                    if (n == QStringLiteral("マンション") || n == QStringLiteral("家")) {
                        house = p;
                        break;
                    }
                    if (p == 0)
                        break;
                }
                // Without a マンション or 家 above it the layer goes back to the saved one. The
                // allocation layer is set from the live selection in both cases, so the two stay
                // equal.
                SetLayerPart(house >= 0 ? house : layer.saved);
                Kxi_SetAllocateLayer(sel.LayerPart);
                layer.changed = true;
            }
            int16_t rp = pane;
            float fx = x, fy = y;
            QW_UTIL::Vector3D world, d, o;
            QW_MAIN::GetViewRay(rp, fx, fy, world, d, o);
            PickHit hit;
            if (PickObjectInLevel(0, o, d, 0, hit, true) != 0) {
                layer.Restore();
                return false;
            }
            // A hit on part 0 is textured by shape, since the part would be the whole model.
            // Clearing changed makes later Restore calls leave the layer where the climb put it.
            if (hit.part == 0) {
                kind = 2;
                partIndex = 0;
                layer.changed = false;
            } else {
                kind = 0;
                partIndex = hit.part;
            }
            SelectShape(hit.model, hit.shape);
            if (hit.part != 0 && GetPartsFloorNo(sel.SelectedPart) > GetPartsFloorNo(sel.LayerPart)) {
                SetLayerPart(Kxi_GetParentPartsIndex(sel.SelectedPart));
                Kxi_SetAllocateLayer(sel.LayerPart);
                layer.changed = true;
                int32_t hp = -1, hm = -1, hs = -1, ha = -1, hb = -1, hc = -1;
                float t = 0;
                const KxVec3 ko = QW_UTIL::ToKx(o), kd = QW_UTIL::ToKx(d);
                // The same ray is sent again after the layer moved up to the other floor, and this
                // second hit replaces the part found first. A miss puts the layer back and ends
                // the drop.
                if (Kxi_Select(0, &ko, &kd, 0, &hp, &hm, &hs, &ha, &hb, &hc, &t) != 0) {
                    layer.Restore();
                    return false;
                }
                kind = 0;
                partIndex = hp;
            }
        }
    }
    return true;
}

void FillDropRecord(DropTargetInfo& record, int32_t kind, int32_t partIndex, const QString& file,
                    int16_t pane, float x, float y, const QW_UTIL::Vector3D& hitPoint) {
    // Model, shape and face come from the live selection, so the picks have to be finished before
    // this runs.
    const auto& sel = CurrentSelection();
    record.TargetKind = kind;
    record.PartIndex = partIndex;
    record.ModelIndex = sel.ShapeModel;
    record.ShapeNo = sel.ShapeNumber;
    record.FaceNo = Dragdrop().FaceNo;
    record.FilePath = file;
    record.Pane = pane;
    // Pointer positions are rounded to whole numbers; with the default rounding mode halves go to
    // the even neighbour, 10.5 to 10 and 11.5 to 12.
    record.X = static_cast<int32_t>(std::nearbyint(x));
    record.Y = static_cast<int32_t>(std::nearbyint(y));
    record.HitPoint = hitPoint;
}

// kGoOn leaves restoring the layer and finishing the drop to the caller. kDone means the target
// already shows this texture, and kStop that laying it failed; for both the layer has been put
// back by then.
enum class DropStep { kGoOn, kDone, kStop };

// The texture laid on the target, by the real-time drag or at once.
DropStep LayDropTexture(DropTargetInfo& record, int16_t option, LayerAside& layer) {
    auto& mat = MaterialDrag();
    ClearBulkTextureTargets();
    Dragdrop().ForcedUseDefault = false;
    // Forced for this surface alone: the next surface of the drag, a drop from elsewhere and the
    // settings window find the user's own setting again.
    Pal_TexForm::ForcedReplaceMode replaceMode;
    if (mat.ModeEnabled()) {
        // The navigation page overrides the palette's choice during a live drag. Interior pages
        // texture a single face, and so do the exterior types on the EXMT_EXTR page. Another type
        // that is not 0 forces replace mode instead, and type 0 keeps the kind as it was.
        if (InteriorNavi()) {
            record.TargetKind = 3;
        } else if (Mai_GetCurrentNavi() == QLatin1String("EXMT_EXTR")) {
            int32_t region = -2;
            const int32_t type = DragDropMat::GetTargetType(record.ModelIndex, record.ShapeNo, region);
            if (DragDropMat::IsExteriorTarget(type)) {
                record.TargetKind = 3;
            } else if (type != 0) {
                Dragdrop().ForcedUseDefault = true;
                replaceMode.Force();
            }
        }
        // Only a preview step of a drag may stop at the target it already textured: a drop that
        // comes later (another file, from another program) is laid again.
        if (mat.DragMode() && DragDropMat::IsSameDropTarget(record, mat.DropInfo())) {
            layer.Restore();
            PRT_ALOC::ClearSelection();
            return DropStep::kDone;
        }
        // The preview of the previous step is taken off before the next is laid; otherwise each
        // target passed during the drag would keep the texture.
        mat.Undo();
        if ((record.TargetKind == 3 || Dragdrop().ForcedUseDefault) && PalTexSingleSurfaceClear()) {
            mat.BeginRangeDrop(1, record, replaceMode.Forced());
        } else {
            if (!ApplyDropTexture(record, true)) {
                QApplication::restoreOverrideCursor();
                layer.Restore();
                return DropStep::kStop;
            }
            // The record is kept for the comparison with the next step, and undo is enabled so
            // that this preview can be taken off again. Both happen only after the texture was
            // laid.
            mat.SetDropInfo(record);
            mat.SetUndoEnabled(true);
        }
    } else {
        // Outside the live mode, option 4 tries the walls of a room and option 2 the exterior
        // walls. When neither takes the drop, the one target of the record is textured under its
        // own undo step.
        bool bulk = false;
        if (option == 4 && Materials().PickAtPointer)
            bulk = ChangeInteriorWallTexturePerRoom(record);
        else if (option == 2 && Materials().PickAtPointer)
            bulk = ChangeExteriorWallTexture(record);
        if (!bulk && !ApplyDropTexture(record, true)) {
            QApplication::restoreOverrideCursor();
            layer.Restore();
            return DropStep::kStop;
        }
    }
    return DropStep::kGoOn;
}

// After a texture or a colour drop: the walk ends, the shape is fixed, nothing stays selected
// and the document is modified.
void EndMaterialDrop() {
    const auto& sel = CurrentSelection();
    // The mode is read here to leave a running walk, so callers set a new command mode only after
    // this function.
    if (Shell().CommandMode == CommandMode::WalkThrough)
        ExitWalkThrough_Click();
    else if (Shell().CommandMode == CommandMode::WalkPlayback)
        ExitPlay_Click();
    // The shape is fixed before the selection is cleared, as its model and shape numbers are taken
    // from that selection.
    if (sel.SelectedPart >= 0 && sel.HasShape()) {
        Kxi_FixShape(sel.ShapeModel, sel.ShapeNumber);
        ClearShapeSelection();
    }
    PRT_ALOC::ClearSelection();
    MarkModified();
}

// The drop ended and the file goes into the palette history.
void FinishTextureDrop(const QString& file) {
    EndMaterialDrop();
    AddPaletteHistory(1, file);
}

} // namespace

void DropTextureAt(int16_t pane, float x, float y, const QString& file, DropTargetInfo& record,
                   bool& result) {
    // False from the start, so each early return reports a failure without setting it.
    result = false;
    const int16_t option = CheckPalTexCheckBox();
    QW_UTIL::Vector3D hitPoint;
    bool missed = false;
    if (!PickTextureTarget(pane, x, y, option, hitPoint, missed))
        return;
    int32_t kind = TargetKindFromSelection();
    int32_t partIndex = CurrentSelection().SelectedPart;
    // The layer is noted before the house search, the step that may move it.
    LayerAside layer{CurrentSelection().LayerPart};
    if (!FindWholeHouseTarget(pane, x, y, option, missed, kind, partIndex, layer))
        return;
    FillDropRecord(record, kind, partIndex, file, pane, x, y, hitPoint);
    const DropStep laid = LayDropTexture(record, option, layer);
    if (laid == DropStep::kDone)
        result = true;
    if (laid != DropStep::kGoOn)
        return;
    // Reached only after a texture was laid in this call. A preview step that found its target
    // unchanged has returned above, so it adds no entry to the palette history and does not mark
    // the document modified.
    layer.Restore();
    FinishTextureDrop(file);
    result = true;
}

namespace {
// The colour palette's range list (全体, 要素, 形状) as the user left it: the level a colour
// dropped now reaches.
int16_t ColourDropLevel() {
    const controls::CMB3DCR3* combo = Controls().CmbColObject;
    // A missing list, or one with nothing chosen, gives 0, the whole part. The list position is
    // used directly as the record's TargetKind, so the order of its entries has to match the kinds
    // in ApplyDropColor.
    return combo && combo->ListIndex() > 0 ? combo->ListIndex() : int16_t(0);
}
} // namespace

bool DropColorAt(int16_t pane, float x, float y, const QString& file, DropTargetInfo& record,
                 int32_t color) {
    // The result tells whether a live preview now stands on the target, not whether a colour was
    // applied: outside the live mode the colour is laid and false is returned.
    const auto& sel = CurrentSelection();
    auto& mat = MaterialDrag();
    QW_UTIL::Vector3D hitPoint;
    const int16_t level = ColourDropLevel();
    if (Materials().PickAtPointer) {
        PRT_ALOC::ClearSelection();
        int32_t r = -1;
        PickDropTarget(pane, x, y, level, hitPoint, r);
        if (r != 0) {
            if (mat.ModeEnabled())
                mat.Undo();
            return false;
        }
    }
    FillDropRecord(record, level, sel.SelectedPart, file, pane, x, y, hitPoint);
    ClearBulkTextureTargets();
    if (mat.ModeEnabled()) {
        if (InteriorNavi())
            record.TargetKind = 2;
        // A drag step over the target that already shows the colour keeps the preview and only
        // clears the selection made by the pick.
        if (mat.DragMode() && DragDropMat::IsSameDropTarget(record, mat.DropInfo())) {
            PRT_ALOC::ClearSelection();
            return true;
        }
        mat.Undo();
    }
    // Any negative index means that the colour comes from the file. The helper returns -1 when
    // that file cannot be loaded, and the drop ends without colouring.
    if (color < 0)
        color = FindOrCreateDropColor(file);
    if (color == -1)
        return false;
    ApplyDropColor(record, color, true);
    mat.SetDropInfo(record);
    if (!mat.ModeEnabled())
        return false;
    mat.SetUndoEnabled(true);
    mat.SetMaterialIndex(color);
    return true;
}

// ---- material drag mode ----

namespace {
void PreviewMaterial(int16_t pane, float x, float y, bool texture) {
    if (Parts().TreeNodeDragActive != 0)
        return;
    auto& mat = MaterialDrag();
    if (!mat.ModeEnabled())
        return;
    // The file is looked up once and its name kept for the rest of the drag, until
    // ResetDragDropMat empties it. A status above 0 stores the name, but only status 1 lets this
    // same step continue.
    if (mat.DroppedFileName().isEmpty()) {
        DragFile info;
        const int32_t status = GetDragDropFileInfo(pane, x, y, info);
        if (status > 0)
            mat.SetDroppedFileName(info.folder + info.name);
        if (status != 1)
            return;
    }
    PRT_ALOC::ClearSelection();
    SetCreatingShapeKind(-1);
    if (texture)
        QW_UICTL::EnableTextureTiling(false);
    DropTargetInfo record;
    if (texture) {
        LeaveWhiteModel();
        if (Shell().PaletteType == PaletteKind::Textures) {
            if (View().DragSource == 2) {
                Mai_SetTextureComboStatus(0);
                Mai_UpdateTexComboList();
                QW_UICTL::SetTextureResized(false);
            }
            // The flag is raised for panes other than 3 and lowered right after the drop.
            // DropTextureAt reports through done and returns here even when it fails, so the flag
            // does not outlast the step.
            SetDropInOrthoPane(pane != 3);
            bool done = false;
            DropTextureAt(pane, x, y, mat.DroppedFileName(), record, done);
            mat.SetDropInfoEnabled(done);
            SetDropInOrthoPane(false);
            mat.UpdateDropTarget(pane, x, y, record);
        }
    } else if (Shell().PaletteType == PaletteKind::Colours) {
        SetDropInOrthoPane(pane != 3);
        mat.SetDropInfoEnabled(
            DropColorAt(pane, x, y, mat.DroppedFileName(), record, DraggedColorIndex()));
        SetDropInOrthoPane(false);
        mat.UpdateDropTarget(pane, x, y, record);
    }
    QW_MAIN::RedrawView(3, false);
    // The preview shows the current target now.
    mat.OnUpdatePreview();
}
} // namespace

void DragMat_DropTexture(int16_t pane, float x, float y) {
    PreviewMaterial(pane, x, y, true);
}

void DragMat_DropColor(int16_t pane, float x, float y) {
    PreviewMaterial(pane, x, y, false);
}

bool DragMat_EnterDragMode() {
    return MaterialDrag().ModeEnabled() && MaterialDrag().EnterDragMode();
}

void ResetDragDropMat() {
    auto& mat = MaterialDrag();
    // Only the drag's state is forgotten. A preview already laid stays on the model, and with undo
    // disabled DragMat_ResetDragDropMaterial will no longer take it off.
    mat.SetDragMode(false);
    mat.SetDroppedFileName(QString());
    mat.SetUndoEnabled(false);
    mat.SetRangeBtnEnabled(0);
}

bool DragMat_ExitDragMode(int16_t redraw) {
    auto& mat = MaterialDrag();
    // A drag with a nonzero source is left alone here. True means that drag mode was left, whether
    // or not a preview had to be undone.
    if (!mat.ModeEnabled() || View().DragSource != 0 || !mat.DragMode())
        return false;
    bool undid = false;
    mat.ExitDragMode(undid);
    if (undid && redraw != 0)
        QW_MAIN::RedrawView(3, false);
    return true;
}

bool DragMat_ResetDragDropMaterial() {
    auto& mat = MaterialDrag();
    // True only when a preview was taken off. Nothing is redrawn here; that is up to the caller.
    if (mat.ModeEnabled() && mat.UndoEnabled()) {
        mat.Undo();
        return true;
    }
    return false;
}

void CancelMaterialDropPreview() {
    auto& mat = MaterialDrag();
    // The last condition does the undoing, so it has to stay behind the two mode tests.
    if (mat.ModeEnabled() && mat.DragMode() && DragMat_ResetDragDropMaterial()) {
        // The remembered target is dropped with the preview. Otherwise a pointer coming back to
        // the same surface would count as already textured, and nothing would be laid.
        mat.ResetDropInfo();
        QW_MAIN::RedrawView(3, false);
        mat.OnUpdatePreview();
    }
}

void LeaveMaterialPreviewForAnotherWindow() {
    auto& mat = MaterialDrag();
    if (!mat.ModeEnabled() || !mat.DragMode())
        return;
    // Cancelling works only while drag mode is on, so the mode is switched off after it. The file
    // name is kept, and a drag that comes back need not look it up again.
    CancelMaterialDropPreview();
    if (mat.MaterialType() == 1)
        QW_UICTL::EnableTextureTiling(false);
    mat.SetDragMode(false);
}

// ---- the worker's texture, colour and pack branches ----

void DropMaterialOrPack(int16_t pane, float x, float y, const DragFile& info) {
    const QString path = info.folder + info.name;
    // Kind 3 is a colour. Everything else is a style pack when a pack palette is open, and a
    // texture otherwise.
    if (info.dropKind == 3) {
        SetDropInOrthoPane(pane != 3);
        LeaveWhiteModel();
        DropTargetInfo record;
        DropColorAt(pane, x, y, path, record, DraggedColorIndex());
        SetDropInOrthoPane(false);
        // DropColorAt does not end the drop itself, unlike DropTextureAt, which does so through
        // FinishTextureDrop; calling EndMaterialDrop in the texture branch as well would repeat
        // it.
        EndMaterialDrop();
        // Set after the walk has been left, because EndMaterialDrop recognises a walk by the
        // current command mode.
        QW_UICTL::SetCommandMode(KeptOrMode(CommandMode::Select));
        QW_UICTL::UpdateUndoMenus();
        QW_MAIN::RedrawAllViews();
        return;
    }
    LeaveWhiteModel();
    if (IsPackPalette(Shell().PaletteType)) {
        DropStylePack(pane, x, y, info);
        return;
    }
    if (View().DragSource == 2) {
        Mai_SetTextureComboStatus(0);
        Mai_UpdateTexComboList();
        QW_UICTL::SetTextureResized(false);
    }
    SetDropInOrthoPane(pane != 3);
    DropTargetInfo record;
    bool done = false;
    DropTextureAt(pane, x, y, path, record, done);
    SetDropInOrthoPane(false);
    QW_UICTL::SetCommandMode(KeptOrMode(CommandMode::Select));
    // Tiling, the remembered target and the use count change only when the texture was laid. The
    // mode, the undo menus and the views are brought up to date after a failed drop too.
    if (done) {
        if (!MaterialDrag().ModeEnabled())
            QW_UICTL::EnableTextureTiling(Pal_TexForm::IsAutoSize());
        QW_UICTL::SetTileTarget(pane, x, y);
        MaterialDrag().SetDropInfo(record);
        SRCH_MAIN::CountUpUse(path);
    }
    QW_UICTL::UpdateUndoMenus();
    QW_MAIN::RedrawAllViews();
}

} // namespace tessaline::MainWindow
