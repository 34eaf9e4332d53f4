// Picking in the sample room through the real window: a left click on a pane widget, a child
// part by its name, and a chair clicked in the plan pane.
#pragma once

#include "parts/CurrentSelection.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/ShellState.h"
#include "view/ViewPanes.h"

#include <controls/Bar3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QTest>

#include <cstring>

namespace tessaline::e2e {

inline void Click(QWidget* w, QPointF at, Qt::MouseButton button = Qt::LeftButton) {
    for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, w->mapToGlobal(at), button,
                      type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    QTest::qWait(30);
}

// A left drag across a pane widget from one pixel to another, in four moves.
inline void Drag(QWidget* w, QPoint from, QPoint to) {
    const auto send = [w](QEvent::Type type, QPoint at, Qt::MouseButton button,
                          Qt::MouseButtons held) {
        QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i)
        send(QEvent::MouseMove, from + (to - from) * i / 4, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// One wheel turn of `delta` (120 a notch, positive away from the user) over the widget's middle.
inline void Wheel(QWidget* w, int delta) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
    QTest::qWait(20);
}

inline int32_t ChildNamed(int32_t parent, const char* wanted, int skip = 0) {
    for (int32_t i = 0; i < Kxi_GetChildPartsNum(parent); ++i) {
        const int32_t c = Kxi_GetChildPartsIndex(parent, i);
        char name[KX_TEXT_CAPACITY] = {};
        if (Kxi_GetPartsName(c, name) == 0 && std::strcmp(name, wanted) == 0 && skip-- == 0)
            return c;
    }
    return -1;
}

// Where the top of the part lies in the plan pane; false when it is off the pane.
inline bool PlanPoint(int32_t part, QPointF& at) {
    PictureBox* plan = view::Pane(2);
    KxVec3 lo{}, hi{};
    Kxi_GetPartsBoundary(part, 0, &lo);
    Kxi_GetPartsBoundary(part, 1, &hi);
    const KxVec3 top{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, hi.z};
    float x = 0, y = 0;
    if (Kxi_GetPosInWindow(2, &top, &x, &y) != 0 || x < 10 || y < 30 ||
        x > plan->width() - 10 || y > plan->height() - 10)
        return false;
    at = {x, y};
    return true;
}

// The top-level part `name` clicked in the plan pane in select mode, as a user selects it.
inline ::testing::AssertionResult SelectInPlan(const char* name, int32_t& part) {
    part = ChildNamed(0, name);
    if (part < 0)
        return ::testing::AssertionFailure() << name << " is not a part of the top level";
    MainWindow::Controls().MainToolBar->PressButton(0);
    QPointF at;
    if (!PlanPoint(part, at))
        return ::testing::AssertionFailure() << name << " shows no middle in the plan pane";
    Click(view::Pane(2), at);
    return ::testing::AssertionSuccess();
}

// The dining room of the sample room clicked in the plan pane: selected, its index in `room`.
inline ::testing::AssertionResult SelectTheDiningRoom(int32_t& room) {
    if (::testing::AssertionResult clicked = SelectInPlan("ダイニング", room); !clicked)
        return clicked;
    if (CurrentSelection().SelectedPart != room)
        return ::testing::AssertionFailure()
               << "the click selected " << CurrentSelection().SelectedPart
               << ", not the dining room " << room;
    return ::testing::AssertionSuccess();
}

// The dining room's table clicked in the plan pane near its end, clear of the pendant light
// hanging over its middle: selected, its index in `table`.
inline ::testing::AssertionResult SelectTheTableEnd(int32_t room, int32_t& table) {
    table = ChildNamed(room, "テーブル");
    if (table < 0)
        return ::testing::AssertionFailure() << "the room has no table";
    KxVec3 lo{}, hi{};
    Kxi_GetPartsBoundary(table, 0, &lo);
    Kxi_GetPartsBoundary(table, 1, &hi);
    const KxVec3 end{lo.x + 100, (lo.y + hi.y) / 2, hi.z};
    float x = 0, y = 0;
    if (Kxi_GetPosInWindow(2, &end, &x, &y) != 0)
        return ::testing::AssertionFailure() << "the table's end has no place in the plan pane";
    Click(view::Pane(2), QPointF(x, y));
    if (CurrentSelection().SelectedPart != table)
        return ::testing::AssertionFailure()
               << "the click selected " << CurrentSelection().SelectedPart << ", not the table";
    return ::testing::AssertionSuccess();
}

// Ctrl+K into the selected room, then clicks over the perspective pane until one of the room's
// own shapes (a wall or the floor) is selected.
inline void ClickAShapeOfTheRoom() {
    QTest::keyClick(&MainWindowForm::Instance(), Qt::Key_K, Qt::ControlModifier);
    PictureBox* persp = view::Pane(3);
    for (double fy : {0.5, 0.7, 0.3, 0.85})
        for (double fx : {0.5, 0.2, 0.8, 0.35, 0.65})
            if (Shell().CommandMode != CommandMode::ShapeSelected)
                Click(persp, QPointF(persp->width() * fx, persp->height() * fy));
    ASSERT_EQ(Shell().CommandMode, CommandMode::ShapeSelected) << "a shape of the room is selected";
}

// Clicks each chair's seat in the plan until one is selected; that chair, or -1.
inline int32_t PickAChair(int32_t room) {
    for (int k = 0; k < 4; ++k) {
        const int32_t chair = ChildNamed(room, "チェア", k);
        if (chair < 0)
            break;
        QPointF at;
        if (!PlanPoint(chair, at))
            continue;
        Click(view::Pane(2), at);
        if (CurrentSelection().SelectedPart == chair)
            return chair;
    }
    return -1;
}

} // namespace tessaline::e2e
