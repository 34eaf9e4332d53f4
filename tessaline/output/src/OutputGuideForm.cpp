/*
 * Runs a small guide window through the three steps of entering an output range, while the range
 * editor does the actual work. Steps 0 to 2 become editor modes 3 to 5, and GoToStep ends the
 * running setting before it begins the next one. Buttons that close the guide first store a
 * command in closeCommand_, then call HideDialog, which unloads the form and passes that command
 * to the editor. The active flag is kept in the output state, outside the form, so the static
 * queries work with no form loaded.
 */
#include "output/OutputGuideForm.h"

#include "output/OutPutRange.h"
#include "output/OutputState.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/PictureButton.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <controls/Bar3DCR3.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_screen.h>
#include <qtforms/rt_trap.h>
#include <tlos/msgbox.h>

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace tessaline {

struct GuideValues {
    // True from ShowDialog until HideDialog, for the editor and the main window to test.
    bool guideActive = false;
};

namespace {
GuideValues& Guide() {
    return Made(Output().Guide);
}

OutPutRange& Editor() {
    return MainWindow::m_clsOutputRange();
}

// Step 0 gives mode 3, step 1 mode 4 and step 2 mode 5. Any other step gives 0, which BeginStep
// reports as not started and UpdateCtrlEnabled answers by leaving the buttons alone.
int32_t StepMode(int32_t step) {
    return step == 0 ? 3 : step == 1 ? 4 : step == 2 ? 5 : 0;
}

// Clicking a guide button makes the guide the active window, so the step handlers hand activation
// back to the main window afterwards.
void FocusMainWindow() {
    if (MainWindowForm* w = MainWindowForm::InstanceIfLoaded())
        w->activateWindow();
}

} // namespace

OutputGuideForm::OutputGuideForm() : Form(QStringLiteral("OutputGuideForm")) {}

void OutputGuideForm::CreateControls() {
    setWindowTitle(QStringLiteral("出力範囲登録"));
    auto* base = new QWidget(this);
    BasePicture.Add(1, base);
    GuideImage = new QLabel(base);
    GuideImage->setObjectName(QStringLiteral("GuideImage"));
    ButtonBasePicture = new QWidget(base);
    ButtonBasePicture->setObjectName(QStringLiteral("ButtonBasePicture"));
    auto button = [this](QPushButton*& b, const char* name, const QString& caption, QRect place,
                         void (OutputGuideForm::*handler)()) {
        b = new QPushButton(caption, ButtonBasePicture);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(place);
        rt::Connect(b, &QPushButton::clicked, this,
                    QStringLiteral("OutputGuideForm.") + QString::fromLatin1(name) +
                        QStringLiteral("_Click"),
                    [this, handler] { (this->*handler)(); });
    };
    button(BackCmd, "BackCmd", QStringLiteral("<戻る"), {7, 4, 74, 25},
           &OutputGuideForm::BackCmd_Click);
    button(NextCmd, "NextCmd", QStringLiteral("次へ>"), {91, 4, 74, 25},
           &OutputGuideForm::NextCmd_Click);
    button(RedoCmd, "RedoCmd", QStringLiteral("断面再入力"), {7, 33, 74, 25},
           &OutputGuideForm::RedoCmd_Click);
    button(CancelCmd, "CancelCmd", QStringLiteral("キャンセル"), {91, 33, 74, 25},
           &OutputGuideForm::CancelCmd_Click);
    // Created after GuideImage, and so stacked above it: LayoutControls places this button inside
    // the picture's area.
    MiniButton = new PictureButton(base);
    MiniButton->setObjectName(QStringLiteral("MiniButton"));
    QObject::connect(MiniButton, &PictureButton::Click, this,
                     rt::Dispatch(QStringLiteral("OutputGuideForm.MiniButton_Click"),
                                  [this] { MiniButton_Click(); }));
    SetCancelButton(CancelCmd);
}

// The flag alone would stay true if the form were unloaded by a path other than HideDialog, so the
// loaded form is tested as well.
bool OutputGuideForm::m_bActive() {
    return Guide().guideActive && InstanceIfLoaded();
}

// Returns 0 both for the first step and when no guide is loaded; m_bActive tells the two apart.
int32_t OutputGuideForm::GuideStep() {
    const OutputGuideForm* f = InstanceIfLoaded();
    return f ? f->step_ : 0;
}

// Option 2 leaves the editor's running setting and its draw area as they are; other options end
// the setting and draw in pane 3. The result says whether the editor accepted the step, but the
// window is shown either way.
bool OutputGuideForm::ShowDialog(QWidget* owner, int32_t step, int32_t option) {
    OutputGuideForm& f = Instance();
    f.Load();
    Guide().guideActive = true;
    f.EndStep(option);
    f.step_ = step;
    f.closeCommand_ = kCloseNone;
    f.LayoutControls();
    OutPutRange& editor = Editor();
    if (option != 2)
        editor.SetDrawArea(view::Pane(3));
    editor.ChangeWallDispMode();
    const bool started = f.GoToStep(step, option);
    f.Show(owner);
    // The frame is known only once the window is shown: placed again with it.
    int32_t left = 0, top = 0;
    CalcDialogPosition(left, top);
    f.move(left, top);
    QW_MAIN::RedrawView(3, false);
    return started;
}

int32_t OutputGuideForm::HideDialog() {
    OutputGuideForm* f = InstanceIfLoaded();
    if (!f)
        return kCloseNone;
    // Copied out first, so nothing is read from the form once it has unloaded.
    int32_t command = f->closeCommand_;
    f->hide();
    f->UnloadWithMode(vbFormCode, false);
    // Cleared before the editor is told, so m_bActive already answers false inside OnGuideClose.
    Guide().guideActive = false;
    Editor().OnGuideClose(command);
    return command;
}

void OutputGuideForm::UpdateCtrlEnabled() {
    OutputGuideForm* f = InstanceIfLoaded();
    if (!f)
        return;
    const int32_t mode = StepMode(f->step_);
    if (mode == 0)
        return;
    const OutPutRange& editor = Editor();
    f->NextCmd->setEnabled(editor.CanGoNext(mode));
    f->BackCmd->setEnabled(editor.CanGoBack(mode));
    f->RedoCmd->setEnabled(editor.CanRedo(mode));
}

// Moves only the display to another step. Unlike GoToStep, it neither ends nor begins a setting in
// the editor.
void OutputGuideForm::SetDialogStep(int32_t step) {
    OutputGuideForm* f = InstanceIfLoaded();
    if (!f)
        return;
    f->ShowStepPicture(step);
    f->step_ = step;
    UpdateCtrlEnabled();
}

// step_ moves only if the editor accepts the new step. After a refusal at step 0, for example, it
// stays 0 and the next click on the forward button tries step 1 again.
bool OutputGuideForm::GoToStep(int32_t step, int32_t option) {
    ShowStepPicture(step);
    const bool started = BeginStep(step, option);
    if (started)
        step_ = step;
    // Needed again although EndStep has already done it: that call still worked with the previous
    // step_.
    UpdateCtrlEnabled();
    return started;
}

bool OutputGuideForm::BeginStep(int32_t step, int32_t option) {
    EndStep(option);
    const int32_t mode = StepMode(step);
    return mode != 0 && Editor().BeginSetting(mode, option, 0);
}

// Returns false without touching the editor for option 2, which keeps the running setting alive.
bool OutputGuideForm::EndStep(int32_t option) {
    if (option == 2)
        return false;
    const bool ended = Editor().EndSetting(0);
    UpdateCtrlEnabled();
    return ended;
}

void OutputGuideForm::ShowStepPicture(int32_t step) {
    if (step < 0 || step > 2)
        return;
    const QString file =
        KxRegist().ProgramDir() + QStringLiteral("bitmap/OutGuide%1.bmp").arg(step + 1);
    // File numbers start at 1, so step 0 loads OutGuide1.bmp. A missing file, or the small form of
    // the window, leaves the current picture in place.
    if (QFileInfo::exists(file) && !MiniButton->Pressed())
        GuideImage->setPixmap(QPixmap(file));
    BackCmd->setEnabled(step != 0);
}

void OutputGuideForm::NextCmd_Click() {
    if (step_ == 0 || step_ == 1) {
        GoToStep(step_ + 1, 0);
        FocusMainWindow();
    } else if (step_ == 2) {
        closeCommand_ = kCloseFinished;
        Editor().EndSetting(0);
        HideDialog();
    }
}

// Only step 2 goes back inside the guide, restarting step 1 with option 1. From steps 0 and 1 the
// whole guide closes with kCloseBack, without a question.
void OutputGuideForm::BackCmd_Click() {
    if (step_ == 0 || step_ == 1) {
        OnCancel(false, kCloseBack);
    } else if (step_ == 2) {
        GoToStep(1, 1);
        FocusMainWindow();
    }
}

// Stays in the guide: the entry is cancelled in the editor and step 0 begins anew. kCloseRedo
// remains in closeCommand_ until another button replaces it.
void OutputGuideForm::RedoCmd_Click() {
    closeCommand_ = kCloseRedo;
    Editor().CancelSetting(1);
    GoToStep(0, 0);
    if (View().DrawLinesMode == 0)
        QW_MAIN::RedrawView(2, false);
}

void OutputGuideForm::CancelCmd_Click() {
    OnCancel(true, kCloseCancelled);
}

// Returns false only when the user declines the question, with nothing changed by then. With no
// form loaded there is nothing to cancel, and the result is true.
bool OutputGuideForm::OnCancel(bool ask, int32_t command) {
    OutputGuideForm* f = InstanceIfLoaded();
    if (!f)
        return true;
    if (ask && rt::MsgBox(QStringLiteral("キャンセルしますか？"),
                          platform::MB_YESNO | platform::MB_ICONQUESTION,
                          Shell().AppProductName) != platform::IDYES)
        return false;
    f->closeCommand_ = command;
    // The editor drops its setting before HideDialog reports the close to it.
    Editor().CancelSetting(0);
    if (View().DrawLinesMode == 0)
        QW_MAIN::RedrawView(2, false);
    HideDialog();
    return true;
}

void OutputGuideForm::MiniButton_Click() {
    MiniButton->SetPressed(!MiniButton->Pressed());
    ApplyMiniMode();
}

// The button row is 60 high in both forms: it ends at 42 + 60 = 102 of 106 when small, and at 215
// + 60 = 275 of 282 when full.
void OutputGuideForm::ApplyMiniMode() {
    const bool mini = MiniButton->Pressed();
    GuideImage->setGeometry(8, 10, 157, mini ? 25 : 202);
    ButtonBasePicture->setGeometry(0, mini ? 42 : 215, 170, 60);
    setFixedSize(173, mini ? 106 : 282);
    BasePicture(1).setGeometry(0, 0, 173, mini ? 106 : 282);
}

void OutputGuideForm::LayoutControls() {
    const QString bitmaps = KxRegist().ProgramDir() + QStringLiteral("bitmap/");
    MiniButton->SetNormalBitmap(bitmaps + QStringLiteral("OutGuide_BtnD.bmp"));
    MiniButton->SetDownBitmap(bitmaps + QStringLiteral("OutGuide_BtnS.bmp"));
    MiniButton->SetDisableBitmap(QString());
    MiniButton->SetTwoState(true);
    MiniButton->InitControl();
    MiniButton->setGeometry(12, 14, 20, 20);
    const int fontSize = rt::ScreenFontPoints(9);
    for (QPushButton* b : {BackCmd, NextCmd, RedoCmd, CancelCmd}) {
        QFont font = b->font();
        font.setPointSize(fontSize);
        b->setFont(font);
    }
    ApplyMiniMode();
    int32_t left = 0, top = 0;
    CalcDialogPosition(left, top);
    move(left, top);
}

void OutputGuideForm::CalcDialogPosition(int32_t& left, int32_t& top) {
    const OutputGuideForm* f = InstanceIfLoaded();
    PictureBox* pane = view::Pane(3);
    if (!f || !pane) {
        left = top = 0;
        return;
    }
    // The top right corner of the perspective pane, inside its frame and below the height of
    // the view bars at the pane's top, on the screen.
    const QPoint corner = pane->mapToGlobal(QPoint(pane->width(), 0));
    // Both side borders together. With a client width of 173, a framed width of 189 and the corner
    // at x = 1500, this is 16 and left becomes 1500 - 189 - 16 + 1 = 1296. Before the window is
    // shown the frame may still count as 0, giving 1328.
    const int frame = f->frameGeometry().width() - f->width();
    const int bar = MainWindow::Controls().ViewBar.Exists(7)
                        ? MainWindow::Controls().ViewBar(7).height()
                        : 0;
    left = corner.x() - f->frameGeometry().width() - frame + 1;
    top = corner.y() + bar + frame + 1;
}

// Turns the close box into the cancel button, question included. The unload from HideDialog
// carries vbFormCode and is let through.
void OutputGuideForm::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
    if (UnloadMode != vbFormControlMenu)
        return;
    Cancel = 1;
    OnCancel(true, kCloseCancelled);
}

} // namespace tessaline

// Defined here because deleting through the pointer needs the complete GuideValues type.
template <>
void tessaline::StateDeleter<tessaline::GuideValues>::operator()(tessaline::GuideValues* p) const {
    delete p;
}
