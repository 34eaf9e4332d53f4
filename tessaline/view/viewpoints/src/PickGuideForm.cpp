/*
 * Shows the modal guide before a pick mode and keeps the switches that decide whether each guide
 * appears. Run shows the form and returns result_, which the button handlers set before they
 * unload it; both also pass the check box's state to the callback given by the derived form. The
 * step texts come from a function of the plan pane's name, called once to create the labels and
 * again at load to fill them.
 */
#include "viewpoints/PickGuideForm.h"

#include "OkCancelRow.h"

#include "shell/MainWindowForm.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"

#include "view/ViewState.h"
#include "viewpoints/Viw_SectionForm.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_trap.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaline {

namespace {
// A guide's switch under "Environment": any nonzero value shows it, and a missing one shows it
// too. Some switches are written as 1 when found missing, others only read so.
bool GuideSwitch(const char* name, bool writeWhenMissing) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    int32_t v = 1;
    // A nonzero return from either call counts as a missing value. v is set to 1 again because the
    // failed read was given its address.
    if (Kxi_RegCheckValue(key, name) != 0 || Kxi_RegGetValueLong(key, name, &v) != 0) {
        v = 1;
        if (writeWhenMissing)
            Kxi_RegSetValueLong(key, name, v);
    }
    Kxi_RegCloseKey(key);
    return v != 0;
}
void SetGuideSwitch(const char* name, bool show) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegSetValueLong(key, name, show ? 1 : 0);
    Kxi_RegCloseKey(key);
}
} // namespace

bool Viw_TwoPnt::GetShowGuide() { return GuideSwitch("ShowTwoViewDialog", true); }
void Viw_TwoPnt::SetShowGuide(bool show) { SetGuideSwitch("ShowTwoViewDialog", show); }
bool Viw_LinePath::GetShowGuide() { return GuideSwitch("ShowLinePathDialog", true); }
void Viw_LinePath::SetShowGuide(bool show) { SetGuideSwitch("ShowLinePathDialog", show); }
bool Viw_SectionForm::GetShowGuide() { return GuideSwitch("ShowSectionDialog", false); }
void Viw_SectionForm::SetShowGuide(bool show) { SetGuideSwitch("ShowSectionDialog", show); }

QString PlanPaneName() {
    return View().DirectionMode == PaneNaming::Compass ? QStringLiteral("平面図")
                                                       : QStringLiteral("上面図");
}

PickGuideForm::PickGuideForm(const QString& name, const QString& caption,
                             std::function<QStringList(const QString&)> lines,
                             std::function<void(bool)> storeShow)
    : Form(name), caption_(caption), lines_(std::move(lines)), storeShow_(std::move(storeShow)) {}

void PickGuideForm::CreateControls() {
    setWindowTitle(caption_);
    auto* layout = new QVBoxLayout(this);
    // Just the number of lines matters here, one label per line; Form_Load puts the texts in.
    const QStringList texts = lines_(PlanPaneName());
    for (int i = 0; i < texts.size(); ++i)
        layout->addWidget(Label1.Add(int16_t(i), new QLabel(this)));
    HideCheck = new QCheckBox(QStringLiteral("次回からこのメッセージを表示しない(&N)"), this);
    HideCheck->setObjectName(QStringLiteral("HideCheck"));
    layout->addWidget(HideCheck);
    viewpoints::AddOkCancelRow(
        *this, layout, OKCmd, CancelCmd, [this] { OKCmd_Click(); }, [this] { CancelCmd_Click(); });
}

void PickGuideForm::Form_Load() {
    // The steps are worded for the plan pane's name of this moment.
    const QStringList texts = lines_(PlanPaneName());
    // The Exists test covers a text function that returns more lines now than when the labels were
    // made.
    for (int i = 0; i < texts.size(); ++i)
        if (Label1.Exists(int16_t(i)))
            Label1(int16_t(i)).setText(texts[i]);
    result_ = 0;
}

// The box asks to hide the guide while the switch says to show it, so the value is inverted: a
// ticked box stores false, which SetGuideSwitch writes as 0.
void PickGuideForm::Store() { storeShow_(!HideCheck->isChecked()); }

void PickGuideForm::OKCmd_Click() {
    Store();
    result_ = 1;
    hide();
    Unload();
}

void PickGuideForm::CancelCmd_Click() {
    Store();
    result_ = 0;
    hide();
    Unload();
}

int16_t PickGuideForm::Run() {
    // A close from the title bar runs neither click handler, so this 0 is what Run then returns.
    result_ = 0;
    ShowModal(MainWindowForm::InstanceIfLoaded());
    return result_;
}

Viw_TwoPntForm::Viw_TwoPntForm()
    : PickGuideForm(
          QStringLiteral("Viw_TwoPntForm"), QStringLiteral("２点指示視点設定"),
          [](const QString& plan) {
              return QStringList{
                  QStringLiteral("このウィンドウの[OK]ボタンを押したのち、"),
                  QStringLiteral("１．視点位置（どこから見るか）を%1でクリック。").arg(plan),
                  QStringLiteral("２．視線方向（どこを見るか）を%1でクリック。").arg(plan),
                  QStringLiteral("以上の手順で視点を設定してください。")};
          },
          [](bool show) { Viw_TwoPnt::SetShowGuide(show); }) {}

void Viw_TwoPntForm::Execute(int16_t& result) {
    // A guide that is switched off counts as accepted, and the form is not even created.
    if (!Viw_TwoPnt::GetShowGuide()) {
        result = 1;
        return;
    }
    // The form unloads itself on its buttons; its result is read before that.
    Viw_TwoPntForm& f = Instance();
    result = f.Run();
}

} // namespace tessaline
