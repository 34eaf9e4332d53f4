/*
 * Stores a floor as a polygon with two names, a height, a slab thickness and two colours added.
 * Outline, line style and hatch style stay with the base class, so saving, reading attributes and
 * setting them each call the polygon part first and then handle the floor's own fields. Drawing
 * goes to the shared area element code, which is handed the floor itself.
 */
#include "polyplug/floor.h"

#include "area_element.h"
#include "polyplug/line_style.h"
#include "polyplug/utilities.h"

#include <classlib/archive.h>

#include <QPen>

namespace polyplug {

using classlib::CArchive;

// The schema number here and the 2 used in Serialize belong together: a new stored field needs a
// higher number here and a matching branch there.
const classlib::CRuntimeClass mdFloor::runtimeClass = classlib::CRuntimeClass::Make<mdFloor>(
    "mdFloor", classlib::VERSIONABLE_SCHEMA | 2, &mdPolygon::runtimeClass);

void mdFloor::Serialize(CArchive& ar) {
    // Schema 2 added the second name; any later schema reads as schema 2.
    const int schema = ar.IsLoading() ? ar.GetObjectSchema() : 2;
    // The base part comes first in both directions. Archive data carries no field names, so the
    // reading order below must match the writing order exactly.
    mdPolygon::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_name1 << m_floorHeight << m_slabThickness << m_color1 << m_color2 << m_name2;
    } else {
        ar >> m_name1 >> m_floorHeight >> m_slabThickness >> m_color1 >> m_color2;
        // Cleared before the schema test, so that a schema 1 record loaded into a used object does
        // not keep that object's old second name.
        m_name2.clear();
        if (schema >= 2)
            ar >> m_name2;
    }
}

void mdFloor::GetFloorAttributes(std::uint8_t& lineStyle, std::uint8_t& lineWidth,
                                 std::uint32_t& lineColor, std::uint8_t& hatchStyle,
                                 std::uint8_t& hatchWidth, std::uint32_t& hatchColor,
                                 std::string& name1, std::string& name2, double& floorHeight,
                                 double& slabThickness, std::int32_t& color1,
                                 std::int32_t& color2) const {
    GetStyle(lineStyle, lineWidth, lineColor, hatchStyle, hatchWidth, hatchColor);
    name1 = m_name1;
    name2 = m_name2;
    floorHeight = m_floorHeight;
    slabThickness = m_slabThickness;
    color1 = m_color1;
    color2 = m_color2;
}

// Each value is preceded by a flag, and a zero flag leaves the stored value as it was, so a caller
// can change one attribute of many floors without levelling the others.
void mdFloor::SetFloorAttributes(int setLineStyle, int lineStyle, int setLineWidth, int lineWidth,
                                 int setLineColor, std::uint32_t lineColor, int setHatchStyle,
                                 int hatchStyle, int setHatchWidth, int hatchWidth,
                                 int setHatchColor, std::uint32_t hatchColor, int setName1,
                                 const std::string& name1, int setName2, const std::string& name2,
                                 int setFloorHeight, double floorHeight, int setSlabThickness,
                                 double slabThickness, int setColor1, std::int32_t color1,
                                 int setColor2, std::int32_t color2) {
    // Styles and widths arrive as int but are kept in 8 bits. Callers must stay within 0 to 255,
    // as the cast keeps only the low byte: 300 would arrive as 44.
    SetStyle(setLineStyle, static_cast<std::uint8_t>(lineStyle), setLineWidth,
             static_cast<std::uint8_t>(lineWidth), setLineColor, lineColor, setHatchStyle,
             static_cast<std::uint8_t>(hatchStyle), setHatchWidth,
             static_cast<std::uint8_t>(hatchWidth), setHatchColor, hatchColor);
    if (setName1)
        m_name1 = name1;
    if (setName2)
        m_name2 = name2;
    if (setFloorHeight)
        m_floorHeight = floorHeight;
    if (setSlabThickness)
        m_slabThickness = slabThickness;
    if (setColor1)
        m_color1 = color1;
    if (setColor2)
        m_color2 = color2;
}

void mdFloor::Draw(const mdViewport& vp, QPainter* dc, bool faded, bool dragImage,
                   const mdTransform2D* xform, std::int32_t) {
    detail::DrawAreaElement(*this, vp, dc, faded, dragImage, xform);
}

bool mdFloor::MakePen(QPen& pen, bool faded) const {
    // Fading is worked out anew for each pen, so the stored line colour stays unchanged. The width
    // is 1 whatever line width the attributes hold.
    pen = QPen(ColorFromRef(faded ? FadeColor(m_lineColor) : m_lineColor), 1);
    return true;
}

} // namespace polyplug
