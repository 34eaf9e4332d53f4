#include "ui/Hlp_Main.h"

#include "shell/KxRegistClass.h"

#include <tlos/process.h>

namespace tessaline::Hlp_Main {

QString WebPageFile(int16_t index) {
    switch (index) {
    case 0:
        return QStringLiteral("SUPPORT.URL");
    case 1:
        return QStringLiteral("PERSGALLERY.URL");
    case 2:
        return QStringLiteral("DATACENTER.URL");
    case 3:
        return QStringLiteral("WEBMAGAZINE.URL");
    case 5:
        return QStringLiteral("BUILDERSEARCH.URL");
    case 6:
        return QStringLiteral("3DCRHOME.URL");
    case 10:
        return QStringLiteral("HOMEPAGE.URL");
    case 11:
        return QStringLiteral("Center.URL");
    default:
        return {};
    }
}

void OpenWebPage(int16_t index) {
    const QString file = WebPageFile(index);
    if (file.isEmpty())
        return;
    platform::ShellExecuteOpen((KxRegist().InstallDir() + file).toStdString());
}

} // namespace tessaline::Hlp_Main

namespace tessaline::MainWindow {
void OpenDataCenterPage() {
    Hlp_Main::OpenWebPage(11);
}
} // namespace tessaline::MainWindow
