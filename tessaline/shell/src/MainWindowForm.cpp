#include "shell/MainWindowForm.h"

namespace tessaline {

MainWindowForm::MainWindowForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName("MainWindow");
    setWindowTitle(QStringLiteral("Tessalux"));
    resize(1024, 768);
}

} // namespace tessaline
