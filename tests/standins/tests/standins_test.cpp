#include "standins/forward_proxy.h"
#include "standins/http_server.h"
#include "standins/path_programs.h"
#include "standins/raw_peer.h"

#include "../src/loopback.h"
#include "tlos/atomic_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

namespace {

using testing::ElementsAre;

// Sends `bytes` to 127.0.0.1:port and returns everything read until the peer closes.
std::string Exchange(int port, const std::string& bytes) {
    int fd = standins::detail::ConnectLoopback(port, 2000);
    if (fd < 0)
        return "<no connection>";
    standins::detail::SendAll(fd, bytes);
    std::string out;
    for (int i = 0; i < 400; ++i) {
        bool timedOut = false;
        const long n = standins::detail::RecvSome(fd, out, 25, &timedOut);
        if (n < 0 || (n == 0 && !timedOut))
            break;
    }
    standins::detail::CloseFd(fd);
    return out;
}

TEST(PathPrograms, RecordArgumentsAndWriteWhatTheCallerExpects) {
    std::string output;
    {
        standins::PathPrograms programs;
        ASSERT_TRUE(programs.ok());
        standins::StandinProgram converter;
        converter.stdoutText = "converted\n";
        converter.exitCode = 3;
        converter.outputs = {{2, "", "OUT\0PUT"}};
        ASSERT_TRUE(programs.Add("tl-converter", converter));
        const std::string target = programs.dir() + "/../result it's.bin";

        const std::string command =
            "tl-converter 'in file.k3d' \"" + target + "\" '' 'line\nbreak' > converter.log";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 3);
        // Without the argument that names its output it cannot do its job.
        EXPECT_EQ(std::system("tl-converter again > /dev/null 2>&1"), 97 << 8);
        EXPECT_THAT(programs.Calls("tl-converter"),
                    ElementsAre(ElementsAre("in file.k3d", target, "", "line\nbreak"),
                                ElementsAre("again")));
        EXPECT_TRUE(programs.Calls("never-run").empty());
        ASSERT_TRUE(platform::ReadFile(target, output));
        std::string log;
        ASSERT_TRUE(platform::ReadFile("converter.log", log));
        EXPECT_EQ(log, "converted\n");
        EXPECT_FALSE(programs.Add("../escape"));
    }
    EXPECT_EQ(output, "OUT");
    EXPECT_NE(std::system("tl-converter 2> /dev/null"), 3 << 8); // gone from PATH
}

TEST(RawPeer, RunsItsScriptAndRecordsWhatCame) {
    using standins::Step;
    standins::RawPeer peer({{Step::ReadUntil("\r\n"), Step::Write("hello\r\n"), Step::ReadBytes(3),
                             Step::Write("bye")},
                            {Step::Write("second")}});
    ASSERT_TRUE(peer.ok());
    EXPECT_EQ(Exchange(peer.port(), "HI\r\nabc"), "hello\r\nbye");
    EXPECT_EQ(Exchange(peer.port(), "x"), "second");
    EXPECT_EQ(Exchange(peer.port(), ""), "second"); // the last script again
    ASSERT_TRUE(peer.WaitForConnections(3, std::chrono::seconds(5)));
    EXPECT_EQ(peer.Received().at(0), "HI\r\nabc");
}

TEST(ForwardProxy, ReachesOnlyTheLoopbackHost) {
    standins::ForwardProxy proxy("", "");
    standins::HttpServer server;
    server.On("GET", "/p", standins::Reply::Text("through"));
    const std::string port = std::to_string(server.port());
    struct Case {
        std::string request;
        std::string answerStart;
    } cases[] = {
        {"CONNECT example.com:443 HTTP/1.1\r\nHost: example.com:443\r\n\r\n", "HTTP/1.1 403"},
        {"GET http://192.0.2.1/ HTTP/1.1\r\nHost: 192.0.2.1\r\n\r\n", "HTTP/1.1 403"},
        {"GET /relative HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 400"},
        {"GET http://127.0.0.1:" + port + "/p HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", "HTTP/1.1 200"},
    };
    for (const Case& c : cases) {
        const std::string answer = Exchange(proxy.port(), c.request);
        EXPECT_EQ(answer.substr(0, c.answerStart.size()), c.answerStart) << c.request;
    }
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST(HttpServer, GivesScriptedRepliesInTurn) {
    standins::HttpServer server;
    server.On("GET", "/s", standins::Reply::Text("first"));
    server.On("GET", "/s", standins::Reply::Text("then", 503));
    const std::string get = "GET /s?q=1 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    EXPECT_THAT(Exchange(server.port(), get), testing::EndsWith("first"));
    EXPECT_THAT(Exchange(server.port(), get), testing::StartsWith("HTTP/1.1 503"));
    EXPECT_THAT(Exchange(server.port(), get), testing::EndsWith("then"));
    EXPECT_THAT(Exchange(server.port(), "GET /other HTTP/1.1\r\nHost: x\r\n\r\n"),
                testing::StartsWith("HTTP/1.1 404"));
    const auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].query, "q=1");
    EXPECT_EQ(seen[3].path, "/other");
}

} // namespace
