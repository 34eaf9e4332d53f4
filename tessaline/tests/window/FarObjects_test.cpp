// Far-object removal on a fixture: parts and shapes far out of the model go, work parts stay.
#include "RealWindow.h"

#include "documents/qw_main_far_objects.h"
#include "lighting/LIT_MAIN.h"
#include "parts/CurrentSelection.h"
#include "parts/MainWindow_levels.h"
#include "ui/QW_UICTL_floorlists.h"
#include "ui/UiState.h"

#include <gtest/gtest.h>

using namespace tessaline;

namespace {

int32_t BoxPart(int32_t parent, float x, const char* name, float edge = 1000) {
    const int32_t part = Kxi_CreateChildParts(parent);
    const int32_t model = Kxi_CreateModel();
    Kxi_AddModel(part, model);
    const int32_t shape = Kxi_CreateShape(model, 2);
    const KxVec3 pos{x, 0, 0}, rot{0, 0, 0}, size{edge, edge, edge};
    Kxi_SetShapeOffset(model, shape, &pos, &rot, &size);
    Kxi_FixShape(model, shape);
    Kxi_SetPartsName(part, name);
    return part;
}

bool Present(int32_t parent, const char* name) {
    for (int32_t i = 0, n = Kxi_GetChildPartsNum(parent); i < n; ++i) {
        char text[KX_TEXT_CAPACITY] = {};
        Kxi_GetPartsName(Kxi_GetChildPartsIndex(parent, i), text);
        if (std::string(text) == name)
            return true;
    }
    return false;
}

TEST(FarObjects, BoxesApartOnAnyAxisAreFar) {
    using QW_MAIN::Box;
    struct Case {
        Box a, b;
        bool far;
    } cases[] = {
        {{{0, 0, 0}, {10, 10, 10}}, {{200000, 0, 0}, {200010, 10, 10}}, true},
        {{{0, 0, 0}, {10, 10, 10}}, {{5, 5, 5}, {20, 20, 20}}, false},
        {{{0, 0, 0}, {10, 10, 10}}, {{10, 150010, 0}, {20, 150020, 10}}, true}, // touch on x
        {{{0, 0, 0}, {10, 10, 10}}, {{0, 99999, 0}, {10, 100000, 10}}, false},
        {{{-300000, 0, 0}, {-299990, 10, 10}}, {{0, 0, 0}, {10, 10, 10}}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QW_MAIN::IsBoxFarFrom(c.a, c.b, QW_MAIN::kFarGap), c.far);
        EXPECT_EQ(QW_MAIN::IsBoxFarFrom(c.b, c.a, QW_MAIN::kFarGap), c.far);
    }
}

TEST(FarObjects, TheStrayPartGoesTheRestAndWorkPartsStay) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    // 90 m wide with a part 50 m away: below the gap, nothing is looked at.
    BoxPart(0, 0, "A");
    BoxPart(0, 90000, "near");
    EXPECT_FALSE(QW_MAIN::DeleteFarPartsAndShapes());
    EXPECT_TRUE(Present(0, "near"));

    BoxPart(0, 2000, "B");
    BoxPart(0, 290000, "C");
    const int32_t work = BoxPart(0, -400000, "work");
    Kxi_SetWorkPartsID(work, 5, 0);
    EXPECT_TRUE(QW_MAIN::DeleteFarPartsAndShapes());
    EXPECT_TRUE(Present(0, "A"));
    EXPECT_TRUE(Present(0, "B"));
    EXPECT_TRUE(Present(0, "near"));
    EXPECT_FALSE(Present(0, "C"));
    EXPECT_TRUE(Present(0, "work")) << "a floor-plan work part is never deleted";

    // A far shape at the end of the top part's shape list goes too.
    int32_t model = Kxi_GetPartsModelIndex(0);
    if (model < 0) {
        model = Kxi_CreateModel();
        Kxi_AddModel(0, model);
    }
    const int32_t shapes = Kxi_GetShapeNum(model);
    const KxVec3 rot{0, 0, 0}, size{1000, 1000, 1000};
    for (const KxVec3& pos : {KxVec3{1500, 0, 0}, KxVec3{0, 500000, 0}}) {
        const int32_t s = Kxi_CreateShape(model, 2);
        Kxi_SetShapeOffset(model, s, &pos, &rot, &size);
        Kxi_FixShape(model, s);
    }
    EXPECT_TRUE(QW_MAIN::DeleteFarChildren(0, QW_MAIN::kFarGap));
    EXPECT_EQ(Kxi_GetShapeNum(model), shapes + 1);
    e2e::QuitRealWindow();
}

// The gap is 100 m whatever unit the model is shown in: lengths come in the display unit.
TEST(FarObjects, TheGapIsAHundredMetresInEveryDisplayUnit) {
    struct Row {
        int32_t unit;
        float perMetre;
    };
    for (const Row row : {Row{KX_UNIT_MM, 1000}, Row{KX_UNIT_CM, 100}, Row{KX_UNIT_M, 1}}) {
        SCOPED_TRACE(row.unit);
        ASSERT_TRUE(e2e::StartRealWindow(QString()));
        Kxi_SetUnit(row.unit);
        const float m = row.perMetre;
        // 90 m wide with a part 50 m away: below the gap, nothing is looked at.
        BoxPart(0, 0, "A", m);
        BoxPart(0, 90 * m, "near", m);
        EXPECT_FALSE(QW_MAIN::DeleteFarPartsAndShapes());
        EXPECT_TRUE(Present(0, "near"));
        // A part 200 m beyond the rest goes; the rest stays.
        BoxPart(0, 2 * m, "B", m);
        BoxPart(0, 290 * m, "C", m);
        EXPECT_TRUE(QW_MAIN::DeleteFarPartsAndShapes());
        EXPECT_FALSE(Present(0, "C"));
        EXPECT_TRUE(Present(0, "A"));
        EXPECT_TRUE(Present(0, "B"));
        EXPECT_TRUE(Present(0, "near"));
        Kxi_SetUnit(KX_UNIT_MM);
        e2e::QuitRealWindow();
    }
}

// Far takes a neighbour: of two objects far apart and alone under their parent, the first is
// far from the second, but the second has nothing left to be far from and stays.
TEST(FarObjects, TheLastObjectLeftUnderItsParentStays) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    BoxPart(0, 0, "house");
    BoxPart(0, 150000, "garage");
    EXPECT_TRUE(QW_MAIN::DeleteFarPartsAndShapes());
    EXPECT_EQ(Kxi_GetChildPartsNum(0), 1) << "one of the two stays";
    EXPECT_TRUE(Present(0, "garage"));
    e2e::QuitRealWindow();
}

// Under a placement part of the floor plan a stray part goes with its light; the level the
// user worked in, inside it, moves back to the top, and the floor lists are rebuilt.
TEST(FarObjects, AStrayUnderAFloorPartGoesWithItsLightAndTheLevelMovesUp) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    const int32_t floor = Kxi_CreateChildParts(0);
    Kxi_SetPartsName(floor, "1階インテリア");
    Kxi_SetWorkPartsID(floor, (1 << 28) | 3, 0);
    BoxPart(floor, 0, "sofa");
    BoxPart(floor, 1500, "table");
    const int32_t stray = BoxPart(floor, 400000, "stray");
    const int32_t inside = BoxPart(stray, 400000, "cushion");
    const int32_t light = LIT_MAIN::CreatePartsLight(stray, KxExtendLightInfo{});
    ASSERT_GT(light, 0);
    ASSERT_EQ(Kxi_GetPartsLightIndex(stray), light);
    Ui().FloorInteriorParts[1] = floor;
    MainWindow::Mai_DispSelectLevel(inside, 0);
    ASSERT_EQ(CurrentSelection().LevelPart, inside);

    EXPECT_TRUE(QW_MAIN::DeleteFarPartsAndShapes());
    EXPECT_FALSE(Present(floor, "stray"));
    EXPECT_TRUE(Present(floor, "sofa"));
    EXPECT_TRUE(Present(floor, "table"));
    char name[KX_TEXT_CAPACITY] = {};
    EXPECT_LT(Kxi_GetLightName(light, name), 0) << "the stray's light went with it";
    EXPECT_EQ(Kxi_CheckPartsIndex(CurrentSelection().LevelPart), 0);
    EXPECT_NE(CurrentSelection().LevelPart, inside);
    e2e::QuitRealWindow();
}

// A part that is no work part of the floor plan is not looked under, even where a floor list
// names it: its own work-part id (-1) is no mark.
TEST(FarObjects, NothingGoesUnderAPartThatIsNoWorkPart) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    const int32_t plain = Kxi_CreateChildParts(0);
    Kxi_SetPartsName(plain, "1階インテリア");
    int32_t id = 0, flags = 0;
    ASSERT_GE(Kxi_GetWorkPartsID(plain, &id, &flags), 0);
    ASSERT_EQ(id, -1);
    BoxPart(plain, 0, "sofa");
    BoxPart(plain, 1500, "table");
    BoxPart(plain, 400000, "stray");
    Ui().FloorInteriorParts[1] = plain;
    EXPECT_FALSE(QW_MAIN::DeleteFarPartsAndShapes());
    EXPECT_TRUE(Present(plain, "stray"));
    EXPECT_EQ(Kxi_GetChildPartsNum(plain), 3);
    e2e::QuitRealWindow();
}

} // namespace
