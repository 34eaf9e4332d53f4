/*
 * Runs one modal folder dialog for three purposes: adding a folder, changing a save folder, and
 * choosing where to create a batch of files. GetDir, GetSaveDir and GetSaveDir2 go through Run,
 * which loads the shared form, lets Prepare set the texts and rows for the call, shows it, and
 * reads the tree's folder back into the caller's path. The button handlers leave their answer in
 * result_ and hide the form; Run unloads it afterwards.
 */
#include "ui/DirSelectForm.h"
#include "ui/FeatureSteps.h"

#include <controls/FolderList.h>
#include <qtforms/RunModal.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <shell/AppHooks.h>
#include <shell/MainWindowForm.h>
#include <tlos/msgbox.h>

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tessaline {

namespace {
// The text typed into a small question box ("" when cancelled); it runs through the modal seam.
QString AskText(const QString& prompt, QWidget* owner) {
    QDialog box(owner);
    box.setObjectName(QStringLiteral("InputBox"));
    box.setWindowTitle(QStringLiteral("フォルダ作成"));
    box.setFixedSize(320, 100);
    auto* label = new QLabel(prompt, &box);
    label->setGeometry(8, 8, 304, 20);
    auto* field = new QLineEdit(&box);
    field->setObjectName(QStringLiteral("Text"));
    field->setGeometry(8, 32, 304, 22);
    auto* ok = new QPushButton(QStringLiteral("OK"), &box);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setGeometry(112, 64, 96, 26);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), &box);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setGeometry(216, 64, 96, 26);
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &box, &QDialog::reject);
    // An empty text entered with OK gives the same answer as cancelling. The text is copied out
    // before box, which owns field, goes out of scope.
    return ui::RunModal(box) == QDialog::Accepted ? field->text() : QString();
}
} // namespace

DirSelectForm::DirSelectForm() : Form(QStringLiteral("DirSelectForm")) {}

void DirSelectForm::CreateControls() {
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label3 = new QFrame(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFrameShape(QFrame::Box);
    DirView = new controls::FolderList(this);
    DirView->setObjectName(QStringLiteral("DirView"));
    DirView->Change = [this] { DirView_Change(); };
    Label2 = new QLabel(QStringLiteral("現在のフォルダ："), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    directoryText = new QLabel(this);
    directoryText->setObjectName(QStringLiteral("directoryText"));
    NewFolder = new QPushButton(QStringLiteral("フォルダ作成(&M)..."), this);
    NewFolder->setObjectName(QStringLiteral("NewFolder"));
    OKCmd = new QPushButton(this);
    OKCmd->setObjectName(QStringLiteral("OKCmd"));
    OKCmd->setDefault(true);
    CancelCmd = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    rt::Connect(OKCmd, &QPushButton::clicked, this, QStringLiteral("DirSelectForm.OKCmd_Click"),
                [this] { OKCmd_Click(); });
    rt::Connect(CancelCmd, &QPushButton::clicked, this,
                QStringLiteral("DirSelectForm.CancelCmd_Click"), [this] { CancelCmd_Click(); });
    rt::Connect(NewFolder, &QPushButton::clicked, this,
                QStringLiteral("DirSelectForm.NewFolder_Click"), [this] { NewFolder_Click(); });
    SetDefaultButton(OKCmd);
    SetCancelButton(CancelCmd);
}

void DirSelectForm::Prepare(Call call) {
    const bool line = call == Call::SaveDir, create = call == Call::SaveDir2;
    setWindowTitle(create ? QStringLiteral("色ファイルの一括作成") : QStringLiteral("フォルダの変更"));
    OKCmd->setText(call == Call::Dir ? QStringLiteral("追加(&A)")
                   : line            ? QStringLiteral("変更(&C)")
                                     : QStringLiteral("OK"));
    Label1->setText(call == Call::Dir ? QStringLiteral("追加するフォルダ(&F):")
                    : line            ? QStringLiteral("変更後のフォルダ(&F):")
                                      : QStringLiteral("保存するフォルダ(&F)"));
    Label1->setBuddy(DirView);
    Label2->setVisible(line);
    directoryText->setVisible(line);
    NewFolder->setVisible(create);
    // RowsBelowTree and LayOut read these two, so they are set before the opening size is worked
    // out.
    currentLine_ = line;
    newFolderRow_ = create;
    // The smallest size is the one it opens with; it may be made larger.
    const QSize opening(kOpeningWidth, kTreeTop + kOpeningTreeHeight + RowsBelowTree());
    setMinimumSize(opening);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(opening);
    // Needed even after resize, which sends no resize event when the form already has that size.
    LayOut();
}

int DirSelectForm::RowsBelowTree() const {
    // 42 is a gap of 8, the 26 of the buttons and 8 below them; the current-folder line adds 26,
    // making 68. LayOut must keep to the same heights.
    return (currentLine_ ? 26 : 0) + 42;
}

// The tree takes what the rows above and below leave, with its frame two pixels outside it on
// every side; the current-folder line and the buttons stay below it, the buttons at the right.
void DirSelectForm::LayOut() {
    const int w = width(), treeHeight = std::max(1, height() - kTreeTop - RowsBelowTree());
    Label1->setGeometry(8, 8, w - 16, 20);
    DirView->setGeometry(10, kTreeTop, w - 20, treeHeight);
    Label3->setGeometry(DirView->geometry().adjusted(-2, -2, 2, 2));
    int y = kTreeTop + treeHeight + 8;
    if (currentLine_) {
        Label2->setGeometry(8, y, 110, 20);
        directoryText->setGeometry(120, y, w - 128, 20);
        y += 26;
    }
    if (newFolderRow_)
        NewFolder->setGeometry(8, y, 120, 26);
    // With a width of 400, OK spans 220 to 304 and Cancel 308 to 392, leaving 8 at the right edge.
    OKCmd->setGeometry(w - 180, y, 84, 26);
    CancelCmd->setGeometry(w - 92, y, 84, 26);
}

void DirSelectForm::Form_Resize() {
    LayOut();
}

QString DirSelectForm::ShortPath(const QString& path) {
    return path.size() < 50 ? path : PathTail(path);
}

// Keeps the first three characters and the tail from the first separator among the last 17. With
// 60 characters and separators at 40 and 50, the search starts at 43, finds 50 and gives 3 + 3 +
// 10 = 16 characters. With no separator there, just the last character follows the dots.
QString PathTail(const QString& path) {
    qsizetype tail = -1;
    for (qsizetype i = std::max<qsizetype>(0, path.size() - 17); i < path.size(); ++i)
        if (path[i] == u'/' || path[i] == u'\\') {
            tail = i;
            break;
        }
    if (tail < 0)
        tail = path.size() - 1;
    return path.left(3) + QStringLiteral("...") + path.mid(tail);
}

void DirSelectForm::DirView_Change() {
    if (undoing_)
        return;
    const QString folder = DirView->Path();
    // Only a flag of 1 restricts. The comparison is on the text, ignoring case; start_ itself
    // passes, and so does every folder when start_ is empty.
    if (restrict_ == 1 && !folder.startsWith(start_, Qt::CaseInsensitive)) {
        rt::MsgBox(QStringLiteral("データを保存するフォルダ（") + start_ + QStringLiteral("）\n") +
                       QStringLiteral("より下のフォルダを指定して下さい。"),
                   platform::MB_ICONEXCLAMATION, QStringLiteral("フォルダの指定"));
        // SetPath may report a change of its own, which must not be checked again as if the user
        // had made it.
        undoing_ = true;
        DirView->SetPath(lastFolder_);
        undoing_ = false;
        return;
    }
    lastFolder_ = folder;
    directoryText->setText(ShortPath(folder));
}

void DirSelectForm::NewFolder_Click() {
    const QString name = AskText(QStringLiteral("新規フォルダ名称"), this);
    if (name.isEmpty())
        return;
    const QString path = QDir(DirView->Path()).filePath(name);
    // The name must be one folder directly below the current one; a separator or ".." would lead
    // elsewhere.
    const bool plain = name != QLatin1String(".") && name != QLatin1String("..") &&
                       !name.contains(u'/') && !name.contains(u'\\');
    if (!plain || QFileInfo::exists(path) || !QDir().mkdir(path)) {
        rt::MsgBox(QStringLiteral("フォルダを作成できませんでした。"), platform::MB_OK,
                   QStringLiteral("フォルダの作成"));
        return;
    }
    // The tree is read again first so that it knows the new folder when told to select it.
    DirView->Refresh();
    DirView->SetPath(path);
}

// Hiding instead of unloading keeps the tree for Run, which still has to read its folder.
void DirSelectForm::OKCmd_Click() {
    result_ = 1;
    hide();
}

void DirSelectForm::CancelCmd_Click() {
    result_ = 0;
    hide();
}

int32_t DirSelectForm::Run(Call call, QString& path, int32_t flag) {
    DirSelectForm& f = Instance();
    f.Load();
    // Leaving the form by any way other than OK must count as cancelling, so 0 stands until
    // OKCmd_Click sets 1.
    f.result_ = 0;
    f.Prepare(call);
    // DirView_Change reads both values, so they must be this call's before SetPath below can raise
    // a change.
    f.restrict_ = flag;
    f.start_ = path;
    if (!path.isEmpty())
        f.DirView->SetPath(path);
    f.lastFolder_ = f.DirView->Path();
    f.directoryText->setText(ShortPath(f.lastFolder_));
    QWidget* owner = MainWindowForm::IsLoaded() ? &MainWindowForm::Instance() : nullptr;
    f.ShowModal(owner);
    // Given back as the tree names it, for every call: on a file system that tells letter case
    // apart, the folder in lower case would be another folder, or none.
    path = f.DirView->Path();
    // Copied before the unload, which may destroy the form. path has been written after a cancel
    // too, so callers must look at the result before using it.
    const int32_t result = f.result_;
    if (DirSelectForm* loaded = InstanceIfLoaded())
        loaded->UnloadWithMode(vbFormCode, false);
    // The hook may be unset, and owner is null while the main window is not loaded.
    if (call == Call::SaveDir2 && owner && MainWindow::ChannelQueriesTable().ForceForegroundWindow)
        MainWindow::ChannelQueriesTable().ForceForegroundWindow(
            static_cast<intptr_t>(owner->winId()));
    return result;
}

int32_t DirSelectForm::GetDir(QString& path, int32_t flag) { return Run(Call::Dir, path, flag); }
int32_t DirSelectForm::GetSaveDir(QString& path, int32_t flag) {
    return Run(Call::SaveDir, path, flag);
}
int32_t DirSelectForm::GetSaveDir2(QString& path, int32_t flag) {
    return Run(Call::SaveDir2, path, flag);
}

} // namespace tessaline
