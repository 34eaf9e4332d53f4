#include "qtforms/Application.h"

#include "qtforms/Form.h"
#include "qtforms/rt_trap.h"

#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace rt {
namespace {
int g_termPipe[2] = {-1, -1};

void OnSigterm(int) {
    char b = 1;
    [[maybe_unused]] ssize_t n = ::write(g_termPipe[1], &b, 1);
}

QString PlaceOf(QObject* receiver) {
    QString name = receiver ? receiver->objectName() : QString();
    if (name.isEmpty() && receiver)
        name = QString::fromLatin1(receiver->metaObject()->className());
    return name + QStringLiteral(".event");
}
} // namespace

void InstallTerminationHandler() {
    if (g_termPipe[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_termPipe) != 0)
        return;
    ::fcntl(g_termPipe[1], F_SETFL, O_NONBLOCK);
    auto* notifier = new QSocketNotifier(g_termPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char buf[16];
        [[maybe_unused]] ssize_t n = ::read(g_termPipe[0], buf, sizeof buf);
        // With no form left (or none loaded yet) nothing else would end the loop.
        if (Forms::EndSession(vbAppTaskManager))
            Forms::QuitIfEmpty();
    });
    struct sigaction sa {};
    sa.sa_handler = OnSigterm;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setQuitOnLastWindowClosed(false);
    Forms::SetQuitWhenEmpty(true);
    InstallTerminationHandler();
    QObject::connect(
        this, &QGuiApplication::commitDataRequest, this,
        Dispatch(QStringLiteral("Application.commitDataRequest"), [](QSessionManager& manager) {
            // Asked first: QueryUnload handlers may put questions to the user.
            const bool interact = manager.allowsInteraction();
            if (!Forms::EndSession(vbAppWindows) && interact)
                manager.cancel();
        }));
}

Application::~Application() {
    Forms::SetQuitWhenEmpty(false);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        detail::Catch();
    }
    HandleFatal(PlaceOf(receiver));
    return false;
}

} // namespace rt
