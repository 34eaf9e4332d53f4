// The window's resize: the top row, then the view area, the modelling toolbar and the bottom
// palette by the pixel arithmetic of ComputeMainLayout, then the panes inside the splitter.
#include "shell/MainWindowForm.h"
#include "app/FormEvents.h"

#include "animation/MainWindow_walk.h"
#include "app/StartupState.h"
#include "app/qw_main/layout.h"
#include "materials/MainWindow_navi.h"
#include "materials/MaterialsState.h"
#include "materials/Tex_Tile.h"
#include "materials/qw_main/navi.h"
#include "shell/FollowsMainWindow.h"
#include "shell/MainWindow_controls.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/MainWindow_palette_mode.h"
#include "ui/NaviInfoClass.h"
#include "ui/PaletteClass.h"
#include "view/MainWindow_view.h"
#include "view/ViewState.h"

#include <controls/Bar3DCR3.h>
#include <controls/ImageControl.h>
#include <controls/SCL3DCR.h>
#include <controls/Tab3DCR3.h>
#include <qtforms/PictureBox.h>

#include <QStatusBar>

namespace tessaline {

namespace {

// Takes one snapshot of the sizes ComputeMainLayout works from and moves nothing itself.
// ClientArea is used unchecked, so StartupResize tests for it first.
QW_MAIN::MainLayoutInput MeasureWindow(MainWindowForm& w, MainWindowControls& c) {
    QW_MAIN::MainLayoutInput in;
    // isHidden does not depend on the window being shown, so a layout made before that still
    // counts the bar's height; isVisible would give 0 there.
    const int statusBar = w.MainStatusBar && !w.MainStatusBar->isHidden()
                              ? w.MainStatusBar->height()
                              : 0;
    in.ScaleWidth = w.ClientArea->width();
    // The status bar's height is added to the client area and also passed separately: a client
    // height of 700 with a bar of 22 gives 722 and 22, a hidden bar 700 and 0.
    in.ScaleHeight = w.ClientArea->height() + statusBar;
    // ToolBarHeight and ToolbarHeight are two fields: the first is the toolbar's present height,
    // the second the value kept in Startup().
    in.ToolBarHeight = c.MainToolBar->height();
    in.ToolbarHeight = Startup().ToolbarHeight;
    in.StatusBarHeight = statusBar;
    in.FloorTabTop = c.FloorTab->y();
    in.FloorTabHeight = c.FloorTab->height();
    in.NaviBaseWidth = c.NaviBase->width();
    in.NaviPanelWidth = Materials().NaviPanelWidth;
    in.ModelingWidth = c.ModelingToolBar->width();
    in.PaletteType = Shell().PaletteType;
    in.PalettePlace = MainWindow::GetPalettePlace();
    in.NaviTypeNo = NaviInfo().NaviTypeNo();
    in.NaviMinWidth = NaviInfo().NaviMinWidth();
    in.TabNum = MainWindow::PaletteModel().TabNum();
    in.TabStrip1Width = c.TabStrip1(1).width();
    in.TabStrip2Height = c.TabStrip2(0).height();
    in.VScrollWidth = c.VScroll1->width();
    for (int16_t i = 0; i < 3; ++i)
        in.PicSelWidth[size_t(i)] = c.Pic_SEL(i).width();
    const auto& split = MainWindow::Split();
    in.SplitSize = QSize(split.Width, split.Height);
    in.Picture1Width = c.Picture1->width();
    for (int16_t i = 0; i < 6; ++i)
        in.TabStrip2Width[size_t(i)] = c.TabStrip2(i).width();
    return in;
}

void PlacePalette(MainWindowControls& c, const QW_MAIN::MainLayout& r) {
    c.TabStrip1(1).move(r.TabStrip1);
    // The first three pictures share one position and keep their own widths, which MeasureWindow
    // reads again at the next resize.
    for (int16_t i = 0; i < 3; ++i)
        c.Pic_SEL(i).move(r.PicSel012);
    c.Pic_SEL(3).setGeometry(r.PicSel3);
    c.Picture1->resize(c.Picture1->width(), r.Picture1.height());
    for (int16_t i = 0; i < 6; ++i)
        c.TabStrip2(i).setGeometry(r.TabStrip2[size_t(i)]);
    c.Picture1->setGeometry(r.Picture1);
    // The refresh waits until the strips and pictures have their new places. The kind is read
    // after Pal_ChangePalette, so the branch follows what that call leaves.
    if (r.RefreshPalette) {
        MainWindow::Pal_ChangePalette(PaletteRequest::Current);
        if (Shell().PaletteType == PaletteKind::Walk)
            MainWindow::Pal_ResizeWalkPalette();
        else
            MainWindow::SelectPaletteMode(PaletteRequest::Current);
    }
    if (r.OwnScrollBar)
        c.VScroll1->setGeometry(r.VScroll1);
    else
        MainWindow::LayoutPaletteScrollBar();
    MainWindow::RaisePaletteOptionPanel();
}

} // namespace

void StartupResize(MainWindowForm& w) {
    if (w.isMinimized() || !w.ShellControls || !w.ClientArea)
        return;
    MainWindowControls& c = *w.ShellControls;
    // This runs before the measuring, so any size it changes is already in the snapshot; swapping
    // the two would lay out from old values.
    QW_MAIN::LayoutMainWindow();
    const QW_MAIN::MainLayout r = QW_MAIN::ComputeMainLayout(MeasureWindow(w, c));
    auto& split = MainWindow::Split();
    if (r.PlaceViewArea) {
        SetLayoutInProgress(1);
        if (r.ShowPaletteArea)
            MainWindow::Mai_SetPaletteVisible(true);
        split.Left = r.Split.left();
        split.Top = r.Split.top();
        split.Resize(r.Split.width(), r.Split.height());
        c.ModelingToolBar->setGeometry(r.ModelingToolBar);
        c.MainToolBar->raise();
        if (r.PaletteSwitchStrip && c.PaletteDispSwPanel)
            c.PaletteDispSwPanel->setGeometry(r.PaletteDispSwPanel);
        w.PalettePanel->setGeometry(r.PalettePanel);
        PlacePalette(c, r);
        w.PalettePanel->setVisible(r.PaletteShown);
        MainWindow::RaisePaletteOptionPanel();
    }
    // The tool windows still open come back, whatever hid them.
    ShowOpenFollowers();
    // Puts the lower edge of NaviBasePal at the palette panel's top, less NaviBase's own offset:
    // panel at 600, base at 80 and height 120 give 400. It also runs when the view area is not
    // placed, then using the panel's existing position.
    c.NaviBasePal->move(c.NaviBasePal->x(),
                        w.PalettePanel->y() - c.NaviBase->y() - c.NaviBasePal->height());
    if (w.PaneLayout)
        w.PaneLayout();
    Tex_Tile::LayoutTileControls();
}

} // namespace tessaline
