/*
 * Points a pane's drawing at another window or mode and back again, stores and reapplies view
 * settings, and renders a list of views to image files through the perspective pane.
 * BeginViewDrawTarget keeps the old setup in the pane's slot and EndViewDrawTarget restores it, so
 * the two must be called in pairs. RenderViewsToFiles wraps such a pair around its drawing and
 * restores the display settings it changed. The slots, the redraw lock and the last clip sizes
 * sent to the engine live together in one DrawTargetValues held by View().
 */
#include "view/qw_main/view_targets.h"

#include "parts/CurrentSelection.h"
#include <kx3d/kx3d.h>
#include "ui/UiState.h"
#include "view/qw_main/overlays.h"

#include "shell/ShellState.h"
#include "shell/qw_main/settings.h"
#include "view/MainWindow_view.h"
#include "view/QW_UTIL_vectors.h"
#include "view/ViewEngine.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

namespace tessaline::QW_MAIN {

// Mode, flags and window are the pane's settings from before the redirection. active refuses a
// second begin, and restoreNeeded stays false when the begin had nothing to change in the engine.
struct DrawTargetSlot {
    bool active = false;
    bool restoreNeeded = false;
    int32_t mode = 0, flags = 0, window = 0;
};
struct DrawTargetValues {
    std::array<int32_t, 8> clipSizes{}; // zeros at start, -1 after an invalidation
    bool redrawLocked = false;
    std::array<DrawTargetSlot, 4> paneSlots;
};

namespace detail {
namespace {
DrawTargetValues& Targets() {
    return Made(View().DrawTargets);
}
} // namespace
} // namespace detail

using detail::Targets;

namespace {
constexpr int32_t kQualityBits = 0xF00;
constexpr int32_t kGroupCamera = 1, kGroupProjection = 2, kGroupExtent = 4, kGroupClipping = 8,
                  kGroupDisplayModes = 16;

bool WindowedMode(int32_t mode) {
    return mode == 2 || mode == 3;
}
int32_t RoundedPaneWidth(int16_t pane) {
    // Under the default rounding mode halves go to the even neighbour: 400.5 gives 400 and 401.5
    // gives 402.
    return static_cast<int32_t>(std::nearbyint(double(view::PaneWidth(pane))));
}
int32_t RoundedPaneHeight(int16_t pane) {
    return static_cast<int32_t>(std::nearbyint(double(view::PaneHeight(pane))));
}
} // namespace

bool IsViewPaneDrawable(int16_t pane) {
    return view::PaneVisible(pane) && view::PaneWidth(pane) != 0 && view::PaneHeight(pane) != 0;
}

// Sizes run as width and height for panes 0 to 3. An unchanged set is not sent to the engine again
// unless force is set.
int32_t SetViewClipSizes(int32_t w0, int32_t h0, int32_t w1, int32_t h1, int32_t w2, int32_t h2,
                         int32_t w3, int32_t h3, bool force) {
    const std::array<int32_t, 8> sizes{w0, h0, w1, h1, w2, h2, w3, h3};
    if (!force && sizes == Targets().clipSizes)
        return 0;
    view::Engine().SetClippingVolume(sizes);
    Targets().clipSizes = sizes;
    return 0;
}

void InvalidateViewClipSizes() {
    // No measured pane size equals -1, so the next unforced pass is sure to differ and reach the
    // engine.
    Targets().clipSizes.fill(-1);
}

// Sends the sizes even when unchanged; PassPaneClipSizes is the variant that skips a repeat.
void UpdateViewClipSizes() {
    SetViewClipSizes(RoundedPaneWidth(0), RoundedPaneHeight(0), RoundedPaneWidth(1),
                     RoundedPaneHeight(1), RoundedPaneWidth(2), RoundedPaneHeight(2),
                     RoundedPaneWidth(3), RoundedPaneHeight(3), true);
}

void PassPaneClipSizes() {
    SetViewClipSizes(RoundedPaneWidth(0), RoundedPaneHeight(0), RoundedPaneWidth(1),
                     RoundedPaneHeight(1), RoundedPaneWidth(2), RoundedPaneHeight(2),
                     RoundedPaneWidth(3), RoundedPaneHeight(3), false);
}

void SetRedrawLocked(bool locked) {
    Targets().redrawLocked = locked;
}

bool IsRedrawLocked() {
    return Targets().redrawLocked;
}

bool BeginViewDrawTarget(int16_t pane, int32_t mode, int32_t targetWindow, bool dropQuality,
                         bool keepWindow) {
    // A second begin before the end would overwrite the saved settings with the redirected ones,
    // so an active slot is refused.
    if (pane < 0 || pane > 3 || Targets().paneSlots[pane].active)
        return false;
    // The orthographic panes are drawn in mode 1 whatever the caller asks for.
    if (pane <= 2)
        mode = 1;
    const int32_t currentMode = Shell().DrawWindows[pane].LibraryType;
    const int32_t flags = Shell().DrawWindows[pane].DrawFlags;
    const int32_t ownWindow = view::PaneWindowHandle(pane);
    // Decided before mode 0 is replaced by the current mode, so a request of 0 counts as a change
    // unless the current mode is 0 as well. The engine is left alone only when the same windowed
    // mode is asked for on the pane's own window.
    const bool reinit =
        mode != currentMode || !WindowedMode(currentMode) || targetWindow != ownWindow;
    if (mode == 0)
        mode = currentMode;
    int32_t window = targetWindow != 0 ? targetWindow : ownWindow;
    if (!keepWindow && mode == 1)
        window = 0;
    int32_t drawFlags = flags;
    // Clears bits 8 to 11 and keeps the rest: 0xF80 becomes 0x080. The test looks at the pane's
    // current mode, not the requested one.
    if (dropQuality && WindowedMode(currentMode))
        drawFlags &= ~kQualityBits;
    if (reinit && view::Engine().InitDrawEx(window, pane, drawFlags | 0x88, 0, mode) < 0)
        return false;
    // The slot is filled only after the engine accepted the setup, so a failed begin leaves
    // nothing to end. The values were read before the change and are the old ones.
    Targets().paneSlots[pane] = {true, reinit, currentMode, flags, ownWindow};
    return true;
}

bool BeginViewDrawMode(int16_t pane, int32_t mode) {
    return BeginViewDrawTarget(pane, mode, 0, false, false);
}

bool EndViewDrawTarget(int16_t pane) {
    if (pane < 0 || pane > 3 || !Targets().paneSlots[pane].active)
        return false;
    // The copy is needed because the slot is cleared before the engine call. The pane can thus be
    // redirected again even if the restore fails.
    const DrawTargetSlot saved = Targets().paneSlots[pane];
    Targets().paneSlots[pane] = {};
    if (saved.restoreNeeded)
        return view::Engine().InitDrawEx(saved.window, pane, saved.flags | 0x80, 0, saved.mode) >=
               0;
    return true;
}

int32_t SaveViewImageToFile(int16_t pane, const QString& path, int32_t, int32_t, int32_t) {
    view::Engine().OutputRenderingImageToFile(pane, path.toStdString());
    return 0;
}

// Fills just the groups named in record.mask, and all of them when it is 0; mask 5 reads camera
// and extent. On false, groups read before the failing one have already been written to the
// record.
bool CaptureViewState(int32_t view1, int32_t view2, ViewState& record) {
    auto& engine = view::Engine();
    const int32_t mask = record.mask == 0 ? -1 : record.mask;
    if (mask & kGroupCamera) {
        if (engine.GetView(view1, view2, record.eye, record.direction, record.fieldOfView,
                           record.value2, record.distance, record.name) < 0)
            return false;
    }
    if (mask & kGroupProjection) {
        const int32_t projection = engine.GetProjectionMode(view1, view2);
        if (projection < 0)
            return false;
        record.projection = projection;
    }
    if ((mask & kGroupExtent) &&
        engine.GetViewExtent(view1, view2, record.extentX, record.extentY) < 0)
        return false;
    if (mask & kGroupClipping) {
        record.clippingMode = engine.GetClippingMode();
        if (record.clippingMode < 0 || engine.GetNearClip(1, record.nearClip) < 0 ||
            engine.GetFarClip(1, record.farClip) < 0)
            return false;
    }
    if (mask & kGroupDisplayModes) {
        record.wallDispMode = View().WallDispMode;
        record.partsDispMode = StoredNumber(View().PartsDispMode);
    }
    return true;
}

bool ApplyViewState(int32_t view1, int32_t view2, ViewState& record) {
    auto& engine = view::Engine();
    // Masks 0 and -1 both select the first four groups but, unlike in CaptureViewState, not the
    // display modes. Mask 16 sets the display modes alone.
    const int32_t mask = record.mask == 0 ? -1 : record.mask;
    if (mask & kGroupCamera) {
        QW_UTIL::Vector3D eye = QW_UTIL::FromKx(record.eye);
        QW_UTIL::Vector3D direction = QW_UTIL::FromKx(record.direction);
        QW_UTIL::SetViewByDirection(view1, view2, eye, direction, record.fieldOfView, record.value2,
                                    record.distance, record.name);
    }
    if ((mask & kGroupProjection) && engine.SetProjectionMode(view1, view2, record.projection) < 0)
        return false;
    if ((mask & kGroupExtent) &&
        engine.SetViewExtent(view1, view2, record.extentX, record.extentY) < 0)
        return false;
    if (mask & kGroupClipping) {
        if (engine.SetFixedNearClip(record.nearClip) < 0 ||
            engine.SetFixedFarClip(record.farClip) < 0 ||
            engine.SetClippingMode(record.clippingMode) < 0)
            return false;
    }
    // The display modes belong to the window, not the view: only an explicit request sets them.
    if (mask != -1 && (mask & kGroupDisplayModes)) {
        MainWindow::WallDispModeSelect_CB(static_cast<int16_t>(record.wallDispMode), 0);
        MainWindow::PartsDispModeSelect_CB(RoofDisplayOfNumber(record.partsDispMode), 0);
    }
    return true;
}

// Returns the number of images written. An index from 0 to count - 1 renders that one view, and
// any other index renders them all.
int32_t RenderViewsToFiles(const QStringList& paths, std::vector<ViewState>& states,
                           const std::vector<ViewImageSize>& sizes, int32_t count,
                           QPointer<QWidget>& owner, bool dropQuality, int32_t index,
                           int32_t mode) {
    constexpr int16_t kPane = 3;
    if (count < 1)
        return 0;
    // Never read past what the caller handed in, whatever count says.
    count = std::min<int32_t>(
        count, static_cast<int32_t>(std::min({size_t(paths.size()), states.size(), sizes.size()})));
    auto& host = view::Host();
    auto& engine = view::Engine();
    // Outputs show neither the axis indicator nor the camera marks.
    const int16_t axisDisplay = View().AxisDisplay;
    View().AxisDisplay = -1;
    View().OutputInProgress = 1;
    host.ClearSelection();
    const int32_t gridMode = engine.GetGridMode();
    engine.SetGridMode(0);
    ViewState saved;
    CaptureViewState(0, 0, saved);
    int32_t written = 0;
    // Tells the handler below whether a begin is still waiting for its end.
    bool redirected = false;
    try {
        if (mode == -1)
            mode = Shell().DrawWindows[kPane].LibraryType;
        const int32_t paneW = RoundedPaneWidth(kPane), paneH = RoundedPaneHeight(kPane);
        // A width or height of 0 or less falls back to the pane's own: 1920 by 0 on an 800 by 600
        // pane gives 1920 by 600.
        auto widthOf = [&](int32_t i) { return sizes[i].width > 0 ? sizes[i].width : paneW; };
        auto heightOf = [&](int32_t i) { return sizes[i].height > 0 ? sizes[i].height : paneH; };
        int32_t surface = 0;
        // count can have dropped to 0 through the limit above, and sizes[0] must not be read then.
        // Without a separate surface the 0 makes BeginViewDrawTarget choose the window itself.
        if (count > 0 && !dropQuality && WindowedMode(mode) &&
            (Shell().DrawWindows[kPane].DrawFlags & kQualityBits) != 0)
            surface = host.ShowRenderSurfaceOver(widthOf(0), heightOf(0), 18, owner);
        redirected = BeginViewDrawTarget(kPane, mode, surface, dropQuality, false);
        if (redirected) {
            auto render = [&](int32_t i) {
                // View and size must be set before the draw, and the draw must come before the
                // save, which takes the image from the engine. The counter moves last, so an image
                // whose save throws is not counted.
                ApplyViewState(0, 0, states[i]);
                engine.SetScreenSize(kPane, widthOf(i), heightOf(i));
                DrawViewPane(kPane, false);
                SaveViewImageToFile(kPane, paths[i], 0, 0, 0);
                ++written;
            };
            if (index < 0 || index >= count) {
                for (int32_t i = 0; i < count; ++i)
                    render(i);
            } else {
                render(index);
            }
            engine.SetScreenSize(kPane, paneW, paneH);
            EndViewDrawTarget(kPane);
            redirected = false;
        }
    } catch (const std::exception&) {
        // A failure part way keeps the images written so far; the view is put back below.
        if (redirected)
            EndViewDrawTarget(kPane);
    }
    // By now the pane has been taken off the surface, on the normal path as well as after an
    // exception. The settings go back before the redraw, so the pane shows the user's view again
    // with its axis display.
    host.UnloadRenderSurface();
    View().AxisDisplay = axisDisplay;
    View().OutputInProgress = 0;
    engine.SetGridMode(gridMode);
    ApplyViewState(0, 0, saved);
    RedrawView(kPane, false);
    return written;
}

void ToCurrentPartCoords(float point[3]) {
    const auto& sel = CurrentSelection();
    const int32_t to = Ui().PartsLayerMode != 0 ? sel.LayerPart : sel.LevelPart;
    KxVec3 p{point[0], point[1], point[2]};
    // The array is changed only on a positive result. The target part is chosen as in the overload
    // that takes a Vector3D.
    if (Kxi_TransferPoints(&p, 1, 0, to, 0) > 0) {
        point[0] = p.x;
        point[1] = p.y;
        point[2] = p.z;
    }
}

} // namespace tessaline::QW_MAIN

template <>
void tessaline::StateDeleter<tessaline::QW_MAIN::DrawTargetValues>::operator()(
    tessaline::QW_MAIN::DrawTargetValues* p) const {
    // Deleting needs the complete struct, which is defined in this source file, so the deleter is
    // specialised here too.
    delete p;
}
