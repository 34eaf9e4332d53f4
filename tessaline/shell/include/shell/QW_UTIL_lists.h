// The horizontal scroll extent of a list: as wide as its widest entry, so that a long path can
// be scrolled into view.
#pragma once

class QListWidget;

namespace tessaline::QW_UTIL {

// Gives every entry the width of the widest one (its text and one space in the list's font,
// within the entry's own margins), which the list then scrolls across. Returns that text width,
// 0 for an empty list.
int SetListBoxHorizontalExtent(QListWidget& list);

} // namespace tessaline::QW_UTIL
