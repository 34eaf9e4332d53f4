// The Edit menu's commands and steps on the started program without drawing: the grid snap,
// gravity and perspective move-plane switches, the select mode, the refresh after an undo, the
// delete of locked and unlocked objects, pastes of a shape into a part without a model, copy
// with nothing selected, the lock of a shape, the cut of a locked part, the buffer a paste takes
// after a delete and the ceiling fixtures' draw types.
#include "../documents/DocsFixture.h"

#include "materials/MaterialsState.h"
#include "parts/CurrentSelection.h"
#include "parts/MainWindow_editcmds.h"
#include "parts/MainWindow_levels.h"
#include "parts/MainWindow_parts.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartsState.h"
#include "parts/QW_MAIN_editsteps.h"
#include "shapes/MDL_MAIN.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_toolbar_state.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MenuItemStates.h"
#include "view/ViewState.h"

#include <controls/Bar3DCR3.h>
#include <qtforms/MenuItem.h>
#include <tlos/msgbox.h>

using namespace tessaline;
using namespace tessaline::testing_docs;

namespace {

class EditCommands : public Documents {
protected:
    void SetUp() override {
        Documents::SetUp();
        CurrentSelection() = CurrentSelectionState{};
        PRT_ALOC::ResetSelectionKeptValues();
        Shell().CommandMode = CommandMode::Select;
    }
    static void SelectPart(int32_t part) {
        CurrentSelection().SelectedPart = part;
        Kxi_SelectParts(part);
    }
};

TEST_F(EditCommands, GridSnapTogglesBitOneClearsFourAndIsStored) {
    const struct {
        int32_t before, after;
    } cases[] = {{7, 2}, {2, 3}, {13, 8}, {0, 1}, {1, 0}};
    for (const auto& c : cases) {
        Kxi_SetGridMode(c.before);
        MainWindow::AlignToGridMenu_Click();
        EXPECT_EQ(Kxi_GetGridMode(), c.after) << c.before;
        EXPECT_EQ(RegLong("Environment", "GridMode"), c.after) << c.before;
    }
}

// The switch is inverted first and the new state is what the next start reads; any nonzero
// state read at start-up counts as on.
TEST_F(EditCommands, GravitySwitchInvertsAndStoresTheNewState) {
    const struct {
        int16_t before, after;
    } cases[] = {{0, -1}, {-1, 0}, {1, 0}};
    for (const auto& c : cases) {
        CurrentSelection().GravityOn = c.before;
        MainWindow::GravityMenu_Click();
        EXPECT_EQ(CurrentSelection().GravityOn, c.after) << c.before;
        EXPECT_EQ(RegLong("Environment", "GravityMode"), c.after) << c.before;
    }
}

// Whatever plane was chosen before, the chosen one carries the only check mark.
TEST_F(EditCommands, MovePlaneTakesTheChosenItemAndItsCheckMark) {
    const QString name = QStringLiteral("PersAxisSetMenu");
    for (int16_t from = 0; from < 3; ++from)
        for (int16_t to = 0; to < 3; ++to) {
            MainWindow::PersAxisSetMenu_Click(from);
            MainWindow::PersAxisSetMenu_Click(to);
            EXPECT_EQ(CurrentSelection().PerspectivePlane, to) << from << "->" << to;
            for (int16_t i = 0; i < 3; ++i)
                EXPECT_EQ(MainWindow::Menu(name, i).Checked(), i == to)
                    << from << "->" << to << " item " << i;
        }
}

TEST_F(EditCommands, UndoRefreshResetsTheSelectionAndLeavesARemovedLevel) {
    const int32_t desk = AddBoxPart("机");
    for (CommandMode mode : {CommandMode::PartSelected, CommandMode::ShapeSelected,
                             CommandMode::MultipleSelection, CommandMode::PartSheet}) {
        Shell().CommandMode = mode;
        CurrentSelection().SelectedPart = desk;
        CurrentSelection().ShapeModel = 0;
        CurrentSelection().ShapeNumber = 0;
        MainWindow::RefreshAfterUndo(99);
        EXPECT_EQ(CurrentSelection().SelectedPart, -1);
        EXPECT_EQ(CurrentSelection().ShapeModel, -1);
        EXPECT_EQ(Shell().CommandMode,
                  mode == CommandMode::PartSheet ? CommandMode::PartSheet : CommandMode::Select)
            << mode;
    }

    // A level that still exists stays current; one the undo removed gives way to the top part.
    const int32_t level = Kxi_CreateChildParts(desk);
    CurrentSelection().LevelPart = level;
    MainWindow::RefreshAfterUndo(1);
    EXPECT_EQ(CurrentSelection().LevelPart, level);
    Kxi_DeleteParts(level);
    MainWindow::RefreshAfterUndo(1);
    EXPECT_EQ(CurrentSelection().LevelPart, 0);
}

TEST_F(EditCommands, DeleteAsksOnlyForLockedPartsAndKeepsThemOnNo) {
    std::vector<std::string> asked;
    int32_t answer = platform::IDNO;
    platform::ScopedMessageBoxResponder responder([&](const platform::MessageBoxRequest& r) {
        asked.push_back(r.text);
        EXPECT_EQ(r.title, "確認");
        return answer;
    });

    // Nothing selected: true, only the markers change.
    Shell().Edit3DFlag = 0;
    EXPECT_TRUE(QW_MAIN::DeleteSelection());
    EXPECT_EQ(Shell().Edit3DFlag, 1);

    const int32_t desk = AddBoxPart("机");
    SelectPart(desk);
    PRT_ALOC::SetHandleLock(1);
    EXPECT_FALSE(QW_MAIN::DeleteSelection());
    EXPECT_EQ(Kxi_CheckPartsIndex(desk), 0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "机 を削除します、よろしいですか？");

    answer = platform::IDYES;
    EXPECT_TRUE(QW_MAIN::DeleteSelection());
    EXPECT_NE(Kxi_CheckPartsIndex(desk), 0);
    EXPECT_EQ(CurrentSelection().BufferKind, 2);
    EXPECT_EQ(CurrentSelection().SelectedPart, -1);

    // An unlocked part goes without a question.
    const int32_t chair = AddBoxPart("椅子");
    SelectPart(chair);
    EXPECT_TRUE(QW_MAIN::DeleteSelection());
    EXPECT_NE(Kxi_CheckPartsIndex(chair), 0);
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(EditCommands, AShapePastedIntoAPartWithoutAModelGetsOne) {
    const int32_t desk = AddBoxPart("机");
    const int32_t model = Kxi_GetPartsModelIndex(desk);
    auto& s = CurrentSelection();
    s.ShapeModel = model;
    s.ShapeNumber = 0;
    MainWindow::CopyMenu_Click(1); // a link copy of a shape is an ordinary copy
    EXPECT_EQ(s.BufferKind, 1);
    EXPECT_EQ(Kxi_CheckShapeBuffer(), 1);

    const int32_t empty = Kxi_CreateChildParts(0);
    ASSERT_EQ(Kxi_GetPartsModelIndex(empty), -1);
    PRT_ALOC::ClearSelection();
    s.LevelPart = empty;
    MainWindow::PasteMenu_Click();
    const int32_t got = Kxi_GetPartsModelIndex(empty);
    ASSERT_NE(got, -1);
    EXPECT_EQ(Kxi_GetShapeNum(got), 1);
    EXPECT_EQ(s.ShapeModel, got);
    EXPECT_EQ(Shell().CommandMode, CommandMode::ShapeSelected);
    EXPECT_EQ(Kxi_GetShapeNum(model), 1) << "the copied shape stays where it was";
}

// The select mode goes by what is selected: a part before a shape model, else nothing.
TEST_F(EditCommands, SelectModeFollowsTheSelection) {
    const int32_t desk = AddBoxPart("机");
    const int32_t model = Kxi_GetPartsModelIndex(desk);
    const struct {
        bool part, shape;
        CommandMode mode;
    } cases[] = {{false, false, CommandMode::Select},
                 {true, false, CommandMode::PartSelected},
                 {false, true, CommandMode::ShapeSelected},
                 {true, true, CommandMode::PartSelected}};
    for (const auto& c : cases) {
        Shell().CommandMode = CommandMode::Measure;
        auto& s = CurrentSelection();
        s.SelectedPart = c.part ? desk : -1;
        s.ShapeModel = c.shape ? model : -1;
        s.ShapeNumber = c.shape ? 0 : -1;
        MainWindow::EditModeMenu_Click();
        EXPECT_EQ(Shell().CommandMode, c.mode) << c.part << c.shape;
    }
}

TEST_F(EditCommands, CopyWithNothingSelectedKeepsTheBuffer) {
    const int32_t desk = AddBoxPart("机");
    SelectPart(desk);
    MainWindow::CopyMenu_Click(0);
    ASSERT_EQ(CurrentSelection().BufferKind, 2);
    PRT_ALOC::ClearSelection();
    MainWindow::CopyMenu_Click(0);
    EXPECT_EQ(CurrentSelection().BufferKind, 2);
    EXPECT_EQ(Kxi_CheckPartsBuffer(), 1);
}

// A cut with nothing selected and a paste of an empty buffer change nothing: no step to undo
// appears and the model is not marked changed, so the quit asks nothing.
TEST_F(EditCommands, ACutOrPasteWithNothingToTakeLeavesNoStepAndNoChange) {
    AddBoxPart("机");
    PRT_ALOC::ClearSelection();
    ASSERT_EQ(Kxi_CheckPartsBuffer(), 0);
    ASSERT_EQ(Kxi_CheckShapeBuffer(), 0);
    const struct {
        const char* what;
        void (*command)();
    } commands[] = {{"cut", &MainWindow::CutMenu_Click}, {"paste", &MainWindow::PasteMenu_Click}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.what);
        Shell().Edit3DFlag = 0;
        const int32_t undoType = Undo().UndoType(1);
        const QString undoCaption = Undo().UndoCaption(1);
        c.command();
        EXPECT_EQ(Undo().UndoType(1), undoType);
        EXPECT_EQ(Undo().UndoCaption(1), undoCaption);
        EXPECT_EQ(Shell().Edit3DFlag, 0);
    }
}

TEST_F(EditCommands, LockActsOnTheShapeWhenBothAreSelected) {
    const int32_t desk = AddBoxPart("机");
    SelectPart(desk);
    CurrentSelection().ShapeModel = Kxi_GetPartsModelIndex(desk);
    CurrentSelection().ShapeNumber = 0;
    MainWindow::LockMenu_Click();
    EXPECT_TRUE(MDL_MAIN::IsCurrentShapeLocked());
    EXPECT_EQ(PRT_ALOC::IsPartsLocked(), 0);
    MainWindow::LockMenu_Click();
    EXPECT_FALSE(MDL_MAIN::IsCurrentShapeLocked());
}

// A shape is locked only while all three of its handle switches are off; the lock box's state 1
// turns them off, any other state turns all three on, and the shape asked about by its handles
// answers as the current one does.
TEST_F(EditCommands, AShapeIsLockedOnlyWithAllThreeSwitchesOff) {
    const int32_t desk = AddBoxPart("机");
    const int32_t model = Kxi_GetPartsModelIndex(desk);
    CurrentSelection().ShapeModel = model;
    CurrentSelection().ShapeNumber = 0;
    const struct {
        int32_t move, rotate, size;
        bool locked;
    } switches[] = {{0, 0, 0, true}, {0, 0, 4, false}, {0, 1, 0, false}, {2, 0, 0, false},
                    {7, 7, 7, false}};
    for (const auto& c : switches) {
        Kxi_SetShapeHandleControlSW(model, 0, c.move, c.rotate, c.size);
        EXPECT_EQ(MDL_MAIN::IsCurrentShapeLocked(), c.locked) << c.move << c.rotate << c.size;
        EXPECT_EQ(MDL_MAIN::IsShapeLocked(model, 0), c.locked) << c.move << c.rotate << c.size;
    }
    const struct {
        int16_t state;
        int32_t each;
    } states[] = {{1, 0}, {0, 7}, {1, 0}, {2, 7}, {-1, 7}};
    for (const auto& c : states) {
        MDL_MAIN::SetCurrentShapeLock(c.state);
        int32_t move = -1, rotate = -1, size = -1;
        Kxi_GetShapeHandleControlSW(model, 0, &move, &rotate, &size);
        EXPECT_EQ(move, c.each) << c.state;
        EXPECT_EQ(rotate, c.each) << c.state;
        EXPECT_EQ(size, c.each) << c.state;
        EXPECT_EQ(MDL_MAIN::IsCurrentShapeLocked(), c.each == 0) << c.state;
    }
}

// Ctrl+F12 hides the selected part and shows it again; whether a part is shown is kept in the
// model file, so each use marks the model changed and the quit asks before it is lost.
TEST_F(EditCommands, TheShowHideSwitchMarksTheModelChanged) {
    const int32_t desk = AddBoxPart("机");
    SelectPart(desk);
    for (const int32_t expected : {0, 1}) {
        Shell().Edit3DFlag = 0;
        MainWindow::SetTransparentToPartsMenu_Click();
        int32_t shown = -1;
        Kxi_GetPartsDisp(desk, &shown);
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(Shell().Edit3DFlag, 1) << "shown " << expected;
    }
}

TEST_F(EditCommands, ACutAsksNothingAndAPasteAfterADeleteTakesThePartBuffer) {
    int asked = 0;
    platform::ScopedMessageBoxResponder responder([&](const platform::MessageBoxRequest&) {
        ++asked;
        return platform::IDNO;
    });
    const int32_t desk = AddBoxPart("机");
    SelectPart(desk);
    PRT_ALOC::SetHandleLock(1);
    QW_MAIN::CutSelection();
    EXPECT_EQ(asked, 0) << "a locked part is cut without a question";
    EXPECT_NE(Kxi_CheckPartsIndex(desk), 0);
    EXPECT_EQ(CurrentSelection().BufferKind, 2);
    EXPECT_EQ(CurrentSelection().SelectedPart, -1);

    // A shape copied over it, then a part deleted: the paste takes the part buffer, the cut desk.
    const int32_t chair = AddBoxPart("椅子");
    auto& s = CurrentSelection();
    s.ShapeModel = Kxi_GetPartsModelIndex(chair);
    s.ShapeNumber = 0;
    MainWindow::CopyMenu_Click(0);
    ASSERT_EQ(s.BufferKind, 1);
    PRT_ALOC::ClearSelection();
    SelectPart(chair);
    ASSERT_TRUE(QW_MAIN::DeleteSelection());
    EXPECT_EQ(s.BufferKind, 2);
    const int32_t before = Kxi_GetChildPartsNum(0);
    QW_MAIN::PasteFromBuffer();
    EXPECT_EQ(Kxi_GetChildPartsNum(0), before + 1);
    ASSERT_NE(s.SelectedPart, -1);
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetPartsName(s.SelectedPart, name);
    EXPECT_STREQ(name, "机");
    EXPECT_EQ(Shell().CommandMode, CommandMode::PartSelected);
}

// Per-part draw types hide the ceiling fixtures only while hidden levels are not all shown, the
// fixtures' switch is off and no ceiling navigation is on; outside those navigations the menu
// item is offered again.
TEST_F(EditCommands, CeilingFixturesFollowTheHiddenLevelsTheirSwitchAndTheNavigation) {
    const struct {
        RoofDisplay levels;
        int32_t fixtures;
        const char* navi;
        int32_t enabled;
    } cases[] = {
        {RoofDisplay::Shown, 0, "", 0},           {RoofDisplay::Translucent, 0, "", 1},
        {RoofDisplay::Hidden, 0, "INMT_WALL", 1}, {RoofDisplay::Hidden, 1, "", 0},
        {RoofDisplay::Hidden, 0, "INMT_CEIL", 0}, {RoofDisplay::Translucent, 0, "PRTS_CEIL", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.navi) + " " + std::to_string(int(c.levels)) + " " +
                     std::to_string(c.fixtures));
        RecordPartsDispMode(c.levels);
        SetCeilingFixtureDrawMode(c.fixtures);
        Materials().CurrentNaviKey = QString::fromLatin1(c.navi);
        MainWindow::EnablePartsDispDrawTypeItem(false);
        QW_MAIN::UpdateCeilingFixtureDrawMode(false);
        EXPECT_EQ(Kxi_GetPartsDrawTypeEnabled(), c.enabled);
        QW_UICTL::SetCommandMode(Shell().CommandMode);
        const bool ceiling = QString::fromLatin1(c.navi).endsWith(QLatin1String("_CEIL"));
        EXPECT_EQ(MainWindow::Menu(QStringLiteral("PartsDispDrawType")).Enabled(), !ceiling);
    }
    Materials().CurrentNaviKey.clear();
    RecordPartsDispMode(RoofDisplay::Shown);
    SetCeilingFixtureDrawMode(0);
}


// The handles a selected part offers: the group being moved only moves; otherwise its own
// switches, with the turn limited to the one about the vertical and no sizing unless the
// size-and-tilt box is ticked. A switch stored as -1 (set, as a truth value) is set.
TEST_F(EditCommands, ASelectedPartOffersTheHandlesItsSwitchesAndTheSizeAndTiltBoxAllow) {
    const int32_t desk = AddBoxPart("机");
    SelectPart(desk);
    KxVec3 lo{}, hi{}, a0{}, a1{}, a2{};
    ASSERT_EQ(Kxi_GetHandleInfo(&lo, &hi, &a0, &a1, &a2), 0);
    const float mx = (lo.x + hi.x) / 2, my = (lo.y + hi.y) / 2, mz = (lo.z + hi.z) / 2;
    auto offered = [](KxVec3 from, KxVec3 along, int32_t kind, int32_t number) {
        int32_t k = -1, n = -1;
        Kxi_SelectHandle(&from, &along, 0, &k, &n);
        return k == kind && n == number;
    };
    const KxVec3 down{0, 0, -1}, west{-1, 0, 0};
    // The handle that turns the part about x, about the vertical, and the one that sizes it in x.
    auto turnX = [&] { return offered({mx, hi.y, hi.z + 5000}, down, 2, 1); };
    auto turnZ = [&] { return offered({hi.x, hi.y, hi.z + 5000}, down, 2, 3); };
    auto sizeX = [&] { return offered({hi.x + 5000, my, mz}, west, 1, 1); };
    const struct {
        const char* what;
        int32_t rotate, size;
        int16_t sizeTilt;
        bool moved, turnX, turnZ, sizeX;
    } cases[] = {
        {"all set, box clear", 7, 7, 0, false, false, true, false},
        {"turn stored as -1, box clear", -1, 7, 0, false, false, true, false},
        {"no turn, box clear", 0, 7, 0, false, false, false, false},
        {"all set, box ticked", 7, 7, 1, false, true, true, true},
        {"turn stored as -1, box ticked", -1, 7, 1, false, true, true, true},
        {"the group being moved", 7, 7, 1, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Kxi_SetPartsHandleControlSW(desk, 7, c.rotate, c.size);
        CurrentSelection().SizeTiltByMouse = c.sizeTilt;
        CurrentSelection().GroupPart = c.moved ? desk : -1;
        QW_MAIN::SetPartHandles(desk);
        EXPECT_EQ(turnX(), c.turnX);
        EXPECT_EQ(turnZ(), c.turnZ);
        EXPECT_EQ(sizeX(), c.sizeX);
    }
    CurrentSelection().GroupPart = -1;
}
// Every change of level, into a part, one level up or to the top, leaves the toolbar's
// viewpoint list on its first entry: the viewpoint it named was one of the level left.
TEST_F(EditCommands, EveryLevelChangePutsTheViewpointListBackOnItsFirstEntry) {
    auto* bar = MainWindow::Controls().MainToolBar;
    ASSERT_NE(bar, nullptr);
    while (bar->ComboListCount(MainWindow::kViewComboItem) < 3)
        bar->ComboAddItem(MainWindow::kViewComboItem, QStringLiteral("v"));
    const int32_t room = AddBoxPart("部屋");
    const int32_t shelf = Kxi_CreateChildParts(room);
    ASSERT_GT(shelf, room);
    const struct {
        const char* move;
        int32_t fromLevel, selected, toLevel;
        void (*run)();
    } cases[] = {
        {"into the selected part", 0, room, room, [] { MainWindow::MoveDownMenu_Click(); }},
        {"one level up", shelf, -1, room, [] { MainWindow::MoveUpMenu_Click(0); }},
        {"to the top", shelf, -1, 0, [] { MainWindow::MoveUpMenu_Click(1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.move);
        MainWindow::Mai_DispSelectLevel(c.fromLevel, 0);
        SelectPart(c.selected);
        bar->SetComboListIndex(MainWindow::kViewComboItem, 2);
        c.run();
        EXPECT_EQ(CurrentSelection().LevelPart, c.toLevel);
        EXPECT_EQ(bar->ComboListIndex(MainWindow::kViewComboItem), 0);
    }
}

} // namespace
