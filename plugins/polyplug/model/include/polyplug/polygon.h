// The closed outline (the last vertex joins the first) with fill attributes for the 2D view and
// the seven parameters that make it a 3D part. Base of the floor, ceiling and pillar.
#pragma once

#include "polyplug/polyline.h"

class QBrush;

namespace polyplug {

class mdPolygon : public mdPolyline {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    mdPolygon() = default;
    mdPolygon(std::uint8_t lineStyle, std::uint8_t lineWidth, std::uint32_t lineColor,
              std::uint8_t hatchStyle, std::uint8_t hatchWidth, std::uint32_t hatchColor, int layer,
              int group);
    mdPolygon(std::uint8_t lineStyle, std::uint8_t lineWidth, std::uint32_t lineColor,
              std::uint8_t hatchStyle, std::uint8_t hatchWidth, std::uint32_t hatchColor,
              const std::vector<mdPoint>& points, int layer, int group);
    mdPolygon(const mdPolygon&) = default;

    // The polyline record, then hatch style and width bytes and the hatch colour. The 3D
    // parameters travel in a block of the document of their own.
    void Serialize(classlib::CArchive& ar) override;

    void SetStyle(int setLineStyle, std::uint8_t lineStyle, int setLineWidth,
                  std::uint8_t lineWidth, int setLineColor, std::uint32_t lineColor,
                  int setHatchStyle, std::uint8_t hatchStyle, int setHatchWidth,
                  std::uint8_t hatchWidth, int setHatchColor, std::uint32_t hatchColor);
    void GetStyle(std::uint8_t& lineStyle, std::uint8_t& lineWidth, std::uint32_t& lineColor,
                  std::uint8_t& hatchStyle, std::uint8_t& hatchWidth,
                  std::uint32_t& hatchColor) const;

    bool GetRectangleSides(double* width, double* height) const;
    bool SetRectangleSides(double width, double height);
    // Two edges that are not neighbours touch or cross; without `closed` the closing edge does
    // not exist.
    bool IsSelfIntersecting(bool closed) const;

    mdPrimitive* Clone() const override { return new mdPolygon(*this); }
    void Draw(const mdViewport& vp, QPainter* dc, bool faded, bool dragImage,
              const mdTransform2D* xform, std::int32_t fillColor) override;
    bool IntersectsRect(const mdRect& r) const override;
    bool HitTest(const mdPoint& p, double tolerance) const override;
    void DrawHandleDrag(const mdViewport& vp, QPainter* dc, int index, const mdPoint& p) override;
    // Positive for a counter-clockwise outline (y upward).
    double GetArea() const override;
    double GetLength() const override;
    int CollectSegmentSnaps(mdSnapCandidates& table, const mdRect& r) override;
    int CollectSegmentSnapsOfKind(mdSnapCandidates& table, const mdRect& r, int kind) override;
    // Adds the fill records ("BCOL", "BSTL") and writes the points as closed.
    void WriteExtendedData(std::string& file) const override;

    // color −1 stands for the hatch colour.
    virtual bool MakeFillBrush(QBrush& brush, std::int32_t color, bool faded) const;
    virtual bool MakeFillBrush(QBrush& brush, bool faded) const;
    virtual bool ReleaseBrush(QBrush& brush) const;
    virtual void MakeCounterClockwise();
    virtual void MakeClockwise();

    std::uint8_t m_hatchStyle = 0;
    std::uint8_t m_hatchWidth = 0;
    std::uint32_t m_hatchColor = 0;
    double thickness = 100.0;
    double zPosition = 0.0;
    std::int32_t chamferMode = 0;
    std::int32_t chamferEdges = 0;
    double chamferSize = 5.0;
    double bevelWidth = 10.0;
    std::int32_t smooth = 0;

protected:
    void Reverse();
};

// Segments ab and cd touch or cross (shared and touching ends and collinear overlaps count).
bool SegmentsIntersect(const mdPoint& a, const mdPoint& b, const mdPoint& c, const mdPoint& d);
// Where an edge spanning the ray's level lies against p.x: 0 right, 1 left, 2 on a vertical
// edge, 3 strictly between its ends.
int ClassifyCrossing(double x0, double px, double x1);

} // namespace polyplug
