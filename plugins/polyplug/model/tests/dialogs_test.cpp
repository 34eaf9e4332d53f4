/*
 * Runs dialogs without a user and checks the values they hand back, and also tests swatch drawing,
 * data exchange and the readers for colour and bitmap files. A modal runner is installed first;
 * DoModal then calls its lambda with the live dialog, where the test fills controls, clicks
 * buttons and checks what is shown before control returns. Input files are written to the
 * temporary folder beforehand, so folder settings and files on disk have to agree. The colour
 * dialog answers with a position in the application's colour array, which the tests then look up.
 */
#include "fixture.h"

#include <kx3d/kx3d_files.h>
#include <qtforms/RunModal.h>
#include <tltest/responders.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

#include <fstream>

namespace polyplug::test {
namespace {

// Controls carry their numeric ID, written in decimal, as object name. An ID that is not in the
// dialog yields null.
QLineEdit* Edit(QDialog& d, int id) {
    return d.findChild<QLineEdit*>(QString::number(id));
}

// The click is delivered synchronously, so the dialog's handler has finished when this returns and
// its effect can be checked on the next line. ID 1 is OK and 2 is Cancel.
void Click(QDialog& d, int id) {
    d.findChild<QPushButton*>(QString::number(id))->click();
}

TEST(PositionDialogTest, TitleRangeAndCancel) {
    struct Case {
        const char* x;
        // The limit itself is allowed with either sign, half a unit beyond it is refused, and so
        // is text that is no number.
        bool accepted;
    } cases[] = {{"1000000", true}, {"1000000.5", false}, {"-1000000", true}, {"abc", false}};
    for (const Case& c : cases) {
        mdPositionDialog d;
        d.x = 1;
        d.y = 2;
        // Answers the message box that a refused value brings up and records its text, so the test
        // does not wait for a user.
        tltest::MessageBoxScript boxes({platform::IDOK});
        ui::ScopedModalRunner runner([&](QDialog& dlg) {
            EXPECT_EQ(dlg.windowTitle(), "座標値設定");
            EXPECT_EQ(Edit(dlg, 1023)->text(), "1");
            Edit(dlg, 1023)->setText(c.x);
            Click(dlg, 1);
            // A refused OK leaves the dialog open, so the runner has to cancel it to let DoModal
            // return.
            if (!c.accepted) {
                EXPECT_TRUE(dlg.isVisible());
                Click(dlg, 2);
            }
            return 0;
        });
        EXPECT_EQ(d.DoModal(), c.accepted ? classlib::IDOK : classlib::IDCANCEL) << c.x;
        if (c.accepted) {
            EXPECT_EQ(d.x, std::stod(c.x));
            EXPECT_TRUE(boxes.requests().empty());
        } else {
            EXPECT_EQ(d.x, 1); // Cancel keeps the values
            ASSERT_EQ(boxes.requests().size(), 1u);
            const std::string text = boxes.requests()[0].text;
            // Each kind of refusal has its own message: one asks for a number, the other names the
            // limit.
            EXPECT_NE(text.find(std::string(c.x) == "abc" ? "数値を入力" : "1000000 まで"),
                      std::string::npos)
                << text;
        }
    }
    mdPositionDialog titled;
    titled.title = "相対座標値入力";
    ui::ScopedModalRunner runner([&](QDialog& dlg) {
        EXPECT_EQ(dlg.windowTitle(), "相対座標値入力");
        return 0;
    });
    titled.DoModal();
}

class StringDialogTest : public ModelTest {};

TEST_F(StringDialogTest, SizeFiveMakesFiveHundredAndCancelKeepsTheTemplate) {
    // The template's height of 300 appears in the size box as 3, a hundredth of it, so typing 5
    // gives 500 on the way back.
    mdString templ(300, 0, 0, 0, 0x000000FF, "ＭＳ ゴシック", 1, 0);
    double height = 300;
    mdStringDialog d;
    ui::ScopedModalRunner runner([&](QDialog& dlg) {
        auto* text = dlg.findChild<QComboBox*>("1004");
        EXPECT_EQ(dlg.findChild<QComboBox*>("1005")->count(), 7);
        EXPECT_EQ(dlg.findChild<QComboBox*>("1007")->itemText(6), "0.0度");
        EXPECT_EQ(dlg.findChild<QComboBox*>("1017")->currentText(), "ＭＳ ゴシック");
        EXPECT_EQ(dlg.findChild<QComboBox*>("1005")->currentText(), "3");
        text->setEditText("居間");
        dlg.findChild<QComboBox*>("1005")->setEditText("5");
        // Typed without the decimal that the list entries show, so the text has to be parsed as a
        // number and not looked up in the list.
        dlg.findChild<QComboBox*>("1007")->setEditText("45度");
        Click(dlg, 1);
        return 0;
    });
    EXPECT_EQ(EditTextTemplate(d, templ, height), classlib::IDOK);
    EXPECT_EQ(height, 500);
    EXPECT_EQ(templ.m_height, 500);
    EXPECT_EQ(templ.m_text, "居間");
    EXPECT_EQ(templ.m_angle, 45);
    EXPECT_EQ(templ.m_fontName, "ＭＳ ゴシック");
    EXPECT_EQ(templ.m_alignment, 0x11);
    EXPECT_EQ(templ.m_color, 0x000000FFu);
    // Accepting also puts the text into the application's history, at position 0.
    EXPECT_EQ(app.GetStringHistory(0), "居間");

    mdString empty(300, 0, 0, 0, 0, "", 1, 0);
    double h2 = 300;
    mdStringDialog d2;
    tltest::MessageBoxScript boxes({platform::IDOK});
    // The first runner is still in scope, so this one has to take over from it for the second
    // dialog.
    ui::ScopedModalRunner cancel([&](QDialog& dlg) {
        Click(dlg, 1); // an empty text is refused
        EXPECT_TRUE(dlg.isVisible());
        Click(dlg, 2);
        return 0;
    });
    // Cancel after a refused OK must leave both the template and the separate height variable as
    // they were.
    EXPECT_EQ(EditTextTemplate(d2, empty, h2), classlib::IDCANCEL);
    EXPECT_EQ(empty.m_text, "");
    EXPECT_EQ(h2, 300);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text, "1 文字以上、100文字以下で入力してください。");
}

class ColorDialogTest : public ModelTest {
protected:
    ColorDialogTest() {
        root = QDir::tempPath().toStdString() + "/colors";
        QDir().mkpath(QString::fromStdString(root + "/c1"));
        QDir().mkpath(QString::fromStdString(root + "/tex/t1"));
        // Texture items are found below this folder by subfolder and name, so it must match the
        // directory created above.
        app.m_textureFolder = root + "/tex";
    }
    static std::string Bitmap() {
        // 1 × 1, 24 bits: 14 + 40 + 4 bytes.
        std::string b = "BM";
        auto u32 = [&](std::uint32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { b.append(reinterpret_cast<const char*>(&v), 2); };
        // Total size 58, a reserved zero and the pixel offset 54 follow the two signature letters
        // and complete the 14-byte file header. The values are appended as they lie in memory,
        // which gives the format's little-endian order on such a machine.
        u32(58), u32(0), u32(54);
        u32(40), u32(1), u32(1), u16(1), u16(24), u32(0), u32(4), u32(0), u32(0), u32(0), u32(0);
        // One pixel in the order blue, green, red, with a fourth byte that pads the row to a
        // multiple of four.
        b += std::string("\x10\x20\x30\x00", 4);
        return b;
    }
    // Offers one category with a single item, so row 0 is bound to be that item, then accepts the
    // dialog and returns the colour index. The name is passed without its extension, which follows
    // from the kind and the files on disk.
    int Pick(mdColorDialog::ItemKind kind, const std::string& sub, const std::string& name) {
        mdColorDialog d;
        d.m_colorFolder = root;
        d.m_categories = {{"cat", {{kind, sub, name}}}};
        ui::ScopedModalRunner runner([&](QDialog& dlg) {
            const auto list = dlg.findChild<QWidget*>("1045")->findChildren<QListWidget*>();
            EXPECT_EQ(list.size(), 1);
            list[0]->setCurrentRow(0);
            Click(dlg, 1);
            // The dialog object is still alive inside the runner, so the list can be examined
            // after OK has emptied it.
            EXPECT_EQ(list[0]->count(), 0); // the pictures are freed
            return 0;
        });
        EXPECT_EQ(d.DoModal(), classlib::IDOK);
        return d.m_colorIndex;
    }
    std::string root;
};

TEST_F(ColorDialogTest, ColourFileBitmapAndTextureBecomeIndexesOnce) {
    const std::string qwc = root + "/c1/rose.qwc";
    { std::ofstream(qwc, std::ios::binary) << Bitmap(); }
    KxColorInfo info{};
    info.diffuse[0] = 0.75f;
    info.opacity = 1.0f;
    // The bitmap has to be on disk already, because the colour record is placed at offset 58,
    // right behind its 58 bytes.
    ASSERT_EQ(Kxi_SaveColorFile(qwc.c_str(), 58, &info, "薔薇"), 0);
    { std::ofstream(root + "/tex/t1/oak.bmp", std::ios::binary) << Bitmap(); }
    const int base = app.GetColorArray().GetSize();
    const int color = Pick(mdColorDialog::ItemKind::ColorFile, "c1", "rose");
    EXPECT_EQ(color, base);
    EXPECT_EQ(app.GetColorArray().GetAt(color).m_name, "薔薇");
    EXPECT_FLOAT_EQ(app.GetColorArray().GetAt(color).m_material.values[3], 0.75f);
    const int bitmap = Pick(mdColorDialog::ItemKind::Bitmap, "t1", "oak");
    // The stored name is relative to the texture folder and uses a backslash between folder and
    // file.
    EXPECT_EQ(app.GetColorArray().GetAt(bitmap).m_textureFile, "t1\\oak.bmp");
    const int texture = Pick(mdColorDialog::ItemKind::TextureFile, "t1", "oak");
    EXPECT_EQ(app.GetColorArray().GetAt(texture).m_kind, mdColor::kTextureFile);
    // The same oak file picked as a bitmap and as a texture file makes two entries, because the
    // kind differs. With the colour file that is three new entries, from base to base + 2.
    EXPECT_EQ(texture, base + 2);
    // The second time each is found.
    EXPECT_EQ(Pick(mdColorDialog::ItemKind::ColorFile, "c1", "rose"), color);
    EXPECT_EQ(Pick(mdColorDialog::ItemKind::Bitmap, "t1", "oak"), bitmap);
    EXPECT_EQ(Pick(mdColorDialog::ItemKind::TextureFile, "t1", "oak"), texture);
    EXPECT_EQ(app.GetColorArray().GetSize(), base + 3);
}

// Colour and texture files made on Windows may end in ".QWC" or ".BMP": the colour is read from
// the file as it is named on disk, and a texture's swatch shows its picture.
TEST_F(ColorDialogTest, FilesNamedInAnotherCaseAreRead) {
    const std::string qwc = root + "/c1/LILY.QWC";
    { std::ofstream(qwc, std::ios::binary) << Bitmap(); }
    KxColorInfo info{};
    info.diffuse[0] = 0.5f;
    info.opacity = 1.0f;
    ASSERT_EQ(Kxi_SaveColorFile(qwc.c_str(), 58, &info, "赤い薔薇"), 0);
    // Picked by its bare name, so the dialog has to find the upper-case extension on disk by
    // itself.
    const int color = Pick(mdColorDialog::ItemKind::ColorFile, "c1", "LILY");
    ASSERT_GE(color, 0);
    EXPECT_EQ(app.GetColorArray().GetAt(color).m_name, "赤い薔薇");
    EXPECT_FLOAT_EQ(app.GetColorArray().GetAt(color).m_material.values[3], 0.5f);

    { std::ofstream(root + "/tex/t1/WOOD.BMP", std::ios::binary) << Bitmap(); }
    const int wood = Pick(mdColorDialog::ItemKind::Bitmap, "t1", "WOOD");
    ASSERT_GE(wood, 0);
    QImage image(40, 24, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    DrawFillPatternItem(&p, QRect(0, 0, 40, 24), 0, wood);
    // Painting is ended before the pixels are read back.
    p.end();
    // The bitmap's one pixel (blue 0x10, green 0x20, red 0x30) shows in the swatch.
    EXPECT_EQ(image.pixel(10, 12), qRgb(0x30, 0x20, 0x10));
}

// A texture's picture takes the swatch box inside its one-pixel border, the box's size less two:
// what the picture does not cover is white, and the border line and beyond keep the face.
TEST_F(ColorDialogTest, ATextureSwatchFillsTheBoxInsideItsBorder) {
    { std::ofstream(root + "/tex/t1/ash.bmp", std::ios::binary) << Bitmap(); }
    const int ash = Pick(mdColorDialog::ItemKind::Bitmap, "t1", "ash");
    ASSERT_GE(ash, 0);
    const QRgb face = qRgb(0xC0, 0xC0, 0xC0), white = qRgb(255, 255, 255);
    struct Case {
        unsigned state;
        // The selected state shifts the whole box one pixel right and down, from 6 to 7, without
        // changing its size.
        int box; // the swatch box's first pixel: the picture starts one further in
    } cases[] = {{0, 6}, {kItemSelected, 7}};
    for (const Case& c : cases) {
        QImage image(40, 24, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter p(&image);
        DrawFillPatternItem(&p, QRect(0, 0, 40, 24), c.state, ash);
        p.end();
        // The box ends at (cx − 6 − box, cy − 6 − box) exclusive, as a GDI rectangle does.
        const int right = 40 - (c.box == 6 ? 7 : 6), bottom = 24 - (c.box == 6 ? 7 : 6);
        // For state 0 this reads column 31, the last one inside the border; the next check reads
        // column 32, the border itself. The one-pixel picture does not reach this far, so the
        // inside is white.
        EXPECT_EQ(image.pixel(right - 2, c.box + 2), white) << c.state;
        EXPECT_EQ(image.pixel(right - 1, c.box + 2), face) << c.state;
        EXPECT_EQ(image.pixel(right - 3, bottom - 2), white) << c.state;
        EXPECT_EQ(image.pixel(right - 3, bottom - 1), face) << c.state;
        EXPECT_EQ(image.pixel(c.box, c.box + 2), face) << c.state;
    }
}

TEST_F(ColorDialogTest, WithoutCategoriesTheFolderTabsOfTheApplicationAreOffered) {
    for (const char* sub : {"/c9", "/tex/t8", "/tex/t9"})
        QDir().mkpath(QString::fromStdString(root + sub));
    { std::ofstream(root + "/c9/b.qwc", std::ios::binary) << Bitmap(); }
    { std::ofstream(root + "/c9/A.QWC", std::ios::binary) << Bitmap(); }
    { std::ofstream(root + "/c9/notes.txt") << "x"; }
    { std::ofstream(root + "/tex/t9/oak.bmp", std::ios::binary) << Bitmap(); }
    { std::ofstream(root + "/tex/t9/pine.ktb", std::ios::binary) << Bitmap(); }
    app.m_colorFolder = root;
    app.m_colorTabs = {{"c9", "赤系"}};
    // The tabs come in the order of these lists, colours before textures, not in the order of the
    // folder names: t9 stands before t8.
    app.m_textureTabs = {{"t9", "木目"}, {"t8", "空"}};
    // The categories are left empty on purpose here: that is what makes the dialog build them from
    // the application's folders and tabs.
    mdColorDialog d;
    ui::ScopedModalRunner runner([&](QDialog& dlg) {
        auto* combo = dlg.findChild<QComboBox*>("1030");
        EXPECT_EQ(combo->count(), 3);
        EXPECT_EQ(combo->itemText(0), "赤系");
        EXPECT_EQ(combo->itemText(2), "空");
        auto* list = dlg.findChild<QWidget*>("1045")->findChildren<QListWidget*>()[0];
        EXPECT_EQ(list->count(), 2); // the text file is no colour
        EXPECT_EQ(list->item(0)->text(), "A");
        // Switching the tab refills the same list widget, so the pointer taken earlier stays
        // usable. It now holds oak and pine.
        combo->setCurrentIndex(1);
        EXPECT_EQ(list->count(), 2);
        // Row 1 is pine, whose .ktb extension makes it a texture file, while oak.bmp in row 0
        // counts as a bitmap.
        list->setCurrentRow(1);
        Click(dlg, 1);
        return 0;
    });
    EXPECT_EQ(d.DoModal(), classlib::IDOK);
    ASSERT_EQ(d.m_categories.size(), 3u);
    EXPECT_EQ(d.m_categories[1].items[0].kind, mdColorDialog::ItemKind::Bitmap);
    EXPECT_EQ(d.m_categories[1].items[1].kind, mdColorDialog::ItemKind::TextureFile);
    ASSERT_GE(d.m_colorIndex, 0);
    EXPECT_EQ(app.GetColorArray().GetAt(d.m_colorIndex).m_kind, mdColor::kTextureFile);
}

TEST(LineStyleComboTest, PairsSelectTheirEntryTheFirstOrNone) {
    CLineStyleCB combo;
    std::uint8_t style = 9, width = 9;
    EXPECT_FALSE(combo.GetLineStyle(style, width)); // empty: nothing selected
    EXPECT_EQ(style, 9);
    combo.AddLineStyle("solid", 0, 0);
    combo.AddLineStyle("dashed", 1, 0);
    combo.AddLineStyle("thick dashed", 1, 3);
    struct Case {
        std::uint8_t style, width;
        // An exact pair selects its own entry, an unknown pair such as 4/1 falls back to the
        // first, and 0xFF in either place selects nothing.
        int index;
    } cases[] = {{1, 3, 2}, {1, 0, 1}, {4, 1, 0}, {0xFF, 0, -1}, {1, 0xFF, -1}};
    for (const Case& c : cases) {
        combo.SetLineStyle(c.style, c.width);
        EXPECT_EQ(combo.currentIndex(), c.index) << int(c.style) << "/" << int(c.width);
        // The 77 is a marker: if it is still there after the call, the outputs were not written.
        style = width = 77;
        EXPECT_EQ(combo.GetLineStyle(style, width), c.index >= 0);
        // Index 0 is left out of both branches, since the fallback entry returns its own 0/0 and
        // not the 4/1 that was asked for.
        if (c.index > 0) {
            EXPECT_EQ(style, c.style);
            EXPECT_EQ(width, c.width);
        } else if (c.index < 0) {
            EXPECT_EQ(style, 77); // outputs unchanged
        }
    }
}

TEST(ColorPickerTest, DataExchangeSetsAndReadsThePicker) {
    struct Dialog : mdDataDialog {
        Dialog()
            : mdDataDialog({1, "c", "", 9, QSize(60, 30),
                            {{1001, classlib::ControlKind::Custom, "", QRect(2, 2, 40, 14)}}}) {}
        std::uint32_t color = 0x00FF8040;
        void DoDataExchange(CDataExchange& dx) override { DDX_ColorPicker(dx, 1001, color); }
    } d;
    ASSERT_TRUE(d.Create()); // builds the controls and exchanges the data into them
    // Has to come after Create, because the control does not exist before that.
    CColorPicker* picker = SubclassItem<CColorPicker>(d, 1001);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->GetColor(), 0x00FF8040u);
    // The top byte is dropped on the way, so 0x01123456 is read back as 0x00123456.
    picker->SetColor(0x01123456); // only the colour bytes count
    ASSERT_TRUE(d.UpdateData(true));
    EXPECT_EQ(d.color, 0x00123456u);
}

TEST(ColorFileTest, DamagedFilesLeaveTheOutputs) {
    const std::string dir = QDir::tempPath().toStdString();
    struct Case {
        std::string bytes;
        bool material, name;
    };
    std::string bmp = "BM";
    // The size field covers just the 14-byte header, so the reader looks for the QWC1 record
    // directly behind it.
    const std::uint32_t size = 14;
    bmp.append(reinterpret_cast<const char*>(&size), 4);
    bmp += std::string(8, '\0');
    std::string record(68, '\x01');
    auto len = [](std::uint32_t n) { return std::string(reinterpret_cast<const char*>(&n), 4); };
    // In order: a wrong signature, a name that announces 5 bytes but has 2, a record cut to 30 of
    // its 68 bytes, and a complete file. The second shows that the material is kept even when the
    // name cannot be read.
    const Case cases[] = {
        {"XM" + bmp.substr(2) + "QWC1" + record + len(1) + "a", false, false},
        {bmp + "QWC1" + record + len(5) + "ab", true, false},
        {bmp + "QWC1" + record.substr(0, 30), false, false},
        {bmp + "QWC1" + record + len(1) + "a", true, true},
    };
    for (const Case& c : cases) {
        const std::string path = dir + "/c.qwc";
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before the file is read.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        std::string name = "old";
        ColorMaterial m;
        ReadColorFile(path, name, m);
        // A fresh material has a zero flag, so a nonzero one shows that a record was taken over.
        EXPECT_EQ(m.flag != 0, c.material);
        EXPECT_EQ(name, c.name ? "a" : "old");
    }
    // A size field that passes the end of the file.
    std::string far = bmp;
    const std::uint32_t huge = 0xFFFFFF00u;
    // Overwrites the four size bytes behind the signature with a position far beyond the 14 bytes
    // present.
    far.replace(2, 4, reinterpret_cast<const char*>(&huge), 4);
    std::ofstream(dir + "/f.qwc", std::ios::binary | std::ios::trunc) << far;
    std::string name = "old";
    ColorMaterial m;
    ReadColorFile(dir + "/f.qwc", name, m);
    EXPECT_EQ(name, "old");
}

TEST(DdxTest, DibReadersBoundTheAnnouncedSize) {
    const std::string dir = QDir::tempPath().toStdString();
    std::string b = "BM";
    auto u32 = [&](std::uint32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { b.append(reinterpret_cast<const char*>(&v), 2); };
    u32(0), u32(0), u32(54);
    // A row of 200 pixels takes 600 bytes, already a multiple of four, so 100 rows need 60000. The
    // image size field is left at zero and has to be worked out from the dimensions.
    u32(40), u32(200), u32(100), u16(1), u16(24), u32(0), u32(0), u32(0), u32(0), u32(0), u32(0);
    std::string rows(std::size_t(600) * 100, '\0');
    {
        std::ofstream(dir + "/a.bmp", std::ios::binary) << b + rows;
        std::ofstream(dir + "/short.bmp", std::ios::binary) << b + rows.substr(0, 100);
        std::ofstream(dir + "/x.bmp", std::ios::binary) << "XX" + b.substr(2);
    }
    EXPECT_FALSE(ReadDibFile(dir + "/x.bmp"));
    const auto dib = ReadDibFile(dir + "/a.bmp");
    ASSERT_TRUE(dib);
    // Fitting 200 × 100 into 64 × 64 keeps the proportions: the width becomes 64 and the height
    // 32, so row 50 lies below the picture.
    const QImage img = DibToBitmap(*dib, 64, 64);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.pixel(10, 10), qRgb(0, 0, 0));       // the picture, 64 × 32 at the top
    EXPECT_EQ(img.pixel(10, 50), qRgb(255, 255, 255)); // the rest stays white
    const auto cut = ReadDibFile(dir + "/short.bmp");
    ASSERT_TRUE(cut);
    // Reading the file succeeds although only 100 of the 60000 pixel bytes are there; the
    // conversion is the step that notices and returns a null image.
    EXPECT_TRUE(DibToBitmap(*cut, 64, 64).isNull());
    double v = -1;
    EXPECT_FALSE(ParseDouble("", v));
    EXPECT_FALSE(ParseDouble("abc", v));
    // Leading blanks and trailing text are accepted as long as a number stands between them, which
    // lets entries with a unit be parsed.
    EXPECT_TRUE(ParseDouble(" 12mm", v));
    EXPECT_EQ(v, 12);
    EXPECT_TRUE(ParseDouble("0", v));
}

} // namespace
} // namespace polyplug::test

namespace polyplug::test {
namespace {

class SwatchTest : public ModelTest {};

TEST_F(SwatchTest, NoColourIsACrossedWhiteBoxAndColoursFillTheSwatch) {
    QImage image(40, 24, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    DrawFillPatternItem(&p, QRect(0, 0, 40, 24), 0, -1);
    // Qt allows one active painter per image, so this one must end before the second is opened on
    // the same image below.
    p.end();
    EXPECT_EQ(image.pixel(10, 8), qRgb(255, 255, 255));     // inside the white box
    EXPECT_EQ(image.pixel(6, 6), qRgb(0, 0, 0));            // its diagonal from the corner
    EXPECT_EQ(image.pixel(3, 3), qRgb(0xC0, 0xC0, 0xC0));   // the button face
    const int red = app.GetColorArray().AddMaterial([] {
        ColorMaterial m;
        SetMaterialFromRGB(0x0000FF, m);
        return m;
    }(), "赤");
    QPainter q(&image);
    DrawFillPatternItem(&q, QRect(0, 0, 40, 24), kItemSelected, red);
    q.end();
    // The material was made from 0x0000FF, whose low byte is red, while qRgb takes red first.
    EXPECT_EQ(image.pixel(20, 12), qRgb(255, 0, 0));
    EXPECT_GT(MeasureComboItemHeight(12), 0);
}

TEST(DdxTest, ScaledNumbersAndHeightModes) {
    classlib::TemplateDialog d(classlib::DialogTemplate{
        .id = 1,
        .caption = "t",
        .size = QSize(100, 40),
        .controls = {{1000, classlib::ControlKind::Edit, "", QRect(2, 2, 40, 12)},
                     {1001, classlib::ControlKind::DropDownList, "", QRect(2, 16, 40, 40)}}});
    d.Create();
    CDataExchange load;
    load.m_pDlg = &d;
    double v = 2500;
    // Loading divides by the scale, 2500 / 1000 = 2.5, and saving multiplies the text by it again,
    // which restores 2500.
    DDX_TextScaled(load, 1000, v, 1000, 0);
    EXPECT_EQ(d.GetItemText(1000), "2.5");
    // The copy keeps the dialog pointer, so just the direction changes, from filling the controls
    // to reading them.
    CDataExchange save = load;
    save.m_bSaveAndValidate = true;
    DDX_TextScaled(save, 1000, v, 1000, 0);
    EXPECT_EQ(v, 2500);
    double angle = 0;
    d.SetItemText(1000, "45度");
    DDX_TextAngle(save, 1000, angle);
    EXPECT_EQ(angle, 45);
    FillHeightModeCombo(d.ItemAs<QComboBox>(1001));
    std::int32_t mode = 7;
    // With nothing selected the save writes 0, replacing the 7, and does not leave the old value
    // or store -1.
    d.ItemAs<QComboBox>(1001)->setCurrentIndex(-1);
    DDX_HeightMode(save, 1001, mode);
    EXPECT_EQ(mode, 0);
    d.ItemAs<QComboBox>(1001)->setCurrentIndex(1);
    DDX_HeightMode(save, 1001, mode);
    EXPECT_EQ(mode, 1);
    QComboBox angles;
    FillAngleCombo(&angles);
    // Thirteen entries starting at -90 put 0 in the middle, at index 6, which is where the text
    // dialog test finds it.
    EXPECT_EQ(angles.count(), 13);
    EXPECT_EQ(angles.itemText(0), "-90.0度");
}

} // namespace
} // namespace polyplug::test
