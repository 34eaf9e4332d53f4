/*
 * Modal dialog that turns a season, an hour and a prefecture into the sun's heading and elevation.
 * Form_Load restores the last choice from the registry, and OKButton_Click checks the input,
 * calculates the angles, passes them to the main light dialog if that is open, and saves the
 * choice. The angles and the result live in the shared lighting state, so Execute can read them
 * after the form has unloaded itself.
 */
#include "lighting/Lit_SunDirect.h"

#include "lighting/LIT_MAIN.h"
#include "lighting/LightingState.h"
#include "lighting/Lit_MainForm2.h"
#include "lighting/SunPosition.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/FormPlacement.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace tessaline {

namespace {
Lit_SunDirectValues& Values() {
    return Lighting().SunDirect;
}
// A twip is 1/1440 inch, so 15 of them make a pixel at 96 dpi. The form's 4095 by 1950 twips
// become 273 by 130 pixels.
constexpr int kTwips = 15;
int32_t ReadLong(int32_t key, const char* name, int32_t fallback) {
    if (Kxi_RegCheckValue(key, name) != 0)
        return fallback;
    // Starting from the fallback gives a usable number even if the read below writes nothing.
    int32_t v = fallback;
    Kxi_RegGetValueLong(key, name, &v);
    return v;
}
} // namespace

Lit_SunDirect::Lit_SunDirect() : Form(QStringLiteral("Lit_SunDirect")) {
    setWindowTitle(QStringLiteral("太陽方向指定"));
}

void Lit_SunDirect::CreateControls() {
    // Twips of the design, in pixels.
    auto at = [](QWidget* w, int l, int t, int wd, int h) {
        w->setGeometry(l / kTwips, t / kTwips, wd / kTwips, h / kTwips);
    };
    setFixedSize(4095 / kTwips, 1950 / kTwips);
    SeasonLabel = new QLabel(QStringLiteral("季節:"), this);
    at(SeasonLabel, 240, 150, 900, 255);
    const char16_t* seasons[3] = {u"春・秋(&F)", u"夏(&S)", u"冬(&W)"};
    const int lefts[3] = {1200, 2280, 3120}, widths[3] = {975, 855, 735};
    for (int16_t i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QString::fromUtf16(seasons[i]), this);
        Option1.Add(i, o);
        at(o, lefts[i], 120, widths[i], 255);
    }
    timeLabel = new QLabel(QStringLiteral("時刻(&T):"), this);
    at(timeLabel, 240, 540, 660, 255);
    TimeCombo = new QComboBox(this);
    TimeCombo->setObjectName(QStringLiteral("TimeCombo"));
    at(TimeCombo, 1200, 480, 735, 300);
    timeLabel->setBuddy(TimeCombo);
    Label1 = new QLabel(QStringLiteral("時ごろ"), this);
    at(Label1, 2040, 600, 735, 255);
    PrefectureLabel = new QLabel(QStringLiteral("所在地(&P):"), this);
    at(PrefectureLabel, 240, 1020, 900, 375);
    PrefectureCombo = new QComboBox(this);
    PrefectureCombo->setObjectName(QStringLiteral("PrefectureCombo"));
    at(PrefectureCombo, 1200, 960, 1335, 300);
    PrefectureLabel->setBuddy(PrefectureCombo);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    at(OKButton, 480, 1440, 1335, 375);
    CancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    at(CancelButton, 2280, 1440, 1335, 375);
    SetDefaultButton(OKButton);
    SetCancelButton(CancelButton);
    rt::Connect(OKButton, &QPushButton::clicked, this,
                QStringLiteral("Lit_SunDirect.OKButton_Click"), [this] { OKButton_Click(); });
    rt::Connect(CancelButton, &QPushButton::clicked, this,
                QStringLiteral("Lit_SunDirect.CancelButton_Click"),
                [this] { CancelButton_Click(); });
}

void Lit_SunDirect::LoadSunSettings(int32_t& season, int32_t& hour, int32_t& prefecture) {
    // SaveSunSettings sets the same root and opens the same key; the two must stay in step, or
    // saved choices are not found again.
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    season = ReadLong(key, "SunDirSeason", 1);
    hour = ReadLong(key, "SunDirTime", 10);
    prefecture = ReadLong(key, "SunDirPrefecture", kTokyoIndex);
    Kxi_RegCloseKey(key);
}

void Lit_SunDirect::SaveSunSettings(int32_t season, int32_t hour, int32_t prefecture) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegSetValueLong(key, "SunDirSeason", season);
    Kxi_RegSetValueLong(key, "SunDirTime", hour);
    Kxi_RegSetValueLong(key, "SunDirPrefecture", prefecture);
    Kxi_RegCloseKey(key);
}

void Lit_SunDirect::Form_Load() {
    int32_t season = 0, hour = 0, prefecture = 0;
    LoadSunSettings(season, hour, prefecture);
    // Reverses the season numbers of OKButton_Click: 0 gives option 0, 6 gives option 1 and 18
    // gives option 2. The default 1 from LoadSunSettings falls outside both ranges and gives
    // option 0.
    const int16_t option = season >= 3 && season <= 8 ? 1 : season >= 15 && season <= 20 ? 2 : 0;
    Option1(option).setChecked(true);
    TimeCombo->clear();
    for (int h = 4; h <= 20; ++h)
        TimeCombo->addItem(QString::number(h));
    // The list runs from 4 to 20, so the index is the hour less 4: 14 selects index 10. A saved
    // hour outside the list, such as 25, falls back to index 6, which is 10 o'clock.
    TimeCombo->setCurrentIndex(hour - 4 >= 0 && hour - 4 < TimeCombo->count() ? hour - 4 : 6);
    PrefectureCombo->clear();
    for (int32_t i = 0; i < kPrefectureCount; ++i)
        PrefectureCombo->addItem(QString::fromUtf16(PrefectureAt(i).name));
    PrefectureCombo->setCurrentIndex(
        prefecture >= 0 && prefecture < PrefectureCombo->count() ? prefecture : kTokyoIndex);
}

int16_t Lit_SunDirect::Execute(float& direction, float& elevation) {
    // Cleared before showing, so a result left by an earlier run cannot pass for an OK. The two
    // angles are filled in whatever the result, so a caller has to test for -1 before using them.
    Values().result_ = 0;
    Instance().ShowModal();
    direction = Values().direction_;
    elevation = Values().elevation_;
    return Values().result_;
}

void Lit_SunDirect::OKButton_Click() {
    // Set ahead of the checks. A refused input leaves the dialog open with -1 in place, which is
    // why CancelButton_Click writes 0 again.
    Values().result_ = -1;
    const int32_t season = Option1(0).isChecked() ? 0 : Option1(1).isChecked() ? 6 : 18;
    const double hour = rt::Val(TimeCombo->currentText());
    if (hour < 4 || hour > 20) {
        rt::MsgBox(QStringLiteral("時刻は4～20までの数字を入力してください。"), 48,
                   Shell().AppProductName);
        return;
    }
    const int index = PrefectureCombo->currentIndex();
    if (index < 0 || index > 46) {
        rt::MsgBox(QStringLiteral("所在地に不正な値が入力されています。再度入力してください。"), 48,
                   Shell().AppProductName);
        return;
    }
    // The local copies start from the held angles and are stored only when CalcSunDirection
    // returns true; otherwise the earlier angles stay. The hour goes in as seconds, so 10 becomes
    // 36000.
    float dir = Values().direction_, ele = Values().elevation_;
    if (CalcSunDirection(PrefectureAt(index).latitude, PrefectureAt(index).longitude, season,
                         static_cast<float>(hour * 3600), dir, ele)) {
        Values().direction_ = dir;
        Values().elevation_ = ele;
    }
    if (Shell().LightDialogOpen)
        if (Lit_MainForm2* d = Lit_MainForm2::InstanceIfLoaded()) {
            float a = Values().direction_, e = Values().elevation_;
            d->Lit_SetDirection(a);
            d->Lit_SetElevation(e);
        }
    // Reads the combo before the form unloads. Adding 4 turns the index back into the hour that
    // Form_Load expects.
    SaveSunSettings(season, TimeCombo->currentIndex() + 4, index);
    done(1);
    Unload();
}

void Lit_SunDirect::CancelButton_Click() {
    Values().result_ = 0;
    done(2);
    Unload();
}

void Lit_SunDirect::Form_Unload(int16_t&) {
    // Hidden first, so this window is out of the way when the light dialog is put on top again.
    hide();
    if (Shell().LightDialogOpen)
        if (Lit_MainForm2* d = Lit_MainForm2::InstanceIfLoaded())
            QW_MAIN::SetWindowZOrder(d, QW_MAIN::kHwndTopmost);
}

} // namespace tessaline
