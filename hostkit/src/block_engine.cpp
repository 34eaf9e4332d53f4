/*
 * Loads the engine library for the lifetime of one object, looks its block functions up by name
 * and reads a block in two calls, first its size and then its bytes. Both readers go through
 * ReadWith and differ in the pair of functions they hand it. If the load fails, the function
 * pointers keep their null defaults, so a caller must test a pointer before using it directly.
 */
#include "block_engine.h"

namespace hostkit {

BlockEngine::BlockEngine() : module_(platform::LoadLibrary("kx3d.dll")) {
    if (!module_)
        return;
    auto bind = [&](auto& fn, const char* name) {
        fn = platform::GetProc<std::remove_reference_t<decltype(fn)>>(module_, name);
    };
    bind(GetPartsExtendBlockEx, "Kxi_GetPartsExtendBlockEx");
    bind(GetPartsExtendBlockDataEx, "Kxi_GetPartsExtendBlockDataEx");
    bind(GetExtendBlockEx, "Kxi_GetExtendBlockEx");
    bind(GetExtendBlockDataEx, "Kxi_GetExtendBlockDataEx");
    bind(SetPartsExtendBlockDataEx, "Kxi_SetPartsExtendBlockDataEx");
    bind(SetPartsHeaderExtendBlockDataEx, "Kxi_SetPartsHeaderExtendBlockDataEx");
    bind(DeletePartsExtendBlockEx, "Kxi_DeletePartsExtendBlockEx");
    bind(LoadScriptFromMemory, "Kxi_LoadScriptFromMemory");
}

BlockEngine::~BlockEngine() {
    if (module_)
        platform::FreeLibrary(module_);
}

namespace {
template <class SizeFn, class DataFn>
bool ReadWith(SizeFn size, DataFn data, int32_t part, int32_t number, std::vector<uint8_t>& copy) {
    copy.clear();
    if (!size || !data)
        return false;
    int32_t n = 0;
    if (size(part, number, &n) < 0 || n <= 0)
        return false;
    // The data call is given no capacity, so the buffer must already hold the n bytes the size
    // call reported.
    copy.assign((size_t)n, 0);
    if (data(part, number, copy.data()) < 0) {
        // Drops the zero filler, so a false result comes with an empty vector.
        copy.clear();
        return false;
    }
    return true;
}
} // namespace

bool BlockEngine::ReadPartsExtendBlock(int32_t part, int32_t number, std::vector<uint8_t>& copy) {
    return ReadWith(GetPartsExtendBlockEx, GetPartsExtendBlockDataEx, part, number, copy);
}

bool BlockEngine::ReadHeaderExtendBlock(int32_t part, int32_t number, std::vector<uint8_t>& copy) {
    return ReadWith(GetExtendBlockEx, GetExtendBlockDataEx, part, number, copy);
}

} // namespace hostkit
