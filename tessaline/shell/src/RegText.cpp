#include "shell/RegText.h"

#include "shell/KxRegistClass.h"

#include <kx3d/kx3d.h>

namespace tessaline::documents {

bool RegHasValue(int32_t key, const QString& name) {
    return key != 0 && Kxi_RegCheckValue(key, name.toUtf8().constData()) == 0;
}

QString RegGetText(int32_t key, const QString& name) {
    if (!RegHasValue(key, name))
        return QString();
    QString text;
    if (EngineRegistry::GetValueText(key, name.toUtf8().constData(), text) != 0)
        return QString();
    return text;
}

void RegSetText(int32_t key, const QString& name, const QString& value) {
    if (key != 0)
        Kxi_RegSetValueString(key, name.toUtf8().constData(), value.toUtf8().constData());
}

} // namespace tessaline::documents

namespace tessaline::MainWindow {

void RegGetLatestFilePath(const QString& name, QString& path) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Directories");
    // Empty when no folder is remembered: the callers then take their own default folder.
    path = documents::RegHasValue(key, name) ? documents::RegGetText(key, name) : QString();
    Kxi_RegCloseKey(key);
}

void RegSetLatestFilePath(const QString& name, const QString& path) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Directories");
    documents::RegSetText(key, name, path);
    Kxi_RegCloseKey(key);
}

} // namespace tessaline::MainWindow
