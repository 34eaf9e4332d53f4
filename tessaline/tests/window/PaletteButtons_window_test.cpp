// The texture panel's command controls on the real window with the sample library: the width
// button widens the panel and shows the paste combos, a combo writes the paste settings, the
// tile thumb dragged to the left gives "5倍", and the palette switch folds and shows the palette.
#include "PaletteWindow.h"
#include "RealWindowTest.h"

#include "materials/DragDropMat.h"
#include "materials/MainWindow_navi.h"
#include "materials/MaterialsState.h"
#include "materials/Pal_TexForm.h"
#include "materials/PalettePanels.h"
#include "materials/PaletteFolders.h"
#include "materials/Tex_Tile.h"
#include "materials/qw_main/navi.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/MainWindow_palette_mode.h"
#include "ui/PaletteClass.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"

#include <controls/CMB3DCR3.h>
#include <controls/ImageControl.h>
#include <controls/Tab3DCR3.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

using namespace tessaline;

namespace {

using e2e::Press;

void Drag(QWidget* w, QPoint from, QPoint to) {
    QMouseEvent down(QEvent::MouseButtonPress, from, w->mapToGlobal(from), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
    // The thumb moves under the pointer, so each step is given in its place at that moment.
    for (int x = from.x(); x >= to.x(); x -= 5) {
        const QPoint at = w->mapFromGlobal(w->mapToGlobal(from) + QPoint(x - from.x(), 0));
        QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }
    QMouseEvent up(QEvent::MouseButtonRelease, to, w->mapToGlobal(to), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
    QTest::qWait(20);
}

using PaletteButtons = e2e::RealWindowTest;

TEST_F(PaletteButtons, TexturePanelWidthCombosTileThumbAndPaletteSwitch) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    MainWindowControls& c = MainWindow::Controls();
    Press(&c.TabStrip1(2), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Textures);

    // The settings button opens the paste settings window; its Cancel keeps the settings.
    {
        const int16_t size = Materials().Pal_SizeIndex;
        int shown = 0;
        ui::ScopedModalRunner runner([&](QDialog& dialog) {
            ++shown;
            EXPECT_EQ(dialog.objectName(), QStringLiteral("Pal_TexForm"));
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("パレット設定－テクスチャ"));
            dynamic_cast<Pal_TexForm::Window&>(dialog).CancelCmd->click();
            return 0;
        });
        Press(&c.CmdPathSet(0), QPoint(5, 5));
        EXPECT_EQ(shown, 1);
        EXPECT_FALSE(Materials().OKFlag);
        EXPECT_EQ(Materials().Pal_SizeIndex, size);
        EXPECT_EQ(Pal_TexForm::Window::InstanceIfLoaded(), nullptr);
    }

    // The width button widens the panel and shows the paste combos; a second press folds them.
    ASSERT_FALSE(Materials().TexPalDetailOpen);
    Press(&c.CmdPathSet(1), QPoint(5, 20));
    EXPECT_TRUE(Materials().TexPalDetailOpen);
    EXPECT_EQ(c.Pic_SEL(1).width(), Materials().TexPalOpenWidth);
    EXPECT_TRUE(c.CmbTexObject(0).isVisible());
    EXPECT_EQ(c.CmbTexObject(0).List(c.CmbTexObject(0).ListIndex()),
              Pal_TexForm::SizeCaptions()[Materials().Pal_SizeIndex]);
    c.CmbTexObject(0).ChooseEntry(5);
    EXPECT_EQ(Materials().Pal_SizeIndex, 5);
    EXPECT_EQ(Tex_Tile::TileState().SizeIndex, 5);
    Press(&c.CmdPathSet(1), QPoint(5, 20));
    EXPECT_FALSE(Materials().TexPalDetailOpen);
    EXPECT_FALSE(c.CmbTexObject(0).isVisible());

    // A texture chosen in the palette is the one tiling works on; a drop switches tiling on.
    Press(&c.Img(0), QPoint(5, 5));
    ASSERT_GE(Materials().PalSelFile, 0);
    QW_UICTL::EnableTextureTiling(true);
    ASSERT_TRUE(QW_UICTL::IsTextureTiling());
    ASSERT_TRUE(c.TexSliderImage->isVisible());
    Drag(c.TexSliderImage, QPoint(2, 5), QPoint(-60, 5));
    EXPECT_EQ(Tex_Tile::TileState().SizeIndex, 8);
    EXPECT_EQ(Materials().Pal_SizeIndex, 8);
    EXPECT_EQ(c.TexTileTipLabel->text(), QStringLiteral("5倍"));
    EXPECT_EQ(c.TexSliderImage->toolTip(), QStringLiteral("5倍"));
    EXPECT_FALSE(c.TexTileTipBase->isVisible());
    // The right step image goes one size down.
    Press(c.TexTileRightImage, QPoint(3, 3));
    EXPECT_EQ(Materials().Pal_SizeIndex, 7);

    // The palette switch folds the palette and shows it again.
    ASSERT_NE(Materials().PalettePlace, 0);
    Press(c.PaletteDispSwImage, QPoint(5, 50));
    EXPECT_EQ(Materials().PalettePlace, 0);
    EXPECT_FALSE(MainWindow::Menu(QStringLiteral("PaletteShowMenu")).Checked());
    Press(c.PaletteDispSwImage, QPoint(5, 50));
    EXPECT_NE(Materials().PalettePlace, 0);
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("PaletteShowMenu")).Checked());
    e2e::QuitRealWindow();
}

} // namespace

namespace {

// A material laid on a pane as a preview of the drag is taken back when the pointer comes back
// over the thumbnails.
TEST_F(PaletteButtons, PointerBackOverTheThumbnailsTakesTheMaterialPreviewBack) {
    ASSERT_TRUE(StartSample());
    MainWindowControls& c = MainWindow::Controls();
    DragDropMat& mat = MaterialDrag();
    mat.SetModeEnabled(true);
    mat.SetDragMode(true);
    mat.SetMaterialType(1);
    mat.SetUndoEnabled(true);
    DropTargetInfo r = mat.DropInfo();
    r.PartIndex = 5;
    r.FaceNo = 2;
    mat.SetDropInfo(r);
    QWidget* area = c.Picture1;
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), area->mapToGlobal(QPointF(20, 20)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(area, &move);
    EXPECT_EQ(mat.DropInfo().PartIndex, -1);
    EXPECT_EQ(mat.DropInfo().FaceNo, -1);
    mat.Reset();
    e2e::QuitRealWindow();
}

// What lies at a control's centre on the window, as a click there finds it.
QWidget* AtCentreOf(QWidget* w) {
    QWidget* top = w->window();
    return top->childAt(top->mapFromGlobal(w->mapToGlobal(w->rect().center())));
}

// The parts and texture panels beside the cells show their controls inside the panel, on top,
// where a click reaches them: the search button opens the search dialog, the favourites button
// the favourites tab.
TEST_F(PaletteButtons, TheOptionPanelsShowTheirControlsAndTheyAnswerClicks) {
    ASSERT_TRUE(StartSample());
    MainWindowControls& c = MainWindow::Controls();
    struct Kind {
        PaletteRequest mode;
        int16_t index, strip; // button index, tab strip
        std::vector<QWidget*> shown;
    } kinds[] = {
        {PaletteRequest::Parts, 0, 2, {c.FamilyComboPrt, c.PopularitySortCheckPrt}},
        {PaletteRequest::Textures,
         1,
         1,
         {c.FamilyComboTex, c.TexTileImage, c.PopularitySortCheckTex}},
    };
    for (Kind& k : kinds) {
        SCOPED_TRACE(RequestNumber(k.mode));
        MainWindow::SelectPaletteMode(k.mode);
        QApplication::processEvents();
        PictureBox& panel = c.Pic_SEL(k.strip);
        ASSERT_TRUE(panel.isVisible());
        EXPECT_EQ(panel.height(), 110);
        k.shown.push_back(&c.SearchCmd(k.index));
        k.shown.push_back(&c.FavoriteCmd(k.index));
        for (QWidget* w : k.shown) {
            SCOPED_TRACE(w->objectName().toStdString());
            ASSERT_TRUE(w);
            EXPECT_TRUE(w->isVisible());
            EXPECT_GT(w->height(), 5);
            EXPECT_TRUE(panel.rect().contains(w->geometry().translated(
                w->parentWidget()->mapTo(&panel, QPoint(0, 0)))));
            QWidget* hit = AtCentreOf(w);
            EXPECT_TRUE(hit == w || w->isAncestorOf(hit))
                << (hit ? hit->objectName().toStdString() : std::string("nothing"));
        }
        if (k.mode == PaletteRequest::Textures) {
            // With tiling on, the tile slider's thumb lies on its picture, within reach.
            Tex_Tile::ShowTileControls(true);
            ASSERT_TRUE(c.TexSliderImage->isVisible());
            EXPECT_EQ(AtCentreOf(c.TexSliderImage), c.TexSliderImage);
            Tex_Tile::ShowTileControls(false);
        }
        int dialogs = 0;
        {
            ui::ScopedModalRunner search([&](QDialog&) {
                ++dialogs;
                return 0;
            });
            QWidget* button = AtCentreOf(&c.SearchCmd(k.index));
            ASSERT_TRUE(button);
            Press(button, button->rect().center());
        }
        EXPECT_EQ(dialogs, 1) << "the search dialog opens";
        QWidget* favourites = AtCentreOf(&c.FavoriteCmd(k.index));
        ASSERT_TRUE(favourites);
        controls::Tab3DCR3& strip = c.TabStrip2(k.strip);
        // The strip shows another tab while the model still names the favourites' one, as after
        // a rebuild of the strip: the button shows the favourites all the same.
        const int16_t favouritesTab = MainWindow::GetMyTabPos(
            MainWindow::GetPaletteKindIndex(Shell().PaletteType));
        if (strip.TabCount() > favouritesTab + 1) {
            strip.SelectTab(int16_t(favouritesTab + 1));
            MainWindow::PaletteModel().SetTabPos(favouritesTab);
        }
        Press(favourites, favourites->rect().center());
        EXPECT_EQ(strip.TabCaption(MainWindow::PaletteModel().TabPos()),
                  QStringLiteral("お気に入り"));
        EXPECT_EQ(strip.TabCaption(strip.SelectedTab()), QStringLiteral("お気に入り"));
    }
    e2e::QuitRealWindow();
}

} // namespace
