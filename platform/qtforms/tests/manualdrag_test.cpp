// The runtime's manual drag: targets under the pointer hear enter, over and leave with the
// dragged control; the release drops on the target under it; the moves reach no control; a
// cancel gives the target its leave and no drop; a target that goes away mid-drag is forgotten;
// a modal box that opens mid-drag takes its own input, and a release lost to it ends the drag.
#include "qtforms/ManualDrag.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <utility>

namespace {

struct Seen {
    QStringList events;
    QWidget* source = nullptr;
};

void Send(QWidget* receiver, QEvent::Type type, QPoint global) {
    const QPoint local = receiver->mapFromGlobal(global);
    QMouseEvent e(type, local, global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(receiver, &e);
}

class MovesCounter : public QWidget {
public:
    using QWidget::QWidget;
    int moves = 0;

protected:
    void mouseMoveEvent(QMouseEvent*) override { ++moves; }
};

struct Window {
    QWidget top;
    MovesCounter* source;
    QWidget* a;
    QWidget* b;
    Seen seenA, seenB;
    Window() {
        top.setGeometry(100, 100, 300, 100);
        source = new MovesCounter(&top);
        source->setGeometry(0, 0, 50, 50);
        a = new QWidget(&top);
        a->setGeometry(100, 0, 50, 50);
        b = new QWidget(&top);
        b->setGeometry(200, 0, 50, 50);
        for (const auto& target : {std::pair{a, &seenA}, std::pair{b, &seenB}}) {
            Seen* seen = target.second;
            rt::SetDragTarget(
                target.first,
                [seen](QWidget* src, float, float, int16_t state) {
                    seen->source = src;
                    seen->events << QString::number(state);
                },
                [seen](QWidget* src, float x, float y) {
                    seen->source = src;
                    seen->events << QStringLiteral("drop %1,%2").arg(x).arg(y);
                });
        }
        top.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&top));
    }
    QPoint In(QWidget* w, QPoint p = {10, 20}) const { return w->mapToGlobal(p); }
};

TEST(ManualDrag, EnterOverLeaveAndDropOnTheTargetUnderThePointer) {
    Window w;
    rt::BeginDrag(w.source, QCursor(Qt::DragCopyCursor));
    ASSERT_TRUE(rt::IsDragging());
    EXPECT_EQ(rt::DragSourceControl(), w.source);
    Send(w.source, QEvent::MouseMove, w.In(w.a));
    Send(w.source, QEvent::MouseMove, w.In(w.a, {12, 20}));
    Send(w.source, QEvent::MouseMove, w.In(w.b));
    Send(w.source, QEvent::MouseButtonRelease, w.In(w.b, {7, 9}));
    EXPECT_FALSE(rt::IsDragging());
    EXPECT_EQ(w.seenA.events, (QStringList{QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_EQ(w.seenB.events, (QStringList{QStringLiteral("0"), QStringLiteral("drop 7,9")}));
    EXPECT_EQ(w.seenB.source, w.source);
    // The source held the mouse, yet saw none of the moves.
    EXPECT_EQ(w.source->moves, 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ManualDrag, CancelLeavesWithoutADropAndAGoneTargetIsForgotten) {
    Window w;
    rt::BeginDrag(w.source, QCursor(Qt::DragCopyCursor));
    Send(w.source, QEvent::MouseMove, w.In(w.a));
    rt::CancelDrag();
    EXPECT_FALSE(rt::IsDragging());
    EXPECT_EQ(w.seenA.events, (QStringList{QStringLiteral("0"), QStringLiteral("1")}));

    rt::BeginDrag(w.source, QCursor(Qt::DragCopyCursor));
    Send(w.source, QEvent::MouseMove, w.In(w.b));
    EXPECT_EQ(rt::DragTargetControl(), w.b);
    delete w.b;
    EXPECT_EQ(rt::DragTargetControl(), nullptr);
    Send(w.source, QEvent::MouseButtonRelease, w.In(w.a));
    EXPECT_EQ(w.seenA.events.last(), QStringLiteral("drop 10,20"));
    // A released drag leaves the mouse to the controls again.
    Send(w.source, QEvent::MouseMove, w.In(w.source));
    EXPECT_EQ(w.source->moves, 1);
}

// Let go where no control takes drags, the drag drops on its own window when that window takes
// drags, and on nothing when it takes none.
TEST(ManualDrag, ALetGoWhereNothingTakesItGoesToTheSourcesWindow) {
    Window w;
    const QPoint outside = w.top.mapToGlobal(QPoint(-400, -300));
    const QPoint free = w.top.mapToGlobal(QPoint(280, 80));
    rt::BeginDrag(w.source, QCursor(Qt::DragCopyCursor));
    Send(w.source, QEvent::MouseButtonRelease, outside);
    EXPECT_TRUE(w.seenA.events.isEmpty() && w.seenB.events.isEmpty());
    Seen window;
    rt::SetDragTarget(
        &w.top, {}, [&window](QWidget* src, float, float) {
            window.source = src;
            window.events << QStringLiteral("drop");
        });
    for (const QPoint at : {outside, free}) {
        rt::BeginDrag(w.source, QCursor(Qt::DragCopyCursor));
        Send(w.source, QEvent::MouseMove, w.In(w.a));
        Send(w.source, QEvent::MouseMove, at);
        Send(w.source, QEvent::MouseButtonRelease, at);
        EXPECT_FALSE(rt::IsDragging());
    }
    EXPECT_EQ(window.events, (QStringList{QStringLiteral("drop"), QStringLiteral("drop")}));
    EXPECT_EQ(window.source, w.source);
    EXPECT_EQ(w.seenA.events.count(QStringLiteral("1")), 2) << "a leaves as the pointer goes on";
    EXPECT_TRUE(w.seenB.events.isEmpty());
}

// Mouse input as the window system gives it: through the window, so that a window a modal box
// blocks does not get it.
enum class Mouse { Press, Release, Move, Click };
void Input(Mouse what, QWidget* w, QPoint at) {
    QWindow* window = w->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint p = w->mapTo(w->window(), at);
    switch (what) {
    case Mouse::Press:
        return QTest::mousePress(window, Qt::LeftButton, {}, p);
    case Mouse::Release:
        return QTest::mouseRelease(window, Qt::LeftButton, {}, p);
    case Mouse::Move:
        return QTest::mouseMove(window, p);
    case Mouse::Click:
        return QTest::mouseClick(window, Qt::LeftButton, {}, p);
    }
}

TEST(ManualDrag, AQuestionAskedByATargetTakesTheFirstClick) {
    // The box opens from the target's enter while the button is still held, or from its drop.
    // A button let go while the box is up goes to the window the box blocks, so the drag never
    // sees that release: it must not take the box's first click as its own, and it ends with
    // the target's leave once the handler that asked has returned.
    const struct Case {
        const char* asksAt;
        QStringList heard;
    } cases[] = {
        {"0", {"0", "answered", "1"}},
        {"drop", {"0", "drop", "answered"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asksAt);
        Window w;
        QStringList heard;
        int answer = 0;
        bool held = false;
        auto letGo = [&] {
            if (std::exchange(held, false))
                Input(Mouse::Release, w.a, {10, 20});
        };
        auto ask = [&] {
            QMessageBox box(QMessageBox::Question, QStringLiteral("?"), QStringLiteral("?"),
                            QMessageBox::Yes | QMessageBox::No, &w.top);
            QTimer::singleShot(0, &box, [&] {
                letGo();
                QAbstractButton* no = box.button(QMessageBox::No);
                Input(Mouse::Click, no, no->rect().center());
                if (box.isVisible())
                    box.done(-1); // the click went nowhere
            });
            answer = box.exec();
            heard << QStringLiteral("answered");
        };
        rt::SetDragTarget(
            w.a,
            [&](QWidget*, float, float, int16_t state) {
                heard << QString::number(state);
                if (heard.last() == QLatin1String(c.asksAt))
                    ask();
            },
            [&](QWidget*, float, float) {
                heard << QStringLiteral("drop");
                if (heard.last() == QLatin1String(c.asksAt))
                    ask();
            });
        Input(Mouse::Press, w.source, {10, 10});
        held = true;
        rt::BeginDrag(w.source, QCursor(Qt::DragCopyCursor));
        Input(Mouse::Move, w.a, {10, 20});
        letGo();
        EXPECT_EQ(answer, QMessageBox::No);
        EXPECT_EQ(heard, c.heard);
        EXPECT_FALSE(rt::IsDragging());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

} // namespace
