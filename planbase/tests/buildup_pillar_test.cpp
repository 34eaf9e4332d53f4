// Pillar pieces built from hand-made analysis records: where each piece is cut off, how its
// cladding stands out by a trim's depth and how its texture runs round it.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "analysis_fixture.h"
#include "meshbase/store.h"
#include "plan_fixture.h"
#include "planbase/buildup/builders.h"

using namespace plan;
using namespace planbase::buildup;

namespace {

// Holds one storey, one square room and a pillar, with a hand-filled analysis that the builder
// reads through ctx. Finished shapes land in the mesh store, in the part numbered after the room.
// A test adds a piece, runs the builder and reads the shapes back through HighestSide or ShapeOf.
class PillarTest : public AnalysisTest {
protected:
    void SetUp() override {
        AnalysisTest::SetUp();
        meshbase::Reset();
        p = std::make_unique<PlanBuilder>();
        floor = p->Floor(0, 0, 0, 2400);
        room = p->Room(floor, Rect(0, 0, 2000, 2000), 4);
        // Type 5 and material 3 are the pair that the trim test repeats in its wall band, so both
        // must change together.
        MDWallSegment skirting;
        skirting.type = 5;
        skirting.materialKey = 3;
        skirting.extent = 100;
        Obj<MDRoom>(room).roomWalls.push_back(skirting);
        pillar = Mdi_CreatePillar(PlanBuilder::NodeOf(floor));
        Obj<MDPillar>(pillar).info.nwid = p->nextNwid++;
        MbsPartsRecord part{};
        // The part carries the room's number, not the pillar's, because the shapes of a piece go
        // to the room it stands in.
        part.partId = p->Nwid(room);
        ASSERT_EQ(Mbs_AddParts(&part), 0);
        a.topLevel = 2400;
        // The context keeps a pointer, so changes a test makes to the analysis afterwards are seen
        // by the builder.
        ctx.analysis = &a;
    }
    void TearDown() override {
        meshbase::Reset();
        AnalysisTest::TearDown();
    }
    // A 400 square piece in the middle of the room, every side exposed.
    MDFrameFace& Piece(std::uint32_t flags, double top = 2400) {
        MDFrameEntry& e = a.objectEntries.emplace_back();
        e.object = pillar;
        e.hasContext = 1;
        MDFrameFace& f = e.faces.emplace_back();
        f.header.object = room;
        f.header.flags = flags;
        // The plane reads -z + 2000 = 0: a ceiling at 2000 that faces down, 400 below the storey
        // top.
        f.header.ceilingPlane = {0, 0, -1, 2000};
        f.bottom = 0;
        f.top = top;
        f.contour = Rect(800, 800, 1200, 1200);
        // Normals and edge flags run parallel to the contour, so both need four entries for its
        // four corners.
        f.normals.assign(4, MDPoint2D{});
        f.edgeFlags.assign(4, kFaceOnSection);
        return f;
    }
    // The highest vertex of the side faces of a slot, in the room's frame.
    double HighestSide(std::int32_t slot) const {
        double top = -1e300;
        for (const meshbase::Shape& s : meshbase::FindPart(p->Nwid(room))->shapes)
            if (s.materialKey == slot)
                for (std::size_t i = 0; i < s.VertexCount(); ++i)
                    top = std::max(top, s.points[3 * i + 2]);
        return top;
    }
    // Returns the first match or null. The pointer leads into the mesh store, so it must not be
    // used after a reset.
    const meshbase::Shape* ShapeOf(std::int32_t slot) const {
        for (const meshbase::Shape& s : meshbase::FindPart(p->Nwid(room))->shapes)
            if (s.materialKey == slot)
                return &s;
        return nullptr;
    }

    std::unique_ptr<PlanBuilder> p;
    MdiObjectHandle floor = 0, room = 0, pillar = 0;
    MDFloorAnalysis a;
    MDBuildContext ctx;
};

} // namespace

TEST_F(PillarTest, PiecesAreCutByTheirCeilingRoofOrStoreyTop) {
    const MdiObjectHandle coved =
        Mdi_CreateObject(PlanBuilder::NodeOf(floor), MDI_KIND_COVED_CEILING);
    auto& levels = Obj<MDCovedCeiling>(coved).levels;
    // Both levels add to the room's ceiling: 2000 + 100 + 150 = 2250.
    levels.resize(2);
    levels[0].height = 100;
    levels[1].height = 150;
    struct Case {
        const char* what;
        std::uint32_t flags;
        double highest;
    } cases[] = {
        {"under the room's ceiling", 0, 2000},
        {"under a coved ceiling", kHeaderCovedCeiling, 2250},
        {"outside, up to the storey top", kHeaderOutside, 2400},
        {"outside, under a roof", kHeaderOutside | kHeaderRoof, 1900},
    };
    for (const Case& c : cases) {
        // Shapes of the previous case would otherwise remain and could hide a lower result, since
        // HighestSide takes a maximum. The reset also removes the part, which is why it is added
        // again.
        meshbase::Reset();
        MbsPartsRecord part{};
        part.partId = p->Nwid(room);
        ASSERT_EQ(Mbs_AddParts(&part), 0);
        a.objectEntries.clear();
        // The piece reaches to 3000, above all four limits, so the height measured is that of the
        // cut and not its own top.
        MDFrameFace& f = Piece(c.flags, 3000);
        // The coved ceiling and the roof are set in all cases, and the flags alone decide which
        // applies: the first case must stop at 2000 although both are present.
        f.header.ceilingObject = coved;
        // A roof rising 0.5 per unit in x: 1900 over the pillar's far side at x = 1200.
        f.header.roofPlane = {-0.5, 0, 1, -1300};
        ASSERT_EQ(BuildPillar(ctx, 0, p->Nwid(pillar)), 0) << c.what;
        // Under the roof z = 1300 + 0.5 * x, so the sides end at 1700 for x = 800 and at 1900 for
        // x = 1200. The highest vertex is on the far side, still below the storey top of 2400.
        EXPECT_NEAR(HighestSide(0), c.highest, 1e-6) << c.what;
        EXPECT_NE(ShapeOf(19), nullptr) << c.what << ": the bottom cap";
    }
}

// A record of a floor with neither an exterior wall nor a region builds nothing, pillar or beam.
TEST_F(PillarTest, ARecordWithoutItsFloorsContextBuildsNothing) {
    const MdiObjectHandle beam = Mdi_CreateObject(PlanBuilder::NodeOf(floor), MDI_KIND_BEAM);
    Obj<MDBeam>(beam).info.nwid = p->nextNwid++;
    for (const MdiObjectHandle object : {pillar, beam}) {
        // The run with context 1 is the control: it shows that the same record does produce
        // shapes, so an empty part with context 0 comes from the missing context.
        for (const std::int32_t context : {1, 0}) {
            meshbase::Reset();
            MbsPartsRecord part{};
            part.partId = p->Nwid(room);
            ASSERT_EQ(Mbs_AddParts(&part), 0);
            a.objectEntries.clear();
            Piece(0).edgeFlags.assign(4, kFaceOnSection);
            // Piece files its record under the pillar, so the object is replaced for the beam's
            // turn.
            a.objectEntries.back().object = object;
            a.objectEntries.back().hasContext = context;
            const std::int32_t nwid = p->Nwid(object);
            // Building nothing is not an error. Both contexts return 0, and the difference shows
            // only in the part's shapes.
            EXPECT_EQ(object == pillar ? BuildPillar(ctx, 0, nwid) : BuildBeam(ctx, 0, nwid), 0);
            EXPECT_EQ(meshbase::FindPart(p->Nwid(room))->shapes.empty(), context == 0)
                << (object == pillar ? "pillar" : "beam") << ", context " << context;
        }
    }
}

TEST_F(PillarTest, TrimsStandOutByTheirDepthAndTexturesRunRound) {
    // The room's wall faces carry the skirting 20 deep.
    const int c0 = a.linkPoints.AddPoint(0, 0, 1), c1 = a.linkPoints.AddPoint(0, 2000, 1);
    // Ownership passes to the analysis when the region is added, so the room has to be entered in
    // its header before the move.
    auto region = std::make_unique<MDFloorRegion>();
    region->header.object = room;
    MDWallEdge& e = a.edges.emplace_back();
    e.first = c0;
    e.second = c1;
    e.region = a.regions.Add(std::move(region));
    // The trim's depth comes from this band, not from the room's own skirting, which names just
    // type, material and extent. Type and material must agree with it for the 20 to be found.
    MDWallBand band;
    band.type = 5;
    band.materialKey = 3;
    band.thickness = 20;
    e.bands.push_back(band);
    Bytes material(8);
    material.SetI32(0, 11);
    // The second value, 5, is the number under which the texture is registered below; without the
    // match the sides would have no tile size.
    material.SetI32(4, 5);
    Mdi_SetObjectMaterial(room, 0, material.data());
    Bytes texture(MDI_SIZE_TEXTURE_RECORD);
    const float tile[2] = {800.0f, 1200.0f};
    // The tile's width and height are two floats at byte 256 of the texture record: 800 by 1200.
    std::memcpy(texture.b.data() + 256, tile, 8);
    Mdi_RegisterTexture(p->root, 5, texture.data());
    Piece(0);
    ASSERT_EQ(BuildPillar(ctx, 0, p->Nwid(pillar)), 0);

    const meshbase::Shape* trim = ShapeOf(3);
    ASSERT_NE(trim, nullptr);
    for (std::size_t i = 0; i < trim->VertexCount(); ++i) {
        const double x = trim->points[3 * i], y = trim->points[3 * i + 1];
        // The larger of the two offsets from the centre (1000,1000) is constant along a square.
        // Half of 400 plus 20 gives 220, and this holds for the corners too, so the trim closes
        // round them.
        EXPECT_NEAR(std::max(std::fabs(x - 1000), std::fabs(y - 1000)), 220, 1e-9)
            << "20 out from the 400 square, in the room's frame";
    }
    const meshbase::Shape* wall = ShapeOf(0);
    ASSERT_NE(wall, nullptr);
    // Two coordinates and three normal components per vertex. The loop below indexes by vertex, so
    // these sizes must be right first.
    ASSERT_EQ(wall->textureCoords.size(), 2 * wall->VertexCount());
    ASSERT_EQ(wall->vertexNormals.size(), 3 * wall->VertexCount());
    // Both can start at 0 because u grows upwards from 0 and v runs downwards from it.
    double uMax = 0.0, vMin = 0.0;
    for (std::size_t i = 0; i < wall->VertexCount(); ++i) {
        uMax = std::max(uMax, wall->textureCoords[2 * i]);
        vMin = std::min(vMin, wall->textureCoords[2 * i + 1]);
        // v is -z / 1200, tied to the height in the room: it is 0 at the floor and -2000 / 1200,
        // about -1.67, at the ceiling.
        EXPECT_NEAR(wall->textureCoords[2 * i + 1] * -1200.0, wall->points[3 * i + 2], 1e-6);
        const double nx = wall->vertexNormals[3 * i], ny = wall->vertexNormals[3 * i + 1];
        // The normals of upright sides are horizontal and of unit length.
        EXPECT_NEAR(std::hypot(nx, ny), 1.0, 1e-9);
        EXPECT_EQ(wall->vertexNormals[3 * i + 2], 0.0);
    }
    // Four sides of 400 make 1600, two tile widths of 800. If u started again on each side it
    // would not get past 0.5.
    EXPECT_NEAR(uMax, 1600.0 / 800, 1e-9) << "u runs once round the four sides";
    EXPECT_NEAR(vMin, -2000.0 / 1200, 1e-9);
}
