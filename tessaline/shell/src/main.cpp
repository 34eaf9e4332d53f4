/*
 * Creates the application before the main window, then runs its event loop.
 */
#include "shell/MainWindowForm.h"

#include <qtforms/Application.h>

int main(int argc, char** argv) {
    rt::Application app(argc, argv);
    auto& w = tessaline::MainWindow::form();
    w.Show();
    return app.exec();
}
