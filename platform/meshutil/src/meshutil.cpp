// The working state of the polygon utilities and their exports.
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include <polyclipping/clipper.hpp>

#include <limits>

#include "meshutil/meshutil.h"
#include "tessellate.h"
#include "tlos/dynlib.h"

namespace meshutil {
namespace {

namespace cl = ClipperLib;

struct P3 {
    double x = 0.0, y = 0.0, z = 0.0;
};
P3 operator-(const P3& a, const P3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
P3 operator+(const P3& a, const P3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
P3 operator*(const P3& a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
double Dot(const P3& a, const P3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
P3 Cross(const P3& a, const P3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// A zero vector comes back as zero instead of being divided by its length, which would give NaN.
P3 Unit(const P3& a) {
    const double l = std::sqrt(Dot(a, a));
    return l > 0 ? a * (1.0 / l) : P3{};
}

// source stays -1 for a point that clipping created on an edge, as no single input vertex stands
// behind it.
struct Vertex {
    P3 p;
    P3 normal;
    double u = 0.0, v = 0.0;
    int source = -1; // index of the input vertex
};

// A contour as indices into the state's vertex table.
using Ring = std::vector<int>;

struct Face {
    Ring outer;
    std::vector<Ring> holes;
};

// Bit j of edges belongs to the edge from vertex j to the next one. The byte has room for eight
// edges; later ones carry no mark.
struct ResultPolygon {
    std::vector<Vertex> vertices;
    std::uint8_t edges = 0;
};

// The working state shared by the calls from input to reading. Contours become vertices that
// faces, pendingHoles and region refer to by index, so the table only grows until Mut_Clear
// replaces the whole state. AssignPendingHoles moves waiting holes into faces; MakeFaceResults or
// MakeSolid then fills results and sets resultsMade. The read functions answer only once
// Mut_BeginResult has set resultsReady. A new face, hole or cut drops the results again.
struct State {
    std::vector<Vertex> vertices;
    bool hasNormals = false;
    bool hasTexCoords = false;
    std::vector<Face> faces;
    std::vector<Ring> pendingHoles;
    std::vector<Ring> region;
    bool cut = false;
    bool given = false; // a face or region was given (cutting may leave no face)
    bool resultsMade = false;
    bool resultsReady = false;
    std::vector<ResultPolygon> results;
};

State& S() {
    static State state;
    return state;
}

// Newell's normal of a contour: its direction gives the contour's winding.
P3 Newell(const Ring& ring) {
    const auto& v = S().vertices;
    P3 n;
    // The sum is twice the enclosed area along each axis, so concave contours work too. The square
    // (0,0), (1,0), (1,1), (0,1) in the xy plane gives (0, 0, 2), walked the other way (0, 0, -2).
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const P3& a = v[static_cast<std::size_t>(ring[i])].p;
        const P3& b = v[static_cast<std::size_t>(ring[(i + 1) % ring.size()])].p;
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

// Projects contours onto the plane across the normal's largest axis, turned so that a contour
// wound like the normal is counter-clockwise.
struct Projection {
    int axis = 2;
    bool flip = false;
    explicit Projection(const P3& n) {
        const double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
        // Dropping the largest component gives the widest view of the face, which cannot collapse
        // to a line while the normal is not zero. Ties prefer x, then y.
        axis = (ax >= ay && ax >= az) ? 0 : (ay >= az ? 1 : 2);
        flip = (axis == 0 ? n.x : axis == 1 ? n.y : n.z) < 0;
    }
    P2 operator()(const P3& p) const {
        // The pairs follow the cycle x, y, z, which keeps the turning sense for a positive normal;
        // negating the first coordinate mirrors it for a negative one. With normal (0, 0, -2),
        // point (3, 5, 0) becomes (-3, 5).
        P2 q = axis == 0 ? P2{p.y, p.z} : axis == 1 ? P2{p.z, p.x} : P2{p.x, p.y};
        if (flip)
            q.x = -q.x;
        return q;
    }
    Ring2 Of(const Ring& ring) const {
        Ring2 r;
        for (int id : ring) {
            r.pts.push_back((*this)(S().vertices[static_cast<std::size_t>(id)].p));
            r.ids.push_back(id);
        }
        return r;
    }
};

// Returns the indices of the appended vertices; null normals or uv leave zeros. The input must
// have passed ValidInput, as nothing is checked here.
Ring AddVertices(int count, const double* points, const double* normals, const double* uv) {
    State& s = S();
    Ring ring;
    for (int i = 0; i < count; ++i) {
        Vertex v;
        v.p = {points[3 * i], points[3 * i + 1], points[3 * i + 2]};
        if (normals)
            v.normal = {normals[3 * i], normals[3 * i + 1], normals[3 * i + 2]};
        if (uv) {
            v.u = uv[2 * i];
            v.v = uv[2 * i + 1];
        }
        v.source = static_cast<int>(s.vertices.size());
        ring.push_back(v.source);
        s.vertices.push_back(v);
    }
    return ring;
}

// NaN and infinity are turned away because the later rounding to integers for clipping has no
// defined result for them.
bool ValidInput(int count, const double* points) {
    if (count < 3 || !points)
        return false;
    for (int i = 0; i < 3 * count; ++i)
        if (!std::isfinite(points[i]))
            return false;
    return true;
}

void ClearResults() {
    State& s = S();
    s.results.clear();
    s.resultsMade = false;
    s.resultsReady = false;
}

// Drops the previous faces and waiting holes but not the vertex table, which already holds the new
// outline when this runs.
void StartFace(Ring outer) {
    State& s = S();
    s.faces.clear();
    s.pendingHoles.clear();
    s.cut = false;
    ClearResults();
    s.faces.push_back(Face{std::move(outer), {}});
    s.given = true;
}

constexpr double kClipScale = 1000.0; // the clipping library works in micrometres

// Rounds to thousandths, so 2400.5 becomes 2400500, and turns the contour counter-clockwise. The
// common direction matters for the non-zero fill in ResolveHoles: two overlapping holes wound
// against each other would sum to 0 where they overlap, and that part would be left standing.
cl::Path ToPath(const Ring2& r) {
    cl::Path path;
    for (const P2& p : r.pts)
        path.emplace_back(static_cast<cl::cInt>(std::llround(p.x * kClipScale)),
                          static_cast<cl::cInt>(std::llround(p.y * kClipScale)));
    if (!cl::Orientation(path))
        cl::ReversePath(path);
    return path;
}

// The vertex for a point of a clipped contour: the given vertex at that place, or a new one on
// the given edge nearest to it, its position and attributes taken along that edge.
int VertexFor(const cl::IntPoint& ip, const std::vector<Ring2>& rings) {
    const P2 q{static_cast<double>(ip.X) / kClipScale, static_cast<double>(ip.Y) / kClipScale};
    // Rounding moves a coordinate by up to 0.5 of a clip unit, so 0.75 still recognises the given
    // vertex. The first match wins, and the outline comes first in rings.
    constexpr double kSame = 0.75 / kClipScale;
    double best = std::numeric_limits<double>::infinity();
    int a = -1, b = -1;
    double t = 0.0;
    for (const Ring2& r : rings) {
        for (std::size_t k = 0; k < r.pts.size(); ++k) {
            const P2& p0 = r.pts[k];
            if (std::fabs(p0.x - q.x) <= kSame && std::fabs(p0.y - q.y) <= kSame)
                return r.ids[k];
            const P2& p1 = r.pts[(k + 1) % r.pts.size()];
            const double dx = p1.x - p0.x, dy = p1.y - p0.y, l2 = dx * dx + dy * dy;
            double u = l2 > 0 ? ((q.x - p0.x) * dx + (q.y - p0.y) * dy) / l2 : 0.0;
            u = std::clamp(u, 0.0, 1.0);
            const double d = std::hypot(p0.x + u * dx - q.x, p0.y + u * dy - q.y);
            if (d < best) {
                best = d;
                a = r.ids[k];
                b = r.ids[(k + 1) % r.pts.size()];
                t = u;
            }
        }
    }
    State& s = S();
    const Vertex va = s.vertices[static_cast<std::size_t>(a)];
    const Vertex vb = s.vertices[static_cast<std::size_t>(b)];
    Vertex v;
    // t was found in the projection, but the blend runs in space, so the new point lies on the
    // given edge whatever the plane. On the edge (0, 0, 0) to (4, 0, 2), t = 0.25 gives (1, 0,
    // 0.5).
    v.p = va.p + (vb.p - va.p) * t;
    v.normal = va.normal + (vb.normal - va.normal) * t;
    v.u = va.u + (vb.u - va.u) * t;
    v.v = va.v + (vb.v - va.v) * t;
    v.source = -1;
    s.vertices.push_back(v);
    return static_cast<int>(s.vertices.size() - 1);
}

// A face minus its holes as faces whose holes lie inside their outlines: holes may cross the
// outline, overlap one another or lie outside it.
std::vector<Face> ResolveHoles(const Face& f) {
    // Without holes the face passes unchanged, keeping its own vertices and skipping the clipper's
    // rounding.
    if (f.holes.empty())
        return {f};
    const Projection proj(Newell(f.outer));
    std::vector<Ring2> rings{proj.Of(f.outer)};
    for (const Ring& h : f.holes)
        rings.push_back(proj.Of(h));
    cl::Clipper clipper;
    clipper.AddPath(ToPath(rings[0]), cl::ptSubject, true);
    for (std::size_t k = 1; k < rings.size(); ++k)
        clipper.AddPath(ToPath(rings[k]), cl::ptClip, true);
    cl::PolyTree tree;
    // Non-zero filling counts an area covered by several holes once. A hole across the full width
    // leaves two outlines, and holes that cover the face leave none.
    clipper.Execute(cl::ctDifference, tree, cl::pftNonZero, cl::pftNonZero);

    auto ringOf = [&](const cl::Path& path) {
        Ring r;
        for (const cl::IntPoint& ip : path)
            r.push_back(VertexFor(ip, rings));
        return r;
    };
    std::vector<Face> out;
    // The root's children are outlines, theirs are holes, and an outline inside a hole is a face
    // of its own. Such islands are appended while the list is walked, so the loop goes by index:
    // growth would invalidate iterators.
    std::vector<const cl::PolyNode*> outers(tree.Childs.begin(), tree.Childs.end());
    for (std::size_t i = 0; i < outers.size(); ++i) {
        Face face{ringOf(outers[i]->Contour), {}};
        for (const cl::PolyNode* hole : outers[i]->Childs) {
            face.holes.push_back(ringOf(hole->Contour));
            outers.insert(outers.end(), hole->Childs.begin(), hole->Childs.end());
        }
        out.push_back(std::move(face));
    }
    return out;
}

// Holes go to the smallest face whose outline holds one of their points (an island inside another
// face's hole takes the holes inside it), else to the first face; then every face is cut.
void AssignPendingHoles() {
    State& s = S();
    if (s.faces.empty()) {
        s.pendingHoles.clear();
        return;
    }
    for (Ring& hole : s.pendingHoles) {
        Face* target = &s.faces.front();
        // 0 stands for no face found yet; after that only a smaller face takes over. A hole inside
        // both a face of area 10000 and an island of area 400 goes to the island.
        double targetArea = 0.0;
        for (Face& f : s.faces) {
            const Projection proj(Newell(f.outer));
            const Ring2 outline = proj.Of(f.outer);
            // A hole may cross the outline: any of its points inside will do.
            const bool inside = std::any_of(hole.begin(), hole.end(), [&](int id) {
                return Contains(outline.pts, proj(s.vertices[static_cast<std::size_t>(id)].p));
            });
            if (!inside)
                continue;
            const double area = std::fabs(SignedArea(outline.pts));
            if (targetArea == 0.0 || area < targetArea) {
                target = &f;
                targetArea = area;
            }
        }
        target->holes.push_back(std::move(hole));
    }
    s.pendingHoles.clear();
    // Collected in a separate list because one face can become several or none while s.faces is
    // being walked. ResolveHoles may add vertices but leaves s.faces alone.
    std::vector<Face> resolved;
    for (const Face& f : s.faces)
        for (Face& r : ResolveHoles(f))
            resolved.push_back(std::move(r));
    s.faces = std::move(resolved);
}

Vertex WithNormal(const Vertex& v, const P3& faceNormal) {
    Vertex out = v;
    if (!S().hasNormals)
        out.normal = faceNormal;
    return out;
}

std::vector<ResultPolygon> TrianglesOf(const Face& f, const Projection& proj, const P3& normal) {
    std::vector<Ring2> holes;
    for (const Ring& h : f.holes)
        holes.push_back(proj.Of(h));
    std::vector<ResultPolygon> out;
    for (const Triangle& t : Triangulate(proj.Of(f.outer), holes)) {
        ResultPolygon r;
        for (int id : t.ids)
            r.vertices.push_back(WithNormal(S().vertices[static_cast<std::size_t>(id)], normal));
        r.edges = t.edges;
        out.push_back(std::move(r));
    }
    return out;
}

// The face as one polygon: its outline, or the outline joined to its holes.
ResultPolygon PolygonOf(const Face& f, const Projection& proj, const P3& normal) {
    ResultPolygon r;
    std::vector<Ring2> holes;
    for (const Ring& h : f.holes)
        holes.push_back(proj.Of(h));
    const Bridged b = BridgeHoles(proj.Of(f.outer), holes);
    // The bridged ring runs counter-clockwise in the projection, like the outline.
    for (std::size_t k = 0; k < b.ids.size(); ++k) {
        r.vertices.push_back(WithNormal(S().vertices[static_cast<std::size_t>(b.ids[k])], normal));
        // A false boundary entry is an edge made by joining a hole and sets the bit: k = 3 adds 8.
        if (k < 8 && !b.boundary[k])
            r.edges |= static_cast<std::uint8_t>(1u << k);
    }
    return r;
}

// The polygon with its vertices in reverse order; edge j becomes edge n - 2 - j.
ResultPolygon Reversed(const ResultPolygon& p) {
    ResultPolygon r;
    r.vertices.assign(p.vertices.rbegin(), p.vertices.rend());
    const int n = static_cast<int>(p.vertices.size());
    for (int j = 0; j < n && j < 8; ++j) {
        // The closing edge keeps its place: for n = 4, j = 3 gives -1, which wraps to 3; the
        // second modulo is needed because % keeps a negative sign. In a triangle, edges value 1
        // (edge 0) becomes 2 (edge 1).
        const int from = ((n - 2 - j) % n + n) % n;
        if (from < 8 && (p.edges >> from) & 1)
            r.edges |= static_cast<std::uint8_t>(1u << j);
    }
    return r;
}

void MakeFaceResults(bool triangulate) {
    State& s = S();
    AssignPendingHoles();
    s.results.clear();
    for (const Face& f : s.faces) {
        const P3 n = Newell(f.outer);
        const Projection proj(n);
        const P3 unit = Unit(n);
        if (triangulate) {
            auto tris = TrianglesOf(f, proj, unit);
            s.results.insert(s.results.end(), tris.begin(), tris.end());
        } else {
            s.results.push_back(PolygonOf(f, proj, unit));
        }
    }
    // Set even when cutting left no face: an empty result still counts as made.
    s.resultsMade = true;
}

void MakeSolid(const P3& offset) {
    State& s = S();
    AssignPendingHoles();
    s.results.clear();
    for (const Face& f : s.faces) {
        const P3 n = Newell(f.outer);
        const Projection proj(n);
        const P3 unit = Unit(n);
        // Sweeping along the face's own normal leaves the face itself facing into the solid.
        const bool along = Dot(n, offset) > 0;
        // A face without holes gives one polygon per cap, one with holes a set of triangles that
        // keep their edge marks.
        std::vector<ResultPolygon> cap;
        if (f.holes.empty())
            cap.push_back(PolygonOf(f, proj, unit));
        else
            cap = TrianglesOf(f, proj, unit);
        for (const ResultPolygon& c : cap) {
            // bottom stays in the face's place and must look against the sweep; top is moved by
            // offset and must look along it. Exactly one of the two is therefore reversed.
            ResultPolygon bottom = along ? Reversed(c) : c;
            ResultPolygon top = along ? c : Reversed(c);
            for (Vertex& v : bottom.vertices)
                v.normal = along ? unit * -1.0 : unit;
            for (Vertex& v : top.vertices) {
                v.p = v.p + offset;
                v.normal = along ? unit : unit * -1.0;
            }
            s.results.push_back(std::move(bottom));
            s.results.push_back(std::move(top));
        }
        // Side quads: holes run against the outline, so every quad faces out of the solid.
        std::vector<Ring> rings{f.outer};
        // A hole running the same way as the outline is turned on a copy, so the face itself keeps
        // its contours.
        for (const Ring& h : f.holes) {
            Ring r = h;
            if (Dot(Newell(r), n) > 0)
                std::reverse(r.begin(), r.end());
            rings.push_back(std::move(r));
        }
        for (const Ring& ring : rings) {
            for (std::size_t i = 0; i < ring.size(); ++i) {
                const Vertex& a = s.vertices[static_cast<std::size_t>(ring[i])];
                const Vertex& b = s.vertices[static_cast<std::size_t>(ring[(i + 1) % ring.size()])];
                Vertex a2 = a, b2 = b;
                a2.p = a.p + offset;
                b2.p = b.p + offset;
                ResultPolygon quad;
                // For a counter-clockwise outline swept up, edge (1, 0, 0) crossed with offset (0,
                // 0, 1) gives (0, -1, 0), away from the face. A square without holes ends with 2
                // caps and 4 quads.
                quad.vertices = {a, b, b2, a2};
                quad.edges = 0; // its neighbours lie in other planes
                if (!along)
                    quad = Reversed(quad);
                // A swept edge is a parallelogram, so the two sides at its first corner give the
                // normal for all four corners.
                const P3 qn = Unit(Cross(quad.vertices[1].p - quad.vertices[0].p,
                                         quad.vertices[3].p - quad.vertices[0].p));
                for (Vertex& v : quad.vertices)
                    v.normal = qn;
                s.results.push_back(std::move(quad));
            }
        }
    }
    s.resultsMade = true;
}

// Every contour of a region is the outline of one face; its holes come with Mut_AddHole.
void BuildRegionFaces() {
    State& s = S();
    s.faces.clear();
    s.cut = false;
    ClearResults();
    for (Ring& r : s.region)
        s.faces.push_back(Face{std::move(r), {}});
    // The rings were moved into the faces, so another Mut_BuildRegion returns 0 until a new
    // contour is given.
    s.region.clear();
    s.given = true;
}

} // namespace
} // namespace meshutil

using namespace meshutil;

extern "C" {

int32_t Mut_Clear(void) {
    S() = State{};
    return 1;
}

int32_t Mut_SetOption(int32_t) {
    return 1;
}

int32_t Mut_SetOutline(int32_t count, const double* points, const double* normals,
                       const double* texCoords, const void*, const void*, const void*) {
    // Checked before any change, so a refused outline leaves the previous face and results in
    // place.
    if (!ValidInput(count, points))
        return 0;
    S().hasNormals = normals != nullptr;
    S().hasTexCoords = texCoords != nullptr;
    StartFace(AddVertices(count, points, normals, texCoords));
    return 1;
}

int32_t Mut_AddHole(int32_t count, const double* points) {
    if (!ValidInput(count, points))
        return 0;
    // The hole only waits here until a later step assigns it. It has to come after its outline,
    // since StartFace empties the waiting list.
    S().pendingHoles.push_back(AddVertices(count, points, nullptr, nullptr));
    ClearResults();
    return 1;
}

int32_t Mut_SetRegionOutline(int32_t count, const double* points, const void*, const void*,
                             const void*, const void*, const void*) {
    if (!ValidInput(count, points))
        return 0;
    S().region.clear();
    S().region.push_back(AddVertices(count, points, nullptr, nullptr));
    return 1;
}

int32_t Mut_AddRegionContour(int32_t count, const double* points, const void*, const void*,
                             const void*, const void*, const void*) {
    if (!ValidInput(count, points))
        return 0;
    S().region.push_back(AddVertices(count, points, nullptr, nullptr));
    return 1;
}

int32_t Mut_BuildRegion(void) {
    if (S().region.empty())
        return 0;
    BuildRegionFaces();
    return 1;
}

int32_t Mut_EndRegion(void) {
    return !S().given ? 0 : 1;
}

int32_t Mut_SetPolygon(int32_t count, const double* points, const void*, const double* normals,
                       const double* texCoords, const void*, int32_t hasNormals) {
    if (!ValidInput(count, points))
        return 0;
    const double* n = hasNormals == 1 ? normals : nullptr;
    S().hasNormals = n != nullptr;
    S().hasTexCoords = texCoords != nullptr;
    StartFace(AddVertices(count, points, n, texCoords));
    return 1;
}

int32_t Mut_CutHoles(void) {
    if (!S().given)
        return 0;
    // Triangulating, extruding and reading assign waiting holes as well, so this call is optional
    // before them.
    AssignPendingHoles();
    S().cut = true;
    ClearResults();
    return 1;
}

int32_t Mut_Triangulate(void) {
    if (!S().given)
        return 0;
    MakeFaceResults(true);
    return 1;
}

int32_t Mut_Extrude(const double* direction, double length, int32_t, int32_t) {
    if (!direction || !S().given)
        return 0;
    // direction is not normalised: (0, 0, 2) with length 50 sweeps by 100.
    const P3 offset = P3{direction[0], direction[1], direction[2]} * length;
    // A zero offset encloses no volume and a non-finite one gives no usable points; both are
    // refused before the results are touched.
    if (Dot(offset, offset) == 0.0 || !std::isfinite(Dot(offset, offset)))
        return 0;
    MakeSolid(offset);
    return 1;
}

int32_t Mut_BeginResult(void) {
    State& s = S();
    // Triangles or a solid already made are kept; otherwise the faces become the results, with
    // holes joined into their outlines.
    if (!s.resultsMade) {
        if (!s.given)
            return 0;
        MakeFaceResults(false);
    }
    s.resultsReady = true;
    return 1;
}

int32_t Mut_GetPolygonNum(int32_t* count) {
    if (!count || !S().resultsReady)
        return 0;
    *count = static_cast<int32_t>(S().results.size());
    return 1;
}

int32_t Mut_GetVertexNum(int32_t polygon, int32_t* count) {
    const State& s = S();
    if (!count || !s.resultsReady)
        return 0;
    if (polygon == -2) {
        std::size_t total = 0;
        for (const ResultPolygon& r : s.results)
            total += r.vertices.size();
        *count = static_cast<int32_t>(total);
        return 1;
    }
    if (polygon < 0 || static_cast<std::size_t>(polygon) >= s.results.size())
        return 0;
    *count = static_cast<int32_t>(s.results[static_cast<std::size_t>(polygon)].vertices.size());
    return 1;
}

int32_t Mut_GetPolygons(double* points, void*, double* normals, double* texCoords,
                        int32_t* vertexSources, int32_t* polygonEnds, uint8_t* edgeFlags, void*,
                        void*) {
    const State& s = S();
    if (!s.resultsReady)
        return 0;
    // k runs on across polygons, so polygonEnds holds exclusive ends: a quad and a triangle give 4
    // and 7. No array sizes are passed, so the caller allocates from the counts read before.
    std::size_t k = 0;
    for (std::size_t i = 0; i < s.results.size(); ++i) {
        const ResultPolygon& r = s.results[i];
        for (const Vertex& v : r.vertices) {
            if (points) {
                points[3 * k] = v.p.x;
                points[3 * k + 1] = v.p.y;
                points[3 * k + 2] = v.p.z;
            }
            if (normals) {
                normals[3 * k] = v.normal.x;
                normals[3 * k + 1] = v.normal.y;
                normals[3 * k + 2] = v.normal.z;
            }
            if (texCoords) {
                texCoords[2 * k] = v.u;
                texCoords[2 * k + 1] = v.v;
            }
            if (vertexSources)
                vertexSources[k] = v.source;
            ++k;
        }
        if (polygonEnds)
            polygonEnds[i] = static_cast<int32_t>(k);
        if (edgeFlags)
            edgeFlags[i] = r.edges;
    }
    return 1;
}

int32_t Mut_OffsetPolygon(double* out, const double* points, int32_t count, double distance) {
    if (!out || !points || count < 3)
        return 0;
    const auto n = static_cast<std::size_t>(count);
    // Copied first because out may be the same array, and later vertices still need the old
    // places.
    std::vector<P2> p(n);
    for (std::size_t i = 0; i < n; ++i)
        p[i] = {points[2 * i], points[2 * i + 1]};
    // Each edge's line moved to its right; a vertex goes to where its two moved lines meet.
    auto shifted = [&](std::size_t i, P2& a, P2& d) {
        const P2& s0 = p[i];
        const P2& s1 = p[(i + 1) % n];
        d = {s1.x - s0.x, s1.y - s0.y};
        const double l = std::hypot(d.x, d.y);
        // Turning (x, y) into (y, -x) points right: the edge (0, 0) to (10, 0) moves to y = -1 for
        // distance 1.
        const P2 right = l > 0 ? P2{d.y / l, -d.x / l} : P2{};
        a = {s0.x + right.x * distance, s0.y + right.y * distance};
    };
    for (std::size_t i = 0; i < n; ++i) {
        P2 a1, d1, a2, d2;
        shifted((i + n - 1) % n, a1, d1);
        shifted(i, a2, d2);
        const double k = d1.x * d2.y - d1.y * d2.x;
        P2 q;
        // k is the sine of the turn times both edge lengths, so comparing it with those lengths
        // makes the limit an angle, independent of scale.
        if (std::fabs(k) < 1e-12 * (std::hypot(d1.x, d1.y) * std::hypot(d2.x, d2.y))) {
            q = a2; // straight on: the vertex moves across its edges
        } else {
            // At corner (0, 0) of a counter-clockwise square of side 10 with distance 1: a1 = (-1,
            // 10), a2 = (0, -1), k = 100 and t = 1.1, so the corner moves to (-1, -1).
            const double t = ((a2.x - a1.x) * d2.y - (a2.y - a1.y) * d2.x) / k;
            q = {a1.x + t * d1.x, a1.y + t * d1.y};
        }
        out[2 * i] = q.x;
        out[2 * i + 1] = q.y;
    }
    return 1;
}

} // extern "C"

// Callers bind by these numbers, so a number must stay with its function, and a new export needs a
// free one.
TL_ORDINAL_TABLE(TL_ORDINAL(4, Mut_GetVertexNum), TL_ORDINAL(5, Mut_GetPolygonNum),
                 TL_ORDINAL(7, Mut_GetPolygons), TL_ORDINAL(41, Mut_EndRegion),
                 TL_ORDINAL(43, Mut_Clear), TL_ORDINAL(70, Mut_SetOption),
                 TL_ORDINAL(71, Mut_SetOutline), TL_ORDINAL(72, Mut_AddHole),
                 TL_ORDINAL(73, Mut_SetRegionOutline), TL_ORDINAL(74, Mut_AddRegionContour),
                 TL_ORDINAL(78, Mut_SetPolygon), TL_ORDINAL(100, Mut_CutHoles),
                 TL_ORDINAL(102, Mut_BuildRegion), TL_ORDINAL(150, Mut_BeginResult),
                 TL_ORDINAL(151, Mut_OffsetPolygon), TL_ORDINAL(152, Mut_Extrude),
                 TL_ORDINAL(156, Mut_Triangulate));
