// The text primitive: one line of text at an anchor point with a character height in world
// units, an angle, an alignment of its box against the anchor, a font face, three style bits and
// a colour. Its width is measured, never entered, and its stored bounds are the box around the
// turned measured text.
#pragma once

#include "polyplug/primitive.h"

#include <string>

class QFont;

namespace polyplug {

// What the text property dialogs change; each value applies only when its flag is set.
struct mdStringChanges {
    std::int32_t setAngle = 0;
    double angle = 0.0;
    std::int32_t setStyle = 0;
    std::int32_t bold = 0;
    std::int32_t italic = 0;
    std::int32_t underline = 0;
    std::int32_t setColor = 0;
    std::uint32_t color = 0;
    std::int32_t setFont = 0;
    std::string fontName;
    std::int32_t setVertical = 0;
    std::int32_t setHorizontal = 0;
    std::int32_t alignment = 0;
    std::int32_t setText = 0;
    std::string text;
    std::int32_t setHeight = 0;
    double height = 0.0;
};

class mdString : public mdPrimitive {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    // Alignment bits: horizontal code in bits 0-1 (0 left, 1 centre, 2 right), vertical code in
    // bits 4-5 (0 top, 1 middle, 2 bottom).
    static constexpr std::uint8_t kCentreMiddle = 0x11;

    mdString() = default;
    mdString(double height, double angle, std::uint8_t style, std::uint8_t alignment,
             std::uint32_t color, std::string fontName, int layer, int group);
    mdString(double height, double angle, std::uint8_t style, std::uint8_t alignment,
             std::uint32_t color, const mdPoint& position, std::string text, std::string fontName,
             int layer, int group);
    mdString(const mdString&) = default;

    // The primitive record, width, height, angle, style, alignment, colour, position, font
    // name and text; the stored width is kept as read.
    void Serialize(classlib::CArchive& ar) override;

    // The font of the given cell height (pixels) in this text's face and style.
    bool MakeFont(QFont& font, double cellHeight, double angle) const;
    // Measures the text: the width and measured height in `size`, the bounds of the measured
    // box in `bounds`.
    void CalcTextBox(mdRect* bounds, mdPoint* size) const;
    // The corners of the measured box: upper-left, lower-left, lower-right, upper-right.
    void CalcTextRect(mdPoint corners[4]) const;
    // The nine points of the nominal box: the corners, the edge midpoints, the centre.
    void GetReferencePoints(mdPoint out[9]) const;
    int GetAnchorIndex() const;
    mdPoint GetAnchorAfterTurn() const;
    mdPoint GetAnchorAfterMirror() const;
    void SetTextHeight(double h);
    void SetTextAttributes(int setStyle, std::uint8_t style, int setAlignment,
                           std::uint8_t alignment, int setColor, std::uint32_t color);
    void ApplyChanges(const mdStringChanges& changes);
    std::uint32_t SelectTextColor(QPainter* dc, bool faded) const;

    mdPrimitive* Clone() const override { return new mdString(*this); }
    mdRect& CalcBoundRect(mdRect& out, const mdTransform2D* xform) const override;
    void Draw(const mdViewport& vp, QPainter* dc, bool faded, bool dragImage,
              const mdTransform2D* xform, std::int32_t fillColor) override;
    void DrawTransformed(const mdViewport& vp, QPainter* dc, const mdTransform2D* xform) override;
    int GetTypeCode() const override { return 2; }
    mdPrimitive* HitTestHandle(const mdViewport& vp, QPainter* dc, const QPoint& p,
                               int& index) override;
    bool HitTest(const mdPoint& p, double tolerance) const override;
    void DrawHandleDrag(const mdViewport& vp, QPainter* dc, int index, const mdPoint& p) override;
    // Resizes the text by corner handle 0 to 3, the opposite corner staying.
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
    // Per-axis scaling moves the anchor and multiplies the height by the y factor.
    void Scale(double fx, double fy, const mdPoint& c) override;
    // One factor moves the anchor only; the text keeps its size.
    void Scale(double f, const mdPoint& c) override;
    void Transform(const mdTransform2D& t) override;
    mdPrimitive& operator+=(const mdPoint& v) override;
    mdPrimitive& operator-=(const mdPoint& v) override;
    mdPrimitive& operator*=(double f) override;
    mdPrimitive& operator/=(double f) override;

    int CollectPointSnaps(mdSnapCandidates& table, const mdRect& r) override;
    void ExportDxf(dxf::CDxfFile* file, const mdTransform2D* xform) const override;
    void WriteExtendedData(std::string& file) const override;

    double m_width = 0.0;
    double m_height = 0.0;
    double m_angle = 0.0;
    std::uint8_t m_style = 0;
    std::uint8_t m_alignment = 0;
    std::uint32_t m_color = 0;
    mdPoint m_position;
    std::string m_fontName;
    std::string m_text;

private:
    // The box corner (x0, y0) in the text's frame for a box height.
    void BoxOrigin(double boxHeight, double& x0, double& y0) const;
    mdPoint ToWorld(double lx, double ly) const;
    // Re-measures: stores the width and the bounds of the measured box.
    void Remeasure();
    void AfterMove();
    // The mirror rule for a mirrored angle: turned texts take the left-right exchanged anchor.
    template <class Reflect> void MirrorWith(double t, Reflect reflect);
    // The fixed corner and the signed factors of a corner drag.
    void ResizeFactors(int index, const mdPoint& p, mdPoint& fixed, double& k, double& sx,
                       double& sy) const;
};

} // namespace polyplug
