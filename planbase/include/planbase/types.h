// Plain value types shared by the object store, the geometry helpers and the analyses.
// Plan geometry is in millimetres, x to the right and y up: a positive signed area is
// counter-clockwise.
#pragma once

#include <cstdint>

#include "planbase/mdi.h"

namespace planbase {

struct MDPoint2D {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const MDPoint2D&) const = default;
};

struct MDPoint3D {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    bool operator==(const MDPoint3D&) const = default;
};

// a·x + b·y + c·z + d = 0; (a, b, c) is the normal, not necessarily of unit length.
struct MDPlane {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double d = 0.0;
};

// Handle layout: slot in the low 24 bits, kind in the high 8.
constexpr std::uint32_t kHandleSlotMask = 0x00FFFFFFu;
constexpr std::uint32_t kMaxSlots = 0x01000000u;

constexpr MdiObjectHandle MakeHandle(std::uint32_t slot, int kind) {
    return (slot & kHandleSlotMask) | (static_cast<std::uint32_t>(kind & 0xFF) << 24);
}
constexpr std::uint32_t HandleSlot(MdiObjectHandle h) {
    return h & kHandleSlotMask;
}
constexpr int HandleKind(MdiObjectHandle h) {
    return static_cast<int>(h >> 24);
}

} // namespace planbase
