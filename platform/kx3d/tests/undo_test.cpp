// Undo and cancel over a scripted run of edits, with application-state callbacks.
#include "file_util.h"
#include "kx3d_fixture.h"

#include "kx3d/kx3d_files.h"

#include <algorithm>
#include <cstring>

namespace {
struct Call {
    int32_t id, msg;
    std::string block;
};
std::vector<Call> g_calls;
void OnState(int32_t id, int32_t msg, KxAppStateData* d) {
    g_calls.push_back({id, msg, std::string(static_cast<const char*>(d->data), d->length)});
}

float PartX(int32_t p) {
    KxVec3 pos, rot, size;
    return Kxi_GetPartsOffset(p, &pos, &rot, &size) == 0 ? pos.x : -1;
}
} // namespace

TEST_F(Engine, ScriptedEditsUndoAndRedo) {
    Kxi_InitializeUndo(32);
    int32_t zero = 0;
    g_calls.clear();
    Kxi_RegisterAppState(1, &zero, &zero, 0, OnState);
    Kxi_SetAppStateData(1, "white", 5); // the state as the program starts

    int32_t r1 = Kxi_BeginRecord(25, "形状作成");
    int32_t a = BoxPart(0, {100, 100, 100});
    Kxi_SetPartsName(a, "chair");
    Kxi_EndRecord();

    int32_t r2 = Kxi_BeginRecord(3, "移動");
    KxVec3 pos{500, 0, 0};
    Kxi_SetPartsOffset(a, &pos, nullptr, nullptr);
    Kxi_SetAppStateData(1, "blue!", 5);
    Kxi_EndRecord();

    int32_t r3 = Kxi_BeginRecord(7, "削除");
    int32_t b = Kxi_CreateChildParts(0);
    Kxi_DeleteParts(a);
    Kxi_EndRecord();

    EXPECT_EQ(r2, r1 + 1);
    EXPECT_EQ(r3, r2 + 1);
    EXPECT_EQ(Kxi_GetLastOperationID(), r3);
    EXPECT_EQ(Kxi_GetAvailableUndoLevel(), 3);
    int32_t type = 0;
    char caption[KX_TEXT_CAPACITY];
    ASSERT_EQ(Kxi_GetOperationTag(r2, &type, caption), 0);
    EXPECT_EQ(type, 3);
    EXPECT_STREQ(caption, "移動");

    // Undo the delete: the part is back under its id with its name and place.
    EXPECT_EQ(Kxi_Undo(1), 1);
    EXPECT_EQ(PartName(a), "chair");
    EXPECT_FLOAT_EQ(PartX(a), 500);
    EXPECT_LT(Kxi_CheckPartsIndex(b), 0);
    EXPECT_TRUE(g_calls.empty()); // the state did not change in that step

    // Undo the move: the state block of the earlier step comes back through the callback.
    EXPECT_EQ(Kxi_Undo(1), 1);
    EXPECT_FLOAT_EQ(PartX(a), 0);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].id, 1);
    EXPECT_EQ(g_calls[0].msg, 0);
    EXPECT_EQ(g_calls[0].block, "white");
    EXPECT_EQ(Kxi_GetAvailableRedoLevel(), 2);
    ASSERT_EQ(Kxi_GetOperationTag(r3, &type, caption), 0); // redo captions stay readable
    EXPECT_EQ(type, 7);

    EXPECT_EQ(Kxi_Redo(5), 2); // only two steps to go forward
    EXPECT_LT(Kxi_CheckPartsIndex(a), 0);
    EXPECT_EQ(Kxi_CheckPartsIndex(b), 0);
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[1].msg, 1);
    EXPECT_EQ(g_calls[1].block, "blue!");

    // A new record after undo drops the redo steps.
    Kxi_Undo(3);
    EXPECT_LT(Kxi_CheckPartsIndex(a), 0);
    Kxi_BeginRecord(1, "x");
    Kxi_EndRecord();
    EXPECT_EQ(Kxi_GetAvailableRedoLevel(), 0);
}

TEST_F(Engine, CancelTakesBackEverythingSinceTheRecordOpened) {
    int32_t m;
    int32_t a = PartWithModel(0, &m);
    int32_t s = Kxi_CreateShape(m, KX_SHAPE_BOX);
    int32_t color = Kxi_CreateColor();
    int32_t light = Kxi_CreateLight();
    Kxi_InitializeUndo(32);
    int32_t zero = 0;
    g_calls.clear();
    Kxi_RegisterAppState(2, &zero, &zero, 0, OnState);
    Kxi_SetAppStateData(2, "0000", 4);

    Kxi_BeginRecord(28, "形状プロパティ設定");
    KxVec3 pos{10, 20, 30};
    Kxi_SetShapeOffset(m, s, &pos, nullptr, nullptr);
    Kxi_SetShapeColor(m, s, color);
    Kxi_OffLight(light);
    Kxi_SetPartsExtendBlockDataEx(a, 300, "abcd", 4);
    int32_t extra = Kxi_CreateChildParts(a);
    Kxi_SetAppStateData(2, "1111", 4);
    ASSERT_EQ(Kxi_CancelRecord(), 0);

    KxVec3 p, r, z;
    Kxi_GetShapeOffset(m, s, &p, &r, &z);
    EXPECT_VEC(p, 0, 0, 0);
    EXPECT_EQ(Kxi_GetShapeColor(m, s), 0);
    EXPECT_EQ(Kxi_GetLightSwitch(light), 1);
    int32_t size = -1;
    EXPECT_LT(Kxi_GetPartsExtendBlockEx(a, 300, &size), 0);
    EXPECT_LT(Kxi_CheckPartsIndex(extra), 0);
    EXPECT_EQ(Kxi_GetAvailableUndoLevel(), 0); // a cancelled record leaves nothing behind
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].msg, 2);
    EXPECT_EQ(g_calls[0].block, "0000");
}

// The front end finds the next undo at the last id and the next redo one after it, so neither a
// cancelled record, nor a redo dropped by a new record, nor an empty undo list may leave a gap.
TEST_F(Engine, RecordIdsStayConsecutiveThroughCancelsAndDroppedRedos) {
    Kxi_InitializeUndo(32);
    auto caption = [](int32_t id) {
        int32_t type = 0;
        char text[KX_TEXT_CAPACITY] = {};
        return Kxi_GetOperationTag(id, &type, text) < 0 ? std::string("-") : std::string(text);
    };
    Kxi_BeginRecord(1, "a");
    Kxi_EndRecord();
    Kxi_BeginRecord(2, "dropped");
    Kxi_CancelRecord();
    Kxi_BeginRecord(3, "b");
    Kxi_EndRecord();
    int32_t last = Kxi_GetLastOperationID();
    EXPECT_EQ(caption(last), "b");
    EXPECT_EQ(caption(last - 1), "a");

    Kxi_Undo(1);
    last = Kxi_GetLastOperationID();
    EXPECT_EQ(caption(last), "a");
    EXPECT_EQ(caption(last + 1), "b");

    Kxi_BeginRecord(4, "c"); // drops the redo of b
    Kxi_EndRecord();
    last = Kxi_GetLastOperationID();
    EXPECT_EQ(caption(last), "c");
    EXPECT_EQ(caption(last - 1), "a");

    Kxi_Undo(2); // nothing left to undo: the redo is still one after the last id
    last = Kxi_GetLastOperationID();
    EXPECT_EQ(caption(last), "-");
    EXPECT_EQ(caption(last + 1), "a");
    EXPECT_EQ(caption(last + 2), "c");
}

TEST_F(Engine, LevelsAndUnrecordedChanges) {
    Kxi_InitializeUndo(2);
    for (int i = 0; i < 4; ++i) {
        Kxi_BeginRecord(i, "step");
        Kxi_CreateChildParts(0);
        Kxi_EndRecord();
    }
    EXPECT_EQ(Kxi_GetMaxUndoLevel(), 2);
    EXPECT_EQ(Kxi_GetAvailableUndoLevel(), 2);
    EXPECT_EQ(Kxi_Undo(10), 2);
    EXPECT_EQ(Kxi_GetPartsNum(), 3); // root and the two parts made before the kept steps

    // A change made outside any record stays through undo and redo of other changes.
    int32_t p = Kxi_GetLastPartsIndex();
    Kxi_BeginRecord(4, "rename");
    Kxi_SetPartsName(p, "recorded");
    Kxi_EndRecord();
    int32_t loose = Kxi_CreateChildParts(0);
    Kxi_SetPartsName(loose, "loose");
    Kxi_Undo(1);
    EXPECT_EQ(PartName(p), "");
    EXPECT_EQ(PartName(loose), "loose");
    Kxi_Redo(1);
    EXPECT_EQ(PartName(p), "recorded");
    EXPECT_EQ(PartName(loose), "loose");
    // Both touch the root's child list: undo keeps the tree whole.
    Kxi_BeginRecord(5, "add");
    int32_t added = Kxi_CreateChildParts(0);
    Kxi_EndRecord();
    int32_t later = Kxi_CreateChildParts(0);
    Kxi_Undo(1);
    EXPECT_LT(Kxi_CheckPartsIndex(added), 0);
    EXPECT_EQ(Kxi_GetParentPartsIndex(later), 0);
    std::vector<int32_t> kids;
    for (int32_t i = 0; i < Kxi_GetChildPartsNum(0); ++i)
        kids.push_back(Kxi_GetChildPartsIndex(0, i));
    EXPECT_EQ(std::count(kids.begin(), kids.end(), later), 1);
    EXPECT_EQ(std::count(kids.begin(), kids.end(), added), 0);
    Kxi_InitializeUndo(2);

    // An empty record is still a step; with undo off nothing is recorded.
    Kxi_BeginRecord(9, "empty");
    Kxi_EndRecord();
    EXPECT_EQ(Kxi_GetAvailableUndoLevel(), 1);
    Kxi_EnableUndo(0);
    EXPECT_LT(Kxi_BeginRecord(9, "off"), 0);
    Kxi_EnableUndo(1);
    // A no-recording section inside an open record leaves the record open.
    Kxi_BeginRecord(8, "dialog");
    Kxi_EnableUndo(0);
    Kxi_EnableUndo(1);
    EXPECT_EQ(Kxi_EndRecord(), 0);
    EXPECT_EQ(Kxi_GetAvailableUndoLevel(), 2);
    Kxi_Undo(1);
    // Opening a record closes the one still open.
    Kxi_BeginRecord(1, "first");
    Kxi_BeginRecord(2, "second");
    Kxi_EndRecord();
    EXPECT_EQ(Kxi_GetAvailableUndoLevel(), 2);
    EXPECT_LT(Kxi_EndRecord(), 0);
    EXPECT_LT(Kxi_CancelRecord(), 0);
}

TEST_F(Engine, BackupsRestoreDialogState) {
    int32_t m;
    int32_t a = PartWithModel(0, &m);
    int32_t s = Kxi_CreateShape(m, KX_SHAPE_CYLINDER);
    ASSERT_EQ(Kxi_BackupShape(m, s), 0);
    float t = 0.5f, a0 = 0, a1 = 90;
    Kxi_SetCylinderParameter(m, s, &t, 8, &a0, &a1, 0);
    Kxi_SetShapeName(m, s, "changed");
    ASSERT_EQ(Kxi_RestoreShape(1), 0);
    float top;
    int32_t div, sec;
    float st, en;
    Kxi_GetCylinderParameter(m, s, &top, &div, &st, &en, &sec);
    EXPECT_FLOAT_EQ(top, 1);
    EXPECT_EQ(Kxi_GetPrimitiveListNum(m, s), 3); // the faces came back too

    int32_t tex = Kxi_CreateTexture("/tmp/a.png");
    Kxi_BackupParts(a);
    Kxi_SetPartsName(a, "renamed");
    Kxi_SetPartsTexture(a, tex);
    EXPECT_EQ(Kxi_RestoreParts(0), 0); // 0 keeps the part as it is now
    EXPECT_EQ(PartName(a), "renamed");
    Kxi_RestoreParts(1);
    EXPECT_EQ(PartName(a), "");
    EXPECT_EQ(Kxi_GetShapeTexture(m, s), -1); // the textures came back with the rest
}

// A model opened in place of the scene starts a new undo history, but the application's state
// blocks stay: the first step after the open gives back the state the program had recorded.
TEST_F(Engine, AnOpenedModelKeepsTheApplicationStateBlocks) {
    const std::string file = kxtest::TestDir() + "/room.k3d";
    BoxPart(0, {100, 100, 100});
    ASSERT_EQ(Kxi_SaveFile(0, file.c_str(), "room", 0, 0), 0);
    Kxi_InitializeUndo(32);
    int32_t zero = 0;
    g_calls.clear();
    Kxi_RegisterAppState(1, &zero, &zero, 0, OnState);
    Kxi_SetAppStateData(1, "white", 5);
    ASSERT_EQ(Kxi_LoadFile(-1, file.c_str(), nullptr, 0, nullptr), 0);
    EXPECT_EQ(Kxi_GetAvailableUndoLevel(), 0);

    Kxi_BeginRecord(34, "背景設定");
    Kxi_SetAppStateData(1, "green", 5);
    Kxi_EndRecord();
    EXPECT_EQ(Kxi_Undo(1), 1);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].block, "white");
}

// The orthographic panes' centre and scale are no part of the document, yet a record that moved
// them (a look to a point of the plan) takes them back on undo and again on redo; records that
// left them alone, and moves outside any record, do not touch them.
TEST_F(Engine, RecordsThatMoveTheOrthographicPanesTakeThemBack) {
    Kxi_InitializeUndo(8);
    auto centre = [] {
        KxVec3 c{};
        Kxi_GetTheCenter(&c);
        return std::vector<float>{c.x, c.y, c.z};
    };
    auto scale = [] {
        float f = 0;
        Kxi_GetUnitFactor(&f);
        return f;
    };
    const KxVec3 start{100, 200, 0}, looked{900, -300, 0}, scrolled{50, 60, 0};
    Kxi_SetTheCenter(&start);
    Kxi_SetUnitFactor(10);
    Kxi_BeginRecord(6, "視点変更");
    Kxi_SetTheCenter(&looked);
    Kxi_SetUnitFactor(20);
    Kxi_EndRecord();
    Kxi_BeginRecord(25, "形状作成");
    BoxPart(0, {100, 100, 100});
    Kxi_EndRecord();

    ASSERT_EQ(Kxi_Undo(1), 1);
    EXPECT_EQ(centre(), (std::vector<float>{900, -300, 0})) << "the box's record moved nothing";
    ASSERT_EQ(Kxi_Undo(1), 1);
    EXPECT_EQ(centre(), (std::vector<float>{100, 200, 0}));
    EXPECT_FLOAT_EQ(scale(), 10);
    ASSERT_EQ(Kxi_Redo(1), 1);
    EXPECT_EQ(centre(), (std::vector<float>{900, -300, 0}));
    EXPECT_FLOAT_EQ(scale(), 20);

    // A scroll outside any record stays through an undo of a record that moved nothing.
    Kxi_SetTheCenter(&scrolled);
    ASSERT_EQ(Kxi_Redo(1), 1);
    ASSERT_EQ(Kxi_Undo(1), 1);
    EXPECT_EQ(centre(), (std::vector<float>{50, 60, 0}));

    // A cancelled record puts them back as they were when it opened.
    Kxi_BeginRecord(6, "視点変更");
    Kxi_SetTheCenter(&looked);
    Kxi_CancelRecord();
    EXPECT_EQ(centre(), (std::vector<float>{50, 60, 0}));
}
