// The render settings dialog: the job-identifier step, the same-ratio edits, the method combo
// and the run without showing.
#include "CExRenderCtl.h"
#include "CRenderDoc.h"
#include "CSettingDialog.h"
#include "render_settings.h"
#include "render_sizes.h"

#include "qtforms/RunModal.h"
#include "tlos/registry.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

using rendrix::CSettingDialog;

// The dialog works on the fixture's own two camera records: info only points at them, so what the
// dialog writes into a record shows in records. ctl is declared ahead of dialog because the dialog
// is constructed from it, and members are destroyed in reverse, so the dialog goes first.
struct SettingDialog : ::testing::Test {
    void SetUp() override {
        info.perspectiveWidth = 1000;
        info.perspectiveHeight = 500;
        info.viewList = records;
        info.viewCount = 2;
        info.spotLightRadius = 0.05f; // the controller's values, as the frame hands them on
        info.spotLightSampling = 5.0f;
        std::strcpy(records[0].viewName, "A");
        std::strcpy(records[1].viewName, "B");
        dialog.LoadFromInfo(info);
    }
    QComboBox* Combo(int id) { return dialog.ItemAs<QComboBox>(id); }
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is emitted by hand; without it, handlers bound to the user's choice would not
    // run.
    void Choose(int id, int entry) {
        Combo(id)->setCurrentIndex(entry);
        Combo(id)->activated(entry);
    }

    rendrix::CExRenderCtl ctl;
    CameraRecord records[2] = {};
    rendrix::CInfo info;
    CSettingDialog dialog{ctl};
};

TEST_F(SettingDialog, TheTestRequestsFourHundredByThreeHundred) {
    // This picture size differs from 400 by 300 in both extent and shape, so a request that took
    // its size from the dialog would fail the checks below.
    dialog.pictureWidth = 1264;
    dialog.pictureHeight = 836;
    // The account library is not loaded here, so no job id comes back.
    EXPECT_FALSE(dialog.RequestJobIds(1));
    for (const auto& r : records) {
        EXPECT_EQ(r.width, 400);
        EXPECT_EQ(r.height, 300);
        EXPECT_DOUBLE_EQ(r.aspect, 400.0 / 300);
        EXPECT_EQ(r.selected, 0) << "the failed request clears the flag";
    }
    EXPECT_STREQ(records[0].imageType, "bmp");
}

TEST_F(SettingDialog, TheSameRatioBoxCouplesTheEdits) {
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(Combo(CSettingDialog::IDC_VIEW)->count(), 2);
    Choose(CSettingDialog::IDC_SIZING, rendrix::sizingPixels);
    // isHidden reports an explicit hide even though the dialog was only created, not shown;
    // isVisible would be false for every control here.
    EXPECT_FALSE(dialog.Item(CSettingDialog::IDC_PIXEL_SIZE)->isHidden());
    EXPECT_TRUE(dialog.Item(CSettingDialog::IDC_PAPER)->isHidden());
    // Every label of the paper controls goes with them.
    for (const char* text : {"用紙(&P):", "解像度(&D):", "dpi", "余白 上:", "下:", "左:", "右:"}) {
        QLabel* label = nullptr;
        for (QLabel* l : dialog.findChildren<QLabel*>())
            if (l->text() == QString::fromUtf8(text))
                label = l;
        ASSERT_NE(label, nullptr) << text;
        EXPECT_TRUE(label->isHidden()) << text;
    }
    Choose(CSettingDialog::IDC_PIXEL_SIZE, 0);
    EXPECT_EQ(dialog.GetItemText(CSettingDialog::IDC_WIDTH), "10000");
    EXPECT_EQ(dialog.GetItemText(CSettingDialog::IDC_HEIGHT), "5000");
    EXPECT_FALSE(dialog.Item(CSettingDialog::IDC_WIDTH)->isEnabled())
        << "only the custom entry edits";

    Choose(CSettingDialog::IDC_PIXEL_SIZE, 8);
    EXPECT_TRUE(dialog.Item(CSettingDialog::IDC_WIDTH)->isEnabled());
    dialog.CheckDlgButton(CSettingDialog::IDC_SAME_RATIO, 0);
    dialog.SetItemText(CSettingDialog::IDC_WIDTH, "800");
    EXPECT_EQ(dialog.GetItemText(CSettingDialog::IDC_HEIGHT), "5000");
    dialog.CheckDlgButton(CSettingDialog::IDC_SAME_RATIO, 1);
    // The width still reads 800 from the uncoupled edit, and setting the same text again would be
    // no change. Passing through 801 makes the second 800 a real edit, which gives the height 800
    // * 500 / 1000 = 400.
    dialog.SetItemText(CSettingDialog::IDC_WIDTH, "801");
    dialog.SetItemText(CSettingDialog::IDC_WIDTH, "800");
    EXPECT_EQ(dialog.GetItemText(CSettingDialog::IDC_HEIGHT), "400");
}

TEST_F(SettingDialog, TheMethodComboFollowsTheDetailValues) {
    ASSERT_TRUE(dialog.Create());
    {
        // Left with the standard spot-light values and no background lookup: back to "通常".
        ui::ScopedModalRunner runner([](QDialog&) { return classlib::IDOK; });
        // The detail dialog opens and closes inside this call, so the runner that answers it has
        // to be in place first.
        Choose(CSettingDialog::IDC_METHOD, 1);
    }
    EXPECT_EQ(Combo(CSettingDialog::IDC_METHOD)->currentIndex(), 0);
    {
        ui::ScopedModalRunner runner([](QDialog& d) {
            auto& detail = static_cast<classlib::TemplateDialog&>(d);
            detail.ItemAs<QComboBox>(1101)->setEditText("0.1");
            // The click runs the button's own handling before the runner returns, as a user's OK
            // would, so the typed radius is taken over.
            detail.ItemAs<QAbstractButton>(classlib::IDOK)->click();
            return classlib::IDOK;
        });
        Choose(CSettingDialog::IDC_METHOD, 1);
    }
    EXPECT_EQ(Combo(CSettingDialog::IDC_METHOD)->currentIndex(), 1);
    EXPECT_FLOAT_EQ(dialog.spotLightRadius, 0.1f);
    // "通常" never opens the detail dialog (the strict runner would fail) and keeps the values;
    // the combo shows the choice, while the method stored stays the user-specified one.
    Choose(CSettingDialog::IDC_METHOD, 0);
    EXPECT_FLOAT_EQ(dialog.spotLightRadius, 0.1f);
    EXPECT_EQ(Combo(CSettingDialog::IDC_METHOD)->currentIndex(), 0);
    EXPECT_EQ(dialog.settings.method, 1);
    EXPECT_EQ(dialog.settings.raycast, 4);
}

// Before any job stored the settings, a cancelled choice must not come back at the next opening:
// the controls show the defaults again.
TEST_F(SettingDialog, ACancelledChoiceIsGoneWhenNothingWasStored) {
    // SetUp has already loaded the dialog, perhaps from values an earlier test left behind, so the
    // key is removed and the load repeated.
    platform::RegDeleteTree(platform::HKEY_CURRENT_USER, rendrix::kSettingsKey);
    dialog.LoadFromInfo(info);
    {
        ui::ScopedModalRunner runner([](QDialog& d) {
            auto& shown = static_cast<classlib::TemplateDialog&>(d);
            for (const auto& [id, entry] : {std::pair{CSettingDialog::IDC_RESOLUTION, 2},
                                            std::pair{CSettingDialog::IDC_PIXEL_SIZE, 6},
                                            std::pair{CSettingDialog::IDC_SIZING, 1}}) {
                shown.ItemAs<QComboBox>(id)->setCurrentIndex(entry);
                shown.ItemAs<QComboBox>(id)->activated(entry);
            }
            shown.ItemAs<QAbstractButton>(classlib::IDCANCEL)->click();
            return classlib::IDCANCEL;
        });
        EXPECT_EQ(dialog.DoModal(), classlib::IDCANCEL);
    }
    // This load stands for the next opening; with the key gone it finds no stored choice to read.
    dialog.LoadFromInfo(info);
    QStringList seen;
    {
        ui::ScopedModalRunner runner([&seen](QDialog& d) {
            auto& shown = static_cast<classlib::TemplateDialog&>(d);
            for (int id : {CSettingDialog::IDC_RESOLUTION, CSettingDialog::IDC_PIXEL_SIZE,
                           CSettingDialog::IDC_SIZING})
                seen << shown.ItemAs<QComboBox>(id)->currentText();
            seen << shown.GetItemText(CSettingDialog::IDC_DPI);
            return classlib::IDCANCEL;
        });
        dialog.DoModal();
    }
    EXPECT_EQ(seen.join(QLatin1Char('|')).toStdString(),
              "標準|パース図と同じサイズ|用紙サイズで指定|125");
}

TEST_F(SettingDialog, WithoutAJobIdTheRegistryIsLeftAlone) {
    // The values are stored after SetUp has loaded the dialog, so 320 by 240 shows that
    // RunWithoutShowing reads the registry itself.
    platform::RegSetDword(platform::HKEY_CURRENT_USER, rendrix::kSettingsKey, "Sizing", 1);
    platform::RegSetDword(platform::HKEY_CURRENT_USER, rendrix::kSettingsKey, "Width", 320);
    platform::RegSetDword(platform::HKEY_CURRENT_USER, rendrix::kSettingsKey, "Height", 240);
    EXPECT_EQ(dialog.RunWithoutShowing(), classlib::IDCANCEL);
    EXPECT_EQ(dialog.pictureWidth, 320);
    EXPECT_EQ(dialog.pictureHeight, 240);
    // DPI is not stored above, and a write-back would store it with the other settings, so its
    // absence shows that none took place.
    EXPECT_FALSE(
        platform::RegValueExists(platform::HKEY_CURRENT_USER, rendrix::kSettingsKey, "DPI"));

    rendrix::CInfo out;
    dialog.StoreIntoInfo(out);
    EXPECT_EQ(out.pictureWidth, 320);
    // This compares pointers: the info gets the caller's own array back, not a copy of it.
    EXPECT_EQ(out.viewList, records);
    EXPECT_EQ(out.roofValue, 2);
}

} // namespace
