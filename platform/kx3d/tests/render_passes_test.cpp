// Pixel probes of the passes around the scene: shadows, grid, handles, outline, level of detail,
// the colour-vision effect, stereo sub-views and the colour sample.
#include "render_fixture.h"

#include <cstring>
#include <functional>
#include <vector>

namespace {

class Passes : public Render {
public:
    using Render::IsBlue;
    using Render::IsRed;
    using Render::IsWhite;
    using Render::Probe;

    // The sun straight down, white.
    static void SunFromAbove() {
        KxLightRecord r{};
        Kxi_GetLight(0, &r, nullptr);
        r.kind = 0;
        float dir[3] = {0, 0, -1}, white[3] = {1, 1, 1}, dim[3] = {0.2f, 0.2f, 0.2f};
        std::memcpy(r.direction, dir, sizeof dir);
        std::memcpy(r.diffuse, white, sizeof white);
        std::memcpy(r.ambient, dim, sizeof dim);
        Kxi_SetLight(0, &r, nullptr);
    }
    // Full-dark shadows of that sun on a grey floor of the size given, 20 thick, at the origin.
    static void DarkShadowsOnAFloor(KxVec3 floor) {
        SunFromAbove();
        Kxi_SetDrawOption(0x10000, 1);
        Kxi_SetDrawOption(0x10002, 255);
        ColouredBox(Colour(0.8f, 0.8f, 0.8f), floor, {0, 0, 0});
    }
    static void LookDownAt(KxVec3 target) {
        KxVec3 eye{target.x, target.y - 4000, target.z + 3000}, dir{0, 4000, -3000};
        Kxi_SetView(0, 0, &eye, &dir, 60, 0, 5000, nullptr);
    }
};

int Sum(Rgb c) {
    return c.r + c.g + c.b;
}

// Pixel of a world point in a pane.
std::pair<double, double> PixelOf(int pane, KxVec3 p) {
    float x = -1, y = -1;
    Kxi_GetPosInWindow(pane, &p, &x, &y);
    return {x, y};
}

Rgb At(int pane, std::pair<double, double> px) {
    int32_t w = 0, h = 0;
    Kxi_GetDrawImage(pane, &w, &h, nullptr, nullptr);
    return Passes::Probe(pane, (px.first + 0.5) / w, (px.second + 0.5) / h);
}

// The darkest pixel within d pixels of px along the row.
Rgb DarkestNear(int pane, std::pair<double, double> px, int d) {
    Rgb best{255, 255, 255};
    for (int dx = -d; dx <= d; ++dx) {
        Rgb c = At(pane, {px.first + dx, px.second});
        if (Sum(c) < Sum(best))
            best = c;
    }
    return best;
}

TEST_F(Passes, AShadowDarkensTheFloorUnderTheBox) {
    SunFromAbove();
    int32_t grey = Colour(0.8f, 0.8f, 0.8f);
    ColouredBox(grey, {4000, 4000, 20}, {0, 0, 0});
    int32_t box = ColouredBox(Colour(1, 0, 0), {600, 600, 600}, {0, 0, 800});
    LookDownAt({0, 0, 20});
    const auto under = PixelOf(3, {0, 0, 20}), aside = PixelOf(3, {1400, 0, 20});
    ASSERT_EQ(Kxi_Draw(3), 0);
    const int litUnder = Sum(At(3, under)), litAside = Sum(At(3, aside));
    ASSERT_GT(litUnder, 400);
    struct Case {
        int32_t on, factor, blur, noShield, hidden, hiddenShadows, shownMask;
        bool darker;
    } cases[] = {
        {0, 255, 0, 0, 0, 0, -1, false}, // shadows off
        {1, 255, 0, 0, 0, 0, -1, true},
        {1, 200, 160, 0, 0, 0, -1, true},
        {1, 0, 0, 0, 0, 0, -1, false},                   // no darkness at all
        {1, 255, 0, 1, 0, 0, -1, false},                 // the box casts no shadow
        {1, 255, 0, 0, 1, 0, -1, false},                 // a hidden box casts none
        {1, 255, 0, 0, 1, 3, -1, true},                  // unless hidden parts cast theirs
        {1, 255, 0, 0, 0, 0, (int32_t)0xFE000000, true}, // a masked wall still shades
    };
    // The box is marked as a wall; mask -1 shows every wall.
    Kxi_SetShapeOption(Kxi_GetPartsModelIndex(box), 0, 0x01000000);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "on " << c.on << " factor " << c.factor << " blur " << c.blur
                     << " noShield " << c.noShield << " hidden " << c.hidden << " hiddenShadows "
                     << c.hiddenShadows << " mask " << c.shownMask);
        Kxi_SetDrawOption(0x10000, c.on);
        Kxi_SetDrawOption(0x10002, c.factor);
        Kxi_SetDrawOption(0x10003, c.blur);
        Kxi_SetDrawOption(0x10001, c.hiddenShadows);
        Kxi_SetShapeNoLightShield(Kxi_GetPartsModelIndex(box), 0, c.noShield);
        Kxi_SetPartsDisp(box, c.hidden ? 0 : 1);
        Kxi_SetDrawOption(20, c.shownMask);
        ASSERT_EQ(Kxi_Draw(3), 0);
        const int under3 = Sum(At(3, under));
        if (c.darker) {
            EXPECT_LT(under3, litUnder * 2 / 3);
        } else {
            EXPECT_NEAR(under3, litUnder, 6);
        }
        EXPECT_NEAR(Sum(At(3, aside)), litAside, 6); // away from the box nothing changes
    }
    // A stronger factor gives a darker shadow.
    Kxi_SetPartsDisp(box, 1);
    Kxi_SetShapeNoLightShield(Kxi_GetPartsModelIndex(box), 0, 0);
    Kxi_SetDrawOption(0x10000, 1);
    Kxi_SetDrawOption(0x10003, 0);
    Kxi_SetDrawOption(0x10002, 80);
    ASSERT_EQ(Kxi_Draw(3), 0);
    const int weak = Sum(At(3, under));
    Kxi_SetDrawOption(0x10002, 240);
    ASSERT_EQ(Kxi_Draw(3), 0);
    EXPECT_LT(Sum(At(3, under)), weak - 60);
}

// Casters of one mesh go into the map together, each where its own part puts it: under each box
// of a row of equal ones (a sphere among them) the floor is dark, between them it is lit, and a
// box moved takes its shadow along.
TEST_F(Passes, EqualCastersEachCastTheirOwnShadow) {
    DarkShadowsOnAFloor({6000, 4000, 20});
    const int32_t red = Colour(1, 0, 0);
    std::vector<int32_t> boxes;
    for (float x : {-2000.0f, -1000.0f})
        boxes.push_back(ColouredBox(red, {400, 400, 400}, {x, 0, 800}));
    int32_t round;
    PartWithModel(0, &round);
    const int32_t ball = Kxi_CreateShape(round, KX_SHAPE_SPHERE);
    KxVec3 at{0, 0, 900}, turn{0, 0, 0}, size{400, 400, 400}, one{1, 1, 1};
    Kxi_SetShapeOffset(round, ball, &at, &turn, &size);
    for (float x : {1000.0f, 2000.0f})
        boxes.push_back(ColouredBox(red, {400, 400, 400}, {x, 0, 800}));
    LookDownAt({0, 0, 20});
    auto floorAt = [](float x, float y) { return Sum(At(3, PixelOf(3, {x, y, 20}))); };
    ASSERT_EQ(Kxi_Draw(3), 0);
    const int lit = floorAt(-1500, 0);
    ASSERT_GT(lit, 400);
    for (float x : {-2000.0f, -1000.0f, 0.0f, 1000.0f, 2000.0f}) {
        SCOPED_TRACE(testing::Message() << "caster at x " << x);
        EXPECT_LT(floorAt(x, 0), lit * 2 / 3);
        EXPECT_NEAR(floorAt(x + 500, 0), lit, 6);
    }
    // The last box moved aside takes its shadow along; the others keep theirs.
    KxVec3 aside{0, 1200, 0}, still{0, 0, 0};
    Kxi_SetPartsOffset(boxes.back(), &aside, &still, &one);
    ASSERT_EQ(Kxi_Draw(3), 0);
    EXPECT_NEAR(floorAt(2000, 0), lit, 6);
    EXPECT_LT(floorAt(2000, 1200), lit * 2 / 3);
    EXPECT_LT(floorAt(1000, 0), lit * 2 / 3);
}

// Boxes of one mesh go out many at a time, in runs the driver takes in pieces: a box far down
// the run shows and casts its shadow like the first, still and while dragging (drawn as boxes).
TEST_F(Passes, TheLastOfManyEqualBoxesShowsAndCastsItsShadow) {
    DarkShadowsOnAFloor({6000, 4000, 20});
    const int32_t red = Colour(1, 0, 0);
    for (int i = 0; i < 3999; ++i)
        ColouredBox(red, {400, 400, 400}, {-2000, 0, 800});
    ColouredBox(Colour(0, 0, 1), {400, 400, 400}, {2000, 0, 800});
    LookDownAt({0, 0, 20});
    auto floorAt = [](float x, float y) { return Sum(At(3, PixelOf(3, {x, y, 20}))); };
    for (int32_t drag : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "drag " << drag);
        Kxi_SetDragMode(drag);
        Kxi_SetLevelOfDetail(drag ? 2 : 0);
        ASSERT_EQ(Kxi_Draw(3), 0);
        const int lit = floorAt(0, 0);
        ASSERT_GT(lit, 400);
        EXPECT_TRUE(IsBlue(At(3, PixelOf(3, {2000, 0, 1200}))));
        EXPECT_TRUE(IsRed(At(3, PixelOf(3, {-2000, 0, 1200}))));
        for (float x : {-2000.0f, 2000.0f}) {
            EXPECT_LT(floorAt(x, 0), lit * 2 / 3) << x;
            EXPECT_NEAR(floorAt(x + 500, 0), lit, 6) << x;
        }
    }
}

// The panes of one scene share its shadow map: a pane drawn after another, before and after each
// change to what casts the shadows, is the picture it is when drawn alone by a fresh context.
TEST_F(Passes, APaneDrawnAfterAnotherShowsTheShadowsAFreshDrawShows) {
    DarkShadowsOnAFloor({4000, 4000, 20});
    const int32_t box = ColouredBox(Colour(1, 0, 0), {600, 600, 600}, {-700, 0, 800});
    int32_t round;
    const int32_t ballPart = PartWithModel(0, &round);
    const int32_t ball = Kxi_CreateShape(round, KX_SHAPE_SPHERE);
    KxVec3 at{700, 0, 900}, turn{0, 0, 0}, size{600, 600, 600};
    Kxi_SetShapeOffset(round, ball, &at, &turn, &size);
    LookDownAt({0, 0, 20});
    auto fresh = [&] {
        Kxi_TerminateDraw();
        for (int pane = 0; pane < 4; ++pane)
            Kxi_InitDrawEx(0, pane, 0, 0, 1);
        Kxi_Draw(3);
        return PaneBytes(3);
    };
    const float half = 180;
    struct Change {
        const char* what;
        std::function<void()> make;
    } changes[] = {
        {"nothing", [] {}},
        {"the box moved",
         [&] {
             KxVec3 pos{-500, 300, 0}, rot{0, 0, 30}, scale{1, 1, 1};
             Kxi_SetPartsOffset(box, &pos, &rot, &scale);
         }},
        {"the sun turned",
         [] {
             KxLightRecord r{};
             Kxi_GetLight(0, &r, nullptr);
             const float slant[3] = {0.5f, 0.2f, -1};
             std::memcpy(r.direction, slant, sizeof slant);
             Kxi_SetLight(0, &r, nullptr);
         }},
        {"the ball halved, its faces as many",
         [&] { Kxi_SetSphereParameter(round, ball, 8, 16, nullptr, nullptr, nullptr, &half, 0); }},
        {"the ball made finer",
         [&] { Kxi_SetSphereParameter(round, ball, 24, 48, nullptr, nullptr, nullptr, &half, 0); }},
        {"the ball hidden", [&] { Kxi_SetPartsDisp(ballPart, 0); }},
    };
    ASSERT_EQ(Kxi_Draw(0), 0);
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.make();
        ASSERT_EQ(Kxi_Draw(0), 0);
        ASSERT_EQ(Kxi_Draw(3), 0);
        const std::vector<uint8_t> afterAnother = PaneBytes(3);
        EXPECT_TRUE(afterAnother == fresh());
        EXPECT_EQ(Kxi_Draw(0), 0);
    }
}

TEST_F(Passes, GridLinesShowInTheOrthographicPanes) {
    ASSERT_EQ(Kxi_SetGridInterval(100), 0); // ten pixels
    struct Case {
        int32_t mode;
        bool minor, origin; // a line at x = 100 mm, at x = 0
    } cases[] = {
        {0, false, false}, {1, false, false}, {2, true, true}, {8, false, true}, {10, true, true}};
    for (int pane : {0, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "pane " << pane << " mode " << c.mode);
            Kxi_SetGridMode(c.mode);
            ASSERT_EQ(Kxi_Draw(pane), 0);
            // Along a row between two horizontal lines.
            const Rgb minor = DarkestNear(pane, PixelOf(pane, {100, 50, 550}), 1);
            const Rgb origin = DarkestNear(pane, PixelOf(pane, {0, 50, 550}), 1);
            const Rgb between = At(pane, PixelOf(pane, {50, 50, 550}));
            EXPECT_EQ(!IsWhite(minor), c.minor);
            EXPECT_EQ(!IsWhite(origin), c.origin);
            EXPECT_TRUE(IsWhite(between));
            if (c.mode == 10) {
                EXPECT_LT(Sum(origin), Sum(minor)); // the guide line is the stronger one
            }
        }
    }
    // The perspective pane has no grid; a model covers the grid.
    Kxi_SetGridMode(10);
    ASSERT_EQ(Kxi_Draw(3), 0);
    EXPECT_TRUE(IsWhite(Probe(3, 0.5, 0.1)));
    ColouredBox(Colour(1, 0, 0), {1000, 1000, 1000}, {0, 0, 0});
    ASSERT_EQ(Kxi_Draw(2), 0);
    EXPECT_TRUE(IsRed(At(2, PixelOf(2, {0, 0, 1000}))));
}

TEST_F(Passes, HandlesShowAtTheSelection) {
    int32_t part = ColouredBox(Colour(1, 0, 0), {1000, 1000, 1000}, {0, 0, 0});
    const auto sizeHandle = PixelOf(0, {-500, 0, 500}); // the -x face of the box, seen in front
    auto isHandle = [](Rgb c) { return c.g > 120 && c.r < 80 && c.b < 80; };
    struct Case {
        int32_t select, handlesOn, sizeMask;
        bool shown;
    } cases[] = {{0, 1, 7, false}, {1, 1, 7, true}, {1, 0, 7, false}, {1, 1, 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "select " << c.select << " on " << c.handlesOn
                                        << " size mask " << c.sizeMask);
        Kxi_SelectParts(c.select ? part : -1);
        Kxi_SetHandleSW(c.handlesOn);
        Kxi_SetHandleControlSW(7, 7, c.sizeMask);
        ASSERT_EQ(Kxi_Draw(0), 0);
        EXPECT_EQ(isHandle(At(0, sizeHandle)), c.shown);
        EXPECT_TRUE(IsRed(Probe(0, 0.5, 0.4))); // the box itself stays as it is
    }
    // A new selection makes the kept picture stale.
    Kxi_SelectParts(part);
    ASSERT_EQ(Kxi_Draw(0), 0);
    EXPECT_EQ(Kxi_Redraw(0), 0);
    Kxi_SelectParts(-1);
    EXPECT_NE(Kxi_Redraw(0), 0);
}

// A pane whose scene is kept draws a changed selection over it; the picture must be the one a
// whole draw of the same state gives, through selections made, moved, dropped and their handles
// switched, with the outline pass and a diagram over the plan.
TEST_F(Passes, ASelectionChangedOverAKeptSceneGivesTheWholeDrawsPicture) {
    const int32_t a = ColouredBox(Colour(1, 0, 0), {1000, 1000, 1000}, {0, 0, 0});
    const int32_t b = ColouredBox(Colour(0, 0, 1), {600, 600, 1500}, {1200, 300, 0});
    Kxi_SetOutlineFlag(1);
    Kxi_SetGridMode(10);
    const float blue[4] = {0, 0, 1, 1};
    ASSERT_EQ(Kxi_CreateDiagram(2, 5, 1), 0);
    ASSERT_EQ(Kxi_AddLineToDiagram(2, 5, 0, 75.5f, 199, 75.5f, blue), 0);
    auto picture = [](int32_t pane) {
        int32_t w = 0, h = 0, stride = 0;
        const uint8_t* px = nullptr;
        Kxi_GetDrawImage(pane, &w, &h, &stride, &px);
        return px ? std::vector<uint8_t>(px, px + (size_t)h * stride) : std::vector<uint8_t>();
    };
    struct Step {
        int32_t part, handlesOn;
    } steps[] = {{-1, 1}, {a, 1}, {b, 1}, {b, 0}, {-1, 1}, {a, 1}, {a, 1}, {-1, 0}, {b, 1}};
    for (int pane = 0; pane < 4; ++pane)
        ASSERT_EQ(Kxi_Draw(pane), 0);
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "part " << s.part << " handles " << s.handlesOn);
        Kxi_SelectParts(s.part);
        Kxi_SetHandleSW(s.handlesOn);
        for (int pane = 0; pane < 4; ++pane) {
            SCOPED_TRACE(pane);
            ASSERT_EQ(Kxi_Draw(pane), 0);
            const std::vector<uint8_t> kept = picture(pane);
            // Another size and back: the pane's scene is drawn anew.
            Kxi_SetScreenSize(pane, 201, 150);
            ASSERT_EQ(Kxi_Draw(pane), 0);
            Kxi_SetScreenSize(pane, 200, 150);
            ASSERT_EQ(Kxi_Draw(pane), 0);
            EXPECT_TRUE(kept == picture(pane));
            EXPECT_EQ(Kxi_Redraw(pane), 0);
        }
    }
    // A moved part is a changed scene: the marks over the kept one would show it where it was.
    Kxi_SelectParts(a);
    for (int pane = 0; pane < 4; ++pane)
        ASSERT_EQ(Kxi_Draw(pane), 0);
    KxVec3 pos{-300, 0, 0}, rot{0, 0, 0}, size{1, 1, 1};
    Kxi_SetPartsOffset(a, &pos, &rot, &size);
    Kxi_SelectParts(b);
    ASSERT_EQ(Kxi_Draw(0), 0);
    const std::vector<uint8_t> moved = picture(0);
    Kxi_SetScreenSize(0, 201, 150);
    ASSERT_EQ(Kxi_Draw(0), 0);
    Kxi_SetScreenSize(0, 200, 150);
    ASSERT_EQ(Kxi_Draw(0), 0);
    EXPECT_TRUE(moved == picture(0));
    Kxi_DeleteDiagram(2, 5);
    Kxi_SetOutlineFlag(0);
    Kxi_SetGridMode(0);
    Kxi_SelectParts(-1);
}

TEST_F(Passes, OutlineDarkensSilhouettesAndCreases) {
    ColouredBox(Colour(1, 0, 0), {1000, 1000, 1000}, {0, 0, 0});
    for (int pane : {0, 2}) {
        SCOPED_TRACE(pane);
        const KxVec3 edge = pane == 0 ? KxVec3{-500, 0, 500} : KxVec3{-500, 0, 0};
        Kxi_SetOutlineFlag(0);
        ASSERT_EQ(Kxi_Draw(pane), 0);
        const Rgb plain = DarkestNear(pane, PixelOf(pane, edge), 1);
        const Rgb plainCentre = Probe(pane, 0.5, 0.4);
        Kxi_SetOutlineFlag(1);
        ASSERT_EQ(Kxi_Draw(pane), 0);
        EXPECT_LT(Sum(DarkestNear(pane, PixelOf(pane, edge), 1)), Sum(plain) / 2);
        const Rgb centre = Probe(pane, 0.5, 0.4);
        EXPECT_EQ(Sum(centre), Sum(plainCentre)); // faces keep their colour
    }
    // Seen from above in front, the edge between the front and the top face is a crease: a dark
    // line inside the red of the box.
    LookDownAt({0, 0, 500});
    const auto crease = PixelOf(3, {0, -500, 1000});
    Kxi_SetOutlineFlag(0);
    ASSERT_EQ(Kxi_Draw(3), 0);
    ASSERT_TRUE(IsRed(At(3, {crease.first, crease.second - 4})));
    ASSERT_TRUE(IsRed(At(3, {crease.first, crease.second + 4})));
    int plainDark = 1000, dark = 1000;
    for (int dy = -2; dy <= 2; ++dy)
        plainDark = std::min(plainDark, Sum(At(3, {crease.first, crease.second + dy})));
    Kxi_SetOutlineFlag(1);
    ASSERT_EQ(Kxi_Draw(3), 0);
    for (int dy = -2; dy <= 2; ++dy)
        dark = std::min(dark, Sum(At(3, {crease.first, crease.second + dy})));
    EXPECT_LT(dark, plainDark / 2);
    // No outline in wireframe.
    Kxi_SetShadingMode(0);
    ASSERT_EQ(Kxi_Draw(2), 0);
    EXPECT_TRUE(IsWhite(Probe(2, 0.5, 0.5)));
}

TEST_F(Passes, LevelOfDetailDrawsBoxesWhileDragging) {
    int32_t m;
    int32_t part = PartWithModel(0, &m);
    int32_t s = Kxi_CreateShape(m, KX_SHAPE_CYLINDER);
    KxVec3 pos{0, 0, 0}, rot{0, 0, 0}, size{1000, 1000, 1000};
    Kxi_SetShapeOffset(m, s, &pos, &rot, &size);
    Kxi_SetShapeColor(m, s, Colour(1, 0, 0));
    ASSERT_EQ(Kxi_Draw(2), 0);
    // Find a pixel inside the cylinder's box but outside the cylinder: the box's corner.
    KxVec3 lo, hi;
    ASSERT_EQ(Kxi_GetPartsBoundary(part, 0, &lo), 0);
    ASSERT_EQ(Kxi_GetPartsBoundary(part, 1, &hi), 0);
    const auto corner =
        PixelOf(2, {lo.x + 0.05f * (hi.x - lo.x), lo.y + 0.05f * (hi.y - lo.y), hi.z});
    ASSERT_TRUE(IsWhite(At(2, corner)));
    ASSERT_TRUE(IsRed(Probe(2, 0.5, 0.5)));
    int32_t far = -1;
    struct Case {
        int32_t drag, level, depth;
        bool bigScene, box;
    } cases[] = {
        {0, 2, -1, false, false}, {1, 0, -1, false, false}, {1, 2, -1, false, true},
        {1, 1, -1, false, false}, // the cylinder is the whole scene: not small
        {1, 1, -1, true, true},   // small beside a far part
        {1, 1, 0, false, true},   // deeper than the detailed depth
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drag " << c.drag << " level " << c.level << " depth "
                                        << c.depth << " big " << c.bigScene);
        if (c.bigScene && far < 0)
            far = ColouredBox(Colour(0, 0, 1), {100, 100, 100}, {60000, 60000, 0});
        if (!c.bigScene && far >= 0) {
            Kxi_DeleteParts(far);
            far = -1;
        }
        Kxi_SetDragMode(c.drag);
        Kxi_SetLevelOfDetail(c.level);
        Kxi_SetPartsDrawDepth(c.depth);
        ASSERT_EQ(Kxi_Draw(2), 0);
        EXPECT_EQ(IsRed(At(2, corner)), c.box);
        EXPECT_TRUE(IsRed(Probe(2, 0.5, 0.5)));
    }
}

TEST_F(Passes, ColourVisionAndCataractChangeThePerspectiveColours) {
    ColouredBox(Colour(1, 0, 0), {600, 600, 600}, {-400, 0, 200});
    ColouredBox(Colour(0, 0, 1), {600, 600, 600}, {400, 0, 200});
    const auto red = PixelOf(3, {-400, -300, 500}), blue = PixelOf(3, {400, -300, 500});
    auto isRedNow = [](Rgb c) { return c.r > c.g + 60; };
    auto isYellowish = [](Rgb c) { return c.r > 150 && c.b < c.r - 40; };
    struct Case {
        int32_t vision, cataract;
        bool redStays, blueStays, backYellow;
    } cases[] = {
        {0, 0, true, true, false},   {1, 0, false, true, false},
        {2, 0, false, true, false},  {3, 0, true, true, false}, // not a type: no effect
        {0, 255, true, false, true}, // the clouded lens drowns blue and yellows white
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vision " << c.vision << " cataract " << c.cataract);
        Kxi_SetDrawOption(0x30000, c.vision);
        Kxi_SetDrawOption(0x30001, c.cataract);
        ASSERT_EQ(Kxi_Draw(3), 0);
        EXPECT_EQ(isRedNow(At(3, red)), c.redStays);
        EXPECT_EQ(IsBlue(At(3, blue)), c.blueStays);
        EXPECT_EQ(isYellowish(Probe(3, 0.02, 0.02)), c.backYellow);
        EXPECT_EQ(IsWhite(Probe(3, 0.02, 0.02)), !c.backYellow);
        // Only the perspective pane simulates.
        ASSERT_EQ(Kxi_Draw(0), 0);
        EXPECT_TRUE(IsRed(At(0, PixelOf(0, {-400, 0, 500}))));
    }
}

// Centre of the red pixels of the middle row within [x0, x1), or -1.
double RedCentre(int pane, int x0, int x1) {
    int32_t w, h, stride;
    const uint8_t* px;
    Kxi_GetDrawImage(pane, &w, &h, &stride, &px);
    double sum = 0;
    int n = 0;
    for (int x = x0; x < x1; ++x) {
        const uint8_t* p = px + (size_t)(h / 2) * stride + x * 4;
        if (Passes::IsRed({p[2], p[1], p[0]})) {
            sum += x;
            ++n;
        }
    }
    return n ? sum / n : -1;
}

TEST_F(Passes, SideBySideSubViewsPlaceEachEye) {
    ColouredBox(Colour(1, 0, 0), {600, 600, 600}, {0, -2000, 200}); // nearer than the target
    ASSERT_EQ(Kxi_Draw(3), 0);
    const double whole = RedCentre(3, 0, 200);
    ASSERT_NEAR(whole, 100, 2);
    Kxi_SetSubViewVisible(3, 0, 0);
    struct Case {
        int32_t left, right; // sub-views for the left and the right half
        int32_t squeeze, parallax;
    } cases[] = {{1, 2, 4, 0}, {1, 2, 4, 200}, {2, 1, 4, 200}, {1, 2, 0, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "left " << c.left << " squeeze " << c.squeeze
                                        << " parallax " << c.parallax);
        Kxi_SetDrawOption(48, c.parallax);
        ASSERT_EQ(Kxi_SetSubViewExtent(3, c.left, 0, 0, 100, 0), 0);
        ASSERT_EQ(Kxi_SetSubViewOption(3, c.left, c.squeeze + 1, 0), 0);
        ASSERT_EQ(Kxi_SetSubViewVisible(3, c.left, 1), 0);
        ASSERT_EQ(Kxi_SetSubViewExtent(3, c.right, 100, 0, 100, 0), 0);
        ASSERT_EQ(Kxi_SetSubViewOption(3, c.right, c.squeeze + 2, 0), 0);
        ASSERT_EQ(Kxi_SetSubViewVisible(3, c.right, 1), 0);
        ASSERT_EQ(Kxi_Draw(3), 0);
        const double l = RedCentre(3, 0, 100), r = RedCentre(3, 100, 200) - 100;
        ASSERT_GE(l, 0);
        ASSERT_GE(r, 0);
        EXPECT_TRUE(IsWhite(Probe(3, 0.5, 0.5))); // the seam between the halves is background
        if (c.parallax == 0) {
            EXPECT_NEAR(l, r, 0.5);
        } else {
            EXPECT_GT(l, r + 2); // a near box: the left eye sees it further right
        }
        EXPECT_NEAR((l + r) / 2, 50, 2);
    }
    // Squeezed halves keep the whole pane's picture shape, so the box stands taller in them
    // than in a half drawn with its own shape.
    auto redHeight = [](double x) {
        int n = 0;
        for (int y = 0; y < 150; ++y)
            n += IsRed(Probe(3, (x + 0.5) / 200, (y + 0.5) / 150)) ? 1 : 0;
        return n;
    };
    const int unsqueezed = redHeight(RedCentre(3, 0, 100));
    Kxi_SetSubViewOption(3, 1, 5, 0);
    ASSERT_EQ(Kxi_Draw(3), 0);
    EXPECT_GT(redHeight(RedCentre(3, 0, 100)), unsqueezed + 5);
    // Outline emphasis reaches both halves: each eye keeps its own depth.
    Kxi_SetOutlineFlag(1);
    ASSERT_EQ(Kxi_Draw(3), 0);
    for (int half = 0; half < 2; ++half) {
        int dark = 0;
        for (int x = half * 100; x < half * 100 + 100; ++x)
            dark += Sum(Probe(3, (x + 0.5) / 200, 0.5)) < 150 ? 1 : 0;
        EXPECT_GT(dark, 0) << "half " << half;
    }
    Kxi_SetOutlineFlag(0);
    // The whole pane again.
    Kxi_SetSubViewVisible(3, 0, 1);
    ASSERT_EQ(Kxi_Draw(3), 0);
    EXPECT_NEAR(RedCentre(3, 0, 200), whole, 0.5);
    for (auto [pane, index] : {std::pair{0, 1}, {3, 3}, {3, -1}})
        EXPECT_LT(Kxi_SetSubViewVisible(pane, index, 1), 0);
    EXPECT_LT(Kxi_SetSubViewExtent(3, 1, -1, 0, 10, 10), 0);
}

TEST_F(Passes, OwnStereoOutputOverlaysRedAndCyanEyes) {
    ColouredBox(Colour(1, 0, 0), {600, 600, 600}, {0, -2000, 200}); // nearer than the target
    ASSERT_EQ(Kxi_InitDrawEx(0, 3, 16 | 1, 0, 3), 0);
    // Where only one eye sees the box, the other eye's channels keep the white background.
    auto fringes = [] {
        int n = 0;
        for (int x = 0; x < 200; ++x) {
            Rgb c = Probe(3, (x + 0.5) / 200, 0.5);
            n += c.g > 200 && c.b > 200 && c.r < 230 ? 1 : 0;
        }
        return n;
    };
    Kxi_SetDrawOption(48, 0);
    ASSERT_EQ(Kxi_Draw(3), 0);
    EXPECT_TRUE(IsRed(Probe(3, 0.5, 0.5)));
    EXPECT_EQ(fringes(), 0);
    Kxi_SetDrawOption(48, 300);
    ASSERT_EQ(Kxi_Draw(3), 0);
    EXPECT_GT(fringes(), 2);
}

int32_t Bits(float f) {
    int32_t v;
    std::memcpy(&v, &f, sizeof v);
    return v;
}

TEST(ColourSample, DrawsTheColourOnItsBackground) {
    EXPECT_LT(Kxi_DrawColorSample(), 0); // not started
    EXPECT_LT(Kxi_InitColorSample(0, 0, 64), 0);
    ASSERT_EQ(Kxi_InitColorSample(1234, 64, 64), 0);
    ASSERT_EQ(Kxi_SetColorSampleBack(0x00FF00), 0); // green, 0xBBGGRR
    for (auto [kind, r, g, b] : {std::tuple{1, 1.0f, 0.0f, 0.0f},
                                 {0, 1.0f, 0.0f, 0.0f},
                                 {2, 0.0f, 0.0f, 0.0f},
                                 {3, 0.0f, 0.0f, 0.0f},
                                 {7, 0.0f, 0.0f, 0.0f},
                                 {4, 1.0f, 0.0f, 0.0f}})
        ASSERT_EQ(Kxi_SetColorSample(kind, Bits(r), Bits(g), Bits(b)), 0);
    EXPECT_LT(Kxi_SetColorSample(9, 0, 0, 0), 0);
    auto pixel = [](int x, int y) {
        int32_t w, h, stride;
        const uint8_t* px;
        if (Kxi_GetColorSampleImage(&w, &h, &stride, &px) != 0 || x >= w || y >= h)
            return Rgb{-1, -1, -1};
        const uint8_t* p = px + (size_t)y * stride + x * 4;
        return Rgb{p[2], p[1], p[0]};
    };
    struct Case {
        int32_t checker;
        float opacity;
        bool centreRed, cornersDiffer;
    } cases[] = {{0, 1, true, false}, {1, 1, true, true}, {1, 0, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "checker " << c.checker << " opacity " << c.opacity);
        Kxi_SetCheckerMode(c.checker);
        Kxi_SetColorSample(4, Bits(c.opacity), 0, 0);
        ASSERT_EQ(Kxi_DrawColorSample(), 0);
        Rgb centre = pixel(26, 26); // lit side of the ball
        EXPECT_EQ(Passes::IsRed(centre), c.centreRed);
        Rgb corner = pixel(0, 0), next = pixel(9, 0);
        EXPECT_TRUE(corner.g > 200 && corner.r < 10 && corner.b < 10);
        EXPECT_EQ(Sum(corner) != Sum(next), c.cornersDiffer);
    }
    // Half opacity over the checker: the ball's centre shows the squares through it.
    Kxi_SetCheckerMode(1);
    Kxi_SetColorSample(4, Bits(0.5f), 0, 0);
    ASSERT_EQ(Kxi_DrawColorSample(), 0);
    Rgb a = pixel(28, 31), b = pixel(36, 31); // two squares of the checker
    EXPECT_GT(a.r, 60);
    EXPECT_NE(Sum(a), Sum(b));
    ASSERT_EQ(Kxi_TermColorSample(1234), 0);
    EXPECT_LT(Kxi_GetColorSampleImage(nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_LT(Kxi_TermColorSample(1234), 0);
}

} // namespace
