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

void Release(QWidget* w, QPoint at) {
    e2e::ClickAt(w, at);
}

TEST(PaletteFavourites, FavouritesDropsSearchAndPopularityOnTheRealWindow) {
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString root = data.path() + u'/';
    for (const char* kind : {"PARTS", "TEXTURE", "COLOR"})
        CopyTree(QStringLiteral(TL_DATA_DIR) + QString::fromLatin1(kind), root + QString::fromLatin1(kind));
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
