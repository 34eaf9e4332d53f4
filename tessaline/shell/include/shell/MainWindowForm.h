// The main window of the 3D program.
#pragma once

#include <QMainWindow>

namespace tessaline {

class MainWindowForm : public QMainWindow {
public:
    explicit MainWindowForm(QWidget* parent = nullptr);
};

} // namespace tessaline
