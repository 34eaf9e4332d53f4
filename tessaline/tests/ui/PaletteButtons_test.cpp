// The palette panels' command controls on a loaded window: the light-and-background undo button
// answers only a preset drop, the diagnosis button leaves the light and viewpoint dialogs alone,
// the paste combos and the tile-size control write the paste settings, the texture panel's width
// button switches between its two widths, the kept paste settings come back once, the texture
// file a paste will use (the palette's item or an outside drop) brings its own settings in, and
// the background command is one undo step.
#include "MainWindowFixture.h"

#include "../materials/TextureFiles.h"

#include "channel/AppState.h"
#include "materials/MainWindow_navi.h"
#include "materials/MainWindow_palette_extras.h"
#include "materials/MainWindow_palette_modes.h"
#include "materials/MaterialsState.h"
#include "materials/Pal_TexForm.h"
#include "materials/PaletteButtons.h"
#include "materials/PaletteDropHooks.h"
#include "materials/PaletteOutsideDrops.h"
#include "materials/PalettePanels.h"
#include "materials/Tex_Tile.h"
#include "parts/MainWindow_editcmds.h"
#include "shell/MainWindow_controls.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "ui/MainWindow_palette_mode.h"
#include "ui/PaletteClass.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/QW_UICTL_tiling.h"
#include "view/MainWindow_mouse.h"
#include "view/ViewState.h"

#include <controls/CMB3DCR3.h>
#include <controls/ImageControl.h>
#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>

#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

void RecordUndoStep(int32_t type) {
    ASSERT_TRUE(Undo().BeginRecording(type, QStringLiteral("記録"), QStringLiteral("test")));
    AppState::SetBGInfo(0, 0x102030 + type, 0, QString());
    ASSERT_TRUE(Undo().EndRecording());
}

TEST_F(LoadedMainWindow, LightAndBackgroundUndoAnswersOnlyAPresetDrop) {
    UseBuildPictures();
    ImageControl& button = *MainWindow::Controls().LightAndBackUndoButton;
    button.show();
    RecordUndoStep(3);
    MainWindow::UpdateLightAndBackUndo();
    EXPECT_TRUE(button.pixmap().isNull());
    MainWindow::LightAndBackUndoButton_MouseDown();
    EXPECT_TRUE(button.pixmap().isNull());
    const int32_t levels = Kxi_GetAvailableUndoLevel();
    MainWindow::LightAndBackUndoButton_MouseUp();
    EXPECT_EQ(Kxi_GetAvailableUndoLevel(), levels) << "another record is not undone";

    RecordUndoStep(MainWindow::kUndoPresetDrop);
    MainWindow::UpdateLightAndBackUndo();
    EXPECT_FALSE(button.pixmap().isNull());
    MainWindow::LightAndBackUndoButton_MouseUp();
    EXPECT_EQ(Kxi_GetAvailableUndoLevel(), levels) << "the preset drop is undone";
}

TEST_F(LoadedMainWindow, DiagnosisButtonLeavesTheLightAndViewpointDialogsAlone) {
    for (CommandMode mode : {CommandMode::LightDialog, CommandMode::ViewpointDialog}) {
        Shell().CommandMode = mode;
        MainWindow::PalDiagIntrBtn_Click();
        EXPECT_EQ(Shell().CommandMode, mode);
    }
    QW_UICTL::SetCommandMode(CommandMode::InteriorCheck);
    MainWindow::PalDiagIntrBtn_Click();
    EXPECT_EQ(Shell().CommandMode, CommandMode::Select) << "a second click leaves the diagnosis";
}

// Only 0, 1 and -1 are steps of the interior diagnosis: any other value leaves the running
// diagnosis as it is, whatever its low bits.
TEST_F(LoadedMainWindow, InteriorDiagnosisIgnoresValuesThatAreNoneOfItsSteps) {
    for (int32_t step : {2, -2, 65535, -65537, 65536 * 3 - 1}) {
        QW_UICTL::SetCommandMode(CommandMode::InteriorCheck);
        MainWindow::InteriorCheckCommand(step, 0, 0);
        EXPECT_EQ(Shell().CommandMode, CommandMode::InteriorCheck) << step;
    }
}

TEST_F(LoadedMainWindow, PasteCombosWriteTheSettingsAndANewSizeSwitchesTilingOff) {
    MainWindowControls& c = MainWindow::Controls();
    ASSERT_EQ(c.CmbTexObject(0).ListCount(), 10);
    EXPECT_EQ(c.CmbTexObject(0).List(8), QStringLiteral("5倍"));
    EXPECT_EQ(c.CmbTexObject(2).ListCount(), 5);
    EXPECT_EQ(c.CmbTexObject(3).List(0), QStringLiteral("Ｚ軸"));

    Materials().Pal_MethodIndex = 1;
    MainWindow::Mai_UpdateTexComboList();
    EXPECT_EQ(c.CmbTexObject(2).ListIndex(), 1);
    // Setting the lists does not feed back into the settings.
    EXPECT_EQ(Materials().Pal_MethodIndex, 1);

    // A disabled list takes no choice; an enabled one writes its setting.
    Materials().Pal_MethodEnabled = false;
    MainWindow::Mai_UpdateTexComboList();
    c.CmbTexObject(2).ChooseEntry(3);
    EXPECT_EQ(Materials().Pal_MethodIndex, 1);
    Materials().Pal_MethodEnabled = true;
    MainWindow::Mai_UpdateTexComboList();
    c.CmbTexObject(2).ChooseEntry(3);
    EXPECT_EQ(Materials().Pal_MethodIndex, 3);

    Materials().Pal_SizeIndex = 2;
    QW_UICTL::EnableTextureTiling(true);
    c.CmbTexObject(0).ChooseEntry(6);
    EXPECT_EQ(Materials().Pal_SizeIndex, 6);
    EXPECT_EQ(Tex_Tile::TileState().SizeIndex, 6);
    EXPECT_FALSE(QW_UICTL::IsTextureTiling());
    // The entry already chosen changes nothing.
    Materials().Pal_SizeIndex = 6;
    Tex_Tile::TileState().SizeIndex = 0;
    MainWindow::CmbTexObject_Change(0, 6);
    EXPECT_EQ(Tex_Tile::TileState().SizeIndex, 0);
}

// The picture beside the texture palette's single-face box ticks and unticks the box while the
// box is enabled; with the box disabled, or greyed, the box keeps its value.
TEST_F(LoadedMainWindow, ThePictureBesideTheSingleFaceBoxTogglesItOnlyWhileTheBoxIsEnabled) {
    MainWindowControls& c = MainWindow::Controls();
    ASSERT_NE(c.PalTexCheckImage, nullptr);
    QCheckBox& box = c.PalTexCheck(0);
    MainWindow::EnablePalTexCheck(0);
    box.setChecked(true);
    MainWindow::PalTexCheckImage_Click();
    EXPECT_TRUE(box.isChecked()) << "disabled";
    MainWindow::EnablePalTexCheck(1);
    for (const bool after : {false, true}) {
        QTest::mouseClick(c.PalTexCheckImage, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        EXPECT_EQ(box.isChecked(), after);
    }
    box.setCheckState(Qt::PartiallyChecked);
    QTest::mouseClick(c.PalTexCheckImage, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(box.checkState(), Qt::PartiallyChecked);
    MainWindow::EnablePalTexCheck(0);
}

TEST_F(LoadedMainWindow, TexturePanelWidthButtonSwitchesWidthAndCombos) {
    MainWindowControls& c = MainWindow::Controls();
    ASSERT_FALSE(Materials().TexPalDetailOpen);
    const int closed = c.Pic_SEL(1).width();
    MainWindow::CmdPathSet_Click(1);
    EXPECT_TRUE(Materials().TexPalDetailOpen);
    EXPECT_EQ(c.Pic_SEL(1).width(), Materials().TexPalOpenWidth);
    EXPECT_EQ(c.CmdPathSet(1).x(), Materials().TexSettingsOpenPos.Left);
    EXPECT_FALSE(c.CmbTexObject(0).isHidden());
    EXPECT_EQ(c.Picture1->x(), c.Pic_SEL(1).x() + c.Pic_SEL(1).width());
    MainWindow::CmdPathSet_Click(1);
    EXPECT_FALSE(Materials().TexPalDetailOpen);
    EXPECT_EQ(c.Pic_SEL(1).width(), closed);
    EXPECT_TRUE(c.CmbTexObject(3).isHidden());
}

TEST_F(LoadedMainWindow, CancelledPasteSettingsKeepTheFourValues) {
    Materials().Pal_SizeIndex = 4;
    Materials().Pal_ObjectIndex = 1;
    int shown = 0;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        ++shown;
        // The user changes the size in the window, then cancels it.
        Materials().Pal_SizeIndex = 7;
        if (auto* cancel = d.findChild<QPushButton*>(QStringLiteral("CancelCmd")))
            cancel->click();
        return 0;
    });
    MainWindow::CmdPathSet_Click(0);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(Materials().OKFlag);
    EXPECT_EQ(Materials().Pal_SizeIndex, 4);
    EXPECT_EQ(Materials().Pal_ObjectIndex, 1);
    // The palette's own lists show the kept values, not the cancelled ones.
    MainWindowControls& c = MainWindow::Controls();
    EXPECT_EQ(c.CmbTexObject(0).ListIndex(), 4);
    EXPECT_EQ(c.CmbTexObject(1).ListIndex(), 1);
}

TEST_F(LoadedMainWindow, KeptPasteSettingsComeBackOnceAndTheFirstKeepWins) {
    // Restoring with nothing kept changes nothing.
    Materials().Pal_ObjectIndex = 1;
    Materials().Pal_MethodIndex = 2;
    MainWindow::SetPalTexAllParam();
    EXPECT_EQ(Materials().Pal_ObjectIndex, 1);
    EXPECT_FALSE(MainWindow::PasteSettingsKept());

    MainWindow::GetPalTexAllParam();
    Materials().Pal_ObjectIndex = 0;
    Materials().Pal_MethodIndex = 4;
    MainWindow::GetPalTexAllParam(); // ignored: the first kept settings stay
    MainWindow::SetPalTexAllParam();
    EXPECT_EQ(Materials().Pal_ObjectIndex, 1);
    EXPECT_EQ(Materials().Pal_MethodIndex, 2);
    EXPECT_FALSE(MainWindow::PasteSettingsKept());
}

// The texture file a paste will use and what it does to the paste settings. The user's choice
// before each call is target 0, method 3, direction 0, all three lists free; A.ktb carries
// target 2, method 1, direction 1 and fixes the direction, B.ktb carries target 1, method 2,
// direction 2 and fixes nothing, C.bmp carries nothing.
TEST_F(LoadedMainWindow, ThePasteFileOfTheItemOrTheDropBringsItsSettingsInOnlyWhenNew) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    testfiles::WriteKtb(dir.filePath(QStringLiteral("A.ktb")), testfiles::PasteRecord(4, 2, 1, 1));
    testfiles::WriteKtb(dir.filePath(QStringLiteral("B.ktb")), testfiles::PasteRecord(0, 1, 2, 2));
    QFile bmp(dir.filePath(QStringLiteral("C.bmp")));
    ASSERT_TRUE(bmp.open(QIODevice::WriteOnly));
    bmp.write(testfiles::BmpBytes(8, 8, Qt::red));
    bmp.close();
    const QString files[] = {QStringLiteral("A.ktb"), QStringLiteral("B.ktb"),
                             QStringLiteral("C.bmp")};
    MainWindow::SelectPaletteMode(PaletteRequest::Colours);
    PaletteClass& palette = MainWindow::PaletteModel();
    const int16_t listedKind = palette.PalPos();
    ASSERT_LT(listedKind, 4);

    constexpr int32_t kNone = -1;
    struct Call {
        int32_t item;      // the palette's selected item
        const char* drop;  // an outside file being dropped, or none
        int16_t kind = -1; // the palette's kind, -1 the listed one
        const char* navi = "";
        bool locked = false; // target and method locked by the paste settings
    };
    struct Case {
        const char* what;
        Call before; // the call that saw the previous item or file
        bool forget; // the remembered file given up after it
        Call call;
        const char* file; // the remembered file afterwards ("" none)
        int16_t object, method, direction;
        bool objectFree, methodFree, directionFree;
        int32_t useDefault; // 1 before the call; 0 once the lists' states were set
    };
    const Case cases[] = {
        {"a newly selected item takes the file's values",
         {1, nullptr},
         false,
         {0, nullptr},
         "A.ktb",
         2,
         1,
         1,
         true,
         true,
         false,
         0},
        {"the same item again keeps the user's choice but what the file fixes",
         {0, nullptr},
         false,
         {0, nullptr},
         "A.ktb",
         0,
         3,
         1,
         true,
         true,
         false,
         0},
        {"no item: no file, the lists as for no texture",
         {0, nullptr},
         false,
         {kNone, nullptr},
         "",
         0,
         3,
         0,
         false,
         false,
         false,
         0},
        {"a palette of another kind: the same",
         {0, nullptr},
         false,
         {0, nullptr, 4},
         "",
         0,
         3,
         0,
         false,
         false,
         false,
         0},
        {"an item past the listed files: no file, nothing else changes",
         {0, nullptr},
         false,
         {3, nullptr},
         "",
         0,
         3,
         0,
         true,
         true,
         true,
         1},
        {"a bitmap item frees target and method",
         {0, nullptr},
         false,
         {2, nullptr},
         "C.bmp",
         0,
         3,
         0,
         true,
         true,
         false,
         0},
        {"a drop of another file than the item's is new",
         {0, nullptr},
         false,
         {0, "B.ktb"},
         "B.ktb",
         1,
         2,
         2,
         true,
         true,
         true,
         0},
        {"the same file dropped again is not, whatever the item",
         {0, "B.ktb"},
         false,
         {1, "B.ktb"},
         "B.ktb",
         0,
         3,
         0,
         true,
         true,
         false,
         0},
        {"the same file dropped after it was given up is new",
         {0, "B.ktb"},
         true,
         {0, "B.ktb"},
         "B.ktb",
         1,
         2,
         2,
         true,
         true,
         true,
         0},
        {"an exterior mode keeps the locked target and method",
         {1, nullptr},
         false,
         {0, nullptr, -1, "EXMT_ROOF", true},
         "A.ktb",
         0,
         3,
         1,
         false,
         false,
         false,
         0},
        {"another mode takes the file's values over the locks",
         {1, nullptr},
         false,
         {0, nullptr, -1, "INMT_WALL", true},
         "A.ktb",
         2,
         1,
         1,
         false,
         false,
         false,
         0},
    };
    const auto run = [&](const Call& c) {
        palette.SetCurFileNum(3);
        for (int32_t i = 0; i < 3; ++i) {
            palette.SetCurFileName(i, files[i]);
            palette.SetCurFilePathNo(i, -1);
            palette.SetCurAbsolutePath(i, dir.path());
        }
        palette.SetPalPos(c.kind < 0 ? listedKind : c.kind);
        Materials().PalSelFile = c.item;
        View().DragSource = c.drop ? 2 : 0;
        Materials().m_DroppedFilePath =
            c.drop ? dir.filePath(QString::fromLatin1(c.drop)) : QString();
        Materials().CurrentNaviKey = QString::fromLatin1(c.navi);
        Materials().Pal_ObjectCantChange = Materials().Pal_MethodCantChange = c.locked;
        MainWindow::Mai_SetTextureComboStatus(-1);
        palette.SetPalPos(listedKind);
        View().DragSource = 0;
        Materials().CurrentNaviKey.clear();
        Materials().Pal_ObjectCantChange = Materials().Pal_MethodCantChange = false;
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        QW_UICTL::ResetTileStateForTests();
        Materials().Pal_SizeIndex = 2;
        run(k.before);
        if (k.forget)
            QW_UICTL::ClearTileFileSet();
        Materials().Pal_ObjectIndex = 0;
        Materials().Pal_MethodIndex = 3;
        Materials().Pal_DirectionIndex = 0;
        Materials().Pal_ObjectEnabled = Materials().Pal_MethodEnabled =
            Materials().Pal_DirectionEnabled = true;
        Materials().Pal_UseDefalut = 1;
        run(k.call);
        const QString file = *k.file ? dir.filePath(QString::fromLatin1(k.file)) : QString();
        EXPECT_EQ(QW_UICTL::TileFileSet(), !file.isEmpty());
        if (!file.isEmpty()) {
            EXPECT_EQ(QW_UICTL::TileTextureFile(), file);
        }
        EXPECT_EQ(Materials().Pal_ObjectIndex, k.object);
        EXPECT_EQ(Materials().Pal_MethodIndex, k.method);
        EXPECT_EQ(Materials().Pal_DirectionIndex, k.direction);
        EXPECT_EQ(Materials().Pal_ObjectEnabled, k.objectFree);
        EXPECT_EQ(Materials().Pal_MethodEnabled, k.methodFree);
        EXPECT_EQ(Materials().Pal_DirectionEnabled, k.directionFree);
        EXPECT_EQ(Materials().Pal_UseDefalut, k.useDefault);
    }
}

TEST_F(LoadedMainWindow, TargetOptionLabelsSelectTheirOptionAndKeepIt) {
    MainWindowControls& c = MainWindow::Controls();
    c.InterChgTargetOptionRoom->setChecked(true);
    MainWindow::InterChgTargetOptionLabelRoom_Click();
    EXPECT_TRUE(c.InterChgTargetOptionRoom->isChecked());
    MainWindow::InterChgTargetOptionLabelAll_Click();
    EXPECT_TRUE(c.InterChgTargetOptionAll->isChecked());
    EXPECT_FALSE(c.InterChgTargetOptionRoom->isChecked());
}

TEST_F(LoadedMainWindow, BackgroundChoiceIsOneUndoStepAndACancelChangesNothing) {
    int32_t kind = -1, colour = 0, mode = 0;
    QString image;
    AppState::GetBGInfo(kind, colour, mode, image);
    const int32_t levels = Kxi_GetAvailableUndoLevel();
    View().ModelChanged = 0;
    ASSERT_TRUE(QDir().mkpath(KxRegist().DataDir() + QStringLiteral("back")));
    {
        int shown = 0;
        ui::ScopedModalRunner cancel([&](QDialog& d) {
            ++shown;
            EXPECT_EQ(d.windowTitle(), QStringLiteral("背景設定"));
            d.findChild<QPushButton*>(QStringLiteral("CancelCommand"))->click();
            return 0;
        });
        MainWindow::BackImageMenu_Click(); // the chooser answers cancel
        EXPECT_EQ(shown, 1);
    }
    EXPECT_EQ(Kxi_GetAvailableUndoLevel(), levels);
    EXPECT_EQ(View().ModelChanged, 0);

    MainWindow::ApplyBackgroundChoice(0, 0x00FF00, QString(), 0);
    AppState::GetBGInfo(kind, colour, mode, image);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(colour, 0x00FF00);
    EXPECT_EQ(Undo().UndoType(1), MainWindow::kUndoBackground);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("背景設定"));
    EXPECT_EQ(View().ModelChanged, 1);
}

// Undo and redo of a background choice bring back the whole background of every pane.
TEST_F(LoadedMainWindow, UndoOfABackgroundChoiceBringsBackThePreviousOne) {
    const auto panes = [] {
        std::vector<int32_t> colours;
        for (int32_t pane = 0; pane <= 3; ++pane) {
            int32_t c = -1;
            Kxi_GetBackColor(pane, &c);
            colours.push_back(c);
        }
        return colours;
    };
    MainWindow::ApplyBackgroundChoice(0, 0x3366CC, QString(), 0);
    const std::vector<int32_t> before = panes();
    int32_t kind = -1, colour = 0, mode = 0;
    QString image;

    MainWindow::ApplyBackgroundChoice(0, 0x00FF00, QString(), 0);
    EXPECT_EQ(panes(), std::vector<int32_t>(4, 0x00FF00));
    MainWindow::UndoMenu_Click(0);
    AppState::GetBGInfo(kind, colour, mode, image);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(colour, 0x3366CC);
    EXPECT_EQ(panes(), before);
    MainWindow::UndoMenu_Click(1);
    EXPECT_EQ(panes(), std::vector<int32_t>(4, 0x00FF00));

    // A picture over a colour: the undo takes the picture away again.
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("sky.bmp"));
    QImage sky(32, 16, QImage::Format_RGB32);
    sky.fill(Qt::cyan);
    ASSERT_TRUE(sky.save(picture));
    MainWindow::ApplyBackgroundChoice(1, 0x00FF00, picture, 1);
    AppState::GetBGInfo(kind, colour, mode, image);
    ASSERT_EQ(kind, 1);
    MainWindow::UndoMenu_Click(0);
    AppState::GetBGInfo(kind, colour, mode, image);
    EXPECT_EQ(kind, 0);
    EXPECT_TRUE(image.isEmpty());
    EXPECT_EQ(colour, 0x00FF00);
    MainWindow::UndoMenu_Click(1);
    AppState::GetBGInfo(kind, colour, mode, image);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(mode, 1);
}

TEST_F(LoadedMainWindow, TileSizeControlPositionsStepsAndWritesTheSettings) {
    // Thumb positions: only 56 gives the smallest preset, the far left the largest.
    const std::pair<int, int16_t> positions[] = {{0, 8},  {16, 8}, {20, 8}, {21, 7},
                                                 {51, 1}, {55, 1}, {56, 0}, {90, 0}};
    for (const auto& [x, index] : positions)
        EXPECT_EQ(Tex_Tile::IndexAtPosition(x), index) << x;

    Tex_Tile::State& s = Tex_Tile::TileState();
    Tex_Tile::SetSizeIndex(3);
    EXPECT_EQ(s.SizeIndex, 3);
    EXPECT_EQ(MainWindow::Controls().TexSliderImage->x(), 41);
    Tex_Tile::SetSizeIndex(9); // the free entry lies outside the control
    EXPECT_EQ(s.SizeIndex, 3);

    Materials().Pal_SizeIndex = 3;
    Tex_Tile::StepSizeUp();
    EXPECT_EQ(s.SizeIndex, 4);
    EXPECT_EQ(Materials().Pal_SizeIndex, 4) << "a change on the control goes to the settings";
    EXPECT_EQ(MainWindow::Controls().TexSliderImage->toolTip(), QStringLiteral("1.5倍"));
    Tex_Tile::ApplySizeIndex(8);
    Tex_Tile::StepSizeUp();
    EXPECT_EQ(s.SizeIndex, 8);
    Tex_Tile::ApplySizeIndex(0);
    Tex_Tile::StepSizeDown();
    EXPECT_EQ(s.SizeIndex, 0);

    // A move without a press on the thumb changes nothing; a drag to the far left gives "5倍".
    Tex_Tile::SliderMouseMove(-900);
    EXPECT_EQ(s.SizeIndex, 0);
    Tex_Tile::SliderMouseDown(30);
    EXPECT_TRUE(
        MainWindow::Controls().TexTileTipBase->isVisibleTo(&MainWindow::Controls().Pic_SEL(1)));
    Tex_Tile::SliderMouseMove(30 - 60 * 15);
    EXPECT_EQ(s.SizeIndex, 8);
    EXPECT_EQ(MainWindow::Controls().TexTileTipLabel->text(), QStringLiteral("5倍"));
    Tex_Tile::SliderMouseUp();
    EXPECT_FALSE(s.Dragging);
    EXPECT_TRUE(MainWindow::Controls().TexTileTipBase->isHidden());
}

// A size chosen elsewhere moves the thumb and its tips without writing the paste settings; the
// free entry leaves the control as it stands, and an index below the list shows the smallest
// preset with the thumb at the track's right end, not beyond it with no size to tell.
TEST_F(LoadedMainWindow, ASizeChosenElsewhereKeepsTheThumbOnItsTrack) {
    Tex_Tile::State& s = Tex_Tile::TileState();
    Tex_Tile::SetSizeIndex(3);
    Materials().Pal_SizeIndex = 3;
    const struct {
        int16_t chosen, shown;
        int thumbLeft;
        const char* tip;
    } cases[] = {{5, 5, 31, "2倍"},    {9, 5, 31, "2倍"},    {8, 8, 16, "5倍"},
                 {-1, 0, 56, "0.5倍"}, {-4, 0, 56, "0.5倍"}, {2, 2, 46, "自動"}};
    auto& c = MainWindow::Controls();
    for (const auto& k : cases) {
        Tex_Tile::SetSizeIndex(k.chosen);
        EXPECT_EQ(s.SizeIndex, k.shown) << k.chosen;
        EXPECT_EQ(c.TexSliderImage->x(), k.thumbLeft) << k.chosen;
        EXPECT_EQ(c.TexSliderImage->toolTip(), QString::fromUtf8(k.tip)) << k.chosen;
        EXPECT_EQ(c.TexTileTipLabel->text(), QString::fromUtf8(k.tip)) << k.chosen;
        EXPECT_EQ(Materials().Pal_SizeIndex, 3) << "nothing is written back";
    }
}

// A palette drop ends a drag and hides the size tip; the control's pieces go on telling the size
// they show (自動 here), and a screen reader names them by what they do.
TEST_F(LoadedMainWindow, TheTileControlTellsTheSizeItShowsAfterAReset) {
    Tex_Tile::SetSizeIndex(2);
    Tex_Tile::SliderMouseDown(30);
    Tex_Tile::ResetTileSlider();
    EXPECT_FALSE(Tex_Tile::TileState().Dragging);
    EXPECT_TRUE(MainWindow::Controls().TexTileTipBase->isHidden());
    auto& c = MainWindow::Controls();
    const struct {
        QWidget* piece;
        const char* name;
    } pieces[] = {{c.TexSliderImage, "貼り付け倍率"},
                  {c.TexTileImage, "貼り付け倍率"},
                  {c.TexTileLeftImage, "貼り付け倍率を上げる"},
                  {c.TexTileRightImage, "貼り付け倍率を下げる"}};
    for (const auto& p : pieces) {
        ASSERT_NE(p.piece, nullptr) << p.name;
        EXPECT_EQ(p.piece->toolTip(), QStringLiteral("自動")) << p.name;
        EXPECT_EQ(p.piece->accessibleName(), QString::fromUtf8(p.name));
    }
    EXPECT_EQ(c.TexTileTipLabel->text(), QStringLiteral("自動"));
}

} // namespace
