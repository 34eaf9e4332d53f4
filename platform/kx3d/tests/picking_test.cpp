// Ray picks and the hit list, handles, and the geometry helpers of handle drags.
#include "kx3d_fixture.h"

#include <cmath>

namespace {

struct Hit {
    int32_t part = -9, model = -9, shape = -9, a = -9, b = -9, c = -9, parent = -9;
    float dist = -9;
};

class Picking : public Engine {
protected:
    void SetUp() override {
        Engine::SetUp();
        Kxi_SetClippingVolume(400, 300, 400, 300, 400, 300, 800, 600);
    }
    // The pick ray through a pane pixel, built as the view code builds it.
    static void ViewRay(int32_t pane, float x, float y, KxVec3& origin, KxVec3& dir) {
        KxVec3 p;
        Kxi_GetVirtualCoordinates(pane, x, y, &p);
        const KxVec3 fixed[] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, -1}};
        if (pane < 3) {
            origin = p;
            dir = fixed[pane];
            return;
        }
        KxVec3 e, d;
        Kxi_GetView(0, 0, &e, &d, nullptr, nullptr, nullptr, nullptr);
        if (Kxi_GetProjectionMode(0, 0) == 1) {
            origin = {p.x - d.x, p.y - d.y, p.z - d.z};
            dir = d;
        } else {
            origin = e;
            dir = {p.x - e.x, p.y - e.y, p.z - e.z};
        }
    }
    static Hit Next() {
        Hit h;
        if (Kxi_NextSelectionParentDist(&h.part, &h.model, &h.shape, &h.a, &h.b, &h.c, &h.parent,
                                        &h.dist) < 0)
            h.part = -1;
        return h;
    }
};

TEST_F(Picking, AViewRayOfEveryPaneHitsTheNearestObjectAndListsTheRestByDistance) {
    struct Case {
        int32_t pane, flag, proj;
        KxVec3 farPos; // where the second box stands, behind the first along the pane's ray
    } cases[] = {{0, 0, 0, {0, 4000, 0}},  {0, 1, 0, {0, 4000, 0}},  {1, 0, 0, {-4000, 0, 0}},
                 {1, 1, 0, {-4000, 0, 0}}, {2, 0, 0, {0, 0, -4000}}, {3, 0, 0, {0, 4000, 0}},
                 {3, 0, 1, {0, 4000, 0}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "pane " << k.pane << " flag " << k.flag);
        // The level holds the near box directly and the far box two parts down.
        int32_t level = Kxi_CreateChildParts(0);
        int32_t nearBox = BoxPart(level, {1000, 1000, 1000});
        int32_t group = Kxi_CreateChildParts(level);
        int32_t farBox = BoxPart(group, {1000, 1000, 1000}, k.farPos);
        int32_t outside = BoxPart(0, {500, 500, 500}, {0, -8000, 8000}); // not in the level
        if (k.pane < 2)
            Kxi_SetOtherSideViewFlag(k.pane, k.flag);
        KxVec3 eye{0, -6000, 500}, dir{0, 1, 0};
        Kxi_SetView(0, 0, &eye, &dir, 60, 0, 6000, nullptr);
        Kxi_SetProjectionMode(0, 0, k.proj);
        Kxi_SetViewExtent(0, 0, 8000, 0);
        Kxi_ViewWholeOrthogonal(1);

        KxVec3 centre{0, 0, 500}, o, d;
        float x, y;
        ASSERT_EQ(Kxi_GetPosInWindow(k.pane, &centre, &x, &y), 0);
        ViewRay(k.pane, x + 3, y - 2, o, d);
        int32_t part, model, shape, a, b, c;
        float dist;
        ASSERT_EQ(Kxi_Select(level, &o, &d, 0, &part, &model, &shape, &a, &b, &c, &dist), 0);
        EXPECT_EQ(part, nearBox);
        EXPECT_EQ(model, Kxi_GetPartsModelIndex(nearBox));
        EXPECT_EQ(shape, 0);
        EXPECT_GT(dist, 0);
        ASSERT_EQ(Kxi_SelectNum(), 4); // in and out of each box
        Hit h[4];
        for (auto& e : h)
            e = Next();
        EXPECT_EQ(Next().part, -1);
        EXPECT_FLOAT_EQ(h[0].dist, dist);
        for (int i = 1; i < 4; ++i)
            EXPECT_LE(h[i - 1].dist, h[i].dist);
        EXPECT_EQ(h[1].part, nearBox);
        EXPECT_NEAR(h[1].dist - h[0].dist, 1000, 50); // through the near box
        EXPECT_EQ(h[2].part, farBox);
        EXPECT_EQ(h[2].parent, group); // the level's child on the way
        EXPECT_EQ(h[0].parent, nearBox);
        Kxi_DeleteParts(level);
        Kxi_DeleteParts(outside);
        Kxi_SetOtherSideViewFlag(0, 0);
        Kxi_SetOtherSideViewFlag(1, 0);
    }
}

TEST_F(Picking, PicksSkipWhatTheyLeaveOutAndMissCleanly) {
    int32_t nearBox = BoxPart(0, {1000, 1000, 1000});
    int32_t farBox = BoxPart(0, {1000, 1000, 1000}, {0, 3000, 0});
    KxVec3 o{0, -5000, 500}, d{0, 2, 0}; // the direction's length does not matter
    int32_t part, model, shape, a, b, c;
    float dist;
    ASSERT_EQ(Kxi_Select(0, &o, &d, 0x10000, &part, &model, &shape, &a, &b, &c, &dist), 0);
    EXPECT_EQ(part, nearBox);
    EXPECT_FLOAT_EQ(dist, 4500);
    ASSERT_EQ(Kxi_SelectWithout(nearBox, &o, &d, 0, &part, &model, &shape, &a, &b, &c, &dist), 0);
    EXPECT_EQ(part, farBox);
    ASSERT_EQ(Kxi_SelectWithoutShape(Kxi_GetPartsModelIndex(nearBox), 0, &o, &d, 0, &part, &model,
                                     &shape, &a, &b, &c, &dist),
              0);
    EXPECT_EQ(part, farBox);
    Kxi_SetPartsDisp(farBox, 0);
    Kxi_SelectWithout(nearBox, &o, &d, 0, &part, &model, &shape, &a, &b, &c, &dist);
    EXPECT_EQ(Kxi_SelectNum(), 0);
    // A miss leaves an empty list that the enumeration and the sort both report.
    KxVec3 up{0, 0, 1};
    EXPECT_EQ(Kxi_Select(0, &o, &up, 0, &part, &model, &shape, &a, &b, &c, &dist), -1);
    EXPECT_EQ(Kxi_SelectNum(), 0);
    EXPECT_EQ(Next().part, -1);
    int32_t parent = -2;
    EXPECT_EQ(Kxi_SortSelect(&part, &model, &shape, &a, &b, &c, &parent, &dist), -1);
    // The sort restarts the enumeration at the nearest hit and gives its parent as the
    // enumeration does.
    Kxi_Select(0, &o, &d, 0, &part, &model, &shape, &a, &b, &c, &dist);
    Next();
    ASSERT_EQ(Kxi_SortSelect(&part, &model, &shape, &a, &b, &c, &parent, &dist), 0);
    EXPECT_EQ(parent, nearBox);
    EXPECT_FLOAT_EQ(Next().dist, 4500);
}

TEST_F(Picking, RotatedScaledAndNestedPartsAreHitWhereTheyAre) {
    int32_t outer = Kxi_CreateChildParts(0);
    KxVec3 pos{0, 5000, 0}, rot{0, 0, 45}, size{2, 2, 2};
    Kxi_SetPartsOffset(outer, &pos, &rot, &size);
    int32_t inner = BoxPart(outer, {500, 500, 500}); // 1000 wide once scaled, turned 45 degrees
    KxVec3 o{0, 0, 500}, d{0, 1, 0};
    int32_t part, model, shape, a, b, c;
    float dist;
    ASSERT_EQ(Kxi_Select(0, &o, &d, 0, &part, &model, &shape, &a, &b, &c, &dist), 0);
    EXPECT_EQ(part, inner);
    EXPECT_NEAR(dist, 5000 - 500 * std::sqrt(2.0), 0.5);
    Kxi_SetUnit(KX_UNIT_M);
    KxVec3 om{0, 0, 0.5f};
    Kxi_Select(0, &om, &d, 0, &part, &model, &shape, &a, &b, &c, &dist);
    EXPECT_NEAR(dist, 5 - 0.5 * std::sqrt(2.0), 1e-3);
}

TEST_F(Picking, HandlesOfTheSelectionAnswerByKindAndNumber) {
    int32_t box = BoxPart(0, {1000, 1000, 1000}); // x, y -500..500, z 0..1000
    Kxi_SelectParts(box);
    KxVec3 lo, hi, a0, a1, a2;
    ASSERT_EQ(Kxi_GetHandleInfo(&lo, &hi, &a0, &a1, &a2), 0);
    EXPECT_VEC(lo, -500, -500, 0);
    EXPECT_VEC(hi, 500, 500, 1000);
    EXPECT_VEC(a0, 1, 0, 0);
    struct Case {
        KxVec3 origin, dir;
        int32_t kind, number;
    } cases[] = {
        {{3000, 0, 500}, {-1, 0, 0}, 1, 1},        // +x face
        {{0, -3000, 500}, {0, 1, 0}, 1, -2},       // -y face
        {{0, 0, 3000}, {0, 0, -1}, 3, 0},          // the move handle above the top
        {{3000, 500, 1000}, {-1, 0, 0}, 2, 1},     // edge along x at +y, +z
        {{300, -3000, 200}, {0, 1, 0}, 0, 0},      // the box itself
        {{3000, 3000, 3000}, {1, 0, 0}, -1, -1},   // nothing
    };
    for (const Case& k : cases) {
        int32_t kind = -9, number = -9;
        int32_t r = Kxi_SelectHandle(&k.origin, &k.dir, 7, &kind, &number);
        EXPECT_EQ(r, k.kind < 0 ? -1 : 0);
        EXPECT_EQ(kind, k.kind);
        EXPECT_EQ(number, k.number);
    }
    // Masks take handles away; the switch hides them all.
    int32_t kind, number;
    Kxi_SetHandleControlSW(7, 7, 4);
    Kxi_SelectHandle(&cases[0].origin, &cases[0].dir, 7, &kind, &number);
    EXPECT_EQ(kind, 0);
    Kxi_SetHandleControlSW(7, 7, 7);
    Kxi_SetHandleSW(0);
    Kxi_SelectHandle(&cases[2].origin, &cases[2].dir, 7, &kind, &number);
    EXPECT_EQ(kind, 0); // straight down onto the top: only the body is left
    Kxi_SelectParts(-1);
    EXPECT_LT(Kxi_GetHandleInfo(&lo, &hi, &a0, &a1, &a2), 0);
    // Sides of the part's box met by a ray.
    KxVec3 front{0, -3000, 500}, right{3000, 0, 500}, top{0, 0, 3000};
    KxVec3 py{0, 1, 0}, mx{-1, 0, 0}, mz{0, 0, -1};
    EXPECT_EQ(Kxi_GetSelectBoundary(box, &front, &py), 0);
    EXPECT_EQ(Kxi_GetSelectBoundary(box, &right, &mx), 5);
    EXPECT_EQ(Kxi_GetSelectBoundary(box, &top, &mz), 3);
    EXPECT_EQ(Kxi_GetSelectBoundary(box, &top, &py), -1);
}

TEST_F(Picking, FixingTheSelectedShapeEndsItsSelection) {
    BoxPart(0, {1000, 1000, 1000});
    BoxPart(0, {500, 500, 500}, {3000, 0, 0});
    const int32_t first = Kxi_GetPartsModelIndex(1), second = Kxi_GetPartsModelIndex(2);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    KxVec3 lo, hi, a0, a1, a2;
    ASSERT_EQ(Kxi_SelectShape(first, 0), 0);
    ASSERT_EQ(Kxi_GetHandleInfo(&lo, &hi, &a0, &a1, &a2), 0);
    EXPECT_EQ(Kxi_FixShape(second, 0), 0); // another shape fixed: the selection stays
    EXPECT_EQ(Kxi_GetHandleInfo(&lo, &hi, &a0, &a1, &a2), 0);
    EXPECT_EQ(Kxi_FixShape(first, 0), 0);
    EXPECT_LT(Kxi_GetHandleInfo(&lo, &hi, &a0, &a1, &a2), 0);
    // A selected part is not a shape's edit: fixing its shape leaves it selected.
    ASSERT_EQ(Kxi_SelectParts(1), 0);
    EXPECT_EQ(Kxi_FixShape(first, 0), 0);
    EXPECT_EQ(Kxi_GetHandleInfo(&lo, &hi, &a0, &a1, &a2), 0);
}

TEST_F(Picking, AShapeOfMinusOneSelectsNone) {
    BoxPart(0, {1000, 1000, 1000});
    const int32_t model = Kxi_GetPartsModelIndex(1);
    ASSERT_GE(model, 0);
    ASSERT_EQ(Kxi_CreateShape(model, KX_SHAPE_BOX), 1);
    struct Case {
        int32_t model, shape;
    } cases[] = {{model, -1}, {-1, -1}, {-1, 0}};
    KxVec3 lo, hi, a0, a1, a2;
    for (const Case& c : cases) {
        ASSERT_EQ(Kxi_SelectShape(model, 0), 0);
        ASSERT_EQ(Kxi_GetHandleInfo(&lo, &hi, &a0, &a1, &a2), 0);
        EXPECT_EQ(Kxi_SelectShape(c.model, c.shape), 0) << c.model << " " << c.shape;
        EXPECT_LT(Kxi_GetHandleInfo(&lo, &hi, &a0, &a1, &a2), 0) << c.model << " " << c.shape;
        // Deleting the shape that was selected leaves no handles on the one taking its index.
        ASSERT_EQ(Kxi_SelectShape(model, 0), 0);
        ASSERT_EQ(Kxi_SelectShape(c.model, c.shape), 0);
        ASSERT_EQ(Kxi_DeleteShape(model, 0), 1);
        EXPECT_LT(Kxi_GetHandleInfo(&lo, &hi, &a0, &a1, &a2), 0) << c.model << " " << c.shape;
        ASSERT_EQ(Kxi_CreateShape(model, KX_SHAPE_BOX), 1);
    }
    // A shape the model does not hold is refused.
    EXPECT_LT(Kxi_SelectShape(model, 5), 0);
}

TEST_F(Picking, LinesMeetPlanesAndLines) {
    KxVec3 o{0, 0, 10}, down{0, 0, -2}, p{0, 0, 0}, u{1, 0, 0}, v{0, 1, 0}, hit;
    EXPECT_EQ(Kxi_LinePlaneIntersectEx(&o, &down, &p, &u, &v, &hit), 0);
    EXPECT_VEC(hit, 0, 0, 0);
    KxVec3 up{0, 0, 1};
    EXPECT_EQ(Kxi_LinePlaneIntersectEx(&o, &up, &p, &u, &v, &hit), -1); // behind the origin
    EXPECT_VEC(hit, 0, 0, 0);
    KxVec3 along{1, 1, 0};
    EXPECT_EQ(Kxi_LinePlaneIntersectEx(&o, &along, &p, &u, &v, &hit), KX_ERR_NO_INTERSECTION);
    KxVec3 base{0, 0, 3}, slant{1, 0, -1};
    EXPECT_EQ(Kxi_LinePlaneIntersect(&o, &slant, &base, 2, &hit), 0);
    EXPECT_VEC(hit, 7, 0, 3);
    // The point of the axis line nearest to the ray.
    KxVec3 ro{5, -10, 2}, rd{0, 1, 0}, lp{0, 0, 0}, axis{1, 0, 0};
    EXPECT_EQ(Kxi_LineLineIntersect(&ro, &rd, &lp, &axis, &hit), 0);
    EXPECT_VEC(hit, 5, 0, 0);
    EXPECT_EQ(Kxi_LineLineIntersect(&ro, &axis, &lp, &axis, &hit), KX_ERR_NO_INTERSECTION);
}

TEST_F(Picking, DragHelpersFollowTheirTables) {
    struct Snap {
        KxVec3 in;
        float step;
        KxVec3 out;
    } snaps[] = {{{149, 150, -151}, 100, {100, 200, -200}}, {{1.2f, 2, 3}, 0, {1.2f, 2, 3}}};
    for (auto& s : snaps) {
        KxVec3 r;
        Kxi_AdjustToGrid(&s.in, s.step, &r);
        EXPECT_VEC(r, s.out.x, s.out.y, s.out.z);
    }

    // A box 1000 long on x with its position at the base centre (x = 0).
    KxVec3 pos{0, 0, 0}, size{1000, 400, 300}, ax{1, 0, 0}, lo{-500, -200, 0}, hi{500, 200, 300};
    struct Size {
        int32_t handle;
        float hitX, step, posX, sizeX;
    } sizes[] = {{1, 1000, 0, 250, 1500},   {-1, -1000, 0, -250, 1500}, {1, 980, 100, 250, 1500},
                 {1, -2000, 0, -495, 10},   {1, 500, 0, 0, 1000}};
    for (auto& s : sizes) {
        SCOPED_TRACE(s.handle);
        KxVec3 hit{s.hitX, 77, 77}, np, ns;
        ASSERT_EQ(Kxi_RelocateBySize(&pos, &size, &ax, &lo, &hi, s.handle, &hit, s.step, &np, &ns),
                  0);
        EXPECT_VEC(np, s.posX, 0, 0);
        EXPECT_VEC(ns, s.sizeX, 400, 300);
    }

    KxVec3 a0{1, 0, 0}, a1{0, 1, 0}, a2{0, 0, 1}, r{0, 0, 30}, out;
    Kxi_CalcRotAngle(&r, &a0, &a1, &a2, 2, 37, 15, &out);
    EXPECT_VEC(out, 0, 0, 60); // 37 snaps to 30 and adds to the turn about z
    Kxi_CalcRotAngle(&r, &a0, &a1, &a2, 0, 90, 0, &out);
    // The result turns the object's axes as a 90-degree turn about world x after the start.
    KxVec3 v{0, 1, 0};
    Kxi_GetRotatedVector(&out, &v);
    KxVec3 w{0, 1, 0};
    Kxi_GetRotatedVector(&r, &w); // start: (−sin30, cos30, 0) then about x: z = y
    EXPECT_VEC(v, w.x, 0, w.y);

    KxVec3 c{0, 0, 0}, n{0, 0, 1}, h0{1, 0, 5}, h1{0, 2, 0}, h2{-1, 0, 0};
    float angle;
    Kxi_GetAngle(&c, &n, &h0, &h1, &angle);
    EXPECT_FLOAT_EQ(angle, 90);
    Kxi_GetAngle(&c, &n, &h1, &h0, &angle);
    EXPECT_FLOAT_EQ(angle, -90);
    Kxi_GetAngle(&c, &n, &h0, &h2, &angle);
    EXPECT_FLOAT_EQ(angle, 180);
    EXPECT_LT(Kxi_GetAngle(&c, &n, &c, &h1, &angle), 0);
}

} // namespace
