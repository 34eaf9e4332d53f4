// The walker's moves, collision and climbing, and walk paths with timed keys.
#include "kx3d_fixture.h"

#include <cmath>

namespace {

class Walk : public Engine {
protected:
    void SetUp() override {
        Engine::SetUp();
        Kxi_SetClippingVolume(400, 300, 400, 300, 400, 300, 800, 600);
        BoxPart(0, {20000, 20000, 100}, {0, 0, -100}); // the floor, its top at z 0
        SetEye({0, 0, 1500}, {0, 1, 0});
    }
    static void SetEye(KxVec3 e, KxVec3 d) { Kxi_SetView(0, 0, &e, &d, 80, 0, 5000, nullptr); }
    static KxVec3 Eye() {
        KxVec3 e;
        Kxi_GetView(0, 0, &e, nullptr, nullptr, nullptr, nullptr, nullptr);
        return e;
    }
    static KxVec3 Dir() {
        KxVec3 d;
        Kxi_GetView(0, 0, nullptr, &d, nullptr, nullptr, nullptr, nullptr);
        return d;
    }
    // One walk step from the current camera, as the walk keys make it.
    static KxVec3 Step(int32_t mode, float dx, float dy) {
        KxVec3 e, d;
        float f, b, l;
        Kxi_GetView(0, 0, &e, &d, &f, &b, &l, nullptr);
        Kxi_WalkAlong(mode, &e, &d, f, b, l, dx, dy);
        return e;
    }
};

TEST_F(Walk, WalkModesMoveTheWayTheKeysExpect) {
    Kxi_SetWalkThroughMode(0, 0);
    struct Case {
        int32_t mode;
        float dx, dy;
        KxVec3 eye;
    } cases[] = {{0, 0, -350, {0, 350, 1500}},  // forward
                 {0, -350, 0, {350, 0, 1500}},  // to the right
                 {-1, 0, -350, {350, 0, 1500}}, // sidestep right
                 {-1, 0, 350, {-350, 0, 1500}}};
    for (const Case& k : cases) {
        SetEye({0, 0, 1500}, {0, 1, -0.3f}); // a tilted look still walks level
        KxVec3 e = Step(k.mode, k.dx, k.dy);
        EXPECT_VEC(e, k.eye.x, k.eye.y, k.eye.z); // the new eye comes back
        EXPECT_VEC(Eye(), k.eye.x, k.eye.y, k.eye.z);
    }
    SetEye({0, 0, 1500}, {0, 1, 0});
    Kxi_TurnAround(90); // positive turns left
    EXPECT_VEC(Dir(), -1, 0, 0);
}

TEST_F(Walk, TheWalkerStopsAtAWallAndClimbsOnlyLowSteps) {
    Kxi_SetWalkThroughMode(1, 1);
    Kxi_SetThreshold(300);
    BoxPart(0, {4000, 200, 3000}, {0, 6000, 0}); // a wall from y 5900
    Step(0, 0, -8000);
    EXPECT_VEC(Eye(), 0, 5750, 1500);
    Step(0, 0, -500); // pressing on moves no further
    EXPECT_NEAR(Eye().y, 5750, 1e-2);

    struct Case {
        float stepHeight, threshold;
        KxVec3 eye;
    } cases[] = {{200, 300, {0, 1500, 1700}}, // climbed
                 {300, 300, {0, 1500, 1800}}, // exactly the threshold
                 {400, 300, {0, 850, 1500}},  // stops before it
                 {400, 500, {0, 1500, 1900}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.stepHeight);
        int32_t step = BoxPart(0, {2000, 2000, k.stepHeight}, {0, 2000, 0}); // y 1000 .. 3000
        Kxi_SetThreshold(k.threshold);
        SetEye({0, 0, 1500}, {0, 1, 0});
        Step(0, 0, -1500);
        EXPECT_VEC(Eye(), k.eye.x, k.eye.y, k.eye.z);
        Kxi_DeleteParts(step);
    }
    // Without collision the walker passes the wall; flying keeps its height over a step.
    Kxi_SetWalkThroughMode(0, 0);
    SetEye({0, 0, 1500}, {0, 1, 0});
    Step(0, 0, -8000);
    EXPECT_VEC(Eye(), 0, 8000, 1500);
}

// A table top or a seat between the walker's feet and its eye stops it as a wall does, also
// when the walker stands on a rug a little higher than the floor; a flying walker, which feels
// its way at its eye only, passes above a table top lower than its eye.
TEST_F(Walk, WhatStandsBetweenTheWalkersFeetAndItsEyeStopsIt) {
    Kxi_SetWalkThroughMode(1, 1);
    Kxi_SetThreshold(20);
    const int32_t rug = BoxPart(0, {2000, 6000, 8}, {0, 3000, 0});           // y 0 .. 6000
    const int32_t top = BoxPart(0, {1000, 800, 40}, {0, 3000, 700});         // y 2600 .. 3400
    struct Case {
        const char* what;
        int32_t collision, kind;
        float eyeY;
    } cases[] = {{"on the floors", 1, 1, 2450}, {"flying", 1, 0, 8000}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Kxi_SetWalkThroughMode(k.collision, k.kind);
        SetEye({0, -500, 1000}, {0, 1, 0});
        for (int i = 0; i < 20; ++i)
            Step(0, 0, -425);
        EXPECT_NEAR(Eye().y, k.eyeY, 1) << "stopped before the table top";
    }
    Kxi_DeleteParts(top);
    Kxi_DeleteParts(rug);
    Kxi_SetWalkThroughMode(0, 0);
}

TEST_F(Walk, EyeHeightAndWalkBaseSetTheStandingHeight) {
    Kxi_SetWalkThroughMode(0, 1);
    float tall = 1000;
    Kxi_SetTall(&tall);
    Step(0, 0, -100);
    EXPECT_NEAR(Eye().z, 1000, 1e-3);
    Kxi_SetWalkHeight(-500);
    SetEye({30000, 0, 1500}, {0, 1, 0}); // off the floor: the walk base holds the walker
    Step(0, 0, -100);
    EXPECT_NEAR(Eye().z, 500, 1e-3);
    Kxi_SetUnit(KX_UNIT_CM);
    Kxi_GetTall(&tall);
    EXPECT_FLOAT_EQ(tall, 100);
}

TEST_F(Walk, DragModesWorkFromTheStartCameraAndLeaveItAlone) {
    KxVec3 e{0, -5000, 1000}, d{0, 1, 0};
    KxVec3 e0 = e, d0 = d;
    Kxi_WalkAlong(4, &e, &d, 80, 0, 5000, 0, 50); // in by 50 pixels of 1 %
    EXPECT_VEC(Eye(), 0, -2500, 1000);
    EXPECT_VEC(e, e0.x, e0.y, e0.z);
    Kxi_WalkAlong(3, &e, &d, 80, 0, 5000, 180, 0); // round the target
    EXPECT_VEC(Eye(), -5000, 0, 1000);
    EXPECT_VEC(Dir(), 1, 0, 0);
    Kxi_WalkAlong(3, &e, &d, 80, 0, 5000, 0, 0); // back at the press point: the start camera
    EXPECT_VEC(Eye(), e0.x, e0.y, e0.z);
    EXPECT_VEC(Dir(), d0.x, d0.y, d0.z);
    Kxi_WalkAlong(6, &e, &d, 80, 0, 5000, 0, 40);
    float fov;
    Kxi_GetView(0, 0, nullptr, nullptr, &fov, nullptr, nullptr, nullptr);
    EXPECT_FLOAT_EQ(fov, 90);
    // Scroll: the model point under the press comes under the pointer.
    KxVec3 p;
    Kxi_WalkAlong(9, &e, &d, 80, 0, 5000, 0, 0);
    Kxi_GetVirtualCoordinates(3, 400, 300, &p);
    Kxi_WalkAlong(9, &e, &d, 80, 0, 5000, 50, -20);
    float x, y;
    Kxi_GetPosInWindow(3, &p, &x, &y);
    EXPECT_NEAR(x, 450, 1e-2);
    EXPECT_NEAR(y, 280, 1e-2);
}

class Leads : public Walk {
protected:
    int32_t MakePath(int32_t type) {
        int32_t path = Kxi_CreateLead();
        Kxi_SetLeadType(path, type);
        const KxVec3 eyes[] = {{0, 0, 1500}, {1000, 0, 1500}, {1000, 2000, 1500}, {0, 3000, 1000}};
        const double durations[] = {2, 1, 4, 1};
        KxVec3 d{0, 1, 0};
        for (int i = 0; i < 4; ++i) {
            int32_t k = Kxi_CreateView(path);
            Kxi_SetViewWithTime(path, k, &eyes[i], &d, 60 + 10 * i, 0, 2000, durations[i]);
        }
        return path;
    }
    static KxVec3 At(int32_t path, double t) {
        KxVec3 e;
        Kxi_GetViewByTime(path, t, &e, nullptr, nullptr, nullptr, nullptr);
        return e;
    }
};

TEST_F(Leads, KeysLieAtTheSumOfTheEarlierDurations) {
    for (int32_t type : {1, 0}) {
        SCOPED_TRACE(type);
        int32_t path = MakePath(type);
        EXPECT_GE(path, 2);
        double total;
        Kxi_GetPathTime(path, &total);
        EXPECT_DOUBLE_EQ(total, 7);
        const double times[] = {0, 2, 3, 7};
        for (int i = 0; i < 4; ++i) {
            KxVec3 key, at;
            Kxi_GetViewWithTime(path, i, &key, nullptr, nullptr, nullptr, nullptr, nullptr);
            at = At(path, times[i]);
            EXPECT_VEC(at, key.x, key.y, key.z);
        }
        float fov;
        Kxi_GetViewByTime(path, 1, nullptr, nullptr, &fov, nullptr, nullptr);
        EXPECT_FLOAT_EQ(fov, 65);
        // A longer first segment moves every later key by the same time.
        KxVec3 e, d;
        float f, b, l;
        Kxi_GetViewWithTime(path, 0, &e, &d, &f, &b, &l, nullptr);
        Kxi_SetViewWithTime(path, 0, &e, &d, f, b, l, 3.5);
        KxVec3 k2 = At(path, 4.5), k3 = At(path, 8.5);
        EXPECT_VEC(k2, 1000, 2000, 1500);
        EXPECT_VEC(k3, 0, 3000, 1000);
        EXPECT_VEC(At(path, 100), 0, 3000, 1000); // held at the end
    }
    // Straight segments run straight; the curve leaves the chord but meets the keys.
    int32_t straight = MakePath(1), curved = MakePath(0);
    EXPECT_VEC(At(straight, 1), 500, 0, 1500);
    EXPECT_GT(std::abs(At(curved, 5).x - 1000), 1);
}

TEST_F(Leads, InsertSaveAndRestoreKeepTheTimes) {
    int32_t path = MakePath(1);
    KxVec3 before = At(path, 5);
    EXPECT_EQ(Kxi_InsertViewByTime(path, 5), 3);
    EXPECT_EQ(Kxi_GetLeadPointNum(path), 5);
    EXPECT_VEC(At(path, 5), before.x, before.y, before.z);
    EXPECT_VEC(At(path, 7), 0, 3000, 1000);
    EXPECT_EQ(Kxi_InsertViewByTime(path, 2), 1); // a key is already there
    Kxi_SavePath(path);
    Kxi_DeleteView(path, 1);
    EXPECT_EQ(Kxi_GetLeadPointNum(path), 4);
    Kxi_RestorePath(path);
    EXPECT_EQ(Kxi_GetLeadPointNum(path), 5);
    // The name list walks the paths by id; a deleted path drops out.
    int32_t other = Kxi_CreateLead();
    char name[KX_TEXT_CAPACITY];
    EXPECT_EQ(Kxi_GetViewNameTop(2, name), path);
    EXPECT_EQ(Kxi_GetViewNameNext(2, name), other);
    EXPECT_EQ(Kxi_GetViewNameNext(2, name), -1);
    EXPECT_EQ(Kxi_GetPathNum(), 2);
    Kxi_DeleteLead(path);
    EXPECT_EQ(Kxi_GetViewNameTop(2, name), other);
    EXPECT_LT(Kxi_GetLeadPointNum(path), 0);
}

TEST_F(Leads, CurvePointsJoinAtTheKeysAndTheClockTakesTheDisplayTime) {
    KxVec3 p0{0, 0, 0}, p1{1000, 0, 0}, p2{1000, 1000, 0}, p3{0, 2000, 0}, r;
    Kxi_Complete(&p0, &p1, &p2, &p3, 0, &r);
    EXPECT_VEC(r, 1000, 0, 0);
    Kxi_Complete(&p0, &p1, &p2, &p3, 1, &r);
    EXPECT_VEC(r, 1000, 1000, 0);
    Kxi_Complete(&p1, &p1, &p2, &p2, 0.5f, &r); // end keys repeated: the chord's middle
    EXPECT_VEC(r, 1000, 500, 0);
    Kxi_SetDisplayTime(12.5);
    double t;
    Kxi_GetCurrentTime(&t);
    EXPECT_DOUBLE_EQ(t, 12.5);
    Kxi_SetCurrentTime();
    double a, b;
    Kxi_GetCurrentTime(&a);
    Kxi_SetCurrentTime();
    Kxi_GetCurrentTime(&b);
    EXPECT_LE(a, b);
}

} // namespace
