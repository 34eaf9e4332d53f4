// What the view code asks of the main window: its state, the current selection, the view bars
// of the panes and the rendering surface.
#include "animation/ScheduleForm.h"
#include "ui/QW_UICTL_floordisplay.h"
#include "ui/QW_UICTL_floorlists.h"
#include "viewpoints/Viw_SectionForm.h"
#include "viewpoints/Viw_LinePath.h"
#include "viewpoints/Viw_RemoveForm.h"
#include "view/MainWindow_view.h"

#include "parts/CurrentSelection.h"
#include "parts/PRT_ALOC.h"
#include "view/ViewRequests.h"
#include "shell/HostkitImports.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/globals.h"
#include "ui/QW_UICTL_modes.h"
#include "view/RenderForm.h"
#include "view/ViewBarLayout.h"

#include "shell/ShellState.h"
#include "ui/UiState.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include <QPointer>

#include <controls/Bar3DCR3.h>
#include <qtforms/PictureBox.h>

namespace tessaline::view {

namespace {
// Answers for the loaded main window only; once it is gone the idle answers hold.
MainWindowForm* Window() { return MainWindowForm::InstanceIfLoaded(); }

// Passes calls on to the selection, the shell and ui state, the floor display, the forms and the
// request tables. Answers that need the window go through Window() and fall back to false, an
// empty point or zero widths when that gives null, so the panes can ask before loading or after
// closing. The one thing kept between calls is the rendering surface.
class MainWindowViewHost : public ViewHost {
public:
    bool IsMinimized() override { return Window() && Window()->isMinimized(); }
    QPoint WindowPosition() override { return Window() ? Window()->pos() : QPoint(); }
    // The request table holds function pointers that are filled in elsewhere, so the slot is
    // tested before the call and an empty one reads as method 0.
    int16_t WalkMethod() override {
        return WalkRequestsTable().WalkMethod ? WalkRequestsTable().WalkMethod() : 0;
    }
    int32_t CurrentLevelPart() override { return CurrentSelection().LevelPart; }
    int32_t PlacementLayer() override { return CurrentSelection().LayerPart; }
    // The plan pane of a house with floors: only the floor's own exterior walls drawn plainly.
    void SaveFloorLayers() override { QW_UICTL::SaveFloorDisplay(); }
    // Here -1 stands for the layer of the current selection; other numbers go through unchanged.
    bool IsolateFloorLayer(int32_t layer) override {
        return QW_UICTL::IsolateFloorInPlan(layer == -1 ? CurrentSelection().LayerPart : layer);
    }
    void RestoreFloorLayers() override { QW_UICTL::RestoreFloorDisplay(); }
    int32_t WalkFloorLayer() override { return Ui().WalkFloorPart; }
    void ApplyCommandMode() override { QW_UICTL::SetCommandMode(Shell().CommandMode); }
    void DrawPlacementMark(int16_t pane) override { PRT_ALOC::DrawPlacementMark(pane); }
    void RedrawPathGuide(int16_t mode) override { Viw_LinePath::RedrawPathGuide(mode); }
    void Ply_DrawPath(int16_t pane) override { MainWindow::Ply_DrawPath(pane); }
    void RedrawSection(int16_t pane) override { MainWindow::RedrawSection(pane); }
    void DrawRemovedPathRoute(int16_t pane) override {
        if (Viw_RemoveForm* f = Viw_RemoveForm::InstanceIfLoaded())
            f->drawRoute(pane);
    }
    void DrawTimelineRoute(int16_t pane) override { ScheduleForm::drawRoute(pane); }
    void DrawSweepRoute(int16_t pane, bool asDiagram) override {
        if (view::ShapeRequestsTable().DrawSweepRoute)
            view::ShapeRequestsTable().DrawSweepRoute(pane, asDiagram);
    }
    // False comes back both when no handler is registered and when the handler returns false; the
    // pane cannot tell the two apart.
    bool OfferMouseToSweepRoute(int16_t event, int16_t pane, int16_t button, float x,
                                float y) override {
        return view::ShapeRequestsTable().SweepPaneMouse &&
               view::ShapeRequestsTable().SweepPaneMouse(event, pane, button, x, y);
    }
    bool OfferMouseToSectionLine(int16_t event, int16_t pane, int16_t button, int16_t shift,
                                 float x, float y) override {
        return MainWindow::SectionPaneMouse(event, pane, button, shift, x, y);
    }

    // Entry i belongs to bar i, and a bar that does not exist keeps width 0. The loop runs to
    // kViewBarCount over nine entries, so that constant must not grow past nine unless the array
    // type changes here and in PlaceViewBars.
    std::array<int32_t, 9> ViewBarWidths() override {
        std::array<int32_t, 9> widths{};
        if (!Window())
            return widths;
        auto& bars = MainWindow::Controls().ViewBar;
        for (int16_t i = 0; i < kViewBarCount; ++i)
            if (bars.Exists(i))
                widths[i] = bars(i).width();
        return widths;
    }
    void PlaceViewBars(const std::array<ViewBarPlace, 9>& places) override {
        if (!Window())
            return;
        auto& bars = MainWindow::Controls().ViewBar;
        for (int16_t i = 0; i < kViewBarCount; ++i) {
            if (!bars.Exists(i))
                continue;
            controls::Bar3DCR3& bar = bars(i);
            const ViewBarPlace& p = places[i];
            if (p.placed) {
                // Qt hides a widget when its parent changes, so the parent is set only when it
                // really differs, and before the show step below. It also has to come before move,
                // because left and top count from the corner of the parent.
                if (PictureBox* pane = Pane(p.pane); pane && bar.parentWidget() != pane)
                    bar.setParent(pane);
                bar.move(p.left, p.top);
                bar.raise();
            }
            // A value other than Show or Hide leaves the visibility alone, so a bar that has just
            // changed parent then stays hidden.
            if (p.show == ViewBarPlace::Show::Show)
                bar.show();
            else if (p.show == ViewBarPlace::Show::Hide)
                bar.hide();
        }
    }

    int32_t ShowRenderSurfaceOver(int32_t width, int32_t height, int32_t flags,
                                  QPointer<QWidget>& owner) override {
        // The old surface goes first, so at most one is held here. It also goes before owner is
        // read: if owner pointed to that surface and unloading destroyed it, the QPointer is null
        // by now and the main window is used instead.
        UnloadRenderSurface();
        surface_ = new RenderForm();
        surface_->ShowForRendering(0, 0, width, height, flags, owner ? owner.data() : Window());
        owner = surface_.data();
        return surface_->ClientHWND();
    }
    void RedrawOutputRange(bool quick) override {
        if (view::OutputRequestsTable().RedrawOutputRange)
            view::OutputRequestsTable().RedrawOutputRange(quick);
    }
    void UnloadRenderSurface() override {
        // A QPointer turns null when its form is destroyed elsewhere, so this test covers both no
        // surface yet and one already gone.
        if (surface_)
            surface_->Unload();
        surface_ = nullptr;
    }
    void ClearSelection() override { PRT_ALOC::ClearSelection(); }

private:
    QPointer<RenderForm> surface_;
public:
    int32_t SetDispAttrToWalls(int32_t target, int32_t which, int32_t mask,
                               int32_t value) override {
        return HostkitImports::SetDispAttrToWalls(target, which, mask, value);
    }
};
} // namespace

// The host that answers the panes for the main window, with the render surface it made.
struct WindowViewHostValues {
    MainWindowViewHost host;
};

void InstallMainWindowViewHost() {
    // The host is registered as a plain pointer into the values that View() holds, so those must
    // outlive its use by the panes.
    SetViewHost(&Made(View().WindowViewHost).host);
}

} // namespace tessaline::view

// Defined here because this is where WindowViewHostValues is complete, and delete needs the
// complete type to run its destructor.
template <>
void tessaline::StateDeleter<tessaline::view::WindowViewHostValues>::operator()(
    tessaline::view::WindowViewHostValues* p) const {
    delete p;
}
