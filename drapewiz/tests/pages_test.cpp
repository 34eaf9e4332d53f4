// The finish page's name rule and the sheet's storage categories.
#include "drapewiz/AppState.h"
#include "drapewiz/DrapewizardBase.h"
#include "drapewiz/Pages.h"

#include <tlos/atomic_file.h>
#include <tlos/paths.h>
#include <tltest/sandbox.h>

#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace drapewiz {
namespace {

TEST(DrapewizFinishPage, ReservedDeviceNames) {
    const std::pair<const char*, bool> cases[] = {
        {"CON", true},    {"aux", true},  {"Prn", true},      {"NUL", true},   {"COM1", true},
        {"LPT12", true},  {"com3", true}, {"COM", false},     {"COMX", false}, {"CON1", false},
        {"COM1a", false}, {"LPT", false}, {"curtain", false}, {"", false}};
    for (const auto& [name, reserved] : cases)
        EXPECT_EQ(CCrtFinishPage::IsReservedDeviceName(name), reserved) << name;
}

TEST(DrapewizSheet, StorageCategoriesAreThePartsFoldersWithTheirSubfolders) {
    ResetApp();
    const std::string data = platform::JoinPath(tltest::SandboxDir(), "lib");
    for (const char* f : {"PARTS/b_curtain/lace", "PARTS/b_curtain/drape", "PARTS/a_blind"})
        QDir().mkpath(QString::fromStdString(platform::JoinPath(data, f)));
    App().dataFolder = data;
    CDrapewizardBase sheet;
    FilterStorageCategories(0, sheet);
    std::vector<std::string> names, subs, none;
    ListStorageCategories(names, sheet);
    EXPECT_EQ(names, (std::vector<std::string>{"a_blind", "b_curtain"}));
    ListStorageSubcategories(1, sheet, subs);
    EXPECT_EQ(subs, (std::vector<std::string>{"drape", "lace"}));
    ListStorageSubcategories(2, sheet, none);
    ListStorageSubcategories(-1, sheet, none);
    EXPECT_TRUE(none.empty());

    std::string folder = "untouched";
    EXPECT_EQ(GetStorageFolder(sheet, folder, 2, 0), 0);
    EXPECT_EQ(folder, "untouched");
    EXPECT_EQ(GetStorageFolder(sheet, folder, 1, 1), 1);
    EXPECT_EQ(folder, platform::JoinPath(data, "PARTS/b_curtain/lace"));
    // A subcategory out of range gives the category's own folder.
    EXPECT_EQ(GetStorageFolder(sheet, folder, 0, 5), 1);
    EXPECT_EQ(folder, platform::JoinPath(data, "PARTS/a_blind"));
    ResetApp();
}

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
            page->SelectWindow("w.k3d", s.picked);
            break;
        case kEdit: {
            auto* edit = page->findChild<QLineEdit*>(s.edit);
            ASSERT_NE(edit, nullptr) << s.edit;
            edit->setText(s.text);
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
        page->SelectWindow("w.k3d", {c.height, c.width, 100, c.sill});
        QLineEdit* failing = page->CheckWindowRanges();
        const std::string label =
            std::to_string(c.width) + " " + std::to_string(c.height) + " " + std::to_string(c.sill);
        if (c.failing) {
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
    ASSERT_TRUE(platform::WriteFileAtomic(list, "used\r\n9\r\n" + window + "\r\n"));
    CDrapewizardBase sheet;
    CCrtSelWinNewPage* page = WindowPage(sheet);
    page->initializePage();
    EXPECT_EQ(page->usedWindows(), std::vector<std::string>{window});
    EXPECT_FALSE(platform::FileExists(list));
    // Going back to the page later does not forget them.
    page->initializePage();
    EXPECT_EQ(page->usedWindows(), std::vector<std::string>{window});
    ResetApp();
}

} // namespace
} // namespace drapewiz
