// The engine's block functions as the extension-block exports reach them: the library loaded by
// name around each call, the functions looked up by name, nothing kept across calls.
#pragma once

#include <kx3d/kx3d_files.h>
#include <kx3d/kx3d_suite.h>
#include <tlos/dynlib.h>

#include <cstdint>
#include <vector>

namespace hostkit {

class BlockEngine {
public:
    BlockEngine();
    ~BlockEngine();
    BlockEngine(const BlockEngine&) = delete;
    BlockEngine& operator=(const BlockEngine&) = delete;

    decltype(&::Kxi_GetPartsExtendBlockEx) GetPartsExtendBlockEx = nullptr;
    decltype(&::Kxi_GetPartsExtendBlockDataEx) GetPartsExtendBlockDataEx = nullptr;
    decltype(&::Kxi_GetExtendBlockEx) GetExtendBlockEx = nullptr;
    decltype(&::Kxi_GetExtendBlockDataEx) GetExtendBlockDataEx = nullptr;
    decltype(&::Kxi_SetPartsExtendBlockDataEx) SetPartsExtendBlockDataEx = nullptr;
    decltype(&::Kxi_SetPartsHeaderExtendBlockDataEx) SetPartsHeaderExtendBlockDataEx = nullptr;
    decltype(&::Kxi_DeletePartsExtendBlockEx) DeletePartsExtendBlockEx = nullptr;
    decltype(&::Kxi_LoadScriptFromMemory) LoadScriptFromMemory = nullptr;

    bool Loaded() const { return module_ != nullptr; }
    // A copy of the part's own (or header-level) block; false when missing or empty.
    bool ReadPartsExtendBlock(int32_t part, int32_t number, std::vector<uint8_t>& copy);
    bool ReadHeaderExtendBlock(int32_t part, int32_t number, std::vector<uint8_t>& copy);

private:
    platform::HMODULE module_ = nullptr;
};

} // namespace hostkit
