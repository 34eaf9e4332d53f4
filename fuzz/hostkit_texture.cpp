// Texture files through Hostkit's material readers, which hand a plug-in a file's tags and its
// mapping, reflection and specular records.
#include "support.h"

#include <hostkit/Hostkit.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tlfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = tlfuzz::AsFile(data, size, "input.ktm");
    HKIT_KtmHandle h = 0;
    if (KTMOpen(path.c_str(), &h) != 0)
        return 0;
    // Every tag is asked for both as text and as a number, whichever the file holds, so the number
    // reader can meet text too.
    for (const char* tag : {"コメント", "スタイル", "金額", "価格", "名称"}) {
        std::string text;
        KTMGetAttributeData(h, tag, &text);
        int32_t value = 0;
        KTMGetAttributeLong(h, tag, &value);
    }
    int32_t kind = 0, method = 0, code = 0, level = 0;
    double amount = 0;
    float f[8] = {};
    KTMGetMappingInfo(h, &kind, &amount, &method, f, f + 1);
    KTMGetRefInfo(h, &code, &level, f, f + 1);
    // The outputs start at 0, 4 and 7 of the eight floats, leaving room for four, three and one.
    KTMGetSpecularInfo(h, f, f + 4, f + 7);
    std::uint8_t record[68];
    KTMGetMappingDesc(h, record);
    HKIT_ColorRecord colour{};
    KTMGetMaterialDesc(h, &colour);
    // Reached only after a successful open, so a handle is closed before the next input.
    KTMClose(h);
    return 0;
}
