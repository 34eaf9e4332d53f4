// The section editor: hit tests, the operations on the selected run and on the outline, the
// mouse (insertion, snapped drags, the rubber band, selection clicks), keys, zoom limits, the
// one-level undo, Restore and Cancel, the window's squaring, the settings, the value dialog.
#include "KindDialogFixture.h"
#include "../ui/CloseWithTextTyped.h"

#include "parts/Lev_WindowForm.h"
#include "parts/PartsState.h"
#include "shapes/Mdl_EditForm.h"
#include "shapes/ShapesState.h"
#include "shell/ShellState.h"
#include "shell/qw_main/cursors.h"
#include "shell/qw_main/settings.h"
#include "view/ViewState.h"

#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>
#include <tlos/msgbox.h>
#include <tltest/qt_print.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

using namespace tessaline;
using namespace tessaline::testing_shapes;
using tessaline::testing::CloseBy;
using tessaline::testing::CloseByName;
using tessaline::testing::TypeAndClose;
using MDL_MAIN::SectionPoint;

namespace {

using Outline = std::vector<SectionPoint>;

void SetOutline(const Outline& pts, std::vector<int32_t> flags = {}) {
    Shapes().SectionPointCount = int32_t(pts.size());
    Shapes().SectionPoints = pts;
    flags.resize(pts.size(), 0);
    Shapes().SectionPointFlags = flags;
    MDL_MAIN::SizeSection(Shapes().SectionPointCount);
}

Outline Current() {
    return Outline(Shapes().SectionPoints.begin(),
                   Shapes().SectionPoints.begin() + Shapes().SectionPointCount);
}

void ExpectOutline(const Outline& want) {
    const Outline got = Current();
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-5) << "point " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-5) << "point " << i;
    }
}

class SectionEditor : public KindDialog {
protected:
    void SetUp() override {
        KindDialog::SetUp();
        MakeShape(6);
    }
    void TearDown() override {
        if (Mdl_EditForm* e = Mdl_EditForm::InstanceIfLoaded()) {
            e->hide();
            e->UnloadWithMode(vbFormCode, false);
        }
        Documents::TearDown();
    }
    // The editor opened (modeless here, so the test can drive it) on that outline.
    static Mdl_EditForm& Open(const Outline& pts, std::vector<int32_t> flags = {}) {
        SetOutline(pts, std::move(flags));
        Mdl_EditForm& e = Mdl_EditForm::Instance();
        e.Show();
        return e;
    }
    static void Select(Mdl_EditForm& e, std::initializer_list<int> which) {
        e.SelectAll(false);
        for (int i : which)
            e.SelectionFlags[size_t(i)] = 1;
        e.SelectionState = 1;
        e.Redraw(); // the commands that need a selection follow it
    }
    // A mouse event on the drawing area at a point of the section plane.
    static void Mouse(Mdl_EditForm& e, QEvent::Type type, double x, double y,
                      Qt::KeyboardModifiers mods = Qt::NoModifier) {
        const QPointF at = e.ToPicture(x, y);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent ev(type, at, e.EditPicture->mapToGlobal(at), button, held, mods);
        QApplication::sendEvent(e.EditPicture, &ev);
    }
};

TEST(SectionGeometry, DistanceToASegmentAndTheBetweenTest) {
    struct Case {
        float px, py, sx, sy, ex, ey, distance;
    };
    const Case cases[] = {
        {1, 1, 0, 0, 2, 0, 1},           // above the middle: to the line
        {3, 1, 0, 0, 2, 0, std::sqrt(2.0f)}, // beyond the end: to the end
        {1, 2, 1, 0, 1, 4, 0},           // on a vertical segment
        {0.5f, 0.5f, 1, 1, 1, 1, std::sqrt(0.5f)}, // a degenerate segment: to its point
        {0, 0, 0, 0, 2, 2, 0},           // on an end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.px << "," << c.py);
        EXPECT_NEAR(Mdl_EditForm::Shp_DistPLin(c.px, c.py, c.sx, c.sy, c.ex, c.ey), c.distance,
                    1e-5);
    }
    // The foot of the perpendicular: on a slanted line, on a vertical one, and for ends on one
    // point the vertical line through it.
    struct Foot {
        float px, py, sx, sy, ex, ey, fx, fy, d;
    };
    const Foot feet[] = {{0, 2, 0, 0, 2, 2, 1, 1, std::sqrt(2.0f)},
                         {3, 5, 1, 0, 1, 4, 1, 5, 2},
                         {4, -1, 1, 1, 1, 1, 1, -1, 3}};
    for (const Foot& f : feet) {
        float fx = -9, fy = -9, d = -9;
        Mdl_EditForm::Shp_FootOnLine(f.px, f.py, f.sx, f.sy, f.ex, f.ey, fx, fy, d);
        EXPECT_NEAR(fx, f.fx, 1e-5) << f.px << "," << f.py;
        EXPECT_NEAR(fy, f.fy, 1e-5) << f.px << "," << f.py;
        EXPECT_NEAR(d, f.d, 1e-5) << f.px << "," << f.py;
    }
    EXPECT_EQ(Mdl_EditForm::Shp_ChkPLin(1, 1, 0, 0, 2, 2), -1);
    EXPECT_EQ(Mdl_EditForm::Shp_ChkPLin(0, 5, 0, 0, 2, 2), 0);
    EXPECT_EQ(Mdl_EditForm::Shp_ChkPLin(3, 3, 0, 0, 2, 2), 1);
}

TEST_F(SectionEditor, OperationsOnTheSelectedRun) {
    Mdl_EditForm& e = Open({{0, 0}, {1, 1}, {2, 0}});
    EXPECT_EQ(e.windowTitle(), QStringLiteral("断面編集"));
    Select(e, {0, 1, 2});
    e.Shp_Rotate(90);
    ExpectOutline({{1, -1}, {0, 0}, {1, 1}});
    SetOutline({{0, 0}, {1, 1}, {2, 0}});
    e.Shp_FlipSelection();
    ExpectOutline({{0, 0}, {1, -1}, {2, 0}});
    // Arranged on a line, without and with the division into four.
    e.SepChk->setChecked(false);
    SetOutline({{0, 0}, {5, 5}, {1, -3}, {2, 2}, {4, 2}});
    Select(e, {0, 1, 2, 3, 4});
    e.Shp_ArrangeLine();
    ExpectOutline({{0, 0}, {1, 0.5f}, {2, 1}, {3, 1.5f}, {4, 2}});
    e.SepChk->setChecked(true);
    e.SepCnt->setText(QStringLiteral("4"));
    SetOutline({{0, 0}, {4, 0}});
    Select(e, {0, 1});
    e.Shp_ArrangeLine();
    ExpectOutline({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    // Mirror copy closes the outline on its first point.
    // With a run selected both arrangements are offered before the copy; the closed outline
    // offers none of the four commands of an open one.
    SetOutline({{0, 0}, {1, 1}, {2, 0}}, {0, 1, 0});
    Select(e, {0, 1, 2});
    ASSERT_TRUE(e.Item(QStringLiteral("ArrangeArcMenu"))->isEnabled());
    e.MirrorCopy();
    ExpectOutline({{0, 0}, {1, 1}, {2, 0}, {1, -1}, {0, 0}});
    EXPECT_EQ(Shapes().SectionPointFlags[3], 1) << "the mirror image keeps the smooth flag";
    for (const char* item : {"MirrorCopyMenu", "ArrangeLineMenu", "ArrangeArcMenu", "ReverseMenu"})
        EXPECT_FALSE(e.Item(QString::fromLatin1(item))->isEnabled()) << item;
    for (const char* key : {"mirrorCopy", "ArrangeLine", "ArrangeArc", "Reverse"})
        EXPECT_FALSE(e.Button(QString::fromLatin1(key))->isEnabled()) << key;
    e.Undo_Click();
    ExpectOutline({{0, 0}, {1, 1}, {2, 0}});
    EXPECT_TRUE(e.Item(QStringLiteral("MirrorCopyMenu"))->isEnabled());
    EXPECT_FALSE(e.Item(QStringLiteral("undoMenu"))->isEnabled()) << "one level";
    SetOutline({{0, 0}, {2, 0}});
    e.MirrorCopy();
    ExpectOutline({{0, 0}, {2, 0}, {0, 0}});
}

// Every drawing offers the rotation for two points selected or current, offers the arrangements
// for those of an open outline and takes them away below two points; on a closed outline it
// leaves them as they stood (a band round two points of a closed outline offers them, and a
// redraw keeps them). Mirror copy waits for its own update.
TEST_F(SectionEditor, EveryDrawingOffersTheArrangementsForTwoPointsOfAnOpenOutline) {
    Mdl_EditForm& e = Open({{0, 0}, {1, 1}, {2, 0}});
    const struct {
        const char* what;
        Outline outline;
        std::initializer_list<int> selected;
        bool before, rotation, arrangements;
    } cases[] = {
        {"open, two selected", {{0, 0}, {1, 1}, {2, 0}}, {0, 1}, false, true, true},
        {"closed, two selected, offered before", {{0, 0}, {1, 1}, {0, 0}}, {0, 1}, true, true, true},
        {"closed, two selected, not offered before", {{0, 0}, {1, 1}, {0, 0}}, {0, 1}, false, true,
         false},
        {"open, the current point alone", {{0, 0}, {1, 1}, {2, 0}}, {}, true, false, false},
        {"closed, the current point alone", {{0, 0}, {1, 1}, {0, 0}}, {}, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The points move under the selection; the next drawing follows.
        SetOutline(c.outline);
        e.CurrentPoint = 0;
        std::fill(e.SelectionFlags.begin(), e.SelectionFlags.end(), int16_t(0));
        for (int i : c.selected)
            e.SelectionFlags[size_t(i)] = 1;
        e.SelectionState = 1;
        e.Item(QStringLiteral("MirrorCopyMenu"))->setEnabled(true);
        for (const char* item : {"ArrangeLineMenu", "ArrangeArcMenu"})
            e.Item(QString::fromLatin1(item))->setEnabled(c.before);
        for (const char* key : {"ArrangeLine", "ArrangeArc"})
            e.Button(QString::fromLatin1(key))->setEnabled(c.before);
        e.Redraw();
        EXPECT_EQ(e.Item(QStringLiteral("rotateMemu"))->isEnabled(), c.rotation);
        EXPECT_EQ(e.Button(QStringLiteral("rotate"))->isEnabled(), c.rotation);
        for (const char* item : {"ArrangeLineMenu", "ArrangeArcMenu"})
            EXPECT_EQ(e.Item(QString::fromLatin1(item))->isEnabled(), c.arrangements) << item;
        for (const char* key : {"ArrangeLine", "ArrangeArc"})
            EXPECT_EQ(e.Button(QString::fromLatin1(key))->isEnabled(), c.arrangements) << key;
        EXPECT_TRUE(e.Item(QStringLiteral("MirrorCopyMenu"))->isEnabled());
    }
}

TEST_F(SectionEditor, TheEditorOpensWithTheOutlineCommandsOnlyForAnOpenOutline) {
    const struct {
        const char* what;
        Outline outline;
        bool offered;
    } cases[] = {
        {"open", {{0, 0}, {1, 1}, {2, 0}}, true},
        {"closed", {{0, 0}, {1, 1}, {0, 0}}, false},
        {"one point: its own first and last", {{1, 1}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Mdl_EditForm& e = Open(c.outline);
        // (The two arrangements follow the selection as well: with the current point alone
        // every drawing takes them away again.)
        for (const char* item : {"MirrorCopyMenu", "ReverseMenu"})
            EXPECT_EQ(e.Item(QString::fromLatin1(item))->isEnabled(), c.offered) << item;
        for (const char* key : {"mirrorCopy", "Reverse"})
            EXPECT_EQ(e.Button(QString::fromLatin1(key))->isEnabled(), c.offered) << key;
        e.hide();
        e.UnloadWithMode(vbFormCode, false);
    }
}

TEST_F(SectionEditor, DeletionKeepsTwoPointsAndAsksFirst) {
    Mdl_EditForm& e = Open({{0, 0}, {1, 0}});
    struct Case {
        Outline outline;
        std::vector<int> selected;
        std::vector<int32_t> answers;
        size_t left;
        const char* message;
    };
    const Case cases[] = {
        {{{0, 0}, {1, 0}}, {}, {1}, 2, "指定された点は削除出来ません。"},
        {{{0, 0}, {1, 0}, {2, 0}}, {0, 1}, {1}, 3, "指定された点は削除出来ません。"},
        {{{0, 0}, {1, 0}, {2, 0}}, {1}, {1}, 2, "指定された点を削除します。よろしいですか。"},
        {{{0, 0}, {1, 0}, {2, 0}}, {1}, {2}, 3, "指定された点を削除します。よろしいですか。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected.size());
        SetOutline(c.outline);
        e.SelectAll(false);
        e.CurrentPoint = 1;
        for (int i : c.selected)
            e.SelectionFlags[size_t(i)] = 1;
        e.SelectionState = c.selected.empty() ? 0 : 1;
        tltest::MessageBoxScript boxes(c.answers);
        e.Item(QStringLiteral("DeleteMenu"))->trigger();
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].text, c.message);
        EXPECT_EQ(size_t(Shapes().SectionPointCount), c.left);
    }
}

// The record's arrays hold points 0 to the count when they are filled or grown; a deletion moves
// the points after it down and leaves the arrays as long as they were.
TEST_F(SectionEditor, DeletionsLeaveTheArraysTheirSize) {
    Mdl_EditForm& e = Open({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}});
    struct Step {
        std::function<void()> act;
        Outline outline;
        size_t size;
    };
    const Step steps[] = {
        {[&] { e.CurrentPoint = 1; e.Item(QStringLiteral("DeleteMenu"))->trigger(); },
         {{0, 0}, {2, 0}, {3, 0}, {4, 1}}, 6},
        {[&] { e.CurrentPoint = 2; e.Item(QStringLiteral("DeleteMenu"))->trigger(); },
         {{0, 0}, {2, 0}, {4, 1}}, 6},
        {[&] { e.SelectAll(true); e.SetSmooth(1); }, {{0, 0}, {2, 0}, {4, 1}}, 6},
        {[&] { e.Shp_InsertPoint(1, 1, 0); }, {{0, 0}, {1, 0}, {2, 0}, {4, 1}}, 5},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.outline.size());
        tltest::MessageBoxScript boxes({1});
        s.act();
        ExpectOutline(s.outline);
        EXPECT_EQ(Shapes().SectionPoints.size(), s.size);
        EXPECT_EQ(Shapes().SectionPointFlags.size(), s.size);
    }
}

TEST_F(SectionEditor, PressesInsertDragAndSelect) {
    Mdl_EditForm& e = Open({{0, 0}, {2, 0}, {2, 2}});
    e.Shp_SetGridSize(0.5); // S 10, steps of 0.5, a hit tolerance of 0.3
    ASSERT_FLOAT_EQ(e.StepX(), 0.5f);
    e.SetAddMode(true);
    e.SetSnap(true);
    // A press on segment 0 inserts point 2 (1-based) under the pointer and drags it.
    Mouse(e, QEvent::MouseButtonPress, 1.02, 0.05);
    ASSERT_EQ(Shapes().SectionPointCount, 4);
    EXPECT_EQ(e.CurrentPoint, 1);
    EXPECT_EQ(e.PointText(0).text(), QStringLiteral("2"));
    Mouse(e, QEvent::MouseMove, 0.9, -0.4);
    EXPECT_FLOAT_EQ(Shapes().SectionPoints[1].x, 1.0f) << "the drag follows on the grid";
    EXPECT_FLOAT_EQ(Shapes().SectionPoints[1].y, -0.5f);
    // Exact section coordinates for the rounding at the grid's halves.
    e.AreaRelease(0.74f, -0.25f);
    EXPECT_FLOAT_EQ(Shapes().SectionPoints[1].x, 0.5f) << "snapped to the grid";
    EXPECT_FLOAT_EQ(Shapes().SectionPoints[1].y, 0.0f);
    e.AreaPress(1, 0, 0.5f, 0);
    e.AreaRelease(0.75f, 0);
    EXPECT_FLOAT_EQ(Shapes().SectionPoints[1].x, 1.0f) << "halves round up";
    // A drag released outside the view puts the point back.
    {
        tltest::MessageBoxScript boxes({1});
        Mouse(e, QEvent::MouseButtonPress, 1.0, 0);
        e.AreaRelease(50, 50);
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].text, "指定された座標は不正です。");
        EXPECT_FLOAT_EQ(Shapes().SectionPoints[1].x, 1.0f);
    }
    // Undo takes the insertion's successor back; the snapshot of the last press holds it.
    // In select mode a press on a segment only clears the selection.
    e.SetAddMode(false);
    Select(e, {0, 2});
    Mouse(e, QEvent::MouseButtonPress, 1.5, 0.02);
    Mouse(e, QEvent::MouseButtonRelease, 1.5, 0.02);
    EXPECT_EQ(Shapes().SectionPointCount, 4);
    EXPECT_EQ(e.SelectionState, 0);
    // A rubber band selects inclusively and makes the highest point inside current (exact
    // section coordinates, for the border).
    e.AreaPress(1, 0, -1, -1);
    e.AreaMove(2.0f, 0.5f);
    EXPECT_EQ(e.RubberBand, 2);
    e.AreaRelease(2.0f, 0.5f);
    EXPECT_EQ(e.SelectionFlags[0], 1);
    EXPECT_EQ(e.SelectionFlags[1], 1);
    EXPECT_EQ(e.SelectionFlags[2], 1) << "on the band's border";
    EXPECT_EQ(e.SelectionFlags[3], 0);
    EXPECT_EQ(e.CurrentPoint, 2);
    EXPECT_TRUE(e.Item(QStringLiteral("ArrangeLineMenu"))->isEnabled());
    // A group drag snaps and keeps the group's shape.
    e.SetSnap(false);
    Mouse(e, QEvent::MouseButtonPress, 2, 0);
    EXPECT_EQ(e.SelectionState, 2);
    Mouse(e, QEvent::MouseMove, 2.6, 1.1);
    Mouse(e, QEvent::MouseButtonRelease, 2.6, 1.1);
    EXPECT_EQ(e.SelectionState, 1);
    ExpectOutline({{0.5f, 1}, {1.5f, 1}, {2.5f, 1}, {2, 2}});
    // Ctrl on the current point alone leaves no selection and makes point 1 current.
    e.SelectAll(false);
    e.CurrentPoint = 3;
    Mouse(e, QEvent::MouseButtonPress, 2, 2, Qt::ControlModifier);
    Mouse(e, QEvent::MouseButtonRelease, 2, 2, Qt::ControlModifier);
    EXPECT_EQ(e.SelectionState, 0);
    EXPECT_EQ(e.CurrentPoint, 1);
}

TEST_F(SectionEditor, KeysZoomUndoRestoreAndCancel) {
    const Outline opened{{0, 0}, {1, 0}, {1, 1}};
    Mdl_EditForm& e = Open(opened, {0, 0, 1});
    EXPECT_FLOAT_EQ(e.ViewHalfSize, 1.8f);
    EXPECT_FALSE(e.Item(QStringLiteral("undoMenu"))->isEnabled());
    e.CurrentPoint = 0;
    e.AreaKey(37, 1); // Shift+Left on point 0
    EXPECT_EQ(e.CurrentPoint, 0);
    e.AreaKey(39, 0);
    e.AreaKey(38, 2);
    EXPECT_FLOAT_EQ(Shapes().SectionPoints[0].x, 0.05f);
    EXPECT_FLOAT_EQ(Shapes().SectionPoints[0].y, 0.01f);
    EXPECT_EQ(e.PointText(1).text(), QStringLiteral("0.05"));
    e.AreaKey(32, 0);
    EXPECT_EQ(Shapes().SectionPointFlags[0], 1);
    // Any other key, one the area does nothing with, also shows the current point again.
    e.PointText(1).setText(QStringLiteral("7"));
    e.AreaKey(65, 0);
    EXPECT_EQ(e.PointText(1).text(), QStringLiteral("0.05"));
    // Zooming in by clicks from a width of 0.5 stops at 0.03125.
    e.Shp_SetGridSize(0.5 / 40);
    ASSERT_FLOAT_EQ(e.View.width, 0.5f);
    for (int i = 0; i < 4; ++i) {
        e.Item(QStringLiteral("big"))->trigger();
        e.AreaPress(1, 0, 0, 0);
        e.AreaRelease(0, 0);
    }
    EXPECT_FLOAT_EQ(e.View.width, 0.03125f);
    EXPECT_FLOAT_EQ(e.StepX(), 0.03125f / 40);
    {
        tltest::MessageBoxScript boxes({1});
        e.Item(QStringLiteral("big"))->trigger();
        e.AreaPress(1, 0, 0, 0);
        e.AreaRelease(0, 0);
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].text, "これ以上拡大できません");
    }
    EXPECT_EQ(e.ZoomTool, 0);
    // Undo after smooth on goes back to the outline before it.
    e.CurrentPoint = 2;
    e.Item(QStringLiteral("smoothMenu"))->trigger();
    e.Item(QStringLiteral("unSmoothMenu"))->trigger();
    EXPECT_EQ(Shapes().SectionPointFlags[2], 0);
    e.Undo_Click();
    EXPECT_EQ(Shapes().SectionPointFlags[2], 1);
    // Restore brings back the opening outline and view; Cancel does so too before closing.
    e.RestoreCmd_Click();
    ExpectOutline(opened);
    EXPECT_FLOAT_EQ(e.View.width, 3.6f);
    e.Shp_SetXYdata(0.3f, 0.4f);
    e.CancelCmd_Click();
    EXPECT_EQ(Mdl_EditForm::InstanceIfLoaded(), nullptr);
    ExpectOutline(opened);
}

// A coordinate or a division count typed and thrown away by Esc or by the title bar's close box
// is not checked on the way out: no range message shows, and the outline is the one the editor
// opened on.
TEST_F(SectionEditor, EscAndTheCloseBoxThrowATypedValueAway) {
    const Outline opened{{0, 0}, {1, 0}, {1, 1}};
    const struct {
        CloseBy how;
        int16_t field; // -1: the division count
        const char* typed;
    } rows[] = {{CloseBy::Escape, 1, "0.5"},
                {CloseBy::CloseBox, 2, "0.7"},
                {CloseBy::Escape, -1, "0"},
                {CloseBy::CloseBox, -1, "500"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(CloseByName(row.how)) + ", " + row.typed);
        Mdl_EditForm& e = Open(opened);
        e.CurrentPoint = 0;
        QLineEdit& box = row.field < 0 ? *e.SepCnt : e.PointText(row.field);
        ASSERT_TRUE(box.isVisible() && box.isEnabled());
        tltest::MessageBoxScript boxes({1, 1});
        TypeAndClose(e, box, QString::fromLatin1(row.typed), row.how, *e.CancelCmd);
        EXPECT_EQ(Mdl_EditForm::InstanceIfLoaded(), nullptr);
        EXPECT_TRUE(boxes.requests().empty())
            << (boxes.requests().empty() ? std::string() : boxes.requests().front().text);
        ExpectOutline(opened);
    }
}

TEST_F(SectionEditor, TheZoomToolsShowTheirCursorFiles) {
    const QString folder = Shell().BitmapDir;
    Shell().BitmapDir = QStringLiteral(TL_DATA_DIR) + QStringLiteral("bitmap/");
    Mdl_EditForm& e = Open({{0, 0}, {1, 0}, {1, 1}});
    QCursor in, out;
    ASSERT_TRUE(QW_MAIN::LoadCursorFile(QStringLiteral("Zoomin.cur"), in));
    ASSERT_TRUE(QW_MAIN::LoadCursorFile(QStringLiteral("Zoomout.cur"), out));
    ASSERT_NE(in.pixmap().toImage(), out.pixmap().toImage());
    const std::pair<const char*, const QCursor*> cases[] = {{"big", &in}, {"smoll", &out}};
    for (const auto& [item, want] : cases) {
        SCOPED_TRACE(item);
        e.Item(QString::fromLatin1(item))->trigger();
        e.AreaMove(0.5f, 0.5f);
        const QCursor shown = e.EditPicture->cursor();
        EXPECT_EQ(shown.shape(), Qt::BitmapCursor);
        EXPECT_EQ(shown.pixmap().toImage(), want->pixmap().toImage());
        EXPECT_EQ(shown.hotSpot(), want->hotSpot());
        // A right click ends the tool and the arrow comes back.
        e.AreaPress(2, 0, 0.5f, 0.5f);
        e.AreaMove(0.5f, 0.5f);
        EXPECT_EQ(e.EditPicture->cursor().shape(), Qt::ArrowCursor);
    }
    Shell().BitmapDir = folder;
}

TEST_F(SectionEditor, SettingsAtFirstOpeningAndAfterOk) {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    for (const char* name : {"ShpOperationCenter", "ShpClockwise", "ShpMouseAddPoint", "ShpSnapGrid",
                             "ShpRadius", "ShpSeparate", "ShpSeparateCount"})
        Kxi_RegDeleteValue(key, name);
    Kxi_RegCloseKey(key);
    Mdl_EditForm& e = Open({{0, 0}, {1, 0}, {1, 1}});
    EXPECT_TRUE(e.AddMode);
    EXPECT_TRUE(e.SnapOn());
    EXPECT_TRUE(e.SepChk->isChecked());
    EXPECT_EQ(e.R_Text->text(), QStringLiteral("0.5"));
    EXPECT_EQ(e.SepCnt->text(), QStringLiteral("5"));
    EXPECT_EQ(testing_docs::RegText("Environment", "ShpRadius"), QStringLiteral("0.5"));
    EXPECT_EQ(testing_docs::RegLong("Environment", "ShpSnapGrid"), 1);
    EXPECT_EQ(testing_docs::RegLong("Environment", "ShpMouseAddPoint"), 1);
    // The toolbar's mode pair: releasing "AddMode" presses "SelMode".
    e.Button(QStringLiteral("AddMode"))->trigger();
    EXPECT_FALSE(e.AddMode);
    EXPECT_TRUE(e.Button(QStringLiteral("SelMode"))->isChecked());
    EXPECT_TRUE(e.Item(QStringLiteral("SelModeMenu"))->isChecked());
    e.Button(QStringLiteral("SnapGrid"))->trigger();
    EXPECT_EQ(e.Message(), QStringLiteral("移動した点はグリッドに吸着しません"));
    e.SepCnt->setText(QStringLiteral("7"));
    e.OKCmd_Click();
    EXPECT_EQ(Mdl_EditForm::InstanceIfLoaded(), nullptr);
    EXPECT_EQ(testing_docs::RegLong("Environment", "ShpMouseAddPoint"), 0);
    EXPECT_EQ(testing_docs::RegLong("Environment", "ShpSnapGrid"), 0);
    EXPECT_EQ(testing_docs::RegText("Environment", "ShpSeparateCount"), QStringLiteral("7"));
    // Coinciding points are refused by OK and Preview.
    Mdl_EditForm& again = Open({{1, 1}, {1, 1}});
    tltest::MessageBoxScript boxes({1, 1});
    again.OKCmd_Click();
    again.PreviewCmd_Click();
    ASSERT_EQ(boxes.requests().size(), 2u);
    EXPECT_EQ(boxes.requests()[0].text, "すべての頂点が重なっているため、形状作成できません。");
    EXPECT_NE(Mdl_EditForm::InstanceIfLoaded(), nullptr);
}

TEST_F(SectionEditor, TheDrawingAreaStaysSquare) {
    Mdl_EditForm& e = Open({{0, 0}, {1, 0}, {1, 1}});
    const int extraW = e.width() - e.EditPicture->width();
    const int extraH = e.height() - e.EditPicture->height();
    e.resize(500 + extraW, 400 + extraH);
    QApplication::processEvents();
    EXPECT_EQ(e.EditPicture->width(), 400);
    EXPECT_EQ(e.EditPicture->height(), 400);
    EXPECT_EQ(e.width(), 400 + extraW) << "the window narrows by 100 pixels";
}

TEST_F(SectionEditor, ArcsAndTheFreeRotationArePickedAndConfirmed) {
    Mdl_EditForm& e = Open({{-1, 0}, {-0.5f, 0.3f}, {0, 0.2f}, {0.5f, 0.6f}, {1, 0}});
    e.SepChk->setChecked(false);
    struct Case {
        bool counterClockwise;
        float middleY;
    };
    for (const Case c : {Case{true, -1}, Case{false, 1}}) {
        SCOPED_TRACE(c.counterClockwise);
        SetOutline({{-1, 0}, {-0.5f, 0.3f}, {0, 0.2f}, {0.5f, 0.6f}, {1, 0}});
        Select(e, {0, 1, 2, 3, 4});
        e.Item(QStringLiteral("L_RoundMenu"))->setChecked(c.counterClockwise);
        e.Item(QStringLiteral("R_RoundMenu"))->setChecked(!c.counterClockwise);
        e.Item(QStringLiteral("ArcSentorMenu"))->setChecked(true);
        e.Item(QStringLiteral("ArcRadiusMenu"))->setChecked(false);
        e.Item(QStringLiteral("ArrangeArcMenu"))->trigger();
        ASSERT_TRUE(e.ArcPickPending);
        // Enter confirms with the centre still on the chord's midpoint.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(e.EditPicture, &enter);
        EXPECT_FALSE(e.ArcPickPending);
        ExpectOutline({{-1, 0},
                       {-float(std::sqrt(0.5)), c.middleY * float(std::sqrt(0.5))},
                       {0, c.middleY},
                       {float(std::sqrt(0.5)), c.middleY * float(std::sqrt(0.5))},
                       {1, 0}});
    }
    // A vertical chord moves the picked centre along its bisector with the pointer's x.
    SetOutline({{0, 0}, {0.3f, 1}, {0, 2}});
    Select(e, {0, 1, 2});
    e.Item(QStringLiteral("ArrangeArcMenu"))->trigger();
    e.AreaMove(0.7f, 5);
    EXPECT_FLOAT_EQ(float(e.ArcCentre().x()), 0.7f);
    EXPECT_FLOAT_EQ(float(e.ArcCentre().y()), 1);
    e.AreaMove(0.005f, 5);
    EXPECT_FLOAT_EQ(float(e.ArcCentre().x()), 0.0001f) << "a centre this near the axis";
    EXPECT_EQ(e.PointText(1).text(), QStringLiteral("0.00"));
    e.ConfirmPending();
    // Radius mode: a radius below half the chord is refused; half the chord puts both
    // candidate centres on the midpoint.
    e.Item(QStringLiteral("ArcRadiusMenu"))->trigger();
    EXPECT_TRUE(e.Option1(1).isChecked());
    e.R_Text->setText(QStringLiteral("0.5"));
    {
        tltest::MessageBoxScript boxes({1});
        e.Item(QStringLiteral("ArrangeArcMenu"))->trigger();
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].text, "半径の値が不正です");
        EXPECT_FALSE(e.ArcPickPending);
    }
    e.R_Text->setText(QStringLiteral("1"));
    e.Item(QStringLiteral("ArrangeArcMenu"))->trigger();
    EXPECT_TRUE(e.ArcPickPending);
    EXPECT_NEAR(e.ArcCentre().x(), 0, 1e-9);
    EXPECT_NEAR(e.ArcCentre().y(), 1, 1e-9);
    // The free rotation replaces the pick; the handle turned a quarter turns the run with it.
    SetOutline({{0, 0}, {1, 0.5f}, {2, 0}});
    Select(e, {0, 1, 2});
    e.Item(QStringLiteral("Rotate"))->trigger();
    EXPECT_FALSE(e.ArcPickPending);
    ASSERT_TRUE(e.FreeRotatePending);
    e.AreaMove(0, -1); // from the pointer to the midpoint (1, 0): 45 degrees
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("角度")));
    e.ConfirmPending();
    EXPECT_FALSE(e.FreeRotatePending);
    ExpectOutline({{1, -1}, {0.5f, 0}, {1, 1}});
    // Coinciding ends have no chord.
    SetOutline({{0, 0}, {1, 1}, {0, 0}});
    Select(e, {0, 1, 2});
    tltest::MessageBoxScript boxes({1});
    e.Item(QStringLiteral("Rotate"))->trigger();
    EXPECT_EQ(boxes.requests().size(), 1u);
    EXPECT_FALSE(e.FreeRotatePending);
}

// In the value dialog Enter works OK on the text as typed (the field itself takes no action on
// Enter) and Escape closes it without a result, in both of its modes.
TEST_F(SectionEditor, TheValueDialogKeys) {
    struct Row {
        const char* menu;
        const char* typed;
        Qt::Key key;
        bool closed;
        const char* message; // empty when none
        float halfSize;      // the editor's grid afterwards; 0 when unchanged
        bool rotated;        // by 90 degrees
    };
    const Row rows[] = {
        {"GridIntervalMenu", "0", Qt::Key_Return, false, "", 0, false},
        {"GridIntervalMenu", "0.5", Qt::Key_Escape, true, "", 0, false},
        {"RotateInputMenu", "400", Qt::Key_Enter, false, "角度は０～３６０で指定してください。", 0,
         false},
        {"RotateInputMenu", "abc", Qt::Key_Return, false, "", 0, false},
        {"RotateInputMenu", "90", Qt::Key_Escape, true, "", 0, false},
        {"RotateInputMenu", "90", Qt::Key_Return, true, "", 0, true},
        {"GridIntervalMenu", "0.25", Qt::Key_Return, true, "", 5, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.menu) + " " + r.typed + " key " + std::to_string(r.key));
        Mdl_EditForm& e = Open({{0, 0}, {1, 1}, {2, 0}});
        const float before = e.ViewHalfSize;
        Select(e, {0, 1, 2});
        bool open = false;
        std::vector<std::string> texts;
        {
            ui::ScopedModalRunner runner([&](QDialog& d) {
                auto& g = static_cast<Mdl_GridForm&>(d);
                tltest::MessageBoxScript boxes({1});
                g.ScaleValue->setFocus();
                g.ScaleValue->selectAll();
                QTest::keyClicks(g.ScaleValue, QString::fromUtf8(r.typed));
                QTest::keyClick(g.ScaleValue, r.key);
                open = Mdl_GridForm::InstanceIfLoaded() && g.isVisible();
                for (const auto& q : boxes.requests())
                    texts.push_back(q.text);
                if (open)
                    g.CancelCmd->click();
                return 0;
            });
            e.Item(QString::fromLatin1(r.menu))->trigger();
        }
        EXPECT_EQ(open, !r.closed);
        ASSERT_EQ(texts.size(), *r.message ? 1u : 0u);
        if (*r.message) {
            EXPECT_EQ(texts[0], r.message);
        }
        EXPECT_FLOAT_EQ(e.ViewHalfSize, r.halfSize != 0 ? r.halfSize : before);
        if (r.rotated)
            ExpectOutline({{1, -1}, {0, 0}, {1, 1}});
        else
            ExpectOutline({{0, 0}, {1, 1}, {2, 0}});
        e.hide();
        e.UnloadWithMode(vbFormCode, false);
    }
}

TEST_F(SectionEditor, TheValueDialogSetsTheGridAndRotates) {
    Mdl_EditForm& e = Open({{0, 0}, {1, 1}, {2, 0}});
    {
        ui::ScopedModalRunner runner([](QDialog& d) {
            auto& g = static_cast<Mdl_GridForm&>(d);
            EXPECT_EQ(g.windowTitle(), QStringLiteral("グリッド間隔"));
            EXPECT_EQ(g.ScaleValue->text(), QStringLiteral("0.1800")); // S 3.6: the extent 2 of x
            g.ScaleValue->setText(QStringLiteral("0.25"));
            g.OkCmd->click();
            return 1;
        });
        e.Item(QStringLiteral("GridIntervalMenu"))->trigger();
    }
    EXPECT_FLOAT_EQ(e.ViewHalfSize, 5);
    EXPECT_FLOAT_EQ(e.View.left, -5);
    Select(e, {0, 1, 2});
    {
        ui::ScopedModalRunner runner([](QDialog& d) {
            auto& g = static_cast<Mdl_GridForm&>(d);
            EXPECT_EQ(g.windowTitle(), QStringLiteral("角度入力"));
            g.ScaleValue->setText(QStringLiteral("400"));
            tltest::MessageBoxScript boxes({1});
            g.OkCmd_Click();
            EXPECT_EQ(boxes.requests().size(), 1u);
            g.ScaleValue->setText(QStringLiteral("90"));
            g.OkCmd_Click();
            return 1;
        });
        e.Item(QStringLiteral("RotateInputMenu"))->trigger();
    }
    ExpectOutline({{1, -1}, {0, 0}, {1, 1}});
}

// The outline turned anticlockwise about the middle of its first and last point.
Outline Turned(const Outline& pts, double degrees) {
    const double a = degrees * std::acos(-1.0) / 180;
    const double cx = (double(pts.front().x) + pts.back().x) / 2;
    const double cy = (double(pts.front().y) + pts.back().y) / 2;
    Outline out;
    for (const auto& p : pts) {
        const double dx = p.x - cx, dy = p.y - cy;
        out.push_back({float(cx + dx * std::cos(a) - dy * std::sin(a)),
                       float(cy + dx * std::sin(a) + dy * std::cos(a))});
    }
    return out;
}

// A click on OK first takes the focus from the field, whose check clamps or puts back the value:
// OK then hands over the checked text, not the one typed.
TEST_F(SectionEditor, TheValueDialogsOkClickedSeesTheCheckedValue) {
    struct Row {
        const char* menu;
        const char* typed;
        bool rangeMessage;
        const char* shown;   // the field after the check
        float halfSize;      // the editor's grid afterwards; 0 when unchanged
        double degrees;      // the turn of the selection
    };
    const Row rows[] = {
        {"GridIntervalMenu", "0", true, "0.0001", 20 * 0.0001f, 0},
        {"GridIntervalMenu", "0.25", false, "0.2500", 5, 0},
        {"RotateInputMenu", "400", true, "360.00", 0, 360},
        {"RotateInputMenu", "abc", true, "0.10", 0, 0.1},
        {"RotateInputMenu", "30", false, "30.00", 0, 30},
    };
    const Outline start = {{0, 0}, {1, 1}, {2, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.menu) + " " + r.typed);
        Mdl_EditForm& e = Open(start);
        const float before = e.ViewHalfSize;
        Select(e, {0, 1, 2});
        std::vector<std::string> titles;
        QString shown;
        bool closed = false;
        {
            ui::ScopedModalRunner runner([&](QDialog& d) {
                auto& g = static_cast<Mdl_GridForm&>(d);
                tltest::MessageBoxScript boxes({1});
                g.ScaleValue->setText(QString::fromUtf8(r.typed));
                QFocusEvent leave(QEvent::FocusOut, Qt::MouseFocusReason);
                QApplication::sendEvent(g.ScaleValue, &leave);
                shown = g.ScaleValue->text();
                g.OkCmd->click();
                closed = !Mdl_GridForm::InstanceIfLoaded() || !g.isVisible();
                for (const auto& q : boxes.requests())
                    titles.push_back(q.title);
                if (!closed)
                    g.CancelCmd->click();
                return 0;
            });
            e.Item(QString::fromLatin1(r.menu))->trigger();
        }
        EXPECT_EQ(shown, QString::fromUtf8(r.shown));
        EXPECT_TRUE(closed);
        ASSERT_EQ(titles.size(), r.rangeMessage ? 1u : 0u);
        if (r.rangeMessage) {
            EXPECT_EQ(titles[0], "入力値範囲オーバー");
        }
        EXPECT_FLOAT_EQ(e.ViewHalfSize, r.halfSize != 0 ? r.halfSize : before);
        ExpectOutline(Turned(start, r.degrees));
        e.hide();
        e.UnloadWithMode(vbFormCode, false);
    }
}

// The range message of the field's check opens while the press on a button is on its way: the
// release of that press goes to the message, so the button only ever gets the press. The click
// still counts, as the user made it.
TEST_F(SectionEditor, TheValueDialogsButtonPressedPastTheRangeMessageStillActs) {
    struct Row {
        const char* menu;
        const char* typed;
        const char* button;
        float halfSize; // the editor's grid afterwards; 0 when unchanged
        double degrees; // the turn of the selection
    };
    const Row rows[] = {
        {"GridIntervalMenu", "0", "OkCmd", 20 * 0.0001f, 0},
        {"GridIntervalMenu", "-3", "CancelCmd", 0, 0},
        {"RotateInputMenu", "abc", "OkCmd", 0, 0.1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.menu) + " " + r.typed + " " + r.button);
        const Outline start = {{0, 0}, {1, 1}, {2, 0}};
        Mdl_EditForm& e = Open(start);
        const float before = e.ViewHalfSize;
        Select(e, {0, 1, 2});
        size_t messages = 0;
        bool closed = false;
        {
            ui::ScopedModalRunner runner([&](QDialog& d) {
                auto& g = static_cast<Mdl_GridForm&>(d);
                g.activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(&g));
                g.ScaleValue->setFocus();
                g.ScaleValue->setText(QString::fromUtf8(r.typed));
                // The message takes the release of the press, as a box on top of the dialog does.
                platform::ScopedMessageBoxResponder box([&](const platform::MessageBoxRequest&) {
                    ++messages;
                    QTest::mouseRelease(&g, Qt::LeftButton, {}, QPoint(1, 1));
                    return 1;
                });
                auto* button = g.findChild<QPushButton*>(QString::fromLatin1(r.button));
                QTest::mousePress(button, Qt::LeftButton);
                QCoreApplication::processEvents();
                closed = !Mdl_GridForm::InstanceIfLoaded() || !g.isVisible();
                if (!closed)
                    g.CancelCmd->click();
                return 0;
            });
            e.Item(QString::fromLatin1(r.menu))->trigger();
        }
        EXPECT_EQ(messages, 1u);
        EXPECT_TRUE(closed);
        EXPECT_FLOAT_EQ(e.ViewHalfSize, r.halfSize != 0 ? r.halfSize : before);
        ExpectOutline(Turned(start, r.degrees));
        e.hide();
        e.UnloadWithMode(vbFormCode, false);
    }
}

} // namespace

namespace {

TEST_F(SectionEditor, OutlinesNoViewCanHoldStillOpenAndEdit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        Outline pts;
    };
    const Case cases[] = {{"all at the origin", {{0, 0}, {0, 0}}},
                          {"a coordinate of 1e30", {{0, 0}, {1e30f, 1}, {1, 1}}},
                          {"a coordinate that is no number", {{0, 0}, {nan, 1}, {1, 1}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mdl_EditForm& e = Open(c.pts);
        EXPECT_TRUE(std::isfinite(e.ViewHalfSize));
        EXPECT_GT(e.ViewHalfSize, 0);
        e.SelectAll(true);
        e.Shp_Rotate(45);
        e.Item(QStringLiteral("DispAllMenu"))->trigger();
        e.CancelCmd_Click();
        EXPECT_EQ(Shapes().SectionPointCount, int32_t(c.pts.size()));
    }
    // A radius that is no number is refused as too small.
    Mdl_EditForm& e = Open({{0, 0}, {1, 1}, {2, 0}});
    Select(e, {0, 1, 2});
    e.Item(QStringLiteral("ArcRadiusMenu"))->setChecked(true);
    e.Item(QStringLiteral("ArcSentorMenu"))->setChecked(false);
    e.R_Text->setText(QStringLiteral("abc"));
    tltest::MessageBoxScript boxes({1});
    e.Item(QStringLiteral("ArrangeArcMenu"))->trigger();
    EXPECT_EQ(boxes.requests().size(), 1u);
    EXPECT_FALSE(e.ArcPickPending);
}

// The whole view is centred on the origin, 1.8 times the larger extent on each side; a solid of
// revolution counts its outline mirrored about the axis, so its smallest x is minus its largest.
TEST_F(SectionEditor, TheWholeViewTakesTheExtentsByTheShapesKind) {
    struct Case {
        const char* what;
        int32_t kind;
        Outline pts;
        float halfSize, extentX;
    };
    const Case cases[] = {
        {"a revolution wholly at negative x: its largest x", 6, {{-5, 0}, {-1, 0.5f}}, 1.8f, 1},
        {"an extrusion wholly at negative x: its smallest x", 7, {{-5, 0}, {-1, 0.5f}}, 9, 5},
        {"a revolution at positive x", 6, {{1, 0}, {3, 1}}, 5.4f, 3},
        {"a sweep whose y reaches further", 8, {{0, -4}, {1, 2}}, 7.2f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurrentSelection().ShapeKind = c.kind;
        Mdl_EditForm& e = Open(c.pts);
        // Zoomed away first, so that the whole view has something to put back.
        e.Shp_SetGridSize(1);
        e.Item(QStringLiteral("DispAllMenu"))->trigger();
        EXPECT_FLOAT_EQ(e.ExtentX, c.extentX);
        EXPECT_FLOAT_EQ(e.ViewHalfSize, c.halfSize);
        EXPECT_FLOAT_EQ(e.View.top, c.halfSize);
        EXPECT_FLOAT_EQ(e.View.left, -c.halfSize);
        EXPECT_FLOAT_EQ(e.View.width, 2 * c.halfSize);
        EXPECT_FLOAT_EQ(e.View.height, -2 * c.halfSize);
        EXPECT_EQ(e.StatusMessage->text(), QStringLiteral("全体が表示されるように表示しました。"));
        e.CancelCmd_Click();
    }
}

TEST_F(SectionEditor, PointFieldsAreCheckedAndMoveTheCurrentPoint) {
    Mdl_EditForm& e = Open({{0, 0}, {1, 0}, {1, 1}});
    e.show();
    RunFieldCases({{&e.PointText(0), "0", "1", "1～3"},
                   {&e.PointText(0), "3", "3", ""}});
    EXPECT_EQ(e.CurrentPoint, 2);
    RunFieldCases({{&e.PointText(1), "2000000", "1000000.00", "-10000000000～1000000"}});
    EXPECT_FLOAT_EQ(Shapes().SectionPoints[2].x, 1000000);
    {
        tltest::MessageBoxScript none(std::vector<int32_t>{});
        Enter(e.PointText(2), QStringLiteral("abc"));
        EXPECT_EQ(none.requests().size(), 0u) << "text that is no number is ignored";
    }
    EXPECT_FLOAT_EQ(Shapes().SectionPoints[2].y, 1);
    e.Undo_Click();
    EXPECT_FLOAT_EQ(Shapes().SectionPoints[2].x, 1);
}

} // namespace

namespace {

// The division count is checked on leaving; a text that is no number gets the count back that
// the field showed when the user began typing.
TEST_F(SectionEditor, TheDivisionCountIsCheckedWhenItsFieldIsLeft) {
    Mdl_EditForm& e = Open({{0, 0}, {1, 0}, {1, 1}});
    e.show();
    struct Case {
        const char* typed;
        const char* shown;
        bool message;
    };
    const Case cases[] = {{"0", "1", true},   {"200", "128", true}, {"7", "7", false},
                          {"abc", "7", true}, {"12x", "7", true},   {"3", "3", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        tltest::MessageBoxScript boxes(c.message ? std::vector<int32_t>{1} : std::vector<int32_t>{});
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(e.SepCnt, &in);
        Leave(*e.SepCnt, QString::fromUtf8(c.typed));
        EXPECT_EQ(e.SepCnt->text(), QString::fromUtf8(c.shown));
        ASSERT_EQ(boxes.requests().size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_NE(boxes.requests()[0].text.find("1～128"), std::string::npos);
        }
    }
}

// The bars map to the view centre and widen by 10 at their ends; a change ends a zoom gesture.
TEST_F(SectionEditor, TheScrollBarsMoveTheViewAndGrowAtTheirEnds) {
    Mdl_EditForm& e = Open({{0, 0}, {1, 0}, {1, 1}}); // revolution: extent 1, S 1.8
    ASSERT_FLOAT_EQ(e.ViewHalfSize, 1.8f);
    EXPECT_EQ(e.HScroll1->minimum(), -10);
    EXPECT_EQ(e.HScroll1->maximum(), 10);
    EXPECT_EQ(e.HScroll1->value(), 0);
    EXPECT_TRUE(e.HScroll1->invertedAppearance()) << "larger x lies towards the right end";
    e.Item(QStringLiteral("big"))->trigger();
    e.HScroll1->setValue(-5);
    EXPECT_EQ(e.ZoomTool, 0);
    EXPECT_NEAR(e.View.left, -0.9, 1e-5);
    EXPECT_NEAR(e.View.width, 3.6, 1e-5);
    e.VScroll1->setValue(5);
    EXPECT_NEAR(e.View.top, 2.7, 1e-5);
    e.HScroll1->setValue(-10);
    EXPECT_EQ(e.HScroll1->minimum(), -20);
    EXPECT_NEAR(e.View.left, 0, 1e-5);
    e.VScroll1->setValue(10);
    EXPECT_EQ(e.VScroll1->maximum(), 20);
    // A zoom puts the bars where the new view lies.
    e.Item(QStringLiteral("smoll"))->trigger();
    e.AreaPress(1, 0, 0, 0);
    e.AreaRelease(0, 0);
    EXPECT_EQ(e.HScroll1->value(), 0);
    EXPECT_EQ(e.HScroll1->minimum(), -5);
}

// A press on the window itself, beside the drawing area and its controls, ends the zoom tool and
// the rubber band.
// The open tree window gives up its topmost place to the editor and does not get it back from
// it; the window box closes the editor as Cancel does, views redrawn.
TEST_F(SectionEditor, TheTreeWindowStandsAsideAndTheWindowBoxClosesAsCancel) {
    Lev_WindowForm& tree = Lev_WindowForm::Instance();
    tree.Load();
    tree.show();
    tree.SetWindowPos(-1);
    ASSERT_TRUE(tree.windowFlags() & Qt::WindowStaysOnTopHint);
    Parts().TreeWindowOpen = -1;
    const Outline opened{{0, 0}, {1, 0}, {1, 1}};
    Mdl_EditForm& e = Open(opened);
    EXPECT_FALSE(tree.windowFlags() & Qt::WindowStaysOnTopHint) << "the tree covers the editor";
    e.Shp_SetXYdata(0.3f, 0.4f);
    View().RefreshPending = 1;
    e.close();
    EXPECT_EQ(Mdl_EditForm::InstanceIfLoaded(), nullptr);
    ExpectOutline(opened);
    EXPECT_EQ(View().RefreshPending, 0) << "the views are redrawn as after Cancel";
    EXPECT_FALSE(tree.windowFlags() & Qt::WindowStaysOnTopHint);
    Parts().TreeWindowOpen = 0;
    Lev_WindowForm::CloseWindow();
}

TEST_F(SectionEditor, APressBesideTheDrawingAreaEndsTheZoomTool) {
    Mdl_EditForm& e = Open({{0, 0}, {1, 0}, {1, 1}});
    e.show();
    const QPoint bare(e.VScroll1->x() + 1, e.HScroll1->y() + 1);
    ASSERT_EQ(e.childAt(bare), nullptr) << "the corner between the bars";
    e.Item(QStringLiteral("big"))->trigger();
    ASSERT_EQ(e.ZoomTool, 1);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(bare), e.mapToGlobal(QPointF(bare)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&e, &press);
    EXPECT_EQ(e.ZoomTool, 0);
    // Outside a gesture the drawing area's own presses still select.
    e.AreaPress(1, 0, -1, -1);
    e.AreaMove(0.5f, 0.5f);
    ASSERT_EQ(e.RubberBand, 2);
    QApplication::sendEvent(&e, &press);
    EXPECT_EQ(e.RubberBand, 0);
}

} // namespace

namespace {

// The menu's pairs switch with either item, the panel's controls and the menu follow each
// other, and snapping says which way it went.
TEST_F(SectionEditor, TheSettingPairsSwitchFromEitherItemAndFollowThePanel) {
    Mdl_EditForm& e = Open({{0, 0}, {1, 0}, {1, 1}});
    e.show();
    QAction* cw = e.Item(QStringLiteral("R_RoundMenu"));
    QAction* ccw = e.Item(QStringLiteral("L_RoundMenu"));
    cw->setChecked(false);
    ccw->setChecked(true);
    ccw->trigger(); // the checked item itself
    EXPECT_TRUE(cw->isChecked());
    EXPECT_FALSE(ccw->isChecked());
    ccw->trigger();
    EXPECT_FALSE(cw->isChecked());
    EXPECT_TRUE(ccw->isChecked());
    QAction* centre = e.Item(QStringLiteral("ArcSentorMenu"));
    QAction* radius = e.Item(QStringLiteral("ArcRadiusMenu"));
    centre->setChecked(true);
    radius->setChecked(false);
    e.Option1(0).setChecked(true);
    centre->trigger();
    EXPECT_TRUE(radius->isChecked());
    EXPECT_FALSE(centre->isChecked());
    EXPECT_TRUE(e.Option1(1).isChecked());
    e.Option1(0).click();
    EXPECT_TRUE(centre->isChecked());
    EXPECT_FALSE(radius->isChecked());
    QAction* divide = e.Item(QStringLiteral("SepareteMenu"));
    const bool was = divide->isChecked();
    divide->trigger();
    EXPECT_EQ(e.SepChk->isChecked(), !was);
    e.SepChk->click();
    EXPECT_EQ(divide->isChecked(), was);
    QAction* snap = e.Item(QStringLiteral("snapGridMenu"));
    snap->setChecked(true);
    e.Button(QStringLiteral("SnapGrid"))->setChecked(true);
    snap->trigger();
    EXPECT_FALSE(e.Button(QStringLiteral("SnapGrid"))->isChecked());
    EXPECT_EQ(e.Message(), QStringLiteral("移動した点はグリッドに吸着しません"));
    e.Button(QStringLiteral("SnapGrid"))->trigger();
    EXPECT_TRUE(snap->isChecked());
    EXPECT_EQ(e.Message(), QStringLiteral("移動した点はグリッドに吸着します"));
}

} // namespace

namespace {

// With the first point right of and above the last, a pointer at or above the diagonal through
// the midpoint takes the bisector's point at its height, else at its x; Escape during the pick
// closes the editor as Cancel.
TEST_F(SectionEditor, TheArcCentreFollowsTheBisectorAndEscapeCancelsThePick) {
    const Outline opened{{2, 2}, {1.6f, 0.5f}, {0, 0}};
    Mdl_EditForm& e = Open(opened);
    e.show();
    e.Item(QStringLiteral("ArcSentorMenu"))->setChecked(true);
    e.Item(QStringLiteral("ArcRadiusMenu"))->setChecked(false);
    Select(e, {0, 1, 2});
    e.Item(QStringLiteral("ArrangeArcMenu"))->trigger();
    ASSERT_TRUE(e.ArcPickPending);
    struct Case {
        float x, y, cx, cy;
    };
    for (const Case& c : {Case{0, 1.5f, 0.5f, 1.5f}, Case{1.5f, 0, 1.5f, 0.5f}}) {
        SCOPED_TRACE(c.x);
        e.AreaMove(c.x, c.y);
        EXPECT_NEAR(e.ArcCentre().x(), c.cx, 1e-6);
        EXPECT_NEAR(e.ArcCentre().y(), c.cy, 1e-6);
    }
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(e.EditPicture, &escape);
    EXPECT_EQ(Mdl_EditForm::InstanceIfLoaded(), nullptr);
    ExpectOutline(opened);
}

} // namespace

namespace {

// The not-XOR pen: the inverse of the pen's colour XOR what is under it.
QColor NotXor(QColor under, QColor pen) {
    return QColor(255 - (under.red() ^ pen.red()), 255 - (under.green() ^ pen.green()),
                  255 - (under.blue() ^ pen.blue()));
}

// The editor on a 400 x 400 drawing area over -10 .. 10 (20 pixels a unit, grid lines every
// 10 pixels, marks of half-size 6 pixels); points at cell centres keep their marks off the grid.
Mdl_EditForm& OpenSquare(Mdl_EditForm& e) {
    e.show();
    const int extraW = e.width() - e.EditPicture->width();
    const int extraH = e.height() - e.EditPicture->height();
    e.resize(400 + extraW, 400 + extraH);
    QApplication::processEvents();
    e.Shp_SetGridSize(0.5);
    return e;
}

TEST_F(SectionEditor, TheDrawingFollowsTheNotXorPenAndItsColours) {
    // Closed: point 3 is point 0 again. In pixels P0 (245, 155), P1 (325, 155), P2 (325, 115).
    Mdl_EditForm& e = OpenSquare(Open({{2.25f, 2.25f}, {6.25f, 2.25f}, {6.25f, 4.25f}, {2.25f, 2.25f}},
                                      {0, 0, 1, 0}));
    ASSERT_EQ(e.EditPicture->width(), 400);
    ASSERT_EQ(e.CurrentPoint, 0);
    const QColor white(255, 255, 255), line(240, 240, 240), axis(200, 200, 200);
    const QColor black(0, 0, 0), red(255, 0, 0);
    struct Row {
        const char* what;
        QPoint at;
        QColor want;
    };
    const Row rows[] = {
        {"a grid line", {250, 195}, line},
        {"two grid lines crossing", {250, 190}, NotXor(line, line)},
        {"the vertical axis between grid lines, left column", {199, 195}, axis},
        {"the vertical axis between grid lines, right column", {200, 195}, axis},
        {"the vertical axis through a horizontal grid line", {200, 190}, NotXor(axis, line)},
        {"the horizontal axis through a vertical grid line", {250, 200}, NotXor(line, axis)},
        {"the horizontal axis between grid lines", {255, 199}, axis},
        {"a segment", {285, 155}, black},
        {"the mark of a point neither selected nor current", {328, 158}, black},
        {"a smooth point's circle", {329, 119}, black},
        {"the current point 0 of a closed outline, lower right arm", {248, 158}, red},
        {"the current point 0 of a closed outline, lower left arm", {242, 158}, red},
        {"the background", {295, 135}, white},
    };
    const QImage shown = e.EditPicture->Image().copy();
    for (const Row& r : rows)
        EXPECT_EQ(shown.pixelColor(r.at), r.want)
            << r.what << " at " << r.at.x() << "," << r.at.y();
    // A point selected, and the current point moved on: the marks change colour.
    e.SelectionFlags[1] = 1;
    e.SelectionState = 1;
    e.CurrentPoint = 2;
    e.UpdateDrawing();
    EXPECT_EQ(e.EditPicture->Image().pixelColor(328, 158), red) << "a selected point";
    EXPECT_EQ(e.EditPicture->Image().pixelColor(329, 119), red) << "the current smooth point";
    EXPECT_EQ(e.EditPicture->Image().pixelColor(248, 158), black) << "point 0 no longer current";
}

// The rubber band's box follows the pointer; back on the start corner no box shows, and the
// box from before is gone from the drawing area too.
TEST_F(SectionEditor, ARubberBandBackOnItsStartShowsNoBox) {
    Mdl_EditForm& e = OpenSquare(Open({{2.25f, 2.25f}, {6.25f, 2.25f}, {6.25f, 4.25f}}));
    const QColor white(255, 255, 255);
    // The box from (-5.25, -5.25) to (-2.25, -2.25) has its edges through these pixels.
    const QPoint edges[] = {{125, 305}, {155, 275}};
    e.AreaPress(1, 0, -5.25f, -5.25f);
    ASSERT_EQ(e.RubberBand, 1);
    struct Row {
        const char* pointer;
        float x, y;
        bool boxShown;
    };
    const Row rows[] = {
        {"away from the start", -2.25f, -2.25f, true},
        {"back on the start", -5.25f, -5.25f, false},
        {"away again", -2.25f, -2.25f, true},
        {"back on the start again", -5.25f, -5.25f, false},
    };
    for (const Row& r : rows) {
        e.AreaMove(r.x, r.y);
        EXPECT_EQ(e.RubberBand, 2) << r.pointer;
        for (const QPoint at : edges)
            EXPECT_EQ(e.EditPicture->Image().pixelColor(at) != white, r.boxShown)
                << r.pointer << " at " << at.x() << "," << at.y();
    }
    e.AreaRelease(-5.25f, -5.25f);
    EXPECT_EQ(e.RubberBand, 0);
    EXPECT_EQ(e.SelectionState, 0) << "no point was inside";
    for (const QPoint at : edges)
        EXPECT_EQ(e.EditPicture->Image().pixelColor(at), white) << "after the release";
}

// An arc by its radius: the two candidate centres show alone at the start (no arc yet about the
// one taken), stay while the pointer picks in the same direction, and go with the full redraw
// that a change of direction brings.
TEST_F(SectionEditor, TheRadiusCentresShowAloneAndGoWithTheNextFullRedraw) {
    // A chord of half-length 3 at y = 2.25 and a radius of 5: centres 4 below and 4 above the
    // midpoint (2.25, 2.25), at the cell centres (245, 235) and (245, 75).
    Mdl_EditForm& e = OpenSquare(Open({{-0.75f, 2.25f}, {1.25f, 3.25f}, {5.25f, 2.25f}}));
    ASSERT_EQ(e.EditPicture->width(), 400);
    e.SepChk->setChecked(false);
    e.Item(QStringLiteral("ArcSentorMenu"))->setChecked(false);
    e.Item(QStringLiteral("ArcRadiusMenu"))->setChecked(true);
    e.Item(QStringLiteral("L_RoundMenu"))->setChecked(true);
    e.Item(QStringLiteral("R_RoundMenu"))->setChecked(false);
    e.R_Text->setText(QStringLiteral("5"));
    Select(e, {0, 1, 2});
    e.Item(QStringLiteral("ArrangeArcMenu"))->trigger();
    ASSERT_TRUE(e.ArcPickPending);
    ASSERT_NEAR(e.ArcCentre().y(), 6.25, 1e-6);
    const QColor black(0, 0, 0), white(255, 255, 255);
    // On the arms of the lower cross, and of the upper one where a centre mark of the arc
    // would cross it out again.
    const QPoint lower(249, 235), upper(247, 75);
    auto at = [&e](QPoint p) { return e.EditPicture->Image().pixelColor(p); };
    EXPECT_EQ(at(lower), black);
    EXPECT_EQ(at(upper), black) << "no arc, nor its centre mark, before the pointer picks";
    e.AreaMove(2.25f, 8.25f);
    ASSERT_NEAR(e.ArcCentre().y(), 8.25, 1e-6);
    EXPECT_EQ(at(lower), black) << "the same direction keeps the candidate centres";
    e.Item(QStringLiteral("R_RoundMenu"))->trigger();
    ASSERT_FALSE(e.CounterClockwise());
    e.AreaMove(2.25f, 8.75f);
    EXPECT_EQ(at(lower), white) << "the other direction draws the area afresh";
    EXPECT_EQ(at(upper), white);
    EXPECT_TRUE(e.ArcPickPending);
}

// Where a drag or a nudge shows itself: the parts of the drawing area painted again.
class PaintedParts : public QObject {
public:
    explicit PaintedParts(QWidget* w) : w_(w) { w->installEventFilter(this); }
    QRegion region;
    bool eventFilter(QObject* o, QEvent* ev) override {
        if (o == w_ && ev->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(ev)->region();
        return false;
    }

private:
    QWidget* w_;
};

TEST_F(SectionEditor, DragsAndNudgesRedrawOnlyWhatTheyMove) {
    Mdl_EditForm& e = OpenSquare(Open({{-8.25f, -8.25f}, {-6.25f, -8.25f}, {-6.25f, -6.25f}, {-4.25f, -6.25f}}));
    e.SetSnap(false);
    PaintedParts painted(e.EditPicture);
    QApplication::processEvents();
    // Point 1 lies at (75, 365): the figures a move of it touches stay in the lower left.
    const QRect lowerLeft(0, 200, 200, 200);
    struct Step {
        const char* what;
        std::function<void()> act;
        bool changes; // whether the step changes what the area shows
    };
    const Step steps[] = {
        {"pressing point 1", [&] { Mouse(e, QEvent::MouseButtonPress, -6.25, -8.25); }, true},
        {"dragging it", [&] { Mouse(e, QEvent::MouseMove, -6.0, -7.5); }, true},
        {"dragging it on", [&] { Mouse(e, QEvent::MouseMove, -5.5, -7.0); }, true},
        {"releasing it where it is", [&] { Mouse(e, QEvent::MouseButtonRelease, -5.5, -7.0); }, false},
        {"nudging it right", [&] { e.AreaKey(39, 0); }, true},
        {"nudging it up, finely", [&] { e.AreaKey(38, 2); }, true},
        {"making it smooth", [&] { e.AreaKey(32, 0); }, true},
        {"making point 2 current", [&] { e.AreaKey(39, 1); }, true},
    };
    for (const Step& s : steps) {
        painted.region = QRegion();
        s.act();
        QApplication::processEvents();
        EXPECT_EQ(painted.region.isEmpty(), !s.changes)
            << s.what << (s.changes ? " shows itself" : " paints nothing");
        EXPECT_TRUE(painted.region.isEmpty() || lowerLeft.contains(painted.region.boundingRect()))
            << s.what << " painted " << painted.region.boundingRect().x() << ","
            << painted.region.boundingRect().y() << " "
            << painted.region.boundingRect().width() << "x"
            << painted.region.boundingRect().height();
    }
    EXPECT_FLOAT_EQ(Shapes().SectionPoints[1].x, -5.45f);
    // Every figure erased was the one drawn: the picture is the one a full redraw gives.
    const QImage incremental = e.EditPicture->Image().copy();
    e.Redraw();
    EXPECT_EQ(incremental, e.EditPicture->Image());
}

} // namespace

namespace {

// Each menu's entries in order, a separator as "-" and a hidden entry in brackets, so that a
// separator added or lost around a hidden entry shows.
std::vector<std::string> MenuLayout(const QMenu& menu) {
    std::vector<std::string> out;
    for (const QAction* a : menu.actions()) {
        // A submenu's entry is named by its menu.
        const std::string name =
            (a->menu() ? a->menu()->objectName() : a->objectName()).toStdString();
        if (a->isSeparator())
            out.push_back("-");
        else if (!a->isVisible())
            out.push_back("[" + name + "]");
        else
            out.push_back(name);
    }
    return out;
}

TEST_F(SectionEditor, TheMenusHoldTheirEntriesAndSeparatorsInOrder) {
    Mdl_EditForm& e = Open({{0, 0}, {1, 1}, {2, 0}});
    struct Row {
        const char* menu;
        std::vector<std::string> layout;
    };
    const Row rows[] = {
        {"EditMenu",
         {"undoMenu", "-", "AddModeMenu", "SelModeMenu", "-", "SelectAllMenu", "UnSelectAllMenu",
          "-", "MirrorCopyMenu", "[MoveMenu]", "rotateMemu", "ReverseMenu", "DeleteMenu", "-",
          "smoothMenu", "unSmoothMenu", "-", "snapGridMenu"}},
        {"rotateMemu",
         {"rotate45Menu", "rotate90Menu", "rotate180Menu", "RotateInputMenu", "-", "Rotate"}},
        {"DispMenu", {"big", "smoll", "-", "DispAllMenu"}},
        {"StandInLineMenu",
         {"ArrangeLineMenu", "ArrangeArcMenu", "-", "SepareteMenu", "-", "[SeparateCountMenu]",
          "ArcSettingMenu"}},
        {"ArcSettingMenu", {"ArcSentorMenu", "ArcRadiusMenu", "-", "R_RoundMenu", "L_RoundMenu"}},
        {"optionMenu", {"GridIntervalMenu"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.menu);
        const auto* menu = e.findChild<QMenu*>(QString::fromLatin1(r.menu));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(MenuLayout(*menu), r.layout);
    }
}

} // namespace
