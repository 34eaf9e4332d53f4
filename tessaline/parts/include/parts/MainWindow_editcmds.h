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
// "切り取り(&X)", "コピー(&C)"/"リンクコピー(&D)" (index 0/1), "貼り付け(&P)", "削除(&A)":
// the selection through the engine's copy buffer, each change one undo step.
void CutMenu_Click();
void CopyMenu_Click(int16_t Index);
void PasteMenu_Click();
void DeleteMenu_Click();
// "壁穴開けモード(&V)": while checked, moving a part that fits a wall opening moves the opening.
void OpenWindowMode_Click();
// "ロック(&L)": locks or unlocks the selected shape, else the selected part.
void LockMenu_Click();
// "選択パーツの表示／非表示切替(&V)": hides or shows the selected part.
void SetTransparentToPartsMenu_Click();
// The main window after an undo or redo of that type.
void RefreshAfterUndo(int32_t type);
// Refills the open parts tree after an undo or redo of the tree's own paste, cut and delete.
void RefreshLevelTreeAfterUndo(int16_t direction, int32_t type);
// The registered views came or went behind the lists' back (an undo, a dropped record): the
// viewpoint menu, the toolbar's viewpoint list and the open tree's views follow the model again.
void RefreshViewLists();
// Binds the commands above to their menu items.
void ConnectEditCommands();
// Gives the command mode and the floor lists the parts tree, the selection and the working
// level; called once by the start-up, before any window exists.
void ConnectPartsServices();
// The parts folder's menu commands (edit, parts and level commands); called once by the start-up.
void InstallPartsCommands();
} // namespace tessaline::MainWindow
