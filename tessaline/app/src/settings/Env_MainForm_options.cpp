// The environment dialog's program pages: drawing modes and subdivision, saving, walk
// operation and the other options, kept in run-time values and the registry.
#include "app/Env_MainForm.h"

#include "Env_MainForm_detail.h"

#include "channel/CommandForm_requests.h"
#include "documents/qw_main_plan.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/qw_main/environment.h"
#include "shell/qw_main/input_checks.h"
#include "shell/qw_main/settings.h"
#include "ui/NaviInfoClass.h"
#include "view/MainWindow_viewcmds.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/FormTimer.h>
#include <qtforms/rt_format.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <cmath>

namespace tessaline {

using env_detail::S;

namespace {
// Fills the controls of the program pages from the stored settings and writes them back, in
// matching Load and Update pairs, so an index or value mapping changed in one half must change in
// the other. The Load half also notes in changed_ and divideLenAtOpen_ what the dialog started
// from, and the handlers and the Update half use these to decide what to skip or put back. Small
// handlers in between check a box as it loses focus or enable dependent controls. The controls
// must exist before a Load method runs, since their pointers are used without a test.
constexpr int32_t kInvisiblePartsShadow = 65537;
// Separate bits of the one number kept as the registry value Shading. With neither kWireFrame nor
// kShadingOnly set, dragging draws shading and textures.
constexpr int32_t kWireFrame = 1, kShadingOnly = 2, kFollowDrag = 4, kWalkAsDrag = 8;

// How a stored value ticks its check: any value but 0, only 0 (the "do not show again" values
// read the other way round), or only 1.
enum class TickedWhen { NonZero, Zero, One };
// The check is held as a pointer to a dialog member, so one constant table serves the loading and
// the saving loop alike. def is the value taken when the registry has none.
struct Flag {
    const char* name;
    int32_t def;
    QCheckBox* Env_MainForm::*box;
    TickedWhen ticked;
};
// A row is all a further check needs to be loaded and saved here, as long as a page creates its
// box first.
const Flag kOtherFlags[] = {
    {"ShowWizardDeleteDialog", 1, &Env_MainForm::WizardDialogCheck, TickedWhen::NonZero},
    {"AutoDownload", 0, &Env_MainForm::InetDialogCheck, TickedWhen::NonZero},
    {"SLDiagGuideNoMoreShow", 0, &Env_MainForm::SunlightDiagGuideCheck, TickedWhen::Zero},
    {"ICDiagGuideNoMoreShow", 0, &Env_MainForm::InteriorDiagGuideCheck, TickedWhen::Zero},
    {"ShowSectionDialog", 1, &Env_MainForm::SectionDialogCheck, TickedWhen::One},
    {"ShowOutputRangeStepGuide", 0, &Env_MainForm::OutputRangeGuideCheck, TickedWhen::NonZero},
};
// A stored 2 shows the three rules apart: NonZero ticks the box, Zero and One leave it clear.
bool Ticked(TickedWhen rule, int32_t v) {
    return rule == TickedWhen::Zero ? v == 0 : rule == TickedWhen::One ? v == 1 : v != 0;
}
} // namespace

// ---- drawing modes and subdivision ----

void Env_MainForm::LoadDrawingModes() {
    // Level 1 puts one extra entry with shadows at the head of the drag and walk lists, which
    // moves the later entries down by one. The index sums here and in UpdateDrawingModes rest on
    // that shift.
    const int32_t s = shadowLevel_;
    SyncroDrawModeCombo->clear();
    SyncroDrawModeCombo->addItems({S(u"ドラッグ移動中、常に他の図面に反映（標準）"),
                                   S(u"ドラッグ移動終了後に他の図面に反映")});
    DragPerseModeCombo->clear();
    if (s == 1)
        DragPerseModeCombo->addItem(S(u"シェイディング、テクスチャ、影ともにオン"));
    DragPerseModeCombo->addItems({S(u"シェイディング、テクスチャともにオン（標準）"),
                                  S(u"シェイディングのみオン"),
                                  S(u"ワイヤフレーム（描画省略しない）"),
                                  S(u"ワイヤフレーム（形状を一部省略）"),
                                  S(u"ワイヤフレーム（パーツを一部省略）")});
    WalkPersModeCombo->clear();
    if (s == 1)
        WalkPersModeCombo->addItems({S(u"常にシェイディング、テクスチャ、影ともにオン（標準）"),
                                     S(u"常にシェイディング、テクスチャともにオン")});
    else
        WalkPersModeCombo->addItem(S(u"常にシェイディング、テクスチャともにオン") + S(u"(標準)"));
    WalkPersModeCombo->addItem(S(u"ウォークスルー時にも上の設定を用いる"));

    const int32_t f = Shell().ShadingMode;
    // The three wireframe entries stand for levels 0 to 2, so the clamp keeps the index inside the
    // list.
    const int32_t lod = std::clamp(Kxi_GetLevelOfDetail(), 0, 2);
    SyncroDrawModeCombo->setCurrentIndex((f & kFollowDrag) ? 0 : 1);
    if (s == 1)
        WalkPersModeCombo->setCurrentIndex(Shell().ShadowInWalking ? 0 : (f & kWalkAsDrag) ? 2 : 1);
    else
        WalkPersModeCombo->setCurrentIndex((f & kWalkAsDrag) ? 1 : 0);
    // Shadows win over the mode bits. With s = 1, no drag shadow, kWireFrame set and lod 1, d is
    // 4; with s = 0 the same state gives 3.
    int d = 0;
    if (s == 1)
        d = Shell().ShadowInDragging ? 0 : (f & kWireFrame) ? lod + 3 : (f & kShadingOnly) ? 2 : 1;
    else
        d = (f & kWireFrame) ? lod + 2 : (f & kShadingOnly) ? 1 : 0;
    DragPerseModeCombo->setCurrentIndex(d);
    // Filling the list counts as a choice, and the two shadow flags are written on every OK.
    changed_.drawingModes = true;
    changed_.invisibleShadow = false;
    CastInvisShadowCheck->setChecked(Kxi_GetDrawOption(kInvisiblePartsShadow) != 0);
    // A ticked box counts as changed even if nobody touches it, so any non-zero option found here
    // is written back as 3 on update.
    if (CastInvisShadowCheck->isChecked())
        changed_.invisibleShadow = true;
    // Kept as the value to return to after a bad entry and to compare with on update.
    divideLenAtOpen_ = static_cast<float>(QW_MAIN::GetDivideLenMax());
    divText->setText(rt::Format(divideLenAtOpen_, QStringLiteral("####0")));
    const bool divisible = CommandForm::getDividFlg();
    divText->setEnabled(divisible);
    divWarningLabel->setVisible(!divisible);
}

// Works only on the text; the new length is applied in UpdateDrawingModes. A rejected entry goes
// back to the length at opening, not to the last accepted one: opened at 1000, changed to 2000 and
// then to 50, the box shows 1000 again.
void Env_MainForm::divText_LostFocus() {
    if (!divText->isEnabled() || closing_)
        return;
    float prev = divideLenAtOpen_, min = 300, max = 100000;
    QString fmt = QStringLiteral("####0");
    uint32_t owner = 0;
    QW_MAIN::CheckSingleInput(*divText, prev, min, max, fmt, owner);
    if (QW_MAIN::GetInputCheckResult() != QW_MAIN::kInputValid)
        divText->setText(rt::Format(divideLenAtOpen_, fmt));
}

void Env_MainForm::UpdateDrawingModes() {
    const int32_t s = shadowLevel_;
    const int d = DragPerseModeCombo->currentIndex();
    const int w = WalkPersModeCombo->currentIndex();
    const int y = SyncroDrawModeCombo->currentIndex();
    // Turns the list positions back into bits. With s = 1, d = 4, w = 2 and y = 0 this is 1 + 0 +
    // 4 + 8 = 13, and the level below becomes 4 - 1 - 2 = 1.
    const int32_t f = (d >= s + 2 ? kWireFrame : 0) + (d == s + 1 ? kShadingOnly : 0) +
                      (y == 0 ? kFollowDrag : 0) + (w == s + 1 ? kWalkAsDrag : 0);
    const int32_t key = Kxi_RegOpenKey("Environment");
    // Only a wireframe entry carries a level of detail; for the shaded entries the earlier level
    // stays as it is.
    if (d > s + 1) {
        const int32_t lod = d - s - 2;
        Kxi_SetLevelOfDetail(lod);
        Kxi_RegSetValueLong(key, "LODLevel", lod);
    }
    // The drawing-mode bits as the start-up and the drag drawing read them.
    SetShadingMode(static_cast<int16_t>(f));
    Kxi_RegSetValueLong(key, "Shading", f);
    if (changed_.invisibleShadow) {
        const int32_t v = CastInvisShadowCheck->isChecked() ? 3 : 0;
        Kxi_RegSetValueLong(key, "CastInvisiblePartsShadow", v);
        Kxi_SetDrawOption(kInvisiblePartsShadow, v);
    }
    // Without shadow level 1 the first entry is the plain shaded one, so index 0 must not switch
    // shadows on.
    SetShadowInDragging((s == 1 && d == 0) ? 1 : 0);
    SetShadowInWalking((s == 1 && w == 0) ? 1 : 0);
    // The registry holds the opposite sense: a run-time flag of 1 is stored as 0.
    Kxi_RegSetValueLong(key, "DisableShadowInDragging", 1 - Shell().ShadowInDragging);
    Kxi_RegSetValueLong(key, "DisableShadowInWalking", 1 - Shell().ShadowInWalking);
    Kxi_RegCloseKey(key);
    const float typed = env_detail::Number(divText->text(), divideLenAtOpen_);
    // Dividing runs only for a changed length, and the new length is set before it starts.
    if (divText->isEnabled() && typed != divideLenAtOpen_) {
        QW_MAIN::SetDivideLenMax(static_cast<int32_t>(std::lround(typed)));
        QW_MAIN::DividePlanParts(-1);
    }
}

// ---- save ----

void Env_MainForm::LoadAutoSave() {
    const int32_t key = Kxi_RegOpenKey("Environment");
    int32_t v = 0;
    // A value that is missing or cannot be read leaves the run-time setting as it was.
    if (Kxi_RegCheckValue(key, "AutoSaveInterval") == 0 &&
        Kxi_RegGetValueLong(key, "AutoSaveInterval", &v) == 0)
        SetAutoSaveInterval(v);
    if (Kxi_RegCheckValue(key, "LastFolder") == 0 && Kxi_RegGetValueLong(key, "LastFolder", &v) == 0)
        SetLastFolder(v);
    Kxi_RegCloseKey(key);
    // An interval of 0 means autosave is off. The box then shows 10, so switching it on starts
    // from a usable number.
    const bool on = Shell().AutoSaveInterval != 0;
    AutoSaveSwitch->setChecked(on);
    AutoSaveIntervalText->setText(on ? QString::number(Shell().AutoSaveInterval)
                                     : QStringLiteral("10"));
    AutoSaveIntervalText->setEnabled(on);
    SaveFolder(Shell().LastFolder != 0 ? 1 : 0).setChecked(true);
}

void Env_MainForm::AutoSaveSwitch_Click() {
    AutoSaveIntervalText->setEnabled(AutoSaveSwitch->isChecked());
}

namespace {
int32_t CheckedInterval(QLineEdit& box) {
    int32_t prev = 10, min = 1, max = 60;
    uint32_t owner = 0;
    return QW_MAIN::CheckLongInput(box, prev, min, max, owner);
}
// A new interval takes effect at once: the autosave minute timer runs while one is set.
void ApplyAutoSave(int32_t minutes) {
    SetAutoSaveInterval(minutes);
    // The main window may not be loaded or may have no timer yet. The tick is 60000 whatever the
    // number of minutes, and for 0 the timer is left alone here.
    if (MainWindowForm* w = MainWindowForm::InstanceIfLoaded(); w && w->MainTimer && minutes != 0)
        w->MainTimer->SetInterval(60000);
}
} // namespace

// The box's focus also goes when the dialog itself goes (its close box, Escape): that is no
// leaving of the box, and what was typed then is neither checked nor taken.
void Env_MainForm::AutoSaveIntervalText_LostFocus() {
    if (AutoSaveIntervalText->isEnabled() && !closing_)
        ApplyAutoSave(CheckedInterval(*AutoSaveIntervalText));
}

// With the switch off the interval box is not checked at all and 0 is stored. The registry gets
// the values read back from the shell, so it follows what the setters kept.
void Env_MainForm::UpdateAutoSave() {
    ApplyAutoSave(AutoSaveSwitch->isChecked() ? CheckedInterval(*AutoSaveIntervalText) : 0);
    SetLastFolder(SaveFolder(1).isChecked() ? 1 : 0);
    const int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegSetValueLong(key, "AutoSaveInterval", Shell().AutoSaveInterval);
    Kxi_RegSetValueLong(key, "LastFolder", Shell().LastFolder);
    Kxi_RegCloseKey(key);
}

// ---- walk operation ----

void Env_MainForm::LoadWalkOperation() {
    // WalkOperateMode decides first; WalkClickMode only tells entries 1 and 2 apart.
    WalkOperationCombo->setCurrentIndex(Shell().WalkOperateMode == 1 ? 0
                                        : Shell().WalkClickMode == 1 ? 1
                                                                     : 2);
    changed_.walkOperation = false;
}

void Env_MainForm::UpdateWalkOperation() {
    if (!changed_.walkOperation)
        return;
    const int e = WalkOperationCombo->currentIndex();
    // Entry 0 leaves WalkClickMode untouched, yet both values are written below.
    if (e == 0) {
        SetWalkOperateMode(1);
    } else {
        SetWalkOperateMode(0);
        SetWalkClickMode(e == 1 ? 1 : 0);
    }
    const int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegSetValueLong(key, "WalkClickMode", Shell().WalkClickMode);
    Kxi_RegSetValueLong(key, "WalkOperateMode", Shell().WalkOperateMode);
    Kxi_RegCloseKey(key);
}

// ---- other options ----

void Env_MainForm::LoadOtherOptions() {
    const int32_t key = Kxi_RegOpenKey("Environment");
    for (const Flag& f : kOtherFlags) {
        // With no ICDiagGuideNoMoreShow stored, v is the default 0 and the Zero rule ticks the
        // guide's box.
        const int32_t v = GetRegLongDefault(key, QString::fromLatin1(f.name), f.def, false);
        (this->*f.box)->setChecked(Ticked(f.ticked, v));
    }
    Kxi_RegCloseKey(key);
    ShowTwoPointDialogCheck->setChecked(Viw_TwoPnt::GetShowGuide());
    ShowLinePathDialogCheck->setChecked(Viw_LinePath::GetShowGuide());
    NaviInfoClass& navi = NaviInfo();
    // Any other mode leaves both options as they were. The handler is called by hand because
    // setChecked does not raise clicked.
    if (navi.NaviViewChangeMode() == 0 || navi.NaviViewChangeMode() == 1) {
        NaviOption(navi.NaviViewChangeMode()).setChecked(true);
        NaviOption_Click();
    }
    LinkWithNaviCheck(0).setChecked(navi.LinkWithNavi(0) != 0);
    LinkWithNaviCheck(1).setChecked(navi.LinkWithNavi(1) != 0);
    DrawLinesModeCheck->setChecked(View().DrawLinesMode == 1);
}

// The two link checks can be used unless option 0 is chosen. Disabling them keeps their ticks, and
// UpdateOtherOptions still saves these.
void Env_MainForm::NaviOption_Click() {
    const bool fixed = !NaviOption(0).isChecked();
    LinkWithNaviCheck(0).setEnabled(fixed);
    LinkWithNaviCheck(1).setEnabled(fixed);
}

void Env_MainForm::UpdateOtherOptions() {
    const int32_t key = Kxi_RegOpenKey("Environment");
    for (const Flag& f : kOtherFlags) {
        const bool on = (this->*f.box)->isChecked();
        // The reverse of Ticked, reduced to 0 and 1: a ticked box under the Zero rule is stored as
        // 0, a clear one as 1.
        Kxi_RegSetValueLong(key, f.name, (f.ticked == TickedWhen::Zero ? !on : on) ? 1 : 0);
    }
    NaviInfoClass& navi = NaviInfo();
    // If neither option is chosen, the mode is left as it is.
    if (NaviOption(0).isChecked())
        navi.SetNaviViewChangeMode(0);
    else if (NaviOption(1).isChecked())
        navi.SetNaviViewChangeMode(1);
    navi.SetLinkWithNavi(0, LinkWithNaviCheck(0).isChecked() ? 1 : 0);
    navi.SetLinkWithNavi(1, LinkWithNaviCheck(1).isChecked() ? 1 : 0);
    const int32_t lines = DrawLinesModeCheck->isChecked() ? 1 : 0;
    Kxi_RegSetValueLong(key, "DrawLinesMode", lines);
    QW_MAIN::SetDrawLinesMode(lines);
    Kxi_RegCloseKey(key);
    Viw_TwoPnt::SetShowGuide(ShowTwoPointDialogCheck->isChecked());
    Viw_LinePath::SetShowGuide(ShowLinePathDialogCheck->isChecked());
}

} // namespace tessaline
