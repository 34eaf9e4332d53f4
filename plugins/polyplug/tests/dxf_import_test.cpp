// DXF files read into the open drawing: each entity kind's figure, block references and
// dimensions expanded through their transforms, the unit ratio, the import command with its
// dialog and undo, and hostile files that must neither hang nor grow without bound.
#include "polyplugapp/CPolyplugApp.h"
#include "polyplugapp/CPolyplugDoc.h"
#include "polyplugapp/DxfImport.h"

#include "tltest/sandbox.h"

#include <polyplug/polygon.h>
#include <polyplug/text.h>
#include <qtforms/CommonDialogs.h>
#include <qtforms/RunModal.h>
#include <tlos/atomic_file.h>

#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace polyplug::app {
namespace {

// "code value" pairs as DXF lines.
std::string Dxf(std::initializer_list<const char*> blocks,
                std::initializer_list<const char*> entities) {
    std::string s;
    auto add = [&](std::initializer_list<const char*> items) {
        for (const char* i : items)
            s += std::string(i) + "\n";
    };
    if (blocks.size()) {
        add({"0", "SECTION", "2", "BLOCKS"});
        add(blocks);
        add({"0", "ENDSEC"});
    }
    add({"0", "SECTION", "2", "ENTITIES"});
    add(entities);
    add({"0", "ENDSEC", "0", "EOF"});
    return s;
}

class DxfImport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.CreateMainWindow());
        doc = app.Document();
        doc->m_dxf.inRatio = 1;
    }
    std::string Write(const std::string& text, const char* name = "in.dxf") {
        const std::string path = tltest::SandboxDir() + "/" + name;
        EXPECT_TRUE(platform::WriteFileAtomic(path, text));
        return path;
    }
    // The primitives the file adds, in drawing order.
    std::vector<mdPrimitive*> Read(const std::string& text) {
        EXPECT_EQ(ReadDxfIntoDrawing(Write(text)), 1);
        return All();
    }
    std::vector<mdPrimitive*> All() const {
        std::vector<mdPrimitive*> out;
        doc->m_drawing.ForEachAlive([&](mdPrimitive& p) { out.push_back(&p); });
        return out;
    }
    static std::vector<mdPoint> Points(mdPrimitive* p) {
        auto* l = dynamic_cast<mdPolyline*>(p);
        EXPECT_TRUE(l);
        return l ? l->Vertices() : std::vector<mdPoint>{};
    }

    CPolyplugApp app;
    CPolyplugDoc* doc = nullptr;
};

bool Near(const mdPoint& a, double x, double y) {
    return std::abs(a.x - x) < 1e-6 && std::abs(a.y - y) < 1e-6;
}

TEST_F(DxfImport, EntityFigures) {
    const auto prims = Read(Dxf(
        {},
        {
            "0",          "CIRCLE", "10", "0",     "20", "0",  "40",  "10",    "0",  "ARC",  "10",
            "0",          "20",     "0",  "40",    "1",  "50", "350", "51",    "10", "0",    "ARC",
            "10",         "0",      "20", "0",     "40", "1",  "50",  "0",     "51", "5",    "0",
            "LWPOLYLINE", "90",     "4",  "70",    "1",  "10", "0",   "20",    "0",  "10",   "1",
            "20",         "0",      "10", "1",     "20", "1",  "10",  "0",     "20", "1",    "0",
            "LWPOLYLINE", "90",     "4",  "70",    "0",  "10", "0",   "20",    "0",  "10",   "1",
            "20",         "0",      "10", "1",     "20", "1",  "10",  "0",     "20", "1",    "0",
            "SOLID",      "10",     "0",  "20",    "0",  "11", "1",   "21",    "0",  "12",   "0",
            "22",         "1",      "13", "0",     "23", "1",  "0",   "SOLID", "10", "0",    "20",
            "0",          "11",     "1",  "21",    "0",  "12", "0",   "22",    "1",  "13",   "1",
            "23",         "1",      "0",  "POINT", "10", "3",  "20",  "4",     "0",  "LINE", "62",
            "17",         "10",     "0",  "20",    "0",  "11", "1",   "21",    "0",
        }));
    ASSERT_EQ(prims.size(), 9u);
    const std::vector<mdPoint> circle = Points(prims[0]);
    ASSERT_EQ(circle.size(), 65u);
    EXPECT_TRUE(Near(circle.front(), 10, 0));
    EXPECT_TRUE(Near(circle.back(), 10, 0));
    EXPECT_FALSE(dynamic_cast<mdPolygon*>(prims[0])); // an open outline, not a polygon
    const std::vector<mdPoint> arc = Points(prims[1]);
    ASSERT_EQ(arc.size(), 4u); // -10 to 10 degrees: n = 3
    EXPECT_TRUE(Near(arc.front(), std::cos(-10 * M_PI / 180), std::sin(-10 * M_PI / 180)));
    EXPECT_TRUE(Near(arc.back(), std::cos(10 * M_PI / 180), std::sin(10 * M_PI / 180)));
    EXPECT_EQ(Points(prims[2]).size(), 2u); // a span below two steps: its end points
    EXPECT_EQ(Points(prims[3]).size(), 5u); // closed: the first vertex again
    EXPECT_EQ(Points(prims[4]).size(), 4u);
    auto* triangle = dynamic_cast<mdPolygon*>(prims[5]);
    ASSERT_TRUE(triangle);
    EXPECT_EQ(triangle->Vertices().size(), 3u);
    const std::vector<mdPoint> quad = Points(prims[6]);
    ASSERT_EQ(quad.size(), 4u); // corners 1, 2, 4, 3
    EXPECT_TRUE(Near(quad[2], 1, 1));
    EXPECT_TRUE(Near(quad[3], 0, 1));
    const std::vector<mdPoint> point = Points(prims[7]);
    ASSERT_EQ(point.size(), 5u);
    EXPECT_TRUE(Near(point[0], 2.8, 3.8));
    EXPECT_TRUE(Near(point[2], 3.2, 4.2));
    for (mdPrimitive* p : prims) {
        EXPECT_EQ(p->GetLayer(), 0); // the import layer, "下絵"
        EXPECT_EQ(p->GetGroup(), 0);
    }
    EXPECT_EQ(dynamic_cast<mdPolyline*>(prims[8])->GetLineColor(), 0x0000FFu); // colour 17 is 1
    EXPECT_EQ(DxfImportColor(256), 0u);
}

TEST_F(DxfImport, BlockReferencesLandTheirBasePointOnTheInsertionPoint) {
    const auto prims = Read(
        Dxf({"0",  "BLOCK", "2",  "B", "10", "5", "20", "5",  "0", "LINE",
             "10", "5",     "20", "5", "11", "5", "21", "15", "0", "ENDBLK"},
            {"0",   "INSERT", "2",      "B",  "10",   "100", "20", "0",  "0",      "INSERT", "2",
             "B",   "10",     "100",    "20", "0",    "50",  "90", "0",  "INSERT", "2",      "B",
             "10",  "0",      "20",     "0",  "70",   "2",   "71", "3",  "44",     "10",     "45",
             "100", "0",      "INSERT", "2",  "NONE", "10",  "0",  "20", "0"}));
    ASSERT_EQ(prims.size(), 2u + 6u);
    std::vector<mdPoint> l = Points(prims[0]);
    EXPECT_TRUE(Near(l[0], 100, 0));
    EXPECT_TRUE(Near(l[1], 100, 10));
    l = Points(prims[1]);
    EXPECT_TRUE(Near(l[0], 100, 0));
    EXPECT_TRUE(Near(l[1], 90, 0));
    // Columns by 10 and rows by 100 from the insertion point.
    l = Points(prims[7]);
    EXPECT_TRUE(Near(l[0], 10, 200));
}

TEST_F(DxfImport, TextsTakeTheirJustificationAndTheUnitRatioScalesEverything) {
    doc->m_dxf.inRatio = 1000; // metres
    const auto prims =
        Read(Dxf({}, {
                         "0",  "LINE", "10", "0",   "20", "0", "11", "1", "21", "0",
                         "0",  "TEXT", "1",  "mid", "40", "2", "10", "0", "20", "0",
                         "11", "4",    "21", "6",   "72", "1", "73", "2", "0",  "TEXT",
                         "1",  "left", "40", "2",   "10", "1", "20", "1",
                     }));
    ASSERT_EQ(prims.size(), 3u);
    const std::vector<mdPoint> line = Points(prims[0]);
    EXPECT_TRUE(Near(line[1], 1000, 0));
    auto* centred = dynamic_cast<mdString*>(prims[1]);
    ASSERT_TRUE(centred);
    EXPECT_EQ(centred->m_text, "mid");
    EXPECT_EQ(centred->m_height, 2000);
    EXPECT_EQ(centred->m_alignment, 1); // centred, aligned at its top
    EXPECT_TRUE(Near(centred->m_position, 4000, 7000))
        << centred->m_position.x << "," << centred->m_position.y;
    auto* left = dynamic_cast<mdString*>(prims[2]);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->m_alignment, 0x20); // left, aligned at its bottom
    EXPECT_TRUE(Near(left->m_position, 1000, 1000));
    EXPECT_EQ(left->m_fontName, "ＭＳ ゴシック");
}

// The command: the dialog's file, layer and unit, one undo step, and a failed read undone.
TEST_F(DxfImport, CommandReadsOnTheChosenLayerAsOneUndoStep) {
    const std::string good = Write(Dxf({}, {"0", "LINE", "10", "0", "20", "0", "11", "2", "21", "0",
                                            "0", "POINT", "10", "1", "20", "1"}));
    const std::string bad = Write("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n", "bad.dxf");
    std::string path;
    int layer = 1;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "CDxfInFileDialog");
        d.findChild<QLineEdit*>("path")->setText(QString::fromStdString(path));
        d.findChild<QComboBox*>("layer")->setCurrentIndex(layer);
        d.findChild<QPushButton*>("1")->click();
        return d.result();
    });
    path = good;
    doc->OnReadDxf();
    std::vector<mdPrimitive*> prims = All();
    ASSERT_EQ(prims.size(), 2u);
    EXPECT_EQ(prims[0]->GetLayer(), 1);
    EXPECT_EQ(app.m_settings.dxfInputLayer, 1);
    EXPECT_EQ(app.m_settings.dirDxf, tltest::SandboxDir());
    EXPECT_TRUE(doc->IsModified());
    doc->OnUndo();
    EXPECT_TRUE(All().empty()); // the whole import was one step

    doc->OnRedo();
    ASSERT_EQ(All().size(), 2u);
    path = bad;
    doc->OnReadDxf();
    EXPECT_EQ(All().size(), 2u); // a file the library cannot read leaves the drawing as it was

    // A ratio of 0 disables the command: no dialog.
    doc->m_dxf.inRatio = 0;
    path = good;
    doc->OnReadDxf();
    EXPECT_EQ(All().size(), 2u);
}

// The JW_CAD dialog takes any name typed into it, as an open dialog that only hides the
// read-only box does: a file that is not there is read as a file the library cannot read (the
// drawing stays, nothing is said), and its folder becomes the next dialog's.
TEST_F(DxfImport, AJwCadNameThatIsNotThereIsTakenAndReadsAsNothing) {
    const std::string folder = tltest::SandboxDir() + "/plans";
    std::filesystem::create_directories(folder);
    const std::string missing = folder + "/gone.jwc";
    QString title;
    // The dialog as the program shows it, driven below.
    ui::ScopedCommonDialogResponder shown(&ui::ShowQtCommonDialog);
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto* files = qobject_cast<QFileDialog*>(&d);
        EXPECT_NE(files, nullptr);
        if (!files)
            return int(QDialog::Rejected);
        title = files->windowTitle();
        // A dialog that wants an existing file would refuse the name and stay.
        if (files->fileMode() != QFileDialog::AnyFile)
            return int(QDialog::Rejected);
        files->selectFile(QString::fromStdString(missing));
        d.accept(); // the dialog's own accepting, as its Open button does
        return d.result();
    });
    doc->OnReadJwCad();
    EXPECT_EQ(title, "JW_CADファイルを読み込む");
    EXPECT_EQ(app.m_settings.dirJwCad, folder);
    EXPECT_TRUE(All().empty());
}

TEST_F(DxfImport, NestedArraysStayBounded) {
    // A 1000 × 1000 array of A, which holds a 1000 × 1000 array of B, a line, and a reference
    // to itself: 10^12 lines as written.
    const auto prims =
        Read(Dxf({"0",  "BLOCK",  "2",  "B", "10", "0", "20", "0",    "0",  "LINE",
                  "10", "0",      "20", "0", "11", "1", "21", "0",    "0",  "ENDBLK",
                  "0",  "BLOCK",  "2",  "A", "10", "0", "20", "0",    "0",  "INSERT",
                  "2",  "B",      "10", "0", "20", "0", "70", "1000", "71", "1000",
                  "0",  "INSERT", "2",  "A", "10", "0", "20", "0",    "0",  "ENDBLK"},
                 {"0",    "INSERT", "2",    "A",  "10", "0",  "20", "0",  "70", "1000", "71",
                  "1000", "0",      "LINE", "10", "0",  "20", "0",  "11", "1",  "21",   "0"}));
    EXPECT_EQ(prims.size(), 2000000u);
}

TEST_F(DxfImport, ArcsOfHugeAnglesComeInAsAtMostOneTurn) {
    // Start and end angles, and the chords of the outline.
    struct Case {
        const char* start;
        const char* end;
        std::size_t points;
    } cases[] = {
        {"1e300", "0", 2},          // a turn at a time would never bring the start below
        {"-1e300", "1e300", 65},    // a sweep no int counts in chords: the one circle
        {"1.7e308", "-1.7e308", 2}, // past the largest number apart
        {"0", "1e20", 65},
        {"1070", "10", 4}, // two turns and -10 degrees: the arc of 20 degrees
        {"0", "720", 65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " to " + c.end);
        const std::size_t before = All().size();
        const auto prims = Read(
            Dxf({}, {"0", "ARC", "10", "0", "20", "0", "40", "1", "50", c.start, "51", c.end}));
        ASSERT_EQ(prims.size(), before + 1);
        const std::vector<mdPoint> pts = Points(prims.back());
        EXPECT_EQ(pts.size(), c.points);
        for (const mdPoint& q : pts)
            EXPECT_NEAR(std::hypot(q.x, q.y), 1, 1e-6);
    }
}

} // namespace
} // namespace polyplug::app
