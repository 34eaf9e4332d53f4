// The walk-through's clocked parts with the engine clock driven by the test: warps end exactly
// at their end values whatever the tick rate, recording writes a key every 0.2 s (five after a
// 1 s stall) and trims the still end, the play position follows the clock at normal,
// fast-forward and rewind rates and repeats; walk codes, keys, speeds, timer intervals and the
// video's kinds and frame counts by table.
#include "../ui/MainWindowFixture.h"
#include "../ui/StoreyParts.h"

#include "../shell/EngineScene.h"
#include "../view/FakeViewEngine.h"
#include "animation/AnimationRequests.h"
#include "animation/AnimationState.h"
#include "animation/MainWindow_walk.h"
#include "animation/VideoOutput.h"
#include "animation/WalkState.h"
#include "animation/LocusForm.h"
#include "lighting/SunnyPaletteControl.h"
#include "parts/MainWindow_parts.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "shell/qw_main/walk_params.h"
#include "ui/NaviInfoClass.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_floorlists.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"
#include "view/MainWindow_keys.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_projection.h"
#include "view/MainWindow_viewcmds.h"
#include "view/VIW_MAIN_navigate.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"
#include "view/qw_main_lookto.h"
#include "viewpoints/PickGuideForm.h"

#include <qtforms/FormTimer.h>
#include <controls/ImageControl.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>
#include <controls/CMB3DCR3.h>
#include <QComboBox>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QTest>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QApplication>

#include <cmath>
#include <numbers>
#include <vector>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

// The engine clock as the test sets it; every tick reads it.
class WalkClock : public LoadedMainWindow {
protected:
    void SetUp() override {
        LoadedMainWindow::SetUp();
        Set(100);
        Animation().AdvanceEngineClock = [this] { Kxi_SetDisplayTime(now); };
    }
    void TearDown() override {
        Animation().AdvanceEngineClock = nullptr;
        Animation().WalkRecording = 0;
        MainWindow::StopPathPlayback();
        Animation().WarpInProgress = 0;
        LoadedMainWindow::TearDown();
    }
    void Set(double t) {
        now = t;
        Kxi_SetDisplayTime(t);
    }
    void TickAt(double t) {
        now = t;
        MainWindow::MainTimer_Timer();
    }
    static int32_t MakePath(std::initializer_list<std::pair<KxVec3, double>> keys) {
        const int32_t lead = Kxi_CreateLead();
        const KxVec3 dir{0, 1, 0};
        for (const auto& [eye, duration] : keys)
            Kxi_SetViewWithTime(lead, Kxi_CreateView(lead), &eye, &dir, 60, 0, 1000, duration);
        return lead;
    }
    // The camera 5 m east of the origin, 1.5 m up, looking west: where the walks round begin.
    static KxVec3 StandEastOfTheModel() {
        const KxVec3 eye{5000, 0, 1500}, dir{-1, 0, 0};
        QW_UTIL::Vector3D e = QW_UTIL::FromKx(eye), d = QW_UTIL::FromKx(dir);
        float dist = 5000;
        QW_UTIL::SetViewByDirection(0, 0, e, d, 45, 0, dist, "現在の視点");
        return eye;
    }
    double now = 0;
};

// A left click on a control of the window, as the user makes it.
void LeftClick(QWidget* w) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent m(t, at, w->mapToGlobal(at), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &m);
    }
}

KxVec3 Eye(float* fov = nullptr) {
    const tessaline::testing::CurrentCamera camera = tessaline::testing::ReadCurrentCamera();
    if (fov)
        *fov = camera.fov;
    return camera.eye;
}

TEST_F(WalkClock, AWarpEndsExactlyAtItsEndValuesAtAnyTickRate) {
    Shell().CommandMode = CommandMode::WalkThrough;
    struct Case {
        double step;
        float ratio;
        int touchDown;
        double lasts; // seconds of engine time until the warp has ended
    } cases[] = {{0.001, 1, 0, 1.0}, {0.016, 1, 0, 1.0}, {0.3, 1, 0, 1.0}, {0.7, 1, 0, 1.0},
                 {2.5, 1, 0, 1.0},   {0.016, 2, 0, 0.5}, {0.016, 2, 1, 1.0}};
    for (const Case& c : cases) {
        Animation().WalkCtlClass.WalkingSpeedRatio = c.ratio;
        Animation().WarpFromEye = {100, 200, 1500};
        Animation().WarpToEye = {1234.5f, -678.25f, 1499.75f};
        Animation().WarpFromDirection = {1, 0, 0};
        Animation().WarpToDirection = {0, 1, 0};
        Animation().WarpFromFovy = 40;
        Animation().WarpToFovy = 63.5f;
        Animation().TouchDownWarp = c.touchDown;
        const double start = now;
        Animation().WarpStartTime = start;
        Animation().WarpInProgress = 1;
        double t = start;
        int ticks = 0;
        while (Animation().WarpInProgress != 0 && ticks < 100000) {
            t += c.step;
            TickAt(t);
            ++ticks;
            if (Animation().WarpInProgress != 0) {
                // Still on its way: the eye has not reached the end yet.
                EXPECT_NE(Eye().x, 1234.5f) << c.step;
            }
        }
        float fov = 0;
        const KxVec3 e = Eye(&fov);
        EXPECT_EQ(e.x, 1234.5f) << c.step;
        EXPECT_EQ(e.y, -678.25f) << c.step;
        EXPECT_EQ(e.z, 1499.75f) << c.step;
        EXPECT_EQ(fov, 63.5f) << c.step;
        EXPECT_EQ(Animation().TouchDownWarp, 0);
        // It ended at the first tick at or past its length.
        EXPECT_GE(t - start, c.lasts - 1e-9) << c.step << " ratio " << c.ratio;
        EXPECT_LT(t - start - c.step, c.lasts) << c.step << " ratio " << c.ratio;
        now = t + 1;
    }
    Animation().WalkCtlClass.WalkingSpeedRatio = 1;
}

// The tilt and field-of-view thumbs show the glide's own step, not the camera of the tick before:
// with a slow redraw the last step is a long one, and the thumbs must still end where the view did.
TEST_F(WalkClock, TheWalkSliderThumbsFollowEachStepOfAGlide) {
    MainWindowControls& c = MainWindow::Controls();
    MainWindow::UpdateWalkPaletteGeometry();
    ASSERT_GT(Animation().WalkSliderSpan, 0);
    Shell().CommandMode = CommandMode::WalkThrough;
    Animation().WalkCtlClass.WalkingSpeedRatio = 1;
    Animation().TouchDownWarp = 0;
    QW_UTIL::Vector3D eye{0, 0, 1500}, level{1, 0, 0};
    float dist = 1000;
    QW_UTIL::SetViewByDirection(0, 0, eye, level, 30, 0, dist, "現在の視点");
    Animation().WarpFromEye = Animation().WarpToEye = eye;
    Animation().WarpFromDirection = {1, 0, 0};
    Animation().WarpToDirection = {1, 0, 1}; // 45 degrees up
    Animation().WarpFromFovy = 30;
    Animation().WarpToFovy = 120;
    Animation().WarpStartTime = now;
    Animation().WarpInProgress = 1;
    const double start = now;
    struct Step {
        double at;
        double tilt, fov;
    } steps[] = {{0.5, std::atan2(0.5, 1) * 180 / QW_UTIL::kPi, 75}, {1.2, 45, 120}};
    for (const Step& s : steps) {
        TickAt(start + s.at);
        EXPECT_NEAR(c.WalkSlider(1).y(), MainWindow::WalkSliderThumbTop(1, s.tilt), 1.0) << s.at;
        EXPECT_NEAR(c.WalkSlider(2).y(), MainWindow::WalkSliderThumbTop(2, s.fov), 1.0) << s.at;
    }
    EXPECT_EQ(Animation().WarpInProgress, 0);
}

// The tick that ends a dropped warp (the first after leaving the walk) does nothing else; only a
// tick that finds nothing to do counts an idle minute towards the autosave.
TEST_F(WalkClock, OnlyAnIdleTickCountsAMinute) {
    Shell().CommandMode = CommandMode::Idle;
    struct Case {
        int32_t warp;
        int32_t minutes;
    } cases[] = {{-1, 0}, {0, 1}};
    MainWindow::ConnectMainTimer();
    for (const Case& c : cases) {
        Animation().WarpInProgress = c.warp;
        const int32_t before = Shell().AutoSaveElapsed;
        emit MainWindowForm::Instance().MainTimer->Timer();
        EXPECT_EQ(Shell().AutoSaveElapsed - before, c.minutes) << c.warp;
        EXPECT_EQ(Animation().WarpInProgress, 0);
    }
}

TEST_F(WalkClock, AWalkKeyWaitsForARunningWarpAndADroppedWarpEndsAtTheNextTick) {
    Shell().CommandMode = CommandMode::WalkThrough;
    const KxVec3 start = Eye();
    Animation().WarpFromEye = Animation().WarpToEye = QW_UTIL::FromKx(start);
    Animation().WarpFromDirection = Animation().WarpToDirection = {0, 1, 0};
    Animation().WarpFromFovy = Animation().WarpToFovy = 45;
    Animation().WarpStartTime = now;
    Animation().WarpInProgress = 1;
    View().WalkKeyCode = 2;
    TickAt(now + 0.1);
    EXPECT_NEAR(std::hypot(Eye().x - start.x, Eye().y - start.y), 0, 0.01)
        << "the warp comes first";
    Animation().WarpInProgress = -1;
    TickAt(now + 0.1);
    EXPECT_EQ(Animation().WarpInProgress, 0);
    TickAt(now + 0.1);
    const KxVec3 e = Eye();
    EXPECT_GT(std::hypot(e.x - start.x, e.y - start.y), 1) << "then the key walks";
    View().WalkKeyCode = -1;
}

TEST_F(WalkClock, RecordingWritesAKeyEveryFifthOfASecondAndCatchesUpAfterAStall) {
    Shell().CommandMode = CommandMode::WalkThrough;
    MainWindow::RegisterWalkThrough_Click();
    ASSERT_NE(Animation().WalkRecording, 0);
    const int32_t lead = Animation().RecordingLead;
    const double t0 = now;
    // Ticks every 0.05 s up to 0.925 s: keys at 0.025, 0.225, 0.425, 0.625 and 0.825.
    for (int i = 0; i <= 18; ++i)
        TickAt(t0 + 0.025 + i * 0.05);
    EXPECT_EQ(Kxi_GetLeadPointNum(lead), 5);
    // A stall of 1 s, then fast ticks: one key on each of the next five.
    int written = 0;
    for (int i = 0; i < 10; ++i) {
        const int32_t before = Kxi_GetLeadPointNum(lead);
        TickAt(t0 + 1.925 + i * 0.001);
        written += Kxi_GetLeadPointNum(lead) - before;
        if (i < 5) {
            EXPECT_EQ(written, i + 1) << i;
        }
    }
    EXPECT_EQ(written, 5);
    // The keys lie at the times they were written: the gap of the stall comes before the
    // first key after it, and the path lasts from the first key to the last.
    struct Key {
        int32_t index;
        double at;
    } at[] = {{0, 0}, {1, 0.2}, {4, 0.8}, {5, 1.9}, {6, 1.901}, {9, 1.904}};
    for (const Key& k : at) {
        double time = 0;
        for (int32_t i = 0; i < k.index; ++i) {
            KxVec3 e{}, d{};
            float f = 0, b = 0, dist = 0;
            double duration = 0;
            Kxi_GetViewWithTime(lead, i, &e, &d, &f, &b, &dist, &duration);
            time += duration;
        }
        EXPECT_NEAR(time, k.at, 1e-6) << k.index;
    }
    double total = 0;
    Kxi_GetPathTime(lead, &total);
    EXPECT_NEAR(total, 1.904, 1e-6);
    Animation().WalkRecording = 0;
}

// A recording round as the user makes it: a click that started a motion at 1.37 s is written
// with the next key (at 1.4 s); the stop names the path in its dialog, keeps the still end of
// a recording with a clicked motion, selects the new path in both lists and walks on; a
// recording thrown away in the dialog leaves the selection as it was; a named one without a
// motion loses its still end.
TEST_F(WalkClock, ARecordingRoundNamesSelectsAndTrimsItsPath) {
    Shell().CommandMode = CommandMode::WalkThrough;
    auto record = [this](bool click) {
        MainWindow::RegisterWalkThrough_Click();
        EXPECT_EQ(QW_UICTL::StatusPanelText(QStringLiteral("Message")),
                  QStringLiteral("ウォークスルーを記録中．．．"));
        const double t0 = now;
        for (int i = 1; i <= 195; ++i) {
            if (click && i == 137) {
                Animation().ClickedActionPart = 7;
                Animation().PartActionClicked = true;
            }
            TickAt(t0 + i * 0.01);
        }
        return Animation().RecordingLead;
    };
    auto stop = [](const char* name) {
        ui::ScopedModalRunner naming([name](QDialog& d) {
            if (name) {
                d.findChild<QLineEdit*>("NameText")->setText(QString::fromUtf8(name));
                d.findChild<QPushButton*>("RegisterCmd")->click();
            } else {
                d.findChild<QPushButton*>("CancelCmd")->click();
            }
            return 0;
        });
        MainWindow::StopRegister_Click();
    };
    QComboBox& hidden = *MainWindowForm::Instance().WalkNameCombo;
    controls::CMB3DCR3& visible = *MainWindow::Controls().WalkNameComboNew;

    const int32_t first = record(true);
    const int32_t keys = Kxi_GetLeadPointNum(first);
    EXPECT_EQ(keys, 10) << "a key every 0.2 s from the first tick";
    ASSERT_EQ(Kxi_GetPathActionNum(first), 1);
    double at = 0;
    int32_t part = -1;
    Kxi_GetPathAction(first, 0, &at, &part);
    EXPECT_GT(at, 1.39) << "with the first key due after the click";
    EXPECT_LT(at, 1.415);
    EXPECT_EQ(part, 7);
    EXPECT_EQ(Animation().ClickedActionPart, -1);
    stop("玄関から");
    EXPECT_EQ(Animation().WalkRecording, 0);
    EXPECT_EQ(Kxi_GetLeadPointNum(first), keys) << "a clicked motion keeps the still end";
    EXPECT_EQ(hidden.currentData().toInt(), first);
    EXPECT_EQ(hidden.currentText(), QStringLiteral("玄関から"));
    EXPECT_EQ(visible.ListIndex(), hidden.currentIndex());
    EXPECT_EQ(Animation().PlayPathIndex, first);
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("PlayWalkThrough")).Enabled());
    EXPECT_EQ(QW_UICTL::StatusPanelText(QStringLiteral("Message")),
              QStringLiteral("ウォークスルーの記録を終了しました"));
    EXPECT_EQ(Shell().CommandMode, CommandMode::WalkThrough);

    const int32_t paths = Kxi_GetPathNum();
    record(false);
    stop(nullptr);
    EXPECT_EQ(Kxi_GetPathNum(), paths) << "thrown away";
    EXPECT_EQ(hidden.currentData().toInt(), first);
    EXPECT_EQ(Animation().PlayPathIndex, first);

    const int32_t second = record(false);
    stop("居間へ");
    EXPECT_EQ(Kxi_GetLeadPointNum(second), 2) << "standing still all the way: keys 0 and 1 stay";
    EXPECT_EQ(hidden.currentData().toInt(), second);
    EXPECT_EQ(hidden.count(), Kxi_GetPathNum()) << "every path listed";
    EXPECT_EQ(visible.ListIndex(), hidden.currentIndex());
}

// A recording thrown away leaves the path lists on the entry they showed before it, whatever
// path the playback last held, and that entry is the one played.
TEST_F(WalkClock, AThrownAwayRecordingLeavesThePathListsOnTheEntryTheyShowed) {
    Shell().CommandMode = CommandMode::WalkThrough;
    const int32_t a = MakePath({{{0, 0, 1500}, 0}, {{1000, 0, 1500}, 1}});
    const int32_t b = MakePath({{{0, 2000, 1500}, 0}, {{1000, 2000, 1500}, 1}});
    QComboBox& hidden = *MainWindowForm::Instance().WalkNameCombo;
    controls::CMB3DCR3& visible = *MainWindow::Controls().WalkNameComboNew;
    const struct {
        const char* what;
        int32_t shown;  // the path the lists show
        int32_t played; // the path the playback held when the recording began
    } cases[] = {
        {"the first path shown and held", a, a},
        {"the second path shown, none held", b, -1},
        {"the second path shown, the first held", b, a},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MainWindow::ReplaceCombBox(c.shown);
        const int entry = hidden.currentIndex();
        ASSERT_EQ(hidden.currentData().toInt(), c.shown);
        Animation().PlayPathIndex = c.played;
        MainWindow::RegisterWalkThrough_Click();
        for (int i = 1; i <= 50; ++i)
            TickAt(now + 0.01);
        ui::ScopedModalRunner naming([](QDialog& d) {
            d.findChild<QPushButton*>("CancelCmd")->click();
            return 0;
        });
        MainWindow::StopRegister_Click();
        EXPECT_EQ(hidden.currentIndex(), entry);
        EXPECT_EQ(hidden.currentData().toInt(), c.shown);
        EXPECT_EQ(visible.ListIndex(), entry);
        EXPECT_EQ(Animation().PlayPathIndex, c.shown) << "the path shown is the one played";
    }
}

TEST_F(WalkClock, TheWalkRoundTheOutsideMakesOneRoundInTenSecondsAndStops) {
    // A box to walk round, seen from 5 m to its east.
    const KxVec3 eye = StandEastOfTheModel();
    KxVec3 lo{}, hi{};
    Kxi_GetPartsBoundary(0, 0, &lo);
    Kxi_GetPartsBoundary(0, 1, &hi);
    const float cx = (lo.x + hi.x) / 2, cy = (lo.y + hi.y) / 2;
    const double r = std::hypot(eye.x - cx, eye.y - cy);
    MainWindow::Mai_ControlExteriorTurn(0);
    ASSERT_NE(Animation().ExteriorTurnState, 0);
    EXPECT_EQ(MainWindowForm::Instance().MainTimer->Interval(), 1);
    const double t0 = now;
    double farthest = 0;
    int ticks = 0;
    for (double t = t0 + 0.05; Animation().ExteriorTurnState != 0 && ticks < 1000; t += 0.05) {
        TickAt(t);
        ++ticks;
        const KxVec3 at = Eye();
        // The eye keeps its distance from the centre and its height.
        EXPECT_NEAR(std::hypot(at.x - cx, at.y - cy), r, 1.0);
        EXPECT_NEAR(at.z, 1500, 0.01);
        farthest = std::max(farthest, double(std::hypot(at.x - eye.x, at.y - eye.y)));
    }
    EXPECT_EQ(Animation().ExteriorTurnState, 0) << "one round, then it stops";
    EXPECT_NEAR(ticks * 0.05, 10.0, 0.2);
    EXPECT_NEAR(farthest, 2 * r, 1.0) << "it went round to the far side";
    const KxVec3 back = Eye();
    EXPECT_NEAR(back.x, eye.x, 0.5);
    EXPECT_NEAR(back.y, eye.y, 0.5);
    EXPECT_EQ(MainWindowForm::Instance().MainTimer->Interval(), 60000);
}

// A tick takes one branch only: the daylight palette's step comes after the turn round the
// outside, a dropped glide and the two-point view's glide, and has the tick to itself otherwise.
// The day's step reads the engine clock anew (now, in seconds since the session began); the
// walk's steps here read it as the test left it, far ahead, so a tick that left it there did not
// take the day's step. The tick comes as the program's does, from the main timer.
TEST_F(WalkClock, TheDaylightStepTakesOnlyATickNothingElseTook) {
    SunnyPaletteControl* day = MainWindow::Controls().SunnyPalette;
    ASSERT_NE(day, nullptr);
    StandEastOfTheModel();
    Animation().AdvanceEngineClock = [] {};
    FormTimer& timer = *MainWindowForm::Instance().MainTimer;
    struct Case {
        const char* what;
        std::function<void()> set;
        bool dayStep;
    };
    const std::vector<Case> cases = {
        {"the day alone", [] {}, true},
        {"a round of the outside turning",
         [] {
             MainWindow::Mai_ControlExteriorTurn(0);
             Animation().ExteriorTurnState = 2;
         },
         false},
        {"a dropped glide", [] { Animation().WarpInProgress = -1; }, false},
        {"the two-point view's glide", [] { SetTwoPointViewPending(true); }, false},
    };
    constexpr double kFar = 1e7;
    for (const Case& c : cases) {
        day->UpDateData();
        day->SeasonButton_Click(0);
        day->StartAnimation();
        ASSERT_EQ(Shell().CommandMode, CommandMode::SunlightPalette) << c.what;
        c.set();
        Set(kFar);
        emit timer.Timer();
        double clock = 0;
        Kxi_GetCurrentTime(&clock);
        EXPECT_EQ(clock < kFar / 2, c.dayStep) << c.what;
        EXPECT_TRUE(day->Playing()) << c.what;
        SetTwoPointViewPending(false);
        Animation().WarpInProgress = 0;
        MainWindow::StopExteriorTurn();
        day->StopAnimation();
    }
    QW_UICTL::SetCommandMode(CommandMode::Select);
}

// Auto play chosen while a round of the outside turns ends the round altogether: a press in the
// perspective pane afterwards finds no round to pause, so the walk's timer keeps its pace.
TEST_F(WalkClock, AutoPlayEndsARunningRoundAltogether) {
    StandEastOfTheModel();
    MainWindow::Mai_ControlExteriorTurn(0);
    TickAt(now + 0.05);
    ASSERT_EQ(Animation().ExteriorTurnState, 2);
    {
        ui::ScopedModalRunner runner([](QDialog& d) {
            d.findChild<QPushButton*>("CancelButton")->click();
            return 0;
        });
        MainWindow::AutoPlayMenu_Click();
    }
    EXPECT_EQ(Animation().ExteriorTurnState, 0);
    FormTimer& timer = *MainWindowForm::Instance().MainTimer;
    ASSERT_EQ(timer.Interval(), 1) << "the walk palette's pace";
    MainWindow::DrawAreaPicture_MouseDown(3, 1, 0, 40, 40);
    MainWindow::DrawAreaPicture_MouseUp(3, 1, 0, 40, 40);
    EXPECT_EQ(timer.Interval(), 1) << "a press took a round long over for one to pause";
}

// The exterior panel's buttons: the pause button holds the turn at a quarter round (the marker a
// quarter along its track), the play button goes on from there, and the round ends where it was
// first started.
TEST_F(WalkClock, APausedRoundGoesOnFromWhereItStoodAndEndsAtItsFirstStart) {
    const KxVec3 eye = StandEastOfTheModel();
    MainWindowControls& c = MainWindow::Controls();
    ASSERT_TRUE(c.ExterPlayBtn && c.ExterStopBtn && c.EnterTurnPoint);
    const auto click = LeftClick;
    click(c.ExterPlayBtn);
    ASSERT_NE(Animation().ExteriorTurnState, 0);
    double t = now;
    // The first tick takes the centre and the start angles; fifty more turn 1.8 degrees each.
    for (int i = 0; i < 51; ++i)
        TickAt(t += 0.05);
    click(c.ExterStopBtn);
    const KxVec3 quarter = Eye();
    EXPECT_EQ(c.EnterTurnPoint->x(), 36) << "a quarter of the 104-pixel track from 10";
    for (int i = 0; i < 40; ++i)
        TickAt(t += 0.05);
    const KxVec3 held = Eye();
    EXPECT_NEAR(held.x, quarter.x, 0.01) << "paused";
    EXPECT_NEAR(held.y, quarter.y, 0.01);
    EXPECT_NE(Animation().ExteriorTurnState, 0) << "a pause keeps the turn";
    click(c.ExterPlayBtn);
    int ticks = 0;
    while (Animation().ExteriorTurnState != 0 && ticks < 1000) {
        TickAt(t += 0.05);
        ++ticks;
    }
    EXPECT_EQ(Animation().ExteriorTurnState, 0);
    EXPECT_NEAR(ticks * 0.05, 7.5, 0.2) << "the three quarters left";
    const KxVec3 back = Eye();
    EXPECT_NEAR(back.x, eye.x, 0.5);
    EXPECT_NEAR(back.y, eye.y, 0.5);
    EXPECT_EQ(c.EnterTurnPoint->x(), 10);
}

// A view chosen on the toolbar ends a paused round altogether: the turn is off at once, its
// marker back at the start, and the play button then makes a whole new round from where the
// camera stands.
TEST_F(WalkClock, AViewChosenWhileARoundIsPausedEndsItAndPlayStartsANewRound) {
    const KxVec3 eye = StandEastOfTheModel();
    MainWindowControls& c = MainWindow::Controls();
    ASSERT_TRUE(c.ExterPlayBtn && c.ExterStopBtn && c.EnterTurnPoint);
    LeftClick(c.ExterPlayBtn);
    double t = now;
    for (int i = 0; i < 51; ++i)
        TickAt(t += 0.05);
    LeftClick(c.ExterStopBtn);
    const KxVec3 quarter = Eye();
    ASSERT_GT(std::hypot(quarter.x - eye.x, quarter.y - eye.y), 1000.0);
    MainWindow::StopExteriorTurnForView();
    EXPECT_EQ(Animation().ExteriorTurnState, 0) << "the turn is off, not left paused";
    EXPECT_EQ(c.EnterTurnPoint->x(), 10);
    LeftClick(c.ExterPlayBtn);
    int ticks = 0;
    while (Animation().ExteriorTurnState != 0 && ticks < 1000) {
        TickAt(t += 0.05);
        ++ticks;
    }
    EXPECT_NEAR(ticks * 0.05, 10.0, 0.2) << "a whole round, not the rest of the old one";
    const KxVec3 back = Eye();
    EXPECT_NEAR(back.x, quarter.x, 0.5) << "it ends where the new round began";
    EXPECT_NEAR(back.y, quarter.y, 0.5);
}

// A tilt writes the new tilt into its box at once, over the top as well.
TEST_F(WalkClock, ALookTiltShowsTheNewTiltAtOnce) {
    Shell().CommandMode = CommandMode::WalkThrough;
    const double rad = QW_UTIL::kPi / 180;
    struct Case {
        double from;
        int16_t k;
        const char* text;
    } cases[] = {{0, 3, "30"}, {0, 2, "-30"}, {75, 3, "75"}, {-70, 2, "-80"}, {20, 0, "20"}};
    for (const Case& c : cases) {
        QW_UTIL::Vector3D e{0, 0, 1500},
            d{static_cast<float>(std::cos(c.from * rad)), 0, static_cast<float>(std::sin(c.from * rad))};
        float dist = 1000;
        QW_UTIL::SetViewByDirection(0, 0, e, d, 45, 0, dist, "現在の視点");
        MainWindow::Controls().WalkSliderText(1).setText(QStringLiteral("x"));
        MainWindow::Mai_LookSelectDirection(c.k);
        EXPECT_EQ(MainWindow::Controls().WalkSliderText(1).text(), QString::fromLatin1(c.text)) << c.from;
        Animation().WarpInProgress = 0;
    }
}

TEST_F(WalkClock, ALookTurnGlidesAQuarterRoundAndTheStepBackReturns) {
    Shell().CommandMode = CommandMode::WalkThrough;
    const KxVec3 eye{0, 0, 1500}, dir{1, 0, 0};
    QW_UTIL::Vector3D e = QW_UTIL::FromKx(eye), d = QW_UTIL::FromKx(dir);
    float dist = 1000;
    QW_UTIL::SetViewByDirection(0, 0, e, d, 45, 0, dist, "現在の視点");
    EXPECT_EQ(MainWindow::Mai_LookDirection(109, 100, 100, 100), -1) << "9 pixels turn nothing";
    EXPECT_EQ(MainWindow::Mai_LookDirection(90, 100, 100, 100), 0);
    for (double t = now + 0.1; Animation().WarpInProgress != 0 && t < now + 5; t += 0.1)
        TickAt(t);
    KxVec3 got{}, gd{};
    float f = 0, b = 0, ds = 0;
    char name[512] = {};
    Kxi_GetView(0, 0, &got, &gd, &f, &b, &ds, name);
    EXPECT_NEAR(gd.x, 0, 1e-5);
    EXPECT_NEAR(gd.y, 1, 1e-5) << "a quarter turn to the left";
    MainWindow::WalkUndoMenu_Click();
    Kxi_GetView(0, 0, &got, &gd, &f, &b, &ds, name);
    EXPECT_NEAR(gd.x, 1, 1e-5) << "the step back looks the old way again";
    EXPECT_NEAR(gd.y, 0, 1e-5);
}

// A step back over a change of all views puts the camera back at the drag's start and shows the
// base size and the grid interval on the status bar again.
TEST_F(WalkClock, AStepBackOverAChangeOfAllViewsShowsTheStatusBarAgain) {
    Shell().CommandMode = CommandMode::WalkThrough;
    const KxVec3 eye{0, 0, 1500}, dir{1, 0, 0};
    QW_UTIL::Vector3D e = QW_UTIL::FromKx(eye), d = QW_UTIL::FromKx(dir);
    float distance = 1000;
    QW_UTIL::SetViewByDirection(0, 0, e, d, 45, 0, distance, "現在の視点");
    VIW_MAIN::ReadDragStartView();
    ASSERT_TRUE(Undo().BeginRecording(14, QStringLiteral("視点変更"), QString()));
    const KxVec3 moved{2000, 500, 1500}, turned{0, 1, 0};
    Kxi_SetView(0, 0, &moved, &turned, 45, 0, 1000, "現在の視点");
    ASSERT_TRUE(Undo().EndRecording());
    ASSERT_EQ(Undo().UndoType(1), 14);
    QW_UICTL::SetStatusPanelText(QStringLiteral("BaseSize"), QString());
    QW_UICTL::SetStatusPanelText(QStringLiteral("GridInterval"), QString());
    MainWindow::WalkUndoMenu_Click();
    KxVec3 got{}, gd{};
    float f = 0, b = 0, ds = 0;
    char name[512] = {};
    Kxi_GetView(0, 0, &got, &gd, &f, &b, &ds, name);
    EXPECT_NEAR(got.x, 0, 1e-3);
    EXPECT_NEAR(gd.x, 1, 1e-5);
    EXPECT_FALSE(QW_UICTL::StatusPanelText(QStringLiteral("BaseSize")).isEmpty());
    EXPECT_FALSE(QW_UICTL::StatusPanelText(QStringLiteral("GridInterval")).isEmpty());
}

// Reading the selected path keeps its engine type and the eye point of every key.
// Choosing a path shows its first key as it is stored, whatever look the walk had turned aside,
// and takes its length for the scrub thumb; the repeat switch follows the request.
TEST_F(WalkClock, ChoosingAPathShowsItsFirstKeyAsStored) {
    const int32_t lead = MakePath({{{100, 200, 1500}, 2.0}, {{900, 200, 1500}, 1.0}});
    Kxi_SetPanning(10, 30);
    Ui().ControlEventsEnabled = 1;
    const bool repeat = Animation().PlayRepeat;
    MainWindow::SetPlayWalkIndex(lead, -1);
    Kxi_SetPanning(0, 0);
    EXPECT_EQ(Animation().PlayPathIndex, lead);
    EXPECT_DOUBLE_EQ(Animation().PathTotalTime, 2.0);
    EXPECT_EQ(Animation().PlayRepeat, repeat);
    KxVec3 eye{}, dir{};
    float fov = 0, bank = 0, dist = 0;
    char name[512] = {};
    Kxi_GetView(0, 0, &eye, &dir, &fov, &bank, &dist, name);
    EXPECT_FLOAT_EQ(eye.x, 100);
    EXPECT_FLOAT_EQ(eye.y, 200);
    EXPECT_NEAR(dir.x, 0, 1e-5) << "the key's own direction, not turned by the walk's look";
    EXPECT_NEAR(dir.y, 1, 1e-5);
    EXPECT_NEAR(dir.z, 0, 1e-5);
    MainWindow::SetPlayWalkIndex(lead, repeat ? 0 : 1);
    EXPECT_NE(Animation().PlayRepeat, repeat);
    MainWindow::RepeatImage_Click();
}

TEST_F(WalkClock, ReadingThePathKeepsItsTypeAndItsKeysEyes) {
    const int32_t lead = Kxi_CreateLead();
    const KxVec3 dir{0, 1, 0};
    const KxVec3 eyes[] = {{0, 0, 1500}, {100, 500, 1400}, {300, 900, 1600}};
    for (const KxVec3& eye : eyes)
        Kxi_SetViewWithTime(lead, Kxi_CreateView(lead), &eye, &dir, 60, 0, 1000, 0.5);
    Kxi_SetLeadType(lead, 1);
    Animation().PlayPathIndex = lead;
    MainWindow::Ply_GetPath();
    ASSERT_EQ(Animation().PathPointCount, 3);
    EXPECT_EQ(Animation().PathType, 1);
    ASSERT_EQ(Animation().PathPoints.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(Animation().PathPoints[size_t(i)].x, eyes[i].x) << i;
        EXPECT_FLOAT_EQ(Animation().PathPoints[size_t(i)].y, eyes[i].y) << i;
        EXPECT_FLOAT_EQ(Animation().PathPoints[size_t(i)].z, eyes[i].z) << i;
    }
}

TEST_F(WalkClock, TheEndTrimLeavesTheFirstOfTheStillKeys) {
    const KxVec3 a{0, 0, 1500}, b{0, 500, 1500}, c{0, 900, 1500};
    struct Case {
        std::vector<KxVec3> eyes;
        int32_t left;
    } cases[] = {
        {{a, b, c, c}, 3},                      // four keys: trimmed
        {{a, c, c}, 3},                         // three keys: left alone
        {{a, b, c, c, c, c, c, c, c, c, c}, 3}, // a still end of ten keys: one left
        {{c, c, c, c}, 2},                      // keys 0 and 1 always stay
        {{a, b, c, b}, 4},                      // a moving end stays
    };
    for (const Case& k : cases) {
        const int32_t lead = Kxi_CreateLead();
        const KxVec3 dir{0, 1, 0};
        for (const KxVec3& eye : k.eyes)
            Kxi_SetViewWithTime(lead, Kxi_CreateView(lead), &eye, &dir, 60, 0, 1000, 0.2);
        Animation().RecordingLead = lead;
        MainWindow::TrimRecordedPathEnd();
        EXPECT_EQ(Kxi_GetLeadPointNum(lead), k.left) << k.eyes.size();
    }
}

// The speed menu names the speed in force after a mode change: the level chosen in it, and,
// after a path's replay, which walks on at the start's speed again, that speed.
TEST_F(WalkClock, TheSpeedMenuNamesTheSpeedInForce) {
    const int32_t path = MakePath({{{0, 0, 1500}, 1.0}, {{0, 1000, 1500}, 1.0}});
    Kxi_SetLeadType(path, 1);
    MainWindow::SetPlayPathIndex(path);
    struct Case {
        int16_t item;
        bool replay;
        float speed;
        const char* caption;
    } cases[] = {{8, false, -600, "速度(3) (&V)"},
                 {1, false, -2000, "速度(10) (&V)"},
                 {8, true, -500, "速度(5) (&V)"},
                 {3, true, -500, "速度(5) (&V)"}};
    for (const Case& c : cases) {
        MainWindow::Menu(QStringLiteral("SpeedSelectMenu"), c.item).Action()->trigger();
        if (c.replay) {
            MainWindow::PlayWalkThrough_Click();
            ASSERT_NE(Shell().WalkPlaybackActive, 0) << c.item;
            MainWindow::ExitPlay_Click();
        }
        QW_UICTL::SetCommandMode(CommandMode::Idle);
        EXPECT_FLOAT_EQ(Animation().WalkCtlClass.WalkingSpeed, c.speed) << c.item;
        EXPECT_EQ(MainWindow::Menu(QStringLiteral("SpeedMenu")).Caption(),
                  QString::fromUtf8(c.caption))
            << c.item << ' ' << c.replay;
    }
    MainWindow::SpeedSelectMenu_Click(6);
}

TEST_F(WalkClock, PlayPositionFollowsTheClockFastForwardRewindAndRepeat) {
    Shell().CommandMode = CommandMode::WalkThrough;
    const int32_t path = MakePath({{{0, 0, 1500}, 4.0}, {{0, 4000, 1500}, 1.0}});
    Kxi_SetLeadType(path, 1);
    MainWindow::SetPlayPathIndex(path);
    ASSERT_DOUBLE_EQ(Animation().PathTotalTime, 4.0);
    MainWindow::SetPlaySliderPosition(0);
    MainWindow::PlayCmd_Click();
    ASSERT_NE(Shell().WalkPlaybackActive, 0);
    const double t0 = now;
    TickAt(t0 + 1.0);
    EXPECT_NEAR(Animation().PlayPosition, 1.0, 1e-9);
    EXPECT_NEAR(Eye().y, 1000, 0.5);
    // Paused: the position holds; resumed: it goes on from there.
    MainWindow::PlayCmd_Click();
    TickAt(t0 + 2.0);
    EXPECT_NEAR(Animation().PlayPosition, 1.0, 1e-9);
    MainWindow::PlayCmd_Click();
    TickAt(t0 + 2.5);
    EXPECT_NEAR(Animation().PlayPosition, 1.5, 1e-9);
    // Fast-forward runs six times as fast as the clock, rewind five times backwards.
    Animation().PlaySpeedMode = 1;
    TickAt(t0 + 2.6);
    EXPECT_NEAR(Animation().PlayPosition, 2.1, 1e-9);
    Animation().PlaySpeedMode = 2;
    TickAt(t0 + 2.7);
    EXPECT_NEAR(Animation().PlayPosition, 1.6, 1e-9);
    Animation().PlaySpeedMode = 0;
    // With repeat the end starts the path again; without, the playback stops.
    Animation().PlayRepeat = true;
    TickAt(t0 + 5.2);
    EXPECT_NEAR(Animation().PlayPosition, 0, 1e-9);
    EXPECT_NE(Shell().WalkPlaybackActive, 0);
    TickAt(t0 + 5.7);
    EXPECT_NEAR(Animation().PlayPosition, 0.5, 1e-9);
    Animation().PlayRepeat = false;
    TickAt(t0 + 9.8);
    EXPECT_EQ(Shell().WalkPlaybackActive, 0);
}

// Fast-forward and rewind as the hand meets them: a short click latches, a second click ends the
// latch (a stop when nothing played before), a hold runs only while held; fast-forward does
// nothing with the scrub thumb within 3 pixels of its end; rewind past the start with repeat
// goes on from the end.
TEST_F(WalkClock, TheFastForwardAndRewindButtonsLatchOnAClickAndHoldWhileHeld) {
    Shell().CommandMode = CommandMode::WalkThrough;
    const int32_t path = MakePath({{{0, 0, 1500}, 10.0}, {{0, 10000, 1500}, 1.0}});
    Kxi_SetLeadType(path, 1);
    MainWindow::SetPlayPathIndex(path);
    MainWindow::UpdateWalkPaletteGeometry();
    ASSERT_DOUBLE_EQ(Animation().PathTotalTime, 10.0);
    controls::ImageControl& thumb = *MainWindow::Controls().WalkPlaySlider;
    // The thumb at 9.8 s lies within 3 pixels of the end, at 9 s it does not.
    struct Near {
        double at;
        bool runs;
    } nears[] = {{9.8, false}, {9.0, true}, {0, true}};
    for (const Near& n : nears) {
        Animation().PlayPosition = n.at;
        MainWindow::SetPlaySliderPosition(n.at);
        ASSERT_EQ(std::abs(thumb.x() - Animation().PlaySliderRight) < 3, !n.runs) << n.at;
        MainWindow::CueCmd_MouseDown();
        EXPECT_EQ(Animation().PlaySpeedMode, n.runs ? 1 : 0) << n.at;
        EXPECT_EQ(Shell().WalkPlaybackActive != 0, n.runs) << n.at;
        MainWindow::StopPathPlayback();
    }
    // Held from a stop and let go: the playback it started ends only once the scrub thumb has
    // left its start; a step too small to move the thumb a pixel only stops the clock.
    struct Hold {
        double tickAfter;
        bool thumbMoved;
    } holds[] = {{0.005, false}, {0.2, true}};
    for (const Hold& h : holds) {
        Animation().PlayPosition = 0;
        MainWindow::SetPlaySliderPosition(0);
        double at = now;
        MainWindow::CueCmd_MouseDown();
        TickAt(at += h.tickAfter);
        ASSERT_GT(Animation().PlayPosition, 0) << h.tickAfter;
        ASSERT_EQ(thumb.x() > Animation().PlaySliderLeft, h.thumbMoved) << h.tickAfter;
        Set(at += 0.4);
        MainWindow::CueCmd_MouseUp();
        EXPECT_EQ(Animation().PlaySpeedMode, 0) << h.tickAfter;
        EXPECT_EQ(Shell().WalkPlaybackActive, 0) << h.tickAfter;
        EXPECT_EQ(Animation().PlaybackOpen, !h.thumbMoved) << h.tickAfter;
        MainWindow::StopPathPlayback();
    }
    // A click latches fast-forward; the latch runs six times the clock; a second click stops
    // the playback it started.
    Animation().PlayPosition = 0;
    MainWindow::SetPlaySliderPosition(0);
    double t = now;
    MainWindow::CueCmd_MouseDown();
    Set(t += 0.1);
    MainWindow::CueCmd_MouseUp();
    EXPECT_EQ(Animation().PlaySpeedMode, 3);
    TickAt(t += 0.5);
    EXPECT_NEAR(Animation().PlayPosition, 3.6, 1e-6) << "0.6 s latched, six times as fast";
    MainWindow::CueCmd_MouseDown();
    EXPECT_EQ(Animation().PlaySpeedMode, 3) << "the press that ends a latch changes nothing";
    MainWindow::CueCmd_MouseUp();
    EXPECT_EQ(Animation().PlaySpeedMode, 0);
    EXPECT_EQ(Shell().WalkPlaybackActive, 0) << "nothing played before the first press";
    // Held while playing: back to normal playing at the release.
    MainWindow::SetPlaySliderPosition(0);
    MainWindow::PlayCmd_Click();
    ASSERT_NE(Shell().WalkPlaybackActive, 0);
    TickAt(t += 1.0);
    MainWindow::RewCmd_MouseDown();
    TickAt(t += 0.1);
    Set(t += 0.5);
    MainWindow::RewCmd_MouseUp();
    EXPECT_EQ(Animation().PlaySpeedMode, 0);
    EXPECT_NE(Shell().WalkPlaybackActive, 0);
    EXPECT_NEAR(Animation().PlayPosition, 0.5, 1e-6) << "1 s played, 0.1 s rewound at five times";
    // Rewind latched past the start with repeat goes on backwards from the end.
    Animation().PlayRepeat = true;
    MainWindow::RewCmd_MouseDown();
    MainWindow::RewCmd_MouseUp();
    ASSERT_EQ(Animation().PlaySpeedMode, 4);
    TickAt(t += 0.5);
    EXPECT_NEAR(Animation().PlayPosition, 10.0, 1e-6);
    EXPECT_NE(Shell().WalkPlaybackActive, 0);
    TickAt(t += 0.1);
    EXPECT_NEAR(Animation().PlayPosition, 9.5, 1e-6) << "0.1 s on, five times backwards";
    Animation().PlayRepeat = false;
}

// A tick comes once the pane has drawn, seldom beside fast-forward's pace: a playback that runs
// off the path's end (rewound, off its start) stops showing that end, not the place where the
// last tick before it fell.
TEST_F(WalkClock, APlaybackRunOffThePathStopsShowingTheEndItReached) {
    Shell().CommandMode = CommandMode::WalkThrough;
    const int32_t path = MakePath({{{0, 0, 1500}, 4.0}, {{0, 4000, 1500}, 1.0}});
    Kxi_SetLeadType(path, 1);
    MainWindow::SetPlayPathIndex(path);
    MainWindow::UpdateWalkPaletteGeometry();
    struct Case {
        const char* what;
        double from;
        int16_t mode;
        float midway, end;
    } cases[] = {
        {"played", 0, 0, 300, 4000},
        {"fast-forward latched", 0, 3, 1800, 4000},
        {"rewind latched", 3, 4, 1500, 0},
    };
    for (const Case& k : cases) {
        Animation().PlayPosition = k.from;
        MainWindow::SetPlaySliderPosition(k.from);
        MainWindow::PlayCmd_Click();
        ASSERT_NE(Shell().WalkPlaybackActive, 0) << k.what;
        // The floor under the path's start is taken as the playback begins, and taking a floor
        // glides the walker onto it: the playback holds that glide back while it runs.
        MainWindow::StartWarp({0, 0, 1500}, {0, 9000, 1500}, {0, 1, 0}, {0, 1, 0}, 60, 60);
        Animation().PlaySpeedMode = k.mode;
        TickAt(now + 0.3);
        // The thumb's whole pixels put the start a little off the time asked.
        ASSERT_NEAR(Eye().y, k.midway, 50) << k.what;
        TickAt(now + 5);
        EXPECT_EQ(Shell().WalkPlaybackActive, 0) << k.what;
        EXPECT_NEAR(Eye().y, k.end, 1) << k.what;
        // ...and the glide is over with it, never finished afterwards from where it was left.
        TickAt(now + 0.1);
        TickAt(now + 5);
        EXPECT_NEAR(Eye().y, k.end, 1) << k.what << ": the view stays where the playback ended";
    }
}

// A fast-forward or rewind latched during a pause runs from where the pause stood: the time the
// playback stood still is not run through at six or five times.
TEST_F(WalkClock, ALatchFromAPauseRunsFromThePausedPosition) {
    Shell().CommandMode = CommandMode::WalkThrough;
    const int32_t path = MakePath({{{0, 0, 1000}, 20.0}, {{0, 20000, 1000}, 1.0}});
    Kxi_SetLeadType(path, 1);
    MainWindow::SetPlayPathIndex(path);
    MainWindow::UpdateWalkPaletteGeometry();
    struct Case {
        const char* what;
        void (*down)();
        void (*up)();
        int16_t latched;
        double after; // the position 0.5 s of clock after the press
    } cases[] = {
        {"fast-forward", MainWindow::CueCmd_MouseDown, MainWindow::CueCmd_MouseUp, 3, 8 + 6 * 0.5},
        {"rewind", MainWindow::RewCmd_MouseDown, MainWindow::RewCmd_MouseUp, 4, 8 - 5 * 0.5},
    };
    for (const Case& k : cases) {
        Animation().PlayPosition = 0;
        MainWindow::SetPlaySliderPosition(0);
        double t = now;
        MainWindow::PlayCmd_Click();
        ASSERT_NE(Shell().WalkPlaybackActive, 0) << k.what;
        TickAt(t += 8);
        ASSERT_NEAR(Animation().PlayPosition, 8, 1e-6) << k.what;
        MainWindow::PlayCmd_Click(); // pause
        TickAt(t += 1);
        TickAt(t += 2);
        ASSERT_NEAR(Animation().PlayPosition, 8, 1e-6) << k.what << ": paused";
        k.down();
        Set(t += 0.1);
        k.up();
        ASSERT_EQ(Animation().PlaySpeedMode, k.latched) << k.what;
        TickAt(t += 0.4);
        EXPECT_NEAR(Animation().PlayPosition, k.after, 1e-6) << k.what;
        EXPECT_NE(Shell().WalkPlaybackActive, 0) << k.what;
        // Play ends the latch and plays on from the position reached.
        MainWindow::PlayCmd_Click();
        TickAt(t += 1);
        EXPECT_NEAR(Animation().PlayPosition, k.after + 1, 1e-6) << k.what;
        MainWindow::StopPathPlayback();
    }
}

TEST_F(WalkClock, ThePlaybackTakesTheEyeHeightThumbAndAMovedTiltAndFieldOfView) {
    Shell().CommandMode = CommandMode::WalkThrough;
    const int32_t path = MakePath({{{0, 0, 1500}, 4.0}, {{0, 4000, 1500}, 1.0}});
    Kxi_SetLeadType(path, 1);
    MainWindow::SetPlayPathIndex(path);
    MainWindow::UpdateWalkPaletteGeometry();
    MainWindow::SetPlaySliderPosition(0);
    MainWindow::PlayCmd_Click();
    ASSERT_NE(Shell().WalkPlaybackActive, 0);
    MainWindowControls& c = MainWindow::Controls();
    auto place = [&](int16_t slider, float top) {
        c.WalkSlider(slider).move(c.WalkSlider(slider).x(), int(std::lround(top)));
        return float(c.WalkSlider(slider).y());
    };
    const float top = Animation().WalkSliderTop, span = Animation().WalkSliderSpan;
    float standard = Shell().EyeHeight;
    const float h = QW_MAIN::ToDisplayUnit(standard);
    // The eye-height thumb at the top adds half the standard eye height; the path's own tilt
    // and field of view hold while their sliders were not moved.
    place(0, top);
    const double t0 = now;
    TickAt(t0 + 1.0);
    float fov = 0;
    EXPECT_NEAR(Eye(&fov).z, 1500 + h / 2, 0.5);
    EXPECT_NEAR(fov, 60, 1e-3);
    // Moved during the playback: the field of view from its thumb (140 at the top) and the tilt
    // from its thumb's place in the travel (a quarter down looks 45 degrees up).
    place(2, top);
    const float tiltTop = place(1, top + span / 4);
    View().PlaybackSliderOverride[1] = View().PlaybackSliderOverride[2] = true;
    TickAt(t0 + 1.5);
    KxVec3 d{};
    Kxi_GetView(0, 0, nullptr, &d, &fov, nullptr, nullptr, nullptr);
    EXPECT_NEAR(fov, 140, 1e-3);
    EXPECT_NEAR(d.z, std::sin((0.5 - (tiltTop - top) / span) * M_PI), 1e-4);
    // The stop puts the walker at the path's start, the thumb's height added.
    place(0, top + span);
    MainWindow::StopCmd_Click();
    const KxVec3 e = Eye(&fov);
    EXPECT_NEAR(e.y, 0, 0.5);
    EXPECT_NEAR(e.z, 1500 - h / 2, 0.5);
    EXPECT_NEAR(fov, 140, 1e-3);
}

TEST(WalkTables, WalkCodesPassTheirModeDistancesAndTurns) {
    struct Case {
        int16_t code;
        int32_t mode;
        float dx, dy, turn;
    } cases[] = {{2, 0, 0, -350, 0},    {3, 0, 0, 350, 0},      {4, 0, 350, -350, 0},
                 {5, 0, -350, -350, 0}, {8, -1, 0, 350, 0},     {9, -1, 0, -350, 0},
                 {12, -1, 0, 0, 1.75f}, {13, -1, 0, 0, -1.75f}, {14, 0, 350, 350, 0},
                 {15, 0, -350, 350, 0}, {0, 0, 0, 0, 0},        {7, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        const MainWindow::WalkStepCall call = MainWindow::WalkCodeStep(c.code, -500);
        EXPECT_EQ(call.Mode, c.mode) << c.code;
        EXPECT_FLOAT_EQ(call.Dx, c.dx) << c.code;
        EXPECT_FLOAT_EQ(call.Dy, c.dy) << c.code;
        EXPECT_FLOAT_EQ(call.Turn, c.turn) << c.code;
    }
}

TEST(WalkTables, KeysGiveTheirWalkCodes) {
    struct Case {
        int16_t key, shift, code;
    } cases[] = {{0x26, 0, 2},  {'8', 0, 2},   {0x68, 0, 2}, {0x28, 0, 3},  {'2', 0, 3},
                 {'7', 0, 4},   {0x69, 0, 5},  {0x25, 0, 8}, {'4', 1, 8},   {0x64, 1, 8},
                 {0x27, 0, 9},  {'6', 1, 9},   {'4', 0, 12}, {0x66, 0, 13}, {'1', 0, 14},
                 {0x63, 0, 15}, {'5', 0, -1},  {'A', 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(MainWindow::WalkCodeForKey(c.key, c.shift), c.code) << c.key << " " << c.shift;
}

TEST(WalkTables, PadZonesGiveTheirWalkCodes) {
    // The pad is 104 x 98: columns split at 35 and 70, rows at 11, 22, 49 and 54.
    struct Case {
        float x, y;
        int16_t code;
    } cases[] = {{80, 70, 15}, {80, 10, 5}, {80, 40, 13}, {50, 60, 3},  {50, 5, 2},
                 {50, 30, 0},  {10, 70, 14}, {10, 40, 12}, {10, 10, 4}, {70, 5, 2},
                 {71, 5, 5},   {35, 40, 12}, {36, 40, 0},  {50, 11, 2}, {50, 12, 0},
                 {50, 49, 0},  {50, 50, 3},  {10, 22, 4},  {10, 23, 12}, {90, 54, 13},
                 {90, 55, 15},
                 // A pointer between two pixels goes to the even one.
                 {70.5f, 5, 2}, {71.5f, 5, 5}, {10, 22.5f, 4}, {50, 49.5f, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(MainWindow::WalkPadZoneAt(c.x, c.y, 104, 98).Code, c.code) << c.x << "," << c.y;
}

TEST(WalkTables, SliderThumbsFollowTheirValuesAndBack) {
    Animation().WalkSliderTop = 26;
    Animation().WalkSliderBottom = 92;
    Animation().WalkSliderSpan = 66;
    struct Case {
        int16_t method, slider;
        double value;
        float top;
    } cases[] = {
        {0, 0, 2400, 26},  {0, 0, 400, 92},   {0, 0, 1400, 59}, // walking: 400 to 2400 mm
        {2, 0, 10000, 26}, {2, 0, 0, 92},     {3, 0, 5000, 59}, // fly and bird view: 0 to 10 m
        {0, 1, 90, 26},    {0, 1, -90, 92},   {0, 1, 0, 59},    // tilt
        {0, 2, 120, 26},   {0, 2, 30, 92},    {0, 2, 75, 59},   // field of view
    };
    for (const Case& c : cases) {
        Animation().CurrentWalkMethod = c.method;
        EXPECT_NEAR(MainWindow::WalkSliderThumbTop(c.slider, c.value), c.top, 1e-3)
            << c.slider << " " << c.value;
        EXPECT_NEAR(MainWindow::WalkSliderValueAt(c.slider, c.top), c.value, 1e-3)
            << c.slider << " " << c.top;
    }
    Animation().CurrentWalkMethod = 0;
}

TEST(WalkTables, VideoKindsAndFrameCounts) {
    struct Kind {
        const char* file;
        int32_t kind;
    } kinds[] = {{"/tmp/a.avi", 0}, {"/tmp/a.AVI", 0}, {"b.Wmv", 1},
                 {"c.mpg", -1},     {"d", -1},         {"e.avi.txt", -1}};
    for (const Kind& k : kinds)
        EXPECT_EQ(MainWindow::VideoKindOf(QString::fromLatin1(k.file)), k.kind) << k.file;
    struct Count {
        float start, end;
        int32_t fps, frames;
    } counts[] = {{2.0f, 4.0f, 15, 30}, {0, 0, 15, 0},     {0, 1.0f, 15, 15},
                  {0, 0.1f, 5, 0},      {0, 0.3f, 5, 2},   {0.5f, 2.0f, 10, 15},
                  {1.0f, 0.5f, 15, -8}};
    for (const Count& c : counts)
        EXPECT_EQ(MainWindow::VideoFrameCount(c.start, c.end, c.fps), c.frames)
            << c.start << "-" << c.end << "@" << c.fps;
}

TEST_F(LoadedMainWindow, SlidersFromTheCameraLeaveTheFieldOfViewBoxAlone) {
    MainWindowControls& c = MainWindow::Controls();
    KxVec3 e{}, d{};
    float fov = 0, bank = 0, dist = 0;
    char name[512] = {};
    Kxi_GetView(0, 0, &e, &d, &fov, &bank, &dist, name);
    const double h = std::hypot(d.x, d.y) > 0 ? std::hypot(d.x, d.y) : 1;
    // Look 30 degrees up with a 90-degree field of view.
    KxVec3 up{static_cast<float>(d.x / h * std::cos(M_PI / 6)),
              static_cast<float>(d.y / h * std::cos(M_PI / 6)), static_cast<float>(0.5)};
    if (std::hypot(d.x, d.y) == 0)
        up = {static_cast<float>(std::cos(M_PI / 6)), 0, 0.5f};
    Kxi_SetView(0, 0, &e, &up, 90.0f, bank, dist, nullptr);
    c.WalkSliderText(2).setText(QStringLiteral("45"));
    // The eye-height slider is the user's: the camera moves neither its box nor its thumb.
    c.WalkSliderText(0).setText(QStringLiteral("123"));
    const int eyeThumb = c.WalkSlider(0).y();
    MainWindow::Mai_SetSlider();
    EXPECT_EQ(c.WalkSliderText(0).text(), "123");
    EXPECT_EQ(c.WalkSlider(0).y(), eyeThumb);
    EXPECT_EQ(c.WalkSliderText(1).text(), "30");
    EXPECT_EQ(c.WalkSliderText(2).text(), "45");
    EXPECT_NEAR(c.WalkSlider(2).y(), MainWindow::WalkSliderThumbTop(2, 90), 1.0);
    EXPECT_NEAR(c.WalkSlider(1).y(), MainWindow::WalkSliderThumbTop(1, 30), 1.0);
}

namespace {
KxVec3 CameraDirection(float* fov = nullptr) {
    KxVec3 e{}, d{};
    float f = 0, bank = 0, dist = 0;
    char name[512] = {};
    Kxi_GetView(0, 0, &e, &d, &f, &bank, &dist, name);
    if (fov)
        *fov = f;
    return d;
}
void SetEyeHeightMm(float mm) {
    const float tall = QW_MAIN::ToDisplayUnit(mm);
    Kxi_SetTall(&tall);
}
float EyeHeightMm() {
    float tall = 0;
    Kxi_GetTall(&tall);
    return QW_MAIN::FromDisplayUnit(tall);
}
} // namespace

TEST_F(LoadedMainWindow, TheSliderStepsByButtonMethodAndStartValue) {
    MainWindowControls& c = MainWindow::Controls();
    MainWindow::UpdateWalkPaletteGeometry();
    Shell().CommandMode = CommandMode::WalkThrough;
    struct Case {
        int16_t method, button;
        const char* text; // the slider's text before the step (the eye height: in mm, set)
        const char* after;
        float thumb; // the thumb's top after the step: -1 by the value, -2 top, -3 bottom
    } cases[] = {
        // Eye height, walking: the next 100 mm; beyond 2400 the thumb holds at the top.
        {0, 0, "1550", "160", -1}, {0, 1, "1550", "150", -1}, {0, 0, "2400", "250", -2},
        {0, 1, "400", "30", -3},
        // Flying: the next 500 mm, never below 0.
        {2, 0, "1500", "200", -1}, {3, 1, "1500", "100", -1}, {2, 1, "200", "0", -3},
        // Tilt from its text in fives, held at 90.
        {0, 2, "3", "5", -1}, {0, 3, "3", "0", -1}, {0, 3, "-88", "-90", -3}, {0, 2, "89", "90", -2},
        // Field of view from its text in tens, 30 to 120.
        {0, 4, "60", "70", -1}, {0, 5, "35", "30", -3}, {0, 4, "115", "120", -2},
        // Step threshold: whole centimetres below 5, fives from 5 up.
        {0, 6, "3", "4", -1}, {0, 6, "5", "10", -1}, {0, 7, "5", "4", -1}, {0, 6, "98", "100", -2},
        {0, 7, "12", "10", -1}, {0, 7, "0", "0.01", -3},
    };
    for (const Case& k : cases) {
        Animation().CurrentWalkMethod = k.method;
        const int16_t slider = k.button / 2;
        if (slider == 0)
            SetEyeHeightMm(QString::fromLatin1(k.text).toFloat());
        else
            c.WalkSliderText(slider).setText(QString::fromLatin1(k.text));
        const float tallBefore = EyeHeightMm();
        View().PressedArrowButton = k.button;
        MainWindow::SliderTimer_Timer();
        const QString after = c.WalkSliderText(slider).text();
        if (slider == 3 && QString::fromLatin1(k.after) == "0.01") {
            EXPECT_EQ(after, "0") << "the threshold held at 0.01 shows 0";
        } else {
            EXPECT_EQ(after, QString::fromLatin1(k.after)) << k.button << " from " << k.text;
        }
        const double v = slider == 0 ? after.toDouble() * 10 : after.toDouble();
        const float top = k.thumb == -2   ? Animation().WalkSliderTop
                          : k.thumb == -3 ? Animation().WalkSliderBottom
                                          : MainWindow::WalkSliderThumbTop(slider, v);
        EXPECT_NEAR(c.WalkSlider(slider).y(), top, 1.0) << k.button << " from " << k.text;
        if (slider == 0)
            EXPECT_NEAR(EyeHeightMm(), v, 0.5) << "the engine walks at the new height";
        else
            EXPECT_NEAR(EyeHeightMm(), tallBefore, 0.5);
    }
    // The camera follows the tilt and the field of view; the menu shows the field of view.
    c.WalkSliderText(1).setText(QStringLiteral("25"));
    View().PressedArrowButton = 2;
    MainWindow::SliderTimer_Timer();
    EXPECT_NEAR(CameraDirection().z, std::sin(30 * M_PI / 180), 1e-4);
    c.WalkSliderText(2).setText(QStringLiteral("50"));
    View().PressedArrowButton = 4;
    MainWindow::SliderTimer_Timer();
    float fov = 0;
    CameraDirection(&fov);
    EXPECT_FLOAT_EQ(fov, 60);
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("FovyMenu")).Caption().contains("60.00"));
    // The threshold repeats at 250 ms; the others at the 50 ms the press set.
    View().PressedArrowButton = 6;
    MainWindow::SliderTimer_Timer();
    EXPECT_EQ(MainWindowForm::Instance().SliderTimer->Interval(), 250);
    // The custom method keeps the four values it steps to; the others keep their sets.
    const QW_MAIN::WalkParameterSet walkSet = Shell().WalkParameters[0];
    Animation().CurrentWalkMethod = 5;
    View().PressedArrowButton = 4;
    MainWindow::SliderTimer_Timer();
    EXPECT_FLOAT_EQ(Shell().CustomWalkParameters.Sight, 70);
    EXPECT_FLOAT_EQ(Shell().CustomWalkParameters.EyeHeight, MainWindow::GetWalkSliderVlaue(0));
    Animation().CurrentWalkMethod = 0;
    MainWindow::SliderTimer_Timer();
    EXPECT_FLOAT_EQ(Shell().CustomWalkParameters.Sight, 70);
    EXPECT_EQ(Shell().WalkParameters[0], walkSet);
    Shell().CommandMode = CommandMode::Idle;
}

// The sliders as the hand meets them in the walk-through: an arrow held starts the slider timer
// and shows its pressed picture, let go stops it; the field-of-view thumb dragged to the top sets
// 120 degrees at once; a value typed into a box and Enter glides there, and the focus in the box
// keeps the walk keys off.
TEST_F(LoadedMainWindow, TheSlidersAnswerTheMouseAndTheKeyboardOfTheWalkPalette) {
    MainWindowControls& c = MainWindow::Controls();
    MainWindow::UpdateWalkPaletteGeometry();
    Shell().CommandMode = CommandMode::WalkThrough;
    Animation().WarpInProgress = 0;
    FormTimer& timer = *MainWindowForm::Instance().SliderTimer;
    controls::ImageControl& raise = c.WalkPaletteBtn(6);
    QTest::mousePress(&raise, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(View().PressedArrowButton, 6);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 50);
    EXPECT_EQ(QFileInfo(raise.PicturePath()).fileName(), "palwalkc06.bmp");
    QTest::mouseRelease(&raise, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(timer.Enabled());
    EXPECT_TRUE(raise.PicturePath().isEmpty());
    controls::ImageControl& lower = c.WalkPaletteBtn(5);
    QTest::mousePress(&lower, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(QFileInfo(lower.PicturePath()).fileName(), "palwalkc07.bmp");
    QTest::mouseRelease(&lower, Qt::LeftButton, {}, QPoint(2, 2));

    controls::ImageControl& thumb = c.WalkSlider(2);
    QTest::mousePress(&thumb, Qt::LeftButton, {}, QPoint(2, 3));
    EXPECT_EQ(Animation().SliderDrag, 3);
    QMouseEvent drag(QEvent::MouseMove, QPointF(2, -200), thumb.mapToGlobal(QPointF(2, -200)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&thumb, &drag);
    EXPECT_EQ(thumb.y(), int(std::lround(Animation().WalkSliderTop))) << "held at the top";
    EXPECT_EQ(c.WalkSliderText(2).text(), "120");
    float fov = 0;
    CameraDirection(&fov);
    EXPECT_FLOAT_EQ(fov, 120);
    EXPECT_EQ(Animation().WarpInProgress, 0) << "a drag sets the camera at once";
    QTest::mouseRelease(&thumb, Qt::LeftButton, {}, QPoint(2, 3));
    EXPECT_EQ(Animation().SliderDrag, 0);

    QLineEdit& box = c.WalkSliderText(2);
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(&box, &in);
    EXPECT_EQ(Animation().SliderTextFocus, 1);
    box.selectAll();
    QTest::keyClicks(&box, "4x5");
    EXPECT_EQ(box.text(), "4x5");
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.text(), "30") << "the leading number 4, held at 30";
    EXPECT_EQ(Animation().WarpInProgress, 1) << "a typed value glides";
    EXPECT_FLOAT_EQ(Animation().WarpToFovy, 30);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &out);
    EXPECT_EQ(Animation().SliderTextFocus, 0);
    Animation().WarpInProgress = 0;
    Shell().CommandMode = CommandMode::Idle;
}

// A key typed into a walk slider's box is still the window's last key press: the version item
// afterwards shows the about box or switches the developer menu by that key alone.
TEST_F(LoadedMainWindow, AKeyTypedIntoAWalkSliderBoxIsTheLastKeyPressOfTheWindow) {
    Shell().CommandMode = CommandMode::WalkThrough;
    Animation().SliderTextFocus = 1;
    const struct Case {
        bool before;
        int16_t shift;
        bool after;
    } cases[] = {{true, 0, false}, {true, 1, false}, {false, 7, true}, {true, 7, true}};
    for (const Case& c : cases) {
        Shell().LastKeyCtrlShiftAlt = c.before;
        int16_t key = '4';
        MainWindow::Form_KeyDown(key, c.shift);
        EXPECT_EQ(Shell().LastKeyCtrlShiftAlt, c.after) << c.before << " shift " << c.shift;
    }
    Animation().SliderTextFocus = 0;
    Shell().LastKeyCtrlShiftAlt = false;
    Shell().CommandMode = CommandMode::Idle;
}

TEST_F(LoadedMainWindow, SliderTextsAreReadWithinTheirRangesAndATypedValueGlides) {
    MainWindowControls& c = MainWindow::Controls();
    struct Read {
        int16_t index;
        const char* text;
        float value;
    } reads[] = {{0, "1500", 15000}, {0, "abc", 0},   {0, "-5", 0},    {0, "99999", 99990},
                 {0, "12abc", 120},  {1, "100", 90},  {1, "-91", -90}, {2, "abc", 30},
                 {2, "200", 120},    {3, "-3", 0},    {3, "12.5", 12.5f}, {3, "150", 100}};
    for (const Read& r : reads) {
        c.WalkSliderText(r.index).setText(QString::fromLatin1(r.text));
        EXPECT_FLOAT_EQ(MainWindow::GetWalkSliderVlaue(r.index), r.value)
            << r.index << " " << r.text;
    }
    EXPECT_EQ(MainWindow::GetWalkSliderVlaue(4), 0);

    // Letters in the field-of-view box give 30 degrees; the box shows it; the camera glides
    // there in the walk-through, and the eye-height thumb stays where it was.
    Shell().CommandMode = CommandMode::WalkThrough;
    Animation().WarpInProgress = 0;
    const int thumb0 = c.WalkSlider(0).y();
    c.WalkSliderText(2).setText(QStringLiteral("abc"));
    MainWindow::WalkSliderText_KeyDown(2, 13, 0);
    EXPECT_EQ(c.WalkSliderText(2).text(), "30");
    EXPECT_EQ(Animation().WarpInProgress, 1);
    EXPECT_FLOAT_EQ(Animation().WarpToFovy, 30);
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("PerspectiveViewChange2"), 1).Enabled());
    // A second value while the warp runs keeps its start and adds to its end.
    const QW_UTIL::Vector3D from = Animation().WarpFromEye;
    c.WalkSliderText(1).setText(QStringLiteral("30"));
    MainWindow::WalkSliderText_LostFocus(1);
    EXPECT_EQ(Animation().WarpFromEye, from);
    EXPECT_FLOAT_EQ(Animation().WarpToFovy, 30);
    EXPECT_NEAR(Animation().WarpToDirection.z, 0.5, 1e-5);
    // 1500 cm: 15000 mm at once in the engine, the thumb unmoved, the eye bound 15 m up.
    SetEyeHeightMm(1500);
    c.WalkSliderText(0).setText(QStringLiteral("1500"));
    MainWindow::WalkSliderTextChange(0);
    EXPECT_NEAR(EyeHeightMm(), 15000, 0.5);
    EXPECT_EQ(c.WalkSlider(0).y(), thumb0);
    float mm = 13500;
    EXPECT_NEAR(Animation().WarpToEye.z - Animation().WarpFromEye.z, QW_MAIN::ToDisplayUnit(mm),
                0.5);
    // 0 in the threshold box: 0.01 cm in force, 0 shown, no warp started by it.
    Animation().WarpInProgress = 0;
    c.WalkSliderText(3).setText(QStringLiteral("0"));
    MainWindow::WalkSliderTextChange(3);
    EXPECT_EQ(c.WalkSliderText(3).text(), "0");
    EXPECT_EQ(c.WalkSlider(3).y(), int(std::lround(Animation().WalkSliderBottom)));
    EXPECT_EQ(Animation().WarpInProgress, 0);
    // Outside the walk-through no warp is left standing for a later one to play.
    Shell().CommandMode = CommandMode::Idle;
    MainWindow::WalkSliderTextChange(2);
    EXPECT_EQ(Animation().WarpInProgress, 0);
    // The focus marks typing for the key handler.
    MainWindow::WalkSliderText_GotFocus(1);
    EXPECT_EQ(Animation().SliderTextFocus, 1);
    MainWindow::WalkSliderText_LostFocus(1);
    EXPECT_EQ(Animation().SliderTextFocus, 0);
}

TEST_F(LoadedMainWindow, DuringPlaybackTheTiltAndFieldOfViewSlidersOnlyRaiseTheirFlags) {
    MainWindowControls& c = MainWindow::Controls();
    MainWindow::UpdateWalkPaletteGeometry();
    View().PlaybackSliderOverride = {};
    const KxVec3 d0 = CameraDirection();
    c.WalkSliderText(1).setText(QStringLiteral("0"));
    Shell().WalkPlaybackActive = -1;
    // A drag of the tilt thumb moves the thumb alone.
    MainWindow::WalkSlider_MouseDown(1, 1, 0, 2, 2);
    MainWindow::WalkSlider_MouseMove(1, 1, 0, 2, 2 - 10);
    MainWindow::WalkSlider_MouseUp();
    EXPECT_EQ(Animation().SliderDrag, 0);
    EXPECT_TRUE(View().PlaybackSliderOverride[1]);
    EXPECT_EQ(c.WalkSliderText(1).text(), "0");
    EXPECT_NEAR(CameraDirection().z, d0.z, 1e-6);
    // A field-of-view step moves the thumb and shows the menu caption, not the camera.
    float fov0 = 0, fov1 = 0;
    CameraDirection(&fov0);
    c.WalkSliderText(2).setText(QStringLiteral("60"));
    View().PressedArrowButton = 4;
    MainWindow::SliderTimer_Timer();
    CameraDirection(&fov1);
    EXPECT_TRUE(View().PlaybackSliderOverride[2]);
    EXPECT_FLOAT_EQ(fov1, fov0);
    EXPECT_EQ(c.WalkSliderText(2).text(), "60");
    EXPECT_NEAR(c.WalkSlider(2).y(), MainWindow::WalkSliderThumbTop(2, 70), 1.0);
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("FovyMenu")).Caption().contains("70.00"));
    Shell().WalkPlaybackActive = 0;
    // A playback start lowers both flags.
    MainWindow::StartPathPlayback();
    EXPECT_FALSE(View().PlaybackSliderOverride[1]);
    EXPECT_FALSE(View().PlaybackSliderOverride[2]);
    MainWindow::StopPathPlayback();
}

TEST_F(LoadedMainWindow, SpeedLevelsSetTheSpeedRatioAndCaption) {
    struct Case {
        int16_t item;
        float speed, ratio;
        const char* caption;
    } cases[] = {{1, -2000, 3.0f, "速度(10) (&V)"}, {10, -200, 0.3f, "速度(1) (&V)"},
                 {6, -1000, 1.5f, "速度(5) (&V)"}};
    for (const Case& c : cases) {
        MainWindow::Menu(QStringLiteral("SpeedSelectMenu"), c.item).Action()->trigger();
        EXPECT_FLOAT_EQ(Animation().WalkCtlClass.WalkingSpeed, c.speed);
        EXPECT_FLOAT_EQ(Animation().WalkCtlClass.WalkingSpeedRatio, c.ratio);
        EXPECT_EQ(MainWindow::Menu(QStringLiteral("SpeedMenu")).Caption(),
                  QString::fromUtf8(c.caption));
    }
    MainWindow::SpeedSelectMenu_Click(6);
    Animation().WalkCtlClass = {};
}

TEST_F(LoadedMainWindow, WalkMethodsSetTheWalkKindAndTickTheirItem) {
    struct Case {
        int16_t item;
        int32_t kind;
    } cases[] = {{2, 0}, {3, -1}, {1, 1}, {0, 1}};
    for (const Case& c : cases) {
        MainWindow::Menu(QStringLiteral("MethodCheck"), c.item).Action()->trigger();
        int32_t collision = 0, kind = 0;
        Kxi_GetWalkThroughMode(&collision, &kind);
        EXPECT_EQ(kind, c.kind) << c.item;
        EXPECT_EQ(Animation().SelectedWalkMethod, c.item);
        for (int16_t i = 0; i <= 3; ++i)
            EXPECT_EQ(MainWindow::Menu(QStringLiteral("MethodCheck"), i).Checked(), i == c.item)
                << c.item << " " << i;
    }
    float tall = 0;
    Kxi_GetTall(&tall);
    EXPECT_FLOAT_EQ(tall, Shell().EyeHeight) << "walking stands at the eye height";
    // While walking, the menu changes the method and its eye height only: the walker is not
    // set down on the floor under the eye.
    const CommandMode mode = Shell().CommandMode;
    Shell().CommandMode = CommandMode::WalkThrough;
    Animation().TouchDownWarp = 0;
    MainWindow::MethodCheck_Click(1);
    EXPECT_EQ(Animation().SelectedWalkMethod, 1);
    EXPECT_EQ(Animation().TouchDownWarp, 0);
    Shell().CommandMode = mode;
    Animation().WarpInProgress = 0;
    MainWindow::MethodCheck_Click(0);
}

TEST_F(LoadedMainWindow, PassThroughAndTheMethodFollowTheEnginesWalkMode) {
    MainWindow::SyncWalkOptions(); // as the walk palette shows
    MenuItem& pass = MainWindow::Menu(QStringLiteral("PollingCheck"));
    const bool before = pass.Checked();
    pass.Action()->trigger();
    int32_t collision = 0, kind = 0;
    Kxi_GetWalkThroughMode(&collision, &kind);
    EXPECT_EQ(collision, before ? 1 : 0) << "checked passes through walls";
    ASSERT_NE(MainWindow::Controls().PollingChk, nullptr);
    EXPECT_EQ(MainWindow::Controls().PollingChk->isChecked(), !before);
    // The palette's box does the same from its side.
    MainWindow::Controls().PollingChk->setChecked(before);
    Kxi_GetWalkThroughMode(&collision, &kind);
    EXPECT_EQ(collision, before ? 0 : 1);
    EXPECT_EQ(pass.Checked(), before);
    // Walking on the floors is the barrier-free method while its flag is up, whichever method
    // was chosen before; else the plain walk.
    struct Case {
        int32_t kind;
        int16_t before;
        bool barrierFree;
        int16_t method;
    } cases[] = {{-1, 0, false, 3}, {0, 0, false, 2}, {1, 2, false, 0},
                 {1, 2, true, 1},   {1, 1, false, 0}, {1, 4, false, 0}};
    for (const Case& c : cases) {
        Kxi_SetWalkThroughMode(1, c.kind);
        Animation().SelectedWalkMethod = c.before;
        Animation().BarrierFreeMode = c.barrierFree;
        MainWindow::SyncWalkOptions();
        EXPECT_EQ(Animation().SelectedWalkMethod, c.method) << c.kind << " " << c.before;
        EXPECT_TRUE(MainWindow::Menu(QStringLiteral("MethodCheck"), c.method).Checked());
    }
}

// Only a tick that finds nothing moving counts a minute towards the autosave.
TEST_F(WalkClock, TheTimerTicksAtOneMillisecondWhileWalkingThirtyForDaylightElseOnceAMinute) {
    FormTimer* timer = MainWindowForm::Instance().MainTimer;
    ASSERT_NE(timer, nullptr);
    Shell().AutoSaveInterval = 0; // counted, never due
    Shell().AutoSaveElapsed = 0;
    bool touchDown = false;
    MainWindow::WalkThrough_Click(touchDown);
    EXPECT_EQ(Shell().CommandMode, CommandMode::WalkThrough);
    EXPECT_EQ(timer->Interval(), 1);
    TickAt(now + 0.5);
    EXPECT_EQ(timer->Interval(), 1) << "walking keeps it";
    EXPECT_EQ(Shell().AutoSaveElapsed, 0) << "a walking tick is no idle minute";
    MainWindow::ExitWalkThrough_Click();
    TickAt(now + 0.5); // drops the warp the exit asked to drop
    EXPECT_EQ(Shell().AutoSaveElapsed, 0) << "nor is the tick that drops a warp";
    TickAt(now + 0.5);
    EXPECT_EQ(timer->Interval(), 60000);
    EXPECT_EQ(Shell().AutoSaveElapsed, 1);
    Shell().CommandMode = CommandMode::SunlightPalette;
    timer->SetInterval(30);
    TickAt(now + 0.5);
    EXPECT_EQ(timer->Interval(), 30) << "the daylight step keeps its pace";
    EXPECT_EQ(Shell().AutoSaveElapsed, 1) << "nor a daylight step";
    Shell().CommandMode = CommandMode::Idle;
    // Another command's 1 ms goes back to once a minute at the first idle tick.
    timer->SetInterval(1);
    TickAt(now + 0.5);
    EXPECT_EQ(timer->Interval(), 60000);
    EXPECT_EQ(Shell().AutoSaveElapsed, 2);
}

// A house from the floor plan: the storeys' parts, the first at 0 and the second 2800 up.
class WalkFloorsTest : public WalkClock {
protected:
    void SetUp() override {
        WalkClock::SetUp();
        floor1 = Floor("1階インテリア", 0);
        floor2 = Floor("2階インテリア", 2800);
        Ui().PartsLayerMode = 1;
        QW_UICTL::RefreshLayerCombo();
        Animation().SelectedWalkMethod = 0;
        MainWindow::BuildFloorHeightTable();
        tall = 1500;
        Kxi_SetTall(&tall);
    }
    void TearDown() override {
        Ui().PartsLayerMode = 0;
        Animation().SelectedWalkMethod = 0;
        WalkClock::TearDown();
    }
    static int32_t Floor(const char* name, float z) {
        return tessaline::testing::AddStoreyPart(name, z);
    }
    int32_t floor1 = 0, floor2 = 0;
    float tall = 1500;
};

TEST_F(WalkFloorsTest, TheEyeAtEyeHeightOverAnotherFloorMakesItCurrent) {
    // The whole house, then the storeys from the top down, as the tabs show them.
    ASSERT_EQ(Animation().WalkFloors.size(), 3u);
    EXPECT_EQ(Animation().WalkFloors[1].Height, 2800);
    EXPECT_EQ(Animation().WalkFloors[2].Height, 0);
    EXPECT_EQ(Ui().AllocateCombo.entries[size_t(Animation().WalkFloors[1].ComboIndex)].part,
              floor2);

    Animation().PathPointCount = 7;
    struct Case {
        float z;
        bool switched;
        int32_t floor;
        double level;
    } cases[] = {
        {4300.15f, false, 0, 0},   // 0.1 or more off every floor: no switch
        {4300.05f, true, floor2, 2800},
        {4300, false, floor2, 2800}, // the same floor again changes nothing
    };
    for (const Case& c : cases) {
        float z = c.z;
        EXPECT_EQ(MainWindow::Mai_ChangeFloorTabByHeight(z), c.switched) << c.z;
        EXPECT_EQ(Ui().WalkFloorPart, c.floor) << c.z;
        EXPECT_EQ(Animation().WalkFloorLevel, c.level) << c.z;
    }
    EXPECT_EQ(Animation().PathPointCount, 0) << "the path's keys are read again";

    // Fly and bird view float over the floors.
    for (int16_t method : {2, 3}) {
        Animation().SelectedWalkMethod = method;
        float z = 1500;
        EXPECT_FALSE(MainWindow::Mai_ChangeFloorTabByHeight(z)) << method;
        EXPECT_EQ(Ui().WalkFloorPart, floor2) << method;
    }
}

TEST_F(WalkFloorsTest, AJumpLandsOnTheHighestFloorBelowTheEye) {
    struct Case {
        float height;
        int32_t floor;
    } cases[] = {{3500, 0}, {1500, 0}, {-100, 0}};
    cases[0].floor = floor2;
    cases[1].floor = floor1;
    cases[2].floor = 0; // below every floor: the first entry, the whole house
    Ui().WalkFloorPart = -5;
    for (const Case& c : cases) {
        float h = c.height;
        MainWindow::SelectFloorBelowHeight(h);
        EXPECT_EQ(Ui().WalkFloorPart, c.floor) << c.height;
    }
    // Without house data nothing is chosen.
    Ui().PartsLayerMode = 0;
    float h = 3500;
    MainWindow::SelectFloorBelowHeight(h);
    EXPECT_EQ(Ui().WalkFloorPart, 0);
}

// A walk onto a storey names the plan pane for the house; a window started again in the same
// process names it as a first start does, not after the storey the last window walked onto.
TEST_F(WalkFloorsTest, AWindowStartedAgainDoesNotInheritTheHousePaneNames) {
    const QString fresh = PlanPaneName();
    ASSERT_EQ(fresh, QStringLiteral("上面図"));
    float z = 4300;
    ASSERT_TRUE(MainWindow::Mai_ChangeFloorTabByHeight(z));
    ASSERT_EQ(PlanPaneName(), QStringLiteral("平面図")) << "on a storey of the house";
    Ui().PartsLayerMode = 0;
    MainWindow::Mai_ExecuteQuit(QString());
    Kxi_ReleaseSynchroObject();
    ASSERT_FALSE(MainWindowForm::IsLoaded());
    OpenningForm::Instance().Load();
    ASSERT_TRUE(MainWindowForm::IsLoaded());
    EXPECT_EQ(PlanPaneName(), fresh);
}

KxVec3 Direction() { return tessaline::testing::ReadCurrentCamera().dir; }

// The double-click walk in the standard operation: a wall picked 5 m ahead is approached to
// 600 mm before it at eye height; a floor point is reached entirely, the eye at eye height above it.
// The standard walk operation with the default approach of 600 mm, no house floors.
void WalkInTheStandardOperation() {
    Shell().CommandMode = CommandMode::WalkThrough;
    Shell().WalkOperateMode = 1;
    Ui().PartsLayerMode = 0;
    Animation().Walk.g_WalkTestMode = 0;
    Animation().Walk.g_WalkTestRange1 = 600;
    Animation().WalkFloorLevel = 0;
}

// The walker at eye e looking along d double-clicks the middle of the 200 x 100 perspective.
void WarpToTheMiddleFrom(QW_UTIL::Vector3D e, QW_UTIL::Vector3D d) {
    float dist = 1000;
    QW_UTIL::SetViewByDirection(0, 0, e, d, 45, 0, dist, "現在の視点");
    Animation().WarpInProgress = 0;
    View().LastX = 100;
    View().LastY = 50;
    MainWindow::WarpToPickedPoint();
}

TEST_F(WalkClock, AGlideStopsShortOfAPickedWallAndReachesAPickedFloor) {
    WalkInTheStandardOperation();
    auto box = [](KxVec3 pos, KxVec3 size) { tessaline::testing::AddShapePart(pos, size); };
    box({0, 0, -100}, {20000, 20000, 100});  // the floor, its top at z 0
    box({0, 5050, 0}, {3000, 100, 3000});    // a wall whose face stands 5 m ahead
    box({0, 3050, 0}, {3000, 100, 480});     // a step 480 mm high, its face 3 m ahead
    float tall = 1500;
    Kxi_SetTall(&tall);
    Kxi_SetScreenSize(3, 200, 100);
    // The step's face picked: a wall only when it stands higher than the climb threshold of the
    // walk slider and 5 mm.
    const float toStep = std::hypot(3000.0f, 1260.0f);
    const QW_UTIL::Vector3D step{0, 3000 / toStep, -1260 / toStep};
    // The approach before a wall by its mode, at a field of view of 45 degrees: 0 the fixed
    // 600 mm, 1 the 1000 mm of the second length over tan(22.5), 2 the eye height over it, and
    // a mode the program does not know none at all.
    const float tanHalf = std::tan(22.5f * std::numbers::pi_v<float> / 180);
    Animation().Walk.g_WalkTestRange2 = 1000;
    struct Case {
        QW_UTIL::Vector3D dir, target;
        const char* threshold;
        int16_t mode;
        const char* what;
    } cases[] = {
        {{0, 1, 0}, {0, 4400, 1500}, "50", 0, "the wall: 600 mm short of it"},
        {{0, 0.6f, -0.8f}, {0, 1125, 1500}, "50", 0, "the floor 1875 mm along the view: all the way"},
        {step, {0, 3000, 0}, "50", 0, "the step under a 50 cm threshold: all the way"},
        {step, {0, (toStep - 600) * step.y, 0}, "40", 0, "the step over a 40 cm threshold: a wall"},
        {{0, 1, 0}, {0, 5000 - 1000 / tanHalf, 1500}, "50", 1, "the wall by the field of view"},
        {{0, 1, 0}, {0, 5000 - 1500 / tanHalf, 1500}, "50", 2, "the wall by the eye height"},
        {{0, 1, 0}, {0, 5000, 1500}, "50", 3, "the wall by an unknown mode: up to its face"},
    };
    MainWindowControls& controls = MainWindow::Controls();
    for (const Case& c : cases) {
        Animation().Walk.g_WalkTestMode = c.mode;
        controls.WalkSliderText(3).setText(QString::fromLatin1(c.threshold));
        WarpToTheMiddleFrom({0, 0, 1500}, c.dir);
        ASSERT_EQ(Animation().WarpInProgress, 1) << c.what;
        EXPECT_NEAR(Animation().WarpToEye.x, c.target.x, 1) << c.what;
        EXPECT_NEAR(Animation().WarpToEye.y, c.target.y, 1) << c.what;
        if (c.target.z == 0) { // settled on the step or the floor: the height is not the point
            Animation().WarpInProgress = 0;
            continue;
        }
        EXPECT_NEAR(Animation().WarpToEye.z, c.target.z, 1) << c.what;
        EXPECT_NEAR(Animation().WarpToDirection.y, c.dir.y, 1e-4) << "the view keeps its direction";
        double t = now;
        for (int i = 0; i < 100 && Animation().WarpInProgress != 0; ++i)
            TickAt(t += 0.05);
        const KxVec3 at = Eye();
        EXPECT_NEAR(at.y, c.target.y, 1) << c.what;
        EXPECT_NEAR(at.z, c.target.z, 1) << c.what;
    }
}

// The approach by the field of view takes its length in millimetres, as the approach dialog
// shows it, whatever the display unit: in centimetres a length of 1000 mm stops the walker
// 100 cm / tan(22.5) before a wall 5 m ahead, not 1000 cm / tan(22.5) (which would be beyond
// the wall and shorten the way to 80 % instead).
TEST_F(WalkClock, TheApproachByTheFieldOfViewIsInMillimetresInAnyUnit) {
    WalkInTheStandardOperation();
    MainWindow::Controls().WalkSliderText(3).setText(QStringLiteral("50"));
    Kxi_SetUnit(1); // centimetres from here on
    const int32_t floor = tessaline::testing::AddShapePart({0, 0, -10}, {2000, 2000, 10}).part;
    const int32_t wall = tessaline::testing::AddShapePart({0, 505, 0}, {300, 10, 300}).part;
    float tall = 150;
    Kxi_SetTall(&tall);
    Kxi_SetScreenSize(3, 200, 100);
    Animation().Walk.g_WalkTestMode = 1;
    Animation().Walk.g_WalkTestRange2 = 1000;
    WarpToTheMiddleFrom({0, 0, 150}, {0, 1, 0});
    const float tanHalf = std::tan(22.5f * std::numbers::pi_v<float> / 180);
    const bool warped = Animation().WarpInProgress == 1;
    const float y = Animation().WarpToEye.y;
    Kxi_DeleteParts(wall);
    Kxi_DeleteParts(floor);
    Kxi_SetUnit(0);
    ASSERT_TRUE(warped);
    EXPECT_NEAR(y, 500 - 100 / tanHalf, 0.5);
}

// A floor point picked near the edge of a raised floor: of the five downward picks round the
// target, one that finds nothing (over the void beside the edge) does not count, so the eye
// stands at eye height over the raised floor, not at eye height over the walk's floor level.
TEST_F(WalkClock, APickedPointNearTheEdgeOfARaisedFloorStandsOverThatFloor) {
    WalkInTheStandardOperation();
    MainWindow::Controls().WalkSliderText(3).setText(QStringLiteral("50"));
    // A platform 500 mm high whose near edge lies at y 1100, with nothing below or beside it.
    const int32_t part = tessaline::testing::AddShapePart({0, 2050, 0}, {4000, 1900, 500}).part;
    float tall = 1500;
    Kxi_SetTall(&tall);
    Kxi_SetScreenSize(3, 200, 100);
    // Looking down from 2 m: the view meets the platform's top at y 1125, 25 mm from its edge,
    // so the pick 50 mm nearer the walker (y 1075) finds nothing.
    WarpToTheMiddleFrom({0, 0, 2000}, {0, 0.6f, -0.8f});
    ASSERT_EQ(Animation().WarpInProgress, 1);
    EXPECT_NEAR(Animation().WarpToEye.y, 1125, 1) << "a floor point is reached entirely";
    EXPECT_NEAR(Animation().WarpToEye.z, 500 + tall, 1)
        << "eye height over the platform, not over the walk's floor level";
    Kxi_DeleteParts(part);
}

// A double-click in the plan with the camera drag tool puts the eye over the clicked point at
// its height, as one undo step, idle and walking; the navigation panel learns that the view moved
// and the other panes are due.
TEST_F(WalkClock, ADoubleClickInThePlanPlacesTheEyeAndTellsTheNavigationPanel) {
    Shell().BothViewMode = ZoomCameraMode::Off;
    Shell().OrthogonalViewMode = OrthogonalCameraMode::CameraDrag;
    Kxi_SetScreenSize(2, 200, 100);
    for (CommandMode mode : {CommandMode::Idle, CommandMode::WalkThrough}) {
        Shell().CommandMode = mode;
        QW_UTIL::Vector3D e{0, 0, 1500}, d{0, 1, 0};
        float dist = 1000;
        QW_UTIL::SetViewByDirection(0, 0, e, d, 45, 0, dist, "現在の視点");
        VIW_MAIN::ReadDragStartView();
        View().PressX = 150;
        View().PressY = 20;
        KxVec3 p{};
        Kxi_GetVirtualCoordinates(2, 151, 21, &p);
        NaviInfo().SetNaviViewChanged(false);
        View().ActivePaneRedrawPending = 1; // the drag that went before left its pane pending
        MainWindow::Kxb_GoWalk(2);
        // The other panes are due with the new camera.
        EXPECT_EQ(View().ActivePaneRedrawPending, 2) << int(mode);
        const KxVec3 at = Eye();
        EXPECT_NEAR(at.x, p.x, 0.5) << int(mode);
        EXPECT_NEAR(at.y, p.y, 0.5) << int(mode);
        EXPECT_NEAR(at.z, 1500, 0.5) << int(mode);
        EXPECT_EQ(Undo().UndoType(1), 6) << int(mode);
        EXPECT_TRUE(NaviInfo().NaviViewChanged()) << int(mode);
    }
}

// The video button follows the video command: unavailable, a click leaves its greyed picture and
// starts nothing; available, a press shows the pressed picture.
TEST_F(LoadedMainWindow, TheVideoButtonDoesNothingWhileTheVideoCommandIsUnavailable) {
    MainWindow::ConnectWalkPalette();
    controls::ImageControl* av = MainWindow::Controls().AVCmd;
    ASSERT_NE(av, nullptr);
    MenuItem& video = MainWindow::Menu(QStringLiteral("AVIOutputMenu"));
    auto send = [av](QEvent::Type type) {
        const QPointF p(3, 3);
        QMouseEvent m(type, p, av->mapToGlobal(p), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(av, &m);
    };
    const CommandMode mode = Shell().CommandMode;
    video.SetEnabled(false);
    av->LoadPicture(KxRegist().ProgramDir() + QStringLiteral("bitmap/palwalkD14.bmp"));
    send(QEvent::MouseButtonPress);
    EXPECT_EQ(QFileInfo(av->PicturePath()).fileName(), "palwalkD14.bmp");
    send(QEvent::MouseButtonRelease);
    EXPECT_EQ(QFileInfo(av->PicturePath()).fileName(), "palwalkD14.bmp") << "still greyed";
    EXPECT_EQ(Shell().CommandMode, mode) << "no video output started";
    video.SetEnabled(true);
    send(QEvent::MouseButtonPress);
    EXPECT_EQ(QFileInfo(av->PicturePath()).fileName(), "palwalkc14.bmp");
    av->LoadPicture(QString());
}

// The walk pad: a click on its forward zone shorter than a tenth of a second still walks for a
// tenth of a second and then stops; a press in its neutral zone keeps the walker still.
// The eye stands on a floor within a tenth of a millimetre of eye height over it, whatever unit
// the lengths are shown in: 50 millimetres off is no floor in metres either.
TEST_F(WalkFloorsTest, TheEyeStandsOnAFloorWithinATenthOfAMillimetreInEveryUnit) {
    struct Case {
        int32_t unit;
        float offMm;
        bool switched;
    } cases[] = {{0, 50, false}, {0, 0.05f, true},  {1, 50, false}, {1, 0.05f, true},
                 {2, 50, false}, {2, 0.05f, true},  {2, 5, false},  {3, 50, false},
                 {3, 0.05f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "unit " << c.unit << ", " << c.offMm << " mm off");
        Kxi_SetUnit(c.unit);
        MainWindow::BuildFloorHeightTable();
        float millimetres = 1500;
        float lower = QW_MAIN::ToDisplayUnit(millimetres);
        Kxi_SetTall(&lower);
        MainWindow::Mai_ChangeFloorTabByHeight(lower); // stand on the ground first
        const int32_t before = Ui().WalkFloorPart;
        float upperMm = 2800 + 1500 + c.offMm;
        float upper = QW_MAIN::ToDisplayUnit(upperMm);
        const bool switched = MainWindow::Mai_ChangeFloorTabByHeight(upper);
        const int32_t on = Ui().WalkFloorPart;
        Kxi_SetUnit(0);
        EXPECT_EQ(switched, c.switched);
        ASSERT_NE(before, floor2);
        EXPECT_EQ(on, c.switched ? floor2 : before);
    }
    MainWindow::BuildFloorHeightTable();
}

TEST_F(WalkClock, AShortPadClickWalksATenthOfASecondAndTheNeutralZoneStandsStill) {
    Shell().CommandMode = CommandMode::WalkThrough;
    MainWindow::ConnectWalkPalette();
    MainWindowControls& c = MainWindow::Controls();
    ASSERT_TRUE(c.WalkJoyBtn.Exists(0));
    QWidget* pad = &c.WalkJoyBtn(0);
    QW_UTIL::Vector3D e{0, 0, 1500}, d{0, 1, 0};
    float dist = 1000;
    QW_UTIL::SetViewByDirection(0, 0, e, d, 45, 0, dist, "現在の視点");
    auto send = [pad](QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton) {
        QMouseEvent m(type, at, pad->mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                      Qt::NoModifier);
        QApplication::sendEvent(pad, &m);
    };
    const QPointF forward(52, 5), neutral(52, 30);
    send(QEvent::MouseButtonPress, forward);
    EXPECT_EQ(Animation().WalkPadCode, 2);
    send(QEvent::MouseButtonRelease, forward); // at once: a short click
    EXPECT_EQ(Animation().WalkPadShortPress, 1);
    EXPECT_EQ(Animation().WalkPadCode, 2) << "still walking";
    const KxVec3 pressed = Eye();
    TickAt(now + 0.05);
    EXPECT_EQ(Animation().WalkPadCode, 2);
    EXPECT_GT(Eye().y, pressed.y) << "it walks on";
    TickAt(now + 0.07); // 0.12 s after the press
    EXPECT_EQ(Animation().WalkPadCode, -1) << "released once a tenth of a second has passed";
    EXPECT_EQ(Animation().WalkPadShortPress, 0);
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("WalkUndoMenu")).Enabled());

    const KxVec3 still = Eye();
    View().DragStartView = {};
    send(QEvent::MouseButtonPress, neutral);
    EXPECT_EQ(Animation().WalkPadCode, 0);
    for (int i = 1; i <= 4; ++i)
        TickAt(now + 0.05);
    EXPECT_NEAR(Eye().y, still.y, 0.01) << "the neutral zone does not move the walker";
    EXPECT_EQ(View().DragStartView.Direction.y, 0) << "nor keeps a camera to step back to";
    send(QEvent::MouseButtonRelease, neutral);
    TickAt(now + 0.2);
    EXPECT_EQ(Animation().WalkPadCode, -1);

    // The pad reads no button: the right one walks too.
    send(QEvent::MouseButtonPress, forward, Qt::RightButton);
    EXPECT_EQ(Animation().WalkPadCode, 2);
    TickAt(now + 0.2);
    send(QEvent::MouseButtonRelease, forward, Qt::RightButton);
    EXPECT_EQ(Animation().WalkPadCode, -1);
}

TEST_F(WalkClock, AClickedPartIsApproachedAndThenFacedSquare) {
    Shell().CommandMode = CommandMode::WalkThrough;
    const int32_t part = tessaline::testing::AddShapePart({0, 0, 0}, {1000, 1000, 1000}).part;
    float tall = 400;
    Kxi_SetTall(&tall);
    // The walker stands off to the left in front of the box and looks at it aslant.
    QW_UTIL::Vector3D e{-2500, -6000, 400}, d{2500.0f / 6500, 6000.0f / 6500, 0};
    float dist = 1000;
    QW_UTIL::SetViewByDirection(0, 0, e, d, 45, 0, dist, "現在の視点");
    Kxi_SetScreenSize(3, 200, 100);
    View().LastX = 100;
    View().LastY = 50;
    MainWindow::GetPartChainRotation(part, Animation().FacePartRotation);
    MainWindow::WarpToPickedPart(part);
    ASSERT_EQ(Animation().FacePartPending, 1);
    EXPECT_EQ(Animation().WarpToDirection.z, 0) << "the approach looks level";
    const QW_UTIL::Vector3D target = Animation().WarpToEye;
    EXPECT_EQ(target.z, 400) << "no floor below: the eye height over the walk's floor";
    // The approach ends 600 mm before the picked point, then the turn round the part follows.
    double t = now;
    for (int i = 0; i < 200 && (Animation().WarpInProgress != 0 || Animation().FacePartPending);
         ++i)
        TickAt(t += 0.05);
    EXPECT_EQ(Animation().WarpInProgress, 0);
    EXPECT_EQ(Animation().FacePartPending, 0);
    const KxVec3 facing = Direction(), at = Eye();
    // Square to the front within the degree the turn is rounded to.
    EXPECT_NEAR(facing.x, 0, 0.03);
    EXPECT_GT(facing.y, 0.99);
    EXPECT_NEAR(at.x, Animation().FacePartPoint.x, 60);
    EXPECT_LT(at.y, -500);
}

// The walker 6 m before the origin at an eye height of 400, looking at it, and a click in the
// middle of the perspective pane.
void StandBeforeTheOriginAndClickTheMiddle() {
    float tall = 400;
    Kxi_SetTall(&tall);
    QW_UTIL::Vector3D e{0, -6000, 400}, d{0, 1, 0};
    float dist = 1000;
    QW_UTIL::SetViewByDirection(0, 0, e, d, 45, 0, dist, "現在の視点");
    Kxi_SetScreenSize(3, 200, 100);
    Animation().ClickShift = 0;
    View().PressX = View().LastX = 100;
    View().PressY = View().LastY = 50;
}

// A box before the origin with a motion of one turn over `seconds`, of the motion type and loop
// count given.
tessaline::testing::ShapePart MovingDoor(float seconds, int32_t type, int32_t loops) {
    const tessaline::testing::ShapePart door =
        tessaline::testing::AddShapePart({-500, -500, 0}, {1000, 1000, 1000});
    EXPECT_GE(Kxi_CreateNewAction(door.model), 0);
    Kxi_SetActionNum(door.model, 2);
    const KxVec3 still{0, 0, 0}, turned{0, 0, 90}, one{1, 1, 1};
    Kxi_SetActionOffset(door.model, 0, 0, &still, &still, &one);
    Kxi_SetActionOffset(door.model, 1, seconds, &still, &turned, &one);
    Kxi_SetActionType(door.model, type, loops);
    return door;
}

// The walk pointer over a part with a motion seen through the glass of a window (a fitting,
// nearly clear) tells that a click acts; an opaque wall before it hides the part.
TEST_F(WalkClock, ThePointerSeesAMovingPartThroughTheGlassOfAFittingNotThroughAWall) {
    const tessaline::testing::ShapePart door = MovingDoor(2, 1, 0);
    StandBeforeTheOriginAndClickTheMiddle();
    EXPECT_TRUE(MainWindow::IsActionPartAtPoint(100, 50)) << "the door alone";
    const tessaline::testing::ShapePart glass =
        tessaline::testing::AddShapePart({-500, -3000, 0}, {1000, 100, 1000});
    Kxi_SetWorkPartsID(glass.part, 1, 8);
    const int32_t clear = Kxi_CreateColor();
    KxColorInfo info{};
    info.opacity = 0.8f;
    Kxi_SetColor(clear, &info, "glass");
    Kxi_SetShapeColor(glass.model, glass.shape, clear);
    EXPECT_TRUE(MainWindow::IsActionPartAtPoint(100, 50)) << "through the window's glass";
    Kxi_DeleteParts(glass.part);
    const tessaline::testing::ShapePart wall =
        tessaline::testing::AddShapePart({-500, -3000, 0}, {1000, 100, 1000});
    EXPECT_FALSE(MainWindow::IsActionPartAtPoint(100, 50)) << "behind a wall";
    Kxi_DeleteParts(wall.part);
    Kxi_DeleteParts(door.part);
}

// A click on stairs inside a group that has motion routes: the walker goes to the stairs, and
// the group's motion is not started by a click that was meant for the stairs.
TEST_F(WalkClock, AClickOnStairsInAMovingGroupApproachesTheStairs) {
    Shell().CommandMode = CommandMode::WalkThrough;
    const int32_t group = Kxi_CreateChildParts(0);
    const int32_t stairs = Kxi_CreateChildParts(group);
    Kxi_SetPartsName(stairs, "階段");
    const int32_t model = Kxi_CreateModel();
    Kxi_AddModel(stairs, model);
    const int32_t shape = Kxi_CreateShape(model, KX_SHAPE_BOX);
    const KxVec3 pos{0, 0, 0}, rot{0, 0, 0}, size{1000, 1000, 1000};
    Kxi_SetShapeOffset(model, shape, &pos, &rot, &size);
    const int32_t door = Kxi_CreateChildParts(0);
    ASSERT_EQ(Kxi_addActionRoute(group, door), 0);
    ASSERT_GT(Kxi_GetActionRouteNum(group), 0);
    ASSERT_EQ(Kxi_GetActionStatus(stairs), -1);
    StandBeforeTheOriginAndClickTheMiddle();
    const int16_t operate = Shell().WalkOperateMode;
    Shell().WalkOperateMode = 1;
    const int32_t motions = View().ActionInProgress;
    Animation().WarpInProgress = 0;
    MainWindow::DoWalkClick();
    Shell().WalkOperateMode = operate;
    EXPECT_EQ(View().ActionInProgress, motions) << "the group's motion stays as it was";
    EXPECT_EQ(Animation().WarpInProgress, 1) << "the walker goes to the stairs";
    EXPECT_GT(Animation().WarpToEye.y, -6000);
}

// A click on a part with linked files opens each of them in order, the stored names without
// the blanks at their ends (a tab is part of the name); when a click walks toward what it hits,
// the walk wins and nothing opens.
TEST_F(WalkClock, AClickOnAPartWithLinkedFilesOpensThemAllUnlessTheClickWalks) {
    Shell().CommandMode = CommandMode::WalkThrough;
    const tessaline::testing::ShapePart box =
        tessaline::testing::AddShapePart({-500, -500, 0}, {1000, 1000, 1000});
    Kxi_SetPartsName(box.part, "棚");
    const int32_t attribute = Kxi_CreateAttribute();
    Kxi_AddAttribute(box.model, attribute);
    Kxi_SetObject(attribute, 0, "  /d/first.pdf ");
    Kxi_SetObject(attribute, 1, "/d/second.txt   ");
    Kxi_SetObject(attribute, 2, " \t/d/third\t.txt\t ");
    ASSERT_EQ(Kxi_GetObjectNum(Kxi_GetAttributeIndex(box.model)), 3);
    static std::vector<QString> opened;
    auto& requests = animation::DocumentRequestsTable();
    const auto keep = requests.OpenWithAssociatedApp;
    requests.OpenWithAssociatedApp = [](const QString& path) { opened.push_back(path); };
    const int16_t operate = Shell().WalkOperateMode;
    struct Case {
        int16_t operate;
        std::vector<QString> opens;
        int32_t warp;
    } cases[] = {{0,
                  {QStringLiteral("/d/first.pdf"), QStringLiteral("/d/second.txt"),
                   QStringLiteral("\t/d/third\t.txt\t")},
                  0},
                 {1, {}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operate);
        StandBeforeTheOriginAndClickTheMiddle();
        Shell().WalkOperateMode = c.operate;
        Animation().WarpInProgress = 0;
        opened.clear();
        MainWindow::DoWalkClick();
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(Animation().WarpInProgress, c.warp);
    }
    Shell().WalkOperateMode = operate;
    requests.OpenWithAssociatedApp = keep;
    Animation().WarpInProgress = 0;
}

// A click on a part with a motion starts it, a click while it runs stops it and the next one
// starts it again; a start made while recording is kept for the path's next key.
TEST_F(WalkClock, AClickStartsAPartsMotionStopsItWhileItRunsAndStartsItAgain) {
    Shell().CommandMode = CommandMode::WalkThrough;
    // Round and round until stopped.
    const tessaline::testing::ShapePart door = MovingDoor(2, 1, 0);
    ASSERT_EQ(Kxi_GetActionStatus(door.part), 0);
    StandBeforeTheOriginAndClickTheMiddle();
    const int16_t operate = Shell().WalkOperateMode;
    Shell().WalkOperateMode = 0;
    const int32_t motions = View().ActionInProgress;
    Animation().WalkRecording = 1;
    Animation().ClickedActionPart = -1;
    Animation().PartActionClicked = false;
    MainWindow::DoWalkClick();
    EXPECT_EQ(Kxi_GetActionStatus(door.part), 1) << "started";
    EXPECT_EQ(View().ActionInProgress, motions + 1);
    EXPECT_EQ(Animation().ClickedActionPart, door.part) << "kept for the next key";
    EXPECT_TRUE(Animation().PartActionClicked);
    Animation().WalkRecording = 0;
    Animation().ClickedActionPart = -1;
    TickAt(now + 0.5);
    MainWindow::DoWalkClick();
    EXPECT_NE(Kxi_GetActionStatus(door.part), 1) << "stopped";
    EXPECT_EQ(View().ActionInProgress, motions + 1) << "a stop starts nothing";
    MainWindow::DoWalkClick();
    EXPECT_EQ(Kxi_GetActionStatus(door.part), 1) << "started again";
    EXPECT_EQ(View().ActionInProgress, motions + 2);
    EXPECT_EQ(Animation().ClickedActionPart, -1) << "not recording: nothing kept";
    EXPECT_EQ(Animation().WarpInProgress, 0) << "a click that does not walk moves no one";
    Kxi_StopAction(door.part);
    Shell().WalkOperateMode = operate;
    View().ActionInProgress = motions;
}

// Ending a playback stops every part motion, also one a click started while no path played
// (the walk's start command ends a playback before it walks).
TEST_F(WalkClock, EndingAPlaybackStopsEveryPartMotionWhetherAPathPlayedOrNot) {
    Shell().CommandMode = CommandMode::WalkThrough;
    const tessaline::testing::ShapePart door = MovingDoor(2, 1, 0);
    const int32_t path = MakePath({{{0, 0, 1500}, 4.0}, {{0, 4000, 1500}, 1.0}});
    Kxi_SetLeadType(path, 1);
    MainWindow::SetPlayPathIndex(path);
    for (const bool playing : {true, false}) {
        SCOPED_TRACE(playing);
        MainWindow::SetPlaySliderPosition(0);
        if (playing)
            MainWindow::PlayCmd_Click();
        ASSERT_EQ(Shell().WalkPlaybackActive != 0, playing);
        Kxi_QueAction(door.part);
        ASSERT_EQ(Kxi_GetActionStatus(door.part), 1);
        MainWindow::StopPathPlayback();
        EXPECT_NE(Kxi_GetActionStatus(door.part), 1);
        EXPECT_EQ(Shell().WalkPlaybackActive, 0);
    }
}

// The stop command offers the record button again and, while a walk path exists, the play
// button; it leaves the play menu item to the mode.
TEST_F(WalkClock, TheStopCommandOffersTheRecordAndPlayButtonsAgain) {
    Shell().CommandMode = CommandMode::WalkThrough;
    MainWindowControls& c = MainWindow::Controls();
    MenuItem& play = MainWindow::Menu(QStringLiteral("PlayWalkThrough"));
    for (int32_t lead = 2; Kxi_GetPathNum() > 0 && lead < 256; ++lead)
        Kxi_DeleteLead(lead);
    for (const bool path : {false, true}) {
        SCOPED_TRACE(path);
        if (path)
            MakePath({{{0, 0, 1500}, 1.0}, {{0, 1000, 1500}, 1.0}});
        ASSERT_EQ(Kxi_GetPathNum() > 0, path);
        c.RecCmd->setEnabled(false);
        c.PlayCmd->setEnabled(false);
        play.SetEnabled(false);
        MainWindow::ExitPlay_Click();
        EXPECT_TRUE(c.RecCmd->isEnabled());
        EXPECT_EQ(c.PlayCmd->isEnabled(), path);
        EXPECT_TRUE(MainWindow::Menu(QStringLiteral("RegisterWalkThrough")).Enabled());
        EXPECT_FALSE(play.Enabled());
    }
}

// Without a chosen path neither the play button nor the play command plays one.
TEST_F(WalkClock, NoPathPlaysWhileNoneIsChosen) {
    Shell().CommandMode = CommandMode::WalkThrough;
    // The play button stands on the walk palette, which is shown (showing it from another kind
    // takes the model's first path).
    Shell().PaletteType = PaletteKind::Walk;
    const int32_t path = MakePath({{{0, 0, 1500}, 1.0}, {{0, 1000, 1500}, 1.0}});
    Kxi_SetLeadType(path, 1);
    {
        QW_UTIL::Vector3D eye{0, 0, 1500}, dir{0, 1, 0};
        float dist = 1000;
        QW_UTIL::SetViewByDirection(path, 0, eye, dir, 60, 0, dist, "Tour");
    }
    MainWindow::SetPlayPathIndex(path);
    struct Case {
        const char* how;
        std::function<void()> play;
    } cases[] = {{"the play button", [] {
                      MainWindow::Controls().PlayCmd->setEnabled(true);
                      LeftClick(MainWindow::Controls().PlayCmd);
                  }},
                 {"the play command", [] { MainWindow::RePlayWalkThrough(); }}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.how);
        MainWindow::StopPathPlayback();
        MainWindow::SetPlayPathIndex(-1);
        k.play();
        EXPECT_EQ(Shell().WalkPlaybackActive, 0);
        EXPECT_EQ(Animation().PlayPathIndex, -1);
    }
}

// While a clicked motion runs and nothing else moves, every tick draws the perspective, and the
// drawing that finds the motion ended stops the ticks' drawing.
TEST_F(WalkClock, TheTickDrawsAClickedMotionUntilItHasEnded) {
    Shell().CommandMode = CommandMode::WalkThrough;
    Animation().WarpInProgress = 0;
    Animation().WalkPadCode = -1;
    View().WalkKeyCode = -1;
    View().MouseDragState = 0;
    // One run, then it stays at its end.
    const tessaline::testing::ShapePart door = MovingDoor(1, 3, 1);
    StandBeforeTheOriginAndClickTheMiddle();
    const int16_t operate = Shell().WalkOperateMode;
    Shell().WalkOperateMode = 0;
    View().ActionInProgress = 0;
    const double start = now;
    MainWindow::DoWalkClick();
    Shell().WalkOperateMode = operate;
    ASSERT_EQ(Kxi_GetActionStatus(door.part), 1);
    ASSERT_EQ(View().ActionInProgress, 1);
    TickAt(start + 0.5);
    EXPECT_GT(View().ActionInProgress, 0) << "still running at half its time";
    TickAt(start + 1.5);
    EXPECT_EQ(View().ActionInProgress, 0) << "the drawing after its end found nothing moving";
    const KxVec3 eye = Eye();
    TickAt(start + 1.6);
    EXPECT_EQ(Eye().y, eye.y) << "the motionless step moved no one";
}

// Dragging in the perspective pane walks by the pointer's distance from the press: upward
// forward, and the tick's step grows with the distance.
TEST_F(WalkClock, ADragInThePerspectivePaneWalksByItsDistanceFromThePress) {
    Shell().CommandMode = CommandMode::WalkThrough;
    Animation().WarpInProgress = 0;
    Animation().WalkPadCode = -1;
    View().WalkKeyCode = -1;
    Animation().WalkCtlClass.WalkingSpeed = -500;
    Kxi_SetScreenSize(3, 200, 100);
    struct Case {
        float up;
        bool forward;
    } cases[] = {{40, true}, {80, true}, {-40, false}};
    double lastStep = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.up);
        QW_UTIL::Vector3D e{0, -20000, 1500}, d{0, 1, 0};
        float dist = 1000;
        QW_UTIL::SetViewByDirection(0, 0, e, d, 45, 0, dist, "現在の視点");
        View().LastPressedPane = 3;
        View().NavigationDragActive = 0;
        View().MouseDragState = -2;
        View().PressX = View().LastX = 100;
        View().PressY = 60;
        View().LastY = 60 - c.up;
        TickAt(now + 0.01);
        const double step = Eye().y - e.y;
        EXPECT_EQ(step > 0, c.forward) << step;
        if (c.up == 80) {
            EXPECT_GT(step, lastStep) << "farther from the press, a longer step";
        }
        lastStep = step;
        View().NavigationDragActive = -1;
        const KxVec3 held = Eye();
        TickAt(now + 0.02);
        EXPECT_EQ(Eye().y, held.y) << "no walk while a plan navigation runs";
    }
    View().MouseDragState = 0;
    View().NavigationDragActive = 0;
}

// The eye-height thumb goes down with the eye while a touch-down settles it on the floor,
// instead of jumping to the end height at the first step.
TEST_F(WalkClock, TheEyeHeightThumbFollowsATouchDown) {
    Shell().CommandMode = CommandMode::WalkThrough;
    Animation().SelectedWalkMethod = 0;
    MainWindow::UpdateWalkPaletteGeometry();
    float tall = 1500;
    Kxi_SetTall(&tall);
    QW_UTIL::Vector3D e{0, -20000, 2300}, d{0, 1, 0};
    float dist = 1000;
    QW_UTIL::SetViewByDirection(0, 0, e, d, 45, 0, dist, "現在の視点");
    MainWindow::SetTouchDownPosition();
    ASSERT_EQ(Animation().WarpToEye.z, 1500) << "no floor: the eye height over level 0";
    Animation().WarpStartTime = now;
    Animation().WarpInProgress = 1;
    const double start = now;
    std::vector<int> tops;
    for (double t : {0.25, 0.5, 0.75, 1.0}) {
        TickAt(start + t);
        tops.push_back(MainWindow::Controls().WalkSlider(0).y());
    }
    EXPECT_EQ(Animation().WarpInProgress, 0);
    for (size_t i = 1; i < tops.size(); ++i)
        EXPECT_GT(tops[i], tops[i - 1]) << "step " << i;
}

// Set down from far outside the model, the walker will look at the model: the tilt box shows
// that tilt as the touch-down is placed, before any tick of the glide.
TEST_F(WalkClock, TheTouchDownShowsItsTiltAtOnce) {
    float tall = 1500;
    Kxi_SetTall(&tall);
    QW_UTIL::Vector3D e{0, -20000, 2300}, d{0, 1, 0};
    float dist = 1000;
    QW_UTIL::SetViewByDirection(0, 0, e, d, 45, 0, dist, "現在の視点");
    MainWindow::Controls().WalkSliderText(1).setText(QStringLiteral("99"));
    MainWindow::SetTouchDownPosition();
    const double tilt = std::asin(double(Animation().WarpToDirection.z)) * 180 / M_PI;
    ASSERT_LT(tilt, -0.5) << "the eye is to stand above the model and look down at it";
    EXPECT_EQ(MainWindow::Controls().WalkSliderText(1).text(), QString::number(std::lround(tilt)));
}

// Entering during a playback and leaving write the two panel values; leaving puts the
// perspective picture's pen back to copying.
TEST_F(WalkClock, EnteringAndLeavingWriteThePanelValuesAndLeavingResetsThePen) {
    auto stored = [](const char* name) {
        int32_t value = -1;
        const int32_t key = Kxi_RegOpenKey("Environment");
        Kxi_RegGetValueLong(key, name, &value);
        Kxi_RegCloseKey(key);
        return value;
    };
    const int32_t key = Kxi_RegOpenKey("Environment");
    ASSERT_NE(key, 0);
    Kxi_RegSetValueLong(key, "PlayWalkPanel", 0);
    Kxi_RegSetValueLong(key, "WalkThroughPanel", 0);
    Kxi_RegCloseKey(key);
    Shell().WalkPlaybackActive = 1;
    bool touchDown = false;
    MainWindow::WalkThrough_Click(touchDown);
    EXPECT_EQ(stored("PlayWalkPanel"), 1);
    EXPECT_EQ(stored("WalkThroughPanel"), 0);
    PictureBox& picture = MainWindowForm::Instance().DrawAreaPicture(3);
    picture.SetDrawMode(PictureBox::vbXorPen);
    ASSERT_EQ(picture.DrawMode(), PictureBox::vbXorPen);
    MainWindow::ExitWalkThrough_Click();
    EXPECT_EQ(stored("WalkThroughPanel"), 1);
    ASSERT_EQ(&MainWindowForm::Instance().DrawAreaPicture(3), &picture);
    EXPECT_EQ(picture.DrawMode(), PictureBox::vbCopyPen);
}

// A part a sensor hid while walking, and one hidden before, show again when the walk ends.
TEST_F(WalkClock, PartsHiddenDuringTheWalkShowAgainWhenItEnds) {
    const int32_t level = CurrentSelection().LevelPart;
    const int32_t lamp = Kxi_CreateChildParts(level), stored = Kxi_CreateChildParts(level);
    Kxi_SetPartsDisp(stored, 0);
    KxVec3 eye{}, dir{};
    float fov = 0, bank = 0, dist = 0;
    char name[512] = {};
    Kxi_GetView(0, 0, &eye, &dir, &fov, &bank, &dist, name);
    const KxVec3 extent{1000, 1000, 1000};
    constexpr int32_t kHide = 3;
    ASSERT_GE(Kxi_AddSensor(level, 0, "消灯", &eye, &extent, kHide, lamp), 0);
    bool touchDown = false;
    MainWindow::WalkThrough_Click(touchDown);
    auto shown = [](int32_t part) {
        int32_t disp = -1;
        Kxi_GetPartsDisp(part, &disp);
        return disp;
    };
    ASSERT_EQ(shown(lamp), 0) << "the sensor round the eye hides the lamp as the walk begins";
    MainWindow::ExitWalkThrough_Click();
    EXPECT_NE(shown(lamp), 0);
    EXPECT_NE(shown(stored), 0);
    Kxi_DelSensor(level, 0);
}

// The walk is one undo step however far it went; the steps before it and the view changes after
// it stay in the list as deep as it goes.
TEST_F(WalkClock, AWalkIsOneUndoStepAndTheStepsBeforeItStay) {
    Undo().Clear();
    for (int i = 0; i < 3; ++i) {
        Undo().BeginRecording(1, QStringLiteral("配置"), QStringLiteral("test"));
        Kxi_CreateChildParts(0);
        Undo().EndRecording();
    }
    ASSERT_EQ(Undo().UndoLevel(), 3);
    const KxVec3 start = Eye();
    bool touchDown = false;
    MainWindow::WalkThrough_Click(touchDown);
    View().WalkKeyCode = 2;
    for (int i = 1; i <= 30; ++i) {
        TickAt(now + 0.1);
        if (i == 10) {
            // A press and release in the plan pane while walking, as the pane's handlers make.
            Undo().BeginRecording(7, QStringLiteral("視点変更"), QStringLiteral("press"));
            Undo().EndRecording();
        }
    }
    View().WalkKeyCode = -1;
    MainWindow::ExitWalkThrough_Click();
    TickAt(now + 0.1);
    EXPECT_EQ(Undo().UndoLevel(), 4);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("ウォークスルー視点変更"));
    EXPECT_EQ(Undo().UndoCaption(2), QStringLiteral("配置"));
    ASSERT_GT(std::hypot(Eye().x - start.x, Eye().y - start.y), 1) << "the walk went nowhere";
    Undo().Undo(1);
    EXPECT_NEAR(std::hypot(Eye().x - start.x, Eye().y - start.y), 0, 0.01)
        << "one step takes the camera back to where the walk began";
    Undo().Redo(1);
    for (int i = 0; i < 10; ++i)
        QW_MAIN::Mai_LookTo(3, 100.0f + 10 * i, 100);
    EXPECT_EQ(Undo().UndoLevel(), 14);
    EXPECT_EQ(Undo().UndoCaption(12), QStringLiteral("配置"));
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Enabled());
}

// A press, a click or a viewpoint chosen while walking neither closes the walk's record early
// nor cancels it: undo takes the camera back to where the walk began, redo to where it ended.
TEST_F(WalkClock, WhatTheUserDoesWhileWalkingStaysInsideTheWalksUndoStep) {
    struct Case {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"a click in the perspective pane",
         [] {
             MainWindow::DrawAreaPicture_MouseDown(3, 1, 0, 40, 40);
             MainWindow::DrawAreaPicture_MouseUp(3, 1, 0, 40, 40);
         }},
        {"a press and release in the plan pane",
         [] {
             MainWindow::DrawAreaPicture_MouseDown(2, 1, 0, 40, 40);
             MainWindow::DrawAreaPicture_MouseUp(2, 1, 0, 40, 40);
         }},
        {"a fixed view chosen from the toolbar", [] { MainWindow::MainToolBar_ViewComboSelect(1); }},
    };
    for (const Case& c : cases) {
        Undo().Clear();
        Undo().BeginRecording(1, QStringLiteral("配置"), QStringLiteral("test"));
        Kxi_CreateChildParts(0);
        Undo().EndRecording();
        const KxVec3 start = Eye();
        bool touchDown = false;
        MainWindow::WalkThrough_Click(touchDown);
        View().WalkKeyCode = 2;
        for (int i = 1; i <= 20; ++i) {
            TickAt(now + 0.1);
            if (i == 5)
                c.act();
        }
        View().WalkKeyCode = -1;
        MainWindow::ExitWalkThrough_Click();
        TickAt(now + 0.1);
        const KxVec3 end = Eye();
        ASSERT_GT(std::hypot(end.x - start.x, end.y - start.y), 1) << c.what;
        EXPECT_EQ(Undo().UndoLevel(), 2) << c.what;
        EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("ウォークスルー視点変更")) << c.what;
        Undo().Undo(1);
        EXPECT_NEAR(std::hypot(Eye().x - start.x, Eye().y - start.y), 0, 0.01) << c.what;
        Undo().Redo(1);
        EXPECT_NEAR(std::hypot(Eye().x - end.x, Eye().y - end.y), 0, 0.01) << c.what;
    }
}

TEST(WalkTables, APartsTurnSumsItsParents) {
    ASSERT_EQ(Kxi_Initialize(), 0);
    const int32_t parent = Kxi_CreateChildParts(0);
    const int32_t child = Kxi_CreateChildParts(parent);
    const KxVec3 pos{0, 0, 0}, size{1, 1, 1};
    const KxVec3 r1{0, 0, 30}, r2{10, 20, 60};
    Kxi_SetPartsOffset(parent, &pos, &r1, &size);
    Kxi_SetPartsOffset(child, &pos, &r2, &size);
    double r = 0;
    MainWindow::GetPartChainRotation(child, r);
    EXPECT_NEAR(r, std::atan(1.0) * 2, 1e-9) << "30 + 60 degrees about the vertical";
    MainWindow::GetPartChainRotation(0, r);
    EXPECT_EQ(r, 0);
    Kxi_Terminate();
}

TEST_F(LoadedMainWindow, TheWalkPaletteShowsItsPicturesAndSwitchesPadAndNotes) {
    MainWindowControls& c = MainWindow::Controls();
    auto file = [](controls::ImageControl& i) { return QFileInfo(i.PicturePath()).fileName(); };
    // The notes show first, over the pad.
    EXPECT_EQ(Animation().Walk.SubPalette, 2);
    EXPECT_EQ(file(c.WalkSubPalette(0)), "WALKBASE1.bmp");
    EXPECT_EQ(file(c.WalkSubPalette(1)), "WALKBASE2_2.bmp");
    EXPECT_EQ(file(c.WalkSubPalette(2)), "WALKBASE3.bmp");
    EXPECT_EQ(file(c.WalkJoyBtn(0)), "walkjoy0.bmp");
    EXPECT_EQ(file(c.WalkJoyBtn(2)), "walkright1.bmp");
    auto above = [](QWidget* a, QWidget* b) {
        const QObjectList& kids = a->parentWidget()->children();
        return kids.indexOf(a) > kids.indexOf(b);
    };
    EXPECT_TRUE(above(&c.WalkSubPalette(1), &c.WalkJoyBtn(0)));
    EXPECT_TRUE(above(c.WalkSubPalSelect, &c.WalkSubPalette(1)));
    EXPECT_EQ(c.WalkSubPalSelect->toolTip(), "コントロールパッドに切り替える");

    MainWindow::WalkSubPalSelect_MouseDown();
    EXPECT_EQ(file(*c.WalkSubPalSelect), "palwalkc16.bmp");
    MainWindow::WalkSubPalSelect_Click();
    EXPECT_EQ(Animation().Walk.SubPalette, 1);
    EXPECT_EQ(file(c.WalkSubPalette(1)), "WALKBASE2_1.bmp");
    EXPECT_TRUE(above(&c.WalkJoyBtn(0), &c.WalkSubPalette(1))) << "the pad lies over its base";
    EXPECT_TRUE(c.WalkSubPalSelect->PicturePath().isEmpty());
    EXPECT_EQ(c.WalkSubPalSelect->toolTip(), "操作方法メモに切り替える");
    MainWindow::WalkSubPalSelect_MouseDown();
    EXPECT_EQ(file(*c.WalkSubPalSelect), "palwalkc15.bmp");
    MainWindow::WalkSubPalSelect_Click();
    EXPECT_EQ(Animation().Walk.SubPalette, 2);
    // Any button shows the switch pressed until it is released; only a click switches.
    for (int16_t button : {int16_t(2), int16_t(4)}) {
        emit c.WalkSubPalSelect->MouseDown(button, 0, 5, 5);
        EXPECT_EQ(file(*c.WalkSubPalSelect), "palwalkc16.bmp") << button;
        emit c.WalkSubPalSelect->MouseUp(button, 0, 5, 5);
        EXPECT_TRUE(c.WalkSubPalSelect->PicturePath().isEmpty()) << button;
    }
    EXPECT_EQ(Animation().Walk.SubPalette, 2);

    // Hidden controls grey the bases; shown again, the notes come back.
    QW_UICTL::ShowWalkPaletteControls(false);
    EXPECT_EQ(file(c.WalkSubPalette(0)), "WALKBASE1_0.bmp");
    EXPECT_EQ(file(c.WalkSubPalette(1)), "WALKBASE2_4.bmp");
    EXPECT_EQ(file(c.WalkSubPalette(2)), "WALKBASE3_0.bmp");
    EXPECT_FALSE(c.PlayCmd->isVisibleTo(c.WalkPalette));
    EXPECT_FALSE(c.WalkSliderText(0).isEnabled());
    QW_UICTL::ShowWalkPaletteControls(true);
    EXPECT_EQ(file(c.WalkSubPalette(1)), "WALKBASE2_2.bmp");
    EXPECT_TRUE(c.WalkSliderText(0).isEnabled());

}

// The commands' pictures follow each command's own state: greyed when it is disabled, the
// recording picture on the record command while a path is recorded, none otherwise, also
// while the main window around them is disabled.
TEST_F(LoadedMainWindow, TheWalkCommandPicturesFollowEachCommandsOwnState) {
    MainWindowControls& c = MainWindow::Controls();
    auto file = [](controls::ImageControl* i) { return QFileInfo(i->PicturePath()).fileName(); };
    const struct {
        bool enabled, recording, windowDisabled;
        const char *play, *rec;
    } cases[] = {
        {true, false, false, "", ""},
        {false, false, false, "palwalkD0D.bmp", "palwalkD13.bmp"},
        {true, true, false, "", "palwalkC13.bmp"},
        {false, true, false, "palwalkD0D.bmp", "palwalkD13.bmp"},
        {true, false, true, "", ""},
        {true, true, true, "", "palwalkC13.bmp"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.enabled << k.recording << k.windowDisabled);
        for (controls::ImageControl* i : {c.PlayCmd, c.StopCmd, c.CueCmd, c.RewCmd, c.RecCmd})
            i->setEnabled(k.enabled);
        MainWindowForm::Instance().setEnabled(!k.windowDisabled);
        Ui().WalkRecording = k.recording ? 1 : 0;
        QW_UICTL::RefreshWalkCommandImages();
        EXPECT_EQ(file(c.PlayCmd), k.play);
        EXPECT_EQ(file(c.RecCmd), k.rec);
        EXPECT_EQ(file(c.StopCmd).isEmpty(), k.enabled);
        EXPECT_EQ(file(c.CueCmd).isEmpty(), k.enabled);
        EXPECT_EQ(file(c.RewCmd).isEmpty(), k.enabled);
    }
    MainWindowForm::Instance().setEnabled(true);
    Ui().WalkRecording = 0;
}

// The walking speed a new run starts from, before the start-up sets its own.
TEST(WalkTables, TheWalkingSpeedStartsAtMinusOneHundred) {
    Animation().WalkCtlClass.WalkingSpeed = -700;
    ResetProgramState();
    EXPECT_FLOAT_EQ(Animation().WalkCtlClass.WalkingSpeed, -100.0f);
    EXPECT_FLOAT_EQ(Animation().WalkCtlClass.WalkingSpeedRatio, 1.0f);
}

TEST_F(LoadedMainWindow, TheWalkPaletteKeepsItsRightPartRightAlignedAndShowsOnlyInItsKind) {
    MainWindowControls& c = MainWindow::Controls();
    PictureBox* area = MainWindowForm::Instance().PalettePanel;
    const int tab = c.TabStrip1(1).width();
    for (int width : {900, 1400}) {
        area->resize(width, area->height());
        Shell().PaletteType = PaletteKind::Walk;
        MainWindow::Pal_ResizeWalkPalette();
        EXPECT_EQ(c.WalkPalettePanel->geometry().left(), tab);
        EXPECT_EQ(c.WalkPalettePanel->width(), width - tab);
        EXPECT_EQ(c.WalkPalette->geometry().right() + 1, width - tab) << width;
        EXPECT_EQ(c.WalkSubPalette(0).pos(), QPoint(0, 0));
        EXPECT_TRUE(c.WalkPalettePanel->isVisibleTo(area));
        // The slider thumbs travel from 26 down to 92; the scrub track runs from the record
        // button to the middle of the fast-forward button less the thumb, 206 to 268.
        const std::pair<float, float> travel[] = {
            {Animation().WalkSliderTop, 26.0f},   {Animation().WalkSliderBottom, 92.0f},
            {Animation().WalkSliderSpan, 66.0f},  {Animation().PlaySliderLeft, 206.0f},
            {Animation().PlaySliderRight, 268.0f}, {Animation().PlaySliderSpan, 62.0f}};
        for (const auto& [got, want] : travel)
            EXPECT_FLOAT_EQ(got, want) << width;
    }
    Shell().PaletteType = PaletteKind::None;
    MainWindow::Pal_ResizeWalkPalette();
    EXPECT_FALSE(c.WalkPalettePanel->isVisibleTo(area));
}

} // namespace

namespace {

struct Stick {
    float x = 0, y = 0, z = 0;
    int32_t button = 0;
    bool present = true;
};
Stick g_stick;
int32_t ReadStick(float* x, float* y, float* z, int32_t* button) {
    if (!g_stick.present)
        return -1;
    *x = g_stick.x;
    *y = g_stick.y;
    *z = g_stick.z;
    *button = g_stick.button;
    return 0;
}

class JoystickTest : public WalkClock {
protected:
    void SetUp() override {
        WalkClock::SetUp();
        g_stick = {};
        Kxi_SetJoystickReader(&ReadStick);
    }
    void TearDown() override {
        Kxi_SetJoystickReader(nullptr);
        Kxi_RegDeleteKey("Joystick");
        Animation().JoystickState = 0;
        Animation().JoystickWalk = 0;
        WalkClock::TearDown();
    }
};

TEST_F(JoystickTest, WithoutAJoystickNothingIsReadAndTheStoredCalibrationCountsOnlyAsYes) {
    g_stick.present = false;
    MainWindow::InitJoystick();
    EXPECT_EQ(Animation().JoystickState, 0);
    g_stick.present = true;
    // Only blanks around the text are let go: a tab or a line end is part of it.
    for (const char* text : {"No", "yes", " Yes ", "Yes\t", "\nYes"}) {
        Kxi_RegSetDefaultRoot(1);
        const int32_t key = Kxi_RegOpenKey("Joystick");
        Kxi_RegSetValueString(key, "Calibrate", text);
        Kxi_RegSetValueLong(key, "ButtonUp", 9);
        Kxi_RegCloseKey(key);
        MainWindow::InitJoystick();
        const bool yes = QString::fromUtf8(text) == QStringLiteral(" Yes ");
        EXPECT_EQ(Animation().JoystickState, yes ? 2 : 1) << text;
        EXPECT_EQ(Animation().JoystickButtons[2], yes ? 9 : 15) << text;
    }
}

TEST_F(JoystickTest, TheStickWalksByTheSquareOfItsDeflectionAndRestsInItsDeadZone) {
    Shell().CommandMode = CommandMode::WalkThrough;
    MainWindow::InitJoystick();
    ASSERT_EQ(Animation().JoystickState, 1);
    QW_UTIL::Vector3D e{0, 0, 1500}, d{0, 1, 0};
    float dist = 1000;
    QW_UTIL::SetViewByDirection(0, 0, e, d, 45, 0, dist, "現在の視点");
    g_stick = {0.5f, -0.5f, 0, 0, true};
    Animation().JoystickWalk = 0;
    EXPECT_FALSE(MainWindow::Mai_DealWithJoystick()) << "outside the walk nothing moves";
    Animation().JoystickWalk = 1;
    TickAt(now + 0.02);
    KxVec3 at = Eye();
    // 30 x 0.5 squared is 225, halved by the throttle at its middle: right and forward.
    EXPECT_NEAR(at.x, 112.5, 0.01);
    EXPECT_NEAR(at.y, 112.5, 0.01);
    EXPECT_TRUE(Animation().JoystickMoving);
    // Inside the dead zone (30 x 0.2 squared is 36) the walker stands.
    g_stick = {0.2f, 0.2f, 0.5f, 0, true};
    EXPECT_FALSE(MainWindow::Mai_DealWithJoystick());
    EXPECT_FALSE(Animation().JoystickMoving);
    EXPECT_NEAR(Eye().x, at.x, 1e-3);
    // The throttle at its lowest walks no distance but still counts as moving.
    g_stick = {1, 1, -0.5f, 0, true};
    EXPECT_TRUE(MainWindow::Mai_DealWithJoystick());
    EXPECT_NEAR(Eye().x, at.x, 1e-3);
    // In the standard operation a direction button turns the look a quarter round.
    Shell().WalkOperateMode = 1;
    g_stick = {0, 0, 0, 11, true};
    EXPECT_FALSE(MainWindow::Mai_DealWithJoystick());
    EXPECT_EQ(Animation().WarpInProgress, 1);
    EXPECT_NEAR(Animation().WarpToDirection.x, 1, 1e-5) << "a quarter turn right";
}

} // namespace

namespace {
// Engine calls of the plan pane's drawing, with floor-plan parts in the model.
struct PlanDrawCalls : tessaline::test::FakeViewEngine {
    int32_t SetPartsDispMode(int32_t mode) override {
        calls << QString("SetPartsDispMode(%1)").arg(mode);
        return 0;
    }
    int32_t GetWizardPartsNumEx(int32_t) override { return 1; }
};

// While walking on the floors of a house the plan shows the floor walked on, its roofs and
// ceilings hidden; flying or seen from above, the walker is on no floor, and the plan shows the
// placement layer with the roofs as the user set them.
TEST_F(LoadedMainWindow, ThePlanShowsTheWalkFloorOnlyForTheMethodsThatWalkOnIt) {
    const struct {
        int16_t method;
        bool floorShown;
    } rows[] = {{0, true}, {1, true}, {2, false}, {3, false}};
    const auto keptMode = Shell().CommandMode;
    const int16_t keptLayerMode = Ui().PartsLayerMode;
    const RoofDisplay keptRoofs = View().PartsDispMode;
    Ui().PartsLayerMode = 1;
    QW_UICTL::SetWalkFloorPart(tessaline::testing::AddStoreyPart("１階", 0));
    View().PartsDispMode = RoofDisplay::Shown;
    for (const auto& r : rows) {
        QW_MAIN::SetWalkMethod(r.method);
        Shell().CommandMode = CommandMode::WalkThrough;
        PlanDrawCalls engine;
        {
            view::ScopedViewEngine scope(engine);
            QW_MAIN::DrawViewPane(2, false);
        }
        const QStringList draw = engine.calls.filter(
            QRegularExpression(QStringLiteral("^(Draw\\(2\\)|SetPartsDispMode)")));
        const QStringList expected =
            r.floorShown ? QStringList{"SetPartsDispMode(2)", "Draw(2)", "SetPartsDispMode(0)"}
                         : QStringList{"Draw(2)", "SetPartsDispMode(0)"};
        EXPECT_EQ(draw, expected) << r.method;
    }
    QW_MAIN::SetWalkMethod(0);
    QW_UICTL::SetWalkFloorPart(0);
    Ui().PartsLayerMode = keptLayerMode;
    View().PartsDispMode = keptRoofs;
    Shell().CommandMode = keptMode;
}
} // namespace

namespace {

// The stick held while the walk-through ends: the engine must not go on drawing the fast
// picture of a drag in the editing panes.
// Walk keys, the pad, a drag in the perspective pane and the stick walk as many millimetres
// whatever unit the lengths are shown in.
TEST_F(JoystickTest, EveryWayOfWalkingGoesAsFarInEveryDisplayUnit) {
    Shell().CommandMode = CommandMode::WalkThrough;
    MainWindow::InitJoystick();
    Animation().WalkCtlClass.WalkingSpeed = -500;
    Kxi_SetScreenSize(3, 200, 100);
    enum How { Key, Pad, Drag, Stick };
    struct Case {
        How how;
        double dx, dy; // millimetres, whatever the unit
    } ways[] = {{Key, 0, 350}, {Pad, 0, 350}, {Drag, 0, 100}, {Stick, 112.5, 112.5}};
    for (int32_t unit : {0, 1, 2, 3}) {
        for (const Case& c : ways) {
            SCOPED_TRACE(::testing::Message() << "unit " << unit << ", way " << int(c.how));
            QW_UTIL::Vector3D e{0, 0, 1500}, d{0, 1, 0};
            float dist = 1000;
            QW_UTIL::SetViewByDirection(0, 0, e, d, 45, 0, dist, "現在の視点");
            Kxi_SetUnit(unit);
            View().WalkKeyCode = -1;
            Animation().WalkPadCode = -1;
            Animation().JoystickWalk = 0;
            switch (c.how) {
            case Key:
                View().WalkKeyCode = 2;
                MainWindow::WalkStepByKey();
                break;
            case Pad:
                Animation().WalkPadCode = 2;
                MainWindow::WalkStepByPad();
                break;
            case Drag:
                View().LastPressedPane = 3;
                View().NavigationDragActive = 0;
                View().MouseDragState = -2;
                View().PressX = View().LastX = 100;
                View().PressY = 60;
                View().LastY = 20; // 40 up: 40 x 500 / 200 forward
                TickAt(now + 0.01);
                View().MouseDragState = 0;
                break;
            case Stick:
                g_stick = {0.5f, -0.5f, 0, 0, true};
                Animation().JoystickWalk = 1;
                MainWindow::Mai_DealWithJoystick();
                Animation().JoystickWalk = 0;
                g_stick = {};
                break;
            }
            View().WalkKeyCode = -1;
            Animation().WalkPadCode = -1;
            Kxi_SetUnit(0);
            const KxVec3 at = Eye();
            EXPECT_NEAR(at.x, c.dx, 0.05);
            EXPECT_NEAR(at.y, c.dy, 0.05);
            EXPECT_NEAR(at.z, 1500, 0.05);
        }
    }
}

TEST_F(JoystickTest, LeavingTheWalkWithTheStickHeldEndsTheFastDrawing) {
    MainWindow::InitJoystick();
    ASSERT_EQ(Animation().JoystickState, 1);
    Kxi_SetDragMode(0);
    bool touchDown = false;
    MainWindow::WalkThrough_Click(touchDown);
    ASSERT_EQ(Animation().JoystickWalk, 1);
    g_stick = {0.8f, 0, 0, 0, true};
    TickAt(now + 0.02);
    ASSERT_TRUE(Animation().JoystickMoving);
    ASSERT_EQ(Kxi_GetDragMode(), 1);
    MainWindow::ExitWalkThrough_Click();
    EXPECT_EQ(Kxi_GetDragMode(), 0);
    EXPECT_FALSE(Animation().JoystickMoving);
    EXPECT_FALSE(MainWindow::Mai_DealWithJoystick()) << "the stick no longer walks";
}

// Outside the standard operation the side buttons sidestep and the up and down buttons pan the
// look by 5 degrees, no further than 85 degrees either way.
TEST_F(JoystickTest, TheButtonsSidestepAndPanTheLookWithinItsLimits) {
    Shell().CommandMode = CommandMode::WalkThrough;
    Shell().WalkOperateMode = 0;
    MainWindow::InitJoystick();
    ASSERT_EQ(Animation().JoystickState, 1);
    Animation().JoystickWalk = 1;
    struct Row {
        int32_t button;
        float tilt, tiltAfter;
        bool moved;
        float sideways; // the eye's travel to the right
    };
    // Buttons by default: up 15, down 7, left 3, right 11; 500 halved by the throttle's middle.
    const Row rows[] = {
        {11, 0, 0, true, 250},      {3, 0, 0, true, -250},     {15, 0, -5, true, 0},
        {15, -85, -85, false, 0},   {15, -84, -89, true, 0},   {7, 80, 85, true, 0},
        {7, 85, 85, false, 0},      {1, 10, 10, false, 0},
    };
    for (const Row& r : rows) {
        QW_UTIL::Vector3D e{0, 0, 1500}, d{0, 1, 0};
        float dist = 1000;
        QW_UTIL::SetViewByDirection(0, 0, e, d, 45, 0, dist, "現在の視点");
        View().PanTilt = r.tilt;
        g_stick = {0, 0, 0, r.button, true};
        EXPECT_EQ(MainWindow::Mai_DealWithJoystick(), r.moved) << r.button << " at " << r.tilt;
        EXPECT_FLOAT_EQ(View().PanTilt, r.tiltAfter) << r.button << " at " << r.tilt;
        EXPECT_NEAR(Eye().x, r.sideways, 0.01) << r.button << " at " << r.tilt;
        EXPECT_NEAR(Eye().y, 0, 0.01) << r.button << " at " << r.tilt;
    }
    View().PanTilt = 0;
}

} // namespace

// 全体表示 while walking keeps the camera from before the fit for 少し前の視点に戻す, also in the
// fly and bird-view methods, where the eye-height slider follows the fitted camera.
TEST_F(WalkClock, AStepBackAfterAViewWholeReturnsToTheCameraBeforeIt) {
    tessaline::testing::AddShapePart({0, 0, 0}, {3000, 3000, 2400});
    struct Row {
        int16_t method, index;
    };
    for (const Row& r : {Row{0, 1}, Row{2, 1}, Row{3, 1}, Row{2, 0}, Row{3, 0}}) {
        SCOPED_TRACE(::testing::Message() << "method " << r.method << ", index " << r.index);
        Shell().CommandMode = CommandMode::WalkThrough;
        Animation().CurrentWalkMethod = r.method;
        const KxVec3 eye{40000, 30000, 1500}, dir{0, 1, 0};
        QW_UTIL::Vector3D e = QW_UTIL::FromKx(eye), d = QW_UTIL::FromKx(dir);
        float distance = 1000;
        QW_UTIL::SetViewByDirection(0, 0, e, d, 45, 0, distance, "現在の視点");
        MainWindow::AllViewMenu_Click(r.index);
        const auto fitted = tessaline::testing::ReadCurrentCamera();
        ASSERT_GT(std::fabs(fitted.eye.x - eye.x), 1000) << "the fit moved the camera";
        if (r.method != 0) {
            float z = fitted.eye.z;
            EXPECT_EQ(MainWindow::Controls().WalkSliderText(0).text(),
                      QString::number(std::lround(QW_MAIN::FromDisplayUnit(z) / 10)))
                << "the eye-height box follows the fitted camera";
        }
        ASSERT_TRUE(MainWindow::Menu(QStringLiteral("WalkUndoMenu")).Enabled());
        MainWindow::WalkUndoMenu_Click();
        const auto back = tessaline::testing::ReadCurrentCamera();
        EXPECT_NEAR(back.eye.x, eye.x, 1e-2);
        EXPECT_NEAR(back.eye.y, eye.y, 1e-2);
        EXPECT_NEAR(back.dir.y, 1, 1e-5);
    }
}
