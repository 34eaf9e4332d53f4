#include "colexport/QrDialogs.h"

#include "colexport/CDialogQRPreviewCtrl.h"
#include "colexport/RegistryKeys.h"
#include "colexport/VO3d2UZIZur.h"

#include <corelink/mdRegEx.h>
#include <qtforms/CommonDialogs.h>
#include <qtforms/RunModal.h>
#include <tlos/msgbox.h>
#include <tlos/paths.h>

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace colexport {

namespace {

std::string ConverterSetting(const char* name, const char* fallback) {
    std::string value;
    corelink::RegReadString(platform::HKEY_CURRENT_USER, kConverterKey, "", name, "", value);
    return value.empty() ? fallback : value;
}

QLabel* WhiteText(const char* text, QWidget* parent) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setStyleSheet("background: white;");
    return l;
}

QPushButton* Button(const char* text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

void SmartphoneCaption(QWidget* dialog) {
    if (const VO3d2UZIZur* app = App())
        app->SetSmartphoneCaption(dialog);
    else
        dialog->setWindowTitle("スマートフォンで見る");
}

} // namespace

std::string ViewerInfoAddress() {
    return ConverterSetting("ViewerInfoAddress", "https://roomcast.vardello.jp/app/");
}

std::string ViewerStoreAddress() {
    return ConverterSetting("ViewerStoreAddress", "https://roomcast.vardello.jp/app/store.html");
}

CDlgQRCode::CDlgQRCode(QWidget* owner) : QDialog(owner), m_second(ViewerInfoAddress()) {
    setObjectName("CDlgQRCode");
    setWindowTitle("QRコードを作成");
    auto* top = new QVBoxLayout(this);
    top->addWidget(WhiteText("選択しているフォルダのアクセスコードをQRコードにします。", this));
    top->addWidget(WhiteText("このQRコードをスマートフォンアプリ「Roomcastビューア」", this));
    top->addWidget(WhiteText("で読むと、3Dデータを表示できます。", this));
    m_preview = new CDialogQRPreviewCtrl(this);
    m_preview->setObjectName("preview");
    m_preview->setMinimumSize(260, 260);
    top->addWidget(m_preview, 1);
    m_size = new QLabel(this);
    m_size->setObjectName("size");
    top->addWidget(m_size);
    auto* buttons = new QHBoxLayout;
    auto* save = Button("QRコードを作成", "save", this);
    auto* close = Button("閉じる", "close", this);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);
    top->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void CDlgQRCode::SetTexts(const std::string& first, const std::string& second) {
    m_first = first;
    m_second = second;
    Render();
}

void CDlgQRCode::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        Render();
}

void CDlgQRCode::Render() {
    m_preview->SetLevel(1);
    m_preview->SetVersion(0);
    m_preview->SetModuleSize(4);
    m_preview->SetPayloadType(0);
    m_preview->SetText(m_first + "\n" + m_second);
    m_size->setText(QString::fromStdString(SizeLabel()));
}

std::string CDlgQRCode::SizeLabel() const {
    QrImageInfo info;
    m_preview->GetImageInfo(&info);
    return std::to_string(info.width) + " x " + std::to_string(info.height) + " ピクセル：PNG形式";
}

void CDlgQRCode::OnSave() {
    ui::CommonDialogRequest request;
    request.kind = ui::CommonDialogKind::Save;
    request.owner = this;
    request.filter = "PNGﾌｧｲﾙ(*.PNG)|*.PNG||";
    request.defaultExt = "PNG";
    request.overwritePrompt = true;
    const ui::CommonDialogReply reply = ui::ShowCommonDialog(request);
    if (!reply.accepted || reply.paths.isEmpty())
        return;
    std::string path = reply.paths.front().toStdString();
    if (platform::ExtensionPart(path).empty())
        path += ".PNG";
    if (!m_preview->SaveImage(path)) {
        const VO3d2UZIZur* app = App();
        platform::ShowMessageBox("QRコードの画像を保存できませんでした。\r\n" + path,
                                 platform::MB_OK | platform::MB_ICONEXCLAMATION,
                                 app ? app->appName : std::string(), app ? app->ownerWindow : 0);
    }
}

CDlgSelectNotify::CDlgSelectNotify(QWidget* owner) : QDialog(owner) {
    setObjectName("CDlgSelectNotify");
    auto* top = new QVBoxLayout(this);
    auto* group = new QButtonGroup(this);
    const char* texts[2] = {"QRコードの画像を読み取って閲覧する", "閲覧方法をメールで送る"};
    for (int i = 0; i < 2; ++i) {
        m_radio[i] = new QRadioButton(QString::fromUtf8(texts[i]), this);
        m_radio[i]->setObjectName(i == 0 ? "qrCode" : "mail");
        group->addButton(m_radio[i], i);
        top->addWidget(m_radio[i]);
    }
    auto* buttons = new QHBoxLayout;
    auto* next = Button("次へ(&N) ＞", "ok", this);
    next->setDefault(true);
    auto* close = Button("閉じる(&C)", "cancel", this);
    buttons->addStretch();
    buttons->addWidget(next);
    buttons->addWidget(close);
    top->addLayout(buttons);
    connect(next, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void CDlgSelectNotify::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    SmartphoneCaption(this);
    m_radio[m_choice == 1 ? 1 : 0]->setChecked(true);
}

void CDlgSelectNotify::done(int r) {
    if (r == QDialog::Accepted)
        m_choice = m_radio[1]->isChecked() ? 1 : 0;
    QDialog::done(r);
}

CDlgMailCopy::CDlgMailCopy(QWidget* owner) : QDialog(owner) {
    setObjectName("CDlgMailCopy");
    auto* top = new QVBoxLayout(this);
    top->addWidget(WhiteText("以下の内容をコピー後、メールに貼り付けて送信してください。", this));
    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName("text");
    top->addWidget(m_edit, 1);
    auto* buttons = new QHBoxLayout;
    auto* copy = Button("本文をコピー(&P)", "copy", this);
    auto* back = Button("＜ 戻る(&B)", "ok", this);
    auto* close = Button("閉じる(&C)", "cancel", this);
    buttons->addWidget(copy);
    buttons->addStretch();
    buttons->addWidget(back);
    buttons->addWidget(close);
    top->addLayout(buttons);
    connect(copy, &QPushButton::clicked, this, [this] { OnCopy(); });
    connect(back, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void CDlgMailCopy::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    SmartphoneCaption(this);
    m_edit->setPlainText(QString::fromStdString(m_text).replace("\r\n", "\n"));
}

void CDlgMailCopy::OnCopy() {
    QClipboard* clipboard = QApplication::clipboard();
    if (!clipboard)
        return;
    clipboard->setText(m_edit->toPlainText());
    const VO3d2UZIZur* app = App();
    platform::ShowMessageBox("本文をコピーしました。メールに貼り付けて送信してください。",
                             platform::MB_OK | platform::MB_ICONINFORMATION,
                             app ? app->appName : std::string(), app ? app->ownerWindow : 0);
}

std::string IllustrationMailText(const std::string& accessCode) {
    return "無料のiPhone / iPad アプリ「Pictavo AR」で、飛び出すPictavoを楽しめます！\r\n\r\n"
           "1)次のURLをタップしてアプリをインストール。\r\n" +
           ViewerStoreAddress() +
           "\r\n\r\n2)インストールが終わったら次のURLをタップ。\r\npictavoar://" + accessCode +
           "\r\n";
}

void RunViewingMethodLoop(QWidget* owner, const std::string& accessCode) {
    // Without an access code there is nothing to hand on.
    if (accessCode.empty())
        return;
    int choice = 0;
    for (;;) {
        CDlgSelectNotify select(owner);
        select.m_choice = choice;
        if (ui::RunModal(select) != QDialog::Accepted)
            return;
        choice = select.m_choice;
        if (choice == 0) {
            CDlgQRCode qr(owner);
            qr.SetTexts(accessCode, qr.m_second);
            ui::RunModal(qr);
            return;
        }
        CDlgMailCopy mail(owner);
        mail.m_text = IllustrationMailText(accessCode);
        if (ui::RunModal(mail) != QDialog::Accepted)
            return;
    }
}

} // namespace colexport
