/*
 * Lifts the section view's clipping for a while and brings it back, and wires the mouse of the
 * caption images to the panes they lie in. Stopping parks the engine's present near and far clips
 * in the view state and puts back the settings saved in SectionClips; releasing sets the parked
 * pair again. The section flag stays set throughout, so the two calls work as a pair, the stop
 * first.
 */
#include "view/MainWindow_section.h"

#include "viewpoints/Viw_SectionForm.h"

#include "animation/MainWindow_walk.h"
#include "parts/MainWindow_align.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/ViewEngine.h"
#include "view/ViewState.h"

#include <controls/ImageControl.h>
#include <qtforms/rt_trap.h>

namespace tessaline::MainWindow {

bool GetSectionViewMode() {
    return View().m_SectionView;
}

void SectionViewStop() {
    if (!View().m_SectionView)
        return;
    auto& engine = view::Engine();
    // Read before any setter below runs, or SectionViewReleaseStop would bring back the replaced
    // clips.
    engine.GetNearClip(1, View().SuspendedSectionNearClip);
    engine.GetFarClip(1, View().SuspendedSectionFarClip);
    const SectionClipState& c = View().SectionClips;
    // Saved mode 1 gets both fixed clips back; otherwise only the near clip is set, from
    // SavedLowerClip, and clipping goes to mode 0.
    if (c.SavedClippingMode == 1) {
        engine.SetFixedFarClip(c.SavedFarClip);
        engine.SetFixedNearClip(c.SavedNearClip);
    } else {
        engine.SetFixedNearClip(c.SavedLowerClip);
        engine.SetClippingMode(0);
    }
}

// Without a SectionViewStop before it, this would set whatever the suspended fields last held.
void SectionViewReleaseStop() {
    if (!View().m_SectionView)
        return;
    auto& engine = view::Engine();
    engine.SetClippingMode(1);
    engine.SetFixedFarClip(View().SuspendedSectionFarClip);
    engine.SetFixedNearClip(View().SuspendedSectionNearClip);
}

// The caption images lying in the panes hand their mouse to the pane under them; a press also
// stops a walk round the outside.
void ConnectCaptionImages() {
    auto& c = Controls();
    for (int16_t i : c.DrawAreaImage.Indexes()) {
        controls::ImageControl* image = &c.DrawAreaImage(i);
        // The index is captured by value, as the handlers run after the loop variable is gone.
        rt::Connect(image, &controls::ImageControl::MouseDown, &form(),
                    QStringLiteral("MainWindow.DrawAreaImage_MouseDown"),
                    [i](int16_t b, int16_t s, float x, float y) {
                        DrawAreaPicture_MouseDown(i, b, s, x, y);
                        Mai_ControlExteriorTurn(5);
                    });
        rt::Connect(image, &controls::ImageControl::MouseMove, &form(),
                    QStringLiteral("MainWindow.DrawAreaImage_MouseMove"),
                    [i](int16_t b, int16_t s, float x, float y) {
                        DrawAreaPicture_MouseMove(i, b, s, x, y);
                    });
        rt::Connect(image, &controls::ImageControl::MouseUp, &form(),
                    QStringLiteral("MainWindow.DrawAreaImage_MouseUp"),
                    [i](int16_t b, int16_t s, float x, float y) {
                        DrawAreaPicture_MouseUp(i, b, s, x, y);
                    });
        rt::Connect(image, &controls::ImageControl::DblClick, &form(),
                    QStringLiteral("MainWindow.DrawAreaImage_DblClick"),
                    [i] { DrawAreaPicture_DblClick(i); });
    }
}

} // namespace tessaline::MainWindow
