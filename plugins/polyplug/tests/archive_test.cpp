// The parameter file: what a new document writes, the round trip of a drawing, files of older
// versions laid out field by field, and damaged or hostile files, which must end in the
// archive's error with nothing half-read left in the drawing.
#include "polyplugapp/CPolyplugApp.h"
#include "polyplugapp/CPolyplugDoc.h"
#include "drawing_helpers.h"

#include "tltest/responders.h"
#include "tltest/sandbox.h"

#include <classlib/archive.h>
#include <polyplug/color.h>
#include <polyplug/group.h>
#include <polyplug/layer.h>
#include <polyplug/lights.h>
#include <polyplug/part_master.h>
#include <polyplug/polygon.h>
#include <tlos/atomic_file.h>
#include <tlos/msgbox.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace polyplug::app {
namespace {

using classlib::CArchive;
using classlib::CArchiveException;

class Archive : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.CreateMainWindow());
        doc = app.Document();
    }

    mdPolygon* AddSquare(double x, int layer = 1, int group = 0) {
        return test::AppendSquare(doc->m_drawing, x, 0, 100, layer, group);
    }
    std::vector<mdPolygon*> Polygons() const { return test::AliveOf<mdPolygon>(doc->m_drawing); }
    std::string Store() {
        CArchive ar;
        doc->Serialize(ar);
        return ar.Data();
    }
    // Reads the bytes; every byte must be taken.
    void Load(const std::string& bytes) {
        CArchive ar(bytes);
        doc->Serialize(ar);
        EXPECT_TRUE(ar.AtEnd()) << ar.Remaining() << " bytes left";
    }
    // The new-document step reading `bytes` as the parameter file.
    void StartWith(const std::string& bytes) {
        app.m_paramPath = tltest::SandboxDir() + "/~QWPLG.QWP";
        ASSERT_TRUE(platform::WriteFileAtomic(app.m_paramPath, bytes));
        app.OnFileNew();
    }

    CPolyplugApp app;
    CPolyplugDoc* doc = nullptr;
};

std::int32_t Int32At(const std::string& b, std::size_t at) {
    std::int32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

TEST_F(Archive, NewDocumentWritesTheEmptyLayout) {
    const std::string bytes = Store();
    CArchive in(bytes);
    std::int32_t version = 0;
    in >> version;
    EXPECT_EQ(version, 20);
    const char* names[12] = {"下絵", "床・壁・柱", "建具", "備品", "小物", "天井",
                             "TEL",  "LAN",        "電源", "10",   "11",   "12"};
    for (const char* name : names) {
        std::unique_ptr<mdLayer> l(ReadLayer(in));
        ASSERT_TRUE(l);
        EXPECT_EQ(l->m_name, name);
    }
    std::unique_ptr<md3DViewPointArray> vp(in.ReadObjectAs<md3DViewPointArray>());
    std::unique_ptr<md3DLightArray> lights(in.ReadObjectAs<md3DLightArray>());
    EXPECT_EQ(vp->GetSize(), 0);
    EXPECT_EQ(lights->GetSize(), 2);
    // The tail: no polygon records, no underlay.
    EXPECT_EQ(Int32At(bytes, bytes.size() - 8), 0);
    EXPECT_EQ(Int32At(bytes, bytes.size() - 4), 0);
    Load(bytes);
}

TEST_F(Archive, DrawingRoundTripsWithRenumberedGroupsAndItsPolygonSettings) {
    mdPolygon* a = AddSquare(0, 1, 5);
    a->thickness = 150;
    a->zPosition = 20;
    a->chamferMode = 1;
    a->chamferEdges = 2;
    a->chamferSize = 7;
    a->bevelWidth = 3;
    a->smooth = 1;
    AddSquare(200, 1, 9);
    mdPolygon* hidden = AddSquare(400, 3, 9);
    hidden->thickness = 999;
    doc->m_layers[3]->m_shown = doc->m_layers[3]->m_shown2 = 0;
    doc->m_autoScale = 1;
    doc->m_fadeOtherLayers = false;
    doc->m_tableB[30] = 77;
    doc->m_fileProperties[16] = "最後";
    doc->m_grid.m_pitch = 12.5;
    doc->m_attr.textSize = 33;

    const std::string bytes = Store();
    // The drawing in memory is renumbered as the file stores it.
    std::vector<mdPolygon*> polys = Polygons();
    ASSERT_EQ(polys.size(), 3u);
    EXPECT_EQ(polys[0]->GetGroup(), 1);
    EXPECT_EQ(polys[1]->GetGroup(), 2);
    EXPECT_EQ(polys[2]->GetGroup(), 2);
    EXPECT_EQ(mdGroup::GetNextGroupId(), 3);
    // Automatic scale on is stored inverted: where the two files differ, on writes 0, off 1.
    doc->m_autoScale = 0;
    const std::string off = Store();
    doc->m_autoScale = 1;
    ASSERT_EQ(off.size(), bytes.size());
    std::size_t at = 0;
    while (at < bytes.size() && bytes[at] == off[at])
        ++at;
    ASSERT_LT(at, bytes.size());
    EXPECT_EQ(bytes[at], 0);
    EXPECT_EQ(off[at], 1);
    EXPECT_EQ(bytes.substr(at + 1), off.substr(at + 1));

    app.OnFileNew();
    ASSERT_TRUE(Polygons().empty());
    doc->m_attr.textSize = 8; // the user's text attributes, which the file must not change
    doc->m_autoScale = 0;
    mdGroup::SetNextGroupId(50);
    Load(bytes);
    polys = Polygons();
    ASSERT_EQ(polys.size(), 3u);
    EXPECT_EQ(polys[0]->thickness, 150);
    EXPECT_EQ(polys[0]->zPosition, 20);
    EXPECT_EQ(polys[0]->chamferMode, 1);
    EXPECT_EQ(polys[0]->chamferEdges, 2);
    EXPECT_EQ(polys[0]->chamferSize, 7);
    EXPECT_EQ(polys[0]->bevelWidth, 3);
    EXPECT_EQ(polys[0]->smooth, 1);
    EXPECT_EQ(polys[1]->thickness, 100);
    // The polygon on the hidden layer had no record: a new polygon's settings.
    EXPECT_EQ(polys[2]->thickness, mdPolygon().thickness);
    EXPECT_EQ(polys[1]->GetGroup(), 2);
    EXPECT_EQ(mdGroup::GetNextGroupId(), 3);
    EXPECT_FALSE(doc->m_layers[3]->IsShown());
    EXPECT_EQ(doc->m_autoScale, 1);
    EXPECT_FALSE(doc->m_fadeOtherLayers);
    EXPECT_EQ(doc->m_tableB[30], 77);
    EXPECT_EQ(doc->m_fileProperties[16], "最後");
    EXPECT_EQ(doc->m_grid.m_pitch, 12.5);
    EXPECT_EQ(doc->m_attr.textSize, 8);
}

// A parameter file of `version` laid out field by field as that version wrote it, with values
// a reader can tell from a new document's.
std::string OldFile(CPolyplugApp& app, CPolyplugDoc& doc, int version) {
    CArchive ar;
    const auto from = [&](int v) { return version >= v; };
    ar << std::int32_t(version);
    // Older files store four, seven and one more: twelve records either way.
    std::vector<std::unique_ptr<mdLayer>> layers;
    for (int i = 0; i < 12; ++i) {
        layers.push_back(std::make_unique<mdLayer>("L" + std::to_string(i), 1, 1, 0));
        ar << static_cast<const classlib::CObject*>(layers.back().get());
    }
    if (from(3)) {
        md3DLightArray one;
        one.Add(std::make_unique<md3DLight>());
        ar << static_cast<const classlib::CObject*>(&doc.m_viewPoints);
        ar << static_cast<const classlib::CObject*>(&one);
    }
    ar << 50.0; // scale
    if (from(2)) {
        ar << 1.0 << 2.0 << 40.0;
        ar << std::int32_t(8) << std::int32_t(1);
        ar << 10.0 << 11.0 << 12.0 << 13.0 << 5.0 << 6.0 << 420.0 << 297.0;
        ar << std::int32_t(0) << std::int32_t(0);
        ar << std::int32_t(1) << std::int32_t(2) << std::int32_t(0x111111) << std::int32_t(0x222222);
        if (from(16))
            ar << 0.0 << 0.0;
        ar << std::int32_t(9) << 1.0 << 2.0 << std::int32_t(0) << 1.0 << 1.0 << 1.0 << 1.0
           << 3.0 << 4.0 << std::string("題");
        ar << std::int32_t(-12) << std::int32_t(0) << std::int32_t(0) << std::int32_t(0)
           << std::int32_t(400);
        for (int i = 0; i < 8; ++i)
            ar << std::uint8_t(i == 3 ? 128 : 0);
        ar << std::string("ＭＳ 明朝") << std::int32_t(0) << std::int32_t(0);
        if (from(13))
            ar << std::int32_t(300);
    }
    if (from(5)) {
        ar << std::int32_t(0);
        for (int i = 0; i < 32; ++i)
            ar << std::uint8_t(1);
        ar << std::int32_t(0); // automatic scale on
        for (int i = 0; i < 31; ++i)
            ar << std::int32_t(2);
        for (int i = 0; i < 32; ++i)
            ar << 3.0;
    }
    ar << 250.0 << std::int32_t(1) << std::int32_t(2) << std::int32_t(0x333333);
    ar << std::int32_t(1) << std::int32_t(1);
    if (from(8))
        ar << std::int32_t(1);
    if (from(18))
        ar << std::int32_t(1);
    // Current attributes (ignored by the reader).
    ar << std::uint8_t(1) << std::uint8_t(1) << std::int32_t(1) << std::uint8_t(1) << std::uint8_t(1)
       << std::int32_t(1) << 99.0 << 1.0 << std::uint8_t(1) << std::uint8_t(1) << std::int32_t(1)
       << std::string("ＭＳ ゴシック");
    ar << 2700.0;
    ar << std::int32_t(0) << std::int32_t(0) << 0.0 << 0.0 << 0.0 << 0.0 << std::int32_t(0)
       << std::int32_t(0);
    ar << std::uint8_t(0) << std::uint8_t(0) << std::int32_t(0) << std::uint8_t(0) << std::uint8_t(0)
       << std::int32_t(0) << 0.0 << 0.0 << std::int32_t(0) << std::int32_t(0) << std::string("床");
    if (from(11)) {
        ar << std::uint8_t(0) << std::uint8_t(0) << std::int32_t(0) << std::uint8_t(0)
           << std::uint8_t(0) << std::int32_t(0);
        if (from(12))
            ar << std::int32_t(0);
        ar << 0.0 << 0.0 << std::int32_t(0) << std::int32_t(0) << std::string("天井");
        ar << std::int32_t(7) << std::int32_t(4);
        ar << std::uint8_t(0) << std::uint8_t(0) << std::int32_t(0) << std::uint8_t(0)
           << std::uint8_t(0) << std::int32_t(0) << std::int32_t(0) << 0.0 << 0.0 << std::int32_t(0);
    }
    if (from(14)) {
        ar << std::int32_t(19); // two past the document's slots
        for (int i = 0; i < 19; ++i)
            ar << std::string("p" + std::to_string(i));
    }
    if (from(15))
        ar << std::string("床2");
    ar << static_cast<const classlib::CObject*>(&app.GetColorArray());
    ar << static_cast<const classlib::CObject*>(&doc.m_drawing);
    if (from(7))
        ar << static_cast<const classlib::CObject*>(&doc.m_partMasters);
    if (from(19))
        ar << std::int32_t(0x444444);
    if (from(20)) {
        int n = 0;
        doc.m_drawing.ForEachAlive([&](mdPrimitive&) { ++n; });
        ar << std::int32_t(n);
        for (int i = 0; i < n; ++i)
            ar << 250.0 << 5.0 << std::int32_t(2) << std::int32_t(0) << 5.0 << 30.0
               << std::int32_t(0);
    }
    ar << std::int32_t(0);
    return ar.Data();
}

TEST_F(Archive, OlderVersionsTakeTheirDefaultsForWhatTheyLack) {
    struct Case {
        int version;
        bool fade, autoScale;
        int hideFloors, counter, nextGroup;
        double thickness, tableC;
        std::size_t lights;
        const char* layer4;
        std::uint32_t color2;
    };
    const Case cases[] = {
        // version 4: no fade flag, tables or automatic scale; lights before 10 are the defaults.
        {4, true, false, 0, 1, 1, 100, 0, 2, "天井", 0},
        {7, false, true, 0, 1, 1, 100, 3, 2, "天井", 0},
        {11, false, true, 1, 7, 4, 100, 3, 1, "天井", 0},
        {20, false, true, 1, 7, 4, 250, 3, 1, "L4", 0x444444},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        app.OnFileNew();
        AddSquare(0);
        AddSquare(300);
        doc->m_attr.lineColor = 0;
        const std::string bytes = OldFile(app, *doc, c.version);
        app.OnFileNew();
        doc->m_floorLock = 1;
        SetDrawingCounter(1);
        mdGroup::SetNextGroupId(1);
        Load(bytes);
        EXPECT_EQ(doc->m_fadeOtherLayers, c.fade);
        EXPECT_EQ(doc->m_autoScale != 0, c.autoScale);
        EXPECT_EQ(doc->m_tableC[31], c.tableC);
        EXPECT_EQ(doc->m_floorLock, c.hideFloors);
        EXPECT_EQ(doc->m_counter, c.counter);
        EXPECT_EQ(mdGroup::GetNextGroupId(), c.nextGroup);
        EXPECT_EQ(static_cast<std::size_t>(doc->m_lights.GetSize()), c.lights);
        EXPECT_EQ(doc->m_layers[4]->m_name, c.layer4);
        EXPECT_EQ(doc->m_attr.lineColor2, c.color2);
        EXPECT_EQ(doc->m_layers[5]->m_name, c.version >= 12 ? "L5" : "L4");
        // Automatic scale fits the paper to the drawing; otherwise the file's scale stands.
        if (!c.autoScale) {
            EXPECT_EQ(doc->m_drawingScale, 50);
        }
        EXPECT_EQ(doc->m_paper.width, 420);
        const std::vector<mdPolygon*> polys = Polygons();
        ASSERT_EQ(polys.size(), 2u);
        EXPECT_EQ(polys[1]->thickness, c.thickness);
        if (c.version >= 14) {
            EXPECT_EQ(doc->m_fileProperties[16], "p16"); // the two surplus texts are dropped
        }
    }
}

// A file from before the paper was stored: the sheet and the 3D print take the first versions'
// values, and what those versions did not name (the 3D print's orientation and resolution) stays
// as the document has it.
TEST_F(Archive, AFileWithoutPaperTakesTheFirstVersionsSheet) {
    const std::string bytes = OldFile(app, *doc, 1);
    mdPaper& p = doc->m_paper;
    Print3DValues& q = doc->m_print3D;
    p.paperType = 8;
    p.portrait = 1;
    p.marginLeft = p.marginBottom = 7;
    p.width = p.height = 100;
    q.paperType = 8;
    q.portrait = 1;
    q.resolution = 300;
    q.width = q.marginTop = q.titleX = 5;
    q.titleText = "題";
    q.font.height = 20;
    q.font.faceName = "ＭＳ 明朝";
    q.titleColor = 0x123456;
    Load(bytes);
    EXPECT_EQ(p.paperType, 9);
    EXPECT_EQ(p.portrait, 0);
    EXPECT_EQ(p.marginLeft, 25);
    EXPECT_EQ(p.marginBottom, 25);
    EXPECT_EQ(p.width, 297);
    EXPECT_EQ(p.height, 210);
    EXPECT_EQ(p.paperPenStyle, 0);
    EXPECT_EQ(p.printPenStyle, 3);
    EXPECT_EQ(q.paperType, 9);
    EXPECT_EQ(q.width, 0);
    EXPECT_EQ(q.marginTop, 0);
    EXPECT_EQ(q.titleX, 0);
    EXPECT_EQ(q.titleText, "");
    EXPECT_EQ(q.font.height, -9);
    EXPECT_EQ(q.font.charSet, 128);
    EXPECT_EQ(q.font.faceName, "ＭＳ Ｐゴシック");
    EXPECT_EQ(q.titleColor, 0);
    EXPECT_EQ(q.portrait, 1);
    EXPECT_EQ(q.resolution, 300);
}

TEST_F(Archive, ThePaperTakesTheSizeOfTheSheetThePrinterSettingsName) {
    doc->m_paper.paperType = 8; // A3, upright, stored with a size that is not A3's
    doc->m_paper.portrait = 1;
    doc->m_paper.width = doc->m_paper.height = 100;
    const std::string a3 = Store();
    doc->m_paper.paperType = 0; // a sheet of its own size
    doc->m_paper.width = 123.4;
    doc->m_paper.height = 56.7;
    const std::string own = Store();

    // Without printer settings the drawing keeps the size it stored.
    Load(a3);
    EXPECT_EQ(doc->m_paper.width, 100);
    EXPECT_EQ(doc->m_paper.height, 100);

    CPolyplugApp::SetPrinterProbe([] { return true; });
    app.InitPrinterDefaults();
    Load(a3);
    EXPECT_NEAR(doc->m_paper.width, 297, 0.05);
    EXPECT_NEAR(doc->m_paper.height, 420, 0.05);
    ASSERT_TRUE(app.GetDevMode().has_value());
    EXPECT_EQ(app.GetDevMode()->paperSize, 8);
    EXPECT_EQ(app.GetDevMode()->orientation, PrinterDevMode::DMORIENT_PORTRAIT);
    Load(own);
    EXPECT_NEAR(doc->m_paper.width, 123.4, 1e-9);
    EXPECT_NEAR(doc->m_paper.height, 56.7, 1e-9);
    EXPECT_EQ(app.GetDevMode()->paperSize, 0);

    // A new document hands its paper (A4 across by default) to the printer settings.
    app.SetPaper(8, {}, true);
    {
        CPolyplugDoc fresh;
        EXPECT_EQ(app.GetDevMode()->paperSize, fresh.m_paper.paperType);
        EXPECT_NEAR(fresh.m_paper.width, fresh.m_paper.portrait ? 210 : 297, 0.05);
    }
    CPolyplugApp::SetPrinterProbe(nullptr);
}

TEST_F(Archive, NewerVersionIsRefusedWithItsMessage) {
    AddSquare(0);
    std::string bytes = Store();
    bytes[0] = 21;
    tltest::MessageBoxScript boxes({platform::IDOK});
    StartWith(bytes);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text,
              "現在使用中のプログラムより、新しいバージョンのプログラムで\r\n"
              "作成されたファイルです。読み込みを続行できません。");
    EXPECT_TRUE(Polygons().empty());
}

TEST_F(Archive, DamagedFilesEndInTheArchiveErrorAndAnEmptyDrawing) {
    AddSquare(0, 1, 2);
    AddSquare(200);
    doc->m_fileProperties[0] = "名前";
    const std::string good = Store();

    // Cut anywhere: the reader stops with the archive's error, never past the bytes.
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        app.OnFileNew();
        CArchive ar(std::string_view(good).substr(0, cut));
        EXPECT_THROW(doc->Serialize(ar), CArchiveException) << "cut at " << cut;
    }

    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string counts = good;
    // The polygon record count, just before the underlay flag: far past the file.
    const std::size_t nAt = good.size() - 4 - 2 * 44 - 4;
    ASSERT_EQ(Int32At(good, nAt), 2);
    const std::int32_t huge = 0x7FFFFFFF;
    std::memcpy(counts.data() + nAt, &huge, 4);
    // A layer in the viewpoints' place: a foreign class.
    CArchive foreign;
    foreign << std::int32_t(20);
    std::vector<std::unique_ptr<mdLayer>> thirteen;
    for (int i = 0; i < 13; ++i) {
        thirteen.push_back(std::make_unique<mdLayer>("x" + std::to_string(i), 1, 1, 0));
        foreign << static_cast<const classlib::CObject*>(thirteen.back().get());
    }
    // Layer slot two a reference back to slot one: one object owned twice.
    CArchive twice;
    twice << std::int32_t(20);
    const mdLayer shared("共有", 1, 1, 0);
    for (int i = 0; i < 12; ++i)
        twice << static_cast<const classlib::CObject*>(&shared);
    // A square's corner at x 1234.5 read as NaN or infinite.
    AddSquare(1234.5);
    const std::string corner = Store();
    auto withX = [&](double x) {
        std::string bytes = corner;
        const double was = 1234.5;
        const std::size_t at = bytes.find(std::string(reinterpret_cast<const char*>(&was), 8));
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos)
            std::memcpy(bytes.data() + at, &x, 8);
        return bytes;
    };
    const Case cases[] = {
        {"polygon count past the file", counts},
        {"NaN coordinate", withX(std::nan(""))},
        {"infinite coordinate", withX(-HUGE_VAL)},
        {"foreign class", foreign.Data()},
        {"back reference", twice.Data()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tltest::MessageBoxScript boxes({platform::IDOK});
        StartWith(c.bytes);
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_NE(boxes.requests()[0].text.find("は壊れているため、読み込めませんでした。"),
                  std::string::npos);
        EXPECT_TRUE(Polygons().empty());
        for (const auto& l : doc->m_layers) {
            ASSERT_TRUE(l);
            EXPECT_NE(l->m_name, "共有"); // a half-read layer set is never installed
        }
    }
}

// Random damage to a valid file: every read ends in the archive's error or a whole document,
// never outside the bytes, in a loop or with memory a count made up.
TEST_F(Archive, MutatedFilesNeverBreakTheReader) {
    AddSquare(0, 1, 3);
    AddSquare(200, 2, 3);
    AddSquare(400, 4);
    doc->m_fileProperties[5] = "五";
    const std::string seed = Store();
    std::mt19937 rng(52);
    int refused = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string b = seed;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = rng() % b.size();
            switch (rng() % 4) {
            case 0:
                b[at] = static_cast<char>(b[at] ^ (1u << (rng() % 8)));
                break;
            case 1:
                b[at] = static_cast<char>(rng());
                break;
            case 2:
                b.erase(at, 1 + rng() % 8);
                break;
            default:
                b.insert(at, std::string(1 + rng() % 4, static_cast<char>(0xFF)));
                break;
            }
            if (b.empty())
                b = "x";
        }
        app.OnFileNew();
        tltest::MessageBoxScript boxes({platform::IDOK}); // a version past 20 asks once
        try {
            CArchive ar(b);
            doc->Serialize(ar);
        } catch (const std::exception&) {
            ++refused;
        }
    }
    EXPECT_GT(refused, 0);
}

// The program's boxes that ask for no caption of their own, the class library's among them,
// carry the application name from the moment the application object exists.
TEST(PolyplugApp, ABoxWithoutACaptionCarriesTheApplicationName) {
    platform::SetProgramTitle("");
    {
        CPolyplugApp app;
        tltest::MessageBoxScript boxes({platform::IDOK});
        platform::ShowMessageBox("x", platform::MB_OK, "");
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].title, kAppName);
    }
    platform::SetProgramTitle("");
}

} // namespace
} // namespace polyplug::app
