// "メール送信": the attachment's name and whether to pack the model into an LZH archive for the
// mail that "メール送信(&M)..." hands to the mail program. Hidden, not unloaded, after each
// use, so the compression choice stays for the next mail of the run.
#pragma once

#include <qtforms/ControlArray.h>
#include <qtforms/Form.h>

#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tessaline {

class SendMailForm : public Form, public DefaultInstance<SendMailForm> {
public:
    SendMailForm();
    // Shows the dialog with the name (when not empty); the typed name, the compression choice
    // and whether OK ended it.
    static void Execute(QString& fileName, bool& compress, bool& result);

    QLabel* Label4 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* FileNameText = nullptr;
    QGroupBox* Frame1 = nullptr;
    ControlArray<QRadioButton> CompressOption;
    QLabel* Label3 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void OKButton_Click();
    void CancelButton_Click();

protected:
    void CreateControls() override;

private:
    bool ok_ = false;
};

} // namespace tessaline

namespace tessaline::MainWindow {
// "メール送信(&M)...": the model saved under the attachment name in the work folder, packed when
// asked, handed to the mail program; with Shift held the mail is addressed to the support.
void SendMailMenu_Click();
// A name the attachment may take: no folder separators, no "..", at least five characters
// (a name and its extension).
bool IsMailAttachmentName(const QString& name);
// The support's address: the setting "SupportMailAddress" of "Environment", or the default.
QString SupportMailAddress();
// Shown when the mail program could not be started or refused the mail.
inline const QString kMailProgramFailedText =
    QStringLiteral("メールソフトを起動できなかったため、メールを作成できませんでした。\n"
                   "既定のメールソフトが設定されているか確認してください。");
} // namespace tessaline::MainWindow
