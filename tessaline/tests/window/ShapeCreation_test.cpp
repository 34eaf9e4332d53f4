// Shape creation in the real window: "直方体(&4)" from the menu, a drag in the plan pane with
// its rubber band and status text, a box of the dragged extent in the engine, one undo step;
// Ctrl+E on it opens its dialog, where a typed width and OK resize it; a cylinder dragged in
// the perspective pane through its base, height and top-ratio steps; every other kind created
// and edited through the dialog Ctrl+E opens; a revolution's outline edited in the section
// editor and written.
#include "RealWindowTest.h"

#include "parts/CurrentSelection.h"
#include "parts/MainWindow_parts.h"
#include "shapes/MDL_MAIN.h"
#include "shapes/Mdl_ArchForms.h"
#include "shapes/Mdl_EditForm.h"
#include "shapes/Mdl_OutlineForms.h"
#include "shapes/Mdl_PolygonForm.h"
#include "shapes/Mdl_RoundForms.h"
#include "shapes/Mdl_RouteForm.h"
#include "shapes/Mdl_ShapeForm.h"
#include "shapes/ShapesState.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"

#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>

#include <gtest/gtest.h>
#include <tltest/gl.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QRadioButton>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <cmath>
#include <functional>

using namespace tessaline;

namespace {

using e2e::Send;

// A left drag across the pane widget, in four moves, and a moment for what it made.
void DragAcross(PictureBox* pane, QPointF from, QPointF to) {
    // A press names the left button as both the cause and a held button. A move has no cause but
    // keeps the button held, and the release names the button with none held. A move without the
    // held button would be a plain hover.
    Send(pane, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
    // The moves stop at quarters of the way, the last exactly on `to`, so the release adds no
    // movement of its own. From (0,0) to (80,40) they fall on (20,10), (40,20), (60,30) and
    // (80,40).
    for (int i = 1; i <= 4; ++i)
        Send(pane, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, from + (to - from) * (i / 4.0));
    Send(pane, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to);
    QTest::qWait(20);
}

// Turns a pixel of a pane into the world point the view code gives for it, so a test can state an
// expected extent without knowing the view's scale. The ray's direction and origin come back from
// the same call and are dropped.
QW_UTIL::Vector3D WorldAt(int16_t pane, QPointF at) {
    QW_UTIL::Vector3D world, dir, origin;
    float x = float(at.x()), y = float(at.y());
    QW_MAIN::GetViewRay(pane, x, y, world, dir, origin);
    return world;
}

using ShapeCreation = e2e::SampleWindowTest;

// One shape is followed through its whole life: dragged, checked against the engine, resized by
// its dialog, then undone twice. The count taken at the start must be reached again at the end, so
// each step relies on the one before it.
TEST_F(ShapeCreation, ABoxDraggedInThePlanIsMadeOfTheDraggedExtentAsOneUndoStep) {
    TL_SKIP_UNLESS_PANE_DRAWS(3);
    e2e::Settle(engine);
    // With grid mode 0 the corners stay where the pointer put them. The extent is compared below
    // with unsnapped pixel positions to a thousandth of a side, which snapped corners would miss.
    Kxi_SetGridMode(0);
    const int32_t model = Kxi_GetPartsModelIndex(CurrentSelection().LevelPart);
    // A negative index means the level has no model yet, which counts as no shapes. The count
    // after the undo treats it the same way, so both cases end on an equal number.
    const int32_t shapesBefore = model < 0 ? 0 : Kxi_GetShapeNum(model);

    MenuItem& box = MainWindow::Menu(QStringLiteral("ModelCreate"), 4);
    // Ties index 4 to the box entry. If the menu's order changes, the test stops here and not
    // later with a shape of another kind.
    ASSERT_EQ(box.Caption(), QStringLiteral("直方体(&4)"));
    ASSERT_TRUE(box.Action()->isEnabled());
    box.Action()->trigger();
    ASSERT_EQ(Shell().CommandMode, CommandMode::ShapeDrawing);
    EXPECT_TRUE(box.Checked());

    PictureBox* plan = view::Pane(2);
    ASSERT_NE(plan, nullptr);
    const QPointF mid(plan->width() / 2.0, plan->height() / 2.0);
    // The rectangle is 200 by 90 pixels and not centred on the pane. Unequal sides let a swapped
    // width and depth show up.
    const QPointF from = mid - QPointF(90, 50), to = mid + QPointF(110, 40);
    Send(plan, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
    // The moves are sent here and not through DragAcross because the release has to wait: the
    // band, the step and the status text are read while the button is still held.
    for (int i = 1; i <= 5; ++i)
        Send(plan, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton,
             from + (to - from) * (i / 5.0));
    // While the button is held the band is drawn and the status bar reads the extent.
    EXPECT_EQ(Shapes().DragLineType, 1);
    // The steps run in pairs. 0 waits for a press and 1 is the base being dragged; in the
    // perspective pane 2 and 3 are the height before and while it follows the pointer, 4 and 5 the
    // same for the top ratio.
    EXPECT_EQ(Shapes().CreateStep, 1);
    EXPECT_TRUE(QW_UICTL::StatusPanelText(QStringLiteral("Message")).startsWith(u"座標X･Y=("_qs))
        << QW_UICTL::StatusPanelText(QStringLiteral("Message")).toStdString();
    Send(plan, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to);
    QTest::qWait(30);

    // A reference to the shared selection, not a snapshot: its fields change with later commands.
    // Values needed after such a command are copied out first.
    const auto& sel = CurrentSelection();
    ASSERT_TRUE(sel.HasShape());
    EXPECT_EQ(Kxi_GetShapeType(sel.ShapeModel, sel.ShapeNumber), 2);
    EXPECT_EQ(Kxi_GetShapeNum(sel.ShapeModel), shapesBefore + 1);
    // The pixels are converted after the drag with the view as it is then, so the comparison holds
    // only while the plan has not been scrolled or zoomed since the press.
    const QW_UTIL::Vector3D a = WorldAt(2, from), b = WorldAt(2, to);
    // Index 0 asks for the low corner of the bounding box and 1 for the high one; the differences
    // below depend on that order.
    KxVec3 lo{}, hi{};
    Kxi_GetShapeBoundary(sel.ShapeModel, sel.ShapeNumber, 0, &lo);
    Kxi_GetShapeBoundary(sel.ShapeModel, sel.ShapeNumber, 1, &hi);
    // Absolute values, because the direction of the drag on screen need not agree with the sign of
    // the world axes.
    const float w = std::fabs(b.x - a.x), d = std::fabs(b.y - a.y);
    ASSERT_GT(w, 0);
    EXPECT_NEAR(hi.x - lo.x, w, w * 1e-3);
    EXPECT_NEAR(hi.y - lo.y, d, d * 1e-3);
    EXPECT_NEAR(lo.x, std::min(a.x, b.x), w * 1e-3);
    EXPECT_NEAR(lo.z, sel.BasePosition.z, 1e-2);
    // A base of 2000 by 900 gives a height of 1450, checked here to within 2, a thousandth of the
    // width.
    EXPECT_NEAR(hi.z - lo.z, (w + d) / 2, w * 1e-3); // the mean side, the first-start rule
    EXPECT_EQ(MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Caption(),
              QStringLiteral("元に戻す(&U) 形状作成"));
    // The creation goes on for the next box.
    EXPECT_EQ(Shell().CommandMode, CommandMode::ShapeDrawing);
    // Step 0 while the mode is still ShapeDrawing means that the next press starts another base
    // with no new menu command.
    EXPECT_EQ(Shapes().CreateStep, 0);

    // Ctrl+E opens the box's dialog; a width typed and OK resize it as one undo step.
    const int32_t model1 = sel.ShapeModel, shape1 = sel.ShapeNumber;
    QTest::keyClick(&MainWindowForm::Instance(), Qt::Key_E, Qt::ControlModifier);
    QTest::qWait(30);
    Mdl_CubeForm* dialog = Mdl_CubeForm::InstanceIfLoaded();
    ASSERT_NE(dialog, nullptr) << "Ctrl+E opened no dialog";
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Shell().CommandMode, CommandMode::ShapeDialog);
    for (QPushButton* b : {dialog->PreviewCmd, dialog->RestoreCmd, dialog->OKCmd, dialog->CancelCmd})
        EXPECT_TRUE(b->isVisible());
    dialog->SizeText(0).setText(QStringLiteral("1234"));
    QTest::mouseClick(dialog->OKCmd, Qt::LeftButton);
    QTest::qWait(30);
    // A null pointer here means that OK unloaded the form; a form that was only hidden would still
    // be returned.
    EXPECT_EQ(Mdl_CubeForm::InstanceIfLoaded(), nullptr);
    KxVec3 p{}, r{}, z{};
    // The three vectors are offset, rotation and size. `z` is the third of them and not an axis,
    // so the width typed into box 0 is read from z.x.
    Kxi_GetShapeOffset(model1, shape1, &p, &r, &z);
    EXPECT_NEAR(z.x, 1234, 1e-3);
    EXPECT_EQ(MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Caption(),
              QStringLiteral("元に戻す(&U) 形状プロパティ設定"));
    // The resize was the latest step, so this first undo takes back only that. The creation needs
    // the second one below.
    MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Action()->trigger();
    QTest::qWait(30);

    // Undo takes the box away again (with the model made for it, if one was).
    MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Action()->trigger();
    QTest::qWait(30);
    // The model is looked up afresh because the undo may have removed it, in which case the old
    // index no longer names anything.
    const int32_t after = Kxi_GetPartsModelIndex(CurrentSelection().LevelPart);
    EXPECT_EQ(after < 0 ? 0 : Kxi_GetShapeNum(after), shapesBefore);
    e2e::QuitRealWindow();
}

TEST_F(ShapeCreation, ACylinderDraggedInThePerspectiveTakesBaseHeightAndTopRatio) {
    TL_SKIP_UNLESS_PANE_DRAWS(3);
    e2e::Settle(engine);
    Kxi_SetGridMode(0);
    MainWindow::Menu(QStringLiteral("ModelCreate"), 5).Action()->trigger();
    ASSERT_EQ(Shell().CommandMode, CommandMode::ShapeDrawing);
    PictureBox* persp = view::Pane(3);
    // Low in the pane, so that the base lies on the floor and there is room above for the height.
    // In a pane 400 high this is y = 280; the base ends at 300 and the height pointer goes up to
    // 220.
    const QPointF mid(persp->width() / 2.0, persp->height() * 0.7);
    // The base on the floor plane.
    const QPointF a = mid - QPointF(40, 10), b = mid + QPointF(40, 20);
    Send(persp, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, a);
    for (int i = 1; i <= 4; ++i)
        Send(persp, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, a + (b - a) * (i / 4.0));
    // This and the other step checks are ASSERTs because every later event is read according to
    // the step: a missed one would turn the rest of the sequence into different input.
    ASSERT_EQ(Shapes().CreateStep, 1) << "the base band";
    Send(persp, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, b);
    ASSERT_EQ(Shapes().CreateStep, 2) << "the height step";
    // The height follows the pointer without a button; a click takes it.
    const QPointF up = b - QPointF(0, 80);
    for (int i = 1; i <= 4; ++i)
        Send(persp, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, b + (up - b) * (i / 4.0));
    EXPECT_EQ(Shapes().CreateStep, 3);
    EXPECT_TRUE(QW_UICTL::StatusPanelText(QStringLiteral("Message")).startsWith(u"高さ "_qs));
    // Read while the pointer rests on `up`, before the click. The click comes at the same
    // position, so the finished cylinder must have exactly this height.
    const float height = Shapes().DragValue[0];
    EXPECT_GT(height, 0);
    Send(persp, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, up);
    Send(persp, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, up);
    ASSERT_EQ(Shapes().CreateStep, 4) << "a cylinder has a top-ratio step";
    // Toward the top's centre the ratio shrinks.
    const QPointF inward = up + QPointF(-30, 0);
    for (int i = 1; i <= 3; ++i)
        Send(persp, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, up + (inward - up) * (i / 3.0));
    EXPECT_EQ(Shapes().CreateStep, 5);
    EXPECT_TRUE(QW_UICTL::StatusPanelText(QStringLiteral("Message")).startsWith(u"上面比率 "_qs));
    // Taken before the last click for the same reason as the height, and compared further down
    // with the value the engine stores.
    const float ratio = Shapes().DragValue[1];
    EXPECT_GE(ratio, 0);
    EXPECT_LE(ratio, 1);
    // This click takes the ratio, the last value a cylinder asks for, and so completes the shape.
    Send(persp, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, inward);
    Send(persp, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, inward);
    QTest::qWait(30);

    const auto& sel = CurrentSelection();
    ASSERT_TRUE(sel.HasShape());
    EXPECT_EQ(Kxi_GetShapeType(sel.ShapeModel, sel.ShapeNumber), 3);
    KxVec3 lo{}, hi{};
    Kxi_GetShapeBoundary(sel.ShapeModel, sel.ShapeNumber, 0, &lo);
    Kxi_GetShapeBoundary(sel.ShapeModel, sel.ShapeNumber, 1, &hi);
    // The tolerance has a relative and a fixed part, so that a very low cylinder is not held to
    // less than float rounding. A height of 500 allows 0.51.
    EXPECT_NEAR(hi.z - lo.z, height, height * 1e-3 + 0.01f);
    EXPECT_NEAR(lo.z, sel.BasePosition.z, 0.01f) << "standing on the work plane";
    float top = 0, start = 0, end = 0;
    int32_t div = 0, section = 0;
    // The call hands back all of the cylinder's parameters at once; only the top ratio is
    // compared.
    Kxi_GetCylinderParameter(sel.ShapeModel, sel.ShapeNumber, &top, &div, &start, &end, &section);
    EXPECT_FLOAT_EQ(top, ratio);
    EXPECT_EQ(MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Caption(),
              QStringLiteral("元に戻す(&U) 形状作成"));
    e2e::QuitRealWindow();
}

// Whether the picture differs from `clean` around the middle of any side of the band (the
// side's own pixels lie within a pixel of that point).
bool BandOnPicture(const QImage& now, const QImage& clean, const std::vector<QPoint>& middles) {
    // Looks at the nine pixels around each middle, since halving a side can round to the
    // neighbouring pixel. One changed pixel is enough.
    for (const QPoint m : middles)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint p = m + QPoint(dx, dy);
                // Both pictures are asked whether they hold the point, as a pane's picture could
                // have another size by now and a read outside an image gives no usable colour.
                if (now.valid(p) && clean.valid(p) && now.pixel(p) != clean.pixel(p))
                    return true;
            }
    return false;
}

// With the rubber band drawn over the pane's picture (the environment's engine-diagram box
// unticked), the band stays there through the pane's repaints while the drag goes on, and a
// move back onto the press point, which leaves nothing to show, takes it off again.
TEST_F(ShapeCreation, ABandDrawnOnThePictureOutlastsARepaintAndGoesAtTheStartPoint) {
    TL_SKIP_UNLESS_PANE_DRAWS(3);
    e2e::Settle(engine);
    Kxi_SetGridMode(0);
    const int32_t keptLines = View().DrawLinesMode;
    View().DrawLinesMode = 0;
    // The cases cover a band in the plan and in the perspective pane, and two kinds of shape,
    // since the band's outline is not always given as two corners.
    struct Case {
        int16_t pane, menu; // menu 4 a box, 5 a cylinder
    } cases[] = {{2, 4}, {3, 4}, {3, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pane " << c.pane << " menu " << c.menu);
        MainWindow::Menu(QStringLiteral("ModelCreate"), c.menu).Action()->trigger();
        ASSERT_EQ(Shell().CommandMode, CommandMode::ShapeDrawing);
        PictureBox* pic = view::Pane(c.pane);
        const QPointF a(pic->width() / 2.0 - 40, pic->height() * 0.7 - 10);
        const QPointF b = a + QPointF(80, 30);
        QTest::qWait(50);
        Send(pic, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, a);
        QTest::qWait(50);
        // Copied after the press and a pause, so that anything the press itself draws is already
        // in the reference and only the band can make a difference. The copy is separate from the
        // picture the pane goes on painting.
        const QImage before = pic->Image().copy();
        for (int i = 1; i <= 4; ++i)
            Send(pic, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, a + (b - a) * (i / 4.0));
        ASSERT_EQ(Shapes().CreateStep, 1);
        // A line type of -1 means that there is no band, so any type from 0 up is one that can be
        // looked for.
        ASSERT_GE(Shapes().DragLineType, 0);
        std::vector<QPoint> corners;
        for (const auto& p : Shapes().DragPoints)
            corners.emplace_back(p.x, p.y);
        // Two corners become four, listed in order round the rectangle: (10,20) and (90,50) give
        // (10,20), (10,50), (90,50), (90,20). The order matters because neighbours are taken as
        // sides below. The new list is complete before it replaces the old one, so reading the old
        // corners in it works.
        if (Shapes().DragLineType == 1) // a rectangle by two corners
            corners = {corners[0], {corners[0].x(), corners[1].y()}, corners[1],
                       {corners[1].x(), corners[0].y()}};
        std::vector<QPoint> middles;
        // The modulo pairs the last corner with the first and so closes the outline. The rectangle
        // above gives the middles (10,35), (50,50), (90,35) and (50,20).
        for (size_t i = 0; i < corners.size(); ++i)
            middles.push_back((corners[i] + corners[(i + 1) % corners.size()]) / 2);
        // Stops the case if the band cannot be found at all. The final check, that no band is
        // left, would otherwise pass without proving anything.
        ASSERT_TRUE(BandOnPicture(pic->Image(), before, middles));
        // The wait runs the event loop, which lets pending repaints of the pane happen while the
        // button is still held.
        QTest::qWait(50);
        EXPECT_TRUE(BandOnPicture(pic->Image(), before, middles)) << "the band went with a repaint";
        // The button stays held, so this is the drag returning to its start and not its end. The
        // band has to go on the move itself, before any release.
        Send(pic, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, a);
        EXPECT_EQ(Shapes().DragLineType, -1);
        QTest::qWait(50);
        EXPECT_FALSE(BandOnPicture(pic->Image(), before, middles))
            << "a band is left on the picture";
        Send(pic, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, a);
        QTest::qWait(30);
    }
    View().DrawLinesMode = keptLines;
    e2e::QuitRealWindow();
}

TEST_F(ShapeCreation, WithGridSnapAShiftDragInThePlanMakesASquareOnTheGrid) {
    TL_SKIP_UNLESS_PANE_DRAWS(2);
    e2e::Settle(engine);
    Kxi_SetGridMode(1);
    float interval = 0;
    Kxi_GetGridInterval(&interval);
    // Snapping goes by the divisions of a grid interval, not by the interval itself: 1000 with 10
    // divisions gives a step of 100.
    const float step = interval / CurrentSelection().GridDivisions;
    // A zero step would make std::remainder below return NaN.
    ASSERT_GT(step, 0);
    MainWindow::Menu(QStringLiteral("ModelCreate"), 4).Action()->trigger();
    PictureBox* plan = view::Pane(2);
    // The drag is 157 by 61 pixels, far from square, so equal sides in the result can only come
    // from Shift.
    const QPointF from(plan->width() / 2.0 - 73, plan->height() / 2.0 - 41);
    const QPointF to = from + QPointF(157, 61);
    // A QMouseEvent carries its own modifiers, so Shift has to be put into each event, the release
    // included. sendEvent delivers at once and does not take ownership, which is why a local event
    // will do.
    auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPointF at) {
        QMouseEvent e(type, at, plan->mapToGlobal(at), button, held, Qt::ShiftModifier);
        QApplication::sendEvent(plan, &e);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
    for (int i = 1; i <= 4; ++i)
        send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, from + (to - from) * (i / 4.0));
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to);
    QTest::qWait(30);
    const auto& sel = CurrentSelection();
    ASSERT_TRUE(sel.HasShape());
    KxVec3 lo{}, hi{};
    Kxi_GetShapeBoundary(sel.ShapeModel, sel.ShapeNumber, 0, &lo);
    Kxi_GetShapeBoundary(sel.ShapeModel, sel.ShapeNumber, 1, &hi);
    const float w = hi.x - lo.x, d = hi.y - lo.y;
    EXPECT_NEAR(w, d, 1e-2) << "Shift makes the base a square";
    // std::remainder measures to the nearest multiple, on either side. With a step of 100, 299.995
    // gives -0.005, where fmod would give 99.995 and fail. The low corner and the width on the
    // grid put the high corner there too.
    for (float v : {lo.x, lo.y, w})
        EXPECT_NEAR(std::remainder(v, step), 0, 1e-2) << v << " on the grid of " << step;
    e2e::QuitRealWindow();
}

} // namespace

namespace {

// The dialog of each kind as Ctrl+E opens it, one field changed the way a user does, OK, and
// the kind's record read back from the engine.
struct KindCase {
    const char* what;
    // The entry's place in the create menu, which is not the engine's number for the kind: the
    // sphere is entry 3 but kind 1.
    int16_t menuIndex; // -1: made directly, no creation command makes it
    // Compared both with the type the engine reports and with the selection's OpenShapeDialog
    // while the dialog is up.
    int32_t kind;
    // A function and not a pointer, because it is asked twice: for the dialog after Ctrl+E, and
    // after OK, when it has to return null.
    std::function<Mdl_ShapeForm*()> dialog;
    // Casts the form to the row's own class without a check, so `edit` and `dialog` of a row must
    // name the same class.
    std::function<void(Mdl_ShapeForm&)> edit;
    std::function<bool(int32_t model, int32_t shape)> changed;
};

void EnterText(QLineEdit* box, const char* text) {
    // With everything selected, the first key typed replaces the old text; without it the digits
    // would be added to the value already there.
    box->selectAll();
    QTest::keyClicks(box, QString::fromLatin1(text));
    // Return makes the line edit report the end of editing, as it does for a user; typing alone
    // sends only the text changes.
    QTest::keyClick(box, Qt::Key_Return);
}

void ChooseType(QComboBox* combo, int index) {
    // setCurrentIndex announces a changed index but not `activated`, which Qt keeps for a choice
    // made by the user. A handler on that signal would not run, so the next line emits it by hand.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// A plain click in the plan while a creation waits for its first drag ends the creation: the
// select mode with nothing selected, even when a part was selected before the command.
TEST_F(ShapeCreation, APlainClickEndsTheCreationWithNothingSelected) {
    e2e::Settle(engine);
    auto& sel = CurrentSelection();
    ASSERT_GT(Kxi_GetChildPartsNum(sel.LevelPart), 0);
    const int32_t part = Kxi_GetChildPartsIndex(sel.LevelPart, 0);
    // The selected part is set in three places that have to agree: the shared selection, the
    // engine and the command mode.
    sel.SelectedPart = part;
    Kxi_SelectParts(part);
    QW_UICTL::SetCommandMode(CommandMode::PartSelected);
    MainWindow::Menu(QStringLiteral("ModelCreate"), 4).Action()->trigger();
    ASSERT_EQ(Shell().CommandMode, CommandMode::ShapeDrawing);
    PictureBox* plan = view::Pane(2);
    const QPointF mid(plan->width() / 2.0, plan->height() / 2.0);
    // Press and release fall on the same pixel with no move between them, so no base is ever
    // dragged out.
    Send(plan, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, mid);
    Send(plan, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, mid);
    QTest::qWait(20);
    EXPECT_EQ(Shell().CommandMode, CommandMode::Select);
    EXPECT_EQ(sel.SelectedPart, -1);
    EXPECT_EQ(sel.CreatingShapeKind, -1);
    e2e::QuitRealWindow();
}

// A double click while a shape is being created ends the creation and starts moving the shape
// just made, as one placement: the creation's kind is cleared and the mode leaves 12.
TEST_F(ShapeCreation, ADoubleClickEndsTheCreationAndMovesTheNewShape) {
    e2e::Settle(engine);
    Kxi_SetGridMode(0);
    MainWindow::Menu(QStringLiteral("ModelCreate"), 4).Action()->trigger();
    ASSERT_EQ(Shell().CommandMode, CommandMode::ShapeDrawing);
    PictureBox* plan = view::Pane(2);
    const QPointF mid(plan->width() / 2.0, plan->height() / 2.0);
    const QPointF from = mid - QPointF(60, 40), to = mid + QPointF(60, 30);
    DragAcross(plan, from, to);
    const auto& sel = CurrentSelection();
    ASSERT_TRUE(sel.HasShape());
    // The drag alone must not have ended the creation, or the double click would be tested in the
    // wrong mode.
    ASSERT_EQ(Shell().CommandMode, CommandMode::ShapeDrawing);
    const int32_t model = sel.ShapeModel, shape = sel.ShapeNumber;
    // Qt delivers the second press of a double click as MouseButtonDblClick in place of a press,
    // so this event and a release make up the whole second click.
    Send(plan, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, to);
    Send(plan, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to);
    QTest::qWait(20);
    EXPECT_EQ(Shell().CommandMode, CommandMode::ShapeDialog)
        << "the new box opens in its dialog to be moved";
    Mdl_CubeForm* dialog = Mdl_CubeForm::InstanceIfLoaded();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(sel.CreatingShapeKind, -1);
    EXPECT_EQ(sel.ShapeModel, model);
    EXPECT_EQ(sel.ShapeNumber, shape);
    EXPECT_EQ(Shapes().ModelCreateIndex, -1);
    QTest::mouseClick(dialog->CancelCmd, Qt::LeftButton);
    e2e::QuitRealWindow();
}

} // namespace

TEST_F(ShapeCreation, EachKindIsCreatedAndEditedThroughItsDialog) {
    TL_SKIP_UNLESS_PANE_DRAWS(2);
    e2e::Settle(engine);
    Kxi_SetGridMode(0);
    const KindCase cases[] = {
        {"sphere", 3, 1, [] { return (Mdl_ShapeForm*)Mdl_SphereForm::InstanceIfLoaded(); },
         [](Mdl_ShapeForm& f) { EnterText(static_cast<Mdl_SphereForm&>(f).VDivText, "12"); },
         [](int32_t m, int32_t s) {
             int32_t v = 0, h = 0, sec = 0;
             float a, b, c, d;
             Kxi_GetSphereParameter(m, s, &v, &h, &a, &b, &c, &d, &sec);
             // The sphere starts with some other number of divisions, so 12 shows that the typed
             // value passed through the dialog into the engine.
             return v == 12;
         }},
        {"cylinder", 5, 3, [] { return (Mdl_ShapeForm*)Mdl_CylinderForm::InstanceIfLoaded(); },
         [](Mdl_ShapeForm& f) { EnterText(static_cast<Mdl_CylinderForm&>(f).DivText, "20"); },
         [](int32_t m, int32_t s) {
             float r, a, b;
             int32_t div = 0, sec = 0;
             Kxi_GetCylinderParameter(m, s, &r, &div, &a, &b, &sec);
             return div == 20;
         }},
        {"ring", 7, 5, [] { return (Mdl_ShapeForm*)Mdl_RingForm::InstanceIfLoaded(); },
         [](Mdl_ShapeForm& f) { EnterText(static_cast<Mdl_RingForm&>(f).SDivText, "10"); },
         [](int32_t m, int32_t s) {
             float r, a, b, c, d;
             int32_t sd = 0, rd = 0, sec = 0;
             Kxi_GetRingParameter(m, s, &r, &sd, &rd, &a, &b, &c, &d, &sec);
             return sd == 10;
         }},
        {"wall", 1, 9, [] { return (Mdl_ShapeForm*)Mdl_WallForm::InstanceIfLoaded(); },
         [](Mdl_ShapeForm& f) { ChooseType(static_cast<Mdl_WallForm&>(f).TypeCombo, 2); },
         [](int32_t m, int32_t s) {
             int32_t type = 0, sec = 0, off = 0;
             float w, h, l, d;
             Kxi_GetWallParameter(m, s, &type, &w, &h, &l, &d, &sec, &off);
             // The combo's index is itself the stored type, so choosing entry 2 must read back as
             // 2; the roof works the same way.
             return type == 2;
         }},
        {"roof", 2, 10, [] { return (Mdl_ShapeForm*)Mdl_RoofForm::InstanceIfLoaded(); },
         [](Mdl_ShapeForm& f) { ChooseType(static_cast<Mdl_RoofForm&>(f).TypeCombo, 1); },
         [](int32_t m, int32_t s) {
             int32_t type = 0, dir = 0;
             float w, h, t;
             Kxi_GetRoofParameter(m, s, &type, &w, &h, &t, &dir);
             return type == 1;
         }},
        {"revolution", 8, 6, [] { return (Mdl_ShapeForm*)Mdl_RevolveForm::InstanceIfLoaded(); },
         [](Mdl_ShapeForm& f) { EnterText(static_cast<Mdl_RevolveForm&>(f).DivText, "24"); },
         [](int32_t m, int32_t s) {
             int32_t div = 0, smooth = 0, sec = 0;
             float a, b;
             // Only the single values are wanted here, so the call is given room for no outline
             // points.
             Kxi_GetRevolveParameter(m, s, &div, &a, &b, &smooth, &sec, 0, nullptr, nullptr);
             return div == 24;
         }},
        {"extrusion", 9, 7, [] { return (Mdl_ShapeForm*)Mdl_PullForm::InstanceIfLoaded(); },
         [](Mdl_ShapeForm& f) { static_cast<Mdl_PullForm&>(f).SectTypeOption(0).click(); },
         [](int32_t m, int32_t s) {
             // Starts at -1 because 0 is the expected answer: a variable left untouched by the
             // call must not pass for it. The sweep below does the same.
             int32_t sec = -1;
             Kxi_GetPullParameter(m, s, &sec, 0, nullptr, nullptr);
             return sec == 0;
         }},
        {"sweep", 10, 8, [] { return (Mdl_ShapeForm*)Mdl_SweepForm::InstanceIfLoaded(); },
         [](Mdl_ShapeForm& f) { static_cast<Mdl_SweepForm&>(f).SectTypeOption(0).click(); },
         [](int32_t m, int32_t s) {
             int32_t sec = -1;
             Kxi_GetSweepParameter(m, s, &sec, 0, nullptr, nullptr, 0, nullptr, nullptr);
             return sec == 0;
         }},
        {"polyhedron", -1, 0, [] { return (Mdl_ShapeForm*)Mdl_PolygonForm::InstanceIfLoaded(); },
         [](Mdl_ShapeForm& f) { static_cast<Mdl_PolygonForm&>(f).SmoothSwitch->click(); },
         [](int32_t m, int32_t s) {
             int32_t smooth = 0, cull = 0;
             Kxi_GetPolygonParameter(m, s, &smooth, &cull);
             // A click toggles the switch, so reading 1 relies on a new polyhedron starting with
             // smoothing off.
             return smooth == 1;
         }},
    };
    PictureBox* plan = view::Pane(2);
    ASSERT_NE(plan, nullptr);
    const QPointF mid(plan->width() / 2.0, plan->height() / 2.0);
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto& sel = CurrentSelection();
        if (c.menuIndex >= 0) {
            MainWindow::Menu(QStringLiteral("ModelCreate"), c.menuIndex).Action()->trigger();
            ASSERT_EQ(Shell().CommandMode, CommandMode::ShapeDrawing);
            const QPointF from = mid - QPointF(60, 30), to = mid + QPointF(70, 40);
            // In the plan one drag completes each of these kinds; the separate height and ratio
            // steps belong to the perspective pane.
            DragAcross(plan, from, to);
        } else {
            // Does by hand what a creation command would: the model is added to the level's part,
            // the shape is made in it, and both the shared selection and the engine's are set, so
            // that Ctrl+E finds a shape to open.
            const int32_t model = Kxi_CreateModel();
            Kxi_AddModel(sel.LevelPart, model);
            sel.ShapeModel = model;
            sel.ShapeNumber = Kxi_CreateShape(model, c.kind);
            sel.ShapeKind = c.kind;
            Kxi_SelectShape(model, sel.ShapeNumber);
        }
        ASSERT_TRUE(sel.HasShape());
        const int32_t model = sel.ShapeModel, shape = sel.ShapeNumber;
        // Ctrl+E opens the dialog that fits the selected shape's kind, so a wrong kind here would
        // make the dialog lookup below misleading.
        ASSERT_EQ(Kxi_GetShapeType(model, shape), c.kind);
        // The last dialog took the activation with it; the key goes to the main window again.
        MainWindowForm::Instance().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&MainWindowForm::Instance()));
        QTest::keyClick(&MainWindowForm::Instance(), Qt::Key_E, Qt::ControlModifier);
        QTest::qWait(20);
        Mdl_ShapeForm* dialog = c.dialog();
        ASSERT_NE(dialog, nullptr) << "Ctrl+E opened no dialog";
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(Shell().CommandMode, CommandMode::ShapeDialog);
        EXPECT_EQ(CurrentSelection().OpenShapeDialog, c.kind);
        c.edit(*dialog);
        QTest::mouseClick(dialog->OKCmd, Qt::LeftButton);
        QTest::qWait(20);
        // Asked again after OK, the lookup must find nothing. A dialog left loaded could also take
        // the key meant for the next row.
        EXPECT_EQ(c.dialog(), nullptr);
        EXPECT_TRUE(c.changed(model, shape));
        EXPECT_EQ(MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Caption(),
                  QStringLiteral("元に戻す(&U) 形状プロパティ設定"));
    }
    e2e::QuitRealWindow();
}

// The shape of the create menu's entry `entry`, made at the centre of the views: its dialog
// opens at once, with no drag in a pane.
void CreateAtTheViewsCentre(int entry) {
    // The method is read while the command runs, and trigger() returns only after that. It is set
    // to 1 straight afterwards, whatever it was before, so that later creations wait for a drag
    // again.
    Shapes().ModelCreateMethod = 0;
    MainWindow::Menu(QStringLiteral("ModelCreate"), entry).Action()->trigger();
    Shapes().ModelCreateMethod = 1;
    QTest::qWait(20);
}

// The dialog the create menu opens for the shape it has just made is a window of its own, which
// the main window may come in front of; the property command opens it over the main window.
TEST_F(ShapeCreation, TheCreateMenusDialogHasNoOwnerAndThePropertyCommandsHasTheMainWindow) {
    e2e::Settle(engine);
    const struct {
        int entry;
        const char* caption;
    } rows[] = {{1, "壁プロパティ"},
                {8, "回転体プロパティ"},
                {9, "押し出しプロパティ"},
                {10, "掃引体プロパティ"}};
    // Searches the top-level widgets because the kinds have different form classes. A dialog with
    // a parent is still a top-level window, so both ways of opening are found. It returns the
    // first visible one, so no more than one may be open at a time. The return type is spelled out
    // because the two returns differ in type.
    auto openDialog = []() -> Mdl_ShapeForm* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<Mdl_ShapeForm*>(w); f && f->isVisible())
                return f;
        return nullptr;
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.caption);
        CreateAtTheViewsCentre(row.entry);
        Mdl_ShapeForm* made = openDialog();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->windowTitle(), QString::fromUtf8(row.caption));
        // A window with a parent stays in front of it; having none is what lets the main window
        // come forward.
        EXPECT_EQ(made->parentWidget(), nullptr);
        // Kept, and opened again by the property command on the selected new shape.
        QTest::mouseClick(made->OKCmd, Qt::LeftButton);
        QTest::qWait(20);
        // If the first dialog were still up, the next search would return it and the owner check
        // would look at the wrong window.
        ASSERT_EQ(openDialog(), nullptr);
        MainWindow::StartAllocateSelection();
        Mdl_ShapeForm* edited = openDialog();
        ASSERT_NE(edited, nullptr);
        EXPECT_EQ(edited->windowTitle(), QString::fromUtf8(row.caption));
        EXPECT_EQ(edited->parentWidget(), &MainWindowForm::Instance());
        // Cancel closes the dialog without another change and leaves none open for the next row.
        QTest::mouseClick(edited->CancelCmd, Qt::LeftButton);
        QTest::qWait(20);
    }
    e2e::QuitRealWindow();
}

TEST_F(ShapeCreation, ARevolutionsOutlineIsDrawnInTheSectionEditorAndWritten) {
    TL_SKIP_UNLESS_PANE_DRAWS(2);
    e2e::Settle(engine);
    CreateAtTheViewsCentre(8);
    Mdl_RevolveForm* dialog = Mdl_RevolveForm::InstanceIfLoaded();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("回転体プロパティ"));
    const auto& sel = CurrentSelection();
    const int32_t model = sel.ShapeModel, shape = sel.ShapeNumber;
    const int32_t before = Shapes().SectionPointCount;
    // The test works on the first segment, which needs two points.
    ASSERT_GE(before, 2);
    // Copied now, because the insertion below moves the second point from index 1 to 2.
    const MDL_MAIN::SectionPoint p0 = Shapes().SectionPoints[0], p1 = Shapes().SectionPoints[1];
    int32_t count = 0;
    {
        // The editor is modal, so the click on EditCmd does not return while it is open. The
        // runner receives the dialog in place of the usual modal loop and plays the user's part
        // inside that click. Its braces end it before the outer dialog is used again. The lambda
        // returns a value, so only EXPECT checks can stand in it, as ASSERT needs a void function.
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto& e = static_cast<Mdl_EditForm&>(d);
            e.show();
            QTest::qWait(20);
            // Takes a position in the section's own coordinates and converts it to the picture's
            // pixels at the time of sending.
            auto mouse = [&](QEvent::Type type, double x, double y) {
                const QPointF at = e.ToPicture(x, y);
                QMouseEvent ev(type, at, e.EditPicture->mapToGlobal(at),
                               type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                               type == QEvent::MouseButtonRelease ? Qt::NoButton
                                                                  : Qt::MouseButtons(Qt::LeftButton),
                               Qt::NoModifier);
                QApplication::sendEvent(e.EditPicture, &ev);
            };
            // In add mode a press on a segment inserts a point there.
            e.SetAddMode(true);
            e.SetSnap(true);
            // A press on the middle of the first segment inserts a point; dragged, it snaps.
            const double mx = (p0.x + p1.x) / 2.0, my = (p0.y + p1.y) / 2.0;
            mouse(QEvent::MouseButtonPress, mx, my);
            // The point is there as soon as the button goes down; the move that follows drags it.
            EXPECT_EQ(Shapes().SectionPointCount, before + 1);
            // Fractions of a step on purpose. With a step of 10 and the middle at x = 100 the
            // pointer goes to 133, which is no multiple of 10, so a point found on the grid must
            // have been snapped.
            const double tx = mx + 3.3 * e.StepX(), ty = my - 2.2 * e.StepY();
            mouse(QEvent::MouseMove, tx, ty);
            mouse(QEvent::MouseButtonRelease, tx, ty);
            // The new point lies between the old points 0 and 1, so its index is 1.
            const MDL_MAIN::SectionPoint moved = Shapes().SectionPoints[1];
            EXPECT_NEAR(std::remainder(moved.x, e.StepX()), 0, 1e-3);
            EXPECT_NEAR(std::remainder(moved.y, e.StepY()), 0, 1e-3);
            e.Item(QStringLiteral("MirrorCopyMenu"))->trigger();
            count = Shapes().SectionPointCount;
            // Mirroring gives one point fewer than twice the outline: 2 points at the start become
            // 3 with the insertion and 5 after the copy.
            EXPECT_EQ(count, 2 * (before + 1) - 1);
            EXPECT_TRUE(MDL_MAIN::SectionClosed());
            QTest::mouseClick(e.OKCmd, Qt::LeftButton);
            // The result of the modal run; 1 is the value of QDialog::Accepted.
            return 1;
        });
        // Everything in the lambda above happens during this click, so `count` is set by the time
        // it returns.
        QTest::mouseClick(dialog->EditCmd, Qt::LeftButton);
    }
    EXPECT_EQ(Mdl_EditForm::InstanceIfLoaded(), nullptr);
    QTest::qWait(20);
    // The editor's OK only led back to this dialog. The engine is read after this second OK, when
    // both are closed.
    QTest::mouseClick(dialog->OKCmd, Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_EQ(Mdl_RevolveForm::InstanceIfLoaded(), nullptr);
    int32_t stored = 0;
    Kxi_GetRevolvePointNum(model, shape, &stored);
    EXPECT_EQ(stored, count) << "the engine's revolution has the edited outline";
    EXPECT_GT(Kxi_GetPrimitiveListNum(model, shape), 0) << "and was re-formed";
    EXPECT_EQ(MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Caption(),
              QStringLiteral("元に戻す(&U) 形状プロパティ設定"));
    e2e::QuitRealWindow();
}

TEST_F(ShapeCreation, ASweepPathGetsAPointInsertedAndDraggedInThePlan) {
    TL_SKIP_UNLESS_PANE_DRAWS(2);
    e2e::Settle(engine);
    CreateAtTheViewsCentre(10);
    Mdl_SweepForm* sweep = Mdl_SweepForm::InstanceIfLoaded();
    ASSERT_NE(sweep, nullptr);
    EXPECT_EQ(sweep->windowTitle(), QStringLiteral("掃引体プロパティ"));
    const auto& sel = CurrentSelection();
    const int32_t model = sel.ShapeModel, shape = sel.ShapeNumber;
    // A straight path across the middle of the plan.
    KxVec3 c{};
    Kxi_GetTheCenter(&c);
    // The path is 1600 long, centred and parallel to the x axis, so in the plan its two points
    // differ only in x.
    const KxVec3 path[2] = {{c.x - 800, c.y, c.z}, {c.x + 800, c.y, c.z}};
    const int32_t flags[2] = {0, 0};
    // The engine gets this path before RouteCmd is clicked, so that the route dialog opens on
    // these two points and not on those the sweep was made with.
    Kxi_SetSweepPoint(model, shape, 2, path, flags);
    QTest::mouseClick(sweep->RouteCmd, Qt::LeftButton);
    QTest::qWait(20);
    Mdl_RouteForm* route = Mdl_RouteForm::InstanceIfLoaded();
    ASSERT_NE(route, nullptr);
    ASSERT_EQ(Shapes().RoutePointCount, 2);
    PictureBox* plan = view::Pane(2);
    const QPointF a = Mdl_SweepForm::ProjectRoutePoint(2, Shapes().RoutePoints[0]);
    const QPointF b = Mdl_SweepForm::ProjectRoutePoint(2, Shapes().RoutePoints[1]);
    // The press is 7 pixels along the path from its middle, still on the line and away from both
    // end points, so it inserts a point and does not take hold of an existing one. The drag then
    // leaves the line by 25 pixels.
    const QPointF at = (a + b) / 2 + QPointF(7, 0), to = at + QPointF(15, -25);
    Send(plan, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
    ASSERT_EQ(Shapes().RoutePointCount, 3) << "a press on the path inserts a point";
    EXPECT_EQ(sweep->SelectedRoutePoint, 1);
    // The dialog counts points from one, so index 1 is shown as 2.
    EXPECT_EQ(route->PointText(0).text(), QStringLiteral("2"));
    for (int i = 1; i <= 5; ++i)
        Send(plan, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, at + (to - at) * (i / 5.0));
    Send(plan, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to);
    QTest::qWait(20);
    KxVec3 want{};
    // The plan pane fixes only x and y. The depth is therefore compared with the path's own z and
    // not with the z of this point.
    Kxi_GetVirtualCoordinates(2, float(to.x()), float(to.y()), &want);
    EXPECT_NEAR(Shapes().RoutePoints[1].x, want.x, 1e-2);
    EXPECT_NEAR(Shapes().RoutePoints[1].y, want.y, 1e-2);
    EXPECT_NEAR(Shapes().RoutePoints[1].z, c.z, 1e-2) << "the third coordinate on the path";
    QTest::mouseClick(route->OKCmd, Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_EQ(Mdl_RouteForm::InstanceIfLoaded(), nullptr);
    EXPECT_TRUE(sweep->isVisible());
    int32_t routes = 0, count = 0;
    Kxi_GetSweepPointNum(model, shape, &routes, &count);
    // The engine already has the third point when the route dialog closes, before the sweep's own
    // OK. The count is read once more after that OK, to show that it did not put the old path
    // back.
    EXPECT_EQ(routes, 3) << "the engine route has the new point";
    QTest::mouseClick(sweep->OKCmd, Qt::LeftButton);
    QTest::qWait(20);
    Kxi_GetSweepPointNum(model, shape, &routes, &count);
    EXPECT_EQ(routes, 3);
    e2e::QuitRealWindow();
}
