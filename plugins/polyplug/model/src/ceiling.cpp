/*
 * Adds a name, a height mode, two measures and two colour numbers to a polygon, and stores, reads
 * and edits them with the inherited style. Geometry, style and their storage stay with the polygon
 * base, while painting goes to the shared area drawing, which calls back into the pen method here.
 */
#include "polyplug/ceiling.h"

#include "area_element.h"
#include "polyplug/line_style.h"
#include "polyplug/utilities.h"

#include <classlib/archive.h>

#include <QPen>

namespace polyplug {

using classlib::CArchive;

const classlib::CRuntimeClass mdCeiling::runtimeClass = classlib::CRuntimeClass::Make<mdCeiling>(
    "mdCeiling", classlib::VERSIONABLE_SCHEMA | 1, &mdPolygon::runtimeClass);

void mdCeiling::Serialize(CArchive& ar) {
    // The record has not changed since schema 1: a ceiling of any schema reads the same fields.
    mdPolygon::Serialize(ar);
    // The base record comes first, and both branches must keep this field order, because the
    // archive holds bare values without names.
    if (ar.IsStoring()) {
        ar << m_name << m_heightMode << m_bottomHeight << m_ceilingThickness << m_color1
           << m_color2;
    } else {
        ar >> m_name >> m_heightMode >> m_bottomHeight >> m_ceilingThickness >> m_color1 >>
            m_color2;
    }
}

void mdCeiling::GetCeilingAttributes(std::uint8_t& lineStyle, std::uint8_t& lineWidth,
                                     std::uint32_t& lineColor, std::uint8_t& hatchStyle,
                                     std::uint8_t& hatchWidth, std::uint32_t& hatchColor,
                                     std::string& name, std::int32_t& heightMode, double& bottom,
                                     double& thickness, std::int32_t& color1,
                                     std::int32_t& color2) const {
    // The six style values come from the base class; the rest are plain copies, so changing them
    // later does not affect the ceiling.
    GetStyle(lineStyle, lineWidth, lineColor, hatchStyle, hatchWidth, hatchColor);
    name = m_name;
    heightMode = m_heightMode;
    bottom = m_bottomHeight;
    thickness = m_ceilingThickness;
    color1 = m_color1;
    color2 = m_color2;
}

void mdCeiling::SetCeilingAttributes(int setLineStyle, int lineStyle, int setLineWidth,
                                     int lineWidth, int setLineColor, std::uint32_t lineColor,
                                     int setHatchStyle, int hatchStyle, int setHatchWidth,
                                     int hatchWidth, int setHatchColor, std::uint32_t hatchColor,
                                     int setName, const std::string& name, int setHeightMode,
                                     const std::int32_t& heightMode, int setBottom, double bottom,
                                     int setThickness, double thickness, int setColor1,
                                     std::int32_t color1, int setColor2, std::int32_t color2) {
    // Each value is applied only when the flag before it is non-zero, which lets a caller change
    // one property and keep the others. Style numbers are narrowed to eight bits before the base
    // sees them, so 256 would arrive as 0.
    SetStyle(setLineStyle, static_cast<std::uint8_t>(lineStyle), setLineWidth,
             static_cast<std::uint8_t>(lineWidth), setLineColor, lineColor, setHatchStyle,
             static_cast<std::uint8_t>(hatchStyle), setHatchWidth,
             static_cast<std::uint8_t>(hatchWidth), setHatchColor, hatchColor);
    if (setName)
        m_name = name;
    if (setHeightMode)
        m_heightMode = heightMode;
    if (setBottom)
        m_bottomHeight = bottom;
    if (setThickness)
        m_ceilingThickness = thickness;
    if (setColor1)
        m_color1 = color1;
    if (setColor2)
        m_color2 = color2;
}

void mdCeiling::Draw(const mdViewport& vp, QPainter* dc, bool faded, bool dragImage,
                     const mdTransform2D* xform, std::int32_t) {
    // The last argument is ignored: a ceiling looks the same whatever its value.
    detail::DrawAreaElement(*this, vp, dc, faded, dragImage, xform);
}

bool mdCeiling::MakePen(QPen& pen, bool faded) const {
    // The pen is always 1 wide; the stored line width and line style have no effect on it. Only
    // the colour varies, faded on request.
    pen = QPen(ColorFromRef(faded ? FadeColor(m_lineColor) : m_lineColor), 1);
    return true;
}

} // namespace polyplug
