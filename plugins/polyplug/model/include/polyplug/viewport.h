// The view's mapping between world millimetres and its logical units (one per pixel, y upward),
// and the polygon tool's store of snap candidates that the primitives fill.
#pragma once

#include "polyplug/geometry.h"

#include <QPoint>
#include <QRect>

#include <array>

class QPainter;

namespace polyplug {

class mdPrimitive;

// A device rectangle in logical units, sides as the mapping gives them (not normalised).
struct DeviceRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

class mdViewport {
public:
    mdViewport() = default;
    mdViewport(double ox, double oy, double scale) : m_originX(ox), m_originY(oy), m_scale(scale) {}

    // ((x − origin) / scale), each truncated toward zero; the painter is not used.
    void WorldToDevicePoints(QPainter* dc, const mdPoint* world, QPoint* out, int count) const;
    QPoint WorldToDevice(const mdPoint& p) const;
    int WorldToDeviceLength(double length) const;
    void WorldToDeviceRect(QPainter* dc, const mdRect& world, DeviceRect& out) const;
    // Both corners pass through the painter's device-to-logical mapping, then
    // world = logical × scale + origin; the result is not normalised.
    void DeviceToWorldRect(QPainter* dc, const QRect& device, mdRect& out) const;

    // The input tools' viewport services: the zoom table and its steps, the history of earlier
    // view states, zooming onto a rectangle and scrolling by a share of the visible size. The
    // table has 30 scales from 0.5 to 100000 world units per pixel.
    static constexpr int kZoomSteps = 30;
    static constexpr int kHistorySize = 16;
    static const std::array<double, kZoomSteps>& ZoomTable();
    // The next smaller (in) or larger (out) scale of the table; with a centre, the origin
    // moves there.
    void ZoomInStep(const mdPoint* centre = nullptr);
    void ZoomOutStep(const mdPoint* centre = nullptr);
    // Centres on `world` and scales it to fill the client rectangle (world units at the
    // current scale) times the factor; the scale stays within 0.5 to 100000.
    void ZoomToRect(QPainter* dc, const mdRect& world, const mdRect& client, double factor);
    // Origin x − or + max(1, percent × visible width / 100); y + or − likewise.
    void ScrollLeft(const mdPoint& visible, double percent);
    void ScrollRight(const mdPoint& visible, double percent);
    void ScrollUp(const mdPoint& visible, double percent);
    void ScrollDown(const mdPoint& visible, double percent);
    void DeviceToWorldPoints(QPainter* dc, const QPoint* device, mdPoint* out, int count) const;
    // The view state before a change, and back to it; false when the history is empty.
    void PushHistory();
    bool PopHistory();

    // The world point at the logical origin and the world units per logical unit.
    double m_originX = 0.0;
    double m_originY = 0.0;
    double m_scale = 100.0;

private:
    std::array<std::array<double, 3>, kHistorySize> m_history{};
    int m_historyCount = 0;
};

class mdSnapCandidates {
public:
    static constexpr int kMaxEntries = 48;

    struct Segment {
        mdPrimitive* primitive = nullptr;
        mdPoint p1, p2;
        int value = 0;
        int kind = 0;
    };
    struct Point {
        mdPrimitive* primitive = nullptr;
        mdPoint p;
        int kind = 0;
    };
    template <class T> struct Table {
        std::array<T, kMaxEntries> entries{};
        int count = 0;
        // Counters for the kinds 1, 2, 4 and 8.
        std::array<int, 4> kindCounts{};
        void Clear() {
            count = 0;
            kindCounts = {};
        }
        void CountKind(int kind);
    };

    bool AddSegment(mdPrimitive* prim, const mdPoint& p1, const mdPoint& p2, int value, int kind);
    bool AddPoint(mdPrimitive* prim, const mdPoint& p, int kind);

    Table<Segment> segments;
    Table<Point> points;
};

template <class T> void mdSnapCandidates::Table<T>::CountKind(int kind) {
    switch (kind) {
    case 1:
        ++kindCounts[0];
        break;
    case 2:
        ++kindCounts[1];
        break;
    case 4:
        ++kindCounts[2];
        break;
    case 8:
        ++kindCounts[3];
        break;
    default:
        break;
    }
}

} // namespace polyplug
