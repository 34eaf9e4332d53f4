// The main window's parts editing commands that other subsystems call, the lock state of the
// current shape and the layer new parts are placed into.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::MainWindow {

// "プロパティ(&E)...": the property dialog of the selected shape or part.
void StartAllocateSelection();
// Opens the property sheet (model or shape -1) or the shape's dialog; the part is the selected.
void Mai_AllocateObject(int32_t part, int32_t model, int32_t shape, int32_t kind);
// The property sheet of the top part.
void RootPropertyMenu_Click();
// The items of "属性編集(&M)" by index.
void EditAttributeSubMenu_Click(int16_t Index);
void EditPartsLight();
// "パーツ配置基準点設定(&G)...": the origin dialog on the selected part.
void EditPartsBasePoint(int16_t flag);
// The mid-way motion dialog of a part above 0; the pane is not read. result: the dialog's.
void ShowActionView(int16_t view, int32_t part, int16_t& result);
// "建具を開閉する(動作途中で止める)(&K)...": the mid-way motion dialog of the selected part.
void ViewActionMenu_Click();
// True when what lies under the perspective pane's point belongs to a part that answers a
// click in the walk-through: a motion, a motion route or link files, below the level.
bool IsActionPartAtPoint(float x, float y);
// "*パーツ属性設定...": the attribute dialog of the selected part.
void SetAttributeMenu_Click();
// "配置基準位置の設定(&A)...": the placement base dialog.
void AllocateBaseSet_Click();
// "原点設定(&C)...": the reference point of the selected part, else of the current level.
void StartPointMenu_Click();
// Binds the commands above to their menu items.
void ConnectPartsCommands();

} // namespace tessaline::MainWindow

namespace tessaline::MDL_MAIN {
// True when the selected shape's three mouse-edit handle switches are all off.
bool IsCurrentShapeLocked();
// The same for a given shape.
bool IsShapeLocked(int32_t model, int32_t shape);
// 1 locks the current shape's handles (all switches 0), anything else unlocks them (7); the
// global switches follow the shape's.
void SetCurrentShapeLock(int16_t state);
// The layer new parts go into: the placement layer in the floor mode, else the current level.
int32_t GetAllocateLayer();
// Stores the placement base of the current selection under "Environment".
void SaveAllocateBase();
} // namespace tessaline::MDL_MAIN

namespace tessaline::QW_MAIN {
// Gives the engine's handles the part's switches: the group part moves only; other parts show
// no size handle and a plain rotation handle unless size and tilt may be dragged.
void SetPartHandles(int32_t part);
} // namespace tessaline::QW_MAIN
