// Whole plans built up through the exports into the polygon database: the faces of each room
// close around its space and face into it, exterior walls face out, names, slots, texture
// coordinates and data entries are those of the builders.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "analysis_fixture.h"
#include "buildup_shell.h"
#include "meshbase/store.h"
#include "plan_fixture.h"
#include "planbase/buildup.h"
#include "planbase/buildup/support.h"
#include "planbase/shape_generation.h"

using namespace plan;

namespace {

std::int32_t EntryInt(const meshbase::DataEntry& e, std::size_t off) {
    std::int32_t v;
    std::memcpy(&v, e.data.data() + off, 4);
    return v;
}

class BuildupPlanTest : public AnalysisTest {
protected:
    void SetUp() override {
        AnalysisTest::SetUp();
        meshbase::Reset();
    }
    void TearDown() override {
        meshbase::Reset();
        AnalysisTest::TearDown();
    }
    // Rooms carry their ceiling sub-part's id and a textured wall material.
    MdiObjectHandle Room(PlanBuilder& p, MdiObjectHandle f, std::vector<MDPoint2D> outline,
                         int type) {
        const MdiObjectHandle r = p.Room(f, std::move(outline), type);
        Obj<MDRoom>(r).info.secondPartId = p.nextNwid++;
        Bytes material(8);
        material.SetI32(0, 11);
        material.SetI32(4, 5);
        Mdi_SetObjectMaterial(r, 0, material.data());
        return r;
    }
};

} // namespace

TEST_F(BuildupPlanTest, TwoRoomsAndTheirWallBuildClosedShells) {
    PlanBuilder p;
    const MdiObjectHandle f = p.Floor(0, 0, 0, 2400);
    const MdiObjectHandle wall = p.ExteriorWall(f, 2400);
    const MdiObjectHandle a = Room(p, f, Rect(0, 0, 3000, 3000), 4);
    const MdiObjectHandle b = Room(p, f, Rect(3000, 0, 5000, 3000), 6);
    Bytes texture(MDI_SIZE_TEXTURE_RECORD);
    float tile[2] = {500.0f, 250.0f};
    std::memcpy(texture.b.data() + 256, tile, 8);
    Mdi_RegisterTexture(p.root, 5, texture.data());
    const std::uint8_t tag = 1;
    Mdi_SetObjectData(a, 42, &tag, 1, 1);
    Obj<MDRoom>(a).info.value64 = 50; // a border band inside the floor
    MDObjectShape coping;             // a shape the host stored on the wall
    coping.faceCount = 1;
    coping.vertexTotal = 4;
    coping.faceCounts = {4};
    coping.vertices = {0, -100, 2400, 5000, -100, 2400, 5000, 0, 2400, 0, 0, 2400};
    coping.materialKey = 13;
    Obj<MDExteriorWall>(wall).shapes.push_back(coping);
    const MdiObjectHandle pillar = Mdi_CreatePillar(PlanBuilder::NodeOf(f));
    auto& column = Obj<MDPillar>(pillar);
    column.info.nwid = p.nextNwid++;
    column.info.position = {1500, 1500};
    column.info.height = 2400;
    column.BuildStandardSection(kSectionRectangle, 400, 400);
    const MdiObjectHandle beam = Mdi_CreateBeam(PlanBuilder::NodeOf(f));
    auto& girder = Obj<MDBeam>(beam);
    girder.info.nwid = p.nextNwid++;
    girder.info.position = {1500, 600};
    girder.info.height = 300;
    girder.info.fitFlags = 0x2; // hangs from the ceiling
    girder.BuildStandardSection(kSectionRectangle, 2000, 200);

    ASSERT_EQ(Mdi_BeginBuildupEx(p.root, 0, 1, 0), 0);
    for (MdiObjectHandle h : {wall, a, b, pillar, beam})
        ASSERT_EQ(Mdi_Buildup3DObject(1, p.Nwid(h)), 0);
    ASSERT_EQ(Mdi_EndBuildup(p.root), 1);

    for (MdiObjectHandle room : {a, b}) {
        const RoomInfo& info = Obj<MDRoom>(room).info;
        const meshbase::Part* part = meshbase::FindPart(info.nwid);
        const meshbase::Part* ceiling = meshbase::FindPart(info.secondPartId);
        ASSERT_NE(part, nullptr);
        ASSERT_NE(ceiling, nullptr);
        Totals t;
        AddPart(*part, &t);
        AddPart(*ceiling, &t);
        // Room a holds a 400 x 400 pillar from floor to ceiling and a 2000 x 200 x 300 beam.
        const double space =
            room == a ? 3000.0 * 3000 - 400 * 400 - 2000.0 * 200 * 300 / 2400 : 2000.0 * 3000;
        EXPECT_NEAR(t.volume, -space * 2400, 1.0) << "a closed shell looking into the room";
        for (double v : t.vectorArea)
            EXPECT_NEAR(v, 0.0, 1e-3);
        EXPECT_GE(t.smallest, 1.0);
    }

    const RoomInfo& ia = Obj<MDRoom>(a).info;
    const meshbase::Part* partA = meshbase::FindPart(ia.nwid);
    EXPECT_EQ(partA->name, "　1階リビング");
    EXPECT_DOUBLE_EQ(partA->position[0], 0.0);
    EXPECT_EQ(meshbase::FindPart(ia.secondPartId)->name, "天井");
    ASSERT_EQ(partA->dataEntries.size(), 1u);
    EXPECT_EQ(partA->dataEntries[0].key, 42);
    EXPECT_DOUBLE_EQ(meshbase::FindPart(Obj<MDRoom>(b).info.nwid)->position[0], 3000.0);

    // Walls, floor: names by slot, owner records, wall-face records, tile-scaled coordinates.
    std::map<std::string, int> names;
    for (const meshbase::Shape& s : partA->shapes) {
        ++names[s.name];
        ASSERT_FALSE(s.dataEntries.empty());
        EXPECT_EQ(s.dataEntries[0].key, 300);
        if (EntryInt(s.dataEntries[0], 8) == static_cast<std::int32_t>(0x80000001u))
            continue; // the pillar's faces
        EXPECT_EQ(EntryInt(s.dataEntries[0], 8), 4) << "the room type owns the faces";
        EXPECT_EQ(EntryInt(s.dataEntries[0], 12), s.materialKey);
        if (s.materialKey == 0) {
            ASSERT_EQ(s.dataEntries.size(), 2u);
            EXPECT_EQ(s.dataEntries[1].key, 301);
            EXPECT_EQ(s.textureKey, 5);
            EXPECT_EQ(s.materialId, 11);
            ASSERT_EQ(s.textureCoords.size(), 2 * s.VertexCount());
            // v runs a tile of 250 for every 250 up the wall.
            for (std::size_t i = 0; i < s.VertexCount(); ++i)
                EXPECT_NEAR(s.textureCoords[2 * i + 1] * 250.0, s.points[3 * i + 2], 1e-6);
        }
    }
    EXPECT_EQ(names["床"], 1);
    EXPECT_EQ(names["敷居"], 1);
    for (const meshbase::Shape& s : partA->shapes)
        if (s.materialKey == 28) {
            EXPECT_EQ(s.polygonSizes.size(), 4u);
            Totals band;
            meshbase::Part only;
            only.shapes.push_back(s);
            AddPart(only, &band);
            EXPECT_NEAR(band.vectorArea[2], 3000.0 * 3000 - 2900.0 * 2900, 1e-6);
        }
    EXPECT_EQ(names["デフォルト"], 5) << "a wall face per edge, the pillar clad with the layer";
    EXPECT_EQ(names["柱断面"], 1);
    EXPECT_EQ(names["天井"], 1) << "the beam takes the ceiling's name";

    // The exterior wall faces look away from the house.
    const meshbase::Part* outside = meshbase::FindPart(p.Nwid(wall));
    ASSERT_NE(outside, nullptr);
    EXPECT_EQ(outside->name, "1階外壁");
    int wallFaces = 0;
    for (const meshbase::Shape& s : outside->shapes) {
        if (s.materialKey == 27 || s.materialKey == 13)
            continue;
        std::size_t base = 0;
        for (std::int32_t n : s.polygonSizes) {
            MDPoint3D c{}, normal;
            std::vector<MDPoint3D> pts;
            for (std::int32_t i = 0; i < n; ++i) {
                pts.push_back({s.points[3 * (base + i)], s.points[3 * (base + i) + 1],
                               s.points[3 * (base + i) + 2]});
                c = {c.x + pts.back().x / n, c.y + pts.back().y / n, c.z + pts.back().z / n};
            }
            base += static_cast<std::size_t>(n);
            ASSERT_GT(buildup::PolygonNormal(&normal, pts.data(), n), 2.0);
            EXPECT_GT(normal.x * (c.x - 2500) + normal.y * (c.y - 1500), 0.0);
            ++wallFaces;
        }
    }
    EXPECT_GE(wallFaces, 6);
    const auto stored_it =
        std::find_if(outside->shapes.begin(), outside->shapes.end(),
                     [](const meshbase::Shape& s) { return s.materialKey == 13; });
    ASSERT_NE(stored_it, outside->shapes.end());
    const meshbase::Shape& stored = *stored_it;
    EXPECT_EQ(stored.name, "笠木");
    EXPECT_EQ(stored.polygonSizes, (std::vector<std::int32_t>{3, 3}));
    EXPECT_EQ(EntryInt(stored.dataEntries[0], 8), -1);
}

// A porch 150 up: no ceiling, so no ceiling part; a step face of the porch's floor name along
// every side, looking out.
TEST_F(BuildupPlanTest, PorchStepsAndNoCeilingPart) {
    PlanBuilder p;
    const MdiObjectHandle f = p.Floor(0, 0, 0, 2400);
    p.ExteriorWall(f, 2400);
    const MdiObjectHandle porch = Room(p, f, Rect(0, 0, 2000, 1000), 20);
    Obj<MDRoom>(porch).info.floorLevel = 150;
    ASSERT_EQ(Mdi_BeginBuildupEx(p.root, 0, 1, 0), 0);
    ASSERT_EQ(Mdi_Buildup3DObject(1, p.Nwid(porch)), 0);
    Mdi_EndBuildup(p.root);
    const meshbase::Part* part = meshbase::FindPart(Obj<MDRoom>(porch).info.nwid);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(meshbase::FindPart(Obj<MDRoom>(porch).info.secondPartId), nullptr);
    double stepArea = 0.0;
    int steps = 0;
    for (const meshbase::Shape& s : part->shapes) {
        if (s.polygonSizes.size() != 1 || s.polygonSizes[0] != 4 || s.points[2] != s.points[5])
            continue;
        std::vector<MDPoint3D> q;
        for (int i = 0; i < 4; ++i)
            q.push_back({s.points[3 * i], s.points[3 * i + 1], s.points[3 * i + 2]});
        MDPoint3D n;
        const double area = buildup::PolygonNormal(&n, q.data(), 4) / 2;
        if (std::fabs(n.z) > 1e-9)
            continue;
        EXPECT_EQ(s.name, "床");
        EXPECT_EQ(s.materialKey, 16);
        const double cx = (q[0].x + q[1].x) / 2 + part->position[0] - 1000;
        const double cy = (q[0].y + q[1].y) / 2 + part->position[1] - 500;
        EXPECT_GT(n.x * cx + n.y * cy, 0.0);
        stepArea += area;
        ++steps;
    }
    EXPECT_EQ(steps, 4);
    EXPECT_NEAR(stepArea, 6000.0 * 150.0, 1e-6);
}

// A flat site with a terrace 600 up in one corner.
TEST_F(BuildupPlanTest, SiteGroundAndSides) {
    PlanBuilder p;
    const MdiObjectHandle site = Mdi_CreateSite(p.house);
    auto& s = Obj<MDSite>(site);
    s.info.nwid = p.nextNwid++;
    s.outline = Rect(0, 0, 10000, 8000);
    const MdiObjectHandle terrace = Mdi_CreateSiteRegion(site);
    auto& t = Obj<MDSiteRgn>(terrace);
    t.outline = Rect(0, 0, 4000, 3000);
    t.info.pointA = {0, 0, 600};
    t.info.pointB = {4000, 0, 600};
    t.info.pointC = {0, 3000, 600};
    p.Floor(0, 0, 0, 2400);
    ASSERT_EQ(Mdi_BeginBuildupEx(p.root, 0, 1, 0), 0);
    ASSERT_EQ(Mdi_Buildup3DObject(1, s.info.nwid), 0);
    Mdi_EndBuildup(p.root);

    const meshbase::Part* part = meshbase::FindPart(s.info.nwid);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->name, "敷地");
    double groundArea = 0.0, terraceSides = 0.0;
    int grounds = 0;
    for (const meshbase::Shape& shape : part->shapes) {
        ASSERT_FALSE(shape.dataEntries.empty());
        EXPECT_EQ(EntryInt(shape.dataEntries[0], 8), static_cast<std::int32_t>(0x80000002u));
        EXPECT_EQ(EntryInt(shape.dataEntries[0], 12), shape.materialKey);
        std::size_t base = 0;
        for (std::int32_t n : shape.polygonSizes) {
            std::vector<MDPoint3D> pts;
            for (std::int32_t i = 0; i < n; ++i)
                pts.push_back({shape.points[3 * (base + i)], shape.points[3 * (base + i) + 1],
                               shape.points[3 * (base + i) + 2]});
            base += static_cast<std::size_t>(n);
            MDPoint3D normal;
            const double area = buildup::PolygonNormal(&normal, pts.data(), n) / 2;
            EXPECT_GE(area, 1.0);
            if (shape.materialKey == 1) {
                EXPECT_NEAR(normal.z, 1.0, 1e-9) << "the ground faces up";
                EXPECT_TRUE(std::fabs(pts[0].z - 5) < 1e-6 || std::fabs(pts[0].z - 605) < 1e-6);
                groundArea += area;
            } else {
                EXPECT_EQ(shape.name, "敷地側面");
                EXPECT_NEAR(normal.z, 0.0, 1e-9);
                double top = 0;
                for (const MDPoint3D& q : pts)
                    top = std::max(top, q.z);
                if (top > 600) {
                    terraceSides += area;
                    // It looks out over the lower ground, away from the terrace's middle.
                    MDPoint3D centre{};
                    for (const MDPoint3D& q : pts)
                        buildup::MulAdd3(&centre, q, 1.0 / n, centre);
                    EXPECT_GT(normal.x * (centre.x - 2000) + normal.y * (centre.y - 1500), 0.0);
                }
            }
        }
        if (shape.materialKey == 1)
            ++grounds;
    }
    EXPECT_EQ(grounds, 2) << "the site and the terrace";
    EXPECT_NEAR(groundArea, 10000.0 * 8000.0, 1.0);
    EXPECT_NEAR(terraceSides, 14000.0 * 600.0, 1.0);
}

// With a depth on every wall layer the faces stand off the wall lines and mitre at the corners.
TEST_F(BuildupPlanTest, DeepLayersStillCloseTheRoom) {
    PlanBuilder p;
    const MdiObjectHandle f = p.Floor(0, 0, 0, 2400);
    const MdiObjectHandle wall = p.ExteriorWall(f, 2400);
    const MdiObjectHandle room = Room(p, f, Rect(0, 0, 3000, 4000), 4);
    ASSERT_EQ(Mdi_BeginBuildupEx(p.root, 0, 1, 0), 0);
    MDFloorAnalysis* a = GetBuildupSessions().Find(p.root)->FindFloor(f);
    ASSERT_NE(a, nullptr);
    for (MDWallEdge& e : a->edges)
        for (MDWallBand& b : e.bands)
            b.thickness = 60;
    for (MdiObjectHandle h : {wall, room})
        ASSERT_EQ(Mdi_Buildup3DObject(1, p.Nwid(h)), 0);
    ASSERT_EQ(Mdi_EndBuildup(p.root), 1);

    // The room's faces stand 60 in from the wall lines and meet at the corners; the floor and
    // the ceiling reach under the layers, so no reveal runs along them.
    const RoomInfo& info = Obj<MDRoom>(room).info;
    double wallArea = 0.0;
    int reveals = 0;
    for (const meshbase::Shape& s : meshbase::FindPart(info.nwid)->shapes) {
        if (s.materialKey != 0)
            continue;
        std::size_t base = 0;
        for (std::int32_t n : s.polygonSizes) {
            std::vector<MDPoint3D> q;
            for (std::int32_t i = 0; i < n; ++i, ++base) {
                q.push_back({s.points[3 * base], s.points[3 * base + 1], s.points[3 * base + 2]});
                const double x = q.back().x, y = q.back().y;
                EXPECT_TRUE(x >= 60 - 1e-9 && x <= 2940 + 1e-9 && y >= 60 - 1e-9 &&
                            y <= 3940 + 1e-9);
                EXPECT_TRUE(std::fabs(x - 60) < 1e-9 || std::fabs(x - 2940) < 1e-9 ||
                            std::fabs(y - 60) < 1e-9 || std::fabs(y - 3940) < 1e-9);
            }
            MDPoint3D normal;
            const double area = buildup::PolygonNormal(&normal, q.data(), n) / 2;
            if (std::fabs(normal.z) > 0.5)
                ++reveals;
            else
                wallArea += area;
        }
    }
    EXPECT_NEAR(wallArea, 2 * (2880.0 + 3880.0) * 2400, 1e-3);
    EXPECT_EQ(reveals, 0);
    Totals t;
    AddPart(*meshbase::FindPart(info.nwid), &t);
    AddPart(*meshbase::FindPart(info.secondPartId), &t);
    for (double v : t.vectorArea)
        EXPECT_NEAR(v, 0.0, 1e-3);
    EXPECT_GE(t.smallest, 1.0);

    // Outside, the faces stand 60 out from the wall line and meet at the corners.
    double lo = 1e9, hi = -1e9;
    for (const meshbase::Shape& s : meshbase::FindPart(p.Nwid(wall))->shapes)
        if (s.materialKey == 7)
            for (std::size_t i = 0; i < s.VertexCount(); ++i) {
                lo = std::min({lo, s.points[3 * i], s.points[3 * i + 1]});
                hi = std::max(hi, s.points[3 * i]);
            }
    EXPECT_NEAR(lo, -60.0, 1e-6);
    EXPECT_NEAR(hi, 3060.0, 1e-6);
}

// The bottom board looks down under the floor: its texture runs across it in plan, u along x and
// v along y, by the repeat of the board's material.
TEST_F(BuildupPlanTest, BottomBoardTextureRunsInPlan) {
    PlanBuilder p;
    const MdiObjectHandle f = p.Floor(0, 0, 0, 2400);
    const MdiObjectHandle wall = p.ExteriorWall(f, 2400);
    Room(p, f, Rect(0, 0, 3000, 2000), 4);
    Bytes texture(MDI_SIZE_TEXTURE_RECORD);
    float tile[2] = {500.0f, 250.0f};
    std::memcpy(texture.b.data() + 256, tile, 8);
    Mdi_RegisterTexture(p.root, 5, texture.data());
    Bytes material(8);
    material.SetI32(0, 12);
    material.SetI32(4, 5);
    Mdi_SetObjectMaterial(wall, 27, material.data());

    ASSERT_EQ(Mdi_BeginBuildupEx(p.root, 0, 1, 0), 0);
    ASSERT_EQ(Mdi_Buildup3DObject(1, p.Nwid(wall)), 0);
    ASSERT_EQ(Mdi_EndBuildup(p.root), 1);

    const meshbase::Part* part = meshbase::FindPart(p.Nwid(wall));
    ASSERT_NE(part, nullptr);
    const auto board = std::find_if(part->shapes.begin(), part->shapes.end(),
                                    [](const meshbase::Shape& s) { return s.materialKey == 27; });
    ASSERT_NE(board, part->shapes.end());
    EXPECT_EQ(board->name, "底板");
    EXPECT_EQ(board->textureKey, 5);
    ASSERT_EQ(board->textureCoords.size(), 2 * board->VertexCount());
    double vMin = 1e300, vMax = -1e300;
    for (std::size_t i = 0; i < board->VertexCount(); ++i) {
        EXPECT_NEAR(board->textureCoords[2 * i] * 500.0, board->points[3 * i], 1e-6);
        EXPECT_NEAR(board->textureCoords[2 * i + 1] * 250.0, board->points[3 * i + 1], 1e-6);
        vMin = std::min(vMin, board->textureCoords[2 * i + 1]);
        vMax = std::max(vMax, board->textureCoords[2 * i + 1]);
    }
    EXPECT_NEAR(vMax - vMin, 2000.0 / 250.0, 1e-6);
}

// The bottom board hangs under the floor above the wall: a wall with no floor above it, built on
// a floor's analysis, ends with the board's code, keeping the faces already sent.
TEST_F(BuildupPlanTest, AWallWithNoFloorAboveItEndsAtTheBottomBoard) {
    PlanBuilder p;
    const MdiObjectHandle f = p.Floor(0, 0, 0, 2400);
    const MdiObjectHandle floorWall = p.ExteriorWall(f, 2400);
    Room(p, f, Rect(0, 0, 3000, 2000), 4);
    p.ExteriorWall(p.house, 2400); // the foundation
    const MdiObjectHandle loose = p.ExteriorWall(p.house, 2400);

    ASSERT_EQ(Mdi_BeginBuildupEx(p.root, 0, 1, 0), 0);
    MDFloorAnalysis* a = GetBuildupSessions().Find(p.root)->FindFloor(f);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(planbase::BuildExteriorWallShapes(a, 1, p.Nwid(floorWall)), 0);
    EXPECT_EQ(planbase::BuildExteriorWallShapes(a, 1, p.Nwid(loose)), -8);
    ASSERT_EQ(Mdi_EndBuildup(p.root), 1);

    const auto boards = [](const meshbase::Part* part) {
        return std::count_if(part->shapes.begin(), part->shapes.end(),
                             [](const meshbase::Shape& s) { return s.materialKey == 27; });
    };
    const meshbase::Part* built = meshbase::FindPart(p.Nwid(floorWall));
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(boards(built), 1);
    const meshbase::Part* cut = meshbase::FindPart(p.Nwid(loose));
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(boards(cut), 0);
    EXPECT_EQ(cut->shapes.size(), built->shapes.size() - 1) << "the wall faces stay in the part";
}

// A beam takes its room's ceiling material; its underside, seen from the room, carries the
// ceiling texture across it in plan like its top, and its sides run down from the ceiling.
TEST_F(BuildupPlanTest, BeamUndersideTextureRunsInPlan) {
    PlanBuilder p;
    const MdiObjectHandle f = p.Floor(0, 0, 0, 2400);
    const MdiObjectHandle room = Room(p, f, Rect(0, 0, 3000, 3000), 4);
    Bytes texture(MDI_SIZE_TEXTURE_RECORD);
    float tile[2] = {500.0f, 250.0f};
    std::memcpy(texture.b.data() + 256, tile, 8);
    Mdi_RegisterTexture(p.root, 5, texture.data());
    Bytes material(8);
    material.SetI32(0, 14);
    material.SetI32(4, 5);
    Mdi_SetObjectMaterial(room, 14, material.data());
    const MdiObjectHandle beam = Mdi_CreateBeam(PlanBuilder::NodeOf(f));
    auto& girder = Obj<MDBeam>(beam);
    girder.info.nwid = p.nextNwid++;
    girder.info.position = {1500, 600};
    girder.info.height = 300;
    girder.info.fitFlags = 0x2; // hangs from the ceiling
    girder.BuildStandardSection(kSectionRectangle, 2000, 200);

    ASSERT_EQ(Mdi_BeginBuildupEx(p.root, 0, 1, 0), 0);
    ASSERT_EQ(Mdi_Buildup3DObject(1, p.Nwid(room)), 0);
    ASSERT_EQ(Mdi_Buildup3DObject(1, p.Nwid(beam)), 0);
    ASSERT_EQ(Mdi_EndBuildup(p.root), 1);

    const meshbase::Part* part = meshbase::FindPart(Obj<MDRoom>(room).info.nwid);
    ASSERT_NE(part, nullptr);
    const meshbase::Shape* shape = nullptr;
    for (const meshbase::Shape& s : part->shapes)
        if (s.materialKey == 14 && !s.dataEntries.empty() && s.textureKey == 5)
            shape = &s;
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->textureCoords.size(), 2 * shape->VertexCount());
    // The underside: the vertices at the beam's lowest height, 300 under the ceiling.
    double zMin = 1e300;
    for (std::size_t i = 0; i < shape->VertexCount(); ++i)
        zMin = std::min(zMin, shape->points[3 * i + 2]);
    double vMin = 1e300, vMax = -1e300, yMin = 1e300, yMax = -1e300;
    int under = 0;
    std::size_t base = 0;
    for (std::int32_t n : shape->polygonSizes) {
        bool flat = true;
        for (std::int32_t k = 0; k < n; ++k)
            flat = flat && std::fabs(shape->points[3 * (base + k) + 2] - zMin) < 1e-9;
        for (std::int32_t k = 0; flat && k < n; ++k) {
            const std::size_t i = base + static_cast<std::size_t>(k);
            vMin = std::min(vMin, shape->textureCoords[2 * i + 1]);
            vMax = std::max(vMax, shape->textureCoords[2 * i + 1]);
            yMin = std::min(yMin, shape->points[3 * i + 1]);
            yMax = std::max(yMax, shape->points[3 * i + 1]);
            ++under;
        }
        base += static_cast<std::size_t>(n);
    }
    ASSERT_GT(under, 0);
    EXPECT_NEAR(yMax - yMin, 200.0, 1e-6);
    // The repeat scale is a float: the run matches to float precision.
    EXPECT_NEAR((vMax - vMin) * 250.0, yMax - yMin, 1e-3);
}

// A ceiling takes the material of its slot from the room or, when the room holds none, from the
// nearest object above it that does (here the floor).
TEST_F(BuildupPlanTest, CeilingMaterialIsInheritedFromAbove) {
    PlanBuilder p;
    const MdiObjectHandle f = p.Floor(0, 0, 0, 2400);
    const MdiObjectHandle room = Room(p, f, Rect(0, 0, 3000, 3000), 4);
    Bytes texture(MDI_SIZE_TEXTURE_RECORD);
    float tile[2] = {500.0f, 250.0f};
    std::memcpy(texture.b.data() + 256, tile, 8);
    Mdi_RegisterTexture(p.root, 5, texture.data());
    Bytes material(8);
    material.SetI32(0, 33);
    material.SetI32(4, 5);
    Mdi_SetObjectMaterial(f, 14, material.data());

    ASSERT_EQ(Mdi_BeginBuildupEx(p.root, 0, 1, 0), 0);
    ASSERT_EQ(Mdi_Buildup3DObject(1, p.Nwid(room)), 0);
    ASSERT_EQ(Mdi_EndBuildup(p.root), 1);

    const meshbase::Part* ceiling = meshbase::FindPart(Obj<MDRoom>(room).info.secondPartId);
    ASSERT_NE(ceiling, nullptr);
    ASSERT_EQ(ceiling->shapes.size(), 1u);
    const meshbase::Shape& s = ceiling->shapes[0];
    EXPECT_EQ(s.name, "天井");
    EXPECT_EQ(s.materialId, 33);
    EXPECT_EQ(s.textureKey, 5);
    ASSERT_EQ(s.textureCoords.size(), 2 * s.VertexCount());
    double uMin = 1e300, uMax = -1e300;
    for (std::size_t i = 0; i < s.VertexCount(); ++i) {
        uMin = std::min(uMin, s.textureCoords[2 * i]);
        uMax = std::max(uMax, s.textureCoords[2 * i]);
    }
    EXPECT_NEAR((uMax - uMin) * 500.0, 3000.0, 1e-2) << "coordinates by the inherited repeat";
}

// Where the house stands in a slope, the ground's side faces along the cut are opened by the
// house's doors: a plain door by its rectangle, a door with an outline of its own (a garage
// door, an arch) along that outline scaled into its rectangle.
TEST_F(BuildupPlanTest, SiteSidesAreCutByDoorsAlongTheirOutlines) {
    auto sides = [&](int type, bool outline) {
        meshbase::Reset();
        GetObjectTable().DeleteAll();
        PlanBuilder p;
        const MdiObjectHandle site = Mdi_CreateSite(p.house);
        auto& s = Obj<MDSite>(site);
        s.info.nwid = p.nextNwid++;
        s.outline = Rect(0, 0, 20000, 20000);
        s.info.groundLevel = 100;
        s.info.depth = 1100;
        const MdiObjectHandle slope = Mdi_CreateSiteRegion(site);
        auto& sr = Obj<MDSiteRgn>(slope);
        sr.outline = Rect(0, 0, 10000, 20000);
        sr.info.pointA = {0, 0, -100};
        sr.info.pointB = {10000, 0, 900};
        sr.info.pointC = {0, 20000, -100};
        const MdiObjectHandle f0 = p.Floor(0, 0, 0, 2400);
        p.Room(f0, Rect(2000, 2000, 8000, 8000));
        if (type >= 0) {
            const MdiObjectHandle door = p.Hole(f0, {4000, 2000}, {5000, 2000}, type, 0, 2000);
            // The middle half of the opening's width, over its whole height.
            const std::vector<MDPoint2D> middle = Rect(0.25, 0, 0.75, 1);
            if (outline) {
                EXPECT_EQ(Mdi_SetHoleShape2(door, middle.data(), 4, 0), 4);
            }
        }
        EXPECT_EQ(Mdi_BeginBuildupEx(p.root, 0, 1, 0), 0);
        EXPECT_EQ(Mdi_Buildup3DObject(1, s.info.nwid), 0);
        Mdi_EndBuildup(p.root);
        double area = 0.0;
        if (const meshbase::Part* part = meshbase::FindPart(s.info.nwid))
            for (const meshbase::Shape& shape : part->shapes) {
                if (shape.materialKey != 2)
                    continue;
                std::size_t base = 0;
                for (std::int32_t n : shape.polygonSizes) {
                    std::vector<MDPoint3D> pts;
                    for (std::int32_t i = 0; i < n; ++i)
                        pts.push_back({shape.points[3 * (base + i)],
                                       shape.points[3 * (base + i) + 1],
                                       shape.points[3 * (base + i) + 2]});
                    base += static_cast<std::size_t>(n);
                    MDPoint3D normal;
                    area += buildup::PolygonNormal(&normal, pts.data(), n) / 2;
                }
            }
        return area;
    };
    const double closed = sides(-1, false);
    ASSERT_GT(closed, 0.0);
    // With the site's ground level the slope stands 0.1 x above the cut at the floor's base: the
    // face under a door from x0 to x1 has the area of 0.05 x^2 between them.
    auto under = [](double x0, double x1) { return 0.05 * x1 * x1 - 0.05 * x0 * x0; };
    EXPECT_NEAR(closed - sides(0, false), under(4000, 5000), 1.0) << "a plain door";
    EXPECT_NEAR(closed - sides(3, true), under(4250, 4750), 1.0) << "a door with its outline";
    EXPECT_NEAR(closed - sides(3, false), 0.0, 1.0) << "an outline door without an outline";
}

// A room standing inside another (a kitchen drawn inside a living room, with a higher ceiling):
// the outer room's wall faces run round the inner room's walls, looking away from it, and its
// ceiling steps up to the inner room's ceiling along them, the step looking into the higher
// room like every ceiling step.
TEST_F(BuildupPlanTest, ARoomInsideAnotherIsWalledAndSteppedFromOutside) {
    PlanBuilder p;
    const MdiObjectHandle f = p.Floor(0, 0, 0, 2400);
    const MdiObjectHandle outer = p.Room(f, Rect(0, 0, 6000, 6000), 4, 0, 2400);
    p.Room(f, Rect(2000, 2000, 4000, 4000), 6, 0, 2700);
    ASSERT_EQ(Mdi_BeginBuildupEx(p.root, 0, 1, 0), 0);
    ASSERT_EQ(Mdi_Buildup3DObject(1, p.Nwid(outer)), 0);
    ASSERT_EQ(Mdi_EndBuildup(p.root), 1);

    // Vertical faces of the outer room that lie on the inner room's outline, looking away from
    // its middle or towards it.
    auto around = [](const meshbase::Part* part, double zMin, double zMax, bool towards) {
        double area = 0.0;
        if (!part)
            return area;
        double offset[3] = {part->position[0], part->position[1], part->position[2]};
        if (const meshbase::Part* owner = meshbase::FindPart(part->owner))
            for (int k = 0; k < 3; ++k)
                offset[k] += owner->position[k];
        for (const meshbase::Shape& s : part->shapes) {
            std::size_t base = 0;
            for (std::int32_t n : s.polygonSizes) {
                std::vector<MDPoint3D> pts;
                MDPoint3D c{};
                for (std::int32_t i = 0; i < n; ++i) {
                    const std::size_t v = 3 * (base + static_cast<std::size_t>(i));
                    pts.push_back({s.points[v] + offset[0], s.points[v + 1] + offset[1],
                                   s.points[v + 2] + offset[2]});
                    c = {c.x + pts.back().x / n, c.y + pts.back().y / n, c.z + pts.back().z / n};
                }
                base += static_cast<std::size_t>(n);
                MDPoint3D normal;
                const double a = buildup::PolygonNormal(&normal, pts.data(), n) / 2;
                const bool onOutline = (std::fabs(c.x - 2000) < 1 || std::fabs(c.x - 4000) < 1 ||
                                        std::fabs(c.y - 2000) < 1 || std::fabs(c.y - 4000) < 1) &&
                                       c.x > 1999 && c.x < 4001 && c.y > 1999 && c.y < 4001;
                const bool away = normal.x * (c.x - 3000) + normal.y * (c.y - 3000) > 0;
                if (onOutline && away != towards && std::fabs(normal.z) < 1e-9 && c.z > zMin &&
                    c.z < zMax)
                    area += a;
            }
        }
        return area;
    };
    const RoomInfo& info = Obj<MDRoom>(outer).info;
    EXPECT_NEAR(around(meshbase::FindPart(info.nwid), 0, 2400, false), 4 * 2000.0 * 2400, 1.0)
        << "the outer room's walls round the inner room";
    EXPECT_NEAR(around(meshbase::FindPart(info.secondPartId), 2400, 2700, true), 4 * 2000.0 * 300,
                1.0)
        << "the ceiling step up to the inner room's ceiling";
}

// The outer room raised 300 above a room inside it: under the inner room's door the outer room
// shows the front of its raised floor, looking into the inner room.
TEST_F(BuildupPlanTest, ARaisedRoomShowsItsStepIntoARoomInsideIt) {
    PlanBuilder p;
    const MdiObjectHandle f = p.Floor(0, 0, 0, 2400);
    const MdiObjectHandle outer = p.Room(f, Rect(0, 0, 6000, 6000), 4, 300, 2400);
    p.Room(f, Rect(2000, 2000, 4000, 4000), 6, 0, 2400);
    p.Hole(f, {2500, 2000}, {3500, 2000}, 0, 0, 2000);
    ASSERT_EQ(Mdi_BeginBuildupEx(p.root, 0, 1, 0), 0);
    ASSERT_EQ(Mdi_Buildup3DObject(1, p.Nwid(outer)), 0);
    ASSERT_EQ(Mdi_EndBuildup(p.root), 1);
    const meshbase::Part* part = meshbase::FindPart(Obj<MDRoom>(outer).info.nwid);
    ASSERT_NE(part, nullptr);
    std::vector<const meshbase::Shape*> steps;
    for (const meshbase::Shape& s : part->shapes)
        if (s.materialKey == 17)
            steps.push_back(&s);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0]->name, "かまち");
    std::vector<MDPoint3D> pts;
    for (std::size_t i = 0; i < steps[0]->VertexCount(); ++i)
        pts.push_back(
            {steps[0]->points[3 * i], steps[0]->points[3 * i + 1], steps[0]->points[3 * i + 2]});
    MDPoint3D normal;
    EXPECT_NEAR(buildup::PolygonNormal(&normal, pts.data(), static_cast<int>(pts.size())) / 2,
                1000.0 * 300, 1e-6);
    EXPECT_NEAR(normal.y, 1.0, 1e-9) << "looking into the inner room";
    for (const MDPoint3D& q : pts)
        EXPECT_NEAR(q.y, 2000.0, 1e-9);
}

// A raised room beside a lower one shows its step only under the doors of the wall between them;
// doors that overlap give a quad each, cut to the step's ends.
TEST_F(BuildupPlanTest, RaisedFloorStepsShowUnderEachDoor) {
    PlanBuilder p;
    const MdiObjectHandle f = p.Floor(0, 0, 0, 2400);
    const MdiObjectHandle raised = p.Room(f, Rect(0, 0, 2000, 2000), 4, 300, 2400);
    p.Room(f, Rect(2000, 0, 4000, 2000), 4, 0, 2400);
    p.Hole(f, {2000, 100}, {2000, 900}, 0);
    p.Hole(f, {2000, 500}, {2000, 1500}, 0);
    ASSERT_EQ(Mdi_BeginBuildupEx(p.root, 0, 1, 0), 0);
    ASSERT_EQ(Mdi_Buildup3DObject(1, p.Nwid(raised)), 0);
    ASSERT_EQ(Mdi_EndBuildup(p.root), 1);
    const meshbase::Part* part = meshbase::FindPart(Obj<MDRoom>(raised).info.nwid);
    ASSERT_NE(part, nullptr);
    std::vector<std::pair<double, double>> spans;
    for (const meshbase::Shape& s : part->shapes) {
        if (s.materialKey != 17)
            continue;
        EXPECT_EQ(s.name, "かまち");
        ASSERT_EQ(s.polygonSizes.size(), 1u);
        double lo = 1e300, hi = -1e300, zlo = 1e300, zhi = -1e300;
        for (std::size_t i = 0; i < s.VertexCount(); ++i) {
            EXPECT_NEAR(s.points[3 * i] + part->position[0], 2000.0, 1e-9);
            lo = std::min(lo, s.points[3 * i + 1] + part->position[1]);
            hi = std::max(hi, s.points[3 * i + 1] + part->position[1]);
            zlo = std::min(zlo, s.points[3 * i + 2] + part->position[2]);
            zhi = std::max(zhi, s.points[3 * i + 2] + part->position[2]);
        }
        EXPECT_NEAR(zlo, 0.0, 1e-9);
        EXPECT_NEAR(zhi, 300.0, 1e-9);
        spans.push_back({lo, hi});
    }
    std::sort(spans.begin(), spans.end());
    EXPECT_EQ(spans, (std::vector<std::pair<double, double>>{{100, 900}, {500, 1500}}));
}
