// The wheel factor and the wheel on the panes, the pick list that Space steps through and the
// arrow moves of the selection, on the started program without drawing.
#include "../documents/DocsFixture.h"

#include "parts/CurrentSelection.h"
#include "parts/PRT_ALOC.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_panekeys.h"
#include "view/MainWindow_wheel.h"
#include "view/QW_SELECT.h"

#include <cmath>

using namespace tessaline;
using namespace tessaline::testing_docs;

namespace {

class ViewKeys : public Documents {
protected:
    void SetUp() override {
        Documents::SetUp();
        CurrentSelection() = CurrentSelectionState{};
        CommandMode = 1;
    }
};

void SetRate(const char* text) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    if (text)
        Kxi_RegSetValueString(key, "WheelZoomRate", text);
    else
        Kxi_RegDeleteValue(key, "WheelZoomRate");
    Kxi_RegCloseKey(key);
}

float UnitFactor() {
    float f = 0;
    Kxi_GetUnitFactor(&f);
    return f;
}

TEST_F(ViewKeys, TheWheelRateReadsHostileValuesAsTheDefault) {
    const struct {
        const char* stored;
        double rate;
    } cases[] = {{nullptr, 1.2}, {"1.5", 1.5}, {"1", 1.0}, {"abc", 1.2},
                 {"0.5", 1.2},   {"0", 1.2},   {"-3", 1.2}, {"nan", 1.2}};
    for (const auto& c : cases) {
        SetRate(c.stored);
        EXPECT_DOUBLE_EQ(MainWindow::GetWheelZoomRate(), c.rate) << (c.stored ? c.stored : "-");
    }
    SetRate(nullptr);
    MainWindow::GetWheelZoomRate();
    bool present = false;
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    present = Kxi_RegCheckValue(key, "WheelZoomRate") == 0;
    Kxi_RegCloseKey(key);
    EXPECT_TRUE(present) << "a missing rate is written with its default";
}

TEST_F(ViewKeys, TheWheelScalesThePlanByNotchesAndRateOneStopsIt) {
    SetRate("1.2");
    Kxi_SetUnitFactor(10.0f);
    MainWindow::WheelOnPane(2, 240); // two notches away from the user: 1.4, not 1.44
    EXPECT_NEAR(UnitFactor(), 10.0f / 1.4f, 1e-3);
    MainWindow::WheelOnPane(2, -120);
    EXPECT_NEAR(UnitFactor(), 10.0f / 1.4f * 1.2f, 1e-3);
    SetRate("1");
    const float before = UnitFactor();
    MainWindow::WheelOnPane(2, 120);
    MainWindow::WheelOnPane(3, 120);
    EXPECT_FLOAT_EQ(UnitFactor(), before);
}

TEST_F(ViewKeys, ThePickListStepsRoundAndAMissEmptiesIt) {
    // Three boxes one above the other, hit by one ray from above.
    std::vector<int32_t> parts;
    for (int i = 0; i < 3; ++i) {
        const int32_t p = AddBoxPart("箱");
        const KxVec3 at{0, 0, 1000.0f * i}, r{0, 0, 0}, s{1, 1, 1};
        Kxi_SetPartsOffset(p, &at, &r, &s);
        parts.push_back(p);
    }
    int32_t part = -1, model = -1, shape = -1, a = 0, b = 0, c = 0, d = 0;
    float dist = 0;
    const QW_UTIL::Vector3D from{500, 400, 10000}, down{0, 0, -1};
    ASSERT_EQ(QW_SELECT::SelectAt(0, from, down, 0, part, model, shape, a, b, c, dist, 1, 0), 0);
    const int32_t n = QW_SELECT::GetPickCount();
    ASSERT_EQ(n, Kxi_SelectNum());
    ASSERT_GE(n, 3) << "every box is hit";
    std::vector<std::pair<int32_t, float>> seen;
    for (int i = 0; i < n + 2; ++i) {
        ASSERT_EQ(QW_SELECT::GetNextPick(part, model, shape, a, b, c, d, dist), 0);
        seen.push_back({part, dist});
    }
    EXPECT_EQ(seen.front().first, parts[2]) << "the nearest first";
    EXPECT_EQ(seen[size_t(n)], seen[0]) << "after the last, the first again";
    EXPECT_EQ(seen[size_t(n) + 1], seen[1]);
    std::vector<int32_t> hitParts;
    for (int i = 0; i < n; ++i)
        if (hitParts.empty() || hitParts.back() != seen[size_t(i)].first)
            hitParts.push_back(seen[size_t(i)].first);
    EXPECT_EQ(hitParts, (std::vector<int32_t>{parts[2], parts[1], parts[0]}));

    // Without the list flag no list is left; a miss leaves none either.
    QW_SELECT::SelectAt(0, from, down, 0, part, model, shape, a, b, c, dist, 0, 0);
    EXPECT_EQ(QW_SELECT::GetNextPick(part, model, shape, a, b, c, d, dist), -1);
    const QW_UTIL::Vector3D away{90000, 90000, 10000};
    EXPECT_EQ(QW_SELECT::SelectAt(0, away, down, 0, part, model, shape, a, b, c, dist, 1, 0), -1);
    EXPECT_EQ(QW_SELECT::GetPickCount(), 0);
}

TEST_F(ViewKeys, ArrowsMoveByHalfAGridStepPerPaneAndModifier) {
    const int32_t desk = AddBoxPart("机");
    auto& s = CurrentSelection();
    s.SelectedPart = desk;
    Kxi_SelectParts(desk);
    CommandMode = 2;
    float grid = 0;
    Kxi_GetGridInterval(&grid);
    ASSERT_GT(grid, 0);
    const struct {
        int16_t pane, key, shift;
        float dx, dy, dz;
    } cases[] = {
        {2, 39, 0, 0.5f, 0, 0},   // plan: right is +x
        {2, 38, 0, 0, 0.5f, 0},   // plan: up is +y
        {0, 38, 0, 0, 0, 0.5f},   // front: up is +z
        {1, 37, 0, 0, -0.5f, 0},  // side: left is -y
        {2, 39, 1, 0.1f, 0, 0},   // Shift: a tenth
        {3, 40, 0, 0, -0.5f, 0},  // perspective in the X-Y plane moves as the plan
    };
    for (const auto& c : cases) {
        KxVec3 p0{}, r{}, z{};
        Kxi_GetPartsOffset(desk, &p0, &r, &z);
        MainWindow::LastPressedPane = c.pane;
        MainWindow::DrawAreaPicture_KeyDown(c.pane, c.key, c.shift);
        KxVec3 p1{};
        Kxi_GetPartsOffset(desk, &p1, &r, &z);
        EXPECT_NEAR(p1.x - p0.x, c.dx * grid, 1e-3) << c.pane << " " << c.key;
        EXPECT_NEAR(p1.y - p0.y, c.dy * grid, 1e-3) << c.pane << " " << c.key;
        EXPECT_NEAR(p1.z - p0.z, c.dz * grid, 1e-3) << c.pane << " " << c.key;
    }
    EXPECT_EQ(Undo().UndoType(1), 3);

    // Alt with Left halves the size; a locked part does not move at all.
    KxVec3 p{}, r{}, z0{};
    Kxi_GetPartsOffset(desk, &p, &r, &z0);
    MainWindow::DrawAreaPicture_KeyDown(2, 37, 4);
    KxVec3 z1{};
    Kxi_GetPartsOffset(desk, &p, &r, &z1);
    EXPECT_NEAR(z1.x, z0.x * 0.5f, 1e-4);
    PRT_ALOC::SetHandleLock(1);
    KxVec3 before{};
    Kxi_GetPartsOffset(desk, &before, &r, &z1);
    MainWindow::DrawAreaPicture_KeyDown(2, 39, 0);
    Kxi_GetPartsOffset(desk, &p, &r, &z1);
    EXPECT_FLOAT_EQ(p.x, before.x);
}

} // namespace
