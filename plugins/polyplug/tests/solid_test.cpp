#include "polyplugapp/SolidBuild.h"

#include <polyplug/polygon.h>
#include <scriptobj/QWFrame.h>
#include <scriptobj/QWShapes.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

namespace polyplug {
namespace {

using scriptobj::QWFrame;
using scriptobj::QWMesh;
using scriptobj::QWPull;

mdPolygon Outline(std::vector<mdPoint> pts, double t = 100, double z = 0) {
    mdPolygon p(0, 0, 0, 0, 0, 0, pts, 1, 0);
    mdRect r;
    p.CalcBoundRect(r, nullptr);
    p.SetBoundRect(r);
    p.thickness = t;
    p.zPosition = z;
    return p;
}

mdPolygon Square(double s = 1000, bool clockwise = false) {
    std::vector<mdPoint> pts{{0, 0}, {s, 0}, {s, s}, {0, s}};
    if (clockwise)
        std::reverse(pts.begin(), pts.end());
    return Outline(pts);
}

std::vector<const QWMesh*> Meshes(const QWFrame& f) {
    std::vector<const QWMesh*> out;
    for (const auto& s : f.shapes)
        if (auto* m = dynamic_cast<const QWMesh*>(s.get()))
            out.push_back(m);
    return out;
}

// Every face of every mesh, over shared positions: each directed edge must meet its reverse
// exactly once (closed, consistently wound), and the enclosed volume must be positive
// (outward faces).
struct Closure {
    bool closed = true;
    double volume = 0;
};
Closure Check(const QWFrame& f) {
    using P = std::tuple<float, float, float>;
    std::map<std::pair<P, P>, int> edges;
    Closure c;
    for (const QWMesh* m : Meshes(f)) {
        for (const auto& face : m->faces) {
            const auto& ix = face.vertexIndexes;
            const auto at = [&](std::size_t i) {
                const auto& v = m->vertices[ix[i % ix.size()]];
                return P{v.x, v.y, v.z};
            };
            for (std::size_t i = 0; i < ix.size(); ++i)
                ++edges[{at(i), at(i + 1)}];
            const auto& v0 = m->vertices[ix[0]];
            for (std::size_t i = 1; i + 1 < ix.size(); ++i) {
                const auto& a = m->vertices[ix[i]];
                const auto& b = m->vertices[ix[i + 1]];
                c.volume += (double(v0.x) * (double(a.y) * b.z - double(a.z) * b.y) -
                             double(v0.y) * (double(a.x) * b.z - double(a.z) * b.x) +
                             double(v0.z) * (double(a.x) * b.y - double(a.y) * b.x)) /
                            6.0;
            }
        }
    }
    for (const auto& [e, n] : edges) {
        auto rev = edges.find({e.second, e.first});
        if (n != 1 || rev == edges.end() || rev->second != 1)
            c.closed = false;
    }
    return c;
}

// The vertex normals of a smoothed solid that turn away from a face they belong to: each is a
// blend that weighs that face's own direction most, so on an outward solid none may.
int NormalsAgainstTheirFaces(const QWFrame& f) {
    int against = 0;
    for (const QWMesh* m : Meshes(f))
        for (const auto& face : m->faces) {
            const auto& ix = face.vertexIndexes;
            double nx = 0, ny = 0, nz = 0; // Newell's normal of the face
            for (std::size_t i = 0; i < ix.size(); ++i) {
                const auto& a = m->vertices[ix[i]];
                const auto& b = m->vertices[ix[(i + 1) % ix.size()]];
                nx += (double(a.y) - b.y) * (double(a.z) + b.z);
                ny += (double(a.z) - b.z) * (double(a.x) + b.x);
                nz += (double(a.x) - b.x) * (double(a.y) + b.y);
            }
            for (std::uint16_t i : ix) {
                const auto& n = m->normals[i];
                if (n.x * nx + n.y * ny + n.z * nz <= 0)
                    ++against;
            }
        }
    return against;
}

float MinZOfMesh(const QWMesh& m, bool max) {
    float z = m.vertices[0].z;
    for (const auto& v : m.vertices)
        z = max ? std::max(z, v.z) : std::min(z, v.z);
    return z;
}

TEST(Extrusion, SquareSectionIsTheOutlineOverItsSize) {
    QWFrame frame;
    mdPolygon p = Outline({{100, 200}, {300, 200}, {300, 400}, {100, 400}}, 50, 10);
    ASSERT_EQ(BuildExtrusionShape(frame, p), 1);
    ASSERT_EQ(frame.shapes.size(), 1u);
    auto* pull = dynamic_cast<QWPull*>(frame.shapes[0].get());
    ASSERT_TRUE(pull);
    EXPECT_EQ(pull->modeLetter, 'S');
    const float expected[][2] = {{0.5f, 1.0f}, {1.5f, 1.0f}, {1.5f, 2.0f}, {0.5f, 2.0f}, {0.5f, 1.0f}};
    ASSERT_EQ(pull->sectionVertices.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(pull->sectionVertices[i].point.x, expected[i][0]);
        EXPECT_FLOAT_EQ(pull->sectionVertices[i].point.y, expected[i][1]);
    }
    EXPECT_FLOAT_EQ(pull->position.z, 35);
    EXPECT_FLOAT_EQ(pull->size.x, 200);
    EXPECT_FLOAT_EQ(pull->size.y, 200);
    EXPECT_FLOAT_EQ(pull->size.z, 50);

    // A flat outline has no section to divide: nothing is added.
    QWFrame flat;
    EXPECT_EQ(BuildExtrusionShape(flat, Outline({{0, 0}, {100, 0}, {200, 0}})), 0);
    EXPECT_TRUE(flat.shapes.empty());
}

struct Variant {
    const char* name;
    int mode, edges;
    double bevel;
    std::size_t shapes; // without smoothing
};
const Variant kVariants[] = {
    {"chamfer top", 1, 0, 0, 4},
    {"chamfer top and bottom", 1, 1, 0, 5},
    {"chamfer all", 1, 2, 0, 5},
    {"bevel in at the top", 2, 0, 20, 3},
    {"bevel in at the bottom", 2, 0, -20, 3},
};

TEST(EdgeMeshes, EveryVariantIsClosedAndOutwardInEitherDirection) {
    for (const Variant& v : kVariants)
        for (bool cw : {false, true})
            for (int smooth : {0, 1}) {
                SCOPED_TRACE(std::string(v.name) + (cw ? " cw" : " ccw") + (smooth ? " smooth" : ""));
                mdPolygon p = Outline(cw ? std::vector<mdPoint>{{0, 0}, {0, 600}, {400, 600},
                                                                 {400, 300}, {1000, 300}, {1000, 0}}
                                         : std::vector<mdPoint>{{0, 0}, {1000, 0}, {1000, 300},
                                                                 {400, 300}, {400, 600}, {0, 600}});
                p.chamferMode = v.mode;
                p.chamferEdges = v.edges;
                p.chamferSize = 5 * std::sqrt(2.0);
                p.bevelWidth = v.bevel;
                p.smooth = smooth;
                QWFrame frame;
                ASSERT_EQ(BuildEdgeTreatmentShapes(frame, p), 1);
                EXPECT_EQ(frame.shapes.size(), smooth ? 1u : v.shapes);
                const Closure c = Check(frame);
                EXPECT_TRUE(c.closed);
                EXPECT_GT(c.volume, 0);
                for (const QWMesh* m : Meshes(frame))
                    EXPECT_EQ(m->normals.size(), smooth ? m->vertices.size() : 0u);
                if (smooth) {
                    EXPECT_EQ(NormalsAgainstTheirFaces(frame), 0);
                }
            }
}

// A smoothed cap's corner blends the cap (weighted 2k of 2k + 2) with the two band quads that
// share a cap edge there; with all edges chamfered, the corner's small triangle, which meets the
// cap in the corner point alone, does not enter. A quad enters by the corner normal of the
// triangle of its points before and after the vertex and the vertex itself, taken at the point
// after it (unit sides: its length is that corner's sine), as the smoothing's rule has it.
TEST(EdgeMeshes, ACapCornerBlendsTheCapWithTheTwoFacesAlongItsEdges) {
    mdPolygon p = Square();
    p.chamferMode = 1;
    p.chamferEdges = 2;
    p.chamferSize = 5 * std::sqrt(2.0);
    p.smooth = 1;
    QWFrame frame;
    ASSERT_EQ(BuildEdgeTreatmentShapes(frame, p), 1);
    const auto meshes = Meshes(frame);
    ASSERT_EQ(meshes.size(), 1u);
    const QWMesh& m = *meshes[0];
    struct V3 {
        double x, y, z;
    };
    const auto at = [&](std::uint16_t i) {
        return V3{m.vertices[i].x, m.vertices[i].y, m.vertices[i].z};
    };
    const auto same = [](const V3& a, const V3& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    };
    const auto unit = [](const V3& a, const V3& c) {
        V3 v{a.x - c.x, a.y - c.y, a.z - c.z};
        const double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        return V3{v.x / l, v.y / l, v.z / l};
    };
    const V3 corner{5, 5, 100};
    // The quads of the mesh through the corner.
    V3 sum{4 * 0.0, 4 * 0.0, 4 * 1.0}; // the cap: (0, 0, 1) weighted 2k = 4
    int quads = 0;
    for (const auto& face : m.faces) {
        const auto& ix = face.vertexIndexes;
        if (ix.size() != 4)
            continue;
        for (std::size_t j = 0; j < 4; ++j) {
            if (!same(at(ix[j]), corner))
                continue;
            const V3 after = at(ix[(j + 1) % 4]), before = at(ix[(j + 3) % 4]);
            const V3 u = unit(before, after), w = unit(corner, after);
            sum.x += u.y * w.z - u.z * w.y;
            sum.y += u.z * w.x - u.x * w.z;
            sum.z += u.x * w.y - u.y * w.x;
            ++quads;
        }
    }
    ASSERT_EQ(quads, 2);
    const double len = std::sqrt(sum.x * sum.x + sum.y * sum.y + sum.z * sum.z);
    int corners = 0;
    for (const auto& face : m.faces) {
        bool onCap = face.vertexIndexes.size() == 3;
        for (std::uint16_t i : face.vertexIndexes)
            onCap = onCap && m.vertices[i].z == 100.0f;
        if (!onCap)
            continue;
        for (std::uint16_t i : face.vertexIndexes) {
            if (!same(at(i), corner))
                continue;
            ++corners;
            const auto& n = m.normals[i];
            EXPECT_NEAR(n.x, sum.x / len, 1e-4);
            EXPECT_NEAR(n.y, sum.y / len, 1e-4);
            EXPECT_NEAR(n.z, sum.z / len, 1e-4);
        }
    }
    EXPECT_GE(corners, 1);
}

TEST(EdgeMeshes, ChamferAndBevelHeights) {
    mdPolygon p = Square();
    p.chamferMode = 1;
    p.chamferSize = 5 * std::sqrt(2.0);
    QWFrame top;
    ASSERT_EQ(BuildEdgeTreatmentShapes(top, p), 1);
    auto m = Meshes(top); // upper chamfer, wall, top cap, bottom cap
    ASSERT_EQ(m.size(), 4u);
    EXPECT_FLOAT_EQ(MinZOfMesh(*m[0], false), 95);
    EXPECT_FLOAT_EQ(MinZOfMesh(*m[1], true), 95);
    EXPECT_FLOAT_EQ(MinZOfMesh(*m[1], false), 0);
    EXPECT_NEAR(m[2]->vertices[0].x, 5, 1e-3);
    EXPECT_NEAR(m[2]->vertices[0].y, 5, 1e-3);
    EXPECT_FLOAT_EQ(m[2]->vertices[0].z, 100);
    EXPECT_FLOAT_EQ(m[3]->vertices[0].x, 0);

    p.chamferEdges = 1;
    QWFrame both;
    ASSERT_EQ(BuildEdgeTreatmentShapes(both, p), 1);
    m = Meshes(both); // upper chamfer, lower chamfer, wall, top cap, bottom cap
    ASSERT_EQ(m.size(), 5u);
    EXPECT_FLOAT_EQ(MinZOfMesh(*m[1], true), 5);
    EXPECT_FLOAT_EQ(MinZOfMesh(*m[2], false), 5);
    EXPECT_FLOAT_EQ(MinZOfMesh(*m[2], true), 95);
    EXPECT_NEAR(m[4]->vertices[0].x, 5, 1e-3);

    for (double w : {20.0, -20.0}) {
        mdPolygon b = Square();
        b.chamferMode = 2;
        b.bevelWidth = w;
        QWFrame f;
        ASSERT_EQ(BuildEdgeTreatmentShapes(f, b), 1);
        m = Meshes(f); // wall, top cap, bottom cap
        ASSERT_EQ(m.size(), 3u);
        EXPECT_NEAR(m[1]->vertices[0].x, w > 0 ? 20 : 0, 1e-3);
        EXPECT_NEAR(m[2]->vertices[0].x, w > 0 ? 0 : 20, 1e-3);
    }
}

TEST(EdgeMeshes, FailuresAddNothing) {
    struct Case {
        const char* name;
        std::vector<mdPoint> pts;
        int edges;
    } cases[] = {
        {"figure eight", {{0, 0}, {100, 100}, {100, 0}, {0, 100}}, 0},
        {"tied angle sums", {{0, 0}, {100, 0}}, 0},
        {"spike turning back", {{0, 0}, {100, 0}, {50, 0}, {50, 100}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mdPolygon p = Outline(c.pts);
        p.chamferMode = 1;
        p.chamferEdges = c.edges;
        QWFrame f;
        EXPECT_EQ(BuildEdgeTreatmentShapes(f, p), 0);
        EXPECT_TRUE(f.shapes.empty());
    }
    // No treatment asked for.
    QWFrame none;
    EXPECT_EQ(BuildEdgeTreatmentShapes(none, Square()), 0);

    // More vertices than one mesh may hold: with smoothing all faces share one mesh, without
    // it the wall band alone is four vertices per edge.
    for (auto [n, smooth] : {std::pair{6000, 1}, std::pair{8001, 0}}) {
        std::vector<mdPoint> circle;
        for (int i = 0; i < n; ++i)
            circle.push_back({1000 * std::cos(i * 2 * 3.14159265 / n),
                              1000 * std::sin(i * 2 * 3.14159265 / n)});
        mdPolygon big = Outline(circle);
        big.chamferMode = 2;
        big.smooth = smooth;
        QWFrame f;
        EXPECT_EQ(BuildEdgeTreatmentShapes(f, big), 0) << n;
        EXPECT_TRUE(f.shapes.empty());
    }
}

TEST(EdgeMeshes, CapsSkipStraightVertices) {
    mdPolygon p = Outline({{0, 0}, {500, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    p.chamferMode = 2;
    p.bevelWidth = 0;
    QWFrame f;
    ASSERT_EQ(BuildEdgeTreatmentShapes(f, p), 1);
    const QWMesh* cap = Meshes(f)[1];
    EXPECT_EQ(cap->faces.size(), 2u); // a square in two triangles, the middle vertex skipped
    for (const auto& face : cap->faces) {
        const auto& a = cap->vertices[face.vertexIndexes[0]];
        const auto& b = cap->vertices[face.vertexIndexes[1]];
        const auto& c = cap->vertices[face.vertexIndexes[2]];
        const double area = (double(b.x) - a.x) * (double(c.y) - a.y) -
                            (double(c.x) - a.x) * (double(b.y) - a.y);
        EXPECT_GT(std::fabs(area), 1.0);
    }
}

} // namespace
} // namespace polyplug
