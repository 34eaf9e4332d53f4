/*
 * Routes triggered actions to handlers by id and keeps the look of those actions in step with the
 * update predicates. Execution and display both ask Query, so a command that would show disabled
 * also refuses to run. Menus refresh as they open, while toolbars share one timer that an
 * application-wide event filter starts. An id is best added before actions are bound to it,
 * because Bind copies its place at that moment.
 */
#include "classlib/CommandMap.h"

#include "qtforms/rt_trap.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QTimer>
#include <QToolBar>

namespace classlib {

CommandMap::CommandMap(QObject* parent) : QObject(parent) {}

CommandMap::~CommandMap() = default;

// Replaces the whole entry, so a predicate set earlier with SetUpdate is lost unless it is passed
// again.
void CommandMap::Add(int id, Handler handler, Update update, const QString& place) {
    entries_[id] = Entry{std::move(handler), std::move(update),
                         place.isEmpty() ? QStringLiteral("Command %1").arg(id) : place};
}

// Creates an entry without a handler when the id is new; Has then answers true, but the command
// stays disabled until Add.
void CommandMap::SetUpdate(int id, Update update) {
    entries_[id].update = std::move(update);
}

void CommandMap::Remove(int id) {
    entries_.erase(id);
}

bool CommandMap::Has(int id) const {
    return entries_.count(id) != 0;
}

CmdUI CommandMap::Query(int id) const {
    CmdUI ui(id);
    auto it = entries_.find(id);
    // Tested before the predicate runs, so no predicate can enable an id that has no handler.
    if (it == entries_.end() || !it->second.handler) {
        ui.Enable(false);
        return ui;
    }
    if (it->second.update)
        it->second.update(ui);
    return ui;
}

bool CommandMap::IsEnabled(int id) const {
    return Query(id).enabled.value_or(true);
}

bool CommandMap::Execute(int id) {
    // The predicate is asked at this moment, so a button whose look is out of date cannot run a
    // disabled command.
    if (!IsEnabled(id))
        return false;
    // Copied: the handler may replace or remove its own entry.
    const Entry e = entries_.at(id);
    e.handler();
    return true;
}

void CommandMap::Apply(QAction* action, int id) {
    const CmdUI ui = Query(id);
    // An unset enabled turns the action on, whereas an unset check mark or text leaves the action
    // as it was.
    action->setEnabled(ui.enabled.value_or(true));
    if (ui.checked) {
        action->setCheckable(true);
        action->setChecked(*ui.checked);
    }
    if (ui.text)
        action->setText(*ui.text);
}

// Each call adds a connection, so binding the same action twice would run its command twice per
// trigger.
void CommandMap::Bind(QAction* action, int id) {
    bound_.emplace_back(action, id);
    QPointer<QAction> guard(action);
    auto it = entries_.find(id);
    const QString place =
        it != entries_.end() ? it->second.place : QStringLiteral("Command %1").arg(id);
    connect(action, &QAction::triggered, this, rt::Dispatch(place, [this, guard, id](bool) {
                Execute(id);
                // The handler may have destroyed the action. Otherwise Apply overrides the toggle
                // Qt made on the click: if the handler left the state off, the mark goes back to
                // off.
                if (guard)
                    Apply(guard, id);
            }));
    Apply(action, id);
}

void CommandMap::AttachMenu(QMenu* menu) {
    QPointer<QMenu> guard(menu);
    connect(menu, &QMenu::aboutToShow, this,
            rt::Dispatch(QStringLiteral("CommandMap.Update"), [this, guard] {
                if (guard)
                    UpdateActions(guard->actions());
            }));
}

void CommandMap::AttachToolBar(QToolBar* toolbar) {
    toolbars_.emplace_back(toolbar);
    if (!idle_) {
        // A zero-interval single shot fires once the queue is empty: the idle moment after the
        // events that may have changed what the predicates answer.
        idle_ = new QTimer(this);
        idle_->setSingleShot(true);
        idle_->setInterval(0);
        connect(idle_, &QTimer::timeout, this,
                rt::Dispatch(QStringLiteral("CommandMap.Update"), [this] {
                    // Destroyed toolbars are removed first because the loop dereferences each
                    // pointer unchecked.
                    std::erase_if(toolbars_, [](const QPointer<QToolBar>& t) { return !t; });
                    for (const auto& t : toolbars_)
                        if (t->isVisible())
                            UpdateActions(t->actions());
                }));
        if (QCoreApplication* app = QCoreApplication::instance())
            app->installEventFilter(this);
        idle_->start();
    }
}

// Relies on AttachToolBar creating idle_ before it installs this filter. A burst of events leads
// to one refresh, since a running timer is left alone, and the timer's own event is not listed, so
// it does not rearm itself.
bool CommandMap::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::WindowActivate:
    case QEvent::Show:
        if (!idle_->isActive())
            idle_->start();
        break;
    default:
        // Window messages posted by worker threads and other programs are registered types.
        if (event->type() >= QEvent::User && event->type() <= QEvent::MaxUser &&
            !idle_->isActive())
            idle_->start();
        break;
    }
    return QObject::eventFilter(watched, event);
}

// Predicates run inside this loop and must not call Bind, which could reallocate bound_ under it.
void CommandMap::UpdateActions(const QList<QAction*>& actions) {
    for (const auto& [action, id] : bound_)
        if (action && actions.contains(action.data()))
            Apply(action, id);
}

void CommandMap::UpdateAll() {
    // Apply does not check for null, so bindings of destroyed actions go first.
    std::erase_if(bound_, [](const auto& b) { return !b.first; });
    for (const auto& [action, id] : bound_)
        Apply(action, id);
}

} // namespace classlib
