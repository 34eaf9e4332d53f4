// The DXF text reader. The whole file is held in memory and cut into lines; each record's groups
// are gathered into a table indexed by group code and one entity is built per record. Text of a
// file of version 1021 or later is UTF-8, older text is in the code page its header names
// ($DWGCODEPAGE; the system code page when it names none or one not known) with "\U+XXXX"
// escapes for what the code page cannot hold. Code lines are trimmed; value lines are kept as
// written, and the names that structure the file (entity, section and variable names) are
// compared trimmed.
//
// Entities of the plane kinds (circle, arc, text, solid, trace, 2D polylines, insert) are given
// in the object coordinate system of their extrusion direction (group 210); the reader gives
// such an entity the transform from those coordinates to world coordinates, so that it is
// measured and drawn where it lies and written back unchanged.
#include "dxf/arc.h"
#include "dxf/circle.h"
#include "dxf/dimension.h"
#include "dxf/dxf_file.h"
#include "dxf/ellipse.h"
#include "dxf/insert.h"
#include "dxf/line.h"
#include "dxf/point.h"
#include "dxf/polyline.h"
#include "dxf/solid.h"
#include "dxf/text.h"

#include "line_cursor.h"
#include "text_codec.h"

#include <array>
#include <cmath>
#include <vector>

namespace dxf {

using namespace detail;

class DxfTextReader {
public:
    DxfTextReader(CDxfFile& doc, std::string_view text) : m_doc(doc), m_cursor(text) {}
    int Read();

private:
    static constexpr int kGroupCount = 1080;

    void ReadRecord();
    const std::string& G(int code) const { return m_groups[static_cast<std::size_t>(code)]; }
    bool Has(int code) const { return !G(code).empty(); }
    double Real(int code) const { return CAtof(G(code)); }
    int Int(int code) const { return CAtoi(G(code)); }
    CVector Point(int baseCode) const {
        return CVector(Real(baseCode), Real(baseCode + 10), Real(baseCode + 20), 1.0);
    }
    std::string Text(int code) const {
        return DecodeUnicodeEscapes(m_doc.m_dxfVersion >= 1021 ? FromUtf8File(G(code))
                                                               : m_codePage.Decode(G(code)));
    }
    // A name that structures the file, blanks around it dropped.
    std::string_view Word(int code) const {
        std::string_view v = G(code);
        while (!v.empty() && (v.front() == ' ' || v.front() == '\t'))
            v.remove_prefix(1);
        while (!v.empty() && (v.back() == ' ' || v.back() == '\t'))
            v.remove_suffix(1);
        return v;
    }

    void ReadEntity(CDxfPrimitiveArray& into);
    // Whether every number of the record that is a coordinate, a distance or an angle is finite.
    bool RecordFinite() const;
    void SetCommon(CDxfPrimitive& p) const;
    // The extrusion direction; with `plane`, also the entity's transform to world coordinates.
    void SetExtrusion(CDxfPrimitive& p, bool plane) const;
    std::unique_ptr<CDxfPrimitive> BuildEllipse();
    std::unique_ptr<CDxfPrimitive> BuildPolyline();
    std::unique_ptr<CDxfPrimitive> BuildLWPolyline();
    std::unique_ptr<CDxfPrimitive> BuildDimension();
    std::unique_ptr<CDxfPrimitive> BuildInsert();
    CDxfBlock* FindBlock(const std::string& name) const;

    CDxfFile& m_doc;
    LineCursor m_cursor;
    std::array<std::string, kGroupCount> m_groups;
    std::vector<int> m_touched; // groups to empty when the next record starts
    long long m_recordStart = 0;
    mutable CodePageDecoder m_codePage; // the header's $DWGCODEPAGE; the system code page without one
};

void DxfTextReader::ReadRecord() {
    m_recordStart = m_cursor.pos();
    for (int n : m_touched)
        m_groups[static_cast<std::size_t>(n)].clear();
    m_touched.clear();
    bool started = false;
    while (m_cursor.Within()) {
        const long long remembered = m_cursor.pos();
        const std::string code = m_cursor.ReadCode();
        if (code == "0" || code == "9") {
            if (started) {
                m_cursor.SetPos(remembered);
                break;
            }
            started = true;
        }
        if (code.empty())
            continue;
        const int n = CAtoi(code);
        std::string value = m_cursor.ReadValue();
        if (n >= 0 && n < kGroupCount) {
            m_groups[static_cast<std::size_t>(n)] = std::move(value);
            m_touched.push_back(n);
        }
        if (m_cursor.pos() < 0)
            break;
    }
}

CDxfBlock* DxfTextReader::FindBlock(const std::string& name) const {
    for (const auto& b : m_doc.m_blocks)
        if (b && b->GetName() == name)
            return b.get();
    return nullptr;
}

void DxfTextReader::SetCommon(CDxfPrimitive& p) const {
    if (Has(6))
        p.SetLineType(Text(6));
    if (Has(8))
        p.SetLayer(Text(8));
    if (Has(48))
        p.SetLineTypeScale(Real(48));
    if (Has(62))
        p.SetColor(Int(62));
    if (Has(67))
        p.SetPaperSpace(Int(67));
}

namespace {

// The object coordinate system of an extrusion direction by the format's arbitrary-axis rule, as
// a matrix from object to world coordinates. Identity for (0, 0, 1) and for a zero direction.
CMatrix ObjectToWorld(const CVector& extrusion) {
    CVector n;
    extrusion.GetNormalized(n);
    if (n.Length() == 0 || (n.GetX() == 0 && n.GetY() == 0 && n.GetZ() > 0))
        return CMatrix();
    CVector ax, ay;
    if (std::fabs(n.GetX()) < 1.0 / 64 && std::fabs(n.GetY()) < 1.0 / 64)
        CVector(0, 1, 0).Cross(ax, n);
    else
        CVector(0, 0, 1).Cross(ax, n);
    ax.GetNormalized(ax);
    n.Cross(ay, ax);
    ay.GetNormalized(ay);
    return CMatrix(ax.GetX(), ax.GetY(), ax.GetZ(), 0, ay.GetX(), ay.GetY(), ay.GetZ(), 0,
                   n.GetX(), n.GetY(), n.GetZ(), 0, 0, 0, 0, 1);
}

} // namespace

void DxfTextReader::SetExtrusion(CDxfPrimitive& p, bool plane) const {
    if (!Has(210) && !Has(220) && !Has(230))
        return;
    const CVector e(Real(210), Real(220), Has(230) ? Real(230) : 0.0, 1.0);
    if (!std::isfinite(e.GetX()) || !std::isfinite(e.GetY()) || !std::isfinite(e.GetZ()))
        return;
    p.SetExtrusion(e);
    if (plane)
        p.SetTransform(ObjectToWorld(e));
}

bool DxfTextReader::RecordFinite() const {
    for (int n : m_touched) {
        const bool real = (n >= 10 && n <= 59) || (n >= 110 && n <= 149) ||
                          (n >= 210 && n <= 239) || (n >= 1010 && n <= 1059);
        if (real && !std::isfinite(Real(n)))
            return false;
    }
    return true;
}

void DxfTextReader::ReadEntity(CDxfPrimitiveArray& into) {
    const std::string_view name = Word(0);
    std::unique_ptr<CDxfPrimitive> e;
    // An entity with a number past what a double holds (1e400, inf, nan) is left out: it would
    // give the drawing infinite extents or NaN coordinates. A polyline is judged with its
    // vertices.
    if (name != "POLYLINE" && name != "LWPOLYLINE" && !RecordFinite())
        return;
    if (name == "LINE") {
        auto p = std::make_unique<CDxfLine>();
        SetCommon(*p);
        SetExtrusion(*p, false);
        p->SetStart(Point(10));
        p->SetEnd(Point(11));
        e = std::move(p);
    } else if (name == "POINT") {
        auto p = std::make_unique<CDxfPoint>();
        SetCommon(*p);
        SetExtrusion(*p, false);
        p->SetPosition(Point(10));
        e = std::move(p);
    } else if (name == "CIRCLE") {
        auto p = std::make_unique<CDxfCircle>();
        SetCommon(*p);
        SetExtrusion(*p, true);
        p->SetCenter(Point(10));
        p->SetRadius(Real(40));
        e = std::move(p);
    } else if (name == "ARC") {
        auto p = std::make_unique<CDxfArc>();
        SetCommon(*p);
        SetExtrusion(*p, true);
        p->SetCenter(Point(10));
        p->SetRadius(Real(40));
        p->SetStartAngle(Real(50));
        p->SetEndAngle(Real(51));
        e = std::move(p);
    } else if (name == "TEXT") {
        auto p = std::make_unique<CDxfText>();
        SetCommon(*p);
        SetExtrusion(*p, true);
        p->SetInsertionPoint(Point(10));
        p->SetAlignPoint(Point(11));
        p->SetHeight(Real(40));
        p->SetRotation(Real(50));
        p->SetHAlign(Int(72));
        p->SetVAlign(Int(73));
        p->SetText(Text(1));
        e = std::move(p);
    } else if (name == "POLYLINE") {
        e = BuildPolyline();
    } else if (name == "LWPOLYLINE") {
        e = BuildLWPolyline();
    } else if (name == "DIMENSION") {
        e = BuildDimension();
    } else if (name == "INSERT") {
        e = BuildInsert();
    } else if (name == "ELLIPSE") {
        e = BuildEllipse();
    } else if (name == "SOLID" || name == "TRACE") {
        std::unique_ptr<CDxfSolid> p;
        if (name == "SOLID")
            p = std::make_unique<CDxfSolid>();
        else
            p = std::make_unique<CDxfTrace>();
        SetCommon(*p);
        SetExtrusion(*p, true);
        p->SetCorner1(Point(10));
        p->SetCorner2(Point(11));
        p->SetCorner3(Point(12));
        p->SetCorner4(Point(13));
        e = std::move(p);
    }
    if (e)
        into.Add(std::move(e));
}

std::unique_ptr<CDxfPrimitive> DxfTextReader::BuildEllipse() {
    auto p = std::make_unique<CDxfEllipse>();
    SetCommon(*p);
    SetExtrusion(*p, false); // the ellipse is given in world coordinates
    p->SetCenter(Point(10));
    p->SetMajorAxis(Point(11));
    p->SetRatio(Has(40) ? Real(40) : 1.0);
    p->SetStartParam(Real(41));
    p->SetEndParam(Has(42) ? Real(42) : 2.0 * CMath::kPi);
    return p;
}

std::unique_ptr<CDxfPrimitive> DxfTextReader::BuildPolyline() {
    auto p = std::make_unique<CDxfPolyline>();
    bool finite = RecordFinite();
    SetCommon(*p);
    const int flags = Int(70);
    p->SetFlags(flags);
    // 3D polylines and meshes are in world coordinates; a 2D polyline lies in its object
    // coordinate system at the elevation of its own point's z.
    const bool plane = (flags & (8 | 16 | 64)) == 0;
    SetExtrusion(*p, plane);
    const bool hasElevation = Has(30);
    double elevation = Real(30);
    if (plane && hasElevation)
        p->SetElevation(elevation);
    if (flags & 16)
        p->SetMeshCounts(Int(71), Int(72));
    const std::string layer = p->GetLayer();
    bool first = true;
    while (m_cursor.Within()) {
        ReadRecord();
        if (Word(0) != "VERTEX")
            break; // SEQEND ends the polyline; any other record is lost
        if (!RecordFinite()) {
            finite = false;
            continue;
        }
        CVector at = Point(10);
        if (plane) {
            if (first && !hasElevation) { // the elevation is mandatory, but take the first z
                elevation = at.GetZ();
                p->SetElevation(elevation);
            }
            at.SetZ(elevation);
        }
        first = false;
        CDxfVertex* v = p->AddVertex(at, layer);
        v->SetBulge(Real(42));
        v->SetVertexFlags(Int(70));
        for (int i = 0; i < 4; ++i)
            v->SetFaceIndex(i, Int(71 + i));
    }
    if (!finite)
        return nullptr; // its vertices are read all the same, so that they are not taken as entities
    return p;
}

std::unique_ptr<CDxfPrimitive> DxfTextReader::BuildLWPolyline() {
    auto p = std::make_unique<CDxfLWPolyline>();
    SetCommon(*p);
    SetExtrusion(*p, true);
    p->SetFlags(Int(70));
    // Its vertices lie in the plane of its elevation (group 38) in object coordinates.
    const double elevation = Real(38);
    p->SetElevation(elevation);
    const std::string layer = p->GetLayer();
    // Its vertices repeat the same codes, so the record's raw lines are read again.
    m_cursor.SetPos(m_recordStart);
    while (m_cursor.Within() && m_cursor.ReadCode().empty()) {
    }
    m_cursor.ReadValue();
    double x = 0, y = 0, z = elevation, bulge = 0;
    bool seenX = false, finite = true;
    auto add = [&] {
        finite = finite && std::isfinite(x) && std::isfinite(y) && std::isfinite(z) &&
                 std::isfinite(bulge);
        p->AddVertex(CVector(x, y, z, 1.0), layer)->SetBulge(bulge);
    };
    while (m_cursor.Within()) {
        const long long lineStart = m_cursor.pos();
        const std::string code = m_cursor.ReadCode();
        if (code.empty())
            continue;
        if (code == "0") {
            add();
            m_cursor.SetPos(lineStart);
            break;
        }
        const std::string value = m_cursor.ReadValue();
        if (code == "10") {
            if (seenX)
                add();
            x = CAtof(value);
            bulge = 0; // a bulge belongs to the vertex it follows
            seenX = true;
        } else if (code == "20") {
            y = CAtof(value);
        } else if (code == "30") {
            z = CAtof(value);
        } else if (code == "42") {
            bulge = CAtof(value);
        } else if (code == "70") {
            p->SetFlags(CAtoi(value));
        }
    }
    if (!finite || !std::isfinite(elevation) || !RecordFinite())
        return nullptr;
    return p;
}

std::unique_ptr<CDxfPrimitive> DxfTextReader::BuildDimension() {
    auto p = std::make_unique<CDxfDimension>();
    SetCommon(*p);
    p->SetBlockName(Text(2));
    p->SetDefinitionPoint(Point(10));
    p->SetTextPoint(Point(11));
    const CVector p12 = Point(12);
    if (std::fabs(p12.GetX()) >= 0.00001 || std::fabs(p12.GetY()) >= 0.00001 ||
        std::fabs(p12.GetZ()) >= 0.00001)
        p->SetInsertionPoint(p12);
    p->SetExtLine1Point(Point(13));
    p->SetExtLine2Point(Point(14));
    p->SetAngle(Real(50));
    p->SetAligned(Word(70) == "1" ? 1 : 0);
    p->SetBlock(FindBlock(p->GetBlockName()));
    return p;
}

std::unique_ptr<CDxfPrimitive> DxfTextReader::BuildInsert() {
    auto p = std::make_unique<CDxfInsert>();
    if (Has(8))
        p->SetLayer(Text(8));
    SetExtrusion(*p, true);
    p->SetBlockName(Text(2));
    p->SetInsertionPoint(Point(10));
    p->SetScale(
        CVector(Has(41) ? Real(41) : 1.0, Has(42) ? Real(42) : 1.0, Has(43) ? Real(43) : 1.0, 1.0));
    p->SetRotation(Real(50));
    if (Has(70))
        p->SetColumnCount(Int(70));
    if (Has(71))
        p->SetRowCount(Int(71));
    p->SetColumnSpacing(Real(44));
    p->SetRowSpacing(Real(45));
    p->SetBlock(FindBlock(p->GetBlockName()));
    return p;
}

int DxfTextReader::Read() {
    m_doc.m_dxfVersion = 0;
    while (m_cursor.Within()) {
        ReadRecord();
        if (Word(0) == "EOF")
            break;
        if (Word(0) != "SECTION")
            continue;
        if (Word(2) == "HEADER") {
            while (m_cursor.Within()) {
                ReadRecord();
                if (Word(0) == "ENDSEC")
                    break;
                if (Word(9) == "$ACADVER") {
                    const std::string& v = G(1);
                    const std::size_t digit = v.find_first_of("0123456789");
                    if (digit != std::string::npos)
                        m_doc.m_dxfVersion = CAtoi(v.substr(digit));
                } else if (Word(9) == "$DWGCODEPAGE") {
                    m_codePage.SetPage(G(3));
                }
            }
        } else if (Word(2) == "BLOCKS") {
            while (m_cursor.Within()) {
                ReadRecord();
                if (Word(0) == "ENDSEC")
                    break;
                if (Word(0) != "BLOCK")
                    continue;
                auto block = std::make_unique<CDxfBlock>();
                if (Has(8))
                    block->SetLayer(Text(8));
                block->SetName(Text(2));
                block->SetFlags(Int(70));
                block->SetBasePoint(Point(10));
                while (m_cursor.Within()) {
                    ReadRecord();
                    if (Word(0) == "ENDBLK")
                        break;
                    ReadEntity(block->GetEntities());
                }
                m_doc.m_blocks.push_back(std::move(block));
            }
        } else if (Word(2) == "ENTITIES") {
            while (m_cursor.Within()) {
                ReadRecord();
                if (Word(0) == "ENDSEC")
                    break;
                ReadEntity(m_doc.m_entities);
            }
        }
    }
    if (m_cursor.pos() < 0)
        return kReadBadFormat;
    m_doc.ResolveBlockReferences();
    return kReadOk;
}

int CDxfFile::ReadDxfData(std::string data) {
    DxfTextReader reader(*this, data);
    return reader.Read();
}

} // namespace dxf
