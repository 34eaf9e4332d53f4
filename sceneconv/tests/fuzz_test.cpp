// Hostile replies, mutated from good ones, through the response reader, the reply scanner and the
// reply rules, under the address and undefined-behaviour checkers. The loop is bounded by count.
#include "library_state.h"
#include "protocol.h"
#include "reply_scanner.h"
#include "socket_channel.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <random>

using namespace sceneconv;

namespace {

const char* const kSeeds[] = {
    "HTTP/1.1 200 OK\r\nContent-Length: 44\r\n\r\nGetJobStatusServlet:status:3(Rendering)\r\n\r\n",
    "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nabcd\r\n5\r\nefghi\r\n0\r\n\r\n",
    "HTTP/1.1 100 Continue\r\n\r\n",
    "HTTP/1.1 200 OK\r\nContent-Type: image/jpg\r\n\r\n\xFF\xD8\xFF",
    "HTTP/1.1 200 OK\r\nContent-Length: 60\r\n\r\nGetJobStatusServlet:status:4(x)\r\n"
    "GetJobStatusServlet:image_url:http://h/a.jpg\r\n",
    "HTTP/1.1 200 OK\r\nContent-Length: 24\r\n\r\ncameras:finished:KEY42\r\n",
};

std::string Mutate(std::string s, std::mt19937& rng) {
    const int edits = 1 + static_cast<int>(rng() % 6);
    for (int i = 0; i < edits && !s.empty(); ++i) {
        const std::size_t at = rng() % s.size();
        switch (rng() % 5) {
        case 0:
            s[at] = static_cast<char>(rng());
            break;
        case 1:
            s.erase(at, 1 + rng() % 8);
            break;
        case 2:
            s.insert(at, std::string(1 + rng() % 4, "0123456789abcdefF:\r\n("[rng() % 22]));
            break;
        case 3:
            s.resize(at);
            break;
        default:
            s.insert(at, s.substr(rng() % s.size(), 1 + rng() % 16));
            break;
        }
    }
    return s;
}

int Read(const std::string& bytes, std::string& body) {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fds) != 0)
        return -2;
    ConnectionSettings settings;
    settings.socketTimeoutMs = 50;
    // The whole reply is in the socket before the reader starts, and the writer has closed, as a
    // server that answered and went away (replies this small fit the pair's buffer).
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fds[1], bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += static_cast<std::size_t>(n);
    }
    ::close(fds[1]);
    SocketChannel channel(settings);
    channel.Adopt(fds[0]);
    const int rc = channel.ReadResponse(body);
    channel.Close();
    return rc;
}

} // namespace

TEST(Fuzz, ReaderScannerAndRulesTakeMutatedReplies) {
    std::mt19937 rng(20261219);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        const std::string input = Mutate(kSeeds[round % std::size(kSeeds)], rng);
        std::string body;
        const int rc = Read(input, body);
        ASSERT_GE(rc, -1);
        if (rc >= 0) {
            ++accepted;
            ASSERT_LE(body.size(), input.size());
        }
        JobReply reply;
        const int status = reply.Interpret(rc >= 0 ? body : input, 0);
        ASSERT_GE(status, -14);
        ASSERT_LE(status, 15);
        ReplyScanner scanner;
        scanner.Match("['GetJobStatusServlet:status*\r']", input.c_str());
        scanner.Split(input.c_str(), ':');
        for (std::size_t i = 0; i <= scanner.Count(); ++i)
            (void)scanner.Item(i);
    }
    EXPECT_GT(accepted, 0);
}
