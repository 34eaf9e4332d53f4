// Drawings that another program wrote, read as it reads them, and drawings we write, read by it:
// ezdxf stands for the other CAD programs on both sides.
#include "test_util.h"

#include <dxf/dimension.h>
#include <dxf/ellipse.h>
#include <dxf/insert.h>
#include <dxf/line.h>
#include <dxf/polyline.h>
#include <dxf/text.h>

#include <tlos/atomic_file.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>

using namespace dxf;

namespace {

std::string TempDir() {
    const char* t = std::getenv("TMPDIR");
    return t ? t : "/tmp";
}

// Runs a Python script with the system interpreter (where python3-ezdxf is installed); its
// standard output and exit code.
int RunPython(const std::string& script, const std::string& arg, std::string& output) {
    const std::string outPath = TempDir() + "/python.out";
    const std::string cmd = "/usr/bin/python3 '" + script + "' '" + arg + "' > '" + outPath + "'";
    const int rc = std::system(cmd.c_str());
    std::ifstream in(outPath);
    std::stringstream ss;
    ss << in.rdbuf();
    output = ss.str();
    return rc == -1 ? -1 : WEXITSTATUS(rc);
}

std::string Hex(const std::string& s) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : s) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

struct Reference {
    std::map<std::string, std::vector<double>> boxes;
    std::vector<std::tuple<std::string, std::string, CVector>> texts; // fixture, hex, insert
    std::map<std::string, int> faces;
};

class EzdxfDrawings : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = TempDir() + "/ezdxf-fixtures";
        mkdir(dir_.c_str(), 0700);
        std::string out;
        ASSERT_EQ(RunPython(DXF_FIXTURE_SCRIPT, dir_, out), 0) << out;
        std::ifstream in(dir_ + "/reference.txt");
        std::string kind, name;
        while (in >> kind >> name) {
            if (kind == "bbox") {
                std::vector<double> v(6);
                for (double& d : v)
                    in >> d;
                ref_.boxes[name] = v;
            } else if (kind == "text") {
                std::string hex;
                double x, y, z;
                in >> hex >> x >> y >> z;
                ref_.texts.emplace_back(name, hex, CVector(x, y, z));
            } else if (kind == "faces") {
                in >> ref_.faces[name];
            }
        }
    }

    static std::unique_ptr<CDxfFile> Read(const std::string& name) {
        auto doc = std::make_unique<CDxfFile>();
        EXPECT_EQ(doc->ReadDxf(dir_ + "/" + name + ".dxf"), kReadOk) << name;
        return doc;
    }

    static std::string dir_;
    static Reference ref_;
};

std::string EzdxfDrawings::dir_;
Reference EzdxfDrawings::ref_;

TEST_F(EzdxfDrawings, ExtentsAgreeWithTheOtherReader) {
    // Block base points, turned and scaled arrays, polyface meshes, bulges, elevations, tilted
    // object coordinate systems and ellipses in blocks all move the extents.
    for (const char* name : {"block_base_point", "array_insert", "polyface", "bulge_circle",
                             "lwpolyline_elevation", "tilted_ocs", "mirrored",
                             "ellipse_in_block"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(ref_.boxes.count(name), 1u);
        const std::vector<double>& want = ref_.boxes[name];
        auto doc = Read(name);
        doc->UpdateExtents();
        const CDoubleRect& e = doc->GetExtents();
        const double got[6] = {e.MinX(), e.MinY(), e.MinZ(), e.MaxX(), e.MaxY(), e.MaxZ()};
        const double span =
            std::max({want[3] - want[0], want[4] - want[1], want[5] - want[2], 1.0});
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(got[i], want[static_cast<std::size_t>(i)], 1e-6 * span) << "value " << i;
    }
}

TEST_F(EzdxfDrawings, EntityGeometryAgreesWithTheOtherReader) {
    // Texts keep their blanks and decode their escapes.
    for (const auto& [name, hex, at] : ref_.texts) {
        SCOPED_TRACE(name + " " + hex);
        auto doc = Read(name);
        bool found = false;
        for (const auto& e : doc->GetEntities().items())
            if (auto* t = dynamic_cast<CDxfText*>(e.get()); t && Hex(t->GetText()) == hex) {
                found = true;
                EXPECT_TRUE(t->GetInsertionPoint().IsEqual(at));
            }
        EXPECT_TRUE(found);
    }
    // The mesh's faces are faces, not vertices at the origin.
    auto doc = Read("polyface");
    ASSERT_EQ(doc->GetEntities().GetSize(), 1);
    auto* mesh = dynamic_cast<CDxfPolyline*>(doc->GetEntities().GetAt(0));
    ASSERT_NE(mesh, nullptr);
    int faces = 0;
    for (const auto& v : mesh->vertices())
        faces += v->IsFaceRecord() ? 1 : 0;
    EXPECT_EQ(faces, ref_.faces["polyface"]);
    EXPECT_EQ(mesh->Chains().size(), 6u); // every edge of the cube's faces is visible

    // The bulged circle is measured round: 64 chords to the turn.
    auto circle = Read("bulge_circle");
    auto* lw = dynamic_cast<CDxfPolyline*>(circle->GetEntities().GetAt(0));
    ASSERT_NE(lw, nullptr);
    ASSERT_EQ(lw->Chains().size(), 1u);
    EXPECT_EQ(lw->Chains()[0].size(), 65u);
}

TEST_F(EzdxfDrawings, EveryDrawingWrittenBackPassesTheOtherReader) {
    for (const char* name : {"block_base_point", "array_insert", "polyface", "bulge_circle",
                             "lwpolyline_elevation", "tilted_ocs", "mirrored", "text_blanks",
                             "unicode_escape", "ellipse_in_block", "dimension", "code_page_1252",
                             "code_page_1251", "code_page_1250"}) {
        SCOPED_TRACE(name);
        auto doc = Read(name);
        const std::string path = dir_ + "/back-" + name + ".dxf";
        {
            platform::AtomicFile file(path);
            AtomicOutputFile out(file);
            doc->WriteDxf(out);
            ASSERT_TRUE(file.Commit());
        }
        std::string out;
        EXPECT_EQ(RunPython(DXF_CHECK_SCRIPT, path, out), 0) << out;
    }
}

TEST_F(EzdxfDrawings, ReadAndWrittenBackDefinesEveryName) {
    // Line types beyond the fixed table, dimensions with and without their blocks, the layout
    // blocks of a newer file: written back, every name is defined and nothing is lost.
    const std::string src = dir_ + "/names.dxf";
    {
        auto doc = Read("block_base_point");
        auto* line = static_cast<CDxfLine*>(doc->GetEntities().Add(std::make_unique<CDxfLine>()));
        line->SetLineType("FENCELINE1");
        line->SetLayer("柵");
        auto* ins = static_cast<CDxfInsert*>(doc->GetEntities().Add(std::make_unique<CDxfInsert>()));
        ins->SetBlockName("NOT_IN_FILE");
        auto* dim =
            static_cast<CDxfDimension*>(doc->GetEntities().Add(std::make_unique<CDxfDimension>()));
        dim->SetExtLine2Point(CVector(100, 0, 0));
        dim->SetDefinitionPoint(CVector(100, 50, 0));
        platform::AtomicFile file(src);
        AtomicOutputFile out(file);
        doc->WriteDxf(out);
        ASSERT_TRUE(file.Commit());
        // The dimension keeps its own (empty) block name; the file names a block of its own.
        EXPECT_EQ(dim->GetBlockName(), "");
    }
    std::string out;
    EXPECT_EQ(RunPython(DXF_CHECK_SCRIPT, src, out), 0) << out;
    EXPECT_EQ(out.find("block " + Hex("*Model_Space")), std::string::npos) << out;
    EXPECT_NE(out.find("block " + Hex("BASE")), std::string::npos) << out;

    // Read back by ourselves, the dimension is bound to the block written for it.
    CDxfFile again;
    ASSERT_EQ(again.ReadDxf(src), kReadOk);
    auto* dim = dynamic_cast<CDxfDimension*>(again.GetEntities().GetAt(3));
    ASSERT_NE(dim, nullptr);
    ASSERT_NE(dim->GetBlock(), nullptr);
    again.UpdateExtents();
    EXPECT_NEAR(again.GetExtents().MaxY(), 54, 1e-9);
}

TEST(DxfForOtherReaders, JapaneseTextsLayersAndBlocksReadAsWritten) {
    CDxfFile doc;
    auto block = std::make_unique<CDxfBlock>();
    block->SetName("家具ソ表");
    auto* member = static_cast<CDxfText*>(block->GetEntities().Add(std::make_unique<CDxfText>()));
    member->SetText("椅子 ソファ");
    member->SetLayer("家具");
    member->SetHeight(10);
    doc.GetBlocks().push_back(std::move(block));
    auto* text = static_cast<CDxfText*>(doc.GetEntities().Add(std::make_unique<CDxfText>()));
    text->SetText("日本語の表示 ★");
    text->SetLayer("注記");
    text->SetHeight(20);
    auto* ins = static_cast<CDxfInsert*>(doc.GetEntities().Add(std::make_unique<CDxfInsert>()));
    ins->SetBlockName("家具ソ表");
    ins->SetLayer("家具");
    auto* oval = static_cast<CDxfEllipse*>(doc.GetEntities().Add(std::make_unique<CDxfEllipse>()));
    oval->SetMajorAxis(CVector(5, 0, 0));
    oval->SetRatio(0.5);
    oval->SetLayer("注記");
    doc.ResolveBlockReferences();

    const std::string path = TempDir() + "/japanese.dxf";
    platform::AtomicFile file(path);
    AtomicOutputFile out(file);
    doc.WriteDxf(out);
    ASSERT_TRUE(file.Commit());
    std::string report;
    ASSERT_EQ(RunPython(DXF_CHECK_SCRIPT, path, report), 0) << report;
    EXPECT_NE(report.find("text " + Hex("注記") + " " + Hex("日本語の表示 ★")), std::string::npos)
        << report;
    EXPECT_NE(report.find("text " + Hex("家具") + " " + Hex("椅子 ソファ")), std::string::npos)
        << report;
    EXPECT_NE(report.find("block " + Hex("家具ソ表")), std::string::npos) << report;
    EXPECT_NE(report.find("recovered " + Hex("家具ソ表")), std::string::npos) << report;

    // Our own reader gets the same texts back, the star through its escape.
    CDxfFile again;
    ASSERT_EQ(again.ReadDxf(path), kReadOk);
    EXPECT_EQ(static_cast<CDxfText*>(again.GetEntities().GetAt(0))->GetText(), "日本語の表示 ★");
    EXPECT_EQ(again.GetEntities().GetAt(0)->GetLayer(), "注記");
    EXPECT_NE(dynamic_cast<CDxfEllipse*>(again.GetEntities().GetAt(2)), nullptr);
}

TEST(DxfForOtherReaders, WholeEllipsesReadWholeHereAndThere) {
    // Parameters to six decimals, as other programs write them: a range within their rounding of
    // a whole turn is whole, anything shorter an arc.
    const struct {
        const char *start, *end;
        bool whole;
    } cases[] = {
        {"0.0", "6.283185", true},         {"1.000000", "7.283185", true},
        {"-3.141593", "3.141593", true},   {"0.0", "6.283185307179586", true},
        {"0.5", "0.5", true},              {"0.0", "6.2831", false},
        {"0.0", "3.141593", false},        {"0.0", "6.283175", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.end);
        CDxfFile doc;
        ASSERT_EQ(doc.ReadDxfData(dxftest::EntitiesSection(dxftest::Crlf(
                      {"  0", "ELLIPSE", " 10", "0.0", " 20", "0.0", " 11", "4.0", " 21", "0.0",
                       " 40", "0.5", " 41", c.start, " 42", c.end}))),
                  kReadOk);
        auto* e = dynamic_cast<CDxfEllipse*>(doc.GetEntities().GetAt(0));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->IsWhole(), c.whole);
    }

    // Our whole ellipse, its start off the axis, reads back as a whole turn in ezdxf and here.
    CDxfFile doc;
    auto* oval = static_cast<CDxfEllipse*>(doc.GetEntities().Add(std::make_unique<CDxfEllipse>()));
    oval->SetMajorAxis(CVector(5, 0, 0));
    oval->SetRatio(0.5);
    oval->SetStartParam(0.3);
    oval->SetEndParam(0.3 + 2 * M_PI);
    const std::string path = TempDir() + "/whole-ellipse.dxf";
    {
        platform::AtomicFile file(path);
        AtomicOutputFile out(file);
        doc.WriteDxf(out);
        ASSERT_TRUE(file.Commit());
    }
    std::string report;
    ASSERT_EQ(RunPython(DXF_CHECK_SCRIPT, path, report), 0) << report;
    double start = 0, end = 0;
    const std::size_t at = report.find("ellipse ");
    ASSERT_NE(at, std::string::npos) << report;
    ASSERT_EQ(std::sscanf(report.c_str() + at, "ellipse %lf %lf", &start, &end), 2) << report;
    EXPECT_NEAR(end - start, 2 * M_PI, 1e-12);
    CDxfFile again;
    ASSERT_EQ(again.ReadDxf(path), kReadOk);
    auto* back = dynamic_cast<CDxfEllipse*>(again.GetEntities().GetAt(0));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->IsWhole());
    EXPECT_NEAR(back->GetStartParam(), 0.3, 1e-9);
}

} // namespace
