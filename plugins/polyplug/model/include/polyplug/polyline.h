// The open outline: vertices joined by straight segments, drawn with one line style, width and
// colour. Base of the closed outline (mdPolygon) and of the wall.
#pragma once

#include "polyplug/primitive.h"

#include <cstdint>
#include <vector>

class QPen;

namespace polyplug {

class mdPolyline : public mdPrimitive {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    mdPolyline() = default;
    mdPolyline(std::uint8_t style, std::uint8_t width, std::uint32_t color, int layer, int group);
    mdPolyline(std::uint8_t style, std::uint8_t width, std::uint32_t color,
               const std::vector<mdPoint>& points, int layer, int group);
    mdPolyline(const mdPolyline&) = default;

    // Base record, style and width bytes, colour, vertex count, the vertices as double pairs.
    void Serialize(classlib::CArchive& ar) override;

    void SetLineStyle(int setStyle, std::uint8_t style, int setWidth, std::uint8_t width,
                      int setColor, std::uint32_t color);
    void GetLineAttributes(std::uint8_t& style, std::uint8_t& width, std::uint32_t& color) const;
    virtual std::uint32_t GetLineColor() const { return m_lineColor; }
    virtual std::uint8_t GetLineStyle() const { return m_lineStyle; }
    virtual std::uint8_t GetLineWidth() const { return m_lineWidth; }

    // Vertex access; an index outside the array raises CInvalidArgException.
    int AddVertex(const mdPoint& p);
    int AddVertex(double x, double y) { return AddVertex(mdPoint{x, y}); }
    mdPoint GetVertex(int i) const;
    // Leaves the bounds to the caller.
    void PutVertex(int i, const mdPoint& p);
    int GetVertexCount() const { return static_cast<int>(m_vertices.size()); }
    // Insertion before `index` (0 to the count) and removal at `index`; an index outside raises
    // CInvalidArgException. The array alone changes: the bounds are the caller's, as the vertex
    // commands work on a clone whose bounds they recompute once.
    void InsertVertex(int index, const mdPoint& p);
    void RemoveVertex(int index);
    const std::vector<mdPoint>& Vertices() const { return m_vertices; }

    // A closed line of five vertices (the last equal to the first) that is a rectangle.
    bool GetRectangleSides(double* width, double* height) const;
    bool SetRectangleSides(double width, double height);

    mdPrimitive* Clone() const override { return new mdPolyline(*this); }
    mdRect& CalcBoundRect(mdRect& out, const mdTransform2D* xform) const override;
    void Draw(const mdViewport& vp, QPainter* dc, bool faded, bool dragImage,
              const mdTransform2D* xform, std::int32_t fillColor) override;
    void DrawTransformed(const mdViewport& vp, QPainter* dc, const mdTransform2D* xform) override;
    int GetTypeCode() const override { return 0; }
    mdPrimitive* HitTestHandle(const mdViewport& vp, QPainter* dc, const QPoint& p,
                               int& index) override;
    bool IntersectsRect(const mdRect& r) const override;
    bool HitTest(const mdPoint& p, double tolerance) const override;
    void DrawHandleDrag(const mdViewport& vp, QPainter* dc, int index, const mdPoint& p) override;
    double GetLength() const override;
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
    // Two vertices export a LINE, more a POLYLINE (closed for polygons).
    void ExportDxf(dxf::CDxfFile* file, const mdTransform2D* xform) const override;
    // The attribute records ("PWDH", "PSTL", "PCOL") and the points ("LINS").
    void WriteExtendedData(std::string& file) const override;

    // The plain pen of the line attributes (faded colours when asked).
    virtual bool MakePen(QPen& pen, bool faded) const;
    virtual bool ReleasePen(QPen& pen) const;
    virtual int CollectSegmentSnapsOfKind(mdSnapCandidates& table, const mdRect& r, int kind);
    virtual int CollectPointSnapsOfKind(mdSnapCandidates& table, const mdRect& r, int kind);

protected:
    void CheckIndex(int i) const;
    template <class F> void ForEachVertex(F f) {
        for (mdPoint& v : m_vertices)
            f(v);
        UpdateBounds();
    }
    // Draws the rubber band between device points in the NOT-XOR mode with the line's pen.
    void DrawBand(QPainter* dc, const QPoint* points, int count) const;

    std::uint8_t m_lineStyle = 0;
    std::uint8_t m_lineWidth = 0;
    std::uint32_t m_lineColor = 0;
    std::vector<mdPoint> m_vertices;
};

} // namespace polyplug
