/*
 * Remembers enable and check decisions for menu entries, each stamped with an order number, and
 * turns several such records into one menu state. Decisions take their numbers from
 * MenuItem::NextStateOrder so that they can be compared with the moment an item's own state was
 * set. DecidedMenuState hands back callbacks that search the records at each call, so a decision
 * made after the callbacks were built still counts.
 */
#include "shell/MenuDecisions.h"

#include <qtforms/MenuItem.h>

#include <utility>

namespace tessaline {

namespace {
using Decision = MenuDecisions::Decision;
// A negative index stands for an entry outside an array: "mnuA" with -1 stays "mnuA", with 2 it
// becomes "mnuA(2)".
QString KeyOf(const QString& name, int16_t index) {
    return index < 0 ? name : name + u'(' + QString::number(index) + u')';
}
std::optional<Decision> Find(const std::map<QString, Decision>& in, const QString& name, int16_t index) {
    auto it = in.find(KeyOf(name, index));
    if (it == in.end())
        return std::nullopt;
    return it->second;
}
using Of = std::optional<Decision> (MenuDecisions::*)(const QString&, int16_t) const;
using SetAt = uint64_t (MenuItem::*)() const;
// The latest decision, unless the item's own state was set after it.
std::optional<bool> Latest(const std::vector<MenuDecisionRecord>& records, Of of, SetAt setAt,
                           const QString& name, int16_t index) {
    std::optional<Decision> latest;
    for (MenuDecisionRecord record : records)
        if (auto d = (record().*of)(name, index); d && (!latest || d->order > latest->order))
            latest = d;
    // HasMenu must come first, as Menu is asked for the item right after it. A decision numbered
    // 12 gives way to an item set at 15, but holds against one set at 9.
    if (!latest || !MainWindow::HasMenu(name, index) ||
        (MainWindow::Menu(name, index).*setAt)() > latest->order)
        return std::nullopt;
    return latest->on;
}
} // namespace

void MenuDecisions::Enable(const QString& name, int16_t index, bool on) {
    // A repeated decision replaces the former one and gets a new number even when the value is the
    // same, so it again outranks item changes made in between.
    enabled_[KeyOf(name, index)] = Decision{on, MenuItem::NextStateOrder()};
}

void MenuDecisions::Check(const QString& name, int16_t index, bool on) {
    checked_[KeyOf(name, index)] = Decision{on, MenuItem::NextStateOrder()};
}

std::optional<Decision> MenuDecisions::EnabledOf(const QString& name, int16_t index) const {
    return Find(enabled_, name, index);
}

std::optional<Decision> MenuDecisions::CheckedOf(const QString& name, int16_t index) const {
    return Find(checked_, name, index);
}

MainWindow::MenuState DecidedMenuState(const QString& name, std::vector<MenuDecisionRecord> records) {
    MainWindow::MenuState state;
    // Name and records are captured by copy because the callbacks outlive this call's parameters.
    state.enabled = [name, records](int16_t index) {
        return Latest(records, &MenuDecisions::EnabledOf, &MenuItem::EnabledSetAt, name, index);
    };
    state.checked = [name, records](int16_t index) {
        return Latest(records, &MenuDecisions::CheckedOf, &MenuItem::CheckedSetAt, name, index);
    };
    return state;
}

} // namespace tessaline
