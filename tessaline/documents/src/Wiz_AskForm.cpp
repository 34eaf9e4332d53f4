/*
 * Asks whether a part may be re-edited and keeps, in the ShowWizardDeleteDialog setting, whether
 * the question is still put. Execute lays the form out for the case at hand, then answers yes at
 * once if the question is switched off, or shows the form modally. The buttons and the y and n
 * keys write Result and hide the form, and Execute reads Result afterwards. The check box stores
 * its setting at the click, so it holds even when the answer is no.
 */
#include "documents/Wiz_AskForm.h"

#include "shell/MainWindowForm.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_trap.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace tessaline {

namespace {
// In whole pixels, with any remainder dropped; Execute places the controls upwards from this
// height.
constexpr int kHeight = 1900 / rt::TwipsPerPixel;

void WriteSetting(int32_t value) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    if (!key)
        return;
    Kxi_RegSetValueLong(key, "ShowWizardDeleteDialog", value);
    Kxi_RegCloseKey(key);
}
} // namespace

Wiz_AskForm::Wiz_AskForm() : Form(QStringLiteral("Wiz_AskForm")) {}

void Wiz_AskForm::CreateControls() {
    setWindowTitle(QStringLiteral("確認"));
    MsgLabel = new QLabel(QStringLiteral("間取り図を再編集します"), this);
    MsgLabel->setObjectName(QStringLiteral("MsgLabel"));
    MsgLabel->setWordWrap(true);
    OKButton = new QPushButton(QStringLiteral("はい(&Y)"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("いいえ(&N)"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    HidePanelCheck = new QCheckBox(QStringLiteral("次回からこのメッセージを表示しない"), this);
    HidePanelCheck->setObjectName(QStringLiteral("HidePanelCheck"));
    rt::Connect(OKButton, &QPushButton::clicked, this, QStringLiteral("Wiz_AskForm.OKButton_Click"),
                [this] { OKButton_Click(); });
    rt::Connect(CancelButton, &QPushButton::clicked, this,
                QStringLiteral("Wiz_AskForm.CancelButton_Click"), [this] { CancelButton_Click(); });
    // Clicked, not toggled: setting the box from the stored value writes nothing.
    rt::Connect(HidePanelCheck, &QCheckBox::clicked, this,
                QStringLiteral("Wiz_AskForm.HidePanelCheck_Click"),
                [this] { HidePanelCheck_Click(); });
    // Only y and n answer: Return and Esc are no answer to a question that deletes colours,
    // whichever control has the focus.
    OKButton->setAutoDefault(false);
    CancelButton->setAutoDefault(false);
    SetKeyPreview(true);
}

void Wiz_AskForm::OKButton_Click() {
    Result = true;
    hide();
}

void Wiz_AskForm::CancelButton_Click() {
    Result = false;
    hide();
}

// The box says the opposite of the setting: checked stores 0 (do not ask), unchecked stores 1
// (ask).
void Wiz_AskForm::HidePanelCheck_Click() {
    WriteSetting(HidePanelCheck->isChecked() ? 0 : 1);
}

// The &Y and &N in the captions need Alt; this takes the bare letters in either case and leaves
// other keys alone.
void Wiz_AskForm::Form_KeyPress(int32_t& KeyAscii) {
    if (KeyAscii == 'y' || KeyAscii == 'Y')
        OKButton_Click();
    else if (KeyAscii == 'n' || KeyAscii == 'N')
        CancelButton_Click();
}

// Gives 0 when the question is switched off. A key that does not open gives 1, so in doubt the
// user is asked, and a value not yet there is created as 1.
int32_t Wiz_AskForm::GetShowWizardDeleteDialog() {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    if (!key)
        return 1;
    if (Kxi_RegCheckValue(key, "ShowWizardDeleteDialog") != 0)
        Kxi_RegSetValueLong(key, "ShowWizardDeleteDialog", 1);
    int32_t value = 1;
    Kxi_RegGetValueLong(key, "ShowWizardDeleteDialog", &value);
    Kxi_RegCloseKey(key);
    return value;
}

// Old data is tested first and gets its own warning whatever the part's wizard parts ID is; the ID
// decides only between the two shorter texts.
QString Wiz_AskForm::Message(int32_t part, const QString& header, bool oldData) {
    if (oldData)
        return header + QStringLiteral("を再編集します\n\n注意：\n"
                                       "以前のバージョンで作成したデータの間取り再編集を行って再立体化\n"
                                       "すると、外壁、屋根、壁紙、床などの色・模様が最初の状態に戻ります。");
    if (Kxi_GetWizardPartsID(part) != 0)
        return header + QStringLiteral("に戻ります");
    return header + QStringLiteral("を再編集します\n(テクスチャや色情報等は削除されます。)");
}

bool Wiz_AskForm::Execute(int32_t part, const QString& header, bool oldData) {
    Wiz_AskForm& f = Instance();
    f.Load();
    f.Result = false;
    constexpr int t = rt::TwipsPerPixel;
    const int buttonTop = kHeight - 45, width = (oldData ? 5745 : 4100) / t;
    // The one instance serves both layouts, so sizes and places are set on each call. Measured
    // from buttonTop, the message ends 30 pixels above, the check box runs from 28 to 6 above, and
    // the buttons reach 26 below, which leaves 19 pixels under them.
    f.setFixedSize(width, kHeight);
    f.MsgLabel->setGeometry(12, 10, width - 24, buttonTop - 40);
    f.OKButton->setGeometry(oldData ? 98 : 35, buttonTop, 80, 26);
    f.CancelButton->setGeometry(oldData ? 190 : 165, buttonTop, 80, 26);
    f.HidePanelCheck->setGeometry(12, buttonTop - 28, width - 24, 22);
    f.HidePanelCheck->setVisible(!oldData);
    f.MsgLabel->setText(Message(part, header, oldData));
    f.HidePanelCheck->setChecked(GetShowWizardDeleteDialog() == 0);
    // For old data the box is hidden but still carries the stored setting, so oldData is tested as
    // well: that warning is shown even when the question is switched off.
    if (f.HidePanelCheck->isChecked() && !oldData) {
        f.Result = true;
        return true;
    }
    f.ShowModal(MainWindowForm::InstanceIfLoaded());
    // Closed from its frame, the form is gone and the answer is no.
    Wiz_AskForm* after = InstanceIfLoaded();
    return after && after->Result;
}

} // namespace tessaline
