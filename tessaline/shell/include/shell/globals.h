// Program-wide values of the main program, kept for the whole run.
#pragma once

#include "shell/CommandMode.h"
#include "shell/PaletteKind.h"

#include <QString>

#include <cstdint>

namespace tessaline {

// The program-wide values of the window and its commands; kept in the base's state
// (shell/ShellState.h: Shell().CommandMode).
struct GlobalValues {
    // The command mode (shell/CommandMode.h).
    ::tessaline::CommandMode CommandMode = ::tessaline::CommandMode::Startup;
    // The second word beside the command mode: 1 once a parts or DXF import has been started.
    int16_t CommandModeState = 0;
    // Above 0 while the document has unsaved changes.
    int16_t EditFlag = 0;
    // How many times the document was marked changed: an undo record that saw it rise carries a
    // model change, whatever its type says.
    uint32_t ModifiedMarks = 0;
    // The open document's path, empty while it is untitled, and its comment.
    QString FilePath;
    QString Comment;
    // 1 while another program or a modal operation holds the model (the command channel, a
    // wizard, a pick): the autosave waits and a file handed over by a second copy is refused.
    int16_t BusyFlag = 0;
    // The bottom palette's kind, and the kind to return to.
    PaletteKind PaletteType = PaletteKind::None;
    PaletteKind PrvPaletteType = PaletteKind::None;
    // The product name of captions and message titles.
    QString AppProductName = QStringLiteral("Tessalux");
    bool DeveloperMode = false;
    // The last key press in the main window had exactly Shift, Ctrl and Alt held.
    bool LastKeyCtrlShiftAlt = false;
    bool VrmlMenusEnabled = false;
    bool SoundServerActive = false;
    // Bits per pixel of the screen when the program started.
    int16_t ScreenColorBits = 32;
    // A walk path is being played back.
    int16_t WalkPlaybackActive = 0;
    // 0 at the command-line step; 1 or 2 when the command channel asks for a start in walk mode.
    int32_t StartMode = 0;
    // Set by the command channel when a wizard is to run right after the load.
    int16_t WizardAfterLoad = 0;
    // -1 while the light dialog, the motion timeline or the sensor dialog is open.
    int16_t LightDialogOpen = 0;
    int16_t ScheduleOpen = 0;
    int16_t SensorDialogOpen = 0;
    // The parts tree, the dialogs and the channel name the modified flag this way; it is the same
    // flag, so a change made anywhere is one the quit and the menu program ask about.
    int16_t& Edit3DFlag = EditFlag;
};
} // namespace tessaline
