// A part symbol: the plan symbol of its master (mdPartMaster) placed at a position, turned and
// scaled per axis, with the data of this one placed item (person and office texts, power,
// price, plan colour, placement height) and a label of up to two of them. Geometric edits act
// on position, angle, scales and the mirrored flag, never on the master's drawing.
#pragma once

#include "polyplug/attr_disp.h"
#include "polyplug/primitive.h"

#include <string>

class QPen;

namespace polyplug {

class mdPartMaster;

// What the part property sheets change; each item applies only when its flag is set.
struct PartChangeRecord {
    std::int32_t setText[12] = {};
    std::string text[12];
    std::int32_t setPower = 0;
    double power = 0.0;
    std::int32_t setPrice = 0;
    double price = 0.0;
    std::int32_t setWidth = 0;
    double width = 0.0;
    std::int32_t setDepth = 0;
    double depth = 0.0;
    std::int32_t setHeight = 0;
    double height = 0.0;
    std::int32_t setPlanColor = 0;
    std::int32_t planColor = -1;
    std::int32_t setAutoPlacement = 0;
    std::int32_t autoPlacement = 0;
    std::int32_t setPlacementHeight = 0;
    double placementHeight = 0.0;
    // Display 1, display 2, size, colour, font name, style, joining mode, position, reserved.
    std::int32_t setDisplay[9] = {};
    mdAttrDisp display;
};

class mdPart : public mdPrimitive {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    static constexpr int kTextCount = 12;

    mdPart() = default;
    mdPart(const mdPart&) = default;

    // Schema 6; older records fill the fields they lack with their defaults.
    void Serialize(classlib::CArchive& ar) override;

    // The master, while an application with an open document exists.
    mdPartMaster* GetMaster() const;
    void SetMaster(mdPartMaster* master) { m_master = master; }
    void UpdatePlacement() const;
    const mdTransform2D& GetPlacement() const { return m_placement; }
    std::string GetAttributeText(int number) const;
    bool GetReferencePoints(mdPoint out[9]) const;
    mdPoint GetPlacedSize() const;
    double GetPlacedHeight() const;
    bool CreateDirectionPen(QPen& pen) const;
    void ApplyChange(const PartChangeRecord& record);

    mdPrimitive* Clone() const override { return new mdPart(*this); }
    mdRect& CalcBoundRect(mdRect& out, const mdTransform2D* xform) const override;
    void Draw(const mdViewport& vp, QPainter* dc, bool faded, bool dragImage,
              const mdTransform2D* xform, std::int32_t fillColor) override;
    void GetBoundRect(mdRect& out) const override;
    int GetTypeCode() const override { return 0; }
    mdPrimitive* HitTestHandle(const mdViewport& vp, QPainter* dc, const QPoint& p,
                               int& index) override;
    bool IntersectsRect(const mdRect& r) const override;
    bool HitTest(const mdPoint& p, double tolerance) const override;
    bool SnapToReferencePoint(mdPoint& p) const override;
    void DrawHandleDrag(const mdViewport& vp, QPainter* dc, int index, const mdPoint& p) override;
    // Turns the part about its frame centre by a corner handle, in steps of the click angle.
    void SetVertex(int index, const mdPoint& p) override;

    POLYPLUG_USING_PRIMITIVE_TRANSFORMS;
    void MoveBy(const mdPoint& from, const mdPoint& to) override;
    void Offset(double dx, double dy) override;
    void RotateBy(double c, double s, const mdPoint& centre) override;
    void Rotate(double angle, const mdPoint& centre) override;
    void Mirror(double a, double b, double c) override;
    void Mirror(const mdPoint& p1, const mdPoint& p2) override;
    void MirrorPoint(const mdPoint& c) override;
    void MirrorX(double x0) override;
    void MirrorY(double y0) override;
    void Scale(double fx, double fy, const mdPoint& c) override;
    void Transform(const mdTransform2D& t) override;
    mdPrimitive& operator+=(const mdPoint& v) override;
    mdPrimitive& operator-=(const mdPoint& v) override;
    mdPrimitive& operator*=(double f) override;
    mdPrimitive& operator/=(double f) override;

    int CollectSegmentSnaps(mdSnapCandidates& table, const mdRect& r) override;
    int CollectPointSnaps(mdSnapCandidates& table, const mdRect& r) override;
    void ExportDxf(dxf::CDxfFile* file, const mdTransform2D* xform) const override;

    std::int32_t m_masterIndex = 0;
    mdPoint m_position;
    double m_angle = 0.0;
    double m_placementHeight = 0.0;
    std::int32_t m_mirrored = 0;
    std::string m_texts[kTextCount];
    double m_power = 0.0;
    double m_price = 0.0;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    double m_heightScale = 1.0;
    std::int32_t m_planColor = -1;
    mdAttrDisp m_attrDisp;
    std::int32_t m_autoPlacementHeight = 1;

private:
    void Done();
    // The placed frame turned by a corner handle; false when there is no turn.
    bool HandleTurn(int index, const mdPoint& p, mdPoint corners[4], double& delta) const;
    bool SkipsTexts() const;

    // Rebuilt whenever the bounds are computed.
    mutable mdTransform2D m_placement;
    mdPartMaster* m_master = nullptr;
};

} // namespace polyplug
