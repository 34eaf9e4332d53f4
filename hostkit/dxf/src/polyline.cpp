/*
 * Implements polylines and their vertices, where a vertex is either a position or, in a polyface
 * mesh, a face record naming positions by number. OutlinePoints turns bulges into arc points and
 * FaceChains turns face records into runs of visible edges; both return untransformed coordinates.
 * Drawing, extents and the binary output apply m_transform to the points afterwards, while the DXF
 * text writes the vertices as stored. Vertex slots may be null, so the loops over them test each
 * one.
 */
#include "dxf/polyline.h"

#include "archive_io.h"
#include "binary_out.h"
#include "curve_steps.h"
#include "entity_draw.h"
#include "group_writer.h"
#include "text_codec.h"

namespace dxf {

using namespace detail;

const classlib::CRuntimeClass CDxfLWPolyline::runtimeClass =
    classlib::CRuntimeClass::Make<CDxfLWPolyline>(
        "CDxfLWPolyline", classlib::VERSIONABLE_SCHEMA | 2, &CDxfPolyline::runtimeClass);

// Schema 2 adds the elevation and mesh counts of a polyline and the bulge, flags and face
// numbers of a vertex; schema 1 archives load without them.
const classlib::CRuntimeClass CDxfPolyline::runtimeClass =
    classlib::CRuntimeClass::Make<CDxfPolyline>("CDxfPolyline", classlib::VERSIONABLE_SCHEMA | 2,
                                                &CDxfPrimitive::runtimeClass);

void CDxfPolyline::SerializeMembers(classlib::CArchive& ar) {
    CDxfPrimitive::SerializeMembers(ar);
    IoInt(ar, m_flags);
    SerializeOwned<CDxfVertex>(ar, m_vertices);
    // A schema 1 archive holds no more data for this object, so reading on would consume what
    // follows it; these members then keep the values they had.
    if (ar.IsStoring() || ar.GetObjectSchema() >= 2) {
        Io(ar, m_elevation);
        IoInt(ar, m_meshM);
        IoInt(ar, m_meshN);
    }
}

const classlib::CRuntimeClass CDxfVertex::runtimeClass = classlib::CRuntimeClass::Make<CDxfVertex>(
    "CDxfVertex", classlib::VERSIONABLE_SCHEMA | 2, &CDxfPrimitive::runtimeClass);

void CDxfVertex::SerializeMembers(classlib::CArchive& ar) {
    CDxfPrimitive::SerializeMembers(ar);
    m_position.Serialize(ar);
    if (ar.IsStoring() || ar.GetObjectSchema() >= 2) {
        Io(ar, m_bulge);
        IoInt(ar, m_vertexFlags);
        for (int& f : m_face)
            IoInt(ar, f);
    }
}

// Bulge, flags and face numbers are left out when zero. Face numbers map to groups 71 to 74, so
// m_face[2] goes out as 73.
void CDxfVertex::WriteDxf(OutputFile& file) {
    CDxfPrimitive::WriteDxf(file);
    WriteGroupPoint(file, 10, m_position);
    if (m_bulge != 0.0)
        WriteGroupReal(file, 42, m_bulge);
    if (m_vertexFlags != 0)
        WriteGroupInt6(file, 70, m_vertexFlags);
    for (int i = 0; i < 4; ++i)
        if (m_face[i] != 0)
            WriteGroupInt6(file, 71 + i, m_face[i]);
}

std::unique_ptr<CDxfPrimitive> CDxfVertex::Clone() const {
    return std::make_unique<CDxfVertex>(*this);
}

// Copies each vertex into a new object, since the list owns its vertices; null slots stay null so
// that places in the list do not shift.
CDxfPolyline::CDxfPolyline(const CDxfPolyline& o)
    : CDxfPrimitive(o), m_flags(o.m_flags), m_elevation(o.m_elevation), m_meshM(o.m_meshM),
      m_meshN(o.m_meshN) {
    m_vertices.reserve(o.m_vertices.size());
    for (const auto& v : o.m_vertices)
        m_vertices.push_back(v ? std::make_unique<CDxfVertex>(*v) : nullptr);
}

CDxfPolyline& CDxfPolyline::operator=(const CDxfPolyline& o) {
    // Without this test, clearing the own vertices below would also empty the source.
    if (this == &o)
        return *this;
    CDxfPrimitive::operator=(o);
    m_flags = o.m_flags;
    m_elevation = o.m_elevation;
    m_meshM = o.m_meshM;
    m_meshN = o.m_meshN;
    RemoveAllVertices();
    for (const auto& v : o.m_vertices)
        m_vertices.push_back(v ? std::make_unique<CDxfVertex>(*v) : nullptr);
    return *this;
}

CDxfVertex* CDxfPolyline::AddVertex(const CVector& position, std::string_view layer) {
    auto v = std::make_unique<CDxfVertex>();
    v->SetPosition(position);
    v->SetLayer(layer);
    m_vertices.push_back(std::move(v));
    // The polyline keeps ownership; the pointer stays valid when the list grows, because only the
    // unique_ptr moves, not the vertex.
    return m_vertices.back().get();
}

std::vector<CVector> CDxfPolyline::TransformedPositions() const {
    std::vector<CVector> pts;
    if (IsPolyfaceMesh()) {
        for (const CDxfVertex* v : MeshPositions())
            pts.push_back(m_transform.Apply(v->GetPosition()));
        return pts;
    }
    pts = OutlinePoints();
    for (CVector& p : pts)
        p = m_transform.Apply(p);
    return pts;
}

std::vector<CVector> CDxfPolyline::OutlinePoints() const {
    // Null slots are dropped first so that each segment joins two real neighbours.
    std::vector<const CDxfVertex*> vs;
    vs.reserve(m_vertices.size());
    for (const auto& v : m_vertices)
        if (v)
            vs.push_back(v.get());
    std::vector<CVector> pts;
    pts.reserve(vs.size());
    const std::size_t n = vs.size();
    for (std::size_t i = 0; i < n; ++i) {
        pts.push_back(vs[i]->GetPosition());
        // The last vertex has a segment only in a closed outline: with n = 3, vertex 2 then leads
        // back to vertex (2 + 1) % 3 = 0.
        const bool hasSegment = i + 1 < n || (IsClosed() && n >= 2);
        if (hasSegment && vs[i]->GetBulge() != 0.0)
            AppendBulgeArc(vs[i]->GetPosition(), vs[(i + 1) % n]->GetPosition(), vs[i]->GetBulge(),
                           pts);
    }
    return pts;
}

std::vector<const CDxfVertex*> CDxfPolyline::MeshPositions() const {
    std::vector<const CDxfVertex*> out;
    for (const auto& v : m_vertices)
        if (v && !v->IsFaceRecord())
            out.push_back(v.get());
    return out;
}

// Cuts each face at its hidden edges; a negative number hides the edge that starts at that vertex.
// Numbers 1, 2, -3, 4 give the chain 1-2-3, skip the edge from 3 to 4, then give 4-1.
std::vector<std::vector<CVector>> CDxfPolyline::FaceChains() const {
    const std::vector<const CDxfVertex*> positions = MeshPositions();
    std::vector<std::vector<CVector>> chains;
    for (const auto& f : m_vertices) {
        if (!f || !f->IsFaceRecord())
            continue;
        int index[4], k = 0;
        bool valid = true;
        for (int i = 0; i < 4; ++i) {
            const int x = f->GetFaceIndex(i);
            // Zero entries are skipped, so a triangle has k = 3 and its last edge wraps to the
            // first corner through i % k.
            if (x == 0)
                continue;
            // Widened before negation because the lowest int has no positive counterpart.
            const long long a = x < 0 ? -static_cast<long long>(x) : x;
            if (a > static_cast<long long>(positions.size()))
                valid = false;
            index[k++] = x;
        }
        // One number beyond the position count drops the whole face, and fewer than two corners
        // make no edge.
        if (!valid || k < 2)
            continue;
        auto at = [&](int i) {
            const int x = index[i % k];
            return positions[static_cast<std::size_t>(x < 0 ? -x : x) - 1]->GetPosition();
        };
        std::vector<CVector> chain;
        for (int i = 0; i < k; ++i) {
            if (index[i] < 0) { // this edge is hidden
                if (chain.size() >= 2)
                    chains.push_back(std::move(chain));
                chain.clear();
                continue;
            }
            if (chain.empty())
                chain.push_back(at(i));
            chain.push_back(at(i + 1));
        }
        if (chain.size() >= 2)
            chains.push_back(std::move(chain));
    }
    return chains;
}

// Repeats the first point to close an outline, since a chain carries no closed flag; fewer than
// two points yield no chain.
std::vector<std::vector<CVector>> CDxfPolyline::Chains() const {
    if (IsPolyfaceMesh())
        return FaceChains();
    std::vector<CVector> pts = OutlinePoints();
    if (pts.size() >= 2 && IsClosed())
        pts.push_back(pts[0]);
    std::vector<std::vector<CVector>> out;
    if (pts.size() >= 2)
        out.push_back(std::move(pts));
    return out;
}

// Starts at 1 and adds 65 for each bulged vertex and 1 for every other slot: four vertices with
// one bulge cost 1 + 65 + 3 = 69.
long long CDxfPolyline::MeasureCost() const {
    long long cost = 1;
    for (const auto& v : m_vertices)
        cost += v && v->GetBulge() != 0.0 ? 65 : 1;
    return cost;
}

void CDxfPolyline::UpdateExtents() {
    const auto pts = TransformedPositions();
    // Without points the earlier extents stay in place.
    if (pts.empty())
        return;
    CDoubleRect box(pts[0], pts[0]);
    for (std::size_t i = 1; i < pts.size(); ++i)
        box.Include(pts[i]);
    m_extents = box;
}

void CDxfPolyline::WriteBinary(OutputFile& file, const LayerList& layers, const ColorList& colors) {
    if (!IsPolyfaceMesh()) {
        WriteLinesRecord(file, layers, colors, TransformedPositions(), IsClosed());
        return;
    }
    // A mesh: each run of visible edges as an open chain.
    for (std::vector<CVector>& chain : FaceChains()) {
        for (CVector& p : chain)
            p = m_transform.Apply(p);
        WriteLinesRecord(file, layers, colors, chain, false);
    }
}

// The order is fixed: header groups, then each vertex, then SEQEND to end the sequence that group
// 66 announces. The header point has constant zeros for X and Y, and its Z carries the elevation.
void CDxfPolyline::WriteDxf(OutputFile& file) {
    CDxfPrimitive::WriteDxf(file);
    file.Write(" 10\r\n0.0\r\n 20\r\n0.0\r\n 30\r\n");
    file.Write(m_elevation == 0.0 ? std::string("0.0") : FormatFixed6(m_elevation));
    file.Write("\r\n 66\r\n     1\r\n");
    if (m_flags != 0)
        WriteGroupInt6(file, 70, m_flags);
    if (IsPolyfaceMesh()) {
        // Readers size the mesh from its counts of positions and faces.
        const int positions = static_cast<int>(MeshPositions().size());
        int faces = 0;
        for (const auto& v : m_vertices)
            faces += v && v->IsFaceRecord() ? 1 : 0;
        WriteGroupInt6(file, 71, positions);
        WriteGroupInt6(file, 72, faces);
    } else if (m_meshM != 0 || m_meshN != 0) {
        WriteGroupInt6(file, 71, m_meshM);
        WriteGroupInt6(file, 72, m_meshN);
    }
    for (const auto& v : m_vertices)
        if (v)
            v->WriteDxf(file);
    file.Write("  0\r\nSEQEND\r\n");
}

void CDxfPolyline::Draw(QPainter& dc) {
    const auto chains = Chains();
    if (chains.empty())
        return;
    EntityPen pen(dc, m_lineType, m_lineTypeScale, m_color);
    // Taken by value, because the list is const and the transform is applied to the copy; one pen
    // serves all chains.
    for (auto chain : chains) {
        for (CVector& p : chain)
            p = m_transform.Apply(p);
        pen.Chain(chain);
    }
}

std::unique_ptr<CDxfPrimitive> CDxfPolyline::Clone() const {
    return std::make_unique<CDxfPolyline>(*this);
}

std::unique_ptr<CDxfPrimitive> CDxfLWPolyline::Clone() const {
    return std::make_unique<CDxfLWPolyline>(*this);
}

} // namespace dxf
