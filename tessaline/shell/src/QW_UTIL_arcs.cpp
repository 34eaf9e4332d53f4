/*
 * Builds inverse trigonometric functions on std::atan, in radians with degree variants, handling
 * the points where the quotient would divide by zero separately.
 */
#include "shell/QW_UTIL_arcs.h"

#include <qtforms/rt_error.h>

#include <cmath>

namespace tessaline::QW_UTIL {

double ArcSin(float single) {
    const double x = single;
    if (x == 0)
        return 0;
    // Values beyond the range are clamped, so a rounded 1.0000001 gives a right angle, whereas
    // ArcCos throws.
    if (x >= 1)
        return kHalfPi;
    if (x <= -1)
        return -kHalfPi;
    return std::atan(x / std::sqrt(1 - x * x));
}
double ArcCos(float single) {
    const double x = single;
    if (x < -1 || x > 1)
        throw rt::Error(rt::ErrInvalidCall);
    if (x == 0)
        return kHalfPi;
    if (x == 1)
        return 0;
    if (x == -1)
        return kPi;
    return std::atan(std::sqrt(1 - x * x) / x);
}
double ArcTan2(float y, float x) {
    if (x != 0) {
        const double a = std::atan(double(y) / x);
        // Results run up to 270 degrees instead of wrapping at 180: y = -1, x = -1 gives 45 + 180
        // = 225.
        return x < 0 ? a + kPi : a;
    }
    return y > 0 ? kHalfPi : -kHalfPi;
}
double ArcSinDeg(float x) {
    return ArcSin(x) * 180 / kPi;
}
double ArcTan2Deg(float y, float x) {
    return ArcTan2(y, x) * 180 / kPi;
}

} // namespace tessaline::QW_UTIL
