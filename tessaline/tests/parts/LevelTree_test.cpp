// The parts tree: listings into nodes (fixture files and the engine's own), the marks of the
// current level and the selection, the shape nodes of a model, the menus per node kind, the
// refill after an undo, the display items dialog and the window's topmost and close rules.
#include "../documents/DocsFixture.h"

#include "channel/CommandForm_requests.h"
#include "documents/MainWindow_docs.h"
#include "documents/SendMailForm.h"
#include "lighting/LIT_MAIN.h"
#include "materials/MaterialForms.h"
#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/Lev_ItemSelectForm.h"
#include "parts/Lev_WindowForm.h"
#include "parts/MainWindow_editcmds.h"
#include "parts/MainWindow_parts.h"
#include "parts/PartServices.h"
#include "parts/PartsState.h"
#include "parts/Prt_NameForm.h"
#include "parts/Viw_EasyForm.h"
#include "parts/QW_MAIN_editsteps.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_floorlists.h"
#include "ui/QW_UICTL_openforms.h"
#include "ui/UiState.h"

#include <qtforms/MenuItem.h>
#include <qtforms/RunModal.h>
#include <tlos/acp.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>
#include <string>
#include <vector>

using namespace tessaline;
using namespace tessaline::testing_docs;

namespace {

class LevelTree : public Documents {
protected:
    void SetUp() override {
        Documents::SetUp();
        CurrentSelection() = CurrentSelectionState{};
        PRT_ALOC::ResetSelectionKeptValues();
        Parts().ItemVisible.fill(0);
    }
    void TearDown() override {
        Lev_WindowForm::CloseWindow();
        Documents::TearDown();
    }
    static Lev_WindowForm& OpenTree() {
        MainWindow::RunMenuCommand(QStringLiteral("PartsLevelViewMenu"));
        return Lev_WindowForm::Instance();
    }
    // Writes the listing as the engine would (CP932, CR LF) and builds the whole tree from it.
    static void BuildFrom(const std::string& utf8) {
        QFile f(LEV_PRT::LevelFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray::fromStdString(acp::Encode(utf8)));
        f.close();
        Parts().ModelNodeCount = 0;
        LEV_PRT::ReadLevelFile();
        int16_t full = -1, under = 1;
        LEV_PRT::BuildLevelTree(full, under);
    }
    // "KEY<PARENT:TEXT#IMAGE" for every node, in the order the nodes were added.
    static std::vector<std::string> Nodes() {
        std::vector<std::string> out;
        for (int16_t i = 1; i <= LEV_PRT::NodeCount(); ++i) {
            const QTreeWidgetItem* n = LEV_PRT::Node(i);
            out.push_back((LEV_PRT::NodeKey(n) + u'<' + LEV_PRT::NodeKey(n->parent()) + u':' +
                           n->text(0) + u'#' + QString::number(LEV_PRT::NodeImage(n)))
                              .toStdString());
        }
        return out;
    }
    static QTreeWidgetItem* Select(const QString& key) {
        QTreeWidgetItem* n = LEV_PRT::NodeByKey(key);
        if (n)
            Lev_WindowForm::Instance().TV_NodeClick(n);
        return n;
    }
    static int16_t Image(const QString& key) { return LEV_PRT::NodeImage(LEV_PRT::NodeByKey(key)); }
    static MenuItem& Item(const char* name) {
        return Lev_WindowForm::Instance().Item(QString::fromLatin1(name));
    }
};

// The top-level scene nodes that follow every full fill on the new document's scene: its
// lights (the default one and the two fill lights a new document sets), the current camera
// and the paths.
std::vector<std::string> WithScene(std::vector<std::string> nodes) {
    for (const char* n : {"LT<:光源#49", "LT0<LT:", "LT1<LT:補助光源(ON)#49", "LT2<LT:補助光源2(ON)#50",
                          "LP<:視点#47", "LP-1<LP:", "WP<:軌跡#48"})
        nodes.emplace_back(n);
    return nodes;
}

TEST_F(LevelTree, FixtureListingsBecomeNodes) {
    OpenTree();
    // The default light and the current camera are the engine's own; their texts vary.
    auto strip = [](std::vector<std::string> v) {
        for (auto& s : v)
            if (s.rfind("LT0<", 0) == 0 || s.rfind("LP-1<", 0) == 0)
                s = s.substr(0, s.find(':') + 1);
        return v;
    };
    struct Case {
        const char* name;
        std::string listing;
        std::vector<std::string> nodes;
    } cases[] = {
        {"root only", "P-1|P0|room|0\r\n", WithScene({"P0<:room#1"})},
        {"parts and a model, CP932 names",
         "P-1|P0|家|1\r\nP0|P2|ドア|1\r\nP2|P5|扉|0\r\nP5|M7|枠|0\r\n",
         WithScene({"P0<:家#1", "P2<P0:ドア#3", "P5<P2:扉#2", "M7_0<P5:枠[7]#4"})},
        {"blanks around the fields, a child flag with trailing text",
         "P-1 | P0 | room | 0\r\nP0|P3| 棚 | 1x\r\n",
         WithScene({"P0<:room#1", "P3<P0:棚#3"})},
        {"short lines, unknown parents and repeated keys are skipped",
         "P-1|P0|room|0\r\nP0|P2\r\nP9|P3|lost|0\r\nP0|P4|kept|0\r\nP0|P4|again|0\r\n||\r\n"
         "P0|P6|half",
         WithScene({"P0<:room#1", "P4<P0:kept#2"})},
        {"no listing at all", "", WithScene({})},
    };
    for (const Case& c : cases) {
        BuildFrom(c.listing);
        EXPECT_EQ(strip(Nodes()), c.nodes) << c.name;
    }
    // The model counter gives every non-part line its own suffix.
    BuildFrom("P-1|P0|r|1\r\nP0|P1|a|0\r\nP1|M3|m|0\r\nP1|X9|other|0\r\n");
    EXPECT_NE(LEV_PRT::NodeByKey(QStringLiteral("M3_0")), nullptr);
    EXPECT_NE(LEV_PRT::NodeByKey(QStringLiteral("X9_1")), nullptr);
    EXPECT_EQ(Parts().ModelNodeCount, 2);
}

TEST_F(LevelTree, AListingPastTheCountersStopsTheFill) {
    OpenTree();
    std::string listing = "P-1|P0|r|1\r\n";
    for (int i = 1; i <= 33000; ++i)
        listing += "P0|P" + std::to_string(i) + "|n|0\r\n";
    BuildFrom(listing);
    EXPECT_LE(LEV_PRT::NodeCount(), 32767);
    EXPECT_GT(LEV_PRT::NodeCount(), 32000);
}

// A model of the engine: a desk with a box and a ball, a second user of its model (a link), a
// hidden part, a shelf with a child, a light, a registered view and walk paths.
struct Room {
    int32_t desk, twin, hidden, shelf, inner, model;
};
Room MakeRoom() {
    Room r{};
    r.desk = AddBoxPart("机");
    r.model = Kxi_GetPartsModelIndex(r.desk);
    Kxi_SetModelName(r.model, "机の形");
    Kxi_SetShapeName(r.model, 0, "box");
    const int32_t ball = Kxi_CreateShape(r.model, 1);
    Kxi_SetShapeName(r.model, ball, "ball");
    r.twin = Kxi_CreateChildParts(0);
    Kxi_SetPartsName(r.twin, "机2");
    Kxi_AddModel(r.twin, r.model);
    r.hidden = AddBoxPart("隠し");
    Kxi_SetPartsDisp(r.hidden, 0);
    r.shelf = AddBoxPart("棚");
    r.inner = Kxi_CreateChildParts(r.shelf);
    Kxi_SetPartsName(r.inner, "引出し");
    return r;
}

TEST_F(LevelTree, TheEngineListingGivesPartsModelsLinksAndSceneNodes) {
    const Room r = MakeRoom();
    const int32_t light = Kxi_CreateLight();
    Kxi_SetLightName(light, "スポット");
    Kxi_SetLightSwitch(light, 0);
    const int32_t view = Kxi_CreateView(1);
    OpenTree();
    const QString m = QString::number(r.model);
    QTreeWidgetItem* modelNode = LEV_PRT::Node(LEV_PRT::FindPartsNode(1, r.model));
    ASSERT_NE(modelNode, nullptr);
    EXPECT_EQ(LEV_PRT::NodeKey(modelNode->parent()), QStringLiteral("P%1").arg(r.desk));
    EXPECT_EQ(modelNode->text(0), QStringLiteral("机の形[%1]").arg(m));
    // The placeholder lets the model expand; the shapes come when it is selected.
    ASSERT_EQ(modelNode->childCount(), 1);
    EXPECT_EQ(LEV_PRT::NodeKey(modelNode->child(0)), QStringLiteral("SH0_") + m);
    // The second user of the model shows a link with nothing below it.
    QTreeWidgetItem* twin = LEV_PRT::NodeByKey(QStringLiteral("P%1").arg(r.twin));
    ASSERT_NE(twin, nullptr);
    ASSERT_EQ(twin->childCount(), 1);
    EXPECT_TRUE(LEV_PRT::NodeKey(twin->child(0)).startsWith(u'&' + m + u'_'));
    EXPECT_EQ(twin->child(0)->text(0), QStringLiteral("リンク[%1]").arg(m));
    EXPECT_EQ(twin->child(0)->childCount(), 0);
    EXPECT_EQ(Image(QStringLiteral("P%1").arg(r.hidden)), 19);
    EXPECT_EQ(Image(QStringLiteral("P%1").arg(r.shelf)), 3);
    EXPECT_EQ(LEV_PRT::NodeByKey(QStringLiteral("P%1").arg(r.inner))->parent(),
              LEV_PRT::NodeByKey(QStringLiteral("P%1").arg(r.shelf)));
    EXPECT_EQ(LEV_PRT::NodeByKey(QStringLiteral("LT%1").arg(light))->text(0),
              QStringLiteral("スポット(OFF)"));
    EXPECT_NE(LEV_PRT::NodeByKey(QStringLiteral("LP%1").arg(view)), nullptr);
    // The fill selects the root and marks it as the current level.
    EXPECT_EQ(LEV_PRT::SelectedNode(), LEV_PRT::Node(1));
    EXPECT_EQ(Image(QStringLiteral("P0")), 7);

    // Selecting the model node puts its shapes in place of the placeholder.
    Select(LEV_PRT::NodeKey(modelNode));
    ASSERT_EQ(modelNode->childCount(), 2);
    EXPECT_EQ(modelNode->child(0)->text(0), QStringLiteral("box(0)"));
    EXPECT_EQ(LEV_PRT::NodeImage(modelNode->child(0)), 22);
    EXPECT_EQ(modelNode->child(1)->text(0), QStringLiteral("ball(1)"));
    EXPECT_EQ(LEV_PRT::NodeImage(modelNode->child(1)), 21);
    // The selected shape is highlighted when its model node is built again.
    CurrentSelection().ShapeModel = r.model;
    CurrentSelection().ShapeNumber = 1;
    LEV_PRT::RefreshShapeNodes();
    EXPECT_EQ(LEV_PRT::NodeImage(modelNode->child(1)), 34);
    EXPECT_EQ(LEV_PRT::Node(LEV_PRT::FindShapeNode(r.model, 1)), modelNode->child(1));
    EXPECT_EQ(LEV_PRT::FindShapeNode(r.model, 5), -1);
    LEV_PRT::ClearNodeHighlight();
    EXPECT_EQ(LEV_PRT::NodeImage(modelNode->child(1)), 21);
}

// Whether `text` reads as `pattern`, in which each "*" stands for any run of characters.
bool Matches(const std::string& pattern, const std::string& text) {
    size_t at = 0, from = 0;
    bool first = true;
    while (true) {
        const size_t star = pattern.find('*', from);
        const std::string piece = pattern.substr(from, star - from);
        if (first) {
            if (text.compare(0, piece.size(), piece) != 0)
                return false;
            at = piece.size();
            first = false;
        } else if (star == std::string::npos) {
            return text.size() >= at + piece.size() &&
                   text.compare(text.size() - piece.size(), piece.size(), piece) == 0;
        } else {
            const size_t found = text.find(piece, at);
            if (found == std::string::npos)
                return false;
            at = found + piece.size();
        }
        if (star == std::string::npos)
            return at == text.size();
        from = star + 1;
    }
}

// A texture of a small picture file in the folder, -1 when it cannot be made.
int32_t WoodTexture(const QTemporaryDir& dir) {
    const QString file = dir.filePath(QStringLiteral("wood.bmp"));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkYellow);
    if (!dir.isValid() || !picture.save(file))
        return -1;
    return Kxi_CreateTexture(QFile::encodeName(file).constData());
}

// A selected model node lists each shape's texture and colour nodes as the display items say
// (a shape without a texture of its own gets the plain "ﾃｸｽﾁｬ" node over its face groups'), and
// while a multiple selection exists, the group's shapes follow the model's own, numbered on and
// marked as selected.
TEST_F(LevelTree, ShapeItemsFollowTheDisplayItemsAndTheGroupsShapesContinueTheNumbering) {
    const Room r = MakeRoom();
    QTemporaryDir dir;
    const int32_t texture = WoodTexture(dir);
    ASSERT_GE(texture, 0);
    ASSERT_GE(Kxi_GetPrimitiveListNum(r.model, 0), 2);
    ASSERT_GE(Kxi_GetPrimitiveListNum(r.model, 1), 1);
    Kxi_SetShapeTexture(r.model, 0, texture);
    Kxi_SetPrimitiveTexture(r.model, 0, 1, texture);
    Kxi_SetPrimitiveTexture(r.model, 1, 0, texture);
    Kxi_SetShapeColor(r.model, 0, 0);
    const int32_t group = Kxi_CreateChildParts(0);
    const int32_t groupModel = Kxi_CreateModel();
    Kxi_AddModel(group, groupModel);
    Kxi_SetShapeName(groupModel, Kxi_CreateShape(groupModel, 2), "lid");

    const QString m = QString::number(r.model);
    struct Case {
        const char* what;
        bool textures, colours, grouped;
        std::vector<std::string> shapeNodes; // "KEY:TEXT#IMAGE" below the model node, in order
    } cases[] = {
        {"no items", false, false, false, {"SH0_:box(0)#22", "SH1_:ball(1)#21"}},
        {"textures and colours",
         true,
         true,
         false,
         {"SH0_:box(0)#22", "ST0SH0_:ﾃｸｽﾁｬ - *#17", "ST2SH0_:ﾃｸｽﾁｬ[*]-*#17", "SCSH0_:色 - *#18",
          "SH1_:ball(1)#21", "ST0SH1_:ﾃｸｽﾁｬ#17", "ST1SH1_:ﾃｸｽﾁｬ[*]-*#17", "SCSH1_:色 - *#18"}},
        {"a multiple selection", false, false, true,
         {"SH0_:box(0)#22", "SH1_:ball(1)#21", "SH2_:lid(2)#35"}},
    };
    OpenTree();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Parts().ItemVisible[8] = c.textures ? -1 : 0;
        Parts().ItemVisible[9] = c.colours ? -1 : 0;
        CurrentSelection().GroupPart = c.grouped ? group : -1;
        QTreeWidgetItem* modelNode = LEV_PRT::Node(LEV_PRT::FindPartsNode(1, r.model));
        ASSERT_NE(modelNode, nullptr);
        const QString K = LEV_PRT::NodeKey(modelNode);
        Select(K);
        std::vector<std::string> shown;
        QTreeWidgetItemIterator it(modelNode);
        for (++it; *it && (*it)->parent(); ++it) {
            const QTreeWidgetItem* n = *it;
            const QTreeWidgetItem* up = n;
            while (up && up != modelNode)
                up = up->parent();
            if (!up)
                break;
            QString key = LEV_PRT::NodeKey(n);
            key.replace(K, QString());
            shown.push_back((key + u':' + n->text(0) + u'#' + QString::number(LEV_PRT::NodeImage(n)))
                                .toStdString());
        }
        ASSERT_EQ(shown.size(), c.shapeNodes.size()) << ::testing::PrintToString(shown);
        for (size_t i = 0; i < shown.size(); ++i)
            EXPECT_TRUE(Matches(c.shapeNodes[i], shown[i])) << shown[i] << " is not " << c.shapeNodes[i];
    }
    CurrentSelection().GroupPart = -1;
}

TEST_F(LevelTree, MarksFollowTheLevelAndTheSelection) {
    const Room r = MakeRoom();
    OpenTree();
    const QString desk = QStringLiteral("P%1").arg(r.desk), shelf = QStringLiteral("P%1").arg(r.shelf);
    const QString inner = QStringLiteral("P%1").arg(r.inner);
    struct Case {
        int32_t level, part;
        std::vector<std::pair<QString, int16_t>> images;
    } cases[] = {
        // The root as the level shows 7; a selected part with child nodes 8.
        {0, r.desk, {{QStringLiteral("P0"), 7}, {desk, 8}}},
        // The mark moves: the old level goes back to the image of a part with child nodes.
        {r.shelf, r.inner, {{QStringLiteral("P0"), 3}, {shelf, 7}, {inner, 6}}},
        // The level is also the selected part: the selection's image wins.
        {r.shelf, r.shelf, {{shelf, 8}}},
        // -1 and -1 only take the current-level mark away.
        {-1, -1, {{shelf, 3}}},
        // A hidden part shows 19 whatever it is marked as.
        {r.hidden, -1, {{QStringLiteral("P%1").arg(r.hidden), 19}}},
    };
    for (const Case& c : cases) {
        LEV_PRT::MarkCurrentLevelNodes(c.level, c.part);
        for (const auto& [key, image] : c.images)
            EXPECT_EQ(Image(key), image) << key.toStdString() << " at " << c.level << "/" << c.part;
    }
    // A part node removed, its parent loses its child image; the root keeps its own.
    LEV_PRT::RemovePartsNode(r.inner);
    EXPECT_EQ(LEV_PRT::NodeByKey(inner), nullptr);
    EXPECT_EQ(Image(shelf), 3) << "the shelf still lists its model";
    LEV_PRT::RemovePartsNode(12345);
    EXPECT_EQ(LEV_PRT::GetChildRelation(0, r.desk), -1);
    EXPECT_EQ(LEV_PRT::GetChildRelation(r.desk, r.desk), 0);
    EXPECT_EQ(LEV_PRT::GetChildRelation(0, r.inner), 1);
}

// What the tree's commands read from the selected node: the level that lists it (a part node its
// parent part, a model node its part, a shape node and the items below it the part of its model,
// the root and the scene nodes 0), the number it names (a shape node and its items the model)
// and, for a shape node only, the shape number.
TEST_F(LevelTree, TheSelectedNodeNamesItsLevelItsNumberAndItsShape) {
    // A model made first, so that the room's model number differs from every shape number.
    Kxi_CreateModel();
    Kxi_CreateModel();
    const Room r = MakeRoom();
    ASSERT_GT(r.model, 1);
    QTemporaryDir dir;
    const int32_t texture = WoodTexture(dir);
    ASSERT_GE(texture, 0);
    Kxi_SetShapeTexture(r.model, 1, texture);
    const int32_t light = Kxi_CreateLight();
    OpenTree();
    Parts().ItemVisible[8] = -1;
    QTreeWidgetItem* modelNode = LEV_PRT::Node(LEV_PRT::FindPartsNode(1, r.model));
    ASSERT_NE(modelNode, nullptr);
    const QString K = LEV_PRT::NodeKey(modelNode);
    Select(K);
    struct Case {
        QString key;
        int32_t level, index, shape;
    } const cases[] = {
        {QStringLiteral("P0"), 0, 0, -1},
        {QStringLiteral("P%1").arg(r.shelf), 0, r.shelf, -1},
        {QStringLiteral("P%1").arg(r.inner), r.shelf, r.inner, -1},
        {K, r.desk, r.model, -1},
        {QStringLiteral("SH1_") + K, r.desk, r.model, 1},
        {QStringLiteral("SH0_") + K, r.desk, r.model, 0},
        {QStringLiteral("ST0SH1_") + K, r.desk, r.model, -1},
        {QStringLiteral("LT%1").arg(light), 0, 0, -1},
        {QStringLiteral("LP"), 0, 0, -1},
    };
    for (const Case& c : cases) {
        QTreeWidgetItem* n = LEV_PRT::NodeByKey(c.key);
        ASSERT_NE(n, nullptr) << c.key.toStdString();
        LEV_PRT::SelectNode(n);
        ASSERT_EQ(LEV_PRT::SelectedNode(), n) << c.key.toStdString();
        EXPECT_EQ(LEV_PRT::GetSelectedNodeLevel(), c.level) << c.key.toStdString();
        EXPECT_EQ(LEV_PRT::GetSelectedNodeIndex(), c.index) << c.key.toStdString();
        EXPECT_EQ(LEV_PRT::GetSelectedShapeNumber(), c.shape) << c.key.toStdString();
    }
    Parts().ItemVisible[8] = 0;
}

// A listing merged into the tree after a move: its first line, the listed part's own, is never
// added; a part or model node already under the same parent is not added twice, though a model
// node's key carries a counter the listing's does not; what the merge adds itself counts for
// the lines after it.
TEST_F(LevelTree, AMergedListingAddsOnlyWhatTheTreeLacks) {
    const Room r = MakeRoom();
    OpenTree();
    const QString desk = QStringLiteral("P%1").arg(r.desk), shelf = QStringLiteral("P%1").arg(r.shelf);
    const QString inner = QStringLiteral("P%1").arg(r.inner), model = QStringLiteral("M%1").arg(r.model);
    const QString twin = QStringLiteral("P%1").arg(r.twin);

    // Which part and model nodes the tree already holds, as a listing names them.
    struct Ask {
        QString parent, key;
        int16_t absent;
    } asks[] = {
        {desk, model, 0},                     // the counter suffix is not compared
        {desk, model + QStringLiteral("_0"), -1}, // nor is a suffix in the listing's key
        {shelf, model, -1},                   // the model has no node under the shelf
        {QStringLiteral("P0"), desk, 0},
        {shelf, desk, -1},                    // the desk's node is not under the shelf
        {QString(), QStringLiteral("P0"), -1}, // the first node is not looked at
        {twin, model, -1},                    // the twin shows a link, not a model node
        {twin, u'&' + QString::number(r.model), -1},
    };
    for (const Ask& a : asks)
        EXPECT_EQ(LEV_PRT::IsListingNodeAbsent(a.parent, a.key), a.absent)
            << a.parent.toStdString() << "|" << a.key.toStdString();

    const std::string m = model.toStdString();
    const std::string listing = desk.toStdString() + "|P9001|一行目|0\r\n" +
                                inner.toStdString() + "|P9002|新しい段|0\r\n" +
                                desk.toStdString() + "|" + m + "|机の形|0\r\n" +
                                shelf.toStdString() + "|" + m + "|机の形|0\r\n" +
                                "P0|" + desk.toStdString() + "|机|1\r\n" +
                                "P9002|P9003|更に下|1\r\n" +
                                shelf.toStdString() + "|" + m + "|机の形|0\r\n";
    QFile f(LEV_PRT::LevelFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray::fromStdString(acp::Encode(listing)));
    f.close();
    LEV_PRT::ReadLevelFile();
    const int16_t before = LEV_PRT::NodeCount();
    const int32_t counter = Parts().ModelNodeCount;
    LEV_PRT::MergeLevelListing();

    EXPECT_EQ(LEV_PRT::NodeCount(), before + 3);
    EXPECT_EQ(LEV_PRT::NodeByKey(QStringLiteral("P9001")), nullptr);
    struct Added {
        QString key, parent, text;
        int16_t image;
    } added[] = {
        {QStringLiteral("P9002"), inner, QStringLiteral("新しい段"), 2},
        {model + QStringLiteral("_%1").arg(counter), shelf, QStringLiteral("机の形"), 4},
        {QStringLiteral("P9003"), QStringLiteral("P9002"), QStringLiteral("更に下"), 3},
    };
    for (const Added& a : added) {
        const QTreeWidgetItem* n = LEV_PRT::NodeByKey(a.key);
        ASSERT_NE(n, nullptr) << a.key.toStdString();
        EXPECT_EQ(LEV_PRT::NodeKey(n->parent()), a.parent) << a.key.toStdString();
        EXPECT_EQ(n->text(0), a.text) << a.key.toStdString();
        EXPECT_EQ(LEV_PRT::NodeImage(n), a.image) << a.key.toStdString();
    }
    EXPECT_EQ(Parts().ModelNodeCount, counter + 1);
    // The node of the first line taken gives its parent the image of a part with child nodes.
    EXPECT_EQ(Image(inner), 3);
    EXPECT_EQ(LEV_PRT::NodeByKey(desk)->childCount(), 1) << "one model node under the desk";
    EXPECT_EQ(LEV_PRT::SelectedNode(), LEV_PRT::Node(1));
    EXPECT_TRUE(LEV_PRT::NodeByKey(shelf)->isExpanded()) << "the new model node is in view";
    EXPECT_FALSE(LEV_PRT::NodeByKey(QStringLiteral("P9002"))->isExpanded());

    // A model node taken away is no longer found; the part above it still is.
    LEV_PRT::RemovePartsNode(r.shelf);
    EXPECT_EQ(LEV_PRT::IsListingNodeAbsent(shelf, model), -1);
    EXPECT_EQ(LEV_PRT::IsListingNodeAbsent(desk, model), 0);
}

// The menus per kind of selected node: enabled (E), disabled (D), shown (S), hidden (H).
TEST_F(LevelTree, MenusFollowTheSelectedNodeKind) {
    const Room r = MakeRoom();
    Kxi_CreateView(1);
    OpenTree();
    const QString model = LEV_PRT::NodeKey(LEV_PRT::Node(LEV_PRT::FindPartsNode(1, r.model)));
    Select(model);
    const QString shape = LEV_PRT::NodeKey(LEV_PRT::NodeByKey(model)->child(0));
    struct Row {
        QString key;
        const char* expect; // PartsSelect Copy LInkCopy DeleteMenu NameEdit PartsWindow
                            // CreateChildPartsMenu, then S/H of PartsAttri2 PartsAttri LockMenu
    } rows[] = {
        {QStringLiteral("P0"), "DDDDEDE SHS"},
        {QStringLiteral("P%1").arg(r.desk), "EEEEEEE SHS"},
        {QStringLiteral("P%1").arg(r.inner), "DEEEEEE SHS"},
        {model, "DDDDEDD SHH"},
        // The desk's shapes lie in the desk's level, not the current one: no select.
        {shape, "DEDEEDD SHS"},
        // An update leaves what its row does not name: the lock item stays shown.
        {QStringLiteral("LT"), "DDDDDDD HSS"},
        {QStringLiteral("LP"), "DDDDDDD HSS"},
    };
    const char* enables[] = {"PartsSelect", "Copy", "LInkCopy", "DeleteMenu", "NameEdit",
                             "PartsWindow", "CreateChildPartsMenu"};
    const char* shows[] = {"PartsAttri2", "PartsAttri", "LockMenu"};
    for (const Row& row : rows) {
        ASSERT_NE(Select(row.key), nullptr) << row.key.toStdString();
        std::string got;
        for (const char* n : enables)
            got += Item(n).Enabled() ? 'E' : 'D';
        got += ' ';
        for (const char* n : shows)
            got += Item(n).Visible() ? 'S' : 'H';
        EXPECT_EQ(got, row.expect) << row.key.toStdString();
    }
    // The root's submenu is shown but disabled; the group nodes offer no properties.
    Select(QStringLiteral("P0"));
    EXPECT_FALSE(Item("PartsAttri2").Enabled());
    Select(QStringLiteral("LT"));
    EXPECT_FALSE(Item("PartsAttri").Enabled());
    EXPECT_FALSE(Item("MoveUpMenu").Enabled()) << "the root is the level";
    // A locked part shows the check.
    Kxi_SetPartsHandleControlSW(r.desk, 0, 0, 0);
    Select(QStringLiteral("P%1").arg(r.desk));
    EXPECT_TRUE(Item("LockMenu").Checked());
    EXPECT_TRUE(Item("SetDispMenu").Checked());
    // A shape selected in the tree hands its flag back.
    int32_t flag = 0;
    Select(shape);
    LEV_PRT::UpdateTreeMenuState(flag);
    EXPECT_EQ(flag, 1);
}

// A shape deleted or cut in the main window leaves the tree on its model node, whose menus are
// the model's: nothing there to cut, copy, delete or place.
TEST_F(LevelTree, AShapeTakenAwayInTheMainWindowLeavesTheModelNodesMenus) {
    const Room r = MakeRoom();
    OpenTree();
    const QString model = LEV_PRT::NodeKey(LEV_PRT::Node(LEV_PRT::FindPartsNode(1, r.model)));
    struct Row {
        const char* how;
        void (*take)();
        int32_t shape;
        int children;
    } rows[] = {
        {"delete", [] { QW_MAIN::DeleteSelection(); }, 1, 1},
        {"cut", [] { QW_MAIN::CutSelection(); }, 0, 0},
    };
    for (const Row& row : rows) {
        QTreeWidgetItem* node = Select(model);
        ASSERT_NE(node, nullptr);
        CurrentSelection().ShapeModel = r.model;
        CurrentSelection().ShapeNumber = row.shape;
        row.take();
        ASSERT_EQ(LEV_PRT::SelectedNode(), node) << row.how;
        EXPECT_EQ(node->childCount(), row.children) << row.how;
        for (const char* item : {"Copy", "PartsCut", "DeleteMenu", "PartsSelect", "PartsAttri"})
            EXPECT_FALSE(Item(item).Enabled()) << row.how << " " << item;
        EXPECT_FALSE(Item("ShapeEdit").Visible()) << row.how;
        EXPECT_TRUE(Item("PartsAttri2").Visible()) << row.how;
        EXPECT_TRUE(Item("SetAttributeMenu").Visible()) << row.how;
    }
}

// A part deleted or cut in the main window takes its node with it and the menus follow the node
// the tree stands on then; a part that has no node in the tree (made after the tree was filled)
// leaves the tree and its menus as they were.
TEST_F(LevelTree, APartTakenAwayInTheMainWindowTakesItsNodeAndOnlyThenTheMenus) {
    const int32_t chair = AddBoxPart("椅子"), stool = AddBoxPart("腰掛");
    OpenTree();
    const int32_t lamp = AddBoxPart("灯り"), rack = AddBoxPart("棚板");
    struct Row {
        const char* how;
        void (*take)();
        int32_t part;
        bool hadNode;
    } rows[] = {
        {"delete", [] { QW_MAIN::DeleteSelection(); }, chair, true},
        {"cut", [] { QW_MAIN::CutSelection(); }, stool, true},
        {"delete without a node", [] { QW_MAIN::DeleteSelection(); }, lamp, false},
        {"cut without a node", [] { QW_MAIN::CutSelection(); }, rack, false},
    };
    for (const Row& row : rows) {
        const QString key = QStringLiteral("P%1").arg(row.part);
        ASSERT_EQ(LEV_PRT::NodeByKey(key) != nullptr, row.hadNode) << row.how;
        // The node goes with everything below it.
        int gone = 0;
        std::function<void(const QTreeWidgetItem*)> count = [&](const QTreeWidgetItem* n) {
            ++gone;
            for (int i = 0; i < n->childCount(); ++i)
                count(n->child(i));
        };
        if (const QTreeWidgetItem* n = LEV_PRT::NodeByKey(key))
            count(n);
        const int16_t nodes = LEV_PRT::NodeCount();
        // Every menu update enables the rename; a disabled one shows that none ran.
        Item("NameEdit").SetEnabled(false);
        CurrentSelection().SelectedPart = row.part;
        Kxi_SelectParts(row.part);
        row.take();
        ASSERT_NE(Kxi_CheckPartsIndex(row.part), 0) << row.how;
        EXPECT_EQ(LEV_PRT::NodeByKey(key), nullptr) << row.how;
        EXPECT_EQ(LEV_PRT::NodeCount(), nodes - gone) << row.how;
        EXPECT_EQ(Item("NameEdit").Enabled(), row.hadNode) << row.how;
    }
}

// "名前の編集...(&N)": the dialog shows a model's or a shape's bare name; OK names the node's
// object and the node, the empty name as typed; Cancel and the frame's close give the node its
// text back. The model counts as edited either way.
// How the user ends a small dialog: its OK, its Cancel, or the frame.
enum Answer { Ok, Cancel, Frame };
void End(QDialog& d, QPushButton* ok, QPushButton* cancel, Answer answer) {
    if (answer == Ok)
        ok->click();
    else if (answer == Cancel)
        cancel->click();
    else
        d.close();
}

TEST_F(LevelTree, TheRenameCommandNamesTheNodesObject) {
    const Room r = MakeRoom();
    Kxi_SetPartsLayerDispSW(r.desk, 1); // the desk is listed in the layer combo
    OpenTree();
    QW_UICTL::RefreshLayerCombo();
    const QString m = QString::number(r.model);
    QTreeWidgetItem* modelNode = LEV_PRT::Node(LEV_PRT::FindPartsNode(1, r.model));
    ASSERT_NE(modelNode, nullptr);
    const QString modelKey = LEV_PRT::NodeKey(modelNode);
    const auto rename = [](const QString& key, Answer answer, const char* typed) {
        QString shown;
        Select(key);
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto* f = dynamic_cast<Lev_NameEditForm*>(&d);
            EXPECT_NE(f, nullptr);
            if (!f)
                return 0;
            EXPECT_EQ(d.windowTitle(), QStringLiteral("名前の編集"));
            shown = f->NameText->text();
            f->NameText->setText(QString::fromUtf8(typed));
            End(d, f->OKCmd, f->CancelCmd, answer);
            return 0;
        });
        Shell().EditFlag = 0;
        Item("NameEdit").Action()->trigger();
        EXPECT_EQ(Shell().EditFlag, 1) << key.toStdString();
        return shown;
    };
    const auto name = [](auto get) {
        char buf[KX_TEXT_CAPACITY] = {};
        get(buf);
        return QString::fromUtf8(buf);
    };

    for (const Answer a : {Cancel, Frame}) {
        EXPECT_EQ(rename(modelKey, a, "棚の形"), QStringLiteral("机の形"));
        EXPECT_EQ(modelNode->text(0), QStringLiteral("机の形[%1]").arg(m)) << a;
        EXPECT_EQ(name([&](char* b) { Kxi_GetModelName(r.model, b); }), QStringLiteral("机の形"));
    }
    EXPECT_EQ(rename(modelKey, Ok, "棚の形"), QStringLiteral("机の形"));
    EXPECT_EQ(modelNode->text(0), QStringLiteral("棚の形[%1]").arg(m));
    EXPECT_EQ(name([&](char* b) { Kxi_GetModelName(r.model, b); }), QStringLiteral("棚の形"));

    Select(modelKey);
    ASSERT_EQ(modelNode->childCount(), 2);
    EXPECT_EQ(rename(LEV_PRT::NodeKey(modelNode->child(0)), Ok, "箱"), QStringLiteral("box"));
    EXPECT_EQ(name([&](char* b) { Kxi_GetShapeName(r.model, 0, b); }), QStringLiteral("箱"));
    ASSERT_EQ(modelNode->childCount(), 2);
    EXPECT_EQ(modelNode->child(0)->text(0), QStringLiteral("箱(0)"));

    const QString desk = QStringLiteral("P%1").arg(r.desk);
    EXPECT_EQ(rename(desk, Ok, "机A"), QStringLiteral("机"));
    EXPECT_EQ(name([&](char* b) { Kxi_GetPartsName(r.desk, b); }), QStringLiteral("机A"));
    EXPECT_EQ(LEV_PRT::NodeByKey(desk)->text(0), QStringLiteral("机A"));
    const int entry = Ui().PartsLayerCombo.Find(r.desk);
    ASSERT_GE(entry, 0);
    EXPECT_EQ(Ui().PartsLayerCombo.entries[size_t(entry)].text, QStringLiteral("机A"));
    rename(desk, Ok, "");
    EXPECT_EQ(name([&](char* b) { Kxi_GetPartsName(r.desk, b); }), QString());
}

// A walk path's node renames view 0 of that path's own list, its camera kept; the other path
// keeps its name, and Cancel and the frame give the node its old text back.
// A light, view or walk path deleted elsewhere takes its own node away and no other; a number
// without a node changes nothing.
TEST_F(LevelTree, ADeletedLightViewOrPathTakesOnlyItsOwnNode) {
    MakeRoom();
    const int32_t lights[2] = {Kxi_CreateLight(), Kxi_CreateLight()};
    const int32_t views[2] = {Kxi_CreateView(1), Kxi_CreateView(1)};
    int32_t paths[2] = {};
    const KxVec3 eye{0, 200, 1500}, dir{0, 1, 0};
    for (int32_t& path : paths) {
        path = Kxi_CreateLead();
        Kxi_SetViewWithTime(path, Kxi_CreateView(path), &eye, &dir, 60, 0, 1000, 1);
    }
    OpenTree();
    struct Case {
        const char* prefix;
        std::function<void(int32_t)> remove;
        const int32_t* numbers;
    } const cases[] = {
        {"LT", [](int32_t n) { int16_t light = int16_t(n); LEV_PRT::RemoveLightNodes(light); }, lights},
        {"LP", [](int32_t n) { LEV_PRT::RemoveViewNodes(n); }, views},
        {"WP", [](int32_t n) { LEV_PRT::RemoveWalkPathNodes(n); }, paths},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        const QString gone = QString::fromLatin1(c.prefix) + QString::number(c.numbers[0]);
        const QString kept = QString::fromLatin1(c.prefix) + QString::number(c.numbers[1]);
        ASSERT_NE(LEV_PRT::NodeByKey(gone), nullptr);
        ASSERT_NE(LEV_PRT::NodeByKey(kept), nullptr);
        const int16_t before = LEV_PRT::NodeCount();
        c.remove(4321);
        EXPECT_EQ(LEV_PRT::NodeCount(), before) << "no node of that number";
        c.remove(c.numbers[0]);
        EXPECT_EQ(LEV_PRT::NodeByKey(gone), nullptr);
        EXPECT_NE(LEV_PRT::NodeByKey(kept), nullptr);
        EXPECT_EQ(LEV_PRT::NodeCount(), before - 1);
    }
}

TEST_F(LevelTree, TheRenameCommandNamesTheWalkPathOfItsNode) {
    MakeRoom();
    const KxVec3 dir{0, 1, 0};
    const auto makePath = [&](const char* name, float x) {
        const int32_t path = Kxi_CreateLead();
        const KxVec3 eye{x, 200, 1500};
        Kxi_SetViewWithTime(path, Kxi_CreateView(path), &eye, &dir, 60, 0, 1000, 1);
        Kxi_SetView(path, 0, &eye, &dir, 60, 0, 1000, name);
        return path;
    };
    const int32_t morning = makePath("朝の散歩", 100), evening = makePath("夜の散歩", 700);
    ASSERT_NE(morning, evening);
    OpenTree();
    const auto view0 = [](int32_t path, KxVec3& eye) {
        KxVec3 d{};
        float fov = 0, bank = 0, dist = 0;
        char name[KX_TEXT_CAPACITY] = {};
        Kxi_GetView(path, 0, &eye, &d, &fov, &bank, &dist, name);
        return QString::fromUtf8(name);
    };
    const QString key = QStringLiteral("WP%1").arg(evening);
    const struct {
        Answer answer;
        const char* named;
    } rows[] = {{Cancel, "夜の散歩"}, {Frame, "夜の散歩"}, {Ok, "庭まわり"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.answer);
        ASSERT_NE(Select(key), nullptr);
        QString shown;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto* f = dynamic_cast<Lev_NameEditForm*>(&d);
            EXPECT_NE(f, nullptr);
            if (!f)
                return 0;
            shown = f->NameText->text();
            f->NameText->setText(QStringLiteral("庭まわり"));
            End(d, f->OKCmd, f->CancelCmd, row.answer);
            return 0;
        });
        Item("NameEdit").Action()->trigger();
        EXPECT_EQ(shown, QStringLiteral("夜の散歩"));
        KxVec3 eye{};
        EXPECT_EQ(view0(evening, eye), QString::fromUtf8(row.named));
        EXPECT_FLOAT_EQ(eye.x, 700) << "the path's camera stays";
        EXPECT_EQ(view0(morning, eye), QStringLiteral("朝の散歩"));
        EXPECT_EQ(LEV_PRT::NodeByKey(key)->text(0), QString::fromUtf8(row.named));
    }
}

// A new level from the tree's command on the shelf and from the main window's command: OK
// makes the named child at the scene's centre as the new level, with the dialog still up while
// the part is made; Cancel and the frame make nothing and leave the selection mode; the parts
// layer mode makes the new level the placement layer, which is otherwise cleared.
bool NewLevelDialogShown = false;
KxVec3 NewLevelCentre{};
void (*KeptNewNWID)(int32_t, int16_t) = nullptr;
TEST_F(LevelTree, TheNewLevelDialogMakesAChildLevel) {
    struct Case {
        bool fromTree;
        Answer answer;
        int16_t layerMode;
    } cases[] = {{true, Ok, 0},   {true, Ok, 1},      {true, Cancel, 0}, {true, Frame, 0},
                 {false, Ok, 0},  {false, Ok, 1},     {false, Cancel, 0}, {false, Frame, 1}};
    const Room r = MakeRoom();
    auto& link = parts::FloorPlanLinkTable();
    KeptNewNWID = link.SetNewNWID;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromTree << ' ' << c.answer << ' ' << c.layerMode);
        Lev_WindowForm::CloseWindow();
        Ui().PartsLayerMode = c.layerMode;
        CurrentSelection().LevelPart = r.shelf;
        CurrentSelection().LayerPart = 0;
        if (c.fromTree) {
            OpenTree();
            Select(QStringLiteral("P%1").arg(r.shelf));
        }
        const int32_t parent = c.fromTree ? r.shelf : MDL_MAIN::GetAllocateLayer();
        ASSERT_GE(parent, 0);
        const int32_t before = Kxi_GetChildPartsNum(parent);
        const CommandMode mode = Shell().CommandMode;
        NewLevelDialogShown = false;
        link.SetNewNWID = [](int32_t part, int16_t overwrite) {
            NewLevelDialogShown = Prt_NameForm::IsLoaded() && Prt_NameForm::Instance().isVisible();
            Kxi_GetTheCenter(&NewLevelCentre);
            if (KeptNewNWID)
                KeptNewNWID(part, overwrite);
        };
        QString preset;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto* f = dynamic_cast<Prt_NameForm*>(&d);
            EXPECT_NE(f, nullptr);
            if (!f)
                return 0;
            EXPECT_EQ(d.windowTitle(), QStringLiteral("新規パーツの作成"));
            preset = f->NewNameText->text();
            f->NewNameText->setText(QStringLiteral("収納"));
            End(d, f->OKCmd, f->CancelCmd, c.answer);
            return 0;
        });
        Shell().EditFlag = 0;
        if (c.fromTree)
            Item("CreateChildPartsMenu").Action()->trigger();
        else
            MainWindow::RunMenuCommand(QStringLiteral("CreateChildPartsMenu"));
        link.SetNewNWID = KeptNewNWID;
        EXPECT_EQ(preset, QStringLiteral("新規パーツ"));
        EXPECT_FALSE(Prt_NameForm::IsLoaded());
        EXPECT_EQ(Shell().EditFlag, 1);
        // The tree's command clears the placement layer after any answer; OK clears it too,
        // unless the parts layer mode makes the new level the placement layer.
        const int32_t cleared = c.fromTree || c.answer == Ok ? -1 : 0;
        if (c.answer != Ok) {
            EXPECT_EQ(Kxi_GetChildPartsNum(parent), before);
            EXPECT_EQ(Shell().CommandMode, CommandMode::Select);
            EXPECT_EQ(CurrentSelection().LayerPart, c.layerMode == 1 ? 0 : cleared);
            continue;
        }
        ASSERT_EQ(Kxi_GetChildPartsNum(parent), before + 1);
        const int32_t n = Kxi_GetChildPartsIndex(parent, before);
        char name[KX_TEXT_CAPACITY] = {};
        Kxi_GetPartsName(n, name);
        EXPECT_EQ(QString::fromUtf8(name), QStringLiteral("収納"));
        EXPECT_TRUE(NewLevelDialogShown) << "the dialog closes once the level is made";
        EXPECT_EQ(CurrentSelection().LevelPart, n);
        KxVec3 pos{}, rot{}, size{};
        Kxi_GetPartsOffset(n, &pos, &rot, &size);
        const KxVec3& at = NewLevelCentre;
        EXPECT_EQ(std::vector<float>({pos.x, pos.y, pos.z, rot.x, rot.y, rot.z, size.x, size.y,
                                      size.z}),
                  std::vector<float>({at.x, at.y, at.z, 0, 0, 0, 1, 1, 1}));
        int32_t group = 0, reserved = 0;
        Kxi_GetPartsVisibleGroup(n, &group, &reserved);
        EXPECT_EQ(group, 2);
        EXPECT_EQ(CurrentSelection().LayerPart, c.layerMode == 1 ? n : cleared);
        if (c.fromTree) {
            const QTreeWidgetItem* node = LEV_PRT::NodeByKey(QStringLiteral("P%1").arg(n));
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(LEV_PRT::NodeKey(node->parent()), QStringLiteral("P%1").arg(parent));
            EXPECT_EQ(LEV_PRT::NodeImage(node), 5) << "marked as the current level";
            EXPECT_EQ(Shell().CommandMode, mode);
        } else {
            EXPECT_EQ(Shell().CommandMode, CommandMode::Idle);
        }
    }
}

// An open of a model refills the open tree with the model's parts.
TEST_F(LevelTree, AnOpenRefillsTheTree) {
    const int32_t desk = AddBoxPart("机");
    const QString path = File(QStringLiteral("tree.k3d"));
    ASSERT_EQ(Kxi_SaveFile(0, QFile::encodeName(path).constData(), "", 0, 3), 0);
    MainWindow::FileNew(false);
    OpenTree();
    ASSERT_EQ(LEV_PRT::NodeByKey(QStringLiteral("P%1").arg(desk)), nullptr);
    CommandForm::setFileKind(1);
    ASSERT_TRUE(CommandForm::OpenFile(path));
    const QTreeWidgetItem* node = LEV_PRT::Node(LEV_PRT::FindPartsNode(0, desk));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(0), QStringLiteral("机"));
    EXPECT_EQ(LEV_PRT::NodeImage(LEV_PRT::Node(1)), 7) << "the level is marked again";
}

// The level lists belong to the window: one started again in the same process begins without
// the lists of the model the last one opened, so their refill keeps a level they do not show.
TEST_F(LevelTree, AWindowStartedAgainListsNoLevelsOfTheLastWindow) {
    using Lists = std::vector<std::pair<std::string, int32_t>>;
    const auto lists = [] {
        Lists out;
        for (const QW_UICTL::PartList* l : {&Ui().PartsLayerCombo, &Ui().AllocateCombo}) {
            for (const auto& e : l->entries)
                out.push_back({e.text.toStdString(), e.part});
            out.push_back({"current", l->current});
        }
        return out;
    };
    // The new document's lists; the model opened below has a layer part of its own.
    const Lists fresh = lists();
    Kxi_SetPartsLayerDispSW(AddBoxPart("机"), 1);
    const QString path = File(QStringLiteral("lists.k3d"));
    ASSERT_EQ(Kxi_SaveFile(0, QFile::encodeName(path).constData(), "", 0, 3), 0);
    CommandForm::setFileKind(1);
    ASSERT_TRUE(CommandForm::OpenFile(path));
    ASSERT_NE(lists(), fresh) << "the open lists the model's levels";
    MainWindow::Mai_ExecuteQuit(QString());
    Kxi_ReleaseSynchroObject();
    ASSERT_FALSE(MainWindowForm::IsLoaded());
    OpenningForm::Instance().Load();
    ASSERT_TRUE(MainWindowForm::IsLoaded());
    EXPECT_EQ(lists(), fresh);

    const int32_t a = AddBoxPart("A");
    const int32_t child = Kxi_CreateChildParts(a);
    CurrentSelection().LevelPart = child;
    // The lists follow, as going down a level makes them (the part is no listed layer).
    QW_UICTL::SelectAllocateLayer(child);
    QW_UICTL::RefreshLayerCombo();
    EXPECT_EQ(CurrentSelection().LevelPart, child);
}

TEST_F(LevelTree, UndoOfHierarchyChangesRefillsTheTree) {
    OpenTree();
    for (int32_t type : {4, 5, 15, 3}) {
        const int32_t part = AddBoxPart("追加");
        MainWindow::RefreshLevelTreeAfterUndo(0, type);
        EXPECT_EQ(LEV_PRT::NodeByKey(QStringLiteral("P%1").arg(part)) != nullptr, type != 3)
            << "undo type " << type;
    }
}

TEST_F(LevelTree, DisplayItemsAreChosenStoredAndShown) {
    // A first run creates the ten values hidden.
    Lev_ItemSelectForm::GetLevViewItem();
    for (int i = 0; i < 10; ++i) {
        bool present = false;
        EXPECT_EQ(RegLong("Environment", ("LevItemVisible" + std::to_string(i)).c_str(), &present), 0);
        EXPECT_TRUE(present) << i;
    }
    Lev_ItemSelectForm& d = Lev_ItemSelectForm::Instance();
    d.Load();
    EXPECT_EQ(d.List1->count(), 0);
    ASSERT_EQ(d.List2->count(), 8);
    // "<" with nothing selected moves nothing.
    d.CmdSelect_Click(3);
    EXPECT_EQ(d.List2->count(), 8);
    for (int i = 0; i < d.List2->count(); ++i) {
        const QString t = d.List2->item(i)->text();
        d.List2->item(i)->setSelected(t == QStringLiteral("配置位置") || t == QStringLiteral("ﾃｸｽﾁｬ"));
    }
    d.CmdSelect_Click(3);
    ASSERT_EQ(d.List1->count(), 2);
    d.OKCmd_Click();
    EXPECT_EQ(d.clickOKCmd, 1);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(RegLong("Environment", ("LevItemVisible" + std::to_string(i)).c_str()),
                  i == 0 || i == 8 ? -1 : 0)
            << i;
    // Cancel leaves the flags as they are.
    d.CmdSelect_Click(1);
    d.CancelCmd_Click();
    EXPECT_EQ(d.clickOKCmd, 0);
    EXPECT_EQ(Parts().ItemVisible[0], -1);
    d.Unload();
    // The position item now shows under each part.
    const int32_t part = AddBoxPart("机");
    OpenTree();
    const QTreeWidgetItem* pos = LEV_PRT::NodeByKey(QStringLiteral("DP%1").arg(part));
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(pos->text(0), QStringLiteral("配置位置"));
    EXPECT_EQ(LEV_PRT::NodeImage(pos), 9);
}

// Values set outside the program: any nonzero value lists its item as shown, the anchor and
// inline items are not listed, and the next OK stores -1 or 0 for every item, those two as 0.
TEST_F(LevelTree, AnOkStoresEveryItemAsShownOrHiddenWhateverWasSetOutside) {
    const int32_t key = Kxi_RegOpenKey("Environment");
    ASSERT_NE(key, 0);
    Kxi_RegSetValueLong(key, "LevItemVisible3", 5);
    Kxi_RegSetValueLong(key, "LevItemVisible5", -1);
    Kxi_RegSetValueLong(key, "LevItemVisible6", 7);
    Kxi_RegCloseKey(key);
    Lev_ItemSelectForm::GetLevViewItem();
    EXPECT_EQ(Parts().ItemVisible[5], -1) << "honoured until the next OK";
    Lev_ItemSelectForm& d = Lev_ItemSelectForm::Instance();
    d.Load();
    ASSERT_EQ(d.List1->count(), 1);
    EXPECT_EQ(d.List1->item(0)->text(), QStringLiteral("属性"));
    EXPECT_EQ(d.List2->count(), 7);
    d.OKCmd_Click();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(RegLong("Environment", ("LevItemVisible" + std::to_string(i)).c_str()),
                  i == 3 ? -1 : 0)
            << i;
    d.Unload();
}

// The tree window's item dialog keeps its lists from one showing to the next, after a Cancel as
// well; only an OK stores them, and the tree is then built again with the item shown.
TEST_F(LevelTree, TheItemDialogKeepsItsListsAcrossShowingsAndOnlyOkStoresThem) {
    const int32_t part = AddBoxPart("机");
    Lev_WindowForm& w = OpenTree();
    const auto texts = [](QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    };
    struct Showing {
        bool moveFirst;    // the position item moved to the shown list with "<"
        bool ok;           // closed with OK, else with Cancel
        bool listedShown;  // the position item in the shown list as the dialog shows
        int32_t stored;    // the position flag in the registry afterwards
    };
    const Showing showings[] = {{true, false, false, 0}, {false, true, true, -1}};
    for (const Showing& sh : showings) {
        bool listed = false;
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto* f = dynamic_cast<Lev_ItemSelectForm*>(&d);
            if (!f)
                return 0;
            listed = texts(f->List1).contains(QStringLiteral("配置位置"));
            if (sh.moveFirst) {
                for (int i = 0; i < f->List2->count(); ++i)
                    f->List2->item(i)->setSelected(f->List2->item(i)->text() ==
                                                   QStringLiteral("配置位置"));
                f->CmdSelect(3).click();
            }
            (sh.ok ? f->OKCmd : f->CancelCmd)->click();
            return sh.ok ? 1 : 2;
        });
        w.DispItem_Click();
        EXPECT_EQ(listed, sh.listedShown) << sh.ok;
        EXPECT_EQ(RegLong("Environment", "LevItemVisible0"), sh.stored) << sh.ok;
        EXPECT_EQ(LEV_PRT::NodeByKey(QStringLiteral("DP%1").arg(part)) != nullptr, sh.ok)
            << "the tree built again after OK only";
    }
    Lev_ItemSelectForm::Instance().Unload();
}

// The item dialog closed by its close box is no OK, even after an earlier OK: the tree keeps
// what it shows (a part added since the last fill stays unlisted until the tree is read anew).
TEST_F(LevelTree, TheItemDialogClosedByItsBoxAfterAnOkLeavesTheTree) {
    AddBoxPart("机");
    Lev_WindowForm& w = OpenTree();
    for (const bool ok : {true, false}) {
        ui::ScopedModalRunner runner([ok](QDialog& d) {
            auto* f = dynamic_cast<Lev_ItemSelectForm*>(&d);
            if (!f)
                return 0;
            if (ok)
                f->OKCmd->click();
            else
                d.close();
            return ok ? 1 : 0;
        });
        const int32_t added = AddBoxPart(ok ? "椅子" : "棚");
        w.DispItem_Click();
        EXPECT_EQ(LEV_PRT::NodeByKey(QStringLiteral("P%1").arg(added)) != nullptr, ok)
            << (ok ? "OK builds the tree again" : "the close box leaves the tree as it was");
    }
    if (Lev_ItemSelectForm::IsLoaded())
        Lev_ItemSelectForm::Instance().Unload();
}

// The node commands keep off while a dialog they must not open over is open: each such dialog
// alone makes the guard say so, and with the light dialog open a double click on a viewpoint
// opens no viewpoint dialog.
TEST_F(LevelTree, TheNodeCommandsWaitForTheDialogsTheyMustNotOpenOver) {
    const int32_t view = Kxi_CreateView(1);
    Lev_WindowForm& w = OpenTree();
    const int32_t level = CurrentSelection().LevelPart;
    struct Row {
        const char* what;
        std::function<void()> open, close;
        int16_t free;
    } rows[] = {
        {"nothing open", [] {}, [] {}, -1},
        {"the light dialog", [level] { LIT_MAIN::OpenLightDialog(level); },
         [] { LIT_MAIN::CloseLightDialog(); }, 0},
        {"the motion timeline", [] { SetScheduleOpen(true); }, [] { SetScheduleOpen(false); }, 0},
        {"the sensor dialog", [] { SetSensorDialogOpen(true); }, [] { SetSensorDialogOpen(false); },
         0},
        {"a shape dialog", [] { SetOpenShapeDialog(0); }, [] { SetOpenShapeDialog(-1); }, 0},
        {"a viewpoint dialog", [] { QW_UICTL::SetOpenViewDialogKind(1); },
         [] { QW_UICTL::SetOpenViewDialogKind(0); }, 0},
        {"the parts property sheet", [] { SetOpenDialog(1); }, [] { SetOpenDialog(0); }, 0},
        {"the timeline's own sheet", [] { SetOpenDialog(2); }, [] { SetOpenDialog(0); }, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        r.open();
        EXPECT_EQ(w.NoEditDialogOpen(), r.free);
        r.close();
        EXPECT_EQ(w.NoEditDialogOpen(), -1);
    }
    const QString node = QStringLiteral("LP%1").arg(view);
    for (bool lightOpen : {true, false}) {
        SCOPED_TRACE(lightOpen ? "light dialog open" : "light dialog closed");
        if (lightOpen)
            LIT_MAIN::OpenLightDialog(level);
        ASSERT_NE(Select(node), nullptr);
        w.TV_DblClick();
        EXPECT_EQ(Viw_EasyForm::IsLoaded(), !lightOpen);
        EXPECT_EQ(Parts().OpenViewDialogKind, lightOpen ? 0 : 2);
        if (lightOpen)
            LIT_MAIN::CloseLightDialog();
        Viw_EasyForm::CloseWindow();
        QW_UICTL::SetOpenViewDialogKind(0);
        QCoreApplication::processEvents();
    }
}

// The tree's own expansions and keys: expanding a shape node leaves the selection where it was,
// expanding any other node selects it; Shift alone marks the shift for a drop, with another
// modifier it does not; Delete deletes only where the delete command is offered.
TEST_F(LevelTree, ExpansionsAndKeysOfTheTree) {
    const Room r = MakeRoom();
    Lev_WindowForm& w = OpenTree();
    const QString model = LEV_PRT::NodeKey(LEV_PRT::Node(LEV_PRT::FindPartsNode(1, r.model)));
    Select(model);
    const QString shape = LEV_PRT::NodeKey(LEV_PRT::NodeByKey(model)->child(0));
    ASSERT_TRUE(shape.startsWith(u'S'));
    const QString desk = QStringLiteral("P%1").arg(r.desk), inner = QStringLiteral("P%1").arg(r.inner),
                  shelf = QStringLiteral("P%1").arg(r.shelf);
    struct Expansion {
        QString node, selected;
    } expansions[] = {{shape, desk}, {inner, inner}, {model, model}, {desk, desk}};
    for (const Expansion& e : expansions) {
        SCOPED_TRACE(e.node.toStdString());
        Select(QStringLiteral("P0"));
        Select(desk);
        w.TV_Expand(LEV_PRT::NodeByKey(e.node));
        EXPECT_EQ(LEV_PRT::NodeKey(LEV_PRT::SelectedNode()), e.selected);
    }
    // Each key as the display reports it: with the modifiers down before the key itself.
    struct Key {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers before;
        bool press;
        int16_t shiftDown;
    } keys[] = {
        {"Shift pressed", Qt::Key_Shift, Qt::NoModifier, true, -1},
        {"Shift released", Qt::Key_Shift, Qt::ShiftModifier, false, 0},
        {"a letter with Shift", Qt::Key_A, Qt::ShiftModifier, true, -1},
        {"Ctrl pressed with Shift held", Qt::Key_Control, Qt::ShiftModifier, true, 0},
        {"a letter with Shift and Ctrl", Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier, true, 0},
        {"Ctrl let go with Shift still held", Qt::Key_Control,
         Qt::ShiftModifier | Qt::ControlModifier, false, -1},
        {"Alt pressed with Shift held", Qt::Key_Alt, Qt::ShiftModifier, true, 0},
        {"a letter let go with Shift held", Qt::Key_A, Qt::ShiftModifier, false, -1},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(k.what);
        w.ShiftDown = k.shiftDown == -1 ? 0 : -1;
        QKeyEvent e(k.press ? QEvent::KeyPress : QEvent::KeyRelease, k.key, k.before);
        QCoreApplication::sendEvent(w.TV, &e);
        EXPECT_EQ(w.ShiftDown, k.shiftDown);
    }
    struct Delete {
        QString node;
        Qt::Key key;
        bool gone;
    } deletes[] = {{model, Qt::Key_Delete, false},
                   {QStringLiteral("P0"), Qt::Key_Delete, false},
                   {shelf, Qt::Key_Backspace, false},
                   {shelf, Qt::Key_Delete, true}};
    const int32_t parts = Kxi_GetChildPartsNum(0);
    for (const Delete& d : deletes) {
        SCOPED_TRACE(d.node.toStdString());
        ASSERT_NE(Select(d.node), nullptr);
        QTest::keyClick(w.TV, d.key);
        EXPECT_EQ(LEV_PRT::NodeByKey(d.node) == nullptr, d.gone);
    }
    EXPECT_EQ(Kxi_GetChildPartsNum(0), parts - 1) << "the shelf, and only it, left the model";
}

TEST_F(LevelTree, TheWindowIsTopmostAndItsCloseCleansUp) {
    Lev_WindowForm& w = OpenTree();
    EXPECT_EQ(Parts().TreeWindowOpen, -1);
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    w.SetWindowPos(-2);
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    w.SetWindowPos(-1);
    w.showMaximized();
    w.SetWindowPos(-2);
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "a maximised window keeps it";
    // The dialogs that take it out and put it back go through the same rule.
    MaterialForms::LowerTreeWindow();
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "a material dialog's load";
    w.showNormal();
    w.SetWindowPos(-2);
    w.showMaximized();
    MaterialForms::RaiseTreeWindow();
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "a material dialog's close";
    {
        ui::ScopedModalRunner runner([](QDialog&) { return 2; });
        MainWindow::AllocateBaseSet_Click();
    }
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        << "the placement base's close";
    w.showNormal();
    // A mail not sent puts the shown tree back on top.
    {
        ui::ScopedModalRunner runner([](QDialog& d) {
            if (auto* mail = dynamic_cast<SendMailForm*>(&d))
                mail->CancelButton->click();
            return d.result();
        });
        MainWindow::SendMailMenu_Click();
    }
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "a mail not sent";
    ASSERT_TRUE(QFile::exists(LEV_PRT::LevelFilePath()));
    const CommandMode mode = Shell().CommandMode;
    w.close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Lev_WindowForm::IsLoaded());
    EXPECT_EQ(Parts().TreeWindowOpen, 0);
    EXPECT_FALSE(QFile::exists(LEV_PRT::LevelFilePath()));
    EXPECT_EQ(Shell().CommandMode, mode);
}

} // namespace
