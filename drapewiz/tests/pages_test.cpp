// The finish page's name rule and the sheet's storage categories.
#include "drapewiz/AppState.h"
#include "drapewiz/DrapewizardBase.h"
#include "drapewiz/Pages.h"

#include <tlos/paths.h>
#include <tltest/sandbox.h>

#include <QDir>

#include <gtest/gtest.h>

namespace drapewiz {
namespace {

TEST(DrapewizFinishPage, ReservedDeviceNames) {
    const std::pair<const char*, bool> cases[] = {
        {"CON", true},   {"aux", true},   {"Prn", true},   {"NUL", true},   {"COM1", true},
        {"LPT12", true}, {"com3", true},  {"COM", false},  {"COMX", false}, {"CON1", false},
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

} // namespace
} // namespace drapewiz
