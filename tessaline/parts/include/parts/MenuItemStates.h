// The parts' menu items as the start-up and the later folders set them (each function sets the
// parts' own item), and what the parts decide about the items of the folders after them (the
// ceiling fixtures' drawing item), kept in the parts' record for their owners to answer from.
#pragma once

#include "shell/MenuDecisions.h"

#include <QString>

#include <cstdint>

namespace tessaline {

namespace parts {
// The parts' decisions about other folders' items, kept in the parts folder's state
// (parts/PartsState.h) and read by their owners.
struct MenuItemValues {
    MenuDecisions MenuDecided;
};
const MenuDecisions& PartsMenuDecisions();
} // namespace parts

namespace MainWindow {
// The tick of the perspective pane's working plane (0 XY, 1 XZ, 2 YZ).
void CheckPersAxisItem(int16_t plane, bool on);
// The lock item's tick, as the Edit menu opens.
void CheckLockItem(bool on);
// The snap-to-grid tick.
void CheckAlignToGridItem(bool on);
// The numeric viewpoint dialog's item offered.
void EnableViewEasySetItem(bool on);
// The undo item (0) offered under a caption of its own (a navigation's change of the view).
void OfferUndoItem(const QString& caption);
// The undo (0) or redo (1) item under the caption of the step it would take, offered or not
// (the command mode asks, while the Edit menu is on).
void SetUndoMenuState(int16_t index, const QString& caption, bool enabled);
} // namespace MainWindow

} // namespace tessaline
