// The first-paint mark: with TL_FIRST_PAINT_FILE set, the program writes that file once, when its
// start-up is over (the window loaded, the start file opened) and the main window has then shown
// every visible pane with the engine's picture in it. Start-up benchmarks wait for it; without the
// variable nothing is watched.
#pragma once

namespace tessaline::FirstPaintMark {

// Call when the window's load has returned, before the event loop runs: asks the visible panes to
// show their pictures and watches their paints.
void InstallFromEnvironment();

} // namespace tessaline::FirstPaintMark
