// The palette strip's scrolling and the selections made by program on a loaded window: a thumb
// drag gives up a selection scrolled far away and the change that ends it draws nothing more; a
// selection by index, by file name (case ignored, the first of two) or a scroll by folder pattern
// moves the strip to the item's row; after a change of the library folders each kind starts on
// its own tab again.
#include "MainWindowFixture.h"

#include "materials/MainWindow_navi.h"
#include "materials/MaterialsState.h"
#include "materials/PaletteDropHooks.h"
#include "materials/PaletteEyedropper.h"
#include "materials/PaletteItems.h"
#include "materials/PaletteFolders.h"
#include "materials/PaletteTabs.h"
#include "shell/MainWindow_controls.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/MainWindow_palette_mode.h"
#include "ui/PaletteClass.h"

#include <controls/ImageControl.h>
#include <controls/SCL3DCR.h>
#include <controls/Tab3DCR3.h>
#include <qtforms/PictureBox.h>

#include <QPainter>
#include <QSignalBlocker>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

// A listed tab of n files named f0000.bmp ... in two folders.
void ListFiles(int32_t n) {
    // The start's parts palette has no tab over this window's empty library; the colour
    // palette has its own.
    MainWindow::SelectPaletteMode(PaletteRequest::Colours);
    PaletteClass& m = MainWindow::PaletteModel();
    m.SetCurFileNum(n);
    for (int32_t i = 0; i < n; ++i) {
        m.SetCurFileName(i, QStringLiteral("f%1.bmp").arg(i, 4, 10, QLatin1Char('0')));
        m.SetCurFilePathNo(i, -1);
        m.SetCurAbsolutePath(i, i < n / 2 ? QStringLiteral("/lib/PARTS/Zore/01家具")
                                          : QStringLiteral("/lib/PARTS/Exterior/03鉢植え"));
    }
    Materials().PaletteTabsReady = 1;
    controls::SCL3DCR* bar = MainWindow::Controls().VScroll1;
    const QSignalBlocker quiet(bar);
    bar->setMaximum(n);
    bar->SetValue(0);
}

// The bar's thumb on a row, without the events its move raises.
void MoveBarQuietly(int32_t row) {
    controls::SCL3DCR* bar = MainWindow::Controls().VScroll1;
    const QSignalBlocker quiet(bar);
    bar->SetValue(row);
}

TEST_F(LoadedMainWindow, ThumbDragGivesUpAFarSelectionAndTheEndingChangeDrawsNothing) {
    ListFiles(400);
    // 1000 pixels lay out 14 cells a row.
    MainWindow::Controls().Picture1->resize(1000, MainWindow::Controls().Picture1->height());
    const std::pair<int32_t, int32_t> cases[] = {{40, -1}, {42, 42}, {140, -1}};
    for (const auto& [selected, after] : cases) {
        SCOPED_TRACE(selected);
        Materials().PalCols = 14;
        Materials().PalSelFile = selected;
        MoveBarQuietly(3);
        MainWindow::VScroll1_Scroll();
        EXPECT_EQ(Materials().PalFilePt, 42);
        EXPECT_EQ(Materials().PalSelFile, after);
        EXPECT_TRUE(Materials().SkipScrollChange);
        Materials().PalFilePt = -5;
        MainWindow::VScroll1_Change();
        EXPECT_EQ(Materials().PalFilePt, -5) << "the change after the drag does nothing";
        EXPECT_FALSE(Materials().SkipScrollChange);
    }
}

// Before the strip is laid out and drawn, the bar's events still move the first item with the
// bar's row and give up a far selection; only the drawing waits for the strip.
TEST_F(LoadedMainWindow, TheScrollBarsEventsFollowTheBarBeforeTheStripIsShown) {
    ListFiles(400);
    Materials().PaletteTabsReady = 0;
    Materials().PalCols = 14;
    Materials().PalSelFile = 40;
    Materials().SkipScrollChange = false;
    MoveBarQuietly(3);
    MainWindow::VScroll1_Scroll();
    EXPECT_EQ(Materials().PalFilePt, 42);
    EXPECT_EQ(MainWindow::PaletteModel().CurPopupItemFilePt(), 42);
    EXPECT_EQ(Materials().PalSelFile, -1);
    EXPECT_TRUE(Materials().SkipScrollChange) << "the change that ends the drag is passed over";
    MainWindow::VScroll1_Change();
    EXPECT_FALSE(Materials().SkipScrollChange);
    MoveBarQuietly(5);
    MainWindow::VScroll1_Change();
    EXPECT_EQ(Materials().PalFilePt, 70);
    EXPECT_EQ(MainWindow::PaletteModel().CurPopupItemFilePt(), 70);
    Materials().PaletteTabsReady = 1;
}

// The bar set from the item count: its value is the top row and its maximum the last row (never
// below the top row), set in the order that keeps the value inside the bar's range, so a list
// that shrank under a page far down still shows that page; a list of one row at the top turns the
// bar off and leaves its maximum and value as they were.
TEST_F(LoadedMainWindow, TheScrollBarTakesTheTopRowWhateverMaximumItHadBefore) {
    struct Case {
        int32_t count, filePt, maxBefore, valueBefore;
        int32_t maxAfter, valueAfter;
        bool enabled;
    } const cases[] = {
        {17, 24, 1, 0, 3, 3, true},  // the list shrank: the top row is past the last one
        {40, 16, 5, 5, 4, 2, true},  // a page further up
        {17, 0, 7, 0, 2, 0, true},
        {16, 8, 0, 0, 1, 1, true},
        {5, 0, 7, 4, 7, 4, false},   // one row at the top
    };
    ListFiles(40);
    controls::SCL3DCR* bar = MainWindow::Controls().VScroll1;
    Materials().PalCols = 8;
    Materials().PalRows = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " items from " << c.filePt);
        MainWindow::PaletteModel().SetCurFileNum(c.count);
        Materials().PalFilePt = int16_t(c.filePt);
        {
            const QSignalBlocker quiet(bar);
            bar->SetMax(c.maxBefore);
            bar->SetValue(c.valueBefore);
        }
        MainWindow::ScrollSet();
        EXPECT_EQ(bar->Max(), c.maxAfter);
        EXPECT_EQ(bar->Value(), c.valueAfter);
        EXPECT_EQ(bar->isEnabled(), c.enabled);
    }
    Materials().PalFilePt = 0;
}

TEST_F(LoadedMainWindow, SelectionsByProgramScrollToTheItemsRow) {
    ListFiles(400);
    MainWindow::Mai_SelectPaletteFromIndex(0);
    const int32_t perRow = std::max<int32_t>(Materials().PalCols, 1);
    controls::SCL3DCR* bar = MainWindow::Controls().VScroll1;

    MainWindow::Mai_SelectPaletteFromIndex(123);
    EXPECT_EQ(Materials().PalSelFile, 123);
    EXPECT_EQ(bar->Value(), 123 / perRow);
    EXPECT_EQ(Materials().PalFilePt, perRow * (123 / perRow));

    // The name is compared without the folder and whatever its case.
    MainWindow::Mai_SelectPaletteFromFileName(QStringLiteral("C:\\tex\\F0300.BMP"));
    EXPECT_EQ(Materials().PalSelFile, 300);
    MainWindow::Mai_SelectPaletteFromFileName(QStringLiteral("/x/nothing.bmp"));
    EXPECT_EQ(Materials().PalSelFile, 300) << "no match changes nothing";

    // A folder pattern scrolls to the first match and keeps the selection.
    MainWindow::Mai_ScrollPaletteWithKeyWord(QStringLiteral("*Exterior*"), QStringLiteral("*鉢植え*"));
    EXPECT_EQ(Materials().PalFilePt, perRow * (200 / perRow));
    EXPECT_EQ(Materials().PalSelFile, 300);

    // A palette that shows no tab (an empty library) selects and scrolls to nothing.
    PaletteClass& palette = MainWindow::PaletteModel();
    const int16_t tab = palette.TabPos();
    palette.SetTabPos(-1);
    EXPECT_NO_THROW(MainWindow::Mai_SelectPaletteFromFileName(QStringLiteral("C:\\tex\\F0100.BMP")));
    EXPECT_NO_THROW(MainWindow::Mai_ScrollPaletteWithKeyWord(QStringLiteral("*"), QStringLiteral("*")));
    EXPECT_EQ(Materials().PalSelFile, 300);
    palette.SetTabPos(tab);
}

// The selected cell is marked by a red frame two pixels wide over the edge of its picture: the
// picture keeps its place and size, and the frame goes with the selection.
TEST_F(LoadedMainWindow, TheSelectedCellsFrameLiesOverItsPicture) {
    ListFiles(40);
    MainWindowControls& c = MainWindow::Controls();
    QPixmap picture(40, 40);
    picture.fill(Qt::blue);
    {
        QPainter p(&picture);
        p.fillRect(2, 0, 1, 40, Qt::green); // a column that shows where the picture lies
    }
    for (int16_t i : {3, 4}) {
        c.Img(i).setPixmap(picture);
        c.Img(i).resize(40, 40);
        c.Img(i).show();
    }
    struct Pixel {
        QPoint at;
        QColor selected, unselected;
    };
    const QColor red(255, 0, 0), blue(0, 0, 255), green(0, 255, 0);
    const Pixel pixels[] = {
        {{0, 20}, red, blue}, {{1, 20}, red, blue}, {{2, 20}, green, green},
        {{3, 20}, blue, blue}, {{20, 1}, red, blue}, {{20, 2}, blue, blue},
        {{38, 20}, red, blue}, {{37, 20}, blue, blue}, {{20, 39}, red, blue},
    };
    const auto check = [&](int16_t cell, bool selected) {
        const QImage shown = c.Img(cell).grab().toImage();
        for (const Pixel& p : pixels)
            EXPECT_EQ(shown.pixelColor(p.at), selected ? p.selected : p.unselected)
                << "cell " << cell << (selected ? " selected" : " not selected") << " at "
                << p.at.x() << "," << p.at.y();
    };
    MainWindow::DispSelect(3);
    check(3, true);
    check(4, false);
    MainWindow::DispSelect(4);
    check(3, false);
    check(4, true);
    MainWindow::DispSelect(-1);
    check(4, false);
}

TEST_F(LoadedMainWindow, TabsAfterAFolderChangeStartOnTheKindsOwnTabs) {
    PaletteClass& m = MainWindow::PaletteModel();
    MainWindow::SelectPaletteMode(PaletteRequest::Textures);
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Textures);
    ASSERT_EQ(MainWindow::CountSearchResultFiles(), 0);
    MainWindow::Pal_SelectTab(0);
    ASSERT_EQ(m.TabPos(), 0);
    MainWindow::Mai_UpdateTab();
    EXPECT_EQ(Shell().PaletteType, PaletteKind::Textures);
    EXPECT_EQ(m.PalPos(), 1);
    EXPECT_EQ(m.TabPos(), 2) << "the texture palette's history tab";
    EXPECT_EQ(MainWindow::Controls().TabStrip2(1).SelectedTab(), 2);
    // Every other kind was put on its start tab for its next showing.
    const std::pair<int16_t, int16_t> starts[] = {
        {0, 1}, {2, int16_t(MainWindow::HasStyleFolder() ? 3 : 2)}, {3, 1}, {4, 1}};
    for (const auto& [kind, tab] : starts) {
        m.SetPalPos(kind);
        EXPECT_EQ(m.TabPos(), tab) << kind;
    }
    m.SetPalPos(1);
}

// A relist of a palette kind that shows no items (the walk and view palettes and the like)
// lists nothing, yet leaves the tabs ready, as every other relist does.
TEST_F(LoadedMainWindow, ARelistOfAKindWithoutItemsLeavesTheTabsReady) {
    const PaletteKind was = Shell().PaletteType;
    for (const PaletteKind kind :
         {PaletteKind::Walk, PaletteKind::ExteriorMaterials, PaletteKind::InteriorMaterials,
          PaletteKind::Lights, PaletteKind::Diagnosis, PaletteKind::Daylight,
          PaletteKind::SetbackCheck, PaletteKind::Arrangement}) {
        SCOPED_TRACE(int(kind));
        Shell().PaletteType = kind;
        Materials().PaletteTabsReady = 0;
        MainWindow::Pal_RefreshItems();
        EXPECT_EQ(Materials().PaletteTabsReady, 1);
    }
    Shell().PaletteType = was;
}

// The walk palette shares the exterior pack's strip: selecting a tab while it is shown takes
// that strip's tab, makes it the current tab of the shared palette index and relists.
TEST_F(LoadedMainWindow, SelectingATabWhileTheWalkPaletteIsShownTakesTheSharedStrip) {
    PaletteClass& m = MainWindow::PaletteModel();
    controls::Tab3DCR3& strip = MainWindow::Controls().TabStrip2(3);
    while (strip.TabCount() < 3)
        strip.AddTab(QStringLiteral("tab %1").arg(strip.TabCount()));
    Shell().PaletteType = PaletteKind::Walk;
    m.SetPalPos(3);
    // The exterior pack's palette as its tab builder leaves it: one item on each tab.
    if (m.TabNum() < strip.TabCount())
        m.SetTabNum(strip.TabCount());
    for (int16_t t = 0; t < m.TabNum(); ++t) {
        m.SetTabPos(t);
        m.SetPopupItemNum(1);
    }
    for (const int16_t tab : {int16_t(2), int16_t(0), int16_t(1)}) {
        SCOPED_TRACE(tab);
        Materials().PaletteTabsReady = 0;
        MainWindow::Pal_SelectTab(tab);
        EXPECT_EQ(m.TabPos(), tab);
        EXPECT_EQ(strip.SelectedTab(), tab);
        EXPECT_EQ(strip.Tag(), QStringLiteral("1"));
        EXPECT_EQ(Materials().PaletteTabsReady, 1) << "relisted";
    }
}

// A tab change passes over the steps that need a strip the window does not have: the current
// item is still listed and the scroll bar's events are taken again afterwards.
TEST_F(LoadedMainWindow, ATabChangeWithoutItsStripStillListsAndFreesTheScrollBar) {
    MainWindow::SelectPaletteMode(PaletteRequest::Colours);
    // 0 is the colour palette's own strip; the window has six, 0 to 5.
    for (const int16_t strip : {int16_t(0), int16_t(6)}) {
        SCOPED_TRACE(strip);
        ASSERT_EQ(MainWindow::Controls().TabStrip2.Exists(strip), strip == 0);
        Materials().PalScrollBusy = true;
        Materials().PaletteTabsReady = 0;
        MainWindow::Pal_TabChanged(strip);
        EXPECT_EQ(Materials().PaletteTabsReady, 1) << "listed";
        EXPECT_FALSE(Materials().PalScrollBusy);
    }
}

} // namespace
