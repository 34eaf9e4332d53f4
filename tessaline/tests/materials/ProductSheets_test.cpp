// The product sheets of a palette part and texture, filled from their files: the part's
// attribute text cut into its fields and its size, with no part left in the model; the texture
// made the tile texture.
#include "TextureFiles.h"
#include "materials/PaletteDropHooks.h"
#include "materials/Pro_PartsDialog.h"
#include "shell/ShellState.h"
#include "shell/qw_main/settings.h"

#include <kx3d/kx3d.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QPushButton>
#include <QTemporaryDir>

using namespace tessaline;

namespace {

int32_t CountParts(int32_t part) {
    int32_t n = 1;
    for (int32_t i = 0; i < Kxi_GetChildPartsNum(part); ++i)
        n += CountParts(Kxi_GetChildPartsIndex(part, i));
    return n;
}

TEST(ProductSheets, PartSheetReadsAttributesAndSizeAndLeavesTheModelAsItWas) {
    ASSERT_EQ(Kxi_Initialize(), 0);
    QTemporaryDir dir;
    Shell().TempWorkDir = dir.path() + "/work/";
    QDir().mkpath(Shell().TempWorkDir);
    // A part of one box with its product attributes, saved as a part file.
    const int32_t part = Kxi_CreateChildParts(0);
    const int32_t model = Kxi_CreateModel();
    Kxi_AddModel(part, model);
    const int32_t shape = Kxi_CreateShape(model, 1);
    const KxVec3 pos{0, 0, 0}, rot{0, 0, 0}, size{600, 400, 700};
    Kxi_SetShapeOffset(model, shape, &pos, &rot, &size);
    Kxi_FixShape(model, shape);
    const int32_t attr = Kxi_CreateAttribute();
    QByteArray text = QByteArray("Oak chair").leftJustified(48, ' ') +
                      QByteArray("CH-100").leftJustified(48, ' ') +
                      QByteArray("12000").leftJustified(16, ' ') + "solid oak";
    Kxi_SetAttribute(attr, text.constData(), 0);
    Kxi_SetMakerAttribute(attr, " Vardello  ");
    Kxi_AddAttribute(model, attr);
    const QString file = dir.path() + "/chair.k3d";
    ASSERT_EQ(Kxi_SaveFile(part, QFile::encodeName(file).constData(), "", 0, 0), 0);
    Kxi_DeleteParts(part);
    const int32_t before = CountParts(0);

    Pro_PartsDialog& d = Pro_PartsDialog::Instance();
    d.InitDialog(0, 0, dir.path() + "/", "chair.k3d");
    EXPECT_EQ(d.windowTitle(), QStringLiteral("パーツプロパティ"));
    EXPECT_EQ(d.FileName->text(), "chair.k3d");
    EXPECT_EQ(d.TextBox(0).text(), " Vardello  ") << "the maker as written, not trimmed";
    EXPECT_EQ(d.TextBox(1).text(), "Oak chair");
    EXPECT_EQ(d.TextBox(2).text(), "CH-100");
    EXPECT_EQ(d.TextBox(3).text(), "12000");
    EXPECT_EQ(d.TextBox(4).text(), "solid oak");
    // Width, depth and height: the box's extent on each axis.
    const double sizes[] = {600, 400, 700};
    for (int16_t i = 0; i < 3; ++i) {
        bool number = false;
        EXPECT_DOUBLE_EQ(d.SizeText(i).text().toDouble(&number), sizes[i]) << i;
        EXPECT_TRUE(number) << d.SizeText(i).text().toStdString();
    }
    EXPECT_TRUE(d.GoCGICmd->isEnabled());
    EXPECT_EQ(CountParts(0), before);
    // A file that is gone fills the name alone.
    d.InitDialog(0, 0, dir.path() + "/", "gone.k3d");
    EXPECT_EQ(d.FileName->text(), "gone.k3d");
    EXPECT_EQ(CountParts(0), before);
    d.UnloadWithMode(vbFormCode, false);
    Kxi_Terminate();
}

TEST(ProductSheets, TextureSheetMakesTheTextureTheTileTexture) {
    QTemporaryDir dir;
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    const QString file = dir.path() + "/brick.bmp";
    ASSERT_TRUE(picture.save(file, "BMP"));
    QW_UICTL::SetTileTextureFile(QString());
    Pro_TexDialog& d = Pro_TexDialog::Instance();
    d.InitDialog(0, 0, dir.path(), "brick.bmp");
    EXPECT_EQ(d.windowTitle(), QStringLiteral("テクスチャプロパティ"));
    EXPECT_EQ(QW_UICTL::TileTextureFile(), file);
    // The wide picture fits the preview box: its longer side at most the box.
    ASSERT_FALSE(d.fileImage->pixmap().isNull());
    EXPECT_LE(d.fileImage->pixmap().width(), 98);
    EXPECT_LT(d.fileImage->pixmap().height(), d.fileImage->pixmap().width());
    // A plain picture carries no product information.
    EXPECT_EQ(d.TextBox(1).text(), QString());
    EXPECT_FALSE(d.GoCGICmd->isEnabled());
    // A texture that is gone does not become the tile texture.
    d.InitDialog(0, 0, dir.path(), "gone.bmp");
    EXPECT_EQ(QW_UICTL::TileTextureFile(), file);
    d.UnloadWithMode(vbFormCode, false);
}

// The preview of each sheet lies in that sheet's frame of 1470 twips (98 pixels): the part
// sheet's at 120, 120 twips, the texture sheet's at 270, 170. A picture with a longer side is
// shrunk into the frame, and centred across its short way with the other side on the frame's edge.
TEST(ProductSheets, ThePreviewSitsInItsSheetsFrameCentredAcrossItsShortSide) {
    ASSERT_EQ(Kxi_Initialize(), 0);
    QTemporaryDir dir;
    Shell().TempWorkDir = dir.path() + "/work/";
    QDir().mkpath(Shell().TempWorkDir);
    struct Row {
        bool texture;
        int width, height;
        QRect shown;
    } rows[] = {
        {true, 200, 100, {18, 35, 98, 49}}, {true, 100, 200, {42, 11, 49, 98}},
        {true, 40, 20, {18, 50, 40, 20}},   {true, 30, 30, {52, 11, 30, 30}},
        {false, 200, 100, {8, 32, 98, 49}}, {false, 100, 200, {32, 8, 49, 98}},
    };
    int n = 0;
    for (const Row& row : rows) {
        const QString name = QStringLiteral("pic%1.%2").arg(n++).arg(row.texture ? "bmp" : "k3d");
        QImage picture(row.width, row.height, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        ASSERT_TRUE(picture.save(dir.filePath(name), "BMP"));
        QLabel* image = nullptr;
        if (row.texture) {
            Pro_TexDialog& d = Pro_TexDialog::Instance();
            d.InitDialog(0, 0, dir.path() + "/", name);
            image = d.fileImage;
        } else {
            Pro_PartsDialog& d = Pro_PartsDialog::Instance();
            d.InitDialog(0, 0, dir.path() + "/", name);
            image = d.fileImage;
        }
        EXPECT_EQ(image->geometry(), row.shown) << name.toStdString();
    }
    Pro_TexDialog::Instance().UnloadWithMode(vbFormCode, false);
    Pro_PartsDialog::Instance().UnloadWithMode(vbFormCode, false);
    Kxi_Terminate();
}

// A texture file's own texts fill the sheet, the price as a whole number, and its paste record
// reads as the paste method: the repeat counts, or the real size (kept in millimetres) in the
// length unit, then the unit's short name.
TEST(ProductSheets, TextureSheetShowsTheFilesTextsAndPasteMethod) {
    ASSERT_EQ(Kxi_Initialize(), 0);
    QTemporaryDir dir;
    struct Row {
        int32_t mode, unit;
        double h, v;
        const char* paste;
    } rows[] = {{0, 0, 2, 3, "反復回数 2×3"},
                {1, 0, 900, 600, "サイズ 900×600"},
                {1, 1, 900, 600, "サイズ 90×60cm"},
                {1, 2, 1500, 600, "サイズ 1.5×0.6m"},
                {1, 3, 914.4, 609.6, "サイズ 36×24inch"}};
    int n = 0;
    for (const Row& row : rows) {
        testfiles::KtbContent c = testfiles::SizeRecord(row.mode, row.h, row.v);
        c.maker = "Vardello";
        c.name = "オーク材";
        c.modelNumber = "OK-100";
        c.remarks = "床用";
        c.price = 12800;
        const QString name = QStringLiteral("oak%1.ktb").arg(n++);
        testfiles::WriteKtb(dir.filePath(name), c);
        Kxi_SetUnit(row.unit);
        QW_UICTL::SetTileTextureFile(QString());
        Pro_TexDialog& d = Pro_TexDialog::Instance();
        d.InitDialog(0, 0, dir.path() + "/", name);
        EXPECT_EQ(d.harituke->text(), QString::fromUtf8(row.paste)) << row.paste;
        EXPECT_EQ(d.TextBox(0).text(), QStringLiteral("Vardello"));
        EXPECT_EQ(d.TextBox(1).text(), QStringLiteral("オーク材"));
        EXPECT_EQ(d.TextBox(2).text(), QStringLiteral("OK-100"));
        EXPECT_EQ(d.TextBox(3).text(), QStringLiteral("12800"));
        EXPECT_EQ(d.TextBox(4).text(), QStringLiteral("床用"));
        EXPECT_TRUE(d.GoCGICmd->isEnabled());
        d.UnloadWithMode(vbFormCode, false);
    }
    Kxi_SetUnit(0);
    Kxi_Terminate();
}

} // namespace
