// The reply scanner, the message table and the saved-login clock, straight from the archive.
#include "library.h"
#include "mdMentalRayAccess.h"
#include "mdRasControl.h"
#include "settings.h"

#include <corelink/mdRegEx.h>
#include <corelink/stored_password.h>
#include <qtforms/RunModal.h>
#include <tlos/msgbox.h>
#include <tlos/registry.h>
#include <tltest/fill_dialog.h>
#include <tltest/responders.h>
#include <tltest/sandbox.h>
#include <tltest/stored.h>

#include <QAbstractButton>
#include <QDialog>

#include <gtest/gtest.h>

#include <algorithm>

using namespace renderlink;

TEST(ReplyScanner, ElementsOnOneLineOrSplitOverTwo) {
    struct Case {
        const char* body;
        int32_t status, messageId;
        const char* jobId;
        double zan;
    } cases[] = {
        {"<status>0</status>\n<jobid>J-1</jobid>", 0, -1, "J-1", 0},
        {"  <status>\n0</status>\n", 0, -1, "", 0},          // value on the next line
        {"<status>\n  7  \n<messageID>3</messageID>", 7, 3, "", 0}, // whole next line
        {"<messageID>24</messageID>", -1, 24, "", 0},          // no status at all
        {"<status>abc</status>", -1, -1, "", 0},               // a status that is no number
        {"<status>0</status><zanPoint>12.5</zanPoint>", 0, -1, "", 12.5},
        {"<status>0</status>\n<zanPoint>lots</zanPoint>", 0, -1, "", 0},
        {"<status>1</status>\n<status>0</status>", 1, -1, "", 0}, // taken once
        {"", -1, -1, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const ScannedReply r = ScanReply(c.body);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.messageId, c.messageId);
        EXPECT_EQ(r.jobId, c.jobId);
        EXPECT_DOUBLE_EQ(r.zanPoint, c.zan);
    }
}

TEST(ReplyScanner, JobListIsReadOnceAndHugeListsAreCut) {
    const ScannedReply r = ScanReply(
        "<status>5</status>\n<joblist>\n<job>\n<jobid>A</jobid>\n<starttime>\n2024/01/02\n"
        "</starttime>\n<renderstatus>3</renderstatus>\n</job>\n<job><jobid>B</jobid>"
        "<renderstatus>x</renderstatus></job>\n</joblist>\n<jobid>ISSUED</jobid>");
    ASSERT_EQ(r.jobs.size(), 2u);
    EXPECT_EQ(r.jobs[0].jobId, "A");
    EXPECT_EQ(r.jobs[0].startTime, "2024/01/02");
    EXPECT_EQ(r.jobs[0].renderStatus, 3);
    EXPECT_EQ(r.jobs[1].renderStatus, 0);
    EXPECT_EQ(r.jobId, "ISSUED");

    std::string huge = "<status>5</status>\n<joblist>\n";
    for (int i = 0; i < 5000; ++i)
        huge += "<job><jobid>J</jobid></job>\n";
    EXPECT_EQ(ScanReply(huge + "</joblist>").jobs.size(), kJobListLimit);
}

TEST(ReplyScanner, MessageTable) {
    EXPECT_EQ(MessageText(37), "このポイントはすでに利用済みです。");
    EXPECT_EQ(MessageText(24), "ログインID、またはパスワードが不正です");
    for (int id : {0, 13, 99, -1})
        EXPECT_EQ(MessageText(id), "サーバーエラー(99)です。");
}

TEST(SavedLogin, OneDayWindowAndUndecodableTimes) {
    using namespace platform;
    const int64_t now = 1700000000;
    auto setTime = [](const std::string& text) {
        RegKey key = RegKey::Create(HKEY_CURRENT_USER, kRenderInfoKey);
        corelink::mdRegEx().SetRegStr(key.get(), "LoginTime", text, true);
    };
    EXPECT_FALSE(LoginTimeRecent(now));
    setTime(corelink::Scramble(std::to_string(now - 86399)));
    EXPECT_TRUE(LoginTimeRecent(now));
    setTime(corelink::Scramble(std::to_string(now - 86400)));
    EXPECT_FALSE(LoginTimeRecent(now));
    setTime("not scrambled at all");
    EXPECT_FALSE(LoginTimeRecent(now));
}

TEST(Points, CutTextsAndPortValues) {
    EXPECT_EQ(CutPoints("12.500000"), "12.50");
    EXPECT_EQ(CutPoints("0.004000"), "0.00");
    EXPECT_EQ(CutPoints("7"), "7");
    EXPECT_EQ(PortValue("80x"), 80);
    EXPECT_EQ(PortValue("x80"), 0);
    EXPECT_EQ(PortValue(""), 0);
    EXPECT_EQ(CreateLoginKeyText().size(), 32u);
}

// The connection dialog keeps the HTTP proxy's password as this user's own: the copies for the
// news control and the machine-wide updater hold no password in the machine hive, which every
// local user reads, and one an earlier version left there is moved out of it.
TEST(ConnectionDialog, NoProxyPasswordIsLeftInTheMachineHive) {
    using namespace platform;
    const std::string machineCopy = "SOFTWARE\\VARDELLO\\Rendering Service\\Rendrix\\Updater";
    const std::string newsCopy = std::string(kServiceKey) + "\\RssProxy";
    ASSERT_EQ(RegSetString(HKEY_LOCAL_MACHINE, machineCopy, "ProxyPW",
                           corelink::Scramble("of old", 520)),
              ERROR_SUCCESS);
    ASSERT_TRUE(RegKey::Create(HKEY_CURRENT_USER, newsCopy).ok());
    {
        RegKey key = RegKey::Create(HKEY_CURRENT_USER, kRenderInfoKey);
        const corelink::mdRegEx reg;
        reg.SetRegInt(key.get(), "UsedProxy", 1, true);
        reg.SetRegStr(key.get(), "ProxyServer", "proxy.example.jp", true);
        reg.SetRegInt(key.get(), "Port", 8080, true);
        reg.SetRegStr(key.get(), "PxOrgKey", corelink::Scramble("alice"), true);
        reg.SetRegStr(key.get(), "PxOrgPwd", corelink::Scramble("pa:ss"), true);
    }
    {
        ui::ScopedModalRunner runner([](QDialog& d) -> int {
            d.findChild<QAbstractButton*>("1")->click();
            return d.result();
        });
        mdRasControl dialog;
        dialog.DoModal();
    }
    EXPECT_EQ(RegGetString(HKEY_LOCAL_MACHINE, machineCopy, "ProxyAddr"), "proxy.example.jp");
    EXPECT_EQ(corelink::Unscramble(RegGetString(HKEY_LOCAL_MACHINE, machineCopy, "ProxyID")),
              "alice"); // a user name is no secret
    for (const std::string& name : RegValueNames(HKEY_LOCAL_MACHINE, machineCopy))
        EXPECT_NE(name, "ProxyPW");
    EXPECT_EQ(corelink::ReadStoredPassword(HKEY_LOCAL_MACHINE, machineCopy, "ProxyPW", 520),
              "pa:ss");
    EXPECT_EQ(corelink::ReadStoredPassword(HKEY_CURRENT_USER, newsCopy, "ProxyPW", 520), "pa:ss");
    EXPECT_EQ(RegGetDword(HKEY_CURRENT_USER, newsCopy, "ConnectType"), 2);
}

// A settings key that cannot be made is told with the system's own caption for a box without
// one, not under the title of the program the library runs in; the dialog opens all the same.
TEST(ConnectionDialog, ASettingsKeyThatCannotBeMadeIsToldUnderTheSystemsCaption) {
    using namespace platform;
    const std::string keptTitle = ProgramTitle();
    SetProgramTitle("Tessalux");
    std::vector<MessageBoxRequest> told;
    bool shown = false;
    {
        tltest::UnwritableRegistry unwritable;
        tltest::MessageBoxScript boxes({IDOK, IDOK, IDOK, IDOK});
        ui::ScopedModalRunner runner([&](QDialog& d) -> int {
            shown = true;
            return d.result();
        });
        mdRasControl dialog;
        dialog.DoModal();
        told = boxes.requests();
    }
    SetProgramTitle(keptTitle);
    EXPECT_TRUE(shown);
    const auto box = std::find_if(told.begin(), told.end(), [](const MessageBoxRequest& r) {
        return r.text == "レジストリ作成に失敗しました。";
    });
    ASSERT_NE(box, told.end());
    EXPECT_EQ(box->title, "エラー");
    EXPECT_EQ(box->style, MB_OK);
}

// What the connection dialog's "閉じる（&E）" leaves in the registry, read back raw: the choices as
// DWORDs, the hosts as they were typed, the port texts as their numbers, and the news control's
// copy only where its key exists.
TEST(ConnectionDialog, ClosingStoresEveryValueInItsType) {
    using namespace platform;
    const std::string newsCopy = std::string(kServiceKey) + "\\RssProxy";
    ASSERT_TRUE(RegKey::Create(HKEY_CURRENT_USER, kRenderInfoKey).ok());
    ASSERT_TRUE(RegKey::Create(HKEY_CURRENT_USER, newsCopy).ok());
    struct Row {
        std::string key;
        const char* name;
        tltest::StoredValue expected;
    };
    // The dialog as the user leaves it: the radio clicked, 1024 set, the four edits typed.
    const struct {
        tltest::DialogInput input;
        std::vector<Row> rows;
    } cases[] = {
        {{{1037}, {{1024, false}},
          {{1014, "proxy.例.jp"}, {1015, "8080"}, {1016, "sec.example"}, {1017, "abc"}}},
         {{kRenderInfoKey, "UsedProxy", 1},
          {kRenderInfoKey, "ProxyType", 0},
          {kRenderInfoKey, "ProxyServer", tltest::StoredText{"proxy.例.jp"}},
          {kRenderInfoKey, "Port", 8080},
          {kRenderInfoKey, "SecProxyServer", tltest::StoredText{"sec.example"}},
          {kRenderInfoKey, "SecPort", 0}, // not a number
          {kRenderInfoKey, "PxKey", tltest::StoredText{""}}, // no user given
          {newsCopy, "ConnectType", 2},
          {newsCopy, "ProxyAddr", tltest::StoredText{"proxy.例.jp"}},
          {newsCopy, "ProxyPort", 8080}}},
        {{{1035}, {{1024, true}}, {{1014, ""}, {1015, " 3128"}, {1016, ""}, {1017, ""}}},
         {{kRenderInfoKey, "UsedProxy", 0},
          {kRenderInfoKey, "ProxyType", 1},
          {kRenderInfoKey, "ProxyServer", tltest::StoredText{""}},
          {kRenderInfoKey, "Port", 3128},
          {kRenderInfoKey, "SecPort", 0},
          {newsCopy, "ConnectType", 0},
          // the system's settings: the copy's proxy stays as it was
          {newsCopy, "ProxyAddr", tltest::StoredText{"proxy.例.jp"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input.clicks.front());
        ui::ScopedModalRunner runner([&c](QDialog& d) { return tltest::FillAndPress(d, c.input); });
        mdRasControl dialog;
        dialog.DoModal();
        for (const Row& r : c.rows)
            tltest::ExpectRegistryValue(HKEY_CURRENT_USER, r.key, r.name, r.expected);
    }
}
