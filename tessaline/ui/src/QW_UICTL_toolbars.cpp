// The bars follow the menus: one button state routed to the right bar, and the whole pass that
// copies every menu item's state to the buttons that run the same command.
#include "ui/QW_UICTL_modes.h"

#include "materials/MainWindow_palette_modes.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/globals.h"
#include "ui/FeatureSteps.h"
#include "ui/QW_UICTL.h"
#include "view/ViewState.h"
#include "shell/ShellState.h"
#include "ui/UiState.h"

#include <controls/Bar3DCR3.h>
#include <controls/ImageControl.h>
#include <qtforms/MenuItem.h>

namespace tessaline::QW_UICTL {

namespace {

// A menu item that does not exist counts as disabled, so its button goes grey instead of the
// lookup being tried on a missing item.
bool IsEn(const char* name, int16_t index = -1) {
    const QString n = QString::fromLatin1(name);
    return MainWindow::HasMenu(n, index) && MainWindow::Menu(n, index).Enabled();
}
bool IsCk(const char* name, int16_t index = -1) {
    const QString n = QString::fromLatin1(name);
    return MainWindow::HasMenu(n, index) && MainWindow::Menu(n, index).Checked();
}

// Null for a bar that does not exist; SetState and State accept null, so callers pass the result
// on without a test.
controls::Bar3DCR3* ViewBar(int16_t i) {
    auto& bars = MainWindow::Controls().ViewBar;
    return bars.Exists(i) ? &bars(i) : nullptr;
}

// The orthographic pane shown alone, or -1 when several panes (or the perspective) are shown.
int16_t LoneOrthoPane() {
    return IsOrthographicAlone(View().SplitType) ? SinglePaneOf(View().SplitType) : -1;
}

// A missing bar or a button number outside the bar is ignored, which lets the tables name buttons
// that a given bar does not have. The range is checked before the number is narrowed to 16 bits.
void SetState(controls::Bar3DCR3* bar, int32_t button, int16_t state) {
    if (bar && button >= 0 && button < bar->ItemCount())
        bar->SetButtonState(static_cast<int16_t>(button), state);
}
// A missing bar or button reads as 0, the state of an enabled button that is not pressed.
int16_t State(controls::Bar3DCR3* bar, int16_t button) {
    return bar && button < bar->ItemCount() ? bar->ButtonState(button) : 0;
}
void Press(controls::Bar3DCR3* bar, int16_t button) {
    SetState(bar, button, 1);
}
} // namespace


// The bar number is a route, not an index into the view bars: 1 may end at any lone pane's bar,
// and 2 and 3 both reach two bars. An unknown number does nothing.
void SetToolButtonEnabled(int32_t bar, int32_t button, int16_t enabled) {
    if (!MainWindowForm::InstanceIfLoaded())
        return;
    // Enabling writes 0, which also releases a pressed button, so presses have to be applied after
    // the enabling pass. Disabling writes 2.
    const int16_t state = enabled != 0 ? 0 : 2;
    auto& c = MainWindow::Controls();
    switch (bar) {
    case 0:
        SetState(c.MainToolBar, button, state);
        break;
    case 1: {
        // With one orthographic pane alone the button is on that pane's own bar, for example
        // ViewBar(1) for pane 1; otherwise the shared ViewBar(2) takes it.
        const int16_t lone = LoneOrthoPane();
        SetState(ViewBar(lone >= 0 ? lone : 2), button, state);
        break;
    }
    case 2:
    case 3:
        // ViewBar(8) repeats the buttons of ViewBar(3), so both get the same state.
        SetState(ViewBar(3), button, state);
        SetState(ViewBar(8), button, state);
        break;
    case 4:
        SetState(c.ModelingToolBar, button, state);
        break;
    case 5: {
        // The navigation bars split the modelling buttons among themselves, so the toolbar number
        // is first turned into a bar and a place on it. A button with no such place is skipped.
        int16_t navi = 0, naviButton = 0;
        if (MainWindow::ToolbarIndexToNaviIndex(static_cast<int16_t>(button), navi, naviButton) &&
            c.ModelingNavi.Exists(navi))
            SetState(&c.ModelingNavi(navi), naviButton, state);
        break;
    }
    case 7:
        // While an orthographic pane stands alone, its own bar is served by route 1 and this bar
        // is left as it is.
        if (LoneOrthoPane() < 0)
            SetState(ViewBar(7), button, state);
        break;
    case 8:
        SetState(ViewBar(8), button, state);
        break;
    default:
        break;
    }
}

namespace {
// Each button enabled as its menu item is (with a second item where the row names one).
void EnableButtonsFromMenus() {
    struct Row {
        // The bar is the route number that SetToolButtonEnabled takes, and the button is the
        // position on it.
        int32_t bar, button;
        const char* menu;
        int16_t index;
        const char* also; // a second item that must be enabled too, or "|" prefixed for "or"
        int16_t alsoIndex;
    };
    static const Row rows[] = {
        {0, 0, "EditModeMenu", -1, nullptr, -1},
        {0, 2, "UndoMenu", 0, "|WalkUndoMenu", -1},
        {0, 4, "UndoMenu", 1, nullptr, -1},
        {0, 6, "DeleteMenu", -1, nullptr, -1},
        {0, 8, "InitMenu", -1, nullptr, -1},
        {0, 10, "WriteMenu", 0, nullptr, -1},
        {0, 12, "PrintPersMenu", -1, "PrintMenu", -1},
        {0, 18, "BothViewChange", 1, nullptr, -1},
        {0, 20, "BothViewChange", 2, nullptr, -1},
        {0, 16, "AllViewMenu", 0, nullptr, -1},
        {0, 22, "AlignToGridMenu", -1, nullptr, -1},
        {0, 24, "GridModeMenu", -1, nullptr, -1},
        {0, 26, "SplitAMenu", 2, nullptr, -1},
        {0, 28, "SplitAMenu", 0, nullptr, -1},
        {0, 30, "SplitAMenu", 1, nullptr, -1},
        {0, 32, "PartsDispModeSelectMenu", -1, nullptr, -1},
        {0, 33, "PartsDispModeSelectMenu", -1, nullptr, -1},
        {0, 35, "WallDispModeSubMenu", 0, nullptr, -1},
        {0, 36, "WallDispModeSubMenu", 0, nullptr, -1},
        {0, 56, "PersModeMenu", -1, nullptr, -1},
        {0, 99, "ViewEasySetMenu", -1, nullptr, -1},
        {0, 38, "RegisterView", -1, nullptr, -1},
        {0, 44, "MeasureMenu", -1, nullptr, -1},
        {0, 90, "SendMailMenu", -1, "FileMenu", -1},
        {0, 91, "BackImageMenu", -1, "EnvironmentMenu", -1},
        {0, 48, "LightMenu", -1, "EnvironmentMenu", -1},
        {0, 50, "RaytraceFileMenu", -1, "ToolMenu", -1},
        {0, 46, "EditAttributeSubMenu", 0, "EditMenu", -1},
        {1, 0, "OrthogonalViewChange", 1, nullptr, -1},
        {1, 1, "OrthogonalViewChange", 2, nullptr, -1},
        {1, 2, "ViewTwoPointMenu", -1, nullptr, -1},
        {7, 0, "LeadMenu", 0, nullptr, -1},
        {7, 1, "OrthogonalViewChange", 1, nullptr, -1},
        {7, 2, "OrthogonalViewChange", 2, nullptr, -1},
        {7, 3, "ViewTwoPointMenu", -1, nullptr, -1},
        {2, 0, "PerspectiveViewChange", 0, nullptr, -1},
        {2, 2, "PerspectiveViewChange", 4, nullptr, -1},
        {2, 1, "PerspectiveViewChange", 8, nullptr, -1},
        {2, 3, "PerspectiveViewChange", 5, nullptr, -1},
        {2, 6, "EditModeMenu", -1, nullptr, -1},
        {2, 5, "AllViewMenu", 0, nullptr, -1},
        {0, 14, "ExecuteXQVMenu", -1, nullptr, -1},
    };
    for (const Row& r : rows) {
        bool on = IsEn(r.menu, r.index);
        // Button 2 is on when either UndoMenu 0 or WalkUndoMenu is enabled, since its second name
        // starts with "|"; the + 1 skips that mark. Button 12 has a plain second name and needs
        // both PrintPersMenu and PrintMenu.
        if (r.also && r.also[0] == '|')
            on = on || IsEn(r.also + 1, r.alsoIndex);
        else if (r.also)
            on = on && IsEn(r.also, r.alsoIndex);
        SetToolButtonEnabled(r.bar, r.button, on ? -1 : 0);
    }
}

// Modelling buttons and their navigation twins.
void SyncModellingButtons(MainWindowControls& c) {
    // Sets one button on the modelling bar and its twin on the navigation bars. The press comes
    // last because enabling resets the state to 0 and would undo it.
    auto modelling = [&](int16_t b, bool on, bool checked) {
        SetToolButtonEnabled(4, b, on ? -1 : 0);
        SetToolButtonEnabled(5, b, on ? -1 : 0);
        if (checked) {
            Press(c.ModelingToolBar, b);
            int16_t navi = 0, nb = 0;
            if (MainWindow::ToolbarIndexToNaviIndex(b, navi, nb) && c.ModelingNavi.Exists(navi))
                Press(&c.ModelingNavi(navi), nb);
        }
    };
    const bool create = IsEn("ModelCreateMenu");
    for (int16_t b : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
        // Button 2 belongs to OpenWindowMode and not to the ModelCreate items, so the numbers
        // shift by one after it: button 1 is item 1, button 3 is item 2 and button 11 is item 10.
        const int16_t item = b <= 1 ? b : static_cast<int16_t>(b - 1);
        modelling(b, create, IsCk("ModelCreate", item));
    }
    modelling(2, IsEn("OpenWindowMode"), IsCk("OpenWindowMode"));
    // Buttons 12 and 13 follow the create menu but have no checked item behind them, so they are
    // not pressed here.
    modelling(12, create, false);
    modelling(13, create, false);
}

// Pressed states.
void PressCheckedButtons(MainWindowControls& c) {
    auto* main = c.MainToolBar;
    const struct {
        const char* menu;
        int16_t index, button;
    } pressed[] = {{"BothViewChange", 1, 18}, {"BothViewChange", 2, 20},
                   {"AlignToGridMenu", -1, 22}, {"GridModeMenu", -1, 24},
                   {"SplitAMenu", 2, 26},       {"SplitAMenu", 0, 28},
                   {"SplitAMenu", 1, 30}};
    for (const auto& p : pressed)
        if (IsCk(p.menu, p.index))
            Press(main, p.button);
    if (IsCk("EditModeMenu")) {
        Press(main, 0);
        Press(ViewBar(3), 6);
    }
    // Copied after the press above, so the twin on ViewBar(8) shows the pressed or disabled state
    // as well.
    SetState(ViewBar(8), 6, State(ViewBar(3), 6));
    // A press would overwrite the disabled state 2 with 1, so the item must be enabled as well as
    // checked.
    auto usable = [](const char* n, int16_t i = -1) { return IsCk(n, i) && IsEn(n, i); };
    const int16_t lone = LoneOrthoPane();
    if (lone >= 0) {
        if (usable("OrthogonalViewChange", 1))
            Press(ViewBar(lone), 0);
        if (usable("OrthogonalViewChange", 2))
            Press(ViewBar(lone), 1);
        if (usable("ViewTwoPointMenu"))
            Press(ViewBar(lone), 2);
    } else {
        // Several items can be checked at once, and the lead view goes before the two-point view,
        // which goes before the two orthogonal ones. With all of them checked and enabled, only
        // button 0 of ViewBar(7) is pressed.
        const bool lead = IsCk("LeadMenu", 0), two = IsCk("ViewTwoPointMenu");
        if (usable("OrthogonalViewChange", 1) && !lead && !two) {
            // ViewBar(7) has the lead view at position 0, so the same view sits one place further
            // there than on ViewBar(2).
            Press(ViewBar(2), 0);
            Press(ViewBar(7), 1);
        }
        if (usable("OrthogonalViewChange", 2) && !lead && !two) {
            Press(ViewBar(2), 1);
            Press(ViewBar(7), 2);
        }
        if (usable("ViewTwoPointMenu") && !lead) {
            Press(ViewBar(2), 2);
            Press(ViewBar(7), 3);
        }
        if (usable("LeadMenu", 0))
            Press(ViewBar(7), 0);
    }
    // The menu index and the button position differ: item 4 is button 2 and item 8 is button 1.
    // The pairs must agree with the PerspectiveViewChange rows of the enabling table.
    const struct {
        int16_t index, button;
    } persp[] = {{0, 0}, {4, 2}, {8, 1}, {5, 3}};
    for (const auto& p : persp)
        if (usable("PerspectiveViewChange", p.index))
            Press(ViewBar(3), p.button);
    // Has to follow the loop above, or ViewBar(8) would miss the presses just made on ViewBar(3).
    for (int16_t b : {0, 2, 1, 3})
        SetState(ViewBar(8), b, State(ViewBar(3), b));
    SetState(ViewBar(8), 7, Shell().CommandMode == CommandMode::LightPalette ? 1 : 0);
    // Skipped for a disabled menu item, because writing 0 or 1 would bring the greyed button back
    // to life.
    if (IsEn("PersModeMenu"))
        SetState(main, 56, IsCk("PersModeMenu") ? 1 : 0);
    if (IsCk("MeasureMenu"))
        Press(main, 44);
}

// A disabled top-level menu takes its buttons with it even where the item itself still counts as
// enabled, which the row table checks for only a few buttons.
void DisableButtonsOfDisabledMenus() {
    auto off = [](int32_t bar, std::initializer_list<int32_t> buttons) {
        for (int32_t b : buttons)
            SetToolButtonEnabled(bar, b, 0);
    };
    if (!IsEn("FileMenu"))
        off(0, {8, 10, 12, 50});
    if (!IsEn("EditMenu")) {
        off(0, {0});
        off(3, {6});
        // Undo is the exception in the edit group: during a walk-through it also steps the walk
        // back, so it stays on while WalkUndoMenu is enabled.
        SetToolButtonEnabled(
            0, 2, Shell().CommandMode == CommandMode::WalkThrough && IsEn("WalkUndoMenu") ? -1 : 0);
        off(0, {6, 22, 24});
        off(4, {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 2});
        off(5, {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 2});
        off(0, {46});
    }
    if (!IsEn("DispMenu"))
        for (int32_t b : {26, 28, 30})
            SetToolButtonEnabled(0, b, -1);
    if (!IsEn("ViewMenu")) {
        off(0, {18, 20, 16});
        off(1, {0, 1, 2});
        off(2, {0, 2, 1, 3});
        const CommandMode m = Shell().CommandMode;
        SetToolButtonEnabled(
            0, 39, m != CommandMode::ViewpointDialog && Shell().WalkPlaybackActive == 0 ? -1 : 0);
        // With the view menu off, this replaces the state taken from RegisterView: the button
        // stays usable unless one of the four named dialogs or sheets is the mode or a walk is
        // being played back.
        SetToolButtonEnabled(0, 38,
                             m != CommandMode::ViewpointDialog && m != CommandMode::LightDialog &&
                                     m != CommandMode::ShapeDialog && m != CommandMode::PartSheet &&
                                     Shell().WalkPlaybackActive == 0
                                 ? -1
                                 : 0);
    }
    if (!IsEn("EnvironmentMenu")) {
        SetToolButtonEnabled(0, 44, IsEn("MeasureMenu") ? -1 : 0);
        off(0, {99});
    }
    // Takes back the two buttons that SyncToolbarsWithMenus switches on for every mode, so it must
    // run after that.
    const CommandMode m = Shell().CommandMode;
    if (m == CommandMode::PartSheet || m == CommandMode::ShapeDialog ||
        m == CommandMode::LightDialog || m == CommandMode::ViewpointDialog ||
        m == CommandMode::NumericViewpoint)
        off(0, {42, 92});
}

} // namespace

// The order matters: enabling writes 0 or 2 and wipes presses, pressing comes next, and the
// disabled top-level menus come last so that their grey state wins over a press.
void SyncToolbarsWithMenus() {
    if (!MainWindowForm::InstanceIfLoaded())
        return;
    auto& c = MainWindow::Controls();
    // Events are marked off while the button states are rewritten. The flag is set to -1
    // afterwards whatever it was before, so a caller that had switched events off finds them on
    // again.
    Ui().ControlEventsEnabled = 0;
    EnableButtonsFromMenus();
    SyncModellingButtons(c);
    // Two main toolbar buttons every mode offers, unless the mode takes them away below.
    SetToolButtonEnabled(0, 42, -1);
    SetToolButtonEnabled(0, 92, -1);

    PressCheckedButtons(c);
    Ui().ControlEventsEnabled = -1;

    if (c.StopCmd)
        c.StopCmd->setEnabled(IsEn("StopRegister") || IsEn("ExitPlay"));
    // A recording under way keeps the button usable even when its menu item is disabled.
    if (c.RecCmd)
        c.RecCmd->setEnabled(IsEn("RegisterWalkThrough") || Ui().WalkRecording != 0);

    DisableButtonsOfDisabledMenus();
    // The step is optional: an empty entry in the table is skipped.
    if (MainWindow::ModeChangeStepsTable().RefreshWalkCommandImages)
        MainWindow::ModeChangeStepsTable().RefreshWalkCommandImages();
}

} // namespace tessaline::QW_UICTL
