// Scene scripts made by the script writer load in both encodings to the expected tree.
#include "file_util.h"
#include "kx3d_fixture.h"

#include "scriptobj/scriptobj.h"
#include "tlos/acp.h"

#include <cstring>

using namespace scriptobj;

namespace {

std::string Cp932(const char* utf8) {
    return acp::Encode(utf8);
}

// Root "家" at (1, 2, 0) m holding a box mesh and a child "棚" with an extrusion, a second
// top-level part, a colour, a texture, a light, a viewpoint, a background and a walk path.
void BuildScene(QWScene& scene) {
    QWMaterial red;
    red.SetName(Cp932("赤").c_str());
    red.color.diffuse[0] = 0.9f;
    red.color.mirrorFlag = 1;
    scene.AddColor(red);
    QWTexture wood;
    wood.SetName("wood");
    wood.imageFile.SetText("wood.bmp");
    wood.method = 1;
    scene.AddTexture(wood);

    QWFrame root;
    root.SetName(Cp932("家").c_str());
    root.SetPosition(1, 2, 0);
    root.SetRotation(0, 0, 90);
    root.SetBlock(300, std::string("\x01\xAB\xFF", 3));
    root.lockMasks[0] = 5;
    QWMesh box;
    const float c[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                           {0, 0, 2}, {1, 0, 2}, {1, 1, 2}, {0, 1, 2}};
    for (auto& v : c)
        box.AddVertex(v[0], v[1], v[2]);
    const uint16_t faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                  {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (auto& f : faces)
        box.AddPolygon(4, f, nullptr);
    box.SetColorIndex(0);
    box.shapeBlocks[301] = "sb";
    root.AddShape(box);

    QWFrame shelf;
    shelf.SetName(Cp932("棚").c_str());
    shelf.SetPosition(0, 0, 1);
    shelf.shown = 0;
    QWPull pull;
    pull.AddVertex(0, 0, 0);
    pull.AddVertex(0.5f, 0, 1);
    pull.AddVertex(0.5f, 0.25f, 0);
    pull.AddVertex(0, 0.25f, 0);
    pull.SetSize(1, 1, 0.1f);
    shelf.AddShape(pull);
    QWActionUnit motion;
    QWActionParam key;
    motion.AddParam(key);
    motion.SetText(10, "sound.wav");
    shelf.SetAction(&motion);
    root.AddChild(shelf);
    scene.SetRootFrame(root);

    QWFrame extra;
    extra.SetName("extra");
    scene.AddFrame(extra);

    QWLight lamp;
    lamp.SetName("lamp");
    lamp.light.kind = 1;
    lamp.light.location[2] = 2400;
    lamp.lightSwitch = 0;
    scene.AddLight(lamp);
    QWViewpoint view;
    scene.AddViewpoint(view);
    QWBackground back;
    scene.AddBackground(back);
    QWWalkPath path;
    path.keys.resize(2);
    scene.AddWalkPath(path);
    QWSensorUnit sensor;
    scene.AddSensor(sensor);
    scene.gridInterval = 0.5f;
}

std::string ScriptBytes(QWScene& scene, bool binary) {
    QWMemoryStream out(binary);
    scene.Write(out);
    return out.bytes();
}

int32_t Child(int32_t part, int32_t i) {
    return Kxi_GetChildPartsIndex(part, i);
}

} // namespace

class ScriptReader : public Engine {};

TEST_F(ScriptReader, WriterScriptsLoadInBothEncodings) {
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        Kxi_Terminate();
        Kxi_Initialize();
        QWScene scene;
        BuildScene(scene);
        const std::string bytes = ScriptBytes(scene, binary);
        int32_t target = Kxi_CreateChildParts(0);
        int32_t colors = Kxi_GetMaxColorNum();
        ASSERT_EQ(Kxi_LoadScriptFromMemory(target, bytes.data(), (int32_t)bytes.size(), 0), 0);

        EXPECT_EQ(PartName(target), "家");
        KxVec3 pos, rot, size;
        Kxi_GetPartsOffset(target, &pos, &rot, &size);
        EXPECT_VEC(pos, 1000, 2000, 0); // the script's unit is the metre
        EXPECT_VEC(rot, 0, 0, 90);
        int32_t move, turn, grow;
        Kxi_GetPartsHandleControlSW(target, &move, &turn, &grow);
        EXPECT_EQ(move, 2); // lock mask 5 leaves the y axis free
        EXPECT_EQ(turn, 7);
        int32_t bsize = -1;
        ASSERT_EQ(Kxi_GetPartsExtendBlockEx(target, 300, &bsize), 0);
        EXPECT_EQ(bsize, 3);

        ASSERT_EQ(Kxi_GetChildPartsNum(target), 2); // the child, then the further top part
        int32_t shelf = Child(target, 0);
        EXPECT_EQ(PartName(shelf), "棚");
        EXPECT_EQ(PartName(Child(target, 1)), "extra");
        int32_t shown = -1;
        Kxi_GetPartsDisp(shelf, &shown);
        EXPECT_EQ(shown, 0);

        int32_t m = Kxi_GetPartsModelIndex(target);
        ASSERT_EQ(Kxi_GetShapeNum(m), 1);
        EXPECT_EQ(Kxi_GetShapeType(m, 0), KX_SHAPE_POLYHEDRON);
        EXPECT_EQ(Kxi_GetShapeExtendBlockNum(m, 0), 1);
        // The mesh keeps its size and place: 1 x 1 x 2 m with its corner at the origin.
        Kxi_GetShapeOffset(m, 0, &pos, &rot, &size);
        EXPECT_VEC(size, 1000, 1000, 2000);
        EXPECT_VEC(pos, 500, 500, 0);
        KxColorInfo ci{};
        char name[KX_TEXT_CAPACITY];
        ASSERT_EQ(Kxi_GetColor(Kxi_GetShapeColor(m, 0), &ci, name), 0);
        EXPECT_STREQ(name, "赤");
        EXPECT_FLOAT_EQ(ci.diffuse[0], 0.9f);
        EXPECT_EQ(Kxi_GetMaxColorNum(), colors + 1);

        int32_t sm = Kxi_GetPartsModelIndex(shelf);
        ASSERT_EQ(Kxi_GetShapeNum(sm), 1);
        EXPECT_EQ(Kxi_GetShapeType(sm, 0), KX_SHAPE_EXTRUSION);
        Kxi_GetShapeOffset(sm, 0, &pos, &rot, &size);
        EXPECT_VEC(size, 500, 250, 100);

        int32_t light = -1;
        for (int32_t l = 0; l < 4; ++l)
            if (Kxi_GetLightName(l, name) == 0 && std::string(name) == "lamp")
                light = l;
        ASSERT_GE(light, 0);
        EXPECT_EQ(Kxi_GetLightSwitch(light), 0);
    }
}

TEST_F(ScriptReader, TheSmallestScriptMakesANamedEmptyTarget) {
    // An unnamed empty root part written in text mode, line by line.
    QWScene scene;
    QWFrame root;
    scene.SetRootFrame(root);
    const std::string text = ScriptBytes(scene, false);
    ASSERT_EQ(text.substr(0, 12), "9\r\nSHAP\r\nUNI");
    const std::string dir = kxtest::TestDir();
    kxtest::Spit(dir + "/empty.qws", text);
    int32_t target = Kxi_CreateChildParts(0);
    ASSERT_EQ(Kxi_LoadScript(target, (dir + "/empty.qws").c_str(), 0), 0);
    EXPECT_EQ(PartName(target), "新規パーツ");
    EXPECT_EQ(Kxi_GetChildPartsNum(target), 0);
    EXPECT_LT(Kxi_GetPartsModelIndex(target), 0);
}

TEST_F(ScriptReader, BrokenScriptsFailAndLeaveTheTarget) {
    QWScene scene;
    BuildScene(scene);
    int32_t target = Kxi_CreateChildParts(0);
    Kxi_SetPartsName(target, "target");
    for (bool binary : {false, true}) {
        const std::string good = ScriptBytes(scene, binary);
        const std::string cases[] = {"", "9\r\n", good.substr(0, good.size() / 2),
                                     good.substr(0, good.size() - 6), "hello world, not a script"};
        for (const auto& c : cases) {
            EXPECT_LT(Kxi_LoadScriptFromMemory(target, c.data(), (int32_t)c.size(), 0), 0);
            EXPECT_EQ(PartName(target), "target");
            EXPECT_EQ(Kxi_GetChildPartsNum(target), 0);
        }
    }
    EXPECT_EQ(Kxi_LoadScript(target, "/nonexistent/x.qws", 0), KX_ERR_NO_FILE);
}

TEST_F(ScriptReader, PluginScriptFillsThePluginShape) {
    QWScene scene;
    BuildScene(scene);
    const std::string dir = kxtest::TestDir();
    kxtest::Spit(dir + "/plug.qws", ScriptBytes(scene, true));
    int32_t m;
    PartWithModel(0, &m);
    int32_t s = Kxi_CreateShape(m, KX_SHAPE_PLUGIN);
    ASSERT_EQ(Kxi_LoadPluginScript(0, m, s, (dir + "/plug.qws").c_str(), 0), 0);
    EXPECT_GT(Kxi_GetPrimitiveListNum(m, s), 0);
    KxVec3 pos, rot, size;
    Kxi_GetShapeOffset(m, s, &pos, &rot, &size);
    EXPECT_NEAR(size.z, 2000, 1); // the mesh's height; the hidden shelf lies inside it
}
