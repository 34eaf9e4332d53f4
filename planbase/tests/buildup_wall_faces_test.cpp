// Wall faces on hand-made wall graphs: how a layer ends at its link points, the reveals that close
// it toward openings and free ends, holes cut along their outlines, zones, sills and sloped tops.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "analysis_fixture.h"
#include "meshbase/store.h"
#include "planbase/buildup/builders.h"
#include "planbase/buildup/support.h"
#include "planbase/buildup/wall_joint.h"

using namespace plan;
using namespace planbase::buildup;

namespace {

MDWallBand Band(std::int32_t type, double thickness, double offset = 0.0, double lower = 0.0,
                double upper = kLargestDouble, std::int32_t slot = 7) {
    MDWallBand b;
    b.type = type;
    b.materialKey = slot;
    b.lowerLimit = lower;
    b.upperLimit = upper;
    b.thickness = thickness;
    b.offset = offset;
    return b;
}

// A wall graph drawn by hand: link points and directed wall edges.
struct Graph {
    MDFloorAnalysis a;
    int Point(double x, double y) { return a.linkPoints.AddPoint(x, y, 1.0f); }
    MDWallEdge& Edge(int s, int e, std::vector<MDWallBand> bands, double top = 2400.0) {
        MDWallEdge w;
        w.first = s;
        w.second = e;
        w.topFirst = w.topSecond = top;
        const MDPoint2D p = a.linkPoints.GetPosition(s), q = a.linkPoints.GetPosition(e);
        w.length = std::hypot(q.x - p.x, q.y - p.y);
        w.lowerCeiling = kLargestDouble;
        w.plane = {0.0, 0.0, -1.0, top};
        w.bands = std::move(bands);
        a.edges.push_back(std::move(w));
        a.linkPoints.ConnectBoth(s, e);
        return a.edges.back();
    }
};

struct Face {
    std::vector<MDVector3> p;
    MDVector3 normal;
    double area = 0.0;
};

std::vector<Face> FacesOf(const meshbase::Shape& s) {
    std::vector<Face> out;
    std::size_t base = 0;
    for (std::int32_t n : s.polygonSizes) {
        Face f;
        for (std::int32_t i = 0; i < n; ++i)
            f.p.push_back({s.points[3 * (base + i)], s.points[3 * (base + i) + 1],
                           s.points[3 * (base + i) + 2]});
        base += static_cast<std::size_t>(n);
        f.area = PolygonNormal(&f.normal, f.p.data(), n) / 2;
        out.push_back(std::move(f));
    }
    return out;
}

std::vector<Face> FacesOf(const meshbase::Part* part, std::int32_t slot = -1) {
    std::vector<Face> out;
    if (!part)
        return out;
    for (const meshbase::Shape& s : part->shapes)
        if (slot < 0 || s.materialKey == slot)
            for (Face& f : FacesOf(s))
                out.push_back(std::move(f));
    return out;
}

// The sum of area-weighted normals (zero for a closed shell) and the enclosed volume.
struct Shell {
    MDVector3 vectorArea{};
    double volume = 0.0;
    double smallest = 1e300;
};
Shell ShellOf(const std::vector<Face>& faces) {
    Shell s;
    for (const Face& f : faces) {
        MulAdd3(&s.vectorArea, f.normal, f.area, s.vectorArea);
        for (std::size_t i = 1; i + 1 < f.p.size(); ++i) {
            MDVector3 u, v, c;
            Sub3(&u, f.p[i], f.p[0]);
            Sub3(&v, f.p[i + 1], f.p[0]);
            Cross3(&c, u, v);
            s.volume += Dot3(f.p[0], c) / 6.0;
        }
        s.smallest = std::min(s.smallest, f.area);
    }
    return s;
}

// The faces whose normal is (about) the given direction.
double AreaFacing(const std::vector<Face>& faces, const MDVector3& d, double lo = -1e300,
                  double hi = 1e300, int axis = 0) {
    double sum = 0.0;
    for (const Face& f : faces) {
        if (Dot3(f.normal, d) < 1.0 - 1e-9)
            continue;
        const double c = axis == 0 ? f.p[0].x : axis == 1 ? f.p[0].y : f.p[0].z;
        if (c >= lo && c <= hi)
            sum += f.area;
    }
    return sum;
}

class WallFaceTest : public AnalysisTest {
protected:
    void SetUp() override {
        AnalysisTest::SetUp();
        meshbase::Reset();
        builder = std::make_unique<PlanBuilder>();
        const MdiObjectHandle f = builder->Floor(0, 0, 0, 2400);
        wall = builder->ExteriorWall(f, 2400);
        MbsPartsRecord part{};
        part.partId = builder->Nwid(wall);
        part.name = "wall";
        part.scale[0] = part.scale[1] = part.scale[2] = 1.0;
        ASSERT_EQ(Mbs_AddParts(&part), 0);
        ctx.analysis = &g.a;
    }
    void TearDown() override {
        meshbase::Reset();
        AnalysisTest::TearDown();
    }
    void Build(int s, int e, const MDWallBand& band) {
        BuildWallFace(ctx, wall, s, e, band, WallFaceOptions{});
    }
    const meshbase::Part* Part() const { return meshbase::FindPart(builder->Nwid(wall)); }

    std::unique_ptr<PlanBuilder> builder;
    MdiObjectHandle wall = 0;
    Graph g;
    MDBuildContext ctx;
};

} // namespace

TEST(BuildupWallEnd, ResolvesTheJointAtEachEnd) {
    const MDWallBand plain = Band(0, 50), trim = Band(5, 20), partition = Band(0x40000001, 50);
    struct Case {
        const char* what;
        int layout; // 0 lone edge, 1 with its other side, 2 room corner, 3 in line, 4 T
        MDWallBand record, neighbour;
        int options;
        bool atEnd;
        int type;
        double face, back;
    } cases[] = {
        {"a free end", 0, plain, plain, 0, false, kEndOpen, 0, 0},
        {"covered by the other side", 1, plain, plain, 0, false, kEndCovered, 0, 0},
        {"a trim round a covered start", 1, trim, trim, kWallEndTrim, false, kEndCovered, 0, -20},
        {"a trim round a covered end", 1, trim, trim, kWallEndTrim, true, kEndCovered, 0, 20},
        {"corner at the start", 2, plain, plain, 0, false, kEndMitre, 0, 50},
        {"corner at the end", 2, plain, plain, 0, true, kEndMitre, 0, -50},
        {"in line, deeper", 3, Band(0, 80), plain, 0, true, kEndCovered, 0, 0},
        {"in line, as deep", 3, plain, plain, 0, true, kEndClosed, 0, 0},
        {"partitions of one height", 2, partition, partition, 0, false, kEndMitre, 0, 50},
        {"partitions of two heights", 2, partition, Band(0x40000001, 50, 0, 0, 1200), 0, false,
         kEndOpen, 0, 0},
        {"an opening hides the corner", 4, plain, plain, 0, true, kEndClosed, 0, 0},
    };
    for (const Case& c : cases) {
        Graph gr;
        const int p0 = gr.Point(0, 0), p1 = gr.Point(3000, 0);
        gr.Edge(p0, p1, {c.record});
        if (c.layout == 1)
            gr.Edge(p1, p0, {c.neighbour});
        if (c.layout == 2) {
            // A room below the edge: its walls run clockwise, the room on their right.
            const int a = gr.Point(0, -2000), b = gr.Point(3000, -2000);
            gr.Edge(a, p0, {c.neighbour});
            gr.Edge(p1, b, {c.neighbour});
        }
        if (c.layout == 3)
            gr.Edge(p1, gr.Point(5000, 0), {c.neighbour});
        if (c.layout == 4) {
            // At the end a wall turns off with a door at the junction; the walk passes it over
            // and meets the wall that runs on in line.
            MDWallEdge& side = gr.Edge(p1, gr.Point(3000, -2000), {c.neighbour});
            side.openings.push_back({0, 0, 0.0, 2000.0, 800.0, 0.0, 0});
            gr.Edge(p1, gr.Point(5000, 0), {c.neighbour});
        }
        WallEndRecord r;
        EXPECT_EQ(ComputeWallEnd(&gr.a, p0, p1, c.atEnd, 0, 2400, c.record, c.options, &r), c.type)
            << c.what;
        EXPECT_EQ(r.endType, c.type) << c.what;
        EXPECT_NEAR(r.faceShift, c.face, 1e-9) << c.what;
        EXPECT_NEAR(r.backShift, c.back, 1e-9) << c.what;
        if (c.layout == 0) {
            EXPECT_TRUE(r.cutNormalX == 0.0 && r.cutNormalY == 1.0) << c.what;
        }
    }
    Graph none;
    WallEndRecord untouched;
    untouched.faceShift = 7;
    EXPECT_EQ(ComputeWallEnd(&none.a, 0, 1, false, 0, 2400, plain, 0, &untouched), -1);
    EXPECT_EQ(untouched.faceShift, 7);
    EXPECT_EQ(ComputeWallEnd(nullptr, 0, 1, false, 0, 2400, plain, 0, nullptr), -1);
}

TEST(BuildupWallEnd, MatchesRecordsByKindAndHeights) {
    const std::vector<MDWallBand> list{Band(5, 10, 0, 0, 100), Band(0, 50, 0, 0, 2400),
                                       Band(0, 50, 0, 2400, 3000)};
    struct Case {
        MDWallBand record;
        bool exact;
        int index;
    } cases[] = {
        {Band(0, 0, 0, 0.5, 2400.9), true, 1}, {Band(0, 0, 0, 0, 2402), true, -1},
        {Band(0, 0, 0, 2000, 3000), false, 2}, {Band(0, 0, 0, 0, 4800), false, 1},
        {Band(5, 0, 0, 0, 100), false, 0},     {Band(9, 0, 0, 0, 100), false, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindMatchingWallRecord(c.record, list, c.exact), c.index)
            << c.record.lowerLimit << ".." << c.record.upperLimit;
}

// A free-standing wall whose two sides cover each other's ends: the layers and their reveals
// close around the wall, reaching one unit past the link points.
TEST_F(WallFaceTest, BothSidesOfAFreeWallCloseIt) {
    const int p0 = g.Point(0, 0), p1 = g.Point(3000, 0);
    g.Edge(p0, p1, {Band(0, 50)});
    g.Edge(p1, p0, {Band(0, 50)});
    Build(p0, p1, Band(0, 50));
    Build(p1, p0, Band(0, 50));
    const std::vector<Face> faces = FacesOf(Part());
    EXPECT_EQ(faces.size(), 10u) << "per side the face, its top, bottom and two ends";
    const Shell s = ShellOf(faces);
    EXPECT_NEAR(s.volume, 3002.0 * 100 * 2400, 1e-3);
    EXPECT_NEAR(Length3(s.vectorArea), 0.0, 1e-6);
    EXPECT_NEAR(AreaFacing(faces, {0, -1, 0}), 3002.0 * 2400, 1e-6);
    EXPECT_NEAR(AreaFacing(faces, {-1, 0, 0}), 100.0 * 2400, 1e-6);
}

// A trim wraps round the covered ends: its face reaches its thickness further, its inner side
// one unit past the link point.
TEST_F(WallFaceTest, TrimsMitreRoundACoveredEnd) {
    const int p0 = g.Point(0, 0), p1 = g.Point(3000, 0);
    const MDWallBand skirting = Band(5, 10, 0, 0, 100);
    g.Edge(p0, p1, {Band(0, 50), skirting});
    g.Edge(p1, p0, {Band(0, 50), skirting});
    Build(p0, p1, skirting);
    Build(p1, p0, skirting);
    const std::vector<Face> faces = FacesOf(Part());
    const Shell s = ShellOf(faces);
    EXPECT_NEAR(Length3(s.vectorArea), 0.0, 1e-6);
    EXPECT_NEAR(s.volume, (3022.0 * 20 - 2 * 100) * 100, 1e-3);
    double faceMin = 1e9, innerMin = 1e9;
    for (const Face& f : faces)
        for (const MDVector3& q : f.p)
            (std::fabs(q.y) < 1e-9 ? innerMin : faceMin) =
                std::min(std::fabs(q.y) < 1e-9 ? innerMin : faceMin, q.x);
    EXPECT_NEAR(faceMin, -11.0, 1e-9);
    EXPECT_NEAR(innerMin, -1.0, 1e-9);
}

// The four walls of a room mitre at the corners: each face stops where the next begins, and the
// reveals along the top tile the ring between the faces and the edge lines.
TEST_F(WallFaceTest, RoomCornersMitre) {
    const int c0 = g.Point(0, 0), c1 = g.Point(4000, 0), c2 = g.Point(4000, 3000),
              c3 = g.Point(0, 3000);
    const int loop[] = {c0, c3, c2, c1};
    for (int i = 0; i < 4; ++i)
        g.Edge(loop[i], loop[(i + 1) % 4], {Band(0, 50)});
    for (int i = 0; i < 4; ++i)
        Build(loop[i], loop[(i + 1) % 4], Band(0, 50));
    const std::vector<Face> faces = FacesOf(Part());
    EXPECT_EQ(faces.size(), 12u) << "no reveal at a mitred end";
    const double ring = 4000.0 * 3000 - 3900.0 * 2900;
    EXPECT_NEAR(AreaFacing(faces, {0, 0, 1}), ring, 1e-6);
    EXPECT_NEAR(AreaFacing(faces, {0, 0, -1}), ring, 1e-6);
    EXPECT_NEAR(AreaFacing(faces, {1, 0, 0}), 2900.0 * 2400, 1e-6);
    EXPECT_NEAR(AreaFacing(faces, {0, -1, 0}), 3900.0 * 2400, 1e-6);
    EXPECT_NEAR(Length3(ShellOf(faces).vectorArea), 0.0, 1e-6);
}

// Reveals line an opening on every side that borders it, in every build-up mode but 4; the
// sill of an opening at the far floor's level goes to the sill slot.
TEST_F(WallFaceTest, OpeningsGetRevealsAndSills) {
    struct Case {
        const char* what;
        double bottom;
        int mode;
        double jambs, head, sill, sillSlot;
    } cases[] = {
        {"a door", 0, 0, 2 * 2000.0 * 50, 800.0 * 50, 0, 0},
        {"a window", 900, 0, 2 * 1100.0 * 50, 800.0 * 50, 800.0 * 50, 0},
        {"a window on the far floor", 900, 1, 2 * 1100.0 * 50, 800.0 * 50, 0, 800.0 * 50},
        {"mode 4", 900, 4, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        meshbase::Reset();
        MbsPartsRecord part{};
        part.partId = builder->Nwid(wall);
        ASSERT_EQ(Mbs_AddParts(&part), 0);
        Graph gr;
        const int p0 = gr.Point(0, 0), p1 = gr.Point(3000, 0);
        MDWallEdge& e = gr.Edge(p0, p1, {Band(0, 50)});
        e.openings.push_back({0, 0, 1000.0, 2000.0, 1800.0, c.bottom, 0});
        if (c.mode == 1) {
            e.flags |= kWallFarFloor;
            e.farFloor = 900;
        }
        gr.a.buildupMode = c.mode;
        ctx.analysis = &gr.a;
        Build(p0, p1, Band(0, 50));
        const std::vector<Face> faces = FacesOf(Part(), 7);
        EXPECT_NEAR(AreaFacing(faces, {1, 0, 0}, 999, 1001) +
                        AreaFacing(faces, {-1, 0, 0}, 1799, 1801),
                    c.jambs, 1e-6)
            << c.what;
        EXPECT_NEAR(AreaFacing(faces, {0, 0, -1}, 1999, 2001, 2), c.head, 1e-6) << c.what;
        EXPECT_NEAR(AreaFacing(faces, {0, 0, 1}, 899, 901, 2), c.sill, 1e-6) << c.what;
        EXPECT_NEAR(AreaFacing(FacesOf(Part(), 28), {0, 0, 1}), c.sillSlot, 1e-6) << c.what;
        if (c.mode == 4) {
            EXPECT_NEAR(AreaFacing(faces, {0, -1, 0}), 3000.0 * 2400 - 800.0 * 1100, 1e-6);
        }
    }
}

// A hole with a round outline is cut from the cells along the outline moved in by a quarter
// unit, with reveals round it; one with a rectangular outline is left out of the grid.
TEST_F(WallFaceTest, HoleOutlinesAreCutFromTheCells) {
    const int p0 = g.Point(0, 0), p1 = g.Point(3000, 0);
    MDWallEdge& e = g.Edge(p0, p1, {Band(0, 50)});
    const MdiObjectHandle round = Mdi_CreateHole(PlanBuilder::NodeOf(builder->Floor(1, 0, 0, 1)));
    std::vector<MDPoint2D> circle;
    for (int i = 0; i < 24; ++i)
        circle.push_back({0.5 + 0.5 * std::cos(i * kPi / 12), 0.5 + 0.5 * std::sin(i * kPi / 12)});
    ASSERT_EQ(Mdi_SetHoleShape2(round, circle.data(), 24, 0), 24);
    const MdiObjectHandle square = Mdi_CreateHole(PlanBuilder::NodeOf(builder->Floor(2, 0, 0, 1)));
    const std::vector<MDPoint2D> unit = Rect(0, 0, 1, 1);
    ASSERT_EQ(Mdi_SetHoleShape2(square, unit.data(), 4, 0), 4);
    e.openings.push_back({round, 3, 400.0, 2000.0, 1200.0, 1200.0, 0});
    e.openings.push_back({square, 3, 2000.0, 2000.0, 2600.0, 1400.0, 1});
    Build(p0, p1, Band(0, 50));
    const std::vector<Face> faces = FacesOf(Part(), 7);
    const double disc = 0.5 * 24 * 400.0 * 400.0 * std::sin(kPi / 12);
    const double rim = 24 * 2 * 400.0 * std::sin(kPi / 24);
    const double wall = 3000.0 * 2400 - 600.0 * 600;
    EXPECT_NEAR(AreaFacing(faces, {0, -1, 0}), wall - disc, rim * 0.26);
    EXPECT_GT(AreaFacing(faces, {0, -1, 0}), wall - disc);
    double around = 0.0;
    for (const Face& f : faces)
        if (std::fabs(f.normal.y) < 1e-9 && f.p[0].x > 399 && f.p[0].x < 1201 && f.p[0].z > 1199 &&
            f.p[0].z < 2001)
            around += f.area;
    EXPECT_NEAR(around, rim * 50, rim * 0.26 * 50 / 3);
    EXPECT_GE(ShellOf(faces).smallest, 1.0);
    for (const Face& f : faces)
        if (f.p[0].x > 1999 && f.p[0].x < 2601 && f.p[0].z > 1399 && std::fabs(f.normal.y) > 0.5) {
            EXPECT_EQ(f.p.size(), 4u) << "the square hole leaves whole cells";
        }
}

// Zones of a plain layer go to shapes of their own slot; a sloped top cuts the cells under it.
TEST_F(WallFaceTest, ZonesAndSlopedTops) {
    const int p0 = g.Point(0, 0), p1 = g.Point(3000, 0);
    MDWallEdge& e = g.Edge(p0, p1, {Band(0, 0)});
    e.divisions.push_back({0x1234, 9, 0.0, 900.0, 3000.0, 0.0});
    // The top runs from 2400 at the start to 3000 at the end.
    e.topSecond = 3000;
    e.plane = {-0.2, 0.0, 1.0, -2400.0};
    e.flags |= kWallRoofCut;
    Build(p0, p1, Band(0, 0));
    const std::vector<Face> zone = FacesOf(Part(), 9), rest = FacesOf(Part(), 7);
    EXPECT_NEAR(AreaFacing(zone, {0, -1, 0}), 3000.0 * 900, 1e-6);
    EXPECT_NEAR(AreaFacing(rest, {0, -1, 0}), 3000.0 * (2700 - 900), 1e-3);
    double highest = 0.0;
    for (const Face& f : rest)
        for (const MDVector3& q : f.p) {
            EXPECT_LE(q.z, 2400.0 + 0.2 * q.x + 0.01);
            highest = std::max(highest, q.z);
        }
    EXPECT_NEAR(highest, 3000.0, 1e-6);
}

// Hole outlines the host got wrong leave the face whole: too few points, points that are not
// numbers or lie far out, an opening whose object is no hole.
TEST_F(WallFaceTest, BadHoleOutlinesAreSkipped) {
    const MdiObjectHandle node = PlanBuilder::NodeOf(builder->Floor(1, 0, 0, 1));
    const double nan = std::nan("");
    const std::vector<std::vector<MDPoint2D>> outlines{
        {{0, 0}, {1, 1}},
        {{0, 0}, {1, 0}, {nan, 1}, {0, 1}, {0.5, 0.5}},
        {{0, 0}, {1e300, 0}, {0.5, 1e300}, {0.2, 0.7}},
    };
    const int p0 = g.Point(0, 0), p1 = g.Point(3000, 0);
    MDWallEdge& e = g.Edge(p0, p1, {Band(0, 50)});
    double x = 100;
    for (const std::vector<MDPoint2D>& o : outlines) {
        const MdiObjectHandle hole = Mdi_CreateHole(node);
        Mdi_SetHoleShape2(hole, o.data(), static_cast<int>(o.size()), 0);
        e.openings.push_back({hole, 3, x, 2000.0, x + 500, 1000.0, 0});
        x += 700;
    }
    e.openings.push_back({node, 3, x, 2000.0, x + 500, 1000.0, 0});
    Build(p0, p1, Band(0, 50));
    const std::vector<Face> faces = FacesOf(Part(), 7);
    for (const Face& f : faces)
        for (const MDVector3& q : f.p)
            ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z));
    EXPECT_NEAR(AreaFacing(faces, {0, -1, 0}), 3000.0 * 2400, 1.0);
}

// A trim wraps round the sides of an opening by its thickness, unless the opening is marked or
// the wall behind has a reverse side without the layer; a wall with no reverse side wraps.
TEST_F(WallFaceTest, TrimsWrapRoundOpeningSidesUnlessTheWallBehindLacksThem) {
    const MDWallBand trim = Band(5, 10, 0, 0, 2400);
    const struct {
        const char* what;
        int behind; // 0 no reverse edge, 1 one with the trim, 2 one without
        std::int32_t kind;
        double wrap;
    } cases[] = {
        {"no reverse side", 0, 0, 10},
        {"reverse side with the trim", 1, 0, 10},
        {"reverse side without the trim", 2, 0, 0},
        {"marked opening", 0, static_cast<std::int32_t>(0x80000000u), 0},
    };
    for (const auto& c : cases) {
        meshbase::Reset();
        MbsPartsRecord part{};
        part.partId = builder->Nwid(wall);
        ASSERT_EQ(Mbs_AddParts(&part), 0);
        Graph gr;
        const int p0 = gr.Point(0, 0), p1 = gr.Point(3000, 0);
        MDWallEdge& e = gr.Edge(p0, p1, {Band(0, 50), trim});
        e.openings.push_back({0, c.kind, 1000.0, 2000.0, 1800.0, 900.0, 0});
        if (c.behind == 1)
            gr.Edge(p1, p0, {Band(0, 50), trim});
        else if (c.behind == 2)
            gr.Edge(p1, p0, {Band(0, 50)});
        gr.a.buildupMode = 4; // the face alone, no reveals
        ctx.analysis = &gr.a;
        Build(p0, p1, trim);
        const std::vector<Face> faces = FacesOf(Part());
        // With the trim behind, both free ends are covered: the face reaches 11 past each.
        const double ends = c.behind == 1 ? 2 * 11.0 * 2400 : 0.0;
        EXPECT_NEAR(AreaFacing(faces, {0, -1, 0}), 3000.0 * 2400 + ends - (800.0 - 2 * c.wrap) * 1100,
                    1e-6)
            << c.what;
    }
}

// A textured layer carries its texture on every face in that face's own plane: the face along
// the wall and each reveal round an opening show the texture unstretched, one repeat for every
// repeat size in both directions, so each polygon covers as many repeats as its area holds.
TEST_F(WallFaceTest, TexturesLieInTheirFacesOwnPlanes) {
    std::vector<std::uint8_t> texture(MDI_SIZE_TEXTURE_RECORD, 0);
    const float tile[2] = {500.0f, 250.0f};
    std::memcpy(texture.data() + 256, tile, sizeof tile);
    ASSERT_GE(Mdi_RegisterTexture(builder->root, 5, texture.data()), 0);
    const std::int32_t material[2] = {12, 5};
    ASSERT_GE(Mdi_SetObjectMaterial(wall, 7, material), 0);

    const int p0 = g.Point(0, 0), p1 = g.Point(3000, 0);
    MDWallEdge& e = g.Edge(p0, p1, {Band(0, 50)});
    e.openings.push_back({0, 0, 1000.0, 2000.0, 1800.0, 900.0, 0});
    Build(p0, p1, Band(0, 50));

    const meshbase::Part* part = Part();
    ASSERT_NE(part, nullptr);
    std::map<std::string, double> covered; // per facing direction: area in repeats x repeat area
    std::map<std::string, double> area;
    for (const meshbase::Shape& s : part->shapes) {
        ASSERT_EQ(s.textureKey, 5);
        ASSERT_EQ(s.textureCoords.size(), 2 * s.VertexCount());
        std::size_t base = 0;
        for (const Face& f : FacesOf(s)) {
            const std::size_t n = f.p.size();
            double uv = 0.0;
            for (std::size_t i = 0; i < n; ++i) {
                const double* a = &s.textureCoords[2 * (base + i)];
                const double* b = &s.textureCoords[2 * (base + (i + 1) % n)];
                uv += a[0] * b[1] - a[1] * b[0];
            }
            base += n;
            const char* facing = std::fabs(f.normal.y) > 0.5   ? "along the wall"
                                 : std::fabs(f.normal.x) > 0.5 ? "jambs"
                                                               : "head and sill";
            covered[facing] += std::fabs(uv) / 2 * 500.0 * 250.0;
            area[facing] += f.area;
        }
    }
    for (const char* facing : {"along the wall", "jambs", "head and sill"}) {
        ASSERT_GT(area[facing], 0.0) << facing;
        EXPECT_NEAR(covered[facing], area[facing], area[facing] * 1e-9) << facing;
    }
}
