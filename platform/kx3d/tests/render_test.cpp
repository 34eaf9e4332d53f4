// Pixel probes on offscreen renders: what each pane shows, not how it looks to the last bit.
#include "image_files.h"
#include "render_fixture.h"

#include "kx3d/kx3d_video.h"
#include "tlos/atomic_file.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

TEST_F(Render, RedBoxOnWhiteInEveryPane) {
    ColouredBox(Colour(1, 0, 0), {1000, 1000, 1000}, {0, 0, 0});
    for (int pane = 0; pane < 4; ++pane) {
        SCOPED_TRACE(pane);
        ASSERT_EQ(Kxi_Draw(pane), 0);
        EXPECT_TRUE(IsRed(Probe(pane, 0.5, 0.5)));
        for (auto [fx, fy] : {std::pair{0.02, 0.02}, {0.98, 0.02}, {0.02, 0.98}, {0.98, 0.98}})
            EXPECT_TRUE(IsWhite(Probe(pane, fx, fy)));
    }
}

// A context made on the helper thread while the caller goes on draws in the caller's thread
// what one made there at the first draw draws, byte for byte; a draw asked for while the helper
// still works waits for it.
TEST_F(Render, AContextReadiedBesideTheCallerDrawsTheSamePicture) {
    ColouredBox(Colour(1, 0, 0), {1000, 1000, 1000}, {0, 0, 0});
    ColouredBox(Colour(0, 0, 1), {400, 400, 1600}, {700, 300, 0});
    std::vector<uint8_t> pictures[2][4];
    for (int round = 0; round < 2; ++round) {
        Kxi_TerminateDraw();
        if (round == 0) {
            EXPECT_EQ(Kxi_StartGraphics(), 0);
        }
        for (int pane = 0; pane < 4; ++pane) {
            ASSERT_EQ(Kxi_InitDrawEx(0, pane, 0, 0, 1), 0) << round;
        }
        for (int pane = 0; pane < 4; ++pane) {
            ASSERT_EQ(Kxi_Draw(pane), 0) << round << " " << pane;
            int32_t w = 0, h = 0, stride = 0;
            const uint8_t* px = nullptr;
            ASSERT_EQ(Kxi_GetDrawImage(pane, &w, &h, &stride, &px), 0);
            pictures[round][pane].assign(px, px + (size_t)h * stride);
        }
    }
    EXPECT_TRUE(IsRed(Probe(3, 0.5, 0.5)));
    for (int pane = 0; pane < 4; ++pane)
        EXPECT_TRUE(pictures[0][pane] == pictures[1][pane]) << pane;
    // Asked for twice, and after the context exists, nothing more is made.
    EXPECT_EQ(Kxi_StartGraphics(), 0);
    EXPECT_EQ(Kxi_StartGraphics(), 0);
    EXPECT_EQ(Kxi_Draw(3), 0);
}

// A frame of many triangles goes to the software rasteriser in pieces, so that it never holds
// the binning of all of them at once; what the last pieces still hold until its next scene is
// let go when the draws' scratch is returned, and the picture stays the same throughout.
TEST_F(Render, AFramesBinningStaysSmallAndReturningTheScratchFreesIt) {
    for (int i = 0; i < 16; ++i) {
        int32_t m = 0;
        PartWithModel(0, &m);
        const int32_t s = Kxi_CreateShape(m, KX_SHAPE_SPHERE);
        KxVec3 pos{-1500.0f + (i % 4) * 1000, 0, (i / 4) * 600.0f}, rot{0, 0, 0},
            size{700, 700, 700};
        Kxi_SetShapeOffset(m, s, &pos, &rot, &size);
        Kxi_SetSphereParameter(m, s, 64, 128, nullptr, nullptr, nullptr, nullptr, 0);
    }
    ASSERT_EQ(Kxi_SetScreenSize(3, 800, 600), 0);
    ASSERT_EQ(Kxi_Draw(3), 0); // uploads the meshes
    const std::vector<uint8_t> first = PaneBytes(3);
    ASSERT_EQ(Kxi_ReturnDrawScratch(), 0);
    const size_t before = mallinfo2().uordblks;
    ASSERT_EQ(Kxi_Draw(3), 0);
    const size_t drawn = mallinfo2().uordblks;
    EXPECT_TRUE(PaneBytes(3) == first);
    ASSERT_EQ(Kxi_ReturnDrawScratch(), 0);
    const size_t returned = mallinfo2().uordblks;
    // About 130,000 of the 260,000 triangles face the eye; their binning takes well over 100
    // bytes each, which a frame holding all of it would keep after it (some 37 MB). The pieces
    // still waiting when the frame ends hold a few MB each, more of them the busier the machine:
    // returning the scratch gives back what it can and never keeps more than the draw left.
    EXPECT_LT(drawn, before + (16u << 20)) << drawn - before << " more in use after the draw";
    EXPECT_LE(returned, drawn) << returned - drawn << " more in use once returned";
    EXPECT_LT(returned, before + (16u << 20)) << returned - before << " more in use once returned";
    ASSERT_EQ(Kxi_Draw(3), 0);
    EXPECT_TRUE(PaneBytes(3) == first);
    EXPECT_EQ(Kxi_ReturnDrawScratch(), 0);
}

// A model opened has its meshes built for their upload side by side; the picture is the one its
// meshes give when they come one batch after another, each built as it is first drawn.
TEST_F(Render, MeshesBuiltTogetherDrawAsThoseBuiltAsTheyCame) {
    ASSERT_EQ(Kxi_SetScreenSize(3, 400, 300), 0);
    for (int batch = 0; batch < 6; ++batch) {
        for (int i = batch * 8; i < batch * 8 + 8; ++i) {
            int32_t m = 0;
            PartWithModel(0, &m);
            const int32_t s = Kxi_CreateShape(m, KX_SHAPE_SPHERE);
            KxVec3 pos{-2100.0f + (i % 8) * 600, (i / 8) * 500.0f, 0}, rot{0, 0, 0},
                size{450, 450, 450};
            Kxi_SetShapeOffset(m, s, &pos, &rot, &size);
            Kxi_SetSphereParameter(m, s, 64, 96, nullptr, nullptr, nullptr, nullptr, 0);
            Kxi_SetShapeColor(m, s, Colour(0.1f + 0.1f * (i % 8), 0.9f - 0.1f * (i / 8), 0.5f));
        }
        ASSERT_EQ(Kxi_Draw(3), 0);
    }
    const std::vector<uint8_t> asTheyCame = PaneBytes(3);
    Kxi_TerminateDraw();
    for (int pane = 0; pane < 4; ++pane)
        ASSERT_EQ(Kxi_InitDrawEx(0, pane, 0, 0, 1), 0);
    ASSERT_EQ(Kxi_Draw(3), 0);
    EXPECT_TRUE(PaneBytes(3) == asTheyCame);
    size_t shown = 0; // pixels of the balls, not of the white background
    for (size_t i = 0; i + 3 < asTheyCame.size(); i += 4)
        shown += asTheyCame[i] < 200 || asTheyCame[i + 1] < 200 || asTheyCame[i + 2] < 200;
    EXPECT_GT(shown, asTheyCame.size() / 4 / 10);
}

// Shapes outside the view are left out of the drawing; those cut by its edges, and a room
// around the eye whose corners lie on every side of it, are not.
TEST_F(Render, ShapesCutByTheViewsEdgesAndAroundTheEyeStillShow) {
    ColouredBox(Colour(1, 0, 0), {1000, 1000, 1000}, {0, 0, 0});
    ColouredBox(Colour(0, 0, 1), {400, 400, 400}, {-1000, 0, 300}); // half beyond the left edge
    ColouredBox(Colour(0, 0, 1), {400, 400, 400}, {-3000, 0, 300}); // wholly beyond it
    ASSERT_EQ(Kxi_Draw(0), 0);
    EXPECT_TRUE(IsBlue(Probe(0, 0.05, 0.5)));
    EXPECT_TRUE(IsRed(Probe(0, 0.5, 0.5)));
    // The eye at (0, -4000, 500) stands inside a green room.
    ColouredBox(Colour(0, 1, 0), {20000, 20000, 5000}, {0, -4000, -1000});
    ASSERT_EQ(Kxi_Draw(3), 0);
    auto isGreen = [](Rgb c) { return c.g > 50 && c.g > 2 * c.r + 20 && c.g > 2 * c.b + 20; };
    EXPECT_TRUE(IsRed(Probe(3, 0.5, 0.5)));
    for (auto [fx, fy] : {std::pair{0.02, 0.02}, {0.98, 0.02}, {0.02, 0.98}, {0.98, 0.98}})
        EXPECT_TRUE(isGreen(Probe(3, fx, fy))) << Probe(3, fx, fy);
}

// An elevation draws what lies nearest: a red wall far behind a green box, drawn before it,
// shows around the box only; and where a blue panel's face lies at the wall's very depth, the
// one drawn later (the panel) shows there, as the depth test passes equal depths.
TEST_F(Render, ElevationsShowTheNearestAndTheLaterOfEqualDepths) {
    ColouredBox(Colour(1, 0, 0), {1600, 100, 1000}, {0, 2000, 0});  // face at y = 1950
    ColouredBox(Colour(0, 1, 0), {400, 400, 400}, {0, 0, 300});     // in front of its middle
    ColouredBox(Colour(0, 0, 1), {800, 10, 1000}, {-400, 1955, 0}); // face at y = 1950, left
    ASSERT_EQ(Kxi_Draw(0), 0);
    EXPECT_TRUE(IsGreen(Probe(0, 0.5, 0.5))) << Probe(0, 0.5, 0.5);
    EXPECT_TRUE(IsBlue(Probe(0, 0.25, 0.5))) << Probe(0, 0.25, 0.5);
    EXPECT_TRUE(IsRed(Probe(0, 0.75, 0.5))) << Probe(0, 0.75, 0.5);
}

TEST_F(Render, OtherSideFlagsMirrorThePanes) {
    ColouredBox(Colour(1, 0, 0), {1000, 1000, 1000}, {0, 0, 0});
    // A blue marker at +x shows in the front pane, one at +y in the side pane.
    ColouredBox(Colour(0, 0, 1), {400, 400, 400}, {750, 0, 300});
    ColouredBox(Colour(0, 0, 1), {400, 400, 400}, {0, 750, 300});
    struct Case {
        int pane, flag;
        double markerX; // where the marker must show, as a fraction of the width
    } cases[] = {{0, 0, 0.5 + 75.0 / 200},
                 {0, 1, 0.5 - 75.0 / 200},
                 {1, 0, 0.5 + 75.0 / 200},
                 {1, 1, 0.5 - 75.0 / 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pane " << c.pane << " flag " << c.flag);
        Kxi_SetOtherSideViewFlag(c.pane, c.flag);
        ASSERT_EQ(Kxi_Draw(c.pane), 0);
        EXPECT_TRUE(IsBlue(Probe(c.pane, c.markerX, 0.5 - 5.0 / 150)));
        EXPECT_TRUE(IsWhite(Probe(c.pane, 1 - c.markerX, 0.5 - 5.0 / 150)));
    }
}

TEST_F(Render, WireframeLeavesTheInteriorAtTheBackground) {
    ColouredBox(Colour(1, 0, 0), {1000, 1000, 1000}, {0, 0, 0});
    Kxi_SetBackColor(2, 0x00FF00); // green, 0xBBGGRR
    Kxi_SetShadingMode(0);
    ASSERT_EQ(Kxi_Draw(2), 0);
    Rgb inside = Probe(2, 0.5, 0.5);
    EXPECT_TRUE(inside.g > 245 && inside.r < 10 && inside.b < 10);
    // The outline of the box is drawn: 50 pixels left of the centre.
    bool edge = false;
    for (int dx = -2; dx <= 2; ++dx)
        edge |= IsRed(Probe(2, (100 - 50 + dx + 0.5) / 200, 0.5));
    EXPECT_TRUE(edge);
}

// A mesh drawn shaded first has its edges made only when a wireframe draw asks for them; the
// shaded draw after that finds its faces as before.
TEST_F(Render, ShadedWireframeShadedDrawsEachAsItsOwn) {
    ColouredBox(Colour(1, 0, 0), {1000, 1000, 1000}, {0, 0, 0});
    Kxi_SetBackColor(2, 0x00FF00);
    auto edgeIsRed = [&] {
        bool edge = false;
        for (int dx = -2; dx <= 2; ++dx)
            edge |= IsRed(Probe(2, (100 - 50 + dx + 0.5) / 200, 0.5));
        return edge;
    };
    ASSERT_EQ(Kxi_Draw(2), 0);
    EXPECT_TRUE(IsRed(Probe(2, 0.5, 0.5)));
    Kxi_SetShadingMode(0);
    ASSERT_EQ(Kxi_Draw(2), 0);
    Rgb inside = Probe(2, 0.5, 0.5);
    EXPECT_TRUE(inside.g > 245 && inside.r < 10 && inside.b < 10);
    EXPECT_TRUE(edgeIsRed());
    Kxi_SetShadingMode(1);
    ASSERT_EQ(Kxi_Draw(2), 0);
    EXPECT_TRUE(IsRed(Probe(2, 0.5, 0.5)));
    EXPECT_TRUE(IsRed(Probe(2, 0.25, 0.5)));
}

// A polyhedron whose switch hides the faces seen from behind: a closed cube looks the same from
// outside in every pane, mirrored panes and a mirrored part included, but an eye inside it sees
// through its walls; with its faces turned over, the inside is what faces that eye. Switched off,
// both sides are drawn again.
TEST_F(Render, APolyhedronHidesItsFacesSeenFromBehindWhenItsSwitchIsOn) {
    int32_t m;
    const int32_t part = PartWithModel(0, &m);
    const int32_t s = Kxi_CreateShape(m, KX_SHAPE_POLYHEDRON);
    KxVec3 pos{0, 0, 0}, rot{0, 0, 0}, size{1000, 1000, 1000};
    Kxi_SetShapeOffset(m, s, &pos, &rot, &size);
    Kxi_SetShapeColor(m, s, Colour(1, 0, 0));
    const KxVec3 outside{0, -4000, 500}, inside{0, 0, 500}, along{0, 1, 0};
    struct Case {
        const char* what;
        int pane;
        const KxVec3* eye; // of the perspective pane
        int32_t culling;
        bool otherSide, mirroredPart, flipped;
        bool shown; // the cube's red at the pane's centre
    } cases[] = {
        // what, pane, eye, culling, other side, mirrored part, flipped, shown
        {"from outside, both sides", 3, &outside, 0, false, false, false, true},
        {"from outside, culled", 3, &outside, 1, false, false, false, true},
        {"from inside, both sides", 3, &inside, 0, false, false, false, true},
        {"from inside, culled", 3, &inside, 1, false, false, false, false},
        {"from inside, switched off again", 3, &inside, 0, false, false, false, true},
        {"from inside, culled, faces turned over", 3, &inside, 1, false, false, true, true},
        {"from inside, culled, a mirrored part", 3, &inside, 1, false, true, false, false},
        {"from outside, culled, a mirrored part", 3, &outside, 1, false, true, false, true},
        {"front, culled", 0, &outside, 1, false, false, false, true},
        {"front from its other side, culled", 0, &outside, 1, true, false, false, true},
        {"side from its other side, culled", 1, &outside, 1, true, false, false, true},
        {"plan, culled", 2, &outside, 1, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Kxi_SetPolygonParameter(m, s, 0, c.culling), 0);
        KxVec3 one{c.mirroredPart ? -1.0f : 1.0f, 1, 1};
        Kxi_SetPartsOffset(part, &pos, &rot, &one);
        if (c.flipped)
            Kxi_ReversPolygonFace(m, s);
        Kxi_SetView(0, 0, c.eye, &along, 60, 0, 4000, nullptr);
        if (c.pane < 2)
            Kxi_SetOtherSideViewFlag(c.pane, c.otherSide ? 1 : 0);
        ASSERT_EQ(Kxi_Draw(c.pane), 0);
        const Rgb centre = Probe(c.pane, 0.5, 0.5);
        EXPECT_EQ(IsRed(centre), c.shown) << centre;
        if (!c.shown) {
            EXPECT_TRUE(IsWhite(centre)) << centre;
        }
        if (c.flipped)
            Kxi_ReversPolygonFace(m, s);
    }
}

TEST_F(Render, TranslucentColourBlendsOverWhatIsBehind) {
    ColouredBox(Colour(1, 0, 0), {1000, 1000, 1000}, {0, 0, 0});
    ColouredBox(Colour(0, 0, 1, 0.5f), {600, 100, 600}, {0, -800, 200}); // glass in front
    ASSERT_EQ(Kxi_Draw(0), 0);
    Rgb c = Probe(0, 0.5, 0.5);
    EXPECT_GT(c.r, 60);
    EXPECT_GT(c.b, 60);
}

TEST_F(Render, OutputSizeFollowsTheScreenSize) {
    ColouredBox(Colour(1, 0, 0), {1000, 1000, 1000}, {0, 0, 0});
    ASSERT_EQ(Kxi_SetScreenSize(3, 320, 180), 0);
    ASSERT_EQ(Kxi_Draw(3), 0);
    int32_t w = 0, h = 0;
    ASSERT_EQ(Kxi_GetDrawImage(3, &w, &h, nullptr, nullptr), 0);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 180);
    std::string dir = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
    struct Case {
        const char* name;
        std::string magic;
    } cases[] = {
        {"out.bmp", "BM"},         {"out.PNG", "\x89PNG"}, {"out.jpg", "\xFF\xD8\xFF"},
        {"out.jpeg", "\xFF\xD8\xFF"}, {"out.tiff", std::string("II*\0", 4)},
        {"out", "BM"},             {"~work.tmp", "BM"},   {"~work.tmp.0", "BM"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir + "/" + c.name, data;
        ASSERT_EQ(Kxi_OutputRenderingImageToFile(3, path.c_str()), 0);
        ASSERT_TRUE(platform::ReadFile(path, data));
        ASSERT_GT(data.size(), 32u);
        EXPECT_EQ(data.substr(0, c.magic.size()), c.magic);
        if (c.magic == "BM") {
            EXPECT_EQ((uint8_t)data[18] | (uint8_t)data[19] << 8, 320);
            EXPECT_EQ((uint8_t)data[22] | (uint8_t)data[23] << 8, 180);
        } else if (c.magic[1] == 'P') {
            EXPECT_EQ((uint8_t)data[18] << 8 | (uint8_t)data[19], 320);
            EXPECT_EQ((uint8_t)data[22] << 8 | (uint8_t)data[23], 180);
        }
    }
}

TEST_F(Render, RedrawReportsWhenTheKeptImageIsStale) {
    ColouredBox(Colour(1, 0, 0), {1000, 1000, 1000}, {0, 0, 0});
    EXPECT_NE(Kxi_Redraw(0), 0); // nothing drawn yet
    ASSERT_EQ(Kxi_Draw(0), 0);
    EXPECT_EQ(Kxi_Redraw(0), 0);
    Kxi_SetBackColor(0, 0x000000);
    EXPECT_NE(Kxi_Redraw(0), 0);
    ASSERT_EQ(Kxi_Draw(0), 0);
    Kxi_SetUnitFactor(20);
    EXPECT_NE(Kxi_Redraw(0), 0);
}

// A part whose motion plays is drawn where the motion stands on the clock, as if its own offset
// had the motion's added: mid-way, at the end of a stop-after-motion one, back at the start of a
// return-after-motion one; the kept picture goes stale as the clock moves it, and once the
// motion's offset is let go the part stands at its own offset again.
TEST_F(Render, APlayedMotionShowsThePartWhereTheMotionStands) {
    int32_t model = 0;
    const int32_t part = PartWithModel(0, &model);
    const int32_t box = Kxi_CreateShape(model, KX_SHAPE_BOX);
    KxVec3 shapePos{0, 0, 0}, shapeRot{0, 0, 0}, shapeSize{600, 600, 600};
    Kxi_SetShapeOffset(model, box, &shapePos, &shapeRot, &shapeSize);
    Kxi_SetShapeColor(model, box, Colour(1, 0, 0));
    Kxi_CreateNewAction(model);
    Kxi_SetActionNum(model, 2);
    KxVec3 p0{0, 0, 0}, r0{0, 0, 0}, s0{1, 1, 1}, p1{800, 0, 0}, r1{0, 0, 0}, s1{1, 1, 1};
    Kxi_SetActionOffset(model, 0, 0, &p0, &r0, &s0);
    Kxi_SetActionOffset(model, 1, 2, &p1, &r1, &s1);
    KxVec3 home{-400, 0, 0}, rot{0, 0, 0}, size{1, 1, 1};
    Kxi_SetPartsOffset(part, &home, &rot, &size);
    const auto pictureAt = [&](float x) {
        KxVec3 at{x, 0, 0};
        Kxi_SetPartsOffset(part, &at, &rot, &size);
        EXPECT_EQ(Kxi_Draw(0), 0);
        const std::vector<uint8_t> bytes = PaneBytes(0);
        Kxi_SetPartsOffset(part, &home, &rot, &size);
        return bytes;
    };
    const struct {
        int32_t type;
        double played;
        float x;
    } cases[] = {{3, 1, 0}, {3, 5, 400}, {1, 5, -400}};
    double clock = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " after " << c.played);
        Kxi_SetActionType(model, c.type, 1);
        const std::vector<uint8_t> expected = pictureAt(c.x);
        ASSERT_EQ(Kxi_Draw(0), 0);
        const std::vector<uint8_t> atHome = PaneBytes(0);
        Kxi_SetDisplayTime(clock);
        ASSERT_EQ(Kxi_QueAction(part), 0);
        Kxi_SetDisplayTime(clock + c.played);
        EXPECT_NE(Kxi_Redraw(0), 0);
        Kxi_Draw(0);
        EXPECT_TRUE(PaneBytes(0) == expected);
        EXPECT_EQ(Kxi_NeglectActionOffset(part), 0);
        EXPECT_NE(Kxi_Redraw(0), 0);
        Kxi_Draw(0);
        EXPECT_TRUE(PaneBytes(0) == atHome);
        clock += 100;
    }
    // Where it stands differs from home in the first two rows: the rows can tell.
    const std::vector<uint8_t> midWay = pictureAt(0);
    EXPECT_FALSE(midWay == pictureAt(-400));
    // A part the user froze mid-way shows that pose, whatever a played motion reached.
    Kxi_SetActionType(model, 3, 1);
    ASSERT_EQ(Kxi_SetEnableActionView(part, 1), 0);
    Kxi_SetActionViewTime(part, 1);
    Kxi_SetDisplayTime(clock);
    ASSERT_EQ(Kxi_QueAction(part), 0);
    Kxi_SetDisplayTime(clock + 5);
    Kxi_Draw(0);
    EXPECT_TRUE(PaneBytes(0) == midWay);
}

// A setting switched for a moment and back, as a walk step switches the drag mode around its
// move, leaves the kept picture current: the pane's marks are blended in without a new draw.
TEST_F(Render, ASettingSwitchedAndBackLeavesTheKeptImageCurrent) {
    ColouredBox(Colour(1, 0, 0), {1000, 1000, 1000}, {0, 0, 0});
    Kxi_SetDrawOption(7, 0);
    ASSERT_EQ(Kxi_Draw(0), 0);
    ASSERT_EQ(Kxi_Redraw(0), 0);
    struct Case {
        const char* what;
        std::function<void(bool)> set;
    } cases[] = {
        {"drag mode", [](bool on) { Kxi_SetDragMode(on ? 1 : 0); }},
        {"shading", [](bool on) { Kxi_SetShadingMode(on ? 0 : 1); }},
        {"draw option", [](bool on) { Kxi_SetDrawOption(7, on ? 1 : 0); }},
    };
    for (const Case& c : cases) {
        c.set(true);
        EXPECT_NE(Kxi_Redraw(0), 0) << c.what << " switched";
        c.set(false);
        EXPECT_EQ(Kxi_Redraw(0), 0) << c.what << " back";
    }
}

// The kept picture is the scene's only while the scene stays as drawn: a part loaded under
// another, moved, hidden or recoloured after the draw makes it stale.
TEST_F(Render, RedrawSeesAChangedScene) {
    const int32_t red = ColouredBox(Colour(1, 0, 0), {1000, 1000, 1000}, {0, 0, 0});
    const int32_t blue = Colour(0, 0, 1);
    const auto drawn = [] {
        if (Kxi_Redraw(0) <= 0)
            return false;
        return Kxi_Draw(0) == 0 && Kxi_Redraw(0) == 0;
    };
    ASSERT_TRUE(drawn());
    const int32_t holder = Kxi_CreateChildParts(0);
    ASSERT_TRUE(drawn()) << "a new empty part";
    const int32_t inner = BoxPart(holder, {400, 400, 400}, {0, -800, 300});
    Kxi_SetShapeColor(Kxi_GetPartsModelIndex(inner), 0, blue);
    EXPECT_TRUE(drawn()) << "a box under another part";
    EXPECT_TRUE(IsBlue(Probe(0, 0.5, 0.5)));
    const KxVec3 pos{3000, 0, 0}, rot{0, 0, 0}, one{1, 1, 1};
    Kxi_SetPartsOffset(holder, &pos, &rot, &one);
    EXPECT_TRUE(drawn()) << "a moved part";
    EXPECT_TRUE(IsRed(Probe(0, 0.5, 0.5)));
    Kxi_SetPartsDisp(red, 0);
    EXPECT_TRUE(drawn()) << "a hidden part";
    EXPECT_TRUE(IsWhite(Probe(0, 0.5, 0.5)));
    Kxi_SetPartsDisp(red, 1);
    ASSERT_TRUE(drawn());
    Kxi_SetPartsColor(red, blue);
    EXPECT_TRUE(drawn()) << "a recoloured part";
    EXPECT_TRUE(IsBlue(Probe(0, 0.5, 0.5)));
}

// A record opened around a click that changes nothing, then ended or cancelled, leaves the scene
// as it was: the kept picture stays current. One that changed something makes it old, and the
// cancel that takes the change back makes it old again.
TEST_F(Render, AnUndoRecordThatChangedNothingLeavesTheKeptPictureCurrent) {
    const int32_t red = ColouredBox(Colour(1, 0, 0), {1000, 1000, 1000}, {0, 0, 0});
    Kxi_InitializeUndo(10);
    ASSERT_EQ(Kxi_Draw(0), 0);
    ASSERT_GE(Kxi_BeginRecord(0, "click"), 0);
    EXPECT_EQ(Kxi_Redraw(0), 0) << "opened";
    ASSERT_EQ(Kxi_CancelRecord(), 0);
    EXPECT_EQ(Kxi_Redraw(0), 0) << "cancelled";
    ASSERT_GE(Kxi_BeginRecord(0, "click"), 0);
    ASSERT_EQ(Kxi_EndRecord(), 0);
    EXPECT_EQ(Kxi_Redraw(0), 0) << "ended";
    ASSERT_GE(Kxi_BeginRecord(0, "hide"), 0);
    Kxi_SetPartsDisp(red, 0);
    EXPECT_NE(Kxi_Redraw(0), 0) << "hidden";
    ASSERT_EQ(Kxi_Draw(0), 0);
    EXPECT_TRUE(IsWhite(Probe(0, 0.5, 0.5)));
    ASSERT_EQ(Kxi_CancelRecord(), 0);
    EXPECT_NE(Kxi_Redraw(0), 0) << "shown again by the cancel";
    ASSERT_EQ(Kxi_Draw(0), 0);
    EXPECT_TRUE(IsRed(Probe(0, 0.5, 0.5)));
}

TEST_F(Render, FogLowersFarContrast) {
    int32_t red = Colour(1, 0, 0);
    ColouredBox(red, {400, 400, 400}, {-600, -2000, 300}); // near the camera
    ColouredBox(red, {400, 400, 400}, {600, 2000, 300});   // far away
    auto contrast = [](Rgb c) { return 255 - c.g; };       // against the white background
    ASSERT_EQ(Kxi_Draw(3), 0);
    int32_t w, h, stride;
    const uint8_t* px;
    ASSERT_EQ(Kxi_GetDrawImage(3, &w, &h, &stride, &px), 0);
    // Probe the middle rows for the reddest pixel left and right of the centre.
    auto reddest = [&](bool left) {
        Rgb best{255, 255, 255};
        for (int y = h / 3; y < 2 * h / 3; ++y)
            for (int x = left ? 0 : w / 2; x < (left ? w / 2 : w); ++x) {
                const uint8_t* p = px + (size_t)y * stride + x * 4;
                if (255 - p[1] > 255 - best.g)
                    best = {p[2], p[1], p[0]};
            }
        return best;
    };
    int nearPlain = contrast(reddest(true)), farPlain = contrast(reddest(false));
    Kxi_SetFogMode(1);
    Kxi_SetFogDensity(1);
    ASSERT_EQ(Kxi_Draw(3), 0);
    ASSERT_EQ(Kxi_GetDrawImage(3, &w, &h, &stride, &px), 0);
    int nearFog = contrast(reddest(true)), farFog = contrast(reddest(false));
    EXPECT_LT(farFog, farPlain - 40);
    EXPECT_GT(farPlain - farFog, nearPlain - nearFog) << "the far box fades more";
    EXPECT_GT(nearFog - farFog, 40);
    // The two exponential modes: both fade the far box; the squared one starts more slowly, so
    // the near box keeps more of its colour under it.
    int nearOf[4] = {}, farOf[4] = {};
    for (int32_t mode : {2, 3}) {
        ASSERT_EQ(Kxi_SetFogMode(mode), 0) << mode;
        ASSERT_EQ(Kxi_Draw(3), 0);
        ASSERT_EQ(Kxi_GetDrawImage(3, &w, &h, &stride, &px), 0);
        nearOf[mode] = contrast(reddest(true));
        farOf[mode] = contrast(reddest(false));
        EXPECT_LT(farOf[mode], farPlain - 40) << "mode " << mode;
        EXPECT_GT(nearOf[mode], farOf[mode]) << "mode " << mode;
    }
    EXPECT_GT(nearOf[3], nearOf[2]) << "the squared exponential fades the near box less";
}

// Thinning keeps every n-th pixel of every n-th row: no pixel of the result is a blend.
TEST_F(Render, ThinningKeepsEveryNthPixelUnblended) {
    kxtest::Picture src{7, 5, std::vector<uint32_t>(35)};
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x)
            src.px[size_t(y) * 7 + size_t(x)] = uint32_t((x % 2 || y % 2) ? 0 : 200) << 16 |
                                                uint32_t(y * 40) << 8 | uint32_t(x * 30);
    std::string dir = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
    std::string big = dir + "/thin-src.bmp", small = dir + "/thin.bmp", data;
    ASSERT_TRUE(platform::WriteFileAtomic(big, kxtest::Bmp(src, kxtest::BmpKind::Rgb24)));
    const struct { int32_t factor, w, h; } cases[] = {{1, 7, 5}, {2, 3, 2}, {3, 2, 1}, {9, 1, 1}};
    for (const auto& c : cases) {
        ASSERT_EQ(Kxi_ThinningBMP(big.c_str(), small.c_str(), c.factor), 0) << c.factor;
        int32_t w = 0, h = 0, bits = 0, length = 0;
        ASSERT_EQ(Kxi_GetBmpSize(small.c_str(), &w, &h, &bits, &length), 0) << c.factor;
        ASSERT_EQ(w, c.w) << c.factor;
        ASSERT_EQ(h, c.h) << c.factor;
        ASSERT_EQ(bits, 24);
        ASSERT_TRUE(platform::ReadFile(small, data));
        const size_t row = (size_t(w) * 3 + 3) & ~size_t(3);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Rows bottom up, blue first.
                const size_t at = 54 + size_t(h - 1 - y) * row + size_t(x) * 3;
                const uint32_t got = uint32_t(uint8_t(data[at + 2])) << 16 |
                                     uint32_t(uint8_t(data[at + 1])) << 8 | uint8_t(data[at]);
                EXPECT_EQ(got, src.At(x * c.factor, y * c.factor))
                    << c.factor << " at " << x << "," << y;
            }
    }
    // No factor, no picture or a missing file: an error, nothing written.
    std::string none = dir + "/thin-none.bmp";
    EXPECT_LT(Kxi_ThinningBMP(big.c_str(), none.c_str(), 0), 0);
    ASSERT_TRUE(platform::WriteFileAtomic(big, "not a picture"));
    EXPECT_LT(Kxi_ThinningBMP(big.c_str(), none.c_str(), 2), 0);
    EXPECT_LT(Kxi_ThinningBMP((dir + "/thin-missing.bmp").c_str(), none.c_str(), 2), 0);
    EXPECT_FALSE(platform::ReadFile(none, data));
}

TEST_F(Render, ThumbnailShrinksTheLeadingBitmap) {
    ColouredBox(Colour(1, 0, 0), {1000, 1000, 1000}, {0, 0, 0});
    Kxi_SetScreenSize(3, 640, 480);
    ASSERT_EQ(Kxi_Draw(3), 0);
    std::string dir = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
    std::string big = dir + "/big.bmp", small = dir + "/small.bmp", data;
    ASSERT_EQ(Kxi_OutputRenderingImageToFile(3, big.c_str()), 0);
    // A model file: the bitmap, then data the thumbnail ignores.
    ASSERT_TRUE(platform::ReadFile(big, data));
    ASSERT_TRUE(platform::WriteFileAtomic(big, data + "model data follows"));
    ASSERT_EQ(Kxi_SaveThumbnail(big.c_str(), small.c_str()), 0);
    ASSERT_TRUE(platform::ReadFile(small, data));
    ASSERT_GE(data.size(), 54u);
    EXPECT_EQ((uint8_t)data[18] | (uint8_t)data[19] << 8, 160);
    EXPECT_EQ((uint8_t)data[22] | (uint8_t)data[23] << 8, 120);
    // Not a bitmap, or a missing file: an error, nothing written.
    ASSERT_TRUE(platform::WriteFileAtomic(big, "not a picture"));
    std::string other = dir + "/none.bmp";
    EXPECT_LT(Kxi_SaveThumbnail(big.c_str(), other.c_str()), 0);
    EXPECT_LT(Kxi_SaveThumbnail((dir + "/missing.kxm").c_str(), other.c_str()), 0);
    EXPECT_FALSE(platform::ReadFile(other, data));
}

TEST_F(Render, HiddenLevelsAndWallMasksTakeShapesOut) {
    ColouredBox(Colour(1, 0, 0), {1000, 1000, 1000}, {0, 0, 0});
    int32_t blue = Colour(0, 0, 1);
    int32_t roof = ColouredBox(blue, {1200, 1200, 100}, {0, 0, 1100}); // over the box
    Kxi_SetPartsVisibleGroup(roof, 4);
    int32_t wall = ColouredBox(blue, {1200, 100, 1200}, {0, -900, 0}); // in front of it
    int32_t wallModel = Kxi_GetPartsModelIndex(wall);
    // The hidden mode gives the ceiling level draw type -7; the engine-wide draw-type switch
    // decides whether that takes it out (off keeps the shapes of ceiling fixtures drawn).
    struct Case {
        int pane;
        int32_t dispMode, roofDrawType, drawTypesOn, wallBits, shownMask;
        bool red; // the red box shows (or shows through) at the centre
    } cases[] = {
        {2, 0, 0, 0, 0, (int32_t)0xFF000000, false},
        {2, 1, 0, 1, 0, (int32_t)0xFF000000, true},
        {2, 2, -7, 1, 0, (int32_t)0xFF000000, true},
        {2, 2, -7, 0, 0, (int32_t)0xFF000000, false},
        {2, 2, 0, 1, 0, (int32_t)0xFF000000, false},
        {0, 0, 0, 0, 0x01000000, (int32_t)0xFF000000, false},
        {0, 0, 0, 0, 0x01000000, (int32_t)0xFE000000, true},
        {0, 0, 0, 0, 0, (int32_t)0xFE000000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "pane " << c.pane << " mode " << c.dispMode << " roof draw type "
                     << c.roofDrawType << " draw types " << c.drawTypesOn << " bits " << c.wallBits
                     << " mask " << c.shownMask);
        Kxi_SetPartsDispMode(c.dispMode);
        Kxi_SetPartsDrawType(roof, c.roofDrawType, 0);
        Kxi_SetPartsDrawTypeEnabled(c.drawTypesOn);
        Kxi_SetShapeOption(wallModel, 0, c.wallBits);
        Kxi_SetDrawOption(20, c.shownMask);
        ASSERT_EQ(Kxi_Draw(c.pane), 0);
        Rgb centre = Probe(c.pane, 0.5, 0.5);
        EXPECT_EQ(IsRed(centre), c.red);
        EXPECT_EQ(IsRed(centre) || IsBlue(centre), true); // translucent roof still tints it
    }
}

// A part's draw type changes how its shapes look while the engine-wide switch is on: a part of
// type 0 looks as its parent's type says, and with the switch off every part has its own colours.
TEST_F(Render, APartsDrawTypeShowsInItsShapesAndThoseOfItsFollowingChildren) {
    const int32_t blue = Colour(0, 0, 1);
    const int32_t group = Kxi_CreateChildParts(0);
    int32_t model = 0;
    const int32_t box = PartWithModel(group, &model);
    {
        const int32_t s = Kxi_CreateShape(model, KX_SHAPE_BOX);
        KxVec3 pos{0, 0, 0}, rot{0, 0, 0}, size{1000, 1000, 1000};
        Kxi_SetShapeOffset(model, s, &pos, &rot, &size);
        Kxi_SetShapeColor(model, s, Colour(1, 0, 0));
    }
    ASSERT_EQ(Kxi_Draw(3), 0);
    const Rgb own = Probe(3, 0.5, 0.5);
    ASSERT_TRUE(IsRed(own)) << own;
    auto grey = [](Rgb c) {
        return std::abs(c.r - c.g) < 8 && std::abs(c.g - c.b) < 8 && c.r < 245;
    };
    auto tinted = [own](Rgb c) { // red over the white background, lighter than red alone
        return c.r > c.g + 20 && c.g > own.g + 40 && c.g < 245 && std::abs(c.g - c.b) < 8;
    };
    auto cyan = [](Rgb c) { return c.g > 2 * c.r + 20 && c.b > 2 * c.r + 20; };
    auto brighter = [own](Rgb c) { return c.r > own.r + 20 && c.g < 60 && c.b < 60; };
    struct Case {
        const char* what;
        int32_t groupType, boxType, switchOn;
        std::function<bool(Rgb)> centre;
    } cases[] = {
        {"own colours", 0, -1, 1, [&](Rgb c) { return IsRed(c) && c.r == own.r; }},
        {"following the top", 0, 0, 1, [&](Rgb c) { return IsRed(c) && c.r == own.r; }},
        {"half transparent", 0, -2, 1, tinted},
        {"grey", 0, -3, 1, grey},
        {"glowing", 0, -4, 1, brighter},
        {"inverted", 0, -5, 1, cyan},
        {"a wire frame: the face is background", 0, -6, 1, IsWhite},
        {"hidden", 0, -7, 1, IsWhite},
        {"in colour index blue", 0, blue, 1, IsBlue},
        {"following a grey parent", -3, 0, 1, grey},
        {"following a parent in blue", blue, 0, 1, IsBlue},
        {"own colours under a grey parent", -3, -1, 1, [&](Rgb c) { return IsRed(c); }},
        {"grey with the switch off", 0, -3, 0, [&](Rgb c) { return IsRed(c) && c.r == own.r; }},
        {"a wire frame with the switch off", 0, -6, 0, [&](Rgb c) { return IsRed(c); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Kxi_SetPartsDrawType(group, c.groupType, 0);
        Kxi_SetPartsDrawType(box, c.boxType, 0);
        Kxi_SetPartsDrawTypeEnabled(c.switchOn);
        ASSERT_EQ(Kxi_Draw(3), 0);
        const Rgb centre = Probe(3, 0.5, 0.5);
        EXPECT_TRUE(c.centre(centre)) << centre;
    }
    // The wire frame still draws the box's edges, in its colour.
    Kxi_SetPartsDrawType(group, 0, 0);
    Kxi_SetPartsDrawType(box, -6, 0);
    Kxi_SetPartsDrawTypeEnabled(1);
    ASSERT_EQ(Kxi_Draw(3), 0);
    int32_t w = 0, h = 0;
    ASSERT_EQ(Kxi_GetDrawImage(3, &w, &h, nullptr, nullptr), 0);
    int edges = 0;
    for (int x = 0; x < w; ++x)
        edges += IsRed(Pixel(3, x, h / 2));
    EXPECT_GE(edges, 2);
    EXPECT_LT(edges, w / 8);
}

// A pane drawn again after a change shows what a fresh draw of the changed scene shows, byte for
// byte, whatever of the scene or of the draw settings the change touched; the frames in between
// draw the unchanged scene as before. Each change shows in the picture.
TEST_F(Render, EachChangeShowsInTheNextFrameAsInAFreshDraw) {
    const int32_t red = Colour(1, 0, 0);
    const int32_t box = ColouredBox(red, {1000, 1000, 1000}, {0, 0, 0});
    // Balls, which the dragging mode draws as boxes: a small one and one of the box's size.
    auto ball = [](KxVec3 pos, float size) {
        int32_t model = 0;
        const int32_t part = PartWithModel(0, &model);
        const int32_t s = Kxi_CreateShape(model, KX_SHAPE_SPHERE);
        KxVec3 rot{0, 0, 0}, sizes{size, size, size};
        Kxi_SetShapeOffset(model, s, &pos, &rot, &sizes);
        return part;
    };
    const int32_t small = ball({-1200, 300, 300}, 150);
    ball({1300, 600, 400}, 900);
    const int32_t wall = ColouredBox(Colour(0, 1, 0), {700, 100, 700}, {900, -900, 0});
    const int32_t roof = ColouredBox(Colour(0, 0, 1), {1200, 1200, 100}, {0, 0, 1300});
    Kxi_SetPartsVisibleGroup(roof, 4);
    // Two panes of glass side by side, partly over each other seen from either side: the eye
    // going from the one side to the other turns the order they blend in.
    ColouredBox(Colour(1, 1, 0, 0.5f), {20, 600, 600}, {-1400, -1500, 200});
    ColouredBox(Colour(0, 1, 1, 0.5f), {20, 600, 600}, {-1000, -1500, 300});
    int32_t swinging = 0;
    const int32_t frozen = PartWithModel(0, &swinging);
    {
        const int32_t s = Kxi_CreateShape(swinging, KX_SHAPE_BOX);
        KxVec3 pos{1200, 0, 1200}, rot{0, 0, 0}, size{300, 300, 300};
        Kxi_SetShapeOffset(swinging, s, &pos, &rot, &size);
        Kxi_SetShapeColor(swinging, s, red);
        ASSERT_EQ(Kxi_CreateNewAction(swinging), 0);
        ASSERT_EQ(Kxi_SetActionNum(swinging, 2), 0);
        KxVec3 rest{0, 0, 0}, away{-600, 0, -600}, still{0, 0, 0}, one{1, 1, 1};
        ASSERT_EQ(Kxi_SetActionOffset(swinging, 0, 0, &rest, &still, &one), 0);
        ASSERT_EQ(Kxi_SetActionOffset(swinging, 1, 10, &away, &still, &one), 0);
        ASSERT_EQ(Kxi_SetActionViewTime(frozen, 5), 0);
    }
    const int32_t wallModel = Kxi_GetPartsModelIndex(wall);
    Kxi_SetShapeOption(wallModel, 0, 0x01000000);
    auto fresh = [] {
        Kxi_TerminateDraw();
        for (int pane = 0; pane < 4; ++pane)
            Kxi_InitDrawEx(0, pane, 0, 0, 1);
        Kxi_Draw(3);
        return PaneBytes(3);
    };
    auto look = [](float x) {
        KxVec3 eye{x, -4000, 900}, dir{-x, 4000, -400};
        Kxi_SetView(0, 0, &eye, &dir, 70, 0, 4000, nullptr);
    };
    look(-3000);
    Kxi_SetLevelOfDetail(2); // for the dragging to come
    struct Change {
        const char* what;
        std::function<void()> make;
    } changes[] = {
        {"the box moved",
         [&] {
             KxVec3 pos{300, 200, 0}, rot{0, 0, 30}, scale{1, 1, 1};
             Kxi_SetPartsOffset(box, &pos, &rot, &scale);
         }},
        {"its colour changed",
         [&] {
             KxColorInfo c{};
             c.ambient[1] = c.diffuse[1] = 0.8f;
             c.opacity = 1;
             Kxi_SetColor(red, &c, "probe");
         }},
        {"the small box hidden", [&] { Kxi_SetPartsDisp(small, 0); }},
        {"the small box shown", [&] { Kxi_SetPartsDisp(small, 1); }},
        {"the eye went round the glass", [&] { look(3000); }},
        {"the eye came back", [&] { look(-3000); }},
        {"the wall's bits masked out", [] { Kxi_SetDrawOption(20, (int32_t)0xFE000000); }},
        {"the mask let them in", [] { Kxi_SetDrawOption(20, (int32_t)0xFF000000); }},
        {"dragging, every shape a box", [] { Kxi_SetDragMode(1); }},
        {"dragging, the small ones boxes", [] { Kxi_SetLevelOfDetail(1); }},
        {"dragging, the parts below the top boxes", [] { Kxi_SetPartsDrawDepth(0); }},
        {"dragging over", [] { Kxi_SetDragMode(0); }},
        {"the ceiling level faint", [] { Kxi_SetPartsDispMode(1); }},
        {"the ceiling level hidden by its draw type",
         [&] {
             Kxi_SetPartsDispMode(0);
             Kxi_SetPartsDrawType(roof, -7, 0);
             Kxi_SetPartsDrawTypeEnabled(1);
         }},
        {"the draw types switched off", [] { Kxi_SetPartsDrawTypeEnabled(0); }},
        {"a white model", [] { Kxi_SetWhiteModelFlag(1); }},
        {"colours again", [] { Kxi_SetWhiteModelFlag(0); }},
        {"a part frozen mid-way in its motion",
         [&] { ASSERT_EQ(Kxi_SetEnableActionView(frozen, 1), 0); }},
        {"the motion's last key moved",
         [&] {
             KxVec3 away{600, 0, -900}, still{0, 0, 0}, one{1, 1, 1};
             Kxi_SetActionOffset(swinging, 1, 10, &away, &still, &one);
         }},
    };
    ASSERT_EQ(Kxi_Draw(3), 0);
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Kxi_Draw(3), 0);
        const std::vector<uint8_t> before = PaneBytes(3);
        c.make();
        ASSERT_EQ(Kxi_Draw(3), 0);
        const std::vector<uint8_t> after = PaneBytes(3);
        EXPECT_FALSE(after == before);
        EXPECT_TRUE(after == fresh());
    }
}

// What ffprobe prints about a file, for the entries asked.
std::string Ffprobe(const std::string& entries, const std::string& path) {
    std::string cmd = "ffprobe -v error -select_streams v:0 " + entries + " '" + path +
                      "' 2>/dev/null";
    std::string out;
    if (FILE* f = popen(cmd.c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, f))
            out += buf;
        pclose(f);
    }
    return out;
}

// Reads what ffprobe says of a video's first stream: codec, size and the frames it decoded.
std::string ProbeVideo(const std::string& path) {
    std::string out = Ffprobe("-count_frames -show_entries "
                              "stream=codec_name,width,height,nb_read_frames -of csv=p=0",
                              path);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

TEST_F(Render, VideosOfThirtyFramesReadBack) {
    if (std::system("ffprobe -version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ffprobe is not installed";
    ColouredBox(Colour(1, 0, 0), {1000, 1000, 1000}, {0, 0, 0});
    Kxi_SetScreenSize(3, 320, 240);
    std::string dir = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
    struct Case {
        bool wmv;
        const char* name;
        const char* expect;
    } cases[] = {{false, "walk.avi", "mjpeg,320,240,30"}, {true, "walk.wmv", "wmv2,320,240,30"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir + "/" + c.name;
        int32_t h = -1;
        ASSERT_EQ(c.wmv ? Kxi_BeginWMVRecording(path.c_str(), 320, 240, 15, nullptr, &h)
                        : Kxi_BeginAVIRecording(path.c_str(), 320, 240, 15, &h),
                  0);
        for (int i = 0; i < 30; ++i) {
            KxVec3 eye{(float)(i * 50), -4000, 500}, dir3{0, 1, 0};
            Kxi_SetView(0, 0, &eye, &dir3, 60, 0, 4000, nullptr);
            ASSERT_EQ(Kxi_Draw(3), 0);
            ASSERT_EQ(c.wmv ? Kxi_WriteViewToWMVStream(h, 3, i) : Kxi_WriteViewToAVIStream(h, 3, i),
                      0);
        }
        ASSERT_EQ(c.wmv ? Kxi_EndWMVRecording(h) : Kxi_EndAVIRecording(h), 0);
        EXPECT_EQ(ProbeVideo(path), c.expect);
        EXPECT_LT(c.wmv ? Kxi_EndWMVRecording(h) : Kxi_EndAVIRecording(h), 0); // already ended
    }
    int32_t h = -1;
    EXPECT_LT(Kxi_BeginAVIRecording((dir + "/bad.avi").c_str(), 0, 240, 15, &h), 0);
    EXPECT_LT(Kxi_WriteViewToAVIStream(12345, 3, 0), 0);
}

// What ffprobe reads of the container: its duration in seconds and the stream's size.
std::string ProbeDurationAndSize(const std::string& path) {
    return Ffprobe("-show_entries format=duration:stream=width,height -of default=nw=1", path);
}

double Field(const std::string& probe, const char* name) {
    const std::string key = std::string(name) + "=";
    const size_t at = probe.find(key);
    return at == std::string::npos ? -1 : std::atof(probe.c_str() + at + key.size());
}

// Three frames at 15 fps last 0.2 s in every reader, the last frame included; a size the codec
// cannot take is recorded smaller, and the recording says so. A WMV keeps an odd width and height.
TEST_F(Render, ShortVideosLastTheirLastFrameAndReportAnAdjustedSize) {
    if (std::system("ffprobe -version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ffprobe is not installed";
    ColouredBox(Colour(1, 0, 0), {1000, 1000, 1000}, {0, 0, 0});
    std::string dir = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
    struct Case {
        bool wmv;
        int32_t w, h;
        int32_t code, writtenW, writtenH;
    } cases[] = {
        {true, 320, 240, KX_OK, 320, 240},
        {false, 320, 240, KX_OK, 320, 240},
        {true, 450, 391, KX_OK, 450, 391},
        {true, 321, 179, KX_OK, 321, 179},
        {false, 322, 179, KX_VIDEO_SIZE_ADJUSTED, 320, 178},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.wmv ? "wmv " : "avi ") << c.w << "x" << c.h);
        Kxi_SetScreenSize(3, c.w, c.h);
        const std::string path = dir + (c.wmv ? "/short.wmv" : "/short.avi");
        int32_t h = -1;
        ASSERT_EQ(c.wmv ? Kxi_BeginWMVRecording(path.c_str(), c.w, c.h, 15, nullptr, &h)
                        : Kxi_BeginAVIRecording(path.c_str(), c.w, c.h, 15, &h),
                  0);
        EXPECT_EQ(Kxi_GetLastReturnCode(), c.code);
        int32_t ww = 0, wh = 0;
        ASSERT_EQ(Kxi_GetRecordingSize(h, &ww, &wh), 0);
        EXPECT_EQ(ww, c.writtenW);
        EXPECT_EQ(wh, c.writtenH);
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(Kxi_Draw(3), 0);
            ASSERT_EQ(c.wmv ? Kxi_WriteViewToWMVStream(h, 3, i) : Kxi_WriteViewToAVIStream(h, 3, i),
                      0);
        }
        ASSERT_EQ(c.wmv ? Kxi_EndWMVRecording(h) : Kxi_EndAVIRecording(h), 0);
        EXPECT_LT(Kxi_GetRecordingSize(h, &ww, &wh), 0) << "ended";
        const std::string probe = ProbeDurationAndSize(path);
        EXPECT_NEAR(Field(probe, "duration"), 0.2, 0.0015) << probe;
        EXPECT_EQ(Field(probe, "width"), c.writtenW) << probe;
        EXPECT_EQ(Field(probe, "height"), c.writtenH) << probe;
    }
}

// A WMV of an odd width holds the picture as drawn, column for column: decoded, its frame is
// the pane's picture up to the codec's loss, its right edge included, and nothing is scaled.
TEST_F(Render, AnOddWidthWmvHoldsEveryColumnOfThePicture) {
    if (std::system("ffmpeg -version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ffmpeg is not installed";
    const int W = 321, H = 179;
    // A box whose right side stands near the picture's right edge, on white.
    ColouredBox(Colour(1, 0, 0), {1000, 1000, 1000}, {0, 0, 0});
    Kxi_SetScreenSize(3, W, H);
    KxVec3 eye{-900, -4000, 500}, dir3{0, 1, 0};
    Kxi_SetView(0, 0, &eye, &dir3, 60, 0, 4000, nullptr);
    const std::string path =
        std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/columns.wmv";
    int32_t h = -1;
    ASSERT_EQ(Kxi_BeginWMVRecording(path.c_str(), W, H, 15, nullptr, &h), 0);
    ASSERT_EQ(Kxi_Draw(3), 0);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Kxi_WriteViewToWMVStream(h, 3, i), 0);
    ASSERT_EQ(Kxi_EndWMVRecording(h), 0);

    std::string frame;
    const std::string cmd =
        "ffmpeg -v error -i '" + path + "' -frames:v 1 -f rawvideo -pix_fmt rgb24 - 2>/dev/null";
    if (FILE* f = popen(cmd.c_str(), "r")) {
        char buf[65536];
        for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;)
            frame.append(buf, n);
        pclose(f);
    }
    ASSERT_EQ(frame.size(), size_t(W) * H * 3) << "one frame of " << W << " x " << H;
    // Per column, the mean difference from the pane's picture over the three channels; with
    // `shift`, from the picture moved that many columns to the left.
    auto columnDifference = [&](int x, int shift = 0) {
        double sum = 0;
        for (int y = 0; y < H; ++y) {
            const Rgb p = Pixel(3, std::min(x + shift, W - 1), y);
            const auto* d =
                reinterpret_cast<const uint8_t*>(frame.data()) + (size_t(y) * W + x) * 3;
            sum += std::abs(d[0] - p.r) + std::abs(d[1] - p.g) + std::abs(d[2] - p.b);
        }
        return sum / (3.0 * H);
    };
    double total = 0;
    int firstRed = -1, lastRed = -1;
    for (int x = 0; x < W; ++x) {
        total += columnDifference(x);
        if (IsRed(Pixel(3, x, H / 2))) {
            lastRed = x;
            if (firstRed < 0)
                firstRed = x;
        }
    }
    // The box's right side near the right edge, where scaling to a column fewer moves it most.
    ASSERT_GT(lastRed - firstRed, 20)
        << "the box is in the picture: " << firstRed << ".." << lastRed;
    ASSERT_GT(lastRed, W * 3 / 4) << "the box's right side stands near the right edge: " << lastRed;
    ASSERT_LT(lastRed, W - 2) << "the box's right side stands inside the picture";
    EXPECT_LT(total / W, 2.0) << "the frame differs from the picture on the whole";
    // At the box's right side the frame matches the picture as drawn, not the picture moved by a
    // column, as a picture scaled to one column fewer would show it there.
    EXPECT_LT(2 * columnDifference(lastRed), columnDifference(lastRed, 1)) << "column " << lastRed;
}

TEST_F(Render, DiagramsDrawOverTheSceneWhileVisible) {
    ColouredBox(Colour(1, 0, 0), {1000, 1000, 1000}, {0, 0, 0});
    const float blue[4] = {0, 0, 1, 1};
    ASSERT_EQ(Kxi_CreateDiagram(2, 5, 1), 0);
    ASSERT_EQ(Kxi_AddLineToDiagram(2, 5, 0, 75.5f, 199, 75.5f, blue), 0); // across the middle
    EXPECT_LT(Kxi_AddLineToDiagram(2, 6, 0, 0, 1, 1, blue), 0);           // no such diagram
    ASSERT_EQ(Kxi_Draw(2), 0);
    EXPECT_TRUE(IsBlue(Probe(2, 0.5, 75.5 / 150)));  // over the box
    EXPECT_TRUE(IsBlue(Probe(2, 0.02, 75.5 / 150))); // over the background
    EXPECT_TRUE(IsRed(Probe(2, 0.5, 0.4)));
    // A diagram made again with the same lines keeps the picture current.
    ASSERT_EQ(Kxi_CreateDiagram(2, 5, 1), 0);
    ASSERT_EQ(Kxi_AddLineToDiagram(2, 5, 0, 75.5f, 199, 75.5f, blue), 0);
    EXPECT_EQ(Kxi_Redraw(2), 0);
    EXPECT_TRUE(IsBlue(Probe(2, 0.5, 75.5 / 150)));
    // A hidden diagram leaves the kept scene without a new draw.
    Kxi_SetDiagramVisible(2, 5, 0);
    EXPECT_EQ(Kxi_Redraw(2), 0);
    EXPECT_TRUE(IsRed(Probe(2, 0.5, 75.5 / 150)));
    EXPECT_TRUE(IsWhite(Probe(2, 0.02, 75.5 / 150)));
    ASSERT_EQ(Kxi_Draw(2), 0);
    EXPECT_TRUE(IsRed(Probe(2, 0.5, 75.5 / 150)));
    EXPECT_EQ(Kxi_DeleteDiagram(2, 5), 0);
    EXPECT_LT(Kxi_DeleteDiagram(2, 5), 0);
}

// The current walk path is drawn over the plan and the elevations as a line through its keys,
// straight or curved; the perspective does not show it, and without a current path nothing is
// drawn. A path chosen or let go after the draw is blended in or out of the kept scene.
TEST_F(Render, TheCurrentWalkPathIsDrawnOverThePlanAndElevations) {
    ColouredBox(Colour(1, 0, 0), {1000, 1000, 1000}, {0, 0, 0});
    const auto olive = [](Rgb c) {
        return std::abs(c.r - 160) < 8 && std::abs(c.g - 160) < 8 && std::abs(c.b - 80) < 8;
    };
    // Keys at the height of the box's middle, across the plan above the box.
    const auto path = [](int32_t type, std::initializer_list<std::pair<float, float>> at) {
        const int32_t lead = Kxi_CreateLead();
        Kxi_SetLeadType(lead, type);
        const KxVec3 dir{0, 1, 0};
        for (auto [x, y] : at) {
            KxVec3 eye{};
            Kxi_GetVirtualCoordinates(2, x, y, &eye);
            eye.z = 500;
            Kxi_SetViewWithTime(lead, Kxi_CreateView(lead), &eye, &dir, 60, 0, 1000, 1);
        }
        return lead;
    };
    const int32_t straight = path(1, {{20, 20}, {180, 20}});
    const int32_t curved = path(0, {{20, 20}, {100, 130}, {180, 20}});
    const int32_t single = path(1, {{100, 20}});
    struct Case {
        int32_t lead;
        int32_t pane;
        double fx, fy; // where the line passes, as fractions of the pane
        bool drawn;
    } cases[] = {
        {straight, 2, 0.5, 20.5 / 150, true},   // the plan, over the background
        {curved, 2, 0.5, 0.4, false},           // a curve passes below the chord
        {curved, 2, 0.25, 20.5 / 150, false},
        {straight, 0, 0.5, 75.5 / 150, true},   // the front, at the keys' height, over the box
        {straight, 3, 0.5, 20.5 / 150, false},  // not in the perspective
        {single, 2, 0.5, 20.5 / 150, false},    // one key is no line
        {-1, 2, 0.5, 20.5 / 150, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lead " << c.lead << " pane " << c.pane);
        Kxi_SetCurrentLead(c.lead);
        ASSERT_EQ(Kxi_Draw(c.pane), 0);
        EXPECT_EQ(olive(Probe(c.pane, c.fx, c.fy)), c.drawn) << Probe(c.pane, c.fx, c.fy);
    }
    // The curve passes through its middle key, where the straight chord does not.
    Kxi_SetCurrentLead(curved);
    ASSERT_EQ(Kxi_Draw(2), 0);
    int olivePixels = 0;
    for (int y = 110; y < 150; ++y)
        for (int x = 90; x < 110; ++x)
            olivePixels += olive(Pixel(2, x, y)) ? 1 : 0;
    EXPECT_GT(olivePixels, 3) << "the curve through the middle key";
    // Chosen and let go over a kept scene: blended in and out without a draw.
    Kxi_SetCurrentLead(-1);
    ASSERT_EQ(Kxi_Draw(2), 0);
    const std::vector<uint8_t> scene = PaneBytes(2);
    Kxi_SetCurrentLead(straight);
    EXPECT_EQ(Kxi_Redraw(2), 0);
    EXPECT_TRUE(olive(Probe(2, 0.5, 20.5 / 150)));
    Kxi_SetCurrentLead(-1);
    EXPECT_EQ(Kxi_Redraw(2), 0);
    EXPECT_EQ(PaneBytes(2), scene);
}

} // namespace

namespace {

// The capture's mask: one picture of the model black on white, whatever the colours and the
// background; the picture after it is the scene again.
TEST_F(Render, MaskDrawingIsOneBlackOnWhitePicture) {
    ColouredBox(Colour(1, 0, 0), {1000, 1000, 1000}, {0, 0, 0});
    Kxi_SetBackColor(3, 0xFF0000); // blue
    auto mask = reinterpret_cast<int32_t (*)()>(Kxi_ProcByOrdinal(1915));
    auto begin = reinterpret_cast<int32_t (*)()>(Kxi_ProcByOrdinal(1244));
    auto end = reinterpret_cast<int32_t (*)()>(Kxi_ProcByOrdinal(1245));
    ASSERT_TRUE(mask && begin && end);
    ASSERT_EQ(Kxi_Draw(3), 0);
    ASSERT_TRUE(IsRed(Probe(3, 0.5, 0.5)));
    EXPECT_EQ(begin(), KX_OK);
    EXPECT_EQ(mask(), KX_OK);
    const std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                             "/mask.bmp";
    // The kept image was current, yet the output must draw the mask.
    ASSERT_EQ(Kxi_OutputRenderingImageToFile(3, path.c_str()), KX_OK);
    Rgb inside = Probe(3, 0.5, 0.5), outside = Probe(3, 0.02, 0.02);
    EXPECT_LT(inside.r + inside.g + inside.b, 30) << inside;
    EXPECT_TRUE(IsWhite(outside)) << outside;
    EXPECT_EQ(end(), KX_OK);
    ASSERT_EQ(Kxi_Draw(3), 0);
    EXPECT_TRUE(IsRed(Probe(3, 0.5, 0.5)));
    EXPECT_TRUE(IsBlue(Probe(3, 0.02, 0.02)));
}

} // namespace

namespace {

// Without a diagram the picture is the scene; one added afterwards is blended over it without a
// new draw, and taken away again it leaves the scene as drawn.
TEST_F(Render, DiagramsAddedAfterADrawBlendOverTheKeptScene) {
    ColouredBox(Colour(1, 0, 0), {1000, 1000, 1000}, {0, 0, 0});
    ASSERT_EQ(Kxi_Draw(2), 0);
    int32_t w = 0, h = 0;
    const uint8_t* px = nullptr;
    ASSERT_EQ(Kxi_GetDrawImage(2, &w, &h, nullptr, &px), 0);
    const std::vector<uint8_t> scene(px, px + (size_t)w * h * 4);
    const float blue[4] = {0, 0, 1, 1};
    ASSERT_EQ(Kxi_CreateDiagram(2, 5, 1), 0);
    ASSERT_EQ(Kxi_AddLineToDiagram(2, 5, 0, 75.5f, 199, 75.5f, blue), 0);
    EXPECT_EQ(Kxi_Redraw(2), 0);
    EXPECT_TRUE(IsBlue(Probe(2, 0.5, 75.5 / 150)));
    EXPECT_TRUE(IsRed(Probe(2, 0.5, 0.4)));
    Kxi_SetDiagramVisible(2, 5, 0);
    EXPECT_EQ(Kxi_Redraw(2), 0);
    ASSERT_EQ(Kxi_GetDrawImage(2, &w, &h, nullptr, &px), 0);
    EXPECT_EQ(std::vector<uint8_t>(px, px + (size_t)w * h * 4), scene);
    // Shown again after a draw of its own, and taken away once more.
    Kxi_SetDiagramVisible(2, 5, 1);
    ASSERT_EQ(Kxi_Draw(2), 0);
    EXPECT_TRUE(IsBlue(Probe(2, 0.5, 75.5 / 150)));
    EXPECT_EQ(Kxi_DeleteDiagram(2, 5), 0);
    EXPECT_EQ(Kxi_Redraw(2), 0);
    ASSERT_EQ(Kxi_GetDrawImage(2, &w, &h, nullptr, &px), 0);
    EXPECT_EQ(std::vector<uint8_t>(px, px + (size_t)w * h * 4), scene);
}

// A changed light makes the kept picture old: the pane is drawn again, with the new light.
TEST_F(Render, ALightChangeMakesTheKeptPictureOld) {
    ColouredBox(Colour(1, 1, 1), {1000, 1000, 1000}, {0, 0, 0});
    ASSERT_EQ(Kxi_Draw(3), 0);
    EXPECT_EQ(Kxi_Redraw(3), 0);
    const Rgb before = Probe(3, 0.5, 0.5);
    KxLightRecord sun{};
    char name[KX_TEXT_CAPACITY] = {};
    ASSERT_EQ(Kxi_GetLight(0, &sun, name), 0);
    for (float& c : sun.diffuse)
        c = 0.2f;
    ASSERT_EQ(Kxi_SetLight(0, &sun, nullptr), 0);
    EXPECT_EQ(Kxi_Redraw(3), 1);
    ASSERT_EQ(Kxi_Draw(3), 0);
    EXPECT_LT(Probe(3, 0.5, 0.5).r, before.r);
}

} // namespace
