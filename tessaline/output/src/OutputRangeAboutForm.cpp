/*
 * Shows an explanatory window before a range is entered, unless the user has chosen to skip it.
 * Execute reads that choice from the registry, runs the window modally, stores the choice again
 * and returns -1 to go on or 0 to stop. The handlers only set result_ and showGuide_, which
 * Execute reads after the modal loop and before unloading.
 */
#include "output/OutputRangeAboutForm.h"

#include "shell/KxRegistClass.h"
#include "shell/qw_main/pictures.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_trap.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace tessaline {

namespace {
constexpr const char* kShowGuideValue = "ShowOutputRangeStepGuide";
} // namespace

OutputRangeAboutForm::OutputRangeAboutForm() : Form(QStringLiteral("OutputRangeAboutForm")) {}

void OutputRangeAboutForm::CreateControls() {
    setWindowTitle(QStringLiteral("範囲指定立面図出力"));
    setFixedSize(504, 272);
    AboutImage = new QLabel(this);
    AboutImage->setObjectName(QStringLiteral("AboutImage"));
    AboutImage->setGeometry(14, 21, 477, 190);
    HideCheck = new QCheckBox(QStringLiteral("次回からこの説明を省略する(&S)"), this);
    HideCheck->setObjectName(QStringLiteral("HideCheck"));
    HideCheck->setGeometry(16, 240, 300, 20);
    rt::Connect(HideCheck, &QCheckBox::clicked, this,
                QStringLiteral("OutputRangeAboutForm.HideCheck_Click"),
                [this] { HideCheck_Click(); });
    NextCmd = new QPushButton(QStringLiteral("次へ(&N)＞"), this);
    NextCmd->setObjectName(QStringLiteral("NextCmd"));
    NextCmd->setGeometry(328, 235, 78, 25);
    rt::Connect(NextCmd, &QPushButton::clicked, this,
                QStringLiteral("OutputRangeAboutForm.NextCmd_Click"), [this] { NextCmd_Click(); });
    CancelCmd = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    CancelCmd->setGeometry(416, 235, 78, 25);
    rt::Connect(CancelCmd, &QPushButton::clicked, this,
                QStringLiteral("OutputRangeAboutForm.CancelCmd_Click"),
                [this] { CancelCmd_Click(); });
    SetCancelButton(CancelCmd);
    SetDefaultButton(NextCmd);
}

void OutputRangeAboutForm::Form_Load() {
    AboutImage->setPixmap(QW_MAIN::LoadPictureIfExists(KxRegist().ProgramDir() +
                                                       QStringLiteral("bitmap/OutRange1.bmp")));
}

// Without the registry key the window is shown. Once the key is open, only a stored value of
// exactly 1 shows it.
bool OutputRangeAboutForm::GetShowStepGuideFromRegistry() {
    const int32_t key = Kxi_RegOpenKey("Environment");
    if (!key)
        return true;
    // A nonzero check result writes the default 1 first, so the read below finds a value on the
    // first run.
    if (Kxi_RegCheckValue(key, kShowGuideValue) != 0)
        Kxi_RegSetValueLong(key, kShowGuideValue, 1);
    int32_t value = 0;
    Kxi_RegGetValueLong(key, kShowGuideValue, &value);
    Kxi_RegCloseKey(key);
    return value == 1;
}

// A skipped window returns the same -1 as the next button, so the caller carries on in both cases.
int16_t OutputRangeAboutForm::Execute(QWidget* owner) {
    if (!GetShowStepGuideFromRegistry())
        return -1;
    OutputRangeAboutForm& f = Instance();
    f.Load();
    f.result_ = 0;
    f.showGuide_ = true;
    f.ShowModal(owner);
    // Written after a cancel too: ticking the box counts whichever button closes the window.
    const int32_t key = Kxi_RegOpenKey("Environment");
    if (key) {
        Kxi_RegSetValueLong(key, kShowGuideValue, f.showGuide_ ? 1 : 0);
        Kxi_RegCloseKey(key);
    }
    const int16_t result = f.result_;
    f.UnloadWithMode(vbFormCode, false);
    return result;
}

void OutputRangeAboutForm::NextCmd_Click() {
    // The answer travels in result_; the code given to done is 0 for both buttons.
    result_ = -1;
    done(0);
}

void OutputRangeAboutForm::CancelCmd_Click() {
    result_ = 0;
    done(0);
}

// The box says hide while the field says show, so a tick gives false and stores 0.
void OutputRangeAboutForm::HideCheck_Click() {
    showGuide_ = !HideCheck->isChecked();
}

void OutputRangeAboutForm::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
    if (UnloadMode != vbFormControlMenu)
        return;
    // Refusing the unload keeps the form alive until Execute has read its fields and unloads it
    // itself.
    Cancel = 1;
    CancelCmd_Click();
}

} // namespace tessaline
