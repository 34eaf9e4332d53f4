#include "ui/Hlp_Main.h"

#include "shell/HostkitImports.h"
#include "shell/KxRegistClass.h"

#include "ui/QW_UICTL.h"
#include "ui/SRCH_MAIN.h"

#include <corelink/Corelink.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <tlos/dynlib.h>
#include <tlos/process.h>
#include <tlos/profile.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <functional>
#include <utility>

namespace tessaline::Hlp_Main {

namespace {
struct WebPage {
    int16_t index;
    const char* file;
    const char16_t* status;
    const char16_t* name; // how the messages name the page
};
constexpr WebPage kPages[] = {
    {0, "SUPPORT.URL", u"サポート情報ページを開きます", u"サポート情報ページ"},
    {1, "PERSGALLERY.URL", u"パースギャラリーのページを開きます", u"パースギャラリーのページ"},
    {2, "DATACENTER.URL", u"素材データダウンロードページを開きます", u"素材データダウンロードページ"},
    {3, "WEBMAGAZINE.URL", u"Webマガジンのページを開きます", u"Webマガジンのページ"},
    {4, "", u"フォトアルバムのページを開きます", u"フォトアルバムのページ"},
    {5, "BUILDER.URL", u"工務店検索のページを開きます", u"工務店検索のページ"},
    {6, "3DCRHOME.URL", u"Tessaluxのページを開きます", u"Tessaluxのページ"},
    {10, "HOMEPAGE.URL", u"Vardelloのトップページを開きます", u"Vardelloのトップページ"},
    {11, "Center.URL", u"データセンターへ接続します", u"データセンターのページ"},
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

namespace {
// The opener ends on a thread of its own; what it tells is shown on the user interface's.
void OnUiThread(std::function<void()> show) {
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(show), Qt::QueuedConnection);
}

bool OpenerFailed(const platform::RunResult& r) {
    return r.exitCode != 0 || r.signal != 0;
}

const QString& ManualViewerMissingText() {
    static const QString text =
        QStringLiteral("Adobe Readerがセットアップされていないため、マニュアルを読むことができません。\n"
                       "いったんTessaluxを終了させたあと、\n"
                       "Tessaluxセットアップディスクをドライブにセットして、\n"
                       "Adobe Readerのセットアップを行ってください。");
    return text;
}

// The help documents below the installation folder's "help" folder, and how the texts name them.
constexpr const char16_t* kHelpTitles[3] = {u"ユーザーズマニュアル", u"リファレンスマニュアル",
                                            u"建築用語集"};
constexpr const char* kHelpFiles[3] = {"umanLUX.pdf", "rmanLUX.pdf", "builder/index.html"};

QString NotInstalledText(int16_t index) {
    return QString::fromUtf16(kHelpTitles[index]) + QStringLiteral("はセットアップされていません");
}

// The program the classes root registers for the document's type, started by the host library
// as the system starts it (the type's current version, its open or read command, the argument in
// place of its mark); 0 when the type has no program there.
int32_t OpenWithRegisteredProgram(const QString& path) {
    static auto fn = HOSTKIT_FN(ShellOpenCommand);
    if (!fn)
        return 0;
    const QByteArray file = QFile::encodeName(path);
    const QByteArray type = QFile::encodeName(QStringLiteral(".") + QFileInfo(path).suffix());
    return fn(file.constData(), type.constData());
}

// Whatever goes wrong on the way to a document reads as a document that is not installed.
template <class F> void TrapAsNotInstalled(int16_t index, F&& fn) {
    rt::TrapAndReport(std::forward<F>(fn), [index](const rt::Error&) {
        rt::Err.Clear();
        rt::MsgBox(NotInstalledText(index));
    });
}
} // namespace

QString WebPageName(int16_t index) {
    const WebPage* p = Page(index);
    return p ? QString::fromUtf16(p->name) : QString();
}

QString NoAddressText(int16_t index) {
    return WebPageName(index) +
           QStringLiteral("のアドレスがインストールされていないため、ページを開けませんでした。");
}

QString NoBrowserText(int16_t index, const QString& address) {
    return QStringLiteral("ブラウザを起動できなかったため、") + WebPageName(index) +
           QStringLiteral("を開けませんでした。\n既定のブラウザが設定されているか確認してください。\n") +
           address;
}

void OpenWebPage(int16_t index) {
    const WebPage* p = Page(index);
    if (!p)
        return;
    QW_UICTL::SetStatusMessage(QString::fromUtf16(p->status));
    if (index == 4) {
        // The login belongs to the catalogue library, which answers nothing before it started.
        SRCH_MAIN::EnsureSearchStarted();
        LoginAlbum();
        return;
    }
    const QString address = ShortcutAddress(KxRegist().InstallDir() + QString::fromLatin1(p->file));
    // A page that opens nothing must say so: the status text alone reads as if it had opened.
    if (address.isEmpty()) {
        rt::MsgBox(NoAddressText(index));
        return;
    }
    const int32_t started =
        platform::ShellExecuteOpen(address.toStdString(), [index, address](const platform::RunResult& r) {
            if (OpenerFailed(r))
                OnUiThread([index, address] { rt::MsgBox(NoBrowserText(index, address)); });
        });
    if (started <= 32)
        rt::MsgBox(NoBrowserText(index, address));
}

void OpenHelpDocument(int16_t index) {
    if (index < 0 || index > 2)
        return;
    TrapAsNotInstalled(index, [index] {
        const QString path =
            KxRegist().InstallDir() + QStringLiteral("help/") + QString::fromLatin1(kHelpFiles[index]);
        if (!QFileInfo(path).isFile()) {
            rt::MsgBox(NotInstalledText(index));
            return;
        }
        QW_UICTL::SetStatusMessage(QString::fromUtf16(kHelpTitles[index]) + QStringLiteral("を開きます"));
        const int32_t registered = OpenWithRegisteredProgram(path);
        if (registered > 32)
            return;
        if (registered != 0) {
            rt::MsgBox(ManualViewerMissingText());
            return;
        }
        // A type without a registered program goes to the desktop's own association. Its opener
        // starts at once and only then finds whether it has a program for the document, so its
        // end is heard as well as its start.
        const int32_t started = platform::ShellExecuteOpen(
            QFile::encodeName(path).toStdString(), [index](const platform::RunResult& r) {
                if (OpenerFailed(r))
                    OnUiThread([index] {
                        TrapAsNotInstalled(index, [] { rt::MsgBox(ManualViewerMissingText()); });
                    });
            });
        if (started <= 32)
            rt::MsgBox(ManualViewerMissingText());
    });
}

} // namespace tessaline::Hlp_Main

namespace tessaline::MainWindow {
void OpenDataCenterPage() {
    Hlp_Main::OpenWebPage(11);
}
} // namespace tessaline::MainWindow
