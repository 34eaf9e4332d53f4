// A wall in plan: a centre line (the polyline's vertices) with a thickness on each side, a
// height range and two references into the 3D colour list. For display it caches an outline
// polygon: the two offset lines, mitred at every corner and against walls it meets end to end.
#pragma once

#include "polyplug/polygon.h"

#include <memory>

class QPen;

namespace polyplug {

class mdDoor;

class mdWall : public mdPolyline {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    mdWall() = default;
    // The stored properties are copied; joints and outline are not.
    mdWall(const mdWall& o);
    ~mdWall() override;

    // The polyline record, then height mode, bottom and top height, thickness L and R and the
    // inner and outer colour index.
    void Serialize(classlib::CArchive& ar) override;

    void GetWallAttributes(std::uint8_t& style, std::uint8_t& width, std::uint32_t& color,
                           std::int32_t& heightMode, double& bottom, double& top,
                           double& thicknessL, double& thicknessR, std::int32_t& innerColor,
                           std::int32_t& outerColor) const;
    void SetWallAttributes(int setStyle, int style, int setWidth, int width, int setColor,
                           std::uint32_t color, int setHeightMode, std::int32_t heightMode,
                           int setBottom, double bottom, int setTop, double top, int setThicknessL,
                           double thicknessL, int setThicknessR, double thicknessR,
                           int setInnerColor, std::int32_t innerColor, int setOuterColor,
                           std::int32_t outerColor);

    bool UpdateClosed();
    // A closed wall joins its own ends; an open one loses both joints. Answers the closed flag.
    bool PrepareJoints();
    // Mitres a free end of this wall against a free end of `other` meeting it exactly.
    bool JoinWith(mdWall& other);
    bool IsJoinedAtBothEnds() const { return m_startJoined && m_endJoined; }
    void BuildOutline();
    bool MakeWallPen(bool faded, QPen& pen, int width) const;
    // The door lies on one of the centre-line segments; it then takes this wall's thicknesses.
    bool TestDoorOnWall(mdDoor& door) const;

    const mdPolygon* GetOutline() const { return m_outline.get(); }
    bool IsClosed() const { return m_closed; }

    mdPrimitive* Clone() const override { return new mdWall(*this); }
    void Draw(const mdViewport& vp, QPainter* dc, bool faded, bool dragImage,
              const mdTransform2D* xform, std::int32_t fillColor) override;
    void GetBoundRect(mdRect& out) const override;
    bool HitTest(const mdPoint& p, double tolerance) const override;
    int CollectSegmentSnaps(mdSnapCandidates& table, const mdRect& r) override;
    int CollectPointSnaps(mdSnapCandidates& table, const mdRect& r) override;
    int CollectCenterLineSnaps(mdSnapCandidates& table, const mdRect& r) override;
    void ExportDxf(dxf::CDxfFile* file, const mdTransform2D* xform) const override;

    std::int32_t m_heightMode = 0;
    double m_bottomHeight = 0.0;
    double m_topHeight = 0.0;
    double m_thicknessL = 0.0;
    double m_thicknessR = 0.0;
    std::int32_t m_innerColor = 0;
    std::int32_t m_outerColor = 0;

private:
    bool m_closed = false;
    bool m_startJoined = false;
    bool m_endJoined = false;
    mdPoint m_startNeighbour;
    mdPoint m_endNeighbour;
    double m_startNeighbourL = 0.0, m_startNeighbourR = 0.0;
    double m_endNeighbourL = 0.0, m_endNeighbourR = 0.0;
    std::unique_ptr<mdPolygon> m_outline;
};

} // namespace polyplug
