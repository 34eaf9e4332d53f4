// The mid-way display of part motions: the dialog's slider, step buttons and typed times, "設定"
// and "解除", the close box that takes every preview back, and the bake that turns a frozen
// pose into the part's offset inside the caller's undo record.
#include "../documents/DocsFixture.h"

#include "parts/ActionView.h"
#include "parts/ActionViewForm.h"
#include "parts/CurrentSelection.h"
#include "parts/PRT_ALOC.h"
#include "shell/UndoInfo.h"
#include "view/ViewState.h"

#include <qtforms/PictureBox.h>
#include <qtforms/RunModal.h>
#include <tltest/responders.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <QDir>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

using namespace tessaline;
using namespace tessaline::testing_docs;

namespace {

class ActionViewTest : public Documents {
protected:
    void SetUp() override {
        Documents::SetUp();
        CurrentSelection() = CurrentSelectionState{};
        PRT_ALOC::ResetSelectionKeptValues();
    }
    // A door part whose model turns 90 degrees about Z and moves 100 along X from key 0 at
    // `first` to the last key at `last`.
    static int32_t Door(float first = 0, float last = 2.5f) {
        const int32_t part = AddBoxPart("ドア");
        const int32_t model = Kxi_GetPartsModelIndex(part);
        Kxi_CreateNewAction(model);
        Kxi_SetActionNum(model, 2);
        const KxVec3 p0{0, 0, 0}, r0{0, 0, 0}, s0{1, 1, 1};
        const KxVec3 p1{100, 0, 0}, r1{0, 0, 90}, s1{1, 1, 2};
        Kxi_SetActionOffset(model, 0, first, &p0, &r0, &s0);
        Kxi_SetActionOffset(model, 1, last, &p1, &r1, &s1);
        return part;
    }
    // Runs the dialog on `part`, handing it to `drive` while it is shown.
    static int16_t Run(int32_t part, const std::function<void(ActionViewForm&)>& drive,
                       int* shown = nullptr) {
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto* f = dynamic_cast<ActionViewForm*>(&d);
            EXPECT_NE(f, nullptr);
            if (shown)
                ++*shown;
            if (f)
                drive(*f);
            return 1;
        });
        return ActionViewForm::Execute(part);
    }
    static void Type(ActionViewForm& f, const QString& text) {
        f.TimeText->setText(text);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(f.TimeText, &press);
    }
    // The dialog shown as the active window with the focus in its time field, as a user has it
    // while typing a time.
    static bool ShowWithTheTimeFocused(ActionViewForm& f) {
        f.show();
        f.activateWindow();
        if (!QTest::qWaitForWindowActive(&f))
            return false;
        f.TimeText->setFocus();
        return f.TimeText->hasFocus();
    }
    static void ClickStep(ActionViewForm& f, int16_t index) {
        PictureBox* b = &f.TimeShiftCmd(index);
        const QPointF at(4, 4);
        QMouseEvent down(QEvent::MouseButtonPress, at, b->mapToGlobal(at), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(b, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, b->mapToGlobal(at), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(b, &up);
    }
};

TEST_F(ActionViewTest, TypedTimesAreClampedFormattedAndMoveTheSlider) {
    const int32_t door = Door();
    const int32_t undoBefore = Undo().UndoLevel();
    const int16_t result = Run(door, [](ActionViewForm& f) {
        EXPECT_EQ(f.TimeShiftSlider->minimum(), 0);
        EXPECT_EQ(f.TimeShiftSlider->maximum(), 25);
        EXPECT_EQ(f.TimeLabel(0).text(), QStringLiteral("0.00"));
        EXPECT_EQ(f.TimeLabel(1).text(), QStringLiteral("2.50"));
        EXPECT_EQ(f.InfoLabel->text(), QStringLiteral("p=%1").arg(f.Part));
        EXPECT_FALSE(f.CancelCmd->isEnabled()) << "its own display is off";
        EXPECT_EQ(f.TimeText->text(), QStringLiteral("0.00"));

        struct Case {
            const char* typed;
            const char* shown;
            int slider;
        } cases[] = {{"1.234", "1.23", 12}, {"9", "2.50", 25}, {"-1", "0.00", 0}, {"1.25", "1.25", 12}};
        for (const Case& c : cases) {
            Type(f, QString::fromLatin1(c.typed));
            EXPECT_EQ(f.TimeText->text(), QString::fromLatin1(c.shown)) << c.typed;
            EXPECT_EQ(f.TimeShiftSlider->value(), c.slider) << c.typed;
        }
        // The steps move the slider one place and show the time of that place.
        ClickStep(f, 1);
        EXPECT_EQ(f.TimeShiftSlider->value(), 13);
        EXPECT_EQ(f.TimeText->text(), QStringLiteral("1.30"));
        ClickStep(f, 0);
        ClickStep(f, 0);
        EXPECT_EQ(f.TimeShiftSlider->value(), 11);
        EXPECT_NEAR(Kxi_GetActionViewTime(f.Part), 1.1, 1e-9) << "each step previews";
        Type(f, QStringLiteral("1.5"));
        f.OKCmd->click();
    });
    EXPECT_EQ(result, -1);
    EXPECT_DOUBLE_EQ(Kxi_GetActionViewTime(door), 1.5);
    EXPECT_EQ(Kxi_GetEnableActionView(door), 1);
    EXPECT_EQ(Undo().UndoLevel(), undoBefore + 1);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("動作途中表示設定"));

    // Opened again it starts at the kept time, and "解除" releases the pose.
    const int16_t again = Run(door, [](ActionViewForm& f) {
        EXPECT_EQ(f.TimeText->text(), QStringLiteral("1.50"));
        EXPECT_EQ(f.TimeShiftSlider->value(), 15);
        ASSERT_TRUE(f.CancelCmd->isEnabled());
        f.CancelCmd->click();
    });
    EXPECT_EQ(again, -1);
    EXPECT_EQ(Kxi_GetEnableActionView(door), 0);
    EXPECT_EQ(Kxi_GetActionViewTime(door), 0);
}

TEST_F(ActionViewTest, TheCloseBoxTakesEveryPreviewBack) {
    const int32_t door = Door();
    ActionView::SetActionViewTime(door, 0.5, 1, 0);
    const int32_t undoBefore = Undo().UndoLevel();
    const int16_t result = Run(door, [](ActionViewForm& f) {
        EXPECT_EQ(f.TimeText->text(), QStringLiteral("0.50"));
        f.TimeShiftSlider->setValue(20);
        EXPECT_EQ(f.TimeText->text(), QStringLiteral("2.00"));
        EXPECT_DOUBLE_EQ(Kxi_GetActionViewTime(f.Part), 2.0);
        EXPECT_TRUE(f.Previewed);
        f.close();
    });
    EXPECT_EQ(result, 0);
    EXPECT_DOUBLE_EQ(Kxi_GetActionViewTime(door), 0.5);
    EXPECT_EQ(Kxi_GetEnableActionView(door), 1);
    EXPECT_EQ(Undo().UndoLevel(), undoBefore);
    EXPECT_FALSE(ActionViewForm::IsLoaded());
}

// The close box redraws the panes only when a preview changed them: a pending refresh set
// just before the close is taken by a redraw and left alone without one.
TEST_F(ActionViewTest, TheCloseBoxRedrawsOnlyAfterAPreview) {
    const int32_t door = Door();
    for (const bool preview : {false, true}) {
        const int16_t result = Run(door, [&](ActionViewForm& f) {
            if (preview)
                f.TimeShiftSlider->setValue(10);
            View().RefreshPending = 1;
            f.close();
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(View().RefreshPending, preview ? 0 : 1) << (preview ? "previewed" : "untouched");
        View().RefreshPending = 0;
    }
}

// A time typed and not entered when the close box is clicked: the window going away takes the
// focus from the field, which applies nothing, so the panes are not left showing a pose the
// cancelled record took back.
TEST_F(ActionViewTest, TheCloseBoxDropsATimeTypedButNotEntered) {
    const int32_t door = Door();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const int16_t result = Run(door, [&](ActionViewForm& f) {
        ASSERT_TRUE(ShowWithTheTimeFocused(f));
        f.TimeText->setText(QStringLiteral("1.5"));
        View().RefreshPending = 1;
        f.close();
        EXPECT_EQ(Kxi_GetActionViewTime(door), 0) << "the typed time was applied on the way out";
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(View().RefreshPending, 1) << "the panes were drawn with the typed pose";
    EXPECT_EQ(Kxi_GetEnableActionView(door), 0);
    View().RefreshPending = 0;
}

TEST_F(ActionViewTest, PartsWithoutAMotionOfTwoKeysOpenNoDialog) {
    int shown = 0;
    auto never = [](ActionViewForm&) { ADD_FAILURE() << "no dialog expected"; };
    // No part, the top part, a part without a model: nothing at all.
    for (int32_t part : {-1, 0, Kxi_CreateChildParts(0)})
        EXPECT_EQ(Run(part, never, &shown), 0) << part;
    // A model without a motion: the guidance message.
    {
        tltest::MessageBoxScript boxes({1});
        EXPECT_EQ(Run(AddBoxPart("棚"), never, &shown), 0);
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(QString::fromStdString(boxes.requests()[0].text),
                  QStringLiteral("動作が定義されていません。まず「動作設定」でパーツに動作を定義して"
                                 "ください。"));
    }
    // One key: no dialog, the record cancelled.
    const int32_t one = Door();
    Kxi_SetActionNum(Kxi_GetPartsModelIndex(one), 1);
    const int32_t undoBefore = Undo().UndoLevel();
    EXPECT_EQ(Run(one, never, &shown), 0);
    EXPECT_EQ(Undo().UndoLevel(), undoBefore);
    EXPECT_FALSE(Undo().InRecording());
    EXPECT_EQ(shown, 0);
}

TEST_F(ActionViewTest, ANonNumericTimeIsReportedAndReadsAsZero) {
    const int32_t door = Door();
    Run(door, [](ActionViewForm& f) {
        tltest::MessageBoxScript boxes({1});
        Type(f, QStringLiteral("半分"));
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_TRUE(QString::fromStdString(boxes.requests()[0].text).contains(QStringLiteral("エラー番号(13)")))
            << boxes.requests()[0].text;
        EXPECT_EQ(f.TimeText->text(), QStringLiteral("0.00"));
        EXPECT_EQ(f.TimeShiftSlider->value(), 0);
        f.close();
    });
}

// A time that is no number, left by a press on "設定" or "解除": the field's message takes the
// mouse's release, and the button the user pressed is still clicked once the mouse is up.
TEST_F(ActionViewTest, AButtonPressedOutOfABadTimeIsStillClicked) {
    const int32_t door = Door();
    ActionView::SetActionViewTime(door, 1.0, 1, 0);
    struct Case {
        const char* button;
        double timeAfter;
    } cases[] = {{"CancelCmd", 0.0}, {"OKCmd", 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The dialog of the row before goes first, so that this one is the active window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ActionView::SetActionViewTime(door, 1.0, 1, 0);
        size_t messages = 0;
        const int16_t result = Run(door, [&](ActionViewForm& f) {
            ASSERT_TRUE(ShowWithTheTimeFocused(f));
            f.TimeText->setText(QStringLiteral("半分"));
            platform::ScopedMessageBoxResponder box([&](const platform::MessageBoxRequest&) {
                ++messages;
                QTest::mouseRelease(&f, Qt::LeftButton, {}, QPoint(1, 1));
                return 1;
            });
            QPushButton* b = f.findChild<QPushButton*>(QString::fromLatin1(c.button));
            ASSERT_NE(b, nullptr);
            QTest::mousePress(b, Qt::LeftButton);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            EXPECT_FALSE(b->isDown());
            if (f.isVisible())
                f.close();
        });
        EXPECT_EQ(messages, 1u);
        EXPECT_EQ(result, -1) << "the press ended the dialog as a click";
        EXPECT_DOUBLE_EQ(Kxi_GetActionViewTime(door), c.timeAfter);
        EXPECT_EQ(Kxi_GetEnableActionView(door), 0);
    }
}

TEST_F(ActionViewTest, BakingAHalfOpenDoorWritesItsPoseAndCancellingRestoresIt) {
    const int32_t door = Door(0, 2);
    const KxVec3 pos{1000, 0, 0}, rot{0, 0, 90}, size{1, 1, 1};
    Kxi_SetPartsOffset(door, &pos, &rot, &size);
    ActionView::SetActionViewTime(door, 1.0, 1, 0);
    ASSERT_TRUE(Undo().BeginRecording(35, QStringLiteral("動作途中表示"), QStringLiteral("test")));
    ActionView::BakeActionViewPose(door);
    KxVec3 p{}, r{}, s{};
    Kxi_GetPartsOffset(door, &p, &r, &s);
    // At 1 s the motion stands half way: 50 along X turned by the door's 90 degrees, 45 degrees
    // more about Z and half again as tall.
    EXPECT_NEAR(p.x, 1000, 1e-3);
    EXPECT_NEAR(p.y, 50, 1e-3);
    EXPECT_NEAR(r.z, 135, 1e-3);
    EXPECT_NEAR(s.z, 1.5, 1e-5);
    EXPECT_EQ(Kxi_GetEnableActionView(door), 0);
    Undo().CancelRecording();
    Kxi_GetPartsOffset(door, &p, &r, &s);
    EXPECT_NEAR(p.x, 1000, 1e-3);
    EXPECT_NEAR(p.y, 0, 1e-3);
    EXPECT_NEAR(r.z, 90, 1e-3);
    EXPECT_EQ(Kxi_GetEnableActionView(door), 1);
    EXPECT_DOUBLE_EQ(Kxi_GetActionViewTime(door), 1.0);
}

TEST_F(ActionViewTest, SwitchesReachTheEngine) {
    ActionView::SetActionSwitch(0);
    int32_t v = -5;
    Kxi_GetExtEnv(17, &v);
    EXPECT_EQ(v, 0);
    ActionView::SetActionSwitch(-1);
    Kxi_GetExtEnv(17, &v);
    EXPECT_EQ(v, 1);
    // The state reads succeed for every part the engine knows, frozen or not; only a part it
    // does not know fails.
    const int32_t door = Door();
    struct Case {
        const char* what;
        int32_t part;
        double freezeAt; // < 0: left as it is
        int16_t result;
        double time;
        int32_t flag;
    } cases[] = {
        {"never frozen", door, -1, -1, 0, 0},
        {"frozen at 0.25 s", door, 0.25, -1, 0.25, 1},
        {"released again", door, 0, -1, 0, 0},
        {"no such part", 9999, -1, 0, -1, 0},
    };
    for (const Case& c : cases) {
        if (c.freezeAt >= 0)
            ActionView::SetActionViewTime(c.part, c.freezeAt, c.freezeAt > 0 ? 1 : 0, 0);
        double t = 7;
        int32_t flag = 7;
        EXPECT_EQ(ActionView::GetActionViewState(c.part, t, flag), c.result) << c.what;
        EXPECT_DOUBLE_EQ(t, c.time) << c.what;
        EXPECT_EQ(flag, c.flag) << c.what;
    }
}

TEST_F(ActionViewTest, AFrozenPartStandsWhereItsMotionIsAtThatTime) {
    // Key 1 at 2.5 s moves the door 100 along X; frozen at 1.25 s it stands 50 along.
    const int32_t door = Door();
    const KxVec3 p1{100, 0, 0}, r0{0, 0, 0}, s0{1, 1, 1};
    Kxi_SetActionOffset(Kxi_GetPartsModelIndex(door), 1, 2.5f, &p1, &r0, &s0);
    auto minX = [door] {
        KxVec3 v{};
        Kxi_GetPartsBoundary(door, 0, &v);
        return v.x;
    };
    const float rest = minX();
    ActionView::SetActionSwitch(-1);
    ActionView::SetActionViewTime(door, 1.25, 1, 0);
    EXPECT_NEAR(minX() - rest, 50, 1e-3);
    // The global switch off shows every part at rest; released, the door is back too.
    ActionView::SetActionSwitch(0);
    EXPECT_NEAR(minX(), rest, 1e-3);
    ActionView::SetActionSwitch(-1);
    EXPECT_NEAR(minX() - rest, 50, 1e-3);
    ActionView::SetActionViewTime(door, 0, 0, 0);
    EXPECT_NEAR(minX(), rest, 1e-3);
    // The offset itself never moved.
    KxVec3 p{}, r{}, z{};
    Kxi_GetPartsOffset(door, &p, &r, &z);
    EXPECT_EQ(p.x, 0);
}

TEST_F(ActionViewTest, AFrozenPoseIsSavedWithTheModel) {
    const int32_t door = Door();
    ActionView::SetActionViewTime(door, 1.25, 1, 0);
    const int32_t shelf = Door();
    Kxi_SetPartsName(shelf, "棚");
    ActionView::SetActionViewTime(shelf, 0.5, 0, 0);
    Kxi_SetEnableActionView(shelf, 0);
    const std::string path = QDir::temp().filePath(QStringLiteral("midway.k3d")).toStdString();
    ASSERT_EQ(Kxi_SaveFile(0, path.c_str(), "", 0, 0), 0);
    ActionView::SetActionViewTime(door, 0, 0, 0);
    ASSERT_EQ(Kxi_LoadFile(-1, path.c_str(), nullptr, 0, nullptr), 0);
    std::remove(path.c_str());
    std::map<std::string, int32_t> byName;
    for (int32_t i = 0; i < Kxi_GetChildPartsNum(0); ++i) {
        const int32_t c = Kxi_GetChildPartsIndex(0, i);
        char name[KX_TEXT_CAPACITY] = {};
        Kxi_GetPartsName(c, name);
        byName[name] = c;
    }
    ASSERT_EQ(byName.count("ドア"), 1u);
    ASSERT_EQ(byName.count("棚"), 1u);
    EXPECT_DOUBLE_EQ(Kxi_GetActionViewTime(byName["ドア"]), 1.25);
    EXPECT_EQ(Kxi_GetEnableActionView(byName["ドア"]), 1);
    EXPECT_DOUBLE_EQ(Kxi_GetActionViewTime(byName["棚"]), 0.5) << "a kept time with the pose off";
    EXPECT_EQ(Kxi_GetEnableActionView(byName["棚"]), 0);
}

} // namespace
