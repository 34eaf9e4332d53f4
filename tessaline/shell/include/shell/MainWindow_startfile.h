// The model named on the command line, opened once the main window has loaded.
#pragma once

#include <QString>

namespace tessaline::MainWindow {

// Replaces the new model with the model file, fits every pane to it and redraws. False (after
// telling the user) when the engine cannot read the file; the new model then stays.
bool Mai_OpenStartFile(const QString& file);

} // namespace tessaline::MainWindow
