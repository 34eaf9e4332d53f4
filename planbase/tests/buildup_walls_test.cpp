// The wall-face cell grid and the classification of wall joints.
#include <gtest/gtest.h>

#include <cmath>

#include "planbase/buildup/wall_grid.h"
#include "planbase/buildup/wall_joint.h"

using namespace planbase::buildup;

namespace {
GridRect Fill(double x0, double y0, double x1, double y1, std::int32_t value = 0) {
    GridRect r{x0, y0, x1, y1};
    r.value = value;
    r.valueOp = kGridSet;
    r.side1 = 3;
    r.side1Op = kGridSet;
    return r;
}
} // namespace

TEST(BuildupWallGrid, CutsMergeWithinTheTolerance) {
    MDWallGrid grid;
    const GridRect face = Fill(0, 0, 1.2, 1);
    const double xs[] = {0.6, std::nan("")}; // a cut that is no number is left out
    grid.Build(&face, 1, nullptr, 0, nullptr, 0, xs, 2, nullptr, 0, 1.0);
    EXPECT_EQ(grid.XCuts(), (std::vector<double>{0.0, 1.2}));
    EXPECT_EQ(grid.Columns(), 1);
    GridCellRect rc;
    ASSERT_TRUE(grid.CellRect(0, 0, MDWallGrid::kWholeRow, 1, &rc));
    EXPECT_DOUBLE_EQ(rc.x1, 1.2);
    EXPECT_FALSE(grid.CellRect(1, 0, 1, 1, &rc));
}

TEST(BuildupWallGrid, OpeningsValuesAndBorders) {
    MDWallGrid grid;
    // A 3000 x 2400 face with a door from 1000 to 1800 up to 2000, a zone of value 5 below 900.
    const GridRect face = Fill(0, 0, 3000, 2400);
    GridRect door{1000, 0, 1800, 2000};
    door.side0 = 1;
    door.side0Op = kGridOr;
    GridRect zone{0, 0, 1000, 900};
    zone.value = 5;
    zone.valueOp = kGridSet;
    grid.Build(&face, 1, &door, 1, &zone, 1, nullptr, 0, nullptr, 0, 1.0);
    ASSERT_EQ(grid.Columns(), 3);
    ASSERT_EQ(grid.Rows(), 3);
    const int doorCol = grid.ColumnOf(1000), top = grid.RowOf(2000);
    EXPECT_FALSE(grid.PeekCell(doorCol, 0).Filled());
    EXPECT_EQ(grid.PeekCell(doorCol, 0).side[0], 1);
    EXPECT_TRUE(grid.PeekCell(doorCol, top).Filled());
    EXPECT_EQ(grid.PeekCell(0, 0).value, 5);
    EXPECT_EQ(grid.PeekCell(2, 2).side[1], 3);
    // The cell beside the door has a right border; the zone's top has one toward the plain wall;
    // two plain cells side by side have none between them.
    EXPECT_TRUE(grid.PeekCell(0, 1).Borders() & kBorderRight);
    EXPECT_TRUE(grid.PeekCell(0, 0).Borders() & kBorderTop);
    EXPECT_FALSE(grid.PeekCell(0, 2).Borders() & kBorderRight);
    EXPECT_TRUE(grid.PeekCell(2, 2).Borders() & (kBorderRight | kBorderTop));
    // Joining at the door head removes the line there.
    EXPECT_TRUE(grid.PeekCell(doorCol, top).Borders() & kBorderBottom);
    EXPECT_TRUE(grid.PeekCell(0, 0).Borders() & kBorderTop);
    grid.JoinAtY(2000.4, true);
    EXPECT_FALSE(grid.PeekCell(doorCol, top).Borders() & kBorderBottom);
    EXPECT_DOUBLE_EQ(grid.YCuts()[top], 2000.4);
    // At the lowest cut only the row above it is touched.
    grid.JoinAtY(0, false);
    EXPECT_FALSE(grid.PeekCell(0, 0).Borders() & kBorderBottom);
    grid.JoinAtY(1234, true);
    EXPECT_DOUBLE_EQ(grid.YCuts()[top], 2000.4);
}

TEST(BuildupWallGrid, CropShrinksToTheFilledCells) {
    MDWallGrid grid;
    const GridRect face = Fill(100, 100, 200, 200);
    const double xs[] = {0, 300};
    grid.Build(&face, 1, nullptr, 0, nullptr, 0, xs, 2, xs, 2, 1.0);
    EXPECT_EQ(grid.Columns(), 3);
    grid.Crop();
    EXPECT_EQ(grid.Columns(), 1);
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.XCuts(), (std::vector<double>{100, 200}));
    EXPECT_EQ(grid.PeekCell(0, 0).Borders(), 0x0F);
    // Everything cleared: the grid empties.
    const GridRect all{0, 0, 300, 300};
    grid.Build(&face, 1, &all, 1, nullptr, 0, nullptr, 0, nullptr, 0, 1.0);
    grid.Crop();
    EXPECT_TRUE(grid.IsEmpty());
    EXPECT_DOUBLE_EQ(grid.Tolerance(), 2.220446049250313e-16);
    // Writes outside the grid go nowhere.
    grid.CellAt(5, 5).value = 9;
    EXPECT_EQ(grid.PeekCell(5, 5).value, 0);
}

TEST(BuildupWallJoint, ClassifiesByAngleAndDepth) {
    struct Case {
        MDPoint2 d1, d2;
        double a, b, c;
        bool flag, atEnd;
        int type;
        double factor;
    } cases[] = {
        // Right-angle corner at the start, the neighbour turning left and right.
        {{1, 0}, {0, 1}, 100, 100, 0, false, false, kEndMitre, -1.0},
        {{1, 0}, {0, -1}, 100, 100, 0, false, false, kEndMitre, 1.0},
        // In line within a degree: covered with a deeper layer, else closed (open with the flag).
        {{1, 0}, {-1, 0.01}, 100, 100, 1, false, false, kEndCovered, 0.0},
        {{1, 0}, {-1, 0.01}, 100, 100, 0.5, false, false, kEndClosed, 0.0},
        {{1, 0}, {-1, 0.01}, 100, 100, 0.5, true, false, kEndOpen, 0.0},
        // Nearly straight continuation, 10 degrees off.
        {{1, 0}, {-1, 0.176}, 100, 100, 5, false, false, kEndCovered, 0.0},
        {{1, 0}, {-1, 0.176}, 100, 100, 0.2, false, false, kEndMitre, 0.0},
        // Folding back along this wall, on the side the walk comes from.
        {{1, 0}, {1, 0.1}, 100, 100, 0, false, false, kEndOpen, 0.0},
        {{1, 0}, {1, 0.1}, 100, 100, 0, false, true, kEndMitre, 0.0},
        // With the flag, a general corner is open.
        {{1, 0}, {0, 1}, 100, 100, 0, true, false, kEndOpen, -1.0},
    };
    for (const Case& c : cases) {
        double factor = 99;
        MDPoint2 normal;
        EXPECT_EQ(ClassifyWallJoint(c.d1, c.d2, c.a, c.b, c.c, c.flag, c.atEnd, &factor, &normal),
                  c.type)
            << c.d2.x << "," << c.d2.y << " c " << c.c;
        if (c.type == kEndMitre && c.c == 0 && c.factor != 0.0) {
            EXPECT_NEAR(factor, c.factor, 1e-12);
        }
    }
    MDPoint2 normal;
    ClassifyWallJoint({1, 0}, {0, 1}, 100, 100, 0, false, true, nullptr, &normal);
    EXPECT_DOUBLE_EQ(normal.x, 0);
    EXPECT_DOUBLE_EQ(normal.y, 1);
    // A zero direction gives a finite answer.
    double factor = 0;
    ClassifyWallJoint({0, 0}, {0, 1}, 100, 100, 0, false, false, &factor, nullptr);
    EXPECT_TRUE(std::isfinite(factor));
}
