// The shape menu's check marks, and its plug-in items as the plug-in list builds them: each
// function sets the shapes' own items.
#pragma once

#include <QString>

#include <cstdint>

class QMenu;

namespace tessaline::MainWindow {
// Puts the check mark of the basic-shape menu on the item of that creation mode (1 to 8 the
// shape kinds, 9 wall, 10 roof, 99 floor or ceiling; others none) and enables the plug-in item
// only with plug-ins registered; -1 (creation ended) also removes the panes' rubber bands.
void CheckShapeCreateMenu(int16_t kind);
// No plug-in: the first item and the separator before the list go.
void HidePlugInItems();
// Plug-in `index` under its name, loaded into `menu` when it is not there yet; shown and
// offered or neither.
void ShowPlugInItem(QMenu* menu, int16_t index, const QString& caption, bool shown);
// The plug-in's name as its item shows it.
QString PlugInItemCaption(int16_t index);
} // namespace tessaline::MainWindow
