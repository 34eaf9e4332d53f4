/*
 * Paints one polygon outline, with optional fill and selection handles, through a QPainter. The
 * vertices pass through the optional transform, then the viewport, and the resulting device points
 * serve both the outline and the handles. The painter's pen and brush are put back before
 * returning.
 */
#include "area_element.h"

#include "polyplug/polygon.h"
#include "polyplug/viewport.h"

#include <QBrush>
#include <QPainter>
#include <QPen>

#include <array>
#include <vector>

namespace polyplug::detail {

void DrawAreaElement(const mdPolygon& prim, const mdViewport& vp, QPainter* dc, bool faded,
                     bool dragImage, const mdTransform2D* xform) {
    if (!dc)
        return;
    const std::vector<mdPoint>& v = prim.Vertices();
    const std::size_t n = v.size();
    // Outlines of up to 32 vertices are converted without touching the heap.
    std::array<mdPoint, 32> worldFixed;
    std::array<QPoint, 32> deviceFixed;
    std::vector<mdPoint> worldHeap;
    std::vector<QPoint> deviceHeap;
    mdPoint* world = worldFixed.data();
    QPoint* device = deviceFixed.data();
    if (n > worldFixed.size()) {
        worldHeap.resize(n);
        deviceHeap.resize(n);
        world = worldHeap.data();
        device = deviceHeap.data();
    }
    // Transforms into a copy, so the primitive's own vertices stay untouched while a move is
    // previewed.
    for (std::size_t i = 0; i < n; ++i)
        world[i] = xform ? v[i].GetTransformed(*xform) : v[i];
    vp.WorldToDevicePoints(dc, world, device, static_cast<int>(n));

    QPen pen;
    prim.MakePen(pen, faded);
    QBrush brush(Qt::NoBrush);
    // A drag image keeps the NoBrush fill and shows the outline alone.
    if (!dragImage)
        prim.MakeFillBrush(brush, faded);
    const QPen oldPen = dc->pen();
    const QBrush oldBrush = dc->brush();
    dc->setPen(pen);
    dc->setBrush(brush);
    dc->drawPolygon(device, static_cast<int>(n));
    dc->setBrush(oldBrush);
    dc->setPen(oldPen);
    prim.ReleasePen(pen);
    prim.ReleaseBrush(brush);

    QBrush handleBrush;
    // Handles come after the outline so that they lie on top, and are left out for transformed or
    // dragged drawings.
    if (!xform && !dragImage && prim.CreateHandleBrush(handleBrush)) {
        dc->setPen(QPen(Qt::black, 0));
        dc->setBrush(handleBrush);
        for (std::size_t i = 0; i < n; ++i)
            mdPolygon::DrawSquareHandle(dc, device[i]);
        dc->setBrush(oldBrush);
        dc->setPen(oldPen);
    }
}

} // namespace polyplug::detail
