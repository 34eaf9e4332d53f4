// The Edit and level commands on the real window by their keys: the room clicked and entered;
// a chair picked in the plan copied and pasted one paste step on, deleted and restored by undo,
// locked (a delete then asks and No keeps it), cut and pasted back in place, then pasted once
// more one step on; Space from the table to the rug below it; and the climb back to the top
// with the room selected.
#include "RealWindowTest.h"
#include "SampleRoomPicks.h"

#include "dragdrop/DragdropState.h"
#include "dragdrop/DropState.h"
#include "materials/MainWindow_palette_extras.h"
#include "parts/CurrentSelection.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/MainWindow_palette_mode.h"
#include "ui/PaletteClass.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <controls/Bar3DCR3.h>
#include <qtforms/EventAdapters.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PopupMenu.h>
#include <tlos/msgbox.h>

#include <gtest/gtest.h>
#include <tltest/gl.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QTemporaryDir>

#include <cmath>
#include <tuple>

using namespace tessaline;

namespace {

QString UndoCaption() {
    return MainWindow::Menu(QStringLiteral("UndoMenu"), 0).Caption();
}

void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
    QTest::keyClick(&MainWindowForm::Instance(), key, mods);
    QTest::qWait(20);
}

KxVec3 Position(int32_t part) {
    KxVec3 p{}, r{}, s{};
    Kxi_GetPartsOffset(part, &p, &r, &s);
    return p;
}

float Gap(const KxVec3& a, const KxVec3& b) {
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z);
}

} // namespace

using EditCommandsWindow = e2e::SampleWindowTest;

TEST_F(EditCommandsWindow, CopyPasteDeleteUndoLockAndCutRunByTheirKeysOnAChair) {
    TL_SKIP_UNLESS_PANE_DRAWS(3);
    e2e::Settle(engine);
    MainWindowForm::Instance().activateWindow();
    // A click selects the room; Ctrl+K enters it.
    int32_t room = -1;
    ASSERT_TRUE(e2e::SelectTheDiningRoom(room));
    Key(Qt::Key_K);
    EXPECT_EQ(CurrentSelection().LevelPart, room);
    EXPECT_EQ(CurrentSelection().SelectedPart, -1);
    EXPECT_EQ(Shell().CommandMode, CommandMode::Select);
    const int32_t chair = e2e::PickAChair(room);
    ASSERT_GE(chair, 0) << "a chair of the sample room to click on";
    const int children = Kxi_GetChildPartsNum(room);
    const KxVec3 at = Position(chair);

    // An empty buffer pastes nothing: no undo step, the chair stays selected.
    const QString before = UndoCaption();
    Key(Qt::Key_V);
    EXPECT_EQ(Kxi_GetChildPartsNum(room), children);
    EXPECT_EQ(UndoCaption(), before);
    EXPECT_EQ(CurrentSelection().SelectedPart, chair);

    // Copy and paste: one more chair, shifted by the paste step, selected.
    Key(Qt::Key_C);
    Key(Qt::Key_V);
    ASSERT_EQ(Kxi_GetChildPartsNum(room), children + 1);
    EXPECT_EQ(UndoCaption(), QStringLiteral("元に戻す(&U) 貼り付け"));
    const int32_t copy = CurrentSelection().SelectedPart;
    ASSERT_NE(copy, chair);
    ASSERT_GE(copy, 0);
    EXPECT_EQ(Kxi_GetParentPartsIndex(copy), room);
    EXPECT_GT(Gap(Position(copy), at), 1.0f) << "the first paste after a copy is shifted";
    EXPECT_EQ(Shell().CommandMode, CommandMode::PartSelected);

    // Del removes it; Ctrl+Z brings it back.
    Key(Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(Kxi_GetChildPartsNum(room), children);
    EXPECT_EQ(UndoCaption(), QStringLiteral("元に戻す(&U) 削除"));
    EXPECT_EQ(CurrentSelection().SelectedPart, -1);
    EXPECT_EQ(Shell().CommandMode, CommandMode::Select);
    Key(Qt::Key_Z);
    EXPECT_EQ(Kxi_GetChildPartsNum(room), children + 1);
    EXPECT_EQ(Kxi_CheckPartsIndex(copy), 0) << "undo gives the part its old id back";
    EXPECT_EQ(CurrentSelection().SelectedPart, -1) << "undo leaves nothing selected";
    EXPECT_EQ(CurrentSelection().LevelPart, room);

    // The pane menu's "ロック(&L)" on a right click locks the chair; a delete asks, and No keeps
    // it; Ctrl+L unlocks.
    ASSERT_EQ(e2e::PickAChair(room), chair);
    {
        QPointF at;
        ASSERT_TRUE(e2e::PlanPoint(chair, at));
        int menus = 0;
        ui::ScopedPopupMenuResponder lock([&](QMenu& menu, const QPoint&) -> QAction* {
            ++menus;
            for (QAction* a : menu.actions())
                if (a->isVisible() && a->isEnabled() && a->text() == QStringLiteral("ロック(&L)"))
                    return a;
            return nullptr;
        });
        e2e::Click(view::Pane(2), at, Qt::RightButton);
        EXPECT_EQ(menus, 1);
        EXPECT_EQ(CurrentSelection().SelectedPart, chair);
    }
    int32_t move = 7, rotate = 7, size = 7;
    Kxi_GetPartsHandleControlSW(chair, &move, &rotate, &size);
    EXPECT_EQ(move + rotate + size, 0);
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("LockMenu")).Checked());
    {
        std::string asked;
        platform::ScopedMessageBoxResponder no([&](const platform::MessageBoxRequest& r) {
            asked = r.text;
            return platform::IDNO;
        });
        Key(Qt::Key_Delete, Qt::NoModifier);
        EXPECT_EQ(asked, "チェア を削除します、よろしいですか？");
    }
    EXPECT_EQ(Kxi_CheckPartsIndex(chair), 0);
    EXPECT_EQ(CurrentSelection().SelectedPart, chair);
    Key(Qt::Key_L);
    Kxi_GetPartsHandleControlSW(chair, &move, &rotate, &size);
    EXPECT_EQ(move, 7);

    // Right on the plan moves the chair half a grid step as one undo step "移動".
    float grid = 0;
    Kxi_GetGridInterval(&grid);
    const KxVec3 beforeArrow = Position(chair);
    QTest::keyClick(view::Pane(2), Qt::Key_Right);
    EXPECT_NEAR(Position(chair).x - beforeArrow.x, 0.5f * grid, 1e-3f);
    EXPECT_EQ(UndoCaption(), QStringLiteral("元に戻す(&U) 移動"));
    Key(Qt::Key_Z);
    EXPECT_LT(Gap(Position(chair), beforeArrow), 0.01f);

    // A click on the table, then Space: the selection steps down to the rug under it, a shape
    // of the room.
    {
        int32_t table = -1;
        ASSERT_TRUE(e2e::SelectTheTableEnd(room, table));
        QTest::keyClick(view::Pane(2), Qt::Key_Space);
        const auto& sel = CurrentSelection();
        EXPECT_EQ(sel.SelectedPart, -1);
        ASSERT_TRUE(sel.HasShape());
        EXPECT_EQ(sel.ShapeModel, Kxi_GetPartsModelIndex(room));
        KxColorInfo info{};
        char colour[KX_TEXT_CAPACITY] = {};
        Kxi_GetColor(Kxi_GetShapeColor(sel.ShapeModel, sel.ShapeNumber), &info, colour);
        EXPECT_STREQ(colour, "ラグ") << "Space selects the rug";
    }

    // On an X server a held Space comes as releases and presses of one time stamp, the key down
    // all along: it steps once. A release of a key still down whose next press bears a time of
    // its own was the key let go and pressed again while the window was busy: that press steps.
    {
        int32_t table = -1;
        ASSERT_TRUE(e2e::SelectTheTableEnd(room, table));
        bool down = true;
        rt::ScopedKeyState keyboard([&](const QKeyEvent&) { return down; });
        auto send = [](QEvent::Type type, quint64 time) {
            QKeyEvent e(type, Qt::Key_Space, Qt::NoModifier, 65, 32, 0, QStringLiteral(" "));
            e.setTimestamp(time);
            QApplication::sendEvent(view::Pane(2), &e);
        };
        auto picked = [] {
            const auto& sel = CurrentSelection();
            return std::tuple(sel.SelectedPart, sel.HasShape() ? sel.ShapeModel : -1,
                              sel.HasShape() ? sel.ShapeNumber : -1);
        };
        const auto onTable = picked();
        send(QEvent::KeyPress, 1000);
        const auto rug = picked();
        ASSERT_NE(rug, onTable);
        for (quint64 t = 1660; t < 1900; t += 40) {
            send(QEvent::KeyRelease, t);
            send(QEvent::KeyPress, t);
        }
        EXPECT_EQ(picked(), rug) << "the held Space stepped on";
        send(QEvent::KeyRelease, 1950);
        send(QEvent::KeyPress, 1990);
        const auto pressedAgain = picked();
        EXPECT_NE(pressedAgain, rug) << "a press after a release of its own did not step";
        down = false;
        send(QEvent::KeyRelease, 2100);
        send(QEvent::KeyPress, 2400);
        EXPECT_NE(picked(), pressedAgain) << "a press after the key was let go did not step";
        send(QEvent::KeyRelease, 2450);
    }
    ASSERT_EQ(e2e::PickAChair(room), chair);

    // "このパーツに入れ替え" of the parts palette puts the palette's part in the chair's place as
    // one undo step "パーツ入れ替え"; Undo brings the chair back.
    {
        QTemporaryDir lib;
        ASSERT_EQ(Kxi_SaveFile(chair, QFile::encodeName(lib.filePath("chair2.k3d")).constData(), "",
                               0, 0),
                  0);
        MainWindow::SelectPaletteMode(PaletteRequest::Parts); // the parts palette (kind 3)
        ASSERT_EQ(Shell().PaletteType, PaletteKind::Parts);
        PaletteClass& palette = MainWindow::PaletteModel();
        palette.SetCurFileNum(1);
        palette.SetCurFileName(0, QStringLiteral("chair2.k3d"));
        palette.SetCurFilePathNo(0, -1);
        palette.SetCurAbsolutePath(0, lib.path());
        palette.SetCurFileFormat(0, 1);
        Dragdrop().m_PaletteItem = 0;
        const KxVec3 place = Position(chair);
        const int inRoom = Kxi_GetChildPartsNum(room);
        bool offered = false;
        {
            ui::ScopedPopupMenuResponder responder([&](QMenu& menu, const QPoint&) -> QAction* {
                for (QAction* a : menu.actions())
                    if (a->isVisible() && a->text() == QStringLiteral("このパーツに入れ替え")) {
                        offered = a->isEnabled();
                        return a;
                    }
                return nullptr;
            });
            MainWindow::ShowPaletteContextMenu(lib.path() + QStringLiteral("/"),
                                               QStringLiteral("chair2.k3d"));
        }
        EXPECT_TRUE(offered);
        const int32_t replaced = CurrentSelection().SelectedPart;
        EXPECT_NE(replaced, chair);
        EXPECT_NE(Kxi_CheckPartsIndex(chair), 0);
        EXPECT_LT(Gap(Position(replaced), place), 0.01f);
        EXPECT_EQ(Kxi_GetChildPartsNum(room), inRoom);
        EXPECT_EQ(UndoCaption(), QStringLiteral("元に戻す(&U) パーツ入れ替え"));
        Key(Qt::Key_Z);
        EXPECT_EQ(Kxi_CheckPartsIndex(chair), 0) << "the chair is back";
        EXPECT_NE(Kxi_CheckPartsIndex(replaced), 0);
        ASSERT_EQ(e2e::PickAChair(room), chair);
    }

    // Cut, then two pastes: the first lands where the chair was, the second one step on.
    Key(Qt::Key_X);
    EXPECT_EQ(Kxi_GetChildPartsNum(room), children);
    EXPECT_EQ(UndoCaption(), QStringLiteral("元に戻す(&U) 切り取り"));
    Key(Qt::Key_V);
    ASSERT_EQ(Kxi_GetChildPartsNum(room), children + 1);
    EXPECT_LT(Gap(Position(CurrentSelection().SelectedPart), at), 0.01f);
    Key(Qt::Key_V);
    ASSERT_EQ(Kxi_GetChildPartsNum(room), children + 2);
    EXPECT_GT(Gap(Position(CurrentSelection().SelectedPart), at), 1.0f);

    // Ctrl+J goes up: the top level, with the room just left selected.
    Key(Qt::Key_J);
    EXPECT_EQ(CurrentSelection().LevelPart, 0);
    EXPECT_EQ(CurrentSelection().SelectedPart, room);
    EXPECT_EQ(Shell().CommandMode, CommandMode::PartSelected);

    // A wheel notch over the plan scales it by 1.2.
    float f0 = 0, f1 = 0;
    Kxi_GetUnitFactor(&f0);
    e2e::Wheel(view::Pane(2), 120);
    Kxi_GetUnitFactor(&f1);
    EXPECT_NEAR(f1, f0 / 1.2f, f0 * 1e-4f);

    // A wheel notch over the perspective pane walks its eye along the line of sight.
    KxVec3 e0{}, d0{}, e1{}, d1{};
    float fov = 0, bank = 0, dist = 0;
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetView(0, 0, &e0, &d0, &fov, &bank, &dist, name);
    e2e::Wheel(view::Pane(3), 120);
    Kxi_GetView(0, 0, &e1, &d1, &fov, &bank, &dist, name);
    EXPECT_GT(Gap(e0, e1), 1.0f) << "the eye moved";

    // Home fits the model into every pane: the plan's zoom and the eye both come back from
    // where the wheel left them, as one undo step "全体表示".
    QTest::keyClick(&MainWindowForm::Instance(), Qt::Key_Home);
    QTest::qWait(20);
    float f2 = 0;
    Kxi_GetUnitFactor(&f2);
    EXPECT_GT(std::fabs(f2 - f1), f1 * 1e-3f) << "the plan's zoom changed";
    KxVec3 e2{};
    Kxi_GetView(0, 0, &e2, &d1, &fov, &bank, &dist, name);
    EXPECT_GT(Gap(e1, e2), 1.0f) << "the perspective was fitted";
    EXPECT_EQ(UndoCaption(), QStringLiteral("元に戻す(&U) 全体表示"));

    // "すべての壁を非表示(&I)" hides the walls; the walls button shows the hidden pictures.
    MainWindow::Menu(QStringLiteral("WallDispModeSubMenu"), 2).Action()->trigger();
    QTest::qWait(20);
    EXPECT_EQ(View().WallDispMode, 2);
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("WallDispModeSubMenu"), 2).Checked());
    const QStringList wallPictures = MainWindow::Controls().MainToolBar->ItemPictures(35);
    ASSERT_FALSE(wallPictures.isEmpty());
    EXPECT_TRUE(wallPictures[0].contains(QStringLiteral("htnw_")));

    // The views follow each change and go quiet again.
    e2e::Settle(engine);
    engine.Reset();
    QTest::qWait(400);
    EXPECT_EQ(engine.Draws(), 0);
    e2e::QuitRealWindow();
}
