/*
 * Mails the current document as an attachment. A modal dialog asks for a file name and whether to
 * compress; SendMailMenu_Click repeats it until the name is usable or the user cancels, then saves
 * the document under that name in the work folder, packs it if asked, and hands the result to
 * SendMailWithFile. The button handlers leave their answer in ok_, which Execute reads after the
 * modal run. A failed save or pack ends the command before a mail is made.
 */
#include "documents/SendMailForm.h"

#include "channel/ChannelState.h"
#include "channel/CommandForm_requests.h"
#include "documents/Document.h"
#include "documents/DocumentsState.h"
#include "documents/MainWindow_docs.h"
#include "documents/qw_main_docs.h"
#include "parts/Lev_WindowForm.h"
#include "parts/PRT_ALOC.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/QW_UTIL.h"
#include "shell/QW_UTIL_reg.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <tlos/dynlib.h>
#include <tlos/msgbox.h>

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tessaline {

SendMailForm::SendMailForm()
    : Form(QStringLiteral("SendMailForm")), CompressOption(QStringLiteral("CompressOption")) {}

void SendMailForm::CreateControls() {
    setWindowTitle(QStringLiteral("メール送信"));
    setFixedSize(400, 250);
    auto label = [](QWidget* parent, const char* name, const QString& text, int x, int y) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(x, y, 380, 18);
        return l;
    };
    Label4 = label(this, "Label4", QStringLiteral("編集中のデータを添付したメールを作成します。"), 12, 10);
    Label1 = label(this, "Label1", QStringLiteral("添付ファイル名(&N)："), 12, 40);
    // Narrowed from the helper's 380 so that the label ends at 142 (12 + 130), where the edit
    // field begins.
    Label1->setFixedWidth(130);
    FileNameText = new QLineEdit(QStringLiteral("名称未設定.k3d"), this);
    FileNameText->setObjectName(QStringLiteral("FileNameText"));
    FileNameText->setGeometry(142, 38, 246, 22);
    Label1->setBuddy(FileNameText);
    Frame1 = new QGroupBox(QStringLiteral("データ（添付ファイル）の圧縮"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(12, 70, 376, 116);
    // Index 0 leaves the file as it is and index 1 packs it; Execute reads button 1. Sharing
    // Frame1 as parent makes the two exclusive, so checking one clears the other.
    CompressOption.Add(0, new QRadioButton(QStringLiteral("圧縮しない(&F)"), Frame1))
        ->setGeometry(12, 22, 340, 20);
    CompressOption.Add(1, new QRadioButton(QStringLiteral("圧縮する（LZH形式）(&A)"), Frame1))
        ->setGeometry(12, 44, 340, 20);
    CompressOption(1).setChecked(true);
    Label3 = label(Frame1, "Label3", QStringLiteral("※1MB以上のファイルは圧縮することをおすすめします。"), 12, 70);
    Label5 = label(Frame1, "Label5", QStringLiteral("ただし、受信時に解凍用のソフトが別途必要になります。"), 12, 90);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(180, 206, 100, 28);
    CancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(288, 206, 100, 28);
    rt::Connect(OKButton, &QPushButton::clicked, this, QStringLiteral("SendMailForm.OKButton_Click"),
                [this] { OKButton_Click(); });
    rt::Connect(CancelButton, &QPushButton::clicked, this,
                QStringLiteral("SendMailForm.CancelButton_Click"), [this] { CancelButton_Click(); });
    SetDefaultButton(OKButton);
    SetCancelButton(CancelButton);
}

// ok_ is set before done ends the modal run, because Execute reads it once ShowModal returns.
void SendMailForm::OKButton_Click() {
    ok_ = true;
    done(1);
    hide();
}

void SendMailForm::CancelButton_Click() {
    ok_ = false;
    done(2);
    hide();
}

// compress is output only: the radio button decides, not the value passed in. fileName goes both
// ways and is overwritten on cancel too, so the caller has to check result before using the
// others.
void SendMailForm::Execute(QString& fileName, bool& compress, bool& result) {
    SendMailForm& f = Instance();
    f.Load();
    if (!fileName.isEmpty())
        f.FileNameText->setText(fileName);
    // Cleared before the dialog is shown, so leaving it by something other than OK counts as
    // cancel and an earlier OK is not carried over.
    f.ok_ = false;
    f.ShowModal(MainWindowForm::InstanceIfLoaded());
    compress = f.CompressOption(1).isChecked();
    fileName = f.FileNameText->text();
    result = f.ok_;
}

} // namespace tessaline

namespace tessaline::MainWindow {

namespace {

// As the key stands now, or as the last key event left it when the platform cannot say.
bool ShiftHeld() {
    return ((QGuiApplication::queryKeyboardModifiers() | QGuiApplication::keyboardModifiers()) &
            Qt::ShiftModifier) != 0;
}

bool PackModel(const QString& archiveBase, const QString& model) {
    using Entry = int (*)(void*, const char*, char*, uint32_t);
    // Loaded once, at the first call. If the library is not found then, it stays absent for the
    // rest of the run and later calls return false at the entry check.
    static platform::HMODULE lha = platform::LoadLibrary("UNLHA32.dll");
    auto entry = lha ? reinterpret_cast<Entry>(platform::GetProcAddressByOrdinal(lha, 1)) : nullptr;
    if (!entry)
        return false;
    // Quoted, so a work folder with blanks stays one operand.
    const QByteArray command = "a \"" + QFile::encodeName(archiveBase) + "\" \"" +
                               QFile::encodeName(model) + "\"";
    char output[257] = {};
    std::fill(output, output + 256, ' ');
    // A zero return alone is not enough, the archive must also be on disk. The command names it
    // without an extension, while the check expects .lzh after that name.
    return entry(nullptr, command.constData(), output, sizeof output) == 0 &&
           QFile::exists(archiveBase + QStringLiteral(".lzh"));
}

} // namespace

// Five characters is the shortest name that leaves something once the menu command cuts the last
// four: "a.k3d" gives "a", while ".k3d" is refused. Two dots in a row are refused anywhere, so
// "a..k3d" fails too.
bool IsMailAttachmentName(const QString& name) {
    return name.size() >= 5 && !name.contains(u'/') && !name.contains(u'\\') &&
           !name.contains(QStringLiteral(".."));
}

QString SupportMailAddress() {
    QString address;
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    // Zero means the key did not open; address then stays empty and takes the same fallback as an
    // empty value.
    if (key) {
        address = QW_UTIL::GetRegString(key, QStringLiteral("SupportMailAddress"), QString(), false);
        Kxi_RegCloseKey(key);
    }
    return address.isEmpty() ? QStringLiteral("support@vardello.example") : address;
}

void SendMailMenu_Click() {
    QW_UICTL::EnableTextureTiling(false);
    QString name = Shell().FilePath.isEmpty() ? QStringLiteral("名称未設定.k3d")
                                              : QW_UTIL::GetFileNamePart(Shell().FilePath);
    // Read before the dialog opens, since the key may be up again by the time it closes. When
    // held, the mail gets the support address and recipient; otherwise both stay empty.
    const bool support = ShiftHeld();
    bool compress = true, ok = false;
    // Execute has written the field's text back to name, so after a refusal the next round shows
    // that name again for correction.
    for (;;) {
        SendMailForm::Execute(name, compress, ok);
        if (!ok) {
            QW_MAIN::RedrawAllViews();
            if (Lev_WindowForm::IsLoaded() && Lev_WindowForm::Instance().isVisible())
                Lev_WindowForm::Instance().SetWindowPos(-1);
            return;
        }
        // The name becomes a file of the work folder: nothing that would reach outside it.
        if (IsMailAttachmentName(name))
            break;
        rt::MsgBox(
            QStringLiteral("添付ファイル名に使えない名前です。\n") +
                QStringLiteral(
                    "フォルダの区切りや「..」を含まない、拡張子付きの名前を入力してください。"),
            platform::MB_OK | platform::MB_ICONEXCLAMATION, Shell().AppProductName);
    }
    PRT_ALOC::ClearSelection();
    const QDir work(Shell().TempWorkDir);
    Docs().PreparedSaveImage = work.filePath(QStringLiteral("~tvrsave.tmp"));
    PrepareSaveImage(4, Docs().PreparedSaveImage, Docs().PreparedSaveFloorTab);
    CommandForm::SetVidiviDocument(Shell().FilePath, Shell().Comment);
    const QString model = work.filePath(name);
    if (!Mai_SaveTempQwmFile(model, false, kSaveTemp)) {
        rt::MsgBox(QStringLiteral("データを保存できなかったため、メールを作成できませんでした。"),
                   platform::MB_OK | platform::MB_ICONEXCLAMATION, Shell().AppProductName);
        return;
    }
    QString attachment = model;
    if (compress) {
        // "plan.k3d" has 8 characters, so left(4) gives "plan" and the archive becomes plan.lzh
        // beside the saved file.
        const QString base = work.filePath(name.left(name.size() - 4));
        // An archive left by an earlier mail would satisfy the exists test in PackModel, so it is
        // removed first.
        QFile::remove(base + QStringLiteral(".lzh"));
        if (!PackModel(base, model)) {
            rt::MsgBox(QStringLiteral(
                           "添付ファイルを圧縮できなかったため、メールを作成できませんでした。"),
                       platform::MB_OK | platform::MB_ICONEXCLAMATION, Shell().AppProductName);
            return;
        }
        attachment = base + QStringLiteral(".lzh");
    }
    QString subject = Shell().AppProductName + QStringLiteral(" ファイル添付");
    QString body = Shell().AppProductName + QStringLiteral(" ファイルを添付いたします。");
    QString address = support ? SupportMailAddress() : QString();
    QString recipient = support ? QStringLiteral("3DIravera") : QString();
    // A mail that never reached a mail program would otherwise leave the user waiting for a
    // compose window that does not come.
    if (!QW_MAIN::SendMailWithFile(0, attachment, subject, body, address, recipient))
        rt::MsgBox(kMailProgramFailedText, platform::MB_OK | platform::MB_ICONEXCLAMATION,
                   Shell().AppProductName);
}

} // namespace tessaline::MainWindow
