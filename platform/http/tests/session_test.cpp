/*
 * Runs tlhttp::Session against peers on the local machine and checks both what the caller gets
 * back and what the peer received. HttpServer answers well-formed requests by method and path and
 * records them, while RawPeer plays a script of reads, writes, pauses and closes for replies that
 * a proper server would not give. Replies have to be registered, or scripts built, before Perform
 * is called. Many tests reuse one Response or Request across calls, so the later steps also depend
 * on what the earlier ones left set.
 */
#include "test_env.h"
#include "tlhttp/http.h"
#include "tlos/atomic_file.h"

#include "standins/http_server.h"
#include "standins/raw_peer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

namespace {

using standins::HttpServer;
using standins::Reply;
using testing::ElementsAre;
using tlhttp::ErrorCode;
using tlhttp::Method;

// Gives each test its own server, session and working folder. The session is declared after the
// server and is therefore destroyed first, while the server still exists.
class SessionTest : public testing::Test {
protected:
    void SetUp() override {
        // Proxy variables from the calling environment could send these local requests elsewhere,
        // so they go before any request is made.
        tlhttp_test::ClearProxyEnvironment();
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs against
        // a server that did not start.
        ASSERT_TRUE(server.ok());
        // The folder is named after the running test, which keeps tests from seeing each other's
        // files. Some of them list the whole folder to prove that no stray file remains.
        dir = std::filesystem::current_path() /
              testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(dir);
    }

    tlhttp::Request Get(const std::string& path) {
        tlhttp::Request r;
        r.url = server.Url(path);
        return r;
    }

    HttpServer server;
    tlhttp::Session session;
    std::filesystem::path dir;
};

TEST_F(SessionTest, GetSendsHeadersAndReadsStatusHeadersAndBody) {
    Reply reply = Reply::Text("not here", 404);
    // Two fields whose names differ only in case must be found under one name, in the order they
    // were sent.
    reply.headers = {{"X-Reply", "one"}, {"x-reply", "two"}};
    server.On("GET", "/item", reply);
    tlhttp::Request request = Get("/item?a=1&b=%E3%81%82");
    request.headers.Add("Accept", "text/*");
    request.headers.Add("X-Custom", "v");

    tlhttp::Response response;
    // A 404 still counts as a successful exchange: ok() speaks of the transfer, and the HTTP
    // result is read from status.
    ASSERT_TRUE(session.Perform(request, response).ok());
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(response.reason, "Not Found");
    EXPECT_EQ(response.body, "not here");
    EXPECT_EQ(response.headers.Get("CONTENT-LENGTH"), "8");
    EXPECT_THAT(response.headers.GetAll("X-REPLY"), ElementsAre("one", "two"));
    EXPECT_FALSE(response.saved);

    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].path, "/item");
    // The escapes arrive exactly as written in the URL, neither decoded nor escaped a second time.
    EXPECT_EQ(seen[0].query, "a=1&b=%E3%81%82");
    EXPECT_EQ(seen[0].Header("accept"), "text/*");
    EXPECT_EQ(seen[0].Header("x-custom"), "v");
    // The request set no User-Agent, so this is the session's default.
    EXPECT_EQ(seen[0].Header("User-Agent"), "Tessaline");
}

TEST_F(SessionTest, HeadAndChunkedAnswers) {
    server.On("GET", "/big", Reply::Text(std::string(5000, 'x')));
    Reply chunked = Reply::Text("abcdefghij");
    chunked.chunked = true;
    chunked.pieceSize = 3;
    server.On("GET", "/chunked", chunked);

    // The route is registered for GET, yet the server sees a HEAD. The length of 5000 describes
    // the body that a GET would bring, and a client that waited for those bytes would hang or
    // fail.
    tlhttp::Request head = Get("/big");
    head.method = Method::kHead;
    tlhttp::Response response;
    ASSERT_TRUE(session.Perform(head, response).ok());
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.headers.Get("Content-Length"), "5000");
    EXPECT_TRUE(response.body.empty());
    EXPECT_EQ(server.Requests().at(0).method, "HEAD");

    // Starting at 0 means that the final -1 can only come from a progress report. It is the total
    // given when the answer, being chunked, announces no length.
    std::int64_t lastTotal = 0;
    tlhttp::Request get = Get("/chunked");
    get.progress = [&](const tlhttp::Progress& p) {
        lastTotal = p.total;
        return true;
    };
    ASSERT_TRUE(session.Perform(get, response).ok());
    EXPECT_EQ(response.body, "abcdefghij");
    EXPECT_EQ(response.headers.Get("Transfer-Encoding"), "chunked");
    EXPECT_EQ(lastTotal, -1);
}

TEST_F(SessionTest, PostsFormAndRawBodies) {
    server.On("POST", "/form", Reply::Text("ok"));
    tlhttp::Request request = Get("/form");
    request.method = Method::kPost;
    // The space and the last two bytes are not valid form encoding, which shows that SetForm
    // leaves encoding to its caller.
    request.SetForm("version=40&email=a@b&password=p w\x95\x5C"); // sent as given, byte for byte

    tlhttp::Response response;
    ASSERT_TRUE(session.Perform(request, response).ok());
    EXPECT_EQ(response.body, "ok");

    request.body.clear(); // an empty form is still a POST with a zero length
    ASSERT_TRUE(session.Perform(request, response).ok());

    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(seen[0].body, "version=40&email=a@b&password=p w\x95\x5C");
    // No Expect header may go out, so the body is not held back for an interim answer from the
    // server.
    EXPECT_EQ(seen[0].Header("Expect"), "");
    EXPECT_EQ(seen[1].Header("Content-Length"), "0");
    EXPECT_EQ(seen[1].body, "");
}

TEST_F(SessionTest, MultipartUploadsFieldsBytesAndFilesInOrder) {
    server.On("POST", "/upload", Reply::Text("done"));
    const std::string archive = (dir / "scene.zip").string();
    // Since 7 and 256 share no factor, i * 7 runs through all 256 byte values every 256 bytes. The
    // file thus holds zeros, CRs and LFs, which would expose any text handling on the way.
    std::string content(200000, '\0');
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7);
    ASSERT_TRUE(platform::WriteFileAtomic(archive, content));

    auto form = std::make_shared<tlhttp::Multipart>("-------------------------------XXXXX");
    form->AddField("mode", "upload");
    form->AddFile("file1", archive);
    form->AddBytes("file2", "thumb.jpg", "JPEGDATA", "image/jpeg");
    form->AddField("test", "test");
    tlhttp::Request request = Get("/upload");
    request.method = Method::kPost;
    request.multipart = form;
    std::int64_t uploaded = 0;
    // Each report overwrites the last, so uploaded ends as the final count. It has to equal the
    // Content-Length, which covers the boundaries and part headers as well as the contents.
    request.progress = [&](const tlhttp::Progress& p) {
        uploaded = p.uploadNow;
        return true;
    };

    tlhttp::Response response;
    ASSERT_TRUE(session.Perform(request, response).ok());
    EXPECT_EQ(response.body, "done");
    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Header("Content-Type"),
              "multipart/form-data; boundary=-------------------------------XXXXX");
    ASSERT_EQ(seen[0].parts.size(), 4u);
    EXPECT_EQ(seen[0].parts[0].name, "mode");
    EXPECT_EQ(seen[0].parts[0].content, "upload");
    EXPECT_EQ(seen[0].parts[1].name, "file1");
    EXPECT_EQ(seen[0].parts[1].fileName, "scene.zip");
    EXPECT_EQ(seen[0].parts[1].contentType, "application/octet-stream");
    // Comparing inside EXPECT_TRUE keeps a failure from printing 200000 bytes of binary data.
    EXPECT_TRUE(seen[0].parts[1].content == content);
    EXPECT_EQ(seen[0].parts[2].contentType, "image/jpeg");
    EXPECT_EQ(seen[0].parts[2].content, "JPEGDATA");
    EXPECT_EQ(seen[0].parts[3].content, "test");
    const std::int64_t expectedLength = std::stoll(seen[0].Header("Content-Length"));
    EXPECT_EQ(uploaded, expectedLength);
}

TEST_F(SessionTest, MissingUploadFileFailsBeforeAnythingIsSent) {
    auto form = std::make_shared<tlhttp::Multipart>();
    form->AddFile("file1", (dir / "missing.zip").string());
    tlhttp::Request request = Get("/upload");
    request.method = Method::kPost;
    request.multipart = form;
    tlhttp::Response response;
    const tlhttp::Error error = session.Perform(request, response);
    // The file's size is needed for the announced length, so a missing file shows up before a
    // request goes out. UploadSource::Open puts the path into its error text, which is what the
    // next check looks for.
    EXPECT_EQ(error.code, ErrorCode::kFile);
    EXPECT_NE(error.text.find("missing.zip"), std::string::npos);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(SessionTest, RedirectsAreFollowedOnlyWhenAsked) {
    server.On("POST", "/old", Reply::Redirect(302, "/new?x=1"));
    // Registered for POST alone and echoing the body, this route shows whether the method and the
    // form both survive the 302.
    server.On("POST", "/new",
              [](const standins::RecordedRequest& r) { return Reply::Text("moved:" + r.body); });
    tlhttp::Request request = Get("/old");
    request.method = Method::kPost;
    request.SetForm("a=1");

    tlhttp::Response response;
    ASSERT_TRUE(session.Perform(request, response).ok());
    EXPECT_EQ(response.status, 302);
    // The header keeps the relative target as the server sent it, while response.location holds it
    // resolved against the request's URL.
    EXPECT_EQ(response.headers.Get("location"), "/new?x=1");
    EXPECT_EQ(response.location, server.Url("/new?x=1"));
    EXPECT_EQ(response.redirects, 0);
    EXPECT_EQ(server.RequestCount(), 1u);

    request.followRedirects = true;
    ASSERT_TRUE(session.Perform(request, response).ok());
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "moved:a=1"); // the form goes along with the redirect
    EXPECT_EQ(response.redirects, 1);
    EXPECT_EQ(response.effectiveUrl, server.Url("/new?x=1"));
    // Once the redirect has been followed, the final answer points nowhere further, so the
    // location from the first call must not linger in the reused response.
    EXPECT_TRUE(response.location.empty());
    EXPECT_EQ(server.Requests().back().query, "x=1");

    server.On("GET", "/loop", Reply::Redirect(301, "/loop"));
    tlhttp::Request loop = Get("/loop");
    loop.followRedirects = true;
    // Two redirects allow three requests: the first one and two repeats. With one request from the
    // unfollowed call and two from the followed one, the server's count reaches 1 + 2 + 3 = 6.
    loop.maxRedirects = 2;
    EXPECT_EQ(session.Perform(loop, response).code, ErrorCode::kTooManyRedirects);
    EXPECT_EQ(server.RequestCount(), 3u + 3u);

    // The scheme is checked on redirect targets too, not just on the URL that the caller gave.
    server.On("GET", "/elsewhere", Reply::Redirect(302, "ftp://127.0.0.1/file"));
    tlhttp::Request other = Get("/elsewhere");
    other.followRedirects = true;
    EXPECT_EQ(session.Perform(other, response).code, ErrorCode::kUnsupportedScheme);
}

TEST_F(SessionTest, AddressesAndPeersThatFailGiveTheirErrorCodes) {
    int closedPort = 0;
    {
        // The server lives only inside this block. Once it is destroyed its port number is still
        // known but it no longer listens there, which gives the refused connection below.
        HttpServer gone;
        closedPort = gone.port();
    }
    // One peer answers with something that is no HTTP status line, the other closes without
    // sending a byte. Both connections succeed, so the failure belongs to receiving and not to
    // connecting.
    standins::RawPeer garbage({{standins::Step::ReadUntil("\r\n\r\n"),
                                standins::Step::Write("SSH-2.0-nothttp\r\n\r\n")}});
    standins::RawPeer hangUp({{standins::Step::ReadUntil("\r\n\r\n"), standins::Step::Close()}});
    struct Case {
        std::string url;
        ErrorCode code;
    } cases[] = {
        {"127.0.0.1/no-scheme", ErrorCode::kBadUrl},
        {"http://", ErrorCode::kBadUrl},
        {"ftp://127.0.0.1/file", ErrorCode::kUnsupportedScheme},
        {"file:///etc/passwd", ErrorCode::kUnsupportedScheme},
        {server.Url("/a\r\nX-Injected: 1"), ErrorCode::kBadUrl},
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/", ErrorCode::kConnect},
        {"http://" + garbage.HostPort() + "/", ErrorCode::kReceive},
        {"http://" + hangUp.HostPort() + "/", ErrorCode::kReceive},
    };
    for (const Case& c : cases) {
        tlhttp::Request request;
        request.url = c.url;
        tlhttp::Response response;
        const tlhttp::Error error = session.Perform(request, response);
        EXPECT_EQ(error.code, c.code) << c.url << ": " << error.text;
        EXPECT_FALSE(error.text.empty());
        // Status 0 means that no HTTP answer was taken, and it holds even for the peer that did
        // send bytes.
        EXPECT_EQ(response.status, 0);
    }
    // The URL with a line break names this server's real port, so a count of zero proves that it
    // was refused before sending.
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(SessionTest, HeadersThatWouldBreakTheRequestAreRefused) {
    // The values try to start a new line with CRLF and with a bare LF; the names hold a space,
    // nothing at all, and a colon. Any of these would change how the peer splits the header block.
    for (const auto& [name, value] :
         std::vector<std::pair<std::string, std::string>>{{"X-Name", "v\r\nX-Injected: 1"},
                                                          {"X-Name", "v\nbody"},
                                                          {"X Bad", "v"},
                                                          {"", "v"},
                                                          {"X:Colon", "v"}}) {
        tlhttp::Request request = Get("/h");
        request.headers.Add(name, value);
        tlhttp::Response response;
        EXPECT_EQ(session.Perform(request, response).code, ErrorCode::kBadHeader) << name;
    }
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(SessionTest, TimeoutsStopSlowAndSilentPeers) {
    Reply slow = Reply::Text("late");
    slow.delayMs = 5000;
    server.On("GET", "/slow", slow);
    tlhttp::Request request = Get("/slow");
    // The reply is held back for 5000 ms, so a limit of 300 ms has to fire first. This round sets
    // it on the request, the next one in the session's options with a request that sets none.
    request.timeoutMs = 300;
    tlhttp::Response response;
    EXPECT_EQ(session.Perform(request, response).code, ErrorCode::kTimeout);

    tlhttp::SessionOptions options;
    options.timeoutMs = 300;
    tlhttp::Session limited(options);
    EXPECT_EQ(limited.Perform(Get("/slow"), response).code, ErrorCode::kTimeout);

    // A peer that takes the request and then says nothing.
    standins::RawPeer silent(
        {{standins::Step::ReadUntil("\r\n\r\n"), standins::Step::Pause(5000)}});
    // The 300 ms limit is taken away so that it cannot be what ends the exchange. The peer stays
    // silent for 5000 ms, which leaves the 1000 ms idle limit to produce the timeout.
    options.timeoutMs = 0;
    options.idleTimeoutMs = 1000;
    limited.SetOptions(options);
    tlhttp::Request request2;
    request2.url = "http://" + silent.HostPort() + "/";
    EXPECT_EQ(limited.Perform(request2, response).code, ErrorCode::kTimeout);
}

TEST_F(SessionTest, DownloadGoesToTheFileWithProgress) {
    const std::string body(100000, 'd');
    Reply reply = Reply::Text(body);
    reply.pieceSize = 10000;
    server.On("GET", "/data.k3d", reply);
    const std::string target = (dir / "data.k3d").string();
    // An existing file shows that a finished download replaces the old content rather than adding
    // to it.
    ASSERT_TRUE(platform::WriteFileAtomic(target, "old"));

    std::vector<tlhttp::Progress> seen;
    tlhttp::Request request = Get("/data.k3d");
    request.saveTo = target;
    request.progress = [&](const tlhttp::Progress& p) {
        seen.push_back(p);
        return true;
    };
    tlhttp::Response response;
    ASSERT_TRUE(session.Perform(request, response).ok());
    EXPECT_TRUE(response.saved);
    // A saved body is not kept in memory as well; its size is still available in bodyBytes.
    EXPECT_TRUE(response.body.empty());
    EXPECT_EQ(response.bodyBytes, 100000);
    std::string onDisk;
    ASSERT_TRUE(platform::ReadFile(target, onDisk));
    EXPECT_TRUE(onDisk == body);
    // Calling back() on an empty vector is undefined, so the test has to stop here if no report
    // came.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().total, 100000);
    EXPECT_EQ(seen.back().now, 100000);
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_LE(seen[i - 1].now, seen[i].now);
    // Every report with bytes of the body knows the answer's status.
    for (const tlhttp::Progress& p : seen) {
        if (p.now > 0) {
            EXPECT_EQ(p.status, 200) << p.now;
        }
    }
    // The target is the only file in the folder, so no temporary file from the download is left
    // beside it.
    EXPECT_THAT(tlhttp_test::FilesIn(dir.string()), ElementsAre("data.k3d"));
}

TEST_F(SessionTest, CancelledOrFailedDownloadLeavesTheOldFile) {
    Reply slow = Reply::Text(std::string(50000, 'n'));
    slow.pieceSize = 1000;
    slow.pieceDelayMs = 20;
    server.On("GET", "/slow.bin", slow);
    server.On("GET", "/missing.bin", Reply::Text("no such file", 404));
    const std::string target = (dir / "file.bin").string();
    ASSERT_TRUE(platform::WriteFileAtomic(target, "old content"));

    tlhttp::Request request = Get("/slow.bin");
    request.saveTo = target;
    // Returning false cancels. The first report with 3000 bytes or more stops a transfer that
    // would otherwise bring 50 pieces of 1000 bytes.
    request.progress = [](const tlhttp::Progress& p) { return p.now < 3000; };
    tlhttp::Response response;
    EXPECT_EQ(session.Perform(request, response).code, ErrorCode::kCancelled);
    EXPECT_FALSE(response.saved);

    // An error status is no file: the old one stays, the answer's text is at hand.
    request = Get("/missing.bin");
    // Assigning a fresh Get() dropped both the cancelling callback and the target, so the target
    // is set again.
    request.saveTo = target;
    ASSERT_TRUE(session.Perform(request, response).ok());
    EXPECT_EQ(response.status, 404);
    EXPECT_FALSE(response.saved);
    EXPECT_EQ(response.body, "no such file");

    // A connection that breaks off mid-body.
    standins::RawPeer broken({{standins::Step::ReadUntil("\r\n\r\n"),
                               standins::Step::Write("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n"
                                                     "\r\npartial"),
                               standins::Step::Close()}});
    // Only the URL changes, so this request still saves to the same target. The peer promises 1000
    // bytes and closes after the 7 of "partial", which must not pass for a complete file.
    request.url = "http://" + broken.HostPort() + "/x";
    EXPECT_EQ(session.Perform(request, response).code, ErrorCode::kReceive);

    // Read once after all three attempts: the cancelled, the 404 and the broken one must each have
    // left the file alone.
    std::string onDisk;
    ASSERT_TRUE(platform::ReadFile(target, onDisk));
    EXPECT_EQ(onDisk, "old content");
    EXPECT_THAT(tlhttp_test::FilesIn(dir.string()), ElementsAre("file.bin"));

    // Asked to, the body of any status is saved.
    request = Get("/missing.bin");
    request.saveTo = target;
    // The same 404 as before now replaces the file, so this flag alone decides whether an error
    // page may overwrite it.
    request.saveAnyStatus = true;
    ASSERT_TRUE(session.Perform(request, response).ok());
    EXPECT_TRUE(response.saved);
    ASSERT_TRUE(platform::ReadFile(target, onDisk));
    EXPECT_EQ(onDisk, "no such file");
}

TEST_F(SessionTest, DownloadIntoAMissingFolderIsAFileError) {
    server.On("GET", "/f", Reply::Text("content"));
    server.On("GET", "/empty", Reply::Text(""));
    tlhttp::Request request = Get("/f");
    // Missing parent folders are not created for the caller; the download fails although the
    // server's answer is fine.
    request.saveTo = (dir / "no" / "such" / "f").string();
    tlhttp::Response response;
    EXPECT_EQ(session.Perform(request, response).code, ErrorCode::kFile);

    request = Get("/empty");
    request.saveTo = (dir / "empty.txt").string();
    // An empty body brings no data to write, yet the file still has to appear, with size 0.
    ASSERT_TRUE(session.Perform(request, response).ok());
    EXPECT_TRUE(response.saved);
    EXPECT_TRUE(std::filesystem::exists(request.saveTo));
    EXPECT_EQ(std::filesystem::file_size(request.saveTo), 0u);
}

TEST_F(SessionTest, ASessionCanRunOnAWorkerThread) {
    server.On("GET", "/w", Reply::Text("worker"));
    std::string body;
    // The move comes first so that the test also covers a session that was moved and then used on
    // another thread.
    tlhttp::Session moved = std::move(session);
    std::thread worker([&] {
        tlhttp::Response response;
        // The worker makes no assertion of its own: a failed call leaves body empty, and the
        // comparison after the join reports it.
        if (moved.Perform(Get("/w"), response).ok())
            body = response.body;
    });
    // The join comes before body is read and before moved goes out of scope, both of which the
    // worker uses by reference.
    worker.join();
    EXPECT_EQ(body, "worker");
}

} // namespace

namespace {

// A peer that answers 200 without a length and then sends `pieces` of `piece` bytes.
standins::Script EndlessBody(std::size_t piece, int pieces, int pauseMs = 0) {
    // With neither a length nor chunks, the body ends only when the connection closes, so the
    // client cannot know its size in advance and has to count as it reads.
    standins::Script s{standins::Step::ReadUntil("\r\n\r\n"),
                       standins::Step::Write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")};
    const std::string bytes(piece, 'e');
    for (int i = 0; i < pieces; ++i) {
        s.push_back(standins::Step::Write(bytes));
        if (pauseMs)
            s.push_back(standins::Step::Pause(pauseMs));
    }
    return s;
}

} // namespace

// The defaults hold a body that never ends and a peer that drips; both end with a clear error.
TEST(SessionLimits, EndlessBodiesAndDripsEndWithinTheLimits) {
    // These tests use no fixture, so each clears the proxy settings itself.
    tlhttp_test::ClearProxyEnvironment();
    const std::filesystem::path dir = std::filesystem::current_path() / "limits";
    std::filesystem::create_directories(dir);
    using Clock = std::chrono::steady_clock;

    { // In memory, with the default limit (64 MiB): 72 MiB come.
        standins::RawPeer endless({EndlessBody(1 << 20, 72)});
        tlhttp::Session session;
        tlhttp::Request request;
        request.url = "http://" + endless.HostPort() + "/";
        tlhttp::Response response;
        // The request sets no limit, so this tests the default. The error text has to mention the
        // limit, and what was kept in memory may not exceed 64 MiB.
        const tlhttp::Error error = session.Perform(request, response);
        EXPECT_EQ(error.code, ErrorCode::kTooLarge) << error.text;
        EXPECT_NE(error.text.find("limit"), std::string::npos);
        EXPECT_LE(response.body.size(), std::size_t(64) << 20);
    }
    { // Saved to a file, limited by its size on disk; nothing is left behind.
        standins::RawPeer endless({EndlessBody(1 << 16, 64)});
        tlhttp::SessionOptions options;
        // The peer offers 64 pieces of 64 KiB, 4 MiB in all, so the limit of 1 MiB is passed about
        // a quarter of the way through.
        options.maxDownloadBytes = 1 << 20;
        tlhttp::Session session(options);
        tlhttp::Request request;
        request.url = "http://" + endless.HostPort() + "/";
        request.saveTo = (dir / "big.bin").string();
        tlhttp::Response response;
        EXPECT_EQ(session.Perform(request, response).code, ErrorCode::kTooLarge);
        EXPECT_FALSE(response.saved);
        EXPECT_TRUE(std::filesystem::is_empty(dir));
    }
    { // A declared length past the limit is refused before the body comes.
        // Only two bytes follow the huge length, far below any limit, so kTooLarge can come from
        // the header alone.
        standins::RawPeer big({{standins::Step::ReadUntil("\r\n\r\n"),
                                standins::Step::Write("HTTP/1.1 200 OK\r\nContent-Length: "
                                                      "99999999999\r\n\r\nxx")}});
        tlhttp::Session session;
        tlhttp::Request request;
        request.url = "http://" + big.HostPort() + "/";
        tlhttp::Response response;
        EXPECT_EQ(session.Perform(request, response).code, ErrorCode::kTooLarge);
    }
    { // One byte every 300 ms, under a two-second low-speed window.
        // The peer is never silent for two seconds, so a check for silence alone would let it go
        // on. The whole drip lasts about 100 * 300 ms = 30 s, and ending within 15 s proves that
        // it was cut short.
        standins::RawPeer drip({EndlessBody(1, 100, 300)});
        tlhttp::SessionOptions options;
        options.idleTimeoutMs = 2000;
        tlhttp::Session session(options);
        tlhttp::Request request;
        request.url = "http://" + drip.HostPort() + "/";
        tlhttp::Response response;
        const auto start = Clock::now();
        const tlhttp::Error error = session.Perform(request, response);
        EXPECT_EQ(error.code, ErrorCode::kTimeout) << error.text;
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(15));
    }
    { // 220 bytes every 100 ms, 2.2 kB/s, is below the default floor of 4 KiB/s: it ends after
      // one low-speed window (shortened to two seconds), not at the end of the drip.
        standins::RawPeer trickle({EndlessBody(220, 80, 100)});
        tlhttp::SessionOptions options;
        options.timeoutMs = 0;
        options.idleTimeoutMs = 2000;
        tlhttp::Session session(options);
        tlhttp::Request request;
        request.url = "http://" + trickle.HostPort() + "/";
        tlhttp::Response response;
        const auto start = Clock::now();
        const tlhttp::Error error = session.Perform(request, response);
        EXPECT_EQ(error.code, ErrorCode::kTimeout) << error.text;
        EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(6000));
    }
}

TEST(SessionLimits, TwoDifferentContentLengthsAreAnError) {
    tlhttp_test::ClearProxyEnvironment();
    struct Case {
        const char* lengths;
        ErrorCode code;
    } cases[] = {
        {"Content-Length: 5\r\nContent-Length: 7\r\n", ErrorCode::kReceive},
        {"Content-Length: 5\r\ncontent-length: 5\r\n", ErrorCode::kNone},
        // A length continued on a folded line is another length than the one after it.
        {"Content-Length: 5\r\n 7\r\nContent-Length: 5\r\n", ErrorCode::kReceive},
    };
    for (const Case& c : cases) {
        // The peer sends 7 bytes, enough for a length of 5 ("hello") as well as 7 ("hello12").
        // Neither reading runs short, so an error can only stem from the lengths disagreeing.
        standins::RawPeer peer({{standins::Step::ReadUntil("\r\n\r\n"),
                                 standins::Step::Write(std::string("HTTP/1.1 200 OK\r\n") +
                                                       c.lengths + "\r\nhello12")}});
        tlhttp::Session session;
        tlhttp::Request request;
        request.url = "http://" + peer.HostPort() + "/";
        tlhttp::Response response;
        const tlhttp::Error error = session.Perform(request, response);
        EXPECT_EQ(error.code, c.code) << c.lengths << error.text;
        if (c.code == ErrorCode::kNone) {
            EXPECT_EQ(response.body, "hello");
        } else {
            // kReceive covers other failures too; the header's name in the text shows that the
            // right check fired.
            EXPECT_NE(error.text.find("Content-Length"), std::string::npos) << error.text;
        }
    }
}

// Replies that stop or stretch where a reader could be fooled or held.
TEST(SessionLimits, HostileHeadersAndDripsEndAsFailures) {
    tlhttp_test::ClearProxyEnvironment();
    const std::filesystem::path dir = std::filesystem::current_path() / "hostile";
    std::filesystem::create_directories(dir);
    using standins::Step;
    { // Cut inside the header block: no answer at all, and nothing saved.
        // The cuts fall after a whole header line, inside a header name, and right after the
        // status line. Each has already shown a 200, but without the blank line that ends the
        // headers it does not count as an answer.
        for (const char* cut : {"HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n",
                                "HTTP/1.1 200 OK\r\nContent-Len", "HTTP/1.1 200 OK\r\n"}) {
            standins::RawPeer peer({{Step::ReadUntil("\r\n\r\n"), Step::Write(cut)}});
            tlhttp::Session session;
            tlhttp::Request request;
            request.url = "http://" + peer.HostPort() + "/";
            request.saveTo = (dir / "cut.bin").string();
            tlhttp::Response response;
            const tlhttp::Error error = session.Perform(request, response);
            EXPECT_EQ(error.code, ErrorCode::kReceive) << cut << ": " << error.text;
            EXPECT_FALSE(response.saved) << cut;
            EXPECT_TRUE(std::filesystem::is_empty(dir)) << cut;
        }
    }
    { // Folded fields are joined; thousands of them cost no more than their bytes.
        // Each line break and the blanks after it become one space: the fold before "b" has a
        // space, the one before "c" a tab, and the result is "a b c".
        std::string header = "HTTP/1.1 200 OK\r\nX-Folded: a\r\n b\r\n\tc\r\n";
        for (int i = 0; i < 2000; ++i)
            header += "X-Many: v\r\n \tw\r\n";
        header += "Content-Length: 2\r\n\r\nok";
        standins::RawPeer peer({{Step::ReadUntil("\r\n\r\n"), Step::Write(header)}});
        tlhttp::Session session;
        tlhttp::Request request;
        request.url = "http://" + peer.HostPort() + "/";
        tlhttp::Response response;
        ASSERT_TRUE(session.Perform(request, response).ok());
        EXPECT_EQ(response.headers.Get("X-Folded"), "a b c");
        const std::vector<std::string> many = response.headers.GetAll("X-Many");
        // Repeated fields stay separate after unfolding. The count is asserted first because
        // back() needs a non-empty vector.
        ASSERT_EQ(many.size(), 2000u);
        EXPECT_EQ(many.back(), "v w");
        EXPECT_EQ(response.body, "ok");
    }
    { // A drip fast enough for the idle check meets the whole-exchange deadline; a download
      // has its own, longer one.
        standins::Script drip{Step::ReadUntil("\r\n\r\n"),
                              Step::Write("HTTP/1.1 200 OK\r\nContent-Length: 20000\r\n\r\n")};
        // Twenty pieces of 1000 bytes with 100 ms pauses take about 2 s, roughly 10 kB/s. That is
        // above the low-speed floor, past timeoutMs (500) and well within downloadTimeoutMs
        // (60000).
        for (int i = 0; i < 20; ++i) {
            drip.push_back(Step::Write(std::string(1000, 'd')));
            drip.push_back(Step::Pause(100));
        }
        standins::RawPeer peer({drip});
        tlhttp::SessionOptions options;
        options.timeoutMs = 500;
        options.downloadTimeoutMs = 60000;
        tlhttp::Session session(options);
        tlhttp::Request request;
        request.url = "http://" + peer.HostPort() + "/";
        tlhttp::Response response;
        EXPECT_EQ(session.Perform(request, response).code, ErrorCode::kTimeout);
        // Setting saveTo is the only change between the two calls, so it is what puts the exchange
        // under the download deadline. The same drip that timed out above now runs to its full
        // 20000 bytes.
        request.saveTo = (dir / "slow.bin").string();
        const tlhttp::Error error = session.Perform(request, response);
        EXPECT_TRUE(error.ok()) << error.text;
        EXPECT_TRUE(response.saved);
        EXPECT_EQ(std::filesystem::file_size(request.saveTo), 20000u);
    }
}
