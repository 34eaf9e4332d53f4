// The link-point table and loop splitting.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "planbase/link_points.h"

using namespace planbase;

TEST(LinkPoints, MergingByToleranceAndPriority) {
    MDLinkPointTable table;
    EXPECT_EQ(table.FindNearest(0, 0), -1) << "an empty table";
    EXPECT_EQ(table.SetTolerance(27.0), 1.0);

    const int a = table.AddPoint(0, 0, 1.0f);
    EXPECT_EQ(table.AddPoint(20, 0, 0.7f), a);
    EXPECT_EQ(table.GetPosition(a), (MDPoint2D{0, 0})) << "a lower priority leaves it";

    const int b = table.AddPoint(1000, 0, 0.4f);
    EXPECT_EQ(table.AddPoint(1020, 0, 0.7f), b);
    EXPECT_EQ(table.AddPoint(1030, 0, 0.5f), b);
    EXPECT_EQ(table.GetPosition(b), (MDPoint2D{1030, 0}));
    EXPECT_EQ(table.GetPoint(b)->priority, 0.4f) << "the priority never changes";

    const int c = table.AddPoint(2027, 0, 1.0f);
    EXPECT_NE(table.AddPoint(2000, 0, 1.0f), c) << "exactly the tolerance apart: two points";
    EXPECT_EQ(table.FindNearest(1013, 0), b);

    EXPECT_EQ(table.GetPosition(99), (MDPoint2D{0, 0}));
    MDLinkPoint fallback;
    EXPECT_EQ(table.GetPoint(-1, &fallback), &fallback);

    int cursor = 0;
    std::vector<int> seen;
    for (int i = table.NextIndex(cursor); i >= 0; i = table.NextIndex(cursor))
        seen.push_back(i);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
    table.Clear();
    cursor = 0;
    EXPECT_EQ(table.NextIndex(cursor), -1);
    EXPECT_EQ(table.AddPoint(5, 5, 1.0f), 0);
    EXPECT_EQ(table.Tolerance(), 27.0);
}

TEST(LinkPoints, ConnectionsStayInAngleOrder) {
    MDLinkPointTable table;
    const int o = table.AddPoint(0, 0, 1);
    const int left = table.AddPoint(-10, 0, 1);
    const int right = table.AddPoint(10, 0, 1);
    const int up = table.AddPoint(0, 10, 1);
    const int down = table.AddPoint(0, -10, 1);

    bool added = false;
    EXPECT_EQ(table.Connect(o, left, &added), 0);
    EXPECT_TRUE(added);
    EXPECT_EQ(table.Connect(o, right, &added), 0);
    EXPECT_EQ(table.Connect(o, up, &added), 1);
    EXPECT_EQ(table.Connect(o, up, &added), 1);
    EXPECT_FALSE(added);
    EXPECT_EQ(table.ConnectBoth(o, up), 0);
    EXPECT_EQ(table.ConnectBoth(o, down), 1);
    EXPECT_EQ(table.Connect(o, 42), -1);

    const MDLinkPoint* p = table.GetPoint(o);
    ASSERT_EQ(p->connections.size(), 4u);
    EXPECT_EQ(p->connections[0].target, right);
    EXPECT_EQ(p->connections[1].target, up);
    EXPECT_EQ(p->connections[2].target, left);
    EXPECT_EQ(p->connections[3].target, down);
    EXPECT_DOUBLE_EQ(p->connections[3].angle, 3 * std::numbers::pi / 2);
    EXPECT_EQ(p->GetAdjacentIndex(3, true), 0);
    EXPECT_EQ(p->GetAdjacentIndex(0, false), 3);
    EXPECT_EQ(p->GetAdjacentIndex(4, true), -1);
    EXPECT_EQ(p->FindConnection(left), 2);
    EXPECT_EQ(p->FindConnection(o), -1);
    // Positions are taken round the ring; -1 (what FindConnection gives for no connection)
    // and a point without connections give an empty connection.
    EXPECT_EQ(p->GetConnection(1).target, up);
    EXPECT_EQ(p->GetConnection(6).target, left);
    EXPECT_EQ(p->GetConnection(-1).target, -1);
    EXPECT_EQ(p->GetConnection(-1).angle, 0.0);
    EXPECT_EQ(MDLinkPoint{}.GetConnection(0).target, -1);

    MDLinkPoint q;
    EXPECT_EQ(q.AddConnection(7, -std::numbers::pi / 2), 0);
    EXPECT_DOUBLE_EQ(q.connections[0].angle, 3 * std::numbers::pi / 2);
}

TEST(LinkPoints, SplitLoopAtDoubledEdges) {
    enum { A, B, C, D, E, X, Y };
    struct Case {
        const char* name;
        std::vector<int> loop;
        std::vector<std::vector<int>> loops;
    };
    const Case cases[] = {
        {"dead end", {A, B, C, D, C, B, E}, {{B, E, A}}},
        {"spike", {A, B, X, Y, X, C}, {{X, C, A, B}}},
        {"triangle", {A, B, C}, {{A, B, C}}},
        {"two entries", {A, B}, {}},
        {"two loops joined by a bridge", {A, B, C, X, D, E, Y, X, C}, {{X, D, E, Y}, {C, A, B}}},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<int>> out;
        EXPECT_EQ(SplitLoopAtDoubledEdges(&out, c.loop), static_cast<int>(c.loops.size()))
            << c.name;
        EXPECT_EQ(out, c.loops) << c.name;
    }
    EXPECT_EQ(SplitLoopAtDoubledEdges(nullptr, {A, B, C, D}), 1);
}
