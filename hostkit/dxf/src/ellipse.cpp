/*
 * Turns an ellipse given by centre, major axis, ratio and parameter range into a chain of points.
 * Points samples the curve from the stored fields and TransformedPoints puts the samples through
 * the entity's transform; extents, binary output and drawing all work on that second result.
 * WriteDxf writes the stored fields instead, untransformed. Sampling and DXF output both ask
 * IsWhole, so they agree on which ranges are closed.
 */
#include "dxf/ellipse.h"

#include "archive_io.h"
#include "curve_steps.h"
#include "entity_draw.h"
#include "group_writer.h"
#include "text_codec.h"

#include <charconv>
#include <cmath>

namespace dxf {

using namespace detail;

namespace {
constexpr double kTurn = 2.0 * 3.141592653589793;
}

const classlib::CRuntimeClass CDxfEllipse::runtimeClass =
    classlib::CRuntimeClass::Make<CDxfEllipse>("CDxfEllipse", classlib::VERSIONABLE_SCHEMA | 1,
                                               &CDxfPrimitive::runtimeClass);

void CDxfEllipse::SerializeMembers(classlib::CArchive& ar) {
    CDxfPrimitive::SerializeMembers(ar);
    m_center.Serialize(ar);
    m_majorAxis.Serialize(ar);
    Io(ar, m_ratio);
    Io(ar, m_startParam);
    Io(ar, m_endParam);
}

bool CDxfEllipse::IsWhole() const {
    // Files give the parameters to six decimals (2 pi as 6.283185): a range within what two
    // such roundings can leave of a whole turn is one.
    const double w = m_endParam - m_startParam;
    // The remainder is the distance to the nearest multiple of a turn: 0 to 6.283185 leaves about
    // -3e-7 and is whole. An empty range and several full turns pass too, as does a range that is
    // not finite.
    return !std::isfinite(w) || std::fabs(std::remainder(w, kTurn)) < 2e-6;
}

std::vector<CVector> CDxfEllipse::Points() const {
    double s = m_startParam, e = m_endParam;
    if (IsWhole() || !std::isfinite(s) || !std::isfinite(e)) {
        s = std::isfinite(s) ? s : 0.0;
        e = s + kTurn;
    } else if (s > e) {
        // The end stays and the start moves below it: 5 to 1 has fmod 4, so the start becomes 1 -
        // 2.283 = -1.283.
        s = e - (kTurn - std::fmod(s - e, kTurn)); // whole turns off, arithmetically
    }
    const double w = e - s;
    CVector n, major = m_majorAxis;
    m_extrusion.GetNormalized(n);
    if (n.Length() == 0)
        n = CVector(0, 0, 1);
    CVector minor;
    // The result lands in the first argument. With normal (0, 0, 1), major axis (2, 0, 0) and
    // ratio 0.5, the minor axis becomes (0, 1, 0).
    n.Cross(minor, major);
    minor *= m_ratio;
    const int steps = CurveSegments(w);
    auto at = [&](double t) {
        const double c = std::cos(t), si = std::sin(t);
        return CVector(m_center.GetX() + c * major.GetX() + si * minor.GetX(),
                       m_center.GetY() + c * major.GetY() + si * minor.GetY(),
                       m_center.GetZ() + c * major.GetZ() + si * minor.GetZ(), 1.0);
    };
    std::vector<CVector> pts;
    pts.reserve(static_cast<std::size_t>(steps) + 1);
    pts.push_back(at(s));
    for (int i = 1; i < steps; ++i)
        pts.push_back(at(s + w * i / steps));
    pts.push_back(at(e));
    return pts;
}

std::vector<CVector> CDxfEllipse::TransformedPoints() const {
    std::vector<CVector> pts = Points();
    for (CVector& p : pts)
        p = m_transform.Apply(p);
    return pts;
}

void CDxfEllipse::UpdateExtents() {
    const auto pts = TransformedPoints();
    // Points puts in both ends whatever the step count, so there is a first point to start from.
    CDoubleRect box(pts[0], pts[0]);
    for (std::size_t i = 1; i < pts.size(); ++i)
        box.Include(pts[i]);
    m_extents = box;
}

void CDxfEllipse::WriteBinary(OutputFile& file, const LayerList& layers, const ColorList& colors) {
    WriteLinesRecord(file, layers, colors, TransformedPoints(), false);
}

void CDxfEllipse::WriteDxf(OutputFile& file) {
    CDxfPrimitive::WriteDxf(file);
    WriteGroupPoint(file, 10, m_center);
    WriteGroupPoint(file, 11, m_majorAxis);
    WriteGroupReal(file, 40, m_ratio);
    WriteGroupReal(file, 41, m_startParam);
    if (IsWhole() && std::isfinite(m_startParam)) {
        // A whole turn cut to six decimals would read as an arc a hair short of one: the end
        // goes out with every digit, counted from the start as written.
        const double end = CAtof(FormatFixed6(m_startParam)) + kTurn;
        char buf[32];
        // Without a precision, to_chars gives the shortest text that reads back as the same
        // double, such as 6.283185307179586 for a start of 0.
        const auto r = std::to_chars(buf, buf + sizeof buf, end);
        WriteGroupRaw(file, 42, std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
    } else {
        WriteGroupReal(file, 42, m_endParam);
    }
}

void CDxfEllipse::Draw(QPainter& dc) {
    EntityPen(dc, m_lineType, m_lineTypeScale, m_color).Chain(TransformedPoints());
}

std::unique_ptr<CDxfPrimitive> CDxfEllipse::Clone() const {
    return std::make_unique<CDxfEllipse>(*this);
}

} // namespace dxf
