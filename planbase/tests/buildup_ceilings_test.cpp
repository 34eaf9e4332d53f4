// Ceilings built up end to end: a sloped ceiling under a roof, a skylight shaft through it and
// coved ceilings close the room's faces around its space; the clip of skylight frames against a
// ceiling plane, case by case.
#include <cmath>
#include <cstring>
#include <functional>
#include <map>

#include "analysis_fixture.h"
#include "buildup_shell.h"
#include "plan_fixture.h"
#include "planbase/buildup.h"
#include "planbase/buildup/ceilings.h"

using namespace plan;
using namespace planbase::buildup;

namespace {

class BuildupCeilingTest : public AnalysisTest {
protected:
    void SetUp() override {
        AnalysisTest::SetUp();
        meshbase::Reset();
    }
    void TearDown() override {
        meshbase::Reset();
        AnalysisTest::TearDown();
    }
    // Builds the wall and the room and sums the room's two parts; adjust may change the run's
    // analysis before anything is built.
    Totals Build(PlanBuilder& p, MdiObjectHandle wall, MdiObjectHandle room,
                 const std::function<void(MDBuildupSession&)>& adjust = {}) {
        EXPECT_EQ(Mdi_BeginBuildupEx(p.root, 0, 1, 0), 0);
        if (MDBuildupSession* session = GetBuildupSessions().Find(p.root); adjust && session)
            adjust(*session);
        EXPECT_EQ(Mdi_Buildup3DObject(1, p.Nwid(wall)), 0);
        EXPECT_EQ(Mdi_Buildup3DObject(1, p.Nwid(room)), 0);
        EXPECT_EQ(Mdi_EndBuildup(p.root), 1);
        Totals t;
        const RoomInfo& info = Obj<MDRoom>(room).info;
        if (const meshbase::Part* part = meshbase::FindPart(info.nwid))
            AddPart(*part, &t);
        if (const meshbase::Part* ceiling = meshbase::FindPart(info.secondPartId))
            AddPart(*ceiling, &t);
        return t;
    }
    // Material 33 with texture 9, one repeat 500 by 250, under the object's slot.
    static void GiveTexturedMaterial(PlanBuilder& p, MdiObjectHandle object, std::int32_t slot) {
        Bytes texture(MDI_SIZE_TEXTURE_RECORD);
        const float tile[2] = {500.0f, 250.0f};
        std::memcpy(texture.b.data() + 256, tile, 8);
        Mdi_RegisterTexture(p.root, 9, texture.data());
        Bytes material(8);
        material.SetI32(0, 33);
        material.SetI32(4, 9);
        Mdi_SetObjectMaterial(object, slot, material.data());
    }
    static std::map<std::string, double> AreasByName(const meshbase::Part& part) {
        std::map<std::string, double> out;
        for (const meshbase::Shape& s : part.shapes) {
            meshbase::Part only;
            only.shapes.push_back(s);
            Totals t;
            AddPart(only, &t);
            out[s.name] +=
                std::sqrt(t.vectorArea[0] * t.vectorArea[0] + t.vectorArea[1] * t.vectorArea[1] +
                          t.vectorArea[2] * t.vectorArea[2]);
        }
        return out;
    }
};

void ExpectClosed(const Totals& t, double volume) {
    EXPECT_NEAR(t.volume, -volume, volume * 1e-6) << "a closed shell looking into the room";
    for (double v : t.vectorArea)
        EXPECT_NEAR(v, 0.0, 1.0);
    EXPECT_GE(t.smallest, 1.0);
}

// A 3000 x 3000 room under a roof rising from 1999 at y = 0 to 2599 at y = 3000.
struct RoofedRoom {
    PlanBuilder p;
    MdiObjectHandle floor, wall, room, group;
    RoofedRoom() {
        floor = p.Floor(0, 0, 0, 3000);
        wall = p.ExteriorWall(floor, 3000);
        room = p.Room(floor, Rect(0, 0, 3000, 3000), 4);
        group = Mdi_CreateRoofGroup(floor);
        p.Roof(group, Rect(-500, -500, 3500, 3500), 1900, 0.2);
    }
    MdiObjectHandle SlopeCeiling() {
        const MdiObjectHandle s = Mdi_CreateSlopeCeiling(PlanBuilder::NodeOf(floor));
        Obj<MDSlopeCeiling>(s).outline = Rect(0, 0, 3000, 3000);
        return s;
    }
};

} // namespace

TEST_F(BuildupCeilingTest, SlopedCeilingFollowsTheRoofAndCloses) {
    RoofedRoom r;
    r.SlopeCeiling();
    const Totals t = Build(r.p, r.wall, r.room);
    ExpectClosed(t, 3000.0 * 3000.0 * 2299.0);
}

// A skylight frame 200 above the sloped ceiling: a shaft of four faces down to the ceiling, and
// the frame's opening is the one gap of the shell.
TEST_F(BuildupCeilingTest, SkylightShaftJoinsTheFrameToTheSlopedCeiling) {
    RoofedRoom r;
    r.SlopeCeiling();
    const MdiObjectHandle sky = Mdi_CreateSkylight(r.group);
    auto& si = Obj<MDSkylight>(sky).info;
    const std::int32_t kind = 1;
    std::memcpy(si.host0.data(), &kind, 4);
    si.origin = {1000, 1000, 1999 + 200 + 200};
    si.axisU = {1, 0, 0};
    si.axisV = {0, 1, 0.2};
    const double extents[4] = {0, 0, 600, 800};
    std::memcpy(si.frameData.data(), extents, 32);
    const Totals t = Build(r.p, r.wall, r.room);
    EXPECT_GE(t.smallest, 1.0);
    // The missing frame, facing into the room along the frame's downward normal.
    const double len = std::sqrt(1.04);
    EXPECT_NEAR(t.vectorArea[0], 0.0, 1.0);
    // Frame corners pass through plane coordinates kept to two decimals.
    EXPECT_NEAR(t.vectorArea[1], 600.0 * 800.0 * -0.2 / len, 10.0);
    EXPECT_NEAR(t.vectorArea[2], 600.0 * 800.0 * 1.0 / len, 10.0);
    const meshbase::Part* ceiling = meshbase::FindPart(Obj<MDRoom>(r.room).info.secondPartId);
    ASSERT_NE(ceiling, nullptr);
    ASSERT_EQ(ceiling->shapes.size(), 2u) << "the ceiling and the shaft";
    // The shaft is 200 deep across the plane: its faces add up to 200 x the frame's perimeter.
    double shaft = 0.0;
    for (const meshbase::Shape& s : ceiling->shapes)
        if (s.polygonSizes.size() == 4) {
            meshbase::Part only;
            only.shapes.push_back(s);
            for (std::size_t f = 0; f < 4; ++f) {
                meshbase::Part one;
                one.shapes.push_back(s);
                one.shapes[0].polygonSizes = {4};
                one.shapes[0].points.assign(s.points.begin() + 12 * f,
                                            s.points.begin() + 12 * f + 12);
                Totals q;
                AddPart(one, &q);
                shaft += std::sqrt(q.vectorArea[0] * q.vectorArea[0] +
                                   q.vectorArea[1] * q.vectorArea[1] +
                                   q.vectorArea[2] * q.vectorArea[2]);
            }
        }
    EXPECT_NEAR(shaft, 200.0 / len * 2 * (600 + 800), 1.0);
}

// Four frames round a 400 x 400 patch of the sloped ceiling, touching edge to edge in the frame
// plane: the patch keeps its ceiling face, so the shell's only gaps are the four frame openings.
TEST_F(BuildupCeilingTest, PatchInsideARingOfSkylightsKeepsItsCeiling) {
    RoofedRoom r;
    r.SlopeCeiling();
    struct Frame {
        double u, s, w, h; // along x and up the slope, from the ring's corner
    };
    const Frame ring[] = {
        {0, 0, 800, 200}, {0, 600, 800, 200}, {0, 200, 200, 400}, {600, 200, 200, 400}};
    const double len = std::sqrt(1.04);
    double openings = 0.0;
    for (const Frame& fr : ring) {
        const MdiObjectHandle sky = Mdi_CreateSkylight(r.group);
        auto& si = Obj<MDSkylight>(sky).info;
        const std::int32_t kind = 1;
        std::memcpy(si.host0.data(), &kind, 4);
        // 200 above the ceiling, which rises 0.2 per unit of y from 1999 at y = 0.
        si.origin = {1000 + fr.u, 1000 + fr.s / len, 1999 + 0.2 * 1000 + 200 + 0.2 * fr.s / len};
        si.axisU = {1, 0, 0};
        si.axisV = {0, 1, 0.2};
        const double extents[4] = {0, 0, fr.w, fr.h};
        std::memcpy(si.frameData.data(), extents, 32);
        openings += fr.w * fr.h;
    }
    const Totals t = Build(r.p, r.wall, r.room);
    EXPECT_GE(t.smallest, 1.0);
    // Left open, the patch would add 400 x 400 to the gaps.
    EXPECT_NEAR(t.vectorArea[0], 0.0, 1.0);
    EXPECT_NEAR(t.vectorArea[2], openings / len, 40.0);
    EXPECT_NEAR(t.vectorArea[1], openings * -0.2 / len, 40.0);
}

// Without a slope ceiling the roof comes below the ceiling level only over part of the room:
// the ceiling follows the roof there and stays flat at 2400 beyond it.
TEST_F(BuildupCeilingTest, RoofBelowPartOfTheCeiling) {
    RoofedRoom r;
    Build(r.p, r.wall, r.room);
    const RoomInfo& info = Obj<MDRoom>(r.room).info;
    const meshbase::Part* ceiling = meshbase::FindPart(info.secondPartId);
    ASSERT_NE(ceiling, nullptr);
    Totals t;
    AddPart(*ceiling, &t);
    // The roof meets 2400 at y = 2005; the sloped piece leans towards +y by its slope.
    EXPECT_NEAR(t.vectorArea[0], 0.0, 1e-6);
    EXPECT_NEAR(t.vectorArea[1], 3000.0 * 2005.0 * 0.2, 1.0);
    EXPECT_NEAR(t.vectorArea[2], -3000.0 * 3000.0, 1.0);
    double low = 1e300, high = -1e300;
    for (const meshbase::Shape& s : ceiling->shapes)
        for (std::size_t i = 2; i < s.points.size(); i += 3) {
            low = std::min(low, s.points[i] + ceiling->position[2]);
            high = std::max(high, s.points[i] + ceiling->position[2]);
        }
    EXPECT_NEAR(low, 1999.0, 1e-6);
    EXPECT_NEAR(high, 2400.0, 1e-6);
}

// A 3600 x 2700 room on a floor 2400 high under a coved ceiling of one level: set back 300,
// rising 150 at the given lean, the rise under the given slot.
namespace {
struct CovedRoom {
    PlanBuilder p;
    MdiObjectHandle wall, room, coved;
    CovedRoom(double incline, std::int32_t riserSlot) {
        const MdiObjectHandle f = p.Floor(0, 0, 0, 2400);
        wall = p.ExteriorWall(f, 2400);
        room = p.Room(f, Rect(0, 0, 3600, 2700), 4);
        coved = Mdi_CreateCovedCeiling(PlanBuilder::NodeOf(f));
        Obj<MDCovedCeiling>(coved).outline = Rect(0, 0, 3600, 2700);
        std::uint8_t level[32] = {};
        const double values[3] = {300.0, 150.0, incline};
        std::memcpy(level, values, 24);
        std::memcpy(level + 28, &riserSlot, 4);
        EXPECT_EQ(Mdi_SetCovedCeilingLevels(coved, level, 1), 1);
    }
};
} // namespace

TEST_F(BuildupCeilingTest, CovedCeilingClosesLevelByLevel) {
    struct Case {
        const char* what;
        double incline;
        std::int32_t riserSlot;
        double topInset; // set-back of the raised top
    };
    const Case cases[] = {
        {"vertical rise", 0.0, 0, 300.0},
        {"leaning rise", 0.5, 12, 300.0 + 150.0 * std::tan(0.5)},
        {"below one degree stays vertical", 0.01, 0, 300.0},
        {"above 85 degrees stays vertical", 1.5, 0, 300.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GetObjectTable().DeleteAll();
        meshbase::Reset();
        CovedRoom cr(c.incline, c.riserSlot);
        const MdiObjectHandle room = cr.room;
        const Totals t = Build(cr.p, cr.wall, room);
        // The rising face leans in linearly: the raised space is a frustum between the two lines.
        const double a0 = 3000.0 * 2100.0;
        const double a1 = (3600.0 - 2 * c.topInset) * (2700.0 - 2 * c.topInset);
        const double raised = 150.0 / 3.0 * (a0 + a1 + std::sqrt(a0 * a1));
        ExpectClosed(t, 3600.0 * 2700.0 * 2400.0 + raised);
        const meshbase::Part* ceiling = meshbase::FindPart(Obj<MDRoom>(room).info.secondPartId);
        ASSERT_NE(ceiling, nullptr);
        std::map<std::string, double> areas = AreasByName(*ceiling);
        EXPECT_NEAR(areas["折上げ天井"], a1, 1.0);
        const double band = 3600.0 * 2700.0 - a0;
        if (c.riserSlot == 0) {
            EXPECT_EQ(areas.size(), 2u);
        } else {
            EXPECT_EQ(areas.size(), 3u) << "the rising faces under their own slot";
        }
        EXPECT_GE(areas["折上げ天井飾り縁"], band);
    }
}

// Half of the room lies under a room of the floor above, so the room is two regions under one
// coved ceiling: they are one surface, with no step along their common edge, also where one of
// them has its floor raised.
TEST_F(BuildupCeilingTest, CovedCeilingOverTwoRegionsOfOneRoom) {
    for (const double raise : {0.0, 300.0}) {
        SCOPED_TRACE(raise);
        GetObjectTable().DeleteAll();
        meshbase::Reset();
        PlanBuilder p;
        const MdiObjectHandle f = p.Floor(0, 0, 0, 2400);
        const MdiObjectHandle wall = p.ExteriorWall(f, 2400);
        const MdiObjectHandle room = p.Room(f, Rect(0, 0, 3600, 2700), 4);
        const MdiObjectHandle upper = p.Floor(1, 2400, 0, 2400);
        p.Room(upper, Rect(0, 0, 1800, 2700), 4);
        const MdiObjectHandle coved = Mdi_CreateCovedCeiling(PlanBuilder::NodeOf(f));
        Obj<MDCovedCeiling>(coved).outline = Rect(0, 0, 3600, 2700);
        std::uint8_t level[32] = {};
        const double values[2] = {300.0, 150.0};
        std::memcpy(level, values, 16);
        ASSERT_EQ(Mdi_SetCovedCeilingLevels(coved, level, 1), 1);
        // The raised top takes the coved ceiling's own textured material.
        GiveTexturedMaterial(p, coved, 50);
        const Totals t = Build(p, wall, room, [&](MDBuildupSession& session) {
            MDFloorAnalysis* a = session.FindFloor(f);
            ASSERT_NE(a, nullptr);
            std::uint32_t cursor = 0;
            while (MDFloorRegion* r = a->regions.Next(cursor))
                if (r->header.object == room && r->header.flags & kHeaderCapped)
                    r->header.floorLevel += raise;
        });
        if (raise == 0.0) // a raised floor adds its own step faces to the shell
            ExpectClosed(t, 3600.0 * 2700.0 * 2400.0 + 3000.0 * 2100.0 * 150.0);
        const meshbase::Part* ceiling = meshbase::FindPart(Obj<MDRoom>(room).info.secondPartId);
        ASSERT_NE(ceiling, nullptr);
        std::map<std::string, double> areas = AreasByName(*ceiling);
        EXPECT_NEAR(areas["折上げ天井"], 3000.0 * 2100.0, 1.0);
        // Each region's top reaches the common edge at x = 1800.
        int onCommonEdge = 0;
        for (const meshbase::Shape& s : ceiling->shapes)
            if (s.name == "折上げ天井")
                for (std::size_t i = 0; i < s.points.size(); i += 3)
                    onCommonEdge += std::fabs(s.points[i] - 1800.0) < 1e-6;
        EXPECT_GE(onCommonEdge, 4);
        for (const meshbase::Shape& s : ceiling->shapes) {
            if (s.name != "折上げ天井")
                continue;
            EXPECT_EQ(s.materialId, 33);
            EXPECT_EQ(s.textureKey, 9);
            ASSERT_EQ(s.textureCoords.size(), 2 * s.VertexCount());
            // One repeat every 500 across and every 250 along the room (factors kept as floats).
            for (std::size_t i = 0; i + 1 < s.VertexCount(); ++i) {
                const double dx = s.points[3 * (i + 1)] - s.points[3 * i];
                const double dy = s.points[3 * (i + 1) + 1] - s.points[3 * i + 1];
                const double du = s.textureCoords[2 * (i + 1)] - s.textureCoords[2 * i];
                const double dv = s.textureCoords[2 * (i + 1) + 1] - s.textureCoords[2 * i + 1];
                EXPECT_NEAR(std::hypot(du * 500.0, dv * 250.0), std::hypot(dx, dy), 1e-3);
            }
        }
    }
}

// A floor that the roof comes down to loses the part the roof cuts away, and so do its steps.
TEST_F(BuildupCeilingTest, RoofCutsTheFloorAndItsSteps) {
    PlanBuilder p;
    const MdiObjectHandle f = p.Floor(0, 0, 0, 3000);
    const MdiObjectHandle wall = p.ExteriorWall(f, 3000);
    const MdiObjectHandle room = p.Room(f, Rect(0, 0, 3000, 3000), 4);
    const MdiObjectHandle group = Mdi_CreateRoofGroup(f);
    // z = -251 + 0.5 y: below the floor for y < 502.
    p.Roof(group, Rect(-500, -500, 3500, 3500), -500, 0.5);
    Build(p, wall, room);
    const meshbase::Part* part = meshbase::FindPart(Obj<MDRoom>(room).info.nwid);
    ASSERT_NE(part, nullptr);
    EXPECT_NEAR(AreasByName(*part)["床"], 3000.0 * (3000.0 - 502.0), 2.0 * 3000.0 * 0.01 + 1.0);

    // A porch 150 up under the same roof: no front step, the side steps only where the roof
    // passes above them, the back step whole.
    GetObjectTable().DeleteAll();
    meshbase::Reset();
    PlanBuilder q;
    const MdiObjectHandle g = q.Floor(0, 0, 0, 3000);
    const MdiObjectHandle w = q.ExteriorWall(g, 3000);
    const MdiObjectHandle porch = q.Room(g, Rect(0, 0, 2000, 1000), 20, 150.0);
    q.Roof(Mdi_CreateRoofGroup(g), Rect(-500, -500, 3500, 3500), -500, 0.5);
    Build(q, w, porch);
    const meshbase::Part* porchPart = meshbase::FindPart(Obj<MDRoom>(porch).info.nwid);
    ASSERT_NE(porchPart, nullptr);
    double steps = 0.0;
    for (const meshbase::Shape& s : porchPart->shapes) {
        meshbase::Part only;
        only.shapes.push_back(s);
        Totals t;
        AddPart(only, &t);
        if (s.polygonSizes.size() == 1 && std::fabs(t.vectorArea[2]) < 1e-6)
            steps += std::hypot(t.vectorArea[0], t.vectorArea[1]);
    }
    // Sides: the roof rises from 0 at y = 502 to 150 at y = 802.
    const double side = 300.0 * 150.0 / 2 + 198.0 * 150.0;
    EXPECT_NEAR(steps, 2000.0 * 150.0 + 2 * side, 2 * 300.0);
}

// Skylight frames 200 x 200 over a region 0..1000 square with its ceiling at 2400: which ones the
// ceiling plane takes, what they cut out of it and which get their shaft.
TEST_F(BuildupCeilingTest, SkylightFramesAgainstTheCeilingPlane) {
    struct Case {
        const char* what;
        std::int32_t kind;
        double tiltDegrees; // of the frame about the x axis
        int region;         // the record's region; the clipped one is 0
        double holeArea;
        std::size_t shaftFaces;
    };
    const double cos30 = std::cos(30.0 * kPi / 180.0);
    const Case cases[] = {
        {"kind 1 parallel", 1, 0.0, 0, 40000.0, 4},
        {"kind 1 within one degree", 1, 0.5, 0, 40000.0, 4},
        {"kind 1 two degrees off", 1, 2.0, 0, 0.0, 0},
        {"kind 3 skips the parallel test", 3, 30.0, 0, 40000.0 * cos30, 4},
        {"kind 2 runs along a flat ceiling", 2, 0.0, 0, 0.0, 0},
        {"kind 4 has no level direction under a level frame", 4, 0.0, 0, 0.0, 0},
        {"unknown kind", 5, 0.0, 0, 0.0, 0},
        {"another region's frame cuts but adds no face", 1, 0.0, 7, 40000.0, 0},
    };
    PlanBuilder p;
    const MdiObjectHandle f = p.Floor(0, 0, 0, 3000);
    const MdiObjectHandle group = Mdi_CreateRoofGroup(f);
    const MDPlane plane{0.0, 0.0, -1.0, 2400.0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MdiObjectHandle sky = Mdi_CreateSkylight(group);
        std::memcpy(Obj<MDSkylight>(sky).info.host0.data(), &c.kind, 4);
        const double t = c.tiltDegrees * kPi / 180.0;
        MDSkylightEntry rec;
        rec.skylight = sky;
        rec.region = c.region;
        rec.x = 400;
        rec.y = 400;
        rec.z = 2600;
        rec.axisU = {1, 0, 0};
        rec.axisV = {0, std::cos(t), std::sin(t)};
        rec.normal = {0, std::sin(t), -std::cos(t)};
        const double extents[4] = {0, 0, 200, 200};
        std::memcpy(rec.frameData.data(), extents, 32);
        rec.outline = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        CeilingFaceList list;
        std::vector<MDOutline> holes;
        ASSERT_EQ(ClipBySlopeCeilings({Rect(0, 0, 1000, 1000)}, &holes, {rec}, plane, 0, list), 0);
        double area = 0.0;
        for (const MDOutline& h : holes)
            area += std::fabs(PolygonArea(h.data(), static_cast<int>(h.size())));
        EXPECT_NEAR(area, c.holeArea, 5.0);
        std::size_t faces = 0;
        for (const auto& [key, g] : list) {
            EXPECT_EQ(key.words[0], sky);
            EXPECT_EQ(g.slot, 14);
            EXPECT_EQ(g.texCoords.size(), g.vertices.size());
            faces += g.PolygonCount();
        }
        EXPECT_EQ(faces, c.shaftFaces);
    }
    // A plane without a normal leaves the holes as they were.
    std::vector<MDOutline> holes{Rect(0, 0, 10, 10)};
    CeilingFaceList list;
    EXPECT_EQ(ClipBySlopeCeilings({Rect(0, 0, 1000, 1000)}, &holes, {}, MDPlane{}, 0, list), -1);
    EXPECT_EQ(holes.size(), 1u);
}

// The bands of a coved ceiling carry their texture flat, one repeat per repeat size each way, so
// every band covers as many repeats as its area holds; a leaning rise takes it from the upright
// plane of its wall edge, so its repeats shrink by the cosine of the lean.
TEST_F(BuildupCeilingTest, CovedStepsCarryTheirTextureInTheirOwnPlanes) {
    CovedRoom cr(0.5, 0);
    const MdiObjectHandle room = cr.room;
    GiveTexturedMaterial(cr.p, cr.coved, 51);
    Build(cr.p, cr.wall, room);

    const meshbase::Part* ceiling = meshbase::FindPart(Obj<MDRoom>(room).info.secondPartId);
    ASSERT_NE(ceiling, nullptr);
    double level_area = 0.0, level_covered = 0.0, rise_area = 0.0, rise_covered = 0.0;
    for (const meshbase::Shape& s : ceiling->shapes) {
        if (s.name != "折上げ天井飾り縁")
            continue;
        ASSERT_EQ(s.textureKey, 9);
        ASSERT_EQ(s.textureCoords.size(), 2 * s.VertexCount());
        std::size_t base = 0;
        for (std::int32_t n : s.polygonSizes) {
            std::vector<MDVector3> pts;
            double uv = 0.0;
            for (std::int32_t i = 0; i < n; ++i) {
                const std::size_t k = base + i, l = base + (i + 1) % n;
                pts.push_back({s.points[3 * k], s.points[3 * k + 1], s.points[3 * k + 2]});
                uv += s.textureCoords[2 * k] * s.textureCoords[2 * l + 1] -
                      s.textureCoords[2 * k + 1] * s.textureCoords[2 * l];
            }
            base += static_cast<std::size_t>(n);
            MDVector3 normal;
            const double area = PolygonNormal(&normal, pts.data(), n) / 2;
            const double covered = std::fabs(uv) / 2 * 500.0 * 250.0;
            (std::fabs(normal.z) > 0.999 ? level_area : rise_area) += area;
            (std::fabs(normal.z) > 0.999 ? level_covered : rise_covered) += covered;
        }
    }
    ASSERT_GT(level_area, 0.0);
    ASSERT_GT(rise_area, 0.0);
    EXPECT_NEAR(level_covered, level_area, level_area * 1e-6) << "the level bands";
    EXPECT_NEAR(rise_covered, rise_area * std::cos(0.5), rise_area * 1e-6) << "the leaning rise";
}
