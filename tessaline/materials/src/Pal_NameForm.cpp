/*
 * Adds a tab folder, changes a tab's caption or deletes a tab folder, with a smaller second dialog
 * that makes a plain folder. A tab's caption lives in tabname.txt inside its folder, read by
 * GetTabName and written by SetTabName. Pal_NameForm::Execute traps errors around RunDialog, which
 * sets the window up for the mode, shows it and then does the work. The button handlers do no file
 * work: they check, set result_ and hide the form, which hands control back to the code after
 * ShowModal. Dir_NewForm follows the same pattern, and both are unloaded after each run.
 */
#include "materials/Pal_NameForm.h"

#include "materials/LibraryNames.h"
#include "ui/DirSelectForm.h"

#include <controls/FolderList.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <shell/UnitClass.h>
#include <tlos/acp.h>
#include <tlos/atomic_file.h>
#include <tlos/msgbox.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>

#include <cerrno>

#include <sys/stat.h>

namespace tessaline {

namespace {
const QString kTabFile = QStringLiteral("tabname.txt");
const QString kConfirm = QStringLiteral("確認");
const QString kExists = QStringLiteral("入力されたﾌｫﾙﾀﾞ名は既に存在しています");

// "/lib/01user//" becomes "/lib/01user", while a lone "/" is kept because shortening it would
// leave no path at all.
QString WithoutSlash(QString path) {
    while (path.size() > 1 && (path.endsWith(u'/') || path.endsWith(u'\\')))
        path.chop(1);
    return path;
}

// Adds a separator only where the folder lacks one, so the root "/" and "a" give "/a" and not
// "//a".
QString Joined(const QString& folder, const QString& name) {
    return folder.endsWith(u'/') || folder.endsWith(u'\\') ? folder + name : folder + u'/' + name;
}

// Whether an entry of that name is there: a link to nothing is one too, and no folder can be
// made in its place.
bool EntryExists(const QString& path) {
    const QFileInfo fi(path);
    return fi.exists() || fi.isSymLink();
}

// The plain box an unexpected error ends in: its description, "Error " and its number. The
// error is cleared once shown.
void ReportError(const rt::Error& e) {
    rt::MsgBox(e.Description() + QStringLiteral("Error ") + QString::number(e.Number()),
               platform::MB_OK);
    rt::Err.Clear();
}

// Makes one folder; a missing or non-folder parent is error 76, any other failure error 75.
void MakeFolder(const QString& path) {
    // mkdir makes a single level and fails if the entry exists, so a folder that appeared since
    // the dialog's own check is reported as error 75 and not taken for a new one.
    if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0)
        return;
    throw rt::Error(errno == ENOENT || errno == ENOTDIR ? rt::ErrPathNotFound
                                                        : rt::ErrPathFileAccess);
}

QLabel* Label(QWidget* parent, const QString& text, int x, int y, int w) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 20);
    return l;
}
} // namespace

// ---- the caption file and folder helpers ----

bool Pal_NameForm::SplitName(const QString& path, QString& name, QString& parent) {
    const qsizetype last = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    if (last < 0)
        return false;
    parent = last == 0 ? QStringLiteral("/") : path.left(last);
    if (last + 1 < path.size())
        name = path.mid(last + 1);
    return true;
}

// Takes the first field of the first line as the caption, quoted or bare; a folder without a
// readable caption file gives an empty string.
QString Pal_NameForm::GetTabName(const QString& folder) {
    QFile f(Joined(folder, kTabFile));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // Only the first line counts; a file without line ends is read no further than this.
    const QByteArray line = f.readLine(4096);
    const QString text =
        QString::fromStdString(acp::Decode(std::string_view(line.constData(), size_t(line.size()))));
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    if (i < text.size() && text[i] == u'"') {
        // Inside quotes a comma belongs to the caption: a line "Doors, front",1 with the quotes
        // gives Doors, front. If the closing quote is missing, the rest of the line is taken
        // without its line end.
        const qsizetype end = text.indexOf(u'"', i + 1);
        return end < 0 ? text.mid(i + 1).remove(u'\r').remove(u'\n') : text.mid(i + 1, end - i - 1);
    }
    qsizetype end = i;
    // A bare caption ends at the first comma or line end, so Doors,1 gives Doors. Blanks before it
    // were skipped above; blanks after it are kept.
    while (end < text.size() && text[end] != u',' && text[end] != u'\r' && text[end] != u'\n')
        ++end;
    return text.mid(i, end - i);
}

bool Pal_NameForm::SetTabName(const QString& folder, const QString& caption) {
    std::string bytes;
    // Encoding comes before any writing, so a caption the code page can't hold returns false and
    // leaves the existing file as it was.
    if (!acp::TryEncode(caption.toStdString(), bytes))
        return false;
    return platform::WriteFileAtomic(QFile::encodeName(Joined(folder, kTabFile)).toStdString(),
                                     bytes + "\r\n");
}

// Deletes a folder with all it holds. A path that is neither a link nor a folder is left alone.
void Pal_NameForm::ClearFiles(const QString& folder) {
    const QFileInfo fi(folder);
    // The link test must come first, since isDir follows links: a link is removed by itself and
    // the folder it points to keeps its files.
    if (fi.isSymLink()) {
        QFile::remove(folder);
        return;
    }
    if (fi.isDir())
        QDir(folder).removeRecursively();
}

// Proposes the first number from 01 to 99 that no entry's name begins with: beside "01user" and
// "02door" it gives "03user". If all are taken the last proposal, "99user", is returned.
QString Pal_NameForm::SetNewDirName(const QString& parent) {
    const QStringList entries =
        QDir(parent).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    QString proposal;
    for (int n = 1; n <= 99; ++n) {
        const QString nn = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        proposal = nn + QStringLiteral("user");
        if (std::none_of(entries.begin(), entries.end(),
                         [&](const QString& e) { return e.startsWith(nn); }))
            break;
    }
    return proposal;
}

QString Pal_NameForm::ShortPath(const QString& path) {
    return path.size() <= 21 ? path : PathTail(path);
}

// ---- the dialog ----

Pal_NameForm::Pal_NameForm() : Form(QStringLiteral("Pal_NameForm")) {}

Pal_NameForm::~Pal_NameForm() = default;

void Pal_NameForm::Form_Unload(int16_t& Cancel) {
    (void)Cancel;
    // The drive helper lives from CreateControls to here; the handlers in between use it without a
    // null test.
    drive_.reset();
}

void Pal_NameForm::CreateControls() {
    drive_ = std::make_unique<FileUtilClass>();
    Label(this, QStringLiteral("ﾄﾞﾗｲﾌﾞ："), 8, 8, 80)->setObjectName(QStringLiteral("DriveLabel"));
    Drive = new QComboBox(this);
    Drive->setObjectName(QStringLiteral("Drive"));
    Drive->setGeometry(90, 8, 230, 22);
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady())
            Drive->addItem(v.rootPath());
    DirView = new controls::FolderList(this);
    DirView->setObjectName(QStringLiteral("DirView"));
    DirView->setGeometry(8, 36, 312, 170);
    DirView->Change = [this] { DirView_Change(); };
    // The activated signal comes from the user's choice alone. SetFolder sets the index from code,
    // and with currentIndexChanged that would lead back into ChangeDrive.
    rt::Connect(Drive, &QComboBox::activated, this, QStringLiteral("Pal_NameForm.Drive_Change"),
                [this](int i) { ChangeDrive(Drive->itemText(i)); });
    Label(this, QStringLiteral("ﾊﾟｽ："), 8, 212, 80)->setObjectName(QStringLiteral("PathLabel"));
    directoryText = Label(this, QString(), 90, 212, 230);
    directoryText->setObjectName(QStringLiteral("directoryText"));
    Label(this, QStringLiteral("ﾌｫﾙﾀﾞ名："), 8, 240, 80)->setObjectName(QStringLiteral("DirLabel"));
    DirName = new QLineEdit(this);
    DirName->setObjectName(QStringLiteral("DirName"));
    DirName->setGeometry(90, 240, 230, 22);
    Label(this, QStringLiteral("ﾀﾌﾞ名："), 8, 268, 80)->setObjectName(QStringLiteral("TabLabel"));
    TabName = new QLineEdit(this);
    TabName->setObjectName(QStringLiteral("TabName"));
    TabName->setGeometry(90, 268, 230, 22);
    OKButton = new QPushButton(QStringLiteral("ＯＫ"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    rt::Connect(OKButton, &QPushButton::clicked, this, QStringLiteral("Pal_NameForm.OKButton_Click"),
                [this] { OKButton_Click(); });
    rt::Connect(CancelButton, &QPushButton::clicked, this,
                QStringLiteral("Pal_NameForm.CancelButton_Click"), [this] { CancelButton_Click(); });
    SetDefaultButton(OKButton);
    SetCancelButton(CancelButton);
}

// Fits the one window to mode 1 (add), 2 (change the caption) or 3 (delete). The mode indexes the
// titles directly, so the caller must have checked its range.
void Pal_NameForm::Prepare(int16_t mode, const QString& parent, const QString& name) {
    static const char16_t* const titles[] = {u"ﾌｫﾙﾀﾞの追加", u"名前の変更", u"ﾌｫﾙﾀﾞの削除"};
    setWindowTitle(QString::fromUtf16(titles[mode - 1]));
    const bool tree = mode == 1;
    for (QWidget* w : {static_cast<QWidget*>(Drive), static_cast<QWidget*>(DirView),
                       static_cast<QWidget*>(directoryText)})
        w->setVisible(tree);
    for (const char* n : {"DriveLabel", "PathLabel"})
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(n)))
            l->setVisible(tree);
    // Without the tree the window is cut down to the two fields.
    const int top = tree ? 240 : 8;
    for (const auto& [field, label] :
         {std::pair<QWidget*, const char*>{DirName, "DirLabel"}, {TabName, "TabLabel"}}) {
        const int y = top + (field == TabName ? 28 : 0);
        field->move(90, y);
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(label)))
            l->move(8, y);
    }
    OKButton->setGeometry(120, top + 62, 96, 26);
    CancelButton->setGeometry(224, top + 62, 96, 26);
    setFixedSize(328, top + 98);
    // A folder name can be typed only when adding; the caption is locked only when deleting, where
    // it just shows what will go.
    DirName->setReadOnly(mode != 1);
    TabName->setReadOnly(mode == 3);
    DirName->setText(mode == 1 ? SetNewDirName(parent) : name);
    TabName->setText(mode == 1 ? QStringLiteral("新規タブ") : QString());
}

// Moves the tree, the drive helper, the drive box and the remembered places to one folder
// together. A folder the tree refuses returns false before any of the others has changed.
bool Pal_NameForm::SetFolder(const QString& folder) {
    if (!DirView->SetPath(folder))
        return false;
    drive_->SetDrive(DirView->Path());
    const QString root = QStorageInfo(DirView->Path()).rootPath();
    const int i = Drive->findText(root);
    // A folder on a volume missing from the box leaves the box's choice as it is.
    if (i >= 0)
        Drive->setCurrentIndex(i);
    lastDrive_ = root;
    DirView_Change();
    return true;
}

void Pal_NameForm::DirView_Change() {
    lastFolder_ = DirView->Path();
    directoryText->setText(ShortPath(lastFolder_));
}

// Called with the root the user picked. Retry tries the same drive again by calling itself; any
// other answer goes back to the last folder shown, or to the root of the last drive if that folder
// is gone.
void Pal_NameForm::ChangeDrive(const QString& drive) {
    if (SetFolder(drive))
        return;
    if (rt::MsgBox(QStringLiteral("ドライブ ") + drive + QStringLiteral(" の準備が出来ていません。"),
                   platform::MB_RETRYCANCEL | platform::MB_ICONSTOP | platform::MB_DEFBUTTON2,
                   QStringLiteral("ドライブアクセスエラー")) == platform::IDRETRY) {
        ChangeDrive(drive);
        return;
    }
    // A copy, because SetFolder takes its argument by reference and goes on to assign lastFolder_
    // itself.
    const QString folder = lastFolder_;
    if (!SetFolder(folder))
        SetFolder(lastDrive_);
}

void Pal_NameForm::OKButton_Click() {
    FileUtilClass& drive = *drive_;
    drive.SetDrive(DirView->Path());
    // A refused drive shows the message and leaves the dialog open, so the user can pick another
    // folder. The test runs in all three modes.
    if (!drive.Enabled() || drive.MediaType() == 1 || drive.MediaType() == 5 ||
        !drive.MediaCondition()) {
        rt::MsgBox(QStringLiteral("このドライブには新規フォルダを作成することはできません"),
                   platform::MB_ICONEXCLAMATION, kConfirm);
        return;
    }
    result_ = 1;
    hide();
}

void Pal_NameForm::CancelButton_Click() {
    result_ = 0;
    hide();
}

// Returns 0 if the user cancels and 1 if the dialog was accepted. A 1 does not prove that anything
// changed: an empty folder name when adding, an empty caption when changing, and No to the delete
// question give it too. Failures are thrown for Execute to report.
int16_t Pal_NameForm::RunDialog(int16_t mode, const QString& folder) {
    if (mode < 1 || mode > 3)
        throw rt::Error(rt::ErrInvalidCall);
    QString name, parent;
    if (!SplitName(folder, name, parent))
        throw rt::Error(rt::ErrPathNotFound);
    Load();
    Prepare(mode, parent, name);
    // Must follow Prepare, which blanks the caption in these modes. The caption is read from the
    // folder itself, not from its parent.
    if (mode != 1)
        TabName->setText(GetTabName(WithoutSlash(folder)));
    SetFolder(parent);
    // Only a folder name that already exists comes round again; the fields are not reset, so the
    // user can correct what was typed. Every other path returns or throws.
    for (;;) {
        result_ = 0;
        ShowModal();
        if (result_ != 1)
            return 0;
        if (mode == 1) {
            const QString newName = DirName->text();
            // Tested first, since an empty name joined to the folder would give the folder itself,
            // which exists.
            if (newName.isEmpty())
                return 1;
            const QString path = Joined(DirView->Path(), newName);
            if (EntryExists(path)) {
                rt::MsgBox(kExists, platform::MB_ICONEXCLAMATION, kConfirm);
                continue;
            }
            // A name that is no single folder name makes no folder, here or elsewhere.
            if (!IsPlainName(newName))
                throw rt::Error(rt::ErrPathNotFound);
            // The folder comes before the caption, whose file is written inside it.
            MakeFolder(path);
            if (!TabName->text().isEmpty() && !SetTabName(path, TabName->text()))
                throw rt::Error(rt::ErrPathFileAccess);
            return 1;
        }
        if (mode == 2) {
            // Writes the caption file only; the folder keeps its name. An empty field leaves the
            // stored caption alone.
            if (!TabName->text().isEmpty() && !SetTabName(WithoutSlash(folder), TabName->text()))
                throw rt::Error(rt::ErrPathFileAccess);
            return 1;
        }
        if (rt::MsgBox(u'[' + TabName->text() +
                           QStringLiteral("] のすべてのファイルとフォルダを削除します。\nよろしいですか。"),
                       platform::MB_YESNO | platform::MB_DEFBUTTON2 | platform::MB_ICONEXCLAMATION,
                       kConfirm) == platform::IDYES)
            ClearFiles(WithoutSlash(folder));
        return 1;
    }
}

// Returns RunDialog's result, or kNoResult after an error, which has then already been shown to
// the user.
int16_t Pal_NameForm::Execute(int16_t mode, const QString& folder) {
    int16_t result = kNoResult;
    rt::TrapAndReport([&] { result = Instance().RunDialog(mode, folder); },
                      [&](const rt::Error& e) {
                          ReportError(e);
                          result = kNoResult;
                      });
    // Reached after success and error alike, so the next call starts from a freshly loaded form.
    // The lookup is needed because an error can be thrown before Load has run.
    if (Pal_NameForm* f = InstanceIfLoaded())
        f->UnloadWithMode(vbFormCode, false);
    return result;
}

// ---- Dir_NewForm ----

Dir_NewForm::Dir_NewForm() : Form(QStringLiteral("Dir_NewForm")) {}

void Dir_NewForm::CreateControls() {
    setWindowTitle(QStringLiteral("新規フォルダ作成"));
    setFixedSize(300, 96);
    Label(this, QStringLiteral("新規ﾌｫﾙﾀﾞ名："), 8, 12, 90);
    NewName = new QLineEdit(this);
    NewName->setObjectName(QStringLiteral("NewName"));
    NewName->setGeometry(100, 12, 190, 22);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(90, 56, 96, 26);
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(194, 56, 96, 26);
    rt::Connect(OKButton, &QPushButton::clicked, this, QStringLiteral("Dir_NewForm.OKButton_Click"),
                [this] { OKButton_Click(); });
    rt::Connect(CancelButton, &QPushButton::clicked, this,
                QStringLiteral("Dir_NewForm.CancelButton_Click"), [this] { CancelButton_Click(); });
    SetDefaultButton(OKButton);
    SetCancelButton(CancelButton);
}

// Checks the name and leaves making the folder to Execute. An empty or existing name keeps the
// dialog open for another try, while a name that is no single folder name closes it as if
// cancelled.
void Dir_NewForm::OKButton_Click() {
    const QString name = NewName->text();
    const QString error = QStringLiteral("エラー");
    if (name.isEmpty()) {
        rt::MsgBox(QStringLiteral("新規ﾌｫﾙﾀﾞ名を入力してください"), platform::MB_ICONEXCLAMATION,
                   error);
        return;
    }
    // Comes before the existence test, so that a name with separators is not looked up outside the
    // parent folder.
    if (!IsPlainName(name)) {
        rt::MsgBox(QStringLiteral("フォルダを作成できません"), platform::MB_OK, error);
        result_ = 0;
        hide();
        return;
    }
    if (EntryExists(Joined(parent_, name))) {
        rt::MsgBox(kExists, platform::MB_ICONEXCLAMATION, error);
        return;
    }
    result_ = -1;
    hide();
}

void Dir_NewForm::CancelButton_Click() {
    result_ = 0;
    hide();
}

// Returns the new folder's name without its path, or an empty string if the user cancelled or the
// folder could not be made.
QString Dir_NewForm::Execute(const QString& parent) {
    Dir_NewForm& f = Instance();
    f.Load();
    f.parent_ = parent;
    // One trailing separator is dropped, but the root "/" is kept as it is.
    if (f.parent_.size() > 1 && (f.parent_.endsWith(u'/') || f.parent_.endsWith(u'\\')))
        f.parent_.chop(1);
    // Cleared before showing, so closing the window without either button counts as a cancel.
    f.result_ = 0;
    f.ShowModal();
    QString made;
    if (f.result_ == -1) {
        const QString name = f.NewName->text();
        const QString path = Joined(f.parent_, name);
        const QString notMade = path + QStringLiteral("を作成できませんでした");
        rt::TrapAndReport(
            [&] {
                MakeFolder(path);
                // Set only once MakeFolder has returned; if it throws, made stays empty.
                made = name;
            },
            [&](const rt::Error& e) {
                // A missing parent gets a message naming the path; other errors get the general
                // box. Both ways clear the error.
                if (e.Number() == rt::ErrPathNotFound) {
                    rt::MsgBox(notMade, platform::MB_OK);
                    rt::Err.Clear();
                } else {
                    ReportError(e);
                }
            });
    }
    if (Dir_NewForm* loaded = InstanceIfLoaded())
        loaded->UnloadWithMode(vbFormCode, false);
    return made;
}

} // namespace tessaline
