// View commands of the main window that the toolbars and menus reach besides the split and
// display modes: perspective correction, the special-effects display, the viewpoint combo of
// the main toolbar and the end of pick modes.
#pragma once

#include "view/ViewCodes.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace tessaline::MainWindow {

// Perspective correction off (0) or on (1) as one undo step "あおり補正"; nothing when already
// current. Redraws the perspective pane when asked.
void PersModeSelect_CB(int16_t mode, int16_t redraw);
// The caption of "望遠／広角(&N)" with the field of view in force (0 for a parallel view of
// `view` when it is not -1); defined with the projection commands.
void SetFovyMenuCaption(int16_t view, int16_t index, float& fovy);
// The colour-vision and cataract simulation dialog (type 1 adds the display checks); the same
// body as ShowDisplayEffectsDialog.
void OpenViewSimulation(int16_t type);
// The display-mode menu: item 5 the section view; item 6 switches the colour-vision simulation
// off, or opens its dialog.
void DispModeMenu_Click(int16_t index);
// Fly-through and bird view: the eye-height thumb and its text follow a new eye height (display
// unit), and the engine's eye height becomes it.
void FollowEyeHeightSlider(float eyeZ);
// Applies entry `entry` of the toolbar's viewpoint combo by ViewComboTable, as one undo record
// "視点変更": a registered view, a floor-plan view (in the current part's coordinates) or a
// fixed preset becomes the current camera; entry 0 applies nothing.
void MainToolBar_ViewComboSelect(int16_t entry);
// "視点登録(&M)...": registers the current camera under a name (Viw_NameForm).
void RegisterView_Click();
// "メジャーモード(&M)": enters measure mode (19), or leaves it for the mode it came from.
void MeasureMenu_Click();
// "壁や他の物に沿わせる(&O)": moves the selection against the nearest wall or object in a
// direction (0 Y+, 1 Y-, 2 X+, 3 X-, 4 Z+, 5 Z-); parts/MainWindow_align.h has its helpers.
void AlignModelToMenu_Click(int16_t index);
// Cancels the two-point view pick and the line-path pick.
void CancelPickModes();
// The colour-vision and cataract simulation off: both engine draw options 0 and its menu item
// unticked; the perspective pane is redrawn when asked. The same body as ClearVisionSimulation.
void ResetColorVisionSimulation(bool redraw);
// "全体表示": the whole model in every pane (0), the perspective pane (1) or the three
// orthographic panes (2), as one undo step the walk's step back understands.
void AllViewMenu_Click(int16_t index);
void AllViewMenu_CB(int16_t index, bool redraw, bool record);
// The whole model, or the part given, fitted into the perspective (1), orthographic (2) or all
// panes, as one undo step; the selection stays.
void ViewWholePart(int16_t which, int32_t part);
// The whole model fitted into every pane, without an undo step.
void ViewWholeAllPanes();
// A right click in the walk: the camera turns toward the point under the pointer (a warp).
void Mai_SetSelectPartsDirection();
// Perspective correction: the state switched without undo (the undo of types 39 and 40 uses
// it), and the menu item's switch as one undo step.
void PersModeChange(int16_t index, int16_t redraw);
void PersModeMenu_Click();
// The perspective camera to a fixed preset: 1 the view at save, 2 from above, 3 to 8 the 20 and
// 45 degree views, 9 level at half the model's height, 10 to 13 from east, west, south, north;
// the eye stays and the model is fitted into the pane. Other presets keep the direction.
void Mai_FixedViewChange(int16_t index);
// The horizontal viewing direction of a pane side: view 0 front (0, 1) or back (0, -1), view 1
// (-1, 0) or (1, 0); other views leave dx and dy.
void GetElevationDirection(int16_t view, int16_t side, double& dx, double& dy);
// A new viewpoint ends a running walk round the outside, its marker back at the start.
void StopExteriorTurnForView();
// "保存時の視点(&A)" to "斜め右から45°(&P)" (1 to 8): that entry of the viewpoint list.
void FixedViewMenu_Click(int16_t index);
// Ends the output-range display and forgets the range.
void OutputRange_Reset();
// Fills the viewpoint menu's ten entries from the registered views ("その他..." shown for more),
// enables "視点削除(&D)..." when there is one, and refills the walk-path lists.
void Mai_ViewPointToMenu();
// A part with a motion under the pointer, for the mid-way stop: 1 and the part, else 0; nothing
// is picked while the output-range editor runs.
int16_t PickupActionParts(int16_t pane, float x, float y, int32_t& found);
// After the panes are laid out: the arrangement palette learns the perspective pane's size.
void UpdateArrangePersSize();
// The output-range editor's mode and status; false while it is not active.
bool OutputRangeState(int16_t& mode, int16_t& status);
// After every camera change: the active output-range editor lays its section lines again.
void UpdateSectionLine();
// After every change the arrangement's line drawing depends on: while the arrangement palette
// is shown, its line drawing is marked for recalculation.
void UpdateReCalcWireFlag();
// The view menus' captions and the elevation buttons of the view bars for a naming of the panes;
// without one, the current DirectionMode.
void ChangeViewMenuCaption();
void ChangeViewMenuCaption(PaneNaming naming);
// The arrangement entries' captions, the checked single elevation carried over.
void SetSplitAMenuCaptions(PaneNaming naming);
// An elevation button's tip and pictures for a compass direction type (compass naming only).
void SetElevationButton(int16_t bar, int16_t button, int16_t type);
void SetViewBarButtonImages(int16_t bar, int16_t button, const QString& key);
// "輪郭線強調表示(&W)": switches outline emphasis over in the engine and the menu, then redraws
// the perspective pane.
void OutlineModeMenu_Click();

} // namespace tessaline::MainWindow

namespace tessaline::VIW_MAIN {
// Kept in the view folder's state (view/ViewState.h).
struct MainWindowViewcmdsValues {
    // Perspective correction: 0 off, 1 on.
    int16_t PersCorrectMode = 0;
    // While set the fixed presets leave the camera alone (exports set it around their own views).
    bool g_ViewChengeFlag = false;
    // One value per entry of the viewpoint combo: 0 the current camera's index, -1 to -8 the fixed
    // presets, -9 and below the floor-plan views, 0 and above the registered views' indices.
    std::vector<int32_t> ViewComboTable;
    // The engine index of the registered view behind each entry ViewData(1) to (10), -1 for an
    // entry that stands for none.
    std::array<int32_t, 10> ViewDataTable{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};
// Refills the main toolbar's viewpoint list: the fixed presets, the floor-plan views and the
// registered viewpoints, and selects entry 0.
void RebuildViewpointCombo();
// A drag changed the perspective camera: the viewpoint combo shows its first entry, the current
// view, without running its own handler.
void ResetViewpointCombo();
} // namespace tessaline::VIW_MAIN

namespace tessaline::Viw_TwoPnt {
void ResetCursorCache();
// True for a building element of the floor plan: a part below an interior work part whose own
// work id is set and not marked as furniture (flag 8).
bool IsPlanInteriorPart(int32_t part);
// Whether the guide dialog shows when a two-point viewpoint is set: "ShowTwoViewDialog" under
// "Environment" is nonzero (written 1 when missing); the switch is stored as 1 or 0.
bool GetShowGuide();
void SetShowGuide(bool show);
}
namespace tessaline::Viw_LinePath {
void ResetCursorCache();
// Whether the guide dialog shows when a walk path is drawn: "ShowLinePathDialog" as above.
bool GetShowGuide();
void SetShowGuide(bool show);
// Ends the walk-path drawing by clicks when it is active (a path of two or more points is
// made); true when it was active.
bool EndLinePathMode();
}
