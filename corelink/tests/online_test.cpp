// The online services through the loader, as the main program calls Corelink: the data center
// (its login and searches over HTTPS with the tests' CA), the album, the popularity service and
// the floor-plan editor, all stand-ins on 127.0.0.1.
#include "corelink_fixture.h"

#include <corelink/catalogue_values.h>
#include <corelink/mdRegEx.h>
#include <corelink/stored_password.h>

#include "mdDCAccess.h"
#include "mdPopularityAccess.h"
#include "mdRasControl.h"

#include <msglayer/window_ref.h>
#include <qtforms/CommonDialogs.h>

#include <cstring>
#include <qtforms/RunModal.h>
#include <standins/http_server.h>
#include <standins/path_programs.h>
#include <standins/private_keyring.h>
#include <standins/raw_peer.h>
#include <standins/test_ca.h>
#include <tlhttp/url.h>
#include <tlkeyring/keyring.h>
#include <tlos/run_folders.h>
#include <tltest/responders.h>
#include <tltest/sandbox.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <map>

using namespace platform;

namespace {

// The registry root shared by the helpers below; each test reaches its subkeys, such as Online,
// Environment or DCInfo, by appending to it.
constexpr const char* kKey = "Software\\Vardello\\3D Tessalux";

void SetOnline(const std::string& name, const std::string& value) {
    RegSetString(HKEY_CURRENT_USER, std::string(kKey) + "\\Online", name, value);
}
void SetEnv(const std::string& name, int32_t value) {
    RegSetDword(HKEY_CURRENT_USER, std::string(kKey) + "\\Environment", name, value);
}
std::string GetEnvText(const std::string& name) {
    return RegGetString(HKEY_CURRENT_USER, std::string(kKey) + "\\Environment", name);
}

// Goes through a file because the gz functions of zlib write to one. It must be closed before it
// is read back, since gzclose flushes the data and writes the trailer. Each call overwrites the
// same file in the temporary folder.
std::string Gzip(const std::string& text) {
    const std::string path = JoinPath(TempDir(), "made.gz");
    gzFile f = gzopen(path.c_str(), "wb");
    gzwrite(f, text.data(), unsigned(text.size()));
    gzclose(f);
    return ReadFile(path);
}

// The PopInfo rows, name to count ("" for NULL).
std::map<std::string, std::string> PopInfo(const std::string& database) {
    // Returned as a map so that a test can compare the whole table in one step, whatever the order
    // of the rows. A database that cannot be opened gives an empty map.
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return rows;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT \"ファイル名\", \"件数\" FROM PopInfo", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        const auto* c = sqlite3_column_text(st, 1);
        rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
            c ? reinterpret_cast<const char*>(c) : "";
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// A port on which nothing listens.
int ClosedPort() {
    // The socket is bound with port 0, so the system picks a free port, and getsockname tells
    // which. It is closed without having listened, so a connection to that number is refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(fd);
    return ntohs(a.sin_port);
}

// A 24-bit bitmap file of w x h pixels.
std::string BitmapFile(int w, int h) {
    // Rows of a bitmap are padded to a multiple of 4 bytes. A width of 3 needs 9 bytes and (9 + 3)
    // & ~3 gives 12; a width of 100 needs 300 and stays at 300.
    const int stride = (3 * w + 3) & ~3;
    // The pixels start after 54 bytes, the 14 of the file header and the 40 of the information
    // header. A picture of 100 x 80 therefore makes a file of 300 * 80 + 54 = 24054 bytes, the
    // size one test expects.
    const uint32_t image = uint32_t(stride * h), size = image + 54, offset = 54, header = 40;
    std::string b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    std::memcpy(&b[2], &size, 4);
    std::memcpy(&b[10], &offset, 4);
    std::memcpy(&b[14], &header, 4);
    std::memcpy(&b[18], &w, 4);
    std::memcpy(&b[22], &h, 4);
    b[26] = 1;
    b[28] = 24;
    std::memcpy(&b[34], &image, 4);
    b += std::string(image, '\x40');
    return b;
}

std::string Field(const std::string& body, const std::string& name) {
    const std::string key = name + "=";
    std::size_t p = 0;
    while ((p = body.find(key, p)) != std::string::npos) {
        // The name counts at the start of the body or after '&'. In "myid=5&id=7" the search for
        // "id" first hits inside "myid", skips it, and then finds "7". For the last field there is
        // no further '&', and the value runs to the end.
        if (p == 0 || body[p - 1] == '&') {
            const std::size_t e = body.find('&', p);
            return body.substr(p + key.size(), e == std::string::npos ? e : e - p - key.size());
        }
        ++p;
    }
    return "<none>";
}

class OnlineTest : public CorelinkTest {
protected:
    void SetUp() override {
        CorelinkTest::SetUp();
        ASSERT_TRUE(ca.ok()) << ca.error();
        setenv("TL_HTTP_EXTRA_CA", ca.caFile().c_str(), 1);
        ASSERT_TRUE(login.ok() && service.ok() && dcScripts.ok());
        SetOnline("DataCenterLoginHost", "127.0.0.1:" + std::to_string(login.port()));
        SetOnline("DataCenterHost", "127.0.0.1:" + std::to_string(service.port()));
        SetOnline("AlbumHost", "127.0.0.1:" + std::to_string(login.port()));
    }
    // The base ends the library's part first; the variable is removed last, so the CA holds as
    // long as requests may run and does not reach later tests.
    void TearDown() override {
        CorelinkTest::TearDown();
        unsetenv("TL_HTTP_EXTRA_CA");
    }

    // The search and detail scripts are on dcScripts unless `server` names another.
    std::string LoginReply(int announced = 8, std::string server = {}) const {
        // The default 8 for Num is the number of fields between it and EOD, from Server to Ticket.
        // The list and attribute scripts are paths on the named server, while thumbnails and part
        // data carry a full address on the plain server.
        const std::string base = "http://127.0.0.1:" + std::to_string(service.port());
        if (server.empty())
            server = "127.0.0.1:" + std::to_string(dcScripts.port());
        return "Version:40\nNum:" + std::to_string(announced) + "\nServer:" + server +
               "\nList:/dc/list.php\nAttr:/dc/attr.php\nThumbnail:" + base +
               "/thumb/\nThumbnailExt:bmp\nData:" + base +
               "/data/\nDataExt:lzh\nTicket:T-42\nEOD\n";
    }
    // Puts a login of an hour ago into the registry, which is inside the day in which a search
    // logs in without a dialog. Password and time are scrambled with the same length, 256, that
    // the tests use for reading the password back.
    void StoreRecentLogin(const std::string& user, const std::string& password) {
        const std::string info = std::string(kKey) + "\\DCInfo";
        RegSetString(HKEY_CURRENT_USER, info, "User", user);
        RegSetString(HKEY_CURRENT_USER, info, "Password", corelink::Scramble(password, 256));
        RegSetString(HKEY_CURRENT_USER, info, "LoginTime",
                     corelink::Scramble(std::to_string(std::time(nullptr) - 3600), 256));
    }
    // A catalogue search that leaves its progress window for the data-center search.
    int SearchDC(const std::string& keyword, int kind = 0) {
        // The three calls belong together: the update opens the progress window, FindDB with a
        // last argument of 1 hands it on, and FindDC finishes with it. The return value is the
        // number of data-center hits; that of FindDB is not looked at.
        EXPECT_EQ(VD(UpdateDB)((data + "/PARTS/").c_str(), 0), 1);
        VD(FindDB)(keyword.c_str(), (data + "/PARTS/").c_str(), kind, 1);
        return VD(FindDC)(keyword.c_str(), 0, kind);
    }
    // The buffers start zeroed, so an index into an empty list, which leaves them alone, reads as
    // an empty name.
    std::string HitText(int index) {
        char name[512] = {}, folder[512] = {};
        VD(GetAt)(index, nullptr, name, folder, 1);
        return name;
    }

    // Declared before the servers because two of them are built from it; members are constructed
    // in the order of declaration and destroyed in reverse.
    standins::TestCa ca;
    standins::HttpServer login{ca};
    standins::HttpServer service;       // popularity, thumbnails and part data
    standins::HttpServer dcScripts{ca}; // the data center's search and detail scripts
};

} // namespace

// ---- data center
// ---------------------------------------------------------------------------------

TEST_F(OnlineTest, DataCenterSearchLogsInOverHttpsThenSilentlyWithinADay) {
    AddPart("PARTS/ZORE/01SOFA/CHAIR.K3D", PartTexts{});
    login.On("POST", "/datacenter/ath10key.php", standins::Reply::Text(LoginReply()));
    // The third line stops after four fields, without a style, and must still count as a hit.
    dcScripts.On("POST", "/dc/list.php",
                 standins::Reply::Text("Version:40\nNum:3\nID1,ABCL,t1,d1,2\nID2,ABCR,t2,d2,9\n"
                                       "ID3,ソファ,t3,d3\nEOD\n"));
    Init();
    int shown = 0;
    // Fills in the login as a user would, ticks 1003 so that it is remembered, and presses OK. The
    // counter shows below that the second search did not come back here.
    ui::ScopedModalRunner runner([&](QDialog& d) -> int {
        ++shown;
        EXPECT_EQ(d.objectName(), "mdDCLoginDialog");
        d.findChild<QLineEdit*>("1002")->setText("user@example.com");
        d.findChild<QLineEdit*>("1001")->setText("pa&ss word");
        d.findChild<QCheckBox*>("1003")->setChecked(true);
        d.findChild<QAbstractButton*>("1")->click();
        return d.result();
    });
    tltest::MessageBoxScript boxes;
    ASSERT_EQ(SearchDC("ソファ"), 3);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(login.RequestCount(), 1u);
    const auto sent = login.Requests()[0];
    // Form encoding of the typed values: '@' becomes %40, '&' becomes %26 and the blank becomes
    // '+'. An '&' left as it is would cut the password short at the server.
    EXPECT_EQ(sent.body, "version=40&email=user%40example.com&password=pa%26ss+word");
    EXPECT_EQ(sent.Header("User-Agent"), "DCAccessAgent_40_258");
    const auto search = dcScripts.Requests().at(0);
    EXPECT_EQ(Field(search.body, "ticket"), "T-42");
    EXPECT_EQ(Field(search.body, "target"), "1");
    // The keyword is converted to the code page's bytes first and percent-encoded after that;
    // encoding its UTF-8 bytes would give another text.
    EXPECT_EQ(Field(search.body, "keyword"),
              tlhttp::PercentEncode(acp::Encode("ソファ"), tlhttp::Escape::kForm));
    EXPECT_EQ(HitText(1), "ABCR");
    // The stored login: scrambled, and read back by the next search without a dialog.
    const std::string info = std::string(kKey) + "\\DCInfo";
    EXPECT_EQ(corelink::ReadStoredPassword(HKEY_CURRENT_USER, info, "Password", 256), "pa&ss word");
    ASSERT_EQ(SearchDC("ソファ"), 3);
    EXPECT_EQ(shown, 1);
    // Two requests for two searches: the login is sent again each time, and what the stored values
    // spare the user is the dialog.
    EXPECT_EQ(login.RequestCount(), 2u);
    EXPECT_TRUE(boxes.requests().empty());
}

TEST_F(OnlineTest, FailedLoginsReportByTheirCode) {
    AddPart("PARTS/ZORE/01SOFA/CHAIR.K3D", PartTexts{});
    login.On("POST", "/datacenter/ath10key.php",
             standins::Reply::Text("Version:40\nError[3] expired\nEOD\n"));
    // A remembered login keeps the normal login dialog away, so the one dialog that the runner
    // records is the one about the failure.
    StoreRecentLogin("user@example.com", "secret");
    Init();
    std::vector<std::string> dialogs;
    ui::ScopedModalRunner runner([&](QDialog& d) -> int {
        dialogs.push_back(d.objectName().toStdString());
        return 2;
    });
    EXPECT_EQ(SearchDC("sofa"), 0);
    // Code 3 is answered with a dialog of its own, whereas code 9 and a missing server further
    // down are told in message boxes with different texts.
    EXPECT_EQ(dialogs, std::vector<std::string>{"mdDCLoginErrorDialog"});

    // A refused login of another kind, then no server at all.
    VD(Terminate)();
    login.On("POST", "/datacenter/ath10key.php",
             standins::Reply::Text("Version:40\nError[9]\nEOD\n"));
    Init();
    tltest::MessageBoxScript boxes({1, 1});
    EXPECT_EQ(SearchDC("sofa"), 0);
    // Changed without a new Init: the next search must read the host from the registry again and
    // find nobody there.
    SetOnline("DataCenterLoginHost", "127.0.0.1:" + std::to_string(ClosedPort()));
    EXPECT_EQ(SearchDC("sofa"), 0);
    ASSERT_EQ(boxes.requests().size(), 2u);
    EXPECT_EQ(boxes.requests()[0].text.rfind("ログインに失敗しました。", 0), 0u);
    EXPECT_EQ(boxes.requests()[1].text, "データセンターに接続できませんでした。");
    // Still the one dialog from code 3, so neither of the later failures opened another.
    EXPECT_EQ(dialogs.size(), 1u);
}

// The ticket is a credential: the searches go over HTTPS as the login does, and in the clear only
// to a server that names http: itself.
TEST_F(OnlineTest, DataCenterSearchesCarryTheirTicketOverHttpsUnlessTheServerNamesHttp) {
    StoreRecentLogin("user@example.com", "secret");
    const std::string secure = "127.0.0.1:" + std::to_string(dcScripts.port());
    const std::string plain = "127.0.0.1:" + std::to_string(service.port());
    // Three ways of naming the server: without a scheme, which must lead to HTTPS, with https and
    // a closing slash, and with HTTP in capitals, which must be recognised in spite of its case.
    const struct {
        std::string server;
        standins::HttpServer* reached;
    } cases[] = {
        {secure, &dcScripts},
        {"https://" + secure + "/", &dcScripts},
        {"HTTP://" + plain, &service},
    };
    const std::string hit = "Version:40\nNum:1\nID1,ABCL,t1,d1,2\nEOD\n";
    dcScripts.On("POST", "/dc/list.php", standins::Reply::Text(hit));
    service.On("POST", "/dc/list.php", standins::Reply::Text(hit));
    for (const auto& c : cases) {
        login.On("POST", "/datacenter/ath10key.php",
                 standins::Reply::Text(LoginReply(8, c.server)));
        VD(Terminate)();
        Init();
        // The counters run on over the whole loop, so each case compares with the state before it:
        // one request more at the server that should be reached, none at the other.
        const std::size_t secureBefore = dcScripts.RequestCount();
        const std::size_t plainBefore = service.RequestCount();
        tltest::MessageBoxScript boxes;
        EXPECT_EQ(SearchDC("x"), 1) << c.server;
        EXPECT_TRUE(boxes.requests().empty()) << c.server;
        // Both servers answer the same script with the same hit, so the number of hits cannot tell
        // them apart; the request counts have to.
        standins::HttpServer& other = c.reached == &dcScripts ? service : dcScripts;
        ASSERT_EQ(c.reached->RequestCount(),
                  (c.reached == &dcScripts ? secureBefore : plainBefore) + 1)
            << c.server;
        EXPECT_EQ(other.RequestCount(), &other == &dcScripts ? secureBefore : plainBefore);
        EXPECT_EQ(Field(c.reached->Requests().back().body, "ticket"), "T-42");
    }
}

// A login answered by something other than the service (a proxy's or portal's page, a reply cut
// inside its header) has logged nobody in: it fails as a connection that did not work, and
// nothing is searched.
TEST_F(OnlineTest, ADataCenterLoginNotAnsweredByTheServiceFails) {
    StoreRecentLogin("user@example.com", "secret");
    // Prepared although it must not be used: if a search went out all the same, it would be
    // answered and counted, and the check for zero requests would show it.
    dcScripts.On("POST", "/dc/list.php", standins::Reply::Text("Version:40\nNum:0\nEOD\n"));
    using standins::Step;
    // Waits for the end of the request's header and for the password in its body, then sends a
    // reply that stops in the middle of "text/plain". The client has a status 200 by then, but no
    // complete header.
    standins::RawPeer cut({{Step::ReadUntil("\r\n\r\n"), Step::ReadUntil("secret"),
                            Step::Write("HTTP/1.1 200 OK\r\nContent-Type: text/pl")}},
                          ca);
    ASSERT_TRUE(cut.ok());
    const struct {
        const char* what;
        std::string host;
        standins::Reply reply;
    } cases[] = {
        {"a portal's page", "127.0.0.1:" + std::to_string(login.port()),
         standins::Reply::Text("<html><body>Sign in to the network first</body></html>\n")},
        {"an empty reply", "127.0.0.1:" + std::to_string(login.port()), standins::Reply::Text("")},
        {"a reply cut inside its header", cut.HostPort(), standins::Reply::Text("")},
    };
    for (const auto& c : cases) {
        // Set for the cut reply as well, where it has no effect, because that case sends the login
        // to the other host.
        login.On("POST", "/datacenter/ath10key.php", c.reply);
        SetOnline("DataCenterLoginHost", c.host);
        VD(Terminate)();
        Init();
        tltest::MessageBoxScript boxes({1});
        EXPECT_EQ(SearchDC("x"), 0) << c.what;
        ASSERT_EQ(boxes.requests().size(), 1u) << c.what;
        EXPECT_EQ(boxes.requests()[0].text, "データセンターに接続できませんでした。") << c.what;
    }
    // No search may follow a login that failed, and the cut connection must have been used once,
    // so the login is not repeated by itself.
    EXPECT_EQ(dcScripts.RequestCount(), 0u);
    EXPECT_EQ(cut.Received().size(), 1u);
}

// With a desktop keyring the remembered password is kept there and the registry holds only the
// mark; the next search within the day logs in with it without a dialog.
TEST_F(OnlineTest, TheDataCenterPasswordIsRememberedInTheDesktopKeyring) {
    standins::PrivateKeyring& keyring = standins::PrivateKeyring::Start();
    // Without an installed keyring there is nothing to test and the test is skipped; one that is
    // installed but does not start is a failure.
    if (!keyring.installed())
        GTEST_SKIP() << keyring.error();
    ASSERT_TRUE(keyring.ok()) << keyring.error();
    AddPart("PARTS/ZORE/01SOFA/CHAIR.K3D", PartTexts{});
    login.On("POST", "/datacenter/ath10key.php", standins::Reply::Text(LoginReply()));
    dcScripts.On("POST", "/dc/list.php",
                 standins::Reply::Text("Version:40\nNum:1\nID1,ABCL,t1,d1,2\nEOD\n"));
    Init();
    int shown = 0;
    ui::ScopedModalRunner runner([&](QDialog& d) -> int {
        ++shown;
        d.findChild<QLineEdit*>("1002")->setText("user@example.com");
        d.findChild<QLineEdit*>("1001")->setText("kept in the keyring");
        d.findChild<QCheckBox*>("1003")->setChecked(true);
        d.findChild<QAbstractButton*>("1")->click();
        return d.result();
    });
    tltest::MessageBoxScript boxes;
    ASSERT_EQ(SearchDC("sofa"), 1);
    const std::string info = std::string(kKey) + "\\DCInfo";
    // The registry value is the mark alone. The readers take it as the sign to look in the
    // keyring, so a real password must not be stored in its place.
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, info, "Password"), corelink::kPasswordInKeyring);
    std::string kept;
    EXPECT_EQ(
        keyring::Read(corelink::StoredPasswordEntry(HKEY_CURRENT_USER, info, "Password"), kept),
        keyring::Result::kOk);
    EXPECT_EQ(kept, "kept in the keyring");

    ASSERT_EQ(SearchDC("sofa"), 1);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(login.RequestCount(), 2u);
    // Shows that the second, silent login took its password from the keyring, since the registry
    // no longer had it to give.
    EXPECT_EQ(Field(login.Requests()[1].body, "password"), "kept+in+the+keyring");
    EXPECT_TRUE(boxes.requests().empty());
}

TEST_F(OnlineTest, SearchAnswersShortOfTheirCountFailButKeepTheirHits) {
    login.On("POST", "/datacenter/ath10key.php", standins::Reply::Text(LoginReply()));
    StoreRecentLogin("user@example.com", "secret");
    Init();
    struct Case {
        std::string reply;
        int hits;
        std::vector<std::string> messages;
    };
    // Three lines against an announced 2 are all kept, with the failure told. A count of -1 or no
    // count gives both messages, the failure and then the empty result. Another version gives the
    // empty result alone, and one line of 5000 characters is a normal hit.
    const Case cases[] = {
        {"Version:40\nNum:2\nA,one\nB,two\nC,three\nEOD\n",
         3,
         {"データセンター検索に失敗しました。"}},
        {"Version:40\nNum:0\nEOD\n", 0, {"パーツが見つかりませんでした。"}},
        {"Version:40\nNum:-1\nA,x\n",
         0,
         {"データセンター検索に失敗しました。", "パーツが見つかりませんでした。"}},
        {"Version:40\nnothing\n",
         0,
         {"データセンター検索に失敗しました。", "パーツが見つかりませんでした。"}},
        {"Version:39\nNum:1\nA,x\nEOD\n", 0, {"パーツが見つかりませんでした。"}},
        {"Version:40\nNum:1\n" + std::string(5000, 'x') + "\nEOD\n", 1, {}},
    };
    for (const Case& c : cases) {
        dcScripts.On("POST", "/dc/list.php", standins::Reply::Text(c.reply));
        // Two answers are ready, the most that a case needs; the comparison of the texts below
        // also fixes their order.
        tltest::MessageBoxScript boxes({1, 1});
        EXPECT_EQ(SearchDC("x"), c.hits) << c.reply;
        std::vector<std::string> shown;
        for (const auto& r : boxes.requests())
            shown.push_back(r.text);
        EXPECT_EQ(shown, c.messages) << c.reply;
    }
}

TEST_F(OnlineTest, ResultListsFilterOrderAttributesAndThumbnails) {
    AddPart("PARTS/ZORE/01SOFA/CHAIR.K3D", PartTexts{});
    login.On("POST", "/datacenter/ath10key.php", standins::Reply::Text(LoginReply()));
    // The last field is the style number. ID1 and ID3 share 6, which the saved list below writes
    // as "シック"; ID2 has another, and ID4 has none at all.
    dcScripts.On("POST", "/dc/list.php",
                 standins::Reply::Text("Version:40\nNum:4\nID1,ABCL,t1,d1,6\nID2,ABCR,t2,d2,9\n"
                                       "ID3,DESK,t3,d3,6\nID4,LAMP,t4,d4\nEOD\n"));
    // Longer than the buffer the caller has for it, so that the cut at 1329 characters below can
    // be seen.
    std::string longText(1500, 'x');
    dcScripts.On("POST", "/dc/attr.php",
                 standins::Reply::Text("Version:40\nNum:1\n" + longText +
                                       ",f2,f3,f4,f5,f6,f7,f8,f9,f10,f11,f12,f13,f14,NAME\nEOD\n"));
    service.On("GET", "/thumb/t2/ID2.bmp", standins::Reply::Text(BitmapFile(100, 80)));
    StoreRecentLogin("user@example.com", "secret");
    Init();
    tltest::MessageBoxScript boxes;
    ASSERT_EQ(SearchDC("x"), 4);

    // Save and load in the same run keep texts 1 to 4 and 8; a file of another run is refused.
    const std::string list = data + "/DCSEARCH.dat";
    const std::string other = data + "/OTHER.dat";
    WriteFile(other, "ID9\tt\td\tOLD\tモダン\r\r\n");
    EXPECT_EQ(VD(LoadFileDC)(other.c_str()), 0);
    // The list does not count as saved until SaveFileDC has written it in this run.
    EXPECT_EQ(VD(IsSavedFileDC)(list.c_str()), 0);
    ASSERT_EQ(VD(SaveFileDC)(list.c_str()), 1);
    EXPECT_EQ(VD(IsSavedFileDC)(list.c_str()), 1);
    const std::string written = ReadFile(list);
    // The fields change places on the way to the file: the reply's "ID1,ABCL,t1,d1,6" is written
    // as identifier, t1, d1, name and then the style as text, no longer as a number.
    EXPECT_EQ(written.substr(0, written.find('\n') + 1),
              "ID1\tt1\td1\tABCL\t" + acp::Encode("シック") + "\r\r\n");
    ASSERT_EQ(VD(LoadFileDC)(list.c_str()), 4);
    EXPECT_EQ(HitText(0), "ABCL");
    EXPECT_EQ(HitText(3), "LAMP");
    ASSERT_EQ(VD(SaveFileDC)(list.c_str()), 1);
    EXPECT_EQ(VD(LoadFileDC)(list.c_str()), 4);
    // The offset follows from the fields before it: "ID1", "t1", "d1" and "ABCL", each with its
    // tab, take 4 + 3 + 3 + 5 = 15 bytes.
    EXPECT_EQ(ReadFile(list).find(acp::Encode("シック")), 15u); // style text survived the load

    // A family's styles keep their hits; an unknown style empties the list; the popularity order
    // puts counted names first.
    WriteFile(data + "/family.ini",
              acp::Encode("[Settings]\r\nVersion=1\r\n[Family.0]\r\nStyleNum=1\r\nName=Chic\r\n"
                          "Style=シック\r\n"));
    // Of the four hits, ABCL and DESK have the style of this family. They keep the order they had
    // in the list.
    ASSERT_EQ(VD(LoadFileDCEx)(list.c_str(), 0, 0, "Chic"), 2);
    EXPECT_EQ(HitText(0), "ABCL");
    EXPECT_EQ(HitText(1), "DESK");
    EXPECT_EQ(VD(LoadFileDCEx)(list.c_str(), 0, 0, "まだない"), 0);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
        sqlite3_exec(db,
                     "INSERT INTO PopInfo VALUES ('LAMP.K3D', 50); INSERT INTO PopInfo VALUES "
                     "('DESK.K3D', 7);",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // "すべて" switches the style filter off, and the order 1 asks for popularity. LAMP with 50 comes
    // before DESK with 7, and the uncounted names follow. PopInfo stores the names with ".K3D"
    // while the hits have none, so the look-up has to bridge that.
    ASSERT_EQ(VD(LoadFileDCEx)(list.c_str(), 0, 1, "すべて"), 4);
    EXPECT_EQ(HitText(0), "LAMP");
    EXPECT_EQ(HitText(1), "DESK");
    EXPECT_EQ(HitText(2), "ABCL");

    // Attributes: fetched once per hit, cut at the buffers; the folded index skips ABCL.
    ASSERT_EQ(VD(LoadFileDC)(list.c_str()), 4);
    // Each of the 18 buffers is larger than the longest text written to it, so a cut that is seen
    // comes from the library's own limit.
    std::vector<std::vector<char>> buf(18, std::vector<char>(1400, '\0'));
    // Calls either variant with the same buffers. The index means different things: GetAttr counts
    // in the full list, GetAttrFit in the folded one, where index 0 is hit 1 of the full list.
    auto attr = [&](bool fit, int index) {
        auto f = fit ? VD(GetAttrFit) : VD(GetAttr);
        f(index, buf[0].data(), buf[1].data(), buf[2].data(), buf[3].data(), buf[4].data(),
          buf[5].data(), buf[6].data(), buf[7].data(), buf[8].data(), buf[9].data(), buf[10].data(),
          buf[11].data(), buf[12].data(), buf[13].data(), buf[14].data(), buf[15].data(),
          buf[16].data(), buf[17].data());
    };
    const std::size_t before = dcScripts.RequestCount();
    attr(false, 1);
    // Called twice on purpose. The second call must be served from what the first one fetched, as
    // the request count shows.
    attr(false, 1);
    EXPECT_EQ(dcScripts.RequestCount(), before + 1);
    // The reply's last field comes out in the first buffer, its first field in buffer 2 and its
    // fourteenth in buffer 15, so the order of the reply is not the order of the arguments.
    EXPECT_EQ(std::string(buf[0].data()), "NAME");
    EXPECT_EQ(std::string(buf[2].data()), longText.substr(0, 1329));
    EXPECT_EQ(std::string(buf[15].data()), "f14");
    // This buffer does not come from the attribute reply: it is put together from the login's Data
    // address, the hit's folder d2, its identifier and the login's DataExt.
    EXPECT_EQ(std::string(buf[17].data()),
              "http://127.0.0.1:" + std::to_string(service.port()) + "/data/d2/ID2.lzh");
    EXPECT_EQ(Field(dcScripts.Requests().back().body, "id"), "ID2");
    attr(true, 0); // the view starts with ABCR: hit 1, already fetched
    EXPECT_EQ(dcScripts.RequestCount(), before + 1);

    // Thumbnails: held after the first fetch; the file always fetches again.
    void* first = VD(GetThumbnailForVidivi)(0);
    ASSERT_NE(first, nullptr);
    const std::size_t fetched = service.RequestCount();
    // Index 1 of the full list is the hit that the folded view shows at 0. The same pointer and an
    // unchanged request count show that both calls share one held picture.
    EXPECT_EQ(VD(GetThumbnail)(1), first);
    EXPECT_EQ(service.RequestCount(), fetched);
    EXPECT_EQ(VD(GetThumbnail)(0), nullptr); // 404: no picture, nothing shown
    char* file = VD(GetThumbnailFile)(1);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(ReadFile(file).size(), 24054u);
    EXPECT_EQ(ReadFile(file).substr(0, 2), "BM");
    EXPECT_EQ(DirPart(file),
              JoinPath(platform::RunFolder("~corelink"), "~zrdTessaluxtemp/thumbnail"));
    EXPECT_TRUE(platform::IsOwnFolder(platform::RunFolder("~corelink")));
    // GetThumbnailFile returns a path that the caller owns and has to give back with free.
    std::free(file);
    EXPECT_TRUE(boxes.requests().empty());
}

TEST_F(OnlineTest, ServerNamedThumbnailFilesStayInTheirFolder) {
    login.On("POST", "/datacenter/ath10key.php", standins::Reply::Text(LoginReply()));
    // The hit's name contains "../", which would lead out of the folder if it were joined to a
    // path as it stands. The check below is that the file still lies directly in the thumbnail
    // folder.
    dcScripts.On("POST", "/dc/list.php",
                 standins::Reply::Text("Version:40\nNum:1\nID1,../../evil,t1,d1,2\nEOD\n"));
    service.On("GET", "/thumb/t1/ID1.bmp", standins::Reply::Text(BitmapFile(3, 2)));
    StoreRecentLogin("user@example.com", "secret");
    Init();
    ASSERT_EQ(SearchDC("x"), 1);
    char* file = VD(GetThumbnailFile)(0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(DirPart(file),
              JoinPath(platform::RunFolder("~corelink"), "~zrdTessaluxtemp/thumbnail"));
    EXPECT_EQ(ReadFile(file).size(), 54u + 12 * 2); // rows of 9 bytes padded to 12
    std::free(file);
}

// ---- popularity
// ----------------------------------------------------------------------------------

// The participation question: Enter is its default "はい(&Y)", the access keys press their
// buttons, and Escape closes it as Cancel.
// The expired-login dialog offers the registration page as a link: one button of that text
// shows, where the dialog's button stood, drawn in the link buttons' blue.
TEST(DCLoginErrorDialog, TheRegistrationButtonIsALink) {
    // Needs neither the library's object nor the servers, so it is a plain TEST and creates the
    // dialog directly.
    corelink::mdDCLoginErrorDialog dialog(nullptr, 1003);
    ASSERT_TRUE(dialog.Create());
    dialog.show();
    // Collects the visible buttons by their text, so that a hidden original left beside its
    // replacement is not counted; exactly one may show.
    std::vector<QAbstractButton*> shown;
    for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
        if (b->isVisible() && b->text() == QStringLiteral("データセンターに登録する"))
            shown.push_back(b);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->objectName(), QStringLiteral("1030"));
    // The position is given in dialog units and converted by the dialog itself, so the check holds
    // for whatever font is in use.
    EXPECT_EQ(shown[0]->geometry(), dialog.MapDialogRect(QRect(8, 52, 110, 16)));
    const QImage picture = dialog.grab().toImage();
    // Cut to the picture's own area, since reading a pixel outside it is not valid.
    const QRect r = shown[0]->geometry() & picture.rect();
    // Counts pixels whose blue exceeds both red and green by more than 60. Pure blue counts with
    // 255, while black, white and grey have equal channels and give 0, so ordinary text and
    // background do not pass as a link.
    int blue = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (const QColor c = picture.pixelColor(x, y);
                c.blue() - std::max(c.red(), c.green()) > 60)
                ++blue;
    EXPECT_GT(blue, 0);
}

TEST(ConfirmUploadDialog, KeysGiveYesNoOrCancel) {
    struct Row {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int result;
    };
    const Row rows[] = {{Qt::Key_Return, Qt::NoModifier, classlib::IDYES},
                        {Qt::Key_Enter, Qt::KeypadModifier, classlib::IDYES},
                        {Qt::Key_N, Qt::AltModifier, classlib::IDNO},
                        {Qt::Key_Y, Qt::AltModifier, classlib::IDYES},
                        {Qt::Key_Escape, Qt::NoModifier, classlib::IDCANCEL}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.key));
        corelink::mdConfirmUploadDialog d;
        ui::ScopedModalRunner runner([&](QDialog& shown) -> int {
            // The dialog is made the active window so that the key presses, the access keys among
            // them, are handled as in normal use.
            QApplication::setActiveWindow(&shown);
            QTest::keyClick(&shown, r.key, r.mods);
            // An access key presses its button a moment later, as a click does.
            EXPECT_TRUE(QTest::qWaitFor([&shown] { return !shown.isVisible(); }));
            // DoModal must still give the result of the button that was pressed, so this value is
            // not what the caller gets to see.
            return -1;
        });
        EXPECT_EQ(d.DoModal(), r.result);
    }
}

TEST_F(OnlineTest, CountUpAsksOnceAndUploadsTheSignedCounts) {
    Init();
    int asked = 0;
    ui::ScopedModalRunner runner([&](QDialog& d) -> int {
        ++asked;
        EXPECT_EQ(d.objectName(), "mdConfirmUploadDialog");
        // The result of "No". The use that raised the question is then not counted: the upload
        // further down lists ABC alone, without the chair.
        return 7;
    });
    SetEnv("UploadPopularity", 1); // the question comes even so
    VD(CountUp)("C:\\parts\\chair.k3d");
    EXPECT_EQ(asked, 1);
    // Nothing to send is no failure, so the answer is 1, and the request count shows that the
    // service was not asked.
    EXPECT_EQ(VD(UploadPopularity)(), 1); // said no: nothing sent
    EXPECT_EQ(service.RequestCount(), 0u);

    SetEnv("UploadPopularity", 1);
    service.On("POST", "/p_info/",
               standins::Reply::Text("<html>\n<span id=\"Label1\">UPLOAD SUCCESS</span>\nEOD\n"));
    // Three uses of one part must arrive as one entry with the count 3. The picture file after
    // them is not a part and must not appear, hence num=1.
    for (int i = 0; i < 3; ++i)
        VD(CountUp)("C:\\parts\\ABC.K3D");
    VD(CountUp)("C:\\parts\\photo.jpg");
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(VD(UploadPopularity)(), 1);
    ASSERT_EQ(service.RequestCount(), 1u);
    const std::string prefix = "version=20&key=258&num=1&n0=ABC%2EK3D&c0=3&eod=1";
    // The signature is made over everything up to "eod=1" with a fixed text appended. A change to
    // the order or the encoding of the fields changes it too, so both have to be kept in step with
    // the service.
    EXPECT_EQ(service.Requests()[0].body,
              prefix + "&sign=" + corelink::TextDigest(prefix + "pQ7mZr2vTx9LkW4cNb8sHd3Fy"));
    service.On("POST", "/p_info/", standins::Reply::Text("<html>\nnothing\nEOD\n"));
    // The reply comes with a normal status but lacks the word of success, and that decides: the
    // upload counts as failed.
    EXPECT_EQ(VD(UploadPopularity)(), 0);
}

// The main program hands native paths: a use is counted under the file's name alone, whichever
// separator the path has.
TEST_F(OnlineTest, CountUpCountsTheFileNameOfANativePath) {
    Init();
    // Marks the question as already answered, so no dialog comes up and this test needs no runner.
    SetEnv("UploadConfirmation", 1);
    SetEnv("UploadPopularity", 1);
    service.On("POST", "/p_info/",
               standins::Reply::Text("<html>\n<span id=\"Label1\">SUCCESS</span>\nEOD\n"));
    // The first two paths differ in folder, separator and letter case, yet both must count for
    // SOFA.K3D, which gives c0=2. WALL.KTB from the relative path is the second entry with 1.
    VD(CountUp)((data + "/PARTS/ZORE/01SOFA/sofa.k3d").c_str());
    VD(CountUp)("C:\\parts\\SOFA.K3D");
    VD(CountUp)("relative/dir/wall.ktb");
    ASSERT_EQ(VD(UploadPopularity)(), 1);
    ASSERT_EQ(service.RequestCount(), 1u);
    const std::string body = service.Requests()[0].body;
    // Compared as a prefix, because the signature follows it.
    EXPECT_EQ(body.rfind("version=20&key=258&num=2&n0=SOFA%2EK3D&c0=2&n1=WALL%2EKTB&c1=1&eod=1", 0),
              0u)
        << body;
}

TEST_F(OnlineTest, YesToTheQuestionFetchesTheRankingAtOnce) {
    Init();
    service.On("GET", "/p_info/data/pop.csv.gz",
               standins::Reply::Text(Gzip("1\nSOFA.K3D,9\nEOD\n")));
    ui::ScopedModalRunner runner([&](QDialog& d) -> int {
        EXPECT_EQ(d.objectName(), "mdConfirmUploadDialog");
        // Button 6 is "Yes". The ranking must be in PopInfo as soon as CountUp returns, without a
        // separate call for it.
        d.findChild<QAbstractButton*>("6")->click();
        return d.result();
    });
    VD(CountUp)("C:\\parts\\sofa.k3d");
    // The default 9 is neither yes nor no, so a value that was not written cannot pass for an
    // answer.
    EXPECT_EQ(
        RegGetDword(HKEY_CURRENT_USER, std::string(kKey) + "\\Environment", "UploadPopularity", 9),
        1);
    EXPECT_EQ(PopInfo(database), (std::map<std::string, std::string>{{"SOFA.K3D", "9"}}));
    service.On("POST", "/p_info/",
               standins::Reply::Text("x\n<span id=\"Label1\">SUCCESS</span>\n"));
    EXPECT_EQ(VD(UploadPopularity)(), 1);
    // After a "Yes" the use that raised the question is counted as well, here with 1.
    EXPECT_NE(service.Requests().back().body.find("&n0=SOFA%2EK3D&c0=1&"), std::string::npos);
}

TEST_F(OnlineTest, UpdatePopularityRefillsPopInfoKeepsItsIntervalAndSurvivesBadFiles) {
    Init();
    SetEnv("UploadConfirmation", 1);
    SetEnv("UploadPopularity", 1);
    service.On("GET", "/p_info/data/pop.csv.gz",
               standins::Reply::Text(Gzip("4\nABCL.K3D,5\nABCR.K3D,7\nXYZL.K3D,3\n"
                                          "WALL.KTB,4\nEOD\n")));
    ASSERT_EQ(VD(UpdatePopularity)(0), 1);
    // The left and right variants of a part share their sum: 5 + 7 gives 12 for both ABCL and
    // ABCR. XYZL without a partner is stored under the right-hand name with its 3, and WALL.KTB
    // comes out as WALR.K3D with 4.
    const std::map<std::string, std::string> folded = {
        {"ABCL.K3D", "12"}, {"ABCR.K3D", "12"}, {"XYZR.K3D", "3"}, {"WALR.K3D", "4"}};
    EXPECT_EQ(PopInfo(database), folded);
    EXPECT_FALSE(GetEnvText("DownloadDateTime").empty());

    // Within the interval nothing is fetched; a due download with a cut or foreign file keeps
    // the ranking there is.
    service.On("GET", "/p_info/data/pop.csv.gz", standins::Reply::Text(Gzip("3\nA.K3D,1\n")));
    ASSERT_EQ(VD(UpdatePopularity)(0), 1);
    // The count stays at the first download, so the call within the interval answered 1 without
    // asking the server.
    EXPECT_EQ(service.RequestCount(), 1u);
    const std::string whole = Gzip("1\nA.K3D,1\nEOD\n");
    // Five files that must be refused: one without EOD, one that is not compressed, one whose gzip
    // trailer lacks 6 of its 8 bytes, one with a signed count, and one that announces two lines
    // but has one.
    for (const std::string& body :
         {Gzip("3\nA.K3D,1\n"), std::string("3\nA.K3D,1\nEOD\n"), whole.substr(0, whole.size() - 6),
          Gzip("1\nA.K3D,+1\nEOD\n"), Gzip("2\nA.K3D,1\nEOD\n")}) {
        // Eight days back makes the download due again; without this the later bodies would not be
        // fetched at all.
        RegSetString(HKEY_CURRENT_USER, std::string(kKey) + "\\Environment", "DownloadDateTime",
                     corelink::LocaleDateTimeText(std::time(nullptr) - 8 * 86400));
        service.On("GET", "/p_info/data/pop.csv.gz", standins::Reply::Text(body));
        ASSERT_EQ(VD(UpdatePopularity)(0), 1);
        EXPECT_EQ(PopInfo(database), folded);
        // The stamp moves on even though the file was refused, so a bad file is not fetched again
        // at each call but waits for the next interval.
        EXPECT_NE(GetEnvText("DownloadDateTime"),
                  corelink::LocaleDateTimeText(std::time(nullptr) - 8 * 86400));
    }
    // A missing file on the server (404) changes nothing either.
    RegSetString(HKEY_CURRENT_USER, std::string(kKey) + "\\Environment", "DownloadDateTime", "");
    service.On("GET", "/p_info/data/pop.csv.gz", standins::Reply::Text("gone", 404));
    ASSERT_EQ(VD(UpdatePopularity)(0), 1);
    EXPECT_EQ(PopInfo(database), folded);
}

// The download makes its local file before it asks: a destination that cannot be written
// returns 0 and keeps the last error code (no request goes out); a ranking the server lacks
// (404) returns 0 with error 0 and an empty file; a good answer fills the file.
TEST_F(OnlineTest, PopularityDownloadCreatesItsFileFirst) {
    // Works on the access object itself, since the exports do not give out the error code that
    // this test is about.
    ASSERT_EQ(corelink::mdPopularityAccess::Initialize("258", 20), 1);
    corelink::mdPopularityAccess* access = corelink::mdPopularityAccess::GetInstance();
    ASSERT_NE(access, nullptr);
    const std::string file = JoinPath(TempDir(), "pop.csv.gz");
    int gone = 0;
    {
        // The inner scope destroys this server and leaves its port number, at which nobody answers
        // any more.
        standins::HttpServer closed;
        gone = closed.port();
    }
    SetOnline("DataCenterHost", "127.0.0.1:" + std::to_string(gone));
    EXPECT_EQ(access->Download(file), 0);
    EXPECT_EQ(access->GetErrorCode(), 2000) << "no connection";

    SetOnline("DataCenterHost", "127.0.0.1:" + std::to_string(service.port()));
    // Three reasons why a file cannot be made. The last one needs `file` to exist as a regular
    // file, which the write below ensures.
    const struct {
        std::string path;
        const char* why;
    } unwritable[] = {{JoinPath(TempDir(), "missing/pop.csv.gz"), "no folder"},
                      {TempDir(), "a folder"},
                      {JoinPath(file, "pop.csv.gz"), "below a file"}};
    WriteFile(file, "");
    for (const auto& u : unwritable) {
        EXPECT_EQ(access->Download(u.path), 0) << u.why;
        // The 2000 is left from the failed connection above. That it is still there shows that the
        // call gave up before it set its own error code.
        EXPECT_EQ(access->GetErrorCode(), 2000) << u.why << ": the error code was touched";
    }
    EXPECT_EQ(service.RequestCount(), 0u) << "nothing to write into, nothing asked";

    // Old content is put there first, so an empty file after the 404 proves that it was truncated
    // and not merely left alone.
    WriteFile(file, "an old ranking");
    service.On("GET", "/p_info/data/pop.csv.gz", standins::Reply::Text("gone", 404));
    EXPECT_EQ(access->Download(file), 0);
    EXPECT_EQ(access->GetErrorCode(), 0);
    EXPECT_TRUE(FileExists(file));
    EXPECT_EQ(ReadFile(file), "") << "created (truncated) before the request";

    const std::string ranking = Gzip("1\nA.K3D,1\nEOD\n");
    service.On("GET", "/p_info/data/pop.csv.gz", standins::Reply::Text(ranking));
    EXPECT_EQ(access->Download(file), 1);
    EXPECT_EQ(access->GetErrorCode(), 0);
    EXPECT_EQ(ReadFile(file), ranking);

    // A moved ranking is followed; any answer from 200 to 399 is written as it came.
    service.On("GET", "/p_info/data/pop.csv.gz",
               standins::Reply::Redirect(302, "/moved/pop.csv.gz"));
    // The moved copy ends with an additional "2", so the file shows which of the two addresses was
    // written.
    service.On("GET", "/moved/pop.csv.gz", standins::Reply::Text(ranking + "2"));
    EXPECT_EQ(access->Download(file), 1);
    EXPECT_EQ(ReadFile(file), ranking + "2");
    service.On("GET", "/p_info/data/pop.csv.gz", standins::Reply::Text("kept", 300));
    EXPECT_EQ(access->Download(file), 1);
    EXPECT_EQ(ReadFile(file), "kept");
    service.On("GET", "/p_info/data/pop.csv.gz", standins::Reply::Text("broken", 500));
    EXPECT_EQ(access->Download(file), 0);
    EXPECT_EQ(access->GetErrorCode(), 0);
    EXPECT_EQ(ReadFile(file), "");
    // Releases the instance that Initialize made, so that later tests do not start with it.
    corelink::mdPopularityAccess::Release();
}

TEST_F(OnlineTest, CancelWhilePopInfoIsWrittenRollsBack) {
    Init();
    SetEnv("UploadConfirmation", 1);
    SetEnv("UploadPopularity", 1);
    // 300 rows to begin with and a single one in the next file make the two states easy to tell
    // apart by their number.
    std::string file = "300\n";
    for (int i = 0; i < 300; ++i)
        file += "P" + std::to_string(i) + ".K3D," + std::to_string(i) + "\n";
    service.On("GET", "/p_info/data/pop.csv.gz", standins::Reply::Text(Gzip(file + "EOD\n")));
    ASSERT_EQ(VD(UpdatePopularity)(0), 1);
    ASSERT_EQ(PopInfo(database).size(), 300u);
    const std::string stamp = GetEnvText("DownloadDateTime");
    // Clears the stamp so that the next call is due, and so that a stamp written by the cancelled
    // run would be noticed.
    RegSetString(HKEY_CURRENT_USER, std::string(kKey) + "\\Environment", "DownloadDateTime", "");

    service.On("GET", "/p_info/data/pop.csv.gz",
               standins::Reply::Text(Gzip("1\nNEW.K3D,1\nEOD\n")));
    // Cancel once the file is read (the bar stands at 40), while the rows go in.
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "mdProgressDialog" && w->isVisible())
                if (auto* bar = w->findChild<QProgressBar*>(); bar && bar->value() >= 40)
                    if (auto* b = w->findChild<QAbstractButton*>("2"))
                        b->click();
    });
    cancel.start(0);
    EXPECT_EQ(VD(UpdatePopularity)(1), 0);
    cancel.stop();
    // The old 300 rows are all back, so the removal of the old ranking and the new row belong to
    // one transaction. The empty stamp leaves the download due.
    EXPECT_EQ(PopInfo(database).size(), 300u);
    EXPECT_EQ(GetEnvText("DownloadDateTime"), "");
    (void)stamp;
}

// ---- album
// ---------------------------------------------------------------------------------------

TEST_F(OnlineTest, AlbumLoginWithinADayIsSilentAndOpensTheAlbum) {
    standins::PathPrograms programs;
    ASSERT_TRUE(programs.Add("browser"));
    // Registers a program for .htm files the way the system does, by extension, file type and open
    // command. It only records its arguments, and from these the test reads the address.
    RegSetString(HKEY_CLASSES_ROOT, ".htm", "", "htmlfile");
    RegSetString(HKEY_CLASSES_ROOT, "htmlfile\\shell\\open\\command", "", "browser \"%1\"");
    login.On("POST", "/cgi-bin/3dalbum/app_auth.cgi",
             standins::Reply::Text("<xml>\n<result>1</result>\n<sessionid>\nS 9&x</sessionid>\n"));
    const std::string info = std::string(kKey) + "\\AlbumInfo";
    RegSetString(HKEY_CURRENT_USER, info, "User", "me@example.com");
    RegSetString(HKEY_CURRENT_USER, info, "Password", corelink::Scramble("pw", 256));
    RegSetDword(HKEY_CURRENT_USER, info, "SSL", 0);
    // Ten minutes ago is within the day, so the stored user and password are used without the
    // dialog.
    RegSetString(HKEY_CURRENT_USER, info, "LoginTime",
                 corelink::Scramble(std::to_string(std::time(nullptr) - 600), 256));
    Init();
    ASSERT_EQ(VD(LoginAlbum)(), 1);
    ASSERT_EQ(login.RequestCount(), 1u);
    EXPECT_EQ(login.Requests()[0].body, "uid=me%40example.com&pass=pw&aid=03");
    std::vector<std::vector<std::string>> calls;
    // The browser is a process of its own and may start after LoginAlbum has returned, so the call
    // is awaited for up to 300 steps of 10 ms, 3 seconds in all.
    for (int i = 0; i < 300 && (calls = programs.Calls("browser")).empty(); ++i)
        usleep(10000);
    ASSERT_EQ(calls.size(), 1u);
    // In this query the blank becomes %20 and the dot %2E, while the login's form body above
    // leaves the dot as it is: two different encodings that must not be exchanged.
    EXPECT_EQ(calls[0].back(),
              "https://127.0.0.1:" + std::to_string(login.port()) +
                  "/cgi-bin/3dalbum/app_login.cgi?uid=me%40example%2Ecom&sid=S%209%26x");

    // An old login shows the dialog; cancelled, nothing opens.
    RegSetString(HKEY_CURRENT_USER, info, "LoginTime",
                 corelink::Scramble(std::to_string(std::time(nullptr) - 90000), 256));
    // The stored time is now 90000 seconds old, which is 25 hours and past the day. The dialog
    // must come up with the remembered user already filled in.
    int shown = 0;
    ui::ScopedModalRunner runner([&](QDialog& d) -> int {
        ++shown;
        EXPECT_EQ(d.objectName(), "mdAlbumLoginDialog");
        EXPECT_EQ(d.findChild<QLineEdit*>("1002")->text(), "me@example.com");
        return 2;
    });
    EXPECT_EQ(VD(LoginAlbum)(), 0);
    EXPECT_EQ(shown, 1);
}

// The session identifier of a login in the dialog lets whoever holds it into the album: it is
// kept as a password is, never as it stands.
TEST_F(OnlineTest, TheAlbumsSessionIsKeptAsAPasswordIs) {
    standins::PathPrograms programs;
    ASSERT_TRUE(programs.Add("browser"));
    login.On("POST", "/cgi-bin/3dalbum/app_auth.cgi",
             standins::Reply::Text("<xml>\n<result>1</result>\n<sessionid>\nS 9&x</sessionid>\n"));
    Init();
    ui::ScopedModalRunner runner([&](QDialog& d) -> int {
        d.findChild<QLineEdit*>("1002")->setText("me@example.com");
        d.findChild<QLineEdit*>("1001")->setText("pw");
        d.findChild<QAbstractButton*>("1")->click();
        return d.result();
    });
    ASSERT_EQ(VD(LoginAlbum)(), 1);
    const std::string info = std::string(kKey) + "\\AlbumInfo";
    // Checked in two steps: the registry must not show the identifier, and the reader must still
    // give it back unchanged.
    EXPECT_NE(RegGetString(HKEY_CURRENT_USER, info, "SID"), "S 9&x");
    EXPECT_EQ(corelink::ReadStoredPassword(HKEY_CURRENT_USER, info, "SID", 520), "S 9&x");
}

// ---- estimation
// ----------------------------------------------------------------------------------

namespace {
// The floor-plan editor as VD_EstOut meets it, in a process of its own: on message 6024 it
// writes the two files into the remembered folder and ends the dialog with its command.
class FloorPlanPeer {
public:
    // A file left by an earlier run is removed first, or the wait would end before this peer is
    // ready. The wait lasts up to 500 steps of 10 ms, 5 seconds; without it the library could look
    // for the editor too soon.
    explicit FloorPlanPeer(int endCode) {
        const std::string ready = JoinPath(tltest::SandboxDir(), "estimation.ready");
        std::remove(ready.c_str());
        process.start(QStringLiteral(ESTIMATION_PEER),
                      {QString::fromStdString(ready), QString::number(endCode)});
        for (int i = 0; i < 500 && !FileExists(ready); ++i)
            usleep(10000);
        EXPECT_TRUE(FileExists(ready));
    }
    ~FloorPlanPeer() { Stop(); }
    // Can be called more than once, since it returns when the process has ended. Otherwise it
    // closes the peer's input as the sign to finish and waits up to 5 seconds.
    void Stop() {
        if (process.state() == QProcess::NotRunning)
            return;
        process.closeWriteChannel();
        process.waitForFinished(5000);
    }
    // Public so that a test can wait for the process to end by itself.
    QProcess process;
};
} // namespace

// The folder browser carries the caller's caption (none when none is given) over its prompt,
// starts at the initial folder, and fills the buffer only with a folder chosen.
TEST_F(OnlineTest, SelectFolderShowsTheCaptionAndPromptAndFillsTheBuffer) {
    const std::string start = JoinPath(tltest::SandboxDir(), "start");
    MakeDirs(start);
    std::vector<ui::CommonDialogRequest> asked;
    bool choose = true;
    // Stands in for the folder dialog: it records each request and answers according to `choose`,
    // which the test switches between the calls.
    ui::ScopedCommonDialogResponder folders([&](const ui::CommonDialogRequest& r) {
        asked.push_back(r);
        ui::CommonDialogReply reply;
        reply.accepted = choose;
        if (choose)
            reply.paths = {QString::fromStdString(start + "/chosen")};
        return reply;
    });
    char path[260] = "untouched";
    EXPECT_EQ(VD(SelectFolder)(0, path, "保存先を選んでください", "フォルダの選択", start.c_str()),
              1);
    EXPECT_EQ(std::string(path), start + "/chosen");
    EXPECT_EQ(VD(SelectFolder)(0, path, "保存先を選んでください", "", start.c_str()), 1);
    choose = false;
    std::strcpy(path, "untouched");
    EXPECT_EQ(VD(SelectFolder)(0, path, "保存先を選んでください", nullptr, start.c_str()), 0);
    // A cancelled dialog must not write to the buffer, not even a terminator, so that the caller's
    // earlier path survives.
    EXPECT_EQ(std::string(path), "untouched");
    ASSERT_EQ(asked.size(), 3u);
    // An empty caption and a null one must both arrive as an empty title.
    const char* titles[] = {"フォルダの選択", "", ""};
    for (std::size_t i = 0; i < asked.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(asked[i].kind, ui::CommonDialogKind::Folder);
        EXPECT_EQ(asked[i].title.toStdString(), titles[i]);
        EXPECT_EQ(asked[i].prompt.toStdString(), "保存先を選んでください");
        EXPECT_EQ(asked[i].initialDir.toStdString(), start);
    }
}

TEST_F(OnlineTest, EstimationOutputAsksTheFloorPlanEditorAndReturnsItsCode) {
    Init();
    EXPECT_EQ(VD(EstOut)(0), 0); // no editor: nothing shown
    RegSetString(HKEY_CURRENT_USER, std::string(kKey) + "\\Sekisan", "Path", "");
    const std::string out = JoinPath(tltest::SandboxDir(), "estimate");
    MakeDirs(out);
    // One of the two output files exists, so the question about overwriting comes up, and it must
    // name this file alone.
    WriteFile(out + "/parts.csv", "old");
    FloorPlanPeer peer(1);
    std::vector<std::string> titles, prompts;
    ui::ScopedCommonDialogResponder folders([&](const ui::CommonDialogRequest& r) {
        titles.push_back(r.title.toStdString());
        prompts.push_back(r.prompt.toStdString());
        ui::CommonDialogReply reply;
        reply.accepted = true;
        reply.paths = {QString::fromStdString(out)};
        return reply;
    });
    ui::ScopedModalRunner runner([&](QDialog& d) -> int {
        EXPECT_EQ(d.objectName(), "mdEstimationOutProgressDialog");
        EXPECT_EQ(d.windowTitle().toStdString(), out);
        // The user cannot end it: no close box, disabled, and a close request is refused, so
        // the editor's own command (1) is what comes back.
        EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(d.isEnabled());
        // Queued before exec, because exec does not return until the dialog ends; the close
        // request then arrives while it runs.
        QTimer::singleShot(0, &d, [&d] { d.close(); });
        return d.exec();
    });
    // The first answer is "No" and the second "Yes", one for each call of EstOut that finds the
    // existing file.
    tltest::MessageBoxScript boxes({7, 6});
    EXPECT_EQ(VD(EstOut)(0), 0); // "No" to the overwrite question
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text,
              "すでに以下のファイルが存在します。\r\n上書きしますか\r\n\r\n・　parts.csv");
    // After "No" the chosen folder is not remembered, and after the successful run below it is;
    // the editor finds its target by this value, so it has to be set before the request.
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, std::string(kKey) + "\\Sekisan", "Path"), "");
    EXPECT_EQ(VD(EstOut)(0), 1);
    EXPECT_EQ(ReadFile(out + "/naisou.csv"), "room,area\r\n");
    EXPECT_EQ(ReadFile(out + "/parts.csv"), "part,count\r\n");
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, std::string(kKey) + "\\Sekisan", "Path"), out);
    EXPECT_EQ(titles.front(), "面積・パーツ集計出力フォルダ選択");
    EXPECT_EQ(prompts.front(), "以下の２つのファイルを出力します。出力先フォルダを選択してください"
                               "。\r\n naisou.csv,  parts.csv");
}

TEST_F(OnlineTest, EstimationDialogEndsWithZeroWhenTheEditorGoes) {
    Init();
    RegSetString(HKEY_CURRENT_USER, std::string(kKey) + "\\Sekisan", "Path", "");
    const std::string out = JoinPath(tltest::SandboxDir(), "estimate2");
    MakeDirs(out);
    // The editor ends on the request without answering it.
    FloorPlanPeer peer(-1);
    ui::ScopedCommonDialogResponder folders([&](const ui::CommonDialogRequest&) {
        ui::CommonDialogReply reply;
        reply.accepted = true;
        reply.paths = {QString::fromStdString(out)};
        return reply;
    });
    // Runs the dialog for real, so that its own watch over the editor has to end it; if it did not
    // notice, this call would not return.
    ui::ScopedModalRunner runner([&](QDialog& d) -> int { return d.exec(); });
    EXPECT_EQ(VD(EstOut)(0), 0);
    peer.process.waitForFinished(5000);
    EXPECT_EQ(peer.process.state(), QProcess::NotRunning);
    // The peer left without writing, and nobody else may have made the file.
    EXPECT_FALSE(FileExists(out + "/parts.csv"));
}

TEST_F(OnlineTest, FolderBrowserBelongsToTheGivenWindowAndFillsThePath) {
    QWidget owner;
    platform::MessageWindow window(&owner, QStringLiteral("FolderOwner"), QStringLiteral("t"));
    const std::string chosen = JoinPath(tltest::SandboxDir(), "chosen");
    std::vector<ui::CommonDialogRequest> asked;
    ui::ScopedCommonDialogResponder folders([&](const ui::CommonDialogRequest& r) {
        asked.push_back(r);
        ui::CommonDialogReply reply;
        reply.accepted = true;
        reply.paths = {QString::fromStdString(chosen)};
        return reply;
    });
    char path[260] = "old";
    EXPECT_EQ(VD(SelectFolder)(window.Ref().Token(), path, "prompt", "caption", "/start"), 1);
    EXPECT_EQ(std::string(path), chosen);
    EXPECT_EQ(VD(SelectFolder)(0, path, "prompt", "caption", "/start"), 1);
    ASSERT_EQ(asked.size(), 2u);
    // The token is turned back into the window it stands for, while 0 gives a dialog without an
    // owner.
    EXPECT_EQ(asked[0].owner, &owner);
    EXPECT_EQ(asked[1].owner, nullptr);
    EXPECT_EQ(asked[0].title.toStdString(), "caption");
    EXPECT_EQ(asked[0].prompt.toStdString(), "prompt");
    EXPECT_EQ(asked[0].fileName.toStdString(), "/start");
}

// ---- rendering service
// ---------------------------------------------------------------------------

TEST_F(OnlineTest, RenderServiceLoginWithoutItsLibraryOrRefusedLeavesItUnloaded) {
    Init();
    tltest::MessageBoxScript boxes({1, 1, 1, 1});
    char key[260] = "key";
    EXPECT_EQ(VD(MRLoginEx)(key), 0); // nothing installed: the message, nobody logged in
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text.rfind("連携している「Prismora」", 0), 0u);
    char a[64] = "a", b[64] = "b", m[256] = "m";
    // Without a login the call answers 0 and leaves the caller's buffers as they were, which the
    // marks written into them show.
    EXPECT_EQ(VD(MRGetZanPoint)(100, a, b, m), 0);
    EXPECT_STREQ(a, "a");

    // This value alone makes the service count as installed: the next login gets as far as its
    // dialog instead of the message.
    RegSetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vardello\\Rendering Service\\Rendrix",
                 "InstallPath", "C:\\Program Files\\Rendrix");
    int dialogs = 0;
    ui::ScopedModalRunner runner([&](QDialog&) {
        ++dialogs;
        return 2;
    });
    EXPECT_EQ(VD(MRLoginEx)(key), 0);       // loaded, the login refused: unloaded again
    EXPECT_EQ(boxes.requests().size(), 1u); // no second "not installed"
    EXPECT_EQ(dialogs, 1);
    // The same answer as before the attempt, so a refused login leaves no state behind that a
    // later call could take for a session.
    EXPECT_EQ(VD(MRGetZanPoint)(100, a, b, m), 0);
    EXPECT_STREQ(a, "a");
}

// The connection dialog's proxy key that cannot be made: told under the system's caption for a
// box without one (never the host program's title), and the dialog still opens.
TEST(ConnectionSettings, AProxyKeyThatCannotBeMadeIsToldUnderTheSystemsCaption) {
    // The title belongs to the whole process, so it is kept and put back for the tests that
    // follow. A title of its own is set meanwhile, so that using it by mistake would show in the
    // box.
    const std::string hostTitle = platform::ProgramTitle();
    platform::SetProgramTitle("Tessalux");
    int opened = 0;
    tltest::MessageBoxScript boxes({platform::IDOK, platform::IDOK, platform::IDOK});
    {
        // Limited to this block, so the registry can be written again as soon as the dialog is
        // done.
        tltest::UnwritableRegistry unwritable;
        ui::ScopedModalRunner runner([&](QDialog& d) -> int { return ++opened, d.result(); });
        corelink::mdRasControl().DoModal();
    }
    platform::SetProgramTitle(hostTitle);
    EXPECT_EQ(opened, 1);
    // Looks for the box by its text, because others may come up while the registry refuses to be
    // written; at least one must carry this message.
    bool told = false;
    for (const platform::MessageBoxRequest& r : boxes.requests())
        if (r.text == "レジストリ作成に失敗しました。") {
            told = true;
            EXPECT_EQ(r.title, "エラー");
            EXPECT_EQ(r.style, platform::MB_OK);
        }
    EXPECT_TRUE(told);
}
