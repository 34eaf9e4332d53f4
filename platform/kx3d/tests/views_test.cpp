// Cameras, view lists, pane mappings, fitting and the camera operations.
#include "kx3d_fixture.h"

#include <cmath>

namespace {

KxVec3 Sub(KxVec3 a, KxVec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
float Dot3(KxVec3 a, KxVec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Fixture shared by the tests below: four panes of known pixel size and one box of known place.
// Panes 0 to 2 are the orthographic ones and pane 3 the perspective one, so most expected values
// can be worked out by hand from these numbers.
class Views : public Engine {
protected:
    void SetUp() override {
        Engine::SetUp();
        // Width and height pairs for panes 0 to 3: 400 x 300, 320 x 300, 500 x 400 and 800 x 600.
        // Changing them shifts expected values further down, such as the perspective centre at
        // pixel (400, 300).
        Kxi_SetClippingVolume(400, 300, 320, 300, 500, 400, 800, 600);
        // A box 2000 x 1000 x 500 whose base centre sits at (1000, 2000, 0).
        box_ = BoxPart(0, {2000, 1000, 500}, {1000, 2000, 0});
    }
    // Sets view 0 of list 0, the current camera. The direction may have any length but zero. A
    // failed ASSERT here returns from this helper only; the calling test carries on.
    static void Camera(KxVec3 eye, KxVec3 dir, float fov = 80, float dist = 5000) {
        ASSERT_EQ(Kxi_SetView(0, 0, &eye, &dir, fov, 0, dist, nullptr), 0);
    }
    static KxVec3 Eye() {
        KxVec3 e, d;
        Kxi_GetView(0, 0, &e, &d, nullptr, nullptr, nullptr, nullptr);
        return e;
    }
    static KxVec3 Dir() {
        KxVec3 e, d;
        Kxi_GetView(0, 0, &e, &d, nullptr, nullptr, nullptr, nullptr);
        return d;
    }
    int32_t box_ = -1;
};

// Takes pixels to model points and back. The last two pixels and units vary on purpose: x 399 lies
// outside the 320 wide pane 1, and the mapping must still invert there.
TEST_F(Views, PaneMappingsAreExactInversesForEveryPaneAndFlip) {
    struct Case {
        int32_t pane, flag, proj, unit;
    } cases[] = {{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0},
                 {3, 0, 0, 0}, {3, 0, 1, 0}, {0, 1, 0, 1}, {3, 0, 0, 2}, {1, 1, 0, 3}};
    KxVec3 c{500, 1500, 200};
    Kxi_SetTheCenter(&c);
    Kxi_SetUnitFactor(7.5f);
    Camera({-3000, -4000, 2500}, {0.5f, 0.7f, -0.3f}, 60, 4000);
    Kxi_SetViewExtent(0, 0, 6000, 0);
    const float pixels[][2] = {{0, 0}, {123.5f, 77.25f}, {399, 299}, {250, 10}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "pane " << k.pane << " flag " << k.flag << " proj "
                                        << k.proj << " unit " << k.unit);
        Kxi_SetUnit(k.unit);
        if (k.pane < 2)
            Kxi_SetOtherSideViewFlag(k.pane, k.flag);
        Kxi_SetProjectionMode(0, 0, k.proj);
        for (auto& px : pixels) {
            KxVec3 p;
            ASSERT_EQ(Kxi_GetVirtualCoordinates(k.pane, px[0], px[1], &p), 0);
            // Starting at -1, which no test pixel uses, keeps an output that was never written
            // from passing as pixel 0.
            float x = -1, y = -1;
            ASSERT_EQ(Kxi_GetPosInWindow(k.pane, &p, &x, &y), 0);
            EXPECT_NEAR(x, px[0], 1e-2);
            EXPECT_NEAR(y, px[1], 1e-2);
        }
        Kxi_SetUnit(KX_UNIT_MM);
        // Cases for panes 2 and 3 set no flag themselves, so both flags go back to 0 before the
        // next one. The projection mode needs no reset because each case sets it.
        Kxi_SetOtherSideViewFlag(0, 0);
        Kxi_SetOtherSideViewFlag(1, 0);
    }
}

TEST_F(Views, OrthographicPanesFaceTheirWayAndStartInFrontOfTheScene) {
    KxVec3 c{0, 0, 0};
    Kxi_SetTheCenter(&c);
    // At 10 mm per pixel a step of one pixel must move the model point by 10 along one axis, with
    // the sign showing which way the pane faces.
    Kxi_SetUnitFactor(10);
    // pane, flag, world step of one pixel to the right (x, y) and one pixel up
    struct Case {
        int32_t pane, flag;
        KxVec3 right, up;
    } cases[] = {{0, 0, {10, 0, 0}, {0, 0, 10}},  {0, 1, {-10, 0, 0}, {0, 0, 10}},
                 {1, 0, {0, 10, 0}, {0, 0, 10}},  {1, 1, {0, -10, 0}, {0, 0, 10}},
                 {2, 0, {10, 0, 0}, {0, 10, 0}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "pane " << k.pane << " flag " << k.flag);
        // Only panes 0 and 1 take a flag here; the pane 2 case uses the call to put pane 0 back to
        // 0.
        Kxi_SetOtherSideViewFlag(k.pane < 2 ? k.pane : 0, k.pane < 2 ? k.flag : 0);
        KxVec3 o, r, u;
        Kxi_GetVirtualCoordinates(k.pane, 100, 100, &o);
        Kxi_GetVirtualCoordinates(k.pane, 101, 100, &r);
        // Pixel rows count downwards, so one pixel up is row 99.
        Kxi_GetVirtualCoordinates(k.pane, 100, 99, &u);
        KxVec3 dr = Sub(r, o), du = Sub(u, o);
        EXPECT_VEC(dr, k.right.x, k.right.y, k.right.z);
        EXPECT_VEC(du, k.up.x, k.up.y, k.up.z);
    }
    // Pane 0 now looks from the back, yet its point must still lie at y below 1500, since the pick
    // ray keeps running along +y.
    Kxi_SetOtherSideViewFlag(0, 1);
    // The fixed pick rays (+y, -x, -z) start before the box (y 1500..2500, x 0..2000, z 0..500).
    KxVec3 p0, p1, p2;
    Kxi_GetVirtualCoordinates(0, 10, 10, &p0);
    Kxi_GetVirtualCoordinates(1, 10, 10, &p1);
    Kxi_GetVirtualCoordinates(2, 10, 10, &p2);
    EXPECT_LT(p0.y, 1500);
    EXPECT_GT(p1.x, 2000);
    EXPECT_GT(p2.z, 500);
}

TEST_F(Views, PerspectivePaneMapsTheCentreToTheTargetAndRefusesPointsBehind) {
    // Looking along +y from y -5000 at distance 5000 puts the target at (0, 0, 1000).
    Camera({0, -5000, 1000}, {0, 1, 0}, 90, 5000);
    KxVec3 p;
    Kxi_GetVirtualCoordinates(3, 400, 300, &p);
    EXPECT_VEC(p, 0, 0, 1000);
    // fov 90 spans the width: the right edge lies one distance to the side.
    Kxi_GetVirtualCoordinates(3, 800, 300, &p);
    EXPECT_VEC(p, 5000, 0, 1000);
    // 4000 behind the eye. Dividing by a negative depth would give a mirrored but plausible pixel,
    // so the call has to report failure instead.
    KxVec3 behind{0, -9000, 1000};
    float x, y;
    EXPECT_LT(Kxi_GetPosInWindow(3, &behind, &x, &y), 0);
    // A ray built as the callers build it (origin the eye, direction point - eye) goes through
    // the pixel's model point; in parallel projection from point - direction along direction.
    KxVec3 far{2000, 7000, 0};
    ASSERT_EQ(Kxi_GetPosInWindow(3, &far, &x, &y), 0);
    Kxi_GetVirtualCoordinates(3, x, y, &p);
    KxVec3 ray = Sub(p, Eye()), toFar = Sub(far, Eye());
    float cosine = Dot3(ray, toFar) / std::sqrt(Dot3(ray, ray) * Dot3(toFar, toFar));
    EXPECT_NEAR(cosine, 1.0f, 1e-6);
}

// List 0 holds the current view and list 1 the registered ones. Top starts a walk and Next
// continues it; both return the view's index, or -1 when there is none left.
TEST_F(Views, ViewListsKeepRegisteredViewsAndWalkThemByName) {
    char name[KX_TEXT_CAPACITY];
    EXPECT_EQ(Kxi_GetViewNameTop(0, name), 0);
    EXPECT_STREQ(name, "現在の視点");
    EXPECT_EQ(Kxi_GetViewNameTop(1, name), -1);
    Camera({1, 2, 3}, {0, 0, -2});
    EXPECT_VEC(Dir(), 0, 0, -1); // stored as a unit vector
    int32_t a = Kxi_CreateView(1);
    int32_t b = Kxi_CreateView(1);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    KxVec3 e{9, 9, 9}, d{1, 0, 0};
    Kxi_SetView(1, a, &e, &d, 50, 0, 100, "玄関");
    Kxi_SetView(1, b, &e, &d, 50, 0, 100, "居間");
    EXPECT_EQ(Kxi_GetViewNameTop(1, name), 0);
    EXPECT_STREQ(name, "玄関");
    EXPECT_EQ(Kxi_GetViewNameNext(1, name), 1);
    EXPECT_STREQ(name, "居間");
    EXPECT_EQ(Kxi_GetViewNameNext(1, name), -1);
    EXPECT_LT(Kxi_DeleteView(0, 0), 0);
    // Deleting index 0 moves the later view down: the one created as index 1 is now found at 0, so
    // indices kept from before a deletion go stale.
    EXPECT_EQ(Kxi_DeleteView(1, 0), 0);
    EXPECT_EQ(Kxi_GetViewNameTop(1, name), 0);
    EXPECT_STREQ(name, "居間");
    // A zero vector cannot be scaled to unit length, so it is refused as a direction.
    KxVec3 zero{0, 0, 0};
    EXPECT_LT(Kxi_SetView(1, 0, &e, &zero, 50, 0, 100, nullptr), 0);
    EXPECT_LT(Kxi_GetView(1, 5, &e, &d, nullptr, nullptr, nullptr, nullptr), 0);
}

// Heading 0 looks along -x and 90 along -y; a positive tilt looks down, so (-1, 0, -1) gives 45.
TEST_F(Views, AngleFormFollowsTheHeadingAndTiltConvention) {
    struct Case {
        KxVec3 dir;
        float tilt, heading;
    } cases[] = {{{-1, 0, 0}, 0, 0}, {{0, -1, 0}, 0, 90}, {{0, 1, 0}, 0, -90},
                 {{-1, 0, -1}, 45, 0}, {{1, 0, 1}, -45, 180}};
    for (const Case& k : cases) {
        KxVec3 eye{100, 200, 300};
        Camera(eye, k.dir, 80, 1000);
        float tilt, heading, fov, bank, dist;
        KxVec3 target;
        ASSERT_EQ(Kxi_GetView2(0, 0, &tilt, &heading, &target, &fov, &bank, &dist, nullptr), 0);
        EXPECT_NEAR(tilt, k.tilt, 1e-3);
        // Folding both angles into 0 to 360 makes equal headings compare equal: -180 and 180 both
        // become 180.
        EXPECT_NEAR(std::fmod(heading + 360, 360), std::fmod(k.heading + 360, 360), 1e-3);
        // Writing the angles back must rebuild the same eye from the target. In the first case the
        // target is (-900, 200, 300), and 1000 back against -x gives x 100 again.
        Kxi_SetView2(0, 0, tilt, heading, &target, fov, bank, dist, nullptr);
        EXPECT_VEC(Eye(), eye.x, eye.y, eye.z);
    }
}

TEST_F(Views, UndoTakesBackACameraChange) {
    Kxi_InitializeUndo(8);
    Camera({0, -1000, 0}, {0, 1, 0});
    Kxi_BeginRecord(6, "視点変更");
    // Only this change lies between BeginRecord and EndRecord, so one undo returns to the camera
    // set before the record.
    Camera({5, 5, 5}, {1, 0, 0});
    Kxi_EndRecord();
    Kxi_Undo(1);
    EXPECT_VEC(Eye(), 0, -1000, 0);
    EXPECT_VEC(Dir(), 0, 1, 0);
}

TEST_F(Views, FittingBringsTheWholeModelIntoEveryPane) {
    // Four of the box's eight corners, chosen so that both ends of x, y and z occur.
    const KxVec3 corners[] = {{0, 1500, 0}, {2000, 2500, 500}, {0, 2500, 500}, {2000, 1500, 0}};
    ASSERT_EQ(Kxi_ViewWholeOrthogonal(1), 0);
    const int32_t w[] = {400, 320, 500}, h[] = {300, 300, 400};
    for (int32_t pane = 0; pane < 3; ++pane) {
        float lo = 1e9, hi = -1e9;
        for (auto& c : corners) {
            float x, y;
            Kxi_GetPosInWindow(pane, &c, &x, &y);
            EXPECT_GE(x, 0);
            EXPECT_LE(x, w[pane]);
            EXPECT_GE(y, 0);
            EXPECT_LE(y, h[pane]);
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        // Width decides the scale in this pane: 2000 mm over 360 pixels leaves the 500 mm height
        // at 90 of 300 pixels.
        if (pane == 0) { // the 2000 wide front fills 0.9 of the 400 pixels
            EXPECT_NEAR(hi - lo, 360, 1);
        }
    }
    for (int32_t proj : {0, 1}) {
        Camera({-9000, -9000, 9000}, {1, 1, -1}, 60, 100);
        Kxi_SetProjectionMode(0, 0, proj);
        ASSERT_EQ(Kxi_ViewWholePerspective(1, 0, 1.0f), 0);
        for (auto& c : corners) {
            float x, y;
            ASSERT_EQ(Kxi_GetPosInWindow(3, &c, &x, &y), 0);
            EXPECT_GE(x, 0);
            EXPECT_LE(x, 800);
            EXPECT_GE(y, 0);
            EXPECT_LE(y, 600);
        }
        // Fitting may move the eye but must keep the look; 0.57735 is 1 / sqrt(3), the unit form
        // of (1, 1, -1).
        EXPECT_VEC(Dir(), 0.57735f, 0.57735f, -0.57735f);
    }
    // With the fixture's box gone there is nothing to fit, and the call must say so.
    Kxi_DeleteParts(box_);
    EXPECT_LT(Kxi_ViewWholePerspective(1, 0, 1.0f), 0);
}

TEST_F(Views, ClippingIsFixedInModeOneAndFollowsTheSceneOtherwise) {
    Camera({1000, -3000, 250}, {0, 1, 0});
    Kxi_SetFixedNearClip(1200);
    // 4800 would cut through the box, so a far clip of at least 5500 below proves that the fixed
    // value is ignored until mode 1 is set.
    Kxi_SetFixedFarClip(4800);
    float n, f;
    Kxi_GetNearClip(0, &n);
    Kxi_GetFarClip(0, &f);
    EXPECT_LE(n, 4500); // the box spans 4500 .. 5500 from the eye
    EXPECT_GE(f, 5500);
    Kxi_SetClippingMode(1);
    EXPECT_EQ(Kxi_GetClippingMode(), 1);
    Kxi_GetNearClip(0, &n);
    Kxi_GetFarClip(1, &f);
    EXPECT_FLOAT_EQ(n, 1200);
    EXPECT_FLOAT_EQ(f, 4800);
}

TEST_F(Views, CameraOperationsFollowTheirTables) {
    // MoveCamera: the eye moves by the in-plane part of the pointer's travel.
    Camera({0, 0, 1500}, {0, 1, 0});
    KxVec3 p{300, 50, 900}, q{100, 80, 200};
    // The eye moves by the first point minus the second: 300 - 100 = 200 in x and 50 - 80 = -30 in
    // y. The z difference of 700 is dropped in the plan pane.
    Kxi_MoveCamera(2, &p, &q);
    EXPECT_VEC(Eye(), 200, -30, 1500);
    EXPECT_VEC(Dir(), 0, 1, 0);
    EXPECT_LT(Kxi_MoveCamera(3, &p, &q), 0);

    // RotateCamera takes the total drag angle against the camera of the drag's start.
    Kxi_RotateCamera(2, 30);
    // The result is a turn of 90, not 30 + 90 = 120, because each call starts again from the base
    // camera.
    Kxi_RotateCamera(2, 90);
    EXPECT_VEC(Dir(), 1, 0, 0); // plan: clockwise seen from above
    Kxi_RotateCamera(2, 0);
    EXPECT_VEC(Dir(), 0, 1, 0);
    KxVec3 e{0, 0, 0}, d{0, 0, -1};
    Kxi_SetView(0, 0, &e, &d, 80, 0, 100, nullptr); // a new camera is a new base
    Kxi_RotateCamera(0, 90);
    EXPECT_VEC(Dir(), -1, 0, 0); // front: down turned clockwise as seen from the front
    Kxi_SetOtherSideViewFlag(0, 1);
    // The base is still the downward look, as no view was set in between. Without the flag, -90
    // would end at +x.
    Kxi_RotateCamera(0, -90);
    EXPECT_VEC(Dir(), -1, 0, 0); // seen from the back the same turn runs the other way

    // Orbit: the pivot stays on screen, dx circles clockwise from above, dy raises the camera.
    KxVec3 pivot{0, 0, 0}, eye{0, -1000, 0}, dir{0, 1, 0};
    // Half a degree per pixel: 180 pixels turn 90 degrees. Every call starts from the eye and
    // direction passed in, so these calls do not add up.
    Kxi_RotateViewAgainstSelection(&eye, &dir, 1000, &pivot, 180, 0);
    EXPECT_VEC(Eye(), -1000, 0, 0);
    EXPECT_VEC(Dir(), 1, 0, 0);
    // 60 pixels raise the camera by 30 degrees: 1000 x sin 30 = 500 up and 1000 x cos 30 = 866.03
    // out.
    Kxi_RotateViewAgainstSelection(&eye, &dir, 1000, &pivot, 0, 60);
    EXPECT_VEC(Eye(), 0, -866.03f, 500);
    EXPECT_VEC(Dir(), 0, 0.86603f, -0.5f);
    // 1000 pixels would be 500 degrees; the tilt stops at 89.
    Kxi_RotateViewAgainstSelection(&eye, &dir, 1000, &pivot, 0, 1000);
    float tilt;
    Kxi_GetView2(0, 0, &tilt, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NEAR(tilt, 89, 1e-3);
    Kxi_RotateViewAgainstSelection(&eye, &dir, 1000, &pivot, 0, 0);
    EXPECT_VEC(Eye(), 0, -1000, 0);

    // Turn to a preset round the pivot at the eye's distance.
    KxVec3 far{0, -2000, 0};
    // Tilt 90 puts the eye straight above the pivot at 2000, its own distance from it. The 1500
    // passed in is only stored as the view distance.
    Kxi_RotateViewAgainstSelection2(&far, &dir, 1500, &pivot, 90, 0, 45);
    EXPECT_VEC(Eye(), 0, 0, 2000);
    EXPECT_VEC(Dir(), 0, 0, -1);
    float fov, dist;
    Kxi_GetView(0, 0, nullptr, nullptr, &fov, nullptr, &dist, nullptr);
    EXPECT_FLOAT_EQ(fov, 45);
    EXPECT_FLOAT_EQ(dist, 1500);
}

TEST_F(Views, UnitFactorAndWindowSizeCrossInTheDisplayUnit) {
    Kxi_SetUnitFactor(20); // mm per pixel
    Kxi_SetUnit(KX_UNIT_CM);
    float f, w, h;
    Kxi_GetUnitFactor(&f);
    EXPECT_FLOAT_EQ(f, 2);
    Kxi_GetVirtualWindowSize(2, &w, &h);
    EXPECT_FLOAT_EQ(w, 1000); // 500 pixels x 2 cm
    EXPECT_FLOAT_EQ(h, 800);
    // A factor of zero would map all pixels of a pane to one point, so it is refused.
    EXPECT_LT(Kxi_SetUnitFactor(0), 0);
}

} // namespace
