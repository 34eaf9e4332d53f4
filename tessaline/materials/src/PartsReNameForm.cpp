/*
 * Renames a part, a texture or a colour. InitDialog prepares the form for a file and its picture,
 * InitUsedColDialog for a colour of the model and a drawn sample; what they store decides the
 * route in OKButton_Click. That method checks the typed name and then changes the colour in the
 * model, writes the name into a colour file, or renames the file on disk. A refused name or a
 * failed rename leaves the form open for another try. The colour sample is started in Form_Load
 * and ended in Form_Unload.
 */
#include "materials/PartsReNameForm.h"

#include "documents/QW_UTIL_materials.h"
#include "materials/COL_MAIN.h"
#include "materials/MaterialsState.h"
#include "materials/PaletteFolders.h"
#include "shell/DialogButtons.h"
#include "shell/QW_UTIL.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/SRCH_MAIN.h"

#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <tlos/msgbox.h>

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <bit>
#include <cstdio>

namespace tessaline {

namespace {
// Both sizes convert at 15 twips to the pixel: 1470 / 15 = 98 and 120 / 15 = 8.
constexpr int kPictureSide = 98;  // 1470 twips
constexpr int kPictureCorner = 8; // 120 twips

const QString kRefused =
    QStringLiteral("指定のファイル名は使用できません。別の名前を指定してください。");

// A field's background in one of the window's colours: the button face for a locked field,
// the window background for an editable one.
void SetFieldBackground(QLineEdit& field, QPalette::ColorRole role) {
    QPalette p = field.palette();
    p.setColor(QPalette::Base, field.window()->palette().color(role));
    field.setPalette(p);
}

// Refuses control characters and those that Windows does not allow in file names. The slashes
// matter most: with one in the name, the rename would aim at another folder.
bool HoldsForbiddenCharacter(const QString& name) {
    for (const QChar c : name)
        if (c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c))
            return true;
    return false;
}
} // namespace

PartsReNameForm::PartsReNameForm() : Form(QStringLiteral("PartsReNameForm")) {}

void PartsReNameForm::CreateControls() {
    setWindowTitle(QStringLiteral("名称変更"));
    auto* top = new QHBoxLayout(this);
    // The picture area's corner lies 8 pixels in from the window's left and top.
    const QMargins margins = top->contentsMargins();
    top->setContentsMargins(kPictureCorner, kPictureCorner, margins.right(), margins.bottom());
    auto* pictures = new QGridLayout;
    pictures->setContentsMargins(0, 0, 0, 0);
    pictures->setRowStretch(1, 1);
    // The area keeps its size with either picture hidden; the colour sample sits in its middle.
    pictures->setColumnMinimumWidth(0, kPictureSide);
    pictures->setRowMinimumHeight(0, kPictureSide);
    fileImage = new QLabel(this);
    fileImage->setObjectName(QStringLiteral("fileImage"));
    fileImage->setFixedSize(kPictureSide, kPictureSide);
    fileImage->setAlignment(Qt::AlignCenter);
    PreviewPicture = new PictureBox(this);
    PreviewPicture->setObjectName(QStringLiteral("PreviewPicture"));
    PreviewPicture->setFixedSize(68, 68);
    // Both pictures share one grid cell, and the two Init methods show one and hide the other.
    pictures->addWidget(fileImage, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    pictures->addWidget(PreviewPicture, 0, 0, Qt::AlignCenter);
    top->addLayout(pictures);
    auto* right = new QVBoxLayout;
    top->addLayout(right, 1);
    const char16_t* captions[] = {u"元のファイル名:", u"新しいファイル名(&F):"};
    // Index 0 is the old name and 1 the new one, for labels and fields alike; OKButton_Click reads
    // them by these numbers.
    for (int16_t i = 0; i < 2; ++i) {
        NameLabel.Add(i, new QLabel(QString::fromUtf16(captions[i]), this));
        FileName.Add(i, new QLineEdit(this));
        NameLabel(i).setBuddy(&FileName(i));
        right->addWidget(&NameLabel(i));
        right->addWidget(&FileName(i));
    }
    FileName(0).setReadOnly(true);
    ReadOnlyLabel = new QLabel(QStringLiteral("読み取り専用（名称変更不可）"), this);
    ReadOnlyLabel->setObjectName(QStringLiteral("ReadOnlyLabel"));
    ReadOnlyLabel->hide();
    right->addWidget(ReadOnlyLabel);
    const OkCancelButtons b = AddOkCancelRow(*this, right, "OKButton", "CancelButton", 1);
    OKButton = b.ok;
    CancelButton = b.cancel;
    rt::Connect(OKButton, &QPushButton::clicked, this,
                QStringLiteral("PartsReNameForm.OKButton_Click"), [this] { OKButton_Click(); });
    rt::Connect(CancelButton, &QPushButton::clicked, this,
                QStringLiteral("PartsReNameForm.CancelButton_Click"),
                [this] { CancelButton_Click(); });
    rt::Connect(PreviewPicture, &PictureBox::Paint, this,
                QStringLiteral("PartsReNameForm.PreviewPicture_Paint"), [this] { DrawSample(); });
}

void PartsReNameForm::Form_Load() {
    // A count of zero is taken as "not loaded yet", so a list that is already there is not read
    // again.
    if (Materials().ColorCount == 0)
        COL_MAIN::LoadUsedColorList();
    // The sample is 4 pixels smaller than its 68-pixel box each way, thus 64 by 64.
    Kxi_InitColorSample(reinterpret_cast<intptr_t>(PreviewPicture), PreviewPicture->width() - 4,
                        PreviewPicture->height() - 4);
    int32_t back = 0;
    Kxi_GetBackColor(3, &back);
    Kxi_SetColorSampleBack(back);
    // Set last, because DrawSample does nothing until the sample has been started.
    sampleStarted_ = true;
}

// Ends the sample only if it was started, and clears the flag so that a later paint draws nothing
// and a second unload does not end it twice.
void PartsReNameForm::Form_Unload(int16_t&) {
    if (sampleStarted_)
        Kxi_TermColorSample(reinterpret_cast<intptr_t>(PreviewPicture));
    sampleStarted_ = false;
}

void PartsReNameForm::SetColorSample(const KxColorInfo& record) {
    COL_MAIN::SetColorSample(record);
}

// Renders the sample and takes over its pixels. If any step fails, the picture box keeps the image
// it had.
void PartsReNameForm::DrawSample() {
    if (!sampleStarted_ || Kxi_DrawColorSample() != 0)
        return;
    int32_t w = 0, h = 0, stride = 0;
    const uint8_t* pixels = nullptr;
    // A QImage built on a foreign buffer only borrows it, so copy() is needed to give the box
    // pixels of its own that do not depend on the library's buffer.
    if (Kxi_GetColorSampleImage(&w, &h, &stride, &pixels) == 0 && pixels && w > 0 && h > 0)
        PreviewPicture->Image() = QImage(pixels, w, h, stride, QImage::Format_RGB32).copy();
}

// Prepares the form for a file. The kind is 1 for a colour, 2 for a texture and 3 for a part.
void PartsReNameForm::InitDialog(int16_t paletteType, const QString& folder,
                                 const QString& fileName) {
    Load();
    kind_ = paletteType;
    folder_ = folder;
    // Folder and file name are joined by plain concatenation here and in OKButton_Click, so the
    // separator has to be in place.
    if (!folder_.isEmpty() && !folder_.endsWith(QLatin1Char('/')) && !folder_.endsWith(QLatin1Char('\\')))
        folder_ += QLatin1Char('/');
    file_ = fileName;
    usedColour_ = false;
    ReadOnlyLabel->hide();
    PreviewPicture->hide();
    fileImage->show();
    const QString path = folder_ + file_;
    const QFileInfo info(path);
    if (!info.isFile())
        return;
    QString name = file_;
    // For a colour the loader also receives the displayed name, which starts as the file name.
    // record_ and ktmBlock_ are kept because OKButton_Click writes them back together with the new
    // name.
    if (kind_ == 1) {
        QW_UTIL::LoadColorFromImageFile(path, record_, name, ktmBlock_);
    }
    FileName(0).setText(name);
    FileName(1).setText(name);
    // A dxf file is a drawing and not an image, so no preview is tried for it.
    if (file_.right(3).compare(QLatin1String("dxf"), Qt::CaseInsensitive) != 0) {
        QImageReader reader(path);
        QImage picture = reader.read();
        if (!picture.isNull()) {
            // Pictures are only made smaller, never larger: 200 by 100 becomes 98 by 49, while 40
            // by 40 stays as it is.
            if (picture.width() > kPictureSide || picture.height() > kPictureSide)
                picture = picture.scaled(kPictureSide, kPictureSide, Qt::KeepAspectRatio,
                                         Qt::SmoothTransformation);
            // Centred across its short side only: a wide picture keeps the area's left edge,
            // a tall or square one its top.
            fileImage->setAlignment(picture.width() > picture.height()
                                        ? Qt::AlignLeft | Qt::AlignVCenter
                                        : Qt::AlignHCenter | Qt::AlignTop);
            fileImage->setPixmap(QPixmap::fromImage(picture));
        }
    }
    static const char16_t* const kCaptions[3][3] = {
        {u"色の名称変更", u"元の色名称", u"新しい色名称"},
        {u"テクスチャの名称変更", u"元のファイル名", u"新しいファイル名"},
        {u"パーツの名称変更", u"元のファイル名", u"新しいファイル名"}};
    // The row is kind_ - 1, and the columns are the title, the old label and the new label. Any
    // other kind keeps the texts already shown.
    if (kind_ >= 1 && kind_ <= 3) {
        setWindowTitle(QString::fromUtf16(kCaptions[kind_ - 1][0]));
        NameLabel(0).setText(QString::fromUtf16(kCaptions[kind_ - 1][1]));
        NameLabel(1).setText(QString::fromUtf16(kCaptions[kind_ - 1][2]));
    }
    // Both tests are needed: for an administrator account the first can succeed although the
    // file's write permission is off.
    if (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner)) {
        FileName(1).setReadOnly(true);
        SetFieldBackground(FileName(1), QPalette::Button);
        OKButton->setEnabled(false);
        // With OK disabled, Cancel becomes the default button, so that Enter still closes the
        // form.
        SetDefaultButton(CancelButton);
        CancelButton->setDefault(true);
        ReadOnlyLabel->show();
    } else {
        FileName(1).setReadOnly(false);
        SetFieldBackground(FileName(1), QPalette::Base);
        FileName(1).selectAll();
    }
}

// Prepares the form for a colour in the model. There is no file behind it, so the folder and file
// are cleared and usedColour_ sends OKButton_Click down the model route.
void PartsReNameForm::InitUsedColDialog(int16_t paletteType, int32_t) {
    Load();
    kind_ = paletteType;
    usedColour_ = true;
    folder_.clear();
    file_.clear();
    ReadOnlyLabel->hide();
    fileImage->hide();
    PreviewPicture->show();
    setWindowTitle(QStringLiteral("色の名称変更"));
    NameLabel(0).setText(QStringLiteral("元の色名称"));
    NameLabel(1).setText(QStringLiteral("新しい色名称"));
    // The index is the negated value of that call. It is kept because OKButton_Click must write to
    // the same colour that is read here.
    colour_ = -MainWindow::GetPalInfoFileLength();
    // Zero-filled, so the fields show an empty name if nothing is written into it.
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetColor(colour_, &record_, name);
    SetColorSample(record_);
    DrawSample();
    FileName(0).setText(QString::fromUtf8(name));
    FileName(1).setText(QString::fromUtf8(name));
    FileName(1).selectAll();
}

// Gives the typed name the old file's last four characters unless it already ends in them,
// ignoring case. For old.bmp, "new" becomes "new.bmp", while "new.BMP" stays as typed.
QString PartsReNameForm::NameOnDisk(const QString& typed, const QString& oldName) {
    if (typed.right(4).compare(oldName.right(4), Qt::CaseInsensitive) != 0)
        return typed + oldName.right(4);
    return typed;
}

void PartsReNameForm::OKButton_Click() {
    const QString oldName = FileName(0).text();
    QString typed = FileName(1).text();
    const QString oldExt = QW_UTIL::GetExtension(oldName).toLower();
    // A changed or absent extension is not replaced: the old one is appended to what was typed.
    // The field is updated too, so the user sees the full name if the form stays open.
    if (QW_UTIL::GetExtension(typed).toLower() != oldExt || QW_UTIL::GetExtension(typed).isEmpty()) {
        typed += oldExt;
        FileName(1).setText(typed);
    }
    // A name that differs only in case counts as unchanged, and the form closes without writing
    // anything.
    if (typed.compare(oldName, Qt::CaseInsensitive) == 0) {
        UnloadWithMode(vbFormCode, false);
        return;
    }
    // A file needs a name before its extension; a name only of the extension is refused too.
    const bool file = kind_ == 2 || kind_ == 3;
    const bool emptyName = file && QFileInfo(typed).completeBaseName().isEmpty();
    // Colour names are stored as text inside a file or the model, so the forbidden characters and
    // the empty base name are tested for textures and parts only. Device names and ".." are
    // refused for all kinds.
    if (QW_UTIL::IsReservedDeviceName(typed) || (file && HoldsForbiddenCharacter(typed)) ||
        emptyName || typed == QLatin1String("..")) {
        rt::MsgBox(kRefused, platform::MB_OK | platform::MB_ICONEXCLAMATION,
                   Shell().AppProductName);
        return;
    }
    if (kind_ == 1 && usedColour_) {
        // The record goes back as it was read; only the name differs.
        Kxi_SetColor(colour_, &record_, typed.toUtf8().constData());
        // The colour's name is kept in the model file: the quit and the save ask about it.
        MarkModified();
        // Zero is the same "not loaded" state that Form_Load tests, set here so that the list is
        // built anew after the name change.
        Materials().ColorCount = 0;
        COL_MAIN::LoadUsedColorList();
    } else if (kind_ == 1) {
        // The file keeps its own name on disk, as a colour's name is stored inside it.
        const QString path = folder_ + file_;
        if (path.right(4).compare(QLatin1String(".ktm"), Qt::CaseInsensitive) == 0) {
            // A colour material file keeps its material data: only its name changes.
            QW_UTIL::UpdateColorMaterialFile(ktmBlock_, record_, typed);
            QW_UTIL::SaveColorMaterialFile(path, typed, ktmBlock_, record_);
        } else {
            const QByteArray native = QFile::encodeName(path);
            int32_t w = 0, h = 0, bits = 0, length = 0;
            // The save needs the length found here, so this call has to come first; the other
            // three values are not used.
            Kxi_GetBmpSize(native.constData(), &w, &h, &bits, &length);
            Kxi_SaveColorFile(native.constData(), length, &record_, typed.toUtf8().constData());
        }
    } else if (file) {
        // The existence test, the question and the rename all use the completed name, so the user
        // is asked about the very file that would be replaced.
        const QString disk = NameOnDisk(typed, file_);
        const QString target = folder_ + disk;
        if (QFileInfo::exists(target)) {
            // "No" is the default button, and any answer but "Yes" returns to the form with the
            // typed name still in its field.
            const int32_t answer = rt::MsgBox(
                QStringLiteral("「") + disk + QStringLiteral("」は、既に存在します。\n上書きしますか。"),
                platform::MB_YESNO | platform::MB_DEFBUTTON2, QStringLiteral("確認"));
            if (answer != platform::IDYES)
                return;
        }
        // One rename replaces an existing file of that name, so neither is lost on a failure.
        if (std::rename(QFile::encodeName(folder_ + file_).constData(),
                        QFile::encodeName(target).constData()) != 0) {
            rt::MsgBox(QStringLiteral("名称を変更できませんでした。"),
                       platform::MB_OK | platform::MB_ICONEXCLAMATION, Shell().AppProductName);
            return;
        }
        SRCH_MAIN::AddToCatalogue(target);
    }
    UnloadWithMode(vbFormCode, false);
}

void PartsReNameForm::CancelButton_Click() {
    UnloadWithMode(vbFormCode, false);
}

} // namespace tessaline
