// Editing the model from the parts tree on the real window over the sample room: F2 selects a
// chair, Ctrl+X in the tree cuts it and Ctrl+V in the main window pastes it back; node drags
// move a part, copy one with Shift as one undo step, and refuse a part's own branch; a new
// level comes from the level menu; the parts list goes out as CSV in the system's code page.
#include "RealWindowTest.h"

#include "materials/MaterialsState.h"
#include "materials/Pal_TexForm.h"
#include "materials/PaletteItems.h"
#include "parts/ATR_TOTAL.h"
#include "parts/ActionViewForm.h"
#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/Lev_WindowForm.h"
#include "parts/PartsDrawTypeDialog.h"
#include "parts/PartsState.h"
#include "parts/Prt_NameForm.h"
#include "parts/Prt_OriginForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "ui/ContextMenu.h"
#include "ui/PaletteClass.h"

#include <controls/ImageControl.h>
#include <controls/Tab3DCR3.h>
#include <qtforms/ManualDrag.h>
#include <qtforms/MenuItem.h>
#include <tlos/acp.h>
#include <qtforms/PopupMenu.h>
#include <qtforms/RunModal.h>
#include <tltest/responders.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <cstring>
#include <functional>

using namespace tessaline;

namespace {

std::vector<int32_t> ChildrenNamed(int32_t parent, const char* wanted) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < Kxi_GetChildPartsNum(parent); ++i) {
        const int32_t c = Kxi_GetChildPartsIndex(parent, i);
        char name[KX_TEXT_CAPACITY] = {};
        if (Kxi_GetPartsName(c, name) == 0 && std::strcmp(name, wanted) == 0)
            out.push_back(c);
    }
    return out;
}

QTreeWidgetItem* PartNode(int32_t p) {
    return LEV_PRT::NodeByKey(QStringLiteral("P%1").arg(p));
}

void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

QPoint Centre(QTreeWidget* tv, QTreeWidgetItem* n) {
    tv->scrollToItem(n);
    return tv->visualItemRect(n).center();
}

// Press on `from`, move past the drag distance, then onto `onto` and release there.
void DragNode(Lev_WindowForm& tree, QTreeWidgetItem* from, QTreeWidgetItem* onto, bool shift) {
    QWidget* vp = tree.TV->viewport();
    const QPoint a = Centre(tree.TV, from);
    Mouse(vp, QEvent::MouseButtonPress, a, Qt::LeftButton);
    Mouse(vp, QEvent::MouseMove, a + QPoint(0, QApplication::startDragDistance() + 2),
          Qt::LeftButton);
    const QPoint b = Centre(tree.TV, onto);
    Mouse(vp, QEvent::MouseMove, b, Qt::LeftButton);
    if (shift)
        QTest::keyPress(tree.TV, Qt::Key_Shift, Qt::ShiftModifier);
    if (shift) {
        EXPECT_EQ(tree.ShiftDown, -1);
    }
    Mouse(vp, QEvent::MouseButtonRelease, b, Qt::NoButton);
    if (shift)
        QTest::keyRelease(tree.TV, Qt::Key_Shift, Qt::NoModifier);
    QTest::qWait(20);
}

QString Text(const platform::MessageBoxRequest& r) {
    return QString::fromStdString(r.text);
}

using TreeEditing = e2e::RealWindowTest;

TEST_F(TreeEditing, SelectCutPasteDragNewLevelAndPartsList) {
    ASSERT_TRUE(StartSample());
    e2e::Settle(engine);
    MainWindow::Menu(QStringLiteral("PartsLevelViewMenu")).Action()->trigger();
    ASSERT_TRUE(Lev_WindowForm::IsLoaded());
    Lev_WindowForm& tree = Lev_WindowForm::Instance();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    const auto rooms = ChildrenNamed(0, "ダイニング");
    ASSERT_EQ(rooms.size(), 1u);
    const int32_t room = rooms[0];
    auto chairs = ChildrenNamed(room, "チェア");
    ASSERT_GE(chairs.size(), 3u);
    const size_t chairCount = chairs.size();

    // "このパーツ階層に移る(&K)" on the room makes it the current level.
    tree.TV->setCurrentItem(PartNode(room));
    ASSERT_TRUE(tree.Item(QStringLiteral("PartsWindow")).Enabled());
    tree.Item(QStringLiteral("PartsWindow")).Action()->trigger();
    ASSERT_EQ(CurrentSelection().LevelPart, room);

    // F2 on a chair node selects the chair.
    tree.activateWindow();
    tree.TV->setFocus();
    tree.TV->setCurrentItem(PartNode(chairs[0]));
    QTest::keyClick(tree.TV, Qt::Key_F2);
    EXPECT_EQ(CurrentSelection().SelectedPart, chairs[0]);
    EXPECT_EQ(Shell().CommandMode, CommandMode::PartSelected);

    // Ctrl+X in the tree cuts it: gone from the room and its node, one undo step.
    QTest::keyClick(tree.TV, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(ChildrenNamed(room, "チェア").size(), chairCount - 1);
    EXPECT_EQ(PartNode(chairs[0]), nullptr);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("切り取り"));
    EXPECT_EQ(CurrentSelection().BufferKind, 2);
    EXPECT_EQ(Shell().Edit3DFlag, 1);

    // Ctrl+V in the main window pastes it into the room and selects it.
    MainWindowForm::Instance().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&MainWindowForm::Instance()));
    ASSERT_TRUE(MainWindow::Menu(QStringLiteral("PasteMenu")).Enabled());
    QTest::keyClick(&MainWindowForm::Instance(), Qt::Key_V, Qt::ControlModifier);
    chairs = ChildrenNamed(room, "チェア");
    ASSERT_EQ(chairs.size(), chairCount);
    const int32_t pasted = CurrentSelection().SelectedPart;
    EXPECT_NE(std::find(chairs.begin(), chairs.end(), pasted), chairs.end());
    EXPECT_NE(PartNode(pasted), nullptr);

    // Ctrl with the key of code 192 in the main window sets how the selected chair is drawn.
    {
        int opened = 0;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            opened += d.objectName() == QStringLiteral("PartsDrawTypeDialog");
            if (auto* f = dynamic_cast<PartsDrawTypeDialog*>(&d)) {
                f->DrawTypeCombo->setCurrentIndex(3);
                QTest::mouseClick(f->OKButton, Qt::LeftButton);
            }
            return 1;
        });
        QTest::keyClick(&MainWindowForm::Instance(), Qt::Key_QuoteLeft, Qt::ControlModifier);
        EXPECT_EQ(opened, 1);
        int32_t type = 0;
        Kxi_GetPartsDrawType(pasted, &type);
        EXPECT_EQ(type, -2) << "half transparent";
    }

    // A confirmed drag of one chair onto another moves it below that chair, with no undo step.
    const int32_t undoBefore = Undo().UndoLevel();
    {
        tltest::MessageBoxScript boxes({1});
        DragNode(tree, PartNode(chairs[1]), PartNode(chairs[2]), false);
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(Text(boxes.requests()[0]), QStringLiteral("選択パーツを移動してもよろしいですか？"));
    }
    EXPECT_EQ(Kxi_GetParentPartsIndex(chairs[1]), chairs[2]);
    ASSERT_NE(PartNode(chairs[1]), nullptr);
    EXPECT_EQ(PartNode(chairs[1])->parent(), PartNode(chairs[2]));
    EXPECT_EQ(Undo().UndoLevel(), undoBefore);
    EXPECT_EQ(Parts().TreeNodeDragActive, 0);

    // With Shift the drag copies through the paste: one undo step "貼り付け".
    const int32_t below = Kxi_GetChildPartsNum(chairs[3 % chairs.size()]);
    {
        tltest::MessageBoxScript boxes({1});
        DragNode(tree, PartNode(chairs[0]), PartNode(chairs[3 % chairs.size()]), true);
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(Text(boxes.requests()[0]), QStringLiteral("選択パーツをコピーしてもよろしいですか？"));
    }
    EXPECT_EQ(Kxi_GetChildPartsNum(chairs[3 % chairs.size()]), below + 1);
    EXPECT_EQ(Undo().UndoLevel(), undoBefore + 1);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("貼り付け"));
    EXPECT_EQ(Kxi_GetParentPartsIndex(chairs[0]), room) << "the copied chair stays";

    // The room onto a chair of its own branch is refused and nothing moves.
    {
        tltest::MessageBoxScript boxes({1, 1});
        DragNode(tree, PartNode(room), PartNode(chairs[2]), false);
        ASSERT_EQ(boxes.requests().size(), 2u);
        EXPECT_EQ(Text(boxes.requests()[1]), QStringLiteral("自分の下に移動/コピーはできません"));
    }
    EXPECT_EQ(Kxi_GetParentPartsIndex(room), 0);

    // "下層パーツの作成(&H)" on the room: a named new level, its node marked as the level.
    tree.TV->setCurrentItem(PartNode(room));
    ui::ScopedModalRunner naming([](QDialog& d) {
        auto* f = dynamic_cast<Prt_NameForm*>(&d);
        EXPECT_NE(f, nullptr);
        if (!f)
            return 0;
        EXPECT_EQ(f->NewNameText->text(), QStringLiteral("新規パーツ"));
        f->NewNameText->setText(QStringLiteral("収納"));
        QTest::mouseClick(f->OKCmd, Qt::LeftButton);
        return 1;
    });
    MenuItem& create = tree.Item(QStringLiteral("CreateChildPartsMenu"));
    EXPECT_EQ(create.Caption(), QStringLiteral("下層パーツの作成(&H)"));
    create.Action()->trigger();
    const auto made = ChildrenNamed(room, "収納");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(CurrentSelection().LevelPart, made[0]);
    ASSERT_NE(PartNode(made[0]), nullptr);
    EXPECT_EQ(PartNode(made[0])->parent(), PartNode(room));
    EXPECT_EQ(LEV_PRT::NodeImage(PartNode(made[0])), 5);

    // A priced record on the table's model counted for the list; CSV out through the menu.
    const auto tables = ChildrenNamed(room, "テーブル");
    const int32_t listed = tables.empty() ? pasted : tables[0];
    int32_t model = Kxi_GetPartsModelIndex(listed);
    ASSERT_GE(model, 0);
    const int32_t rec = Kxi_CreateAttribute();
    Kxi_AddAttribute(model, rec);
    auto pad = [](const char* s, int w) {
        QString t = QString::fromUtf8(s);
        return t + QString(w - static_cast<int>(acp::EncodedLength(t.toStdString())), u' ');
    };
    const QString record = pad("食卓", 48) + pad("T-100", 48) + pad("12,800", 16) + pad("", 144);
    Kxi_SetAttribute(rec, record.toUtf8().constData(), 1);
    const int32_t users = Kxi_GetParentPartsNum(model);
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("list.csv"));
    ui::ScopedModalRunner output([csv](QDialog& d) {
        auto* f = dynamic_cast<ATR_TOTAL*>(&d);
        EXPECT_NE(f, nullptr);
        if (!f)
            return 0;
        EXPECT_EQ(f->windowTitle(), QStringLiteral("パーツリスト出力"));
        EXPECT_FALSE(f->OutOption(0).isEnabled()) << "no spreadsheet program here";
        EXPECT_TRUE(f->OutOption(1).isChecked());
        f->PathText->setText(csv);
        QTest::mouseClick(f->OKCmd, Qt::LeftButton);
        return 1;
    });
    MenuItem& list = MainWindow::Menu(QStringLiteral("ExportDataMenu"), 0);
    EXPECT_EQ(list.Caption(), QStringLiteral("パーツリスト出力(&T)..."));
    list.SetEnabled(true);
    list.Action()->trigger();
    EXPECT_FALSE(ATR_TOTAL::IsLoaded());
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::string expected =
        acp::Encode("名称,品番,金額,数量\r\n食卓,T-100,12800," + std::to_string(users) + "\r\n");
    EXPECT_EQ(f.readAll().toStdString(), expected);

    tree.Item(QStringLiteral("PartsEnd")).Action()->trigger();
    e2e::QuitRealWindow();
}

// The sample room in the real window with the tree open on its dining room as the level; the
// first of its chairs.
void OpenTreeOnTheDiningRoom(e2e::CountingViewEngine& engine, int32_t& chair) {
    ASSERT_TRUE(e2e::StartRealWindow(QStringLiteral(TL_SAMPLE_MODEL)));
    e2e::Settle(engine);
    MainWindow::Menu(QStringLiteral("PartsLevelViewMenu")).Action()->trigger();
    Lev_WindowForm& tree = Lev_WindowForm::Instance();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    const auto rooms = ChildrenNamed(0, "ダイニング");
    ASSERT_EQ(rooms.size(), 1u);
    tree.TV->setCurrentItem(PartNode(rooms[0]));
    tree.Item(QStringLiteral("PartsWindow")).Action()->trigger();
    const auto chairs = ChildrenNamed(rooms[0], "チェア");
    ASSERT_FALSE(chairs.empty());
    chair = chairs[0];
}

// Answers the action-view dialog through `answer` and counts its openings in `opened`; any
// other dialog fails the case.
ui::ModalRunner OnTheActionView(int& opened, std::function<void(ActionViewForm&)> answer) {
    return [&opened, answer](QDialog& d) {
        auto* f = dynamic_cast<ActionViewForm*>(&d);
        EXPECT_NE(f, nullptr);
        if (!f)
            return 0;
        ++opened;
        answer(*f);
        return 1;
    };
}

// A chair given a swing: "建具を開閉する(動作途中で止める)(&K)..." of the main window freezes it
// half way, and the panes' pop-up commands 271 and 265 open the same dialog and the origin
// dialog on the selected part.
TEST_F(TreeEditing, MidWayMotionFromTheMenuAndThePanePopup) {
    int32_t chair = -1;
    ASSERT_NO_FATAL_FAILURE(OpenTreeOnTheDiningRoom(engine, chair));
    Lev_WindowForm& tree = Lev_WindowForm::Instance();
    const int32_t model = Kxi_GetPartsModelIndex(chair);
    Kxi_CreateNewAction(model);
    Kxi_SetActionNum(model, 2);
    const KxVec3 p0{0, 0, 0}, r0{0, 0, 0}, s0{1, 1, 1}, r1{0, 0, 90};
    Kxi_SetActionOffset(model, 0, 0, &p0, &r0, &s0);
    Kxi_SetActionOffset(model, 1, 2, &p0, &r1, &s0);

    // F2 selects the chair; the menus then offer the mid-way display.
    tree.activateWindow();
    tree.TV->setFocus();
    tree.TV->setCurrentItem(PartNode(chair));
    QTest::keyClick(tree.TV, Qt::Key_F2);
    ASSERT_EQ(CurrentSelection().SelectedPart, chair);
    MenuItem& item = MainWindow::Menu(QStringLiteral("ViewActionMenu"));
    EXPECT_EQ(item.Caption(), QStringLiteral("建具を開閉する(動作途中で止める)(&K)..."));
    ASSERT_TRUE(item.Enabled());
    const int32_t undoBefore = Undo().UndoLevel();
    {
        int opened = 0;
        ui::ScopedModalRunner runner(OnTheActionView(opened, [&](ActionViewForm& f) {
            EXPECT_EQ(f.TimeShiftSlider->maximum(), 20);
            QTest::keyClick(f.TimeShiftSlider, Qt::Key_PageUp);
            EXPECT_GT(f.TimeShiftSlider->value(), 0);
            f.TimeText->setText(QStringLiteral("1"));
            QTest::mouseClick(f.OKCmd, Qt::LeftButton);
        }));
        item.Action()->trigger();
        EXPECT_EQ(opened, 1);
    }
    EXPECT_DOUBLE_EQ(Kxi_GetActionViewTime(chair), 1.0);
    EXPECT_EQ(Kxi_GetEnableActionView(chair), 1);
    EXPECT_EQ(Undo().UndoLevel(), undoBefore + 1);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("動作途中表示設定"));

    // The panes' pop-up menu: command 271 carries its pane and part, 265 the origin dialog.
    ContextMenu& popup = MainWindow::PopupMenu1();
    auto choose = [&](int32_t command, std::vector<QVariant> params) {
        popup.ClearItems();
        popup.AddItemEx(command, QStringLiteral("x"), true, false, params);
        ui::ScopedPopupMenuResponder pick(
            [](QMenu& m, const QPoint&) -> QAction* { return m.actions().value(0); });
        popup.Popup(&MainWindowForm::Instance(), 0);
    };
    {
        int opened = 0;
        ui::ScopedModalRunner runner(OnTheActionView(opened, [&](ActionViewForm& f) {
            EXPECT_EQ(f.Part, chair);
            EXPECT_EQ(f.TimeText->text(), QStringLiteral("1.00"));
            QTest::mouseClick(f.CancelCmd, Qt::LeftButton);
        }));
        choose(271, {QVariant(int16_t(3)), QVariant(chair)});
        EXPECT_EQ(opened, 1);
    }
    EXPECT_EQ(Kxi_GetEnableActionView(chair), 0) << "解除 releases the pose";
    {
        int opened = 0;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            opened += dynamic_cast<Prt_OriginForm*>(&d) != nullptr;
            return 0;
        });
        choose(265, {});
        EXPECT_EQ(opened, 1);
    }

    tree.Item(QStringLiteral("PartsEnd")).Action()->trigger();
    e2e::QuitRealWindow();
}

// A texture carried from the palette onto the tree: the chair pressed last in the tree takes it
// on all its shapes, with the paste level of the settings window on the part.
TEST_F(TreeEditing, APaletteTextureDroppedOnAPartNode) {
    int32_t chair = -1;
    ASSERT_NO_FATAL_FAILURE(OpenTreeOnTheDiningRoom(engine, chair));
    Lev_WindowForm& tree = Lev_WindowForm::Instance();
    const int32_t model = Kxi_GetPartsModelIndex(chair);
    ASSERT_GE(model, 0);
    ASSERT_GT(Kxi_GetShapeNum(model), 0);
    const int32_t before = Kxi_GetShapeTexture(model, 0);

    // The chair is pressed in the tree: the drop will aim at it.
    QWidget* vp = tree.TV->viewport();
    const QPoint at = Centre(tree.TV, PartNode(chair));
    Mouse(vp, QEvent::MouseButtonPress, at, Qt::LeftButton);
    Mouse(vp, QEvent::MouseButtonRelease, at, Qt::NoButton);
    ASSERT_EQ(tree.DropHighlight(), PartNode(chair));

    // The textures palette; its first item is carried onto the tree and let go there.
    MainWindowControls& c = MainWindow::Controls();
    controls::ImageControl& kind = c.TabStrip1(2);
    Mouse(&kind, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    Mouse(&kind, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::NoButton);
    QTest::qWait(20);
    ASSERT_EQ(Shell().PaletteType, PaletteKind::Textures);
    PaletteClass& m = MainWindow::PaletteModel();
    ASSERT_GT(m.CurFileNum(), 0);
    m.SetCurFileWidth(Materials().PalFilePt, 64);
    m.SetCurFileHeight(Materials().PalFilePt, 64);
    Materials().Pal_ObjectIndex = 0;
    controls::ImageControl& cell = c.Img(0);
    Mouse(&cell, QEvent::MouseButtonPress, QPoint(4, 4), Qt::LeftButton);
    ASSERT_TRUE(rt::IsDragging());
    const QPoint overTree = cell.mapFromGlobal(vp->mapToGlobal(vp->rect().center()));
    Mouse(&cell, QEvent::MouseMove, overTree, Qt::LeftButton);
    EXPECT_EQ(rt::DragTargetControl(), vp);
    Mouse(&cell, QEvent::MouseButtonRelease, overTree, Qt::NoButton);
    EXPECT_FALSE(rt::IsDragging());

    const int32_t after = Kxi_GetShapeTexture(model, 0);
    EXPECT_NE(after, before);
    char file[KX_TEXT_CAPACITY] = {};
    ASSERT_GE(Kxi_GetTextureFilename(after, file), 0);
    EXPECT_EQ(QFileInfo(QString::fromUtf8(file)).fileName(), m.CurFileName(Materials().PalFilePt));
    EXPECT_EQ(CurrentSelection().SelectedPart, chair);
    EXPECT_EQ(Shell().Edit3DFlag, 1);
    Materials().Pal_ObjectIndex = 2;

    tree.Item(QStringLiteral("PartsEnd")).Action()->trigger();
    e2e::QuitRealWindow();
}

} // namespace
