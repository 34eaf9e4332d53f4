// The background settings of the views: the stored default (machine root) and the user's own.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline {

class Bak_Image {
public:
    // Reads "BGType", "BGImage" and "BGColor" of "Environment" under the root (0 machine, 1 the
    // user); true when they name an existing image (type 1) or a colour (type 0).
    // least form: reports no usable setting. Owner: the background dialog (materials/).
    static bool ReadBackgroundSettings(int32_t root, int32_t& type, QString& image,
                                       int32_t& colour) {
        (void)root;
        type = -1;
        image.clear();
        colour = -1;
        return false;
    }
};

} // namespace tessaline
