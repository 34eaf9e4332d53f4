// Texture files (.ktb): the picture, then the tag block; every tag read as the callers do.
#include "support.h"

#include <texhandle/texhandle.h>

#include <algorithm>
#include <vector>

namespace {

// A buffer for a tag's value as the interface sizes it: the null query's count for a string or
// binary tag, and room for the value itself for a number, whose query gives the recorded length.
std::vector<char> Buffer(KtbHandle h, int32_t index) {
    const int32_t bytes = GetData(h, index, nullptr);
    return std::vector<char>(static_cast<std::size_t>(std::max<int32_t>(bytes, 8)));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tlfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = tlfuzz::AsFile(data, size, "input.ktb");
    KtbHandle h = OpenKTB(path.c_str());
    if (!h)
        return 0;
    const int32_t n = CountTags(h);
    for (int32_t i = -1; i <= n && i < 4096; ++i) {
        int32_t v;
        GetClass(h, i, &v);
        GetKind(h, i, &v);
        char name[TEXHANDLE_NAME_BUFFER_SIZE];
        GetName(h, i, name);
        GetData(h, i, Buffer(h, i).data());
    }
    for (const char* tag : {"コメント", "スタイル", "金額", "施工写真1"}) {
        SearchTag(h, 1, 1, tag);
        const int32_t at = SearchAttributeTag(h, tag);
        if (at >= 0)
            GetAttributeData(h, tag, Buffer(h, at).data());
    }
    std::uint8_t settings[109];
    GetTextureData(h, settings);
    GetTextureDataEx(h, settings);
    CloseKTB(h);
    return 0;
}
