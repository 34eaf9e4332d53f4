/*
 * Keeps the properties that the drawing entities share and writes them as archive data, binary
 * records and DXF groups. CDxfSolid and CDxfText call SerializeMembers and WriteDxf here first and
 * then add their own data. Layer and colour are held as values and become list indexes only when a
 * binary record is written.
 */
#include "dxf/primitive.h"

#include "archive_io.h"
#include "binary_out.h"
#include "dxf/colors.h"
#include "group_writer.h"

namespace dxf {

using namespace detail;

const classlib::CRuntimeClass CDxfPrimitive::runtimeClass =
    classlib::CRuntimeClass::Make<CDxfPrimitive>("CDxfPrimitive", classlib::VERSIONABLE_SCHEMA | 1,
                                                 &classlib::CObject::runtimeClass);

CDxfPrimitive::CDxfPrimitive() = default;

void CDxfPrimitive::Serialize(classlib::CArchive& ar) {
    SerializeMembers(ar);
    // NoteLoaded runs last, so it gets an object whose members are already filled, and it is
    // skipped when storing.
    if (ar.IsLoading())
        NoteLoaded(this);
}

// One sequence serves loading and storing alike, so the order of these calls is the archive layout
// and has to stay as it is.
void CDxfPrimitive::SerializeMembers(classlib::CArchive& ar) {
    m_transform.Serialize(ar);
    Io(ar, m_typeName);
    Io(ar, m_layer);
    // A local of fixed width carries the handle both ways: the archive either reads it or
    // overwrites it, and assigning it back changes nothing when storing.
    std::int32_t handle = m_handle;
    Io(ar, handle);
    m_handle = handle;
    Io(ar, m_lineType);
    Io(ar, m_lineTypeScale);
    Io(ar, m_color);
    Io(ar, m_paperSpace);
    std::int32_t user = m_userData;
    Io(ar, user);
    m_userData = user;
    m_extrusion.Serialize(ar);
    m_extents.Serialize(ar);
}

// A copy starts with m_userData and m_jwLayer at 0 instead of taking over the source's values.
CDxfPrimitive::CDxfPrimitive(const CDxfPrimitive& o)
    : m_transform(o.m_transform), m_typeName(o.m_typeName), m_layer(o.m_layer),
      m_handle(o.m_handle), m_lineType(o.m_lineType), m_lineTypeScale(o.m_lineTypeScale),
      m_color(o.m_color), m_paperSpace(o.m_paperSpace), m_userData(0), m_extrusion(o.m_extrusion),
      m_extents(o.m_extents), m_jwLayer(0), m_outputGroup(o.m_outputGroup) {}

CDxfPrimitive& CDxfPrimitive::operator=(const CDxfPrimitive& o) {
    if (this == &o)
        return *this;
    m_transform = o.m_transform;
    m_typeName = o.m_typeName;
    m_layer = o.m_layer;
    m_handle = o.m_handle;
    m_lineType = o.m_lineType;
    m_lineTypeScale = o.m_lineTypeScale;
    m_color = o.m_color;
    m_paperSpace = o.m_paperSpace;
    m_extrusion = o.m_extrusion;
    m_extents = o.m_extents;
    return *this;
}

CDxfPrimitive::~CDxfPrimitive() = default;

// A layer missing from the list gives 0, the same result as the first entry.
std::uint8_t CDxfPrimitive::LayerIndexIn(const LayerList& layers) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == m_layer)
            return static_cast<std::uint8_t>(i & 0xFF);
    return 0;
}

std::uint8_t CDxfPrimitive::ColorIndexIn(const ColorList& colors) const {
    for (std::size_t i = 0; i < colors.size(); ++i)
        if (colors[i] == m_color)
            return static_cast<std::uint8_t>(i & 0xFF);
    return 0;
}

void CDxfPrimitive::WriteBinary(OutputFile& file, const LayerList& layers,
                                const ColorList& colors) {
    BinaryOut out(file);
    AppendCommonHeader(out, layers, colors);
}

// Appends 13 bytes, five single ones and a double. The record lengths in WriteLinesRecord and
// CDxfSolid::WriteBinary count them, so a field added here changes both.
void CDxfPrimitive::AppendCommonHeader(BinaryOut& out, const LayerList& layers,
                                       const ColorList& colors) const {
    out.Byte(LayerIndexIn(layers));
    out.Byte(0x30);
    out.Byte(1);
    out.Double(1.0);
    out.Byte(static_cast<std::uint8_t>(LineStyleFromName(m_lineType) + 1));
    out.Byte(ColorIndexIn(colors));
}

void CDxfPrimitive::WriteLinesRecord(OutputFile& file, const LayerList& layers,
                                     const ColorList& colors, const std::vector<CVector>& pts,
                                     bool closed) const {
    const std::int32_t n = static_cast<std::int32_t>(pts.size());
    BinaryOut out(file);
    out.Tag("LINS");
    // The length leaves out the tag and itself: 13 header bytes, the closed flag, 4 zeros and the
    // 4-byte count make 22, and each point adds two doubles. Three points give 70.
    out.Int32(16 * n + 22);
    AppendCommonHeader(out, layers, colors);
    out.Byte(closed ? 1 : 0);
    out.Repeat(0, 4);
    out.Int32(n);
    for (const CVector& p : pts) {
        out.Double(p.GetX());
        out.Double(p.GetY());
    }
}

void CDxfPrimitive::WriteDxf(OutputFile& file) {
    WriteGroupText(file, 0, m_typeName);
    if (!m_layer.empty())
        WriteGroupText(file, 8, m_layer);
    if (m_handle >= 0)
        WriteGroupInt(file, 5, m_handle);
    // Line type, scale and extrusion are written only when they differ from the defaults a DXF
    // reader assumes.
    if (m_lineType != "BYLAYER")
        WriteGroupText(file, 6, m_lineType);
    if (m_lineTypeScale != 1.0)
        WriteGroupReal(file, 48, m_lineTypeScale);
    if (m_color != 0)
        WriteGroupInt(file, 62, m_color);
    if (m_paperSpace != 0)
        WriteGroupInt(file, 67, m_paperSpace);
    if (m_extrusion.IsNotEqual(CVector(0, 0, 1, 1)))
        WriteGroupPoint(file, 210, m_extrusion);
}

void CDxfPrimitive::Draw(QPainter&) {}

std::unique_ptr<CDxfPrimitive> CDxfPrimitive::Clone() const {
    return std::make_unique<CDxfPrimitive>(*this);
}

} // namespace dxf
