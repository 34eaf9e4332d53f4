#include "ui/QW_UICTL_layers.h"

#include "shell/KxRegistClass.h"

#include <tlos/acp.h>

#include <QDir>
#include <QFile>

namespace tessaline::QW_UICTL {

void LockLayerControls() {
    LayerControlsLocked = true;
}
void UnlockLayerControls() {
    LayerControlsLocked = false;
}
void RemoveLayerComboItem(int32_t, int32_t) {}

QString GetProductPageBase() {
    QFile f(QDir(KxRegist().InstallDir()).filePath(QStringLiteral("Product")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString line = QString::fromStdString(acp::Decode(f.readLine().toStdString())).trimmed();
    // One delimited item: a quoted item runs to its closing quote, a bare one to the comma.
    if (line.startsWith(u'"')) {
        const qsizetype end = line.indexOf(u'"', 1);
        return end < 0 ? line.mid(1) : line.mid(1, end - 1);
    }
    return line.section(u',', 0, 0).trimmed();
}


} // namespace tessaline::QW_UICTL

namespace tessaline::MainWindow {
void Mai_PartsLayerListToMenu() {}
} // namespace tessaline::MainWindow
