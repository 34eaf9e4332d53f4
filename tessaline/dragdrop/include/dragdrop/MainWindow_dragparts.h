// Parts dragged onto the panes: loaded when the drag enters a pane, following the pointer and
// fixed where the drag is released, inside one undo record "パーツ配置"; the placement selector
// and the command that puts the selected part on the layer list.
#pragma once

#include "view/QW_UTIL_vectors.h"

#include <QString>

#include <cstdint>

class QComboBox;
class QObject;

namespace tessaline::MainWindow {

constexpr int16_t kDragEnter = 0, kDragLeave = 1, kDragOver = 2;
// LoadDragDropParts: the target part is rotated or scaled.
constexpr int32_t kLoadRefused = -2;

// state 0 enter, 1 leave, 2 over; x, y in pane pixels.
void DrawAreaPicture_DragOver(int16_t Index, QObject* Source, float X, float Y, int16_t State);
// The panes' drop: the drop worker, then the drag source is cleared and a material drag ended.
void DrawAreaPicture_DragDrop(int16_t Index, QObject* Source, float X, float Y);
// The drop worker: file information, then the parts, texture, colour or pack branch.
void DrawAreaPicture_DragDrop2(int16_t Index, float X, float Y);
// The new part's handle, -1 on failure, kLoadRefused when the target is rotated or scaled.
int32_t LoadDragDropParts(int32_t kind, const QString& folder, const QString& name, int32_t length,
                          QW_UTIL::Vector3D& offset, bool countUse);
// The loader of the part replacement command: no undo record, no name, no selection.
int32_t LoadReplacementParts(int32_t kind, const QString& folder, const QString& name,
                             QString& nameBuffer, int32_t& newPart, int32_t length,
                             int32_t& value);
// Floor 0 (basement) to 4 from the names of the part and its ancestors; -1 when none says.
int32_t GetPartsFloorNo(int32_t part);
// Places the dragged part under the pointer (on an object, the base plane or the grid).
void MoveDragDropParts(int16_t pane, int32_t part, int16_t x, int16_t y,
                       const QW_UTIL::Vector3D& layerOffset);
// "選択パーツを階層リストに追加(&L)".
void AddPartsToListMenu_Click();
// An entry chosen in the placement selector.
void AllocateCombo_Click();
// Gives the panes the carried item's drop, hover and give-up.
void ConnectDragPartsCommands();
// Removes the part a palette drag given up had loaded (its undo record is cancelled); removed
// tells whether there was one.
void ResetDragDropParts(bool& removed);
// What the folders below ask of the drag and drop (the view's and the palette's presses giving up
// a drag), filled once by the start-up's list before any window exists.
// It also gives the parts tree's drop and the part replacement the dragged item's file and its part
// loaded; called once by the start-up, before any window exists.
void ConnectDragdropServices();
void ConnectAllocateCombo(QComboBox* combo);

} // namespace tessaline::MainWindow
