// QW_UTIL: vectors of single precision (the inverse trigonometric functions are the base's,
// shell/QW_UTIL_arcs.h), angle wrapping, direction to heading and tilt, and the two ways every feature sets a view's
// camera, which keep the perspective's tilt within 50 degrees while tilt correction is on.
#pragma once

#include "shell/QW_UTIL_arcs.h"
#include "ui/QW_UTIL_vector3d.h"

#include <kx3d/kx3d_types.h>

#include <cstdint>
#include <string>

namespace tessaline::QW_UTIL {

Vector3D MakeVector(float x, float y, float z);
Vector3D SetVector(float& x, float& y, float& z);
Vector3D VectorCopy(const Vector3D& v);
void VectorAdd(Vector3D& result, const Vector3D& a, const Vector3D& b);
void VectorSubtract(Vector3D& result, const Vector3D& a, const Vector3D& b);
void VectorScale(Vector3D& v, float s);
float VectorDot(const Vector3D& a, const Vector3D& b);
void VectorCross(Vector3D& result, const Vector3D& a, const Vector3D& b);
float VectorLength(const Vector3D& v);
float VectorDistance(const Vector3D& a, const Vector3D& b);
void VectorNormalize(Vector3D& v);
void ProjectPointOnLine(const Vector3D& p, const Vector3D& a, const Vector3D& b, Vector3D& result);

float WrapAngle(float angle);
void WrapAngles(Vector3D& out, const Vector3D& in);
void DirectionToAngles(const Vector3D& direction, double& heading, double& tilt);
template <typename T> void OrderPair(T& a, T& b, int order) {
    if ((order == 0 && b < a) || (order == 1 && b > a)) {
        T t = a;
        a = b;
        b = t;
    }
}
// Raises run-time error 6 above 2^30.
bool IsPowerOfTwo(int32_t n);

bool IsTiltLimited(int32_t view1, int32_t view2);
void GetTiltLimits(float& lower, float& upper);
void SetViewByDirection(int32_t view1, int32_t view2, Vector3D& eye, Vector3D& direction,
                        float value1, float value2, float& distance, const std::string& name);
void SetViewByAngles(int32_t view1, int32_t view2, float& tilt, float heading, Vector3D& target,
                     float value1, float value2, float distance, const std::string& name);

} // namespace tessaline::QW_UTIL
