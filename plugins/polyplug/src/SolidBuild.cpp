/*
 * Turns a polygon's outline, base height and thickness into shapes for a script frame, either as a
 * plain extrusion or as a chamfered or bevelled solid. The extrusion hands the scaled outline to a
 * pull object. The treated builders share one path: Prepare checks the outline and finds its
 * orientation, the builder lays rings of points at several heights, SolidBuilder collects the
 * faces between them, and Emit turns the faces into meshes. Faces are described as for orientation
 * 1, and the winding is settled when indices are written. A result of 0 means that the call added
 * nothing to the frame.
 */
#include "polyplugapp/SolidBuild.h"

#include <polyplug/polygon.h>
#include <scriptobj/QWFrame.h>
#include <scriptobj/QWShapes.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace polyplug {

namespace {

using scriptobj::QWFrame;
using scriptobj::QWMesh;

// Exact comparison is enough because faces that meet share copies of the same ring points. A
// corner recomputed by another route could differ in the last bit and would then count as a
// separate point.
bool SamePoint(const RingPoint& a, const RingPoint& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// One face of the polygon's solid as the normals see it: its points in the order in which an
// outline of orientation 1 emits them.
struct LogicalFace {
    std::vector<RingPoint> points;
    bool cap = false;
    bool top = false;
    // A flat face keeps its own normal at each corner when smoothing, while its neighbours may
    // still blend with it.
    bool flat = false;
};

// What a treated build collects: the rings, the faces in emission order grouped into shapes,
// and at the end the meshes for the frame.
class SolidBuilder {
public:
    SolidBuilder(int orientation, bool smoothing) : orient_(orientation), smooth_(smoothing) {}

    // A band of m quads from `upper` to `lower`.
    void Band(const Ring& upper, const Ring& lower, int m, bool flat) {
        for (int i = 0; i < m; ++i) {
            // The last quad wraps to the first point: with m = 4, i = 3 joins points 3 and 0.
            const int j = (i + 1) % m;
            Quad(upper[i], upper[j], lower[j], lower[i], flat);
        }
    }
    void Quad(const RingPoint& a, const RingPoint& b, const RingPoint& c, const RingPoint& d,
              bool flat = false) {
        LogicalFace f;
        f.points = {a, b, c, d};
        f.flat = flat;
        Current().push_back(std::move(f));
    }
    void Triangle(const RingPoint& a, const RingPoint& b, const RingPoint& c) {
        LogicalFace f;
        f.points = {a, b, c};
        Current().push_back(std::move(f));
    }
    void Cap(const Ring& ring, int n, bool top, bool flat) {
        LogicalFace f;
        f.cap = true;
        f.top = top;
        f.flat = flat;
        // A top cap of orientation 1 is emitted against the ring's order.
        if (top)
            f.points.assign(ring.rbegin() + (ring.size() - n), ring.rend());
        else
            f.points.assign(ring.begin(), ring.begin() + n);
        // The ring is kept in its own order even for a top cap, because AddCapTriangles walks it
        // that way and picks the winding itself. Emit takes these rings by a running count, so
        // they must stay in the order of the Cap calls.
        capRings_.emplace_back(ring.begin(), ring.begin() + n);
        Current().push_back(std::move(f));
    }
    // Ends the current shape (band or cap).
    void EndShape() { shapes_.emplace_back(); }

    // Emits every face; false when a cap cannot be triangulated or a mesh outgrows the
    // script's vertex limit.
    bool Emit(QWFrame& frame) {
        // Faces address vertices in 16 bits and the script takes no more than its limit: a
        // mesh that would outgrow it fails the build before any work.
        std::size_t total = 0;
        for (const auto& shape : shapes_) {
            std::size_t count = 0;
            for (const LogicalFace& f : shape)
                count += f.points.size();
            // Smoothing puts all shapes into one mesh, so their counts add up; otherwise each
            // shape gets its own mesh and the largest decides. A square with a top chamfer has two
            // bands of 16 and two caps of 4: 40 vertices when smoothed, 16 when not.
            total = smooth_ ? total + count : std::max(total, count);
        }
        if (total > scriptobj::kMaxMeshVertices)
            return false;
        // The map holds pointers into shapes_, so no face may be added once it is filled. It must
        // be complete before the first vertex, since a blended normal also needs faces that are
        // emitted later.
        if (smooth_)
            for (const auto& shape : shapes_)
                for (const LogicalFace& f : shape)
                    for (const RingPoint& q : f.points)
                        facesAt_[Key(q)].push_back(&f);
        // Finished meshes wait here and reach the frame only after the last one succeeded, so a
        // cap that fails halfway leaves no partial solid behind.
        std::vector<std::unique_ptr<QWMesh>> done;
        auto mesh = std::make_unique<QWMesh>();
        std::size_t cap = 0;
        for (auto& shape : shapes_) {
            if (shape.empty())
                continue;
            for (const LogicalFace& f : shape) {
                // Indices count from the start of the mesh, so each face is offset by the vertices
                // already there. Faces do not share vertices, which lets the same position carry a
                // different normal in each face.
                const int first = static_cast<int>(mesh->vertices.size());
                if (f.cap) {
                    const Ring& ring = capRings_[cap++];
                    for (const RingPoint& p : ring)
                        AddVertex(*mesh, p, f);
                    if (!AddCapTriangles(*mesh, first, static_cast<int>(ring.size()), ring,
                                         orient_, f.top, smooth_))
                        return false;
                } else {
                    for (const RingPoint& p : f.points)
                        AddVertex(*mesh, p, f);
                    std::uint16_t idx[4];
                    const int count = static_cast<int>(f.points.size());
                    for (int i = 0; i < count; ++i) {
                        // Orientation 0 runs the face the other way round from its first point.
                        const int k = orient_ == 1 || i == 0 ? i : count - i;
                        // A quad becomes 0, 3, 2, 1 and a triangle 0, 2, 1 for orientation 0.
                        idx[i] = static_cast<std::uint16_t>(first + k);
                    }
                    // With smoothing, AddVertex adds one normal per vertex, so the same index list
                    // serves for both.
                    mesh->AddPolygon(static_cast<std::uint16_t>(count), idx,
                                     smooth_ ? idx : nullptr);
                }
            }
            if (!smooth_ && !Flush(*mesh, done))
                return false;
        }
        if (smooth_ && !Flush(*mesh, done))
            return false;
        for (auto& m : done)
            frame.AddShape(*m);
        return true;
    }

private:
    std::vector<LogicalFace>& Current() {
        // Opens the first shape on demand. Every EndShape leaves an empty shape at the end, which
        // Emit skips.
        if (shapes_.empty())
            shapes_.emplace_back();
        return shapes_.back();
    }

    bool Flush(QWMesh& mesh, std::vector<std::unique_ptr<QWMesh>>& done) {
        if (mesh.vertices.empty())
            return true;
        // Stores a copy and empties the working mesh, so the next shape's indices start at 0
        // again.
        done.push_back(std::make_unique<QWMesh>(mesh));
        mesh.Clear();
        return true;
    }

    void AddVertex(QWMesh& mesh, const RingPoint& p, const LogicalFace& own) {
        mesh.AddVertex(p.x, p.y, p.z);
        if (!smooth_)
            return;
        const RingPoint n = own.flat ? FaceNormalAt(own, p) : BlendedNormal(own, p);
        mesh.AddNormal(n.x, n.y, n.z);
    }

    // The corner normal of a face at p: the triangle of p and its two neighbours in the face.
    RingPoint FaceNormalAt(const LogicalFace& f, const RingPoint& p) const {
        // A cap is horizontal, so its normal is straight up or down and needs no neighbours.
        if (f.cap)
            return {0, 0, f.top ? 1.0f : -1.0f};
        const int count = static_cast<int>(f.points.size());
        for (int i = 0; i < count; ++i)
            if (SamePoint(f.points[i], p)) {
                const RingPoint& next = f.points[(i + 1) % count];
                const RingPoint& prev = f.points[(i + count - 1) % count];
                // An outline of orientation 0 runs the other way round, so the neighbours change
                // places to keep the normal on the same side of the face.
                return orient_ ? CornerNormal(prev, next, p) : CornerNormal(next, prev, p);
            }
        // Reached only when p is not a corner of the face; the callers pass points that the face
        // holds.
        return {0, 0, 0};
    }

    // The faces that meet at p, the own face weighted (faces - 1) x k as the blends weigh it.
    RingPoint BlendedNormal(const LogicalFace& own, const RingPoint& p) const {
        constexpr double k = 2.0;
        std::vector<RingPoint> normals;
        normals.push_back(FaceNormalAt(own, p));
        const LogicalFace* last = nullptr;
        // A face is listed once per corner, so one with two coinciding corners appears twice in a
        // row; `last` keeps it from counting twice. On an all-edges chamfer a cap corner takes the
        // cap and two sloping quads, three normals, while a quad at the same point also counts the
        // triangle and gets four.
        for (const LogicalFace* f : facesAt_.at(Key(p)))
            if (f != &own && f != last && (!own.cap || SharesCapEdgeAt(own, *f, p))) {
                normals.push_back(FaceNormalAt(*f, p));
                last = f;
            }
        if (normals.size() == 3)
            return BlendNormals3(0, normals.data(), k);
        if (normals.size() == 4)
            return BlendNormals4(0, normals.data(), k);
        double x = 0, y = 0, z = 0;
        // For other counts the same weighting is done by hand: with five normals the own face
        // weighs 4 x 2 = 8 and each other face 1.
        const double w = (normals.size() - 1) * k;
        for (std::size_t i = 0; i < normals.size(); ++i) {
            const double wi = i == 0 ? w : 1.0;
            x += normals[i].x * wi;
            y += normals[i].y * wi;
            z += normals[i].z * wi;
        }
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    // Whether a face meets a cap along one of the cap's edges through p (a face that touches
    // the cap in p alone, such as a chamfered corner's triangle, stands for nothing there).
    static bool SharesCapEdgeAt(const LogicalFace& cap, const LogicalFace& f, const RingPoint& p) {
        const int count = static_cast<int>(cap.points.size());
        const auto holds = [&f](const RingPoint& q) {
            return std::any_of(f.points.begin(), f.points.end(),
                               [&q](const RingPoint& r) { return SamePoint(r, q); });
        };
        for (int i = 0; i < count; ++i)
            if (SamePoint(cap.points[i], p))
                return holds(cap.points[(i + 1) % count]) ||
                       holds(cap.points[(i + count - 1) % count]);
        return false;
    }

    using PointKey = std::tuple<float, float, float>;
    static PointKey Key(const RingPoint& p) { return {p.x, p.y, p.z}; }

    int orient_;
    bool smooth_;
    // The faces that hold each position, for the blended normals.
    std::map<PointKey, std::vector<const LogicalFace*>> facesAt_;
    // One list of faces per shape; the last is the one still being filled.
    std::vector<std::vector<LogicalFace>> shapes_;
    std::vector<Ring> capRings_;
};

// What every treated builder starts from: the outline at a height, the crossing test and
// the orientation.
struct Outline {
    // The solid stands from z to z + t. The orientation is meaningful only after Prepare has
    // returned true.
    int n = 0;
    int orientation = 0;
    float z = 0, t = 0;

    Ring At(float height) const {
        Ring r(n);
        for (int i = 0; i < n; ++i)
            r[i] = {xs[i], ys[i], height};
        return r;
    }
    std::vector<float> xs, ys;
};

bool Prepare(const mdPolygon& polygon, Outline& o) {
    const auto& v = polygon.Vertices();
    o.n = static_cast<int>(v.size());
    // Fewer than three vertices enclose nothing to cap.
    if (o.n < 3)
        return false;
    o.z = static_cast<float>(polygon.zPosition);
    o.t = static_cast<float>(polygon.thickness);
    for (const auto& p : v) {
        o.xs.push_back(static_cast<float>(p.x));
        o.ys.push_back(static_cast<float>(p.y));
    }
    // The two extra points repeat the first two, so the loops below can read ring[i + 1] and
    // ring[v + 1] without wrapping; the angle at v = n uses ring[n + 1].
    Ring ring = o.At(o.z + o.t);
    ring.push_back(ring[0]);
    ring.push_back(ring[1]);
    const int n = o.n;
    // Tests each pair of edges that share no corner, since neighbours meet at their common point
    // anyway. With four vertices these are edges 0 and 2, and 1 and 3; a triangle has none.
    for (int i = 0; i < n; ++i)
        for (int j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1)
                continue; // neighbours across the closing edge
            if (SegmentsTouch(ring[i], ring[i + 1], ring[j], ring[j + 1]))
                return false;
        }
    double sumA = 0, sumB = 0;
    for (int v = 1; v <= n; ++v) {
        double a = 0;
        VertexAngle(ring[v], ring[v + 1], ring[v - 1], true, a);
        AccumulateTurn(a, sumA, sumB);
    }
    // The two sums decide which way the outline runs. When they are nearly equal there is no clear
    // direction, and winding and insets would be arbitrary, so the outline is refused.
    if (AnglesNearlyEqual(sumB, sumA))
        return false;
    o.orientation = sumA < sumB ? 1 : 0;
    return true;
}

} // namespace

int BuildExtrusionShape(QWFrame& frame, const mdPolygon& polygon) {
    scriptobj::QWPull pull;
    pull.SetModeFlag(1);
    mdRect r;
    polygon.GetBoundRect(r);
    const float w = static_cast<float>(std::fabs(r.right - r.left));
    const float h = static_cast<float>(std::fabs(r.top - r.bottom));
    // Both extents are divisors below, so an outline without width or height is refused first.
    if (w == 0.0f || h == 0.0f)
        return 0;
    const auto& v = polygon.Vertices();
    if (v.empty())
        return 0;
    // The section is scaled by the extents but not moved to the origin: a polygon from x = 200 to
    // 300 gives 2 to 3. SetSize brings the scale back, which is why the position stays 0 in x and
    // y.
    for (const auto& p : v)
        pull.QWSectionParam::AddVertex(static_cast<float>(p.x) / w, static_cast<float>(p.y) / h, 0);
    // Repeats the first vertex to close the section.
    pull.QWSectionParam::AddVertex(static_cast<float>(v[0].x) / w, static_cast<float>(v[0].y) / h,
                                   0);
    const float z = static_cast<float>(polygon.zPosition);
    const float t = static_cast<float>(polygon.thickness);
    // The position is the middle of the height: a base at 20 with thickness 150 gives 95.
    pull.SetPosition(0, 0, z + t * 0.5f);
    pull.SetSize(w, h, t);
    frame.AddShape(pull);
    return 1;
}

// Any chamferEdges value other than 0 and 1 takes the all-edges form. The result is 0 both for a
// mode without treatment and for an outline that was refused, so the caller cannot tell the two
// apart.
int BuildEdgeTreatmentShapes(QWFrame& frame, const mdPolygon& polygon) {
    switch (polygon.chamferMode) {
    case 1:
        if (polygon.chamferEdges == 0)
            return BuildChamferTopShapes(frame, polygon, true);
        if (polygon.chamferEdges == 1)
            return BuildChamferTopShapes(frame, polygon, false);
        return BuildChamferAllShapes(frame, polygon);
    case 2:
        return BuildBevelShapes(frame, polygon);
    default:
        return 0;
    }
}

int BuildChamferTopShapes(QWFrame& frame, const mdPolygon& polygon, bool topOnly) {
    Outline o;
    if (!Prepare(polygon, o))
        return 0;
    const int n = o.n;
    // The chamfer size is the width of the sloping face at 45 degrees, so the setback inwards and
    // the drop in height are each size / sqrt(2). Size 7 gives about 4.95; on a solid from 20 to
    // 170 the slope then starts at about 165.05.
    const float d = static_cast<float>(polygon.chamferSize / std::sqrt(2.0));
    Ring topCap = o.At(o.z + o.t);
    InsetRing(n, topCap, o.orientation, d);
    const Ring foot = o.At(o.z + o.t - d);
    const Ring head = o.At(o.z + d);
    Ring bottomCap = o.At(o.z);
    if (!topOnly)
        InsetRing(n, bottomCap, o.orientation, d);
    SolidBuilder b(o.orientation, polygon.smooth != 0);
    b.Band(topCap, foot, n, false);
    b.EndShape();
    if (!topOnly) {
        b.Band(head, bottomCap, n, false);
        b.EndShape();
    }
    // The upright walls end at the base when only the top is treated, otherwise at the lower
    // slope. They are flat, so smoothing does not round their shading.
    b.Band(foot, topOnly ? bottomCap : head, n, true);
    b.EndShape();
    b.Cap(topCap, n, true, false);
    b.EndShape();
    // Without a lower chamfer the bottom edge stays sharp, so this cap keeps its plain normal.
    b.Cap(bottomCap, n, false, topOnly);
    b.EndShape();
    return b.Emit(frame) ? 1 : 0;
}

int BuildChamferAllShapes(QWFrame& frame, const mdPolygon& polygon) {
    Outline o;
    if (!Prepare(polygon, o))
        return 0;
    const int n = o.n, m = 2 * n;
    const double c = polygon.chamferSize;
    const float d = static_cast<float>(c / std::sqrt(2.0));
    Ring top = o.At(o.z + o.t), bottom = o.At(o.z);
    InsetRing(n, top, o.orientation, d);
    InsetRing(n, bottom, o.orientation, d);
    // Gives each corner two equal points, 2i and 2i + 1, which CutRingCorners then works on as a
    // pair to make room for the corner's own face.
    auto doubled = [&](float z) {
        Ring r;
        for (const RingPoint& p : o.At(z)) {
            r.push_back(p);
            r.push_back(p);
        }
        return r;
    };
    Ring upper = doubled(o.z + o.t - d), lower = doubled(o.z + d);
    // A corner that turns back on itself cannot be cut to a chamfer face.
    if (!CutRingCorners(n, upper, c) || !CutRingCorners(n, lower, c))
        return 0;
    SolidBuilder b(o.orientation, polygon.smooth != 0);
    for (int i = 0; i < n; ++i) {
        const int i1 = (i + 1) % n;
        // Each corner adds a triangle from its cap point to its pair of cut points, and each side
        // a quad from the second point of corner i to the first of the next. With n = 4 and i = 3
        // the quad uses upper[7] and, by the wrap at m = 8, upper[0].
        b.Triangle(top[i], upper[2 * i + 1], upper[2 * i]);
        b.Quad(top[i], top[i1], upper[(2 * i + 2) % m], upper[2 * i + 1]);
    }
    b.EndShape();
    for (int i = 0; i < n; ++i) {
        const int i1 = (i + 1) % n;
        // The triangle's order is the reverse of the one at the top because its tip now lies below
        // the cut points; this keeps the winding equal to that of Band.
        b.Triangle(bottom[i], lower[2 * i], lower[2 * i + 1]);
        b.Quad(bottom[i], lower[2 * i + 1], lower[(2 * i + 2) % m], bottom[i1]);
    }
    b.EndShape();
    // The 2n quads alternate between a narrow corner face, from 2i to 2i + 1, and a wall.
    b.Band(upper, lower, m, false);
    b.EndShape();
    b.Cap(top, n, true, false);
    b.EndShape();
    b.Cap(bottom, n, false, false);
    b.EndShape();
    return b.Emit(frame) ? 1 : 0;
}

int BuildBevelShapes(QWFrame& frame, const mdPolygon& polygon) {
    Outline o;
    if (!Prepare(polygon, o))
        return 0;
    const int n = o.n;
    const double w = polygon.bevelWidth;
    Ring top = o.At(o.z + o.t), bottom = o.At(o.z);
    // The sign picks the end that shrinks: 3 insets the top by 3, -3 the bottom by 3, and 0 leaves
    // straight walls.
    if (w > 0)
        InsetRing(n, top, o.orientation, w);
    else if (w < 0)
        InsetRing(n, bottom, o.orientation, -w);
    SolidBuilder b(o.orientation, polygon.smooth != 0);
    b.Band(top, bottom, n, false);
    b.EndShape();
    b.Cap(top, n, true, false);
    b.EndShape();
    b.Cap(bottom, n, false, false);
    b.EndShape();
    return b.Emit(frame) ? 1 : 0;
}

// Cuts the cap into triangles by clipping ears in passes over a list of ring indices that starts
// and ends with 0. Vertex 0 is never clipped. Returns 1 when at most two vertices remain and 0
// when a pass removes nothing. A square gives 0-1-2 and 0-2-3 in one pass.
int AddCapTriangles(QWMesh& mesh, int first, int n, const Ring& cap, int orientation, bool top,
                    bool smoothing) {
    std::vector<int> list;
    for (int i = 0; i < n; ++i)
        list.push_back(i);
    list.push_back(0);
    // When true, triangles run against the ring's order, as 0, 2, 1 instead of 0, 1, 2, which
    // matches the side the cap faces.
    const bool forward = (top && orientation == 1) || (!top && orientation == 0);
    // Tests a diagonal against the whole ring, including edges already clipped away. Edges that
    // end at a or c are skipped because they touch the diagonal at that shared point.
    auto diagonalFree = [&](int a, int c) {
        for (int e = 0; e < n; ++e) {
            const int f = (e + 1) % n;
            if (e == a || e == c || f == a || f == c)
                continue;
            if (SegmentsTouch(cap[a], cap[c], cap[e], cap[f]))
                return false;
        }
        return true;
    };
    for (;;) {
        std::vector<int> next{0};
        int prev = 0;
        std::size_t pos = 1;
        while (pos < list.size()) {
            const int cand = list[pos];
            const int after = pos + 1 < list.size() ? list[pos + 1] : 0;
            // The pass ends at the closing 0, or when only two distinct vertices are left and no
            // triangle can be formed.
            if (cand == 0 || cand == prev || prev == after)
                break;
            double angle = 0;
            VertexAngle(cap[cand], cap[after], cap[prev], true, angle);
            if (std::fabs(180.0 - std::fabs(angle)) < 0.1) {
                ++pos; // a straight vertex needs no triangle
                continue;
            }
            // The sign of the angle that marks an outward corner depends on the way the outline
            // runs.
            const bool convex = orientation == 1 ? angle > 0 : angle <= 0;
            if (convex && after != 0 && diagonalFree(prev, after)) {
                std::uint16_t idx[3];
                idx[0] = static_cast<std::uint16_t>(first + prev);
                idx[1] = static_cast<std::uint16_t>(first + (forward ? after : cand));
                idx[2] = static_cast<std::uint16_t>(first + (forward ? cand : after));
                mesh.AddPolygon(3, idx, smoothing ? idx : nullptr);
                // After a clip prev stays in place, so the next candidate is joined to the same
                // vertex and convex stretches become fans.
                ++pos;
                continue;
            }
            next.push_back(cand);
            prev = cand;
            ++pos;
        }
        // Carries over what the pass did not reach, without the closing 0, which is put back
        // below.
        for (; pos < list.size(); ++pos)
            if (list[pos] != 0)
                next.push_back(list[pos]);
        if (next.size() <= 2)
            return 1;
        next.push_back(0);
        // Each pass must shorten the list, which guarantees that the loop ends; no progress means
        // the cap cannot be divided this way.
        if (next.size() >= list.size())
            return 0;
        list = std::move(next);
    }
}

} // namespace polyplug
