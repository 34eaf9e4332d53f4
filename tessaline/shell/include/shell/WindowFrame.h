// The main window's frame: the size limiter hooked on the window and the skinned frame.
#pragma once

#include <cstdint>

class QWidget;

namespace tessaline::FrmMinMax {
// Keeps the window at least minWidth x minHeight pixels while hooked.
void Hook(QWidget& window, int minWidth, int minHeight);
void Unhook(QWidget& window);
} // namespace tessaline::FrmMinMax

namespace tessaline::CustomFrame {
// Draws the maker's skinned frame around the window; with switchOff the standard frame stays.
void Attach(QWidget& window, bool switchOff);
void Detach(QWidget& window);
// Draws the attached frame again at once; 0, or -1 when no frame is attached.
int32_t FrameDraw(int32_t& wParam, int32_t& lParam);
} // namespace tessaline::CustomFrame
