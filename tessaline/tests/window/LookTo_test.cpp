// Looking to a picked point on the started window with the sample room, and view bases.
#include "RealWindow.h"
#include "SampleRoomPicks.h"

#include "shell/UndoInfo.h"
#include "view/ViewPanes.h"
#include "view/qw_main/units.h"
#include "view/qw_main_lookto.h"

#include <qtforms/PopupMenu.h>

#include <QAction>
#include <QMenu>

#include <cmath>

#include <gtest/gtest.h>

using namespace tessaline;

namespace {

// The vertical rows are the special ones. A direction along z has no sideways part relative to the
// z axis, so both expect the fixed right (-1, 0, 0), and up, which is right cross direction, flips
// from +y to -y between them. For the level rows right is direction cross z: (1, 0, 0) gives (0,
// -1, 0).
TEST(ViewBasis, RightUpAndForwardOfADirection) {
    struct Case {
        QW_UTIL::Vector3D direction, right, up;
    } cases[] = {{{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                 {{0, 0, -1}, {-1, 0, 0}, {0, -1, 0}},
                 {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
                 {{0, 5, 0}, {1, 0, 0}, {0, 0, 1}}};
    for (const Case& c : cases) {
        QW_UTIL::Vector3D r, u, f;
        ASSERT_TRUE(QW_MAIN::MakeViewBasis(c.direction, r, u, f));
        for (auto [got, want] : {std::pair{r, c.right}, std::pair{u, c.up}}) {
            EXPECT_NEAR(got.x, want.x, 1e-5);
            EXPECT_NEAR(got.y, want.y, 1e-5);
            EXPECT_NEAR(got.z, want.z, 1e-5);
        }
        // The (0, 5, 0) row shows that forward is normalised: a plain copy of the direction would
        // have length 5 here.
        EXPECT_NEAR(QW_UTIL::VectorLength(f), 1, 1e-5);
    }
}

// A snapshot of the current view. Its fields double as arguments for Kxi_SetView, so a test can
// change the direction alone and pass the rest back as read. Read returns void because ASSERT_EQ
// can only stand in such a function.
struct Camera {
    KxVec3 eye{}, dir{};
    float v1 = 0, v2 = 0, distance = 0;
    char name[KX_TEXT_CAPACITY] = {};
    void Read() { ASSERT_EQ(Kxi_GetView(0, 0, &eye, &dir, &v1, &v2, &distance, name), 0); }
};

TEST(LookTo, PanesMoveTheirCentreOrTurnTheCameraAsOneUndoStep) {
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    Undo().Clear();
    // The plan pane moves only x and y of the centre, the front pane x and z, the side y and z.
    const struct {
        int16_t pane;
        bool x, y, z;
    } panes[] = {{2, true, true, false}, {0, true, false, true}, {1, false, true, true}};
    for (const auto& p : panes) {
        SCOPED_TRACE(p.pane);
        // Read anew for each pane, because the panes move one shared centre: the axis a pane must
        // keep is compared with what the previous pane left.
        KxVec3 before{};
        Kxi_GetTheCenter(&before);
        float x = float(view::PaneWidth(p.pane)) * 0.2f, y = float(view::PaneHeight(p.pane)) * 0.3f;
        int16_t pane = p.pane;
        QW_UTIL::Vector3D world, ray, origin;
        // Taken before the look, since the expected centre comes from the ray as the view stood
        // when the point was picked.
        QW_MAIN::GetViewRay(pane, x, y, world, ray, origin);
        EXPECT_EQ(QW_MAIN::Mai_LookTo(p.pane, x, y), 0);
        KxVec3 after{};
        Kxi_GetTheCenter(&after);
        // Pane 0, for example, must take x and z from the ray's origin and keep the y read before.
        EXPECT_FLOAT_EQ(after.x, p.x ? origin.x : before.x);
        EXPECT_FLOAT_EQ(after.y, p.y ? origin.y : before.y);
        EXPECT_FLOAT_EQ(after.z, p.z ? origin.z : before.z);
    }
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("視点変更"));

    // Looking straight down: the eye moves over the picked point and keeps its direction.
    Camera start;
    start.Read();
    const KxVec3 down{0, 0, -1};
    Kxi_SetView(0, 0, &start.eye, &down, start.v1, start.v2, start.distance, start.name);
    const float x = float(view::PaneWidth(3)) * 0.25f, y = float(view::PaneHeight(3)) * 0.5f;
    int16_t pane = 3;
    float px = x, py = y;
    QW_UTIL::Vector3D world, ray, origin;
    QW_MAIN::GetViewRay(pane, px, py, world, ray, origin);
    // Counted after the direct Kxi_SetView, so the difference of one below belongs to Mai_LookTo
    // alone.
    const int32_t levels = Undo().UndoLevel();
    QW_MAIN::Mai_LookTo(3, x, y);
    Camera moved;
    moved.Read();
    EXPECT_FLOAT_EQ(moved.dir.z, -1);
    EXPECT_FLOAT_EQ(moved.eye.z, start.eye.z);
    EXPECT_NE(moved.eye.x, start.eye.x) << "the eye moved over the point";
    EXPECT_EQ(Undo().UndoLevel(), levels + 1);

    // An ordinary view: the camera turns toward the point along the picked ray.
    const KxVec3 level{0, 1, -0.2f};
    Kxi_SetView(0, 0, &start.eye, &level, start.v1, start.v2, start.distance, start.name);
    // The view has just been set again, so the ray of the vertical view no longer applies and is
    // worked out anew for the same pane point.
    QW_MAIN::GetViewRay(pane, px, py, world, ray, origin);
    QW_UTIL::VectorNormalize(ray);
    QW_MAIN::Mai_LookTo(3, x, y);
    Camera turned;
    turned.Read();
    QW_UTIL::Vector3D d = QW_UTIL::FromKx(turned.dir);
    QW_UTIL::VectorNormalize(d);
    // Both vectors have length 1, so the dot product is the cosine of the angle between them; a
    // tolerance of 1e-3 allows about 2.5 degrees.
    EXPECT_NEAR(QW_UTIL::VectorDot(d, ray), 1, 1e-3) << "it looks along the picked ray";
    EXPECT_FLOAT_EQ(turned.eye.x, start.eye.x);
    e2e::QuitRealWindow();
}

// The pane menu's "ここに視線を移動(&V)", chosen after a right click on the perspective: the
// camera turns toward the clicked point, and Ctrl+Z puts it back as the one step "視点変更".
TEST(LookTo, ThePaneMenuItemTurnsTheCameraAndUndoesInOneStep) {
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    auto& w = MainWindowForm::Instance();
    Undo().Clear();
    Camera start;
    start.Read();
    PictureBox* pers = view::Pane(3);
    const QPointF at(pers->width() * 0.2, pers->height() * 0.6);
    int16_t pane = 3;
    float x = float(at.x()), y = float(at.y());
    QW_UTIL::Vector3D world, ray, origin;
    // Worked out before the click, because the menu command turns the camera and the same pane
    // point would then give another ray.
    QW_MAIN::GetViewRay(pane, x, y, world, ray, origin);
    QW_UTIL::VectorNormalize(ray);
    int menus = 0;
    {
        // Answers the popup only within this block. An item that is hidden, disabled or worded
        // differently is not picked, and the camera check below then fails.
        ui::ScopedPopupMenuResponder look([&](QMenu& menu, const QPoint&) -> QAction* {
            ++menus;
            for (QAction* a : menu.actions())
                if (a->isVisible() && a->isEnabled() &&
                    a->text() == QStringLiteral("ここに視線を移動(&V)"))
                    return a;
            return nullptr;
        });
        e2e::Click(pers, at, Qt::RightButton);
    }
    // Exactly one menu must have come up; otherwise the camera checks would say nothing about the
    // menu item.
    ASSERT_EQ(menus, 1);
    Camera turned;
    turned.Read();
    QW_UTIL::Vector3D d = QW_UTIL::FromKx(turned.dir);
    QW_UTIL::VectorNormalize(d);
    EXPECT_NEAR(QW_UTIL::VectorDot(d, ray), 1, 1e-3) << "it looks toward the clicked point";
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("視点変更"));

    // The key press goes to the main window, so it is made active again after the popup. The
    // wait's result is dropped: a timeout alone does not fail the test.
    w.activateWindow();
    (void)QTest::qWaitForWindowActive(&w, 3000);
    QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
    QTest::qWait(20);
    Camera undone;
    undone.Read();
    // The eye is compared as well as the direction, since the undo has to bring back the whole
    // view and not just reverse the turn.
    for (auto [got, want] : {std::pair{undone.dir, start.dir}, std::pair{undone.eye, start.eye}}) {
        EXPECT_NEAR(got.x, want.x, 1e-3);
        EXPECT_NEAR(got.y, want.y, 1e-3);
        EXPECT_NEAR(got.z, want.z, 1e-3);
    }
    EXPECT_FLOAT_EQ(undone.distance, start.distance);
    e2e::QuitRealWindow();
}

} // namespace
