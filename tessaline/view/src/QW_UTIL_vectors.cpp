/*
 * Supplies single-precision vector arithmetic, angle helpers and the two calls that set a view.
 * The arithmetic is done in double and rounded back to float at the end. SetViewByDirection and
 * SetViewByAngles both ask IsTiltLimited whether the tilt must stay within fixed bounds, adjust it
 * if so, and hand the view to the engine. Angles are in degrees.
 */
#include "view/QW_UTIL_vectors.h"

#include "view/ViewEngine.h"

#include "shell/AppInfo.h"

#include <qtforms/rt_convert.h>
#include <qtforms/rt_error.h>

#include <cmath>

namespace tessaline::QW_UTIL {

namespace {
constexpr float kTiltLower = -50.0f;
constexpr float kTiltUpper = 50.0f;
constexpr int32_t kDrawOptionTiltCorrection = 51;
constexpr int32_t kParallelProjection = 1;
} // namespace

Vector3D MakeVector(float x, float y, float z) {
    return {x, y, z};
}
// Despite the reference parameters, the arguments are only read.
Vector3D SetVector(float& x, float& y, float& z) {
    return {x, y, z};
}
Vector3D VectorCopy(const Vector3D& v) {
    return v;
}
// The whole result is built before it is assigned, so r may be the same object as a or b.
// VectorSubtract shares this, and VectorCross gets it from its local copy.
void VectorAdd(Vector3D& r, const Vector3D& a, const Vector3D& b) {
    r = {static_cast<float>(double(a.x) + b.x), static_cast<float>(double(a.y) + b.y),
         static_cast<float>(double(a.z) + b.z)};
}
void VectorSubtract(Vector3D& r, const Vector3D& a, const Vector3D& b) {
    r = {static_cast<float>(double(a.x) - b.x), static_cast<float>(double(a.y) - b.y),
         static_cast<float>(double(a.z) - b.z)};
}
void VectorScale(Vector3D& v, float s) {
    v = {static_cast<float>(double(v.x) * s), static_cast<float>(double(v.y) * s),
         static_cast<float>(double(v.z) * s)};
}
float VectorDot(const Vector3D& a, const Vector3D& b) {
    return static_cast<float>(double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z);
}
void VectorCross(Vector3D& r, const Vector3D& a, const Vector3D& b) {
    const Vector3D out{static_cast<float>(double(a.y) * b.z - double(a.z) * b.y),
                       static_cast<float>(double(a.z) * b.x - double(a.x) * b.z),
                       static_cast<float>(double(a.x) * b.y - double(a.y) * b.x)};
    r = out;
}
float VectorLength(const Vector3D& v) {
    return static_cast<float>(std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z));
}
float VectorDistance(const Vector3D& a, const Vector3D& b) {
    Vector3D d;
    VectorSubtract(d, b, a);
    return VectorLength(d);
}
// A zero vector stays zero instead of being divided by its length, so the result is not always of
// length 1.
void VectorNormalize(Vector3D& v) {
    const float len = VectorLength(v);
    if (len == 0.0f) {
        v = {0, 0, 0};
        return;
    }
    v = {static_cast<float>(v.x / double(len)), static_cast<float>(v.y / double(len)),
         static_cast<float>(v.z / double(len))};
}
// The line is endless, not cut at a and b. With a at the origin, b (10, 0, 0) and p (3, 4, 0), the
// unit direction is (1, 0, 0), the dot product 3 and the result (3, 0, 0). When a and b coincide
// there is no direction, and a is returned.
void ProjectPointOnLine(const Vector3D& p, const Vector3D& a, const Vector3D& b, Vector3D& result) {
    Vector3D d;
    VectorSubtract(d, b, a);
    if (VectorLength(d) == 0.0f) {
        result = a;
        return;
    }
    VectorNormalize(d);
    Vector3D ap;
    VectorSubtract(ap, p, a);
    VectorScale(d, VectorDot(ap, d));
    VectorAdd(result, a, d);
}


// Rounds to whole degrees first, then folds into -180 to 180 with both ends kept: 270 gives -90,
// -190 gives 170, 540 gives 180, and -180 stays.
float WrapAngle(float angle) {
    double a = std::fmod(std::nearbyint(double(angle)), 360.0);
    if (a > 180)
        a -= 360;
    else if (a < -180)
        a += 360;
    return static_cast<float>(a);
}
void WrapAngles(Vector3D& out, const Vector3D& in) {
    out = {WrapAngle(in.x), WrapAngle(in.y), WrapAngle(in.z)};
}

void DirectionToAngles(const Vector3D& d, double& heading, double& tilt) {
    const double len = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
    // Too short to have a direction, so both angles are 0 and the division below is avoided.
    if (std::fabs(len) < 0.0001) {
        heading = 0;
        tilt = 0;
        return;
    }
    // The vector is reversed here, so the angles describe the way back from the target to the eye:
    // d (1, 0, 0) gives heading 180 and tilt 0.
    const double u = -d.x / len, v = -d.y / len, w = -d.z / len;
    // The atan form is an arcsine. Near the vertical its square root approaches 0, so w times 90
    // degrees is used: d (0, 0, -1) gives w 1 and tilt 90.
    double t = 1 - std::fabs(w) > 0.0001 ? std::atan(w / std::sqrt(1 - w * w)) : w * 0.5 * kPi;
    double h;
    if (std::fabs(u) >= 0.0001) {
        h = std::atan(v / u);
        // atan covers just the half circle where u is positive; adding or taking away 180 degrees
        // by the sign of v keeps the heading within -180 to 180.
        if (u < 0)
            h += v >= 0 ? kPi : -kPi;
    } else {
        // With u near 0 the quotient is unusable. A vertical direction has v 0 as well and gets
        // heading -90.
        h = v <= 0 ? -kHalfPi : kHalfPi;
    }
    heading = h * 180 / kPi;
    tilt = t * 180 / kPi;
}

// Values above 2^30 throw an overflow error rather than return false. Zero and negative numbers
// match no power and give false.
bool IsPowerOfTwo(int32_t n) {
    if (n > (1 << 30))
        throw rt::Error(rt::ErrOverflow);
    // 64-bit, because the last doubling reaches 2^31, which an int32_t can't hold.
    for (int64_t p = 1; p <= (int64_t(1) << 30); p *= 2)
        if (p == n)
            return true;
    return false;
}

// Both arguments are ignored, and all three conditions must hold.
bool IsTiltLimited(int32_t, int32_t) {
    // The view of the tilt test is always the perspective camera, whatever view is being set.
    // The option is a truth value: any value but 0 is on, the runtime's true (-1) included.
    auto& engine = view::Engine();
    return App().IsTessaform() && engine.GetDrawOption(kDrawOptionTiltCorrection) != 0 &&
           engine.GetProjectionMode(0, 0) != kParallelProjection;
}
void GetTiltLimits(float& lower, float& upper) {
    lower = kTiltLower;
    upper = kTiltUpper;
}

// Without the tilt limit the arguments pass through untouched. With it, direction is normalised in
// place, which the caller sees, and an excessive tilt is replaced by the nearest bound.
void SetViewByDirection(int32_t view1, int32_t view2, Vector3D& eye, Vector3D& direction,
                        float value1, float value2, float& distance, const std::string& name) {
    auto& engine = view::Engine();
    if (!IsTiltLimited(view1, view2)) {
        engine.SetView(view1, view2, ToKx(eye), ToKx(direction), value1, value2, distance, name);
        return;
    }
    VectorNormalize(direction);
    float tilt = static_cast<float>(-ArcSinDeg(direction.z));
    const double h =
        std::sqrt(double(direction.x) * direction.x + double(direction.y) * direction.y);
    float heading = 0;
    // A vertical direction has no heading, so 0 is kept and the division by h avoided.
    if (h > 0.000001) {
        const double s = ArcSinDeg(-direction.y / h);
        // Arcsine alone can't tell x from -x, so a positive x is mirrored: direction (1, 0, 0)
        // gives 180 - 0 = 180.
        heading = static_cast<float>(direction.x > 0 ? 180 - s : s);
    }
    // Each component in one expression, rounded to single once.
    const Vector3D target{static_cast<float>(eye.x + double(direction.x) * distance),
                          static_cast<float>(eye.y + double(direction.y) * distance),
                          static_cast<float>(eye.z + double(direction.z) * distance)};
    // Direction (0.6, 0, -0.8) has tilt 53.13, which becomes 50. The clamped view is given by
    // angles around the original target, since the old eye and direction no longer match the new
    // tilt.
    if (tilt < kTiltLower || tilt > kTiltUpper) {
        tilt = tilt < kTiltLower ? kTiltLower : kTiltUpper;
        engine.SetView2(view1, view2, tilt, heading, ToKx(target), value1, value2, distance, name);
    } else {
        engine.SetView(view1, view2, ToKx(eye), ToKx(direction), value1, value2, distance, name);
    }
}

// The clamped tilt is written back to the caller: 70 comes back as 50 while the limit applies. The
// heading is not limited.
void SetViewByAngles(int32_t view1, int32_t view2, float& tilt, float heading, Vector3D& target,
                     float value1, float value2, float distance, const std::string& name) {
    if (IsTiltLimited(view1, view2)) {
        if (tilt < kTiltLower)
            tilt = kTiltLower;
        else if (tilt > kTiltUpper)
            tilt = kTiltUpper;
    }
    view::Engine().SetView2(view1, view2, tilt, heading, ToKx(target), value1, value2, distance,
                            name);
}

} // namespace tessaline::QW_UTIL
