// The timeline editor on the loaded main window and the real engine: a new path and OK or
// Cancel, an existing path restored with its path actions by Cancel, a motion made for a part
// without a model and taken away again, the grid columns at each frame rate, keys that share a
// column, the hit test, path actions listed by part and time, and the kept window place.
#include "../ui/MainWindowFixture.h"
#include "../ui/RegistryValues.h"

#include "animation/AnimationState.h"
#include "animation/MainWindow_walk.h"
#include "animation/ScheduleForm.h"
#include "animation/WalkState.h"
#include "parts/CurrentSelection.h"
#include "parts/PartsListForm.h"
#include "parts/PartsState.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "view/MainWindow_viewcmds.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/overlays.h"
#include "view/qw_main/redraw.h"
#include "PartsListClicks.h"
#include "WalkPaths.h"

#include <kx3d/kx3d.h>
#include <qtforms/FormTimer.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>
#include <tlos/msgbox.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QFontMetrics>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

using namespace tessaline;
using tessaline::testing::LoadedMainWindow;

namespace {

using tessaline::testing::PathNames;
using tessaline::testing::PathTimes;

int32_t MakePath(const char* name, const std::vector<double>& durations) {
    const int32_t lead = Kxi_CreateLead();
    const KxVec3 dir{0, 1, 0};
    float x = 0;
    for (double d : durations) {
        const KxVec3 eye{x, 0, 1500};
        x += 1000;
        Kxi_SetViewWithTime(lead, Kxi_CreateView(lead), &eye, &dir, 60, 0, 1000, d);
    }
    const KxVec3 eye0{0, 0, 1500};
    Kxi_SetView(lead, 0, &eye0, &dir, 60, 0, 1000, name);
    return lead;
}

struct Answers {
    std::vector<std::string> asked;
    std::vector<int32_t> replies;
    platform::ScopedMessageBoxResponder guard{[this](const platform::MessageBoxRequest& r) {
        asked.push_back(r.text);
        if (replies.empty())
            ADD_FAILURE() << "unexpected box: " << r.text;
        const int32_t a = replies.empty() ? 2 : replies.front();
        if (!replies.empty())
            replies.erase(replies.begin());
        return a;
    }};
};

class Timeline : public LoadedMainWindow {
protected:
    void TearDown() override {
        if (ScheduleForm* f = ScheduleForm::InstanceIfLoaded())
            f->CancelCmd_Click();
        QApplication::processEvents();
        LoadedMainWindow::TearDown();
    }
    static ScheduleForm& Form() {
        ScheduleForm* f = ScheduleForm::InstanceIfLoaded();
        EXPECT_NE(f, nullptr);
        return *f;
    }
    // A path "A" of three one-second keys with the part's action at 0.5 s, open in the editor.
    static int32_t EditPathWithActionOf(int32_t part) {
        const int32_t path = MakePath("A", {1, 1, 1});
        Kxi_SetPathAction(path, Kxi_CreatePathAction(path), 0.5, part);
        ScheduleForm::editPathBy(path - 2);
        return path;
    }
};

TEST_F(Timeline, TheEditorGoesWithAMinimisedMainWindowAndTheLayoutShowsItAgain) {
    ScheduleForm::editPathBy(MakePath("A", {1, 1}) - 2);
    ScheduleForm& f = Form();
    ASSERT_TRUE(f.isVisible());
    MainWindowForm::Instance().setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(f.isVisible());
    MainWindowForm::Instance().setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(f.isVisible());
    f.hide();
    MainWindowForm::Instance().Form_Resize();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.parentWidget(), &MainWindowForm::Instance()) << "still owned by the main window";
}

TEST_F(Timeline, ANewPathRunsFromTheCurrentViewAndOkKeepsItCancelDeletesIt) {
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        const size_t before = PathNames().size();
        const int16_t overlay = Parts().PathOverlayMode;
        MainWindow::RunMenuCommand(QStringLiteral("LeadMenu"), 1);
        ScheduleForm& f = Form();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.windowTitle(), QStringLiteral("軌跡作成"));
        EXPECT_EQ(Shell().CommandMode, CommandMode::NumericViewpoint);
        EXPECT_EQ(Parts().PathOverlayMode, overlay + 3);
        EXPECT_TRUE(View().TimelineEditorOpen);
        EXPECT_EQ(CurrentSelection().OpenDialog, 2);
        EXPECT_EQ(f.WalkNameCombo->currentIndex(), -1);
        EXPECT_EQ(f.WalkNameCombo->currentText(), QStringLiteral("新規軌跡"));
        const int32_t path = f.EditPath;
        ASSERT_GE(path, 2);
        ASSERT_EQ(Kxi_GetLeadPointNum(path), 2);
        KxVec3 camEye{}, camDir{}, e{}, d{};
        float fov = 0, bank = 0, dist = 0, kf = 0, kb = 0, kd = 0;
        char name[512] = {};
        Kxi_GetView(0, 0, &camEye, &camDir, &fov, &bank, &dist, name);
        double durations[2] = {};
        for (int i = 0; i < 2; ++i) {
            Kxi_GetViewWithTime(path, i, &e, &d, &kf, &kb, &kd, &durations[i]);
            EXPECT_FLOAT_EQ(e.x, camEye.x);
            EXPECT_FLOAT_EQ(e.y, camEye.y);
            EXPECT_FLOAT_EQ(kf, fov);
        }
        EXPECT_DOUBLE_EQ(durations[0], 2.0);
        EXPECT_DOUBLE_EQ(durations[1], 1.0);
        f.WalkNameCombo->setEditText(ok ? QStringLiteral("玄関から") : QStringLiteral("消える"));
        if (ok)
            f.OKCmd->click();
        else
            f.CancelCmd->click();
        QApplication::processEvents();
        EXPECT_EQ(ScheduleForm::InstanceIfLoaded(), nullptr);
        EXPECT_FALSE(View().TimelineEditorOpen);
        EXPECT_EQ(Parts().PathOverlayMode, overlay);
        EXPECT_EQ(CurrentSelection().OpenDialog, 0);
        const auto names = PathNames();
        if (ok) {
            ASSERT_EQ(names.size(), before + 1);
            EXPECT_EQ(names.back(), "玄関から");
            EXPECT_EQ(Shell().Edit3DFlag, 1);
        } else {
            EXPECT_EQ(names.size(), before);
            EXPECT_LE(Kxi_GetLeadPointNum(path), 0);
        }
    }
}

TEST_F(Timeline, CancelOnAnExistingPathRestoresItsKeysAndItsPathActions) {
    MakePath("一周まわす", {1, 1});
    MakePath("A", {1, 1});
    const int32_t b = MakePath("B", {1.0, 0.5, 1});
    const int32_t part = Kxi_CreateChildParts(0);
    const int32_t a0 = Kxi_CreatePathAction(b);
    Kxi_SetPathAction(b, a0, 1.5, part);
    // The built-in walk is not listed and does not count in the list positions.
    EXPECT_EQ(ScheduleForm::PathListPosition(b - 2), 1);
    ScheduleForm::editPathBy(b - 2);
    ScheduleForm& f = Form();
    ASSERT_EQ(f.WalkNameCombo->count(), 2);
    EXPECT_EQ(f.WalkNameCombo->currentText(), QStringLiteral("B"));
    EXPECT_EQ(f.EditPath, b);
    EXPECT_EQ(f.RowPartCount, 1);
    EXPECT_EQ(f.PathKeyCount, 3);
    EXPECT_DOUBLE_EQ(f.PathKeyTimes[2], 1.5);
    EXPECT_TRUE(f.Item(QStringLiteral("SetMove")).Visible());
    // The engine is changed as the grids would: a key moved, the action deleted and another made.
    const KxVec3 far{9000, 9000, 9000}, dir{1, 0, 0};
    Kxi_SetViewWithTime(b, 1, &far, &dir, 30, 0, 10, 4.0);
    Kxi_DeletePathAction(b, f.Acts.Id[1]);
    f.Acts.Id[1] = Kxi_CreatePathAction(b);
    Kxi_SetPathAction(b, f.Acts.Id[1], 3.0, part);
    f.CancelCmd_Click();
    QApplication::processEvents();
    KxVec3 e{}, d{};
    float fov = 0, bank = 0, dist = 0;
    double duration = 0;
    Kxi_GetViewWithTime(b, 1, &e, &d, &fov, &bank, &dist, &duration);
    EXPECT_FLOAT_EQ(e.x, 1000);
    EXPECT_DOUBLE_EQ(duration, 0.5);
    ASSERT_EQ(Kxi_GetPathActionNum(b), 1);
    double t = 0;
    int32_t p = -1;
    Kxi_GetPathAction(b, 0, &t, &p);
    EXPECT_DOUBLE_EQ(t, 1.5);
    EXPECT_EQ(p, part);
}

TEST_F(Timeline, KeepingANewPathBeforeChoosingAnotherKeepsItsOwnName) {
    MakePath("A", {1, 1});
    ScheduleForm::createNewPath();
    ScheduleForm& f = Form();
    const int32_t made = f.EditPath;
    // The user types the new path's name.
    f.WalkNameCombo->lineEdit()->setText(QStringLiteral("庭へ"));
    emit f.WalkNameCombo->lineEdit()->textEdited(QStringLiteral("庭へ"));
    Answers a;
    a.replies = {6}; // Yes: keep the edited path
    Shell().EditFlag = 0;
    f.WalkNameCombo->setCurrentIndex(0);
    f.WalkNameCombo_Click();
    ASSERT_EQ(a.asked.size(), 1u);
    EXPECT_EQ(a.asked[0], "軌跡は変更されています。変更を保存しますか？");
    // The path kept is the model's, whatever becomes of the editor: a quit asks about it.
    EXPECT_NE(Shell().EditFlag, 0);
    char name[512] = {};
    KxVec3 e{}, d{};
    float fov = 0, bank = 0, dist = 0;
    Kxi_GetView(made, 0, &e, &d, &fov, &bank, &dist, name);
    EXPECT_STREQ(name, "庭へ");
    EXPECT_EQ(f.WalkNameCombo->currentText(), QStringLiteral("A"));
}

// A name typed into the path list names the edited path; only a choice from the list opens
// another path. Finishing the typing with Enter or by leaving the box chooses nothing, adds no
// entry and asks nothing, even when the name is that of a listed path.
TEST_F(Timeline, ANameTypedInThePathListChoosesNoPath) {
    struct Case {
        const char* typed;
        bool enter;
    };
    const Case cases[] = {{"A", false}, {"A", true}, {"Garden", true}, {"Garden", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.enter ? " Enter" : " focus out"));
        const int32_t listed = MakePath("A", {1, 1});
        ScheduleForm::createNewPath();
        ScheduleForm& f = Form();
        const int32_t made = f.EditPath;
        ASSERT_EQ(f.WalkNameCombo->count(), 1);
        Answers none; // any question fails the case
        QLineEdit* edit = f.WalkNameCombo->lineEdit();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        if (c.enter) {
            QTest::keyClick(edit, Qt::Key_Return);
        } else {
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(edit, &out);
        }
        EXPECT_TRUE(none.asked.empty());
        EXPECT_EQ(f.WalkNameCombo->count(), 1);
        EXPECT_EQ(f.EditPath, made);
        EXPECT_TRUE(f.IsNewPath);
        f.OKCmd_Click();
        QApplication::processEvents();
        char name[512] = {};
        KxVec3 e{}, d{};
        float fov = 0, bank = 0, dist = 0;
        Kxi_GetView(made, 0, &e, &d, &fov, &bank, &dist, name);
        EXPECT_STREQ(name, c.typed);
        Kxi_GetView(listed, 0, &e, &d, &fov, &bank, &dist, name);
        EXPECT_STREQ(name, "A");
        EXPECT_EQ(Kxi_GetLeadPointNum(listed), 2);
        Kxi_DeleteLead(made);
        Kxi_DeleteLead(listed);
    }
}

TEST_F(Timeline, APositionOutsideTheListOpensTheFirstPath) {
    MakePath("A", {1, 1});
    MakePath("B", {1, 1});
    for (int32_t position : {-1, 2, 7}) {
        ScheduleForm::editTargetPath(position);
        EXPECT_EQ(Form().WalkNameCombo->currentIndex(), 0) << position;
        Form().CancelCmd_Click();
        QApplication::processEvents();
    }
    ScheduleForm::editLinePath(12345);
    EXPECT_EQ(Form().WalkNameCombo->currentIndex(), 0);
}

TEST_F(Timeline, AMotionMadeForAPartWithoutAModelIsTakenAwayByCancel) {
    const int32_t part = Kxi_CreateChildParts(0);
    ASSERT_EQ(Kxi_GetPartsModelIndex(part), -1);
    CurrentSelection().SelectedPart = part;
    MainWindow::RunMenuCommand(QStringLiteral("ModelActionMenu"));
    ScheduleForm& f = Form();
    EXPECT_EQ(f.CurrentPage, 1);
    EXPECT_EQ(f.CloseMode, CommandMode::PartSelected);
    EXPECT_EQ(f.MotionNewState, 2);
    EXPECT_EQ(Shell().CommandMode, CommandMode::PartSheet);
    EXPECT_FALSE(f.Item(QStringLiteral("SetTrace")).Visible());
    EXPECT_EQ(f.Item(QStringLiteral("DeleteAll")).Caption(), QStringLiteral("動作削除"));
    const int32_t model = f.MotionModel;
    EXPECT_EQ(Kxi_GetPartsModelIndex(part), model);
    f.CancelCmd_Click();
    QApplication::processEvents();
    EXPECT_EQ(Kxi_GetPartsModelIndex(part), -1);
    // A motion-only edit closed in command mode 3 leaves command mode 2.
    EXPECT_EQ(Shell().CommandMode, CommandMode::PartSelected);
}

TEST_F(Timeline, OkWritesTheEditedKeysAndCancelPutsTheLoadedMotionBack) {
    const int32_t part = Kxi_CreateChildParts(0);
    const int32_t model = Kxi_CreateModel();
    Kxi_AddModel(part, model);
    Kxi_CreateNewAction(model);
    Kxi_SetActionNum(model, 2);
    const KxVec3 zero{0, 0, 0}, one{1, 1, 1}, moved{100, 0, 0};
    Kxi_SetActionOffset(model, 0, 0, &zero, &zero, &one);
    Kxi_SetActionOffset(model, 1, 2.0f, &moved, &zero, &one);
    for (bool ok : {false, true}) {
        CurrentSelection().SelectedPart = part;
        ScheduleForm::ActionSet();
        ScheduleForm& f = Form();
        EXPECT_EQ(f.MotionNewState, 0);
        ASSERT_EQ(f.Motion.KeyCount, 2);
        // Key 0 is shown with its fields disabled; an index past the end is the last key.
        EXPECT_FALSE(f.LocateText(0).isEnabled());
        f.SetCurrentKey(9);
        EXPECT_EQ(f.CurrentKey, 1);
        EXPECT_TRUE(f.LocateText(0).isEnabled());
        f.LocateText(0).setText(QStringLiteral("250"));
        f.ApplyKeyFields(); // written at once, as after a field edit
        if (ok)
            f.OKCmd_Click();
        else
            f.CancelCmd_Click();
        QApplication::processEvents();
        float t = 0;
        KxVec3 p{}, r{}, s{};
        Kxi_GetActionOffset(model, 1, &t, &p, &r, &s);
        EXPECT_FLOAT_EQ(p.x, ok ? 250.f : 100.f) << (ok ? "OK" : "Cancel");
    }
}

TEST_F(Timeline, GridColumnsFollowTheRulesOfEachFrameRate) {
    CurrentSelection().SelectedPart = Kxi_CreateChildParts(0);
    ScheduleForm::ActionSet();
    ScheduleForm& f = Form();
    struct Case {
        int32_t fps;
        double t;
        int32_t motion, path;
    };
    const Case cases[] = {
        {4, 0.25, 1, 1},   {4, 0.249, 0, 0}, {4, 0.26, 1, 1},
        {10, 0.1, 1, 1},   {10, 0.35, 3, 3}, {10, 1.0, 10, 10}, {20, 0.05, 1, 1},
        {20, 0.0999, 1, 1}, {20, 2.5, 50, 50},
    };
    for (const Case& c : cases) {
        f.FramesPerSecond = c.fps;
        EXPECT_EQ(f.MotionColumn(c.t), c.motion) << c.fps << " " << c.t;
        EXPECT_EQ(f.PathColumn(c.t), c.path) << c.fps << " " << c.t;
    }
}

TEST_F(Timeline, MotionKeysInOneColumnAreAskedAboutAndTheLaterOneRemoved) {
    CurrentSelection().SelectedPart = Kxi_CreateChildParts(0);
    ScheduleForm::ActionSet();
    ScheduleForm& f = Form();
    f.FramesPerSecond = 4;
    auto keys = [&](std::initializer_list<float> times) {
        f.Motion.KeyCount = 0;
        f.Motion.Times.assign(times);
        f.Motion.KeyCount = int32_t(times.size());
        f.Motion.Times.push_back(0);
        f.Motion.Locate.assign(times.size() + 1, KxVec3{});
        f.Motion.Rotate = f.Motion.Locate;
        f.Motion.Size.assign(times.size() + 1, KxVec3{1, 1, 1});
    };
    bool result = false;
    keys({0, 0.5f, 1.0f});
    f.ResolveOverlappingKeys(result); // no overlap: no question
    EXPECT_TRUE(result);
    {
        Answers a;
        a.replies = {2};
        keys({0, 0.25f, 0.26f, 1.0f});
        f.ResolveOverlappingKeys(result);
        EXPECT_FALSE(result);
        EXPECT_EQ(f.Motion.KeyCount, 4);
        ASSERT_EQ(a.asked.size(), 1u);
        EXPECT_EQ(a.asked[0], "キーが重なって表示されています。重なったキーを削除しますか？");
    }
    {
        Answers a;
        a.replies = {1};
        f.ResolveOverlappingKeys(result);
        EXPECT_TRUE(result);
        ASSERT_EQ(f.Motion.KeyCount, 3);
        EXPECT_FLOAT_EQ(f.Motion.Times[1], 0.25f);
        EXPECT_FLOAT_EQ(f.Motion.Times[2], 1.0f);
    }
    // The hit test: on key 0, on a key, between keys (where a key would go), right of the last.
    keys({0, 0.5f, 1.0f});
    const int32_t w = f.CellWidth;
    struct Hit {
        int32_t x;
        bool hit;
        int32_t index;
    };
    const Hit hits[] = {{-1, false, -1}, {0, true, 0},     {w - 2, true, 0},
                        {w, false, 1},   {2 * w, true, 1}, {3 * w - 2, true, 1},
                        {3 * w, false, 2}, {4 * w + 1, true, 2}, {6 * w, false, 3}};
    for (const Hit& h : hits) {
        bool hit = false;
        int32_t index = -7;
        f.HitTestKey(h.x, hit, index);
        EXPECT_EQ(hit, h.hit) << h.x;
        EXPECT_EQ(index, h.index) << h.x;
    }
}

TEST_F(Timeline, ViewKeysInOneColumnKeepTheLaterViewAtTheEarlierPlace) {
    const int32_t lead = MakePath("P", {1.0, 0.1, 1.0, 1.0});
    ScheduleForm::editTargetPath(0);
    ScheduleForm& f = Form();
    ASSERT_EQ(f.EditPath, lead);
    Answers a;
    a.replies = {1};
    bool result = false;
    f.ResolveOverlappingKeys(result);
    EXPECT_TRUE(result);
    ASSERT_EQ(Kxi_GetLeadPointNum(lead), 3);
    KxVec3 e{}, d{};
    float fov = 0, bank = 0, dist = 0;
    double duration = 0;
    Kxi_GetViewWithTime(lead, 1, &e, &d, &fov, &bank, &dist, &duration);
    EXPECT_FLOAT_EQ(e.x, 2000); // the view of the later key
    EXPECT_DOUBLE_EQ(duration, 1.1);
    EXPECT_DOUBLE_EQ(f.PathKeyTimes[2], 2.1); // the keys after it keep their times
}

TEST_F(Timeline, PathActionsAreListedByPartInTimeOrderWithoutDeletedParts) {
    const int32_t lead = MakePath("P", {5, 1});
    const int32_t p1 = Kxi_CreateChildParts(0), p2 = Kxi_CreateChildParts(0);
    const int32_t gone = Kxi_CreateChildParts(0);
    const std::pair<double, int32_t> actions[] = {{3, p1}, {1, p2}, {1, p1}, {2, gone}, {0, -1},
                                                  {2, p1}};
    for (const auto& [t, part] : actions)
        Kxi_SetPathAction(lead, Kxi_CreatePathAction(lead), t, part);
    Kxi_DeleteParts(gone);
    ScheduleForm::editTargetPath(0);
    ScheduleForm& f = Form();
    ASSERT_EQ(f.RowPartCount, 2);
    EXPECT_EQ(f.RowParts[1], p1);
    EXPECT_EQ(f.RowParts[2], p2);
    ASSERT_EQ(f.Acts.Count, 4);
    std::vector<float> p1Times;
    for (int32_t i = 1; i <= f.Acts.Count; ++i)
        if (f.Acts.Part[size_t(i)] == p1) {
            p1Times.push_back(f.Acts.TimePos[size_t(i)] / float(f.CellWidth));
            EXPECT_EQ(f.Acts.RowY[size_t(i)], 0);
        } else {
            EXPECT_EQ(f.Acts.RowY[size_t(i)], f.RowHeight);
        }
    EXPECT_EQ(p1Times, (std::vector<float>{1, 2, 3}));
    // Removing the rows: the later row moves up; without actions the height is 0.
    f.DeletePartActions(p1);
    f.RemoveRowPart(p1);
    EXPECT_EQ(f.RowPartCount, 1);
    EXPECT_EQ(f.Acts.RowY[1], 0);
    f.DeletePartActions(p2);
    f.RemoveRowPart(p2);
    EXPECT_EQ(f.ActRowsHeight, 0);
    // Only the actions without a live part are left in the engine.
    for (int32_t i = 0; i < Kxi_GetPathActionNum(lead); ++i) {
        double t = 0;
        int32_t part = 0;
        Kxi_GetPathAction(lead, i, &t, &part);
        EXPECT_TRUE(part == -1 || part == gone) << i;
    }
}

TEST_F(Timeline, ClosingWithoutChangesCancelsAndTheWindowReopensAtItsPlace) {
    MakePath("A", {1, 1});
    ScheduleForm::editPath();
    Form().move(Form().pos() + QPoint(-40, -30));
    const QPoint place = Form().pos();
    Form().ClosePanel_Click(); // no change: Cancel without a question
    QApplication::processEvents();
    EXPECT_EQ(ScheduleForm::InstanceIfLoaded(), nullptr);
    ScheduleForm::editPath();
    EXPECT_NEAR(Form().pos().x(), place.x(), 1);
    EXPECT_NEAR(Form().pos().y(), place.y(), 1);
}

// Opened while the walk palette is shown, every end of the editor goes back to walking; without
// that palette it goes back to the plain mode and leaves the engine no current walk path.
TEST_F(Timeline, EveryCloseWithTheWalkPaletteShownGoesBackToTheWalk) {
    QW_MAIN::SetDrawLinesMode(1);
    const struct Row {
        const char* end;
        bool walkPalette, newPath;
        void (ScheduleForm::*close)();
    } rows[] = {
        {"OK", true, false, &ScheduleForm::OKCmd_Click},
        {"Cancel", true, false, &ScheduleForm::CancelCmd_Click},
        {"the end of the settings", true, false, &ScheduleForm::ClosePanel_Click},
        {"OK on a new path", true, true, &ScheduleForm::OKCmd_Click},
        {"OK", false, false, &ScheduleForm::OKCmd_Click},
        {"Cancel", false, false, &ScheduleForm::CancelCmd_Click},
    };
    for (const Row& r : rows) {
        const int32_t path = MakePath("A", {1, 1});
        Shell().PaletteType = r.walkPalette ? PaletteKind::Walk : PaletteKind::None;
        if (r.newPath)
            ScheduleForm::createNewPath();
        else
            ScheduleForm::editPathBy(path - 2);
        const int32_t edited = Form().EditPath;
        Answers answers;
        answers.replies = {6}; // a new path has changed: its end of the settings keeps it
        (Form().*r.close)();
        QApplication::processEvents();
        ASSERT_EQ(ScheduleForm::InstanceIfLoaded(), nullptr) << r.end;
        if (r.walkPalette) {
            EXPECT_EQ(Shell().CommandMode, CommandMode::WalkThrough) << r.end;
            MainWindow::ExitWalkThrough_Click();
        } else {
            EXPECT_EQ(Shell().CommandMode, CommandMode::Idle) << r.end;
            int32_t current = -1;
            Kxi_GetCurrentLead(&current);
            EXPECT_EQ(current, -1) << r.end;
        }
        Shell().PaletteType = PaletteKind::None;
        Kxi_DeleteLead(edited);
        if (edited != path)
            Kxi_DeleteLead(path);
    }
}

// Closed back to walking, the editor leaves the edited path as the walk's path, which the plan
// and elevations draw: also when a plan pane uncovered by the closing editor is painted while
// the walk is being entered, and after the panes are drawn again while walking.
TEST_F(Timeline, EveryCloseBackToTheWalkKeepsTheEditedPathInThePlan) {
    QW_MAIN::SetDrawLinesMode(1);
    ASSERT_NE(view::Pane(0), nullptr);
    MainWindowForm::Instance().show();
    const struct Row {
        const char* end;
        bool newPath;
        void (ScheduleForm::*close)();
    } rows[] = {
        {"OK", false, &ScheduleForm::OKCmd_Click},
        {"Cancel", false, &ScheduleForm::CancelCmd_Click},
        {"the end of the settings", false, &ScheduleForm::ClosePanel_Click},
        {"OK on a new path", true, &ScheduleForm::OKCmd_Click},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.end);
        const int32_t path = MakePath("A", {1, 1});
        Shell().PaletteType = PaletteKind::Walk;
        if (r.newPath)
            ScheduleForm::createNewPath();
        else
            ScheduleForm::editPathBy(path - 2);
        const int32_t edited = Form().EditPath;
        ASSERT_GT(edited, 1);
        Answers answers;
        answers.replies = {6}; // a new path has changed: its end of the settings keeps it
        // The part of the plan the editor covered waits to be painted again.
        QApplication::processEvents();
        view::Pane(0)->update();
        (Form().*r.close)();
        QApplication::processEvents();
        ASSERT_EQ(Shell().CommandMode, CommandMode::WalkThrough);
        int32_t current = -1;
        Kxi_GetCurrentLead(&current);
        EXPECT_EQ(current, edited) << "the walk's path after the close";
        QW_MAIN::RedrawAllViews();
        Kxi_GetCurrentLead(&current);
        EXPECT_EQ(current, edited) << "the walk's path once the panes are drawn again";
        MainWindow::ExitWalkThrough_Click();
        Shell().PaletteType = PaletteKind::None;
        Kxi_DeleteLead(edited);
        if (edited != path)
            Kxi_DeleteLead(path);
    }
}

// The kept place is the offset in twips of the editor's lower-right corner from the main
// window's; a value not kept counts as 0, and closing keeps the place the user left it at.
TEST_F(Timeline, TheWindowOpensAtTheKeptOffsetOfItsLowerRightCornerAndKeepsItsNewOne) {
    const QWidget& main = MainWindowForm::Instance();
    auto keep = [](const char* name, std::optional<int32_t> v) {
        if (v) {
            tessaline::testing::SetEnvironmentValue(name, *v);
            return;
        }
        Kxi_RegSetDefaultRoot(1);
        const int32_t key = Kxi_RegOpenKey("Environment");
        Kxi_RegDeleteValue(key, name);
        Kxi_RegCloseKey(key);
    };
    struct Case {
        const char* what;
        std::optional<int32_t> x, y;
        QPoint corner; // from the main window's lower-right corner, in pixels
    };
    const Case cases[] = {
        {"none kept", std::nullopt, std::nullopt, {0, 0}},
        {"both kept", -600, -300, {-40, -20}},
        {"only X kept", -450, std::nullopt, {-30, 0}},
        {"only Y kept", std::nullopt, -150, {0, -10}},
    };
    // The main window's lower-right corner a little inside the screen's (the window keeps its
    // least width), so that no kept place puts the editor's frame past the screen's edges.
    QWidget& window = MainWindowForm::Instance();
    const QRect before = window.geometry();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    window.setGeometry(screen.right() - 16 - window.width(), screen.y(), window.width(),
                       screen.height() - 16 - (window.frameGeometry().height() - window.height()));
    QApplication::processEvents();
    MakePath("A", {1, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        keep("ScheduleFormX", c.x);
        keep("ScheduleFormY", c.y);
        ScheduleForm::editPath();
        ScheduleForm& f = Form();
        const QPoint mainCorner(main.x() + main.width(), main.y() + main.height());
        EXPECT_EQ(QPoint(f.x() + f.width(), f.y() + f.height()) - mainCorner, c.corner);
        f.move(f.pos() + QPoint(-7, -5));
        f.ClosePanel_Click(); // no change: closed without a question
        QApplication::processEvents();
        ASSERT_EQ(ScheduleForm::InstanceIfLoaded(), nullptr);
        using tessaline::testing::EnvironmentValue;
        EXPECT_EQ(EnvironmentValue("ScheduleFormX", 12345), (c.corner.x() - 7) * 15);
        EXPECT_EQ(EnvironmentValue("ScheduleFormY", 12345), (c.corner.y() - 5) * 15);
    }
    window.setGeometry(before);
}


// A place kept below or right of the screen (the main window near the screen's lower-right
// corner, the editor dragged past it) opens with the editor's whole window, its frame included,
// on the screen.
TEST_F(Timeline, TheWindowKeptPastTheScreensEdgeOpensWhollyOnIt) {
    QWidget& main = MainWindowForm::Instance();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect before = main.geometry();
    main.move(screen.right() - main.frameGeometry().width(),
              screen.bottom() - main.frameGeometry().height());
    QApplication::processEvents();
    MakePath("A", {1, 1});
    const struct {
        const char* what;
        int32_t x, y;
    } cases[] = {{"below the bottom", 0, 3000}, {"past the right", 3000, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tessaline::testing::SetEnvironmentValue("ScheduleFormX", c.x);
        tessaline::testing::SetEnvironmentValue("ScheduleFormY", c.y);
        ScheduleForm::editPath();
        ScheduleForm& f = Form();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        QApplication::processEvents();
        EXPECT_TRUE(screen.contains(f.frameGeometry()))
            << "frame " << f.frameGeometry().x() << "," << f.frameGeometry().y() << " "
            << f.frameGeometry().width() << "x" << f.frameGeometry().height();
        f.ClosePanel_Click();
        QApplication::processEvents();
        ASSERT_EQ(ScheduleForm::InstanceIfLoaded(), nullptr);
    }
    main.setGeometry(before);
}

} // namespace

// --- the grids and the key commands -------------------------------------------------------------

namespace {

// A part whose motion has keys at the times given, each key's X position 100 × its time.
int32_t PartWithMotion(std::initializer_list<float> times, int32_t type = 1) {
    const int32_t part = Kxi_CreateChildParts(0);
    const int32_t model = Kxi_CreateModel();
    Kxi_AddModel(part, model);
    Kxi_CreateNewAction(model);
    Kxi_SetActionNum(model, int32_t(times.size()));
    const KxVec3 zero{0, 0, 0}, one{1, 1, 1};
    int32_t i = 0;
    for (float t : times) {
        const KxVec3 at{t * 100, 0, 0};
        Kxi_SetActionOffset(model, i++, t, &at, &zero, &one);
    }
    Kxi_SetActionType(model, type, 1);
    return part;
}

std::vector<float> WorkingTimes(const ScheduleForm& f) {
    return {f.Motion.Times.begin(), f.Motion.Times.begin() + f.Motion.KeyCount};
}

float X(const ScheduleForm& f, int column) {
    return float(column * f.CellWidth + 1);
}

// Opens the motion of a new part with keys at the times given and selects the columns from
// "from" to "to": a press on the first, a Shift press on the last.
ScheduleForm& MotionWithRange(std::initializer_list<float> times, int from, int to) {
    CurrentSelection().SelectedPart = PartWithMotion(times);
    ScheduleForm::ActionSet();
    ScheduleForm* open = ScheduleForm::InstanceIfLoaded();
    EXPECT_NE(open, nullptr);
    ScheduleForm& f = *open;
    f.ActionPicture_MouseDown(1, 0, X(f, from), 1);
    f.ActionPicture_MouseUp(1, 0, X(f, from), 1);
    f.ActionPicture_MouseDown(1, 1, X(f, to), 1);
    return f;
}

// Answers the parts list as a user does: a click on the part's line, then OK; counts the lists.
ui::ModalRunner ChooseInPartsList(int32_t part, int* lists = nullptr) {
    return [part, lists](QDialog& d) {
        auto* list = dynamic_cast<PartsListForm*>(&d);
        if (!list)
            return 0;
        if (lists)
            ++*lists;
        return tessaline::testing::ClickPartInList(*list, part) ? 1 : 0;
    };
}

} // namespace

TEST_F(Timeline, MotionKeyDragsStopOneColumnFromTheirNeighboursAndShiftCarriesTheLaterKeys) {
    struct Case {
        int target;
        int16_t shift;
        std::vector<float> times;
    };
    const Case cases[] = {
        {1, 0, {0, 0.25f, 2}},   {0, 0, {0, 0.25f, 2}}, {10, 0, {0, 1.75f, 2}},
        {6, 1, {0, 1.5f, 2.5f}},
        // Held one column before key 2, which moves along; the release moves on from there.
        {10, 1, {0, 2.5f, 3.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target * 10 + c.shift);
        CurrentSelection().SelectedPart = PartWithMotion({0, 1, 2});
        ScheduleForm::ActionSet();
        ScheduleForm& f = Form();
        f.ActionPicture_MouseDown(1, 0, X(f, 4), 1);
        EXPECT_TRUE(f.DragActive);
        EXPECT_TRUE(f.Item(QStringLiteral("CutMenu")).Enabled());
        f.ActionPicture_MouseMove(1, c.shift, X(f, c.target), 1);
        f.ActionPicture_MouseUp(1, c.shift, X(f, c.target), 1);
        EXPECT_FALSE(f.DragActive);
        EXPECT_EQ(WorkingTimes(f), c.times);
        // The release wrote the motion.
        float t = 0;
        KxVec3 p{}, r{}, s{};
        Kxi_GetActionOffset(f.MotionModel, 1, &t, &p, &r, &s);
        EXPECT_FLOAT_EQ(t, c.times[1]);
        f.CancelCmd_Click();
        QApplication::processEvents();
    }
    // Key 0 is picked but never dragged.
    CurrentSelection().SelectedPart = PartWithMotion({0, 1});
    ScheduleForm::ActionSet();
    ScheduleForm& f = Form();
    // The grid shows the keys as soon as the motion opens: cyan over white at 0 and 1 s.
    const QImage& grid = f.ActionPicture->Image();
    EXPECT_EQ(QColor(grid.pixel(1, 1)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(grid.pixel(4 * f.CellWidth + 1, 1)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(grid.pixel(2 * f.CellWidth + 1, 1)), QColor(255, 255, 255));
    f.ActionPicture_MouseDown(1, 0, X(f, 0), 1);
    EXPECT_FALSE(f.DragActive);
    EXPECT_FALSE(f.Item(QStringLiteral("CutMenu")).Enabled());
    EXPECT_FALSE(f.LocateText(0).isEnabled());
}

// Keys at 0, 1, 2 and 3 s (columns 0, 4, 8, 12 at 4 frames a second); the range of columns 4 to
// 8 holds keys 1 and 2. A press inside it drags the block by whole columns, held one column
// after key 0 and one before key 3 at each step; Shift carries the later keys along.
TEST_F(Timeline, ABlockOfKeysIsDraggedByWholeColumnsAndHeldByItsNeighbours) {
    struct Case {
        int target;
        int16_t shift;
        std::vector<float> times;
        int start; // the range's first column afterwards
    };
    const Case cases[] = {
        {9, 0, {0, 1.75f, 2.75f, 3}, 7},
        {10, 0, {0, 1.75f, 2.75f, 3}, 7}, // one column before key 3
        {0, 0, {0, 0.25f, 1.25f, 3}, 1},  // one column after key 0
        // Held one column before key 3, which moves along; the release moves on from there.
        {10, 1, {0, 2, 3, 4}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target * 10 + c.shift);
        ScheduleForm& f = MotionWithRange({0, 1, 2, 3}, 4, 8);
        ASSERT_EQ(f.SelectedKeyCount, 2);
        EXPECT_FALSE(f.Item(QStringLiteral("AddMenu")).Enabled());
        EXPECT_TRUE(f.Item(QStringLiteral("CutMenu")).Enabled());
        f.ActionPicture_MouseDown(1, 0, X(f, 6), 1);
        ASSERT_TRUE(f.DragActive);
        f.ActionPicture_MouseMove(1, c.shift, X(f, c.target), 1);
        f.ActionPicture_MouseUp(1, c.shift, X(f, c.target), 1);
        EXPECT_FALSE(f.DragActive);
        EXPECT_EQ(WorkingTimes(f), c.times);
        EXPECT_EQ(f.MotionSelStartX, c.start * f.CellWidth);
        EXPECT_EQ(f.MotionSelEndX, (c.start + 4) * f.CellWidth);
        float t = 0;
        KxVec3 p{}, r{}, sz{};
        Kxi_GetActionOffset(f.MotionModel, 2, &t, &p, &r, &sz);
        EXPECT_FLOAT_EQ(t, c.times[2]) << "the release wrote the motion";
        f.CancelCmd_Click();
        QApplication::processEvents();
    }
    // A range that starts with key 0 is not dragged; one without keys counts none.
    CurrentSelection().SelectedPart = PartWithMotion({0, 1, 2, 3});
    ScheduleForm::ActionSet();
    ScheduleForm& f = Form();
    f.ActionPicture_MouseDown(1, 0, X(f, 0), 1);
    f.ActionPicture_MouseDown(1, 1, X(f, 4), 1);
    ASSERT_EQ(f.SelectedKeyCount, 2);
    EXPECT_FALSE(f.Item(QStringLiteral("CutMenu")).Enabled()) << "key 0 is in it";
    f.ActionPicture_MouseDown(1, 0, X(f, 2), 1);
    EXPECT_FALSE(f.DragActive);
    f.ActionPicture_MouseDown(1, 0, X(f, 5), 1);
    f.ActionPicture_MouseDown(1, 1, X(f, 7), 1);
    ASSERT_EQ(f.SelectedKeyCount, 0);
    f.ActionPicture_MouseDown(1, 0, X(f, 6), 1);
    EXPECT_EQ(f.SelectedKeyCount, -1);
    EXPECT_FALSE(f.DragActive);
    EXPECT_EQ(WorkingTimes(f), (std::vector<float>{0, 1, 2, 3}));
}

// Keys at 0, 2 and 3 s (columns 0, 8 and 12); the range of columns 2 to 8 holds key 1 and is
// grabbed at its first column, left of the key. Dragged out of the picture to the left the block
// goes as far as the mouse, held only one column after key 0.
TEST_F(Timeline, ABlockGrabbedLeftOfItsKeyFollowsTheMouseOutOfThePictureToTheLeft) {
    struct Case {
        int target;
        float keyTime; // key 1 afterwards
        int start;     // the range's first column afterwards
    };
    const Case cases[] = {
        {-2, 1.0f, -2},
        {-9, 0.25f, -5}, // key 1 held in column 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        ScheduleForm& f = MotionWithRange({0, 2, 3}, 2, 8);
        ASSERT_EQ(f.SelectedKeyCount, 1);
        f.ActionPicture_MouseDown(1, 0, X(f, 2), 1);
        ASSERT_TRUE(f.DragActive);
        f.ActionPicture_MouseMove(1, 0, X(f, c.target), 1);
        f.ActionPicture_MouseUp(1, 0, X(f, c.target), 1);
        EXPECT_EQ(WorkingTimes(f), (std::vector<float>{0, c.keyTime, 3}));
        EXPECT_EQ(f.MotionSelStartX, c.start * f.CellWidth);
        float t = 0;
        KxVec3 p{}, r{}, sz{};
        Kxi_GetActionOffset(f.MotionModel, 1, &t, &p, &r, &sz);
        EXPECT_FLOAT_EQ(t, c.keyTime) << "the release wrote the motion";
        f.CancelCmd_Click();
        QApplication::processEvents();
    }
}

TEST_F(Timeline, TheArmedShiftMovesTheKeyAndTheLaterOnesOrWaitsForAFarEnoughPress) {
    CurrentSelection().SelectedPart = PartWithMotion({0, 1, 2, 3});
    ScheduleForm::ActionSet();
    ScheduleForm& f = Form();
    f.ActionPicture_MouseDown(1, 0, X(f, 12), 1);
    ASSERT_EQ(f.CurrentKey, 3);
    f.ShiftMenu_Click();
    f.CopyMenu_Click(); // the shift survives other commands
    f.PasteMenu_Click(); // the copy put back on its own time: nothing moves
    EXPECT_TRUE(f.ShiftArmed);
    EXPECT_TRUE(f.Item(QStringLiteral("ShiftMenu")).Enabled());
    ASSERT_EQ(f.Motion.KeyCount, 4);
    f.ActionPicture_MouseDown(1, 0, X(f, 8), 1); // the key before lies at 2 s: refused
    EXPECT_TRUE(f.ShiftArmed);
    EXPECT_EQ(WorkingTimes(f), (std::vector<float>{0, 1, 2, 3}));
    f.ActionPicture_MouseDown(1, 0, X(f, 9), 1);
    EXPECT_FALSE(f.ShiftArmed);
    EXPECT_EQ(WorkingTimes(f), (std::vector<float>{0, 1, 2, 2.25f}));
    EXPECT_EQ(f.MotionCursorX, 9 * f.CellWidth);
    // A range keeps its first key's offset: a key one column after the range's start lands one
    // column after the pressed column.
    f.ActionPicture_MouseDown(1, 0, X(f, 3), 1);
    f.ActionPicture_MouseDown(1, 1, X(f, 5), 1); // columns 3 to 5 hold key 1 (column 4)
    ASSERT_EQ(f.SelectedKeyCount, 1);
    f.ShiftMenu_Click();
    f.ActionPicture_MouseDown(1, 0, X(f, 6), 1);
    EXPECT_EQ(WorkingTimes(f), (std::vector<float>{0, 1.75f, 2.75f, 3.0f}));
}

namespace {
bool InTabOrder(const QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) != 0;
}
} // namespace

// "軌跡削除" / "動作削除" by page and answer: what goes from the engine, whether the editor
// stays open on the path page, and whether the model has a change to keep: a path or a motion
// the model had is gone from it, one made in this editing never was in it.
TEST_F(Timeline, DeletingThePathOrTheMotionAsksAndEndsOrStaysByPage) {
    enum Opening { PathPage, MotionAlone, MotionOfPath, NewPath, MadeMotion };
    struct Case {
        Opening opening;
        int32_t reply;
        const char* question;
        bool open, pathKept, motionKept, modified;
    };
    const char* path = "軌跡を削除して編集作業を終わります。よろしいですか？";
    const char* alone = "動作を削除して編集作業を終わります。よろしいですか？";
    const char* ofPath = "動作を削除します。よろしいですか？";
    const Case cases[] = {
        {PathPage, 6, path, false, false, true, true},
        {PathPage, 7, path, true, true, true, false},
        {MotionAlone, 6, alone, false, true, false, true},
        {MotionAlone, 7, alone, true, true, true, false},
        {MotionOfPath, 6, ofPath, true, true, false, true},
        {MotionOfPath, 7, ofPath, true, true, true, false},
        {NewPath, 6, path, false, true, true, false},
        {MadeMotion, 6, alone, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.question) + (c.reply == 6 ? " Yes" : " No"));
        const int32_t part = PartWithMotion({0, 1});
        const int32_t model = Kxi_GetPartsModelIndex(part);
        const int32_t lead = MakePath("A", {1, 1, 1});
        Kxi_SetPathAction(lead, Kxi_CreatePathAction(lead), 0.5, part);
        MainWindow::Mai_ViewPointToMenu();
        const QComboBox* walkPaths = MainWindowForm::Instance().WalkNameCombo;
        ASSERT_GE(walkPaths->findData(lead), 0);
        if (c.opening == MotionAlone || c.opening == MadeMotion) {
            CurrentSelection().SelectedPart =
                c.opening == MotionAlone ? part : Kxi_CreateChildParts(0);
            ScheduleForm::ActionSet();
        } else if (c.opening == NewPath) {
            ScheduleForm::createNewPath();
        } else {
            ScheduleForm::editPathBy(lead - 2);
            if (c.opening == MotionOfPath)
                Form().SetMove_Click();
        }
        Shell().EditFlag = 0;
        Answers a;
        a.replies = {c.reply};
        Form().DeleteAll_Click();
        QApplication::processEvents();
        EXPECT_EQ(Shell().EditFlag != 0, c.modified);
        // The walk palette offers only the paths there are.
        EXPECT_EQ(walkPaths->findData(lead) >= 0, c.pathKept);
        ASSERT_EQ(a.asked.size(), 1u);
        EXPECT_EQ(a.asked[0], c.question);
        ScheduleForm* f = ScheduleForm::InstanceIfLoaded();
        EXPECT_EQ(f != nullptr && f->isVisible(), c.open);
        EXPECT_EQ(Kxi_GetLeadPointNum(lead) == 3, c.pathKept);
        EXPECT_EQ(Kxi_CheckAction(model) == 0, c.motionKept);
        if (f && c.opening == MotionOfPath) {
            // Deleted: the path page with its own menu caption and command mode.
            EXPECT_EQ(f->CurrentPage, c.motionKept ? 1 : 0);
            EXPECT_EQ(f->Item(QStringLiteral("DeleteAll")).Caption(),
                      QString::fromUtf8(c.motionKept ? "動作削除" : "軌跡削除"));
            if (!c.motionKept) {
                EXPECT_EQ(Shell().CommandMode, CommandMode::NumericViewpoint);
            }
        }
        if (f)
            f->CancelCmd_Click();
        QApplication::processEvents();
        Kxi_DeleteLead(lead);
    }
}

// "設定終了" on a changed (new) path asks whether to keep it: Yes is OK, No is Cancel.
TEST_F(Timeline, EndingTheSettingsOfAChangedPathKeepsItOnYesAndDropsItOnNo) {
    for (int32_t reply : {6, 7}) {
        SCOPED_TRACE(reply);
        const size_t before = PathNames().size();
        ScheduleForm::createNewPath();
        const int32_t made = Form().EditPath;
        Form().WalkNameCombo->setEditText(QStringLiteral("庭へ"));
        Answers a;
        a.replies = {reply};
        Form().ClosePanel_Click();
        QApplication::processEvents();
        ASSERT_EQ(a.asked.size(), 1u);
        EXPECT_EQ(a.asked[0], "設定は変更されています。設定を保存しますか？");
        EXPECT_EQ(ScheduleForm::InstanceIfLoaded(), nullptr);
        const auto names = PathNames();
        EXPECT_EQ(names.size(), before + (reply == 6 ? 1 : 0));
        if (reply == 6) {
            EXPECT_EQ(names.back(), "庭へ");
        } else {
            EXPECT_LE(Kxi_GetLeadPointNum(made), 0);
        }
    }
}

// Tab reaches the motion page's boxes and lists on either kind of editing; the parts button is
// left out once the path page was shown, and is reachable in an edit of the motion alone.
TEST_F(Timeline, ThePathPageTakesThePartsButtonOutOfTheTabOrderForGood) {
    struct Case {
        const char* name;
        bool throughPathPage;
        bool partsButtonInTabOrder;
    };
    const Case cases[] = {
        {"motion alone", false, true},
        {"motion page of a path", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t part = PartWithMotion({0, 1});
        if (c.throughPathPage) {
            const int32_t path = MakePath("A", {1, 1});
            Kxi_SetPathAction(path, Kxi_CreatePathAction(path), 0.5, part);
            ScheduleForm::editPathBy(path - 2);
            ASSERT_EQ(Form().CurrentPage, 0);
            EXPECT_FALSE(InTabOrder(Form().PartsRefCmd));
            EXPECT_FALSE(InTabOrder(&Form().LocateText(0)));
            Form().SetMove_Click();
        } else {
            CurrentSelection().SelectedPart = part;
            ScheduleForm::ActionSet();
        }
        ScheduleForm& f = Form();
        ASSERT_EQ(f.CurrentPage, 1);
        for (ControlArray<QLineEdit>* boxes : {&f.LocateText, &f.RotateText, &f.SizeText})
            for (int16_t i = 0; i < 3; ++i)
                EXPECT_TRUE(InTabOrder(&(*boxes)(i))) << i;
        for (QWidget* w : std::initializer_list<QWidget*>{f.ActionTypeCombo, f.LoopCombo, f.LoopNumText})
            EXPECT_TRUE(InTabOrder(w)) << w->objectName().toStdString();
        EXPECT_EQ(InTabOrder(f.PartsRefCmd), c.partsButtonInTabOrder);
        f.CancelCmd_Click();
    }
}

TEST_F(Timeline, TheClipboardKeepsItsSectionsApartAndPastesAtTheCursorWithTheRangeOffsets) {
    const int32_t part = PartWithMotion({0, 1, 1.5f, 3});
    const int32_t path = MakePath("A", {1, 1});
    Kxi_SetPathAction(path, Kxi_CreatePathAction(path), 0.5, part);
    ScheduleForm::editPathBy(path - 2);
    ScheduleForm& f = Form();
    ASSERT_EQ(f.RowPartCount, 1);
    f.SetMove_Click();
    ASSERT_EQ(f.CurrentPage, 1);
    ASSERT_EQ(f.EditPart, part);
    // Columns 2 to 6 hold the keys at 1 and 1.5 s: the first lies two columns after the start.
    f.ActionPicture_MouseDown(1, 0, X(f, 2), 1);
    f.ActionPicture_MouseDown(1, 1, X(f, 6), 1);
    f.CopyMenu_Click();
    ASSERT_EQ(f.Clip.ClipKeyCount, 2);
    EXPECT_DOUBLE_EQ(f.Clip.ClipKeyTimes[1], 0.5);
    // View keys copied on the path page leave the motion keys alone. The path page traces the
    // path in perspective, whatever projection the pane had.
    Kxi_SetProjectionMode(0, 0, 1);
    f.SetTrace_Click();
    EXPECT_EQ(Kxi_GetProjectionMode(0, 0), 0);
    f.RoutePicture_MouseDown(0, 1, 0, X(f, 4), 1);
    f.CopyMenu_Click();
    EXPECT_EQ(f.Clip.ClipViewCount, 0);
    EXPECT_EQ(f.Clip.ClipKeyCount, 2);
    EXPECT_TRUE(f.Item(QStringLiteral("PasteMenu")).Enabled());
    f.SetMove_Click();
    f.ActionPicture_MouseDown(1, 0, X(f, 16), 1);
    f.PasteMenu_Click();
    EXPECT_EQ(WorkingTimes(f), (std::vector<float>{0, 1, 1.5f, 3, 4.5f, 5}));
    EXPECT_EQ(f.CurrentKey, 5); // the last pasted key
    EXPECT_FLOAT_EQ(f.Motion.Locate[4].x, 100);
    // One key pasted on a key's own time overwrites it in place.
    f.ActionPicture_MouseDown(1, 0, X(f, 4), 1);
    f.CopyMenu_Click();
    ASSERT_EQ(f.Clip.ClipKeyCount, 0);
    f.ActionPicture_MouseDown(1, 0, X(f, 12), 1);
    f.PasteMenu_Click();
    EXPECT_EQ(WorkingTimes(f), (std::vector<float>{0, 1, 1.5f, 3, 4.5f, 5}));
    EXPECT_FLOAT_EQ(f.Motion.Locate[3].x, 100);
}

namespace {
QPoint Cell(const ScheduleForm& f, int column, int row = 0) {
    return {column * f.CellWidth + f.CellWidth / 2, row * f.RowHeight + f.RowHeight / 2};
}
void Keys(ScheduleForm& f, QWidget* on, Qt::Key key, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
    QApplication::setActiveWindow(&f);
    QTest::keyClick(on, key, mods);
    QApplication::processEvents();
}
} // namespace

TEST_F(Timeline, TheMotionTypeDecidesTheLoopChoicesAndOkWritesThemWithTheSoundSwitch) {
    CurrentSelection().SelectedPart = PartWithMotion({0, 1, 2});
    ScheduleForm::ActionSet();
    ScheduleForm& f = Form();
    ASSERT_EQ(f.CurrentPage, 1);
    const int32_t model = f.MotionModel;
    // Down twice on the closed list: "動作終了後、停止" leaves "１回" alone.
    Keys(f, f.ActionTypeCombo, Qt::Key_Down, Qt::NoModifier);
    Keys(f, f.ActionTypeCombo, Qt::Key_Down, Qt::NoModifier);
    ASSERT_EQ(f.ActionTypeCombo->currentText(), QStringLiteral("動作終了後、停止"));
    EXPECT_EQ(f.Motion.Type, 3);
    EXPECT_EQ(f.Motion.Loops, 1);
    ASSERT_EQ(f.LoopCombo->count(), 1);
    EXPECT_EQ(f.LoopCombo->itemText(0), QStringLiteral("１回"));
    EXPECT_FALSE(f.LoopNumText->isEnabled());
    EXPECT_FALSE(f.LoopLabel->isEnabled());
    // Back to "往復動作": the two other loop choices return.
    Keys(f, f.ActionTypeCombo, Qt::Key_Up, Qt::NoModifier);
    EXPECT_EQ(f.Motion.Type, 2);
    ASSERT_EQ(f.LoopCombo->count(), 3);
    EXPECT_EQ(f.LoopCombo->itemText(2), QStringLiteral("再ｸﾘｯｸまで動作続行"));
    EXPECT_TRUE(f.LoopLabel->isEnabled());
    // "回数指定" with a count below 2 offers 2; a typed count is taken with Enter.
    Keys(f, f.LoopCombo, Qt::Key_Down, Qt::NoModifier);
    EXPECT_EQ(f.LoopNumText->text(), QStringLiteral("2"));
    EXPECT_EQ(f.Motion.Loops, 2);
    EXPECT_TRUE(f.LoopNumText->isEnabled());
    f.LoopNumText->selectAll();
    QTest::keyClicks(f.LoopNumText, QStringLiteral("5"));
    Keys(f, f.LoopNumText, Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(f.Motion.Loops, 5);
    // "効果音あり" offers the sound dialog; OK writes type, count and switch to the engine.
    EXPECT_FALSE(f.Item(QStringLiteral("SoundSetMenu")).Enabled());
    f.Item(QStringLiteral("SoundMenu")).Action()->trigger();
    EXPECT_TRUE(f.Item(QStringLiteral("SoundMenu")).Checked());
    EXPECT_TRUE(f.Item(QStringLiteral("SoundSetMenu")).Enabled());
    QTest::mouseClick(f.OKCmd, Qt::LeftButton);
    QApplication::processEvents();
    int32_t type = 0, loops = 0;
    Kxi_GetActionType(model, &type, &loops);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(loops, 5);
    EXPECT_EQ(Kxi_GetSoundSwitch(model), 1);
}

TEST_F(Timeline, AStopAfterMotionMotionStoredWithACountPlaysOnce) {
    // A motion written elsewhere as stop-after-motion with four loops: shown as "１回" alone,
    // with no count to edit, and OK stores the one loop it plays.
    CurrentSelection().SelectedPart = PartWithMotion({0, 1, 2}, 3);
    const int32_t model = Kxi_GetPartsModelIndex(CurrentSelection().SelectedPart);
    Kxi_SetActionType(model, 3, 4);
    ScheduleForm::ActionSet();
    ScheduleForm& f = Form();
    EXPECT_EQ(f.ActionTypeCombo->currentText(), QStringLiteral("動作終了後、停止"));
    ASSERT_EQ(f.LoopCombo->count(), 1);
    EXPECT_EQ(f.LoopCombo->currentText(), QStringLiteral("１回"));
    EXPECT_FALSE(f.LoopNumText->isEnabled());
    EXPECT_FALSE(f.LoopLabel->isEnabled());
    QTest::mouseClick(f.OKCmd, Qt::LeftButton);
    QApplication::processEvents();
    int32_t type = 0, loops = -1;
    Kxi_GetActionType(model, &type, &loops);
    EXPECT_EQ(type, 3);
    EXPECT_EQ(loops, 1);
}

TEST_F(Timeline, AnotherPartsMotionShowsItsLoopChoiceAfterAStopAfterMotionOne) {
    // After a stop-after-motion motion the loop list holds "１回" alone; the next part's motion
    // counts its loops again with the whole list.
    struct Case {
        int32_t loops;
        QString shown;
        bool countField;
    };
    const Case cases[] = {{4, QStringLiteral("回数指定"), true},
                          {0, QStringLiteral("再ｸﾘｯｸまで動作続行"), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loops);
        CurrentSelection().SelectedPart = PartWithMotion({0, 1, 2}, 3);
        const int32_t other = PartWithMotion({0, 2});
        Kxi_SetActionType(Kxi_GetPartsModelIndex(other), 1, c.loops);
        ScheduleForm::ActionSet();
        ScheduleForm& f = Form();
        ASSERT_EQ(f.LoopCombo->count(), 1);
        ui::ScopedModalRunner run(ChooseInPartsList(other));
        QTest::mouseClick(f.PartsRefCmd, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(f.EditPart, other);
        EXPECT_EQ(f.ActionTypeCombo->currentText(), QStringLiteral("動作終了後、元に戻る"));
        EXPECT_EQ(f.LoopCombo->count(), 3);
        EXPECT_EQ(f.LoopCombo->currentText(), c.shown);
        EXPECT_EQ(f.LoopNumText->isEnabled(), c.countField);
        if (c.countField) {
            EXPECT_EQ(f.LoopNumText->text(), QString::number(c.loops));
        }
        // OK keeps the count the motion had.
        QTest::mouseClick(f.OKCmd, Qt::LeftButton);
        QApplication::processEvents();
        int32_t type = 0, loops = -1;
        Kxi_GetActionType(Kxi_GetPartsModelIndex(other), &type, &loops);
        EXPECT_EQ(type, 1);
        EXPECT_EQ(loops, c.loops);
    }
}

namespace {
// A press and release on a column of the motion grid, the mouse kept still.
void PressColumn(ScheduleForm& f, int column) {
    f.ActionPicture_MouseDown(1, 0, X(f, column), 1);
    f.ActionPicture_MouseUp(1, 0, X(f, column), 1);
}
} // namespace

// The key's nine fields are checked by kind, the three positions, the three rotations, then the
// three sizes: a bad rotation of Y is reported before a bad width.
TEST_F(Timeline, TheKeyFieldsAreCheckedPositionsThenRotationsThenSizes) {
    CurrentSelection().SelectedPart = PartWithMotion({0, 1, 2});
    ScheduleForm::ActionSet();
    ScheduleForm& f = Form();
    PressColumn(f, 4);
    ASSERT_EQ(f.CurrentKey, 1);
    f.SizeText(0).setText(QStringLiteral("幅"));
    f.RotateText(1).setText(QStringLiteral("ＲＹ"));
    Answers answers;
    answers.replies = {platform::IDOK, platform::IDOK};
    f.ApplyKeyFields();
    ASSERT_EQ(answers.asked.size(), 2u);
    // A rotation may be negative, a size may not.
    EXPECT_EQ(answers.asked[0].rfind("入力値は -", 0), 0u) << answers.asked[0];
    EXPECT_NE(answers.asked[1].rfind("入力値は -", 0), 0u) << answers.asked[1];
}

// A delete, a cut or a choice of the lists changes only the working motion; when "..." leaves
// the part for another, what was changed reaches the part it leaves.
TEST_F(Timeline, WhatThePageChangedOfThePartItLeavesForAnotherStaysWithThatPart) {
    struct Case {
        const char* change;
        void (*act)(ScheduleForm&);
        std::vector<float> times;
        int32_t type;
    };
    const Case cases[] = {
        {"key 1 deleted",
         [](ScheduleForm& f) {
             PressColumn(f, 4);
             f.DeleteMenu_Click();
         },
         {0, 2}, 1},
        {"key 2 cut",
         [](ScheduleForm& f) {
             PressColumn(f, 8);
             f.CutMenu_Click();
         },
         {0, 1}, 1},
        {"reciprocating chosen",
         [](ScheduleForm& f) {
             f.ActionTypeCombo->setCurrentIndex(1);
             f.ActionTypeCombo_Click();
         },
         {0, 1, 2}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const int32_t part = PartWithMotion({0, 1, 2});
        const int32_t other = PartWithMotion({0, 1});
        CurrentSelection().SelectedPart = part;
        ScheduleForm::ActionSet();
        ScheduleForm& f = Form();
        const int32_t model = f.MotionModel;
        c.act(f);
        {
            ui::ScopedModalRunner run(ChooseInPartsList(other));
            QTest::mouseClick(f.PartsRefCmd, Qt::LeftButton);
            QApplication::processEvents();
        }
        ASSERT_EQ(f.EditPart, other);
        std::vector<float> times;
        for (int32_t i = 0; i < Kxi_GetActionNum(model); ++i) {
            float t = 0;
            KxVec3 p{}, r{}, s{};
            Kxi_GetActionOffset(model, i, &t, &p, &r, &s);
            times.push_back(t);
        }
        EXPECT_EQ(times, c.times);
        int32_t type = 0, loops = 0;
        Kxi_GetActionType(model, &type, &loops);
        EXPECT_EQ(type, c.type);
        QTest::mouseClick(f.OKCmd, Qt::LeftButton);
        QApplication::processEvents();
    }
}

TEST_F(Timeline, APasteOnThePathPageTakesTheFirstSectionInItsOrderOrNothing) {
    const int32_t part = PartWithMotion({0, 1});
    const int32_t path = MakePath("A", {1, 1, 1});
    Kxi_SetPathAction(path, Kxi_CreatePathAction(path), 0.5, part);
    for (bool withViewKey : {true, false}) {
        SCOPED_TRACE(withViewKey ? "a view key copied too" : "path actions alone");
        ScheduleForm::editPathBy(path - 2);
        ScheduleForm& f = Form();
        ASSERT_EQ(f.RowPartCount, 1);
        if (withViewKey) { // the key at 1 s
            QTest::mouseClick(&f.RoutePicture(0), Qt::LeftButton, {}, Cell(f, 4));
            Keys(f, &f.RoutePicture(0), Qt::Key_C);
            ASSERT_EQ(f.Clip.ClipViewCount, 0);
        }
        // The whole row of the part: its one action at its own time.
        QTest::mouseClick(f.LabelPicture, Qt::LeftButton, {}, Cell(f, 0));
        Keys(f, f.LabelPicture, Qt::Key_C);
        ASSERT_EQ(f.Clip.ClipActCount, 1);
        // On the part's row at 2 s: the one view key comes first and does not suit the row.
        QTest::mouseClick(&f.RoutePicture(1), Qt::LeftButton, {}, Cell(f, 8));
        Keys(f, &f.RoutePicture(1), Qt::Key_V);
        if (withViewKey) {
            EXPECT_EQ(Kxi_GetPathActionNum(path), 1);
            EXPECT_EQ(f.Acts.Count, 1);
            // On the path row at 2.5 s the view key is pasted.
            QTest::mouseClick(&f.RoutePicture(0), Qt::LeftButton, {}, Cell(f, 10));
            Keys(f, &f.RoutePicture(0), Qt::Key_V);
            EXPECT_EQ(PathTimes(path), (std::vector<double>{0, 1, 2, 2.5}));
        } else {
            ASSERT_EQ(Kxi_GetPathActionNum(path), 2);
            double t = 0;
            int32_t p = -1;
            Kxi_GetPathAction(path, 1, &t, &p);
            EXPECT_DOUBLE_EQ(t, 2.5);
            EXPECT_EQ(p, part);
        }
        f.CancelCmd_Click();
        QApplication::processEvents();
        ASSERT_EQ(Kxi_GetPathActionNum(path), 1);
    }
}

// A path action dragged alone stays a whole column from its part's previous and next actions
// by where they lie, inside their columns too (a column is a quarter second), and lands at the
// start of the column it stopped in.
TEST_F(Timeline, APathActionDraggedAloneKeepsAWholeColumnFromItsNeighboursInsideTheirColumns) {
    const struct Case {
        double own, next;
        int target;
        double landed;
    } cases[] = {
        {1.05, 2.0, 0, 0.75},  // 0.45 + a column is 0.7: a whole column later, 0.75
        {1.05, 2.0, 2, 0.75},
        {1.05, 2.0, 3, 0.75},  // not held
        {1.2, 1.55, 9, 1.0},   // 1.55 less a column is 1.3: moved right by no whole column
        {1.05, 1.7, 9, 1.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.own) + " to column " + std::to_string(c.target));
        const int32_t path = MakePath("A", {1, 1, 0});
        const int32_t part = PartWithMotion({0, 1});
        const double times[] = {0.45, c.own, c.next};
        std::vector<int32_t> ids;
        for (double t : times) {
            ids.push_back(Kxi_CreatePathAction(path));
            Kxi_SetPathAction(path, ids.back(), t, part);
        }
        ScheduleForm::editPathBy(path - 2);
        ScheduleForm& f = Form();
        ASSERT_EQ(f.FramesPerSecond, 4);
        const int own = int(c.own * 4);
        f.RoutePicture_MouseDown(1, 1, 0, X(f, own), 1);
        ASSERT_TRUE(f.DragActive);
        f.RoutePicture_MouseMove(1, 1, 0, X(f, c.target), 1);
        f.RoutePicture_MouseUp(1, 1, 0, X(f, c.target), 1);
        double t = -1;
        int32_t p = -1;
        Kxi_GetPathAction(path, ids[1], &t, &p);
        EXPECT_NEAR(t, c.landed, 1e-6);
        Kxi_GetPathAction(path, ids[0], &t, &p);
        EXPECT_NEAR(t, 0.45, 1e-6) << "the previous action stays";
        Kxi_GetPathAction(path, ids[2], &t, &p);
        EXPECT_NEAR(t, c.next, 1e-6) << "the next action stays";
        f.CancelCmd_Click();
        QApplication::processEvents();
    }
}

TEST_F(Timeline, PathActionsPastedOnAPartRowStandInTimeOrderAmongThatPartsActions) {
    const int32_t part = PartWithMotion({0, 1});
    const int32_t path = MakePath("A", {2, 2});
    for (double t : {0.25, 0.5, 3.0, 3.25})
        Kxi_SetPathAction(path, Kxi_CreatePathAction(path), t, part);
    ScheduleForm::editPathBy(path - 2);
    ScheduleForm& f = Form();
    ASSERT_EQ(f.RowPartCount, 1);
    // The actions on columns 1 and 2, taken from the cursor on column 1, pasted on column 8:
    // they come in before the actions at 3 and 3.25 s.
    f.RoutePicture_MouseDown(1, 1, 0, X(f, 1), 1);
    f.RoutePicture_MouseDown(1, 1, 1, X(f, 2), 1);
    f.CopyMenu_Click();
    ASSERT_EQ(f.Clip.ClipActCount, 2);
    f.RoutePicture_MouseDown(1, 1, 0, X(f, 8), 1);
    f.PasteMenu_Click();
    std::vector<float> times;
    for (int32_t j = 1; j <= f.Acts.Count; ++j)
        if (f.Acts.Part[size_t(j)] == part)
            times.push_back(f.Acts.TimePos[size_t(j)] / float(f.CellWidth));
    EXPECT_EQ(times, (std::vector<float>{0.25f, 0.5f, 2, 2.25f, 3, 3.25f}));
    EXPECT_EQ(Kxi_GetPathActionNum(path), 6);
}

TEST_F(Timeline, ACutOfPathActionsKeepsTheEditedActionNamedOrForgetsItWhenItGoes) {
    const int32_t part = PartWithMotion({0, 1});
    const int32_t path = MakePath("A", {2, 2});
    for (double t : {0.25, 0.5, 3.0, 3.25})
        Kxi_SetPathAction(path, Kxi_CreatePathAction(path), t, part);
    struct Case {
        const char* what;
        int first, last; // the columns pressed: one column, or a range from first to last
        bool editedGoes;
    } cases[] = {
        {"the action before it", 1, 1, false},
        {"the two actions before it, as a range", 1, 2, false},
        {"the action after it", 13, 13, false},
        {"the edited action itself", 12, 12, true},
        {"a range holding the edited action", 12, 13, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScheduleForm::editPathBy(path - 2);
        ScheduleForm& f = Form();
        ASSERT_EQ(f.Acts.Count, 4);
        // The action at 3 s is the one being edited.
        int32_t edited = -1;
        for (int32_t j = 1; j <= f.Acts.Count; ++j)
            if (f.Acts.TimePos[size_t(j)] / float(f.CellWidth) == 3.0f)
                edited = j;
        ASSERT_GT(edited, 0);
        const int32_t editedId = f.Acts.Id[size_t(edited)];
        f.EditActIndex = edited;
        f.RoutePicture_MouseDown(1, 1, 0, X(f, c.first), 1);
        if (c.last != c.first)
            f.RoutePicture_MouseDown(1, 1, 1, X(f, c.last), 1);
        f.CutMenu_Click();
        const int cut = c.last - c.first + 1;
        ASSERT_EQ(f.Acts.Count, 4 - cut);
        if (c.editedGoes) {
            EXPECT_EQ(f.EditActIndex, -1);
        } else {
            ASSERT_GE(f.EditActIndex, 1);
            ASSERT_LE(f.EditActIndex, f.Acts.Count);
            EXPECT_EQ(f.Acts.Id[size_t(f.EditActIndex)], editedId);
            EXPECT_FLOAT_EQ(f.Acts.TimePos[size_t(f.EditActIndex)] / float(f.CellWidth), 3.0f);
        }
        f.CancelCmd_Click();
        QApplication::processEvents();
        ASSERT_EQ(Kxi_GetPathActionNum(path), 4) << "Cancel brings the path back";
    }
}

TEST_F(Timeline, CuttingTheOnlyPartRowTakesItsActionsAlongAndHidesThePageMenus) {
    const int32_t part = PartWithMotion({0, 1});
    const int32_t path = MakePath("A", {1, 1, 1});
    Kxi_SetPathAction(path, Kxi_CreatePathAction(path), 0.5, part);
    Kxi_SetPathAction(path, Kxi_CreatePathAction(path), 1.5, part);
    ScheduleForm::editPathBy(path - 2);
    ScheduleForm& f = Form();
    ASSERT_EQ(f.RowPartCount, 1);
    ASSERT_TRUE(f.Item(QStringLiteral("SetMove")).Visible());
    QTest::mouseClick(f.LabelPicture, Qt::LeftButton, {}, Cell(f, 0));
    Keys(f, f.LabelPicture, Qt::Key_X);
    EXPECT_EQ(f.RowPartCount, 0);
    EXPECT_EQ(f.Acts.Count, 0);
    EXPECT_EQ(Kxi_GetPathActionNum(path), 0);
    EXPECT_FALSE(f.Item(QStringLiteral("SetTrace")).Visible());
    EXPECT_FALSE(f.Item(QStringLiteral("SetMove")).Visible());
    EXPECT_FALSE(f.Item(QStringLiteral("CutMenu")).Enabled());
    EXPECT_TRUE(f.Item(QStringLiteral("PasteMenu")).Enabled());
    ASSERT_EQ(f.Clip.ClipActCount, 2);
    EXPECT_EQ(f.Clip.ClipActParts[1], part);
    EXPECT_DOUBLE_EQ(f.Clip.ClipActTimes[1], 0.5);
    EXPECT_DOUBLE_EQ(f.Clip.ClipActTimes[2], 1.5);
}

TEST_F(Timeline, AfterTheArrowKeysAddAndCutActOnlyOnWhatTheCursorColumnHolds) {
    // The arrows move the cursor alone and leave the commands as the last press set them.
    CurrentSelection().SelectedPart = PartWithMotion({0, 1, 3});
    ScheduleForm::ActionSet();
    ScheduleForm& f = Form();
    PictureBox& grid = *f.ActionPicture;
    // A press on the key at 1 s offers Cut; Right takes the cursor to an empty column.
    QTest::mouseClick(&grid, Qt::LeftButton, {}, Cell(f, 4));
    ASSERT_TRUE(f.Item(QStringLiteral("CutMenu")).Enabled());
    Keys(f, &grid, Qt::Key_Right, Qt::NoModifier);
    ASSERT_EQ(f.MotionCursorX, 5 * f.CellWidth);
    const QImage before = grid.Image().copy();
    Keys(f, &grid, Qt::Key_X);
    EXPECT_EQ(WorkingTimes(f), (std::vector<float>{0, 1, 3})) << "no key lies under the cursor";
    EXPECT_EQ(f.Clip.ClipKeyCount, -1);
    EXPECT_EQ(grid.Image(), before) << "no mark is drawn where no key lies";
    // A press on an empty column offers Add; Left four times takes the cursor onto the key at 1 s.
    QTest::mouseClick(&grid, Qt::LeftButton, {}, Cell(f, 8));
    ASSERT_TRUE(f.Item(QStringLiteral("AddMenu")).Enabled());
    for (int i = 0; i < 4; ++i)
        Keys(f, &grid, Qt::Key_Left, Qt::NoModifier);
    ASSERT_EQ(f.MotionCursorX, 4 * f.CellWidth);
    Keys(f, &grid, Qt::Key_A);
    EXPECT_EQ(WorkingTimes(f), (std::vector<float>{0, 1, 3})) << "the column holds a key already";
    // Where the moved cursor does suit the command, it acts there.
    Keys(f, &grid, Qt::Key_Right, Qt::NoModifier);
    Keys(f, &grid, Qt::Key_Right, Qt::NoModifier);
    Keys(f, &grid, Qt::Key_A);
    EXPECT_EQ(WorkingTimes(f), (std::vector<float>{0, 1, 1.5f, 3}));
}

namespace {
// The columns of the part's row that the grid's paint marks, counted from the column after the
// action's: a marked cell's middle differs from the same column's cell one row below, where no
// part stands.
std::vector<int> MarkedColumns(ScheduleForm& f, int from) {
    f.RoutePicture_Paint(1);
    const QImage& image = f.RoutePicture(1).Image();
    std::vector<int> marked;
    for (int c = from; (c + 1) * f.CellWidth <= image.width(); ++c) {
        const int x = c * f.CellWidth + f.CellWidth / 2;
        if (image.pixel(x, f.RowHeight / 2) != image.pixel(x, f.RowHeight + f.RowHeight / 2))
            marked.push_back(c);
    }
    return marked;
}
std::vector<int> Columns(int first, int last) {
    std::vector<int> v;
    for (int c = first; c <= last; ++c)
        v.push_back(c);
    return v;
}
} // namespace

// The span of a part's motion on its row, after its action at 0.5 s (column 2 at 4 frames a
// second): a motion whose keys end at 1 s covers 4 columns a loop, twice that when it goes and
// comes back, as many loops as it makes, and to the row's right end when it loops until it is
// clicked again.
TEST_F(Timeline, APartsRowMarksTheSpanOfItsMotionAfterItsAction) {
    struct Case {
        const char* what;
        int32_t type, loops;
        int lastColumn; // -1: to the right end of the row
    } cases[] = {{"once", 1, 1, 6},
                 {"there and back", 2, 1, 10},
                 {"three times", 1, 3, 14},
                 {"stops after its motion", 3, 1, 6},
                 {"until clicked again", 1, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t part = PartWithMotion({0, 1});
        Kxi_SetActionType(Kxi_GetPartsModelIndex(part), c.type, c.loops);
        EditPathWithActionOf(part);
        ScheduleForm& f = Form();
        ASSERT_EQ(f.FramesPerSecond, 4);
        ASSERT_EQ(f.RowPartCount, 1);
        const std::vector<int> marked = MarkedColumns(f, 3);
        const int right = f.RoutePicture(1).width() / f.CellWidth - 1;
        EXPECT_EQ(marked, Columns(3, c.lastColumn < 0 ? right : c.lastColumn));
        f.CancelCmd_Click();
        QApplication::processEvents();
    }
}

// The seconds over the path grid, at 10 frames a second and scrolled to column 15: the first
// number is 2, half a second right of the grid's left edge, and the next whole second follows
// a second's width on.
TEST_F(Timeline, TheTimeRulerNumbersTheFirstWholeSecondInView) {
    ScheduleForm::editPathBy(MakePath("A", {10, 10}) - 2);
    ScheduleForm& f = Form();
    f.FPSMenu_Click(1);
    ASSERT_EQ(f.FramesPerSecond, 10);
    f.RouteHScroll->setValue(15);
    ASSERT_EQ(f.PathScrollCol, 15);
    PictureBox& page = f.PagePicture(0);
    const QWidget& grid = f.RoutePicture(0);
    const int x0 = grid.x() + 4 + 5 * f.CellWidth, second = 10 * f.CellWidth;
    const QFontMetrics fm(page.font());
    // The ruler as the numbers 2 and 3 at those places would print it, on a blank band.
    QImage want(page.Image().size(), page.Image().format());
    want.fill(page.Image().pixel(0, 0));
    {
        QPainter p(&want);
        p.setFont(page.font());
        p.setPen(Qt::black);
        p.drawText(x0, fm.ascent(), QStringLiteral("2"));
        p.drawText(x0 + second, fm.ascent(), QStringLiteral("3"));
    }
    const QRect band(grid.x(), 0, 2 * second, fm.height());
    EXPECT_TRUE(page.Image().copy(band) == want.copy(band))
        << "the ruler does not show 2 and 3 at the half second and a second on";
}

TEST_F(Timeline, AfterTheArrowKeysAddOnThePathPageLeavesAColumnThatHoldsAKeyOrAnAction) {
    const int32_t part = PartWithMotion({0, 1});
    const int32_t path = EditPathWithActionOf(part);
    ScheduleForm& f = Form();
    PictureBox& keys = f.RoutePicture(0);
    // The path row: from an empty column onto the key at 1 s.
    QTest::mouseClick(&keys, Qt::LeftButton, {}, Cell(f, 6));
    ASSERT_TRUE(f.Item(QStringLiteral("AddMenu")).Enabled());
    Keys(f, &keys, Qt::Key_Left, Qt::NoModifier);
    Keys(f, &keys, Qt::Key_Left, Qt::NoModifier);
    ASSERT_EQ(f.PathCursorX, 4 * f.CellWidth);
    const QImage before = keys.Image().copy();
    Keys(f, &keys, Qt::Key_A);
    EXPECT_EQ(PathTimes(path), (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(keys.Image(), before) << "the key's mark stays";
    // The part's row: from an empty cell onto its action at 0.5 s.
    PictureBox& rows = f.RoutePicture(1);
    QTest::mouseClick(&rows, Qt::LeftButton, {}, Cell(f, 4));
    ASSERT_TRUE(f.Item(QStringLiteral("AddMenu")).Enabled());
    Keys(f, &rows, Qt::Key_Left, Qt::NoModifier);
    Keys(f, &rows, Qt::Key_Left, Qt::NoModifier);
    Keys(f, &rows, Qt::Key_A);
    EXPECT_EQ(Kxi_GetPathActionNum(path), 1);
    EXPECT_EQ(f.Acts.Count, 1);
    // One more column to the right, the cell is empty and the action is added there.
    Keys(f, &rows, Qt::Key_Right, Qt::NoModifier);
    Keys(f, &rows, Qt::Key_A);
    EXPECT_EQ(Kxi_GetPathActionNum(path), 2);
}

TEST_F(Timeline, WhileSyncIsTickedThePartFollowsTheCursorAndAPastedKeyOtherwiseRefreshShowsIt) {
    const int32_t part = PartWithMotion({0, 1, 2});
    const KxVec3 base{500, 0, 0}, zero{0, 0, 0}, one{1, 1, 1};
    Kxi_SetPartsOffset(part, &base, &zero, &one);
    CurrentSelection().SelectedPart = part;
    ScheduleForm::ActionSet();
    ScheduleForm& f = Form();
    PictureBox& grid = *f.ActionPicture;
    auto shownX = [part] {
        KxVec3 p{}, r{}, s{};
        Kxi_GetPartsOffset(part, &p, &r, &s);
        return p.x;
    };
    ASSERT_TRUE(f.Item(QStringLiteral("SyncMenu")).Checked());
    EXPECT_FALSE(f.Item(QStringLiteral("UpdatePers")).Enabled());
    // A press shows the part at the cursor's time: its key value on top of its own offset.
    QTest::mouseClick(&grid, Qt::LeftButton, {}, Cell(f, 4));
    EXPECT_FLOAT_EQ(shownX(), 600);
    // One key pasted at 1.5 s, between the keys, shows the part at that key.
    Keys(f, &grid, Qt::Key_C);
    QTest::mouseClick(&grid, Qt::LeftButton, {}, Cell(f, 6));
    EXPECT_FLOAT_EQ(shownX(), 650);
    Keys(f, &grid, Qt::Key_V);
    EXPECT_EQ(WorkingTimes(f), (std::vector<float>{0, 1, 1.5f, 2}));
    EXPECT_FLOAT_EQ(shownX(), 600);
    // Unticked, a press leaves the part where it is and "画面を更新" shows the cursor's time.
    f.Item(QStringLiteral("SyncMenu")).Action()->trigger();
    EXPECT_FALSE(f.Item(QStringLiteral("SyncMenu")).Checked());
    ASSERT_TRUE(f.Item(QStringLiteral("UpdatePers")).Enabled());
    QTest::mouseClick(&grid, Qt::LeftButton, {}, Cell(f, 7));
    EXPECT_FLOAT_EQ(shownX(), 600);
    f.Item(QStringLiteral("UpdatePers")).Action()->trigger();
    EXPECT_FLOAT_EQ(shownX(), 650); // halfway from the pasted key to the key at 2 s
}

TEST_F(Timeline, ADoubleClickBelowTheRowLabelsAddsAPartRowAndOnALabelOpensItsMotion) {
    const int32_t first = PartWithMotion({0, 1}), second = PartWithMotion({0, 2});
    const int32_t path = EditPathWithActionOf(first);
    ScheduleForm& f = Form();
    ASSERT_EQ(f.RowPartCount, 1);
    int lists = 0;
    ui::ScopedModalRunner run(ChooseInPartsList(second, &lists));
    // Below the only row: the parts list asks, and the chosen part gets a row of its own.
    // (A double click reaches the picture as a press and release, then the double click.)
    QTest::mouseClick(f.LabelPicture, Qt::LeftButton, {}, Cell(f, 0, 2));
    QTest::mouseDClick(f.LabelPicture, Qt::LeftButton, {}, Cell(f, 0, 2));
    QApplication::processEvents();
    EXPECT_EQ(lists, 1);
    ASSERT_EQ(f.RowPartCount, 2);
    EXPECT_EQ(f.RowParts[2], second);
    EXPECT_EQ(Kxi_GetPathActionNum(path), 2);
    EXPECT_EQ(f.CurrentPage, 0);
    // On the first row's label: that part's motion on the motion page.
    QTest::mouseClick(f.LabelPicture, Qt::LeftButton, {}, Cell(f, 0, 0));
    QTest::mouseDClick(f.LabelPicture, Qt::LeftButton, {}, Cell(f, 0, 0));
    QApplication::processEvents();
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(f.CurrentPage, 1);
    EXPECT_EQ(f.EditPart, first);
    EXPECT_EQ(WorkingTimes(f), (std::vector<float>{0, 1}));
}

// A key added after every key takes the values the fields show, and the motion as it stood is
// written first; the keys before keep theirs.
TEST_F(Timeline, AKeyAddedAfterTheLastTakesTheFieldsAndTheMotionIsWrittenFirst) {
    CurrentSelection().SelectedPart = PartWithMotion({0, 1});
    ScheduleForm::ActionSet();
    ScheduleForm& f = Form();
    QTest::mouseClick(f.ActionPicture, Qt::LeftButton, {}, Cell(f, 8));
    ASSERT_TRUE(f.Item(QStringLiteral("AddMenu")).Enabled());
    ASSERT_EQ(f.LocateText(0).text().toDouble(), 100) << "the last key's values";
    f.Motion.Times[1] = 1.5f; // a change of the working copy not written yet
    f.LocateText(0).setText(QStringLiteral("777"));
    f.AddMenu_Click();
    ASSERT_EQ(WorkingTimes(f), (std::vector<float>{0, 1.5f, 2}));
    EXPECT_FLOAT_EQ(f.Motion.Locate[2].x, 777);
    EXPECT_FLOAT_EQ(f.Motion.Locate[1].x, 100);
    float t = 0;
    KxVec3 p{}, r{}, s{};
    ASSERT_EQ(Kxi_GetActionNum(f.MotionModel), 2) << "written before the key went in";
    Kxi_GetActionOffset(f.MotionModel, 1, &t, &p, &r, &s);
    EXPECT_FLOAT_EQ(t, 1.5f);
}

// Closing the parts list that an add opens adds nothing and leaves no part edited, as choosing
// the root does.
TEST_F(Timeline, ClosingThePartsListOfAnAddLeavesNoEditedPart) {
    const int32_t first = PartWithMotion({0, 1});
    const int32_t path = EditPathWithActionOf(first);
    ScheduleForm& f = Form();
    ASSERT_EQ(f.RowPartCount, 1);
    QTest::mouseClick(f.LabelPicture, Qt::LeftButton, {}, Cell(f, 0, 0));
    ASSERT_EQ(f.EditPart, first);
    int lists = 0;
    ui::ScopedModalRunner close([&lists](QDialog& d) {
        if (dynamic_cast<PartsListForm*>(&d))
            ++lists;
        return 0;
    });
    QTest::mouseClick(f.LabelPicture, Qt::LeftButton, {}, Cell(f, 0, 2));
    QTest::mouseDClick(f.LabelPicture, Qt::LeftButton, {}, Cell(f, 0, 2));
    QApplication::processEvents();
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(f.RowPartCount, 1);
    EXPECT_EQ(Kxi_GetPathActionNum(path), 1);
    EXPECT_EQ(f.EditPart, -1);
    // On the part rows below the last one the add takes the commands of a cell with an action
    // before it asks for the part, and a closed list leaves them so, with nothing added.
    QTest::mouseClick(&f.RoutePicture(1), Qt::LeftButton, {}, Cell(f, 6, 2));
    ASSERT_EQ(f.PathSelRow, 1);
    ASSERT_TRUE(f.Item(QStringLiteral("AddMenu")).Enabled());
    ASSERT_FALSE(f.Item(QStringLiteral("DeleteMenu")).Enabled());
    f.AddMenu_Click();
    QApplication::processEvents();
    EXPECT_EQ(lists, 2);
    EXPECT_EQ(f.Acts.Count, 1);
    EXPECT_EQ(Kxi_GetPathActionNum(path), 1);
    EXPECT_EQ(f.EditPart, -1);
    EXPECT_FALSE(f.Item(QStringLiteral("AddMenu")).Enabled());
    for (const char* item : {"ViewEditMenu", "CopyMenu", "CutMenu", "DeleteMenu", "ShiftMenu"})
        EXPECT_TRUE(f.Item(QString::fromLatin1(item)).Enabled()) << item;
}

// With the parts list of "..." closed without a choice the page keeps the motion it showed: a
// value typed into a key field, or the loop count, still goes into that motion when the field
// is left, as presses on the grid stay ignored until a part is chosen.
TEST_F(Timeline, AFieldLeftAfterThePartsListWasClosedStillGoesIntoTheShownMotion) {
    struct Case {
        const char* name;
        bool loopCount; // the loop count field, else the key's X field
    };
    for (const Case& c : {Case{"key field", false}, Case{"loop count", true}}) {
        SCOPED_TRACE(c.name);
        const int32_t part = PartWithMotion({0, 1});
        CurrentSelection().SelectedPart = part;
        ScheduleForm::ActionSet();
        ScheduleForm& f = Form();
        const int32_t model = f.MotionModel;
        QApplication::setActiveWindow(&f);
        QTest::mouseClick(f.ActionPicture, Qt::LeftButton, {}, Cell(f, 4));
        ASSERT_EQ(f.CurrentKey, 1);
        if (c.loopCount) {
            f.LoopCombo->setCurrentIndex(1);
            f.LoopCombo_Click();
        }
        {
            ui::ScopedModalRunner close([](QDialog&) { return 0; });
            QTest::mouseClick(f.PartsRefCmd, Qt::LeftButton);
            QApplication::processEvents();
        }
        ASSERT_EQ(f.EditPart, -1);
        QLineEdit& field = c.loopCount ? *f.LoopNumText : f.LocateText(0);
        ASSERT_TRUE(field.isEnabled());
        field.setFocus();
        QApplication::processEvents();
        field.selectAll();
        QTest::keyClicks(&field, c.loopCount ? QStringLiteral("7") : QStringLiteral("250"));
        QTest::keyClick(&field, Qt::Key_Return);
        QApplication::processEvents();
        if (c.loopCount) {
            int32_t type = 0, loops = -1;
            Kxi_GetActionType(model, &type, &loops);
            EXPECT_EQ(loops, 7);
        } else {
            float t = 0;
            KxVec3 p{}, r{}, s{};
            Kxi_GetActionOffset(model, 1, &t, &p, &r, &s);
            EXPECT_FLOAT_EQ(p.x, 250.f);
        }
        f.CancelCmd_Click();
        QApplication::processEvents();
    }
}

// A row label's part without a model gets one made as its motion opens; the loads that follow
// (the edit command's switch to the motion page) keep it the editor's own, and Cancel takes it
// away again.
TEST_F(Timeline, AModelMadeForARowsPartIsTakenAwayByCancelAfterTheEditCommand) {
    const int32_t bare = Kxi_CreateChildParts(0);
    ASSERT_EQ(Kxi_GetPartsModelIndex(bare), -1);
    const int32_t path = MakePath("A", {1, 1, 1});
    Kxi_SetPathAction(path, Kxi_CreatePathAction(path), 0.5, bare);
    ScheduleForm::editPathBy(path - 2);
    ScheduleForm& f = Form();
    ASSERT_EQ(f.RowPartCount, 1);
    QTest::mouseClick(f.LabelPicture, Qt::LeftButton, {}, Cell(f, 0, 0));
    QTest::mouseDClick(f.LabelPicture, Qt::LeftButton, {}, Cell(f, 0, 0));
    QApplication::processEvents();
    ASSERT_EQ(f.CurrentPage, 1);
    ASSERT_EQ(f.EditPart, bare);
    EXPECT_NE(Kxi_GetPartsModelIndex(bare), -1);
    EXPECT_EQ(f.MotionNewState, 2);
    f.CancelCmd_Click();
    QApplication::processEvents();
    EXPECT_EQ(Kxi_GetPartsModelIndex(bare), -1);
}

// A row part's motion edited on the motion page is written when the path page comes back;
// Cancel then, or on the motion page shown again, leaves the motion as the editor found it. A
// motion that a row part gets from this editing goes away again on either page.
TEST_F(Timeline, CancelOnEitherPageLeavesTheRowPartsMotionAsTheEditorFoundIt) {
    struct Case {
        const char* how;
        bool motionFirst; // the part had a motion before the editor opened
        bool backToMotion; // the motion page shown again before Cancel
    };
    const Case cases[] = {{"path page", true, false},
                          {"motion page shown again", true, true},
                          {"path page, motion made here", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        int32_t part = -1;
        if (c.motionFirst) {
            part = PartWithMotion({0, 1, 2});
        } else {
            part = Kxi_CreateChildParts(0);
            const int32_t bare = Kxi_CreateModel();
            Kxi_AddModel(part, bare);
            ASSERT_EQ(Kxi_CheckAction(bare), 1);
        }
        const int32_t model = Kxi_GetPartsModelIndex(part);
        EditPathWithActionOf(part);
        ScheduleForm& f = Form();
        ASSERT_EQ(f.RowPartCount, 1);
        f.SetMove_Click();
        ASSERT_EQ(f.CurrentPage, 1);
        ASSERT_EQ(f.EditPart, part);
        f.ActionTypeCombo->setCurrentIndex(1);
        f.ActionTypeCombo_Click();
        if (f.Motion.KeyCount > 1) {
            f.SetCurrentKey(1);
            f.LocateText(0).setText(QStringLiteral("250"));
        }
        f.SetTrace_Click();
        ASSERT_EQ(f.CurrentPage, 0);
        int32_t type = 0, loops = 0;
        Kxi_GetActionType(model, &type, &loops);
        if (c.motionFirst) {
            ASSERT_EQ(type, 2) << "the path page took the edit into the engine";
        }
        if (c.backToMotion) {
            f.SetMove_Click();
            ASSERT_EQ(f.CurrentPage, 1);
        }
        f.CancelCmd_Click();
        QApplication::processEvents();
        ASSERT_EQ(ScheduleForm::InstanceIfLoaded(), nullptr);
        if (!c.motionFirst) {
            EXPECT_EQ(Kxi_CheckAction(model), 1) << "the motion made here is taken away";
            continue;
        }
        Kxi_GetActionType(model, &type, &loops);
        EXPECT_EQ(type, 1);
        ASSERT_EQ(Kxi_GetActionNum(model), 3);
        float t = 0;
        KxVec3 p{}, r{}, s{};
        Kxi_GetActionOffset(model, 1, &t, &p, &r, &s);
        EXPECT_FLOAT_EQ(p.x, 100.f);
    }
}

TEST_F(Timeline, AFrameRateChangeKeepsTheCursorAtItsTimeOrIsTakenBackWhenTheQuestionIsCancelled) {
    CurrentSelection().SelectedPart = PartWithMotion({0, 1, 2});
    ScheduleForm::ActionSet();
    ScheduleForm& f = Form();
    f.FPSMenu_Click(1); // 10 frames per second
    f.ActionPicture_MouseDown(1, 0, X(f, 7), 1);
    f.FPSMenu_Click(0);
    EXPECT_EQ(f.MotionCursorX, 2 * f.CellWidth);
    EXPECT_TRUE(f.Item(QStringLiteral("FPSMenu(0)")).Checked());
    f.FPSMenu_Click(1);
    EXPECT_EQ(f.MotionCursorX, 5 * f.CellWidth);
    f.FPSMenu_Click(0);
    f.ActionPicture_MouseDown(1, 0, X(f, 30), 1);
    f.FPSMenu_Click(2);
    EXPECT_EQ(f.MotionCursorX, 150 * f.CellWidth);
    EXPECT_EQ(f.MotionScrollCol, std::max(0, 150 - f.ActionPicture->width() / f.CellWidth / 2));
    // At 20 frames per second keys at 1.0 and 1.1 s lie in columns 20 and 22; at 4 both fall
    // into column 4.
    f.Motion.Times[2] = 1.1f;
    Answers a;
    a.replies = {2};
    f.FPSMenu_Click(0);
    ASSERT_EQ(a.asked.size(), 1u);
    EXPECT_EQ(f.FramesPerSecond, 20);
    EXPECT_TRUE(f.Item(QStringLiteral("FPSMenu(2)")).Checked());
    EXPECT_FALSE(f.Item(QStringLiteral("FPSMenu(0)")).Checked());
    EXPECT_EQ(f.Motion.KeyCount, 3);
}

TEST_F(Timeline, PathKeyDeletesKeepTheLaterTimesAndLeaveTwoKeysAtLeast) {
    const int32_t path = MakePath("A", {2, 3, 1, 0});
    ScheduleForm::editPathBy(path - 2);
    ScheduleForm& f = Form();
    ASSERT_EQ(PathTimes(path), (std::vector<double>{0, 2, 5, 6}));
    f.RoutePicture_MouseDown(0, 1, 0, X(f, 8), 1); // the key at 2 s
    ASSERT_EQ(f.PickedItem, 1);
    f.DeleteMenu_Click();
    EXPECT_EQ(PathTimes(path), (std::vector<double>{0, 5, 6}));
    EXPECT_FALSE(f.Item(QStringLiteral("DeleteMenu")).Enabled());
    // The key before a cut key takes over its span; with two keys left Cut does nothing.
    f.RoutePicture_MouseDown(0, 1, 0, X(f, 0), 1); // outside the range: it ends
    f.RoutePicture_MouseDown(0, 1, 0, X(f, 20), 1);
    f.CutMenu_Click();
    EXPECT_EQ(PathTimes(path), (std::vector<double>{0, 6}));
    EXPECT_EQ(f.Clip.ClipViewCount, 0);
    f.RoutePicture_MouseDown(0, 1, 0, X(f, 24), 1);
    f.CutMenu_Click();
    EXPECT_EQ(PathTimes(path), (std::vector<double>{0, 6}));
}

namespace {
// The path's editor with a range chosen from its second key to past its last.
ScheduleForm& SelectEveryKeyButTheFirst(int32_t path) {
    ScheduleForm::editPathBy(path - 2);
    ScheduleForm* opened = ScheduleForm::InstanceIfLoaded();
    EXPECT_NE(opened, nullptr);
    ScheduleForm& f = *opened;
    EXPECT_EQ(PathTimes(path), (std::vector<double>{0, 2, 5, 6}));
    f.RoutePicture_MouseDown(0, 1, 0, X(f, 1), 1);
    f.RoutePicture_MouseDown(0, 1, 1, X(f, 30), 1);
    return f;
}

double KeyDuration(int32_t path, int32_t key) {
    KxVec3 eye{}, dir{};
    float fov = 0, bank = 0, distance = 0;
    double duration = 0;
    Kxi_GetViewWithTime(path, key, &eye, &dir, &fov, &bank, &distance, &duration);
    return duration;
}
} // namespace

// A range delete applies no lower limit either: a range of every key but the first leaves key 0,
// which takes over the span of the keys deleted, and the last key keeps its time.
TEST_F(Timeline, DeletingAPathRangeOfEveryKeyButTheFirstLeavesKeyZeroWithTheirSpan) {
    const int32_t path = MakePath("A", {2, 3, 1, 0});
    ScheduleForm& f = SelectEveryKeyButTheFirst(path);
    ASSERT_EQ(f.SelectedKeyCount, 3);
    f.DeleteMenu_Click();
    ASSERT_EQ(Kxi_GetLeadPointNum(path), 1);
    EXPECT_DOUBLE_EQ(KeyDuration(path, 0), 6) << "its own 2 s and the 3 + 1 + 0 s of the keys deleted";
    EXPECT_EQ(f.SelectedKeyCount, 0);
    EXPECT_FALSE(f.Item(QStringLiteral("DeleteMenu")).Enabled());
}

// A range cut applies no lower limit: the range cannot start at key 0, so that key stays and
// takes over the span of the cut keys; the clipboard holds them with their offsets.
TEST_F(Timeline, CuttingAPathRangeOfEveryKeyButTheFirstLeavesKeyZeroWithTheirSpan) {
    const int32_t path = MakePath("A", {2, 3, 1, 0});
    ScheduleForm& f = SelectEveryKeyButTheFirst(path);
    ASSERT_EQ(f.SelectedKeyCount, 3);
    ASSERT_TRUE(f.Item(QStringLiteral("CutMenu")).Enabled());
    f.CutMenu_Click();
    ASSERT_EQ(Kxi_GetLeadPointNum(path), 1);
    EXPECT_DOUBLE_EQ(KeyDuration(path, 0), 6) << "its own 2 s and the 3 + 1 + 0 s of the keys cut";
    ASSERT_EQ(f.Clip.ClipViewCount, 3);
    // Measured from the range's first column, a quarter second in.
    const double start = 1.0 / f.FramesPerSecond;
    const double times[] = {2, 5, 6};
    for (size_t v = 1; v <= 3; ++v)
        EXPECT_DOUBLE_EQ(f.Clip.ClipViewTimes[v], times[v - 1] - start) << v;
    EXPECT_FLOAT_EQ(f.Clip.ClipViews[3].Eye.x, 3000) << "the last key cut";
    EXPECT_FALSE(f.Item(QStringLiteral("CutMenu")).Enabled());
    EXPECT_TRUE(f.Item(QStringLiteral("PasteMenu")).Enabled());
}

// Copy and Cut of a row label with none chosen, or with one below the last part row, copy and
// remove nothing: the path-action section keeps what it holds and Paste follows the clipboard.
TEST_F(Timeline, RowLabelCommandsWithoutAPartRowKeepTheClipboardAndSetPaste) {
    const int32_t part = PartWithMotion({0, 1});
    EditPathWithActionOf(part);
    ScheduleForm& f = Form();
    ASSERT_EQ(f.RowPartCount, 1);
    f.RoutePicture_MouseDown(1, 1, 0, X(f, 2), 1); // the action at 0.5 s
    f.CopyMenu_Click();
    ASSERT_EQ(f.Clip.ClipActCount, 0);
    struct Case {
        const char* label;
        int32_t labelY;
        bool cut;
    };
    const Case cases[] = {{"none chosen", -10, false},
                          {"none chosen", -10, true},
                          {"below the part rows", f.RowHeight, false},
                          {"below the part rows", f.RowHeight, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cut ? "Cut, label " : "Copy, label ") + c.label);
        f.Item(QStringLiteral("PasteMenu")).SetEnabled(false);
        f.PathSelRow = -1;
        f.PathCursorX = -10;
        f.LabelMarkY = c.labelY;
        if (c.cut)
            f.CutMenu_Click();
        else
            f.CopyMenu_Click();
        EXPECT_EQ(f.Clip.ClipActCount, 0);
        EXPECT_EQ(f.Clip.ClipActParts[1], part);
        EXPECT_TRUE(f.Item(QStringLiteral("PasteMenu")).Enabled());
        EXPECT_EQ(f.RowPartCount, 1);
        EXPECT_EQ(f.Acts.Count, 1);
    }
}

TEST_F(Timeline, PathGridDragsAreHeldByTheNeighboursAndShiftCarriesTheLaterKeys) {
    struct Case {
        int target;
        int16_t shift;
        std::vector<double> times;
    };
    const Case cases[] = {
        {8, 0, {0, 1.75, 2}}, {0, 0, {0, 0.25, 2}}, {10, 1, {0, 2.5, 3.5}}, {2, 1, {0, 0.5, 1.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target * 10 + c.shift);
        const int32_t path = MakePath("A", {1, 1, 0});
        ScheduleForm::editPathBy(path - 2);
        ScheduleForm& f = Form();
        f.RoutePicture_MouseDown(0, 1, 0, X(f, 4), 1);
        ASSERT_TRUE(f.DragActive);
        f.RoutePicture_MouseMove(0, 1, c.shift, X(f, c.target), 1);
        f.RoutePicture_MouseUp(0, 1, c.shift, X(f, c.target), 1);
        EXPECT_EQ(PathTimes(path), c.times);
        f.CancelCmd_Click();
        QApplication::processEvents();
        EXPECT_EQ(PathTimes(path), (std::vector<double>{0, 1, 2})) << "Cancel restores";
    }
}

// The armed shift on the path page: the picked view key, or the picked path action, goes to the
// pressed column and the later ones move with it; a column not after the key before leaves the
// shift armed. An action the engine does not hold is written all the same, and the engine's
// refusal is what the editor keeps.
TEST_F(Timeline, TheArmedShiftOnThePathPageMovesTheKeyOrActionAndTheLaterOnesOrWaits) {
    struct Case {
        int16_t row;
        int from, to;
        bool inEngine;
        std::vector<double> keys;
        double action; // the engine's time of the part's path action
        bool armed;
        int32_t result;
    };
    const Case cases[] = {
        {0, 4, 2, true, {0, 0.5, 1.5}, 0.5, false, KX_OK},
        {0, 4, 0, true, {0, 1, 2}, 0.5, true, KX_OK}, // not after key 0's column: refused
        {0, 8, 12, true, {0, 1, 3}, 0.5, false, KX_OK},
        {1, 2, 6, true, {0, 1, 2}, 1.5, false, KX_OK},
        {1, 2, 6, false, {0, 1, 2}, 0.5, false, KX_ERR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row * 1000 + c.from * 100 + c.to * 10 + c.inEngine);
        const int32_t part = PartWithMotion({0, 1});
        const int32_t path = EditPathWithActionOf(part);
        ScheduleForm& f = Form();
        f.RoutePicture_MouseDown(c.row, 1, 0, X(f, c.from), 1);
        ASSERT_GE(f.PickedItem, 1);
        const size_t picked = size_t(f.PickedItem);
        if (!c.inEngine)
            f.Acts.Id[picked] = -1;
        f.ShiftMenu_Click();
        f.LastResult = KX_OK;
        f.RoutePicture_MouseDown(c.row, 1, 0, X(f, c.to), 1);
        EXPECT_EQ(f.ShiftArmed, c.armed);
        EXPECT_EQ(PathTimes(path), c.keys);
        double t = 0;
        int32_t p = -1;
        Kxi_GetPathAction(path, 0, &t, &p);
        EXPECT_DOUBLE_EQ(t, c.action);
        if (c.row == 1) {
            EXPECT_FLOAT_EQ(f.Acts.TimePos[picked] / f.CellWidth, 1.5f) << "the working action";
        }
        EXPECT_EQ(f.LastResult, c.result);
        f.CancelCmd_Click();
        QApplication::processEvents();
    }
}

TEST_F(Timeline, PathPreviewStartsAtTheCursorAndAMotionPreviewRunsToAndFro) {
    double clock = 50;
    Animation().AdvanceEngineClock = [&clock] { Kxi_SetDisplayTime(clock); };
    const int32_t path = MakePath("A", {2, 2, 0});
    ScheduleForm::editPathBy(path - 2);
    ScheduleForm& f = Form();
    f.PreviewCmd_Click();
    EXPECT_DOUBLE_EQ(f.PreviewTime, 50);
    f.PreviewCmd_Click();
    EXPECT_FALSE(f.PreviewRunning);
    f.RoutePicture_MouseDown(0, 1, 0, X(f, 8), 1);
    f.PreviewCmd_Click();
    EXPECT_DOUBLE_EQ(f.PreviewTime, 48);
    f.PreviewCmd_Click();
    f.CancelCmd_Click();
    QApplication::processEvents();

    CurrentSelection().SelectedPart = PartWithMotion({0, 1, 2}, 2);
    ScheduleForm::ActionSet();
    ScheduleForm& m = Form();
    m.PreviewCmd_Click();
    ASSERT_TRUE(m.PreviewRunning);
    std::vector<int32_t> columns;
    for (double t : {0.5, 1.5, 2.5, 3.5}) {
        clock = m.PreviewTime + t;
        m.PlayTimer_Timer();
        columns.push_back(m.PlayCursorX / m.CellWidth);
    }
    EXPECT_EQ(columns, (std::vector<int32_t>{2, 6, 6, 2}));
    // Stopped 3 s in: the frame cursor lands on the column of 1 s, the part at its state there.
    clock = m.PreviewTime + 3;
    m.PreviewCmd_Click();
    EXPECT_FALSE(m.PreviewRunning);
    EXPECT_EQ(m.MotionCursorX, 4 * m.CellWidth);
    EXPECT_EQ(m.CurrentKey, 1);
    KxVec3 p{}, r{}, s{};
    Kxi_GetPartsOffset(m.EditPart, &p, &r, &s);
    EXPECT_FLOAT_EQ(p.x, 100);
    // A motion of one key does not play.
    m.CancelCmd_Click();
    QApplication::processEvents();
    CurrentSelection().SelectedPart = PartWithMotion({0});
    ScheduleForm::ActionSet();
    Form().PreviewCmd_Click();
    EXPECT_FALSE(Form().PreviewRunning);
    Animation().AdvanceEngineClock = nullptr;
}

// A part shown at a frame of its motion (a press on the grid with the views following the
// editing) stands at its own place again when "..." leaves it for another part or for none, and
// the editor's OK keeps it there.
TEST_F(Timeline, APartShownAtAFrameGoesBackToItsPlaceWhenItIsLeft) {
    struct Case {
        const char* name;
        bool choose; // another part is chosen, else the list is closed without a choice
    };
    for (const Case& c : {Case{"another part", true}, Case{"closed without a choice", false}}) {
        SCOPED_TRACE(c.name);
        const int32_t left = PartWithMotion({0, 1, 2});
        const KxVec3 place{30, 40, 0}, turn{0, 0, 0}, one{1, 1, 1};
        Kxi_SetPartsOffset(left, &place, &turn, &one);
        const int32_t other = PartWithMotion({0, 2});
        CurrentSelection().SelectedPart = left;
        ScheduleForm::ActionSet();
        ScheduleForm& f = Form();
        ASSERT_TRUE(f.Item(QStringLiteral("SyncMenu")).Checked());
        QApplication::setActiveWindow(&f);
        QTest::mouseClick(f.ActionPicture, Qt::LeftButton, {}, Cell(f, 4));
        KxVec3 p{}, r{}, s{};
        Kxi_GetPartsOffset(left, &p, &r, &s);
        ASSERT_FLOAT_EQ(p.x, 130) << "shown at its key of 1 s";
        {
            ui::ScopedModalRunner run(c.choose ? ChooseInPartsList(other)
                                               : ui::ModalRunner([](QDialog&) { return 0; }));
            QTest::mouseClick(f.PartsRefCmd, Qt::LeftButton);
            QApplication::processEvents();
        }
        ASSERT_EQ(f.EditPart, c.choose ? other : -1);
        Kxi_GetPartsOffset(left, &p, &r, &s);
        EXPECT_FLOAT_EQ(p.x, 30) << "back at its place once left";
        QTest::mouseClick(f.OKCmd, Qt::LeftButton);
        QApplication::processEvents();
        Kxi_GetPartsOffset(left, &p, &r, &s);
        EXPECT_FLOAT_EQ(p.x, 30) << "kept at its place by OK";
        EXPECT_FLOAT_EQ(p.y, 40);
    }
}

// Choosing the part while its motion plays stops the playback first: afterwards no part, or a
// part of one key, is left for the Stop button to act on, and a motion repeating until clicked
// would play on.
TEST_F(Timeline, ChoosingThePartStopsAPlayingMotionFirst) {
    double clock = 50;
    Animation().AdvanceEngineClock = [&clock] { Kxi_SetDisplayTime(clock); };
    struct Case {
        const char* name;
        bool choose; // a part of one key is chosen, else the list is closed without a choice
    };
    for (const Case& c : {Case{"closed without a choice", false}, Case{"a part of one key", true}}) {
        SCOPED_TRACE(c.name);
        const int32_t playing = PartWithMotion({0, 1});
        Kxi_SetActionType(Kxi_GetPartsModelIndex(playing), 1, 0);
        const int32_t single = PartWithMotion({0});
        CurrentSelection().SelectedPart = playing;
        ScheduleForm::ActionSet();
        ScheduleForm& f = Form();
        f.PreviewCmd_Click();
        ASSERT_TRUE(f.PreviewRunning);
        clock = f.PreviewTime + 0.5;
        f.PlayTimer_Timer();
        ASSERT_EQ(Kxi_GetActionStatus(playing), 1);
        {
            ui::ScopedModalRunner run(c.choose ? ChooseInPartsList(single)
                                               : ui::ModalRunner([](QDialog&) { return 0; }));
            QTest::mouseClick(f.PartsRefCmd, Qt::LeftButton);
            QApplication::processEvents();
        }
        ASSERT_EQ(f.EditPart, c.choose ? single : -1);
        EXPECT_FALSE(f.PreviewRunning);
        EXPECT_FALSE(f.PlayTimer->Enabled());
        EXPECT_EQ(f.PreviewCmd->text(), QStringLiteral("プレビュー(&P)"));
        EXPECT_NE(Kxi_GetActionStatus(playing), 1) << "the left part's motion is stopped";
        f.CancelCmd_Click();
        QApplication::processEvents();
    }
    Animation().AdvanceEngineClock = nullptr;
}

// The motion preview goes on while a motion that the part's route started still runs, and ends
// with the last of them, the part back at its start.
TEST_F(Timeline, AMotionPreviewRunsUntilTheMotionsItsRouteStartedHaveEnded) {
    double clock = 50;
    Animation().AdvanceEngineClock = [&clock] { Kxi_SetDisplayTime(clock); };
    const int32_t longer = PartWithMotion({0, 3});
    CurrentSelection().SelectedPart = PartWithMotion({0, 1});
    Kxi_addActionRoute(CurrentSelection().SelectedPart, longer);
    ScheduleForm::ActionSet();
    ScheduleForm& m = Form();
    m.PreviewCmd_Click();
    ASSERT_TRUE(m.PreviewRunning);
    clock = m.PreviewTime + 1.5;
    m.PlayTimer_Timer();
    EXPECT_TRUE(m.PreviewRunning) << "the routed part's motion still runs";
    clock = m.PreviewTime + 3.5;
    m.PlayTimer_Timer();
    EXPECT_FALSE(m.PreviewRunning);
    EXPECT_EQ(m.MotionCursorX, 0);
    Animation().AdvanceEngineClock = nullptr;
}

// A stop-after-motion motion that a preview took to its end stands there: the next preview runs
// it back, the play cursor going leftwards from the last key, and leaves it at its start.
TEST_F(Timeline, AStopAfterMotionMotionAtItsEndRunsBackAtTheNextPreview) {
    double clock = 50;
    Animation().AdvanceEngineClock = [&clock] { Kxi_SetDisplayTime(clock); };
    const int32_t part = PartWithMotion({0, 1, 2}, 3);
    CurrentSelection().SelectedPart = part;
    ScheduleForm::ActionSet();
    ScheduleForm& m = Form();
    KxVec3 p{}, r{}, s{};
    struct Run {
        int32_t midColumn; // the play cursor's column half a second in
        int32_t endColumn; // the frame cursor's column once the motion has ended
        float endX;        // where the part stands then
    };
    std::vector<Run> runs;
    for (int run = 0; run < 2; ++run) {
        m.PreviewCmd_Click();
        ASSERT_TRUE(m.PreviewRunning) << "run " << run;
        clock = m.PreviewTime + 0.5;
        m.PlayTimer_Timer();
        const int32_t mid = m.PlayCursorX / m.CellWidth + m.MotionScrollCol;
        clock = m.PreviewTime + 2.5;
        m.PlayTimer_Timer();
        ASSERT_FALSE(m.PreviewRunning) << "run " << run;
        Kxi_GetPartsOffset(part, &p, &r, &s);
        runs.push_back({mid, m.MotionCursorX / m.CellWidth, p.x});
    }
    // First forward to the key of 2 s (column 8 at 4 frames a second), then back to 0.
    EXPECT_EQ(runs[0].midColumn, 2);
    EXPECT_EQ(runs[0].endColumn, 8);
    EXPECT_FLOAT_EQ(runs[0].endX, 200);
    EXPECT_EQ(runs[1].midColumn, 6) << "the cursor runs back from the end";
    EXPECT_EQ(runs[1].endColumn, 0);
    EXPECT_FLOAT_EQ(runs[1].endX, 0) << "the motion ran back to its start";
    Animation().AdvanceEngineClock = nullptr;
}

TEST_F(Timeline, AKeyMarkShowsOnItsColumnAndTwoKeysInOneColumnCancel) {
    const int32_t path = MakePath("A", {1, 0.01, 1, 0});
    ScheduleForm::editPathBy(path - 2);
    ScheduleForm& f = Form();
    const QImage& img = f.RoutePicture(0).Image();
    auto at = [&](int column) { return QColor(img.pixel(column * f.CellWidth + 1, 1)); };
    EXPECT_EQ(at(0), QColor(255, 0, 0)) << "key 0: cyan over white";
    EXPECT_EQ(at(1), QColor(255, 255, 255));
    EXPECT_EQ(at(4), QColor(255, 255, 255)) << "keys at 1 and 1.01 s share column 4";
    EXPECT_EQ(at(8), QColor(255, 0, 0));
}

// The motion grid marks a column that holds keys once: two keys in one column do not cancel, and
// on a scrolled grid a key in the first visible column is marked like any other (4 frames a
// second: 1 s and 1.1 s are column 4, 2 s column 8).
TEST_F(Timeline, TheMotionGridMarksEachColumnOfKeysOnceAlsoWhenScrolled) {
    CurrentSelection().SelectedPart = PartWithMotion({0, 1});
    ScheduleForm::ActionSet();
    ScheduleForm& f = Form();
    ASSERT_EQ(f.FramesPerSecond, 4);
    struct Case {
        int scroll;
        std::vector<float> times;
        int column; // absolute
        bool marked;
    };
    const Case cases[] = {
        {0, {0, 1, 1.1f, 2}, 4, true}, {0, {0, 1, 1.1f, 2}, 8, true},
        {4, {0, 1, 2}, 4, true},       {4, {0, 1, 1.1f, 2}, 4, true},
        {4, {0, 1, 1.1f, 2}, 8, true}, {4, {0, 1, 2}, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scroll * 100 + c.column);
        f.Motion.Times = c.times;
        f.Motion.KeyCount = int32_t(c.times.size());
        f.Motion.Times.push_back(0);
        f.ActionHScroll->setValue(c.scroll);
        ASSERT_EQ(f.MotionScrollCol, c.scroll);
        f.ActionPicture_Paint();
        const QImage& grid = f.ActionPicture->Image();
        const QColor shown(grid.pixel((c.column - c.scroll) * f.CellWidth + 1, 1));
        EXPECT_EQ(shown, c.marked ? QColor(255, 0, 0) : QColor(255, 255, 255))
            << "cyan over white where marked";
    }
}

// Scrolling the path grid: key 0 leaves with the first column, the later keys move left by whole
// columns while the grid lines stay, and a bar scrolled to its end can always go ten further.
TEST_F(Timeline, TheScrolledPathGridShiftsTheKeysByWholeColumnsAndTheBarsGrow) {
    const int32_t path = MakePath("A", {0.7499999, 1, 0});
    ScheduleForm::editPathBy(path - 2);
    ScheduleForm& f = Form();
    ASSERT_EQ(f.FramesPerSecond, 4);
    const QImage& img = f.RoutePicture(0).Image();
    auto at = [&](int column) { return QColor(img.pixel(column * f.CellWidth + 1, 1)); };
    const QColor key(255, 0, 0), empty(255, 255, 255);
    EXPECT_EQ(at(0), key);
    EXPECT_EQ(at(3), key) << "0.7499999 s at 4 frames a second is column 3";
    EXPECT_EQ(at(2), empty);
    f.RouteHScroll->setValue(2);
    EXPECT_EQ(f.PathScrollCol, 2);
    EXPECT_EQ(at(0), empty) << "key 0 is scrolled off";
    EXPECT_EQ(at(1), key);
    EXPECT_EQ(at(5), key) << "the key at 1.75 s, column 7";
    EXPECT_EQ(QColor(img.pixel(f.CellWidth - 1, 1)), QColor(0, 0, 0)) << "grid lines stay";
    const int hmax = f.RouteHScroll->maximum();
    f.RouteHScroll->setValue(hmax);
    EXPECT_EQ(f.RouteHScroll->maximum(), hmax + 10);
    EXPECT_EQ(f.PathScrollCol, hmax);
    const int vmax = f.RouteVScroll->maximum();
    f.RouteVScroll->setValue(vmax);
    EXPECT_EQ(f.RouteVScroll->maximum(), vmax + 10);
    EXPECT_EQ(f.PathScrollRow, vmax + 1);
}

// A repaint of one path grid picture: a lone key shows only on an unscrolled grid, three keys in
// one column show as one mark, a time just under a frame boundary lies in the later column, the
// cursor shows only in the picture that holds it, and with no path the grid keeps the cursor and
// its lines but no key.
TEST_F(Timeline, ARepaintedPathGridShowsTheKeysAndTheCursorOfItsOwnPicture) {
    const QColor key(255, 0, 0), cursor(255, 255, 0), empty(255, 255, 255);
    struct Case {
        const char* what;
        std::vector<double> durations;
        int32_t fps, scroll;
        bool pathOpen;
        int16_t cursorRow; // -1 none
        int32_t cursorColumn;
        int16_t picture;
        int column; // in the picture
        QColor shown;
    };
    const Case cases[] = {
        {"one key, unscrolled", {0}, 4, 0, true, -1, 0, 0, 0, key},
        {"one key, scrolled", {0}, 4, 1, true, -1, 0, 0, 0, empty},
        {"three keys in column 4", {1, 0.01, 0.01, 1, 0}, 4, 0, true, -1, 0, 0, 4, key},
        {"the key after them", {1, 0.01, 0.01, 1, 0}, 4, 0, true, -1, 0, 0, 8, key},
        {"0.7999999 s at 10 a second", {0.7999999, 0}, 10, 0, true, -1, 0, 0, 8, key},
        {"not column 7", {0.7999999, 0}, 10, 0, true, -1, 0, 0, 7, empty},
        {"cursor on the path row", {2, 0}, 4, 0, true, 0, 2, 0, 2, cursor},
        {"the part rows hold no cursor", {2, 0}, 4, 0, true, 0, 2, 1, 2, empty},
        {"cursor of a scrolled grid", {2, 0}, 4, 1, true, 0, 3, 0, 2, cursor},
        {"no path: no key 0", {2, 0}, 4, 0, false, -1, 0, 0, 0, empty},
        {"no path: the cursor stays", {2, 0}, 4, 0, false, 0, 1, 0, 1, cursor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (ScheduleForm* open = ScheduleForm::InstanceIfLoaded())
            open->CancelCmd_Click();
        QApplication::processEvents();
        const int32_t path = MakePath("A", c.durations);
        ScheduleForm::editPathBy(path - 2);
        ScheduleForm& f = Form();
        ASSERT_EQ(f.EditPath, path);
        f.FramesPerSecond = c.fps;
        f.PathScrollCol = c.scroll;
        f.PathSelRow = c.cursorRow;
        f.PathCursorX = c.cursorColumn * f.CellWidth;
        f.PathSelRowY = 0;
        f.PathSelStartX = f.PathSelEndX = -f.RowHeight;
        if (!c.pathOpen)
            f.EditPath = -1;
        f.RoutePicture_Paint(c.picture);
        const QImage& img = f.RoutePicture(c.picture).Image();
        EXPECT_EQ(QColor(img.pixel(c.column * f.CellWidth + 1, 1)), c.shown);
        EXPECT_EQ(QColor(img.pixel((c.column + 1) * f.CellWidth - 1, 1)), QColor(0, 0, 0))
            << "the grid line at the column's right";
        f.EditPath = path;
        f.PathSelRow = -1;
    }
}

TEST_F(Timeline, MovingTheCameraOnAnEmptyPathColumnAddsAKeyThereWithTheCamera) {
    const int32_t path = MakePath("A", {1, 1, 0});
    ScheduleForm::editPathBy(path - 2);
    ScheduleForm& f = Form();
    const KxVec3 eye{4321, 100, 1500}, dir{0, 1, 0};
    // The cursor on a part row: the camera changes no key.
    f.RoutePicture_MouseDown(1, 1, 0, X(f, 2), 1);
    Kxi_SetView(0, 0, &eye, &dir, 50, 0, 1000, "現在の視点");
    ScheduleForm::SetViewParamater();
    EXPECT_EQ(PathTimes(path), (std::vector<double>{0, 1, 2}));
    // On the path row between keys (the press shows the path's camera there, then the user
    // moves it): a key at the cursor's 0.5 s takes the camera.
    f.RoutePicture_MouseDown(0, 1, 0, X(f, 2), 1);
    ASSERT_TRUE(f.Item(QStringLiteral("AddMenu")).Enabled());
    Kxi_SetView(0, 0, &eye, &dir, 50, 0, 1000, "現在の視点");
    ScheduleForm::SetViewParamater();
    EXPECT_EQ(PathTimes(path), (std::vector<double>{0, 0.5, 1, 2}));
    KxVec3 e{}, d{};
    float fov = 0, bank = 0, dist = 0;
    double duration = 0;
    Kxi_GetViewWithTime(path, 1, &e, &d, &fov, &bank, &dist, &duration);
    EXPECT_FLOAT_EQ(e.x, 4321);
    EXPECT_DOUBLE_EQ(duration, 0.5) << "the key's duration stays";
}

TEST_F(Timeline, ARowLabelPressChoosesThePartOfTheScrolledRowOrOffersToAddOne) {
    const int32_t path = MakePath("A", {1, 1, 0});
    std::vector<int32_t> parts;
    for (int i = 0; i < 5; ++i) {
        parts.push_back(PartWithMotion({0, 1}));
        Kxi_SetPathAction(path, Kxi_CreatePathAction(path), 0.25 * i, parts.back());
    }
    ScheduleForm::editPathBy(path - 2);
    ScheduleForm& f = Form();
    ASSERT_EQ(f.RowPartCount, 5);
    f.RouteVScroll->setValue(2); // the rows scrolled by two
    ASSERT_EQ(f.PathScrollRow, 3);
    f.LabelPicture_MouseDown(1, 0, 0, float(f.RowHeight + 1)); // the second visible label
    EXPECT_EQ(f.LabelMarkY, 3 * f.RowHeight);
    EXPECT_EQ(f.EditPart, parts[3]);
    EXPECT_EQ(f.PathSelRow, -1);
    EXPECT_TRUE(f.Item(QStringLiteral("ViewEditMenu")).Enabled());
    EXPECT_FALSE(f.Item(QStringLiteral("AddMenu")).Enabled());
    f.LabelPicture_MouseDown(1, 0, 0, float(4 * f.RowHeight + 1)); // below the last row
    EXPECT_TRUE(f.Item(QStringLiteral("AddMenu")).Enabled());
    EXPECT_FALSE(f.Item(QStringLiteral("CopyMenu")).Enabled());
    EXPECT_EQ(f.EditPart, parts[3]) << "an empty row leaves the edited part";
}

TEST_F(Timeline, TheLayoutFollowsTheWindowSize) {
    CurrentSelection().SelectedPart = PartWithMotion({0, 1});
    ScheduleForm::ActionSet();
    ScheduleForm& f = Form();
    const int menu = f.MenuBar->height();
    f.resize(7395 / 15, 2430 / 15 + menu);
    f.Form_Resize();
    EXPECT_EQ(f.OKCmd->x() * 15, 6045);
    EXPECT_EQ(f.PagePicture(0).width() * 15, 5730);
    EXPECT_EQ(f.RoutePicture(0).width() * 15, 4275);
    EXPECT_EQ(f.ActionPicture->width() * 15, 4275);
    EXPECT_EQ(f.RouteVScroll->x() * 15, 5460);
    EXPECT_EQ(f.RoutePicture(1).height() * 15, 1605);
    EXPECT_EQ(f.LabelPicture->height() * 15, 1605);
    EXPECT_EQ(f.RouteHScroll->y() * 15, 2010);
    EXPECT_EQ(f.RouteHScroll->pageStep(), f.RoutePicture(1).width() / f.CellWidth);
    // The path row's caption keeps its designed place on the path page.
    const QWidget* caption = f.PagePicture(0).findChild<QWidget*>(QStringLiteral("CaptionLabel(9)"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->geometry(), QRect(0, 360 / 15, 1095 / 15, 195 / 15));
    // The two pages lie at their own designed places, the motion page a pixel higher, and the
    // part choice button of the motion page ending where designed, wide enough for its "...".
    const QPoint path = f.PagePicture(0).mapTo(&f, QPoint()),
                 motion = f.PagePicture(1).mapTo(&f, QPoint());
    EXPECT_EQ(path, QPoint(120 / 15, 135 / 15 + menu));
    EXPECT_EQ(motion, QPoint(120 / 15, 120 / 15 + menu));
    EXPECT_EQ(f.PartsRefCmd->geometry(), QRect(780 / 15, 510 / 15, 300 / 15, 285 / 15));
}

TEST_F(Timeline, AMotionOfTenThousandKeysIsPaintedCopiedPastedAndRescaled) {
    const int32_t part = Kxi_CreateChildParts(0);
    const int32_t model = Kxi_CreateModel();
    Kxi_AddModel(part, model);
    Kxi_CreateNewAction(model);
    Kxi_SetActionNum(model, 10000);
    const KxVec3 zero{0, 0, 0}, one{1, 1, 1};
    for (int32_t i = 0; i < 10000; ++i)
        Kxi_SetActionOffset(model, i, float(i) * 0.25f, &zero, &zero, &one);
    CurrentSelection().SelectedPart = part;
    ScheduleForm::ActionSet();
    ScheduleForm& f = Form();
    ASSERT_EQ(f.Motion.KeyCount, 10000);
    f.ActionPicture_Paint();
    f.ActionPicture_MouseDown(1, 0, X(f, 5), 1);
    f.ActionPicture_MouseDown(1, 1, X(f, 60), 1);
    EXPECT_EQ(f.SelectedKeyCount, 56);
    f.CutMenu_Click();
    EXPECT_EQ(f.Motion.KeyCount, 10000 - 56);
    f.ActionPicture_MouseDown(1, 0, X(f, 5), 1);
    f.PasteMenu_Click();
    EXPECT_EQ(f.Motion.KeyCount, 10000);
    EXPECT_FLOAT_EQ(f.Motion.Times[60], 15.0f);
    f.FPSMenu_Click(2);
    EXPECT_EQ(f.FramesPerSecond, 20);
    EXPECT_GE(f.ActionHScroll->maximum(), int(9999 * 0.25 * 20));
    f.OKCmd_Click();
    QApplication::processEvents();
    EXPECT_EQ(Kxi_GetActionNum(model), 10000);
}

TEST_F(Timeline, ThePathOverThePanesIsDrawnInXorAndInDiagramModeMadeTheCurrentPath) {
    PictureBox* plan = view::Pane(2);
    ASSERT_NE(plan, nullptr);
    // Three keys across the middle of the plan.
    const int32_t path = Kxi_CreateLead();
    const KxVec3 dir{0, 1, 0};
    for (int i = 1; i <= 3; ++i) {
        KxVec3 eye{};
        Kxi_GetVirtualCoordinates(2, float(plan->width() * i / 4), float(plan->height() / 2), &eye);
        Kxi_SetViewWithTime(path, Kxi_CreateView(path), &eye, &dir, 60, 0, 1000, 1);
    }
    KxVec3 eye0{};
    Kxi_GetVirtualCoordinates(2, float(plan->width() / 4), float(plan->height() / 2), &eye0);
    Kxi_SetView(path, 0, &eye0, &dir, 60, 0, 1000, "A");
    ScheduleForm::editPathBy(path - 2);
    ScheduleForm& f = Form();
    const int32_t mode = View().DrawLinesMode;
    View().DrawLinesMode = 0;
    plan->SetDrawMode(PictureBox::vbXorPen);
    const QImage before = plan->Image().copy();
    ScheduleForm::drawRoute(2);
    EXPECT_NE(plan->Image(), before) << "the route is drawn";
    ScheduleForm::drawRoute(2);
    EXPECT_EQ(plan->Image(), before) << "drawn again in XOR it is gone";
    f.ShowRoute = false;
    ScheduleForm::drawRoute(2);
    EXPECT_EQ(plan->Image(), before);
    f.ShowRoute = true;
    View().DrawLinesMode = 1;
    int32_t none = -1;
    QW_MAIN::SetCurrentWalkPath(none);
    ScheduleForm::drawRoute(2);
    int32_t current = -1;
    Kxi_GetCurrentLead(&current);
    EXPECT_EQ(current, path);
    EXPECT_EQ(plan->Image(), before) << "no lines of its own in diagram mode";
    View().DrawLinesMode = mode;
    plan->SetDrawMode(PictureBox::vbCopyPen);
}

// The path over the plan in its colour: a path of straight segments goes through the middle of
// each pair of keys; a curved one through the engine's points of each piece, whose neighbours
// are the keys before and after it, the end keys standing in past the ends.
TEST_F(Timeline, ThePathOverThePlanFollowsItsKeysStraightOrCurved) {
    PictureBox* plan = view::Pane(2);
    ASSERT_NE(plan, nullptr);
    const int w = plan->width(), h = plan->height();
    // A V of three keys over the plan: the curve leaves the straight segments between them.
    const QPointF at[] = {{w * 0.2, h * 0.25}, {w * 0.5, h * 0.75}, {w * 0.8, h * 0.25}};
    const KxVec3 dir{0, 1, 0};
    std::vector<KxVec3> eyes;
    for (const QPointF& p : at) {
        KxVec3 e{};
        Kxi_GetVirtualCoordinates(2, float(p.x()), float(p.y()), &e);
        eyes.push_back(e);
    }
    const auto inPane = [](const KxVec3& p) {
        float x = 0, y = 0;
        Kxi_GetPosInWindow(2, &p, &x, &y);
        return QPointF(x, y);
    };
    const auto drawnNear = [plan](QPointF p) {
        const QImage& img = plan->Image();
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const QPoint q(int(std::lround(p.x())) + dx, int(std::lround(p.y())) + dy);
                if (img.rect().contains(q) && QColor(img.pixel(q)) == QColor(160, 160, 80))
                    return true;
            }
        return false;
    };
    const KxVec3 &k0 = eyes[0], &k1 = eyes[1], &k2 = eyes[2];
    const auto curvePoint = [](const KxVec3& p0, const KxVec3& p1, const KxVec3& p2,
                               const KxVec3& p3, float t) {
        KxVec3 q{};
        Kxi_Complete(&p0, &p1, &p2, &p3, t, &q);
        return q;
    };
    const struct {
        int32_t type;
        std::vector<QPointF> drawn;
    } rows[] = {
        {1, {(at[0] + at[1]) / 2, (at[1] + at[2]) / 2}},
        {0,
         {inPane(curvePoint(k0, k0, k1, k2, 0.4f)), inPane(curvePoint(k0, k0, k1, k2, 0.8f)),
          inPane(curvePoint(k0, k1, k2, k2, 0.4f)), inPane(curvePoint(k0, k1, k2, k2, 0.6f))}},
    };
    const int32_t mode = View().DrawLinesMode;
    View().DrawLinesMode = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        const int32_t path = Kxi_CreateLead();
        for (const KxVec3& e : eyes)
            Kxi_SetViewWithTime(path, Kxi_CreateView(path), &e, &dir, 60, 0, 1000, 1);
        Kxi_SetView(path, 0, &eyes[0], &dir, 60, 0, 1000, "V");
        Kxi_SetLeadType(path, row.type);
        ScheduleForm::editPathBy(path - 2);
        plan->SetDrawMode(PictureBox::vbCopyPen);
        plan->Cls();
        ScheduleForm::drawRoute(2);
        for (const QPointF& p : row.drawn)
            EXPECT_TRUE(drawnNear(p)) << p.x() << ", " << p.y();
        Form().CancelCmd_Click();
        QApplication::processEvents();
    }
    View().DrawLinesMode = mode;
}

TEST_F(Timeline, APartsMotionIsMarkedOverTheColumnsItRunsAfterItsPathAction) {
    const int32_t part = PartWithMotion({0, 1}, 2); // to and fro: 2 s a round
    const int32_t path = MakePath("A", {1, 2, 0});
    Kxi_SetPathAction(path, Kxi_CreatePathAction(path), 0.5, part);
    ScheduleForm::editPathBy(path - 2);
    ScheduleForm& f = Form();
    ASSERT_EQ(f.RowPartCount, 1);
    const QImage& img = f.RoutePicture(1).Image();
    auto cell = [&](int column) { return QColor(img.pixel(column * f.CellWidth + 1, 1)); };
    EXPECT_EQ(cell(2), QColor(255, 0, 0)) << "the action's key mark";
    // At 4 frames per second the round of 2 s covers 8 columns after the action's column.
    for (int c = 3; c <= 10; ++c)
        EXPECT_EQ(cell(c), QColor(0, 255, 0)) << "span over column " << c;
    EXPECT_EQ(cell(11), QColor(255, 255, 255));
    EXPECT_EQ(cell(1), QColor(255, 255, 255));
}

TEST_F(Timeline, DeleteOnTheMotionGridOrItsScrollBarDeletesTheKeyUnderTheCursorWhenAllowed) {
    // The scroll bar under the motion grid takes the focus when it is clicked, and Delete
    // there is the delete command as on the grid itself; a disabled delete stays disabled.
    struct Case {
        const char* name;
        int column;      // the press that sets the cursor and the command states
        bool onScrollBar; // where the focus is when Delete comes
        std::vector<float> times;
    };
    const Case cases[] = {
        {"grid, key at 1 s", 4, false, {0, 3}},
        {"scroll bar, key at 1 s", 4, true, {0, 3}},
        {"scroll bar, the first key", 0, true, {0, 1, 3}},
        {"scroll bar, no key", 8, true, {0, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurrentSelection().SelectedPart = PartWithMotion({0, 1, 3});
        ScheduleForm::ActionSet();
        ScheduleForm& f = Form();
        QApplication::setActiveWindow(&f);
        QTest::mouseClick(f.ActionPicture, Qt::LeftButton, {}, Cell(f, c.column));
        QWidget* target = f.ActionPicture;
        if (c.onScrollBar) {
            // A click on the bar's thumb moves nothing but takes the focus.
            QTest::mouseClick(f.ActionHScroll, Qt::LeftButton, {}, QPoint(f.ActionHScroll->height() + 2,
                                                                         f.ActionHScroll->height() / 2));
            target = f.ActionHScroll;
        }
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), target);
        QTest::keyClick(target, Qt::Key_Delete);
        QApplication::processEvents();
        EXPECT_EQ(WorkingTimes(f), c.times);
        f.CancelCmd_Click();
        QApplication::processEvents();
    }
}

// Two actions added on the first part row of a new path: the second, added on the row the first
// made, is an action of that row's part, as the row's label names it.
TEST_F(Timeline, ActionsAddedOnTheFirstRowOfANewPathAreThatRowsPart) {
    const int32_t part = PartWithMotion({0, 1});
    ScheduleForm::createNewPath();
    ScheduleForm& f = Form();
    ASSERT_EQ(f.RowPartCount, 0);
    ui::ScopedModalRunner choose(ChooseInPartsList(part));
    for (int column : {2, 6}) {
        QTest::mouseClick(&f.RoutePicture(1), Qt::LeftButton, {}, Cell(f, column));
        ASSERT_EQ(f.PathSelRow, 1);
        f.AddMenu_Click();
    }
    ASSERT_EQ(f.RowPartCount, 1);
    ASSERT_GT(f.RowParts.size(), size_t(f.RowPartCount));
    EXPECT_EQ(f.RowParts[1], part);
    ASSERT_EQ(f.Acts.Count, 2);
    for (int32_t j = 1; j <= f.Acts.Count; ++j)
        EXPECT_EQ(f.Acts.Part[size_t(j)], part) << "action " << j;
    f.CancelCmd_Click();
    QApplication::processEvents();
}
