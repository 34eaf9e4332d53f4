#include "output/OutputGuideForm.h"

#include "output/OutPutRange.h"
#include "shell/MainWindowForm.h"
#include "view/ViewPanes.h"

#include <qtforms/rt_trap.h>

#include <QLabel>
#include <QPushButton>

namespace tessaline {

namespace {
const char* kStepTexts[3] = {
    "1. 手前の断面位置の始点と終点、奥の断面位置を平面図でクリックしてください。",
    "2. パース図で視点を調整し、[次へ]を押してください。",
    "3. パース図で出力する範囲の枠を調整し、[次へ]を押してください。"};
} // namespace

OutputGuideForm::OutputGuideForm() : Form(QStringLiteral("OutputGuideForm")) {}

void OutputGuideForm::CreateControls() {
    setWindowTitle(QStringLiteral("範囲指定立面図の出力範囲"));
    setFixedSize(420, 120);
    StepLabel = new QLabel(this);
    StepLabel->setObjectName(QStringLiteral("StepLabel"));
    StepLabel->setWordWrap(true);
    StepLabel->setGeometry(10, 10, 400, 50);
    auto button = [this](QPushButton*& b, const char* name, const char* caption, int left,
                         void (OutputGuideForm::*handler)()) {
        b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(left, 80, 90, 28);
        rt::Connect(b, &QPushButton::clicked, this,
                    QStringLiteral("OutputGuideForm.") + QString::fromLatin1(name) +
                        QStringLiteral("_Click"),
                    [this, handler] { (this->*handler)(); });
    };
    button(BackCmd, "BackCmd", "< 戻る", 10, &OutputGuideForm::BackCmd_Click);
    button(RedoCmd, "RedoCmd", "やり直し", 110, &OutputGuideForm::RedoCmd_Click);
    button(NextCmd, "NextCmd", "次へ >", 210, &OutputGuideForm::NextCmd_Click);
    button(CancelCmd, "CancelCmd", "キャンセル", 320, &OutputGuideForm::CancelCmd_Click);
    SetCancelButton(CancelCmd);
}

void OutputGuideForm::ShowDialog(QWidget* owner, int32_t step, int32_t option) {
    OutputGuideForm& f = Instance();
    f.Load();
    f.option_ = option;
    MainWindow::m_clsOutputRange().ChangeWallDispMode();
    OutPutRange& editor = MainWindow::m_clsOutputRange();
    editor.SetDrawArea(view::Pane(3));
    if (step == 0)
        editor.BeginSetting(3, 0, 0);
    else if (step == 2)
        editor.BeginSetting(5, option == 1 ? 1 : (option == 2 ? 2 : 0), 0);
    SetDialogStep(step);
    f.Show(owner);
}

void OutputGuideForm::SetDialogStep(int32_t step) {
    OutputGuideForm* f = InstanceIfLoaded();
    if (!f)
        return;
    f->step_ = step;
    f->StepLabel->setText(QString::fromUtf8(kStepTexts[std::clamp(step, 0, 2)]));
    UpdateCtrlEnabled();
}

void OutputGuideForm::UpdateCtrlEnabled() {
    OutputGuideForm* f = InstanceIfLoaded();
    if (!f)
        return;
    const OutPutRange& editor = MainWindow::m_clsOutputRange();
    f->NextCmd->setEnabled(editor.CanGoNext(f->step_ == 0 ? 3 : f->step_ == 1 ? 4 : 5));
    f->BackCmd->setEnabled(editor.CanGoBack(0));
    f->RedoCmd->setEnabled(editor.CanRedo(editor.mode()));
}

void OutputGuideForm::Close(int32_t command) {
    hide();
    UnloadWithMode(vbFormCode, false);
    MainWindow::m_clsOutputRange().OnGuideClose(command);
}

bool OutputGuideForm::OnCancel(bool, int32_t command) {
    OutputGuideForm* f = InstanceIfLoaded();
    if (!f)
        return true;
    MainWindow::m_clsOutputRange().CancelSetting(0);
    f->Close(command);
    return true;
}

void OutputGuideForm::NextCmd_Click() {
    OutPutRange& editor = MainWindow::m_clsOutputRange();
    if (step_ == 1) {
        editor.EndSetting();
        editor.BeginSetting(5, 0, 0);
        SetDialogStep(2);
    } else if (step_ == 2) {
        editor.EndSetting();
        Close(1);
    }
}

void OutputGuideForm::BackCmd_Click() {
    OutPutRange& editor = MainWindow::m_clsOutputRange();
    if (step_ == 2) {
        editor.EndSetting();
        editor.BeginSetting(4, 0, 0);
        SetDialogStep(1);
        return;
    }
    editor.CancelSetting(0);
    Close(4);
}

void OutputGuideForm::RedoCmd_Click() {
    OutPutRange& editor = MainWindow::m_clsOutputRange();
    editor.CancelSetting(1);
    editor.BeginSetting(3, 0, 0);
    SetDialogStep(0);
}

void OutputGuideForm::CancelCmd_Click() {
    OnCancel(false, 3);
}

void OutputGuideForm::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
    if (UnloadMode != vbFormControlMenu)
        return;
    Cancel = 1;
    CancelCmd_Click();
}

} // namespace tessaline
