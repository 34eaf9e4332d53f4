/*
 * Decides which walk, path and motion menu items are usable in each command mode, adds their rows
 * to the menu and ties them to their click handlers. InstallAnimationCommands registers ModeMenus
 * as an owner of mode menus; given a mode context, it writes its decisions into the ModeMenus
 * record of the animation state. The state functions attached to the items read that same record
 * through Record, so nothing here switches a menu item directly. ModeMenus works in layers:
 * general values first, then the exceptions of the mode, and later entries replace earlier ones.
 */
#include "animation/AnimationCommands.h"

#include "animation/AnimationState.h"
#include "animation/MainWindow_motions.h"
#include "animation/MainWindow_timeline.h"
#include "animation/MainWindow_walk.h"
#include "shell/MainWindow_menus.h"
#include "shell/MenuRows.h"
#include "view/MainWindow_mouse.h"
#include "view/MenuItemStates.h"

#include <kx3d/kx3d.h>

namespace tessaline::animation {

namespace {
// Handed to DecidedMenuState as a function, so the record is fetched from the animation state when
// it is asked for, and what is read is what ModeMenus last wrote.
const MenuDecisions& Record() {
    return Animation().ModeMenus;
}

// Lays down the values that hold unless the mode says otherwise. It has to run before
// MotionDialogs and ModeChanges, because the record outlives a mode change: an item switched on
// for the last mode would stay on if it were not reset here.
void CommonState(MenuDecisions& m, const QW_UICTL::CommandModeContext& c) {
    m.Enable("ModelActionMenu", false);
    m.Enable("SpeedMenu", false);
    m.Enable("StartWalkThrough", true);
    m.Enable("LeadMenu", 1, true);
    for (const char* n : {"StopWalkThrough", "RegisterWalkThrough", "StopRegister", "ExitPlay",
                          "WalkUndoMenu"})
        m.Enable(n, false);
    // A path needs two to be edited and one to be played; the timeline's camera path has its own.
    const int32_t paths = Kxi_GetPathNum();
    // With one path, playing and video output are on but editing is off; with two, all three are
    // on. In NumericViewpoint they are off whatever the count.
    m.Enable("LeadMenu", 2, c.Mode != CommandMode::NumericViewpoint && paths >= 2);
    for (const char* n : {"PlayWalkThrough", "AVIOutputMenu"})
        m.Enable(n, c.Mode != CommandMode::NumericViewpoint && paths >= 1);
}

// Sorts a walk into recording, playback and plain walking. Recording is tested first, so it wins
// if both flags are set, and the speed menu then stays on as well. WalkHomeMenu is set in all
// three branches because CommonState does not touch it.
void WalkThroughMenus(MenuDecisions& m, const QW_UICTL::CommandModeContext& c) {
    // The speed is the walker's: set while walking or recording, not while a path plays back.
    m.Enable("SpeedMenu", c.WalkRecording || !c.WalkPlayback);
    // While recording, StopRegister is the way out: leaving the walk, playing and starting another
    // recording are all off until the recording has ended.
    if (c.WalkRecording) {
        for (const char* n : {"WalkHomeMenu", "StopRegister"})
            m.Enable(n, true);
        for (const char* n : {"StopWalkThrough", "RegisterWalkThrough", "PlayWalkThrough",
                              "AVIOutputMenu", "WalkUndoMenu", "StartWalkThrough"})
            m.Enable(n, false);
        m.EnableRange("LeadMenu", 1, 2, false);
    } else if (c.WalkPlayback) {
        // Creating and editing a path are both off during playback, while CommonState had allowed
        // creating one and, with two paths, editing.
        m.EnableRange("LeadMenu", 1, 2, false);
        m.Enable("AVIOutputMenu", false);
        for (const char* n : {"StopWalkThrough", "ExitPlay"})
            m.Enable(n, true);
        for (const char* n : {"WalkUndoMenu", "WalkHomeMenu", "PlayWalkThrough",
                              "RegisterWalkThrough", "StartWalkThrough"})
            m.Enable(n, false);
    } else {
        // PlayWalkThrough and AVIOutputMenu are not mentioned in this branch, so they keep what
        // CommonState derived from the number of paths: walking with no path stored leaves both
        // off.
        m.Enable("ExitPlay", false);
        for (const char* n : {"WalkHomeMenu", "StopWalkThrough", "RegisterWalkThrough"})
            m.Enable(n, true);
        for (const char* n : {"WalkUndoMenu", "StartWalkThrough"})
            m.Enable(n, false);
    }
}

// The motion dialogs of the selection: the link file and the route of a part, the sensors of
// whatever is selected.
void MotionDialogs(MenuDecisions& m, const QW_UICTL::CommandModeContext& c) {
    const bool part = c.Mode == CommandMode::PartSelected;
    for (const char* n : {"SetObjectMenu", "RouteMenu"})
        m.Enable(n, part);
    // Sensors go with a wider choice than the link file and the route: Select and ShapeSelected
    // are enough, where the other two need PartSelected.
    m.Enable("SensorMenu", part || c.Mode == CommandMode::Select ||
                               c.Mode == CommandMode::ShapeSelected);
}

// Holds just the differences from CommonState. A mode without a case of its own, such as Select,
// keeps the general values, so a new mode needs a case only where it departs from them.
void ModeChanges(MenuDecisions& m, const QW_UICTL::CommandModeContext& c) {
    switch (c.Mode) {
    case CommandMode::PartSelected:
        m.Enable("ModelActionMenu", true);
        break;
    case CommandMode::VideoOutput:
        for (const char* n : {"StopWalkThrough", "RegisterWalkThrough", "PlayWalkThrough",
                              "AVIOutputMenu"})
            m.Enable(n, false);
        // Only index 2, the editing of a path, is switched off here; index 1 keeps the enabled
        // state from CommonState.
        m.Enable("LeadMenu", 2, false);
        break;
    case CommandMode::NumericViewpoint:
        m.Enable("PlayWalkThrough", false);
        break;
    case CommandMode::WalkThrough:
        WalkThroughMenus(m, c);
        break;
    default:
        break;
    }
}
} // namespace

// Takes the context by reference and stores nothing of it; only the resulting decisions remain.
// Walking with one stored path, for example, first gets StartWalkThrough on and StopWalkThrough
// off from CommonState, then ModeChanges turns the two round.
void ModeMenus(const QW_UICTL::CommandModeContext& c) {
    MenuDecisions& m = Animation().ModeMenus;
    // A replay sets the walking speed back without the speed menu: every mode change shows the
    // speed in force.
    MainWindow::ShowWalkingSpeed();
    // The order matters: CommonState switches ModelActionMenu off, and ModeChanges switches it on
    // again for a selected part. The other way round it would never be usable.
    CommonState(m, c);
    MotionDialogs(m, c);
    ModeChanges(m, c);
}

// For items that depend on the command mode alone.
MainWindow::MenuState ModeState(const QString& name) {
    return DecidedMenuState(name, {&Record});
}

// For items on which the view has a say too: its decisions are consulted next to the record kept
// here.
MainWindow::MenuState ModeAndViewState(const QString& name) {
    return DecidedMenuState(name, {&Record, &view::ViewMenuDecisions});
}

} // namespace tessaline::animation

namespace tessaline::MainWindow {

namespace {
// The walk's and the timeline's items, each block opened by the row it follows.
const MenuRow kMenuRows[] = {
    MenuRowsAfter("separator27"),
    {1, "SetObjectMenu", -1, u"リンクファイルの設定(&K)...", "", kMenuHidden | kMenuDisabled},
    MenuRowsAfter("SetAttributeMenu"),
    {1, "ModelActionMenu", -1, u"動作設定(&N)...", "", kMenuHidden | kMenuDisabled},
    MenuRowsAfter("ViewActionMenu"),
    {1, "RouteMenu", -1, u"動作伝播ルート設定(&H)...", "", kMenuHidden | kMenuDisabled},
    {1, "SensorMenu", -1, u"センサー設定(&S)...", "", kMenuHidden | kMenuDisabled},
    MenuRowsAfter("WalkThroughMenu"),
    {1, "StartWalkThrough", -1, u"開始(&S)", "", 0},
    {1, "StopWalkThrough", -1, u"終了(&X)", "", 0},
    MenuRowsAfter("AutoPlayMenu"),
    {1, "separator601", -1, u"-", "", 0},
    {1, "WalkUndoMenu", -1, u"少し前の視点に戻す(&U)", "", 0},
    {1, "WalkHomeMenu", -1, u"ウォークスルー開始時の視点に戻す(&H)", "", 0},
    {1, "separator61", -1, u"-", "", 0},
    {1, "PollingCheck", -1, u"壁を通り抜ける(&C)", "", 0},
    {1, "MethodMenu", -1, u"方法(&M)", "", 0},
    {2, "MethodCheck", 0, u"ウォークスルー(&W)", "", 0},
    {2, "MethodCheck", 1, u"バリアフリー(&R)", "", 0},
    {2, "MethodCheck", 2, u"フライスルー(&F)", "", 0},
    {2, "MethodCheck", 3, u"バードビュー(&B)", "", 0},
    {2, "MethodCheck", 4, u"ウォークスルー子供", "", kMenuHidden},
    {2, "MethodCheck", 5, u"カスタム", "", kMenuHidden},
    {1, "SpeedMenu", -1, u"速度(&V)", "", 0},
    {2, "SpeedSelectMenu", 1, u"10（高速）", "", 0},
    {2, "SpeedSelectMenu", 2, u"9", "", 0},
    {2, "SpeedSelectMenu", 3, u"8", "", 0},
    {2, "SpeedSelectMenu", 4, u"7", "", 0},
    {2, "SpeedSelectMenu", 5, u"6", "", 0},
    {2, "SpeedSelectMenu", 6, u"5", "", 0},
    {2, "SpeedSelectMenu", 7, u"4", "", 0},
    {2, "SpeedSelectMenu", 8, u"3", "", 0},
    {2, "SpeedSelectMenu", 9, u"2", "", 0},
    {2, "SpeedSelectMenu", 10, u"1（低速）", "", 0},
    {1, "separator62", -1, u"-", "", 0},
    {1, "RegisterWalkThrough", -1, u"記録開始(&R)", "", 0},
    {1, "StopRegister", -1, u"記録停止(&Q)...", "", 0},
    {1, "Separator65", -1, u"-", "", 0},
    {1, "PlayWalkThrough", -1, u"再生開始(&P)", "", 0},
    {1, "ExitPlay", -1, u"再生停止(&E)", "", 0},
    MenuRowsAfter("LeadMenu(0)"),
    {1, "LeadMenu", 1, u"軌跡作成(タイムスケール方式)...", "", 0},
    {1, "LeadMenu", 2, u"軌跡編集(&T)...", "", 0},
    MenuRowsAfter("LeadMenu(3)"),
    {1, "separator63", -1, u"-", "", 0},
    {1, "AVIOutputMenu", -1, u"動画ファイル出力(&O)...", "", 0},
};
} // namespace

// The order of the table is the order of the menu, and a MenuRowsAfter entry governs the rows up
// to the next one, so a row moved across such an entry turns up in another place. In the speed
// rows the index runs against the caption: index 1 reads 10 (fast) and index 10 reads 1 (slow).
void AddAnimationMenuRows() { AddMenuRows(kMenuRows); }

} // namespace tessaline::MainWindow

namespace tessaline::MainWindow {

// Pairs each item's name with its click function and with the rule that enables it. The names must
// match those in kMenuRows and in the decisions above, since text is all that links the three.
void ConnectWalkCommands() {
    SetMenuHandler(QStringLiteral("WalkUndoMenu"), [](int16_t) { WalkUndoMenu_Click(); },
                   animation::ModeAndViewState(QStringLiteral("WalkUndoMenu")));
    SetMenuHandler(QStringLiteral("StartWalkThrough"), [](int16_t) { StartWalkThrough_Click(); },
                   animation::ModeState(QStringLiteral("StartWalkThrough")));
    SetMenuHandler(QStringLiteral("StopWalkThrough"), [](int16_t) { StopWalkThrough_Click(); },
                   animation::ModeState(QStringLiteral("StopWalkThrough")));
    // The index of the row reaches the click function and is the number of the walk method, 0 to
    // 5, as SetWalkMethod takes it.
    SetMenuHandler(QStringLiteral("MethodCheck"), [](int16_t i) { MethodCheck_Click(i); },
                   animation::ModeAndViewState(QStringLiteral("MethodCheck")));
    // No rule is given for the single speeds: InstallAnimationCommands puts one on SpeedMenu, the
    // row above them.
    SetMenuHandler(QStringLiteral("SpeedSelectMenu"), [](int16_t i) { SpeedSelectMenu_Click(i); });
    SetMenuHandler(QStringLiteral("PollingCheck"), [](int16_t) { PollingCheck_Click(); },
                   animation::ModeAndViewState(QStringLiteral("PollingCheck")));
    SetMenuHandler(QStringLiteral("WalkHomeMenu"), [](int16_t) { WalkHomeMenu_Click(); },
                   animation::ModeState(QStringLiteral("WalkHomeMenu")));
    SetMenuHandler(QStringLiteral("RegisterWalkThrough"),
                   [](int16_t) { RegisterWalkThrough_Click(); },
                   animation::ModeState(QStringLiteral("RegisterWalkThrough")));
    SetMenuHandler(QStringLiteral("StopRegister"), [](int16_t) { StopRegister_Click(); },
                   animation::ModeState(QStringLiteral("StopRegister")));
    SetMenuHandler(QStringLiteral("PlayWalkThrough"), [](int16_t) { PlayWalkThrough_Click(); },
                   animation::ModeAndViewState(QStringLiteral("PlayWalkThrough")));
    // On only while a walk path plays back: the command mode decides.
    SetMenuHandler(QStringLiteral("ExitPlay"), [](int16_t) { ExitPlay_Click(); },
                   animation::ModeState(QStringLiteral("ExitPlay")));
    SetMenuHandler(QStringLiteral("AVIOutputMenu"), [](int16_t) { AVIOutputMenu_Click(); },
                   animation::ModeAndViewState(QStringLiteral("AVIOutputMenu")));
}

// The two path commands are registered under their indexed names, but their state is asked for
// under the bare name LeadMenu, the name CommonState files both indexes under.
void ConnectTimelineCommands() {
    SetMenuHandler(QStringLiteral("LeadMenu(1)"), [](int16_t) { CreateTimelinePath(); },
                   animation::ModeState(QStringLiteral("LeadMenu")));
    SetMenuHandler(QStringLiteral("LeadMenu(2)"), [](int16_t) { EditTimelinePath(); },
                   animation::ModeState(QStringLiteral("LeadMenu")));
    SetMenuHandler(QStringLiteral("ModelActionMenu"), [](int16_t) { ModelActionMenu_Click(); },
                   animation::ModeState(QStringLiteral("ModelActionMenu")));
}

void ConnectMotionCommands() {
    SetMenuHandler(QStringLiteral("RouteMenu"), [](int16_t) { RouteMenu_Click(); },
                   animation::ModeState(QStringLiteral("RouteMenu")));
    SetMenuHandler(QStringLiteral("SensorMenu"), [](int16_t) { SensorMenu_Click(); },
                   animation::ModeState(QStringLiteral("SensorMenu")));
    SetMenuHandler(QStringLiteral("SetObjectMenu"), [](int16_t) { SetObjectMenu_Click(); },
                   animation::ModeState(QStringLiteral("SetObjectMenu")));
}

// Joins this folder to the menus, the view and the main window.
void InstallAnimationCommands() {
    QW_UICTL::AddModeMenuOwner(&animation::ModeMenus);
    // SpeedMenu only opens the list of speeds and has no click function, so it is given a state
    // without a handler.
    SetMenuState(QStringLiteral("SpeedMenu"), animation::ModeState(QStringLiteral("SpeedMenu")));
    // The running flag is tested inside the hook, so a caller need not know whether a turn is
    // active; without one the call does nothing.
    view::PaneHooksTable().StopExteriorTurn = [] {
        if (Animation().ExteriorTurnActive)
            Mai_ControlExteriorTurn(5);
    };
    view::PaneHooksTable().SetWalkSliders = [] { Mai_SetSlider(); };
    ConnectWalkCommands();
    ConnectWalkControls();
    ConnectTimelineCommands();
    ConnectMotionCommands();
}

} // namespace tessaline::MainWindow
