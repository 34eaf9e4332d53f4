// The floor plan's face division picks its interior parts by name; points and offsets between
// part coordinate systems.
#include "RealWindow.h"

#include "../materials/BoxShape.h"

#include "channel/CommandForm_requests.h"
#include "documents/qw_main_plan.h"
#include "parts/CurrentSelection.h"
#include "view/qw_main/units.h"

#include <gtest/gtest.h>

using namespace tessaline;

namespace {

// Returns the new part's handle so that calls can be nested: the inner call's result becomes the
// parent of the outer one, and parent 0 puts the part at the top level.
int32_t Named(int32_t parent, const char* name) {
    const int32_t part = Kxi_CreateChildParts(parent);
    Kxi_SetPartsName(part, name);
    return part;
}

// Each test runs between its own start and quit of the window. A failed start is a fatal failure
// in SetUp, so GoogleTest skips the test body but still calls TearDown.
class PlanParts : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(e2e::StartRealWindow(QString())); }
    void TearDown() override { e2e::QuitRealWindow(); }
};

TEST_F(PlanParts, TheFloorsInteriorRoomsAreDividedButNotPorchesStairsOrOtherFloors) {
    // Has to run before the first part is created, as it expects an empty result for a tree
    // without a house.
    EXPECT_TRUE(QW_MAIN::PlanPartsToDivide().empty()) << "no house";
    const int32_t house = Named(0, "家");
    const int32_t floor = Named(house, "1階外壁");
    Named(house, "屋根");
    const int32_t interior = Named(floor, "1階インテリア");
    const int32_t ldk = Named(interior, "1階LDK");
    Named(interior, "1階ポーチ");
    Named(interior, "1階階段");
    // Sits in the 1階 interior under a 2階 name, so it must be left out although it is neither porch
    // nor stairs.
    Named(interior, "2階洋室");
    const int32_t second = Named(house, "2階外壁");
    const int32_t bedroom = Named(Named(second, "2階インテリア"), "2階寝室");
    // The vector comparison also fixes the order: the first floor's room comes before the second
    // floor's.
    EXPECT_EQ(QW_MAIN::PlanPartsToDivide(), (std::vector<int32_t>{ldk, bedroom}));

    // An asterisk stands for any run of characters and the rest is literal up to the end of the
    // text: "*階外壁" rejects "1階外壁の扉" because of the trailing "の扉", and the dot in "a.b" does not
    // match the "x" of "axb".
    struct Case {
        const char* text;
        const char* pattern;
        bool match;
    } cases[] = {{"1階外壁", "*階外壁", true}, {"1階外壁の扉", "*階外壁", false},
                 {"1階LDK", "*1階*", true},    {"a.b", "a.b", true},
                 {"axb", "a.b", false},        {"x(1)階段", "*階段", true}};
    for (const Case& c : cases)
        EXPECT_EQ(QW_MAIN::MatchesPattern(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)),
                  c.match)
            << c.text << " ~ " << c.pattern;

    // A house that is not the first top part is no plan.
    while (Kxi_GetChildPartsNum(0) > 0)
        Kxi_DeleteParts(Kxi_GetChildPartsIndex(0, 0));
    // Created first, so it takes index 0 and pushes the otherwise complete house chain to index 1.
    Named(0, "庭");
    Named(Named(Named(Named(0, "家"), "1階外壁"), "1階インテリア"), "1階LDK");
    EXPECT_TRUE(QW_MAIN::PlanPartsToDivide().empty());
}

// The division by its mode: "when the plan allows it" (-1) follows the command channel's
// subdivision flag, any other nonzero mode divides regardless of it, and 0 undoes the division.
TEST_F(PlanParts, TheModeAndTheSubdivisionFlagDecideTheDivision) {
    const int32_t interior = Named(Named(Named(0, "家"), "1階外壁"), "1階インテリア");
    const testfiles::BoxShape room = testfiles::MakeBoxShape(interior, {6000, 5000, 2400});
    Kxi_SetPartsName(room.part, "1階LDK");
    // Counts the polygons of the room's model; dividing its faces raises the number.
    const auto faces = [model = room.model] {
        uint16_t length = 0;
        Kxi_GetPrimtivePolygonArrange(model, 0, 0, &length);
        return int(length);
    };
    const int whole = faces();
    // The steps run in order on the same room, each starting from the state the last one left:
    // mode 0 has something to undo only because the step before it divided.
    const struct {
        int16_t mode;
        bool flag;
        bool divided; // afterwards
    } steps[] = {{-1, false, false}, {-1, true, true}, {0, true, false}, {1, false, true},
                 {0, false, false}};
    for (const auto& s : steps) {
        SCOPED_TRACE(::testing::Message() << "mode " << s.mode << ", flag " << s.flag);
        // Set before the division, which reads the flag when the mode is -1.
        CommandForm::setDividFlg(s.flag);
        QW_MAIN::DividePlanParts(s.mode);
        if (s.divided)
            EXPECT_GT(faces(), whole);
        else
            EXPECT_EQ(faces(), whole);
    }
    CommandForm::setDividFlg(false);
}

TEST_F(PlanParts, DivideLengthIsStoredAndOffsetsSumOnlyPlainParts) {
    Kxi_RegSetDefaultRoot(1);
    int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegCloseKey(key);
    // With no length stored yet the getter returns 1000 and also writes it, which the check for
    // the value then confirms with 0.
    EXPECT_EQ(QW_MAIN::GetDivideLenMax(), 1000);
    key = Kxi_RegOpenKey("Environment");
    EXPECT_EQ(Kxi_RegCheckValue(key, "DivideLenMax"), 0) << "the default is written";
    Kxi_RegCloseKey(key);
    QW_MAIN::SetDivideLenMax(600);
    EXPECT_EQ(QW_MAIN::GetDivideLenMax(), 600);

    // Tiny deviations still count as plain: a rotation of 0.0005 and a scale of 1.0009 pass, while
    // a turn of 30 or a doubled y scale does not.
    struct Case {
        KxVec3 rotation, scale;
        bool plain;
    } cases[] = {{{0, 0, 0}, {1, 1, 1}, true},
                 {{0, 0, 0.0005f}, {1.0009f, 1, 1}, true},
                 {{0, 0, 30}, {1, 1, 1}, false},
                 {{0, 0, 0}, {1, 2, 1}, false}};
    CurrentSelection().LevelPart = 0;
    for (const Case& c : cases) {
        const int32_t parent = Kxi_CreateChildParts(0);
        const KxVec3 at{1000, 0, 0};
        Kxi_SetPartsOffset(parent, &at, &c.rotation, &c.scale);
        const int32_t child = Kxi_CreateChildParts(parent);
        const KxVec3 here{0, 200, 0}, none{0, 0, 0}, one{1, 1, 1};
        // The child itself is unrotated and unscaled, so the parent's transform alone decides the
        // result.
        Kxi_SetPartsOffset(child, &here, &none, &one);
        QW_UTIL::Vector3D p{};
        EXPECT_EQ(QW_MAIN::GetAbsolutePartOffset(child, p), c.plain);
        if (c.plain) {
            EXPECT_NEAR(p.x, 1000, 0.01);
            EXPECT_NEAR(p.y, 200, 0.01);
            // The same place given in the coordinates of part 0: less the parent's 1000 in x and
            // the child's 200 in y it becomes the child's origin. TransferPoint overwrites the
            // point in place.
            QW_UTIL::Vector3D q{1000, 200, 0};
            EXPECT_GT(QW_MAIN::TransferPoint(q, 0, child), 0);
            EXPECT_NEAR(q.x, 0, 0.5);
            EXPECT_NEAR(q.y, 0, 0.5);
        }
    }
}

} // namespace
