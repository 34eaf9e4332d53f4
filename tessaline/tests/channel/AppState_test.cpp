// The application state in the engine's undo history (styles and background blocks, restore)
// and the setback-line display part, which never enters that history.
#include "../documents/DocsFixture.h"

#include "channel/AppState.h"
#include "channel/ChannelRequests.h"
#include "channel/CommandForm.h"
#include "channel/CommandForm_nwid.h"
#include "channel/CommandForm_requests.h"
#include "channel/CommandForm_styles.h"
#include "channel/ShasenObject.h"
#include "shell/UndoInfo.h"
#include "HouseScript.h"
#include "view/qw_main/overlays.h"

#include <kx3d/kx3d.h>
#include <tlos/acp.h>

#include <QFile>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace tessaline;
using namespace tessaline::testing_docs;

namespace {

class AppStateTest : public Documents {
protected:
    void SetUp() override {
        Documents::SetUp();
        AppState::Create();
        AppState::Initialize(0);
        Undo().Clear();
    }
};

// The blocks a probe callback saw restored, by state id.
std::vector<std::pair<int32_t, QByteArray>> restored;
void Probe(int32_t id, int32_t, KxAppStateData* d) {
    restored.emplace_back(id, QByteArray(static_cast<const char*>(d->data), d->length));
}

void Change(const char* caption, const std::function<void()>& change) {
    ASSERT_TRUE(Undo().BeginRecording(19, QString::fromUtf8(caption), QStringLiteral("test")));
    change();
    Undo().EndRecording();
}

TEST(AppStateBlocks, TextFieldsKeep254BytesAndNeverHalfACharacter) {
    const struct {
        QString path;
        int bytes;
    } cases[] = {
        {QString(300, QChar('a')), 254},
        {QString(200, QChar(0x3042)), 254},             // あ: 127 whole characters
        {QChar('a') + QString(200, QChar(0x3042)), 253}, // the 127th あ would not fit whole
        {QStringLiteral("C:\\表\\ソファ.ksl"), 16},
    };
    for (const auto& c : cases) {
        const QByteArray block = AppState::StyleBlock(c.path);
        ASSERT_EQ(block.size(), AppState::kStyleBlock);
        EXPECT_EQ(block.mid(8).indexOf('\0'), c.bytes) << c.path.toStdString();
        EXPECT_EQ(block.back(), '\0');
        const QString back = AppState::BlockText(block, 8);
        EXPECT_TRUE(c.path.startsWith(back)) << back.toStdString();
        EXPECT_EQ(acp::Encode(back.toStdString()).size(), std::size_t(c.bytes));
    }
    const QByteArray bg = AppState::BackgroundBlock(1, 0x112233, 3, QStringLiteral("/p/bg.bmp"));
    ASSERT_EQ(bg.size(), AppState::kBackgroundBlock);
    int32_t fields[3] = {};
    std::memcpy(fields, bg.constData(), 12);
    EXPECT_EQ(fields[0], 1);
    EXPECT_EQ(fields[1], 0x112233);
    EXPECT_EQ(fields[2], 3);
    EXPECT_EQ(AppState::BlockText(bg, 12), QStringLiteral("/p/bg.bmp"));
}

TEST_F(AppStateTest, UndoAndRedoBringBackOnlyTheStylePath) {
    AppState::SetExteriorStyle(QStringLiteral("/styles/old.ksl"));
    AppState::SetInteriorStyle(QStringLiteral("/styles/in-old.ksl"));
    Change("外装一括変更", [] { AppState::SetExteriorStyle(QStringLiteral("/styles/新しい.ksl")); });
    Change("内装一括変更", [] { AppState::SetInteriorStyle(QStringLiteral("/styles/in-new.ksl")); });
    EXPECT_EQ(CommandForm::getExteriorPath(), QStringLiteral("/styles/新しい.ksl"));
    Undo().Undo(1);
    EXPECT_EQ(AppState::GetInteriorStyle(), QStringLiteral("/styles/in-old.ksl"));
    EXPECT_EQ(AppState::GetExteriorStyle(), QStringLiteral("/styles/新しい.ksl"));
    Undo().Undo(1);
    EXPECT_EQ(AppState::GetExteriorStyle(), QStringLiteral("/styles/old.ksl"));
    Undo().Redo(2);
    EXPECT_EQ(AppState::GetExteriorStyle(), QStringLiteral("/styles/新しい.ksl"));
    EXPECT_EQ(AppState::GetInteriorStyle(), QStringLiteral("/styles/in-new.ksl"));
    // Without the object the engine's callback changes nothing.
    AppState::Release();
    Undo().Undo(1);
    EXPECT_EQ(AppState::GetInteriorStyle(), QStringLiteral("/styles/in-new.ksl"));
}

TEST_F(AppStateTest, BackgroundIsRecordedOnlyOnceShownAndUndoRestoresIt) {
    int32_t kind = 0, colour = 0, mode = 0;
    QString path;
    ASSERT_TRUE(AppState::SetBGInfo(0, 0x203040, 0, QString()));
    AppState::Initialize(0);
    Undo().Clear();
    Change("背景設定", [] { EXPECT_TRUE(AppState::SetBGInfo(0, 0x605040, 0, QString())); });
    // Type -1 applies nothing, and the picture kept in the model is refused when there is none.
    Change("背景設定", [] { EXPECT_TRUE(AppState::SetBGInfo(-1, 0x0000FF, 1, QStringLiteral("x"))); });
    Change("背景設定", [] {
        EXPECT_FALSE(AppState::SetBGInfo(1, 0x0000FF, 3, QStringLiteral("<ExtBlock>")));
    });
    AppState::GetBGInfo(kind, colour, mode, path);
    EXPECT_EQ(colour, 0x605040);

    restored.clear();
    int32_t zero = 0;
    Kxi_RegisterAppState(AppState::kStateBackground, &zero, &zero, 0, Probe);
    Undo().Undo(2); // neither the refused nor the read-only setting left a block of its own
    EXPECT_TRUE(restored.empty());
    AppState::Initialize(0); // the program's own callback again
    Undo().Undo(1);
    AppState::GetBGInfo(kind, colour, mode, path);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(colour, 0x203040);
}

// A background that cannot be shown (a picture file that is not there, the model's kept picture
// when it keeps none) leaves every pane as it was, and a later undo brings back what was shown,
// never the refused one.
TEST_F(AppStateTest, ARefusedBackgroundChangesNothingAndUndoPastItShowsTheOneBefore) {
    auto shows = [](int32_t colour) {
        int32_t kind = -1, c = 0, mode = 0;
        QString path;
        AppState::GetBGInfo(kind, c, mode, path);
        EXPECT_EQ(kind, 0);
        for (int32_t pane = 0; pane < 4; ++pane) {
            Kxi_GetBackColor(pane, &c);
            EXPECT_EQ(c, colour) << "pane " << pane;
        }
    };
    Change("背景設定", [] { EXPECT_TRUE(AppState::SetBGInfo(0, 0x605040, 0, QString())); });
    Change("背景設定", [] {
        EXPECT_FALSE(AppState::SetBGInfo(1, 0x0000FF, 1, QStringLiteral("/no/such/picture.bmp")));
        EXPECT_FALSE(AppState::SetBGInfo(1, 0x00FF00, 3, QStringLiteral("<extblock>")));
    });
    shows(0x605040);
    Change("背景設定", [] { EXPECT_TRUE(AppState::SetBGInfo(0, 0x112233, 0, QString())); });
    shows(0x112233);
    Undo().Undo(1);
    shows(0x605040);
    Undo().Redo(1);
    shows(0x112233);
}

// The program's start makes the object and registers the states: an undo restores a style.
TEST_F(Documents, TheStartedProgramRestoresTheApplicationState) {
    ASSERT_TRUE(AppState::Exists());
    Undo().Clear();
    AppState::SetInteriorStyle(QStringLiteral("/start.ksl"));
    Change("内装一括変更", [] { AppState::SetInteriorStyle(QStringLiteral("/next.ksl")); });
    Undo().Undo(1);
    EXPECT_EQ(AppState::GetInteriorStyle(), QStringLiteral("/start.ksl"));
}

TEST_F(AppStateTest, RestoreIgnoresOtherMessagesIdsAndLengths) {
    AppState::SetExteriorStyle(QStringLiteral("/kept.ksl"));
    const QByteArray block = AppState::StyleBlock(QStringLiteral("/other.ksl"));
    AppState::OnUndo(3, 3, 0, block.constData(), int32_t(block.size()));  // message 3
    AppState::OnUndo(5, 0, 0, block.constData(), int32_t(block.size()));  // no such state
    AppState::OnUndo(3, 0, 0, block.constData(), int32_t(block.size()) - 1); // short
    AppState::OnUndo(3, 0, 0, nullptr, int32_t(block.size()));
    EXPECT_EQ(AppState::GetExteriorStyle(), QStringLiteral("/kept.ksl"));
    AppState::OnUndo(3, 2, 0, block.constData(), int32_t(block.size()));
    EXPECT_EQ(AppState::GetExteriorStyle(), QStringLiteral("/other.ksl"));
}

// What the background calls of an opened model set, in order.
struct BackgroundCall {
    int32_t type, colour, mode;
    QString path;
    bool keep;
    bool operator==(const BackgroundCall&) const = default;
};
std::vector<BackgroundCall> backgroundCalls;
QString keptPicture;

TEST_F(AppStateTest, AnOpenedModelShowsItsKeptPictureOrSetsTheBackgroundBeforeAgain) {
    ASSERT_TRUE(AppState::SetBGInfo(0, 0x203040, 0, QString()));
    int32_t type = 0, colour = 0, mode = 0;
    QString path;
    AppState::GetBGInfo(type, colour, mode, path);
    channel::PaletteRequests& h = channel::PaletteRequestsTable();
    const channel::PaletteRequests saved = h;
    h.GetExtendBackImageFile = [] { return keptPicture; };
    h.SetBackground = [](int32_t t, int32_t c, const QString& p, int32_t m, bool keep, bool) {
        backgroundCalls.push_back({t, c, m, p, keep});
        return true;
    };
    struct Case {
        const char* kept;
        BackgroundCall expected;
    };
    const Case cases[] = {
        // The model keeps a picture: it is shown in mode 3, not kept a second time.
        {"/work/kept.bmp", {1, colour, 3, QStringLiteral("/work/kept.bmp"), false}},
        // It keeps none: the background read before is set again, as any chosen background.
        {"", {type, colour, mode, path, true}},
    };
    for (const Case& c : cases) {
        keptPicture = QString::fromUtf8(c.kept);
        backgroundCalls.clear();
        Kxi_SetShadingMode(0);
        Kxi_SetTextureMode(0);
        EXPECT_EQ(QW_MAIN::UseModelBackground(), 0);
        EXPECT_EQ(Kxi_GetShadingMode(), 1) << c.kept;
        EXPECT_EQ(Kxi_GetTextureMode(), 1) << c.kept;
        ASSERT_EQ(backgroundCalls.size(), 1u) << c.kept;
        EXPECT_EQ(backgroundCalls[0], c.expected) << c.kept;
    }
    h = saved;
}

// The plan's wall group with a setback source part; the source carries a one-part setback
// script (block 308) unless `script` is empty.
class Setback : public Documents {
protected:
    void SetUp() override {
        Documents::SetUp();
        walls = Kxi_CreateChildParts(0);
        Kxi_SetWorkPartsID(walls, CommandForm::kWorkPartBit | CommandForm::kWorkWallGroup, 0);
        const int32_t decoy = Kxi_CreateChildParts(walls); // kind 6, but a placed part
        Kxi_SetWorkPartsID(decoy, CommandForm::kWorkPartBit | 6, 8);
        source = Kxi_CreateChildParts(walls);
        Kxi_SetWorkPartsID(source, CommandForm::kWorkPartBit | 6, 0);
    }
    void GiveScript() {
        const QByteArray script = SetbackScript();
        ASSERT_EQ(Kxi_SetPartsExtendBlockDataEx(source, 308, script.constData(),
                                                int32_t(script.size())),
                  0);
    }
    static QByteArray SetbackScript();
    int32_t Children(int32_t part) { return Kxi_GetChildPartsNum(part); }
    int32_t walls = -1, source = -1;
};

} // namespace

#include <scriptobj/QWFrame.h>
#include <scriptobj/QWScene.h>
#include <scriptobj/QWShapes.h>

namespace {

QByteArray Setback::SetbackScript() {
    scriptobj::QWScene scene;
    scriptobj::QWFrame root;
    root.SetName(acp::Encode("斜線制限").c_str());
    root.AddShape(house::SetbackPlane());
    scene.SetRootFrame(root);
    const QString path = QDir::temp().filePath(QStringLiteral("setback.qws"));
    EXPECT_EQ(scene.SaveToFile(QFile::encodeName(path).toStdString(), 1), 1);
    return ReadAll(path);
}

TEST_F(Setback, LoadBuildsOneMarkedPartOutsideTheUndoHistory) {
    GiveScript();
    ShasenObject first, second;
    const int32_t levels = Undo().UndoLevel();
    ASSERT_TRUE(first.Load());
    EXPECT_EQ(Undo().UndoLevel(), levels) << "no undo step";
    const int32_t part = first.ShasenPartsIndex();
    ASSERT_GT(part, 0);
    EXPECT_EQ(Kxi_GetParentPartsIndex(part), walls);
    int32_t id = 0;
    ASSERT_TRUE(CommandForm::GetNWizID(part, id));
    EXPECT_EQ(id, ShasenObject::kShasenNWID);
    const int32_t model = Kxi_GetPartsModelIndex(part);
    ASSERT_GE(model, 0);
    ASSERT_EQ(Kxi_GetShapeNum(model), 1);
    int32_t option = 0;
    ASSERT_EQ(Kxi_GetShapeOption(model, 0, &option), 0);
    EXPECT_EQ(option & ShasenObject::kShapeOption, ShasenObject::kShapeOption);
    for (int32_t drawOption : {17, 18, 19})
        EXPECT_EQ(Kxi_GetDrawOption(drawOption), ShasenObject::kDrawOptionValue);
    // The next recorded change and its undo leave the display part alone.
    ASSERT_TRUE(Undo().BeginRecording(1, QStringLiteral("a"), QStringLiteral("a")));
    Kxi_SetPartsName(source, "元");
    Undo().EndRecording();
    Undo().Undo(1);
    EXPECT_GE(Kxi_CheckPartsIndex(part), 0);

    struct {
        int32_t part;
        bool child;
    } cases[] = {{part, true}, {walls, false}, {0, false}, {source, false}};
    for (const auto& c : cases)
        EXPECT_EQ(first.IsChildParts(c.part), c.child) << c.part;

    // A second object replaces the first one's part; the first then leaves the new one alone.
    ASSERT_TRUE(second.Load());
    EXPECT_LT(Kxi_CheckPartsIndex(part), 0);
    EXPECT_EQ(Children(walls), 3);
    first.UnLoad();
    EXPECT_GE(Kxi_CheckPartsIndex(second.ShasenPartsIndex()), 0);
    second.UnLoad();
    EXPECT_EQ(second.ShasenPartsIndex(), -1);
    EXPECT_EQ(Children(walls), 2);
}

TEST_F(Setback, NoSourceOrNoScriptLeavesTheModelAsItWas) {
    ShasenObject noScript;
    EXPECT_FALSE(noScript.Load());
    EXPECT_EQ(noScript.ShasenPartsIndex(), -1);
    EXPECT_EQ(Children(walls), 2);
    noScript.UnLoad();
    EXPECT_EQ(Children(walls), 2);

    Kxi_SetWorkPartsID(source, CommandForm::kWorkPartBit | 6, 8); // now placed: no source
    GiveScript();
    ShasenObject noSource;
    EXPECT_FALSE(noSource.Load());
    EXPECT_EQ(Children(walls), 2);

    Kxi_DeleteParts(walls);
    ShasenObject noWalls;
    EXPECT_FALSE(noWalls.Load());
}

// A model saved while the check was shown opens without its display part, also when no
// floor-plan program answers the open (the window's own open without the suite).
TEST_F(Setback, AnOpenWithoutTheFloorPlanDropsADisplayPartTheSaveTookAlong) {
    GiveScript();
    const QString file = File(QStringLiteral("setback.k3d"));
    {
        ShasenObject shown;
        ASSERT_TRUE(shown.Load());
        ASSERT_EQ(CommandForm::FileSave(file, 4, QString(), QString(), 0, true, true), 0);
    }
    ASSERT_TRUE(CommandForm::GetModuleDisabled(CommandForm::kPeerVidivi));
    ASSERT_TRUE(CommandForm::OpenFile3D(file));
    const int32_t openedWalls = QW_MAIN::FindPlanWallsPart(0);
    ASSERT_GT(openedWalls, 0);
    EXPECT_EQ(Children(openedWalls), 2) << "the plan's own parts stay";
    for (int32_t i = 0; i < Children(openedWalls); ++i) {
        int32_t id = 0;
        const bool marked = CommandForm::GetNWizID(Kxi_GetChildPartsIndex(openedWalls, i), id) &&
                            id == ShasenObject::kShasenNWID;
        EXPECT_FALSE(marked) << "child " << i;
    }
}

TEST_F(Setback, AnOldDisplayPartIsRemovedWhoeverMadeIt) {
    GiveScript();
    {
        ShasenObject left;
        ASSERT_TRUE(left.Load());
        const int32_t part = left.ShasenPartsIndex();
        // Saved into a model by accident: the next open's clean-up removes it.
        ShasenObject cleaner;
        cleaner.DeleteOldShasenObject(-1);
        EXPECT_LT(Kxi_CheckPartsIndex(part), 0);
        EXPECT_EQ(cleaner.ShasenPartsIndex(), -1);
    } // the first object's end finds its part gone and deletes nothing else
    EXPECT_EQ(Children(walls), 2);
}

} // namespace
