// "フルスクリーン表示／3Dテレビ出力(&F)...": the page sequence of the full-screen output (the
// display page, the stereoscopic page and the full-screen dialog, each able to step back).
#pragma once

namespace tessaline::MainWindow {

// Runs the page sequence from the display page; the main window is hidden only while the
// full-screen dialog runs.
// least form: clears the selection; the display, stereoscopic and full-screen pages are not
// there yet. Owner: output/, the full-screen output, once the viewpoint forms land.
void RunFullScreenOutput();

} // namespace tessaline::MainWindow
