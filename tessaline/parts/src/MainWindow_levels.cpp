/*
 * Moves the editing level up and down the tree of parts and brings selection state, engine, layer
 * controls, views and tree into line with it. Going down and picking from the layer combo both
 * pass through Mai_DispSelectLevel, while MoveUpMenu_Click runs its own sequence because a single
 * step up ends with the level just left as the selected part. The level is held twice, by
 * SetLevelPart and by Kxi_SetCurrentParts, so a change to one needs the other. The views are
 * refitted when the engine call returns 0.
 */
#include "parts/MainWindow_levels.h"

#include "parts/PartsCommands.h"

#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/MainWindow_parts.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartsState.h"
#include "parts/Prt_NameForm.h"
#include "shell/AppHooks.h"
#include "shell/AppInfo.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/MainWindow_toolbar_state.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/guidance.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_floorlists.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"
#include "view/MainWindow_viewcmds.h"
#include "view/qw_main/redraw.h"

#include <controls/Bar3DCR3.h>

#include <kx3d/kx3d.h>

namespace tessaline::MainWindow {

namespace {
void FitViewsToLevel() {
    Kxi_ViewInitialize();
    Kxi_ViewWholeOrthogonal(1);
    Kxi_ViewWholePerspective(1, 0, 1.0f);
}

// Selection state, engine selection and handle switches are three separate records; ClearSelection
// resets the same three.
void SelectPartOfLevel(int32_t part) {
    SelectPart(part);
    Kxi_SelectParts(part);
    QW_MAIN::SetPartHandles(part);
}

void MarkTreeLevel() {
    const auto& sel = CurrentSelection();
    if (Parts().TreeWindowOpen == -1)
        LEV_PRT::MarkCurrentLevelNodes(sel.LevelPart, sel.SelectedPart);
}
} // namespace

// A redraw of 0 holds back the repaint alone: level, layer, printed values and command mode still
// change. The level is set before MarkTreeLevel, which reads it back from the selection.
void Mai_DispSelectLevel(int32_t part, int16_t redraw) {
    SetModelCreateIndex(-1);
    SetLevelPart(part);
    const int32_t r = Kxi_SetCurrentParts(part);
    SetLayerPart(part);
    Kxi_SetAllocateLayer(part);
    PRT_ALOC::ClearSelection();
    // Any other result keeps the present view, while the level and layer set above stay as they
    // are.
    if (r == 0)
        FitViewsToLevel();
    if (redraw != 0 && !Ui().FloorTabSelecting && Ui().g_LoadPartsLayer_Redraw)
        QW_MAIN::RedrawAllViews();
    Mai_PrintGridInterval();
    Mai_PrintBaseSize();
    QW_UICTL::SetCommandMode(CommandMode::Select);
    MarkTreeLevel();
    VIW_MAIN::ResetViewpointCombo();
}

void MoveDownMenu_Click() {
    // Copied by value, because entering the level clears the selection and with it SelectedPart.
    const int32_t part = CurrentSelection().SelectedPart;
    // Without a selected part there is no level to go into.
    if (part < 0)
        return;
    SetModelCreateIndex(-1);
    PersModeSelect_CB(0, 1);
    QW_MAIN::ShowGuidance(QStringLiteral("MoveDown"));
    Mai_DispSelectLevel(part, 1);
    QW_UICTL::SelectAllocateLayer(CurrentSelection().LevelPart);
    QW_MAIN::RedrawAllViews();
}

void MoveUpMenu_Click(int16_t Index) {
    const auto& sel = CurrentSelection();
    SetModelCreateIndex(-1);
    QW_MAIN::ShowGuidance(Index == 1 ? QStringLiteral("MoveTop") : QStringLiteral("MoveUp"));
    PRT_ALOC::ClearSelection();
    PersModeSelect_CB(0, 1);
    const bool layers = Ui().PartsLayerMode != 0;
    int32_t r = 1;
    if (Index == 1) {
        PRT_ALOC::ClearSelection();
        SetLevelPart(0);
        r = Kxi_SetCurrentParts(0);
        if (layers) {
            SetLayerPart(0);
            Kxi_SetAllocateLayer(0);
            QW_UICTL::SelectAllocateFloor(0);
        } else {
            QW_UICTL::SelectAllocateLayer(0);
        }
    } else {
        // At the top, the return below comes after the guidance, the cleared selection and
        // PersModeSelect_CB, so these take effect even when no level is left.
        const int32_t left = sel.LevelPart;
        // The top part has no level above it: the climb ends there.
        if (left <= 0)
            return;
        PRT_ALOC::ClearSelection();
        SelectPartOfLevel(left);
        // A negative parent index is replaced by the top part, 0, so the climb still lands on a
        // level.
        int32_t up = Kxi_GetParentPartsIndex(left);
        if (up < 0)
            up = 0;
        SetLevelPart(up);
        r = 0;
        const bool tessalux = App().IsTessalux();
        if (!tessalux)
            r = Kxi_SetCurrentParts(up);
        // With an entry chosen in AllocateCombo, level and layer part: for up = 7 the level
        // becomes 0 and the layer part stays 7. Without one, both are 7. The engine is told
        // afterwards, from the selection.
        if (layers && tessalux) {
            QW_UICTL::SelectAllocateFloor(up);
            SetLayerPart(up);
            if (Ui().AllocateCombo.current >= 0)
                SetLevelPart(0);
            r = Kxi_SetCurrentParts(sel.LevelPart);
            Kxi_SetAllocateLayer(sel.LayerPart);
        } else if (layers) {
            SetLayerPart(up);
            Kxi_SetAllocateLayer(up);
            QW_UICTL::SelectAllocateFloor(up);
        } else {
            if (tessalux)
                r = Kxi_SetCurrentParts(up);
            QW_UICTL::SelectAllocateLayer(up);
            // Choosing the layer cleared the selection of the level just left.
            SelectPartOfLevel(left);
        }
    }
    if (r == 0)
        FitViewsToLevel();
    QW_MAIN::RedrawAllViews();
    Mai_PrintGridInterval();
    Mai_PrintBaseSize();
    // The jump to the top leaves nothing selected; the single step leaves the former level
    // selected, and the mode has to match.
    QW_UICTL::SetCommandMode(Index == 1 ? CommandMode::Select : CommandMode::PartSelected);
    MarkTreeLevel();
    // A level left upward names no viewpoint of the list any more, as a level entered does not.
    VIW_MAIN::ResetViewpointCombo();
}

void PartsLayerCombo_Change() {
    const int index = Ui().PartsLayerCombo.current;
    if (index < 0 || index >= int(Ui().PartsLayerCombo.entries.size()))
        return;
    // A toolbar combo that already stands at this index means there is no level to change; without
    // a toolbar the change goes ahead.
    if (auto* bar = Controls().MainToolBar;
        bar && bar->ComboListIndex(kLayerComboItem) == index)
        return;
    Mai_DispSelectLevel(Ui().PartsLayerCombo.entries[size_t(index)].part, 1);
    QW_UICTL::SelectAllocateLayer(CurrentSelection().LevelPart);
    // Mai_DispSelectLevel can skip its repaint, and the layer is chosen after it, so the views are
    // drawn here regardless.
    QW_MAIN::RedrawAllViews();
}

void CreateChildPartsMenu_Click() {
    QW_UICTL::EnableTextureTiling(false);
    QW_MAIN::ShowGuidance(QStringLiteral("CreateChildParts"));
    // Clearing also dissolves a group, so its members are back under their parent before the new
    // level is made.
    PRT_ALOC::ClearSelection();
    Prt_NameForm::createLevel();
    MarkModified();
}

} // namespace tessaline::MainWindow
