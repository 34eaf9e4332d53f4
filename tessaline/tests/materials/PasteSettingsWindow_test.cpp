// The texture paste settings window on a loaded main window: what it shows, its field checks,
// its OK and Cancel and what each leaves in the settings and the registry.
#include "../ui/CloseWithTextTyped.h"
#include "../ui/MainWindowFixture.h"

#include "materials/MaterialsState.h"
#include "materials/Pal_TexForm.h"
#include "parts/Lev_WindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/QW_UTIL_reg.h"
#include "shell/qw_main/settings.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/RunModal.h>
#include <tlos/msgbox.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

// Each test starts from the same seeded settings, opens the window through Run and drives its
// controls by object name. Checks made after Run read what was left in Materials() and under the
// registry's "Palette" key.
class PasteSettingsWindow : public LoadedMainWindow {
protected:
    void SetUp() override {
        // The base loads the main window first, so whatever that load puts in these settings is
        // replaced by the values below.
        LoadedMainWindow::SetUp();
        using namespace Pal_TexForm;
        // Method 0 opens the window on the repeat counts, so Pal_HDiv and Pal_VDiv mean 4 by 2
        // repeats here. Under the size entry the same two fields hold width and height.
        Materials().Pal_method = 0;
        Materials().Pal_HDiv = 4;
        Materials().Pal_VDiv = 2;
        Materials().Pal_rotate = 90;
        Materials().Pal_reverse = 2;
        Materials().Pal_modulation = 3;
        Materials().Pal_UseDefalut = 0;
        // Entry 9 of the scale list is the manual one, which leaves the entry fields usable. A
        // preset such as 2 locks them.
        Materials().Pal_SizeIndex = 9;
        Materials().Pal_MethodIndex = 3;
        Materials().Pal_ObjectIndex = 2;
        Materials().Pal_DirectionIndex = 0;
    }

    // Shows the window as the palette's button does; `drive` acts on it while it is modal.
    void Run(const std::function<void(QDialog&)>& drive) {
        // The runner must exist before ShowWindow, because the window is modal and `drive` runs
        // inside that call. Checks on the open window therefore belong in `drive`, and checks on
        // what it left come after Run.
        ui::ScopedModalRunner runner([&](QDialog& d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("Pal_TexForm"));
            EXPECT_EQ(d.windowTitle(), QStringLiteral("パレット設定－テクスチャ"));
            drive(d);
            return 0;
        });
        Pal_TexForm::ShowWindow();
        // Every `drive` has to end by closing the window, by a button or otherwise. The next Run
        // then loads a new window that shows the current settings.
        EXPECT_EQ(Pal_TexForm::Window::InstanceIfLoaded(), nullptr) << "unloaded afterwards";
    }
    // The index in a name such as "SizeModeOption(1)" is simply part of the object name. EXPECT is
    // used because ASSERT cannot return from a function that yields a value, so a name that is not
    // found is reported and null goes back to the caller.
    template <class T> static T* Get(QDialog& d, const char* name) {
        auto* c = d.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static void Press(QDialog& d, const char* name) { Get<QPushButton>(d, name)->click(); }
    static int32_t StoredLong(const char* name) {
        const int32_t key = Kxi_RegOpenKey("Palette");
        // The value starts at -99 and has -99 as its default, so an entry that was never written
        // cannot pass for one of the expected values, such as 0 or 270.
        int32_t v = -99;
        QW_UTIL::GetRegLong(key, QString::fromLatin1(name), v, -99);
        Kxi_RegCloseKey(key);
        return v;
    }
};

TEST_F(PasteSettingsWindow, ShowsTheSettingsAndOkStoresWhatWasChanged) {
    Run([&](QDialog& d) {
        EXPECT_EQ(Get<QLineEdit>(d, "HDivText")->text(), QStringLiteral("4"));
        EXPECT_EQ(Get<QLineEdit>(d, "VDivText")->text(), QStringLiteral("2"));
        EXPECT_TRUE(Get<QRadioButton>(d, "SizeModeOption(0)")->isChecked());
        EXPECT_FALSE(Get<QLineEdit>(d, "WidthText")->isEnabled());
        // The list counts quarter turns: 90 degrees is entry 1, and entry 3, chosen below, is
        // stored as 3 × 90 = 270.
        EXPECT_EQ(Get<QComboBox>(d, "RotateCombo")->currentIndex(), 1);
        EXPECT_EQ(Get<QComboBox>(d, "ReverseCombo")->currentIndex(), 2);
        EXPECT_EQ(Get<QComboBox>(d, "CmbSize")->currentText(), QStringLiteral("手動"));
        EXPECT_TRUE(Get<QCheckBox>(d, "SealCheck")->isEnabled()) << "black is transparent";

        // The size entry, a new rotation, and replace in the method list.
        Get<QRadioButton>(d, "SizeModeOption(1)")->click();
        EXPECT_TRUE(Get<QLineEdit>(d, "WidthText")->isEnabled());
        EXPECT_FALSE(Get<QLineEdit>(d, "HDivText")->isEnabled());
        Get<QLineEdit>(d, "WidthText")->setText(QStringLiteral("300"));
        Get<QLineEdit>(d, "HeightText")->setText(QStringLiteral("200"));
        Get<QComboBox>(d, "RotateCombo")->setCurrentIndex(3);
        auto* method = Get<QComboBox>(d, "CmbMethod");
        method->setCurrentIndex(4);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // test emits it to reach the code that writes the index. The rotation list needs no such
        // signal, since its value is taken at OK.
        emit method->activated(4);
        EXPECT_EQ(Materials().Pal_MethodIndex, 4) << "the list writes at once";
        EXPECT_FALSE(Get<QComboBox>(d, "CmbDirection")->isEnabled());
        // Clearing black-is-transparent takes the sticker away with it.
        Get<QCheckBox>(d, "SealCheck")->setChecked(true);
        // The sticker box is ticked just before this, so that clearing transparency has a tick to
        // remove as well as a box to disable. With both off, the modulation goes from 3 to 1.
        Get<QCheckBox>(d, "TransparencyCheck")->setChecked(false);
        EXPECT_FALSE(Get<QCheckBox>(d, "SealCheck")->isChecked());
        EXPECT_FALSE(Get<QCheckBox>(d, "SealCheck")->isEnabled());
        Press(d, "OKCmd");
    });
    using namespace Pal_TexForm;
    EXPECT_TRUE(Materials().OKFlag);
    EXPECT_EQ(Materials().Pal_method, 4);
    // The width typed in the size entry replaces the repeat count of 4 in the same field.
    EXPECT_FLOAT_EQ(Materials().Pal_HDiv, 300);
    EXPECT_FLOAT_EQ(Materials().Pal_VDiv, 200);
    EXPECT_EQ(Materials().Pal_rotate, 270);
    EXPECT_EQ(Materials().Pal_modulation, 1);
    EXPECT_EQ(Materials().Pal_UseDefalut, 1);
    EXPECT_TRUE(IsReplaceMode());
    EXPECT_EQ(StoredLong("method"), 4);
    EXPECT_EQ(StoredLong("rotate"), 270);
    EXPECT_EQ(StoredLong("modulation"), 1);
    EXPECT_EQ(StoredLong("UseDefalut"), 1);

    // Opened again, the window shows the size entry it stored.
    Run([&](QDialog& d) {
        EXPECT_TRUE(Get<QRadioButton>(d, "SizeModeOption(1)")->isChecked());
        // Compared as a number, so the check does not depend on how the window formats the
        // decimals.
        EXPECT_EQ(Get<QLineEdit>(d, "WidthText")->text().toFloat(), 300.0f);
        EXPECT_TRUE(Get<QCheckBox>(d, "DefaultChk")->isChecked());
        Press(d, "CancelCmd");
    });
    // The first OK left this flag true, so Cancel has to clear it, not merely leave it alone.
    EXPECT_FALSE(Materials().OKFlag);
}

TEST_F(PasteSettingsWindow, RepeatCountsOutsideOneToThirtyAreCorrectedAndOkStopsThere) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    // Too small goes to 1, too large to 30, and text that is no number is treated as too small.
    // The good value comes last, because the check after the loop expects its 12 to be the one
    // stored.
    const Case cases[] = {{"0", "1"}, {"31", "30"}, {"abc", "1"}, {"12", "12"}};
    for (const Case& c : cases) {
        int warnings = 0;
        platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& r) {
            ++warnings;
            EXPECT_EQ(r.title, "入力値範囲オーバー");
            EXPECT_NE(r.text.find("1～30"), std::string::npos) << r.text;
            return platform::IDOK;
        });
        bool stayed = false;
        Run([&](QDialog& d) {
            Get<QLineEdit>(d, "HDivText")->setText(QString::fromLatin1(c.typed));
            Press(d, "OKCmd");
            EXPECT_EQ(Get<QLineEdit>(d, "HDivText")->text(), QString::fromLatin1(c.shown));
            // An accepted OK has already unloaded the window at this point, while a refused one
            // leaves it loaded with the corrected text. Cancel is pressed only in the second case,
            // to let Run finish.
            stayed = d.isVisible() || Pal_TexForm::Window::InstanceIfLoaded() != nullptr;
            if (Pal_TexForm::Window::InstanceIfLoaded())
                Press(d, "CancelCmd");
        });
        // A case is bad when the text had to be corrected: "31" shown as "30" is, "12" shown as
        // "12" is not. Making one side a std::string compares the characters rather than the
        // pointers.
        const bool bad = std::string(c.typed) != c.shown;
        EXPECT_EQ(warnings, bad ? 1 : 0) << c.typed;
        EXPECT_EQ(stayed, bad) << c.typed << ": a failed check keeps the window open";
        EXPECT_EQ(Materials().OKFlag, !bad) << c.typed;
    }
    EXPECT_FLOAT_EQ(Materials().Pal_HDiv, 12);
}

TEST_F(PasteSettingsWindow, CancelAndTheCloseBoxStoreNothingButTheListsHaveWritten) {
    const int32_t key = Kxi_RegOpenKey("Palette");
    // The registry gets 0 while the setting holds 90 and the list is moved to entry 2. The three
    // values differ, so a write from either source would show.
    QW_UTIL::SetRegLong(key, QStringLiteral("rotate"), 0);
    Kxi_RegCloseKey(key);
    for (bool closeBox : {false, true}) {
        Run([&](QDialog& d) {
            Get<QComboBox>(d, "RotateCombo")->setCurrentIndex(2);
            auto* object = Get<QComboBox>(d, "CmbObjectLv");
            object->setCurrentIndex(0);
            emit object->activated(0);
            if (closeBox)
                d.close();
            else
                Press(d, "CancelCmd");
        });
        EXPECT_FALSE(Materials().OKFlag);
        EXPECT_EQ(Materials().Pal_rotate, 90) << "close box " << closeBox;
        EXPECT_EQ(StoredLong("rotate"), 0);
        EXPECT_EQ(Materials().Pal_ObjectIndex, 0) << "the list wrote its index when clicked";
        // Put back for the second round, otherwise the 0 written in the first would satisfy the
        // check even if the list wrote nothing.
        Materials().Pal_ObjectIndex = 2;
    }
}

TEST_F(PasteSettingsWindow, APresetScaleLocksTargetMethodAndDirectionAndTheEntryFields) {
    Materials().Pal_SizeIndex = 2;
    Run([&](QDialog& d) {
        for (const char* name : {"CmbObjectLv", "CmbMethod", "CmbDirection"})
            EXPECT_FALSE(Get<QComboBox>(d, name)->isEnabled()) << name;
        EXPECT_TRUE(Get<QComboBox>(d, "CmbSize")->isEnabled());
        for (const char* name : {"HDivText", "VDivText", "WidthText", "HeightText"})
            EXPECT_FALSE(Get<QLineEdit>(d, name)->isEnabled()) << name;
        // Manual scale opens the entry of the chosen option.
        auto* size = Get<QComboBox>(d, "CmbSize");
        // The repeat option is still the chosen one, since Pal_method is 0. Manual scale therefore
        // opens HDivText and leaves WidthText locked.
        size->setCurrentIndex(9);
        emit size->activated(9);
        EXPECT_TRUE(Get<QLineEdit>(d, "HDivText")->isEnabled());
        EXPECT_FALSE(Get<QLineEdit>(d, "WidthText")->isEnabled());
        Press(d, "CancelCmd");
    });
    // The scale list also writes at once, so its new index outlives the Cancel.
    EXPECT_EQ(Materials().Pal_SizeIndex, 9);
}

// A field's check runs when the user leaves the field, not when the window goes with the text in
// it: closing by the close box or Escape warns of nothing and stores nothing; a click on Cancel
// leaves the field first and warns of the range.
TEST_F(PasteSettingsWindow, ClosingTheWindowIsNoLeavingOfAField) {
    using tessaline::testing::CloseBy;
    struct Row {
        const char* field;
        const char* typed;
        CloseBy how;
        size_t warnings;
    };
    const Row rows[] = {
        {"HDivText", "0", CloseBy::CloseBox, 0},    {"HDivText", "31", CloseBy::Escape, 0},
        {"HDivText", "0", CloseBy::CancelClick, 1}, {"WidthText", "0", CloseBy::CloseBox, 0},
        {"WidthText", "0", CloseBy::Escape, 0},     {"WidthText", "0", CloseBy::CancelClick, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.field) + " " + r.typed + " " + CloseByName(r.how));
        size_t warnings = 0;
        platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest&) {
            ++warnings;
            return platform::IDOK;
        });
        Run([&](QDialog& d) {
            // The width field is enabled only under the size option, and a disabled field could
            // not take the typed text.
            if (std::string(r.field) == "WidthText")
                Get<QRadioButton>(d, "SizeModeOption(1)")->click();
            auto* box = Get<QLineEdit>(d, r.field);
            ASSERT_TRUE(box->isEnabled());
            tessaline::testing::TypeAndClose(d, *box, QString::fromLatin1(r.typed), r.how,
                                             *Get<QPushButton>(d, "CancelCmd"));
        });
        EXPECT_EQ(warnings, r.warnings);
        EXPECT_FALSE(Materials().OKFlag);
        // Both entries store into this field, so one check covers the repeat rows and the width
        // rows.
        EXPECT_FLOAT_EQ(Materials().Pal_HDiv, 4);
    }
}

// The settings follow a change (of navigation, of the palette's option box) while the window is
// closed, and that leaves it closed: a window loaded unseen would take the parts tree window's
// place above the others without ever showing. Only the window shown takes it, until it goes.
TEST_F(PasteSettingsWindow, SettingsFollowedWhileClosedLeaveTheWindowClosedAndTheTreeOnTop) {
    MainWindow::Menu(QStringLiteral("PartsLevelViewMenu")).Action()->trigger();
    ASSERT_TRUE(Lev_WindowForm::IsLoaded());
    Lev_WindowForm& tree = Lev_WindowForm::Instance();
    // The tree has to be really on screen before its place above the others is compared.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    ASSERT_TRUE(tree.Topmost());
    Run([&](QDialog& d) {
        EXPECT_FALSE(tree.Topmost()) << "the tree stands aside for the window shown";
        Press(d, "CancelCmd");
    });
    EXPECT_TRUE(tree.Topmost());
    struct Row {
        int16_t size, method;
        bool object, methodOn, direction;
    };
    // Method 3 has no direction and method 1 has one. In the last row the preset scale 2 outweighs
    // the method: direction is off although method 1 alone would allow it.
    const Row rows[] = {{9, 3, true, true, false}, {9, 1, true, true, true},
                        {2, 1, false, false, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "scale " << r.size << " method " << r.method);
        Materials().Pal_SizeIndex = r.size;
        Materials().Pal_MethodIndex = r.method;
        // InitForm works the enabled flags out into Materials(), so they can be checked without
        // any window being loaded.
        Pal_TexForm::InitForm();
        EXPECT_EQ(Pal_TexForm::Window::InstanceIfLoaded(), nullptr);
        EXPECT_TRUE(tree.Topmost());
        // The scale list stays enabled in every row, as it is the way back from a preset to
        // manual.
        EXPECT_TRUE(Materials().Pal_SizeEnabled);
        EXPECT_EQ(Materials().Pal_ObjectEnabled, r.object);
        EXPECT_EQ(Materials().Pal_MethodEnabled, r.methodOn);
        EXPECT_EQ(Materials().Pal_DirectionEnabled, r.direction);
    }
    tree.Item(QStringLiteral("PartsEnd")).Action()->trigger();
    // Lets pending events run, so that the tree's closing is complete before the check.
    QTest::qWait(30);
    EXPECT_FALSE(Lev_WindowForm::IsLoaded());
}

} // namespace
