// The document's commands as the menu, keys and tool bar reach them: the enable rules and
// check marks, the transforms, selection and vertex commands, the automatic paper scale, and
// the settings and defaults the registry keeps.
#include "polyplugapp/CPolyplugApp.h"
#include "polyplugapp/CPolyplugDoc.h"
#include "polyplugapp/CPolyplugView.h"
#include "polyplugapp/CommandIds.h"
#include "polyplugapp/Modes.h"

#include "tltest/sandbox.h"

#include <qtforms/RunModal.h>

#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <classlib/archive.h>
#include <polyplug/group.h>
#include <polyplug/mode.h>
#include <polyplug/polygon.h>
#include <polyplug/registry_utils.h>
#include <tlos/registry.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

namespace polyplug::app {
namespace {

namespace fs = std::filesystem;

// The fixture gives every test its own application, main window and document. Most tests follow
// one pattern: they append figures straight to the drawing, set the selection on the figures
// themselves, refresh the command state and then run a command by its id. Figures appended this
// way record no undo step, so a history checked afterwards holds only what the commands did.
class Commands : public ::testing::Test {
protected:
    // The document is only borrowed from the application and is fetched once the main window
    // exists. A fatal failure here skips the test body, so no test runs with doc still null.
    void SetUp() override {
        ASSERT_TRUE(app.CreateMainWindow());
        doc = app.Document();
    }
    // Builds a figure and hands it to the drawing; the tests keep the returned pointer only to
    // select or inspect the figure and never delete it. A polygon takes all its points in the
    // constructor, while the other kinds are built empty and grow vertex by vertex.
    template <class T = mdPolygon>
    T* Add(std::vector<mdPoint> pts, int layer = 1) {
        T* p;
        if constexpr (std::is_same_v<T, mdPolygon>)
            p = new mdPolygon(0, 0, 0, 1, 0, 0, pts, layer, 0);
        else {
            p = new T(0, 0, 0, layer, 0);
            for (const mdPoint& q : pts)
                p->AddVertex(q);
        }
        // The figure works out its bounds from its vertices and gets them stored before it joins
        // the drawing.
        mdRect r;
        p->CalcBoundRect(r, nullptr);
        p->SetBoundRect(r);
        doc->m_drawing.Append(p);
        return p;
    }
    // The corners run from the lower left one round by the right side, with y growing upwards:
    // Rect(200, 0, 100, 100) gives (200,0), (300,0), (300,100), (200,100).
    mdPolygon* Rect(double x, double y, double w, double h) {
        return Add({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
    }
    // Refreshes first, because the tests change the selection and the hit behind the document's
    // back. An id the document does not know fails the test instead of passing for a disabled
    // command.
    bool Enabled(int id) {
        doc->RefreshCommandState();
        bool enabled = false, checked = false;
        EXPECT_TRUE(doc->QueryCommand(id, enabled, checked)) << id;
        return enabled;
    }
    // Unlike Enabled this does not refresh, so it shows the check marks as the last command left
    // them.
    bool Checked(int id) {
        bool enabled = false, checked = false;
        doc->QueryCommand(id, enabled, checked);
        return checked;
    }
    // Lists the living figures in drawing order, so an appended figure or a fresh copy comes last;
    // the tests index by that. Deleted figures that Undo could bring back are not in it, so take a
    // new list after each command.
    std::vector<mdPrimitive*> All() const {
        std::vector<mdPrimitive*> out;
        doc->m_drawing.ForEachAlive([&](mdPrimitive& p) { out.push_back(&p); });
        return out;
    }
    // Computes the bounds anew from the figure instead of reading the stored ones, so the result
    // shows where a command really left it.
    mdRect Bounds(mdPrimitive* p) {
        mdRect r;
        p->CalcBoundRect(r, nullptr);
        r.Normalize();
        return r;
    }

    CPolyplugApp app;
    CPolyplugDoc* doc = nullptr;
};

TEST_F(Commands, EnableRulesFollowTheSelectionAndTheKinds) {
    // The lists sort command ids by how many selected figures they need: at least one, at least
    // two, or none at all. A command whose enable rule changes has to move to another list.
    const std::vector<int> oneOrMore = {32782, 32791, 32792, 32793, 32795, 32796, 32798, 32799,
                                        32800, 32801, 32802, 32912, 32913, 32914, 32915, 32918,
                                        32919, 32920, 32923, 32925, 33120, 33121, 33122, 33123};
    const std::vector<int> twoOrMore = {32843, 32844, 32845, 32846, 32856, 32857, 32921, 32922};
    const std::vector<int> always = {33003, 33112, 33113};
    struct Case {
        int selected;
        bool one, two;
    };
    mdPolygon* a = Rect(0, 0, 100, 100);
    mdPolygon* b = Rect(200, 0, 100, 100);
    for (const Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, true, true}}) {
        SCOPED_TRACE(c.selected);
        // Both figures are cleared because they live through all three rounds. The first is then
        // selected as the marked one and the second is only added, as a user's extended selection
        // would be.
        a->Deselect();
        b->Deselect();
        if (c.selected >= 1)
            a->SelectMarked();
        if (c.selected >= 2)
            b->Select();
        for (int id : oneOrMore)
            EXPECT_EQ(Enabled(id), c.one) << id;
        for (int id : twoOrMore)
            EXPECT_EQ(Enabled(id), c.two) << id;
        for (int id : always)
            EXPECT_TRUE(Enabled(id)) << id;
        EXPECT_EQ(Enabled(cmd::Properties), c.one); // polygons alone: one kind
    }
    // A line beside the polygons: no common kind, no property command.
    Add<mdPolyline>({{0, 500}, {100, 500}})->Select();
    // Both polygons are still selected from the last round, so the selection now mixes two kinds.
    EXPECT_FALSE(Enabled(cmd::Properties));
    // A disabled command does not run from the routing either.
    doc->m_drawing.DeselectAll(nullptr);
    // The selection was cleared directly on the drawing; the refresh carries that into the state
    // by which the routing refuses Delete.
    doc->RefreshCommandState();
    EXPECT_FALSE(doc->OnCommand(cmd::Delete));
    // The two polygons and the line are all still there, so the refused command deleted nothing.
    EXPECT_EQ(All().size(), 3u);
}

TEST_F(Commands, ModeCheckMarksAndUndoRedoState) {
    struct Case {
        int command;
        int checked;
    };
    for (const Case c : {Case{cmd::Select, cmd::Select}, Case{cmd::InputPolygon, cmd::InputPolygon},
                         Case{cmd::InputLine, cmd::InputLine}}) {
        ASSERT_TRUE(doc->OnCommand(c.command));
        // Exactly one mode is checked at a time. MeasureDistance is never started here and must
        // stay unchecked throughout.
        for (int id : {cmd::Select, cmd::InputPolygon, cmd::InputLine, cmd::MeasureDistance})
            EXPECT_EQ(Checked(id), id == c.checked) << c.command << " " << id;
    }
    // Three changes of mode have run by now, and none of them counts as an undo step.
    EXPECT_FALSE(Enabled(cmd::Undo));
    doc->OnCommand(cmd::Select);
    Rect(0, 0, 100, 100)->SelectMarked();
    // The square was selected without a command, so without this refresh Delete could still be
    // held as disabled and be refused.
    doc->RefreshCommandState();
    ASSERT_TRUE(doc->OnCommand(cmd::Delete));
    EXPECT_TRUE(All().empty());
    EXPECT_TRUE(Enabled(cmd::Undo));
    EXPECT_FALSE(Enabled(cmd::Redo));
    ASSERT_TRUE(doc->OnCommand(cmd::Undo));
    // The undo refreshed the state itself: redo is enabled without a menu opening.
    bool enabled = false, checked = false;
    // Asks QueryCommand directly, since Enabled would refresh first and hide a stale state.
    doc->QueryCommand(cmd::Redo, enabled, checked);
    EXPECT_TRUE(enabled);
    ASSERT_EQ(All().size(), 1u);
    EXPECT_FALSE(All()[0]->IsSelected()); // undo deselects before it steps back
}

TEST_F(Commands, TransformsKeepOrMakeTheSelectionAndUndoInOneStep) {
    mdPolygon* a = Rect(0, 0, 100, 100);
    a->SelectMarked();
    doc->RefreshCommandState();
    // The copy lands one width to the right: the source spans 0 to 100, so the copy's left edge is
    // 100.
    ASSERT_TRUE(doc->OnCommand(cmd::CopyRight));
    std::vector<mdPrimitive*> prims = All();
    ASSERT_EQ(prims.size(), 2u);
    EXPECT_FALSE(prims[0]->IsSelected()); // the copy is the new selection
    EXPECT_TRUE(prims[1]->IsSelected());
    EXPECT_DOUBLE_EQ(Bounds(prims[1]).left, 100);
    ASSERT_TRUE(doc->OnCommand(cmd::RotateLeft90));
    EXPECT_TRUE(All()[1]->IsSelected()); // a move keeps it
    // One Undo takes back the rotation and the other the copy, which leaves the source alone.
    doc->OnCommand(cmd::Undo);
    doc->OnCommand(cmd::Undo);
    EXPECT_EQ(All().size(), 1u);

    // An arrow key without a selection scrolls the view by a fifth and records no step.
    doc->m_drawing.DeselectAll(nullptr);
    doc->OnCommand(cmd::Undo); // back to an empty history
    while (doc->m_drawing.CanUndo())
        doc->OnCommand(cmd::Undo);
    const double before = doc->GetFirstView()->Viewport().m_originX;
    double vw = 0, vh = 0;
    doc->GetFirstView()->GetClientWorldSize(vw, vh);
    ASSERT_TRUE(doc->OnCommand(cmd::ViewRight));
    // The world width depends on the current scale, so both the expected shift and the tolerance
    // are given relative to it: a view 1000 wide moves by 200.
    EXPECT_NEAR(doc->GetFirstView()->Viewport().m_originX - before, vw * 0.2, vw * 1e-6);
    EXPECT_FALSE(doc->m_drawing.CanUndo());
}

TEST_F(Commands, PasteOfACopyLandsInTheDrawingAsOneUndoStep) {
    Rect(0, 0, 100, 100)->SelectMarked();
    CPolyplugView* view = doc->GetFirstView();
    view->OnEditCopy();
    // The flag is cleared so that the check after the paste does not simply see an earlier change.
    doc->SetModifiedFlag(false);
    // The history is emptied before the paste, so that a single Undo leaving nothing to undo
    // proves the paste was one step.
    while (doc->m_drawing.CanUndo())
        doc->OnCommand(cmd::Undo);
    ASSERT_EQ(All().size(), 1u);

    view->OnEditPaste();
    ASSERT_EQ(All().size(), 2u);
    EXPECT_TRUE(doc->IsModified());
    // A copy is placed at once: no hand placing with an empty paste buffer.
    EXPECT_EQ(dynamic_cast<mdPasteMode*>(doc->GetMode()), nullptr);
    EXPECT_TRUE(All()[1]->IsSelected());
    doc->OnCommand(cmd::Undo);
    EXPECT_EQ(All().size(), 1u);
    EXPECT_FALSE(doc->m_drawing.CanUndo()); // one paste, one step
}

// A payload the office-layout product leaves for placing by hand waits in the paste buffer; the
// click that places it moves its figures into the drawing, so the next such paste places only
// its own figures (a group with its members, under a number of its own). Each placing is one
// undo step.
TEST_F(Commands, HandPlacedPastesTakeTheirFiguresOutOfThePasteBuffer) {
    for (bool grouped : {false, true}) {
        SCOPED_TRACE(grouped);
        // The second round must not see the first one's figures or its undo history.
        doc->m_drawing.DeleteAll();
        doc->m_drawing.ResetGenerations();
        mdPrimitive* top = Rect(0, 0, 100, 100);
        if (grouped) {
            // Fixing the next number at 4 makes the group numbers predictable: the source group is
            // 4 and the pasted ones become 5 and 6.
            mdGroup::SetNextGroupId(4);
            top->SetGroup(4);
            Add<mdPolyline>({{0, 0}, {100, 100}})->SetGroup(4);
            // The group is a figure of its own beside its two members, and it alone is selected
            // for the payload. It is appended last, which is why the last figure is the one
            // checked for selection after each placing.
            top = new mdGroup(&doc->m_drawing, 1, "g");
            doc->m_drawing.Append(top);
        }
        // One figure in the plain round, three in the grouped one: square, line and group.
        const std::size_t figures = All().size();
        top->SelectMarked();
        // The payload is written to an archive directly and not through OnEditCopy, because a copy
        // made there is placed at once and would never reach the paste mode.
        classlib::CArchive ar;
        const mdPoint anchor(50, 50);
        doc->m_drawing.ExchangeClipboard(ar, 3, &anchor, nullptr, nullptr);
        auto* data = new QMimeData;
        data->setData(kNativeClipboardFormat, QByteArray::fromStdString(ar.TakeData()));
        // The clipboard takes ownership of the data object, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(data);
        doc->m_drawing.DeselectAll(nullptr);
        CPolyplugView* view = doc->GetFirstView();
        // The second paste is the real check: figures left in the buffer by the first click would
        // be placed again. The total must go from 1 to 2 to 3 in the plain round, and from 3 to 6
        // to 9 in the grouped one.
        for (std::size_t round = 1; round <= 2; ++round) {
            view->OnEditPaste();
            ASSERT_NE(dynamic_cast<mdPasteMode*>(doc->GetMode()), nullptr) << round;
            QTest::mouseClick(view, Qt::LeftButton, {}, view->rect().center());
            std::vector<mdPrimitive*> prims = All();
            ASSERT_EQ(prims.size(), figures * (1 + round)) << round;
            EXPECT_TRUE(prims.back()->IsSelected());
            EXPECT_FALSE(prims.front()->IsSelected());
            EXPECT_EQ(doc->m_pasteBuffer.GetCount(), 0u);
            std::map<int, int> members;
            for (mdPrimitive* p : prims)
                if (p->IsInGroupMember())
                    ++members[p->GetGroup()];
            // Each placed group numbers its own two members.
            std::map<int, int> expected;
            // Without a group the loop never runs and the map stays empty. With one, the second
            // placing expects two members each under 4, 5 and 6; the group figure itself is not
            // counted as a member.
            for (int k = 0; grouped && k <= static_cast<int>(round); ++k)
                expected[4 + k] = 2;
            EXPECT_EQ(members, expected) << round;
        }
        // Only the second placing is undone, so the source and the first paste remain.
        doc->OnCommand(cmd::Undo);
        EXPECT_EQ(All().size(), figures * 2);
    }
}

// Each transform or copy from its dialog (fields by name, or cancelled): the figures afterwards
// (bounds of all, "*" for the selected), and one Undo back to the single source when it
// changed anything.
TEST_F(Commands, TransformAndCopyTable) {
    struct Case {
        const char* what;
        int command;
        std::map<std::string, std::string> fields; // empty: cancelled
        std::vector<std::string> after;            // "left,lowest y,right,highest y" (* selected)
    };
    const std::string source = "0,0,200,100";
    // The source's centre is (100,50), so a quarter turn gives the box 50,-50,150,150. Of three
    // copies the first and third share that box and the second covers the source's own. Array
    // counts include the source, so 2 × 2 makes three copies, while the count of a rotate or
    // numeric copy is the number of copies made. Copies come out selected and the source does not.
    const Case cases[] = {
        {"rotate copy 3 × 90° about the selection's centre", cmd::CopyRotate,
         {{"angle", "90"}, {"count", "3"}},
         {"*0,0,200,100", "*50,-50,150,150", "*50,-50,150,150", "0,0,200,100"}},
        {"rotate copy, cancelled", cmd::CopyRotate, {}, {"*0,0,200,100"}},
        {"array copy 1 × 3 at y + 500", cmd::CopyArray,
         {{"x", "0"}, {"y", "500"}, {"countX", "1"}, {"countY", "3"}},
         {"*0,1000,200,1100", "*0,500,200,600", "0,0,200,100"}},
        {"array copy 2 × 2", cmd::CopyArray,
         {{"x", "300"}, {"y", "200"}, {"countX", "2"}, {"countY", "2"}},
         {"*0,200,200,300", "*300,0,500,100", "*300,200,500,300", "0,0,200,100"}},
        {"array copy 1 × 1 does nothing", cmd::CopyArray,
         {{"x", "300"}, {"y", "200"}, {"countX", "1"}, {"countY", "1"}}, {"*0,0,200,100"}},
        {"array copy of 2 in x without a distance does nothing", cmd::CopyArray,
         {{"x", "0"}, {"y", "200"}, {"countX", "2"}, {"countY", "1"}}, {"*0,0,200,100"}},
        {"numeric copy 2 × (250, 0)", cmd::CopyNumeric, {{"x", "250"}, {"y", "0"}, {"count", "2"}},
         {"*250,0,450,100", "*500,0,700,100", "0,0,200,100"}},
        {"numeric copy without a distance does nothing", cmd::CopyNumeric,
         {{"x", "0"}, {"y", "0"}, {"count", "3"}}, {"*0,0,200,100"}},
        {"numeric move", cmd::MoveNumeric, {{"x", "-10"}, {"y", "20"}}, {"*-10,20,190,120"}},
        {"rotate by 90° in place", cmd::RotateByAngle, {{"angle", "90"}}, {"*50,-50,150,150"}},
        {"move left by 50", cmd::MoveLeftBy, {{"distance", "50"}}, {"*-50,0,150,100"}},
        {"copy up by 30", cmd::CopyUpBy, {{"distance", "30"}}, {"*0,30,200,130", "0,0,200,100"}},
        {"copy down by 0 does nothing", cmd::CopyDownBy, {{"distance", "0"}}, {"*0,0,200,100"}},
    };
    // Turns a figure into text that can be compared and sorted. Rounding absorbs the tiny errors
    // of a rotation, and min and max make the result independent of which edge is called top.
    auto box = [&](mdPrimitive* p) {
        const mdRect r = Bounds(p);
        std::ostringstream o;
        o << (p->IsSelected() ? "*" : "") << std::lround(r.left) << ","
          << std::lround(std::min(r.top, r.bottom)) << "," << std::lround(r.right) << ","
          << std::lround(std::max(r.top, r.bottom));
        return o.str();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc->m_drawing.DeleteAll();
        doc->m_drawing.ResetGenerations();
        Rect(0, 0, 200, 100)->SelectMarked();
        doc->RefreshCommandState();
        int dialogs = 0;
        // Answers the modal dialog in the user's place, and counts the calls so that a command
        // opening no dialog, or two, is noticed.
        ui::ScopedModalRunner runner([&](QDialog& d) {
            ++dialogs;
            if (c.fields.empty())
                return 2;
            for (const auto& [name, value] : c.fields) {
                // Fields are found by object name, first as a text field and then as a combo box,
                // where the entry with that text is chosen. A name matching neither fails the
                // test, so a renamed field cannot slip through with its default value.
                if (auto* e = d.findChild<QLineEdit*>(QString::fromStdString(name)))
                    e->setText(QString::fromStdString(value));
                else if (auto* b = d.findChild<QComboBox*>(QString::fromStdString(name)))
                    b->setCurrentIndex(b->findText(QString::fromStdString(value)));
                else
                    ADD_FAILURE() << "no field " << name;
            }
            // Pressing the dialog's own button runs its normal way of reading the fields and
            // closing, and the result is taken from there.
            d.findChild<QPushButton*>("1")->click();
            return d.result();
        });
        // The command counts as handled even when the dialog is cancelled or its values change
        // nothing.
        ASSERT_TRUE(doc->OnCommand(c.command));
        EXPECT_EQ(dialogs, 1);
        std::vector<std::string> after;
        for (mdPrimitive* p : All())
            after.push_back(box(p));
        // Both lists are sorted, so the table does not depend on the order in which the copies are
        // appended.
        std::sort(after.begin(), after.end());
        std::vector<std::string> want = c.after;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(after, want);
        // A row expecting just the selected source is one that changes nothing, and it must not
        // leave an undo step either.
        const bool changed = want != std::vector<std::string>{"*" + source};
        EXPECT_EQ(doc->m_drawing.CanUndo(), changed);
        if (changed) {
            doc->OnCommand(cmd::Undo);
            ASSERT_EQ(All().size(), 1u);
            // The comparison is with the text without "*", because Undo also drops the selection.
            EXPECT_EQ(box(All()[0]), source);
        }
    }
}

// A new auxiliary line takes the auxiliary colour, a new section polygon the outline colour.
TEST_F(Commands, DrawnLinesAndPolygonsTakeTheirOwnColours) {
    // The two colours differ, so taking the wrong one shows.
    doc->m_attr.lineColor = 0x102030;
    doc->m_attr.lineColor2 = 4227327;
    CPolyplugView* view = doc->GetFirstView();
    struct Case {
        int command;
        std::vector<QPoint> clicks;
        std::uint32_t colour;
        bool polygon;
    };
    for (const Case& c : {Case{cmd::InputLine, {{10, 10}, {60, 10}}, 4227327u, false},
                          Case{cmd::InputPolygon, {{10, 10}, {60, 10}, {60, 60}}, 0x102030u, true}}) {
        ASSERT_TRUE(doc->OnCommand(c.command));
        mdMode* mode = doc->GetMode();
        ASSERT_TRUE(mode);
        // Each result of the mode goes back through the view, which acts on it; the Enter after
        // the clicks ends the input.
        for (const QPoint& q : c.clicks)
            view->HandleModeResult(mode->OnLButtonDown(view, 0, q));
        view->HandleModeResult(mode->OnEnter(view, 1, 0));
        const std::vector<mdPrimitive*> all = All();
        ASSERT_FALSE(all.empty()) << c.command;
        // A polygon is a kind of polyline here, so both rows pass this cast, and the next one
        // tells them apart.
        auto* line = dynamic_cast<mdPolyline*>(all.back());
        ASSERT_TRUE(line);
        EXPECT_EQ(dynamic_cast<mdPolygon*>(line) != nullptr, c.polygon);
        std::uint8_t style = 0, width = 0;
        std::uint32_t colour = 0;
        line->GetLineAttributes(style, width, colour);
        EXPECT_EQ(colour, c.colour) << c.command;
    }
}

TEST_F(Commands, AlignTopAndPacking) {
    mdPolygon* primary = Rect(0, 0, 100, 300);
    mdPolygon* other = Rect(200, 0, 100, 100);
    primary->SelectMarked();
    other->Select();
    doc->RefreshCommandState();
    ASSERT_TRUE(doc->OnCommand(cmd::AlignTop));
    // The marked figure is the reference: its upper edge is 300, so the other moves from 0–100 up
    // to 200–300.
    EXPECT_DOUBLE_EQ(Bounds(All()[1]).top, 300);

    // Packing top to bottom: the highest stays, the others stack below it by their upper edges.
    doc->m_drawing.DeleteAll();
    mdPolygon* low = Rect(500, 0, 100, 100);     // upper edge 100
    mdPolygon* high = Rect(0, 1000, 100, 200);   // upper edge 1200
    mdPolygon* middle = Rect(300, 400, 50, 300); // upper edge 700
    // The lowest figure is the marked one on purpose: packing starts from the highest, not from
    // the marked figure.
    low->SelectMarked();
    high->Select();
    middle->Select();
    doc->RefreshCommandState();
    ASSERT_TRUE(doc->OnCommand(cmd::PackVertical));
    struct Box {
        double left, low, high;
    };
    std::vector<Box> boxes;
    for (mdPrimitive* p : All()) {
        const mdRect r = Bounds(p);
        boxes.push_back({r.left, std::min(r.top, r.bottom), std::max(r.top, r.bottom)});
    }
    // Sorted from the top down, the boxes should read 1000–1200, 700–1000 and 600–700. The left
    // edges stay as they were, since packing moves the figures only vertically.
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.high > b.high; });
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_DOUBLE_EQ(boxes[0].low, 1000);
    EXPECT_DOUBLE_EQ(boxes[0].high, 1200);
    EXPECT_DOUBLE_EQ(boxes[0].left, 0) << "the highest keeps its place";
    EXPECT_DOUBLE_EQ(boxes[1].high, 1000) << "touching";
    EXPECT_DOUBLE_EQ(boxes[1].left, 300) << "the middle one next";
    EXPECT_DOUBLE_EQ(boxes[2].high, boxes[1].low);
    EXPECT_DOUBLE_EQ(boxes[2].left, 500);
}

TEST_F(Commands, VertexCommandsFollowTheHitAndKeepAPolygonAtThreeCorners) {
    mdPolygon* quad = Rect(0, 0, 100, 100);
    mdPolygon* tri = Add({{300, 0}, {400, 0}, {300, 100}});
    doc->OnCommand(cmd::Select);
    auto* mode = dynamic_cast<mdSelectMode*>(doc->GetMode());
    ASSERT_TRUE(mode);
    EXPECT_FALSE(Enabled(cmd::DeleteVertex)); // no hit
    // The hit is set by hand in place of a right click. Deleting a corner of the triangle would
    // leave two, so the command is off there but on for the square.
    mode->m_hitPrimitive = tri;
    mode->m_vertexHit = 1;
    EXPECT_FALSE(Enabled(cmd::DeleteVertex));
    mode->m_hitPrimitive = quad;
    EXPECT_TRUE(Enabled(cmd::DeleteVertex));
    EXPECT_TRUE(Enabled(cmd::MoveVertex));
    EXPECT_FALSE(Enabled(cmd::InsertVertex)); // a vertex, not a segment, was hit
    // With a figure hit, a vertex number of 0 means that a segment was hit, which is what
    // inserting needs.
    mode->m_vertexHit = 0;
    EXPECT_TRUE(Enabled(cmd::InsertVertex));
}

TEST_F(Commands, SelectAllSkipsLayersThatCannotBeSelected) {
    Rect(0, 0, 10, 10)->SetLayer(3);
    Rect(20, 0, 10, 10);
    Rect(40, 0, 10, 10);
    // The first figure in the drawing sits on this layer, so the mark has to pass to the first one
    // that can be selected. Only one figure gets it; the third is selected but not marked.
    doc->m_layers[3]->m_selectable = 0;
    ASSERT_TRUE(doc->OnCommand(cmd::SelectAll));
    const std::vector<mdPrimitive*> prims = All();
    EXPECT_FALSE(prims[0]->IsSelected());
    EXPECT_TRUE(prims[1]->IsSelected());
    EXPECT_TRUE(prims[1]->IsMarked());
    EXPECT_TRUE(prims[2]->IsSelected());
    EXPECT_FALSE(prims[2]->IsMarked());
}

TEST_F(Commands, AutomaticScaleTakesTheNextTableStep) {
    doc->m_autoScale = 1;
    doc->m_paper.width = 297;
    doc->m_paper.height = 210;
    doc->m_paper.marginLeft = doc->m_paper.marginRight = 15;
    doc->m_paper.marginTop = doc->m_paper.marginBottom = 15;
    struct Case {
        double w, h, scale;
    };
    // A printable area of 267 × 180.
    for (const Case c : {Case{30000, 10000, 120}, Case{50 * 267, 10, 60}, Case{36000 * 267, 10, 36000}}) {
        doc->FitPaperToRect(c.w, c.h, 0, 0);
        EXPECT_EQ(doc->m_drawingScale, c.scale) << c.w;
    }
    // An empty drawing shows the square of 6100 around the origin, the paper centred on it.
    doc->m_autoScale = 0;
    doc->OnZoomAll();
    mdRect client;
    doc->GetFirstView()->GetClientWorldRect(client);
    client.Normalize();
    EXPECT_NEAR(client.CenterPoint().x, 0, 1e-6 * client.Width());
    EXPECT_NEAR(client.CenterPoint().y, 0, 1e-6 * client.Width());
    // A reach of 6100 to each side makes 12200 across, which has to fit the shorter side of the
    // view; the factor allows for rounding.
    EXPECT_GE(std::min(client.Width(), client.Height()), 12200 * 0.999);
    // The printable centre lies 15 + 267 / 2 = 148.5 in from the sheet's left edge. Times the
    // scale, this must cancel the sheet's origin: at a scale of 100, originX would be -14850.
    const mdPoint printable = doc->m_paper.GetPrintableSize();
    EXPECT_NEAR(doc->m_paper.originX + (doc->m_paper.marginLeft + printable.x / 2) *
                                           doc->m_drawingScale,
                0, 1e-6);
}

// Writes values of one group of the plug-in's key under the root.
template <class F> void Put(platform::HKEY root, const char* group, F write) {
    platform::HKEY sub = 0;
    const std::string path = std::string(kRegistryKey) + "\\" + group;
    // A failure returns from this helper only, before the writer is called; the calling test is
    // marked failed but runs on. The key is closed after the writer returns, so the writer must
    // not keep it.
    ASSERT_TRUE(RegCreateForWrite(root, path.c_str(), &sub, 1));
    write(sub);
    platform::RegCloseKey(sub);
}

TEST(PolyplugModes, ThePrintAreaModeStartsEmptyAndRefusesToStart) {
    mdPrintRectMode mode;
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(mode.Rect(i), mdRect());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(mode.Point(i), mdPoint(0, 0));
    EXPECT_EQ(mode.State(), 0);
    EXPECT_EQ(mode.GetCursorId(), 372);
    EXPECT_EQ(mode.Start(), 0);
}

TEST(PolyplugSettings, PlacementFoldersAndTheMachineFallback) {
    // Values saved for the user by earlier tests would otherwise pass for first-start defaults.
    platform::RegDeleteTree(platform::HKEY_CURRENT_USER, kRegistryKey);
    CPolyplugApp app;
    // A first start: the default place, continuous input off, handle size 3.
    app.LoadSettings();
    EXPECT_EQ(app.m_settings.x, kDefaultPosition);
    EXPECT_EQ(app.m_settings.maximized, 0);
    EXPECT_EQ(app.m_settings.handleSize, 3);
    EXPECT_EQ(app.m_settings.continuousInput, 0);
    // Placement on a 1280 × 1024 screen.
    app.m_settings.x = -50;
    app.ClampPlacement(1280, 1024);
    EXPECT_EQ(app.m_settings.x, 0);
    app.m_settings.x = 5000;
    app.ClampPlacement(1280, 1024);
    // The position is held at 1204, so that 76 of the screen's width remains to its right.
    EXPECT_EQ(app.m_settings.x, 1280 - 2 * 36 - 4);

    // A value kept only for the machine is read, then written for the user.
    Put(platform::HKEY_LOCAL_MACHINE, "Parameter", [](platform::HKEY k) {
        RegWriteInt(k, "HandleSize", 7, 1);
    });
    Put(platform::HKEY_LOCAL_MACHINE, "Others", [](platform::HKEY k) {
        RegWriteString(k, "LastSavedImageType", "", 1);
    });
    app.LoadSettings();
    EXPECT_EQ(app.m_settings.handleSize, 7);
    EXPECT_EQ(app.m_settings.lastSavedImageType, "bmp"); // empty keeps the default
    app.SaveSettings();
    platform::HKEY key = 0, sub = 0;
    // Reads the user's key directly, since LoadSettings could still find the 7 in the machine's
    // key. The fallback of 0 makes a missing value show.
    ASSERT_TRUE(RegOpenForQuery(platform::HKEY_CURRENT_USER, kRegistryKey, &key, 1));
    ASSERT_TRUE(RegOpenForQuery(key, "Parameter", &sub, 1));
    EXPECT_EQ(RegReadInt(sub, "HandleSize", 0, 1), 7);
    platform::RegCloseKey(sub);
    platform::RegCloseKey(key);

    // The text history goes under the application's key and comes back from there.
    app.AddStringHistory("寸法 1200");
    app.SaveSettings();
    {
        platform::RegKey history = platform::RegKey::Open(
            platform::HKEY_CURRENT_USER, std::string(kRegistryKey) + "\\StringHistory");
        EXPECT_TRUE(history.ok());
    }
    // The entry is blanked in memory first, so the text found after loading can only have come
    // from the registry.
    app.SetStringHistoryEntry(0, {});
    app.LoadSettings();
    EXPECT_EQ(app.GetStringHistory(0), "寸法 1200");

    // Folder tabs: by folder name, a tab file's first line (63 bytes at most) naming the tab.
    const fs::path colors = tltest::SandboxDir() + "/colors";
    // The folders are made out of order, so the order of the tabs must come from the sorting.
    fs::create_directories(colors / "b");
    fs::create_directories(colors / "a");
    fs::create_directories(colors / "c");
    std::ofstream(colors / "b" / "tabname.txt") << "Blue\r\nignored";
    std::ofstream(colors / "c" / "tabname.txt") << std::string(100, 'x');
    std::ofstream(colors / "file.txt") << "not a folder";
    // Folder order upper-cases letters: "B" and "_d" after "a", "_d" after "c".
    fs::create_directories(colors / "_d");
    // The expected order is a, b, B2, c, _d. Upper-casing matters at both ends: "_" sorts after
    // "C" but before "c", and a plain byte comparison would put "B2" first.
    fs::create_directories(colors / "B2");
    const FolderTabs tabs = CPolyplugApp::BuildFolderTabs(colors.string());
    // Five folders give five tabs; the loose file gives none.
    ASSERT_EQ(tabs.size(), 5u);
    EXPECT_EQ(tabs[0], (std::pair<std::string, std::string>{"a", "a"}));
    EXPECT_EQ(tabs[1], (std::pair<std::string, std::string>{"b", "Blue"}));
    EXPECT_EQ(tabs[2].first, "B2");
    EXPECT_EQ(tabs[3].second, std::string(63, 'x'));
    EXPECT_EQ(tabs[4].first, "_d");
}

TEST(PolyplugSettings, PrinterPaperSizeIsTheSheetTheSettingsName) {
    CPolyplugApp app;
    double w = 0, h = 0;
    int portrait = -1;
    // Without printer settings: A4 across, portrait flag 1, no paper code.
    EXPECT_EQ(app.GetPrinterPaperSize(w, h, portrait), 0);
    EXPECT_EQ(std::tuple(w, h, portrait), std::tuple(297.0, 210.0, 1));
    // The probe is set on the class and not on this object, so it outlives the test unless it is
    // taken back at the end.
    CPolyplugApp::SetPrinterProbe([] { return true; });
    app.InitPrinterDefaults();
    struct Case {
        int kind;
        mdPoint size;
        bool portrait;
        int result;
        double w, h;
        int portraitFlag;
    };
    // A sheet laid across swaps its sides: A3 is 297 × 420 upright and 420 × 297 across. An own
    // size returns code 0 with its sides unswapped and portrait flag 1, though the row passes
    // false. An unknown kind gives the same answer as having no printer settings.
    for (const Case& c : {Case{-1, {}, false, 9, 297, 210, 0}, // the defaults: A4 across
                          Case{8, {}, true, 8, 297, 420, 1},   // A3 upright
                          Case{8, {}, false, 8, 420, 297, 0},  // A3 across
                          Case{1, {}, false, 1, 279.4, 215.9, 0}, // Letter across
                          Case{0, {123.4, 56.7}, false, 0, 123.4, 56.7, 1}, // own size, upright
                          Case{9999, {}, true, 0, 297, 210, 1}}) { // no such sheet
        // The first row skips this, so it sees what InitPrinterDefaults set; the later rows each
        // replace the paper.
        if (c.kind >= 0)
            app.SetPaper(c.kind, c.size, c.portrait);
        EXPECT_EQ(app.GetPrinterPaperSize(w, h, portrait), c.result) << c.kind;
        EXPECT_NEAR(w, c.w, 0.05) << c.kind;
        EXPECT_NEAR(h, c.h, 0.05) << c.kind;
        EXPECT_EQ(portrait, c.portraitFlag) << c.kind;
    }
    CPolyplugApp::SetPrinterProbe(nullptr);
}

TEST(PolyplugSettings, DocumentDefaults) {
    platform::RegDeleteTree(platform::HKEY_CURRENT_USER, kRegistryKey);
    CPolyplugApp app;
    {
        // The block ends this document before the key is wiped below, because a document writes
        // its settings back when it is destroyed.
        CPolyplugDoc fresh;
        EXPECT_EQ(fresh.m_grid.m_pitch, 1000);
        EXPECT_EQ(fresh.m_grid.m_visible, 1);
        EXPECT_EQ(fresh.m_paper.width, 297);
        EXPECT_EQ(fresh.m_paper.height, 210);
        EXPECT_EQ(fresh.m_paper.marginLeft, 25);
        EXPECT_EQ(fresh.m_attr.textSize, 10);
        EXPECT_EQ(fresh.m_attr.textFont, "ＭＳ 明朝");
        EXPECT_EQ(fresh.m_dxf.inRatio, 1);
        fresh.m_attr.textSize = 14; // written back when the document goes
    }
    // Clears what the first document wrote back, so that the unit put in next stands there without
    // a ratio.
    platform::RegDeleteTree(platform::HKEY_CURRENT_USER, kRegistryKey);
    // The inch unit without a stored ratio: the ratio by the unit.
    Put(platform::HKEY_CURRENT_USER, "DXF", [](platform::HKEY k) {
        RegWriteInt(k, "DXFInCoordinate", 2, 1);
    });
    // The document reads its defaults while it is constructed, so the unit has to be in the
    // registry before this line.
    CPolyplugDoc inches;
    EXPECT_EQ(inches.m_dxf.inRatio, 25.3995);
}

} // namespace
} // namespace polyplug::app
