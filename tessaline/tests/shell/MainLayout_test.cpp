// The main window's layout arithmetic: one table of window sizes, palette shown or folded,
// navigation types and the heights at which the view area stops growing or is not placed.
#include "app/qw_main/layout.h"

#include <gtest/gtest.h>

using namespace tessaline::QW_MAIN;
using tessaline::PaletteKind;

namespace {

// The window as the program builds it: toolbar 32, floor tabs 25 high at top 32, status bar
// 20, navigation panel 138 wide, palette header panels 130/202/195, tab picture 30 wide.
MainLayoutInput Window(int width, int height) {
    MainLayoutInput in;
    in.ScaleWidth = width;
    in.ScaleHeight = height;
    in.ToolBarHeight = 32;
    in.ToolbarHeight = 32;
    in.StatusBarHeight = 20;
    in.FloorTabTop = 32;
    in.FloorTabHeight = 25;
    in.NaviBaseWidth = 138;
    in.NaviPanelWidth = 138;
    in.ModelingWidth = 28;
    in.PaletteType = PaletteKind::Parts;
    in.PalettePlace = 1;
    in.NaviMinWidth = 22;
    in.TabNum = 3;
    in.TabStrip1Width = 30;
    in.TabStrip2Height = 25;
    in.VScrollWidth = 45;
    in.PicSelWidth = {130, 202, 195};
    // The sizes the controls have before the layout. A result shows 400 x 300, 500 or one of 11 to
    // 16 only where the layout leaves that size alone, as in the row with H of 110 and the row too
    // narrow to refresh.
    in.SplitSize = QSize(400, 300);
    in.Picture1Width = 500;
    in.TabStrip2Width = {11, 12, 13, 14, 15, 16};
    return in;
}

// split, modeling, palette and paletteShown count only when placed is true; the loop skips them
// otherwise.
struct Row {
    const char* what;
    MainLayoutInput in;
    bool placed;
    QRect split, modeling, palette;
    bool paletteShown;
};

// Edits a copy, so the caller's input stays as it was. The plain function pointer takes only
// lambdas without captures.
MainLayoutInput With(MainLayoutInput in, void (*edit)(MainLayoutInput&)) {
    edit(in);
    return in;
}

// For 1200 x 900, H is 823: the splitter gets 823 - 110 = 713 in height and 1200 - 138 - 28 = 1034
// in width, and the palette starts at 57 + 713 = 770. The modelling bar starts 30 above the
// splitter, at 27, and ends one pixel above the palette (27 + 742 = 769). With the palette folded
// it reaches down to the status bar: 27 + 653 = 680 in the 700 high window.
TEST(MainLayout, ViewAreaModellingBarAndPaletteByWindowSize) {
    // H = height - 32 - 20 - 25.
    const Row rows[] = {
        {"1200 x 900", Window(1200, 900), true, {138, 57, 1034, 713}, {1172, 27, 28, 742},
         {0, 770, 1200, 110}, true},
        {"800 x 600", Window(800, 600), true, {138, 57, 634, 413}, {772, 27, 28, 442},
         {0, 470, 800, 110}, true},
        {"folded navigation panel",
         With(Window(1000, 700), [](MainLayoutInput& i) { i.NaviPanelWidth = 0; }), true,
         {0, 57, 972, 513}, {972, 27, 28, 542}, {0, 570, 1000, 110}, true},
        {"palette folded: the view area takes its 110 pixels",
         With(Window(1000, 700), [](MainLayoutInput& i) { i.PalettePlace = 0; }), true,
         {138, 57, 834, 623}, {972, 27, 28, 653}, {0, 570, 1000, 110}, false},
        {"compact navigation: the palette starts right of the switch strip",
         With(Window(1000, 700), [](MainLayoutInput& i) {
             // Type 1 starts the palette at 22 + 1 = 23, so its width is 1000 - 23 = 977; in the
             // other placed rows it starts at 0.
             i.NaviTypeNo = 1;
             i.NaviPanelWidth = 22;
         }),
         true, {22, 57, 950, 513}, {972, 27, 28, 542}, {23, 570, 977, 110}, true},
        // H = 111: the last height at which the splitter still grows (to 1 pixel).
        {"H just above 110", Window(1000, 188), true, {138, 57, 834, 1}, {972, 27, 28, 30},
         {0, 58, 1000, 110}, true},
        {"H of 110 keeps the splitter's size", Window(1000, 187), true, {138, 57, 400, 300},
         {538, 27, 28, 329}, {0, 357, 1000, 110}, true},
        {"H below 110, palette folded: the whole H",
         With(Window(1000, 150), [](MainLayoutInput& i) { i.PalettePlace = 0; }), true,
         {138, 57, 834, 73}, {972, 27, 28, 103}, {0, 357, 1000, 110}, false},
        {"H of 0 places nothing", Window(1000, 77), false, {}, {}, {}, true},
        {"H below 0 places nothing", Window(1000, 40), false, {}, {}, {}, true},
    };
    for (const Row& r : rows) {
        const MainLayout l = ComputeMainLayout(r.in);
        SCOPED_TRACE(r.what);
        // The top row is placed whatever the height.
        EXPECT_EQ(l.ToolBarWidth, r.in.ScaleWidth);
        // Placed by the base width of 138, not by NaviPanelWidth: x stays 139 in the rows with a
        // panel width of 0 or 22. At 1200 wide the tabs are 1032 wide and end at 1171, one pixel
        // short of the modelling bar.
        EXPECT_EQ(l.FloorTab, QRect(139, 32, r.in.ScaleWidth - 138 - 28 - 2, 25));
        EXPECT_EQ(l.FloorTabLeftLine, QLine(138, 32, 138, 57));
        EXPECT_EQ(l.ViewAreaTop, 57);
        EXPECT_EQ(l.PlaceViewArea, r.placed);
        if (!r.placed)
            continue;
        EXPECT_EQ(l.Split, r.split);
        EXPECT_EQ(l.ModelingToolBar, r.modeling);
        // The rectangle is computed for a folded palette too; only PaletteShown tells the two
        // cases apart.
        EXPECT_EQ(l.PalettePanel, r.palette);
        EXPECT_EQ(l.PaletteShown, r.paletteShown);
        EXPECT_EQ(l.PaletteSwitchStrip, r.in.NaviTypeNo == 1);
        if (l.PaletteSwitchStrip) {
            EXPECT_EQ(l.PaletteDispSwPanel, QRect(0, r.palette.top(), 15, 110));
        }
    }
}

struct PaletteRow {
    const char* what;
    PaletteKind kind;
    int16_t tabs;
    int width;
    QRect picture1;
    int folderTabs012, folderTabs345;
    bool refreshed, ownScrollBar;
    bool showsArea;
};

TEST(MainLayout, ThumbnailAreaAndFolderTabsByPaletteKind) {
    const PaletteRow rows[] = {
        // Right of the colour/texture/parts header: 30 + 202; 1000 - 30 - 130 - 2 - 45.
        {"colour palette",
         PaletteKind::Parts,
         3,
         1000,
         {232, 25, 793, 85},
         840,
         766,
         true,
         false,
         true},
        {"walk palette keeps its area hidden",
         PaletteKind::Walk,
         3,
         1000,
         {232, 25, 793, 85},
         840,
         766,
         true,
         false,
         false},
        {"exterior bulk change",
         PaletteKind::ExteriorPack,
         3,
         1000,
         {234, 25, 1000 - 234 - 2 - 45, 85},
         840,
         766,
         true,
         false,
         true},
        {"interior bulk change",
         PaletteKind::InteriorPack,
         3,
         1000,
         {234, 25, 719, 85},
         840,
         766,
         true,
         false,
         true},
        {"pack with tabs: no 2-pixel gap",
         PaletteKind::LightAndBackPack,
         2,
         1000,
         {234, 25, 721, 85},
         840,
         766,
         true,
         false,
         true},
        {"pack with one tab: full height, own scroll bar",
         PaletteKind::LightAndBackPack,
         1,
         1000,
         {234, 0, 721, 110},
         840,
         766,
         true,
         true,
         true},
        // 45 + 30 = 75 is not below 75: areas and tabs keep their widths.
        {"too narrow to refresh",
         PaletteKind::Parts,
         3,
         75,
         {160, 25, 500, 85},
         11,
         14,
         false,
         false,
         true},
    };
    for (const PaletteRow& r : rows) {
        SCOPED_TRACE(r.what);
        MainLayoutInput in = Window(r.width, 700);
        in.PaletteType = r.kind;
        in.TabNum = r.tabs;
        const MainLayout l = ComputeMainLayout(in);
        ASSERT_TRUE(l.PlaceViewArea);
        // Below the folder tabs the area is 110 - 25 = 85 high. In the pack rows its width is 1000
        // - 234 - 45 = 721, or 719 where the 2-pixel gap applies.
        EXPECT_EQ(l.Picture1, r.picture1);
        // At 1000 wide, strip 0 gets 1000 - 160 = 840 and strip 3 gets 1000 - 234 = 766. The row
        // too narrow to refresh keeps 11 and 14 from Window.
        EXPECT_EQ(l.TabStrip2[0].width(), r.folderTabs012);
        EXPECT_EQ(l.TabStrip2[3].width(), r.folderTabs345);
        EXPECT_EQ(l.RefreshPalette, r.refreshed);
        EXPECT_EQ(l.OwnScrollBar, r.ownScrollBar);
        // The walk row has the same geometry as the colour row; only this flag differs.
        EXPECT_EQ(l.ShowPaletteArea, r.showsArea);
        if (r.ownScrollBar) {
            // Picture1 ends at 234 + 721 = 955, just where the scroll bar starts: 1000 - 45.
            EXPECT_EQ(l.VScroll1, QRect(r.width - 45, 0, 45, 110));
        }
        // Folder tabs against their header panels, at the palette's top.
        EXPECT_EQ(l.TabStrip2[0].topLeft(), QPoint(160, 0));
        // 30 + 202 here, 30 + 195 for the next: each of the first three strips starts at the tab
        // picture's width plus its header's width, in every row, whatever the palette kind or
        // window width.
        EXPECT_EQ(l.TabStrip2[1].topLeft(), QPoint(232, 0));
        EXPECT_EQ(l.TabStrip2[2].topLeft(), QPoint(225, 0));
        for (int i = 3; i < 6; ++i)
            EXPECT_EQ(l.TabStrip2[size_t(i)].topLeft(), QPoint(234, 0)) << i;
        EXPECT_EQ(l.PicSel012, QPoint(30, 0));
        EXPECT_EQ(l.PicSel3, QRect(0, 0, 234, 110));
    }
}

} // namespace
