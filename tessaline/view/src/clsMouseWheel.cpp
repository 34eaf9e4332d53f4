#include "view/clsMouseWheel.h"

#include "view/ViewState.h"

#include <qtforms/rt_convert.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace tessaline {

namespace modMouseWheel {
namespace {

// Watches the events of the served windows and their children (a wheel turned over a child
// reaches the window, as it did through the child's default handling); the window's own
// handling gets every event afterwards.
class WheelFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

struct Entry {
    clsMouseWheel* object = nullptr;
    QPointer<QWidget> window;
};

} // namespace

struct WheelServiceValues {
    std::vector<Entry> entries; // the collection
    int16_t inEvent = 0;        // set while an event is raised
    std::unique_ptr<WheelFilter> filter;
    // The event last seen and where: Qt hands an unaccepted event on to each parent in turn,
    // while a new event may reuse the address (and carry the same stamp when synthesised).
    const QEvent* lastEvent = nullptr;
    QEvent::Type lastType = QEvent::None;
    QPointer<QWidget> lastReceiver;
};

namespace {
using State = WheelServiceValues;
State& S() {
    return Made(View().WheelService);
}

bool WheelFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Wheel && type != QEvent::MouseButtonPress &&
        type != QEvent::MouseButtonRelease)
        return false;
    State& s = S();
    if (s.entries.empty() || s.inEvent || !watched->isWidgetType())
        return false;
    QWidget* receiver = static_cast<QWidget*>(watched);
    if (event == s.lastEvent && type == s.lastType && s.lastReceiver &&
        receiver != s.lastReceiver && receiver->isAncestorOf(s.lastReceiver))
        return false;
    // The nearest served widget at or above the receiver, within the receiver's own window: a
    // surface shown inside another window catches its own wheel, and a window the served one
    // owns (a dialog over it) is not the served one's.
    clsMouseWheel* object = nullptr;
    for (QWidget* w = receiver; w && !object; w = w->parentWidget()) {
        for (const Entry& e : s.entries)
            if (e.window == w)
                object = e.object;
        if (w->isWindow())
            break;
    }
    if (!object)
        return false;
    s.lastEvent = event;
    s.lastType = type;
    s.lastReceiver = receiver;
    const float twips = static_cast<float>(rt::TwipsPerPixel);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() != Qt::MiddleButton)
            return false;
        s.inEvent = 1;
        const QPointF p = m->globalPosition();
        object->raiseMyEvent(event->type() == QEvent::MouseButtonPress ? 1 : 2, 0,
                             static_cast<float>(p.x()) * twips, static_cast<float>(p.y()) * twips);
        s.inEvent = 0;
        return false;
    }
    case QEvent::Wheel: {
        auto* w = static_cast<QWheelEvent*>(event);
        // Qt gives the wheel's eighths of a degree (120 a notch) apart from the key state. Only
        // the vertical wheel is caught: a sideways wheel or swipe is another message, which goes
        // on to the window alone. The toolkit turns a vertical notch turned with Alt held into a
        // sideways one, so with Alt the sideways delta is the wheel's.
        const QPoint angle = w->angleDelta();
        const int delta =
            angle.y() != 0 ? angle.y() : (w->modifiers() & Qt::AltModifier) ? angle.x() : 0;
        const QPointF g = w->globalPosition();
        s.inEvent = 1;
        object->raiseMyEvent(3, static_cast<int16_t>(std::clamp(delta, -32768, 32767)),
                             static_cast<float>(g.x()) * twips, static_cast<float>(g.y()) * twips);
        s.inEvent = 0;
        return false;
    }
    default:
        return false;
    }
}

} // namespace

bool Register(clsMouseWheel* object, QWidget* window) {
    if (!window)
        return false;
    State& s = S();
    for (const Entry& e : s.entries)
        if (e.window == window)
            return false;
    if (!s.filter) {
        s.filter = std::make_unique<WheelFilter>();
        if (QCoreApplication* app = QCoreApplication::instance())
            app->installEventFilter(s.filter.get());
    }
    s.entries.push_back(Entry{object, window});
    return true;
}

void Unregister(QWidget* window) {
    State& s = S();
    for (auto it = s.entries.begin(); it != s.entries.end(); ++it)
        if (it->object && it->object->OwnerhWnd() == window) {
            s.entries.erase(it);
            return;
        }
}

void SplitPoint(int32_t lParam, int16_t& x, int16_t& y) {
    const uint32_t v = static_cast<uint32_t>(lParam);
    x = static_cast<int16_t>(v & 0xFFFFu);
    y = static_cast<int16_t>(v >> 16);
}

int32_t Count() { return static_cast<int32_t>(S().entries.size()); }

} // namespace modMouseWheel

clsMouseWheel::~clsMouseWheel() {
    if (active_)
        Terminate();
}

bool clsMouseWheel::Initialize(QWidget* window) {
    if (active_ || !window)
        return false;
    owner_ = window;
    if (!modMouseWheel::Register(this, window))
        return false;
    active_ = true;
    return true;
}

void clsMouseWheel::Terminate() {
    modMouseWheel::Unregister(owner_);
    active_ = false;
}

void clsMouseWheel::raiseMyEvent(int16_t option, int16_t delta, float x, float y) {
    if (option != 3 || delta == 0)
        return;
    const auto handlers = handlers_;
    for (const auto& h : handlers)
        h(delta, x, y);
}

namespace MainWindow {
clsMouseWheel*& MouseWheel() {
    return View().WheelCatcher;
}
} // namespace MainWindow

} // namespace tessaline

template <>
void tessaline::StateDeleter<tessaline::modMouseWheel::WheelServiceValues>::operator()(
    tessaline::modMouseWheel::WheelServiceValues* p) const {
    delete p;
}
