/*
 * Runs a modal dialog for six display effects: colour vision, cataract, and four on/off effects.
 * Execute copies the caller's values into atOpening_, shows them in the controls, waits for OK or
 * Cancel to fill result_, and copies that back before unloading the form. One instance serves all
 * calls, and a flag in the view state keeps a second call out while it is open. The two
 * simulations are disabled when the environment cannot show them, and the caller is told through
 * Execute's return value.
 */
#include "view/Env_SimForm.h"

#include "shell/ShellState.h"
#include "view/ViewState.h"
#include "shell/qw_main/settings.h"
#include "ui/SliderControl.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_trap.h>

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace tessaline {

namespace {
constexpr int32_t kPhongShading = 2097152;
// The position here is the item's index throughout: in Check, Pic, atOpening_, result_ and the
// caller's status. Reordering the texts alone would mislabel the values.
const char* const kItems[6] = {"色覚シミュレーション", "白内障シミュレーション", "ワイヤーフレーム",
                               "輪郭線強調",           "ホワイトモデル",         "断面"};
const char* const kTips[5] = {"弱め(+1)", "やや弱め(+2)", "中(+3)", "やや強め(+4)", "強め(+5)"};
} // namespace

Env_SimForm::Env_SimForm()
    : Form(QStringLiteral("Env_SimForm")), Check(QStringLiteral("Check")), Pic(QStringLiteral("Pic")),
      GroupFrame(QStringLiteral("GroupFrame")), StrengthLabel(QStringLiteral("StrengthLabel")),
      MessageLabel(QStringLiteral("MessageLabel")) {}

void Env_SimForm::CreateControls() {
    setFixedWidth(520);
    DlgLabel = new QLabel(this);
    DlgLabel->setObjectName(QStringLiteral("DlgLabel"));
    DlgLabel->setGeometry(12, 8, 496, 18);
    auto* sim = GroupFrame.Add(0, new QGroupBox(this));
    sim->setGeometry(8, 30, 504, 250);
    auto* effects = GroupFrame.Add(1, new QGroupBox(this));
    effects->setGeometry(8, 290, 504, 130);
    auto item = [this](int16_t i, QWidget* parent, int top) {
        auto* c = Check.Add(i, new QCheckBox(QString::fromUtf8(kItems[i]), parent));
        c->setGeometry(60, top, 220, 20);
        auto* p = Pic.Add(i, new QLabel(parent));
        p->setGeometry(10, top - 4, 44, 28);
        // A QLabel has no clicked signal, so the picture's clicks are picked up in eventFilter.
        // The box is connected to clicked, which Qt does not emit for setChecked.
        p->installEventFilter(this);
        rt::Connect(c, &QCheckBox::clicked, this, QStringLiteral("Env_SimForm.Check_Click"),
                    [this, i] { Check_Click(i); });
    };
    item(0, sim, 12);
    // Both radio buttons have the group box as parent, which makes them exclusive: checking one
    // clears the other.
    OptionPType = new QRadioButton(QStringLiteral("&P型（1型）色覚"), sim);
    OptionPType->setObjectName(QStringLiteral("OptionPType"));
    OptionPType->setGeometry(80, 36, 180, 20);
    OptionDType = new QRadioButton(QStringLiteral("&D型（2型）色覚"), sim);
    OptionDType->setObjectName(QStringLiteral("OptionDType"));
    OptionDType->setGeometry(270, 36, 180, 20);
    auto* m0 = MessageLabel.Add(0, new QLabel(sim));
    m0->setGeometry(80, 58, 414, 36);
    m0->setWordWrap(true);
    item(1, sim, 100);
    StrengthLabel.Add(0, new QLabel(QStringLiteral("弱"), sim))->setGeometry(80, 126, 20, 18);
    SliderStrength = new SliderControl(sim);
    SliderStrength->setObjectName(QStringLiteral("SliderStrength"));
    SliderStrength->setGeometry(104, 124, 200, 22);
    SliderStrength->setMin(1);
    SliderStrength->setMax(5);
    SliderStrength->SetSmallChange(1);
    SliderStrength->SetLargeChange(1);
    SliderStrength->InitControl();
    rt::Connect(SliderStrength, &SliderControl::Scroll, this,
                QStringLiteral("Env_SimForm.SliderStrength_Change"), [this] { UpdateStrengthTip(); });
    StrengthLabel.Add(1, new QLabel(QStringLiteral("強"), sim))->setGeometry(310, 126, 20, 18);
    auto* m1 = MessageLabel.Add(1, new QLabel(sim));
    m1->setGeometry(80, 150, 414, 36);
    m1->setWordWrap(true);
    NoticeLabel = new QLabel(sim);
    NoticeLabel->setObjectName(QStringLiteral("NoticeLabel"));
    NoticeLabel->setGeometry(10, 192, 484, 52);
    NoticeLabel->setWordWrap(true);
    // Items 2 to 5 stand 28 pixels apart, at 12, 40, 68 and 96, inside the group's height of 130.
    for (int16_t i = 2; i < 6; ++i)
        item(i, effects, 12 + 28 * (i - 2));
    OKCmd = new QPushButton(QStringLiteral("OK"), this);
    OKCmd->setObjectName(QStringLiteral("OKCmd"));
    CancelCmd = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    rt::Connect(OKCmd, &QPushButton::clicked, this, QStringLiteral("Env_SimForm.OKCmd_Click"),
                [this] { OKCmd_Click(); });
    rt::Connect(CancelCmd, &QPushButton::clicked, this,
                QStringLiteral("Env_SimForm.CancelCmd_Click"), [this] { CancelCmd_Click(); });
    SetDefaultButton(OKCmd);
    SetCancelButton(CancelCmd);
    MessageLabel(0).setText(QStringLiteral("C型（一般色覚型）色覚と異なる色覚特性を持つ人の見え方をシミュレートします。\r\n"
                                           "日本人男性の約20人に1人、女性の約500人に1人の割合で存在します。"));
    MessageLabel(1).setText(QStringLiteral("白内障になった場合の見え方をシミュレートします。\r\n"
                                           "白内障は水晶体が濁る病気です。黄～赤っぽく見えます。また、ぼやけて見えます。"));
    NoticeLabel->setText(QStringLiteral("※見え方には個人差があり、ディスプレイの種類や設定によっても差が出ます。"
                                        "表示結果は、あくまでも参考としてください。"));
}

// Type 0 shows only the simulations; any other type puts the effects on top and moves the
// simulations below them. With the sizes from CreateControls, type 0 places the buttons at 30 +
// 250 + 15 = 295. Otherwise the effects go to 30, the simulations to 30 + 130 = 160 and the
// buttons to 425. Cancel and the form's height are taken from OK's position, so OK must be placed
// first.
void Env_SimForm::ArrangeForDialogType(int16_t type) {
    QGroupBox& sim = GroupFrame(0);
    QGroupBox& effects = GroupFrame(1);
    // The buttons stand 15 pixels below the simulation group's lower edge (its top plus its
    // height: Qt's bottom() is the last row inside it).
    const auto buttonsUnder = [&] { OKCmd->setGeometry(300, sim.y() + sim.height() + 15, 100, 28); };
    if (type == 0) {
        setWindowTitle(QStringLiteral("色覚・白内障シミュレーション"));
        DlgLabel->setText(QStringLiteral("シミュレーションしたい項目にチェックをつけてください。"));
        effects.hide();
        buttonsUnder();
    } else {
        setWindowTitle(QStringLiteral("特殊効果"));
        DlgLabel->setText(QStringLiteral("表示イメージの設定を行います。"));
        effects.show();
        const int top = sim.y();
        effects.move(effects.x(), top);
        sim.move(sim.x(), effects.y() + effects.height());
        buttonsUnder();
    }
    CancelCmd->setGeometry(410, OKCmd->y(), 100, 28);
    setFixedHeight(OKCmd->geometry().bottom() + 12);
}

void Env_SimForm::UpdateStrengthTip() {
    // The clamp keeps the index inside the five tips: strength 3 reads kTips[2].
    const int32_t v = std::clamp(SliderStrength->Value(), 1, 5);
    SliderStrength->setToolTip(QString::fromUtf8(kTips[v - 1]));
}

// For item 0, 1 means P type and any other value selects D type, so with 0 the box is clear and D
// type is preselected but disabled. For item 1, 1 to 5 is the strength; anything else clears the
// box and puts the slider at 1. The others are on for any value above 0.
void Env_SimForm::ShowItemStatus(int16_t i) {
    const int16_t v = atOpening_[size_t(i)];
    if (i == 0) {
        Check(0).setChecked(v > 0);
        (v == 1 ? OptionPType : OptionDType)->setChecked(true);
    } else if (i == 1) {
        const bool on = v >= 1 && v <= 5;
        Check(1).setChecked(on);
        SliderStrength->SetValue(on ? v : 1);
        UpdateStrengthTip();
    } else {
        Check(i).setChecked(v > 0);
    }
    UpdateItemEnabling(i);
}

// Sub-controls follow the box only while it is both checked and enabled. Code that checks or
// disables a box must call this itself, as no click signal comes then. Items 2 to 5 have no
// sub-controls, so nothing happens for them.
void Env_SimForm::UpdateItemEnabling(int16_t i) {
    const bool on = Check(i).isChecked() && Check(i).isEnabled();
    if (i == 0) {
        OptionPType->setEnabled(on);
        OptionDType->setEnabled(on);
    } else if (i == 1) {
        SliderStrength->SetEnabled(on);
        StrengthLabel(0).setEnabled(on);
        StrengthLabel(1).setEnabled(on);
    }
}

void Env_SimForm::Check_Click(int16_t i) {
    UpdateItemEnabling(i);
}

void Env_SimForm::Pic_Click(int16_t i) {
    // The click arrives on the picture, not on the box, so the box's disabled state has to be
    // tested here.
    if (!Check(i).isEnabled())
        return;
    Check(i).setChecked(!Check(i).isChecked());
    UpdateItemEnabling(i);
}

// Returns 0 when the simulations can run, 1 when PhongShadingAcceptable is absent or 0, and 2 when
// it is set but pane 3 does not currently draw with library type 3 and the Phong flag. A missing
// key leaves value at 0 and so also gives 1.
int32_t Env_SimForm::CheckSimulationEnvironment() {
    int32_t value = 0;
    if (const int32_t key = Kxi_RegOpenKey("Environment"); key > 0) {
        if (Kxi_RegCheckValue(key, "PhongShadingAcceptable") == 0)
            Kxi_RegGetValueLong(key, "PhongShadingAcceptable", &value);
        Kxi_RegCloseKey(key);
    }
    if (value == 0)
        return 1;
    const auto& pane = Shell().DrawWindows[3];
    return pane.LibraryType == 3 && (pane.DrawFlags & kPhongShading) != 0 ? 0 : 2;
}

void Env_SimForm::ShowEnvironmentNotice(int32_t result) {
    if (result == 0)
        return;
    NoticeLabel->setText(
        result == 1
            ? QStringLiteral("※フォンシェーディングに対応したビデオカード(グラフィックボード)が必要です。")
            : QStringLiteral("※色覚・白内障シミュレーションは、現在のモードでは動作しません。"
                             "フォンシェーディングが有効な表示でのみ動作します。"));
    // The check marks stay as they were, so ReadItemStatus still returns the stored choices on OK.
    // The box must be disabled before UpdateItemEnabling, which reads that state to disable the
    // radio buttons or the slider.
    for (int16_t i = 0; i < 2; ++i) {
        Check(i).setEnabled(false);
        Pic(i).setEnabled(false);
        MessageLabel(i).setEnabled(false);
        UpdateItemEnabling(i);
    }
}

bool Env_SimForm::Execute(QWidget* owner, int16_t type, std::vector<int16_t>& status) {
    // A second call returns before touching the shared instance or the caller's status.
    if (View().SimForm.opened_)
        return false;
    Env_SimForm& f = Instance();
    f.Load();
    f.confirmed_ = false;
    View().SimForm.opened_ = true;
    // A shorter status is allowed: the items it lacks open as 0 and are not returned. Elements
    // past the sixth are left alone.
    const size_t n = std::min<size_t>(status.size(), 6);
    f.atOpening_.assign(6, 0);
    f.result_.assign(6, 0);
    for (size_t i = 0; i < n; ++i)
        f.atOpening_[i] = status[i];
    f.ArrangeForDialogType(type);
    for (int16_t i = 0; i < 6; ++i)
        f.ShowItemStatus(i);
    const int32_t environment = CheckSimulationEnvironment();
    f.ShowEnvironmentNotice(environment);
    f.ShowModal(owner);
    for (size_t i = 0; i < n; ++i)
        status[i] = f.result_[i];
    // Taken before the unload, so the answer does not depend on what the form keeps afterwards.
    const bool confirmed = f.confirmed_;
    View().SimForm.opened_ = false;
    f.UnloadWithMode(vbFormCode, false);
    // The status is written back in either case. With type 1, OK alone counts; otherwise OK also
    // needs a working environment, so the result is false when the simulations were disabled.
    return type == 1 ? confirmed : confirmed && environment == 0;
}

// Reads all six items, including effects hidden by type 0, so their on/off state passes through
// unchanged. With the slider at 4, item 1 gives 4 if checked and 0 if not.
void Env_SimForm::ReadItemStatus() {
    result_[0] = !Check(0).isChecked() ? 0 : (OptionPType->isChecked() ? 1 : 2);
    result_[1] = Check(1).isChecked() ? int16_t(SliderStrength->Value()) : 0;
    for (int16_t i = 2; i < 6; ++i)
        result_[size_t(i)] = Check(i).isChecked() ? 1 : 0;
}

void Env_SimForm::OKCmd_Click() {
    confirmed_ = true;
    ReadItemStatus();
    done(1);
    hide();
}

void Env_SimForm::CancelCmd_Click() {
    confirmed_ = false;
    // Execute copies result_ back whatever the answer, so the opening values are restored here to
    // leave the caller's status unchanged.
    result_ = atOpening_;
    done(2);
    hide();
}

bool Env_SimForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease)
        for (int16_t i = 0; i < 6; ++i)
            if (Pic.Exists(i) && watched == &Pic(i)) {
                rt::TrapFatal(QStringLiteral("Env_SimForm.Pic_Click"), [&] { Pic_Click(i); });
                return true;
            }
    return Form::eventFilter(watched, event);
}

void Env_SimForm::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
    // Execute's own unload comes with vbFormCode and must pass, or the form would stay loaded.
    if (UnloadMode != vbFormControlMenu)
        return;
    // The close box acts as Cancel; the form stays until Execute unloads it.
    Cancel = 1;
    CancelCmd_Click();
}

bool Env_SimForm::Opened() {
    return View().SimForm.opened_;
}

} // namespace tessaline
