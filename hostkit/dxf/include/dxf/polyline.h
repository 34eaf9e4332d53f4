// CDxfPolyline: a chain of segments through an ordered list of CDxfVertex entities, open or
// closed (flag bit 1). A vertex with a bulge (DXF group 42) starts an arc segment: the bulge is
// the tangent of a quarter of its included angle, positive counter-clockwise; arcs are measured,
// drawn and binary-written as chords, 64 to the full turn. A 2D polyline lies at its elevation
// in its object coordinate system (the reader gives it a transform to world coordinates).
//
// A polyface mesh (flag bit 64) holds position vertices (vertex flag 64 or 192) and face records
// (vertex flag 128 alone) whose groups 71-74 give up to four 1-based position numbers, negative
// where the edge that starts at that corner is invisible; only visible edges are drawn. Widths
// are not held. CDxfLWPolyline is what the reader builds for a lightweight polyline; it behaves
// as a POLYLINE in every other respect.
#pragma once

#include "dxf/primitive.h"

#include <memory>
#include <vector>

namespace dxf {

class CDxfVertex : public CDxfPrimitive {
public:
    CDxfVertex() { m_typeName = "VERTEX"; }
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    const CVector& GetPosition() const { return m_position; }
    void SetPosition(const CVector& v) { m_position = v; }
    double GetBulge() const { return m_bulge; }
    void SetBulge(double b) { m_bulge = b; }
    int GetVertexFlags() const { return m_vertexFlags; }
    void SetVertexFlags(int flags) { m_vertexFlags = flags; }
    // Groups 71-74 of a face record; 0 where unused.
    int GetFaceIndex(int i) const { return m_face[i]; }
    void SetFaceIndex(int i, int index) { m_face[i] = index; }
    // A face record of a polyface mesh rather than a position.
    bool IsFaceRecord() const { return (m_vertexFlags & 128) != 0 && (m_vertexFlags & 64) == 0; }

    void WriteDxf(OutputFile& file) override;
    std::unique_ptr<CDxfPrimitive> Clone() const override;

protected:
    void SerializeMembers(classlib::CArchive& ar) override;

private:
    CVector m_position;
    double m_bulge = 0.0;
    int m_vertexFlags = 0;
    int m_face[4] = {0, 0, 0, 0};
};

class CDxfPolyline : public CDxfPrimitive {
public:
    using Vertices = std::vector<std::unique_ptr<CDxfVertex>>;

    CDxfPolyline() { m_typeName = "POLYLINE"; }
    CDxfPolyline(const CDxfPolyline& o);
    CDxfPolyline& operator=(const CDxfPolyline& o);
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    int GetFlags() const { return m_flags; }
    void SetFlags(int flags) { m_flags = flags; }
    bool IsClosed() const { return (m_flags & 1) != 0; }
    bool IsPolyfaceMesh() const { return (m_flags & 64) != 0; }
    // The z of a 2D polyline's plane in its object coordinates (its vertices carry it too).
    double GetElevation() const { return m_elevation; }
    void SetElevation(double z) { m_elevation = z; }
    // Groups 71 and 72: the vertex counts of a polygon mesh (flag bit 16).
    int GetMeshCountM() const { return m_meshM; }
    int GetMeshCountN() const { return m_meshN; }
    void SetMeshCounts(int m, int n) {
        m_meshM = m;
        m_meshN = n;
    }
    void RemoveAllVertices() { m_vertices.clear(); }

    // The vertices, in order; owned by the polyline. Null entries are skipped.
    Vertices& vertices() { return m_vertices; }
    const Vertices& vertices() const { return m_vertices; }
    CDxfVertex* AddVertex(const CVector& position, std::string_view layer);

    // What is drawn, untransformed: chains of points, each drawn from point to point. An
    // ordinary polyline gives one chain with its arcs as chords, its closing segment included
    // when closed; a polyface mesh one chain per run of visible face edges.
    std::vector<std::vector<CVector>> Chains() const;

    void UpdateExtents() override;
    long long MeasureCost() const override;
    void WriteBinary(OutputFile& file, const LayerList& layers, const ColorList& colors) override;
    void WriteDxf(OutputFile& file) override;
    void Draw(QPainter& dc) override;
    std::unique_ptr<CDxfPrimitive> Clone() const override;

protected:
    void SerializeMembers(classlib::CArchive& ar) override;
    std::vector<CVector> TransformedPositions() const;

    // The vertex points with the chords of bulged segments between them; closed polylines end
    // before the closing segment's end (the first point).
    std::vector<CVector> OutlinePoints() const;
    std::vector<std::vector<CVector>> FaceChains() const;
    // The position vertices of a polyface mesh, in order (face numbers count these).
    std::vector<const CDxfVertex*> MeshPositions() const;

    int m_flags = 0;
    double m_elevation = 0.0;
    int m_meshM = 0;
    int m_meshN = 0;
    Vertices m_vertices;
};

class CDxfLWPolyline : public CDxfPolyline {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    std::unique_ptr<CDxfPrimitive> Clone() const override;
};

} // namespace dxf
