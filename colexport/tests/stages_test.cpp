// Tables of the conversion's stages: floor levels by host class, triangles, camera floors,
// extension blocks and thumbnail sizes.
#include "test_models.h"

#include "colexport/SceneConverter.h"

#include <tltest/sandbox.h>
#include <tlos/paths.h>

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

using namespace colexport;

// The table pins which rule wins for a name. 2階屋根 with class 0 gives 3, one above its storey, and
// 地下屋根 gives 1, one above the basement's 0. 天井 adds one to the inherited level, 2 to 3. Class
// matters too: Ceiling gives 3 with class 2 but keeps the inherited 1 with class 0, and 2階外壁 with
// class 2 keeps its inherited 1.
TEST(ColexportStages, FloorLevelsByHostClass) {
    struct Case {
        const char* name;
        int inherited, hostClass, level;
    } cases[] = {
        {"天井", 2, 4, 3},          {"天井の照明", 0, 0, 1},     {"2階屋根", 0, 0, 3},
        {"4階屋根", 1, 1, 5},       {"▼3階インテリア", 0, 4, 3}, {"地下外壁", 3, 0, 0},
        {"地下屋根", 0, 0, 1},      {"基礎", 0, 4, 1},           {"敷地", 3, 4, 1},
        {"chair", 2, 4, 2},         {"Ceiling", 0, 2, 3},        {"Floor", 4, 3, 1},
        {"Door frame", 0, 2, 2},    {"2階外壁", 1, 2, 1},        {"Ceiling", 1, 0, 1},
        {"1階外壁", 0, -1, 0},      {"天", 1, 4, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplyLevelRules(c.name, c.inherited, c.hostClass), c.level)
            << c.name << " class " << c.hostClass;
}

// Type 0 lists hold vertex counts and the vertices are numbered in sequence; type 1 lists hold
// each count followed by its indices. The first triangle of every polygon comes out before the
// remaining fan triangles, so 3 4 3, whose polygons start at vertices 0, 3 and 7, ends with {3, 5,
// 6}.
TEST(ColexportStages, TrianglesOfPolygonLists) {
    struct Case {
        const char* what;
        int type;
        std::vector<uint16_t> list;
        int polygons;
        std::vector<std::array<uint32_t, 3>> triangles;
    } cases[] = {
        {"two triangles", 0, {3, 3}, 2, {{0, 1, 2}, {3, 4, 5}}},
        {"two quads", 0, {4, 4}, 2, {{0, 1, 2}, {4, 5, 6}, {0, 2, 3}, {4, 6, 7}}},
        {"3 4 3", 0, {3, 4, 3}, 3, {{0, 1, 2}, {3, 4, 5}, {7, 8, 9}, {3, 5, 6}}},
        {"indexed quad", 1, {4, 10, 11, 12, 13}, 1, {{10, 11, 12}, {10, 12, 13}}},
        {"pentagon fanned whole", 0, {5, 4}, 2,
         {{0, 1, 2}, {5, 6, 7}, {5, 7, 8}, {0, 2, 3}, {0, 3, 4}}},
        {"record past the list", 1, {3, 0, 1, 2, 4, 5}, 2, {{0, 1, 2}}},
        {"count past the list", 1, {3, 0, 1}, 5, {}},
    };
    for (const Case& c : cases) {
        const auto t = Triangulate(c.type, c.list.data(), c.list.size(), c.polygons);
        // A fatal check, because the loop below indexes both lists by the same i.
        ASSERT_EQ(t.size(), c.triangles.size()) << c.what;
        for (size_t i = 0; i < t.size(); ++i) {
            EXPECT_EQ(t[i].vertex0(), c.triangles[i][0]) << c.what << " " << i;
            EXPECT_EQ(t[i].vertex1(), c.triangles[i][1]) << c.what << " " << i;
            EXPECT_EQ(t[i].vertex2(), c.triangles[i][2]) << c.what << " " << i;
        }
    }
}

// A height equal to a level belongs to that floor, and one between two levels to the lower: 1200
// gives 0. A height under every level gives 2, the highest key here, and an empty map gives 5.
TEST(ColexportStages, CameraFloorByLevels) {
    const std::map<int, double> levels{{0, 0}, {1, 2400}, {2, 4800}};
    struct Case {
        double z;
        int floor;
    } cases[] = {{2400, 1}, {5000, 2}, {4800, 2}, {-10, 2}, {0, 0}, {1200, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CameraFloor(c.z, levels), c.floor) << c.z;
    EXPECT_EQ(CameraFloor(100, {}), 5);
}

TEST(ColexportStages, WallBlocksReadDefensively) {
    WallBlock301 ok = ParseBlock301(cxtest::Block301(1, 2, 3, 20, {7, 8}));
    EXPECT_EQ(ok.kind, 20);
    EXPECT_EQ(ok.wallIds, (std::vector<int32_t>{7, 8}));
    // The direction comes back as stored, not scaled to unit length.
    EXPECT_DOUBLE_EQ(ok.direction[2], 3);

    // With one id the block is 64 bytes: 56 of header and one 8-byte entry. A count that does not
    // fit yields no ids at all, not the one that is there, while size still reports the real
    // length.
    std::string longCount = cxtest::Block301(1, 2, 3, 20, {7});
    cxtest::PutI32(longCount, 48, 1000000); // entries would run past the block
    EXPECT_TRUE(ParseBlock301(longCount).wallIds.empty());
    EXPECT_EQ(ParseBlock301(longCount).size, int32_t(longCount.size()));
    std::string badOffset = cxtest::Block301(1, 2, 3, 20, {7});
    cxtest::PutI32(badOffset, 0, -8);
    EXPECT_TRUE(ParseBlock301(badOffset).wallIds.empty());
    // Only 15 below the largest int32_t, so a bounds check that adds the 56-byte header to it in
    // 32 bits would overflow.
    std::string huge = cxtest::Block301(1, 2, 3, 20, {7});
    cxtest::PutI32(huge, 0, 0x7FFFFFF0);
    EXPECT_TRUE(ParseBlock301(huge).wallIds.empty());
    // One byte short of the 56-byte header, so nothing is read.
    EXPECT_EQ(ParseBlock301(std::string(55, '\0')).size, 0);

    // The kind may itself be -1, so presence has to be reported apart from the value.
    bool present = false;
    std::string b300(24, '\0');
    cxtest::PutI32(b300, 8, -1);
    EXPECT_EQ(ParseBlock300Kind(b300, present), -1);
    EXPECT_TRUE(present);
    // present is still true from the call above; the parser must clear it for a block one byte too
    // short.
    ParseBlock300Kind(std::string(23, '\0'), present);
    EXPECT_FALSE(present);
}

// Mode 1 keeps the proportions, turns the 200 x 150 box for upright pictures and does not enlarge:
// 333 x 500 is scaled by 200 / 500 to 133 x 200. Mode 2 gives exactly 200 x 150, even for an
// upright picture.
TEST(ColexportStages, ThumbnailSizes) {
    struct Case {
        int w, h, mode, outW, outH;
    } cases[] = {
        {400, 300, 1, 200, 150}, {300, 400, 1, 150, 200}, {333, 500, 1, 133, 200},
        {150, 100, 1, 150, 100}, {640, 480, 2, 200, 150}, {480, 640, 2, 200, 150},
    };
    const std::string dir = tltest::SandboxDir();
    for (const Case& c : cases) {
        // A model file: its picture first, then other bytes.
        const std::string model = platform::JoinPath(dir, "m.k3d");
        {
            QImage picture(c.w, c.h, QImage::Format_RGB888);
            picture.fill(Qt::red);
            picture.save(QString::fromStdString(model), "BMP");
            // Opened after the picture is saved, to append; f closes at the end of this block, so
            // the bytes are on disk before the conversion reads them.
            QFile f(QString::fromStdString(model));
            f.open(QIODevice::Append);
            f.write("model data after the picture");
        }
        const std::string out = platform::JoinPath(dir, "thumb.bmp");
        // Without this, a conversion that wrote nothing could pass on the previous case's output.
        QFile::remove(QString::fromStdString(out));
        EXPECT_EQ(SceneConverter::ConvertPreviewImage(model, out, c.mode, 200, 150), 1);
        const QImage t(QString::fromStdString(out));
        EXPECT_EQ(t.width(), c.outW) << c.w << "x" << c.h;
        EXPECT_EQ(t.height(), c.outH) << c.w << "x" << c.h;
    }
    const std::string notPicture = platform::JoinPath(dir, "bad.k3d");
    QFile f(QString::fromStdString(notPicture));
    f.open(QIODevice::WriteOnly);
    // The bitmap signature with a file size of 0x7FFFFFFF, which the real file is far from having.
    f.write("BM\xff\xff\xff\x7f not a bitmap");
    f.close();
    const std::string out = platform::JoinPath(dir, "none.bmp");
    EXPECT_EQ(SceneConverter::MakeThumbnail(notPicture, out), 0);
    EXPECT_FALSE(platform::FileExists(out));
}

// The box grows by a tenth about its centre and is then widened to the 1024 x 768 shape, with z
// untouched. For 1000 x 1000, y spans 1100, from -50 to 1050, and x reaches 512 * 1100 / 768,
// about 733, to each side of 500.
TEST(ColexportStages, PlanExtent) {
    struct Case {
        float box[6];
        float want[6];
    } cases[] = {
        // 1000 x 1000: y is the tighter side, s = 768 / 1100.
        {{0, 0, 0, 1000, 1000, 300}, {500 - 512 * 1100 / 768.0f, 500 - 550, 0,
                                      500 + 512 * 1100 / 768.0f, 500 + 550, 300}},
        // Flat in y: x's factor serves both.
        {{0, 5, 0, 2000, 5, 10}, {1000 - 1100, 5 - 384 * 2200 / 1024.0f, 0, 1000 + 1100,
                                  5 + 384 * 2200 / 1024.0f, 10}},
        // A point: the extent is that point.
        {{3, 4, 1, 3, 4, 2}, {3, 4, 1, 3, 4, 2}},
    };
    for (const Case& c : cases) {
        const vardello::Extent e = PlanExtent(c.box[0], c.box[1], c.box[2], c.box[3], c.box[4], c.box[5]);
        const float got[6] = {e.m_min.x, e.m_min.y, e.m_min.z, e.m_max.x, e.m_max.y, e.m_max.z};
        for (int i = 0; i < 6; ++i) {
            EXPECT_TRUE(std::isfinite(got[i]));
            EXPECT_NEAR(got[i], c.want[i], 0.01) << i;
        }
    }
}
