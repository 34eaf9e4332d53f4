// The floor-plan exchange on the real window with the floor-plan program as a stand-in over the
// local message layer: a build (105) with a house script, its setback lines, dimension records
// and a light-parts table; a wall painted and a chair placed and moved with the mouse; a rebuild with
// changed walls that keeps the chair and the wall's texture and links the lamp; and the setback
// check of the diagnosis menu, which shows the setback lines and adds no undo step of its own;
// and the floor plan's board request, which writes the board pictures into its folder.
#include "../channel/HouseScript.h"
#include "PaletteWindow.h"
#include "PaneDrag.h"
#include "RealWindow.h"

#include "channel/ChannelState.h"
#include "channel/CommandForm.h"
#include "channel/CommandForm_lights.h"
#include "channel/CommandForm_nwid.h"
#include "channel/CommandForm_pending.h"
#include "channel/CommandForm_requests.h"
#include "parts/CurrentSelection.h"
#include "shell/MainWindow_menus.h"
#include "shell/UndoInfo.h"
#include "ui/QW_UICTL.h"

#include <controls/Tab3DCR3.h>
#include <qtforms/MenuItem.h>
#include <qtforms/RunModal.h>
#include <standins/channel_peer.h>
#include <tltest/gl.h>

#include <tltest/wait.h>

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>

#include <set>

using namespace tessaline;
namespace H = tessaline::house;

namespace {

int32_t PartOf(int32_t id) {
    CommandForm::BuildWizardIdTable();
    int32_t part = -1;
    bool found = false;
    CommandForm::WizardIdToPartIndex(id, part, found);
    return found ? part : -1;
}

int32_t IdOf(int32_t part) {
    int32_t id = 0;
    return CommandForm::GetNWizID(part, id) ? id : 0;
}

void SendBuild(standins::ChannelPeer& plan, const H::HouseShape& shape,
               const std::vector<std::pair<int32_t, std::vector<int32_t>>>& lights) {
    const QByteArray script = H::HouseScript(shape);
    plan.SendTo3D(105, 0, [&](relaybus::DataAnalyzer& a) {
        H::BuildItems(a, script, relaybus::kScript, lights);
        for (int32_t kind = 13; kind <= 17; ++kind) {
            const int32_t record[2] = {kind, 1820};
            int32_t r = 0;
            a.AddDimensionItem(kind, 8, 8, record, r);
        }
    });
}

// The models of the parts that carry one of the ids.
std::set<int32_t> ModelsOf(const std::vector<int32_t>& ids) {
    std::set<int32_t> models;
    for (int32_t id : ids)
        if (const int32_t p = PartOf(id); p >= 0)
            models.insert(Kxi_GetPartsModelIndex(p));
    return models;
}

TEST(FloorPlanExchange, BuildPaintPlaceRebuildAndCheckTheSetbackLines) {
    e2e::CountingViewEngine engine;
    view::ScopedViewEngine use(engine);
    // The quit asks whether to send the catalogue's use counts of the dropped parts: no.
    ui::ScopedModalRunner upload([](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("mdConfirmUploadDialog"));
        return 0;
    });
    ASSERT_TRUE(e2e::StartRealWindow(QString()));
    TL_SKIP_UNLESS_PANE_DRAWS(3);
    H::RegisterFloorPlanWizard();

    standins::ChannelPeer plan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(plan.Listening());
    // A placed part is told to the floor plan, which answers with its light-parts table.
    int lightQueries = 0;
    plan.OnCommand = [&](const standins::ChannelCommand& c) {
        if (c.command != 126)
            return;
        ++lightQueries;
        plan.SendTo3D(127, 0, [](relaybus::DataAnalyzer& a) {
            int32_t r = 0;
            a.AddTables({}, r);
        });
    };
    CommandForm::SetModuleDisabled(CommandForm::kPeerMenu); // the floor-plan program runs
    CommandForm::ActivateMain(0); // the floor plan is in front
    CommandForm::SetIdle();

    H::HouseShape shape;
    shape.lampLight = true;
    SendBuild(plan, shape, {{H::FittingId(0), {H::RoomId(1)}}});
    ASSERT_TRUE(plan.WaitFor(1001, 30000));
    EXPECT_EQ(plan.Received().back().param, 0);
    const int32_t floorPlanPart = CommandForm::FindWizardIndex(2, -1);
    ASSERT_GT(floorPlanPart, 0);
    EXPECT_GE(Kxi_GetPartsLightIndex(PartOf(H::FittingId(0))), 0)
        << "the fixture brought its own light in the script";
    // The build's "処理を完了しました" gives way to the caption of the navigation it switches to.
    EXPECT_EQ(QW_UICTL::StatusPanelText(QStringLiteral("Message")), QStringLiteral("内観確認"));
    auto& window = MainWindowForm::Instance();
    ASSERT_TRUE(tltest::WaitUntil([&] { return window.isVisible(); }, 5000));
    e2e::Settle(engine);

    // A wall painted with the texture palette's brick.
    MainWindowControls& c = MainWindow::Controls();
    std::vector<int32_t> wallIds, roomIds;
    for (int r = 0; r < shape.rooms; ++r) {
        roomIds.push_back(H::RoomId(r));
        for (int w = 0; w < shape.wallsPerRoom; ++w)
            wallIds.push_back(H::WallId(r, w));
    }
    const std::set<int32_t> wallModels = ModelsOf(wallIds);
    e2e::WallHit wall;
    ASSERT_TRUE(e2e::FindSurface(wall, [&](int32_t m, int32_t) { return wallModels.count(m) > 0; }));
    int32_t paintedId = 0;
    for (int32_t id : wallIds)
        if (Kxi_GetPartsModelIndex(PartOf(id)) == wall.model)
            paintedId = id;
    ASSERT_NE(paintedId, 0);
    e2e::Press(&c.TabStrip1(2), QPoint(5, 5));
    controls::Tab3DCR3& texTabs = c.TabStrip2(1);
    e2e::Press(&texTabs, texTabs.TabRect(4).center() - QPoint(10, 0));
    ASSERT_TRUE(e2e::DragCellTo(QStringLiteral("レンガ"), 3, {wall.at, wall.at + QPointF(1, 0)}));
    ASSERT_TRUE(e2e::ShapeTextureFile(wall.model, wall.shape).endsWith(QStringLiteral("レンガ.bmp")));

    // A chair of the parts palette dropped on a room's floor.
    const std::set<int32_t> roomModels = ModelsOf(roomIds);
    e2e::WallHit floor;
    ASSERT_TRUE(e2e::FindSurface(floor, [&](int32_t m, int32_t) { return roomModels.count(m) > 0; }));
    e2e::Press(&c.TabStrip1(1), QPoint(5, 5));
    controls::Tab3DCR3& partTabs = c.TabStrip2(2);
    for (int16_t t = 0; t < partTabs.TabCount(); ++t)
        if (partTabs.TabCaption(t) == QStringLiteral("ダイニング"))
            e2e::Press(&partTabs, partTabs.TabRect(t).center() - QPoint(10, 0));
    ASSERT_TRUE(e2e::DragCellTo(QStringLiteral("ダイニングチェア"), 3,
                                {floor.at, floor.at + QPointF(2, 0)}));
    const int32_t chair = CurrentSelection().SelectedPart;
    ASSERT_GT(chair, 0);
    EXPECT_GE(lightQueries, 1) << "the placed part was told to the floor plan";
    ASSERT_TRUE(tltest::WaitUntil([&] { return Channel().m_WaitCommand == 9999; }, 5000))
        << Channel().m_WaitCommand;

    // The chair moved with the mouse may light other rooms now: the floor plan is asked for its
    // light-parts table again. A click that does not move it asks nothing.
    {
        PictureBox* perspective = view::Pane(3);
        const QPoint at = (floor.at + QPointF(2, 0)).toPoint();
        const int before = lightQueries;
        e2e::Send(perspective, QEvent::MouseButtonPress, at, Qt::LeftButton);
        e2e::Send(perspective, QEvent::MouseButtonRelease, at, Qt::NoButton);
        QTest::qWait(50);
        ASSERT_EQ(CurrentSelection().SelectedPart, chair) << "the click is on the chair";
        EXPECT_EQ(lightQueries, before) << "a click without a move asks nothing";
        e2e::Send(perspective, QEvent::MouseButtonPress, at, Qt::LeftButton);
        for (int step = 1; step <= 4; ++step)
            e2e::Send(perspective, QEvent::MouseMove, at + QPoint(3 * step, 0), Qt::LeftButton);
        e2e::Send(perspective, QEvent::MouseButtonRelease, at + QPoint(12, 0), Qt::NoButton);
        EXPECT_TRUE(tltest::WaitUntil([&] { return lightQueries > before; }, 5000))
            << "the moved part was told to the floor plan";
        ASSERT_TRUE(tltest::WaitUntil([&] { return Channel().m_WaitCommand == 9999; }, 5000));
        EXPECT_EQ(CurrentSelection().SelectedPart, chair);
    }
    const int32_t chairParent = Kxi_GetParentPartsIndex(chair);
    const int32_t parentId = IdOf(chairParent);
    KxVec3 lo0{};
    Kxi_GetPartsBoundary(chair, 0, &lo0);

    // The floor plan knows the chair from the changed-parts record and echoes it where it
    // stands; the first room's walls move half a metre, and the lamp still lights the second room.
    H::HouseShape changed = shape;
    changed.wallShift = 0.5f;
    if (const int32_t chairId = IdOf(chair); chairId != 0) {
        H::HouseShape::Echo echo;
        echo.id = chairId;
        echo.room = -1;
        for (int r = 0; r < shape.rooms; ++r)
            if (parentId == H::RoomId(r))
                echo.room = r;
        KxVec3 p{}, rot{}, size{};
        Kxi_GetPartsOffset(chair, &p, &rot, &size);
        echo.pos = {p.x / 1000.f, p.y / 1000.f, p.z / 1000.f};
        echo.rot = {rot.x, rot.y, rot.z};
        echo.scale = {size.x, size.y, size.z};
        changed.echoed.push_back(echo);
    }
    CommandForm::ActivateMain(0);
    CommandForm::SetIdle();
    CommandForm::RebuildMode(true);
    const size_t seen = plan.Received().size();
    SendBuild(plan, changed, {{H::FittingId(0), {H::RoomId(1)}}});
    ASSERT_TRUE(plan.WaitForNew(1001, seen, 30000));
    EXPECT_EQ(Channel().m_BuildKind, CommandForm::kBuildNormal);
    ASSERT_GE(Kxi_CheckPartsIndex(chair), 0) << "the chair is kept";
    EXPECT_EQ(IdOf(Kxi_GetParentPartsIndex(chair)), parentId) << "under the same part";
    KxVec3 lo1{};
    Kxi_GetPartsBoundary(chair, 0, &lo1);
    EXPECT_NEAR(lo1.x, lo0.x, 1.f);
    EXPECT_NEAR(lo1.y, lo0.y, 1.f);
    const int32_t newWall = PartOf(paintedId);
    ASSERT_GT(newWall, 0);
    EXPECT_TRUE(e2e::ShapeTextureFile(Kxi_GetPartsModelIndex(newWall), 0)
                    .endsWith(QStringLiteral("レンガ.bmp")))
        << "the rebuilt wall keeps its texture";
    int32_t linked = 0, reserved = 0;
    Kxi_GetLinkedPartsLightListNum(PartOf(H::RoomId(1)), &linked, &reserved);
    EXPECT_EQ(linked, 1) << "the lamp lights the room the table names";
    ASSERT_TRUE(tltest::WaitUntil([&] { return window.isVisible(); }, 5000));
    e2e::Settle(engine);

    // The setback check: the display part from the source's script, outside the undo history.
    const int32_t levels = Undo().UndoLevel();
    MenuItem& check = MainWindow::Menu(QStringLiteral("DiagMenu"), 2);
    EXPECT_EQ(check.Caption(), QStringLiteral("斜線チェック(&U)"));
    check.Action()->trigger();
    QTest::qWait(50);
    const int32_t walls = CommandForm::FindWizardIndex(2, -1);
    int32_t display = -1;
    for (int32_t i = 0; i < Kxi_GetChildPartsNum(walls); ++i) {
        char name[256] = {};
        Kxi_GetPartsName(Kxi_GetChildPartsIndex(walls, i), name);
        if (QString::fromUtf8(name) == QStringLiteral("斜線制限"))
            display = Kxi_GetChildPartsIndex(walls, i);
    }
    ASSERT_GT(display, 0) << "the setback lines are shown";
    // The check turns the view, an undo step of its own; the setback lines add none.
    EXPECT_LE(Undo().UndoLevel(), levels + 1);
    if (Undo().UndoLevel() > levels) {
        EXPECT_EQ(Undo().UndoCaption(1), QStringLiteral("ナビ視点変更"));
    }

    // The floor plan's board request: the pictures and drawings of the house in its folder, the
    // model's textures in the answer, the request ended by the finished reply.
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    CommandForm::ActivateMain(0);
    CommandForm::SetIdle();
    const QByteArray script = H::HouseScript(changed);
    const size_t before = plan.Received().size();
    plan.SendTo3D(112, 0,
                  [&](relaybus::DataAnalyzer& a) { H::BoardItems(a, script, 15.0, out.path()); });
    ASSERT_TRUE(plan.WaitForNew(128, before, 30000));
    {
        relaybus::DataAnalyzer an;
        ASSERT_TRUE(plan.Received().back().ReadItems(an));
        QString table;
        std::vector<QString> textures;
        ASSERT_TRUE(H::BoardTextures(an, table, textures));
        EXPECT_TRUE(std::any_of(textures.begin(), textures.end(), [](const QString& t) {
            return t.endsWith(QStringLiteral("レンガ.bmp"));
        })) << "the painted wall's texture";
    }
    const QDir pictures(QDir(out.path()).filePath(QStringLiteral("パース図")));
    for (const char* file : {"パース図.bmp", "南立面図.bmp", "平面図.bmp"})
        EXPECT_EQ(QImage(pictures.filePath(QString::fromUtf8(file))).size(), QSize(1000, 750))
            << file;
    EXPECT_TRUE(QFileInfo(pictures.filePath(QStringLiteral("平面図.dvo"))).size() > 0);
    plan.SendTo3D(1001, 0);
    ASSERT_TRUE(tltest::WaitUntil([] { return Channel().m_CmdType == 0; }, 5000));

    // The interior check: the floor plan asks for the house (106), takes it (120) and answers;
    // the window then shows it on the interior-check navigation and takes the next command.
    CommandForm::SetIdle();
    QW_UICTL::SetStatusMessage(QString());
    const size_t asked = plan.Received().size();
    plan.SendTo3D(106, 0, [](relaybus::DataAnalyzer& a) {
        int32_t r = 0;
        a.AddWndPlace(1, 0, 0, 1024, 768, 1, r);
    });
    ASSERT_TRUE(plan.WaitForNew(120, asked, 10000));
    plan.SendTo3D(1001, 0);
    ASSERT_TRUE(tltest::WaitUntil([] { return Channel().m_CmdType == 0; }, 5000));
    EXPECT_EQ(QW_UICTL::StatusPanelText(QStringLiteral("Message")), QStringLiteral("内観確認"));
    EXPECT_NE(Channel().m_WaitCommand, 1001) << "the next command is taken";
    e2e::QuitRealWindow();
}

} // namespace
