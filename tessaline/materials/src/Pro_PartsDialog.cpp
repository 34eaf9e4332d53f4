/*
 * Fills two read-only property sheets, one for a part file and one for a texture file, on a shared
 * base that builds the common rows and shows the file's picture. CreateControls of each sheet runs
 * the base version first, then adds its own rows and places the two buttons, which the base
 * creates without a position. InitDialog then calls StartFill, which loads the form, writes the
 * file name, builds the full path and draws the picture; when it returns false the sheet stops
 * there. The remaining boxes come from the 3D engine for a part and from the file's keyed entries
 * for a texture.
 */
#include "materials/Pro_PartsDialog.h"

#include "materials/KtbFile.h"
#include "materials/PaletteDropHooks.h"
#include "shell/ShellState.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_format.h>
#include <qtforms/rt_trap.h>
#include <shell/UndoInfo.h>
#include <shell/qw_main/settings.h>

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace tessaline {

namespace {
// Side of the square picture frame in twips; at 96 dpi, where a pixel is 15 twips, it comes to 98
// pixels.
constexpr int kPictureTwips = 1470;

// Whole-number division drops any remainder: 170 twips at 15 to the pixel give 11.
int Px(int twips) { return twips / rt::TwipsPerPixel; }

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

} // namespace

// ---- the shared sheet ----

Pro_ItemSheet::Pro_ItemSheet(const QString& name, const QString& caption, int imageLeftTwips,
                             int imageTopTwips)
    : Form(name), caption_(caption), imageLeft_(imageLeftTwips), imageTop_(imageTopTwips) {}

// Rows are 26 pixels apart from a top of 8, so row 5 starts at 138. A negative index leaves the
// box out of TextBox, and the caller has to keep the returned pointer to reach it.
QLineEdit* Pro_ItemSheet::AddRow(int16_t index, const QString& label, int row) {
    auto* l = new QLabel(label, this);
    l->setGeometry(Px(1800), 8 + row * 26, 90, 20);
    auto* box = new QLineEdit(this);
    box->setReadOnly(true);
    box->setGeometry(Px(1800) + 92, 8 + row * 26, 220, 22);
    if (index >= 0)
        TextBox.Add(index, box);
    return box;
}

void Pro_ItemSheet::CreateControls() {
    setWindowTitle(caption_);
    fileImage = new QLabel(this);
    fileImage->setObjectName(QStringLiteral("fileImage"));
    fileImage->setGeometry(Px(imageLeft_), Px(imageTop_), Px(kPictureTwips), Px(kPictureTwips));
    static const char16_t* const labels[] = {u"メーカー名:", u"名称:", u"型番:", u"金額:", u"備考:"};
    for (int16_t i = 0; i < 5; ++i) {
        QLineEdit* box = AddRow(i, QString::fromUtf16(labels[i]), i);
        if (i < 2)
            QObject::connect(box, &QLineEdit::textChanged, this, [this] { UpdateProductButton(); });
    }
    FileName = AddRow(-1, QStringLiteral("ファイル名:"), 5);
    FileName->setObjectName(QStringLiteral("FileName"));
    GoCGICmd = new QPushButton(QStringLiteral("製品情報ページを開く(&O)..."), this);
    GoCGICmd->setObjectName(QStringLiteral("GoCGICmd"));
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    rt::Connect(OKButton, &QPushButton::clicked, this, QStringLiteral("Pro_ItemSheet.OKButton_Click"),
                [this] {
                    hide();
                    UnloadWithMode(vbFormCode, false);
                });
    // The sheet has nothing to discard, so one button serves as both the default and the cancel
    // button.
    SetDefaultButton(OKButton);
    SetCancelButton(OKButton);
}

void Pro_ItemSheet::UpdateProductButton() {
    // The boxes are made one by one and before the button, so a change signal could come while
    // some of them are still absent.
    if (GoCGICmd && TextBox.Exists(0) && TextBox.Exists(1))
        GoCGICmd->setEnabled(!TextBox(0).text().isEmpty() || !TextBox(1).text().isEmpty());
}

// Returns false when no file is there, with the name shown and the rest of the sheet left as it
// was. A file without a readable picture still returns true, because its other data can be shown.
bool Pro_ItemSheet::StartFill(const QString& folder, const QString& fileName, QString& path) {
    Load();
    FileName->setText(fileName);
    path = folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\') ? folder + fileName
                                                                               : folder + u'/' + fileName;
    if (!QFileInfo(path).isFile())
        return false;
    // Part and texture files begin with their picture.
    QImageReader reader(path, "BMP");
    QImage picture = reader.read();
    if (picture.isNull()) {
        fileImage->clear();
        return true;
    }
    const int box = Px(kPictureTwips);
    QSize size = picture.size();
    // Larger pictures shrink to the frame and smaller ones keep their size. With a 98-pixel box,
    // 200 by 100 becomes 98 by 49 and is then moved down by 24.
    if (std::max(size.width(), size.height()) > box)
        size.scale(box, box, Qt::KeepAspectRatio);
    fileImage->setPixmap(QPixmap::fromImage(picture.scaled(size, Qt::IgnoreAspectRatio,
                                                           Qt::SmoothTransformation)));
    // Centred across the frame's short way; the other side stays on the frame's edge.
    if (size.width() > size.height())
        fileImage->setGeometry(Px(imageLeft_), (box - size.height()) / 2 + Px(imageTop_),
                               size.width(), size.height());
    else
        fileImage->setGeometry((box - size.width()) / 2 + Px(imageLeft_), Px(imageTop_),
                               size.width(), size.height());
    return true;
}

// ---- Pro_PartsDialog ----

Pro_PartsDialog::Pro_PartsDialog()
    : Pro_ItemSheet(QStringLiteral("Pro_PartsDialog"), QStringLiteral("パーツプロパティ"), 120, 120) {}

void Pro_PartsDialog::CreateControls() {
    Pro_ItemSheet::CreateControls();
    static const char16_t* const labels[] = {u"幅:", u"奥行き:", u"高さ:"};
    for (int16_t i = 0; i < 3; ++i) {
        // Index -1 keeps the sizes out of TextBox, whose entries 0 to 4 are the product fields.
        // SizeText holds them instead, in rows 6 to 8 below the file name.
        QLineEdit* box = AddRow(-1, QString::fromUtf16(labels[i]), 6 + i);
        SizeText.Add(i, box);
    }
    GoCGICmd->setGeometry(8, 8 + 9 * 26, 200, 26);
    OKButton->setGeometry(Px(1800) + 220, 8 + 9 * 26, 92, 26);
    setFixedSize(Px(1800) + 320, 8 + 10 * 26 + 8);
}

// A part without a model index gives -1 at once, so the caller needs a single test for missing
// attributes.
int32_t Pro_PartsDialog::Kxb_GetAttrIndex(int32_t part) {
    const int32_t model = Kxi_GetPartsModelIndex(part);
    return model == -1 ? -1 : Kxi_GetAttributeIndex(model);
}

void Pro_PartsDialog::InitDialog(int32_t, int32_t, const QString& folder, const QString& fileName) {
    QString path;
    if (!StartFill(folder, fileName, path))
        return;
    int32_t w = 0, h = 0, bits = 0, length = 0;
    // The length of the leading picture is passed on to Kxi_LoadFile; when it cannot be read, 0 is
    // passed.
    if (Kxi_GetBmpSize(Native(path).constData(), &w, &h, &bits, &length) != 0)
        length = 0;
    // The part is read only to look at it: it goes again before anything else runs, and no
    // undo step remembers it.
    Undo().EnterNoRecording();
    const QByteArray dir = Native(QFileInfo(path).absolutePath());
    // Both search paths are needed for this one load and are taken away right after it, one
    // deletion for each.
    Kxi_SetSearchPath(0, 0, dir.constData());
    Kxi_SetSearchPath(0, 0, Native(Shell().TempWorkDir).constData());
    char text[260] = {};
    const int32_t part = Kxi_LoadFile(0, Native(path).constData(), text, length, nullptr);
    Kxi_DeleteSearchPath(0, 0);
    Kxi_DeleteSearchPath(0, 0);
    if (part > 0) {
        Kxi_SetPartsDisp(part, 0);
        if (const int32_t attr = Kxb_GetAttrIndex(part); attr != -1) {
            char attribute[1024] = {}, maker[1024] = {};
            int32_t count = 0;
            Kxi_GetAttribute(attr, attribute, &count);
            Kxi_GetMakerAttribute(attr, maker);
            // One string holds four fields of fixed width, counted in characters after decoding:
            // name 0 to 47, model number 48 to 95, price 96 to 111 and remarks 112 to 255. A short
            // string gives empty fields, since mid past the end returns nothing.
            const QString all = QString::fromUtf8(attribute, int(strnlen(attribute, sizeof attribute)));
            TextBox(0).setText(QString::fromUtf8(maker, int(strnlen(maker, sizeof maker))));
            TextBox(1).setText(all.mid(0, 48).trimmed());
            TextBox(2).setText(all.mid(48, 48).trimmed());
            TextBox(3).setText(all.mid(96, 16).trimmed());
            TextBox(4).setText(all.mid(112, 144).trimmed());
        }
        KxVec3 lower{}, upper{}, pos{}, rot{}, scale{1, 1, 1};
        Kxi_GetPartsBoundary(part, 2, &lower);
        Kxi_GetPartsBoundary(part, 3, &upper);
        Kxi_GetPartsOffset(part, &pos, &rot, &scale);
        // Extent times scale: a lower x of -50, an upper x of 150 and a scale of 0.5 show a width
        // of 100. The part's rotation is not applied.
        SizeText(0).setText(rt::Format(double(upper.x - lower.x) * scale.x, Shell().UnitFormat));
        SizeText(1).setText(rt::Format(double(upper.y - lower.y) * scale.y, Shell().UnitFormat));
        SizeText(2).setText(rt::Format(double(upper.z - lower.z) * scale.z, Shell().UnitFormat));
        Kxi_DeleteParts(part);
    }
    // Reached whether or not the part loaded; a return between the two calls would leave recording
    // switched off.
    Undo().ExitNoRecording();
    // textChanged does not fire when a box keeps the same text, so the button is brought up to
    // date once more.
    UpdateProductButton();
}

// ---- Pro_TexDialog ----

Pro_TexDialog::Pro_TexDialog()
    : Pro_ItemSheet(QStringLiteral("Pro_TexDialog"), QStringLiteral("テクスチャプロパティ"), 270, 170) {}

void Pro_TexDialog::CreateControls() {
    Pro_ItemSheet::CreateControls();
    harituke = AddRow(-1, QStringLiteral("貼付方法:"), 6);
    harituke->setObjectName(QStringLiteral("harituke"));
    GoCGICmd->setGeometry(8, 8 + 7 * 26, 200, 26);
    OKButton->setGeometry(Px(1800) + 220, 8 + 7 * 26, 92, 26);
    setFixedSize(Px(1800) + 320, 8 + 8 * 26 + 8);
}

void Pro_TexDialog::InitDialog(int32_t, int32_t, const QString& folder, const QString& fileName) {
    QString path;
    if (!StartFill(folder, fileName, path))
        return;
    // The paste settings fetched next are those of the tile texture file, so the path goes in
    // first.
    QW_UICTL::SetTileTextureFile(path);
    const Pal_TexForm::KtbPasteSettings& paste = QW_UICTL::TilePasteSettings();
    if (QW_UICTL::TileTextureFile().isEmpty()) {
        harituke->clear();
    } else if (paste.known && (paste.sizeEntry == 0 || paste.sizeEntry == 1)) {
        int32_t unit = 0;
        Kxi_GetUnit(&unit);
        static const char* const units[] = {"", "cm", "m", "inch"};
        // A sizeEntry of 1 with 30, 20 and unit 1 reads サイズ 30×20cm. Unit 0 and values outside the
        // table add nothing.
        harituke->setText((paste.sizeEntry == 0 ? QStringLiteral("反復回数 ") : QStringLiteral("サイズ ")) +
                          QString::number(paste.hValue) + QStringLiteral("×") +
                          QString::number(paste.vValue) +
                          QString::fromLatin1(unit >= 0 && unit <= 3 ? units[unit] : ""));
    }
    const KtbFile file(path);
    if (file.IsOpen()) {
        const auto text = [&](const char* key) {
            QString value;
            file.Text(key, value);
            return value;
        };
        TextBox(1).setText(text("名称"));
        TextBox(2).setText(text("型番"));
        TextBox(4).setText(text("備考"));
        TextBox(0).setText(text("メーカー名"));
        int32_t price = 0;
        file.Long("金額", price);
        // Written as a plain number, so a price of 0 shows as 0 and not as an empty box.
        TextBox(3).setText(QString::number(price));
    }
    UpdateProductButton();
}

} // namespace tessaline
