// The property command on polygons (the dialog that fits the selection, its chamfer and bevel
// limits, a multiple change by its flags) and the distance command's result.
#include "polyplugapp/CMainFrame.h"
#include "polyplugapp/CPolyplugApp.h"
#include "polyplugapp/CPolyplugDoc.h"
#include "polyplugapp/CPolyplugView.h"
#include "polyplugapp/CommandIds.h"
#include "polyplugapp/Dialogs.h"
#include "polyplugapp/Modes.h"
#include "polyplugapp/Properties.h"
#include "polyplugapp/PropertyDialogs.h"

#include "drawing_helpers.h"

#include <polyplug/ceiling.h>
#include <polyplug/color_dialog.h>
#include <polyplug/dimension.h>
#include <polyplug/door.h>
#include <polyplug/floor.h>
#include <polyplug/part.h>
#include <polyplug/part_master.h>
#include <polyplug/pillar.h>
#include <polyplug/polygon.h>
#include <polyplug/registry_utils.h>
#include <polyplug/string_dialog.h>
#include <polyplug/text.h>
#include <polyplug/wall.h>
#include <qtforms/RunModal.h>
#include <tlos/registry.h>
#include <tltest/responders.h>
#include <tltest/sandbox.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QListWidget>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <fstream>

namespace polyplug::app {
namespace {

// Gives each test its own application, main window and document. A test adds primitives, selects
// them, refreshes the command state, installs a ScopedModalRunner that plays the user, and then
// issues the command. The runner has to exist before the command, because the dialog opens and
// closes inside OnCommand.
class Properties : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.CreateMainWindow());
        doc = app.Document();
    }
    // Computes and stores the primitive's bounds before appending it, and returns the same pointer
    // so that a selection call can be chained. Adding this way leaves no undo step: the cancel
    // tests expect CanUndo() to be false straight after it.
    template <class T> T* Add(T* p) {
        mdRect r;
        p->CalcBoundRect(r, nullptr);
        p->SetBoundRect(r);
        doc->m_drawing.Append(p);
        return p;
    }
    // The polygon starts with line colour 0 and thickness 100; the multiple change test relies on
    // both when it checks what was kept and what undo restores.
    mdPolygon* Polygon(std::vector<mdPoint> pts) {
        return Add(new mdPolygon(0, 0, 0, 1, 0, 0, pts, 1, 0));
    }
    // A part of a 600 × 300 master of the document, not yet in the drawing.
    mdPart* PartOfNewMaster() {
        auto* master = new mdPartMaster;
        master->m_frame = mdRect(0, 0, 600, 300);
        // The master is put in the document's list before the part refers to it. Its 600 × 300
        // frame is what gives the part its size.
        doc->m_partMasters.Add(master);
        auto* part = new mdPart;
        part->SetMaster(master);
        return part;
    }
    // A horizontal line on layer 1 from the origin, so its length is exactly the argument. The
    // distance test adds up such lengths.
    mdPolyline* Line(double length) {
        auto* l = new mdPolyline(0, 0, 0, 1, 0);
        l->AddVertex({0, 0});
        l->AddVertex({length, 0});
        return Add(l);
    }

    CPolyplugApp app;
    // Borrowed from app and set in SetUp once the main window exists; the tests do not delete it.
    CPolyplugDoc* doc = nullptr;
};

TEST_F(Properties, ChamferAndBevelLimitsFollowTheOutline) {
    mdPolygon* square = Polygon({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    EXPECT_NEAR(PolygonChamferLimit(*square), 70.71, 0.01);
    // The limit is one less than half the side: 1000 / 2 - 1 = 499.
    EXPECT_DOUBLE_EQ(PolygonBevelLimit(*square), 499);
    mdPolygon* triangle = Polygon({{0, 0}, {800, 0}, {0, 300}});
    // The thinnest width here is the shorter leg, 300, and not the height over the hypotenuse,
    // which would be 800 × 300 / 854.4 = 280.9.
    EXPECT_DOUBLE_EQ(GetPolygonThinnestWidth(*triangle), 300);
    // An L of arms 50 wide in a 1000 × 1000 box: the arm, not the box.
    mdPolygon* ell = Polygon({{0, 0}, {1000, 0}, {1000, 50}, {50, 50}, {50, 1000}, {0, 1000}});
    EXPECT_NEAR(GetPolygonThinnestWidth(*ell), 50, 1e-4);
}

TEST_F(Properties, OneSquareOpensTheRectangleDialogWithItsSides) {
    mdPolygon* square = Polygon({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    square->SelectMarked();
    doc->RefreshCommandState();
    // The dialog's values are copied out while it is open, because the dialog is gone by the time
    // the command returns.
    PolygonValues seen;
    // The rectangle dialog is expected since the outline has four vertices with right angles; the
    // cast gives access to the values the command filled in, which are the sides and both limits
    // for this outline.
    ui::ScopedModalRunner runner([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "mdSingleBrushRectChangeNKDialog");
        if (auto* f = dynamic_cast<mdPolygonDialogBase*>(&d))
            seen = f->m_values;
        // Returning 2 ends the dialog as Cancel without pressing a button, so the command must
        // leave no undo step behind.
        return 2;
    });
    ASSERT_TRUE(doc->OnCommand(cmd::Properties));
    EXPECT_EQ(seen.sideX, 1000);
    EXPECT_EQ(seen.sideY, 1000);
    EXPECT_NEAR(seen.chamferLimit, 70.71, 0.01);
    EXPECT_EQ(seen.bevelLimit, 499);
    EXPECT_FALSE(doc->m_drawing.CanUndo()); // cancelled: nothing changed
}

TEST_F(Properties, ThePillarDialogNamesItsFields) {
    auto* pillar = new mdPillar;
    // Five vertices closing on the first make this the single pillar dialog; the rectangle dialog
    // for pillars goes with an outline of four.
    for (const mdPoint& q : std::vector<mdPoint>{{0, 0}, {300, 0}, {300, 500}, {0, 500}, {0, 0}})
        pillar->AddVertex(q);
    Add(pillar)->SelectMarked();
    doc->RefreshCommandState();
    QStringList labels;
    QString title;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        title = d.windowTitle();
        // The label texts are collected as shown to the user, so this fails when a caption changes
        // even if the field behind it keeps its object name.
        for (QLabel* l : d.findChildren<QLabel*>())
            labels << l->text();
        return 2;
    });
    ASSERT_TRUE(doc->OnCommand(cmd::Properties));
    EXPECT_EQ(title, QStringLiteral("柱のプロパティ"));
    for (const char* label : {"高さ設定方法:", "下端高:", "上端高:"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(label))) << label;
}

TEST_F(Properties, MultipleChangeTouchesOnlyTheFlaggedValues) {
    mdPolygon* a = Polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    mdPolygon* b = Polygon({{200, 0}, {300, 0}, {250, 100}});
    // Only a gets a height of its own, 30. The value 999 typed below would show up here if an
    // unchecked field were applied.
    a->zPosition = 30;
    a->SelectMarked();
    b->Select();
    // The remembered line colour differs from both the polygons' 0 and the typed 255, so neither
    // can slip into it unnoticed.
    doc->m_attr.lineColor = 0x123456;
    doc->RefreshCommandState();
    // Three values are typed but one box is ticked. The thickness has to reach both polygons; the
    // height and the line colour have to be ignored.
    ui::ScopedModalRunner runner([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "mdMultiBrushChangeNKDialog");
        d.findChild<QCheckBox*>("setThickness")->setChecked(true);
        d.findChild<QLineEdit*>("thickness")->setText("250");
        d.findChild<QLineEdit*>("zPosition")->setText("999");
        d.findChild<QLineEdit*>("lineColor")->setText("255");
        d.findChild<QPushButton*>("1")->click();
        return d.result();
    });
    ASSERT_TRUE(doc->OnCommand(cmd::Properties));
    std::vector<mdPolygon*> polys;
    // The polygons are collected again because a property change puts new objects in the drawing.
    // After Undo the earlier objects are alive again, which is why the list is cleared and
    // refilled then too.
    doc->m_drawing.ForEachAlive([&](mdPrimitive& p) { polys.push_back(dynamic_cast<mdPolygon*>(&p)); });
    ASSERT_EQ(polys.size(), 2u);
    for (mdPolygon* p : polys) {
        EXPECT_EQ(p->thickness, 250);
        EXPECT_EQ(p->GetLineColor(), 0u);
    }
    EXPECT_EQ(polys[0]->zPosition, 30);
    EXPECT_EQ(doc->m_attr.lineColor, 0x123456u); // the remembered attributes stay
    doc->OnCommand(cmd::Undo);
    polys.clear();
    doc->m_drawing.ForEachAlive([&](mdPrimitive& p) { polys.push_back(dynamic_cast<mdPolygon*>(&p)); });
    // The thickness the polygon was created with is back, so the change to both polygons was one
    // undo step.
    EXPECT_EQ(polys[0]->thickness, 100);
}

// The colour given to one line is remembered by the line's layer: the wiring layers keep their
// own, every other layer the auxiliary-line colour; the polygons' outline colour never moves.
TEST_F(Properties, LineColourIsRememberedByItsLayer) {
    // For a layer, the registry group and value in which its line colour must end up. The wiring
    // flag says that this is a place of its own, so the auxiliary-line colour Color2 must then
    // keep its old value.
    struct Case {
        int layer;
        const char* group;
        const char* value;
        bool wiring;
    };
    const Case cases[] = {
        {0, "LineStyle", "Color2", false},     {1, "LineStyle", "Color2", false},
        {6, "Wiring", "TelLineColor", true},   {7, "Wiring", "LanLineColor", true},
        {8, "Wiring", "AcLineColor", true},
    };
    // Reads a saved default back from the current user's registry. It returns -1 when the key does
    // not open and passes -1 as the fallback for the value; none of the expected colours is
    // negative, so a missing entry cannot pass as a match.
    auto stored = [](const char* group, const char* value) {
        platform::HKEY k = 0;
        const std::string path = std::string(kRegistryKey) + "\\" + group;
        if (!RegOpenForQuery(platform::HKEY_CURRENT_USER, path.c_str(), &k, 1))
            return -1;
        const int v = RegReadInt(k, value, -1, 1);
        platform::RegCloseKey(k);
        return v;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        doc->m_drawing.DeleteAll();
        // The markers 111, 222 and 333 differ from each other and from the new colour 65280, so a
        // write to the wrong slot is visible in what is saved.
        doc->m_attr.lineColor = 111;
        doc->m_attr.lineColor2 = 222;
        for (auto& w : doc->m_attr.wiring)
            w[2] = 333;
        // The fourth argument is the layer, and it alone decides where the colour is remembered.
        auto* line = new mdPolyline(0, 0, 0, c.layer, 0);
        line->AddVertex({0, 0});
        line->AddVertex({500, 0});
        Add(line)->SelectMarked();
        doc->RefreshCommandState();
        ui::ScopedModalRunner runner([](QDialog& d) {
            d.findChild<QLineEdit*>("color")->setText("65280");
            d.findChild<QPushButton*>("1")->click();
            return d.result();
        });
        ASSERT_TRUE(doc->OnCommand(cmd::Properties));
        std::uint8_t style = 0, width = 0;
        std::uint32_t colour = 0;
        // The changed line is found through the selection: the command leaves the new line
        // selected in place of the old one.
        dynamic_cast<mdPolyline*>(doc->m_drawing.GetFirstSelected(mdPrimitiveList::Select::PlainPolyline))
            ->GetLineAttributes(style, width, colour);
        EXPECT_EQ(colour, 65280u);
        // The remembered attributes go to the registry only when they are saved, so this must come
        // before the reads below.
        ASSERT_EQ(doc->SaveDefaults(), 1);
        EXPECT_EQ(stored(c.group, c.value), 65280);
        // For layer 7, for example, LanLineColor becomes 65280 while Color2 stays 222 and Color
        // stays 111; for layer 1, Color2 itself becomes 65280.
        EXPECT_EQ(stored("LineStyle", "Color2"), c.wiring ? 222 : 65280);
        EXPECT_EQ(stored("LineStyle", "Color"), 111);
    }

    // Several lines with only the colour box on: each keeps its style and width.
    doc->m_drawing.DeleteAll();
    // Zero differs from the style and width of both lines below, so remembering either of them by
    // mistake would be seen at the end.
    doc->m_attr.lineStyle = 0;
    doc->m_attr.lineWidth = 0;
    std::vector<mdPolyline*> lines;
    for (int i = 0; i < 2; ++i) {
        // Line i gets style i + 1 and width i + 2. The lines differ from each other, so spreading
        // one line's attributes over the selection would fail the checks.
        auto* l = new mdPolyline(static_cast<std::uint8_t>(i + 1), static_cast<std::uint8_t>(i + 2), 0, 1, 0);
        l->AddVertex({0, i * 100.0});
        l->AddVertex({500, i * 100.0});
        Add(l)->Select();
        lines.push_back(l);
    }
    doc->RefreshCommandState();
    ui::ScopedModalRunner runner([](QDialog& d) {
        d.findChild<QCheckBox*>("setColor")->setChecked(true);
        d.findChild<QLineEdit*>("color")->setText("77");
        d.findChild<QPushButton*>("1")->click();
        return d.result();
    });
    ASSERT_TRUE(doc->OnCommand(cmd::Properties));
    int i = 0;
    // The comparison by i relies on the changed lines keeping the order in which they were added.
    doc->m_drawing.ForEachAlive([&](mdPrimitive& p) {
        std::uint8_t style = 0, width = 0;
        std::uint32_t colour = 0;
        static_cast<mdPolyline&>(p).GetLineAttributes(style, width, colour);
        EXPECT_EQ(style, i + 1);
        EXPECT_EQ(width, i + 2);
        EXPECT_EQ(colour, 77u);
        ++i;
    });
    // Without this count the test would pass if the walk visited fewer lines, since the checks are
    // inside the callback.
    EXPECT_EQ(i, 2);
    // Both lines are on layer 1, so the colour goes to the auxiliary-line attribute. Style and
    // width had their boxes off and are not remembered.
    EXPECT_EQ(doc->m_attr.lineColor2, 77u);
    EXPECT_EQ(doc->m_attr.lineStyle, 0);
    EXPECT_EQ(doc->m_attr.lineWidth, 0);
}

// Fills the named fields (line edits by text, check boxes by "1"/"0") and presses the button.
int Answer(QDialog& d, const std::vector<std::pair<const char*, const char*>>& fields,
           const char* button = "1") {
    // The name is looked up as a line edit, then a check box, then a combo box, and the first
    // match is filled. An unknown name records a failure, but the remaining fields are still
    // filled and the button is still pressed, so that the dialog can end.
    for (const auto& [name, value] : fields) {
        if (auto* e = d.findChild<QLineEdit*>(name))
            e->setText(value);
        else if (auto* c = d.findChild<QCheckBox*>(name))
            c->setChecked(std::string(value) == "1");
        else if (auto* cb = d.findChild<QComboBox*>(name))
            cb->setCurrentText(value);
        else
            ADD_FAILURE() << "no field " << name << " in " << d.objectName().toStdString();
    }
    if (auto* b = d.findChild<QPushButton*>(button))
        b->click();
    // The result is read after the click. When the dialog refuses a value it stays open, and the
    // caller may call Answer again on the same dialog with a better one, as the range tests do.
    return d.result();
}

// Lists the primitives of one type that are in the drawing now. Call it again after each command
// or undo: a change replaces the objects, and pointers taken earlier then name the replaced ones.
template <class T> std::vector<T*> Alive(mdPrimitiveList& list) { return test::AliveOf<T>(list); }

TEST_F(Properties, ARectangularWallTakesHalfTheThicknessEachSideAndNewSides) {
    auto* wall = new mdWall;
    // The fifth vertex repeats the first. A wall needs this closed form to count as a rectangle
    // and get the dialog with sides.
    for (mdPoint p : {mdPoint{0, 0}, {1000, 0}, {1000, 500}, {0, 500}, {0, 0}})
        wall->AddVertex(p);
    // The two values of 50 are the thickness on either side of the wall's line, and the dialog
    // shows their sum, 100. The 3 is the inner colour that must survive the change.
    wall->SetWallAttributes(0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 50, 1, 50, 1, 3, 1, 4);
    Add(wall)->SelectMarked();
    doc->RefreshCommandState();
    std::string shown;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "mdSingleWallRectChangeDialog");
        shown = d.findChild<QLineEdit*>("thickness")->text().toStdString();
        EXPECT_EQ(d.findChild<QLineEdit*>("sideX")->text(), "1000");
        // A thickness out of range keeps the dialog open and changes nothing.
        Answer(d, {{"thickness", "0"}});
        EXPECT_TRUE(d.isVisible());
        // The second answer is given to the dialog that stayed open after the refused 0, so one
        // command covers both the refusal and the change.
        return Answer(d, {{"thickness", "240"}, {"lineColor", "255"}, {"sideX", "2000"}});
    });
    // Answers the one message box raised by the refused thickness. It must be in place before the
    // command starts.
    tltest::MessageBoxScript boxes({platform::IDOK});
    ASSERT_TRUE(doc->OnCommand(cmd::Properties));
    EXPECT_EQ(shown, "100");
    const auto walls = Alive<mdWall>(doc->m_drawing);
    ASSERT_EQ(walls.size(), 1u);
    // The typed thickness is shared equally: 240 / 2 = 120 on each side.
    EXPECT_EQ(walls[0]->m_thicknessL, 120);
    EXPECT_EQ(walls[0]->m_thicknessR, 120);
    EXPECT_EQ(walls[0]->m_innerColor, 3);
    // The rectangle keeps its first corner and the direction of its sides.
    EXPECT_EQ(walls[0]->GetVertex(0), mdPoint(0, 0));
    EXPECT_EQ(walls[0]->GetVertex(1), mdPoint(2000, 0));
    EXPECT_EQ(walls[0]->GetVertex(2), mdPoint(2000, 500));
    // The closing vertex has to follow the first one, or the wall would no longer be a closed
    // rectangle.
    EXPECT_EQ(walls[0]->GetVertex(4), walls[0]->GetVertex(0));
    EXPECT_EQ(doc->m_attr.wallLineColor, 255);
    doc->OnCommand(cmd::Undo);
    EXPECT_EQ(Alive<mdWall>(doc->m_drawing)[0]->m_thicknessL, 50);
}

// The thickness of a wall, a floor slab and a ceiling takes 1 to 1000000 millimetres; the floor
// dialog names its fields as the floor does and keeps the first name to 100 characters, whether
// typed or pasted.
TEST_F(Properties, BuildingThicknessesReachAMillionAndTheFloorNamesItsFields) {
    const std::vector<mdPoint> triangle = {{0, 0}, {1000, 0}, {500, 800}};
    // One kind of building element: the dialog expected, a factory for a primitive with a valid
    // thickness, and a reader for the result. The reader gives -1 unless exactly one such
    // primitive is in the drawing, so a lost or doubled one fails the comparison with 1000000.
    struct Case {
        const char* dialog;
        std::function<mdPrimitive*()> make;
        std::function<double()> thickness;
    } cases[] = {
        {"mdSingleWallChangeDialog",
         [&] {
             auto* w = new mdWall;
             w->AddVertex({0, 0});
             w->AddVertex({1000, 0});
             w->m_thicknessL = w->m_thicknessR = 50;
             return w;
         },
         [&] {
             const auto w = Alive<mdWall>(doc->m_drawing);
             // A wall stores its thickness in two halves, so the sum is what corresponds to the
             // number typed in the dialog.
             return w.size() == 1 ? w[0]->m_thicknessL + w[0]->m_thicknessR : -1.0;
         }},
        {"mdSingleFloorChangeDialog",
         [&] {
             auto* f = new mdFloor;
             for (const mdPoint& p : triangle)
                 f->AddVertex(p);
             f->m_slabThickness = 150;
             return f;
         },
         [&] {
             const auto f = Alive<mdFloor>(doc->m_drawing);
             return f.size() == 1 ? f[0]->m_slabThickness : -1.0;
         }},
        {"mdSingleCeilingChangeDialog",
         [&] {
             auto* c = new mdCeiling;
             for (const mdPoint& p : triangle)
                 c->AddVertex(p);
             c->m_ceilingThickness = 30;
             return c;
         },
         [&] {
             const auto c = Alive<mdCeiling>(doc->m_drawing);
             return c.size() == 1 ? c[0]->m_ceilingThickness : -1.0;
         }},
    };
    for (const Case& c : cases) {
        doc->m_drawing.DeleteAll();
        Add(c.make())->SelectMarked();
        doc->RefreshCommandState();
        // One scripted answer serves the box for 1000001. The count checked below shows that
        // 1000000, the upper limit itself, raised none.
        tltest::MessageBoxScript boxes({platform::IDOK});
        ui::ScopedModalRunner runner([&](QDialog& d) {
            EXPECT_EQ(d.objectName(), c.dialog);
            // The refused value comes first: accepting a value closes the dialog, after which
            // nothing more could be tried.
            Answer(d, {{"thickness", "1000001"}});
            EXPECT_TRUE(d.isVisible()) << c.dialog << ": 1000001 taken";
            return Answer(d, {{"thickness", "1000000"}});
        });
        ASSERT_TRUE(doc->OnCommand(cmd::Properties)) << c.dialog;
        ASSERT_EQ(boxes.requests().size(), 1u) << c.dialog;
        EXPECT_EQ(boxes.requests()[0].text, "1 から 1000000 までの数値を入力してください。");
        EXPECT_DOUBLE_EQ(c.thickness(), 1000000) << c.dialog;
    }

    doc->m_drawing.DeleteAll();
    // Reuses the floor factory from the table. The drawing was emptied first, so the selection
    // holds this floor alone.
    Add(cases[1].make())->SelectMarked();
    doc->RefreshCommandState();
    // The text is 20 characters over the limit. Each of these takes three bytes in UTF-8, so
    // keeping 100 of them shows that the limit counts characters and not bytes.
    const QString typed(120, QChar(u'床'));
    ui::ScopedModalRunner runner([&](QDialog& d) {
        QStringList labels;
        for (QLabel* l : d.findChildren<QLabel*>())
            labels << l->text();
        for (const char* label : {"床名称１:", "床名称２:", "床面の高さ:", "床の厚さ:"})
            EXPECT_TRUE(labels.contains(QString::fromUtf8(label))) << label;
        auto* name = d.findChild<QLineEdit*>("name1");
        // A plain EXPECT followed by an early return, because gtest's ASSERT macros cannot be used
        // in a function that returns a value. The dialog is cancelled so that the command still
        // ends.
        EXPECT_TRUE(name);
        if (!name)
            return Answer(d, {}, "2");
        name->clear();
        name->setFocus();
        // Typed keys, text committed by an input method and pasted text reach a line edit by
        // different routes, so each is tried on an emptied field and must stop at 100.
        QTest::keyClicks(name, QString(120, u'a'));
        EXPECT_EQ(name->text().size(), 100);
        name->clear();
        QInputMethodEvent commit;
        commit.setCommitString(typed);
        QApplication::sendEvent(name, &commit);
        EXPECT_EQ(name->text().size(), 100);
        name->clear();
        QApplication::clipboard()->setText(typed);
        name->paste();
        EXPECT_EQ(name->text().size(), 100);
        // The pasted text is the last one in the field, so it is what OK stores; the floor must
        // hold its first 100 characters.
        return Answer(d, {});
    });
    ASSERT_TRUE(doc->OnCommand(cmd::Properties));
    const auto floors = Alive<mdFloor>(doc->m_drawing);
    ASSERT_EQ(floors.size(), 1u);
    EXPECT_EQ(QString::fromStdString(floors[0]->m_name1), typed.left(100));
}

// The ceiling's bottom height is edited only in manual mode; automatic mode keeps it as stored
// and manual mode shows it again.
// Every kind opens the dialog that fits its selection: the rectangle one for one outline that
// passes its kind's rectangle test (five vertices closing on the first for lines and walls, four
// for floors, pillars and ceilings), the single one otherwise, the multiple one for several.
// Cancel changes nothing and leaves nothing to undo; new side lengths resize the rectangle.
TEST_F(Properties, EachKindOpensTheDialogThatFitsItsSelection) {
    const std::vector<mdPoint> square = {{0, 0}, {1000, 0}, {1000, 400}, {0, 400}};
    std::vector<mdPoint> closed = square;
    closed.push_back(square[0]);
    auto outline = [](mdPolyline* p, const std::vector<mdPoint>& pts) {
        for (const mdPoint& q : pts)
            p->AddVertex(q);
        return p;
    };
    // The factory's flag asks for an outline that passes the kind's rectangle test or one that
    // just misses it by its vertex count. Text, doors and dimensions ignore the flag and have a
    // null rectangle name, which makes the loop skip that form.
    struct Case {
        const char* kind;
        std::function<mdPrimitive*(bool rectangle)> make;
        const char *single, *rectangle, *multiple;
    };
    const Case cases[] = {
        {"line",
         [&](bool r) { return outline(new mdPolyline(0, 0, 0, 1, 0), r ? closed : square); },
         "mdSinglePenChangeDialog", "mdSinglePenRectChangeDialog", "mdMultiPenChangeDialog"},
        {"wall",
         [&](bool r) {
             auto* w = new mdWall;
             // The thickness has to be within the accepted range, because the rectangle form is
             // later confirmed with OK and an out-of-range value would be refused. The floor and
             // the ceiling below get theirs for the same reason.
             w->m_thicknessL = w->m_thicknessR = 50;
             return outline(w, r ? closed : square);
         },
         "mdSingleWallChangeDialog", "mdSingleWallRectChangeDialog", "mdMultiWallChangeDialog"},
        {"floor",
         [&](bool r) {
             auto* f = new mdFloor;
             f->m_slabThickness = 150;
             return outline(f, r ? square : closed);
         },
         "mdSingleFloorChangeDialog", "mdSingleFloorRectChangeDialog", "mdMultiFloorChangeDialog"},
        {"pillar", [&](bool r) { return outline(new mdPillar, r ? square : closed); },
         "mdSinglePillarChangeDialog", "mdSinglePillarRectChangeDialog",
         "mdMultiPillarChangeDialog"},
        {"ceiling",
         [&](bool r) {
             auto* c = new mdCeiling;
             c->m_ceilingThickness = 30;
             return outline(c, r ? square : closed);
         },
         "mdSingleCeilingChangeDialog", "mdSingleCeilingRectChangeDialog",
         "mdMultiCeilingChangeDialog"},
        {"text",
         [](bool) {
             return new mdString(1000, 0, 0, 0x11, 0, {0, 0}, "abc", "ＭＳ 明朝", 1, 0);
         },
         "mdSingleStrChangeDialog", nullptr, "mdMultiStrChangeDialog"},
        {"door",
         [](bool) {
             auto* d = new mdDoor;
             d->SetProperties(0, 0, 1, 800, 0, 0, 0, 0, 1, 900, 0, 0, 1, 2000);
             return d;
         },
         "mdSingleDoorChangeDialog", nullptr, "mdMultiDoorChangeDialog"},
        {"dimension",
         [](bool) {
             return new mdDimension(mdDimension::kHorizontal, 0, 0, 0, 400, 0, 0, "ＭＳ 明朝", 1,
                                    0);
         },
         "mdSingleDimChangeDialog", nullptr, "mdMultiDimChangeDialog"},
    };
    // The two text dialogs are recognised by their type; the others are told apart by their object
    // name.
    auto nameOf = [](QDialog& d) -> std::string {
        if (dynamic_cast<mdSingleStrChangeDialog*>(&d))
            return "mdSingleStrChangeDialog";
        if (dynamic_cast<mdMultiStrChangeDialog*>(&d))
            return "mdMultiStrChangeDialog";
        return d.objectName().toStdString();
    };
    for (const Case& c : cases) {
        for (int form = 0; form < 3; ++form) { // single, rectangle, several
            if (form == 1 && !c.rectangle)
                continue;
            SCOPED_TRACE(std::string(c.kind) + " form " + std::to_string(form));
            doc->m_drawing.DeleteAll();
            const int count = form == 2 ? 2 : 1;
            std::vector<mdPrimitive*> made;
            for (int i = 0; i < count; ++i) {
                mdPrimitive* p = Add(c.make(form == 1));
                // The first primitive is selected as the marked one and the second is added to the
                // selection, which makes the command see several.
                i == 0 ? p->SelectMarked() : p->Select();
                made.push_back(p);
            }
            doc->RefreshCommandState();
            const char* expected = form == 0 ? c.single : form == 1 ? c.rectangle : c.multiple;
            std::string opened;
            {
                // The surrounding braces end this runner before the rectangle form installs its
                // own for the second command.
                ui::ScopedModalRunner runner([&](QDialog& d) {
                    opened = nameOf(d);
                    EXPECT_NE(d.findChild<QPushButton*>("2"), nullptr);
                    return Answer(d, {}, "2");
                });
                ASSERT_TRUE(doc->OnCommand(cmd::Properties));
            }
            EXPECT_EQ(opened, expected);
            EXPECT_FALSE(doc->m_drawing.CanUndo());
            std::vector<mdPrimitive*> alive;
            doc->m_drawing.ForEachAlive([&](mdPrimitive& p) { alive.push_back(&p); });
            // Comparing pointers shows that Cancel left the very same objects in the drawing, not
            // equal copies.
            EXPECT_EQ(alive, made);
            if (form != 1)
                continue;
            // New sides: the rectangle keeps its shape and takes them, as one step to undo.
            ui::ScopedModalRunner runner([&](QDialog& d) {
                // The command is issued again without a new selection, since Cancel left the first
                // one in place.
                return Answer(d, {{"sideX", "600"}, {"sideY", "300"}});
            });
            ASSERT_TRUE(doc->OnCommand(cmd::Properties));
            std::vector<mdPolyline*> now;
            doc->m_drawing.ForEachAlive(
                [&](mdPrimitive& p) { now.push_back(dynamic_cast<mdPolyline*>(&p)); });
            ASSERT_EQ(now.size(), 1u);
            ASSERT_NE(now[0], nullptr);
            // A change puts a new, selected object in the drawing and sets the old one aside for
            // undo.
            EXPECT_NE(now[0], made[0]);
            EXPECT_TRUE(now[0]->IsSelected());
            double w = 0, h = 0;
            auto* polygon = dynamic_cast<mdPolygon*>(now[0]);
            ASSERT_TRUE(polygon ? polygon->GetRectangleSides(&w, &h)
                                : now[0]->GetRectangleSides(&w, &h));
            // The typed sides must come back from the kind's own rectangle test, so the outline
            // has to be both the right size and still a rectangle.
            EXPECT_NEAR(w, 600, 1e-9);
            EXPECT_NEAR(h, 300, 1e-9);
            // The replaced primitive can still be read here, because the undo step keeps it; the
            // Undo below brings back that same pointer.
            const mdPoint firstBefore = dynamic_cast<mdPolyline*>(made[0])->GetVertex(0);
            EXPECT_NEAR(now[0]->GetVertex(0).x, firstBefore.x, 1e-9);
            EXPECT_NEAR(now[0]->GetVertex(0).y, firstBefore.y, 1e-9);
            doc->OnCommand(cmd::Undo);
            alive.clear();
            doc->m_drawing.ForEachAlive([&](mdPrimitive& p) { alive.push_back(&p); });
            EXPECT_EQ(alive, made);
        }
    }
}

// In the selection mode a double click on a primitive selects it and opens its property dialog;
// one on empty paper clears the selection and opens none.
TEST_F(Properties, ADoubleClickOnAPrimitiveOpensItsProperties) {
    // The window is really shown and given a size, so that the view has an area to click in and
    // the mouse events below reach it.
    app.MainFrame()->resize(900, 700);
    app.MainFrame()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.MainFrame()));
    CPolyplugView* view = doc->GetFirstView();
    ASSERT_NE(view, nullptr);
    const QPoint c = view->rect().center();
    auto* floor = new mdFloor;
    // The corners are chosen in pixels around the view's centre and converted to world points. The
    // floor thus covers 200 × 100 pixels at a known place, whatever the zoom.
    for (QPoint q :
         {c + QPoint(-100, -50), c + QPoint(100, -50), c + QPoint(100, 50), c + QPoint(-100, 50)})
        floor->AddVertex(view->ClientToWorld(q));
    floor->m_slabThickness = 150;
    floor->SetLayer(1);
    Add(floor);
    ASSERT_TRUE(doc->OnCommand(cmd::Select));
    std::vector<std::string> opened;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        opened.push_back(d.objectName().toStdString());
        return Answer(d, {}, "2");
    });
    // What the window system sends for a double click: press, release, double click, release.
    const auto doubleClick = [&](QPoint at) {
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at);
    };
    // The click lands on the middle of the upper edge, that is on the outline and not in the
    // interior.
    doubleClick(c + QPoint(0, -50));
    // Comparing the whole list also catches a dialog opened twice by the click and double click
    // together. Four vertices make it the rectangle dialog.
    EXPECT_EQ(opened, std::vector<std::string>{"mdSingleFloorRectChangeDialog"});
    EXPECT_TRUE(floor->IsSelected());

    opened.clear();
    // The point is 250 pixels right and 150 below the centre, well clear of the floor, which
    // reaches 100 and 50. The check after it makes sure that the point is still inside the view.
    const QPoint away = c + QPoint(250, 150);
    ASSERT_TRUE(view->rect().contains(away));
    doubleClick(away);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(floor->IsSelected());
}

TEST_F(Properties, CeilingBottomHeightIsEditableOnlyInManualMode) {
    auto* c = new mdCeiling;
    // Three corners cannot pass the rectangle test, so the single ceiling dialog opens.
    for (const mdPoint& p : {mdPoint{0, 0}, mdPoint{1000, 0}, mdPoint{500, 800}})
        c->AddVertex(p);
    // Mode 1 is manual, where the bottom height can be edited; mode 0 is automatic.
    c->m_heightMode = 1;
    c->m_bottomHeight = 2350;
    c->m_ceilingThickness = 30;
    Add(c)->SelectMarked();
    doc->RefreshCommandState();
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto* mode = d.findChild<QComboBox*>("heightMode");
        auto* bottom = d.findChild<QLineEdit*>("bottom");
        EXPECT_TRUE(mode && bottom);
        if (!mode || !bottom)
            return Answer(d, {}, "2");
        EXPECT_TRUE(bottom->isEnabled());
        EXPECT_EQ(bottom->text(), "2350");
        // Going to automatic and back must neither clear nor recompute the typed height. The last
        // switch leaves the box on automatic before OK, so the shut field's 2350 has to be stored
        // as it was.
        mode->setCurrentIndex(0);
        EXPECT_FALSE(bottom->isEnabled());
        mode->setCurrentIndex(1);
        EXPECT_TRUE(bottom->isEnabled());
        EXPECT_EQ(bottom->text(), "2350");
        mode->setCurrentIndex(0);
        return Answer(d, {});
    });
    ASSERT_TRUE(doc->OnCommand(cmd::Properties));
    auto now = Alive<mdCeiling>(doc->m_drawing);
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0]->m_heightMode, 0);
    EXPECT_EQ(now[0]->m_bottomHeight, 2350);

    // Opened in automatic mode, the field is shut from the start.
    now[0]->SelectMarked();
    doc->RefreshCommandState();
    // This runner is installed while the first is still in scope, and the newer one answers. It
    // cancels, as the state of the field on opening is all that matters here.
    ui::ScopedModalRunner again([&](QDialog& d) {
        auto* bottom = d.findChild<QLineEdit*>("bottom");
        EXPECT_TRUE(bottom && !bottom->isEnabled());
        return Answer(d, {}, "2");
    });
    doc->OnCommand(cmd::Properties);
}

TEST_F(Properties, SeveralFloorsChangeOnlyTheCheckedColourOnBothFaces) {
    std::vector<mdFloor*> floors;
    for (int i = 0; i < 2; ++i) {
        auto* f = new mdFloor;
        for (mdPoint p : {mdPoint{0, 0}, {100, 0}, {100, 100}, {0, 100}})
            f->AddVertex({p.x + i * 200, p.y});
        f->m_floorHeight = 10.0 * (i + 1);
        f->m_slabThickness = i == 0 ? 0 : 100; // out of range, but not to change
        f->m_color1 = 1;
        f->m_color2 = 2;
        floors.push_back(Add(f));
        i == 0 ? f->SelectMarked() : f->Select();
    }
    // The marker 42 must outlast the 5 typed into the hatch colour field, whose box stays off.
    doc->m_attr.floorHatchColor = 42;
    doc->RefreshCommandState();
    ui::ScopedModalRunner runner([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "mdMultiFloorChangeDialog");
        // The colour's box is the one ticked. The height is typed without its box and so must be
        // neither applied nor checked against the floors' own values.
        return Answer(d, {{"setColor", "1"}, {"color", "7"}, {"height", "999"},
                          {"hatchColor", "5"}});
    });
    ASSERT_TRUE(doc->OnCommand(cmd::Properties));
    const auto now = Alive<mdFloor>(doc->m_drawing);
    ASSERT_EQ(now.size(), 2u);
    for (size_t i = 0; i < now.size(); ++i) {
        // The dialog has one colour field, and its value goes to both faces, which started as 1
        // and 2.
        EXPECT_EQ(now[i]->m_color1, 7);
        EXPECT_EQ(now[i]->m_color2, 7);
        EXPECT_EQ(now[i]->m_floorHeight, 10.0 * (i + 1)); // unchecked: kept
    }
    EXPECT_EQ(doc->m_attr.floorHatchColor, 42);
}

TEST_F(Properties, ThePickButtonOfA3DColourTakesThePositionTheColourDialogGives) {
    const std::string textures = tltest::SandboxDir() + "/texture";
    std::filesystem::create_directories(textures + "/01wood");
    // The file need not be a real picture: the test follows its name through the list and never
    // looks at the image.
    std::ofstream(textures + "/01wood/oak.bmp") << "not a picture";
    app.m_textureDir = app.m_textureFolder = textures;
    // This folder is not created, so the one texture is the sole entry in the list below.
    app.m_colorDir = app.m_colorFolder = tltest::SandboxDir() + "/no colours";
    auto* f = new mdFloor;
    for (mdPoint p : {mdPoint{0, 0}, {100, 0}, {50, 80}})
        f->AddVertex(p);
    f->m_slabThickness = 100;
    Add(f)->SelectMarked();
    doc->RefreshCommandState();
    // Stays -1 if the colour dialog never opens, which the check after the command catches.
    int picked = -1;
    // The same function answers two dialogs. The property dialog comes first; pressing its pick
    // button opens the colour dialog, which calls this function again before the click returns.
    // That is why picked already holds the new index when the field's text is compared.
    ui::ScopedModalRunner runner([&](QDialog& d) {
        if (auto* colours = dynamic_cast<mdColorDialog*>(&d)) {
            auto* list = d.findChild<QWidget*>("1045")->findChildren<QListWidget*>()[0];
            EXPECT_EQ(list->count(), 1);
            list->setCurrentRow(0);
            d.findChild<QPushButton*>("1")->click();
            // Read after OK was pressed, as the accepted index is what the property dialog
            // receives.
            picked = colours->m_colorIndex;
            return d.result();
        }
        EXPECT_EQ(d.objectName(), "mdSingleFloorChangeDialog");
        d.findChild<QPushButton*>("colorPick")->click();
        EXPECT_EQ(d.findChild<QLineEdit*>("color")->text(), QString::number(picked));
        d.findChild<QPushButton*>("1")->click();
        return d.result();
    });
    ASSERT_TRUE(doc->OnCommand(cmd::Properties));
    ASSERT_GE(picked, 0);
    const auto floors = Alive<mdFloor>(doc->m_drawing);
    ASSERT_EQ(floors.size(), 1u);
    EXPECT_EQ(floors[0]->m_color1, picked);
    EXPECT_EQ(floors[0]->m_color2, picked);
    // The index leads back to the texture through the application's colour array, where the path
    // is relative to the texture folder and written with a backslash.
    EXPECT_EQ(app.GetColorArray().GetAt(picked).m_textureFile, "01wood\\oak.bmp");
}

TEST_F(Properties, TextSizesAreShownInHundredthsAndTheTextReachesTheHistory) {
    // The height 1000 is in the drawing's unit; the dialog shows it divided by 100, as 10.
    auto* t = new mdString(1000, 0, 0, 0x11, 0, {0, 0}, "abc", "ＭＳ 明朝", 1, 0);
    Add(t)->SelectMarked();
    doc->RefreshCommandState();
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto* dlg = dynamic_cast<mdSingleStrChangeDialog*>(&d);
        EXPECT_NE(dlg, nullptr);
        EXPECT_EQ(d.windowTitle(), "文字のプロパティ");
        EXPECT_EQ(d.findChild<QComboBox*>("1005")->currentText(), "10");
        d.findChild<QComboBox*>("1005")->setCurrentText("5");
        d.findChild<QComboBox*>("1004")->setCurrentText("xyz");
        d.findChild<QPushButton*>("1")->click();
        return d.result();
    });
    ASSERT_TRUE(doc->OnCommand(cmd::Properties));
    const auto texts = Alive<mdString>(doc->m_drawing);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->m_text, "xyz");
    // The 5 typed in the dialog becomes 5 × 100 = 500 on the text, while the remembered attribute
    // keeps the dialog's own 5.
    EXPECT_DOUBLE_EQ(texts[0]->m_height, 500);
    EXPECT_DOUBLE_EQ(doc->m_attr.textSize, 5);
    // Entry 0 is the newest one in the history.
    EXPECT_EQ(app.GetStringHistory(0), "xyz");
}

TEST_F(Properties, SeveralTextsTakeOnlyTheCheckedColourButTheHistoryGetsTheText) {
    doc->m_attr.textSize = 10;
    for (int i = 0; i < 2; ++i) {
        auto* t = new mdString(1000, 0, 0, 0x11, 0, {i * 100.0, 0}, i ? "b" : "a", "ＭＳ 明朝", 1, 0);
        i == 0 ? Add(t)->SelectMarked() : Add(t)->Select();
    }
    doc->RefreshCommandState();
    // Seeds the history, so that the tests below can tell a new first entry from one that was
    // already there.
    app.AddStringHistory("older");
    // The text typed while its change box stays off: it reaches the history, and an emptied
    // field leaves the history as it was instead of hiding it behind an empty first entry.
    struct Case {
        const char* typed;
        const char* head;
        int count;
    };
    // The rounds build on each other. The first puts "zz" before "older", which makes two entries;
    // the second confirms an empty field and must find the same two. The changed texts stay
    // selected, so nothing is selected again in between.
    for (const Case& c : {Case{"zz", "zz", 2}, Case{"", "zz", 2}}) {
        SCOPED_TRACE(c.typed);
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto* dlg = dynamic_cast<mdMultiStrChangeDialog*>(&d);
            EXPECT_NE(dlg, nullptr);
            d.findChild<QCheckBox*>("1103")->setChecked(true); // colour
            // The colour control is reached through the dialog's item number, since the picker is
            // not a line edit that could be filled by text.
            SubclassItem<CColorPicker>(*dlg, 1006)->SetColor(0x0000FF);
            d.findChild<QComboBox*>("1004")->setCurrentText(c.typed);
            d.findChild<QPushButton*>("1")->click();
            return d.result();
        });
        ASSERT_TRUE(doc->OnCommand(cmd::Properties));
        const auto texts = Alive<mdString>(doc->m_drawing);
        ASSERT_EQ(texts.size(), 2u);
        for (mdString* t : texts)
            EXPECT_EQ(t->m_color, 0x0000FFu);
        EXPECT_EQ(texts[0]->m_text, "a");
        EXPECT_EQ(texts[1]->m_text, "b");
        EXPECT_EQ(doc->m_attr.textColor, 0x0000FFu);
        EXPECT_DOUBLE_EQ(doc->m_attr.textSize, 10); // unchecked: not remembered
        EXPECT_EQ(app.GetStringHistoryCount(), c.count);
        EXPECT_EQ(app.GetStringHistory(0), c.head);
        EXPECT_EQ(app.GetStringHistory(1), "older");
        EXPECT_TRUE(doc->m_drawing.CanUndo());
    }
}

TEST_F(Properties, DoorsAndDimensionsTakeTheirDialogsValues) {
    auto* door = new mdDoor;
    // Of these values the test uses 900, which the dialog shows as the width, and 2000, the height
    // that must stay when the width alone is typed.
    door->SetProperties(0, 0, 1, 800, 0, 0, 0, 0, 1, 900, 0, 0, 1, 2000);
    Add(door)->SelectMarked();
    doc->RefreshCommandState();
    ui::ScopedModalRunner doors([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "mdSingleDoorChangeDialog");
        EXPECT_EQ(d.findChild<QLineEdit*>("width")->text(), "900");
        return Answer(d, {{"width", "780"}});
    });
    ASSERT_TRUE(doc->OnCommand(cmd::Properties));
    EXPECT_EQ(Alive<mdDoor>(doc->m_drawing)[0]->m_width, 780);
    EXPECT_EQ(Alive<mdDoor>(doc->m_drawing)[0]->m_height, 2000);

    doc->m_drawing.DeleteAll();
    auto* dim = Add(new mdDimension(mdDimension::kHorizontal, 0, 0, 0, 400, 0, 0, "ＭＳ 明朝", 1, 0));
    dim->SelectMarked();
    doc->RefreshCommandState();
    // The runner for the doors is still in scope, but the newer one answers the dimension dialog.
    // If the older one were asked, its check of the dialog's name would fail.
    ui::ScopedModalRunner dims([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "mdSingleDimChangeDialog");
        EXPECT_EQ(d.findChild<QLineEdit*>("textSize")->text(), "4");
        return Answer(d, {{"textSize", "6"}, {"bold", "1"}, {"textColor", "255"}});
    });
    ASSERT_TRUE(doc->OnCommand(cmd::Properties));
    const auto now = Alive<mdDimension>(doc->m_drawing);
    ASSERT_EQ(now.size(), 1u);
    // The height is stored as a hundred times the dialog's value: 400 was shown as 4, and 6
    // becomes 600.
    EXPECT_DOUBLE_EQ(now[0]->m_textHeight, 600);
    // Bit 2 of the style is bold. The remembered attribute below must hold that bit and nothing
    // else.
    EXPECT_EQ(now[0]->m_textStyle & 2, 2);
    EXPECT_DOUBLE_EQ(doc->m_attr.dimSize, 6);
    EXPECT_EQ(doc->m_attr.dimStrColor, 255u);
    EXPECT_EQ(doc->m_attr.dimAttr, 2);
}

// The door dialogs, single and multiple: the placement height is "配置高"; width and height take
// 0.1 to 1000000 and the placement height -1000000 to 1000000, each refused beyond with the
// range message and the dialog left open.
TEST_F(Properties, DoorDialogsTextsAndRanges) {
    // A field with a value just outside its range and the limit itself, which has to be taken.
    // Width and height are tried at both ends, and so is the placement height.
    struct Entry {
        const char* field;
        const char* refused;
        const char* taken;
    };
    const Entry entries[] = {{"width", "0.09", "0.1"},       {"width", "1000001", "1000000"},
                             {"height", "0", "0.1"},         {"height", "1000000.5", "1000000"},
                             {"placement", "-1000001", "-1000000"},
                             {"placement", "1000001", "1000000"}};
    for (bool several : {false, true}) {
        for (const Entry& e : entries) {
            doc->m_drawing.DeleteAll();
            const int count = several ? 2 : 1;
            for (int i = 0; i < count; ++i) {
                auto* door = new mdDoor;
                door->SetProperties(0, 0, 1, 800, 0, 0, 0, 0, 1, 900, 0, 0, 1, 2000);
                // The loop adds two doors for the multiple dialog and one for the single dialog.
                Add(door)->SelectMarked();
            }
            doc->RefreshCommandState();
            const std::string range = std::string(e.field) == "placement"
                                          ? "-1000000 から 1000000 までの数値を入力してください。"
                                          : "0.1 から 1000000 までの数値を入力してください。";
            tltest::MessageBoxScript boxes({platform::IDOK});
            ui::ScopedModalRunner runner([&](QDialog& d) {
                EXPECT_EQ(d.objectName(), several ? "mdMultiDoorChangeDialog"
                                                  : "mdSingleDoorChangeDialog");
                bool label = false;
                for (QLabel* l : d.findChildren<QLabel*>())
                    label = label || l->text() == QStringLiteral("配置高:");
                EXPECT_TRUE(label) << "the placement height's label";
                // Builds the name of the field's change box by raising the first letter: "width"
                // becomes "setWidth". In the multiple dialog the box must be ticked, or the value
                // would be left out.
                const std::string flag = std::string("set") + char(std::toupper(e.field[0])) +
                                         (e.field + 1);
                if (several) {
                    auto* box = d.findChild<QCheckBox*>("setPlacement");
                    EXPECT_TRUE(box && box->text() == QStringLiteral("配置高を変更する(&P)"));
                    if (auto* check = d.findChild<QCheckBox*>(flag.c_str()))
                        check->setChecked(true);
                    else
                        ADD_FAILURE() << flag;
                }
                Answer(d, {{e.field, e.refused}});
                EXPECT_TRUE(d.isVisible()) << e.field << " " << e.refused << " taken";
                return Answer(d, {{e.field, e.taken}});
            });
            ASSERT_TRUE(doc->OnCommand(cmd::Properties));
            // Exactly one message box means that the refused value raised it and that the limit
            // itself was accepted without one.
            ASSERT_EQ(boxes.requests().size(), 1u) << e.field << " " << e.refused;
            EXPECT_EQ(boxes.requests()[0].text, range);
            const double taken = std::stod(e.taken);
            for (mdDoor* d : Alive<mdDoor>(doc->m_drawing)) {
                const double value = std::string(e.field) == "width"    ? d->m_width
                                     : std::string(e.field) == "height" ? d->m_height
                                                                        : d->m_placementHeight;
                EXPECT_DOUBLE_EQ(value, taken) << e.field << (several ? " several" : " one");
            }
        }
    }
}

TEST_F(Properties, SeveralDimensionsKeepEachTheirOwnTypedText) {
    auto* typed = Add(new mdDimension(mdDimension::kHorizontal, 0, 0, 0, 400, 0, 0, "ＭＳ 明朝", 1, 0));
    auto* measured =
        Add(new mdDimension(mdDimension::kHorizontal, 0, 0, 0, 400, 0, 0, "ＭＳ 明朝", 1, 0));
    for (mdDimension* d : {typed, measured}) {
        // The first two points are 1500 apart and are what is measured; the third sets the height
        // of the dimension line.
        d->m_points[0] = {0, 0};
        d->m_points[1] = {1500, 0};
        d->m_points[2] = {0, 300};
    }
    typed->m_text = "W1";
    // The flag marks the text as typed. It is set before Recalculate, which otherwise writes the
    // measured length as the text, as it does for the other dimension.
    typed->m_fixedText = 1;
    typed->Recalculate();
    measured->Recalculate();
    typed->SelectMarked();
    measured->Select();
    doc->RefreshCommandState();
    ui::ScopedModalRunner runner([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "mdMultiDimChangeDialog");
        return Answer(d, {{"setTextSize", "1"}, {"textSize", "8"}});
    });
    ASSERT_TRUE(doc->OnCommand(cmd::Properties));
    const auto now = Alive<mdDimension>(doc->m_drawing);
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now[0]->m_fixedText, 1);
    EXPECT_EQ(now[0]->m_text, "W1");
    EXPECT_EQ(now[1]->m_fixedText, 0);
    // The text size alone was ticked, so this dimension still shows its own measured length, 1500
    // with a thousands separator, and has not taken over "W1".
    EXPECT_EQ(now[1]->m_text, "1,500");
    for (mdDimension* d : now)
        EXPECT_DOUBLE_EQ(d->m_textHeight, 800);
}

TEST_F(Properties, OnePartShowsItsMasterAndTakesEveryValue) {
    auto* master = new mdPartMaster;
    master->m_frame = mdRect(0, 0, 600, 300);
    master->m_maker = "メーカー";
    master->m_productName[0] = "机";
    master->m_price = 12000;
    doc->m_partMasters.Add(master);
    auto* part = new mdPart;
    part->SetMaster(master);
    part->m_texts[0] = "old";
    part->SetLayer(1);
    Add(part)->SelectMarked();
    doc->RefreshCommandState();
    std::string shown;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        // Both pages must exist inside the one dialog, because the fields read below are found by
        // name no matter which page holds them.
        EXPECT_EQ(d.windowTitle(), "パーツのプロパティ");
        EXPECT_NE(d.findChild<QWidget*>("mdSinglePartPropPage"), nullptr);
        EXPECT_NE(d.findChild<QWidget*>("mdSinglePartDispPage"), nullptr);
        shown = d.findChild<QLineEdit*>("master")->text().toStdString();
        EXPECT_EQ(d.findChild<QLineEdit*>("text1")->text(), "old");
        EXPECT_EQ(d.findChild<QLineEdit*>("width")->text(), "600");
        return Answer(d, {{"text1", "new"}, {"price", "9800"}});
    });
    ASSERT_TRUE(doc->OnCommand(cmd::Properties));
    // The master's data is one text with its lines joined by a carriage return and a line feed.
    // The yen price is grouped by thousands.
    EXPECT_NE(shown.find("メーカー名:メーカー\r\n品名:机"), std::string::npos) << shown;
    EXPECT_NE(shown.find("価格:12,000円"), std::string::npos) << shown;
    const auto parts = Alive<mdPart>(doc->m_drawing);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0]->m_texts[0], "new");
    // The new price belongs to the part; the text shown above came from the master, which has
    // 12000.
    EXPECT_EQ(parts[0]->m_price, 9800);
    EXPECT_EQ(parts[0]->GetPlacedSize().x, 600); // the size typed as shown: no rescale
    doc->OnCommand(cmd::Undo);
    EXPECT_EQ(Alive<mdPart>(doc->m_drawing)[0]->m_texts[0], "old");
}

// The attribute display page lists the attributes by name in their order, shows the size in
// hundredths, the style as three boxes, and the joining and the place by their names.
TEST_F(Properties, ThePartsDisplayPageNamesItsChoices) {
    mdPart* part = PartOfNewMaster();
    // A size of 250 is shown as 2.5, style 4 is underline alone, and position 0 is the middle of
    // the part.
    part->m_attrDisp.m_size = 250;
    part->m_attrDisp.m_style = 4;
    part->m_attrDisp.m_position = 0;
    Add(part)->SelectMarked();
    doc->RefreshCommandState();
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto* first = d.findChild<QComboBox*>("display1");
        auto* join = d.findChild<QComboBox*>("displayJoin");
        auto* place = d.findChild<QComboBox*>("displayPosition");
        auto* size = d.findChild<QLineEdit*>("displaySize");
        auto* underline = d.findChild<QCheckBox*>("displayUnderline");
        EXPECT_TRUE(first && join && place && size && underline);
        if (!first || !join || !place || !size || !underline)
            return Answer(d, {}, "2");
        // The position in the list is the stored number: 0 shows nothing, and 14, the last of the
        // fifteen entries, is the price.
        EXPECT_EQ(first->count(), 15);
        EXPECT_EQ(first->itemText(0), "（表示しない）");
        EXPECT_EQ(first->itemText(8), "IPアドレス");
        EXPECT_EQ(first->itemText(14), "価格");
        EXPECT_EQ(join->itemText(2), "表示１の後に括弧をつけて出す");
        EXPECT_EQ(place->currentText(), "パーツの中央");
        EXPECT_EQ(size->text(), "2.5");
        EXPECT_TRUE(underline->isChecked());
        EXPECT_TRUE(d.findChild<QCheckBox*>("displayBold"));
        return Answer(d, {{"display1", "部名"},
                          {"display2", "価格"},
                          {"displayJoin", "表示１の後に括弧をつけて出す"},
                          {"displaySize", "3.15"},
                          {"displayBold", "1"},
                          {"displayUnderline", "0"},
                          {"displayPosition", "パーツの左上"}});
    });
    ASSERT_TRUE(doc->OnCommand(cmd::Properties));
    const auto parts = Alive<mdPart>(doc->m_drawing);
    ASSERT_EQ(parts.size(), 1u);
    const mdAttrDisp& a = parts[0]->m_attrDisp;
    EXPECT_EQ(a.m_display1, 1);
    EXPECT_EQ(a.m_display2, 14);
    EXPECT_EQ(a.m_joinMode, 2);
    EXPECT_DOUBLE_EQ(a.m_size, 315);
    // Bold was ticked and underline cleared, so the style goes from 4 to 2.
    EXPECT_EQ(a.m_style, 2);
    EXPECT_EQ(a.m_position, 1);
}

// A part pasted from another program may carry a display choice no list offers (a joining mode
// of 3 shows display 1 alone, an attribute number past 14 shows nothing): the box shows the
// nearest entry, and OK with the choice left as shown keeps the stored value; a choice the user
// picks is taken.
TEST_F(Properties, ChoicesLeftAsShownKeepValuesTheListsDoNotOffer) {
    mdPart* part = PartOfNewMaster();
    part->m_attrDisp.m_display1 = 1;
    part->m_attrDisp.m_display2 = 20;
    part->m_attrDisp.m_joinMode = 3;
    Add(part)->SelectMarked();
    // Each case lists what the user touches and the two values expected afterwards. With nothing
    // touched, 20 and 3 stay; a choice made in one box replaces that value and leaves the other
    // out-of-range value alone.
    struct Case {
        std::vector<std::pair<const char*, const char*>> answers;
        int display2, joinMode;
    } cases[] = {{{}, 20, 3},
                 {{{"displayJoin", "表示１の後に続けて出す"}}, 20, 1},
                 {{{"display2", "注釈"}}, 12, 3}};
    for (const Case& c : cases) {
        doc->RefreshCommandState();
        ui::ScopedModalRunner runner([&](QDialog& d) { return Answer(d, c.answers); });
        ASSERT_TRUE(doc->OnCommand(cmd::Properties));
        const auto parts = Alive<mdPart>(doc->m_drawing);
        ASSERT_EQ(parts.size(), 1u);
        EXPECT_EQ(parts[0]->m_attrDisp.m_display2, c.display2) << c.answers.size();
        EXPECT_EQ(parts[0]->m_attrDisp.m_joinMode, c.joinMode) << c.answers.size();
        // Back to the values no list offers for the next case.
        parts[0]->m_attrDisp.m_display2 = 20;
        parts[0]->m_attrDisp.m_joinMode = 3;
        // The part in the drawing is a new object after each OK, so it is the one that has to be
        // prepared and selected for the next case.
        parts[0]->SelectMarked();
    }
}

// The grid settings take a pitch of 10 to 100000 millimetres; outside it the dialog stays open
// with the range message.
TEST_F(Properties, GridSettingsTakeAPitchFromTenToOneHundredThousand) {
    doc->m_grid.m_pitch = 1000;
    // Two answers, one for each refused pitch. The count below also shows that the last pitch, 10,
    // was taken without a message.
    tltest::MessageBoxScript boxes({platform::IDOK, platform::IDOK});
    ui::ScopedModalRunner runner([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "mdGridSetDialog");
        EXPECT_EQ(d.findChild<QLineEdit*>("pitch")->text(), "1000");
        for (const char* refused : {"9.99", "100001"}) {
            Answer(d, {{"pitch", refused}});
            EXPECT_TRUE(d.isVisible()) << refused << " taken";
        }
        // The lower limit itself is accepted, and the same OK turns the grid off, so both fields
        // are stored together.
        return Answer(d, {{"pitch", "10"}, {"shown", "0"}});
    });
    ASSERT_TRUE(doc->OnCommand(cmd::GridSettings));
    ASSERT_EQ(boxes.requests().size(), 2u);
    for (const auto& r : boxes.requests())
        EXPECT_EQ(r.text, "10 から 100000 までの数値を入力してください。");
    EXPECT_EQ(doc->m_grid.m_pitch, 10);
    EXPECT_EQ(doc->m_grid.m_visible, 0);
}

// A number is shown in a dialog's field as the data exchange writes it, with 15 significant
// digits, so a dialog opened and confirmed keeps a value typed with that many.
TEST_F(Properties, ADialogConfirmedUnchangedKeepsEveryDigitOfItsNumbers) {
    // Fourteen significant digits, which fit in the fifteen shown. A field with fewer digits would
    // round the number, and OK would then store the rounded one.
    const double typed = 1234.5678901234;
    auto* pillar = new mdPillar;
    for (const mdPoint& q : std::vector<mdPoint>{{0, 0}, {300, 0}, {300, 500}, {0, 500}, {0, 0}})
        pillar->AddVertex(q);
    pillar->m_bottomHeight = typed;
    Add(pillar)->SelectMarked();
    doc->RefreshCommandState();
    doc->m_grid.m_pitch = typed;
    // The same number is sent through two dialogs, the grid settings and the pillar's properties.
    // The reader for the pillar gives 0 when there is not exactly one pillar, which cannot equal
    // the typed value.
    struct Case {
        int command;
        const char* field;
        std::function<double()> value;
    } cases[] = {{cmd::GridSettings, "pitch", [&] { return doc->m_grid.m_pitch; }},
                 {cmd::Properties, "bottom", [&] {
                      const auto pillars = Alive<mdPillar>(doc->m_drawing);
                      return pillars.size() == 1 ? pillars[0]->m_bottomHeight : 0.0;
                  }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        QString shown;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            shown = d.findChild<QLineEdit*>(c.field)->text();
            return Answer(d, {});
        });
        ASSERT_TRUE(doc->OnCommand(c.command));
        EXPECT_EQ(shown.toStdString(), "1234.5678901234");
        // An exact comparison is meant: the text read back must give the identical number, not one
        // merely close to it.
        EXPECT_EQ(c.value(), typed);
    }
}

TEST_F(Properties, DistanceOfSelectedLinesIsShownWithoutMeasuring) {
    // The lengths are added up and shown in metres: 1500 + 2500 = 4000 millimetres gives "4.000
    // m".
    Line(1500)->SelectMarked();
    Line(2500)->Select();
    std::string shown;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "mdMeasureDialog");
        shown = d.findChild<QLineEdit*>("result")->text().toStdString();
        return 2;
    });
    doc->OnCommand(cmd::MeasureDistance);
    EXPECT_EQ(shown, "4.000 m");
    // With lines selected the result is shown at once, so the measuring mode must not have been
    // entered.
    EXPECT_FALSE(dynamic_cast<mdDistanceMode*>(doc->GetMode()));

    // With nothing selected the command measures; chosen again it returns to selecting.
    doc->m_drawing.DeselectAll(nullptr);
    doc->OnCommand(cmd::MeasureDistance);
    EXPECT_TRUE(dynamic_cast<mdDistanceMode*>(doc->GetMode()));
    // The command works as a switch: issued while its own mode is active, it goes back to the
    // selection mode.
    doc->OnCommand(cmd::MeasureDistance);
    EXPECT_TRUE(dynamic_cast<mdSelectMode*>(doc->GetMode()));
}

} // namespace
} // namespace polyplug::app
