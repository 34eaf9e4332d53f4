// The render service's replies over the render socket: the HTTP reply read off the socket, then
// its body through the job rules and the reply scanner.
#include "library_state.h"
#include "protocol.h"
#include "reply_scanner.h"
#include "socket_channel.h"
#include "support.h"

#include <sys/socket.h>
#include <unistd.h>

using namespace sceneconv;

namespace {

// The reply as a peer that sends it all and hangs up; the read's result, the body in `body`.
int ReadReply(const std::string& bytes, std::string& body) {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fds) != 0)
        return -2;
    // The socket must hold the whole reply: nothing reads it until the sender is done.
    const int room = static_cast<int>(bytes.size()) + 65536;
    ::setsockopt(fds[1], SOL_SOCKET, SO_SNDBUF, &room, sizeof room);
    ::setsockopt(fds[0], SOL_SOCKET, SO_RCVBUF, &room, sizeof room);
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fds[1], bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += static_cast<std::size_t>(n);
    }
    ::close(fds[1]);
    ConnectionSettings settings;
    settings.socketTimeoutMs = 50;
    SocketChannel channel(settings);
    channel.Adopt(fds[0]);
    const int rc = channel.ReadResponse(body);
    channel.Close();
    return rc;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tlfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = tlfuzz::Bytes(data, size);
    std::string body;
    const int rc = ReadReply(input, body);
    JobReply reply;
    reply.Interpret(rc >= 0 ? body : input, 0);
    ReplyScanner scanner;
    scanner.Match("['GetJobStatusServlet:status*\r']", input.c_str());
    scanner.Split(input.c_str(), ':');
    for (std::size_t i = 0; i <= scanner.Count(); ++i)
        (void)scanner.Item(i);
    return 0;
}
