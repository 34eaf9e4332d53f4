// Polyplug: started by the main program with the output script, the parameter file and the
// option file. It always ends with exit code 0; the main program judges the run only by the
// script file.
#include "polyplugapp/CPolyplugApp.h"

#include <qtforms/Application.h>

#include <QApplication>

#include <string>
#include <vector>

int main(int argc, char** argv) {
    rt::Application qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(true);
    const std::vector<std::string> args(argv, argv + argc);
    polyplug::app::CPolyplugApp app;
    if (app.InitInstance(args))
        qapp.exec();
    app.ExitInstance();
    return 0;
}
