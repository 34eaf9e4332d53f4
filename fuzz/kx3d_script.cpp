// Scene scripts (.qws), text or binary, read from memory under a part of their own.
#include "kx3d_session.h"
#include "support.h"

#include <limits>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tlfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        return 0;
    tlfuzz::EngineSession session;
    Kxi_LoadScriptFromMemory(Kxi_CreateChildParts(0), data, static_cast<int32_t>(size), 0);
    return 0;
}
