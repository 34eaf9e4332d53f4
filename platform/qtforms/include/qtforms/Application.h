// The application object of the Qt programs: no exception unwinds through the event loop,
// the loop ends when the last form unloads (not when the last window closes), and the end of
// the session or a termination request reaches the forms' QueryUnload (modes 2 and 3).
#pragma once

#include <QApplication>

namespace rt {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    ~Application() override;
    bool notify(QObject* receiver, QEvent* event) override;
};

// SIGTERM is turned into an end of session with mode 3 inside the event loop (through a
// self-pipe, since nothing else is safe in a signal handler). The Application installs it.
void InstallTerminationHandler();

} // namespace rt
