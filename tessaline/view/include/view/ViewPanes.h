// The four view panes of the main window (DrawAreaPicture(0) front or back elevation, (1) side
// elevation, (2) plan, (3) perspective) and what the view code needs of the window around them.
//
// The panes are the main window's DrawAreaPicture(0 to 3) once it is loaded; tests may install
// picture boxes of their own. The window installs its host object when it offers the tools.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>

class PictureBox;

namespace tessaline::view {

constexpr int16_t kPaneCount = 4;
struct ViewBarPlace;

// What the view code asks of the main window and of the tools around the panes. Every member
// has the idle answer as default, so a window that does not yet offer a tool needs no code.
class ViewHost {
public:
    virtual ~ViewHost() = default;

    virtual bool IsMinimized() { return false; }
    // Left and Top of the main window.
    virtual QPoint WindowPosition() { return {}; }
    // The walk method: 0 walk, 1 barrier-free, 2 fly-through, 3 bird view, 4 child, 5 custom.
    virtual int16_t WalkMethod() { return 0; }

    // Layer isolation of the plan pane: Save keeps the display states of the floor layer parts;
    // Isolate then shows only `layer` among them (or only the placement layer when `layer` is
    // -1), true when the layer was among them. Restore puts the kept states back.
    virtual void SaveFloorLayers() {}
    virtual bool IsolateFloorLayer(int32_t /*layer*/) { return false; }
    virtual void RestoreFloorLayers() {}
    virtual int32_t WalkFloorLayer() { return 0; }
    virtual int32_t CurrentLevelPart() { return 0; }
    virtual int32_t PlacementLayer() { return 0; }

    // Overlays of neighbouring tools, in the order the pane draw calls them.
    virtual void DrawSweepRoute(int16_t /*pane*/, bool /*asDiagram*/) {}
    virtual void DrawRemovedPathRoute(int16_t /*pane*/) {}
    virtual void Ply_DrawPath(int16_t /*pane*/) {}
    virtual void RedrawSection(int16_t /*pane*/) {}
    virtual void DrawTimelineRoute(int16_t /*pane*/) {}
    virtual void DrawPlacementMark(int16_t /*pane*/) {}
    virtual void RedrawPathGuide(int16_t /*mode*/) {}
    virtual void RedrawOutputRange(bool /*quick*/) {}
    virtual void drawTargetCross() {}

    // The wall display attributes of Hostkit.
    virtual int32_t SetDispAttrToWalls(int32_t /*target*/, int32_t /*which*/, int32_t /*mask*/,
                                       int32_t /*value*/) {
        return 0;
    }

    // Output of views to files: the rendering surface shown for the high-quality modes over
    // `owner` (none: the main window), its window handle (0 when none); `owner` then names the
    // surface. Its removal and the selection cleared.
    virtual int32_t ShowRenderSurfaceOver(int32_t /*width*/, int32_t /*height*/,
                                          int32_t /*flags*/, QPointer<QWidget>& /*owner*/) {
        return 0;
    }
    int32_t ShowRenderSurface(int32_t width, int32_t height, int32_t flags) {
        QPointer<QWidget> owner;
        return ShowRenderSurfaceOver(width, height, flags, owner);
    }
    virtual void UnloadRenderSurface() {}
    virtual void ClearSelection() {}
    // The view bars of the panes: their widths, whether the light palette panel (which hides
    // the perspective bar) is shown, and their new places after a layout.
    virtual std::array<int32_t, 9> ViewBarWidths() { return {}; }
    virtual bool LightPanelShown() { return false; }
    virtual void PlaceViewBars(const std::array<ViewBarPlace, 9>& /*bars*/) {}
    // Applies the current command mode again (menus, toolbars, view naming and captions).
    virtual void ApplyCommandMode() {}
    // The sweep-route editing and the section line, two of the tools that take pane events
    // before the command mode does; the idle answers let every event through.
    virtual bool OfferMouseToSweepRoute(int16_t /*event*/, int16_t /*pane*/, int16_t /*button*/,
                                        float /*x*/, float /*y*/) {
        return false;
    }
    virtual bool OfferMouseToSectionLine(int16_t /*event*/, int16_t /*pane*/, int16_t /*button*/,
                                         int16_t /*shift*/, float /*x*/, float /*y*/) {
        return false;
    }
};

// The installed host, else one that gives the idle answers.
ViewHost& Host();
void SetViewHost(ViewHost* host);
// Makes the main window the host (its panes attach it).
void InstallMainWindowViewHost();

// Installs pane picture boxes in place of the main window's (all nullptr: the window's again).
void SetViewPanes(const std::array<PictureBox*, kPaneCount>& panes);
// The pane's picture box; nullptr for an index outside 0 to 3 or a pane not installed.
PictureBox* Pane(int16_t pane);
// The pane's own Visible flag (the picture box's, not whether its window is on screen).
bool PaneVisible(int16_t pane);
void SetPaneVisible(int16_t pane, bool visible);
// Clears the picture of every visible pane, so a new model's first draw shows nothing of the old.
void ClearVisiblePanes();
// Width and height of the pane in pixels; 0 for a missing pane.
int32_t PaneWidth(int16_t pane);
int32_t PaneHeight(int16_t pane);
// The 32-bit window handle of the pane's picture box, as the engine's drawing is given it.
int32_t PaneWindowHandle(int16_t pane);

} // namespace tessaline::view
