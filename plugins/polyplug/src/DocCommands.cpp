// The document's command routing with its enable rules, and the command families: selection,
// delete, undo and vertices; drawing input and measuring; view, paper and grid; transforms and
// copies; the section wizard.
#include "polyplugapp/CPolyplugApp.h"
#include "polyplugapp/CPolyplugDoc.h"
#include "polyplugapp/CPolyplugView.h"
#include "polyplugapp/CommandIds.h"
#include "polyplugapp/Dialogs.h"
#include "polyplugapp/Modes.h"

#include <polyplug/group.h>
#include <polyplug/layer.h>
#include <polyplug/polygon.h>
#include <polyplug/primitive.h>

#include <QApplication>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

namespace polyplug::app {

namespace {
constexpr double kPi = 3.141592653589793;

// Returns the distance one cursor-key press moves a selection, from the application settings, or
// 100 when there is no application object.
double CursorKeyStep() {
    const CPolyplugApp* app = TheApp();
    return app ? app->m_settings.cursorKeyMoveSpan : 100;
}

// Tests the running mode by its dynamic type. A null pointer gives false, so callers need not
// check for a missing mode first; a class derived from M also matches.
template <class M> bool ModeIs(const mdMode* m) { return dynamic_cast<const M*>(m) != nullptr; }
} // namespace

// Enable rules.

bool CPolyplugDoc::QueryCommand(int id, bool& enabled, bool& checked) {
    using namespace cmd;
    // The selection rules read the count held in m_state, not the drawing itself. OnDelete and
    // parts of OnTransform count again in m_drawing before they change anything.
    const unsigned n = m_state.selectionCount;
    // Every known command starts as enabled and unchecked, so each case below writes only the flag
    // that can differ.
    checked = false;
    enabled = true;
    switch (id) {
    case Delete: case RotateByAngle: case MirrorByAxis: case MoveNumeric: case MoveTwoPoints:
    case CopyArray: case CopyNumeric: case CopyMirror: case CopyRotate: case CopyTwoPoints:
    case DeselectAll: case CopyRight: case CopyLeft: case CopyUp: case CopyDown:
    case Rotate180: case RotateRight90: case RotateLeft90: case MirrorH: case MirrorV:
    case CopyUpBy: case CopyDownBy: case CopyLeftBy: case CopyRightBy:
        enabled = n >= 1;
        return true;
    case AlignLeft: case AlignRight: case AlignTop: case AlignBottom: case PackHorizontal:
    case PackVertical: case AlignHCenter: case AlignVCenter:
        enabled = n >= 2;
        return true;
    case Properties:
        // The kind mask must have some bit set and must not be exactly 0x200. A mask of 0x201
        // passes, since another kind is selected besides that one.
        enabled = n >= 1 && m_state.kindMask != 0 && m_state.kindMask != 0x200;
        return true;
    case Undo:
        enabled = m_state.canUndo != 0;
        return true;
    case Redo:
        enabled = m_state.canRedo != 0;
        return true;
    case Select:
        checked = ModeIs<mdSelectMode>(m_mode.get());
        return true;
    case InputLine:
        checked = ModeIs<mdInputLineMode>(m_mode.get());
        return true;
    case InputPolygon:
        checked = ModeIs<mdInputPolygonMode>(m_mode.get());
        return true;
    case InputText:
        checked = ModeIs<mdStrMode>(m_mode.get());
        return true;
    case InputDimension: {
        // The same mode class can run with other kinds; only kind 0 checks this command.
        auto* d = dynamic_cast<const mdDimInputMode*>(m_mode.get());
        checked = d && d->Kind() == 0;
        return true;
    }
    case Expand:
        checked = ModeIs<mdExpandMode>(m_mode.get());
        return true;
    case MeasureDistance:
        checked = ModeIs<mdDistanceMode>(m_mode.get());
        return true;
    case MeasureAngle:
        checked = ModeIs<mdAngleMode>(m_mode.get());
        return true;
    case Reduce: {
        // mdRatioMode carries a direction, so its type alone is not enough: the command is checked
        // only while the direction is negative.
        auto* r = dynamic_cast<const mdRatioMode*>(m_mode.get());
        checked = r && r->Direction() < 0;
        return true;
    }
    case ToggleFade:
        checked = m_fadeOtherLayers;
        return true;
    case ToggleGrid:
        checked = m_grid.m_visible != 0;
        return true;
    case SelectAll: case SetGridOrigin: case ResetGridOrigin:
        return true;
    // The vertex commands work on the primitive, index and point that the select mode stored for
    // its last hit, so in any other mode they are disabled.
    case InsertVertex: case BendArc: case MoveVertex: case DeleteVertex: {
        auto* s = dynamic_cast<const mdSelectMode*>(m_mode.get());
        if (!s) {
            enabled = false;
            return true;
        }
        // m_vertexHit is 1 when a vertex was hit. Moving and deleting need that; inserting a
        // vertex and bending need 0, a hit on the primitive away from its vertices.
        if (id == MoveVertex) {
            enabled = s->m_vertexHit == 1;
        } else if (id == DeleteVertex) {
            // A vertex may go only if enough remain: a polygon keeps at least 3 and an open line
            // at least 2. A triangle therefore has the command disabled, while a polygon with 4
            // vertices allows one deletion. The test of line comes first, so a missing hit never
            // reaches GetVertexCount.
            auto* line = dynamic_cast<const mdPolyline*>(s->m_hitPrimitive);
            const bool polygon = dynamic_cast<const mdPolygon*>(s->m_hitPrimitive) != nullptr;
            enabled = line && s->m_vertexHit == 1 &&
                      line->GetVertexCount() > (polygon ? 3 : 2);
        } else {
            enabled = s->m_hitPrimitive && s->m_vertexHit == 0;
        }
        return true;
    }
    // These need no selection. The four View commands stay enabled because OnTransform scrolls the
    // view with them when nothing is selected.
    case MoveUpBy: case MoveDownBy: case MoveLeftBy: case MoveRightBy: case ViewRight:
    case ViewLeft: case ViewUp: case ViewDown: case SectionWizard: case GridSettings:
    case ZoomAll: case ZoomIn: case ZoomOut: case WheelUp: case WheelDown: case ReadDxf:
    case ReadJwCad:
        return true;
    // False means that the id is not known here, which is different from a known command that is
    // disabled.
    default:
        return false;
    }
}

// Runs a command only after QueryCommand has accepted it, so handlers can rely on the enable rules
// having held just before. Returns false for an unknown id and for a disabled command alike, and
// true once a handler was called, even if that handler then found nothing to do or its dialog was
// cancelled.
bool CPolyplugDoc::OnCommand(int id) {
    using namespace cmd;
    bool enabled = true, checked = false;
    if (!QueryCommand(id, enabled, checked))
        return false;
    if (!enabled)
        return false;
    switch (id) {
    case Select: OnSelect(); break;
    case DeselectAll: OnDeselectAll(); break;
    case SelectAll: OnSelectAll(); break;
    case Delete: OnDelete(); break;
    case Undo: OnUndo(); break;
    case Redo: OnRedo(); break;
    case InsertVertex: OnInsertVertex(); break;
    case MoveVertex: OnMoveVertex(); break;
    case DeleteVertex: OnDeleteVertex(); break;
    case BendArc: OnBendArc(); break;
    case InputLine: OnInputLine(); break;
    case InputPolygon: OnInputPolygon(); break;
    case InputText: OnInputText(); break;
    case InputDimension: OnInputDimension(); break;
    case MeasureDistance: OnMeasureDistance(); break;
    case MeasureAngle: OnMeasureAngle(); break;
    case Expand: OnExpand(); break;
    case Reduce: OnReduce(); break;
    case ZoomAll: OnZoomAll(); break;
    case ToggleFade: OnToggleFade(); break;
    case ToggleGrid: OnToggleGrid(); break;
    case GridSettings: OnGridSettings(); break;
    case SetGridOrigin: OnSetGridOrigin(); break;
    case ResetGridOrigin: OnResetGridOrigin(); break;
    case SectionWizard: OnSectionWizard(); break;
    case Properties: OnProperties(); break;
    case ReadDxf: OnReadDxf(); break;
    case ReadJwCad: OnReadJwCad(); break;
    case ZoomIn: ZoomStep(true, nullptr); break;
    case ZoomOut: ZoomStep(false, nullptr); break;
    // The wheel zooms about the mouse pointer. Its global position is mapped into the view and
    // then to world coordinates; without a view the pointer stays null and ZoomStep returns early.
    case WheelUp: case WheelDown: {
        mdPoint at;
        const mdPoint* where = nullptr;
        if (m_view) {
            at = m_view->ClientToWorld(m_view->mapFromGlobal(QCursor::pos()));
            where = &at;
        }
        ZoomStep(id == WheelUp, where);
        break;
    }
    // Whatever QueryCommand accepts and no case above names ends up in OnTransform. A new id added
    // only to QueryCommand would thus arrive there, match nothing, and still be reported as
    // handled.
    default: OnTransform(id); break;
    }
    return true;
}

// Selection, delete, undo and vertices.

void CPolyplugDoc::OnSelect() {
    EnterSelectMode();
    NotifyFrame();
}

// DeselectAll fills in the rectangle that the old selection covered, so only that part needs
// repainting.
void CPolyplugDoc::OnDeselectAll() {
    mdRect r;
    m_drawing.DeselectAll(&r);
    RepaintRectOnAllViews(r);
    NotifyFrame();
}

// Ends the running mode before selecting, then installs a fresh select mode. The new mode is
// handed to SetMode only if Start returns 1; otherwise the unique_ptr deletes it and m_mode is
// left as it was.
void CPolyplugDoc::OnSelectAll() {
    if (m_mode)
        m_mode->End(m_view);
    m_drawing.SelectAll();
    RedrawAllViews();
    NotifyFrame();
    auto mode = std::make_unique<mdSelectMode>();
    if (mode->Start() == 1)
        SetMode(mode.release());
}

void CPolyplugDoc::OnDelete() {
    // Leaving the current tool comes first, and the selection is counted only afterwards, so the
    // test sees the state in which the deletion will run.
    EnterSelectMode();
    if (m_drawing.CountSelectedTopLevel() < 1)
        return;
    // The generation must be opened before the deletion so that the change belongs to it. The
    // count test above keeps an empty selection from opening one.
    m_drawing.NewGeneration();
    mdRect r;
    m_drawing.DeleteSelected(&r);
    SetModifiedFlag(true);
    RepaintRectOnAllViews(r);
    NotifyFrame();
}

// Clears the selection before stepping back, so no selection made in the later state is carried
// into the earlier one. No rectangle is requested because the whole view is redrawn. OnRedo
// follows the same order.
void CPolyplugDoc::OnUndo() {
    if (!m_drawing.CanUndo())
        return;
    m_drawing.DeselectAll(nullptr);
    m_drawing.Undo();
    RedrawAllViews();
    NotifyFrame();
}

void CPolyplugDoc::OnRedo() {
    if (!m_drawing.CanRedo())
        return;
    m_drawing.DeselectAll(nullptr);
    m_drawing.Redo();
    RedrawAllViews();
    NotifyFrame();
}

namespace {
// The vertex edits' common frame: a clone changed in a new generation takes the hit's place.
void ReplaceWithClone(CPolyplugDoc& doc, mdPolyline* hit, const std::function<void(mdPolyline&)>& f) {
    // The hit primitive itself is not edited: f changes only the clone, which PutCloneInPlace then
    // exchanges for it. After this call the hit is no longer the drawing's current primitive, so
    // callers must drop their pointer to it.
    doc.m_drawing.NewGeneration();
    auto* clone = static_cast<mdPolyline*>(hit->Clone());
    f(*clone);
    doc.PutCloneInPlace(hit, clone);
    doc.SetModifiedFlag(true);
    doc.RedrawAllViews();
}
} // namespace

void CPolyplugDoc::OnInsertVertex() {
    auto* s = dynamic_cast<mdSelectMode*>(m_mode.get());
    auto* hit = s ? dynamic_cast<mdPolyline*>(s->m_hitPrimitive) : nullptr;
    if (!hit || s->m_vertexHit != 0)
        return;
    // The new vertex goes directly behind the hit index: a hit at index 2 inserts at position 3,
    // between the old vertices 2 and 3. Index and point are copied out before the edit.
    const int at = s->m_hitIndex + 1;
    const mdPoint p = s->m_hitPoint;
    ReplaceWithClone(*this, hit, [&](mdPolyline& c) {
        // The upper limit is the vertex count itself, not count minus one, because inserting at
        // that position appends to the end.
        c.InsertVertex(std::clamp(at, 0, c.GetVertexCount()), p);
    });
    // The stored hit still names the replaced primitive. Clearing it forces a new hit before the
    // next vertex command.
    s->m_hitPrimitive = nullptr;
}

void CPolyplugDoc::OnMoveVertex() {
    auto* s = dynamic_cast<mdSelectMode*>(m_mode.get());
    auto* hit = s ? dynamic_cast<mdPolyline*>(s->m_hitPrimitive) : nullptr;
    if (!hit || s->m_vertexHit != 1)
        return;
    // The dialog is answered before ReplaceWithClone opens a generation, so cancelling leaves the
    // drawing and its undo state untouched.
    mdMoveNumberDialog dlg;
    if (dlg.DoModal() != 1)
        return;
    const int i = s->m_hitIndex;
    ReplaceWithClone(*this, hit, [&](mdPolyline& c) {
        // The dialog values are an offset, not a target: a vertex at (100, 200) with 50 and -20
        // moves to (150, 180).
        mdPoint v = c.GetVertex(i);
        c.PutVertex(i, {v.x + dlg.m_x, v.y + dlg.m_y});
    });
    s->m_hitPrimitive = nullptr;
}

// Removes the hit vertex in a clone. The lower limit on the number of vertices is checked in
// QueryCommand and not repeated here.
void CPolyplugDoc::OnDeleteVertex() {
    auto* s = dynamic_cast<mdSelectMode*>(m_mode.get());
    auto* hit = s ? dynamic_cast<mdPolyline*>(s->m_hitPrimitive) : nullptr;
    if (!hit || s->m_vertexHit != 1)
        return;
    const int i = s->m_hitIndex;
    ReplaceWithClone(*this, hit, [&](mdPolyline& c) {
        c.RemoveVertex(i);
        const int n = c.GetVertexCount();
        // Removal can leave a last segment that runs straight back over the one before it. From A,
        // B, C, D, B the removal of D leaves A, B, C, B; the last vertex equals the one two places
        // earlier and is removed too, leaving A, B, C.
        if (n >= 3 && c.GetVertex(n - 1) == c.GetVertex(n - 3))
            c.RemoveVertex(n - 1);
    });
    s->m_hitPrimitive = nullptr;
}

void CPolyplugDoc::OnBendArc() {
    auto* s = dynamic_cast<mdSelectMode*>(m_mode.get());
    if (!s || !s->m_hitPrimitive || !TheApp())
        return;
    // The hit's pointer and index are read from the select mode before SwitchMode runs, and s is
    // not used after it, since the switch may end that mode. The selection is cleared only if the
    // new mode was accepted.
    if (SwitchMode(new mdArcInputMode(s->m_hitPrimitive, s->m_hitIndex))) {
        mdRect r;
        m_drawing.DeselectAll(&r);
        RepaintRectOnAllViews(r);
        NotifyFrame();
    }
}

// Drawing input and measuring.

namespace {
// Shared ending of the input tools, called only when SwitchMode succeeded. If a tool is refused,
// the selection stays as it was.
void AfterToolStart(CPolyplugDoc& doc) {
    mdRect r;
    doc.m_drawing.DeselectAll(&r);
    doc.RepaintRectOnAllViews(r);
    doc.NotifyFrame();
}
} // namespace

void CPolyplugDoc::OnInputLine() {
    LineInputAttributes a;
    a.style = m_attr.lineStyle;
    a.width = m_attr.lineWidth;
    // Lines take lineColor2, whereas polygon outlines take lineColor; the two tools do not share a
    // colour setting.
    a.color = m_attr.lineColor2;
    a.layer = m_currentLayer;
    a.group = m_currentGroup;
    if (SwitchMode(new mdInputLineMode(a)))
        AfterToolStart(*this);
}

void CPolyplugDoc::OnInputPolygon() {
    PolygonInputAttributes a;
    a.style = m_attr.lineStyle;
    a.width = m_attr.lineWidth;
    a.color = m_attr.lineColor;
    a.hatchStyle = m_attr.hatchStyle;
    a.hatchWidth = m_attr.hatchWidth;
    a.hatchColor = m_attr.hatchColor;
    a.layer = m_currentLayer;
    a.group = m_currentGroup;
    if (SwitchMode(new mdInputPolygonMode(a)))
        AfterToolStart(*this);
}

void CPolyplugDoc::OnInputText() {
    const DrawingAttributes& a = m_attr;
    // The text size is multiplied by 100 for the mode, so a setting of 3 is passed as 300.
    // OnInputDimension scales its text size in the same way.
    if (SwitchMode(new mdStrMode(a.textSize * 100, a.textAngle, a.textAttr, 17, a.textColor,
                                 a.textFont, m_currentLayer, m_currentGroup)))
        AfterToolStart(*this);
}

void CPolyplugDoc::OnInputDimension() {
    const DrawingAttributes& a = m_attr;
    if (SwitchMode(new mdDimInputMode(0, a.dimStyle, a.dimWidth, a.dimAttr, a.dimSize * 100,
                                      a.dimColor, a.dimStrColor, a.dimFont, m_currentLayer,
                                      m_currentGroup)))
        AfterToolStart(*this);
}

namespace {
// Measuring lines use their own fixed style and layer 0 instead of the document's current
// attributes; the remaining fields keep their defaults.
LineInputAttributes MeasureAttributes() {
    LineInputAttributes a;
    a.style = 2;
    a.layer = 0;
    return a;
}
} // namespace

// Has three outcomes. If the tool is already running, the command switches it off. If an open
// outline is selected, its length is reported at once. Otherwise the interactive tool starts, and
// the selection is left alone.
void CPolyplugDoc::OnMeasureDistance() {
    if (ModeIs<mdDistanceMode>(m_mode.get())) {
        EnterSelectMode();
        return;
    }
    if (m_drawing.GetFirstSelected(mdPrimitiveList::Select::OpenOutline)) {
        char text[64];
        // The sum is divided by 1000 to give metres: a length of 12345.6 is shown as "12.346 m".
        std::snprintf(text, sizeof text, "%.3lf m", m_drawing.GetSelectedLengthSum() / 1000);
        mdMeasureDialog dlg("距離測定結果", "測定結果:", text);
        const int r = dlg.DoModal();
        RedrawAllViews();
        // On result 1 the same text is handed to the text tool, so the measured value can be
        // placed in the drawing.
        if (r == 1)
            EnterTextModeWithText(text);
        return;
    }
    SwitchMode(new mdDistanceMode(MeasureAttributes()));
}

void CPolyplugDoc::OnMeasureAngle() {
    if (ModeIs<mdAngleMode>(m_mode.get())) {
        EnterSelectMode();
        return;
    }
    SwitchMode(new mdAngleMode(MeasureAttributes()));
}

// View, paper and grid.

void CPolyplugDoc::OnExpand() {
    if (ModeIs<mdExpandMode>(m_mode.get())) {
        EnterSelectMode();
        return;
    }
    SwitchMode(new mdExpandMode);
}

void CPolyplugDoc::OnReduce() {
    // A second call switches the tool off, but only if the running ratio mode has a negative
    // direction. With the opposite direction running, the command replaces that mode.
    auto* r = dynamic_cast<const mdRatioMode*>(m_mode.get());
    if (r && r->Direction() < 0) {
        EnterSelectMode();
        return;
    }
    SwitchMode(new mdRatioMode(-1));
}

// Fading changes only how the document is shown, so the modified flag is not set, unlike in the
// grid commands below.
void CPolyplugDoc::OnToggleFade() {
    m_fadeOtherLayers = !m_fadeOtherLayers;
    NotifyFrame();
    RedrawAllViews();
}

void CPolyplugDoc::OnToggleGrid() {
    m_grid.m_visible = m_grid.m_visible ? 0 : 1;
    SetModifiedFlag(true);
    RedrawAllViews();
    NotifyFrame();
    UpdateStatusBar();
}

void CPolyplugDoc::OnGridSettings() {
    // The dialog works on copies of the pitch and visibility. They are written back only on result
    // 1, so cancelling changes nothing and does not mark the document as modified.
    mdGridSetDialog dlg;
    dlg.m_pitch = m_grid.m_pitch;
    dlg.m_shown = m_grid.m_visible != 0;
    if (dlg.DoModal() != 1)
        return;
    m_grid.m_pitch = dlg.m_pitch;
    m_grid.m_visible = dlg.m_shown ? 1 : 0;
    SetModifiedFlag(true);
    RedrawAllViews();
    UpdateStatusBar();
}

void CPolyplugDoc::OnSetGridOrigin() { SwitchMode(new mdSetGridOrgMode); }

void CPolyplugDoc::OnResetGridOrigin() {
    m_grid.m_originX = m_grid.m_originY = 0;
    SetModifiedFlag(true);
    RedrawAllViews();
}

namespace {
// Drawing scales offered by the automatic choice. The order must stay ascending, because
// FitPaperToRect takes the first entry that is large enough.
const double kScaleTable[] = {5,    7.5,  10,   15,   20,   25,   30,   35,   40,    45,    50,   60,
                              70,   80,   90,   100,  110,  120,  130,  140,  150,   160,   170,  180,
                              190,  200,  250,  300,  350,  400,  450,  500,  550,   600,   800,  1200,
                              1600, 2000, 3000, 4500, 6000, 9000, 12000, 18000, 25000, 35000};
} // namespace

// Fits the paper to a world rectangle with its lower left corner at (x, y). Automatic scaling
// picks a new drawing scale; a paper without frame items is also centred. With a fixed scale and
// frame items present nothing changes, and with automatic scaling and frame items only the scale
// does.
void CPolyplugDoc::FitPaperToRect(double w, double h, double x, double y) {
    const int n = m_paper.CountFrameItems();
    if (!m_autoScale && n > 0)
        return;
    const mdPoint printable = m_paper.GetPrintableSize();
    if (m_autoScale) {
        // A printable size of zero or less counts as 1, which keeps the divisions below defined.
        const double pw = printable.x > 0 ? printable.x : 1;
        const double ph = printable.y > 0 ? printable.y : 1;
        // The tighter direction decides. For 12200 by 12200 on a printable area of 400 by 280 the
        // ratios are 30.5 and about 43.6, so the scale becomes 45. The comparison is strict, so a
        // ratio of exactly 45 gives 50.
        const double t = std::max(h / ph, w / pw);
        double scale = 0;
        for (double s : kScaleTable)
            if (s > t) {
                scale = s;
                break;
            }
        // Beyond the table the ratio is rounded up to the next full thousand: 41200 gives 42000.
        if (scale == 0)
            scale = std::ceil(t / 1000) * 1000;
        m_drawingScale = scale;
    }
    // Centring must follow the choice of scale, because it multiplies the paper measures by
    // m_drawingScale.
    if (n == 0)
        CentrePaperOnRect(w, h, x, y);
}

// Places the paper so that the middle of its printable area lies on the middle of the rectangle.
// With the rectangle's centre at x = 0, a left margin of 10, a printable width of 400 and scale
// 45, the origin is 0 - (10 + 200) * 45 = -9450.
void CPolyplugDoc::CentrePaperOnRect(double w, double h, double x, double y) {
    const mdPoint printable = m_paper.GetPrintableSize();
    m_paper.originX = x + w / 2 - (m_paper.marginLeft + printable.x / 2) * m_drawingScale;
    m_paper.originY = y + h / 2 - (m_paper.marginBottom + printable.y / 2) * m_drawingScale;
}

void CPolyplugDoc::OnZoomAll() {
    if (ModeIs<mdExpandMode>(m_mode.get()))
        EnterSelectMode();
    // The target is the union of what can be shown: visible primitives, the underlay image if it
    // is switched on, and frame items. Frame items count only while the scale is fixed.
    mdRect visible, raster, frame, target;
    const bool prims = m_drawing.GetVisibleBounds(visible) > 0;
    const bool hasRaster = HasRasterImage() && IsUnderlayShown();
    if (hasRaster)
        raster = m_raster.GetWorldBounds();
    const bool hasFrame = !m_autoScale && m_paper.GetFrameItemsBounds(frame) > 0;
    double factor = 1.05;
    if (prims) {
        target = visible;
        if (hasRaster)
            target.UnionRect(target, raster);
        if (hasFrame)
            target.UnionRect(target, frame);
    } else if (hasFrame) {
        target = frame;
        if (hasRaster)
            target.UnionRect(target, raster);
    } else if (hasRaster) {
        target = raster;
        factor = 0.95;
    } else {
        // With nothing to show, the target is a square of 12200 about the world origin.
        target = mdRect(-6100, -6100, 6100, 6100);
    }
    // A selection replaces the whole union. The same target goes to FitPaperToRect below, so with
    // automatic scaling the selection also decides the drawing scale.
    mdRect selected;
    if (m_drawing.GetSelectedBounds(selected) > 0)
        target = selected;
    target.Normalize();
    if (m_view) {
        mdRect client;
        m_view->GetClientWorldRect(client);
        m_view->Viewport().ZoomToRect(nullptr, target, client, factor);
    }
    FitPaperToRect(target.Width(), target.Height(), std::min(target.left, target.right),
                   std::min(target.bottom, target.top));
    // Must come after both the zoom and the paper fitting, as the scroll positions depend on the
    // view's origin and on the paper frame.
    UpdateScrollRange();
    RedrawAllViews();
}

void CPolyplugDoc::ZoomStep(bool in, const mdPoint* cursorWorld) {
    if (ModeIs<mdExpandMode>(m_mode.get()))
        EnterSelectMode();
    if (!m_view)
        return;
    mdViewport& vp = m_view->Viewport();
    if (cursorWorld) {
        // The point under the cursor stays there.
        const QPoint at = m_view->WorldToClient(*cursorWorld);
        if (in)
            vp.ZoomInStep();
        else
            vp.ZoomOutStep();
        // The same client pixel is converted again at the new zoom, and the origin is shifted by
        // the difference. If the pixel showed x = 1000 before and shows 900 now, the origin moves
        // by +100 and the pixel shows 1000 again.
        const mdPoint after = m_view->ClientToWorld(at);
        vp.m_originX += cursorWorld->x - after.x;
        vp.m_originY += cursorWorld->y - after.y;
        UpdateScrollRange();
    } else if (in) {
        vp.ZoomInStep();
    } else {
        vp.ZoomOutStep();
    }
    RedrawAllViews();
}

namespace {
// The half spans of the scroll bars about the paper frame's centre c: one and a half frame sizes,
// or as far as the view's origin lies when that is farther; at least 1.
void ScrollSpans(const mdRect& frame, const mdViewport& vp, mdPoint& c, double& sx, double& sy) {
    c = frame.CenterPoint();
    sx = 1.5 * std::fabs(frame.Width());
    sy = 1.5 * std::fabs(frame.Height());
    // Widening the span keeps the origin inside the bar's range. A frame 4000 wide with its centre
    // at 2000 gives a span of 6000, reaching up to 8000; an origin at 9000 widens it to 7000.
    if (vp.m_originX <= c.x - sx || vp.m_originX >= c.x + sx)
        sx = std::fabs(c.x - vp.m_originX);
    if (vp.m_originY <= c.y - sy || vp.m_originY >= c.y + sy)
        sy = std::fabs(c.y - vp.m_originY);
    // Both spans are used as divisors, so they must not be zero even for an empty frame.
    sx = std::max(sx, 1.0);
    sy = std::max(sy, 1.0);
}

// A scroll position in the bar's int. A drawing may hold measures so large that their spans
// overflow to infinity, and a difference of two infinities is no number: those stay at the
// nearest end, or the middle, instead of an int no cast can make.
int ScrollInt(double v) {
    // This test must come before the clamp, which would pass a NaN through to the cast.
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::clamp(v, double(std::numeric_limits<int>::min()),
                                       double(std::numeric_limits<int>::max())));
}
} // namespace

// Moves the scroll bars to match the view without scrolling it. Everything that changes the view's
// origin or the paper frame should end with this call.
void CPolyplugDoc::UpdateScrollRange() {
    if (!m_view)
        return;
    const mdViewport& vp = m_view->Viewport();
    mdPoint c;
    double sx = 1, sy = 1;
    ScrollSpans(m_paper.GetFrameRect(m_drawingScale), vp, c, sx, sy);
    // A position of 50 stands for one full span from the frame's centre: an origin 3000 to the
    // right with a span of 6000 gives 25. The vertical difference is reversed, because world y
    // grows upwards while the bar's value grows downwards.
    const int positions[2] = {ScrollInt((vp.m_originX - c.x) * 50 / sx),
                              ScrollInt((c.y - vp.m_originY) * 50 / sy)};
    for (int vertical : {0, 1})
        if (QScrollBar* bar = m_view->ScrollBar(vertical != 0)) {
            // setRange and setValue would otherwise emit the bar's signals, and this adjustment
            // could be taken for scrolling by the user.
            const QSignalBlocker quiet(bar);
            bar->setRange(-51, 51);
            bar->setValue(positions[vertical]);
        }
}

void CPolyplugDoc::OnScroll(int vertical, int code, int position) {
    if (!m_view)
        return;
    mdViewport& vp = m_view->Viewport();
    mdPoint c;
    double sx = 1, sy = 1;
    ScrollSpans(m_paper.GetFrameRect(m_drawingScale), vp, c, sx, sy);
    double w = 0, h = 0;
    m_view->GetClientWorldSize(w, h);
    const double span = vertical ? sy : sx;
    // One line step in bar units, equal to a tenth of the visible size. With 2000 visible and a
    // span of 6000 it is about 1.67 units, and 1.67 * 6000 / 50 is 200. A page is nine such steps,
    // so a tenth of the old view remains in sight.
    const double line = (vertical ? h : w) * 5 / span;
    const QScrollBar* bar = m_view->ScrollBar(vertical != 0);
    // Without a scroll bar the position is computed from the view's origin with the same formulas
    // as in UpdateScrollRange.
    int pos = bar ? bar->value()
                  : vertical ? ScrollInt((c.y - vp.m_originY) * 50 / sy)
                             : ScrollInt((vp.m_originX - c.x) * 50 / sx);
    const int before = pos;
    // Codes 0 and 1 step by a line and 2 and 3 by a page, back and forward; 4 and 5 take the given
    // position; 6 and 7 go to the ends. Any other code leaves the position unchanged, which ends
    // the call below.
    switch (code) {
    case 0: pos = ScrollInt(pos - line); break;
    case 1: pos = ScrollInt(pos + line); break;
    case 2: pos = pos < -51 ? -51 : ScrollInt(pos - 9 * line); break;
    case 3: pos = pos > 51 ? 51 : ScrollInt(pos + 9 * line); break;
    case 4: case 5: pos = position; break;
    case 6: pos = -50; break;
    case 7: pos = 50; break;
    default: break;
    }
    if (pos == before)
        return;
    // The inverse of the formulas in UpdateScrollRange, with the same reversed sign for the
    // vertical. Both must be changed together, or the bar would jump after each scroll.
    if (vertical)
        vp.m_originY = c.y - sy * pos / 50;
    else
        vp.m_originX = pos * sx / 50 + c.x;
    // The spans depend on the origin just moved, so the bars are worked out again.
    UpdateScrollRange();
    RedrawAllViews();
}

// Transforms and copies.

namespace {
// Writes the progress of a long copy to the status line. The pattern must contain exactly one %d;
// the full-width percent sign in the texts is no format character and needs no escaping.
struct Progress {
    const char* pattern;
    CPolyplugDoc& doc;
    void Show(int percent) {
        char text[96];
        std::snprintf(text, sizeof text, pattern, percent);
        doc.SetStatusPrompt(text);
    }
};
} // namespace

// Carries out the moves, copies, rotations, mirrorings and alignments. Most cases ask their dialog
// first and then pass the change to the local frame function; cases that need points or an axis
// from the user only switch to a mode, and open no generation here.
void CPolyplugDoc::OnTransform(int id) {
    using namespace cmd;
    mdRect bounds;
    auto selected = [&] { return m_drawing.CountSelectedTopLevel() >= 1; };
    // The common frame: one generation, the change, a copy's new selection, modified, redraw.
    auto frame = [&](bool check, bool copy, const std::function<void()>& change) {
        if (check && !selected())
            return;
        // The generation is opened before the change runs. For this reason dialogs are shown and
        // their values checked before frame is called: a cancelled or empty input then leaves no
        // undo step behind.
        m_drawing.NewGeneration();
        mdRect extent;
        m_drawing.GetSelectedBoundsEx(bounds, &extent);
        change();
        if (copy)
            m_drawing.SelectTouched();
        SetModifiedFlag(true);
        RedrawRectOnAllViews(extent);
        NotifyFrame();
    };
    // Centre, width and height are fixed here, before any change. The later query inside frame
    // refills bounds but does not alter these copies, so repeated rotations keep one centre.
    m_drawing.GetSelectedBoundsEx(bounds, nullptr);
    // Normalizing makes width and height positive, which the signs in the directional copies rely
    // on.
    bounds.Normalize();
    const mdPoint centre = bounds.CenterPoint();
    const double w = bounds.Width(), h = bounds.Height();
    const double span = CursorKeyStep();
    switch (id) {
    case RotateLeft90:
        frame(false, false, [&] { m_drawing.RotateSelected(kPi / 2, centre, 0); });
        return;
    case RotateRight90:
        frame(false, false, [&] { m_drawing.RotateSelected(-kPi / 2, centre, 0); });
        return;
    case Rotate180:
        frame(false, false, [&] { m_drawing.RotateSelected(kPi, centre, 0); });
        return;
    case MirrorH:
        frame(false, false, [&] { m_drawing.MirrorSelectedX(centre.x, 0); });
        return;
    case MirrorV:
        frame(false, false, [&] { m_drawing.MirrorSelectedY(centre.y, 0); });
        return;
    // The copy is shifted by the selection's own size and so lies flush against it: a selection
    // 300 wide is copied 300 to the right. The last argument is 1 for a copy and 0 for a change in
    // place.
    case CopyRight: frame(true, true, [&] { m_drawing.TransformSelected(w, 0, 1); }); return;
    case CopyLeft: frame(true, true, [&] { m_drawing.TransformSelected(-w, 0, 1); }); return;
    case CopyUp: frame(true, true, [&] { m_drawing.TransformSelected(0, h, 1); }); return;
    case CopyDown: frame(true, true, [&] { m_drawing.TransformSelected(0, -h, 1); }); return;
    // These ids have two uses: with a selection they move it by the cursor-key step, and without
    // one they scroll the view.
    case ViewRight: case ViewLeft: case ViewUp: case ViewDown: {
        const double dx = id == ViewRight ? span : id == ViewLeft ? -span : 0;
        const double dy = id == ViewUp ? span : id == ViewDown ? -span : 0;
        if (selected()) {
            frame(false, false, [&] { m_drawing.TransformSelected(dx, dy, 0); });
        } else if (m_view) {
            double vw = 0, vh = 0;
            m_view->GetClientWorldSize(vw, vh);
            mdViewport& vp = m_view->Viewport();
            const mdPoint size(vw, vh);
            if (id == ViewRight)
                vp.ScrollRight(size, 20);
            else if (id == ViewLeft)
                vp.ScrollLeft(size, 20);
            else if (id == ViewUp)
                vp.ScrollUp(size, 20);
            else
                vp.ScrollDown(size, 20);
            UpdateScrollRange();
            RedrawAllViews();
        }
        return;
    }
    case AlignLeft: case AlignHCenter: case AlignRight: case AlignTop: case AlignVCenter:
    case AlignBottom: case PackHorizontal: case PackVertical:
        HideAlignBar();
        frame(true, false, [&] {
            switch (id) {
            case AlignLeft: m_drawing.AlignSelectedLeft(); break;
            case AlignHCenter: m_drawing.AlignSelectedHCenter(); break;
            case AlignRight: m_drawing.AlignSelectedRight(); break;
            case AlignTop: m_drawing.AlignSelectedTop(); break;
            case AlignVCenter: m_drawing.AlignSelectedVCenter(); break;
            case AlignBottom: m_drawing.AlignSelectedBottom(); break;
            case PackHorizontal: m_drawing.DistributeSelectedX(); break;
            default: m_drawing.DistributeSelectedY(); break;
            }
        });
        return;
    case MoveNumeric: {
        mdMoveNumberDialog dlg;
        if (dlg.DoModal() != 1 || (dlg.m_x == 0 && dlg.m_y == 0))
            return;
        frame(false, false, [&] { m_drawing.TransformSelected(dlg.m_x, dlg.m_y, 0); });
        return;
    }
    case CopyNumeric: {
        mdCopyNumberDialog dlg;
        if (dlg.DoModal() != 1 || (dlg.m_x == 0 && dlg.m_y == 0) || dlg.m_count <= 0)
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        Progress pr{"数値コピー中（%d％）...", *this};
        frame(false, true, [&] {
            pr.Show(0);
            for (int k = 1; k <= dlg.m_count; ++k) {
                // The source selection stays the same through the loop, as frame selects the
                // copies only at its end. Each offset is therefore a multiple counted from the
                // original: for a step of 500 the copies land at 500, 1000 and 1500.
                m_drawing.TransformSelected(k * dlg.m_x, k * dlg.m_y, 1);
                pr.Show(100 * k / dlg.m_count);
            }
        });
        UpdateStatusBar();
        QApplication::restoreOverrideCursor();
        return;
    }
    case CopyArray: {
        mdCopyMatrixDialog dlg;
        if (dlg.DoModal() != 1)
            return;
        const int nx = dlg.m_nx, ny = dlg.m_ny;
        // Refuses a 1 by 1 array, which has nothing to copy, and a zero pitch in a direction with
        // more than one item, which would stack copies on each other. A pitch of zero is accepted
        // where the count is 1.
        if (nx <= 0 || ny <= 0 || (nx == 1 && ny == 1) || (nx != 1 && dlg.m_x == 0) ||
            (ny != 1 && dlg.m_y == 0))
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        Progress pr{"配列コピー中（%d％）...", *this};
        frame(false, true, [&] {
            pr.Show(0);
            for (int i = 0; i < nx; ++i)
                for (int j = 0; j < ny; ++j) {
                    // Cell (0, 0) is the original itself.
                    if (i == 0 && j == 0)
                        continue;
                    m_drawing.TransformSelected(i * dlg.m_x, j * dlg.m_y, 1);
                    // Counts finished cells column by column, the original included. In a 3 by 4
                    // array, i = 1 and j = 2 give cell 7 of 12, shown as 58 percent.
                    pr.Show((i * ny + j + 1) * 100 / (nx * ny));
                }
        });
        UpdateStatusBar();
        QApplication::restoreOverrideCursor();
        return;
    }
    case CopyRotate: {
        mdRotateCopyDialog dlg;
        if (dlg.DoModal() != 1 || dlg.m_count <= 0)
            return;
        const double angle = dlg.m_angle * kPi / 180;
        // With centre choice 1 a mode takes over the copying. Otherwise the copies turn about the
        // middle of the selection's bounds.
        if (dlg.m_centre == 1) {
            SwitchMode(new mdCopyRotMode(angle, mdPoint(0, 0), dlg.m_count));
            return;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        Progress pr{"回転コピー中（%d％）...", *this};
        frame(false, true, [&] {
            pr.Show(0);
            for (int i = 1; i <= dlg.m_count; ++i) {
                // The angles are counted from the original, like the offsets in the numeric copy:
                // 30 degrees and three copies give 30, 60 and 90.
                m_drawing.RotateSelected(i * angle, centre, 1);
                pr.Show(100 * i / dlg.m_count);
            }
        });
        UpdateStatusBar();
        QApplication::restoreOverrideCursor();
        return;
    }
    case RotateByAngle: {
        mdRotateDialog dlg;
        if (dlg.DoModal() != 1)
            return;
        const double angle = dlg.m_angle * kPi / 180;
        if (dlg.m_centre == 1) {
            SwitchMode(new mdMoveRotMode(angle, mdPoint(0, 0), 1));
            return;
        }
        frame(false, false, [&] { m_drawing.RotateSelected(angle, centre, 0); });
        return;
    }
    case MoveLeftBy: case MoveRightBy: case MoveUpBy: case MoveDownBy: case CopyLeftBy:
    case CopyRightBy: case CopyUpBy: case CopyDownBy: {
        // Holds an entry for each of the eight ids of this case, which at() relies on, as it
        // throws for a missing key. A new direction needs both a case label and a name.
        static const std::map<int, const char*> names = {
            {MoveLeftBy, "左に移動"}, {MoveRightBy, "右に移動"}, {MoveUpBy, "上に移動"},
            {MoveDownBy, "下に移動"}, {CopyLeftBy, "左にコピー"}, {CopyRightBy, "右にコピー"},
            {CopyUpBy, "上にコピー"}, {CopyDownBy, "下にコピー"}};
        mdMoveDirDialog dlg(QString::fromUtf8(names.at(id)));
        if (dlg.DoModal() != 1 || dlg.m_distance == 0)
            return;
        // The dialog gives one distance and the id supplies axis and sign, so a negative distance
        // moves the opposite way.
        const double d = dlg.m_distance;
        const bool copy = id == CopyLeftBy || id == CopyRightBy || id == CopyUpBy || id == CopyDownBy;
        const double dx = (id == MoveLeftBy || id == CopyLeftBy)     ? -d
                          : (id == MoveRightBy || id == CopyRightBy) ? d
                                                                     : 0;
        const double dy = (id == MoveUpBy || id == CopyUpBy)       ? d
                          : (id == MoveDownBy || id == CopyDownBy) ? -d
                                                                   : 0;
        frame(false, copy, [&] { m_drawing.TransformSelected(dx, dy, copy ? 1 : 0); });
        return;
    }
    case MoveTwoPoints: case CopyTwoPoints:
        // The two modes are different classes, so one branch is cast to the common base to give
        // the conditional expression a single type.
        SwitchMode(id == MoveTwoPoints
                       ? static_cast<mdMode*>(new mdMoveAssistMode(2, 0, 0, m_currentLayer,
                                                                   m_currentGroup, 0, 200))
                       : new mdCopyAssistMode(2, 0, 0, m_currentLayer, m_currentGroup, 1, 200));
        return;
    case MirrorByAxis:
        SwitchMode(new mdMoveRevMode);
        return;
    case CopyMirror:
        SwitchMode(new mdCopyRevMode);
        return;
    default:
        return;
    }
}

// The section shape wizard.

void CPolyplugDoc::OnSectionWizard() {
    double values[6] = {500, 500, 1000, 500, 100, 0}; // H1, H2, W1, W2, thickness, Z
    // The numbers 1434 to 1437 serve both as the first page's results and as the shape codes for
    // the outline below.
    int shape = 1434;
    int page = 1;
    // Page loop of the wizard. Shape and values live outside it, so they survive going back, and
    // the drawing is not touched until the last page is confirmed. Result 2 leaves from any page;
    // an unexpected result on the second or third page shows that page again.
    for (;;) {
        if (page == 1) {
            mdSectWizardDialog0 dlg(shape);
            const int r = dlg.DoModal();
            if (r == 2 || r < 1434 || r > 1437)
                return;
            shape = r;
            page = 2;
        } else if (page == 2) {
            mdSectWizardNKDialog1 dlg(shape, values);
            const int r = dlg.DoModalPage();
            if (r == 2)
                return;
            if (r == kWizardNext) {
                // The entries are taken over only on Next, so going back to the first page keeps
                // the previously accepted values.
                std::copy(dlg.m_values, dlg.m_values + 6, values);
                page = 3;
            } else if (r == kWizardBack) {
                page = 1;
            }
        } else {
            mdSectWizardDialog2 dlg;
            const int r = dlg.DoModal();
            if (r == 2)
                return;
            if (r == kWizardBack) {
                page = 2;
                continue;
            }
            if (r == kWizardNext)
                break;
        }
    }
    EnterSelectMode();
    m_drawing.NewGeneration();
    auto* poly = new mdPolygon(0, 0, 0, 0, 0, 0, 1, 0);
    const double h1 = values[0], h2 = values[1], w1 = values[2], w2 = values[3];
    std::vector<mdPoint> pts;
    // 1434 is a rectangle of W1 by H1, and 1436 a trapezoid with W1 at the bottom and W2 at the
    // top, both centred on the origin. 1435 is a triangle with its tip at the origin and base W1.
    // The default, 1437, is a pentagon with a tip of height H2 over a box of height H1.
    switch (shape) {
    case 1434:
        pts = {{-w1 / 2, -h1 / 2}, {-w1 / 2, h1 / 2}, {w1 / 2, h1 / 2}, {w1 / 2, -h1 / 2}};
        break;
    case 1436:
        pts = {{-w1 / 2, -h1 / 2}, {-w2 / 2, h1 / 2}, {w2 / 2, h1 / 2}, {w1 / 2, -h1 / 2}};
        break;
    case 1435:
        pts = {{0, 0}, {-w1 / 2, -h1}, {w1 / 2, -h1}};
        break;
    default:
        pts = {{0, 0}, {-w1 / 2, -h2}, {-w1 / 2, -(h1 + h2)}, {w1 / 2, -(h1 + h2)}, {w1 / 2, -h2}};
        break;
    }
    // The two shapes drawn from their tip are shifted so that the mean of their vertices lies at
    // the origin. With the starting values the pentagon's mean y is -3000 / 5 = -600, so its tip
    // moves to 600 and its base from -1000 to -400.
    if (shape == 1435 || shape == 1437) {
        mdPoint avg;
        for (const mdPoint& p : pts)
            avg = avg + p;
        avg = avg / static_cast<double>(pts.size());
        for (mdPoint& p : pts)
            p = p - avg;
    }
    for (const mdPoint& p : pts)
        poly->AddVertex(p);
    poly->thickness = values[4];
    poly->zPosition = values[5];
    mdRect vis;
    // If the visible content is larger than 10 in both directions, the shape is placed 100 right
    // of and 100 above its centre; otherwise it stays at the world origin.
    if (m_drawing.GetVisibleBounds(vis) > 0 && vis.Width() > 10 && vis.Height() > 10) {
        const mdPoint c = vis.CenterPoint();
        poly->Offset(c.x + 100, c.y + 100);
    }
    // An old selection would take over the target in OnZoomAll, so it is cleared before that call.
    m_drawing.DeselectAll(nullptr);
    mdRect r;
    // The bounds are computed after the offset, so they match the final vertices by the time the
    // polygon is appended and the zoom runs.
    poly->CalcBoundRect(r, nullptr);
    poly->SetBoundRect(r);
    poly->SetBorn(m_drawing);
    SetModifiedFlag(true);
    m_drawing.Append(poly);
    RedrawAllViews();
    OnZoomAll();
    // Selected only after the zoom, which would otherwise close in on the new polygon instead of
    // showing the whole drawing.
    poly->SelectMarked();
    NotifyFrame();
}

} // namespace polyplug::app
