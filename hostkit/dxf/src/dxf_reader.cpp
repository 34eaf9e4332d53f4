// The DXF text reader. The whole file is held in memory and cut into lines; each record's groups
// are gathered into a table indexed by group code and one entity is built per record. Text of a
// file of version 1021 or later is UTF-8, older text is in the system code page.
#include "dxf/arc.h"
#include "dxf/circle.h"
#include "dxf/dimension.h"
#include "dxf/dxf_file.h"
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
        return m_doc.m_dxfVersion >= 1021 ? FromUtf8File(G(code)) : FromCodePage(G(code));
    }

    void ReadEntity(CDxfPrimitiveArray& into);
    void SetCommon(CDxfPrimitive& p) const;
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
};

void DxfTextReader::ReadRecord() {
    m_recordStart = m_cursor.pos();
    for (int n : m_touched)
        m_groups[static_cast<std::size_t>(n)].clear();
    m_touched.clear();
    bool started = false;
    while (m_cursor.Within()) {
        const long long remembered = m_cursor.pos();
        const std::string code = m_cursor.ReadLine();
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
        std::string value = m_cursor.ReadLine();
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
}

void DxfTextReader::ReadEntity(CDxfPrimitiveArray& into) {
    const std::string& name = G(0);
    std::unique_ptr<CDxfPrimitive> e;
    if (name == "LINE") {
        auto p = std::make_unique<CDxfLine>();
        SetCommon(*p);
        p->SetStart(Point(10));
        p->SetEnd(Point(11));
        e = std::move(p);
    } else if (name == "POINT") {
        auto p = std::make_unique<CDxfPoint>();
        SetCommon(*p);
        p->SetPosition(Point(10));
        e = std::move(p);
    } else if (name == "CIRCLE") {
        auto p = std::make_unique<CDxfCircle>();
        SetCommon(*p);
        p->SetCenter(Point(10));
        p->SetRadius(Real(40));
        e = std::move(p);
    } else if (name == "ARC") {
        auto p = std::make_unique<CDxfArc>();
        SetCommon(*p);
        p->SetCenter(Point(10));
        p->SetRadius(Real(40));
        p->SetStartAngle(Real(50));
        p->SetEndAngle(Real(51));
        e = std::move(p);
    } else if (name == "TEXT") {
        auto p = std::make_unique<CDxfText>();
        SetCommon(*p);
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
    } else if (name == "SOLID" || name == "TRACE") {
        std::unique_ptr<CDxfSolid> p;
        if (name == "SOLID")
            p = std::make_unique<CDxfSolid>();
        else
            p = std::make_unique<CDxfTrace>();
        SetCommon(*p);
        p->SetCorner1(Point(10));
        p->SetCorner2(Point(11));
        p->SetCorner3(Point(12));
        p->SetCorner4(Point(13));
        e = std::move(p);
    }
    if (e)
        into.Add(std::move(e));
}

std::unique_ptr<CDxfPrimitive> DxfTextReader::BuildPolyline() {
    auto p = std::make_unique<CDxfPolyline>();
    SetCommon(*p);
    p->SetFlags(Int(70));
    const std::string layer = p->GetLayer();
    while (m_cursor.Within()) {
        ReadRecord();
        if (G(0) != "VERTEX")
            break; // SEQEND ends the polyline; any other record is lost
        p->AddVertex(Point(10), layer);
    }
    return p;
}

std::unique_ptr<CDxfPrimitive> DxfTextReader::BuildLWPolyline() {
    auto p = std::make_unique<CDxfLWPolyline>();
    SetCommon(*p);
    p->SetFlags(Int(70));
    const std::string layer = p->GetLayer();
    // Its vertices repeat the same codes, so the record's raw lines are read again.
    m_cursor.SetPos(m_recordStart);
    while (m_cursor.Within() && m_cursor.ReadLine().empty()) {
    }
    m_cursor.ReadLine();
    double x = 0, y = 0, z = 0;
    bool seenX = false;
    while (m_cursor.Within()) {
        const long long lineStart = m_cursor.pos();
        const std::string code = m_cursor.ReadLine();
        if (code.empty())
            continue;
        if (code == "0") {
            p->AddVertex(CVector(x, y, z, 1.0), layer);
            m_cursor.SetPos(lineStart);
            break;
        }
        const std::string value = m_cursor.ReadLine();
        if (code == "10") {
            if (seenX)
                p->AddVertex(CVector(x, y, z, 1.0), layer);
            x = CAtof(value);
            seenX = true;
        } else if (code == "20") {
            y = CAtof(value);
        } else if (code == "30") {
            z = CAtof(value);
        } else if (code == "70") {
            p->SetFlags(CAtoi(value));
        }
    }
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
    p->SetAligned(G(70) == "1" ? 1 : 0);
    p->SetBlock(FindBlock(p->GetBlockName()));
    return p;
}

std::unique_ptr<CDxfPrimitive> DxfTextReader::BuildInsert() {
    auto p = std::make_unique<CDxfInsert>();
    if (Has(8))
        p->SetLayer(Text(8));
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
        if (G(0) == "EOF")
            break;
        if (G(0) != "SECTION")
            continue;
        if (G(2) == "HEADER") {
            while (m_cursor.Within()) {
                ReadRecord();
                if (G(0) == "ENDSEC")
                    break;
                if (G(9) == "$ACADVER") {
                    const std::string& v = G(1);
                    const std::size_t digit = v.find_first_of("0123456789");
                    if (digit != std::string::npos)
                        m_doc.m_dxfVersion = CAtoi(v.substr(digit));
                }
            }
        } else if (G(2) == "BLOCKS") {
            while (m_cursor.Within()) {
                ReadRecord();
                if (G(0) == "ENDSEC")
                    break;
                if (G(0) != "BLOCK")
                    continue;
                auto block = std::make_unique<CDxfBlock>();
                if (Has(8))
                    block->SetLayer(Text(8));
                block->SetName(Text(2));
                block->SetFlags(Int(70));
                block->SetBasePoint(Point(10));
                while (m_cursor.Within()) {
                    ReadRecord();
                    if (G(0) == "ENDBLK")
                        break;
                    ReadEntity(block->GetEntities());
                }
                m_doc.m_blocks.push_back(std::move(block));
            }
        } else if (G(2) == "ENTITIES") {
            while (m_cursor.Within()) {
                ReadRecord();
                if (G(0) == "ENDSEC")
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
