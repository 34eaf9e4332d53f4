// What a folder decided about menu items whose commands another folder owns (the command mode's
// table enables and ticks items of every folder): the deciding folder keeps its decisions in its
// own state, and the item's owner answers from the records it listens to. Each decision carries
// the order it was made in, so that the owner's answer is the latest one, as when each folder set
// the item itself; when the item's own state was set later (by its owner, or when the window's
// menus were made), the item's own state counts.
#pragma once

#include "shell/MainWindow_menus.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace tessaline {

class MenuDecisions {
public:
    void Enable(const QString& name, int16_t index, bool on);
    void Enable(const QString& name, bool on) { Enable(name, -1, on); }
    void Check(const QString& name, int16_t index, bool on);
    void Check(const QString& name, bool on) { Check(name, -1, on); }
    // The members first to last of an array.
    void EnableRange(const QString& name, int16_t first, int16_t last, bool on) {
        for (int16_t i = first; i <= last; ++i)
            Enable(name, i, on);
    }

    struct Decision {
        bool on = false;
        uint64_t order = 0;
    };
    std::optional<Decision> EnabledOf(const QString& name, int16_t index) const;
    std::optional<Decision> CheckedOf(const QString& name, int16_t index) const;

private:
    std::map<QString, Decision> enabled_, checked_; // by "Name" or "Name(i)"
};

// One folder's record, read when the owner answers.
using MenuDecisionRecord = const MenuDecisions& (*)();

// The owner's answers for the items of that name: the latest decision among the records, and
// none (the item's own state) before any or when the item was set since.
MainWindow::MenuState DecidedMenuState(const QString& name, std::vector<MenuDecisionRecord> records);

} // namespace tessaline
