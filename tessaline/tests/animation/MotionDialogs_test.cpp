// The motion dialogs on the loaded main window and the real engine: the propagation route with
// its duplicate and loop refusals, the link files with their duplicates, the sensors' list
// after add, delete and moves, per-pane drags and a Cancel that puts deleted sensors back, and
// the sound slots of a one-key motion.
#include "../ui/CloseWithTextTyped.h"
#include "../ui/MainWindowFixture.h"
#include "PartsListClicks.h"

#include "animation/RouteForm.h"
#include "animation/Run_ObjectRelSetForm.h"
#include "animation/SensorDefineForm.h"
#include "animation/SoundForm.h"
#include "parts/CurrentSelection.h"
#include "parts/PartsListForm.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_panekeys.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"

#include <kx3d/kx3d.h>
#include <qtforms/CommonDialogs.h>
#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>
#include <qtforms/rt_format.h>
#include <tlos/msgbox.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QPushButton>
#include <QTest>

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

using namespace tessaline;
using tessaline::testing::CloseBy;
using tessaline::testing::CloseByName;
using tessaline::testing::TypeAndClose;
using tessaline::testing::LoadedMainWindow;

namespace {

struct Boxes {
    std::vector<std::string> asked;
    std::deque<int32_t> replies;
    platform::ScopedMessageBoxResponder guard{[this](const platform::MessageBoxRequest& r) {
        asked.push_back(r.text);
        if (replies.empty())
            return 1;
        const int32_t a = replies.front();
        replies.pop_front();
        return a;
    }};
};

// Answers the parts list with the parts queued, one per opening (-1 cancels it).
int PickPart(QDialog& d, std::deque<int32_t>& parts) {
    auto* list = dynamic_cast<PartsListForm*>(&d);
    if (!list || parts.empty())
        return 0;
    const int32_t part = parts.front();
    parts.pop_front();
    if (tessaline::testing::ClickPartInList(*list, part))
        return 1;
    QTest::mouseClick(&list->Command(0), Qt::LeftButton);
    return 0;
}

std::vector<int32_t> Route(int32_t owner) {
    std::vector<int32_t> parts;
    for (int32_t i = 0, n = Kxi_GetActionRouteNum(owner); i < n; ++i)
        parts.push_back(Kxi_GetActionRoute(owner, i));
    return parts;
}

int32_t NamedPart(const char* name) {
    const int32_t p = Kxi_CreateChildParts(0);
    Kxi_SetPartsName(p, name);
    return p;
}

class MotionDialogs : public LoadedMainWindow {
protected:
    // Part a with the route a to b, a to c, its route dialog shown and driven by `drive`.
    void RunTwoLineRoute(const std::function<void(RouteForm&)>& drive) {
        a = NamedPart("扉");
        b = NamedPart("棚");
        c = NamedPart("窓");
        Kxi_addActionRoute(a, b);
        Kxi_addActionRoute(a, c);
        CurrentSelection().SelectedPart = a;
        ui::ScopedModalRunner run([&](QDialog& dialog) {
            auto* r = dynamic_cast<RouteForm*>(&dialog);
            if (!r)
                return 0;
            drive(*r);
            return 1;
        });
        RouteForm::ShowModal();
    }
    int32_t a = -1, b = -1, c = -1;
};

TEST_F(MotionDialogs, ARouteRefusesDuplicatesAndLoopsAndOkStoresItInListOrder) {
    const int32_t a = NamedPart("扉"), b = NamedPart("棚"), c = NamedPart("窓"), d = NamedPart("灯");
    Kxi_addActionRoute(c, a); // c's motion starts a's: a route from a to c would close a circle
    CurrentSelection().SelectedPart = a;
    Boxes boxes;
    std::deque<int32_t> picks{b, b, c, -1, d};
    std::vector<QString> lines;
    ui::ScopedModalRunner run([&](QDialog& dialog) {
        if (auto* r = dynamic_cast<RouteForm*>(&dialog)) {
            EXPECT_FALSE(r->DelCommand->isEnabled());
            EXPECT_FALSE(r->ClearCommand->isEnabled());
            for (int i = 0; i < 5; ++i)
                r->AddCommand_Click();
            for (int i = 0; i < r->RouteList->count(); ++i)
                lines.push_back(r->RouteList->item(i)->text());
            r->OKCommand_Click();
            return 1;
        }
        return PickPart(dialog, picks);
    });
    RouteForm::ShowModal();
    ASSERT_EQ(boxes.asked.size(), 2u);
    EXPECT_EQ(boxes.asked[0], "パーツ" + std::to_string(b) + "(棚)は、すでに登録されています。");
    EXPECT_EQ(boxes.asked[1],
              "パーツ" + std::to_string(c) + "(窓)は、\r動作の伝播がループするので登録できません。");
    EXPECT_EQ(Route(a), (std::vector<int32_t>{b, d}));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], PartsListForm::LineText(b, QStringLiteral("棚")));
    EXPECT_EQ(Shell().Edit3DFlag, 1);

    // Deleting the last line selects the new last one; Clear and OK leave no route.
    ui::ScopedModalRunner again([&](QDialog& dialog) {
        auto* r = dynamic_cast<RouteForm*>(&dialog);
        if (!r)
            return 0;
        EXPECT_EQ(r->RouteList->count(), 2);
        EXPECT_TRUE(r->ClearCommand->isEnabled());
        r->RouteList->setCurrentRow(1);
        r->RouteList_Click();
        r->DelCommand_Click();
        EXPECT_EQ(r->RouteList->currentRow(), 0);
        boxes.replies = {6};
        r->ClearCommand_Click();
        EXPECT_EQ(r->RouteCount, 0);
        EXPECT_FALSE(r->DelCommand->isEnabled());
        r->OKCommand_Click();
        return 1;
    });
    RouteForm::ShowModal();
    EXPECT_TRUE(Route(a).empty());
}

TEST_F(MotionDialogs, TheRouteKeysFocusTheButtonsAndALineChosenWithTheArrowsCanBeDeleted) {
    RunTwoLineRoute([](RouteForm& form) {
        RouteForm* r = &form;
        EXPECT_FALSE(r->DelCommand->isEnabled());
        // A, D and C take the focus to their buttons, each only while it is enabled.
        r->RouteList->setFocus();
        QTest::keyClick(r->RouteList, Qt::Key_D);
        EXPECT_EQ(r->focusWidget(), r->RouteList);
        QTest::keyClick(r->RouteList, Qt::Key_C);
        EXPECT_EQ(r->focusWidget(), r->ClearCommand);
        QTest::keyClick(r->ClearCommand, Qt::Key_A);
        EXPECT_EQ(r->focusWidget(), r->AddCommand);
        r->RouteList->setFocus();
        QTest::keyClick(r->RouteList, Qt::Key_Down); // the first line
        QTest::keyClick(r->RouteList, Qt::Key_Down); // the second
        EXPECT_EQ(r->RouteList->currentRow(), 1);
        EXPECT_TRUE(r->DelCommand->isEnabled());
        QTest::mouseClick(r->DelCommand, Qt::LeftButton);
        EXPECT_EQ(r->RouteList->count(), 1);
        QTest::mouseClick(r->OKCommand, Qt::LeftButton);
    });
    EXPECT_EQ(Route(a), (std::vector<int32_t>{b}));
}

// Ctrl with a click takes the selection off a line and leaves it current: 削除 then has no
// selected line to remove.
TEST_F(MotionDialogs, DeleteRemovesOnlyASelectedRouteLine) {
    RunTwoLineRoute([](RouteForm& form) {
        RouteForm* r = &form;
        QListWidget& list = *r->RouteList;
        const QPoint first = list.visualItemRect(list.item(0)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, first);
        EXPECT_TRUE(list.item(0)->isSelected());
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, first);
        EXPECT_FALSE(list.item(0)->isSelected());
        EXPECT_EQ(list.currentRow(), 0);
        if (r->DelCommand->isEnabled())
            QTest::mouseClick(r->DelCommand, Qt::LeftButton);
        EXPECT_EQ(list.count(), 2);
        QTest::mouseClick(r->OKCommand, Qt::LeftButton);
    });
    EXPECT_EQ(Route(a), (std::vector<int32_t>{b, c}));
}

TEST_F(MotionDialogs, LinkFilesSkipDuplicatesAndOkWritesThemToANewModel) {
    const int32_t part = Kxi_CreateChildParts(0);
    ASSERT_LT(Kxi_GetPartsModelIndex(part), 0);
    CurrentSelection().SelectedPart = part;
    std::deque<QString> files{QStringLiteral("/tmp/plan.txt"), QStringLiteral("  /tmp/plan.txt "),
                              QStringLiteral("/tmp/PLAN.txt"), QStringLiteral("/tmp/a b.pdf"),
                              QStringLiteral("/tmp/plan.txt\t"), QStringLiteral(" /tmp/edge.txt ")};
    ui::ScopedCommonDialogResponder answer([&](const ui::CommonDialogRequest&) {
        ui::CommonDialogReply reply;
        reply.accepted = !files.empty();
        if (!files.empty()) {
            reply.paths = {files.front()};
            files.pop_front();
        }
        return reply;
    });
    Shell().Edit3DFlag = 0;
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        MarkUnmodified();
        ui::ScopedModalRunner run([&](QDialog& dialog) {
            auto* f = dynamic_cast<Run_ObjectRelSetForm*>(&dialog);
            if (!f)
                return 0;
            if (!ok) {
                f->FileList->addItem(QStringLiteral("/tmp/dropped.txt"));
                f->CancelCmd_Click();
                return 2;
            }
            EXPECT_EQ(f->FileList->count(), 0) << "Cancel wrote nothing";
            for (int i = 0; i < 6; ++i)
                f->ADDCmd_Click();
            EXPECT_EQ(f->FileList->count(), 5);
            f->OKCmd_Click();
            return 1;
        });
        Run_ObjectRelSetForm::ShowModal();
        // The part has a model from the first opening on, even after Cancel.
        EXPECT_GE(Kxi_GetPartsModelIndex(part), 0);
        // The link files are the model's: their OK leaves changes a quit asks about.
        EXPECT_EQ(Shell().EditFlag != 0, ok);
    }
    const int32_t attribute = Kxi_GetAttributeIndex(Kxi_GetPartsModelIndex(part));
    ASSERT_GE(attribute, 0);
    ASSERT_EQ(Kxi_GetObjectNum(attribute), 5);
    std::vector<std::string> stored;
    for (int32_t i = 0; i < 5; ++i) {
        char path[1024] = {};
        Kxi_GetObject(attribute, i, path);
        stored.emplace_back(path);
    }
    // The same path with blanks around it is not added again; in other letter case it is, and
    // so it is with a tab at its end (a tab is no blank). A path is kept as it was chosen.
    EXPECT_EQ(stored, (std::vector<std::string>{"/tmp/plan.txt", "/tmp/PLAN.txt", "/tmp/a b.pdf",
                                                "/tmp/plan.txt\t", " /tmp/edge.txt "}));
    EXPECT_EQ(Shell().Edit3DFlag, 1);
}

TEST_F(MotionDialogs, LinkFileListSpansItsLongestPath) {
    const int32_t part = Kxi_CreateChildParts(0);
    const int32_t model = Kxi_CreateModel();
    Kxi_AddModel(part, model);
    const int32_t attribute = Kxi_CreateAttribute();
    Kxi_AddAttribute(model, attribute);
    const std::string stored[] = {"/tmp/a.txt", "/tmp/" + std::string(120, 'd') + "/plan.pdf"};
    for (int32_t i = 0; i < 2; ++i)
        Kxi_SetObject(attribute, i, stored[i].c_str());
    CurrentSelection().SelectedPart = part;
    const QString added = QStringLiteral("/tmp/") + QString(200, u'e') + QStringLiteral("/photo.jpg");
    ui::ScopedCommonDialogResponder answer([&](const ui::CommonDialogRequest&) {
        ui::CommonDialogReply reply;
        reply.accepted = true;
        reply.paths = {added};
        return reply;
    });
    // Every entry is at least as wide as the longest path's text, so the list scrolls to its end.
    auto spans = [](QListWidget& list, const QString& longest) {
        const int text = QFontMetrics(list.font()).horizontalAdvance(longest);
        for (int i = 0; i < list.count(); ++i)
            if (list.item(i)->sizeHint().width() < text)
                return false;
        return list.count() > 0;
    };
    bool opened = false, grown = false;
    ui::ScopedModalRunner run([&](QDialog& dialog) {
        auto* f = dynamic_cast<Run_ObjectRelSetForm*>(&dialog);
        if (!f)
            return 0;
        opened = f->FileList->count() == 2 && spans(*f->FileList, QString::fromStdString(stored[1]));
        f->ADDCmd_Click();
        grown = f->FileList->count() == 3 && spans(*f->FileList, added);
        f->CancelCmd_Click();
        return 2;
    });
    Run_ObjectRelSetForm::ShowModal();
    EXPECT_TRUE(opened) << "on opening";
    EXPECT_TRUE(grown) << "after a longer path is added";
}

class Sensors : public LoadedMainWindow {
protected:
    void TearDown() override {
        SensorDefineForm::CloseWindow();
        QApplication::processEvents();
        LoadedMainWindow::TearDown();
    }
    int32_t level_ = -1;
    void SetUp() override {
        LoadedMainWindow::SetUp();
        level_ = CurrentSelection().LevelPart;
    }
    void Add(const char* name, float x) {
        const KxVec3 c{x, 0, 0}, e{100, 100, 100};
        Kxi_AddSensor(level_, Kxi_GetSensorNum(level_), name, &c, &e, 1, -1);
    }
    // Sensors A, B and C a metre apart, and the sensor dialog shown in the sensor mode.
    SensorDefineForm& ShowOnThreeSensors() {
        Add("A", 0);
        Add("B", 1000);
        Add("C", 2000);
        QW_UICTL::SetCommandMode(CommandMode::SensorDefinition);
        SensorDefineForm::Show();
        return SensorDefineForm::Instance();
    }
    // One sensor of the given box, chosen in the dialog shown in the sensor mode.
    SensorDefineForm& ChooseTheOnlySensor(const KxVec3& centre, const KxVec3& extent) {
        Kxi_AddSensor(level_, 0, "S", &centre, &extent, 1, -1);
        QW_UICTL::SetCommandMode(CommandMode::SensorDefinition);
        SensorDefineForm::Show();
        SensorDefineForm& f = SensorDefineForm::Instance();
        f.Sen_SelectList(0);
        return f;
    }
    // The extents of sensor i as the engine keeps them.
    KxVec3 ExtentOf(int32_t i) const {
        char name[512] = {};
        KxVec3 c{}, e{};
        int32_t ev = 0, t = 0;
        Kxi_GetSensor(level_, i, name, &c, &e, &ev, &t);
        return e;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int32_t i = 0, n = Kxi_GetSensorNum(level_); i < n; ++i) {
            char name[512] = {};
            KxVec3 c{}, e{};
            int32_t ev = 0, t = 0;
            Kxi_GetSensor(level_, i, name, &c, &e, &ev, &t);
            names.emplace_back(name);
        }
        return names;
    }
};

TEST_F(Sensors, TheSensorDialogGoesWithAMinimisedMainWindow) {
    SensorDefineForm& f = ShowOnThreeSensors();
    ASSERT_TRUE(f.isVisible());
    MainWindowForm::Instance().setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(f.isVisible());
    MainWindowForm::Instance().setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(f.isVisible());
}

TEST_F(Sensors, TheSelectionFollowsAddDeleteAndSwapAndCancelPutsEverySensorBack) {
    SensorDefineForm& f = ShowOnThreeSensors();
    EXPECT_EQ(Shell().SensorDialogOpen, -1);
    EXPECT_EQ(f.SelectedSensorIndex, -1);
    EXPECT_FALSE(f.DelCommand->isEnabled());
    f.Sen_SelectList(0);
    EXPECT_FALSE(f.SwapCommand(0).isEnabled());
    EXPECT_TRUE(f.SwapCommand(1).isEnabled());
    f.SwapCommand_Click(1); // A moves down and stays selected
    EXPECT_EQ(Names(), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(f.SelectedSensorIndex, 1);
    f.AddCommand_Click(); // in front of the selected one
    EXPECT_EQ(Names(), (std::vector<std::string>{"B", "新規センサー", "A", "C"}));
    EXPECT_EQ(f.SelectedSensorIndex, 1);
    f.Sen_SelectList(3);
    f.DelCommand_Click(); // the last: the new last is selected
    EXPECT_EQ(f.SelectedSensorIndex, 2);
    f.DelCommand_Click(); // another: the one that moved into its index, here the new last
    EXPECT_EQ(Names(), (std::vector<std::string>{"B", "新規センサー"}));
    EXPECT_EQ(f.SelectedSensorIndex, 1);
    // A press on the selected entry clears the selection.
    f.SensorList->setCurrentRow(1);
    f.SensorList_Click();
    EXPECT_EQ(f.SelectedSensorIndex, -1);
    f.CancelCommand_Click();
    QApplication::processEvents();
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(Shell().SensorDialogOpen, 0);
    EXPECT_EQ(Shell().CommandMode, CommandMode::Select);
}

// A place or a size typed for the chosen sensor and thrown away by Esc or by the title bar's
// close box is not checked on the way out: no range message shows, and every sensor keeps the
// place and size it had.
TEST_F(Sensors, EscAndTheCloseBoxThrowATypedValueAwayUnchecked) {
    const struct {
        CloseBy how;
        bool size;
        const char* typed;
    } rows[] = {{CloseBy::Escape, true, "0"},
                {CloseBy::CloseBox, true, "0"},
                {CloseBy::CloseBox, false, "abc"},
                {CloseBy::CloseBox, false, "5000"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(CloseByName(row.how)) + ", " + row.typed);
        for (int32_t i = Kxi_GetSensorNum(level_) - 1; i >= 0; --i)
            Kxi_DelSensor(level_, i);
        SensorDefineForm& f = ShowOnThreeSensors();
        f.Sen_SelectList(1);
        ASSERT_EQ(f.SelectedSensorIndex, 1);
        std::vector<std::string> messages;
        platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& r) {
            messages.push_back(r.text);
            return platform::IDOK;
        });
        TypeAndClose(f, row.size ? f.SizeText(0) : f.PosText(0), QString::fromLatin1(row.typed),
                     row.how, *f.CancelCommand);
        EXPECT_FALSE(SensorDefineForm::IsLoaded() && SensorDefineForm::Instance().isVisible());
        EXPECT_TRUE(messages.empty()) << (messages.empty() ? std::string() : messages.front());
        EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
        const float xs[3] = {0, 1000, 2000};
        for (int32_t i = 0; i < 3; ++i) {
            char name[512] = {};
            KxVec3 c{}, e{};
            int32_t ev = 0, t = 0;
            Kxi_GetSensor(level_, i, name, &c, &e, &ev, &t);
            EXPECT_FLOAT_EQ(c.x, xs[i]) << i;
            EXPECT_FLOAT_EQ(e.x, 100.0f) << i;
        }
    }
}

TEST_F(Sensors, TheListSelectsByPressAndArrowKeyAndASecondPressOnTheEntryClearsIt) {
    SensorDefineForm& f = ShowOnThreeSensors();
    QListWidget& list = *f.SensorList;
    auto press = [&](int row) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualItemRect(list.item(row)).center());
        QApplication::processEvents();
    };
    press(1);
    EXPECT_EQ(f.SelectedSensorIndex, 1);
    EXPECT_EQ(f.SensorNameText->text(), QStringLiteral("B"));
    EXPECT_TRUE(f.DelCommand->isEnabled());
    // Down selects the next sensor, as a press on it would.
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(f.SelectedSensorIndex, 2);
    EXPECT_EQ(f.SensorNameText->text(), QStringLiteral("C"));
    EXPECT_FALSE(f.SwapCommand(1).isEnabled());
    // A second press on the chosen entry clears the choice, in the list too.
    press(2);
    EXPECT_EQ(f.SelectedSensorIndex, -1);
    EXPECT_FALSE(f.DelCommand->isEnabled());
    EXPECT_TRUE(list.selectedItems().isEmpty());
    press(0);
    EXPECT_EQ(f.SelectedSensorIndex, 0);
    EXPECT_EQ(list.selectedItems().size(), 1);
}

// A key pressed in the list, or a press on the list below its entries, acts on the entry left
// current as a press on that entry does: another entry is chosen, the chosen one is let go.
TEST_F(Sensors, KeysAndPressesInTheListChooseOrLetGoAsAPressOnTheEntryLeftCurrent) {
    struct Key {
        Qt::Key key;
        bool pressRepeated, releaseRepeated; // sent by the held key's repeat
    };
    struct Case {
        const char* what;
        int32_t chosen;         // the sensor chosen before
        std::vector<Key> keys;  // pressed and released in the list, in order
        bool pressBelow;        // then a press on the list below its entries
        int32_t after;
    };
    const Case cases[] = {
        {"Down on the first", 0, {{Qt::Key_Down, false, false}}, false, 1},
        {"Up on the first", 0, {{Qt::Key_Up, false, false}}, false, -1},
        {"Down on the last", 2, {{Qt::Key_Down, false, false}}, false, -1},
        {"Shift alone", 1, {{Qt::Key_Shift, false, false}}, false, 1},
        {"Down held past the last", 1,
         {{Qt::Key_Down, false, true}, {Qt::Key_Down, true, true}, {Qt::Key_Down, true, false}},
         false, 2},
        {"a press below the entries", 1, {}, true, -1},
        {"a press below with none chosen", -1, {}, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SensorDefineForm& f = ShowOnThreeSensors();
        QListWidget& list = *f.SensorList;
        list.setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        f.Sen_SelectList(c.chosen);
        for (const Key& k : c.keys) {
            QKeyEvent press(QEvent::KeyPress, k.key, Qt::NoModifier, QString(), k.pressRepeated);
            QApplication::sendEvent(&list, &press);
            QKeyEvent release(QEvent::KeyRelease, k.key, Qt::NoModifier, QString(),
                              k.releaseRepeated);
            QApplication::sendEvent(&list, &release);
        }
        if (c.pressBelow) {
            const QRect last = list.visualItemRect(list.item(2));
            ASSERT_LT(last.bottom() + 10, list.viewport()->height());
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                              QPoint(last.center().x(), last.bottom() + 10));
        }
        QApplication::processEvents();
        EXPECT_EQ(f.SelectedSensorIndex, c.after);
        EXPECT_EQ(f.DelCommand->isEnabled(), c.after >= 0);
        EXPECT_EQ(f.SensorNameText->text(),
                  c.after >= 0 ? QString(QChar(u'A' + c.after)) : QString());
        SensorDefineForm::CloseWindow();
        QApplication::processEvents();
        for (int32_t i = Kxi_GetSensorNum(level_) - 1; i >= 0; --i)
            Kxi_DelSensor(level_, i);
    }
}

// The focus coming into the list by Shift+Tab chooses no sensor, though the key's release reaches
// the list; a key pressed in the list then chooses as an arrow key does.
TEST_F(Sensors, TabbingIntoTheListChoosesNoSensor) {
    struct Case {
        const char* what;
        std::vector<Qt::Key> keys; // pressed in the list once it has the focus
        int32_t selected;
    };
    const Case cases[] = {{"Shift+Tab alone", {}, -1}, {"then Down", {Qt::Key_Down}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SensorDefineForm& f = ShowOnThreeSensors();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.AddCommand->setFocus(Qt::OtherFocusReason);
        f.SensorList->setCurrentRow(-1);
        QApplication::processEvents();
        QTest::keyClick(f.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), f.SensorList);
        for (Qt::Key key : c.keys)
            QTest::keyClick(f.windowHandle(), key);
        QApplication::processEvents();
        EXPECT_EQ(f.SelectedSensorIndex, c.selected);
        EXPECT_EQ(f.DelCommand->isEnabled(), c.selected >= 0);
        SensorDefineForm::CloseWindow();
        QApplication::processEvents();
        for (int32_t i = Kxi_GetSensorNum(level_) - 1; i >= 0; --i)
            Kxi_DelSensor(level_, i);
    }
}

TEST_F(Sensors, BrokenSizesAndOutOfRangeTargetsAreBroughtBackInRange) {
    const KxVec3 c{0, 0, 0}, bad{std::nanf(""), 1e30f, -5};
    Kxi_AddSensor(level_, 0, "X", &c, &bad, 1, -1);
    QW_UICTL::SetCommandMode(CommandMode::SensorDefinition);
    SensorDefineForm::Show();
    SensorDefineForm& f = SensorDefineForm::Instance();
    f.Sen_SelectList(0);
    f.Sen_AdjustSensor(0, 0, 0, 2, 2, 2);
    char name[512] = {};
    KxVec3 pc{}, pe{};
    int32_t ev = 0, t = 0;
    Kxi_GetSensor(level_, 0, name, &pc, &pe, &ev, &t);
    EXPECT_FALSE(std::isnan(pe.x));
    EXPECT_LE(pe.y, 1e10f);
    EXPECT_GT(pe.z, 0);
    Boxes boxes;
    f.PartsOption(1).setChecked(true);
    f.PartsOption_Click(1);
    f.PartsIndexText->setText(QString::number(Kxi_GetLastPartsIndex() + 50));
    f.PartsIndexText_LostFocus();
    EXPECT_LE(f.Sensor.Target, Kxi_GetLastPartsIndex());
}

// A sensor as thin as a new one over a flat level part keeps its thickness when it is chosen
// and written back.
TEST_F(Sensors, AFlatSensorKeepsItsThicknessThroughTheDialog) {
    SensorDefineForm& f = ChooseTheOnlySensor({0, 0, 0}, {500, 400, 0.0001f});
    f.PreviewCommand_Click();
    f.OKCommand_Click();
    EXPECT_FLOAT_EQ(ExtentOf(0).z, 0.0001f);
    EXPECT_FLOAT_EQ(ExtentOf(0).x, 500.0f);
}

// The fields are checked places first, then sizes: two wrong values give their messages in that
// order. Deleting the last sensor leaves the new last one unable to move down.
TEST_F(Sensors, PlacesAreCheckedBeforeSizesAndTheNewLastCannotMoveDown) {
    SensorDefineForm& f = ShowOnThreeSensors();
    f.Sen_SelectList(0);
    std::vector<std::string> messages;
    platform::ScopedMessageBoxResponder answer([&](const platform::MessageBoxRequest& r) {
        messages.push_back(r.text);
        return platform::IDOK;
    });
    f.SizeText(0).setText(QStringLiteral("-5"));
    f.PosText(2).setText(QStringLiteral("abc"));
    QTest::keyClick(&f.SizeText(0), Qt::Key_Return);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("-10000000000"), std::string::npos) << messages[0];
    EXPECT_EQ(messages[1].find("-10000000000"), std::string::npos) << messages[1];

    f.Sen_SelectList(2);
    f.DelCommand_Click();
    ASSERT_EQ(f.SelectedSensorIndex, 1);
    EXPECT_FALSE(f.SwapCommand(1).isEnabled());
    EXPECT_TRUE(f.SwapCommand(0).isEnabled());
}

// A part index typed and left by a press on OK is checked on the way; the message of an index no
// part has takes the release, and OK still closes the dialog with the target kept as it was.
TEST_F(Sensors, OkPressedFromThePartIndexFieldClosesTheDialogAlsoAfterTheNoSuchPartMessage) {
    const int32_t gone = Kxi_CreateChildParts(level_);
    const int32_t kept = Kxi_CreateChildParts(level_);
    ASSERT_GE(gone, 0);
    ASSERT_GT(kept, gone);
    Kxi_DeleteParts(gone);
    struct Case {
        const char* what;
        int32_t typed;
        size_t messages;
        int32_t target;
    } cases[] = {
        {"a part that exists", kept, 0, kept},
        {"an index no part has", gone, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        while (Kxi_GetSensorNum(level_) > 0)
            Kxi_DelSensor(level_, 0);
        SensorDefineForm& f = ShowOnThreeSensors();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.Sen_SelectList(0);
        QTest::mouseClick(&f.PartsOption(1), Qt::LeftButton);
        QTest::mouseClick(f.PartsIndexText, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), f.PartsIndexText);
        QTest::keyClicks(f.PartsIndexText, QString::number(c.typed));
        size_t messages = 0;
        platform::ScopedMessageBoxResponder box([&](const platform::MessageBoxRequest&) {
            ++messages;
            QTest::mouseRelease(&f, Qt::LeftButton, {}, QPoint(1, 1));
            return 1;
        });
        QTest::mousePress(f.OKCommand, Qt::LeftButton);
        if (messages == 0)
            QTest::mouseRelease(f.OKCommand, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(Shell().SensorDialogOpen, 0) << "OK closed the dialog";
        EXPECT_EQ(Shell().CommandMode, CommandMode::Select);
        char name[512] = {};
        KxVec3 pc{}, pe{};
        int32_t ev = 0, t = 0;
        Kxi_GetSensor(level_, 0, name, &pc, &pe, &ev, &t);
        EXPECT_EQ(t, c.target);
        SensorDefineForm::CloseWindow();
        QApplication::processEvents();
    }
}

// An index no part has is refused with its message, and the field shows the target as it was:
// the index of the part chosen before, or nothing while the part displayed now is the target, so
// that leaving the field once more neither warns again nor makes part 0 the target.
TEST_F(Sensors, AnIndexNoPartHasLeavesTheFieldShowingTheTargetAsItWas) {
    const int32_t gone = Kxi_CreateChildParts(level_);
    const int32_t kept = Kxi_CreateChildParts(level_);
    ASSERT_GT(kept, gone);
    Kxi_DeleteParts(gone);
    struct Case {
        const char* what;
        int32_t before;
        QString shown;
    } cases[] = {
        {"the part displayed now", -1, QString()},
        {"a part chosen before", kept, QString::number(kept)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        while (Kxi_GetSensorNum(level_) > 0)
            Kxi_DelSensor(level_, 0);
        SensorDefineForm& f = ShowOnThreeSensors();
        f.Sen_SelectList(0);
        Boxes boxes;
        f.PartsOption(1).setChecked(true);
        f.PartsOption_Click(1);
        if (c.before >= 0) {
            f.PartsIndexText->setText(QString::number(c.before));
            f.PartsIndexText_LostFocus();
        }
        ASSERT_EQ(f.Sensor.Target, c.before);
        ASSERT_TRUE(boxes.asked.empty());
        f.PartsIndexText->setText(QString::number(gone));
        f.PartsIndexText_LostFocus();
        ASSERT_EQ(boxes.asked.size(), 1u);
        EXPECT_NE(boxes.asked[0].find("に該当するパーツはありません"), std::string::npos)
            << boxes.asked[0];
        EXPECT_EQ(f.Sensor.Target, c.before);
        EXPECT_EQ(f.PartsIndexText->text(), c.shown);
        f.PartsIndexText_LostFocus();
        EXPECT_EQ(boxes.asked.size(), 1u) << "no second message";
        EXPECT_EQ(f.Sensor.Target, c.before);
        SensorDefineForm::CloseWindow();
        QApplication::processEvents();
    }
}

// The target part's name follows the chosen sensor: after the chosen one is deleted, the sensor
// that moves into its place shows the name of its own target, not the deleted one's.
TEST_F(Sensors, TheTargetsNameFollowsTheSensorChosenAfterADelete) {
    const int32_t door = Kxi_CreateChildParts(level_), lamp = Kxi_CreateChildParts(level_);
    ASSERT_GE(door, 0);
    ASSERT_GE(lamp, 0);
    Kxi_SetPartsName(door, "ドア");
    Kxi_SetPartsName(lamp, "照明");
    const KxVec3 c{0, 0, 0}, e{100, 100, 100};
    Kxi_AddSensor(level_, 0, "A", &c, &e, 1, door);
    Kxi_AddSensor(level_, 1, "B", &c, &e, 2, lamp);
    QW_UICTL::SetCommandMode(CommandMode::SensorDefinition);
    SensorDefineForm::Show();
    SensorDefineForm& f = SensorDefineForm::Instance();
    f.SensorList->setCurrentRow(0);
    f.SensorList_Click();
    ASSERT_EQ(f.SelectedSensorIndex, 0);
    EXPECT_EQ(f.PartsNameText->text(), QStringLiteral("ドア"));
    f.DelCommand_Click();
    ASSERT_EQ(f.SelectedSensorIndex, 0);
    EXPECT_TRUE(f.PartsOption(1).isChecked());
    EXPECT_EQ(f.PartsIndexText->text(), QString::number(lamp));
    EXPECT_EQ(f.PartsNameText->text(), QStringLiteral("照明"));
}

// A file name is typed into its box with every letter, the u among them; U moves the focus to
// "元に戻す(&U)" from the buttons, and with Ctrl from the boxes.
TEST_F(Sensors, TheSoundDialogsUKeyLeavesTheLettersOfAFileName) {
    const int32_t part = Kxi_CreateChildParts(0);
    const int32_t model = Kxi_CreateModel();
    Kxi_AddModel(part, model);
    Kxi_CreateNewAction(model);
    ui::ScopedModalRunner run([&](QDialog& dialog) {
        auto* s = dynamic_cast<SoundForm*>(&dialog);
        if (!s)
            return 0;
        QApplication::setActiveWindow(s);
        // Typed as a user types: each key goes to the control that has the focus then.
        s->FileNameText(0).setFocus();
        for (const QChar c : QStringLiteral("/tmp/sound_up.wav"))
            QTest::keyClick(s->focusWidget(), char(c.unicode()));
        EXPECT_EQ(s->FileNameText(0).text(), QStringLiteral("/tmp/sound_up.wav"));
        struct Row {
            QWidget* focus;
            char key;
            Qt::KeyboardModifiers mods;
            QWidget* focusAfter;
        };
        const Row rows[] = {
            {&s->FileNameText(0), 'U', Qt::ShiftModifier, &s->FileNameText(0)},
            {&s->FileNameText(0), 'u', Qt::ControlModifier, s->RestoreCmd},
            {&s->RefButton(2), 'u', Qt::NoModifier, s->RestoreCmd},
            {s->OKCmd, 'U', Qt::ShiftModifier, s->RestoreCmd},
        };
        for (const Row& r : rows) {
            SCOPED_TRACE(r.focus->objectName().toStdString() + " key " + r.key);
            r.focus->setFocus();
            QTest::keyClick(r.focus, r.key, r.mods);
            EXPECT_EQ(s->focusWidget(), r.focusAfter);
        }
        EXPECT_EQ(s->FileNameText(0).text(), QStringLiteral("/tmp/sound_up.wavU"));
        s->OKCmd_Click();
        return 1;
    });
    SoundForm::SoundSet(model, 2);
    char path[512] = {};
    int32_t number = 0;
    Kxi_GetSound(model, 0, &number, path);
    EXPECT_STREQ(path, "/tmp/sound_up.wavU");
}

TEST_F(Sensors, AOneKeyMotionOffersOnlyTheForwardStartSound) {
    const int32_t part = Kxi_CreateChildParts(0);
    const int32_t model = Kxi_CreateModel();
    Kxi_AddModel(part, model);
    Kxi_CreateNewAction(model);
    Kxi_SetSound(model, 1, -1, "/tmp/end.wav");
    ui::ScopedModalRunner run([&](QDialog& dialog) {
        auto* s = dynamic_cast<SoundForm*>(&dialog);
        if (!s)
            return 0;
        EXPECT_TRUE(s->FileNameText(0).isEnabled());
        for (int16_t i = 1; i < 4; ++i)
            EXPECT_FALSE(s->FileNameText(i).isEnabled()) << i;
        EXPECT_EQ(s->FileNameText(1).text(), QStringLiteral("/tmp/end.wav"));
        s->FileNameText(0).setText(QStringLiteral("/tmp/start.wav"));
        s->RestoreCmd_Click();
        EXPECT_TRUE(s->FileNameText(0).text().isEmpty());
        s->FileNameText(0).setText(QStringLiteral("/tmp/start.wav"));
        s->OKCmd_Click();
        return 1;
    });
    Shell().Edit3DFlag = 0;
    SoundForm::SoundSet(model, 1);
    char path[512] = {};
    int32_t number = 0;
    Kxi_GetSound(model, 0, &number, path);
    EXPECT_STREQ(path, "/tmp/start.wav");
    Kxi_GetSound(model, 1, &number, path);
    EXPECT_STREQ(path, "/tmp/end.wav");
    EXPECT_EQ(Shell().Edit3DFlag, 1);
}

} // namespace

namespace {

TEST_F(Sensors, SpaceStepsThroughTheSensorsUnderThePickAndEachPaneKeepsItsDepthAxis) {
    PictureBox* plan = view::Pane(2);
    ASSERT_NE(plan, nullptr);
    const float px = float(plan->width() / 2), py = float(plan->height() / 2);
    KxVec3 at{};
    Kxi_GetVirtualCoordinates(2, px, py, &at);
    const KxVec3 e{200, 200, 200};
    for (int i = 0; i < 3; ++i) {
        // Below the plan's picking plane, one above the other.
        const KxVec3 c{at.x, at.y, -2500.f + 1000.f * float(i)};
        Kxi_AddSensor(level_, i, ("S" + std::to_string(i)).c_str(), &c, &e, 1, -1);
    }
    QW_UICTL::SetCommandMode(CommandMode::SensorDefinition);
    SensorDefineForm::Show();
    SensorDefineForm& f = SensorDefineForm::Instance();
    ASSERT_EQ(f.Sen_SelectSensor(2, px, py, 0), 0);
    const int32_t first = f.SelectedSensorIndex;
    EXPECT_EQ(first, 2) << "seen from above, the highest box is nearest";
    std::vector<int32_t> seen{first};
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(SensorDefineForm::PaneKey(2, 32, 0));
        seen.push_back(f.SelectedSensorIndex);
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{2, 1, 0, 2}));

    // The Space of a pane steps the sensors only while a part or a shape is selected.
    const int32_t part = Kxi_CreateChildParts(level_);
    for (const bool selected : {false, true}) {
        SelectPart(selected ? part : -1);
        const int32_t before = f.SelectedSensorIndex;
        View().SpaceKeyReleased = true;
        MainWindow::DrawAreaPicture_KeyDown(2, 32, 0);
        EXPECT_EQ(f.SelectedSensorIndex != before, selected) << selected;
    }
    SelectPart(-1);
    Kxi_DeleteParts(part);

    // Alt+Up doubles the extents, Alt+Down halves them; a plain Right moves by half the grid.
    SensorDefineForm::PaneKey(2, 38, 4);
    EXPECT_FLOAT_EQ(f.Sensor.Size.x, 400);
    SensorDefineForm::PaneKey(2, 40, 4);
    EXPECT_FLOAT_EQ(f.Sensor.Size.z, 200);
    // Alt+Left and Alt+Right keep the size, and the fields show the sensor's values again.
    for (const int16_t key : {37, 39}) {
        f.SizeText(0).setText(QStringLiteral("999"));
        EXPECT_TRUE(SensorDefineForm::PaneKey(2, key, 4));
        EXPECT_FLOAT_EQ(f.Sensor.Size.x, 200) << key;
        EXPECT_EQ(f.SizeText(0).text().toStdString(),
                  rt::Format(200.0f, Shell().UnitFormat).toStdString())
            << key;
    }
    float interval = 0;
    Kxi_GetGridInterval(&interval);
    const float x0 = f.Sensor.Position.x;
    SensorDefineForm::PaneKey(2, 39, 0);
    EXPECT_FLOAT_EQ(f.Sensor.Position.x, x0 + interval / 2);

    // A move drag keeps the coordinate along the pane's depth: Z on the plan, Y on the front
    // elevation, X on the side elevation.
    struct Case {
        int16_t pane;
        int kept;
    };
    int moved = 0;
    for (const Case c : {Case{2, 2}, Case{0, 1}, Case{1, 0}}) {
        SCOPED_TRACE(c.pane);
        PictureBox* pane = view::Pane(c.pane);
        if (!pane || pane->width() < 10)
            continue; // not laid out in this window
        KxVec3 centre = f.Sensor.Position;
        float wx = 0, wy = 0;
        Kxi_GetPosInWindow(c.pane, &centre, &wx, &wy);
        CurrentSelection().DragKind = 0;
        f.Sen_GetSensorOffset();
        f.Sen_MoveSensor(c.pane, wx + 20, wy + 10, wx, wy);
        const float before[3] = {centre.x, centre.y, centre.z};
        const float after[3] = {f.Sensor.Position.x, f.Sensor.Position.y, f.Sensor.Position.z};
        EXPECT_FLOAT_EQ(after[c.kept], before[c.kept]);
        EXPECT_GT(std::abs(after[(c.kept + 1) % 3] - before[(c.kept + 1) % 3]) +
                      std::abs(after[(c.kept + 2) % 3] - before[(c.kept + 2) % 3]),
                  0.5f);
        ++moved;
    }
    EXPECT_GE(moved, 1);
}

} // namespace

namespace {

TEST_F(Sensors, AResizeOnALevelPartAwayFromTheOriginMovesOnlyTheDraggedFace) {
    // A level part two metres along X holds a sensor at its own centre.
    const int32_t level = Kxi_CreateChildParts(0);
    const KxVec3 at{2000, 0, 0}, none{0, 0, 0}, one{1, 1, 1};
    Kxi_SetPartsOffset(level, &at, &none, &one);
    Kxi_SetCurrentParts(level);
    CurrentSelection().LevelPart = level;
    const KxVec3 c{0, 0, 0}, e{400, 400, 400};
    Kxi_AddSensor(level, 0, "S", &c, &e, 1, -1);
    QW_UICTL::SetCommandMode(CommandMode::SensorDefinition);
    SensorDefineForm::Show();
    SensorDefineForm& f = SensorDefineForm::Instance();
    f.Sen_SelectList(0);
    KxVec3 lo{}, hi{};
    Kxi_GetSensorBoundary(level, 0, 0, &lo);
    Kxi_GetSensorBoundary(level, 0, 1, &hi);
    ASSERT_FLOAT_EQ(lo.x, 1800);

    // The +X face's handle, with the handle box and axes as the pane handling reads them at
    // the press; the drag takes the face 400 mm further along X on the plan.
    CurrentSelectionState& sel = CurrentSelection();
    sel.DragKind = 1;
    sel.HandleNumber = 1;
    KxVec3 blo{}, bhi{}, a0{}, a1{}, a2{};
    ASSERT_EQ(Kxi_GetHandleInfo(&blo, &bhi, &a0, &a1, &a2), 0);
    sel.HandleBox = {QW_UTIL::Vector3D{blo.x, blo.y, blo.z}, QW_UTIL::Vector3D{bhi.x, bhi.y, bhi.z}};
    sel.HandleAxes = {QW_UTIL::Vector3D{a0.x, a0.y, a0.z}, QW_UTIL::Vector3D{a1.x, a1.y, a1.z},
                      QW_UTIL::Vector3D{a2.x, a2.y, a2.z}, QW_UTIL::Vector3D{}};
    f.Sen_GetSensorOffset();
    const KxVec3 face{2200, 0, 0}, further{2600, 0, 0};
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Kxi_GetPosInWindow(2, &face, &x1, &y1);
    Kxi_GetPosInWindow(2, &further, &x2, &y2);
    f.Sen_MoveSensor(2, x2, y2, x1, y1);
    Kxi_GetSensorBoundary(level, 0, 0, &lo);
    Kxi_GetSensorBoundary(level, 0, 1, &hi);
    EXPECT_NEAR(lo.x, 1800, 1);
    EXPECT_GT(hi.x, 2450);
    EXPECT_NEAR(hi.y - lo.y, 400, 1);
    f.OKCommand_Click();
    QApplication::processEvents();
    Kxi_SetCurrentParts(level_);
    CurrentSelection().LevelPart = level_;
}

} // namespace

namespace {
std::array<std::string, 4> SoundsOf(int32_t model) {
    std::array<std::string, 4> out;
    for (int32_t i = 0; i < 4; ++i) {
        char path[512] = {};
        int32_t number = 0;
        Kxi_GetSound(model, i, &number, path);
        out[size_t(i)] = path;
    }
    return out;
}
} // namespace

// What each way of leaving the sound dialog leaves in the motion's four slots: Cancel and the
// close box touch nothing, OK writes every field as it stands (a cleared one as no sound), and
// the browse button fills its own field only when a file was chosen. Only OK leaves the
// document changed, so that a quit asks before the sounds go.
TEST_F(Sensors, TheSoundDialogWritesItsFieldsOnlyOnOk) {
    const int32_t part = Kxi_CreateChildParts(0);
    const int32_t model = Kxi_CreateModel();
    Kxi_AddModel(part, model);
    Kxi_CreateNewAction(model);
    const std::array<std::string, 4> start{"/tmp/go.wav", "/tmp/stop.wav", "/tmp/back.wav",
                                           "/tmp/home.wav"};
    QString picked;
    ui::ScopedCommonDialogResponder answer([&](const ui::CommonDialogRequest&) {
        ui::CommonDialogReply reply;
        reply.accepted = !picked.isEmpty();
        if (reply.accepted)
            reply.paths = {picked};
        return reply;
    });
    auto typeAll = [](SoundForm& s) {
        for (int16_t i = 0; i < 4; ++i)
            s.FileNameText(i).setText(QStringLiteral("/tmp/typed%1.wav").arg(i));
    };
    struct Case {
        const char* what;
        const char* browse; // the file the browse dialog gives, "" when it is cancelled
        std::function<void(SoundForm&)> act;
        std::array<std::string, 4> after;
        bool modified; // the document has changes a quit asks about
    } cases[] = {
        {"typed, then Cancel", "",
         [&](SoundForm& s) {
             typeAll(s);
             s.CancelCmd_Click();
         },
         start, false},
        {"typed, then the close box", "",
         [&](SoundForm& s) {
             typeAll(s);
             s.close();
         },
         start, false},
        {"typed, undone, then OK", "",
         [&](SoundForm& s) {
             typeAll(s);
             s.RestoreCmd_Click();
             s.OKCmd_Click();
         },
         start, true},
        {"one field cleared, then OK", "",
         [](SoundForm& s) {
             s.FileNameText(2).clear();
             s.OKCmd_Click();
         },
         {start[0], start[1], "", start[3]}, true},
        {"browse cancelled, then OK", "",
         [](SoundForm& s) {
             s.RefButton(1).click();
             s.OKCmd_Click();
         },
         start, true},
        {"browsed, then OK", "/tmp/chosen.wav",
         [](SoundForm& s) {
             s.RefButton(3).click();
             s.OKCmd_Click();
         },
         {start[0], start[1], start[2], "/tmp/chosen.wav"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int32_t i = 0; i < 4; ++i)
            Kxi_SetSound(model, i, -1, start[size_t(i)].c_str());
        picked = QString::fromUtf8(c.browse);
        MarkUnmodified();
        bool shown = false;
        ui::ScopedModalRunner run([&](QDialog& dialog) {
            auto* s = dynamic_cast<SoundForm*>(&dialog);
            if (!s)
                return 0;
            shown = true;
            for (int16_t i = 0; i < 4; ++i)
                EXPECT_EQ(s->FileNameText(i).text().toStdString(), start[size_t(i)]);
            c.act(*s);
            return 1;
        });
        SoundForm::SoundSet(model, 2);
        EXPECT_TRUE(shown);
        EXPECT_EQ(SoundsOf(model), c.after);
        EXPECT_EQ(Shell().EditFlag != 0, c.modified);
    }
}

namespace {
// The browse buttons of the link-file and sound dialogs open their file dialog over the dialog
// the button is on, whichever window is active at the time.
TEST_F(MotionDialogs, TheBrowseDialogsOpenOverTheDialogOfTheirButton) {
    const int32_t part = Kxi_CreateChildParts(0);
    const int32_t model = Kxi_CreateModel();
    Kxi_AddModel(part, model);
    Kxi_CreateNewAction(model);
    CurrentSelection().SelectedPart = part;
    const struct Row {
        const char* what;
        std::function<void()> open;
        std::function<bool(QDialog&)> browse; // false: not the dialog of the row
    } rows[] = {
        {"link files", [] { Run_ObjectRelSetForm::ShowModal(); },
         [](QDialog& d) {
             auto* f = dynamic_cast<Run_ObjectRelSetForm*>(&d);
             if (f)
                 f->ADDCmd_Click();
             return f != nullptr;
         }},
        {"sounds", [model] { SoundForm::SoundSet(model, 2); },
         [](QDialog& d) {
             auto* s = dynamic_cast<SoundForm*>(&d);
             if (s)
                 s->RefButton(0).click();
             return s != nullptr;
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        QWidget* owner = nullptr;
        int asked = 0;
        ui::ScopedCommonDialogResponder answer([&](const ui::CommonDialogRequest& q) {
            owner = q.owner;
            ++asked;
            return ui::CommonDialogReply{};
        });
        QDialog* shown = nullptr;
        ui::ScopedModalRunner run([&](QDialog& dialog) {
            // The main window stays the active one while the dialog is driven.
            QApplication::setActiveWindow(&MainWindowForm::Instance());
            if (!r.browse(dialog))
                return 0;
            shown = &dialog;
            return 2;
        });
        r.open();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(owner, shown);
    }
}
} // namespace
