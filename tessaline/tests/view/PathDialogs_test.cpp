// The small viewpoint and walk dialogs on the loaded main window: the auto-play list (the tour
// first, the separator, the paths without the tour's own; a preset past the list; OK playing
// the chosen path with its repeat switch), "自動再生(&A)..." leaving the window ready to play,
// the menu and the navigation panel's auto play both opening on the entry chosen last,
// the approach-distance texts and values, the eye-height dialog of a path drawn on the plan, and
// the numeric viewpoint dialog's checks, previews, registration and Cancel.
#include "ui/QW_UICTL.h"
#include "../ui/MainWindowFixture.h"

#include "animation/AnimationState.h"
#include "animation/LocusForm.h"
#include "animation/MainWindow_walk.h"
#include "animation/WalkRangeForm.h"
#include "animation/WalkState.h"
#include "materials/NaviModes.h"
#include "parts/CurrentSelection.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartsState.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/walk_params.h"
#include "view/qw_main/units.h"
#include "view/qw_main_camera.h"
#include "viewpoints/Viw_LinePath.h"
#include "viewpoints/Viw_NumericForm.h"
#include "../shell/EngineScene.h"

#include <kx3d/kx3d.h>
#include <qtforms/Form.h>
#include <qtforms/FormTimer.h>
#include <qtforms/MenuItem.h>
#include <qtforms/RunModal.h>
#include <tlos/msgbox.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <tltest/default_button.h>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

int32_t Path(const char* name) {
    const int32_t lead = Kxi_CreateLead();
    const KxVec3 e{0, 0, 1500}, d{0, 1, 0};
    for (int i = 0; i < 2; ++i)
        Kxi_SetViewWithTime(lead, Kxi_CreateView(lead), &e, &d, 60, 0, 1000, 1);
    Kxi_SetView(lead, 0, &e, &d, 60, 0, 1000, name);
    return lead;
}

QStringList Entries(QDialog& d) {
    QStringList out;
    auto* list = d.findChild<QListWidget*>("LocusList");
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

TEST_F(LoadedMainWindow, TheAutoPlayListPutsTheTourFirstAndPlaysTheChosenPath) {
    // The tour the window's load made gives way to this test's own.
    QW_UICTL::DeleteLocusPath();
    const int32_t tour = Path("一周まわす");
    const int32_t walk = Path("散歩");
    QStringList shown;
    int selectedOnOpen = -1;
    bool okWithSeparator = true;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        shown = Entries(d);
        auto* list = d.findChild<QListWidget*>("LocusList");
        selectedOnOpen = list->currentRow();
        list->setCurrentRow(1);
        okWithSeparator = d.findChild<QPushButton*>("OKButton")->isEnabled();
        list->setCurrentRow(2);
        d.findChild<QCheckBox*>("ReLoopCheck")->setChecked(true);
        d.findChild<QPushButton*>("OKButton")->click();
        return 1;
    });
    LocusForm::ShowAutoPlay(7); // past the list: the tour
    EXPECT_EQ(shown, (QStringList{QStringLiteral("目の高さで家の周りを一周する"),
                                  QStringLiteral("----------------------------"),
                                  QStringLiteral("散歩")}))
        << "a path named as the tour is the tour, not listed again";
    EXPECT_EQ(selectedOnOpen, 0);
    EXPECT_FALSE(okWithSeparator);
    EXPECT_EQ(Animation().PlayPathIndex, walk);
    EXPECT_EQ(Animation().g_PlayWalkIndex, 2);
    EXPECT_FALSE(LocusForm::IsLoaded());
    (void)tour;
}

// Ctrl with a click takes the selection off the chosen path and leaves its row current: OK then
// plays the tour, and the next opening presets what was played, not the row left current.
TEST_F(LoadedMainWindow, AnAutoPlayChoiceClearedWithCtrlPlaysTheTourAndIsNotPresetAgain) {
    QW_UICTL::DeleteLocusPath();
    const int32_t tour = Path("一周まわす");
    Path("散歩");
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto* list = d.findChild<QListWidget*>("LocusList");
        list->setCurrentRow(2);
        const QRect row = list->visualItemRect(list->item(2));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, row.center());
        EXPECT_FALSE(list->item(2)->isSelected());
        EXPECT_EQ(list->currentRow(), 2);
        d.findChild<QPushButton*>("OKButton")->click();
        return 1;
    });
    LocusForm::ShowAutoPlay(2);
    EXPECT_EQ(Animation().PlayPathIndex, tour);
    EXPECT_EQ(Animation().g_PlayWalkIndex, -1);
    bool anySelected = true;
    ui::ScopedModalRunner again([&](QDialog& d) {
        anySelected = !d.findChild<QListWidget*>("LocusList")->selectedItems().isEmpty();
        d.findChild<QPushButton*>("CancelButton")->click();
        return 0;
    });
    LocusForm::ShowAutoPlay(Animation().g_PlayWalkIndex);
    EXPECT_FALSE(anySelected);
}

TEST_F(LoadedMainWindow, AutoPlayFromTheMenuOpensOnTheLastChoiceAndRunsTheTimerFast) {
    Path("散歩");
    Animation().g_PlayWalkIndex = 2;
    int selected = -1;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        selected = d.findChild<QListWidget*>("LocusList")->currentRow();
        d.findChild<QPushButton*>("CancelButton")->click();
        return 0;
    });
    MainWindow::AutoPlayMenu_Click();
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(Shell().PaletteType, PaletteKind::Walk) << "the walk palette";
    EXPECT_EQ(MainWindowForm::Instance().MainTimer->Interval(), 1);
    EXPECT_EQ(Animation().ExteriorTurnState, 0);
}

// The auto play opens on the entry chosen last in it, however it is asked for: from its menu item
// or from the navigation panel's auto-play mode. The path in use in the walk palette is another
// one, whose id is no row of the list.
TEST_F(LoadedMainWindow, EveryWayIntoTheAutoPlayOpensOnTheLastChoice) {
    Path("散歩");
    const int32_t garden = Path("庭");
    struct Way {
        const char* name;
        void (*open)();
    };
    const Way ways[] = {
        {"自動再生(&A)...", [] { MainWindow::AutoPlayMenu_Click(); }},
        {"the navigation panel's auto play",
         [] {
             MainWindow::Menu(QStringLiteral("AutoPlayMenu")).SetEnabled(true);
             MainWindow::Mai_SelectNavi(QStringLiteral("WALK_AUTO"), false);
         }},
    };
    for (const Way& way : ways) {
        MainWindow::SetPlayPathIndex(garden);
        Animation().g_PlayWalkIndex = 2;
        QString preset;
        int opened = 0;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            ++opened;
            const QListWidgetItem* item = d.findChild<QListWidget*>("LocusList")->currentItem();
            preset = item ? item->text() : QString();
            d.findChild<QPushButton*>("CancelButton")->click();
            return 0;
        });
        way.open();
        EXPECT_EQ(opened, 1) << way.name;
        EXPECT_EQ(preset, QStringLiteral("散歩")) << way.name;
    }
}

// The walk palette the playback left up belongs to that window: one started again in the same
// process begins without a palette, as the first did, so the timeline's close does not take it
// for a walk in progress.
TEST_F(LoadedMainWindow, AWindowStartedAgainDoesNotInheritTheWalkPalette) {
    const PaletteKind freshKind = Shell().PaletteType, freshPrevious = Shell().PrvPaletteType;
    ASSERT_NE(freshKind, PaletteKind::Walk);
    Path("散歩");
    Animation().g_PlayWalkIndex = 2;
    {
        ui::ScopedModalRunner runner([&](QDialog& d) {
            d.findChild<QPushButton*>("CancelButton")->click();
            return 0;
        });
        MainWindow::AutoPlayMenu_Click();
    }
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Walk);
    MainWindow::Mai_ExecuteQuit(QString());
    Kxi_ReleaseSynchroObject();
    ASSERT_FALSE(MainWindowForm::IsLoaded());
    OpenningForm::Instance().Load();
    ASSERT_TRUE(MainWindowForm::IsLoaded());
    EXPECT_EQ(Shell().PaletteType, freshKind);
    EXPECT_EQ(Shell().PrvPaletteType, freshPrevious);
}

TEST_F(LoadedMainWindow, TheApproachDialogWordsItsTextsByTheFieldOfViewAndStoresOnOk) {
    const KxVec3 e{0, -5000, 1500}, d{0, 1, 0};
    Kxi_SetView(0, 0, &e, &d, 60, 0, 3000, "現在の視点");
    Animation().Walk.g_WalkTestMode = 0;
    Animation().Walk.g_WalkTestRange1 = 600;
    Animation().Walk.g_WalkTestRange2 = 500;
    QString line1, line2;
    {
        ui::ScopedModalRunner runner([&](QDialog& dlg) {
            line1 = dlg.findChild<QLabel*>("Label1(1)")->text();
            line2 = dlg.findChild<QLabel*>("Label1(2)")->text();
            dlg.findChild<QRadioButton*>("Option1(1)")->setChecked(true);
            dlg.findChild<QLineEdit*>("Text1(0)")->setText(QStringLiteral("abc"));
            dlg.findChild<QLineEdit*>("Text1(1)")->setText(QStringLiteral("700"));
            dlg.findChild<QPushButton*>("CancelButton")->click();
            return 0;
        });
        WalkRangeForm::Execute();
    }
    EXPECT_EQ(line1, QStringLiteral("/tan(60ﾟ/2)=866 mmまで近づく"));
    EXPECT_EQ(line2, QStringLiteral("目線高さ/tan(60ﾟ/2)mm まで近づく"));
    EXPECT_EQ(Animation().Walk.g_WalkTestMode, 0) << "Cancel changes nothing";
    EXPECT_EQ(Animation().Walk.g_WalkTestRange2, 500);
    ui::ScopedModalRunner runner([&](QDialog& dlg) {
        dlg.findChild<QRadioButton*>("Option1(1)")->setChecked(true);
        dlg.findChild<QLineEdit*>("Text1(0)")->setText(QStringLiteral("abc"));
        dlg.findChild<QLineEdit*>("Text1(1)")->setText(QStringLiteral("700.4"));
        line1 = dlg.findChild<QLabel*>("Label1(1)")->text();
        dlg.findChild<QPushButton*>("OKButton")->click();
        return 1;
    });
    WalkRangeForm::Execute();
    EXPECT_EQ(line1, QStringLiteral("/tan(60ﾟ/2)=1213 mmまで近づく")) << "follows the typing";
    EXPECT_EQ(Animation().Walk.g_WalkTestMode, 1);
    EXPECT_EQ(Animation().Walk.g_WalkTestRange1, 0) << "no number gives 0";
    EXPECT_FLOAT_EQ(Animation().Walk.g_WalkTestRange2, 700.4f) << "kept with its fraction";
    // The next opening shows the single values in their general form: seven digits at most.
    QString shown0, shown1;
    ui::ScopedModalRunner again([&](QDialog& dlg) {
        shown0 = dlg.findChild<QLineEdit*>("Text1(0)")->text();
        shown1 = dlg.findChild<QLineEdit*>("Text1(1)")->text();
        dlg.findChild<QPushButton*>("CancelButton")->click();
        return 0;
    });
    WalkRangeForm::Execute();
    EXPECT_EQ(shown0, QStringLiteral("0"));
    EXPECT_EQ(shown1, QStringLiteral("700.4"));
}

int32_t StoredPlayNow() {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    int32_t v = -1;
    Kxi_RegGetValueLong(key, "LinePathPlayNow", &v);
    Kxi_RegCloseKey(key);
    return v;
}

// The eye-height dialog after a path was drawn on the plan: the walk method picks the preset,
// the height is checked on Enter (either Enter key, which stays in the box) and on OK, and
// closing from the title bar takes the height but plays nothing.
TEST_F(LoadedMainWindow, ThePathPlayDialogChecksTheHeightAndPlaysOnlyAfterOk) {
    std::vector<std::string> titles;
    platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& r) {
        titles.push_back(r.title);
        return platform::IDOK;
    });
    const int16_t method = Animation().CurrentWalkMethod;
    struct Case {
        const char* what;
        int16_t method;
        int option;
        bool editable;
    };
    for (const Case& c : {Case{"walk", 0, 0, false}, Case{"child", 4, 1, false},
                          Case{"fly", 2, 2, true}}) {
        Animation().CurrentWalkMethod = c.method;
        QString shown;
        int checked = -1;
        bool editable = false;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            for (int i = 0; i < 3; ++i)
                if (d.findChild<QRadioButton*>(QStringLiteral("TallOption(%1)").arg(i))->isChecked())
                    checked = i;
            auto* tall = d.findChild<QLineEdit*>("TallText");
            shown = tall->text();
            editable = tall->isEnabled();
            d.findChild<QPushButton*>("OKCmd")->click();
            return 1;
        });
        float eye = 0;
        int16_t result = -1;
        Viw_LinePathPlayForm::Execute(eye, result);
        EXPECT_EQ(checked, c.option) << c.what;
        EXPECT_EQ(editable, c.editable) << c.what;
        EXPECT_EQ(shown.toFloat(), Shell().WalkParameters[size_t(c.method)].EyeHeight) << c.what;
    }
    {
        // A height with a fraction shows every digit of the single, as the general form does.
        Animation().CurrentWalkMethod = 2;
        const float kept = Shell().WalkParameters[2].EyeHeight;
        Shell().WalkParameters[2].EyeHeight = 1234.567f;
        QString shown;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            shown = d.findChild<QLineEdit*>("TallText")->text();
            d.findChild<QPushButton*>("OKCmd")->click();
            return 1;
        });
        float eye = 0;
        int16_t result = -1;
        Viw_LinePathPlayForm::Execute(eye, result);
        EXPECT_EQ(shown, QStringLiteral("1234.567"));
        Shell().WalkParameters[2].EyeHeight = kept;
    }

    // Any height: 300 is put back to 400 with the range message; a valid height and the keypad's
    // Enter stay in the dialog; the title bar then closes it with that height and no playing.
    std::vector<QString> texts;
    bool openAfterEnter = false;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto* tall = d.findChild<QLineEdit*>("TallText");
        auto* now = d.findChild<QCheckBox*>("PlayNowCheck");
        if (!now->isChecked())
            now->click();
        tall->setText(QStringLiteral("300"));
        QTest::keyClick(tall, Qt::Key_Return);
        texts.push_back(tall->text());
        tall->setText(QStringLiteral("1600"));
        QTest::keyClick(tall, Qt::Key_Enter, Qt::KeypadModifier);
        texts.push_back(tall->text());
        openAfterEnter = Forms::Find(QStringLiteral("Viw_LinePathPlayForm")) != nullptr;
        d.close();
        return 0;
    });
    float eye = 0;
    int16_t result = -1;
    Viw_LinePathPlayForm::Execute(eye, result);
    EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("400"), QStringLiteral("1600")}));
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.front(), "入力値範囲オーバー");
    EXPECT_TRUE(openAfterEnter) << "the keypad's Enter pressed OK";
    float mm = 1600;
    EXPECT_FLOAT_EQ(eye, QW_MAIN::ToDisplayUnit(mm));
    EXPECT_EQ(result, 0) << "closed from the title bar";
    EXPECT_EQ(StoredPlayNow(), 1);

    // In centimetres the walk's eye height (kept in millimetres, 1500) is shown as 1500 mm, the
    // child's preset (800) too, and the height comes back in centimetres.
    Kxi_SetUnit(1);
    Animation().CurrentWalkMethod = 0;
    auto& walk = Shell().WalkParameters[0];
    auto& child = Shell().WalkParameters[4];
    const float walkKept = walk.EyeHeight, childKept = child.EyeHeight;
    QW_MAIN::LoadWalkParameters();
    std::vector<QString> shownInCm;
    ui::ScopedModalRunner inCm([&](QDialog& d) {
        auto* tall = d.findChild<QLineEdit*>("TallText");
        shownInCm.push_back(tall->text());
        d.findChild<QRadioButton*>(QStringLiteral("TallOption(1)"))->click();
        shownInCm.push_back(tall->text());
        d.findChild<QPushButton*>("OKCmd")->click();
        return 1;
    });
    Viw_LinePathPlayForm::Execute(eye, result);
    walk.EyeHeight = walkKept;
    child.EyeHeight = childKept;
    Kxi_SetUnit(0);
    EXPECT_EQ(shownInCm, (std::vector<QString>{QStringLiteral("1500"), QStringLiteral("800")}));
    EXPECT_FLOAT_EQ(eye, 80);

    // Choosing "任意の高さ" over a height with a fraction keeps that height, rounded, as the one
    // a text that is no number is put back to.
    {
        Animation().CurrentWalkMethod = 2;
        auto& fly = Shell().WalkParameters[2];
        const float flyKept = fly.EyeHeight;
        fly.EyeHeight = 1234.567f;
        QString putBack;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto* tall = d.findChild<QLineEdit*>("TallText");
            d.findChild<QRadioButton*>(QStringLiteral("TallOption(2)"))->click();
            tall->setText(QStringLiteral("高い"));
            QTest::keyClick(tall, Qt::Key_Return);
            putBack = tall->text();
            d.findChild<QPushButton*>("OKCmd")->click();
            return 1;
        });
        Viw_LinePathPlayForm::Execute(eye, result);
        fly.EyeHeight = flyKept;
        EXPECT_EQ(putBack, QStringLiteral("1235"));
    }
    Animation().CurrentWalkMethod = method;
}

KxVec3 Eye(KxVec3* dir = nullptr) {
    const tessaline::testing::CurrentCamera camera = tessaline::testing::ReadCurrentCamera();
    if (dir)
        *dir = camera.dir;
    return camera.eye;
}

TEST_F(LoadedMainWindow, TheNumericDialogChecksItsFieldsPreviewsAndCancelsBack) {
    const KxVec3 e{100, -5000, 1500}, d{0, 1, 0};
    Kxi_SetView(0, 0, &e, &d, 60, 0, 3000, "現在の視点");
    KxVec3 centre{12, 34, 0};
    Kxi_SetTheCenter(&centre);
    Kxi_SetUnitFactor(7.5f);
    std::vector<std::string> warnings;
    platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& r) {
        warnings.push_back(r.text);
        return platform::IDOK;
    });
    Viw_NumericForm::ShowForm();
    Viw_NumericForm* f = Viw_NumericForm::InstanceIfLoaded();
    ASSERT_TRUE(f);
    EXPECT_EQ(Parts().OpenViewDialogKind, 1);
    // OK looks like the default, not the first button (登録), and Enter presses it.
    EXPECT_EQ(f->DefaultButton(), f->OKCmd);
    EXPECT_EQ(tltest::DrawnDefaultButton(*f), f->OKCmd);
    EXPECT_TRUE(f->ViewDataText(4).text().trimmed().startsWith(QStringLiteral("-2000")))
        << "look-at y: " << f->ViewDataText(4).text().toStdString();
    f->ViewDataText(6).setText(QStringLiteral("200"));
    f->ViewDataText(7).setText(QStringLiteral("-100"));
    f->ViewDataText(0).setText(QStringLiteral("abc"));
    // Enter in a field checks the numbers and keeps the dialog open.
    f->ViewDataText(6).setFocus();
    QTest::keyClick(&f->ViewDataText(6), Qt::Key_Return);
    EXPECT_TRUE(Viw_NumericForm::IsLoaded());
    EXPECT_EQ(tltest::DrawnDefaultButton(*f), f->OKCmd) << "the field read, OK is the default";
    EXPECT_EQ(f->ViewDataText(6).text().trimmed(), QStringLiteral("179.00"));
    EXPECT_EQ(f->ViewDataText(7).text().trimmed(), QStringLiteral("-90.00"));
    EXPECT_EQ(f->ViewDataText(0).text(), QStringLiteral("100.0"))
        << "the previous x in the unit's format";
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0].find("入力値は "), 0u);

    // A preview moves the camera; Cancel brings back the camera, the plan centre and the zoom.
    f->ViewDataText(1).setText(QStringLiteral("-8000"));
    f->PreviewCmd_Click();
    EXPECT_NEAR(Eye().y, -8000, 1e-2);
    f->CancelCmd_Click();
    EXPECT_FALSE(Viw_NumericForm::IsLoaded());
    EXPECT_NEAR(Eye().y, -5000, 1e-2);
    KxVec3 c{};
    float zoom = 0;
    Kxi_GetTheCenter(&c);
    Kxi_GetUnitFactor(&zoom);
    EXPECT_FLOAT_EQ(c.x, 12);
    EXPECT_FLOAT_EQ(c.y, 34);
    EXPECT_FLOAT_EQ(zoom, 7.5f);
    EXPECT_EQ(Parts().OpenViewDialogKind, 0);
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("ViewEasySetMenu")).Enabled());
}

// From the numeric dialog, Overwrite under a name no view has yet writes the numbers over the
// view chosen in the dialog's list and gives it the new name.
TEST_F(LoadedMainWindow, TheNumericDialogGoesWithAMinimisedMainWindow) {
    Viw_NumericForm::ShowForm();
    Viw_NumericForm* f = Viw_NumericForm::InstanceIfLoaded();
    ASSERT_TRUE(f && f->isVisible());
    MainWindowForm::Instance().setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(f->isVisible());
    MainWindowForm::Instance().setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(f->isVisible());
    f->CancelCmd_Click();
    ASSERT_FALSE(Viw_NumericForm::IsLoaded());
}

TEST_F(LoadedMainWindow, OverwriteFromTheNumericDialogRenamesTheViewChosenInItsList) {
    const KxVec3 e{0, -5000, 1500}, d{0, 1, 0};
    Kxi_SetView(0, 0, &e, &d, 60, 0, 3000, "現在の視点");
    const int32_t hall = Kxi_CreateView(1);
    Kxi_SetView(1, hall, &e, &d, 60, 0, 3000, "玄関");
    Viw_NumericForm::ShowForm();
    Viw_NumericForm& f = *Viw_NumericForm::InstanceIfLoaded();
    ASSERT_EQ(f.ViewNameCombo->count(), 2);
    f.ViewNameCombo->setCurrentIndex(1);
    f.ViewNameCombo_Click();
    f.ViewDataText(0).setText(QStringLiteral("1200"));
    f.ViewNameCombo->setEditText(QStringLiteral("廊下"));
    int shown = 0;
    {
        ui::ScopedModalRunner naming([&](QDialog& dlg) {
            ++shown;
            auto* overwrite = dlg.findChild<QPushButton*>("OverwriteCmd");
            EXPECT_TRUE(overwrite->isEnabled());
            overwrite->click();
            return 1;
        });
        f.RegisterCmd_Click();
    }
    ASSERT_EQ(shown, 1);
    KxVec3 re{}, rd{};
    float fov = 0, bank = 0, dist = 0;
    char name[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetView(1, hall, &re, &rd, &fov, &bank, &dist, name);
    EXPECT_STREQ(name, "廊下");
    EXPECT_NEAR(re.x, 1200, 1e-2) << "the typed eye";
    f.CancelCmd_Click();
}

// The camera-drag switch forced (how 2) reaches the check box of the numeric dialog when that is
// the open viewpoint dialog; from a check box (how 1) with the value unchanged it touches nothing.
TEST_F(LoadedMainWindow, TheCameraDragSwitchIsMirroredOnTheOpenNumericDialog) {
    Viw_NumericForm::ShowForm();
    Viw_NumericForm* f = Viw_NumericForm::InstanceIfLoaded();
    ASSERT_TRUE(f);
    ASSERT_EQ(Parts().OpenViewDialogKind, 1);
    VIW_MAIN::SetCameraDragMode(0, 2);
    EXPECT_FALSE(f->CameraModeCheck->isChecked());
    VIW_MAIN::SetCameraDragMode(-1, 2);
    EXPECT_TRUE(f->CameraModeCheck->isChecked());
    f->CameraModeCheck->setChecked(false);
    VIW_MAIN::SetCameraDragMode(-1, 1);
    EXPECT_FALSE(f->CameraModeCheck->isChecked()) << "an unchanged value leaves the box alone";
    EXPECT_EQ(VIW_MAIN::GetCameraDragMode(), -1);
    // A click on the box itself turns the switch off.
    QTest::mouseClick(f->CameraModeCheck, Qt::LeftButton);
    ASSERT_TRUE(f->CameraModeCheck->isChecked());
    QTest::mouseClick(f->CameraModeCheck, Qt::LeftButton);
    EXPECT_EQ(VIW_MAIN::GetCameraDragMode(), 0);
    // Asked any other way, the switch is stored and the box is left as it is.
    VIW_MAIN::SetCameraDragMode(-1, 3);
    EXPECT_EQ(VIW_MAIN::GetCameraDragMode(), -1);
    EXPECT_FALSE(f->CameraModeCheck->isChecked());
    f->CancelCmd_Click();
    VIW_MAIN::SetCameraDragMode(-1, 2);
}

TEST_F(LoadedMainWindow, TheNumericDialogRegistersItsNumbersAndAppliesAChosenView) {
    const KxVec3 e{0, -5000, 1500}, d{0, 1, 0};
    Kxi_SetView(0, 0, &e, &d, 60, 0, 3000, "現在の視点");
    Viw_NumericForm::ShowForm();
    Viw_NumericForm& f = *Viw_NumericForm::InstanceIfLoaded();
    f.ViewDataText(0).setText(QStringLiteral("2500"));
    f.ViewNameCombo->setEditText(QStringLiteral("数値の視点"));
    {
        ui::ScopedModalRunner naming([](QDialog& dlg) {
            EXPECT_EQ(dlg.findChild<QLineEdit*>("NameText")->text(), QStringLiteral("数値の視点"));
            dlg.findChild<QPushButton*>("NewCmd")->click();
            return 1;
        });
        f.RegisterCmd_Click();
    }
    ASSERT_EQ(f.ViewNameCombo->count(), 2);
    EXPECT_EQ(f.ViewNameCombo->itemText(1), QStringLiteral("数値の視点"));
    KxVec3 re{}, rd{};
    float fov = 0, bank = 0, dist = 0;
    char name[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetView(1, f.ViewNameCombo->itemData(1).toInt(), &re, &rd, &fov, &bank, &dist, name);
    EXPECT_NEAR(re.x, 2500, 1e-2) << "the typed eye, not the camera's";

    Kxi_SetView(0, 0, &e, &d, 60, 0, 3000, "現在の視点");
    f.ViewNameCombo->setCurrentIndex(1);
    f.ViewNameCombo_Click();
    EXPECT_NEAR(Eye().x, 2500, 1e-2) << "choosing a registered view applies it";
    EXPECT_TRUE(f.DeleteCmd->isEnabled());
    f.DeleteCmd_Click();
    EXPECT_EQ(f.ViewNameCombo->count(), 1);
    f.OKCmd_Click();
    EXPECT_FALSE(Viw_NumericForm::IsLoaded());

    // Below the top level the names stay out of reach.
    CurrentSelection().LevelPart = 1;
    Viw_NumericForm::ShowForm();
    EXPECT_FALSE(Viw_NumericForm::InstanceIfLoaded()->RegisterCmd->isEnabled());
    EXPECT_FALSE(Viw_NumericForm::InstanceIfLoaded()->ViewNameCombo->isEnabled());
    Viw_NumericForm::InstanceIfLoaded()->CloseWindow();
    CurrentSelection().LevelPart = 0;
}

} // namespace
