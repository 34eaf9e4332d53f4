// A second process for the message-layer tests: it opens a window or an endpoint and answers
// in the ways the tests expect.
#include "msglayer/msglayer.h"
#include "msglayer/window_ref.h"

#include <QCoreApplication>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

using platform::WindowMessageEvent;
using platform::WindowRef;

namespace {

class PeerWindow : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() != WindowMessageEvent::EventType())
            return QObject::event(e);
        auto* m = static_cast<WindowMessageEvent*>(e);
        switch (m->msg) {
        case 0x0400: // add the parameters, upper-case the payload
            m->result = m->wParam + m->lParam;
            m->replyPayload = m->payload.toUpper();
            break;
        case 0x0401: // echo to the window in wParam
            platform::PostMessage(WindowRef(static_cast<std::uint32_t>(m->wParam)), 0x0402,
                                  m->wParam, m->lParam, m->payload);
            break;
        case 0x0403:
            QCoreApplication::quit();
            break;
        case 0x0404: // die in the middle of a send
            _exit(3);
        case 0x0405: { // ask the caller back before answering
            std::int32_t r = -1;
            platform::SendMessage(WindowRef(static_cast<std::uint32_t>(m->wParam)), 0x0406, 0,
                                  m->lParam, &r);
            m->result = r * 2;
            break;
        }
        default:
            break;
        }
        return true;
    }
};

// A blocking raw connection to an endpoint's socket, for the peers that break the rules.
int RawConnect(const QString& name) {
    const QByteArray p = msglayer::SocketPath(name).toLocal8Bit();
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, p.constData(), std::min<std::size_t>(p.size(), 100));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void Put32(std::string& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The head of a Send frame of message `msg` whose payload is `payloadLen` bytes.
std::string SendHead(std::uint32_t serial, std::uint32_t msg, std::uint32_t payloadLen) {
    std::string b;
    Put32(b, 1 + 4 * 5 + 4 + payloadLen);
    b.push_back(2);
    for (std::uint32_t v : {serial, msg, 0u, 0u, 0u, payloadLen})
        Put32(b, v);
    return b;
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

[[noreturn]] void Linger() {
    for (;;)
        pause();
}

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("msgnum")) {
        std::printf("%u\n", platform::RegisterWindowMessage(args[2]));
        return 0;
    }
    if (args.size() >= 4 && args[1] == QLatin1String("serve")) {
        PeerWindow target;
        platform::MessageWindow window(&target, args[2], args[3]);
        if (!window.IsValid())
            return 2;
        std::printf("ready %u\n", window.Ref().Token());
        std::fflush(stdout);
        return app.exec();
    }
    if (args.size() >= 3 && args[1] == QLatin1String("send")) { // a well-behaved client
        msglayer::Message m;
        m.msg = 2;
        msglayer::Reply r;
        const msglayer::Status st = msglayer::Send(args[2], m, &r);
        Say(st == msglayer::Status::Ok ? "ok " + std::to_string(r.result)
                                       : "fail " + std::to_string(static_cast<int>(st)));
        return 0;
    }
    if (args.size() >= 4 && args[1] == QLatin1String("flood")) { // connections, on "go"
        std::string go;
        std::getline(std::cin, go);
        std::vector<int> fds;
        for (int i = 0; i < args[3].toInt(); ++i)
            if (int fd = RawConnect(args[2]); fd >= 0)
                fds.push_back(fd);
        Say("flooded " + std::to_string(fds.size()));
        Linger();
    }
    if (args.size() >= 4 && args[1] == QLatin1String("hog")) { // sends, never reads
        const int fd = RawConnect(args[2]);
        bool ok = fd >= 0;
        for (int i = 0; ok && i < args[3].toInt(); ++i)
            ok = WriteAll(fd, SendHead(i + 1, 1, 0));
        Say(ok ? "sent" : "failed");
        Linger();
    }
    if (args.size() >= 4 && args[1] == QLatin1String("partial")) { // a frame that never ends
        const int fd = RawConnect(args[2]);
        bool ok = fd >= 0 && WriteAll(fd, SendHead(1, 1, 59u << 20));
        const std::string chunk(1 << 20, 'p');
        for (int i = 0; ok && i < args[3].toInt(); ++i)
            ok = WriteAll(fd, chunk);
        Say(ok ? "sent" : "dropped");
        Linger();
    }
    if (args.size() >= 3 && args[1] == QLatin1String("endpoint")) {
        msglayer::Endpoint ep(args[2]);
        ep.SetHandler([](const msglayer::Message& m) {
            return msglayer::Reply{static_cast<std::int32_t>(m.msg) + m.wParam, m.payload};
        });
        if (!ep.Listen())
            return 2;
        std::printf("ready\n");
        std::fflush(stdout);
        return app.exec();
    }
    return 1;
}
