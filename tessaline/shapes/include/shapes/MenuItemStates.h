// The shape menu's plug-in items as the plug-in list builds them: each function sets the
// shapes' own items.
#pragma once

#include <QString>

#include <cstdint>

class QMenu;

namespace tessaline::MainWindow {
// No plug-in: the first item and the separator before the list go.
void HidePlugInItems();
// Plug-in `index` under its name, loaded into `menu` when it is not there yet; shown and
// offered or neither.
void ShowPlugInItem(QMenu* menu, int16_t index, const QString& caption, bool shown);
// The plug-in's name as its item shows it.
QString PlugInItemCaption(int16_t index);
// The folder's menu rows, handed to the base by the start-up before any window is built.
void AddShapesMenuRows();
} // namespace tessaline::MainWindow
