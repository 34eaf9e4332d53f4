// The finish page's name rule and the sheet's storage categories.
#include "drapewiz/AppState.h"
#include "drapewiz/DrapewizardBase.h"
#include "drapewiz/EditControls.h"
#include "drapewiz/Pages.h"

#include <tlos/atomic_file.h>
#include <tlos/paths.h>
#include <tltest/sandbox.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace drapewiz {
namespace {

TEST(DrapewizFinishPage, ReservedDeviceNames) {
    // The comparison ignores case. COM and LPT count as reserved when digits alone follow, and
    // more than one digit is accepted, as in LPT12. Without a digit, or with a letter behind it,
    // the name is free, and CON takes no digit.
    const std::pair<const char*, bool> cases[] = {
        {"CON", true},    {"aux", true},  {"Prn", true},      {"NUL", true},   {"COM1", true},
        {"LPT12", true},  {"com3", true}, {"COM", false},     {"COMX", false}, {"CON1", false},
        {"COM1a", false}, {"LPT", false}, {"curtain", false}, {"", false}};
    for (const auto& [name, reserved] : cases)
        EXPECT_EQ(CCrtFinishPage::IsReservedDeviceName(name), reserved) << name;
}

TEST(DrapewizSheet, StorageCategoriesAreThePartsFoldersWithTheirSubfolders) {
    // App() outlives a single test, so it is reset before and after. Otherwise the data folder set
    // here would reach the tests that follow.
    ResetApp();
    const std::string data = platform::JoinPath(tltest::SandboxDir(), "lib");
    // The folders are created out of alphabetical order, so the lists below also prove the
    // sorting.
    for (const char* f : {"PARTS/b_curtain/lace", "PARTS/b_curtain/drape", "PARTS/a_blind"})
        QDir().mkpath(QString::fromStdString(platform::JoinPath(data, f)));
    App().dataFolder = data;
    CDrapewizardBase sheet;
    FilterStorageCategories(0, sheet);
    std::vector<std::string> names, subs, none;
    ListStorageCategories(names, sheet);
    EXPECT_EQ(names, (std::vector<std::string>{"a_blind", "b_curtain"}));
    // Category indexes count in the sorted list, so 1 means b_curtain although it was created
    // first.
    ListStorageSubcategories(1, sheet, subs);
    EXPECT_EQ(subs, (std::vector<std::string>{"drape", "lace"}));
    // With two categories, 2 is one past the end and -1 lies before the start. Both must leave the
    // vector as it is.
    ListStorageSubcategories(2, sheet, none);
    ListStorageSubcategories(-1, sheet, none);
    EXPECT_TRUE(none.empty());

    std::string folder = "untouched";
    // A category out of range returns 0 and does not touch the output string, so a caller has to
    // look at the result before using the folder.
    EXPECT_EQ(GetStorageFolder(sheet, folder, 2, 0), 0);
    EXPECT_EQ(folder, "untouched");
    EXPECT_EQ(GetStorageFolder(sheet, folder, 1, 1), 1);
    EXPECT_EQ(folder, platform::JoinPath(data, "PARTS/b_curtain/lace"));
    // A subcategory out of range gives the category's own folder.
    EXPECT_EQ(GetStorageFolder(sheet, folder, 0, 5), 1);
    EXPECT_EQ(folder, platform::JoinPath(data, "PARTS/a_blind"));
    ResetApp();
}

// The cast is unchecked, so the id has to name a CCrtSelWinNewPage. The pointer is used only while
// the sheet it came from is alive.
CCrtSelWinNewPage* WindowPage(CDrapewizardBase& sheet) {
    return static_cast<CCrtSelWinNewPage*>(sheet.page(CDrapewizardBase::kWindowPage));
}

// One run on the window page: picks start from the default ceiling, edits and the restore
// button from the record's own ceiling, which they only ever raise.
TEST(DrapewizWindowPage, SizeChangesFollowTheCeilingRule) {
    ResetApp();
    CDrapewizardBase sheet;
    CCrtSelWinNewPage* page = WindowPage(sheet);
    CCrtDataList& r = sheet.record();
    // These values from an earlier room tell the rules apart: the first pick must drop the 3000,
    // the depth of 150 must arrive in sets[0], and the 3500 in sets[3] must survive every step.
    r.ceilingHeight = 3000;
    r.embedDepth = 150;
    r.sets[3].ceilingHeight = 3500;
    enum Action { kSelect, kEdit, kRestore };
    struct Step {
        const char* name;
        Action action;
        double defaultCeiling;
        CCrtSelWinNewPage::Sizes picked;     // kSelect
        const char* edit;                    // kEdit: object name
        const char* text;                    // kEdit
        double height, width, sill, ceiling; // the record afterwards
    };
    // The steps share one record and build on each other, so their order matters. A pick gives the
    // larger of the default ceiling and height plus sill: 2000 + 600 = 2600 beats 2400, while 1000
    // + 900 = 1900 does not. An edit compares with the record's ceiling instead, so 2200 + 900 =
    // 3100 raises it and the later 1000 + 900 leaves it at 3100. Widths are accepted down to 0.1
    // below the bound of 10, so 9.95 is stored and 9 is not.
    const Step steps[] = {
        {"pick from the default, not the old room",
         kSelect,
         2400,
         {2000, 1600, 100, 600},
         nullptr,
         nullptr,
         2000,
         1600,
         600,
         2600},
        {"pick of a low window",
         kSelect,
         2400,
         {1000, 800, 100, 900},
         nullptr,
         nullptr,
         1000,
         800,
         900,
         2400},
        {"taller window raises the ceiling", kEdit, 2400, {}, "1042", "2200", 2200, 800, 900, 3100},
        {"shorter window keeps it", kEdit, 2400, {}, "1042", "1000", 1000, 800, 900, 3100},
        {"change under 0.1 is no change", kEdit, 2400, {}, "1042", "1000.05", 1000, 800, 900, 3100},
        {"width below range not stored", kEdit, 2400, {}, "1040", "9", 1000, 800, 900, 3100},
        // The page kept the small change; the next stored edit carries it along.
        {"within 0.1 of the bound", kEdit, 2400, {}, "1040", "9.95", 1000.05, 9.95, 900, 3100},
        {"sill just under 0", kEdit, 2400, {}, "1043", "-0.05", 1000.05, 9.95, -0.05, 3100},
        {"sill below range not stored", kEdit, 2400, {}, "1043", "-1", 1000.05, 9.95, -0.05, 3100},
        {"text is no number", kEdit, 2400, {}, "1040", "wide", 1000.05, 9.95, -0.05, 3100},
        {"restore the picked sizes", kRestore, 2400, {}, nullptr, nullptr, 1000, 800, 900, 3100},
        {"a lower default on the next pick",
         kSelect,
         2000,
         {1500, 900, 100, 600},
         nullptr,
         nullptr,
         1500,
         900,
         600,
         2100},
    };
    for (const Step& s : steps) {
        App().defaultCeiling = s.defaultCeiling;
        switch (s.action) {
        case kSelect:
            // The sizes are handed in along with the path, so the test creates no model file of
            // that name.
            page->SelectWindow("w.k3d", s.picked);
            break;
        case kEdit: {
            auto* edit = page->findChild<QLineEdit*>(s.edit);
            ASSERT_NE(edit, nullptr) << s.edit;
            edit->setText(s.text);
            // setText does not emit textEdited, which Qt keeps for changes made by the user, so
            // the signal is sent by hand to make this count as typing.
            emit edit->textEdited(edit->text());
            break;
        }
        case kRestore:
            page->RestoreSizes();
            break;
        }
        EXPECT_DOUBLE_EQ(r.height, s.height) << s.name;
        EXPECT_DOUBLE_EQ(r.width, s.width) << s.name;
        EXPECT_DOUBLE_EQ(r.sillHeight, s.sill) << s.name;
        EXPECT_DOUBLE_EQ(r.ceilingHeight, s.ceiling) << s.name;
        // sets[0] follows the record's ceiling at each step, whichever action changed it.
        EXPECT_DOUBLE_EQ(r.sets[0].ceilingHeight, s.ceiling) << s.name;
        EXPECT_DOUBLE_EQ(r.sets[0].embedDepth, 150) << s.name;
        EXPECT_DOUBLE_EQ(r.sets[3].ceilingHeight, 3500) << s.name << ": kept sets wait for next";
    }
    ResetApp();
}

TEST(DrapewizWindowPage, RangeChecksStopAtTheFirstFailure) {
    ResetApp();
    CDrapewizardBase sheet;
    CCrtSelWinNewPage* page = WindowPage(sheet);
    struct Case {
        double width, height, sill;
        const char* failing; // object name, null for none
        double lower, upper; // of the last check run
    };
    // The checks run in the order width (1040), height (1042), sill (1043), and the bounds read
    // afterwards belong to the last one run. A row with a width of 9 and a sill of -1 therefore
    // reports the width with 10 to 1000000, and a row that passes leaves the sill's 0 to 1000000.
    // Each bound gives way by 0.1: a height of 9.95 passes and 9.85 fails, 1000000.05 passes and
    // 1000000.2 fails.
    const Case cases[] = {
        {9, 1000, 0, "1040", 10, 1000000},
        {9, 9, -1, "1040", 10, 1000000},
        {10, 9.85, 0, "1042", 10, 1000000},
        {10, 9.95, 0, nullptr, 0, 1000000},
        {1000000.2, 10, 0, "1040", 10, 1000000},
        {1000000.05, 10, 1000000.05, nullptr, 0, 1000000},
        {100, 100, -0.2, "1043", 0, 1000000},
        {100, 100, -0.05, nullptr, 0, 1000000},
        {100, 1000000.5, -5, "1042", 10, 1000000},
    };
    for (const Case& c : cases) {
        // Sizes takes the height before the width, the reverse of the table's columns, so the two
        // are swapped here on purpose.
        page->SelectWindow("w.k3d", {c.height, c.width, 100, c.sill});
        QLineEdit* failing = page->CheckWindowRanges();
        const std::string label =
            std::to_string(c.width) + " " + std::to_string(c.height) + " " + std::to_string(c.sill);
        if (c.failing) {
            // The assertion has to stop the test on null, because the next line reads the edit's
            // name.
            ASSERT_NE(failing, nullptr) << label;
            EXPECT_EQ(failing->objectName().toStdString(), c.failing) << label;
        } else {
            EXPECT_EQ(failing, nullptr) << label;
        }
        EXPECT_DOUBLE_EQ(page->lowerBound(), c.lower) << label;
        EXPECT_DOUBLE_EQ(page->upperBound(), c.upper) << label;
    }
    ResetApp();
}

TEST(DrapewizWindowPage, UsedWindowsAreReadOnceAtTheFirstDisplay) {
    ResetApp();
    const std::string data = platform::JoinPath(tltest::SandboxDir(), "used");
    App().dataFolder = data;
    const std::string window = platform::JoinPath(data, "PARTS/Window/01/a.k3d");
    QDir().mkpath(QString::fromStdString(platform::DirPart(window)));
    ASSERT_TRUE(platform::WriteFileAtomic(window, "model"));
    const std::string list = GetWizardPath("CRTUSED.TXT");
    QDir().mkpath(QString::fromStdString(platform::DirPart(list)));
    // Two lines stand before the path, with CRLF line ends, and only the path is expected back as
    // a used window.
    ASSERT_TRUE(platform::WriteFileAtomic(list, "used\r\n9\r\n" + window + "\r\n"));
    CDrapewizardBase sheet;
    CCrtSelWinNewPage* page = WindowPage(sheet);
    page->initializePage();
    // Running the event loop lets anything queued by initializePage finish before the results are
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(page->usedWindows(), std::vector<std::string>{window});
    // Reading the list removes its file. The second initializePage below therefore finds nothing
    // on disk, and the windows must come from what the page already holds.
    EXPECT_FALSE(platform::FileExists(list));
    // Going back to the page later does not forget them.
    page->initializePage();
    EXPECT_EQ(page->usedWindows(), std::vector<std::string>{window});
    ResetApp();
}

TEST(DrapewizEdits, HalfWidthConversionAndItsCaret) {
    // The caret is a character position, before the call in the input and afterwards in the
    // converted text. It moves with the characters in front of it: a voiced kana turns into two
    // characters, so three of them take a caret from 3 to 6, while the three characters dropped
    // from "a\r\nb;c" take it from 6 to 3.
    struct Case {
        const char* in;
        bool fileName;
        int caret;
        const char* out;
        int caretAfter;
    };
    const Case cases[] = {
        {"アガイ", false, 2, "ｱｶﾞｲ", 3}, // the caret stays behind the voiced mark
        {"アガ", false, 1, "ｱｶﾞ", 1},    // a caret before the character stays before it
        {"ヴパポ", false, 3, "ｳﾞﾊﾟﾎﾟ", 6},
        {"ヲァッーン゛゜", false, 0, "ｦｧｯｰﾝﾞﾟ", 0},
        {"，－-", false, 3, "-", 1}, // full-width comma and minus go, the hyphen stays
        {"ＡＢｃ１２＠", false, 0, "ABc12@", 0},
        {"　”’‘｀￥￣", false, 0, " \"'``\\~", 0},
        {"「あ」、・。；", false, 0, "｢あ｣､･", 0},
        {"漢字ひらがな～＼", false, 0, "漢字ひらがな～＼", 0},
        {"a,b", false, 3, "ab", 2},
        {"a,b", false, 1, "ab", 1},
        {"a\r\nb;c", false, 6, "abc", 3},
        {"a.b", false, 0, "a.b", 0}, // a dot in a product text stays
        {"a.b", true, 3, "ab", 2},   // and goes from a file name
        {"\"*./:<=>?[\\]|x", true, 0, "x", 0},
        {"＜＞", true, 0, "<>", 0}, // the filter is for typed characters
        {"", true, 0, "", 0},
    };
    for (const Case& c : cases) {
        int caret = c.caret;
        EXPECT_EQ(ConvertToHalfWidth(c.in, c.fileName, &caret), c.out) << c.in;
        EXPECT_EQ(caret, c.caretAfter) << c.in;
        // The caret argument may be left out, and the text must come out the same.
        EXPECT_EQ(ConvertToHalfWidth(c.in, c.fileName), c.out) << c.in << " without a caret";
    }
}

TEST(DrapewizEdits, DigitsByteLimitsTypingAndPasting) {
    // A full-width digit is dropped here, not converted, so "1２3" gives "13". The decimal point
    // goes as well, which turns "12.5mm" into "125".
    const std::pair<const char*, const char*> digits[] = {
        {"1２3", "13"}, {"12.5mm", "125"}, {"", ""}, {"ｶﾞ", ""}};
    for (const auto& [in, out] : digits)
        EXPECT_EQ(KeepDigitsOnly(in), out) << in;

    // Limits count a full-width character as two bytes and half-width katakana as one, whatever
    // their length in UTF-8. "abcあい" with 6 keeps 3 + 2 = 5 bytes, since い would make 7 and a
    // character is not split. A limit of -1 means none.
    const std::tuple<const char*, int, const char*> cuts[] = {{"abcあい", 6, "abcあ"},
                                                              {"abcdefghijkあ", 12, "abcdefghijk"},
                                                              {"ｶﾀｶﾅﾃｽﾄ123456", 12, "ｶﾀｶﾅﾃｽﾄ12345"},
                                                              {"あい", -1, "あい"},
                                                              {"あ", 1, ""}};
    for (const auto& [in, limit, out] : cuts)
        EXPECT_EQ(CutToByteLimit(in, limit), out) << in << " " << limit;

    // The selection is given back before the new character is counted: 12 - 3 + 2 = 11 fits into
    // 12. Without a selection, a two-byte character at 11 of 12 bytes beeps, while a one-byte
    // character in a full field is swallowed.
    struct Key {
        int limit, textBytes, selectedBytes, charBytes;
        KeyFit fit;
    };
    const Key keys[] = {
        {12, 11, 0, 2, KeyFit::kBeep},    {12, 11, 0, 1, KeyFit::kAccept},
        {12, 12, 0, 1, KeyFit::kSwallow}, {12, 12, 3, 2, KeyFit::kAccept},
        {12, 10, 0, 2, KeyFit::kAccept},  {-1, 500, 0, 2, KeyFit::kAccept},
    };
    for (const Key& k : keys)
        EXPECT_EQ(CheckTypedCharacter(k.limit, k.textBytes, k.selectedBytes, k.charBytes), k.fit)
            << k.limit << " " << k.textBytes << " " << k.selectedBytes << " " << k.charBytes;

    // A paste is judged as a whole: 9 + 5 = 14 is too much, 9 - 3 + 5 = 11 fits over a selection,
    // and 9 + 3 = 12 may fill the limit exactly.
    EXPECT_FALSE(PasteFits(12, 9, 0, 5));
    EXPECT_TRUE(PasteFits(12, 9, 3, 5));
    EXPECT_TRUE(PasteFits(12, 9, 0, 3));
    EXPECT_TRUE(PasteFits(-1, 100, 0, 50));
}

TEST(DrapewizEdits, LeavingAnEditCleansItAndAsksForTheRangeCheck) {
    struct Case {
        const char* typed;
        const char* kept;
        bool checked;
    };
    const Case cases[] = {
        {"1２3", "13", true}, {"", "", false}, {"ab", "", false}, {"1650", "1650", true}};
    for (const Case& c : cases) {
        // A fresh edit for each case keeps text and request count from carrying over.
        CEditKFCall size;
        int requests = 0;
        // The request passes the edit itself. It is made only if digits are left after cleaning,
        // so "ab" ends up empty and asks for nothing.
        size.rangeCheck = [&](CEditKFCall* e) {
            EXPECT_EQ(e, &size);
            ++requests;
        };
        size.setText(QString::fromStdString(c.typed));
        QFocusEvent out(QEvent::FocusOut);
        // sendEvent delivers the event at once, so the cleaned text can be read on the next line
        // without showing a window or moving the real focus.
        QApplication::sendEvent(&size, &out);
        EXPECT_EQ(size.text().toStdString(), c.kept) << c.typed;
        EXPECT_EQ(requests, c.checked ? 1 : 0) << c.typed;

        CEditNumeric price;
        price.setText(QString::fromStdString(c.typed));
        QApplication::sendEvent(&price, &out);
        EXPECT_EQ(price.text().toStdString(), c.kept) << c.typed;
    }
    CEditDCItem name;
    name.byteLimit = 12;
    name.fileName = true;
    // Conversion has to come before the cut. Converted and without its dot, the text has 7
    // katakana and 6 digits, 13 bytes, and loses just the last digit. Cut first, カタカナ.ﾃｽﾄ alone
    // would fill 8 + 1 + 3 = 12 bytes and no digit would be left.
    name.setText("カタカナ.ﾃｽﾄ１２３４５６");
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(&name, &out);
    EXPECT_EQ(name.text().toStdString(), "ｶﾀｶﾅﾃｽﾄ12345");
}

TEST(DrapewizWindowPage, OneRangeFailureIsPendingAtATime) {
    ResetApp();
    CDrapewizardBase sheet;
    CCrtSelWinNewPage* page = WindowPage(sheet);
    page->SelectWindow("w.k3d", {1000, 800, 100, 900});
    auto* width = page->findChild<QLineEdit*>("1040");
    auto* height = page->findChild<QLineEdit*>("1042");
    ASSERT_TRUE(width && height);
    struct Step {
        QLineEdit* edit;
        const char* text;
        QLineEdit* pending;
    };
    // The steps depend on each other. While the width's failure is pending, a height of 5 is not
    // reported, and the width stays the pending edit until its own text passes. Only then does the
    // same height of 5 count as a failure, which 10, the bound itself, clears.
    const Step steps[] = {
        {width, "9", width},    // too narrow: reported
        {height, "5", width},   // another edit waits for the first report
        {width, "50", nullptr}, // mended
        {height, "5", height},  // now its own check runs
        {height, "10", nullptr},
    };
    for (const Step& s : steps) {
        s.edit->setText(s.text);
        // The request is made directly, standing in for the focus change that would normally cause
        // it.
        page->OnRangeCheckRequest(s.edit);
        EXPECT_EQ(page->pendingFailure(), s.pending)
            << s.edit->objectName().toStdString() << " " << s.text;
    }
    // The mended values have reached the page's own sizes, not just the edits.
    EXPECT_DOUBLE_EQ(page->sizes().width, 50);
    EXPECT_DOUBLE_EQ(page->sizes().height, 10);
    ResetApp();
}

} // namespace
} // namespace drapewiz

namespace drapewiz {
namespace {

// The file name's twelve bytes hold against every way text comes in: a key, an input
// method's commit, Ctrl+V and the context menu's paste.
TEST(DrapewizFinishPage, TheFileNameLimitHoldsForEveryInput) {
    ResetApp();
    CDrapewizardBase sheet;
    auto* page = static_cast<CCrtFinishPage*>(sheet.page(CDrapewizardBase::kFinishPage));
    auto* name = page->findChild<QLineEdit*>("1117");
    ASSERT_NE(name, nullptr);
    // An input method delivers its text in an event of its own rather than as key presses, so it
    // needs a separate route past the limit.
    const auto commit = [&](const QString& text) {
        QInputMethodEvent e;
        e.setCommitString(text);
        QApplication::sendEvent(name, &e);
    };
    const auto key = [&](const QString& text) {
        // The key code is 0 because the character travels in the event's text.
        QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(name, &e);
    };
    const auto ctrlV = [&] {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(name, &e);
    };
    const auto menuPaste = [&] {
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(2, 2), name->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(name, &e);
        QAction* paste = nullptr;
        // The paste entry is found by its shortcut, which Qt appends behind a tab, because the
        // label itself depends on the language.
        for (QMenu* menu : name->findChildren<QMenu*>())
            for (QAction* a : menu->actions())
                if (a->text().endsWith(
                        '\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText)))
                    paste = a;
        // A failed assertion leaves only this lambda, so the case goes on to its text comparison.
        ASSERT_NE(paste, nullptr);
        paste->trigger();
        // The menu is closed and the events are run so that the next case does not find this one's
        // menu among the children.
        for (QMenu* menu : name->findChildren<QMenu*>())
            menu->close();
        QApplication::processEvents();
    };
    struct Case {
        const char* what;
        const char* before;
        int selected; // characters selected at the end
        std::function<void()> input;
        const char* after;
    };
    // A commit is taken character by character: with two bytes left, "xあy" puts in x, skips あ,
    // which needs two bytes, and fills the last one with y. A paste goes in whole or not at all:
    // five bytes do not fit into three, but over three selected characters 9 - 3 + 5 = 11 do.
    const Case cases[] = {
        {"commit of a double-byte character into one byte", "abcdefghijk", 0, [&] { commit("あ"); }, "abcdefghijk"},
        {"commit of a single-byte character into one byte", "abcdefghijk", 0, [&] { commit("l"); }, "abcdefghijkl"},
        {"commit taking what fits", "abcdefghij", 0, [&] { commit("xあy"); }, "abcdefghijxy"},
        {"commit replacing the selection", "abcdefghijkl", 2, [&] { commit("あ"); }, "abcdefghijあ"},
        {"typed double-byte character into one byte", "abcdefghijk", 0, [&] { key("あ"); }, "abcdefghijk"},
        {"Ctrl+V of five bytes into three", "abcdefghi", 0, ctrlV, "abcdefghi"},
        {"Ctrl+V of five bytes over three selected", "abcdefghi", 3, ctrlV, "abcdefvwxyz"},
        {"menu paste of five bytes into three", "abcdefghi", 0, menuPaste, "abcdefghi"},
        {"menu paste of five bytes over three selected", "abcdefghi", 3, menuPaste, "abcdefvwxyz"},
    };
    for (const Case& c : cases) {
        // The clipboard is shared with the rest of the system, so it is filled again before each
        // case.
        QApplication::clipboard()->setText("vwxyz");
        name->setText(QString::fromUtf8(c.before));
        // Input goes in at the caret, and the expected texts assume that it stands at the end.
        name->setCursorPosition(int(name->text().size()));
        if (c.selected)
            name->setSelection(int(name->text().size()) - c.selected, c.selected);
        c.input();
        EXPECT_EQ(name->text().toStdString(), c.after) << c.what;
    }
    ResetApp();
}

// The finish page says what its product fields take and shows the price's unit.
TEST(DrapewizFinishPage, ShowsItsNotesAndThePriceUnit) {
    ResetApp();
    CDrapewizardBase sheet;
    auto* page = static_cast<CCrtFinishPage*>(sheet.page(CDrapewizardBase::kFinishPage));
    std::vector<QString> texts;
    // findChildren searches nested widgets too, so the test does not depend on where in the layout
    // a label sits.
    for (QLabel* label : page->findChildren<QLabel*>())
        texts.push_back(label->text());
    const auto shown = [&](const QString& t) {
        // A label must match in full, including the line breaks and the ideographic spaces.
        return std::find(texts.begin(), texts.end(), t) != texts.end();
    };
    for (const char* note :
         {"※必須( 全角6文字/半角12文字以内 )", "※情報を入力する場合のみ下記項目に記入してください。",
          "※「,」「。」「；」(全角半角両方)および「－」(全角のみ)は入力できません。",
          "※カタカナは［メーカー名］の項目では全角半角両方、それ以外の項目は\n\u3000半角のみが入力できます。",
          "※[備考]欄には、ここで記入された内容以外にも、サイズやデザインに\n\u3000関する情報の一部が、自動的に書き込まれます。",
          "円"})
        EXPECT_TRUE(shown(QString::fromUtf8(note))) << note;
    ResetApp();
}

TEST(DrapewizFinishPage, FieldsConvertAsTypedAndPairsShareTheirLimit) {
    ResetApp();
    CDrapewizardBase sheet;
    auto* page = static_cast<CCrtFinishPage*>(sheet.page(CDrapewizardBase::kFinishPage));
    auto* name = page->findChild<QLineEdit*>("1117");
    // The conversion already happens on the text change, without the edit losing focus.
    name->setText("ＣＯＭ１");
    EXPECT_EQ(name->text(), "COM1");
    // Seven double-byte characters leave six: twelve bytes.
    name->setText("あいうえおかき");
    EXPECT_EQ(name->text(), "あいうえおか");
    name->setText("a.b*c");
    EXPECT_EQ(name->text(), "abc");

    auto* series = page->findChild<QLineEdit*>("1010");
    auto* product = page->findChild<QLineEdit*>("1096");
    series->setText(QString(40, 'x'));
    product->setText(QString(20, 'y'));
    // Series and product share one limit: 40 characters in the series leave room for 11, a total
    // of 51. With 10 in the series all 20 fit.
    EXPECT_EQ(product->text(), QString(11, 'y'));
    series->setText(QString(10, 'x'));
    product->setText(QString(20, 'y'));
    EXPECT_EQ(product->text(), QString(20, 'y'));
    // A dot stays in a product text; full-width commas go.
    product->setText("Ａ．Ｂ，Ｃ");
    EXPECT_EQ(product->text(), "A.BC");
    // The maker's name is taken as typed.
    auto* maker = page->findChild<QLineEdit*>("1006");
    // Neither the half-width nor the full-width kana is converted here, and the middle dot stays.
    maker->setText("ｶﾅ・カナ");
    EXPECT_EQ(maker->text(), "ｶﾅ・カナ");
    ResetApp();
}

} // namespace
} // namespace drapewiz
