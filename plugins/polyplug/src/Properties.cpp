// The property command: the change routine that fits the selection's kind, one dialog for a
// single primitive and another for several, the change applied to clones as one undo step and
// the chosen values remembered as the drawing attributes of the next primitive.
#include "polyplugapp/CPolyplugApp.h"
#include "polyplugapp/CPolyplugDoc.h"
#include "polyplugapp/Dialogs.h"
#include "polyplugapp/Properties.h"
#include "polyplugapp/RingGeometry.h"

#include <polyplug/polygon.h>
#include <polyplug/primitive.h>

#include <algorithm>
#include <cmath>

namespace polyplug {

double GetPolygonThinnestWidth(const mdPolygon& p) {
    mdRect r;
    p.CalcBoundRect(r, nullptr);
    double result = std::min(r.Width(), r.Height());
    const auto& v = p.Vertices();
    const int n = static_cast<int>(v.size());
    if (n < 4)
        return result;
    std::vector<RingPoint> ring;
    for (const mdPoint& q : v)
        ring.push_back({static_cast<float>(q.x), static_cast<float>(q.y), 0});
    ring.push_back(ring[0]);
    for (int j = 0; j < n; ++j)
        for (int f = 0; f < n; ++f) {
            if (std::abs(j - f) <= 1 || (j == 0 && f == n - 1))
                continue;
            RingPoint foot;
            double d = 0;
            if (FootOfPerpendicular(ring[j], ring[f], ring[f + 1], foot, d) == 2 &&
                !AnglesNearlyEqual(d, 0) && d < result)
                result = d;
        }
    return result;
}

double PolygonChamferLimit(const mdPolygon& p) {
    return std::max(1.0, p.thickness * std::sqrt(2.0) / 2);
}

double PolygonBevelLimit(const mdPolygon& p) { return GetPolygonThinnestWidth(p) * 0.5 - 1; }

} // namespace polyplug

namespace polyplug::app {

void CPolyplugDoc::OnProperties() {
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
    mdRect r;
    clone->CalcBoundRect(r, nullptr);
    clone->SetBoundRect(r);
    clone->SetBorn(doc.m_drawing);
    old->ReplaceWith(doc.m_drawing, clone);
    doc.m_drawing.Append(clone);
}
void AfterChange(CPolyplugDoc& doc) {
    doc.SetModifiedFlag(true);
    doc.RedrawAllViews();
    doc.NotifyFrame();
}
} // namespace

void CPolyplugDoc::ChangePolygonProperties() {
    auto* poly = dynamic_cast<mdPolygon*>(m_drawing.GetFirstSelected(mdPrimitiveList::Select::Polygon));
    if (!poly)
        return;
    const int count = m_drawing.CountSelectedTopLevel();
    PolygonValues v;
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
    v.chamferLimit = PolygonChamferLimit(*poly);
    v.bevelLimit = PolygonBevelLimit(*poly);
    if (count > 1) {
        mdMultiBrushChangeNKDialog dlg;
        dlg.m_values = v;
        if (dlg.DoModal() != 1)
            return;
        const PolygonValues& o = dlg.m_values;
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
        c.setChamfer = o.setChamfer;
        c.chamferMode = o.edgeKind;
        c.chamferEdges = o.chamferEdges;
        c.chamferSize = o.chamferSize;
        c.bevelWidth = o.bevelWidth;
        c.setSmooth = o.setSmooth;
        c.smooth = o.smooth;
        m_drawing.NewGeneration();
        m_drawing.ChangeSelectedPolygons(c);
        AfterChange(*this);
        return;
    }
    double w = 0, h = 0;
    const bool rect = poly->GetVertexCount() == 4 && poly->GetRectangleSides(&w, &h);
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
    m_attr.lineStyle = static_cast<std::uint8_t>(o.lineStyle);
    m_attr.lineWidth = static_cast<std::uint8_t>(o.lineWidth);
    m_attr.lineColor = o.lineColor;
    m_attr.hatchStyle = static_cast<std::uint8_t>(o.hatchStyle);
    m_attr.hatchColor = o.hatchColor;
    m_drawing.NewGeneration();
    auto* clone = static_cast<mdPolygon*>(poly->Clone());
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
    if (rect)
        clone->SetRectangleSides(o.sideX, o.sideY);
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
        remember(o.setStyle, o.setColor, o);
        m_drawing.NewGeneration();
        m_drawing.ChangeSelectedPolylines(o.setStyle, static_cast<std::uint8_t>(o.style), o.setStyle,
                                          static_cast<std::uint8_t>(o.width), o.setColor, o.color);
        AfterChange(*this);
        return;
    }
    double w = 0, h = 0;
    const bool rect = line->GetRectangleSides(&w, &h);
    mdPenChangeDialog dlg(rect ? mdPenChangeDialog::Rectangle : mdPenChangeDialog::Single);
    v.sideX = w;
    v.sideY = h;
    dlg.m_values = v;
    if (dlg.DoModal() != 1)
        return;
    const LineValues& o = dlg.m_values;
    remember(true, true, o);
    m_drawing.NewGeneration();
    auto* clone = static_cast<mdPolyline*>(line->Clone());
    clone->SetLineStyle(1, static_cast<std::uint8_t>(o.style), 1, static_cast<std::uint8_t>(o.width),
                        1, o.color);
    if (rect)
        clone->SetRectangleSides(o.sideX, o.sideY);
    PutInPlace(*this, line, clone);
    AfterChange(*this);
}

// least form: the property dialogs of walls, floors, pillars, ceilings, texts, doors,
// dimensions and part symbols; their selections open nothing yet.
void CPolyplugDoc::ChangeWallProperties() {}
void CPolyplugDoc::ChangeFloorProperties() {}
void CPolyplugDoc::ChangePillarProperties() {}
void CPolyplugDoc::ChangeCeilingProperties() {}
void CPolyplugDoc::ChangeTextProperties() {}
void CPolyplugDoc::ChangeDoorProperties() {}
void CPolyplugDoc::ChangeDimensionProperties() {}
void CPolyplugDoc::ChangePartProperties() {}

} // namespace polyplug::app
