// Scene scripts made by the script writer load in both encodings to the expected tree and
// scene.
#include "file_util.h"
#include "kx3d_fixture.h"

#include "scriptobj/scriptobj.h"
#include "tlos/acp.h"

#include <cmath>
#include <cstring>

using namespace scriptobj;

namespace {

// Script names are held in the system code page, while the loaded parts, colours, views and
// sensors give theirs back in UTF-8. So the scenes encode Japanese names here and the checks
// compare with plain literals.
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
    // These bytes are not printable text, so the text encoding has to carry them as well as the
    // binary one. The load test compares the block's length, 3, and not its contents.
    root.SetBlock(300, std::string("\x01\xAB\xFF", 3));
    root.lockMasks[0] = 5;
    QWMesh box;
    // Corners 0 to 3 go counterclockwise round the bottom and corner i + 4 lies 2 m above corner
    // i. The faces below list their corners counterclockwise as seen from outside: {0, 3, 2, 1}
    // faces down and {4, 5, 6, 7} faces up. Keep that order when changing them, or a face's own
    // normal points inward.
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
    // One metre up, with a section of 0.5 by 0.25 m and a depth of 0.1 m, the shelf stays within
    // the 1 x 1 x 2 m box. The plug-in test relies on this when it takes the box's height for that
    // of the whole scene.
    shelf.SetPosition(0, 0, 1);
    shelf.shown = 0;
    QWPull pull;
    pull.AddVertex(0, 0, 0);
    pull.AddVertex(0.5f, 0, 1);
    pull.AddVertex(0.5f, 0.25f, 0);
    pull.AddVertex(0, 0.25f, 0);
    // Factors of 1 leave the section at 0.5 by 0.25 m and the third number gives the depth, so the
    // load test expects 500 x 250 x 100 mm.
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
    // From here the viewpoint, background, walk path keys and sensor keep their default values.
    // The tests using this scene need them to be read without upsetting the load; EntryScene holds
    // the values that are compared.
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

// Some tests write one scene in both encodings, one after the other, so this relies on Write
// leaving the scene fit to be written again.
std::string ScriptBytes(QWScene& scene, bool binary) {
    QWMemoryStream out(binary);
    scene.Write(out);
    return out.bytes();
}

// Walks one of the engine's top/next name lists and drops the names. A negative result ends the
// list. No index passes between the calls, so don't start another walk of the same kind inside
// this one. The limit of 1000 keeps a list that never ends from hanging the test.
int32_t Count(int32_t (*top)(int32_t, char*), int32_t (*next)(int32_t, char*), int32_t list) {
    char name[KX_TEXT_CAPACITY];
    int32_t n = 0;
    for (int32_t r = top(list, name); r >= 0 && n < 1000; r = next(list, name))
        ++n;
    return n;
}

// In metres: a viewpoint, a background for the perspective pane, a two-key walk path, a
// sensor, and a door part whose motion runs to and fro until stopped.
void EntryScene(QWScene& scene) {
    QWFrame root, door;
    root.SetName("root");
    door.SetName("door");
    QWActionUnit motion;
    // Type 2 and option 0 are read back through Kxi_GetActionType, as the type and the loop count.
    motion.SetType(2);
    motion.SetOption(0);
    // A row holds the parameter, position, rotation and scale of one key. The parameter is the
    // time from this key to the next, not a point in time: 2, 1.5 and 0 load as keys at 0, 2 and
    // 3.5 seconds, and the last 0 adds to no key's time.
    const float keys[3][10] = {{2, 0, 0, 0, 0, 0, 0, 1, 1, 1},
                               {1.5f, 1, 0, 0, 0, 0, 90, 1, 1, 1},
                               {0, 1, 0, 0, 0, 0, 90, 1, 1, 2}};
    for (auto& k : keys) {
        QWActionParam p;
        p.SetParameter(k[0]);
        p.SetPosition(k[1], k[2], k[3]);
        p.SetRotation(k[4], k[5], k[6]);
        p.SetScale(k[7], k[8], k[9]);
        motion.AddParam(p);
    }
    // Text 10 is the one that comes back as the model's sound, with the sound switch on.
    motion.SetText(10, "open.wav");
    door.SetAction(&motion);
    root.AddChild(door);
    scene.SetRootFrame(root);

    QWViewpoint view;
    view.SetName(Cp932("窓から").c_str());
    // In order: eye, direction, angle of view, bank and distance. The direction is 2 long and is
    // expected back at unit length, (0, 1, 0). Eye and distance change to millimetres, so 4
    // becomes 4000, while the two angles stay as they are.
    view.view = {{1, -5, 1.5f}, {0, 2, 0}, 60, 5, 4};
    scene.AddViewpoint(view);
    QWBackground back;
    // The three bytes differ, so exchanging the outer two would give 0x804020 and fail the check.
    back.color = 0x204080;
    back.pane = 3;
    back.imageFile.SetText("sky.bmp");
    back.fitMode = 1;
    scene.AddBackground(back);
    QWWalkPath path;
    path.SetName("walk");
    path.type = 1;
    // The number of keys is how the test finds this path again among the engine's ids, so it must
    // stay in step with the search for two points there.
    path.keys.resize(2);
    path.keys[0].view.eye[0] = 1;
    path.keys[0].seconds = 4;
    path.keys[1].view.eye[0] = 3;
    scene.AddWalkPath(path);
    QWSensorUnit sensor;
    sensor.SetName(Cp932("門").c_str());
    sensor.SetPosition(1, 2, 0);
    sensor.SetSize(2, 2, 3);
    sensor.sensorCode = 1;
    scene.AddSensor(sensor);
}

int32_t Child(int32_t part, int32_t i) {
    return Kxi_GetChildPartsIndex(part, i);
}

} // namespace

class ScriptReader : public Engine {};

TEST_F(ScriptReader, WriterScriptsLoadInBothEncodings) {
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        // Ending the session first empties the engine. Kxi_Initialize inside a running session
        // only nests, and the second pass would then still hold the first one's lamp and colour.
        Kxi_Terminate();
        Kxi_Initialize();
        QWScene scene;
        BuildScene(scene);
        const std::string bytes = ScriptBytes(scene, binary);
        int32_t target = Kxi_CreateChildParts(0);
        // Taken before the load, so that the later check counts just the one colour the script
        // adds, whatever number the engine starts with.
        int32_t colors = Kxi_GetMaxColorNum();
        ASSERT_EQ(Kxi_LoadScriptFromMemory(target, bytes.data(), (int32_t)bytes.size(), 0), 0);

        // The script's root part does not become a child of the target: its name, place, blocks
        // and shapes land on the target itself.
        EXPECT_EQ(PartName(target), "家");
        KxVec3 pos, rot, size;
        Kxi_GetPartsOffset(target, &pos, &rot, &size);
        EXPECT_VEC(pos, 1000, 2000, 0); // the script's unit is the metre
        EXPECT_VEC(rot, 0, 0, 90);
        int32_t move, turn, grow;
        // The switches are the reverse of the lock masks. Of the three axis bits, 7, a lock of 5
        // leaves 2 for moving; the scene sets no lock for turning, which keeps all of 7.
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
        // Starts at -1 because the expected value is 0; a call that wrote nothing would otherwise
        // pass.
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
        // A shape's place is the middle of its base. The mesh runs from 0 to 1000 in x and y,
        // which gives 500 and 500, and z is the bottom, 0, rather than the middle, 1000.
        EXPECT_VEC(pos, 500, 500, 0);
        KxColorInfo ci{};
        char name[KX_TEXT_CAPACITY];
        // The script's colour 0 need not be the engine's entry 0, so the colour is reached through
        // the entry that the shape names.
        ASSERT_EQ(Kxi_GetColor(Kxi_GetShapeColor(m, 0), &ci, name), 0);
        EXPECT_STREQ(name, "赤");
        EXPECT_FLOAT_EQ(ci.diffuse[0], 0.9f);
        EXPECT_EQ(Kxi_GetMaxColorNum(), colors + 1);

        int32_t sm = Kxi_GetPartsModelIndex(shelf);
        ASSERT_EQ(Kxi_GetShapeNum(sm), 1);
        EXPECT_EQ(Kxi_GetShapeType(sm, 0), KX_SHAPE_EXTRUSION);
        Kxi_GetShapeOffset(sm, 0, &pos, &rot, &size);
        EXPECT_VEC(size, 500, 250, 100);
        // The extrusion keeps its place as the mesh does: its section's middle.
        EXPECT_VEC(pos, 250, 125, 0);

        int32_t light = -1;
        // The script does not say which light slot it will get, so the lamp is looked up by name
        // in the first four. If none matches, light stays -1 and the assertion stops the test
        // before the switch is read.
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
    // Twelve characters: "9", CR LF, "SHAP", CR LF and "UNI", or 1 + 2 + 4 + 2 + 3. Checking the
    // written text first keeps a change in the writer from looking like a failure of the reader.
    ASSERT_EQ(text.substr(0, 12), "9\r\nSHAP\r\nUNI");
    const std::string dir = kxtest::TestDir();
    kxtest::Spit(dir + "/empty.qws", text);
    int32_t target = Kxi_CreateChildParts(0);
    ASSERT_EQ(Kxi_LoadScript(target, (dir + "/empty.qws").c_str(), 0), 0);
    EXPECT_EQ(PartName(target), "新規パーツ");
    EXPECT_EQ(Kxi_GetChildPartsNum(target), 0);
    // A part with neither shapes nor motion gets no model, which shows as a negative index.
    EXPECT_LT(Kxi_GetPartsModelIndex(target), 0);
}

// A part's light information is its block 330: a script's part brings it like any other part
// block, the light calls read and write that block, and a block 330 of another length is no
// light information.
TEST_F(ScriptReader, APartsBlock330IsItsLightInformation) {
    KxExtendLightInfo info{};
    info.version = 2;
    info.light.kind = 2;
    info.light.location[2] = 2400;
    info.lightSwitch = 1;
    QWScene scene;
    QWFrame root, lamp;
    lamp.SetName("lamp");
    // The length is passed because the struct's bytes include zeros, and a string made from the
    // pointer alone would end at the first of them.
    lamp.SetBlock(330, std::string(reinterpret_cast<const char*>(&info), sizeof info));
    root.AddChild(lamp);
    scene.SetRootFrame(root);
    const std::string script = ScriptBytes(scene, true);
    const int32_t target = Kxi_CreateChildParts(0);
    ASSERT_EQ(Kxi_LoadScriptFromMemory(target, script.data(), (int32_t)script.size(), 0), 0);
    ASSERT_EQ(Kxi_GetChildPartsNum(target), 1);
    const int32_t part = Kxi_GetChildPartsIndex(target, 0);
    KxExtendLightInfo got{};
    ASSERT_EQ(Kxi_GetExtendLightInfoEx(part, &got), 0);
    // Comparing the whole struct also covers the fields left at zero, which must come through
    // unchanged.
    EXPECT_EQ(std::memcmp(&got, &info, sizeof info), 0);

    // The same link from the other side, on a part no script has touched: what the light call
    // stores is found as a plain block, and removing that block makes the light call fail.
    const int32_t other = Kxi_CreateChildParts(0);
    info.light.kind = 1;
    ASSERT_EQ(Kxi_SetExtendLightInfoEx(other, &info), 0);
    int32_t size = 0;
    ASSERT_EQ(Kxi_GetPartsExtendBlockEx(other, 330, &size), 0);
    EXPECT_EQ(size, (int32_t)sizeof info);
    ASSERT_EQ(Kxi_DeletePartsExtendBlockEx(other, 330), 0);
    EXPECT_NE(Kxi_GetExtendLightInfoEx(other, &got), 0) << "deleting the block takes it away";
    ASSERT_EQ(Kxi_SetPartsExtendBlockDataEx(other, 330, "top", 3), 0);
    EXPECT_NE(Kxi_GetExtendLightInfoEx(other, &got), 0);
}

TEST_F(ScriptReader, BrokenScriptsFailAndLeaveTheTarget) {
    QWScene scene;
    BuildScene(scene);
    int32_t target = Kxi_CreateChildParts(0);
    Kxi_SetPartsName(target, "target");
    for (bool binary : {false, true}) {
        const std::string good = ScriptBytes(scene, binary);
        // The cases run from no bytes at all to nearly all of them. The script lacking its last 6
        // bytes is the hardest: the reader has most of a sound scene by then and must still leave
        // the target's name and children alone. One target serves all ten loads, so leftovers of
        // one would show in the next.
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
    // The script's geometry goes into this single shape instead of making parts, so the checks ask
    // the shape for primitives and a size.
    int32_t s = Kxi_CreateShape(m, KX_SHAPE_PLUGIN);
    ASSERT_EQ(Kxi_LoadPluginScript(0, m, s, (dir + "/plug.qws").c_str(), 0), 0);
    EXPECT_GT(Kxi_GetPrimitiveListNum(m, s), 0);
    KxVec3 pos, rot, size;
    Kxi_GetShapeOffset(m, s, &pos, &rot, &size);
    // Height suits the comparison because the root's turn about z and its shift in x and y cannot
    // change it.
    EXPECT_NEAR(size.z, 2000, 1); // the mesh's height; the hidden shelf lies inside it
}

// What a script brings besides its parts (viewpoints, backgrounds, walk paths, sensors, motions)
// and what its meshes keep (normals, per-vertex coordinates, texture letters).
class ScriptEntries : public Engine {
protected:
    // Begins a pass with an empty engine. Terminate has to come first, as Initialize alone would
    // nest and keep the old scene. The unit is set last, for the new session, because these tests
    // expect lengths in millimetres.
    static void Restart() {
        Kxi_Terminate();
        Kxi_Initialize();
        Kxi_SetUnit(KX_UNIT_MM);
    }
};

TEST_F(ScriptEntries, SceneEntriesGoIntoTheScene) {
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        Restart();
        QWScene scene;
        EntryScene(scene);
        const std::string bytes = ScriptBytes(scene, binary);
        int32_t views = Count(Kxi_GetViewNameTop, Kxi_GetViewNameNext, 1);
        int32_t paths = Kxi_GetPathNum();
        int32_t target = Kxi_CreateChildParts(0);
        ASSERT_EQ(Kxi_LoadScriptFromMemory(target, bytes.data(), (int32_t)bytes.size(), 0), 0);

        ASSERT_EQ(Count(Kxi_GetViewNameTop, Kxi_GetViewNameNext, 1), views + 1);
        KxVec3 eye, dir;
        float fov, bank, dist;
        char name[KX_TEXT_CAPACITY];
        // New views go to the end of the list, so the count taken before the load is also the new
        // view's index: with 2 views before, it is index 2.
        ASSERT_EQ(Kxi_GetView(1, views, &eye, &dir, &fov, &bank, &dist, name), 0);
        EXPECT_STREQ(name, "窓から");
        EXPECT_VEC(eye, 1000, -5000, 1500);
        EXPECT_VEC(dir, 0, 1, 0);
        EXPECT_NEAR(fov, 60, 1e-4);
        EXPECT_NEAR(bank, 5, 1e-4);
        EXPECT_NEAR(dist, 4000, 1e-2);

        int32_t color = 0;
        Kxi_GetBackColor(3, &color);
        EXPECT_EQ(color, 0x204080);
        Kxi_GetBackColor(0, &color);
        EXPECT_EQ(color, 0xFFFFFF) << "the other panes keep theirs";
        int32_t kind = 0, fit = 0;
        ASSERT_EQ(Kxi_GetBackInfo(&kind, &fit, name), 0);
        EXPECT_EQ(kind, 1);
        EXPECT_EQ(fit, 1);
        // The name may come back with a folder in front, so just the last 7 characters, the length
        // of "sky.bmp", are compared.
        EXPECT_EQ(std::string(name).substr(std::strlen(name) - 7), "sky.bmp");

        ASSERT_EQ(Kxi_GetPathNum(), paths + 1);
        int32_t path = -1;
        // Takes the first id from 2 up that has two points. This holds as long as no other path in
        // the fresh scene has two; ids below 2 are not looked at.
        for (int32_t id = 2; id < 100 && path < 0; ++id)
            if (Kxi_GetLeadPointNum(id) == 2)
                path = id;
        ASSERT_GE(path, 0);
        EXPECT_EQ(Kxi_GetLeadType(path), 1);
        double seconds = 0;
        ASSERT_EQ(Kxi_GetViewWithTime(path, 1, &eye, &dir, &fov, &bank, &dist, &seconds), 0);
        EXPECT_VEC(eye, 3000, 0, 0);
        // Fills the same variables again, so the eye of key 1 had to be checked before this call.
        ASSERT_EQ(Kxi_GetViewWithTime(path, 0, &eye, &dir, &fov, &bank, &dist, &seconds), 0);
        EXPECT_DOUBLE_EQ(seconds, 4);

        ASSERT_EQ(Kxi_GetSensorNum(target), 1);
        KxVec3 centre, extent;
        int32_t event = -1, sensorTarget = 0;
        ASSERT_EQ(Kxi_GetSensor(target, 0, name, &centre, &extent, &event, &sensorTarget), 0);
        EXPECT_STREQ(name, "門");
        EXPECT_VEC(centre, 1000, 2000, 0);
        EXPECT_VEC(extent, 2000, 2000, 3000);
        EXPECT_EQ(event, 1);

        // The door has no shapes; its motion gets a model of its own.
        int32_t door = Kxi_GetChildPartsIndex(target, 0);
        int32_t m = Kxi_GetPartsModelIndex(door);
        ASSERT_GE(m, 0);
        EXPECT_EQ(Kxi_GetShapeNum(m), 0);
        ASSERT_EQ(Kxi_GetActionNum(m), 3);
        int32_t type = 0, loops = -1;
        Kxi_GetActionType(m, &type, &loops);
        EXPECT_EQ(type, 2);
        EXPECT_EQ(loops, 0);
        // Times are running sums of the scene's durations: 0, 2, then 2 + 1.5. Positions change
        // from metres to millimetres; angles and size factors do not.
        struct Key {
            float time;
            KxVec3 pos, rot, size;
        } expect[] = {{0, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                      {2, {1000, 0, 0}, {0, 0, 90}, {1, 1, 1}},
                      {3.5f, {1000, 0, 0}, {0, 0, 90}, {1, 1, 2}}};
        for (int32_t k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            float time = -1;
            KxVec3 pos, rot, size;
            ASSERT_EQ(Kxi_GetActionOffset(m, k, &time, &pos, &rot, &size), 0);
            EXPECT_FLOAT_EQ(time, expect[k].time);
            EXPECT_VEC(pos, expect[k].pos.x, expect[k].pos.y, expect[k].pos.z);
            EXPECT_VEC(rot, expect[k].rot.x, expect[k].rot.y, expect[k].rot.z);
            EXPECT_VEC(size, expect[k].size.x, expect[k].size.y, expect[k].size.z);
        }
        int32_t number = 0;
        ASSERT_EQ(Kxi_GetSound(m, 0, &number, name), 0);
        EXPECT_STREQ(name, "open.wav");
        EXPECT_EQ(Kxi_GetSoundSwitch(m), 1);
    }
}

TEST_F(ScriptEntries, MeshesKeepNormalsCoordinatesAndTextureLetters) {
    QWScene scene;
    QWTexture wood;
    wood.SetName("wood");
    wood.imageFile.SetText("wood.bmp");
    wood.method = 1;
    scene.AddTexture(wood);
    QWFrame root;
    // A 2 x 1 m quad with its own coordinates and one normal leaning back and up.
    QWMesh quad;
    const float corner[4][2] = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 0.5f}, {0, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        quad.AddVertex(corner[i][0], corner[i][1], 0);
        quad.AddTexCoord(uv[i][0], uv[i][1]);
    }
    // The normal is sqrt(2) long and is expected back at unit length, about (0, 0.707, 0.707). The
    // quad lies flat, so a normal worked out from the face would be (0, 0, 1) and fail the check.
    // All four corners refer to this one entry.
    quad.AddNormal(0, 1, 1);
    const uint16_t v[4] = {0, 1, 2, 3}, n[4] = {0, 0, 0, 0};
    quad.AddPolygon(4, v, n);
    quad.SetTextureIndex(0);
    root.AddShape(quad);
    // Two extrusions laid alike: cylinder about z, sized 2 x 3 m, unlit, black transparent,
    // a sticker, turned 30 degrees, origin moved by (0.5, 0.25) m.
    QWPull pull;
    pull.AddVertex(0, 0, 0);
    pull.AddVertex(1, 0, 0);
    pull.AddVertex(1, 1, 0);
    pull.SetTextureIndex(0);
    pull.mappingKind = 'C';
    pull.letter2 = 'Z';
    pull.letter3 = 'S';
    pull.value1 = 2;
    pull.value2 = 3;
    pull.letter4 = 'N';
    pull.letter5 = 'T';
    pull.letter6 = 'S';
    pull.value3 = 30;
    pull.value4 = 0.5f;
    pull.value5 = 0.25f;
    root.AddShape(pull);
    root.AddShape(pull);
    scene.SetRootFrame(root);

    const std::string dir = kxtest::TestDir();
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        Restart();
        const std::string bytes = ScriptBytes(scene, binary);
        int32_t target = Kxi_CreateChildParts(0);
        ASSERT_EQ(Kxi_LoadScriptFromMemory(target, bytes.data(), (int32_t)bytes.size(), 0), 0);
        // Kept through a save and a load of the model.
        const std::string path = dir + "/kept.k3d";
        ASSERT_EQ(Kxi_SaveFile(0, path.c_str(), "", 0, 3), 0);
        ASSERT_EQ(Kxi_LoadFile(-1, path.c_str(), nullptr, 0, nullptr), 0);
        // Part indexes need not survive the load, so the part is looked up afresh as the first
        // child of part 0 and target is not used again. The restart before each pass keeps it the
        // first.
        int32_t m = Kxi_GetPartsModelIndex(Kxi_GetChildPartsIndex(0, 0));
        ASSERT_EQ(Kxi_GetShapeNum(m), 3);

        EXPECT_EQ(Kxi_ChkShapeHoldTCoord(m, 0), 1);
        ASSERT_EQ(Kxi_GetPrimitiveListNum(m, 0), 1);
        // The quad comes back as two triangles, 6 corners in all: 6 x 3 floats for positions and
        // normals, 6 x 2 for coordinates.
        float pos[18], nrm[18], uvs[12];
        ASSERT_EQ(
            Kxi_GetPrimitiveDetail(m, 0, 0, pos, nrm, uvs, nullptr, nullptr, nullptr, nullptr), 0);
        // Maps a returned corner to the quad's own. For c = 4 the fan gives corner 2, at (2, 1) m,
        // so the position is (2000, 1000) and the coordinates are (1, 0.5).
        const int fan[6] = {0, 1, 2, 0, 2, 3};
        for (int c = 0; c < 6; ++c) {
            SCOPED_TRACE(c);
            EXPECT_NEAR(pos[3 * c], corner[fan[c]][0] * 1000, 1e-2);
            EXPECT_NEAR(pos[3 * c + 1], corner[fan[c]][1] * 1000, 1e-2);
            EXPECT_FLOAT_EQ(uvs[2 * c], uv[fan[c]][0]);
            EXPECT_FLOAT_EQ(uvs[2 * c + 1], uv[fan[c]][1]);
            EXPECT_NEAR(nrm[3 * c], 0, 1e-4);
            EXPECT_NEAR(nrm[3 * c + 1], std::sqrt(0.5), 1e-4);
            EXPECT_NEAR(nrm[3 * c + 2], std::sqrt(0.5), 1e-4);
        }

        // The quad's own coordinates change nothing of the texture; the extrusions' letters
        // make one texture of their own, shared by both.
        int32_t entry = Kxi_GetShapeTexture(m, 0);
        int32_t laid = Kxi_GetShapeTexture(m, 1);
        ASSERT_GE(entry, 0);
        ASSERT_GE(laid, 0);
        EXPECT_NE(laid, entry);
        EXPECT_EQ(Kxi_GetShapeTexture(m, 2), laid);
        struct Info {
            int32_t method, direction;
            float hDiv, vDiv;
            int32_t modulation, reverse;
            float rotate;
        } e{}, l{};
        Kxi_GetTextureInfo(entry, &e.method, &e.direction, &e.hDiv, &e.vDiv, &e.modulation,
                           &e.reverse, &e.rotate);
        Kxi_GetTextureInfo(laid, &l.method, &l.direction, &l.hDiv, &l.vDiv, &l.modulation,
                           &l.reverse, &l.rotate);
        EXPECT_EQ(e.method, 1);
        EXPECT_EQ(e.modulation, 1);
        // The letters add 4 to the method and keep the entry's 1. The modulation below is replaced
        // instead: the entry's 1 is gone and 2 and 4 stand in its place.
        EXPECT_EQ(l.method, 1 | 4);
        EXPECT_EQ(l.direction, 0);
        // Sizes and origin are lengths and change to millimetres, 2 to 2000 and 0.5 to 500; the
        // turn stays in degrees.
        EXPECT_NEAR(l.hDiv, 2000, 1e-2);
        EXPECT_NEAR(l.vDiv, 3000, 1e-2);
        EXPECT_EQ(l.modulation, 2 | 4);
        EXPECT_NEAR(l.rotate, 30, 1e-4);
        float ox = 0, oy = 0;
        Kxi_GetTextureOffset(laid, &ox, &oy);
        EXPECT_NEAR(ox, 500, 1e-2);
        EXPECT_NEAR(oy, 250, 1e-2);
        char a[520], b[520];
        // The texture made from the letters still uses the entry's image. The two names are
        // compared with each other, so the folder they are given in does not matter.
        Kxi_GetTextureFilename(entry, a);
        Kxi_GetTextureFilename(laid, b);
        EXPECT_STREQ(a, b);
    }
}

TEST_F(ScriptEntries, IndexesOutsideTheirLists) {
    // A normal index past the list stands for the face's own normal; a vertex index past the
    // list makes the script unreadable.
    QWScene scene;
    QWFrame root;
    QWMesh mesh;
    // Gives (0, 0), (1, 0) and (0, 1): i / 2 is a whole-number division, so y is 1 for the last
    // vertex alone. The triangle lies flat and its own normal is (0, 0, 1).
    for (int i = 0; i < 3; ++i)
        mesh.AddVertex((float)(i % 2), (float)(i / 2), 0);
    mesh.AddNormal(0, 1, 1);
    // The normal list has one entry, so index 5 at the third corner is past its end while the
    // other two corners use entry 0.
    const uint16_t v[3] = {0, 1, 2}, n[3] = {0, 0, 5};
    mesh.AddPolygon(3, v, n);
    root.AddShape(mesh);
    scene.SetRootFrame(root);
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        int32_t target = Kxi_CreateChildParts(0);
        std::string bytes = ScriptBytes(scene, binary);
        ASSERT_EQ(Kxi_LoadScriptFromMemory(target, bytes.data(), (int32_t)bytes.size(), 0), 0);
        int32_t m = Kxi_GetPartsModelIndex(target);
        float nrm[9];
        ASSERT_EQ(Kxi_GetPrimitiveDetail(m, 0, 0, nullptr, nrm, nullptr, nullptr, nullptr, nullptr,
                                         nullptr),
                  0);
        EXPECT_NEAR(nrm[1], std::sqrt(0.5), 1e-4);
        EXPECT_NEAR(nrm[2], std::sqrt(0.5), 1e-4);
        // Floats 7 and 8 are y and z of the third corner, 3 x 2 + 1 and 3 x 2 + 2. They show the
        // flat normal there, while the first corner keeps the listed one.
        EXPECT_NEAR(nrm[7], 0, 1e-4) << "the face's own normal";
        EXPECT_NEAR(nrm[8], 1, 1e-4);

        QWScene broken;
        QWFrame r;
        // A copy, because mesh must stay whole for the next encoding. It still holds the stray
        // normal index, which the load above accepted, so the failure comes from the vertex index.
        QWMesh bad = mesh;
        // With three vertices, 0 to 2, the index 3 is the first one outside the list, which tests
        // the very edge of the range.
        bad.faces[0].vertexIndexes[2] = 3;
        r.AddShape(bad);
        broken.SetRootFrame(r);
        int32_t other = Kxi_CreateChildParts(0);
        bytes = ScriptBytes(broken, binary);
        EXPECT_EQ(Kxi_LoadScriptFromMemory(other, bytes.data(), (int32_t)bytes.size(), 0),
                  KX_ERR_DAMAGED);
        // A refused script leaves no half-made model on the part.
        EXPECT_LT(Kxi_GetPartsModelIndex(other), 0);
    }
}
