// The main window's share of the view panes: the split layouts, the side shown by each
// elevation pane, and the splitter between the panes.
#pragma once

#include "shell/ShellState.h"
#include "shell/qw_main/settings.h"
#include "view/ViewCodes.h"

#include <array>
#include <cstdint>
#include <memory>

class QWidget;

namespace tessaline {
class MainWindowForm;
class clsSection;
}

namespace tessaline::view {

// The splitter control between the panes, as the layout sees it: its rectangle in the main
// window, bar thickness, the cross and its mode (1 no bar, 2 one vertical bar, 4 a cross).
struct SplitterModel {
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    int16_t BarWidth = 4;
    int16_t CrossX = 0, CrossY = 0;
    bool BarsShown = true;
    int16_t Mode = 2;

    void PlaceCrossByPercent(int16_t xPercent, int16_t yPercent);
    // New size of the splitter; the cross moves in proportion.
    void Resize(int32_t width, int32_t height);
    void Centre();
};

// One pane's rectangle in main-window pixels and whether the layout shows it.
struct PaneRect {
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    bool Shown = false;
    bool operator==(const PaneRect&) const = default;
};

// The pane rectangles of a split type over the splitter (no side effects).
std::array<PaneRect, 4> ComputePaneRects(const SplitterModel& split, SplitLayout splitType);

} // namespace tessaline::view

namespace tessaline::MainWindow {

// Whether the section view is shown, and switching it as its menu item does.
bool GetSectionViewMode();
// Before and after a section drawn (also for the output ranges): the pick modes end, the plan
// is shown (and the camera levelled and fitted), and the clips from before the window's own
// section view are put back.
void SectionModeMenu_PreProc(bool levelAndFit);
void SectionModeMenu_PostProc();
// Makes the perspective pane a whole multiple of 100 x 63 pixels, for thumbnails, as large as
// the work area allows: false when it already was.
bool ReSizeDrawArea();
// Resizes the window so that a pane filling its drawing area gets width x height pixels.
void ResizeWindowForPane(int32_t width, int32_t height);
void SectionModeMenu_ClickIF();

view::SplitterModel& Split();

void Mai_ResizeSplit(int16_t redraw);
// Writes the perspective pane's width and height ("PerseWidth", "PerseHeight") under the open
// key, as the splitter lays it out.
void Mai_RegistPerseSize(int32_t regIdx);
// Makes the window's pane layout the split layouts over its client area and connects the pane
// events; the window calls it once its controls exist.
void AttachViewPanes(MainWindowForm& window);
// Gives the command mode the camera dragging; called once by the start-up, before any window
// exists.
void ConnectViewServices();
void SplitMenu_Click(SplitLayout index, int16_t redraw);
void ResetSplitMenu_Click();
// The first start's layout before the window's first layout: the four panes hidden, the
// splitter's bars and mode set, the layout's entry of the arrangement menu ticked, and a pane
// shown alone made visible, an elevation with its view-change bar on the side it shows.
void ApplyStartSplitLayout(SplitLayout layout);
// The draggable bars between the panes, made under the panes' parent and laid over the
// splitter's rectangle by every layout.
void AttachSplitBars(QWidget* parent);
void PlaceSplitBars();
// The bars go directly under the panes, in front of everything the panes stand in front of.
void StackSplitBarsUnderPanes();
void Split_DragStart();
void Split_Moved();

void SplitAMenu_Click(int16_t index);
void SplitAMenu_CB(int16_t index, int16_t redraw);
void SplitBMenu_Click(int16_t index);
void ResetAllMenu_Click();
void SyncSplitAMenuCheck(PaneNaming naming, int16_t view, int16_t other);
void ChangeViewModeFlg(int16_t view, int16_t other);
void GetViewModeflg(int16_t view, int16_t& other);
// True when every pane of the split the bars would make is more than 10 pixels each way.
bool SplitPanesLargeEnough();

// Wall display (0 all, 1 front walls hidden, 2 all hidden) and roof and ceiling display
// chosen from the window; redraw -1 redraws all views.
void WallDispModeSelect_CB(int16_t mode, int16_t redraw);
// The start's wall display: every wall shown and its item ticked, the walls themselves untouched
// (a start has no model yet).
void ResetWallDispMode();
void PartsDispModeSelect_CB(RoofDisplay mode, int16_t redraw);
// The navigation's roof and ceiling display: the mode when it differs, else a redraw unless a
// navigation link redraws anyway.
void SetNaviPartsDispMode(RoofDisplay mode);

} // namespace tessaline::MainWindow

namespace tessaline::MainWindow {

// Kept in the view folder's state (view/ViewState.h).
struct MainWindowViewValues {
    // The value the settings read and the quit stores.
    SplitLayout& SplitType = Shell().SplitMode;
    // The side pane 0 (front 0, back 1) and pane 1 (right 0, left 1) show.
    int16_t FrontOrBack = 0;
    int16_t RightOrLeft = 0;
    // 1 while a layout applies the pane rectangles; pane repaints wait for it.
    int16_t LayoutInProgress = 0;
    // Splitter cross in percent to restore at the first layouts; 0 when nothing is to be restored.
    int16_t SavedCrossX = 0;
    int16_t SavedCrossY = 0;
    // Measuring state: clicks so far, the pane of the first click, the first point and the last
    // point the rubber line was drawn to.
    int16_t measureClickCount = 0;
    int16_t measureClickPane = -1;
    float MeasureX = 0, MeasureY = 0, oldMeasureX = 0, oldMeasureY = 0;
    // Result of the last engine draw of a pane; above 0 while part motions run.
    int32_t ActionInProgress = 0;
    // The section of the model (none until one is defined) and the section view being shown.
    std::shared_ptr<clsSection> m_clsSection;
    bool m_SectionView = false;
    // Naming of the panes: 1 top, front, back and side views; 2 plan and compass elevations.
    PaneNaming DirectionMode = PaneNaming::TopAndFront;
    // The north direction of the house model in degrees (meaningful from -180 to 180); the compass
    // names of the elevations follow it.
    double NorthAngle = 0;
};
void SetDirection(double angle);

// Compass caption of a direction type: 0 east, 1 west, 2 north, 3 south; others leave it.
void GetDirectionCaption(int16_t type, QString& caption);
// Compass direction type of the elevation that view 0 (front or back) or view 1 (side) shows,
// from its other-side flag and the north direction; other views, or a north direction outside
// -180 to 180, leave the type unchanged.
void GetDirectionTypeFromDispView(int16_t view, bool otherSide, int16_t& type);
// The pane side that shows a compass direction: view 0 or 1, side 0 or -1.
void GetDispViewFromDirectType(int16_t type, int16_t& view, int16_t& side);
// Naming of the panes for the level part: 2 (plan and compass elevations) for a floor-plan
// model, else 1.
void SetDirectionMode(int32_t& levelPart);
// The caption picture above pane 0 to 3: "bitmap/toolbar/<caption>.bmp" of the program folder,
// an empty picture when there is no such file.
void SetDrawAreaCapImage(int16_t pane, const QString& caption);

} // namespace tessaline::MainWindow
