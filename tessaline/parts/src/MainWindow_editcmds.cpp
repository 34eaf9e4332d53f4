#include "parts/MainWindow_editcmds.h"

#include "parts/PartsCommands.h"
#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/Lev_WindowForm.h"
#include "parts/MainWindow_levels.h"
#include "parts/MainWindow_parts.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartsState.h"
#include "parts/QW_MAIN_editsteps.h"
#include "parts/PartLights.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/guidance.h"
#include "ui/MainWindow_palette_mode.h"
#include "ui/PaletteClass.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_layers.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/QW_UICTL_openforms.h"
#include "ui/UiState.h"
#include "view/MainWindow_viewcmds.h"
#include "view/ViewState.h"
#include "view/qw_main/drag_state.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>

#include <vector>

namespace tessaline::MainWindow {

namespace {
bool WallHoleOn() {
    return HasMenu(QStringLiteral("OpenWindowMode")) &&
           Menu(QStringLiteral("OpenWindowMode")).Checked();
}
void DefaultPointer() {
    if (MainWindowForm* w = MainWindowForm::InstanceIfLoaded())
        w->unsetCursor();
}
void StoreEnvironmentLong(const char* name, int32_t value) {
    const int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegSetValueLong(key, name, value);
    Kxi_RegCloseKey(key);
}
} // namespace

void RefreshLevelTreeAfterUndo(int16_t, int32_t type) {
    // These undo types change the part hierarchy the open tree shows.
    if ((type == 4 || type == 5 || type == 15) && Parts().TreeWindowOpen == -1)
        if (Lev_WindowForm* tree = Lev_WindowForm::InstanceIfLoaded())
            tree->Kxb_FormInit();
}

void RefreshViewLists() {
    Mai_ViewPointToMenu();
    VIW_MAIN::RebuildViewpointCombo();
    if (Parts().TreeWindowOpen == -1)
        if (Lev_WindowForm* tree = Lev_WindowForm::InstanceIfLoaded())
            tree->Kxb_FormInit();
}

namespace {
// Whether the toolbar's viewpoint list still names the registered views the engine holds, by
// their indices in order.
bool ViewListsFollowModel() {
    std::vector<int32_t> listed;
    const auto& table = View().ViewComboTable;
    for (size_t i = 1; i < table.size(); ++i)
        if (table[i] >= 0)
            listed.push_back(table[i]);
    std::vector<int32_t> engine;
    char name[KX_TEXT_CAPACITY + 4] = {};
    for (int32_t v = Kxi_GetViewNameTop(1, name); v >= 0; v = Kxi_GetViewNameNext(1, name))
        engine.push_back(v);
    return listed == engine;
}
} // namespace

void RefreshAfterUndo(int32_t type) {
    const auto& s = CurrentSelection();
    switch (type) {
    case 1: case 2: case 4: case 5: case 11: case 15: case 20: case 21: case 27: {
        // Parts came, went or moved between levels: the layer list follows, and the level the
        // user worked in stays current while it still exists.
        const int32_t level = s.LevelPart;
        QW_UICTL::RefreshLayerComboWithoutRedraw();
        if (Ui().PartsLayerMode == 0 || s.LevelPart != level) {
            if (Kxi_CheckPartsIndex(level) != 0) {
                // The undo removed that level: work in the top part again, not in a level the
                // model no longer has.
                if (Kxi_CheckPartsIndex(s.LevelPart) != 0) {
                    Mai_DispSelectLevel(0, 0);
                    QW_UICTL::SelectAllocateLayer(0);
                }
                break;
            }
            Mai_DispSelectLevel(level, 0);
            QW_UICTL::SelectAllocateLayer(level);
        } else if (Kxi_CheckPartsIndex(s.LayerPart) == 0) {
            QW_UICTL::SelectAllocateFloor(s.LayerPart);
        }
        break;
    }
    case 12: case 13: case 33:
        // The palette shown, not the last one asked for: a kind tab does not ask for one, and
        // the relist itself asks for mode 0. The colours' in-use tab is their second: no search
        // result tab comes before it.
        if (Shell().PaletteType == PaletteKind::Colours && PaletteModel().TabPos() == 1)
            SelectPaletteMode(PaletteRequest::Current);
        break;
    case 6:
        // A camera record may hold a view deleted or registered in the simple viewpoint dialog.
        if (!ViewListsFollowModel())
            RefreshViewLists();
        break;
    case 30: case 31:
        Mai_ViewPointToMenu();
        VIW_MAIN::RebuildViewpointCombo();
        break;
    case 36: case 37:
        if (MainWindowForm::IsLoaded() && form().ShellControls && Controls().LightPalette &&
            parts::PartLightsTable().UndoLightPalette)
            parts::PartLightsTable().UndoLightPalette(type);
        break;
    case 39: case 40:
        // The engine's correction flag came back with the undo: the state follows it.
        PersModeChange(View().PersCorrectMode == 1 ? 0 : 1, -1);
        break;
    default: break;
    }
    SelectPart(-1);
    ClearShapeSelection();
    SetSelectedShapeKind(-1);
    Parts().PickedHandle = -1;
    if (HasSelection(Shell().CommandMode))
        RecordCommandMode(CommandMode::Select);
}

void PartsLevelViewMenu_Click() {
    QW_MAIN::ShowGuidance(QStringLiteral("PartsLevelView"));
    QW_UICTL::SetTreeWindowOpen(-1);
    Lev_WindowForm::Instance().Show(MainWindowForm::InstanceIfLoaded());
    QW_UICTL::SetCommandMode(Shell().CommandMode);
}

void UndoMenu_Click(int16_t Index) {
    int32_t type = 0;
    if (Index == 0) {
        QW_MAIN::ShowGuidance(QStringLiteral("Undo"));
        type = Undo().UndoType(1);
        Undo().Undo(1);
    } else if (Index == 1) {
        QW_MAIN::ShowGuidance(QStringLiteral("Redo"));
        type = Undo().RedoType(1);
        Undo().Redo(1);
    }
    if (Index == 0 || Index == 1)
        RefreshLevelTreeAfterUndo(Index, type);
    RefreshAfterUndo(type);
    QW_UICTL::SetCommandMode(Shell().CommandMode);
    QW_MAIN::RedrawAllViews();
    UpdateReCalcWireFlag();
}

void EditModeMenu_Click() {
    CancelPickModes();
    if (parts::PartLightsTable().SetLightEditMode)
        parts::PartLightsTable().SetLightEditMode(false);
    if (parts::PartLightsTable().AbortSunnyPalette)
        parts::PartLightsTable().AbortSunnyPalette();
    QW_MAIN::ShowGuidance(QStringLiteral("EditMode"));
    if (!WallHoleOn())
        DefaultPointer();
    const auto& s = CurrentSelection();
    QW_UICTL::SetCommandMode(s.SelectedPart != -1 ? CommandMode::PartSelected
                             : s.ShapeModel != -1 ? CommandMode::ShapeSelected
                                                  : CommandMode::Select);
}

void DeselectMenu_Click() {
    QW_MAIN::ShowGuidance(QStringLiteral("Deselect"));
    CancelPickModes();
    PRT_ALOC::ClearSelection();
    if (!WallHoleOn())
        DefaultPointer();
    QW_MAIN::RedrawAllViews();
    QW_UICTL::SetCommandMode(CommandMode::Select);
}

void AlignToGridMenu_Click() {
    QW_UICTL::EnableTextureTiling(false);
    QW_MAIN::ShowGuidance(QStringLiteral("AlignToGrid"));
    const int32_t m = Kxi_GetGridMode();
    const int32_t mode = ((m & 1) ? m - 1 : m + 1) & 11;
    Kxi_SetGridMode(mode);
    StoreEnvironmentLong("GridMode", mode);
    QW_UICTL::SetCommandMode(Shell().CommandMode);
}

void GravityMenu_Click() {
    const auto& s = CurrentSelection();
    SetGravityOn(s.GravityOn != 0 ? 0 : -1);
    StoreEnvironmentLong("GravityMode", s.GravityOn);
    QW_UICTL::SetCommandMode(Shell().CommandMode);
}

void PersAxisSetMenu_Click(int16_t Index) {
    static const char* const keys[] = {"AxisXY", "AxisXZ", "AxisYZ"};
    if (Index < 0 || Index > 2)
        return;
    QW_MAIN::ShowGuidance(QString::fromLatin1(keys[Index]));
    const auto& s = CurrentSelection();
    const QString name = QStringLiteral("PersAxisSetMenu");
    if (HasMenu(name, static_cast<int16_t>(s.PerspectivePlane)))
        Menu(name, static_cast<int16_t>(s.PerspectivePlane)).SetChecked(false);
    SetPerspectivePlane(Index);
    if (HasMenu(name, Index))
        Menu(name, Index).SetChecked(true);
    QW_MAIN::RedrawView(3, false);
}

void CutMenu_Click() {
    const auto& s = CurrentSelection();
    if (s.SelectedPart == -1 && !s.HasShape())
        return;
    Undo().BeginRecording(2, QStringLiteral("切り取り"), QStringLiteral("CutMenu_Click"));
    QW_MAIN::CutSelection();
    Undo().EndRecording();
    QW_UICTL::SetCommandMode(CommandMode::Select);
    QW_MAIN::RedrawAllViews();
    UpdateReCalcWireFlag();
}

void CopyMenu_Click(int16_t Index) {
    const auto& s = CurrentSelection();
    QW_MAIN::ShowGuidance(Index == 1 ? QStringLiteral("LinkCopy") : QStringLiteral("Copy"));
    PRT_ALOC::BeginPasteStep(1, s.SelectedPart, s.ShapeModel, s.ShapeNumber);
    int32_t shapeFlag = -1;
    if (s.HasShape()) {
        // A shape has no linked form: a link copy of it is an ordinary copy.
        Kxi_CopyShapeToBuffer(s.ShapeModel, s.ShapeNumber);
        SetBufferKind(1);
        shapeFlag = 1;
    } else if (s.SelectedPart != -1) {
        Kxi_CopyPartsToBuffer(s.SelectedPart, Index == 1 ? 1 : 0);
        SetBufferKind(2);
        shapeFlag = 0;
    }
    if (shapeFlag != -1 && Parts().TreeWindowOpen == -1)
        LEV_PRT::UpdateTreeMenuState(shapeFlag);
    QW_UICTL::SetCommandMode(Shell().CommandMode);
}

void PasteMenu_Click() {
    Undo().BeginRecording(1, QStringLiteral("貼り付け"), QStringLiteral("PasteMenu_Click"));
    if (!QW_MAIN::PasteFromBuffer()) {
        // An empty buffer: no step to undo and nothing changed.
        Undo().CancelRecording();
        return;
    }
    Undo().EndRecording();
    QW_UICTL::UpdateUndoMenus();
    QW_MAIN::RedrawAllViews();
    UpdateReCalcWireFlag();
}

void DeleteMenu_Click() {
    Undo().BeginRecording(11, QStringLiteral("削除"), QStringLiteral("DeleteMenu_Click"));
    if (!QW_MAIN::DeleteSelection()) {
        Undo().CancelRecording();
        return;
    }
    Undo().EndRecording();
    QW_UICTL::SetCommandMode(CommandMode::Select);
    QW_MAIN::RedrawAllViews();
    UpdateReCalcWireFlag();
}

void OpenWindowMode_Click() {
    CancelPickModes();
    EditModeMenu_Click();
    MenuItem& item = Menu(QStringLiteral("OpenWindowMode"));
    item.SetChecked(!item.Checked());
    QW_MAIN::MarkCursorStale();
    QW_UICTL::SetCommandMode(Shell().CommandMode);
    if (!item.Checked())
        DefaultPointer();
    UpdateReCalcWireFlag();
}

void LockMenu_Click() {
    const auto& s = CurrentSelection();
    const bool shape = s.HasShape();
    if (!shape && s.SelectedPart == -1)
        return;
    const bool locked = shape ? MDL_MAIN::IsCurrentShapeLocked() : PRT_ALOC::IsPartsLocked() == 1;
    if (HasMenu(QStringLiteral("LockMenu")))
        Menu(QStringLiteral("LockMenu")).SetChecked(!locked);
    const int16_t lock = locked ? 0 : 1;
    if (shape)
        MDL_MAIN::SetCurrentShapeLock(lock);
    else
        PRT_ALOC::SetHandleLock(lock);
    MarkModified();
    QW_MAIN::RedrawAllViews();
}

void SetTransparentToPartsMenu_Click() {
    const int32_t part = CurrentSelection().SelectedPart;
    if (part == -1)
        return;
    // The command hides the selected part when it is shown and shows it again when it is
    // hidden; the mark is set when it showed the part and cleared when it hid it. Going by the
    // mark alone, the first use would only "show" a part that is already shown.
    MenuItem& item = Menu(QStringLiteral("SetTransparentToPartsMenu"));
    int32_t shown = 1;
    Kxi_GetPartsDisp(part, &shown);
    const bool hide = shown != 0;
    item.SetChecked(!hide);
    Kxi_SetPartsDisp(part, hide ? 0 : 1);
    // The model file keeps whether a part is shown: the quit must ask before it is lost.
    MarkModified();
    QW_MAIN::RedrawAllViews();
}

} // namespace tessaline::MainWindow
