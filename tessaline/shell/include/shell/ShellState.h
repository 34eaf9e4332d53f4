// The base's program-wide values in one object, kept for the whole run: Shell().CommandMode.
// Each group of values is declared beside what it belongs to; ResetShellState() puts them all back to the
// values the program starts with (a test starts from a clean program without a new process).
#pragma once

#include "shell/MainWindow_programfiles.h"
#include "shell/MainWindow_state.h"
#include "shell/MainWindow_toolbar_state.h"
#include "shell/OpenningFormState.h"
#include "shell/QW_REG.h"
#include "shell/QW_WIZ.h"
#include "shell/SubsystemState.h"
#include "shell/WindowFrame.h"
#include "shell/globals.h"
#include "shell/qw_main/command_line.h"
#include "shell/qw_main/cursors.h"
#include "shell/qw_main/environment.h"
#include "shell/qw_main/settings.h"
#include "shell/qw_main/walk_params.h"

namespace tessaline {

class AppInfo;
class Export3DTXInfo;
class KxRegistClass;
class UndoInfo;
class PreferenceDB;
struct LogClockValues;
namespace DBG_UTIL {
struct SessionLogValues;
} // namespace DBG_UTIL
namespace Etc_File {
struct FileDialogValues;
} // namespace Etc_File
namespace FrmMinMax {
struct HookedLimitValues;
} // namespace FrmMinMax
namespace CustomFrame {
struct AttachedFrameValues;
} // namespace CustomFrame
namespace QW_MAIN {
struct InputCheckValues;
struct AppLogValues;
} // namespace QW_MAIN
namespace ILUtil {
struct IniFileValues;
} // namespace ILUtil
template <> void StateDeleter<AppInfo>::operator()(AppInfo* p) const;
template <> void StateDeleter<Export3DTXInfo>::operator()(Export3DTXInfo* p) const;
template <> void StateDeleter<KxRegistClass>::operator()(KxRegistClass* p) const;
template <> void StateDeleter<UndoInfo>::operator()(UndoInfo* p) const;
template <> void StateDeleter<PreferenceDB>::operator()(PreferenceDB* p) const;
template <>
void StateDeleter<DBG_UTIL::SessionLogValues>::operator()(DBG_UTIL::SessionLogValues* p) const;
template <>
void StateDeleter<Etc_File::FileDialogValues>::operator()(Etc_File::FileDialogValues* p) const;
template <> void StateDeleter<LogClockValues>::operator()(LogClockValues* p) const;
template <>
void StateDeleter<FrmMinMax::HookedLimitValues>::operator()(FrmMinMax::HookedLimitValues* p) const;
template <>
void StateDeleter<CustomFrame::AttachedFrameValues>::operator()(
    CustomFrame::AttachedFrameValues* p) const;
template <>
void StateDeleter<QW_MAIN::InputCheckValues>::operator()(QW_MAIN::InputCheckValues* p) const;
template <> void StateDeleter<QW_MAIN::AppLogValues>::operator()(QW_MAIN::AppLogValues* p) const;
template <> void StateDeleter<ILUtil::IniFileValues>::operator()(ILUtil::IniFileValues* p) const;

struct ShellState : GlobalValues,
                    QW_MAIN::SettingsValues,
                    QW_MAIN::EnvironmentValues,
                    QW_MAIN::WalkParameterValues,
                    QW_MAIN::CursorValues,
                    QW_MAIN::CommandLineValues,
                    QW_MAIN::WizardValues,
                    QW_REG::RegistryValues,
                    MainWindow::ProgramFileValues,
                    MainWindow::WindowValues,
                    MainWindow::ToolbarValues,
                    OpenningFormState {
    FrmMinMax::State WindowLimits; // what the size limiter enforces on the hooked window
    SubsystemState<AppInfo> Edition; // the edition read from the settings
    SubsystemState<Export3DTXInfo> EarlierEditions; // the earlier editions to take over
    SubsystemState<KxRegistClass> Settings; // the settings object
    SubsystemState<UndoInfo> UndoFrontEnd; // the front end to the engine's undo journal
    SubsystemState<PreferenceDB> FamilyPreferences; // the family preference profiles read
    SubsystemState<DBG_UTIL::SessionLogValues> SessionLog; // the session trace log while open
    SubsystemState<Etc_File::FileDialogValues> FileDialogs;
    SubsystemState<LogClockValues> LogClock;
    SubsystemState<FrmMinMax::HookedLimitValues> HookedLimits;
    SubsystemState<CustomFrame::AttachedFrameValues> AttachedFrame;
    // The last check and the owner of its message.
    SubsystemState<QW_MAIN::InputCheckValues> InputChecks;
    SubsystemState<QW_MAIN::AppLogValues> AppLog; // the app log file in use
    SubsystemState<ILUtil::IniFileValues> IniFile; // the settings file the ini readers use
};

template <> void StateDeleter<ShellState>::operator()(ShellState* p) const;

inline ShellState& Shell() {
    return FolderState<ShellState>::Get();
}
// The opening form's logging switch, read from the settings at start.
inline void SetApplicationLogging(bool on) {
    Shell().m_Logging = on;
}
inline void ResetShellState() {
    FolderState<ShellState>::Reset();
}

// What the other folders change in the base's values goes through these, so that each change
// says what it means and the base sees every writer.

// The document has changes the quit, the menu program and the save ask about (EditFlag).
inline void MarkModified() {
    Shell().EditFlag = 1;
    ++Shell().ModifiedMarks;
}
// The document is as it was saved, opened or made new: nothing to ask about.
inline void MarkUnmodified() {
    Shell().EditFlag = 0;
}

// The document opened, saved under a name or made untitled (FilePath).
inline void SetFilePath(const QString& path) {
    Shell().FilePath = path;
}
// The comment stored with the document (Comment).
inline void SetComment(const QString& comment) {
    Shell().Comment = comment;
}
// The model held by another program or a modal operation (BusyFlag 1), or free again (0).
inline void SetBusyFlag(int16_t busy) {
    Shell().BusyFlag = busy;
}

// Records the command mode alone; the menus, toolbars and panes follow it only when
// QW_UICTL::SetCommandMode (which records it too) is called.
inline void RecordCommandMode(CommandMode mode) {
    Shell().CommandMode = mode;
}
// A parts or DXF import has been started (CommandModeState).
inline void MarkImportStarted() {
    Shell().CommandModeState = 1;
}
// The main toolbar's combo events are served (true) or held back while the window itself changes
// a combo's selection.
inline void SetComboEventsAllowed(bool allowed) {
    Shell().ComboEventsAllowed = allowed;
}
// A walk path is being played back (WalkPlaybackActive -1) or not (0).
inline void SetWalkPlaybackActive(bool playing) {
    Shell().WalkPlaybackActive = playing ? -1 : 0;
}
// The light dialog, the motion timeline and the sensor dialog are open (-1) or closed (0).
inline void SetLightDialogOpen(bool open) {
    Shell().LightDialogOpen = open ? -1 : 0;
}
inline void SetScheduleOpen(bool open) {
    Shell().ScheduleOpen = open ? -1 : 0;
}
inline void SetSensorDialogOpen(bool open) {
    Shell().SensorDialogOpen = open ? -1 : 0;
}
// The last key press in the main window had exactly Shift, Ctrl and Alt held.
inline void SetLastKeyCtrlShiftAlt(bool held) {
    Shell().LastKeyCtrlShiftAlt = held;
}
// The wizard the command channel asks to run right after the load; 0 for none.
inline void SetWizardAfterLoad(int16_t wizard) {
    Shell().WizardAfterLoad = wizard;
}

// The bottom palette's kind (PaletteType).
inline void SetPaletteType(PaletteKind kind) {
    Shell().PaletteType = kind;
}
// The bottom palette goes back to the kind it showed before (PrvPaletteType).
inline void ReturnToPreviousPaletteType() {
    Shell().PaletteType = Shell().PrvPaletteType;
}
// The palette type the kind asks for, remembering the one to go back to; false when the
// palette shown stays as it is.
bool SwitchPaletteType(PaletteRequest request);

// The panes' camera modes: the perspective pane's (0 to 8), the plan and elevation panes' and the
// zoom's.
inline void SetPerspectiveViewMode(int16_t mode) {
    Shell().PerspectiveViewMode = mode;
}
inline void SetOrthogonalViewMode(OrthogonalCameraMode mode) {
    Shell().OrthogonalViewMode = mode;
}
inline void SetBothViewMode(ZoomCameraMode mode) {
    Shell().BothViewMode = mode;
}
// The panes' split (the view's SplitType).
inline void SetSplitMode(SplitLayout mode) {
    Shell().SplitMode = mode;
}

// The autosave interval in minutes (0 off) and the save dialogs' folder choice, as the
// environment settings hold them.
inline void SetAutoSaveInterval(int32_t minutes) {
    Shell().AutoSaveInterval = minutes;
}
inline void SetLastFolder(int32_t folder) {
    Shell().LastFolder = folder;
}
// An autosave was written: the minutes count again from 0 and none is due.
inline void RestartAutoSaveCount() {
    Shell().AutoSaveElapsed = 0;
    Shell().AutoSaveDue = 0;
}
// One idle minute counted; true, and the autosave marked due, once the interval is reached.
inline bool CountAutoSaveMinute() {
    ShellState& s = Shell();
    ++s.AutoSaveElapsed;
    if (s.AutoSaveInterval > 0 && s.AutoSaveElapsed >= s.AutoSaveInterval) {
        s.AutoSaveDue = 1;
        return true;
    }
    return false;
}

// The 3D DXF converter's path, found on first use when the start-up found none.
inline void SetDxfConverterPath(const QString& path) {
    Shell().DxfConverterPath = path;
}

// The start-up's values of the program and its screen: the product name of captions, the
// developer switch ("/dev", or the help menu's hidden toggle), the VRML menus and the sound
// server, the colour depth of the screen, and how the command channel asks the program to start.
// The product name is also the program's title, which boxes without a title of their own carry.
void SetAppProductName(const QString& name);
inline void SetDeveloperMode(bool on) {
    Shell().DeveloperMode = on;
}
inline void SetVrmlMenusEnabled(bool on) {
    Shell().VrmlMenusEnabled = on;
}
inline void SetSoundServerActive(bool on) {
    Shell().SoundServerActive = on;
}
inline void SetScreenColorBits(int16_t bits) {
    Shell().ScreenColorBits = bits;
}
inline void SetStartMode(int32_t mode) {
    Shell().StartMode = mode;
}
inline void SetPrvPaletteType(PaletteKind kind) {
    Shell().PrvPaletteType = kind;
}
// The work menu item is unchecked: the program tells the menu program it was not started from
// its work menu.
inline void SetWorkMenuHidden(bool hidden) {
    Shell().Exchange.HideWorkMenu = hidden ? 1 : 0;
}

// The environment dialog's drawing and walk choices: the drawing-mode bits, the shadows while
// dragging and walking, the view area, the walk operation.
inline void SetShadingMode(int16_t bits) {
    Shell().ShadingMode = bits;
}
inline void SetShadowInDragging(int16_t on) {
    Shell().ShadowInDragging = on;
}
inline void SetShadowInWalking(int16_t on) {
    Shell().ShadowInWalking = on;
}
// The same choices as the drags read them: the drawing-mode bits (1 shading off, 2 textures off,
// 4 every pane follows the drag, 8 the walk drags as the others) and whether the shadows stay.
inline int32_t DragDrawFlags() {
    return Shell().ShadingMode;
}
inline bool KeepShadowInDrag() {
    return Shell().ShadowInDragging != 0;
}
inline bool KeepShadowInWalk() {
    return Shell().ShadowInWalking != 0;
}
inline void SetDisplayViewArea(bool on) {
    Shell().DisplayViewArea = on;
}
inline void SetWalkOperateMode(int16_t mode) {
    Shell().WalkOperateMode = mode;
}
inline void SetWalkClickMode(int32_t mode) {
    Shell().WalkClickMode = mode;
}

// The method whose values the walk palette's texts show, and the user's own set of values.
inline void SetWalkPaletteMethod(int16_t method) {
    Shell().WalkPaletteMethod = method;
}
inline void SetCustomWalkParameters(const QW_MAIN::WalkParameterSet& values) {
    Shell().CustomWalkParameters = values;
}

} // namespace tessaline
