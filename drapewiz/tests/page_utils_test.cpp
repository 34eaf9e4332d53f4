// The 3D house defaults, the area-averaging resampling and the removal of folder trees.
#include "drapewiz/PageUtils.h"

#include <tlos/paths.h>
#include <tlos/registry.h>
#include <tltest/sandbox.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace drapewiz {
namespace {

using namespace platform;

// Opens the key under HKEY_CURRENT_USER, creating it if it is missing, and hands the handle over
// as the integer that md3DConfig::Load takes. The caller owns it and must close it with
// RegCloseKey after casting it back. A failed creation is recorded, but the test runs on.
uintptr_t ProductKey(const char* path) {
    HKEY key{};
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                             nullptr),
              ERROR_SUCCESS);
    return key;
}

TEST(Drapewiz3DConfig, DefaultsStandForWhatTheRegistryLacks) {
    const uintptr_t empty = ProductKey("Software\\Test\\Empty");
    md3DConfig c;
    // A value set beforehand shows that Load writes the default over what the object held, here
    // 2400 over 1, rather than leaving missing values alone.
    c.ftoC1 = 1;
    c.Load(empty);
    EXPECT_EQ(c.outerStyle, "既定のｽﾀｲﾙ");
    EXPECT_EQ(c.innerStyle, "既定のｽﾀｲﾙ");
    for (double h : {c.ftoC1, c.ftoC2, c.ftoC3, c.ftoC4, c.ftoCB1})
        EXPECT_EQ(h, 2400);
    for (double h : {c.ftoF1, c.ftoF2, c.ftoF3, c.ftoF4})
        EXPECT_EQ(h, 2900);
    EXPECT_EQ(c.ftoFB1, 3010);
    EXPECT_EQ(c.shadowOuter, 2);
    EXPECT_EQ(c.shadowInner, 2);
    EXPECT_EQ(c.fixed4, 1);
    RegCloseKey(HKEY(empty));

    // Values that are there are taken; an empty style and a value of the wrong size are not.
    const uintptr_t key = ProductKey("Software\\Test\\Set");
    EXPECT_EQ(RegSetString(HKEY(key), "3DConfig", "OuterStyle", ""), ERROR_SUCCESS);
    EXPECT_EQ(RegSetString(HKEY(key), "3DConfig", "InnerStyle", "和風"), ERROR_SUCCESS);
    // A height is stored as the eight raw bytes of a double, so 2550 must come back exactly.
    const double height = 2550;
    EXPECT_EQ(RegSetBinary(HKEY(key), "3DConfig", "FtoCHeight1F",
                           std::string(reinterpret_cast<const char*>(&height), 8)),
              ERROR_SUCCESS);
    // Two bytes cannot fill a double, so the wall thickness stays at its default of 100 instead of
    // being read from a partial value.
    EXPECT_EQ(RegSetBinary(HKEY(key), "3DConfig", "WallThick", std::string("\x01\x02", 2)),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetDword(HKEY(key), "3DConfig", "ShadowOuter", 5), ERROR_SUCCESS);
    c.Load(key);
    EXPECT_EQ(c.outerStyle, "既定のｽﾀｲﾙ");
    EXPECT_EQ(c.innerStyle, "和風");
    EXPECT_EQ(c.ftoC1, 2550);
    EXPECT_EQ(c.wallThick, 100);
    EXPECT_EQ(c.shadowOuter, 5);
    RegCloseKey(HKEY(key));
}

// Paints grey columns that repeat the given list, with odd rows 20 brighter, so that mixing rows
// shows up in the result. For {0, 100} the first 2 x 2 block holds 0, 100, 20 and 120. The list
// must not be empty, because its size is the divisor, and values above 235 would leave the byte
// range on odd rows.
QImage Columns(int w, int h, std::initializer_list<int> greys) {
    QImage img(w, h, QImage::Format_RGB888);
    const std::vector<int> g(greys);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int v = g[size_t(x) % g.size()] + (y % 2) * 20;
            img.setPixel(x, y, qRgb(v, v, v));
        }
    return img;
}

TEST(DrapewizResample, AveragesBlocksWidensColumnsAndRefusesMixedScales) {
    // 2 x 2 blocks of 0, 100 (rows 0 and 20 apart) average to 60.
    const QImage half = ResampleBitmap(Columns(200, 126, {0, 100}), 100, 63);
    ASSERT_EQ(half.size(), QSize(100, 63));
    for (QPoint p : {QPoint(0, 0), QPoint(57, 31), QPoint(99, 62)})
        EXPECT_EQ(qRed(half.pixel(p)), 60) << p.x() << "," << p.y();
    // Doubling the width repeats each column.
    const QImage wide = ResampleBitmap(Columns(50, 63, {10, 200}), 100, 63);
    ASSERT_EQ(wide.size(), QSize(100, 63));
    const int row0[] = {10, 10, 200, 200, 10};
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(qRed(wide.pixel(x, 0)), row0[x]) << x;
    // Row 1 keeps its own 10 + 20 = 30, so widening does not blend neighbouring rows when the
    // height stays the same.
    EXPECT_EQ(qRed(wide.pixel(1, 1)), 30);
    // Narrower and taller at once is refused.
    EXPECT_TRUE(ResampleBitmap(Columns(150, 40, {0}), 100, 63).isNull());
    // A third: each target pixel takes one whole source pixel and half of the next.
    const QImage third = ResampleBitmap(Columns(3, 1, {0, 90, 180}), 2, 1);
    // Each target pixel covers 1.5 source pixels: (0 + 90 / 2) / 1.5 = 30 here, and (90 / 2 + 180)
    // / 1.5 = 150 for the next.
    EXPECT_EQ(qRed(third.pixel(0, 0)), 30);
    EXPECT_EQ(qRed(third.pixel(1, 0)), 150);
}

TEST(DrapewizResample, WeightsOfAnAxis) {
    // There is one entry per source pixel: first is its share in the current target pixel, second
    // its share in the following one. With 3 pixels going into 2, a whole pixel weighs 1 / 1.5 =
    // 2/3 and the middle one is split into 1/3 and 1/3. A second of -1 marks a pixel that does not
    // spill over.
    const auto w = BuildResampleWeights(true, 3, 2);
    ASSERT_EQ(w.size(), 3u);
    EXPECT_DOUBLE_EQ(w[0].first, 2.0 / 3);
    EXPECT_DOUBLE_EQ(w[1].first, 1.0 / 3);
    EXPECT_DOUBLE_EQ(w[1].second, 1.0 / 3);
    EXPECT_DOUBLE_EQ(w[2].second, -1);
}

TEST(DrapewizFolders, TreesGoWithEverythingInThem) {
    const std::string root = platform::JoinPath(tltest::SandboxDir(), "work");
    QDir().mkpath(QString::fromStdString(root + "/a/b"));
    QFile f(QString::fromStdString(root + "/a/b/file.bmp"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(DeleteFolderTree(root));
    EXPECT_FALSE(QDir(QString::fromStdString(root)).exists());
    // The folder is gone by now, and removing a missing tree reports false.
    EXPECT_FALSE(DeleteFolderTree(root));
}

} // namespace
} // namespace drapewiz
