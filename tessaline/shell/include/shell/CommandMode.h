// The main window's command mode: what a press on a pane does and which menus, toolbars and
// palettes can be used (Shell().CommandMode, set through QW_UICTL::SetCommandMode). The numbers
// are the window's own and stay as they are; where one is needed (the pane's popup menu is chosen
// by it), ModeNumber gives it.
#pragma once

#include <cstdint>
#include <iosfwd>

namespace tessaline {

enum class CommandMode : int16_t {
    Idle = 0,   // nothing picked: the buttons drag the camera
    Select = 1, // selecting, nothing selected
    PartSelected = 2,
    PartSheet = 3, // the parts property sheet is open
    ShapeSelected = 4,
    ShapeDialog = 5,     // a shape's dialog is open, also right after a shape is made
    LightDialog = 6,     // a light edited in the light dialog
    ViewpointDialog = 7, // a viewpoint dialog is open; its check box lets the panes drag the camera
    MaterialDialog = 8,  // the colour or texture dialog of the selection is open
    PickResult = 9,      // a wizard's or plug-in's result is in: a press picks and selects
    VideoOutput = 10,
    ImageChoice = 11,  // the file browser is open beside the window to choose a picture
    ShapeDrawing = 12, // a shape is drawn with the mouse
    SensorDefinition = 13,
    NumericViewpoint = 14, // the numeric viewpoint, also the timeline's camera editing
    WalkThrough = 15,
    WalkPlayback = 16, // a walk path played back
    OtherWalk = 17,    // a third walking mode: nothing here enters it, the walk rules hold in it
    Measure = 19,
    Rendering = 20,          // a rendering runs; the mode stays until its job ends
    MultipleSelection = 21,  // several parts of a group selected
    GroupSheet = 22,         // the property sheet of a group is open
    SunlightCheckPoint = 24, // the plan pane takes the sunlight check point
    InteriorCheck = 25,      // the perspective pane picks the room to diagnose
    Eyedropper = 26,         // the perspective pane picks a texture
    LightPalette = 27,       // lights edited from the light palette
    SunlightPalette = 28,    // the daylight simulation palette
    Startup = 99,            // the window is still being made
};

// The number the mode has outside the program's own code.
constexpr int16_t ModeNumber(CommandMode mode) {
    return static_cast<int16_t>(mode);
}

// The mode's name; written to a stream with its number ("WalkThrough (15)"), for logs and test
// messages.
const char* ModeName(CommandMode mode);
std::ostream& operator<<(std::ostream& out, CommandMode mode);

// Walking in the perspective pane: the captions and axes stay, the redraws wait for the walk.
constexpr bool IsWalking(CommandMode mode) {
    return mode == CommandMode::WalkThrough || mode == CommandMode::WalkPlayback ||
           mode == CommandMode::OtherWalk;
}

// Selecting, with or without a selection, with no dialog of it open.
constexpr bool IsPlainSelection(CommandMode mode) {
    return mode == CommandMode::Select || mode == CommandMode::PartSelected ||
           mode == CommandMode::ShapeSelected;
}

// The selecting modes from selecting to a shape's dialog, whose menus follow the selection.
constexpr bool IsSelecting(CommandMode mode) {
    switch (mode) {
    case CommandMode::Select:
    case CommandMode::PartSelected:
    case CommandMode::PartSheet:
    case CommandMode::ShapeSelected:
    case CommandMode::ShapeDialog:
        return true;
    default:
        return false;
    }
}

// A part, a shape or several parts are selected and no dialog of them is open.
constexpr bool HasSelection(CommandMode mode) {
    return mode == CommandMode::PartSelected || mode == CommandMode::ShapeSelected ||
           mode == CommandMode::MultipleSelection;
}

// A drag on a pane moves the selected part, shape or group.
constexpr bool MovesSelection(CommandMode mode) {
    return (IsSelecting(mode) && mode != CommandMode::Select) ||
           mode == CommandMode::MultipleSelection || mode == CommandMode::GroupSheet;
}

// A drop or a replacement of a part leaves these modes as they are instead of selecting.
constexpr bool KeepsModeOnDrop(CommandMode mode) {
    return mode == CommandMode::NumericViewpoint || mode == CommandMode::OtherWalk;
}

} // namespace tessaline
