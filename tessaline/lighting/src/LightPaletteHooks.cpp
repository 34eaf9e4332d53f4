/*
 * Links the light palette and the sunlight palette to the main window, the view panes and the
 * parts code. Requests come in as plain function calls or through tables of function pointers that
 * the Connect functions fill, and they go on to the palette control concerned. Functions that look
 * up their control through C() do nothing while the main window or its controls are missing, so
 * callers need not ask first. The sunlight check runs as numbered steps whose progress is kept in
 * the shell's command mode.
 */
#include "lighting/LightPaletteHooks.h"

#include "lighting/Diag_SLGuide.h"
#include "lighting/LIT_MAIN.h"
#include "lighting/LightViewControl.h"
#include "lighting/LightingRequests.h"
#include "lighting/PartsLightForm.h"
#include "parts/CurrentSelection.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartLights.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/cursors.h"
#include "shell/qw_main/guidance.h"
#include "shell/qw_main/settings.h"
#include "ui/FeatureSteps.h"
#include "ui/NaviInfoClass.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"
#include "view/MainWindow_measure.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/ViewRequests.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <qtforms/PictureBox.h>
#include <qtforms/rt_trap.h>

namespace tessaline::MainWindow {

namespace {
// Null until the main window is loaded and has made its controls. IsLoaded is asked first, so
// form() isn't reached while there is no window.
MainWindowControls* C() {
    if (!MainWindowForm::IsLoaded() || !form().ShellControls)
        return nullptr;
    return form().ShellControls.get();
}
SunnyPaletteControl* SunnyPalette() {
    MainWindowControls* c = C();
    return c ? c->SunnyPalette : nullptr;
}
bool SunnyShown() {
    MainWindowControls* c = C();
    return c && c->SunnyPaletteBase && c->SunnyPaletteBase->isVisible();
}
} // namespace

// A palette that exists but is hidden counts as none, so requests for it are dropped. Qt also
// reports a widget as not visible when one of its parents is hidden.
LightViewControl* ShownLightPalette() {
    MainWindowControls* c = C();
    if (!c || !c->LightPaletteBase || !c->LightPaletteBase->isVisible())
        return nullptr;
    return c->LightPalette;
}

// With `refresh` both trees are rebuilt and the selection restored. Without it only the place and
// angles of the current light are read again, which is far less work while a light is being
// dragged.
void UpdateLightPalette(bool refresh) {
    LightViewControl* p = ShownLightPalette();
    if (!p)
        return;
    if (refresh)
        p->UpDateData(true);
    else
        p->UpdateCurrentLight();
}

// Pick and measure modes end before the palette enters its mode, because the palette remembers the
// command mode it finds then and returns to it later. The views are redrawn as the display of the
// light models changes with the mode.
void SetLightEditMode(bool on) {
    LightViewControl* p = ShownLightPalette();
    if (!p)
        return;
    if (on)
        AbortMouseMultiClickMode();
    p->SetLightEditMode(on);
    QW_MAIN::RedrawAllViews();
}

void MoveLightWithLightPalette(int16_t pane, int32_t x, int32_t y, int32_t mouseX, int32_t mouseY,
                               bool dragEnd) {
    if (LightViewControl* p = ShownLightPalette())
        p->MoveLight(pane, x, y, mouseX, mouseY, dragEnd);
}

// Only the width follows the panel; both heights stay. Resizing LightPalette sends it a resize
// event, in which it spreads its pages over the new width.
void LayoutLightPalette() {
    MainWindowControls* c = C();
    if (!c || !c->LightPaletteBase || !form().PalettePanel)
        return;
    const int w = form().PalettePanel->width();
    c->LightPaletteBase->resize(w, c->LightPaletteBase->height());
    if (c->LightPalette)
        c->LightPalette->resize(w, c->LightPalette->height());
}

// Nonzero `onOpen` marks the settings as coming from a file before they are saved to the registry.
// Zero only sets StoreLight and starts nothing; the light palette calls it that way after a change
// to a daylight light.
void ResetSunnyPalette(int16_t onOpen) {
    SunnyPaletteControl* s = SunnyPalette();
    if (!s)
        return;
    if (onOpen) {
        s->LoadFromFile = true;
        s->SaveFileSettingsToRegistry();
    } else {
        s->StoreLight = true;
    }
}

void AbortSunnyPalette() {
    if (SunnyShown())
        SunnyPalette()->Abort();
}

void AbortMouseMultiClickMode() {
    CancelPickModes();
    EndMeasureMode();
}

void SunnyPalette_SunnyBtnClicked(bool pressed) {
    // The button is ignored while the light or viewpoint dialog has the command mode.
    if (Shell().CommandMode == CommandMode::LightDialog ||
        Shell().CommandMode == CommandMode::ViewpointDialog)
        return;
    // Step 1 ignores its coordinates. Releasing the button cancels only a check that waits for its
    // point; in other modes the release does nothing.
    if (pressed)
        SunlightCheckStep(1, 1, 1);
    else if (Shell().CommandMode == CommandMode::SunlightCheckPoint)
        SunlightCheckStep(-2, 0, 0);
}

// Step 0 enters the palette's mode, 1 starts a check with its guide, 2 takes the picked point, -2
// cancels back to the palette's mode and -1 returns to selecting. Other numbers are ignored, and x
// and y matter to step 2 alone.
void SunlightCheckStep(int32_t step, int32_t x, int32_t y) {
    SunnyPaletteControl* s = SunnyPalette();
    if (!s)
        return;
    switch (step) {
    case 0:
        CancelPickModes();
        PRT_ALOC::ClearSelection();
        QW_UICTL::SetToolbarSyncEnabled(true);
        QW_UICTL::SetCommandMode(CommandMode::SunlightPalette);
        QW_MAIN::MarkCursorStale();
        s->UpDateData();
        break;
    case 1: {
        Diag_SLGuide* guide = NewForm<Diag_SLGuide>();
        // Mode 0 words the first step for the floor plan, which the plan pane shows in the
        // compass naming of the views.
        const int32_t mode = View().DirectionMode == PaneNaming::Compass ? 0 : 1;
        const int32_t r = guide->Execute(&form(), mode, false);
        if (guide->Loaded())
            guide->Unload();
        else
            delete guide;
        // A result of 0 leaves before any view, floor tab or command mode has been changed, so
        // only the palette itself needs cancelling.
        if (r == 0) {
            s->CancelDiag();
            break;
        }
        // The plan is where the point is picked: all walls shown, and a plan pane to click in.
        QW_UICTL::MarkFloorTabs(QStringLiteral("*階　"), true);
        // Roofs and ceilings hidden, as the navigation's own modes set them.
        SetNaviPartsDispMode(RoofDisplay::Hidden);
        // Through the menu's own choice, so that its check and the walls button follow.
        WallDispModeSelect_CB(0, -1);
        if (NaviInfo().CheckIfViewChange(0) && (Shell().SplitMode == SplitLayout::FrontBack ||
                                                Shell().SplitMode == SplitLayout::Side ||
                                                Shell().SplitMode == SplitLayout::Perspective))
            SplitAMenu_Click(0);
        QW_UICTL::SetCommandMode(CommandMode::SunlightCheckPoint);
        QW_MAIN::MarkCursorStale();
        break;
    }
    case 2:
        SetBusyFlag(1);
        s->SetPosition(x, y, true);
        SetBusyFlag(0);
        break;
    case -2:
        s->CancelDiag();
        QW_UICTL::SetCommandMode(CommandMode::SunlightPalette);
        break;
    case -1:
        QW_UICTL::SetCommandMode(CommandMode::Select);
        break;
    default:
        break;
    }
}

void ShowLightingPalettes() {
    MainWindowControls* c = C();
    if (!c)
        return;
    // The navigation palettes live in the banner panel; the material, walk and style kinds
    // keep it hidden, and with it the light and daylight palettes.
    const bool navigation = IsBannerPalette(Shell().PaletteType);
    if (c->ExterPalette && !navigation)
        c->ExterPalette->hide();
    if (Shell().PaletteType == PaletteKind::Lights && c->LightPaletteBase) {
        LayoutLightPalette();
        // The trees are rebuilt on each showing, before the palette becomes visible.
        if (c->LightPalette)
            c->LightPalette->UpDateData(true);
        c->LightPaletteBase->show();
        c->LightPaletteBase->raise();
    } else if (Shell().PaletteType == PaletteKind::Daylight && c->SunnyPaletteBase) {
        c->SunnyPaletteBase->show();
        c->SunnyPaletteBase->raise();
    }
}

// Has to run after the controls are made; earlier it returns without connecting and the button
// stays without effect.
void ConnectLightPalettes() {
    MainWindowControls* c = C();
    if (!c || !c->SunnyPalette)
        return;
    c->SunnyPalette->SunnyBtnClicked = [](bool pressed) { SunnyPalette_SunnyBtnClicked(pressed); };
}

void PlaySunnyPalette() {
    if (SunnyPaletteControl* s = SunnyPalette())
        s->Play();
}

namespace {
void DragLightInPane(view::PanePhase phase, int16_t pane, int32_t x, int32_t y, int32_t prevX,
                     int32_t prevY) {
    if (phase == view::PanePhase::Drag) {
        LIT_MAIN::DragLight(pane, x, y, prevX, prevY);
    } else if (phase == view::PanePhase::Release) {
        // The drag ends in LIT_MAIN first. The palette then gets dragEnd = true, closes its undo
        // record and reads the light's final place; it doesn't use the coordinates in that case.
        LIT_MAIN::EndDragLight();
        MoveLightWithLightPalette(pane, x, y, prevX, prevY, true);
    }
}
} // namespace

void ConnectLightPaneHooks() {
    auto& pane = view::PaneHooksTable();
    pane.DragLight = DragLightInPane;
    pane.SunlightCheckCommand = SunlightCheckCommand;
    pane.LightPaletteSelectPart = [](int32_t part) {
        if (LightViewControl* lights = ShownLightPalette())
            lights->SelectParts(part);
    };
    pane.UpdateLightPalette = UpdateLightPalette;
}

// Fills the tables through which parts, palette and view code reach the lighting. The lambdas for
// undo and deactivation go through Controls() without a test, so the two palettes have to exist
// when these entries are called. The lambdas look up their object on the call, not now, so
// connecting may come before the controls are made.
void ConnectLightingServices() {
    auto& lights = parts::PartLightsTable();
    lights.GetLightSwitch = &LIT_MAIN::GetLightSwitch;
    lights.SwitchLight = &LIT_MAIN::SwitchLight;
    lights.DeletePartsLights = &LIT_MAIN::DeletePartsLights;
    lights.RefreshPartsLights = &LIT_MAIN::RefreshPartsLights;
    lights.OpenPartsLightDialog = &LIT_MAIN::OpenPartsLightDialog;
    lights.ExecutePartsLightForm = [](bool withUndo, QWidget* sheet) {
        PartsLightForm::Instance().Execute(withUndo, sheet);
    };
    lights.UndoLightPalette = [](int32_t undoType) { Controls().LightPalette->Undo(undoType); };
    lights.SetLightEditMode = &SetLightEditMode;
    lights.AbortSunnyPalette = &AbortSunnyPalette;
    auto& palette = MainWindow::PaletteModeStepsTable();
    palette.DeactiveSunnyPalette = [](int16_t flag) { Controls().SunnyPalette->Deactive(flag); };
    palette.DeactiveLightPalette = [](int16_t reset) { Controls().LightPalette->Deactive(reset); };
    MainWindow::ModeChangeStepsTable().AbortSunnyPalette = &AbortSunnyPalette;
    auto& forView = view::LightRequestsTable();
    forView.AbortSunnyPalette = &AbortSunnyPalette;
    forView.SetLightEditMode = &SetLightEditMode;
}

} // namespace tessaline::MainWindow
