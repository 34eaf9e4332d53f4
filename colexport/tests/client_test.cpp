// The request members of the service client against the publishing-service stand-in.
#include "colexport/LoginMessages.h"
#include "colexport/ServiceClient.h"

#include "colexport/ServiceRequest.h"
#include "standins/http_server.h"
#include "standins/publishing_service.h"
#include "standins/raw_peer.h"
#include "standins/test_ca.h"

#include <corelink/mdRegEx.h>
#include <tlos/acp.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <memory>

using namespace colexport;
using standins::PublishingService;
using standins::Reply;

namespace {

// The proxy settings are read from the "\Proxy" key below this one.
const char kHostKey[] = "Software\\Vardello\\Planner";
using Names = std::vector<std::string>;

// Gives a test its own certificate authority, publishing service and registry folder. Environment
// variables and registry values lead the client to them, and it picks up host, ports and proxy
// when it is constructed.
class ServiceClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
        // working service.
        ASSERT_TRUE(ca.ok()) << ca.error();
        // The registry folder has to be redirected before AimAt writes to it, or the ports would
        // end up outside the temporary folder.
        setenv("TL_REGISTRY_DIR", dir.path().toUtf8().constData(), 1);
        setenv("TL_HTTP_EXTRA_CA", ca.caFile().c_str(), 1);
        service = std::make_unique<PublishingService>(ca);
        ASSERT_TRUE(service->ok());
        // The ports are known only once the service is up.
        AimAt(service->plainPort(), service->securePort());
    }
    // The variables are removed before the temporary folder is destroyed, so that nothing later in
    // the process is led to a folder that is gone.
    void TearDown() override {
        unsetenv("TL_HTTP_EXTRA_CA");
        unsetenv("TL_REGISTRY_DIR");
    }
    // Changes the registry and nothing else: a client that already exists keeps its ports, so a
    // test has to call this before it constructs the client that should use them.
    static void AimAt(int plain, int secure) {
        corelink::RegWriteString(platform::HKEY_CURRENT_USER, kConverterKey, "", "ServiceHost",
                                 "127.0.0.1");
        corelink::RegWriteInt(platform::HKEY_CURRENT_USER, kConverterKey, "", "ServicePort", plain);
        corelink::RegWriteInt(platform::HKEY_CURRENT_USER, kConverterKey, "", "ServiceSecurePort",
                              secure);
    }
    // The temporary stream is closed at the end of its statement, so the bytes are on disk before
    // the path is returned.
    std::string File(const char* name, const std::string& bytes) {
        const std::string path = dir.filePath(name).toStdString();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Needs at least one recorded call, since back() on an empty list is undefined.
    standins::ServiceCall Last() const { return service->Calls().back(); }

    // Members are destroyed in reverse order, so the service goes before the authority and the
    // folder it was set up with.
    QTemporaryDir dir;
    standins::TestCa ca;
    std::unique_ptr<PublishingService> service;
};

} // namespace

TEST_F(ServiceClientTest, HostAndProxySettings) {
    // A default host has the standard ports 80 and 443; the client constructed below has taken its
    // own from the registry.
    EXPECT_EQ(ServiceHost().plainPort, 80);
    EXPECT_EQ(ServiceHost().securePort, 443);
    ServiceClient plain(kHostKey);
    EXPECT_EQ(plain.service.host, "127.0.0.1");
    EXPECT_EQ(plain.service.plainPort, service->plainPort());
    EXPECT_EQ(plain.proxyInUse, 0);

    const std::string proxyKey = std::string(kHostKey) + "\\Proxy";
    using corelink::RegWriteInt;
    using corelink::RegWriteString;
    const auto hk = platform::HKEY_CURRENT_USER;
    // The settings build up from here: each write stays in place, and a new client is constructed
    // to read the sum. The switch alone is not enough to use a proxy.
    RegWriteInt(hk, proxyKey, "", "UsedProxy", 1);
    EXPECT_EQ(ServiceClient(kHostKey).proxyInUse, 0); // no server named
    RegWriteString(hk, proxyKey, "", "ProxyServer", "proxy");
    // Without a port the proxy is the bare name; once 8080 is stored it becomes "proxy:8080".
    ServiceClient bare(kHostKey);
    EXPECT_EQ(bare.proxyInUse, 1);
    EXPECT_EQ(bare.plainProxy, "proxy");
    EXPECT_EQ(bare.hasProxyCredentials, 0);
    RegWriteInt(hk, proxyKey, "", "Port", 8080);
    RegWriteString(hk, proxyKey, "", "PxPwd", corelink::Scramble("pw"));
    // A password without a user name is read and unscrambled but does not count as credentials.
    ServiceClient pwOnly(kHostKey);
    EXPECT_EQ(pwOnly.secureProxy, "proxy:8080");
    EXPECT_EQ(pwOnly.hasProxyCredentials, 0);
    EXPECT_EQ(pwOnly.secureProxyPassword, "pw");
    // "PxKey" holds the user name, scrambled like the password. The one stored pair serves the
    // plain and the secure proxy alike.
    RegWriteString(hk, proxyKey, "", "PxKey", corelink::Scramble("alice"));
    ServiceClient full(kHostKey);
    EXPECT_EQ(full.hasProxyCredentials, 1);
    EXPECT_EQ(full.proxyUser, "alice");
    EXPECT_EQ(full.secureProxyUser, "alice");
    // Server, port and credentials are still stored, so this shows that the switch alone turns the
    // proxy off.
    RegWriteInt(hk, proxyKey, "", "UsedProxy", 0);
    EXPECT_EQ(ServiceClient(kHostKey).proxyInUse, 0);
}

TEST_F(ServiceClientTest, LoginAndAccountState) {
    service->AddAccount("a@example.jp", "pass&word");
    // The account added with false as its third argument is the one that answers a correct
    // password with code 5.
    service->AddAccount("new@example.jp", "x", false);
    const std::string userNo = service->AddAccount("b@example.jp", "pw");
    service->AddFolder(userNo, acp::Encode("居間"));
    ServiceClient client(kHostKey);

    struct Case {
        const char *mail, *password;
        int code;
    };
    // A refused login is still a request that worked: Login returns true for the four rows and the
    // refusal is found in error_code, so a caller has to check both.
    const Case cases[] = {{"a@example.jp", "pass&word", 0},
                          {"a@example.jp", "wrong", 2},
                          {"nobody@example.jp", "x", 1},
                          {"new@example.jp", "x", 5}};
    for (const Case& c : cases) {
        AccountInfo info;
        // The -7 is none of the expected codes, so a code that was not written would be noticed.
        info.error_code = -7;
        std::string error;
        ASSERT_TRUE(client.Login(c.mail, c.password, info, error)) << error;
        EXPECT_EQ(info.error_code, c.code) << c.mail;
        EXPECT_EQ(GetLoginErrorMessage(info.error_code).empty(), c.code == 0);
        const auto call = Last();
        EXPECT_TRUE(call.secure); // the password never goes over plain HTTP
        EXPECT_EQ(call.FieldNames(), (Names{"username", "password"}));
    }
    EXPECT_EQ(service->Calls()[0].Field("password"), "pass&amp;word");

    AccountInfo info;
    std::string error;
    ASSERT_TRUE(client.Login("b@example.jp", "pw", info, error));
    EXPECT_EQ(info.user_no, userNo);
    // The folder was added in bytes of the system code page and comes back as UTF-8.
    EXPECT_EQ(info.folder_name, "居間");
    EXPECT_EQ(info.status, 1);
    EXPECT_TRUE(info.regtime.isValid());

    AccountInfo status;
    ASSERT_TRUE(client.GetUserStatus("b@example.jp", status));
    EXPECT_EQ(status.mail, "b@example.jp");
    // This request takes no password and goes over the plain port, unlike the login.
    EXPECT_FALSE(Last().secure);
    EXPECT_EQ(Last().Field("mode"), "getuserstatus");

    // A reply that is no XML, or whose code sits inside the entry, leaves the record as it was.
    service->Override("/cgi-bin/login.pl", Reply::Text("<html>busy"));
    // Overrides for one script queue up and are used one for each request: the first login below
    // gets the HTML, the second this entry.
    service->Override("/cgi-bin/login.pl",
                      Reply::Text("<data><entry><error_code>2</error_code><status>9</status>"
                                  "<regtime>soon</regtime></entry></data>"));
    // A copy of a good record, so that a field the reply does not set can be told from one that
    // was cleared.
    AccountInfo kept = info;
    ASSERT_TRUE(client.Login("b@example.jp", "pw", kept, error));
    EXPECT_EQ(kept.user_no, userNo);
    ASSERT_TRUE(client.Login("b@example.jp", "pw", kept, error));
    // The code 2 inside the entry is ignored and the 0 stays, but the entry's other fields are
    // taken: status becomes 9, and the unreadable time "soon" makes regtime invalid.
    EXPECT_EQ(kept.error_code, 0);
    EXPECT_EQ(kept.status, 9);
    EXPECT_FALSE(kept.regtime.isValid());
}

TEST_F(ServiceClientTest, AccountChangesGoOverHttps) {
    ServiceClient client(kHostKey);
    // The -9 shows that the first reply really sets the code.
    ServiceResult r{-9, ""};
    ASSERT_TRUE(client.RegisterUser("o'neil@example.jp", "pw1", r));
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(Last().Field("mailaddress"), "o&apos;neil@example.jp");
    EXPECT_EQ(service->PasswordOf("o'neil@example.jp"), "pw1");
    // The same address a second time is refused with code 3, yet the call returns true: the return
    // value tells about the request, the code about the service's answer.
    ASSERT_TRUE(client.RegisterUser("o'neil@example.jp", "pw1", r));
    EXPECT_EQ(r.code, 3);
    ASSERT_TRUE(client.ChangePassword("o'neil@example.jp", "pw2", r));
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(service->PasswordOf("o'neil@example.jp"), "pw2");
    ASSERT_TRUE(client.ChangeMailAddress("o'neil@example.jp", "oneil@example.jp", r));
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.message, "メールアドレスを変更しました。");
    ASSERT_TRUE(client.ForgotPassword("nobody@example.jp", r));
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(Last().FieldNames(), (Names{"mode", "mailaddress"}));
    // The check covers the calls without a password too, such as ForgotPassword; the user requests
    // of this test share the secure port.
    for (const auto& call : service->Calls()) EXPECT_TRUE(call.secure) << call.Field("mode");

    // A reply without a code keeps the caller's.
    service->Override("/cgi-bin/user.pl", Reply::Text("<data><respons><msg>m</msg></respons></data>"));
    // The 42 marks the caller's code, which stays while the message is replaced. Such a code may
    // therefore be left over from an earlier call, unless the caller resets it.
    r.code = 42;
    ASSERT_TRUE(client.ForgotPassword("oneil@example.jp", r));
    EXPECT_EQ(r.code, 42);
    EXPECT_EQ(r.message, "m");
}

TEST_F(ServiceClientTest, FoldersCreatedRenamedListedNamedDeleted) {
    const std::string userNo = service->AddAccount("f@example.jp", "pw");
    ServiceClient client(kHostKey);
    std::string code, message;
    ASSERT_TRUE(client.CreateFolder(userNo, "居間 \"A\"", code, message));
    EXPECT_FALSE(code.empty());
    EXPECT_EQ(message, ""); // success says nothing
    // The quotes are escaped first and the result is then turned into code page bytes; the
    // expected value is built in the same order.
    EXPECT_EQ(Last().Field("folder_name"), acp::Encode("居間 &quot;A&quot;"));
    EXPECT_FALSE(Last().secure);

    ASSERT_TRUE(client.RenameFolder(userNo, code, "寝室", message));
    EXPECT_EQ(Last().FieldNames(), (Names{"mode", "user_no", "access_code", "folder_name"}));
    std::string name;
    ASSERT_TRUE(client.GetFolderName(userNo, code, name));
    EXPECT_EQ(name, "寝室");

    std::string list, error;
    ASSERT_TRUE(client.ListFolders(userNo, list, error));
    // The list is the service's raw reply, still in the system code page, so the name has to be
    // encoded before it is searched for; GetFolderName returns it as UTF-8.
    EXPECT_NE(list.find(acp::Encode("寝室")), std::string::npos);
    EXPECT_NE(list.find(code), std::string::npos);

    ASSERT_TRUE(client.DeleteFolder(userNo, code, "寝室", message));
    EXPECT_EQ(message, "");
    EXPECT_TRUE(service->Folders().empty());

    // A creation reply without an access code leaves the output; a list is handed on unread.
    service->Override("/cgi-bin/folder.pl", Reply::Text("<data><entry><message>x</message></entry></data>"));
    service->Override("/cgi-bin/folder.pl", Reply::Text("not xml"));
    std::string none;
    // The call returns true even though no access code came, so an empty code is the caller's sign
    // that something is missing.
    ASSERT_TRUE(client.CreateFolder(userNo, "n", none, message));
    EXPECT_EQ(none, "");
    ASSERT_TRUE(client.ListFolders(userNo, list, error));
    EXPECT_EQ(list, "not xml");
}

TEST_F(ServiceClientTest, OpenAreaItemsByAppType) {
    // A hex escape in a literal ends at the first character that is no hex digit, so the "z" here
    // and the "P" below are letters of their own.
    const std::string zip = File("house.zip", "PK\x03\x04zip");
    const std::string png = File("thumbnail.png", "\x89PNG");
    // The application type selects the script and the fields: type 2 talks to "uplist-ar.pl",
    // whose check sends no user.
    for (int appType : {0, 2}) {
        SCOPED_TRACE(appType);
        const std::string script = appType == 2 ? "/cgi-bin/uplist-ar.pl" : "/cgi-bin/uplist.pl";
        ServiceClient client(kHostKey, appType);
        std::string error = "kept", msg, id, name, time, user, thumb, size;
        int number = -1;
        // The title carries the type because both rounds fill the same item list, which is found
        // to hold two items after the loop.
        const std::string title = "家" + std::to_string(appType);
        ASSERT_TRUE(client.CheckUpload(error, "山田", title, number, msg, id, name, time, user,
                                       thumb, size));
        EXPECT_EQ(number, 0);
        EXPECT_EQ(Last().script, script);
        EXPECT_EQ(Last().FieldNames(),
                  (appType == 2 ? Names{"mode", "title"} : Names{"mode", "user", "title"}));

        // Both outputs start as "none" to show that they are written for type 2 and left alone for
        // type 0.
        std::string fileId = "none", accessCode = "none";
        ASSERT_TRUE(client.Upload(error, "山田", title, zip, png, &fileId, &accessCode)) << error;
        EXPECT_EQ(Last().script, script);
        ASSERT_EQ(Last().files.size(), 2u);
        EXPECT_EQ(Last().files[0].fileName, "house.zip");
        EXPECT_EQ(Last().files[1].content, "\x89PNG");
        if (appType == 2) {
            EXPECT_EQ(fileId, service->Items().back().id);
            EXPECT_EQ(accessCode, service->Items().back().accessCode);
        } else {
            EXPECT_EQ(fileId, "none");
            // On success the error text carries the service's confirmation, so a text in it does
            // not mean failure; the return value decides.
            EXPECT_EQ(error, "登録しました。");
        }
        EXPECT_EQ(service->Items().back().name, acp::Encode(title));

        // The same name again: number 1, the item in the way after the tag reply.
        ASSERT_TRUE(client.CheckUpload(error, "山田", title, number, msg, id, name, time, user,
                                       thumb, size));
        // A name already in use is not a failed check: the call returns true, with number 1 and
        // the details of the item in the way.
        EXPECT_EQ(number, 1);
        EXPECT_EQ(msg, "同じデータ名が登録されています。");
        EXPECT_EQ(id, service->Items().back().id);
        EXPECT_EQ(name, title);
        // Without the record the check fails with the request's own text.
        service->Override(script, Reply::Text("<respons><id>1</id><msg>m</msg></respons>"));
        ASSERT_FALSE(client.CheckUpload(error, "山田", title, number, msg, id, name, time, user,
                                        thumb, size));
        EXPECT_EQ(number, 1);
        EXPECT_EQ(error, "同じデータ名が既に登録されています。削除を行ってください。");
    }

    ServiceClient client(kHostKey);
    Names ids, names, times, users, thumbs, sizes, codes;
    std::string error;
    ASSERT_TRUE(client.ListItems(error, ids, names, times, users, thumbs, sizes, &codes));
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(names[0], "家0");
    EXPECT_EQ(users[0], "山田");
    // The thumbnail address starts with the host exactly once; the second search, from position 1,
    // would find a prefix added twice.
    EXPECT_EQ(thumbs[0].rfind("http://127.0.0.1:", 0), 0u);
    EXPECT_EQ(thumbs[0].find("http://", 1), std::string::npos);

    // Full: number 2 names the oldest item.
    service->SetItemLimit(2);
    std::string msg, id, name, time, user, thumb, size;
    int number = 0;
    ASSERT_TRUE(client.CheckUpload(error, "u", "other", number, msg, id, name, time, user, thumb,
                                   size))
        << error << " " << number;
    EXPECT_EQ(number, 2);
    EXPECT_EQ(id, ids[0]);
    EXPECT_EQ(name, "家0");
    // An unknown number: false, the error text as it was.
    service->Override("/cgi-bin/uplist.pl", Reply::Text("<respons><id>5</id></respons>"));
    error = "kept";
    EXPECT_FALSE(client.CheckUpload(error, "u", "x", number, msg, id, name, time, user, thumb, size));
    EXPECT_EQ(number, 5);
    EXPECT_EQ(error, "kept");
    // Too many and two records in the way: refused.
    service->Override("/cgi-bin/uplist.pl",
                      Reply::Text("<id>2</id><id>1</id><name>A</name><regtime>t</regtime><user>u"
                                  "</user><thumb>x</thumb><size>1</size><id>2</id><name>B</name>"
                                  "<regtime>t</regtime><user>u</user><thumb>y</thumb><size>2</size>"));
    EXPECT_FALSE(client.CheckUpload(error, "u", "x", number, msg, id, name, time, user, thumb, size));
    EXPECT_EQ(error, "ファイルの登録が多すぎます。削除を行ってください。");
    // Upload replies: 2 passes, 1 fails; an AppType 2 reply that is no XML fails.
    service->Override("/cgi-bin/uplist.pl", Reply::Text("<respons><id>2</id><msg>m</msg></respons>"));
    service->Override("/cgi-bin/uplist.pl", Reply::Text("<respons><id>1</id><msg>n</msg></respons>"));
    EXPECT_TRUE(client.Upload(error, "u", "x", zip, png, nullptr, nullptr));
    EXPECT_FALSE(client.Upload(error, "u", "x", zip, png, nullptr, nullptr));
    EXPECT_EQ(error, "n");
    service->Override("/cgi-bin/uplist-ar.pl", Reply::Text("oops"));
    std::string fileId = "kept";
    // For type 2 the reply has to yield the ids, so an unreadable one is a failure, and the
    // caller's text is not touched.
    EXPECT_FALSE(ServiceClient(kHostKey, 2).Upload(error, "u", "x", zip, png, &fileId, nullptr));
    EXPECT_EQ(fileId, "kept");

    for (const std::string& i : ids) {
        ASSERT_TRUE(client.DeleteItem(error, i));
        EXPECT_EQ(error, "削除しました。");
    }
    EXPECT_TRUE(service->Items().empty());
    // The item is already gone, so deleting it again fails.
    EXPECT_FALSE(client.DeleteItem(error, ids[0]));
    Names e1, e2, e3, e4, e5, e6;
    // An empty list counts as failure and comes with a message, so a caller cannot tell it from a
    // real error by the return value alone.
    EXPECT_FALSE(client.ListItems(error, e1, e2, e3, e4, e5, e6, nullptr));
    EXPECT_EQ(error, "登録データはありません。");
    EXPECT_TRUE(e1.empty());
}

TEST_F(ServiceClientTest, ProItemsCheckedListedEditedDeleted) {
    const std::string userNo = service->AddAccount("p@example.jp", "pw");
    const std::string code = service->AddFolder(userNo, "F");
    const std::string zip = File("house.zip", "PK\x03\x04zip");
    const std::string png = File("thumbnail.png", "\x89PNG");
    ServiceClient client(kHostKey);

    ServiceResult check{-9, ""};
    // The return value is 0 here and again below, where the title is taken; the answer is in
    // check.code, 0 for free and 1 for taken.
    EXPECT_EQ(client.CheckUploadPro(code, "O\"Brien", "家", check, "1"), 0);
    EXPECT_EQ(check.code, 0);
    EXPECT_EQ(Last().Field("user"), "O&quot;Brien");
    EXPECT_EQ(Last().FieldNames(), (Names{"mode", "access_code", "user", "title", "freeflag"}));

    std::string error;
    ASSERT_TRUE(client.UploadPro(userNo, code, error, "O\"Brien", "家", "memo", "http://x/?a=1&b=2",
                                 zip, png, "1", "0"))
        << error;
    EXPECT_EQ(Last().FieldNames(), (Names{"mode", "user_no", "access_code", "user", "title", "memo",
                                          "url", "freeflag", "vidiviflag", "test"}));
    // A different user with the same title still gets code 1, so the title within the folder
    // decides, not who uploads.
    EXPECT_EQ(client.CheckUploadPro(code, "x", "家", check, "1"), 0);
    EXPECT_EQ(check.code, 1);

    Names ids, names, times, users, thumbs, sizes, frees, codes;
    ASSERT_TRUE(client.ListItemsPro(userNo, code, "", error, ids, names, times, users, thumbs,
                                    sizes, frees, codes, "1"));
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(users[0], "O\"Brien");
    EXPECT_EQ(frees[0], "1");
    EXPECT_EQ(codes[0], code);
    // No item matches the flag "0", so the call returns false. The lists keep the entry of the
    // call before, which means that a caller must not read them after a failure.
    EXPECT_FALSE(client.ListItemsPro(userNo, code, "", error, ids, names, times, users, thumbs,
                                     sizes, frees, codes, "0"));
    EXPECT_EQ(ids.size(), 1u);

    std::string who, title, memo, url, image;
    ASSERT_TRUE(client.GetItemPro(userNo, code, ids[0], who, title, memo, url, image, error));
    EXPECT_EQ(title, "家");
    // The address was sent with its "&" escaped and comes back in its original form.
    EXPECT_EQ(url, "http://x/?a=1&b=2");
    EXPECT_EQ(image, thumbs[0]);

    std::string reply;
    int number = -1;
    ASSERT_TRUE(client.SetItemPro(userNo, code, ids[0], "me", "新しい家", "m2", "", reply, number));
    EXPECT_EQ(number, 0);
    EXPECT_EQ(service->Items()[0].name, acp::Encode("新しい家"));

    ASSERT_TRUE(client.DeleteItemPro(userNo, code, error, ids[0], "1"));
    EXPECT_TRUE(service->Items().empty());
    // The second deletion of the same item is refused, so true means that something was really
    // deleted.
    EXPECT_FALSE(client.DeleteItemPro(userNo, code, error, ids[0], "1"));
    // The service's refusal of an upload: false with its message.
    EXPECT_FALSE(client.UploadPro(userNo, "nofolder", error, "u", "t", "", "", zip, png, "0", "0"));
    EXPECT_EQ(error, "フォルダがありません。");
}

TEST_F(ServiceClientTest, SendFailuresBecomeMessages) {
    ServiceClient client(kHostKey);
    // Status 500: "try again"; no server: "not connected".
    service->Override("/cgi-bin/uplistrcst.pl", Reply::Text("down", 500));
    ServiceResult r;
    // Even a failed request returns 0 here; the failure shows in the code, -2 for a status of 500,
    // and in the message.
    EXPECT_EQ(client.CheckUploadPro("c", "u", "t", r, "1"), 0);
    EXPECT_EQ(r.code, -2);
    EXPECT_EQ(r.message, kSendFailedRetry);

    // The ports are noted before the service is destroyed; afterwards nothing listens on them,
    // which makes the connection fail.
    const int plain = service->plainPort(), secure = service->securePort();
    service.reset();
    AimAt(plain, secure);
    ServiceClient offline(kHostKey);
    // The members report a failed request in two ways: this one returns true with code -1 and the
    // message in the result, while Login returns false and fills the error text.
    ASSERT_TRUE(offline.ChangeMailAddress("a", "b", r));
    EXPECT_EQ(r.code, -1);
    EXPECT_EQ(r.message, kSendFailedOffline);
    std::string error, folder = "kept";
    AccountInfo info;
    EXPECT_FALSE(offline.Login("a", "b", info, error));
    EXPECT_EQ(error, kSendFailedOffline);
    EXPECT_FALSE(offline.GetUserStatus("a", info));
    EXPECT_FALSE(offline.GetFolderName("1", "c", folder));
    EXPECT_EQ(folder, "kept");
    std::string reply = "kept";
    int number = 7;
    EXPECT_FALSE(offline.SetItemPro("1", "c", "f", "u", "t", "m", "w", reply, number));
    // SetItemPro puts the failure message where the reply would go and leaves the number alone, so
    // the 7 says nothing about the item.
    EXPECT_EQ(reply, kSendFailedOffline);
    EXPECT_EQ(number, 7);
}

// A connection that was made but did not serve is not "offline": the message says what failed.
TEST_F(ServiceClientTest, TransportFailuresSayWhatFailed) {
    standins::TestCa stranger; // an authority the client does not trust
    ASSERT_TRUE(stranger.ok());
    standins::HttpServer untrusted(stranger);
    // The peer accepts the request and then stays quiet for 5000 ms, longer than the 1000 ms the
    // client is given below.
    standins::RawPeer silent(
        {{standins::Step::ReadUntil("\r\n\r\n"), standins::Step::Pause(5000)}});
    ASSERT_TRUE(untrusted.ok() && silent.ok());
    // The reply is 4096 bytes over the limit. It stays queued for the last row, because the first
    // two talk to the other servers.
    service->Override("/cgi-bin/uplistrcst.pl",
                      Reply::Text(std::string(std::size_t(kMaxReplyBytes) + 4096, 'x')));
    struct Case {
        const char* what;
        int plain, secure;
        const char* message;
    } cases[] = {
        {"certificate", service->plainPort(), untrusted.port(), kSendFailedCertificate},
        {"silent peer", silent.port(), silent.port(), kSendFailedTimeout},
        {"reply too large", service->plainPort(), service->securePort(), kSendFailedTooLarge},
    };
    for (const Case& c : cases) {
        // The client reads the ports when it is constructed, so the order of these two lines
        // matters.
        AimAt(c.plain, c.secure);
        ServiceClient client(kHostKey);
        client.service.timeoutMs = 1000;
        // The untrusted server is reached over HTTPS alone, so its row needs a request that uses
        // the secure port; the other rows use the plain one.
        if (c.secure == untrusted.port()) { // the login goes over the secure port
            std::string error;
            AccountInfo info;
            EXPECT_FALSE(client.Login("a", "b", info, error)) << c.what;
            EXPECT_EQ(error, c.message) << c.what;
        } else {
            ServiceResult r;
            EXPECT_EQ(client.CheckUploadPro("c", "u", "t", r, "1"), 0) << c.what;
            // These failures share the code -1 with "not connected", so only the message tells
            // them apart.
            EXPECT_EQ(r.code, -1) << c.what;
            EXPECT_EQ(r.message, c.message) << c.what;
        }
    }
}
