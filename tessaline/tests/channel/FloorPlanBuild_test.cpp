// Builds and rebuilds of the model from the floor-plan program's scripts, the rebuild merge,
// the exterior shape replacement, light-parts tables, the changed-parts record and the fitting
// answer, with the buffers as the floor-plan program sends them.
#include "../documents/DocsFixture.h"
#include "HouseScript.h"

#include "channel/ChannelState.h"
#include "channel/CommandForm.h"
#include "channel/CommandForm_checks.h"
#include "channel/CommandForm_furniture.h"
#include "channel/CommandForm_nwid.h"
#include "channel/CommandForm_pending.h"
#include "channel/CommandForm_requests.h"
#include "channel/CommandForm_styles.h"
#include "channel/PartsrecImports.h"
#include "documents/MainWindow_docs.h"
#include "documents/MainWindow_imports.h"
#include "documents/qw_main_plan.h"
#include "dragdrop/DropState.h"
#include "lighting/LIT_MAIN.h"
#include "parts/CurrentSelection.h"
#include "parts/MainWindow_parts.h"
#include "parts/PartsLayers.h"
#include "parts/Prt_AllocateForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/UndoInfo.h"
#include "ui/NaviInfoClass.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_floordisplay.h"
#include "ui/QW_UICTL_floorlists.h"
#include "ui/UiState.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
#include "view/ViewState.h"

#include <controls/Bar3DCR3.h>

#include <kx3d/kx3d.h>
#include <relaybus/relaybus.h>
#include <standins/channel_peer.h>
#include <tltest/responders.h>
#include <tltest/wait.h>

#include <QFile>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace tessaline;
using namespace tessaline::testing_docs;
namespace H = tessaline::house;

namespace {

class FloorPlan : public Documents {
protected:
    void SetUp() override {
        Documents::SetUp();
        H::RegisterFloorPlanWizard();
        CommandForm::SetIdle();
        CommandForm::RebuildMode(false);
        Channel().m_OldFileRebuild = false;
    }
    void TearDown() override {
        CommandForm::SetModuleDisabled(3);
        CommandForm::Analyzer().ClearSendData();
        CommandForm::SetIdle();
        CommandForm::RebuildMode(false);
        Documents::TearDown();
    }
    // The buffer put into the channel's analyser as if it had arrived from the floor plan.
    static void Arrive(int32_t command, const std::function<void(relaybus::DataAnalyzer&)>& items,
                       int32_t param = 0) {
        relaybus::DataAnalyzer a;
        a.SetCommand(command, CommandForm::kPeerVidivi, param);
        if (items)
            items(a);
        const uint8_t* b = nullptr;
        int32_t size = 0, r = 0;
        a.GetSendData(b, size, r);
        ASSERT_EQ(r, 1);
        auto& in = CommandForm::Analyzer();
        in.SetData(b, static_cast<uint32_t>(size));
        int32_t reserved = 0, type = 0, cmd = 0, sender = 0, p = 0;
        in.CheckData(reserved, type, r);
        ASSERT_EQ(r, 1) << "the buffer holds together";
        in.GetCommand(cmd, sender, p, r);
    }
    static void Build(const H::HouseShape& shape, int32_t kind = relaybus::kScript,
                      std::vector<std::pair<int32_t, std::vector<int32_t>>> lights = {}) {
        const QByteArray script = H::HouseScript(shape);
        Arrive(105, [&](relaybus::DataAnalyzer& a) { H::BuildItems(a, script, kind, lights); });
        CommandForm::CmdProcess(105, CommandForm::kPeerVidivi, 0);
    }
    // The part carrying the floor-plan id, -1 when none does.
    static int32_t PartOf(int32_t id) {
        CommandForm::BuildWizardIdTable();
        int32_t part = -1;
        bool found = false;
        CommandForm::WizardIdToPartIndex(id, part, found);
        return found ? part : -1;
    }
    static int32_t Count(int32_t part) {
        int32_t n = 1;
        for (int32_t i = 0; i < Kxi_GetChildPartsNum(part); ++i)
            n += Count(Kxi_GetChildPartsIndex(part, i));
        return n;
    }
    static float X(int32_t part) {
        const int32_t model = Kxi_GetPartsModelIndex(part);
        KxVec3 lo{};
        Kxi_GetShapeBoundary(model, 0, 0, &lo);
        return lo.x;
    }
};

TEST_F(FloorPlan, FindWizardIndexLooksOnlyInsideWorkParts) {
    auto child = [](int32_t parent, int32_t work, int32_t flags, bool wizard) {
        const int32_t p = Kxi_CreateChildParts(parent);
        if (work != -1)
            Kxi_SetWorkPartsID(p, work, flags);
        if (wizard)
            Kxi_SetWizard(p, 2, "間取り", "", "");
        return p;
    };
    const int32_t ordinary = child(0, -1, 0, false);
    child(ordinary, H::kWallGroupWork, 0, true); // inside an ordinary part: not searched
    const int32_t closed = child(0, H::kRoomWork, 8, false);
    const int32_t inFitting = child(closed, H::kRoomWork, 0, true); // inside a work part with flag 8
    int32_t from = -1;
    EXPECT_EQ(CommandForm::FindWizardIndex(2, from), -1);
    EXPECT_EQ(from, 0) << "-1 stands for the top part, also in the caller's variable";
    EXPECT_EQ(CommandForm::FindWizardIndex(2, int32_t{closed}), -1)
        << "flag 8 closes the part itself too";
    EXPECT_EQ(CommandForm::FindWizardIndex(2, int32_t{inFitting}), inFitting);
    // Other flag bits leave a work part open: a plan inside one is found.
    const int32_t flagged = child(0, H::kRoomWork, 0x100 | 0x10 | 1, false);
    const int32_t flaggedPlan = child(flagged, H::kWallGroupWork, 0, true);
    EXPECT_EQ(CommandForm::FindWizardIndex(2, -1), flaggedPlan);
    Kxi_DeleteParts(flagged);
    const int32_t open = child(0, H::kRoomWork, 0, false);
    const int32_t plan = child(open, H::kWallGroupWork, 0, true);
    EXPECT_EQ(CommandForm::FindWizardIndex(2, -1), plan);
    int32_t start = plan;
    EXPECT_EQ(CommandForm::FindWizardIndex(2, start), plan) << "the part itself counts";
    EXPECT_EQ(CommandForm::FindWizardIndex(7, -1), -1);
}

TEST_F(FloorPlan, FirstBuildMakesTheFloorPlanPartWithItsIds) {
    Build(H::HouseShape{});
    EXPECT_EQ(Channel().m_BuildKind, CommandForm::kBuildNew);
    const int32_t house = CommandForm::FindWizardIndex(2, -1);
    ASSERT_GT(house, 0) << "the wall group carries the floor-plan data";
    EXPECT_EQ(Kxi_GetParentPartsIndex(house), 0);
    EXPECT_EQ(PartOf(H::kHouseId), house);
    for (int32_t id : {H::RoomId(0), H::RoomId(1), H::WallId(1, 3), H::FittingId(0), H::kSourceId})
        EXPECT_GT(PartOf(id), 0) << id;
    EXPECT_EQ(QW_UICTL::StatusPanelText(QStringLiteral("Message")),
              QStringLiteral("処理を完了しました"));
    EXPECT_EQ(Channel().m_WaitCommand, 9999) << "the build ends idle";
}

// A build leaves the window as a new house needs it: the navigation no longer counts the view as
// moved by hand, the walk-path bar of the plan pane is hidden, and layer choices redraw again.
TEST_F(FloorPlan, ABuildResetsTheWindowsNavigationState) {
    NaviInfo().SetNaviViewChanged(true);
    controls::Bar3DCR3& walkBar = MainWindow::Controls().ViewBar(7);
    walkBar.setVisible(true);
    Build(H::HouseShape{});
    EXPECT_FALSE(NaviInfo().NaviViewChanged());
    EXPECT_TRUE(walkBar.isHidden());
    EXPECT_TRUE(Ui().g_LoadPartsLayer_Redraw);
}

// The placement sheet the user had open comes back over the rebuilt house, and the new house is
// seen from the fixed corner viewpoint even while a view change was under way.
TEST_F(FloorPlan, ABuildShowsTheOpenSheetAgainAndTurnsTheViewFromTheCorner) {
    AddBoxPart("棚");
    MainWindowForm::Instance().show();
    CurrentSelection().SelectedPart = -1;
    MainWindow::RootPropertyMenu_Click();
    Prt_AllocateForm& sheet = Prt_AllocateForm::Instance();
    ASSERT_TRUE(sheet.isVisible());
    sheet.hide();
    View().g_ViewChengeFlag = true;
    Build(H::HouseShape{});
    EXPECT_TRUE(View().g_ViewChengeFlag) << "the change under way keeps its flag";
    View().g_ViewChengeFlag = false;
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_FALSE(sheet.isModal());
    EXPECT_EQ(sheet.parentWidget(), &MainWindowForm::Instance());
    KxVec3 eye{}, dir{};
    float fov = 0, bank = 0, distance = 0;
    char name[KX_TEXT_CAPACITY + 4] = {};
    ASSERT_EQ(Kxi_GetView(0, 0, &eye, &dir, &fov, &bank, &distance, name), 0);
    EXPECT_NEAR(dir.z, 0.0f, 1e-3f) << "level, as the corner viewpoint looks";
    EXPECT_NEAR(dir.x, dir.y, 1e-3f * std::max(1.0f, std::abs(dir.x)));
    EXPECT_GT(dir.x, 0.0f);
    Prt_AllocateForm::CloseWindow();
}

// A rebuild asked to keep the view leaves the roof display, the grid and the perspective's
// viewpoint as the user set them; any other build shows the new house with the roof, without
// the grid, from the corner viewpoint.
TEST_F(FloorPlan, ARebuildThatKeepsTheViewLeavesTheDisplayModesAlone) {
    Build(H::HouseShape{});
    struct Case {
        bool rebuild;
        int32_t turn;
        bool keeps;
    } cases[] = {{true, 0, true}, {true, 1, false}, {false, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rebuild " << c.rebuild << " turn " << c.turn);
        MainWindow::PartsDispModeSelect_CB(RoofDisplay::Translucent, 0);
        ASSERT_EQ(View().PartsDispMode, RoofDisplay::Translucent);
        Kxi_SetGridMode(5);
        const KxVec3 lookDown{0.0f, 0.0f, -1.0f}, from{0.0f, 0.0f, 5000.0f};
        Kxi_SetView(0, 0, &from, &lookDown, 45.0f, 0.0f, 5000.0f, "");
        SetRegLong("ExchangeInfo", "3DTurn", c.turn);
        CommandForm::RebuildMode(c.rebuild);
        Build(H::HouseShape{});
        EXPECT_EQ(View().PartsDispMode, c.keeps ? RoofDisplay::Translucent : RoofDisplay::Shown);
        EXPECT_EQ(Kxi_GetPartsDispMode(), StoredNumber(View().PartsDispMode));
        EXPECT_EQ(Kxi_GetGridMode(), c.keeps ? 5 : 0);
        KxVec3 eye{}, dir{};
        float fov = 0, bank = 0, distance = 0;
        char name[KX_TEXT_CAPACITY + 4] = {};
        ASSERT_EQ(Kxi_GetView(0, 0, &eye, &dir, &fov, &bank, &distance, name), 0);
        if (c.keeps)
            EXPECT_LT(dir.z, -0.99f) << "still looking down";
        else
            EXPECT_NEAR(dir.z, 0.0f, 1e-3f) << "level, as the corner viewpoint looks";
    }
}

// The face division of the plan's rooms is for the lighting shown here: a save writes the
// faces whole and the model in the window stays divided.
TEST_F(FloorPlan, ASaveWritesThePlansFacesWhole) {
    auto named = [](int32_t parent, const char* name) {
        const int32_t part = Kxi_CreateChildParts(parent);
        Kxi_SetPartsName(part, name);
        return part;
    };
    const int32_t room = named(named(named(named(0, "家"), "1階外壁"), "1階インテリア"), "1階LDK");
    const int32_t model = Kxi_CreateModel();
    Kxi_AddModel(room, model);
    const int32_t shape = Kxi_CreateShape(model, 2);
    const KxVec3 pos{0, 0, 0}, rot{0, 0, 0}, size{6000, 5000, 2400};
    Kxi_SetShapeOffset(model, shape, &pos, &rot, &size);
    Kxi_FixShape(model, shape);
    auto faces = [](int32_t m) {
        uint16_t length = 0;
        Kxi_GetPrimtivePolygonArrange(m, 0, 0, &length);
        return int(length);
    };
    const int whole = faces(model);
    CommandForm::setDividFlg(true);
    QW_MAIN::DividePlanParts(-1);
    const int divided = faces(model);
    ASSERT_GT(divided, whole) << "the room's faces are divided";
    const QString target = File(QStringLiteral("whole.k3d"));
    ASSERT_EQ(CommandForm::FileSave(target, 4, QStringLiteral("c"), QString(), 0, false, true), 0);
    EXPECT_EQ(faces(model), divided) << "the window keeps the division";
    CommandForm::setDividFlg(false);
    MainWindow::FileNew(false);
    CommandForm::setFileKind(1);
    ASSERT_TRUE(CommandForm::OpenFile(target));
    int32_t opened = -1;
    for (int32_t part = 0; part < Kxi_GetPartsNum(); ++part) {
        char name[512] = {};
        if (Kxi_GetPartsName(part, name) == 0 && std::string(name) == "1階LDK")
            opened = part;
    }
    ASSERT_GE(opened, 0);
    EXPECT_EQ(faces(Kxi_GetPartsModelIndex(opened)), whole) << "the file holds the faces whole";
    CommandForm::setDividFlg(true);
}

// A rebuild keeps what the user did: the moved wall is the new wall with the old texture, a
// chair hung under it moves along, a known user part stays in its room, a door keeps its
// motion, a part whose id left the plan loses its lights, and walk-path actions follow.
TEST_F(FloorPlan, NormalRebuildMergesOldAndNewByFloorPlanId) {
    Build(H::HouseShape{});
    const int32_t oldHouse = CommandForm::FindWizardIndex(2, -1);
    const int32_t oldWall = PartOf(H::WallId(0, 1));
    const int32_t room = PartOf(H::RoomId(0));
    const int32_t door = PartOf(H::FittingId(0));
    const int32_t goneWall = PartOf(H::WallId(1, 3));
    ASSERT_GT(oldWall, 0);
    const int32_t texture = Kxi_CreateTexture("wall.bmp");
    Kxi_SetShapeTexture(Kxi_GetPartsModelIndex(oldWall), 0, texture);
    const int32_t chair = Kxi_CreateChildParts(oldWall); // no id: goes with its wall
    Kxi_SetPartsName(chair, "椅子");
    const int32_t sofa = Kxi_CreateChildParts(room);
    Kxi_SetPartsName(sofa, "ソファ");
    CommandForm::SetNewNWID(sofa, 1);
    int32_t sofaId = 0;
    ASSERT_TRUE(CommandForm::GetNWizID(sofa, sofaId));
    const int32_t doorModel = Kxi_GetPartsModelIndex(door);
    Kxi_CreateNewAction(doorModel);
    Kxi_SetActionNum(doorModel, 3);
    // The wall swings to and fro three times with its sound on: the new wall takes it all.
    const int32_t oldWallModel = Kxi_GetPartsModelIndex(oldWall);
    Kxi_CreateNewAction(oldWallModel);
    Kxi_SetActionNum(oldWallModel, 2);
    const KxVec3 moved{0, 0, 300}, turned{0, 0, 90}, grown{1, 1, 2}, none{0, 0, 0}, one{1, 1, 1};
    Kxi_SetActionOffset(oldWallModel, 0, 0, &none, &none, &one);
    Kxi_SetActionOffset(oldWallModel, 1, 1.5f, &moved, &turned, &grown);
    Kxi_SetActionType(oldWallModel, 2, 3);
    Kxi_SetSoundSwitch(oldWallModel, 1);
    const int32_t path = Kxi_CreateLead();
    const int32_t action = Kxi_CreatePathAction(path);
    Kxi_SetPathAction(path, action, 2.5, goneWall);
    const int32_t wallAction = Kxi_CreatePathAction(path);
    Kxi_SetPathAction(path, wallAction, 1.0, oldWall);
    // The walk opens the door: the old door is kept, so its action stays on it.
    const int32_t doorAction = Kxi_CreatePathAction(path);
    Kxi_SetPathAction(path, doorAction, 3.0, door);

    // The plan moves the first room's walls, drops the second room's last wall and knows the
    // user's sofa from the changed-parts record.
    H::HouseShape plan;
    plan.wallShift = 0.5f;
    plan.wallsPerRoom = 3;
    plan.echoed = {{0, sofaId}};
    CommandForm::RebuildMode(true);
    Build(plan);
    EXPECT_EQ(Channel().m_BuildKind, CommandForm::kBuildNormal);

    const int32_t house = CommandForm::FindWizardIndex(2, -1);
    ASSERT_GT(house, 0);
    EXPECT_NE(house, oldHouse) << "the wall group is the new one";
    EXPECT_LT(Kxi_CheckPartsIndex(oldHouse), 0);
    const int32_t wall = PartOf(H::WallId(0, 1));
    ASSERT_GT(wall, 0);
    EXPECT_NE(wall, oldWall);
    EXPECT_NEAR(X(wall), 1500.f, 1.f) << "the wall stands where the new plan puts it";
    const int32_t wallModel = Kxi_GetPartsModelIndex(wall);
    EXPECT_EQ(Kxi_GetShapeTexture(wallModel, 0), texture);
    ASSERT_EQ(Kxi_GetActionNum(wallModel), 2);
    float keyTime = 0;
    KxVec3 pos{}, rot{}, size{};
    Kxi_GetActionOffset(wallModel, 1, &keyTime, &pos, &rot, &size);
    EXPECT_FLOAT_EQ(keyTime, 1.5f);
    EXPECT_FLOAT_EQ(pos.z, 300.f);
    EXPECT_FLOAT_EQ(rot.z, 90.f);
    EXPECT_FLOAT_EQ(size.z, 2.f);
    int32_t type = 0, loops = 0;
    Kxi_GetActionType(wallModel, &type, &loops);
    EXPECT_EQ(type, 2) << "the wall's motion keeps its kind";
    EXPECT_EQ(loops, 3);
    EXPECT_EQ(Kxi_GetSoundSwitch(wallModel), 1);
    EXPECT_EQ(Kxi_GetParentPartsIndex(chair), wall);
    EXPECT_EQ(PartOf(sofaId), sofa) << "the user's sofa is kept";
    EXPECT_EQ(Kxi_GetParentPartsIndex(sofa), PartOf(H::RoomId(0)));
    EXPECT_EQ(PartOf(H::FittingId(0)), door) << "the door is the old door";
    EXPECT_EQ(Kxi_GetActionNum(Kxi_GetPartsModelIndex(door)), 3);
    EXPECT_EQ(PartOf(H::WallId(1, 3)), -1);
    EXPECT_LT(Kxi_CheckPartsIndex(goneWall), 0);
    double t = 0;
    int32_t target = -2;
    ASSERT_EQ(Kxi_GetPathActionNum(path), 2) << "the action on the gone wall went with it";
    std::map<double, int32_t> targets;
    for (int32_t i = 0; i < 2; ++i) {
        Kxi_GetPathAction(path, i, &t, &target);
        targets[t] = target;
    }
    EXPECT_EQ(targets[1.0], wall) << "the wall's action follows the new wall";
    EXPECT_EQ(targets[3.0], door) << "the door's action stays on the kept door";
    EXPECT_EQ(Kxi_GetChildPartsNum(0), 1) << "no empty rebuild part is left";
}

TEST_F(FloorPlan, ARefusedRebuildScriptLeavesTheModelAsItWas) {
    Build(H::HouseShape{});
    const int32_t house = CommandForm::FindWizardIndex(2, -1);
    const int32_t parts = Count(0);
    tltest::MessageBoxScript boxes({1});
    const QByteArray broken("not a scene script");
    Arrive(105, [&](relaybus::DataAnalyzer& a) { H::BuildItems(a, broken, relaybus::kScript, {}); });
    CommandForm::CmdProcess(105, CommandForm::kPeerVidivi, 0);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_TRUE(QString::fromStdString(boxes.requests()[0].text)
                    .contains(QStringLiteral("ProcScript スクリプトのロードに失敗しました。")));
    EXPECT_TRUE(Channel().m_ScriptRefused);
    EXPECT_EQ(Count(0), parts) << "the empty rebuild part was deleted";
    EXPECT_EQ(CommandForm::FindWizardIndex(2, -1), house);
    EXPECT_TRUE(Undo().Enabled());
}

TEST_F(FloorPlan, BuffersWithoutAUsableScriptLeaveTheModelAlone) {
    const int32_t parts = Count(0);
    const struct {
        const char* what;
        std::function<void(relaybus::DataAnalyzer&)> items;
    } cases[] = {
        {"no items", [](relaybus::DataAnalyzer&) {}},
        {"a text where the script belongs",
         [](relaybus::DataAnalyzer& a) {
             int32_t r = 0;
             a.AddWndPlace(1, 0, 0, 10, 10, 1, r);
             a.AddString(QStringLiteral("script"), r);
         }},
        {"a floor plan only",
         [](relaybus::DataAnalyzer& a) {
             int32_t r = 0;
             a.AddVidivi(4, "plan", r);
         }},
    };
    for (const auto& c : cases) {
        Arrive(105, c.items);
        CommandForm::CmdProcess(105, CommandForm::kPeerVidivi, 0);
        EXPECT_EQ(Channel().m_BuildKind, CommandForm::kBuildNone) << c.what;
        EXPECT_EQ(Count(0), parts) << c.what;
    }
    // Counts that run past the data, or negative ones, never get past the transport's check.
    relaybus::DataAnalyzer a;
    a.SetCommand(127, 2, 0);
    int32_t r = 0;
    a.AddTables({{H::FittingId(0), {1, 2}}}, r);
    const uint8_t* b = nullptr;
    int32_t size = 0;
    a.GetSendData(b, size, r);
    QByteArray bytes(reinterpret_cast<const char*>(b), size);
    int32_t count = 0;
    std::memcpy(&count, bytes.constData() + bytes.size() - 16, 4);
    for (int32_t bad : {3, -1, 0x40000000}) {
        std::memcpy(bytes.data() + bytes.size() - 12, &bad, 4);
        relaybus::DataAnalyzer in;
        in.SetData(bytes.constData(), uint32_t(bytes.size()));
        int32_t reserved = 0, type = 0;
        in.CheckData(reserved, type, r);
        EXPECT_EQ(r, 0) << bad;
    }
}

TEST_F(FloorPlan, PartsRebuildReplacesOnlyTheKeptParts) {
    Build(H::HouseShape{});
    const int32_t door = PartOf(H::FittingId(0));
    const int32_t gone = PartOf(H::FittingId(1));
    const int32_t wall = PartOf(H::WallId(0, 0));
    H::HouseShape parts;
    parts.rooms = 1;
    CommandForm::RebuildMode(true);
    Build(parts, relaybus::kPartsScript);
    EXPECT_EQ(Channel().m_BuildKind, CommandForm::kBuildParts);
    EXPECT_EQ(PartOf(H::FittingId(0)), door);
    EXPECT_LT(Kxi_CheckPartsIndex(gone), 0) << "a fitting the plan no longer has is deleted";
    EXPECT_EQ(PartOf(H::WallId(0, 0)), wall) << "structure parts stay as they were";
    EXPECT_EQ(PartOf(H::WallId(1, 0)) > 0, true);
}

TEST_F(FloorPlan, CopiedPartsBecomeCopiesOfTheirOldParts) {
    Build(H::HouseShape{});
    const int32_t door = PartOf(H::FittingId(0));
    CommandForm::NWIDTable olds;
    CommandForm::CollectNWIDTable(0, olds, true);
    // A new part that the plan marks as a copy of the door.
    const int32_t fresh = Kxi_CreateChildParts(PartOf(H::RoomId(1)));
    Kxi_SetWorkPartsID(fresh, H::kFittingWork, H::kPlaced);
    CommandForm::SetNWizID(fresh, 9001);
    CommandForm::SetCopyNWID(fresh, H::FittingId(0));
    CommandForm::NWIDTable news;
    news.ids[0] = 9001;
    news.parts[0] = fresh;
    news.count = 1;
    CommandForm::ApplyCopiedParts(olds, news);
    const int32_t copy = news.parts[0];
    ASSERT_NE(copy, fresh);
    EXPECT_LT(Kxi_CheckPartsIndex(fresh), 0);
    EXPECT_EQ(Kxi_GetParentPartsIndex(copy), PartOf(H::RoomId(1)));
    int32_t id = 0, copied = 0;
    ASSERT_TRUE(CommandForm::GetNWizID(copy, id));
    EXPECT_EQ(id, 9001);
    CommandForm::GetCopyNWID(copy, copied);
    EXPECT_EQ(copied, -1);
    EXPECT_EQ(Kxi_GetShapeNum(Kxi_GetPartsModelIndex(copy)),
              Kxi_GetShapeNum(Kxi_GetPartsModelIndex(door)));
}

TEST_F(FloorPlan, StructureShapesAreReplacedByWholeName) {
    const int32_t part = AddBoxPart("外壁");
    const int32_t model = Kxi_GetPartsModelIndex(part);
    const char* names[] = {"笠木", "壁", "壁紙付き壁", "階段踏み面", "窓"};
    Kxi_SetShapeName(model, 0, names[0]);
    for (int i = 1; i < 5; ++i) {
        const int32_t s = Kxi_CreateShape(model, 2);
        Kxi_SetShapeName(model, s, names[i]);
    }
    auto left = [&] {
        std::set<std::string> n;
        for (int32_t s = 0; s < Kxi_GetShapeNum(model); ++s) {
            char b[256] = {};
            Kxi_GetShapeName(model, s, b);
            n.insert(b);
        }
        return n;
    };
    CommandForm::DeleteStructureShapes(model, 10);
    EXPECT_EQ(left(), (std::set<std::string>{"壁", "壁紙付き壁", "階段踏み面", "窓"}));
    CommandForm::DeleteStructureShapes(model, -1);
    EXPECT_EQ(left(), (std::set<std::string>{"壁紙付き壁", "窓"}));
}

TEST_F(FloorPlan, TheExteriorAnswerReplacesTheShapesOfTheKnownParts) {
    Build(H::HouseShape{});
    const int32_t wall = PartOf(H::WallId(0, 2));
    const int32_t model = Kxi_GetPartsModelIndex(wall);
    const int32_t keep = Kxi_CreateShape(model, 2);
    Kxi_SetShapeName(model, keep, "窓");
    const int32_t parts = Count(0);
    H::HouseShape moved;
    moved.wallShift = 2.f;
    moved.rooms = 3; // the third room's ids name no part of the model: nothing comes of them
    const QByteArray script = H::HouseScript(moved);
    Arrive(134, [&](relaybus::DataAnalyzer& a) {
        int32_t r = 0;
        a.AddScript(relaybus::kScript, int32_t(script.size()), script.constData(), r);
    });
    CommandForm::CmdProcess(134, CommandForm::kPeerVidivi, 0);
    EXPECT_EQ(PartOf(H::WallId(0, 2)), wall) << "the part stays; its shapes change";
    ASSERT_EQ(Kxi_GetShapeNum(model), 2);
    char name[256] = {};
    Kxi_GetShapeName(model, 0, name);
    EXPECT_STREQ(name, "窓");
    KxVec3 lo{};
    Kxi_GetShapeBoundary(model, 1, 0, &lo);
    EXPECT_NEAR(lo.x, 4000.f, 1.f);
    EXPECT_EQ(Count(0), parts) << "the answer's temporary part is gone";
}

// An exterior answer whose script does not load reports it and leaves no empty part behind.
TEST_F(FloorPlan, ARefusedExteriorAnswerLeavesNoTemporaryPart) {
    Build(H::HouseShape{});
    const int32_t parts = Count(0);
    tltest::MessageBoxScript boxes({1});
    const QByteArray broken("not a scene script");
    Arrive(134, [&](relaybus::DataAnalyzer& a) {
        int32_t r = 0;
        a.AddScript(relaybus::kScript, int32_t(broken.size()), broken.constData(), r);
    });
    CommandForm::CmdProcess(134, CommandForm::kPeerVidivi, 0);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_TRUE(QString::fromStdString(boxes.requests()[0].text)
                    .contains(QStringLiteral("ProcScript スクリプトのロードに失敗しました。")));
    EXPECT_EQ(Count(0), parts);
}

// The batch exterior change (request 133) asks the floor plan with the exterior style and ends
// with its answer 134, which replaces the shapes; without the floor plan it ends at once.
TEST_F(FloorPlan, TheBatchExteriorChangeEndsWithTheFloorPlansShapes) {
    Build(H::HouseShape{});
    const int32_t model = Kxi_GetPartsModelIndex(PartOf(H::WallId(0, 2)));
    KxVec3 before{};
    Kxi_GetShapeBoundary(model, 0, 0, &before);
    CommandForm::setExteriorPath(QStringLiteral("/styles/外装/レンガ.stl"));
    Channel().m_CmdType = 133;
    CommandForm::ShowCommandFrm();
    EXPECT_FALSE(Channel().m_CmdResult) << "nobody to ask";
    EXPECT_EQ(Channel().m_CmdType, 0);

    standins::ChannelPeer plan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(plan.Listening());
    CommandForm::SetModuleDisabled(CommandForm::kPeerMenu);
    H::HouseShape moved;
    moved.wallShift = 2.f;
    const QByteArray script = H::HouseScript(moved);
    QString asked;
    plan.OnCommand = [&](const standins::ChannelCommand& c) {
        if (c.command != 133)
            return;
        relaybus::DataAnalyzer an;
        int32_t ok = 0;
        if (c.ReadItems(an))
            an.GetString(asked, ok);
        plan.SendTo3D(134, 0, [&](relaybus::DataAnalyzer& a) {
            a.AddScript(relaybus::kScript, int32_t(script.size()), script.constData(), ok);
        });
    };
    Channel().m_CmdType = 133;
    CommandForm::ShowCommandFrm();
    EXPECT_EQ(asked, QStringLiteral("/styles/外装/レンガ.stl"));
    ASSERT_TRUE(plan.WaitFor(1001)) << "the answer was acknowledged";
    EXPECT_EQ(plan.Received().back().param, 0);
    KxVec3 after{};
    Kxi_GetShapeBoundary(model, 0, 0, &after);
    EXPECT_NEAR(after.x - before.x, 2000.f, 1.f) << "the shapes came from the answer";
    EXPECT_EQ(Channel().m_CmdType, 0);
}

// The fixture brings its light in the floor plan's script; the tables link it.
TEST_F(FloorPlan, LightTablesLinkLightPartsAndSkipWhatDoesNotFit) {
    H::HouseShape shape;
    shape.lampLight = true;
    Build(shape);
    const int32_t lamp = PartOf(H::FittingId(0));
    const int32_t other = PartOf(H::FittingId(1));
    ASSERT_GE(Kxi_GetPartsLightIndex(lamp), 0) << "the fixture's own light";
    EXPECT_LT(Kxi_GetPartsLightIndex(other), 0);
    KxLightRecord light{};
    char lightName[256] = {};
    ASSERT_EQ(Kxi_GetLight(Kxi_GetPartsLightIndex(lamp), &light, lightName), 0);
    EXPECT_EQ(light.kind, 1) << "as the script gave it";
    const int32_t room0 = PartOf(H::RoomId(0)), room1 = PartOf(H::RoomId(1));
    Arrive(127, [&](relaybus::DataAnalyzer& a) {
        int32_t r = 0;
        a.AddTables({{424242, {H::RoomId(1)}},                       // no such light part
                     {H::FittingId(0), {H::RoomId(0), H::FittingId(0), 31337, H::RoomId(1)}},
                     {H::FittingId(1), {H::RoomId(1)}}},               // no light of its own
                    r);
    });
    CommandForm::CmdProcess(127, CommandForm::kPeerVidivi, 0);
    auto linked = [](int32_t part) {
        int32_t n = 0, reserved = 0;
        Kxi_GetLinkedPartsLightListNum(part, &n, &reserved);
        return n;
    };
    EXPECT_EQ(linked(room0), 1);
    EXPECT_EQ(linked(room1), 1);
    EXPECT_EQ(linked(other), 0);
    char name[256] = {};
    Kxi_GetLightName(Kxi_GetPartsLightIndex(lamp), name);
    EXPECT_TRUE(QString::fromUtf8(name).contains(QStringLiteral("部屋1"))) << name;
}

TEST_F(FloorPlan, TheChangedPartsRecordHoldsTheUserPartsWithIds) {
    Build(H::HouseShape{});
    const int32_t top = AddBoxPart("テーブル");
    CommandForm::SetNewNWID(top, 1);
    const int32_t inRoom = Kxi_CreateChildParts(PartOf(H::RoomId(1)));
    CommandForm::SetNewNWID(inRoom, 1);
    const int32_t noId = Kxi_CreateChildParts(PartOf(H::RoomId(0)));
    (void)noId;
    const int32_t underUser = Kxi_CreateChildParts(top);
    CommandForm::SetNWizID(underUser, 4711); // below a user part: not the floor plan's
    std::vector<int32_t> recorded;
    CommandForm::RecordChangedParts(-1, false);
    uint8_t* record = nullptr;
    const int32_t size = CommandForm::TRZRecorder_GetRecordData(record);
    ASSERT_GT(size, 8);
    int32_t items = 0;
    std::memcpy(&items, record + 4, 4);
    CommandForm::TRZRecorder_ReleaseRecordData(record);
    EXPECT_EQ(items, 2) << "the table under the top part and the part in the second room";
    CommandForm::RecordChangedParts(-1, true);
    record = nullptr;
    CommandForm::TRZRecorder_GetRecordData(record);
    std::memcpy(&items, record + 4, 4);
    CommandForm::TRZRecorder_ReleaseRecordData(record);
    EXPECT_EQ(items, 4) << "and with the placed parts the two doors";
}

// An interior style reaches the fittings by the room each names (block 324), wherever the
// fitting hangs: a room's style only that room's fittings, the whole house's every one that
// names a room; a fitting that names none keeps its material, and so does one hung below a
// fitting or a user part.
TEST_F(FloorPlan, AnInteriorStyleReachesTheFittingsByTheRoomTheyName) {
    Build(H::HouseShape{});
    const int32_t room0 = PartOf(H::RoomId(0)), d0 = PartOf(H::FittingId(0)),
                  d1 = PartOf(H::FittingId(1));
    ASSERT_GE(room0, 0);
    ASSERT_GE(d0, 0);
    ASSERT_GE(d1, 0);
    // The second room's door hung under the first room; a fitting without a room beside it.
    ASSERT_EQ(Kxi_MoveParts(d1, room0), 0);
    const int32_t loose = Kxi_CreateChildParts(room0);
    const int32_t model = Kxi_CreateModel();
    Kxi_AddModel(loose, model);
    Kxi_CreateShape(model, 2);
    Kxi_SetWorkPartsID(loose, H::kFittingWork, H::kPlaced);
    // Fittings that name the first room but hang below the fitting without a room or below a
    // user part: the walk goes into neither, so neither is reached.
    const int32_t userPart = Kxi_CreateChildParts(room0);
    const auto namedFitting = [&](int32_t parent) {
        const int32_t part = Kxi_CreateChildParts(parent);
        const int32_t m = Kxi_CreateModel();
        Kxi_AddModel(part, m);
        Kxi_CreateShape(m, 2);
        Kxi_SetWorkPartsID(part, H::kFittingWork, H::kPlaced);
        const int32_t roomId = H::RoomId(0);
        Kxi_SetPartsExtendBlockDataEx(part, 324, &roomId, 4);
        return part;
    };
    const int32_t underFitting = namedFitting(loose), underUserPart = namedFitting(userPart);
    const QString style = File(QStringLiteral("style.ini"));
    {
        QFile f(style);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Material]\r\n7=door.jpg\r\n");
    }
    const auto dressed = [](int32_t part) {
        return Kxi_GetShapeTexture(Kxi_GetPartsModelIndex(part), 0) >= 0;
    };
    struct Case {
        int32_t room;
        bool first, second;
    } cases[] = {{room0, true, false}, {-1, true, true}};
    for (const Case& c : cases) {
        for (int32_t part : {d0, d1, loose, underFitting, underUserPart})
            Kxi_RemovePartsTexture(part);
        EXPECT_TRUE(CommandForm::ApplyInteriorStyle(style, c.room));
        EXPECT_EQ(dressed(d0), c.first) << c.room;
        EXPECT_EQ(dressed(d1), c.second) << c.room;
        EXPECT_FALSE(dressed(loose)) << c.room;
        EXPECT_FALSE(dressed(underFitting)) << c.room;
        EXPECT_FALSE(dressed(underUserPart)) << c.room;
    }
    EXPECT_FALSE(CommandForm::ApplyInteriorStyle(QString(), -1)) << "no style file";
}

// A save keeps the placement floor by its floor-plan id, by which the next open selects it
// again; the part index it had would name another part, or none, in the opened model.
TEST_F(FloorPlan, ASaveKeepsThePlacementFloorByItsFloorPlanId) {
    Build(H::HouseShape{});
    const int32_t walls = PartOf(H::kHouseId);
    ASSERT_GT(walls, 0);
    // A storey's interior part, as the floor plan names it, with an id far from its index.
    const int32_t storey = Kxi_CreateChildParts(walls);
    Kxi_SetPartsName(storey, "1階インテリア");
    Kxi_SetWorkPartsID(storey, H::kRoomWork, 0);
    CommandForm::SetNWizID(storey, 4242);
    Kxi_SetPartsLayerDispSW(storey, 1); // listed among the floors
    const QString target = File(QStringLiteral("floor.k3d"));
    struct Case {
        int16_t layerMode;
        int32_t layer, kept;
    } cases[] = {{1, storey, 4242}, {1, 0, 0}, {1, -1, -1}, {0, storey, -1}, {1, storey, 4242}};
    for (const Case& c : cases) {
        QW_MAIN::SetPartsLayerMode(c.layerMode);
        CommandForm::SetSaveRequest(0, 0, target, QString(), c.layer, QString());
        ASSERT_EQ(CommandForm::FileSave(target, 4, QString(), QString(), 0, true, true), 0);
        int32_t kept = -2;
        ASSERT_TRUE(CommandForm::GetSaveFloorNWID(kept, 0));
        EXPECT_EQ(kept, c.kept) << c.layerMode << " " << c.layer;
    }
    // The file of the last case, opened again: its floor is found by the id it keeps.
    ASSERT_TRUE(CommandForm::OpenFile(target));
    int32_t kept = -2;
    ASSERT_TRUE(CommandForm::GetSaveFloorNWID(kept, 0));
    QW_MAIN::SetPartsLayerMode(1);
    QW_UICTL::RefreshFloorCombo();
    ASSERT_TRUE(QW_UICTL::SelectFloorByObjectId(kept));
    char name[260] = {};
    Kxi_GetPartsName(CurrentSelection().LayerPart, name);
    EXPECT_STREQ(name, "1階インテリア");
}

TEST_F(FloorPlan, TheFittingAnswerKeepsOnlyFittingsOfThisModel) {
    Build(H::HouseShape{});
    const int32_t d0 = PartOf(H::FittingId(0)), d1 = PartOf(H::FittingId(1));
    const int32_t w = PartOf(H::WallId(0, 0)), r = PartOf(H::RoomId(0));
    int32_t raised = -1;
    const int token =
        CommandForm::Object().FurnitureCheckFinished.Attach([&](int32_t n) { raised = n; });
    Arrive(139, [&](relaybus::DataAnalyzer& a) {
        int32_t ok = 0;
        a.AddTables({{H::RoomId(0), {H::FittingId(0), 99999, H::WallId(0, 0)}},
                     {H::RoomId(1), {H::FittingId(1), H::RoomId(0)}}},
                    ok);
    });
    CommandForm::CmdProcess(139, CommandForm::kPeerVidivi, 0);
    CommandForm::Object().FurnitureCheckFinished.Detach(token);
    EXPECT_EQ(raised, 4);
    std::vector<int32_t> ids(6, 0), parts(6, 0);
    EXPECT_EQ(CommandForm::GetFurnitureCheckResult(ids, parts), 4);
    EXPECT_EQ(parts, (std::vector<int32_t>{d0, w, d1, r, 0, 0}));
    std::vector<int32_t> two(2, 0), twoParts(2, 0);
    EXPECT_EQ(CommandForm::GetFurnitureCheckResult(two, twoParts), 2);
    EXPECT_EQ(two, (std::vector<int32_t>{H::FittingId(0), H::WallId(0, 0)}));
    CommandForm::ClearFurnitureCheckResult();
    EXPECT_EQ(CommandForm::GetFurnitureCheckResult(ids, parts), 0);
    EXPECT_EQ(Channel().m_FurnitureNWID, std::vector<int32_t>{0});
    EXPECT_EQ(Channel().m_FurnitureCount, 0);
}

} // namespace

namespace {

// The DXF import's subtree steps: a part without shapes is passed through to its children.
TEST_F(FloorPlan, SubtreeShapeStepsReachTheChildrenOfAPartWithoutShapes) {
    const int32_t holder = Kxi_CreateChildParts(0);
    const int32_t box = Kxi_CreateChildParts(holder);
    scriptobj::QWScene scene;
    scriptobj::QWFrame root;
    H::Box(root, "箱", 0, 0, 2, 1, 1);
    scene.SetRootFrame(root);
    const QByteArray mesh = H::Bytes(scene);
    ASSERT_EQ(Kxi_LoadScriptFromMemory(box, mesh.constData(), int32_t(mesh.size()), 0), 0);
    const int32_t model = Kxi_GetPartsModelIndex(box);
    int32_t smoothing = 0, culling = 0;
    Kxi_GetPolygonParameter(model, 0, &smoothing, &culling);
    MainWindow::SetPolygonParameterInTree(holder, 1);
    int32_t s2 = -1, c2 = -1;
    Kxi_GetPolygonParameter(model, 0, &s2, &c2);
    EXPECT_EQ(s2, smoothing) << "the first parameter stays";
    EXPECT_EQ(c2, 1);
    const int32_t empty = Kxi_CreateChildParts(0);
    MainWindow::ReverseFacesInTree(empty);
    MainWindow::FixShapesInTree(empty);
    MainWindow::RotatePolygonsInTree(empty, KxVec3{0, 0, 90});
    EXPECT_EQ(Kxi_GetPartsModelIndex(empty), -1) << "an empty subtree gets no model";
    KxVec3 before{}, after{};
    Kxi_GetShapeBoundary(model, 0, 1, &before);
    MainWindow::RotatePolygonsInTree(holder, KxVec3{0, 0, 90});
    MainWindow::FixShapesInTree(holder);
    Kxi_GetShapeBoundary(model, 0, 1, &after);
    EXPECT_NE(before.x, after.x) << "the box under the holder turned";
}

// The floor plan's board request builds its house for the pictures only: a model without a
// plan keeps the placeholder plan afterwards and one with a plan keeps its own data; the answer
// carries the model's textures, the finished reply ends the request, and a refused script
// ends it at once with a failure instead of pictures and textures.
TEST_F(FloorPlan, TheBoardRequestKeepsThePlanDataAndAnswersWithTheTextures) {
    standins::ChannelPeer plan(QString::fromLatin1(standins::ChannelPeer::kFloorPlan), 2);
    ASSERT_TRUE(plan.Listening());
    CommandForm::SetModuleDisabled(CommandForm::kPeerMenu);
    CommandForm::ActivateMain(0);
    CommandForm::SetIdle();
    const QString folder = File(QStringLiteral("board"));
    auto board = [&](const QByteArray& script, int32_t answer) {
        const size_t seen = plan.Received().size();
        plan.SendTo3D(112, 0,
                      [&](relaybus::DataAnalyzer& a) { H::BoardItems(a, script, 30.0, folder); });
        return plan.WaitForNew(answer, seen, 30000);
    };
    auto planData = [] {
        int32_t size = 0;
        QByteArray data;
        return CommandForm::GetVidiviData(-1, size, data) == 0 ? data : QByteArray();
    };
    const QByteArray house = H::HouseScript(H::HouseShape{});

    ASSERT_TRUE(board(house, 128));
    ASSERT_GT(CommandForm::FindWizardIndex(2, -1), 0) << "the house was built";
    EXPECT_EQ(planData(), QByteArray("\x1e\x1f\x20\x21\x22", 5)) << "the placeholder plan";
    EXPECT_DOUBLE_EQ(MainWindow::GetDirection(), 30.0);
    EXPECT_EQ(Channel().m_WaitCommand, 1001);
    EXPECT_EQ(Channel().m_CmdType, 112);
    plan.SendTo3D(1001, 0);
    ASSERT_TRUE(tltest::WaitUntil([] { return Channel().m_CmdType == 0; }, 5000))
        << "the finished reply ends the request";

    // A model with its own plan and a textured wall.
    const char kept[] = "kept floor plan";
    CommandForm::SetVidiviData(-1, int32_t(sizeof kept), kept);
    const QString image = File(QStringLiteral("brick.png"));
    QImage(4, 4, QImage::Format_RGB32).save(image);
    const int32_t wall = PartOf(H::WallId(0, 1));
    ASSERT_GE(Kxi_SetShapeTexture(Kxi_GetPartsModelIndex(wall), 0,
                                  Kxi_CreateTexture(QFile::encodeName(image).constData())),
              0);
    CommandForm::RebuildMode(true);
    ASSERT_TRUE(board(house, 128));
    EXPECT_EQ(planData(), QByteArray(kept, sizeof kept)) << "the model's own plan is kept";
    {
        relaybus::DataAnalyzer an;
        ASSERT_TRUE(plan.Received().back().ReadItems(an));
        QString table;
        std::vector<QString> textures;
        ASSERT_TRUE(H::BoardTextures(an, table, textures));
        EXPECT_EQ(table, QStringLiteral("全体"));
        ASSERT_EQ(textures.size(), 1u);
        EXPECT_TRUE(textures[0].endsWith(QStringLiteral("brick.png")));
    }
    plan.SendTo3D(1001, 0);
    ASSERT_TRUE(tltest::WaitUntil([] { return Channel().m_CmdType == 0; }, 5000));

    const size_t seen = plan.Received().size();
    ASSERT_TRUE(board(QByteArray("not a scene script"), 1001));
    EXPECT_EQ(plan.Received().back().param, 1);
    for (size_t i = seen; i < plan.Received().size(); ++i)
        EXPECT_NE(plan.Received()[i].command, 128) << "no board answer after a refused script";
    EXPECT_EQ(planData(), QByteArray(kept, sizeof kept));
    EXPECT_EQ(Channel().m_CmdType, 0);
}

} // namespace
