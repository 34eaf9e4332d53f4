// The menu of a right click on a tab of the colour, texture or parts palette: add, rename and
// delete a library folder, make a subfolder, the palette settings and the selected item's
// comment. The kind's tabs are built again after a change.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace tessaline::MainWindow {

// The captions in menu order.
QStringList PaletteTabMenuCaptions();
// Whether the tab is a folder of the kind's library (not a special tab or list).
bool IsLibraryTab(int16_t kind, int16_t tab);
// Strip index (0 colours, 1 textures, 2 parts) and tab under the pointer.
void TabStrip2_TabRightClick(int16_t Index, int16_t Tab);
// Runs the command of a caption on that tab; true when the tabs were built again.
bool RunPaletteTabCommand(int16_t kind, int16_t tab, const QString& caption);
// Lets the three library strips report right clicks.
void ConnectPaletteTabMenu();

} // namespace tessaline::MainWindow
