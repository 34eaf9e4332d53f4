// Part motions by time, their status on the clock, routes, path actions and sensors.
#include "kx3d_fixture.h"

namespace {

// Builds parts whose models carry a two-key motion and checks what the engine reports as time
// passes. Motion keys and the loop type belong to the model, while starting, stopping, status and
// routes go through the part, so the helper hands back both ids. Time reaches the engine in two
// ways: as an argument when an offset or a path is sampled, or through the display clock, which
// must be set before a start or a status query that depends on it.
class Motions : public Engine {
protected:
    // A part whose model moves 1000 along x over 2 seconds, turning to 90 and doubling.
    static int32_t MovingPart(int32_t parent, int32_t type, int32_t loops, int32_t* model) {
        int32_t p = PartWithModel(parent, model);
        Kxi_CreateShape(*model, KX_SHAPE_BOX);
        Kxi_CreateNewAction(*model);
        Kxi_SetActionNum(*model, 2);
        KxVec3 p0{0, 0, 0}, r0{0, 0, 0}, s0{1, 1, 1}, p1{1000, 0, 0}, r1{0, 0, 90}, s1{2, 2, 2};
        Kxi_SetActionOffset(*model, 0, 0, &p0, &r0, &s0);
        // Key 1 lies at 2 seconds, so t = 1 is half way: x 500, a turn of 45 and a scale of 1.5.
        Kxi_SetActionOffset(*model, 1, 2, &p1, &r1, &s1);
        Kxi_SetActionType(*model, type, loops);
        return p;
    }
};

// One pass takes 2 s. Type 1 drops back to the start when its loops end, so t = 2 with one loop
// already gives 0. Type 2 goes there and back in 4 s: t = 3 is half way home, 500. Type 3 stays at
// the end. Zero loops never end: for type 2, 103 s is 25 rounds plus 3 s, again 500.
TEST_F(Motions, OffsetByTimeFollowsTheTypeAndTheLoopCount) {
    struct Case {
        int32_t type, loops;
        double t;
        float x;
    } cases[] = {
        {1, 1, 1, 500},  {1, 1, 2, 0},     {1, 1, 3, 0},    {1, 2, 3, 500},   {1, 2, 4.5, 0},
        {1, 0, 11, 500}, {2, 1, 1, 500},   {2, 1, 2, 1000}, {2, 1, 3, 500},   {2, 1, 4, 0},
        {2, 1, 5, 0},    {2, 2, 5, 500},   {2, 2, 6, 1000}, {2, 0, 103, 500}, {3, 1, 1, 500},
        {3, 1, 2, 1000}, {3, 1, 5, 1000},  {3, 2, 3, 500},  {3, 2, 9, 1000},  {3, 0, 7, 500},
        {1, 1, -1, 0},
    };
    int32_t model;
    MovingPart(0, 1, 1, &model);
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "type " << k.type << " loops " << k.loops << " t "
                                        << k.t);
        Kxi_SetActionType(model, k.type, k.loops);
        KxVec3 pos, rot, size;
        ASSERT_EQ(Kxi_GetActionOffsetByTime(model, k.t, &pos, &rot, &size), 0);
        EXPECT_NEAR(pos.x, k.x, 1e-3);
        // Turn and scale must run at the same fraction as the move, so both are derived from the
        // expected x.
        EXPECT_NEAR(rot.z, k.x * 90 / 1000, 1e-3);
        EXPECT_NEAR(size.x, 1 + k.x / 1000, 1e-6);
    }
    // The last row left type 1 with one loop, so t = 1 is still 500 mm, read here as 0.5 m.
    Kxi_SetUnit(KX_UNIT_M);
    KxVec3 pos;
    Kxi_GetActionOffsetByTime(model, 1, &pos, nullptr, nullptr);
    EXPECT_NEAR(pos.x, 0.5, 1e-6);
    int32_t bare = Kxi_CreateModel();
    // The result is 1 for a model without a motion and 0 for one that has it.
    EXPECT_EQ(Kxi_CheckAction(bare), 1);
    EXPECT_EQ(Kxi_CheckAction(model), 0);
    EXPECT_LT(Kxi_GetActionOffsetByTime(bare, 1, &pos, nullptr, nullptr), 0);
}

TEST_F(Motions, StatusFollowsTheClockAndAnEndedStayMotionRunsBack) {
    int32_t model;
    int32_t part = MovingPart(0, 3, 1, &model);
    EXPECT_EQ(Kxi_GetActionStatus(part), 0);
    Kxi_SetDisplayTime(10);
    // The start takes the clock's present time, 10, so the 2 second motion is over at 12.
    ASSERT_EQ(Kxi_QueAction(part), 0);
    EXPECT_EQ(Kxi_GetActionStatus(part), 1);
    Kxi_SetDisplayTime(11);
    EXPECT_EQ(Kxi_GetActionStatus(part), 1);
    Kxi_SetDisplayTime(12.5);
    // Status 2 means ended and standing at the end, which only a motion that stays there shows
    // here; 0 is at rest at the start and 1 is running.
    EXPECT_EQ(Kxi_GetActionStatus(part), 2);
    // Placed by hand at its end, it still stands at its end for the next start.
    EXPECT_EQ(Kxi_NeglectActionOffset(part), 0);
    EXPECT_EQ(Kxi_GetActionStatus(part), 2);
    Kxi_QueAction(part); // back to the start
    EXPECT_EQ(Kxi_GetActionStatus(part), 1);
    // The run back began at 12.5 and takes 2 s, so it is over at 14.5.
    Kxi_SetDisplayTime(15);
    EXPECT_EQ(Kxi_GetActionStatus(part), 0);
    // Until stopped: runs until StopAction.
    Kxi_SetActionType(model, 1, 0);
    Kxi_QueAction(part);
    Kxi_SetDisplayTime(1000);
    EXPECT_EQ(Kxi_GetActionStatus(part), 1);
    // Stopping part 0 also stops the moving part below it.
    Kxi_StopAction(0);
    EXPECT_EQ(Kxi_GetActionStatus(part), 0);
    int32_t plain = BoxPart(0, {1, 1, 1});
    EXPECT_EQ(Kxi_GetActionStatus(plain), -1);
    EXPECT_LT(Kxi_QueAction(plain), 0);
}

TEST_F(Motions, RoutesPropagateAndRefuseCircles) {
    int32_t ma, mb, mc;
    int32_t a = MovingPart(0, 1, 1, &ma), b = MovingPart(0, 1, 1, &mb), c = MovingPart(0, 1, 1, &mc);
    EXPECT_EQ(Kxi_addActionRoute(a, b), 0);
    EXPECT_EQ(Kxi_addActionRoute(b, c), 0);
    EXPECT_EQ(Kxi_checkLoopActionRoute(c, a), 1);
    // A second way from a to c closes no circle, since nothing leads from c back to a.
    EXPECT_EQ(Kxi_checkLoopActionRoute(a, c), 0);
    EXPECT_LT(Kxi_addActionRoute(c, a), 0); // refused: c -> a -> b -> c
    EXPECT_LT(Kxi_addActionRoute(a, a), 0);
    EXPECT_EQ(Kxi_GetActionRouteNum(c), 0);
    EXPECT_EQ(Kxi_GetActionRouteNum(a), 1);
    EXPECT_EQ(Kxi_GetActionRoute(a, 0), b);
    EXPECT_EQ(Kxi_GetActionRoute(a, 1), -1);
    // Starting a starts b by its own route and c through b.
    Kxi_QueAction(a);
    EXPECT_EQ(Kxi_GetActionStatus(b), 1);
    EXPECT_EQ(Kxi_GetActionStatus(c), 1);
    Kxi_clearActionRoute(a);
    EXPECT_EQ(Kxi_GetActionRouteNum(a), 0);
    // Only b -> c is left, so c -> a makes the open chain b -> c -> a.
    EXPECT_EQ(Kxi_addActionRoute(c, a), 0); // no circle any more
}

TEST_F(Motions, PathActionsStartTheirMotionsOncePerPlay) {
    int32_t m1, m2;
    int32_t p1 = MovingPart(0, 1, 1, &m1), p2 = MovingPart(0, 1, 1, &m2);
    int32_t path = Kxi_CreateLead();
    int32_t a = Kxi_CreatePathAction(path), b = Kxi_CreatePathAction(path);
    Kxi_SetPathAction(path, a, 1.0, p1);
    Kxi_SetPathAction(path, b, 3.0, p2);
    Kxi_SetDisplayTime(0);
    Kxi_SetupPathAction(path);
    EXPECT_EQ(Kxi_DealWithPathAction(path, 0.5), 0);
    // The result counts the actions started by this call: time has passed 1.0 but not 3.0.
    EXPECT_EQ(Kxi_DealWithPathAction(path, 1.5), 1);
    EXPECT_EQ(Kxi_DealWithPathAction(path, 2.0), 0);
    // An action is due at exactly its own time.
    EXPECT_EQ(Kxi_DealWithPathAction(path, 3.0), 1);
    EXPECT_EQ(Kxi_DealWithPathAction(path, 0.2), 0); // started over: armed again
    // One long step passes both times, so both motions start.
    EXPECT_EQ(Kxi_DealWithPathAction(path, 5.0), 2);
    Kxi_DeleteParts(p2);
    // Deleting p2 leaves its action in the path; this call drops it and keeps the one for p1.
    Kxi_DeleteNonPartsID_inLead(path);
    EXPECT_EQ(Kxi_GetPathActionNum(path), 1);
    double t;
    int32_t part;
    Kxi_GetPathAction(path, 0, &t, &part);
    EXPECT_EQ(part, p1);
    EXPECT_DOUBLE_EQ(t, 1.0);
}

TEST_F(Motions, ASensorFiresOnceWhenTheEyeEntersItsBox) {
    int32_t level = Kxi_CreateChildParts(0);
    KxVec3 at{5000, 0, 0};
    Kxi_SetPartsOffset(level, &at, nullptr, nullptr);
    int32_t model;
    int32_t door = MovingPart(level, 3, 1, &model);
    int32_t lamp = BoxPart(level, {100, 100, 100});
    // Centre and full extent are in the level's frame. With the level at x 5000, the first box
    // spans x 4500 to 5500, y 1500 to 2500 and z 0 to 2000 in the scene.
    KxVec3 centre{0, 2000, 1000}, extent{1000, 1000, 2000};
    ASSERT_EQ(Kxi_AddSensor(level, 0, "入口", &centre, &extent, 1, door), 0);
    KxVec3 c2{0, 6000, 1000};
    // The result is the new sensor's index, 1, although 9 was passed.
    ASSERT_EQ(Kxi_AddSensor(level, 9, "奥", &c2, &extent, 3, lamp), 1);
    EXPECT_EQ(Kxi_GetSensorNum(level), 2);
    Kxi_SetDisplayTime(0);
    const struct {
        KxVec3 eye;
        int32_t fired;
    } walk[] = {{{5000, 0, 1500}, 0},    {{5000, 2000, 1500}, 1}, {{5100, 2100, 1500}, 0},
                {{5000, 4000, 1500}, 0}, {{5000, 2000, 1500}, 1}, {{0, 2000, 1500}, 0}};
    // Entering fires, moving about inside does not, and leaving arms the sensor again. The last
    // point would lie inside if the level's offset were ignored.
    for (auto& w : walk)
        EXPECT_EQ(Kxi_CheckSensor(level, &w.eye, 0), w.fired) << w.eye.x << " " << w.eye.y;
    EXPECT_EQ(Kxi_GetActionStatus(door), 1);
    // A reset forgets where the eye was.
    KxVec3 inside{5000, 2000, 1500};
    EXPECT_EQ(Kxi_CheckSensor(level, &inside, 0), 1);
    EXPECT_EQ(Kxi_CheckSensor(level, &inside, 1), 1);
    KxVec3 deep{5000, 6000, 500};
    // This step leaves the first box and enters the second, whose action hides the lamp.
    EXPECT_EQ(Kxi_CheckSensor(level, &deep, 0), 1);
    int32_t disp = -1;
    Kxi_GetPartsDisp(lamp, &disp);
    EXPECT_EQ(disp, 0); // hidden by the second sensor
    // Every part shown again at once, as at the end of a walk.
    ASSERT_EQ(Kxi_SetPartsDisp(-1, -1), 0);
    Kxi_GetPartsDisp(lamp, &disp);
    EXPECT_EQ(disp, 1);
    KxVec3 lo;
    Kxi_GetSensorBoundary(level, 0, 0, &lo);
    EXPECT_VEC(lo, 4500, 1500, 0);
    Kxi_SetCurrentParts(level);
    KxVec3 o{5000, -5000, 1000}, d{0, 1, 0};
    int32_t index = -9;
    // The ray runs along y through both boxes and must pick the nearer one, at y 1500 rather than
    // 5500.
    EXPECT_EQ(Kxi_SelectSensor(&o, &d, &index), 0);
    EXPECT_EQ(index, 0);
    Kxi_SwapSensor(level, 0, 1);
    char name[KX_TEXT_CAPACITY];
    Kxi_GetSensor(level, 0, name, nullptr, nullptr, nullptr, nullptr);
    EXPECT_STREQ(name, "奥");
    Kxi_DelSensor(level, 0);
    EXPECT_EQ(Kxi_GetSensorNum(level), 1);
}

TEST_F(Motions, UndoTakesBackMotionKeysAndRoutes) {
    Kxi_InitializeUndo(8);
    int32_t ma, mb;
    int32_t a = MovingPart(0, 1, 1, &ma), b = MovingPart(0, 1, 1, &mb);
    // Both edits fall inside one record, so a single undo takes them back together; the two keys
    // were set before it and stay.
    Kxi_BeginRecord(3, "edit");
    Kxi_SetActionNum(ma, 5);
    Kxi_addActionRoute(a, b);
    Kxi_EndRecord();
    Kxi_Undo(1);
    EXPECT_EQ(Kxi_GetActionNum(ma), 2);
    EXPECT_EQ(Kxi_GetActionRouteNum(a), 0);
}

} // namespace

// A part shown frozen mid-way stands at its own offset plus the motion's, turned by the part's
// rotation, whatever the display unit: the shift is the same length in every unit.
TEST_F(Motions, APartFrozenMidWayStandsAtTheSamePlaceInEveryUnit) {
    struct Case {
        int32_t unit;
        float mm; // millimetres in one display unit
    } cases[] = {{KX_UNIT_MM, 1}, {KX_UNIT_CM, 10}, {KX_UNIT_M, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit);
        // Each unit gets a new session, so no part or setting carries over from the previous one.
        Kxi_Terminate();
        ASSERT_EQ(Kxi_Initialize(), 0);
        Kxi_SetUnit(c.unit);
        int32_t model = 0;
        const int32_t part = PartWithModel(0, &model);
        const int32_t s = Kxi_CreateShape(model, KX_SHAPE_BOX);
        // Lengths are divided by the unit's millimetres, but the scale factors in one are not.
        KxVec3 at{0, 0, 0}, still{0, 0, 0}, one{1, 1, 1}, size{100 / c.mm, 100 / c.mm, 100 / c.mm};
        Kxi_SetShapeOffset(model, s, &at, &still, &size);
        KxVec3 pos{200 / c.mm, 0, 0}, quarter{0, 0, 90};
        ASSERT_EQ(Kxi_SetPartsOffset(part, &pos, &quarter, &one), 0);
        ASSERT_EQ(Kxi_CreateNewAction(model), 0);
        ASSERT_EQ(Kxi_SetActionNum(model, 2), 0);
        KxVec3 away{1000 / c.mm, 0, 0};
        ASSERT_EQ(Kxi_SetActionOffset(model, 0, 0, &at, &still, &one), 0);
        ASSERT_EQ(Kxi_SetActionOffset(model, 1, 2, &away, &still, &one), 0);
        ASSERT_EQ(Kxi_SetEnableActionView(part, 0), 0);
        KxVec3 rest{}, frozen{};
        ASSERT_EQ(Kxi_GetPartsBoundary(part, 0, &rest), 0);
        ASSERT_EQ(Kxi_SetEnableActionView(part, 1), 0);
        // Time 1 lies half way between the keys at 0 and 2.
        ASSERT_EQ(Kxi_SetActionViewTime(part, 1), 0);
        ASSERT_EQ(Kxi_GetPartsBoundary(part, 0, &frozen), 0);
        // Half of the 1000 mm along x, turned a quarter: 500 mm along y.
        EXPECT_NEAR((frozen.x - rest.x) * c.mm, 0, 0.5);
        // Both readings take the same corner of an unscaled box, so the difference is the shift
        // alone. In metres it is 0.5, times 1000 gives 500.
        EXPECT_NEAR((frozen.y - rest.y) * c.mm, 500, 0.5);
        EXPECT_NEAR((frozen.z - rest.z) * c.mm, 0, 0.5);
    }
}
