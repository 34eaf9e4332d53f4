// QW_MAIN: the redraw family of the view panes. Features ask for redraws here; DrawViewPane
// draws one pane with the engine and then lays the overlays over it in a fixed order.
#pragma once

#include "shell/qw_main/settings.h"
#include "view/ViewCodes.h"

#include <array>
#include <cstdint>

namespace tessaline::QW_MAIN {

// A new draw-lines mode; the panes are drawn again with it.
void SetDrawLinesMode(int32_t mode);
// The draw-lines mode of the open "Environment" key ("DrawLinesMode", 1 when none is stored),
// taken as it is at the start, before the panes draw.
void LoadDrawLinesMode(int32_t key);
// An exclusive-or figure that a feature keeps over a pane's picture while the user drags (the
// rubber band of a shape being created): a redraw reads the picture anew from the engine and
// then has `redraw` lay the figure over it again. Null keeps none.
void SetKeptFigure(void (*redraw)(int16_t pane));
// The camera modes of the panes, OrthogonalViewMode and BothViewMode, are the base's settings
// (shell/qw_main/settings.h): the pane pointers follow them.

// Kept in the view folder's state (view/ViewState.h).
struct RedrawValues {
    // 1: marks, routes and rubber bands are engine diagrams; 0: drawn over the pane, XOR mostly.
    int32_t DrawLinesMode = 0;
    // One flag per pane, true once the pane has had a paint event.
    std::array<bool, 4> PanePainted{};
    // Roof and ceiling display of the hidden levels.
    RoofDisplay PartsDispMode = RoofDisplay::Shown;
    // Wall display: 0 all walls, 1 the walls nearest the camera hidden, 2 all walls hidden.
    int16_t WallDispMode = 0;
    // Whether the level selector lists floor layers is the ui's (Ui().PartsLayerMode).
    // The route the panes draw is the parts folder's (Parts().PathOverlayMode).
    bool LinePathEditing = false;
    bool TimelineEditorOpen = false;
    // A refresh pass runs (1) and which panes it has still to draw (1 each).
    int16_t RefreshPending = 0;
    std::array<int16_t, 5> PaneDirty{};
    // The pane redrawn at once while the others wait (1), or the others are due (2), or none (0).
    int16_t ActivePane = 3;
    int16_t ActivePaneRedrawPending = 0;
};

void RedrawView(int16_t pane, bool quick);
void RedrawAllViews();
void RefreshAllViews();
// The visible orthographic panes in their order; each pane drawn anew but the last is painted on
// the screen at once, before the next one is drawn.
void RedrawOrthoViews();
// kind: 3 perspective, 4 the orthographic panes, 5 all.
void RedrawViewsByKind(int16_t kind);
// The drawing setting that every change of a view redraws all panes, not its own kind alone.
bool PanesDrawnTogether();
void DrawViewPane(int16_t pane, bool quick);
void ApplyWallDisplayMode(bool force);
void DrawCameraMarks();

// While set, DrawViewPane draws nothing; set false again, every pane of the layout is drawn once
// if a draw was asked for meanwhile. A step that readies the window in several parts, each
// drawing the panes, draws them once when it is done.
void SetPaneDrawsDeferred(bool defer);
// The main window painted at once as it stands, each pane from the picture it holds (none is
// drawn anew): what a closed dialog uncovered shows before a long step keeps the window busy.
void RepaintWindowAsItStands();

// The main window's position as its load leaves it: a later draw that finds the window
// elsewhere shows each pane anew.
void RememberWindowPosition(int32_t left, int32_t top);

// Forgets the stored window position and re-show marks (tests and a new main window).
void ResetRedrawStateForTests();

} // namespace tessaline::QW_MAIN
