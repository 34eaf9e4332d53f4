// The line drawing behind a handle, its attachments and output metrics, and the internal
// operations the exports share (handle table, extent, metrics, floating-point reset).
#pragma once

#include <hostkit/HostkitWire.h>

#include <QImage>

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

struct WireText {
    std::string text;
    int32_t format = 0;
    double size = 1.0;
    double x = 0, y = 0;
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1;
};

// A caption begins with the fields of a text (size 0: sized by its font).
struct WireCaption : WireText {
    int32_t colour = 0;
    WireLogFont font{};
    uint8_t options[4] = {}; // kept, relative, placed by the extent, fit
};

struct WireImage {
    QImage bitmap; // owned by the drawing
    int32_t flags = 0;
    double left = 0, top = 0, right = 0, bottom = 0;
    double originX = 0, originY = 0;
    double m11 = 0, m12 = 0, m21 = 0, m22 = 0;
};

struct WireDot {
    double x, y, radius;
};

struct WireShape {
    int32_t kind = 0; // 20 extra lines, 1 to 6 dimension items
    double originX = 0, originY = 0;
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1;
    std::vector<WireSegment> segments;
    std::vector<WireText> texts;
    std::vector<WireDot> dots;
};

struct WireMetric {
    int32_t type = 0;
    double value = 0;
    int32_t integer = 0;
};

struct WireClipPlane {
    double a, b, c, d;
    int32_t kind;
};

struct WireView {
    double eye[3] = {0, 0, 0};
    double direction[3] = {0, 1, 0};
    double up[3] = {0, 0, 1};
    double fieldAngle = 0;
    double nearClip = 0, farClip = 0;
    double halfWidth = 1.0, halfHeight = 1.0;
    std::vector<WireClipPlane> clipPlanes;
};

struct WIREDATA {
    int32_t viewCode = 0;
    int32_t excludeMask = 0;
    int32_t options = 0;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    double halfWidth = 0, halfHeight = 0;
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1;
    std::vector<WireSegment> segments;
    std::vector<WireCaption> captions;
    std::vector<WireImage> images;
    std::map<int32_t, std::deque<WireShape>> dimensionGroups;
    std::map<int32_t, std::deque<WireShape>> lineSets;
    std::map<int32_t, WireMetric> metrics;
};

// Handle table.
int32_t RegisterWireData(WIREDATA* object);
WIREDATA* LookupWireData(int32_t handle);
WIREDATA* UnregisterWireData(int32_t handle);

// The run-time library's floating-point reset: default rounding, exceptions masked.
void ResetFloatingPoint();

// Metrics.
void PutDefaultMetrics(WIREDATA& w);
const WireMetric* FindWireMetric(const WIREDATA& w, int32_t key);
// The font block RegisterWireFont gave this number, null for any other number.
const WireLogFont* RegisteredWireFont(int32_t token);
double MetricToOutputUnits(double value, int32_t type, double c, double d);

// The box of the chosen components (mask 0: all); false when nothing counted.
bool WireDataExtent(const WIREDATA& w, double min[2], double max[2], double segmentWidth,
                    double dimensionWidth, double textScale, int32_t mask);
