// A floor slab in plan: a closed outline with two names, the floor height, the slab thickness
// and two references into the 3D colour list. Floors, ceilings and pillars draw with a solid
// pen of their own and their own fill colour.
#pragma once

#include "polyplug/polygon.h"

#include <string>

namespace polyplug {

class mdFloor : public mdPolygon {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    mdFloor() = default;
    mdFloor(const mdFloor&) = default;

    // The polygon record, name 1, floor height, slab thickness, both colour indexes and name 2
    // (read from schema 2 on; older records leave it empty).
    void Serialize(classlib::CArchive& ar) override;

    void GetFloorAttributes(std::uint8_t& lineStyle, std::uint8_t& lineWidth,
                            std::uint32_t& lineColor, std::uint8_t& hatchStyle,
                            std::uint8_t& hatchWidth, std::uint32_t& hatchColor, std::string& name1,
                            std::string& name2, double& floorHeight, double& slabThickness,
                            std::int32_t& color1, std::int32_t& color2) const;
    void SetFloorAttributes(int setLineStyle, int lineStyle, int setLineWidth, int lineWidth,
                            int setLineColor, std::uint32_t lineColor, int setHatchStyle,
                            int hatchStyle, int setHatchWidth, int hatchWidth, int setHatchColor,
                            std::uint32_t hatchColor, int setName1, const std::string& name1,
                            int setName2, const std::string& name2, int setFloorHeight,
                            double floorHeight, int setSlabThickness, double slabThickness,
                            int setColor1, std::int32_t color1, int setColor2, std::int32_t color2);

    mdPrimitive* Clone() const override { return new mdFloor(*this); }
    void Draw(const mdViewport& vp, QPainter* dc, bool faded, bool dragImage,
              const mdTransform2D* xform, std::int32_t fillColor) override;
    // A solid pen one unit wide in the (faded) line colour.
    bool MakePen(QPen& pen, bool faded) const override;

    std::string m_name1;
    std::string m_name2;
    double m_floorHeight = 0.0;
    double m_slabThickness = 0.0;
    std::int32_t m_color1 = 0;
    std::int32_t m_color2 = 0;
};

} // namespace polyplug
