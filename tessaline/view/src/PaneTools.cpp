#include "parts/MainWindow_parts.h"
#include "view/MenuItemStates.h"
#include "viewpoints/Viw_LinePath.h"
#include "viewpoints/Viw_TwoPnt.h"
#include "view/PaneTools.h"


#include "animation/AnimationState.h"
#include "animation/ScheduleForm.h"
#include "animation/SensorDefineForm.h"
#include "animation/WalkState.h"
#include "parts/CurrentSelection.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartsState.h"
#include "view/ViewRequests.h"
#include "shell/MainWindowForm.h"
#include "shell/QW_ICON.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/cursors.h"
#include "shell/qw_main/settings.h"
#include "ui/NaviInfoClass.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_measure.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_panekeys.h"
#include "view/MainWindow_pick.h"
#include "view/MainWindow_viewcmds.h"
#include "view/MainWindow_zoom.h"
#include "view/VIW_MAIN_navigate.h"
#include "view/qw_main_camera.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"

#include <kx3d/kx3d.h>

#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt.h>

#include <qtforms/FormTimer.h>

#include <algorithm>
#include <cmath>

namespace tessaline::view {

namespace {
using namespace MainWindow;
using QW_UTIL::FromKx;
using QW_UTIL::Vector3D;
constexpr int16_t kPerspective = 3;
constexpr int16_t kRight = 2;

bool OrthoCameraDrag() {
    return Shell().BothViewMode == ZoomCameraMode::Off &&
           Shell().OrthogonalViewMode == OrthogonalCameraMode::CameraDrag;
}
int16_t KindOf(int16_t pane) {
    return pane == kPerspective ? 3 : 4;
}
void ViewChanged() {
    NaviInfo().SetNaviViewChanged(true);
}
// The clicked pane's camera follows at once; the others catch up by the redraw timer.
void CatchUpAfterClick(PaneTools& tools) {
    tools.SetRedrawTimer(200);
    View().ActivePane = kPerspective;
    View().ActivePaneRedrawPending = 1;
}

// The box and axes of the edit handles the engine shows now, which a handle drag works from.
void ReadHandleInfo() {
    KxVec3 lo{}, hi{}, a0{}, a1{}, a2{};
    Kxi_GetHandleInfo(&lo, &hi, &a0, &a1, &a2);
    SetHandleFrame({FromKx(a0), FromKx(a1), FromKx(a2), Vector3D{}}, {FromKx(lo), FromKx(hi)});
}

class MainWindowPaneTools : public PaneTools {
public:
    bool SweepRouteEvent(PanePhase phase, int16_t pane, int16_t button, float x, float y) override {
        return view::Host().OfferMouseToSweepRoute(int16_t(phase), pane, button, x, y);
    }
    // The two-point view or the walk path, then the section line and the output range.
    bool TakeEvent(PanePhase phase, int16_t pane, int16_t button, int16_t shift, float x,
                   float y) override {
        const auto event = int16_t(phase);
        if (PickModeEvent(phase, pane, button, x, y) ||
            view::Host().OfferMouseToSectionLine(event, pane, button, shift, x, y))
            return true;
        const auto range = view::OutputRequestsTable().OutputRangeTakesEvent;
        return range && range(event, pane, button, shift, x, y);
    }
    MainWindowPaneTools() = default;

    void ContextMenu(int16_t pane, float, float) override { MainWindow::Mai_PopupMenu(pane); }

    void Act(PaneAction action, PanePhase phase, int16_t pane, int16_t button, int16_t shift,
             float x, float y) override {
        switch (action) {
        case PaneAction::Camera:
            Camera(phase, pane, shift, x, y);
            break;
        case PaneAction::Selection:
        case PaneAction::Edit:
            Edit(phase, pane, button, shift, x, y);
            break;
        case PaneAction::Walk:
            Walk(phase, pane, button, shift, x, y);
            break;
        case PaneAction::DialogCamera:
            DialogCamera(phase, pane, shift, x, y);
            break;
        case PaneAction::Light:
            Light(phase, pane, x, y);
            break;
        case PaneAction::SunCheck:
            SunCheck(pane, button, x, y);
            break;
        case PaneAction::InteriorCheck:
            // A left release in the perspective pane diagnoses the room under it.
            if (pane == 3 && button == 1)
                if (auto step = view::StartupRequestsTable().InteriorCheckStep)
                    step(1, rt::CLng(x), rt::CLng(y));
            break;
        case PaneAction::ShapeCreation:
            ShapeCreation(phase, pane, shift, x, y);
            break;
        case PaneAction::Sensor:
            Sensor(phase, pane, shift, x, y);
            break;
        case PaneAction::Measure:
            if (phase == PanePhase::Press)
                MainWindow::MeasureMouseDown(pane, x, y);
            else if (phase == PanePhase::Release)
                MainWindow::MeasureMouseUp(pane, x, y);
            break;
        case PaneAction::Eyedropper:
            // A left release in the perspective pane takes the colour under it.
            if (pane == kPerspective && button == 1)
                if (view::PaletteRequestsTable().Mai_SpuitExecute)
                    view::PaletteRequestsTable().Mai_SpuitExecute(1, float(rt::CLng(x)),
                                                                  float(rt::CLng(y)));
            break;
        case PaneAction::ResultPick:
            if (phase == PanePhase::Press)
                MainWindow::PickAndSelectAtPoint(pane, x, y, 2.0f, shift);
            break;
        default:
            break;
        }
    }

    // A drag in the light dialogs and the light edit mode moves the current light; the pane
    // dragged in follows at once, the others when the pointer rests.
    void Light(PanePhase phase, int16_t pane, float x, float y) {
        const int32_t ix = int32_t(std::lround(x)), iy = int32_t(std::lround(y));
        const int32_t px = int32_t(std::lround(View().LastX)),
                      py = int32_t(std::lround(View().LastY));
        if (phase == PanePhase::Drag) {
            View().ActivePane = pane;
            View().ActivePaneRedrawPending = 1;
            SetRedrawTimer(500);
        }
        if (phase != PanePhase::Press && PaneHooksTable().DragLight)
            PaneHooksTable().DragLight(phase, pane, ix, iy, px, py);
    }

    // The sensor dialog's panes: a press picks a sensor or a handle of the selected one, a
    // drag moves or resizes it from the press, always from the same base. The dragged pane
    // follows at once, the others when the pointer rests and after the release.
    void Sensor(PanePhase phase, int16_t pane, int16_t shift, float x, float y) {
        SensorDefineForm* form = SensorDefineForm::InstanceIfLoaded();
        if (phase == PanePhase::Press) {
            if (!form || form->Sen_SelectSensor(pane, x, y, shift) == -1) {
                View().MouseDragState = 0;
                return;
            }
            ReadSensorDragBase();
            return;
        }
        if (phase == PanePhase::Drag) {
            if (!form)
                return;
            SetRedrawTimer(500);
            View().ActivePane = pane;
            View().ActivePaneRedrawPending = 1;
            form->Sen_MoveSensor(pane, x, y, View().PressX, View().PressY);
            return;
        }
        if (View().MouseDragState == -2) {
            View().ActivePaneRedrawPending = 0;
            QW_MAIN::RedrawViewsByKind(5);
        }
    }

    // Shape creation by mouse: the press keeps the pane, a drag with the button shows the band
    // and the release makes the shape.
    void ShapeCreation(PanePhase phase, int16_t pane, int16_t shift, float x, float y) {
        const ShapeRequests& h = ShapeRequestsTable();
        if (phase == PanePhase::Press) {
            if (h.CreationMouseDown)
                h.CreationMouseDown(pane, x, y);
        } else if (phase == PanePhase::Drag) {
            if (h.CreationMouseDrag)
                h.CreationMouseDrag(pane, shift, View().PressX, View().PressY, x, y);
        } else if (h.CreationMouseUp) {
            h.CreationMouseUp(pane, View().MouseDragState == -2);
        }
    }

    void Hover(PaneAction action, int16_t pane, int16_t shift, float x, float y) override {
        if (action == PaneAction::ShapeCreation) {
            if (view::ShapeRequestsTable().CreationHover)
                view::ShapeRequestsTable().CreationHover(pane, shift, View().PressX, View().PressY,
                                                         x, y);
        } else if (action == PaneAction::Measure)
            MainWindow::MeasureMouseMove(pane, x, y);
    }

    // The sunlight check's point: a left release in the plan pane, a right one cancels.
    void SunCheck(int16_t pane, int16_t button, float x, float y) {
        const auto command = PaneHooksTable().SunlightCheckCommand;
        if (!command)
            return;
        if (button == kRight)
            command(-2, 0, 0);
        else if (pane == 2)
            command(2, rt::CLng(x), rt::CLng(y));
    }

    // A camera press on the perspective pane: the camera and the point under the pointer, and
    // in a parallel projection the view's width in the angle's place, which a zoom click scales
    // (a middle click of the idle mode zooms as a left one does).
    static void ReadPerspectivePress(int16_t pane, float x, float y) {
        VIW_MAIN::ReadDragStartView();
        PickPanePoint(pane, x, y, View().PickedPoint);
        if (Kxi_GetProjectionMode(0, 0) == 1) {
            float w = 0, h = 0;
            Kxi_GetViewExtent(0, 0, &w, &h);
            View().DragStartView.Fov = w;
        }
    }

    void MiddleCamera(PanePhase phase, int16_t pane, int16_t shift, float x, float y) override {
        const CommandMode m = Shell().CommandMode;
        const bool perspectiveModes = m == CommandMode::Idle || IsSelecting(m) ||
                                      m == CommandMode::NumericViewpoint ||
                                      m == CommandMode::MultipleSelection ||
                                      m == CommandMode::GroupSheet || m == CommandMode::Eyedropper;
        const bool orthoModes =
            m == CommandMode::Idle || (IsSelecting(m) && m != CommandMode::ShapeDialog) ||
            m == CommandMode::ViewpointDialog || m == CommandMode::NumericViewpoint ||
            m == CommandMode::WalkThrough || m == CommandMode::Eyedropper;
        if (phase == PanePhase::Press) {
            if (pane == kPerspective && perspectiveModes) {
                ReadPerspectivePress(kPerspective, x, y);
            } else if (pane != kPerspective && orthoModes) {
                VIW_MAIN::SaveViewCenter();
            }
            return;
        }
        if (phase == PanePhase::Drag) {
            const ZoomCameraMode zoom = Shell().BothViewMode;
            SetBothViewMode(ZoomCameraMode::Off);
            if (pane == kPerspective && perspectiveModes) {
                const int16_t mode = Shell().PerspectiveViewMode;
                VIW_MAIN::ResetViewpointCombo();
                SetPerspectiveViewMode((shift & 1) ? 8 : 0);
                VIW_MAIN::DragNavigate(pane, x, y, View().LastX, View().LastY, View().PressX,
                                       View().PressY);
                SetPerspectiveViewMode(mode);
                UpdateSectionLine();
                QW_MAIN::DrawCameraMarks();
            } else if (pane != kPerspective && orthoModes) {
                SetRedrawTimer(500);
                View().ActivePane = pane;
                View().ActivePaneRedrawPending = 1;
                const OrthogonalCameraMode ortho = Shell().OrthogonalViewMode;
                const CommandMode cmd = Shell().CommandMode;
                SetOrthogonalViewMode(OrthogonalCameraMode::Scroll);
                RecordCommandMode(CommandMode::Idle);
                VIW_MAIN::DragNavigate(pane, x - 4, y - 4, View().LastX - 4, View().LastY - 4,
                                       View().PressX - 4, View().PressY - 4);
                SetOrthogonalViewMode(ortho);
                RecordCommandMode(cmd);
                UpdateSectionLine();
                QW_MAIN::DrawCameraMarks();
            }
            SetBothViewMode(zoom);
            return;
        }
        if (Shell().CommandMode == CommandMode::Idle)
            return; // the idle mode handles the middle release as a left release
        if (pane == kPerspective)
            QW_MAIN::RedrawView(3, false);
    }

    // The main window's RedrawTimer; its tick (RedrawTimer_Timer) lets the other panes follow.
    void SetRedrawTimer(int32_t ms) override {
        FormTimer* timer = MainWindow::form().RedrawTimer;
        if (!timer)
            return;
        timer->SetInterval(ms > 0 ? ms : 0);
        if (ms > 0)
            timer->SetEnabled(true);
    }

    bool DialogCameraDrag() override { return VIW_MAIN::GetCameraDragMode() != 0; }
    // The walk-path drawing takes the plan pane's presses, releases and moves; a right release
    // over the plan ends it.
    static bool LinePathEvent(PanePhase phase, int16_t pane, int16_t button, float x, float y) {
        if (pane != 2) {
            if (phase == PanePhase::Drag)
                Viw_LinePath::ResetCursorCache();
            return false;
        }
        if (button == 2)
            return phase == PanePhase::Release && Viw_LinePath::FinishLinePath();
        if (phase == PanePhase::Drag)
            Viw_LinePath::OnMouseMove(x, y);
        else if (phase == PanePhase::Press)
            Viw_LinePath::OnMouseDown(x, y);
        else
            Viw_LinePath::OnMouseUp(x, y);
        return true;
    }
    // The two-point view takes the plan pane's presses, releases and moves, whichever button
    // (the middle one as well); a right release over any pane ends it.
    // Off the plan, the walk path is asked as well: each tool forgets its pointer there.
    static bool PickModeEvent(PanePhase phase, int16_t pane, int16_t button, float x, float y) {
        if (View().TwoPnt.TwoPointActive) {
            if (button == 2 && phase == PanePhase::Release)
                return Viw_TwoPnt::CancelTwoPointMode();
            if (pane == 2) {
                if (phase == PanePhase::Drag)
                    Viw_TwoPnt::OnMouseMove(x, y);
                else if (phase == PanePhase::Press)
                    Viw_TwoPnt::OnMouseDown(x, y);
                else
                    Viw_TwoPnt::OnMouseUp(x, y);
                return true;
            }
            if (phase == PanePhase::Drag)
                Viw_TwoPnt::ResetCursorCache();
        }
        return View().LinePathEditing && LinePathEvent(phase, pane, button, x, y);
    }
    void DoubleClickWalk(int16_t pane) override { Kxb_GoWalk(pane); }

    // The pointer goes on all four panes; the one under the mouse is where it shows. A file
    // that cannot be read leaves the default pointer.
    void SetPaneCursor(const QString& file) override {
        const std::optional<QCursor> cursor = QW_ICON::LoadCursorFile(file);
        MainWindowForm& w = MainWindow::form();
        for (int16_t i = 0; i <= 3; ++i) {
            if (cursor)
                w.DrawAreaPicture(i).setCursor(*cursor);
            else
                w.DrawAreaPicture(i).unsetCursor();
        }
    }

    bool ActionPartAt(int16_t pane, float x, float y) override {
        int32_t part = 0;
        return MainWindow::PickupActionParts(pane, x, y, part) == 1;
    }
    bool WalkActionPartAt(int16_t pane, float x, float y) override {
        return pane == kPerspective && MainWindow::IsActionPartAtPoint(x, y);
    }

    QString RotationPointerAt(int16_t pane, float x, float y) override {
        return ShowRotateHandleCursor(pane, x, y) ? QStringLiteral("rotate2.cur") : QString();
    }

private:
    void Camera(PanePhase phase, int16_t pane, int16_t shift, float x, float y) {
        (void)shift;
        const bool ortho = pane != kPerspective;
        const bool cameraDrag = Shell().BothViewMode == ZoomCameraMode::Off &&
                                Shell().OrthogonalViewMode == OrthogonalCameraMode::CameraDrag;
        if (phase == PanePhase::Press) {
            if (!ortho) {
                ReadPerspectivePress(pane, x, y);
            } else if (cameraDrag) {
                VIW_MAIN::ReadDragStartView();
                VIW_MAIN::BeginNavigate(pane, x, y);
                View().NavigationDragActive = -1;
            } else {
                VIW_MAIN::SaveViewCenter();
                if (Shell().BothViewMode == ZoomCameraMode::In)
                    DrawZoomRectangle(pane, x - 4, y - 4, x - 4, y - 4);
            }
            return;
        }
        if (phase == PanePhase::Drag) {
            if (!ortho) {
                VIW_MAIN::ResetViewpointCombo();
                VIW_MAIN::DragNavigate(pane, x, y, View().LastX, View().LastY, View().PressX,
                                       View().PressY);
            } else {
                SetRedrawTimer(500);
                View().ActivePane = pane;
                View().ActivePaneRedrawPending = 1;
                if (cameraDrag) {
                    VIW_MAIN::ResetViewpointCombo();
                    VIW_MAIN::DragNavigate(pane, x, y, View().LastX, View().LastY, View().PressX,
                                           View().PressY);
                } else {
                    VIW_MAIN::DragNavigate(pane, x - 4, y - 4, View().LastX - 4, View().LastY - 4,
                                           View().PressX - 4, View().PressY - 4);
                }
            }
            UpdateSectionLine();
            QW_MAIN::DrawCameraMarks();
            return;
        }
        // Release. A press alone may have turned the camera (toward the pressed point), so
        // the arrangement's line drawing is marked before anything else.
        View().NavigationDragActive = 0;
        UpdateReCalcWireFlag();
        const bool dragged = View().MouseDragState == -2;
        const ZoomCameraMode zoom = Shell().BothViewMode;
        if ((!dragged && zoom == ZoomCameraMode::In) || zoom == ZoomCameraMode::Out) {
            TakeOffPressRectangle(pane, zoom);
            ZoomAtPoint(pane);
            UpdateSectionLine();
            QW_MAIN::RedrawViewsByKind(KindOf(pane));
            QW_MAIN::DrawCameraMarks();
            // Closed before the mode is applied, so that the undo menu offers this step.
            ClosePaneRecord();
            ViewChanged();
            QW_UICTL::SetCommandMode(Shell().CommandMode);
            return;
        }
        if (ortho && dragged && zoom == ZoomCameraMode::In) {
            EndZoomRectangle(pane);
            return;
        }
        UpdateSectionLine();
        if (dragged) {
            View().ActivePaneRedrawPending = 0;
            if (!ortho) {
                QW_MAIN::RedrawViewsByKind(3);
                ClosePaneRecord();
                ViewChanged();
                QW_MAIN::DrawCameraMarks();
            } else {
                QW_MAIN::RedrawViewsByKind(4);
                if (Shell().OrthogonalViewMode == OrthogonalCameraMode::CameraDrag)
                    QW_MAIN::RedrawViewsByKind(3);
                ClosePaneRecord();
                ViewChanged();
            }
        } else if (ortho && cameraDrag) {
            CatchUpAfterClick(*this);
            ClosePaneRecord();
            ViewChanged();
            QW_UICTL::SetCommandMode(Shell().CommandMode);
        }
        // The timeline's camera editing takes the view a release on the perspective pane, or
        // on a plan or elevation pane in camera drag mode, leaves, dragged or not.
        if (Shell().CommandMode == CommandMode::NumericViewpoint && (!ortho || cameraDrag))
            ScheduleForm::SetViewParamater();
    }

    // A zoom-in press on a plan or elevation pane drew a rectangle of no size; a click zooms
    // at the point instead, and the engine's rectangle would otherwise stay over the pane.
    static void TakeOffPressRectangle(int16_t pane, ZoomCameraMode zoom) {
        if (pane != kPerspective && zoom == ZoomCameraMode::In)
            EraseZoomRectangle(pane, View().PressX - 4, View().PressY - 4, View().PressX - 4,
                               View().PressY - 4);
    }

    // The rectangle drawn from the press is taken off, then the pane zooms to it.
    void EndZoomRectangle(int16_t pane) {
        EraseZoomRectangle(pane, View().PressX - 4, View().PressY - 4, View().LastX - 4,
                           View().LastY - 4);
        ZoomToRectangle(pane, View().PressX - 4, View().PressY - 4, View().LastX - 4,
                        View().LastY - 4);
        Mai_PrintGridInterval();
        Mai_PrintBaseSize();
        UpdateSectionLine();
        QW_MAIN::RedrawViewsByKind(4);
        ViewChanged();
    }

    // A viewpoint dialog with camera dragging on: the camera is carried or turned on the panes.
    void DialogCamera(PanePhase phase, int16_t pane, int16_t shift, float x, float y) {
        if (phase == PanePhase::Press) {
            VIW_MAIN::ReadDragStartView();
            VIW_MAIN::BeginNavigate(pane, x, y);
            View().NavigationDragActive = -1;
            return;
        }
        if (phase == PanePhase::Drag) {
            if (pane != kPerspective) {
                SetRedrawTimer(500);
                View().ActivePane = pane;
                View().ActivePaneRedrawPending = 1;
            }
            if (shift & 1) {
                VIW_MAIN::DragCamera(pane, shift, x, y, View().LastX, View().LastY, View().PressX,
                                     View().PressY);
            } else {
                int32_t collision = 0, kind = 0;
                Kxi_GetWalkThroughMode(&collision, &kind);
                Kxi_SetWalkThroughMode(0, 0);
                VIW_MAIN::WalkInPane(pane, x, y);
                Kxi_SetWalkThroughMode(collision, kind);
            }
            UpdateSectionLine();
            UpdateReCalcWireFlag();
            return;
        }
        UpdateSectionLine();
        UpdateReCalcWireFlag();
        View().NavigationDragActive = 0;
        if (View().MouseDragState != -2) {
            CatchUpAfterClick(*this);
            ClosePaneRecord();
            ViewChanged();
            QW_UICTL::SetCommandMode(Shell().CommandMode);
            return;
        }
        View().ActivePaneRedrawPending = 0;
        QW_MAIN::RedrawViewsByKind(KindOf(pane));
        if (pane == kPerspective) {
            ClosePaneRecord();
            ViewChanged();
        } else
            QW_MAIN::RedrawAllViews();
    }

    void Walk(PanePhase phase, int16_t pane, int16_t button, int16_t shift, float x, float y) {
        const bool playing = Shell().WalkPlaybackActive != 0;
        const bool ortho = pane != kPerspective;
        if (phase == PanePhase::Press) {
            if (playing)
                return;
            VIW_MAIN::ReadDragStartView();
            auto& c = View().DragStartView;
            KxVec3 e = QW_UTIL::ToKx(c.Eye), d = QW_UTIL::ToKx(c.Direction);
            Kxi_WalkAlong(1, &e, &d, c.Fov, c.Bank, c.Distance, 0, 0);
            if (!ortho)
                return;
            if (!OrthoCameraDrag()) {
                VIW_MAIN::SaveViewCenter();
                if (Shell().BothViewMode == ZoomCameraMode::In)
                    DrawZoomRectangle(pane, x - 4, y - 4, x - 4, y - 4);
            } else {
                VIW_MAIN::BeginNavigate(pane, x, y);
                View().NavigationDragActive = -1;
                Mai_SetSlider();
            }
            return;
        }
        if (phase == PanePhase::Drag) {
            if (button == kRight && Shell().WalkOperateMode == 1) {
                if (Mai_LookDirection(x, y, View().PressX, View().PressY) == 0)
                    View().MouseDragState = 0; // one drag turns the view once
                return;
            }
            if (playing) {
                if (ortho)
                    return;
                const PictureBox* w = view::Pane(pane);
                const float h = w && w->height() > 0 ? float(w->height()) : 1.0f;
                auto deg = [h](float d) {
                    return float(std::asin(std::clamp(d / h, -1.0f, 1.0f)) * 180.0 / QW_UTIL::kPi);
                };
                View().PanTilt = deg(y - View().PressY);
                View().PanTurn = deg(x - View().PressX);
                Kxi_SetPanning(View().PanTilt, -View().PanTurn);
                return;
            }
            if (!ortho) {
                // The walk timer moves the walker from the press and current points.
                VIW_MAIN::ResetViewpointCombo();
                return;
            }
            if (!OrthoCameraDrag()) {
                VIW_MAIN::ResetViewpointCombo();
                VIW_MAIN::DragNavigate(pane, x - 4, y - 4, View().LastX - 4, View().LastY - 4,
                                       View().PressX - 4, View().PressY - 4);
                QW_MAIN::DrawCameraMarks();
            } else if (View().NavigationDragActive) {
                VIW_MAIN::ResetViewpointCombo();
                VIW_MAIN::WalkInPane(pane, x, y);
            }
            return;
        }
        const bool dragged = View().MouseDragState == -2;
        if (playing) {
            if (!ortho) {
                if (!dragged)
                    WalkClick(pane, x, y, shift);
                View().PanTilt = View().PanTurn = 0;
                Kxi_SetPanning(0, 0);
            }
            return;
        }
        View().NavigationDragActive = 0;
        view::DecideEnabled(QStringLiteral("WalkUndoMenu"), -1, true);
        if (!ortho) {
            if (!dragged)
                WalkClick(pane, x, y, shift);
            else
                QW_MAIN::RedrawView(kPerspective, false);
            return;
        }
        if (OrthoCameraDrag()) {
            if (!dragged)
                CatchUpAfterClick(*this);
            ViewChanged();
        } else {
            const ZoomCameraMode zoom = Shell().BothViewMode;
            if ((zoom == ZoomCameraMode::In && !dragged) || zoom == ZoomCameraMode::Out) {
                TakeOffPressRectangle(pane, zoom);
                ZoomAtPoint(pane);
                UpdateSectionLine();
                QW_MAIN::RedrawViewsByKind(4);
                QW_MAIN::DrawCameraMarks();
                ViewChanged();
            } else if (zoom == ZoomCameraMode::In) {
                EndZoomRectangle(pane);
                return;
            } else if (dragged) {
                QW_MAIN::RedrawViewsByKind(4);
                ViewChanged();
            }
        }
        QW_MAIN::RedrawView(kPerspective, false);
    }

    static void WalkClick(int16_t pane, float x, float y, int16_t shift) {
        if (Shell().WalkClickMode == 1 || Shell().WalkOperateMode == 1)
            WalkClickAction(pane, x, y, shift);
    }

    void Edit(PanePhase phase, int16_t pane, int16_t button, int16_t shift, float x, float y) {
        (void)button;
        const auto& sel = CurrentSelection();
        const CommandMode m = Shell().CommandMode;
        if (phase == PanePhase::Press) {
            // While an output range is being registered the panes belong to its steps: a click
            // beside its section line or trim rectangle selects nothing and moves nothing.
            if (int16_t rangeMode = 0, rangeStatus = 0; OutputRangeState(rangeMode, rangeStatus)) {
                View().MouseDragState = 0;
                return;
            }
            QW_UICTL::SetStatusMessage(QString());
            View().DropInOrthoPane = pane != kPerspective;
            const float mode = (m == CommandMode::PartSheet || m == CommandMode::ShapeDialog ||
                                m == CommandMode::GroupSheet)
                                   ? 1.0f
                                   : 2.0f;
            int32_t r = SelectAtPoint(pane, x, y, mode, shift);
            View().DropInOrthoPane = false;
            int32_t move = 7, rotate = 7, size = 7;
            if (sel.HasShape()) {
                Kxi_GetShapeHandleControlSW(sel.ShapeModel, sel.ShapeNumber, &move, &rotate, &size);
                if (move == 0)
                    r = -1;
            } else if (sel.SelectedPart != -1) {
                Kxi_GetPartsHandleControlSW(sel.SelectedPart, &move, &rotate, &size);
                if (move == 0)
                    r = -1;
            }
            // The light palette follows the part picked: its light becomes the current one.
            if (PaneHooksTable().LightPaletteSelectPart)
                PaneHooksTable().LightPaletteSelectPart(sel.HasShape() ? -1 : sel.SelectedPart);
            if (r == -1 || (sel.SelectedPart == -1 && !sel.HasShape() && sel.GroupPart == -1)) {
                View().MouseDragState = 0;
                return;
            }
            KxVec3 p{}, rot{}, s{};
            if (sel.HasShape())
                Kxi_GetShapeOffset(sel.ShapeModel, sel.ShapeNumber, &p, &rot, &s);
            else
                Kxi_GetPartsOffset(sel.GroupPart != -1 ? sel.GroupPart : sel.SelectedPart, &p,
                                   &rot, &s);
            SetDragStartPosition(FromKx(p));
            SetDragStartRotation(FromKx(rot));
            SetDragStartSize(FromKx(s));
            ReadHandleInfo();
            if (View().SelectionChangedByPress) {
                SetPickedHandle(0);
                View().SelectionChangedByPress = false;
            }
            SetDragKind(Parts().PickedHandle);
            SetHandleNumber(View().PickedHandleAxis);
            // A new move in wall-hole mode looks for its own wall; the walls and start offset
            // kept from the last one would otherwise be put back on a cancel.
            if (WallHoleMode() && sel.OpenDialog != 1)
                PRT_ALOC::ForgetSavedWalls();
            return;
        }
        if (m == CommandMode::Select)
            return;
        if (phase == PanePhase::Drag) {
            SetRedrawTimer(500);
            View().ActivePane = pane;
            View().ActivePaneRedrawPending = 1;
            PRT_ALOC::DragPlacement(pane, shift, x, y, View().LastX, View().LastY, View().PressX,
                                    View().PressY, sel.PerspectivePlane);
            return;
        }
        if (View().MouseDragState == -2) {
            View().ActivePaneRedrawPending = 0;
            QW_MAIN::RedrawViewsByKind(5);
            // A moved part may light other rooms of the floor plan now: the floor-plan program
            // gives its table again, and the moved part takes its light along.
            if ((m == CommandMode::PartSelected || m == CommandMode::PartSheet) && sel.SelectedPart != -1) {
                if (view::FloorPlanRequestsTable().QueryLightPartsTable)
                    view::FloorPlanRequestsTable().QueryLightPartsTable(sel.SelectedPart);
                if (PaneHooksTable().UpdateLightPalette)
                    PaneHooksTable().UpdateLightPalette(false);
            }
            // The move's placement record ends here; the paste step learns from the move after.
            if (View().ShapeDialogKind == -1)
                ClosePaneRecord();
            PRT_ALOC::UpdatePasteStep(sel.SelectedPart, sel.ShapeModel, sel.ShapeNumber);
            UpdateReCalcWireFlag();
        }
    }

};
} // namespace

} // namespace tessaline::view

namespace tessaline::MainWindow {

void ReadSensorDragBase() {
    SensorDefineForm* form = SensorDefineForm::InstanceIfLoaded();
    if (!form || form->Sen_GetSensorOffset() < 0)
        return;
    SetDragStartRotation({});
    view::ReadHandleInfo();
}

void RedrawTimer_Timer() {
    MainWindowForm& w = form();
    if (w.RedrawTimer)
        w.RedrawTimer->SetInterval(0);
    if (View().ActivePaneRedrawPending != 1)
        return;
    View().ActivePaneRedrawPending = 2;
    VIW_MAIN::RefreshViewpointDialog();
    QW_MAIN::RedrawViewsByKind(View().ActivePane);
}

} // namespace tessaline::MainWindow

namespace tessaline::view {

void InstallMainWindowPaneTools() {
    static MainWindowPaneTools* tools = new MainWindowPaneTools;
    SetPaneTools(tools);
}

} // namespace tessaline::view
