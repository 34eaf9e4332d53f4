#include "qtforms/Application.h"

#include "qtforms/Form.h"
#include "qtforms/rt_trap.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTranslator>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace rt {
namespace {
int g_termPipe[2] = {-1, -1};
std::function<void(int)> g_onTermination;

void OnTerminationSignal(int signal) {
    const int saved = errno;
    const char b = static_cast<char>(signal);
    [[maybe_unused]] ssize_t n = ::write(g_termPipe[1], &b, 1);
    errno = saved;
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
        const ssize_t n = ::read(g_termPipe[0], buf, sizeof buf);
        if (n <= 0)
            return;
        if (g_onTermination) {
            g_onTermination(buf[0]);
            return;
        }
        // With no form left (or none loaded yet) nothing else would end the loop.
        if (Forms::EndSession(vbAppTaskManager))
            Forms::QuitIfEmpty();
    });
    struct sigaction sa {};
    sa.sa_handler = OnTerminationSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
}

void SetTerminationHandler(std::function<void(int signal)> handler) {
    InstallTerminationHandler();
    g_onTermination = std::move(handler);
    // A hang-up ends the program the same way only where the program takes the end itself;
    // elsewhere it keeps its default.
    struct sigaction sa {};
    sa.sa_handler = g_onTermination ? OnTerminationSignal : SIG_DFL;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGHUP, &sa, nullptr);
}

bool InstallQtTranslations() {
    auto* app = QCoreApplication::instance();
    if (!app)
        return false;
    const QString name = QStringLiteral("QtJapanese");
    if (app->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly))
        return true;
    auto* translator = new QTranslator(app);
    translator->setObjectName(name);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                          QStringLiteral("_"), folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // Qt hands the user's locale to the C library as well. The files and hand-off texts of the
    // suite write and read numbers with printf and strtod, and another program (or the next
    // start) reads them with a point, whatever the user's locale writes.
    std::setlocale(LC_NUMERIC, "C");
    InstallQtTranslations();
    setQuitOnLastWindowClosed(false);
    Forms::SetQuitWhenEmpty(true);
    InstallTerminationHandler();
    Forms::TakeFocusOnButtonAccessKeys();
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
