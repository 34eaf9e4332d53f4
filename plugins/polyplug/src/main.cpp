// Polyplug: started by the main program with the output script, the parameter file and the
// option file. It always ends with exit code 0; the main program judges the run only by the
// script file.
#include "polyplugapp/CPolyplugApp.h"

#include <qtforms/Application.h>

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv) {
    rt::Application qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(true);
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    polyplug::app::CPolyplugApp app;
    if (app.InitInstance(args))
        qapp.exec();
    app.ExitInstance();
    return 0;
}
