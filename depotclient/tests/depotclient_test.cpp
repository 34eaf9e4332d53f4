// Depotclient as the updater uses it: the library linked as the updater links it, its plain
// functions bound through the loader by its Windows name, against stand-ins of the data center,
// the advertised-parts service and an authenticating proxy on 127.0.0.1.
#include <depotclient/Depotclient.h>

#include <corelink/mdRegEx.h>
#include <corelink/stored_password.h>

#include <qtforms/RunModal.h>
#include <standins/forward_proxy.h>
#include <standins/http_server.h>
#include <standins/private_keyring.h>
#include <standins/test_ca.h>
#include <tlos/dynlib.h>
#include <tlos/paths.h>
#include <tlos/registry.h>
#include <tltest/responders.h>
#include <tltest/sandbox.h>

#include "lha_writer.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <sys/stat.h>

using namespace platform;

namespace {

// The API under test appends its own subkeys to this, such as "\\Environment", "\\DCInfo" and
// "\\Proxy"; the tests prepare and check the values there.
constexpr const char* kRegId = "Software\\Vardello\\Updater Test";

// Creates the parent folders first. Binary mode keeps line ends as given, which the checks on CR
// LF depend on.
void Write(const std::string& path, const std::string& bytes) {
    MakeDirs(DirPart(path));
    std::ofstream(path, std::ios::binary) << bytes;
}
// A missing file reads as an empty text, so a comparison with expected bytes fails and needs no
// separate existence check.
std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class Depotclient : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here ends the test before its body runs, so a certificate problem is
        // reported as such and not as a failed login.
        ASSERT_TRUE(ca.ok()) << ca.error();
        // Makes the HTTP library accept the test authority's certificates. TearDown removes the
        // variable so that later tests in the same process do not inherit it.
        setenv("TL_HTTP_EXTRA_CA", ca.caFile().c_str(), 1);
        dir = JoinPath(tltest::SandboxDir(), "work");
        MakeDirs(dir);
    }
    void TearDown() override { unsetenv("TL_HTTP_EXTRA_CA"); }
    std::string LoginUrl() const { return secure.Url("/datacenter/login.php"); }

    standins::TestCa ca;
    standins::HttpServer secure{ca};
    standins::HttpServer plain;
    std::string dir;
};

} // namespace

TEST_F(Depotclient, SettingsFileAndRegistryValues) {
    const std::string file = dir + "/VAVADoveve.xml";
    // The sample holds a repeated login_url, a comment between elements and a name in the wrong
    // case. The checks expect the last login_url with its blanks kept, and no client name.
    Write(file, "<?xml version=\"1.0\"?>\n<settings>\n  <reg_id>Software\\Vardello\\X</reg_id>\n"
                "  <login_url>first</login_url>\n  <!-- note -->\n  <login_url> second </login_url>\n"
                "  <Client_name>ignored</Client_name>\n  <adparts_info_url>http://a/b</adparts_info_url>\n"
                "</settings>\n");
    const CVAVADoveveSettingParam p = CVAVADoveveSetting().GetSettingParam(file);
    EXPECT_EQ(p.regId, "Software\\Vardello\\X");
    EXPECT_EQ(p.loginUrl, " second ");
    EXPECT_EQ(p.clientName, "");
    EXPECT_EQ(p.adPartsUrl, "http://a/b");
    EXPECT_EQ(CVAVADoveveSetting().GetSettingParam(dir + "/missing.xml").regId, "");

    CVAVADoveveAPI api(kRegId);
    // The user's 0 and the machine's 1 disagree on purpose: the result has to be the user's value
    // although it is zero.
    RegSetDword(HKEY_CURRENT_USER, std::string(kRegId) + "\\Environment", "DisableInterNet", 0);
    RegSetDword(HKEY_LOCAL_MACHINE, std::string(kRegId) + "\\Environment", "DisableInterNet", 1);
    EXPECT_EQ(api.IsDisableInterNet(), 0);
    EXPECT_EQ(api.IsDataCenterConnect(), 1);
    EXPECT_TRUE(api.ClearDBUpdateDateTime());
    // The default "x" tells a stored empty text from a value that is missing.
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, std::string(kRegId) + "\\Environment",
                           "DBUpdateDateTime", "x"),
              "");

    char buf[16];
    // Filled with a non-zero byte, so that the string comparison further down depends on the
    // terminator written by the call.
    std::memset(buf, 'k', sizeof buf);
    EXPECT_FALSE(api.GetUpdateDateUrl(buf, sizeof buf)); // no common folder stored
    RegSetString(HKEY_LOCAL_MACHINE, std::string(kRegId) + "\\Directories", "CommonDataDir", dir);
    Write(dir + "/Config.xml", "<c><update_date_url>http://example.invalid/0123456789012345678"
                               "</update_date_url></c>");
    Write(dir + "/UpdateInfo.xml", "<u><parts_update_date_free>2024/05/06 07:08:09"
                                   "</parts_update_date_free><parts_update_date_charge>soon"
                                   "</parts_update_date_charge></u>");
    ASSERT_TRUE(api.GetUpdateDateUrl(buf, sizeof buf));
    EXPECT_EQ(std::string(buf), "http://example.");
    COleDateTime free, charged;
    // One date is good and the other is "soon". The call succeeds all the same, and only the
    // status of the second date shows the problem.
    ASSERT_TRUE(api.GetUpdateInfo(free, charged));
    EXPECT_EQ(free.GetStatus(), COleDateTime::valid);
    // 45418 days since 1899-12-30, plus 25689 of 86400 seconds.
    EXPECT_NEAR(free.m_dt, 45418.297326, 1e-5);
    EXPECT_EQ(charged.GetStatus(), COleDateTime::invalid);

    Write(dir + "/ro.txt", "x");
    ::chmod((dir + "/ro.txt").c_str(), 0444);
    EXPECT_TRUE(CVAVADoveveAPI::RemoveFile(dir + "/ro.txt"));
    EXPECT_FALSE(FileExists(dir + "/ro.txt"));
    // The second removal finds no file and must still report success.
    EXPECT_TRUE(CVAVADoveveAPI::RemoveFile(dir + "/ro.txt"));
}

TEST_F(Depotclient, PasswordsStoredByTheCatalogueLibraryDecodeHereAndBack) {
    const std::string scrambled = corelink::Scramble("pass&word", 256);
    // The starting text would still be there if the call returned 0 without writing.
    char out[64] = "kept";
    int32_t n = 0;
    ASSERT_EQ(mdRegEx().DecodeString(out, sizeof out, scrambled.c_str(), 5, 7, &n), 0);
    EXPECT_STREQ(out, "pass&word");
    char enc[256] = {};
    ASSERT_EQ(mdRegEx().EncodeString(enc, sizeof enc, "secret", 5, 7, &n), 0);
    EXPECT_EQ(corelink::Unscramble(enc, 256), "secret");
    // Eight bytes cannot take the scrambled form. Besides the error code, the old content must
    // survive, which shows that a failed call does not write half a result.
    char tiny[8] = "kept";
    EXPECT_EQ(mdRegEx().EncodeString(tiny, sizeof tiny, "secret", 5, 7, &n), -4);
    EXPECT_STREQ(tiny, "kept");
    EXPECT_EQ(mdRegEx().EncodeString(enc, sizeof enc, "", 5, 7, &n), -3);

    // The stored login, read by both libraries.
    const std::string info = std::string(kRegId) + "\\DCInfo";
    RegSetString(HKEY_CURRENT_USER, info, "User", "me@example.com");
    RegSetDword(HKEY_CURRENT_USER, info, "Save", 1);
    // Puts the scrambled text straight into the registry, as the other library would leave it when
    // no keyring is used, so loading has to recognize that form.
    RegSetString(HKEY_CURRENT_USER, info, "Password", scrambled);
    CVAVADoveveAPI api(kRegId);
    char user[256] = {}, password[256] = {};
    int save = 0;
    ASSERT_TRUE(api.LoadLoginInfo(user, sizeof user, password, sizeof password, save));
    EXPECT_STREQ(user, "me@example.com");
    EXPECT_STREQ(password, "pass&word");
    EXPECT_EQ(save, 1);
    ASSERT_TRUE(api.SaveLoginInfo("you@example.com", "other", 1));
    // Reads the registry value itself and not through LoadLoginInfo, so a matching mistake in
    // saving and loading could not hide here.
    EXPECT_EQ(corelink::Unscramble(RegGetString(HKEY_CURRENT_USER, info, "Password"), 256), "other");
    ASSERT_TRUE(api.SaveLoginInfo("you@example.com", "", 0));
    // With Save at 0 the password buffer must not be written, so this text has to come through the
    // call unchanged.
    std::strcpy(password, "untouched");
    ASSERT_TRUE(api.LoadLoginInfo(user, sizeof user, password, sizeof password, save));
    EXPECT_EQ(save, 0);
    EXPECT_STREQ(password, "untouched");
}

namespace {
// A build of the caller's own from the exported steps.
struct OwnScrambler : mdRegEx {
    // Goes from text to bytes with Crypt7 and back to text with Crypt2. The seeds of Crypt7 and
    // Crypt5 may vary, as their counterparts take none. The values 17 and 29 are not carried
    // along, so Decode has to pass the same ones.
    static std::string Encode(const std::string& text) {
        Bytes a = Crypt7(text, GetSeed() + 3);
        Crypt6(a, 17);
        Bytes b = Crypt5(a, GetSeed() + 11);
        Crypt1(b);
        Crypt3(b);
        Crypt6(b, 29);
        return Crypt2(b);
    }
    // Undoes the steps of Encode in exactly the reverse order; swapping two of them would give
    // other bytes.
    static std::string Decode(const std::string& text) {
        Bytes b = Uncrypt2(text);
        Uncrypt6(b, 29);
        Uncrypt3(b);
        Uncrypt1(b);
        Bytes a = Uncrypt5(b);
        Uncrypt6(a, 17);
        return Uncrypt7(a);
    }
    static bool Helpers() {
        // Bit 0 is the top bit of the first byte and bit 15 the lowest bit of the second, so
        // clearing 15 turns 0x01 into 0. The rotations carry the end bit round: 0x81 becomes 0x03
        // and back.
        Bytes b{0x80, 0x01};
        SetBit(b, 15, 0);
        return GetBit(b, 0) == 1 && b[1] == 0 && rotl(0x81) == 0x03 && rotr(0x03) == 0x81 &&
               ChartoB(BtoChar(42)) == 42 && ChartoB('!') == 0;
    }
};
} // namespace

// The data-center login kept in the desktop keyring by the catalogue library is the one read
// here, and the other way round: the registry holds only the mark.
TEST_F(Depotclient, TheStoredLoginInTheKeyringIsSharedWithTheCatalogueLibrary) {
    standins::PrivateKeyring& keyring = standins::PrivateKeyring::Start();
    // A machine without a keyring service skips the test, but one that is installed and does not
    // start fails it.
    if (!keyring.installed())
        GTEST_SKIP() << keyring.error();
    ASSERT_TRUE(keyring.ok()) << keyring.error();
    const std::string info = std::string(kRegId) + "\\DCInfo";
    CVAVADoveveAPI api(kRegId);
    ASSERT_TRUE(api.SaveLoginInfo("me@example.com", "pass&word", 1));
    // Checks that the password went to the keyring: the registry must hold the mark and not a
    // scrambled text.
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, info, "Password"), corelink::kPasswordInKeyring);
    EXPECT_EQ(corelink::ReadStoredPassword(HKEY_CURRENT_USER, info, "Password", 256), "pass&word");

    // Now the other direction: the catalogue library's function stores and the client API loads.
    corelink::WriteStoredPassword(HKEY_CURRENT_USER, info, "Password", "from the catalogue", 256);
    char user[256] = {}, password[256] = {};
    int save = 0;
    ASSERT_TRUE(api.LoadLoginInfo(user, sizeof user, password, sizeof password, save));
    EXPECT_STREQ(password, "from the catalogue");
    // The caller's buffer is the limit, as for the scrambled store.
    char small[8] = "kept";
    ASSERT_TRUE(api.LoadLoginInfo(user, sizeof user, small, sizeof small, save));
    // The password has 18 characters and the buffer 8 bytes. The result is an empty text and not
    // the first seven characters, which would be a wrong password that looks like a right one.
    EXPECT_STREQ(small, "");

    // Forgotten here, forgotten for both.
    ASSERT_TRUE(api.SaveLoginInfo("me@example.com", "", 0));
    // The mark must go along with the password; left behind, it would point to an entry that no
    // longer exists.
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, info, "Password"), "");
    EXPECT_EQ(corelink::ReadStoredPassword(HKEY_CURRENT_USER, info, "Password", 256), "");
}

// Each side decodes what the other encoded. The scrambled texts themselves are not compared,
// because the seeds may differ from call to call.
TEST_F(Depotclient, ExportedScramblerStepsMakeTheSuitesForm) {
    EXPECT_EQ(corelink::Unscramble(OwnScrambler::Encode("step by step")), "step by step");
    EXPECT_EQ(OwnScrambler::Decode(corelink::Scramble("the other way")), "the other way");
    EXPECT_TRUE(OwnScrambler::Helpers());
}

TEST_F(Depotclient, SilentLoginReadsTheTicketAndRefusesWhatItCannotRead) {
    CVAVADoveveAPI api(kRegId);
    struct Case {
        std::string reply;
        int result;
        std::string ticket;
    };
    // Result and ticket are checked separately: in the second case the login is refused although
    // its ticket has already been handed over. The fourth case repeats the first with CR LF line
    // ends and is refused.
    const Case cases[] = {
        {"Version:10\nNum:1\nTicket:TK-1\nEOD\n", 1, "TK-1"},
        {"Version:10\nNum:2\nTicket:TK-2\nEOD\n", 0, "TK-2"}, // one line short
        {"Version:11\nNum:1\nTicket:TK-3\nEOD\n", 0, ""},     // another version's answer
        {"Version:10\r\nNum:1\r\nTicket:TK-4\r\nEOD\r\n", 0, ""},
        {"Version:10\nError[1]\nEOD\n", 0, ""},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        secure.On("POST", "/datacenter/login.php", standins::Reply::Text(c.reply));
        // Starts with an old ticket, so the cases that expect an empty one show that the call
        // clears it.
        std::string ticket = "old";
        EXPECT_EQ(api.DCLogin("a@b.jp", "x&y z", LoginUrl(), &ticket), c.result) << c.reply;
        EXPECT_EQ(ticket, c.ticket) << c.reply;
    }
    // The "&" in the password has to be escaped, or the server would see a further form field; the
    // blank becomes "+".
    EXPECT_EQ(secure.Requests().front().body, "email=a%40b.jp&password=x%26y+z");
    EXPECT_EQ(secure.Requests().front().Header("User-Agent"), "DCAccessAgent");
    std::string ticket;
    // An empty password and an address that cannot be split both give 0.
    EXPECT_EQ(api.DCLogin("a@b.jp", "", LoginUrl(), &ticket), 0);
    EXPECT_EQ(api.DCLogin("a@b.jp", "p", "no address", &ticket), 0);
}

TEST_F(Depotclient, InteractiveLoginAsksAndStoresAsTheBoxSays) {
    CVAVADoveveAPI api(kRegId);
    secure.On("POST", "/datacenter/login.php",
              standins::Reply::Text("Version:10\nNum:1\nTicket:TK\nEOD\n"));
    std::string ticket;
    // With the last argument 1 and no stored login the call gives up with 0; the request count
    // below shows that the server was not asked.
    EXPECT_EQ(api.DCLogin(0, LoginUrl(), "http://regist", &ticket, 0, 1), 0); // nothing stored
    EXPECT_EQ(secure.RequestCount(), 0u);

    int shown = 0;
    bool remember = true;
    std::string password = "pw&1";
    // Stands in for the user while the dialog is open: finds the controls by object name, fills
    // them in and clicks. The captured variables are changed between the logins below to play
    // different users.
    ui::ScopedModalRunner runner([&](QDialog& d) -> int {
        ++shown;
        EXPECT_EQ(d.objectName(), "CDlgLogin");
        // An empty password plays the cancelled dialog, which ends with 2.
        if (password.empty())
            return 2;
        d.findChild<QLineEdit*>("4000")->setText("me@example.com");
        d.findChild<QLineEdit*>("4001")->setText(QString::fromStdString(password));
        d.findChild<QCheckBox*>("4002")->setChecked(remember);
        d.findChild<QAbstractButton*>("1")->click();
        return d.result();
    });
    ASSERT_EQ(api.DCLogin(0, LoginUrl(), "http://regist", &ticket, 0, 0), 1);
    EXPECT_EQ(ticket, "TK");
    EXPECT_EQ(shown, 1);
    // The password "pw&1" reaches the server with its "&" escaped.
    EXPECT_EQ(secure.Requests().back().body, "email=me%40example.com&password=pw%261");
    // Stored: the next call logs in silently.
    ASSERT_EQ(api.DCLogin(0, LoginUrl(), "http://regist", &ticket, 0, 0), 1);
    // The count has not moved, so the second login took the stored values and did not open the
    // dialog.
    EXPECT_EQ(shown, 1);
    // Always asking; cancelled: 2 and the registry as it was.
    password.clear();
    const std::string info = std::string(kRegId) + "\\DCInfo";
    // Kept in its stored form, so the comparison after the cancelled dialog notices any rewrite,
    // even one with the same password.
    const std::string stored = RegGetString(HKEY_CURRENT_USER, info, "Password");
    EXPECT_EQ(api.DCLogin(0, LoginUrl(), "http://regist", &ticket, 1, 0), 2);
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, info, "Password"), stored);
    // Not remembered and refused: the user stays, without a password.
    password = "wrong";
    remember = false;
    // The server refuses from here on, so the call gives 0 while the choice made in the dialog is
    // stored all the same.
    secure.On("POST", "/datacenter/login.php", standins::Reply::Text("Version:10\nError\nEOD\n"));
    EXPECT_EQ(api.DCLogin(0, LoginUrl(), "http://regist", &ticket, 1, 0), 0);
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, info, "User"), "me@example.com");
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, info, "Password"), "");
    // The default 9 tells a stored 0 from a value that is missing.
    EXPECT_EQ(RegGetDword(HKEY_CURRENT_USER, info, "Save", 9), 0);
}

TEST_F(Depotclient, CatalogueReadsIntoItsRecords) {
    // One part stands outside any release, one Lcode outside any category, and one updateflg is in
    // lower case. The checks below depend on these oddities.
    const std::string xml =
        "<?xml version=\"1.0\"?>\n<dc>\n <status>TRUE</status>\n <totalcount>7</totalcount>\n"
        " <parts><filesize>100</filesize><partsid>LOOSE</partsid></parts>\n"
        " <Lcode>ignored</Lcode>\n"
        " <releases><releasetime>2024/01/02 03:04:05</releasetime>\n"
        "  <Lcategory><Lcode>L1</Lcode><Lname>家具</Lname>\n"
        "   <Mcategory><Mcode>M1</Mcode><Mname>椅子</Mname>\n"
        "    <parts><updateflg>INSERT</updateflg><freeflg>1</freeflg><partsid>P1</partsid>"
        "<partsname>チェア</partsname><filesize>250</filesize><url>http://x/p1.lzh</url>"
        "<downloadpath>PARTS\\ZORE</downloadpath></parts>\n"
        "    <parts><updateflg>insert</updateflg><partsid>P2</partsid></parts>\n"
        "   </Mcategory></Lcategory></releases>\n</dc>\n";
    Write(dir + "/dc.xml", xml);
    CDCDataReader reader;
    ASSERT_TRUE(reader.ReadDCData(dir + "/dc.xml"));
    const CDCData& d = reader.data;
    // The status text "TRUE" reads as 0; the "no" in the nested document further down reads as 1.
    EXPECT_EQ(d.status, 0);
    // The count comes from the totalcount element, although the document holds only three parts.
    // The size is summed from the parts: 100 + 250 + 0 for the one that names none.
    EXPECT_EQ(reader.GetTotalPartsCount(), 7);
    EXPECT_EQ(reader.GetTotalPartsSize(), 350u);
    ASSERT_EQ(d.parts.size(), 3u);
    // A part outside the releases is kept, but has no release or category to point to.
    EXPECT_EQ(d.parts[0]->release, nullptr);
    EXPECT_EQ(d.parts[0]->largeCategory, nullptr);
    const CDCPartsData& p1 = *d.parts[1];
    EXPECT_EQ(p1.updateKind, CDCPartsData::kInsert);
    EXPECT_EQ(p1.freeFlag, 1);
    EXPECT_EQ(p1.partsName, "チェア");
    EXPECT_EQ(p1.downloadPath, "PARTS\\ZORE");
    ASSERT_NE(p1.middleCategory, nullptr);
    EXPECT_EQ(p1.middleCategory->name, "椅子");
    EXPECT_EQ(p1.largeCategory->code, "L1");
    // 45293 days, plus 11045 seconds for 03:04:05 divided by 86400.
    EXPECT_NEAR(p1.release->releaseTime.m_dt, 45293.127836, 1e-5);
    // "insert" is not "INSERT": the flag is compared with case, and an unknown one leaves -1.
    EXPECT_EQ(d.parts[2]->updateKind, -1);
    // The loose Lcode must not have made a category of its own.
    EXPECT_EQ(d.largeCategories.size(), 1u);

    // Deep, entity-laden and broken documents: read without harm, nothing fetched or expanded.
    std::string deep = "<dc><status>no</status>";
    for (int i = 0; i < 5000; ++i)
        deep += "<releases>";
    Write(dir + "/deep.xml", deep + "</dc>");
    // The 5000 elements are not closed, so the result does not matter; the call only has to come
    // back.
    reader.ReadDCData(dir + "/deep.xml");
    std::string nested = "<dc><status>no</status>";
    for (int i = 0; i < 200; ++i)
        nested += "<releases>";
    for (int i = 0; i < 200; ++i)
        nested += "</releases>";
    Write(dir + "/nested.xml", nested + "</dc>");
    ASSERT_TRUE(reader.ReadDCData(dir + "/nested.xml"));
    EXPECT_EQ(reader.data.status, 1);
    // This document is well formed and must be read, but of its 200 nested releases at most 64 may
    // be kept.
    EXPECT_LE(reader.data.releases.size(), 64u);
    Write(dir + "/secret.txt", "SECRET");
    // One entity points to a file outside the document and another is built from eight copies of a
    // third.
    Write(dir + "/entity.xml",
          "<?xml version=\"1.0\"?><!DOCTYPE dc [<!ENTITY s SYSTEM \"file://" + dir +
              "/secret.txt\"><!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
              "<dc><releases/><parts><partsid>&s;</partsid><partsname>&b;</partsname></parts></dc>");
    // Refusing the document is as good as reading it; if it is read, the content of the other file
    // must not turn up in the part.
    if (reader.ReadDCData(dir + "/entity.xml")) {
        ASSERT_EQ(reader.data.parts.size(), 1u);
        EXPECT_EQ(reader.data.parts[0]->partsId.find("SECRET"), std::string::npos);
    }
    EXPECT_FALSE(reader.ReadDCData(dir + "/missing.xml"));
    Write(dir + "/bad.xml", "<dc><parts>");
    EXPECT_FALSE(reader.ReadDCData(dir + "/bad.xml"));
    // Earlier reads filled the records, so finding them empty shows that a failed read leaves no
    // old parts behind.
    EXPECT_TRUE(reader.data.parts.empty());

    // The same document as a service's answer, to a temporary file or one that stays.
    plain.On("POST", "/dc/status", standins::Reply::Text(xml));
    const std::string form = "regid=1&x=y";
    ASSERT_TRUE(reader.ReadDCStatus(plain.Url("/dc/status"), &form, kRegId));
    EXPECT_EQ(reader.data.parts.size(), 3u);
    EXPECT_EQ(plain.Requests().back().body, form);
    // A null form is allowed here, where the call before sent one.
    ASSERT_TRUE(reader.SaveReadDCStatus(plain.Url("/dc/status"), nullptr, dir + "/kept.xml", kRegId));
    EXPECT_EQ(reader.data.parts.size(), 3u);
    EXPECT_NE(Read(dir + "/kept.xml").find("<dc>\r\n <status>TRUE</status>\r\n"), std::string::npos);
    EXPECT_FALSE(reader.ReadDCStatus(plain.Url("/nothing"), nullptr, kRegId));
    EXPECT_TRUE(reader.data.parts.empty());
    plain.On("POST", "/dc/date", standins::Reply::Text(
                                     "<d><lastUpdateDate>A</lastUpdateDate><loginurl>L</loginurl></d>"));
    // The reply has no element for the first value, so "keep" must survive while the other two are
    // replaced.
    std::string lastFree = "keep", last, login;
    ASSERT_TRUE(reader.GetUpdateDate(plain.Url("/dc/date"), kRegId, lastFree, last, login));
    EXPECT_EQ(lastFree, "keep");
    EXPECT_EQ(last, "A");
    EXPECT_EQ(login, "L");

    // The temporary copy of a reply lies in a folder of this run's own, not in the shared
    // temporary folder where every user's runs would meet.
    char kept[512] = {};
    ASSERT_TRUE(reader.SavaTempFile(kept, sizeof kept, "<d/>"));
    const std::string folder = platform::DirPart(kept);
    EXPECT_NE(folder, platform::TempDir()) << kept;
    // The folder has to lie directly below the temporary folder.
    EXPECT_EQ(platform::DirPart(folder), platform::TempDir()) << kept;
    struct stat st {};
    ASSERT_EQ(::lstat(folder.c_str(), &st), 0) << kept;
    // Only the owner may read, write or enter it.
    EXPECT_EQ(st.st_mode & 0777, 0700u) << kept;
    std::remove(kept);
}

TEST_F(Depotclient, DownloadsThroughTheAuthenticatingProxyAndUnpacks) {
    standins::ForwardProxy proxy("proxyuser", "proxy&pw");
    ASSERT_TRUE(proxy.ok());
    const std::string key = std::string(kRegId) + "\\Proxy";
    RegSetDword(HKEY_CURRENT_USER, key, "UsedProxy", 1);
    RegSetString(HKEY_CURRENT_USER, key, "ProxyServer", "127.0.0.1");
    RegSetDword(HKEY_CURRENT_USER, key, "Port", proxy.port());
    RegSetString(HKEY_CURRENT_USER, key, "PxKey", corelink::Scramble("proxyuser"));
    RegSetString(HKEY_CURRENT_USER, key, "PxPwd", corelink::Scramble("proxy&pw"));
    const mdDCProxySettings settings(kRegId);
    EXPECT_EQ(settings.HttpServer(), "127.0.0.1:" + std::to_string(proxy.port()));
    // Nothing was stored for secure requests on their own, so the user of the plain proxy is
    // expected here too.
    EXPECT_EQ(settings.SecureUser(), "proxyuser");

    std::string big(2500, 'z');
    const std::string archive = lhatest::Archive({
        {.name = "chair.k3d", .data = "K3D body"},
        {.name = "big.bin", .data = big},
    });
    plain.On("GET", "/parts/p1.lzh", standins::Reply::Text(archive));
    // The first member is harmless and the second names a folder two levels up, so a check made
    // only while writing would already have left ok.txt behind.
    plain.On("GET", "/parts/evil.lzh",
             standins::Reply::Text(lhatest::Archive({{.name = "ok.txt", .data = "fine"},
                                                     {.name = "x.txt", .data = "bad", .folder = "../.."}})));
    CDownloader dl;
    const std::string lzh = dir + "/p1.lzh";
    ASSERT_EQ(dl.Download(plain.Url("/parts/p1.lzh"), lzh, kRegId), CDownloader::kDownloaded);
    EXPECT_EQ(Read(lzh), archive);
    ASSERT_FALSE(proxy.Requests().empty());
    EXPECT_TRUE(proxy.Requests().back().authorized);

    // The blank in the folder name tests the quoting in the command that ArchiveFile builds.
    const std::string target = dir + "/my parts";
    MakeDirs(target);
    char out[512] = {};
    ASSERT_TRUE(dl.ArchiveFile(lzh, target, out, sizeof out)) << out;
    EXPECT_EQ(Read(target + "/chair.k3d"), "K3D body");
    EXPECT_EQ(Read(target + "/big.bin"), big);

    // A member that climbs out refuses the whole archive.
    ASSERT_EQ(dl.Download(plain.Url("/parts/evil.lzh"), dir + "/evil.lzh", kRegId), 0);
    const std::string other = dir + "/other";
    MakeDirs(other);
    EXPECT_FALSE(dl.ArchiveFile(dir + "/evil.lzh", other, out, sizeof out));
    EXPECT_FALSE(FileExists(other + "/ok.txt"));
    EXPECT_FALSE(FileExists(dir + "/x.txt"));
    // Two levels above the target folder is the sandbox itself, where the file would land if the
    // member's path were followed.
    EXPECT_FALSE(FileExists(tltest::SandboxDir() + "/x.txt"));

    // A missing part keeps the file there was; bad addresses and folders.
    EXPECT_EQ(dl.Download(plain.Url("/parts/gone.lzh"), lzh, kRegId), CDownloader::kStatus);
    // The 404 or similar answer must not have replaced the archive from the first download.
    EXPECT_EQ(Read(lzh), archive);
    EXPECT_EQ(dl.Download("p1.lzh", lzh, kRegId), CDownloader::kBadUrl);
    tltest::MessageBoxScript boxes({1});
    // The folder does not exist either, but the server's status decides first, so no message box
    // is expected from this call.
    EXPECT_EQ(dl.Download(plain.Url("/parts/gone.lzh"), dir + "/no/such/p.lzh", kRegId),
              CDownloader::kStatus);
    EXPECT_EQ(dl.Download(plain.Url("/parts/p1.lzh"), dir + "/no/such/p.lzh", kRegId),
              CDownloader::kFile);
    // Exactly one box, from the call that got status 200 and could not open its target.
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text, "ダウンロード先のファイルが開けませんでした。\r\n[" + dir +
                                            "/no/such/p.lzh]");
    // Points the proxy at a port where no listener is expected, so the connection fails before
    // there is any status.
    RegSetDword(HKEY_CURRENT_USER, key, "Port", 1);
    EXPECT_EQ(dl.Download(plain.Url("/parts/p1.lzh"), lzh, kRegId), CDownloader::kTransfer);
}

TEST_F(Depotclient, PlainFunctionsThroughTheLoaderAskTheAdvertisedPartsService) {
    // Goes through the Windows name as the updater does. The loader cannot check signatures, so
    // the function types given to GetProc must match the exported ones.
    HMODULE lib = LoadLibrary("Depotclient.dll");
    ASSERT_NE(lib, nullptr) << DynlibLastError();
    plain.On("GET", "/ad/info.xml",
             standins::Reply::Text("<?xml version=\"1.0\"?><ad><maker_url>http://maker.example/long-url"
                                   "</maker_url><showroom_url></showroom_url>"
                                   "<information>0123456789</information></ad>"));
    // The plain functions take no settings path, so the file has to lie where the client looks for
    // it, and it must be written before the calls below.
    const std::string settings = ClientSettingsPath();
    Write(settings, "<s><reg_id>" + std::string(kRegId) + "</reg_id><adparts_info_url>" +
                        plain.Url("/ad/info.xml") + "</adparts_info_url></s>");
    auto init = GetProc<void (*)()>(lib, "AdPartsInit");
    auto info = GetProc<void (*)(const char*, const char*, int, int*, int*, int*, int*)>(
        lib, "GetPartsInfo");
    auto maker = GetProc<void (*)(char*, int)>(lib, "GetMakerUrl");
    auto text = GetProc<void (*)(char*, int)>(lib, "GetInfoString");
    auto connect = GetProc<int (*)()>(lib, "IsDataCenterConnect");
    ASSERT_TRUE(init && info && maker && text && connect);
    init();
    int m = 0, s = 0, c = 0, len = -1;
    info("家具&x=1", "AB", 3, &m, &s, &c, &len);
    // Removed before the assertions, because a failing one would leave the test early and the file
    // behind.
    std::remove(settings.c_str());
    ASSERT_EQ(plain.RequestCount(), 1u);
    // The two texts are escaped in different ways: the category as code page bytes, where 家具 gives
    // %89%C6%8B%EF, and the parts name as one %u code for each character.
    EXPECT_EQ(plain.Requests()[0].query,
              "nVer=1&nType=3&strCategory=%89%C6%8B%EF%26x%3D1&strPartsName=%u0041%u0042");
    EXPECT_EQ(m, 1);
    // showroom_url is present but empty, which counts as no address.
    EXPECT_EQ(s, 0);
    EXPECT_EQ(len, 10);
    char small[5];
    maker(small, sizeof small);
    // Five bytes hold four characters and the terminator.
    EXPECT_STREQ(small, "http");
    char all[64];
    text(all, sizeof all);
    EXPECT_STREQ(all, "0123456789");
    EXPECT_EQ(connect(), 1);
    info("c", "", 1, &m, &s, &c, &len); // an empty name only clears the texts
    text(all, sizeof all);
    EXPECT_STREQ(all, "");
    // The flags from the call before stay as they were; only the texts are cleared.
    EXPECT_EQ(m, 1);
    FreeLibrary(lib);
}

TEST_F(Depotclient, MutatedCataloguesReadWithoutHarm) {
    // A fixed seed gives the same mutations in every run, so a failure can be repeated.
    std::mt19937 rng(33102);
    const std::string seed =
        "<?xml version=\"1.0\"?><dc><status>true</status><totalcount>2</totalcount><releases>"
        "<releasetime>2024/01/02</releasetime><Lcategory><Lcode>L</Lcode><Mcategory><Mcode>M"
        "</Mcode><parts><updateflg>UPDATE</updateflg><filesize>12</filesize><partsid>P"
        "</partsid></parts></Mcategory></Lcategory></releases></dc>";
    CDCDataReader reader;
    const std::string path = dir + "/m.xml";
    for (int round = 0; round < 1500; ++round) {
        std::string s = seed;
        // The limit is drawn again before each edit but is at least 1 and at most 6, so a document
        // gets one to six edits.
        for (int e = 0; e < 1 + int(rng() % 6); ++e) {
            // The text cannot become empty, which would make this a division by zero: six edits
            // remove at most 48 bytes and the seed is several hundred long.
            const std::size_t at = rng() % s.size();
            switch (rng() % 3) {
            case 0:
                s.erase(at, 1 + rng() % 8);
                break;
            case 1:
                // Inserts one to three copies of a character that matters to XML, or a plain one.
                s.insert(at, std::string(1 + rng() % 3, "<>/&;\"x0"[rng() % 8]));
                break;
            default:
                // Copies up to 59 bytes of the text to another place, which doubles or nests tags
                // in ways that single characters would not.
                s.insert(at, s.substr(rng() % s.size(), rng() % 60));
            }
        }
        Write(path, s);
        if (reader.ReadDCData(path)) {
            // Added in 32 bits like the result it is compared with, so damaged sizes that overflow
            // wrap in the same way on both sides.
            uint32_t total = 0;
            for (const auto& p : reader.data.parts)
                total += uint32_t(p->fileSize);
            EXPECT_EQ(reader.GetTotalPartsSize(), total);
        } else {
            // The reader is reused for all rounds, so parts left over from an earlier document
            // would show here.
            EXPECT_TRUE(reader.data.parts.empty());
        }
    }
}

TEST_F(Depotclient, WriterSavesWhatTheReaderReadsBack) {
    CXMLWriter writer;
    ASSERT_TRUE(writer.CreateDocument("update", "xml-stylesheet", "href=\"a.xsl\""));
    XmlNodePtr item = writer.AddChild(writer.GetRootElement(), "partsid");
    // Holds the characters that XML reserves and some Japanese, so both the escaping and the UTF-8
    // output are tested by reading it back.
    writer.SetNodeText(item, "A<&>\"ソファ\"");
    writer.SetNodeAttribute(item, "kind", "x&y");
    const std::string path = dir + "/out.xml";
    ASSERT_TRUE(writer.SaveXML(path));
    // The instruction must stand in the file as given, and the "&" in the attribute must be
    // escaped.
    EXPECT_NE(Read(path).find("<?xml-stylesheet href=\"a.xsl\"?>"), std::string::npos);
    EXPECT_NE(Read(path).find("kind=\"x&amp;y\""), std::string::npos);
    CXMLReader reader;
    ASSERT_TRUE(reader.ReadXML(path));
    EXPECT_EQ(reader.GetNodeName(reader.GetRootElement()), "update");
    EXPECT_EQ(reader.GetNodeText(reader.GetRootElement(), "partsid"), "A<&>\"ソファ\"");
    EXPECT_EQ(reader.GetNodeText(reader.GetRootElement(), "missing"), "");
    CXMLReader copy = reader; // shares the document
    // The same pointer on both sides: copying a reader does not copy the tree, so nodes from one
    // belong to the other as well.
    EXPECT_EQ(copy.GetDocument(), reader.GetDocument());
    // SaveXML does not create missing folders; it reports the failure.
    EXPECT_FALSE(writer.SaveXML(dir + "/no/such/folder/out.xml"));
}
