// The engine around one input: a fresh session in millimetres, ended after the read, so that no
// input sees what an earlier one left in the scene.
#pragma once

#include <kx3d/kx3d.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tlfuzz {

class EngineSession {
public:
    EngineSession() {
        Kxi_Initialize();
        Kxi_SetUnit(KX_UNIT_MM);
    }
    ~EngineSession() { Kxi_Terminate(); }
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;
};

// The picture in front of a model or colour file, as its own header gives its length (the
// caller's measure of it), so that the body behind is what the reader gets to.
inline int32_t PictureLength(const std::uint8_t* data, std::size_t size) {
    if (size < 6 || data[0] != 'B' || data[1] != 'M')
        return 0;
    std::uint32_t length;
    std::memcpy(&length, data + 2, 4);
    return length <= size ? static_cast<int32_t>(length) : static_cast<int32_t>(size);
}

} // namespace tlfuzz
