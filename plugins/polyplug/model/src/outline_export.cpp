// The export records of open and closed outlines: DXF entities and the tagged extended data.
#include "extended_data.h"
#include "polyplug/app.h"
#include "polyplug/polygon.h"

#include <dxf/colors.h>
#include <dxf/dxf_file.h>
#include <dxf/line.h>
#include <dxf/polyline.h>

#include <memory>

namespace polyplug {

// Two vertices become a DXF line, more become a polyline. A null file or fewer than two vertices
// adds nothing.
void mdPolyline::ExportDxf(dxf::CDxfFile* file, const mdTransform2D* xform) const {
    if (!file || m_vertices.size() < 2)
        return;
    // The transform is applied to a clone because the outline itself must not move during an
    // export. Without a transform the coordinates go out as they are.
    std::unique_ptr<mdPrimitive> clone(Clone());
    auto* line = static_cast<mdPolyline*>(clone.get());
    if (xform)
        line->Transform(*xform);
    std::string layer;
    GetLayerDisplayName(line->GetLayer(), layer);
    std::unique_ptr<dxf::CDxfPrimitive> entity;
    const std::vector<mdPoint>& v = line->m_vertices;
    if (v.size() == 2) {
        auto l = std::make_unique<dxf::CDxfLine>();
        l->SetStart(dxf::CVector(v[0].x, v[0].y, 0, 1.0));
        l->SetEnd(dxf::CVector(v[1].x, v[1].y, 0, 1.0));
        entity = std::move(l);
    } else {
        auto p = std::make_unique<dxf::CDxfPolyline>();
        for (const mdPoint& q : v)
            p->AddVertex(dxf::CVector(q.x, q.y, 0, 1.0), layer);
        // Bit 1 of the polyline flags marks it as closed in DXF, so the first vertex need not be
        // repeated. The test looks at the object's real class, as polygons use this method too.
        if (IsKindOf(&mdPolygon::runtimeClass))
            p->SetFlags(p->GetFlags() | 1);
        entity = std::move(p);
    }
    entity->SetLayer(layer);
    entity->SetColor(dxf::ColorRefToAci(m_lineColor));
    std::string lineType;
    dxf::PenStyleToLineType(m_lineStyle, lineType);
    entity->SetLineType(lineType);
    // The file's entity list takes over ownership here, so layer, colour and line type have to be
    // set before this line.
    file->GetEntities().items().push_back(std::move(entity));
}

namespace {
// Appends three records in a fixed order: width, style as a single byte, then colour.
void WriteAttributes(std::string& block, double width, std::uint8_t style, std::uint32_t color) {
    std::string payload;
    detail::PutDouble(payload, width);
    detail::PutRecord(block, "PWDH", payload);
    detail::PutRecord(block, "PSTL", std::string(1, static_cast<char>(style)));
    // The helpers append to the payload, so without this the colour record would begin with the
    // width.
    payload.clear();
    detail::PutRgb(payload, color);
    detail::PutRecord(block, "PCOL", payload);
}

// The payload is a closed byte, a filled byte, the point count, and then x, y and one zero byte
// for each point.
void WritePoints(std::string& file, const std::vector<mdPoint>& v, bool closed, bool filled) {
    std::string payload;
    payload.push_back(closed ? 1 : 0);
    payload.push_back(filled ? 1 : 0);
    detail::PutU32(payload, static_cast<std::uint32_t>(v.size()));
    for (const mdPoint& p : v) {
        detail::PutDouble(payload, p.x);
        detail::PutDouble(payload, p.y);
        payload.push_back('\0');
    }
    std::string block;
    detail::PutRecord(block, "LINS", payload);
    file += block;
}
} // namespace

void mdPolyline::WriteExtendedData(std::string& file) const {
    std::string block;
    WriteAttributes(block, m_lineWidth, m_lineStyle, m_lineColor);
    file += block;
    WritePoints(file, m_vertices, false, false);
}

// Hatch style 0 writes no BCOL record. Style 1 writes the colour and sets the filled byte of the
// point record, but gets no BSTL record.
void mdPolygon::WriteExtendedData(std::string& file) const {
    std::string block;
    WriteAttributes(block, m_lineWidth, m_lineStyle, m_lineColor);
    if (m_hatchStyle != 0) {
        std::string payload;
        detail::PutRgb(payload, m_hatchColor);
        detail::PutRecord(block, "BCOL", payload);
    }
    // Styles 2, 3 and 7 are stored as 1, 2 and 3. Any other style gives 0, which suppresses the
    // BSTL record.
    const int hatch = m_hatchStyle == 2 ? 1 : m_hatchStyle == 3 ? 2 : m_hatchStyle == 7 ? 3 : 0;
    if (hatch)
        detail::PutRecord(block, "BSTL", std::string(1, static_cast<char>(hatch)));
    file += block;
    WritePoints(file, m_vertices, true, m_hatchStyle == 1);
}

} // namespace polyplug
