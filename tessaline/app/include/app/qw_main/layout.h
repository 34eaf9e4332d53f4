// QW_MAIN: the main window's layout in pixels of its client area: the main toolbar across the
// top, the navigation panel down the left, the floor tabs beside its head, the view area with
// the modelling toolbar at its right, the bottom palette (110 high) and the status bar.
// ComputeMainLayout is the arithmetic alone, so that it can be checked without a window;
// LayoutMainWindow and MainWindowForm::Form_Resize apply it to the controls.
#pragma once

#include "shell/PaletteKind.h"

#include <QLine>
#include <QRect>

#include <array>
#include <cstdint>

namespace tessaline::QW_MAIN {

// What the layout reads from the window and its controls.
struct MainLayoutInput {
    int ScaleWidth = 0, ScaleHeight = 0;
    int ToolBarHeight = 0;   // MainToolBar.Height now
    int ToolbarHeight = 0;   // the copy taken at start-up
    int StatusBarHeight = 0;
    int FloorTabTop = 0, FloorTabHeight = 0;
    int NaviBaseWidth = 0;   // the panel's full width, open or folded
    int NaviPanelWidth = 0;  // what the panel takes left of the view area
    int ModelingWidth = 0;
    PaletteKind PaletteType = PaletteKind::None;
    int16_t PalettePlace = 1;
    int16_t NaviTypeNo = 0;
    int NaviMinWidth = 0;
    int16_t TabNum = 0;
    int TabStrip1Width = 0;  // TabStrip1(1)
    int TabStrip2Height = 0; // TabStrip2(0)
    int VScrollWidth = 0;
    std::array<int, 3> PicSelWidth{}; // Pic_SEL(0) to Pic_SEL(2)
    QSize SplitSize;                   // the splitter's size before this layout
    int Picture1Width = 0;
    std::array<int, 6> TabStrip2Width{};
};

// Where the layout puts everything. Rectangles of palette children are inside PalettePanel.
struct MainLayout {
    int ToolBarWidth = 0;
    QRect FloorTab;
    QLine FloorTabLeftLine;
    int16_t ViewAreaTop = 0;
    int16_t H = 0;                // view area plus palette
    bool PlaceViewArea = false;   // H > 0
    QRect Split, ModelingToolBar, PalettePanel;
    bool PaletteSwitchStrip = false;
    QRect PaletteDispSwPanel;
    bool ShowPaletteArea = false; // Mai_SetPaletteVisible(true): every kind but walk
    QPoint TabStrip1, PicSel012;
    QRect PicSel3;
    QRect Picture1;
    std::array<QRect, 6> TabStrip2;
    bool RefreshPalette = false;  // wide enough to re-lay out the palette
    bool OwnScrollBar = false;    // kind 12 with one tab places VScroll1 itself
    QRect VScroll1;
    bool PaletteShown = true;
};

MainLayout ComputeMainLayout(const MainLayoutInput& in);

// Places the toolbar, the navigation panel and the floor tabs, and sets ViewAreaTop.
void LayoutMainWindow();
// The Paint events of PalettePanel and WalkPalettePanel: their background pictures tiled.
void PaintPalettePanel();
void PaintWalkPalettePanel();

} // namespace tessaline::QW_MAIN

namespace tessaline::MainWindow {
// Kept in the start-up's state (app/StartupState.h).
struct LayoutValues {
    // The top of the view area, set by LayoutMainWindow.
    int16_t ViewAreaTop = 0;
    // The main toolbar's height, taken once at start-up.
    int16_t ToolbarHeight = 0;
};
} // namespace tessaline::MainWindow
