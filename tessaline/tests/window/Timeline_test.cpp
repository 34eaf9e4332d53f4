// The timeline and the output commands on the real window: "軌跡作成(タイムスケール方式)..."
// opens the timeline on a new path from the path menu and its OK button puts the path into the
// engine's walk-path list under the typed name; "軌跡編集(&T)..." opens it again on that path.
#include "RealWindowTest.h"
#include "SampleRoomPicks.h"

#include "animation/RouteForm.h"
#include "animation/Run_ObjectRelSetForm.h"
#include "animation/SensorDefineForm.h"
#include "parts/PartsListForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/qw_main/guidance.h"
#include "ui/QW_UICTL_modes.h"
#include "view/ViewPanes.h"

#include <controls/Bar3DCR3.h>
#include <qtforms/CommonDialogs.h>
#include <qtforms/RunModal.h>
#include <standins/path_programs.h>
#include <tltest/wait.h>
#include <tlos/registry.h>

#include <QDir>
#include <QListWidget>

#include "animation/AnimationState.h"
#include "animation/ScheduleForm.h"
#include "animation/WalkState.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "../animation/WalkPaths.h"

#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

using namespace tessaline;

namespace {

using tessaline::testing::PathNames;
using tessaline::testing::PathTimes;

void Choose(const char* name, int16_t index) {
    MenuItem& item = MainWindow::Menu(QString::fromLatin1(name), index);
    ASSERT_TRUE(item.Enabled() && item.Visible()) << name << index;
    item.Action()->trigger();
    QApplication::processEvents();
}

using TimelineWindow = e2e::RealWindowTest;

TEST_F(TimelineWindow, ANewTimescalePathIsKeptByOkAndOpensAgainForEditing) {
    ASSERT_TRUE(StartSample());
    e2e::Settle(engine);
    const size_t before = PathNames().size();

    Choose("LeadMenu", 1);
    ScheduleForm* f = ScheduleForm::InstanceIfLoaded();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(Shell().CommandMode, CommandMode::NumericViewpoint);
    f->WalkNameCombo->setEditText(QStringLiteral("窓辺へ"));
    QTest::mouseClick(f->OKCmd, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(ScheduleForm::InstanceIfLoaded(), nullptr);
    const auto names = PathNames();
    ASSERT_EQ(names.size(), before + 1);
    EXPECT_EQ(names.back(), "窓辺へ");

    // Editing needs two paths; a second one is made the same way.
    Choose("LeadMenu", 1);
    ASSERT_NE(ScheduleForm::InstanceIfLoaded(), nullptr);
    QTest::mouseClick(ScheduleForm::InstanceIfLoaded()->OKCmd, Qt::LeftButton);
    QApplication::processEvents();
    Choose("LeadMenu", 2);
    f = ScheduleForm::InstanceIfLoaded();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("軌跡編集"));
    EXPECT_EQ(f->WalkNameCombo->findText(QStringLiteral("窓辺へ")) >= 0, true);
    QTest::mouseClick(f->CancelCmd, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(PathNames().size(), before + 2);
    e2e::QuitRealWindow();
}

} // namespace

namespace {

QPoint Column(const ScheduleForm& f, int column) {
    return {column * f.CellWidth + f.CellWidth / 2, f.RowHeight / 2};
}

// While the timeline edits the camera, a click on the perspective pane hands it the view as a
// drag there does: with the grid's cursor on an empty second the view becomes a key there.
TEST_F(TimelineWindow, AClickOnThePerspectivePaneGivesTheTimelineTheView) {
    ASSERT_TRUE(StartSample());
    e2e::Settle(engine);
    Choose("LeadMenu", 1);
    ScheduleForm* f = ScheduleForm::InstanceIfLoaded();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(Shell().CommandMode, CommandMode::NumericViewpoint);
    ASSERT_EQ(Shell().BothViewMode, ZoomCameraMode::Off);
    const int32_t path = f->EditPath;
    ASSERT_EQ(PathTimes(path), (std::vector<double>{0, 2}));
    QTest::mouseClick(&f->RoutePicture(0), Qt::LeftButton, {}, Column(*f, 4));
    ASSERT_TRUE(f->Item(QStringLiteral("AddMenu")).Enabled());
    PictureBox* persp = view::Pane(3);
    const QPoint mid(persp->width() / 2, persp->height() / 2);
    QTest::mousePress(persp, Qt::LeftButton, {}, mid);
    QTest::mouseRelease(persp, Qt::LeftButton, {}, mid);
    QApplication::processEvents();
    EXPECT_EQ(PathTimes(path), (std::vector<double>{0, 1, 2}));
    QTest::mouseClick(f->CancelCmd, Qt::LeftButton);
    QApplication::processEvents();
    e2e::QuitRealWindow();
}

TEST_F(TimelineWindow, KeysAreAddedDraggedCopiedAndPastedOnThePathGridAndThePreviewPlaysToTheEnd) {
    ASSERT_TRUE(StartSample());
    e2e::Settle(engine);
    double clock = 100;
    Animation().AdvanceEngineClock = [&clock] { Kxi_SetDisplayTime(clock); };

    Choose("LeadMenu", 1);
    ScheduleForm* f = ScheduleForm::InstanceIfLoaded();
    ASSERT_NE(f, nullptr);
    const int32_t path = f->EditPath;
    ASSERT_EQ(PathTimes(path), (std::vector<double>{0, 2}));
    ASSERT_EQ(f->FramesPerSecond, 4);
    QApplication::setActiveWindow(f);
    PictureBox& grid = f->RoutePicture(0);

    // A press on column 4 (1 s) and Ctrl+A put a key there.
    QTest::mouseClick(&grid, Qt::LeftButton, {}, Column(*f, 4));
    EXPECT_TRUE(f->Item(QStringLiteral("AddMenu")).Enabled());
    QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(PathTimes(path), (std::vector<double>{0, 1, 2}));

    // The new key dragged to column 6 (1.5 s).
    QTest::mousePress(&grid, Qt::LeftButton, {}, Column(*f, 4));
    QTest::mouseMove(&grid, Column(*f, 5));
    QTest::mouseMove(&grid, Column(*f, 6));
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, Column(*f, 6));
    EXPECT_EQ(PathTimes(path), (std::vector<double>{0, 1.5, 2}));

    // Ctrl+C on it, a press on column 2 and Ctrl+V: a copy of its camera at 0.5 s.
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(f->Item(QStringLiteral("PasteMenu")).Enabled());
    QTest::mouseClick(&grid, Qt::LeftButton, {}, Column(*f, 2));
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(PathTimes(path), (std::vector<double>{0, 0.5, 1.5, 2}));
    // The arrows move the cursor alone, a column at a time.
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(f->PathCursorX, 3 * f->CellWidth);
    QTest::keyClick(&grid, Qt::Key_Left);
    EXPECT_EQ(f->PathCursorX, 2 * f->CellWidth);

    // The preview starts at the cursor's 0.5 s, follows the clock and stops at the path's end.
    QTest::mouseClick(f->PreviewCmd, Qt::LeftButton);
    EXPECT_TRUE(f->PreviewRunning);
    EXPECT_EQ(f->PreviewCmd->text(), QStringLiteral("ストップ"));
    clock += 1.0;
    f->PlayTimer_Timer();
    EXPECT_TRUE(f->PreviewRunning);
    EXPECT_EQ(f->PlayCursorX, 6 * f->CellWidth); // 1.5 s
    clock += 0.6;
    // The form's own timer ticks on and ends the playback at the path's end.
    ASSERT_TRUE(tltest::WaitUntil([f] { return !f->PreviewRunning; }));
    EXPECT_EQ(f->PreviewCmd->text(), QStringLiteral("プレビュー(&P)"));

    // A double click on an empty column adds a key there.
    // The events of a real double click: press, release, double click, release.
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                           QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        const QPointF at = Column(*f, 1);
        QMouseEvent e(t, at, grid.mapToGlobal(at), Qt::LeftButton,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(&grid, &e);
    }
    EXPECT_EQ(PathTimes(path), (std::vector<double>{0, 0.25, 0.5, 1.5, 2}));
    ASSERT_TRUE(f->Item(QStringLiteral("ViewEditMenu")).Enabled()) << "the new key is at the cursor";

    QTest::mouseClick(f->OKCmd, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(ScheduleForm::InstanceIfLoaded(), nullptr);
    EXPECT_EQ(PathTimes(path), (std::vector<double>{0, 0.25, 0.5, 1.5, 2}));
    Animation().AdvanceEngineClock = nullptr;
    e2e::QuitRealWindow();
}

} // namespace

namespace {

void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
    QTest::keyClick(&MainWindowForm::Instance(), key, mods);
    QApplication::processEvents();
}

struct SensorBox {
    KxVec3 centre{}, extent{};
};
SensorBox SensorOf(int32_t level, int32_t i) {
    SensorBox b;
    char name[512] = {};
    int32_t event = 0, target = 0;
    Kxi_GetSensor(level, i, name, &b.centre, &b.extent, &event, &target);
    return b;
}
QPointF OnPlan(const KxVec3& world) {
    float x = 0, y = 0;
    Kxi_GetPosInWindow(2, &world, &x, &y);
    return {x, y};
}

TEST_F(TimelineWindow, RoutesAndLinkFilesAreKeptAndASensorDraggedOnThePlanStartsTheChairsMotion) {
    standins::PathPrograms programs;
    ASSERT_TRUE(programs.ok());
    ASSERT_TRUE(programs.Add("tl-linkviewer"));
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    e2e::Settle(engine);
    MainWindowForm::Instance().activateWindow();
    int32_t room = -1;
    ASSERT_TRUE(e2e::SelectInPlan("ダイニング", room));
    Key(Qt::Key_K);
    ASSERT_EQ(CurrentSelection().LevelPart, room);
    const int32_t chair = e2e::PickAChair(room);
    ASSERT_GE(chair, 0);
    std::vector<int32_t> others;
    for (int32_t i = 0; i < Kxi_GetChildPartsNum(room) && others.size() < 2; ++i)
        if (Kxi_GetChildPartsIndex(room, i) != chair)
            others.push_back(Kxi_GetChildPartsIndex(room, i));
    ASSERT_EQ(others.size(), 2u);
    const int32_t a = others[0], b = others[1];

    // The dialogs are modal: the runner works them as a user would.
    const QString file = QDir::temp().filePath(QStringLiteral("間取りメモ.txt"));
    std::vector<int32_t> picks{b, a};
    ui::ScopedModalRunner run([&](QDialog& d) {
        if (auto* r = dynamic_cast<RouteForm*>(&d)) {
            QTest::mouseClick(r->AddCommand, Qt::LeftButton);
            QTest::mouseClick(r->AddCommand, Qt::LeftButton);
            QTest::mouseClick(r->OKCommand, Qt::LeftButton);
            return 1;
        }
        if (auto* r = dynamic_cast<Run_ObjectRelSetForm*>(&d)) {
            QTest::mouseClick(r->ADDCmd, Qt::LeftButton);
            QTest::mouseClick(r->ADDCmd, Qt::LeftButton);
            for (int row : {0, 1}) {
                r->FileList->setCurrentRow(row);
                QTest::mouseClick(r->RunCmd, Qt::LeftButton);
            }
            QTest::mouseClick(r->OKCmd, Qt::LeftButton);
            return 1;
        }
        auto* list = dynamic_cast<PartsListForm*>(&d);
        if (!list || picks.empty())
            return 0;
        const int32_t part = picks.front();
        picks.erase(picks.begin());
        for (size_t row = 0; row < list->LineParts.size(); ++row)
            if (list->LineParts[row] == part) {
                QListWidgetItem* item = list->PartsList->item(int(row));
                list->PartsList->scrollToItem(item);
                QTest::mouseClick(list->PartsList->viewport(), Qt::LeftButton, {},
                                  list->PartsList->visualItemRect(item).center());
                QTest::mouseClick(&list->Command(1), Qt::LeftButton);
                return 1;
            }
        return 0;
    });

    // "動作伝播ルート設定(&H)..." keeps two parts in the order they were added.
    Choose("RouteMenu", -1);
    ASSERT_EQ(Kxi_GetActionRouteNum(chair), 2);
    EXPECT_EQ(Kxi_GetActionRoute(chair, 0), b);
    EXPECT_EQ(Kxi_GetActionRoute(chair, 1), a);

    // "リンクファイルの設定(&K)..." adds two files; "確認" opens the first with the program that
    // the program's own list names for ".txt", the second, whose ".pdf" the list lacks, with
    // the class root's open command.
    const int32_t key = Kxi_RegOpenKey("RunObject");
    Kxi_RegSetValueString(key, ".txt", "tl-linkviewer");
    Kxi_RegCloseKey(key);
    platform::RegSetString(platform::HKEY_CLASSES_ROOT, ".pdf", "", "pdffile");
    platform::RegSetString(platform::HKEY_CLASSES_ROOT, "pdffile\\shell\\open\\command", "",
                           "tl-linkviewer --class \"%1\"");
    const QString leaflet = QDir::temp().filePath(QStringLiteral("案内.pdf"));
    std::vector<QString> chosen{file, leaflet};
    ui::ScopedCommonDialogResponder answer([&](const ui::CommonDialogRequest&) {
        ui::CommonDialogReply reply;
        reply.accepted = !chosen.empty();
        if (!chosen.empty()) {
            reply.paths = {chosen.front()};
            chosen.erase(chosen.begin());
        }
        return reply;
    });
    Choose("SetObjectMenu", -1);
    ASSERT_TRUE(tltest::WaitUntil([&] { return programs.Calls("tl-linkviewer").size() >= 2; }));
    auto calls = programs.Calls("tl-linkviewer");
    ASSERT_EQ(calls.size(), 2u);
    std::sort(calls.begin(), calls.end()); // two programs started side by side
    EXPECT_EQ(calls[0], (std::vector<std::string>{"--class", leaflet.toStdString()}));
    EXPECT_EQ(calls[1], (std::vector<std::string>{file.toStdString()}));
    const int32_t attribute = Kxi_GetAttributeIndex(Kxi_GetPartsModelIndex(chair));
    ASSERT_GE(attribute, 0);
    EXPECT_EQ(Kxi_GetObjectNum(attribute), 2);
    Kxi_clearActionRoute(chair); // so that the sensor below starts the chair alone

    // The chair is given a motion, then Ctrl+K takes the chair as the level part.
    int32_t model = Kxi_GetPartsModelIndex(chair);
    ASSERT_GE(model, 0);
    Kxi_CreateNewAction(model);
    Kxi_SetActionNum(model, 2);
    const KxVec3 zero{0, 0, 0}, one{1, 1, 1}, up{0, 0, 300};
    Kxi_SetActionOffset(model, 0, 0, &zero, &zero, &one);
    Kxi_SetActionOffset(model, 1, 1, &up, &zero, &one);
    QApplication::setActiveWindow(&MainWindowForm::Instance());
    if (CurrentSelection().SelectedPart != chair) {
        ASSERT_EQ(e2e::PickAChair(room), chair);
    }

    // "動作設定(&N)..." opens the motion page on it: its key at 1 s dragged two columns on,
    // a key added by a double click and taken away again by Delete; OK writes the motion.
    Choose("ModelActionMenu", -1);
    ScheduleForm* editor = ScheduleForm::InstanceIfLoaded();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->CurrentPage, 1);
    EXPECT_EQ(editor->EditPart, chair);
    EXPECT_EQ(Shell().CommandMode, CommandMode::PartSheet);
    QApplication::setActiveWindow(editor);
    PictureBox& keys = *editor->ActionPicture;
    auto at = [editor](int column) {
        return QPoint(column * editor->CellWidth + editor->CellWidth / 2, editor->RowHeight / 2);
    };
    QTest::mousePress(&keys, Qt::LeftButton, {}, at(4));
    QTest::mouseMove(&keys, at(5));
    QTest::mouseRelease(&keys, Qt::LeftButton, {}, at(6));
    // A double click: the first press puts the cursor there, the second comes as the double
    // click.
    QTest::mouseClick(&keys, Qt::LeftButton, {}, at(2));
    QTest::mouseDClick(&keys, Qt::LeftButton, {}, at(2));
    EXPECT_EQ(editor->Motion.KeyCount, 3);
    QTest::mouseClick(&keys, Qt::LeftButton, {}, at(2));
    QTest::keyClick(&keys, Qt::Key_Delete);
    EXPECT_EQ(editor->Motion.KeyCount, 2);
    QTest::mouseClick(editor->OKCmd, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(ScheduleForm::InstanceIfLoaded(), nullptr);
    ASSERT_EQ(Kxi_GetActionNum(model), 2);
    float keyTime = 0;
    KxVec3 kp{}, kr{}, ks{};
    Kxi_GetActionOffset(model, 1, &keyTime, &kp, &kr, &ks);
    EXPECT_FLOAT_EQ(keyTime, 1.5f);
    EXPECT_FLOAT_EQ(kp.z, 300);
    QApplication::setActiveWindow(&MainWindowForm::Instance());
    if (CurrentSelection().SelectedPart != chair) {
        ASSERT_EQ(e2e::PickAChair(room), chair);
    }
    Key(Qt::Key_K);
    ASSERT_EQ(CurrentSelection().LevelPart, chair);

    // "センサー設定(&S)...": command mode 13 and the dialog; "追加" gives "新規センサー" the
    // chair's box.
    Choose("SensorMenu", -1);
    EXPECT_EQ(Shell().CommandMode, CommandMode::SensorDefinition);
    SensorDefineForm* shown = SensorDefineForm::InstanceIfLoaded();
    ASSERT_NE(shown, nullptr);
    SensorDefineForm& s = *shown;
    QTest::mouseClick(s.AddCommand, Qt::LeftButton);
    ASSERT_EQ(Kxi_GetSensorNum(chair), 1);
    EXPECT_EQ(s.SensorList->item(0)->text(), QStringLiteral("新規センサー"));
    KxVec3 lo{}, hi{};
    Kxi_GetPartsBoundary(chair, 2, &lo);
    Kxi_GetPartsBoundary(chair, 3, &hi);
    const SensorBox added = SensorOf(chair, 0);
    EXPECT_NEAR(added.extent.x, hi.x - lo.x, 0.01);
    EXPECT_NEAR(added.centre.z, (lo.z + hi.z) / 2, 0.01);

    // A drag on the plan moves it across the floor and keeps its height.
    KxVec3 wlo{}, whi{};
    Kxi_GetSensorBoundary(chair, 0, 0, &wlo);
    Kxi_GetSensorBoundary(chair, 0, 1, &whi);
    // Off the middle of the top, where the height handle sits.
    const KxVec3 grip{wlo.x + (whi.x - wlo.x) * 0.3f, wlo.y + (whi.y - wlo.y) * 0.3f, whi.z};
    PictureBox* plan = view::Pane(2);
    const QPointF from = OnPlan(grip);
    QTest::mousePress(plan, Qt::LeftButton, {}, from.toPoint());
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(plan, (from + QPointF(10 * step, 0)).toPoint());
    QTest::mouseRelease(plan, Qt::LeftButton, {}, (from + QPointF(40, 0)).toPoint());
    QApplication::processEvents();
    const SensorBox moved = SensorOf(chair, 0);
    EXPECT_GT(std::abs(moved.centre.x - added.centre.x) + std::abs(moved.centre.y - added.centre.y),
              1.0f);
    EXPECT_FLOAT_EQ(moved.centre.z, added.centre.z);

    // A drag on the handle in the middle of its +X face widens it on that side alone; a Right
    // arrow in the plan moves it by half the grid interval.
    Kxi_GetSensorBoundary(chair, 0, 0, &wlo);
    Kxi_GetSensorBoundary(chair, 0, 1, &whi);
    const QPointF face = OnPlan({whi.x, (wlo.y + whi.y) / 2, (wlo.z + whi.z) / 2});
    const QPointF wider = OnPlan({whi.x + 400, (wlo.y + whi.y) / 2, (wlo.z + whi.z) / 2});
    QTest::mousePress(plan, Qt::LeftButton, {}, face.toPoint());
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(plan, (face + (wider - face) * (step / 4.0)).toPoint());
    QTest::mouseRelease(plan, Qt::LeftButton, {}, wider.toPoint());
    QApplication::processEvents();
    KxVec3 rlo{}, rhi{};
    Kxi_GetSensorBoundary(chair, 0, 0, &rlo);
    Kxi_GetSensorBoundary(chair, 0, 1, &rhi);
    EXPECT_GT(rhi.x, whi.x + 100);
    EXPECT_NEAR(rlo.x, wlo.x, 1.0);
    EXPECT_NEAR(rhi.y - rlo.y, whi.y - wlo.y, 1.0);
    const SensorBox resized = SensorOf(chair, 0);
    float grid = 0;
    Kxi_GetGridInterval(&grid);
    QTest::keyClick(plan, Qt::Key_Right);
    QApplication::processEvents();
    EXPECT_NEAR(SensorOf(chair, 0).centre.x, resized.centre.x + grid / 2, 0.01);
    const SensorBox kept = SensorOf(chair, 0);
    QTest::mouseClick(s.OKCommand, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(SensorDefineForm::InstanceIfLoaded(), nullptr);
    EXPECT_EQ(Shell().CommandMode, CommandMode::Select);
    ASSERT_EQ(Kxi_GetSensorNum(chair), 1);
    EXPECT_FLOAT_EQ(SensorOf(chair, 0).centre.x, kept.centre.x);

    // An eye walking into the moved box starts the chair's motion.
    Kxi_GetSensorBoundary(chair, 0, 0, &wlo);
    Kxi_GetSensorBoundary(chair, 0, 1, &whi);
    const KxVec3 outside{whi.x + 5000, whi.y + 5000, whi.z}, inside{(wlo.x + whi.x) / 2,
                                                                    (wlo.y + whi.y) / 2,
                                                                    (wlo.z + whi.z) / 2};
    Kxi_CheckSensor(chair, &outside, 1);
    EXPECT_NE(Kxi_GetActionStatus(chair), 1);
    Kxi_CheckSensor(chair, &inside, 0);
    EXPECT_EQ(Kxi_GetActionStatus(chair), 1);
    Kxi_StopAction(0);
    e2e::QuitRealWindow();
}

} // namespace
