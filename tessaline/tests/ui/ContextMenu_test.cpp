/*
 * Drives a ContextMenu through adding, clearing and popping up entries, with no user at the
 * screen. The helper Open installs a responder that stands in for the user: it notes the entries
 * of the QMenu and answers with one of them or with none. What the menu then emits through
 * Selected is collected and compared as pairs of item index and command number. The tests reuse
 * one menu for several popups, so they also check that nothing carries over from one popup to the
 * next.
 */
#include "ui/ContextMenu.h"

#include <qtforms/PopupMenu.h>

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using tessaline::ContextMenu;

namespace {

// Opens the menu, choosing the entry at `pick` (-1 none); returns what Selected reported and
// the entries the menu showed.
struct PopupResult {
    // A list and not a single pair, so that a choice reported twice fails the comparison.
    std::vector<std::pair<int32_t, int32_t>> selected;
    // The tests read these actions after Open has returned, so the menu must keep them alive past
    // the popup.
    QList<QAction*> shown;
    int opened = 0;
};
PopupResult Open(ContextMenu& menu, QWidget* owner, int pick) {
    PopupResult r;
    // Destroyed on return, which ends the connection; the lambda writes to the local result and
    // must not outlive it.
    QObject ctx;
    QObject::connect(&menu, &ContextMenu::Selected, &ctx,
                     [&](int32_t i, int32_t c) { r.selected.emplace_back(i, c); });
    ui::ScopedPopupMenuResponder responder([&](QMenu& m, const QPoint&) -> QAction* {
        ++r.opened;
        r.shown = m.actions();
        // QList::value gives a null pointer for a position past the end, so such a pick counts as
        // a dismissal.
        return pick >= 0 ? m.actions().value(pick) : nullptr;
    });
    menu.Popup(owner, 0);
    return r;
}

TEST(ContextMenu, ItemsAndParameters) {
    ContextMenu menu;
    menu.Initialize();
    // The return value is the item count after adding. The separator counts too, which is why the
    // next item returns 3 and has index 2.
    EXPECT_EQ(menu.AddItem(5, "&A", true, false), 1);
    menu.AddSeparator();
    EXPECT_EQ(menu.AddItemEx(7, "&B", true, false, {QVariant(11), QVariant("x"), QVariant(2.5)}),
              3);
    EXPECT_EQ(menu.ItemCount(), 3);
    struct Case {
        int32_t index, ordinal;
        QVariant want;
    };
    const Case cases[] = {{2, 0, 11},       {2, 1, "x"},       {2, 2, 2.5},
                          {2, 3, QVariant()}, {2, -1, QVariant()}, {0, 0, QVariant()},
                          {3, 0, QVariant()}, {-1, 0, QVariant()}};
    for (const Case& c : cases)
        EXPECT_EQ(menu.Parameter(c.index, c.ordinal), c.want) << c.index << "," << c.ordinal;
    EXPECT_EQ(menu.ParameterCount(2), 3);
    // An existing item without parameters gives 0, an index outside the list -1.
    EXPECT_EQ(menu.ParameterCount(0), 0);
    EXPECT_EQ(menu.ParameterCount(1), 0);
    EXPECT_EQ(menu.ParameterCount(3), -1); // equal to ItemCount
    EXPECT_EQ(menu.ParameterCount(-1), -1);

    // The list grows past its first slots and keeps every item.
    menu.ClearItems();
    EXPECT_EQ(menu.ItemCount(), 0);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(menu.AddItemEx(100 + i, QString("Item %1").arg(i), true, false, {i * 3}), i + 1);
    EXPECT_EQ(menu.ItemCount(), 40);
    // Read back only after all 40 are added, so values lost while growing would show: item 39 must
    // still hold 117.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(menu.Parameter(i, 0), QVariant(i * 3)) << i;
}

TEST(ContextMenu, PopupReportsTheChosenItemOnce) {
    QWidget owner;
    ContextMenu menu;
    menu.Initialize();
    menu.AddItem(10, "&A", true, false);
    menu.AddSeparator();
    menu.AddItem(20, "&B", true, true);
    menu.AddItem(0, "&Nothing", true, false);
    menu.AddItem(30, "&Off", false, false);

    // Positions include the separator, so "&B" is entry 2 and is reported as {2, 20}.
    PopupResult r = Open(menu, &owner, 2);
    ASSERT_EQ(r.shown.size(), 5);
    EXPECT_EQ(r.shown[0]->text(), "&A");
    EXPECT_TRUE(r.shown[1]->isSeparator());
    EXPECT_TRUE(r.shown[2]->isChecked());
    EXPECT_FALSE(r.shown[0]->isChecked());
    EXPECT_FALSE(r.shown[4]->isEnabled());
    EXPECT_EQ(r.selected, (std::vector<std::pair<int32_t, int32_t>>{{2, 20}}));
    // The list stays as it was for the handler to read.
    EXPECT_EQ(menu.ItemCount(), 5);

    // Command 0, the separator and the disabled entry report nothing; dismissing neither.
    for (int pick : {3, 1, 4, -1})
        EXPECT_TRUE(Open(menu, &owner, pick).selected.empty()) << pick;
    EXPECT_EQ(Open(menu, &owner, 0).selected, (std::vector<std::pair<int32_t, int32_t>>{{0, 10}}));
}

TEST(ContextMenu, EachPopupShowsOnlyItsOwnItems) {
    QWidget owner;
    ContextMenu menu;
    menu.Initialize();
    for (int i = 1; i <= 6; ++i)
        menu.AddItem(i, QString("First %1").arg(i), true, i == 3);
    EXPECT_EQ(Open(menu, &owner, -1).shown.size(), 6);
    EXPECT_EQ(menu.EntriesInUse(), 6);

    menu.ClearItems();
    menu.AddItem(9, "Second", true, false);
    PopupResult r = Open(menu, &owner, 0);
    ASSERT_EQ(r.shown.size(), 1);
    EXPECT_EQ(r.shown[0]->text(), "Second");
    EXPECT_FALSE(r.shown[0]->isChecked());
    EXPECT_EQ(r.selected, (std::vector<std::pair<int32_t, int32_t>>{{0, 9}}));

    // A separator alone: one separator line, nothing to choose.
    menu.ClearItems();
    menu.AddSeparator();
    // The responder hands back the separator itself here, and still nothing is reported.
    r = Open(menu, &owner, 0);
    ASSERT_EQ(r.shown.size(), 1);
    EXPECT_TRUE(r.shown[0]->isSeparator());
    EXPECT_TRUE(r.selected.empty());
}

TEST(ContextMenu, NoOwnerOrNoItemsShowsNothing) {
    QWidget owner;
    ContextMenu menu;
    menu.Initialize();
    // Checks the opened count because an empty selection would also follow from a dismissed menu.
    EXPECT_EQ(Open(menu, &owner, 0).opened, 0);
    menu.AddItem(1, "A", true, false);
    EXPECT_EQ(Open(menu, nullptr, 0).opened, 0);
    // The same item with an owner does open, so the null owner alone stopped the popup before.
    EXPECT_EQ(Open(menu, &owner, 0).opened, 1);
    menu.Terminate();
    EXPECT_EQ(menu.ItemCount(), 0);
    EXPECT_EQ(Open(menu, &owner, 0).opened, 0);
}

} // namespace
