// The tree's property commands by node kind, for the nodes whose dialogs other work opens: the
// sensors make the part the current level with command mode 13 and take the tree out of the
// top band, the routes and link files set and keep the selected part, the motion node selects
// the model's part and no shape, the texture and colour nodes work on their shape.
#include "../documents/DocsFixture.h"

#include "animation/ScheduleForm.h"
#include "materials/COL_MAIN.h"
#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/Lev_WindowForm.h"
#include "parts/PartAnimations.h"
#include "parts/PartsState.h"
#include "parts/Viw_EasyForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "view/qw_main/redraw.h"

#include <qtforms/MenuItem.h>
#include <qtforms/RunModal.h>

#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace tessaline;
using namespace tessaline::testing_docs;

namespace {

class NodeCommands : public Documents {
protected:
    void SetUp() override {
        Documents::SetUp();
        CurrentSelection() = CurrentSelectionState{};
        PRT_ALOC::ResetSelectionKeptValues();
        // Sensors, routes, motions, textures and colours are listed.
        for (int i = 0; i < 10; ++i)
            SetRegLong("Environment", ("LevItemVisible" + std::to_string(i)).c_str(),
                       i == 1 || i == 2 || i == 4 || i == 8 || i == 9 ? -1 : 0);
        door = AddBoxPart("ドア");
        other = AddBoxPart("棚");
        model = Kxi_GetPartsModelIndex(door);
        const KxVec3 c{0, 0, 0}, e{100, 100, 100};
        Kxi_AddSensor(door, 0, "s", &c, &e, 1, door);
        Kxi_addActionRoute(door, other);
        Kxi_CreateNewAction(model);
        Kxi_SetActionNum(model, 2);
        const KxVec3 p0{0, 0, 0}, r0{0, 0, 0}, s0{1, 1, 1}, r1{0, 0, 90};
        Kxi_SetActionOffset(model, 0, 0, &p0, &r0, &s0);
        Kxi_SetActionOffset(model, 1, 2, &p0, &r1, &s0);
        Kxi_SetShapeColor(model, 0, Kxi_CreateColor());
        MainWindow::RunMenuCommand(QStringLiteral("PartsLevelViewMenu"));
        ASSERT_TRUE(Lev_WindowForm::IsLoaded());
        QTreeWidgetItem* part = LEV_PRT::NodeByKey(QStringLiteral("P%1").arg(door));
        ASSERT_NE(part, nullptr);
        for (int i = 0; i < part->childCount(); ++i)
            if (LEV_PRT::NodeKey(part->child(i)).startsWith(u'M'))
                Tree().TV_NodeClick(part->child(i));
    }
    void TearDown() override {
        Viw_EasyForm::CloseWindow();
        Lev_WindowForm::CloseWindow();
        Documents::TearDown();
    }
    static Lev_WindowForm& Tree() { return Lev_WindowForm::Instance(); }
    static QTreeWidgetItem* Starting(const QString& prefix) {
        for (QTreeWidgetItemIterator it(Tree().TV); *it; ++it)
            if (LEV_PRT::NodeKey(*it).startsWith(prefix))
                return *it;
        return nullptr;
    }
    static void Properties(QTreeWidgetItem* node) {
        ASSERT_NE(node, nullptr);
        Tree().TV_NodeClick(node);
        Tree().PartsAttri_Click();
    }
    static bool Topmost() { return Tree().windowFlags().testFlag(Qt::WindowStaysOnTopHint); }
    int32_t door = -1, other = -1, model = -1;
};

TEST_F(NodeCommands, TheSensorNodeMakesItsPartTheLevel) {
    ASSERT_TRUE(Topmost());
    Properties(Starting(QStringLiteral("FP")));
    EXPECT_EQ(CurrentSelection().LevelPart, door);
    EXPECT_EQ(Shell().CommandMode, CommandMode::SensorDefinition);
    EXPECT_FALSE(Topmost()) << "the sensor dialog stands over the tree";
}

TEST_F(NodeCommands, RoutesMotionsAndLinkFilesSetTheSelectionTheirDialogsUse) {
    auto& sel = CurrentSelection();
    // The route and link-file dialogs are modal: each is answered with Cancel, noting the part
    // it was opened for.
    std::vector<std::pair<QString, int32_t>> opened;
    ui::ScopedModalRunner cancel([&](QDialog& d) {
        opened.emplace_back(d.objectName(), sel.SelectedPart);
        return 2;
    });
    Properties(Starting(QStringLiteral("RP")));
    EXPECT_EQ(sel.SelectedPart, door);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::make_pair(QStringLiteral("RouteForm"), door));

    sel.SelectedPart = other;
    sel.ShapeModel = model;
    sel.ShapeNumber = 0;
    Properties(Starting(QStringLiteral("CM")));
    EXPECT_EQ(sel.SelectedPart, door) << "the part that holds the model";
    EXPECT_EQ(sel.ShapeModel, -1);
    EXPECT_EQ(sel.ShapeNumber, -1);
    ASSERT_TRUE(ScheduleForm::IsLoaded()) << "the timeline opens on the motion";
    EXPECT_EQ(ScheduleForm::Instance().EditPart, door);
    ScheduleForm::CloseWindow();
    ASSERT_FALSE(ScheduleForm::IsLoaded());

    // "動作設定" leaves the selected shape alone.
    sel.ShapeModel = model;
    sel.ShapeNumber = 0;
    sel.SelectedPart = other;
    Tree().TV_NodeClick(Starting(QStringLiteral("M")));
    Tree().ModelActionMenu_Click();
    EXPECT_EQ(sel.SelectedPart, door);
    EXPECT_EQ(sel.ShapeModel, model);
    EXPECT_TRUE(ScheduleForm::IsLoaded());
    ScheduleForm::CloseWindow();

    // "リンクファイルの設定(&O)" gives the dialog the model's first part, then takes it back.
    sel.SelectedPart = other;
    Tree().TV_NodeClick(Starting(QStringLiteral("M")));
    Tree().SetObjectMenu_Click();
    EXPECT_EQ(sel.SelectedPart, other);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], std::make_pair(QStringLiteral("Run_ObjectRelSetForm"), door));
}

// Without the animation folder's dialogs the tree's commands still set the selection and give
// it back, but open nothing and leave the command mode as it was.
TEST_F(NodeCommands, TheMotionCommandsSkipTheDialogsTheyAreNotGiven) {
    auto& sel = CurrentSelection();
    struct Restore {
        parts::AnimationDialogs kept = parts::AnimationDialogsTable();
        ~Restore() { parts::AnimationDialogsTable() = kept; }
    } restore;
    parts::AnimationDialogsTable() = parts::AnimationDialogs{};
    std::vector<QString> opened;
    ui::ScopedModalRunner cancel([&](QDialog& d) {
        opened.push_back(d.objectName());
        return 2;
    });
    const CommandMode mode = Shell().CommandMode;

    Properties(Starting(QStringLiteral("RP")));
    EXPECT_EQ(sel.SelectedPart, door);
    sel.SelectedPart = other;
    Tree().TV_NodeClick(Starting(QStringLiteral("M")));
    Tree().SetObjectMenu_Click();
    EXPECT_EQ(sel.SelectedPart, other);
    Properties(Starting(QStringLiteral("CM")));
    EXPECT_EQ(sel.SelectedPart, door);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(ScheduleForm::IsLoaded());
    EXPECT_EQ(Shell().CommandMode, mode);

    // Given back, the route dialog opens again.
    parts::AnimationDialogsTable() = restore.kept;
    Properties(Starting(QStringLiteral("RP")));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QStringLiteral("RouteForm"));
}

TEST_F(NodeCommands, ColourAndTextureCommandsWorkOnTheirShape) {
    auto& sel = CurrentSelection();
    QTreeWidgetItem* colour = Starting(QStringLiteral("SCSH0_"));
    ASSERT_NE(colour, nullptr);
    // The colour node opens the colour editor (command mode 8 while it is open) on the shape's
    // colour; cancelled, it leaves the mode of what is selected.
    int shown = 0;
    {
        ui::ScopedModalRunner editor([&](QDialog& d) {
            ++shown;
            EXPECT_EQ(d.objectName(), QStringLiteral("Col_MainForm2"));
            EXPECT_EQ(Shell().CommandMode, CommandMode::MaterialDialog);
            d.findChild<QPushButton*>(QStringLiteral("CancelCmd"))->click();
            return 0;
        });
        Properties(colour);
    }
    EXPECT_EQ(shown, 1);
    const bool shape = sel.ShapeModel != -1 && sel.ShapeNumber != -1;
    EXPECT_EQ(Shell().CommandMode, shape                    ? CommandMode::ShapeSelected
                                   : sel.SelectedPart != -1 ? CommandMode::PartSelected
                                                            : CommandMode::Select);
    EXPECT_EQ(Parts().TreeNodeDragActive, 0);

    // The texture command selects the shape for its dialog, and clears it after.
    Shell().CommandMode = CommandMode::Idle;
    Tree().TV_NodeClick(Starting(QStringLiteral("SH0_")));
    int textureDialogs = 0;
    {
        ui::ScopedModalRunner dialog([&](QDialog& d) {
            ++textureDialogs;
            EXPECT_EQ(d.objectName(), QStringLiteral("Tex_MainProForm"));
            EXPECT_EQ(Shell().CommandMode, CommandMode::MaterialDialog);
            EXPECT_NE(sel.ShapeModel, -1) << "the dialog works on the node's shape";
            d.findChild<QPushButton*>(QStringLiteral("CancelCmd"))->click();
            return 0;
        });
        Tree().SetTextureMenu_Click();
    }
    EXPECT_EQ(textureDialogs, 1);
    EXPECT_EQ(sel.ShapeModel, -1) << "cleared once the dialog closed";

    // With a shape dialog open the colour command stays out.
    sel.OpenShapeDialog = 1;
    Shell().CommandMode = CommandMode::Idle;
    Tree().TV_NodeClick(Starting(QStringLiteral("SH0_")));
    Tree().SetColorMenu_Click();
    EXPECT_EQ(Shell().CommandMode, CommandMode::Idle);
    sel.OpenShapeDialog = -1;
}

TEST_F(NodeCommands, GroupNodesAndTheCurrentViewFollowTheirRows) {
    const CommandMode before = Shell().CommandMode;
    int groups = 0;
    for (const char* key : {"LT", "LP", "WP"})
        if (QTreeWidgetItem* n = LEV_PRT::NodeByKey(QString::fromLatin1(key))) {
            Properties(n);
            ++groups;
        }
    ASSERT_GT(groups, 0);
    EXPECT_EQ(Shell().CommandMode, before) << "group nodes do nothing";
    // The current view's node opens the numeric viewpoint dialog: command mode 7.
    Properties(LEV_PRT::NodeByKey(QStringLiteral("LP-1")));
    EXPECT_EQ(Shell().CommandMode, CommandMode::ViewpointDialog);
}

} // namespace
