#include "ui/Hlp_Main.h"

#include "shell/KxRegistClass.h"

#include "ui/QW_UICTL.h"

#include <corelink/Corelink.h>
#include <qtforms/rt_msgbox.h>
#include <tlos/dynlib.h>
#include <tlos/process.h>
#include <tlos/profile.h>

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace tessaline::Hlp_Main {

namespace {
struct WebPage {
    int16_t index;
    const char* file;
    const char16_t* status;
};
constexpr WebPage kPages[] = {
    {0, "SUPPORT.URL", u"サポート情報ページを開きます"},
    {1, "PERSGALLERY.URL", u"パースギャラリーのページを開きます"},
    {2, "DATACENTER.URL", u"素材データダウンロードページを開きます"},
    {3, "WEBMAGAZINE.URL", u"Webマガジンのページを開きます"},
    {4, "", u"フォトアルバムのページを開きます"},
    {5, "BUILDER.URL", u"工務店検索のページを開きます"},
    {6, "3DCRHOME.URL", u"Tessaluxのページを開きます"},
    {10, "HOMEPAGE.URL", u"Vardelloのトップページを開きます"},
    {11, "Center.URL", u"データセンターへ接続します"},
};

const WebPage* Page(int16_t index) {
    for (const WebPage& p : kPages)
        if (p.index == index)
            return &p;
    return nullptr;
}

// The album login of the catalogue library, bound by name at its first use; 0 without it.
int32_t LoginAlbum() {
    static const auto fn = [] {
        platform::HMODULE lib = platform::LoadLibrary("Corelink.dll");
        auto f = lib ? platform::GetProc<decltype(&::VD_LoginAlbum)>(lib, "VD_LoginAlbum") : nullptr;
        if (!f)
            platform::OutputDebugString("Corelink.dll VD_LoginAlbum: " + platform::DynlibLastError());
        return f;
    }();
    return fn ? fn() : 0;
}
} // namespace

QString WebPageFile(int16_t index) {
    const WebPage* p = Page(index);
    return p ? QString::fromLatin1(p->file) : QString();
}

QString WebPageStatus(int16_t index) {
    const WebPage* p = Page(index);
    return p ? QString::fromUtf16(p->status) : QString();
}

QString ShortcutAddress(const QString& shortcutFile) {
    if (!QFileInfo(shortcutFile).isFile())
        return {};
    const std::string url = platform::IniGetString(QFile::encodeName(shortcutFile).toStdString(),
                                                   "InternetShortcut", "URL");
    const QUrl address(QString::fromStdString(url).trimmed(), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return address.toString(QUrl::FullyEncoded);
}

void OpenWebPage(int16_t index) {
    const WebPage* p = Page(index);
    if (!p)
        return;
    QW_UICTL::SetStatusMessage(QString::fromUtf16(p->status));
    if (index == 4) {
        LoginAlbum();
        return;
    }
    const QString address = ShortcutAddress(KxRegist().InstallDir() + QString::fromLatin1(p->file));
    if (address.isEmpty()) {
        platform::OutputDebugString("no web address in " + std::string(p->file));
        return;
    }
    platform::ShellExecuteOpen(address.toStdString());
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
    if (!QFileInfo(path).isFile()) {
        rt::MsgBox(title + QStringLiteral("はセットアップされていません"));
        return;
    }
    QW_UICTL::SetStatusMessage(title + QStringLiteral("を開きます"));
    if (platform::ShellExecuteOpen(QFile::encodeName(path).toStdString()) <= 32)
        rt::MsgBox(QStringLiteral("Adobe Readerがセットアップされていないため、マニュアルを読むことができません。\n"
                                  "いったんTessaluxを終了させたあと、\n"
                                  "Tessaluxセットアップディスクをドライブにセットして、\n"
                                  "Adobe Readerのセットアップを行ってください。"));
}

} // namespace tessaline::Hlp_Main

namespace tessaline::MainWindow {
void OpenDataCenterPage() {
    Hlp_Main::OpenWebPage(11);
}
} // namespace tessaline::MainWindow
