// The mouse events the benchmarks send straight to a widget, as a user's hand would make them.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace tessaline::benchmouse {

inline void Send(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
                 QPointF at) {
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace tessaline::benchmouse
