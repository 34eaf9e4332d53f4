/*
 * Checks the main toolbar's viewpoint list on a loaded window, from the texts it shows to the
 * camera its entries set. The window tests register views or add floors, call
 * VIW_MAIN::RebuildViewpointCombo so that the list follows, pick an entry and read the current
 * camera, view (0, 0), back from the engine. A position in the list is also the position in
 * ViewComboTable, where presets hold negative numbers and registered views their engine handle.
 * The last test needs no window, because it only compares the results of one direction function.
 */
#include "MainWindowFixture.h"
#include "../documents/DocsFixture.h"

#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_toolbar_state.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/ViewState.h"
#include "view/clsVidiviViews.h"
#include "viewpoints/Viw_NameForm.h"

#include <controls/Bar3DCR3.h>
#include <kx3d/kx3d.h>
#include <tltest/qt_print.h>

#include <QComboBox>
#include <QSignalBlocker>

#include <cmath>
#include <vector>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

controls::Bar3DCR3& Bar() {
    return *MainWindow::Controls().MainToolBar;
}
QStringList Entries() {
    QStringList out;
    for (int16_t i = 0; i < Bar().ComboListCount(MainWindow::kViewComboItem); ++i)
        out << Bar().ComboItemText(MainWindow::kViewComboItem, i);
    return out;
}
KxVec3 Direction() {
    KxVec3 eye{}, dir{};
    float fov = 0, bank = 0, distance = 0;
    char name[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetView(0, 0, &eye, &dir, &fov, &bank, &distance, name);
    // Views may be set with a direction of any length, so it is brought to length 1 before
    // comparing. A zero direction would give NaN, which fails every EXPECT_NEAR.
    const float n = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
    return {dir.x / n, dir.y / n, dir.z / n};
}

TEST_F(LoadedMainWindow, ViewpointListHoldsPresetsAndRegisteredViews) {
    KxVec3 eye{1000, -3000, 1500}, dir{0, 1, -0.2f}, hall{1, 0, 0};
    const int32_t a = Kxi_CreateView(1);
    Kxi_SetView(1, a, &eye, &hall, 60, 0, 3000, "玄関");
    const int32_t b = Kxi_CreateView(1);
    Kxi_SetView(1, b, &eye, &dir, 60, 0, 3000, "庭から");
    VIW_MAIN::RebuildViewpointCombo();
    const QStringList e = Entries();
    // 11 is the current view at entry 0, eight presets and the two views registered above.
    ASSERT_EQ(e.size(), 11);
    EXPECT_EQ(e.mid(1, 8),
              QStringList({"保存時の視点", "真上から", "正面から20°", "背面から20°", "左側から20°",
                           "右側から20°", "斜め 左から 45°", "斜め 右から 45°"}));
    EXPECT_EQ(e.mid(9), QStringList({"玄関", "庭から"}));
    const auto& t = View().ViewComboTable;
    // At least, not exactly: the table may be longer than the list, as the next test shows.
    ASSERT_GE(t.size(), 11u);
    for (int j = 1; j <= 8; ++j)
        EXPECT_EQ(t[size_t(j)], -j);
    EXPECT_EQ(t[9], a);
    EXPECT_EQ(t[10], b);
    EXPECT_EQ(Bar().ComboListIndex(MainWindow::kViewComboItem), 0);

    // Choosing the registered view makes it the current camera, as one undo step.
    const int32_t before = Undo().UndoLevel();
    // Entry 10 is view b, whose look falls 0.2 for each 1 along y. View a at entry 9 looks along
    // x, so picking the wrong line would fail the checks.
    Bar().ChooseComboEntry(MainWindow::kViewComboItem, 10);
    const KxVec3 d = Direction();
    EXPECT_NEAR(d.x, 0, 1e-3);
    EXPECT_NEAR(d.z / d.y, -0.2f, 1e-3);
    EXPECT_EQ(Undo().UndoLevel(), before + 1);
    EXPECT_EQ(Undo().UndoCaption(1), "視点変更");
}

// With the registered views gone again the table is back to its ten positions, the last of
// them belonging to no entry.
TEST_F(LoadedMainWindow, TheViewTableShrinksBackWhenTheRegisteredViewsAreGone) {
    KxVec3 eye{1000, -3000, 1500}, dir{0, 1, 0};
    int32_t views[3];
    for (int32_t& v : views) {
        v = Kxi_CreateView(1);
        Kxi_SetView(1, v, &eye, &dir, 60, 0, 3000, "登録");
    }
    VIW_MAIN::RebuildViewpointCombo();
    // Three views make 12 entries (1 + 8 + 3), and the table has one position more.
    ASSERT_EQ(View().ViewComboTable.size(), 13u);
    for (int k = 2; k >= 0; --k)
        Kxi_DeleteView(1, views[k]);
    VIW_MAIN::RebuildViewpointCombo();
    EXPECT_EQ(Entries().size(), 9);
    ASSERT_EQ(View().ViewComboTable.size(), 10u);
    for (int j = 1; j <= 8; ++j)
        EXPECT_EQ(View().ViewComboTable[size_t(j)], -j);
}

TEST_F(LoadedMainWindow, FixedPresetsTurnTheCameraAndKeepTheEye) {
    VIW_MAIN::RebuildViewpointCombo();
    struct Case {
        int16_t entry;
        float x, y, z; // the direction wanted, before normalising
    };
    // The lengths do not matter, only the slopes. Entry 3 has length 4.848 and becomes (0, 0.940,
    // -0.342), 20 degrees downward; entry 7 becomes (0.5, 0.5, -0.707), 45 degrees downward.
    const Case cases[] = {{2, 0, 0.01f, -0.9f},          {3, 0, 4.5557f, -1.6581f},
                          {4, 0, -4.5557f, -1.6581f},    {5, 4.5557f, 0, -1.6581f},
                          {6, -4.5557f, 0, -1.6581f},    {7, 2.424f, 2.4241f, -3.4281f},
                          {8, -2.4241f, 2.424f, -3.4281f}};
    // Each case starts from the camera the previous one left, so a preset has to set its direction
    // outright and not turn relative to the present one.
    for (const Case& c : cases) {
        Bar().ChooseComboEntry(MainWindow::kViewComboItem, c.entry);
        const KxVec3 d = Direction();
        const float n = std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z);
        EXPECT_NEAR(d.x, c.x / n, 2e-3) << c.entry;
        EXPECT_NEAR(d.y, c.y / n, 2e-3) << c.entry;
        EXPECT_NEAR(d.z, c.z / n, 2e-3) << c.entry;
    }
    // Entry 0 is the current view: nothing changes and no undo step is kept.
    const KxVec3 was = Direction();
    const int32_t level = Undo().UndoLevel();
    // The handler is called directly, past the combo box, which also allows an index that the list
    // does not hold.
    MainWindow::MainToolBar_ViewComboSelect(0);
    EXPECT_NEAR(Direction().z, was.z, 1e-6);
    EXPECT_EQ(Undo().UndoLevel(), level);
    // Out of the table: nothing either.
    MainWindow::MainToolBar_ViewComboSelect(500);
    EXPECT_EQ(Undo().UndoLevel(), level);
}

// With the floors of a floor plan the side presets are the compass ones: each looks level from
// its side of the house (north along +Y). The low preset looks level from half the model's
// height, which the fit to the pane keeps.
TEST_F(LoadedMainWindow, CompassPresetsLookLevelFromTheirSideAndTheLowPresetHalvesTheHeight) {
    QComboBox* layers = MainWindow::form().AllocateCombo;
    ASSERT_NE(layers, nullptr);
    // Remembered so that the floors added here can be taken off the end again.
    const int kept = layers->count();
    {
        // Keeps the combo's own change handlers from running, so the viewpoint list changes only
        // at the explicit rebuild.
        const QSignalBlocker quiet(layers);
        while (layers->count() < 2)
            layers->addItem(QStringLiteral("%1階").arg(layers->count() + 1));
    }
    // The expected directions below lie along the axes, which holds only while north is +Y.
    View().NorthAngle = 0;
    VIW_MAIN::RebuildViewpointCombo();
    EXPECT_EQ(Entries().mid(3, 4), QStringList({"東側から", "西側から", "南側から", "北側から"}));
    const struct {
        int16_t entry;
        // The look points away from the side it is named for: from the east, at +X, the camera
        // looks toward -X.
        float x, y;
    } sides[] = {{3, -1, 0}, {4, 1, 0}, {5, 0, 1}, {6, 0, -1}};
    for (const auto& c : sides) {
        Bar().ChooseComboEntry(MainWindow::kViewComboItem, c.entry);
        const KxVec3 d = Direction();
        EXPECT_NEAR(d.x, c.x, 1e-3) << c.entry;
        EXPECT_NEAR(d.y, c.y, 1e-3) << c.entry;
        EXPECT_NEAR(d.z, 0, 1e-3) << c.entry;
    }
    {
        const QSignalBlocker quiet(layers);
        while (layers->count() > kept)
            layers->removeItem(layers->count() - 1);
    }
    VIW_MAIN::RebuildViewpointCombo();

    testing_docs::AddBoxPart("棚");
    KxVec3 eye{1200, -4000, 1500}, dir{0, 1, -0.3f};
    // Starts at another height and tilted downward, so that the preset has to change both for the
    // checks to pass.
    Kxi_SetView(0, 0, &eye, &dir, 60, 0, 3000, "現在の視点");
    KxVec3 corner{};
    Kxi_GetPartsBoundary(0, 1, &corner);
    ASSERT_GT(corner.z, 100) << "the loaded model stands above the floor";
    // Called by number, since the list's own presets end at 8.
    MainWindow::Mai_FixedViewChange(9);
    KxVec3 e{}, d{};
    float fov = 0, bank = 0, distance = 0;
    char name[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetView(0, 0, &e, &d, &fov, &bank, &distance, name);
    EXPECT_NEAR(e.z, corner.z / 2, 1);
    EXPECT_NEAR(Direction().z, 0, 1e-3);
}

// A registered view's menu entry picks its line of the list past the presets and the floor-plan
// views.
TEST_F(LoadedMainWindow, ARegisteredViewsMenuEntryPicksItsLinePastTheFloorPlanViews) {
    const float at[3] = {0, -5000, 1500}, ahead[3] = {0, 1, 0};
    clsVidiviViews::Add(5, at, ahead, 45, 0, 3000, QStringLiteral("居間"));
    clsVidiviViews::Add(6, at, ahead, 50, 0, 2000, QStringLiteral("寝室"));
    KxVec3 eye{1000, -3000, 1500};
    // The four views share one eye and one name, so only the direction tells which of them was
    // picked.
    const KxVec3 dirs[] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
    std::vector<int32_t> views;
    for (const KxVec3& dir : dirs) {
        views.push_back(Kxi_CreateView(1));
        Kxi_SetView(1, views.back(), &eye, &dir, 60, 0, 3000, "登録");
    }
    VIW_MAIN::RebuildViewpointCombo();
    MainWindow::Mai_ViewPointToMenu();
    ASSERT_EQ(Entries().size(), 9 + 2 + 4);
    MainWindow::ViewData_Click(3);
    EXPECT_EQ(Bar().ComboListIndex(MainWindow::kViewComboItem), 13);
    const KxVec3 d = Direction();
    EXPECT_NEAR(d.x, -1, 1e-3);
    EXPECT_NEAR(d.y, 0, 1e-3);
    for (int32_t v : views)
        Kxi_DeleteView(1, v);
    clsVidiviViews::Clear();
    // Rebuilt after the deletions so that the list and its table keep no handle of a deleted view.
    VIW_MAIN::RebuildViewpointCombo();
}

TEST(ElevationDirection, OfEachPaneSide) {
    struct Case {
        int16_t view, side;
        double dx, dy;
    };
    // A side of -1 turns the direction round. View 2 is neither elevation, and the 7s put in
    // beforehand must come back untouched.
    const Case cases[] = {{0, 0, 0, 1}, {0, -1, 0, -1}, {1, 0, -1, 0}, {1, -1, 1, 0}, {2, 0, 7, 7}};
    for (const Case& c : cases) {
        double dx = 7, dy = 7;
        MainWindow::GetElevationDirection(c.view, c.side, dx, dy);
        EXPECT_EQ(dx, c.dx) << c.view << c.side;
        EXPECT_EQ(dy, c.dy) << c.view << c.side;
    }
}

} // namespace
