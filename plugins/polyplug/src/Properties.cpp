// The property command: the change routine that fits the selection's kind, one dialog for a
// single primitive and another for several, the change applied to clones as one undo step and
// the chosen values remembered as the drawing attributes of the next primitive.
#include "polyplugapp/CPolyplugApp.h"
#include "polyplugapp/CPolyplugDoc.h"
#include "polyplugapp/Dialogs.h"
#include "polyplugapp/Properties.h"
#include "polyplugapp/PropertyDialogs.h"
#include "polyplugapp/RingGeometry.h"

#include <polyplug/ceiling.h>
#include <polyplug/dimension.h>
#include <polyplug/door.h>
#include <polyplug/floor.h>
#include <polyplug/part.h>
#include <polyplug/part_master.h>
#include <polyplug/pillar.h>
#include <polyplug/polygon.h>
#include <polyplug/string_dialog.h>
#include <polyplug/text.h>
#include <polyplug/utilities.h>
#include <polyplug/wall.h>
#include <polyplug/primitive.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <type_traits>

namespace polyplug {

// Starts from the shorter side of the bounding rectangle and lowers it to the smallest distance
// from a vertex to an edge that it does not touch. A narrow neck inside a large outline therefore
// counts, although the bounds do not show it. With fewer than four vertices the bounding value is
// returned as it is. PolygonBevelLimit derives its limit from the result.
double GetPolygonThinnestWidth(const mdPolygon& p) {
    mdRect r;
    p.CalcBoundRect(r, nullptr);
    double result = std::min(r.Width(), r.Height());
    const auto& v = p.Vertices();
    const int n = static_cast<int>(v.size());
    if (n < 4)
        return result;
    // The working copy holds the coordinates as float, so the distances measured on it are less
    // precise than the double bounding value they are compared with.
    std::vector<RingPoint> ring;
    for (const mdPoint& q : v)
        ring.push_back({static_cast<float>(q.x), static_cast<float>(q.y), 0});
    // The first vertex is repeated at the end so that ring[f + 1] exists for the closing edge,
    // where f is n - 1. The loops still run to n, so the copy is never tested as a vertex of its
    // own.
    ring.push_back(ring[0]);
    for (int j = 0; j < n; ++j)
        for (int f = 0; f < n; ++f) {
            // Edge f runs from vertex f to f + 1, so vertex j lies on edges j and j - 1, where its
            // distance would be 0. The second test is the same case across the seam: vertex 0 ends
            // edge n - 1. In a four-sided outline vertex 0 skips edges 0, 1 and 3 and is measured
            // only against edge 2, the opposite side.
            if (std::abs(j - f) <= 1 || (j == 0 && f == n - 1))
                continue;
            RingPoint foot;
            double d = 0;
            // A distance counts only when the foot routine answers 2. One that compares as nearly
            // 0 is passed over, so a vertex touching another edge does not pull the width down to
            // nothing.
            if (FootOfPerpendicular(ring[j], ring[f], ring[f + 1], foot, d) == 2 &&
                !AnglesNearlyEqual(d, 0) && d < result)
                result = d;
        }
    return result;
}

// The limit is the thickness times about 0.707, but at least 1. A thickness of 100 allows about
// 70.7, while a thickness of 1 would give 0.707 and is raised to 1.
double PolygonChamferLimit(const mdPolygon& p) {
    return std::max(1.0, p.thickness * std::sqrt(2.0) / 2);
}

// Half of the thinnest width, less 1, so that bevels coming in from two facing sides do not meet.
// A width of 100 gives 49.
double PolygonBevelLimit(const mdPolygon& p) { return GetPolygonThinnestWidth(p) * 0.5 - 1; }

} // namespace polyplug

namespace polyplug::app {

void CPolyplugDoc::OnProperties() {
    // The kinds come back as a bit mask and the cases compare the whole mask, so a routine runs
    // only when a single kind is selected. A line together with a polygon gives 0x1 | 0x2 = 0x3,
    // which matches no case and does nothing, as does an empty mask. A routine may therefore take
    // the first selected primitive as a sample of the others.
    switch (m_drawing.GetSelectedKinds(nullptr)) {
    case 0x1: ChangeLineProperties(); break;
    case 0x2: ChangePolygonProperties(); break;
    case 0x4: ChangeWallProperties(); break;
    case 0x8: ChangeFloorProperties(); break;
    case 0x10: ChangePillarProperties(); break;
    case 0x20: ChangeTextProperties(); break;
    case 0x40: ChangePartProperties(); break;
    case 0x80: ChangeDoorProperties(); break;
    case 0x100: ChangeDimensionProperties(); break;
    case 0x400: ChangeCeilingProperties(); break;
    default: break;
    }
}

namespace {
// The clone of a single change takes the primitive's place in a new generation.
void PutInPlace(CPolyplugDoc& doc, mdPrimitive* old, mdPrimitive* clone) {
    doc.PutCloneInPlace(old, clone);
}
// New side lengths resize the rectangle about its centre; the user typed them against the first
// corner, so the outline is shifted back until that corner is where it was.
template <class Outline> void ResizeFromFirstCorner(Outline& outline, double width, double height) {
    // The corner has to be copied before the resize moves it. A 100 by 60 rectangle with its first
    // corner at (0, 0) has its centre at (50, 30). Widened to 200 about that centre, the corner
    // lands at (-50, 0), and the offset of +50 in x brings it back to (0, 0).
    const mdPoint first = outline.GetVertex(0);
    // When the sides are refused, the function leaves without the shift.
    if (!outline.SetRectangleSides(width, height))
        return;
    const mdPoint moved = outline.GetVertex(0);
    // The qualified name calls mdPolyline's own Offset even if the outline's class has another
    // one. Only the points are meant to move here.
    outline.mdPolyline::Offset(first.x - moved.x, first.y - moved.y);
}
// Runs once the drawing holds the changed primitives, because the redraw shows what is in it at
// that moment.
void AfterChange(CPolyplugDoc& doc) {
    doc.SetModifiedFlag(true);
    doc.RedrawAllViews();
    doc.NotifyFrame();
}
} // namespace

void CPolyplugDoc::ChangePolygonProperties() {
    // The cast gives null both when the list finds no such primitive and when it finds one of
    // another class, and the command then ends without a dialog.
    auto* poly = dynamic_cast<mdPolygon*>(m_drawing.GetFirstSelected(mdPrimitiveList::Select::Polygon));
    if (!poly)
        return;
    const int count = m_drawing.CountSelectedTopLevel();
    PolygonValues v;
    // GetStyle fills plain bytes, so the values pass through locals into the dialog's record. The
    // hatch width is read only because the call returns it: it is neither shown nor written back.
    std::uint8_t ls = 0, lw = 0, hs = 0, hw = 0;
    std::uint32_t lc = 0, hc = 0;
    poly->GetStyle(ls, lw, lc, hs, hw, hc);
    v.lineStyle = ls;
    v.lineWidth = lw;
    v.lineColor = lc;
    v.hatchStyle = hs;
    v.hatchColor = hc;
    v.thickness = poly->thickness;
    v.zPosition = poly->zPosition;
    v.edgeKind = poly->chamferMode;
    v.chamferEdges = poly->chamferEdges;
    v.chamferSize = poly->chamferSize;
    v.bevelWidth = poly->bevelWidth;
    v.smooth = poly->smooth;
    // Both limits are measured on the first selected polygon, with its thickness and outline as
    // they are before the dialog opens.
    v.chamferLimit = PolygonChamferLimit(*poly);
    v.bevelLimit = PolygonBevelLimit(*poly);
    if (count > 1) {
        mdMultiBrushChangeNKDialog dlg;
        dlg.m_values = v;
        // Any answer but 1 leaves before the drawing defaults and the drawing are touched, so a
        // cancelled dialog adds no undo step.
        if (dlg.DoModal() != 1)
            return;
        const PolygonValues& o = dlg.m_values;
        // With several polygons only the attributes marked in the dialog become defaults. One mark
        // covers line style and line width together, here and in the change record below.
        if (o.setLineStyle) {
            m_attr.lineStyle = static_cast<std::uint8_t>(o.lineStyle);
            m_attr.lineWidth = static_cast<std::uint8_t>(o.lineWidth);
        }
        if (o.setLineColor)
            m_attr.lineColor = o.lineColor;
        if (o.setHatchStyle)
            m_attr.hatchStyle = static_cast<std::uint8_t>(o.hatchStyle);
        if (o.setHatchColor)
            m_attr.hatchColor = o.hatchColor;
        // The record carries every value, marked or not, and the set flags tell which of them
        // count. The unmarked ones are still those of the first polygon.
        mdPolygonChanges c;
        c.setLineStyle = c.setLineWidth = o.setLineStyle;
        c.lineStyle = static_cast<std::uint8_t>(o.lineStyle);
        c.lineWidth = static_cast<std::uint8_t>(o.lineWidth);
        c.setLineColor = o.setLineColor;
        c.lineColor = o.lineColor;
        c.setHatchStyle = o.setHatchStyle;
        c.hatchStyle = static_cast<std::uint8_t>(o.hatchStyle);
        c.setHatchColor = o.setHatchColor;
        c.hatchColor = o.hatchColor;
        c.setThickness = o.setThickness;
        c.thickness = o.thickness;
        c.setZPosition = o.setZ;
        c.zPosition = o.zPosition;
        // One flag governs the four edge values: mode, edges, size and bevel width belong together
        // and are changed as a set.
        c.setChamfer = o.setChamfer;
        c.chamferMode = o.edgeKind;
        c.chamferEdges = o.chamferEdges;
        c.chamferSize = o.chamferSize;
        c.bevelWidth = o.bevelWidth;
        c.setSmooth = o.setSmooth;
        c.smooth = o.smooth;
        // The new generation must be opened before the first change, so that the state before it
        // stays available to undo.
        m_drawing.NewGeneration();
        m_drawing.ChangeSelectedPolygons(c);
        AfterChange(*this);
        return;
    }
    double w = 0, h = 0;
    // The vertex count is tested first, so the sides are asked for only on a four-cornered
    // outline. For other vertex counts w and h stay 0.
    const bool rect = poly->GetVertexCount() == 4 && poly->GetRectangleSides(&w, &h);
    // Held through the common base so that filling, running and reading the dialog is written once
    // for both forms.
    std::unique_ptr<mdPolygonDialogBase> dlg;
    if (rect)
        dlg = std::make_unique<mdSingleBrushRectChangeNKDialog>();
    else
        dlg = std::make_unique<mdSingleBrushChangeNKDialog>();
    v.sideX = w;
    v.sideY = h;
    dlg->m_values = v;
    if (dlg->DoModal() != 1)
        return;
    const PolygonValues& o = dlg->m_values;
    // A single dialog has no marks to consult, so its style, width, colour and hatch values all
    // become defaults.
    m_attr.lineStyle = static_cast<std::uint8_t>(o.lineStyle);
    m_attr.lineWidth = static_cast<std::uint8_t>(o.lineWidth);
    m_attr.lineColor = o.lineColor;
    m_attr.hatchStyle = static_cast<std::uint8_t>(o.hatchStyle);
    m_attr.hatchColor = o.hatchColor;
    m_drawing.NewGeneration();
    // The selected polygon itself is not altered. The values go to its clone, and the original is
    // what undo returns to.
    auto* clone = static_cast<mdPolygon*>(poly->Clone());
    // The arguments come in pairs, a set flag followed by its value. The pair 0, 0 is the hatch
    // width, which this dialog does not change.
    clone->SetStyle(1, static_cast<std::uint8_t>(o.lineStyle), 1,
                    static_cast<std::uint8_t>(o.lineWidth), 1, o.lineColor, 1,
                    static_cast<std::uint8_t>(o.hatchStyle), 0, 0, 1, o.hatchColor);
    clone->thickness = o.thickness;
    clone->zPosition = o.zPosition;
    clone->chamferMode = o.edgeKind;
    clone->chamferEdges = o.chamferEdges;
    clone->chamferSize = o.chamferSize;
    clone->bevelWidth = o.bevelWidth;
    clone->smooth = o.smooth;
    // The clone is resized before it is put in place, so the drawing never holds it with the old
    // sides.
    if (rect)
        ResizeFromFirstCorner(*clone, o.sideX, o.sideY);
    PutInPlace(*this, poly, clone);
    AfterChange(*this);
}

void CPolyplugDoc::ChangeLineProperties() {
    auto* line = dynamic_cast<mdPolyline*>(
        m_drawing.GetFirstSelected(mdPrimitiveList::Select::PlainPolyline));
    if (!line)
        return;
    const int count = m_drawing.CountSelectedTopLevel();
    // Lines on the wiring layers keep their own defaults.
    const int layer = line->GetLayer();
    // Layers 6 to 8 map to wiring entries 0 to 2, so a line on layer 7 updates entry 1, whose
    // slots hold style, width and colour in that order. The early return keeps such a line from
    // changing the general defaults. On other layers the colour goes to lineColor2, apart from the
    // lineColor that polygons use.
    auto remember = [&](bool style, bool colour, const LineValues& o) {
        if (layer >= 6 && layer <= 8) {
            auto& w = m_attr.wiring[static_cast<std::size_t>(layer - 6)];
            if (style) {
                w[0] = o.style;
                w[1] = o.width;
            }
            if (colour)
                w[2] = static_cast<std::int32_t>(o.color);
            return;
        }
        if (style) {
            m_attr.lineStyle = static_cast<std::uint8_t>(o.style);
            m_attr.lineWidth = static_cast<std::uint8_t>(o.width);
        }
        if (colour)
            m_attr.lineColor2 = o.color;
    };
    LineValues v;
    std::uint8_t s = 0, wd = 0;
    std::uint32_t c = 0;
    line->GetLineAttributes(s, wd, c);
    v.style = s;
    v.width = wd;
    v.color = c;
    if (count > 1) {
        mdPenChangeDialog dlg(mdPenChangeDialog::Multiple);
        dlg.m_values = v;
        if (dlg.DoModal() != 1)
            return;
        const LineValues& o = dlg.m_values;
        // The layer was read from the first selected line, so that line decides which defaults a
        // multiple change updates, whatever layers the others are on.
        remember(o.setStyle, o.setColor, o);
        m_drawing.NewGeneration();
        // The style mark is passed twice because it also governs the width.
        m_drawing.ChangeSelectedPolylines(o.setStyle, static_cast<std::uint8_t>(o.style), o.setStyle,
                                          static_cast<std::uint8_t>(o.width), o.setColor, o.color);
        AfterChange(*this);
        return;
    }
    double w = 0, h = 0;
    // Unlike the polygon routine, this one relies on GetRectangleSides alone and does not ask for
    // four vertices.
    const bool rect = line->GetRectangleSides(&w, &h);
    mdPenChangeDialog dlg(rect ? mdPenChangeDialog::Rectangle : mdPenChangeDialog::Single);
    v.sideX = w;
    v.sideY = h;
    dlg.m_values = v;
    if (dlg.DoModal() != 1)
        return;
    const LineValues& o = dlg.m_values;
    // Both parts are remembered without looking at the marks, since a single change writes style,
    // width and colour together.
    remember(true, true, o);
    m_drawing.NewGeneration();
    auto* clone = static_cast<mdPolyline*>(line->Clone());
    clone->SetLineStyle(1, static_cast<std::uint8_t>(o.style), 1, static_cast<std::uint8_t>(o.width),
                        1, o.color);
    if (rect)
        ResizeFromFirstCorner(*clone, o.sideX, o.sideY);
    PutInPlace(*this, line, clone);
    AfterChange(*this);
}

namespace {
// The single change: one generation, the primitive's clone changed and put in its place.
template <class T, class F> void ChangeOne(CPolyplugDoc& doc, T* old, F change) {
    doc.m_drawing.NewGeneration();
    auto* clone = static_cast<T*>(old->Clone());
    change(*clone);
    PutInPlace(doc, old, clone);
    AfterChange(doc);
}

// The several change: one generation, each selected primitive of the kind replaced.
template <class F> void ChangeAll(CPolyplugDoc& doc, F change) {
    doc.m_drawing.NewGeneration();
    change(doc.m_drawing);
    AfterChange(doc);
}

// The rectangle test of the kinds whose rectangles are four vertices.
bool FourSidedRectangle(const mdPolygon& p, double& w, double& h) {
    return p.GetVertexCount() == 4 && p.GetRectangleSides(&w, &h);
}

// Packs the marks in the layout that the text, dimension and part routines unpack with & 1, & 2
// and & 4. Italic with underline gives 1 | 4 = 5, and bold alone gives 2.
std::uint8_t StyleBits(bool italic, bool bold, bool underline) {
    return static_cast<std::uint8_t>((italic ? 1 : 0) | (bold ? 2 : 0) | (underline ? 4 : 0));
}

// The single dialog, its rectangle form or the multiple one, filled with `values`; the
// chosen values come back in `values` when the answer is true.
template <class Single, class Rect, class Multi, class V>
bool AskValues(int count, bool rect, V& values) {
    // The dialog types need only a matching m_values member and a DoModal method. The forwarding
    // reference lets a temporary dialog be passed straight in, and it lives until the call has
    // returned. The caller's values are overwritten only after an answer of 1.
    auto ask = [&](auto&& dlg) {
        dlg.m_values = values;
        if (dlg.DoModal() != 1)
            return false;
        values = dlg.m_values;
        return true;
    };
    // Tested before the rectangle, so a multiple selection gets the multiple dialog whatever
    // `rect` says.
    if (count > 1)
        return ask(Multi());
    // Kinds without a rectangle form pass void. The test is made at compile time because Rect()
    // could not be handed to `ask` as a dialog if Rect were void.
    if constexpr (!std::is_same_v<Rect, void>)
        if (rect)
            return ask(Rect());
    return ask(Single());
}
} // namespace

void CPolyplugDoc::ChangeWallProperties() {
    auto* wall = dynamic_cast<mdWall*>(m_drawing.GetFirstSelected(mdPrimitiveList::Select::Wall));
    if (!wall)
        return;
    const int count = m_drawing.CountSelectedTopLevel();
    WallValues v;
    std::uint8_t style = 0, width = 0;
    double thicknessL = 0, thicknessR = 0;
    wall->GetWallAttributes(style, width, v.lineColor, v.heightMode, v.bottom, v.top, thicknessL,
                            thicknessR, v.innerColor, v.outerColor);
    // The dialog shows one thickness, the sum of the two sides. A wall of 60 and 90 is shown as
    // 150, and after OK both sides get 75.
    v.thickness = thicknessL + thicknessR;
    // The sides are read only for a single wall, since the multiple dialog does not resize. The
    // same flag later decides whether the clone is resized.
    const bool rect = count == 1 && wall->GetRectangleSides(&v.sideX, &v.sideY);
    if (!AskValues<mdSingleWallChangeDialog, mdSingleWallRectChangeDialog, mdMultiWallChangeDialog>(
            count, rect, v))
        return;
    // From here on `single ||` stands before each mark: a single dialog applies its values without
    // marks, a multiple one only those marked.
    const bool single = count == 1;
    if (single || v.setLineColor)
        m_attr.wallLineColor = static_cast<std::int32_t>(v.lineColor);
    // Both sides get half of the thickness typed.
    const double half = v.thickness / 2;
    // One routine serves both paths, so a single and a multiple change write the same fields. It
    // refers to v and half on this stack frame and must not outlive the call. The first two pairs,
    // line style and width, are passed with flag 0.
    auto apply = [&, single](mdWall& w) {
        // One height mark covers the mode, bottom and top, which describe a wall's extent only
        // together. One thickness mark covers both sides.
        const bool thick = single || v.setThickness, height = single || v.setHeight;
        w.SetWallAttributes(0, 0, 0, 0, single || v.setLineColor, v.lineColor, height,
                            v.heightMode, height, v.bottom, height, v.top, thick, half, thick,
                            half, single || v.setInnerColor, v.innerColor,
                            single || v.setOuterColor, v.outerColor);
    };
    if (!single) {
        ChangeAll(*this, [&](mdPrimitiveList& l) { l.ChangeSelectedWalls(apply); });
        return;
    }
    // The attributes are set first and the outline is resized afterwards, both on the clone and so
    // within one undo step.
    ChangeOne(*this, wall, [&](mdWall& w) {
        apply(w);
        if (rect)
            ResizeFromFirstCorner(w, v.sideX, v.sideY);
    });
}

void CPolyplugDoc::ChangeFloorProperties() {
    auto* floor =
        dynamic_cast<mdFloor*>(m_drawing.GetFirstSelected(mdPrimitiveList::Select::Floor));
    if (!floor)
        return;
    const int count = m_drawing.CountSelectedTopLevel();
    FloorValues v;
    std::uint8_t ls = 0, lw = 0, hs = 0, hw = 0;
    std::int32_t lower = 0;
    // Only the first of the two colours reaches the dialog. The second is read into `lower` and
    // dropped, because one colour is written to both faces afterwards. Line style, line width and
    // hatch width are likewise read but not carried on.
    floor->GetFloorAttributes(ls, lw, v.lineColor, hs, hw, v.hatchColor, v.name1, v.name2,
                              v.height, v.thickness, v.color, lower);
    v.hatchStyle = hs;
    const bool rect = count == 1 && FourSidedRectangle(*floor, v.sideX, v.sideY);
    if (!AskValues<mdSingleFloorChangeDialog, mdSingleFloorRectChangeDialog,
                   mdMultiFloorChangeDialog>(count, rect, v))
        return;
    const bool single = count == 1;
    // Floors keep their own defaults, separate from those of polygons. Names, height, thickness
    // and the 3D colour are changed but not remembered.
    if (single || v.setLineColor)
        m_attr.floorLineColor = static_cast<std::int32_t>(v.lineColor);
    if (single || v.setHatchStyle)
        m_attr.floorHatchStyle = v.hatchStyle;
    if (single || v.setHatchColor)
        m_attr.floorHatchColor = static_cast<std::int32_t>(v.hatchColor);
    // The one 3D colour is both the upper and the lower face's.
    auto apply = [&, single](mdFloor& f) {
        // One mark changes both names, so a multiple change cannot replace one and leave the
        // other.
        const bool names = single || v.setNames, colour = single || v.setColor;
        f.SetFloorAttributes(0, 0, 0, 0, single || v.setLineColor, v.lineColor,
                             single || v.setHatchStyle, v.hatchStyle, 0, 0,
                             single || v.setHatchColor, v.hatchColor, names, v.name1, names,
                             v.name2, single || v.setHeight, v.height, single || v.setThickness,
                             v.thickness, colour, v.color, colour, v.color);
    };
    if (!single) {
        ChangeAll(*this, [&](mdPrimitiveList& l) { l.ChangeSelectedFloors(apply); });
        return;
    }
    ChangeOne(*this, floor, [&](mdFloor& f) {
        apply(f);
        if (rect)
            ResizeFromFirstCorner(f, v.sideX, v.sideY);
    });
}

void CPolyplugDoc::ChangePillarProperties() {
    auto* pillar =
        dynamic_cast<mdPillar*>(m_drawing.GetFirstSelected(mdPrimitiveList::Select::Pillar));
    if (!pillar)
        return;
    const int count = m_drawing.CountSelectedTopLevel();
    PillarValues v;
    std::uint8_t ls = 0, lw = 0, hs = 0, hw = 0;
    // The height mode, bottom and top go straight into the dialog's record. Of the line and hatch
    // bytes only the hatch style is passed on.
    pillar->GetPillarAttributes(ls, lw, v.lineColor, hs, hw, v.hatchColor, v.heightMode,
                                v.bottom, v.top, v.color);
    v.hatchStyle = hs;
    const bool rect = count == 1 && FourSidedRectangle(*pillar, v.sideX, v.sideY);
    if (!AskValues<mdSinglePillarChangeDialog, mdSinglePillarRectChangeDialog,
                   mdMultiPillarChangeDialog>(count, rect, v))
        return;
    const bool single = count == 1;
    if (single || v.setLineColor)
        m_attr.pillarLineColor = static_cast<std::int32_t>(v.lineColor);
    if (single || v.setHatchStyle)
        m_attr.pillarHatchStyle = v.hatchStyle;
    if (single || v.setHatchColor)
        m_attr.pillarHatchColor = static_cast<std::int32_t>(v.hatchColor);
    // The height mark again covers mode, bottom and top together, while a pillar has one 3D colour
    // and so one pair for it.
    auto apply = [&, single](mdPillar& p) {
        const bool height = single || v.setHeight;
        p.SetPillarAttributes(0, 0, 0, 0, single || v.setLineColor, v.lineColor,
                              single || v.setHatchStyle, v.hatchStyle, 0, 0,
                              single || v.setHatchColor, v.hatchColor, height, v.heightMode,
                              height, v.bottom, height, v.top, single || v.setColor, v.color);
    };
    if (!single) {
        ChangeAll(*this, [&](mdPrimitiveList& l) { l.ChangeSelectedPillars(apply); });
        return;
    }
    ChangeOne(*this, pillar, [&](mdPillar& p) {
        apply(p);
        if (rect)
            ResizeFromFirstCorner(p, v.sideX, v.sideY);
    });
}

void CPolyplugDoc::ChangeCeilingProperties() {
    auto* ceiling =
        dynamic_cast<mdCeiling*>(m_drawing.GetFirstSelected(mdPrimitiveList::Select::Ceiling));
    if (!ceiling)
        return;
    const int count = m_drawing.CountSelectedTopLevel();
    CeilingValues v;
    std::uint8_t ls = 0, lw = 0, hs = 0, hw = 0;
    // Taken only because the getter returns it. The dialog's record does not receive it, and the
    // setter below gets flag 0 with an empty value.
    std::string name;
    std::int32_t lower = 0;
    ceiling->GetCeilingAttributes(ls, lw, v.lineColor, hs, hw, v.hatchColor, name, v.heightMode,
                                  v.bottom, v.thickness, v.color, lower);
    v.hatchStyle = hs;
    const bool rect = count == 1 && FourSidedRectangle(*ceiling, v.sideX, v.sideY);
    if (!AskValues<mdSingleCeilingChangeDialog, mdSingleCeilingRectChangeDialog,
                   mdMultiCeilingChangeDialog>(count, rect, v))
        return;
    const bool single = count == 1;
    if (single || v.setLineColor)
        m_attr.ceilingLineColor = static_cast<std::int32_t>(v.lineColor);
    if (single || v.setHatchStyle)
        m_attr.ceilingHatchStyle = v.hatchStyle;
    if (single || v.setHatchColor)
        m_attr.ceilingHatchColor = static_cast<std::int32_t>(v.hatchColor);
    // Both faces take the one 3D colour; the name stays.
    auto apply = [&, single](mdCeiling& c) {
        // The height mark covers the mode and the bottom. The thickness has a mark of its own, so
        // several ceilings can be moved while each keeps its thickness.
        const bool height = single || v.setHeight, colour = single || v.setColor;
        c.SetCeilingAttributes(0, 0, 0, 0, single || v.setLineColor, v.lineColor,
                               single || v.setHatchStyle, v.hatchStyle, 0, 0,
                               single || v.setHatchColor, v.hatchColor, 0, {}, height,
                               v.heightMode, height, v.bottom, single || v.setThickness,
                               v.thickness, colour, v.color, colour, v.color);
    };
    if (!single) {
        ChangeAll(*this, [&](mdPrimitiveList& l) { l.ChangeSelectedCeilings(apply); });
        return;
    }
    ChangeOne(*this, ceiling, [&](mdCeiling& c) {
        apply(c);
        if (rect)
            ResizeFromFirstCorner(c, v.sideX, v.sideY);
    });
}

void CPolyplugDoc::ChangeTextProperties() {
    auto* text = dynamic_cast<mdString*>(m_drawing.GetFirstSelected(mdPrimitiveList::Select::Text));
    if (!text)
        return;
    const int count = m_drawing.CountSelectedTopLevel();
    // The dialog works in hundredths of the stored height: 300 is shown as 3, and `changes`
    // multiplies it by 100 again. The two factors must stay in step. The style byte is split into
    // three marks, the reverse of StyleBits.
    auto fill = [&](mdStringDialog& d) {
        d.m_text = text->m_text;
        d.m_fontName = text->m_fontName;
        d.m_size = text->m_height / 100;
        d.m_italic = (text->m_style & 1) != 0;
        d.m_bold = (text->m_style & 2) != 0;
        d.m_underline = (text->m_style & 4) != 0;
        d.m_angle = text->m_angle;
        d.m_color = text->m_color;
    };
    // The set flags are parameters because the two dialogs differ there: the multiple one passes
    // its marks, the single one passes true for all six. The parameter `text` hides the selected
    // primitive of that name, which this routine does not use.
    auto changes = [](const mdStringDialog& d, bool text, bool font, bool size, bool colour,
                      bool angle, bool style) {
        mdStringChanges c;
        c.setText = text;
        c.text = d.m_text;
        c.setFont = font;
        c.fontName = d.m_fontName;
        c.setHeight = size;
        c.height = d.m_size * 100;
        c.setColor = colour;
        c.color = d.m_color;
        c.setAngle = angle;
        c.angle = d.m_angle;
        c.setStyle = style;
        c.italic = d.m_italic;
        c.bold = d.m_bold;
        c.underline = d.m_underline;
        return c;
    };
    // Follows the flags in the change record rather than the dialog, so one routine suits both
    // forms. The size is remembered in the dialog's unit, not multiplied by 100.
    auto remember = [&](const mdStringDialog& d, const mdStringChanges& c) {
        if (c.setHeight)
            m_attr.textSize = d.m_size;
        if (c.setAngle)
            m_attr.textAngle = d.m_angle;
        if (c.setStyle)
            m_attr.textAttr = StyleBits(d.m_italic, d.m_bold, d.m_underline);
        if (c.setColor)
            m_attr.textColor = d.m_color;
        if (c.setFont)
            m_attr.textFont = d.m_fontName;
        // The text goes to the input history whether or not it changes. An emptied one does
        // not: the history ends at its first empty entry, so it would hide every text in it.
        if (polyplug::CPolyplugApp* app = polyplug::CPolyplugApp::GetApp();
            app && !d.m_text.empty())
            app->AddStringHistory(d.m_text);
    };
    if (count > 1) {
        mdMultiStrChangeDialog d;
        fill(d);
        if (d.DoModal() != classlib::IDOK)
            return;
        const mdStringChanges c = changes(d, d.m_setText, d.m_setFont, d.m_setSize, d.m_setColor,
                                          d.m_setAngle, d.m_setStyle);
        remember(d, c);
        ChangeAll(*this, [&](mdPrimitiveList& l) { l.ChangeSelectedTexts(c); });
        return;
    }
    mdSingleStrChangeDialog d;
    fill(d);
    if (d.DoModal() != classlib::IDOK)
        return;
    const mdStringChanges c = changes(d, true, true, true, true, true, true);
    remember(d, c);
    // The record was built before the clone exists, so the callback needs nothing more from the
    // dialog.
    ChangeOne(*this, text, [&](mdString& t) { t.ApplyChanges(c); });
}

void CPolyplugDoc::ChangeDoorProperties() {
    auto* door = dynamic_cast<mdDoor*>(m_drawing.GetFirstSelected(mdPrimitiveList::Select::Door));
    if (!door)
        return;
    const int count = m_drawing.CountSelectedTopLevel();
    DoorValues v;
    v.width = door->m_width;
    v.height = door->m_height;
    v.placement = door->m_placementHeight;
    // Doors have no rectangle form, hence void and false.
    if (!AskValues<mdSingleDoorChangeDialog, void, mdMultiDoorChangeDialog>(count, false, v))
        return;
    const bool single = count == 1;
    // Only placement, width and height are passed with a live flag; the other pairs are 0, 0. No
    // drawing defaults are updated for doors.
    auto apply = [&, single](mdDoor& d) {
        d.SetProperties(0, 0, single || v.setPlacement, v.placement, 0, 0, 0, 0,
                        single || v.setWidth, v.width, 0, 0, single || v.setHeight, v.height);
    };
    if (!single) {
        ChangeAll(*this, [&](mdPrimitiveList& l) { l.ChangeSelectedDoors(apply); });
        return;
    }
    // The routine is handed over directly, as there is no outline to resize after it.
    ChangeOne(*this, door, apply);
}

void CPolyplugDoc::ChangeDimensionProperties() {
    auto* dim = dynamic_cast<mdDimension*>(
        m_drawing.GetFirstSelected(mdPrimitiveList::Select::Dimension));
    if (!dim)
        return;
    const int count = m_drawing.CountSelectedTopLevel();
    DimensionValues v;
    v.lineStyle = dim->m_lineStyle;
    v.lineColor = dim->m_lineColor;
    v.text = dim->m_text;
    v.fixedText = dim->m_fixedText != 0;
    v.font = dim->m_fontName;
    // Shown in hundredths of the stored height, like the size of a text, and multiplied by 100
    // again when the change record is filled.
    v.textSize = dim->m_textHeight / 100;
    v.textColor = dim->m_textColor;
    v.italic = (dim->m_textStyle & 1) != 0;
    v.bold = (dim->m_textStyle & 2) != 0;
    v.underline = (dim->m_textStyle & 4) != 0;
    v.overshoot = dim->m_extensionOvershoot;
    v.offset = dim->m_textOffset;
    v.gap = dim->m_extensionGap;
    if (!AskValues<mdSingleDimChangeDialog, void, mdMultiDimChangeDialog>(count, false, v))
        return;
    const bool single = count == 1;
    mdDimensionChanges c;
    c.setLineStyle = single || v.setLineStyle;
    c.lineStyle = static_cast<std::uint8_t>(v.lineStyle);
    c.setLineColor = single || v.setLineColor;
    c.lineColor = v.lineColor;
    // The wording is changed only for a single dimension. Several dimensions keep their own texts,
    // since the dialog was filled from the first one.
    c.setText = single;
    c.text = v.text;
    c.fixedText = v.fixedText;
    c.setFontName = single || v.setFont;
    c.fontName = v.font;
    c.setTextHeight = single || v.setTextSize;
    c.textHeight = v.textSize * 100;
    c.setTextColor = single || v.setTextColor;
    c.textColor = v.textColor;
    c.setTextStyle = single || v.setTextStyle;
    c.italic = v.italic;
    c.bold = v.bold;
    c.underline = v.underline;
    c.setOvershoot = single || v.setOvershoot;
    c.extensionOvershoot = v.overshoot;
    c.setOffset = single || v.setOffset;
    c.textOffset = v.offset;
    c.setGap = single || v.setGap;
    c.extensionGap = v.gap;
    // Line colour and the text's style, size, colour and font become defaults. Line style,
    // overshoot, offset and gap are changed without being remembered.
    if (c.setLineColor)
        m_attr.dimColor = c.lineColor;
    if (c.setTextStyle)
        m_attr.dimAttr = StyleBits(v.italic, v.bold, v.underline);
    if (c.setTextHeight)
        m_attr.dimSize = v.textSize;
    if (c.setTextColor)
        m_attr.dimStrColor = v.textColor;
    if (c.setFontName)
        m_attr.dimFont = v.font;
    if (!single) {
        // The text is not changed here, so each dimension keeps its own typed-text lock: the
        // change record would otherwise hand the first one's to all.
        ChangeAll(*this, [&](mdPrimitiveList& l) {
            l.ChangeSelectedDimensions([&](mdDimension& d) {
                // The copy is made for each dimension, so the lock set for one does not carry over
                // to the next and the shared record stays unchanged.
                mdDimensionChanges own = c;
                own.fixedText = d.m_fixedText;
                d.ApplyChanges(own);
            });
        });
        return;
    }
    ChangeOne(*this, dim, [&](mdDimension& d) { d.ApplyChanges(c); });
}

void CPolyplugDoc::ChangePartProperties() {
    auto* part = dynamic_cast<mdPart*>(m_drawing.GetFirstSelected(mdPrimitiveList::Select::Part));
    if (!part)
        return;
    const int count = m_drawing.CountSelectedTopLevel();
    PartPropertyValues v;
    for (int i = 0; i < mdPart::kTextCount; ++i)
        v.texts[size_t(i)] = part->m_texts[i];
    v.power = part->m_power;
    v.price = part->m_price;
    // Kept apart from v because the dialog's answer overwrites v. The comparison further down
    // needs the size as it was shown.
    const mdPoint size = part->GetPlacedSize();
    v.width = size.x;
    v.depth = size.y;
    v.height = part->GetPlacedHeight();
    v.placementHeight = part->m_placementHeight;
    v.autoPlacement = part->m_autoPlacementHeight;
    v.planColor = part->m_planColor;
    v.display = part->m_attrDisp;
    v.displaySize = part->m_attrDisp.m_size / 100;
    v.italic = (part->m_attrDisp.m_style & 1) != 0;
    v.bold = (part->m_attrDisp.m_style & 2) != 0;
    v.underline = (part->m_attrDisp.m_style & 4) != 0;
    // A part without a master leaves the master text as the record was created, and the rest of
    // the dialog works as usual.
    if (const mdPartMaster* m = part->GetMaster()) {
        // The master's price with its thousands grouped.
        std::string price;
        FormatNumberWithCommas(price, 1, 0, m->m_price, "円");
        v.masterText = "メーカー名:" + m->m_maker + "\r\n品名:" + m->m_productName[0] +
                       "\r\n品番:" + m->m_productNumber[0] + "\r\n注釈:" + m->m_annotation +
                       "\r\n価格:" + price;
    }
    const bool single = count == 1;
    {
        // The inner block ends the dialog's life once its values are copied out, so the drawing is
        // changed after the dialog object is gone.
        mdPartChangeDialog dlg(single ? mdPropertyForm::Single : mdPropertyForm::Multiple);
        dlg.m_values = v;
        if (dlg.DoModal() != 1)
            return;
        v = dlg.m_values;
    }
    PartChangeRecord r;
    for (int i = 0; i < mdPart::kTextCount; ++i) {
        // Each text has its own mark, so a multiple change can replace one text and leave the
        // others of every part alone.
        r.setText[i] = single || v.setText[size_t(i)];
        r.text[i] = v.texts[size_t(i)];
    }
    r.setPower = single || v.setPower;
    r.power = v.power;
    r.setPrice = single || v.setPrice;
    r.price = v.price;
    // A size typed as it was shown changes nothing: only a changed size rescales the symbol.
    r.setWidth = single ? std::fabs(v.width - size.x) > 1e-9 : v.setWidth;
    r.width = v.width;
    // The tolerance of 1e-9 absorbs rounding on the way through the dialog: 500 coming back as 500
    // sets no flag, while 500.5 does. For several parts the mark decides, because one shown size
    // cannot stand for them all.
    r.setDepth = single ? std::fabs(v.depth - size.y) > 1e-9 : v.setDepth;
    r.depth = v.depth;
    r.setHeight = single ? std::fabs(v.height - part->GetPlacedHeight()) > 1e-9 : v.setHeight;
    r.height = v.height;
    r.setPlanColor = single || v.setPlanColor;
    r.planColor = v.planColor;
    r.setAutoPlacement = single || v.setAutoPlacement;
    r.autoPlacement = v.autoPlacement;
    r.setPlacementHeight = single || v.setPlacementHeight;
    r.placementHeight = v.placementHeight;
    // One display mark fills the whole flag array, so the display attributes change together or
    // not at all.
    for (std::int32_t& f : r.setDisplay)
        f = single || v.setDisplay;
    // The whole display record is copied first. Size and style are then replaced from their
    // separate dialog fields, so those two assignments have to come after this one.
    r.display = v.display;
    // A size left as shown keeps its stored value exactly.
    const double shownSize = part->m_attrDisp.m_size / 100;
    // The exact comparison works because shownSize is computed by the same expression that filled
    // the dialog, so an untouched size matches to the last bit. Any other value is multiplied by
    // 100 to return to the stored unit.
    r.display.m_size = v.displaySize == shownSize ? part->m_attrDisp.m_size : v.displaySize * 100;
    // Only the lowest three bits are rebuilt from the marks; higher bits of the style survive. A
    // style of 11 (8 + 2 + 1) with bold taken off and underline put on becomes 8 | 1 | 4 = 13.
    r.display.m_style = static_cast<std::uint8_t>((v.display.m_style & ~7u) | (v.italic ? 1 : 0) |
                                                  (v.bold ? 2 : 0) | (v.underline ? 4 : 0));
    if (!single) {
        // Every part gets the same record, and its flags decide what changes. Neither path updates
        // the drawing defaults for parts.
        ChangeAll(*this, [&](mdPrimitiveList& l) { l.ChangeSelectedParts(r); });
        return;
    }
    ChangeOne(*this, part, [&](mdPart& p) { p.ApplyChange(r); });
}

} // namespace polyplug::app
