// The start dialog of the service run, the explanation of the illustration run and the wait
// dialog of the background requests.
#include "colexport/Dialogs.h"

#include "colexport/ServiceClient.h"
#include "colexport/ServiceDialogs.h"
#include "colexport/Settings.h"
#include "colexport/VO3d2UZIZur.h"

#include <qtforms/RunModal.h>
#include <tlos/msgbox.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <thread>

#ifndef COLEXPORT_VERSION
#define COLEXPORT_VERSION ""
#endif

namespace colexport {

namespace {

QLabel* Banner(const char* text, QWidget* parent) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setStyleSheet("background: white;");
    return l;
}

int ShowBox(const std::string& text, int32_t style, const std::string& caption = {}) {
    const VO3d2UZIZur* app = App();
    return platform::ShowMessageBox(text, style, caption.empty() && app ? app->appName : caption,
                                    app ? app->ownerWindow : 0);
}

} // namespace

int& ServicePollIntervalMs() {
    static int ms = 3000;
    return ms;
}

CDlgRoomcastStart::CDlgRoomcastStart(QWidget* owner, const std::string& modelPath)
    : QDialog(owner), m_modelPath(modelPath) {
    setObjectName("CDlgRoomcastStart");
    std::string password;
    LoadLoginSettings(m_remember, m_mail, password);
    if (m_remember)
        m_password = password;
    const VO3d2UZIZur* app = App();
    m_area = app && app->appType == 3 ? 0 : LoadUseArea();

    auto* top = new QVBoxLayout(this);
    auto* banner = new QWidget(this);
    banner->setAutoFillBackground(true);
    banner->setStyleSheet("background: white;");
    auto* bannerLayout = new QVBoxLayout(banner);
    bannerLayout->addWidget(Banner("現在表示している3Dデータを、Roomcastサーバーに登録して、", banner));
    bannerLayout->addWidget(Banner(
        "iPhone / iPad / Androidアプリ「Roomcastビューア」で閲覧できるようにします。", banner));
    bannerLayout->addWidget(
        Banner("また、この画面で登録済みの3Dデータを管理(確認・削除)することもできます。", banner));
    top->addWidget(banner);

    top->addWidget(new QLabel("3Dデータを登録するエリア", this));
    top->addWidget(new QLabel("オープンエリア（登録者全員の共有エリア、誰でも閲覧できます）", this));
    auto* group = new QButtonGroup(this);
    const char* captions[3] = {"無料で使う(登録データ数：10個／登録期間：2週間)",
                               "プロエリアを使う(アカウントのフォルダに登録します)",
                               "プロエリアを使う(フォルダを選んで登録します)"};
    for (int i = 0; i < 3; ++i) {
        m_areaRadio[i] = new QRadioButton(QString::fromUtf8(captions[i]), this);
        m_areaRadio[i]->setObjectName(QStringLiteral("area%1").arg(i));
        group->addButton(m_areaRadio[i], i);
        connect(m_areaRadio[i], &QRadioButton::clicked, this, [this] { UpdateAreaControls(); });
    }
    top->addWidget(m_areaRadio[0]);
    top->addWidget(m_areaRadio[1]);
    m_closedNote = new QLabel("クローズドエリア（登録者専用のエリア、閲覧者を選べます）", this);
    top->addWidget(m_closedNote);
    top->addWidget(m_areaRadio[2]);

    auto* account = new QGridLayout;
    m_mailLabel = new QLabel("メールアドレス", this);
    m_mailEdit = new QLineEdit(this);
    m_mailEdit->setObjectName("mailAddress");
    m_passwordLabel = new QLabel("パスワード", this);
    m_passwordEdit = new QLineEdit(this);
    m_passwordEdit->setObjectName("password");
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    // No input method in mail address and password.
    m_mailEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_passwordEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_rememberBox = new QCheckBox("パスワードを覚えておく", this);
    m_rememberBox->setObjectName("remember");
    m_signUp = new QPushButton("新規登録", this);
    m_signUp->setObjectName("signUp");
    m_change = new QPushButton("登録情報の変更", this);
    m_change->setObjectName("changeAccount");
    m_forgot = new QLabel("<a href=\"forgot\">パスワードを忘れた方はこちら</a>", this);
    m_forgot->setObjectName("forgotPassword");
    m_note = new QLabel("プロエリアの使い方は［説明］をご覧ください。", this);
    account->addWidget(m_mailLabel, 0, 0);
    account->addWidget(m_mailEdit, 0, 1);
    account->addWidget(m_signUp, 0, 2);
    account->addWidget(m_passwordLabel, 1, 0);
    account->addWidget(m_passwordEdit, 1, 1);
    account->addWidget(m_change, 1, 2);
    account->addWidget(m_rememberBox, 2, 1);
    account->addWidget(m_forgot, 3, 1);
    account->addWidget(m_note, 4, 0, 1, 3);
    top->addLayout(account);
    connect(m_forgot, &QLabel::linkActivated, this, [this] { OnForgotPassword(); });

    auto* buttons = new QHBoxLayout;
    auto* help = new QPushButton("説明", this);
    help->setObjectName("help");
    m_manage = new QPushButton("登録済み3Dデータの管理", this);
    m_manage->setObjectName("manage");
    auto* ok = new QPushButton("3Dデータの登録手続き", this);
    ok->setObjectName("ok");
    ok->setDefault(true);
    auto* close = new QPushButton("閉じる", this);
    close->setObjectName("close");
    buttons->addWidget(help);
    buttons->addWidget(m_manage);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(close);
    top->addLayout(buttons);
    connect(help, &QPushButton::clicked, this, [] {
        if (const VO3d2UZIZur* app = App())
            app->ShowHelpPage(1);
    });
    connect(m_manage, &QPushButton::clicked, this, [this] { OnManage(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_signUp, &QPushButton::clicked, this, [this] { OnSignUp(); });
    connect(m_change, &QPushButton::clicked, this, [this] { OnChangeAccount(); });
    setWindowTitle(QString::fromStdString(Caption()));
}

CDlgRoomcastStart::~CDlgRoomcastStart() = default;

std::string CDlgRoomcastStart::Caption() {
    std::string caption = "Roomcastサーバーへの登録・管理  (Roomcastマネージャー Ver. ";
    const std::string version = COLEXPORT_VERSION;
    if (!version.empty())
        caption += version + ")";
    return caption;
}

void CDlgRoomcastStart::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    const VO3d2UZIZur* app = App();
    const bool lite = app && app->appType == 3;
    if (lite)
        m_area = 0;
    ShowMembers();
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_areaRadio[1], m_closedNote, m_areaRadio[2], m_mailLabel, m_mailEdit, m_signUp,
             m_change, m_passwordLabel, m_passwordEdit, m_rememberBox, m_forgot, m_note})
        w->setEnabled(!lite);
    UpdateAreaControls();
}

void CDlgRoomcastStart::ShowMembers() {
    m_mailEdit->setText(QString::fromStdString(m_mail));
    m_passwordEdit->setText(QString::fromStdString(m_password));
    m_rememberBox->setChecked(m_remember != 0);
    if (m_area >= 0 && m_area <= 2)
        m_areaRadio[m_area]->setChecked(true);
}

void CDlgRoomcastStart::SetPasswordField(const std::string& text) {
    m_password = text;
    m_passwordEdit->setText(QString::fromStdString(text));
}

void CDlgRoomcastStart::SetMailField(const std::string& text) {
    m_mail = text;
    m_mailEdit->setText(QString::fromStdString(text));
}

void CDlgRoomcastStart::ReadControls() {
    m_mail = m_mailEdit->text().toStdString();
    m_password = m_passwordEdit->text().toStdString();
    m_remember = m_rememberBox->isChecked() ? 1 : 0;
    for (int i = 0; i < 3; ++i)
        if (m_areaRadio[i]->isChecked())
            m_area = i;
}

void CDlgRoomcastStart::UpdateAreaControls() {
    ReadControls();
    const VO3d2UZIZur* app = App();
    if (app && app->appType == 3) {
        m_areaRadio[2]->setEnabled(false);
        m_forgot->setVisible(false);
    }
    if (m_area < 0 || m_area > 2)
        return;
    const bool on = m_area != 0;
    for (QWidget* w : std::initializer_list<QWidget*>{m_mailLabel, m_passwordLabel, m_mailEdit,
                                                      m_passwordEdit, m_rememberBox, m_forgot,
                                                      m_note, m_signUp, m_change})
        w->setEnabled(on);
}

bool CDlgRoomcastStart::LoginAndRemember() {
    if (m_mail.empty() || m_password.empty()) {
        ShowBox(kEnterMailAndPassword, platform::MB_OK);
        return false;
    }
    VO3d2UZIZur* app = App();
    if (!app || !app->PostServiceRequest(m_mail, m_password, app->account, false))
        return false;
    SaveLoginSettings(m_remember, m_mail, m_password);
    return true;
}

void CDlgRoomcastStart::accept() {
    OnOK();
}

void CDlgRoomcastStart::OnOK() {
    ReadControls();
    SaveUseArea(m_area);
    if (m_area != 0 && !LoginAndRemember())
        return;
    CDlgRoomcastUpload upload(this, m_area);
    VO3d2UZIZur* app = App();
    std::string code;
    LoadAccessCode(code);
    std::string folderName;
    if (!code.empty() && app) {
        const ServiceClient client(app->hostRegistryKey, app->appType);
        if (!client.GetFolderName(app->account.user_no, code, folderName))
            folderName.clear();
    }
    if (folderName.empty() && app) {
        folderName = app->account.folder_name;
        code = app->account.access_code;
    }
    upload.m_modelPath = m_modelPath;
    upload.m_folderName = folderName;
    upload.m_accessCode = code;
    ui::RunModal(upload);
}

void CDlgRoomcastStart::OnManage() {
    ReadControls();
    SaveUseArea(m_area);
    if (m_area == 0) {
        std::string base;
        GetUpdaterInstallPath(base);
        dlgDeleteData dlg(this, base);
        ui::RunModal(dlg);
    } else if (m_area == 1 || m_area == 2) {
        if (!LoginAndRemember())
            return;
        if (m_area == 1) {
            CDlgDataEditOpen dlg(this);
            ui::RunModal(dlg);
        } else {
            CDlgDataEditClose dlg(this);
            ui::RunModal(dlg);
        }
    }
}

void CDlgRoomcastStart::OnChangeAccount() {
    ReadControls();
    if (m_area == 0)
        return;
    if (m_mail.empty() || m_password.empty()) {
        ShowBox(kEnterMailAndPassword, platform::MB_OK);
        return;
    }
    VO3d2UZIZur* app = App();
    if (!app || !app->PostServiceRequest(m_mail, m_password, app->account, false))
        return;
    CDlgUserManager dlg(*this);
    ui::RunModal(dlg);
}

void CDlgRoomcastStart::OnSignUp() {
    RunSignUpWizard(this);
}

void ForgotPasswordThread(const std::string& hostKey, const std::string& mail,
                          ServiceResult& result) {
    result.code = 0;
    const ServiceClient client(hostKey);
    client.ForgotPassword(mail, result);
    if (result.code > 0)
        return;
    for (int i = 0; i < 50; ++i) {
        AccountInfo info;
        if (ServiceClient(hostKey).GetUserStatus(mail, info) && info.status == 0) {
            result.code = 0;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(ServicePollIntervalMs()));
    }
}

void CDlgRoomcastStart::OnForgotPassword() {
    ReadControls();
    if (m_mail.empty()) {
        ShowBox(kEnterMail, platform::MB_OK);
        return;
    }
    if (ShowBox("登録されているメールアドレスにパスワードを送信します。\r\nよろしいですか？",
                platform::MB_YESNO) != platform::IDYES)
        return;
    auto result = std::make_shared<ServiceResult>();
    const VO3d2UZIZur* app = App();
    const std::string hostKey = app ? app->hostRegistryKey : std::string();
    const std::string mail = m_mail;
    RunBehindWaitDialog(this, "パスワードをメールで送信中です。",
                        [=] { ForgotPasswordThread(hostKey, mail, *result); });
    if (result->code != 0)
        ShowBox(result->message, platform::MB_OK);
}

CDlgExplanation::CDlgExplanation(QWidget* owner) : QDialog(owner) {
    setObjectName("CDlgExplanation");
    setWindowTitle("iPhoneで見る");
    auto* top = new QVBoxLayout(this);
    for (const char* t : {"スマートフォン/タブレットアプリ(※)「PictavoAR」を使い、",
                          "Pictavoデザイナーで表示されている3Dデータを現実世界と合成します。",
                          "(※)「Pictavo AR」はAppStoreからインストール(無料)してください。",
                          "iPhone(4以上)、iPad2以上、iPod touch(カメラ付き)で使用できます。",
                          "これから行う操作", "1) 3Dデータをサーバーに送信します。",
                          "2) 3Dデータの閲覧・通知方法を選びます。"})
        top->addWidget(new QLabel(QString::fromUtf8(t), this));
    m_box = new QCheckBox("次回からこの画面を表示しない。", this);
    m_box->setObjectName("dontShowAgain");
    top->addWidget(m_box);
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton("次へ(&N) ＞", QDialogButtonBox::AcceptRole);
    ok->setObjectName("ok");
    ok->setDefault(true);
    auto* cancel = buttons->addButton("閉じる(&C)", QDialogButtonBox::RejectRole);
    cancel->setObjectName("cancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    top->addWidget(buttons);
}

void CDlgExplanation::done(int r) {
    m_dontShowAgain = m_box->isChecked();
    QDialog::done(r);
}

CDlgWait::CDlgWait(QWidget* owner, std::function<bool()> finished, const std::string& text)
    : QDialog(owner), m_finished(std::move(finished)) {
    setObjectName("CDlgWait");
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    auto* top = new QVBoxLayout(this);
    top->addWidget(new QLabel(QString::fromStdString(text), this));
}

int CDlgWait::exec() {
    m_timer = startTimer(std::min(1000, std::max(1, ServicePollIntervalMs() / 3)));
    return QDialog::exec();
}

void CDlgWait::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_timer || !m_finished())
        return;
    killTimer(m_timer);
    m_timer = 0;
    done(0);
}

void RunBehindWaitDialog(QWidget* owner, const std::string& text, std::function<void()> work) {
    auto ended = std::make_shared<std::atomic<bool>>(false);
    std::thread worker([work = std::move(work), ended] {
        work();
        ended->store(true);
    });
    {
        CDlgWait wait(owner, [ended] { return ended->load(); }, text);
        // The wait dialog is the program's own: no answer is asked of the user.
        wait.exec();
    }
    worker.join();
}

} // namespace colexport
