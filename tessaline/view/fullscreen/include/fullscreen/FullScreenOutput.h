// "フルスクリーン表示／3Dテレビ出力(&F)...": the page sequence of the full-screen output (the
// display page, the stereoscopic page and the full-screen dialog, each able to step back).
#pragma once

namespace tessaline::MainWindow {

// Runs the page sequence from the display page (after clearing the selection): the stereoscopic
// page with the 3D mode, then the full-screen dialog; each page's Back returns to the page
// before. The main window is hidden only while the full-screen dialog runs; the walk path
// index carries over between rounds of one command.
void RunFullScreenOutput();

} // namespace tessaline::MainWindow
