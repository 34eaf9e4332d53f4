// The light colour list of the older part-light parameters: list entries as 00BBGGRR words.
#include "parts/PRT_ALOC.h"

#include <array>

namespace tessaline::PRT_ALOC {

int32_t LightColorFromIndex(int32_t index) {
    static constexpr std::array<int32_t, 15> kColours = {
        0x80C0EE, 0xE6E6CC, 0x80C0F0, 0x4080F5, 0x3340FA, 0x4080F5, 0x80C0F0, 0xC0E6EB,
        0xFFFFFF, 0xE6E6CC, 0xEBCCB3, 0xF0B399, 0xF58080, 0xFA4D4D, 0xFF3333};
    // Entries without a colour of their own ("ユーザ設定" and beyond) answer -1.
    return index >= 0 && index < static_cast<int32_t>(kColours.size())
               ? kColours[static_cast<size_t>(index)]
               : -1;
}

} // namespace tessaline::PRT_ALOC
