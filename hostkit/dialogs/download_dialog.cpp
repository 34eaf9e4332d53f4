// The download dialog: one file fetched over HTTP or HTTPS into a folder on a worker thread,
// while the dialog shows the status and the bytes received and can be cancelled.
//
// The worker hands everything to the dialog as values carried by posted messages, so nothing is
// shared but the cancel flag. The file goes through the HTTP layer's temporary file: only a
// complete 2xx answer replaces the file of that name, so an error page, a cancel or a broken
// transfer leaves an earlier download as it was.
#include <hostkit/Hostkit.h>

#include <classlib/TemplateDialog.h>
#include <msglayer/window_ref.h>
#include <tlhttp/http.h>
#include <tlhttp/url.h>
#include <tlos/dynlib.h>

#include <QCoreApplication>
#include <QProgressBar>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

using classlib::ControlKind;
using classlib::IDCANCEL;
using classlib::IDOK;

constexpr std::uint32_t WM_USER = 0x400;
constexpr std::uint32_t WM_DOWNLOAD_PROGRESS = WM_USER + 100;
constexpr std::uint32_t WM_DOWNLOAD_COMPLETE = WM_USER + 101;
constexpr std::uint32_t WM_DOWNLOAD_ABORTED = WM_USER + 102;
constexpr std::uint32_t WM_DOWNLOAD_ENDED = WM_USER + 103;

constexpr const char* kAgent = "3D Casarel Designer";
constexpr std::size_t kProxyBuffer = 512;
// A data file for a palette (a colour, a texture, a part or an archive of them) is far smaller:
// a server that sends more is refused before it fills the disk.
constexpr std::int64_t kMaxDataFileBytes = 512ll << 20;

struct UrlParts {
    bool secure = false;
    std::string host;
};

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && tlhttp::EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

// The service and server of an absolute http or https address; false for anything else.
bool ParseUrl(std::string_view url, UrlParts& out) {
    std::size_t rest = 0;
    if (StartsWithNoCase(url, "http://")) {
        out.secure = false;
        rest = 7;
    } else if (StartsWithNoCase(url, "https://")) {
        out.secure = true;
        rest = 8;
    } else {
        return false;
    }
    const std::size_t end = url.find_first_of("/?#", rest);
    std::string_view authority =
        url.substr(rest, end == std::string_view::npos ? url.npos : end - rest);
    std::string host;
    int port = 0;
    if (!tlhttp::SplitHostPort(authority, out.secure ? 443 : 80, host, port))
        return false;
    out.host = host;
    return true;
}

// The text after the last '/' of the whole address, the query included.
std::string FileNameOf(const std::string& url) {
    const std::size_t slash = url.rfind('/');
    return slash == std::string::npos ? "~temp.k3d" : url.substr(slash + 1);
}

// A name that would leave the folder, or name no file in it, is not saved.
bool SafeFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('\\') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

const char* StatusText(int status) {
    switch (status) {
    case 200:
        return "ダウンロード開始";
    case 201:
        return "Created";
    case 202:
        return "Accepted";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Moved Temporarily";
    case 304:
        return "Not Modified";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "ファイル未検出";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Inplemented";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        return "";
    }
}

std::string HttpErrorText(int status) {
    return "HTTPエラー " + std::to_string(status);
}

// The proxy of Corelink's connection settings, read again for every download. False when
// Corelink or its proxy export is missing: the system's own settings apply then.
bool GetDownloadProxy(bool secure, tlhttp::Proxy& proxy) {
    platform::HMODULE lib = platform::LoadLibrary("Corelink.dll");
    if (!lib)
        return false;
    using ProxyData = int32_t (*)(int32_t, char*, char*, char*);
    auto data = platform::GetProc<ProxyData>(lib, "VD_CRProxyData");
    if (!data) {
        platform::FreeLibrary(lib);
        return false;
    }
    char server[kProxyBuffer] = {}, user[kProxyBuffer] = {}, password[kProxyBuffer] = {};
    if (data(secure ? 1 : 0, server, user, password) != 0) {
        proxy.host.assign(server, strnlen(server, kProxyBuffer));
        proxy.user.assign(user, strnlen(user, kProxyBuffer));
        proxy.password.assign(password, strnlen(password, kProxyBuffer));
    }
    std::memset(password, 0, sizeof password);
    platform::FreeLibrary(lib);
    return true;
}

// Asks for the server's user name and password after a 401.
class CPasswordDlg : public classlib::TemplateDialog {
public:
    static constexpr int IDD = 105;
    CPasswordDlg() : TemplateDialog(Template()) { setObjectName("CPasswordDlg"); }

    std::string user, password;

protected:
    void OnOK() override {
        user = GetItemText(1001).toStdString();
        password = GetItemText(1002).toStdString();
        EndDialog(IDOK);
    }

private:
    static classlib::DialogTemplate Template() {
        return {
            IDD,
            QStringLiteral("ネットワーク パスワードの入力"),
            QStringLiteral("ＭＳ Ｐゴシック"),
            9,
            {180, 70},
            {{-1, ControlKind::Static, QStringLiteral("ユーザー名(&U):"), {7, 9, 50, 8}},
             {1001, ControlKind::Edit, {}, {60, 7, 113, 12}},
             {-1, ControlKind::Static, QStringLiteral("パスワード(&P):"), {7, 27, 50, 8}},
             {1002, ControlKind::Edit, {}, {60, 25, 113, 12}, classlib::kPassword},
             {IDOK, ControlKind::DefPushButton, QStringLiteral("OK"), {62, 49, 50, 14}},
             {IDCANCEL, ControlKind::PushButton, QStringLiteral("キャンセル"), {123, 49, 50, 14}}}};
    }
};

class CDownloadDialog : public classlib::TemplateDialog {
public:
    static constexpr int IDD = 103;
    CDownloadDialog(QWidget* parent, int x, int y, QString title)
        : TemplateDialog(Template(), parent), title_(std::move(title)), x_(x), y_(y) {
        setObjectName("CDownloadDialog");
        OnCommandId(1504, [this] { StartDownload(); });
        OnCommandId(1503, [this] { autoStart = IsDlgButtonChecked(1503) ? 1 : 0; });
    }
    ~CDownloadDialog() override {
        cancel_ = true;
        if (worker_.joinable())
            worker_.join();
    }

    std::string url, folder, savedName;
    int32_t autoStart = 0;
    bool Cancelled() const { return cancel_; }

protected:
    bool OnInitDialog() override {
        setWindowTitle(title_);
        CenterAt(x_, y_);
        auto* bar = ItemAs<QProgressBar>(1500);
        bar->setRange(0, 100);
        bar->setValue(0);
        if (autoStart == 1) {
            CheckDlgButton(1503, classlib::BST_CHECKED);
            EnableItem(1504, false);
            StartDownload();
        } else {
            SetItemText(1501, QStringLiteral("ダウンロードしますか？"));
            CheckDlgButton(1503, classlib::BST_UNCHECKED);
            EnableItem(1504, true);
            SetState("Asking");
        }
        return true;
    }

    void OnOK() override {} // Enter starts nothing but the default button's own command

    void OnCancel() override {
        cancel_ = true;
        if (!running_)
            EndDialog(IDCANCEL);
    }

    std::int32_t OnWindowMessage(std::uint32_t msg, std::int32_t wParam, std::int32_t lParam,
                                 const QByteArray& payload) override {
        switch (msg) {
        case WM_DOWNLOAD_PROGRESS:
            if (lParam == 1) {
                // The counts travel in the text: received and total, both 64-bit.
                long long received = 0, total = 1;
                std::sscanf(payload.constData(), "%lld %lld", &received, &total);
                const double percent = double(received) / double(std::max(1LL, total)) * 100.0;
                ItemAs<QProgressBar>(1500)->setValue(int(std::clamp(percent, 0.0, 100.0)));
                SetItemText(1501, QString::asprintf("ダウンロード中... %lld Bytes / %lld Bytes",
                                                    received, total));
            } else {
                SetItemText(1501, QString::fromUtf8(payload));
            }
            break;
        case WM_DOWNLOAD_COMPLETE:
            savedName = payload.toStdString();
            ItemAs<QProgressBar>(1500)->setValue(100);
            SetItemText(1501, QStringLiteral("ダウンロードを完了しました"));
            running_ = false;
            EndDialog(IDOK);
            break;
        case WM_DOWNLOAD_ABORTED:
            SetItemText(1501, QStringLiteral("ダウンロードを中止しました"));
            running_ = false;
            EndDialog(IDCANCEL);
            break;
        case WM_DOWNLOAD_ENDED:
            running_ = false;
            SetState("Failed");
            break;
        default:
            (void)wParam;
            break;
        }
        return 0;
    }

private:
    static classlib::DialogTemplate Template() {
        return {
            IDD,
            QStringLiteral("ダウンロード"),
            QStringLiteral("ＭＳ Ｐゴシック"),
            9,
            {210, 61},
            {{1501,
              ControlKind::Static,
              QStringLiteral("ファイルをダウンロードしますか？"),
              {7, 7, 196, 8}},
             {1500, ControlKind::ProgressBar, {}, {7, 19, 196, 10}},
             {1503,
              ControlKind::CheckBox,
              QStringLiteral("次回から自動的にダウンロードを開始する"),
              {7, 33, 196, 8}},
             {1504, ControlKind::DefPushButton, QStringLiteral("OK"), {98, 43, 50, 14}},
             {IDCANCEL, ControlKind::PushButton, QStringLiteral("キャンセル"), {153, 43, 50, 14}}}};
    }

    // The dialog's state, readable by whoever drives it: Asking, Running or Failed.
    void SetState(const char* state) { setProperty("downloadState", state); }

    void CenterAt(int x, int y) {
        move(std::max(0, x - width() / 2), std::max(0, y - height() / 2));
    }

    void StartDownload() {
        if (running_ || worker_.joinable())
            return; // one dialog runs at most one worker
        SetItemText(1501, QStringLiteral("ダウンロード中..."));
        EnableItem(1504, false);
        cancel_ = false;
        running_ = true;
        SetState("Running");
        worker_ = std::thread([this, u = url, f = folder] {
            const int outcome = DownloadWorker(u, f);
            if (outcome == kSuccess)
                Post(WM_DOWNLOAD_COMPLETE, 0, savedName_);
            else if (outcome == kFailure)
                Post(WM_DOWNLOAD_ENDED, 0, {});
        });
    }

    // ---- the worker's side ----
    enum { kSuccess, kFailure, kAborted };

    void Post(std::uint32_t msg, std::int32_t lParam, const std::string& payload) {
        QCoreApplication::postEvent(
            this, new platform::WindowMessageEvent(msg, 0, lParam,
                                                   QByteArray::fromStdString(payload), false, 0));
    }
    void Report(const std::string& text) { Post(WM_DOWNLOAD_PROGRESS, 0, text); }

    // The server's credentials, asked on the dialog's thread; false when the user declined.
    bool AskPassword(std::string& user, std::string& password) {
        bool given = false;
        QMetaObject::invokeMethod(
            this,
            [&] {
                CPasswordDlg dlg;
                if (dlg.DoModal() == IDOK) {
                    given = true;
                    user = dlg.user;
                    password = dlg.password;
                }
            },
            Qt::BlockingQueuedConnection);
        return given;
    }

    int DownloadWorker(const std::string& address, const std::string& target) {
        UrlParts parts;
        if (!ParseUrl(address, parts)) {
            Report("ダウンロード元を参照できません");
            return kFailure;
        }
        const std::string name = FileNameOf(address);
        if (!SafeFileName(name)) {
            Report("保存するファイル名がありません");
            return kFailure;
        }
        std::string path = target;
        if (path.empty() || path.back() != '/')
            path += '/';
        path += name;

        tlhttp::SessionOptions options;
        options.userAgent = kAgent;
        // The proxy's credentials go to the proxy only, never to the server.
        GetDownloadProxy(parts.secure, options.proxy);
        tlhttp::Session session(options);
        Report("インターネットに接続中...");

        std::int64_t lastReported = -1;
        // Which request is running: 0 the first, 1 its retry with a password, 2 the redirect.
        int stage = 0;
        // The answer's status text and "ダウンロード中..." are reported once the headers of the
        // answer whose body is the download have come, before its bytes are counted.
        bool statusShown = false;
        const auto showStatus = [&](int status) {
            if (statusShown)
                return;
            statusShown = true;
            Report(StatusText(status));
            Report("ダウンロード中...");
        };
        tlhttp::Request request;
        request.url = address;
        request.headers.Add("Accept", "text/*");
        request.headers.Add("User-Agent", kAgent);
        request.saveTo = path;
        request.maxBodyBytes = kMaxDataFileBytes;
        request.progress = [&](const tlhttp::Progress& p) {
            if (cancel_)
                return false;
            // Only a successful answer is the download (the redirect's only with 200).
            if (p.status >= 200 && p.status <= 299 && (stage != 2 || p.status == 200))
                showStatus(p.status);
            if (p.now != lastReported && p.now > 0) {
                lastReported = p.now;
                // A total that is missing, not above 0 or past 32 bits counts as 1 byte.
                const std::int64_t total =
                    p.total > 0 && p.total <= INT32_MAX ? p.total : std::int64_t(1);
                Post(WM_DOWNLOAD_PROGRESS, 1, std::to_string(p.now) + " " + std::to_string(total));
            }
            return true;
        };

        tlhttp::Response response;
        auto perform = [&]() -> int {
            const tlhttp::Error e = session.Perform(request, response);
            if (e.code == tlhttp::ErrorCode::kCancelled || cancel_)
                return kAborted;
            if (e.code == tlhttp::ErrorCode::kFile) {
                Report("ファイルを保存できません");
                return kFailure;
            }
            if (e.code == tlhttp::ErrorCode::kTooLarge) {
                Report("ファイルが大きすぎます");
                return kFailure;
            }
            return e ? kFailure : kSuccess;
        };
        if (const int r = perform(); r != kSuccess)
            return Finish(r);

        if (response.status == 401) {
            std::string user, password;
            if (!AskPassword(user, password)) {
                Report("パスワードが違います。アクセスが拒否されました");
                return kFailure;
            }
            request.headers.Set(
                "Authorization",
                "Basic " +
                    QByteArray::fromStdString(user + ":" + password).toBase64().toStdString());
            password.assign(password.size(), '\0');
            stage = 1;
            if (const int r = perform(); r != kSuccess)
                return Finish(r);
        }

        if (response.status == 301 || response.status == 302 || response.status == 303) {
            if (!response.headers.Has("Location")) {
                Report("リダイレクト先が存在しません");
                return kFailure;
            }
            const std::string location = response.headers.Get("Location");
            Report("リダイレクト中...");
            UrlParts to;
            if (!ParseUrl(location, to)) {
                Report("リダイレクト先が正しくありません");
                return kFailure;
            }
            // Only plain targets are followed, and never from a secure address: that would send
            // the request where anyone on the way reads it.
            if (to.secure || parts.secure) {
                Report("リダイレクト先を参照できません");
                return kFailure;
            }
            request.url = location;
            request.headers.Remove("Authorization"); // the first server's, for it alone
            stage = 2;
            if (const int r = perform(); r != kSuccess)
                return Finish(r);
            if (response.status != 200) {
                Report(HttpErrorText(response.status));
                return kFailure;
            }
        }

        const std::string text = StatusText(response.status);
        if (response.status < 200 || response.status > 299 || !response.saved) {
            // Only a successful answer is a download; an error page is not saved.
            Report(text.empty() ? HttpErrorText(response.status) : text);
            return kFailure;
        }
        // A body too short for the layer to report on before its end: the texts come now.
        showStatus(response.status);
        savedName_ = name;
        Report("ダウンロード完了");
        return kSuccess;
    }

    int Finish(int outcome) {
        if (outcome == kAborted)
            Post(WM_DOWNLOAD_ABORTED, 0, {});
        return outcome;
    }

    QString title_;
    int x_, y_;
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    bool running_ = false;  // the worker marker: the dialog thread's own
    std::string savedName_; // the worker's, handed over with the completion
};

} // namespace

HKIT_API int32_t DownloadProgressDoModal(QWidget* parent, int32_t x, int32_t y, const char* title,
                                         const char* url, const char* folder,
                                         std::string* savedName, int32_t* autoStart) {
    CDownloadDialog dlg(parent, x, y, QString::fromUtf8(title ? title : ""));
    dlg.url = url ? url : "";
    dlg.folder = folder ? folder : "";
    dlg.autoStart = autoStart ? *autoStart : 0;
    const int code = dlg.DoModal();
    if (code != IDOK || dlg.Cancelled())
        return 0;
    if (savedName)
        *savedName = dlg.savedName;
    if (autoStart)
        *autoStart = dlg.autoStart;
    return 1;
}
