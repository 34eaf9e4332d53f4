/*
 * Snaps points to a square grid and draws that grid with its two axes. Snapping is done in world
 * coordinates from the grid's origin and pitch, and the diagonal variant builds on the plain one.
 * Drawing turns the device area into world coordinates, widens it to whole pitches and converts
 * each line back with the viewport's origin and scale.
 */
#include "polyplug/grid.h"

#include "polyplug/app.h"
#include "polyplug/line_style.h"
#include "polyplug/viewport.h"

#include <QPainter>

#include <cmath>

namespace polyplug {

// Without an application object the colour keeps its default.
mdGrid::mdGrid() {
    if (const CPolyplugApp* app = CPolyplugApp::GetApp())
        m_color = app->m_gridColor;
}

double mdGrid::SnapX(const mdPoint& p) const {
    // Adding half a pitch before floor rounds to the nearest line, with halves going up, also for
    // negative coordinates. With origin 3 and pitch 10, x=17 gives floor(1.9) = 1 and so 13, while
    // 18 gives 23.
    return std::floor((p.x - m_originX + m_pitch / 2) / m_pitch) * m_pitch + m_originX;
}

double mdGrid::SnapY(const mdPoint& p) const {
    return std::floor((p.y - m_originY + m_pitch / 2) / m_pitch) * m_pitch + m_originY;
}

bool mdGrid::SnapPoint(mdPoint& p) const {
    const double x = SnapX(p), y = SnapY(p);
    p = {x, y};
    return true;
}

void mdGrid::SnapPointOnDiagonal(mdPoint& p, const mdPoint& b) const {
    double gx = SnapX(p), gy = SnapY(p);
    // The grid line nearest the base on the point's side, counted in whole pitches at once: a
    // step of one pitch no longer moves a far coordinate.
    if (m_pitch > 0) {
        // Snapping can carry the point across the base, which would reverse the diagonal. With
        // pitch 10 and base 12, 13 snaps to 10 and is moved up one pitch to 20.
        auto past = [this](double g, double base, bool up) {
            if (up ? g >= base : g <= base)
                return g;
            const double k = up ? std::ceil((base - g) / m_pitch) : std::ceil((g - base) / m_pitch);
            return up ? g + k * m_pitch : g - k * m_pitch;
        };
        gx = past(gx, b.x, p.x >= b.x);
        gy = past(gy, b.y, p.y >= b.y);
    }
    // The shorter distance decides, so one coordinate is on the grid and the other follows at 45
    // degrees from b. With b=(3,4) and a snapped point (20,40), dh=17 is less than dv=36, and the
    // result is (20,21).
    const double dv = std::fabs(gy - b.y), dh = std::fabs(gx - b.x);
    if (dv > dh)
        p = {gx, p.y >= b.y ? b.y + dh : b.y - dh};
    else
        p = {p.x >= b.x ? b.x + dv : b.x - dv, gy};
}

void mdGrid::Draw(const mdViewport& vp, QPainter* dc, const QRect& device) const {
    if (!dc || !m_visible || !(m_pitch > 0))
        return;
    const double logicalPitch = m_pitch / vp.m_scale;
    // Below 4 units a line grid would fill the view, so nothing is drawn, the axes included.
    if (logicalPitch < 4)
        return;
    mdRect w;
    vp.DeviceToWorldRect(dc, device, w);
    w.Normalize();
    // The extra pitch on each side makes the lines cover the whole area, its margins included.
    const double left = std::floor((w.left - m_originX) / m_pitch - 1) * m_pitch + m_originX;
    const double bottom = std::floor((w.bottom - m_originY) / m_pitch - 1) * m_pitch + m_originY;
    const double right = std::floor((w.right - m_originX) / m_pitch + 1) * m_pitch + m_originX;
    const double top = std::floor((w.top - m_originY) / m_pitch + 1) * m_pitch + m_originY;
    // Lines too far outside any device would only stall the painter.
    if ((right - left) / m_pitch > 100000 || (top - bottom) / m_pitch > 100000)
        return;

    const QPen oldPen = dc->pen();
    Qt::PenStyle style = Qt::SolidLine;
    // Dash patterns need room to be readable, so a tighter grid is drawn solid whatever style is
    // chosen, even style 5, which otherwise hides the grid lines but not the axes.
    if (logicalPitch >= 11) {
        switch (m_lineStyle) {
        case 1:
            style = Qt::DashLine;
            break;
        case 2:
            style = Qt::DotLine;
            break;
        case 3:
            style = Qt::DashDotLine;
            break;
        case 4:
            style = Qt::DashDotDotLine;
            break;
        case 5:
            style = Qt::NoPen;
            break;
        default:
            style = Qt::SolidLine;
            break;
        }
    }
    dc->setPen(QPen(QBrush(ColorFromRef(m_color)), 0, style));
    dc->setBackgroundMode(Qt::TransparentMode);
    auto lx = [&](double x) { return static_cast<int>((x - vp.m_originX) / vp.m_scale); };
    auto ly = [&](double y) { return static_cast<int>((y - vp.m_originY) / vp.m_scale); };
    for (double y = bottom; y <= top; y += m_pitch)
        dc->drawLine(lx(left), ly(y), lx(right), ly(y));
    for (double x = left; x <= right; x += m_pitch)
        dc->drawLine(lx(x), ly(bottom), lx(x), ly(top));

    // The axes pass through the world origin, not the grid origin, and are drawn last so that they
    // lie over the grid lines: red horizontal, blue vertical.
    const mdPoint origin(0.0, 0.0);
    QPoint o;
    vp.WorldToDevicePoints(dc, &origin, &o, 1);
    dc->setPen(QPen(QBrush(QColor(255, 0, 0)), 2, Qt::SolidLine));
    dc->drawLine(lx(left), o.y(), lx(right), o.y());
    dc->setPen(QPen(QBrush(QColor(0, 0, 255)), 2, Qt::SolidLine));
    dc->drawLine(o.x(), ly(bottom), o.x(), ly(top));
    dc->setPen(oldPen);
}

} // namespace polyplug
