#include "shell/MainWindowForm.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tessaline::MainWindowForm w;
    w.show();
    return app.exec();
}
