/*
 * Runs the sunlight palette: the user picks a place, a season and a time, and the palette aims
 * light 0 at the matching sun, charts the day's light and can play the day as an animation. Most
 * changes pass through RefreshAll, which reads the controls into the fields, computes the day,
 * updates labels and graph, aims the light and saves. Mode 0 is the idle palette and mode 1 the
 * simulation; a season button switches the simulation on and RestoreBtn switches it off.
 * InitConrol must have run before RefreshAll does anything, and playing_ keeps the animation and
 * the sunlight check apart.
 */
#include "lighting/SunnyPaletteControl.h"

#include "lighting/Diag_SLSetUp.h"
#include "lighting/LIT_MAIN.h"
#include "lighting/LightPaletteHooks.h"
#include "lighting/LightingRequests.h"
#include "lighting/ScenePreset.h"
#include "lighting/SunlightSeries.h"
#include "parts/CurrentSelection.h"
#include "shell/FormEvents.h"
#include "shell/HostkitImports.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "ui/PictureButton.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/SliderControl.h"
#include "view/MainWindow_view.h"
#include "view/ViewState.h"
#include "view/qw_main/overlays.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"

#include <controls/CMB3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/FormTimer.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt.h>
#include <qtforms/rt_trap.h>

#include <QLabel>
#include <QPainter>

#include <cmath>

namespace tessaline {

namespace {
// One slider step is ten minutes, so 96 steps span the 16 hours from 4:00 to 20:00. The divisors 6
// and 600 further down rest on the same step.
constexpr int32_t kSliderMax = 96;
const QRgb kTickOn = qRgb(255, 255, 255), kTickOff = qRgb(152, 152, 152);

QString Bitmap(const QString& relative) {
    return KxRegist().ProgramDir() + QStringLiteral("bitmap/") + relative;
}

// The parent owns the button, so nothing here deletes it. Without a disabled bitmap that picture
// is simply not set.
PictureButton* Button(QWidget* parent, const char* name, QRect at, bool twoState,
                      const char* normal, const char* down, const char* disabled = nullptr) {
    auto* b = new PictureButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(at);
    b->SetTwoState(twoState);
    b->SetNormalBitmap(Bitmap(QString::fromLatin1(normal)));
    b->SetDownBitmap(Bitmap(QString::fromLatin1(down)));
    if (disabled)
        b->SetDisableBitmap(Bitmap(QString::fromLatin1(disabled)));
    b->InitControl();
    return b;
}

QLabel* TimeLabel(QWidget* parent, const char* name, QRect at, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(at);
    l->setStyleSheet(QStringLiteral("color: white;"));
    return l;
}

// The value serves as a difference between two readings; Play multiplies that difference by
// playSpeed_ to get seconds of the simulated day.
double EngineClock() {
    Kxi_SetCurrentTime();
    double t = 0;
    Kxi_GetCurrentTime(&t);
    return t;
}

// Null while the main form is not loaded, so each caller tests the result before touching the
// timer.
FormTimer* MainTimer() {
    return MainWindowForm::IsLoaded() ? MainWindowForm::Instance().MainTimer : nullptr;
}

QColor Colour(int r, int g, int b) { return QColor(r, g, b); }
} // namespace

SunnyPaletteControl::SunnyPaletteControl(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SunnyPalette"));
    // The table must be open before SetupControls fills the list from it: until then its rows
    // answer with an empty name and zeros.
    locations_.Initialize();
    PaletteBase = new PictureBox(this);
    PaletteBase->setObjectName(QStringLiteral("PaletteBase"));
    PaletteBase->setGeometry(0, 0, 1004, 110);
    LocationList = new controls::CMB3DCR3(this, QStringLiteral("LocationList"));
    LocationList->setGeometry(190, 78, 78, 20);
    LocationList->SetPictures(Bitmap(QStringLiteral("cmb_def.bmp")),
                              Bitmap(QStringLiteral("cmb_dwn.bmp")),
                              Bitmap(QStringLiteral("cmb_dis.bmp")));
    PalSeasonSpringBtn = Button(this, "PalSeasonSpringBtn", {190, 23, 60, 49}, true,
                                "Palsunny01_0.bmp", "Palsunny01_1.bmp");
    PalSeasonSummerBtn = Button(this, "PalSeasonSummerBtn", {253, 23, 60, 49}, true,
                                "Palsunny02_0.bmp", "Palsunny02_1.bmp");
    PalSeasonWinterBtn = Button(this, "PalSeasonWinterBtn", {316, 23, 60, 49}, true,
                                "Palsunny03_0.bmp", "Palsunny03_1.bmp");
    SunTimeSld = new SliderControl(this);
    SunTimeSld->setObjectName(QStringLiteral("SunTimeSld"));
    SunTimeSld->setGeometry(430, 33, 242, 28);
    SunTimeSld->setMin(0);
    SunTimeSld->setMax(kSliderMax);
    SunTimeSld->SetSmallChange(1);
    SunTimeSld->SetLargeChange(6);
    SunTimeSld->SetBackBitmap(0, Bitmap(QStringLiteral("palette/palsun_slback0.bmp")));
    SunTimeSld->SetBackBitmap(1, Bitmap(QStringLiteral("palette/palsun_slback2.bmp")));
    SunTimeSld->SetBackBitmap(2, Bitmap(QStringLiteral("palette/palsun_slback3.bmp")));
    SunTimeSld->SetThumbBitmap(0, Bitmap(QStringLiteral("palette/palsun_thumb0.bmp")));
    SunTimeSld->SetThumbBitmap(1, Bitmap(QStringLiteral("palette/palsun_thumb2.bmp")));
    SunTimeSld->SetBackColor(qRgb(228, 228, 228));
    SunTimeSld->SetTickFrequency(6);
    SunTimeSld->SetTickStyle(0);
    SunTimeSld->SetTickColor(qRgb(50, 50, 50));
    SunTimeSld->InitControl();
    QStringList tips;
    // Positions 0 and kSliderMax both count, which makes 97 tips for 96 steps.
    for (int32_t i = 0; i <= kSliderMax; ++i)
        tips << SliderTip(i);
    SunTimeSld->SetToolTipText(tips, int32_t(tips.size()));
    GraphDrawArea = new PictureBox(this);
    GraphDrawArea->setObjectName(QStringLiteral("GraphDrawArea"));
    GraphDrawArea->setGeometry(430, 62, 242, 40);
    graphBack_ = QImage(Bitmap(QStringLiteral("palette/palsun_grback.bmp")));
    PalSunPlayBtn = Button(this, "PalSunPlayBtn", {679, 9, 48, 45}, true, "Palsunny04_0.bmp",
                           "Palsunny04_1.bmp", "Palsunny04_2.bmp");
    PalSunRepeatBtn = Button(this, "PalSunRepeatBtn", {679, 59, 48, 45}, true, "Palsunny05_0.bmp",
                             "Palsunny05_1.bmp");
    PalSunnyBtn = Button(this, "PalSunnyBtn", {911, 5, 83, 24}, true, "Palsunny06_0.bmp",
                         "Palsunny06_1.bmp", "Palsunny06_2.bmp");
    RestoreBtn = Button(this, "RestoreBtn", {7, 77, 123, 25}, false, "PalsunnyCheck_0.bmp",
                        "PalsunnyCheck_1.bmp", "PalsunnyCheck_2.bmp");
    ShowLightModelCheck = Button(this, "ShowLightModelCheck", {31, 61, 75, 11}, true, "kougen.bmp",
                                 "kougen_check.bmp", "kougen_disable.bmp");
    SunriseTimeLabel = TimeLabel(this, "SunriseTimeLabel", {481, 14, 58, 15},
                                 QStringLiteral("00時00分"));
    SunsetTimeLabel = TimeLabel(this, "SunsetTimeLabel", {607, 14, 58, 15},
                                QStringLiteral("00時00分"));
    SunshineTimeLabel = TimeLabel(this, "SunshineTimeLabel", {922, 53, 66, 15},
                                  QStringLiteral("00時間00分"));
    ShadowTimeLabel = TimeLabel(this, "ShadowTimeLabel", {922, 88, 66, 15},
                                QStringLiteral("00時間00分"));
    // The backdrop covers the whole palette, so it has to lie beneath its sibling controls or it
    // would hide them.
    PaletteBase->lower();

    const auto on = EventConnector(this);
    // The numbers given to SeasonButton_Click are season codes in steps of 15 degrees along the
    // sun's yearly path: 0 has no tilt, 6 the greatest northern tilt and 18 the greatest southern
    // one.
    on(PalSeasonSpringBtn, &PictureButton::Click, "SunnyPaletteControl.PalSeasonSpringBtn_Click",
       [this] { SeasonButton_Click(0); });
    on(PalSeasonSummerBtn, &PictureButton::Click, "SunnyPaletteControl.PalSeasonSummerBtn_Click",
       [this] { SeasonButton_Click(6); });
    on(PalSeasonWinterBtn, &PictureButton::Click, "SunnyPaletteControl.PalSeasonWinterBtn_Click",
       [this] { SeasonButton_Click(18); });
    on(LocationList, &controls::CMB3DCR3::Change, "SunnyPaletteControl.LocationList_Change",
       [this](int16_t) { LocationList_Change(); });
    on(SunTimeSld, &SliderControl::Scroll, "SunnyPaletteControl.SunTimeSld_Change",
       [this] { SunTimeSld_Change(); });
    on(PalSunPlayBtn, &PictureButton::Click, "SunnyPaletteControl.PalSunPlayBtn_Click",
       [this] { PalSunPlayBtn_Click(); });
    on(PalSunRepeatBtn, &PictureButton::Click, "SunnyPaletteControl.PalSunRepeatBtn_Click",
       [this] { PalSunRepeatBtn_Click(); });
    on(RestoreBtn, &PictureButton::Click, "SunnyPaletteControl.RestoreBtn_Click",
       [this] { RestoreBtn_Click(); });
    on(ShowLightModelCheck, &PictureButton::Click, "SunnyPaletteControl.ShowLightModelCheck_Click",
       [this] { ShowLightModelCheck_Click(); });
    on(PalSunnyBtn, &PictureButton::Click, "SunnyPaletteControl.PalSunnyBtn_Click",
       [this] { PalSunnyBtn_Click(); });
    on(GraphDrawArea, &PictureBox::Paint, "SunnyPaletteControl.GraphDrawArea_Paint", [this] {
        // A paint event can arrive before InitConrol has loaded the settings; the graph waits
        // until the set-up is finished.
        if (initialised_)
            DrawGraph();
    });
}

SunnyPaletteControl::~SunnyPaletteControl() { locations_.Clear(); }

void SunnyPaletteControl::resizeEvent(QResizeEvent*) {
    PaletteBase->resize(width(), PaletteBase->height());
}

// An index outside the table falls back to row 0, not to the row that a first start opens on.
void SunnyPaletteControl::SetLocationIndex(int32_t v) {
    locationIndex_ = v >= 0 && v < locations_.Count() ? v : 0;
}

void SunnyPaletteControl::setSeason(int32_t v) {
    if (v >= 0)
        season_ = v % 23;
}

// Gives the nearest hour, not the hour the tip shows: position 52 is 12:40 on the slider, 52 / 6
// rounds to 9, and the result is 13.
int32_t SunnyPaletteControl::SliderHour(int32_t position) {
    return rt::CLng(position / 6.0) + 4;
}

// The minutes are what remains after the whole hours. Position 50 gives h = 4 + 8 = 12 and 500 -
// 720 + 240 = 20, so 12時20分.
QString SunnyPaletteControl::SliderTip(int32_t i) {
    const int32_t h = 4 + i / 6;
    return QString::number(h) + QStringLiteral("時") + rt::Format(i * 10 - h * 60 + 240, QStringLiteral("00")) +
           QStringLiteral("分");
}

// --- set-up and refresh ---------------------------------------------------------------------

void SunnyPaletteControl::InitConrol() {
    initialised_ = false;
    LoadSettingsFromRegistry();
    if (LoadFromFile) {
        LoadSettingsFromFile();
        LoadFromFile = false;
    }
    SetupControls();
    initialised_ = true;
}

void SunnyPaletteControl::SetupControls() {
    // An empty list tells the first call from later ones, so the rows are added once and a later
    // call leaves the user's choice for the light models alone.
    if (LocationList->ListCount() == 0) {
        for (int32_t i = 0; i < locations_.Count(); ++i)
            LocationList->AddItem(locations_.name(i));
        ShowLightModelCheck->SetPressed(true);
        SetSimulationMode(0);
    }
    // Loaded settings can hold any number, and an index beyond the list must not reach the control
    // or the table.
    if (locationIndex_ < 0 || locationIndex_ > LocationList->ListCount() - 1)
        locationIndex_ = 0;
    LocationList->SetListIndex(int16_t(locationIndex_));
    if (simulationMode_ == 1) {
        // There are buttons for three seasons, so a stored code is drawn to one of them: 3 to 8
        // becomes 6, 15 to 20 becomes 18, and the rest becomes 0. A stored 4 therefore lights the
        // summer button, a stored 10 the spring one.
        const int season = season_ >= 3 && season_ <= 8 ? 6 : season_ >= 15 && season_ <= 20 ? 18 : 0;
        SeasonButton_Click(season);
        // 14400 is 4:00, the slider's left end, and 600 is one step: 43200, noon, lands on
        // position 48.
        SunTimeSld->SetValue(rt::CLng((sunTime_ - 14400) / 600.0));
    }
    LIT_MAIN::SetShowLightModels(ShowLightModelCheck->Pressed() ? 1 : 0);
}

void SunnyPaletteControl::SetBackPicture(const char* name) {
    const QImage picture(Bitmap(QString::fromLatin1(name)));
    // A picture that cannot be loaded leaves the old backdrop standing.
    if (!picture.isNull()) {
        // The palette may not have its final width yet: the backing image grows to the whole
        // picture now, or widening the palette later would show only the part drawn so far.
        QImage& image = PaletteBase->Image();
        if (image.width() < picture.width() || image.height() < picture.height()) {
            QImage grown(image.size().expandedTo(picture.size()), QImage::Format_RGB32);
            grown.fill(rt::ToQColor(PaletteBase->BackColor()));
            // The painter is a temporary that ends with this statement, so it no longer holds the
            // new image when the next line moves it away.
            QPainter(&grown).drawImage(0, 0, image);
            image = std::move(grown);
        }
        QPainter p(&image);
        p.drawImage(0, 0, picture);
    }
    PaletteBase->Refresh();
}

// At most one button ends up pressed, and a code other than 0, 6 or 18 releases the three of them.
// ReadControls later takes the season from these states.
void SunnyPaletteControl::SetSeasonButtons(int which) {
    PalSeasonSpringBtn->SetPressed(which == 0);
    PalSeasonSummerBtn->SetPressed(which == 6);
    PalSeasonWinterBtn->SetPressed(which == 18);
}

// Acts on a change of mode alone, so repeated season clicks do not load the preset again over
// lights the user has altered since. The new mode is stored at the very end: whatever is called on
// the way still sees the old one.
void SunnyPaletteControl::SetSimulationMode(int32_t mode) {
    if (mode == simulationMode_)
        return;
    // Leaving the idle state is the moment when the scene's lights are replaced. The way back does
    // not return them; RestoreBtn_Click does that through RestoreLights.
    if (simulationMode_ == 0) {
        SetBackPicture("PalExmtSuny0.bmp");
        ApplyDaylightPreset();
    }
    if (mode != 0) {
        SunTimeSld->SetTickColor(kTickOn);
    } else {
        SetBackPicture("PalExmtSuny2.bmp");
        PalSeasonSpringBtn->SetPressed(false);
        PalSeasonSummerBtn->SetPressed(false);
        PalSeasonWinterBtn->SetPressed(false);
        SunTimeSld->SetValue(SunTimeSld->min());
        SunTimeSld->SetTickColor(kTickOff);
    }
    const bool onOff = mode == 1;
    // The two duration labels are switched on here along with the rest, but UpdateTimeLabels hides
    // them again unless the sunlight check is on.
    for (QWidget* w : std::initializer_list<QWidget*>{PalSunnyBtn, PalSunPlayBtn, PalSunRepeatBtn,
                                                      SunriseTimeLabel, SunsetTimeLabel,
                                                      SunshineTimeLabel, ShadowTimeLabel})
        w->setVisible(onOff);
    SunTimeSld->SetEnabled(onOff);
    RestoreBtn->SetEnabled(onOff);
    simulationMode_ = mode;
}

void SunnyPaletteControl::ApplyDaylightPreset() {
    ScenePreset preset;
    if (preset.Load(KxRegist().DataDir() + QStringLiteral("LightAndBack/標準/01昼.ini"))) {
        // The preset's sun is the model's sun light, light 0, the one the time slider aims,
        // whatever name the model gives it: found by another name, the preset would light a
        // new light and leave the aimed one off.
        char sunName[512] = {};
        if (preset.LightsNum() > 0 && Kxi_GetLightName(0, sunName) == KX_OK)
            preset.SetLightName(0, QString::fromUtf8(sunName));
        preset.SetNorth(lighting::NorthDirection());
        preset.apply(false, 5);
    }
    // UpdateSunLight writes back a whole light record that it read earlier. One kept from before
    // the preset would overwrite what the preset has just set, so this runs whether or not the
    // preset was loaded.
    ForgetSunLight();
}

void SunnyPaletteControl::UpDateData() {
    InitConrol();
    // The lights are saved before this branch returns the palette to idle, so that RestoreBtn has
    // a state to go back to. StoreLight is lowered at once, and later updates keep that first
    // copy.
    if (StoreLight) {
        SaveLights();
        SetSimulationMode(0);
        StoreLight = false;
    }
    if (PalSunnyBtn->Pressed()) {
        SetPosition(0, 0, false);
    } else {
        ClearCheckPoint();
        RefreshAll();
    }
}

// The order matters: the controls fill the fields that the computation uses, and the labels and
// the graph show what the computation leaves behind. An error in one step skips the steps after
// it, the saving included, and is then cleared.
void SunnyPaletteControl::RefreshAll() {
    if (!initialised_)
        return;
    rt::TrapAndReport(
        [&] {
            ReadControls();
            CalcSunshine();
            UpdateTimeLabels();
            DrawGraph();
            ApplySliderTime();
            QW_MAIN::RedrawAllViews();
            SaveSettingsToRegistry();
            SaveSettingsToFile();
        },
        [](const rt::Error&) { rt::Err.Clear(); });
}

// A control with nothing to say leaves its field alone: with no row chosen or no season button
// pressed, as in the idle mode, the loaded place or season stays.
void SunnyPaletteControl::ReadControls() {
    if (LocationList->ListIndex() >= 0)
        locationIndex_ = LocationList->ListIndex();
    if (PalSeasonSpringBtn->Pressed())
        season_ = 0;
    if (PalSeasonSummerBtn->Pressed())
        season_ = 6;
    if (PalSeasonWinterBtn->Pressed())
        season_ = 18;
    sunHour_ = SliderHour(SunTimeSld->Value());
    sunTime_ = SliderSeconds(SunTimeSld->Value());
}

void SunnyPaletteControl::ApplySliderTime() {
    sunTime_ = SliderSeconds(SunTimeSld->Value());
    UpdateSunLight(sunTime_);
}

// Aims light 0 for t seconds after midnight, so 28800 is eight in the morning. Both the slider and
// the animation end up here.
void SunnyPaletteControl::UpdateSunLight(int32_t t) {
    // The record is read once and kept, since the play calls this at each tick. While no light is
    // found the index stays below zero.
    if (sunLightIndex_ == -1) {
        char name[512] = {};
        sunLightIndex_ = static_cast<int16_t>(Kxi_GetTopLightIndex(name));
        if (sunLightIndex_ >= 0)
            LIT_MAIN::ReadLight(sunLightIndex_, sunLightRecord_, sunLightName_);
    }
    // Only light 0 is moved, and only in the simulation; with another light on top, or in the idle
    // mode, the scene stays as it is.
    if (sunLightIndex_ != 0 || simulationMode_ != 1)
        return;
    // CalcSunDirection can decline, for instance with the sun exactly south. The return below then
    // leaves the light where its last valid time put it.
    float dir = sunLightRecord_.heading, ele = sunLightRecord_.elevation;
    if (!CalcSunDirection(locations_.Latitude(locationIndex_), locations_.Longitude(locationIndex_),
                          season_, float(t), dir, ele))
        return;
    sunLightRecord_.heading = dir;
    sunLightRecord_.elevation = ele;
    LIT_MAIN::WriteLight(0, sunLightRecord_, sunLightName_);
    QW_MAIN::RedrawAllViews();
}

// --- settings -------------------------------------------------------------------------------

void SunnyPaletteControl::LoadSettingsFromRegistry() {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    // A first start, with nothing stored yet (or no settings to read), opens on the capital's row.
    if (key <= 0 || Kxi_RegCheckValue(key, "SunDirPrefecture") != 0)
        locationIndex_ = 12;
    if (key <= 0)
        return;
    const auto read = [key](const char* name, int32_t& field) {
        // Zero from the check means that the value exists. A missing one leaves its field as it
        // was, so each setting can be absent by itself.
        if (Kxi_RegCheckValue(key, name) == 0)
            Kxi_RegGetValueLong(key, name, &field);
    };
    read("SunDirPrefecture", locationIndex_);
    read("SunDirSeason", season_);
    read("SunDirHeight", height_);
    read("SunDirTime", sunHour_);
    Kxi_RegCloseKey(key);
}

void SunnyPaletteControl::SaveSettingsToRegistry() {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    if (key <= 0)
        return;
    Kxi_RegSetValueLong(key, "SunDirPrefecture", locationIndex_);
    // Going idle sends the slider to its left end, so saving season and time then would replace
    // the last simulated ones with reset values. The place is still valid and is stored in either
    // mode.
    if (simulationMode_ != 0) {
        Kxi_RegSetValueLong(key, "SunDirSeason", season_);
        Kxi_RegSetValueLong(key, "SunDirHeight", height_);
        Kxi_RegSetValueLong(key, "SunDirTime", sunHour_);
    }
    Kxi_RegCloseKey(key);
}

// Returns false without writing in the idle mode, when the host function cannot be had, or when it
// answers anything but 1.
bool SunnyPaletteControl::SaveSettingsToFile() {
    if (simulationMode_ == 0)
        return false;
    auto set = HOSTKIT_FN(SetExtendSunnyInfo);
    if (!set)
        return false;
    // The block counts places from 1: row 12 goes out as 13, and LoadSettingsFromFile subtracts
    // the one again.
    const HKIT_SunnySettings s{1, locationIndex_ + 1, season_, sunTime_};
    return set(&s) == 1;
}

bool SunnyPaletteControl::LoadSettingsFromFile() {
    auto get = HOSTKIT_FN(GetExtendSunnyInfo);
    HKIT_SunnySettings s{1, 0, 0, 0};
    // On failure no field has been touched yet, so the values read from the registry stay in
    // force.
    if (!get || get(&s) != 1)
        return false;
    // Taken as the block holds them: the set-up brings a place outside the table back to the
    // first row, a season code to its button and a time to the slider's range.
    season_ = s.season;
    locationIndex_ = s.location - 1;
    sunTime_ = s.seconds;
    sunHour_ = rt::CLng(sunTime_ / 3600.0);
    return true;
}

// LoadFromFile is left raised, so the next InitConrol still reads the file for itself.
void SunnyPaletteControl::SaveFileSettingsToRegistry() {
    if (LoadFromFile && LoadSettingsFromFile())
        SaveSettingsToRegistry();
}

void SunnyPaletteControl::SaveLights() {
    for (int16_t i = 0; i < 3; ++i) {
        Stored& s = storedLights_[size_t(i)];
        // A light that cannot be read is marked -1, and RestoreLights passes over it instead of
        // writing an empty record.
        s.light = LIT_MAIN::ReadLight(i, s.record, s.name) ? i : int16_t(-1);
    }
    lightsStored_ = true;
}

void SunnyPaletteControl::RestoreLights() {
    // Without a saved copy there is nothing to write back. The copy is kept after use, so a second
    // restore gives the same lights.
    if (!lightsStored_)
        return;
    for (const Stored& s : storedLights_)
        if (s.light >= 0)
            LIT_MAIN::WriteLight(s.light, s.record, s.name);
}

// --- events ---------------------------------------------------------------------------------

void SunnyPaletteControl::SeasonButton_Click(int season) {
    SetSeasonButtons(season);
    SetSimulationMode(1);
    RefreshAll();
}

void SunnyPaletteControl::LocationList_Change() { RefreshAll(); }

// The day's curve and its labels do not depend on the chosen time, so a slider move re-aims the
// light without computing the 1440 samples again.
void SunnyPaletteControl::SunTimeSld_Change() {
    ApplySliderTime();
    SaveSettingsToFile();
}

void SunnyPaletteControl::PalSunPlayBtn_Click() {
    if (PalSunPlayBtn->Pressed())
        StopAnimation();
    else
        StartAnimation();
}

// Play looks at this button when the day runs out, so a change made halfway through still decides
// how that run ends.
void SunnyPaletteControl::PalSunRepeatBtn_Click() {
    PalSunRepeatBtn->SetPressed(!PalSunRepeatBtn->Pressed());
}

void SunnyPaletteControl::RestoreBtn_Click() {
    // The play has to end first: it keeps writing light 0, and while it runs PalSunnyBtn_Click
    // merely releases its button and leaves the check point and marker in place.
    StopAnimation();
    if (PalSunnyBtn->Pressed())
        PalSunnyBtn_Click();
    RestoreLights();
    SetSimulationMode(0);
    DrawGraph();
    QW_MAIN::RedrawAllViews();
    // The copy made earlier stays the one to return to; the next update does not save the lights
    // anew.
    StoreLight = false;
}

void SunnyPaletteControl::ShowLightModelCheck_Click() {
    if (ShowLightModelCheck->Pressed()) {
        LIT_MAIN::SetShowLightModels(0);
        ShowLightModelCheck->SetPressed(false);
    } else {
        LIT_MAIN::SetShowLightModels(1);
        ShowLightModelCheck->SetPressed(true);
    }
    QW_MAIN::RedrawAllViews();
}

// Leaves the scene as other commands expect it. The animation stops before the check is switched
// off, because the check's handler refuses to work during play, and the settings are read from the
// controls before they are stored.
void SunnyPaletteControl::Deactive(int16_t) {
    StopAnimation();
    ForgetSunLight();
    Kxi_SetCurrentLight(-1);
    if (PalSunnyBtn->Pressed())
        PalSunnyBtn_Click();
    ReadControls();
    SaveSettingsToRegistry();
    // The light models come back whatever the check button says; SetupControls applies the
    // button's state again when the palette returns.
    LIT_MAIN::SetShowLightModels(1);
    Undo().EndRecording();
}

void SunnyPaletteControl::Abort() { StopAnimation(); }

// --- the animation --------------------------------------------------------------------------

void SunnyPaletteControl::StartAnimation() {
    if (playing_)
        return;
    if (Shell().CommandMode != CommandMode::SunlightPalette) {
        MainWindow::AbortMouseMultiClickMode();
        QW_UICTL::SetCommandMode(CommandMode::SunlightPalette);
    }
    // playing_ is still false here, which lets the handler switch the check off properly: point
    // cleared, marker gone, host told.
    if (PalSunnyBtn->Pressed())
        PalSunnyBtn_Click();
    PalSunnyBtn->SetEnabled(false);
    playTime_ = playStart_;
    SunTimeSld->SetValue(0);
    // The axis display is changed for the play and must be saved before that; StopAnimation puts
    // this value back.
    savedAxisDisplay_ = View().AxisDisplay;
    SetAxisDisplay(-1);
    // No captions or camera marks while the day plays.
    SetAllPanesPainted(false);
    playClock_ = EngineClock();
    UpdateSunLight(playTime_);
    if (FormTimer* t = MainTimer()) {
        // The main form's own timer is borrowed and set to a short interval. StopAnimation sets it
        // back to 60000, so the two must be kept in step.
        t->SetEnabled(false);
        t->SetInterval(30);
        t->SetEnabled(true);
    }
    playing_ = true;
    PalSunPlayBtn->SetPressed(true);
}

void SunnyPaletteControl::Play() {
    if (!playing_)
        return;
    rt::TrapAndReport(
        [&] {
            // The time comes from the clock, not from a count of ticks, so slow drawing makes the
            // sun jump further but does not lengthen the day. At a speed of 1000, a reading 2.5
            // later stands 2500 seconds after playStart_.
            playTime_ = rt::CLng(playSpeed_ * (EngineClock() - playClock_)) + playStart_;
            if (playTime_ > playEnd_) {
                if (!PalSunRepeatBtn->Pressed()) {
                    // The slider goes to its end before the stop, because StopAnimation takes the
                    // final time from the slider.
                    SunTimeSld->SetValue(kSliderMax);
                    StopAnimation();
                    return;
                }
                // A repeat starts a new count from now; with the old reading the next tick would
                // be past the end again.
                playClock_ = EngineClock();
                playTime_ = playStart_;
                SunTimeSld->SetValue(0);
            }
            UpdateSunLight(playTime_);
            const int32_t v =
                std::min(kSliderMax, rt::CLng((playTime_ - playStart_) / 600.0));
            // The slider moves when it has a step to gain: 3400 seconds after the start, 5.67
            // rounds to position 6. Ticks within the same step leave it alone.
            if (SunTimeSld->Value() < v)
                SunTimeSld->SetValue(v);
        },
        [&](const rt::Error&) {
            rt::Err.Clear();
            // After an error the play ends, or the same error could come back with each tick.
            StopAnimation();
        });
}

// Can be called at any time. Without the test, a call with no play running would reset the timer
// and bring back an axis display saved in some earlier run.
void SunnyPaletteControl::StopAnimation() {
    if (!playing_)
        return;
    playTime_ = playStart_;
    // The time kept and saved is the slider's, to the nearest ten minutes, and not the exact
    // second at which the play was stopped.
    sunTime_ = SliderSeconds(SunTimeSld->Value());
    SaveSettingsToFile();
    if (FormTimer* t = MainTimer()) {
        t->SetEnabled(false);
        t->SetInterval(60000);
        t->SetEnabled(true);
    }
    SetAxisDisplay(savedAxisDisplay_);
    SetAllPanesPainted(true);
    QW_MAIN::RedrawAllViews();
    playing_ = false;
    PalSunPlayBtn->SetPressed(false);
    PalSunnyBtn->SetEnabled(true);
}

// --- the sunlight check ---------------------------------------------------------------------

void SunnyPaletteControl::PalSunnyBtn_Click() {
    if (playing_) {
        PalSunnyBtn->SetPressed(false);
        return;
    }
    PalSunnyBtn->SetPressed(!PalSunnyBtn->Pressed());
    if (!PalSunnyBtn->Pressed()) {
        ClearCheckPoint();
        RefreshAll();
        HideCheckMarker();
    }
    SunshineTimeLabel->setVisible(PalSunnyBtn->Pressed() && simulationMode_ == 1);
    ShadowTimeLabel->setVisible(PalSunnyBtn->Pressed() && simulationMode_ == 1);
    if (SunnyBtnClicked)
        SunnyBtnClicked(PalSunnyBtn->Pressed());
}

// Takes window coordinates, settles the point, then computes and shows its day. With the dialog,
// the user may replace the picked height while x and y stay as picked; without it the picked
// surface is used as it is.
void SunnyPaletteControl::SetPosition(int32_t x, int32_t y, bool showDialog) {
    PickCheckPoint(x, y);
    if (showDialog) {
        // The dialog asks the height in millimetres; the point itself is in the display unit.
        Diag_SLSetUp* d = NewForm<Diag_SLSetUp>();
        float picked = checkPoint_.z;
        d->SetCheckHeight(QW_MAIN::FromDisplayUnit(picked));
        const int32_t ok =
            d->Execute(MainWindowForm::IsLoaded() ? &MainWindowForm::Instance() : nullptr);
        // The height is taken before the form is unloaded, and for a cancelled dialog it goes
        // unused.
        float height = d->CheckHeight();
        d->Unload();
        // Cancelling removes the marker and leaves the labels and the graph as they were, since
        // nothing has been computed for the new point.
        if (ok == 0) {
            QW_MAIN::ShowMarkerSphere(0, {}, false);
            SetBusyFlag(0);
            return;
        }
        checkPoint_.z = QW_MAIN::ToDisplayUnit(height);
        // The point lies a millimetre above the height given; the normal keeps its direction.
        float lift = 1;
        // One vector does two jobs: it is the lift added to the point and the upward normal. Its
        // length does no harm, as ComputeSunlightAtPoint normalises it.
        checkNormal_ = {0, 0, QW_MAIN::ToDisplayUnit(lift)};
        QW_UTIL::VectorAdd(checkPoint_, checkPoint_, checkNormal_);
    }
    ShowCheckMarker();
    CalcSunshine();
    UpdateTimeLabels();
    DrawGraph();
}

void SunnyPaletteControl::PickCheckPoint(int32_t x, int32_t y) {
    int16_t pane = 2;
    float fx = float(x), fy = float(y);
    QW_UTIL::Vector3D w, dir, origin;
    QW_MAIN::GetViewRay(pane, fx, fy, w, dir, origin);
    // The fallback when nothing lies below: the point on the ground at height 0, facing up.
    checkPoint_ = {w.x, w.y, 0};
    checkNormal_ = {0, 0, 1};
    // The pick goes straight down from the ray's origin and is limited to the current level's
    // part. An origin at height 5000 with the first face 4200 away gives a point at 800.
    const KxVec3 o = QW_UTIL::ToKx(origin), d{0, 0, -1};
    int32_t part = 0, model = 0, shape = 0, a = 0, b = 0, c = 0, parent = 0;
    float distance = 0;
    Kxi_Select(CurrentSelection().LevelPart, &o, &d, 0x10000, &part, &model, &shape, &a, &b, &c,
               &distance);
    if (Kxi_SortSelect(&part, &model, &shape, &a, &b, &c, &parent, &distance) >= 0)
        checkPoint_ = {origin.x, origin.y, origin.z - distance};
}

// The zero normal matters as much as the point: it tells ComputeSunlightAtPoint to leave the angle
// to a surface out of the reckoning.
void SunnyPaletteControl::ClearCheckPoint() { checkPoint_ = checkNormal_ = {}; }

void SunnyPaletteControl::ShowCheckMarker() { QW_MAIN::ShowMarkerSphere(0, checkPoint_, true); }

void SunnyPaletteControl::HideCheckMarker() { QW_MAIN::ShowMarkerSphere(0, {}, false); }

void SunnyPaletteControl::CancelDiag() {
    if (Shell().CommandMode == CommandMode::SunlightCheckPoint && PalSunnyBtn->Pressed()) {
        ClearCheckPoint();
        RefreshAll();
        HideCheckMarker();
    }
    PalSunnyBtn->SetPressed(false);
}

void SunnyPaletteControl::CalcSunshine() {
    std::vector<float> series;
    // Roofs are switched on for the computation so that they cast their shade even when the view
    // hides them; the view's own display mode is put back right after.
    Kxi_SetPartsDispMode(StoredNumber(RoofDisplay::Shown));
    const int32_t n = QW_MAIN::ComputeSunlightAtPoint(
        series, locations_.Latitude(locationIndex_), locations_.Longitude(locationIndex_),
        float(season_), checkPoint_, checkNormal_, lighting::NorthDirection(), 0, 86399, 60);
    Kxi_SetPartsDispMode(StoredNumber(View().PartsDispMode));
    AnalyseSunshine(series, n, 0, 60);
}

// Reads the day as one run: entries below 0 at the front are night, and the run ends at the next
// one or at n. If it spans samples 300 to 1139 at 60 seconds, sunrise is 18000 (5:00) and sunset
// 68400 (19:00); with 600 of its 840 samples above the threshold, sunshine is 36000 and shadow
// 14400. A series without daylight gives no duration, and both times fall on n * step.
void SunnyPaletteControl::AnalyseSunshine(const std::vector<float>& series, int32_t n,
                                          int32_t start, int32_t step) {
    int32_t i = 0;
    while (i < n && series[size_t(i)] < 0)
        ++i;
    int32_t day = 0, sun = 0, j = i;
    for (; j <= n - 1 && series[size_t(j)] >= 0; ++j) {
        ++day;
        if (series[size_t(j)] > sunThreshold_)
            ++sun;
    }
    // The scaled copy serves the graph alone; the counts above were taken from the raw values.
    graphValues_ = ScaleSeries(series);
    sunshine_ = sun * step;
    shadow_ = (day - sun) * step;
    sunrise_ = (start + i) * step;
    sunset_ = (start + j) * step;
    sampleStart_ = start;
    sampleStep_ = step;
    graphStart_ = playStart_;
    graphEnd_ = playEnd_;
}

// Lifts weak light so that it can be told apart in the graph while both ends stay fixed: 0 remains
// 0, 1 remains 1, and 0.5 becomes log10(5.5), about 0.74. The -1 of the night passes through
// unchanged.
std::vector<float> SunnyPaletteControl::ScaleSeries(const std::vector<float>& series) {
    std::vector<float> out(series);
    for (float& v : out)
        if (v > 0)
            v = static_cast<float>(std::log10(1 + 9 * double(v)));
    return out;
}

// Runs from a dark orange at 0 to a pale yellow at 1; 0.5 gives 226, 172, 45. The caller keeps
// negative values away.
QColor SunnyPaletteControl::BlendColor(float v) {
    const auto mix = [v](int weak, int full) { return rt::CLng((1 - v) * weak + v * full); };
    return Colour(mix(196, 255), mix(126, 217), mix(0, 90));
}

// An hour of the clock, so 86400 reads 0 again; durations are divided separately in
// UpdateTimeLabels.
int32_t SunnyPaletteControl::SecondsToHour(int32_t s) { return s < 0 ? 0 : (s / 3600) % 24; }
int32_t SunnyPaletteControl::SecondsToMinute(int32_t s) { return s < 0 ? 0 : (s / 60) % 60; }

void SunnyPaletteControl::UpdateTimeLabels() {
    // Times of day read hours of the 24-hour clock; a duration counts its whole hours, so a whole
    // day of sun or of shadow reads 24 hours, not 0. Only the hours and their unit differ.
    const auto text = [](int32_t hours, const QString& unit, int32_t s) {
        return rt::Format(hours, QStringLiteral("#0")) + unit +
               rt::Format(SecondsToMinute(s), QStringLiteral("00")) + QStringLiteral("分");
    };
    const auto clock = [&text](int32_t s) { return text(SecondsToHour(s), QStringLiteral("時"), s); };
    const auto span = [&text](int32_t s) {
        return text(s < 0 ? 0 : s / 3600, QStringLiteral("時間"), s);
    };
    SunriseTimeLabel->setText(clock(sunrise_));
    SunsetTimeLabel->setText(clock(sunset_));
    SunshineTimeLabel->setText(span(sunshine_));
    ShadowTimeLabel->setText(span(shadow_));
    const bool check = PalSunnyBtn->Pressed() && simulationMode_ == 1;
    SunshineTimeLabel->setVisible(check);
    ShadowTimeLabel->setVisible(check);
}

void SunnyPaletteControl::DrawGraph() {
    rt::TrapAndReport(
        [&] {
            PictureBox& g = *GraphDrawArea;
            g.SetBackColor(rt::RGB(228, 228, 228));
            g.Cls();
            // Clearing the area leaves its own picture, as a cleared picture box keeps its picture.
            if (!graphBack_.isNull())
                QPainter(&g.Image()).drawImage(0, 0, graphBack_);
            const int w = g.width(), h = g.height();
            const int x0 = 6, y0 = rt::CLng((h - 32) * 0.5 + 16), W = w - 12;
            // An empty or reversed range has no scale to draw on, so the plain background is shown
            // and the divisions below are never reached.
            if (graphEnd_ <= graphStart_) {
                g.Refresh();
                return;
            }
            QPainter p(&g.Image());
            QFont f = p.font();
            f.setPixelSize(12);
            p.setFont(f);
            const QColor frame = simulationMode_ ? Colour(120, 120, 120) : Colour(152, 152, 152);
            p.setPen(frame);
            const int32_t h0 = SecondsToHour(graphStart_), h1 = SecondsToHour(graphEnd_);
            // Each full hour gets its number centred on its place in the frame. With hours 4 to 20
            // in a width of 230, the number 12 has k = 8 and is centred at 8 * 230 / 16 + 6 = 121.
            // The test h1 > h0 also guards the division.
            for (int32_t k = 0; k <= h1 - h0 && h1 > h0; ++k) {
                const QString t = QString::number(h0 + k);
                const int left = rt::CLng(double(k) * W / (h1 - h0) + 6 -
                                          p.fontMetrics().horizontalAdvance(t) / 2.0);
                p.drawText(QRect(left, y0 - 16, W + 6 - left, 16), Qt::TextDontClip, t);
            }
            // The frame runs from (x0 - 1, y0 - 1) to (x0 + W + 1, y0 + 21), both corners in:
            // a one-pixel outline of a rectangle covers one column and one row past its right
            // and bottom, so W + 2 by 22 is stroked on exactly those corners, and its fill stays
            // under the stroke.
            const QRect box(x0 - 1, y0 - 1, W + 2, 22);
            if (simulationMode_ == 0) {
                p.fillRect(box, Colour(173, 172, 172));
                p.drawRect(box);
            } else {
                p.drawRect(box);
                // Turns seconds into sample numbers: with 60 seconds a sample from midnight, a
                // graph from 14400 to 72000 starts at sample 240 and shows 960 of them.
                const int32_t first = (graphStart_ - sampleStart_) / sampleStep_;
                const int32_t count = (graphEnd_ - graphStart_ - sampleStart_) / sampleStep_;
                const float s = count > 0 ? float(W) / count : 0;
                const bool check = PalSunnyBtn->Pressed();
                for (int32_t i = 0; i < count; ++i) {
                    const size_t at = size_t(first + i);
                    // A sample past the end of the series is drawn as night, so a graph drawn
                    // before any computation stays within the vector.
                    const float v = at < graphValues_.size() ? graphValues_[at] : -1;
                    QColor c;
                    if (v < 0)
                        c = Colour(2, 1, 1);
                    else if (!check)
                        c = Colour(244, 192, 50);
                    else if (v < sunThreshold_)
                        c = Colour(160, 160, 140);
                    else
                        c = BlendColor(v);
                    // A box from (x, y0) to (x + 1, y0 + 20), both corners in: the bars fill
                    // the frame's inside from its top row to its bottom row.
                    p.fillRect(QRect(rt::CLng(s * i + x0), y0, 2, 21), c);
                }
            }
            // The painter has to let go of the image before the box is refreshed from it.
            p.end();
            g.Refresh();
        },
        [](const rt::Error&) { rt::Err.Clear(); });
}

} // namespace tessaline
