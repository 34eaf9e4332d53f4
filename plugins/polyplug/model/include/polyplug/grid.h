// The square grid of the drawing: pitch and origin in millimetres, snapping of entered points
// and the painting of the grid lines and the two world axes.
#pragma once

#include "polyplug/geometry.h"

#include <QRect>

#include <cstdint>

class QPainter;

namespace polyplug {

class mdViewport;

class mdGrid {
public:
    // Pitch 1000, origin (0, 0), visible, dotted, in the application's grid colour.
    mdGrid();

    double SnapX(const mdPoint& p) const;
    double SnapY(const mdPoint& p) const;
    bool SnapPoint(mdPoint& p) const;
    // Onto the 45-degree diagonal through the base, at the nearer grid crossing.
    void SnapPointOnDiagonal(mdPoint& p, const mdPoint& base) const;
    // Grid lines over the device rectangle (the client area), then the axes through (0, 0).
    void Draw(const mdViewport& vp, QPainter* dc, const QRect& device) const;

    double m_pitch = 1000.0;
    double m_originX = 0.0;
    double m_originY = 0.0;
    std::int32_t m_visible = 1;
    std::int32_t m_lineStyle = 2; // dotted
    std::uint32_t m_color = 0x8C8C8C;
};

} // namespace polyplug
