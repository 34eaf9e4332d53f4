/*
 * Measures the distance between two clicked points of one pane and shows it in the status bar. The
 * menu click enters or leaves the measuring mode, and the first mouse release then fixes the
 * anchor in oldMeasureX and oldMeasureY. Moves drag the free end held in MeasureX and MeasureY,
 * and a second release in the same pane ends the measurement. measureClickCount is 1 between those
 * two releases, and the handlers steer by it. Points are kept in pane coordinates and turned into
 * model points whenever the distances are shown.
 */
#include "view/MainWindow_measure.h"

#include "viewpoints/Viw_LinePath.h"

#include "parts/CurrentSelection.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_pick.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/ViewEngine.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/drag_state.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"

#include <kx3d/kx3d.h>

#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt.h>

#include <cmath>

namespace tessaline::MainWindow {

using QW_UTIL::Vector3D;

namespace {
constexpr int16_t kPerspective = 3;
const QString kMeasureMenu = QStringLiteral("MeasureMenu");

// HasMenu is asked first, so a missing item counts as unchecked.
bool MenuChecked() {
    return HasMenu(kMeasureMenu) && Menu(kMeasureMenu).Checked();
}

void XorLine(float x1, float y1, float x2, float y2) {
    PictureBox* box = view::Pane(View().measureClickPane);
    if (!box)
        return;
    // The picture stays in XOR so that the line leaving the mode draws over it once more.
    box->SetDrawMode(PictureBox::vbXorPen);
    box->Line(x1, y1, x2, y2, 0xFFFFFF);
    box->Refresh();
}

QString Length(float value) {
    return rt::Format(value, Shell().UnitFormat);
}
} // namespace

// The line runs from the anchor to the free end. Action 1 draws it at the stored end, 2 moves it
// to x, y, 3 starts it and 4 finishes it. The engine needs no start and clears on 4; the XOR route
// draws on 1 to 3 and does nothing on 4.
void DrawMeasureLine(int16_t action, float x, float y) {
    if (View().DrawLinesMode == 1) {
        switch (action) {
        case 1:
            Viw_LinePath::DrawRubberLine(View().measureClickPane, View().MeasureX, View().MeasureY,
                                         View().oldMeasureX, View().oldMeasureY);
            break;
        case 2:
            Viw_LinePath::DrawRubberLine(View().measureClickPane, x, y, View().oldMeasureX,
                                         View().oldMeasureY);
            break;
        case 4:
            Viw_LinePath::ClearRubberRect(View().measureClickPane);
            break;
        default:
            break;
        }
        return;
    }
    switch (action) {
    case 1:
        XorLine(View().MeasureX, View().MeasureY, View().oldMeasureX, View().oldMeasureY);
        break;
    case 2:
        // Drawing the old line again takes it off before the new one goes on. This relies on
        // MeasureX and MeasureY still holding the previous end.
        XorLine(View().MeasureX, View().MeasureY, View().oldMeasureX, View().oldMeasureY);
        XorLine(x, y, View().oldMeasureX, View().oldMeasureY);
        break;
    case 3:
        XorLine(x, y, View().oldMeasureX, View().oldMeasureY);
        break;
    default:
        break;
    }
}

// Gives the model point under a pane position, or false when there is none, in which case point is
// left untouched.
bool MeasurePointAt(int16_t pane, float x, float y, Vector3D& point) {
    auto& engine = view::Engine();
    // Flat panes and projection mode 1 map a position straight to a model point; otherwise a ray
    // has to be followed.
    if (pane != kPerspective || engine.GetProjectionMode(0, 0) == 1) {
        KxVec3 world{};
        engine.GetVirtualCoordinates(pane, x, y, world);
        point = QW_UTIL::FromKx(world);
        return true;
    }
    Vector3D world, dir, origin;
    int16_t p = pane;
    QW_MAIN::GetViewRay(p, x, y, world, dir, origin);
    const float length = QW_UTIL::VectorLength(dir);
    // Written as a negation so that a NaN length is refused along with zero.
    if (!(length > 0))
        return false;
    // The nearest surface the ray meets, whatever it is: a measurement ends where it is shown.
    const KxVec3 o = QW_UTIL::ToKx(origin), d = QW_UTIL::ToKx(dir),
                 base = QW_UTIL::ToKx(CurrentSelection().BasePosition);
    int32_t part = -1, model = -1, shape = -1, a = 0, b = 0, c = 0;
    float distance = 0;
    if (Kxi_Select(CurrentSelection().LevelPart, &o, &d, 0, &part, &model, &shape, &a, &b, &c,
                   &distance) == 0) {
        // The ray need not have length 1, so it is divided by its length first. From z = 50 with
        // dir (0,0,-2) and a distance of 10, the point lies at z = 40.
        point = {origin.x + dir.x / length * distance, origin.y + dir.y / length * distance,
                 origin.z + dir.z / length * distance};
        return true;
    }
    KxVec3 cut{};
    // A ray level with the base plane meets it nowhere: there is no point to measure.
    if (Kxi_LinePlaneIntersect(&o, &d, &base, 2, &cut) == KX_ERR_NO_INTERSECTION)
        return false;
    point = QW_UTIL::FromKx(cut);
    return true;
}

// Each flat pane reports only the two axes it shows, and the default adds the 3D and the plan
// diagonal. For pane 0, points (0,0,0) and (300,50,400) give a diagonal of 500 with X 300 and Z
// 400; the 50 in Y is ignored. Differences are absolute, so the order of the points does not
// matter.
QString MeasureStatusText(int16_t pane, const Vector3D& p, const Vector3D& q) {
    const float dx = std::fabs(p.x - q.x), dy = std::fabs(p.y - q.y), dz = std::fabs(p.z - q.z);
    const QString sep = QStringLiteral("："), ax = QStringLiteral("Ｘ軸方向="),
                  ay = QStringLiteral("Ｙ軸方向="), az = QStringLiteral("Ｚ軸方向=");
    switch (pane) {
    case 0:
        return QStringLiteral("対角(XZ)=") + Length(std::sqrt(dx * dx + dz * dz)) + sep + ax +
               Length(dx) + sep + az + Length(dz);
    case 1:
        return QStringLiteral("対角(YZ)=") + Length(std::sqrt(dy * dy + dz * dz)) + sep + ay +
               Length(dy) + sep + az + Length(dz);
    case 2:
        return QStringLiteral("対角(XY)=") + Length(std::sqrt(dx * dx + dy * dy)) + sep + ax +
               Length(dx) + sep + ay + Length(dy);
    default:
        return QStringLiteral("対角(3D)=") + Length(std::sqrt(dx * dx + dy * dy + dz * dz)) + sep +
               QStringLiteral("対角(XY)=") + Length(std::sqrt(dx * dx + dy * dy)) + sep + ax +
               Length(dx) + sep + ay + Length(dy) + sep + az + Length(dz);
    }
}

namespace {
void ShowDistances(int16_t pane, float x, float y) {
    Vector3D p, q;
    // Both ends must be found, otherwise the previous message stays. The anchor is worked out
    // afresh, so both points come from the view as it is now.
    if (MeasurePointAt(pane, x, y, p) &&
        MeasurePointAt(pane, View().oldMeasureX, View().oldMeasureY, q))
        QW_UICTL::SetStatusMessage(MeasureStatusText(pane, p, q));
}
} // namespace

void MeasureMouseDown(int16_t pane, float x, float y) {
    if (View().measureClickCount == 1 && pane == View().measureClickPane)
        DrawMeasureLine(1, x, y);
}

void MeasureMouseMove(int16_t pane, float x, float y) {
    if (View().measureClickCount != 1 || pane != View().measureClickPane)
        return;
    // The new end is stored last, because action 2 needs the old one to take the previous line
    // off.
    ShowDistances(pane, x, y);
    DrawMeasureLine(2, x, y);
    View().MeasureX = x;
    View().MeasureY = y;
}

void MeasureMouseUp(int16_t pane, float x, float y) {
    if (View().measureClickCount != 1) {
        View().measureClickCount = 1;
        View().measureClickPane = pane;
        // Both ends start at the same point, so the first move has a line of no length to take
        // off.
        View().oldMeasureX = View().MeasureX = x;
        View().oldMeasureY = View().MeasureY = y;
        DrawMeasureLine(3, x, y);
        return;
    }
    // A release in another pane leaves the count at 1, so the measurement goes on in the pane
    // where it began.
    if (pane == View().measureClickPane) {
        View().measureClickCount = 0;
        ShowDistances(pane, x, y);
    }
    DrawMeasureLine(4, x, y);
}

void MeasureMenu_Click() {
    CancelPickModes();
    if (MenuChecked()) {
        Menu(kMeasureMenu).SetChecked(false);
        QW_UICTL::SetCommandMode(View().CommandModeBeforeMeasure);
        View().measureClickCount = 0;
        view::Tools().SetPaneCursor(QString());
    } else {
        if (HasMenu(kMeasureMenu))
            Menu(kMeasureMenu).SetChecked(true);
        View().measureClickCount = 0;
        // The mode has to be saved before SetCommandMode replaces it; the next menu click returns
        // to it.
        View().CommandModeBeforeMeasure = Shell().CommandMode;
        QW_UICTL::SetToolbarSyncEnabled(true);
        QW_UICTL::SetCommandMode(CommandMode::Measure);
    }
    // ChoosePointer loads the measuring pointer only when the cursor kind differs, so the kind
    // must be marked stale when the mode changes.
    QW_MAIN::MarkCursorStale();
}

// Leaves for Select instead of the mode saved by the menu, and does nothing in any other mode.
void EndMeasureMode() {
    if (Shell().CommandMode == CommandMode::Measure)
        QW_UICTL::SetCommandMode(CommandMode::Select);
}

} // namespace tessaline::MainWindow
