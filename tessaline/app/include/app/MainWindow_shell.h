// The main window's start-up, engine initialisation and shutdown.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <cstdint>

namespace tessaline {
class MainWindowForm;
}

namespace tessaline::MainWindow {

// Brings the engine and the display state to their start: flag 0 first start, else a reset.
void Mai_Initialize(int16_t flag);
// Library type and draw flags of a pane from the registry (mode 0) or the OpenGL fallback (1).
int32_t GetDrawWindowMode(int16_t pane, int16_t mode, int32_t out[2]);
// 0 when the pane draws with the mode, -1 for a bad pane, -2 when the library is not available.
int32_t InitDrawWindow(int16_t pane, const int32_t in[2]);
void Mai_InitializeSpotLightSetting(int32_t key);
// Kept in the start-up's state (app/StartupState.h).
struct WindowLoadValues {
    // -1 until a pane first starts with OpenGL, then that pane's no-accelerate bit.
    int32_t NoAccelerateLatch = -1;
    // The pop-up menu's choice as this window hears it; a window loaded again takes it over.
    QMetaObject::Connection PopupMenuSelected;
};

void QuitMenu_Click();
void Mai_ExecuteQuit(const QString& sCommandLine);
void EndSession();
// The end a termination signal asks for: the shutdown of a session's end, with the changes kept
// in the recovery copy instead of a question, and the process gone within a few seconds.
void Mai_EndByTermination(int signal);
// Stores the window's normal rectangle and show state for the next start.
void SaveWindowPlacement();
// Returns to the suite's menu program: saves the hand-off state and keeps running, hidden.
void WorkMenu_Click();
bool Mai_GetShutdownMode();
// The shared trap of the shutdown steps: logs the error; true (go on) only for error 91.
bool QuitStepErrorTrap(const QString& place);

// The form's own surface (the client area outside its child controls): button and shift in the
// runtime's codes (1 left, 2 right, 4 middle; 1 Shift, 2 Ctrl, 4 Alt), x and y in pixels.
void InstallFormMouse(MainWindowForm& w);
// In the walk-through with Shift, Ctrl and Alt held: the walk benchmark starts.
void Form_MouseDown(int16_t button, int16_t shift, float x, float y);
// Back to the arrow pointer, and the pane cursors loaded again on their next move.
void Form_MouseMove(int16_t button, int16_t shift, float x, float y);
// The palette panel's top-left corner on the screen, in pixels.
void PaletteAnchorPoint(int32_t& x, int32_t& y);

} // namespace tessaline::MainWindow
