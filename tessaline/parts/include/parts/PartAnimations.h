// What the parts' tree, selection and viewpoint dialog ask of the motions and the walk-through
// above them: the motion dialogs the tree's menu opens, the timeline's keys following an edit,
// and the walk left before a replaced part settles. The animation folder fills them before any
// window exists; an entry left empty skips its step. Each entry keeps the name of the procedure
// it reaches.
#pragma once

#include <cstdint>

namespace tessaline::parts {

// The motion dialogs of the tree's nodes and context menu.
struct AnimationDialogs {
    // ScheduleForm::ActionSet: the timeline's motion page on the selected part;
    // ScheduleForm::editPathBy: the timeline on a walk path.
    void (*ActionSet)() = nullptr;
    void (*editPathBy)(int32_t pathNumber) = nullptr;
    // SensorDefineForm::Show (modeless), RouteForm::ShowModal and Run_ObjectRelSetForm::
    // ShowModal: the sensors, the motion route and the linked files of the selected part.
    void (*ShowSensorDefineForm)() = nullptr;
    void (*ShowRouteForm)() = nullptr;
    void (*ShowObjectRelSetForm)() = nullptr;
};
AnimationDialogs& AnimationDialogsTable();

// The timeline's keys, which follow the part moved and the viewpoint set in the main window.
struct ScheduleKeys {
    // ScheduleForm::Prt_SetData: the moved part becomes the key at the motion cursor.
    void (*Prt_SetData)() = nullptr;
    // ScheduleForm::SetViewParamater: the current view's camera stored into the path key.
    void (*SetViewParamater)() = nullptr;
    // ScheduleForm::EnableViewKeyCommands: the timeline's key commands enabled again once the
    // viewpoint dialog closes.
    void (*EnableViewKeyCommands)(bool on) = nullptr;
};
ScheduleKeys& ScheduleKeysTable();

// The walk-through and its playback, left when a part is replaced under them.
struct WalkExits {
    // MainWindow::ExitWalkThrough_Click and MainWindow::ExitPlay_Click.
    void (*ExitWalkThrough_Click)() = nullptr;
    void (*ExitPlay_Click)() = nullptr;
};
WalkExits& WalkExitsTable();

} // namespace tessaline::parts
