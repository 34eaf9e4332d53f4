#include "qtforms/MessageEvent.h"

#include <QCoreApplication>

namespace ui {

QEvent::Type MessageEvent::Type() {
    static const QEvent::Type t = static_cast<QEvent::Type>(QEvent::registerEventType());
    return t;
}

MessageEvent::MessageEvent(uint32_t message, int32_t wParam, int32_t lParam)
    : QEvent(Type()), message_(message), wParam_(wParam), lParam_(lParam) {}

bool PostMessage(QObject* target, uint32_t message, int32_t wParam, int32_t lParam) {
    if (!target)
        return false;
    QCoreApplication::postEvent(target, new MessageEvent(message, wParam, lParam));
    return true;
}

int32_t SendMessage(QObject* target, uint32_t message, int32_t wParam, int32_t lParam) {
    if (!target)
        return 0;
    MessageEvent e(message, wParam, lParam);
    QCoreApplication::sendEvent(target, &e);
    return e.Result();
}

} // namespace ui
