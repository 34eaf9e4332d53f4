/*
 * Follows a texture or colour while it is dragged, applies it to the target shape or to a wider
 * range of shapes, and takes it back if the drag is abandoned. BeginRangeDrop classifies the
 * shape, then applies the material directly or goes through ExpandMaterial, which reverts the
 * previous drop, gathers matching shapes in targets_ and applies the material to them. The Collect
 * methods read materialType_, targetType_, regionType_ and expand_, so these must be set before a
 * search. undoEnabled_ marks a recorded drop that can still be reverted: DragDrop clears it to
 * keep the result, while ExitDragMode acts on it.
 */
#include "materials/DragDropMat.h"

#include "materials/DropRequests.h"
#include "materials/MainWindow_navi.h"
#include "materials/MaterialsState.h"
#include "materials/Pal_TexForm.h"
#include "materials/PaletteDropHooks.h"
#include "channel/CommandForm_checks.h"
#include "channel/CommandForm_furniture.h"
#include "channel/CommandForm_nwid.h"
#include "shell/HostkitImports.h"
#include "shell/MainWindowForm.h"
#include "shell/UndoInfo.h"
#include "channel/WaitForm.h"
#include "shell/qw_main/app_log.h"
#include "view/qw_main/drag_state.h"
#include "ui/QW_UICTL.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_format.h>

#include <cstring>

namespace tessaline {

namespace {
// A prefix test, so every page whose name starts with INMT_ counts. It decides the starting range
// in BeginRangeDrop, the TargetKind of a single colour drop, and how far range 2 reaches in
// CollectTargets.
bool IsInteriorNavi() {
    return MainWindow::Mai_GetCurrentNavi().startsWith(QLatin1String("INMT_"));
}
} // namespace

DragDropMat& MaterialDrag() {
    return Made(Materials().MaterialDrag);
}

// Leaves modeEnabled_ and the range button fields alone. A regionType_ of -2 is also what
// GetTargetType reports when it gets no shape information.
void DragDropMat::ResetState() {
    dragMode_ = false;
    materialType_ = 0;
    materialIndex_ = -1;
    droppedFileName_.clear();
    dropInfo_ = DropTargetInfo{};
    forceReplace_ = false;
    dropInfoEnabled_ = false;
    undoEnabled_ = false;
    targetType_ = 0;
    regionType_ = -2;
    expand_ = 0;
    currentTarget_ = previousTarget_ = DropTargetInfo{};
    targets_.clear();
}

bool DragDropMat::EnterDragMode() {
    if (dragMode_)
        return false;
    // Runs while dragMode_ is still false, so SetCurrentTarget refuses the cleared record:
    // targetUpdate_ becomes false, and the current and previous targets keep their values.
    ResetDropInfo();
    droppedFileName_.clear();
    dragMode_ = true;
    return true;
}

// Called as the pointer moves. The record is kept only while dropInfoEnabled_ is set; otherwise
// the indices of the last target are wiped.
void DragDropMat::UpdateDropTarget(int32_t pane, float x, float y, const DropTargetInfo& record) {
    if (!modeEnabled_)
        return;
    if (dropInfoEnabled_) {
        if (materialType_ == 1)
            QW_UICTL::SetTileTarget(static_cast<int16_t>(pane), x, y);
        dropInfo_ = record;
        SetCurrentTarget(record);
    } else {
        ResetDropInfo();
    }
}

// Returns true only when the target really changed during a drag, so moving about within one
// target neither shifts previousTarget_ nor raises targetUpdate_.
bool DragDropMat::SetCurrentTarget(const DropTargetInfo& record) {
    if (!dragMode_)
        return false;
    DropTargetInfo copy = record;
    // The caller's PartIndex is ignored and looked up again from the model, so two records for the
    // same spot don't differ merely because one lacked its part.
    copy.PartIndex = -1;
    if (copy.ModelIndex >= 0)
        copy.PartIndex = Kxi_GetModelParentPartsIndex(copy.ModelIndex, 0);
    if (IsSameDropTarget(copy, currentTarget_))
        return false;
    previousTarget_ = currentTarget_;
    currentTarget_ = copy;
    targetUpdate_ = true;
    return true;
}

bool DragDropMat::GetTargets(DropTargetInfo& current, DropTargetInfo& previous) const {
    current = currentTarget_;
    previous = previousTarget_;
    return true;
}

// Starts a drop from a known record. materialIndex_ is not set here, and a colour drop uses the
// value it already holds. For an expandable target the result is that of the range search: false
// means no shape was found and nothing was applied.
bool DragDropMat::BeginRangeDrop(int32_t materialType, const DropTargetInfo& record,
                                 bool forceReplace) {
    dropInfo_ = record;
    forceReplace_ = forceReplace;
    dropInfoEnabled_ = true;
    materialType_ = materialType;
    // Both must be cleared before ExpandMaterial: it refuses a range equal to expand_, and with
    // undoEnabled_ still set it would revert an earlier, unrelated drop.
    expand_ = 0;
    undoEnabled_ = false;
    targetType_ = GetTargetType(record.ModelIndex, record.ShapeNo, regionType_);
    if (IsExpandableTarget(targetType_))
        return ExpandMaterial(IsInteriorNavi() ? 3 : 2);
    DropMaterial(true);
    return true;
}

void DragDropMat::DropMaterial(bool bRecord) {
    if (materialType_ == 1)
        DropOnTargets(true, bRecord);
    else if (materialType_ == 2)
        DropOnTargets(false, bRecord);
}

// Applies the material to targets_ when a range is active, otherwise to dropInfo_ alone. With
// bRecord, all the shapes fall into one recording, so a single undo takes the whole range back.
void DragDropMat::DropOnTargets(bool texture, bool bRecord) {
    if (bRecord)
        tessaline::Undo().BeginRecording(texture ? 22 : 13,
                                         texture ? QStringLiteral("テクスチャ設定")
                                                 : QStringLiteral("色設定"),
                                         QStringLiteral("DragDropMat.DropMaterial"));
    const materials::DropRequests& drops = materials::DropRequestsTable();
    // Declared at function level rather than inside the condition, so that the object lives until
    // every target has been handled.
    Pal_TexForm::ForcedReplaceMode replaceMode;
    if (texture && forceReplace_)
        replaceMode.Force();
    auto apply = [&](const DropTargetInfo& r) {
        if (texture) {
            if (drops.ApplyDropTexture)
                drops.ApplyDropTexture(r, false);
        } else if (drops.ApplyDropColor) {
            drops.ApplyDropColor(r, materialIndex_, false);
        }
    };
    if (expand_ != 0) {
        for (const auto& r : targets_)
            apply(r);
    } else {
        DropTargetInfo r = dropInfo_;
        // Works on a copy, so dropInfo_ keeps its own TargetKind for a later range search.
        if (!texture && IsInteriorNavi())
            r.TargetKind = 2;
        apply(r);
    }
    if (bRecord) {
        tessaline::Undo().EndRecording();
        // Only a recorded drop may be reverted later; without a recording, Undo could hit a step
        // that is not this drop's.
        undoEnabled_ = true;
    }
}

// Switches to another range. It returns false if no drop is active, if the range is already the
// current one, or if no shape matches; in the last case the previous drop has been undone all the
// same and expand_ holds the new range.
bool DragDropMat::ExpandMaterial(int32_t eExpand) {
    if (!dropInfoEnabled_ || eExpand == expand_)
        return false;
    // The earlier drop goes first, so that going from a wide range to a narrow one doesn't leave
    // material on shapes outside the new range.
    Undo();
    // Set before the search because CollectTargets and DropOnTargets both branch on it.
    expand_ = eExpand;
    bool result = false;
    if (CollectTargets(dropInfo_)) {
        DropMaterial(true);
        result = true;
    }
    MainWindow::SetRangeMenuState(materialType_, expand_);
    return result;
}

// Reverts this class's own drop and nothing else. undoEnabled_ must be set and the step's type
// must suit the material: DropOnTargets records textures as 22 and colours as 13, and both are in
// the lists. The flag is cleared first, so a second call does nothing.
void DragDropMat::Undo() {
    const int32_t type = tessaline::Undo().UndoType(1);
    const bool qualifies = materialType_ == 1
                               ? (type == 8 || type == 9 || type == 10 || type == 22 || type == 23)
                               : (type == 12 || type == 13);
    if (qualifies && undoEnabled_) {
        undoEnabled_ = false;
        tessaline::Undo().Undo(1);
    }
}

void DragDropMat::DragDrop(int32_t pane, float x, float y) {
    if (!modeEnabled_)
        return;
    if (dropInfoEnabled_)
        FinishDrop(pane, x, y);
    else
        ResetDropInfo();
    // The drop is now final: ExitDragMode will not take it back unless another recorded drop sets
    // the flag again.
    undoEnabled_ = false;
}

void DragDropMat::FinishDrop(int32_t, float, float) {
    if (!modeEnabled_)
        return;
    if (dropInfoEnabled_) {
        // Classified again because UpdateDropTarget may have replaced dropInfo_ since the last
        // classification.
        targetType_ = GetTargetType(dropInfo_.ModelIndex, dropInfo_.ShapeNo, regionType_);
        QW_UICTL::SetStatusMessage(QStringLiteral("貼付範囲の対象：") +
                                   GetTargetCaption(targetType_));
        SetRangeBtnEnabled(targetType_);
        const int16_t state = MainWindow::CheckPalTexCheckBox();
        if (state == 2 || state == 4) {
            MainWindow::SetRangeMenuState(materialType_, expand_);
        } else if (state == 3) {
            // The menu is shown at range 2, but expand_ ends at 0, so a following
            // ExpandMaterial(2) still runs instead of being refused as unchanged. States 2 and 4
            // keep the active range.
            expand_ = 2;
            MainWindow::SetRangeMenuState(materialType_, expand_);
            expand_ = 0;
        } else {
            MainWindow::SetRangeMenuState(materialType_, 0);
            expand_ = 0;
        }
        if (materialType_ == 1)
            QW_UICTL::EnableTextureTiling(Pal_TexForm::IsAutoSize());
    } else {
        SetRangeBtnEnabled(0);
        if (materialType_ == 1)
            QW_UICTL::EnableTextureTiling(false);
        expand_ = 0;
    }
    dragMode_ = false;
}

// Abandons a drag. bRedraw comes back true when a drop was still pending and Undo was called.
// After a finished drop dragMode_ is already false, so this returns false and the material stays.
bool DragDropMat::ExitDragMode(bool& bRedraw) {
    bRedraw = false;
    if (!dragMode_)
        return false;
    QW_MAIN::ResetDragState(false);
    if (undoEnabled_) {
        Undo();
        bRedraw = true;
    }
    if (materialType_ == 1)
        QW_UICTL::EnableTextureTiling(false);
    dragMode_ = false;
    return true;
}

void DragDropMat::ResetDropInfo() {
    dropInfo_.PartIndex = dropInfo_.ModelIndex = dropInfo_.ShapeNo = dropInfo_.FaceNo = -1;
    // An assignment, not just a raise: targetUpdate_ drops to false when the target was already
    // empty or no drag is running.
    targetUpdate_ = SetCurrentTarget(dropInfo_);
}

void DragDropMat::Reset() {
    targets_.clear();
    // ResetState leaves dragMode_ false, so the ResetDropInfo after it only sets the indices to -1
    // and clears targetUpdate_.
    ResetState();
    ResetDropInfo();
}

// Three pictures for three cases: the page offers ranges and the shape has a kind, the page offers
// them but the kind is 0, or the page has no ranges at all.
void DragDropMat::SetRangeBtnEnabled(int32_t eTarget) {
    const QString navi = MainWindow::Mai_GetCurrentNavi();
    if (navi == QLatin1String("EXMT_ROOF") || navi == QLatin1String("EXMT_EXTR") ||
        navi.startsWith(QLatin1String("INMT_"))) {
        rangeButtonsEnabled_ = eTarget != 0;
        rangeButtonPicture_ = eTarget != 0 ? QStringLiteral("bitmap/palexpd.bmp")
                                           : QStringLiteral("bitmap/palexpf.bmp");
    } else {
        rangeButtonsEnabled_ = false;
        rangeButtonPicture_ = QStringLiteral("bitmap/palexpn.bmp");
    }
    MainWindow::ShowDropRangeButtons(rangeButtonsEnabled_, rangeButtonPicture_);
}

// Turns a shape's region and code into the kind that indexes the captions; 0 means not a target.
// The same code means different things by region: code 3 gives 15 (外壁) with a negative region, but
// 2 (壁) with region 0 or above. If the lookup fails, region stays -2 and code -1, so only the name
// test below can still give a kind.
int32_t DragDropMat::GetTargetType(int32_t nModel, int32_t nShape, int32_t& eRegionType) {
    int32_t code = -1, region = -2;
    unsigned char record[24] = {};
    if (auto info = HOSTKIT_FN(HKIT_GetVidiviShapeInfo)) {
        if (info(nModel, nShape, record) > 0) {
            std::memcpy(&region, record + 8, 4);
            std::memcpy(&code, record + 12, 4);
        }
    }
    eRegionType = region;
    int32_t kind = 0;
    if (region < 0) {
        switch (code) {
        case 3: kind = 15; break;
        case 4: case 6: kind = 16; break;
        case 5: kind = 17; break;
        case 11: kind = 18; break;
        case 12: kind = 19; break;
        default: break;
        }
    } else {
        switch (code) {
        case 3: case 4: case 5: case 6: kind = 2; break;
        case 7: kind = 4; break;
        case 8: kind = 5; break;
        case 9: kind = 6; break;
        case 10: kind = 7; break;
        case 14: case 15: kind = 3; break;
        case 16: kind = 1; break;
        case 25: kind = 20; break;
        case 26: kind = 22; break;
        case 29: kind = 21; break;
        case 30: kind = 23; break;
        case 32: kind = 25; break;
        case 33: kind = 24; break;
        case 65537: case 65538: kind = 8; break;
        case 65539: kind = 10; break;
        case 65540: kind = 11; break;
        case 65541: kind = 12; break;
        case 65542: kind = 13; break;
        case 65543: kind = 14; break;
        default: break;
        }
    }
    // Last resort by name: a shape called 一括変更対応壁 becomes kind 9, whatever its region.
    if (kind == 0) {
        char name[1024] = {};
        if (Kxi_GetShapeName(nModel, nShape, name) == 0 &&
            QString::fromUtf8(name) == QStringLiteral("一括変更対応壁"))
            kind = 9;
    }
    return kind;
}

QString DragDropMat::GetTargetCaption(int32_t kind) {
    static const char* const kCaptions[] = {
        "対象外", "床", "壁", "天井", "幅木", "廻縁", "腰板", "腰板見切", "ドアの建具枠",
        "一括変更対応壁", "窓の建具枠 表", "窓の建具枠 裏", "窓のガラス枠（框）表",
        "窓のガラス枠（框）裏", "窓ガラス", "外壁", "外壁(上部)", "外壁(バルコニー)", "幕板",
        "基礎", "屋根", "破風", "軒天", "パラペット", "屋根笠木", "陸屋根面"};
    // The table has 26 entries, 0 to 25, in the order of GetTargetType's kinds. A new kind needs
    // both an entry and a higher limit here, or it shows as 対象外.
    if (kind < 1 || kind > 25)
        return QString::fromUtf8(kCaptions[0]);
    return QString::fromUtf8(kCaptions[kind]);
}

// Filters only for ranges 1 and 2; any other range, such as 3, accepts every region.
bool DragDropMat::IsRegionInRange(int32_t range, int32_t region) {
    if (range != 1 && range != 2)
        return true;
    switch (region) {
    case 2: case 3: case 4: case 5: case 6: case 7: case 10: case 12: case 13: case 14: case 18:
    case 19: case 23: case 24: case 25: case 26: case 27: case 28: case 30:
        return true;
    default:
        return false;
    }
}

bool DragDropMat::IsWorkPartOfKind(int32_t part, int32_t kind) {
    if (part < 0)
        return false;
    int32_t id = 0, flags = 0;
    Kxi_GetWorkPartsID(part, &id, &flags);
    // The kind sits in the low 16 bits and bit 28 must be set too: 0x10000009 matches kind 9,
    // plain 0x00000009 doesn't.
    return (id & 0xFFFF) == kind && (id & (1 << 28)) != 0;
}

// Starts at the parent, so the given part itself never matches. Returns -1 when the climb ends
// without a match, which the collecting methods take as nothing to collect.
int32_t DragDropMat::FindAncestorWorkPart(int32_t part, int32_t kind) {
    while (part > 0) {
        part = Kxi_GetParentPartsIndex(part);
        if (IsWorkPartOfKind(part, kind))
            return part;
    }
    return -1;
}

// A part with bit 8 in its flags is a fitting. With climb false only the given part is tested;
// with climb true its ancestors follow. fitting and id are written only on success.
bool DragDropMat::FindFittingPart(int32_t part, bool climb, int32_t& fitting, int32_t& id) {
    while (part > 0) {
        int32_t wid = 0, flags = 0;
        Kxi_GetWorkPartsID(part, &wid, &flags);
        if (flags & 8) {
            fitting = part;
            id = 0;
            CommandForm::GetNWizID(part, id);
            return true;
        }
        if (!climb)
            return false;
        part = Kxi_GetParentPartsIndex(part);
    }
    return false;
}

// Asks for the size first, then the data. buffer is replaced only once both calls succeed, so on
// failure the caller's contents survive.
bool DragDropMat::ReadFittingBlock(int32_t part, std::vector<char>& buffer) {
    int32_t fitting = -1, id = 0;
    if (!FindFittingPart(part, true, fitting, id))
        return false;
    constexpr int32_t kFittingBlock = 324;
    int32_t size = 0;
    if (Kxi_GetPartsExtendBlockEx(fitting, kFittingBlock, &size) != 0 || size < 0)
        return false;
    std::vector<char> data(static_cast<size_t>(size));
    if (Kxi_GetPartsExtendBlockDataEx(fitting, kFittingBlock, data.data()) != 0)
        return false;
    buffer = std::move(data);
    return true;
}

bool DragDropMat::CollectTargets(const DropTargetInfo& record) {
    targets_.clear();
    DropTargetInfo w = record;
    if (materialType_ != 1)
        w.TargetKind = 2;
    if (w.ModelIndex < 0)
        return false;
    const int32_t p = Kxi_GetModelParentPartsIndex(w.ModelIndex, 0);
    if (p < 0)
        return false;
    // Fittings are searched with include false, so shapes elsewhere in the branch are passed over
    // until a fitting part is reached.
    if (IsFittingTarget(targetType_)) {
        if (expand_ == 1)
            CollectFittingTargets(FindAncestorWorkPart(p, 9), w, false);
        else if (expand_ == 2)
            CollectFittingTargets(FindAncestorWorkPart(p, 1), w, false);
        else if (expand_ == 3)
            CollectRoomFittingTargets(p, w);
    } else {
        if (expand_ == 1) {
            CollectPartsTargets(FindAncestorWorkPart(p, 9), w);
        } else if (expand_ == 2) {
            // At range 2, exterior and roof shapes outside the INMT_ pages stay within their own
            // model; the others spread over the branch below the nearest kind 1 ancestor.
            if (IsInteriorNavi() || (!IsExteriorTarget(targetType_) && !IsRoofTarget(targetType_)))
                CollectPartsTargets(FindAncestorWorkPart(p, 1), w);
            else
                CollectModelTargets(w);
        } else if (expand_ == 3) {
            CollectModelTargets(w);
        }
    }
    return !targets_.empty();
}

void DragDropMat::CollectModelTargets(DropTargetInfo w) {
    const int32_t count = Kxi_GetShapeNum(w.ModelIndex);
    // If the dropped shape's region is in the list, every listed region matches; if not, only the
    // identical region does. At range 1, a drop on region 7 also takes region 12, while a drop on
    // region 8 takes region 8 only. The target kind must agree in both cases.
    const bool ownInRange = IsRegionInRange(expand_, regionType_);
    for (int32_t s = 0; s < count; ++s) {
        int32_t region = -2;
        if (GetTargetType(w.ModelIndex, s, region) != targetType_)
            continue;
        if ((ownInRange && IsRegionInRange(expand_, region)) ||
            (!ownInRange && region == regionType_)) {
            w.ShapeNo = s;
            targets_.push_back(w);
        }
    }
}

// Every part of the branch collects, as the parts inside a fitting do.
void DragDropMat::CollectPartsTargets(int32_t p, DropTargetInfo w) {
    CollectFittingTargets(p, w, true);
}

// Walks the part tree depth first. w is passed by value, so each level changes its own copy and
// the caller's record stays intact. A part's own model is collected only when include is already
// true on entry.
void DragDropMat::CollectFittingTargets(int32_t p, DropTargetInfo w, bool include) {
    if (p < 0)
        return;
    const int32_t model = Kxi_GetPartsModelIndex(p);
    if (model >= 0 && include) {
        w.ModelIndex = model;
        w.PartIndex = p;
        CollectModelTargets(w);
    }
    for (int32_t i = 0; i < Kxi_GetChildPartsNum(p); ++i) {
        const int32_t child = Kxi_GetChildPartsIndex(p, i);
        if (child < 0)
            continue;
        if (!include) {
            int32_t fitting = -1, id = 0;
            if (FindFittingPart(child, false, fitting, id))
                include = true;
        }
        w.PartIndex = child;
        CollectFittingTargets(child, w, include);
    }
}

// Finds the fittings of a room by sending a command with the fitting's id, the drop point and the
// eye position, then waiting for the reply. If any step fails, targets_ stays as it was, and after
// CollectTargets' clearing that means empty.
void DragDropMat::CollectRoomFittingTargets(int32_t p, DropTargetInfo w) {
    int32_t fitting = -1, id = 0;
    if (!FindFittingPart(p, true, fitting, id))
        return;
    auto log = [](QString line) { QW_MAIN::WriteAppLog(line); };
    // A point as the run time writes singles: the general form with all their digits.
    auto point = [](float x, float y, float z) {
        return u'(' + rt::Format(x) + u',' + rt::Format(y) + u',' + rt::Format(z) + u')';
    };
    log(QStringLiteral(" [建具所属部屋連携] 建具NWID=") + QString::number(id));
    log(QStringLiteral(" [建具所属部屋連携] ドロップ位置=") +
        point(w.HitPoint.x, w.HitPoint.y, w.HitPoint.z));
    KxVec3 eye{}, target{};
    float fov = 0, bank = 0, dist = 0;
    char name[512] = {};
    Kxi_GetView(0, 0, &eye, &target, &fov, &bank, &dist, name);
    log(QStringLiteral(" [建具所属部屋連携] 視点=") + point(eye.x, eye.y, eye.z));
    if (!CommandForm::SendPointPairCommand(id, w.HitPoint, QW_UTIL::FromKx(eye)))
        return;
    int32_t n = 0;
    // A wait of its own: the shared instance may be up as the visible loading box.
    if (NewForm<WaitForm>()->WaitForFurnitureCheckResult(n, MainWindowForm::InstanceIfLoaded(),
                                                         CommandForm::Object(), 3000) != 0) {
        log(QStringLiteral(" [建具所属部屋連携] 間取りからの建具部屋連携データ取得失敗"));
        return;
    }
    log(QStringLiteral(" [建具所属部屋連携] 間取りからの建具部屋連携データ取得完了 建具総数=") +
        QString::number(n));
    if (n < 1)
        return;
    std::vector<int32_t> ids(static_cast<size_t>(n)), parts(static_cast<size_t>(n));
    // The count must equal the one announced, since both vectors were sized from it; a partial
    // answer is dropped whole.
    if (CommandForm::GetFurnitureCheckResult(ids, parts) != n)
        return;
    for (int32_t part : parts)
        CollectPartsTargets(part, w);
}

} // namespace tessaline

// Defined where DragDropMat is a complete type, which delete needs in order to run its destructor
// properly.
template <>
void tessaline::StateDeleter<tessaline::DragDropMat>::operator()(
    tessaline::DragDropMat* p) const {
    delete p;
}
