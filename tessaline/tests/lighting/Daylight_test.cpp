// The daylight palette, the sunlight check and scene presets on a loaded main window without
// drawing: slider positions to times, the "SunDir..." registry values, sunshine and shadow
// under an opaque and a half-transparent face, the check point picked on the plan, the height
// dialog and preset files.
#include "../ui/MainWindowFixture.h"
#include "../window/SampleRoomPicks.h"

#include "lighting/Diag_SLGuide.h"
#include "lighting/Diag_SLSetUp.h"
#include "lighting/LIT_MAIN.h"
#include "lighting/LightPaletteHooks.h"
#include "lighting/LightingRequests.h"
#include "lighting/ScenePreset.h"
#include "lighting/SunlightSeries.h"
#include "lighting/SunnyPaletteControl.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/cursors.h"
#include "shell/qw_main/environment.h"
#include "ui/PictureButton.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/SliderControl.h"
#include "ui/UiState.h"
#include "view/MainWindow_view.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "../ui/RegistryValues.h"
#include <qtforms/MenuItem.h>

#include <controls/CMB3DCR3.h>
#include <qtforms/FormTimer.h>
#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>
#include <qtforms/rt.h>
#include <tlos/acp.h>
#include <tltest/responders.h>

#include <cmath>
#include <vector>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

int32_t RegValue(const char* name) { return tessaline::testing::EnvironmentValue(name, -99); }
void SetRegValue(const char* name, int32_t v) { tessaline::testing::SetEnvironmentValue(name, v); }

TEST(DaylightSlider, PositionsGiveTimesHoursAndTips) {
    struct Row {
        int32_t position, seconds, hour;
        const char* tip;
    };
    const Row rows[] = {{0, 14400, 4, "4時00分"},  {1, 15000, 4, "4時10分"},
                        {3, 16200, 4, "4時30分"},  {9, 19800, 6, "5時30分"},
                        {15, 23400, 6, "6時30分"}, {95, 71400, 20, "19時50分"},
                        {96, 72000, 20, "20時00分"}};
    for (const Row& r : rows) {
        EXPECT_EQ(SunnyPaletteControl::SliderSeconds(r.position), r.seconds) << r.position;
        EXPECT_EQ(SunnyPaletteControl::SliderHour(r.position), r.hour) << r.position;
        EXPECT_EQ(SunnyPaletteControl::SliderTip(r.position), QString::fromUtf8(r.tip));
    }
    EXPECT_EQ(SunnyPaletteControl::SecondsToHour(86400), 0);
    EXPECT_EQ(SunnyPaletteControl::SecondsToMinute(4 * 3600 + 48 * 60), 48);
    EXPECT_EQ(SunnyPaletteControl::SecondsToHour(-5), 0);
}

class Daylight : public LoadedMainWindow {
protected:
    void SetUp() override {
        LoadedMainWindow::SetUp();
        if (HasFatalFailure())
            return;
        p_ = MainWindow::Controls().SunnyPalette;
        ASSERT_NE(p_, nullptr);
    }
    SunnyPaletteControl* p_ = nullptr;
};

TEST_F(Daylight, TheSeasonTurnsTheSimulationOnAndTheSliderAimsTheSun) {
    SetRegValue("SunDirPrefecture", 60); // out of range: the first row
    p_->UpDateData();
    EXPECT_EQ(p_->SimulationMode(), 0);
    EXPECT_EQ(p_->LocationIndex(), 0);
    EXPECT_EQ(p_->LocationList->ListIndex(), 0);
    p_->LocationList->SetListIndex(12);
    p_->SeasonButton_Click(6);
    EXPECT_EQ(p_->SimulationMode(), 1);
    EXPECT_TRUE(p_->PalSeasonSummerBtn->Pressed());
    EXPECT_FALSE(p_->PalSeasonSpringBtn->Pressed());
    p_->SunTimeSld->SetValue(48); // 12:00
    p_->ReadControls();
    p_->SunTimeSld_Change();
    EXPECT_EQ(p_->SunTime(), 43200);
    KxLightRecord sun{};
    QString name;
    ASSERT_TRUE(LIT_MAIN::ReadLight(0, sun, name));
    EXPECT_NEAR(sun.heading, -109.09, 0.01);
    EXPECT_NEAR(sun.elevation, 77.43, 0.01);
    // The light travels down toward the floor.
    EXPECT_LT(sun.direction[2], -0.9);
    // The tick that puts the sun exactly on Tokyo's meridian has no direction: the sun stays.
    p_->UpdateSunLight(43200 - 1068);
    ASSERT_TRUE(LIT_MAIN::ReadLight(0, sun, name));
    EXPECT_NEAR(sun.heading, -109.09, 0.01);
    EXPECT_NEAR(sun.elevation, 77.43, 0.01);
    p_->RefreshAll();
    EXPECT_EQ(RegValue("SunDirPrefecture"), 12);
    EXPECT_EQ(RegValue("SunDirSeason"), 6);
    EXPECT_EQ(RegValue("SunDirTime"), 12);
    // Restore puts the lights of the opening back and switches the simulation off.
    p_->RestoreBtn_Click();
    EXPECT_EQ(p_->SimulationMode(), 0);
    ASSERT_TRUE(LIT_MAIN::ReadLight(0, sun, name));
    EXPECT_NE(sun.elevation, 77.43f);
}

// The daylight preset names its sun otherwise than the model names its default light: the
// preset's sun still lights the scene as light 0, the light the time slider aims, and no other
// light of the model stays on beside it.
TEST_F(Daylight, TheSunTheSliderAimsIsTheOneThatShines) {
    const QString folder = KxRegist().DataDir() + QStringLiteral("LightAndBack/標準/");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile preset(folder + QStringLiteral("01昼.ini"));
    ASSERT_TRUE(preset.open(QIODevice::WriteOnly));
    preset.write("[KLT]\r\nName=noon\r\nnumber=1\r\nPartslight=1\r\n[Light0]\r\nName=Sun\r\n"
                 "Switch=1\r\nDiffuse=1,1,0.95\r\nAmbient=0.55,0.55,0.55\r\n"
                 "Direction=0.3,-0.4,-0.85\r\n");
    preset.close();
    KxLightRecord sun{};
    QString name;
    ASSERT_TRUE(LIT_MAIN::ReadLight(0, sun, name));
    Kxi_SetLight(0, &sun, "太陽光源");
    Kxi_SetLight(Kxi_CreateLight(), &sun, "補助光");
    p_->UpDateData();
    p_->SeasonButton_Click(6);
    p_->SunTimeSld->SetValue(18); // 7:00
    p_->SunTimeSld_Change();
    std::vector<int32_t> lit;
    char n[512] = {};
    for (int32_t l = Kxi_GetTopLightIndex(n); l != -1; l = Kxi_GetNextLightIndex(n))
        if (Kxi_GetLightSwitch(l) == 1)
            lit.push_back(l);
    EXPECT_EQ(lit, std::vector<int32_t>{0});
    ASSERT_TRUE(LIT_MAIN::ReadLight(0, sun, name));
    EXPECT_EQ(name, QStringLiteral("太陽光源"));
    EXPECT_NEAR(sun.diffuse[2], 0.95f, 1e-4);
    const float morning = sun.heading;
    p_->SunTimeSld->SetValue(66); // 15:00
    p_->SunTimeSld_Change();
    ASSERT_TRUE(LIT_MAIN::ReadLight(0, sun, name));
    EXPECT_GT(std::abs(sun.heading - morning), 90.0f);
}

// Nothing stored yet: the palette, opened through the sunlight check, shows the capital's row and
// keeps the other values; the first save writes the row.
TEST_F(Daylight, AFirstStartOpensOnTheCapital) {
    Kxi_RegSetDefaultRoot(1);
    int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegDeleteValue(key, "SunDirPrefecture");
    Kxi_RegCloseKey(key);
    MainWindow::SunlightCheckStep(0, 0, 0);
    EXPECT_EQ(p_->LocationIndex(), 12);
    EXPECT_EQ(p_->LocationList->ListIndex(), 12);
    EXPECT_EQ(RegValue("SunDirPrefecture"), 12);
    // A stored row wins over the default.
    SetRegValue("SunDirPrefecture", 3);
    MainWindow::SunlightCheckStep(0, 0, 0);
    EXPECT_EQ(p_->LocationList->ListIndex(), 3);
}

TEST_F(Daylight, StoredValuesOutOfRangeFallBack) {
    SetRegValue("SunDirPrefecture", -1);
    SetRegValue("SunDirSeason", 1000);
    SetRegValue("SunDirTime", 99);
    p_->UpDateData();
    EXPECT_EQ(p_->LocationIndex(), 0);
    p_->SeasonButton_Click(0);
    p_->SunTimeSld->SetValue(96);
    p_->ReadControls();
    p_->RefreshAll();
    EXPECT_EQ(RegValue("SunDirSeason"), 0);
    EXPECT_EQ(RegValue("SunDirTime"), 20);
    EXPECT_EQ(RegValue("SunDirPrefecture"), 0);
    EXPECT_EQ(p_->SunTime(), 72000);
}

TEST_F(Daylight, TheCheckButtonShowsTheGuideUntilItIsSwitchedOff) {
    p_->UpDateData();
    QW_UICTL::SetCommandMode(CommandMode::SunlightPalette);
    int shown = 0;
    bool floorPlanWording = false;
    {
        ui::ScopedModalRunner guide([&](QDialog& d) {
            ++shown;
            auto& g = static_cast<Diag_SLGuide&>(d);
            floorPlanWording = !g.LabelStep1(1).isHidden();
            g.NoMoreCheck->setChecked(true);
            g.OKButton->click();
            return 1;
        });
        MainWindow::SunnyPalette_SunnyBtnClicked(true);
    }
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(floorPlanWording);
    EXPECT_EQ(Shell().CommandMode, CommandMode::SunlightCheckPoint);
    EXPECT_EQ(RegValue("SLDiagGuideNoMoreShow"), 1);
    MainWindow::SunnyPalette_SunnyBtnClicked(false);
    EXPECT_EQ(Shell().CommandMode, CommandMode::SunlightPalette);
    // Switched off: the check starts at once.
    MainWindow::SunnyPalette_SunnyBtnClicked(true);
    EXPECT_EQ(Shell().CommandMode, CommandMode::SunlightCheckPoint);
    // The light dialog's mode ignores the button.
    QW_UICTL::SetCommandMode(CommandMode::LightDialog);
    MainWindow::SunnyPalette_SunnyBtnClicked(false);
    EXPECT_EQ(Shell().CommandMode, CommandMode::LightDialog);
}

// The check button only starts a check outside the dialog modes, and its release only gives up
// a check point being picked; a cancelled guide stays on the palette.
TEST_F(Daylight, TheCheckButtonActsOnlyWhereItsModesAllow) {
    p_->UpDateData();
    struct Row {
        const char* what;
        CommandMode before;
        bool pressed;
        bool cancelGuide;
        int guides;
        CommandMode after;
    };
    const Row rows[] = {
        {"pressed over the light dialog", CommandMode::LightDialog, true, false, 0,
         CommandMode::LightDialog},
        {"pressed over a viewpoint dialog", CommandMode::ViewpointDialog, true, false, 0,
         CommandMode::ViewpointDialog},
        {"released on the palette", CommandMode::SunlightPalette, false, false, 0,
         CommandMode::SunlightPalette},
        {"released while selecting", CommandMode::Select, false, false, 0, CommandMode::Select},
        {"pressed, the guide cancelled", CommandMode::SunlightPalette, true, true, 1,
         CommandMode::SunlightPalette},
        {"pressed, the guide read", CommandMode::SunlightPalette, true, false, 1,
         CommandMode::SunlightCheckPoint},
        {"released while picking", CommandMode::SunlightCheckPoint, false, false, 0,
         CommandMode::SunlightPalette},
    };
    for (const Row& r : rows) {
        SetRegValue("SLDiagGuideNoMoreShow", 0);
        QW_UICTL::SetCommandMode(r.before);
        int guides = 0;
        {
            ui::ScopedModalRunner guide([&](QDialog& d) {
                ++guides;
                auto& g = static_cast<Diag_SLGuide&>(d);
                (r.cancelGuide ? g.CancelButton : g.OKButton)->click();
                return 1;
            });
            MainWindow::SunnyPalette_SunnyBtnClicked(r.pressed);
        }
        EXPECT_EQ(guides, r.guides) << r.what;
        EXPECT_EQ(Shell().CommandMode, r.after) << r.what;
    }
    QW_UICTL::SetCommandMode(CommandMode::Select);
}

// The model's load and the light edits reach the daylight palette even while it is hidden.
TEST_F(Daylight, ResettingReachesAHiddenPalette) {
    ASSERT_FALSE(MainWindow::Controls().SunnyPaletteBase->isVisible());
    p_->LoadFromFile = false;
    p_->StoreLight = false;
    MainWindow::ResetSunnyPalette(0);
    EXPECT_TRUE(p_->StoreLight);
    EXPECT_FALSE(p_->LoadFromFile);
    MainWindow::ResetSunnyPalette(-1);
    EXPECT_TRUE(p_->LoadFromFile);
}

// The check is picked on the plan with every wall shown: the wall menu and its button say so.
TEST_F(Daylight, StartingTheCheckShowsEveryWallThroughTheWallMenu) {
    // Entering the check mode asks the command mode to bring the toolbars along.
    Ui().ToolbarSyncEnabled = 0;
    MainWindow::SunlightCheckStep(0, 0, 0);
    EXPECT_EQ(Shell().CommandMode, CommandMode::SunlightPalette);
    EXPECT_EQ(Ui().ToolbarSyncEnabled, -1);
    EXPECT_EQ(Shell().CurrentCursorKind, QStringLiteral("-1"));
    MainWindow::WallDispModeSelect_CB(2, 0);
    MainWindow::PartsDispModeSelect_CB(RoofDisplay::Shown, 0);
    ASSERT_TRUE(MainWindow::Menu(QStringLiteral("WallDispModeSubMenu"), 2).Checked());
    {
        ui::ScopedModalRunner guide([](QDialog& d) {
            static_cast<Diag_SLGuide&>(d).OKButton->click();
            return 1;
        });
        MainWindow::SunnyPalette_SunnyBtnClicked(true);
    }
    EXPECT_EQ(Shell().CommandMode, CommandMode::SunlightCheckPoint);
    EXPECT_EQ(View().WallDispMode, 0);
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("WallDispModeSubMenu"), 0).Checked());
    EXPECT_FALSE(MainWindow::Menu(QStringLiteral("WallDispModeSubMenu"), 2).Checked());
    // Roofs and ceilings are hidden over the plan, through their menu's choice too.
    EXPECT_EQ(View().PartsDispMode, RoofDisplay::Hidden);
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("PartsDispModeSelect"), 2).Checked());
}

// While the check point is picked, a left click on the plan asks the point's height with the
// model held from autosave, then marks the point raised by the height and reckons its day; a
// click on another pane picks nothing; a right click gives the point up and goes back to the
// palette with its button released.
TEST_F(Daylight, APlanClickPicksTheCheckPointAndARightClickGivesItUp) {
    for (int16_t pane : {2, 3}) {
        view::Pane(pane)->resize(400, 300);
        QApplication::processEvents();
    }
    p_->UpDateData();
    QW_UICTL::SetCommandMode(CommandMode::SunlightPalette);
    {
        ui::ScopedModalRunner guide([](QDialog& d) {
            static_cast<Diag_SLGuide&>(d).OKButton->click();
            return 1;
        });
        MainWindow::SunnyPalette_SunnyBtnClicked(true);
    }
    ASSERT_EQ(Shell().CommandMode, CommandMode::SunlightCheckPoint);
    p_->PalSunnyBtn->SetPressed(true);
    struct Step {
        const char* what;
        int16_t pane;
        Qt::MouseButton button;
        bool asked;
        CommandMode mode;
        bool marked;
    };
    const Step steps[] = {
        {"a click on the perspective picks nothing", 3, Qt::LeftButton, false,
         CommandMode::SunlightCheckPoint, false},
        {"a click on the plan", 2, Qt::LeftButton, true, CommandMode::SunlightCheckPoint, true},
        {"a right click", 2, Qt::RightButton, false, CommandMode::SunlightPalette, false},
    };
    for (const Step& st : steps) {
        int asked = 0;
        int16_t busyWhileAsked = -1;
        {
            ui::ScopedModalRunner height([&](QDialog& d) {
                ++asked;
                busyWhileAsked = Shell().BusyFlag;
                auto& f = static_cast<Diag_SLSetUp&>(d);
                f.HeightText->setText(QStringLiteral("1200"));
                f.OKButton->click();
                return 1;
            });
            PictureBox* box = view::Pane(st.pane);
            e2e::Click(box, QPointF(box->width() / 2.0, box->height() / 2.0), st.button);
        }
        EXPECT_EQ(asked, st.asked ? 1 : 0) << st.what;
        EXPECT_EQ(Shell().CommandMode, st.mode) << st.what;
        EXPECT_EQ(QW_MAIN::MarkerSpherePart() >= 0, st.marked) << st.what;
        EXPECT_EQ(Shell().BusyFlag, 0) << st.what;
        if (st.asked) {
            EXPECT_EQ(busyWhileAsked, 1) << st.what;
            EXPECT_FLOAT_EQ(p_->CheckPoint().z, 1201.0f) << "the height, then a unit up its normal";
        }
    }
    EXPECT_FALSE(p_->PalSunnyBtn->Pressed());
    EXPECT_EQ(p_->CheckPoint().z, 0.0f) << "the point given up";
    QW_UICTL::SetCommandMode(CommandMode::Select);
}

// The check point picked on a floor 2450 mm up: the height dialog asks it in millimetres in
// every display unit, and the point goes a millimetre above the height typed, in the unit the
// engine works in.
TEST_F(Daylight, TheCheckHeightIsAskedAndTakenInMillimetresInEveryUnit) {
    for (int16_t pane : {2, 3}) {
        view::Pane(pane)->resize(400, 300);
        QApplication::processEvents();
    }
    p_->UpDateData();
    struct Row {
        int32_t unit;
        float perMillimetre; // display units in one millimetre
    };
    for (const Row& row : {Row{KX_UNIT_MM, 1}, Row{KX_UNIT_CM, 0.1f}, Row{KX_UNIT_M, 0.001f},
                           Row{KX_UNIT_INCH, 1 / 25.4f}}) {
        SCOPED_TRACE(row.unit);
        Kxi_SetUnit(KX_UNIT_MM);
        const int32_t floor = Kxi_CreateChildParts(0);
        const int32_t model = Kxi_CreateModel();
        Kxi_AddModel(floor, model);
        const int32_t shape = Kxi_CreateShape(model, KX_SHAPE_BOX);
        const KxVec3 at{0, 0, 2350}, rot{0, 0, 0}, size{400000, 400000, 100}; // top at 2450 mm
        Kxi_SetShapeOffset(model, shape, &at, &rot, &size);
        Kxi_FixShape(model, shape);
        Kxi_SetUnit(row.unit);

        QString shown;
        {
            ui::ScopedModalRunner height([&](QDialog& d) {
                auto& f = static_cast<Diag_SLSetUp&>(d);
                shown = f.HeightText->text();
                f.HeightText->setText(QStringLiteral("1200"));
                f.OKButton->click();
                return 1;
            });
            PictureBox* plan = view::Pane(2);
            p_->SetPosition(plan->width() / 2, plan->height() / 2, true);
        }
        EXPECT_EQ(shown, QStringLiteral("2450")) << "the floor's height in millimetres";
        EXPECT_NEAR(p_->CheckPoint().z, 1201 * row.perMillimetre, 1e-3 * 1201 * row.perMillimetre)
            << "a millimetre above the height typed";
        Kxi_SetUnit(KX_UNIT_MM);
        Kxi_DeleteParts(floor);
    }
    QW_MAIN::ShowMarkerSphere(0, {}, false);
}

TEST_F(Daylight, ADayPlaysFromFourAndStopsAtTwenty) {
    p_->UpDateData();
    p_->SeasonButton_Click(0);
    View().PanePainted.fill(true);
    p_->StartAnimation();
    EXPECT_TRUE(p_->Playing());
    EXPECT_EQ(View().PanePainted, (std::array<bool, 4>{})) << "no captions while it plays";
    EXPECT_EQ(Shell().CommandMode, CommandMode::SunlightPalette);
    EXPECT_EQ(MainWindowForm::Instance().MainTimer->Interval(), 30);
    p_->Play();
    EXPECT_EQ(p_->SunTimeSld->Value(), 0);
    View().PanePainted[1] = false;
    p_->StopAnimation();
    EXPECT_FALSE(p_->Playing());
    EXPECT_EQ(View().PanePainted, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(MainWindowForm::Instance().MainTimer->Interval(), 60000);
    EXPECT_TRUE(p_->PalSunnyBtn->Enabled());
}

// The main timer's ticks while a day plays are the daylight's: none of them counts as an idle
// minute, which would put the timer back to once a minute and freeze the sun.
TEST_F(Daylight, TheMainTimerKeepsThePlayingDaysPace) {
    p_->UpDateData();
    p_->SeasonButton_Click(0);
    p_->StartAnimation();
    ASSERT_EQ(Shell().CommandMode, CommandMode::SunlightPalette);
    FormTimer& timer = *MainWindowForm::Instance().MainTimer;
    const int32_t minutes = Shell().AutoSaveElapsed;
    for (int i = 0; i < 3; ++i)
        emit timer.Timer();
    EXPECT_EQ(timer.Interval(), 30);
    EXPECT_EQ(Shell().AutoSaveElapsed, minutes);
    p_->StopAnimation();
}

// The sun gradient runs from the weak sun at 0 to the full sun at 1, halves to even.
TEST(DaylightGraph, TheSunGradientBlendsTheWeakAndTheFullSun) {
    EXPECT_EQ(SunnyPaletteControl::BlendColor(0), QColor(196, 126, 0));
    EXPECT_EQ(SunnyPaletteControl::BlendColor(1), QColor(255, 217, 90));
    EXPECT_EQ(SunnyPaletteControl::BlendColor(0.5f), QColor(226, 172, 45));
}

// The day graph of a day in the sun from 5:00 to 18:00 with the check on. Each bar is a box two
// pixels wide from the frame's top row down; the last one, at 20:00, reaches the frame's right
// edge.
TEST_F(Daylight, TheDayGraphsBarsAreBoxesTwoPixelsWide) {
    p_->UpDateData();
    p_->SeasonButton_Click(0);
    ASSERT_EQ(p_->SimulationMode(), 1);
    std::vector<float> series(1441, -1.0f);
    for (size_t i = 300; i < 1080; ++i)
        series[i] = 1.0f;
    p_->AnalyseSunshine(series, 1440, 0, 60);
    p_->PalSunnyBtn->SetPressed(true);
    p_->DrawGraph();
    const QImage g = p_->GraphDrawArea->Image();
    const int w = p_->GraphDrawArea->width(), h = p_->GraphDrawArea->height();
    const int x0 = 6, y0 = int(std::lround((h - 32) * 0.5 + 16)), W = w - 12;
    ASSERT_GT(h, y0 + 10);
    // Noon is sample 720, bar 480 of the 960 from 4:00.
    const int noon = int(480.0f * float(W) / 960 + x0);
    const QColor frame(120, 120, 120), sun(255, 217, 90), night(2, 1, 1);
    const struct {
        int x, y;
        QColor colour;
    } pixels[] = {{noon, y0 - 1, frame},       {noon, y0, sun},
                  {noon, h - 1, sun},          {x0 - 1, y0 + 10, frame},
                  {x0, y0 + 10, night},        {x0 + W, y0 + 10, night},
                  {x0 + W + 1, y0 + 10, night}, {x0 + W + 1, y0 - 1, frame}};
    for (const auto& px : pixels)
        EXPECT_EQ(g.pixelColor(px.x, px.y).rgb(), px.colour.rgb()) << px.x << ", " << px.y;
    p_->PalSunnyBtn->SetPressed(false);
}

// Sunrise and sunset read hours of the clock (the sunset at the day's end reads 0時00分); the
// sunshine and the shadow count their whole hours, so a whole day of either reads 24時間00分.
TEST_F(Daylight, TheTimeLabelsReadHoursOfTheClockAndDurationsTheirWholeHours) {
    p_->UpDateData();
    p_->SeasonButton_Click(0);
    ASSERT_EQ(p_->SimulationMode(), 1);
    struct Case {
        size_t first, end; // the daylight samples, one a minute
        float value;
        const char *sunrise, *sunset, *sunshine, *shadow;
    };
    const Case cases[] = {{0, 1440, 1.0f, "0時00分", "0時00分", "24時間00分", "0時間00分"},
                          {0, 1440, 0.0f, "0時00分", "0時00分", "0時間00分", "24時間00分"},
                          {300, 1085, 1.0f, "5時00分", "18時05分", "13時間05分", "0時間00分"},
                          {300, 1085, 0.0f, "5時00分", "18時05分", "0時間00分", "13時間05分"}};
    p_->PalSunnyBtn->SetPressed(true);
    for (const Case& c : cases) {
        std::vector<float> series(1441, -1.0f);
        for (size_t i = c.first; i < c.end; ++i)
            series[i] = c.value;
        p_->AnalyseSunshine(series, 1440, 0, 60);
        p_->UpdateTimeLabels();
        const std::string at = std::to_string(c.first) + " to " + std::to_string(c.end) + " at " +
                               std::to_string(c.value);
        EXPECT_EQ(p_->SunriseTimeLabel->text(), QString::fromUtf8(c.sunrise)) << at;
        EXPECT_EQ(p_->SunsetTimeLabel->text(), QString::fromUtf8(c.sunset)) << at;
        EXPECT_EQ(p_->SunshineTimeLabel->text(), QString::fromUtf8(c.sunshine)) << at;
        EXPECT_EQ(p_->ShadowTimeLabel->text(), QString::fromUtf8(c.shadow)) << at;
    }
    p_->PalSunnyBtn->SetPressed(false);
}

// The frame around the day bar takes both of its corners, (x0 - 1, y0 - 1) and
// (x0 + W + 1, y0 + 21): one pixel of frame on every side of the bars' 21 rows, none beyond. On
// an area taller than the palette's the bottom row shows as well.
TEST_F(Daylight, TheDayBarsFrameTakesBothCorners) {
    p_->UpDateData();
    p_->SeasonButton_Click(0);
    std::vector<float> series(1441, -1.0f);
    for (size_t i = 300; i < 1080; ++i)
        series[i] = 1.0f;
    p_->AnalyseSunshine(series, 1440, 0, 60);
    const QSize palette = p_->GraphDrawArea->size();
    p_->GraphDrawArea->resize(palette.width(), 50);
    const int w = p_->GraphDrawArea->width(), h = p_->GraphDrawArea->height();
    const int x0 = 6, y0 = int(std::lround((h - 32) * 0.5 + 16)), W = w - 12, mid = x0 + W / 2;
    ASSERT_LT(y0 + 22, h);
    const QColor back(228, 228, 228);
    struct Case {
        int32_t mode;
        QColor frame, inside;
    };
    const Case cases[] = {{1, {120, 120, 120}, {244, 192, 50}}, {0, {152, 152, 152}, {173, 172, 172}}};
    for (const Case& c : cases) {
        p_->SetSimulationMode(c.mode);
        p_->DrawGraph();
        const QImage g = p_->GraphDrawArea->Image();
        const struct {
            int x, y;
            QColor colour;
        } pixels[] = {{x0 - 1, y0 - 1, c.frame},      {x0 + W + 1, y0 - 1, c.frame},
                      {x0 - 1, y0 + 21, c.frame},     {mid, y0 + 21, c.frame},
                      {mid, y0 - 1, c.frame},         {x0 - 1, y0 + 10, c.frame},
                      {mid, y0, c.inside},            {mid, y0 + 20, c.inside},
                      {x0 - 2, y0 + 10, back},        {x0 + W + 2, y0 + 10, back},
                      {mid, y0 - 2, back},            {mid, y0 + 22, back},
                      {x0 + W + 2, y0 + 22, back}};
        for (const auto& px : pixels)
            EXPECT_EQ(g.pixelColor(px.x, px.y).rgb(), px.colour.rgb())
                << "mode " << c.mode << " at " << px.x << ", " << px.y;
    }
    p_->GraphDrawArea->resize(palette);
}

TEST_F(Daylight, SunshineAndShadowUnderAnOpaqueAndAHalfTransparentFace) {
    // A closed box of 10 m around the point: every ray toward the sun leaves through one face.
    auto roof = [](float opacity) {
        const int32_t part = Kxi_CreateChildParts(0);
        const int32_t model = Kxi_CreateModel();
        Kxi_AddModel(part, model);
        const int32_t shape = Kxi_CreateShape(model, KX_SHAPE_BOX);
        const KxVec3 at{0, 0, -5000}, rot{0, 0, 0}, size{10000, 10000, 10000};
        Kxi_SetShapeOffset(model, shape, &at, &rot, &size);
        const int32_t color = Kxi_CreateColor();
        KxColorInfo c{};
        c.diffuse[0] = c.diffuse[1] = c.diffuse[2] = 0.5f;
        c.opacity = opacity;
        Kxi_SetColor(color, &c, "roof");
        Kxi_SetShapeColor(model, shape, color);
        Kxi_FixShape(model, shape);
        return part;
    };
    p_->UpDateData();
    p_->LocationList->SetListIndex(12);
    p_->SeasonButton_Click(0);
    // Off the box's axes, so no ray meets it exactly along an edge.
    const QW_UTIL::Vector3D point{313, -271, 7}, up{0, 0, 1};

    // The open sky first: no shadow at all between sunrise and sunset.
    p_->SetCheckPoint(point, up);
    p_->CalcSunshine();
    const int32_t day = p_->SunsetTime() - p_->SunriseTime();
    ASSERT_GT(day, 11 * 3600);
    ASSERT_LT(day, 13 * 3600);
    EXPECT_EQ(p_->ShadowTime(), 0);
    EXPECT_EQ(p_->SunshineTime(), day);

    const int32_t opaque = roof(1.0f);
    p_->SetCheckPoint(point, up);
    p_->CalcSunshine();
    EXPECT_EQ(p_->SunshineTime(), 0);
    EXPECT_EQ(p_->ShadowTime(), day);
    p_->PalSunnyBtn->SetPressed(true);
    p_->UpdateTimeLabels();
    EXPECT_EQ(p_->SunshineTimeLabel->text(), QStringLiteral("0時間00分"));
    p_->PalSunnyBtn->SetPressed(false);
    Kxi_DeleteParts(opaque);

    std::vector<float> open, half;
    const Prefecture& tokyo = PrefectureAt(kTokyoIndex);
    QW_MAIN::ComputeSunlightAtPoint(open, tokyo.latitude, tokyo.longitude, 0, point, up, 0, 0,
                                    86399, 60);
    roof(0.5f);
    const int32_t n = QW_MAIN::ComputeSunlightAtPoint(half, tokyo.latitude, tokyo.longitude, 0,
                                                      point, up, 0, 0, 86399, 60);
    ASSERT_EQ(n, 1440);
    ASSERT_EQ(half.size(), 1441u);
    EXPECT_EQ(half[1440], 0);
    EXPECT_EQ(half[0], -1) << "midnight";
    const size_t noon = 720;
    EXPECT_GT(open[noon], 0.5f);
    EXPECT_NEAR(half[noon], open[noon] * 0.5f, 1e-5) << "half the sun behind a half-clear face";
    // No step, no samples.
    std::vector<float> none{1, 2};
    EXPECT_EQ(QW_MAIN::ComputeSunlightAtPoint(none, 35, 139, 0, point, up, 0, 0, 86399, 0), 0);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(QW_MAIN::ComputeSunlightAtPoint(none, 35, 139, 0, point, up, 0, 0, 86399, -60), 0);
    // The count of steps is the span over the step rounded half to even; the series always
    // holds one value more than that, the last one left at 0, even for no step at all.
    struct Span {
        int32_t start, end, steps;
    };
    for (const Span& c : {Span{100, 100, 0}, Span{0, 29, 0}, Span{0, 30, 0}, Span{0, 90, 2},
                          Span{0, 150, 2}, Span{0, 210, 4}}) {
        std::vector<float> series{7, 7, 7, 7, 7, 7, 7};
        EXPECT_EQ(QW_MAIN::ComputeSunlightAtPoint(series, 35, 139, 0, point, up, 0, c.start,
                                                  c.end, 60),
                  c.steps)
            << c.start << " to " << c.end;
        ASSERT_EQ(series.size(), static_cast<size_t>(c.steps) + 1) << c.start << " to " << c.end;
        EXPECT_EQ(series.back(), 0);
    }
    std::vector<float> backwards{1};
    EXPECT_EQ(QW_MAIN::ComputeSunlightAtPoint(backwards, 35, 139, 0, point, up, 0, 600, 0, 60), 0);
    EXPECT_TRUE(backwards.empty()) << "an end before the start";
}

// At latitude 35 on the standard meridian, solar noon is sample 720. North is +y (plan north 0):
// the noon sun stands in the south, 55 degrees up at the equinox and 31.55 in winter.
TEST_F(Daylight, TheNoonSunStandsInTheSouth) {
    const QW_UTIL::Vector3D north{0, 1, 0}, south{0, -1, 0}, up{0, 0, 1}, east{1, 0, 0},
        west{-1, 0, 0}, point{5000, 5000, 1};
    struct Row {
        const char* what;
        float season;
        QW_UTIL::Vector3D normal;
        size_t sample;
        float expected;
    };
    const Row rows[] = {
        {"equinox noon, north face", 0, north, 720, 0},
        {"equinox noon, south face", 0, south, 720, 0.5736f},
        {"equinox noon, upward", 0, up, 720, 0.8192f},
        {"winter noon, north face", 18, north, 720, 0},
        {"winter noon, south face", 18, south, 720, 0.8522f},
        {"winter noon, upward", 18, up, 720, 0.5232f},
        {"equinox 9:00, west face", 0, west, 540, 0},
    };
    for (const Row& r : rows) {
        std::vector<float> series;
        ASSERT_EQ(QW_MAIN::ComputeSunlightAtPoint(series, 35, 135, r.season, point, r.normal, 0, 0,
                                                  86399, 60),
                  1440);
        EXPECT_NEAR(series[r.sample], r.expected, 2e-3) << r.what;
    }
    std::vector<float> morning;
    QW_MAIN::ComputeSunlightAtPoint(morning, 35, 135, 0, point, east, 0, 0, 86399, 60);
    EXPECT_GT(morning[540], 0.5f) << "the morning sun is in the east";
    // A plan whose north is turned a quarter to the east sees the noon sun on its -x side.
    std::vector<float> turned;
    QW_MAIN::ComputeSunlightAtPoint(turned, 35, 135, 0, point, west, 90, 0, 86399, 60);
    EXPECT_NEAR(turned[720], 0.5736f, 2e-3);
}

// The check of the daylight palette counts sunshine only on the sunny side: a face toward the
// north gets none at the equinox and a little morning and evening sun in summer, and a tall
// wall south of an upward point shades it where one to the north does not.
TEST_F(Daylight, TheCheckFindsTheSunOnTheSouthSide) {
    p_->UpDateData();
    p_->LocationList->SetListIndex(12);
    const QW_UTIL::Vector3D point{0, 0, 1}, north{0, 1, 0}, south{0, -1, 0}, up{0, 0, 1};
    p_->SeasonButton_Click(0);
    p_->SetCheckPoint(point, north);
    p_->CalcSunshine();
    EXPECT_EQ(p_->SunshineTime(), 0) << "north face at the equinox";
    p_->SetCheckPoint(point, south);
    p_->CalcSunshine();
    EXPECT_GT(p_->SunshineTime(), 10 * 3600) << "south face at the equinox";
    p_->SeasonButton_Click(6);
    p_->SetCheckPoint(point, north);
    p_->CalcSunshine();
    EXPECT_GT(p_->SunshineTime(), 0) << "north face in summer, early and late in the day";

    p_->SeasonButton_Click(18);
    const auto wall = [](float y) {
        const int32_t part = Kxi_CreateChildParts(0);
        const int32_t model = Kxi_CreateModel();
        Kxi_AddModel(part, model);
        const int32_t shape = Kxi_CreateShape(model, KX_SHAPE_BOX);
        const KxVec3 at{0, y, 0}, rot{0, 0, 0}, size{40000, 200, 20000};
        Kxi_SetShapeOffset(model, shape, &at, &rot, &size);
        const int32_t color = Kxi_CreateColor();
        KxColorInfo c{};
        c.opacity = 1;
        Kxi_SetColor(color, &c, "wall");
        Kxi_SetShapeColor(model, shape, color);
        Kxi_FixShape(model, shape);
        return part;
    };
    const int32_t southWall = wall(-1200);
    p_->SetCheckPoint(point, up);
    p_->CalcSunshine();
    EXPECT_EQ(p_->SunshineTime(), 0) << "a winter day behind a wall to the south";
    EXPECT_GT(p_->ShadowTime(), 8 * 3600);
    Kxi_DeleteParts(southWall);
    wall(1000);
    p_->SetCheckPoint(point, up);
    p_->CalcSunshine();
    EXPECT_EQ(p_->ShadowTime(), 0) << "a winter day beside a wall to the north";
    EXPECT_GT(p_->SunshineTime(), 8 * 3600);
}

TEST_F(Daylight, AMarkerAtTheCheckPointDoesNotShadeIt) {
    const QW_UTIL::Vector3D point{0, 0, 1}, up{0, 0, 1};
    std::vector<float> bare, marked;
    QW_MAIN::ComputeSunlightAtPoint(bare, 35.41f, 139.45f, 0, point, up, 0, 0, 86399, 60);
    QW_MAIN::ShowMarkerSphere(0, point, true);
    EXPECT_GE(QW_MAIN::MarkerSpherePart(), 0);
    QW_MAIN::ComputeSunlightAtPoint(marked, 35.41f, 139.45f, 0, point, up, 0, 0, 86399, 60);
    EXPECT_EQ(bare, marked);
    QW_MAIN::ShowMarkerSphere(0, point, true);
    QW_MAIN::ShowMarkerSphere(0, {}, false);
    EXPECT_EQ(QW_MAIN::MarkerSpherePart(), -1);
}

TEST_F(LoadedMainWindow, TheHeightDialogChecksItsTextAndKeepsTheHeight) {
    struct Row {
        const char* typed;
        bool accepted;
        int32_t stored;
    };
    const Row rows[] = {{"1000000", true, 1000000}, {"-1000000", true, -1000000},
                        {"999999.6", true, 1000000}, {"1000000.4", false, 0},
                        {"12.5", true, 12},          {"13.5", true, 14},
                        {"", false, 0},              {"abc", false, 0}};
    for (const Row& r : rows) {
        SetRegValue("SunDirHeight", 7);
        Diag_SLSetUp* d = NewForm<Diag_SLSetUp>();
        d->SetCheckHeight(2400.5f);
        EXPECT_EQ(d->CheckHeight(), 2400);
        tltest::MessageBoxScript boxes(std::vector<int32_t>(r.accepted ? 0 : 1, 1));
        ui::ScopedModalRunner runner([&](QDialog& dialog) {
            auto& f = static_cast<Diag_SLSetUp&>(dialog);
            EXPECT_EQ(f.HeightText->text(), QStringLiteral("2400"));
            // The height's caption, field and unit sit on the panel inside the frame.
            for (QWidget* w : {static_cast<QWidget*>(f.Label4), static_cast<QWidget*>(f.HeightText),
                               static_cast<QWidget*>(f.Label5)})
                EXPECT_EQ(w->parentWidget(), f.Picture1);
            EXPECT_TRUE(f.Frame1 && f.Frame1->isAncestorOf(f.Picture1));
            f.HeightText->setText(QString::fromLatin1(r.typed));
            f.OKButton->click();
            if (!r.accepted)
                f.CancelButton->click();
            return 0;
        });
        const int32_t result = d->Execute(nullptr);
        EXPECT_EQ(result, r.accepted ? 1 : 0) << r.typed;
        EXPECT_EQ(boxes.requests().size(), r.accepted ? 0u : 1u) << r.typed;
        EXPECT_EQ(RegValue("SunDirHeight"), r.accepted ? r.stored : 7) << r.typed;
        if (r.accepted) {
            EXPECT_EQ(d->CheckHeight(), float(r.stored));
        }
        d->Unload();
    }
    Diag_SLSetUp* fresh = NewForm<Diag_SLSetUp>();
    EXPECT_EQ(fresh->CheckHeight(), 7) << "the last confirmed height comes back";
    fresh->Unload();
}

// A preset file in the system code page.
QString WritePreset(const QString& name, const QString& text) {
    const QString path = QDir::temp().filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    const std::string bytes = acp::Encode(text.toStdString());
    f.write(bytes.data(), qint64(bytes.size()));
    return path;
}

TEST_F(LoadedMainWindow, PresetFilesAndTheirFallbacks) {
    ScenePreset p;
    // Not a preset: no key in section KLT, or nothing at the path.
    EXPECT_FALSE(p.Load(WritePreset(QStringLiteral("empty.ini"), QStringLiteral("[Other]\na=1\n"))));
    EXPECT_FALSE(p.exists());
    EXPECT_FALSE(p.Load(QDir::temp().filePath(QStringLiteral("none.ini"))));
    // Five lights declared, three present, a section after the gap never read.
    const QString five = WritePreset(
        QStringLiteral("朝.ini"),
        QStringLiteral("[KLT]\nnumber=5\nPartslight=7\nBackground=1\n"
                       "[Light0]\nSwitch=1\nDiffuse=1,1,1\nAmbient=0.5,0.5,0.5\nDirection=0,0,-1\n"
                       "[Light1]\nName=夕日\nSpotAngle=\nDirection=1,0,0\n"
                       "[Light2]\nSpotAngle=abc\nDiffuse=0.5,x\n"
                       "[Light4]\nName=never\n"
                       "[Background]\nColor=0.5,1,1.5\nDisplayMode=3\n"));
    ASSERT_TRUE(p.Load(five));
    EXPECT_EQ(p.name(), QStringLiteral("朝"));
    ASSERT_EQ(p.LightsNum(), 3);
    EXPECT_EQ(p.LightName(0), QStringLiteral("光源0"));
    EXPECT_EQ(p.LightName(1), QStringLiteral("夕日"));
    EXPECT_EQ(p.LightName(3), QString());
    const auto& d = p.Data();
    EXPECT_EQ(d.partLightMode, 0);
    EXPECT_FLOAT_EQ(d.lights[0].record.elevation, 90);
    EXPECT_FLOAT_EQ(d.lights[0].record.heading, -90);
    EXPECT_FLOAT_EQ(d.lights[0].record.ambientLevel, 0.5f);
    EXPECT_FLOAT_EQ(d.lights[1].record.spotAngle, 30);
    EXPECT_FLOAT_EQ(d.lights[2].record.spotAngle, 0);
    EXPECT_FLOAT_EQ(d.lights[2].record.diffuse[0], 0.5f);
    EXPECT_FLOAT_EQ(d.lights[2].record.diffuse[1], 0);
    EXPECT_EQ(d.backgroundColour, rt::RGB(128, 255, 0));
    EXPECT_EQ(d.backgroundFlags, 1);
    EXPECT_EQ(d.displayCode, 2);
    // A colour of two values gives no colour; a path without a dot and no name, no name.
    ASSERT_TRUE(p.Load(WritePreset(QStringLiteral("plain"),
                                   QStringLiteral("[KLT]\nnumber=0\nBackground=1\n"
                                                  "[Background]\nColor=1,1\nDisplayMode=1\n"))));
    EXPECT_EQ(p.name(), QString());
    EXPECT_EQ(p.Data().backgroundFlags, 0);
    EXPECT_EQ(p.Data().displayCode, 0);

    // Applied without clearing: a light of the same name in other letter case is updated, the
    // others stay in place, switched off; with north 90 a direction +x is sent as -y.
    QString n1 = QStringLiteral("SUN"), n2 = QStringLiteral("other");
    const int32_t sun = LIT_MAIN::CreateNewLight(n1), other = LIT_MAIN::CreateNewLight(n2);
    ASSERT_TRUE(p.Load(WritePreset(QStringLiteral("north.ini"),
                                   QStringLiteral("[KLT]\nnumber=1\n[Light0]\nName=sun\n"
                                                  "Diffuse=0.2,0.3,0.4\nDirection=1,0,0\n"))));
    p.SetNorth(90);
    EXPECT_DOUBLE_EQ(p.North(), 90);
    ASSERT_TRUE(p.apply(false, 5));
    KxLightRecord got{};
    char name[512] = {};
    ASSERT_GE(Kxi_GetLight(sun, &got, name), 0);
    EXPECT_FLOAT_EQ(got.diffuse[1], 0.3f);
    EXPECT_NEAR(got.direction[0], 0, 1e-5);
    EXPECT_NEAR(got.direction[1], -1, 1e-5);
    EXPECT_EQ(Kxi_GetLightSwitch(sun), 1);
    EXPECT_EQ(Kxi_GetLightSwitch(other), 0);
    EXPECT_FLOAT_EQ(p.Data().lights[0].record.direction[0], 1) << "the preset keeps its values";
    // A snapshot and its apply through the mode words.
    EXPECT_FALSE(p.Load(QStringLiteral("<aquire>")));
    Kxi_SetLightSwitch(other, 1);
    Kxi_UpdateLightsStatus();
    EXPECT_FALSE(p.Load(QStringLiteral("<Apply>")));
    EXPECT_EQ(Kxi_GetLightSwitch(other), 0);
}

// Applying a preset: a mask that leaves out the background (5, as the daylight palette and the
// render options pass) keeps the scene's own; a picture named with "\" in other letter case is
// found under the data folder; a colour of more than three values still counts its first three;
// the light goes to the engine as the file gave it; a file that is no preset keeps its path.
TEST_F(LoadedMainWindow, PresetMasksBackgroundPicturesAndRecords) {
    const auto& bg = lighting::ChannelRequestsTable();
    ASSERT_TRUE(bg.GetBGInfo && bg.SetBGInfo);
    const QString data = KxRegist().DataDir();
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("Scenes")));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(data + QStringLiteral("Scenes/Back.bmp"), "BMP"));
    ScenePreset p;
    ASSERT_TRUE(p.Load(WritePreset(
        QStringLiteral("masks.ini"),
        QStringLiteral("[KLT]\nnumber=1\nBackground=1\n"
                       "[Light0]\nName=glow\nDiffuse=1,1,1\nDirection=0,0,-2\n"
                       "[Background]\nColor=0.5,0.5,0.25,9\nFilename=scenes\\back.BMP\n"
                       "DisplayMode=3\n"))));
    EXPECT_EQ(p.Data().backgroundColour, rt::RGB(128, 128, 0));
    EXPECT_EQ(p.Data().backgroundFlags, 3);
    const int32_t before = rt::RGB(10, 20, 30);
    struct Case {
        int32_t mask;
        bool background;
    } cases[] = {{5, false}, {1, false}, {4, false}, {2, true}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        bg.SetBGInfo(0, before, 0, QString());
        ASSERT_TRUE(p.apply(false, c.mask));
        int32_t kind = -1, colour = -1, mode = -1;
        QString image;
        bg.GetBGInfo(kind, colour, mode, image);
        if (c.background) {
            EXPECT_EQ(kind, 1);
            EXPECT_EQ(colour, rt::RGB(128, 128, 0));
            EXPECT_EQ(mode, 3);
            EXPECT_TRUE(image.endsWith(QStringLiteral("Scenes/Back.bmp"))) << image.toStdString();
        } else {
            EXPECT_EQ(kind, 0);
            EXPECT_EQ(colour, before);
        }
        const int32_t glow = p.Data().lights[0].light;
        ASSERT_GE(glow, 0) << "lights are applied whatever the mask";
        KxLightRecord got{};
        char name[512] = {};
        ASSERT_GE(Kxi_GetLight(glow, &got, name), 0);
        EXPECT_FLOAT_EQ(got.direction[2], -2);
        EXPECT_FLOAT_EQ(got.elevation, 90);
    }
    // Without a direction the light has none in the engine either.
    ASSERT_TRUE(p.Load(WritePreset(QStringLiteral("nodir.ini"),
                                   QStringLiteral("[KLT]\nnumber=1\n[Light0]\nName=lamp\ntype=1\n"))));
    ASSERT_TRUE(p.apply(false, 0));
    KxLightRecord lamp{};
    char name[512] = {};
    ASSERT_GE(Kxi_GetLight(p.Data().lights[0].light, &lamp, name), 0);
    EXPECT_FLOAT_EQ(lamp.direction[0], 0);
    EXPECT_FLOAT_EQ(lamp.direction[1], 0);
    EXPECT_FLOAT_EQ(lamp.direction[2], 0);
    const QString other = WritePreset(QStringLiteral("other.ini"), QStringLiteral("[Other]\na=1\n"));
    EXPECT_FALSE(p.Load(other));
    EXPECT_FALSE(p.exists());
    EXPECT_EQ(p.path(), other);
}

// The part-light rule of a preset by the parts' kinds: the house from the floor plan, an
// interior part in it, another part in it and, inside the interior part, a part without a
// work-part identity, which takes the switch its parent was given. An override replaces the
// interior parts' switch in every rule.
TEST_F(LoadedMainWindow, PresetPartLightRulesSwitchByPartKind) {
    const int32_t house = Kxi_CreateChildParts(0);
    const int32_t interior = Kxi_CreateChildParts(house);
    const int32_t other = Kxi_CreateChildParts(house);
    const int32_t bare = Kxi_CreateChildParts(interior);
    Kxi_SetWorkPartsID(house, 0x10000009, 0);
    Kxi_SetWorkPartsID(interior, 0x10000001, 0);
    Kxi_SetWorkPartsID(other, 0x20000008, 0);
    const int32_t parts[] = {house, interior, other, bare};
    for (int32_t part : parts) {
        const int32_t light = Kxi_CreateLight();
        Kxi_SetLightParts(light, part);
        Kxi_SetPartsLightIndex(part, light);
    }
    struct Case {
        int partsLight, override;
        int32_t house, interior, other, bare;
    } cases[] = {
        {1, -1, 0, 0, 0, 0}, // every part light off
        {2, -1, 1, 0, 1, 0}, // the interior off, the others on
        {3, -1, 1, 1, 1, 1}, // every part light on
        {2, 1, 1, 1, 1, 1},  {1, 1, 0, 1, 0, 1}, {3, 0, 1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.partsLight << " " << c.override);
        for (int32_t part : parts)
            Kxi_SetLightPartsSwitch(part, c.house == 0 ? 1 : 0);
        ScenePreset p;
        ASSERT_TRUE(p.Load(WritePreset(QStringLiteral("rule.ini"),
                                       QStringLiteral("[KLT]\nnumber=0\nPartslight=%1\n")
                                           .arg(c.partsLight))));
        if (c.override != -1)
            p.SetPLSwitch(c.override);
        ASSERT_TRUE(p.apply(false, 5));
        EXPECT_EQ(Kxi_GetLightPartsSwitch(house), c.house);
        EXPECT_EQ(Kxi_GetLightPartsSwitch(interior), c.interior);
        EXPECT_EQ(Kxi_GetLightPartsSwitch(other), c.other);
        EXPECT_EQ(Kxi_GetLightPartsSwitch(bare), c.bare);
    }
}

// A text value counts up to 511 bytes (a 512-byte buffer with its NUL); the image and thumbnail
// files are read under the key with its trailing blank, which the file may write without; the
// part-light rule and the display mode map by their tables.
TEST_F(LoadedMainWindow, PresetTextsFilesAndRulesKeyByKey) {
    ScenePreset p;
    const QString exact(511, u'n'), longer(600, u'n');
    struct Case {
        int partsLight, displayMode;
        int32_t mode, code;
    } cases[] = {{1, 0, 2, 1}, {2, 2, 3, 1}, {3, 1, 4, 0}, {4, 9, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.partsLight);
        const QString text =
            QStringLiteral("[KLT]\nName=%1\nnumber=1\nPartslight=%2\nBackground=1\n"
                           "BackgroundThumbnail=1\n"
                           "[Light0]\nName=%3\n"
                           "[Background]\nFilename=tex\\壁.jpg\nDisplayMode=%4\n"
                           "[BackgroundThumbnail]\nFilename = thumb.bmp\n")
                .arg(exact)
                .arg(c.partsLight)
                .arg(longer)
                .arg(c.displayMode);
        ASSERT_TRUE(p.Load(WritePreset(QStringLiteral("keys.ini"), text)));
        EXPECT_EQ(p.name(), exact) << "all 511 bytes count";
        EXPECT_EQ(p.LightName(0), QString(511, u'n')) << "the rest is cut";
        const auto& d = p.Data();
        EXPECT_EQ(d.partLightMode, c.mode);
        EXPECT_EQ(d.displayCode, c.code);
        EXPECT_EQ(d.backgroundFile, QStringLiteral("tex\\壁.jpg"));
        EXPECT_EQ(d.backgroundFlags, 2) << "a file without a colour";
        EXPECT_EQ(d.thumbnailFile, QStringLiteral("thumb.bmp"));
        EXPECT_EQ(d.partLightOverride, -1);
    }
}

} // namespace
