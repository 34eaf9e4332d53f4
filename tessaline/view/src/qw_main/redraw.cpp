#include "view/qw_main/redraw.h"

#include "parts/PartsState.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "ui/UiState.h"
#include "view/MainWindow_view.h"
#include "view/ViewEngine.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/overlays.h"
#include "view/qw_main/view_targets.h"

#include <qtforms/PictureBox.h>

#include <QPoint>
#include <QTimer>

#include <cstring>

namespace tessaline::QW_MAIN {

struct RedrawPassValues {
    std::array<int16_t, 4> reshow{};
    QPoint lastWindowPos;
    bool windowPosKnown = false;
    // While set, pane draws wait; owed records that one was asked for meanwhile.
    bool deferred = false, owed = false;
    // While a pane just drawn is painted ahead of the others: the paint of a pane still to be
    // drawn shows its picture as it stands instead of drawing it now as well.
    bool showingFirst = false;
    std::array<bool, 4> freshPicture{};         // the pane's last draw read its picture anew
    void (*keptFigure)(int16_t pane) = nullptr; // lays a feature's XOR figure over a pane
};

namespace detail {
namespace {
RedrawPassValues& RedrawSt() {
    return Made(View().RedrawPass);
}
} // namespace
} // namespace detail

using detail::RedrawSt;

namespace {
constexpr int16_t kPlan = 2;
constexpr int16_t kPerspective = 3;
constexpr int16_t kDragDrawTogether = 4;
constexpr int32_t kWhite = 0xFFFFFF;

bool Visible(int16_t pane) {
    return view::PaneVisible(pane);
}

// The heap a burst of draws freed goes back to the system once the window rests: the allocator
// keeps it between the frames of a drag or a run of wheel notches, each of which would otherwise
// take it again page by page, but it is of no use to a window waiting for its user.
constexpr int kRestBeforeReturnMs = 500;
QTimer& ScratchReturn() {
    static QTimer* timer = [] {
        auto* t = new QTimer;
        t->setSingleShot(true);
        t->setInterval(kRestBeforeReturnMs);
        QObject::connect(t, &QTimer::timeout, [] { view::Engine().ReturnDrawScratch(); });
        return t;
    }();
    return *timer;
}

// The visible panes in the order of the layout: the perspective first, then the plan and
// elevations it shares the window with; with one pane, the first visible orthographic pane.
void DrawLayoutPanes() {
    if (Visible(3)) {
        DrawViewPane(3, false);
        if (Visible(0)) {
            DrawViewPane(0, false);
            DrawViewPane(1, false);
            DrawViewPane(2, false);
        } else if (Visible(2)) {
            DrawViewPane(2, false);
        }
        return;
    }
    if (Visible(0))
        DrawViewPane(0, false);
    else if (Visible(1))
        DrawViewPane(1, false);
    else
        DrawViewPane(2, false); // the single-pane layouts always have the plan to fall back on
}
} // namespace

void SetPaneDrawsDeferred(bool defer) {
    RedrawSt().deferred = defer;
    if (defer || !RedrawSt().owed)
        return;
    RedrawSt().owed = false;
    // As the draws it stands for: those of a resize or of the open's end go past the redraw lock.
    View().RefreshPending = 0;
    PassPaneClipSizes();
    DrawLayoutPanes();
    // A model handed over has been drawn once, and the window now waits for its user: what the
    // draws freed goes back at once, before their pictures are shown, not after the rest.
    ScratchReturn().stop();
    view::Engine().ReturnDrawScratch();
}

void RepaintWindowAsItStands() {
    auto* w = MainWindowForm::InstanceIfLoaded();
    if (!w || !w->isVisible())
        return;
    const bool showing = RedrawSt().showingFirst;
    RedrawSt().showingFirst = true;
    w->repaint();
    RedrawSt().showingFirst = showing;
}

void RememberWindowPosition(int32_t left, int32_t top) {
    RedrawSt().lastWindowPos = QPoint(left, top);
    RedrawSt().windowPosKnown = true;
}

void ResetRedrawStateForTests() {
    RedrawSt() = {};
    ScratchReturn().stop();
    View().RefreshPending = 0;
    View().PaneDirty.fill(0);
    View().ActivePane = kPerspective;
    View().ActivePaneRedrawPending = 0;
}

void SetKeptFigure(void (*redraw)(int16_t pane)) {
    RedrawSt().keptFigure = redraw;
}

void RedrawView(int16_t pane, bool quick) {
    if (IsRedrawLocked())
        return;
    View().RefreshPending = 0;
    PassPaneClipSizes();
    if (Visible(pane))
        DrawViewPane(pane, quick);
}

void RedrawAllViews() {
    if (IsRedrawLocked())
        return;
    View().RefreshPending = 0;
    PassPaneClipSizes();
    DrawLayoutPanes();
}

void RefreshAllViews() {
    View().RefreshPending = 1;
    for (int i = 0; i < 4; ++i)
        View().PaneDirty[i] = 1;
    PassPaneClipSizes();
    DrawLayoutPanes();
    RedrawView(kPerspective, false);
}

void RedrawOrthoViews() {
    if (IsRedrawLocked())
        return;
    View().RefreshPending = 0;
    PassPaneClipSizes();
    std::array<int16_t, 3> panes{};
    size_t count = 0;
    if (Visible(0)) {
        panes[count++] = 0;
        if (Visible(1)) {
            panes[count++] = 1;
            panes[count++] = 2;
        }
    } else if (Visible(1)) {
        panes[count++] = 1;
    } else {
        panes[count++] = 2;
    }
    // Each pane but the last is painted as soon as it is drawn: the panes drawn after it would
    // keep its picture off the screen until they are all done.
    for (size_t i = 0; i < count; ++i) {
        RedrawSt().freshPicture[panes[i]] = false;
        DrawViewPane(panes[i], false);
        if (i + 1 < count && RedrawSt().freshPicture[panes[i]])
            if (PictureBox* box = view::Pane(panes[i])) {
                RedrawSt().showingFirst = true;
                box->repaint();
                RedrawSt().showingFirst = false;
            }
    }
}

bool PanesDrawnTogether() {
    return (DragDrawFlags() & kDragDrawTogether) != 0;
}

void RedrawViewsByKind(int16_t kind) {
    View().RefreshPending = 0;
    const bool together = PanesDrawnTogether();
    const CommandMode mode = Shell().CommandMode;
    const bool cameraDrag = Shell().OrthogonalViewMode == OrthogonalCameraMode::CameraDrag &&
                            Shell().BothViewMode == ZoomCameraMode::Off;
    if (View().ActivePaneRedrawPending != 0 && !IsWalking(mode) && !cameraDrag) {
        if (View().ActivePaneRedrawPending == 1) {
            RedrawView(View().ActivePane, false);
            return;
        }
        for (int16_t i = 0; i < 4; ++i) {
            if (i == View().ActivePane)
                continue;
            const bool due = kind == 5 || (kind == 4 && i < 3) || together ||
                             (kind == 3 && i == 3) ||
                             (kind != 3 && kind != 4 && kind != 5 && i < 3);
            if (due)
                RedrawView(i, false);
        }
        View().ActivePaneRedrawPending = 0;
        return;
    }
    // With the panes drawn together every change of a view redraws them all.
    if (kind == 4)
        RedrawOrthoViews();
    else if (kind == 5 || together)
        RedrawAllViews();
    else if (kind == 3)
        RedrawView(kPerspective, false);
    else
        RedrawOrthoViews();
}

void DrawViewPane(int16_t pane, bool quick) {
    auto& host = view::Host();
    auto& engine = view::Engine();
    if (host.IsMinimized())
        return;
    if (RedrawSt().deferred) {
        RedrawSt().owed = true;
        return;
    }
    if (RedrawSt().showingFirst)
        return;
    const QPoint pos = host.WindowPosition();
    if (!RedrawSt().windowPosKnown || pos != RedrawSt().lastWindowPos) {
        // Before the window's load has told where it is, a draw only records the position;
        // later moves re-show the panes.
        if (RedrawSt().windowPosKnown)
            RedrawSt().reshow.fill(1);
        RedrawSt().lastWindowPos = pos;
        RedrawSt().windowPosKnown = true;
    }
    if (pane >= 0 && pane < 4 && RedrawSt().reshow[pane] == 1) {
        view::SetPaneVisible(pane, false);
        view::SetPaneVisible(pane, true);
        RedrawSt().reshow[pane] = 0;
    }
    if (View().RefreshPending == 1 && pane >= 0 && pane < 4 && View().PaneDirty[pane] == 0)
        return;

    if (pane == 0)
        engine.SetOtherSideViewFlag(0, View().FrontOrBack != 0 ? 1 : 0);
    else if (pane == 1)
        engine.SetOtherSideViewFlag(1, View().RightOrLeft != 0 ? 1 : 0);

    const CommandMode mode = Shell().CommandMode;
    bool layerFound = false;
    if (pane == 2 && Ui().PartsLayerMode == 1) {
        host.SaveFloorLayers();
        const int16_t walk = host.WalkMethod();
        if (mode == CommandMode::WalkThrough && walk != 2 && walk != 3) {
            const int32_t floor = host.WalkFloorLayer();
            if (engine.GetWizardPartsNumEx(2) > 0 && floor > 0) {
                layerFound = host.IsolateFloorLayer(floor);
                engine.SetPartsDispMode(StoredNumber(RoofDisplay::Hidden));
            }
        } else {
            layerFound = host.IsolateFloorLayer(-1);
        }
    }

    if (View().DrawLinesMode == 1) {
        DrawAxisDiagram(pane);
        DrawCameraDiagram(pane);
        if (Parts().PathOverlayMode == 1)
            host.DrawSweepRoute(pane, true);
    }
    ApplyWallDisplayMode(false);

    // Only a draw tells how many part motions still run. A kept picture (a paint between two
    // walk ticks) leaves the count as the last draw gave it: taken for "none", it would stop the
    // ticks that show a motion played by a click after its first frame.
    int32_t result = View().ActionInProgress;
    const bool inRange = pane >= 0 && pane < 4;
    if (!quick || engine.Redraw(pane) != 0)
        result = engine.Draw(pane);
    ScratchReturn().start();
    PictureBox* box = view::Pane(pane);
    const bool freshPicture = box && engine.ReadPaneImage(pane, box->Image());
    if (freshPicture)
        box->Refresh();
    if (inRange)
        RedrawSt().freshPicture[pane] = freshPicture;

    if (layerFound)
        host.RestoreFloorLayers();
    engine.SetPartsDispMode(StoredNumber(View().PartsDispMode));
    DrawViewCaption(pane);
    if (pane >= 0 && pane < 4)
        View().PaneDirty[pane] = 0;

    if (pane >= 0 && pane <= 2) {
        if (Parts().PathOverlayMode == 1)
            host.DrawSweepRoute(pane, false);
        else if (Parts().PathOverlayMode == 4)
            host.DrawRemovedPathRoute(pane);
        if (mode == CommandMode::WalkThrough && !View().LinePathEditing &&
            Parts().PathOverlayMode != 4) {
            host.Ply_DrawPath(pane);
        } else {
            int32_t none = -1;
            SetCurrentWalkPath(none);
        }
        if (View().TimelineEditorOpen)
            host.DrawTimelineRoute(pane);
        if (box)
            box->SetDrawMode(PictureBox::vbCopyPen);
        host.DrawPlacementMark(pane);
        host.RedrawSection(pane);
    }

    using namespace MainWindow;
    if (mode == CommandMode::Measure && View().measureClickCount == 1 &&
        View().measureClickPane == pane && View().DrawLinesMode == 0 && box) {
        box->SetDrawMode(PictureBox::vbXorPen);
        box->Line(View().MeasureX, View().MeasureY, View().oldMeasureX, View().oldMeasureY, kWhite);
    }
    // The walk path being drawn lies on the plan's picture: only a plan picture read anew has
    // lost it, and drawing its XOR lines over any other picture would wipe them off the plan.
    if (quick && View().LinePathEditing && pane == kPlan &&
        (View().DrawLinesMode == 1 || freshPicture))
        host.RedrawPathGuide(0);
    host.RedrawOutputRange(quick);
    View().ActionInProgress = result;
    host.drawTargetCross();
    // Over a picture read anew only: one that was kept still holds the figure.
    if (View().DrawLinesMode == 0 && freshPicture && RedrawSt().keptFigure)
        RedrawSt().keptFigure(pane);
    if (View().DrawLinesMode == 0)
        DrawCameraMarks();
}

void DrawCameraMarks() {
    if (View().LinePathEditing)
        return;
    DrawCameraLinesIfNeeded();
    for (int16_t pane = 0; pane <= 2; ++pane) {
        const CameraMark before = View().CameraMarkStore[pane];
        RefreshCameraDiagram(pane);
        // An engine diagram shows only when its pane's picture is put together again. Where
        // the kept scene is still good the moved mark is blended into it (and the pane's own
        // overlays drawn again). A stale scene is drawn only in the walk, where the marks
        // follow every step; elsewhere it waits for the pane's next draw, so a camera drag
        // with lighter draw settings costs no drawing of the other panes.
        if (View().DrawLinesMode == 1 &&
            std::memcmp(&before, &View().CameraMarkStore[pane], sizeof(CameraMark)) != 0 &&
            !IsRedrawLocked() && Visible(pane) &&
            (Shell().CommandMode == CommandMode::WalkThrough || view::Engine().Redraw(pane) == 0))
            RedrawView(pane, true);
    }
}

void ApplyWallDisplayMode(bool force) {
    if (!force && View().WallDispMode != 1)
        return;
    auto& host = view::Host();
    auto& engine = view::Engine();
    int32_t walls = FindPlanWallsPart(0);
    if (walls < 0)
        walls = 0;
    int32_t target = walls;
    const int32_t level = host.CurrentLevelPart();
    const int32_t layer = host.PlacementLayer();
    if (level > 0) {
        if (engine.DoesContainParts(level, walls) != 1)
            return;
        target = level;
    } else if (layer > 0) {
        if (engine.DoesContainParts(layer, walls) != 1)
            return;
    }
    Undo().EnterNoRecording();
    if (View().WallDispMode == 1 || View().WallDispMode == 2) {
        host.SetDispAttrToWalls(target, -1, 0x1000000,
                                View().WallDispMode == 1 ? 0x10001 : 0x100FF);
        engine.SetDrawOption(20, static_cast<int32_t>(0xFE000000u));
        engine.SetDrawOption(21, static_cast<int32_t>(0xFF000000u));
    } else {
        engine.SetDrawOption(20, static_cast<int32_t>(0xFF000000u));
        engine.SetDrawOption(21, static_cast<int32_t>(0xFFFFFFFFu));
    }
    Undo().ExitNoRecording();
}

} // namespace tessaline::QW_MAIN

template <>
void tessaline::StateDeleter<tessaline::QW_MAIN::RedrawPassValues>::operator()(
    tessaline::QW_MAIN::RedrawPassValues* p) const {
    delete p;
}
