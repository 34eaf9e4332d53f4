// Light sets (.klt), read in place of the scene's partless lights.
#include "kx3d_session.h"
#include "support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tlfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = tlfuzz::AsFile(data, size, "input.klt");
    tlfuzz::EngineSession session;
    Kxi_CreateLight();
    Kxi_LoadLightFile(path.c_str(), -1, 1);
    return 0;
}
