// The application object of the Qt programs: no exception unwinds through the event loop,
// the loop ends when the last form unloads (not when the last window closes), the end of the
// session or a termination request reaches the forms' QueryUnload (modes 2 and 3), and Qt's
// own texts speak Japanese as the programs do.
#pragma once

#include <QApplication>

#include <functional>

namespace rt {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    ~Application() override;
    bool notify(QObject* receiver, QEvent* event) override;
};

// SIGTERM reaches the event loop through a self-pipe (nothing else is safe in a signal handler)
// and ends the session there: by default as an end with mode 3 through every form's
// QueryUnload. The Application installs it.
void InstallTerminationHandler();

// A program whose end must not wait for a person takes the termination itself: the handler gets
// the signal number (SIGTERM, and SIGHUP too while a handler is set) inside the event loop. An
// empty handler puts the defaults back.
void SetTerminationHandler(std::function<void(int signal)> handler);

// Qt's own texts (the buttons and labels of the standard dialogs) in Japanese, whatever the
// user's locale says, from Qt's translations folder; false when none was found (the standard
// dialogs then keep Qt's English texts). The Application installs them; a second call keeps the
// one translator.
bool InstallQtTranslations();

} // namespace rt
