#include "classlib/CommandMap.h"

#include "qtforms/rt_trap.h"

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <QToolBar>

namespace classlib {

CommandMap::CommandMap(QObject* parent) : QObject(parent) {}

CommandMap::~CommandMap() = default;

void CommandMap::Add(int id, Handler handler, Update update, const QString& place) {
    entries_[id] = Entry{std::move(handler), std::move(update),
                         place.isEmpty() ? QStringLiteral("Command %1").arg(id) : place};
}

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
    if (!IsEnabled(id))
        return false;
    // Copied: the handler may replace or remove its own entry.
    const Entry e = entries_.at(id);
    e.handler();
    return true;
}

void CommandMap::Apply(QAction* action, int id) {
    const CmdUI ui = Query(id);
    action->setEnabled(ui.enabled.value_or(true));
    if (ui.checked) {
        action->setCheckable(true);
        action->setChecked(*ui.checked);
    }
    if (ui.text)
        action->setText(*ui.text);
}

void CommandMap::Bind(QAction* action, int id) {
    bound_.emplace_back(action, id);
    QPointer<QAction> guard(action);
    auto it = entries_.find(id);
    const QString place =
        it != entries_.end() ? it->second.place : QStringLiteral("Command %1").arg(id);
    connect(action, &QAction::triggered, this, rt::Dispatch(place, [this, guard, id](bool) {
                Execute(id);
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
        idle_ = new QTimer(this);
        idle_->setInterval(kIdleIntervalMs);
        connect(idle_, &QTimer::timeout, this,
                rt::Dispatch(QStringLiteral("CommandMap.Update"), [this] {
                    std::erase_if(toolbars_, [](const QPointer<QToolBar>& t) { return !t; });
                    for (const auto& t : toolbars_)
                        if (t->isVisible())
                            UpdateActions(t->actions());
                }));
        idle_->start();
    }
}

void CommandMap::UpdateActions(const QList<QAction*>& actions) {
    for (const auto& [action, id] : bound_)
        if (action && actions.contains(action.data()))
            Apply(action, id);
}

void CommandMap::UpdateAll() {
    std::erase_if(bound_, [](const auto& b) { return !b.first; });
    for (const auto& [action, id] : bound_)
        Apply(action, id);
}

} // namespace classlib
