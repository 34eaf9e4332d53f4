/*
 * Works out where the parts of the main window go and fills the backgrounds of its palettes.
 * ComputeMainLayout is plain arithmetic from an input record to a result record and touches no
 * widget. LayoutMainWindow measures the live controls, runs that arithmetic and applies the top
 * row from it. The two paint functions draw the stored fill pictures into the palette panels' own
 * images and leave them alone while a picture is missing.
 */
#include "app/qw_main/layout.h"

#include "app/MainWindow_palettes.h"
#include "app/StartupState.h"
#include "materials/qw_main/navi.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"

#include <controls/Bar3DCR3.h>
#include <controls/ImageControl.h>
#include <controls/Tab3DCR3.h>
#include <qtforms/PictureBox.h>

#include <QFrame>
#include <QPainter>

namespace tessaline::QW_MAIN {

// Fills the result from top to bottom, later rectangles building on earlier ones, so the order of
// the blocks matters. Without height left for the view area it returns early, with just the top
// row and H set.
MainLayout ComputeMainLayout(const MainLayoutInput& in) {
    MainLayout r;
    const int W = in.ScaleWidth;
    // The top row.
    r.ToolBarWidth = W;
    // One pixel stays free on either side: with a width of 1000, a navi base of 200 and a modeling
    // bar of 28, the tab starts at 201, is 770 wide and ends before 971, while the bar's space
    // starts at 972.
    r.FloorTab = QRect(in.NaviBaseWidth + 1, in.FloorTabTop,
                       W - in.NaviBaseWidth - in.ModelingWidth - 2, in.FloorTabHeight);
    r.ViewAreaTop = int16_t(in.FloorTabHeight + in.ToolBarHeight);
    r.FloorTabLeftLine = QLine(in.NaviBaseWidth, in.FloorTabTop, in.NaviBaseWidth,
                               in.FloorTabTop + in.FloorTabHeight);
    r.H = int16_t(in.ScaleHeight - in.ToolBarHeight - in.StatusBarHeight - in.FloorTabHeight);
    r.PlaceViewArea = r.H > 0;
    if (!r.PlaceViewArea)
        return r;
    const int H = r.H, P = kPaletteHeight;
    const bool walk = in.PaletteType == PaletteKind::Walk;
    const bool packOneTab = in.PaletteType == PaletteKind::LightAndBackPack && in.TabNum == 1;

    // The incoming size is kept when the view area is no higher than the palette, since
    // subtracting P would leave nothing.
    QSize split = in.SplitSize;
    if (H > P)
        split = QSize(W - in.NaviPanelWidth - in.ModelingWidth, H - P);
    r.Split = QRect(QPoint(in.NaviPanelWidth, r.ViewAreaTop), split);
    r.ShowPaletteArea = !walk;
    r.ModelingToolBar = QRect(r.Split.left() + r.Split.width(), in.ToolbarHeight - 5, 28,
                              in.FloorTabHeight + r.Split.height() + 4);
    // Top plus height is the first free row below the split; QRect's bottom() would be one less.
    const int paletteTop = r.Split.top() + r.Split.height();
    if (in.NaviTypeNo == 1) {
        r.PaletteSwitchStrip = true;
        r.PaletteDispSwPanel = QRect(0, paletteTop, 15, P);
        r.PalettePanel = QRect(in.NaviMinWidth + 1, paletteTop, W - in.NaviMinWidth - 1, P);
    } else {
        r.PalettePanel = QRect(0, paletteTop, W, P);
    }
    const int PW = r.PalettePanel.width();

    // Inside the palette.
    r.TabStrip1 = QPoint(0, 0);
    r.PicSel012 = QPoint(in.TabStrip1Width, 0);
    r.PicSel3 = QRect(0, 0, 234, P);
    // With a single pack tab the second tab strip takes no space, so the picture gets the full
    // palette height.
    const int picture1Height = packOneTab ? P : P - in.TabStrip2Height;
    for (int i = 0; i < 6; ++i) {
        const int left = i < 3 ? in.TabStrip1Width + in.PicSelWidth[size_t(i)] : r.PicSel3.width();
        r.TabStrip2[size_t(i)] = QRect(left, 0, in.TabStrip2Width[size_t(i)], in.TabStrip2Height);
    }
    const QRect& tab0 = r.TabStrip2[0];
    r.Picture1 = QRect(tab0.left(), packOneTab ? tab0.top() : tab0.top() + tab0.height(),
                       in.Picture1Width, picture1Height);
    // The incoming widths hold unless the window is wider than the scroll bar and the first tab
    // strip together; then the picture and strips are stretched to the palette.
    r.RefreshPalette = in.VScrollWidth + in.TabStrip1Width < W;
    if (r.RefreshPalette) {
        const int packRight = r.PicSel3.left() + r.PicSel3.width();
        // For a palette 1000 wide and a scroll bar of 17, a bulk change pack gets 1000 - 234 - 2 -
        // 17 = 747, while the light and back pack gets 749, without the 2 pixels of space.
        if (IsBulkChangePack(in.PaletteType))
            r.Picture1.setRect(packRight, r.Picture1.top(),
                               PW - r.PicSel3.width() - 2 - in.VScrollWidth, picture1Height);
        else if (in.PaletteType == PaletteKind::LightAndBackPack)
            r.Picture1.setRect(packRight, r.Picture1.top(),
                               PW - r.PicSel3.width() - in.VScrollWidth, picture1Height);
        else
            r.Picture1.setRect(r.PicSel012.x() + in.PicSelWidth[1], r.Picture1.top(),
                               PW - in.TabStrip1Width - in.PicSelWidth[0] - 2 - in.VScrollWidth,
                               picture1Height);
        // setWidth keeps the left edge, so the positions set earlier stay valid.
        for (int i = 0; i < 6; ++i)
            r.TabStrip2[size_t(i)].setWidth(i < 3 ? PW - in.PicSelWidth[0] - in.TabStrip1Width
                                                  : PW - r.PicSel3.width());
    }
    r.OwnScrollBar = packOneTab;
    if (packOneTab)
        r.VScroll1 = QRect(PW - in.VScrollWidth, r.TabStrip2[0].top(), in.VScrollWidth,
                           r.Picture1.height());

    // A hidden palette gives its height back: the split takes all of H, and the modeling bar is
    // computed again to match.
    r.PaletteShown = in.PalettePlace != 0;
    if (!r.PaletteShown) {
        r.Split = QRect(in.NaviPanelWidth, r.Split.top(),
                        W - in.NaviPanelWidth - in.ModelingWidth, H);
        r.ModelingToolBar = QRect(r.Split.width() + in.NaviPanelWidth, in.ToolbarHeight - 5, 28,
                                  in.FloorTabHeight + H + 5);
    }
    return r;
}

namespace {
MainWindowControls& C() { return MainWindow::Controls(); }
} // namespace

void LayoutMainWindow() {
    MainWindowForm& w = MainWindow::form();
    MainWindowControls& c = C();
    const int W = w.ClientArea->width();
    c.MainToolBar->setGeometry(0, 0, W, c.MainToolBar->height());
    // Done before the navi base is measured, so a width it sets counts in this same pass.
    LayoutNaviPanel();
    MainLayoutInput in;
    in.ScaleWidth = W;
    in.ToolBarHeight = c.MainToolBar->height();
    in.FloorTabTop = c.FloorTab->y();
    in.FloorTabHeight = c.FloorTab->height();
    in.NaviBaseWidth = c.NaviBase->width();
    in.ModelingWidth = c.ModelingToolBar->width();
    // The input carries no window height here, so only the results set ahead of the height test
    // are used below.
    const MainLayout r = ComputeMainLayout(in);
    c.FloorTab->setGeometry(r.FloorTab);
    Startup().ViewAreaTop = r.ViewAreaTop;
    const QLine& line = r.FloorTabLeftLine;
    c.FloorTabLeftLine->setGeometry(line.x1(), line.y1(), 1, line.y2() - line.y1());
}

void PaintPalettePanel() {
    MainWindowControls& c = C();
    PictureBox& panel = *MainWindow::form().PalettePanel;
    const QImage& tile = Startup().PaletteFillPicture;
    QImage& image = panel.Image();
    if (tile.isNull() || image.isNull())
        return;
    // The fill starts one pixel to the right of the tab strip.
    const int x0 = c.TabStrip1(1).width() + 1;
    const int width = panel.width() - x0;
    if (width <= 0)
        return;
    // Whole squares first, then one narrower piece: at a palette height of 100, a width of 250
    // gives two squares and a rest of 50. The last tile is squeezed into the rest, not cut off.
    const int n = width / kPaletteHeight, rest = width % kPaletteHeight;
    QPainter p(&image);
    for (int i = 0; i < n; ++i)
        p.drawImage(QRect(x0 + kPaletteHeight * i, 0, kPaletteHeight, kPaletteHeight), tile);
    if (rest > 0)
        p.drawImage(QRect(x0 + kPaletteHeight * n, 0, rest, kPaletteHeight), tile);
}

void PaintWalkPalettePanel() {
    PictureBox& panel = *C().WalkPalettePanel;
    const QImage& band = Startup().WalkPaletteFillPicture[0];
    QImage& image = panel.Image();
    if (band.isNull() || image.isNull())
        return;
    const int H = panel.height(), W = panel.width();
    QPainter p(&image);
    // The bound is inclusive so that a partial band covers the right edge: a width of 100 gives i
    // from 0 to 4, reaching 110, and the painter clips what lies outside.
    for (int i = 0; i <= W / 22; ++i)
        p.drawImage(QRect(22 * i, 0, 22, H), band);
}

} // namespace tessaline::QW_MAIN
