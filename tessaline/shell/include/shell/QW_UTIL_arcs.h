// QW_UTIL: the inverse trigonometric functions on the arctangent, in radians and in degrees,
// with the pi every angle helper of the suite converts by.
#pragma once

namespace tessaline::QW_UTIL {

// The pi of the angle helpers (not the full double value: results must match the stored ones).
constexpr double kPi = 3.14159265358979;
constexpr double kHalfPi = 1.570796326794895;

// The arguments are single precision (a double argument is rounded to single first); the results
// are double.
double ArcSin(float x);
// Raises run-time error 5 outside -1 to 1. Negative between -1 and 0 (arccos x - pi).
double ArcCos(float x);
double ArcTan2(float y, float x);
double ArcSinDeg(float x);
double ArcTan2Deg(float y, float x);

} // namespace tessaline::QW_UTIL
