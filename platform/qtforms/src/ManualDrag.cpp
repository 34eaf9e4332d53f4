#include "qtforms/ManualDrag.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QWidget>

#include <utility>

namespace rt {

namespace {

// Sits on a target as a child object, so the handlers go when the target goes.
class DragTargetHook : public QObject {
public:
    DragTargetHook(QWidget* target, DragOverHandler over, DragDropHandler drop)
        : QObject(target), over_(std::move(over)), drop_(std::move(drop)) {
        setObjectName(QStringLiteral("rt.DragTargetHook"));
    }
    DragOverHandler over_;
    DragDropHandler drop_;
};

DragTargetHook* HookOf(QWidget* w) {
    if (!w)
        return nullptr;
    for (QObject* child : w->children())
        if (auto* hook = dynamic_cast<DragTargetHook*>(child))
            return hook;
    return nullptr;
}

QWidget* TopLevelAt(const QPoint& global, QWidget* prefer) {
    if (QWidget* w = QApplication::widgetAt(global))
        return w;
    // Without a window system that answers where its windows are, the windows' own
    // geometry tells; the source's window is looked at first.
    QWidgetList tops = QApplication::topLevelWidgets();
    if (prefer)
        tops.prepend(prefer->window());
    for (QWidget* top : tops) {
        if (!top->isVisible() || !top->geometry().contains(global))
            continue;
        QWidget* child = top->childAt(top->mapFromGlobal(global));
        return child ? child : top;
    }
    return nullptr;
}

class DragFilter : public QObject {
public:
    QPointer<QWidget> source;
    QPointer<QWidget> target;
    bool active = false;
    bool overridden = false;
    bool blocked = false, heldWhenBlocked = false;
    int telling = 0; // handlers of the drag under way
    struct {
        QPointer<QWidget> source, target;
    } heldLeave;

    QWidget* TargetAt(const QPoint& global) const {
        for (QWidget* w = TopLevelAt(global, source); w; w = w->parentWidget()) {
            if (HookOf(w))
                return w;
            if (w->isWindow())
                break;
        }
        return nullptr;
    }

    static QPointF Local(QWidget* w, const QPointF& global) {
        return w->mapFromGlobal(global);
    }

    void Tell(QWidget* w, const QPointF& global, int16_t state) { Tell(w, source, global, state); }

    void Tell(QWidget* w, QWidget* from, const QPointF& global, int16_t state) {
        DragTargetHook* h = HookOf(w);
        if (!h || !h->over_)
            return;
        const QPointF p = Local(w, global);
        {
            ++telling;
            const auto told = qScopeGuard([this] { --telling; });
            h->over_(from, float(p.x()), float(p.y()), state);
        }
        if (telling == 0 && heldLeave.target) {
            const QPointer<QWidget> to = std::exchange(heldLeave.target, nullptr);
            const QPointer<QWidget> was = std::exchange(heldLeave.source, nullptr);
            Tell(to, was, QCursor::pos(), 1);
        }
    }

    // While a modal window blocks the source's window, the mouse is the modal window's. A
    // button let go meanwhile goes to the blocked window, where the window system does not
    // deliver it: when the left button went up between the block and the unblock, the drag
    // has lost its release and ends as a cancel does. When that happens inside a handler of
    // the drag (the one that opened the modal window), its target hears the leave after it.
    void Block() {
        blocked = true;
        heldWhenBlocked = QGuiApplication::mouseButtons() & Qt::LeftButton;
    }

    void Unblock() {
        blocked = false;
        if (!heldWhenBlocked || (QGuiApplication::mouseButtons() & Qt::LeftButton))
            return;
        if (telling == 0) {
            Finish(false, QCursor::pos());
            return;
        }
        heldLeave.source = source;
        heldLeave.target = target;
        End();
    }

    void Over(const QPointF& global) {
        QWidget* now = TargetAt(global.toPoint());
        if (now == target) {
            if (now)
                Tell(now, global, 2);
            return;
        }
        if (QWidget* old = target) {
            target = nullptr;
            Tell(old, global, 1);
            if (!active)
                return;
        }
        target = now;
        if (now)
            Tell(now, global, 0);
    }

    void Finish(bool drop, const QPointF& global) {
        QPointer<QWidget> src = source;
        QPointer<QWidget> at = drop ? QPointer<QWidget>(TargetAt(global.toPoint())) : target;
        // Let go where nothing takes drags (outside every window, over a window that takes
        // none), the drag ends as let go over its own window, when that window takes drags.
        if (drop && !at && src && HookOf(src->window()))
            at = src->window();
        QWidget* left = std::exchange(target, nullptr);
        if (!drop && left)
            Tell(left, src, global, 1);
        End();
        if (drop && at)
            if (DragTargetHook* h = HookOf(at); h && h->drop_) {
                const QPointF p = Local(at, global);
                h->drop_(src, float(p.x()), float(p.y()));
            }
    }

    void End() {
        qApp->removeEventFilter(this);
        active = false;
        blocked = false;
        source = nullptr;
        target = nullptr;
        if (overridden) {
            QApplication::restoreOverrideCursor();
            overridden = false;
        }
    }

    bool eventFilter(QObject* receiver, QEvent* e) override {
        // The window passes each mouse event on to the widget that holds the mouse; only that
        // second delivery is taken, so the window's own bookkeeping of the press stays right.
        if (!receiver->isWidgetType())
            return false;
        const QEvent::Type type = e->type();
        if (type == QEvent::WindowBlocked || type == QEvent::WindowUnblocked) {
            if (source && receiver == source->window())
                type == QEvent::WindowBlocked ? Block() : Unblock();
            return false;
        }
        if (blocked)
            return false;
        switch (type) {
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(e);
            Over(m->globalPosition());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() == Qt::LeftButton || m->buttons() == Qt::NoButton)
                Finish(true, m->globalPosition());
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return true;
        default:
            return false;
        }
    }
};

DragFilter& Filter() {
    static DragFilter* filter = new DragFilter;
    return *filter;
}

} // namespace

void SetDragTarget(QWidget* target, DragOverHandler over, DragDropHandler drop) {
    if (!target)
        return;
    delete HookOf(target);
    new DragTargetHook(target, std::move(over), std::move(drop));
}

void ClearDragTarget(QWidget* target) { delete HookOf(target); }

void BeginDrag(QWidget* source, const QCursor& icon) {
    DragFilter& f = Filter();
    if (f.source)
        CancelDrag();
    if (!source)
        return;
    f.source = source;
    f.target = nullptr;
    f.active = true;
    qApp->installEventFilter(&f);
    QApplication::setOverrideCursor(icon);
    f.overridden = true;
}

void SetDragIcon(const QCursor& icon) {
    DragFilter& f = Filter();
    if (f.source && f.overridden)
        QApplication::changeOverrideCursor(icon);
}

void CancelDrag() {
    DragFilter& f = Filter();
    if (f.source)
        f.Finish(false, QCursor::pos());
}

bool IsDragging() { return !Filter().source.isNull(); }

QWidget* DragSourceControl() { return Filter().source; }

QWidget* DragTargetControl() { return Filter().target; }

} // namespace rt
