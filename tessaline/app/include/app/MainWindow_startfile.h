// The model named on the command line, opened once the main window has loaded.
#pragma once

#include <QString>

namespace tessaline::MainWindow {

// Opens the model file as the document, fits every pane to it and redraws. False (after telling
// the user) when it cannot be read; a new model then stays.
bool Mai_OpenStartFile(const QString& file);

} // namespace tessaline::MainWindow
