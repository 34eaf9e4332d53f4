// The engine's DXF reader: faces, meshes and walls of an ASCII drawing under a new part.
#include "kx3d_session.h"
#include "support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tlfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = tlfuzz::AsFile(data, size, "input.dxf");
    tlfuzz::EngineSession session;
    Kxi_DXFRead(path.c_str(), 1, 1, 1, 0, 0);
    return 0;
}
