// The timeline grids' pens (&HBBGGRR) and the small helpers the grid files share.
#pragma once

#include <cmath>
#include <cstdint>

namespace tessaline::schedule_pens {
constexpr int32_t kCursorPen = 0xFF0000; // blue: the cursor, a range, the chosen row label
constexpr int32_t kKeyPen = 0xFFFF00;    // cyan: keys and path actions
constexpr int32_t kDragPen = 0x00FF00;   // green: key pen XOR cursor pen
constexpr int32_t kSpanPen = 0xFF00FF;   // magenta: a part's motion after its path action
constexpr int32_t kPlayPen = 0xFFFFFF;   // the preview's play cursor
constexpr int32_t kRoutePen = 0x50A0A0;  // the edited path over the panes
constexpr int32_t kBlack = 0;
// The runtime's Int: rounds down.
inline int32_t Floor(double v) {
    return int32_t(std::floor(v));
}
} // namespace tessaline::schedule_pens
