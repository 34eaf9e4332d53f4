/*
 * Measures, writes and draws a single line of text with its alignment and rotation. The alignment
 * codes choose a reference point, and UpdateExtents and Draw each place the text around it.
 * GetDeviceFrame reduces the transform to an angle and a height, which the binary record and the
 * drawing share; the DXF groups keep the untransformed values.
 */
#include "dxf/text.h"

#include "archive_io.h"
#include "binary_out.h"
#include "dxf/colors.h"
#include "group_writer.h"
#include "text_codec.h"
#include "text_metrics.h"

#include <tlos/acp.h>

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace dxf {

using namespace detail;

const classlib::CRuntimeClass CDxfText::runtimeClass = classlib::CRuntimeClass::Make<CDxfText>(
    "CDxfText", classlib::VERSIONABLE_SCHEMA | 1, &CDxfPrimitive::runtimeClass);

void CDxfText::SerializeMembers(classlib::CArchive& ar) {
    CDxfPrimitive::SerializeMembers(ar);
    m_insertionPoint.Serialize(ar);
    m_alignPoint.Serialize(ar);
    Io(ar, m_height);
    Io(ar, m_rotation);
    IoInt(ar, m_hAlign);
    IoInt(ar, m_vAlign);
    Io(ar, m_text);
}

// Counts bytes of the encoded text, not of the UTF-8 held in m_text.
int CDxfText::GetTextLength() const {
    return static_cast<int>(acp::EncodedLength(m_text));
}

// Subtracting the image of the origin removes the translation and leaves the images of the two
// unit axes. A transform that doubles sizes and turns x onto y gives an angle of 90 and makes a
// height of 10 into 20.
CDxfText::DeviceFrame CDxfText::GetDeviceFrame() const {
    const CVector o = m_transform.Apply(CVector(0, 0, 0, 1));
    const CVector xd = m_transform.Apply(CVector(1, 0, 0, 1)).Minus(o);
    const CVector yd = m_transform.Apply(CVector(0, 1, 0, 1)).Minus(o);
    const double angle = CMath::RadToDeg(std::atan2(xd.GetY(), xd.GetX()));
    double h = m_height * std::hypot(yd.GetX(), yd.GetY());
    if (h >= 16384.0)
        h = 16384.0;
    if (!(h >= 1.0))
        h = 1.0; // NaN as well
    return {angle, h};
}

void CDxfText::UpdateExtents() {
    const TextExtent ext = MeasureText(m_text, ClampTo<int>(std::trunc(m_height)));
    CVector ref;
    double left, right;
    // Codes 1 and 4 centre on the alignment point, 2 ends there, 3 and 5 span from the insertion
    // point to it, and other values start at the insertion point. With ext.cx 40 and the point at
    // x 100, centring gives 80 to 120.
    switch (m_hAlign) {
    case 1:
    case 4:
        ref = m_alignPoint;
        left = ref.GetX() - ext.cx / 2;
        right = ref.GetX() + ext.cx / 2;
        break;
    case 2:
        ref = m_alignPoint;
        left = ref.GetX() - ext.cx;
        right = ref.GetX();
        break;
    case 3:
    case 5:
        ref = 0.5 * m_insertionPoint.Plus(m_alignPoint);
        left = m_insertionPoint.GetX();
        right = m_alignPoint.GetX();
        break;
    default:
        ref = m_insertionPoint;
        left = ref.GetX();
        right = ref.GetX() + ext.cx;
        break;
    }
    double low, high;
    switch (m_vAlign) {
    case 2:
        low = ref.GetY() - ext.cy / 2;
        high = ref.GetY() + ext.cy / 2;
        break;
    case 3:
        low = ref.GetY() - ext.cy;
        high = ref.GetY();
        break;
    default:
        low = ref.GetY();
        high = ref.GetY() + ext.cy;
        break;
    }
    // The box is laid out upright, so ref is moved to the origin, the box turned and moved back,
    // and the entity's transform applied last. Another order would swing the text around the wrong
    // point.
    const CMatrix turn = CMatrix::Translation(CVector(-ref.GetX(), -ref.GetY(), -ref.GetZ()))
                             .Then(CMatrix::RotationZ(CMath::DegToRad(m_rotation)))
                             .Then(CMatrix::Translation(ref))
                             .Then(m_transform);
    const CVector c1 = turn.Apply(CVector(left, low, 0)), c2 = turn.Apply(CVector(right, low, 0));
    const CVector c3 = turn.Apply(CVector(left, high, 0)), c4 = turn.Apply(CVector(right, high, 0));
    // All four corners are included, since after a turn any of them can be the outermost.
    CDoubleRect box(c1, c2);
    box.Include(c3);
    box.Include(c4);
    m_extents = box;
}

void CDxfText::WriteBinary(OutputFile& file, const LayerList& layers, const ColorList& colors) {
    const DeviceFrame frame = GetDeviceFrame();
    const std::string bytes = ToCodePage(m_text);
    const std::int32_t n = static_cast<std::int32_t>(bytes.size());
    const CVector p = m_transform.Apply(m_insertionPoint);
    BinaryOut out(file);
    out.Tag("CHAR");
    // Five single bytes, four doubles and two 4-byte integers make 45. n counts encoded bytes, so
    // the text has to be converted before the length is written.
    out.Int32(45 + n);
    out.Byte(LayerIndexIn(layers));
    out.Byte(0x30);
    out.Byte(0);
    out.Double(frame.height);
    out.Double(0.0);
    out.Byte(ColorIndexIn(colors));
    out.Byte(0);
    out.Double(p.GetX());
    out.Double(p.GetY() + (m_vAlign == 1 ? frame.height / 2 : frame.height));
    // The angle is stored in tenths of a degree: 12.34 becomes 123.4, then 123.9, and truncates to
    // 123.
    out.Int32(ClampTo<int>(std::trunc((m_rotation + frame.axisAngle) * 10 + 0.5)));
    out.Int32(n);
    out.Bytes(bytes);
}

void CDxfText::WriteDxf(OutputFile& file) {
    CDxfPrimitive::WriteDxf(file);
    WriteGroupPoint(file, 10, m_insertionPoint);
    // The alignment point is written only when an alignment code is set; otherwise the insertion
    // point alone places the text.
    if (m_hAlign > 0 || m_vAlign > 0)
        WriteGroupPoint(file, 11, m_alignPoint);
    WriteGroupReal(file, 40, m_height);
    WriteGroupText(file, 1, m_text);
    if (std::fabs(m_rotation) > 0.00001)
        WriteGroupReal(file, 50, m_rotation);
    if (m_hAlign != 0)
        WriteGroupInt6(file, 72, m_hAlign);
    if (m_vAlign != 0)
        WriteGroupInt6(file, 73, m_vAlign);
}

void CDxfText::Draw(QPainter& dc) {
    const DeviceFrame frame = GetDeviceFrame();
    const int h = static_cast<int>(frame.height);
    // The escapement is counter-clockwise on the device, whose y axis points down.
    const int escapement = -ClampTo<int>(std::trunc((m_rotation + frame.axisAngle) * 10));
    CVector ref;
    enum { Left, Centre, Right } hFlag;
    switch (m_hAlign) {
    case 1:
    case 4:
        hFlag = Centre;
        ref = m_alignPoint;
        break;
    case 2:
        hFlag = Right;
        ref = m_alignPoint;
        break;
    case 3:
    case 5:
        hFlag = Centre;
        ref = 0.5 * m_insertionPoint.Plus(m_alignPoint);
        break;
    default:
        hFlag = Left;
        ref = m_insertionPoint;
        break;
    }
    enum { Baseline, Bottom, Top } vFlag = Baseline;
    if (m_vAlign == 1)
        vFlag = Bottom;
    if (m_vAlign == 2) {
        vFlag = Top;
        ref.SetY(ref.GetY() + frame.height / 2);
    }
    if (m_vAlign == 3)
        vFlag = Top;
    const CVector p = m_transform.Apply(ref);

    dc.save();
    const QFont font = TextFont(h);
    dc.setFont(font);
    dc.setPen(ColorOfNumber(m_color));
    const QString s = QString::fromStdString(m_text);
    // Metrics are taken for the device being painted, so that the measured widths fit what
    // drawText produces there.
    const QFontMetricsF fm(font, dc.device());
    double dx = 0;
    if (hFlag == Centre)
        dx = -fm.horizontalAdvance(s) / 2;
    if (hFlag == Right)
        dx = -fm.horizontalAdvance(s);
    double dy = 0;
    if (vFlag == Top)
        dy = fm.ascent();
    if (vFlag == Bottom)
        dy = -fm.descent();
    // Moving to the reference point before turning makes dx and dy run along and across the text.
    // drawText starts at the left end of the baseline, hence the shifts by width, ascent or
    // descent. A total angle of 30 degrees gives an escapement of -300 and rotate(30.0).
    dc.translate(DevicePoint(p.GetX()), DevicePoint(p.GetY()));
    dc.rotate(-escapement / 10.0);
    dc.drawText(QPointF(dx, dy), s);
    dc.restore();
}

std::unique_ptr<CDxfPrimitive> CDxfText::Clone() const {
    return std::make_unique<CDxfText>(*this);
}

} // namespace dxf
