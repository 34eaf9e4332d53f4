// A second process for the message-layer tests: it opens a window or an endpoint and answers
// in the ways the tests expect.
#include "msglayer/dde.h"
#include "msglayer/msglayer.h"
#include "msglayer/window_ref.h"
#include "raw_client.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

using platform::WindowMessageEvent;
using platform::WindowRef;
using namespace msglayer_test;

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
    if (args.size() >= 5 && args[1] == QLatin1String("poke")) { // a client of a starting server
        Say("trying");
        const msglayer::Status st = msglayer::dde::PokeAndCloseOnceServed(
            args[2], QStringLiteral("Topic"), QStringLiteral("Item"), args[3].toUtf8(),
            args[4].toInt());
        Say(st == msglayer::Status::Ok ? "ok" : "fail " + std::to_string(static_cast<int>(st)));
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
        // The whole start may already sit in the socket when the receiver gives up on this peer,
        // so a finished write still waits a while for the hang-up before it counts as kept.
        if (ok) {
            pollfd p{fd, POLLIN, 0};
            char byte;
            ok = !(poll(&p, 1, 5000) > 0 && read(fd, &byte, 1) <= 0);
        }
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
