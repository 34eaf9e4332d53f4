/*
 * Implements the interactive modes of the drawing view: selecting and dragging, entering lines,
 * polygons, texts, arcs and dimensions, measuring, zooming, pasting, and moving, mirroring or
 * turning a selection by picked points. Mouse and key handlers convert the pointer to world
 * coordinates and keep the pending input in members; the drawing changes when the input is
 * complete. Edits to figures open a generation first, then add or replace figures, set the
 * modified flag and repaint. DrawOverlay previews the pending input without changing the drawing.
 * A handler returns 0 to stay in the mode and 2 when it is done or given up.
 */
#include "polyplugapp/Modes.h"

#include "polyplugapp/CPolyplugApp.h"
#include "polyplugapp/CPolyplugDoc.h"
#include "polyplugapp/CPolyplugView.h"
#include "polyplugapp/CommandIds.h"
#include "polyplugapp/Dialogs.h"

#include <polyplug/dimension.h>
#include <polyplug/group.h>
#include <polyplug/part.h>
#include <polyplug/part_master.h>
#include <polyplug/polygon.h>
#include <polyplug/position_dialog.h>
#include <polyplug/primitive.h>
#include <polyplug/string_dialog.h>
#include <polyplug/text.h>
#include <polyplug/utilities.h>
#include <polyplug/viewport.h>

#include <qtforms/PopupMenu.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QStyleHints>

#include "tlos/angles.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace polyplug {

namespace {
// Bits of the flags argument of the mouse handlers, with the values of MK_SHIFT and MK_CONTROL in
// Windows.
constexpr unsigned kShift = 0x4, kControl = 0x8;
// Tolerances are in screen pixels and go through PixelsToWorld at each use, so that picking feels
// the same at every zoom.
constexpr int kPickPixels = 4;
constexpr int kSnapPixels = 6;

app::CPolyplugDoc* Doc(CPolyplugView* v) { return v ? v->GetDocument() : nullptr; }

// Takes world points and draws a dashed line through them. Pen width 0 is cosmetic in Qt, so the
// line stays one pixel wide at any scale. Fewer than two points draw nothing, which lets callers
// pass an unfinished list.
void DrawBand(const mdViewport& vp, QPainter* dc, const std::vector<mdPoint>& pts, bool closed) {
    if (pts.size() < 2)
        return;
    QPolygon poly;
    for (const mdPoint& p : pts)
        poly << vp.WorldToDevice(p);
    dc->save();
    dc->setPen(QPen(Qt::black, 0, Qt::DashLine));
    dc->setBrush(Qt::NoBrush);
    if (closed)
        dc->drawPolygon(poly);
    else
        dc->drawPolyline(poly);
    dc->restore();
}

// The snapping of the drawing inputs: the grid, unless snapping is off.
mdPoint SnapToGrid(CPolyplugView* view, const QPoint& p) {
    mdPoint w = view->ClientToWorld(p);
    app::CPolyplugDoc* doc = view->GetDocument();
    // With snapping off or the grid hidden, the point under the pointer is returned unchanged.
    if (doc && doc->m_pickType != 6 && doc->m_grid.m_visible)
        doc->m_grid.SnapPoint(w);
    return w;
}

// A point typed in the coordinate dialog: an offset from `last` when there is one, else
// coordinates. False on Cancel.
bool TypedPoint(CPolyplugView* view, const mdPoint* last, mdPoint& out) {
    mdPositionDialog d(view);
    d.title = last ? "相対座標値入力" : "座標値入力";
    if (d.DoModal() == classlib::IDCANCEL)
        return false;
    // Written only after the dialog was confirmed. From a last point (10, 5), a typed (3, -2)
    // gives (13, 3).
    out = last ? mdPoint(last->x + d.x, last->y + d.y) : mdPoint(d.x, d.y);
    return true;
}

// Orders the coordinates, so a drag in any direction gives the same rectangle.
mdRect Normalized(const mdPoint& a, const mdPoint& b) {
    mdRect r(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    return r;
}
} // namespace

// The selection mode.

mdSelectMode::mdSelectMode() {
    m_prompt1 = "図形を選択してください";
}

int mdSelectMode::Start() {
    m_doubleClickTime = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    m_drag = Drag::None;
    m_hitPrimitive = nullptr;
    return 1;
}

void mdSelectMode::End(CPolyplugView* view) {
    m_drag = Drag::None;
    if (view)
        view->update();
}

// Decides by what lies under the press which drag follows. A handle comes first, since it can lie
// on a figure that would otherwise take the press; then a figure, and last empty space, which
// starts a rubber band.
int mdSelectMode::OnLButtonDown(CPolyplugView* view, unsigned flags, const QPoint& p) {
    app::CPolyplugDoc* doc = Doc(view);
    if (!doc)
        return 0;
    m_down = m_current = view->ClientToWorld(p);
    // The crossing notice lasts until the next press; the release sets it again if the edit leaves
    // a polygon that crosses itself.
    doc->m_outlineCrosses = false;
    // A handle of a selected primitive under the pointer starts dragging that handle.
    const QPoint device(p.x() - view->width() / 2, view->height() / 2 - p.y());
    // The handle test wants device coordinates from the centre of the view with y upwards: in a
    // view of 800 by 600, a press at (500, 200) becomes (100, 100). With Shift or Ctrl held it is
    // skipped, because the press then changes the selection.
    int handle = -1;
    mdPrimitive* owner = (flags & (kShift | kControl)) == 0
                             ? doc->m_drawing.HitTestHandles(view->Viewport(), nullptr, device, handle)
                             : nullptr;
    // A group's handles turn it with all its members; that is left to the turning commands.
    if (owner && !dynamic_cast<mdGroup*>(owner)) {
        // Returning from here leaves the selection as it was. The figure itself is untouched until
        // the button is released.
        m_handleOwner = owner;
        m_handleIndex = handle;
        m_drag = Drag::Handle;
        view->update();
        return 0;
    }
    mdPrimitive* hit = doc->m_drawing.FindAt(m_down, view->PixelsToWorld(kPickPixels));
    // A figure on a layer that cannot be selected counts as empty space, so a rubber band can
    // start on top of it.
    if (hit && !hit->IsLayerSelectable())
        hit = nullptr;
    const bool add = (flags & (kShift | kControl)) != 0;
    if (hit) {
        // A plain press on a figure that is already selected changes nothing, so that several
        // selected figures can be dragged together by any one of them.
        if (!add && !hit->IsSelected()) {
            doc->m_drawing.DeselectAll(nullptr);
            hit->SelectMarked();
        } else if (add) {
            if (hit->IsSelected())
                hit->Deselect();
            else
                hit->Select();
        }
        // The press that has just deselected a figure starts no drag. Otherwise the drag waits as
        // Pending until the pointer has really moved.
        m_drag = hit->IsSelected() ? Drag::Pending : Drag::None;
    } else {
        if (!add)
            doc->m_drawing.DeselectAll(nullptr);
        m_drag = Drag::Rubber;
    }
    view->update();
    doc->NotifyFrame();
    return 0;
}

int mdSelectMode::OnMouseMove(CPolyplugView* view, unsigned, const QPoint& p) {
    if (m_drag == Drag::None || !view)
        return 0;
    // Only a handle follows the grid; moving figures and the rubber band use the raw pointer
    // position.
    m_current = m_drag == Drag::Handle ? SnapToGrid(view, p) : view->ClientToWorld(p);
    // A shaky click must not shift the selection, so the move begins beyond 4 pixels. Once begun
    // it remains a move, even if the pointer returns to its start.
    if (m_drag == Drag::Pending && std::hypot(m_current.x - m_down.x, m_current.y - m_down.y) >
                                       view->PixelsToWorld(kPickPixels))
        m_drag = Drag::Move;
    view->update();
    return 0;
}

// Carries out the drag that the press began. A drag still Pending matches no branch, so a simple
// click has only changed the selection.
int mdSelectMode::OnLButtonUp(CPolyplugView* view, unsigned, const QPoint& p) {
    app::CPolyplugDoc* doc = Doc(view);
    if (!doc)
        return 0;
    m_current = view->ClientToWorld(p);
    if (m_drag == Drag::Rubber) {
        const mdRect r = Normalized(m_down, m_current);
        // One extent is enough, so a perfectly horizontal or vertical band still selects. A press
        // and release on the same spot gives neither and selects nothing.
        if (r.Width() > 0 || r.Height() > 0) {
            doc->m_drawing.SelectInRect(r);
            doc->m_drawing.MarkFirstSelectedPrimary();
        }
    } else if (m_drag == Drag::Move) {
        // The move is applied in one step from press to release, so the whole drag belongs to one
        // generation.
        doc->m_drawing.NewGeneration();
        doc->m_drawing.TransformSelected(m_current.x - m_down.x, m_current.y - m_down.y, 0);
        doc->SetModifiedFlag(true);
    } else if (m_drag == Drag::Handle) {
        // A press and release in place is no drag.
        const bool dragged = m_current.DistanceTo(m_down) > view->PixelsToWorld(kPickPixels);
        // Snapping comes after the test above, because it can shift the point by more than the
        // tolerance and make a click look like a drag.
        m_current = SnapToGrid(view, p);
        if (dragged) {
            doc->m_drawing.NewGeneration();
            // The vertex is changed in a copy that takes the place of the owner. A null result
            // means there is no changed figure, and neither the drawing nor the modified flag is
            // touched.
            if (mdPrimitive* clone = m_handleOwner->CopyWithVertex(m_handleIndex, m_current)) {
                // The copy takes over the kind of selection its owner had, marked or plain.
                if (m_handleOwner->IsMarked())
                    clone->SelectMarked();
                else
                    clone->Select();
                doc->PutCloneInPlace(m_handleOwner, clone);
                doc->SetModifiedFlag(true);
                if (const auto* polygon = dynamic_cast<const mdPolygon*>(clone))
                    doc->m_outlineCrosses = polygon->IsSelfIntersecting(true);
            }
        }
        m_handleOwner = nullptr;
    }
    m_drag = Drag::None;
    view->update();
    doc->NotifyFrame();
    return 0;
}

int mdSelectMode::OnLButtonDblClk(CPolyplugView* view, unsigned, const QPoint&) {
    app::CPolyplugDoc* doc = Doc(view);
    if (doc && doc->m_drawing.CountSelectedTopLevel() > 0)
        doc->OnProperties();
    return 0;
}

// Looks under the pointer for a vertex or an edge of a selected polyline or polygon, and stores it
// for OnContextMenu and the commands started from there. The first match ends the search.
int mdSelectMode::OnRButtonDown(CPolyplugView* view, unsigned, const QPoint& p) {
    app::CPolyplugDoc* doc = Doc(view);
    if (!doc)
        return 0;
    // The hit state the vertex commands of the shortcut menu read.
    const mdPoint w = view->ClientToWorld(p);
    const double t = view->PixelsToWorld(kPickPixels);
    // Cleared first, because OnContextMenu chooses its menu by this pointer and an old hit would
    // bring up the vertex commands in the wrong place.
    m_hitPrimitive = nullptr;
    m_vertexHit = 0;
    doc->m_drawing.ForEachAlive([&](mdPrimitive& prim) {
        auto* line = dynamic_cast<mdPolyline*>(&prim);
        if (m_hitPrimitive || !line || !prim.IsSelected())
            return;
        const int n = line->GetVertexCount();
        // Vertices are tried before edges: near a corner the pointer is within reach of both, and
        // the vertex is the more exact hit.
        for (int i = 0; i < n && !m_hitPrimitive; ++i)
            if (line->GetVertex(i).DistanceTo(w) <= t) {
                m_hitPrimitive = line;
                m_hitIndex = i;
                m_vertexHit = 1;
            }
        const bool closed = dynamic_cast<mdPolygon*>(line) != nullptr;
        // A polygon has one edge more than an open line, from the last vertex back to the first.
        // With 4 vertices i runs from 0 to 3 for a polygon and to 2 for a line; the modulo joins
        // edge 3 to vertex 0.
        for (int i = 0; i + 1 < n + (closed ? 1 : 0) && !m_hitPrimitive; ++i) {
            const mdPoint a = line->GetVertex(i), b = line->GetVertex((i + 1) % n);
            mdPoint foot;
            double d = 0;
            if (ProjectPointOnLine(a, b, w, foot, &d) && d <= t &&
                foot.ParamOnSegment(a, b) >= 0 && foot.ParamOnSegment(a, b) <= 1) {
                // For an edge the index is that of its first vertex, and m_vertexHit stays 0 to
                // tell the two meanings apart. The foot must lie between the ends, since the
                // projection is onto the endless line.
                m_hitPrimitive = line;
                m_hitIndex = i;
                m_hitPoint = foot;
                m_vertexHit = 0;
            }
        }
    });
    doc->m_clip.menuPoint = w;
    return 0;
}

// Relies on the hit state left by OnRButtonDown. Over an outline it offers the vertex commands,
// otherwise the commands for the selection; with neither there is no menu.
int mdSelectMode::OnContextMenu(CPolyplugView* view, QWidget* window, const QPoint& screen) {
    app::CPolyplugDoc* doc = Doc(view);
    if (!doc)
        return 0;
    struct Item {
        int id;
        const char* text;
    };
    static const Item kVertexItems[] = {
        {app::cmd::InsertVertex, "頂点の挿入(&I)"}, {app::cmd::MoveVertex, "頂点の数値移動(&T)"},
        {app::cmd::DeleteVertex, "頂点の削除(&D)"}, {0, nullptr},
        {app::cmd::BendArc, "円弧状に変形(&B)"}};
    static const Item kSelectionItems[] = {
        {app::cmd::AlignLeft, "左を揃える(&L)"}, {app::cmd::AlignHCenter, "左右中央を揃える(&C)"},
        {app::cmd::AlignRight, "右を揃える(&R)"}, {app::cmd::AlignTop, "上を揃える(&T)"},
        {app::cmd::AlignVCenter, "上下中央を揃える(&M)"}, {app::cmd::AlignBottom, "下を揃える(&B)"},
        {0, nullptr},
        {app::cmd::CopyRight, "右へコピー(&R)"}, {app::cmd::CopyLeft, "左へコピー(&L)"},
        {app::cmd::CopyUp, "上へコピー(&U)"}, {app::cmd::CopyDown, "下へコピー(&D)"},
        {0, nullptr},
        {app::cmd::RotateLeft90, "左90度回転(&L)"}, {app::cmd::RotateRight90, "右90度回転(&R)"},
        {app::cmd::Rotate180, "180度回転(&T)"}, {app::cmd::MirrorH, "左右反転(&H)"},
        {app::cmd::MirrorV, "上下反転(&V)"},
        {0, nullptr},
        {app::cmd::Properties, "プロパティ(&M)..."}};
    const bool overOutline = m_hitPrimitive != nullptr;
    if (!overOutline && doc->m_drawing.CountSelectedTopLevel() < 1)
        return 0;
    QMenu menu(window);
    doc->RefreshCommandState();
    const auto add = [&](const auto& items) {
        for (const Item& item : items) {
            // An id of 0 in the tables stands for a separator and has no text, so it must be
            // handled before the text is read.
            if (!item.id) {
                menu.addSeparator();
                continue;
            }
            QAction* a = menu.addAction(QString::fromUtf8(item.text));
            a->setData(item.id);
            bool enabled = true, checked = false;
            doc->QueryCommand(item.id, enabled, checked);
            a->setEnabled(enabled);
        }
    };
    if (overOutline)
        add(kVertexItems);
    else
        add(kSelectionItems);
    QAction* picked = ui::RunPopupMenu(menu, screen);
    // The command may replace this mode: nothing of it is touched afterwards.
    if (picked && picked->isEnabled())
        doc->OnCommand(picked->data().toInt());
    return 0;
}

// Moves the selection by typed distances. It is refused during a drag, whose start point would no
// longer fit the moved figures. A distance of (0, 0) opens no generation, so there is no empty
// step to undo.
int mdSelectMode::OnPlus(CPolyplugView* view, unsigned, unsigned) {
    app::CPolyplugDoc* doc = Doc(view);
    if (!doc || m_drag != Drag::None || doc->m_drawing.CountSelectedTopLevel() < 1)
        return 0;
    mdMoveNumberDialog dlg;
    if (dlg.DoModal() == 1 && (dlg.m_x != 0 || dlg.m_y != 0)) {
        doc->m_drawing.NewGeneration();
        doc->m_drawing.TransformSelected(dlg.m_x, dlg.m_y, 0);
        doc->SetModifiedFlag(true);
        view->update();
    }
    return 0;
}

int mdSelectMode::OnEscape(CPolyplugView* view, unsigned, unsigned) {
    // Dropping the drag is enough: the drawing changes on release, so there is nothing to restore.
    m_drag = Drag::None;
    if (view)
        view->update();
    return 0;
}

void mdSelectMode::DrawOverlay(const mdViewport& vp, QPainter* dc) {
    if (m_drag == Drag::Rubber) {
        // The two picked corners are completed to four in world coordinates, going round the
        // rectangle.
        DrawBand(vp, dc,
                 {m_down, {m_current.x, m_down.y}, m_current, {m_down.x, m_current.y}}, true);
    } else if (m_drag == Drag::Handle && m_handleOwner) {
        dc->save();
        dc->setPen(QPen(Qt::black, 0));
        m_handleOwner->DrawHandleDrag(vp, dc, m_handleIndex, m_current);
        dc->restore();
    } else if (m_drag == Drag::Move) {
        // The figures stay where they are while an image of the selection is drawn, shifted by the
        // same distance the release will apply.
        if (app::CPolyplugDoc* doc = dynamic_cast<app::CPolyplugDoc*>(CurrentDocument()))
            doc->m_drawing.DrawDragImage(vp, dc, doc->m_currentLayer, doc->m_fadeOtherLayers,
                                         m_current - m_down, false);
    }
}

void mdSelectMode::GetStatusTexts(std::string& prompt, std::string& value) const {
    prompt = m_prompt1;
    value.clear();
    // One selected part names its product, in the variant its mirrored flag stands for.
    const CPolyplugDoc* doc = CurrentDocument();
    if (!doc || doc->m_drawing.CountSelectedTopLevel() != 1)
        return;
    // The static cast relies on the Part filter returning nothing but parts. With no part selected
    // the pointer is null and the ordinary prompt stays.
    const auto* part = static_cast<const mdPart*>(
        doc->m_drawing.GetFirstSelected(mdPrimitiveList::Select::Part));
    if (const mdPartMaster* master = part ? part->GetMaster() : nullptr)
        prompt = master->m_productName[part->m_mirrored ? 1 : 0];
}

// Free lines and polygons.

// Snap kind 6 is no snapping. Otherwise the point goes to the nearest vertex or handle the
// drawing offers within a few pixels, else to the nearest point of a segment there, else to
// the grid.
mdPoint mdPLMode::Snap(CPolyplugView* view, const QPoint& p) const {
    app::CPolyplugDoc* doc = view->GetDocument();
    if (!doc || doc->m_pickType == 6)
        return SnapToGrid(view, p);
    const mdPoint w = view->ClientToWorld(p);
    const double reach = view->PixelsToWorld(kSnapPixels);
    mdSnapCandidates store;
    // Starts at the full reach and shrinks with every hit, so that the nearest candidate remains.
    // On equal distances the later one wins.
    double best = reach;
    mdPoint snapped;
    bool found = false;
    if (doc->m_drawing.CollectPointSnapCandidates(store, w, reach, false) != kSnapNone) {
        for (int i = 0; i < store.points.count; ++i) {
            const mdPoint& q = store.points.entries[static_cast<std::size_t>(i)].p;
            if (const double d = q.DistanceTo(w); d <= best) {
                best = d;
                snapped = q;
                found = true;
            }
        }
    }
    // Segments are asked only when no point was found, so a vertex within reach wins even over a
    // line that is closer.
    if (!found &&
        doc->m_drawing.CollectSegmentSnapCandidates(store, w, reach, false) != kSnapNone) {
        for (int i = 0; i < store.segments.count; ++i) {
            const auto& seg = store.segments.entries[static_cast<std::size_t>(i)];
            mdPoint foot;
            double d = 0;
            if (ProjectPointOnLine(seg.p1, seg.p2, w, foot, &d) == 2 && d <= best) {
                best = d;
                snapped = foot;
                found = true;
            }
        }
    }
    return found ? snapped : SnapToGrid(view, p);
}

void mdPLMode::End(CPolyplugView* view) {
    m_points.clear();
    m_haveCursor = false;
    if (view)
        view->update();
}

// The click goes through Snap, while typed points from OnSlash and OnPlus are added exactly as
// entered.
int mdPLMode::OnLButtonDown(CPolyplugView* view, unsigned, const QPoint& p) {
    AddPoint(view, Snap(view, p));
    return 0;
}

int mdPLMode::OnSlash(CPolyplugView* view, unsigned, unsigned) {
    mdPoint w;
    if (TypedPoint(view, nullptr, w))
        AddPoint(view, w);
    return 0;
}

int mdPLMode::OnPlus(CPolyplugView* view, unsigned, unsigned) {
    mdPoint w;
    // Once there is a point, the typed values are an offset from the last one; the first point is
    // typed as coordinates.
    if (TypedPoint(view, m_points.empty() ? nullptr : &m_points.back(), w))
        AddPoint(view, w);
    return 0;
}

// Common way in for clicked and typed points. A point equal to the last is not stored again, so
// pressing twice on one spot to finish leaves no edge of zero length.
void mdPLMode::AddPoint(CPolyplugView* view, const mdPoint& w) {
    if (m_points.empty() || !(m_points.back() == w))
        m_points.push_back(w);
    m_cursor = w;
    m_haveCursor = true;
    view->update();
    if (auto* doc = view->GetDocument()) {
        // Hook for derived modes, called after the list has changed; the polygon mode checks there
        // for crossing edges.
        OnPointsChanged(doc);
        doc->UpdateStatusBar();
    }
}

// Finishing is possible only with MinimumPoints or more; before that, a double click, a right
// click or Enter has no effect and the input goes on.
int mdPLMode::OnLButtonDblClk(CPolyplugView* view, unsigned flags, const QPoint&) {
    return m_points.size() >= MinimumPoints() ? Finish(view, flags) : 0;
}

int mdPLMode::OnRButtonDown(CPolyplugView* view, unsigned flags, const QPoint&) {
    return m_points.size() >= MinimumPoints() ? Finish(view, flags) : 0;
}

int mdPLMode::OnMouseMove(CPolyplugView* view, unsigned, const QPoint& p) {
    m_cursor = Snap(view, p);
    m_haveCursor = true;
    // The cursor is remembered even before the first point, but there is no band to repaint until
    // one exists.
    if (!m_points.empty())
        view->update();
    return 0;
}

int mdPLMode::OnEnter(CPolyplugView* view, unsigned, unsigned) {
    return m_points.size() >= MinimumPoints() ? Finish(view, 0) : 0;
}

int mdPLMode::OnBackspace(CPolyplugView* view, unsigned, unsigned) {
    if (!m_points.empty())
        m_points.pop_back();
    // Called here too, because taking a point away can undo a crossing that it caused.
    OnPointsChanged(view->GetDocument());
    view->update();
    return 0;
}

// Drops the points but stays in the mode, ready for a new first point.
int mdPLMode::OnEscape(CPolyplugView* view, unsigned, unsigned) {
    m_points.clear();
    view->update();
    return 0;
}

void mdPLMode::DrawOverlay(const mdViewport& vp, QPainter* dc) {
    // Works on a copy, so the pointer position is shown as the next vertex without becoming part
    // of the input.
    std::vector<mdPoint> pts = m_points;
    if (m_haveCursor && !pts.empty())
        pts.push_back(m_cursor);
    DrawBand(vp, dc, pts, false);
}

void mdPLMode::OnLayerChanged(CPolyplugDoc* doc, int) {
    if (doc)
        m_attr.layer = doc->m_currentLayer;
}

// The polygon mode builds its figure from m_fill and not from m_attr, so both must follow the
// layer.
void mdPGMode::OnLayerChanged(CPolyplugDoc* doc, int reserved) {
    mdPLMode::OnLayerChanged(doc, reserved);
    if (doc)
        m_fill.layer = doc->m_currentLayer;
}

void mdPLMode::GetStatusTexts(std::string& prompt, std::string& value) const {
    prompt = m_points.empty() ? "始点を指示してください" : "次の点を指示してください（Enterで確定）";
    value.clear();
}

// Turns the points into one polyline. The bounds and the birth stamp are set before the line joins
// the drawing, and the points are cleared only after the line was built from them.
int mdPLMode::Finish(CPolyplugView* view, unsigned flags) {
    app::CPolyplugDoc* doc = Doc(view);
    if (!doc)
        return 0;
    doc->m_drawing.NewGeneration();
    auto* line = new mdPolyline(m_attr.style, m_attr.width, m_attr.color, m_points, m_attr.layer,
                                m_attr.group);
    mdRect r;
    line->CalcBoundRect(r, nullptr);
    line->SetBoundRect(r);
    line->SetBorn(doc->m_drawing);
    doc->m_drawing.Append(line);
    doc->SetModifiedFlag(true);
    m_points.clear();
    view->update();
    doc->NotifyFrame();
    // Continuous input stays in the mode with an empty list, so the next click starts a new line.
    return IsContinuousInput(flags) ? 0 : 2;
}

int mdPGMode::Finish(CPolyplugView* view, unsigned flags) {
    app::CPolyplugDoc* doc = Doc(view);
    if (!doc)
        return 0;
    doc->m_drawing.NewGeneration();
    auto* poly = new mdPolygon(m_fill.style, m_fill.width, m_fill.color, m_fill.hatchStyle,
                               m_fill.hatchWidth, m_fill.hatchColor, m_points, m_fill.layer,
                               m_fill.group);
    // Gives every finished polygon the same direction, whichever way round it was clicked.
    poly->MakeCounterClockwise();
    // A crossing is only reported: the polygon is added all the same, and the flag stays until it
    // is next set or cleared.
    doc->m_outlineCrosses = poly->IsSelfIntersecting(true);
    mdRect r;
    poly->CalcBoundRect(r, nullptr);
    poly->SetBoundRect(r);
    poly->SetBorn(doc->m_drawing);
    doc->m_drawing.Append(poly);
    doc->SetModifiedFlag(true);
    m_points.clear();
    view->update();
    doc->NotifyFrame();
    return IsContinuousInput(flags) ? 0 : 2;
}

void mdPGMode::OnPointsChanged(app::CPolyplugDoc* doc) {
    // Builds a throwaway polygon from the points so far just to run the test; it never enters the
    // drawing.
    if (doc && !m_points.empty())
        doc->m_outlineCrosses = mdPolygon(0, 0, 0, 0, 0, 0, m_points, 0, 0).IsSelfIntersecting(false);
}

void mdPGMode::DrawOverlay(const mdViewport& vp, QPainter* dc) {
    std::vector<mdPoint> pts = m_points;
    if (m_haveCursor && !pts.empty())
        pts.push_back(m_cursor);
    // From three points on, the pointer included, the band is shown closed, so after two clicks
    // the triangle can already be seen.
    DrawBand(vp, dc, pts, pts.size() >= 3);
}

namespace {
// Adds up the stretches of an open path and does not return to the start: (0, 0), (3, 4), (3, 10)
// gives 5 + 6 = 11. Fewer than two points give 0.
double PathLength(const std::vector<mdPoint>& pts) {
    double sum = 0;
    for (std::size_t i = 1; i < pts.size(); ++i)
        sum += pts[i].DistanceTo(pts[i - 1]);
    return sum;
}
// Takes millimetres and shows metres with three decimals: 2500 becomes "2.500 m".
std::string Metres(double mm) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3lf m", mm / 1000);
    return text;
}
} // namespace

// The running value includes the stretch to the pointer, while Finish measures only the points
// given. The two can therefore differ until the last point is set.
void mdDistanceMode::GetStatusTexts(std::string& prompt, std::string& value) const {
    prompt = "測定する点を指示してください（Enterで確定）";
    std::vector<mdPoint> pts = m_points;
    if (m_haveCursor && !pts.empty())
        pts.push_back(m_cursor);
    value = pts.size() >= 2 ? Metres(PathLength(pts)) : std::string();
}

int mdDistanceMode::Finish(CPolyplugView* view, unsigned) {
    // Measured before the points are cleared. They are dropped whatever the dialog returns, so a
    // new measurement starts from nothing.
    const std::string text = Metres(PathLength(m_points));
    m_points.clear();
    mdMeasureDialog dlg("距離測定結果", "測定結果:", text);
    const int r = dlg.DoModal();
    view->update();
    if (r != 1)
        return 0;
    // Only a confirmed result is kept in m_text, and the return value 3 sets this end apart from
    // the 2 of other modes.
    m_text = text;
    return 3;
}

void mdAngleMode::GetStatusTexts(std::string& prompt, std::string& value) const {
    prompt = "角度を測る3点を指示してください";
    value.clear();
    std::vector<mdPoint> pts = m_points;
    // The pointer stands in for the point not yet given, so the angle appears as soon as two
    // points are set.
    if (m_haveCursor)
        pts.push_back(m_cursor);
    if (pts.size() >= 3) {
        double a = 0;
        // If no angle can be formed the value stays empty. The sign is dropped: minus a quarter
        // turn is shown as 90.00°.
        if (AngleBetween(pts[0], pts[1], pts[2], a)) {
            char text[64];
            std::snprintf(text, sizeof text, "%.2lf°", std::fabs(a) * 180 / 3.141592653589793);
            value = text;
        }
    }
}

int mdAngleMode::Finish(CPolyplugView* view, unsigned) {
    m_points.resize(3);
    view->update();
    m_points.clear();
    return 0;
}

// Texts.

mdStrMode::mdStrMode(double size, double angle, std::uint8_t attr, std::uint8_t align,
                     std::uint32_t color, std::string font, int layer, int group,
                     std::string preset)
    : m_size(size), m_template(size, angle, attr, align, color, std::move(font), layer, group),
      m_preset(std::move(preset)) {
    // A preset text goes into the template at once, and Start then skips the dialog. Without one,
    // the dialog must be confirmed or the mode does not start.
    m_text = m_preset;
    m_template.m_text = m_preset;
    m_template.SetTextHeight(m_size);
}

int mdStrMode::Start() { return m_preset.empty() ? (EditTemplate() ? 1 : 0) : 1; }

bool mdStrMode::EditTemplate() {
    mdStringDialog d;
    return EditTextTemplate(d, m_template, m_size) == classlib::IDOK;
}

// Texts are placed exactly at the pointer; the grid has no part in it.
int mdStrMode::OnLButtonDown(CPolyplugView* view, unsigned, const QPoint& p) {
    return Place(view, view->ClientToWorld(p));
}

int mdStrMode::OnSlash(CPolyplugView* view, unsigned, unsigned) {
    mdPoint w;
    return TypedPoint(view, nullptr, w) ? Place(view, w) : 0;
}

int mdStrMode::OnPlus(CPolyplugView* view, unsigned repeat, unsigned keyFlags) {
    // A text has no earlier point to measure from, so both keys ask for plain coordinates.
    return OnSlash(view, repeat, keyFlags);
}

// Makes a new string from the template at the given point, so the template itself never enters the
// drawing. An empty text places nothing and keeps the mode waiting.
int mdStrMode::Place(CPolyplugView* view, const mdPoint& at) {
    app::CPolyplugDoc* doc = Doc(view);
    if (!doc || m_template.m_text.empty())
        return 0;
    const mdString& t = m_template;
    doc->m_drawing.NewGeneration();
    auto* s = new mdString(m_size, t.m_angle, t.m_style, t.m_alignment, t.m_color, at, t.m_text,
                           t.m_fontName, t.GetLayer(), t.GetGroup());
    s->SetTextHeight(m_size);
    mdRect r;
    s->CalcBoundRect(r, nullptr);
    s->SetBoundRect(r);
    s->SetBorn(doc->m_drawing);
    doc->m_drawing.Append(s);
    // The attributes just used are stored in the document. The size is kept there divided by 100:
    // 250 is stored as 2.5.
    app::DrawingAttributes& a = doc->m_attr;
    a.textSize = m_size / 100;
    a.textAngle = t.m_angle;
    a.textAttr = t.m_style;
    a.textColor = t.m_color;
    a.textFont = t.m_fontName;
    a.textAlign = 17;
    doc->SetModifiedFlag(true);
    view->update();
    doc->NotifyFrame();
    return 2;
}

int mdStrMode::OnMouseMove(CPolyplugView* view, unsigned, const QPoint& p) {
    m_cursor = view->ClientToWorld(p);
    m_haveCursor = true;
    view->update();
    return 0;
}

void mdStrMode::DrawOverlay(const mdViewport& vp, QPainter* dc) {
    if (!m_haveCursor || m_template.m_text.empty())
        return;
    mdTransform2D to;
    // The template keeps its own position, and the shift carries it to the pointer for drawing
    // only. From (5, 5) to a pointer at (20, 8) it is (15, 3).
    to.SetTranslation(m_cursor.x - m_template.m_position.x, m_cursor.y - m_template.m_position.y);
    m_template.Draw(vp, dc, false, true, &to, -1);
}

int mdStrMode::OnEscape(CPolyplugView*, unsigned, unsigned) { return 2; }

void mdStrMode::OnLayerChanged(CPolyplugDoc* doc, int) {
    if (doc)
        m_template.SetLayer(doc->m_currentLayer);
}

void mdStrMode::GetStatusTexts(std::string& prompt, std::string& value) const {
    prompt = "文字の位置を指示してください";
    value = m_template.m_text;
}

// Zoom rectangle.

void mdExpandMode::End(CPolyplugView* view) {
    m_flag = 0;
    if (view)
        view->update();
}

// The rectangle starts with no extent at the press, and m_flag stays 1 while it is being dragged.
// Moves and releases without such a press are ignored.
int mdExpandMode::OnLButtonDown(CPolyplugView* view, unsigned, const QPoint& p) {
    m_down = view->ClientToWorld(p);
    m_rect = Normalized(m_down, m_down);
    m_flag = 1;
    return 0;
}

int mdExpandMode::OnMouseMove(CPolyplugView* view, unsigned, const QPoint& p) {
    if (!m_flag)
        return 0;
    m_rect = Normalized(m_down, view->ClientToWorld(p));
    view->update();
    return 0;
}

int mdExpandMode::OnLButtonUp(CPolyplugView* view, unsigned, const QPoint& p) {
    if (!m_flag)
        return 0;
    m_flag = 0;
    m_rect = Normalized(m_down, view->ClientToWorld(p));
    mdViewport& vp = view->Viewport();
    // The view is stored before the zoom changes it; afterwards the old one would be lost.
    vp.PushHistory();
    // Less than 3 pixels in either direction counts as a click and zooms one step about the
    // centre. Fitting so thin a rectangle to the window would give an extreme scale.
    if (m_rect.Width() < view->PixelsToWorld(3) || m_rect.Height() < view->PixelsToWorld(3)) {
        const mdPoint c = m_rect.CenterPoint();
        vp.ZoomInStep(&c);
    } else {
        mdRect client;
        view->GetClientWorldRect(client);
        vp.ZoomToRect(nullptr, m_rect, client, 1.0);
    }
    // The scroll range follows the visible part of the drawing, so it is updated after the zoom.
    if (app::CPolyplugDoc* doc = view->GetDocument())
        doc->UpdateScrollRange();
    view->update();
    return 0;
}

void mdExpandMode::DrawOverlay(const mdViewport& vp, QPainter* dc) {
    if (m_flag)
        DrawBand(vp, dc,
                 {{m_rect.left, m_rect.bottom}, {m_rect.right, m_rect.bottom},
                  {m_rect.right, m_rect.top}, {m_rect.left, m_rect.top}},
                 true);
}

void mdExpandMode::GetStatusTexts(std::string& prompt, std::string& value) const {
    prompt = "拡大する範囲を指示してください";
    value.clear();
}

// Paste.

int mdPasteMode::Start() {
    // Without a buffer, or with no living figure in it, there is nothing to place and the mode
    // does not start.
    return m_buffer && m_buffer->CountAlive() > 0 ? 1 : 0;
}

int mdPasteMode::OnLButtonDown(CPolyplugView* view, unsigned, const QPoint& p) {
    app::CPolyplugDoc* doc = Doc(view);
    if (!doc || !m_buffer)
        return 0;
    mdRect bounds;
    // When no visible bounds are reported, the rectangles of all living figures are joined
    // instead, so there is still a centre to place by.
    if (m_buffer->GetVisibleBounds(bounds) == 0)
        m_buffer->ForEachAlive([&](mdPrimitive& prim) {
            mdRect r;
            prim.GetBoundRect(r);
            bounds.UnionRect(bounds, r);
        });
    const mdPoint at = view->ClientToWorld(p);
    // Brings the centre of the figures to the click: a centre at (50, 20) and a click at (60, 60)
    // give a shift of (10, 40).
    const mdPoint shift = at - bounds.CenterPoint();
    mdPrimitiveList& drawing = doc->m_drawing;
    drawing.NewGeneration();
    // The old selection goes first, so that afterwards exactly the pasted figures are selected.
    drawing.DeselectAll(nullptr);
    // The figures move into the drawing rather than being copied, so the buffer is empty for
    // the next payload and a later placing brings only that payload's figures.
    m_buffer->CopyGenerations(drawing);
    // Stamping, shifting and selecting are done while the figures are still alone in the buffer;
    // after AppendDataList they could no longer be told from the rest of the drawing.
    m_buffer->StampAllBorn(drawing);
    m_buffer->OffsetAll(shift);
    m_buffer->ForEachAlive([](mdPrimitive& prim) {
        // Members are left out, because their group is selected as a whole.
        if (!prim.IsInGroupMember())
            prim.Select();
    });
    drawing.AppendDataList(*m_buffer);
    m_buffer->RemoveAll();
    drawing.MarkFirstSelectedPrimary();
    doc->SetModifiedFlag(true);
    view->update();
    doc->NotifyFrame();
    return 2;
}

int mdPasteMode::OnEscape(CPolyplugView*, unsigned, unsigned) { return 2; }

void mdPasteMode::GetStatusTexts(std::string& prompt, std::string& value) const {
    prompt = "貼り付ける位置を指示してください";
    value.clear();
}

} // namespace polyplug

namespace polyplug {

namespace {
app::CPolyplugDoc* OpenDocument() {
    return dynamic_cast<app::CPolyplugDoc*>(CurrentDocument());
}

bool HasSelection() {
    app::CPolyplugDoc* doc = OpenDocument();
    return doc && doc->m_drawing.CountSelectedTopLevel() > 0;
}

} // namespace

// Tools on the selection by picked points.

int mdPickMode::Start() {
    // Clears what an earlier use left behind. Without a selection there is nothing to work on and
    // the tool does not start.
    m_points.clear();
    m_haveCursor = false;
    return HasSelection() ? 1 : 0;
}

void mdPickMode::End(CPolyplugView* view) {
    m_points.clear();
    m_haveCursor = false;
    if (view)
        view->update();
}

mdPoint mdPickMode::Snap(CPolyplugView* view, const QPoint& p) const { return SnapToGrid(view, p); }

// Collects points until PointsNeeded is reached, then lets the derived tool do its work in Apply.
// Moving, mirroring and turning differ in Apply, Copies and Prompt; the generation, the flags and
// the repaint are handled here for all of them.
int mdPickMode::OnLButtonDown(CPolyplugView* view, unsigned flags, const QPoint& p) {
    app::CPolyplugDoc* doc = Doc(view);
    if (!doc)
        return 0;
    m_points.push_back(Snap(view, p));
    m_cursor = m_points.back();
    m_haveCursor = true;
    if (m_points.size() < PointsNeeded()) {
        view->update();
        doc->UpdateStatusBar();
        return 0;
    }
    doc->m_drawing.NewGeneration();
    const bool changed = Apply(*doc);
    // Cleared only now, because Apply reads the picked points.
    m_points.clear();
    if (changed) {
        // After copying, the selection passes from the sources to the figures just touched, so the
        // next step works on those.
        if (Copies())
            doc->m_drawing.SelectTouched();
        doc->SetModifiedFlag(true);
    }
    doc->RedrawAllViews();
    doc->NotifyFrame();
    // Continuous input keeps the tool while there is still a selection to work on.
    return IsContinuousInput(flags) && doc->m_drawing.CountSelectedTopLevel() > 0 ? 0 : 2;
}

int mdPickMode::OnMouseMove(CPolyplugView* view, unsigned, const QPoint& p) {
    m_cursor = Snap(view, p);
    m_haveCursor = true;
    if (!m_points.empty())
        view->update();
    return 0;
}

int mdPickMode::OnEscape(CPolyplugView* view, unsigned, unsigned) {
    // The first Escape drops the points picked so far; with none left, Escape leaves the tool.
    if (m_points.empty())
        return 2;
    m_points.clear();
    view->update();
    return 0;
}

void mdPickMode::GetStatusTexts(std::string& prompt, std::string& value) const {
    prompt = Prompt(m_points.size());
    value.clear();
}

const char* mdLineMode::Prompt(std::size_t entered) const {
    if (entered == 0)
        return "基準点を指示してください";
    return m_copy ? "コピー先の点を指示してください" : "移動先の点を指示してください";
}

bool mdLineMode::Apply(app::CPolyplugDoc& doc) {
    // Two equal points mean no shift. False tells the caller that nothing changed, and the
    // document is not marked as modified.
    if (m_points[0] == m_points[1])
        return false;
    doc.m_drawing.MoveSelectedFromTo(m_points[0], m_points[1], m_copy ? 1 : 0);
    return true;
}

void mdLineMode::DrawOverlay(const mdViewport& vp, QPainter* dc) {
    if (m_points.empty() || !m_haveCursor)
        return;
    DrawBand(vp, dc, {m_points[0], m_cursor}, false);
    // Shows the selection at the place it would take if the next click were made at the pointer.
    if (app::CPolyplugDoc* doc = OpenDocument())
        doc->m_drawing.DrawDragImage(vp, dc, doc->m_currentLayer, doc->m_fadeOtherLayers,
                                     m_cursor - m_points[0], false);
}

const char* mdRevMode::Prompt(std::size_t entered) const {
    return entered == 0 ? "反転軸の始点を指示してください" : "反転軸の終点を指示してください";
}

bool mdRevMode::Apply(app::CPolyplugDoc& doc) {
    m_p1 = m_points[0];
    m_p2 = m_points[1];
    m_state = 0;
    // Two equal points define no axis, so nothing is mirrored.
    if (m_p1 == m_p2)
        return false;
    doc.m_drawing.MirrorSelectedAboutLine(m_p1, m_p2, Copies() ? 1 : 0);
    return true;
}

void mdRevMode::DrawOverlay(const mdViewport& vp, QPainter* dc) {
    if (!m_points.empty() && m_haveCursor)
        DrawBand(vp, dc, {m_points[0], m_cursor}, false);
}

const char* mdRotMode::Prompt(std::size_t) const { return "回転の中心を指示してください"; }

// Turns the selection itself, or makes m_option turned copies. Copy k is turned by k times the
// angle: with 3 copies and a step of 30 degrees they stand at 30, 60 and 90. With a count of 0 no
// copy is made and the result is false.
bool mdRotMode::Apply(app::CPolyplugDoc& doc) {
    m_base = m_points[0];
    if (!Copies()) {
        doc.m_drawing.RotateSelected(m_angle, m_base, 0);
        return true;
    }
    // Every copy is taken from the source, which stays selected until all are made.
    for (int k = 1; k <= m_option; ++k)
        doc.m_drawing.RotateSelected(k * m_angle, m_base, 1);
    return m_option > 0;
}

// Zoom steps about a point.

int mdRatioMode::OnLButtonDown(CPolyplugView* view, unsigned, const QPoint& p) {
    mdViewport& vp = view->Viewport();
    const mdPoint c = view->ClientToWorld(p);
    // The present view is stored before zooming. The mode stays active, so repeated clicks zoom on
    // step by step.
    vp.PushHistory();
    if (m_direction < 0)
        vp.ZoomOutStep(&c);
    else
        vp.ZoomInStep(&c);
    if (app::CPolyplugDoc* doc = view->GetDocument())
        doc->UpdateScrollRange();
    view->update();
    return 0;
}

void mdRatioMode::GetStatusTexts(std::string& prompt, std::string& value) const {
    prompt = m_direction < 0 ? "縮小する中心を指示してください" : "拡大する中心を指示してください";
    value.clear();
}

// The grid origin.

int mdSetGridOrgMode::OnLButtonDown(CPolyplugView* view, unsigned, const QPoint& p) {
    app::CPolyplugDoc* doc = Doc(view);
    if (!doc)
        return 0;
    // Taken without snapping, since the grid it would snap to is the one being moved.
    const mdPoint w = view->ClientToWorld(p);
    doc->m_grid.m_originX = w.x;
    doc->m_grid.m_originY = w.y;
    doc->SetModifiedFlag(true);
    doc->RedrawAllViews();
    doc->NotifyFrame();
    return 2;
}

int mdSetGridOrgMode::OnEscape(CPolyplugView*, unsigned, unsigned) { return 2; }

void mdSetGridOrgMode::GetStatusTexts(std::string& prompt, std::string& value) const {
    prompt = "グリッドの原点を指示してください";
    value.clear();
}

// Arcs.

std::vector<mdPoint> mdArcInputMode::ArcPoints(const mdPoint& a, const mdPoint& m,
                                               const mdPoint& b) {
    // The circle through the three points.
    const double d = 2 * (a.x * (m.y - b.y) + m.x * (b.y - a.y) + b.x * (a.y - m.y));
    // d is four times the signed area of the triangle, so it is near 0 when the points lie on one
    // line and have no circle. Comparing it with the square of the chord makes the limit
    // independent of size: a chord of 10 gives 1e-7.
    const double chord = a.DistanceTo(b);
    if (chord <= 0 || std::fabs(d) <= 1e-9 * chord * chord)
        return {};
    const double a2 = a.x * a.x + a.y * a.y, m2 = m.x * m.x + m.y * m.y, b2 = b.x * b.x + b.y * b.y;
    // The centre has the same distance to all three points. For a (1, 0), m (0, 1) and b (-1, 0),
    // d is 4, the centre is (0, 0) and the radius is 1.
    const mdPoint c((a2 * (m.y - b.y) + m2 * (b.y - a.y) + b2 * (a.y - m.y)) / d,
                    (a2 * (b.x - m.x) + m2 * (a.x - b.x) + b2 * (m.x - a.x)) / d);
    const double r = c.DistanceTo(a);
    const double start = std::atan2(a.y - c.y, a.x - c.x);
    const double pi2 = 2 * 3.141592653589793;
    // Gives the angle from a to p going counter-clockwise, from 0 up to a full turn, so that
    // positions along the circle can be compared.
    auto ccw = [&](const mdPoint& p) {
        const double t = std::atan2(p.y - c.y, p.x - c.x) - start;
        return t < 0 ? platform::WrapFrom(t, 0, pi2) : t;
    };
    // The sweep from a to b that passes the clicked point.
    double sweep = ccw(b);
    // If the clicked point comes after b, the arc has to run the other way. With a at 0 and b at
    // half a turn, a click at a quarter keeps plus half a turn; a click at three quarters makes it
    // minus half a turn.
    if (ccw(m) > sweep)
        sweep -= pi2;
    std::vector<mdPoint> out;
    // Yields only the points between the ends, kArcSteps - 1 of them, because a and b are already
    // vertices of the outline.
    for (int i = 1; i < kArcSteps; ++i) {
        const double t = start + sweep * i / kArcSteps;
        out.emplace_back(c.x + r * std::cos(t), c.y + r * std::sin(t));
    }
    return out;
}

// Checks the target again at every use, since the figure may have died or changed since the mode
// was created. Segment n - 1 exists only in a polygon and leads back to vertex 0. Equal ends give
// false, as they have no chord to bend.
bool mdArcInputMode::SegmentEnds(mdPoint& a, mdPoint& b) const {
    auto* line = dynamic_cast<mdPolyline*>(m_primitive);
    app::CPolyplugDoc* doc = OpenDocument();
    if (!line || !doc || !line->IsAlive(doc->m_drawing))
        return false;
    const int n = line->GetVertexCount();
    const bool closed = dynamic_cast<mdPolygon*>(line) != nullptr;
    if (m_segment < 0 || m_segment >= (closed ? n : n - 1) || n < 2)
        return false;
    a = line->GetVertex(m_segment);
    b = line->GetVertex((m_segment + 1) % n);
    return !(a == b);
}

int mdArcInputMode::Start() {
    mdPoint a, b;
    m_haveCursor = false;
    return SegmentEnds(a, b) ? 1 : 0;
}

void mdArcInputMode::End(CPolyplugView* view) {
    m_haveCursor = false;
    if (view)
        view->update();
}

int mdArcInputMode::OnMouseMove(CPolyplugView* view, unsigned, const QPoint& p) {
    m_cursor = view->ClientToWorld(p);
    m_haveCursor = true;
    view->update();
    return 0;
}

int mdArcInputMode::OnLButtonDown(CPolyplugView* view, unsigned, const QPoint& p) {
    app::CPolyplugDoc* doc = Doc(view);
    mdPoint a, b;
    // If the segment no longer exists the mode ends, as no further click could succeed.
    if (!doc || !SegmentEnds(a, b))
        return 2;
    const std::vector<mdPoint> arc = ArcPoints(a, view->ClientToWorld(p), b);
    if (arc.empty())
        return 0; // a point on the segment's line bends nothing: pick again
    auto* old = static_cast<mdPolyline*>(m_primitive);
    doc->m_drawing.NewGeneration();
    // The points go into a copy, which then takes the place of the old figure.
    auto* clone = static_cast<mdPolyline*>(old->Clone());
    // Each point goes one place further on, which keeps them in order between the two ends. For
    // segment 2 they land at 3, 4, 5 and so on; for the last edge of a polygon they follow the
    // last vertex.
    for (std::size_t i = 0; i < arc.size(); ++i)
        clone->InsertVertex(m_segment + 1 + static_cast<int>(i), arc[i]);
    doc->PutCloneInPlace(old, clone);
    // The old figure has been replaced, so the pointer is dropped; SegmentEnds then gives false
    // for any later call.
    m_primitive = nullptr;
    doc->SetModifiedFlag(true);
    doc->RedrawAllViews();
    doc->NotifyFrame();
    return 2;
}

int mdArcInputMode::OnEscape(CPolyplugView*, unsigned, unsigned) { return 2; }

void mdArcInputMode::DrawOverlay(const mdViewport& vp, QPainter* dc) {
    mdPoint a, b;
    if (!m_haveCursor || !SegmentEnds(a, b))
        return;
    std::vector<mdPoint> pts{a};
    // When the pointer lies on the line through both ends there are no arc points, and the
    // straight segment is shown.
    for (const mdPoint& q : ArcPoints(a, m_cursor, b))
        pts.push_back(q);
    pts.push_back(b);
    DrawBand(vp, dc, pts, false);
}

void mdArcInputMode::GetStatusTexts(std::string& prompt, std::string& value) const {
    prompt = "円弧が通る点を指示してください";
    value.clear();
}

// Dimensions.

mdDimInputMode::mdDimInputMode(int kind, int style, int width, int attr, double size,
                               std::uint32_t dimColor, std::uint32_t textColor, std::string font,
                               int layer, int group)
    : m_kind(kind),
      m_work(static_cast<std::uint8_t>(kind), static_cast<std::uint8_t>(style),
             static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(attr), size, dimColor,
             textColor, std::move(font), layer, group) {}

// Chooses by where the pointer lies beside the measured points. For (0, 0) and (10, 5), a pointer
// at (4, 20) is within the x range only and gives horizontal; (20, 3) gives vertical. Inside both
// ranges or outside both, as at (20, 20), the result is aligned. Points level in x or y leave no
// choice.
std::uint8_t mdDimInputMode::ChooseKind(const mdPoint& p0, const mdPoint& p1, const mdPoint& at) {
    if (p0.y == p1.y)
        return mdDimension::kHorizontal;
    if (p0.x == p1.x)
        return mdDimension::kVertical;
    const bool withinX = at.x >= std::min(p0.x, p1.x) && at.x <= std::max(p0.x, p1.x);
    const bool withinY = at.y >= std::min(p0.y, p1.y) && at.y <= std::max(p0.y, p1.y);
    if (withinX && !withinY)
        return mdDimension::kHorizontal;
    if (withinY && !withinX)
        return mdDimension::kVertical;
    return mdDimension::kAligned;
}

// Puts the pointer into the next open point of the working dimension; m_given counts the points
// already fixed. The derived points are recalculated only from 2 on, when both measured points are
// set.
void mdDimInputMode::Follow(const mdPoint& w) {
    m_cursor = w;
    m_haveCursor = true;
    if (m_given == 1) {
        m_work.m_points[1] = w;
    } else if (m_given == 2) {
        m_work.m_points[2] = w;
        // The command's kind 0 lets the pointer choose; another kind is kept.
        if (m_kind == 0)
            m_work.m_kind = ChooseKind(m_work.m_points[0], m_work.m_points[1], w);
        m_work.Recalculate();
    }
}

void mdDimInputMode::End(CPolyplugView* view) {
    m_given = 0;
    m_haveCursor = false;
    if (view)
        view->update();
}

int mdDimInputMode::OnLButtonDown(CPolyplugView* view, unsigned flags, const QPoint& p) {
    return Take(view, flags, SnapToGrid(view, p));
}

int mdDimInputMode::OnSlash(CPolyplugView* view, unsigned, unsigned) {
    mdPoint w;
    return TypedPoint(view, nullptr, w) ? Take(view, 0, w) : 0;
}

int mdDimInputMode::OnPlus(CPolyplugView* view, unsigned, unsigned) {
    // The second point is typed from the first, the line's place from the second.
    const mdPoint* last = m_given == 0 ? nullptr : &m_work.m_points[m_given == 1 ? 0 : 1];
    mdPoint w;
    return TypedPoint(view, last, w) ? Take(view, 0, w) : 0;
}

// Takes clicked and typed points alike and moves on one step per call: first point, second point,
// then the place of the line, which completes the dimension. An equal second point is refused and
// the same step is asked for again.
int mdDimInputMode::Take(CPolyplugView* view, unsigned flags, const mdPoint& w) {
    app::CPolyplugDoc* doc = Doc(view);
    if (!doc)
        return 0;
    if (m_given == 0) {
        m_work.m_points[0] = w;
        m_given = 1;
    } else if (m_given == 1) {
        // The second measured point must differ from the first.
        if (m_work.m_points[0] == w)
            return 0;
        m_work.m_points[1] = w;
        m_given = 2;
    } else {
        // Brings the last point into the working dimension and recalculates it, so that the copy
        // made below is complete.
        Follow(w);
        doc->m_drawing.NewGeneration();
        // The drawing receives a copy, while m_work stays with the mode and serves the next
        // dimension in continuous input.
        mdPrimitive* dim = m_work.Clone();
        dim->SetBorn(doc->m_drawing);
        doc->m_drawing.Append(dim);
        doc->SetModifiedFlag(true);
        m_given = 0;
        view->update();
        doc->NotifyFrame();
        return IsContinuousInput(flags) ? 0 : 2;
    }
    // Sets the next open point to the one just taken, so that the preview does not start from a
    // place left by the previous dimension.
    Follow(w);
    view->update();
    doc->UpdateStatusBar();
    return 0;
}

int mdDimInputMode::OnMouseMove(CPolyplugView* view, unsigned, const QPoint& p) {
    Follow(SnapToGrid(view, p));
    if (m_given > 0) {
        view->update();
        // The view showed the panes before this move; the length is the one at the pointer.
        if (app::CPolyplugDoc* doc = Doc(view))
            doc->UpdateStatusBar();
    }
    return 0;
}

int mdDimInputMode::OnEscape(CPolyplugView* view, unsigned, unsigned) {
    // Escape first drops the points given; with none given it ends the mode.
    if (m_given == 0)
        return 2;
    m_given = 0;
    view->update();
    return 0;
}

void mdDimInputMode::OnLayerChanged(CPolyplugDoc* doc, int) {
    if (!doc)
        return;
    // A change on the input palette gives the working dimension the document's current
    // dimension attributes and layer.
    if (const auto* d = dynamic_cast<const app::CPolyplugDoc*>(doc)) {
        const app::DrawingAttributes& a = d->m_attr;
        m_work.SetStyle(1, a.dimStyle, 1, a.dimWidth, 1, a.dimColor, 1, a.dimAttr, 1,
                        a.dimStrColor);
    }
    m_work.SetLayer(doc->m_currentLayer);
}

void mdDimInputMode::DrawOverlay(const mdViewport& vp, QPainter* dc) {
    if (m_given == 0 || !m_haveCursor)
        return;
    // The guide runs from the first point to the pointer, then along the measured points.
    QPen guide;
    m_work.MakeDottedPen(guide);
    dc->save();
    dc->setPen(guide);
    dc->drawLine(vp.WorldToDevice(m_work.m_points[0]), vp.WorldToDevice(m_work.m_points[1]));
    dc->restore();
    // The dimension itself is drawn only when both measured points are fixed, because Follow has
    // not recalculated it before that.
    if (m_given == 2)
        m_work.Draw(vp, dc, false, true, nullptr, -1);
}

void mdDimInputMode::GetStatusTexts(std::string& prompt, std::string& value) const {
    static const char* prompts[] = {"寸法の始点を指示してください", "寸法の終点を指示してください",
                                    "寸法線の位置を指示してください"};
    // Indexed by the number of points given, which stays within 0 to 2: Take sets it back to 0
    // with the third point.
    prompt = prompts[m_given];
    value.clear();
    if (m_given == 0 || !m_haveCursor)
        return;
    // While the second point is sought, the span to the pointer; then the length measured.
    const double length = m_given == 1 ? m_work.GetPointDistance()
                                        : m_work.m_points[7].DistanceTo(m_work.m_points[9]);
    char text[64];
    // Shown without decimals: 12.6 appears as 13.
    std::snprintf(text, sizeof text, "%.0lf", length);
    value = text;
}

} // namespace polyplug
