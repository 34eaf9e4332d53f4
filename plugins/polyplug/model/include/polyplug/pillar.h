// A pillar or column in plan: a closed outline (its cross-section) with a height mode, a bottom
// and a top height and one reference into the 3D colour list; its outline is three units wide.
#pragma once

#include "polyplug/polygon.h"

namespace polyplug {

class mdPillar : public mdPolygon {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    mdPillar() = default;
    mdPillar(const mdPillar&) = default;

    // The polygon record, height mode, bottom and top height and the colour index.
    void Serialize(classlib::CArchive& ar) override;

    void GetPillarAttributes(std::uint8_t& lineStyle, std::uint8_t& lineWidth,
                             std::uint32_t& lineColor, std::uint8_t& hatchStyle,
                             std::uint8_t& hatchWidth, std::uint32_t& hatchColor,
                             std::int32_t& heightMode, double& bottom, double& top,
                             std::int32_t& color) const;
    void SetPillarAttributes(int setLineStyle, int lineStyle, int setLineWidth, int lineWidth,
                             int setLineColor, std::uint32_t lineColor, int setHatchStyle,
                             int hatchStyle, int setHatchWidth, int hatchWidth, int setHatchColor,
                             std::uint32_t hatchColor, int setHeightMode, std::int32_t heightMode,
                             int setBottom, double bottom, int setTop, double top, int setColor,
                             std::int32_t color);

    mdPrimitive* Clone() const override { return new mdPillar(*this); }
    void Draw(const mdViewport& vp, QPainter* dc, bool faded, bool dragImage,
              const mdTransform2D* xform, std::int32_t fillColor) override;
    bool MakePen(QPen& pen, bool faded) const override;

    std::int32_t m_heightMode = 0;
    double m_bottomHeight = 0.0;
    double m_topHeight = 0.0;
    std::int32_t m_color = 0;
};

} // namespace polyplug
