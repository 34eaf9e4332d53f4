// The data management dialogs: the free open area's items, the pro service's items of one area,
// and the item edit dialog.
#include "colexport/Dialogs.h"
#include "colexport/ServiceDialogs.h"

#include "colexport/CHtmlCtrl.h"
#include "colexport/HtmlReport.h"
#include "colexport/QrDialogs.h"
#include "colexport/ServiceClient.h"
#include "colexport/Settings.h"
#include "colexport/VO3d2UZIZur.h"

#include <msglayer/window_ref.h>
#include <qtforms/RunModal.h>
#include <tlos/msgbox.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace colexport {

namespace {

constexpr std::int32_t kViewingMethodsCommand = 1000;

int Box(const std::string& text, int32_t style = platform::MB_OK, const std::string& caption = {}) {
    const VO3d2UZIZur* app = App();
    return platform::ShowMessageBox(text, style, caption.empty() && app ? app->appName : caption,
                                    app ? app->ownerWindow : 0);
}

QLabel* Banner(const char* text, QWidget* parent) {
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

platform::WindowMessageEvent* AsMessage(QEvent* e) {
    return e->type() == platform::WindowMessageEvent::EventType()
               ? static_cast<platform::WindowMessageEvent*>(e)
               : nullptr;
}

// Each id followed by "_", the last one too.
std::string IdText(const std::vector<std::string>& ids) {
    std::string out;
    for (const std::string& id : ids)
        out += id + "_";
    return out;
}

const char kDeleteCaption[] = "削除確認";

bool ConfirmDeletion(const std::vector<std::string>& ticked) {
    if (ticked.empty()) {
        Box("削除するデータを選択してください。", platform::MB_OK, kDeleteCaption);
        return false;
    }
    return Box("選択したデータをすべて削除します。\r\nよろしいですか？", platform::MB_OKCANCEL,
               kDeleteCaption) == platform::IDOK;
}

} // namespace

dlgDeleteData::dlgDeleteData(QWidget* owner, const std::string& baseFolder)
    : QDialog(owner), m_baseFolder(baseFolder) {
    setObjectName("dlgDeleteData");
    setWindowTitle("登録済み3Dデータの管理－オープンエリア（無料で使う）");
    auto* top = new QVBoxLayout(this);
    top->addWidget(Banner("オープンエリア（無料で使う）に登録した3Dデータを削除できます。", this));
    m_view = new CHtmlCtrl(this);
    m_view->setObjectName("list");
    m_view->setMinimumSize(560, 320);
    m_view->hideContextMenu = 1;
    top->addWidget(m_view, 1);
    auto* buttons = new QHBoxLayout;
    auto* remove = Button("削除(&D)", "delete", this);
    remove->setDefault(true);
    auto* cancel = Button("キャンセル(&C)", "cancel", this);
    buttons->addStretch();
    buttons->addWidget(remove);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    connect(remove, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void dlgDeleteData::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        BuildFreeAreaListPage(*m_view, m_baseFolder);
}

bool dlgDeleteData::event(QEvent* e) {
    if (auto* m = AsMessage(e)) {
        if (m->msg == WM_HTMLCTRL_NOTIFY)
            QCoreApplication::postEvent(this, new platform::WindowMessageEvent(
                                                  WM_COMMAND, kViewingMethodsCommand, 0, {}, false, 0));
        else if (m->msg == WM_COMMAND && m->wParam == kViewingMethodsCommand)
            OnViewingMethods();
        return true;
    }
    return QDialog::event(e);
}

void dlgDeleteData::OnViewingMethods() {
    const std::string code = m_view->notifyText;
    int choice = 0;
    for (;;) {
        CDlgSelectNotify select(this);
        select.m_choice = choice;
        if (ui::RunModal(select) != QDialog::Accepted)
            return;
        choice = select.m_choice;
        if (choice == 1) {
            CDlgMailCopy mail(this);
            mail.m_text = IllustrationMailText(code);
            if (ui::RunModal(mail) != QDialog::Accepted)
                return;
        } else {
            CDlgQRCode qr(this);
            qr.SetTexts(code, qr.m_second);
            if (ui::RunModal(qr) != QDialog::Accepted)
                return;
        }
    }
}

void dlgDeleteData::OnDelete() {
    const std::vector<std::string> ticked = m_view->checkedValues;
    if (!ConfirmDeletion(ticked))
        return;
    const VO3d2UZIZur* app = App();
    if (!app)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<std::string> freeIds, proIds;
    for (const std::string& v : ticked) {
        // Only an id that begins with the mark is a pro item's.
        if (v.rfind("PRO-", 0) == 0)
            proIds.push_back(v.substr(4));
        else
            freeIds.push_back(v);
    }
    const ServiceClient client(app->hostRegistryKey, app->appType);
    std::string errorA, errorB;
    const bool a = freeIds.empty() || client.DeleteItem(errorA, IdText(freeIds));
    const bool b = proIds.empty() ||
                   client.DeleteItemPro(app->account.user_no, "", errorB, IdText(proIds), "1");
    QApplication::restoreOverrideCursor();
    if (!b)
        Box("削除に失敗しました。\r\n\r\n[" + errorB + "]", platform::MB_OK, kDeleteCaption);
    if (a)
        BuildFreeAreaListPage(*m_view, m_baseFolder);
    else
        Box("削除に失敗しました。\r\n\r\n[" + errorA + "]", platform::MB_OK, kDeleteCaption);
}

CDlgDataEdit::CDlgDataEdit(QWidget* owner, bool closedArea)
    : QDialog(owner), m_closed(closedArea), m_areaFlag(closedArea ? "0" : "1") {
    setObjectName(closedArea ? "CDlgDataEditClose" : "CDlgDataEditOpen");
    setWindowTitle(closedArea ? "登録済み3Dデータの管理-クローズドエリア"
                              : "登録済み3Dデータの管理-オープンエリア");
    auto* top = new QVBoxLayout(this);
    top->addWidget(Banner(closedArea ? "クローズドエリアに登録した3Dデータの削除や情報変更が行えます。"
                                     : "オープンエリアに登録した3Dデータの削除や情報変更が行えます。",
                          this));
    if (closedArea) {
        top->addWidget(Banner("また、データを閲覧してもらうためのQR作成や、アクセスコードのコピーも行えます。", this));
        auto* folder = new QGridLayout;
        m_folderEdit = new QLineEdit(this);
        m_folderEdit->setObjectName("folderName");
        m_folderEdit->setReadOnly(true);
        m_codeEdit = new QLineEdit(this);
        m_codeEdit->setObjectName("accessCode");
        m_codeEdit->setReadOnly(true);
        auto* changeFolder = Button("フォルダ変更", "changeFolder", this);
        auto* qr = Button("QR作成", "qrCode", this);
        auto* copy = Button("コピー", "copy", this);
        auto* schemeCopy = Button("特殊コピー", "schemeCopy", this);
        folder->addWidget(new QLabel("フォルダ名", this), 0, 0);
        folder->addWidget(m_folderEdit, 0, 1);
        folder->addWidget(changeFolder, 0, 2);
        folder->addWidget(new QLabel("アクセスコード", this), 1, 0);
        folder->addWidget(m_codeEdit, 1, 1);
        folder->addWidget(qr, 1, 2);
        folder->addWidget(copy, 1, 3);
        folder->addWidget(schemeCopy, 1, 4);
        top->addLayout(folder);
        connect(changeFolder, &QPushButton::clicked, this, [this] { OnChangeFolder(); });
        connect(qr, &QPushButton::clicked, this, [this] { ShowFolderQrCode(this, m_accessCode); });
        connect(copy, &QPushButton::clicked, this, [this] { CopyAccessCode(m_accessCode, false); });
        connect(schemeCopy, &QPushButton::clicked, this,
                [this] { CopyAccessCode(m_accessCode, true); });
    }
    auto* middle = new QHBoxLayout;
    m_view = new CHtmlCtrl(this);
    m_view->setObjectName("list");
    m_view->setMinimumSize(560, 300);
    m_view->hideContextMenu = 1;
    middle->addWidget(m_view, 1);
    auto* side = new QVBoxLayout;
    auto* remove = Button("削除", "delete", this);
    m_changeButton = Button("変更", "change", this);
    side->addWidget(remove);
    side->addWidget(m_changeButton);
    side->addStretch();
    middle->addLayout(side);
    top->addLayout(middle);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel("検索条件", this));
    m_keywordEdit = new QLineEdit(this);
    m_keywordEdit->setObjectName("keyword");
    search->addWidget(m_keywordEdit, 1);
    auto* searchButton = Button("検索(&S)", "search", this);
    searchButton->setDefault(true);
    search->addWidget(searchButton);
    top->addLayout(search);
    top->addWidget(new QLabel("※「データ名」あるいは「登録者名」で3Dデータを検索できます。", this));
    auto* close = Button("閉じる", "close", this);
    top->addWidget(close, 0, Qt::AlignRight);
    connect(remove, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_changeButton, &QPushButton::clicked, this, [this] { OnChange(); });
    connect(searchButton, &QPushButton::clicked, this, [this] { OnSearch(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void CDlgDataEdit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    GetUpdaterInstallPath(m_baseFolder);
    ResolveFolder();
    m_keyword.clear();
    Refresh();
}

void CDlgDataEdit::ResolveFolder() {
    const VO3d2UZIZur* app = App();
    if (!app)
        return;
    std::string code, name;
    LoadAccessCode(code);
    if (!code.empty() &&
        !ServiceClient(app->hostRegistryKey, app->appType).GetFolderName(app->account.user_no, code, name))
        name.clear();
    if (name.empty()) {
        name = app->account.folder_name;
        code = app->account.access_code;
    }
    m_folderName = name;
    m_accessCode = code;
    ShowMembers();
}

void CDlgDataEdit::ShowMembers() {
    if (m_folderEdit)
        m_folderEdit->setText(QString::fromStdString(m_folderName));
    if (m_codeEdit)
        m_codeEdit->setText(QString::fromStdString(m_accessCode));
    m_keywordEdit->setText(QString::fromStdString(m_keyword));
}

void CDlgDataEdit::Refresh() {
    const VO3d2UZIZur* app = App();
    BuildProAreaListPage(*m_view, m_baseFolder, app ? app->account.user_no : std::string(),
                         m_accessCode, m_keyword, m_areaFlag);
}

bool CDlgDataEdit::event(QEvent* e) {
    if (auto* m = AsMessage(e)) {
        if (m->msg == WM_HTMLCTRL_CHECKCHANGED)
            m_changeButton->setEnabled(m_view->checkedValues.size() == 1);
        return true;
    }
    return QDialog::event(e);
}

void CDlgDataEdit::OnSearch() {
    m_keyword = m_keywordEdit->text().toStdString();
    Refresh();
}

void CDlgDataEdit::OnDelete() {
    const std::vector<std::string> ticked = m_view->checkedValues;
    if (!ConfirmDeletion(ticked))
        return;
    VO3d2UZIZur* app = App();
    if (!app)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::string error;
    const bool deleted = ServiceClient(app->hostRegistryKey, app->appType)
                             .DeleteItemPro(app->account.user_no, m_accessCode, error,
                                            IdText(ticked), m_areaFlag);
    if (!app->PostServiceRequest(app->account.mail, app->account.password, app->account, false)) {
        QApplication::restoreOverrideCursor();
        Box("ログインできませんでした。");
        return;
    }
    QApplication::restoreOverrideCursor();
    if (deleted)
        Refresh();
    else
        Box("削除に失敗しました。\r\n\r\n[" + error + "]", platform::MB_OK, kDeleteCaption);
    ResolveFolder();
}

void CDlgDataEdit::OnChange() {
    const std::vector<std::string> ticked = m_view->checkedValues;
    if (ticked.empty()) {
        Box("変更するデータを選択してください。", platform::MB_OK, "変更確認");
        return;
    }
    const VO3d2UZIZur* app = App();
    if (!app)
        return;
    CDlgItemEdit edit(this);
    edit.m_fileId = ticked.front();
    edit.m_accessCode = m_closed ? m_accessCode : app->account.access_code;
    if (ui::RunModal(edit) != QDialog::Accepted)
        return;
    std::string message;
    int number = 0;
    const bool sent = ServiceClient(app->hostRegistryKey, app->appType)
                          .SetItemPro(app->account.user_no, edit.m_accessCode, edit.m_fileId,
                                      edit.m_registrant, edit.m_dataName, edit.m_memo,
                                      edit.m_webUrl, message, number);
    if (!sent || number != 0) {
        Box(message);
        return;
    }
    Box(message, platform::MB_OK | platform::MB_ICONINFORMATION);
    Refresh();
}

void CDlgDataEdit::OnChangeFolder() {
    m_keyword = m_keywordEdit->text().toStdString();
    CDlgSelectFolder dlg(this);
    if (ui::RunModal(dlg) == QDialog::Accepted || dlg.m_changed) {
        m_folderName = dlg.m_folderName;
        m_accessCode = dlg.m_accessCode;
        ShowMembers();
        Refresh();
    }
}

CDlgItemEdit::CDlgItemEdit(QWidget* owner) : QDialog(owner) {
    setObjectName("CDlgItemEdit");
    setWindowTitle("データの変更");
    auto* top = new QHBoxLayout(this);
    m_view = new CHtmlCtrl(this);
    m_view->setObjectName("picture");
    m_view->setFixedSize(240, 185);
    m_view->hideContextMenu = 1;
    top->addWidget(m_view, 0, Qt::AlignTop);
    auto* form = new QFormLayout;
    m_registrantEdit = new QLineEdit(this);
    m_registrantEdit->setObjectName("registrant");
    m_dataNameEdit = new QLineEdit(this);
    m_dataNameEdit->setObjectName("dataName");
    m_memoEdit = new QPlainTextEdit(this);
    m_memoEdit->setObjectName("memo");
    m_urlEdit = new QLineEdit(this);
    m_urlEdit->setObjectName("webUrl");
    m_urlEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    // The labels stand 246 pixels right of the picture's left edge: its 240 and a gap of 6.
    top->setSpacing(6);
    form->setContentsMargins(0, 0, 0, 0);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const std::pair<const char*, const char*> labels[] = {
        {"1135", "登録者名"}, {"1136", "データ名"}, {"1137", "メモ"}};
    QWidget* const fields[] = {m_registrantEdit, m_dataNameEdit, m_memoEdit};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(labels[i].second, this);
        label->setObjectName(labels[i].first);
        form->addRow(label, fields[i]);
    }
    form->addRow("WebページのURL", m_urlEdit);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("ok");
    ok->setDefault(true);
    auto* cancel = Button("キャンセル(&C)", "cancel", this);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    form->addRow(buttons);
    top->addLayout(form, 1);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CDlgItemEdit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    if (const VO3d2UZIZur* app = App()) {
        std::string error;
        // A failed request leaves the fields empty; nothing is shown.
        ServiceClient(app->hostRegistryKey, app->appType)
            .GetItemPro(app->account.user_no, m_accessCode, m_fileId, m_registrant, m_dataName,
                        m_memo, m_webUrl, m_imageUrl, error);
    }
    if (!m_imageUrl.empty())
        m_view->Navigate(m_imageUrl);
    // Every line end a carriage return and line feed, however the service stored them.
    QString memo = QString::fromStdString(m_memo);
    memo.replace("\r\n", "\n");
    m_memo = QString(memo).replace("\n", "\r\n").toStdString();
    m_registrantEdit->setText(QString::fromStdString(m_registrant));
    m_dataNameEdit->setText(QString::fromStdString(m_dataName));
    m_memoEdit->setPlainText(memo);
    m_urlEdit->setText(QString::fromStdString(m_webUrl));
}

std::string CDlgItemEdit::CheckFields() const {
    return CheckRegistrantAndDataName(m_registrant, m_dataName);
}

void CDlgItemEdit::accept() {
    m_registrant = m_registrantEdit->text().toStdString();
    m_dataName = m_dataNameEdit->text().toStdString();
    m_memo = m_memoEdit->toPlainText().replace("\n", "\r\n").toStdString();
    m_webUrl = m_urlEdit->text().toStdString();
    if (const std::string why = CheckFields(); !why.empty()) {
        Box(why);
        return;
    }
    QDialog::accept();
}

} // namespace colexport
