// The simulation dialog: the items at opening (out-of-range strengths, the option of an item
// that is off), the enabling that follows the check boxes, OK, Cancel and the close box, and
// the environment check that greys the simulation and makes type 0 answer false; and the menu
// item that opens it on the real main window's state.
#include "../ui/MainWindowFixture.h"

#include "output/ThumbnailSetForm.h"
#include "parts/CurrentSelection.h"
#include "shell/MainWindow_menus.h"
#include "shell/UndoInfo.h"
#include "ui/SliderControl.h"
#include "view/Env_SimForm.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/RunModal.h>

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <vector>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

// Writes the value the environment check depends on. It stays in the registry after the call, so a
// test that relies on the check's answer sets it before the dialog is built.
void SetPhong(int32_t v) {
    const int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegSetValueLong(key, "PhongShadingAcceptable", v);
    Kxi_RegCloseKey(key);
}

// Runs the dialog without a user: the scoped runner takes the place of the modal loop, hands the
// open form to act, and its return value ends the modal run. status goes to Execute by reference,
// so the caller reads the outcome from its own vector afterwards.
bool RunDialog(int16_t type, std::vector<int16_t>& status, const std::function<void(Env_SimForm&)>& act) {
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto* f = dynamic_cast<Env_SimForm*>(&d);
        // A dialog of another type fails the test and ends with 0; act is then not called.
        if (!f) {
            ADD_FAILURE() << "another dialog";
            return 0;
        }
        act(*f);
        // Read only after act has run, so that the button pressed there decides the result.
        return d.result();
    });
    return Env_SimForm::Execute(nullptr, type, status);
}

class EnvSim : public LoadedMainWindow {};

TEST_F(EnvSim, ItemsAtOpeningAndTheirEnabling) {
    // In the second row strength 6 is out of range, so its box opens unchecked with the slider at
    // 1, while the 1 before it checks the first box with the D option off. In the third row 2
    // selects the D option and 3 is taken over as the strength.
    struct Case {
        std::vector<int16_t> status;
        bool check0, dType, check1;
        int32_t slider;
    } cases[] = {
        {{0, 0, 0}, false, true, false, 1},
        {{1, 6, 0}, true, false, false, 1},
        {{2, 3, 0}, true, true, true, 3},
        {{-1, -2, 0}, false, true, false, 1},
    };
    for (const Case& c : cases) {
        // A copy goes to the dialog, because the row itself is needed for the comparison
        // afterwards.
        std::vector<int16_t> s = c.status;
        RunDialog(0, s, [&](Env_SimForm& f) {
            EXPECT_EQ(f.Check(0).isChecked(), c.check0);
            EXPECT_EQ(f.OptionDType->isChecked(), c.dType);
            EXPECT_EQ(f.Check(1).isChecked(), c.check1);
            EXPECT_EQ(f.SliderStrength->Value(), c.slider);
            f.CancelCmd_Click();
        });
        // This covers the out-of-range rows too: the 6 and the -2 come back as they were, not as
        // the 1 the slider showed.
        EXPECT_EQ(s, c.status) << "Cancel gives back the values at opening";
    }
}

TEST_F(EnvSim, WithoutASuitableCardTypeZeroAnswersFalseAndTypeOneKeepsItsEffects) {
    SetPhong(0);
    std::vector<int16_t> s = {0, 0, 0};
    EXPECT_FALSE(RunDialog(0, s, [](Env_SimForm& f) {
        EXPECT_FALSE(f.Check(0).isEnabled());
        EXPECT_FALSE(f.Check(1).isEnabled());
        EXPECT_TRUE(f.NoticeLabel->text().contains(QStringLiteral("ビデオカード")));
        EXPECT_FALSE(f.NoticeLabel->text().contains(QStringLiteral("DirectX")))
            << "no Windows graphics library to ask for here";
        // OK is pressed here, so the false answer comes from the failed environment check and not
        // from a cancel.
        f.OKCmd_Click();
    }));
    SetPhong(1); // a card, but not the drawing mode the simulation needs
    EXPECT_EQ(Env_SimForm::CheckSimulationEnvironment(), 2);
    std::vector<int16_t> t = {0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(RunDialog(1, t, [](Env_SimForm& f) {
        EXPECT_TRUE(f.NoticeLabel->text().contains(QStringLiteral("現在のモード")));
        EXPECT_FALSE(f.NoticeLabel->text().contains(QStringLiteral("DirectX")));
        // One box is set by program and the other by a click; Qt emits clicked() only for the
        // click, and both must reach the result.
        f.Check(3).setChecked(true);
        f.Check(4).click();
        f.OKCmd_Click();
    }));
    // Boxes 3 and 4 land at indexes 3 and 4; the simulation entries in front of them stay 0.
    EXPECT_EQ(t, (std::vector<int16_t>{0, 0, 0, 1, 1, 0}));
}

TEST_F(EnvSim, OkReadsTheItemsAndTheCloseBoxCancels) {
    SetPhong(1);
    std::vector<int16_t> s = {0, 0, 0, 0, 0, 0};
    RunDialog(1, s, [](Env_SimForm& f) {
        // Enabled simulation items for this read-back: the environment greys them otherwise.
        f.Check(0).setEnabled(true);
        f.Check(1).setEnabled(true);
        // Qt ignores click() on a disabled button, so the boxes had to be enabled first.
        f.Check(0).click();
        EXPECT_TRUE(f.OptionDType->isEnabled());
        f.OptionPType->setChecked(true);
        f.Check(1).click();
        EXPECT_TRUE(f.StrengthLabel(0).isEnabled());
        f.SliderStrength->SetValue(4);
        // Switching the strength off greys its label but must not lose the 4; the click after it
        // switches the item on again and OK reads that 4.
        f.Check(1).click();
        EXPECT_FALSE(f.StrengthLabel(0).isEnabled());
        f.Check(1).click();
        f.OKCmd_Click();
    });
    // The leading 1 is the first box with the P option, the 4 is the slider's strength.
    EXPECT_EQ(s, (std::vector<int16_t>{1, 4, 0, 0, 0, 0}));
    std::vector<int16_t> u = {2, 2, 0};
    EXPECT_FALSE(RunDialog(0, u, [](Env_SimForm& f) { f.close(); }));
    EXPECT_EQ(u, (std::vector<int16_t>{2, 2, 0}));
    EXPECT_FALSE(Env_SimForm::Opened());
}

// Type 1 puts the display effects on top and the simulation group right under them; in both
// forms the buttons stand 15 pixels below the simulation group's lower edge.
TEST_F(EnvSim, TheButtonsStandFifteenPixelsUnderTheSimulationGroup) {
    // The casts give both list elements the type int16_t, which the deduction of the loop's list
    // needs.
    for (int16_t type : {int16_t(0), int16_t(1)}) {
        SCOPED_TRACE(type);
        // Type 1 works on six status entries, type 0 on three.
        std::vector<int16_t> s(type == 1 ? 6 : 3, 0);
        RunDialog(type, s, [&](Env_SimForm& f) {
            const QRect sim = f.GroupFrame(0).geometry(), effects = f.GroupFrame(1).geometry();
            // y plus height is used because QRect::bottom() lies one pixel higher: a group at 10
            // with height 100 puts the buttons at 125, while bottom() is 109.
            EXPECT_EQ(f.OKCmd->y(), sim.y() + sim.height() + 15);
            EXPECT_EQ(f.CancelCmd->y(), f.OKCmd->y());
            if (type == 1) {
                EXPECT_LT(effects.y(), sim.y());
                EXPECT_EQ(sim.y(), effects.y() + effects.height()) << "directly under the effects";
            }
            f.CancelCmd_Click();
        });
    }
}

TEST_F(EnvSim, TheMenuItemOpensTheSimulationDialog) {
    int shown = 0;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        // Another dialog is not counted, so the check of shown after the command fails if the menu
        // item opens the wrong one.
        if (dynamic_cast<Env_SimForm*>(&d)) {
            ++shown;
            EXPECT_EQ(d.windowTitle(), QStringLiteral("色覚・白内障シミュレーション"));
            static_cast<Env_SimForm&>(d).CancelCmd_Click();
        }
        return d.result();
    });
    MainWindow::RunMenuCommand(QStringLiteral("DispModeMenu"), 6);
    EXPECT_EQ(shown, 1);
}

TEST_F(EnvSim, ThumbnailSettingsFindThePresetsAndCancelChangesNothing) {
    const float dist = 5000;
    const KxVec3 target{0, 0, 0};
    Kxi_SetView2(0, 0, 16, 240, &target, 40, 0, dist, "現在の視点");
    Kxi_SetBackInfo(0, 0, "");
    // The background is set to entry 1 of the form's own table, which is why the dialog must
    // report background 1 as its initial choice.
    Kxi_SetBackColor(3, ThumbnailSetForm::kBackColors[1]);
    const int32_t undoLevel = Undo().UndoLevel();
    int shown = 0;
    {
        // The inner block ends this runner before the second one below is installed.
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto* f = dynamic_cast<ThumbnailSetForm*>(&d);
            if (!f)
                return 0;
            ++shown;
            EXPECT_EQ(f->InitialCamera(), 1);
            EXPECT_EQ(f->InitialBackground(), 1);
            EXPECT_TRUE(f->CameraView(1).isChecked());
            EXPECT_FALSE(f->LightOnCheck->isEnabled()) << "the top part has no light";
            // A choice that differs from the current background, so that a Cancel that applied it
            // would show in the colour read back.
            f->anime(0).setChecked(true);
            f->CancelCmd->click();
            return d.result();
        });
        MainWindow::RunMenuCommand(QStringLiteral("ThumbnailMenu"));
    }
    EXPECT_EQ(shown, 1);
    int32_t colour = 0;
    Kxi_GetBackColor(3, &colour);
    EXPECT_EQ(colour, ThumbnailSetForm::kBackColors[1]);
    EXPECT_EQ(Undo().UndoLevel(), undoLevel);
    {
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto* f = dynamic_cast<ThumbnailSetForm*>(&d);
            f->anime(0).setChecked(true);
            // The same choice as before, now confirmed: the colour must move from entry 1 to entry
            // 0.
            f->OKCmd->click();
            return d.result();
        });
        ThumbnailSetForm::Execute();
    }
    Kxi_GetBackColor(3, &colour);
    EXPECT_EQ(colour, ThumbnailSetForm::kBackColors[0]);
}

// The part light switched is that of the part being placed, else of the selected part, else of
// the current level part; with none of them the box stays grey and nothing is switched.
TEST_F(EnvSim, ThumbnailSettingsSwitchTheLightOfThePartBeingPlacedFirst) {
    const int32_t level = CurrentSelection().LevelPart;
    // Makes a child part with a light of its own, linked in both directions and switched off, so
    // that a light found on later was switched by the dialog.
    const auto withLight = [&] {
        const int32_t part = Kxi_CreateChildParts(level);
        const int32_t light = Kxi_CreateLight();
        Kxi_SetLightParts(light, part);
        Kxi_SetPartsLightIndex(part, light);
        Kxi_SetLightPartsSwitch(part, 0);
        return part;
    };
    const int32_t placed = withLight(), selected = withLight();
    struct Case {
        int32_t group, selected, level;
        int32_t switched; // the part whose light the dialog turns on, -1 none
    };
    // The first row has all three candidates and the placed part wins; the second has no placed
    // part, so the selected one is next; the third has none.
    const Case cases[] = {{placed, selected, level, placed},
                          {-1, selected, level, selected},
                          {-1, -1, -1, -1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.switched);
        SetGroupPart(k.group);
        SelectPart(k.selected);
        SetLevelPart(k.level);
        // Both lights go off again, since the previous row may have left one on.
        Kxi_SetLightPartsSwitch(placed, 0);
        Kxi_SetLightPartsSwitch(selected, 0);
        bool grey = false;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto* f = dynamic_cast<ThumbnailSetForm*>(&d);
            if (!f)
                return 0;
            // Grey means disabled and partially checked together; a box that is merely disabled
            // does not count.
            grey = !f->LightOnCheck->isEnabled() &&
                   f->LightOnCheck->checkState() == Qt::PartiallyChecked;
            if (!grey)
                f->LightOnCheck->setChecked(true);
            // OK is pressed for the grey box as well, which shows that confirming switches no
            // light.
            f->OKCmd->click();
            return d.result();
        });
        ThumbnailSetForm::Execute();
        EXPECT_EQ(grey, k.switched == -1);
        // Both lights are checked in each row, so switching the wrong one, or both, is noticed
        // too.
        EXPECT_EQ(Kxi_GetLightPartsSwitch(placed), k.switched == placed ? 1 : 0);
        EXPECT_EQ(Kxi_GetLightPartsSwitch(selected), k.switched == selected ? 1 : 0);
    }
    // The last row left the level part at -1; the remembered one is put back.
    SetGroupPart(-1);
    SetLevelPart(level);
}

} // namespace
