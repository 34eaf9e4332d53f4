#include "polyplug/viewport.h"

#include <QPainter>
#include <QTransform>

namespace polyplug {

void mdViewport::WorldToDevicePoints(QPainter*, const mdPoint* world, QPoint* out,
                                     int count) const {
    for (int i = 0; i < count; ++i)
        out[i] = WorldToDevice(world[i]);
}

QPoint mdViewport::WorldToDevice(const mdPoint& p) const {
    return {static_cast<int>((p.x - m_originX) / m_scale),
            static_cast<int>((p.y - m_originY) / m_scale)};
}

int mdViewport::WorldToDeviceLength(double length) const {
    return static_cast<int>(length / m_scale);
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
    const QPointF b =
        toLogical.map(QPointF(device.left() + device.width(), device.top() + device.height()));
    out.left = a.x() * m_scale + m_originX;
    out.top = a.y() * m_scale + m_originY;
    out.right = b.x() * m_scale + m_originX;
    out.bottom = b.y() * m_scale + m_originY;
}

bool mdSnapCandidates::AddSegment(mdPrimitive* prim, const mdPoint& p1, const mdPoint& p2,
                                  int value, int kind) {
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
