// What the model exports to DXF, written out and read by another program's reader (ezdxf):
// every entity's layer and line type is defined, the audit finds nothing, the texts survive.
#include "fixture.h"

#include <dxf/dxf_file.h>
#include <dxf/output_file.h>
#include <tlos/atomic_file.h>

#include <QDir>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace polyplug::test {
namespace {

// Two lower-case digits per byte, so "居" in UTF-8 becomes "e5b185". The report is searched for
// this form, which keeps the comparison in plain ASCII. The loop variable is unsigned because
// bytes from 0x80 up could otherwise be negative and index before the digits.
std::string Hex(const std::string& s) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : s)
        out += std::string{digits[c >> 4], digits[c & 15]};
    return out;
}

class DxfExportTest : public ModelTest {};

TEST_F(DxfExportTest, EveryKindPassesTheOtherReader) {
    dxf::CDxfFile file;
    mdPolyline line(1, 0, 0x0000FF, {{0, 0}, {100, 0}, {100, 100}}, 1, 0);
    mdPolygon square(0, 0, 0, 1, 0, 0x00FF00, {{0, 0}, {50, 0}, {50, 50}, {0, 50}}, 2, 0);
    mdWall wall;
    wall.AddVertex(0, 0);
    wall.AddVertex(1000, 0);
    wall.m_thicknessL = wall.m_thicknessR = 50;
    wall.SetLayer(1);
    // The wall is in no list, so the test takes these steps itself, once the vertices and both
    // thicknesses are set.
    wall.PrepareJoints();
    wall.BuildOutline();
    mdString text(250, 30, 0, 0x11, 0, {10, 20}, "居間 LDK", "ＭＳ ゴシック", 3, 0);
    mdDimension dim(0, 0, 1, 0, 250, 0, 0, "ＭＳ ゴシック", 4, 0);
    dim.m_points[1] = {1000, 0};
    dim.m_points[2] = {500, -300};
    // The points were written straight into the array, so the dimension must be recalculated
    // before it is exported.
    dim.Recalculate();
    auto* master = new mdPartMaster;
    master->m_frame = mdRect(0, 0, 600, 400);
    master->m_drawing.push_back(
        new mdPolygon(0, 1, 0, 1, 0, 0x00FF00, {{0, 0}, {600, 0}, {600, 400}, {0, 400}}, 0, 0));
    doc.m_partMasters.Add(master);
    mdPart part;
    part.SetMaster(master);
    part.m_position = {2000, 0};
    part.m_angle = 90;
    part.m_texts[3] = "山田";
    part.m_attrDisp.m_display1 = 4;
    part.SetLayer(3);
    // Comes after the master, position and angle, which together determine where the part lies.
    part.UpdatePlacement();
    mdSymbol symbol;
    symbol.arcs.resize(1);
    symbol.arcs[0].radiusFactor = 1;
    symbol.arcs[0].endAngle = 90;
    symbol.lines.resize(1);
    symbol.lines[0].end.xFactor = 1;
    const mdTransform2D identity;
    for (const mdPrimitive* p :
         std::initializer_list<const mdPrimitive*>{&line, &square, &wall, &text, &dim, &part})
        p->ExportDxf(&file, nullptr);
    symbol.ExportDxf(&file, &identity, {0, 0}, 800, 0, 0, 1);
    // Six primitives plus the symbol's arc and line make eight, if each yields at least one
    // entity.
    ASSERT_GE(file.GetEntities().items().size(), 8u);

    const std::string dir = QDir::tempPath().toStdString();
    const std::string path = dir + "/model.dxf";
    {
        // The block ends the writer and then the file it refers to before the reader starts, and a
        // failed commit stops the test here.
        platform::AtomicFile out(path);
        dxf::AtomicOutputFile writer(out);
        file.WriteDxf(writer);
        ASSERT_TRUE(out.Commit());
    }
    const std::string report = dir + "/report.txt";
    // DXF_CHECK_SCRIPT must be a string literal, as it is joined to its neighbours at compile
    // time. Error output goes into the report too, so a Python traceback appears in the failure
    // message.
    const std::string cmd =
        "/usr/bin/python3 '" DXF_CHECK_SCRIPT "' '" + path + "' > '" + report + "' 2>&1";
    const int rc = std::system(cmd.c_str());
    std::stringstream ss;
    ss << std::ifstream(report).rdbuf();
    const std::string out = ss.str();
    // system() returns a wait status, not an exit code: an exit with 1 arrives as 256 and
    // WEXITSTATUS turns it back into 1. -1 means that no child was run, so it is ruled out first.
    ASSERT_NE(rc, -1);
    EXPECT_EQ(WEXITSTATUS(rc), 0) << out;
    EXPECT_NE(out.find(Hex("居間 LDK")), std::string::npos) << out;
    EXPECT_NE(out.find(Hex("山田")), std::string::npos) << out;
}

} // namespace
} // namespace polyplug::test
