/*
 * Loads a dragged or carried part into the scene while it hovers over a pane, moves it with the
 * pointer and completes it at the drop. LoadDragDropParts serves both the hover and the drop; on
 * success it leaves its undo record open, which the drop worker ends and ResetDragDropParts
 * cancels when the drag is given up. In between, m_DragDropParts tells whether a part is loaded
 * (below 1 means none) and m_DragDropPartsOffset goes into each move. Textures and colours enter
 * by the same handlers but are passed on to the material drag. The connect functions near the end
 * hand these handlers to the view, the parts and the palette as function tables, which have to be
 * filled before a drag begins.
 */
#include "dragdrop/MainWindow_dragparts.h"

#include "dragdrop/DragdropCommands.h"

#include "dragdrop/DropState.h"
#include "dragdrop/MainWindow_dropfiles.h"
#include "dragdrop/MainWindow_dropmaterial.h"

#include "animation/MainWindow_walk.h"
#include "channel/CommandForm_nwid.h"
#include "channel/CommandForm_pending.h"
#include "documents/MainWindow_docs.h"
#include "documents/MainWindow_imports.h"
#include "dragdrop/DragdropState.h"
#include "lighting/LIT_MAIN.h"
#include "materials/COL_MAIN.h"
#include "materials/DragDropMat.h"
#include "materials/DropRequests.h"
#include "materials/FileSelectForm.h"
#include "materials/MaterialsState.h"
#include "materials/PaletteFolders.h"
#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/MainWindow_levels.h"
#include "parts/MainWindow_parts.h"
#include "parts/MainWindow_replace.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartServices.h"
#include "parts/PartsState.h"
#include "shapes/MDL_MAIN.h"
#include "shapes/ShapesState.h"
#include "shell/Etc_File.h"
#include "shell/HostkitImports.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "materials/MainWindow_navi.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/cursors.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_floorlists.h"
#include "ui/QW_UICTL_layers.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/QW_UICTL_tiling.h"
#include "ui/SRCH_MAIN.h"
#include "ui/UiState.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_viewcmds.h"
#include "view/QW_SELECT.h"
#include "view/ViewPanes.h"
#include "view/ViewRequests.h"
#include "view/ViewState.h"
#include "view/qw_main/drag_state.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"

#include <kx3d/kx3d.h>
#include <qtforms/ManualDrag.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <tlos/msgbox.h>

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QRegularExpression>

#include <cmath>
#include <utility>

namespace tessaline::MainWindow {

namespace {

const QString kPlaceCaption = QStringLiteral("パーツ配置");
const QString kRefused = QStringLiteral(
    "目的のパーツ階層は回転または拡大縮小されているため、パーツ配置は行われません。");
const QString kLoadFailed = QStringLiteral("読み込みに失敗しました");

// Adds a slash only where one is needed: "parts" and "a.dxf" give "parts/a.dxf", "parts/" gives
// the same, and an empty folder gives "a.dxf" alone instead of a path from the root.
QString Joined(const QString& folder, const QString& name) {
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

// The pointer of a drag over the panes; "" gives the panes their own pointer back.
void ShowDragPointer(const QString& file) {
    QCursor cursor;
    // A pointer file that cannot be loaded is treated like "": the panes get their own pointer
    // back and the cursor kind becomes "-1".
    const bool loaded = !file.isEmpty() && QW_MAIN::LoadCursorFile(file, cursor);
    for (int16_t i = 0; i < 4; ++i) {
        if (PictureBox* pane = view::Pane(i)) {
            if (loaded)
                pane->setCursor(cursor);
            else
                pane->unsetCursor();
        }
    }
    // A drag under way shows its own pointer over every window, above the panes' own: it takes
    // the pane's too, or the pointer the palette gave on the way out would stay over the panes.
    if (loaded)
        rt::SetDragIcon(cursor);
    // CarryItemOver compares the current kind with "10" to tell whether the drag pointer is
    // already shown, so the two places must keep the same value.
    QW_MAIN::SetCursorKind(loaded ? QStringLiteral("10") : QStringLiteral("-1"));
}

// The last step takes off the wait cursor that LoadDxf put on, so a failure path that comes
// through here must not restore the cursor again.
void ShowLoadFailure() {
    QW_MAIN::RedrawAllViews();
    QW_UICTL::SetStatusMessage(kLoadFailed);
    QApplication::restoreOverrideCursor();
}

// Names the part after its file without the last four characters: "desk.dxf" gives "desk". The
// lower bound of 0 matters for shorter names, since QString::left returns the whole string for a
// negative count. The old selection is cleared before the new part is selected, or the new one
// would go with it.
void SelectNewPart(int32_t part, const QString& name) {
    const QByteArray partName = name.left(std::max<qsizetype>(name.size() - 4, 0)).toUtf8();
    Kxi_SetPartsName(part, partName.constData());
    PRT_ALOC::ClearSelection();
    SelectPart(part);
    Kxi_SelectParts(part);
    QW_MAIN::SetPartHandles(part);
    // Space must not step from the new part to what the press before it hit.
    QW_SELECT::ClearPickList();
}

// The placement selector's chosen part when layer placement is on, else the current level.
int32_t ModelTarget(bool& refused, QW_UTIL::Vector3D& offset) {
    // The offset is written only when layer placement is on and an entry is chosen; otherwise the
    // caller's value stays as it was. With refused set, the returned target must not be used.
    refused = false;
    int32_t target = CurrentSelection().LevelPart;
    const auto& combo = Ui().AllocateCombo;
    // The current index may be -1 or lie past the entries, so both ends are checked before it is
    // used; the current level then remains the target.
    if (Ui().PartsLayerMode == 1 && combo.current >= 0 &&
        combo.current < static_cast<int>(combo.entries.size())) {
        target = combo.entries[static_cast<size_t>(combo.current)].part;
        if (!QW_MAIN::GetAbsolutePartOffset(target, offset))
            refused = true;
    }
    return target;
}

int32_t LoadDxf(const QString& path, QW_UTIL::Vector3D& offset, bool switchMessages,
                bool checkOffset) {
    // Serves two callers. For a placed part switchMessages is true: the engine's own messages are
    // held back, a read error is shown here and a refused target gives kLoadRefused. For a
    // replacement it is false, and both failures give -1.
    int32_t faces = 0, polylines = 0, meshes = 0, unit = 0;
    Etc_File::GetDxfImportOptions(faces, polylines, meshes, unit);
    QW_UICTL::SetStatusMessage(QStringLiteral("データ読み込み中．．．しばらくお待ち下さい"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int32_t previous = switchMessages ? Kxi_SetMessageSwitch(0) : 0;
    auto restoreMessages = [&] {
        if (switchMessages)
            Kxi_SetMessageSwitch(previous);
    };
    // The layer part wins whenever there is one, even with layer placement off: layer 12 and level
    // 3 load into 12, layer -1 and level 3 into 3. The offset is asked for only with layer
    // placement on.
    const int32_t layer = CurrentSelection().LayerPart;
    const int32_t target = layer >= 0 ? layer : CurrentSelection().LevelPart;
    if (checkOffset && Ui().PartsLayerMode == 1 && layer >= 0 &&
        !QW_MAIN::GetAbsolutePartOffset(layer, offset)) {
        // This return comes before the read, so it has to put back both the message switch and the
        // cursor itself. An exit added to this function needs the same two steps.
        restoreMessages();
        QApplication::restoreOverrideCursor();
        return switchMessages ? kLoadRefused : -1;
    }
    const QByteArray file = path.toUtf8();
    const int32_t part = Kxi_DXFRead(file.constData(), faces, polylines, meshes, unit, target);
    restoreMessages();
    // The messages are switched back before this test so that the error box comes after the
    // restore. ShowLoadFailure restores the cursor on this path; the success path does it on its
    // own.
    if (part < 0) {
        ShowLoadFailure();
        if (switchMessages)
            ShowDxfReadError(DxfReadCode(part));
        return -1;
    }
    CommandForm::SetNewNWID(part, 1);
    QW_UICTL::SetStatusMessage(QStringLiteral("読み込みが終了しました"));
    QApplication::restoreOverrideCursor();
    return part;
}

// Loads a model file into target with the part's folder and the work folder on the search path;
// a placed part takes the scene's extended parts information before the paths go.
int32_t LoadModel(int32_t target, const QString& folder, const QString& path, int32_t length,
                  QString* nameBuffer, int32_t* value, bool copyPartsInfo) {
    // The converted paths are kept in named arrays because the engine gets bare pointers into
    // them. The two search paths added here are matched by two deletions below, which run after a
    // failed load too; an early return in between would leave them behind.
    const QByteArray dir = folder.toUtf8(), temp = Shell().TempWorkDir.toUtf8();
    Kxi_SetSearchPath(0, 0, dir.constData());
    Kxi_SetSearchPath(0, 0, temp.constData());
    char comment[260] = {};
    int32_t option = 0;
    const QByteArray file = path.toUtf8();
    const int32_t part = Kxi_LoadFile(target, file.constData(), comment, length, &option);
    if (part > 0) {
        // A part that reports no positive wizard number has its wizard data cleared, so it goes on
        // as an ordinary part.
        if (Kxi_GetWizardID(part) <= 0) {
            Kxi_ClearWizardPartsID(part);
            Kxi_ClearWizard(part);
        }
        COL_MAIN::ReloadUsedColorList();
        if (copyPartsInfo) {
            // Each host function is looked up first and may come back null; its step is then left
            // out and the part still counts as loaded.
            if (auto copyHead = HOSTKIT_FN(copyExPartsInfoHeadToParts))
                copyHead(part);
            if (auto copyHeadEx = HOSTKIT_FN(copyExPartsInfoHeadToPartsEx))
                for (int32_t n : {320, 322, 323})
                    copyHeadEx(part, n);
        }
    }
    Kxi_DeleteSearchPath(0, 0);
    Kxi_DeleteSearchPath(0, 0);
    // Both outputs are written even when the load failed, so the caller must judge by the returned
    // handle and not by the name or the option.
    if (nameBuffer)
        *nameBuffer = QString::fromUtf8(comment);
    if (value)
        *value = option;
    return part;
}

} // namespace

// Several of these members are references into the materials state: clearing filetype,
// m_PaletteItem, m_DroppedFilePath or m_NaviPlaceMode also resets the palette's own value.
void ResetDropStateForTests() {
    Dragdrop().filetype = 0;
    SetDragDropParts(-1);
    Dragdrop().m_DragDropPartsOffset = {};
    Dragdrop().m_PaletteDownloadState = 0;
    Dragdrop().CarriedItemAddress.clear();
    Dragdrop().m_PaletteItem = -1;
    Dragdrop().m_DroppedFilePath.clear();
    QW_UICTL::SetLoadPartsLayerRedraw(true);
    SetPickAtPointer(true);
    Dragdrop().m_DeleteCursorShown = false;
    Dragdrop().m_NaviPlaceMode = 0;
    Dragdrop().UseCountedAtDrop.clear();
    QW_UICTL::SetTextureResized(false);
    QW_UICTL::ClearTileFileSet();
    SetDragSource(-1);
}

// Kind 9 goes to the SketchUp reader, -1 to the DXF reader and everything else to the model
// loader. On success the undo record is still open and the new part is selected, and the drop
// worker relies on both. The caller has to end or cancel the record later.
int32_t LoadDragDropParts(int32_t kind, const QString& folder, const QString& name, int32_t length,
                          QW_UTIL::Vector3D& offset, bool countUse) {
    Undo().BeginRecording(21, kPlaceCaption, QStringLiteral("MainWindow.LoadDragDropParts"));
    // A part that is not placed takes its record along: left open, the next record would close
    // it as an empty placement step.
    auto notPlaced = [](int32_t result) {
        Undo().CancelRecording();
        return result;
    };
    const QString path = Joined(folder, name);
    int32_t part = -1;
    if (kind == 9) {
        bool refused = false;
        const int32_t target = ModelTarget(refused, offset);
        if (refused)
            return notPlaced(kLoadRefused);
        part = OpenSkpFile(path, target);
        if (part < 0)
            return notPlaced(part);
    } else if (kind == -1) {
        part = LoadDxf(path, offset, true, true);
        if (part < 0)
            return notPlaced(part);
    } else {
        bool refused = false;
        const int32_t target = ModelTarget(refused, offset);
        if (refused)
            return notPlaced(kLoadRefused);
        part = LoadModel(target, folder, path, length, nullptr, nullptr, true);
        if (part < 0) {
            ShowLoadFailure();
            return notPlaced(-1);
        }
        // Uses are counted for model files only, and only when the caller loads at the drop;
        // LoadHoveredPart keeps the path for later under the same limit on the kinds.
        if (countUse)
            SRCH_MAIN::CountUpUse(path);
    }
    SelectNewPart(part, name);
    return part;
}

// The offset found on the way is thrown away, as nothing is moved here. The name buffer and the
// value are filled by the model branch alone. After a failed DXF read newPart keeps its old value,
// while a failed model load leaves a negative one in it.
int32_t LoadReplacementParts(int32_t kind, const QString& folder, const QString& name,
                             QString& nameBuffer, int32_t& newPart, int32_t length,
                             int32_t& value) {
    const QString path = Joined(folder, name);
    QW_UTIL::Vector3D own;
    if (kind == -1) {
        const int32_t part = LoadDxf(path, own, false, true);
        if (part < 0)
            return -1;
        newPart = part;
        return part;
    }
    bool refused = false;
    const int32_t target = ModelTarget(refused, own);
    if (refused) {
        rt::MsgBox(kRefused, platform::MB_OK, kPlaceCaption);
        return -1;
    }
    newPart = LoadModel(target, folder, path, length, &nameBuffer, &value, false);
    if (newPart < 0) {
        ShowLoadFailure();
        return -1;
    }
    return newPart;
}

// Without a loaded part it returns before touching the undo record, so an unrelated recording is
// not cancelled. Otherwise the selection goes first, so that it does not hold the handle of a
// deleted part, and the path kept for counting is dropped because the part was never placed.
void ResetDragDropParts(bool& removed) {
    removed = false;
    if (Materials().m_DragDropParts < 1)
        return;
    PRT_ALOC::ClearSelection();
    Kxi_DeleteParts(Materials().m_DragDropParts);
    Dragdrop().m_DragDropPartsOffset = {};
    SetDragDropParts(-1);
    Dragdrop().UseCountedAtDrop.clear();
    Undo().CancelRecording();
    removed = true;
}

int32_t GetPartsFloorNo(int32_t part) {
    if (part == -1)
        return -1;
    static const std::pair<const char*, int32_t> kFloors[] = {
        {"地下", 0}, {"1階", 1}, {"１階", 1}, {"2階", 2}, {"２階", 2},
        {"3階", 3},  {"３階", 3}, {"4階", 4}, {"４階", 4}};
    // The part's own name is looked at first, then its ancestors, so the nearest floor word wins:
    // a chair inside "2階" gives 2. Within one name the order of the table decides: "地下1階" gives 0,
    // because "地下" is tried before "1階".
    for (int32_t p = part; p >= 0; p = Kxi_GetParentPartsIndex(p)) {
        char buffer[1024] = {};
        Kxi_GetPartsName(p, buffer);
        const QString name = QString::fromUtf8(buffer);
        for (const auto& [word, floor] : kFloors)
            if (name.contains(QString::fromUtf8(word)))
                return floor;
        // Part 0 ends the climb once its own name has been looked at, whatever the engine would
        // give as its parent.
        if (p == 0)
            break;
    }
    return -1;
}

namespace {
// The part under the pointer while it is dragged or carried; its use is counted at the drop.
void LoadHoveredPart(const DragFile& info) {
    // The result is stored even when it is negative. Being below 1, it reads as no part loaded,
    // and the next enter or carried move may try again.
    const int32_t part = LoadDragDropParts(info.kind, info.folder, info.name, info.length,
                                           Dragdrop().m_DragDropPartsOffset, false);
    SetDragDropParts(part);
    // The excluded kinds are the SketchUp and DXF branches of LoadDragDropParts, which count no
    // use at a direct drop either.
    if (part > 0 && info.kind != 9 && info.kind != -1)
        Dragdrop().UseCountedAtDrop = Joined(info.folder, info.name);
}
} // namespace

namespace {
// Whether the pointer, at pane coordinates x and y, stands over a window other than the pane's
// own (the parts tree's, say) or over none.
bool LeftForAnotherWindow(int16_t pane, float x, float y) {
    const QWidget* own = view::Pane(pane);
    if (!own)
        return false;
    const QPoint at = own->mapToGlobal(QPoint(int(std::nearbyint(x)), int(std::nearbyint(y))));
    // Qt gives null where none of the program's windows lies under the point, and null differs
    // from the pane's window, so leaving the program counts as well. Another pane of the same
    // window does not.
    return QApplication::topLevelAt(at) != own->window();
}
} // namespace

void DrawAreaPicture_DragOver(int16_t Index, QObject* Source, float X, float Y, int16_t State) {
    (void)Source;
    // A node dragged from the parts tree is not handled by the panes here; the drop worker has the
    // same test.
    if (Parts().TreeNodeDragActive != 0)
        return;
    const auto ix = static_cast<int16_t>(std::nearbyint(X));
    const auto iy = static_cast<int16_t>(std::nearbyint(Y));
    if (State == kDragEnter) {
        if (View().DragSource == 0) {
            if (Dragdrop().filetype == 1) {
                ShowDragPointer(QStringLiteral("DragQWM2.cur"));
                // Both conditions matter. A part loaded at an earlier enter is used again instead
                // of loaded twice, and with a fetch pending GetDragDropFileInfo would start the
                // download, or use up the fetched state, while the item merely hovers.
                if (Materials().m_DragDropParts < 1 && Dragdrop().m_PaletteDownloadState == 0) {
                    DragFile info;
                    if (GetDragDropFileInfo(Index, X, Y, info) >= 0)
                        LoadHoveredPart(info);
                }
                if (Materials().m_DragDropParts > 0) {
                    MoveDragDropParts(Index, Materials().m_DragDropParts, ix, iy,
                                      Dragdrop().m_DragDropPartsOffset);
                    QW_MAIN::RedrawAllViews();
                }
            } else if (Dragdrop().filetype == 2) {
                ShowDragPointer(QStringLiteral("DragBMP2.cur"));
            } else if (Dragdrop().filetype == 3) {
                ShowDragPointer(QStringLiteral("DragCOL2.cur"));
            }
            if ((Dragdrop().filetype == 2 || Dragdrop().filetype == 3) &&
                Dragdrop().m_PaletteDownloadState == 0 && MaterialDrag().ModeEnabled())
                DragMat_EnterDragMode();
        } else {
            // A browser file is loaded only at the drop.
            FileSelectForm::Dragstart();
            if (Materials().DragFileKind == 1)
                ShowDragPointer(QStringLiteral("DragQWM2.cur"));
            else if (Materials().DragFileKind == 2)
                ShowDragPointer(QStringLiteral("DragBMP.cur"));
        }
        return;
    }
    if (State == kDragLeave) {
        // Leaving a pane changes the pointer but keeps the loaded part and its open undo record,
        // so the next enter can go on with them.
        ShowDragPointer(QStringLiteral("nodrop.cur"));
        if (LeftForAnotherWindow(Index, X, Y))
            LeaveMaterialPreviewForAnotherWindow();
        return;
    }
    // No load is tried while the pointer moves: a part that failed to load at the enter stays
    // absent until the next enter or the drop.
    if (Dragdrop().filetype == 1 && Materials().m_DragDropParts > 0) {
        MoveDragDropParts(Index, Materials().m_DragDropParts, ix, iy,
                          Dragdrop().m_DragDropPartsOffset);
        QW_MAIN::RedrawAllViews();
    }
    if (MaterialDrag().ModeEnabled() && MaterialDrag().DragMode()) {
        if (Dragdrop().filetype == 2)
            DragMat_DropTexture(Index, X, Y);
        else if (Dragdrop().filetype == 3)
            DragMat_DropColor(Index, X, Y);
    }
}

void DrawAreaPicture_DragDrop2(int16_t Index, float X, float Y) {
    if (Parts().TreeNodeDragActive != 0)
        return;
    // The panes get their pointer back before the first return that can follow a refusal or a
    // message box.
    ShowDragPointer(QString());
    DragFile info;
    // Only 1 goes on. A drop that DownloadAndDrop has taken over arrives as -1 and ends here, as
    // does a refused one.
    if (GetDragDropFileInfo(Index, X, Y, info) != 1)
        return;
    // The pending creation command, not the creation kind: a shape chosen in the parts tree
    // leaves its kind there with no creation under way.
    if (Shapes().ModelCreateIndex != -1)
        Mai_CancelModelCreate(true);
    QW_UICTL::EnableTextureTiling(false);
    if (info.dropKind == 2 || info.dropKind == 3) {
        DropMaterialOrPack(Index, X, Y, info);
        return;
    }
    if (info.dropKind != 1) {
        QW_MAIN::RedrawAllViews();
        return;
    }
    const auto& sel = CurrentSelection();
    // A palette part is usually loaded by the hover already. A browser file, or a part whose hover
    // load failed, is loaded now, and its use may be counted at once because the button is no
    // longer held.
    if (Materials().m_DragDropParts <= 0) {
        const int32_t loaded = LoadDragDropParts(info.kind, info.folder, info.name, info.length,
                                                 Dragdrop().m_DragDropPartsOffset, true);
        if (loaded < 0) {
            if (loaded == kLoadRefused)
                rt::MsgBox(kRefused, platform::MB_OK, kPlaceCaption);
            QW_UICTL::SetCommandMode(CommandMode::Select);
            Undo().CancelRecording();
            QW_UICTL::UpdateUndoMenus();
            SetDragDropParts(-1);
            return;
        }
    }
    // The handle comes from the selection that SelectNewPart made, for a part loaded by the hover
    // as for one loaded just now. It is kept in a local because the level and layer steps below
    // may select something else.
    const int32_t dropped = sel.SelectedPart;
    CommandForm::SetupNWID(dropped, 1);
    AddPaletteHistory(2, Joined(info.folder, info.name));
    SetPartsVisibleGroupFromPath(dropped, info.folder);
    // The last move needs the offset, so the drag's handle and offset are cleared only after it.
    MoveDragDropParts(Index, dropped, static_cast<int16_t>(std::nearbyint(X)),
                      static_cast<int16_t>(std::nearbyint(Y)), Dragdrop().m_DragDropPartsOffset);
    SetDragDropParts(-1);
    Dragdrop().m_DragDropPartsOffset = {};
    if (Parts().TreeWindowOpen != 0) {
        int32_t layer = MDL_MAIN::GetAllocateLayer();
        LEV_PRT::RebuildLevelTreeFor(layer);
        LEV_PRT::MarkCurrentLevelNodes(sel.LevelPart, dropped);
    }
    // The level is remembered across the refresh of the layer list. If it is unchanged and layer
    // placement is on, choosing the floor again is enough; otherwise the level is shown anew and
    // its layer chosen.
    const int32_t level = sel.LevelPart;
    QW_UICTL::RefreshLayerComboWithoutRedraw();
    if (Ui().PartsLayerMode == 1 && sel.LevelPart == level) {
        QW_UICTL::SelectAllocateFloor(sel.LayerPart);
    } else {
        Mai_DispSelectLevel(level, 0);
        QW_UICTL::SelectAllocateLayer(level);
    }
    // Selected again after the level and layer steps, so that the handles, the palette and the
    // command mode below deal with the dropped part.
    SelectPart(dropped);
    int32_t lights = dropped;
    LIT_MAIN::RefreshPartsLights(lights, false);
    CommandForm::QueryLightPartsTable(dropped);
    // Closes the record opened in LoadDragDropParts. Loading, moving, visibility and lights lie
    // inside it and are undone as one step; a model change added below this line would not belong
    // to it.
    Undo().EndRecording();
    MarkModified();
    // The walk is left first because the exit may change the command mode, which the next
    // statement reads again to decide whether to keep it or go to PartSelected.
    if (Shell().CommandMode == CommandMode::WalkThrough)
        ExitWalkThrough_Click();
    else if (Shell().CommandMode == CommandMode::WalkPlayback)
        ExitPlay_Click();
    QW_UICTL::SetCommandMode(KeepsModeOnDrop(Shell().CommandMode) ? Shell().CommandMode
                                                                  : CommandMode::PartSelected);
    Kxi_SelectParts(sel.SelectedPart);
    QW_MAIN::SetPartHandles(sel.SelectedPart);
    Mai_UpdatePalette();
    QueryMissingTextures();
    SetPickedHandle(-1);
    QW_UICTL::UpdateUndoMenus();
    QW_MAIN::RedrawAllViews();
    // The path is taken out and emptied before counting, so a question opened by CountUpUse cannot
    // lead to a second count. By now the undo record is closed and the views are drawn.
    if (const QString counted = std::exchange(Dragdrop().UseCountedAtDrop, QString());
        !counted.isEmpty())
        SRCH_MAIN::CountUpUse(counted);
}

void DrawAreaPicture_DragDrop(int16_t Index, QObject* Source, float X, float Y) {
    (void)Source;
    // The worker reads the drag source, so the source is cleared only after it. The material drag
    // is ended even when the worker returned early.
    DrawAreaPicture_DragDrop2(Index, X, Y);
    SetDragSource(-1);
    if (Dragdrop().filetype == 2 || Dragdrop().filetype == 3)
        MaterialDrag().DragDrop(Index, X, Y);
    // A preview kept by the drop is an undo step of its own.
    QW_UICTL::UpdateUndoMenus();
}

void AddPartsToListMenu_Click() {
    const auto& sel = CurrentSelection();
    if (sel.SelectedPart < 0)
        return;
    MenuItem& item = Menu(QStringLiteral("AddPartsToListMenu"));
    // The check mark itself holds the state that is switched. Taking the part off rebuilds the
    // whole list, while putting it on only adds one entry.
    if (item.Checked()) {
        item.SetChecked(false);
        Kxi_SetPartsLayerDispSW(sel.SelectedPart, 0);
        QW_UICTL::RefreshLayerCombo();
    } else {
        item.SetChecked(true);
        Kxi_SetPartsLayerDispSW(sel.SelectedPart, 1);
        QW_UICTL::AddLayerComboItem(sel.SelectedPart);
    }
    QW_UICTL::SelectAllocateLayer(sel.LevelPart);
    // The part's place on the list is kept in the model file: the quit asks to save it.
    MarkModified();
}

void AllocateCombo_Click() {
    const MainWindowForm* w = MainWindowForm::InstanceIfLoaded();
    // Before the main window exists a null combo is passed on, and the choice is then left to
    // ChosenEntry.
    QW_UICTL::SelectLayerComboItem(
        static_cast<int16_t>(QW_UICTL::ChosenEntry(w ? w->AllocateCombo : nullptr, Ui().AllocateCombo)));
}

// Qt sends activated only for a choice made by the user, so setting the entry from code, as the
// drop worker does, does not come back here. The signal's index is ignored because the handler
// reads the chosen entry itself.
void ConnectAllocateCombo(QComboBox* combo) {
    if (combo)
        rt::Connect(combo, qOverload<int>(&QComboBox::activated), combo,
                    QStringLiteral("MainWindow.AllocateCombo_Click"), [](int) { AllocateCombo_Click(); });
}

namespace {
// A palette item carried by a click, with no button held: the left press on a pane drops it as
// the end of a drag would.
void DropCarriedItem(int16_t pane, float x, float y) {
    // The same worker as for a real drag comes first, since it still needs the drag's values; the
    // drag state is reset after it, and a texture or colour is then finished by the material drag
    // object.
    DrawAreaPicture_DragDrop2(pane, x, y);
    QW_MAIN::ResetDragState(true);
    MaterialDrag().SetUndoEnabled(false);
    if (Dragdrop().filetype == 2 || Dragdrop().filetype == 3)
        MaterialDrag().FinishDrop(pane, x, y);
}

// The carried item follows the pointer over the panes: a part is loaded at the first move and
// placed under the pointer, a texture or colour is previewed on the surface under it.
void CarryItemOver(int16_t pane, float x, float y) {
    // Runs at each move, so the pointer file is loaded only when the drag pointer is not yet
    // shown.
    if (Shell().CurrentCursorKind != QLatin1String("10"))
        ShowDragPointer(Dragdrop().filetype == 1   ? QStringLiteral("DragQWM2.cur")
                        : Dragdrop().filetype == 2 ? QStringLiteral("DragBMP2.cur")
                                                   : QStringLiteral("DragCOL2.cur"));
    if (Dragdrop().filetype == 1) {
        if (Materials().m_DragDropParts < 1 && Dragdrop().m_PaletteDownloadState == 0) {
            DragFile info;
            if (GetDragDropFileInfo(pane, x, y, info) >= 0)
                LoadHoveredPart(info);
        }
        if (Materials().m_DragDropParts > 0) {
            MoveDragDropParts(
                pane, Materials().m_DragDropParts, static_cast<int16_t>(std::nearbyint(x)),
                static_cast<int16_t>(std::nearbyint(y)), Dragdrop().m_DragDropPartsOffset);
            QW_MAIN::RedrawAllViews();
        }
        UpdateReCalcWireFlag();
    }
    auto& mat = MaterialDrag();
    // An item still to be fetched has no file to preview, so it shows just its pointer until it is
    // dropped.
    if (mat.ModeEnabled() && Dragdrop().m_PaletteDownloadState == 0 &&
        (Dragdrop().filetype == 2 || Dragdrop().filetype == 3)) {
        // The drag mode first: entering it forgets the target, which the preview then sets.
        DragMat_EnterDragMode();
        if (Dragdrop().filetype == 2)
            DragMat_DropTexture(pane, x, y);
        else
            DragMat_DropColor(pane, x, y);
        QW_MAIN::RedrawView(3, false);
    }
}

void GiveUpCarriedItem() {
    QW_MAIN::ResetDragState(true);
    // The extra redraw of all views is made only when the material drag reports true.
    if (DragMat_ResetDragDropMaterial())
        QW_MAIN::RedrawAllViews();
}
} // namespace

void ConnectDragPartsCommands() {
    auto& pane = view::PaneHooksTable();
    pane.DropCarriedItem = DropCarriedItem;
    pane.CarryItemOver = CarryItemOver;
    pane.GiveUpCarriedItem = GiveUpCarriedItem;
    pane.CheckDeleteDropArea = CheckDeleteDropArea;
    pane.DeleteByDropOnPalette = DeleteByDropOnPalette;
    // A function rather than a stored value, so the view reads the current download state each
    // time it asks.
    pane.DownloadRunning = [] { return Materials().DownloadRunning; };
}


void ConnectDragdropServices() {
    // The three tables belong to the folders that call in: the parts take the file reader and the
    // replacement loader, the view the ways to give up a drag, and the palette the material calls.
    // Most entries are the functions themselves, so a changed signature here must match its table.
    auto& items = parts::DroppedItemsTable();
    items.DragFileInfo = &DragFileInfo;
    items.LoadReplacementParts = &LoadReplacementParts;
    auto& drops = view::DropRequestsTable();
    drops.DragMat_ExitDragMode = &DragMat_ExitDragMode;
    drops.ResetDragDropParts = &ResetDragDropParts;

    auto& material = materials::DropRequestsTable();
    material.DragMat_ExitDragMode = &DragMat_ExitDragMode;
    material.CancelMaterialDropPreview = &CancelMaterialDropPreview;
    material.ResetDragDropMat = &ResetDragDropMat;
    material.ApplyDropTexture = &ApplyDropTexture;
    material.ApplyDropColor = &ApplyDropColor;
    material.ResizeDroppedTexture = &ResizeDroppedTexture;
    material.DownloadAndDrop = &DownloadAndDrop;
    material.CarryItemToFetch = [](const QString& address) {
        Dragdrop().CarriedItemAddress = address;
        // Marks the item as still to be fetched, which GetDragDropFileInfo acts on at the drop. An
        // empty address gives 0 and so takes back an earlier request.
        Dragdrop().m_PaletteDownloadState = address.isEmpty() ? 0 : 1;
    };
}

} // namespace tessaline::MainWindow
