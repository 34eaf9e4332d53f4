// The texture tiling state on a loaded window: the remembered texture file and its paste-method
// record, the tile switch, the drag over a pane feeding the panel, the exterior navigation's kept
// layout, a dropped texture given to every shape of a part, and the thumbnail strip's layout.
#include "MainWindowFixture.h"

#include "dragdrop/DragdropState.h"
#include "dragdrop/DropState.h"
#include "dragdrop/MainWindow_dropmaterial.h"
#include "materials/MainWindow_navi.h"
#include "materials/MaterialsState.h"
#include "materials/NaviModes.h"
#include "materials/Pal_TexForm.h"
#include "materials/PaletteDropHooks.h"
#include "materials/PaletteItems.h"
#include "materials/Tex_Tile.h"
#include "materials/TextureMapping.h"
#include "materials/qw_main/navi.h"
#include "shell/MainWindow_controls.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/NaviInfoClass.h"
#include "ui/PaletteClass.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_floorlists.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/QW_UICTL_tiling.h"
#include "ui/UiState.h"

#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>
#include <texhandle/ktb_format.h>

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include <cstring>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

// A texture file: a small bitmap, with a paste-method record behind it when sizeMode >= 0.
QString WriteTexture(const QTemporaryDir& dir, const QString& name, int32_t sizeMode = -1,
                     double width = 0, double height = 0, int32_t method = 0) {
    const QString path = dir.filePath(name);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    EXPECT_TRUE(picture.save(path, "BMP"));
    if (sizeMode < 0)
        return path;
    uint8_t record[ktb::kMappingInfoSize] = {};
    const int32_t ints[] = {7, 2, 1, method, 0, sizeMode};
    std::memcpy(record, ints, sizeof ints);
    std::memcpy(record + 24, &width, 8);
    std::memcpy(record + 32, &height, 8);
    ktb::BlockWriter w;
    w.AddBinary(ktb::kClassTexture, ktb::tag::kMapping,
                std::string_view(reinterpret_cast<const char*>(record), sizeof record));
    const std::string block = w.Build(1);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::Append));
    f.write(block.data(), qint64(block.size()));
    return path;
}

class Tiling : public LoadedMainWindow {
protected:
    void SetUp() override {
        LoadedMainWindow::SetUp();
        ASSERT_TRUE(dir.isValid());
        QW_UICTL::ResetTileStateForTests();
    }
    void TearDown() override {
        QW_UICTL::ResetTileStateForTests();
        LoadedMainWindow::TearDown();
    }
    QTemporaryDir dir;
};

TEST_F(Tiling, RemembersTheFileItsExtensionAndItsRecord) {
    const QString real = WriteTexture(dir, QStringLiteral("wall.KTB"), 1, 300, 300, 4);
    EXPECT_TRUE(QW_UICTL::SetTileTextureFile(real));
    EXPECT_TRUE(QW_UICTL::TileFileSet());
    EXPECT_EQ(QW_UICTL::TileExtension(), QStringLiteral("ktb"));
    ASSERT_TRUE(QW_UICTL::TileRecordRead());
    const QW_UICTL::TilePasteRecordInfo& r = QW_UICTL::TilePasteRecord();
    EXPECT_EQ(r.preset, 7);
    EXPECT_EQ(r.flags, 2);
    EXPECT_EQ(r.pasteMethod, 4);
    EXPECT_EQ(r.sizeMode, 1);
    EXPECT_DOUBLE_EQ(r.horizontal, 300);

    // The same path again reads nothing: the record stays what it was when the file changes.
    QFile::remove(real);
    WriteTexture(dir, QStringLiteral("wall.KTB"), 0, 2, 2);
    EXPECT_TRUE(QW_UICTL::SetTileTextureFile(real));
    EXPECT_EQ(QW_UICTL::TilePasteRecord().sizeMode, 1);

    // A plain bitmap is remembered, but no record is read from it.
    const QString plain = WriteTexture(dir, QStringLiteral("wall.bmp"));
    EXPECT_TRUE(QW_UICTL::SetTileTextureFile(plain));
    EXPECT_EQ(QW_UICTL::TileExtension(), QStringLiteral("bmp"));
    EXPECT_FALSE(QW_UICTL::TileRecordRead());

    // A texture file without the record gives a zeroed one, never the last file's values.
    ASSERT_TRUE(QW_UICTL::SetTileTextureFile(real));
    const QString bare = dir.filePath(QStringLiteral("bare.ktb"));
    {
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::white);
        ASSERT_TRUE(picture.save(bare, "BMP"));
        ktb::BlockWriter w;
        w.AddInt(ktb::kClassAttribute, ktb::tag::kPrice, 100);
        const std::string block = w.Build(1);
        QFile f(bare);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(block.data(), qint64(block.size()));
    }
    EXPECT_TRUE(QW_UICTL::SetTileTextureFile(bare));
    EXPECT_TRUE(QW_UICTL::TileRecordRead());
    EXPECT_EQ(QW_UICTL::TilePasteRecord().sizeMode, 0);
    EXPECT_EQ(QW_UICTL::TilePasteRecord().preset, 1);

    // A texture file cut off inside its tag block opens as none: no record, no crash.
    const QString cut = dir.filePath(QStringLiteral("cut.ktb"));
    {
        QFile whole(real);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        QFile f(cut);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.left(bytes.size() - 20));
    }
    EXPECT_TRUE(QW_UICTL::SetTileTextureFile(cut));
    EXPECT_EQ(QW_UICTL::TileExtension(), QStringLiteral("ktb"));
    EXPECT_FALSE(QW_UICTL::TileRecordRead());

    // An empty path forgets the file and keeps tiling off.
    EXPECT_FALSE(QW_UICTL::SetTileTextureFile(QString()));
    EXPECT_FALSE(QW_UICTL::TileFileSet());
    EXPECT_TRUE(QW_UICTL::TileExtension().isEmpty());
    EXPECT_FALSE(QW_UICTL::TileRecordRead());
    QW_UICTL::EnableTextureTiling(true);
    EXPECT_FALSE(QW_UICTL::IsTextureTiling());
}

// A drag state put back forgets the remembered file, not its name or record: tiling stays off
// until a file is remembered again, and the same path is then read afresh.
TEST_F(Tiling, AForgottenFileIsReadAgainWhenItComesBack) {
    const QString real = WriteTexture(dir, QStringLiteral("floor.ktb"), 1, 300, 300, 4);
    ASSERT_TRUE(QW_UICTL::SetTileTextureFile(real));
    ASSERT_EQ(QW_UICTL::TilePasteRecord().sizeMode, 1);

    MainWindow::ResetDropStateForTests();
    EXPECT_FALSE(QW_UICTL::TileFileSet());
    EXPECT_EQ(QW_UICTL::TileTextureFile(), real);
    EXPECT_TRUE(QW_UICTL::TileRecordRead());
    QW_UICTL::EnableTextureTiling(true);
    EXPECT_FALSE(QW_UICTL::IsTextureTiling());

    // The file changed on disk while forgotten: the same path now gives the new record.
    QFile::remove(real);
    WriteTexture(dir, QStringLiteral("floor.ktb"), 0, 2, 2);
    EXPECT_TRUE(QW_UICTL::SetTileTextureFile(real));
    EXPECT_TRUE(QW_UICTL::TileFileSet());
    EXPECT_EQ(QW_UICTL::TilePasteRecord().sizeMode, 0);
    QW_UICTL::EnableTextureTiling(true);
    EXPECT_TRUE(QW_UICTL::IsTextureTiling());
    QW_UICTL::EnableTextureTiling(false);
}

TEST_F(Tiling, ADragOverAPaneShowsTheSettingsSizeOnlyWhileTilingIsOn) {
    Tex_Tile::State& panel = Tex_Tile::TileState();
    const int16_t keptSize = Materials().Pal_SizeIndex;
    Tex_Tile::SetSizeIndex(2);
    Materials().Pal_SizeIndex = 6;

    Ui().TextureResized = true;
    EXPECT_EQ(QW_UICTL::SetTileTarget(3, 10, 20), 0);
    EXPECT_FALSE(Ui().TextureResized);
    EXPECT_EQ(panel.SizeIndex, 2) << "tiling is off";

    ASSERT_TRUE(QW_UICTL::SetTileTextureFile(WriteTexture(dir, QStringLiteral("t.bmp"))));
    QW_UICTL::EnableTextureTiling(true);
    ASSERT_TRUE(QW_UICTL::IsTextureTiling());
    QW_UICTL::SetTileTarget(3, 10, 20);
    EXPECT_EQ(panel.SizeIndex, 6);
    EXPECT_EQ(Materials().Pal_SizeIndex, 6) << "showing the size writes nothing back";
    QW_UICTL::EnableTextureTiling(false);
    Materials().Pal_SizeIndex = keptSize;
}

TEST_F(Tiling, OnlyTheRoofAndTheExteriorWallsFallbackKeepTheOldLayout) {
    const bool keptShown = Materials().NaviShown;
    struct Case {
        bool shown;
        const char* navi;
        bool fallback;
        bool keep;
    };
    const Case cases[] = {{true, "EXMT_ROOF", false, true},
                          {true, "EXMT_EXTR", true, true},
                          {true, "EXMT_EXTR", false, false},
                          {true, "INMT_WALL", true, false},
                          {false, "EXMT_ROOF", true, false}};
    for (const Case& c : cases) {
        Materials().NaviShown = c.shown;
        Materials().CurrentNaviKey = QString::fromLatin1(c.navi);
        NaviInfo().SetCurrentNavi(Materials().CurrentNaviKey);
        Dragdrop().ForcedUseDefault = c.fallback;
        EXPECT_EQ(MainWindow::IsExteriorNaviDrop(), c.keep) << c.navi << " shown " << c.shown;
    }
    Dragdrop().ForcedUseDefault = false;
    Materials().CurrentNaviKey.clear();
    NaviInfo().SetCurrentNavi(QString());
    Materials().NaviShown = keptShown;
}

// The mapping of a texture made for a drop of the tile file with the paste settings as they are.
TextureMapping MappingMadeFrom(const QString& file) {
    int32_t texture = -1;
    MainWindow::CreateTextureWithPasteSettings(file, texture);
    TextureMapping m;
    EXPECT_GE(texture, 0) << "no texture made";
    if (texture >= 0) {
        QW_MAIN::GetTextureInfoRotated(texture, m);
        Kxi_DeleteTexture(texture);
    }
    return m;
}

// The texture made for a drop: with a preset size and a tile file whose record could be read,
// its method and extents come from the file; else from the paste settings. The size factor
// divides repeat counts and multiplies sizes.
TEST_F(Tiling, AMadeTextureTakesTheTileFilesRecordOnlyWithAPresetSize) {
    auto& pal = Materials();
    const int16_t keptSize = pal.Pal_SizeIndex, keptIndex = pal.Pal_MethodIndex;
    const int32_t keptMethod = pal.Pal_method;
    const float keptH = pal.Pal_HDiv, keptV = pal.Pal_VDiv;
    struct Case {
        const char* what;
        const char* name;
        int32_t sizeMode; // -1: a plain bitmap
        double width, height;
        int32_t fileMethod;
        int16_t sizeIndex;
        int32_t method;
        float h, v;
    } cases[] = {
        {"real size in the file", "floor.ktb", 1, 300, 200, 1, 2, 5, 300, 200},
        {"the file's method 4", "wall.ktb", 1, 300, 300, 4, 2, 7, 300, 300},
        {"repeat counts, factor 2", "tiles.ktb", 0, 3, 2, 2, 5, 2, 1.5f, 1},
        {"sizes, factor 2", "plank.ktb", 1, 100, 50, 0, 5, 4, 200, 100},
        {"the size set by hand", "hand.ktb", 1, 300, 300, 1, 9, 0, 4, 6},
        {"a bitmap has no record", "plain.bmp", -1, 0, 0, 0, 2, 0, 4, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = WriteTexture(dir, QString::fromLatin1(c.name), c.sizeMode, c.width,
                                          c.height, c.fileMethod);
        ASSERT_TRUE(QW_UICTL::SetTileTextureFile(file));
        pal.Pal_SizeIndex = c.sizeIndex;
        pal.Pal_method = 0;
        pal.Pal_MethodIndex = 0;
        pal.Pal_HDiv = 4;
        pal.Pal_VDiv = 6;
        const TextureMapping m = MappingMadeFrom(file);
        EXPECT_EQ(m.method, c.method);
        EXPECT_FLOAT_EQ(m.HDiv, c.h);
        EXPECT_FLOAT_EQ(m.VDiv, c.v);
    }
    pal.Pal_SizeIndex = keptSize;
    pal.Pal_method = keptMethod;
    pal.Pal_MethodIndex = keptIndex;
    pal.Pal_HDiv = keptH;
    pal.Pal_VDiv = keptV;
}

// A tile file's real size is kept in millimetres: the texture made from it is that size in any
// display unit. Repeat counts have no unit.
TEST_F(Tiling, ATileFilesRealSizeIsLaidInTheDisplayUnit) {
    auto& pal = Materials();
    const int16_t keptSize = pal.Pal_SizeIndex;
    struct Case {
        int32_t unit;
        int32_t sizeMode;
        double width, height;
        int16_t sizeIndex;
        int32_t method;
        float h, v;
    } cases[] = {
        {0, 1, 300, 600, 2, 5, 300, 600},
        {1, 1, 300, 600, 2, 5, 30, 60},
        {2, 1, 300, 600, 2, 5, 0.3f, 0.6f},
        {3, 1, 254, 508, 2, 5, 10, 20},
        {1, 1, 300, 600, 5, 5, 60, 120},
        {1, 0, 3, 2, 2, 1, 3, 2},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "unit " << c.unit << " size mode " << c.sizeMode
                                          << " size index " << c.sizeIndex);
        Kxi_SetUnit(c.unit);
        const QString file = WriteTexture(dir, QStringLiteral("board%1.ktb").arg(n++), c.sizeMode,
                                          c.width, c.height, 1);
        ASSERT_TRUE(QW_UICTL::SetTileTextureFile(file));
        pal.Pal_SizeIndex = c.sizeIndex;
        const TextureMapping m = MappingMadeFrom(file);
        EXPECT_EQ(m.method, c.method);
        EXPECT_NEAR(m.HDiv, c.h, 1e-4f * std::max(1.0f, c.h));
        EXPECT_NEAR(m.VDiv, c.v, 1e-4f * std::max(1.0f, c.v));
    }
    Kxi_SetUnit(0);
    pal.Pal_SizeIndex = keptSize;
}

int32_t BoxShape(int32_t model) {
    const int32_t shape = Kxi_CreateShape(model, 2);
    const KxVec3 pos{0, 0, 0}, rot{0, 0, 0}, size{100, 100, 100};
    Kxi_SetShapeOffset(model, shape, &pos, &rot, &size);
    Kxi_FixShape(model, shape);
    return shape;
}

QString TextureFileOfShape(int32_t model, int32_t shape) {
    char path[1040] = {};
    Kxi_GetTextureFilename(Kxi_GetShapeTexture(model, shape), path);
    return QString::fromUtf8(path);
}

TEST_F(Tiling, ADroppedTextureReachesEveryShapeOfThePartAndItsChildren) {
    const QString file = WriteTexture(dir, QStringLiteral("brick.bmp"));
    // A part with two bare shapes of its own, and a group whose only shape is in its child.
    const int32_t part = Kxi_CreateChildParts(0);
    const int32_t model = Kxi_CreateModel();
    Kxi_AddModel(part, model);
    BoxShape(model);
    BoxShape(model);
    const int32_t group = Kxi_CreateChildParts(0);
    const int32_t child = Kxi_CreateChildParts(group);
    const int32_t childModel = Kxi_CreateModel();
    Kxi_AddModel(child, childModel);
    BoxShape(childModel);

    EXPECT_TRUE(MainWindow::ReplacePartsTexture(part, file));
    for (int32_t s = 0; s < 2; ++s) {
        EXPECT_GE(Kxi_GetShapeTexture(model, s), 0) << s;
        EXPECT_EQ(TextureFileOfShape(model, s), file) << s;
    }
    EXPECT_TRUE(MainWindow::ReplacePartsTexture(group, file));
    EXPECT_EQ(TextureFileOfShape(childModel, 0), file);

    // A textured shape gets the new image in the place of the old one.
    const QString other = WriteTexture(dir, QStringLiteral("tile.bmp"));
    EXPECT_TRUE(MainWindow::ReplacePartsTexture(part, other));
    EXPECT_EQ(TextureFileOfShape(model, 0), other);
    EXPECT_EQ(TextureFileOfShape(model, 1), other);
}

TEST_F(LoadedMainWindow, StripLayoutGivesRowLengthAndGapsAndNeverAnEmptyRow) {
    MainWindowControls& c = MainWindow::Controls();
    ASSERT_TRUE(c.Picture1);
    const PaletteKind keptType = Shell().PaletteType;
    const int16_t keptWidth = Materials().PalImgWidth;
    const int16_t keptPlace = Materials().PalettePlace;
    struct Case {
        PaletteKind type;
        int width;
        int16_t cellWidth;
        int16_t cols;
        int16_t xGap;
    };
    // 1000 pixels of 64-wide cells: 14 a row, gaps of R((1000 - 896 - 2) / 15) = 7.
    // A strip narrower than a cell holds one; no row holds more than the page's 32 cells.
    const Case cases[] = {{PaletteKind::Textures, 1000, 64, 14, 7},
                          {PaletteKind::Parts, 1000, 102, 9, 8},
                          {PaletteKind::Textures, 30, 64, 1, -18},
                          {PaletteKind::Textures, 3000, 64, 32, 29},
                          {PaletteKind::ExteriorPack, 1000, 64, 9, 8}};
    Materials().PalettePlace = 1;
    for (const Case& k : cases) {
        Shell().PaletteType = k.type;
        Materials().PalImgWidth = k.cellWidth;
        c.Picture1->resize(k.width, 90);
        int16_t maxImage = 0, xGap = 0, yGap = 0;
        MainWindow::PalImgRecalc(maxImage, xGap, yGap);
        EXPECT_EQ(Materials().PalCols, k.cols) << StoredNumber(k.type) << " " << k.width;
        EXPECT_EQ(maxImage, k.cols);
        EXPECT_EQ(xGap, k.xGap) << StoredNumber(k.type) << " " << k.width;
        EXPECT_EQ(yGap, 2);
        EXPECT_EQ(Materials().PalRows, 1);
    }
    EXPECT_EQ(Materials().PalImgWidth, 102) << "the style palettes take the wide cell";
    // The lights palette: the wide cell with tabs, the single-tab cell without.
    Shell().PaletteType = PaletteKind::LightAndBackPack;
    const int16_t keptKind = MainWindow::PaletteModel().PalPos();
    MainWindow::PaletteModel().SetPalPos(5);
    const int16_t keptTabs = MainWindow::PaletteModel().TabNum();
    MainWindow::PaletteModel().SetTabNum(1);
    MainWindow::PalImgRecalc();
    EXPECT_EQ(Materials().PalImgWidth, 140);
    MainWindow::PaletteModel().SetTabNum(3);
    MainWindow::PalImgRecalc();
    EXPECT_EQ(Materials().PalImgWidth, 102);
    MainWindow::PaletteModel().SetTabNum(keptTabs);
    MainWindow::PaletteModel().SetPalPos(keptKind);
    // Away from the bottom place the spare height is spread over the row.
    Materials().PalettePlace = 0;
    Shell().PaletteType = PaletteKind::Textures;
    Materials().PalImgWidth = 64;
    c.Picture1->resize(1000, 200);
    int16_t maxImage = 0, xGap = 0, yGap = 0;
    MainWindow::PalImgRecalc(maxImage, xGap, yGap);
    const int label = c.FName(0).height();
    EXPECT_EQ(yGap, int16_t(std::nearbyint((200.0 - (64 + label)) / 2)));

    Shell().PaletteType = keptType;
    Materials().PalImgWidth = keptWidth;
    Materials().PalettePlace = keptPlace;
}

TEST_F(LoadedMainWindow, FloorTabPiecesComeFromThePanelTypesFolder) {
    UseBuildPictures();
    const int16_t kept = NaviInfo().NaviTypeNo();
    for (const auto& [type, width] : {std::pair<int16_t, int>{0, 6}, {1, 5}}) {
        NaviInfo().SetNaviTypeNo(type);
        QPixmap p[12];
        QW_UICTL::LoadFloorTabPictures(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9],
                                       p[10], p[11]);
        for (int i = 0; i < 12; ++i) {
            ASSERT_FALSE(p[i].isNull()) << type << " " << i;
            EXPECT_EQ(p[i].width(), width) << type << " " << i;
        }
        EXPECT_EQ(p[9].height(), 2) << "the bottom piece";
        // Selected, marked and normal pieces differ.
        EXPECT_NE(p[3].toImage().pixel(2, 10), p[5].toImage().pixel(2, 10));
        EXPECT_NE(p[4].toImage().pixel(2, 10), p[5].toImage().pixel(2, 10));
    }
    NaviInfo().SetNaviTypeNo(kept);
}

} // namespace
