// kxlightx, the light exchange tool: "kxlightx /exlight SOURCE TARGET RESULT" writes RESULT as
// the part file TARGET carrying the light information of SOURCE (of its top part, or of the
// first part below it that has one). RESULT is written whole or not at all; exit code 0 when it
// was written.
#include <kx3d/kx3d.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The picture at the head of a part file, in bytes (0 for none).
int32_t PictureLength(const char* path) {
    int32_t w = 0, h = 0, bits = 0, length = 0;
    return Kxi_GetBmpSize(path, &w, &h, &bits, &length) == 0 ? length : 0;
}

bool FindLight(int32_t part, KxExtendLightInfo& info, int depth = 0) {
    if (depth > 64)
        return false;
    if (Kxi_GetExtendLightInfoEx(part, &info) >= 0 && info.version > 0)
        return true;
    for (int32_t i = 0; i < Kxi_GetChildPartsNum(part); ++i)
        if (FindLight(Kxi_GetChildPartsIndex(part, i), info, depth + 1))
            return true;
    return false;
}

bool CopyHead(const char* from, const std::string& to, int32_t length) {
    std::ifstream in(from, std::ios::binary);
    std::vector<char> head(static_cast<size_t>(length));
    if (length > 0 && !in.read(head.data(), length))
        return false;
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out.write(head.data(), length);
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5 || std::strcmp(argv[1], "/exlight") != 0) {
        std::fprintf(stderr, "usage: kxlightx /exlight SOURCE TARGET RESULT\n");
        return 2;
    }
    const char* source = argv[2];
    const char* target = argv[3];
    const std::string result = argv[4];
    if (Kxi_Initialize() != 0)
        return 3;
    Kxi_SetMessageSwitch(0);
    KxExtendLightInfo light{};
    if (Kxi_LoadFile(-1, source, nullptr, PictureLength(source), nullptr) != 0 ||
        !FindLight(Kxi_GetTopPartsIndex(), light)) {
        Kxi_Terminate();
        return 4;
    }
    const int32_t head = PictureLength(target);
    char comment[260] = {};
    if (Kxi_LoadFile(-1, target, comment, head, nullptr) != 0) {
        Kxi_Terminate();
        return 5;
    }
    const int32_t top = Kxi_GetTopPartsIndex();
    Kxi_SetExtendLightInfoEx(top, &light);
    // The target's picture first, the model behind it, then the whole file into place.
    const std::string temp = result + ".~part";
    bool ok = CopyHead(target, temp, head) &&
              Kxi_SaveFile(top, temp.c_str(), comment, head, 3) == 0 &&
              std::rename(temp.c_str(), result.c_str()) == 0;
    if (!ok)
        std::remove(temp.c_str());
    Kxi_Terminate();
    return ok ? 0 : 6;
}
