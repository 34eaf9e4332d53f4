// Bringing an angle (or any periodic value) into a range by an exact remainder. A number a user
// types may be as large as a field lets through; a loop of steps of one period never ends on
// such a value once a step no longer changes it, and drifts long before, so every wrap in the
// suite goes through these.
#pragma once

namespace platform {

// value − k·period for the whole k that puts it in [low, low + period). low lies in
// [−period, 0] (0 for [0, 360), −180 for [−180, 180)). A value that is not finite gives low + 0
// clamped into the range, that is 0 when 0 lies in it.
double WrapFrom(double value, double low, double period);
// The same into (high − period, high], high in [0, period] (360 for (0, 360], 180 for
// (−180, 180]).
double WrapTo(double value, double high, double period);
// A value in [low, low + period] as it is; one above comes down into (low, low + period], one
// below up into [low, low + period): what a loop of single turns each way left, without the
// loop.
double WrapStepwise(double value, double low, double period);

// Degrees into (−180, 180] and into [0, 360).
inline double WrapHalfTurn(double degrees) {
    return WrapTo(degrees, 180, 360);
}
inline double WrapTurn(double degrees) {
    return WrapFrom(degrees, 0, 360);
}
// The same for single-precision angles: the narrowing may round onto the open end, which is then
// the other end.
inline float WrapHalfTurn(float degrees) {
    const float a = static_cast<float>(WrapHalfTurn(double(degrees)));
    return a <= -180 ? 180.0f : a;
}
inline float WrapTurn(float degrees) {
    const float a = static_cast<float>(WrapTurn(double(degrees)));
    return a >= 360 ? 0.0f : a;
}

} // namespace platform
