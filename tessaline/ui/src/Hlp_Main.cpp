#include "ui/Hlp_Main.h"

#include "shell/KxRegistClass.h"

#include "ui/QW_UICTL.h"

#include <qtforms/rt_msgbox.h>
#include <tlos/process.h>

#include <QFile>
#include <QFileInfo>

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

void OpenHelpDocument(int16_t index) {
    static const char16_t* const kTitles[3] = {u"ユーザーズマニュアル", u"リファレンスマニュアル",
                                               u"建築用語集"};
    static const char* const kFiles[3] = {"umanLUX.pdf", "rmanLUX.pdf", "builder/index.html"};
    if (index < 0 || index > 2)
        return;
    const QString title = QString::fromUtf16(kTitles[index]);
    const QString path =
        KxRegist().InstallDir() + QStringLiteral("help/") + QString::fromLatin1(kFiles[index]);
    if (!QFileInfo::exists(path)) {
        rt::MsgBox(title + QStringLiteral("はセットアップされていません"));
        return;
    }
    QW_UICTL::SetStatusMessage(title + QStringLiteral("を開きます"));
    platform::ShellExecuteOpen(QFile::encodeName(path).toStdString());
}

} // namespace tessaline::Hlp_Main

namespace tessaline::MainWindow {
void OpenDataCenterPage() {
    Hlp_Main::OpenWebPage(11);
}
} // namespace tessaline::MainWindow
