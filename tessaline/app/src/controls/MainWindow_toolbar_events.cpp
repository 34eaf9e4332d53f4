/*
 * Turns clicks, hovers and menu openings in the main window into menu commands or direct calls
 * that set a display mode. ConnectToolbarEvents ties the signals to the functions here. Most
 * button handlers end a drag first and then go through Run, so a toolbar button takes the same
 * path as the menu command of that name. The navigation bars translate their button into a
 * modeling toolbar index and reuse that toolbar's handler, as the spin reuses the combo's.
 */
#include "app/MainWindow_toolbar_events.h"
#include "parts/MenuItemStates.h"
#include "shell/MainWindow_toolbar_state.h"

#include "shell/AppInfo.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/MainWindow_state.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "view/ViewState.h"
#include "view/qw_main/drag_state.h"
#include "view/qw_main/redraw.h"

#include <controls/Bar3DCR3.h>
#include <materials/MainWindow_navi.h>
#include <parts/CurrentSelection.h>
#include <parts/MainWindow_parts.h>
#include <parts/PRT_ALOC.h>
#include <qtforms/MenuItem.h>
#include <qtforms/rt_trap.h>
#include <ui/Hlp_Main.h>
#include <view/MainWindow_view.h>
#include <view/MainWindow_viewcmds.h>

#include <QMenu>

namespace tessaline::MainWindow {

namespace {
// The name is looked up at run time, so a misspelt one still compiles. Commands that take no index
// get -1.
void Run(const char* name, int16_t index = -1) {
    RunMenuCommand(QString::fromLatin1(name), index);
}
void TidyDragAndCtrl() {
    SetCtrlKedDownMode(0);
    QW_MAIN::ResetDragState(true);
}
} // namespace

void FileMenu_Click() {
    TidyDragAndCtrl();
}
void DispMenu_Click() {
    TidyDragAndCtrl();
}
void ViewMenu_Click() {
    TidyDragAndCtrl();
}
void WalkThroughMenu_Click() {
    TidyDragAndCtrl();
}
void ToolMenu_Click() {
    TidyDragAndCtrl();
}
void HelpMenu_Click() {
    TidyDragAndCtrl();
}
// Unlike the other top menus, opening this one leaves the Ctrl mode as it is.
void EnvironmentMenu_Click() {
    QW_MAIN::ResetDragState(true);
}

// Refreshes the lock mark each time the menu opens. With no shape selected the mark follows the
// parts lock, otherwise the lock of the current shape.
void EditMenu_Click() {
    QW_MAIN::ResetDragState(true);
    SetCtrlKedDownMode(0);
    const auto& sel = CurrentSelection();
    const bool noShape = !sel.HasShape();
    CheckLockItem(noShape ? PRT_ALOC::IsPartsLocked() : MDL_MAIN::IsCurrentShapeLocked());
}

// The ids are item positions on the bar, not a count of buttons: gaps, separators, drop-downs, the
// combo and the spin take numbers too. They must agree with the index column of kMainButtons.
void MainToolBar_ButtonClick(int16_t id) {
    // Runs ahead of the switch, so a drag is over before a command can change the mode or the
    // view.
    QW_MAIN::ResetDragState(true);
    // Taking the mouse and letting it go at once ends a capture a control still holds.
    form().grabMouse();
    form().releaseMouse();
    switch (id) {
    case 0:
        // One button works both ways: in a plain selection it deselects, in another mode it goes
        // back to editing.
        if (IsPlainSelection(Shell().CommandMode))
            Run("DeselectMenu");
        else
            Run("EditModeMenu");
        break;
    case 2:
        // Undo acts on the walk path while that mode is on; elsewhere UndoMenu gets 0 for undo,
        // and button 4 passes 1 for redo.
        if (Shell().CommandMode == CommandMode::WalkThrough)
            Run("WalkUndoMenu");
        else
            Run("UndoMenu", 0);
        break;
    case 4:
        Run("UndoMenu", 1);
        break;
    case 6:
        Run("DeleteMenu");
        break;
    case 8:
        Run("OpenMenu");
        break;
    case 10:
        Run("WriteMenu", 0);
        break;
    case 12:
        Run("PrintPersMenu");
        break;
    case 14:
        Run("ExecuteXQVMenu");
        break;
    case 16:
        Run("AllViewMenu", 0);
        break;
    case 18:
        Run("BothViewChange", 1);
        break;
    case 20:
        Run("BothViewChange", 2);
        break;
    case 22:
        Run("AlignToGridMenu");
        break;
    case 24:
        Run("GridModeMenu");
        break;
    case 26:
        // The index picks the layout and does not follow the button order: 2 is the perspective
        // view, 0 the two-pane view and 1 the four-pane view.
        Run("SplitAMenu", 2);
        break;
    case 28:
        Run("SplitAMenu", 0);
        break;
    case 30:
        Run("SplitAMenu", 1);
        break;
    case 32:
        // Two-way toggle: a mode other than Shown turns into Shown.
        PartsDispModeSelect_CB(View().PartsDispMode == RoofDisplay::Shown ? RoofDisplay::Hidden
                                                                          : RoofDisplay::Shown,
                               -1);
        break;
    case 35:
        // Steps back one mode and wraps: 0 gives 2, 2 gives 1, 1 gives 0. Adding 2 instead of
        // subtracting 1 keeps the remainder from going negative.
        WallDispModeSelect_CB(int16_t((View().WallDispMode + 2) % 3), -1);
        break;
    case 38:
        Run("RegisterView");
        break;
    case 42:
        OpenViewSimulation(1);
        break;
    case 44:
        Run("MeasureMenu");
        break;
    case 46:
        StartAllocateSelection();
        break;
    case 48:
        Run("LightMenu");
        break;
    case 50:
        Run("RaytraceFileMenu");
        break;
    case 52:
        OpenDataCenterPage();
        break;
    case 54:
        Hlp_Main::OpenWebPage(0);
        break;
    case 56:
        // The button acts in Tessaform only. Mode 0 becomes 1, and a nonzero mode becomes 0.
        if (App().IsTessaform())
            PersModeSelect_CB(View().PersCorrectMode == 0 ? 1 : 0, -1);
        break;
    default:
        break;
    }
}

// Both drop-downs report through this one signal, so the entry number alone tells them apart: 1 to
// 3 belong to the roof, 4 to 6 to the wall. Entry 5, for example, sets wall mode 1.
void MainToolBar_DropDownClick(int16_t item) {
    if (item >= 1 && item <= 3)
        PartsDispModeSelect_CB(item == 1 ? RoofDisplay::Shown : RoofDisplay::Hidden, -1);
    else if (item >= 4 && item <= 6)
        WallDispModeSelect_CB(int16_t(item - 4), -1);
}

// While ComboEventsAllowed is off, a change in the combo selects no viewpoint.
void MainToolBar_ComboClick(int16_t combo, int16_t entry) {
    if (combo == kViewComboItem && Shell().ComboEventsAllowed)
        MainToolBar_ViewComboSelect(entry);
}

// Moves the viewpoint combo by one entry without wrapping. With four entries, direction 1 goes
// from 2 to 3 and then does nothing. Ignored during walk playback.
void MainToolBar_SpinClick(int16_t spin, int16_t direction) {
    if (Shell().WalkPlaybackActive != 0 || spin != kViewSpinItem)
        return;
    controls::Bar3DCR3& bar = *Controls().MainToolBar;
    const int16_t current = bar.ComboListIndex(kViewComboItem);
    int16_t next;
    if (direction == -1 && current > 0)
        next = int16_t(current - 1);
    else if (direction == 1 && current < bar.ComboListCount(kViewComboItem) - 1)
        next = int16_t(current + 1);
    else
        return;
    bar.SetComboListIndex(kViewComboItem, next);
    // Takes the same path as a pick from the list, so the ComboEventsAllowed test holds for the
    // spin too.
    MainToolBar_ComboClick(kViewComboItem, next);
}

namespace {
// Once the form's own cursor is gone, what the views remember about the cursor no longer holds;
// the resets make them work it out afresh.
void ToolbarMouseMove(bool mainBar) {
    if (form().testAttribute(Qt::WA_SetCursor))
        form().unsetCursor();
    Viw_TwoPnt::ResetCursorCache();
    Viw_LinePath::ResetCursorCache();
    QW_MAIN::MarkCursorStale();
    if (mainBar)
        ResetNaviHoverImages(-1);
}
} // namespace

void MainToolBar_MouseMove() {
    ToolbarMouseMove(true);
}
void ModelingToolBar_MouseMove() {
    ToolbarMouseMove(false);
}

// OpenWindowMode sits at index 2 among the ModelCreate buttons, so later indexes shift down by
// one: 3 creates type 2 and 11 creates type 10. Indexes 12 and 13 become plug-ins 0 and 1. An
// index of -1 starts nothing but still ends drags and pick modes.
void ModelingToolBar_ButtonClick(int16_t index) {
    QW_MAIN::ResetDragState(true);
    CancelPickModes();
    if (index == 0 || index == 1)
        Run("ModelCreate", index);
    else if (index == 2)
        Run("OpenWindowMode");
    else if (index >= 3 && index <= 11)
        Run("ModelCreate", int16_t(index - 1));
    else if (index == 12 || index == 13)
        Run("ModelPlugIn", int16_t(index - 12));
}

void ModelingNavi_ButtonClick(int16_t bar, int16_t button) {
    // Stays -1 unless the lookup finds a tool, and the click then runs no command.
    int16_t tool = -1;
    NaviIndexToToolbarIndex(bar, button, tool);
    ModelingToolBar_ButtonClick(tool);
}

void ModelingNavi_MouseMove(int16_t bar) {
    int16_t tool = -1;
    NaviIndexToToolbarIndex(bar, 0, tool);
    ModelingToolBar_MouseMove();
}

// Needs the bars and menus to exist already: navigation bars are listed at the time of the call,
// and a top menu that SubMenu does not find is skipped.
void ConnectToolbarEvents() {
    MainWindowForm& w = form();
    MainWindowControls& c = Controls();
    using Bar = controls::Bar3DCR3;
    rt::Connect(c.MainToolBar, &Bar::ButtonClick, &w,
                QStringLiteral("MainWindow.MainToolBar_ButtonClick"),
                [](int16_t i) { MainToolBar_ButtonClick(i); });
    rt::Connect(c.MainToolBar, &Bar::DropDownClick, &w,
                QStringLiteral("MainWindow.MainToolBar_DropDownClick"),
                [](int16_t i) { MainToolBar_DropDownClick(i); });
    rt::Connect(c.MainToolBar, &Bar::ComboClick, &w,
                QStringLiteral("MainWindow.MainToolBar_ComboClick"),
                [](int16_t combo, int16_t entry) { MainToolBar_ComboClick(combo, entry); });
    rt::Connect(c.MainToolBar, &Bar::SpinClick, &w,
                QStringLiteral("MainWindow.MainToolBar_SpinClick"),
                [](int16_t spin, int16_t dir) { MainToolBar_SpinClick(spin, dir); });
    rt::Connect(c.MainToolBar, &Bar::MouseMove, &w,
                QStringLiteral("MainWindow.MainToolBar_MouseMove"),
                [](int16_t) { MainToolBar_MouseMove(); });
    rt::Connect(c.ModelingToolBar, &Bar::ButtonClick, &w,
                QStringLiteral("MainWindow.ModelingToolBar_ButtonClick"),
                [](int16_t i) { ModelingToolBar_ButtonClick(i); });
    rt::Connect(c.ModelingToolBar, &Bar::MouseMove, &w,
                QStringLiteral("MainWindow.ModelingToolBar_MouseMove"),
                [](int16_t) { ModelingToolBar_MouseMove(); });
    for (int16_t bar : c.ModelingNavi.Indexes()) {
        // The signal carries just the button, so the bar number is captured by value for each
        // connection.
        rt::Connect(&c.ModelingNavi(bar), &Bar::ButtonClick, &w,
                    QStringLiteral("MainWindow.ModelingNavi_ButtonClick"),
                    [bar](int16_t i) { ModelingNavi_ButtonClick(bar, i); });
        rt::Connect(&c.ModelingNavi(bar), &Bar::MouseMove, &w,
                    QStringLiteral("MainWindow.ModelingNavi_MouseMove"),
                    [bar](int16_t) { ModelingNavi_MouseMove(bar); });
    }
    struct Top {
        const char* name;
        void (*handler)();
    };
    const Top tops[] = {{"FileMenu", FileMenu_Click},
                        {"EditMenu", EditMenu_Click},
                        {"DispMenu", DispMenu_Click},
                        {"ViewMenu", ViewMenu_Click},
                        {"WalkThroughMenu", WalkThroughMenu_Click},
                        {"ToolMenu", ToolMenu_Click},
                        {"EnvironmentMenu", EnvironmentMenu_Click},
                        {"HelpMenu", HelpMenu_Click}};
    // Qt emits aboutToShow before the menu appears, so the lock mark set by EditMenu_Click is up
    // to date when the menu is drawn.
    for (const Top& t : tops)
        if (QMenu* m = SubMenu(QString::fromLatin1(t.name)))
            rt::Connect(m, &QMenu::aboutToShow, &w,
                        QStringLiteral("MainWindow.") + QString::fromLatin1(t.name) +
                            QStringLiteral("_Click"),
                        t.handler);
}

} // namespace tessaline::MainWindow
