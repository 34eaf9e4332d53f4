// The pro service's account: input checks, the change dialogs, the account information dialog
// and the two sign-up pages.
#include "colexport/AccountDialogs.h"

#include "colexport/Dialogs.h"
#include "colexport/ServiceClient.h"
#include "colexport/ServiceDialogs.h"
#include "colexport/Settings.h"
#include "colexport/VO3d2UZIZur.h"

#include <qtforms/RunModal.h>
#include <tlos/acp.h>
#include <tlos/msgbox.h>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWizard>
#include <QWizardPage>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

namespace colexport {

namespace {

// Without an application object the box still shows, with an empty caption and owner window 0.
int Box(const std::string& text, int32_t style = platform::MB_OK) {
    const VO3d2UZIZur* app = App();
    return platform::ShowMessageBox(text, style, app ? app->appName : std::string(),
                                    app ? app->ownerWindow : 0);
}

// Builds a one-line input that carries `name` as its object name; `password` hides what is typed.
QLineEdit* Edit(const char* name, QWidget* parent, bool password = false) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // Mail addresses and passwords take no input method.
    e->setAttribute(Qt::WA_InputMethodEnabled, false);
    if (password)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

// Both signals go to QDialog's virtual slots, so OK, which is also the default button for Enter,
// runs the accept() of the derived dialog. Such a dialog closes only when its override calls
// QDialog::accept().
QDialogButtonBox* OkCancel(QDialog* dialog, const char* cancelText) {
    auto* buttons = new QDialogButtonBox(dialog);
    auto* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("ok");
    ok->setDefault(true);
    auto* cancel = buttons->addButton(QString::fromUtf8(cancelText), QDialogButtonBox::RejectRole);
    cancel->setObjectName("cancel");
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

const char kMismatch[] = "入力されたパスワードが異なっています。";

} // namespace

// Tests the refused characters, then the domain, then the last character. The first failure sets
// `message` and returns false; on success `message` is left as it was, so callers may pass an
// empty string and test it afterwards.
bool IsValidMailAddress(const std::string& mail, std::string& message) {
    if (mail.find_first_of(" \\\"'") != std::string::npos) {
        message = "メールアドレスに使用できない文字が含まれています。";
        return false;
    }
    const size_t at = mail.find('@');
    if (at == std::string::npos || mail.find('.', at) == std::string::npos) {
        message = "メールアドレスは、ドメインまで指定してください。";
        return false;
    }
    const unsigned char last = static_cast<unsigned char>(mail.back());
    if (!((last >= 'A' && last <= 'Z') || (last >= 'a' && last <= 'z'))) {
        message = "メールアドレスの最後の文字は、英字でなければなりません。";
        return false;
    }
    return true;
}

// Follows the same contract as IsValidMailAddress: `message` is written only when the result is
// false. An empty password is refused by the length test.
bool IsValidPassword(const std::string& password, std::string& message) {
    static const char kRefused[] = " \"`!#$%&'()=~^-[]{}?/<>.,*+;:@|_";
    // The length is passed without the terminating zero, so that the zero byte does not become one
    // of the refused characters.
    if (password.find_first_of(kRefused, 0, sizeof kRefused - 1) != std::string::npos) {
        message = "パスワードに使用できない文字が含まれています。";
        return false;
    }
    // The limits count bytes of the acp encoding, not the UTF-8 bytes of `password`. Both ends are
    // allowed: 8 and 16 pass, 7 and 17 do not.
    const size_t bytes = acp::Encode(password).size();
    if (bytes < 8 || bytes > 16) {
        message = "パスワードは、8文字以上、16文字までです。";
        return false;
    }
    return true;
}

CDlgChangeMailAddress::CDlgChangeMailAddress(QWidget* owner) : QDialog(owner) {
    setObjectName("CDlgChangeMailAddress");
    setWindowTitle("メールアドレスの変更");
    auto* top = new QVBoxLayout(this);
    top->addWidget(new QLabel("新しいメールアドレスを指定してください。", this));
    m_edit = Edit("1094", this);
    top->addWidget(m_edit);
    top->addWidget(OkCancel(this, "キャンセル"));
}

// Closes the dialog only with an address that passes the check; otherwise a box tells why and the
// dialog stays open for another try. m_mail holds the last input even after a refusal, so it
// counts as the new address only when the dialog was accepted.
void CDlgChangeMailAddress::accept() {
    m_mail = m_edit->text().toStdString();
    std::string message;
    if (m_mail.empty())
        Box(kEnterMail);
    else if (!IsValidMailAddress(m_mail, message))
        Box(message);
    else
        QDialog::accept();
}

CDlgChangePassword::CDlgChangePassword(QWidget* owner) : QDialog(owner) {
    setObjectName("CDlgChangePassword");
    setWindowTitle("パスワードの変更");
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_currentEdit = Edit("1064", this, true);
    m_newEdit = Edit("1063", this, true);
    m_repeatEdit = Edit("1096", this, true);
    form->addRow("現在のパスワード(&P)", m_currentEdit);
    form->addRow("新しいパスワード(&N)", m_newEdit);
    form->addRow("新しいパスワード(入力確認)(&C)", m_repeatEdit);
    top->addLayout(form);
    for (const char* t : {"※パスワード入力時の注意", "入力できる文字数は半角英数字8文字以上、16文字までです。",
                          "大文字と小文字は区別されます。",
                          "Capsロックの状態を確かめてからパスワードを入力してください。"})
        top->addWidget(new QLabel(QString::fromUtf8(t), this));
    top->addWidget(OkCancel(this, "キャンセル"));
}

// The three checks run in a fixed order and only the first failure is reported: the current
// password, the repetition, then the password rules. As with the mail dialog, m_new is valid for
// the caller only after acceptance.
void CDlgChangePassword::accept() {
    m_current = m_currentEdit->text().toStdString();
    m_new = m_newEdit->text().toStdString();
    m_repeat = m_repeatEdit->text().toStdString();
    const VO3d2UZIZur* app = App();
    std::string message;
    // The current password is compared with the one held in the application's account, without
    // asking the service. With no application object there is nothing to compare with, and the
    // input is refused as wrong.
    if (!app || m_current != app->account.password)
        Box("現在のパスワードが間違っています。");
    else if (m_new != m_repeat)
        Box(kMismatch);
    else if (!IsValidPassword(m_new, message))
        Box(message);
    else
        QDialog::accept();
}

// The start dialog is both the Qt parent and the target of m_start, so it has to outlive this
// dialog. The mail field is for display only; changes go through the two buttons.
CDlgUserManager::CDlgUserManager(CDlgRoomcastStart& start) : QDialog(&start), m_start(start) {
    setObjectName("CDlgUserManager");
    setWindowTitle("アカウント情報の変更");
    auto* top = new QVBoxLayout(this);
    m_mailEdit = new QLineEdit(this);
    m_mailEdit->setObjectName("mailAddress");
    m_mailEdit->setReadOnly(true);
    if (const VO3d2UZIZur* app = App())
        m_mailEdit->setText(QString::fromStdString(app->account.mail));
    top->addWidget(m_mailEdit);
    auto* changeMail = new QPushButton("メールアドレスの変更(&M)", this);
    changeMail->setObjectName("changeMail");
    auto* changePassword = new QPushButton("パスワード変更(&P)", this);
    changePassword->setObjectName("changePassword");
    auto* close = new QPushButton("閉じる(&C)", this);
    close->setObjectName("close");
    for (QPushButton* b : {changeMail, changePassword, close}) {
        // A push button in a QDialog is an auto-default button unless told otherwise, so Enter
        // could set off one of the changes.
        b->setAutoDefault(false);
        top->addWidget(b);
    }
    connect(changeMail, &QPushButton::clicked, this, [this] { OnChangeMailAddress(); });
    connect(changePassword, &QPushButton::clicked, this, [this] { OnChangePassword(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

// The service is changed first. The account in memory, the start dialog and the stored login
// follow only after result code 0, so a refused change leaves all three with the old password.
void CDlgUserManager::OnChangePassword() {
    VO3d2UZIZur* app = App();
    if (!app)
        return;
    CDlgChangePassword dlg(this);
    // Acceptance means that CDlgChangePassword::accept has already checked the current password,
    // the repetition and the rules; nothing is tested again here.
    if (ui::RunModal(dlg) != QDialog::Accepted)
        return;
    ServiceResult result;
    ServiceClient(app->hostRegistryKey, app->appType)
        .ChangePassword(app->account.mail, dlg.m_new, result);
    if (result.code != 0) {
        Box(result.message);
        return;
    }
    Box(result.message, platform::MB_OK | platform::MB_ICONINFORMATION);
    app->account.password = dlg.m_new;
    m_start.SetPasswordField("");
    // The user's choice to remember the password stands for the new one too.
    SaveLoginSettings(m_start.m_remember, app->account.mail, dlg.m_new);
}

// Works in the same order as OnChangePassword: a nonzero result code ends it before the shown
// address, the account or the stored login is touched.
void CDlgUserManager::OnChangeMailAddress() {
    VO3d2UZIZur* app = App();
    if (!app)
        return;
    CDlgChangeMailAddress dlg(this);
    if (ui::RunModal(dlg) != QDialog::Accepted)
        return;
    ServiceResult result;
    // The account's present address tells the service whose entry to change, so account.mail must
    // keep the old value until this call has returned.
    ServiceClient(app->hostRegistryKey, app->appType)
        .ChangeMailAddress(app->account.mail, dlg.m_mail, result);
    if (result.code != 0) {
        Box(result.message);
        return;
    }
    m_mailEdit->setText(QString::fromStdString(dlg.m_mail));
    Box(result.message, platform::MB_OK | platform::MB_ICONINFORMATION);
    app->account.mail = dlg.m_mail;
    m_start.SetMailField(dlg.m_mail);
    SaveLoginSettings(m_start.m_remember, dlg.m_mail, app->account.password);
}

// Registers the account and then polls the service until it knows the login. It blocks its thread
// during the pauses, so validatePage hands it to RunBehindWaitDialog. The outcome is left in
// `result`, whose code is 0 on success.
void RegisterUserThread(const std::string& hostKey, const std::string& mail,
                        const std::string& password, ServiceResult& result) {
    result.code = 0;
    ServiceClient(hostKey).RegisterUser(mail, password, result);
    // Only a positive code is final. After a negative one the polling still runs and can turn the
    // result into 0.
    if (result.code > 0)
        return;
    const VO3d2UZIZur* app = App();
    // At most 50 requests are made, with a pause after each one that finds no account. If none
    // finds it, `result` keeps what RegisterUser left there; without an application object no
    // request is made.
    for (int i = 0; i < 50 && app; ++i) {
        AccountInfo info;
        if (app->PostServiceRequest(mail, password, info, true) && info.regist >= 0) {
            result.code = 0;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(ServicePollIntervalMs()));
    }
}

namespace {

// The input page. Its Next button does the registration through validatePage, so the finish page
// is reached only once that has succeeded.
class CRegistUserPage : public QWizardPage {
public:
    CRegistUserPage() {
        setObjectName("CRegistUserPage");
        setTitle("サービスを利用するための登録を行います。");
        auto* form = new QFormLayout(this);
        m_mail = Edit("mailAddress", this);
        m_password = Edit("password", this, true);
        m_repeat = Edit("repeatPassword", this, true);
        form->addRow("メールアドレス", m_mail);
        form->addRow("パスワード", m_password);
        form->addRow("パスワード(確認)", m_repeat);
        auto* help = new QPushButton("アカウント登録について(&R)...", this);
        help->setObjectName("help");
        form->addRow(help);
        connect(help, &QPushButton::clicked, this, [] {
            if (const VO3d2UZIZur* app = App())
                app->ShowHelpPage(4);
        });
    }
    // QWizard calls this before it leaves the page, and false keeps the user on it. The input is
    // checked first, so nothing is sent to the service until every check has passed.
    bool validatePage() override {
        const std::string mail = m_mail->text().toStdString();
        const std::string password = m_password->text().toStdString();
        std::string message;
        if (mail.empty())
            message = kEnterMail;
        else if (password.empty())
            message = "パスワードを入力してください。";
        else if (password != m_repeat->text().toStdString())
            message = kMismatch;
        else if (!IsValidPassword(password, message) || !IsValidMailAddress(mail, message)) {
        }
        if (!message.empty()) {
            Box(message);
            return false;
        }
        // The job captures by value, so it holds its own copies of the key, address and password
        // and shares ownership of the result. It refers to no local of this function.
        auto result = std::make_shared<ServiceResult>();
        const VO3d2UZIZur* app = App();
        const std::string key = app ? app->hostRegistryKey : std::string();
        RunBehindWaitDialog(wizard(), "仮アカウント登録中です。\r\nしばらくお待ちください。",
                            [=] { RegisterUserThread(key, mail, password, *result); });
        if (result->code != 0) {
            Box(result->message);
            return false;
        }
        return true;
    }

private:
    QLineEdit *m_mail = nullptr, *m_password = nullptr, *m_repeat = nullptr;
};

class CRegistUserFinishPage : public QWizardPage {
public:
    CRegistUserFinishPage() {
        setObjectName("CRegistUserFinishPage");
        setTitle("登録を完了させるためのメールを送信しました。");
        auto* top = new QVBoxLayout(this);
        top->addWidget(new QLabel("アカウント登録は、まだ終わっていません。\nメールをご確認ください。", this));
        top->addWidget(new QLabel(
            "※メールが届かないときは、メールアドレスが正しいかどうかを確かめてください。", this));
        // The account is made: Cancel only closes (and the wizard offers no way back to it).
        setButtonText(QWizard::CancelButton, "閉じる");
    }
};

} // namespace

// The wizard lives on the stack and owns its pages, so both go when the modal run ends. Pages
// without explicit ids follow each other in the order they are added, so the input page has to
// come first.
void RunSignUpWizard(QWidget* owner) {
    QWizard wizard(owner);
    wizard.setObjectName("RegistUserWizard");
    wizard.setWindowTitle("Roomcast「プロエリア」サービスの利用登録");
    wizard.setWizardStyle(QWizard::ModernStyle);
    wizard.setOption(QWizard::HaveHelpButton, false);
    wizard.setOption(QWizard::NoBackButtonOnStartPage, true);
    // With two pages the finish page is the last one, so this option keeps the user from going
    // back and registering the same account again.
    wizard.setOption(QWizard::NoBackButtonOnLastPage, true);
    wizard.addPage(new CRegistUserPage);
    wizard.addPage(new CRegistUserFinishPage);
    wizard.button(QWizard::NextButton)->setObjectName("next");
    wizard.button(QWizard::FinishButton)->setObjectName("finish");
    wizard.button(QWizard::CancelButton)->setObjectName("cancel");
    ui::RunModal(wizard);
}

} // namespace colexport
