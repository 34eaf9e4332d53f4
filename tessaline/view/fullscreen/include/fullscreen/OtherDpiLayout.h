// The full-screen pages on a display of another resolution than 96 dots per inch: their
// pictures do not grow with the fonts, so each page keeps one pixel size and its texts the
// point size that keeps their pixels.
#pragma once

#include <initializer_list>

class QWidget;

namespace tessaline::FullScreenPages {

// The page's size there, in pixels.
inline constexpr int kOtherDpiWidth = 635;
inline constexpr int kOtherDpiHeight = 510;

// Fixes the page at that size and gives the texts (and what they hold) the point size for 9
// points at 96 dpi; returns that size, or 0 at 96 dpi, where the page stays as it is.
int LayOutForOtherDpi(QWidget& page, std::initializer_list<QWidget*> texts);

} // namespace tessaline::FullScreenPages
