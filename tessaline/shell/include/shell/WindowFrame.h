// The main window's frame: the size limiter hooked on the window and the skinned frame.
#pragma once

#include <cstdint>

class QWidget;

namespace tessaline::FrmMinMax {
// What the hook enforces, one window at a time. Flags: 1 maximised size, 2 maximised position,
// 4 minimum tracking size, 8 maximum tracking size. The window's frame handles the first two
// itself, so only 4 and 8 have an effect here; they are kept as given.
inline constexpr int32_t kMaxSize = 1, kMaxPosition = 2, kMinTrackSize = 4, kMaxTrackSize = 8;
// The palette's "redraw your items" message (WM_USER + 1), posted to the main window.
inline constexpr uint32_t kPaletteRedrawMessage = 1025;
struct Point {
    int32_t x = 0, y = 0;
};
struct State {
    int32_t flags = 0;
    Point maxSize, maxPosition, minTrackSize, maxTrackSize;
    QWidget* hooked = nullptr;
};
State& Limits();

// 0 when hooked; -1 when the flags are 0 (the window is left alone). A window hooked earlier is
// unhooked first.
int32_t Hook(QWidget& window);
// Unhooks `window`, or the window hooked last for null.
void Unhook(QWidget* window);
} // namespace tessaline::FrmMinMax

namespace tessaline::CustomFrame {
// Draws the maker's skinned frame around the window; with switchOff the standard frame stays.
void Attach(QWidget& window, bool switchOff);
void Detach(QWidget& window);
// Draws the attached frame again at once; 0, or -1 when no frame is attached.
int32_t FrameDraw(int32_t& wParam, int32_t& lParam);
} // namespace tessaline::CustomFrame
