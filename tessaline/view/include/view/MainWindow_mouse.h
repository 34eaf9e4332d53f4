// The mouse on the view panes: the five pane handlers of the main window, the state they keep
// between press, move and release, and their dispatch by command mode, pane and button to the
// camera, selection, measuring and other pane tools.
#pragma once

#include "shell/CommandMode.h"
#include "shell/ShellState.h"
#include "shell/globals.h"

#include <QString>

#include <cstdint>

namespace tessaline {
class MainWindowForm;
}

namespace tessaline::view {

// What a press, drag or release of the left or right button does in a command mode.
enum class PaneAction {
    None,
    Camera,        // 0 idle, 14 numeric viewpoint
    Selection,     // 1 select with nothing selected
    Edit,          // 2 to 5, 21, 22: selection, handles, move, rotate, resize
    Light,         // 6, 27
    DialogCamera,  // 7 with the viewpoint dialog's camera-drag setting on
    ResultPick,    // 9
    ShapeCreation, // 12
    Sensor,        // 13
    Walk,          // 15
    Measure,       // 19
    SunCheck,      // 24
    InteriorCheck, // 25
    Eyedropper,    // 26
};
enum class PanePhase { Press, Drag, Release };

// The action of a phase in a command mode; None where the mode does nothing in that phase.
PaneAction ActionFor(CommandMode commandMode, PanePhase phase, bool dialogCameraDrag);

// The tools the pane events are handed to. Every member has the idle answer as default.
class PaneTools {
public:
    virtual ~PaneTools() = default;
    virtual void Act(PaneAction, PanePhase, int16_t /*pane*/, int16_t /*button*/, int16_t /*shift*/,
                     float /*x*/, float /*y*/) {}
    // The middle button's camera press, drag and release.
    virtual void MiddleCamera(PanePhase, int16_t /*pane*/, int16_t /*shift*/, float /*x*/,
                              float /*y*/) {}
    // True when the route of a sweep shape being edited on the panes took the event: its point
    // or line picked at a press, the point moved by a drag, let go at the release.
    virtual bool SweepRouteEvent(PanePhase, int16_t /*pane*/, int16_t /*button*/, float /*x*/,
                                 float /*y*/) {
        return false;
    }
    // True when a modal tool (two-point view, walk path, section line, output range) took the
    // event.
    virtual bool TakeEvent(PanePhase, int16_t /*pane*/, int16_t /*button*/, int16_t /*shift*/,
                           float /*x*/, float /*y*/) {
        return false;
    }
    virtual void ContextMenu(int16_t /*pane*/, float /*x*/, float /*y*/) {}
    virtual void DoubleClickWalk(int16_t /*pane*/) {}
    // Undo records of the pane presses and releases.
    virtual void BeginRecording(int32_t type, const QString& caption, const QString& log);
    virtual void EndRecording();
    virtual void CancelRecording();
    // The main window's redraw timer (0 stops it) and its pointer over the panes.
    virtual void SetRedrawTimer(int32_t /*ms*/) {}
    virtual void SetPaneCursor(const QString& /*file*/) {}
    virtual bool DialogCameraDrag() { return false; }
    // What lies under the pointer, for the pointer over the panes: a part with motions, a part
    // with motions, routes or link files (walk-through), the pointer file of a rotation handle
    // (empty when none); and whether the wall-hole mode is on.
    virtual bool ActionPartAt(int16_t /*pane*/, float /*x*/, float /*y*/) { return false; }
    virtual bool WalkActionPartAt(int16_t /*pane*/, float /*x*/, float /*y*/) { return false; }
    virtual QString RotationPointerAt(int16_t /*pane*/, float /*x*/, float /*y*/) { return {}; }
    virtual bool WallHoleMode();
    // A move with no button held: the rubber figure of a shape creation or the measuring line
    // follows the pointer.
    virtual void Hover(PaneAction, int16_t /*pane*/, int16_t /*shift*/, float /*x*/,
                       float /*y*/) {}
};

PaneTools& Tools();
void SetPaneTools(PaneTools* tools);

// What the pane events need of the folders above the view: each entry is filled by the
// installer of the folder that owns it and left empty where that folder is not loaded.
struct PaneHooks {
    // A palette item carried by a click (no button held): dropped by a left press, following
    // the pointer over the panes, given up by a right release (the parts it placed removed).
    void (*DropCarriedItem)(int16_t pane, float x, float y) = nullptr;
    void (*CarryItemOver)(int16_t pane, float x, float y) = nullptr;
    void (*GiveUpCarriedItem)() = nullptr;
    // The material drop's own undo ends with every release.
    void (*EndMaterialDropUndo)() = nullptr;
    // A part moved over the bottom palette shows the delete pointer; released there, the
    // selection is deleted instead of moved (true when it was).
    bool (*CheckDeleteDropArea)(int16_t pane, float x, float y) = nullptr;
    bool (*DeleteByDropOnPalette)(int16_t pane, float x, float y) = nullptr;
    // A web download started by a drop onto the panes is running (the pointer's moves over the
    // panes are ignored until it ends).
    bool (*DownloadRunning)() = nullptr;
    // A press on a pane stops the walk round the outside.
    void (*StopExteriorTurn)() = nullptr;
    // The navigation buttons' hover pictures go back when the pointer is over a pane.
    void (*ResetNaviHoverImages)() = nullptr;
    // The walk sliders set from the camera after a step of the camera following the pointer.
    void (*SetWalkSliders)() = nullptr;
    // The current light dragged in a pane by the light dialogs and the light edit mode (from
    // the previous pointer position), let go on the release, when the light palette takes its
    // new place.
    void (*DragLight)(PanePhase phase, int16_t pane, int32_t x, int32_t y, int32_t prevX,
                      int32_t prevY) = nullptr;
    // The sunlight check's steps (0 enter, 2 a check point, -2 cancel, ...).
    void (*SunlightCheckCommand)(int32_t action, int32_t x, int32_t y) = nullptr;
    // The light palette follows the part picked (-1 a shape): its light becomes the current one.
    void (*LightPaletteSelectPart)(int32_t part) = nullptr;
    // The light palette shows the current light's values again (a moved part took it along).
    void (*UpdateLightPalette)(bool refresh) = nullptr;
};
PaneHooks& PaneHooksTable();

} // namespace tessaline::view

namespace tessaline::MainWindow {

// Closes the undo record the last press opened, where a camera release closes it before it
// marks the view changed and applies the mode; the release's own close then has nothing left.
void ClosePaneRecord();

// Kept in the view folder's state (view/ViewState.h).
struct MainWindowMouseValues {
    // 0 idle; -1 pressed, not yet moved more than 1 pixel; -2 dragging.
    int16_t MouseDragState = 0;
    float PressX = 0, PressY = 0, LastX = 0, LastY = 0;
    int16_t LastPressedPane = 0;
    int16_t LastButton = 0;
    int32_t SavedShadingMode = 0, SavedTextureMode = 0, SavedShadowOption = 0;
    int16_t SavedPersMovePlane = 0;
    // The edit handle picked by the last press is the selection's (Parts().PickedHandle).
    // -1 no drag; 0 a palette item is carried over the panes; 1 to 3 other drag sources.
    int16_t DragSource = -1;
    // Kind of the open shape property dialog, -1 none.
    int16_t ShapeDialogKind = -1;
    // The head panning of a walk playback, in degrees: a drag in the perspective pane and the
    // walk pad's tilt buttons set it.
    float PanTilt = 0, PanTurn = 0;
    // The pane tools' name for the document's modified flag (EditFlag): one flag, not a copy.
    int16_t& ModelChanged = Shell().EditFlag;
};

void DrawAreaPicture_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
void DrawAreaPicture_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
void DrawAreaPicture_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
void DrawAreaPicture_DblClick(int16_t Index);
void DrawAreaPicture_Paint(int16_t Index);

// The panes' pop-up menu (PopupMenu1) for what is selected and what lies under the pointer
// (LastX, LastY on the pane): its kind (1 nothing selected, 2 and 3 a part, 4 and 5 a shape; 0
// none) and the menu shown.
int16_t PopupMenuKind();
void Mai_PopupMenu(int16_t pane);
// The command of the item chosen in the panes' pop-up menu; its parameters are read from the
// menu. An unknown command number does nothing.
void PopupMenu1_Selected(int32_t nIndex, int32_t idCommand);

// The selected sensor becomes the base of a drag: its offset with no rotation, and the handles
// the engine shows on it.
void ReadSensorDragBase();

// Connects the pane picture boxes' events to the handlers above.
void ConnectPaneEvents(MainWindowForm& window);

} // namespace tessaline::MainWindow
