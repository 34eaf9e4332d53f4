/*
 * Shows a dimension in one of two ways: through a placed copy of its block or, when it has none,
 * through an outline and a distance text worked out from its points. UpdateExtents, WriteBinary
 * and Draw each try WithBlockClone first and turn to BuildGraphics when that returns false. The
 * DXF output takes neither way and writes the members as they are.
 */
#include "dxf/dimension.h"

#include "archive_io.h"
#include "binary_out.h"
#include "dxf/block.h"
#include "entity_draw.h"
#include "expansion_guard.h"
#include "group_writer.h"
#include "text_codec.h"

#include <charconv>
#include <cmath>

namespace dxf {

using namespace detail;

const classlib::CRuntimeClass CDxfDimension::runtimeClass =
    classlib::CRuntimeClass::Make<CDxfDimension>("CDxfDimension", classlib::VERSIONABLE_SCHEMA | 1,
                                                 &CDxfPrimitive::runtimeClass);

void CDxfDimension::SerializeMembers(classlib::CArchive& ar) {
    CDxfPrimitive::SerializeMembers(ar);
    Io(ar, m_blockName);
    m_definitionPoint.Serialize(ar);
    m_textPoint.Serialize(ar);
    m_insertionPoint.Serialize(ar);
    m_extLine1Point.Serialize(ar);
    m_extLine2Point.Serialize(ar);
    Io(ar, m_angle);
    IoInt(ar, m_aligned);
    // The archive holds just the block's name, so after loading the dimension uses its built
    // graphics until the pointer is set again.
    if (ar.IsLoading())
        m_block = nullptr;
}

// Rounds to four decimals and puts no zero before the point: 12.5 gives 125000 and then "12.5000",
// while 0.05 gives 500, is padded to 0500 and becomes ".0500".
std::string CDxfDimension::FormatDistance(double d) {
    // From 1e14 on, the scaled value would come near the end of the 64-bit range. The buffer holds
    // the longest double, 309 digits before the point.
    if (!std::isfinite(d) || d >= 1e14) {
        char buf[400];
        auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed, 4);
        return ec == std::errc() ? std::string(buf, ptr) : std::string();
    }
    const long long v = std::llround(d * 10000.0);
    std::string digits = std::to_string(v < 0 ? -v : v);
    if (digits.size() < 4)
        digits.insert(0, 4 - digits.size(), '0');
    digits.insert(digits.size() - 4, ".");
    if (v < 0)
        digits.insert(0, "-");
    return digits;
}

// Works out the corners and the text, all under the current transform. The extension lines run
// from a to b and from c to d, and the dimension line from b to d.
CDxfDimension::Graphics CDxfDimension::BuildGraphics() const {
    const CMatrix& m = m_transform;
    const CVector& p10 = m_definitionPoint;
    const CVector& p13 = m_extLine1Point;
    const CVector& p14 = m_extLine2Point;
    Graphics g;
    if (m_aligned != 0) {
        g.a = m.Apply(p14);
        g.c = m.Apply(p13);
        g.b = m.Apply(p10);
        // Completes the parallelogram: p13 (0, 0), p14 (10, 0) and p10 (10, 5) give (0, 5).
        g.d = m.Apply(p13.Plus(p10).Minus(p14));
    } else if (m_angle == 0.0) {
        // The comparison with 0 and 90 is exact; an angle a hair off takes the general branch and
        // gets nearly the same corners with some rounding.
        g.a = m.Apply(p13);
        g.c = m.Apply(p14);
        g.b = m.Apply(CVector(p13.GetX(), p10.GetY(), p10.GetZ()));
        g.d = m.Apply(p10);
    } else if (m_angle == 90.0) {
        g.a = m.Apply(p13);
        g.c = m.Apply(p14);
        g.b = m.Apply(CVector(p10.GetX(), p13.GetY(), p10.GetZ()));
        g.d = m.Apply(p10);
    } else {
        // Turns the points back about p14 so that the dimension line lies level, picks the corners
        // there and turns them forward again. With 180 degrees, p14 (0, 0), p13 (10, 0) and p10
        // (0, 5), the turned corner (-10, -5) comes back as (10, 5).
        auto about14 = [&](double deg) {
            return CMatrix::Translation(CVector(-p14.GetX(), -p14.GetY(), -p14.GetZ()))
                .Then(CMatrix::RotationZ(CMath::DegToRad(deg)))
                .Then(CMatrix::Translation(p14));
        };
        const CMatrix rPlus = about14(m_angle), rMinus = about14(-m_angle);
        const CVector gp = rMinus.Apply(p13), hp = rMinus.Apply(p10);
        g.a = m.Apply(p13);
        g.c = m.Apply(p14);
        g.b = rPlus.Then(m).Apply(CVector(gp.GetX(), hp.GetY(), gp.GetZ()));
        g.d = rPlus.Then(m).Apply(CVector(p14.GetX(), hp.GetY(), hp.GetZ()));
    }
    // Copies just the part shared by all primitives, the transform included. It brings the
    // dimension's type name along, so the name is set again afterwards.
    static_cast<CDxfPrimitive&>(g.text) = *this;
    g.text.SetTypeName("TEXT");
    g.text.SetAlignPoint(m_textPoint);
    g.text.SetHAlign(1);
    g.text.SetVAlign(1);
    g.text.SetHeight(20);
    double rotation = m_angle;
    if (m_aligned != 0) {
        const CVector u = p14.Minus(p13);
        const double len = u.Length();
        double theta = 0.0;
        // Points that coincide have no direction, and dividing by their distance would fail; the
        // angle then stays 0.
        if (len >= 0.00001) {
            theta = CMath::RadToDeg(std::acos(u.GetX() / len));
            if (u.GetY() < 0)
                theta = -theta;
            // Keeps the text from standing on its head when the direction points left: (-1, 1)
            // gives 135 and then 315 degrees, the same as -45.
            if (u.GetX() < 0)
                theta += 180.0;
        }
        rotation = m_angle + theta;
    } else if (m_angle != 0.0 && m_angle != 90.0) {
        rotation = m_angle + 180.0;
    }
    g.text.SetRotation(rotation);
    g.text.SetText(FormatDistance(g.a.DistanceTo(g.c)));
    return g;
}

// False means there is no block. A block refused by the guard still gives true, so the caller then
// shows nothing and does not fall back to the built graphics.
template <typename Op> bool CDxfDimension::WithBlockClone(Op op) {
    if (!m_block)
        return false;
    ExpansionGuard guard;
    // The cost is charged before the copy, so a block that is too large is refused without being
    // cloned.
    if (!guard.ok() || !ExpansionGuard::Spend(BlockCost(*m_block)))
        return true;
    std::unique_ptr<CDxfPrimitive> copy = m_block->Clone();
    auto* clone = static_cast<CDxfBlock*>(copy.get());
    // Gives the copy the dimension's own common properties and leaves the shared block untouched.
    // The transform is overwritten too, so SetTransform has to come after this line.
    static_cast<CDxfPrimitive&>(*clone) = *this;
    const CVector b = clone->GetBasePoint();
    clone->SetTransform(CMatrix::Translation(m_insertionPoint.Plus(b)).Then(m_transform));
    op(*clone);
    return true;
}

void CDxfDimension::UpdateExtents() {
    if (WithBlockClone([&](CDxfBlock& clone) {
            clone.UpdateExtents();
            m_extents = clone.GetExtents();
        }))
        return;
    Graphics g = BuildGraphics();
    CDoubleRect box(g.a, g.c);
    box.Include(g.b);
    box.Include(g.d);
    // The text is newly built and has no extents of its own until this call.
    g.text.UpdateExtents();
    box.Include(g.text.GetExtents());
    m_extents = box;
}

void CDxfDimension::WriteBinary(OutputFile& file, const LayerList& layers,
                                const ColorList& colors) {
    if (WithBlockClone([&](CDxfBlock& clone) { clone.WriteBinary(file, layers, colors); }))
        return;
    // Without a block: the outline A, B, D, C as a closed polyline record, then the text.
    Graphics g = BuildGraphics();
    {
        BinaryOut out(file);
        out.Tag("LINS");
        // Four points take 64 bytes; the flag, the 4 zeros, the count and 13 bytes of common
        // header make 22.
        out.Int32(16 * 4 + 22);
        AppendCommonHeader(out, layers, colors);
        out.Byte(1);
        out.Repeat(0, 4);
        out.Int32(4);
        // The order goes round the outline; a, b, c, d would cross it.
        for (const CVector* p : {&g.a, &g.b, &g.d, &g.c}) {
            out.Double(p->GetX());
            out.Double(p->GetY());
        }
    }
    // The text's points are already placed through BuildGraphics' transform copy.
    g.text.WriteBinary(file, layers, colors);
}

void CDxfDimension::WriteDxf(OutputFile& file) {
    CDxfPrimitive::WriteDxf(file);
    WriteGroupText(file, 2, m_blockName);
    WriteGroupPoint(file, 10, m_definitionPoint);
    WriteGroupPoint(file, 11, m_textPoint);
    // The tolerance of the comparison also leaves out a point within 0.00001 of the origin on each
    // axis.
    if (m_insertionPoint.IsNotEqual(CVector()))
        WriteGroupPoint(file, 12, m_insertionPoint);
    WriteGroupPoint(file, 13, m_extLine1Point);
    WriteGroupPoint(file, 14, m_extLine2Point);
    WriteGroupReal(file, 50, m_angle);
    if (m_aligned != 0)
        file.Write(" 70\r\n     1\r\n");
}

void CDxfDimension::Draw(QPainter& dc) {
    if (WithBlockClone([&](CDxfBlock& clone) { clone.Draw(dc); }))
        return;
    Graphics g = BuildGraphics();
    {
        // The inner scope ends this pen before the text uses the same painter.
        EntityPen pen(dc, m_lineType, m_lineTypeScale, m_color);
        pen.MoveTo(g.a);
        pen.LineTo(g.b);
        pen.MoveTo(g.c);
        pen.LineTo(g.d);
        pen.MoveTo(g.b);
        pen.LineTo(g.d);
    }
    g.text.Draw(dc);
}

std::unique_ptr<CDxfPrimitive> CDxfDimension::Clone() const {
    return std::make_unique<CDxfDimension>(*this);
}

} // namespace dxf
