// Colour files (.qwc): the colour record and its name behind the picture.
#include "kx3d_session.h"
#include "support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tlfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = tlfuzz::AsFile(data, size, "input.qwc");
    tlfuzz::EngineSession session;
    KxColorInfo info{};
    char name[KX_TEXT_CAPACITY];
    Kxi_LoadColorFile(path.c_str(), tlfuzz::PictureLength(data, size), &info, name);
    return 0;
}
