// A form's design places its controls in twips; the widgets take pixels.
#pragma once

#include "qtforms/rt_convert.h"

#include <QRect>

namespace rt {

// A rectangle placed in twips, in pixels.
inline QRect Twips(int left, int top, int width, int height) {
    return {left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel,
            height / TwipsPerPixel};
}

} // namespace rt
