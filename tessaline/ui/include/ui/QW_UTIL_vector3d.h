// QW_UTIL: the vector of single precision that the selection, the panes and the engine calls
// share, and its passage to and from the engine's own. The arithmetic on it and the camera
// setting are the view's (view/QW_UTIL_vectors.h).
#pragma once

#include <kx3d/kx3d_types.h>

namespace tessaline::QW_UTIL {

// x, y, z; the engine's Z axis points up.
struct Vector3D {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vector3D&) const = default;
};

inline KxVec3 ToKx(const Vector3D& v) {
    return {v.x, v.y, v.z};
}
inline Vector3D FromKx(const KxVec3& v) {
    return {v.x, v.y, v.z};
}

} // namespace tessaline::QW_UTIL
