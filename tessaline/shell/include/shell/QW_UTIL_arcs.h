// QW_UTIL: the inverse trigonometric functions on the arctangent, in radians and in degrees,
// with the pi every angle helper of the suite converts by.
#pragma once

namespace tessaline::QW_UTIL {

// The pi of the angle helpers (not the full double value: results must match the stored ones).
constexpr double kPi = 3.14159265358979;
constexpr double kHalfPi = 1.570796326794895;

double ArcSin(double x);
// Raises run-time error 5 outside -1 to 1. Negative between -1 and 0 (arccos x - pi).
double ArcCos(double x);
double ArcTan2(double y, double x);
double ArcSinDeg(double x);
double ArcTan2Deg(double y, double x);

} // namespace tessaline::QW_UTIL
