// The tree's node commands without drawing: drop rules by target, source and Shift, the node
// images of the display switch, locks, the clipboard's buffer kinds and level moves, deletes,
// and the parts list's columns and code page.
#include "../documents/DocsFixture.h"

#include "materials/MaterialsState.h"
#include "lighting/LIT_MAIN.h"
#include "parts/ATR_TOTAL.h"
#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/Lev_WindowForm.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartsDrawTypeDialog.h"
#include "parts/PartsListForm.h"
#include "parts/PartsState.h"
#include "parts/QW_MAIN_editsteps.h"
#include "parts/Prt_3DTXParamSetForm.h"
#include "parts/Prt_OriginForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/cursors.h"
#include "ui/QW_UICTL.h"

#include <qtforms/ManualDrag.h>
#include <qtforms/MenuItem.h>
#include <qtforms/RunModal.h>
#include <tlos/acp.h>
#include <tltest/responders.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>

using namespace tessaline;
using namespace tessaline::testing_docs;

namespace {

class TreeCommands : public Documents {
protected:
    void SetUp() override {
        Documents::SetUp();
        CurrentSelection() = CurrentSelectionState{};
        PRT_ALOC::ResetSelectionKeptValues();
        // No item nodes: the part nodes' images tell only the parts below them.
        for (int i = 0; i < 10; ++i)
            SetRegLong("Environment", ("LevItemVisible" + std::to_string(i)).c_str(), 0);
        a = AddBoxPart("A");
        b = AddBoxPart("B");
        child = Kxi_CreateChildParts(a);
        Kxi_SetPartsName(child, "A1");
        empty = Kxi_CreateChildParts(0);
        Kxi_SetPartsName(empty, "E");
        MainWindow::RunMenuCommand(QStringLiteral("PartsLevelViewMenu"));
        ASSERT_TRUE(Lev_WindowForm::IsLoaded());
    }
    void TearDown() override {
        Lev_WindowForm::CloseWindow();
        Documents::TearDown();
    }
    static Lev_WindowForm& Tree() { return Lev_WindowForm::Instance(); }
    static QTreeWidgetItem* Node(const QString& key) { return LEV_PRT::NodeByKey(key); }
    static QTreeWidgetItem* PartNode(int32_t p) { return Node(QStringLiteral("P%1").arg(p)); }
    static QTreeWidgetItem* ModelNode(int32_t part) {
        QTreeWidgetItem* p = PartNode(part);
        for (int i = 0; p && i < p->childCount(); ++i)
            if (LEV_PRT::NodeKey(p->child(i)).startsWith(u'M'))
                return p->child(i);
        return nullptr;
    }
    static void Select(QTreeWidgetItem* n) { Tree().TV_NodeClick(n); }
    // A node dropped on another as the mouse would leave it; the boxes it showed.
    static std::vector<QString> Drop(QTreeWidgetItem* source, QTreeWidgetItem* target, bool shift,
                                     std::vector<int32_t> answers = {1, 1}) {
        tltest::MessageBoxScript boxes(std::move(answers));
        Lev_WindowForm& t = Tree();
        Select(source);
        t.DragNode = source;
        t.SetDropHighlight(target);
        t.ShiftDown = shift ? -1 : 0;
        Parts().TreeNodeDragActive = -1;
        t.TV_DragDrop(false, 0, 0);
        std::vector<QString> texts;
        for (const auto& r : boxes.requests())
            texts.push_back(QString::fromStdString(r.text));
        return texts;
    }

    // Sixty parts under the top part, more than the tree shows at once; the tree filled anew.
    static std::vector<int32_t> FillWithRows() {
        std::vector<int32_t> rows;
        for (int i = 0; i < 60; ++i) {
            rows.push_back(Kxi_CreateChildParts(0));
            Kxi_SetPartsName(rows.back(), ("Z" + std::to_string(i)).c_str());
        }
        Tree().NewData_Click();
        QCoreApplication::processEvents();
        return rows;
    }
    // A press, move or release of the left button at a point of the tree's viewport.
    static void SendMouse(QWidget* vp, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, at, vp->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(vp, &e);
    }

public:
    int32_t a = -1, b = -1, child = -1, empty = -1;
};

TEST_F(TreeCommands, DropsAreRefusedOrConfirmedByTargetSourceAndShift) {
    const int32_t ma = Kxi_GetPartsModelIndex(a);
    struct Case {
        const char* what;
        QTreeWidgetItem* (*source)(TreeCommands&);
        QTreeWidgetItem* (*target)(TreeCommands&);
        bool shift;
        const char* first;
        const char* second = nullptr; // after the confirmation, a refusal of the operation
    };
    const Case cases[] = {
        {"model on model", [](TreeCommands& t) { return ModelNode(t.a); },
         [](TreeCommands& t) { return ModelNode(t.b); }, false,
         "インスタンスグループをインスタンスグループには移動できません"},
        {"model on model, Shift", [](TreeCommands& t) { return ModelNode(t.a); },
         [](TreeCommands& t) { return ModelNode(t.b); }, true,
         "インスタンスグループをインスタンスグループにはコピーできません"},
        {"part on model", [](TreeCommands& t) { return PartNode(t.empty); },
         [](TreeCommands& t) { return ModelNode(t.b); }, false,
         "パーツをインスタンスグループには移動できません"},
        {"part on model, Shift", [](TreeCommands& t) { return PartNode(t.empty); },
         [](TreeCommands& t) { return ModelNode(t.b); }, true,
         "パーツをインスタンスグループにはコピーできません"},
        {"model on a part with one", [](TreeCommands& t) { return ModelNode(t.a); },
         [](TreeCommands& t) { return PartNode(t.b); }, false,
         "選択したインスタンスグループを移動してもよろしいですか？",
         "移動先パーツに既にインスタンスグループがあるため移動できません"},
        {"model on a part with one, Shift", [](TreeCommands& t) { return ModelNode(t.a); },
         [](TreeCommands& t) { return PartNode(t.b); }, true,
         "選択したインスタンスグループをコピーしてもよろしいですか？",
         "コピー先パーツに既にインスタンスグループがあるためコピーできません"},
    };
    for (const Case& c : cases) {
        QTreeWidgetItem* s = c.source(*this);
        QTreeWidgetItem* t = c.target(*this);
        ASSERT_TRUE(s && t) << c.what;
        Shell().Edit3DFlag = 0;
        const auto texts = Drop(s, t, c.shift);
        ASSERT_EQ(texts.size(), c.second ? 2u : 1u) << c.what;
        EXPECT_EQ(texts[0], QString::fromUtf8(c.first)) << c.what;
        if (c.second) {
            EXPECT_EQ(texts[1], QString::fromUtf8(c.second)) << c.what;
        }
        EXPECT_EQ(LEV_PRT::SelectedNode(), s) << c.what << ": the source is selected again";
        EXPECT_EQ(Tree().DropHighlight(), s) << c.what;
        EXPECT_EQ(Shell().Edit3DFlag, 1) << c.what;
        EXPECT_EQ(Tree().ShiftDown, 0) << c.what;
        EXPECT_EQ(Parts().TreeNodeDragActive, 0) << c.what;
    }
    EXPECT_EQ(Kxi_GetPartsModelIndex(a), ma) << "nothing moved";

    // A part onto a part of its own branch: confirmed, then refused by the branch check.
    auto texts = Drop(PartNode(a), PartNode(child), false);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], QStringLiteral("選択パーツを移動してもよろしいですか？"));
    EXPECT_EQ(texts[1], QStringLiteral("自分の下に移動/コピーはできません"));
    EXPECT_EQ(Kxi_GetParentPartsIndex(a), 0);

    // Cancel leaves the model as it was; a drop on the node itself does nothing at all.
    Shell().Edit3DFlag = 0;
    texts = Drop(PartNode(empty), PartNode(b), false, {2});
    EXPECT_EQ(texts.size(), 1u);
    EXPECT_EQ(Kxi_GetParentPartsIndex(empty), 0);
    EXPECT_EQ(Shell().Edit3DFlag, 1);
    Shell().Edit3DFlag = 0;
    EXPECT_TRUE(Drop(PartNode(b), PartNode(b), false).empty());
    EXPECT_EQ(Shell().Edit3DFlag, 0);

    // A model onto a part without one moves it: the old part loses it, the new part shows it.
    texts = Drop(ModelNode(a), PartNode(empty), false);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], QStringLiteral("選択したインスタンスグループを移動してもよろしいですか？"));
    EXPECT_EQ(Kxi_GetPartsModelIndex(a), -1);
    EXPECT_EQ(Kxi_GetPartsModelIndex(empty), ma);
    EXPECT_NE(ModelNode(empty), nullptr);
    EXPECT_EQ(ModelNode(a), nullptr);
}

// A node held at the tree's top edge scrolls the tree; the node that comes under the pointer is
// highlighted as the drop target, the dragged node stays selected, and the release drops onto
// the node highlighted, not onto the one the pointer first stopped over.
// A palette item carried into the tree shows the tree's pointer for its kind; any other item
// keeps the pointer it came with. Leaving the tree, the item shows no picture.
TEST_F(TreeCommands, APaletteItemEnteringTheTreeShowsTheTreesPointerForItsKind) {
    // A picture folder whose tree pointers differ from the palette's own, so that the pointer
    // shown tells which file was read.
    const QString shipped = QStringLiteral(TL_DATA_DIR) + QStringLiteral("bitmap/");
    QTemporaryDir pointers;
    ASSERT_TRUE(pointers.isValid());
    const QString folder = pointers.path() + u'/';
    for (const char* name : {"DragQWM", "DragBMP", "DragCOL"}) {
        const QString n = QString::fromLatin1(name);
        QFile::copy(shipped + n + QStringLiteral(".cur"), folder + n + QStringLiteral(".cur"));
        QFile::copy(shipped + QStringLiteral("Dragdel.cur"), folder + n + QStringLiteral("2.cur"));
    }
    QFile::copy(shipped + QStringLiteral("nodrop.cur"), folder + QStringLiteral("nodrop.cur"));
    Shell().BitmapDir = folder;
    QLabel source;
    const std::pair<int16_t, const char*> kinds[] = {
        {1, "DragQWM2.cur"}, {2, "DragBMP2.cur"}, {3, "DragCOL2.cur"}, {5, nullptr}};
    for (const auto& [kind, file] : kinds) {
        SCOPED_TRACE(kind);
        Materials().PaletteFileType = kind;
        rt::BeginDrag(&source, QCursor(Qt::CrossCursor));
        Tree().MousePressed = 0;
        Tree().TV_DragOver(true, 600, 600, 0);
        const QCursor* now = QGuiApplication::overrideCursor();
        ASSERT_NE(now, nullptr);
        if (file) {
            QCursor want;
            ASSERT_TRUE(QW_MAIN::LoadCursorFile(QString::fromLatin1(file), want));
            EXPECT_EQ(now->pixmap().toImage(), want.pixmap().toImage());
        } else {
            EXPECT_EQ(now->shape(), Qt::CrossCursor);
        }
        // Out of the tree again, the item is carried without a picture.
        Tree().TV_DragOver(true, 600, 600, 1);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
        rt::CancelDrag();
    }
    Shell().BitmapDir = shipped;
}

TEST_F(TreeCommands, TheAutoScrollCarriesTheDropTargetAndKeepsTheDraggedNode) {
    const std::vector<int32_t> rows = FillWithRows();
    Lev_WindowForm& t = Tree();
    QTreeWidget* tv = t.TV;
    QWidget* vp = tv->viewport();
    tv->verticalScrollBar()->setValue(tv->verticalScrollBar()->maximum());
    QTreeWidgetItem* root = Node(QStringLiteral("P0"));
    QTreeWidgetItem* source = PartNode(rows.back());
    ASSERT_TRUE(root && source);
    const QPoint from = tv->visualItemRect(source).center();
    ASSERT_TRUE(vp->rect().contains(from));
    const auto send = [vp](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        SendMouse(vp, type, at, held);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, from - QPoint(0, 40), Qt::LeftButton);
    const QPoint edge(vp->width() / 2, 8);
    send(QEvent::MouseMove, edge, Qt::LeftButton);
    QTreeWidgetItem* first = tv->itemAt(edge);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(t.DropHighlight(), first);
    ASSERT_TRUE(t.Timer1->isActive());
    const int firstRow = root->indexOfChild(first);
    QTRY_VERIFY(root->indexOfChild(tv->itemAt(edge)) <= firstRow - 3);
    EXPECT_EQ(LEV_PRT::SelectedNode(), source);
    QTreeWidgetItem* target = t.DropHighlight();
    ASSERT_NE(target, nullptr);
    EXPECT_LT(root->indexOfChild(target), firstRow);
    EXPECT_TRUE(vp->rect().intersects(tv->visualItemRect(target)));
    tltest::MessageBoxScript boxes({1});
    send(QEvent::MouseButtonRelease, edge, Qt::NoButton);
    EXPECT_FALSE(t.Timer1->isActive());
    EXPECT_EQ(LEV_PRT::NodeKey(target), QStringLiteral("P%1").arg(Kxi_GetParentPartsIndex(rows.back())));
}

// A node carried out of the tree is no longer the tree's: leaving stops the scrolling, and let go
// there (over rows scrolled out of sight below, or beside the tree) it drops nowhere, with no
// question asked. Brought back in, the same drag drops on the node under the pointer.
TEST_F(TreeCommands, ANodeLetGoOutsideTheTreeDropsNowhere) {
    FillWithRows();
    Lev_WindowForm& t = Tree();
    QTreeWidget* tv = t.TV;
    QWidget* vp = tv->viewport();
    tv->verticalScrollBar()->setValue(0);
    const auto send = [vp](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        SendMouse(vp, type, at, held);
    };
    const QPoint inTree = vp->mapFrom(tv, QPoint(tv->width() / 2, tv->height() / 2));
    const struct {
        const char* where;
        QPoint at; // in the viewport's pixels
    } outside[] = {
        {"below the tree", vp->mapFrom(tv, QPoint(tv->width() / 2, tv->height() + 30))},
        {"left of the tree", vp->mapFrom(tv, QPoint(-30, tv->height() / 2))},
    };
    for (const auto& c : outside) {
        SCOPED_TRACE(c.where);
        QTreeWidgetItem* source = tv->itemAt(inTree);
        ASSERT_NE(source, nullptr);
        const int32_t part = LEV_PRT::NodeKey(source).mid(1).toInt();
        const int32_t parent = Kxi_GetParentPartsIndex(part);
        tltest::MessageBoxScript boxes({1, 1});
        send(QEvent::MouseButtonPress, inTree, Qt::LeftButton);
        send(QEvent::MouseMove, inTree + QPoint(0, 40), Qt::LeftButton);
        ASSERT_EQ(Parts().TreeNodeDragActive, -1) << "the drag began";
        send(QEvent::MouseMove, c.at, Qt::LeftButton);
        EXPECT_FALSE(t.Timer1->isActive()) << "no scrolling once the pointer has left";
        send(QEvent::MouseButtonRelease, c.at, Qt::NoButton);
        EXPECT_TRUE(boxes.requests().empty());
        EXPECT_EQ(Kxi_GetParentPartsIndex(part), parent);
        EXPECT_NE(LEV_PRT::NodeByKey(QStringLiteral("P%1").arg(part)), nullptr);
        EXPECT_EQ(Parts().TreeNodeDragActive, 0);
    }

    // Out and back in: the drop goes to the node let go on.
    QTreeWidgetItem* source = tv->itemAt(inTree);
    const QPoint onTarget = inTree + QPoint(0, 3 * tv->visualItemRect(source).height());
    QTreeWidgetItem* target = tv->itemAt(onTarget);
    ASSERT_TRUE(source && target && source != target);
    const int32_t part = LEV_PRT::NodeKey(source).mid(1).toInt();
    const QString targetKey = LEV_PRT::NodeKey(target);
    tltest::MessageBoxScript boxes({1});
    send(QEvent::MouseButtonPress, inTree, Qt::LeftButton);
    send(QEvent::MouseMove, inTree + QPoint(0, 40), Qt::LeftButton);
    send(QEvent::MouseMove, outside[0].at, Qt::LeftButton);
    send(QEvent::MouseMove, onTarget, Qt::LeftButton);
    EXPECT_EQ(t.DropHighlight(), target);
    send(QEvent::MouseButtonRelease, onTarget, Qt::NoButton);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(QStringLiteral("P%1").arg(Kxi_GetParentPartsIndex(part)), targetKey);
}

// A texture from the palette goes to the tree's drop-highlighted node, which a palette drag does
// not move: the fill highlights the root, and the node made current by mouse or keys takes the
// highlight, drawn behind its caption.
TEST_F(TreeCommands, TheDropHighlightFollowsTheFillAndTheCurrentNode) {
    Lev_WindowForm& t = Tree();
    QTreeWidgetItem* root = LEV_PRT::Node(1);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(t.DropHighlight(), root);
    EXPECT_NE(root->background(0).style(), Qt::NoBrush);
    t.TV->setFocus();
    QTest::keyClick(t.TV, Qt::Key_Down);
    QTreeWidgetItem* next = LEV_PRT::SelectedNode();
    ASSERT_NE(next, root);
    EXPECT_EQ(t.DropHighlight(), next);
    EXPECT_NE(next->background(0).style(), Qt::NoBrush);
    EXPECT_EQ(root->background(0).style(), Qt::NoBrush);
    // Filled again, the root is highlighted again.
    t.NewData_Click();
    EXPECT_EQ(t.DropHighlight(), LEV_PRT::Node(1));
}

// A press already makes the row under the pointer current (the drag starts from it), so the
// click's menu update must not wait for the current row to change.
TEST_F(TreeCommands, AMouseClickOnAPartRowOffersThePartsCommands) {
    Lev_WindowForm& t = Tree();
    t.show();
    QTreeWidgetItem* part = PartNode(a);
    ASSERT_NE(part, nullptr);
    ASSERT_NE(LEV_PRT::SelectedNode(), part);
    t.TV->scrollToItem(part);
    const QPoint at = t.TV->visualItemRect(part).center();
    QTest::mouseClick(t.TV->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(LEV_PRT::SelectedNode(), part);
    for (const char* item : {"PartsCut", "Copy", "LInkCopy", "DeleteMenu", "PartsSelect"})
        EXPECT_TRUE(t.Item(QString::fromLatin1(item)).Enabled()) << item;
    EXPECT_EQ(t.Label2(0).text(), QStringLiteral("A"));
    // Back on the root by a click, the part commands go grey again.
    QTest::mouseClick(t.TV->viewport(), Qt::LeftButton, {},
                      t.TV->visualItemRect(LEV_PRT::Node(1)).center());
    EXPECT_FALSE(t.Item(QStringLiteral("Copy")).Enabled());
    EXPECT_EQ(t.Label2(0).text(), QStringLiteral("root"));
}

// The node the commands act on is the one the tree shows chosen, whatever keys the click held.
TEST_F(TreeCommands, AClickWithCtrlOrShiftLeavesTheClickedRowChosen) {
    Lev_WindowForm& t = Tree();
    t.show();
    for (const Qt::KeyboardModifiers mods :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
          Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}) {
        for (QTreeWidgetItem* row : {PartNode(a), PartNode(a), PartNode(b)}) {
            SCOPED_TRACE(LEV_PRT::NodeKey(row).toStdString() + " modifiers " +
                         std::to_string(mods.toInt()));
            t.TV->scrollToItem(row);
            QTest::mouseClick(t.TV->viewport(), Qt::LeftButton, mods,
                              t.TV->visualItemRect(row).center());
            EXPECT_EQ(LEV_PRT::SelectedNode(), row);
            EXPECT_TRUE(row->isSelected()) << "the row the commands act on shows unchosen";
            EXPECT_EQ(t.TV->selectedItems().size(), 1);
        }
    }
}

TEST_F(TreeCommands, ShapeDragsGoIntoModelsOnlyAndLeaveTheBufferKindRight) {
    const int32_t ma = Kxi_GetPartsModelIndex(a), mb = Kxi_GetPartsModelIndex(b);
    Select(ModelNode(a));
    ASSERT_GT(ModelNode(a)->childCount(), 0);
    QTreeWidgetItem* shape = ModelNode(a)->child(0);
    ASSERT_TRUE(LEV_PRT::NodeKey(shape).startsWith(QStringLiteral("SH0_M")));
    auto texts = Drop(shape, PartNode(b), false);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], QStringLiteral("形状をパーツには移動できません"));
    EXPECT_EQ(Kxi_GetShapeNum(ma), 1);

    CurrentSelection().BufferKind = 2;
    texts = Drop(shape, ModelNode(b), false);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], QStringLiteral("選択した形状を移動してもよろしいですか？"));
    EXPECT_EQ(Kxi_GetShapeNum(ma), 0);
    EXPECT_EQ(Kxi_GetShapeNum(mb), 2);
    EXPECT_EQ(CurrentSelection().BufferKind, 2) << "a shape drag is no cut or copy of the user's";

    // Copied with Shift: the part copied before is still what the paste offers.
    texts = Drop(ModelNode(b)->child(0), ModelNode(a), true);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], QStringLiteral("選択した形状をコピーしてもよろしいですか？"));
    EXPECT_EQ(Kxi_GetShapeNum(ma), 1);
    EXPECT_EQ(Kxi_GetShapeNum(mb), 2);
    EXPECT_EQ(CurrentSelection().BufferKind, 2);

    // A model node whose model has gone from the engine since the tree was filled takes no
    // shape: the shape moved onto it stays in the model it came from.
    QTreeWidgetItem* stale = ModelNode(b);
    ASSERT_NE(stale, nullptr);
    ASSERT_EQ(Kxi_DeleteModel(mb), 0);
    texts = Drop(ModelNode(a)->child(0), stale, false);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], QStringLiteral("選択した形状を移動してもよろしいですか？"));
    EXPECT_EQ(Kxi_GetShapeNum(ma), 1) << "the shape is not lost";
}

TEST_F(TreeCommands, DisplaySwitchImagesAndLocks) {
    auto& sel = CurrentSelection();
    Select(PartNode(a));
    Shell().Edit3DFlag = 0;
    Tree().SetDispMenu_Click();
    EXPECT_EQ(LEV_PRT::NodeImage(PartNode(a)), 19);
    int32_t shown = 1;
    Kxi_GetPartsDisp(a, &shown);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(Shell().Edit3DFlag, 1) << "the file keeps the part hidden: the quit must ask";
    Tree().SetDispMenu_Click();
    EXPECT_EQ(LEV_PRT::NodeImage(PartNode(a)), 3) << "with child nodes";
    Select(PartNode(empty));
    Tree().SetDispMenu_Click();
    Tree().SetDispMenu_Click();
    EXPECT_EQ(LEV_PRT::NodeImage(PartNode(empty)), 2);
    sel.SelectedPart = empty;
    Tree().SetDispMenu_Click();
    Tree().SetDispMenu_Click();
    EXPECT_EQ(LEV_PRT::NodeImage(PartNode(empty)), 6);

    // A locked part of the current level: all three switches off.
    sel.SelectedPart = -1;
    Select(PartNode(b));
    MenuItem& lock = Tree().Item(QStringLiteral("LockMenu"));
    lock.SetChecked(false);
    Shell().Edit3DFlag = 0;
    Tree().LockMenu_Click();
    int32_t m = -1, r = -1, s = -1;
    Kxi_GetPartsHandleControlSW(b, &m, &r, &s);
    EXPECT_EQ(std::vector<int32_t>({m, r, s}), std::vector<int32_t>({0, 0, 0}));
    EXPECT_TRUE(lock.Checked());
    EXPECT_EQ(Shell().Edit3DFlag, 1);
    Tree().LockMenu_Click();
    Kxi_GetPartsHandleControlSW(b, &m, &r, &s);
    EXPECT_EQ(std::vector<int32_t>({m, r, s}), std::vector<int32_t>({7, 7, 7}));

    // The floor-tab switch is the part's too, kept in the file.
    Shell().Edit3DFlag = 0;
    Tree().AddPartsToListMenu_Click();
    int32_t listed = -1;
    Kxi_GetPartsLayerDispSW(b, &listed);
    EXPECT_EQ(listed, Tree().Item(QStringLiteral("AddPartsToListMenu")).Checked() ? 1 : 0);
    EXPECT_EQ(Shell().Edit3DFlag, 1);
}

// The light's switch is the model's, kept in its file like the part switches above.
TEST_F(TreeCommands, ALightsOnOffSwitchesItAndMarksTheModelChanged) {
    const int32_t light = Kxi_CreateLight();
    Kxi_SetLightName(light, "スポット");
    Tree().NewData_Click();
    const QString key = QStringLiteral("LT%1").arg(light);
    ASSERT_NE(Node(key), nullptr);
    const int32_t before = LIT_MAIN::GetLightSwitch(light);
    ASSERT_EQ(before, 1);
    const struct {
        int32_t lightSwitch;
        const char* text;
    } steps[] = {{0, "スポット(OFF)"}, {1, "スポット(ON)"}};
    for (const auto& step : steps) {
        Select(Node(key));
        Shell().Edit3DFlag = 0;
        Tree().LightOnOffMenu_Click();
        EXPECT_EQ(LIT_MAIN::GetLightSwitch(light), step.lightSwitch);
        EXPECT_EQ(Node(key)->text(0), QString::fromUtf8(step.text));
        EXPECT_EQ(Shell().Edit3DFlag, 1) << "the file keeps the switch: the quit must ask";
    }
}

TEST_F(TreeCommands, SelectClimbsToTheLevelAndSkipsTheRoot) {
    auto& sel = CurrentSelection();
    Select(PartNode(child));
    Tree().PartsSelect_Click();
    EXPECT_EQ(sel.SelectedPart, a) << "the part of the current level that holds it";
    Select(PartNode(0));
    sel.SelectedPart = b;
    Tree().PartsSelect_Click();
    EXPECT_EQ(sel.SelectedPart, b) << "the root selects nothing";
}

TEST_F(TreeCommands, ClipboardBufferKindsLevelsAndDeletes) {
    auto& sel = CurrentSelection();
    Select(PartNode(b));
    Tree().Copy_Click();
    EXPECT_EQ(sel.BufferKind, 2);
    Select(ModelNode(b));
    Select(ModelNode(b)->child(0));
    Tree().Copy_Click();
    EXPECT_EQ(sel.BufferKind, 1);

    // Cutting the current level part makes its parent the level and selects its node.
    sel.LevelPart = child;
    // The level lists follow, as going down a level makes them (the part is no listed layer).
    QW_UICTL::SelectAllocateLayer(child);
    Select(PartNode(child));
    Tree().PartsCut_Click();
    EXPECT_EQ(sel.LevelPart, a);
    EXPECT_EQ(PartNode(child), nullptr);
    EXPECT_EQ(LEV_PRT::SelectedNode(), PartNode(a));
    EXPECT_EQ(Tree().DropHighlight(), PartNode(a));
    EXPECT_EQ(LEV_PRT::NodeImage(PartNode(a)), 7) << "the current level, its model node below";
    EXPECT_EQ(sel.BufferKind, 2);
    EXPECT_TRUE(MainWindow::Menu(QStringLiteral("MoveUpMenu"), 0).Enabled());

    // Pasting it into the current level selects the new part.
    const int32_t before = Kxi_GetChildPartsNum(a);
    Tree().Paste_Click();
    EXPECT_EQ(Kxi_GetChildPartsNum(a), before + 1);
    EXPECT_EQ(sel.SelectedPart, Kxi_GetChildPartsIndex(a, before));
    EXPECT_EQ(Shell().CommandMode, CommandMode::PartSelected);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("貼り付け"));


    // The root is never deleted; a part is hidden from the model and leaves the tree.
    Select(PartNode(0));
    Tree().DeleteMenu_Click();
    EXPECT_NE(PartNode(0), nullptr);
    Select(PartNode(empty));
    Tree().DeleteMenu_Click();
    EXPECT_EQ(PartNode(empty), nullptr);
    EXPECT_EQ(sel.BufferKind, 2);
    EXPECT_EQ(Shell().Edit3DFlag, 1);
}

// A part pasted from the buffer with the tree shown brings its whole branch into the tree: the
// parts below it as well, the pasted part selected.
// A shape deleted in the tree below the selected one of the same model: the selection, the
// program's and the engine's, stays on the shape it was on, now numbered one lower.
TEST_F(TreeCommands, DeletingALowerShapeKeepsTheEnginesSelectionOnTheSelectedShape) {
    const auto& sel = CurrentSelection();
    const int32_t m = Kxi_GetPartsModelIndex(a);
    for (const float x : {3000.0f, 6000.0f}) {
        const int32_t shape = Kxi_CreateShape(m, 2);
        const KxVec3 pos{x, 0, 0}, rot{0, 0, 0}, size{500, 400, 300};
        Kxi_SetShapeOffset(m, shape, &pos, &rot, &size);
        Kxi_FixShape(m, shape);
    }
    auto shapeNode = [this](int32_t number) {
        QTreeWidgetItem* model = ModelNode(a);
        for (int i = 0; model && i < model->childCount(); ++i)
            if (LEV_PRT::NodeKey(model->child(i)).startsWith(QStringLiteral("SH%1_").arg(number)))
                return model->child(i);
        return static_cast<QTreeWidgetItem*>(nullptr);
    };
    auto handleBox = [] {
        KxVec3 lo{}, hi{}, u{}, v{}, w{};
        const int32_t r = Kxi_GetHandleInfo(&lo, &hi, &u, &v, &w);
        return std::vector<float>{float(r), lo.x, lo.y, lo.z, hi.x, hi.y, hi.z};
    };
    Select(ModelNode(a));
    ASSERT_NE(shapeNode(2), nullptr);
    Select(shapeNode(2));
    Tree().PartsSelect_Click();
    ASSERT_EQ(sel.ShapeModel, m);
    ASSERT_EQ(sel.ShapeNumber, 2);
    const std::vector<float> marked = handleBox();
    ASSERT_EQ(marked[0], 0.0f) << "the selected shape has handles";
    Select(ModelNode(a));
    Select(shapeNode(0));
    Tree().DeleteMenu_Click();
    EXPECT_EQ(Kxi_GetShapeNum(m), 2);
    EXPECT_EQ(sel.ShapeNumber, 1);
    EXPECT_EQ(handleBox(), marked) << "the panes mark and move another shape, or none";
}

TEST_F(TreeCommands, APastedPartComesIntoTheTreeWithThePartsBelowIt) {
    auto& sel = CurrentSelection();
    const int32_t grandchild = Kxi_CreateChildParts(child);
    Kxi_SetPartsName(grandchild, "A1a");
    Select(PartNode(a));
    Tree().Copy_Click();
    ASSERT_EQ(sel.BufferKind, 2);
    QW_MAIN::PasteFromBuffer();
    const int32_t pasted = sel.SelectedPart;
    ASSERT_GE(pasted, 0);
    ASSERT_NE(pasted, a);
    ASSERT_EQ(Kxi_GetChildPartsNum(pasted), 1);
    const int32_t below = Kxi_GetChildPartsIndex(pasted, 0);
    ASSERT_EQ(Kxi_GetChildPartsNum(below), 1);
    QTreeWidgetItem* node = PartNode(pasted);
    ASSERT_NE(node, nullptr);
    QTreeWidgetItem* belowNode = PartNode(below);
    ASSERT_NE(belowNode, nullptr) << "the part below the pasted one";
    EXPECT_EQ(belowNode->parent(), node);
    ASSERT_NE(PartNode(Kxi_GetChildPartsIndex(below, 0)), nullptr) << "and the part below that";
    EXPECT_EQ(PartNode(Kxi_GetChildPartsIndex(below, 0))->parent(), belowNode);
}

TEST(PartsList, ColumnsFieldsAndCodePage) {
    using L = ATR_TOTAL::Line;
    EXPECT_EQ(ATR_TOTAL::RemoveCommas(QStringLiteral("12,800")), QStringLiteral("12800"));
    EXPECT_EQ(ATR_TOTAL::FlattenText(QStringLiteral("a,b\r\nc"), 1), QStringLiteral("a b c"));
    EXPECT_EQ(ATR_TOTAL::FlattenText(QStringLiteral("a,b\r\nc"), 2), QStringLiteral("a,b c"));
    EXPECT_EQ(ATR_TOTAL::FlattenText(QStringLiteral("a,b\r\nc"), 0), QStringLiteral("a,b\r\nc"));
    const QString twenty(20, QChar(0x68DA)); // 棚: two bytes each
    EXPECT_EQ(ATR_TOTAL::PadToBytes(twenty, 48), twenty + QString(8, u' '));
    EXPECT_EQ(ATR_TOTAL::PadToBytes(QStringLiteral("12800"), 16), QStringLiteral("12800") + QString(11, u' '));
    const QString longer(30, QChar(0x68DA));
    EXPECT_EQ(ATR_TOTAL::PadToBytes(longer, 48), longer) << "never cut";

    const std::vector<L> lines{{QStringLiteral("棚,大\r\n白"), QStringLiteral("S-1"),
                                QStringLiteral("12,800"), QStringLiteral("備考"), QStringLiteral("2")}};
    QString bad;
    EXPECT_EQ(ATR_TOTAL::CsvBytes(lines, bad).toStdString(),
              acp::Encode("名称,品番,金額,数量\r\n棚 大 白,S-1,12800,2\r\n"));
    EXPECT_TRUE(bad.isEmpty());
    const std::string text = ATR_TOTAL::TextBytes(lines, bad).toStdString();
    const std::string header = acp::Decode(text.substr(0, text.find("\r\n")));
    EXPECT_EQ(QString::fromStdString(header).size(), 48 + 48 + 16 + 144 + 2);
    const std::string row = text.substr(text.find("\r\n") + 2);
    EXPECT_EQ(row.substr(0, 1 + 48), " " + acp::Encode("棚,大 白") + std::string(48 - 8, ' '));
    EXPECT_EQ(row.substr(1 + 48 + 2 + 48 + 2, 16), "12800" + std::string(11, ' '));
    EXPECT_EQ(row.substr(row.size() - 3), "2\r\n");

    // A text the code page cannot hold is named, never written as "?".
    const std::vector<L> odd{{QStringLiteral("Ω椅子😀"), {}, {}, {}, QStringLiteral("1")}};
    EXPECT_TRUE(ATR_TOTAL::CsvBytes(odd, bad).isEmpty());
    EXPECT_EQ(bad, QStringLiteral("😀"));
}

} // namespace

namespace {

class SmallPartDialogs : public Documents {
protected:
    void SetUp() override {
        Documents::SetUp();
        CurrentSelection() = CurrentSelectionState{};
        PRT_ALOC::ResetSelectionKeptValues();
    }
};

TEST_F(SmallPartDialogs, OriginChoiceTwoShiftsTheGeometryAndKeepsThePosition) {
    Kxi_RegDeleteKey("Environment");
    const int32_t part = AddBoxPart("箱");
    const int32_t model = Kxi_GetPartsModelIndex(part);
    // A box from -300 to 500 on X.
    const KxVec3 pos{100, 0, 0}, rot{0, 0, 0}, size{800, 800, 600};
    Kxi_SetShapeOffset(model, 0, &pos, &rot, &size);
    KxVec3 lo{}, hi{};
    Kxi_GetPartsBoundary(part, 2, &lo);
    Kxi_GetPartsBoundary(part, 3, &hi);
    ASSERT_FLOAT_EQ(lo.x, -300);
    ASSERT_FLOAT_EQ(hi.x, 500);
    KxVec3 p0{}, r0{}, s0{};
    Kxi_GetPartsOffset(part, &p0, &r0, &s0);
    ui::ScopedModalRunner runner([](QDialog& d) {
        auto* f = dynamic_cast<Prt_OriginForm*>(&d);
        EXPECT_NE(f, nullptr);
        if (!f)
            return 0;
        for (int16_t i = 0; i < 3; ++i)
            EXPECT_EQ(f->AdjustCombo(i).currentIndex(), 0) << "first use: the centre";
        f->AdjustCombo(0).setCurrentIndex(2);
        f->AdjustCombo(1).setCurrentIndex(2);
        f->AdjustCombo(2).setCurrentIndex(2);
        QTest::mouseClick(f->OKCmd, Qt::LeftButton);
        return 1;
    });
    EXPECT_EQ(Prt_OriginForm::Execute(part), 1);
    KxVec3 sp{}, sr{}, ss{};
    Kxi_GetShapeOffset(model, 0, &sp, &sr, &ss);
    EXPECT_FLOAT_EQ(sp.x, 400) << "moved by +300";
    KxVec3 p1{}, r1{}, s1{};
    Kxi_GetPartsOffset(part, &p1, &r1, &s1);
    EXPECT_FLOAT_EQ(p1.x, p0.x);
    EXPECT_FLOAT_EQ(p1.y, p0.y);
    EXPECT_EQ(RegLong("Environment", "OriginAdjustTypeX"), 2);
    EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("パーツ原点調整"));
    EXPECT_EQ(Prt_OriginForm::Execute(-1), -1);
}

// Previews apply to the model as it stands, so a second one with the same choices moves
// nothing more; Restore and Cancel take them back. Only OK keeps a change, as one undo step,
// and only OK stores the choices.
TEST_F(SmallPartDialogs, OriginPreviewsRestoreAndCancelLeaveOneStepAtMost) {
    enum Act { Preview, Restore, Ok, Cancel };
    struct Case {
        const char* what;
        std::vector<Act> acts;
        float shapeX;  // the shape's X after the dialog
        int steps;     // undo steps the dialog left
        int32_t storedX;
    } cases[] = {
        {"preview, then OK", {Preview, Ok}, 400, 1, 2},
        {"two previews, then OK", {Preview, Preview, Ok}, 400, 1, 2},
        {"preview, restore, OK", {Preview, Restore, Ok}, 400, 1, 2},
        {"preview, then cancel", {Preview, Cancel}, 100, 0, 1},
        {"preview, restore, cancel", {Preview, Restore, Cancel}, 100, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Kxi_RegDeleteKey("Environment");
        SetRegLong("Environment", "OriginAdjustTypeX", 1);
        const int32_t part = AddBoxPart("箱");
        const int32_t model = Kxi_GetPartsModelIndex(part);
        // A box from -300 to 500 on X.
        const KxVec3 pos{100, 0, 0}, rot{0, 0, 0}, size{800, 800, 600};
        Kxi_SetShapeOffset(model, 0, &pos, &rot, &size);
        const int levels = Undo().UndoLevel();
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto* f = dynamic_cast<Prt_OriginForm*>(&d);
            EXPECT_NE(f, nullptr);
            if (!f)
                return 0;
            EXPECT_EQ(f->AdjustCombo(0).currentIndex(), 1) << "the stored choice";
            f->AdjustCombo(0).setCurrentIndex(2);
            for (Act a : c.acts) {
                QPushButton* b = a == Preview ? f->PreviewCmd
                                 : a == Restore ? f->RestoreCmd
                                 : a == Ok      ? f->OKCmd
                                                : f->CancelCmd;
                EXPECT_TRUE(b->isEnabled());
                QTest::mouseClick(b, Qt::LeftButton);
                if (a == Preview || a == Restore) {
                    KxVec3 sp{}, sr{}, ss{};
                    Kxi_GetShapeOffset(model, 0, &sp, &sr, &ss);
                    EXPECT_FLOAT_EQ(sp.x, a == Preview ? 400 : 100);
                    EXPECT_EQ(f->RestoreCmd->isEnabled(), a == Preview);
                }
            }
            return 0;
        });
        EXPECT_EQ(Prt_OriginForm::Execute(part), c.steps == 1 ? 1 : 0);
        KxVec3 sp{}, sr{}, ss{};
        Kxi_GetShapeOffset(model, 0, &sp, &sr, &ss);
        EXPECT_FLOAT_EQ(sp.x, c.shapeX);
        EXPECT_EQ(Undo().UndoLevel(), levels + c.steps);
        EXPECT_EQ(RegLong("Environment", "OriginAdjustTypeX"), c.storedX);
        Kxi_DeleteParts(part);
    }
}

// P and U move the focus to "プレビュー(&P)" and "元に戻す(&U)" from the lists and the buttons,
// each only while that button is enabled; Alt+P presses Preview.
TEST_F(SmallPartDialogs, OriginKeysPAndUMoveTheFocusToEnabledButtons) {
    const int32_t part = AddBoxPart("箱");
    ui::ScopedModalRunner runner([](QDialog& d) {
        auto* f = dynamic_cast<Prt_OriginForm*>(&d);
        EXPECT_NE(f, nullptr);
        if (!f)
            return 0;
        QApplication::setActiveWindow(f);
        struct Row {
            QWidget* focus;
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            QWidget* focusAfter;
        };
        // Undo is disabled until a preview.
        const Row before[] = {
            {&f->AdjustCombo(0), Qt::Key_P, Qt::NoModifier, f->PreviewCmd},
            {&f->AdjustCombo(2), Qt::Key_U, Qt::NoModifier, &f->AdjustCombo(2)},
            {f->OKCmd, Qt::Key_P, Qt::ShiftModifier, f->PreviewCmd},
            {f->CancelCmd, Qt::Key_U, Qt::NoModifier, f->CancelCmd},
        };
        const Row after[] = {
            {&f->AdjustCombo(1), Qt::Key_U, Qt::NoModifier, f->RestoreCmd},
            {f->OKCmd, Qt::Key_U, Qt::ShiftModifier, f->RestoreCmd},
        };
        auto run = [f](const Row& r) {
            SCOPED_TRACE(r.focus->objectName().toStdString() + " key " + char(r.key));
            r.focus->setFocus();
            QTest::keyClick(r.focus, r.key, r.mods);
            EXPECT_EQ(f->focusWidget(), r.focusAfter);
        };
        for (const Row& r : before)
            run(r);
        EXPECT_FALSE(f->RestoreCmd->isEnabled());
        QSignalSpy pressed(f->PreviewCmd, &QPushButton::clicked);
        QTest::keyClick(&f->AdjustCombo(0), Qt::Key_P, Qt::AltModifier);
        EXPECT_TRUE(pressed.count() == 1 || pressed.wait(2000));
        EXPECT_TRUE(f->RestoreCmd->isEnabled()) << "Alt+P previewed";
        for (const Row& r : after)
            run(r);
        EXPECT_TRUE(f->isVisible()) << "no key closed the dialog";
        QTest::mouseClick(f->CancelCmd, Qt::LeftButton);
        return 0;
    });
    EXPECT_EQ(Prt_OriginForm::Execute(part), 0);
}

TEST_F(SmallPartDialogs, DrawTypesLoadAndStoreByListItem) {
    const int32_t part = AddBoxPart("棚");
    struct Case {
        int32_t stored;
        int item;
    };
    for (const Case c : {Case{5, 1}, Case{0, 0}, Case{-1, 2}, Case{-4, 5}, Case{-7, 8}}) {
        Kxi_SetPartsDrawType(part, c.stored, 0);
        Shell().Edit3DFlag = 0;
        int shown = -2;
        QString box;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto* f = dynamic_cast<PartsDrawTypeDialog*>(&d);
            if (!f)
                return 0;
            shown = f->DrawTypeCombo->currentIndex();
            box = f->ColorIndexText->text();
            QTest::mouseClick(f->OKButton, Qt::LeftButton);
            return 1;
        });
        EXPECT_EQ(PartsDrawTypeDialog::Execute(part), -1);
        EXPECT_EQ(shown, c.item) << c.stored;
        if (c.stored > 0) {
            EXPECT_EQ(box, QString::number(c.stored));
        }
        int32_t type = 99;
        Kxi_GetPartsDrawType(part, &type);
        EXPECT_EQ(type, c.stored) << "OK without changes stores the same type";
        EXPECT_EQ(Shell().Edit3DFlag, 0) << "nothing the file keeps has changed";
    }
    // Item 1 with a typed index; the switch off for the whole engine; Cancel changes nothing.
    Kxi_SetPartsDrawTypeEnabled(1);
    Shell().Edit3DFlag = 0;
    {
        ui::ScopedModalRunner runner([](QDialog& d) {
            auto* f = dynamic_cast<PartsDrawTypeDialog*>(&d);
            if (!f)
                return 0;
            f->DrawTypeCombo->setCurrentIndex(1);
            f->ColorIndexText->setText(QStringLiteral("12"));
            f->EnableCheck->setChecked(false);
            QTest::mouseClick(f->OKButton, Qt::LeftButton);
            return 1;
        });
        PartsDrawTypeDialog::Execute(part);
    }
    int32_t type = 0;
    Kxi_GetPartsDrawType(part, &type);
    EXPECT_EQ(type, 12);
    EXPECT_EQ(Kxi_GetPartsDrawTypeEnabled(), 0);
    EXPECT_EQ(Shell().Edit3DFlag, 1) << "the file keeps the part's new type: the quit must ask";
    Shell().Edit3DFlag = 0;
    {
        ui::ScopedModalRunner runner([](QDialog& d) {
            auto* f = dynamic_cast<PartsDrawTypeDialog*>(&d);
            if (!f)
                return 0;
            f->DrawTypeCombo->setCurrentIndex(7);
            f->EnableCheck->setChecked(true);
            QTest::mouseClick(f->CancelButton, Qt::LeftButton);
            return 0;
        });
        EXPECT_EQ(PartsDrawTypeDialog::Execute(part), 0);
    }
    Kxi_GetPartsDrawType(part, &type);
    EXPECT_EQ(type, 12);
    EXPECT_EQ(Kxi_GetPartsDrawTypeEnabled(), 0);
    EXPECT_EQ(Shell().Edit3DFlag, 0);
}

// The draw type dialog's captions, each found by its name.
TEST_F(SmallPartDialogs, TheDrawTypeDialogsCaptionsGoByTheirNames) {
    const int32_t part = AddBoxPart("棚");
    struct Caption {
        const char* name;
        const char* text;
    };
    const Caption captions[] = {{"Label3", "全体設定："},
                                {"Label4", "選択中のパーツに関する設定："},
                                {"Label1", "色の描画方法："},
                                {"Label2", "一時的に色を設定する時の色インデックス："}};
    int seen = 0;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto* f = dynamic_cast<PartsDrawTypeDialog*>(&d);
        if (!f)
            return 0;
        for (const Caption& c : captions) {
            const auto* label = f->findChild<QLabel*>(QString::fromLatin1(c.name));
            EXPECT_NE(label, nullptr) << c.name;
            if (label) {
                EXPECT_EQ(label->text(), QString::fromUtf8(c.text)) << c.name;
                ++seen;
            }
        }
        QTest::mouseClick(f->CancelButton, Qt::LeftButton);
        return 0;
    });
    EXPECT_EQ(PartsDrawTypeDialog::Execute(part), 0);
    EXPECT_EQ(seen, 4);
}

TEST_F(SmallPartDialogs, PartsListLinesAndChoice) {
    EXPECT_EQ(PartsListForm::LineText(7, QStringLiteral("棚")), QStringLiteral("   7 | 棚"));
    EXPECT_EQ(PartsListForm::LineText(12345, QStringLiteral("x")), QStringLiteral("2345 | x"));
    const int32_t a = AddBoxPart("A");
    AddBoxPart("B");
    std::vector<int32_t> listed;
    QStringList lines;
    auto pick = [&](int row, int button, bool dbl) {
        return [&, row, button, dbl](QDialog& d) {
            auto* f = dynamic_cast<PartsListForm*>(&d);
            if (!f)
                return 0;
            listed = f->LineParts;
            lines.clear();
            for (int i = 0; i < f->PartsList->count(); ++i)
                lines << f->PartsList->item(i)->text();
            EXPECT_FALSE(f->Command(1).isEnabled());
            QListWidgetItem* item = f->PartsList->item(row);
            if (!item)
                return 0;
            const QRect r = f->PartsList->visualItemRect(item);
            QTest::mouseClick(f->PartsList->viewport(), Qt::LeftButton, {}, r.center());
            if (dbl)
                QTest::mouseDClick(f->PartsList->viewport(), Qt::LeftButton, {}, r.center());
            if (!dbl)
                QTest::mouseClick(&f->Command(static_cast<int16_t>(button)), Qt::LeftButton);
            return 1;
        };
    };
    {
        ui::ScopedModalRunner runner(pick(1, 1, false));
        const int32_t got = PartsListForm::selectPartsIndex();
        ASSERT_GE(listed.size(), 3u);
        EXPECT_EQ(got, listed[1]);
    }
    EXPECT_EQ(listed.at(0), 0) << "the root first";
    EXPECT_EQ(lines.at(1), PartsListForm::LineText(listed.at(1), QStringLiteral("A")));
    {
        ui::ScopedModalRunner runner(pick(0, 0, false));
        EXPECT_EQ(PartsListForm::selectPartsIndexWithoutRoot(), -1) << "Cancel after a click";
    }
    EXPECT_EQ(listed.at(0), a) << "without the root, the second part first";
    {
        ui::ScopedModalRunner runner(pick(0, 1, true));
        EXPECT_EQ(PartsListForm::selectPartsIndexWithoutRoot(), a) << "a double click is OK";
    }
}

// OK gives the part of the line the list shows selected: a line chosen by the keyboard after a
// click, none when Ctrl with a click took the selection off the clicked line.
TEST_F(SmallPartDialogs, PartsListOkGivesTheSelectedLine) {
    AddBoxPart("A");
    AddBoxPart("B");
    struct Case {
        const char* how;
        Qt::Key key;               // pressed after the click on the first line
        Qt::KeyboardModifiers mod; // of a second click on the first line
        int row;                   // the line whose part OK gives, -1 none
    } cases[] = {
        {"Down after the click", Qt::Key_Down, Qt::NoModifier, 1},
        {"Ctrl with a second click", Qt::Key_unknown, Qt::ControlModifier, -1},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> listed;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto* f = dynamic_cast<PartsListForm*>(&d);
            if (!f)
                return 0;
            listed = f->LineParts;
            const QPoint first = f->PartsList->visualItemRect(f->PartsList->item(0)).center();
            QTest::mouseClick(f->PartsList->viewport(), Qt::LeftButton, {}, first);
            if (c.key != Qt::Key_unknown)
                QTest::keyClick(f->PartsList, c.key);
            if (c.mod != Qt::NoModifier)
                QTest::mouseClick(f->PartsList->viewport(), Qt::LeftButton, c.mod, first);
            QTest::mouseClick(&f->Command(1), Qt::LeftButton);
            return 1;
        });
        const int32_t got = PartsListForm::selectPartsIndex();
        ASSERT_GE(listed.size(), 3u) << c.how;
        EXPECT_EQ(got, c.row < 0 ? -1 : listed[size_t(c.row)]) << c.how;
    }
}

} // namespace

namespace {
TEST(PartLights, ColourListEntriesAsRedGreenBlue) {
    struct Case {
        int32_t index, r, g, b;
    };
    for (const Case c : {Case{0, 238, 192, 128}, Case{3, 245, 128, 64}, Case{7, 235, 230, 192},
                         Case{8, 255, 255, 255}, Case{10, 179, 204, 235}, Case{14, 51, 51, 255}}) {
        const int32_t w = PRT_ALOC::LightColorFromIndex(c.index);
        EXPECT_EQ(w & 0xFF, c.r) << c.index;
        EXPECT_EQ((w >> 8) & 0xFF, c.g) << c.index;
        EXPECT_EQ((w >> 16) & 0xFF, c.b) << c.index;
    }
    EXPECT_EQ(PRT_ALOC::LightColorFromIndex(15), -1);
    EXPECT_EQ(PRT_ALOC::LightColorFromIndex(-1), -1);
}
} // namespace

namespace {
TEST(PartLights, LightControlsFollowTheSwitchKindAndRadiation) {
    Prt_3DTXParamSetForm& f = Prt_3DTXParamSetForm::Instance();
    f.Load();
    struct Case {
        int16_t enabled;
        bool line, spot;
        bool name, length, spotAngle;
    };
    for (const Case c : {Case{-1, true, true, true, true, true}, Case{-1, false, false, true, false, false},
                         Case{-1, true, false, true, true, false}, Case{0, true, true, false, false, false},
                         Case{1, true, true, true, false, false}}) {
        f.LightKndOpt(c.line ? 1 : 0).setChecked(true);
        f.LightRadioCmb->setCurrentIndex(c.spot ? 1 : 0);
        PRT_ALOC::EnableLightControls(c.enabled);
        const std::string what = std::to_string(c.enabled) + (c.line ? " line" : " point") +
                                 (c.spot ? " spot" : " all round");
        EXPECT_EQ(f.LightChk->isChecked(), c.enabled != 0) << what;
        EXPECT_EQ(f.LightNameText->isEnabled(), c.name) << what;
        EXPECT_EQ(f.LengthText->isEnabled(), c.length) << what;
        EXPECT_EQ(f.LightRadioSld(1).isEnabled(), c.spotAngle) << what;
        EXPECT_EQ(f.LightLbl(9).isEnabled(), c.spotAngle) << what;
    }
    // The colour list's entry shows as its colour word; "ユーザ設定" leaves the caption alone.
    f.LightColorCmb->setCurrentIndex(8);
    f.LightColorCmb_Click();
    EXPECT_EQ(f.LightColorLabel->text(), QString::number(0xFFFFFF));
    f.LightColorCmb->setCurrentIndex(15);
    f.LightColorCmb_Click();
    EXPECT_EQ(f.LightColorLabel->text(), QString::number(0xFFFFFF));
    f.UnloadWithMode(vbFormCode, false);
}
} // namespace
