/*
 * Handles the mouse wheel over the main window. A wheel step goes to the drawing pane under the
 * pointer as a zoom, and if there is none, to the palette as row scrolling. Screen points are
 * compared in global pixels and mapped into each control. The zoom strength is read from the
 * stored settings at each step over a pane, so a new rate works at once.
 */
#include "view/MainWindow_wheel.h"

#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/MainWindow_zoom.h"
#include "view/ViewPanes.h"
#include "view/ViewRequests.h"
#include "view/ViewState.h"
#include "view/clsMouseWheel.h"
#include "view/qw_main/redraw.h"

#include <controls/ImageControl.h>
#include <controls/SCL3DCR.h>
#include <controls/Tab3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_format.h>

#include <QByteArray>

#include <cmath>
#include <string>

namespace tessaline::MainWindow {

namespace {
constexpr double kDefaultWheelRate = 1.2;

bool PaneShown(int16_t pane) {
    return ShowsPane(View().SplitType, pane);
}

// The palette's item area: right of its tab column and the kind's palette picture, below the
// tab strip, as wide and as high as the palette panel.
bool OverPaletteItems(const QPoint& global) {
    if (!MainWindowForm::IsLoaded())
        return false;
    const PictureBox* panel = MainWindowForm::Instance().PalettePanel;
    if (!panel)
        return false;
    auto& c = Controls();
    // A control that does not exist counts as width 0, so the item area then starts further left
    // instead of failing.
    auto width = [](auto& array, int16_t i) { return array.Exists(i) ? array(i).width() : 0; };
    int lead = 0;
    switch (Shell().PaletteType) {
    case PaletteKind::Colours:
        lead = width(c.TabStrip1, 1) + width(c.Pic_SEL, 0);
        break;
    case PaletteKind::Textures:
        lead = width(c.TabStrip1, 1) + width(c.Pic_SEL, 1);
        break;
    case PaletteKind::Parts:
        lead = width(c.Pic_SEL, 0);
        break;
    default:
        break;
    }
    const int strip = c.TabStrip2.Exists(0) ? c.TabStrip2(0).height() : 0;
    const QPoint corner = panel->mapToGlobal(QPoint(0, 0));
    const int left = corner.x() + lead, top = corner.y() + strip;
    return left < global.x() && global.x() < left + panel->width() && top < global.y() &&
           global.y() < top + panel->height();
}

void ScrollPalette(int16_t step, const QPoint& global) {
    auto& c = Controls();
    if (!c.VScroll1 || !c.VScroll1->isVisible() || !c.VScroll1->isEnabled() ||
        !OverPaletteItems(global))
        return;
    // One notch is 120, and a positive step goes back: from row 5, step 120 gives row 4 and step
    // -240 gives row 7. A step of 40 gives 4.67, which rounds to 5 again, so small steps do not
    // add up.
    const double wanted = std::nearbyint(c.VScroll1->Value() - step / 120.0);
    // A target outside the range is dropped, not clamped: from row 1, step 240 asks for row -1 and
    // the palette stays put.
    if (wanted < 0 || wanted > c.VScroll1->Max())
        return;
    if (view::PaletteRequestsTable().ShowPaletteFromRow)
        view::PaletteRequestsTable().ShowPaletteFromRow(static_cast<int32_t>(wanted));
    else
        c.VScroll1->SetValue(static_cast<int32_t>(wanted));
}
} // namespace

double GetWheelZoomRate() {
    // A missing value is written with the default before it is read, so the setting exists in the
    // store after the first call. Text that is no number, is not finite or is below 1 gives the
    // default instead.
    const int32_t key = Kxi_RegOpenKey("Environment");
    if (Kxi_RegCheckValue(key, "WheelZoomRate") != 0)
        Kxi_RegSetValueString(key, "WheelZoomRate", "1.2");
    char text[KX_TEXT_CAPACITY] = {};
    Kxi_RegGetValueString(key, "WheelZoomRate", text);
    Kxi_RegCloseKey(key);
    text[sizeof text - 1] = '\0';
    bool ok = false;
    const double rate = QByteArray(text).trimmed().toDouble(&ok);
    // Below 1 the factor would shrink to zero or turn the zoom round.
    return ok && std::isfinite(rate) && rate >= 1.0 ? rate : kDefaultWheelRate;
}

// The rate is stored without a check. Validation happens on reading, where a stored value below 1
// comes back as 1.2.
void SetWheelZoomRate(double rate) {
    const int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegSetValueString(key, "WheelZoomRate", rt::Format(rate).toUtf8().constData());
    Kxi_RegCloseKey(key);
}

int16_t PaneAtWindowPoint(int x, int y) {
    if (!MainWindowForm::IsLoaded())
        return -1;
    // The point goes through global coordinates, so it can be mapped into panes however deeply
    // they are nested. Hidden panes and those outside the current split are skipped, and the
    // lowest matching index wins.
    const QPoint global = MainWindowForm::Instance().mapToGlobal(QPoint(x, y));
    for (int16_t i = 0; i < view::kPaneCount; ++i) {
        PictureBox* p = view::Pane(i);
        if (!p || !PaneShown(i) || !p->isVisible())
            continue;
        const QPoint local = p->mapFromGlobal(global);
        if (local.x() > 0 && local.y() > 0 && local.x() < p->width() && local.y() < p->height())
            return i;
    }
    return -1;
}

void WheelOnPane(int16_t pane, int16_t step) {
    const double rate = GetWheelZoomRate();
    // A rate of 1 switches wheel zoom off. The return is needed because amount below would still
    // move the perspective camera.
    if (rate == 1.0)
        return;
    // Worked through with rate 1.2: step 120 gives n = -1, f = 1.2 and amount = -36; step -240
    // gives n = 2, f = 1.4 and amount = 72. The factor grows with the number of notches and stays
    // at 1 or above, so the direction has to come from the sign of a.
    const double a = -step;
    const double n = a / 120.0;
    const double f = 1.0 + std::fabs(n) * (rate - 1.0);
    const float amount = static_cast<float>(n * 30.0 * rate);
    if (pane == 3) {
        if (Kxi_GetProjectionMode(0, 0) == 1) {
            float w = 0, h = 0;
            Kxi_GetViewExtent(0, 0, &w, &h);
            // Parallel projection zooms by changing the width shown: step 120 at rate 1.2 turns
            // 1200 into 1000, which makes objects larger.
            Kxi_SetViewExtent(0, 0, static_cast<float>(a < 0 ? w / f : w * f), 0);
            if (view::OutputRequestsTable().UpdateSection)
                view::OutputRequestsTable().UpdateSection(amount);
            UpdateSectionLine();
            QW_MAIN::RedrawViewsByKind(3);
            QW_MAIN::DrawCameraMarks();
        } else {
            // In perspective the camera is walked by amount instead of scaling the picture. Drag
            // mode is on just for the move and the section update, and is off again before the
            // final redraw.
            Kxi_SetDragMode(1);
            KxVec3 eye{}, dir{};
            float fov = 0, bank = 0, dist = 0;
            char name[KX_TEXT_CAPACITY] = {};
            Kxi_GetView(0, 0, &eye, &dir, &fov, &bank, &dist, name);
            Kxi_WalkAlong(4, &eye, &dir, fov, bank, dist, 0, amount);
            if (view::OutputRequestsTable().UpdateSection)
                view::OutputRequestsTable().UpdateSection(amount);
            UpdateSectionLine();
            Kxi_SetDragMode(0);
            QW_MAIN::RedrawViewsByKind(3);
        }
        UpdateReCalcWireFlag();
        return;
    }
    // The sign carries the direction here and the size carries the factor, so step 120 at rate 1.2
    // passes -1.2.
    ScaleOrthoZoom(a < 0 ? -f : f);
    UpdateSectionLine();
    QW_MAIN::RedrawViewsByKind(4);
    QW_MAIN::DrawCameraMarks();
}

void m_CWheel_MouseWheel(int16_t step, float x, float y) {
    if (!MainWindowForm::IsLoaded())
        return;
    MainWindowForm& w = MainWindowForm::Instance();
    const QRect outer = w.frameGeometry();
    // x and y arrive as screen coordinates in twips, while Qt works in pixels; at 15 twips to the
    // pixel, 3000 becomes 200.
    const float twips = static_cast<float>(rt::TwipsPerPixel);
    const QPoint global(static_cast<int>(x / twips), static_cast<int>(y / twips));
    // Steps outside the window frame are ignored, since the event reports a screen position that
    // need not lie over this window.
    if (!(outer.left() < global.x() && global.x() < outer.left() + outer.width() &&
          outer.top() < global.y() && global.y() < outer.top() + outer.height()))
        return;
    const QPoint inWindow = w.mapFromGlobal(global);
    const int16_t pane = PaneAtWindowPoint(inWindow.x(), inWindow.y());
    if (pane >= 0) {
        WheelOnPane(pane, step);
        return;
    }
    ScrollPalette(step, global);
}

} // namespace tessaline::MainWindow
