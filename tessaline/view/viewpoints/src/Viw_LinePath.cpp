/*
 * Turns clicks on the plan pane into a walk path. Mouse events append screen points, eye points
 * and directions to View().LinePath, where PointState, the anchor and the rubber end describe what
 * is drawn at the moment; completing the drawing turns these arrays into the keys of a new lead.
 * With DrawLinesMode 1 the segments live in diagram 2 and the rubber line in diagram 3; otherwise
 * lines are XOR-drawn into the picture box and vanish only when drawn again with the same ends.
 * SetLinePathMode must have reset the state before the first click.
 */
#include "viewpoints/Viw_LinePath.h"
#include "view/ViewRequests.h"
#include "view/MenuItemStates.h"
#include "viewpoints/Viw_SectionForm.h"

#include "viewpoints/PickGuideForm.h"
#include "viewpoints/Viw_TwoPnt.h"

#include "animation/AnimationState.h"
#include "animation/qw_main/walk_methods.h"
#include "parts/CurrentSelection.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/globals.h"
#include "shell/qw_main/cursors.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_mouse.h"
#include "view/ViewPanes.h"
#include "view/qw_main/drag_state.h"
#include "view/qw_main/overlays.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"
#include "shell/ShellState.h"
#include "view/ViewState.h"
#include "ui/UiState.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <QRegularExpression>

#include <cmath>

namespace tessaline {

// The guide for drawing a path. Execute gives 1 at once while the guide is switched off, otherwise
// the result of the modal run.
class Viw_LinePathForm : public PickGuideForm, public DefaultInstance<Viw_LinePathForm> {
public:
    Viw_LinePathForm()
        : PickGuideForm(
              QStringLiteral("Viw_LinePathForm"), QStringLiteral("軌跡作成"),
              [](const QString& plan) {
                  return QStringList{
                      QStringLiteral("このウインドウの[OK]ボタンを押したのち、"),
                      QStringLiteral("１．%1で左クリックし、通過する点を決めていく。").arg(plan),
                      QStringLiteral("２．決め終わったら、%1で右クリック。").arg(plan),
                      QStringLiteral("以上の手順で、軌跡が作成されます。")};
              },
              [](bool show) { Viw_LinePath::SetShowGuide(show); }) {}
    static int16_t Execute() {
        if (!Viw_LinePath::GetShowGuide())
            return 1;
        return Instance().Run();
    }
};

} // namespace tessaline

namespace tessaline::Viw_LinePath {

namespace {
using QW_UTIL::Vector3D;
constexpr int16_t kPlan = 2;
// Half the side of the square around the anchor, in pane coordinates, inside which the pointer
// counts as not having moved: with the anchor at x = 100, x = 107 is still inside.
constexpr float kBox = 7;
const float kGrey[4] = {0.4f, 0.4f, 0.4f, 1.0f};

bool Diagrams() { return View().DrawLinesMode == 1; }
bool PlanShown() { return view::PaneVisible(kPlan) && view::Pane(kPlan); }

// Mode 7 is XOR, so with white a second call with the same ends restores the pixels below. The
// box's own draw mode is put back for whatever draws on it next.
void XorLine(float x1, float y1, float x2, float y2) {
    PictureBox* box = view::Pane(kPlan);
    if (!box)
        return;
    const int16_t mode = box->DrawMode();
    box->SetDrawMode(7);
    box->Line(x1, y1, x2, y2, 0xFFFFFF);
    box->SetDrawMode(mode);
    box->Refresh();
}

void SetPointer(const QString& file) {
    if (MainWindowForm::IsLoaded())
        view::Tools().SetPaneCursor(file);
    QW_MAIN::MarkCursorStale();
}

// With op 1 diagram 2 is rebuilt from the clicked points, so three points give two lines and a
// single point none; op 2 hides it and other values delete it. Nothing happens outside diagram
// mode or while the plan is not shown.
void SetGuideDiagram(int16_t op) {
    if (!Diagrams() || !PlanShown())
        return;
    if (op == 1) {
        Kxi_CreateDiagram(kPlan, 2, 1);
        Kxi_SetDiagramVisible(kPlan, 2, 1);
        for (int32_t i = 0; i + 1 < View().LinePath.PointCount; ++i) {
            const auto& a = View().LinePath.ScreenPoints[size_t(i)];
            const auto& b = View().LinePath.ScreenPoints[size_t(i + 1)];
            Kxi_AddLineToDiagram(kPlan, 2, a[0], a[1], b[0], b[1], kGrey);
        }
        QW_MAIN::RedrawView(kPlan, false);
    } else if (op == 2) {
        Kxi_SetDiagramVisible(kPlan, 2, 0);
    } else {
        Kxi_DeleteDiagram(kPlan, 2);
    }
}

// One entry more than PointCount is kept, so index 0 stays valid when the last point has been
// taken back; OnKeyUp reads it then.
void Resize() {
    const size_t n = size_t(View().LinePath.PointCount) + 1;
    View().LinePath.ScreenPoints.resize(n);
    View().LinePath.EyePoints.resize(n);
    View().LinePath.WalkDirections.resize(n);
}

void ShowRubberLine(float x, float y) {
    // A second XOR draw would erase the line instead of showing it, so a line already shown is
    // left alone.
    if (View().LinePath.RubberShown)
        return;
    View().LinePath.RubberEnd[0] = x;
    View().LinePath.RubberEnd[1] = y;
    if (Diagrams())
        DrawRubberLine(kPlan, x, y, View().LinePath.AnchorPoint[0], View().LinePath.AnchorPoint[1]);
    else
        XorLine(x, y, View().LinePath.AnchorPoint[0], View().LinePath.AnchorPoint[1]);
    View().LinePath.RubberShown = true;
}

// The XOR branch needs the ends with which the line was drawn, so callers must erase before they
// move the anchor or overwrite RubberEnd.
void EraseRubberLine() {
    if (View().LinePath.RubberShown) {
        if (Diagrams())
            ClearRubberRect(kPlan);
        else
            XorLine(View().LinePath.RubberEnd[0], View().LinePath.RubberEnd[1], View().LinePath.AnchorPoint[0],
                    View().LinePath.AnchorPoint[1]);
    }
    View().LinePath.RubberShown = false;
    UpdateCursor();
}

void ShowPointView(int32_t i) {
    const MainWindow::WalkCamera c = MainWindow::ReadWalkCamera();
    Vector3D eye = View().LinePath.EyePoints[size_t(i)];
    // The first point has no direction until a second one exists, so the camera keeps looking
    // where it looks now.
    Vector3D dir = i == 0 ? c.dir : View().LinePath.WalkDirections[size_t(i)];
    float dist = c.dist;
    QW_UTIL::SetViewByDirection(0, 0, eye, dir, c.fov, c.bank, dist, c.name);
    float z = eye.z;
    // When the new eye height switches the floor tab, the plan is redrawn and the guide lines are
    // put over it again.
    if (MainWindow::Mai_ChangeFloorTabByHeight(z))
        RedrawPathGuide(1);
    QW_MAIN::RedrawView(3, false);
}

void AddPoint(float x, float y) {
    ++View().LinePath.PointCount;
    Resize();
    const size_t i = size_t(View().LinePath.PointCount - 1);
    View().LinePath.ScreenPoints[i] = {x, y};
    View().LinePath.EyePoints[i] = PlanPointToEye(x, y);
    // The previous point now looks at the new one, and the new one borrows that direction because
    // nothing follows it yet. Points A, B and C end up with the directions AB, BC and BC.
    if (i >= 1) {
        View().LinePath.WalkDirections[i - 1] = WalkDirection(View().LinePath.EyePoints[i - 1], View().LinePath.EyePoints[i]);
        View().LinePath.WalkDirections[i] = View().LinePath.WalkDirections[i - 1];
        SetGuideDiagram(1);
    }
}

void AfterPointAdded(float x, float y) {
    if (View().LinePath.PointState == 1) {
        // The first point, or the one BackSpace returned to: the anchor is already set and just
        // the rubber line is started.
        ShowRubberLine(x, y);
    } else if (View().LinePath.PointState == 2) {
        // After a release the new point becomes the anchor. OnMouseUp has cleared RubberShown, so
        // this call removes no line and the XOR segment stays on the pane.
        EraseRubberLine();
        View().LinePath.PointState = 1;
        View().LinePath.AnchorPoint[0] = x;
        View().LinePath.AnchorPoint[1] = y;
        ShowRubberLine(x, y);
    }
    if (View().LinePath.PointCount > 0)
        ShowPointView(View().LinePath.PointCount - 1);
}

// The nearest hit below that counts as floor; -1 when every hit is passed through.
int32_t PickFloorHit(int32_t level, const Vector3D& start, float& distance) {
    distance = 0;
    const KxVec3 o = QW_UTIL::ToKx(start), down{0, 0, -1};
    int32_t part = -1, model = -1, shape = -1, a = 0, b = 0, c = 0, parent = -1;
    if (Kxi_Select(level, &o, &down, 0, &part, &model, &shape, &a, &b, &c, &distance) != 0) {
        // A distance of 0 tells PlanPointToEye that nothing lies below, and it then falls back on
        // the walk floor level.
        distance = 0;
        return -1;
    }
    if (Kxi_SortSelect(&part, &model, &shape, &a, &b, &c, &parent, &distance) != 0)
        return -1;
    const int32_t hits = Kxi_SelectNum();
    // Hits are taken one after the other, and the first that ClassifyHit calls 0 ends the search
    // with its distance left in the parameter.
    for (int32_t i = 0; i < hits; ++i) {
        if (ClassifyHit(part, model, shape) == 0)
            return 0;
        if (Kxi_NextSelection(&part, &model, &shape, &a, &b, &c, &distance) != 0)
            break;
    }
    return -1;
}

bool Like(const QString& text, const char* pattern) {
    return text.contains(QString::fromUtf8(pattern));
}

void PaintFinishedPath() {
    PictureBox* box = view::Pane(kPlan);
    if (!box || !PlanShown() || View().LinePath.PointCount < 2)
        return;
    const int16_t mode = box->DrawMode();
    // The segments on the pane so far are XOR lines; mode 13 overwrites the pixels instead, so the
    // finished path is painted plainly over them.
    box->SetDrawMode(13);
    for (int32_t i = 0; i + 1 < View().LinePath.PointCount; ++i) {
        const auto& a = View().LinePath.ScreenPoints[size_t(i)];
        const auto& b = View().LinePath.ScreenPoints[size_t(i + 1)];
        box->Line(a[0], a[1], b[0], b[1], 0xFF0000);
    }
    box->SetDrawMode(mode);
    box->Refresh();
}

void CompletePath(bool offerPlay) {
    // Without a point there is nothing to make, so the mode is just left.
    if (View().LinePath.PointState == 0) {
        SetLinePathMode(false);
        return;
    }
    if (View().LinePath.PointState == 2)
        EraseRubberLine();
    View().LinePath.PointState = 0;
    if (!Diagrams())
        PaintFinishedPath();
    const bool made = CreateWalkPath();
    // Leaving the mode keeps the point arrays and PointCount, which SetPathEyeHeight still needs
    // further down.
    SetLinePathMode(false);
    if (!made)
        return;
    MainWindow::ReplaceCombBox(View().LinePath.NewPathLead);
    // The path commands (play, delete, video) follow the new path at once.
    QW_UICTL::SetCommandMode(Shell().CommandMode);
    if (!offerPlay)
        return;
    float height = 0;
    int16_t result = 0;
    Viw_LinePathPlayForm::Execute(height, result);
    // The height is applied whether or not the path is to be played; only the playing depends on
    // the result.
    SetPathEyeHeight(height);
    MainWindow::Ply_GetPath();
    if (result == 1)
        MainWindow::PlayCmd_Click();
}
} // namespace

// CursorState remembers the pointer last set, so the calls on mouse moves set it only on a change.
// The value -1 matches neither branch's test and forces it to be set again.
void UpdateCursor() {
    if (View().LinePathEditing && View().LinePath.CursorState != 1) {
        SetPointer(QStringLiteral("linepath.cur"));
        View().LinePath.CursorState = 1;
    } else if (!View().LinePathEditing && View().LinePath.CursorState != 0) {
        SetPointer(QString());
        View().LinePath.CursorState = 0;
    }
}

void ResetCursorCache() { View().LinePath.CursorState = -1; }

bool SetLinePathMode(bool on) {
    bool entered = false;
    if (on) {
        // If the guide is cancelled, the drawing state stays untouched and the function returns
        // false.
        if (Viw_LinePathForm::Execute() == 1) {
            View().LinePathEditing = true;
            View().LinePath.RubberShown = false;
            View().LinePath.PointState = 0;
            View().LinePath.PointCount = 0;
            // The arrays never start empty, because BackSpace before the first click reads
            // ScreenPoints[0].
            View().LinePath.ScreenPoints.assign(2, {});
            View().LinePath.EyePoints.assign(2, {});
            View().LinePath.WalkDirections.assign(2, {});
            View().LinePath.CursorState = -1;
            if (view::WalkRequestsTable().EndPathWalkMethod)
                view::WalkRequestsTable().EndPathWalkMethod();
            view::DecideChecked(QStringLiteral("LeadMenu"), 0, true);
            QW_UICTL::SetToolbarSyncEnabled(true);
            QW_UICTL::SyncToolbarsWithMenus();
            if (view::WalkRequestsTable().ShowWalkPaletteControls)
                view::WalkRequestsTable().ShowWalkPaletteControls(false);
            UpdateCursor();
            if (!Diagrams())
                QW_MAIN::DrawCameraLinesIfNeeded();
            SetGuideDiagram(2);
            QW_UICTL::SetStatusMessage(
                QStringLiteral("左クリック:軌跡を描く BackSpace:１つ戻る 右クリック:作成終了"));
            entered = true;
        }
    } else if (View().LinePathEditing) {
        // The flag has to fall before EraseRubberLine, whose UpdateCursor call would otherwise
        // choose the path cursor again.
        View().LinePathEditing = false;
        EraseRubberLine();
        View().LinePath.RubberShown = false;
        View().LinePath.PointState = 0;
        SetPointer(QString());
        View().LinePath.CursorState = -1;
        view::DecideChecked(QStringLiteral("LeadMenu"), 0, false);
        QW_UICTL::SyncToolbarsWithMenus();
        if (view::WalkRequestsTable().ShowWalkPaletteControls)
            view::WalkRequestsTable().ShowWalkPaletteControls(true);
        SetGuideDiagram(3);
        QW_UICTL::SetStatusMessage(QString());
    }
    QW_MAIN::MarkCursorStale();
    return entered;
}

bool EndLinePathMode() {
    const bool was = View().LinePathEditing;
    if (was) {
        // CompletePath erases the rubber line itself only in state 2, so it is removed here while
        // the anchor still matches the drawn line.
        if (View().LinePath.PointState == 1)
            EraseRubberLine();
        CompletePath(false);
        if (Diagrams()) {
            // SetGuideDiagram does nothing while the plan is hidden, so both diagrams are deleted
            // directly, whatever the pane layout.
            Kxi_DeleteDiagram(kPlan, 3);
            Kxi_DeleteDiagram(kPlan, 2);
        }
    }
    View().LinePath.CursorState = -1;
    return was;
}

bool FinishLinePath() {
    if (!View().LinePathEditing)
        return false;
    if (View().LinePath.PointState == 1)
        EraseRubberLine();
    CompletePath(true);
    return true;
}

void OnDblClick() {
    // A rubber line still shown is erased by SetLinePathMode(false) inside CompletePath.
    if (View().LinePathEditing)
        CompletePath(true);
}

// A press adds just the first point; later points are added on release, so the first segment can
// also be dragged.
void OnMouseDown(float x, float y) {
    if (View().LinePath.PointState != 0)
        return;
    View().LinePath.PointState = 1;
    View().LinePath.AnchorPoint[0] = x;
    View().LinePath.AnchorPoint[1] = y;
    View().LinePath.RubberShown = false;
    AddPoint(x, y);
    AfterPointAdded(x, y);
}

void OnMouseUp(float x, float y) {
    // While there is one point, a release near it belongs to the same click. Press at (100, 100):
    // a release at (105, 98) adds nothing, one at (140, 100) adds the second point.
    if (View().LinePath.PointCount == 1 && std::fabs(View().LinePath.AnchorPoint[0] - x) <= kBox &&
        std::fabs(View().LinePath.AnchorPoint[1] - y) <= kBox)
        return;
    // A release with no point before it starts the path by itself.
    if (View().LinePath.PointState == 0) {
        View().LinePath.PointState = 1;
        View().LinePath.AnchorPoint[0] = x;
        View().LinePath.AnchorPoint[1] = y;
    } else if (View().LinePath.PointState == 1) {
        // The rubber line stays on the pane as the new segment.
        View().LinePath.PointState = 2;
        // Cleared without erasing, so that EraseRubberLine in AfterPointAdded does not draw over
        // the segment and wipe it.
        View().LinePath.RubberShown = false;
    }
    AddPoint(x, y);
    AfterPointAdded(x, y);
}

void OnMouseMove(float x, float y) {
    // During a warp or before the first point there is no line to drag, so only the pointer is
    // kept up to date.
    if (Animation().WarpInProgress != 0 || View().LinePath.PointState == 0) {
        UpdateCursor();
        return;
    }
    if (std::fabs(View().LinePath.AnchorPoint[0] - x) <= kBox && std::fabs(View().LinePath.AnchorPoint[1] - y) <= kBox)
        return;
    if (Diagrams()) {
        DrawRubberLine(kPlan, x, y, View().LinePath.AnchorPoint[0], View().LinePath.AnchorPoint[1]);
    } else {
        // The old line must go before RubberEnd is overwritten below, as its end is known only
        // from there. The diagram branch needs no such step.
        if (View().LinePath.RubberShown)
            XorLine(View().LinePath.RubberEnd[0], View().LinePath.RubberEnd[1], View().LinePath.AnchorPoint[0],
                    View().LinePath.AnchorPoint[1]);
        XorLine(x, y, View().LinePath.AnchorPoint[0], View().LinePath.AnchorPoint[1]);
    }
    View().LinePath.RubberShown = true;
    View().LinePath.RubberEnd[0] = x;
    View().LinePath.RubberEnd[1] = y;
    UpdateCursor();
}

void OnKeyUp() {
    if (View().LinePath.PointState == 1)
        EraseRubberLine();
    const int32_t n = View().LinePath.PointCount;
    // In XOR mode the last segment is wiped by drawing it once more, which has to happen while
    // both its points are still counted.
    if (!Diagrams() && n >= 2) {
        const auto& a = View().LinePath.ScreenPoints[size_t(n - 1)];
        const auto& b = View().LinePath.ScreenPoints[size_t(n - 2)];
        XorLine(a[0], a[1], b[0], b[1]);
    }
    if (View().LinePath.PointCount > 0) {
        --View().LinePath.PointCount;
        Resize();
        SetGuideDiagram(1);
    }
    // The spare entry still holds the point just removed. State 0 lets the next press start a new
    // first point.
    if (View().LinePath.PointCount == 0) {
        View().LinePath.AnchorPoint[0] = View().LinePath.ScreenPoints[0][0];
        View().LinePath.AnchorPoint[1] = View().LinePath.ScreenPoints[0][1];
        View().LinePath.PointState = 0;
        return;
    }
    const auto& last = View().LinePath.ScreenPoints[size_t(View().LinePath.PointCount - 1)];
    View().LinePath.AnchorPoint[0] = last[0];
    View().LinePath.AnchorPoint[1] = last[1];
    View().LinePath.PointState = 1;
    // Starts the rubber line at the point before the removed one and brings the perspective pane
    // back to that point's view.
    AfterPointAdded(last[0], last[1]);
}

void RedrawPathGuide(int16_t full) {
    if (full == 1)
        QW_MAIN::RedrawView(kPlan, false);
    if (!PlanShown())
        return;
    if (Diagrams()) {
        DrawRubberLine(kPlan, View().LinePath.RubberEnd[0], View().LinePath.RubberEnd[1], View().LinePath.AnchorPoint[0],
                       View().LinePath.AnchorPoint[1]);
    } else {
        // This expects a freshly painted pane: over segments that are still there, the XOR lines
        // would erase them.
        for (int32_t i = 0; i + 1 < View().LinePath.PointCount; ++i) {
            const auto& a = View().LinePath.ScreenPoints[size_t(i)];
            const auto& b = View().LinePath.ScreenPoints[size_t(i + 1)];
            XorLine(a[0], a[1], b[0], b[1]);
        }
    }
    // The redraw has wiped the old rubber line. With both ends on the anchor, the next erase
    // covers no more than that spot instead of drawing a stray line.
    View().LinePath.RubberEnd[0] = View().LinePath.AnchorPoint[0];
    View().LinePath.RubberEnd[1] = View().LinePath.AnchorPoint[1];
}

void DrawRubberLine(int16_t pane, float x1, float y1, float x2, float y2) {
    Kxi_SetDiagramVisible(pane, 3, 0);
    Kxi_CreateDiagram(pane, 3, 1);
    Kxi_AddLineToDiagram(pane, 3, x1, y1, x2, y2, kGrey);
    Kxi_SetDiagramVisible(pane, 3, 1);
    QW_MAIN::RedrawView(pane, false);
}

void DrawRubberRect(int16_t pane, float x1, float y1, float x2, float y2) {
    Kxi_SetDiagramVisible(pane, 3, 0);
    Kxi_CreateDiagram(pane, 3, 1);
    Kxi_AddLineToDiagram(pane, 3, x1, y1, x1, y2, kGrey);
    Kxi_AddLineToDiagram(pane, 3, x1, y2, x2, y2, kGrey);
    Kxi_AddLineToDiagram(pane, 3, x2, y2, x2, y1, kGrey);
    Kxi_AddLineToDiagram(pane, 3, x2, y1, x1, y1, kGrey);
    Kxi_SetDiagramVisible(pane, 3, 1);
    QW_MAIN::RedrawView(pane, false);
}

// The rubber line and the rectangle both use diagram 3, so this removes either of them.
void ClearRubberRect(int16_t pane) {
    Kxi_DeleteDiagram(pane, 3);
    QW_MAIN::RedrawView(pane, false);
}

int16_t ClassifyHit(int32_t part, int32_t model, int32_t shape) {
    char partName[KX_TEXT_CAPACITY + 4] = {}, shapeName[KX_TEXT_CAPACITY + 4] = {};
    if (part >= 0)
        Kxi_GetPartsName(part, partName);
    if (model >= 0 && shape >= 0)
        Kxi_GetShapeName(model, shape, shapeName);
    const QString p = QString::fromUtf8(partName), s = QString::fromUtf8(shapeName);
    // The order decides when several words match: a shape "天井" in a part "壁" gives 0, not 2. A
    // part "バルコニー" gives 3 unless its shape's name contains "床". Negative indices leave the names
    // empty, which also ends in 0.
    if (Like(p, "天井") || Like(s, "天井"))
        return 0;
    if (Like(p, "壁") || Like(s, "壁"))
        return 2;
    if (Like(p, "バルコニー") && !Like(s, "床"))
        return 3;
    return 0;
}

Vector3D PlanPointToEye(float x, float y) {
    KxVec3 p{};
    Kxi_GetVirtualCoordinates(kPlan, x, y, &p);
    float h = 1500;
    Kxi_GetTall(&h);
    // For these walk methods the eye stands at the height itself, with no floor looked up.
    if (Animation().CurrentWalkMethod == 2 || Animation().CurrentWalkMethod == 3)
        return {p.x, p.y, h};
    const CurrentSelectionState& s = CurrentSelection();
    float start = MainWindow::ReadWalkCamera().eye.z;
    int32_t level = s.LevelPart;
    if (Ui().PartsLayerMode == 1 && s.LayerPart > 0)
        start = h;
    else if (Ui().PartsLayerMode == 1)
        level = s.LayerPart;
    float d = 0;
    PickFloorHit(level, {p.x, p.y, start}, d);
    // The floor lies at start - d. From a start of 4300, a hit at 1300 means a floor at 3000, and
    // with h = 1500 the eye stands at 4500. With no hit, the walk floor level serves as the floor.
    return {p.x, p.y, d > 0 ? start - d + h : h + float(Animation().WalkFloorLevel)};
}

Vector3D WalkDirection(const Vector3D& p, const Vector3D& q) {
    float unit = 1;
    Kxi_GetUnitFactor(&unit);
    const float t = 0.01f * unit;
    // Points closer than the tolerance on both axes would give a length near zero to divide by.
    // The vector to the middle of the model returned instead is not scaled to length 1.
    if (std::fabs(p.x - q.x) <= t && std::fabs(p.y - q.y) <= t) {
        KxVec3 lo{}, hi{};
        Kxi_GetCurrentBoundary(&lo, &hi);
        return {(lo.x + hi.x) / 2 - p.x, (lo.y + hi.y) / 2 - p.y, 0};
    }
    // From (0, 0) to (3000, 4000) the length is 5000 and the result (0.6, 0.8, 0). This branch
    // also sets the engine's panning to 0, so the function is more than a calculation.
    const float l = std::hypot(q.x - p.x, q.y - p.y);
    Kxi_SetPanning(0, 0);
    return {(q.x - p.x) / l, (q.y - p.y) / l, 0};
}

QString MakePathName() {
    auto exists = [](const QByteArray& wanted) {
        char name[KX_TEXT_CAPACITY + 4] = {};
        for (int32_t v = Kxi_GetViewNameTop(2, name); v >= 0; v = Kxi_GetViewNameNext(2, name))
            if (wanted == QByteArray(name))
                return true;
        return false;
    };
    QString name;
    do {
        // The counter lives in the view state and goes on from path to path, while names already
        // taken are skipped. It is padded to two digits: 1 gives "軌跡01", 100 gives "軌跡100".
        ++View().LinePath.PathNameCounter;
        name = QStringLiteral("軌跡%1").arg(View().LinePath.PathNameCounter, 2, 10, QLatin1Char('0'));
    } while (exists(name.toUtf8()));
    return name;
}

// Makes one key per clicked point and returns false, marking nothing as modified, when there are
// fewer than two points or the engine gives no lead.
bool CreateWalkPath() {
    if (View().LinePath.PointCount < 2)
        return false;
    const MainWindow::WalkCamera c = MainWindow::ReadWalkCamera();
    View().LinePath.NewPathLead = Kxi_CreateLead();
    if (View().LinePath.NewPathLead < 0)
        return false;
    const int32_t lead = View().LinePath.NewPathLead;
    const QString name = MakePathName();
    Kxi_SetLeadType(lead, 1);
    float mm = 500;
    const double speed = QW_MAIN::ToDisplayUnit(mm);
    for (int32_t i = 0; i + 1 < View().LinePath.PointCount; ++i) {
        const int32_t k = Kxi_CreateView(lead);
        Vector3D eye = View().LinePath.EyePoints[size_t(i)], dir = View().LinePath.WalkDirections[size_t(i)];
        // Only the first key is given the path's name.
        if (i == 0) {
            float dist = c.dist;
            QW_UTIL::SetViewByDirection(lead, k, eye, dir, c.fov, c.bank, dist,
                                        name.toStdString());
        }
        // A key's time is that of the walk to the next key: 2000 mm at 500 mm/s gives 4. The last
        // key has no next one and gets a fixed 1.0 after the loop.
        const double time =
            QW_UTIL::VectorDistance(eye, View().LinePath.EyePoints[size_t(i + 1)]) / speed;
        const KxVec3 ke = QW_UTIL::ToKx(eye), kd = QW_UTIL::ToKx(dir);
        Kxi_SetViewWithTime(lead, k, &ke, &kd, c.fov, c.bank, c.dist, time);
    }
    const int32_t last = Kxi_CreateView(lead);
    const size_t n = size_t(View().LinePath.PointCount - 1);
    const KxVec3 ke = QW_UTIL::ToKx(View().LinePath.EyePoints[n]), kd = QW_UTIL::ToKx(View().LinePath.WalkDirections[n]);
    Kxi_SetViewWithTime(lead, last, &ke, &kd, c.fov, c.bank, c.dist, 1.0);
    Kxi_SavePath(lead);
    MarkModified();
    return true;
}

void SetPathEyeHeight(float height) {
    float base = 0;
    Kxi_GetTall(&base);
    const bool flying = Animation().CurrentWalkMethod == 2 || Animation().CurrentWalkMethod == 3;
    for (int32_t i = 0; i < View().LinePath.PointCount; ++i) {
        MainWindow::WalkCamera k = MainWindow::ReadWalkCamera(View().LinePath.NewPathLead, i);
        // Walking keys swap the old eye height for the new one above their own floor: a key at
        // 4500 with base 1500 and a new height of 1200 moves to 4200. This holds only while
        // Kxi_GetTall returns the height the points were clicked with. Flying keys take the height
        // as it is.
        k.eye.z = flying ? height : k.eye.z - base + height;
        QW_UTIL::SetViewByDirection(View().LinePath.NewPathLead, i, k.eye, k.dir, k.fov, k.bank, k.dist,
                                    k.name);
    }
}

} // namespace tessaline::Viw_LinePath

namespace tessaline::MainWindow {

void ToggleLinePathMode() {
    // The menu item's tick decides the direction; a missing item counts as off.
    const bool on = HasMenu(QStringLiteral("LeadMenu"), 0) &&
                    Menu(QStringLiteral("LeadMenu"), 0).Checked();
    // The other pick modes also take clicks on the plan, so they are ended before the drawing
    // starts.
    Viw_TwoPnt::CancelTwoPointMode();
    ReleaseSectionObject();
    if (!on) {
        // The points are clicked on the plan, also when walk-through is already under way.
        ShowPlanForPicking();
        StartWalkThrough_Click();
    }
    // Switching off here leaves the mode without CompletePath, so the points clicked so far do not
    // become a path.
    Viw_LinePath::SetLinePathMode(!on);
    QW_MAIN::RedrawAllViews();
}

} // namespace tessaline::MainWindow
