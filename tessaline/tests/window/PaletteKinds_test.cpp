// The palette kind switch on the real window over the sample library: the style palettes show
// their own panel with the recommendation list, the colour and texture panels their eyedropper
// picture and the texture panel its property-view box as the user left it, the light palette
// its own banner, and a material drop kept for its range ends with the palette it came from.
#include "PaletteWindow.h"
#include "RealWindowTest.h"
#include "../shell/EngineScene.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"

#include "animation/AnimationState.h"
#include "animation/WalkState.h"
#include "materials/DragDropMat.h"
#include "materials/FamilyCombos.h"
#include "materials/PaletteDropHooks.h"
#include "materials/MainWindow_navi.h"
#include "materials/MaterialsState.h"
#include "materials/NaviModes.h"
#include "materials/PaletteDrag.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/MainWindow_state.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/pictures.h"

#include <controls/CMB3DCR3.h>
#include <controls/SCL3DCR.h>
#include <controls/ImageControl.h>
#include <controls/Tab3DCR3.h>
#include <qtforms/PictureBox.h>
#include <tlos/registry.h>

#include <gtest/gtest.h>
#include <kx3d/kx3d.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <qtforms/MenuItem.h>
#include <QTest>

using namespace tessaline;

namespace {

using e2e::Press;

using PaletteKinds = e2e::SampleWindowTest;

TEST_F(PaletteKinds, StylePalettesShowTheirOwnPanelBesideTheirTabs) {
    MainWindowControls& c = MainWindow::Controls();
    Press(&c.TabStrip1(2), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Textures);
    ASSERT_TRUE(c.Pic_SEL(1).isVisible());
    MainWindow::Mai_SelectNavi(QStringLiteral("INMT_ALLC"), false);
    ASSERT_EQ(Shell().PaletteType, PaletteKind::InteriorPack);
    EXPECT_TRUE(c.Pic_SEL(3).isVisible());
    for (int16_t i = 0; i <= 2; ++i)
        EXPECT_FALSE(c.Pic_SEL(i).isVisible()) << i;
    ASSERT_TRUE(c.FamilyComboChg);
    EXPECT_TRUE(c.FamilyComboChg->isVisible());
    EXPECT_EQ(c.Picture1->x(), c.Pic_SEL(3).x() + c.Pic_SEL(3).width());
    EXPECT_EQ(c.TabStrip2(4).x(), c.Picture1->x());
    // The lights and backgrounds keep the panel without the family list, with their undo button.
    MainWindow::Mai_SelectNavi(QStringLiteral("IMAG_PERS"), false);
    ASSERT_EQ(Shell().PaletteType, PaletteKind::LightAndBackPack);
    EXPECT_TRUE(c.Pic_SEL(3).isVisible());
    EXPECT_FALSE(c.FamilyComboChg->isVisible());
    ASSERT_TRUE(c.LightAndBackUndoButton);
    EXPECT_TRUE(c.LightAndBackUndoButton->isVisible());
    // Back on the textures, only their own panel.
    Press(&c.TabStrip1(2), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Textures);
    EXPECT_TRUE(c.Pic_SEL(1).isVisible());
    EXPECT_FALSE(c.Pic_SEL(3).isVisible());
    EXPECT_FALSE(c.LightAndBackUndoButton->isVisible());
    e2e::QuitRealWindow();
}

// A file fetched into the palette puts the family filter back to everything, though the window
// stays disabled until the new item is selected.
TEST_F(PaletteKinds, TheFamilyFilterGoesBackToEverythingWhileTheWindowIsDisabled) {
    QTemporaryDir common;
    ASSERT_TRUE(common.isValid());
    const char* dirs = "Software\\Vardello\\3D Tessalux\\Directories";
    const std::string before = platform::RegGetString(platform::HKEY_LOCAL_MACHINE, dirs, "CommonDataDir");
    platform::RegSetString(platform::HKEY_LOCAL_MACHINE, dirs, "CommonDataDir",
                           (common.path() + QLatin1Char('/')).toStdString());
    {
        QFile f(common.path() + QStringLiteral("/family.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Settings]\nVersion=1\n[Family.0]\nName=Hana\nStyleNum=1\nStyle=Modern\n");
    }
    struct Case {
        int16_t image;
        PaletteKind kind;
        controls::CMB3DCR3* combo;
    };
    MainWindowControls& c = MainWindow::Controls();
    for (const Case& k : {Case{1, PaletteKind::Parts, c.FamilyComboPrt},
                          Case{2, PaletteKind::Textures, c.FamilyComboTex}}) {
        Press(&c.TabStrip1(k.image), QPoint(5, 5));
        ASSERT_EQ(Shell().PaletteType, k.kind);
        ASSERT_EQ(k.combo->List(1), QStringLiteral("Hanaさんへのおすすめを表示"));
        k.combo->ChooseEntry(1);
        ASSERT_EQ(MainWindow::LoadSelectedFamily(), QStringLiteral("Hana"));
        MainWindow::form().setEnabled(false);
        MainWindow::ResetFamilyFilter(k.kind);
        MainWindow::form().setEnabled(true);
        EXPECT_EQ(k.combo->ListIndex(), 0) << k.image;
        EXPECT_EQ(Materials().familyEntry, 0) << k.image;
        EXPECT_EQ(MainWindow::LoadSelectedFamily(), QStringLiteral("すべて")) << k.image;
    }
    platform::RegSetString(platform::HKEY_LOCAL_MACHINE, dirs, "CommonDataDir", before);
    e2e::QuitRealWindow();
}

TEST_F(PaletteKinds, MaterialPanelsShowTheEyedropperAndThePropertyViewBox) {
    MainWindowControls& c = MainWindow::Controls();
    const QImage eyedropper = QW_MAIN::LoadPictureIfExists(KxRegist().ProgramDir() +
                                                           QStringLiteral("bitmap/txr_palspur.bmp"))
                                  .toImage();
    ASSERT_FALSE(eyedropper.isNull());
    Press(&c.TabStrip1(3), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Colours);
    EXPECT_EQ(c.WebExecCmd(0).pixmap().toImage(), eyedropper);
    Press(&c.TabStrip1(2), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Textures);
    EXPECT_EQ(c.WebExecCmd(1).pixmap().toImage(), eyedropper);
    // The property view is on at the first start; the box says so, and the flag the drags read.
    EXPECT_TRUE(c.PalTexCheck(1).isChecked());
    EXPECT_EQ(Materials().PalPropertyView, -1);
    // Unticked by the user, it stays so when the palette is shown again.
    QTest::mouseClick(&c.PalTexCheck(1), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    ASSERT_FALSE(c.PalTexCheck(1).isChecked());
    Press(&c.TabStrip1(1), QPoint(5, 5));
    EXPECT_FALSE(c.PalTexCheck(2).isChecked());
    Press(&c.TabStrip1(2), QPoint(5, 5));
    EXPECT_FALSE(c.PalTexCheck(1).isChecked());
    EXPECT_EQ(Materials().PalPropertyView, 0);
    e2e::QuitRealWindow();
}

// With the eyedropper on, the colour and texture palettes shown show their eyedropper button
// pressed; with it off, raised.
TEST_F(PaletteKinds, TheEyedropperButtonShowsPressedWhileTheEyedropperIsOn) {
    MainWindowControls& c = MainWindow::Controls();
    const auto picture = [](const char* file) {
        return QW_MAIN::LoadPictureIfExists(KxRegist().ProgramDir() + QString::fromLatin1(file))
            .toImage();
    };
    const QImage pressed = picture("bitmap/txr_palspuc.bmp"), raised = picture("bitmap/txr_palspur.bmp");
    ASSERT_FALSE(pressed.isNull());
    ASSERT_NE(pressed, raised);
    Press(&c.TabStrip1(2), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Textures);
    Press(&c.WebExecCmd(1), QPoint(5, 5));
    ASSERT_EQ(Shell().CommandMode, CommandMode::Eyedropper);
    struct Row {
        int16_t image, button;
    };
    for (const Row& row : {Row{3, 0}, Row{2, 1}}) {
        Press(&c.TabStrip1(row.image), QPoint(5, 5));
        ASSERT_EQ(Shell().CommandMode, CommandMode::Eyedropper) << row.image;
        EXPECT_EQ(c.WebExecCmd(row.button).pixmap().toImage(), pressed) << row.image;
    }
    QW_UICTL::SetCommandMode(CommandMode::Select);
    Press(&c.TabStrip1(3), QPoint(5, 5));
    EXPECT_EQ(c.WebExecCmd(0).pixmap().toImage(), raised);
    e2e::QuitRealWindow();
}

// The caption beside a property-view box ticks or unticks it as the box itself would, and the
// choice is stored for the next start; a greyed box keeps its value.
TEST_F(PaletteKinds, ThePropertyViewCaptionsTickTheirBoxAndStoreIt) {
    MainWindowControls& c = MainWindow::Controls();
    const auto stored = [] {
        Kxi_RegSetDefaultRoot(1);
        const int32_t key = Kxi_RegOpenKey("PropView");
        int32_t value = -7;
        Kxi_RegGetValueLong(key, "PropView", &value);
        Kxi_RegCloseKey(key);
        return value;
    };
    Press(&c.TabStrip1(1), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Parts);
    ASSERT_TRUE(c.PalTexCheck(2).isChecked());
    QLabel& caption = c.TexSubLabel(2);
    // A press carried off the caption before the release is no click: the box and the stored
    // value stay.
    const int32_t before = stored();
    QTest::mousePress(&caption, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    QTest::mouseRelease(&caption, Qt::LeftButton, Qt::NoModifier,
                        QPoint(4, caption.height() + 12));
    EXPECT_TRUE(c.PalTexCheck(2).isChecked()) << "after a press carried off";
    EXPECT_EQ(stored(), before) << "after a press carried off";
    // The right button clicks nothing.
    QTest::mouseClick(&caption, Qt::RightButton, Qt::NoModifier, QPoint(4, 4));
    EXPECT_TRUE(c.PalTexCheck(2).isChecked()) << "after a right click";
    EXPECT_EQ(stored(), before) << "after a right click";
    // A double click (press, release, double click, release, as a widget is given it) is one
    // click: the box is unticked once, not ticked back.
    c.PalTexCheck(2).setChecked(true);
    QTest::mousePress(&caption, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    QTest::mouseRelease(&caption, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    QTest::mouseDClick(&caption, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    QTest::mouseRelease(&caption, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    EXPECT_FALSE(c.PalTexCheck(2).isChecked()) << "after a double click";
    EXPECT_EQ(stored(), 0) << "after a double click";
    QTest::mouseClick(&caption, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    ASSERT_TRUE(c.PalTexCheck(2).isChecked());
    QTest::mouseClick(&caption, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    EXPECT_FALSE(c.PalTexCheck(2).isChecked());
    EXPECT_EQ(Materials().PalPropertyView, 0);
    EXPECT_EQ(stored(), 0);
    QTest::mouseClick(&caption, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    EXPECT_TRUE(c.PalTexCheck(2).isChecked());
    EXPECT_EQ(Materials().PalPropertyView, -1);
    EXPECT_EQ(stored(), 1);
    c.PalTexCheck(2).setCheckState(Qt::PartiallyChecked);
    QTest::mouseClick(&caption, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    EXPECT_EQ(c.PalTexCheck(2).checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(Materials().PalPropertyView, -1) << "a greyed box runs no handler of its own";
    EXPECT_EQ(stored(), 2);
    e2e::QuitRealWindow();
}

// Showing a palette sets its property-view box to the flag; a box that already shows it is not
// clicked, so the stored value stays as it was written last.
TEST_F(PaletteKinds, APropertyViewBoxThatAlreadyShowsTheFlagIsNotClickedAgain) {
    MainWindowControls& c = MainWindow::Controls();
    const auto storedValue = [](int32_t* set) {
        Kxi_RegSetDefaultRoot(1);
        const int32_t key = Kxi_RegOpenKey("PropView");
        int32_t value = -7;
        if (set)
            Kxi_RegSetValueLong(key, "PropView", *set);
        else
            Kxi_RegGetValueLong(key, "PropView", &value);
        Kxi_RegCloseKey(key);
        return value;
    };
    Press(&c.TabStrip1(1), QPoint(5, 5));
    Press(&c.TabStrip1(2), QPoint(5, 5));
    ASSERT_TRUE(c.PalTexCheck(1).isChecked());
    ASSERT_TRUE(c.PalTexCheck(2).isChecked());
    ASSERT_EQ(storedValue(nullptr), 1);
    int32_t elsewhere = 0;
    storedValue(&elsewhere);
    for (int16_t image : {1, 2, 1}) {
        Press(&c.TabStrip1(image), QPoint(5, 5));
        EXPECT_EQ(storedValue(nullptr), 0) << "kind image " << image;
    }
    EXPECT_EQ(Materials().PalPropertyView, -1);
    // A box that shows another value is set and clicked: the flag and the stored value follow.
    c.PalTexCheck(1).setChecked(false);
    Press(&c.TabStrip1(2), QPoint(5, 5));
    EXPECT_TRUE(c.PalTexCheck(1).isChecked());
    EXPECT_EQ(storedValue(nullptr), 1);
    EXPECT_EQ(Materials().PalPropertyView, -1);
    e2e::QuitRealWindow();
}

TEST_F(PaletteKinds, TheWalkPaletteNamesTheWalkOnTheNavigationPanel) {
    MainWindowControls& c = MainWindow::Controls();
    Press(&c.TabStrip1(1), QPoint(5, 5));
    ASSERT_NE(MainWindow::Mai_GetCurrentNavi(), QStringLiteral("WALK_WALK"));
    Press(&c.TabStrip1(4), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Walk);
    EXPECT_EQ(MainWindow::Mai_GetCurrentNavi(), QStringLiteral("WALK_WALK"));
    Press(&c.TabStrip1(1), QPoint(5, 5));
    EXPECT_EQ(Shell().PaletteType, PaletteKind::Parts);
    // Back on a material palette, the scroll bar starts at the foot of the tab strip, a little
    // above the thumbnails.
    EXPECT_EQ(c.VScroll1->y(), c.TabStrip2(0).height() - 4);
    EXPECT_EQ(c.VScroll1->height(), c.Picture1->height() + 3);
    e2e::QuitRealWindow();
}

// The walk controls on the walk palette follow whether the model holds a walk path: with none
// they are off and no path of before stays chosen; with one they are on again.
TEST_F(PaletteKinds, TheWalkControlsFollowWhetherAWalkPathExists) {
    MainWindowControls& c = MainWindow::Controls();
    char name[512] = {};
    // Every walk path goes, the walk round that an opened model gets too.
    for (int32_t v = Kxi_GetViewNameTop(2, name); v != -1; v = Kxi_GetViewNameTop(2, name))
        ASSERT_GE(Kxi_DeleteLead(v), 0);
    ASSERT_EQ(Kxi_GetViewNameTop(2, name), -1);
    QWidget* const walk[] = {c.PlayCmd, c.RewCmd, c.CueCmd, MainWindowForm::Instance().WalkNameCombo};
    for (QWidget* w : walk) {
        ASSERT_TRUE(w);
        w->setEnabled(true);
    }
    Animation().PathPointCount = 7;
    Animation().PlayPathIndex = 3;
    Animation().PathTotalTime = 12.5;
    Press(&c.TabStrip1(1), QPoint(5, 5));
    Press(&c.TabStrip1(4), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Walk);
    for (QWidget* w : walk)
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(Animation().PathPointCount, 0);
    EXPECT_EQ(Animation().PlayPathIndex, -1);
    // No path is selected for playing: none of its length is left for the play slider.
    EXPECT_EQ(Animation().PathTotalTime, 0);
    // A walk path again: the controls come back on the next showing.
    ASSERT_GE(Kxi_CreateLead(), 0);
    ASSERT_NE(Kxi_GetViewNameTop(2, name), -1);
    Press(&c.TabStrip1(1), QPoint(5, 5));
    Press(&c.TabStrip1(4), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Walk);
    for (QWidget* w : walk)
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("AutoPlayMenu")).Enabled());
    e2e::QuitRealWindow();
}

// Showing the walk palette from another kind lists the model's walk paths anew in both lists and
// takes the first for playing; laying the walk palette out again
// (kind 0) leaves the lists and the choice as they are.
TEST_F(PaletteKinds, TheWalkPaletteListsTheWalkPathsAnewWithTheFirstChosen) {
    MainWindowControls& c = MainWindow::Controls();
    char name[512] = {};
    for (int32_t v = Kxi_GetViewNameTop(2, name); v != -1; v = Kxi_GetViewNameTop(2, name))
        ASSERT_GE(Kxi_DeleteLead(v), 0);
    using tessaline::testing::MakeWalkPath;
    const int32_t first = MakeWalkPath({100, 200, 1500}, "朝");
    const int32_t second = MakeWalkPath({1000, 2000, 1500}, "夕");
    Press(&c.TabStrip1(4), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Walk);
    QComboBox* hidden = MainWindowForm::Instance().WalkNameCombo;
    ASSERT_TRUE(hidden);
    // The user plays the second path; a third comes into the model while another kind is shown.
    MainWindow::ReplaceCombBox(second);
    ASSERT_EQ(Animation().PlayPathIndex, second);
    Press(&c.TabStrip1(1), QPoint(5, 5));
    const int32_t third = MakeWalkPath({3000, 100, 1500}, "夜");
    Press(&c.TabStrip1(4), QPoint(5, 5));
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Walk);
    ASSERT_EQ(hidden->count(), 3);
    ASSERT_EQ(c.WalkNameComboNew->ListCount(), 3);
    const int32_t ids[] = {first, second, third};
    const char* names[] = {"朝", "夕", "夜"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(hidden->itemData(i).toInt(), ids[i]) << i;
        EXPECT_EQ(hidden->itemText(i), QString::fromUtf8(names[i])) << i;
        EXPECT_EQ(c.WalkNameComboNew->List(int16_t(i)), QString::fromUtf8(names[i])) << i;
    }
    EXPECT_EQ(hidden->currentIndex(), 0);
    EXPECT_EQ(c.WalkNameComboNew->ListIndex(), 0);
    EXPECT_EQ(Animation().PlayPathIndex, first);
    EXPECT_NE(Ui().ControlEventsEnabled, 0);
    // Laid out again, the walk palette keeps the choice and the lists.
    MainWindow::ReplaceCombBox(third);
    ASSERT_GE(Kxi_DeleteLead(second), 0);
    MainWindow::Pal_ChangePalette(PaletteRequest::Current);
    EXPECT_EQ(hidden->count(), 3);
    EXPECT_EQ(Animation().PlayPathIndex, third);
    // The refill ends with the change handlers on, whatever they were when it began.
    Press(&c.TabStrip1(1), QPoint(5, 5));
    Ui().ControlEventsEnabled = 0;
    MainWindow::Pal_ChangePalette(PaletteRequest::Walk);
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Walk);
    EXPECT_NE(Ui().ControlEventsEnabled, 0);
    e2e::QuitRealWindow();
}

TEST_F(PaletteKinds, TheLightPaletteShowsItsOwnBanner) {
    MainWindowControls& c = MainWindow::Controls();
    e2e::SetEnvironmentValue("ICDiagGuideNoMoreShow", 1);
    MainWindow::Mai_SelectNavi(QStringLiteral("DIAG_SUNY"), false);
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Daylight);
    auto banner = [](const char* name) {
        return QW_MAIN::LoadPictureIfExists(KxRegist().ProgramDir() + QStringLiteral("bitmap/") +
                                            QString::fromLatin1(name))
            .toImage();
    };
    ASSERT_FALSE(banner("PalExmtSuny0.bmp").isNull());
    ASSERT_EQ(c.ExterPaletteImage(0).pixmap().toImage(), banner("PalExmtSuny0.bmp"));
    MainWindow::Mai_SelectNavi(QStringLiteral("IMAG_LIGT"), false);
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Lights);
    EXPECT_EQ(c.ExterPaletteImage(0).pixmap().toImage(), banner("PalExmtLigt0.bmp"));
    EXPECT_EQ(c.ExterPaletteImage(1).pixmap().toImage(), banner("PalExmtLigt1.bmp"));
    e2e::QuitRealWindow();
}

TEST_F(PaletteKinds, AKeptMaterialDropEndsWithItsPalette) {
    MainWindowControls& c = MainWindow::Controls();
    DragDropMat& mat = MaterialDrag();
    ASSERT_TRUE(mat.ModeEnabled());
    auto keepADrop = [&mat](int32_t type) {
        mat.SetMaterialType(type);
        mat.SetDropInfoEnabled(true);
    };
    struct Step {
        int16_t picture;  // the kind picture pressed: 1 parts, 2 textures, 3 colours
        int32_t material; // the drop kept before the press, 0 none
        bool kept;
    };
    // A texture drop ends when the parts are shown; a colour drop when the textures are.
    for (const Step k : {Step{2, 0, false}, Step{1, 1, false}, Step{3, 0, false},
                         Step{2, 2, false}}) {
        if (k.material != 0)
            keepADrop(k.material);
        Press(&c.TabStrip1(k.picture), QPoint(5, 5));
        EXPECT_EQ(mat.DropInfoEnabled(), k.kept) << k.picture;
    }
    // Laying out the colours again keeps the colour drop; the textures' layout again ends theirs.
    Press(&c.TabStrip1(3), QPoint(5, 5));
    keepADrop(2);
    MainWindow::Pal_ChangePalette(PaletteRequest::Current);
    EXPECT_TRUE(mat.DropInfoEnabled());
    Press(&c.TabStrip1(2), QPoint(5, 5));
    keepADrop(1);
    MainWindow::Pal_ChangePalette(PaletteRequest::Current);
    EXPECT_FALSE(mat.DropInfoEnabled());
    mat.Reset();
    e2e::QuitRealWindow();
}

} // namespace
