// The engine's model file (.k3d, .qwm, and the render scene .qwb, which is one without its
// picture) loaded as the scene and as a child part.
#include "kx3d_session.h"
#include "support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tlfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = tlfuzz::AsFile(data, size, "input.k3d");
    const int32_t picture = tlfuzz::PictureLength(data, size);
    tlfuzz::EngineSession session;
    char comment[KX_TEXT_CAPACITY];
    int32_t saveOption = 0;
    Kxi_LoadFile(-1, path.c_str(), comment, picture, &saveOption);
    Kxi_LoadFile(Kxi_GetTopPartsIndex(), path.c_str(), nullptr, picture, nullptr);
    return 0;
}
