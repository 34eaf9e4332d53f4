/*
 * Switches the main view between perspective and parallel projection and sets its field of view
 * from the menu. Both commands read the camera, change the view, redraw it and then bring the
 * caption of the field-of-view menu into line. Projection mode 0 is perspective and 1 is parallel,
 * and the fovy drag menu entry is enabled only for the former. Changes are bracketed by undo
 * recording, which must be closed before the undo menus are updated.
 */
#include "view/MainWindow_projection.h"

#include "view/ViewCommands.h"

#include "animation/AnimationState.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_viewcmds.h"
#include "view/QW_UTIL_vectors.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <controls/ImageControl.h>
#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_format.h>

#include <QLineEdit>

#include <cmath>

namespace tessaline::MainWindow {

namespace {
constexpr double kPi = 3.14159265358979;
const QString kFovyCaption = QStringLiteral("望遠／広角");

struct Camera {
    KxVec3 eye{}, dir{};
    float fov = 0, bank = 0, dist = 0;
    char name[KX_TEXT_CAPACITY] = {};
};
Camera ReadCamera() {
    Camera c;
    Kxi_GetView(0, 0, &c.eye, &c.dir, &c.fov, &c.bank, &c.dist, c.name);
    c.name[sizeof c.name - 1] = '\0';
    return c;
}
} // namespace

void SetPrj_Perspective() {
    if (Kxi_GetProjectionMode(0, 0) != 0)
        Kxi_SetProjectionMode(0, 0, 0);
}

// fovy is also an output: if the given view is in parallel projection it becomes 0 in the caller,
// and the caption shows 0.00. A view of -1 skips that test and shows the value as passed.
void SetFovyMenuCaption(int16_t view, int16_t index, float& fovy) {
    if (view != -1 && Kxi_GetProjectionMode(view, index) == 1)
        fovy = 0;
    if (HasMenu(QStringLiteral("FovyMenu")))
        Menu(QStringLiteral("FovyMenu"))
            .SetCaption(kFovyCaption + QStringLiteral("(") +
                        rt::Format(fovy, QStringLiteral("##0.00")) + QStringLiteral("°) (&N)"));
}

void FovySelectMenu_Click(int16_t Index) {
    Undo().BeginRecording(6, kFovyCaption,
                          QStringLiteral("望遠／広角変更:MainWindow.FovySelectMenu_Click"));
    VIW_MAIN::ResetViewpointCombo();
    // Parallel projection is left before the camera is read, so the new angle is applied to a
    // perspective view.
    if (Kxi_GetProjectionMode(0, 0) == 1) {
        Kxi_SetProjectionMode(0, 0, 0);
        EnableFovyDragMode(true);
    }
    // Index 0 gives 20 degrees, and each further entry adds 10, so index 4 gives 60.
    float fovy = static_cast<float>(10 * Index + 20);
    Camera c = ReadCamera();
    // During walk playback the camera is not touched here, only the flag is set; the caption and
    // the palette still show the new angle.
    if (Shell().WalkPlaybackActive != 0) {
        View().PlaybackFovyChanged = true;
    } else {
        QW_UTIL::Vector3D eye = QW_UTIL::FromKx(c.eye), dir = QW_UTIL::FromKx(c.dir);
        QW_UTIL::SetViewByDirection(0, 0, eye, dir, fovy, c.bank, c.dist, "現在の視点");
        QW_MAIN::RedrawViewsByKind(3);
    }
    SetFovyMenuCaption(-1, 0, fovy);
    // The field-of-view thumb of the walk palette and its text.
    if (MainWindowForm::IsLoaded()) {
        auto& ctl = Controls();
        if (ctl.WalkSlider.Exists(2)) {
            // The scale runs downwards: 120 degrees sits at WalkSliderTop and 30 degrees one full
            // span below, so 60 degrees lies two thirds of the way down.
            auto& thumb = ctl.WalkSlider(2);
            thumb.move(thumb.x(), int(std::lround(Animation().WalkSliderTop +
                                                  Animation().WalkSliderSpan * (120 - fovy) / 90)));
        }
        if (ctl.WalkSliderText.Exists(2))
            ctl.WalkSliderText(2).setText(QString::number(std::lround(fovy)));
    }
    Undo().EndRecording();
    QW_UICTL::UpdateUndoMenus();
    UpdateReCalcWireFlag();
}

void SetOrthoGaphicMode(bool record) {
    // Returning before the recording starts avoids an undo step that changes nothing.
    if (Kxi_GetProjectionMode(0, 0) == 1)
        return;
    if (record)
        Undo().BeginRecording(6, kFovyCaption,
                              QStringLiteral("望遠／広角変更:MainWindow.FovySelectMenuA_Click"));
    VIW_MAIN::ResetViewpointCombo();
    const Camera c = ReadCamera();
    // The width the perspective view covers at the distance dist, so objects there keep their size
    // after the switch. Distance 1000 and 90 degrees give 2000; in a pane of 800 by 600 the height
    // becomes 1500.
    const double w = 2.0 * c.dist * std::tan(c.fov * kPi / 180 / 2);
    PictureBox* pane = view::Pane(3);
    const double aspect =
        pane && pane->width() > 0 ? double(pane->height()) / pane->width() : 1.0;
    Kxi_SetProjectionMode(0, 0, 1);
    Kxi_SetViewExtent(0, 0, static_cast<float>(w), static_cast<float>(w * aspect));
    QW_MAIN::RedrawViewsByKind(3);
    // A copy, because the caption call sets its argument to 0 now that the view is parallel.
    float fovy = c.fov;
    SetFovyMenuCaption(0, 0, fovy);
    EnableFovyDragMode(false);
    if (record) {
        Undo().EndRecording();
        QW_UICTL::UpdateUndoMenus();
    }
    if (Shell().OrthogonalViewMode == OrthogonalCameraMode::Scroll &&
        Shell().PerspectiveViewMode == 6)
        QW_UICTL::SetCommandMode(CommandMode::Select);
}

void FovySelectMenuA_Click(int16_t Index) {
    (void)Index;
    SetOrthoGaphicMode(true);
}

void EnableFovyDragMode(bool on) {
    if (HasMenu(QStringLiteral("PerspectiveViewChange2"), 1))
        Menu(QStringLiteral("PerspectiveViewChange2"), 1).SetEnabled(on);
}

} // namespace tessaline::MainWindow
