#include "tlos/angles.h"

#include <cmath>

namespace platform {

namespace {
// The remainder of value by period in [0, period); fmod is exact, so only the final carry of a
// tiny negative remainder can round, and that lands on 0.
double Remainder(double value, double period) {
    if (!std::isfinite(value) || !(period > 0))
        return 0;
    double r = std::fmod(value, period);
    if (r < 0)
        r += period;
    if (r >= period)
        r = 0;
    return r + 0.0; // no negative zero reaches a field
}
} // namespace

double WrapFrom(double value, double low, double period) {
    double r = Remainder(value, period);
    if (r >= low + period)
        r -= period;
    return r + 0.0;
}

double WrapTo(double value, double high, double period) {
    double r = Remainder(value, period);
    if (r > high)
        r -= period;
    else if (r <= high - period)
        r += period;
    return r + 0.0;
}

double WrapStepwise(double value, double low, double period) {
    if (value > low + period)
        return WrapTo(value, low + period, period);
    if (value < low)
        return WrapFrom(value, low, period);
    return value;
}

} // namespace platform
