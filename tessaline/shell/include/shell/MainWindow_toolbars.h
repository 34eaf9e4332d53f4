// Construction of the main window's toolbars and tab strips at load: every button with its four
// state pictures and tip, the gaps, separators, drop-down arrows, the viewpoint combo and its
// spin, the pane bars, the modelling bar, the floor tabs and the palette folder tabs. Item
// indices fixed here are what the toolbar events and the enabling services address.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::MainWindow {

// Target codes of Mai_AddToolbarButton.
constexpr int16_t kTargetMainToolBar = 0;
constexpr int16_t kTargetOrthoViewBars = 1; // ViewBar(0), (1) and (2)
constexpr int16_t kTargetModelingToolBar = 4;

// Main toolbar items that are not buttons, by index.
constexpr int16_t kRoofDropDownItem = 33;
constexpr int16_t kWallDropDownItem = 36;
constexpr int16_t kViewComboItem = 39;
constexpr int16_t kViewSpinItem = 40;
constexpr int16_t kLayerComboItem = 55;

// Builds the bars and tab strips once, at the main window's load.
void BuildToolbarsAndPalettes();
// Appends one button to the bar or bars of the target code and sets its tip; the index must be
// the one the new button gets on each bar (not checked). Other target codes append nothing.
void Mai_AddToolbarButton(int16_t& target, int16_t& index, QString& tip, QString& key);
// The four state pictures of a bitmap key: ProgramDir + "bitmap/toolbar/" + key + "_n.bmp".
QString ToolbarBitmapPath(const QString& key, int n);

} // namespace tessaline::MainWindow

namespace tessaline::MainWindow {
// The 3D DXF converter found at start-up; empty when it is not installed.
inline QString DxfConverterPath;
// InstallDir + "k3d2dxf/k3d2dxf.exe" when that file exists, else empty.
QString FindDxfConverter();
// Makes the menu items the design leaves hidden or disabled available, and offers the 3D DXF
// export only with its converter; the last step of the toolbar construction.
void ShowOptionalMenus();
} // namespace tessaline::MainWindow
