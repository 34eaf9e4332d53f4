// The colours and textures the model uses, on the real window with the sample room: the colour
// palette's "使用中" tab lists every colour in use with its name and a sample of it; the texture
// palette's "使用中" tab lists the texture files the room uses. The kind picture beside the kind
// cells shows the palette chosen.
#include "PaletteWindow.h"
#include "RealWindowTest.h"

#include "materials/COL_MAIN.h"
#include "materials/MainWindow_navi.h"
#include "materials/MainWindow_palette_extras.h"
#include "materials/MaterialsState.h"
#include "materials/PaletteFolders.h"
#include "materials/PaletteTabs.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "ui/PaletteClass.h"
#include "ui/QW_UICTL_modes.h"

#include <controls/Tab3DCR3.h>
#include <kx3d/kx3d.h>

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>

using namespace tessaline;

namespace {

// The first model under the part that has shapes, -1 when none.
int32_t ModelWithShapes(int32_t part) {
    const int32_t model = Kxi_GetPartsModelIndex(part);
    if (model >= 0 && Kxi_GetShapeNum(model) > 0)
        return model;
    for (int32_t i = 0; i < Kxi_GetChildPartsNum(part); ++i)
        if (const int32_t found = ModelWithShapes(Kxi_GetChildPartsIndex(part, i)); found >= 0)
            return found;
    return -1;
}

QStringList TabCaptions(const controls::Tab3DCR3& strip) {
    QStringList list;
    for (int16_t t = 0; t < strip.TabCount(); ++t)
        list << strip.TabCaption(t);
    return list;
}

using PaletteInUse = e2e::SampleWindowTest;

TEST_F(PaletteInUse, ColoursAndTexturesOfTheSampleRoom) {
    MainWindowControls& c = MainWindow::Controls();
    PaletteClass& m = MainWindow::PaletteModel();

    // Colours: the palette opens on its in-use tab, one cell per colour the room uses.
    e2e::Press(&c.TabStrip1(3), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Colours);
    ASSERT_EQ(m.TabPos(), 1);
    EXPECT_EQ(c.TabStrip2(0).TabCaption(1), QStringLiteral("使用中"));
    QStringList used;
    for (const COL_MAIN::UsedColor& colour : Materials().UsedColorList)
        if (colour.Index >= 0 && (used.isEmpty() || Kxi_GetColorUsed(0, colour.Index) > 0))
            used << colour.Name;
    ASSERT_FALSE(used.isEmpty());
    EXPECT_EQ(m.CurFileNum(), used.size());
    EXPECT_EQ(e2e::ShownCaptions(),
              used.mid(0, std::min<int>(int(used.size()), Materials().PalCols)));
    // Each entry carries its engine colour, negated, and its cell shows a sample of it.
    EXPECT_EQ(-m.CurFileLength(0), Materials().UsedColorList[0].Index);
    const QImage sample = c.Img(0).pixmap().toImage();
    ASSERT_FALSE(sample.isNull());
    EXPECT_GT(sample.width(), 8);
    // The kind picture beside the cells is the colour palette's.
    ASSERT_NE(c.PalTabImage, nullptr);
    EXPECT_EQ(c.PalTabImage->pixmap().size(), QSize(45, 110));
    const QImage colourKind = c.PalTabImage->pixmap().toImage();

    // Textures: two textures of one file on the room's shapes, one unused texture of another;
    // the in-use tab lists the used file once.
    const int32_t model = ModelWithShapes(Kxi_GetTopPartsIndex());
    ASSERT_GE(model, 0);
    ASSERT_GE(Kxi_GetShapeNum(model), 2);
    const QString brick = QFileInfo(QStringLiteral(TL_DATA_DIR "TEXTURE/02壁紙/レンガ.bmp")).absoluteFilePath();
    const QString plaster = QFileInfo(QStringLiteral(TL_DATA_DIR "TEXTURE/02壁紙/漆喰.bmp")).absoluteFilePath();
    const int32_t first = Kxi_CreateTexture(brick.toUtf8().constData());
    const int32_t second = Kxi_CreateTexture(brick.toUtf8().constData());
    ASSERT_GE(Kxi_CreateTexture(plaster.toUtf8().constData()), 0);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    Kxi_SetShapeTexture(model, 0, first);
    Kxi_SetShapeTexture(model, 1, second);
    e2e::Press(&c.TabStrip1(2), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Textures);
    controls::Tab3DCR3& strip = c.TabStrip2(1);
    const int16_t inUse = int16_t(MainWindow::GetMyTabPos(1) + 1);
    ASSERT_EQ(TabCaptions(strip).value(inUse), QStringLiteral("使用中"));
    e2e::Press(&strip, strip.TabRect(inUse).center() - QPoint(10, 0));
    ASSERT_EQ(m.TabPos(), inUse);
    ASSERT_EQ(m.CurFileNum(), 1);
    EXPECT_EQ(QFileInfo(m.CurFullPathFileName(0)).canonicalFilePath(), QFileInfo(brick).canonicalFilePath());
    EXPECT_EQ(e2e::ShownCaptions(), QStringList{QStringLiteral("レンガ")});
    EXPECT_NE(c.PalTabImage->pixmap().toImage(), colourKind);

    // The context menu's in-use test: the file on the shapes is in use, the texture no face
    // carries is not. Asked from another tab, it lists the files in use again, into that tab's
    // file table too; the listing that ends the palette command gives the tab its files back.
    const QString listed = m.CurFullPathFileName(0);
    EXPECT_TRUE(MainWindow::IsTextureInUse(listed));
    EXPECT_FALSE(MainWindow::IsTextureInUse(plaster));
    e2e::Press(&strip, strip.TabRect(0).center());
    ASSERT_NE(m.TabPos(), inUse);
    const auto files = [&] {
        QStringList list;
        for (int32_t i = 0; i < m.CurFileNum(); ++i)
            list << m.CurFullPathFileName(i);
        return list;
    };
    const QStringList shown = files();
    ASSERT_NE(shown, QStringList{listed});
    EXPECT_TRUE(MainWindow::IsTextureInUse(listed));
    EXPECT_EQ(files(), QStringList{listed}) << "the files in use are listed again first";
    // A file the table lists whose texture no face carries any more is not in use.
    Kxi_RemoveShapeTexture(model, 0);
    Kxi_RemoveShapeTexture(model, 1);
    EXPECT_FALSE(MainWindow::IsTextureInUse(listed));
    MainWindow::Pal_RefreshItems();
    EXPECT_EQ(files(), shown) << "the tab's closing listing puts its own files back";
    e2e::QuitRealWindow();
}

// Undo and redo of colour changes relist the in-use tab each time, not only the first time.
TEST_F(PaletteInUse, EveryUndoAndRedoOfAColourChangeRelistsTheColoursInUse) {
    MainWindowControls& c = MainWindow::Controls();
    PaletteClass& m = MainWindow::PaletteModel();
    // A new colour, known to the colour table as the colour editor leaves it, used by nothing.
    const int32_t colour = Kxi_CreateColor();
    ASSERT_GE(colour, 0);
    Materials().ColorCount = 0;
    COL_MAIN::LoadUsedColorList();
    e2e::Press(&c.TabStrip1(3), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Colours);
    ASSERT_EQ(m.TabPos(), 1);
    const auto listed = [&] {
        for (int32_t i = 0; i < m.CurFileNum(); ++i)
            if (-m.CurFileLength(i) == colour)
                return true;
        return false;
    };
    ASSERT_FALSE(listed());

    const int32_t model = ModelWithShapes(Kxi_GetTopPartsIndex());
    ASSERT_GE(model, 0);
    Undo().BeginRecording(13, QStringLiteral("色設定"), QStringLiteral("test"));
    Kxi_SetShapeColor(model, 0, colour);
    Undo().EndRecording();
    // As a colour drop ends: the edit menu offers the undo of it.
    QW_UICTL::SetCommandMode(CommandMode::Select);
    QW_UICTL::UpdateUndoMenus();
    ASSERT_GT(Kxi_GetColorUsed(0, colour), 0);

    const auto key = [](Qt::Key k) {
        QTest::keyClick(&MainWindowForm::Instance(), k, Qt::ControlModifier);
        QTest::qWait(20);
    };
    const struct {
        Qt::Key key;
        bool listed;
    } steps[] = {{Qt::Key_Z, false}, {Qt::Key_Y, true}, {Qt::Key_Z, false}, {Qt::Key_Y, true}};
    for (const auto& step : steps) {
        key(step.key);
        ASSERT_EQ(Shell().PaletteType, PaletteKind::Colours);
        ASSERT_EQ(Kxi_GetColorUsed(0, colour) > 0, step.listed) << "the undo or redo was not done";
        EXPECT_EQ(listed(), step.listed) << (step.key == Qt::Key_Z ? "undo" : "redo");
    }
    e2e::QuitRealWindow();
}

// A press on a colour of the in-use tab makes that colour the one new shapes take, also when
// the colour table holds unused colours before it, which the tab passes over.
TEST_F(PaletteInUse, APressedColourIsTheOneNewShapesTake) {
    MainWindowControls& c = MainWindow::Controls();
    PaletteClass& m = MainWindow::PaletteModel();
    const int32_t unused = Kxi_CreateColor();
    const int32_t pressed = Kxi_CreateColor();
    ASSERT_GE(unused, 0);
    ASSERT_GE(pressed, 0);
    const int32_t model = ModelWithShapes(Kxi_GetTopPartsIndex());
    ASSERT_GE(model, 0);
    Kxi_SetShapeColor(model, 0, pressed);
    Materials().ColorCount = 0;
    COL_MAIN::LoadUsedColorList();
    e2e::Press(&c.TabStrip1(3), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Colours);
    ASSERT_EQ(m.TabPos(), 1);
    int32_t e = -1;
    for (int32_t i = 0; i < m.CurFileNum(); ++i)
        if (-m.CurFileLength(i) == pressed)
            e = i;
    ASSERT_GE(e, 1) << "the used colour is listed";
    ASSERT_NE(Materials().UsedColorList[size_t(e)].Index, pressed)
        << "the fixture needs an unused colour before the pressed one in the table";
    MainWindow::ShowPaletteFromRow(e / Materials().PalCols);
    const int16_t slot = int16_t(e - Materials().PalFilePt);
    ASSERT_TRUE(slot >= 0 && slot < Materials().PalCols);
    e2e::Press(&c.Img(slot), QPoint(5, 5));
    ASSERT_EQ(Materials().PalSelFile, e);
    const int32_t shape = Kxi_CreateShape(model, 1);
    ASSERT_GE(shape, 0);
    EXPECT_EQ(Kxi_GetShapeColor(model, shape), pressed);
    e2e::QuitRealWindow();
}

} // namespace
