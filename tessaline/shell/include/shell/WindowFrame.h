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
// Posts the palette's redraw message to the loaded main window: its items are drawn once the
// events before it are done.
void PostPaletteRedraw();
} // namespace tessaline::FrmMinMax

namespace tessaline::CustomFrame {
inline constexpr int32_t kLeftStandard = 1, kNotAttached = -1;
// Draws the skinned frame of the host library around the window, with the program's own caption
// and button pictures: 0 when attached; kLeftStandard, doing nothing, with switchOff or while
// "CustomFrame" under "Environment" is 0; kNotAttached when the library is missing or refuses.
// A frame on another window is taken off first.
int32_t Attach(QWidget& window, bool switchOff);
// Takes the frame off the window it is attached to; nothing for any other window.
void Detach(QWidget& window);
// Draws the attached frame again at once (both values are passed on, and ignored); 0, or -1 when
// no frame is attached.
int32_t FrameDraw(int32_t& wParam, int32_t& lParam);
bool IsAttached(const QWidget& window);
} // namespace tessaline::CustomFrame
