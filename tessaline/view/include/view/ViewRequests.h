// What the view's panes, commands and viewpoint dialogs have the folders above it do: the
// output-range editor and the arrangement palette, the walk-through's glides, the shape
// creation on the panes, the palette's navigation and eyedropper, the lights, the floor plan's
// rooms, the material drag, and the start-up's toolbar and interior diagnosis. Each table is
// filled by the folder that owns what it does, from its connect function in the start-up's
// list, before any window exists; an entry left empty is skipped. (view::PaneHooks holds what
// the pane events need of the installed commands.)
#pragma once

#include <kx3d/kx3d_types.h>

#include <QString>

#include <cstdint>

namespace tessaline::view {

// The output folder: the output-range editor, the arrangement palette, the thumbnail ratio.
struct OutputRequests {
    // MainWindow::OutputRangeTakesEvent: the panes' mouse events offered to the output-range
    // editor; true when it took one.
    bool (*OutputRangeTakesEvent)(int16_t phase, int16_t pane, int16_t button, int16_t shift,
                                  float x, float y) = nullptr;
    // MainWindow::OutputRange_ChangedCursor: while the editor is active, it shows its own
    // pointer over a section point or trim handle of the pane; true when it did.
    bool (*OutputRange_ChangedCursor)(int16_t pane) = nullptr;
    // MainWindow::RedrawOutputRange: the editor's section lines and trim rectangle drawn again.
    void (*RedrawOutputRange)(bool quick) = nullptr;
    // MainWindow::UpdateSection: after a camera move of the perspective pane in the trim step.
    void (*UpdateSection)(float zoomRate) = nullptr;
    // OutPutRange::mode, status and IsActive of MainWindow::m_clsOutputRange().
    bool (*OutputRangeModeStatus)(int32_t& mode, int32_t& status) = nullptr;
    // OutPutRange::Reset of the editor (true: its ranges read again from the model).
    void (*OutputRangeReset)(bool loadRanges) = nullptr;
    // OutPutRange::UpdateSectionLines: the editor's section lines laid again after a camera
    // change.
    void (*UpdateSectionLines)() = nullptr;
    // MainWindow::SetReCalcWireFlag: the arrangement palette's line drawing marked (1) for
    // recalculation.
    void (*SetReCalcWireFlag)(int32_t flag) = nullptr;
    // ArrangePaletteControl::UpdatePersSize of the window's arrangement palette.
    void (*UpdatePersSize)(int32_t width, int32_t height) = nullptr;
    // ThumbnailUserSet::Execute: the thumbnail ratio dialog.
    int16_t (*ThumbnailUserSet)() = nullptr;
};
inline OutputRequests& OutputRequestsTable() {
    static OutputRequests table;
    return table;
}

// The animation folder: the walk-through's camera glides and walk methods.
struct WalkRequests {
    // MainWindow::StartWarp: the camera's glide from the first eye, direction and field of view
    // to the second.
    void (*StartWarp)(const KxVec3& fromEye, const KxVec3& toEye, const KxVec3& fromDirection,
                      const KxVec3& toDirection, float fromFovy, float toFovy) = nullptr;
    // MainWindow::EndExteriorTurn: a running walk round the outside stopped.
    void (*EndExteriorTurn)() = nullptr;
    // MainWindow::EndPathWalkMethod: the walk methods along a drawn path left for the plain walk.
    void (*EndPathWalkMethod)() = nullptr;
    // QW_UICTL::ShowWalkPaletteControls: the walk palette's controls shown or hidden while a
    // path is drawn.
    void (*ShowWalkPaletteControls)(bool visible) = nullptr;
    // MainWindow::RefreshCombBox: the walk-path lists filled again, keeping the path chosen.
    void (*RefreshCombBox)() = nullptr;
    // The walk method chosen (QW_MAIN.SetWalkMethod): 0 walk, 1 barrier-free, 2 fly-through,
    // 3 bird view, 4 child, 5 custom.
    int16_t (*WalkMethod)() = nullptr;
};
inline WalkRequests& WalkRequestsTable() {
    static WalkRequests table;
    return table;
}

// The shapes folder: the shape creation the panes start and the sweep dialog's route.
struct ShapeRequests {
    // MainWindow::Mai_CancelModelCreate and the pop-up menu's MainWindow::ModelCreate_Click.
    void (*Mai_CancelModelCreate)(bool clearSelection) = nullptr;
    void (*ModelCreate_Click)(int16_t Index) = nullptr;
    // The mouse steps of MDL_MAIN's creation by mouse.
    void (*CreationMouseDown)(int16_t pane, float x, float y) = nullptr;
    void (*CreationMouseDrag)(int16_t pane, int16_t shift, float pressX, float pressY, float x,
                              float y) = nullptr;
    void (*CreationMouseUp)(int16_t pane, bool moved) = nullptr;
    void (*CreationHover)(int16_t pane, int16_t shift, float pressX, float pressY, float x,
                          float y) = nullptr;
    // The sweep dialog's route drawn on a pane, and its share of the panes' mouse.
    void (*DrawSweepRoute)(int16_t pane, bool asDiagram) = nullptr;
    bool (*SweepPaneMouse)(int16_t phase, int16_t pane, int16_t button, float x, float y) = nullptr;
};
inline ShapeRequests& ShapeRequestsTable() {
    static ShapeRequests table;
    return table;
}

// The materials folder: the navigation panel, the eyedropper, the texture and colour editors.
struct PaletteRequests {
    // MainWindow::Mai_SpuitExecute: the eyedropper's steps (1 a pick at a perspective point).
    void (*Mai_SpuitExecute)(int16_t step, float x, float y) = nullptr;
    // QW_MAIN's NaviShown: whether the navigation panel is shown.
    bool (*NaviShown)() = nullptr;
    // MainWindow::NaviPaletteMenu_Click: the navigation panel shown or hidden.
    void (*NaviPaletteMenu_Click)() = nullptr;
    // MainWindow::EditSelectionTexture and MainWindow::EditSelectionColor: the texture settings
    // and the colour editor of the selected shape or part.
    void (*EditSelectionTexture)() = nullptr;
    void (*EditSelectionColor)() = nullptr;
    // MainWindow::ShowPaletteFromRow: the palette's scroll bar at a row and the strip from there.
    void (*ShowPaletteFromRow)(int32_t row) = nullptr;
};
inline PaletteRequests& PaletteRequestsTable() {
    static PaletteRequests table;
    return table;
}

// The lighting folder: the light and daylight palettes as a camera mode or a view changes.
struct LightRequests {
    // MainWindow::AbortSunnyPalette: a running daylight animation stopped.
    void (*AbortSunnyPalette)() = nullptr;
    // MainWindow::SetLightEditMode: the light palette's edit mode entered or left.
    void (*SetLightEditMode)(bool on) = nullptr;
};
inline LightRequests& LightRequestsTable() {
    static LightRequests table;
    return table;
}

// The channel folder: the floor plan's rooms and lights.
struct FloorPlanRequests {
    // MainWindow::CheckRoomInside: the floor-plan room that holds a point, 0 for none.
    int32_t (*CheckRoomInside)(float x, float y, float z) = nullptr;
    // CommandForm::QueryLightPartsTable: the floor-plan program asked for the light-parts table
    // of a part (-1 every part).
    void (*QueryLightPartsTable)(int32_t part) = nullptr;
};
inline FloorPlanRequests& FloorPlanRequestsTable() {
    static FloorPlanRequests table;
    return table;
}

// The drag-and-drop folder: a material drag or a palette part's drag given up.
struct DropRequests {
    // MainWindow::DragMat_ExitDragMode: a material drag given up; true when one was under way.
    bool (*DragMat_ExitDragMode)(int16_t flag) = nullptr;
    // MainWindow::ResetDragDropParts: the part a palette drag given up had loaded removed; the
    // flag tells whether there was one.
    void (*ResetDragDropParts)(bool& removed) = nullptr;
};
inline DropRequests& DropRequestsTable() {
    static DropRequests table;
    return table;
}

// The start-up: the toolbar's combos and the interior diagnosis, which the panes' and the
// palette's commands (the materials folder's too) drive.
struct StartupRequests {
    // MainWindow::MainToolBar_ComboClick: an entry of a toolbar combo chosen (the viewpoint
    // dialog's view choice).
    void (*MainToolBar_ComboClick)(int16_t combo, int16_t entry) = nullptr;
    // MainWindow::InteriorCheckStep: a step of the interior diagnosis (a pane's click, the
    // navigation's and the palette buttons' steps).
    void (*InteriorCheckStep)(int32_t step, int32_t x, int32_t y) = nullptr;
};
inline StartupRequests& StartupRequestsTable() {
    static StartupRequests table;
    return table;
}

} // namespace tessaline::view
