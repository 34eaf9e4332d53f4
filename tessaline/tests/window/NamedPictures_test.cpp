// The pictures the program loads by name only when they exist (titles, palette banners and
// headers, button states, pointers, icons): each is rendered into the build's data folder at the
// size of the control that shows it, and is a picture, not a plain fill; the banners are the
// ones the navigation palettes show.
#include "RealWindowTest.h"

#include "materials/NaviModes.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/ShellState.h"
#include "shell/qw_main/cursors.h"

#include <controls/ImageControl.h>
#include <qtforms/PictureBox.h>

#include <gtest/gtest.h>

#include <QCursor>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

using namespace tessaline;

namespace {

QString DataFile(const char* relative) {
    return QStringLiteral(TL_DATA_DIR) + QString::fromUtf8(relative);
}

// A drawn picture has more than one colour.
bool HasDrawing(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb first = rgb.pixel(0, 0);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if (rgb.pixel(x, y) != first)
                return true;
    return false;
}

struct Named {
    const char* file; // under the data folder
    int width, height;
};

// The sizes are those of the controls that show the pictures: the diagnosis forms' title as
// wide as the chooser's list, the thumbnail settings' 100 x 63 pictures, the 1004 x 110 palette,
// its 333 x 110 size pages and 234 x 110 header, the 86 x 64 diagnosis button, the 96 x 18
// drop-range buttons, the 38 x 38 favourites and search buttons, the navigation panel's width,
// the product window's 800, 624 and 451 wide backgrounds and its buttons.
const Named kPictures[] = {
    {"bitmap/DiagProfTitle.bmp", 264, 44},
    {"bitmap/DiagInterTitle.bmp", 264, 44},
    {"bitmap/AutoPlayImage.bmp", 150, 210},
    {"bitmap/AutoPlayTitle.bmp", 260, 40},
    {"bitmap/ThumbSet0.bmp", 100, 63},
    {"bitmap/ThumbSet1.bmp", 100, 63},
    {"bitmap/ThumbSet2.bmp", 100, 63},
    {"bitmap/ThumbSet3.bmp", 100, 63},
    {"bitmap/ThumbSet4.bmp", 100, 63},
    {"Arrange/ステレオグラムの見方.jpg", 640, 480},
    {"bitmap/PalExmtExtr0.bmp", 1004, 110},
    {"bitmap/PalExmtExtr1.bmp", 40, 110},
    {"bitmap/PalExmtIntr0.bmp", 1004, 110},
    {"bitmap/PalExmtIntr1.bmp", 40, 110},
    {"bitmap/PalExmtLigt0.bmp", 1004, 110},
    {"bitmap/PalExmtLigt1.bmp", 40, 110},
    {"bitmap/PalExmtDiag0.bmp", 1004, 110},
    {"bitmap/PalExmtDiag1.bmp", 40, 110},
    {"bitmap/PalExmtSuny1.bmp", 40, 110},
    {"bitmap/PalExmtSlsh0.bmp", 1004, 110},
    {"bitmap/PalExmtSlsh1.bmp", 40, 110},
    {"bitmap/PalExmtArng0.bmp", 1004, 110},
    {"bitmap/PalExmtArng1.bmp", 40, 110},
    {"bitmap/PalExmtArngSheet.bmp", 333, 110},
    {"bitmap/PalExmtArngPixel.bmp", 333, 110},
    {"bitmap/PalDiagIntr_1.bmp", 86, 64},
    {"bitmap/palcolaf.bmp", 67, 18},
    {"bitmap/palexpc.bmp", 96, 18},
    {"bitmap/palexpd.bmp", 96, 18},
    {"bitmap/palexpf.bmp", 96, 18},
    {"bitmap/palexpn.bmp", 96, 18},
    {"bitmap/palpackexmt.bmp", 234, 110},
    {"bitmap/palpackinmt.bmp", 234, 110},
    {"bitmap/palpackligt.bmp", 234, 110},
    {"bitmap/palschc.bmp", 38, 38},
    {"bitmap/palschr.bmp", 38, 38},
    {"bitmap/palschx.bmp", 38, 38},
    {"bitmap/nvksdnd.bmp", 138, 20},
    {"bitmap/nvksdnr.bmp", 138, 20},
    {"bitmap/nvksdnc.bmp", 138, 20},
    {"bitmap/nvksupd.bmp", 138, 20},
    {"bitmap/nvksupr.bmp", 138, 20},
    {"bitmap/nvksupc.bmp", 138, 20},
    {"bitmap/check1.bmp", 12, 12},
    {"bitmap/check2.bmp", 12, 12},
    {"bitmap/productinfo/dtbase1.bmp", 800, 220},
    {"bitmap/productinfo/dtbase2.bmp", 624, 220},
    {"bitmap/productinfo/dtbase3.bmp", 64, 23},
    {"bitmap/productinfo/dtbase4.bmp", 451, 220},
    {"bitmap/productinfo/dtbase5.bmp", 624, 196},
    {"bitmap/productinfo/dtbase6.bmp", 451, 196},
    {"bitmap/productinfo/dtmaker0.bmp", 72, 18},
    {"bitmap/productinfo/dtmaker1.bmp", 72, 18},
    {"bitmap/productinfo/dtmaker3.bmp", 72, 18},
    {"bitmap/productinfo/dtshowrm0.bmp", 72, 18},
    {"bitmap/productinfo/dtshowrm1.bmp", 72, 18},
    {"bitmap/productinfo/dtshowrm3.bmp", 72, 18},
    {"bitmap/productinfo/dtcamp0.bmp", 72, 18},
    {"bitmap/productinfo/dtcamp1.bmp", 72, 18},
    {"bitmap/productinfo/dtcamp3.bmp", 72, 18},
    {"bitmap/productinfo/dtzoom0.bmp", 64, 18},
    {"bitmap/productinfo/dtzoom1.bmp", 64, 18},
    {"bitmap/productinfo/dtzoom3.bmp", 64, 18},
    {"bitmap/productinfo/dtclose0.bmp", 64, 18},
    {"bitmap/productinfo/dtclose1.bmp", 64, 18},
    {"bitmap/productinfo/dtclose3.bmp", 64, 18},
};

TEST(NamedPictures, EachIsInTheDataFolderAtTheSizeOfItsControlAndDrawn) {
    for (const Named& n : kPictures) {
        const QString path = DataFile(n.file);
        SCOPED_TRACE(n.file);
        EXPECT_TRUE(QFileInfo(path).isFile());
        const QImage image(path);
        if (image.isNull()) {
            ADD_FAILURE() << "no picture";
            continue;
        }
        EXPECT_EQ(image.size(), QSize(n.width, n.height));
        EXPECT_TRUE(HasDrawing(image));
    }
}

// The pointers are 32 x 32 with the hot spot where the drawing points; the icons hold the
// large and the small size.
TEST(NamedPictures, PointersHaveTheirHotSpotAndIconsBothSizes) {
    struct Pointer {
        const char* file;
        QPoint hotSpot;
    } pointers[] = {
        {"bitmap/HANI-1.cur", {10, 10}},  {"bitmap/HANI-2.cur", {10, 10}},
        {"bitmap/HANI-3.cur", {10, 10}},  {"bitmap/HANI-4.cur", {10, 10}},
        {"bitmap/HANI-5.cur", {10, 10}},  {"bitmap/linepath.cur", {10, 10}},
        {"bitmap/sc2pnt1.cur", {10, 10}}, {"bitmap/sc2pnt2.cur", {10, 10}},
    };
    for (const Pointer& p : pointers) {
        SCOPED_TRACE(p.file);
        QCursor cursor;
        if (!QW_MAIN::LoadCursorFile(DataFile(p.file), cursor)) {
            ADD_FAILURE() << "no pointer";
            continue;
        }
        EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));
        EXPECT_EQ(cursor.hotSpot(), p.hotSpot);
        EXPECT_TRUE(HasDrawing(cursor.pixmap().toImage()));
    }
    for (const char* icon : {"bitmap/movearow.ico", "tessalux.ico"}) {
        SCOPED_TRACE(icon);
        QImageReader reader(DataFile(icon));
        ASSERT_EQ(reader.imageCount(), 2);
        QList<QSize> sizes;
        for (int i = 0; i < reader.imageCount(); ++i) {
            reader.jumpToImage(i);
            const QImage image = reader.read();
            EXPECT_TRUE(HasDrawing(image));
            sizes << image.size();
        }
        EXPECT_EQ(sizes, (QList<QSize>{QSize(32, 32), QSize(16, 16)}));
    }
}

using NamedPicturesOnTheWindow = e2e::SampleWindowTest;

// A navigation, the palette type it shows and the picture file (or stem) of that palette.
struct NaviPicture {
    const char* navi;
    PaletteKind type;
    const char* file;
};

// True when the navigation showed its palette.
bool ShowPalette(const NaviPicture& k) {
    MainWindow::Mai_SelectNavi(QString::fromLatin1(k.navi), false);
    return Shell().PaletteType == k.type;
}

// The picture of the bitmap folder's file, in the format of the one shown.
QImage BitmapFile(const QString& name, const QImage& shown) {
    return QImage(KxRegist().ProgramDir() + QStringLiteral("bitmap/") + name)
        .convertToFormat(shown.format());
}

// Each navigation palette with a banner shows its own two ends, the left one as wide as the
// palette and the right one at the palette's right edge.
TEST_F(NamedPicturesOnTheWindow, EachNavigationPaletteShowsItsBanner) {
    e2e::SetEnvironmentValue("ICDiagGuideNoMoreShow", 1);
    MainWindowControls& c = MainWindow::Controls();
    const NaviPicture cases[] = {{"CHCK_EXTR", PaletteKind::ExteriorMaterials, "Extr"},
                                 {"CHCK_INTR", PaletteKind::InteriorMaterials, "Intr"},
                                 {"DIAG_INTR", PaletteKind::Diagnosis, "Diag"},
                                 {"DIAG_SUNY", PaletteKind::Daylight, "Suny"},
                                 {"IMAG_ARNG", PaletteKind::Arrangement, "Arng"}};
    for (const NaviPicture& k : cases) {
        SCOPED_TRACE(k.navi);
        ASSERT_TRUE(ShowPalette(k));
        for (int16_t i = 0; i <= 1; ++i) {
            const QImage shown = c.ExterPaletteImage(i).pixmap().toImage();
            ASSERT_FALSE(shown.isNull()) << "end " << i;
            EXPECT_EQ(
                shown,
                BitmapFile(QStringLiteral("PalExmt%1%2.bmp").arg(QLatin1String(k.file)).arg(i),
                           shown))
                << "end " << i;
        }
        EXPECT_EQ(c.ExterPaletteImage(1).width(), 40);
        EXPECT_EQ(c.ExterPalette->height(), 110) << "the banner and the hosted palette show whole";
    }
}

// The bulk-change and light-and-background palettes show their headers; the window wears the
// program's icon from the install folder in both sizes.
TEST_F(NamedPicturesOnTheWindow, PackPalettesShowTheirHeadersAndTheWindowItsIcon) {
    MainWindowControls& c = MainWindow::Controls();
    const NaviPicture cases[] = {{"EXMT_ALLC", PaletteKind::ExteriorPack, "palpackexmt.bmp"},
                                 {"INMT_ALLC", PaletteKind::InteriorPack, "palpackinmt.bmp"},
                                 {"IMAG_PERS", PaletteKind::LightAndBackPack, "palpackligt.bmp"}};
    for (const NaviPicture& k : cases) {
        SCOPED_TRACE(k.navi);
        ASSERT_TRUE(ShowPalette(k));
        const QImage shown = c.ChangerPalImage->pixmap().toImage();
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown.size(), QSize(234, 110));
        EXPECT_EQ(shown, BitmapFile(QString::fromLatin1(k.file), shown));
    }
    const QIcon icon = MainWindowForm::Instance().windowIcon();
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(32, 32), QSize(16, 16)}));
}

} // namespace
