// The publishing service transport against loopback servers, and its reply readers.
#include "colexport/LoginMessages.h"
#include "colexport/PathHelpers.h"
#include "colexport/ServiceRequest.h"

#include "standins/http_server.h"
#include "standins/test_ca.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <random>

using namespace colexport;

namespace {

ServiceRequest RequestTo(const standins::HttpServer& server, const std::string& path) {
    ServiceRequest r;
    r.SetServer("127.0.0.1", path);
    r.SetPorts(static_cast<std::uint16_t>(server.port()), static_cast<std::uint16_t>(server.port()));
    return r;
}

const std::string kB = "-------------------------------XXXXX";

} // namespace

TEST(ServiceRequest, FormBodies) {
    ServiceRequest r;
    EXPECT_EQ(r.FormBody(), "");
    r.AddParam("a", "1");
    EXPECT_EQ(r.AddParam("b", "2"), 2);
    EXPECT_EQ(r.FormBody(), "a=1&b=2");
    // Separators and CP932 bytes inside values arrive whole.
    ServiceRequest p;
    p.AddParam("password", "p&w=+ x");
    p.AddParam("user", "\x88\x9F");
    EXPECT_EQ(p.AddFile("file", "C:\\data\\a.zip"), 1);
    EXPECT_EQ(p.FormBody(), "password=p%26w%3D%2B+x&user=%88%9F&file=a.zip");
}

TEST(ServiceRequest, MultipartBodies) {
    ServiceRequest r;
    r.AddParam("mode", "upload");
    std::string body;
    ASSERT_TRUE(r.MultipartBody(body));
    EXPECT_EQ(body, "--" + kB + "\r\nContent-Disposition: form-data; name=\"mode\"\r\n\r\nupload\r\n" +
                        "--" + kB + "\r\nContent-Disposition: form-data; name=\"test\"\r\n\r\ntest\r\n" +
                        "--" + kB + "--\r\n");

    QTemporaryDir dir;
    const std::string zip = dir.filePath("a.zip").toStdString();
    std::ofstream(zip, std::ios::binary) << std::string("PK\0\x01zz", 6);
    r.AddFile("file1", zip);
    ASSERT_TRUE(r.MultipartBody(body));
    EXPECT_NE(body.find("name=\"file1\"; filename=\"a.zip\"\r\nContent-Type: application/"
                        "octet-stream\r\n\r\n" + std::string("PK\0\x01zz", 6) + "\r\n"),
              std::string::npos);
    r.AddFile("file2", dir.filePath("missing.png").toStdString());
    EXPECT_FALSE(r.MultipartBody(body));
}

TEST(ServiceRequest, PostsFormsAndMultipartToTheServer) {
    standins::HttpServer server;
    ASSERT_TRUE(server.ok());
    server.On("POST", "/cgi-bin/uplist.pl", standins::Reply::Text("<respons><id>0</id></respons>"));
    ServiceRequest r = RequestTo(server, "/cgi-bin/uplist.pl");
    r.AddParam("a", "1");
    r.AddParam("b", "2");
    ASSERT_EQ(r.PostForm(), kSendOk);
    EXPECT_EQ(r.GetReply(), "<respons><id>0</id></respons>");

    ServiceRequest m = RequestTo(server, "/cgi-bin/uplist.pl");
    m.AddParam("mode", "upload");
    ASSERT_EQ(m.PostMultipart(), kSendOk);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].body, "a=1&b=2");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[0].Header("User-Agent"), "HTTP");
    ASSERT_EQ(requests[1].parts.size(), 2u);
    EXPECT_EQ(requests[1].parts[0].name, "mode");
    EXPECT_EQ(requests[1].parts[0].content, "upload");
    EXPECT_EQ(requests[1].parts[1].name, "test");
    EXPECT_EQ(requests[1].Header("Content-Type"), "multipart/form-data; boundary=" + kB);
}

TEST(ServiceRequest, StatusAnswersAndRedirects) {
    standins::HttpServer server;
    ASSERT_TRUE(server.ok());
    server.On("POST", "/e404", standins::Reply::Text("gone", 404));
    server.On("POST", "/e500", standins::Reply::Text("broken", 500));
    server.On("POST", "/r1", standins::Reply::Redirect(302, server.Url("/r2")));
    server.On("POST", "/r2", standins::Reply::Redirect(301, server.Url("/r3")));
    server.On("POST", "/r3", standins::Reply::Redirect(307, server.Url("/r4")));
    server.On("POST", "/once", standins::Reply::Redirect(303, server.Url("/ok")));
    server.On("POST", "/ok", standins::Reply::Text("fine"));
    server.On("POST", "/proxy", standins::Reply::Redirect(305, "http://127.0.0.1:9/"));
    server.On("POST", "/badloc", standins::Reply::Redirect(302, "ftp://127.0.0.1/x"));
    server.On("POST", "/noloc", standins::Reply::Text("", 302));

    struct Case {
        const char* path;
        int result;
        std::string reply;
        std::size_t requests; // recorded by the server for this send
    };
    const Case cases[] = {
        {"/e404", kSendStatusError, "RID:404", 1},
        {"/e500", kSendStatusError, "RID:500", 1},
        {"/r1", kSendTooManyHops, "2重ロケーションエラー", 3},
        {"/once", kSendOk, "fine", 2},
        {"/proxy", kSendStatusError, "Msg[http://127.0.0.1:9/]", 1},
        {"/badloc", kSendStatusError, "Msg[ftp://127.0.0.1/x]", 1},
    };
    for (const Case& c : cases) {
        const std::size_t before = server.RequestCount();
        ServiceRequest r = RequestTo(server, c.path);
        r.AddParam("password", "secret");
        EXPECT_EQ(r.PostForm(), c.result) << c.path;
        EXPECT_EQ(r.GetReply(), c.reply) << c.path;
        EXPECT_EQ(server.RequestCount() - before, c.requests) << c.path;
    }
    ServiceRequest r = RequestTo(server, "/noloc");
    EXPECT_EQ(r.PostForm(), kSendStatusError);
    EXPECT_EQ(r.GetReply().rfind("MsgAll[", 0), 0u);
}

TEST(ServiceRequest, NetworkFailuresAndHugeReplies) {
    int closedPort;
    {
        standins::HttpServer gone;
        closedPort = gone.port();
    }
    ServiceRequest r;
    r.SetServer("127.0.0.1", "/x");
    r.SetPorts(static_cast<std::uint16_t>(closedPort), 1);
    EXPECT_EQ(r.PostForm(), kSendNetworkError);
    EXPECT_FALSE(r.GetReply().empty());
    EXPECT_LE(r.GetReply().size(), 255u);

    standins::HttpServer server;
    server.On("POST", "/big", standins::Reply::Text(std::string(kMaxReplyBytes + 1024, 'x')));
    server.On("POST", "/zero", standins::Reply::Text(std::string("ab\0cd", 5)));
    ServiceRequest big = RequestTo(server, "/big");
    EXPECT_EQ(big.PostForm(), kSendNetworkError);
    ServiceRequest zero = RequestTo(server, "/zero");
    ASSERT_EQ(zero.PostForm(), kSendOk);
    EXPECT_EQ(zero.GetReply(), "ab");
}

// A secure send keeps HTTPS on every hop: a redirect to a plain address does not move the
// password onto plain HTTP.
TEST(ServiceRequest, SecureSendsStaySecure) {
    standins::TestCa ca;
    ASSERT_TRUE(ca.ok()) << ca.error();
    setenv("TL_HTTP_EXTRA_CA", ca.caFile().c_str(), 1);
    standins::HttpServer https(ca);
    standins::HttpServer plain;
    ASSERT_TRUE(https.ok());
    https.On("POST", "/cgi-bin/user.pl", standins::Reply::Text("<respons/>"));
    https.On("POST", "/down", standins::Reply::Redirect(302, plain.Url("/cgi-bin/user.pl")));
    plain.On("POST", "/cgi-bin/user.pl", standins::Reply::Text("<respons/>"));

    ServiceRequest r;
    r.SetSecure(1);
    r.SetServer("127.0.0.1", "/cgi-bin/user.pl");
    r.SetPorts(static_cast<std::uint16_t>(plain.port()), static_cast<std::uint16_t>(https.port()));
    r.AddParam("password", "secret");
    ASSERT_EQ(r.PostForm(), kSendOk) << r.GetReply();
    EXPECT_EQ(https.RequestCount(), 1u);

    ServiceRequest down = r;
    down.scriptPath = "/down";
    EXPECT_EQ(down.PostForm(), kSendNetworkError);
    EXPECT_EQ(plain.RequestCount(), 0u);
    unsetenv("TL_HTTP_EXTRA_CA");
}

TEST(ServiceReaders, ParseResult) {
    std::string msg = "old";
    EXPECT_EQ(ParseResult("<respons><id>12</id><msg>OK</msg></respons><id>99</id>", msg), 12);
    EXPECT_EQ(msg, "OK");
    EXPECT_EQ(ParseResult("no tags at all", msg), 0);
    EXPECT_EQ(msg, "");
    EXPECT_EQ(ParseResult("<id>7x</id><id>3", msg), 3); // cut reply: the rest of the text
    EXPECT_EQ(ParseResult("<id>abc</id>", msg), 0);
    EXPECT_EQ(ParseResult("<id>99999999999999999999</id>", msg) >= 0, true);
}

TEST(ServiceReaders, ParseItemList) {
    std::vector<std::string> ids, names, times, users, thumbs, sizes, codes;
    const std::string two =
        "<respons><item><id>1</id><name>A</name><regtime>t1</regtime><user>u</user>"
        "<accesscode>c1</accesscode><thumb>http://h/1.png</thumb><size>10</size></item>"
        "<item><id>2</id><name>B</name><regtime>t2</regtime><user>v</user>"
        "<thumb>h/2.png</thumb><size>20</size></item></respons>";
    EXPECT_EQ(ParseItemList(two, ids, names, times, users, thumbs, sizes, &codes, nullptr, nullptr),
              2);
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(thumbs, (std::vector<std::string>{"http://h/1.png", "http://h/2.png"}));
    EXPECT_EQ(codes, (std::vector<std::string>{"c1", ""}));

    // A record without its size is not listed alone: the next record's tags overwrite it.
    std::vector<std::string> i2, n2, t2, u2, th2, s2;
    EXPECT_EQ(ParseItemList("<id>1</id><name>A</name><regtime>t</regtime><user>u</user>"
                            "<thumb>x</thumb><id>2</id><name>B</name><size>5</size>",
                            i2, n2, t2, u2, th2, s2, nullptr, nullptr, nullptr),
              1);
    EXPECT_EQ(i2, std::vector<std::string>{"2"});
    EXPECT_EQ(n2, std::vector<std::string>{"B"});
}

TEST(ServiceReaders, EscapeXml) {
    EXPECT_EQ(EscapeXml("Tom & Jerry"), "Tom &amp; Jerry");
    EXPECT_EQ(EscapeXml("&amp;"), "&amp;amp;");
    EXPECT_EQ(EscapeXml("<a href=\"x\">'"), "&lt;a href=&quot;x&quot;&gt;&apos;");
}

// Random and mutated replies through every reader: no crash, no overrun (run under the sanitizer
// builds as well). Bounded by count.
TEST(ServiceReaders, HostileRepliesRunClean) {
    const std::string seeds[] = {
        "<respons><id>1</id><msg>m</msg></respons>",
        "<id>1</id><name>A</name><regtime>t</regtime><user>u</user><thumb>http://x</thumb>"
        "<size>1</size><accesscode>c</accesscode><free>1</free><vidivi>0</vidivi>",
        "<", "<id>", "http://http://<thumb>http:/",
    };
    std::mt19937 rng(51);
    const char alphabet[] = "<>/idmsgnaerthuzcbfvp:0123456789\x81\x9F\0";
    for (int round = 0; round < 4000; ++round) {
        std::string s = seeds[round % 5];
        const int edits = static_cast<int>(rng() % 12);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = s.empty() ? 0 : rng() % (s.size() + 1);
            switch (rng() % 3) {
            case 0: s.insert(at, 1, alphabet[rng() % (sizeof alphabet)]); break;
            case 1: if (at < s.size()) s.erase(at, 1); break;
            default: s = s.substr(0, at) + s.substr(at) + s.substr(0, at); break;
            }
        }
        std::string msg;
        std::vector<std::string> a, b, c, d, e2, f, g, h, i;
        ParseResult(s, msg);
        const int n = ParseItemList(s, a, b, c, d, e2, f, &g, &h, &i);
        ASSERT_EQ(static_cast<int>(a.size()), n);
        ASSERT_EQ(g.size(), a.size());
        EscapeXml(s);
    }
}

TEST(ServicePaths, NamesAndExtensions) {
    EXPECT_EQ(GetFileNameFromPath("C:\\data\\house.zip", true), "house.zip");
    EXPECT_EQ(GetFileNameFromPath("C:\\data\\house.zip", false), "house");
    EXPECT_EQ(GetFileNameFromPath("C:\\a.b\\readme", true), "readme");
    EXPECT_EQ(GetFileNameFromPath("C:\\a.b\\readme", false), "readme");
    EXPECT_EQ(GetFileNameFromPath("plain.txt", false), "plain");
    EXPECT_EQ(GetFileNameFromPath("/tmp/x/a.png", true), "a.png");
    EXPECT_EQ(GetExtension("house.tar.gz"), "gz");
    EXPECT_EQ(GetExtension("house"), "");
    // Degrees ÷ 180 × π (π in single precision) rounded once, to the last bit.
    const struct {
        float degrees, radians;
    } turns[] = {{180, 0x1.921fb6p+1f}, {343, 0x1.7f227ap+2f}, {-358, -0x1.8fe3cep+2f}, {0, 0}};
    for (const auto& t : turns)
        EXPECT_EQ(DegToRad(t.degrees), t.radians) << t.degrees;
    EXPECT_FALSE(GetModuleDirectory().empty());
    EXPECT_NE(GetModuleDirectory().back(), '/');
}

TEST(ServiceMessages, LoginErrors) {
    EXPECT_EQ(GetLoginErrorMessage(2), "パスワードが間違っています。");
    EXPECT_EQ(GetLoginErrorMessage(1), "登録されていないメールアドレスです。");
    EXPECT_EQ(GetLoginErrorMessage(5), "アカウント登録が、まだ完了していません。");
    EXPECT_EQ(GetLoginErrorMessage(0), "");
    EXPECT_EQ(GetLoginErrorMessage(6), "");
    EXPECT_EQ(GetLoginErrorMessage(-1), "");
}
