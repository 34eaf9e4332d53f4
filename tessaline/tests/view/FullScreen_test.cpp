// The full-screen output's pages and player on the loaded main window: the path player on a
// test clock (speed, pause, repeat, the end), the stereo page's lists, stored positions and
// registry lists, the run page's stored settings and slider mapping, and the run's binding of
// pane 3 to the surface (side by side halves, stereo flags, the pane bound back afterwards).
#include "../ui/MainWindowFixture.h"
#include "FullScreenStore.h"
#include "../shell/EngineScene.h"
#include "ui/QW_UICTL.h"

#include "animation/AnimationState.h"
#include "animation/WalkState.h"
#include "fullscreen/DispModeSetting3D.h"
#include "fullscreen/DispModeSettingDlg.h"
#include "fullscreen/DisplaySelectForm.h"
#include "fullscreen/FullScreenSettings.h"
#include "fullscreen/PlayCtrl.h"
#include "shell/KxRegistClass.h"
#include "shell/QW_ICON.h"
#include "shell/ShellState.h"
#include "shell/qw_main/settings.h"
#include "view/RenderForm.h"
#include "view/ViewEngine.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "ui/CurrentSelection.h"

#include <kx3d/kx3d.h>
#include <qtforms/FormTimer.h>
#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>
#include <qtforms/rt_screen.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>
#include <functional>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

using testing_fullscreen::Store;
using testing_fullscreen::StoredLong;

class FullScreenTest : public LoadedMainWindow {
protected:
    void SetUp() override {
        LoadedMainWindow::SetUp();
        // Every load makes the walk round the house; these cases count only their own paths.
        QW_UICTL::DeleteLocusPath();
        Kxi_RegDeleteKey("FullScreenSettings");
        DispModeSetting3D::ResetStateForTests();
        Animation().AdvanceEngineClock = [this] { Kxi_SetDisplayTime(now); };
    }
    void TearDown() override {
        Animation().AdvanceEngineClock = nullptr;
        LoadedMainWindow::TearDown();
    }
    // A path of three keys along x, ten seconds apart.
    int32_t MakePath(const char* name) {
        const int32_t lead = Kxi_CreateLead();
        const KxVec3 d{0, 1, 0};
        for (int i = 0; i < 3; ++i) {
            const KxVec3 e{float(i) * 2000, 0, 1500};
            Kxi_SetViewWithTime(lead, Kxi_CreateView(lead), &e, &d, 60, 0, 1000, i < 2 ? 10 : 0);
        }
        const KxVec3 e0{0, 0, 1500};
        Kxi_SetView(lead, 0, &e0, &d, 60, 0, 1000, name);
        return lead;
    }
    static float EyeX() {
        KxVec3 e{}, d{};
        float f = 0, b = 0, dist = 0;
        char name[KX_TEXT_CAPACITY + 4] = {};
        Kxi_GetView(0, 0, &e, &d, &f, &b, &dist, name);
        return e.x;
    }
    void Tick(PlayCtrl& p, double seconds) {
        now += seconds;
        p.TimerProc();
    }
    double now = 100;
};

TEST_F(FullScreenTest, ThePlayerFollowsTheClockBySpeedPausesAndRepeats) {
    {
        PlayCtrl empty;
        empty.LoadPlayPath();
        EXPECT_EQ(empty.GetPlayPathNum(), 0);
    }
    const int32_t lead = MakePath("散歩");
    double total = 0;
    Kxi_GetPathTime(lead, &total);
    ASSERT_DOUBLE_EQ(total, 20);
    PlayCtrl p;
    p.LoadPlayPath();
    ASSERT_EQ(p.GetPlayPathNum(), 1);
    EXPECT_EQ(p.GetPlayPathName(0), "散歩");
    p.SelectPath(0);
    EXPECT_NEAR(EyeX(), 0, 1e-3) << "the path's first view is shown";
    p.SetSpeed(0.5f);
    p.StartPlay(true);
    EXPECT_TRUE(p.IsPlayingMode());
    EXPECT_TRUE(p.IsPauseEnabled());
    Tick(p, 20);
    EXPECT_NEAR(p.PlayTime(), 10, 1e-6) << "half speed";
    EXPECT_NEAR(EyeX(), 2000, 1);
    Tick(p, 19.9);
    EXPECT_TRUE(p.IsPlayingMode());
    Tick(p, 0.2);
    EXPECT_FALSE(p.IsPlayingMode()) << "the end is reached after 40 seconds";
    EXPECT_NEAR(EyeX(), 4000, 1) << "the camera stays at the last view";

    // A pause keeps the play time through the wait; the resume goes on from it.
    p.SetSpeed(1);
    p.StartPlay(true);
    Tick(p, 3);
    p.StopPlay(true);
    EXPECT_TRUE(p.IsPauseMode());
    EXPECT_FALSE(p.IsPauseEnabled());
    now += 10;
    p.StartPlay(false);
    Tick(p, 0);
    EXPECT_NEAR(p.PlayTime(), 3, 1e-6);

    // With repeat the step after the end starts again at 0.
    p.SetRepeatFlag(true);
    Tick(p, 17.5);
    EXPECT_NEAR(p.PlayTime(), 0, 1e-6) << "past the end: from the start again";
    EXPECT_TRUE(p.IsPlayingMode());
    Tick(p, 2);
    EXPECT_NEAR(p.PlayTime(), 2, 1e-6);
    p.StopPlay(false);
    EXPECT_FALSE(p.IsPlayingMode());
    EXPECT_FALSE(p.IsPauseMode());
}

// Where a start without reset goes on from, after each way of leaving the playback: a pause keeps
// the place through its wait, a stop forgets it, a relisting of the paths and the end of the path
// leave the last step's time; a start with reset always begins at 0.
TEST_F(FullScreenTest, TheResumePlaceFollowsHowThePlaybackWasLeft) {
    MakePath("散歩"); // 20 seconds
    struct Row {
        const char* what;
        std::function<void(PlayCtrl&)> leave;
        bool reset;
        double from;
    };
    const Row rows[] = {
        {"paused", [](PlayCtrl& p) { p.StopPlay(true); }, false, 6},
        {"stopped", [](PlayCtrl& p) { p.StopPlay(false); }, false, 0},
        {"paused, then stopped",
         [](PlayCtrl& p) {
             p.StopPlay(true);
             p.StopPlay(false);
         },
         false, 0},
        {"paths listed again", [](PlayCtrl& p) { p.LoadPlayPath(); }, false, 6},
        {"paused, then started with reset", [](PlayCtrl& p) { p.StopPlay(true); }, true, 0},
        {"ended", [this](PlayCtrl& p) { Tick(p, 16); }, false, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        PlayCtrl p;
        p.LoadPlayPath();
        p.SelectPath(0);
        p.SetSpeed(1);
        p.StartPlay(true);
        Tick(p, 6);
        ASSERT_NEAR(p.PlayTime(), 6, 1e-6);
        row.leave(p);
        EXPECT_FALSE(p.IsPauseEnabled());
        now += 10; // the time between leaving and starting again does not count
        p.StartPlay(row.reset);
        EXPECT_TRUE(p.IsPlayingMode());
        Tick(p, 0);
        EXPECT_NEAR(p.PlayTime(), row.from, 1e-6);
        EXPECT_TRUE(p.IsPlayingMode());
    }
    // A pause ended by another pause stops the player and keeps the pause mark.
    PlayCtrl p;
    p.LoadPlayPath();
    p.SelectPath(0);
    p.SetSpeed(1);
    p.StartPlay(true);
    Tick(p, 2);
    p.StopPlay(true);
    p.StopPlay(true);
    EXPECT_FALSE(p.IsPlayingMode());
    EXPECT_FALSE(p.IsPauseEnabled());
    EXPECT_TRUE(p.IsPauseMode());
}

// In playback a click on the surface pauses, the next resumes from the same place, and once the
// path has ended without repeat a click plays it from its start; without a path a click does
// nothing.
TEST_F(FullScreenTest, APlaybackClickPausesResumesAndAfterTheEndStartsAgain) {
    MakePath("散歩"); // 20 seconds
    Store("Repeat", 0);
    Store("PlaySpeed", 4); // speed 1
    auto* dlg = NewForm<DispModeSettingDlg>();
    dlg->Load();
    dlg->SetOperation(1);
    PlayCtrl& p = dlg->Player();
    auto click = [dlg] { dlg->FullScreenForm_OnMouseDown(1, 0, 10, 10); };
    auto tick = [&](double seconds) {
        now += seconds;
        dlg->DrawTimer_Timer();
    };

    dlg->SetPathIndex(-1);
    click();
    EXPECT_FALSE(p.IsPlayingMode()) << "no path, no playback";
    EXPECT_FALSE(dlg->DrawTimer->Enabled());

    dlg->SetPathIndex(0);
    click();
    ASSERT_TRUE(p.IsPlayingMode());
    EXPECT_TRUE(dlg->DrawTimer->Enabled());
    EXPECT_EQ(dlg->DrawTimer->Interval(), 1);
    tick(3);
    EXPECT_NEAR(p.PlayTime(), 3, 1e-6);
    click();
    EXPECT_TRUE(p.IsPauseMode());
    EXPECT_FALSE(dlg->DrawTimer->Enabled());
    EXPECT_EQ(dlg->DrawTimer->Interval(), 0);
    now += 10; // the pause lasts
    click();
    EXPECT_FALSE(p.IsPauseMode());
    EXPECT_TRUE(dlg->DrawTimer->Enabled());
    tick(0);
    EXPECT_NEAR(p.PlayTime(), 3, 1e-6) << "resumed where it paused";
    tick(18);
    EXPECT_FALSE(p.IsPlayingMode()) << "the end without repeat";
    tick(0.001);
    EXPECT_FALSE(dlg->DrawTimer->Enabled()) << "the tick after the end stops the timer";
    click();
    ASSERT_TRUE(p.IsPlayingMode());
    tick(0);
    EXPECT_NEAR(p.PlayTime(), 0, 1e-6) << "from the start again";
    EXPECT_NEAR(EyeX(), 0, 1);
    click();
    EXPECT_TRUE(p.IsPauseMode());
    dlg->Unload();
}

TEST_F(FullScreenTest, TheStereoPageMapsSliderPositionsAndStoresThemAlsoOnCancel) {
    struct Case {
        int parallaxPos, depthPos;
        const char* button;
        int32_t result, parallax, depth;
    };
    const Case cases[] = {
        {0, 0, "NextButton", 3, 65, 4},   // the defaults: both sliders in the middle
        {1, -2, "NextButton", 3, 75, 0},  // "+1" and "-2"
        {-1, 2, "BackButton", 2, 55, 8},
        {0, 1, "CancelButton", 0, 55, 8}, // cancel: the values read at opening
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ui::ScopedModalRunner runner([&](QDialog& d) {
            d.findChild<QSlider*>("ParallaxSlider")->setValue(c.parallaxPos);
            d.findChild<QSlider*>("DepthSlider")->setValue(c.depthPos);
            d.findChild<QPushButton*>(c.button)->click();
            return 0;
        });
        int32_t parallax = -1, depth = -1;
        EXPECT_EQ(DispModeSetting3D::Execute(nullptr, parallax, depth), c.result);
        EXPECT_EQ(parallax, c.parallax);
        EXPECT_EQ(depth, c.depth);
        EXPECT_EQ(StoredLong("ParallaxIndex"), c.parallaxPos);
        EXPECT_EQ(StoredLong("DepthIndex"), c.depthPos);
        EXPECT_EQ(StoredLong("LoadDefaultValue"), 0);
    }
    EXPECT_EQ(DispModeSetting3D::state().stereoscopeMode, 1);

    // The property limits.
    DispModeSetting3D& page = DispModeSetting3D::Instance();
    page.SetParallax(400);
    EXPECT_EQ(page.Parallax(), 300);
    page.SetParallax(-5);
    EXPECT_EQ(page.Parallax(), 0);
    page.Unload();
}

TEST_F(FullScreenTest, AnInstallationsListsReplaceTheSlidersAndBadValuesStayHarmless) {
    Store("LoadDefaultValue", 1);
    Store("ParallaxValueNum", 4);
    Store("ParallaxIndex", 0);
    {
        const int32_t key = FullScreenSettings::Open();
        Kxi_RegSetValueString(key, "DepthValue2", "abc");
        Kxi_RegSetValueString(key, "DepthValue3", "4.6");
        FullScreenSettings::Close(key);
    }
    int minimum = 0, maximum = 0, depthAt2 = -1;
    {
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto* s = d.findChild<QSlider*>("ParallaxSlider");
            minimum = s->minimum();
            maximum = s->maximum();
            auto* ds = d.findChild<QSlider*>("DepthSlider");
            ds->setValue(2);
            d.findChild<QPushButton*>("NextButton")->click();
            return 0;
        });
        int32_t parallax = -1, depth = -1;
        EXPECT_EQ(DispModeSetting3D::Execute(nullptr, parallax, depth), 3);
        EXPECT_EQ(parallax, 55) << "position 0 is below the range: the first entry";
        depthAt2 = depth;
    }
    EXPECT_EQ(minimum, 1);
    EXPECT_EQ(maximum, 4);
    EXPECT_EQ(StoredLong("ParallaxValue4"), 0) << "the missing fourth entry is written";
    EXPECT_EQ(DispModeSetting3D::state().parallaxList.size(), 4u);
    EXPECT_EQ(depthAt2, 0) << "a depth entry that is no number counts as 0";
    EXPECT_EQ(DispModeSetting3D::state().depthList[2], 5) << "to the nearest whole number";

    // The lists stay with the page, the sliders' ranges do not: with the installation's lists
    // switched off the sliders have their designed ranges again over the lists last read.
    Store("LoadDefaultValue", 0);
    Store("ParallaxIndex", 0);
    {
        ui::ScopedModalRunner again([&](QDialog& d) {
            auto* s = d.findChild<QSlider*>("ParallaxSlider");
            minimum = s->minimum();
            maximum = s->maximum();
            d.findChild<QPushButton*>("NextButton")->click();
            return 0;
        });
        int32_t parallax = -1, depth = -1;
        EXPECT_EQ(DispModeSetting3D::Execute(nullptr, parallax, depth), 3);
        EXPECT_EQ(parallax, 65) << "position 0 of -1 to 1: the list's second entry";
    }
    EXPECT_EQ(minimum, -1);
    EXPECT_EQ(maximum, 1);

    // A count no slider can hold is kept within bounds instead of growing without end.
    Store("LoadDefaultValue", 1);
    Store("ParallaxValueNum", 100000);
    ui::ScopedModalRunner runner([](QDialog& d) {
        d.findChild<QPushButton*>("CancelButton")->click();
        return 0;
    });
    int32_t parallax = 0, depth = 0;
    EXPECT_EQ(DispModeSetting3D::Execute(nullptr, parallax, depth), 0);
    EXPECT_LE(DispModeSetting3D::state().parallaxList.size(), 100u);

    // Value to position: the first entry not smaller, or the last.
    const std::vector<int32_t> list{55, 65, 75};
    EXPECT_EQ(DispModeSetting3D::ToPosition(list, -1, 65), 0);
    EXPECT_EQ(DispModeSetting3D::ToPosition(list, -1, 66), 1);
    EXPECT_EQ(DispModeSetting3D::ToPosition(list, -1, 40), -1);
    EXPECT_EQ(DispModeSetting3D::AtPosition(list, -1, 7), 75);
}

TEST_F(FullScreenTest, TheRunPageStoresItsSettingsAfterEveryShowingAndMapsTheSpeed) {
    const struct {
        int32_t pos;
        float speed;
    } speeds[] = {{1, 0.1f}, {2, 0.2f}, {3, 0.5f}, {4, 1.0f}, {5, 1.5f}, {9, 0.5f}};
    for (const auto& s : speeds) {
        EXPECT_FLOAT_EQ(DispModeSettingDlg::SliderPosToSpeed(s.pos), s.speed);
        if (s.pos <= 5) {
            EXPECT_EQ(DispModeSettingDlg::SpeedToSliderPos(s.speed), s.pos);
        }
    }
    MakePath("散歩");
    Store("MouseViewFact", 25);
    Shell().DrawWindows[3] = {3, 0x1000, true};
    int shown = 0;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        ++shown;
        EXPECT_EQ(d.findChild<QSlider*>("SpeedSlider")->value(), 3);
        EXPECT_TRUE(d.findChild<QCheckBox*>("PlayRepeatCheck")->isChecked());
        EXPECT_TRUE(d.findChild<QRadioButton*>("GLOption(1)")->isChecked());
        EXPECT_TRUE(d.findChild<QRadioButton*>("GLOption(1)")->isEnabled());
        EXPECT_TRUE(d.findChild<QComboBox*>("PathCombo")->isEnabled());
        EXPECT_EQ(d.findChild<QComboBox*>("PathCombo")->currentText(), QStringLiteral("散歩"));
        d.findChild<QSlider*>("SpeedSlider")->setValue(4);
        d.findChild<QCheckBox*>("PlayRepeatCheck")->setChecked(false);
        d.findChild<QPushButton*>("CancelButton")->click();
        return 0;
    });
    auto* dlg = NewForm<DispModeSettingDlg>();
    dlg->SetOperation(1);
    dlg->SetParallax(-5);
    EXPECT_EQ(dlg->Parallax(), 0);
    dlg->SetParallax(500);
    EXPECT_EQ(dlg->Parallax(), 300);
    EXPECT_EQ(dlg->Execute(nullptr, 0, 0, 800, 600), 0);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(StoredLong("PlaySpeed"), 4) << "Cancel still stores the slider";
    EXPECT_EQ(StoredLong("Repeat"), 1) << "but not the repeat box";
    EXPECT_EQ(StoredLong("MouseViewFact"), 25);
    EXPECT_EQ(StoredLong("GLOption"), 1);
    Shell().DrawWindows[3] = {};

    // Free viewing: no path list, the viewing picture; Back returns 2.
    ui::ScopedModalRunner back([](QDialog& d) {
        EXPECT_FALSE(d.findChild<QComboBox*>("PathCombo")->isEnabled());
        EXPECT_FALSE(d.findChild<QWidget*>("PlayPicture")->isVisibleTo(&d));
        EXPECT_TRUE(d.findChild<QWidget*>("ViewPicture")->isVisibleTo(&d));
        EXPECT_FALSE(d.findChild<QRadioButton*>("GLOption(0)")->isEnabled());
        d.findChild<QPushButton*>("BackButton")->click();
        return 0;
    });
    EXPECT_EQ(NewForm<DispModeSettingDlg>()->Execute(nullptr, 0, 0, 800, 600), 2);
}

// On a display of another resolution the three pages keep 635 x 510 pixels and their texts
// the point size that keeps their pixels (9 points at 96 dpi are 7 at 120 and 6 at 144); the
// speed slider's "▲" is one point smaller. At 96 dpi the pages keep their own size and font.
TEST_F(FullScreenTest, PagesOnAnotherResolutionKeepTheirPixelSizeAndSmallerTexts) {
    const struct {
        double dpi;
        int points; // 0: the page's own
    } displays[] = {{96, 0}, {120, 7}, {144, 6}, {72, 12}};
    const int ownPoints = QApplication::font().pointSize();
    for (const auto& d : displays) {
        SCOPED_TRACE(d.dpi);
        rt::ScopedScreenInfo screen(rt::ScreenInfo::AtDpi(d.dpi, {1280, 1024}));
        const auto expectPage = [&](QDialog& page, std::initializer_list<const char*> texts) {
            SCOPED_TRACE(page.objectName().toStdString());
            if (d.points != 0)
                EXPECT_EQ(page.size(), QSize(635, 510));
            else
                EXPECT_NE(page.size(), QSize(635, 510));
            for (const char* name : texts) {
                auto* w = page.findChild<QWidget*>(QString::fromLatin1(name));
                ASSERT_NE(w, nullptr) << name;
                EXPECT_EQ(w->font().pointSize(), d.points ? d.points : ownPoints) << name;
            }
        };
        QString name;
        int32_t top = 0, left = 0, bottom = 0, right = 0;
        bool half = false;
        int16_t mode = 0;
        {
            ui::ScopedModalRunner runner([&](QDialog& page) {
                expectPage(page, {"MsgLabel(1)", "Lab_SelectDisplay(0)", "DisplayCombo",
                                  "Chk_Enable3DView", "OptionFrame(1)"});
                page.findChild<QPushButton*>("Btn_Cancel")->click();
                return 0;
            });
            EXPECT_FALSE(
                DisplaySelectForm::Execute(nullptr, name, top, left, bottom, right, half, mode));
        }
        {
            ui::ScopedModalRunner runner([&](QDialog& page) {
                expectPage(page, {"ParaLabel", "SliderLabel(1)", "NoteLabel(0)", "NoteLabel(7)",
                                  "ModeFrame(1)"});
                page.findChild<QPushButton*>("CancelButton")->click();
                return 0;
            });
            int32_t parallax = 0, depth = 0;
            EXPECT_EQ(DispModeSetting3D::Execute(nullptr, parallax, depth), 0);
        }
        {
            ui::ScopedModalRunner runner([&](QDialog& page) {
                expectPage(page, {"PlayLabel(0)", "PathCombo", "PlayRepeatCheck", "GLOption(1)",
                                  "PlayLabel(9)", "PathFrame"});
                EXPECT_EQ(page.findChild<QLabel*>("PlayLabel(5)")->font().pointSize(),
                          d.points ? d.points - 1 : ownPoints);
                page.findChild<QPushButton*>("CancelButton")->click();
                return 0;
            });
            auto* dlg = NewForm<DispModeSettingDlg>();
            dlg->SetOperation(1);
            EXPECT_EQ(dlg->Execute(nullptr, 0, 0, 800, 600), 0);
        }
    }
}

// Forwards to the engine and writes down the binding and sub-view calls of pane 3.
class BindingRecorder : public view::ViewEngine {
public:
    int32_t InitDrawEx(int32_t window, int32_t pane, int32_t flags, int32_t r, int32_t mode) override {
        if (pane == 3)
            calls << QStringLiteral("bind %1 0x%2 %3").arg(window).arg(flags, 0, 16).arg(mode);
        return failBind ? -1 : ViewEngine::InitDrawEx(window, pane, flags, r, mode);
    }
    int32_t SetScreenSize(int32_t pane, int32_t w, int32_t h) override {
        if (pane == 3)
            calls << QStringLiteral("size %1x%2").arg(w).arg(h);
        return ViewEngine::SetScreenSize(pane, w, h);
    }
    int32_t SetSubViewExtent(int32_t pane, int32_t i, int32_t x, int32_t y, int32_t w, int32_t h) override {
        calls << QStringLiteral("extent %1: %2 %3 %4 %5").arg(i).arg(x).arg(y).arg(w).arg(h);
        return ViewEngine::SetSubViewExtent(pane, i, x, y, w, h);
    }
    int32_t SetSubViewOption(int32_t pane, int32_t i, int32_t option) override {
        calls << QStringLiteral("option %1: %2").arg(i).arg(option);
        return ViewEngine::SetSubViewOption(pane, i, option);
    }
    int32_t SetSubViewVisible(int32_t pane, int32_t i, int32_t v) override {
        calls << QStringLiteral("visible %1: %2").arg(i).arg(v);
        return ViewEngine::SetSubViewVisible(pane, i, v);
    }
    int32_t SetDrawOption(int32_t option, int32_t value) override {
        if (option == 48 || option == 49)
            calls << QStringLiteral("draw option %1 = %2").arg(option).arg(value);
        return ViewEngine::SetDrawOption(option, value);
    }
    QStringList calls;
    bool failBind = false;
};

// One run of the page's "フルスクリーン表示" with the surface ended by Esc once it is up.
QStringList RunOnce(DispModeSettingDlg& dlg, BindingRecorder& rec, int width, int height,
                    int32_t* state = nullptr) {
    rec.calls.clear();
    int runs = 0;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        if (runs++ > 0) {
            d.findChild<QPushButton*>("CancelButton")->click();
            return 0;
        }
        QTimer::singleShot(0, [&dlg, state] {
            RenderForm* s = dlg.Surface();
            ASSERT_TRUE(s);
            for (int i = 0; i < 50 && s->TimerState() == 1; ++i)
                QTest::qWait(5);
            if (state)
                *state = s->TimerState();
            if (s->isVisible())
                QTest::keyRelease(s, Qt::Key_Escape);
        });
        d.findChild<QPushButton*>("OKButton")->click();
        return 0;
    });
    dlg.Execute(nullptr, 0, 0, width, height);
    return rec.calls;
}

// Parallel projection for the surface's camera, counting the view extents the keys set.
class ExtentRecorder : public view::ViewEngine {
public:
    int32_t GetProjectionMode(int32_t view1, int32_t view2) override {
        return view1 == 0 && view2 == 0 ? 1 : ViewEngine::GetProjectionMode(view1, view2);
    }
    int32_t GetViewExtent(int32_t view1, int32_t view2, float& width, float& height) override {
        if (view1 != 0 || view2 != 0)
            return ViewEngine::GetViewExtent(view1, view2, width, height);
        width = extent;
        height = 0;
        return 0;
    }
    int32_t SetViewExtent(int32_t view1, int32_t view2, float width, float height) override {
        if (view1 != 0 || view2 != 0)
            return ViewEngine::SetViewExtent(view1, view2, width, height);
        extent = width;
        ++steps;
        return 0;
    }
    float extent = 6000;
    int steps = 0;
};

void SendKey(QWidget* w, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers mods,
             bool autoRepeat) {
    QKeyEvent e(type, key, mods, QString(), autoRepeat);
    QCoreApplication::sendEvent(w, &e);
}

// Waits (pumping events) until `done`, at most a few seconds; the result is what counts.
bool Until(const std::function<bool()>& done) {
    for (int i = 0; i < 600 && !done(); ++i)
        QTest::qWait(5);
    return done();
}

// A free-viewing run whose surface is handed to `drive` once it is up, then closed with Esc.
void RunFreeViewing(const std::function<void(DispModeSettingDlg&, RenderForm&)>& drive,
                    int32_t stereogram = 0) {
    auto* dlg = NewForm<DispModeSettingDlg>();
    dlg->SetOperation(0);
    dlg->SetStereogram(stereogram);
    int runs = 0;
    bool driven = false;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        if (runs++ > 0) {
            d.findChild<QPushButton*>("CancelButton")->click();
            return 0;
        }
        QTimer::singleShot(0, [&] {
            RenderForm* s = dlg->Surface();
            ASSERT_TRUE(s);
            drive(*dlg, *s);
            driven = true;
            if (s->isVisible())
                QTest::keyRelease(s, Qt::Key_Escape);
        });
        d.findChild<QPushButton*>("OKButton")->click();
        return 0;
    });
    dlg->Execute(nullptr, 0, 0, 640, 480);
    EXPECT_TRUE(driven);
}

// Holding Up on the surface: the keyboard's auto-repeats leave the running step timer alone,
// so the zoom keeps stepping while the key is down, and the release adds no step of its own.
TEST_F(FullScreenTest, AHeldArrowKeepsZoomingThroughTheKeyRepeats) {
    ExtentRecorder rec;
    view::ScopedViewEngine use(rec);
    RunFreeViewing([&](DispModeSettingDlg& dlg, RenderForm& s) {
        SendKey(&s, QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, false);
        EXPECT_EQ(dlg.InputState(), 1);
        // Repeats come faster than the step timer ticks, as a keyboard sends them.
        const bool stepping = Until([&] {
            SendKey(&s, QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, true);
            return rec.steps >= 4;
        });
        EXPECT_TRUE(stepping) << "steps while held: " << rec.steps;
        EXPECT_EQ(dlg.InputState(), 1);
        const int held = rec.steps;
        SendKey(&s, QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier, false);
        EXPECT_EQ(rec.steps, held) << "the release after steps adds none";
        EXPECT_EQ(dlg.InputState(), 0);
        EXPECT_FALSE(dlg.DrawTimer->Enabled());
    });
}

// Each arrow and keypad key, tapped on the surface, makes exactly one step its way.
TEST_F(FullScreenTest, AnArrowTappedOnTheSurfaceStepsOnce) {
    ExtentRecorder rec;
    view::ScopedViewEngine use(rec);
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int32_t state;
        int zoom; // -1 in, +1 out, 0 a turn
    } cases[] = {{Qt::Key_Up, Qt::NoModifier, 1, -1},   {Qt::Key_8, Qt::KeypadModifier, 1, -1},
                 {Qt::Key_Down, Qt::NoModifier, 2, 1},  {Qt::Key_2, Qt::KeypadModifier, 2, 1},
                 {Qt::Key_Left, Qt::NoModifier, 3, 0},  {Qt::Key_4, Qt::KeypadModifier, 3, 0},
                 {Qt::Key_Right, Qt::NoModifier, 4, 0}, {Qt::Key_6, Qt::KeypadModifier, 4, 0},
                 {Qt::Key_A, Qt::NoModifier, 0, 0}};
    RunFreeViewing([&](DispModeSettingDlg& dlg, RenderForm& s) {
        for (const Case& c : cases) {
            rec.steps = 0;
            const float before = rec.extent;
            KxVec3 e0{}, d0{}, e1{}, d1{};
            float f = 0, b = 0, dist = 0;
            char name[KX_TEXT_CAPACITY + 4] = {};
            Kxi_GetView(0, 0, &e0, &d0, &f, &b, &dist, name);
            SendKey(&s, QEvent::KeyPress, c.key, c.mods, false);
            EXPECT_EQ(dlg.InputState(), c.state) << c.key;
            SendKey(&s, QEvent::KeyRelease, c.key, c.mods, false);
            EXPECT_EQ(dlg.InputState(), 0) << c.key;
            Kxi_GetView(0, 0, &e1, &d1, &f, &b, &dist, name);
            if (c.zoom != 0) {
                EXPECT_EQ(rec.steps, 1) << c.key;
                // One key step at the view factor 0.4: the extent by 1.02.
                const float want = c.zoom < 0 ? before / 1.02f : before * 1.02f;
                EXPECT_NEAR(rec.extent, want, 0.01f) << c.key;
            } else {
                EXPECT_EQ(rec.steps, 0) << c.key;
                const bool turned = e0.x != e1.x || e0.y != e1.y || d0.x != d1.x || d0.y != d1.y;
                EXPECT_EQ(turned, c.state != 0) << c.key;
            }
        }
    });
}

// The full-screen run with the build's program folder, whose cursor files the surface shows.
class FullScreenPointers : public FullScreenTest {
protected:
    void BeforeLoad() override { UseBuildPictures(); }
};

// The shading and texture modes the surface's drags set, and the drawings of pane 3.
class DragModeRecorder : public view::ViewEngine {
public:
    int32_t GetShadingMode() override { return shading; }
    int32_t SetShadingMode(int32_t mode) override {
        shading = mode;
        return 0;
    }
    int32_t GetTextureMode() override { return texture; }
    int32_t SetTextureMode(int32_t mode) override {
        texture = mode;
        return 0;
    }
    int32_t Draw(int32_t pane) override {
        if (pane == 3)
            ++draws;
        return ViewEngine::Draw(pane);
    }
    int32_t shading = 3, texture = 1, draws = 0;
};

void SendMouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButton button,
               Qt::MouseButtons held, Qt::KeyboardModifiers mods) {
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, mods);
    QCoreApplication::sendEvent(w, &e);
}

// The pointer shown on the surface is the one of the program folder's cursor file.
::testing::AssertionResult ShowsCursorFile(const QWidget& surface, const char* file) {
    const std::optional<QCursor> want =
        QW_ICON::LoadCursorFile(KxRegist().ProgramDir() + QStringLiteral("bitmap/") + file);
    if (!want)
        return ::testing::AssertionFailure() << file << " does not load";
    const QCursor shown = surface.cursor();
    if (shown.pixmap().toImage() != want->pixmap().toImage() || shown.hotSpot() != want->hotSpot())
        return ::testing::AssertionFailure() << "the surface does not show " << file;
    return ::testing::AssertionSuccess();
}

// A drag on the free-viewing surface moves the camera as its button asks: the left button, and
// the middle one with Shift, orbit (the eye goes round, the look turns with it), the right one
// looks around from where the eye stands, the middle one alone pans (the look keeps its
// direction). While the pointer drags, the wire frame and the untextured drawing the settings
// ask for are on; the release puts back the modes of the press and draws the pane. A move of a
// pixel starts no drag: the camera and the modes stay, and the release still draws once.
TEST_F(FullScreenPointers, ADragOnTheSurfaceMovesTheCameraAsItsButtonAsks) {
    DragModeRecorder rec;
    view::ScopedViewEngine use(rec);
    const int16_t settings = Shell().ShadingMode;
    SetShadingMode(3); // wire frame and no textures while dragging
    const KxVec3 eye0{-6000, -9000, 1500};
    const KxVec3 dir0{0.5547f, 0.8321f, 0};
    struct Case {
        const char* what;
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
        QPointF to;
        bool eyeMoves, lookTurns;
        int32_t state; // 5 orbit, 6 pan, 7 look around; 0 no drag
        const char* cursor;
    } cases[] = {
        {"left orbits", Qt::LeftButton, Qt::NoModifier, {380, 250}, true, true, 5,
         "fs_rotate.cur"},
        {"Shift with middle orbits", Qt::MiddleButton, Qt::ShiftModifier, {380, 250}, true, true,
         5, "fs_rotate.cur"},
        {"right looks around", Qt::RightButton, Qt::NoModifier, {380, 250}, false, true, 7,
         "fs_look.cur"},
        {"middle pans", Qt::MiddleButton, Qt::NoModifier, {380, 250}, true, false, 6,
         "fs_scroll.cur"},
        {"a pixel is no drag", Qt::LeftButton, Qt::NoModifier, {321, 241}, false, false, 0,
         "fs_default.cur"},
    };
    RunFreeViewing([&](DispModeSettingDlg& dlg, RenderForm& s) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            Kxi_SetView(0, 0, &eye0, &dir0, 60, 0, 3000, "現在の視点");
            rec.shading = 3;
            rec.texture = 1;
            const QPointF from(320, 240);
            SendMouse(&s, QEvent::MouseButtonPress, from, c.button, c.button, c.mods);
            SendMouse(&s, QEvent::MouseMove, c.to, Qt::NoButton, c.button, c.mods);
            const bool drags = c.state != 0;
            EXPECT_EQ(rec.shading, drags ? 0 : 3) << "wire frame while dragging";
            EXPECT_EQ(rec.texture, drags ? 0 : 1) << "no textures while dragging";
            EXPECT_EQ(dlg.InputState(), c.state);
            EXPECT_TRUE(ShowsCursorFile(s, c.cursor));
            KxVec3 e{}, d{};
            float f = 0, b = 0, dist = 0;
            char name[KX_TEXT_CAPACITY + 4] = {};
            Kxi_GetView(0, 0, &e, &d, &f, &b, &dist, name);
            const float eyeShift = std::hypot(e.x - eye0.x, e.y - eye0.y);
            const float lookTurn = std::fabs(std::atan2(d.y, d.x) - std::atan2(dir0.y, dir0.x));
            EXPECT_EQ(eyeShift > 1, c.eyeMoves) << eyeShift;
            EXPECT_EQ(lookTurn > 1e-3f, c.lookTurns) << lookTurn;
            rec.draws = 0;
            SendMouse(&s, QEvent::MouseButtonRelease, c.to, c.button, Qt::NoButton, c.mods);
            EXPECT_EQ(rec.shading, 3) << "the modes of the press come back";
            EXPECT_EQ(rec.texture, 1);
            EXPECT_GE(rec.draws, 1) << "the release draws the pane";
            EXPECT_EQ(dlg.InputState(), 0);
            EXPECT_TRUE(ShowsCursorFile(s, "fs_default.cur"));
        }
    });
    SetShadingMode(settings);
}

// A wheel notch on the surface in parallel projection: away from the user the view extent is
// divided by 1.04, toward the user multiplied by it (the view factor 0.4 of a first run).
TEST_F(FullScreenPointers, AWheelNotchOnTheSurfaceZoomsTheParallelViewByOnePointZeroFour) {
    ExtentRecorder rec;
    view::ScopedViewEngine use(rec);
    RunFreeViewing([&](DispModeSettingDlg& dlg, RenderForm& s) {
        for (const int notch : {120, -120}) {
            SCOPED_TRACE(notch);
            rec.extent = 6000;
            rec.steps = 0;
            const QPointF at(320, 240);
            QWheelEvent wheel(at, s.mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&s, &wheel);
            EXPECT_EQ(rec.steps, 1);
            EXPECT_NEAR(rec.extent, notch > 0 ? 6000 / 1.04f : 6000 * 1.04f, 0.05f);
            EXPECT_EQ(dlg.InputState(), 8) << "the zoom cursor until the timer resets it";
            EXPECT_TRUE(ShowsCursorFile(s, "fs_zoom.cur"));
        }
    });
}

// A double click on the free-viewing surface shows the whole model in the perspective view: from
// a camera close to a box the eye moves back until the whole box is in front of it, under the
// view-all pointer until the timer resets it.
TEST_F(FullScreenPointers, ADoubleClickOnTheSurfaceShowsTheWholeModel) {
    tessaline::testing::AddShapePart({0, 0, 0}, {4000, 4000, 2000});
    RunFreeViewing([&](DispModeSettingDlg& dlg, RenderForm& s) {
        KxVec3 lo{}, hi{};
        Kxi_GetPartsBoundary(0, 0, &lo);
        Kxi_GetPartsBoundary(0, 1, &hi);
        ASSERT_GT(hi.x - lo.x, 1000) << "the box is in the model";
        const KxVec3 centre{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
        const KxVec3 eye{centre.x, lo.y - 100, centre.z}, dir{0, 1, 0};
        Kxi_SetView(0, 0, &eye, &dir, 60, 0, 100, "現在の視点");
        const QPointF at(320, 240);
        SendMouse(&s, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
        EXPECT_EQ(dlg.InputState(), 9);
        EXPECT_TRUE(ShowsCursorFile(s, "fs_viewall.cur"));
        EXPECT_TRUE(dlg.DrawTimer->Enabled());
        EXPECT_EQ(dlg.DrawTimer->Interval(), 500);
        const tessaline::testing::CurrentCamera c = tessaline::testing::ReadCurrentCamera();
        // Every corner of the box lies ahead of the eye, within the field of view's cone.
        const float n = std::sqrt(c.dir.x * c.dir.x + c.dir.y * c.dir.y + c.dir.z * c.dir.z);
        for (float x : {lo.x, hi.x})
            for (float y : {lo.y, hi.y})
                for (float z : {lo.z, hi.z}) {
                    const float vx = x - c.eye.x, vy = y - c.eye.y, vz = z - c.eye.z;
                    const float len = std::sqrt(vx * vx + vy * vy + vz * vz);
                    const float cosine = (vx * c.dir.x + vy * c.dir.y + vz * c.dir.z) / (len * n);
                    EXPECT_GT(cosine, std::cos(float(c.fov) * 3.14159265f / 180))
                        << "corner " << x << ", " << y << ", " << z;
                }
        SendMouse(&s, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton,
                  Qt::NoModifier);
    });
}

// Ctrl+Shift with an arrow or keypad key, tapped on the surface, steps the stereo parallax (draw
// option 48) or depth (49) by 2 once, without limits, and the surface says the new value in red
// at its top left corner for the rest of the run; the camera keys' steps do not run.
TEST_F(FullScreenTest, TheStereoKeysStepTheParallaxAndTheDepthAndSayTheValue) {
    const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::ShiftModifier;
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int32_t option, step;
        const char* caption;
    } cases[] = {{Qt::Key_Left, both, 48, 2, "視差:"},
                 {Qt::Key_4, both | Qt::KeypadModifier, 48, 2, "視差:"},
                 {Qt::Key_Right, both, 48, -2, "視差:"},
                 {Qt::Key_Up, both, 49, 2, "奥行:"},
                 {Qt::Key_Down, both, 49, -2, "奥行:"},
                 {Qt::Key_2, both | Qt::KeypadModifier, 49, -2, "奥行:"}};
    ExtentRecorder rec; // a camera step would set the view extent
    view::ScopedViewEngine use(rec);
    RunFreeViewing([&](DispModeSettingDlg& dlg, RenderForm& s) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key);
            const int32_t before = Kxi_GetDrawOption(c.option);
            rec.steps = 0;
            SendKey(&s, QEvent::KeyPress, c.key, c.mods, false);
            EXPECT_GE(dlg.InputState(), 10) << "a stereo key state";
            SendKey(&s, QEvent::KeyRelease, c.key, c.mods, false);
            EXPECT_EQ(Kxi_GetDrawOption(c.option), before + c.step);
            EXPECT_EQ(rec.steps, 0) << "no zoom step";
            auto* label = s.findChild<QLabel*>(QStringLiteral("msgLabel"));
            ASSERT_NE(label, nullptr);
            EXPECT_TRUE(label->isVisible());
            EXPECT_EQ(label->text(),
                      QString::fromUtf8(c.caption) + QString::number(before + c.step));
            EXPECT_EQ(label->pos(), QPoint(0, 0));
            const QImage shown = label->grab().toImage();
            bool red = false;
            for (int y = 0; y < shown.height() && !red; ++y)
                for (int x = 0; x < shown.width() && !red; ++x)
                    red = shown.pixelColor(x, y).red() > 160 &&
                          shown.pixelColor(x, y).green() < 60 && shown.pixelColor(x, y).blue() < 60;
            EXPECT_TRUE(red) << "the value is written in red";
        }
    });
}

// A press on the surface where the ray meets nothing takes, as a press in the perspective pane
// does, the point where the ray crosses the depth of the camera's target: off the centre of the
// surface that point lies further along the ray than the target distance.
TEST_F(FullScreenTest, APressOnEmptySkyPicksThePointAtTheTargetsDepth) {
    const KxVec3 eye{0, -1000000, 1500}, away{0, -1, 0};
    Kxi_SetView(0, 0, &eye, &away, 60, 0, 4000, "現在の視点");
    const float points[][2] = {{320, 240}, {20, 20}, {600, 430}, {40, 400}};
    RunFreeViewing([&](DispModeSettingDlg& dlg, RenderForm&) {
        for (const auto& p : points) {
            SCOPED_TRACE(::testing::Message() << p[0] << ", " << p[1]);
            dlg.FullScreenForm_OnMouseDown(1, 0, p[0], p[1]);
            const auto picked = View().PickedPoint;
            dlg.FullScreenForm_OnMouseUp(1, 0, p[0], p[1]);
            const double depth = (double(picked.x) - eye.x) * away.x +
                                 (double(picked.y) - eye.y) * away.y +
                                 (double(picked.z) - eye.z) * away.z;
            EXPECT_NEAR(depth, 4000, 1.0);
        }
    });
}

// The binding calls with the smooth-drawing options, the diagram deleted from pane 3, and the
// pane marks as they stand when the surface is bound.
class SmoothRecorder : public BindingRecorder {
public:
    int32_t InitDrawEx(int32_t window, int32_t pane, int32_t flags, int32_t r, int32_t mode) override {
        if (pane == 3 && window != view::PaneWindowHandle(3)) {
            planeAtRun = CurrentSelection().PerspectivePlane;
            axesAtRun = View().AxisDisplay;
        }
        return BindingRecorder::InitDrawEx(window, pane, flags, r, mode);
    }
    int32_t SetDrawOption(int32_t option, int32_t value) override {
        if (option == 33 || option == 131073)
            calls << QStringLiteral("draw option %1 = %2").arg(option).arg(value);
        return BindingRecorder::SetDrawOption(option, value);
    }
    int32_t DeleteDiagram(int32_t pane, int32_t number) override {
        calls << QStringLiteral("delete diagram %1 %2").arg(pane).arg(number);
        return BindingRecorder::DeleteDiagram(pane, number);
    }
    int32_t planeAtRun = -1, axesAtRun = -1;
};

// Smoothness first (the page's default) binds a playback's surface with device type 2 and
// without per-pixel shading, shadow maps, post effects and the fixed buffer, where the pane has
// any of them; the pane is then bound back with its own type and flags, draw options 33 and
// 131073 following its shading bit. The move plane and the axes are off for the run only.
TEST_F(FullScreenTest, SmoothnessFirstBindsThePlaybackSimplyAndThePaneGetsItsOwnDrawingBack) {
    SmoothRecorder rec;
    view::ScopedViewEngine use(rec);
    const int32_t own = view::PaneWindowHandle(3);
    struct Case {
        int32_t type, flags, operation;
        int16_t lines;
        int32_t runType, runFlags;
        bool smooth;
        int32_t back33, back131073;
    } cases[] = {
        {3, 0x40 | 0x200000 | 0x2000 | 0x400000 | 0x100000, 1, 0, 2, 0x40, true, 2, 1},
        {3, 0x40 | 0x1000, 1, 1, 2, 0x40, true, 0, 0},
        {3, 0x40 | 0x10000, 1, 0, 3, 0x40 | 0x10000, false, 0, 0},
        {3, 0x40 | 0x200000, 0, 1, 3, 0x40 | 0x200000, false, 2, 1},
        {1, 0x40 | 0x200000, 1, 0, 1, 0x40 | 0x200000, false, 2, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << k.flags << " type " << k.type
                                          << " operation " << k.operation);
        Shell().DrawWindows[3] = {k.type, k.flags, true};
        SetPerspectivePlane(2);
        View().AxisDisplay = 1;
        View().DrawLinesMode = k.lines;
        auto* dlg = NewForm<DispModeSettingDlg>();
        dlg->SetOperation(k.operation);
        dlg->SetPathIndex(-1);
        const QStringList calls = RunOnce(*dlg, rec, 640, 480);
        const QStringList binds = calls.filter(QRegularExpression(QStringLiteral("^bind ")));
        ASSERT_EQ(binds.size(), 2) << calls.join(u'\n').toStdString();
        EXPECT_EQ(binds[0].section(u' ', 2, 3).toStdString(),
                  QStringLiteral("0x%1 %2").arg(k.runFlags, 0, 16).arg(k.runType).toStdString());
        const QStringList smooth{QStringLiteral("draw option 33 = 0"),
                                 QStringLiteral("draw option 131073 = 0")};
        const qsizetype first = calls.indexOf(binds[0]);
        EXPECT_EQ(first >= 2 && calls.mid(first - 2, 2) == smooth, k.smooth);
        const QString back = QStringLiteral("bind %1 0x%2 %3").arg(own).arg(k.flags, 0, 16).arg(k.type);
        EXPECT_EQ(binds[1].toStdString(), back.toStdString());
        const qsizetype at = calls.indexOf(back);
        ASSERT_GE(at, 2);
        EXPECT_EQ(calls.mid(at - 2, 2).join(u'|').toStdString(),
                  QStringLiteral("draw option 33 = %1|draw option 131073 = %2")
                      .arg(k.back33)
                      .arg(k.back131073)
                      .toStdString());
        EXPECT_EQ(calls.contains(QStringLiteral("delete diagram 3 1")), k.lines == 1);
        EXPECT_EQ(rec.planeAtRun, 0);
        EXPECT_EQ(rec.axesAtRun, 0);
        EXPECT_EQ(CurrentSelection().PerspectivePlane, 2);
        EXPECT_EQ(View().AxisDisplay, 1);
    }
    View().DrawLinesMode = 0;
    SetPerspectivePlane(0);
    View().AxisDisplay = 0;
    Shell().DrawWindows[3] = {};
}

// The pointer starts at the middle of the surface (of its right half side by side) and cannot
// leave it: a move over the left half, or out of the surface onto another display, is brought
// back.
TEST_F(FullScreenTest, ThePointerIsKeptOnTheSurfaceAndOnItsRightHalfSideBySide) {
    for (int32_t stereogram : {0, 1}) {
        SCOPED_TRACE(stereogram);
        bool checked = false;
        RunFreeViewing(
            [&](DispModeSettingDlg& dlg, RenderForm& s) {
                ASSERT_TRUE(Until([&] { return s.TimerState() != 1; }));
                const QRect whole(s.mapToGlobal(QPoint(0, 0)), s.size());
                const int half = whole.width() / 2;
                const QRect area = stereogram == 1 ? QRect(whole.left() + half, whole.top(),
                                                           whole.width() - half, whole.height())
                                                   : whole;
                EXPECT_EQ(dlg.CursorClip(), area);
                const double across = stereogram == 1 ? 0.75 : 0.5;
                EXPECT_EQ(QCursor::pos(),
                          QPoint(whole.left() + int(whole.width() * across),
                                 whole.top() + whole.height() / 2))
                    << "at the middle of the area";
                const QPoint outside[] = {whole.topLeft() + QPoint(5, 5),
                                          whole.bottomRight() + QPoint(300, 200),
                                          whole.topLeft() - QPoint(400, 100)};
                for (const QPoint& at : outside) {
                    QCursor::setPos(at);
                    QEvent leave(QEvent::Leave);
                    QCoreApplication::sendEvent(&s, &leave);
                    EXPECT_TRUE(area.contains(QCursor::pos())) << at.x() << "," << at.y();
                }
                checked = true;
            },
            stereogram);
        EXPECT_TRUE(checked);
    }
}

TEST_F(FullScreenTest, SideBySideHalvesTheSurfaceAndThePaneIsBoundBackAfterwards) {
    BindingRecorder rec;
    view::ScopedViewEngine use(rec);
    Shell().DrawWindows[3] = {1, 0x40, true};
    const int32_t own = view::PaneWindowHandle(3);
    const QString back = QStringLiteral("bind %1 0x40 1").arg(own);
    {
        auto* dlg = NewForm<DispModeSettingDlg>();
        dlg->SetStereogram(1);
        dlg->SetSwapSide(true);
        dlg->SetHrizontalCompression(true);
        dlg->SetParallax(70);
        const QStringList calls = RunOnce(*dlg, rec, 1921, 400);
        const QStringList want{QStringLiteral("size 1921x400"),  QStringLiteral("visible 0: 0"),
                               QStringLiteral("extent 2: 0 0 960 0"), QStringLiteral("option 2: 5"),
                               QStringLiteral("visible 2: 1"),   QStringLiteral("extent 1: 960 0 960 0"),
                               QStringLiteral("option 1: 6"),    QStringLiteral("visible 1: 1"),
                               QStringLiteral("draw option 48 = 70"), QStringLiteral("draw option 49 = 0")};
        ASSERT_GE(calls.size(), want.size() + 1);
        EXPECT_EQ(calls.mid(1, want.size()), want) << calls.join(u'\n').toStdString();
        EXPECT_TRUE(calls.first().startsWith(QStringLiteral("bind "))) << "bound to the surface";
        EXPECT_NE(calls.first(), back);
        EXPECT_TRUE(calls.contains(back)) << "bound back with the pane's own flags";
        EXPECT_TRUE(calls.contains(QStringLiteral("visible 0: 1")));
        EXPECT_TRUE(calls.contains(QStringLiteral("size %1x%2")
                                       .arg(view::Pane(3)->width())
                                       .arg(view::Pane(3)->height())));
    }
    {
        // The engine's own stereo: flags 1 and 16, no sub-views.
        auto* dlg = NewForm<DispModeSettingDlg>();
        dlg->SetStereogram(2);
        int32_t state = 0;
        const QStringList calls = RunOnce(*dlg, rec, 640, 480, &state);
        EXPECT_EQ(calls.first().section(u' ', 2, 2), QStringLiteral("0x51"));
        EXPECT_FALSE(calls.join(u' ').contains(QStringLiteral("extent")));
        EXPECT_TRUE(calls.contains(QStringLiteral("draw option 49 = 0")));
        EXPECT_EQ(state, 2) << "rendering";
    }
    {
        // Each run's surface goes when it has closed: none stays behind, bound or not.
        auto surfaces = [] {
            int n = 0;
            for (QWidget* w : QApplication::allWidgets())
                n += dynamic_cast<RenderForm*>(w) != nullptr;
            return n;
        };
        const int before = surfaces();
        for (bool fail : {false, true, false}) {
            rec.failBind = fail;
            RunOnce(*NewForm<DispModeSettingDlg>(), rec, 640, 480);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(surfaces(), before) << (fail ? "refused binding" : "bound");
        }
        rec.failBind = false;
    }
    {
        // A binding the engine refuses closes the surface at once and binds the pane back.
        rec.failBind = true;
        auto* dlg = NewForm<DispModeSettingDlg>();
        const QStringList calls = RunOnce(*dlg, rec, 640, 480);
        rec.failBind = false;
        EXPECT_FALSE(calls.join(u' ').contains(QStringLiteral("size 640x480")));
        EXPECT_TRUE(calls.contains(back));
    }
    Shell().DrawWindows[3] = {};
}

} // namespace
