// A ceiling in plan: a closed outline with a name, a height mode, a bottom height, a thickness
// and two references into the 3D colour list; drawn like a floor.
#pragma once

#include "polyplug/polygon.h"

#include <string>

namespace polyplug {

class mdCeiling : public mdPolygon {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    mdCeiling() = default;
    mdCeiling(const mdCeiling&) = default;

    // The polygon record, name, height mode, bottom height, thickness and both colour indexes.
    void Serialize(classlib::CArchive& ar) override;

    void GetCeilingAttributes(std::uint8_t& lineStyle, std::uint8_t& lineWidth,
                              std::uint32_t& lineColor, std::uint8_t& hatchStyle,
                              std::uint8_t& hatchWidth, std::uint32_t& hatchColor,
                              std::string& name, std::int32_t& heightMode, double& bottom,
                              double& thickness, std::int32_t& color1, std::int32_t& color2) const;
    void SetCeilingAttributes(int setLineStyle, int lineStyle, int setLineWidth, int lineWidth,
                              int setLineColor, std::uint32_t lineColor, int setHatchStyle,
                              int hatchStyle, int setHatchWidth, int hatchWidth, int setHatchColor,
                              std::uint32_t hatchColor, int setName, const std::string& name,
                              int setHeightMode, const std::int32_t& heightMode, int setBottom,
                              double bottom, int setThickness, double thickness, int setColor1,
                              std::int32_t color1, int setColor2, std::int32_t color2);

    mdPrimitive* Clone() const override { return new mdCeiling(*this); }
    void Draw(const mdViewport& vp, QPainter* dc, bool faded, bool dragImage,
              const mdTransform2D* xform, std::int32_t fillColor) override;
    bool MakePen(QPen& pen, bool faded) const override;

    std::string m_name;
    std::int32_t m_heightMode = 0;
    double m_bottomHeight = 0.0;
    double m_ceilingThickness = 0.0;
    std::int32_t m_color1 = 0;
    std::int32_t m_color2 = 0;
};

} // namespace polyplug
