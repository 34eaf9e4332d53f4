// The palette following the model. The folders that change the model (the parts, the command
// channel, the documents, the drops) ask for it, and most of them stand below the palette's own
// folder, which defines it (materials/src/MainWindow_navi.cpp).
#pragma once

namespace tessaline::MainWindow {

// Lists the colour palette's "in use" tab again when it is shown, so it follows the model.
void Mai_UpdatePalette();

} // namespace tessaline::MainWindow
