/*
 * Adds a height mode, a bottom and a top height and a colour to a filled polygon. The outline and
 * its line and hatch style stay in the base class, which the attribute methods and Serialize call
 * before they touch the added fields. Drawing is handed to the shared area element routine.
 */
#include "polyplug/pillar.h"

#include "area_element.h"
#include "polyplug/line_style.h"
#include "polyplug/utilities.h"

#include <classlib/archive.h>

#include <QPen>

namespace polyplug {

using classlib::CArchive;

const classlib::CRuntimeClass mdPillar::runtimeClass = classlib::CRuntimeClass::Make<mdPillar>(
    "mdPillar", classlib::VERSIONABLE_SCHEMA | 1, &mdPolygon::runtimeClass);

// The pillar's record has no version condition: whatever schema it carries, the same four
// fields follow the polygon's record.
void mdPillar::Serialize(CArchive& ar) {
    // The polygon's part has to come first in both directions, and the two branches below must
    // name the fields in the same order.
    mdPolygon::Serialize(ar);
    if (ar.IsStoring())
        ar << m_heightMode << m_bottomHeight << m_topHeight << m_color;
    else
        ar >> m_heightMode >> m_bottomHeight >> m_topHeight >> m_color;
}

void mdPillar::GetPillarAttributes(std::uint8_t& lineStyle, std::uint8_t& lineWidth,
                                   std::uint32_t& lineColor, std::uint8_t& hatchStyle,
                                   std::uint8_t& hatchWidth, std::uint32_t& hatchColor,
                                   std::int32_t& heightMode, double& bottom, double& top,
                                   std::int32_t& color) const {
    GetStyle(lineStyle, lineWidth, lineColor, hatchStyle, hatchWidth, hatchColor);
    heightMode = m_heightMode;
    bottom = m_bottomHeight;
    top = m_topHeight;
    color = m_color;
}

// A value is taken over where its set flag is nonzero, so a caller can change one attribute and
// leave the rest alone. Styles and widths arrive as int and are cut to a byte on the way to
// SetStyle: 257 would arrive as 1.
void mdPillar::SetPillarAttributes(int setLineStyle, int lineStyle, int setLineWidth, int lineWidth,
                                   int setLineColor, std::uint32_t lineColor, int setHatchStyle,
                                   int hatchStyle, int setHatchWidth, int hatchWidth,
                                   int setHatchColor, std::uint32_t hatchColor, int setHeightMode,
                                   std::int32_t heightMode, int setBottom, double bottom,
                                   int setTop, double top, int setColor, std::int32_t color) {
    SetStyle(setLineStyle, static_cast<std::uint8_t>(lineStyle), setLineWidth,
             static_cast<std::uint8_t>(lineWidth), setLineColor, lineColor, setHatchStyle,
             static_cast<std::uint8_t>(hatchStyle), setHatchWidth,
             static_cast<std::uint8_t>(hatchWidth), setHatchColor, hatchColor);
    if (setHeightMode)
        m_heightMode = heightMode;
    if (setBottom)
        m_bottomHeight = bottom;
    if (setTop)
        m_topHeight = top;
    if (setColor)
        m_color = color;
}

// The unnamed last argument, which is the fill colour in mdPolygon::Draw, has no effect here.
void mdPillar::Draw(const mdViewport& vp, QPainter* dc, bool faded, bool dragImage,
                    const mdTransform2D* xform, std::int32_t) {
    detail::DrawAreaElement(*this, vp, dc, faded, dragImage, xform);
}

// The pen has a fixed width of 3 and QPen's default solid line, whatever m_lineStyle and
// m_lineWidth hold; the colour alone follows the pillar's line attributes.
bool mdPillar::MakePen(QPen& pen, bool faded) const {
    pen = QPen(ColorFromRef(faded ? FadeColor(m_lineColor) : m_lineColor), 3);
    return true;
}

} // namespace polyplug
