// Renderlink as Rendrix, Hostkit and Corelink meet it: loaded by its Windows name and bound by
// name, against an HTTPS stand-in of the web service and a plain one of the render server.
#include "renderlink/Renderlink.h"
#include "settings.h"

#include <corelink/mdRegEx.h>
#include <corelink/stored_password.h>
#include <standins/forward_proxy.h>
#include <standins/http_server.h>
#include <standins/private_keyring.h>
#include <standins/test_ca.h>
#include <tlos/dynlib.h>
#include <tlos/paths.h>
#include <tlos/registry.h>
#include <tltest/responders.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <qtforms/RunModal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstring>
#include <ctime>
#include <set>

using namespace platform;

namespace {

// Loaded for each test and freed after it: the library remembers a login for as long as it is
// loaded, and each test starts as a program that has not logged in yet.
HMODULE g_library = nullptr;
HMODULE Library() {
    if (!g_library)
        g_library = LoadLibrary("Renderlink.dll");
    return g_library;
}
void FreeTheLibrary() {
    if (g_library)
        FreeLibrary(g_library);
    g_library = nullptr;
}
#define RL(name) (reinterpret_cast<decltype(&::name)>(Bind(#name)))
void* Bind(const char* name) {
    void* f = Library() ? GetProcAddress(Library(), name) : nullptr;
    if (!f)
        ADD_FAILURE() << "Renderlink lacks " << name << ": " << DynlibLastError();
    return f;
}

const std::string kService = "/RenderService/Service.asmx/";

standins::Reply Xml(const std::string& inner) {
    return standins::Reply::Text("<?xml version=\"1.0\"?>\n<result>\n" + inner + "\n</result>\n");
}

void SetSetting(const char* name, const std::string& value) {
    RegKey key = RegKey::Create(HKEY_CURRENT_USER,
                                std::string(renderlink::kServiceKey) + "\\" + renderlink::kSettingsSubKey);
    corelink::mdRegEx().SetRegStr(key.get(), name, value, true);
}
void SetInfo(const char* name, const std::string& value) {
    RegKey key = RegKey::Create(HKEY_CURRENT_USER, renderlink::kRenderInfoKey);
    corelink::mdRegEx().SetRegStr(key.get(), name, value, true);
}
void SetInfoInt(const char* name, int32_t value) {
    RegKey key = RegKey::Create(HKEY_CURRENT_USER, renderlink::kRenderInfoKey);
    corelink::mdRegEx().SetRegInt(key.get(), name, value, true);
}
std::string Info(const char* name) {
    RegKey key = RegKey::Open(HKEY_CURRENT_USER, renderlink::kRenderInfoKey);
    std::string v;
    return corelink::mdRegEx().GetRegStr(key.get(), name, v, "", 1024, key.ok());
}

std::string Field(const standins::RecordedRequest& r, const std::string& name) {
    const std::string body = "&" + r.body + "&";
    const std::size_t at = body.find("&" + name + "=");
    if (at == std::string::npos)
        return "<absent>";
    const std::size_t from = at + name.size() + 2;
    return body.substr(from, body.find('&', from) - from);
}

class Renderlink : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ca.ok()) << ca.error();
        ASSERT_TRUE(web.ok());
        setenv("TL_HTTP_EXTRA_CA", ca.caFile().c_str(), 1);
        SetSetting("WebServiceHost", "127.0.0.1:" + std::to_string(web.port()));
        SetSetting("WebServiceScheme", "https");
        SetSetting("RenderServerHost", "127.0.0.1:" + std::to_string(render.port()));
        ASSERT_NE(Library(), nullptr) << DynlibLastError();
    }
    void TearDown() override {
        RL(PRSMR_Terminate)();
        FreeTheLibrary();
    }

    std::vector<std::string> Methods() const {
        std::vector<std::string> out;
        for (const auto& r : web.Requests())
            out.push_back(r.path.substr(kService.size()));
        return out;
    }
    // A login that the stand-in accepts, done silently through a fresh key.
    void LogIn() {
        web.On("POST", kService + "renderLogin2", Xml("<status>0</status>"));
        SetInfo("User", "user@example.com");
        SetInfo("Password", corelink::Scramble("secret1"));
        SetInfo("LoginTime", corelink::Scramble(std::to_string(std::time(nullptr))));
        SetInfo("LoginKey", "0123456789ABCDEF0123456789abcdef");
        char key[260] = "0123456789ABCDEF0123456789abcdef";
        ASSERT_EQ(RL(PRSMR_MRLoginEx)(key), 1);
    }

    standins::TestCa ca;
    standins::HttpServer web{ca};
    standins::HttpServer render;
};

} // namespace

TEST_F(Renderlink, ExportsTheFifteenNamesWithTheirOrdinals) {
    const char* names[] = {"PRSMR_GenageteJobID",   "PRSMR_GetRendrixProxyLoginInfo",
                           "PRSMR_Init",            "PRSMR_InitEx",
                           "PRSMR_LoginMentalRay",  "PRSMR_MRAborted",
                           "PRSMR_MRCanceled",      "PRSMR_MRCompleted",
                           "PRSMR_MRGenerateJobID", "PRSMR_MRGetZanPoint",
                           "PRSMR_MRLogin",         "PRSMR_MRLoginEx",
                           "PRSMR_MRProxySet",      "PRSMR_SetParent",
                           "PRSMR_Terminate"};
    auto* table = static_cast<const OrdinalEntry*>(GetProcAddress(Library(), "tl_ordinal_table"));
    ASSERT_NE(table, nullptr);
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_NE(GetProcAddress(Library(), names[i]), nullptr);
        EXPECT_EQ(table[i].ordinal, i + 1);
        EXPECT_STREQ(table[i].name, names[i]);
    }
    EXPECT_EQ(table[15].name, nullptr);
    // Before any initialisation the calls that need it answer 0 and Terminate is harmless.
    char id[256] = {};
    EXPECT_EQ(RL(PRSMR_MRCompleted)("J"), 0);
    EXPECT_EQ(RL(PRSMR_MRGenerateJobID)(100, 0, id), 0);
    EXPECT_EQ(RL(PRSMR_SetParent)(5), nullptr);
    RL(PRSMR_Terminate)();
    RL(PRSMR_Terminate)();
    EXPECT_EQ(web.RequestCount(), 0u);
}

TEST_F(Renderlink, LoginDialogSucceedsRefusesAWrongPasswordAndReportsAClosedPort) {
    SetInfo("User", "user@example.com");
    web.On("POST", kService + "renderLogin2", [](const standins::RecordedRequest& r) {
        return Field(r, "pPassword") == "secret1"
                   ? Xml("<status>0</status>")
                   : Xml("<status>1</status>\n<messageID>24</messageID>");
    });
    tltest::MessageBoxScript boxes({IDOK, IDOK});
    std::vector<std::string> passwords = {"wrong", "secret1"};
    int shown = 0;
    ui::ScopedModalRunner runner([&](QDialog& d) -> int {
        ++shown;
        EXPECT_EQ(d.objectName(), "mdMentalRayLoginDialog");
        EXPECT_EQ(d.findChild<QLineEdit*>("1002")->text(), "user@example.com");
        for (const std::string& p : passwords) {
            d.findChild<QLineEdit*>("1001")->setText(QString::fromStdString(p));
            d.findChild<QAbstractButton*>("1")->click();
            if (d.result() == 1)
                return 1;
        }
        d.findChild<QAbstractButton*>("2")->click();
        return 2;
    });
    char key[260] = {};
    EXPECT_EQ(RL(PRSMR_MRLoginEx)(key), 1);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text, "ログインID、またはパスワードが不正です");
    EXPECT_EQ(boxes.requests()[0].title, "エラー");
    EXPECT_EQ(std::strlen(key), 32u);
    EXPECT_EQ(corelink::ReadStoredPassword(HKEY_CURRENT_USER, renderlink::kRenderInfoKey,
                                           "LoginKey", 520),
              key);
    EXPECT_NE(Info("LoginKey"), key); // kept as a password is, never as it stands
    EXPECT_EQ(corelink::Unscramble(Info("Password")), "secret1"); // kept for the key's caller
    EXPECT_FALSE(corelink::Unscramble(Info("LoginTime")).empty());
    RL(PRSMR_Terminate)();

    // The service on a closed port: the dialog tells so and the login fails when cancelled.
    SetSetting("WebServiceHost", "127.0.0.1:1");
    passwords = {"secret1"};
    boxes.Push(IDOK);
    char none[260] = {};
    EXPECT_EQ(RL(PRSMR_MRLoginEx)(none), 0);
    EXPECT_EQ(boxes.requests().back().text, "レンダリングサービスに接続できませんでした。");
    EXPECT_EQ(none[0], '\0');
}

// What the user types into the filtered edits, by key or through the input method, is filtered
// alike: the e-mail edit keeps single-byte ASCII, the point-key edit turns I and O into digits
// and everything into upper case.
TEST_F(Renderlink, TheAccountEditsFilterKeysAndInputMethodCommitsAlike) {
    SetInfo("User", "u@example.com");
    web.On("POST", kService + "getZanPoint", Xml("<status>0</status>\n<zanPoint>12.500000</zanPoint>"));
    auto type = [](QLineEdit* edit, const QString& keys, const QString& committed) {
        edit->setFocus();
        for (QChar c : keys) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(edit, &press);
        }
        QInputMethodEvent composing(committed, {});
        QCoreApplication::sendEvent(edit, &composing);
        QInputMethodEvent commit;
        commit.setCommitString(committed);
        QCoreApplication::sendEvent(edit, &commit);
    };
    QString mail, pointKey;
    ui::ScopedModalRunner runner([&](QDialog& d) -> int {
        if (d.objectName() == "mdMentalRayAddPoint") {
            auto* key = d.findChild<QLineEdit*>("1023");
            type(key, "x", QString::fromUtf8("ポイントio"));
            pointKey = key->text();
            d.findChild<QAbstractButton*>("1")->click(); // "キャンセル(&C)" closes with OK
            return 1;
        }
        auto* edit = d.findChild<QLineEdit*>("1002");
        edit->clear();
        type(edit, QString::fromUtf8("aあ"), QString::fromUtf8("ユーザーb@c"));
        mail = edit->text();
        d.findChild<QLineEdit*>("1001")->setText("secret1");
        d.findChild<QAbstractButton*>("1022")->click(); // add points
        d.findChild<QAbstractButton*>("2")->click();
        return 2;
    });
    char key[260] = {};
    EXPECT_EQ(RL(PRSMR_MRLoginEx)(key), 0);
    EXPECT_EQ(mail, "ab@c");
    EXPECT_EQ(pointKey, "X10");
}

TEST_F(Renderlink, SilentLoginByKeyWithinADayOnly) {
    web.On("POST", kService + "renderLogin2", Xml("<status>0</status>"));
    SetInfo("User", "user@example.com");
    SetInfo("Password", corelink::Scramble("secret1"));
    SetInfo("LoginKey", "0123456789ABCDEF0123456789abcdef");
    int shown = 0;
    ui::ScopedModalRunner runner([&](QDialog& d) -> int {
        ++shown;
        d.findChild<QAbstractButton*>("2")->click();
        return 2;
    });
    char key[260] = "0123456789ABCDEF0123456789abcdef";
    SetInfo("LoginTime", corelink::Scramble(std::to_string(std::time(nullptr) - 86400 - 5)));
    EXPECT_EQ(RL(PRSMR_MRLoginEx)(key), 0);
    EXPECT_EQ(shown, 1);
    SetInfo("LoginTime", corelink::Scramble(std::to_string(std::time(nullptr) - 86000)));
    EXPECT_EQ(RL(PRSMR_MRLoginEx)(key), 1);
    EXPECT_EQ(shown, 1);
    // The key of an earlier version, kept as it stands, now is kept as a password is.
    EXPECT_NE(Info("LoginKey"), key);
    EXPECT_EQ(corelink::ReadStoredPassword(HKEY_CURRENT_USER, renderlink::kRenderInfoKey,
                                           "LoginKey", 520),
              key);
    EXPECT_STREQ(key, "0123456789ABCDEF0123456789abcdef");
    ASSERT_EQ(web.RequestCount(), 1u);
    EXPECT_EQ(Field(web.Requests()[0], "pUserID"), "user%40example.com");
}

// The login dialog's news folder is this run's own: below a folder only this user enters, named
// for this process (and removed when it exits); the ended runs' folders of this user go, another
// user's and a planted folder of the old fixed name stay untouched.
TEST_F(Renderlink, TheNewsFolderLivesInThisRunsOwnFolder) {
    namespace fs = std::filesystem;
    const std::string temp = TempDir();
    const std::string install = JoinPath(temp, "install");
    fs::create_directories(install + "/news");
    std::ofstream(install + "/news/today.xml") << "<news/>";
    ASSERT_EQ(RegSetString(HKEY_LOCAL_MACHINE, std::string(renderlink::kServiceKey) + "\\Updater",
                           "InstallPath", install),
              ERROR_SUCCESS);
    const pid_t ended = [] {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(0);
        int status = 0;
        ::waitpid(child, &status, 0);
        return child;
    }();
    const std::string stale = JoinPath(temp, "~renderlink-" + std::to_string(ended) + "-abcdef");
    const std::string others = JoinPath(temp, "~renderlink-" + std::to_string(ended) + "-ghijkl");
    const std::string planted = JoinPath(temp, "VARDELLO_RendrixNews");
    for (const std::string& d : {stale, others, planted}) {
        fs::create_directories(d + "/news");
        std::ofstream(d + "/news/old.xml") << "old";
    }
    ASSERT_EQ(::chown(others.c_str(), 65534, 65534), 0);

    SetInfo("User", "user@example.com");
    std::string common;
    ui::ScopedModalRunner runner([&](QDialog& d) -> int {
        RegKey dirs = RegKey::Open(HKEY_CURRENT_USER, std::string(renderlink::kServiceKey) +
                                                           "\\Directories");
        corelink::mdRegEx().GetRegStr(dirs.get(), "CommonDataDir", common, "", 1024, dirs.ok());
        d.findChild<QAbstractButton*>("2")->click();
        return 2;
    });
    char key[260] = {};
    EXPECT_EQ(RL(PRSMR_MRLoginEx)(key), 0);
    ASSERT_FALSE(common.empty());
    const fs::path run = fs::path(common).parent_path();
    EXPECT_EQ(run.parent_path().string(), temp);
    EXPECT_EQ(run.filename().string().rfind("~renderlink-" + std::to_string(::getpid()) + "-", 0), 0u)
        << common;
    struct stat st {};
    ASSERT_EQ(::lstat(run.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());
    EXPECT_TRUE(fs::exists(common + "/news/today.xml"));
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(others + "/news/old.xml"));
    EXPECT_TRUE(fs::exists(planted + "/news/old.xml"));
    EXPECT_FALSE(fs::exists(planted + "/news/today.xml"));
}

TEST_F(Renderlink, UnfinishedJobIsKilledAbortedAndTheRequestRetried) {
    LogIn();
    render.On("GET", "/VardelloRenderSystem/KillJob",
              standins::Reply::Text("KillJob_servlet:success\r\n"));
    web.On("POST", kService + "requestJobID",
           Xml("<status>5</status>\n<joblist><job><jobid>OLD-1</jobid>"
               "<starttime>2024/05/01 10:00</starttime><renderstatus>3</renderstatus></job>"
               "</joblist>"));
    web.On("POST", kService + "requestJobID", Xml("<status>0</status>\n<jobid>NEW-2</jobid>"));
    web.On("POST", kService + "abortRender", Xml("<status>0</status>"));
    tltest::MessageBoxScript boxes({IDOK});
    char id[256] = {};
    EXPECT_EQ(RL(PRSMR_MRGenerateJobID)(640 * 480, 0, id), 1);
    EXPECT_STREQ(id, "NEW-2");
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text,
              "2024/05/01 10:00 にリクエストされたレンダリングが終了していません。"
              "前回のレンダリングをキャンセルします。\r\nもう一度レンダリングを開始してください。"
              "\r\n\r\nJOBID[OLD-1]\r\nSTATUS[3]");
    EXPECT_EQ(boxes.requests()[0].title, "Renderlink");
    ASSERT_EQ(render.RequestCount(), 1u);
    EXPECT_EQ(render.Requests()[0].query.find("OLD-1") != std::string::npos, true);
    EXPECT_EQ(Methods(), (std::vector<std::string>{"renderLogin2", "requestJobID", "abortRender",
                                                   "requestJobID"}));
    const auto requests = web.Requests();
    EXPECT_EQ(Field(requests[1], "pPixcels"), "307200");
    EXPECT_EQ(Field(requests[1], "pTestFlag"), "False");
    EXPECT_EQ(Field(requests[1], "pPassword"), "secret1");
}

TEST_F(Renderlink, FourRunningAnswersGiveNoJobAndACancelRefusedFallsBackToAbort) {
    LogIn();
    web.On("POST", kService + "requestJobID",
           Xml("<status>5</status>\n<joblist>\n<job>\n<jobid>Q</jobid>\n<renderstatus>0"
               "</renderstatus>\n</job>\n</joblist>"));
    web.On("POST", kService + "canceledRender", Xml("<status>0</status>"));
    char id[256] = {};
    EXPECT_EQ(RL(PRSMR_MRGenerateJobID)(1000, 0, id), 0);
    std::vector<std::string> expected = {"renderLogin2"};
    for (int i = 0; i < 4; ++i) {
        expected.push_back("requestJobID");
        expected.push_back("canceledRender");
    }
    EXPECT_EQ(Methods(), expected);

    web.On("POST", kService + "canceledRender", Xml("<status>1</status><messageID>10</messageID>"));
    web.On("POST", kService + "abortRender", Xml("<status>0</status>"));
    EXPECT_EQ(RL(PRSMR_MRCanceled)("Q"), 1);
    EXPECT_EQ(Methods().back(), "abortRender");
    // A reply without status is a failure, said once.
    web.On("POST", kService + "requestJobID", standins::Reply::Text("<html>busy</html>"));
    tltest::MessageBoxScript boxes({IDOK});
    EXPECT_EQ(RL(PRSMR_MRGenerateJobID)(1000, 0, id), 0);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text,
              "通信が不安定だった可能性があります。\nしばらくしてからもう一度お試しください。");
}

TEST_F(Renderlink, PointsShortOpensTheShortageDialogAddsAndRetries) {
    LogIn();
    web.On("POST", kService + "requestJobID",
           Xml("<status>4</status>\n<usePoint>0.004</usePoint>\n<zanPoint>1.5</zanPoint>"));
    web.On("POST", kService + "requestJobID", Xml("<status>0</status><jobid>PAID</jobid>"));
    web.On("POST", kService + "addPoint", Xml("<status>0</status><zanPoint>101.5</zanPoint>"));
    tltest::MessageBoxScript boxes({IDOK});
    ui::ScopedModalRunner runner([&](QDialog& d) -> int {
        EXPECT_EQ(d.objectName(), "mdMentalRayAddPoint2");
        EXPECT_EQ(d.findChild<QLineEdit*>("1014")->text(), "0.01");
        EXPECT_EQ(d.findChild<QLineEdit*>("1015")->text(), "1.50");
        d.findChild<QLineEdit*>("1023")->setText("ABC-123");
        d.findChild<QAbstractButton*>("1018")->click();
        EXPECT_EQ(d.findChild<QLineEdit*>("1015")->text(), "101.50");
        EXPECT_EQ(d.findChild<QLineEdit*>("1023")->text(), "");
        d.findChild<QAbstractButton*>("1")->click();
        return d.result();
    });
    char id[256] = {};
    EXPECT_EQ(RL(PRSMR_MRGenerateJobID)(2000000, 0, id), 1);
    EXPECT_STREQ(id, "PAID");
    EXPECT_EQ(Methods(), (std::vector<std::string>{"renderLogin2", "requestJobID", "addPoint",
                                                   "requestJobID"}));
    EXPECT_EQ(Field(web.Requests()[2], "pAddPointKey"), "ABC-123");
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].title, "ポイント追加");
}

TEST_F(Renderlink, TestRenderSizeLimit) {
    LogIn();
    web.On("POST", kService + "requestJobID", Xml("<status>0</status><jobid>T</jobid>"));
    char id[256] = {};
    EXPECT_EQ(RL(PRSMR_MRGenerateJobID)(120000, 1, id), 1);
    EXPECT_EQ(Field(web.Requests().back(), "pTestFlag"), "True");
    const std::size_t before = web.RequestCount();
    tltest::MessageBoxScript boxes({IDOK});
    EXPECT_EQ(RL(PRSMR_MRGenerateJobID)(120001, 1, id), 0);
    EXPECT_EQ(web.RequestCount(), before);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text, "テストレンダリングの最大サイズは、120,000ピクセルまでです");
}

TEST_F(Renderlink, PointsTextsOfBothEditions) {
    char remaining[128], now[128], message[1024];
    RL(PRSMR_Init)("", 0, 0);
    EXPECT_EQ(RL(PRSMR_MRGetZanPoint)(1056704, remaining, now, message), 0);
    EXPECT_STREQ(message, "ポイントが取得できませんでした。");
    EXPECT_EQ(RL(PRSMR_MRGetZanPoint)(1, nullptr, nullptr, nullptr), 0);
    LogIn();
    web.On("POST", kService + "getZanPoint", Xml("<status>0</status><zanPoint>12.5</zanPoint>"));
    EXPECT_EQ(RL(PRSMR_MRGetZanPoint)(1056704, remaining, now, message), 1);
    EXPECT_STREQ(remaining, "12.500000");
    EXPECT_STREQ(now, "1.00");
    EXPECT_STREQ(message, "残り: 12.50ポイント(A4標準で12枚相当)\r\n今回: 1.00ポイント");
    EXPECT_EQ(Field(web.Requests().back(), "pUserID"), "user%40example.com");

    SetSetting("Edition", "corporate");
    web.On("POST", kService + "getUsedPoint",
           Xml("<status>0</status>\n<thisPoint>3.25</thisPoint>\n<lastPoint>\n10\n</lastPoint>"));
    EXPECT_EQ(RL(PRSMR_MRGetZanPoint)(528352, remaining, now, message), 1);
    EXPECT_STREQ(remaining, "3.250000");
    EXPECT_STREQ(message, "今月の累計:  3.25　　先月の累計: 10.00 \r\n今回:   0.50ポイント");
    web.On("POST", kService + "getUsedPoint", Xml("<status>40</status>"));
    EXPECT_EQ(RL(PRSMR_MRGetZanPoint)(1, remaining, now, message), 0);
    EXPECT_STREQ(message, "ポイントが取得できませんでした。");
}

// Hostkit hands a message buffer of 256 bytes (and Corelink passes its callers' on): numbers the
// service sends, however long they print, never make the text run past it.
TEST_F(Renderlink, PointsTextStaysInsideTheSmallestCallerBuffer) {
    LogIn();
    SetSetting("Edition", "corporate");
    web.On("POST", kService + "getUsedPoint",
           Xml("<status>0</status><thisPoint>1e300</thisPoint><lastPoint>-1e300</lastPoint>"));
    char remaining[128], now[128], message[1024];
    std::memset(message, 'X', sizeof message);
    ASSERT_EQ(RL(PRSMR_MRGetZanPoint)(1056704, remaining, now, message), 1);
    const std::size_t length = strnlen(message, sizeof message);
    EXPECT_LT(length, 256u);
    EXPECT_EQ(std::string(message, 9), "今月の");
    for (std::size_t i = length + 1; i < sizeof message; ++i)
        ASSERT_EQ(message[i], 'X') << "written at " << i;

    // A balance too large for the sheet count gives the largest count, not a wrapped one.
    SetSetting("Edition", "standard");
    web.On("POST", kService + "getZanPoint", Xml("<status>0</status><zanPoint>1e20</zanPoint>"));
    ASSERT_EQ(RL(PRSMR_MRGetZanPoint)(1056704, remaining, now, message), 1);
    EXPECT_NE(std::string(message).find("(A4標準で2147483647枚相当)"), std::string::npos) << message;
}

// The library's application object seeds the run time's generator when the library is loaded;
// a fresh process shows it, since a library once loaded may stay in memory.
TEST(RenderlinkLoad, LoadingTheLibrarySeedsTheGenerator) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::srand(1);
            const int unseeded = std::rand();
            std::srand(1);
            const HMODULE lib = LoadLibrary("Renderlink.dll");
            std::exit(lib && std::rand() != unseeded ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(Renderlink, ProxySettingsReachTheServiceThroughTheAuthenticatingProxy) {
    standins::ForwardProxy proxy("alice", "pa:ss");
    ASSERT_TRUE(proxy.ok());
    SetInfoInt("UsedProxy", 1);
    SetInfoInt("ProxyType", 0);
    SetInfo("ProxyServer", "127.0.0.1");
    SetInfoInt("Port", proxy.port());
    SetInfo("PxOrgKey", corelink::Scramble("alice"));
    SetInfo("PxOrgPwd", corelink::Scramble("pa:ss"));
    // Secure requests with separate proxies take the secure row: a wrong pair is refused.
    SetInfo("SecProxyServer", "127.0.0.1");
    SetInfoInt("SecPort", proxy.port());
    SetInfo("PxOrgSecKey", corelink::Scramble("mallory"));
    SetInfo("PxOrgSecPwd", corelink::Scramble("x"));
    char user[6], password[128];
    EXPECT_EQ(RL(PRSMR_GetRendrixProxyLoginInfo)(0, user, sizeof user, password, sizeof password), 1);
    EXPECT_STREQ(user, "alice");
    EXPECT_STREQ(password, "pa:ss");
    EXPECT_EQ(RL(PRSMR_GetRendrixProxyLoginInfo)(1, user, 4, password, sizeof password), 1);
    EXPECT_STREQ(user, "mal"); // cut to the buffer and terminated

    web.On("POST", kService + "renderLogin2", Xml("<status>0</status>"));
    SetInfo("User", "user@example.com");
    SetInfo("Password", corelink::Scramble("secret1"));
    SetInfo("LoginTime", corelink::Scramble(std::to_string(std::time(nullptr))));
    SetInfo("LoginKey", "0123456789ABCDEF0123456789abcdef");
    char key[260] = "0123456789ABCDEF0123456789abcdef";
    tltest::MessageBoxScript boxes;
    ui::ScopedModalRunner runner([&](QDialog& d) -> int {
        d.findChild<QAbstractButton*>("2")->click();
        return 2;
    });
    EXPECT_EQ(RL(PRSMR_MRLoginEx)(key), 0); // the secure pair is refused: the dialog, cancelled
    ASSERT_FALSE(proxy.Requests().empty());
    EXPECT_EQ(proxy.Requests().back().answer, 407);

    SetInfoInt("ProxyType", 1); // one proxy for both: the HTTP row and its pair
    EXPECT_EQ(RL(PRSMR_MRLoginEx)(key), 1);
    EXPECT_EQ(proxy.Requests().back().method, "CONNECT");
    EXPECT_TRUE(proxy.Requests().back().authorized);
    EXPECT_EQ(web.RequestCount(), 1u);
}

// With a desktop keyring the account password typed in the dialog is kept there, and a proxy
// password of the scrambled store moves there when first read; both still serve the next login.
TEST_F(Renderlink, RememberedPasswordsLiveInTheDesktopKeyringAndStillLogIn) {
    standins::PrivateKeyring& keyring = standins::PrivateKeyring::Start();
    if (!keyring.installed())
        GTEST_SKIP() << keyring.error();
    ASSERT_TRUE(keyring.ok()) << keyring.error();
    standins::ForwardProxy proxy("alice", "pa:ss");
    ASSERT_TRUE(proxy.ok());
    SetInfoInt("UsedProxy", 1);
    SetInfoInt("ProxyType", 1);
    SetInfo("ProxyServer", "127.0.0.1");
    SetInfoInt("Port", proxy.port());
    SetInfo("PxOrgKey", corelink::Scramble("alice"));
    SetInfo("PxOrgPwd", corelink::Scramble("pa:ss"));
    SetInfo("User", "user@example.com");
    web.On("POST", kService + "renderLogin2", [](const standins::RecordedRequest& r) {
        return Field(r, "pPassword") == "secret1"
                   ? Xml("<status>0</status>")
                   : Xml("<status>1</status>\n<messageID>24</messageID>");
    });
    int shown = 0;
    ui::ScopedModalRunner runner([&](QDialog& d) -> int {
        ++shown;
        d.findChild<QLineEdit*>("1001")->setText("secret1");
        d.findChild<QAbstractButton*>("1003")->setChecked(true); // "パスワードを覚えておく"
        d.findChild<QAbstractButton*>("1")->click();
        return d.result();
    });
    tltest::MessageBoxScript boxes;
    char key[260] = {};
    ASSERT_EQ(RL(PRSMR_MRLoginEx)(key), 1);
    EXPECT_EQ(Info("Password"), corelink::kPasswordInKeyring);
    EXPECT_EQ(Info("PxOrgPwd"), corelink::kPasswordInKeyring);
    EXPECT_EQ(corelink::Unscramble(Info("PxOrgKey")), "alice"); // a user name is no secret
    RL(PRSMR_Terminate)();

    // Within the day the key logs in silently, with the password from the keyring, through the
    // proxy with its password from the keyring.
    const std::size_t before = web.RequestCount();
    ASSERT_EQ(RL(PRSMR_MRLoginEx)(key), 1);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(web.RequestCount(), before + 1);
    EXPECT_EQ(Field(web.Requests().back(), "pPassword"), "secret1");
    EXPECT_TRUE(proxy.Requests().back().authorized);
    EXPECT_TRUE(boxes.requests().empty());
}

// The login dialog's account buttons, each enabled by what the user typed: every box with its
// text, caption, icon and buttons. The service is on a closed port, so no request gets through.
TEST_F(Renderlink, TheAccountButtonsBoxesCarryTheirTextCaptionIconAndButtons) {
    struct Box {
        std::string text, title;
        int32_t style;
    };
    const Box sendQuestion{"登録されているメールアドレスにパスワードを送信します。\nよろしいですか。",
                           "パスワードを忘れた", MB_YESNO | MB_ICONQUESTION};
    const Box mailRefused{"ログインに失敗しました。メールアドレスに誤りがないか確認してください。",
                          "エラー", MB_OK | MB_ICONSTOP};
    const struct {
        const char* button;
        const char* password;
        std::vector<int32_t> answers;
        std::vector<Box> boxes;
    } cases[] = {
        {"1031", "", {IDNO}, {sendQuestion}},
        {"1031", "", {IDYES, IDOK},
         {sendQuestion,
          {"レンダリングサービスに接続できませんでした。(1)", "エラー", MB_OK | MB_ICONSTOP}}},
        {"1022", "secret1", {IDOK}, {mailRefused}},
        {"1032", "secret1", {IDOK}, {mailRefused}},
        {"1030", "secret1", {IDOK},
         {{"レンダリングサービスに接続できませんでした。", "エラー", MB_OK | MB_ICONSTOP}}},
    };
    SetSetting("WebServiceHost", "127.0.0.1:1");
    SetInfo("User", "u@example.com"); // a user of before: the login dialog opens at once
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        tltest::MessageBoxScript boxes(c.answers);
        ui::ScopedModalRunner runner([&](QDialog& d) -> int {
            auto* mail = d.findChild<QLineEdit*>("1002");
            auto* password = d.findChild<QLineEdit*>("1001");
            auto* button = d.findChild<QAbstractButton*>(c.button);
            EXPECT_EQ(d.objectName(), "mdMentalRayLoginDialog");
            if (!mail || !password || !button)
                return ADD_FAILURE() << "no login dialog", 2;
            mail->setText(QStringLiteral("u@example.com"));
            password->setText(QString::fromUtf8(c.password));
            button->click();
            return 2;
        });
        char key[260] = {};
        RL(PRSMR_MRLoginEx)(key);
        ASSERT_EQ(boxes.requests().size(), c.boxes.size());
        for (std::size_t i = 0; i < c.boxes.size(); ++i) {
            EXPECT_EQ(boxes.requests()[i].text, c.boxes[i].text);
            EXPECT_EQ(boxes.requests()[i].title, c.boxes[i].title);
            EXPECT_EQ(boxes.requests()[i].style & 0xFFF, c.boxes[i].style);
        }
        RL(PRSMR_Terminate)();
    }
}
