// The measure of a file's leading bitmap, which every model and colour file load starts with.
#include "kx3d_session.h"
#include "support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tlfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = tlfuzz::AsFile(data, size, "input.bmp");
    int32_t width = 0, height = 0, bits = 0, length = 0;
    Kxi_GetBmpSize(path.c_str(), &width, &height, &bits, &length);
    return 0;
}
