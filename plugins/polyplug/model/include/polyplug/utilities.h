// Stateless helpers shared by the model, the input tools and the dialogs: constraining moving
// points, angles, small line computations, faded and hue/lightness/saturation colours, and the
// number formats of edit fields and status texts. Texts are UTF-8; each stated buffer size is
// kept as a limit on the text's bytes in the system code page (terminator included), and a
// longer text is cut on a character boundary.
#pragma once

#include "polyplug/geometry.h"

#include <cstdint>
#include <string>

namespace polyplug {

class mdGrid;

// floor((v + 25) / 50) × 50.
double RoundTo50(double v);

int SnapToEightDirections(mdPoint& out, const mdPoint& p, const mdPoint& b);
void SnapOrthogonal(const mdPoint& b, const mdPoint& p, mdPoint& out);
void SnapAlongSegment(const mdPoint& a, const mdPoint& b, const mdPoint& p, mdPoint& out);
void SnapPointToGridOrDiagonal(const mdGrid& grid, int useGrid, mdPoint& p, const mdPoint& b);

int AngleBetween(const mdPoint& a, const mdPoint& o, const mdPoint& b, double& angle);
double MirrorAngle(double theta, double x1, double y1, double x2, double y2);
double MirrorAngle(double theta, const mdPoint& p1, const mdPoint& p2);
double MirrorAngle(double theta, double a, double b, double c);
int ProjectPointOnLine(const mdPoint& a, const mdPoint& b, const mdPoint& p, mdPoint& foot,
                       double* distance);
int NearerEndpoint(const mdPoint& a, const mdPoint& b, const mdPoint& p, mdPoint& out,
                   double& distance);
int IntersectLineSegments(const mdPoint& a, const mdPoint& b, const mdPoint& c, const mdPoint& d,
                          mdPoint& out);
int SegmentsCross(const mdPoint& p1, const mdPoint& p2, const mdPoint& p3, const mdPoint& p4);
int OffsetSegment(const mdPoint& a, const mdPoint& b, mdPoint& a2, mdPoint& b2, double d);

struct HlsColor {
    std::int32_t hue = 0;
    std::int32_t lightness = 0;
    std::int32_t saturation = 0;
};

std::uint32_t FadeColor(std::uint32_t color);
HlsColor& RgbToHls(std::uint32_t color, HlsColor& out);
std::uint32_t HlsToRgb(int h, int l, int s);
int HueToChannel(int h, int m1, int m2);
int MaxOf3(int a, int b, int c);
int MinOf3(int a, int b, int c);

// 0 to 3 decimals as needed, then the unit (64 bytes).
std::string& FormatLength(std::string& out, double v, const char* unit);
// At least k decimals, up to 2 as needed, else exactly 3 (64 bytes).
std::string& FormatTrimmed(std::string& out, double v, int k);
// n decimals, thousands grouped by "," when asked, then the suffix (64 bytes).
std::string& FormatNumberWithCommas(std::string& out, int grouping, int n, double v,
                                    const char* suffix);
// printf-style, limited to 16 and 32 bytes.
std::string& FormatTiny(std::string& out, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
std::string& FormatShort(std::string& out, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Cuts UTF-8 text so that, in the system code page with its terminator, it fits `capacity`.
std::string BoundToBuffer(std::string text, std::size_t capacity);

} // namespace polyplug
