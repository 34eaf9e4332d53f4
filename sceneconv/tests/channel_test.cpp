// The socket channel's reader against a scripted peer, the requests byte for byte, the proxy, and
// the codes of the exports.
#include "library_state.h"
#include "protocol.h"
#include "sceneconv/sceneconv.h"
#include "socket_channel.h"
#include "standins/forward_proxy.h"
#include "standins/http_server.h"
#include "standins/raw_peer.h"
#include "tlos/atomic_file.h"
#include "tlos/msgbox.h"
#include "tlos/paths.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace sceneconv;
using standins::RawPeer;
using standins::Step;

namespace {

ConnectionSettings Settings(int timeoutMs = 3000) {
    ConnectionSettings s;
    s.socketTimeoutMs = timeoutMs;
    return s;
}

// One response read from a peer that answers a request with `reply` and closes.
int ReadFrom(const std::vector<Step>& answer, std::string& body, int timeoutMs = 3000) {
    std::vector<Step> script{Step::ReadUntil("\r\n\r\n")};
    script.insert(script.end(), answer.begin(), answer.end());
    RawPeer peer({script});
    EXPECT_TRUE(peer.ok());
    const ConnectionSettings s = Settings(timeoutMs);
    SocketChannel channel(s);
    EXPECT_EQ(channel.Connect("127.0.0.1", peer.port()), 0);
    EXPECT_GT(channel.Send("GET / HTTP/1.1\r\n\r\n"), 0);
    return channel.ReadResponse(body);
}

std::string Connected(int port) {
    InitVardelloDLL();
    const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/VardelloRenderSystem/";
    EXPECT_EQ(ConnectToServer(base.c_str()), 0);
    return base;
}

} // namespace

// A host that cannot be resolved fails the connect with its message, also when an earlier
// non-blocking connect of the thread left "in progress" behind in errno.
TEST(SocketChannel, AnUnresolvableHostFailsWhateverErrnoHeld) {
    std::vector<std::string> boxes;
    platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return 1;
    });
    for (bool proxy : {false, true}) {
        ConnectionSettings s = Settings();
        s.proxyOn = proxy;
        s.proxyHost = "";
        s.proxyPort = 8080;
        SocketChannel channel(s);
        errno = EINPROGRESS;
        EXPECT_EQ(channel.Connect(proxy ? "127.0.0.1" : "", 80), -1) << proxy;
    }
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "Failed to connect to server: ");
    EXPECT_EQ(boxes[1], "Failed to connect to server: 127.0.0.1");
}

TEST(SocketChannel, ReadsEveryResponseForm) {
    struct Case {
        const char* what;
        std::vector<Step> answer;
        int result;
        std::string body;
    };
    std::string big(150000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>('a' + i % 26);
    std::vector<Step> pieces{Step::Write("HTTP/1.1 200 OK\r\nContent-Length: 150000\r\n\r\n")};
    for (std::size_t at = 0; at < big.size(); at += 40000) {
        pieces.push_back(Step::Write(big.substr(at, 40000)));
        pieces.push_back(Step::Pause(20));
    }
    const Case cases[] = {
        {"100 Continue", {Step::Write("HTTP/1.1 100 Continue\r\n\r\n")}, 0, ""},
        {"length 0", {Step::Write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n")}, 0, ""},
        {"chunks of 4 and 5",
         {Step::Write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nabcd\r\n5;x=y\r\n"
                      "efghi\r\n0\r\n\r\n")},
         9,
         "abcdefghi"},
        {"150000 bytes in pieces", pieces, 150000, big},
        {"lower-case length",
         {Step::Write("HTTP/1.1 200 OK\r\ncontent-length: 5\r\n\r\nhello"), Step::Close()},
         -1,
         ""},
        {"jpeg up to the close",
         {Step::Write("HTTP/1.1 200 OK\r\nContent-Type: image/jpg\r\n\r\nJFIF..."), Step::Close()},
         0,
         "JFIF..."},
        {"cut mid-body",
         {Step::Write("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly ten.."), Step::Close()},
         -1,
         ""},
        {"length past the bound",
         {Step::Write("HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\n")},
         -1,
         ""},
        {"chunk line without hex digits",
         {Step::Write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n")},
         -1,
         ""},
        {"endless header", {Step::Write(std::string(70000, 'x'))}, -1, ""},
        {"no marker",
         {Step::Write("HTTP/1.1 200 OK\r\nServer: x\r\n\r\nbody"), Step::Close()},
         -1,
         ""},
    };
    for (const Case& c : cases) {
        std::string body;
        EXPECT_EQ(ReadFrom(c.answer, body), c.result) << c.what;
        if (c.result >= 0) {
            EXPECT_EQ(body, c.body) << c.what;
        }
    }
}

TEST(SocketChannel, AServerThatNeverAnswersTimesOut) {
    std::string body;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ReadFrom({Step::Pause(3000)}, body, 300), -1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
}

namespace {

// An answer sent one byte at a time, each byte well inside the idle time-out.
std::vector<Step> Dripped(const std::string& answer, int everyMs = 40) {
    std::vector<Step> steps;
    for (char c : answer) {
        steps.push_back(Step::Write(std::string(1, c)));
        steps.push_back(Step::Pause(everyMs));
    }
    return steps;
}

} // namespace

// Each byte restarts the idle time-out, so only the deadline of the whole exchange ends a peer
// that drips; the answers here would come whole after some seconds.
TEST(SocketChannel, ADrippingPeerMeetsTheRequestsDeadline) {
    const std::string header = "HTTP/1.1 200 OK\r\nContent-Length: 40\r\n\r\n";
    const std::string body(40, 'x');
    struct Case {
        const char* what;
        std::vector<Step> answer;
    } cases[] = {
        {"dripped header", Dripped(header + body)},
        {"dripped body",
         [&] {
             std::vector<Step> a{Step::Write(header)};
             for (const Step& s : Dripped(body, 80))
                 a.push_back(s);
             return a;
         }()},
    };
    for (const Case& c : cases) {
        std::vector<Step> script{Step::ReadUntil("\r\n\r\n")};
        script.insert(script.end(), c.answer.begin(), c.answer.end());
        RawPeer peer({script});
        ASSERT_TRUE(peer.ok());
        // Each byte comes well inside the time-out; the deadline is three time-outs.
        ConnectionSettings s = Settings(200);
        s.requestDeadlineMs = 300;
        SocketChannel channel(s);
        ASSERT_EQ(channel.Connect("127.0.0.1", peer.port()), 0);
        ASSERT_GT(channel.Send("GET / HTTP/1.1\r\n\r\n"), 0);
        std::string got;
        EXPECT_EQ(channel.ReadResponse(got), -1) << c.what;
        EXPECT_EQ(channel.lastError(), -1) << c.what;
    }
}

// Hostile peers that send a header with a large length and then a body in small pieces, each
// well inside the idle time-out. The figures are the real ones shrunk a hundredfold, speeds
// grown as much: a time-out of 300 ms, a floor of 100 kB/s over 300 ms.
TEST(SocketChannel, ATricklingPeerIsLetGoAtTheLowSpeedOrTheDeadline) {
    const std::string header = "HTTP/1.1 200 OK\r\nContent-Length: 10000000\r\n\r\n";
    struct Case {
        const char* what;
        std::size_t piece;   // written every 10 ms
        int lowSpeed;        // bytes a second, 0: no floor
        int deadlineMs;      // the status request's own
        int result;          // of ReadResponse
        int lastError;
    } cases[] = {
        // 22 kB/s: it passed an idle time-out and earned deadline time faster than it spent it.
        {"trickle below the floor", 220, 100000, 60000, -1, -1},
        // 440 kB/s, above the floor: only the request's deadline ends it, since bytes of an
        // answer held in memory earn no time.
        {"fast peer of an endless answer", 4400, 0, 300, -1, -1},
        // 5 MB/s with the whole answer in four pieces, 40 ms: above the floor and within the
        // deadline, and still so when a loaded machine runs the peer ten times slower.
        {"working peer", 50000, 100000, 60000, 200000, 0},
    };
    for (const Case& c : cases) {
        const bool whole = c.result > 0;
        standins::Script script{Step::ReadUntil("\r\n\r\n")};
        script.push_back(Step::Write(
            whole ? "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(c.result) + "\r\n\r\n"
                  : header));
        const int times = whole ? c.result / static_cast<int>(c.piece) : 300; // 3 s of it
        for (const Step& step : standins::Trickle(std::string(c.piece, 'x'), 10, times))
            script.push_back(step);
        RawPeer peer({script});
        ASSERT_TRUE(peer.ok());
        ConnectionSettings s = Settings(300);
        s.requestDeadlineMs = c.deadlineMs;
        s.lowSpeedBytesPerSec = c.lowSpeed;
        s.lowSpeedTimeMs = 300;
        const auto start = std::chrono::steady_clock::now();
        SocketChannel channel(s);
        ASSERT_EQ(channel.Connect("127.0.0.1", peer.port()), 0);
        ASSERT_GT(channel.Send("GET / HTTP/1.1\r\n\r\n"), 0);
        std::string body;
        EXPECT_EQ(channel.ReadResponse(body), c.result) << c.what;
        EXPECT_EQ(channel.lastError(), c.lastError) << c.what;
        // The peer would go on for 3 s; the floor ends it after one stretch (300 ms), the
        // deadline after three time-outs (900 ms).
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000))
            << c.what;
    }
}

// The final picture's bytes earn time, as its size bound and its cancel button bound it: a
// picture of 1.3 MB at 440 kB/s comes whole past three time-outs.
TEST(SocketChannel, TheFinalPicturesBytesEarnTime) {
    const int times = 300;
    const std::size_t piece = 4400;
    const long long total = times * static_cast<long long>(piece);
    standins::Script script{Step::ReadUntil("\r\n\r\n"),
                            Step::Write("HTTP/1.1 200 OK\r\nContent-Length: " +
                                        std::to_string(total) + "\r\n\r\n")};
    for (const Step& step : standins::Trickle(std::string(piece, 'p'), 10, times))
        script.push_back(step);
    RawPeer peer({script});
    ASSERT_TRUE(peer.ok());
    ConnectionSettings s = Settings(300);
    s.lowSpeedTimeMs = 300;
    SocketChannel channel(s);
    channel.SetDeadline(300);
    channel.EarnByReceiving();
    ASSERT_EQ(channel.Connect("127.0.0.1", peer.port()), 0);
    ASSERT_GT(channel.Send("GET /final.jpg HTTP/1.1\r\n\r\n"), 0);
    platform::AtomicFile file(platform::TempDir() + "/final.jpg");
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(channel.ReceiveBodyIntoFile(file, total, nullptr, nullptr, nullptr), total);
    EXPECT_EQ(channel.lastError(), 0);
}

// An upload over a line as slow as the time-out lets each piece be runs far past three
// time-outs and the least allowance: every piece sent earns the exchange one more time-out.
TEST(SocketChannel, TheDeadlineGrowsWithTheBytesMoved) {
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    const int small = 16 * 1024;
    ::setsockopt(ends[0], SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    ::setsockopt(ends[1], SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    ASSERT_EQ(::fcntl(ends[0], F_SETFL, ::fcntl(ends[0], F_GETFL) | O_NONBLOCK), 0);
    // The slow line: at most 16 KB taken every 5 ms, so the upload runs well past three
    // time-outs, while each piece still moves in a fraction of one however busy the machine.
    const long long total = 60 * kPieceBytes;
    long long taken = 0;
    std::thread line([&] {
        char piece[16384];
        for (ssize_t n; (n = ::read(ends[1], piece, sizeof piece)) > 0;) {
            taken += n;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    const std::string path = platform::TempDir() + "/scene.gz";
    std::ofstream(path, std::ios::binary) << std::string(static_cast<std::size_t>(total), 's');
    ConnectionSettings s = Settings(200);
    s.requestDeadlineMs = 100;
    const auto start = std::chrono::steady_clock::now();
    long long sent = -1;
    {
        SocketChannel channel(s);
        channel.Adopt(ends[0]);
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             &std::fclose);
        ASSERT_TRUE(file);
        sent = channel.SendFileBody(file.get(), total, nullptr, nullptr, nullptr);
        EXPECT_EQ(channel.lastError(), 0);
    }
    const auto took = std::chrono::steady_clock::now() - start;
    line.join();
    ::close(ends[1]);
    EXPECT_EQ(sent, total);
    EXPECT_EQ(taken, total);
    EXPECT_GT(took, std::chrono::milliseconds(3 * 200)) << "the line was not slow";
}

// The final picture: a dripping peer meets the picture's deadline, a length past the bound is
// refused before a byte is written, and neither leaves a file.
TEST(Requests, TheFinalPictureHasADeadlineAndASizeBound) {
    const std::string dir = platform::TempDir() + "/pictures";
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    struct Case {
        const char* what;
        std::vector<Step> answer;
    } cases[] = {
        {"dripped picture",
         [] {
             std::vector<Step> a{Step::Write("HTTP/1.1 200 OK\r\nContent-Length: 40\r\n\r\n")};
             for (const Step& s : Dripped(std::string(40, 'p'), 80))
                 a.push_back(s);
             return a;
         }()},
        {"picture past the bound",
         {Step::Write("HTTP/1.1 200 OK\r\nContent-Length: 4096\r\n\r\n"),
          Step::Write(std::string(4096, 'p'))}},
    };
    for (const Case& c : cases) {
        std::vector<Step> picture{Step::ReadUntil("\r\n\r\n")};
        picture.insert(picture.end(), c.answer.begin(), c.answer.end());
        RawPeer images({picture});
        const std::string status = "GetJobStatusServlet:status:4(Complete)\r\n"
                                   "GetJobStatusServlet:image_url:http://" +
                                   images.HostPort() + "/job/final.jpg\r\n";
        RawPeer server({{Step::ReadUntil("\r\n\r\n"),
                         Step::Write("HTTP/1.1 200 OK\r\nContent-Length: " +
                                     std::to_string(status.size()) + "\r\n\r\n" + status)}});
        ASSERT_TRUE(images.ok() && server.ok());
        ConnectionSettings s = Settings(200);
        s.baseUrl = "http://" + server.HostPort() + "/S/";
        s.FormEndpoints();
        s.imageDeadlineMs = 300;
        s.maxImageBytes = 1024;
        EXPECT_EQ(VLK::CSession(s).FinalImage("j", dir + "/view.bmp", nullptr, nullptr, nullptr),
                  SCV_ERR_RECEIVE)
            << c.what;
        EXPECT_EQ(images.Received().size(), 1u) << c.what;
        DIR* d = opendir(dir.c_str());
        ASSERT_NE(d, nullptr);
        int entries = 0;
        while (dirent* e = readdir(d))
            entries += std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0;
        closedir(d);
        EXPECT_EQ(entries, 0) << c.what;
    }
}

// The least allowances of the exchanges (60 s for a status, 10 minutes for the picture) stand
// below a configured time-out of 600 s: a server that takes most of its time-out to answer is
// still heard, on every kind of exchange, as the time-out promises.
TEST(Requests, AnAnswerWithinTheTimeOutIsNeverCutShortByTheDeadline) {
    const std::string dir = platform::TempDir();
    const std::string scene = dir + "/slow.mi";
    std::ofstream(scene + ".gz", std::ios::binary) << std::string(5000, 'z');
    auto answer = [](const std::string& body) {
        return Step::Write("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                           "\r\n\r\n" + body);
    };
    const int slowMs = 700;
    RawPeer images({{Step::ReadUntil("\r\n\r\n"), Step::Pause(slowMs), answer("JPEGDATA")}});
    ASSERT_TRUE(images.ok());
    const std::string complete = "GetJobStatusServlet:status:4(Complete)\r\n"
                                 "GetJobStatusServlet:image_url:http://" +
                                 images.HostPort() + "/job/final.jpg\r\n";
    struct Case {
        const char* what;
        standins::Script script;
        std::function<int()> call;
        int expected;
    } cases[] = {
        {"status",
         {Step::ReadUntil("\r\n\r\n"), Step::Pause(slowMs),
          answer("GetJobStatusServlet:status:6(Terminated)\r\n")},
         [] { return GetJobStatus("J-slow"); },
         6},
        {"upload",
         {Step::ReadUntil("--\r\n"), Step::Pause(slowMs), answer("upload:finished:ok\r\n")},
         [&] { return UploadMI(scene.c_str(), "KEY", nullptr, nullptr, nullptr); },
         0},
        {"final picture",
         {Step::ReadUntil("\r\n\r\n"), Step::Pause(slowMs), answer(complete)},
         [&] {
             return GetJobRenderImage("J-slow", (dir + "/view.bmp").c_str(), nullptr, nullptr,
                                      nullptr);
         },
         SCV_COMPLETE},
    };
    for (const Case& c : cases) {
        RawPeer server({c.script});
        ASSERT_TRUE(server.ok());
        Connected(server.port());
        SetSocketTimeout(3 * slowMs);
        auto settings = State().settings.load();
        settings->requestDeadlineMs = settings->uploadDeadlineMs = settings->imageDeadlineMs =
            slowMs / 4;
        EXPECT_EQ(c.call(), c.expected) << c.what;
        ShutdownVardelloDLL();
    }
    std::ifstream picture(dir + "/view.jpg", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(picture)), {}), "JPEGDATA");
}

TEST(Requests, GetWithAndWithoutProxyAuthorizationByteForByte) {
    const std::vector<Step> answer{Step::ReadUntil("\r\n\r\n"),
                                   Step::Write("HTTP/1.1 200 OK\r\nContent-Length: 44\r\n\r\n"
                                               "GetJobStatusServlet:status:6(Terminated)\r\n\r\n"),
                                   Step::Close()};
    RawPeer peer({answer});
    ASSERT_TRUE(peer.ok());
    Connected(peer.port());
    EXPECT_EQ(GetJobStatus("J-1"), 6);
    // With a proxy the connection goes to the proxy, whatever the URL names.
    SetProxyVL("127.0.0.1", peer.port(), "user", "secret");
    EXPECT_EQ(GetJobStatus("J-2"), 6);
    ASSERT_TRUE(peer.WaitForConnections(2, std::chrono::seconds(5)));
    const auto got = peer.Received();
    EXPECT_EQ(got[0], "GET http://127.0.0.1/VardelloRenderSystem/GetJobStatus?jobGUID=J-1 "
                      "HTTP/1.1\r\nHost:127.0.0.1\r\nConnecton:close\r\n\r\n");
    EXPECT_EQ(got[1], "GET http://127.0.0.1/VardelloRenderSystem/GetJobStatus?jobGUID=J-2 "
                      "HTTP/1.1\r\nHost:127.0.0.1\r\nProxy-Authorization: Basic "
                      "dXNlcjpzZWNyZXQ=\r\nConnecton:close\r\n\r\n");
    // Credentials past the 383 characters that fit are refused, not cut.
    SetProxyVL("127.0.0.1", peer.port(), std::string(380, 'u').c_str(), "toolong");
    EXPECT_EQ(GetJobStatus("J-3"), SCV_ERR_INVALID_PARAMETER);
    ShutdownVardelloDLL();
}

TEST(Requests, CameraPostAndUploadByteForByte) {
    const std::string dir = platform::TempDir();
    const std::string scene = dir + "/room.mi";
    std::ofstream(scene, std::ios::binary) << "options \"options\"\nend options\n";
    // The boundary follows the unseeded generator; seed it here to know it beforehand.
    std::srand(11);
    const std::string b1 = std::string(24, '-') + std::to_string(1000000 + std::rand() % 4000001);
    const std::string b2 = std::string(24, '-') + std::to_string(1000000 + std::rand() % 4000001);
    RawPeer peer(
        {{Step::ReadUntil("\r\n--" + b1 + "--\r\n"),
          Step::Write("HTTP/1.1 200 OK\r\nContent-Length: 24\r\n\r\ncameras:finished:KEY42\r\n"),
          Step::Close()},
         {Step::ReadUntil("\r\n--" + b2 + "--\r\n"),
          Step::Write("HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\nupload:finished:ok\r\n"),
          Step::Close()}});
    ASSERT_TRUE(peer.ok());
    Connected(peer.port());
    CameraRecord cameras[2] = {};
    std::strcpy(cameras[0].jobId, "JOB-A");
    cameras[0].selected = 1, cameras[0].width = 800, cameras[0].height = 600, cameras[0].on = 1;
    std::strcpy(cameras[0].imageType, "jpg");
    std::strcpy(cameras[1].jobId, "JOB-B");
    cameras[1].selected = 0;
    char key[132] = {};
    std::srand(11);
    ASSERT_EQ(SendCameras(scene.c_str(), cameras, 2, key), 0);
    EXPECT_STREQ(key, "KEY42");
    std::ifstream gzFile(scene + ".gz", std::ios::binary);
    const std::string gz((std::istreambuf_iterator<char>(gzFile)), {});
    ASSERT_FALSE(gz.empty());
    ASSERT_EQ(UploadMI(scene.c_str(), key, nullptr, nullptr, nullptr), 0);
    EXPECT_NE(access((scene + ".gz").c_str(), F_OK), 0) << "the compressed scene is left behind";
    ASSERT_TRUE(peer.WaitForConnections(2, std::chrono::seconds(5)));
    const auto got = peer.Received();
    const std::string cameraLine = std::to_string(gz.size()) + ";1;JOB-A,1,800,600,jpg,on;";
    const std::string body1 = "--" + b1 +
                              "\r\nContent-Disposition: form-data; name=\"cameras\"\r\n"
                              "Content-Type: text/plain\r\n\r\n" +
                              cameraLine + "\r\n--" + b1 + "--\r\n";
    const std::string host = "127.0.0.1:" + std::to_string(peer.port());
    auto header = [&](const std::string& boundary, std::size_t length) {
        return "POST http://127.0.0.1/VardelloRenderSystem/RenderSystemUploadHandler HTTP/1.1\r\n"
               "Host:" +
               host +
               "\r\nkeep-alive:300\r\nconnection:keep-alive\r\n"
               "Content-Type: multipart/form-data; boundary=" +
               boundary + "\r\ncontent-length: " + std::to_string(length) + "\r\n\r\n";
    };
    EXPECT_EQ(got[0], header(b1, body1.size()) + body1);
    const std::string body2 =
        "--" + b2 +
        "\r\nContent-Disposition: form-data; name=\"guid\"\r\n"
        "Content-Type: text/plain\r\n\r\nKEY42\r\n--" +
        b2 +
        "\r\nContent-Disposition: form-data; name=\"file\"; "
        "filename=\"room.mi.gz\"\r\nContent-Type: application/x-gzip\r\n\r\n" +
        gz + "\r\n--" + b2 + "--\r\n";
    EXPECT_EQ(got[1], header(b2, body2.size()) + body2);
    ShutdownVardelloDLL();
}

TEST(Requests, ProxyAuthenticationThroughTheForwardProxy) {
    standins::ForwardProxy proxy("user", "secret");
    ASSERT_TRUE(proxy.ok());
    Connected(9); // the proxy is asked, so the server's own port plays no part
    SetProxyVL("127.0.0.1", proxy.port(), "user", "wrong");
    EXPECT_EQ(GetJobStatus("J"), SCV_REQUEST_FAILED);
    SetProxyVL("127.0.0.1", proxy.port(), nullptr, "secret");
    GetJobStatus("J");
    const auto seen = proxy.Requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].answer, 407);
    EXPECT_FALSE(seen[0].authorized);
    EXPECT_TRUE(seen[1].authorized);
    EXPECT_EQ(seen[1].method, "GET");
    EXPECT_EQ(seen[1].target, "http://127.0.0.1/VardelloRenderSystem/GetJobStatus?jobGUID=J");
    ShutdownVardelloDLL();
}

TEST(Exports, CodesAndTheirTexts) {
    EXPECT_STREQ(GetVLDllVersion(), "1.0.1.9");
    EXPECT_EQ(GetStatusMessage(0), nullptr);
    EXPECT_EQ(GetJobStatus("bogus"), SCV_ERR_NO_CONNECTION);
    EXPECT_EQ(ConnectToServer("http://x/"), -1);
    InitVardelloDLL();
    EXPECT_EQ(GetStatusMessage(0), nullptr); // initialised, not connected
    SetProxyVL("127.0.0.1", 1, "u", "p");    // no effect before connecting
    EXPECT_FALSE(State().settings.load()->proxyOn);
    ASSERT_EQ(ConnectToServer("# render server\nhttp://127.0.0.1:9/VardelloRenderSystem/\r\n"), 0);
    EXPECT_EQ(State().settings.load()->statusUrl,
              "http://127.0.0.1:9/VardelloRenderSystem/GetJobStatus");
    ASSERT_EQ(ConnectToServer("u:x\r\na:http://host/Other/\r\n"), 0);
    EXPECT_EQ(State().settings.load()->killUrl, "http://host/Other/KillJob");
    const std::pair<int, const char*> texts[] = {
        {-1, "Fatal error. Request aborted"},
        {-2, "Failed to deflate file"},
        {-3, "Invalid gz file"},
        {-4, "Failed to read k3d file"},
        {-5, "Failed to set cameras for k3d conversion"},
        {-6, "Failed to hide parts in k3d file"},
        {-7, "Failed to export mi file"},
        {-8, "Invalid parameter passed"},
        {-9, "Failed to receive data on socket"},
        {-10, "Failed to send data on socket"},
        {-11, "Failed to open socket"},
        {-12, "Failed to open file"},
        {-13, "Failed to upload camera data"},
        {-14, "Failed to upload file"},
        {-15, "Operation failed no connection to server"},
        {-99, "Fatal error. Request aborted"},
        {0, "Preprocessing"},
        {4, "Complete"},
        {12, ""},
        {13, "Upload failed: Your proxy has denied write permission for file uploads."},
        {15, "Server reported failure: Invalid job id"},
    };
    for (const auto& [code, text] : texts)
        EXPECT_STREQ(GetStatusMessage(code), text) << code;

    // Codes the requests give.
    EXPECT_EQ(GetJobRenderImage("j", "", nullptr, nullptr, nullptr), SCV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(GetJobRenderProgressImage("j", nullptr, nullptr), SCV_ERR_NO_CONNECTION);
    EXPECT_EQ(ConvertK3D("m", "o", nullptr, 0, nullptr, 0, 0, nullptr, 0, 0, 0, 0, nullptr, 0,
                         nullptr, nullptr, nullptr),
              SCV_ERR_EXPORT_MI);
    EXPECT_EQ(LoadK3DCameras("/no/such/model.k3d", nullptr, nullptr, nullptr, nullptr, nullptr),
              SCV_ERR_READ_K3D);
    ASSERT_EQ(ConnectToServer("a:nonsense\r\n"), 0);
    EXPECT_EQ(GetJobStatus("j"), SCV_ERR_FATAL); // the URL cannot be read
    {
        std::vector<std::string> boxes;
        platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return 1;
        });
        ASSERT_EQ(ConnectToServer("http://:8080/VardelloRenderSystem/"), 0);
        EXPECT_EQ(KillJob("j"), SCV_ERR_OPEN_SOCKET);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], "Failed to connect to server: ");
    }
    RawPeer closing({{Step::ReadUntil("\r\n\r\n"), Step::Close()}});
    ASSERT_EQ(
        ConnectToServer(("http://127.0.0.1:" + std::to_string(closing.port()) + "/V/").c_str()), 0);
    EXPECT_EQ(GetJobStatus("j"), SCV_ERR_RECEIVE);
    ShutdownVardelloDLL();
    EXPECT_EQ(GetStatusMessage(-1), nullptr);
    EXPECT_STREQ(GetVLDllVersion(), "1.0.1.9");
}

TEST(Requests, ImagesStayInTheirFolderAndPreviewsFitTheBuffer) {
    standins::HttpServer server;
    ASSERT_TRUE(server.ok());
    server.On("GET", "/S/GetJobStatus",
              standins::Reply::Text("GetJobStatusServlet:status:4(Complete)\r\n"
                                    "GetJobStatusServlet:image_url:" +
                                    server.Url("/x.y/z") + "\r\n"));
    server.On("GET", "/S/CurrentImage", standins::Reply::Text("0123456789"));
    InitVardelloDLL();
    ASSERT_EQ(ConnectToServer(server.Url("/S/").c_str()), 0);
    const std::string dir = platform::TempDir() + "/out";
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    // The URL's "extension" holds a separator: refused, nothing written.
    EXPECT_EQ(GetJobRenderImage("j", (dir + "/view1.bmp").c_str(), nullptr, nullptr, nullptr),
              SCV_ERR_RECEIVE);
    EXPECT_NE(access((dir + "/view1.y/z").c_str(), F_OK), 0);
    uint8_t buffer[16] = {};
    int32_t size = 4;
    EXPECT_EQ(GetJobRenderProgressImage("j", buffer, &size), 0);
    EXPECT_EQ(size, 0);
    size = sizeof buffer;
    EXPECT_EQ(GetJobRenderProgressImage("j", buffer, &size), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size), "0123456789");
    ShutdownVardelloDLL();
}
