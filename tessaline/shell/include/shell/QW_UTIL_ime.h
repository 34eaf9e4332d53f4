// The input method's pending composition of a text box: what the user is still composing when
// the box loses the focus would otherwise be dropped, and the word typed so far lose its end.
#pragma once

#include <QString>

class QWidget;

namespace tessaline::QW_UTIL {

// Follows what the input method composes in the box, for AppendImeComposition.
void TrackImeComposition(QWidget& box);

// The text followed by the composition the input method still holds for the box (at most 128
// bytes in the code page, up to a NUL); the input method drops it and starts afresh. The text
// alone when nothing is being composed there.
QString AppendImeComposition(QWidget& box, const QString& text);

} // namespace tessaline::QW_UTIL
