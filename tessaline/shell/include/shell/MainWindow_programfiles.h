// Files below the installation that the window's controls and exports use: the toolbar
// pictures and the 3D DXF converter.
#pragma once

#include <QString>

namespace tessaline::MainWindow {

// The four state pictures of a bitmap key: ProgramDir + "bitmap/toolbar/" + key + "_n.bmp".
QString ToolbarBitmapPath(const QString& key, int n);
// Kept in the base's state (shell/ShellState.h).
struct ProgramFileValues {
    // The 3D DXF converter found at start-up; empty when it is not installed.
    QString DxfConverterPath;
};
// InstallDir + "k3d2dxf/k3d2dxf.exe" when that file exists, else empty.
QString GetDxfConverterPath();

} // namespace tessaline::MainWindow
