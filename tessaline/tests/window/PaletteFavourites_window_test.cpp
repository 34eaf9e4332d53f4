// Favourites, outside drops, the search dialog and the popularity sort on the real window over
// a copy of the sample library: the favourites button shows its tab, two pictures dropped from
// the file manager on the texture items are copied there and the last is selected, a search
// through the dialog shows its result tab, and the popularity box stores the choice.
#include "PaletteWindow.h"
#include "RealWindow.h"

#include "materials/MainWindow_navi.h"
#include "materials/MaterialsState.h"
#include "materials/NaviModes.h"
#include "materials/PaletteFavourites.h"
#include "materials/PaletteItems.h"
#include "materials/PaletteFolders.h"
#include "shell/MainWindow_controls.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/PaletteClass.h"
#include "ui/QW_UICTL.h"
#include "ui/SRCH_MAIN.h"

#include <controls/ImageControl.h>
#include <controls/Tab3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

using namespace tessaline;

namespace {

using e2e::CopyTree;
using e2e::Press;
using e2e::ShownCaptions;

// A drop from the file manager at a point of the widget.
void DropFiles(QWidget* w, const QStringList& files) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& f : files)
        urls << QUrl::fromLocalFile(f);
    data.setUrls(urls);
    const QPoint at(10, 10);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
    QTest::qWait(20);
}

// A copy of the sample library's parts, textures and colours in `dir`; its path, ending in "/".
QString CopyLibrary(const QTemporaryDir& dir) {
    const QString root = dir.path() + u'/';
    for (const char* kind : {"PARTS", "TEXTURE", "COLOR"})
        CopyTree(QStringLiteral(TL_DATA_DIR) + QString::fromLatin1(kind), root + QString::fromLatin1(kind));
    return root;
}

void Release(QWidget* w, QPoint at) {
    e2e::ClickAt(w, at);
}

TEST(PaletteFavourites, FavouritesDropsSearchAndPopularityOnTheRealWindow) {
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString root = CopyLibrary(data);
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QString(), true, root));
    MainWindowControls& c = MainWindow::Controls();

    // Textures: the favourites button shows the favourites tab and says so.
    Press(&c.TabStrip1(2), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Textures);
    Press(&c.FavoriteCmd(1), QPoint(5, 5));
    EXPECT_EQ(c.TabStrip2(1).TabCaption(MainWindow::PaletteModel().TabPos()),
              QStringLiteral("お気に入り"));
    EXPECT_EQ(QW_UICTL::StatusPanelText(QStringLiteral("Message")),
              QStringLiteral("お気に入りフォルダを表示します"));

    // Two pictures from the file manager dropped on the items are copied there as textures and
    // the last one is selected.
    QTemporaryDir outside;
    const QString first = outside.filePath("garden_a.bmp"), second = outside.filePath("garden_b.jpg");
    ASSERT_TRUE(QImage(64, 64, QImage::Format_RGB32).save(first));
    ASSERT_TRUE(QImage(128, 64, QImage::Format_RGB32).save(second));
    DropFiles(c.Picture1, {first, second});
    const QString favourites = root + QStringLiteral("TEXTURE/99MYTX/");
    EXPECT_TRUE(QFileInfo::exists(favourites + QStringLiteral("garden_a.ktb")));
    EXPECT_TRUE(QFileInfo::exists(favourites + QStringLiteral("garden_b.ktb")));
    const QStringList shown = ShownCaptions();
    EXPECT_TRUE(shown.contains(QStringLiteral("garden_a")) && shown.contains(QStringLiteral("garden_b")))
        << shown.join(u'|').toStdString();
    ASSERT_GE(Materials().PalSelFile, 0);
    EXPECT_EQ(MainWindow::PaletteModel().CurFileName(Materials().PalSelFile),
              QStringLiteral("garden_b.ktb"));
    // A drop on the history tab does nothing.
    const int16_t history = MainWindow::GetTabIndexFromCaption(QStringLiteral("履歴"));
    ASSERT_GE(history, 0);
    MainWindow::SelectPaletteTab(history);
    const QString third = outside.filePath("garden_c.bmp");
    ASSERT_TRUE(QImage(64, 64, QImage::Format_RGB32).save(third));
    DropFiles(c.Picture1, {third});
    EXPECT_FALSE(QFileInfo::exists(favourites + QStringLiteral("garden_c.ktb")));

    // Parts: a search through the dialog shows its result tab with the word as its description.
    Press(&c.TabStrip1(1), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Parts);
    {
        ui::ScopedModalRunner runner([](QDialog& d) {
            if (d.objectName() != QLatin1String("Srch_Dialog"))
                return 0;
            EXPECT_EQ(d.windowTitle(), QStringLiteral("パーツ検索"));
            d.findChild<QComboBox*>(QStringLiteral("SearchWordCombo"))
                ->setEditText(QStringLiteral("チェア"));
            d.findChild<QPushButton*>(QStringLiteral("SearchButton"))->click();
            return 0;
        });
        Release(&c.SearchCmd(0), QPoint(5, 5));
    }
    controls::Tab3DCR3& parts = c.TabStrip2(2);
    EXPECT_EQ(parts.TabCaption(MainWindow::PaletteModel().TabPos()), QStringLiteral("検索結果"));
    EXPECT_EQ(parts.Description(0), QStringLiteral("検索結果：チェア"));
    EXPECT_GE(ShownCaptions().size(), 3);
    // With the result list the favourites tab moves one along.
    EXPECT_EQ(MainWindow::GetMyTabPos(2), 1);

    // The popularity box stores the choice.
    QTest::mouseClick(c.PopularitySortCheckPrt, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(c.PopularitySortCheckPrt->isChecked());
    const int32_t key = Kxi_RegOpenKey("Others");
    int32_t stored = -1;
    Kxi_RegGetValueLong(key, "PopularitySort", &stored);
    Kxi_RegCloseKey(key);
    EXPECT_EQ(stored, 1);
    e2e::QuitRealWindow();
}

} // namespace

namespace {

// The first library tab of the parts palette whose popup item 0 merges the named folders.
int16_t MergedPartsTab(const QString& element) {
    PaletteClass& m = MainWindow::PaletteModel();
    for (int16_t t = 0; t < m.TabNum(); ++t)
        if (m.TabPathNum(t) > 1 && m.TabPath(t, 0).endsWith(u'/' + element))
            return t;
    return -1;
}

// Outside files over and onto the parts palette's items: the drag is offered the copy (the link
// when the other program offers that alone), data with none of the three formats is refused; a
// part dropped on a tab that merges same-named folders goes to the folder of the highest parts
// category (equipment over doors and living rooms, though the doors' folder comes first) and is
// selected; a drop
// of a model and a picture fetches the model only.
TEST(PaletteFavourites, OutsideFilesOnThePartsItemsGoToTheMergedFolderOfTheHighestCategory) {
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString root = CopyLibrary(data);
    const QString kitchen = QStringLiteral("05キッチン");
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("PARTS/Door/") + kitchen));
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QString(), true, root));
    MainWindowControls& c = MainWindow::Controls();
    Press(&c.TabStrip1(1), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Parts);
    PaletteClass& m = MainWindow::PaletteModel();
    const int16_t tab = MergedPartsTab(kitchen);
    ASSERT_GE(tab, 0);
    MainWindow::SelectPaletteTab(tab);
    ASSERT_EQ(m.TabPos(), tab);
    ASSERT_EQ(m.CurPopupItemPos(), 0);
    int16_t item = -1;
    QStringList merged;
    for (int16_t i = 0; i < m.CurItemPathNum(item); ++i)
        merged << m.CurPopupItemPath(i);
    // The doors' folder first, the equipment's and the living rooms' after it.
    ASSERT_EQ(merged.size(), 3) << merged.join(u'|').toStdString();
    ASSERT_TRUE(merged[0].contains(QStringLiteral("/Door/")));

    QTemporaryDir outside;
    const QString part = outside.filePath(QStringLiteral("流し台.k3d"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TL_DATA_DIR) +
                                QStringLiteral("PARTS/Setsubi/06バス・トイレ/03トイレ/トイレ.k3d"),
                            part));
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(part)});
    QMimeData none;
    none.setData(QStringLiteral("application/x-other"), "x");
    struct Offer {
        const QMimeData* data;
        Qt::DropActions offered;
        bool accepted;
        Qt::DropAction effect;
    };
    for (const Offer& o : {Offer{&files, Qt::CopyAction | Qt::LinkAction, true, Qt::CopyAction},
                           Offer{&files, Qt::LinkAction, true, Qt::LinkAction},
                           Offer{&none, Qt::CopyAction, false, Qt::IgnoreAction}}) {
        QDragEnterEvent enter(QPoint(10, 10), o.offered, o.data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(c.Picture1, &enter);
        EXPECT_EQ(enter.isAccepted(), o.accepted) << int(o.offered);
        if (o.accepted) {
            EXPECT_EQ(enter.dropAction(), o.effect) << int(o.offered);
        }
        QDragLeaveEvent leave;
        QApplication::sendEvent(c.Picture1, &leave);
    }

    DropFiles(c.Picture1, {part});
    const QString equipment = root + QStringLiteral("PARTS/Setsubi/") + kitchen + QStringLiteral("/流し台.k3d");
    EXPECT_TRUE(QFileInfo(equipment).isFile());
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("PARTS/Door/") + kitchen + QStringLiteral("/流し台.k3d")));
    ASSERT_GE(Materials().PalSelFile, 0);
    EXPECT_EQ(m.CurFileName(Materials().PalSelFile), QStringLiteral("流し台.k3d"));

    // A model and a picture together: the model alone is fetched.
    const QString second = outside.filePath(QStringLiteral("食器棚.k3d"));
    ASSERT_TRUE(QFile::copy(part, second));
    const QString picture = outside.filePath(QStringLiteral("tile.bmp"));
    ASSERT_TRUE(QImage(64, 64, QImage::Format_RGB32).save(picture));
    DropFiles(c.Picture1, {picture, second});
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("PARTS/Setsubi/") + kitchen + QStringLiteral("/食器棚.k3d")).isFile());
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("TEXTURE/99MYTX/tile.ktb")));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("PARTS/Setsubi/") + kitchen + QStringLiteral("/tile.bmp")));
    e2e::QuitRealWindow();
}

// Data of another program over the favourites button: it shows the drag target while over it.
TEST(PaletteFavourites, OutsideDataOverTheFavouritesButtonMarksItAsTheTarget) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    MainWindowControls& c = MainWindow::Controls();
    Press(&c.TabStrip1(2), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Textures);
    ImageControl& favourites = c.FavoriteCmd(1);
    Materials().PaletteButtonHover.fill(false);
    QMimeData data;
    data.setText(QStringLiteral("http://127.0.0.1/wall.bmp"));
    struct Case {
        Qt::DropActions offered;
        Qt::DropAction effect;
    };
    for (const Case k : {Case{Qt::LinkAction, Qt::LinkAction},
                         Case{Qt::CopyAction | Qt::LinkAction, Qt::CopyAction}}) {
        QDragEnterEvent enter(QPoint(5, 5), k.offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&favourites, &enter);
        EXPECT_TRUE(enter.isAccepted());
        EXPECT_EQ(enter.dropAction(), k.effect);
        EXPECT_TRUE(Materials().PaletteButtonHover[3]);
        EXPECT_FALSE(favourites.pixmap().isNull());
        QDragLeaveEvent leave;
        QApplication::sendEvent(&favourites, &leave);
        EXPECT_FALSE(Materials().PaletteButtonHover[3]);
        EXPECT_TRUE(favourites.pixmap().isNull());
    }
    // A finished drop puts the normal picture back and keeps the button marked, the pointer being
    // still over it. A fetch under way keeps the library as it was.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&favourites, &enter);
    ASSERT_FALSE(favourites.pixmap().isNull());
    Materials().DownloadRunning = true;
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&favourites, &drop);
    Materials().DownloadRunning = false;
    EXPECT_TRUE(favourites.pixmap().isNull());
    EXPECT_TRUE(Materials().PaletteButtonHover[3]);
    e2e::QuitRealWindow();
}

} // namespace
