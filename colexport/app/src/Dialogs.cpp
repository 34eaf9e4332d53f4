// The main dialog of the illustration run.
#include "colexport/Dialogs.h"

#include "colexport/FileHelpers.h"
#include "colexport/PathHelpers.h"
#include "colexport/ProgressWindow.h"
#include "colexport/QrDialogs.h"
#include "colexport/SanitizeServiceText.h"
#include "colexport/SceneConverter.h"
#include "colexport/ServiceDialogs.h"
#include "colexport/Settings.h"
#include "colexport/VO3d2UZIZur.h"

#include <qtforms/CommonDialogs.h>
#include <qtforms/RunModal.h>
#include <tlos/acp.h>
#include <tlos/msgbox.h>
#include <tlos/paths.h>
#include <tlos/process.h>

#include <QButtonGroup>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QUrl>
#include <QVBoxLayout>

namespace colexport {

namespace {

constexpr size_t kDroppedPathLimit = 1024;

// The widget argument is unused: the owner is the host window held by the application object, or 0
// without one. An empty caption becomes the application's name, and stays empty when there is no
// application object.
int Box(QWidget*, const std::string& text, int32_t style, const std::string& caption = {}) {
    const VO3d2UZIZur* app = App();
    return platform::ShowMessageBox(text, style, caption.empty() && app ? app->appName : caption,
                                    app ? app->ownerWindow : 0);
}

// Bytes 0xA0 to 0xDF count as single, as the half-width katakana of Shift_JIS do. A trail byte can
// fall into the lead ranges too, so the answer holds only for a byte known to start a character.
bool IsLeadByte(unsigned char c) {
    return (c >= 0x80 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFE);
}

} // namespace

// Example for the 30-byte limit: 16 full-width characters encode to 32 bytes and come back as the
// first 15. With 29 single bytes before a double-byte character the result has 29 bytes, since
// taking the pair would make 31.
std::string NormalizeServiceName(const std::string& text) {
    std::string out = text;
    SanitizeServiceText(out);
    const std::string bytes = acp::Encode(out);
    // A name that fits is returned as sanitized, without the way through the code page and back;
    // only a name that must be cut is decoded again.
    if (bytes.size() <= kMaxNameBytes)
        return out;
    size_t cut = 0;
    // The walk starts at the first byte because lead and trail bytes can't be told apart from the
    // middle. The text is longer than the limit here, so the loop ends at the break, with `cut` on
    // a character boundary.
    while (cut < bytes.size()) {
        const size_t step = IsLeadByte(static_cast<unsigned char>(bytes[cut])) ? 2 : 1;
        if (cut + step > kMaxNameBytes)
            break;
        cut += step;
    }
    return acp::Decode(bytes.substr(0, cut));
}

// Builds the widgets and connections; the fields, the intro text and the job's paths are filled
// later, in showEvent. Empty host values get defaults, so later code can use the members without
// testing them. Layout 132 is the compact form, every other number the full one.
CK3d2KMLDlg::CK3d2KMLDlg(int layout, QWidget* owner, int localOut, const std::string& hostKey,
                         const std::string& hostName, const std::string& author,
                         const std::string& iconFile)
    : QDialog(owner), m_layout(layout), m_localOut(localOut),
      m_hostKey(hostKey.empty() ? "Software\\Vardello\\3D Casarel Designer PRO 7" : hostKey),
      m_hostName(hostName.empty() ? "3DCasarelデザイナー" : hostName),
      m_author(author.empty() ? "3D Casarelデザイナー" : author), m_iconFile(iconFile) {
    setObjectName("CK3d2KMLDlg");
    setWindowTitle("RoomcastViewer(.rmc)に変換");
    // The host's icon when its file can be read; otherwise the program's own stays.
    if (!m_iconFile.empty()) {
        const QPixmap icon(QString::fromStdString(m_iconFile));
        if (!icon.isNull())
            setWindowIcon(QIcon(icon));
    }
    // Reads with the member, not the argument, so that an empty `hostKey` already stands replaced
    // by the default key.
    LoadNickname(m_hostKey, m_registrant);
    const bool full = layout != 132;

    auto* top = new QVBoxLayout(this);
    auto* banner = new QWidget(this);
    banner->setStyleSheet("background: white;");
    auto* bannerLayout = new QVBoxLayout(banner);
    m_intro = new QLabel(banner);
    m_intro->setObjectName("intro");
    m_note = new QLabel(banner);
    bannerLayout->addWidget(m_intro);
    bannerLayout->addWidget(m_note);
    top->addWidget(banner);

    auto* form = new QFormLayout;
    m_pathEdit = new QLineEdit(this);
    m_pathEdit->setObjectName("modelPath");
    m_browse = new QPushButton("参照(&R)...", this);
    m_browse->setObjectName("browse");
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_pathEdit, 1);
    pathRow->addWidget(m_browse);
    // The note stands on the white band, as the band's own texts do.
    auto* viewNote = new QLabel("※視点情報は転送されません。", banner);
    viewNote->setObjectName("viewNote");
    bannerLayout->addWidget(viewNote);
    form->addRow(pathRow);
    auto* infoTitle = new QLabel("2.サーバーにアップする情報", this);
    form->addRow(infoTitle);
    m_registrantEdit = new QLineEdit(this);
    m_registrantEdit->setObjectName("registrant");
    auto* registrantLabel = new QLabel("登録者(&U)", this);
    form->addRow(registrantLabel, m_registrantEdit);
    m_dataNameEdit = new QLineEdit(this);
    m_dataNameEdit->setObjectName("dataName");
    auto* dataNameLabel = new QLabel(full ? "データ名(&D)" : "データ名(&B)", this);
    form->addRow(dataNameLabel, m_dataNameEdit);
    auto* backgrounds = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    const char* names[4] = {"標準", "昼", "夕", "夜"};
    // The position in this row is the value of m_background, which goes into the job: 0 for the
    // first button, 3 for the last. ReadControls and WriteControls index the same array, so a
    // reordering changes the meaning of the number.
    for (int i = 0; i < 4; ++i) {
        m_backgroundRadio[i] = new QRadioButton(QString::fromUtf8(names[i]), this);
        m_backgroundRadio[i]->setObjectName(QStringLiteral("background%1").arg(i));
        group->addButton(m_backgroundRadio[i], i);
        backgrounds->addWidget(m_backgroundRadio[i]);
    }
    form->addRow("背景", backgrounds);
    // Kept as a member because a local run hides the second step's heading and showEvent then
    // renumbers this one from 3 to 2.
    m_startNote = new QLabel("3. 下のボタンを押すと、変換を開始します。", this);
    QLabel* startNote = m_startNote;
    form->addRow(startNote);
    m_thumbnail = new QWidget(this);
    m_thumbnail->setObjectName("thumbnail");
    m_thumbnail->setFixedSize(200, 150);
    auto* middle = new QHBoxLayout;
    middle->addLayout(form, 1);
    middle->addWidget(m_thumbnail);
    top->addLayout(middle);
    // The compact layout of a model handed over has no path row and names the registrant
    // nowhere; the full one has no preview.
    m_fullLayoutOnly = {viewNote, m_pathEdit, m_browse, infoTitle, startNote};
    for (QWidget* w : m_fullLayoutOnly)
        w->setVisible(full);
    registrantLabel->setVisible(full);
    m_registrantEdit->setVisible(full);
    // What a package saved beside the model does not use: the service's texts and name fields.
    m_uploadOnly = {viewNote, infoTitle, registrantLabel, m_registrantEdit, dataNameLabel,
                    m_dataNameEdit};

    auto* buttons = new QHBoxLayout;
    m_preview = new QPushButton("動作プレビュー(&P)", this);
    m_preview->setObjectName("preview");
    m_preview->setVisible(!full);
    m_help = new QPushButton(full ? "説明(&H)..." : "説明(&R)...", this);
    m_help->setObjectName("help");
    m_sent = new QPushButton(full ? "送信済みデータ\nの確認(&L)..." : "送信済みデータ\nの確認(&D)...", this);
    m_sent->setObjectName("sentData");
    m_upload = new QPushButton(full ? "サーバーへ\n送信する(&S)" : "アップロード(&U)", this);
    m_upload->setObjectName("upload");
    // Enter in a text field presses this button while it is enabled, so it starts the upload.
    m_upload->setDefault(true);
    m_cancel = new QPushButton(full ? "キャンセル(&C)" : "閉じる(&C)", this);
    m_cancel->setObjectName("cancel");
    for (QPushButton* b : {m_preview, m_help, m_sent})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(m_upload);
    buttons->addWidget(m_cancel);
    top->addLayout(buttons);
    setAcceptDrops(true);

    connect(m_upload, &QPushButton::clicked, this, [this] { OnUpload(); });
    // reject is virtual, so this reaches the override below, which removes the thumbnail bitmap
    // before the dialog ends.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(m_preview, &QPushButton::clicked, this, [this] { OnPreview(); });
    connect(m_help, &QPushButton::clicked, this, [] {
        if (const VO3d2UZIZur* app = App())
            app->ShowHelpPage(-1);
    });
    connect(m_sent, &QPushButton::clicked, this, [this] {
        dlgDeleteData dlg(this, m_installPath);
        ui::RunModal(dlg);
    });
    // textEdited fires for the user's typing and not for setText, so the handlers can write
    // corrected text back without calling themselves. ReadControls comes first because it copies
    // the typed path into m_modelPath, which ModelFileChosen tests.
    connect(m_pathEdit, &QLineEdit::textEdited, this, [this] {
        ReadControls();
        ModelFileChosen();
    });
    connect(m_registrantEdit, &QLineEdit::textEdited, this,
            [this] { NameEdited(m_registrantEdit, m_registrant); });
    connect(m_dataNameEdit, &QLineEdit::textEdited, this,
            [this] { NameEdited(m_dataNameEdit, m_dataName); });
}

CK3d2KMLDlg::~CK3d2KMLDlg() = default;

void CK3d2KMLDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored. Preparing again then would delete the work files and overwrite the names the user
    // typed.
    if (event->spontaneous())
        return;
    if (const VO3d2UZIZur* app = App())
        app->SetSmartphoneCaption(this);
    m_intro->setText(QString::fromStdString(
        m_hostName + "で表示されているデータをスマートフォンで見られるようにします。\n\n"
                     "「データ名」を入力したあと、「アップロード」をクリックします。"));
    m_note->setText("※サーバー上のデータ保存期間は２ヶ月です。");
    GetUpdaterInstallPath(m_installPath);
    m_tempRoot = WorkRoot();
    // The job needs its paths before the folder is made, the old files are removed and the
    // thumbnail is written, as all of these steps take them from m_job.
    m_job.SetPathsBelow(m_tempRoot);
    platform::MakeDirs(platform::DirPart(m_job.packagePath));
    for (const std::string* p : {&m_job.thumbnailBmpPath, &m_job.thumbnailPngPath,
                                 &m_job.archivePath, &m_job.thumbnailTempPath})
        QFile::remove(QString::fromStdString(*p));
    if (!m_modelPath.empty() && FileExists(m_modelPath)) {
        const std::string name = GetFileNameFromPath(m_modelPath, false);
        // An untitled model gives no data name. The field then stays empty on the first show, and
        // an upload run keeps its button disabled until the user types a name.
        if (name != "無題")
            m_dataName = NormalizeServiceName(name);
        if (SceneConverter::MakeThumbnail(m_modelPath, m_job.thumbnailBmpPath))
            DrawPictureInWindow(m_thumbnail, m_job.thumbnailBmpPath);
    }
    // The stored nickname may be longer than the service takes. Cutting it here keeps the length
    // test in ReadControls from refusing a name the user never typed, which the compact layout
    // does not even show.
    if (!m_registrant.empty())
        m_registrant = NormalizeServiceName(m_registrant);
    // Must come before UpdateUploadButton, which reads the path and data name from the edits
    // rather than from the members.
    WriteControls();
    m_sent->setVisible(true);
    UpdateUploadButton();
    // Comes last because it overrides the texts, visibility and button state set above for an
    // upload run.
    if (m_localOut == 1) {
        m_upload->setEnabled(true);
        m_upload->setText("変換する");
        m_sent->setVisible(false);
        m_help->setVisible(false);
        m_intro->setText("3DCasarelデザイナーの形式をCollada形式に変換します。");
        m_note->setVisible(false);
        for (QWidget* w : m_uploadOnly)
            w->setVisible(false);
        m_startNote->setText("2.下のボタンを押すと、変換を開始します。");
    }
}

// Copies the controls to the members, all or nothing: both names are tested first, and when one is
// too long a message names it and false is returned with every member unchanged.
bool CK3d2KMLDlg::ReadControls() {
    const std::string registrant = m_registrantEdit->text().toStdString();
    const std::string dataName = m_dataNameEdit->text().toStdString();
    for (const auto& [text, what] : {std::pair{&registrant, "登録者"}, std::pair{&dataName, "データ名"}})
        if (ServiceBytes(*text) > kMaxNameBytes) {
            Box(this, std::string(what) + "の文字列が長すぎます。\r\n全角15文字までで設定してください。",
                platform::MB_OK);
            return false;
        }
    // The compact layout hides the path edit, so the path given through SetModelPath stays in
    // force there.
    if (m_layout != 132)
        m_modelPath = m_pathEdit->text().toStdString();
    m_registrant = registrant;
    m_dataName = dataName;
    for (int i = 0; i < 4; ++i)
        if (m_backgroundRadio[i]->isChecked())
            m_background = i;
    return true;
}

// Overwrites every field from the members, so choices not yet read are lost; callers reacting to
// the user run ReadControls first. A background outside 0 to 3 leaves the radio buttons as they
// are.
void CK3d2KMLDlg::WriteControls() {
    m_pathEdit->setText(QString::fromStdString(m_modelPath));
    m_registrantEdit->setText(QString::fromStdString(m_registrant));
    m_dataNameEdit->setText(QString::fromStdString(m_dataName));
    if (m_background >= 0 && m_background < 4)
        m_backgroundRadio[m_background]->setChecked(true);
}

// Applies the service's name rules at each edit, so the field shows what will be sent.
void CK3d2KMLDlg::NameEdited(QLineEdit* edit, std::string& member) {
    const int cursor = edit->cursorPosition();
    member = NormalizeServiceName(edit->text().toStdString());
    const QString shown = QString::fromStdString(member);
    // The text is set only when it differs, because setText moves the cursor to the end. The old
    // position is restored but held within the new length: cursor 16 in a name cut to 15
    // characters becomes 15.
    if (shown != edit->text()) {
        edit->setText(shown);
        edit->setCursorPosition(std::min<int>(cursor, int(shown.size())));
    }
    UpdateUploadButton();
}

// An upload needs an existing file and a data name; the registrant may be empty. For a local run
// the button stays enabled, and OnUpload does the file tests when it is pressed.
void CK3d2KMLDlg::UpdateUploadButton() {
    const std::string path = m_layout != 132 ? m_pathEdit->text().toStdString() : m_modelPath;
    const bool ready = !path.empty() && FileExists(path) && !m_dataNameEdit->text().isEmpty();
    m_upload->setEnabled(ready || m_localOut == 1);
}

// Expects the new path in m_modelPath. An existing file replaces the data name, even one the user
// typed, and here an untitled model gets no exception. For a missing file the name and picture
// stay and just the button is updated.
void CK3d2KMLDlg::ModelFileChosen() {
    if (FileExists(m_modelPath)) {
        m_dataName = NormalizeServiceName(GetFileNameFromPath(m_modelPath, false));
        if (SceneConverter::MakeThumbnail(m_modelPath, m_job.thumbnailBmpPath))
            DrawPictureInWindow(m_thumbnail, m_job.thumbnailBmpPath);
        WriteControls();
    }
    UpdateUploadButton();
}

void CK3d2KMLDlg::OnBrowse() {
    // Background clicks reach m_background only through ReadControls. Without this call,
    // WriteControls in ModelFileChosen would set the radio buttons back to the older value.
    if (!ReadControls())
        return;
    ui::CommonDialogRequest request;
    request.kind = ui::CommonDialogKind::Open;
    request.owner = this;
    request.filter = "K3Dﾌｧｲﾙ(*.K3D)|*.k3d||";
    request.defaultExt = "k3d";
    const ui::CommonDialogReply reply = ui::ShowCommonDialog(request);
    // A cancelled choice changes nothing: the data name the user typed stays.
    if (!reply.accepted || reply.paths.isEmpty())
        return;
    m_modelPath = reply.paths.front().toStdString();
    ModelFileChosen();
}

// Qt delivers no drop to a widget that did not accept the drag, so this decides what can reach
// dropEvent.
void CK3d2KMLDlg::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CK3d2KMLDlg::dropEvent(QDropEvent* event) {
    // When several files are dropped, the first one is taken and the rest are ignored.
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !ReadControls())
        return;
    std::string path = urls.front().toLocalFile().toStdString();
    // The path buffer of a drop holds 1024 bytes; a longer path cannot name the file.
    if (path.size() > kDroppedPathLimit)
        path.resize(kDroppedPathLimit);
    m_modelPath = path;
    ModelFileChosen();
    event->acceptProposedAction();
}

// Reads the controls itself, so it can also be called apart from OnUpload. A result of 0 from the
// service check means the upload may go on.
bool CK3d2KMLDlg::CheckServerBeforeUpload() {
    if (!ReadControls())
        return false;
    return CheckOpenAreaUpload(m_registrant, m_dataName) == 0;
}

void CK3d2KMLDlg::OnUpload() {
    if (!ReadControls())
        return;
    // A local run sends nothing, so it skips the server check.
    if (m_localOut != 1 && !CheckServerBeforeUpload())
        return;
    const std::string& path = m_modelPath;
    // Compares the last four bytes without regard to case, so "room.K3D" passes. The length test
    // comes first because a shorter path would make the start position wrap around.
    const auto isK3d = [&] {
        return path.size() >= 4 && QString::fromStdString(path.substr(path.size() - 4))
                                            .compare(".k3d", Qt::CaseInsensitive) == 0;
    };
    // The order matters: an empty path is caught before the file is looked for, and the ending is
    // tested only for a file that exists.
    const char* refused = path.empty()        ? "K3Dファイルを指定してください。"
                          : !FileExists(path) ? "指定したファイルは存在しません。"
                          : !isK3d()          ? "K3Dファイルを指定してください。"
                                              : nullptr;
    if (refused) {
        Box(this, refused, platform::MB_OK);
        return;
    }
    const VO3d2UZIZur* app = App();
    UploadJob& job = m_job;
    // The dialog stays open after a run, so each run starts from a fresh job and carries nothing
    // over, such as an earlier access code. This also clears the paths, which must be set again
    // below; reject needs the bitmap's path later.
    job = UploadJob();
    job.mode = 0;
    job.modelPath = m_modelPath;
    // m_tempRoot is filled by showEvent and is still empty if the dialog was never shown.
    job.SetPathsBelow(m_tempRoot.empty() ? WorkRoot() : m_tempRoot);
    job.caption = app ? app->title : std::string();
    job.saveLocal = m_localOut;
    job.author = m_author;
    job.hostRegistryKey = m_hostKey;
    job.registrant = m_registrant;
    job.dataName = m_dataName;
    job.background = m_background;
    ShowProgressWindow(this, job.caption, job);
    // Runs after local conversions as well. The access code is not set in this method, so it is
    // whatever the job holds once the progress window has returned.
    RunViewingMethodLoop(this, job.accessCode);
}

std::vector<std::string> CK3d2KMLDlg::PreviewCommand() const {
    const std::string above = platform::DirPart(GetModuleDirectory());
    const std::string program = platform::JoinPath(above, "preview/VuZaduzad");
    const VO3d2UZIZur* app = App();
    // The argument is passed even when empty, so that the window number keeps its place as the
    // third entry.
    return {program, app ? app->previewArgument : std::string(),
            std::to_string(static_cast<unsigned long long>(winId()))};
}

void CK3d2KMLDlg::OnPreview() {
    const std::vector<std::string> command = PreviewCommand();
    // A preview that cannot start shows nothing.
    platform::StartDetached(command.front(), command);
}

// Cancel, Escape and the close box all end here. The bitmap is removed first, then the base class
// ends the dialog; the job's other files are not touched.
void CK3d2KMLDlg::reject() {
    QFile::remove(QString::fromStdString(m_job.thumbnailBmpPath));
    QDialog::reject();
}

} // namespace colexport
