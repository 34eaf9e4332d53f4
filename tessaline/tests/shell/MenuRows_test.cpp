// The folders' blocks of menu rows merged into the base's top menus: each block right after the
// row it names, whichever folder owns that row and in whatever order the tables came.
#include "shell/MenuRows.h"

#include <qtforms/rt_error.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tessaline;

namespace {

const MenuRow kBase[] = {
    {0, "FileMenu", -1, u"File", "", 0},
    {0, "EditMenu", -1, u"Edit", "", 0},
};
// One folder's table: the start of the File menu, and a block inside the other folder's submenu.
const MenuRow kFirst[] = {
    MenuRowsAfter("FileMenu"),
    {1, "OpenMenu", -1, u"Open", "Ctrl+O", 0},
    {1, "PrintMenu", -1, u"Print", "", 0},
    {2, "PrintPersMenu", -1, u"Perspective", "", 0},
    MenuRowsAfter("PrintOrthoMenu(1)"),
    {2, "PrintNoteMenu", -1, u"Notes", "", kMenuHidden},
};
// The other's: members of the first's submenu, and the Edit menu.
const MenuRow kSecond[] = {
    MenuRowsAfter("PrintPersMenu"),
    {2, "PrintOrthoMenu", 0, u"Plan", "", 0},
    {2, "PrintOrthoMenu", 1, u"Elevation", "", kMenuDisabled},
    MenuRowsAfter("EditMenu"),
    {1, "UndoMenu", 0, u"Undo", "Ctrl+Z", 0},
};

std::vector<std::string> Keys(const std::vector<MenuRow>& rows) {
    std::vector<std::string> keys;
    for (const MenuRow& row : rows)
        keys.push_back(std::to_string(row.depth) + ' ' + row.name +
                       (row.index < 0 ? "" : '(' + std::to_string(row.index) + ')'));
    return keys;
}

TEST(MenuRows, EachBlockStandsAfterItsRowWhateverTheOrderOfTheTables) {
    const std::vector<std::string> expected = {
        "0 FileMenu",         "1 OpenMenu",          "1 PrintMenu",     "2 PrintPersMenu",
        "2 PrintOrthoMenu(0)", "2 PrintOrthoMenu(1)", "2 PrintNoteMenu", "0 EditMenu",
        "1 UndoMenu(0)"};
    const std::span<const MenuRow> inOrder[] = {kFirst, kSecond};
    const std::span<const MenuRow> reversed[] = {kSecond, kFirst};
    const std::vector<MenuRow> merged = MainWindow::MergeMenuRows(kBase, inOrder);
    EXPECT_EQ(Keys(merged), expected);
    EXPECT_EQ(Keys(MainWindow::MergeMenuRows(kBase, reversed)), expected);
    // The rows are carried whole.
    ASSERT_EQ(merged.size(), expected.size());
    EXPECT_STREQ(merged[1].shortcut, "Ctrl+O");
    EXPECT_EQ(merged[5].state, kMenuDisabled);
    EXPECT_EQ(std::u16string(merged[6].caption), u"Notes");
}

int ErrorOfMerge(std::span<const std::span<const MenuRow>> tables) {
    try {
        MainWindow::MergeMenuRows(kBase, tables);
    } catch (const rt::Error& e) {
        return e.Number();
    }
    return 0;
}

// A block whose row is in no table would silently lose its items; two blocks after one row
// would stand in an order nobody chose.
TEST(MenuRows, AMissingRowOrARowTakenTwiceIsAnError) {
    const std::span<const MenuRow> withoutItsRow[] = {kFirst};
    EXPECT_EQ(ErrorOfMerge(withoutItsRow), rt::ErrNoSuchElement);
    const MenuRow alsoAfterEdit[] = {
        MenuRowsAfter("EditMenu"),
        {1, "CutMenu", -1, u"Cut", "", 0},
    };
    const std::span<const MenuRow> twice[] = {kFirst, kSecond, alsoAfterEdit};
    EXPECT_EQ(ErrorOfMerge(twice), rt::ErrAlreadyLoaded);
    const MenuRow unopened[] = {{1, "CutMenu", -1, u"Cut", "", 0}};
    const std::span<const MenuRow> withoutOpening[] = {unopened};
    EXPECT_EQ(ErrorOfMerge(withoutOpening), rt::ErrNoSuchElement);
}

} // namespace
