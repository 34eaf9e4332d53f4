// The folders of the pro service: the name and access code dialogs and the folder selection.
#include "colexport/ServiceDialogs.h"

#include "colexport/CXMLReader.h"
#include "colexport/QrDialogs.h"
#include "colexport/ServiceClient.h"
#include "colexport/Settings.h"
#include "colexport/VO3d2UZIZur.h"

#include <qtforms/RunModal.h>
#include <tlos/acp.h>
#include <tlos/msgbox.h>

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace colexport {

namespace {

int Box(const std::string& text, int32_t style = platform::MB_OK, const std::string& caption = {}) {
    const VO3d2UZIZur* app = App();
    return platform::ShowMessageBox(text, style, caption.empty() && app ? app->appName : caption,
                                    app ? app->ownerWindow : 0);
}

// The folder list is a report with grid lines: every cell is closed by a line at its right and
// bottom edge.
class GridLines : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }
};

} // namespace

void CopyAccessCode(const std::string& code, bool urlScheme) {
    QClipboard* clipboard = QApplication::clipboard();
    if (!clipboard)
        return;
    clipboard->setText(QString::fromStdString(urlScheme ? "roomcastviewer://" + code : code));
    if (urlScheme)
        Box("選択しているフォルダのアクセスコードを\nURL Scheme形式でコピーしました。\n\n"
            "「Roomcastビューア」を利用できる\n相手先のメールに貼り付けて送信してください",
            platform::MB_OK | platform::MB_ICONINFORMATION, "特殊コピー");
    else
        Box("選択しているフォルダのアクセスコードを\nコピーしました。",
            platform::MB_OK | platform::MB_ICONINFORMATION, "アクセスコードをコピー");
}

void ShowFolderQrCode(QWidget* owner, const std::string& code) {
    CDlgQRCode qr(owner);
    qr.SetTexts(code, ViewerInfoAddress());
    ui::RunModal(qr);
}

std::string CheckFolderName(const std::string& name) {
    if (name.empty())
        return "フォルダ名を入力してください。";
    if (HoldsForbiddenChar(name))
        return "フォルダ名に、「&」「<」「 >」「\\」「 '」「 *」「%」は使用できません。";
    if (ServiceBytes(name) > kMaxNameBytes)
        return "フォルダ名は、15文字までです。";
    return {};
}

CDlgFolderName::CDlgFolderName(int mode, QWidget* owner) : QDialog(owner), m_mode(mode) {
    setObjectName("CDlgFolderName");
    auto* top = new QFormLayout(this);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName("folderName");
    top->addRow("フォルダ名", m_edit);
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("ok");
    ok->setDefault(true);
    buttons->addButton("キャンセル", QDialogButtonBox::RejectRole)->setObjectName("cancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    top->addRow(buttons);
}

void CDlgFolderName::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    setWindowTitle(m_mode == 0 ? "フォルダ名の入力" : "フォルダ名の変更");
    m_edit->setText(QString::fromStdString(m_folderName));
}

void CDlgFolderName::accept() {
    m_folderName = m_edit->text().toStdString();
    if (const std::string why = CheckFolderName(m_folderName); !why.empty()) {
        Box(why);
        return;
    }
    const VO3d2UZIZur* app = App();
    if (!app)
        return;
    const ServiceClient client(app->hostRegistryKey, app->appType);
    std::string message;
    if (m_mode == 0)
        client.CreateFolder(app->account.user_no, m_folderName, m_accessCode, message);
    else
        client.RenameFolder(app->account.user_no, m_accessCode, m_folderName, message);
    // The service speaks only through its message: a text means refused or not sent.
    if (!message.empty()) {
        Box(message);
        return;
    }
    QDialog::accept();
}

CDlgAccessCode::CDlgAccessCode(QWidget* owner) : QDialog(owner) {
    setObjectName("CDlgAccessCode");
    setWindowTitle("Roomcastにアップロードする");
    auto* top = new QVBoxLayout(this);
    auto* banner = new QLabel(
        "アクセスコードは、アップロードした3Dデータを、スマートフォン/タブレットアプリ「Roomcastビューア」で\n"
        "閲覧するときに必要なコードです。",
        this);
    banner->setStyleSheet("background: white;");
    top->addWidget(banner);
    auto* form = new QFormLayout;
    m_nameLabel = new QLabel(this);
    m_nameLabel->setObjectName("folderName");
    m_codeEdit = new QLineEdit(this);
    m_codeEdit->setObjectName("accessCode");
    m_codeEdit->setReadOnly(true);
    form->addRow("フォルダ名", m_nameLabel);
    form->addRow("アクセスコード", m_codeEdit);
    top->addLayout(form);
    top->addWidget(new QLabel(
        "このアクセスコードをメールなどに貼り付けて、「Roomcastビューア」の利用者にお知らせください。",
        this));
    top->addWidget(new QLabel("※アクセスコードは、フォルダ選択画面でも確認できます。", this));
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("ok");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    top->addWidget(ok, 0, Qt::AlignRight);
}

void CDlgAccessCode::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_nameLabel->setText(QString::fromStdString(m_folderName));
    m_codeEdit->setText(QString::fromStdString(m_accessCode));
}

CDlgSelectFolder::CDlgSelectFolder(QWidget* owner) : QDialog(owner) {
    setObjectName("CDlgSelectFolder");
    setWindowTitle("フォルダの選択");
    auto* top = new QHBoxLayout(this);
    m_list = new QTreeWidget(this);
    m_list->setObjectName("folders");
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHeaderLabels({"フォルダ名", "アクセスコード"});
    m_list->setColumnWidth(0, 200);
    m_list->header()->setStretchLastSection(false);
    m_list->setColumnWidth(1, 120);
    // Wide enough for both columns whole, beside a vertical scroll bar when the folders run long.
    m_list->setMinimumWidth(200 + 120 + 2 * m_list->frameWidth() +
                            m_list->verticalScrollBar()->sizeHint().width());
    m_list->setItemDelegate(new GridLines(m_list));
    top->addWidget(m_list, 1);
    auto* side = new QVBoxLayout;
    const struct {
        const char* text;
        const char* name;
        void (CDlgSelectFolder::*handler)();
    } buttons[] = {{"新規作成", "newFolder", &CDlgSelectFolder::OnNewFolder},
                   {"フォルダ名の変更", "renameFolder", &CDlgSelectFolder::OnRenameFolder},
                   {"フォルダの削除", "deleteFolder", &CDlgSelectFolder::OnDeleteFolder},
                   {"QRコードを作成", "qrCode", &CDlgSelectFolder::OnQrCode},
                   {"アクセスコードをコピー", "copy", &CDlgSelectFolder::OnCopy},
                   {"特殊コピー", "schemeCopy", &CDlgSelectFolder::OnSchemeCopy}};
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.text), this);
        button->setObjectName(b.name);
        button->setAutoDefault(false);
        side->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, h = b.handler] { (this->*h)(); });
    }
    side->addStretch();
    auto* help = new QPushButton("説明", this);
    help->setObjectName("help");
    help->setAutoDefault(false);
    connect(help, &QPushButton::clicked, this, [] {
        if (const VO3d2UZIZur* app = App())
            app->ShowHelpPage(6);
    });
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("ok");
    ok->setDefault(true);
    auto* cancel = new QPushButton("キャンセル", this);
    cancel->setObjectName("cancel");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
    for (QPushButton* b : {help, ok, cancel})
        side->addWidget(b);
    top->addLayout(side);
}

void CDlgSelectFolder::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    m_changed = false;
    FillList();
}

std::vector<std::pair<std::string, std::string>> ParseFolderList(const std::string& reply) {
    std::vector<std::pair<std::string, std::string>> out;
    CXMLReader reader;
    // The service writes its code page; a reply that does not say so is read as such too.
    for (const std::string& text : {reply, acp::Decode(reply)}) {
        if (!reader.ReadXML(text))
            continue;
        try {
            const XmlNode root = reader.GetRootElement();
            if (!root)
                continue;
            for (XmlNode n = root.FirstChild(); n; n = n.NextSibling()) {
                if (!n.IsElement() || reader.GetNodeName(n) != "entry")
                    continue;
                std::string name, code;
                for (XmlNode c = n.FirstChild(); c; c = c.NextSibling()) {
                    if (!c.IsElement())
                        continue;
                    const std::string tag = reader.GetNodeName(c);
                    if (tag == "folder_name")
                        name = reader.GetNodeText(c);
                    else if (tag == "access_code")
                        code = reader.GetNodeText(c);
                }
                out.emplace_back(name, code);
            }
            return out;
        } catch (const std::exception&) {
            continue;
        }
    }
    return out;
}

void CDlgSelectFolder::FillList() {
    m_list->clear();
    const VO3d2UZIZur* app = App();
    if (!app)
        return;
    std::string reply, error;
    if (!ServiceClient(app->hostRegistryKey, app->appType)
             .ListFolders(app->account.user_no, reply, error))
        return;
    for (const auto& [name, code] : ParseFolderList(reply))
        new QTreeWidgetItem(m_list, {QString::fromStdString(name), QString::fromStdString(code)});
}

QTreeWidgetItem* CDlgSelectFolder::Selected() const {
    const QList<QTreeWidgetItem*> items = m_list->selectedItems();
    if (items.isEmpty()) {
        Box("フォルダ一覧で、アイテムを選択してください。");
        return nullptr;
    }
    return items.front();
}

void CDlgSelectFolder::Choose(QTreeWidgetItem* item) {
    m_folderName = item->text(0).toStdString();
    m_accessCode = item->text(1).toStdString();
    SaveAccessCode(m_accessCode);
}

void CDlgSelectFolder::OnNewFolder() {
    CDlgFolderName dlg(0, this);
    if (ui::RunModal(dlg) != QDialog::Accepted)
        return;
    auto* item = new QTreeWidgetItem(
        m_list, {QString::fromStdString(dlg.m_folderName), QString::fromStdString(dlg.m_accessCode)});
    m_list->setCurrentItem(item);
    CDlgAccessCode code(this);
    code.m_folderName = dlg.m_folderName;
    code.m_accessCode = dlg.m_accessCode;
    ui::RunModal(code);
}

void CDlgSelectFolder::OnRenameFolder() {
    QTreeWidgetItem* item = Selected();
    if (!item)
        return;
    CDlgFolderName dlg(1, this);
    dlg.m_folderName = item->text(0).toStdString();
    dlg.m_accessCode = item->text(1).toStdString();
    if (ui::RunModal(dlg) != QDialog::Accepted)
        return;
    item->setText(0, QString::fromStdString(dlg.m_folderName));
    item->setText(1, QString::fromStdString(dlg.m_accessCode));
}

void CDlgSelectFolder::OnDeleteFolder() {
    QTreeWidgetItem* item = Selected();
    if (!item)
        return;
    const VO3d2UZIZur* app = App();
    if (!app)
        return;
    const std::string name = item->text(0).toStdString();
    const std::string code = item->text(1).toStdString();
    if (code == app->account.access_code) {
        Box("マイフォルダは、削除できません。");
        return;
    }
    if (Box("フォルダ[" + name + "]を削除します。\r\nよろしいですか？", platform::MB_OKCANCEL) !=
        platform::IDOK)
        return;
    std::string error;
    ServiceClient(app->hostRegistryKey, app->appType)
        .DeleteFolder(app->account.user_no, code, name, error);
    if (!error.empty()) {
        Box(error);
    } else {
        const int row = m_list->indexOfTopLevelItem(item);
        delete item;
        if (m_list->topLevelItemCount() > 0)
            m_list->setCurrentItem(m_list->topLevelItem(row > 0 ? row - 1 : 0));
    }
    const QList<QTreeWidgetItem*> now = m_list->selectedItems();
    if (!now.isEmpty()) {
        Choose(now.front());
        m_changed = true;
    }
}

void CDlgSelectFolder::accept() {
    QTreeWidgetItem* item = Selected();
    if (!item)
        return;
    Choose(item);
    m_changed = false;
    QDialog::accept();
}

void CDlgSelectFolder::OnQrCode() {
    if (QTreeWidgetItem* item = Selected())
        ShowFolderQrCode(this, item->text(1).toStdString());
}

void CDlgSelectFolder::OnCopy() {
    if (QTreeWidgetItem* item = Selected())
        CopyAccessCode(item->text(1).toStdString(), false);
}

void CDlgSelectFolder::OnSchemeCopy() {
    if (QTreeWidgetItem* item = Selected())
        CopyAccessCode(item->text(1).toStdString(), true);
}

} // namespace colexport
