// Pictures and attribute records for the image class tests.
#pragma once

#include "corelink/dib.h"
#include "corelink/image2.h"

#include <cstring>
#include <memory>
#include <string>

namespace imgtest {

// A 24-bit picture whose pixel (x, y) from the bottom row is colour(x, y) = {b, g, r}.
template <typename F> corelink::DibPtr Picture(int w, int h, F colour) {
    auto img = std::make_shared<corelink::DibImage>();
    img->header.biWidth = w;
    img->header.biHeight = h;
    img->header.biXPelsPerMeter = 2835;
    img->header.biYPelsPerMeter = 2835;
    const int stride = corelink::RowStride24(w);
    img->bits.assign(std::size_t(stride) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto c = colour(x, y);
            uint8_t* p = img->bits.data() + std::size_t(stride) * y + 3 * x;
            p[0] = c[0];
            p[1] = c[1];
            p[2] = c[2];
        }
    return img;
}

inline corelink::DibPtr Grey(int w, int h) {
    return Picture(w, h, [](int x, int y) {
        return std::array<uint8_t, 3>{uint8_t(x * 10), uint8_t(y * 10), 0x40};
    });
}

inline void Put32(std::string& s, std::size_t at, int32_t v) {
    std::memcpy(s.data() + at, &v, 4);
}
inline void Put16(std::string& s, std::size_t at, int16_t v) {
    std::memcpy(s.data() + at, &v, 2);
}

// A record with every field set, so a round trip shows each one.
inline corelink::ProductAttributes FullRecord() {
    corelink::ProductAttributes a;
    for (std::size_t i = 0; i < a.pasteMethod.size(); ++i)
        a.pasteMethod[i] = uint8_t(i * 3 + 1);
    a.reflection = {3, 200, 0.5f, 0.25f};
    a.specular = {{0.1f, 0.2f, 0.3f}, {0.4f, 0.5f, 0.6f}, 0.7f};
    a.price = 12800;
    a.totals = 0;
    const char* texts[] = {"コメント文",   "遮光カーテン", "KT-100",    "備考欄",
                           "シリーズA",    "生地",         "ベージュ",  "円/m",
                           "1000",         "20",           "2",         "防炎",
                           "ポリエステル", "ナチュラル",   "テッサ工房"};
    for (int i = 0; i < ktb::kTextCount; ++i)
        a.texts[i] = texts[i];
    return a;
}

} // namespace imgtest
