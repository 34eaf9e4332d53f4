// The new-colour-name dialog as the colour list opens it, answered through the modal seam.
#include "materials/COL_MAIN.h"
#include "materials/Col_NewForm.h"
#include "materials/MaterialsState.h"
#include "shell/ShellState.h"
#include "shell/globals.h"

#include <kx3d/kx3d.h>
#include <qtforms/RunModal.h>
#include <tlos/msgbox.h>

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace tessaline;

namespace {

// Every colour of the engine by name, in the engine's order.
std::vector<QString> EngineColourNames() {
    std::vector<QString> names;
    char name[1024] = {};
    // The top and next calls write each name into the same buffer and return -1 past the last
    // colour, so a name is copied out before the cursor moves on.
    for (int32_t c = Kxi_GetTopColorIndex(name); c != -1; c = Kxi_GetNextColorIndex(name))
        names.push_back(QString::fromUtf8(name));
    return names;
}

// Opens the dialog through COL_MAIN and compares the engine's colours with a snapshot taken in
// SetUp. TearDown deletes no colour, so tests check growth against that snapshot, not a fixed
// count.
struct NewColour : ::testing::Test {
    void SetUp() override {
        // LoadUsedColorList appends to what the table holds, so the count goes back to zero first
        // or every colour would be listed twice.
        Materials().ColorCount = 0;
        COL_MAIN::LoadUsedColorList();
        before = EngineColourNames();
        Shell().EditFlag = 0;
    }
    void TearDown() override { Shell().EditFlag = 0; }

    // Runs the dialog as the colour list does; `drive` acts on the shown dialog.
    void Run(const std::function<void(QDialog&)>& drive) {
        // Must be alive before CreatePalette opens the dialog. The callback runs inside that call,
        // so whatever `drive` captured is filled in when Run returns.
        ui::ScopedModalRunner runner([&](QDialog& d) {
            // Lets a test prove the dialog opened; expectations placed inside `drive` would
            // otherwise pass by never running.
            ++shown;
            EXPECT_EQ(d.objectName(), QStringLiteral("Col_NewForm"));
            EXPECT_EQ(d.windowTitle(), QStringLiteral("新規作成"));
            drive(d);
            return 0;
        });
        COL_MAIN::CreatePalette(QString(), 1);
    }

    static QLineEdit* Field(QDialog& d) {
        return d.findChild<QLineEdit*>(QStringLiteral("NewColorName"));
    }
    static void Press(QDialog& d, const char* button) {
        auto* b = d.findChild<QPushButton*>(QString::fromLatin1(button));
        // A failed ASSERT returns from Press only; the calling test carries on.
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }

    std::vector<QString> before;
    int shown = 0;
};

TEST_F(NewColour, OkWithTheProposedNameCreatesThatColourAndMarksTheModel) {
    QString proposed;
    Run([&](QDialog& d) {
        // Read while the dialog is open, because OK unloads it.
        proposed = Field(d)->text();
        Press(d, "OKButton");
        EXPECT_FALSE(d.isVisible()) << "OK closes the dialog";
    });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(proposed, QStringLiteral("新規色"));
    const auto after = EngineColourNames();
    // An ASSERT, since back() below needs a non-empty list.
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.back(), QStringLiteral("新規色"));
    // Guards the ColorCount - 1 positions below from becoming -1.
    ASSERT_GE(Materials().ColorCount, 1);
    EXPECT_EQ(COL_MAIN::UsedColorName(Materials().ColorCount - 1), QStringLiteral("新規色"))
        << "the colour list has the new colour";
    EXPECT_EQ(Materials().CurrentPos, Materials().ColorCount - 1);
    EXPECT_EQ(Shell().EditFlag, 1);
    EXPECT_EQ(Col_NewForm::InstanceIfLoaded(), nullptr) << "unloaded after OK";
}

TEST_F(NewColour, AnEmptyNameIsRefusedAndTheDialogStaysOpenForAnother) {
    std::vector<platform::MessageBoxRequest> boxes;
    platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& r) {
        boxes.push_back(r);
        return platform::IDOK;
    });
    Run([&](QDialog& d) {
        Field(d)->clear();
        Press(d, "OKButton");
        EXPECT_TRUE(d.isVisible()) << "an empty name keeps the dialog open";
        EXPECT_EQ(EngineColourNames().size(), before.size()) << "nothing created yet";
        EXPECT_EQ(Shell().EditFlag, 0);
        Field(d)->setText(QStringLiteral("壁の色"));
        Press(d, "OKButton");
    });
    // OK is pressed twice but only the empty name may raise a box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "新規色名を入力してください");
    EXPECT_EQ(boxes[0].title, "エラー");
    // The style packs the icon in bits 4 to 7 and the button set in bits 0 to 3, so each is masked
    // out and compared alone.
    EXPECT_EQ(boxes[0].style & 0xF0, platform::MB_ICONEXCLAMATION);
    EXPECT_EQ(boxes[0].style & 0x0F, platform::MB_OK);
    const auto after = EngineColourNames();
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.back(), QStringLiteral("壁の色"));
    EXPECT_EQ(Shell().EditFlag, 1);
}

// Every way out but OK creates nothing and leaves the edited flag as it was.
TEST_F(NewColour, CancelEscapeAndTheCloseBoxCreateNothing) {
    const std::vector<std::pair<const char*, std::function<void(QDialog&)>>> ways = {
        {"cancel button", [](QDialog& d) { Press(d, "CancelButton"); }},
        {"escape key",
         [](QDialog& d) {
             // Sent straight to the dialog, so the result doesn't depend on which widget has the
             // focus.
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(&d, &esc);
         }},
        {"close box", [](QDialog& d) { d.close(); }},
        {"runner ends without a button", [](QDialog&) {}},
    };
    for (const auto& [what, leave] : ways) {
        SCOPED_TRACE(what);
        // 3 differs from both the 0 of SetUp and the 1 a created colour sets, so either write
        // would show.
        Shell().EditFlag = 3;
        // The count runs on across the loop, so each pass checks its own increase.
        const int before_shown = shown;
        Run([&](QDialog& d) {
            // A usable name, so only the way out can be what prevents the colour.
            Field(d)->setText(QStringLiteral("捨てる色"));
            leave(d);
        });
        EXPECT_EQ(shown, before_shown + 1);
        EXPECT_EQ(EngineColourNames(), before);
        EXPECT_EQ(Shell().EditFlag, 3);
        EXPECT_EQ(Col_NewForm::InstanceIfLoaded(), nullptr);
    }
    // The next opening proposes the name afresh, whatever was typed before.
    QString proposed;
    Run([&](QDialog& d) {
        proposed = Field(d)->text();
        Press(d, "CancelButton");
    });
    EXPECT_EQ(proposed, QStringLiteral("新規色"));
}

} // namespace
