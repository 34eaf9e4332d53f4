// The scene model and "house.rmc": byte cases, numbering, references, node order, the writer's
// checks and how a failed save leaves the file at the path.
#include "package_reader.h"

#include "colexport/BinaryBuffer.h"
#include "colexport/Scene.h"

#include <tlos/atomic_file.h>
#include <tlos/paths.h>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace vardello;

namespace {

std::string Hex(const std::string& bytes) {
    static const char* d = "0123456789ABCDEF";
    std::string s;
    for (unsigned char c : bytes) {
        if (!s.empty())
            s += ' ';
        s += d[c >> 4];
        s += d[c & 15];
    }
    return s;
}

std::string TempPath(const char* name) {
    return platform::JoinPath(platform::TempDir(), name);
}

Geometry* Triangle3(const char* id) {
    auto* g = new Geometry(id, id);
    g->setPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    g->setNormals({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
    g->setTriangles({Triangle(0, 1, 2)});
    return g;
}

} // namespace

TEST(ColexportBinary, PrimitiveEncodings) {
    struct Case {
        const char* what;
        std::function<void(BinaryBuffer&)> write;
        const char* hex;
    } cases[] = {
        {"abc", [](BinaryBuffer& b) { b.writeString("abc"); }, "03 00 00 00 61 62 63"},
        {"empty text", [](BinaryBuffer& b) { b.writeString(""); }, "00 00 00 00"},
        {"i32 -1", [](BinaryBuffer& b) { b.writeInt32(-1); }, "FF FF FF FF"},
        {"u16", [](BinaryBuffer& b) { b.writeUInt16(0x1234); }, "34 12"},
        {"f32 1", [](BinaryBuffer& b) { b.writeFloat(1.0f); }, "00 00 80 3F"},
        {"f64 1", [](BinaryBuffer& b) { b.writeDouble(1.0); }, "00 00 00 00 00 00 F0 3F"},
    };
    for (const Case& c : cases) {
        BinaryBuffer b;
        c.write(b);
        EXPECT_EQ(Hex(b.bytes()), c.hex) << c.what;
    }
}

TEST(ColexportScene, EmptySceneIs64Bytes) {
    Scene scene;
    const std::string path = TempPath("empty.rmc");
    scene.save(path, {1, 0, 0});
    std::string bytes;
    ASSERT_TRUE(platform::ReadFile(path, bytes));
    ASSERT_EQ(bytes.size(), 64u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x01\0\0\0", 4));
    EXPECT_EQ(bytes.substr(4), std::string(60, '\0'));
    const rmc::Package p = rmc::Parse(bytes);
    EXPECT_EQ(p.options[0], 1);
    EXPECT_EQ(p.itemCount(), 0u);
}

TEST(ColexportScene, ItemNumbersReferencesAndNodeOrder) {
    Scene scene;
    auto* img0 = new Image("i0", "first");
    auto* img1 = new Image("i1", "second");
    img1->setFileName("house_texture1.png");
    scene.addImage(img0);
    scene.addImage(img1);
    auto* mat = new Material("m", "m");
    mat->setImage(img1);
    mat->setDiffuse({0.5f, 0.25f, 1, 0.75f});
    scene.addMaterial(mat);
    auto* plain = new Material("plain", "plain");
    scene.addMaterial(plain);
    auto* light = new Light("Light_000", "lamp");
    light->setType(2);
    scene.addLight(light);
    auto* cam = new Camera("cameraShape0", "DefaultCamera");
    cam->setFieldOfView(60);
    scene.addCamera(cam);
    Geometry* geo = Triangle3("0");
    geo->setMaterial(mat);
    scene.addGeometry(geo);
    Geometry* bare = Triangle3("1");
    scene.addGeometry(bare);

    auto* root = new Node;
    root->setId("Model");
    root->setExtra("WALL_FLAG", Extra(true));
    root->setExtra("FLOOR_NO", Extra(2));
    root->setExtra("FLOOR_NO", Extra(9)); // the first value stays
    root->setExtra("NORTH_DIRECTION", Extra(12.5));
    root->setExtra("WALL_DIRECTION_X", Extra(0.5f));
    auto* a = new Node;
    a->setId("a");
    auto* a1 = new Node;
    a1->setId("a1");
    a1->setItem(geo);
    a->addChild(a1);
    auto* b = new Node;
    b->setId("b");
    b->setItem(bare);
    root->addChild(a);
    root->addChild(b);
    root->matrix().set(0, 3, 7);
    scene.addRootNode(root);
    auto* camNode = new Node;
    camNode->setItem(cam);
    scene.addRootNode(camNode);
    FloorPlanImage fp;
    fp.setFileName("Vidivi_1.png");
    fp.setFloor(1);
    scene.addFloorPlanImage(fp);
    scene.setExtent(Extent({-1, -2, -3}, {4, 5, 6}));

    const rmc::Package p = rmc::Parse(scene.serialize({1, 0, 0}));
    ASSERT_EQ(p.images.size(), 2u);
    EXPECT_EQ(p.images[1].file, "house_texture1.png");
    ASSERT_EQ(p.materials.size(), 2u);
    EXPECT_EQ(p.materials[0].image, 1);  // the second image
    EXPECT_EQ(p.materials[1].image, -1); // none
    EXPECT_FLOAT_EQ(p.materials[0].diffuse.a, 0.75f);
    EXPECT_EQ(p.lights[0].type, 2);
    EXPECT_EQ(p.geometries[0].material, 2); // numbers run on from the images
    EXPECT_EQ(p.geometries[1].material, -1);
    ASSERT_EQ(p.roots.size(), 2u);
    const rmc::Node& model = p.roots[0];
    EXPECT_EQ(model.item, -1);
    EXPECT_FLOAT_EQ(model.m[3], 7); // row-major: translation x at 3
    ASSERT_EQ(model.extras.size(), 4u);
    EXPECT_EQ(model.extras[0].first, "FLOOR_NO");
    EXPECT_EQ(model.extras[0].second.number, 2);
    EXPECT_EQ(model.extras[1].first, "NORTH_DIRECTION");
    EXPECT_EQ(model.extras[1].second.kind, 11);
    EXPECT_EQ(model.extras[2].first, "WALL_DIRECTION_X");
    EXPECT_EQ(model.extras[3].first, "WALL_FLAG");
    EXPECT_EQ(model.extras[3].second.kind, 1);
    EXPECT_EQ(model.extras[3].second.number, 1);
    ASSERT_EQ(model.children.size(), 2u);
    EXPECT_EQ(model.children[0].id, "a");
    EXPECT_EQ(model.children[0].children[0].item, 6); // 2 images, 2 materials, 1 light, 1 camera
    EXPECT_EQ(model.children[1].item, 7);
    EXPECT_EQ(p.roots[1].item, 5);
    ASSERT_EQ(p.floorPlans.size(), 1u);
    EXPECT_EQ(p.floorPlans[0].second, 1);
    EXPECT_FLOAT_EQ(p.extent[0], -1);
    EXPECT_FLOAT_EQ(p.extent[5], 6);
}

TEST(ColexportScene, KeysSortByUnsignedBytes) {
    Node n;
    n.setExtra("\xE9", Extra(1));
    n.setExtra("WALL", Extra(1));
    n.setExtra("WALL_FLAG", Extra(1));
    n.setExtra("A", Extra(1));
    std::vector<std::string> order;
    for (auto& [k, v] : n.m_extras)
        order.push_back(k);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "WALL", "WALL_FLAG", "\xE9"}));
}

TEST(ColexportScene, NamesAreWrittenInTheSystemCodePage) {
    Scene scene;
    scene.addImage(new Image("id", "天井"));
    const rmc::Package p = rmc::Parse(scene.serialize({1, 0, 0}), false);
    EXPECT_EQ(p.images[0].name, "\x93\x56\x88\xE4");
}

TEST(ColexportScene, WriterChecksRefuseTheSceneAndKeepTheOldFile) {
    struct Case {
        const char* what;
        std::function<void(Geometry&)> spoil;
        const char* text;
    } cases[] = {
        {"normals", [](Geometry& g) { g.setNormals({}); },
         "Assertion failed: ASSERT_EXCEPTION(m_positions.size() == m_normals.size()), file = "
         ".\\Geometry(line 201)."},
        {"few uvs", [](Geometry& g) { g.setTexCoords({{0, 0}}); },
         "Assertion failed: ASSERT_EXCEPTION(m_positions.size() == m_texCoords.size() || "
         "m_texCoords.empty()), file = .\\Geometry(line 202)."},
        {"vertex0", [](Geometry& g) { g.setTriangles({Triangle(3, 0, 0)}); },
         "Assertion failed: ASSERT_EXCEPTION(m_triangles[i].vertex0() < m_positions.size()), "
         "file = .\\Geometry(line 206)."},
        {"vertex1", [](Geometry& g) { g.setTriangles({Triangle(0, 0, 0), Triangle(0, 9, 0)}); },
         "Assertion failed: ASSERT_EXCEPTION(m_triangles[i].vertex1() < m_positions.size()), "
         "file = .\\Geometry(line 207)."},
        {"vertex2", [](Geometry& g) { g.setTriangles({Triangle(0, 1, 3)}); },
         "Assertion failed: ASSERT_EXCEPTION(m_triangles[i].vertex2() < m_positions.size()), "
         "file = .\\Geometry(line 208)."},
    };
    const std::string path = TempPath("keep.rmc");
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::WriteFileAtomic(path, "old"));
        Scene scene;
        Geometry* g = Triangle3("g");
        c.spoil(*g);
        scene.addGeometry(g);
        try {
            scene.save(path, {1, 0, 0});
            ADD_FAILURE() << c.what << ": saved";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), c.text) << c.what;
        }
        std::string now;
        ASSERT_TRUE(platform::ReadFile(path, now));
        EXPECT_EQ(now, "old") << c.what;
    }
    // Without texture coordinates a geometry is valid.
    Scene ok;
    ok.addGeometry(Triangle3("g"));
    EXPECT_NO_THROW(ok.save(path, {1, 0, 0}));
}

TEST(ColexportScene, BadExtraKindAndEmptyBufferAndUnwritablePath) {
    Scene scene;
    auto* n = new Node;
    n->setExtra("X", Extra::Raw(13, 0));
    scene.addRootNode(n);
    try {
        scene.serialize({1, 0, 0});
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "ASSERT_EXCEPTION_FALSE .\\Extra, 546");
    }

    const std::string path = TempPath("never.rmc");
    BinaryFileWriter empty;
    try {
        BinaryFileWriter::writeFile(path, empty);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Assertion failed: ASSERT_EXCEPTION(buffer.size() != 0), file = "
                               ".\\BinaryFileWriter(line 33).");
    }
    EXPECT_FALSE(platform::FileExists(path)); // no empty package is left behind

    const std::string bad = TempPath("no/such/folder/house.rmc");
    try {
        Scene().save(bad, {1, 0, 0});
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()), bad + "のオープンに失敗しました");
    }
}

TEST(ColexportScene, ExtraWidthsByKind) {
    Scene scene;
    auto* n = new Node;
    n->setExtra("k02", Extra::Raw(2, 0x7F));
    n->setExtra("k03", Extra::Raw(3, 0x1234));
    n->setExtra("k05", Extra::Raw(5, -3 & 0xFFFFFFFF));
    n->setExtra("k07", Extra::Raw(7, 0xBEEF));
    n->setExtra("k12", Extra::Raw(12, 0, "txt"));
    n->setExtra("k00", Extra::Raw(0, 0));
    scene.addRootNode(n);
    const rmc::Package p = rmc::Parse(scene.serialize({1, 0, 0}));
    const rmc::Node& r = p.roots[0];
    EXPECT_EQ(r.extra("k02")->number, 0x7F);
    EXPECT_EQ(r.extra("k03")->number, 0x1234);
    EXPECT_EQ(r.extra("k05")->number, -3);
    EXPECT_EQ(r.extra("k07")->number, 0xBEEF);
    EXPECT_EQ(r.extra("k12")->text, "txt");
    EXPECT_EQ(r.extra("k00")->kind, 0);
}
