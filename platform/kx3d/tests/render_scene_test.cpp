// The render scene file and the parts' render information.
#include "file_util.h"
#include "kx3d_fixture.h"

#include <cstring>

// Checks two things through the public calls: that a part's render information is kept as an
// extend block of that part, and that a level written as a render scene file loads back with its
// parts, bounds, render information and view. The round trip notes the bounds, writes the level,
// restarts the engine and then compares what the loaded file gives. A last test sends bad requests
// and expects each to be refused with no file left at the good path.
class RenderScene : public Engine {};

TEST_F(RenderScene, RenderInformationIsThePartsBlock) {
    int32_t p = Kxi_CreateChildParts(0);
    // The sevens occur in no block written below, so a field that the read leaves untouched shows
    // up in the comparison.
    KxExtendRenderInfo info{7, 7, 7};
    EXPECT_EQ(Kxi_GetExtendRenderInfoEx(p, &info), KX_ERR_NOT_FOUND);
    const KxExtendRenderInfo set{1, 1, 0};
    ASSERT_EQ(Kxi_SetExtendRenderInfoEx(p, &set), 0);
    ASSERT_EQ(Kxi_GetExtendRenderInfoEx(p, &info), 0);
    EXPECT_EQ(std::memcmp(&info, &set, sizeof info), 0);
    int32_t size = 0;
    ASSERT_EQ(Kxi_GetPartsExtendBlockEx(p, 331, &size), 0);
    EXPECT_EQ(size, (int32_t)sizeof set);
    // A shorter block from another writer fills what it holds; the rest reads as zero.
    const int32_t version = 1;
    // Only the first four bytes are given. info still holds 1, 1, 0 from the read above, so
    // noLightShield must go from 1 to 0, which shows that the missing fields are cleared and not
    // left over.
    Kxi_SetPartsExtendBlockDataEx(p, 331, &version, sizeof version);
    ASSERT_EQ(Kxi_GetExtendRenderInfoEx(p, &info), 0);
    EXPECT_EQ(info.version, 1);
    EXPECT_EQ(info.noLightShield, 0);
    EXPECT_EQ(info.noDiffuse, 0);
    Kxi_DeletePartsExtendBlockEx(p, 331);
    EXPECT_EQ(Kxi_GetExtendRenderInfoEx(p, &info), KX_ERR_NOT_FOUND);
    // A part that does not exist is a bad argument, unlike an existing part without the block,
    // which is not found.
    EXPECT_EQ(Kxi_GetExtendRenderInfoEx(9999, &info), KX_ERR_ARG);
    EXPECT_EQ(Kxi_SetExtendRenderInfoEx(p, nullptr), KX_ERR_ARG);
}

TEST_F(RenderScene, TheLevelLoadsBackInItsPlaceWithTheCamera) {
    const std::string dir = kxtest::TestDir(), path = dir + "/scene.qwb";
    // A second floor raised 3 m and turned, with a desk on it; a garden beside it.
    int32_t floor = Kxi_CreateChildParts(0);
    Kxi_SetPartsName(floor, "2F");
    KxVec3 pos{1000, 0, 3000}, rot{0, 0, 90}, one{1, 1, 1};
    Kxi_SetPartsOffset(floor, &pos, &rot, &one);
    int32_t desk = BoxPart(floor, {2000, 1000, 700}, {500, 0, 0});
    Kxi_SetPartsName(desk, "desk");
    const KxExtendRenderInfo info{1, 1, 0};
    Kxi_SetExtendRenderInfoEx(desk, &info);
    Kxi_SetPartsName(BoxPart(0, {100, 100, 100}), "garden");
    KxVec3 eye{0, -8000, 4500}, dir3{0, 1, -0.2f};
    ASSERT_EQ(Kxi_SetView(0, 0, &eye, &dir3, 60, 0, 9000, nullptr), 0);
    Kxi_SetShadeModeForRayTrace(0, 1);
    KxVec3 lo0, hi0;
    Kxi_GetCurrentBoundary(&lo0, &hi0);
    // The yardstick for the loaded floor, so it must be taken before the engine is restarted: 0
    // asks for the low corner, 1 for the high one.
    Kxi_GetPartsBoundary(floor, 0, &lo0);
    Kxi_GetPartsBoundary(floor, 1, &hi0);

    ASSERT_EQ(Kxi_RaytraceFileOut(floor, path.c_str(), 638, 478), 0);
    EXPECT_EQ(kxtest::Slurp(path).substr(0, 8), "KX3DMODL") << "no picture in front";

    // After the restart, the parts and bounds compared below can only come from the file.
    Kxi_Terminate();
    Kxi_Initialize();
    Kxi_SetUnit(KX_UNIT_MM);
    ASSERT_EQ(Kxi_LoadFile(-1, path.c_str(), nullptr, 0, nullptr), 0);
    // The root, the bare floor frame and the desk: the garden stays out.
    ASSERT_EQ(Kxi_GetChildPartsNum(0), 1);
    int32_t f = Kxi_GetChildPartsIndex(0, 0);
    EXPECT_EQ(PartName(f), "2F");
    ASSERT_EQ(Kxi_GetChildPartsNum(f), 1);
    int32_t d = Kxi_GetChildPartsIndex(f, 0);
    EXPECT_EQ(PartName(d), "desk");
    KxVec3 lo, hi;
    Kxi_GetPartsBoundary(f, 0, &lo);
    Kxi_GetPartsBoundary(f, 1, &hi);
    EXPECT_VEC(lo, lo0.x, lo0.y, lo0.z);
    EXPECT_VEC(hi, hi0.x, hi0.y, hi0.z);
    KxExtendRenderInfo back{};
    ASSERT_EQ(Kxi_GetExtendRenderInfoEx(d, &back), 0);
    EXPECT_EQ(back.noLightShield, 1);
    KxVec3 e, v;
    float fov, bank, dist;
    ASSERT_EQ(Kxi_GetView(0, 0, &e, &v, &fov, &bank, &dist, nullptr), 0);
    EXPECT_VEC(e, eye.x, eye.y, eye.z);
    EXPECT_NEAR(fov, 60, 1e-3);
    // Near 9000 neighbouring floats lie about 0.001 apart, so the distance gets a wider margin
    // than the angle.
    EXPECT_NEAR(dist, 9000, 1e-2);
    EXPECT_EQ(Kxi_GetShadeModeForRayTrace(0), 1);
}

TEST_F(RenderScene, BadRequestsWriteNothing) {
    const std::string dir = kxtest::TestDir();
    const std::string ok = dir + "/a.qwb", missingDir = dir + "/none/a.qwb";
    // Each row has one fault. The paths point into the strings above, which must outlive the
    // table.
    struct Case {
        int32_t level;
        const char* path;
        int32_t w, h;
    } cases[] = {
        {9999, ok.c_str(), 10, 10}, {0, nullptr, 10, 10},    {0, "", 10, 10},
        {0, ok.c_str(), 0, 10},     {0, ok.c_str(), 10, -1}, {0, missingDir.c_str(), 10, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.w << "x" << c.h);
        EXPECT_LT(Kxi_RaytraceFileOut(c.level, c.path, c.w, c.h), 0);
    }
    // Three of the six rows name this path, with an unknown level, a zero width and a negative
    // height.
    EXPECT_FALSE(std::filesystem::exists(ok));
    EXPECT_EQ(Kxi_SetRaytraceFileVersion(0), KX_ERR_ARG);
    EXPECT_EQ(Kxi_SetRaytraceFileVersion(2), 0);
}
