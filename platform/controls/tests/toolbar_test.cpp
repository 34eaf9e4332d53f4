/*
 * Drives the toolbar and the combo through their public calls and simulated mouse clicks, then
 * compares their state and the signals recorded by QSignalSpy. The first tests share one sample
 * bar of seven items, and the numbers they use are positions in the order that bar is built. A
 * recurring check is that a choice by the user raises a signal while a selection made from code
 * does not. The spies are emptied as they are read, so a later count covers only what happened
 * since. The last two tests open a real menu and a real list.
 */
#include "controls/Bar3DCR3.h"
#include "controls/CMB3DCR3.h"
#include "qtforms/PopupMenu.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>
#include <vector>

namespace {

using controls::Bar3DCR3;
using Kind = Bar3DCR3::ItemKind;

// Builds a bar like the main toolbar's tail: button, arrow with entries, gap, button, combo,
// spin, separator.
void BuildSample(Bar3DCR3& bar) {
    // The trailing numbers are the indexes the tests address, so an item inserted here shifts each
    // one after it.
    bar.AppendButton("a_0.bmp", "a_1.bmp", "a_2.bmp", "a_3.bmp"); // 0
    // The first argument is the index of the button the arrow belongs to, read back through
    // DropDownOwner(1).
    bar.AppendDropDown(0, "d_0.bmp", "d_1.bmp", "d_3.bmp");       // 1
    bar.SetupDropDown(1);
    // The first number is the arrow's index on the bar, the second the entry's own number, which
    // DropDownClick reports.
    bar.AppendDropDownEntry(1, 1, "e1_0.bmp", "e1_1.bmp");
    bar.AppendDropDownEntry(1, 2, "e2_0.bmp", "e2_1.bmp");
    bar.AppendGap();                                              // 2
    bar.AppendButton("b_0.bmp", "b_1.bmp", "b_2.bmp", "b_3.bmp"); // 3
    bar.AppendCombo("c_0.bmp", "c_1.bmp", "c_2.bmp");             // 4
    bar.AppendSpin({"u0", "u1", "u2", "d0", "d1", "d2"});         // 5
    bar.AppendSeparator("sep.bmp");                               // 6
    bar.SetItemTip(0, "first");
    bar.SetItemTip(3, "second");
}

TEST(Toolbar, EveryAppendedItemTakesTheNextIndex) {
    Bar3DCR3 bar(nullptr, "Bar");
    BuildSample(bar);
    const Kind kinds[] = {Kind::Button, Kind::DropDown, Kind::Gap,      Kind::Button,
                          Kind::Combo,  Kind::Spin,     Kind::Separator};
    // Stops the test on a wrong count, since the loop below asks for items 0 to 6.
    ASSERT_EQ(bar.ItemCount(), 7);
    for (int16_t i = 0; i < 7; ++i)
        EXPECT_EQ(bar.KindOf(i), kinds[i]) << i;
    EXPECT_EQ(bar.ItemTip(0), "first");
    EXPECT_EQ(bar.ItemTip(3), "second");
    EXPECT_EQ(bar.ItemPictures(0), QStringList({"a_0.bmp", "a_1.bmp", "a_2.bmp", "a_3.bmp"}));
    EXPECT_EQ(bar.DropDownOwner(1), 0);
    EXPECT_EQ(bar.DropDownEntries(1), std::vector<int16_t>({1, 2}));
    // A tip for an item the bar does not have is dropped.
    bar.SetItemTip(40, "nowhere");
    // Index 40 must neither fail nor make the bar grow.
    EXPECT_EQ(bar.ItemCount(), 7);
    // Items lie side by side in order.
    for (int16_t i = 1; i < 7; ++i)
        EXPECT_GT(bar.ItemRect(i).left(), bar.ItemRect(i - 1).left()) << i;
}

TEST(Toolbar, EventsCarryTheItemIndexAndDisabledButtonsStaySilent) {
    Bar3DCR3 bar(nullptr, "Bar");
    BuildSample(bar);
    // Nothing lays the bar out here, so it takes its hinted size before clicks are aimed at item
    // rectangles.
    bar.resize(bar.sizeHint());
    QSignalSpy pressed(&bar, &Bar3DCR3::ButtonClick);
    QSignalSpy dropped(&bar, &Bar3DCR3::DropDownClick);
    QSignalSpy spun(&bar, &Bar3DCR3::SpinClick);

    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.ItemRect(3).center());
    ASSERT_EQ(pressed.count(), 1);
    // Taking the signal out empties the spy, which lets the next check expect 0 rather than 1.
    EXPECT_EQ(pressed.takeFirst().at(0).value<int16_t>(), 3);

    // Gaps, separators and combos are not buttons.
    for (int16_t i : {2, 4, 6})
        bar.PressButton(i);
    EXPECT_EQ(pressed.count(), 0);

    // State 2 disables the button: the same click that was reported above now raises nothing.
    // State 1 brings it back.
    bar.SetButtonState(3, 2);
    EXPECT_EQ(bar.ButtonState(3), 2);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.ItemRect(3).center());
    EXPECT_EQ(pressed.count(), 0);
    bar.SetButtonState(3, 1);
    bar.PressButton(3);
    EXPECT_EQ(pressed.count(), 1);

    bar.ChooseDropDownEntry(1, 2);
    bar.ChooseDropDownEntry(1, 3); // not an entry of that list
    // Two calls but one signal, because the list holds entries 1 and 2 only. The signal carries
    // the entry's number, 2, not the arrow's index, 1.
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped.takeFirst().at(0).value<int16_t>(), 2);
    // The arrow of a disabled button offers nothing.
    bar.SetButtonState(0, 2);
    // Entry 1 exists and the arrow itself was not touched; it is silenced through its owner,
    // button 0.
    bar.ChooseDropDownEntry(1, 1);
    EXPECT_EQ(dropped.count(), 0);

    // The two clicks land near the top and the bottom edge of the spin. The upper part reports -1
    // and the lower part 1, each after the item's index 5.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.ItemRect(5).topLeft() + QPoint(3, 2));
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.ItemRect(5).bottomLeft() + QPoint(3, -2));
    ASSERT_EQ(spun.count(), 2);
    EXPECT_EQ(spun.at(0).at(0).value<int16_t>(), 5);
    EXPECT_EQ(spun.at(0).at(1).value<int16_t>(), -1);
    EXPECT_EQ(spun.at(1).at(1).value<int16_t>(), 1);
}

TEST(Toolbar, ComboEntriesAndSelectionFromCodeRaiseNothing) {
    Bar3DCR3 bar(nullptr, "Bar");
    BuildSample(bar);
    QSignalSpy chosen(&bar, &Bar3DCR3::ComboClick);
    for (const char* t : {"one", "two", "three"})
        bar.ComboAddItem(4, t);
    EXPECT_EQ(bar.ComboListCount(4), 3);
    // Moves the selection to the third entry without a ComboClick, unlike ChooseComboEntry below,
    // which acts as the user.
    bar.SetComboListIndex(4, 2);
    EXPECT_EQ(bar.ComboListIndex(4), 2);
    EXPECT_EQ(bar.ComboItemText(4, 1), "two");
    EXPECT_EQ(chosen.count(), 0);
    bar.ChooseComboEntry(4, 1);
    bar.ChooseComboEntry(4, 7); // no such entry
    // Entry 7 of three is dropped, so only the choice of entry 1 is recorded, as item 4 and entry
    // 1. The selection moves from 2 to 1 and stays there.
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).value<int16_t>(), 4);
    EXPECT_EQ(chosen.at(0).at(1).value<int16_t>(), 1);
    EXPECT_EQ(bar.ComboListIndex(4), 1);
    // Items that are not combos have no entries.
    EXPECT_EQ(bar.ComboListCount(3), 0);
    // Item 3 is a button; it answers with the empty values 0 and -1 instead of failing.
    EXPECT_EQ(bar.ComboListIndex(3), -1);
}

TEST(Toolbar, ModellingBarStandsItsButtonsOneBelowAnother) {
    Bar3DCR3 bar(nullptr, "ModelingToolBar");
    bar.SetupModelingBar(1);
    // The buttons have no picture names, yet each must still take up room for the positions below
    // to differ.
    for (int i = 0; i < 3; ++i)
        bar.AppendButton("", "", "", "");
    EXPECT_TRUE(bar.Vertical());
    EXPECT_EQ(bar.ItemRect(1).left(), bar.ItemRect(0).left());
    EXPECT_GT(bar.ItemRect(1).top(), bar.ItemRect(0).top());
    EXPECT_GT(bar.sizeHint().height(), bar.sizeHint().width());
}

TEST(Combo, UserChoiceRaisesChangeAndCodeSelectionDoesNot) {
    controls::CMB3DCR3 combo(nullptr, "Combo");
    QSignalSpy changed(&combo, &controls::CMB3DCR3::Change);
    combo.AddItem("a");
    combo.AddItem("b");
    combo.SetListIndex(1);
    EXPECT_EQ(combo.ListIndex(), 1);
    EXPECT_EQ(combo.Text(), "b");
    EXPECT_EQ(changed.count(), 0);
    // Entry 0 exists and raises Change; entry 5 of two does not.
    combo.ChooseEntry(0);
    combo.ChooseEntry(5);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<int16_t>(), 0);
    // An index out of range clears the selection here, whereas the toolbar's ChooseComboEntry
    // leaves it alone.
    combo.SetListIndex(9); // out of range: nothing selected
    EXPECT_EQ(combo.ListIndex(), -1);
}

// A picture menu offers its group's entries by number, each with the picture of its state and its
// name, and the entry chosen is reported by its number; a group never added is an error.
TEST(Combo, PictureMenusOfferTheirGroupAndReportTheChosenEntry) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Saves a picture whose width tells its state: 10 pixels for state 0, 11 for state 1 and 12
    // for state 2. The menu's icons can then be identified by width alone.
    auto picture = [&](const QString& stem, int state) {
        const QString path = dir.filePath(QStringLiteral("%1_%2.bmp").arg(stem).arg(state));
        QImage image(10 + state, 4, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so it is filled before it is saved.
        image.fill(Qt::white);
        image.save(path);
        return path;
    };
    controls::CMB3DCR3 combo(nullptr, "Combo");
    // Group 0 gets entries 1 and 2, group 1 gets entry 4, which reuses the pictures and name of
    // entry 1.
    for (const auto& [group, entry, stem] : {std::tuple{0, 1, "a"}, {0, 2, "b"}, {1, 4, "a"}})
        combo.AddGroupEntry(int16_t(group), int16_t(entry), picture(stem, 0), picture(stem, 1),
                            picture(stem, 2), QString::fromLatin1(stem).toUpper());
    // Entry 2 goes to state 2, so its icon is expected to be 12 wide while the others stay at 10.
    combo.SetGroupEntryState(2, 2);
    QSignalSpy chosen(&combo, &controls::CMB3DCR3::MenuClick);
    struct Row {
        int16_t group;
        std::vector<int16_t> entries;
        std::vector<int> pictureWidths;
        QStringList names;
        // A position in the menu, not an entry number: pick 1 in group 0 means entry 2.
        int pick;
    };
    const Row rows[] = {{0, {1, 2}, {10, 12}, {"A", "B"}, 1}, {1, {4}, {10}, {"A"}, 0}};
    for (const Row& row : rows) {
        std::vector<int16_t> entries;
        std::vector<int> widths;
        QStringList names;
        // Answers the menu in place of the user, noting what it offers and returning the action to
        // choose. It holds references to the three lists above, so they are declared before it.
        ui::ScopedPopupMenuResponder answer([&](QMenu& menu, const QPoint&) -> QAction* {
            for (QAction* a : menu.actions()) {
                entries.push_back(int16_t(a->data().toInt()));
                // An icon without a picture yields an invalid size of width -1, which fails the
                // comparison instead of reading past an empty list.
                widths.push_back(a->icon().availableSizes().value(0).width());
                names << a->text();
            }
            return menu.actions().value(row.pick);
        });
        combo.ShowMenu(row.group);
        EXPECT_EQ(entries, row.entries) << row.group;
        EXPECT_EQ(widths, row.pictureWidths) << row.group;
        EXPECT_EQ(names, row.names) << row.group;
        // takeLast needs a non-empty list, so a missing signal ends the test here.
        ASSERT_FALSE(chosen.isEmpty()) << row.group;
        EXPECT_EQ(chosen.takeLast().at(0).value<int16_t>(), row.entries[size_t(row.pick)]);
    }
    EXPECT_THROW(combo.ShowMenu(7), std::out_of_range);
    // Each row took its own signal out, so anything left would come from the unknown group 7.
    EXPECT_TRUE(chosen.isEmpty());
}

// A narrow combo's list opens as wide as its entries: each entry lies inside the list that shows
// it, where a click on its middle reaches it.
TEST(Combo, TheOpenListIsAsWideAsItsEntries) {
    QWidget window;
    controls::CMB3DCR3 combo(&window, "Combo");
    for (const char16_t* entry : {u"全体", u"要素", u"形状"})
        combo.AddItem(QString::fromUtf16(entry));
    // 65 pixels is the narrow width the list must not inherit when its entries need more.
    combo.setGeometry(10, 10, 65, 20);
    window.resize(200, 100);
    window.show();
    // The list is placed and sized as a real popup, so the window has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* box = combo.findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    box->showPopup();
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
    for (int i = 0; i < box->count(); ++i) {
        const QRect entry = list->visualRect(box->model()->index(i, 0));
        EXPECT_LE(entry.right(), list->viewport()->rect().right()) << i;
        // Repeats the check in the popup window's coordinates, since a viewport wider than its
        // window would pass the one above.
        EXPECT_LE(list->viewport()->mapTo(list->window(), entry.topRight()).x(),
                  list->window()->width())
            << i;
    }
    box->hidePopup();
}

} // namespace
