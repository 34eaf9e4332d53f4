// The shipped library on the real window: every tab of the parts, texture and colour palettes
// is shown, its thumbnails scrolled through page by page, and every item the program folder
// holds for the tab turns up in a cell with a picture of its own, never the picture of an
// unreadable file.
#include "PaletteWindow.h"
#include "RealWindow.h"

#include "materials/MaterialsState.h"
#include "materials/PaletteItems.h"
#include "shell/MainWindow_controls.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/PaletteClass.h"

#include <controls/ImageControl.h>
#include <controls/SCL3DCR.h>
#include <controls/Tab3DCR3.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <QCheckBox>
#include <QDirIterator>
#include <QImage>
#include <QSet>

using namespace tessaline;

namespace {

using e2e::Press;

// The palette draws an item whose file it cannot read as a grey cell crossed in red.
bool IsErrorCross(const QImage& img) {
    if (img.width() < 20 || img.height() < 20)
        return false;
    const QColor corner = img.pixelColor(8, 8), edge = img.pixelColor(img.width() / 2, 2);
    return corner.red() > 150 && corner.green() < 90 && edge == QColor(170, 170, 170);
}

// The files of a library tab's folders, as the palette lists them, by name.
QSet<QString> FilesOfTab(const PaletteClass& m, int16_t tab, const QStringList& patterns) {
    QSet<QString> names;
    for (int16_t i = 0; i < m.TabPathNum(tab); ++i) {
        QDirIterator it(m.TabPath(tab, i), patterns, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            names << QFileInfo(it.next()).fileName();
    }
    return names;
}

struct KindWalk {
    int16_t picture; // the kind picture's index on the palette's left
    PaletteKind type; // the palette type it shows
    int16_t strip;   // its tab strip
    QStringList patterns;
};

TEST(PaletteLibrary, EveryItemOfEveryTabShowsItsPicture) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    MainWindowControls& c = MainWindow::Controls();
    PaletteClass& m = MainWindow::PaletteModel();
    const KindWalk kinds[] = {
        {1, PaletteKind::Parts, 2, {"*.k3d"}},
        {2, PaletteKind::Textures, 1, {"*.bmp", "*.ktb"}},
        {3, PaletteKind::Colours, 0, {"*.qwc"}},
    };
    QMap<int16_t, int> itemsOfKind;
    for (const KindWalk& k : kinds) {
        SCOPED_TRACE(::testing::Message() << "palette type " << StoredNumber(k.type));
        Press(&c.TabStrip1(k.picture), QPoint(5, 5));
        ASSERT_EQ(Shell().PaletteType, k.type);
        controls::Tab3DCR3& strip = c.TabStrip2(k.strip);
        // The special tabs in front list the user's own files, the searches and the history.
        const QStringList special{QStringLiteral("検索結果"), QStringLiteral("ｲﾝﾀｰﾈｯﾄ検索"),
                                  QStringLiteral("お気に入り"), QStringLiteral("使用中"),
                                  QStringLiteral("履歴"), QStringLiteral("ｽﾀｲﾙ別")};
        int libraryTabs = 0;
        for (int16_t tab = 0; tab < strip.TabCount(); ++tab) {
            if (special.contains(strip.TabCaption(tab)))
                continue;
            ++libraryTabs;
            SCOPED_TRACE(strip.TabCaption(tab).toStdString());
            Press(&strip, strip.TabRect(tab).center() - QPoint(10, 0));
            ASSERT_EQ(m.TabPos(), tab);
            ASSERT_EQ(m.CurPopupItemPos(), 0) << "the tab opens on everything it holds";
            const QSet<QString> expected = FilesOfTab(m, tab, k.patterns);
            EXPECT_FALSE(expected.isEmpty());
            QSet<QString> seen;
            controls::SCL3DCR* bar = c.VScroll1;
            ASSERT_TRUE(bar);
            for (int32_t row = 0;; ++row) {
                if (row > 0) {
                    if (!bar->isEnabled() || row > bar->Max())
                        break;
                    bar->SetValue(row);
                    QTest::qWait(10);
                }
                for (int16_t i = 0; i < MainWindow::kPaletteCells; ++i) {
                    if (!c.Img(i).isVisible())
                        continue;
                    const QString name = m.CurFileName(Materials().PalFilePt + i);
                    SCOPED_TRACE(name.toStdString());
                    const QImage shown = c.Img(i).pixmap().toImage();
                    ASSERT_FALSE(shown.isNull());
                    EXPECT_FALSE(IsErrorCross(shown));
                    EXPECT_FALSE(c.FName(i).text().isEmpty());
                    seen << name;
                }
                if (row == 0 && !bar->isEnabled())
                    break;
            }
            EXPECT_EQ(seen, expected);
            itemsOfKind[StoredNumber(k.type)] += int(seen.size());
        }
        EXPECT_GE(libraryTabs, 3);
    }
    // What the library promises: forty parts and more, twenty textures and more, the colours.
    EXPECT_GE(itemsOfKind[3], 40);
    EXPECT_GE(itemsOfKind[2], 20);
    EXPECT_GE(itemsOfKind[1], 20);
    e2e::QuitRealWindow();
}

// The parts palette's tabs of the library list from the catalogue, which a fresh user's
// catalogue copies from the installed master: ticking 人気順に表示 lists each tab's files in
// the ranking's order (no counts kept yet: by name, in the catalogue's upper case), unticking
// lists them in the catalogue's own order (each sub-folder in turn) again.
TEST(PaletteLibrary, ThePopularityOrderRelistsTheLibraryTabs) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    MainWindowControls& c = MainWindow::Controls();
    PaletteClass& m = MainWindow::PaletteModel();
    Press(&c.TabStrip1(1), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Parts);
    QCheckBox* box = c.PopularitySortCheckPrt;
    ASSERT_TRUE(box);
    ASSERT_FALSE(box->isChecked());
    const auto listed = [&] {
        QStringList names;
        for (int32_t i = 0; i < m.CurFileNum(); ++i)
            names << m.CurFileName(i);
        return names;
    };
    const auto byName = [](QStringList names) {
        std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
            return a.toUpper().toUtf8() < b.toUpper().toUtf8();
        });
        return names;
    };
    controls::Tab3DCR3& strip = c.TabStrip2(2);
    int reordered = 0, tabs = 0;
    for (int16_t tab = 0; tab < strip.TabCount(); ++tab) {
        Press(&strip, strip.TabRect(tab).center() - QPoint(10, 0));
        ASSERT_EQ(m.TabPos(), tab);
        if (!m.CurUseDB())
            continue;
        SCOPED_TRACE(strip.TabCaption(tab).toStdString());
        const QStringList own = listed();
        // The favourites' tab of a user with none is empty.
        if (own.size() < 2)
            continue;
        ++tabs;
        struct Step {
            bool ticked;
            QStringList expected;
        };
        for (const Step& step : {Step{true, byName(own)}, Step{false, own}}) {
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
            ASSERT_EQ(box->isChecked(), step.ticked);
            QApplication::processEvents();
            EXPECT_EQ(listed(), step.expected) << "ticked: " << step.ticked;
        }
        reordered += byName(own) != own;
    }
    EXPECT_GE(tabs, 3);
    EXPECT_GE(reordered, 1) << "a tab whose sub-folders' files are not in name order";
    e2e::QuitRealWindow();
}

} // namespace

