// Plays an enhanced metafile of the kinds the writer beside it records (mapping modes, pens,
// brushes, fonts, polylines, rectangles, ellipses, text and bitmaps) onto a painter. The
// metafile's device units are placed at a given size on the target, so a drawing written at a
// paper scale prints at that scale. Every record is checked against the bytes that are left; a
// damaged file plays nothing.
#pragma once

#include <QPointF>

#include <cstdint>
#include <string>

class QPainter;

namespace emf {

struct Header {
    int32_t bounds[4] = {0, 0, -1, -1}; // device units
    int32_t frame[4] = {0, 0, 0, 0};    // 0.01 mm
    uint32_t records = 0;
};

// False when the bytes do not begin with a metafile header.
bool ReadHeader(const std::string& bytes, Header& header);

// Draws the records with the device bounds' top left at `origin` (target units), one device
// unit being `unitsPerDevice` target units. False (nothing drawn) for a damaged metafile.
bool Play(const std::string& bytes, QPainter& painter, QPointF origin, double unitsPerDevice);

} // namespace emf
