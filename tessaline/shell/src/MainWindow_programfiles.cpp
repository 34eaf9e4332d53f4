// Program files the window's bars and menus look for below the installation.
#include "shell/MainWindow_programfiles.h"

#include "shell/KxRegistClass.h"

#include <QFileInfo>

namespace tessaline::MainWindow {

QString ToolbarBitmapPath(const QString& key, int n) {
    return KxRegist().ProgramDir() + QStringLiteral("bitmap/toolbar/") + key + u'_' +
           QString::number(n) + QStringLiteral(".bmp");
}

QString GetDxfConverterPath() {
    const QString path = KxRegist().InstallDir() + QStringLiteral("k3d2dxf/k3d2dxf.exe");
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace tessaline::MainWindow
