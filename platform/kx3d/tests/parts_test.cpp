// The part tree: stable ids, offsets composed like the host library's matrices, boundaries and
// lengths in the display unit.
#include "kx3d_fixture.h"

TEST_F(Engine, OffsetsComposeLikeTheHostMatrices) {
    // Shared vector: scale 2, a quarter turn about z and a move of 10 take (1, 0, 0) to (10, 2, 0).
    int32_t p = Kxi_CreateChildParts(0);
    KxVec3 pos{10, 0, 0}, rot{0, 0, 90}, size{2, 2, 2};
    ASSERT_EQ(Kxi_SetPartsOffset(p, &pos, &rot, &size), 0);
    KxVec3 pt{1, 0, 0};
    ASSERT_EQ(Kxi_TransferPoints(&pt, 1, p, 0, 0), 1);
    EXPECT_VEC(pt, 10, 2, 0);
    // A child's matrix comes first: child point -> child offset -> parent offset.
    int32_t c = Kxi_CreateChildParts(p);
    KxVec3 cpos{0, 0, 5}, crot{90, 0, 0}, csize{1, 1, 1};
    Kxi_SetPartsOffset(c, &cpos, &crot, &csize);
    KxVec3 q{0, 1, 0}; // turned to (0, 0, 1) by the child, moved to z 6, then scaled by 2
    Kxi_TransferPoints(&q, 1, c, 0, 0);
    EXPECT_VEC(q, 10, 0, 12);
    Kxi_TransferPoints(&q, 1, 0, c, 0);
    EXPECT_VEC(q, 0, 1, 0);
    KxVec3 v{1, 0, 0};
    Kxi_GetRotatedVector(&rot, &v);
    EXPECT_VEC(v, 0, 1, 0);
}

TEST_F(Engine, BoundariesOfNestedTurnedScaledParts) {
    int32_t a = BoxPart(0, {100, 200, 300});
    KxVec3 pos{1000, 0, 0}, rot{0, 0, 90}, size{2, 1, 1};
    Kxi_SetPartsOffset(a, &pos, &rot, &size);
    int32_t b = BoxPart(a, {100, 100, 100});
    KxVec3 bpos{0, 500, 0}, brot{0, 0, 0}, bsize{1, 1, 1};
    Kxi_SetPartsOffset(b, &bpos, &brot, &bsize);

    KxVec3 lo, hi;
    // Kinds 2 and 3: the part's own unscaled box, branch included, in its own frame.
    Kxi_GetPartsBoundary(a, 2, &lo);
    Kxi_GetPartsBoundary(a, 3, &hi);
    EXPECT_VEC(lo, -50, -100, 0);
    EXPECT_VEC(hi, 50, 550, 300);
    // Kinds 0 and 1: placed in the parent's frame: x doubled, turned a quarter, moved.
    Kxi_GetPartsBoundary(a, 0, &lo);
    Kxi_GetPartsBoundary(a, 1, &hi);
    EXPECT_VEC(lo, 1000 - 550, -100, 0);
    EXPECT_VEC(hi, 1100, 100, 300);
    // Part 0 stands for the whole scene.
    Kxi_GetPartsBoundary(0, 1, &hi);
    EXPECT_VEC(hi, 1100, 100, 300);
    KxVec3 cl, ch;
    ASSERT_EQ(Kxi_GetCurrentBoundary(&cl, &ch), 0);
    EXPECT_VEC(ch, 1100, 100, 300);
    // Hiding part 0 hides everything; showing it again keeps each part's own state.
    Kxi_SetPartsDisp(b, 0);
    Kxi_SetPartsDisp(0, 0);
    EXPECT_LT(Kxi_GetCurrentBoundary(&cl, &ch), 0);
    Kxi_SetPartsDisp(0, 1);
    int32_t shown = -1;
    Kxi_GetPartsDisp(b, &shown);
    EXPECT_EQ(shown, 0); // hidden parts leave the current boundary
    Kxi_GetCurrentBoundary(&cl, &ch);
    EXPECT_VEC(cl, 900, -100, 0);
    // A part without shapes has no box.
    EXPECT_LT(Kxi_GetPartsBoundary(Kxi_CreateChildParts(0), 0, &lo), 0);
}

// The scene's box, asked again and again (an orbit drag asks it at every step), follows every
// change of the scene between the asks: a part moved, a shape's offset in its model, a part
// deleted, the change undone, a new session.
TEST_F(Engine, TheCurrentBoundaryFollowsTheSceneBetweenAsks) {
    int32_t model = 0;
    const int32_t a = PartWithModel(0, &model);
    const int32_t shape = Kxi_CreateShape(model, KX_SHAPE_BOX);
    KxVec3 zero{0, 0, 0}, size{100, 100, 100};
    Kxi_SetShapeOffset(model, shape, &zero, &zero, &size);
    const int32_t b = BoxPart(0, {100, 100, 100});
    KxVec3 lo, hi;
    auto expectBox = [&](const char* after, float x0, float x1, float z1) {
        SCOPED_TRACE(after);
        for (int twice = 0; twice < 2; ++twice) {
            ASSERT_EQ(Kxi_GetCurrentBoundary(&lo, &hi), 0);
            EXPECT_VEC(lo, x0, -50, 0);
            EXPECT_VEC(hi, x1, 50, z1);
        }
    };
    expectBox("built", -50, 50, 100);
    KxVec3 pos{1000, 0, 0}, one{1, 1, 1};
    Kxi_BeginRecord(0, "move");
    Kxi_SetPartsOffset(b, &pos, &zero, &one);
    Kxi_EndRecord();
    expectBox("a part moved", -50, 1050, 100);
    KxVec3 tall{100, 100, 300};
    Kxi_SetShapeOffset(model, shape, &zero, &zero, &tall);
    expectBox("a shape made taller in its model", -50, 1050, 300);
    Kxi_DeleteParts(a);
    expectBox("a part deleted", 950, 1050, 100);
    Kxi_Undo(1);
    expectBox("the move undone", -50, 50, 100);
    Kxi_Terminate();
    ASSERT_EQ(Kxi_Initialize(), 0);
    Kxi_SetUnit(KX_UNIT_MM);
    EXPECT_LT(Kxi_GetCurrentBoundary(&lo, &hi), 0) << "a new session has no box";
}

TEST_F(Engine, UnitsConvertAtTheInterfaceOnly) {
    int32_t m;
    int32_t p = PartWithModel(0, &m);
    int32_t s = Kxi_CreateShape(m, KX_SHAPE_BOX);
    KxVec3 pos{1500, -20, 7}, rot{0, 0, 0}, size{1, 1, 1};
    Kxi_SetPartsOffset(p, &pos, &rot, &size);
    struct {
        int32_t unit;
        float factor;
    } units[] = {{KX_UNIT_CM, 10},
                 {KX_UNIT_M, 1000},
                 {KX_UNIT_INCH, 25.4f},
                 {KX_UNIT_SHAKU, 303.03f},
                 {KX_UNIT_MM, 1}};
    for (auto u : units) {
        ASSERT_EQ(Kxi_SetUnit(u.unit), 0);
        int32_t back = -1;
        EXPECT_EQ(Kxi_GetUnit(&back), u.unit);
        KxVec3 got, r, sz;
        Kxi_GetPartsOffset(p, &got, &r, &sz);
        EXPECT_NEAR(got.x, 1500 / u.factor, 1e-3);
        EXPECT_NEAR(got.y, -20 / u.factor, 1e-4);
        EXPECT_FLOAT_EQ(sz.x, 1); // a part's size is a scale factor, not a length
        KxVec3 ssize, spos, srot;
        Kxi_GetShapeOffset(m, s, &spos, &srot, &ssize);
        EXPECT_NEAR(ssize.x, 1000 / u.factor, 1e-3); // a shape's size is a length
    }
    // Written in metres, kept in millimetres.
    Kxi_SetUnit(KX_UNIT_M);
    KxVec3 mpos{2.5f, 0, 0};
    Kxi_SetPartsOffset(p, &mpos, nullptr, nullptr);
    Kxi_SetUnit(KX_UNIT_MM);
    KxVec3 got, r, sz;
    Kxi_GetPartsOffset(p, &got, &r, &sz);
    EXPECT_FLOAT_EQ(got.x, 2500);
    EXPECT_LT(Kxi_SetUnit(5), 0);
}

TEST_F(Engine, IdsStayWhereTheyAre) {
    int32_t a = Kxi_CreateChildParts(0), b = Kxi_CreateChildParts(0), c = Kxi_CreateChildParts(b);
    Kxi_SetPartsName(a, "a");
    Kxi_SetPartsName(c, "c");
    EXPECT_EQ(Kxi_GetPartsNum(), 4);
    ASSERT_EQ(Kxi_DeleteParts(b), 0);
    EXPECT_LT(Kxi_CheckPartsIndex(b), 0);
    EXPECT_LT(Kxi_CheckPartsIndex(c), 0);
    EXPECT_EQ(PartName(a), "a");
    int32_t d = Kxi_CreateChildParts(0);
    EXPECT_GT(d, c); // a delete never hands its ids out again
    EXPECT_EQ(Kxi_GetLastPartsIndex(), d);
    EXPECT_EQ(Kxi_DoesContainParts(c, Kxi_GetDeletePartsBuffer()), 1);
    EXPECT_EQ(Kxi_DoesContainParts(a, Kxi_GetDeletePartsBuffer()), 0);
    EXPECT_LT(Kxi_DeleteParts(0), 0);
}

TEST_F(Engine, TreeWalkAndMoves) {
    int32_t a = Kxi_CreateChildParts(0), a1 = Kxi_CreateChildParts(a), b = Kxi_CreateChildParts(0);
    std::vector<int32_t> walk;
    for (int32_t p = Kxi_GetTopPartsIndex(); p >= 0; p = Kxi_GetNextPartsIndex())
        walk.push_back(p);
    EXPECT_EQ(walk, (std::vector<int32_t>{0, a, a1, b}));
    EXPECT_EQ(Kxi_IsTopParts(a), 0);
    EXPECT_EQ(Kxi_IsTopParts(a1), 1);
    EXPECT_EQ(Kxi_GetParentPartsIndex(a), 0);
    EXPECT_LT(Kxi_MoveParts(a, a1), 0); // no part goes below itself
    ASSERT_EQ(Kxi_MoveParts(a, b), 0);
    EXPECT_EQ(Kxi_GetParentPartsIndex(a), b);
    EXPECT_EQ(Kxi_DoesContainParts(b, a1), 1);
    EXPECT_EQ(Kxi_DoesContainParts(a1, b), 0);
    ASSERT_EQ(Kxi_HideParts(a), 0);
    EXPECT_EQ(Kxi_GetChildPartsNum(b), 0);
    EXPECT_LT(Kxi_CheckPartsIndex(a), 0);

    int32_t p = Kxi_CreateChildParts(0), q = Kxi_CreateChildParts(p), r = Kxi_CreateChildParts(p);
    Kxi_BackupChildPartsIndices(p);
    Kxi_MoveParts(q, 0);
    Kxi_MoveParts(q, p); // q is now last
    EXPECT_EQ(Kxi_GetChildPartsIndex(p, 0), r);
    Kxi_RestoreChildPartsIndices(p);
    EXPECT_EQ(Kxi_GetChildPartsIndex(p, 0), q);
    EXPECT_EQ(Kxi_GetChildPartsIndex(p, 1), r);
}

TEST_F(Engine, SharedModelsAndCopies) {
    int32_t m;
    int32_t a = PartWithModel(0, &m);
    Kxi_CreateShape(m, KX_SHAPE_BOX);
    int32_t link = Kxi_CopyParts(a, 1), copy = Kxi_CopyParts(a, 0);
    EXPECT_EQ(Kxi_GetPartsModelIndex(link), m);
    EXPECT_NE(Kxi_GetPartsModelIndex(copy), m);
    EXPECT_EQ(Kxi_GetParentPartsNum(m), 2);
    EXPECT_EQ(Kxi_GetModelParentPartsIndex(m, 1), link);
    Kxi_DeleteParts(a);
    EXPECT_EQ(Kxi_GetShapeNum(m), 1); // still used by the link
    Kxi_DivorceModel(link);
    EXPECT_EQ(Kxi_GetPartsModelIndex(link), -1);
}

TEST_F(Engine, AttributeRecords) {
    int32_t m = Kxi_CreateModel();
    EXPECT_EQ(Kxi_GetAttributeIndex(m), -1);
    int32_t a = Kxi_CreateAttribute();
    ASSERT_EQ(Kxi_AddAttribute(m, a), 0);
    Kxi_SetAttribute(a, "椅子", 1);
    Kxi_SetMakerAttribute(a, "maker");
    Kxi_SetObject(a, 1, "/data/manual.pdf");
    char text[4096];
    int32_t count = 0;
    Kxi_GetAttribute(a, text, &count);
    EXPECT_STREQ(text, "椅子");
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Kxi_GetObjectNum(a), 2);
    Kxi_GetObject(a, 1, text);
    EXPECT_STREQ(text, "/data/manual.pdf");
    Kxi_DelObejectInf(a);
    EXPECT_EQ(Kxi_GetObjectNum(a), 0);
    Kxi_DelAttributeInf(a);
    EXPECT_EQ(Kxi_GetModelAttributeIndex(m), -1);
}

TEST_F(Engine, OutTextsAreCutWhole) {
    int32_t p = Kxi_CreateChildParts(0);
    std::string longName;
    for (int i = 0; i < 100; ++i)
        longName += "部"; // three bytes each
    Kxi_SetPartsName(p, longName.c_str());
    char buf[KX_TEXT_CAPACITY];
    Kxi_GetPartsName(p, buf);
    EXPECT_EQ(std::string(buf).size(), 258u); // 86 whole characters fit in 259 bytes
}
