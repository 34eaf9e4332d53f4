/*
 * Checks the main window's palettes, navigation strip and pane captions as they stand after the
 * load, then how they react to palette switches, resizes, playback and changed picture folders.
 * The tests run on the LoadedMainWindow fixture and reach controls in two ways: by object name
 * through a recursive search of the form, or through the members of MainWindow::Controls(). Tables
 * hold the expected parents, rectangles and visibility, and a loop compares them with the live
 * widgets. State outside the window takes part too: the shell's palette kinds, the materials' tab
 * flags and the stored program folder, which the folded strip test writes back at its end.
 */
#include "MainWindowFixture.h"

#include "app/MainWindow_palettes.h"
#include "app/MainWindow_runtime.h"
#include "materials/MainWindow_navi.h"
#include "materials/MaterialsState.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/KxRegistClass.h"
#include "view/MainWindow_view.h"
#include "ui/NaviInfoClass.h"
#include "ui/PaletteClass.h"
#include "ui/QW_UICTL_modes.h"

#include <controls/Bar3DCR3.h>
#include <controls/CMB3DCR3.h>
#include <controls/ImageControl.h>
#include <controls/SCL3DCR.h>
#include <controls/Tab3DCR3.h>
#include <lighting/LightViewControl.h>
#include <output/ArrangePaletteControl.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_error.h>
#include <qtforms/rt_msgbox.h>
#include <tlos/msgbox.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

// Searches all descendants of the form, not only its direct children, and gives null when no
// widget has the name. Elements of a control array carry their index in the object name, as in
// "NaviImage(0)", so one lookup serves single controls and array elements alike.
QWidget* Named(const QString& name) {
    return MainWindow::form().findChild<QWidget*>(name);
}

// Boxes that name no title of their own carry the product name, never the program file's name.
TEST_F(LoadedMainWindow, BoxesWithoutATitleCarryTheProductName) {
    // Declared ahead of the responder because the lambda writes to it by reference. It starts
    // empty, so the comparison below also fails if no box request ever reaches the responder.
    std::string title;
    platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& q) {
        title = q.title;
        return platform::IDOK;
    });
    rt::MsgBox(QStringLiteral("設定できるフォルダ数は9個です。"), platform::MB_OK);
    EXPECT_EQ(title, "Tessalux");
}

// Compares only the immediate parent, so deeper nesting is covered by several rows:
// TexTileTipLabel stands in TexTileTipBase, that in Pic_SEL(1), and that in PalettePanel. A
// control moved into a new container needs its own row changed and a row for the container.
TEST_F(LoadedMainWindow, DesignedControlsStandUnderTheirParents) {
    struct Row {
        const char* control;
        const char* parent;
    };
    // The rows are independent and may stand in any order. The view bars do not simply follow
    // their index: 0 to 3 stand in the pane of the same number, 5 to 8 in the pane five lower
    // (ViewBar(7) in pane 2), and 4 shares pane 3 with 3 and 8.
    const Row rows[] = {
        {"NaviBaseButton", "NaviBase"},
        {"NaviImage(0)", "NaviBaseButton"},
        {"NaviImage(15)", "NaviBaseButton"},
        {"NaviBasePal", "NaviBase"},
        {"ModelingNavi(3)", "NaviBasePal"},
        {"NaviImage(16)", "NaviBasePal"},
        {"ViewBar(0)", "DrawAreaPicture(0)"},
        {"ViewBar(5)", "DrawAreaPicture(0)"},
        {"ViewBar(1)", "DrawAreaPicture(1)"},
        {"ViewBar(6)", "DrawAreaPicture(1)"},
        {"ViewBar(2)", "DrawAreaPicture(2)"},
        {"ViewBar(7)", "DrawAreaPicture(2)"},
        {"ViewBar(3)", "DrawAreaPicture(3)"},
        {"ViewBar(4)", "DrawAreaPicture(3)"},
        {"ViewBar(8)", "DrawAreaPicture(3)"},
        {"DrawAreaImage(2)", "DrawAreaPicture(2)"},
        {"Pic_SEL(0)", "PalettePanel"},
        {"Pic_SEL(3)", "PalettePanel"},
        {"ChangerPalImage", "Pic_SEL(3)"},
        {"WebExecCmd(2)", "Pic_SEL(3)"},
        {"ExterPaletteImage(1)", "ExterPalette"},
        {"TexTileTipLabel", "TexTileTipBase"},
        {"TexTileTipBase", "Pic_SEL(1)"},
        {"TexSliderImage", "TexTilePanel"},
        {"CmbTexObject(3)", "Pic_SEL(1)"},
        {"FavoriteCmd(1)", "Pic_SEL(1)"},
        {"PalTexCheck(2)", "Pic_SEL(2)"},
        {"FavoriteCmd(0)", "Pic_SEL(2)"},
        {"CmbColObject", "Pic_SEL(0)"},
        {"CmdColMak(2)", "Pic_SEL(0)"},
        {"Img(0)", "Picture1"},
        {"FName(0)", "Picture1"},
        {"VScroll1", "PalettePanel"},
        {"EnterTurnPoint", "ExterCtrl"},
        {"WalkSliderText(3)", "WalkPalettePanel"},
        {"WalkNameComboNew", "WalkPalette"},
        {"WalkJoyBtn(2)", "WalkPalette"},
        {"WalkSubPalette(2)", "WalkPalette"},
        {"WalkSubPalette(0)", "WalkPalettePanel"},
        {"WalkPaletteBtn(7)", "WalkPalettePanel"},
        {"MethodCombo(5)", "WalkPalettePanel"},
        {"TabStrip2(5)", "PalettePanel"},
        {"TabStrip1(4)", "PalettePanel"},
        {"PalTabImage", "PalettePanel"},
        {"Pic_SEL(1)", "PalettePanel"},
        {"Pic_SEL(2)", "PalettePanel"},
        {"ExterPalette", "PalettePanel"},
        {"Picture1", "PalettePanel"},
        {"ExterCtrl", "PalettePanel"},
        {"WalkPalettePanel", "PalettePanel"},
        {"DrawAreaImage(0)", "DrawAreaPicture(0)"},
        {"DrawAreaImage(3)", "DrawAreaPicture(3)"},
        {"SearchCmd(2)", "Pic_SEL(3)"},
        {"FavoriteCmd(2)", "Pic_SEL(3)"},
        {"ExterPaletteImage(0)", "ExterPalette"},
        {"PalTexCheck(0)", "Pic_SEL(1)"},
        {"PalTexCheck(1)", "Pic_SEL(1)"},
        {"TexTilePanel", "Pic_SEL(1)"},
        {"TexTileImage", "TexTilePanel"},
        {"CmdPathSet(0)", "Pic_SEL(1)"},
        {"CmdPathSet(1)", "Pic_SEL(1)"},
        {"TexSubLabel(0)", "Pic_SEL(1)"},
        {"TexSubLabel(1)", "Pic_SEL(1)"},
        {"PalTexCheckImage", "Pic_SEL(1)"},
        {"SearchCmd(1)", "Pic_SEL(1)"},
        {"WebExecCmd(1)", "Pic_SEL(1)"},
        {"TexPalImage", "Pic_SEL(1)"},
        {"TexSubLabel(2)", "Pic_SEL(2)"},
        {"SearchCmd(0)", "Pic_SEL(2)"},
        {"PartsPalImage", "Pic_SEL(2)"},
        {"WebExecCmd(0)", "Pic_SEL(0)"},
        {"CmdColMak(0)", "Pic_SEL(0)"},
        {"ColPalImage", "Pic_SEL(0)"},
        {"WalkPalette", "WalkPalettePanel"},
        {"WalkNameComboSw(1)", "WalkPalette"},
        {"WalkJoyBtn(0)", "WalkPalette"},
        {"WalkPlaySlider", "WalkPalette"},
        {"WalkSubPalette(1)", "WalkPalette"},
        {"WalkSubSlyderPalette", "WalkPalettePanel"},
        {"WalkSlider(0)", "WalkPalettePanel"},
        {"WalkSlider(3)", "WalkPalettePanel"},
        {"WalkSliderPoint(1)", "WalkPalettePanel"},
        {"WalkPaletteBtn(0)", "WalkPalettePanel"},
        {"MethodCombo(0)", "WalkPalettePanel"},
        {"WalkSliderText(0)", "WalkPalettePanel"},
        {"TabStrip2(0)", "PalettePanel"},
        {"TabStrip1(1)", "PalettePanel"},
    };
    for (const Row& r : rows) {
        QWidget* c = Named(QString::fromLatin1(r.control));
        // The assertion leaves the whole test at the first missing control, because the next lines
        // dereference the pointer. A wrong parent is only an expectation, so the remaining rows
        // still run and one pass reports every misplaced control up to that point.
        ASSERT_NE(c, nullptr) << r.control;
        ASSERT_NE(c->parentWidget(), nullptr) << r.control;
        EXPECT_EQ(c->parentWidget()->objectName(), QString::fromLatin1(r.parent)) << r.control;
    }
    // For these controls only existence is checked; their parents are left open.
    for (const char* top : {"MainToolBar", "ModelingToolBar", "FloorTab", "FloorTabLeftLine",
                            "NaviBase", "MainStatusBar", "SavePict", "Picture2", "DragImage"})
        EXPECT_NE(Named(QString::fromLatin1(top)), nullptr) << top;
    auto& c = MainWindow::Controls();
    // Arrays that start at 1 or have holes.
    EXPECT_FALSE(c.TabStrip1.Exists(0));
    EXPECT_EQ(c.TabStrip1.LBound(), 1);
    // The parent table covers elements 0, 1 and 2, so this pins the upper end of the array.
    EXPECT_FALSE(c.WalkSubPalette.Exists(3));
    EXPECT_EQ(c.KxThread1.Count(), 2);
    // The load resets the tile tip to the first size preset.
    EXPECT_EQ(c.TexTileTipLabel->text(), "0.5倍");
    // The walk sliders' texts; the stored step threshold (450) shows as the slider's largest.
    const char* sliderTexts[] = {"150", "0", "60", "100"};
    for (int16_t i = 0; i < 4; ++i)
        EXPECT_EQ(c.WalkSliderText(i).text(), sliderTexts[i]) << i;
}

// The controls created in code at load, as the palette construction leaves them after placing
// some of them again, and as the start's new document leaves them: its parts palette puts the
// special palettes' panels and buttons away.
TEST_F(LoadedMainWindow, RunTimeControlsInTheirStartingPlaces) {
    // The rectangle is in the parent's coordinates, as QWidget::geometry() gives it, so moving a
    // container does not disturb the rows of the controls inside it.
    struct Row {
        const char* control;
        const char* parent;
        QRect rect;
        bool visible;
    };
    // Some rectangles depend on each other and have to move together. Image2 starts where
    // PollingChk ends (8 + 13 = 21), and the two InterChgTargetOption labels start at the right
    // edge of their buttons (52 + 14 = 66 and 120 + 14 = 134).
    const Row rows[] = {
        {"PollingChk", "WalkPalettePanel", {8, 90, 13, 13}, true},
        {"Image2", "WalkPalettePanel", {21, 90, 81, 17}, true},
        {"AVCmd", "WalkPalette", {292, 85, 27, 18}, true},
        {"PlayCmd", "WalkPalette", {206, 41, 55, 18}, true},
        {"StopCmd", "WalkPalette", {264, 41, 55, 18}, true},
        {"RecCmd", "WalkPalette", {206, 61, 27, 18}, true},
        {"RewCmd", "WalkPalette", {235, 61, 27, 18}, true},
        {"CueCmd", "WalkPalette", {263, 61, 27, 18}, true},
        {"WalkSubPalSelect", "WalkPalette", {172, 6, 23, 22}, true},
        {"TexTopText", "Pic_SEL(1)", {10, 7, 88, 18}, false},
        {"TexSubText", "Pic_SEL(1)", {20, 28, 78, 18}, false},
        {"PartsTopText", "Pic_SEL(2)", {10, 7, 88, 18}, false},
        {"PartsSubText", "Pic_SEL(2)", {20, 28, 78, 18}, false},
        {"ColTopText", "Pic_SEL(0)", {10, 7, 88, 18}, false},
        {"ExterPlayBtn", "ExterCtrl", {9, 33, 65, 33}, true},
        {"ExterStopBtn", "ExterCtrl", {79, 33, 41, 33}, true},
        // The family combos keep the height of their entry field.
        {"FamilyComboTex", "Pic_SEL(1)", {8, 24, 178, 20}, true},
        {"FamilyComboPrt", "Pic_SEL(2)", {8, 32, 178, 20}, true},
        {"FamilyComboChg", "Pic_SEL(3)", {8, 81, 218, 19}, true},
        {"PopularitySortCheckTex", "Pic_SEL(1)", {8, 71, 12, 12}, true},
        {"PopularitySortCheckPrt", "Pic_SEL(2)", {8, 70, 12, 12}, true},
        {"PopularitySortSubLabelTex", "Pic_SEL(1)", {23, 69, 80, 15}, true},
        {"PopularitySortSubLabelPrt", "Pic_SEL(2)", {24, 69, 80, 15}, true},
        {"InterChgTargetOptionRoom", "Pic_SEL(3)", {52, 62, 14, 14}, true},
        {"InterChgTargetOptionLabelRoom", "Pic_SEL(3)", {66, 58, 51, 15}, true},
        {"InterChgTargetOptionAll", "Pic_SEL(3)", {120, 62, 14, 14}, true},
        {"InterChgTargetOptionLabelAll", "Pic_SEL(3)", {134, 58, 39, 15}, true},
        {"LightAndBackUndoButton", "Pic_SEL(3)", {131, 32, 82, 65}, false},
        {"PalDiagIntrBtn", "ExterPalette", {161, 23, 86, 64}, false},
        {"PalDiagIntrRegBtn", "ExterPalette", {10, 65, 118, 22}, false},
        {"CapPersImage", "DrawAreaPicture(3)", {0, 0, 51, 15}, true},
        {"CapFrontImage", "DrawAreaPicture(0)", {0, 0, 51, 15}, true},
        // The palette switch strip shows only with the compact navigation type.
        {"PaletteDispSwPanel", "ClientArea", {0, 0, 15, 110}, false},
        {"PaletteDispSwImage", "PaletteDispSwPanel", {0, 0, 15, 110}, false},
        {"LightPaletteBase", "ExterPalette", {0, 0, 1004, 110}, false},
        {"LightPalette", "LightPaletteBase", {0, 0, 1004, 110}, true},
        {"SunnyPaletteBase", "ExterPalette", {0, 0, 1004, 110}, false},
        {"SunnyPalette", "SunnyPaletteBase", {0, 0, 1004, 110}, true},
        {"DropRangeComboTex", "Pic_SEL(1)", {42, 2, 178, 20}, false},
        {"DropRangeBtnTex", "Pic_SEL(1)", {89, 4, 96, 18}, true},
        {"DropRangeComboCol", "Pic_SEL(0)", {14, 5, 178, 20}, false},
        {"DropRangeBtnCol", "Pic_SEL(0)", {14, 5, 96, 18}, true},
        {"ArrangePaletteBase", "ExterPalette", {0, 0, 1004, 110}, false},
        {"ArrangePalette", "ArrangePaletteBase", {0, 0, 1004, 110}, true},
        {"RepeatImage", "WalkPalette", {292, 61, 27, 18}, true},
        // Hidden until tiling goes on.
        {"TexTileLeftImage", "TexTilePanel", {3, 3, 14, 13}, false},
        {"TexTileRightImage", "TexTilePanel", {60, 3, 14, 13}, false},
    };
    for (const Row& r : rows) {
        QWidget* c = Named(QString::fromLatin1(r.control));
        ASSERT_NE(c, nullptr) << r.control;
        EXPECT_EQ(c->parentWidget()->objectName(), QString::fromLatin1(r.parent)) << r.control;
        EXPECT_EQ(c->geometry(), r.rect) << r.control;
        // isVisibleTo() asks whether the control would show if its parent did, so hidden ancestors
        // do not count. That is why LightPalette is expected visible while its LightPaletteBase is
        // expected hidden, and why the result does not depend on which palette is in front.
        EXPECT_EQ(c->isVisibleTo(c->parentWidget()), r.visible) << r.control;
    }
    auto& c = MainWindow::Controls();
    EXPECT_FALSE(c.ColTopText->isEnabled());
    // The two text fields are held back differently: ColTopText is disabled, while TexTopText
    // stays enabled and is read-only, which in Qt still lets its text be selected and copied.
    EXPECT_TRUE(c.TexTopText->isEnabled());
    EXPECT_TRUE(c.TexTopText->isReadOnly());
    EXPECT_TRUE(c.InterChgTargetOptionRoom->isChecked());
    EXPECT_EQ(c.InterChgTargetOptionRoom->text(), "部屋ごと");
    EXPECT_FALSE(c.InterChgTargetOptionAll->isChecked());
    EXPECT_EQ(c.InterChgTargetOptionAll->text(), "家全体");
    // The three palettes report themselves initialised although the table above has their bases
    // hidden, so their set-up does not wait for a first showing.
    EXPECT_TRUE(c.LightPalette->Initialised());
    EXPECT_TRUE(c.SunnyPalette->Initialised());
    EXPECT_TRUE(c.ArrangePalette->Initialised());
    // The stop button was created after the play button over the same rectangle: it is in front.
    const QObjectList& kids = c.ExterCtrl->children();
    // Qt stacks siblings in the order of the parent's child list, the last one in front, so a
    // higher index means the stop button covers the play button wherever they overlap.
    EXPECT_GT(kids.indexOf(c.ExterStopBtn), kids.indexOf(c.ExterPlayBtn));
    // The label beside the pass-through box ticks it.
    ASSERT_TRUE(c.PollingChk->isChecked());
    // The signal is emitted directly, so no mouse event or visible window is needed. The state is
    // read on the next line, which requires the handler to run inside the emit. Two clicks take
    // the box from ticked to clear and back to ticked.
    emit c.Image2->Click();
    EXPECT_FALSE(c.PollingChk->isChecked());
    emit c.Image2->Click();
    EXPECT_TRUE(c.PollingChk->isChecked());
    // Created once: a second call adds nothing.
    const int before = MainWindow::form().findChildren<QWidget*>().size();
    // The count is taken over the whole form, so a duplicate is noticed in whatever container a
    // repeated call would put it.
    MainWindow::CreateRuntimeControls();
    EXPECT_EQ(MainWindow::form().findChildren<QWidget*>().size(), before);
}

TEST_F(LoadedMainWindow, PaletteConstructionStartingState) {
    auto& c = MainWindow::Controls();
    // 32 thumbnail cells with white name labels 13 high.
    EXPECT_EQ(c.Img.Count(), 32);
    EXPECT_EQ(c.Img.UBound(), 31);
    // An assertion, unlike the checks on Img, because the loop below indexes FName up to 31. The
    // loop samples the first two cells and the last one.
    ASSERT_EQ(c.FName.Count(), 32);
    for (int16_t i : {0, 1, 31}) {
        EXPECT_EQ(c.FName(i).height(), 13) << i;
        EXPECT_TRUE(c.FName(i).styleSheet().contains("#FFFFFF")) << i;
    }
    // The walk sliders stand 63 apart in the order 0, 3, 1, 2.
    const std::pair<int16_t, int> sliders[] = {{0, 156}, {3, 219}, {1, 282}, {2, 345}};
    for (const auto& [i, left] : sliders)
        EXPECT_EQ(c.WalkSlider(i).x(), left) << i;
    // The buttons follow the sliders' columns, 20 to the right of each left edge: 156 + 20 = 176
    // for slider 0, 219 + 20 = 239 for slider 3 and 345 + 20 = 365 for slider 2. The second row
    // lies 40 lower, with button 1 under 0 and 5 under 4.
    const std::pair<int16_t, QPoint> buttons[] = {
        {0, {176, 39}}, {6, {239, 39}}, {4, {365, 39}}, {1, {176, 79}}, {5, {365, 79}}};
    for (const auto& [i, at] : buttons)
        EXPECT_EQ(c.WalkPaletteBtn(i).pos(), at) << i;
    EXPECT_EQ(c.CmbColObject->ListCount(), 3);
    EXPECT_EQ(c.CmbColObject->List(0), "全体");
    EXPECT_EQ(c.CmbColObject->List(2), "形状");
    EXPECT_EQ(c.CmbColObject->geometry(), QRect(46, 25, 65, 20));
    // The four combos stand in one column with tops at 8, 33, 58 and 83; at a height of 20 that
    // leaves five pixels between them. isHidden() reads the control's own flag, so a hidden panel
    // around the combos would not satisfy it.
    for (int16_t i = 0; i <= 3; ++i) {
        EXPECT_EQ(c.CmbTexObject(i).geometry(), QRect(220, 8 + 25 * i, 70, 20)) << i;
        EXPECT_TRUE(c.CmbTexObject(i).isHidden()) << i;
    }
    EXPECT_EQ(c.Pic_SEL(0).width(), 130);
    EXPECT_EQ(c.Pic_SEL(1).width(), 202);
    EXPECT_EQ(c.Pic_SEL(2).width(), 195);
    EXPECT_EQ(c.Pic_SEL(3).width(), 234);
    // The window's layout then moves the first to the palette's corner.
    EXPECT_EQ(c.TabStrip1(1).pos(), QPoint(0, 0));
    // The tops are 30, 56 and 82. The same formula would give 4 for the first tab, which is
    // checked separately because the layout has moved it.
    for (int16_t i = 2; i <= 4; ++i)
        EXPECT_EQ(c.TabStrip1(i).geometry().top(), 4 + 26 * (i - 1)) << i;
    EXPECT_EQ(c.DropRangeComboTex->Groups(), std::vector<int16_t>({0, 1}));
    EXPECT_EQ(c.DropRangeComboTex->GroupEntries(0), std::vector<int16_t>({1, 2, 3}));
    // Group 1 of this combo holds entries 4 and 5, so an entry number is not a position within its
    // group.
    EXPECT_EQ(c.DropRangeComboCol->GroupEntries(1), std::vector<int16_t>({4, 5}));
    EXPECT_EQ(c.VScroll1->width(), 45);
    EXPECT_TRUE(c.VScroll1->PartPicture(10).endsWith("bitmap/sclb2.bmp"));
    // QRect::right() is the last column inside the rectangle, left + width - 1, so the added 1
    // makes the scroll bar start directly beside the item area with no gap or overlap.
    EXPECT_EQ(c.VScroll1->x(), c.Picture1->geometry().right() + 1);
    EXPECT_EQ(c.NaviBasePal->height(), 102);
    EXPECT_TRUE(c.NaviBasePal->isHidden());
}

// The folded navigation strip is as wide as the fold switch: its picture's width, or the
// switch's designed width in an install without that picture.
TEST_F(LoadedMainWindow, TheFoldedStripIsAsWideAsTheFoldSwitch) {
    ImageControl& fold = MainWindow::Controls().NaviImage(13);
    // Stores a program folder and rebuilds the navigation parts from it. The value has to be
    // written before the product code is set again and the parts are built, since the pictures are
    // expected from the new folder. The default root is 0 only for the write and is left at 1
    // afterwards.
    auto buildWithProgramFolder = [](const QString& folder) {
        Kxi_RegSetDefaultRoot(0);
        const int32_t key = Kxi_RegOpenKey("Directories");
        Kxi_RegSetValueString(key, "ProgramDir", QFile::encodeName(folder).constData());
        Kxi_RegCloseKey(key);
        Kxi_RegSetDefaultRoot(1);
        KxRegist().SetProductCode(KxRegistClass::kProductCode);
        MainWindow::BuildNavigationParts();
    };
    // Read before the first build overwrites the value, so that the last line of the test can
    // store it again and rebuild the parts from it.
    QString before;
    EngineRegistry::ReadString(0, QStringLiteral("Directories"), QStringLiteral("ProgramDir"),
                               before, false);
    // The trailing slash belongs to the value, because subfolder names are appended to it without
    // a separator. mkpath() also succeeds when the folders already exist, so the test can run
    // repeatedly in the same temporary directory.
    const QString bare = QDir::temp().filePath(QStringLiteral("install-without-pictures/"));
    ASSERT_TRUE(QDir().mkpath(bare + QStringLiteral("bitmap/navi")));
    ASSERT_TRUE(QDir().mkpath(bare + QStringLiteral("bitmap/navimini")));
    // Sets the switch to a known width whatever picture the load gave it. Finding 138 after the
    // build then shows that a build without a picture leaves the width alone.
    fold.resize(138, 33);
    buildWithProgramFolder(bare);
    EXPECT_TRUE(fold.pixmap().isNull());
    EXPECT_EQ(fold.width(), 138);
    EXPECT_EQ(NaviInfo().NaviMinWidth(), 138);

    buildWithProgramFolder(QStringLiteral(TL_DATA_DIR));
    ASSERT_FALSE(fold.pixmap().isNull());
    EXPECT_EQ(fold.width(), fold.pixmap().width());
    EXPECT_EQ(NaviInfo().NaviMinWidth(), fold.pixmap().width());
    // Rules out that the switch and the minimum width merely kept the 138 of the step before: the
    // picture has to be narrower than that for this test to tell the two cases apart.
    EXPECT_LT(NaviInfo().NaviMinWidth(), 138);
    buildWithProgramFolder(before);
}

TEST_F(LoadedMainWindow, TheTexturePastingCombosAreNamedByTheirTips) {
    auto& c = MainWindow::Controls();
    // The order is that of the combo indexes: 0 is the scale of the pasted texture, 1 its target,
    // 2 the method and 3 the direction. Swapping two combos would therefore fail here even though
    // all four tips still exist.
    const char16_t* const tips[] = {u"テクスチャ貼り付け倍率", u"テクスチャ貼り付け対象",
                                    u"テクスチャ貼り付け方法", u"テクスチャ貼り付け方向"};
    for (int16_t i = 0; i <= 3; ++i)
        EXPECT_EQ(c.CmbTexObject(i).toolTip(), QString::fromUtf16(tips[i])) << i;
}

// The window's resize places a style palette's item area (with its two-pixel gap) and then asks
// the palette to show itself again, which leaves that place alone.
TEST_F(LoadedMainWindow, TheResizeKeepsTheStylePalettesItemAreaWhereItPutIt) {
    MainWindowControls& c = MainWindow::Controls();
    MainWindowForm& w = MainWindowForm::Instance();
    MainWindow::Pal_ChangePalette(PaletteRequest::ExteriorPack);
    // The arithmetic below takes Pic_SEL(3) as the panel on the left, so it is only meaningful
    // once this palette kind is really in effect.
    ASSERT_EQ(Shell().PaletteType, PaletteKind::ExteriorPack);
    const int shown = c.Picture1->width();
    w.resize(w.width() + 40, w.height());
    // Calls the layout directly, so the checks do not depend on when Qt delivers the resize event.
    w.Form_Resize();
    // The item area gets what the left panel, the gap and the scroll bar leave over. With a left
    // panel of 234 and a scroll bar of 45, a palette panel 1004 wide leaves 1004 - 234 - 2 - 45 =
    // 723. The next check puts its left edge right at the panel, so the gap comes off the width
    // and not off the start.
    EXPECT_EQ(c.Picture1->width(),
              w.PalettePanel->width() - c.Pic_SEL(3).width() - 2 - c.VScroll1->width());
    EXPECT_EQ(c.Picture1->x(), c.Pic_SEL(3).x() + c.Pic_SEL(3).width());
    // Guards against a pass without any new layout: the window grew by 40, so the width seen
    // before the resize must no longer hold.
    EXPECT_NE(c.Picture1->width(), shown);
}

// The walk palette carries the palette index 3: its first showing builds that palette's tabs and
// makes it the model's current palette.
TEST_F(LoadedMainWindow, TheWalkPalettesFirstShowingBuildsTheTabsOfItsIndex) {
    // A precondition: if the tabs of index 3 were already built, the check after the switch would
    // prove nothing about the first showing.
    ASSERT_FALSE(Materials().TabsBuilt[3]);
    MainWindow::Pal_ChangePalette(PaletteRequest::Walk);
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Walk);
    EXPECT_TRUE(Materials().TabsBuilt[3]);
    EXPECT_EQ(MainWindow::PaletteModel().PalPos(), 3);
}

// A playback takes both walk-path lists away, the hidden one a choice goes through and the one
// the walk palette shows; the idle mode gives both back.
TEST_F(LoadedMainWindow, APlaybackTakesBothWalkPathListsAway) {
    MainWindowForm& w = MainWindowForm::Instance();
    MainWindowControls& c = MainWindow::Controls();
    ASSERT_TRUE(w.WalkNameCombo && c.WalkNameComboNew);
    // The playback flag is changed before the command mode, here and on the way back, so the mode
    // change that settles the two lists finds the flag already in its new state.
    SetWalkPlaybackActive(true);
    QW_UICTL::SetCommandMode(CommandMode::WalkThrough);
    EXPECT_FALSE(w.WalkNameCombo->isEnabled());
    EXPECT_FALSE(c.WalkNameComboNew->isEnabled());
    SetWalkPlaybackActive(false);
    QW_UICTL::SetCommandMode(CommandMode::Idle);
    EXPECT_TRUE(w.WalkNameCombo->isEnabled());
    EXPECT_TRUE(c.WalkNameComboNew->isEnabled());
}

// The kind returned to depends on both the current and the previous kind, not on the previous one
// alone. With Colours as the previous kind, Walk ends at Colours but Textures stays at Textures;
// ExteriorPack with ExteriorMaterials before it ends at Parts.
TEST_F(LoadedMainWindow, RestorePreviousPaletteReturnsToTheKindLeft) {
    struct Case {
        PaletteKind type, previous, typeAfter;
    };
    // Kinds 1 and 3 come back exchanged through the palette switch, so PaletteType ends as the
    // previous kind itself; with both above 3 the switch goes to the parts palette (mode 1,
    // kind 3) and the return sets no kind of its own.
    const Case cases[] = {
        {PaletteKind::Textures, PaletteKind::Colours, PaletteKind::Textures},
        {PaletteKind::Walk, PaletteKind::Colours, PaletteKind::Colours},
        {PaletteKind::ExteriorMaterials, PaletteKind::Parts, PaletteKind::Parts},
        {PaletteKind::InteriorMaterials, PaletteKind::Textures, PaletteKind::Textures},
        {PaletteKind::ExteriorPack, PaletteKind::ExteriorMaterials, PaletteKind::Parts},
        {PaletteKind::Lights, PaletteKind::Walk, PaletteKind::Parts}};
    for (const Case& k : cases) {
        // Both kinds are written straight into the shell state for every row, so no row depends on
        // where the one before it ended, and no palette has to be opened first.
        Shell().PaletteType = k.type;
        Shell().PrvPaletteType = k.previous;
        MainWindow::RestorePreviousPalette();
        EXPECT_EQ(Shell().PaletteType, k.typeAfter)
            << StoredNumber(k.type) << "/" << StoredNumber(k.previous);
    }
}

} // namespace

// A pane's caption names its picture in the toolbar pictures; a caption without one clears the
// image, and a damaged picture raises the run time's picture error as every picture load does.
TEST_F(LoadedMainWindow, CaptionImagesTakeTheirCaptionsPictureOrNone) {
    // Comes before the first caption because the next expectation needs a real picture to load.
    UseBuildPictures();
    auto& w = MainWindow::form();
    MainWindow::SetDrawAreaCapImage(3, QStringLiteral("平面図"));
    EXPECT_FALSE(w.CapPersImage->pixmap().isNull());
    // Follows a caption that did load, so a null pixmap here means the old image was cleared and
    // not that none was ever set.
    MainWindow::SetDrawAreaCapImage(3, QStringLiteral("見出しの絵の無い図"));
    EXPECT_TRUE(w.CapPersImage->pixmap().isNull());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile damaged(dir.filePath(QStringLiteral("damaged.bmp")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The content begins with the two letters that mark a bitmap file but has no valid header
    // after them, so the file is found and then fails to decode. That is a different case from the
    // missing picture above. Closing it flushes the bytes before the load reads them.
    damaged.write("BM not a picture");
    damaged.close();
    // The caption is turned into a path that leads from the toolbar picture folder to the
    // temporary file, without the ".bmp" ending. With a program folder /p/ and a temporary folder
    // /tmp/x it would be "../../../tmp/x/damaged".
    const QString caption =
        QDir(KxRegist().ProgramDir() + QStringLiteral("bitmap/toolbar/"))
            .relativeFilePath(dir.filePath(QStringLiteral("damaged")));
    // Stays 0 if nothing is thrown, so a load that swallowed the damaged picture fails the
    // comparison below.
    int32_t number = 0;
    try {
        MainWindow::SetDrawAreaCapImage(3, caption);
    } catch (const rt::Error& e) {
        number = e.Number();
    }
    EXPECT_EQ(number, 481);
    // A good caption after the error shows that the failed load leaves the pane able to take a
    // picture again.
    MainWindow::SetDrawAreaCapImage(3, QStringLiteral("パース図"));
    EXPECT_FALSE(w.CapPersImage->pixmap().isNull());
}
