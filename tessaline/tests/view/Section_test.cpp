// Section views on the loaded main window: the camera and clips from a near and a far line on
// the plan (vertical, horizontal, oblique), the Shift snap of the near end, the points that are
// ignored, the line hit test, the guide's switch, and the command "断面(&T)" from its clicks
// to the restored clips; the measure mode and the walk-path drawing switches beside it.
#include "../ui/MainWindowFixture.h"
#include "PointerRecorder.h"

#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_measure.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/clsSection.h"
#include "view/qw_main/redraw.h"
#include "viewpoints/Viw_LinePath.h"
#include "viewpoints/Viw_SectionForm.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/RunModal.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <cmath>
#include <set>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

struct Camera {
    KxVec3 eye{}, dir{};
    float fov = 0, dist = 0;
};

// Reads view 0 of the engine, the perspective camera that the section command changes. The bank
// and the name have to be passed as well but are dropped.
Camera Current() {
    Camera c;
    float bank = 0;
    char name[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetView(0, 0, &c.eye, &c.dir, &c.fov, &bank, &c.dist, name);
    return c;
}

// Pane 2 is the plan; the result depends on that pane's size and on what it shows at the time of
// the call.
KxVec3 Model(float x, float y) {
    KxVec3 p{};
    Kxi_GetVirtualCoordinates(2, x, y, &p);
    return p;
}

// Height is left out because the eye stands at a height of its own, while points picked on the
// plan are compared by x and y.
double Flat(const KxVec3& a, const KxVec3& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The engine's clipping: its mode, the near distance, and the far one where clipping is on.
void ExpectClipping(int32_t mode, float nearClip, float farClip) {
    float n = 0, f = 0;
    Kxi_GetNearClip(1, &n);
    Kxi_GetFarClip(1, &f);
    EXPECT_EQ(Kxi_GetClippingMode(), mode);
    EXPECT_NEAR(n, nearClip, 0.01);
    if (mode == 1) {
        EXPECT_NEAR(f, farClip, 0.1);
    }
}

// Gives each test the same start: a sized plan, a box, a slanted perspective camera and no guide
// dialog. The engine and View() are shared state, so what a test changes there has to be set again
// or taken down.
class SectionTest : public LoadedMainWindow {
protected:
    void SetUp() override {
        LoadedMainWindow::SetUp();
        // The clicks in these tests are pixels of a 400 by 300 plan, so the size must be set
        // before a point is turned into model coordinates.
        Kxi_SetScreenSize(2, 400, 300);
        // A box to cut through, and a camera looking down at it.
        const int32_t part = Kxi_CreateChildParts(0);
        const int32_t model = Kxi_CreateModel();
        Kxi_AddModel(part, model);
        const int32_t shape = Kxi_CreateShape(model, KX_SHAPE_BOX);
        const KxVec3 pos{0, 0, 0}, rot{0, 0, 0}, size{6000, 4000, 2400};
        Kxi_SetShapeOffset(model, shape, &pos, &rot, &size);
        // The camera looks along positive y and down by half as much, so a test can tell whether
        // the command has levelled it.
        const KxVec3 eye{0, -9000, 5000}, dir{0, 1, -0.5f};
        Kxi_SetView(0, 0, &eye, &dir, 60, 0, 3000, "現在の視点");
        // With the switch off, ShowForm answers true without opening a dialog, so the tests need
        // no modal runner to get past it.
        Viw_SectionForm::SetShowGuide(false);
    }
    // A failed ASSERT leaves a test early, perhaps with a section still being picked, so the
    // section state is cleared here, before the window itself is taken down.
    void TearDown() override {
        View().m_clsSection.reset();
        View().m_SectionView = false;
        View().SectionClips = {};
        LoadedMainWindow::TearDown();
    }
};

TEST_F(SectionTest, TwoPlanLinesGiveALevelCameraFacingTheFarLineWithTheSliceClipped) {
    struct Case {
        const char* what;
        float n0x, n0y, n1x, n1y, fx, fy;
    };
    const Case cases[] = {
        {"vertical near line, far to the right", 150, 80, 150, 220, 260, 120},
        {"horizontal near line, far above", 120, 200, 280, 200, 140, 90},
        {"oblique near line, far below-left", 140, 80, 260, 170, 130, 220},
        {"far click beside the near line's ends", 150, 100, 250, 100, 380, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clsSection s;
        // AddPoint takes its coordinates by reference and may move them, as the Shift snap does,
        // so the constants of the case are copied first.
        float x = c.n0x, y = c.n0y;
        s.AddPoint(x, y, 0);
        x = c.n1x, y = c.n1y;
        s.AddPoint(x, y, 0);
        x = c.fx, y = c.fy;
        s.AddPoint(x, y, 0);
        ASSERT_EQ(s.GetStatus(), 3);
        // The far line is the near line moved sideways until it passes through the third click. In
        // the first case the near line runs from (150,80) to (150,220) and the click is at x =
        // 260, so the far line runs from (260,80) to (260,220).
        std::array<clsSection::PanePoint, 2> nearP{}, farP{};
        s.GetEndPoints(nearP, farP);
        EXPECT_NEAR(clsSection::PointDistance(farP[0], farP[1]),
                    clsSection::PointDistance(nearP[0], nearP[1]), 0.01)
            << "the far line has the near line's length";
        // Clipping is turned off first, so that mode 1 further down can come from CalcSectionView
        // alone.
        Kxi_SetClippingMode(0);
        ASSERT_TRUE(s.CalcSectionView());
        const Camera cam = Current();
        const KxVec3 a = Model(c.n0x, c.n0y), b = Model(c.n1x, c.n1y);
        // farP[0] lies straight across from the first near end, so the distance from a to f is the
        // depth of the slice and not a slanted one.
        const KxVec3 f = Model(farP[0].x, farP[0].y);
        const KxVec3 mid{(a.x + b.x) / 2, (a.y + b.y) / 2, 0};
        const double len = std::hypot(cam.dir.x, cam.dir.y);
        ASSERT_GT(len, 0);
        EXPECT_EQ(cam.dir.z, 0) << "level";
        // Divided by the length of the direction, the dot product is how far the near line runs
        // along the line of sight, in model units. It may be off by one unit, since the picks went
        // through pixels.
        EXPECT_NEAR((cam.dir.x * (b.x - a.x) + cam.dir.y * (b.y - a.y)) / len, 0, 1.0)
            << "square to the near line";
        // Being square to the near line leaves two opposite directions; the sign of this product
        // tells them apart.
        EXPECT_GT(cam.dir.x * (f.x - a.x) + cam.dir.y * (f.y - a.y), 0) << "looks toward the far line";
        float nearClip = 0, farClip = 0;
        Kxi_GetNearClip(1, &nearClip);
        Kxi_GetFarClip(1, &farClip);
        EXPECT_EQ(Kxi_GetClippingMode(), 1);
        const double dn = Flat(cam.eye, mid);
        EXPECT_NEAR(nearClip, dn, 0.01 * dn) << "the near clip stands on the near line";
        EXPECT_NEAR(farClip - nearClip, Flat(a, f), 0.01 * Flat(a, f) + 1) << "the slice's depth";
        // Half the width seen at the near line is its distance times the tangent of half the field
        // of view. At 60 degrees and a distance of 1000, for example, the view is about 2 * 577 =
        // 1155 wide.
        const double half = std::tan(cam.fov / 2 * 3.14159265358979 / 180) * dn;
        EXPECT_NEAR(2 * half, Flat(a, b), 0.02 * Flat(a, b)) << "the near line fills the view";
    }
}

// The lines are always clicked on the plan: a section whose diagrams go to another pane still
// takes its model points, and so its camera, from the plan.
TEST_F(SectionTest, TheViewIndexMovesOnlyTheDiagramsNotTheModelPoints) {
    // SetUp gives a size to the plan only, and one of the two sections below sends its diagrams to
    // pane 0.
    Kxi_SetScreenSize(0, 400, 300);
    const auto cameraFor = [](int32_t viewIndex) {
        const KxVec3 eye{0, -9000, 5000}, dir{0, 1, -0.5f};
        // Each run starts from the same camera, so the view set by the first cannot make the
        // second agree with it.
        Kxi_SetView(0, 0, &eye, &dir, 60, 0, 3000, "現在の視点");
        clsSection s;
        s.SetViewIndex(viewIndex);
        const float clicks[3][2] = {{140, 80}, {260, 170}, {130, 220}};
        for (const auto& c : clicks) {
            float x = c[0], y = c[1];
            s.AddPoint(x, y, 0);
        }
        EXPECT_TRUE(s.CalcSectionView());
        return Current();
    };
    const Camera plan = cameraFor(2), front = cameraFor(0);
    const auto same = [](const KxVec3& a, const KxVec3& b) {
        EXPECT_FLOAT_EQ(a.x, b.x);
        EXPECT_FLOAT_EQ(a.y, b.y);
        EXPECT_FLOAT_EQ(a.z, b.z);
    };
    same(front.eye, plan.eye);
    same(front.dir, plan.dir);
    EXPECT_FLOAT_EQ(front.dist, plan.dist);
}

// Near a diagonal the end keeps its distance from the start: at 40 degrees (276.60, 85.72) moves
// to (270.71, 79.29). Near an axis only one coordinate is replaced by the start's: at 70 degrees
// (234.20, 56.03) becomes (200, 56.03), so the line gets a little shorter.
TEST_F(SectionTest, ShiftSnapsTheNearEndToTheNearestOfEightDirections) {
    struct Case {
        double degrees;
        double wantDegrees; // NaN where only one coordinate is pinned
        const char* pinned;
    };
    const double nan = std::nan("");
    const Case cases[] = {{40, 45, ""},   {-40, -45, ""},  {140, 135, ""},
                          {70, nan, "x"}, {10, nan, "y"},  {170, nan, "y"}};
    const float sx = 200, sy = 150, r = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        clsSection s;
        float x = sx, y = sy;
        s.AddPoint(x, y, 0);
        const double t = c.degrees * 3.14159265358979 / 180;
        x = float(sx + r * std::cos(t));
        // Pane y grows downwards, so the sine is subtracted to let positive degrees point up on
        // the screen.
        y = float(sy - r * std::sin(t));
        // AddPoint overwrites x and y with the snapped point, so the raw position has to be kept
        // for the axis cases.
        const float rawX = x, rawY = y;
        s.AddPoint(x, y, 1);
        EXPECT_EQ(s.GetStatus(), 2);
        if (!std::isnan(c.wantDegrees)) {
            const double w = c.wantDegrees * 3.14159265358979 / 180;
            EXPECT_NEAR(x, sx + r * std::cos(w), 0.01);
            EXPECT_NEAR(y, sy - r * std::sin(w), 0.01);
        } else if (std::string(c.pinned) == "x") {
            EXPECT_EQ(x, sx);
            EXPECT_EQ(y, rawY);
        } else {
            EXPECT_EQ(y, sy);
            EXPECT_EQ(x, rawX);
        }
    }
}

TEST_F(SectionTest, PointsOnTheLinesAreIgnoredAndNothingIsSavedBeforeTheFirstView) {
    clsSection s;
    // Values that no successful read would give here, to show that a refused read leaves its
    // output untouched.
    float lower = -1;
    int32_t mode = -7;
    EXPECT_FALSE(s.CalcSectionView());
    EXPECT_FALSE(s.GetBackupLowerClip(lower));
    EXPECT_FALSE(s.GetBackupClipMode(mode));
    EXPECT_EQ(lower, -1);
    EXPECT_EQ(mode, -7);
    float x = 100, y = 100;
    s.AddPoint(x, y, 0);
    s.AddPoint(x, y, 0); // a near line of no length
    // The second point equals the first, so it is dropped and the section still waits for its near
    // end.
    EXPECT_EQ(s.GetStatus(), 1);
    x = 300;
    s.AddPoint(x, y, 0);
    EXPECT_EQ(s.GetStatus(), 2);
    x = 200; // on the near line itself
    s.AddPoint(x, y, 0);
    EXPECT_EQ(s.GetStatus(), 2);
    EXPECT_FALSE(s.CalcSectionView());
    // Now 60 pixels away from the near line, the click is accepted and the far line runs from
    // (100,160) to (300,160).
    y = 160;
    s.AddPoint(x, y, 0);
    ASSERT_EQ(s.GetStatus(), 3);

    // Both lines near a point: the near one wins; exactly 10 pixels off is a miss.
    EXPECT_EQ(s.CheckSectionLine(200, 105), 1);
    EXPECT_EQ(s.CheckSectionLine(200, 155), 2);
    EXPECT_EQ(s.CheckSectionLine(200, 110), 0);
    EXPECT_EQ(s.CheckSectionLine(200, 130), 0);
    // Editing the far line onto the near one is refused; elsewhere it moves and completes.
    ASSERT_TRUE(s.EditSection(250, 158));
    EXPECT_EQ(s.GetStatus(), 5);
    x = 250, y = 100;
    s.AddPoint(x, y, 0);
    EXPECT_EQ(s.GetStatus(), 5);
    y = 190;
    s.AddPoint(x, y, 0);
    EXPECT_EQ(s.GetStatus(), 3);
    std::array<clsSection::PanePoint, 2> n{}, f{};
    s.GetEndPoints(n, f);
    // The click was at x = 250, yet the first far end stays at 100, across from the first near
    // end; the click decides just how far away the line lies.
    EXPECT_FLOAT_EQ(f[0].x, 100);
    EXPECT_FLOAT_EQ(f[0].y, 190);

    Kxi_SetClippingMode(0);
    ASSERT_TRUE(s.CalcSectionView());
    // The mode in force before the view was set is now available, 0 in place of the -7 put in
    // above.
    EXPECT_TRUE(s.GetBackupClipMode(mode));
    EXPECT_EQ(mode, 0);
}

TEST_F(SectionTest, TheGuideIsWordedForThePlanAndStoresItsSwitchOnOkAndCancelOnly) {
    Viw_SectionForm::SetShowGuide(true);
    {
        // The runner stands in for the user: the lambda gets the open dialog, works its controls
        // and returns the result.
        ui::ScopedModalRunner runner([](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("断面指定"));
            EXPECT_EQ(d.findChild<QLabel*>("Label1(3)")->text(),
                      QStringLiteral("3. 奥の断面位置を上面図でクリック。"));
            d.findChild<QCheckBox*>("HideCheck")->setChecked(true);
            d.findChild<QPushButton*>("CancelCmd")->click();
            return 0;
        });
        EXPECT_FALSE(Viw_SectionForm::ShowForm(nullptr));
    }
    EXPECT_FALSE(Viw_SectionForm::GetShowGuide()) << "Cancel stores the switch";
    EXPECT_TRUE(Viw_SectionForm::ShowForm(nullptr)) << "switched off: on at once";
    // Cancel has just stored the switch as off, and with it off the next dialog would not open at
    // all.
    Viw_SectionForm::SetShowGuide(true);
    // The naming mode decides what the guide calls the plan, so the label is worded differently in
    // this round.
    View().DirectionMode = PaneNaming::Compass;
    {
        ui::ScopedModalRunner runner([](QDialog& d) {
            EXPECT_EQ(d.findChild<QLabel*>("Label1(1)")->text(),
                      QStringLiteral("1. 手前の断面位置の始点を平面図でクリック。"));
            d.findChild<QCheckBox*>("HideCheck")->setChecked(true);
            d.close(); // the title bar stores nothing
            return 0;
        });
        EXPECT_FALSE(Viw_SectionForm::ShowForm(nullptr));
    }
    // The naming mode lives in the shared view state and is put back before the last round.
    View().DirectionMode = PaneNaming::TopAndFront;
    EXPECT_TRUE(Viw_SectionForm::GetShowGuide());
    {
        ui::ScopedModalRunner runner([](QDialog& d) {
            d.findChild<QPushButton*>("OKCmd")->click();
            return 1;
        });
        EXPECT_TRUE(Viw_SectionForm::ShowForm(nullptr));
    }
    EXPECT_TRUE(Viw_SectionForm::GetShowGuide());
    // Any nonzero value stored shows the guides; a missing one is written as 1.
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    for (const char* name : {"ShowSectionDialog", "ShowTwoViewDialog", "ShowLinePathDialog"})
        Kxi_RegSetValueLong(key, name, 2);
    // The three guides treat the stored 2 as on, not just a 1.
    EXPECT_TRUE(Viw_SectionForm::GetShowGuide());
    EXPECT_TRUE(Viw_TwoPnt::GetShowGuide());
    EXPECT_TRUE(Viw_LinePath::GetShowGuide());
    // Asking for this switch while it is missing both answers true and stores the default, which
    // the read below finds as 1.
    Kxi_RegDeleteValue(key, "ShowTwoViewDialog");
    EXPECT_TRUE(Viw_TwoPnt::GetShowGuide());
    int32_t written = 0;
    EXPECT_EQ(Kxi_RegGetValueLong(key, "ShowTwoViewDialog", &written), 0);
    EXPECT_EQ(written, 1);
    // The section guide's switch is only read as 1 when missing: nothing is written.
    Kxi_RegDeleteValue(key, "ShowSectionDialog");
    EXPECT_TRUE(Viw_SectionForm::GetShowGuide());
    // A nonzero answer means the value is not there, so asking for the switch has left no trace in
    // the registry.
    EXPECT_NE(Kxi_RegCheckValue(key, "ShowSectionDialog"), 0);
    Kxi_RegCloseKey(key);
}

// Runs the command in both ways of giving the near line, once with the user's clipping on and once
// with it off, since a section view always turns clipping on and has to put back either state.
TEST_F(SectionTest, TheCommandTakesThreeClicksOrADragAndPutsTheClipsBackAfterwards) {
    struct Case {
        int32_t clipMode;
        bool drag;
    };
    for (const Case c : {Case{1, false}, Case{0, true}}) {
        SCOPED_TRACE(c.clipMode);
        Kxi_SetClippingMode(c.clipMode);
        // Clip distances unlike those a section works out, so the final check shows that they were
        // really restored.
        Kxi_SetFixedNearClip(123);
        Kxi_SetFixedFarClip(45678);
        MainWindow::RunMenuCommand(QStringLiteral("DispModeMenu"), 5);
        ASSERT_TRUE(View().m_clsSection);
        // The menu entry is checked as soon as the picking begins, before there is a section view.
        EXPECT_TRUE(MainWindow::Menu(QStringLiteral("DispModeMenu"), 5).Checked());
        EXPECT_EQ(Current().dir.z, 0) << "levelled before the picking";
        using namespace MainWindow;
        if (c.drag) {
            // A drag gives the whole near line: the press sets its start and the release its end,
            // 100 pixels away.
            DrawAreaPicture_MouseDown(2, 1, 0, 150, 200);
            DrawAreaPicture_MouseMove(2, 1, 0, 200, 200);
            DrawAreaPicture_MouseUp(2, 1, 0, 250, 200);
        } else {
            DrawAreaPicture_MouseDown(2, 1, 0, 150, 200);
            DrawAreaPicture_MouseUp(2, 1, 0, 152, 201); // within 7 pixels: one point
            DrawAreaPicture_MouseMove(2, 0, 0, 230, 200);
            DrawAreaPicture_MouseDown(2, 1, 0, 250, 200);
            DrawAreaPicture_MouseUp(2, 1, 0, 250, 200);
        }
        ASSERT_TRUE(View().m_clsSection);
        EXPECT_EQ(View().m_clsSection->GetStatus(), 2);
        DrawAreaPicture_MouseMove(2, 0, 0, 200, 120);
        // The press alone places the far line and sets the view; nothing waits for the release.
        DrawAreaPicture_MouseDown(2, 1, 0, 200, 100);
        EXPECT_FALSE(View().m_clsSection) << "the object goes once the view is set";
        EXPECT_TRUE(View().m_SectionView);
        EXPECT_TRUE(GetSectionViewMode());
        EXPECT_TRUE(Menu(QStringLiteral("DispModeMenu"), 5).Checked());
        EXPECT_EQ(Kxi_GetClippingMode(), 1);
        // This release belongs to the third click and arrives when the section object is already
        // gone.
        DrawAreaPicture_MouseUp(2, 1, 0, 200, 100);

        // Chosen again while a section view is on, the command ends the view and restores the
        // clipping instead of starting a new pick.
        RunMenuCommand(QStringLiteral("DispModeMenu"), 5);
        EXPECT_FALSE(View().m_SectionView);
        EXPECT_FALSE(Menu(QStringLiteral("DispModeMenu"), 5).Checked());
        ExpectClipping(c.clipMode, 123, 45678);
    }
}

// Given up while only picking, the command leaves the clipping the user set as it stands: there
// is no section view of its own to undo, neither before the first one nor after one has ended.
TEST_F(SectionTest, GivingUpThePickingLeavesTheUsersClippingAlone) {
    using namespace MainWindow;
    struct Case {
        const char* what;
        // When true, a whole section view is run and ended first, which leaves saved clip values
        // behind that must not be used a second time.
        bool sectionViewBefore;
        int32_t clipMode;
    };
    for (const Case c :
         {Case{"before any section view", false, 1},
          Case{"after a section view has ended", true, 1}, Case{"with clipping off", false, 0}}) {
        SCOPED_TRACE(c.what);
        if (c.sectionViewBefore) {
            // Other clipping while that view ran, so that putting its values back shows.
            Kxi_SetClippingMode(0);
            // The earlier view saves mode 0 and a near clip of 10. If giving up the later pick
            // restored those, the check at the end would find them in place of 321 and mode 1.
            Kxi_SetFixedNearClip(10);
            RunMenuCommand(QStringLiteral("DispModeMenu"), 5);
            ASSERT_TRUE(View().m_clsSection);
            DrawAreaPicture_MouseDown(2, 1, 0, 150, 200);
            DrawAreaPicture_MouseMove(2, 1, 0, 200, 200);
            DrawAreaPicture_MouseUp(2, 1, 0, 250, 200);
            DrawAreaPicture_MouseMove(2, 0, 0, 200, 120);
            DrawAreaPicture_MouseDown(2, 1, 0, 200, 100);
            DrawAreaPicture_MouseUp(2, 1, 0, 200, 100);
            ASSERT_TRUE(View().m_SectionView);
            RunMenuCommand(QStringLiteral("DispModeMenu"), 5);
            ASSERT_FALSE(View().m_SectionView);
        }
        // The user's own clipping, set after whatever came before.
        Kxi_SetClippingMode(c.clipMode);
        Kxi_SetFixedNearClip(321);
        Kxi_SetFixedFarClip(54321);
        // The command is chosen twice with no click between, so the section is dropped at status
        // 0, without ever having set a view.
        RunMenuCommand(QStringLiteral("DispModeMenu"), 5);
        ASSERT_TRUE(View().m_clsSection);
        RunMenuCommand(QStringLiteral("DispModeMenu"), 5);
        EXPECT_FALSE(View().m_clsSection);
        EXPECT_FALSE(Menu(QStringLiteral("DispModeMenu"), 5).Checked());
        ExpectClipping(c.clipMode, 321, 54321);
    }
}

// The section is drawn on the plan: a layout without it becomes the plan beside the
// perspective, while the plan alone and the four panes stay as they are.
// The command levels the perspective camera before the picking: its line of sight loses its
// height, also for a camera that looks straight down and so has no level direction of its own.
TEST_F(SectionTest, TheCommandLevelsTheCameraAlsoWhenItLooksStraightDown) {
    using namespace MainWindow;
    const struct {
        const char* how;
        KxVec3 dir;
    } cases[] = {{"looking down at a slant", {0, 1, -0.5f}}, {"looking straight down", {0, 0, -1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const KxVec3 eye{0, -9000, 5000};
        Kxi_SetView(0, 0, &eye, &c.dir, 60, 0, 3000, "現在の視点");
        RunMenuCommand(QStringLiteral("DispModeMenu"), 5);
        ASSERT_TRUE(View().m_clsSection);
        const Camera after = Current();
        // A direction straight down has no horizontal part, and scaling that part to a length
        // would divide zero by zero; the result would show up as NaN in the eye or the direction.
        for (float v : {after.eye.x, after.eye.y, after.eye.z, after.dir.x, after.dir.y,
                        after.dir.z})
            EXPECT_TRUE(std::isfinite(v));
        EXPECT_NEAR(after.dir.z, 0, 1e-4) << "level";
        EXPECT_GT(std::hypot(after.dir.x, after.dir.y), 0.5) << "a direction to look in";
        // Only the slanted camera has a heading to keep. It looked along positive y, for which
        // atan2(x, y) is 0.
        if (c.dir.y != 0) {
            EXPECT_NEAR(std::atan2(after.dir.x, after.dir.y), 0, 1e-3) << "the heading it had";
        }
        // Gives up the pick, so the next case starts the command anew instead of toggling this one
        // off.
        RunMenuCommand(QStringLiteral("DispModeMenu"), 5);
        EXPECT_FALSE(View().m_clsSection);
    }
}

TEST_F(SectionTest, TheCommandBringsThePlanUnlessTheLayoutShowsIt) {
    using namespace MainWindow;
    // Different menu entries may lead to the same layout, so each layout is tried once. It is
    // noted before the command runs, as the command may change it.
    std::set<int16_t> seen;
    for (int16_t arrangement = 0; arrangement < 8; ++arrangement) {
        SplitAMenu_CB(arrangement, -1);
        const int16_t split = StoredNumber(View().SplitType);
        if (!seen.insert(split).second)
            continue;
        SCOPED_TRACE(split);
        RunMenuCommand(QStringLiteral("DispModeMenu"), 5);
        ASSERT_TRUE(View().m_clsSection);
        // Layouts 2 and from 4 upwards already show the plan and stay; the others turn into layout
        // 5.
        const bool kept = split == 2 || split >= 4;
        EXPECT_EQ(StoredNumber(View().SplitType), kept ? split : 5);
        EXPECT_TRUE(view::PaneVisible(2));
        RunMenuCommand(QStringLiteral("DispModeMenu"), 5);
        EXPECT_FALSE(View().m_clsSection);
    }
    EXPECT_GE(seen.size(), 5u) << "the layouts with and without the plan were all tried";
}

// The pointer over the plan tells the step: the start, the end, then the far line; over the
// other panes the panes' own pointer comes back.
TEST_F(SectionTest, ThePointerOverThePlanShowsTheStepOfTheSection) {
    using namespace MainWindow;
    RunMenuCommand(QStringLiteral("DispModeMenu"), 5);
    ASSERT_TRUE(View().m_clsSection);
    {
        // While it lives, the recorder is the panes' tool object: it passes events on to the real
        // one and keeps the pointer names. The block ends it before the command is given up below.
        tessaline::testing::PointerRecorder recorder;
        struct Step {
            float x, y;
            int32_t status;
            const char* file;
        } steps[] = {{100, 100, 0, "DANMEN-1.cur"},
                     {200, 100, 1, "DANMEN-2.cur"},
                     {150, 160, 2, "DANMEN-3.cur"}};
        for (const Step& st : steps) {
            SCOPED_TRACE(st.status);
            ASSERT_EQ(View().m_clsSection->GetStatus(), st.status);
            // The pointer follows the status at the time of the move, so the move comes before the
            // click that takes the section to its next step.
            DrawAreaPicture_MouseMove(2, 0, 0, st.x, st.y);
            ASSERT_FALSE(recorder.files.isEmpty());
            EXPECT_EQ(recorder.files.last(), QString::fromLatin1(st.file));
            // The third point is not clicked, because it would complete the section and destroy
            // the object that the loop looks at.
            if (st.status < 2) {
                DrawAreaPicture_MouseDown(2, 1, 0, st.x, st.y);
                DrawAreaPicture_MouseUp(2, 1, 0, st.x, st.y);
            }
        }
        DrawAreaPicture_MouseMove(3, 0, 0, 100, 100);
        EXPECT_FALSE(recorder.files.last().contains(QStringLiteral("DANMEN")))
            << "the perspective pane's own pointer: " << recorder.files.last().toStdString();
    }
    RunMenuCommand(QStringLiteral("DispModeMenu"), 5);
}

TEST_F(SectionTest, ARightReleaseOrAnotherPickModeAbandonsTheSection) {
    using namespace MainWindow;
    RunMenuCommand(QStringLiteral("DispModeMenu"), 5);
    ASSERT_TRUE(View().m_clsSection);
    DrawAreaPicture_MouseDown(2, 1, 0, 100, 100);
    DrawAreaPicture_MouseUp(2, 1, 0, 100, 100);
    EXPECT_EQ(View().m_clsSection->GetStatus(), 1);
    // Button 2 is the right one. It is pressed and released over pane 3, the perspective, so
    // giving up does not depend on the pointer being over the plan.
    DrawAreaPicture_MouseDown(3, 2, 0, 100, 100);
    DrawAreaPicture_MouseUp(3, 2, 0, 100, 100);
    EXPECT_FALSE(View().m_clsSection);
    EXPECT_FALSE(View().m_SectionView);
    EXPECT_FALSE(Menu(QStringLiteral("DispModeMenu"), 5).Checked());

    RunMenuCommand(QStringLiteral("DispModeMenu"), 5);
    ASSERT_TRUE(View().m_clsSection);
    // Does from code what the right release did above; the menu's check mark has to go along with
    // the section.
    CancelPickModes();
    EXPECT_FALSE(View().m_clsSection);
    EXPECT_FALSE(Menu(QStringLiteral("DispModeMenu"), 5).Checked());
}

TEST_F(LoadedMainWindow, MeasureModeReturnsToItsModeByTheMenuAndToSelectingOtherwise) {
    using namespace MainWindow;
    MenuItem& measure = Menu(QStringLiteral("MeasureMenu"));
    // The mode before measuring is not Select, so returning to it and falling back to Select can
    // be told apart.
    QW_UICTL::SetCommandMode(CommandMode::PartSelected);
    MeasureMenu_Click();
    ASSERT_EQ(Shell().CommandMode, CommandMode::Measure);
    EXPECT_TRUE(measure.Checked());
    MeasureMenu_Click();
    EXPECT_EQ(Shell().CommandMode, CommandMode::PartSelected);
    EXPECT_FALSE(measure.Checked());

    QW_UICTL::SetCommandMode(CommandMode::PartSelected);
    MeasureMenu_Click();
    ASSERT_EQ(Shell().CommandMode, CommandMode::Measure);
    // Unlike the second menu click, this does not return to PartSelected.
    EndMeasureMode();
    EXPECT_EQ(Shell().CommandMode, CommandMode::Select);
    EXPECT_FALSE(measure.Checked());
    EndMeasureMode();
    EXPECT_EQ(Shell().CommandMode, CommandMode::Select) << "nothing outside measure mode";
}

// Layouts 2 and 4 show the plan and are kept, while layout 3 lacks it and becomes 5. The walking
// cases make sure that a walk-through under way changes nothing about that.
TEST_F(LoadedMainWindow, WalkPathDrawingKeepsAPlanLayoutAndBringsThePlanOtherwise) {
    using namespace MainWindow;
    struct Case {
        int16_t arrangement, split; // "SplitAMenu" entry and the layout it gives
        int16_t after;
        bool walking; // walk-through already under way
    } cases[] = {{3, 2, 2, false}, {1, 4, 4, false}, {2, 3, 5, false}, {2, 3, 5, true},
                 {3, 2, 2, true}};
    // Stays in place for the whole test and answers the guide with OK whenever switching the
    // drawing on opens it.
    ui::ScopedModalRunner guide([](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("Viw_LinePathForm"));
        d.findChild<QPushButton*>("OKCmd")->click();
        return 1;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrangement);
        SplitAMenu_CB(c.arrangement, -1);
        if (c.walking) {
            RunMenuCommand(QStringLiteral("StartWalkThrough"));
            ASSERT_EQ(Shell().CommandMode, CommandMode::WalkThrough);
        }
        ASSERT_EQ(StoredNumber(View().SplitType), c.split);
        ToggleLinePathMode();
        EXPECT_TRUE(View().LinePathEditing);
        EXPECT_EQ(StoredNumber(View().SplitType), c.after);
        EXPECT_TRUE(view::PaneVisible(2));
        ToggleLinePathMode();
        EXPECT_FALSE(View().LinePathEditing);
        // Ends a walk-through that is still running, so that the next case starts without one.
        if (Shell().CommandMode == CommandMode::WalkThrough)
            RunMenuCommand(QStringLiteral("StopWalkThrough"));
    }
}

} // namespace
