/*
 * Checks conversions between millimetres and display units, snapping to the grid, rays from a pane
 * into the scene, and the search for a plan's wall group. The first tests set the answers of a
 * fake engine by hand, so expected values can be worked out on paper. The later ones call the kx3d
 * engine itself and confirm that the same procedures agree with its units, its projection and its
 * part tree.
 */
#include "parts/CurrentSelection.h"
#include "view/qw_main/overlays.h"
#include "view/qw_main/units.h"

#include "../view/FakeViewEngine.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_error.h>

#include <gtest/gtest.h>

using namespace tessaline;
using QW_UTIL::Vector3D;
using tessaline::test::FakeViewEngine;

namespace {

TEST(DisplayUnits, ConvertByTheEnginesUnit) {
    FakeViewEngine engine;
    view::ScopedViewEngine scope(engine);
    // The display value is the length in mm divided by 1, 10, 1000 or 25.4 for units 0 to 3, so
    // 2540 mm shows as 2.54 in unit 2. Unit 4 has no factor and gives 0 in both directions.
    struct {
        int32_t unit;
        float mm, display;
    } cases[] = {{0, 254, 254}, {1, 254, 25.4f}, {2, 2540, 2.54f}, {3, 254, 10}, {4, 254, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        engine.unit = c.unit;
        float mm = c.mm;
        EXPECT_FLOAT_EQ(QW_MAIN::ToDisplayUnit(mm), c.display);
        float display = c.display;
        EXPECT_FLOAT_EQ(QW_MAIN::FromDisplayUnit(display), c.unit == 4 ? 0 : c.mm);
    }
}

// Each chosen coordinate goes to the nearest multiple of 100 / 4 = 25: 11 to 0, 37 to 25, 63 to
// 75. In mode 0 axis is a set of bits, so 5 (1 + 4) takes x and z. In mode 1 axis 2 snaps z alone;
// in mode 2 the named axis is the one left as it is. Mode 3 changes nothing.
TEST(GridSnap, ReplacesTheChosenAxes) {
    FakeViewEngine engine;
    view::ScopedViewEngine scope(engine);
    engine.gridInterval = 100;
    CurrentSelection().GridDivisions = 4; // step 25
    const Vector3D start{11, 37, 63};
    struct {
        int16_t mode, axis;
        Vector3D expected;
    } cases[] = {
        {0, 7, {0, 25, 75}}, {0, 5, {0, 37, 75}}, {1, 2, {11, 37, 75}},
        {2, 1, {0, 37, 75}}, {2, 2, {0, 25, 63}}, {3, 7, {11, 37, 63}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " axis " << c.axis);
        Vector3D p = start;
        int16_t mode = c.mode, axis = c.axis;
        QW_MAIN::SnapPointToGrid(mode, axis, p);
        EXPECT_EQ(p, c.expected);
    }
    CurrentSelection().GridDivisions = 0;
    Vector3D p = start;
    int16_t mode = 0, axis = 7;
    // Caught by hand because the error number is checked as well as the fact that something is
    // raised.
    try {
        QW_MAIN::SnapPointToGrid(mode, axis, p);
        ADD_FAILURE() << "a grid division of 0 must raise";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.Number(), rt::ErrDivisionByZero);
    }
    // The selection is shared between tests, so the divisor of 0 must not stay behind.
    CurrentSelection().GridDivisions = 4;
}

// Directions are not scaled to length 1. In perspective the direction is point minus eye: (10, 20,
// 30) - (0, -100, 50) = (10, 120, -20). In parallel projection the origin is point minus sight,
// (10, 20 - 2, 30).
TEST(ViewRay, PanePointToWorldPointAndRay) {
    FakeViewEngine engine;
    view::ScopedViewEngine scope(engine);
    engine.virtualPoint = {10, 20, 30};
    engine.eye = {0, -100, 50};
    engine.sight = {0, 2, 0};
    struct {
        int16_t pane;
        int32_t projection;
        Vector3D direction, origin;
    } cases[] = {
        {0, 0, {0, 1, 0}, {10, 20, 30}},
        {1, 0, {-1, 0, 0}, {10, 20, 30}},
        {2, 0, {0, 0, -1}, {10, 20, 30}},
        {3, 0, {10, 120, -20}, {0, -100, 50}}, // from the eye through the point
        {3, 1, {0, 2, 0}, {10, 18, 30}},       // parallel: one view vector behind the point
        {7, 0, {9, 9, 9}, {8, 8, 8}},          // other panes leave the ray alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pane " << c.pane << " projection " << c.projection);
        engine.projection = c.projection;
        int16_t pane = c.pane;
        float x = 5, y = 6;
        Vector3D world, direction{9, 9, 9}, origin{8, 8, 8};
        QW_MAIN::GetViewRay(pane, x, y, world, direction, origin);
        // The world point is filled in for pane 7 too, even though its ray is left alone.
        EXPECT_EQ(world, (Vector3D{10, 20, 30}));
        EXPECT_EQ(direction, c.direction);
        EXPECT_EQ(origin, c.origin);
    }
}

} // namespace

namespace {

// The same procedures over the engine itself.
TEST(DisplayUnits, FollowTheEnginesUnitAndPanePlane) {
    ASSERT_EQ(Kxi_Initialize(), 0);
    ASSERT_EQ(Kxi_SetUnit(KX_UNIT_INCH), 0);
    float mm = 254;
    EXPECT_FLOAT_EQ(QW_MAIN::ToDisplayUnit(mm), 10);
    Kxi_SetUnit(KX_UNIT_MM);

    Kxi_SetClippingVolume(200, 100, 200, 100, 200, 100, 200, 100);
    int16_t pane = 2;
    float x = 100, y = 50;
    Vector3D world, direction, origin;
    QW_MAIN::GetViewRay(pane, x, y, world, direction, origin);
    EXPECT_EQ(direction, (Vector3D{0, 0, -1}));
    EXPECT_EQ(origin, world);
    float wx = 0, wy = 0;
    // Sends the world point back through the engine's own projection; it must land on the pane
    // point (100, 50) it came from.
    const KxVec3 back = QW_UTIL::ToKx(world);
    ASSERT_EQ(Kxi_GetPosInWindow(2, &back, &wx, &wy), 0);
    EXPECT_NEAR(wx, 100, 0.01);
    EXPECT_NEAR(wy, 50, 0.01);
    Kxi_Terminate();
}

} // namespace

// The plan's wall group is the first child of kind 9 that carries the group mark (bit 28);
// another high bit of the same kind is not the mark.
TEST(PlanWalls, TheWallGroupIsTheFirstChildOfKind9WithItsMark) {
    // The children are created in an order that tests both halves of the rule: two of kind 9
    // without bit 28 come before the group, and a second marked one comes after it.
    const int32_t house = Kxi_CreateChildParts(0);
    ASSERT_GE(house, 0);
    const int32_t other = Kxi_CreateChildParts(house);
    Kxi_SetWorkPartsID(other, 9 | (1 << 29), 0);
    const int32_t unmarked = Kxi_CreateChildParts(house);
    Kxi_SetWorkPartsID(unmarked, 9, 0);
    const int32_t walls = Kxi_CreateChildParts(house);
    Kxi_SetWorkPartsID(walls, 9 | (1 << 28), 0);
    const int32_t second = Kxi_CreateChildParts(house);
    Kxi_SetWorkPartsID(second, 9 | (1 << 28), 0);
    EXPECT_EQ(tessaline::QW_MAIN::FindPlanWallsPart(house), walls);
    // This part has no children, so the search ends with -1.
    EXPECT_EQ(tessaline::QW_MAIN::FindPlanWallsPart(unmarked), -1);
    Kxi_DeleteParts(house);
}
