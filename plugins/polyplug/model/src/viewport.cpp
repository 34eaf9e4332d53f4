/*
 * Converts between world coordinates and the painter's logical pixels, steps the zoom through a
 * fixed table and keeps a bounded stack of past views. A view is an origin, the world point shown
 * at logical (0, 0), and a scale in world units per pixel, so a smaller scale is closer. The
 * forward conversions ignore the painter they are given and leave its transform to take effect
 * when drawing; the reverse ones take raw device pixels and undo that transform first. Snap
 * candidates are collected in tables of fixed size.
 */
#include "polyplug/viewport.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace polyplug {

void mdViewport::WorldToDevicePoints(QPainter*, const mdPoint* world, QPoint* out,
                                     int count) const {
    for (int i = 0; i < count; ++i)
        out[i] = WorldToDevice(world[i]);
}

namespace {
// Truncated toward zero, held to the 27-bit range the drawing calls accept: a damaged drawing's
// far-off or undefined coordinates must neither overflow the int nor the arithmetic of the
// marks and handles drawn around a device point.
int ToDevice(double v) {
    constexpr double kLimit = 134217727.0;
    // NaN has to be caught first: std::clamp would hand it back, and casting it to int is
    // undefined.
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::clamp(v, -kLimit, kLimit));
}
} // namespace

QPoint mdViewport::WorldToDevice(const mdPoint& p) const {
    return {ToDevice((p.x - m_originX) / m_scale), ToDevice((p.y - m_originY) / m_scale)};
}

int mdViewport::WorldToDeviceLength(double length) const {
    return ToDevice(length / m_scale);
}

void mdViewport::WorldToDeviceRect(QPainter* dc, const mdRect& world, DeviceRect& out) const {
    const mdPoint corners[2] = {{world.left, world.top}, {world.right, world.bottom}};
    QPoint d[2];
    WorldToDevicePoints(dc, corners, d, 2);
    out.left = d[0].x();
    out.top = d[0].y();
    out.right = d[1].x();
    out.bottom = d[1].y();
}

void mdViewport::DeviceToWorldRect(QPainter* dc, const QRect& device, mdRect& out) const {
    const QTransform toLogical = dc ? dc->transform().inverted() : QTransform();
    const QPointF a = toLogical.map(QPointF(device.left(), device.top()));
    // QRect::right() is left + width - 1, so the far edge is computed from the width: left 10 and
    // width 5 give 15, not 14.
    const QPointF b =
        toLogical.map(QPointF(device.left() + device.width(), device.top() + device.height()));
    out.left = a.x() * m_scale + m_originX;
    out.top = a.y() * m_scale + m_originY;
    out.right = b.x() * m_scale + m_originX;
    out.bottom = b.y() * m_scale + m_originY;
}

const std::array<double, mdViewport::kZoomSteps>& mdViewport::ZoomTable() {
    static const std::array<double, kZoomSteps> table = {
        0.5,  1,    2,    3,    5,     7.5,   10,    15,    20,    30,
        50,   75,   100,  150,  200,   300,   500,   750,   1000,  1500,
        2000, 3000, 5000, 7500, 10000, 15000, 20000, 30000, 50000, 100000};
    return table;
}

// The table ascends, so the last entry below the scale wins: 7 and 7.5 both step to 5. The 1e-9
// margin keeps rounding from selecting the current step again.
void mdViewport::ZoomInStep(const mdPoint* centre) {
    const auto& t = ZoomTable();
    double next = t.front();
    for (double s : t)
        if (s < m_scale - 1e-9)
            next = s;
    // A scale already under the smallest entry stays put instead of jumping out to 0.5.
    m_scale = std::min(m_scale, next);
    if (centre) {
        m_originX = centre->x;
        m_originY = centre->y;
    }
}

void mdViewport::ZoomOutStep(const mdPoint* centre) {
    const auto& t = ZoomTable();
    double next = t.back();
    // Walking backwards leaves the smallest entry above the scale: 7 steps to 7.5.
    for (auto it = t.rbegin(); it != t.rend(); ++it)
        if (*it > m_scale + 1e-9)
            next = *it;
    m_scale = std::max(m_scale, next);
    if (centre) {
        m_originX = centre->x;
        m_originY = centre->y;
    }
}

void mdViewport::ZoomToRect(QPainter*, const mdRect& world, const mdRect& client, double factor) {
    // The client rectangle comes in world units at the current scale: 1000 units at scale 10 are
    // 100 pixels, and a target 4000 wide then needs scale 40 times the factor.
    const double pixelsW = std::fabs(client.right - client.left) / m_scale;
    const double pixelsH = std::fabs(client.top - client.bottom) / m_scale;
    const double w = std::fabs(world.right - world.left), h = std::fabs(world.top - world.bottom);
    m_originX = (world.left + world.right) / 2;
    m_originY = (world.bottom + world.top) / 2;
    // The origin has already moved, so an empty client area still recentres the view.
    if (pixelsW <= 0 || pixelsH <= 0)
        return;
    // A target without extent (one point) zooms in as far as the table goes.
    double s = std::max(w / pixelsW, h / pixelsH) * factor;
    // NaN would pass through std::clamp and stay in m_scale, spoiling later conversions.
    if (std::isnan(s))
        s = m_scale;
    m_scale = std::clamp(s, 0.5, 100000.0);
}

// The step is a percentage of the visible extent but at least one unit: 10 percent of 500 moves
// 50, of 5 moves 1.
void mdViewport::ScrollLeft(const mdPoint& visible, double percent) {
    m_originX -= std::max(1.0, percent * std::fabs(visible.x) / 100);
}
void mdViewport::ScrollRight(const mdPoint& visible, double percent) {
    m_originX += std::max(1.0, percent * std::fabs(visible.x) / 100);
}
void mdViewport::ScrollUp(const mdPoint& visible, double percent) {
    m_originY += std::max(1.0, percent * std::fabs(visible.y) / 100);
}
void mdViewport::ScrollDown(const mdPoint& visible, double percent) {
    m_originY -= std::max(1.0, percent * std::fabs(visible.y) / 100);
}

void mdViewport::DeviceToWorldPoints(QPainter* dc, const QPoint* device, mdPoint* out,
                                     int count) const {
    const QTransform toLogical = dc ? dc->transform().inverted() : QTransform();
    for (int i = 0; i < count; ++i) {
        const QPointF l = toLogical.map(QPointF(device[i]));
        out[i] = {l.x() * m_scale + m_originX, l.y() * m_scale + m_originY};
    }
}

void mdViewport::PushHistory() {
    // When full, the oldest view is dropped by shifting the rest down, so m_historyCount remains
    // the next free index.
    if (m_historyCount == kHistorySize) {
        std::move(m_history.begin() + 1, m_history.end(), m_history.begin());
        --m_historyCount;
    }
    m_history[static_cast<std::size_t>(m_historyCount++)] = {m_originX, m_originY, m_scale};
}

bool mdViewport::PopHistory() {
    if (m_historyCount == 0)
        return false;
    const auto& h = m_history[static_cast<std::size_t>(--m_historyCount)];
    m_originX = h[0];
    m_originY = h[1];
    m_scale = h[2];
    return true;
}

bool mdSnapCandidates::AddSegment(mdPrimitive* prim, const mdPoint& p1, const mdPoint& p2,
                                  int value, int kind) {
    // A full table refuses the entry before its kind is counted, which keeps the counts in step
    // with the entries.
    if (segments.count >= kMaxEntries)
        return false;
    segments.entries[segments.count++] = {prim, p1, p2, value, kind};
    segments.CountKind(kind);
    return true;
}

bool mdSnapCandidates::AddPoint(mdPrimitive* prim, const mdPoint& p, int kind) {
    if (points.count >= kMaxEntries)
        return false;
    points.entries[points.count++] = {prim, p, kind};
    points.CountKind(kind);
    return true;
}

} // namespace polyplug
