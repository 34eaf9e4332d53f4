// The dimension: two measured points, a dimension line at a chosen position, two extension
// lines, end marks and the measured length as text, horizontal, vertical or aligned. Every
// derived point comes from the three defining ones by one layout, Recalculate, which every
// edit and transform ends with; the derived points are stored with the defining ones.
#pragma once

#include "polyplug/primitive.h"

#include <string>

class QFont;
class QPen;

namespace polyplug {

// The distances are given for a drawing at 1:100.
inline constexpr double DIMENSION_DRAWING_SCALE = 100.0;

// What the dimension property dialogs change; each value applies only when its flag is set,
// the fixed-text value always.
struct mdDimensionChanges {
    std::int32_t setLineStyle = 0;
    std::uint8_t lineStyle = 0;
    std::int32_t setLineWidth = 0;
    std::uint8_t lineWidth = 0;
    std::int32_t setLineColor = 0;
    std::uint32_t lineColor = 0;
    std::int32_t setTextStyle = 0;
    std::int32_t bold = 0;
    std::int32_t italic = 0;
    std::int32_t underline = 0;
    std::int32_t setTextColor = 0;
    std::uint32_t textColor = 0;
    std::int32_t setFontName = 0;
    std::string fontName;
    std::int32_t setText = 0;
    std::string text;
    std::int32_t fixedText = 0;
    std::int32_t setTextHeight = 0;
    double textHeight = 0.0;
    std::int32_t setOvershoot = 0;
    double extensionOvershoot = 0.0;
    std::int32_t setGap = 0;
    double extensionGap = 0.0;
    std::int32_t setOffset = 0;
    double textOffset = 0.0;
};

class mdDimension : public mdPrimitive {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    enum Kind : std::uint8_t { kHorizontal = 0, kVertical = 1, kAligned = 2 };
    static constexpr int kPointCount = 12;

    mdDimension() = default;
    mdDimension(const mdDimension&) = default;
    mdDimension(std::uint8_t kind, std::uint8_t lineStyle, std::uint8_t lineWidth,
                std::uint8_t textStyle, double textHeight, std::uint32_t lineColor,
                std::uint32_t textColor, std::string fontName, int layer, int group);

    // Schema 3: version, kind and styles, text sizes, colours, texts, twelve points, fixed
    // text (from version 2) and the three distances (from version 3).
    void Serialize(classlib::CArchive& ar) override;

    void Recalculate();
    double LayoutHorizontal(mdPoint* pts, double scale) const;
    double LayoutVertical(mdPoint* pts, double scale) const;
    double LayoutAligned(mdPoint* pts, double scale) const;
    void UpdateText();
    void CalcTextBox(mdRect& box, mdPoint* size) const;
    void SetStyle(int set1, std::uint8_t lineStyle, int set2, std::uint8_t lineWidth, int set3,
                  std::uint32_t lineColor, int set4, std::uint8_t textStyle, int set5,
                  std::uint32_t textColor);
    void ApplyChanges(const mdDimensionChanges& changes);
    void GetHandlePoints(mdPoint out[4]) const;
    double GetPointDistance() const;
    bool MakeLinePen(QPen& pen, bool faded) const;
    bool MakeDottedPen(QPen& pen) const;
    bool MakeFont(QFont& font, double height, double angle) const;
    std::uint32_t ApplyTextColor(QPainter* dc, bool faded) const;

    mdPrimitive* Clone() const override { return new mdDimension(*this); }
    mdRect& CalcBoundRect(mdRect& out, const mdTransform2D* xform) const override;
    void Draw(const mdViewport& vp, QPainter* dc, bool faded, bool dragImage,
              const mdTransform2D* xform, std::int32_t fillColor) override;
    void DrawTransformed(const mdViewport& vp, QPainter* dc, const mdTransform2D* xform) override;
    void GetBoundRect(mdRect& out) const override;
    int GetTypeCode() const override { return 2; }
    mdPrimitive* HitTestHandle(const mdViewport& vp, QPainter* dc, const QPoint& p,
                               int& index) override;
    bool IntersectsRect(const mdRect& r) const override;
    bool HitTest(const mdPoint& p, double tolerance) const override;
    void DrawHandleDrag(const mdViewport& vp, QPainter* dc, int index, const mdPoint& p) override;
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

    std::uint8_t m_kind = kHorizontal;
    std::uint8_t m_lineStyle = 0;
    std::uint8_t m_lineWidth = 0;
    std::uint8_t m_textStyle = 0;
    double m_textWidth = 0.0;
    double m_textHeight = 0.0;
    double m_textAngle = 0.0;
    std::uint32_t m_lineColor = 0;
    std::uint32_t m_textColor = 0;
    std::string m_text;
    std::string m_fontName;
    mdPoint m_points[kPointCount];
    std::int32_t m_fixedText = 0;
    // Zero in the empty object that loading fills; a dimension made from attributes starts
    // from 2.5, 2.5 and 0.5.
    double m_extensionOvershoot = 0.0;
    double m_extensionGap = 0.0;
    double m_textOffset = 0.0;

private:
    // The point operation on the defining points, then the layout.
    template <class F> void OnDefiningPoints(F f) {
        for (int i = 0; i < 3; ++i)
            f(m_points[i]);
        Recalculate();
    }
    void SetDefiningPoint(int index, const mdPoint& p);
    void DrawLines(const mdViewport& vp, QPainter* dc, const mdPoint* pts) const;
};

} // namespace polyplug
