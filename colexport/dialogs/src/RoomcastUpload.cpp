// The upload dialog: what the viewer shows for one model, the input checks, the service's upload
// check, and the upload job behind the progress window.
#include "colexport/ServiceDialogs.h"

#include "colexport/FileHelpers.h"
#include "colexport/PathHelpers.h"
#include "colexport/ProgressWindow.h"
#include "colexport/SceneConverter.h"
#include "colexport/ServiceClient.h"
#include "colexport/Settings.h"
#include "colexport/VO3d2UZIZur.h"

#include <qtforms/RunModal.h>
#include <tlos/acp.h>
#include <tlos/msgbox.h>
#include <tlos/paths.h>

#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace colexport {

namespace {

// Runs one upload from the first look at the dialog to the hand-over of the job. The members hold
// the working values and the widgets only mirror them: ShowMembers writes members to widgets,
// ReadControls reads them back, and code that uses typed input has to call ReadControls first.
// showEvent prepares the work paths and the thumbnail, and OnOK reads the fields, runs the check
// for the area, fills m_job and passes it to the progress window. Area 0 takes the free check,
// areas 1 and 2 the one that logs in. The int-returning checks give 0 to go on and -1 to stop.
int ShowBox(const std::string& text, int32_t style, const std::string& caption = {}) {
    // App() may be null, so the box then appears without an owner window and keeps whatever
    // caption it was given, even an empty one.
    const VO3d2UZIZur* app = App();
    return platform::ShowMessageBox(text, style, caption.empty() && app ? app->appName : caption,
                                    app ? app->ownerWindow : 0);
}

const char kRegisterCaption[] = "Roomcastサーバーへの登録";
const char kSendCaption[] = "サーバーへ送信する";

} // namespace

bool HoldsForbiddenChar(const std::string& text) {
    // Tested on the code page's characters, so the second byte of a double-byte character is
    // never taken for one of them.
    const std::string bytes = acp::Encode(text);
    // The index moves over encoded bytes, one or two at a time, so that each test falls on the
    // first byte of a character.
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        // These are the lead-byte ranges of Shift-JIS. There 表 is 0x95 0x5C: 0x95 matches, the
        // extra ++i steps over 0x5C, and the character is not mistaken for a backslash. Half-width
        // katakana (0xA1 to 0xDF) are single bytes and go on to the search below.
        if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
            ++i;
            continue;
        }
        // The length is passed as a number, so exactly seven characters are searched and the
        // terminator is not among them. A longer list needs the count raised with it.
        if (std::char_traits<char>::find(kForbiddenServiceChars, 7, char(c)))
            return true;
    }
    return false;
}

// Limits are measured in code page bytes, not in the UTF-8 bytes the strings hold. In Shift-JIS
// fifteen full-width characters make 30 bytes, where UTF-8 would count 45.
size_t ServiceBytes(const std::string& text) {
    return acp::Encode(text).size();
}

// An area outside 0 to 2 becomes 0, so -1 or 3 opens the free form.
CDlgRoomcastUpload::CDlgRoomcastUpload(QWidget* owner, int area)
    : QDialog(owner), m_area(area < 0 || area > 2 ? 0 : area) {
    setObjectName("CDlgRoomcastUpload");
    if (const VO3d2UZIZur* app = App())
        LoadNickname(app->hostRegistryKey, m_registrant);

    auto* top = new QVBoxLayout(this);
    auto* banner = new QLabel(
        "Roomcastビューアに表示させる項目を入力したあと［登録］をクリックすると、Roomcastサーバー上に登録されます。\n"
        "※［登録者］［データ名］は検索で使用される必須項目です。",
        this);
    banner->setStyleSheet("background: white;");
    banner->setWordWrap(true);
    top->addWidget(banner);
    // Has no parent yet; addLayout further down hands it to the top layout, which then owns it.
    auto* middle = new QHBoxLayout;
    m_thumbnail = new QWidget(this);
    m_thumbnail->setObjectName("thumbnail");
    // The thumbnail is made 200 pixels wide at most: the frame holds it whole.
    m_thumbnail->setFixedSize(200, 150);
    middle->addWidget(m_thumbnail);
    auto* form = new QFormLayout;
    m_folderTitle = new QLabel("フォルダ名", this);
    m_folderLabel = new QLabel(this);
    m_folderLabel->setObjectName("folderName");
    m_folderButton = new QPushButton("フォルダの変更", this);
    m_folderButton->setObjectName("changeFolder");
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folderLabel, 1);
    folderRow->addWidget(m_folderButton);
    form->addRow(m_folderTitle, folderRow);
    m_registrantEdit = new QLineEdit(this);
    m_registrantEdit->setObjectName("registrant");
    form->addRow("登録者名※", m_registrantEdit);
    m_dataNameEdit = new QLineEdit(this);
    m_dataNameEdit->setObjectName("dataName");
    form->addRow("データ名※", m_dataNameEdit);
    m_memoEdit = new QPlainTextEdit(this);
    m_memoEdit->setObjectName("memo");
    form->addRow("メモ", m_memoEdit);
    auto* backgrounds = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    const char* names[4] = {"標準", "昼", "夕", "夜"};
    // The loop index is the background number throughout: array slot, button id, object name and
    // the value ReadControls puts into m_background.
    for (int i = 0; i < 4; ++i) {
        m_backgroundRadio[i] = new QRadioButton(QString::fromUtf8(names[i]), this);
        m_backgroundRadio[i]->setObjectName(QStringLiteral("background%1").arg(i));
        group->addButton(m_backgroundRadio[i], i);
        backgrounds->addWidget(m_backgroundRadio[i]);
    }
    backgrounds->addWidget(new QLabel("※背景はRoomcastビューアに反映されます。", this));
    form->addRow("背景", backgrounds);
    m_urlEdit = new QLineEdit(this);
    m_urlEdit->setObjectName("webUrl");
    // The address takes no input method; the texts do.
    m_urlEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    form->addRow("WebページのURL", m_urlEdit);
    middle->addLayout(form, 1);
    top->addLayout(middle);

    auto* buttons = new QHBoxLayout;
    auto* help = new QPushButton("説明", this);
    help->setObjectName("help");
    auto* ok = new QPushButton("登録", this);
    ok->setObjectName("ok");
    // Enter in one of the line edits presses this button, while in the memo it starts a new line.
    ok->setDefault(true);
    auto* cancel = new QPushButton("キャンセル", this);
    cancel->setObjectName("cancel");
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    connect(help, &QPushButton::clicked, this, [] {
        if (const VO3d2UZIZur* app = App())
            app->ShowHelpPage(2);
    });
    // OnOK closes the dialog itself once the checks pass, so this button is not wired to accept().
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_folderButton, &QPushButton::clicked, this, [this] { OnChangeFolder(); });
}

CDlgRoomcastUpload::~CDlgRoomcastUpload() = default;

const char* CDlgRoomcastUpload::CaptionOf(int area) {
    switch (area) {
    case 1: return "オープンエリアに登録する";
    case 2: return "クローズドエリアに登録する";
    default: return "オープンエリアに登録する（無料で使う）";
    }
}

void CDlgRoomcastUpload::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Running the set-up again then would reset the data name and delete the work files
    // while the user is typing.
    if (event->spontaneous())
        return;
    // The controls start from the members (the remembered nickname among them), so reading them
    // back below keeps what the members hold.
    ShowMembers();
    m_tempRoot = WorkRoot();
    m_dataFolder = m_tempRoot + "/colexportData";
    // The paths have to be set before the folder is made and the old files are removed, as both
    // steps read them from m_job.
    m_job.SetPathsBelow(m_tempRoot);
    platform::MakeDirs(platform::DirPart(m_job.packagePath));
    // Left over from an earlier job.
    for (const std::string* p : {&m_job.thumbnailBmpPath, &m_job.thumbnailPngPath,
                                 &m_job.archivePath, &m_job.thumbnailTempPath})
        QFile::remove(QString::fromStdString(*p));
    if (!m_modelPath.empty() && FileExists(m_modelPath)) {
        ReadControls();
        // Comes after ReadControls, which also sets m_dataName and would otherwise overwrite the
        // name taken from the model file.
        m_dataName = GetFileNameFromPath(m_modelPath, false);
        SceneConverter::MakeThumbnail(m_modelPath, m_job.thumbnailBmpPath);
    }
    setWindowTitle(QString::fromUtf8(CaptionOf(m_area)));
    // The folder row is shown for area 2 only; area 1 uses the account's own access code instead.
    const bool closed = m_area == 2;
    m_folderTitle->setVisible(closed);
    m_folderLabel->setVisible(closed);
    m_folderButton->setVisible(closed);
    // Cleared before the second ShowMembers, so the fields disabled below also appear empty.
    if (m_area == 0) {
        m_memo.clear();
        m_webUrl.clear();
    }
    m_memoEdit->setEnabled(m_area != 0);
    m_urlEdit->setEnabled(m_area != 0);
    ShowMembers();
    // The file itself tells whether there is a picture. The removal above keeps an earlier model's
    // thumbnail from passing this test when no new one was made.
    if (FileExists(m_job.thumbnailBmpPath))
        DrawPictureInWindow(m_thumbnail, m_job.thumbnailBmpPath);
}

// Texts are stored as UTF-8. With no radio button checked, m_background keeps its former value.
void CDlgRoomcastUpload::ReadControls() {
    m_registrant = m_registrantEdit->text().toStdString();
    m_dataName = m_dataNameEdit->text().toStdString();
    // The service takes the memo's line breaks as Windows writes them.
    m_memo = m_memoEdit->toPlainText().replace("\n", "\r\n").toStdString();
    m_webUrl = m_urlEdit->text().toStdString();
    for (int i = 0; i < 4; ++i)
        if (m_backgroundRadio[i]->isChecked())
            m_background = i;
}

// Rewrites all the input fields, so text typed since the last ReadControls is lost. The memo's
// line breaks are folded back to "\n", the reverse of what ReadControls does.
void CDlgRoomcastUpload::ShowMembers() {
    m_registrantEdit->setText(QString::fromStdString(m_registrant));
    m_dataNameEdit->setText(QString::fromStdString(m_dataName));
    m_memoEdit->setPlainText(QString::fromStdString(m_memo).replace("\r\n", "\n"));
    m_urlEdit->setText(QString::fromStdString(m_webUrl));
    m_folderLabel->setText(QString::fromStdString(m_folderName));
    // Guards the array index; a value outside 0 to 3 leaves the radio buttons as they are.
    if (m_background >= 0 && m_background < 4)
        m_backgroundRadio[m_background]->setChecked(true);
}

// Returns the message for the first rule broken, or an empty string when both names pass. The
// registrant is tested completely before the data name.
std::string CheckRegistrantAndDataName(const std::string& registrant, const std::string& dataName) {
    if (registrant.empty())
        return "登録者を入力してください。";
    if (HoldsForbiddenChar(registrant))
        return "登録者名に、「&」「<」「 >」「\\」「 '」「*」「%」は使用できません。";
    if (ServiceBytes(registrant) > kMaxNameBytes)
        return "登録者名は、全角で15文字まで入力できます。";
    if (dataName.empty())
        return "データ名を入力してください。";
    if (HoldsForbiddenChar(dataName))
        return "データ名に、「&」「<」「 >」「\\」「 '」「 *」「%」は使用できません。";
    if (ServiceBytes(dataName) > kMaxNameBytes)
        return "データ名は、全角で15文字まで入力できます。";
    return {};
}

std::string CDlgRoomcastUpload::CheckFields() const {
    if (std::string why = CheckRegistrantAndDataName(m_registrant, m_dataName); !why.empty())
        return why;
    // The free area has its memo and address cleared and disabled, so only the two names are left
    // to test.
    if (m_area == 0)
        return {};
    if (HoldsForbiddenChar(m_memo))
        return "メモに、「&」「<」「 >」「\\」「 '」「*」「%」は使用できません。";
    // Line breaks count as two bytes each, because ReadControls has already turned them into
    // "\r\n".
    if (ServiceBytes(m_memo) > kMaxMemoBytes)
        return "メモは、全角で200文字まで入力できます。";
    // The address is only measured: characters such as & and % are ordinary in a URL and would
    // fail the test used on the memo.
    if (ServiceBytes(m_webUrl) > kMaxUrlBytes)
        return "WebページのURLは半角で140文字まで入力できます。";
    return {};
}

namespace {

// Returns 0 when the item is gone and -1 after telling the user it is not. Without an app object
// no request is made and the failure box shows empty brackets.
int DeleteItemInTheWay(const std::string& id) {
    const VO3d2UZIZur* app = App();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::string error;
    const bool deleted =
        app && ServiceClient(app->hostRegistryKey, app->appType).DeleteItem(error, id);
    // Qt stacks override cursors, so this undoes the one set above. It runs before the box opens,
    // which would otherwise appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (deleted)
        return 0;
    ShowBox("削除に失敗しました。\r\n\r\n[" + error + "]", platform::MB_OK, kSendCaption);
    return -1;
}

} // namespace

int CheckOpenAreaUpload(const std::string& registrant, const std::string& dataName) {
    const VO3d2UZIZur* app = App();
    if (!app)
        return -1;
    const ServiceClient client(app->hostRegistryKey, app->appType);
    std::string error, replyMessage, id, name, regtime, user, thumb, size;
    int reply = 0;
    // The bool tells whether the check itself went through; the service's answer is in reply,
    // which is read only after success.
    if (!client.CheckUpload(error, registrant, dataName, reply, replyMessage, id, name, regtime,
                            user, thumb, size)) {
        ShowBox(error, platform::MB_OK | platform::MB_ICONSTOP, kSendCaption);
        return -1;
    }
    if (reply == 0)
        return 0;
    if (reply == 1) {
        if (ShowBox("Roomcastサーバー上に、同じ名前（登録者名とデータ名が同じ）の\r\n"
                    "データが登録されていますが、上書きしますか？",
                    platform::MB_OKCANCEL | platform::MB_ICONQUESTION,
                    kRegisterCaption) != platform::IDOK)
            return -1; // the typed data name stays as it was
        // The old item is deleted before the upload begins, and a failed deletion stops the
        // upload.
        return DeleteItemInTheWay(id);
    }
    if (reply == 2) {
        std::string text = "データの作成件数が上限に達しています。\r\n"
                           "一番古いデータを削除して、登録してもよろしいですか？\r\n\r\n「 " +
                           name;
        // With appType 2 the user is left out: item A of user B reads "A" there and "A (B)"
        // otherwise.
        if (app->appType != 2)
            text += " (" + user + ")";
        text += "」\r\n  [" + regtime + "]";
        if (ShowBox(text, platform::MB_OKCANCEL | platform::MB_ICONQUESTION, kSendCaption) !=
            platform::IDOK)
            return -1;
        return DeleteItemInTheWay(id);
    }
    // Any other reply stops the upload.
    return -1;
}

// The fields are tested first, so bad input is reported without asking the service.
int CDlgRoomcastUpload::CheckFreeUpload() {
    if (const std::string why = CheckFields(); !why.empty()) {
        ShowBox(why, platform::MB_OK);
        return -1;
    }
    return CheckOpenAreaUpload(m_registrant, m_dataName);
}

int CDlgRoomcastUpload::CheckProUpload() {
    if (const std::string why = CheckFields(); !why.empty()) {
        ShowBox(why, platform::MB_OK);
        return -1;
    }
    VO3d2UZIZur* app = App();
    if (!app)
        return -1;
    // The login comes before the access code is read, because the account is also passed into this
    // call.
    if (!app->PostServiceRequest(app->account.mail, app->account.password, app->account, false)) {
        ShowBox("ログインできませんでした。", platform::MB_OK);
        return -1;
    }
    // Area 1 sends the account's code with flag "1", area 2 the code of the folder picked in
    // OnChangeFolder with flag "0".
    const std::string code = m_area == 1 ? app->account.access_code : m_accessCode;
    ServiceResult result;
    ServiceClient(app->hostRegistryKey, app->appType)
        .CheckUploadPro(code, m_registrant, m_dataName, result, m_area == 1 ? "1" : "0");
    if (result.code == 0)
        return 0;
    // Code 1 is a question for the user, and Yes lets the upload go on. Unlike the open-area
    // check, nothing is deleted here.
    if (result.code == 1)
        return ShowBox(result.message, platform::MB_YESNO, kRegisterCaption) == platform::IDYES
                   ? 0
                   : -1;
    ShowBox(result.message, platform::MB_OK);
    return -1;
}

void CDlgRoomcastUpload::OnChangeFolder() {
    // Saves what has been typed, since ShowMembers below refills the controls from the members.
    ReadControls();
    CDlgSelectFolder dlg(this);
    // m_changed makes the selection count even when the folder dialog was closed without being
    // accepted.
    if (ui::RunModal(dlg) == QDialog::Accepted || dlg.m_changed) {
        m_folderName = dlg.m_folderName;
        m_accessCode = dlg.m_accessCode;
        ShowMembers();
    }
}

void CDlgRoomcastUpload::OnOK() {
    ReadControls();
    // A failed check returns with the dialog still open and the input intact, so the user can
    // correct it.
    if ((m_area == 0 ? CheckFreeUpload() : CheckProUpload()) != 0)
        return;
    const VO3d2UZIZur* app = App();
    m_job.mode = m_area;
    m_job.modelPath = m_modelPath;
    // m_tempRoot is filled by showEvent; if that has not run, the root is looked up here.
    m_job.SetPathsBelow(m_tempRoot.empty() ? WorkRoot() : m_tempRoot);
    m_job.caption = app ? app->title : std::string();
    m_job.saveLocal = 0;
    m_job.author = app ? app->author : std::string();
    m_job.hostRegistryKey = app ? app->hostRegistryKey : std::string();
    m_job.registrant = m_registrant;
    m_job.dataName = m_dataName;
    m_job.background = m_background;
    if (m_area != 0 && app) {
        m_job.userNo = app->account.user_no;
        // The same choice as in CheckProUpload, so the job carries the code that was checked.
        m_job.accessCode = m_area == 1 ? app->account.access_code : m_accessCode;
        m_job.memo = m_memo;
        m_job.webUrl = m_webUrl;
    }
    ShowProgressWindow(this, m_job.caption, m_job);
    // Accepted means the job was handed to the progress window, not that the upload succeeded; no
    // result is looked at.
    done(QDialog::Accepted);
}

} // namespace colexport
