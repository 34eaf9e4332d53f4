// The download dialog through the loader, as the main program downloads a data file: the proxy
// stored through Corelink's connection settings dialog, an authenticating proxy and a stand-in
// server on this machine, the dialog driven by a modal runner that watches the worker's messages.
#include "hostkit_fixture.h"

#include <msglayer/window_ref.h>
#include <qtforms/RunModal.h>
#include <tlos/registry.h>

#include <standins/forward_proxy.h>
#include <standins/http_server.h>
#include <standins/raw_peer.h>
#include <standins/test_ca.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using standins::Reply;

constexpr const char* kProxyKey = "Software\\Vardello\\3D Tessalux\\Proxy";
constexpr std::uint32_t kProgress = 0x400 + 100, kEnded = 0x400 + 103;

platform::HMODULE Corelink() {
    static platform::HMODULE lib = platform::LoadLibrary("Corelink.dll");
    return lib;
}

// What the dialog showed and how it ended.
struct Outcome {
    int32_t result = -1;
    std::string name = "untouched";
    int32_t flag = -7;
    std::vector<std::string> texts; // status texts as the worker reported them
    std::vector<std::string> textsBeforeBytes; // those reported before the first byte count
    int countUpdates = 0;
    std::string lastCounts; // the last progress text with counts
    int bar = -1;
    std::string finalText;
    bool failed = false;
    bool askedPassword = false;
};

// What the runner does.
struct Script {
    int32_t autoStart = 0;
    bool tick = false; // tick the auto-start box before starting
    bool start = true; // press OK (when not auto-started)
    bool cancelAtFirstBytes = false;
    const char* user = nullptr; // answer to the password dialog; null declines it
    const char* password = "";
};

class Watcher : public QObject {
public:
    Watcher(QDialog& d, Outcome& run, const Script& script) : d_(d), run_(run), script_(script) {}

    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != platform::WindowMessageEvent::EventType())
            return false;
        const auto* m = static_cast<platform::WindowMessageEvent*>(e);
        if (m->msg == kProgress && m->lParam == 0) {
            run_.texts.push_back(m->payload.toStdString());
            if (run_.countUpdates == 0)
                run_.textsBeforeBytes.push_back(m->payload.toStdString());
        } else if (m->msg == kProgress) {
            ++run_.countUpdates;
            run_.lastCounts = m->payload.toStdString();
            if (script_.cancelAtFirstBytes && run_.countUpdates == 1)
                QTimer::singleShot(0, &d_, [this] { Click(2); });
        } else if (m->msg == kEnded) {
            // The dialog stays open in Failed; the user closes it.
            QTimer::singleShot(0, &d_, [this] {
                run_.failed = d_.property("downloadState").toString() == "Failed";
                run_.finalText = d_.findChild<QLabel*>("1501")->text().toStdString();
                Click(2);
            });
        }
        return false;
    }
    void Click(int id) { d_.findChild<QAbstractButton*>(QString::number(id))->click(); }

private:
    QDialog& d_;
    Outcome& run_;
    const Script& script_;
};

class Download : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY",
                                 "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"})
            ::unsetenv(name);
        ASSERT_NE(HostkitLibrary(), nullptr) << platform::DynlibLastError();
        ASSERT_NE(Corelink(), nullptr) << platform::DynlibLastError();
        ASSERT_TRUE(server.ok());
        platform::RegSetDword(platform::HKEY_CURRENT_USER, kProxyKey, "UsedProxy", 0);
        fs::remove_all("dl");
        fs::create_directory("dl");
    }

    // The user sets the proxy and its user in Corelink's connection settings dialog.
    void StoreProxy(const std::string& host, int port, const char* user, const char* password) {
        ui::ScopedModalRunner runner([&](QDialog& d) -> int {
            if (d.objectName() == "mdProxyUser") {
                d.findChild<QLineEdit*>("1014")->setText(user);
                d.findChild<QLineEdit*>("1015")->setText(password);
                d.findChild<QAbstractButton*>("1")->click();
                return 1;
            }
            d.findChild<QRadioButton*>("1037")->click();
            d.findChild<QLineEdit*>("1014")->setText(QString::fromStdString(host));
            d.findChild<QLineEdit*>("1015")->setText(QString::number(port));
            d.findChild<QAbstractButton*>("1031")->click();
            d.findChild<QAbstractButton*>("1")->click();
            return 1;
        });
        using ProxySet = int32_t (*)();
        ASSERT_EQ(platform::GetProc<ProxySet>(Corelink(), "VD_CRProxySet")(), 1);
    }

    Outcome Fetch(const std::string& url, const Script& script = {}) {
        Outcome run;
        ui::ScopedModalRunner runner([&](QDialog& d) -> int {
            if (d.objectName() == "CPasswordDlg") {
                run.askedPassword = true;
                if (!script.user)
                    return 2;
                d.findChild<QLineEdit*>("1001")->setText(script.user);
                d.findChild<QLineEdit*>("1002")->setText(script.password);
                d.findChild<QAbstractButton*>("1")->click();
                return 1;
            }
            EXPECT_EQ(d.objectName(), "CDownloadDialog");
            Watcher watcher(d, run, script);
            d.installEventFilter(&watcher);
            auto* start = d.findChild<QPushButton*>("1504");
            if (script.autoStart == 1) {
                EXPECT_FALSE(start->isEnabled()) << "auto-start skips the question";
                EXPECT_TRUE(d.findChild<QCheckBox*>("1503")->isChecked());
            } else {
                EXPECT_EQ(d.findChild<QLabel*>("1501")->text(), "ダウンロードしますか？");
                if (script.tick)
                    d.findChild<QCheckBox*>("1503")->click();
                if (script.start)
                    QTimer::singleShot(0, start, [start] { start->click(); });
                else
                    QTimer::singleShot(0, &d,
                                       [&d] { d.findChild<QAbstractButton*>("2")->click(); });
            }
            const int r = d.exec();
            run.bar = d.findChild<QProgressBar*>("1500")->value();
            if (run.finalText.empty())
                run.finalText = d.findChild<QLabel*>("1501")->text().toStdString();
            d.removeEventFilter(&watcher);
            return r;
        });
        run.flag = script.autoStart;
        run.result = HK(DownloadProgressDoModal)(nullptr, 400, 300, "ダウンロード", url.c_str(),
                                                 "dl", &run.name, &run.flag);
        return run;
    }

    static bool Saw(const Outcome& run, const std::string& text) {
        return std::find(run.texts.begin(), run.texts.end(), text) != run.texts.end();
    }

    standins::HttpServer server;
};

std::string Body(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = char('a' + i % 26);
    return s;
}

// The main path: the proxy from the connection settings, one redirect, the bytes counted, the
// name and the check box back to the caller; then a cancelled download keeps that file.
TEST_F(Download, ThroughTheStoredProxyWithOneRedirect) {
    standins::ForwardProxy proxy("alice", "s3cret pass");
    ASSERT_TRUE(proxy.ok());
    StoreProxy("127.0.0.1", proxy.port(), "alice", "s3cret pass");

    const std::string body = Body(5000);
    server.On("GET", "/data/pack.k3d", Reply::Redirect(302, server.Url("/files/real.k3d")));
    Reply real = Reply::Text(body);
    real.pieceSize = 1000;
    real.pieceDelayMs = 20;
    server.On("GET", "/files/real.k3d", real);

    const Outcome run = Fetch(server.Url("/data/pack.k3d"), {.tick = true});
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(run.name, "pack.k3d") << "named after the address asked for, not the redirect";
    EXPECT_EQ(run.flag, 1);
    EXPECT_EQ(Slurp("dl/pack.k3d"), body);
    EXPECT_TRUE(Saw(run, "インターネットに接続中...")) << ::testing::PrintToString(run.texts);
    EXPECT_TRUE(Saw(run, "リダイレクト中..."));
    EXPECT_TRUE(Saw(run, "ダウンロード完了"));
    // The answer's status text and the start of the transfer show before its bytes are counted.
    const std::vector<std::string> beforeBytes = {"インターネットに接続中...", "リダイレクト中...",
                                                  "ダウンロード開始", "ダウンロード中..."};
    EXPECT_EQ(run.textsBeforeBytes, beforeBytes);
    EXPECT_GE(run.countUpdates, 1);
    EXPECT_EQ(run.bar, 100);
    EXPECT_EQ(run.finalText, "ダウンロードを完了しました");

    const auto seen = proxy.Requests();
    ASSERT_EQ(seen.size(), 2u);
    for (const auto& s : seen) {
        EXPECT_EQ(s.method, "GET");
        EXPECT_TRUE(s.authorized) << "the proxy gets its credentials, the redirect included";
    }
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& r : requests) {
        EXPECT_EQ(r.Header("User-Agent"), "3D Casarel Designer");
        EXPECT_EQ(r.Header("Accept"), "text/*");
        EXPECT_EQ(r.Header("Authorization"), "") << "the server never sees the proxy's user";
        EXPECT_EQ(r.Header("Proxy-Authorization"), "");
    }

    // A cancel during the transfer: the earlier file stays whole, no partial file is left.
    Reply slow = Reply::Text(Body(20000));
    slow.pieceSize = 500;
    slow.pieceDelayMs = 30;
    server.On("GET", "/files/real.k3d", slow);
    const Outcome cancelled = Fetch(server.Url("/data/pack.k3d"), {.cancelAtFirstBytes = true});
    EXPECT_EQ(cancelled.result, 0);
    EXPECT_EQ(cancelled.name, "untouched");
    EXPECT_EQ(cancelled.flag, 0) << "the caller's flag as it was";
    EXPECT_EQ(cancelled.finalText, "ダウンロードを中止しました");
    EXPECT_EQ(Slurp("dl/pack.k3d"), body);
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator("dl"))
        files.push_back(e.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"pack.k3d"});
}

TEST_F(Download, FailuresStayOpenWithTheirReasonAndChangeNothing) {
    server.On("GET", "/missing.k3d", Reply::Text("<html>not here</html>", 404));
    server.On("GET", "/to-secure.k3d", Reply::Redirect(302, "https://127.0.0.1:1/x.k3d"));
    server.On("GET", "/twice.k3d", Reply::Redirect(301, server.Url("/again.k3d")));
    server.On("GET", "/again.k3d", Reply::Redirect(302, server.Url("/final.k3d")));
    server.On("GET", "/nowhere.k3d", Reply{303, {}, "", "text/plain"});
    server.On("GET", "/relative.k3d", Reply::Redirect(302, "elsewhere.k3d"));
    server.On("GET", "/locked.k3d", Reply::Text("who are you", 401));
    server.On("GET", "/teapot.k3d", Reply::Text("short and stout", 418));
    struct Case {
        std::string url;
        std::string text;
    } cases[] = {
        {"ftp://127.0.0.1/a.k3d", "ダウンロード元を参照できません"},
        {"not a url", "ダウンロード元を参照できません"},
        {server.Url("/missing.k3d"), "ファイル未検出"},
        {server.Url("/to-secure.k3d"), "リダイレクト先を参照できません"},
        {server.Url("/twice.k3d"), "HTTPエラー 302"},
        {server.Url("/nowhere.k3d"), "リダイレクト先が存在しません"},
        {server.Url("/relative.k3d"), "リダイレクト先が正しくありません"},
        {server.Url("/locked.k3d"), "パスワードが違います。アクセスが拒否されました"},
        {server.Url("/teapot.k3d"), "HTTPエラー 418"},
        {server.Url("/folder/"), "保存するファイル名がありません"},
        {server.Url("/folder/.."), "保存するファイル名がありません"},
        {server.Url("/folder/a\\b.k3d"), "保存するファイル名がありません"},
    };
    for (const Case& c : cases) {
        const std::size_t before = server.RequestCount();
        const Outcome run = Fetch(c.url, {.autoStart = 1});
        EXPECT_EQ(run.result, 0) << c.url;
        EXPECT_TRUE(run.failed) << c.url;
        EXPECT_EQ(run.finalText, c.text) << c.url;
        EXPECT_EQ(run.name, "untouched") << c.url;
        EXPECT_EQ(run.flag, 1) << c.url;
        if (c.text == "ダウンロード元を参照できません" ||
            c.text == "保存するファイル名がありません") {
            EXPECT_EQ(server.RequestCount(), before) << c.url << ": refused before connecting";
        }
    }
    EXPECT_TRUE(fs::is_empty("dl")) << "no error page is saved";
}

// A secure download follows no redirect to a plain address, and a file past what a data file can
// be is refused before it fills the disk; neither leaves a file.
TEST_F(Download, SecureSourcesStaySecureAndOversizedFilesAreRefused) {
    standins::TestCa ca;
    ASSERT_TRUE(ca.ok()) << ca.error();
    standins::HttpServer secure(ca);
    ASSERT_TRUE(secure.ok());
    ::setenv("TL_HTTP_EXTRA_CA", ca.caFile().c_str(), 1);
    secure.On("GET", "/moved.k3d", Reply::Redirect(302, server.Url("/plain.k3d")));
    server.On("GET", "/plain.k3d", Reply::Text("in the clear"));
    standins::RawPeer huge({{standins::Step::ReadUntil("\r\n\r\n"),
                             standins::Step::Write("HTTP/1.1 200 OK\r\nContent-Length: " +
                                                   std::to_string(600ll << 20) + "\r\n\r\nxx"),
                             standins::Step::Close()}});
    ASSERT_TRUE(huge.ok());
    struct Case {
        std::string url;
        std::string text;
    } cases[] = {
        {secure.Url("/moved.k3d"), "リダイレクト先を参照できません"},
        {"http://" + huge.HostPort() + "/big.k3d", "ファイルが大きすぎます"},
    };
    for (const Case& c : cases) {
        const Outcome run = Fetch(c.url, {.autoStart = 1});
        EXPECT_TRUE(run.failed) << c.url;
        EXPECT_EQ(run.finalText, c.text) << c.url;
    }
    ::unsetenv("TL_HTTP_EXTRA_CA");
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_TRUE(fs::is_empty("dl"));
}

TEST_F(Download, PasswordRetryCountsAndNames) {
    // A 401 asks the user once and sends the request again with those credentials.
    server.On("GET", "/members/plan.k3d", [](const standins::RecordedRequest& r) {
        return r.Header("Authorization") == "Basic " + std::string("Ym9iOmh1bnRlcjI=")
                   ? Reply::Text("members only")
                   : Reply::Text("no", 401);
    });
    Outcome run = Fetch(server.Url("/members/plan.k3d"), {.user = "bob", .password = "hunter2"});
    EXPECT_TRUE(run.askedPassword);
    EXPECT_EQ(run.result, 1) << run.finalText;
    EXPECT_EQ(run.flag, 0);
    EXPECT_EQ(Slurp("dl/plan.k3d"), "members only");

    // No Content-Length: the total is one byte and the bar stands full.
    Reply chunked = Reply::Text("0123456789");
    chunked.chunked = true;
    server.On("GET", "/stream.k3d", chunked);
    run = Fetch(server.Url("/stream.k3d"));
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(run.bar, 100);
    EXPECT_EQ(run.lastCounts, "10 1") << "received over a total of 1 byte";
    EXPECT_EQ(Slurp("dl/stream.k3d"), "0123456789");

    // The name is cut from the whole address, its query included.
    server.On("GET", "/get", Reply::Text("q"));
    run = Fetch(server.Url("/get?file=parts/chair.k3d"), {.autoStart = 1});
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(run.name, "chair.k3d");
    EXPECT_EQ(run.flag, 1);
    EXPECT_EQ(Slurp("dl/chair.k3d"), "q");

    // Cancel while asking: nothing is fetched.
    const std::size_t before = server.RequestCount();
    run = Fetch(server.Url("/stream.k3d"), {.tick = true, .start = false});
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.flag, 0) << "the ticked box is not handed back";
    EXPECT_EQ(server.RequestCount(), before);
}

} // namespace

namespace {

// Lengths that tell nothing. The HTTP layer refuses an answer whose length is no number or more
// than it sends: the dialog fails as on a broken connection once the answer's 200 has started
// the transfer, and an earlier file stays; a length past any data file is refused as too large.
// A length of 0 saves an empty file.
TEST_F(Download, ContentLengthsThatTellNothing) {
    struct Case {
        const char* length;
        int32_t result;
        const char* text = "ダウンロード中...";
    } cases[] = {{"-5", 0}, {"junk", 0}, {"99999999999", 0, "ファイルが大きすぎます"}, {"0", 1}};
    for (const Case& c : cases) {
        standins::RawPeer peer(
            {{standins::Step::ReadUntil("\r\n\r\n"),
              standins::Step::Write(std::string("HTTP/1.0 200 OK\r\nContent-Length: ") + c.length +
                                    "\r\n\r\nabc"),
              standins::Step::Close()}});
        ASSERT_TRUE(peer.ok());
        Spit("dl/len.k3d", "earlier");
        const Outcome run = Fetch("http://" + peer.HostPort() + "/len.k3d", {.autoStart = 1});
        EXPECT_EQ(run.result, c.result) << c.length;
        if (c.result == 0) {
            EXPECT_TRUE(run.failed) << c.length;
            EXPECT_EQ(run.finalText, c.text) << c.length;
            EXPECT_EQ(Slurp("dl/len.k3d"), "earlier") << c.length;
        } else {
            EXPECT_EQ(Slurp("dl/len.k3d"), "") << c.length;
        }
    }
}

} // namespace
