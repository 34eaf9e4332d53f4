#include "qtforms/ControlArray.h"
#include "qtforms/EventAdapters.h"
#include "qtforms/FormTimer.h"
#include "qtforms/ListIndex.h"
#include "qtforms/MenuItem.h"
#include "qtforms/PictureBox.h"
#include "qtforms/PopupMenu.h"
#include "qtforms/TypedCombo.h"
#include "qtforms/rt_convert.h"

#include <QAction>
#include <QComboBox>
#include <QPainterPath>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "tltest/qt_print.h"

#include <functional>
#include <string>
#include <limits>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

TEST(ControlArray, SparseMembersAndError340) {
    QWidget host;
    ControlArray<QLineEdit> LocateText("LocateText");
    EXPECT_EQ(LocateText.LBound(), 0);
    EXPECT_EQ(LocateText.UBound(), -1);
    LocateText.Add(1, new QLineEdit(&host));
    LocateText.SetFactory([&](int16_t) { return new QLineEdit(&host); });
    LocateText.Load(3); // a hole at 2
    EXPECT_EQ(LocateText(3).objectName(), "LocateText(3)");
    EXPECT_EQ(LocateText.LBound(), 1);
    EXPECT_EQ(LocateText.UBound(), 3);
    EXPECT_EQ(LocateText.Indexes(), std::vector<int16_t>({1, 3}));
    auto number = [&](auto&& f) {
        try {
            f();
        } catch (const rt::Error& e) {
            return e.Number();
        }
        return 0;
    };
    EXPECT_EQ(number([&] { LocateText(2); }), rt::ErrNoSuchElement);
    EXPECT_EQ(number([&] { LocateText.Load(3); }), rt::ErrAlreadyLoaded);
    LocateText.Unload(3);
    EXPECT_EQ(number([&] { LocateText(3); }), rt::ErrNoSuchElement);
    EXPECT_EQ(number([&] { LocateText.Unload(3); }), rt::ErrNoSuchElement);
    EXPECT_EQ(LocateText.UBound(), 1);
    // A member deleted by its parent counts as missing, not as a dangling pointer.
    delete &LocateText(1);
    EXPECT_EQ(number([&] { LocateText(1); }), rt::ErrNoSuchElement);
}

// A name typed into the box stays the name typed: Enter adds no entry, nothing completes it, and
// finishing it chooses no entry even when it is an entry's name. The arrow keys choose.
TEST(TypedCombo, TypingChoosesNothingAndAddsNothing) {
    struct Case {
        const char* typed;
        bool enter;
    };
    const Case cases[] = {{"Garden", true}, {"Garden", false}, {"garden", true},
                          {"garden", false}, {"Ga", true},     {"Ga", false},
                          {"Attic", true},   {"Attic", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.enter ? " Enter" : " focus out"));
        QWidget window;
        auto* combo = new QComboBox(&window);
        auto* after = new QLineEdit(&window);
        after->move(0, 40);
        int clicks = 0;
        rt::MakeTypedCombo(*combo, &window, QStringLiteral("t.Combo_Click"), [&] { ++clicks; });
        combo->addItems({QStringLiteral("Hall"), QStringLiteral("Garden")});
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        combo->setFocus();
        QLineEdit* edit = combo->lineEdit();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        if (c.enter)
            QTest::keyClick(edit, Qt::Key_Return);
        else
            after->setFocus();
        EXPECT_EQ(combo->count(), 2);
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(combo->currentIndex(), 0);
        EXPECT_EQ(combo->currentText(), QString::fromLatin1(c.typed));
        combo->setFocus();
        QTest::keyClick(edit, Qt::Key_Down);
        EXPECT_EQ(combo->currentIndex(), 1);
        EXPECT_EQ(clicks, 1) << "an entry chosen by the arrow keys is the user's choice";
    }
}

// A list tabbed into makes its first row current and selects none: that row is no choice of the
// user's, nor is one whose selection Ctrl and a click took off.
TEST(ListIndex, OnlyASelectedRowIsTheListsChoice) {
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* list = new QListWidget(&window);
    list->move(0, 40);
    list->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    EXPECT_EQ(rt::ListIndex(*list), -1);
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(list->hasFocus());
    EXPECT_EQ(list->currentRow(), 0) << "the list takes its first row as current on its own";
    EXPECT_EQ(rt::ListIndex(*list), -1);
    const QPoint second = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(rt::ListIndex(*list), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, second);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(rt::ListIndex(*list), -1);
    list->setCurrentRow(2);
    EXPECT_EQ(rt::ListIndex(*list), 2) << "a row the program sets is selected";
}

TEST(FormTimer, IntervalZeroStopsAndShortIntervalsAreClamped) {
    FormTimer t(nullptr, "MainTimer");
    QSignalSpy ticks(&t, &FormTimer::Timer);
    EXPECT_FALSE(t.IsRunning()); // no interval yet: stopped, not "every loop pass"
    QTest::qWait(30);
    EXPECT_EQ(ticks.count(), 0);

    t.SetInterval(1);
    EXPECT_EQ(t.Interval(), 1);
    EXPECT_EQ(t.EffectiveInterval(), FormTimer::MinimumInterval);
    EXPECT_TRUE(ticks.wait(500));

    t.SetEnabled(false);
    EXPECT_FALSE(t.IsRunning());
    t.SetEnabled(true);
    t.SetInterval(250);
    EXPECT_EQ(t.EffectiveInterval(), 250);
    t.SetInterval(0);
    EXPECT_FALSE(t.IsRunning());
    EXPECT_EQ(t.Interval(), 0);
}

TEST(PictureBox, XorAndInvertTwiceRestoreTheImage) {
    PictureBox pb(nullptr, "DrawAreaPicture");
    pb.resize(64, 48);
    pb.SetBackColor(0x336699);
    pb.SetForeColor(0x000000);
    pb.Line(0, 0, 63, 47); // something under the marks
    const QImage before = pb.Image().copy();
    for (int16_t mode : {PictureBox::vbXorPen, PictureBox::vbInvert, PictureBox::vbNotXorPen}) {
        pb.SetDrawMode(mode);
        pb.Line(5, 40, 60, 3, 0x5FA0A0);
        pb.Line(10, 10, 30, 30, 0xFFFFFF, PictureBox::LineKind::Box);
        EXPECT_NE(pb.Image(), before) << mode;
        pb.Line(5, 40, 60, 3, 0x5FA0A0);
        pb.Line(10, 10, 30, 30, 0xFFFFFF, PictureBox::LineKind::Box);
        EXPECT_EQ(pb.Image(), before) << mode;
    }
    // The not-XOR pen: the inverse of pen XOR image, so a black pen inverts what it crosses.
    pb.SetDrawMode(PictureBox::vbNotXorPen);
    pb.PSet(40, 20, rt::RGB(240, 240, 240));
    const QColor under = rt::ToQColor(0x336699);
    EXPECT_EQ(pb.Image().pixelColor(40, 20),
              QColor(255 - (under.red() ^ 240), 255 - (under.green() ^ 240), 255 - (under.blue() ^ 240)));
    pb.PSet(41, 20, 0);
    EXPECT_EQ(pb.Image().pixelColor(41, 20),
              QColor(255 - under.red(), 255 - under.green(), 255 - under.blue()));
    // The copy pen puts the colour itself, with the runtime's byte order.
    pb.SetDrawMode(PictureBox::vbCopyPen);
    pb.PSet(2, 3, rt::RGB(255, 0, 0));
    EXPECT_EQ(pb.Image().pixelColor(2, 3), QColor(255, 0, 0));
    pb.Cls();
    EXPECT_EQ(pb.Image().pixelColor(2, 3), rt::ToQColor(0x336699));
}

TEST(PictureBox, WidePensAndStrokedFiguresKeepThePenMode) {
    PictureBox pb;
    pb.resize(40, 40);
    pb.SetBackColor(0x336699);
    const QColor under = rt::ToQColor(0x336699);
    const QColor inverted(255 - under.red(), 255 - under.green(), 255 - under.blue());
    QPainterPath cross;
    cross.moveTo(5, 5);
    cross.lineTo(25, 25);
    cross.moveTo(5, 25);
    cross.lineTo(25, 5);
    QPainterPath ring;
    ring.addEllipse(QPointF(20, 20), 8, 8);
    const QImage before = pb.Image().copy();
    struct Case {
        const char* what;
        std::function<void()> draw;
        QPoint at; // a pixel the figure covers
    };
    const Case cases[] = {
        {"a wide line", [&] { pb.Line(2, 35, 37, 35, 0); }, {20, 35}},
        {"a stroked cross, at its centre", [&] { pb.Stroke(cross, 0); }, {15, 15}},
        {"a stroked cross, on an arm", [&] { pb.Stroke(cross, 0); }, {8, 8}},
        {"a stroked circle", [&] { pb.Stroke(ring, 0); }, {28, 20}},
    };
    pb.SetDrawWidth(2);
    for (int16_t mode : {PictureBox::vbNotXorPen, PictureBox::vbXorPen}) {
        pb.SetDrawMode(mode);
        for (const Case& c : cases) {
            c.draw();
            // Black under the not-XOR pen inverts; under XOR it leaves the image as it is.
            EXPECT_EQ(pb.Image().pixelColor(c.at), mode == PictureBox::vbNotXorPen ? inverted : under)
                << c.what << " " << mode;
            c.draw();
            EXPECT_EQ(pb.Image(), before) << c.what << " drawn twice, " << mode;
        }
    }
}

// A polygon region takes the picture's current brush and pen mode, without an outline: the
// start's transparent style paints nothing at all.
TEST(PictureBox, PolygonsArePaintedWithTheCurrentBrush) {
    const QColor under = rt::ToQColor(0x336699);
    struct Case {
        const char* what;
        int16_t style;
        int32_t colour;
        int16_t mode;
        QColor inside;
    };
    const Case cases[] = {
        {"the transparent start", PictureBox::vbFSTransparent, rt::RGB(0, 0, 255),
         PictureBox::vbCopyPen, under},
        {"a solid blue", PictureBox::vbFSSolid, rt::RGB(0, 0, 255), PictureBox::vbCopyPen,
         QColor(0, 0, 255)},
        {"a solid white under XOR", PictureBox::vbFSSolid, rt::RGB(255, 255, 255),
         PictureBox::vbXorPen, QColor(255 - under.red(), 255 - under.green(), 255 - under.blue())},
    };
    const QPolygon triangle({QPoint(4, 4), QPoint(36, 4), QPoint(4, 36)});
    for (const Case& c : cases) {
        PictureBox pb;
        pb.resize(40, 40);
        pb.SetBackColor(0x336699);
        pb.SetForeColor(0);
        pb.SetDrawMode(c.mode);
        if (c.style != PictureBox::vbFSTransparent) {
            pb.SetFillStyle(c.style);
            pb.SetFillColor(c.colour);
        }
        pb.PaintPolygon(triangle);
        EXPECT_EQ(pb.Image().pixelColor(10, 10), c.inside) << c.what;
        EXPECT_EQ(pb.Image().pixelColor(30, 30), under) << c.what << ": outside the region";
        EXPECT_NE(pb.Image().pixelColor(20, 4), QColor(0, 0, 0)) << c.what << ": no outline in the pen";
    }
}

TEST(PictureBox, LinesFarOutsideThePictureDrawOnlyWhatShows) {
    PictureBox pb;
    pb.resize(20, 20);
    pb.SetBackColor(0xFFFFFF);
    pb.Line(-1e30f, -1e30f, 1e30f, 1e30f, 0);
    EXPECT_EQ(pb.Image().pixelColor(10, 10), QColor(0, 0, 0)) << "the diagonal crosses the picture";
    pb.Line(0, 0, std::numeric_limits<float>::infinity(), 5, 0x0000FF);
    pb.Line(1e30f, 1e30f, 2e30f, 1e30f, 0x0000FF);
    pb.Line(-1e30f, 3, 1e30f, 7, 0x0000FF, PictureBox::LineKind::Box);
    EXPECT_EQ(pb.Image().pixelColor(5, 3), QColor(255, 0, 0)) << "the box's top edge";
    EXPECT_EQ(pb.Image().pixelColor(12, 5), QColor(255, 255, 255)) << "inside the box";
}

TEST(PictureBox, XorPolylinesAndBoxesKeepTheirCorners) {
    PictureBox pb;
    pb.resize(32, 32);
    pb.SetBackColor(0x000000);
    pb.SetDrawMode(PictureBox::vbXorPen);
    const QColor white(255, 255, 255), black(0, 0, 0);
    // Each segment leaves out its end point, so joints are drawn once, not erased.
    pb.Line(5, 5, 20, 5, 0xFFFFFF);
    pb.Line(20, 5, 20, 20, 0xFFFFFF);
    pb.Line(20, 20, 5, 5, 0xFFFFFF);
    for (QPoint p : {QPoint(5, 5), QPoint(20, 5), QPoint(20, 20), QPoint(12, 12)})
        EXPECT_EQ(pb.Image().pixelColor(p), white) << p.x() << "," << p.y();
    pb.Cls();
    pb.Line(2, 2, 9, 6, 0xFFFFFF, PictureBox::LineKind::Box);
    for (QPoint p : {QPoint(2, 2), QPoint(9, 2), QPoint(9, 6), QPoint(2, 6), QPoint(5, 2)})
        EXPECT_EQ(pb.Image().pixelColor(p), white) << p.x() << "," << p.y();
    EXPECT_EQ(pb.Image().pixelColor(5, 4), black);
}

TEST(PictureBox, PaintRunsBeforeTheBlitAndDoesNotRepaintItself) {
    PictureBox pb;
    pb.resize(20, 20);
    int paints = 0;
    QObject::connect(&pb, &PictureBox::Paint, [&] {
        ++paints;
        pb.SetDrawMode(PictureBox::vbCopyPen);
        pb.Line(0, 5, 19, 5, 0x0000FF); // drawing requests an update, dropped here
    });
    pb.show();
    QImage shown = pb.grab().toImage();
    QCoreApplication::processEvents();
    QTest::qWait(20);
    int settled = paints;
    QTest::qWait(50);
    EXPECT_GE(settled, 1);
    EXPECT_EQ(paints, settled);                            // no paint loop
    EXPECT_EQ(shown.pixelColor(10, 5), QColor(255, 0, 0)); // drawn in Paint, then shown
}

TEST(MenuItem, ModelStateAndCheckTogglingOnce) {
    QMenu ViewMenu;
    MenuItem top(&ViewMenu, "ViewMenu", "表示(&V)", MenuItem::TopMenu);
    MenuItem grid(&ViewMenu, "GridMenu", "グリッド(&G)");
    MenuItem sep(&ViewMenu, "ViewSep", "-");
    MenuItem copy(&ViewMenu, "CopyMenu", "コピー(&C)  ");
    EXPECT_TRUE(sep.Action()->isSeparator());

    int toggles = 0;
    QObject::connect(&grid, &MenuItem::Click, [&] {
        ++toggles;
        grid.SetChecked(!grid.Checked());
    });
    grid.Action()->trigger();
    EXPECT_TRUE(grid.Checked());
    EXPECT_TRUE(grid.Action()->isChecked());
    grid.Action()->trigger();
    EXPECT_EQ(toggles, 2);
    EXPECT_FALSE(grid.Checked());
    EXPECT_FALSE(grid.Action()->isChecked());

    // A handler that leaves the check alone sees the model's state, not the action's toggle.
    grid.SetChecked(true);
    QObject::disconnect(&grid, &MenuItem::Click, nullptr, nullptr);
    grid.Action()->trigger();
    EXPECT_TRUE(grid.Action()->isChecked());

    // Hidden items keep their enabled state in the model.
    copy.SetEnabled(true);
    copy.SetVisible(false);
    EXPECT_TRUE(copy.Enabled());
    EXPECT_FALSE(copy.Visible());
    // Tab texts are shown, not bound; shortcuts are bound.
    copy.SetTabText("Ctrl+C");
    EXPECT_EQ(copy.Action()->text(), "コピー(&C)  \tCtrl+C");
    EXPECT_EQ(copy.Caption(), "コピー(&C)  ");
    EXPECT_TRUE(copy.Action()->shortcut().isEmpty());
    grid.SetShortcut("Del");
    EXPECT_EQ(grid.Action()->shortcut(), QKeySequence(Qt::Key_Delete));
    grid.SetShortcut("Ctrl+F3");
    EXPECT_EQ(grid.Action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F3));

    int opened = 0;
    QObject::connect(&top, &MenuItem::Click, [&] { ++opened; });
    emit ViewMenu.aboutToShow();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(ViewMenu.title(), "表示(&V)");
}

TEST(MenuItem, HiddenOrDisabledItemsIgnoreTheirShortcuts) {
    QMainWindow w;
    QMenu* edit = w.menuBar()->addMenu("編集(&E)");
    MenuItem dup(edit, "DuplicateMenu", "複製(&D)");
    MenuItem full(edit, "FullScreenMenu", "全画面(&F)");
    dup.SetShortcut("Ctrl+D");
    full.SetShortcut("Ctrl+F11");
    int dupClicks = 0, fullClicks = 0;
    QObject::connect(&dup, &MenuItem::Click, [&] { ++dupClicks; });
    QObject::connect(&full, &MenuItem::Click, [&] { ++fullClicks; });
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    struct Case {
        bool enabled, visible;
        int clicks;
    } cases[] = {{true, true, 1}, {false, true, 0}, {true, false, 0}};
    for (const Case& c : cases) {
        for (MenuItem* m : {&dup, &full}) {
            m->SetEnabled(c.enabled);
            m->SetVisible(c.visible);
        }
        dupClicks = fullClicks = 0;
        QTest::keyClick(&w, Qt::Key_D, Qt::ControlModifier);
        QTest::keyClick(&w, Qt::Key_F11, Qt::ControlModifier);
        EXPECT_EQ(dupClicks, c.clicks) << c.enabled << c.visible;
        EXPECT_EQ(fullClicks, c.clicks) << c.enabled << c.visible;
    }
}

// An item answered by its owner: read, shown when its menu opens, obeyed by triggers; and the
// item's own state wherever the owner has not decided.
TEST(MenuItem, OwnerAnswersAreReadShownAndObeyed) {
    QMenu EditMenu;
    MenuItem top(&EditMenu, "EditMenu", "編集(&E)", MenuItem::TopMenu);
    MenuItem paste(&EditMenu, "PasteMenu", "貼り付け(&P)");
    QMenu* sub = new QMenu(&EditMenu);
    EditMenu.addMenu(sub);
    MenuItem align(sub, "AlignModelMenu", "整列(&A)", MenuItem::TopMenu);
    std::optional<bool> allowed, ticked, subAllowed;
    int asked = 0;
    paste.SetEnabled(false); // as the table loads it
    paste.SetStateQuery([&]() -> std::optional<bool> { ++asked; return allowed; },
                        [&] { return ticked; });
    align.SetStateQuery([&] { return subAllowed; }, {});
    int clicks = 0;
    QObject::connect(&paste, &MenuItem::Click, [&] { ++clicks; });

    // Nothing decided: the item's own state, both read and shown.
    EXPECT_FALSE(paste.Enabled());
    paste.SetEnabled(true);
    EXPECT_TRUE(paste.Enabled());
    paste.SetChecked(true);
    EXPECT_TRUE(paste.Checked());

    // Decided: the owner's answer wins over the item's own state.
    allowed = false;
    ticked = false;
    EXPECT_FALSE(paste.Enabled());
    EXPECT_FALSE(paste.Checked());
    QAction* action = paste.Action();
    EXPECT_FALSE(action->isEnabled());

    // The action shows the answer when its menu opens, not before.
    allowed = true;
    ticked = true;
    EXPECT_FALSE(action->isEnabled());
    const int before = asked;
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, before) << "an idle item asks nothing";
    emit EditMenu.aboutToShow();
    EXPECT_TRUE(action->isEnabled());
    EXPECT_TRUE(action->isChecked());
    EXPECT_GT(asked, before);

    // A trigger that comes after the owner took it back runs nothing, and the tick stays the
    // owner's.
    action->trigger();
    EXPECT_EQ(clicks, 1);
    allowed = false;
    action->trigger();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(action->isChecked());

    // A submenu's own item is answered when the menu holding it opens.
    subAllowed = false;
    emit EditMenu.aboutToShow();
    EXPECT_FALSE(sub->menuAction()->isEnabled());
    EXPECT_FALSE(align.Enabled());
    subAllowed = std::nullopt;
    emit EditMenu.aboutToShow();
    EXPECT_TRUE(sub->menuAction()->isEnabled());
}

// The key of an item follows the owner's answer of the moment the key is pressed, whatever the
// action showed last; a refused key goes on to the focused control, as a disabled item's does.
TEST(MenuItem, KeysFollowTheOwnersAnswer) {
    QMainWindow w;
    QMenu* edit = w.menuBar()->addMenu("編集(&E)");
    MenuItem paste(edit, "PasteMenu", "貼り付け(&P)");
    paste.SetShortcut("Ctrl+D");
    paste.SetEnabled(false);
    auto* focus = new QLineEdit(&w);
    w.setCentralWidget(focus);
    std::optional<bool> allowed;
    paste.SetStateQuery([&] { return allowed; }, {});
    int clicks = 0;
    QObject::connect(&paste, &MenuItem::Click, [&] { ++clicks; });
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    focus->setFocus();
    int keysAtFocus = 0;
    struct Counter : QObject {
        int* n;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress)
                ++*n;
            return false;
        }
    } counter;
    counter.n = &keysAtFocus;
    focus->installEventFilter(&counter);
    // The item's own disabled state first: what reaches the focus then is the measure.
    QTest::keyClick(focus, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(clicks, 0);
    const int keysPassedOn = keysAtFocus;
    struct Case {
        std::optional<bool> answer;
        int clicks;
    } cases[] = {{true, 1}, {false, 0}, {true, 1}, {std::nullopt, 0}};
    for (const Case& c : cases) {
        allowed = c.answer;
        clicks = keysAtFocus = 0;
        QTest::keyClick(focus, Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(clicks, c.clicks) << (c.answer ? int(*c.answer) : -1);
        if (c.clicks)
            EXPECT_LT(keysAtFocus, keysPassedOn) << "the item took the key";
        else
            EXPECT_EQ(keysAtFocus, keysPassedOn) << "the key went on to the focus";
    }
}

TEST(PopupMenu, TheResponderPicksAndTheItemRuns) {
    QMenu ContPalMenu;
    ContPalMenu.setObjectName("ContPalMenu");
    MenuItem paste(&ContPalMenu, "PasteMenu", "貼り付け(&P)");
    MenuItem erase(&ContPalMenu, "EraseMenu", "削除(&D)");
    erase.SetEnabled(false);
    QStringList clicked;
    QObject::connect(&paste, &MenuItem::Click, [&] { clicked << "paste"; });
    QObject::connect(&erase, &MenuItem::Click, [&] { clicked << "erase"; });
    int opened = 0;
    QObject::connect(&ContPalMenu, &QMenu::aboutToShow, [&] { ++opened; });
    {
        ui::ScopedPopupMenuResponder pick(
            [&](QMenu& m, const QPoint&) { return m.actions().value(0); });
        EXPECT_EQ(ui::RunPopupMenu(ContPalMenu, QPoint(10, 10)), paste.Action());
    }
    {
        ui::ScopedPopupMenuResponder pick([&](QMenu&, const QPoint&) { return erase.Action(); });
        EXPECT_EQ(ui::RunPopupMenu(ContPalMenu, QPoint(10, 10)), nullptr); // disabled
    }
    EXPECT_EQ(clicked, QStringList({"paste"}));
    EXPECT_EQ(opened, 2);
    EXPECT_NONFATAL_FAILURE(
        {
            QMenu surprise;
            surprise.setObjectName("Surprise");
            ui::RunPopupMenu(surprise, QPoint());
        },
        "unexpected pop-up menu: Surprise");
}

TEST(EventAdapters, KeysAndMouseInRuntimeTerms) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        int16_t vk;
    } cases[] = {
        {Qt::Key_A, Qt::NoModifier, 65},        {Qt::Key_Z, Qt::ShiftModifier, 90},
        {Qt::Key_0, Qt::NoModifier, 48},        {Qt::Key_Exclam, Qt::ShiftModifier, 49},
        {Qt::Key_F1, Qt::NoModifier, 112},      {Qt::Key_F12, Qt::NoModifier, 123},
        {Qt::Key_Left, Qt::NoModifier, 37},     {Qt::Key_Up, Qt::NoModifier, 38},
        {Qt::Key_Right, Qt::NoModifier, 39},    {Qt::Key_Down, Qt::NoModifier, 40},
        {Qt::Key_Return, Qt::NoModifier, 13},   {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_Escape, Qt::NoModifier, 27},   {Qt::Key_Space, Qt::NoModifier, 32},
        {Qt::Key_Delete, Qt::NoModifier, 46},   {Qt::Key_Shift, Qt::ShiftModifier, 16},
        {Qt::Key_Control, Qt::NoModifier, 17},  {Qt::Key_Alt, Qt::NoModifier, 18},
        {Qt::Key_5, Qt::KeypadModifier, 101},   {Qt::Key_PageDown, Qt::NoModifier, 34},
        {Qt::Key_Backspace, Qt::NoModifier, 8}, {Qt::Key_Minus, Qt::NoModifier, 189},
        // The at sign: Shift+2 on a US keyboard, a key of its own on a Japanese one.
        {Qt::Key_At, Qt::ShiftModifier, 50},    {Qt::Key_At, Qt::NoModifier, 192},
        {Qt::Key_At, Qt::ControlModifier, 192},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::VirtualKey(c.key, c.mods), c.vk) << c.key;

    QKeyEvent ideSpace(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(0x3000)));
    EXPECT_EQ(rt::KeyAsciiOf(ideSpace), 0x3000);
    EXPECT_EQ(rt::ShiftBits(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier), 7);

    // A KeyDown's Shift holds the modifier keys down once the key went down, a KeyUp's those
    // still down once it went up, whether or not the event counted the key's own modifier.
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const struct KeyCase {
        QEvent::Type type;
        int key;
        Qt::KeyboardModifiers mods;
        int16_t shift;
    } keyCases[] = {
        {QEvent::KeyPress, Qt::Key_Alt, ctrlShift, 7},
        {QEvent::KeyPress, Qt::Key_Alt, ctrlShift | Qt::AltModifier, 7},
        {QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier, 2},
        {QEvent::KeyPress, Qt::Key_Shift, Qt::AltModifier, 5},
        {QEvent::KeyPress, Qt::Key_A, ctrlShift, 3},
        {QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 0},
        {QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier, 0},
        {QEvent::KeyRelease, Qt::Key_Control, ctrlShift | Qt::AltModifier, 5},
        {QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier, 0},
        {QEvent::KeyRelease, Qt::Key_A, Qt::ControlModifier, 2},
    };
    for (const KeyCase& c : keyCases) {
        QKeyEvent e(c.type, c.key, c.mods);
        EXPECT_EQ(rt::KeyShiftBits(e), c.shift) << c.key << " " << int(c.type);
    }
    // With Shift held an X server names the Alt key Meta_L (Meta_R on the right): it is still
    // the Alt key, 18; a Meta key of another keysym (the Windows key) stays 91.
    const struct NativeCase {
        QEvent::Type type;
        quint32 keysym;
        Qt::KeyboardModifiers mods;
        int16_t vk, shift;
    } nativeCases[] = {
        {QEvent::KeyPress, 0xffe7, ctrlShift, 18, 7},
        {QEvent::KeyPress, 0xffe8, Qt::ShiftModifier, 18, 5},
        {QEvent::KeyRelease, 0xffe7, ctrlShift | Qt::AltModifier, 18, 3},
        {QEvent::KeyPress, 0x5b, ctrlShift, 91, 3},
    };
    for (const NativeCase& c : nativeCases) {
        QKeyEvent e(c.type, Qt::Key_Meta, c.mods, 64, c.keysym, 0);
        EXPECT_EQ(rt::VirtualKeyOf(e), c.vk) << std::hex << c.keysym;
        EXPECT_EQ(rt::KeyShiftBits(e), c.shift) << std::hex << c.keysym;
    }

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(12.5, 7), QPointF(12.5, 7), Qt::RightButton,
                      Qt::LeftButton | Qt::RightButton, Qt::ControlModifier);
    rt::MouseArgs a = rt::MouseArgsOf(press);
    EXPECT_EQ(a.Button, 2); // the button that went down
    EXPECT_EQ(a.Shift, 2);
    EXPECT_FLOAT_EQ(a.X, 12.5f);
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 2), QPointF(1, 2), Qt::NoButton,
                     Qt::LeftButton | Qt::MiddleButton, Qt::NoModifier);
    EXPECT_EQ(rt::MouseArgsOf(move).Button, 5); // the buttons held
}

} // namespace
