// Extension blocks on every holder: opaque bytes that survive copy, paste and undo.
#include "kx3d_fixture.h"

#include <cstring>

namespace {
const char kData[] = {'\x01', '\0', '\xff', 'x', '\0', 'y'}; // embedded zeros are kept

// Reads in two steps: the first call gives the byte count, the second fills a buffer of exactly
// that size. The two failure strings differ, so a failed comparison shows which step refused.
// `header` switches both calls together, since each level has its own pair of getters.
std::string PartBlock(int32_t part, int32_t n, bool header = false) {
    int32_t size = -1;
    int32_t rc =
        header ? Kxi_GetExtendBlockEx(part, n, &size) : Kxi_GetPartsExtendBlockEx(part, n, &size);
    if (rc != 0)
        return "<none>";
    std::string b(size, '?');
    rc = header ? Kxi_GetExtendBlockDataEx(part, n, b.data())
                : Kxi_GetPartsExtendBlockDataEx(part, n, b.data());
    return rc == 0 ? b : "<unreadable>";
}

template <class F> std::string SizedBlock(F read) {
    int32_t size = read(nullptr, 0);
    if (size < 0)
        return "<none>";
    std::string b(size, '?');
    EXPECT_EQ(read(b.data(), size), size);
    return b;
}
} // namespace

TEST_F(Engine, EveryHolderKeepsItsBlocks) {
    // The length is passed because building from the pointer alone would stop at the first zero
    // and keep one byte of the six.
    const std::string data(kData, sizeof kData);
    int32_t m;
    int32_t p = PartWithModel(0, &m);
    int32_t s = Kxi_CreateShape(m, KX_SHAPE_WALL);
    int32_t c = Kxi_CreateColor(), t = Kxi_CreateTexture("/tmp/t.bmp");
    ASSERT_EQ(Kxi_SetPartsExtendBlockDataEx(p, 321, kData, sizeof kData), 0);
    ASSERT_EQ(Kxi_SetPartsHeaderExtendBlockDataEx(p, 322, kData, sizeof kData), 0);
    ASSERT_EQ(Kxi_SetShapeExtendBlockData(m, s, 301, kData, sizeof kData, 1), 0);
    ASSERT_EQ(Kxi_SetColorExtendBlockData(c, 300, kData, sizeof kData, 1), 0);
    ASSERT_EQ(Kxi_SetTextureExtendBlockData(t, 300, kData, sizeof kData, 1), 0);

    EXPECT_EQ(PartBlock(p, 321), data);
    EXPECT_EQ(PartBlock(p, 322, true), data);
    EXPECT_EQ(PartBlock(p, 322), "<none>"); // the two levels are apart
    EXPECT_EQ(SizedBlock(
                  [&](void* b, int32_t n) { return Kxi_GetShapeExtendBlockData(m, s, 301, b, n); }),
              data);
    EXPECT_EQ(
        SizedBlock([&](void* b, int32_t n) { return Kxi_GetColorExtendBlockData(c, 300, b, n); }),
        data);
    EXPECT_EQ(
        SizedBlock([&](void* b, int32_t n) { return Kxi_GetTextureExtendBlockData(t, 300, b, n); }),
        data);
    EXPECT_EQ(Kxi_GetShapeExtendBlockNum(m, s), 1);
    EXPECT_EQ(Kxi_GetColorExtendBlockNum(c), 1);
    EXPECT_EQ(Kxi_GetColorExtendBlockID(c, 0), 300);
    EXPECT_EQ(Kxi_GetTextureExtendBlockID(t, 0), 300);
    // With one block held, index 1 is already past the end.
    EXPECT_LT(Kxi_GetTextureExtendBlockID(t, 1), 0);

    // A set replaces the whole block; a short read copies only what fits.
    Kxi_SetColorExtendBlockData(c, 300, "ab", 2, 1);
    char one = 0;
    // The result is the block's full size, 2, though only one byte was copied, so a caller can
    // tell that its buffer was too small.
    EXPECT_EQ(Kxi_GetColorExtendBlockData(c, 300, &one, 1), 2);
    EXPECT_EQ(one, 'a');
    ASSERT_EQ(Kxi_DeleteColorExtendBlock(c, 300), 0);
    EXPECT_LT(Kxi_GetColorExtendBlockData(c, 300, nullptr, 0), 0);
    Kxi_DeleteTextureExtendBlock(t, 300);
    EXPECT_EQ(Kxi_GetTextureExtendBlockNum(t), 0);
    Kxi_DeletePartsExtendBlockEx(p, 321);
    EXPECT_EQ(PartBlock(p, 321), "<none>");
    // Null data with a length of 4 is refused, and so is a part index that does not exist.
    EXPECT_LT(Kxi_SetPartsExtendBlockDataEx(p, 5, nullptr, 4), 0);
    EXPECT_LT(Kxi_SetPartsExtendBlockDataEx(12345, 5, kData, 1), 0);
}

TEST_F(Engine, BlocksSurviveCopyPasteAndUndo) {
    const std::string data(kData, sizeof kData);
    int32_t m;
    int32_t p = PartWithModel(0, &m);
    int32_t child = Kxi_CreateChildParts(p);
    int32_t s = Kxi_CreateShape(m, KX_SHAPE_BOX);
    Kxi_SetPartsExtendBlockDataEx(p, 300, kData, sizeof kData);
    Kxi_SetPartsHeaderExtendBlockDataEx(p, 4, kData, sizeof kData);
    Kxi_SetPartsExtendBlockDataEx(child, 310, "kid", 3);
    Kxi_SetShapeExtendBlockData(m, s, 300, kData, sizeof kData, 1);
    KxExtendLightInfo info{};
    info.version = 2;
    info.lightSwitch = 1;
    Kxi_SetExtendLightInfoEx(child, &info);

    Kxi_InitializeUndo(32);
    // The paste sits in a record of its own, so that the undo of two steps further down can remove
    // the pasted part.
    Kxi_BeginRecord(20, "貼り付け");
    ASSERT_EQ(Kxi_CopyPartsToBuffer(p, 0), 0);
    EXPECT_EQ(Kxi_CheckPartsBuffer(), 1);
    int32_t q = Kxi_PastePartsFromBuffer(0);
    ASSERT_GT(q, child);
    Kxi_EndRecord();
    EXPECT_EQ(PartBlock(q, 300), data);
    EXPECT_EQ(PartBlock(q, 4, true), data);
    // The copied child has an index of its own, so it is reached through its new parent.
    int32_t qc = Kxi_GetChildPartsIndex(q, 0);
    EXPECT_EQ(PartBlock(qc, 310), "kid");
    KxExtendLightInfo got{};
    ASSERT_EQ(Kxi_GetExtendLightInfoEx(qc, &got), 0);
    EXPECT_EQ(std::memcmp(&got, &info, sizeof info), 0);
    int32_t qm = Kxi_GetPartsModelIndex(q);
    // A model of its own shows that the shape block read next belongs to the copy, not to the
    // original.
    EXPECT_NE(qm, m);
    EXPECT_EQ(SizedBlock([&](void* b, int32_t n) {
                  return Kxi_GetShapeExtendBlockData(qm, 0, 300, b, n);
              }),
              data);

    // Shapes through the shape buffer.
    Kxi_CopyShapeToBuffer(m, s);
    int32_t ns = Kxi_PasteShapeFromBuffer(qm);
    // The pasted model held one shape, index 0, so the next one lands at 1.
    EXPECT_EQ(ns, 1);
    EXPECT_EQ(SizedBlock([&](void* b, int32_t n) {
                  return Kxi_GetShapeExtendBlockData(qm, ns, 300, b, n);
              }),
              data);

    // Blocks changed inside a record come back on undo, and again on redo.
    Kxi_BeginRecord(21, "block");
    // One block is overwritten and another deleted in the same record, so a single undo has to
    // restore both.
    Kxi_SetPartsExtendBlockDataEx(p, 300, "new", 3);
    Kxi_DeletePartsExtendBlockEx(child, 310);
    Kxi_EndRecord();
    Kxi_Undo(1);
    EXPECT_EQ(PartBlock(p, 300), data);
    EXPECT_EQ(PartBlock(child, 310), "kid");
    Kxi_Redo(1);
    EXPECT_EQ(PartBlock(p, 300), "new");
    // After the redo both records are applied again. Two steps take back the block changes, then
    // the paste: `q` is gone and `p` holds its first bytes.
    Kxi_Undo(2);
    EXPECT_LT(Kxi_CheckPartsIndex(q), 0);
    EXPECT_EQ(PartBlock(p, 300), data);

    // The cut buffer pastes a part that was deleted.
    ASSERT_EQ(Kxi_CutPartsToBuffer(child), 0);
    EXPECT_LT(Kxi_CheckPartsIndex(child), 0);
    // The old index is no longer valid after the cut, so the block is looked up through the one
    // the paste returns.
    int32_t back = Kxi_PastePartsFromBuffer(p);
    EXPECT_EQ(PartBlock(back, 310), "kid");
}
