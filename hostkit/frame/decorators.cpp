// The decorator registry: which windows are decorated, their chains, and the translation of the
// window's events into the window messages the decorators handle.
#include "frame.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

namespace hostkit::frame {
namespace {

// The Qt event a message stands for while the chain handles it: the window's own handling at
// the end of the chain delivers it.
struct CurrentEvent {
    uint32_t message = 0;
    QEvent* event = nullptr;
};
// One per thread; a null event means that the message being handled has no Qt event to deliver.
thread_local CurrentEvent t_current;

// Sets the current event for one dispatch and puts the previous one back. Handling a message can
// trigger further events, such as a paint during a resize, and the outer event must be in place
// again afterwards.
class EventScope {
public:
    EventScope(uint32_t message, QEvent* event) : saved_(t_current) {
        t_current = {message, event};
    }
    ~EventScope() { t_current = saved_; }

private:
    CurrentEvent saved_;
};

// Codes that are not a border give no edges, which process takes as nothing to resize.
Qt::Edges EdgesOf(intptr_t code) {
    switch (code) {
    case HTLEFT:
        return Qt::LeftEdge;
    case HTRIGHT:
        return Qt::RightEdge;
    case HTTOP:
        return Qt::TopEdge;
    case HTBOTTOM:
        return Qt::BottomEdge;
    case HTTOPLEFT:
        return Qt::TopEdge | Qt::LeftEdge;
    case HTTOPRIGHT:
        return Qt::TopEdge | Qt::RightEdge;
    case HTBOTTOMLEFT:
        return Qt::BottomEdge | Qt::LeftEdge;
    case HTBOTTOMRIGHT:
        return Qt::BottomEdge | Qt::RightEdge;
    default:
        return {};
    }
}

// The arrow doubles as the answer for codes without a resize cursor; process then unsets the
// cursor instead of setting an arrow.
Qt::CursorShape CursorOf(intptr_t code) {
    switch (code) {
    case HTLEFT:
    case HTRIGHT:
        return Qt::SizeHorCursor;
    case HTTOP:
    case HTBOTTOM:
        return Qt::SizeVerCursor;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        return Qt::SizeFDiagCursor;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}

QEvent::Type RedrawEventType() {
    // Registered once on first use, so posting and filtering agree on the same number.
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

// The client area with the menu bar row (a child of the window): what the frame leaves to it.
QRect ClientArea(const QWidget* w) {
    // The contents margins are the bands the decorators draw in; what lies inside them is the
    // client area.
    return w->contentsRect();
}

} // namespace

// End of every chain: does what the window would do by itself with a message no decorator kept. It
// writes a result only for delivered events and hit tests, so the caller must preset it.
int CRDDefWindowProc::process(QWidget* window, uint32_t message, intptr_t wParam, intptr_t,
                              intptr_t* result) {
    if (!window)
        return 0;
    if (t_current.event && t_current.message == message) {
        // The event the message came from, handled as the window would without decorators.
        QEvent* e = t_current.event;
        // The call through QObject is needed because event() is protected in QWidget. It goes
        // directly to the window, past the event filter, so the event does not enter the chain
        // again.
        t_current.event = nullptr; // delivered once, however often the chain passes it on
        *result = static_cast<QObject*>(window)->event(e) ? 1 : 0;
        return 0;
    }
    switch (message) {
    case WM_NCHITTEST:
        *result = HTCLIENT;
        break;
    case WM_NCLBUTTONDOWN:
        // A widget has no window handle until its native window exists; until then the press does
        // nothing.
        if (QWindow* handle = window->windowHandle()) {
            if (wParam == HTCAPTION)
                handle->startSystemMove();
            else if (const Qt::Edges edges = EdgesOf(wParam))
                handle->startSystemResize(edges);
        }
        break;
    case WM_NCMOUSEMOVE:
        if (const Qt::CursorShape shape = CursorOf(wParam); shape != Qt::ArrowCursor)
            window->setCursor(shape);
        else
            window->unsetCursor();
        break;
    case WM_SYSCOMMAND:
        switch (int32_t(wParam)) {
        case SC_CLOSE:
            window->close();
            break;
        case SC_MINIMIZE:
            window->showMinimized();
            break;
        case SC_MAXIMIZE:
            window->showMaximized();
            break;
        case SC_RESTORE:
            window->showNormal();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return 0;
}

CRDDecoratorRegistry& CRDDecoratorRegistry::Instance() {
    // Lives to the end of the process and detaches nothing then.
    static auto* registry = new CRDDecoratorRegistry;
    return *registry;
}

uint32_t CRDDecoratorRegistry::RedrawMessage() {
    return 0xC000u + uint32_t(RedrawEventType()); // a registered message's range
}

// The entries are held by pointer, so a result stays valid when windows_ grows, until that entry
// is erased.
CRDDecoratorRegistry::WindowEntry* CRDDecoratorRegistry::find_window(const QWidget* window) {
    for (auto& e : windows_)
        if (e->window == window)
            return e.get();
    return nullptr;
}

// A handle is 0x10000 plus a zero-based slot, while items_ counts from 1: 0x10005 looks up item 6.
// Zero and other values without that upper half give null.
CRDWindowDecorator* CRDDecoratorRegistry::get(int32_t handle) const {
    if ((uint32_t(handle) >> 16) != 1)
        return nullptr;
    return items_.Lookup(int32_t(handle & 0xFFFF) + 1);
}

bool CRDDecoratorRegistry::Subclass(QWidget* window, WindowEntry& entry) {
    if (!window || !window->isWindow())
        return false; // only a top-level window has bands of its own
    // The old state is noted before anything changes, since Unsubclass puts back exactly these
    // values.
    entry.window = window;
    entry.previous = std::make_unique<CRDDefWindowProc>();
    entry.oldFlags = window->windowFlags();
    entry.oldMargins = window->contentsMargins();
    entry.oldTracking = window->hasMouseTracking();
    entry.hadSystemFrame = !entry.oldFlags.testFlag(Qt::FramelessWindowHint);
    if (entry.hadSystemFrame) {
        // The system draws no frame while the decorators draw theirs.
        const bool visible = window->isVisible();
        // Changing a window flag hides a visible window, so it is shown again afterwards; a hidden
        // one stays hidden.
        window->setWindowFlag(Qt::FramelessWindowHint, true);
        if (visible)
            window->show();
    }
    // Without tracking, moves arrive only while a button is down, and hovering over the border
    // would not change the cursor.
    window->setMouseTracking(true);
    window->installEventFilter(this);
    return true;
}

// Undoes Subclass. The filter goes first, so the events caused by restoring the margins and flags
// no longer reach the registry. If the window is already gone there is nothing to restore.
void CRDDecoratorRegistry::Unsubclass(WindowEntry& entry) {
    QWidget* w = entry.window;
    if (!w)
        return;
    w->removeEventFilter(this);
    w->unsetCursor();
    w->setMouseTracking(entry.oldTracking);
    w->setContentsMargins(entry.oldMargins);
    if (entry.hadSystemFrame) {
        const bool visible = w->isVisible();
        w->setWindowFlag(Qt::FramelessWindowHint, false);
        if (visible)
            w->show();
    }
}

// Returns the new handle, or 0 when the decorator is null, the registry is full or the window
// cannot be subclassed. Without subclass the decorator gets a handle but joins no chain.
int32_t CRDDecoratorRegistry::attach(CRDWindowDecorator* decorator, bool subclass) {
    if (!decorator || items_.LiveCount() >= kMaxDecorators)
        return 0;
    const int32_t slot = items_.Register(decorator) - 1;
    if (slot < 0)
        return 0;
    const int32_t handle = 0x10000 | slot;
    if (!subclass)
        return handle;
    WindowEntry* entry = find_window(decorator->window());
    if (!entry) {
        auto fresh = std::make_unique<WindowEntry>();
        if (!Subclass(decorator->window(), *fresh)) {
            // Gives the slot back, so a failed attach leaves nothing registered.
            items_.Unregister(slot + 1);
            return 0;
        }
        windows_.push_back(std::move(fresh));
        entry = windows_.back().get();
    }
    // The newest decorator comes first: after attaching A and then B, messages go to B, then A,
    // then the window's own handling. This must precede the push_back, while back() is still the
    // previous newest.
    decorator->set_next(entry->handles.empty()
                            ? static_cast<CRDMessageProcessable*>(entry->previous.get())
                            : get(entry->handles.back()));
    entry->handles.push_back(handle);
    return handle;
}

// Takes the decorator out of its chain, then frees its slot. A handle attached without subclassing
// is in no window's list and just loses its slot.
CRDWindowDecorator* CRDDecoratorRegistry::detach(int32_t handle) {
    CRDWindowDecorator* decorator = get(handle);
    if (!decorator)
        return nullptr;
    for (auto it = windows_.begin(); it != windows_.end(); ++it) {
        WindowEntry& entry = **it;
        auto h = std::find(entry.handles.begin(), entry.handles.end(), handle);
        if (h == entry.handles.end())
            continue;
        h = entry.handles.erase(h);
        // With A, B and C attached in that order, removing B makes C point to A. Nothing points to
        // the newest one, so removing it needs no relinking.
        if (h != entry.handles.end())
            get(*h)->set_next(decorator->get_next()); // the one attached right after it
        decorator->set_next(nullptr);
        // The last decorator to go gives the window its own frame back. Erasing ends the life of
        // entry and the iterator, so the loop has to stop right after.
        if (entry.handles.empty()) {
            Unsubclass(entry);
            windows_.erase(it);
        }
        break;
    }
    items_.Unregister((handle & 0xFFFF) + 1);
    return decorator;
}

// Starts the chain at the newest decorator. The result stays 0 for an undecorated window or when
// nobody sets it.
intptr_t CRDDecoratorRegistry::decorator_window_proc(QWidget* window, uint32_t message,
                                                     intptr_t wParam, intptr_t lParam) {
    WindowEntry* entry = find_window(window);
    if (!entry || entry->handles.empty())
        return 0;
    intptr_t result = 0;
    if (CRDWindowDecorator* newest = get(entry->handles.back()))
        newest->process(window, message, wParam, lParam, &result);
    return result;
}

// Returning true keeps Qt from delivering the event itself. It then reaches the window only if the
// chain passes the message down to CRDDefWindowProc, so a decorator that keeps the message also
// suppresses the event.
bool CRDDecoratorRegistry::eventFilter(QObject* watched, QEvent* event) {
    auto* window = qobject_cast<QWidget*>(watched);
    WindowEntry* entry = window ? find_window(window) : nullptr;
    if (!entry)
        return false;
    auto dispatch = [&](uint32_t message, intptr_t wParam, intptr_t lParam, QEvent* e) {
        EventScope scope(message, e);
        return decorator_window_proc(window, message, wParam, lParam);
    };
    // Makes the point relative to the client area: with margins of 4 left and 24 on top, a
    // position of (10, 30) becomes (6, 6).
    auto clientPoint = [&](const QMouseEvent* m) {
        return PackPoint(m->position().toPoint() - window->contentsRect().topLeft());
    };
    // While the window has grabbed the mouse, moves outside the client area also go out as client
    // moves, so a drag is not cut off at the border.
    const bool captured = QWidget::mouseGrabber() == window;

    switch (event->type()) {
    case QEvent::Paint:
        dispatch(WM_NCPAINT, 0, 0, event);
        return true;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        dispatch(WM_ACTIVATE, event->type() == QEvent::WindowActivate ? 1 : 0, 0, event);
        // The event already went with WM_ACTIVATE, so this message carries none and the window
        // does not handle the activation twice.
        dispatch(WM_NCACTIVATE, event->type() == QEvent::WindowActivate ? 1 : 0, 0, nullptr);
        return true;
    case QEvent::WindowStateChange:
        dispatch(WM_STYLECHANGED, 0, 0, event);
        return true;
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::ApplicationFontChange:
    case QEvent::ApplicationPaletteChange:
        dispatch(WM_SETTINGCHANGE, 0, 0, event);
        return true;
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (!captured && !ClientArea(window).contains(m->position().toPoint())) {
            const intptr_t screen = PackPoint(m->globalPosition().toPoint());
            // The hit test comes first because its code tells the next message which part of the
            // frame is meant. Neither carries the event, so the window itself never sees this
            // move.
            const intptr_t code = dispatch(WM_NCHITTEST, 0, screen, nullptr);
            dispatch(WM_NCMOUSEMOVE, code, screen, nullptr);
            return true;
        }
        dispatch(WM_MOUSEMOVE, 0, clientPoint(m), event);
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(event);
        // Presses in the client area, with other buttons or during a grab go the normal Qt way,
        // without any message.
        if (m->button() != Qt::LeftButton || captured ||
            ClientArea(window).contains(m->position().toPoint()))
            return false;
        const intptr_t screen = PackPoint(m->globalPosition().toPoint());
        const intptr_t code = dispatch(WM_NCHITTEST, 0, screen, nullptr);
        dispatch(WM_NCLBUTTONDOWN, code, screen, nullptr);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() != Qt::LeftButton)
            return false;
        // Sent wherever the release happens, so a decorator that began a drag on the frame also
        // learns of its end.
        dispatch(WM_LBUTTONUP, 0, clientPoint(m), event);
        return true;
    }
    default:
        // The type is known only at run time and so cannot be a case label.
        if (event->type() == RedrawEventType()) {
            dispatch(RedrawMessage(), 0, 0, nullptr);
            return true;
        }
        return false;
    }
}

// Only queues the event, and Qt deletes it after delivery; the decorators are called later from
// the event loop.
void PostRedrawEvent(QWidget* window) {
    if (window)
        QCoreApplication::postEvent(window, new QEvent(RedrawEventType()));
}

// Runs the command from the event loop, after the current handler has returned, so a close does
// not take place in the middle of the chain. The timer is dropped if the window is destroyed
// first, and the command does nothing if no decorator is attached by then.
void PostSysCommandEvent(QWidget* window, int32_t command) {
    QPointer<QWidget> w = window;
    QTimer::singleShot(0, window, [w, command] {
        if (w)
            CRDDecoratorRegistry::Instance().decorator_window_proc(w, WM_SYSCOMMAND, command, 0);
    });
}

} // namespace hostkit::frame
