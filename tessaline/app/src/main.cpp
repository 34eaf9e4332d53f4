#include "app/FirstPaintMark.h"
#include "app/HeapPages.h"
#include "app/MainWindow_shell.h"
#include "app/OpenningForm.h"
#include "shell/DBG_UTIL.h"
#include "shell/qw_main/command_line.h"

#include <qtforms/Application.h>

int main(int argc, char** argv) {
    tessaline::HeapPages::StartWithLargePages(argv);
    rt::Application app(argc, argv);
    // A signal has nobody to answer the quit's questions.
    rt::SetTerminationHandler([](int signal) { tessaline::MainWindow::Mai_EndByTermination(signal); });
    QList<QByteArray> args;
    for (int i = 1; i < argc; ++i)
        args << QByteArray(argv[i]);
    tessaline::QW_MAIN::SetCommandLineBytes(args);
    tessaline::OpenningForm::Instance().Load();
    tessaline::FirstPaintMark::InstallFromEnvironment();
    int code = app.exec();
    // A normal end releases the session log, which deletes its file.
    tessaline::DBG_UTIL::CloseSessionLog();
    return code;
}
