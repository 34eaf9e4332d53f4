// Program-wide values of the main program, kept for the whole run.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline {

// The command mode: 99 during start-up, 12 shape creation by mouse, 15 walk-through, ...
inline int16_t CommandMode = 99;
// The second word beside the command mode: 1 once a parts or DXF import has been started.
inline int16_t CommandModeState = 0;
// Above 0 while the document has unsaved changes.
inline int16_t EditFlag = 0;
// The bottom palette's kind, and the kind to return to.
inline int16_t PaletteType = 0;
inline int16_t PrvPaletteType = 0;
// 1 while the main window is handed over to an outside wizard or the suite's other programs.
inline int16_t ExternalTaskActive = 0;
// The product name of captions and message titles.
inline QString AppProductName = QStringLiteral("Tessalux");
inline bool DeveloperMode = false;
// The last key press in the main window had exactly Shift, Ctrl and Alt held.
inline bool LastKeyCtrlShiftAlt = false;
inline bool VrmlMenusEnabled = false;
inline bool SoundServerActive = false;
// Bits per pixel of the screen when the program started.
inline int16_t ScreenColorBits = 32;
// A walk path is being played back.
inline int16_t WalkPlaybackActive = 0;

} // namespace tessaline

namespace tessaline {
// 0 at the command-line step; 1 or 2 when the command channel asks for a start in walk mode.
inline int32_t StartMode = 0;
// Set by the command channel when a wizard is to run right after the load.
inline int16_t WizardAfterLoad = 0;
} // namespace tessaline

namespace tessaline {
// -1 while the light dialog, the motion timeline or the sensor dialog is open.
inline int16_t LightDialogOpen = 0;
inline int16_t ScheduleOpen = 0;
inline int16_t SensorDialogOpen = 0;
// The parts tree, the dialogs and the channel name the modified flag this way; it is the same
// flag, so a change made anywhere is one the quit and the menu program ask about.
inline int16_t& Edit3DFlag = EditFlag;
} // namespace tessaline
