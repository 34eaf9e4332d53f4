/*
 * Shows an arranged picture in a window from which it can be saved, printed or closed. Execute and
 * ShowPreview both go through Prepare, which loads the picture, fits the window to it and sets the
 * options before the window appears. After that Form_Resize keeps the picture scaled above a bar
 * of fixed height; a zero firstWidth_ or a set resizing_ holds it back. Saving and printing work
 * from the file at imagePath_, not from the loaded image, and hand result codes to the button
 * handlers, which tell the user.
 */
#include "output/ILPreviewDialog.h"

#include "shell/DBG_UTIL.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/QW_UTIL.h"
#include "shell/RegText.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/app_log.h"
#include "shell/qw_main/settings.h"
#include "ui/PictureButton.h"
#include "ui/QW_UICTL.h"
#include "view/QW_GDI.h"

#include <kx3d/kx3d.h>
#include <kximcnvj/kximcnvj.h>
#include <picblend/picblend.h>
#include <qtforms/CommonDialogs.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <tlos/atomic_file.h>
#include <tlos/dynlib.h>
#include <tlos/msgbox.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

namespace tessaline {

namespace {
// In pixels: a button is 32 high with 4 above and 4 below, which makes 40.
constexpr int kBarHeight = 40;
// Folder and name are joined without a separator, so ProgramDir has to end in one.
QString ArrangeBitmap(const char* name) {
    return KxRegist().ProgramDir() + QStringLiteral("arrange/bitmap/") + QString::fromLatin1(name);
}
// A screen reader announces an owner-drawn button by the name it is given: the pictures show only
// a sign, so each is named by what it does.
PictureButton* Button(QWidget* parent, const char* name, int left, const char* base,
                      const char16_t* spoken) {
    auto* b = new PictureButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(QString::fromUtf16(spoken));
    b->setGeometry(left, 4, 80, 32);
    const QByteArray n(base);
    // The suffix picks the state: base "cancel" gives cancel_0.bmp for normal, cancel_1.bmp for
    // pressed and cancel_2.bmp for disabled.
    b->SetNormalBitmap(ArrangeBitmap((n + "_0.bmp").constData()));
    b->SetDownBitmap(ArrangeBitmap((n + "_1.bmp").constData()));
    b->SetDisableBitmap(ArrangeBitmap((n + "_2.bmp").constData()));
    b->SetTwoState(false);
    b->InitControl();
    return b;
}
// The registry values of this dialog under "Environment": created with the default when
// missing.
int32_t EnvValue(const char* name, int32_t def) {
    const int32_t key = Kxi_RegOpenKey("Environment");
    // Without the key the default is returned and nothing is stored.
    if (key == 0)
        return def;
    int32_t value = def;
    // Zero from the check means the value is there; otherwise the default is written, so the next
    // read finds it.
    if (Kxi_RegCheckValue(key, name) != 0)
        Kxi_RegSetValueLong(key, name, def);
    else
        Kxi_RegGetValueLong(key, name, &value);
    Kxi_RegCloseKey(key);
    return value;
}
void SetEnvValue(const char* name, int32_t value) {
    const int32_t key = Kxi_RegOpenKey("Environment");
    if (key == 0)
        return;
    Kxi_RegSetValueLong(key, name, value);
    Kxi_RegCloseKey(key);
}
std::string Utf8(const QString& s) {
    return s.toStdString();
}
// What the window system's frame adds to a top-level window, across and down: known once the
// window is shown; before that from its platform window, or else from the shown main window,
// so that a large picture's window does not pass the work area by its frame.
QSize FrameOf(QWidget& w) {
    if (w.isVisible())
        return w.frameGeometry().size() - w.size();
    // Asking for the id makes Qt create the native window, without which windowHandle() would
    // still be null.
    w.winId();
    if (const QWindow* handle = w.windowHandle()) {
        const QMargins m = handle->frameMargins();
        // Null margins mean that the platform has not told the frame yet, so the main window's
        // frame serves as the estimate.
        if (!m.isNull())
            return {m.left() + m.right(), m.top() + m.bottom()};
    }
    if (QWidget* main = MainWindowForm::InstanceIfLoaded(); main && main->isVisible())
        return main->frameGeometry().size() - main->size();
    return {0, 0};
}
} // namespace

ILPreviewDialog::ILPreviewDialog() : Form(QStringLiteral("ILPreviewDialog")) {}

void ILPreviewDialog::CreateControls() {
    setWindowTitle(QStringLiteral("アレンジ結果"));
    if (QWidget* main = MainWindowForm::InstanceIfLoaded())
        setWindowIcon(main->windowIcon());
    PreviewImage = new PictureBox(this);
    PreviewImage->setObjectName(QStringLiteral("PreviewImage"));
    connect(PreviewImage, &PictureBox::Paint, this, [this] {
        // Stretched over the whole box; the rest of the box is not filled.
        QW_GDI::DrawPictureScaled(PreviewImage, QW_GDI::GetClientRect(*PreviewImage), &ImageSource,
                                  1, 0, 0, false);
    });
    BottomPicture = new PictureBox(this);
    BottomPicture->setObjectName(QStringLiteral("BottomPicture"));
    // The buttons sit in a strip of their own inside the bar, so a layout moves all three with one
    // call. Its width of 264 is three buttons of 80, two gaps of 8 and a margin of 4 at each end.
    BottomButtons = new QWidget(BottomPicture);
    BottomButtons->setObjectName(QStringLiteral("BottomButtons"));
    BottomButtons->setGeometry(0, 0, 264, kBarHeight);
    OutputImageButton = Button(BottomButtons, "OutputImageButton", 4, "arrangeout", u"画像を保存");
    PrintButton = Button(BottomButtons, "PrintButton", 92, "arrangeprint", u"印刷");
    CancelButton = Button(BottomButtons, "CancelButton", 180, "cancel", u"閉じる");
    OutputNoteCheck = new QCheckBox(QStringLiteral("ステレオグラムの見方の説明画像を出力する"),
                                    BottomPicture);
    OutputNoteCheck->setObjectName(QStringLiteral("OutputNoteCheck"));
    OutputNoteCheck->setGeometry(4, 4, 300, 16);
    TransCheck = new QCheckBox(QStringLiteral("背景を透明にして出力する"), BottomPicture);
    TransCheck->setObjectName(QStringLiteral("TransCheck"));
    TransCheck->setGeometry(4, 22, 300, 16);
    // Binds a button to a member function, with the place name passed along to rt::Connect.
    auto on = [this](PictureButton* b, const char* place, void (ILPreviewDialog::*handler)()) {
        rt::Connect(b, &PictureButton::Click, this, QString::fromLatin1(place),
                    [this, handler] { (this->*handler)(); });
    };
    on(OutputImageButton, "ILPreviewDialog.OutputImageButton_Click",
       &ILPreviewDialog::OutputImageButton_Click);
    on(PrintButton, "ILPreviewDialog.PrintButton_Click", &ILPreviewDialog::PrintButton_Click);
    on(CancelButton, "ILPreviewDialog.CancelButton_Click", &ILPreviewDialog::CancelButton_Click);
}

// The order matters: the controls must exist before they are sized, the picture gives the window
// its size, and InitButtons places the bar by the size that FitWindow gave the picture. A negative
// x or y asks for a centred window.
void ILPreviewDialog::Prepare(const QString& image, const QString& mask, int32_t x, int32_t y,
                              bool stereogramNote, bool topmost) {
    Load();
    imagePath_.clear();
    maskPath_.clear();
    // Zero keeps Form_Resize from laying out with the values of an earlier picture until FitWindow
    // has set new ones.
    firstWidth_ = firstHeight_ = 0;
    LoadImages(image, mask);
    FitWindow(x, y);
    InitButtons();
    if (topmost)
        SetTopmost(true);
    LoadOptions(stereogramNote);
}

// The answer is true whatever the user did in the dialog; it does not tell whether a picture was
// saved or printed.
bool ILPreviewDialog::Execute(const QString& image, const QString& mask, QWidget* owner,
                              bool stereogramNote) {
    Prepare(image, mask, -1, -1, stereogramNote);
    ShowModal(owner);
    return true;
}

// The counterpart of Execute that is not modal: the window is topmost and goes to the given point.
// HidePreview takes it down again.
void ILPreviewDialog::ShowPreview(const QString& image, const QString& mask, int32_t x,
                                  int32_t y, QWidget* owner, bool stereogramNote) {
    Prepare(image, mask, x, y, stereogramNote, true);
    Show(owner);
}

void ILPreviewDialog::HidePreview() {
    hide();
    UnloadWithMode(vbFormCode, false);
}

// If the picture file does not exist, imagePath_ stays empty and the save and print buttons do
// nothing. A file that exists but cannot be decoded still sets the path, so a null ImageSource
// does not imply an empty imagePath_.
void ILPreviewDialog::LoadImages(const QString& image, const QString& mask) {
    ImageSource = QImage();
    if (QFileInfo::exists(image)) {
        ImageSource.load(image);
        imagePath_ = image;
    }
    if (!mask.isEmpty() && QFileInfo::exists(mask))
        maskPath_ = mask;
}

// W and H are outer sizes with the frame, limited to the work area; the frame is taken off again
// for resize, which sets the inner size. A picture of 800 by 600 with a frame of 16 by 39 gives W
// = 816 and H = 40 + 600 + 39 = 679, so the inside is 800 by 640.
void ILPreviewDialog::FitWindow(int32_t x, int32_t y) {
    const QSize natural = ImageSource.isNull() ? QSize(0, 0) : ImageSource.size();
    PreviewImage->setGeometry(0, 0, natural.width(), natural.height());
    const QSize frame = FrameOf(*this);
    const int bw = frame.width(), bh = frame.height();
    // Kept so that the timer started in showEvent can repeat this fit and can see whether the
    // frame has changed since.
    fitX_ = x;
    fitY_ = y;
    fitFrame_ = frame;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int W = std::min(natural.width() + bw, work.width());
    const int H = std::min(kBarHeight + natural.height() + bh, work.height());
    // Form_Resize returns while this is set, so the layout runs once, by the call at the end, when
    // size and position are both settled.
    resizing_ = true;
    resize(std::max(W - bw, 1), std::max(H - bh, 1));
    if (x < 0 || y < 0)
        move((work.width() - W) / 2, (work.height() - H) / 2);
    else
        move(rt::CLng(x - bw / 2.0 - PreviewImage->x()), rt::CLng(y - (bh - bw / 2.0)));
    resizing_ = false;
    // A firstWidth_ other than zero is what opens Form_Resize and the refit after showing.
    firstWidth_ = W * rt::TwipsPerPixel;
    firstHeight_ = H * rt::TwipsPerPixel;
    Form_Resize();
}

void ILPreviewDialog::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    // A frame the window system only tells once the window is up: fit again with it.
    QTimer::singleShot(0, this, [this] {
        // The window may have been hidden again before the timer fires, and an unchanged frame
        // needs no second fit.
        if (isVisible() && firstWidth_ != 0 && FrameOf(*this) != fitFrame_)
            FitWindow(fitX_, fitY_);
    });
}

// Restores a least size first, then places the bar, the buttons and the picture. The moves and
// resizes made here would bring it back in, which resizing_ prevents.
void ILPreviewDialog::Form_Resize() {
    if (firstWidth_ == 0 || resizing_ || !BottomPicture)
        return;
    resizing_ = true;
    if (kBarHeight > height()) {
        // Dragging the top edge down shrinks the window and shifts it as well, so the top goes
        // back to its last good place before the height is restored.
        if (y() != lastTop_)
            move(x(), lastTop_);
        resize(width(), kBarHeight);
    }
    BottomPicture->setGeometry(0, height() - kBarHeight, width(), kBarHeight);
    // The room to the left of the buttons, where the check boxes lie.
    int left = width() - BottomButtons->width();
    // The check box's width against the buttons' left, whether the box is shown or not; the
    // window then takes the box, the buttons and half the border.
    if (OutputNoteCheck->width() > left) {
        // As with the top above: a drag of the left edge must not push the window along once the
        // least width is reached.
        if (x() != lastLeft_)
            move(lastLeft_, y());
        const int bw = FrameOf(*this).width();
        // With a box 300 wide at x = 4, buttons of 264 and a frame 16 wide, an inner width of 500
        // leaves only 236 and becomes 300 + 264 + 8 + 4 = 576. The buttons then start at 304.
        resize(OutputNoteCheck->width() + BottomButtons->width() + bw / 2 + OutputNoteCheck->x(),
               height());
        left = OutputNoteCheck->x() + OutputNoteCheck->width();
        BottomPicture->setGeometry(0, height() - kBarHeight, width(), kBarHeight);
    }
    BottomButtons->move(left, 0);
    const int A = width(), B = height() - kBarHeight;
    // Besides having nothing to draw, a null image would make the ratios below divide by zero.
    if (!ImageSource.isNull() && B > 0) {
        const int pw = ImageSource.width(), ph = ImageSource.height();
        const float r = float(pw) / float(ph);
        int w = pw, h = ph;
        // The picture is shrunk to the tighter side and never enlarged. For 800 by 600 in an area
        // of 600 by 560, the width is tighter (0.75 against 0.93), giving 600 by 450. In 576 by
        // 360 the height is tighter (0.6 against 0.72), giving 480 by 360. If both sides have
        // room, the natural size stays.
        if (float(B) / ph > float(A) / pw && A < pw) {
            w = A;
            h = rt::CLng(A / r);
        } else if (float(B) / ph <= float(A) / pw && B < ph) {
            w = rt::CLng(B * r);
            h = B;
        }
        PreviewImage->setGeometry((A - w) / 2, (B - h) / 2, std::max(w, 1), std::max(h, 1));
        PreviewImage->update();
    }
    // The position after a finished layout is the one that the next too small resize returns to.
    lastLeft_ = x();
    lastTop_ = y();
    resizing_ = false;
}

// Puts the bar directly under the picture and the buttons at its right end. This holds until the
// next Form_Resize places them anew.
void ILPreviewDialog::InitButtons() {
    BottomPicture->setGeometry(0, PreviewImage->height(), width(), kBarHeight);
    BottomButtons->move(BottomPicture->width() - BottomButtons->width(), 0);
}

void ILPreviewDialog::LoadOptions(bool stereogramNote) {
    OutputNoteCheck->setVisible(stereogramNote);
    if (stereogramNote) {
        TransCheck->hide();
        TransCheck->setChecked(false);
    } else {
        TransCheck->show();
        // The read also creates the registry value when it is missing; the state it sets is
        // cleared again below.
        TransCheck->setChecked(EnvValue("TransChk", 0) != 0);
    }
    // The transparent background is never offered.
    TransCheck->hide();
    TransCheck->setChecked(false);
    // Counts the dialog's file types from 1: 1 is bmp, 2 is jpg and 3 is png.
    filterIndex_ = EnvValue("fileFilterInd", 1);
}

// Returns 0 when the picture is saved, -2 when the dialog is cancelled and -1 for anything else.
// The result starts at -1, so an early return or a trapped error counts as a failure.
int32_t ILPreviewDialog::SaveImage() {
    int32_t result = -1;
    rt::IgnoreErrors([&] {
        if (!QFileInfo::exists(imagePath_))
            return;
        QString folder;
        MainWindow::RegGetLatestFilePath(QStringLiteral("ImageDir"), folder);
        // The folder is the one used last, else a special folder of the system, else the personal
        // folder of the shell state.
        if (folder.isEmpty())
            folder = QW_UTIL::GetSpecialFolderPath(0, 0x27);
        if (folder.isEmpty())
            folder = Shell().PersonalDir;
        if (!folder.isEmpty() && !folder.endsWith(u'/'))
            folder += u'/';
        QString name;
        // With no document open the suggested name is 無題; if the document's file is gone, the name
        // stays empty.
        if (Shell().FilePath.isEmpty())
            name = QStringLiteral("無題");
        else if (QFileInfo::exists(Shell().FilePath))
            name = QFileInfo(Shell().FilePath).completeBaseName();
        ui::CommonDialogRequest r;
        r.kind = ui::CommonDialogKind::Save;
        r.owner = this;
        r.title = QStringLiteral("画像出力");
        r.initialDir = folder;
        r.fileName = name;
        r.filter = QStringLiteral("ビットマップファイル (*.bmp)|*.bmp|JPEGファイル(*.jpg)|*.jpg|"
                                  "PNGファイル(*.png)|*.png||");
        r.filterIndex = filterIndex_;
        r.defaultExt = QStringLiteral("bmp");
        r.overwritePrompt = true;
        const ui::CommonDialogReply reply = ui::ShowCommonDialog(r);
        if (!reply.accepted || reply.paths.isEmpty()) {
            result = -2;
        } else {
            const QString path = reply.paths.first();
            const QString ext = QW_UTIL::GetLowerExtension(path);
            const QDir work(Shell().TempWorkDir.isEmpty() ? QDir::tempPath() : Shell().TempWorkDir);
            QString converted = work.filePath(QStringLiteral("~ILimageConv.tmp"));
            int32_t index = filterIndex_;
            bool ok = true;
            // Removes what an earlier save may have left, so that an old conversion cannot be
            // taken for this one.
            QFile::remove(converted);
            // The extension of the chosen path decides the format, not the file type picked in the
            // dialog. Anything but .jpg and .png gets the bytes of the picture file unchanged.
            if (ext == u".jpg") {
                platform::HMODULE m = platform::LoadLibrary("KXIMCNVJ.dll");
                auto convert = m ? platform::GetProc<KxiConvertToJpegExFn>(m, "Kxi_ConvertToJpegEx")
                                 : nullptr;
                // A library or function that cannot be found counts as a failed conversion.
                ok = convert && convert(Utf8(imagePath_).c_str(), Utf8(converted).c_str(), 100) ==
                                    kKxiConvertOk;
                index = 2;
            } else if (ext == u".png") {
                platform::HMODULE m = platform::LoadLibrary("Picblend.dll");
                auto syn = m ? platform::GetProc<MainImgSynFn>(m, "mainImgSyn") : nullptr;
                const int32_t code = syn ? syn(Utf8(imagePath_).c_str(), "0", Utf8(converted).c_str())
                                         : -1;
                if (code != 0)
                    DBG_UTIL::Trace(QStringLiteral("mainImgSyn()エラーコード：") + QString::number(code));
                ok = code == 0;
                index = 3;
            } else {
                // Nothing to convert, so the source itself is read below. From here on converted
                // may be the user's picture, which is why the removal after the write compares the
                // two paths first.
                converted = imagePath_;
                index = 1;
            }
            // The stereogram option takes the transparent option's place, and its value. The
            // type chosen is the next dialog's, whether or not its conversion succeeds.
            if (OutputNoteCheck->isHidden())
                SetEnvValue("TransChk", TransCheck->isChecked() ? 1 : 0);
            filterIndex_ = index;
            SetEnvValue("fileFilterInd", filterIndex_);
            // A failed conversion ends the save; the chosen file keeps what it held.
            if (!ok) {
                // Only the two converting branches can clear ok, so this removes the temporary
                // file and never the source.
                QFile::remove(converted);
                return;
            }
            std::string data;
            // All bytes are in memory before the target is touched, and the atomic write leaves
            // the chosen file as it was if it fails.
            if (!platform::ReadFile(Utf8(converted), data) ||
                !platform::WriteFileAtomic(Utf8(path), data))
                return;
            if (converted != imagePath_)
                QFile::remove(converted);
            // Set before the note is copied, so a note that cannot be copied does not turn a saved
            // picture into a failure.
            result = 0;
            if (OutputNoteCheck->isChecked())
                CopyStereogramNote(path);
            return;
        }
        // Reached only after a cancelled dialog; the empty path makes the call return at once.
        if (OutputNoteCheck->isChecked())
            CopyStereogramNote(QString());
    });
    return result;
}

// Puts the explanatory picture in the folder of the saved one, unless a file of that name is there
// already. It reports nothing back, so a failure goes unnoticed by the caller.
void ILPreviewDialog::CopyStereogramNote(const QString& path) {
    rt::IgnoreErrors([&] {
        if (path.isEmpty())
            return;
        const QString source = KxRegist().ProgramDir() + QStringLiteral("Arrange/ステレオグラムの見方.jpg");
        const QString target = QW_UTIL::GetFolderPart(path) + QStringLiteral("ステレオグラムの見方.jpg");
        if (QFileInfo::exists(source) && !QFileInfo::exists(target))
            QFile::copy(source, target);
    });
}

void ILPreviewDialog::OutputImageButton_Click() {
    if (imagePath_.isEmpty())
        return;
    // A cancelled dialog returns -2, which matches neither message and stays silent.
    const int32_t r = SaveImage();
    if (r == 0)
        rt::MsgBox(QStringLiteral("画像を保存しました"),
                   platform::MB_OK | platform::MB_ICONINFORMATION, Shell().AppProductName);
    else if (r == -1)
        rt::MsgBox(QStringLiteral("画像を保存できませんでした"),
                   platform::MB_OK | platform::MB_ICONINFORMATION, Shell().AppProductName);
}

// Returns 1 when the page was handed over, 0 when the dialog was not accepted and -1 when the
// picture could not be read or the painter failed.
int32_t ILPreviewDialog::PrintImage() {
    int32_t code = 0;
    rt::IgnoreErrors([&] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(QStringLiteral("画像印刷"));
        ui::CommonDialogRequest r;
        r.kind = ui::CommonDialogKind::Print;
        r.owner = this;
        r.title = QStringLiteral("画像印刷");
        r.printer = &printer;
        const ui::CommonDialogReply reply = ui::ShowCommonDialog(r);
        if (!reply.accepted)
            return;
        const QImage image(imagePath_);
        QPainter p;
        if (image.isNull() || !p.begin(&printer)) {
            code = -1;
            return;
        }
        const QRect page = p.viewport();
        // Unlike the preview, the picture is also enlarged to fill the page. At 600 by 800 on a
        // page of 4800 by 6000 it becomes 4500 by 6000, centred across with 150 at each side and
        // set at the top.
        const QSize fit = image.size().scaled(page.size(), Qt::KeepAspectRatio);
        p.drawImage(QRect(QPoint(page.x() + (page.width() - fit.width()) / 2, page.y()), fit), image);
        // The end of painting can still fail, so success is decided only here.
        code = p.end() ? 1 : -1;
    });
    return code;
}

// The outcome goes to the log and the status line, with no message box as there is after saving.
void ILPreviewDialog::PrintButton_Click() {
    if (imagePath_.isEmpty())
        return;
    const int32_t code = PrintImage();
    if (code == 1) {
        QW_MAIN::AppLog(QStringLiteral("印刷完了"));
        QW_UICTL::SetStatusMessage(QStringLiteral("印刷を終了しました"));
    } else if (code == 0) {
        QW_MAIN::AppLog(QStringLiteral("キャンセルで印刷処理を中断"));
        QW_UICTL::SetStatusMessage(QStringLiteral("印刷をキャンセルしました"));
    } else if (code == -1) {
        QW_MAIN::AppLog(QStringLiteral("印刷処理に失敗"));
        QW_UICTL::SetStatusMessage(QStringLiteral("印刷できませんでした"));
    }
}

// Takes the same steps as HidePreview, so the button and the program close the window alike.
void ILPreviewDialog::CancelButton_Click() {
    hide();
    UnloadWithMode(vbFormCode, false);
}

} // namespace tessaline
