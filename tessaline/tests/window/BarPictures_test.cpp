// Every button of every bar of the real window shows the pictures rendered into the build's data
// folder: each of its four state pictures names a file there and was loaded from it, so no button
// falls back to the face the control draws with a letter.
#include "RealWindow.h"

#include "materials/MaterialsState.h"
#include "materials/qw_main/navi.h"
#include "shell/MainWindow_controls.h"
#include "shell/qw_main/cursors.h"

#include <controls/Bar3DCR3.h>
#include <controls/CMB3DCR3.h>
#include <controls/ImageControl.h>
#include <controls/SCL3DCR.h>
#include <controls/Tab3DCR3.h>

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPixmap>

using namespace tessaline;
using controls::Bar3DCR3;

namespace {

struct NamedBar {
    QString name;
    Bar3DCR3* bar;
};

std::vector<NamedBar> AllBars() {
    MainWindowControls& c = MainWindow::Controls();
    std::vector<NamedBar> bars = {{QStringLiteral("MainToolBar"), c.MainToolBar},
                                  {QStringLiteral("ModelingToolBar"), c.ModelingToolBar}};
    for (int16_t i = 0; i < 32; ++i) {
        if (c.ViewBar.Exists(i))
            bars.push_back({QStringLiteral("ViewBar(%1)").arg(i), &c.ViewBar(i)});
        if (c.ModelingNavi.Exists(i))
            bars.push_back({QStringLiteral("ModelingNavi(%1)").arg(i), &c.ModelingNavi(i)});
    }
    return bars;
}

bool InDataFolder(const QString& path) {
    const QString data = QFileInfo(QStringLiteral(TL_DATA_DIR)).absoluteFilePath();
    return QFileInfo(path).absoluteFilePath().startsWith(data) && QFileInfo(path).isFile();
}

TEST(BarPictures, EveryButtonOfEveryBarHasItsFourPicturesFromTheDataFolder) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    int buttons = 0;
    for (const NamedBar& b : AllBars()) {
        ASSERT_NE(b.bar, nullptr) << b.name.toStdString();
        if (!b.bar->BackgroundPath().isEmpty()) {
            EXPECT_TRUE(b.bar->BackgroundLoaded()) << b.name.toStdString();
        }
        for (int16_t item = 0; item < b.bar->ItemCount(); ++item) {
            const std::string where = b.name.toStdString() + " item " + std::to_string(item);
            const QStringList paths = b.bar->ItemPictures(item);
            switch (b.bar->KindOf(item)) {
            case Bar3DCR3::ItemKind::Button:
                ++buttons;
                ASSERT_EQ(paths.size(), 4) << where;
                for (int slot = 0; slot < 4; ++slot) {
                    EXPECT_TRUE(InDataFolder(paths[slot])) << where << ": " << paths[slot].toStdString();
                    EXPECT_TRUE(b.bar->PictureLoaded(item, slot)) << where << " slot " << slot;
                }
                break;
            case Bar3DCR3::ItemKind::Separator:
            case Bar3DCR3::ItemKind::DropDown:
                EXPECT_TRUE(b.bar->PictureLoaded(item, 0)) << where;
                EXPECT_TRUE(InDataFolder(paths.value(0))) << where;
                break;
            default:
                break;
            }
        }
    }
    // The main toolbar alone has 27 buttons, the modelling toolbar 14.
    EXPECT_GE(buttons, 41);
    e2e::QuitRealWindow();
}

// The pictures the handlers put on buttons later (roof and wall display, the perspective mode,
// the elevation directions) are rendered as well, all four states of each.
TEST(BarPictures, ExchangedPicturesAreRendered) {
    const QString folder = QStringLiteral(TL_DATA_DIR) + QStringLiteral("bitmap/toolbar/");
    for (const char* key : {"htfl", "httl", "htnl", "htfw", "httw", "htnw", "Ht3st", "Ht2st",
                            "S4EAST", "S4WEST", "S4NRTH", "S4SOUT"})
        for (int n = 0; n <= 3; ++n) {
            const QString path = folder + QLatin1String(key) + u'_' + QString::number(n) + ".bmp";
            const QPixmap pic(path);
            EXPECT_FALSE(pic.isNull()) << path.toStdString();
            EXPECT_EQ(pic.size(), QSize(24, 24)) << path.toStdString();
        }
}

// The palette panels, the navigation panel, the combos, the scroll bar and the floor tabs show
// pictures rendered into the data folder too, and the floor tabs' drag pointers are cursors.
TEST(BarPictures, PalettePanelsAndNavigationShowTheirRenderedPictures) {
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    MainWindowControls& c = MainWindow::Controls();
    for (ImageControl* img : {c.PartsPalImage, c.TexSliderImage, c.EnterTurnPoint,
                              c.WalkPlaySlider, &c.WalkSlider(0), &c.WalkSliderPoint(0),
                              &c.NaviImage(13)}) {
        EXPECT_TRUE(InDataFolder(img->PicturePath())) << img->PicturePath().toStdString();
        EXPECT_FALSE(img->pixmap().isNull()) << img->PicturePath().toStdString();
    }
    EXPECT_FALSE(c.ColPalImage->pixmap().isNull());
    EXPECT_FALSE(c.TexPalImage->pixmap().isNull());
    // Every group of the navigation file shows its own picture, not a drawn caption.
    ASSERT_GT(Materials().NaviGroupCount, 0);
    for (int16_t g = 0; g < Materials().NaviGroupCount; ++g)
        EXPECT_FALSE(c.NaviImage(g).pixmap().isNull()) << "navigation group " << g;
    for (int16_t part = 0; part <= 10; ++part)
        EXPECT_TRUE(InDataFolder(c.VScroll1->PartPicture(part))) << "scroll part " << part;
    for (int16_t state = 0; state <= 2; ++state)
        EXPECT_TRUE(InDataFolder(c.CmbColObject->Picture(state))) << "combo state " << state;
    for (int16_t i = 0; i <= 3; ++i) {
        const QString file = c.FloorTab->CursorFile(i);
        EXPECT_TRUE(InDataFolder(file)) << file.toStdString();
        QCursor cursor;
        EXPECT_TRUE(QW_MAIN::LoadCursorFile(file, cursor)) << file.toStdString();
    }
    e2e::QuitRealWindow();
}

} // namespace
