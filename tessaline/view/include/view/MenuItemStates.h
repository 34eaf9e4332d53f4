// The view's menu items as the start-up and the later folders set them while they change what
// the panes show (each function sets the view's own item), and what the view decides about the
// items of the folders after it (the walk's undo and paths, the section and simulation display,
// the pane copy commands), kept in the view's record for their owners to answer from.
#pragma once

#include "shell/CameraModes.h"
#include "shell/MenuDecisions.h"
#include "view/ViewCodes.h"

#include <cstdint>

namespace tessaline {

namespace view {
// Kept in the view folder's state (view/ViewState.h).
struct MenuItemValues {
    MenuDecisions MenuDecided;
};
// The view's decisions about other folders' items.
const MenuDecisions& ViewMenuDecisions();
void DecideEnabled(const QString& name, int16_t index, bool on);
void DecideChecked(const QString& name, int16_t index, bool on);
// The answers of a view item that the command mode and the view decide.
MainWindow::MenuState AsModeAndViewDecide(const QString& name);
} // namespace view

namespace QW_UICTL {
// The per-pane copy, image-save and perspective print commands, offered for the panes the split
// layout shows; the mode change and every change of the layout call it.
void UpdatePaneImageMenus();
} // namespace QW_UICTL

namespace MainWindow {
// The camera-mode ticks of the zoom and of the plan and elevation panes.
void CheckBothViewItem(ZoomCameraMode mode, bool on);
void CheckOrthogonalViewItem(OrthogonalCameraMode mode, bool on);
// The perspective correction item, offered and ticked.
void EnablePersModeItem(bool on);
void CheckPersModeItem(bool on);
// The ticks of the parts display modes, the wall display modes and the split layouts.
void CheckPartsDispModeItem(RoofDisplay mode, bool on);
void CheckWallDispModeItem(int16_t mode, bool on);
void CheckSplitLayoutItem(int16_t index, bool on);
// The ceiling fixtures' drawing item, offered and ticked.
void EnablePartsDispDrawTypeItem(bool on);
void CheckPartsDispDrawTypeItem(bool on);
// The grid display's tick.
void CheckGridModeItem(bool on);
// The automatic walk offered.
void EnableAutoPlayItem(bool on);
// The section view's tick (the display menu's 5).
void CheckSectionViewItem(bool on);
} // namespace MainWindow

} // namespace tessaline
