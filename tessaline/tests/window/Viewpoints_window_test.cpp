// Viewpoints and walk paths on the real window with the sample room: a walk path drawn by four
// clicks on the plan and a right click, its deletion, the two-point viewpoint by two clicks,
// a registered view that the toolbar combo then shows, and auto play of a drawn path and of
// the built-in tour round the house.
#include "RealWindowTest.h"

#include "animation/AnimationState.h"
#include "animation/WalkState.h"
#include "channel/CommandForm_requests.h"
#include "materials/MaterialsState.h"
#include "materials/PaletteItems.h"
#include "materials/qw_main/navi.h"
#include "output/ArrangePaletteControl.h"
#include "parts/CurrentSelection.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartsState.h"
#include "parts/Viw_EasyForm.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/MainWindow_toolbar_state.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/cursors.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_view.h"
#include "view/VIW_MAIN_navigate.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main_camera.h"
#include "viewpoints/Viw_LinePath.h"
#include "viewpoints/Viw_TwoPnt.h"
#include "../shell/EngineScene.h"
#include <qtforms/FormTimer.h>

#include <controls/Bar3DCR3.h>
#include <controls/Tab3DCR3.h>
#include <controls/ImageControl.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>

#include <tltest/wait.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <vector>

using namespace tessaline;

namespace {

void Choose(const char* name, int16_t index = -1) {
    MenuItem& item = MainWindow::Menu(QString::fromLatin1(name), index);
    ASSERT_TRUE(item.Enabled()) << name;
    item.Action()->trigger();
}

KxVec3 Eye(KxVec3* dir = nullptr) {
    const tessaline::testing::CurrentCamera camera = tessaline::testing::ReadCurrentCamera();
    if (dir)
        *dir = camera.dir;
    return camera.eye;
}

// The plan pane's pixel of a model point.
QPoint Plan(float x, float y) {
    const KxVec3 p{x, y, 0};
    float px = 0, py = 0;
    Kxi_GetPosInWindow(2, &p, &px, &py);
    return {int(std::lround(px)), int(std::lround(py))};
}

void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QWidget* pane = view::Pane(2);
    QTest::mouseMove(pane, at);
    QTest::mousePress(pane, button, Qt::NoModifier, at);
    QTest::mouseRelease(pane, button, Qt::NoModifier, at);
    QCoreApplication::processEvents();
}

using tltest::WaitUntil;

QStringList PathNames() {
    QStringList out;
    char name[512] = {};
    for (int32_t v = Kxi_GetViewNameTop(2, name); v >= 0; v = Kxi_GetViewNameNext(2, name))
        out << QString::fromUtf8(name);
    return out;
}

using ViewpointsWindow = e2e::SampleWindowTest;

// A leg across the upper half of the model on the plan, from a quarter in from the left to a
// quarter in from the right, and the plan's pixels along its middle.
struct PlanLeg {
    float cx = 0, cy = 0, sx = 0, sy = 0;
    QPoint a, b;
    std::vector<QRgb> Samples() const {
        std::vector<QRgb> out;
        for (int i = 2; i <= 8; ++i)
            out.push_back(view::Pane(2)->Image().pixel(a + (b - a) * i / 10));
        return out;
    }
};
PlanLeg UpperPlanLeg() {
    KxVec3 lo{}, hi{};
    Kxi_GetCurrentBoundary(&lo, &hi);
    PlanLeg leg;
    leg.cx = (lo.x + hi.x) / 2;
    leg.cy = (lo.y + hi.y) / 2;
    leg.sx = (hi.x - lo.x) / 4;
    leg.sy = (hi.y - lo.y) / 4;
    leg.a = Plan(leg.cx - leg.sx, leg.cy - leg.sy);
    leg.b = Plan(leg.cx + leg.sx, leg.cy - leg.sy);
    return leg;
}
int Differing(const std::vector<QRgb>& x, const std::vector<QRgb>& y) {
    int n = 0;
    for (size_t i = 0; i < x.size(); ++i)
        n += x[i] != y[i];
    return n;
}

TEST_F(ViewpointsWindow, DrawAPathDeleteItSetTwoPointsAndRegisterAView) {
    e2e::Settle(engine);
    ASSERT_TRUE(view::PaneVisible(2));
    {
        // A walk path recorded before, so that the deletion has a list to choose from.
        const int32_t earlier = Kxi_CreateLead();
        const KxVec3 e{0, 0, 1500}, d{0, 1, 0};
        for (int i = 0; i < 2; ++i)
            Kxi_SetViewWithTime(earlier, Kxi_CreateView(earlier), &e, &d, 60, 0, 1000, 1);
        Kxi_SetView(earlier, 0, &e, &d, 60, 0, 1000, "散歩");
    }
    KxVec3 lo{}, hi{};
    Kxi_GetCurrentBoundary(&lo, &hi);
    const float cx = (lo.x + hi.x) / 2, cy = (lo.y + hi.y) / 2;
    const float sx = (hi.x - lo.x) / 6, sy = (hi.y - lo.y) / 6;

    // The walk path: the guide and the play offer answered, four clicks and a right click.
    int guides = 0;
    ui::ScopedModalRunner dialogs([&](QDialog& d) {
        if (d.objectName() == QStringLiteral("Viw_LinePathForm")) {
            ++guides;
            d.findChild<QPushButton*>("OKCmd")->click();
            return 1;
        }
        EXPECT_EQ(d.objectName(), QStringLiteral("Viw_LinePathPlayForm"));
        if (auto* now = d.findChild<QCheckBox*>("PlayNowCheck"); now && now->isChecked())
            now->click();
        d.findChild<QPushButton*>("OKCmd")->click();
        return 1;
    });
    Choose("LeadMenu", 0);
    EXPECT_EQ(guides, 1);
    ASSERT_TRUE(View().LinePathEditing);
    ASSERT_TRUE(WaitUntil([] { return Animation().WarpInProgress == 0; }, 4000));
    const QPoint points[] = {Plan(cx - sx, cy - sy), Plan(cx + sx, cy - sy), Plan(cx + sx, cy + sy),
                             Plan(cx - sx, cy + sy)};
    for (const QPoint& p : points)
        Click(p);
    EXPECT_EQ(View().LinePath.PointCount, 4);
    Click(points[3], Qt::RightButton);
    EXPECT_FALSE(View().LinePathEditing);
    ASSERT_TRUE(PathNames().contains(QStringLiteral("軌跡01")));
    const int32_t lead = View().LinePath.NewPathLead;
    ASSERT_EQ(Kxi_GetLeadPointNum(lead), 4);
    float tall = 0;
    Kxi_GetTall(&tall);
    for (int32_t i = 0; i < 4; ++i) {
        KxVec3 e{}, d{}, next{}, nd{};
        float fov = 0, bank = 0, dist = 0;
        double t = 0, tn = 0;
        Kxi_GetViewWithTime(lead, i, &e, &d, &fov, &bank, &dist, &t);
        EXPECT_EQ(d.z, 0) << "level key " << i;
        if (i < 3) {
            Kxi_GetViewWithTime(lead, i + 1, &next, &nd, &fov, &bank, &dist, &tn);
            const double metres =
                std::sqrt(double(next.x - e.x) * (next.x - e.x) + double(next.y - e.y) * (next.y - e.y) +
                          double(next.z - e.z) * (next.z - e.z));
            EXPECT_NEAR(t, metres / 500.0, 0.01) << "500 mm/s, key " << i;
        }
    }

    // "軌跡削除(&D)..." with the new path chosen.
    {
        ui::ScopedModalRunner deleting([](QDialog& d) {
            auto* list = d.findChild<QListWidget*>("WalkNameList");
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->text() == QStringLiteral("軌跡01"))
                    list->setCurrentRow(i);
            d.findChild<QPushButton*>("RemoveCmd")->click();
            return 0;
        });
        Choose("LeadMenu", 3);
    }
    EXPECT_FALSE(PathNames().contains(QStringLiteral("軌跡01")));
    Choose("StopWalkThrough");

    // Two points on the plan: the eye over the first, looking level at the second.
    {
        ui::ScopedModalRunner guide([](QDialog& d) {
            d.findChild<QPushButton*>("OKCmd")->click();
            return 1;
        });
            Choose("ViewTwoPointMenu");
    }
    ASSERT_TRUE(View().TwoPnt.TwoPointActive);
    Click(Plan(cx - sx, cy));
    EXPECT_EQ(View().TwoPnt.ClickStep, 1);
    Click(Plan(cx + sx, cy));
    EXPECT_FALSE(View().TwoPnt.TwoPointActive);
    ASSERT_TRUE(WaitUntil([] { return !View().TwoPointViewPending; }, 5000))
        << "warp " << Animation().WarpInProgress << " mode " << Shell().CommandMode << " interval "
        << MainWindowForm::Instance().MainTimer->Interval();
    KxVec3 dir{};
    const KxVec3 eye = Eye(&dir);
    const float unit = (hi.x - lo.x) / 400; // a pixel or so of the plan
    EXPECT_NEAR(eye.x, cx - sx, 3 * unit + 1);
    EXPECT_NEAR(eye.y, cy, 3 * unit + 1);
    EXPECT_GT(dir.x, 0.99f);
    EXPECT_NEAR(dir.z, 0, 1e-5);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("２点指示視点設定"));

    // "視点登録(&M)..." adds a view the toolbar combo then shows.
    {
        ui::ScopedModalRunner naming([](QDialog& d) {
            d.findChild<QLineEdit*>("NameText")->setText(QStringLiteral("窓辺から"));
            d.findChild<QPushButton*>("NewCmd")->click();
            return 1;
        });
        Choose("RegisterView");
    }
    controls::Bar3DCR3& bar = *MainWindow::Controls().MainToolBar;
    const int16_t shown = bar.ComboListIndex(MainWindow::kViewComboItem);
    EXPECT_EQ(bar.ComboItemText(MainWindow::kViewComboItem, shown), QStringLiteral("窓辺から"));
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("DeleteViewMenu")).Enabled());

    // "断面(&T)" and three plan clicks clip the slice; the command again puts the clips back.
    Kxi_SetClippingMode(0);
    float lowerBefore = 0;
    Kxi_GetNearClip(1, &lowerBefore);
    {
        ui::ScopedModalRunner guide([](QDialog& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("Viw_SectionForm"));
            d.findChild<QPushButton*>("OKCmd")->click();
            return 1;
        });
        Choose("DispModeMenu", 5);
    }
    ASSERT_TRUE(View().m_clsSection);
    Click(Plan(cx - sx, cy - sy));
    Click(Plan(cx + sx, cy - sy));
    Click(Plan(cx, cy + sy));
    EXPECT_FALSE(View().m_clsSection);
    EXPECT_TRUE(View().m_SectionView);
    EXPECT_EQ(Kxi_GetClippingMode(), 1);
    float n = 0, f = 0;
    Kxi_GetNearClip(1, &n);
    Kxi_GetFarClip(1, &f);
    EXPECT_NEAR(f - n, 2 * sy, 2 * sy * 0.02 + 1) << "the slice runs from the near to the far line";
    Choose("DispModeMenu", 5);
    EXPECT_FALSE(View().m_SectionView);
    EXPECT_EQ(Kxi_GetClippingMode(), 0);
    Kxi_GetNearClip(1, &n);
    EXPECT_EQ(n, lowerBefore);

    // "自動再生(&A)..." in the walk-through: the earlier path chosen plays.
    Choose("StartWalkThrough");
    {
        ui::ScopedModalRunner autoplay([](QDialog& d) {
            auto* list = d.findChild<QListWidget*>("LocusList");
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->text() == QStringLiteral("散歩"))
                    list->setCurrentRow(i);
            d.findChild<QPushButton*>("OKButton")->click();
            return 1;
        });
        Choose("AutoPlayMenu");
    }
    char pathName[512] = {};
    Kxi_GetView(Animation().PlayPathIndex, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                pathName);
    EXPECT_STREQ(pathName, "散歩");
    EXPECT_EQ(MainWindowForm::Instance().MainTimer->Interval(), 1);

    // The list's first entry is the built-in tour round the house: it plays, and the eye walks.
    Choose("ExitPlay");
    {
        QString first;
        ui::ScopedModalRunner tour([&](QDialog& d) {
            auto* list = d.findChild<QListWidget*>("LocusList");
            first = list->count() > 0 ? list->item(0)->text() : QString();
            list->setCurrentRow(0);
            d.findChild<QPushButton*>("OKButton")->click();
            return 1;
        });
        Choose("AutoPlayMenu");
        EXPECT_EQ(first, QStringLiteral("目の高さで家の周りを一周する"));
    }
    Kxi_GetView(Animation().PlayPathIndex, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                pathName);
    EXPECT_STREQ(pathName, "一周まわす");
    EXPECT_NE(Shell().WalkPlaybackActive, 0);
    const KxVec3 tourStart = Eye();
    EXPECT_TRUE(WaitUntil(
        [&] {
            const KxVec3 e = Eye();
            return std::hypot(e.x - tourStart.x, e.y - tourStart.y) > 100;
        },
        10000))
        << "the tour walks round the house";
    Choose("StopWalkThrough");
}

// The navigation panel starts other work: a walk path being drawn by clicks is finished (made
// from the points so far, no play offered) when the panel is folded or opened with its switch,
// and when a navigation button is chosen.
TEST_F(ViewpointsWindow, TheNavigationPanelFinishesAWalkPathBeingDrawn) {
    e2e::Settle(engine);
    ASSERT_TRUE(view::PaneVisible(2));
    KxVec3 lo{}, hi{};
    Kxi_GetCurrentBoundary(&lo, &hi);
    const float cx = (lo.x + hi.x) / 2, cy = (lo.y + hi.y) / 2;
    const float sx = (hi.x - lo.x) / 6, sy = (hi.y - lo.y) / 6;
    ui::ScopedModalRunner dialogs([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("Viw_LinePathForm")) << "no play offer";
        d.findChild<QPushButton*>("OKCmd")->click();
        return 1;
    });
    auto& images = MainWindow::Controls().NaviImage;
    struct Case {
        const char* what;
        int16_t slot;
    } cases[] = {
        {"the fold switch", QW_MAIN::kNaviFoldSwitch},
        {"the fold switch again", QW_MAIN::kNaviFoldSwitch},
        {"a navigation group", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.slot != QW_MAIN::kNaviFoldSwitch && !Materials().NaviShown)
            Choose("NaviPaletteMenu");
        Choose("LeadMenu", 0);
        ASSERT_TRUE(View().LinePathEditing);
        ASSERT_TRUE(WaitUntil([] { return Animation().WarpInProgress == 0; }, 4000));
        Click(Plan(cx - sx, cy - sy));
        Click(Plan(cx + sx, cy + sy));
        ASSERT_EQ(View().LinePath.PointCount, 2);
        const QStringList before = PathNames();
        ImageControl& button = images(c.slot);
        ASSERT_TRUE(button.isVisible());
        QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        QCoreApplication::processEvents();
        EXPECT_FALSE(View().LinePathEditing);
        ASSERT_EQ(PathNames().size(), before.size() + 1) << "the drawing became a path";
        EXPECT_EQ(Kxi_GetLeadPointNum(View().LinePath.NewPathLead), 2);
    }
    e2e::QuitRealWindow();
}

// The arrangements that leave out the plan end a two-point setting running on it; the others
// leave it running.
TEST_F(ViewpointsWindow, ArrangementsWithoutThePlanEndTheTwoPointSetting) {
    e2e::Settle(engine);
    ui::ScopedModalRunner guide([](QDialog& d) {
        if (auto* ok = d.findChild<QPushButton*>("OKCmd"))
            ok->click();
        return 1;
    });
    struct Case {
        int16_t entry;
        bool ends;
    };
    for (const Case k : {Case{0, false}, Case{1, false}, Case{3, false}, Case{2, true},
                         Case{4, true}, Case{5, true}, Case{6, true}, Case{7, true}}) {
        MainWindow::SplitAMenu_Click(0);
        Choose("ViewTwoPointMenu");
        ASSERT_TRUE(View().TwoPnt.TwoPointActive);
        Choose("SplitAMenu", k.entry);
        EXPECT_EQ(View().TwoPnt.TwoPointActive, !k.ends) << "entry " << k.entry;
        if (View().TwoPnt.TwoPointActive)
            Viw_TwoPnt::CancelTwoPointMode();
    }
    MainWindow::SplitAMenu_Click(0);
    e2e::QuitRealWindow();
}

// The glide to a two-point view clears the selection, keeps the camera before it for the walk's
// step back, and gives the panes their pointers again; the command also ends a walk-path drawing.
TEST_F(ViewpointsWindow, TheTwoPointGlideClearsTheSelectionAndKeepsTheViewBefore) {
    e2e::Settle(engine);
    KxVec3 lo{}, hi{};
    Kxi_GetCurrentBoundary(&lo, &hi);
    const float cx = (lo.x + hi.x) / 2, cy = (lo.y + hi.y) / 2, sx = (hi.x - lo.x) / 6;
    ui::ScopedModalRunner guides([](QDialog& d) {
        if (auto* ok = d.findChild<QPushButton*>("OKCmd"))
            ok->click();
        return 1;
    });
    Choose("LeadMenu", 0);
    ASSERT_TRUE(View().LinePathEditing);
    ASSERT_TRUE(WaitUntil([] { return Animation().WarpInProgress == 0; }, 4000));
    Choose("ViewTwoPointMenu");
    EXPECT_FALSE(View().LinePathEditing) << "the walk-path drawing ends";
    ASSERT_TRUE(View().TwoPnt.TwoPointActive);
    auto& sel = CurrentSelection();
    const int32_t part = Kxi_GetChildPartsIndex(sel.LevelPart, 0);
    ASSERT_GE(part, 0);
    sel.SelectedPart = part;
    Kxi_SelectParts(part);
    const KxVec3 before = Eye();
    Shell().CurrentCursorKind = QStringLiteral("3");
    Click(Plan(cx - sx, cy));
    Click(Plan(cx + sx, cy));
    EXPECT_FALSE(View().TwoPnt.TwoPointActive);
    EXPECT_EQ(sel.SelectedPart, -1);
    EXPECT_FLOAT_EQ(View().DragStartView.Eye.x, before.x);
    EXPECT_FLOAT_EQ(View().DragStartView.Eye.y, before.y);
    EXPECT_EQ(Shell().CurrentCursorKind, QStringLiteral("-1"));
    ASSERT_TRUE(WaitUntil([] { return !View().TwoPointViewPending; }, 5000));
    e2e::QuitRealWindow();
}

// Registering and deleting a view first end the texture tiling of the palette.
TEST_F(ViewpointsWindow, RegisteringAndDeletingAViewEndTextureTiling) {
    e2e::Settle(engine);
    MainWindowControls& c = MainWindow::Controls();
    auto press = [](QWidget* w) {
        e2e::ClickAt(w, QPoint(5, 5));
        QTest::qWait(20);
    };
    press(&c.TabStrip1(2));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Textures);
    press(&c.Img(0));
    ASSERT_GE(Materials().PalSelFile, 0);
    for (const char* command : {"RegisterView", "DeleteViewMenu"}) {
        QW_UICTL::EnableTextureTiling(true);
        ASSERT_TRUE(QW_UICTL::IsTextureTiling()) << command;
        ui::ScopedModalRunner dialog([](QDialog& d) {
            // The first run registers a view, so that the deletion has one to offer.
            if (auto* name = d.findChild<QLineEdit*>("NameText")) {
                name->setText(QStringLiteral("窓辺から"));
                d.findChild<QPushButton*>("NewCmd")->click();
                return 1;
            }
            return 0;
        });
        Choose(command);
        EXPECT_FALSE(QW_UICTL::IsTextureTiling()) << command;
    }
    e2e::QuitRealWindow();
}

// The simple viewpoint dialog from the View menu asks the arrangement palette for new wires; a
// model a companion program opens while it is up puts the window back to idle: camera dragging
// ends, and the dialog's box says so.
TEST_F(ViewpointsWindow, TheViewpointDialogAsksForWiresAndIdleEndsItsCameraDragging) {
    e2e::Settle(engine);
    // With the arrangement palette up, the camera the dialog is about to move asks for the
    // wires again.
    ArrangePaletteControl* palette = MainWindow::Controls().ArrangePalette;
    ASSERT_NE(palette, nullptr);
    const PaletteKind savedPalette = Shell().PaletteType;
    Shell().PaletteType = PaletteKind::Arrangement;
    palette->SetReCalcWireFlag(0);
    Choose("ViewEasySetMenu");
    EXPECT_EQ(palette->ReCalcWireFlag(), 1);
    Shell().PaletteType = savedPalette;
    ASSERT_EQ(Shell().CommandMode, CommandMode::ViewpointDialog);
    Viw_EasyForm* dialog = Viw_EasyForm::InstanceIfLoaded();
    ASSERT_NE(dialog, nullptr);
    if (!dialog->CameraModeCheck->isChecked())
        dialog->CameraModeCheck->click();
    ASSERT_NE(VIW_MAIN::GetCameraDragMode(), 0);
    ASSERT_TRUE(CommandForm::OpenFile(QStringLiteral(TL_SAMPLE_MODEL)));
    ASSERT_EQ(Shell().CommandMode, CommandMode::Idle);
    ASSERT_EQ(Parts().OpenViewDialogKind, 2) << "the dialog is still up";
    ASSERT_EQ(Viw_EasyForm::InstanceIfLoaded(), dialog);
    EXPECT_FALSE(dialog->CameraModeCheck->isChecked());
    EXPECT_EQ(VIW_MAIN::GetCameraDragMode(), 0);
    EXPECT_FALSE(MainWindow::Menu(QStringLiteral("FileMenu")).Enabled());
    Viw_EasyForm::CloseWindow();
    QApplication::processEvents();
    e2e::QuitRealWindow();
}

} // namespace

namespace {
// The walk path being drawn lies on the plan in XOR lines: it stays there while the other panes
// repaint, and through the end of a glide, whose last redraw reads every pane's picture anew.
TEST_F(ViewpointsWindow, TheWalkPathBeingDrawnStaysOnThePlan) {
    e2e::Settle(engine);
    ASSERT_TRUE(view::PaneVisible(2));
    const int32_t keptLines = View().DrawLinesMode;
    View().DrawLinesMode = 0;
    ui::ScopedModalRunner dialogs([&](QDialog& d) {
        d.findChild<QPushButton*>("OKCmd")->click();
        return 1;
    });
    Choose("LeadMenu", 0);
    ASSERT_TRUE(View().LinePathEditing);
    ASSERT_TRUE(WaitUntil([] { return Animation().WarpInProgress == 0; }, 4000));
    const PlanLeg leg = UpperPlanLeg();
    const QPoint a = leg.a, b = leg.b;
    ASSERT_GT(std::abs(b.x() - a.x()), 40);
    PictureBox* plan = view::Pane(2);
    const std::vector<QRgb> bare = leg.Samples();
    auto legShown = [&] { return Differing(leg.Samples(), bare); };
    Click(a);
    QTest::mouseMove(plan, (a + b) / 2);
    Click(b);
    ASSERT_EQ(View().LinePath.PointCount, 2);
    EXPECT_GE(legShown(), 5) << "the path's first leg is on the plan";
    for (int16_t pane : {int16_t(3), int16_t(2), int16_t(3)}) {
        view::Pane(pane)->repaint();
        EXPECT_GE(legShown(), 5) << "after a repaint of pane " << pane;
    }

    // A warp ends (one from the view to itself, due at the next tick): the tick's last step
    // redraws every pane, and the path is back on the plan at once, not only at its next repaint.
    MainWindow::WalkCamera c = MainWindow::ReadWalkCamera();
    Animation().WarpFromEye = Animation().WarpToEye = c.eye;
    Animation().WarpFromDirection = Animation().WarpToDirection = c.dir;
    Animation().WarpFromFovy = Animation().WarpToFovy = c.fov;
    Animation().WarpStartTime = MainWindow::EngineNow() - 10;
    Animation().WarpInProgress = 1;
    MainWindow::MainTimer_Timer();
    ASSERT_EQ(Animation().WarpInProgress, 0);
    EXPECT_GE(legShown(), 5) << "the path is on the plan as the warp ends";
    QCoreApplication::processEvents();
    EXPECT_GE(legShown(), 5) << "and after the repaints that follow";
    EXPECT_TRUE(View().LinePathEditing);
    Viw_LinePath::EndLinePathMode();
    View().DrawLinesMode = keptLines;
    e2e::QuitRealWindow();
}
// The walk-path deletion draws the chosen path over the plan while it is open; a deletion
// and closing without one both take the route off the plan with the dialog.
TEST_F(ViewpointsWindow, TheWalkPathDeletionTakesTheChosenRouteOffThePlanAsItCloses) {
    e2e::Settle(engine);
    ASSERT_TRUE(view::PaneVisible(2));
    const int32_t keptLines = View().DrawLinesMode;
    View().DrawLinesMode = 0;
    const PlanLeg leg = UpperPlanLeg();
    ASSERT_GT(std::abs(leg.b.x() - leg.a.x()), 40);
    const float cx = leg.cx, cy = leg.cy, sx = leg.sx, sy = leg.sy;
    for (const bool remove : {false, true}) {
        const int32_t lead = Kxi_CreateLead();
        const KxVec3 d{1, 0, 0};
        const KxVec3 keys[] = {{cx - sx, cy - sy, 1500}, {cx + sx, cy - sy, 1500}};
        for (const KxVec3& e : keys)
            Kxi_SetViewWithTime(lead, Kxi_CreateView(lead), &e, &d, 60, 0, 1000, 1);
        Kxi_SetView(lead, 0, &keys[0], &d, 60, 0, 1000, remove ? "消す道" : "残す道");
        Choose("StartWalkThrough");
        ASSERT_TRUE(WaitUntil([] { return Animation().WarpInProgress == 0; }, 4000));
        QW_MAIN::RedrawAllViews();
        QCoreApplication::processEvents();
        const std::vector<QRgb> bare = leg.Samples();
        int shown = 0;
        ui::ScopedModalRunner deleting([&](QDialog& d) {
            auto* list = d.findChild<QListWidget*>("WalkNameList");
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->data(Qt::UserRole).toInt() == lead)
                    list->setCurrentRow(i);
            QCoreApplication::processEvents();
            shown = Differing(leg.Samples(), bare);
            d.findChild<QPushButton*>(remove ? "RemoveCmd" : "CloseCmd")->click();
            return 0;
        });
        Choose("LeadMenu", 3);
        QCoreApplication::processEvents();
        EXPECT_GE(shown, 5) << "the chosen route is on the plan while the dialog is open";
        EXPECT_EQ(Differing(leg.Samples(), bare), 0)
            << (remove ? "after the deletion" : "after closing") << ", the plan shows no route";
        if (!remove)
            Kxi_DeleteLead(lead);
        Choose("StopWalkThrough");
    }
    View().DrawLinesMode = keptLines;
    e2e::QuitRealWindow();
}
} // namespace
