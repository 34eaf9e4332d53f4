// The Edit and Settings menu commands on the selection that the mouse needs: undo and redo,
// select mode, deselect, grid snap, gravity and the perspective pane's move plane.
#pragma once

#include <cstdint>

namespace tessaline::MainWindow {
void UndoMenu_Click(int16_t Index);
void EditModeMenu_Click();
void DeselectMenu_Click();
void AlignToGridMenu_Click();
void GravityMenu_Click();
void PersAxisSetMenu_Click(int16_t Index);
// "パーツ階層図(&K)...": the parts tree window over the main window.
void PartsLevelViewMenu_Click();
// "削除(&A)": deletes the selection.
// least form: deletes nothing yet. Owner: parts/, the edit commands.
void DeleteMenu_Click();
// "壁穴開けモード(&V)": the wall-opening mode.
// least form: the mode does not start yet. Owner: parts/, the edit commands.
void OpenWindowMode_Click();
// The main window after an undo or redo of that type.
void RefreshAfterUndo(int32_t type);
// Binds the commands above to their menu items.
void ConnectEditCommands();
} // namespace tessaline::MainWindow
