#include "animation/AnimationCommands.h"

#include "animation/AnimationState.h"
#include "view/MenuItemStates.h"

#include <kx3d/kx3d.h>

namespace tessaline::animation {

namespace {
const MenuDecisions& Record() {
    return Animation().ModeMenus;
}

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
    m.Enable("LeadMenu", 2, c.Mode != CommandMode::NumericViewpoint && paths >= 2);
    for (const char* n : {"PlayWalkThrough", "AVIOutputMenu"})
        m.Enable(n, c.Mode != CommandMode::NumericViewpoint && paths >= 1);
}

void WalkThroughMenus(MenuDecisions& m, const QW_UICTL::CommandModeContext& c) {
    // The speed is the walker's: set while walking or recording, not while a path plays back.
    m.Enable("SpeedMenu", c.WalkRecording || !c.WalkPlayback);
    if (c.WalkRecording) {
        for (const char* n : {"WalkHomeMenu", "StopRegister"})
            m.Enable(n, true);
        for (const char* n : {"StopWalkThrough", "RegisterWalkThrough", "PlayWalkThrough",
                              "AVIOutputMenu", "WalkUndoMenu", "StartWalkThrough"})
            m.Enable(n, false);
        m.EnableRange("LeadMenu", 1, 2, false);
    } else if (c.WalkPlayback) {
        m.EnableRange("LeadMenu", 1, 2, false);
        m.Enable("AVIOutputMenu", false);
        for (const char* n : {"StopWalkThrough", "ExitPlay"})
            m.Enable(n, true);
        for (const char* n : {"WalkUndoMenu", "WalkHomeMenu", "PlayWalkThrough",
                              "RegisterWalkThrough", "StartWalkThrough"})
            m.Enable(n, false);
    } else {
        m.Enable("ExitPlay", false);
        for (const char* n : {"WalkHomeMenu", "StopWalkThrough", "RegisterWalkThrough"})
            m.Enable(n, true);
        for (const char* n : {"WalkUndoMenu", "StartWalkThrough"})
            m.Enable(n, false);
    }
}

void ModeChanges(MenuDecisions& m, const QW_UICTL::CommandModeContext& c) {
    switch (c.Mode) {
    case CommandMode::PartSelected:
        m.Enable("ModelActionMenu", true);
        break;
    case CommandMode::VideoOutput:
        for (const char* n : {"StopWalkThrough", "RegisterWalkThrough", "PlayWalkThrough",
                              "AVIOutputMenu"})
            m.Enable(n, false);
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

void ModeMenus(const QW_UICTL::CommandModeContext& c) {
    MenuDecisions& m = Animation().ModeMenus;
    CommonState(m, c);
    ModeChanges(m, c);
}

MainWindow::MenuState ModeState(const QString& name) {
    return DecidedMenuState(name, {&Record});
}

MainWindow::MenuState ModeAndViewState(const QString& name) {
    return DecidedMenuState(name, {&Record, &view::ViewMenuDecisions});
}

} // namespace tessaline::animation
