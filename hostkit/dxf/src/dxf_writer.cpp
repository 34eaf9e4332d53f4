// The DXF text writer: a short header, a fixed line-type table, the layers in use, a fixed text
// style, the blocks and the entities.
//
// Every name the file uses is defined in it, so that other readers keep every entity: line types
// beyond the fixed table get a plain entry, blocks that inserts name but the document lacks an
// empty definition, and a dimension without its geometry block a block of its own graphics. The
// layout blocks of newer files (*Model_Space, *Paper_Space) are not written back as blocks. The
// header names the version and the code page of the text.
#include "dxf/dxf_file.h"

#include "dxf/dimension.h"
#include "dxf/insert.h"
#include "dxf/line.h"
#include "dxf/polyline.h"

#include "group_writer.h"

#include <tlos/acp.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>

namespace dxf {

using namespace detail;

namespace {

struct LineTypeEntry {
    const char* name;
    const char* description;
    const char* total;
    const char* elements; // comma-separated, as written
};

constexpr LineTypeEntry kLineTypes[] = {
    {"CONTINUOUS", "Solid line", "0.00", ""},
    {"BORDER", "__ __ . __ __ . __ __ . __ __ . __ __ . __ __ .", "0.25",
     "0.50,-0.25,0.50,-0.25,0.00,-0.25"},
    {"BORDER2", "__.__.__.__.__.__.__.__.__.__.__.__.__.__.__.__", "0.13",
     "0.25,-0.13,0.25,-0.13,0.00,-0.13"},
    {"BORDERX2", "____  ____  .  ____  ____  .  ____  ____  .  __", "0.50",
     "1.00,-0.50,1.00,-0.50,0.00,-0.50"},
    {"CENTER", "____ _ ____ _ ____ _ ____ _ ____ _ ____ _ ____ ", "1.00", "1.25,-0.25,0.25,-0.25"},
    {"CENTER2", "___ _ ___ _ ___ _ ___ _ ___ _ ___ _ ___ _ ___ _", "0.63", "0.75,-0.13,0.13,-0.13"},
    {"CENTERX2", "________  __  ________  __  ________  __  _____", "2.00",
     "2.50,-0.50,0.50,-0.50"},
    {"DASHDOT", "__ . __ . __ . __ . __ . __ . __ . __ . __ . __", "0.00", "0.50,-0.25,0.00,-0.25"},
    {"DASHDOT2", "_._._._._._._._._._._._._._._._._._._._._._._._", "0.00",
     "0.25,-0.13,0.00,-0.13"},
    {"DASHDOTX2", "____  .  ____  .  ____  .  ____  .  ____  .  __", "0.00",
     "1.00,-0.50,0.00,-0.50"},
    {"DASHED", "__ __ __ __ __ __ __ __ __ __ __ __ __ __ __ __", "0.25", "0.50,-0.25"},
    {"DASHED2", "_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _", "0.13", "0.25,-0.13"},
    {"DASHEDX2", "____  ____  ____  ____  ____  ____  ____  ____ ", "0.50", "1.00,-0.50"},
    {"DIVIDE", "____ . . ____ . . ____ . . ____ . . ____ . . __", "-0.25",
     "0.50,-0.25,0.00,-0.25,0.00,-0.25"},
    {"DIVIDE2", "__..__..__..__..__..__..__..__..__..__..__..__.", "-0.13",
     "0.25,-0.13,0.00,-0.13,0.00,-0.13"},
    {"DIVIDEX2", "________  .  .  ________  .  .  ________  .  . ", "-0.50",
     "1.00,-0.50,0.00,-0.50,0.00,-0.50"},
    {"DOT", ". . . . . . . . . . . . . . . . . . . . . . . .", "-0.25", "0.00,-0.25"},
    {"DOT2", "...............................................", "-0.13", "0.00,-0.13"},
    {"DOTX2", ".  .  .  .  .  .  .  .  .  .  .  .  .  .  .  . ", "-0.50", "0.00,-0.50"},
    {"HIDDEN", "__ __ __ __ __ __ __ __ __ __ __ __ __ __ __ __", "0.13", "0.25,-0.13"},
    {"HIDDEN2", "_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _", "0.06", "0.13,-0.06"},
    {"HIDDENX2", "____ ____ ____ ____ ____ ____ ____ ____ ____ __", "0.25", "0.50,-0.25"},
    {"PHANTOM", "______  __  __  ______  __  __  ______  __  __ ", "1.00",
     "1.25,-0.25,0.25,-0.25,0.25,-0.25"},
    {"PHANTOM2", "___ _ _ ___ _ _ ___ _ _ ___ _ _ ___ _ _ ___ _ _", "0.50",
     "0.63,-0.13,0.13,-0.13,0.13,-0.13"},
    {"PHANTOMX2", "____________    ____    ____    ____________   ", "2.00",
     "2.50,-0.50,0.50,-0.50,0.50,-0.50"},
};
static_assert(sizeof kLineTypes / sizeof kLineTypes[0] == 25);

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && acp::ToLowerAscii(a) == acp::ToLowerAscii(b);
}

bool IsFixedLineType(std::string_view name) {
    if (SameName(name, "BYLAYER") || SameName(name, "BYBLOCK"))
        return true;
    for (const LineTypeEntry& e : kLineTypes)
        if (SameName(name, e.name))
            return true;
    return false;
}

bool IsLayoutBlock(std::string_view name) {
    const std::string lower = acp::ToLowerAscii(name);
    return lower.rfind("*model_space", 0) == 0 || lower.rfind("*paper_space", 0) == 0 ||
           lower.rfind("$model_space", 0) == 0 || lower.rfind("$paper_space", 0) == 0;
}

void AddName(std::vector<std::string>& names, std::string_view name) {
    for (const std::string& n : names)
        if (SameName(n, name))
            return;
    names.emplace_back(name);
}

void WriteLineTypeTable(OutputFile& f, const std::vector<std::string>& extra) {
    std::string s = "  0\r\nTABLE\r\n  2\r\nLTYPE\r\n 70\r\n" +
                    FormatInt6(25 + static_cast<int>(extra.size())) + "\r\n";
    for (const LineTypeEntry& e : kLineTypes) {
        // One group 49 per element of the comma-separated list.
        int count = 0;
        std::string groups;
        for (std::string_view rest = e.elements; !rest.empty(); ++count) {
            const std::size_t comma = std::min(rest.find(','), rest.size());
            groups += " 49\r\n" + std::string(rest.substr(0, comma)) + "\r\n";
            rest.remove_prefix(std::min(comma + 1, rest.size()));
        }
        s += "  0\r\nLTYPE\r\n  2\r\n";
        s += e.name;
        s += "\r\n 70\r\n    64\r\n  3\r\n";
        s += e.description;
        s += "\r\n 72\r\n    65\r\n 73\r\n" + FormatInt6(count) + "\r\n 40\r\n" + e.total + "\r\n";
        s += groups;
    }
    f.Write(s);
    // Line types the entities name beyond the fixed table: defined as plain lines.
    for (const std::string& name : extra) {
        f.Write("  0\r\nLTYPE\r\n");
        WriteGroupText(f, 2, name);
        f.Write(" 70\r\n    64\r\n  3\r\n\r\n 72\r\n    65\r\n 73\r\n     0\r\n 40\r\n0.0\r\n");
    }
    f.Write("  0\r\nENDTAB\r\n");
}

double Smaller(double first, double second) {
    return second < first ? second : first;
}
double Larger(double first, double second) {
    return second < first ? first : second;
}

} // namespace

void CDxfFile::WriteDxf(OutputFile& f) {
    // Every entity of the file, block members first.
    auto forEach = [&](const std::function<void(CDxfPrimitive&)>& op) {
        for (const auto& b : m_blocks)
            if (b && !IsLayoutBlock(b->GetName()))
                for (const auto& e : b->GetEntities().items())
                    if (e)
                        op(*e);
        for (const auto& e : m_entities.items())
            if (e)
                op(*e);
    };

    std::vector<std::string> blockNames;
    for (const auto& b : m_blocks)
        if (b && !IsLayoutBlock(b->GetName()))
            AddName(blockNames, b->GetName());
    auto defined = [&](std::string_view name) {
        for (const std::string& n : blockNames)
            if (SameName(n, name))
                return true;
        return false;
    };

    // Blocks the file needs and the document lacks: the geometry of dimensions without one,
    // empty definitions for the names of unbound inserts. A dimension writes the name of its new
    // block while this write lasts.
    std::vector<std::unique_ptr<CDxfBlock>> added;
    std::vector<std::pair<CDxfDimension*, std::string>> renamed;
    struct Restore {
        std::vector<std::pair<CDxfDimension*, std::string>>& names;
        ~Restore() {
            for (auto& [dim, name] : names)
                dim->SetBlockName(name);
        }
    } restore{renamed};
    int anonymous = 0;
    forEach([&](CDxfPrimitive& e) {
        if (auto* dim = dynamic_cast<CDxfDimension*>(&e)) {
            if (dim->GetBlock() && defined(dim->GetBlockName()))
                return;
            std::string name = dim->GetBlockName();
            if (name.empty() || defined(name)) {
                do
                    name = "*D" + std::to_string(++anonymous);
                while (defined(name));
                renamed.emplace_back(dim, dim->GetBlockName());
                dim->SetBlockName(name);
            }
            auto block = std::make_unique<CDxfBlock>();
            block->SetName(name);
            block->SetFlags(name[0] == '*' ? 1 : 0);
            CDxfDimension plain(*dim);
            plain.SetBlock(nullptr);
            plain.SetTransform(CMatrix());
            CDxfDimension::Graphics g = plain.BuildGraphics();
            for (auto [from, to] : {std::pair{g.a, g.b}, std::pair{g.c, g.d}, std::pair{g.b, g.d}}) {
                auto* line =
                    static_cast<CDxfLine*>(block->GetEntities().Add(std::make_unique<CDxfLine>()));
                static_cast<CDxfPrimitive&>(*line) = plain;
                line->SetTypeName("LINE");
                line->SetExtrusion(CVector(0, 0, 1));
                line->SetStart(from);
                line->SetEnd(to);
            }
            g.text.SetExtrusion(CVector(0, 0, 1));
            block->GetEntities().Add(g.text.Clone());
            AddName(blockNames, name);
            added.push_back(std::move(block));
        } else if (auto* ins = dynamic_cast<CDxfInsert*>(&e)) {
            if (ins->GetBlockName().empty() || defined(ins->GetBlockName()))
                return;
            auto block = std::make_unique<CDxfBlock>();
            block->SetName(ins->GetBlockName());
            AddName(blockNames, ins->GetBlockName());
            added.push_back(std::move(block));
        }
    });

    std::vector<std::string> lineTypes;
    auto noteLineType = [&](const CDxfPrimitive& e) {
        if (!e.GetLineType().empty() && !IsFixedLineType(e.GetLineType()))
            AddName(lineTypes, e.GetLineType());
    };
    forEach([&](CDxfPrimitive& e) {
        noteLineType(e);
        if (auto* pl = dynamic_cast<CDxfPolyline*>(&e))
            for (const auto& v : pl->vertices())
                if (v)
                    noteLineType(*v);
    });

    f.Write("  0\r\nSECTION\r\n  2\r\nHEADER\r\n");
    // The version of what follows (the R12 structure: no handles, no classes, no objects).
    // Readers that are not told take the file for an unknown version and guess its code page.
    f.Write("  9\r\n$ACADVER\r\n  1\r\nAC1009\r\n");
    f.Write("  9\r\n$INSBASE\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 30\r\n0.0\r\n");
    UpdateExtents();
    const CVector& e1 = m_extents.GetCorner1();
    const CVector& e2 = m_extents.GetCorner2();
    f.Write("  9\r\n$EXTMIN\r\n");
    WriteGroupPoint(f, 10,
                    CVector(Smaller(e1.GetX(), e2.GetX()), Smaller(e1.GetY(), e2.GetY()),
                            Smaller(e1.GetZ(), e2.GetZ())));
    f.Write("  9\r\n$EXTMAX\r\n");
    WriteGroupPoint(f, 10,
                    CVector(Larger(e1.GetX(), e2.GetX()), Larger(e1.GetY(), e2.GetY()),
                            Larger(e1.GetZ(), e2.GetZ())));
    f.Write("  9\r\n$LIMMIN\r\n");
    WriteGroupReal(f, 10, m_limits.MinX());
    WriteGroupReal(f, 20, m_limits.MinY());
    f.Write("  9\r\n$LIMMAX\r\n");
    WriteGroupReal(f, 10, m_limits.MaxX());
    WriteGroupReal(f, 20, m_limits.MaxY());
    f.Write("  9\r\n$LTSCALE\r\n");
    WriteGroupReal(
        f, 40,
        std::sqrt(m_limits.Width() * m_limits.Width() + m_limits.Height() * m_limits.Height()) /
            40.0);
    // The text below is in CP932; without this other readers take it for their own default.
    f.Write("  9\r\n$DWGCODEPAGE\r\n  3\r\nANSI_932\r\n");
    f.Write("  0\r\nENDSEC\r\n");

    f.Write("  0\r\nSECTION\r\n  2\r\nTABLES\r\n");
    WriteLineTypeTable(f, lineTypes);
    f.Write("  0\r\nTABLE\r\n");
    // The layers in use, in the order a reader of this file will meet them (the added blocks
    // stand between the document's blocks and its entities), then the blocks' own.
    std::vector<std::string> layers = m_layerNames;
    auto noteLayer = [&](const std::string& name) {
        if (std::find(layers.begin(), layers.end(), name) == layers.end())
            layers.push_back(name);
    };
    CollectLayerNames();
    for (const auto& b : m_blocks)
        if (b && !IsLayoutBlock(b->GetName()))
            for (const auto& e : b->GetEntities().items())
                if (e)
                    noteLayer(e->GetLayer());
    for (const auto& b : added)
        for (const auto& e : b->GetEntities().items())
            noteLayer(e->GetLayer());
    for (const std::string& name : m_layerNames)
        noteLayer(name);
    for (const auto& b : m_blocks)
        if (b && !IsLayoutBlock(b->GetName()) && !b->GetLayer().empty())
            noteLayer(b->GetLayer());
    f.Write("  2\r\nLAYER\r\n");
    WriteGroupInt6(f, 70, static_cast<int>(layers.size()));
    for (const std::string& name : layers) {
        f.Write("  0\r\nLAYER\r\n");
        WriteGroupText(f, 2, name);
        f.Write(" 70\r\n     0\r\n 62\r\n     7\r\n  6\r\nCONTINUOUS\r\n");
    }
    f.Write("  0\r\nENDTAB\r\n");
    f.Write("  0\r\nTABLE\r\n  2\r\nSTYLE\r\n 70\r\n     1\r\n  0\r\nSTYLE\r\n  2\r\nSTANDARD\r\n"
            " 70\r\n     0\r\n 40\r\n0.0\r\n 41\r\n1.0\r\n 50\r\n0.0\r\n 71\r\n     0\r\n"
            " 42\r\n0.2\r\n  3\r\ntxt.shx\r\n  4\r\nbigfont.shx\r\n  0\r\nENDTAB\r\n");
    f.Write("  0\r\nENDSEC\r\n");

    f.Write("  0\r\nSECTION\r\n  2\r\nBLOCKS\r\n");
    for (const auto& b : m_blocks)
        if (b && !IsLayoutBlock(b->GetName()))
            b->WriteDxf(f);
    for (const auto& b : added)
        b->WriteDxf(f);
    f.Write("  0\r\nENDSEC\r\n");

    f.Write("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n");
    m_entities.WriteDxf(f);
    f.Write("  0\r\nENDSEC\r\n");
    f.Write("  0\r\nEOF\r\n");
}

} // namespace dxf
