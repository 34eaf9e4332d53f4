// The engine's picture readers (bitmap, run-length and masked bitmap, PNG, JPEG, GIF) through a
// texture, as a scene's texture file reaches them.
#include "kx3d_session.h"
#include "support.h"

#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tlfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The picture cache tells files apart by name and time: each input gets a name of its own.
    static unsigned long count = 0;
    const std::string path = tlfuzz::AsFile(data, size, "input" + std::to_string(count++) + ".bmp");
    {
        tlfuzz::EngineSession session;
        Kxi_ClearUnloadedTexture(0);
        Kxi_GetImageIndex(Kxi_CreateTexture(path.c_str()));
    }
    std::remove(path.c_str());
    return 0;
}
