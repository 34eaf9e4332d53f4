/*
 * Turns the entities of a DXF or JW_CAD file into figures of the open drawing, and runs the
 * command that asks for the file. ImportCommand gets a path, opens a generation and calls a
 * reader, which parses the file and passes its entities to Dispatch. Dispatch converts the kinds
 * it knows and comes back to itself through Block for inserts and dimensions, combining the
 * transforms on the way down. One Target goes by reference through the whole walk, so nested
 * blocks share a single allowance of figures. Helpers build in file coordinates, and Finish
 * places, stamps and appends the result.
 */
#include "polyplugapp/DxfImport.h"

#include "polyplugapp/CPolyplugApp.h"
#include "polyplugapp/CPolyplugDoc.h"

#include "polyplugapp/Dialogs.h"
#include <dxf/arc.h>
#include <dxf/block.h>
#include <dxf/circle.h>
#include <dxf/colors.h>
#include <dxf/dimension.h>
#include <dxf/dxf_file.h>
#include <dxf/insert.h>
#include <dxf/line.h>
#include <dxf/point.h>
#include <dxf/polyline.h>
#include <dxf/solid.h>
#include <dxf/text.h>
#include <polyplug/polygon.h>
#include <polyplug/text.h>
#include <qtforms/CommonDialogs.h>

#include <QApplication>

#include <algorithm>
#include <cmath>

namespace polyplug {

namespace {

constexpr double kPi = 3.141592653589793;
// Nested blocks deeper than this are a loop or hostile: they are not expanded further.
constexpr int kMaxBlockDepth = 32;
// Arrays of arrays multiply: a small hostile file would expand into more figures than memory
// holds. One import adds at most this many; the rest of the file is dropped.
constexpr long kMaxImported = 2'000'000;

struct Target {
    app::CPolyplugDoc& doc;
    int layer;
    long room = kMaxImported;
};

mdPoint P(const dxf::CVector& v) {
    return {v.GetX(), v.GetY()};
}

// Hands p over to the drawing. The transform has to come before the bounds, because the stored
// rectangle is computed from the final shape. Text passes false, having been transformed already.
void Finish(Target& t, mdPrimitive* p, const mdTransform2D& xf, bool transformWhole = true) {
    if (transformWhole)
        p->Transform(xf);
    mdRect r;
    p->CalcBoundRect(r, nullptr);
    p->SetBoundRect(r);
    // The stamp is taken from the drawing, so the generation must be opened before any figure gets
    // here; ImportCommand does that.
    p->SetBorn(t.doc.m_drawing);
    t.doc.m_drawing.Append(p);
    // The allowance falls per appended figure, so an entity that yields nothing costs nothing.
    --t.room;
}

// Gives an empty polyline that the caller must fill and pass to Finish. The layer is the import
// layer from Target, not one read from the entity.
mdPolyline* Line(Target& t, const dxf::CDxfPrimitive& e) {
    return new mdPolyline(dxf::LineStyleFromName(e.GetLineType()), 0, DxfImportColor(e.GetColor()),
                          t.layer, 0);
}

// Circles and closed polylines come through here too: their callers repeat the first point at the
// end, since the polyline itself is open.
void AddOpen(Target& t, const dxf::CDxfPrimitive& e, const std::vector<mdPoint>& pts,
             const mdTransform2D& xf) {
    if (pts.empty())
        return;
    mdPolyline* p = Line(t, e);
    for (const mdPoint& q : pts)
        p->AddVertex(q);
    Finish(t, p, xf);
}

// Approximates the arc by chords at 64 to the full turn; angles are in degrees. A sweep of 90
// gives 16 chords and 17 points.
void Arc(Target& t, const dxf::CDxfArc& a, const mdTransform2D& xf) {
    const mdPoint c = P(a.GetCenter());
    const double r = a.GetRadius();
    double s = a.GetStartAngle();
    double e = a.GetEndAngle();
    if (!std::isfinite(s) || !std::isfinite(e) || !std::isfinite(r))
        return;
    // The sweep from the start up to the end, found arithmetically: bringing the start below
    // the end a turn at a time never ends on a start of 1e300. More than a turn is the one
    // circle. The end is taken within a turn as well, so that no angle turns into infinite
    // radians, and the count of chords fits an int.
    double sweep = std::min(e - s, 360.0);
    // With start 350 and end 10 the rest is 340 and the sweep 20. The difference of two finite
    // angles can still overflow, and fmod then gives NaN, which is taken as a sweep of 0.
    if (e < s) {
        const double rest = std::fmod(s - e, 360.0);
        sweep = !std::isfinite(rest) || rest == 0 ? 0 : 360 - rest;
    }
    e = std::fmod(e, 360.0);
    // The start is rebuilt from the wrapped end and may be negative: end 10 with sweep 20 gives
    // -10, the same direction as 350.
    s = e - sweep;
    // The count is cut down to a whole number: 20 degrees gives 3. Below 11.25 degrees it is 0 or
    // 1, and one straight chord from start to end remains.
    const int n = static_cast<int>(sweep / 360 * 64);
    auto at = [&](double deg) {
        const double t = deg * kPi / 180;
        return mdPoint(c.x + r * std::cos(t), c.y + r * std::sin(t));
    };
    std::vector<mdPoint> pts{at(s)};
    if (n > 1)
        for (int i = 1; i < n; ++i)
            pts.push_back(at(s + i * (e - s) / n));
    pts.push_back(at(e));
    AddOpen(t, a, pts, xf);
}

void Text(Target& t, const dxf::CDxfText& e, const mdTransform2D& xf) {
    // The images of the origin and of both unit vectors show what xf does; subtracting o removes
    // its shift. If (1, 0) maps to (0, 2) after that, the text gains a quarter turn. The length of
    // v scales the height.
    const mdPoint o = mdPoint(0, 0).GetTransformed(xf);
    const mdPoint u = mdPoint(1, 0).GetTransformed(xf) - o;
    const mdPoint v = mdPoint(0, 1).GetTransformed(xf) - o;
    const double angle = std::atan2(u.y, u.x) + e.GetRotation() * kPi / 180;
    const double height = e.GetHeight() * std::hypot(v.x, v.y);
    int align = 0;
    mdPoint anchor = P(e.GetInsertionPoint());
    // These are the DXF horizontal codes. For 3 and 5 the text is centred between its two points:
    // x of 0 and 10 gives an anchor at 5.
    switch (e.GetHAlign()) {
    case 1:
    case 4:
        align = 1;
        anchor = P(e.GetAlignPoint());
        break;
    case 2:
        align = 2;
        anchor = P(e.GetAlignPoint());
        break;
    case 3:
    case 5:
        align = 1;
        anchor = (P(e.GetInsertionPoint()) + P(e.GetAlignPoint())) / 2.0;
        break;
    default:
        break;
    }
    // The anchor is still in file coordinates here, so the shift uses the entity's own height and
    // not the scaled one.
    if (e.GetVAlign() == 2)
        anchor.y += e.GetHeight() / 2;
    else if (e.GetVAlign() != 3)
        align |= 0x20;
    auto* s =
        new mdString(height, 0, 0, static_cast<std::uint8_t>(align), DxfImportColor(e.GetColor()),
                     anchor, e.GetText(), "ＭＳ ゴシック", t.layer, 0);
    s->Rotate(angle, anchor);
    s->Transform(xf);
    // Set again after Transform, so that the height worked out above is the one that stands.
    s->SetTextHeight(height);
    Finish(t, s, xf, false);
}

void Dispatch(Target& t, const dxf::CDxfPrimitiveArray& list, const mdTransform2D& xf, int depth);

// A null block, or one nested too deep, adds nothing and the import goes on. Depth 0 is the file's
// top level.
void Block(Target& t, const dxf::CDxfBlock* block, const mdTransform2D& xf, int depth) {
    if (block && depth < kMaxBlockDepth)
        Dispatch(t, block->GetEntities(), xf, depth + 1);
}

void Insert(Target& t, const dxf::CDxfInsert& ins, const mdTransform2D& xf, int depth) {
    const dxf::CDxfBlock* block = ins.GetBlock();
    if (!block)
        return;
    const mdPoint p = P(ins.GetInsertionPoint());
    const mdPoint b = P(block->GetBasePoint());
    mdTransform2D m;
    // Scaling and turning about the base point leave it in place, so the shift then brings it
    // exactly to the insertion point. With base (1, 1), insertion (10, 5), scale 2 and no turn,
    // (2, 1) goes to (3, 1) and then to (12, 5).
    m.Scale(ins.GetScale().GetX(), ins.GetScale().GetY(), b.x, b.y);
    m.Rotate(ins.GetRotation() * kPi / 180, b.x, b.y);
    m.Translate(p.x - b.x, p.y - b.y);
    // Hostile counts would expand a block millions of times.
    const int cols = std::clamp(ins.GetColumnCount(), 1, 1000);
    // A count of 0 or less still places the block once.
    const int rows = std::clamp(ins.GetRowCount(), 1, 1000);
    for (int i = 0; i < cols && t.room > 0; ++i)
        for (int j = 0; j < rows && t.room > 0; ++j) {
            // Each cell starts from a fresh copy of m, so the offsets do not add up from cell to
            // cell.
            mdTransform2D e = m;
            e.Translate(i * ins.GetColumnSpacing(), j * ins.GetRowSpacing());
            Block(t, block, e.Multiply(xf), depth);
        }
}

// The first cast that fits wins, so a type derived from another one tested here must be tested
// before it. Entities of other kinds are skipped.
void Dispatch(Target& t, const dxf::CDxfPrimitiveArray& list, const mdTransform2D& xf, int depth) {
    for (const auto& item : list.items()) {
        if (t.room <= 0)
            return;
        const dxf::CDxfPrimitive* e = item.get();
        if (auto* a = dynamic_cast<const dxf::CDxfArc*>(e)) {
            Arc(t, *a, xf);
        } else if (auto* c = dynamic_cast<const dxf::CDxfCircle*>(e)) {
            std::vector<mdPoint> pts;
            const mdPoint m = P(c->GetCenter());
            for (int i = 0; i <= 64; ++i) {
                const double a2 = i * 2 * kPi / 64;
                pts.push_back(
                    {m.x + c->GetRadius() * std::cos(a2), m.y + c->GetRadius() * std::sin(a2)});
            }
            // The cosine and sine of a full turn are not exact in floating point; copying the
            // first point closes the circle without a gap.
            pts.back() = pts.front();
            AddOpen(t, *c, pts, xf);
        } else if (auto* d = dynamic_cast<const dxf::CDxfDimension*>(e)) {
            // A dimension is drawn from its block's figures; without a block it adds nothing.
            if (const dxf::CDxfBlock* b = d->GetBlock()) {
                mdTransform2D m;
                m.SetTranslation(b->GetBasePoint().GetX() + d->GetInsertionPoint().GetX(),
                                 b->GetBasePoint().GetY() + d->GetInsertionPoint().GetY());
                Block(t, b, m.Multiply(xf), depth);
            }
        } else if (auto* ins = dynamic_cast<const dxf::CDxfInsert*>(e)) {
            Insert(t, *ins, xf, depth);
        } else if (auto* l = dynamic_cast<const dxf::CDxfLine*>(e)) {
            AddOpen(t, *l, {P(l->GetStart()), P(l->GetEnd())}, xf);
        } else if (auto* pl = dynamic_cast<const dxf::CDxfPolyline*>(e)) {
            std::vector<mdPoint> pts;
            for (const auto& v : pl->vertices())
                pts.push_back(P(v->GetPosition()));
            if (!pts.empty() && pl->IsClosed())
                pts.push_back(pts.front());
            AddOpen(t, *pl, pts, xf);
        } else if (auto* pt = dynamic_cast<const dxf::CDxfPoint*>(e)) {
            const mdPoint q = P(pt->GetPosition());
            // A point becomes a square 0.4 wide in file units, so the import ratio scales it as
            // well.
            AddOpen(t, *pt,
                    {{q.x - 0.2, q.y - 0.2},
                     {q.x - 0.2, q.y + 0.2},
                     {q.x + 0.2, q.y + 0.2},
                     {q.x + 0.2, q.y - 0.2},
                     {q.x - 0.2, q.y - 0.2}},
                    xf);
        } else if (auto* so = dynamic_cast<const dxf::CDxfSolid*>(e)) {
            const std::uint32_t colour = DxfImportColor(so->GetColor());
            auto* poly = new mdPolygon(dxf::LineStyleFromName(so->GetLineType()), 0, colour, 1, 0,
                                       colour, t.layer, 0);
            // DXF stores the corners in zigzag order, so 4 goes before 3 to follow the outline. A
            // triangle repeats its third corner as the fourth, and the repeat is left out.
            poly->AddVertex(P(so->GetCorner1()));
            poly->AddVertex(P(so->GetCorner2()));
            poly->AddVertex(P(so->GetCorner4()));
            if (!(P(so->GetCorner3()) == P(so->GetCorner4())))
                poly->AddVertex(P(so->GetCorner3()));
            Finish(t, poly, xf);
        } else if (auto* tx = dynamic_cast<const dxf::CDxfText*>(e)) {
            Text(t, *tx, xf);
        }
    }
}

// Returns 1 once the file was read, even if none of its entities became a figure.
int ReadInto(const std::string& path, bool jw) {
    auto* doc = dynamic_cast<app::CPolyplugDoc*>(CurrentDocument());
    app::CPolyplugApp* app = app::TheApp();
    if (!doc || !app)
        return 0;
    dxf::CDxfFile file;
    const int r = jw ? file.ReadJwc(path) : file.ReadDxf(path);
    if (r != dxf::kReadOk)
        return 0;
    mdTransform2D xf;
    if (!jw)
        xf.SetScale(doc->m_dxf.inRatio);
    ImportDxfEntities(file.GetEntities(), xf);
    return 1;
}

} // namespace

// Only the low four bits count, so any number gives a valid index: 17 picks entry 1 and 256 entry
// 0. Red is in the lowest byte.
std::uint32_t DxfImportColor(int colorNumber) {
    static const std::uint32_t table[16] = {
        0x000000, 0x0000FF, 0x008080, 0x00FF00, 0x808000, 0xFF0000, 0xFF00FF, 0x000000,
        0x808080, 0x000080, 0x008080, 0x008000, 0x808000, 0x800000, 0x800080, 0x000000};
    return table[colorNumber & 15];
}

int ReadDxfIntoDrawing(const std::string& path) {
    return ReadInto(path, false);
}
int ReadJwCadIntoDrawing(const std::string& path) {
    return ReadInto(path, true);
}

// Opens no generation and sets no modified flag; both are left to the caller. The layer is read
// from the settings now, so a newly chosen one must be stored before the call.
void ImportDxfEntities(const dxf::CDxfPrimitiveArray& entities, const mdTransform2D& transform) {
    auto* doc = dynamic_cast<app::CPolyplugDoc*>(CurrentDocument());
    app::CPolyplugApp* app = app::TheApp();
    if (!doc || !app)
        return;
    Target t{*doc, app->m_settings.dxfInputLayer};
    Dispatch(t, entities, transform, 0);
}

} // namespace polyplug

namespace polyplug::app {

void CPolyplugDoc::OnReadDxf() {
    ImportCommand(false);
}
void CPolyplugDoc::OnReadJwCad() {
    ImportCommand(true);
}

void CPolyplugDoc::ImportCommand(bool jw) {
    CPolyplugApp* app = TheApp();
    if (m_dxf.inRatio <= 0 || !app || !app->MainFrame())
        return;
    const std::string& folder = jw ? app->m_settings.dirJwCad : app->m_settings.dirDxf;
    std::string path;
    if (jw) {
        ui::CommonDialogRequest req;
        req.kind = ui::CommonDialogKind::Open;
        req.title = "JW_CADファイルを読み込む";
        req.filter = "JW_CADﾌｧｲﾙ (*.jwc)|*.jwc||";
        req.defaultExt = "jwc";
        req.fileName = "*.jwc";
        if (!folder.empty())
            req.initialDir = QString::fromStdString(folder);
        const ui::CommonDialogReply reply = ui::ShowCommonDialog(req);
        if (!reply.accepted || reply.paths.isEmpty())
            return;
        path = reply.paths.front().toStdString();
    } else {
        CDxfInFileDialog d(folder, app->m_settings.dxfInputLayer, m_dxf.inCoordinate,
                           m_dxf.inRatio);
        const int r = d.DoModal();
        // The unit setting belongs to the document once it was confirmed, even without a file.
        m_dxf.inCoordinate = d.m_coordinate;
        m_dxf.inRatio = d.m_ratio;
        if (r != 1)
            return;
        path = d.m_path;
        app->m_settings.dxfInputLayer = d.m_layer;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Remembers the folder for the next dialog: "/home/a/plan.dxf" leaves "/home/a". A path
    // without a slash keeps the old setting.
    const auto cut = path.find_last_of('/');
    if (cut != std::string::npos)
        (jw ? app->m_settings.dirJwCad : app->m_settings.dirDxf) = path.substr(0, cut);
    // Opened before reading, so that OnUndo below has this import's own generation to take back
    // when the read fails.
    m_drawing.NewGeneration();
    const int ok = jw ? ReadJwCadIntoDrawing(path) : ReadDxfIntoDrawing(path);
    if (ok) {
        OnZoomAll();
        SetModifiedFlag(true);
        RedrawAllViews();
    } else {
        OnUndo();
    }
    QApplication::restoreOverrideCursor();
}

} // namespace polyplug::app
