// The drawing that floors, ceilings and pillars share: their own pen, their own fill colour and
// the handles of a selected outline.
#pragma once

#include <cstdint>

class QPainter;

namespace polyplug {
class mdPolygon;
class mdViewport;
struct mdTransform2D;
} // namespace polyplug

namespace polyplug::detail {

void DrawAreaElement(const mdPolygon& prim, const mdViewport& vp, QPainter* dc, bool faded,
                     bool dragImage, const mdTransform2D* xform);

} // namespace polyplug::detail
