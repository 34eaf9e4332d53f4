// The DXF text writer: a short header, a fixed line-type table, the layers in use, a fixed text
// style, the blocks and the entities.
#include "dxf/dxf_file.h"

#include "group_writer.h"

#include <algorithm>
#include <cmath>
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

void WriteLineTypeTable(OutputFile& f) {
    std::string s = "  0\r\nTABLE\r\n  2\r\nLTYPE\r\n 70\r\n    25\r\n";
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
    s += "  0\r\nENDTAB\r\n";
    f.Write(s);
}

double Smaller(double first, double second) {
    return second < first ? second : first;
}
double Larger(double first, double second) {
    return second < first ? first : second;
}

} // namespace

void CDxfFile::WriteDxf(OutputFile& f) {
    f.Write("  0\r\nSECTION\r\n  2\r\nHEADER\r\n");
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
    f.Write("  0\r\nENDSEC\r\n");

    f.Write("  0\r\nSECTION\r\n  2\r\nTABLES\r\n");
    WriteLineTypeTable(f);
    f.Write("  0\r\nTABLE\r\n");
    CollectLayerNames();
    f.Write("  2\r\nLAYER\r\n");
    WriteGroupInt6(f, 70, static_cast<int>(m_layerNames.size()));
    for (const std::string& name : m_layerNames) {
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
        if (b)
            b->WriteDxf(f);
    f.Write("  0\r\nENDSEC\r\n");

    f.Write("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n");
    m_entities.WriteDxf(f);
    f.Write("  0\r\nENDSEC\r\n");
    f.Write("  0\r\nEOF\r\n");
}

} // namespace dxf
