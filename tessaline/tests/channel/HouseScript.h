// A house as the floor-plan program sends it: a scene script of the wall group with its rooms,
// walls and fittings, the setback source with its own script, and the build buffer items
// around it. Shared by the floor-plan tests, the end-to-end test and the rebuild benchmark.
#pragma once

#include <kx3d/kx3d.h>
#include <relaybus/relaybus.h>
#include <scriptobj/QWFrame.h>
#include <scriptobj/QWScene.h>
#include <scriptobj/QWShapes.h>
#include <scriptobj/QWStream.h>
#include <tlos/acp.h>

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace tessaline::house {

// Work-parts ids of the floor plan: bit 28 and the kind.
inline constexpr int32_t kWallGroupWork = 0x10000009, kRoomWork = 0x10000001,
                         kWallWork = 0x10000003, kSourceWork = 0x10000006,
                         kFittingWork = 0x10000007;
inline constexpr int32_t kPlaced = 8;
// Floor-plan object ids the generated house uses.
inline constexpr int32_t kHouseId = 0x10000009;
inline int32_t RoomId(int r) { return 100 + r; }
inline int32_t WallId(int r, int w) { return 1000 + r * 16 + w; }
inline int32_t FittingId(int r) { return 5000 + r; }
inline constexpr int32_t kSourceId = 7000;

struct HouseShape {
    int rooms = 2;
    int wallsPerRoom = 4;
    bool fittings = true;
    bool setback = true;
    // Moves every wall of the first room along x (a changed plan).
    float wallShift = 0;
    // The first room's fitting is a lighting fixture with a light of its own (block 330).
    bool lampLight = false;
    // User parts the floor plan knows from the changed-parts record, echoed where they stand:
    // under a room (its number) or, with room -1, beside the wall group; placement in metres.
    struct Echo {
        int room = 0;
        int32_t id = 0;
        std::array<float, 3> pos{}, rot{}, scale{1, 1, 1};
    };
    std::vector<Echo> echoed;
};

// The floor-plan program's entry of the wizard table, which the plan's data is kept under.
inline void RegisterFloorPlanWizard() {
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("WIZARD\\floorplan");
    Kxi_RegSetValueLong(key, "WizardID", 2);
    Kxi_RegSetValueString(key, "WizardName", "間取り");
    Kxi_RegSetValueString(key, "ExePath", "");
    Kxi_RegCloseKey(key);
    int32_t count = 0;
    Kxi_GetWizardFirstNum(&count);
}

inline std::string Id(int32_t id) {
    std::string b(4, '\0');
    std::memcpy(b.data(), &id, 4);
    return b;
}

inline void Box(scriptobj::QWFrame& frame, const char* name, float x, float y, float w, float d,
                float h) {
    scriptobj::QWMesh m;
    m.SetName(acp::Encode(name).c_str());
    for (int i = 0; i < 8; ++i)
        m.AddVertex(x + ((i & 1) ? w : 0), y + ((i & 2) ? d : 0), (i & 4) ? h : 0);
    const uint16_t faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                  {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces)
        m.AddPolygon(4, f, nullptr);
    frame.AddShape(m);
}

inline scriptobj::QWFrame Part(const char* name, int32_t work, int32_t flags, int32_t id) {
    scriptobj::QWFrame f;
    f.SetName(acp::Encode(name).c_str());
    f.pmid1 = work;
    f.pmid2 = flags;
    if (id != 0)
        f.SetBlock(302, Id(id));
    return f;
}

inline QByteArray Bytes(scriptobj::QWScene& scene) {
    scriptobj::QWMemoryStream out(true);
    scene.Write(out);
    return QByteArray::fromStdString(out.bytes());
}

// The setback lines' slanted plane: one triangle, rising 8 over 10.
inline scriptobj::QWMesh SetbackPlane() {
    scriptobj::QWMesh plane;
    for (auto [x, y, z] : {std::array{0.f, 0.f, 0.f}, {10.f, 0.f, 0.f}, {10.f, 0.f, 8.f}})
        plane.AddVertex(x, y, z);
    const uint16_t v[3] = {0, 1, 2};
    plane.AddPolygon(3, v, nullptr);
    return plane;
}

// The setback lines the floor plan keeps in block 308: one slanted plane.
inline QByteArray SetbackScript() {
    scriptobj::QWScene scene;
    scriptobj::QWFrame root;
    root.SetName(acp::Encode("斜線制限").c_str());
    scriptobj::QWMesh plane = SetbackPlane();
    plane.SetName(acp::Encode("斜線").c_str());
    root.AddShape(plane);
    scene.SetRootFrame(root);
    return Bytes(scene);
}

inline scriptobj::QWFrame Echoed(const HouseShape::Echo& e) {
    scriptobj::QWFrame user = Part("家具", -1, 0, e.id);
    user.SetPosition(e.pos[0], e.pos[1], e.pos[2]);
    user.SetRotation(e.rot[0], e.rot[1], e.rot[2]);
    user.SetScale(e.scale[0], e.scale[1], e.scale[2]);
    return user;
}

// A fixture's light as the floor plan gives it: a switched-on point light 2.2 m up.
inline std::string LampLight() {
    KxExtendLightInfo info{};
    info.version = 2;
    info.light.kind = 1;
    for (int i = 0; i < 3; ++i)
        info.light.diffuse[i] = 0.9f;
    info.light.location[2] = 2200;
    info.lightSwitch = 1;
    return std::string(reinterpret_cast<const char*>(&info), sizeof info);
}

// The script of the whole plan: a root (which becomes the top part or the rebuild's new part)
// holding the wall group; lengths in metres.
inline QByteArray HouseScript(const HouseShape& s) {
    scriptobj::QWFrame house = Part("家", kWallGroupWork, 0, kHouseId);
    for (int r = 0; r < s.rooms; ++r) {
        const float x0 = float(r) * 5.f;
        scriptobj::QWFrame room = Part(("部屋" + std::to_string(r + 1)).c_str(), kRoomWork, 0,
                                       RoomId(r));
        Box(room, "床", x0, 0, 5, 4, 0.1f);
        if (s.fittings) {
            scriptobj::QWFrame door = Part("ドア", kFittingWork, kPlaced, FittingId(r));
            Box(door, "ドア", x0 + 1, 0, 0.8f, 0.05f, 2);
            door.SetBlock(324, Id(RoomId(r)));
            if (r == 0 && s.lampLight)
                door.SetBlock(330, LampLight());
            room.AddChild(door);
        }
        for (const auto& e : s.echoed)
            if (e.room == r) {
                scriptobj::QWFrame user = Echoed(e);
                room.AddChild(user);
            }
        house.AddChild(room);
        for (int w = 0; w < s.wallsPerRoom; ++w) {
            const float shift = r == 0 ? s.wallShift : 0;
            scriptobj::QWFrame wall = Part("壁", kWallWork, 0, WallId(r, w));
            Box(wall, "壁", x0 + shift + float(w), 0, 1, 0.12f, 2.4f);
            house.AddChild(wall);
        }
    }
    if (s.setback) {
        scriptobj::QWFrame source = Part("斜線元", kSourceWork, 0, kSourceId);
        const QByteArray lines = SetbackScript();
        source.SetBlock(308, lines.toStdString());
        house.AddChild(source);
    }
    scriptobj::QWScene scene;
    scriptobj::QWFrame root;
    root.SetName(acp::Encode("間取り").c_str());
    root.AddChild(house);
    for (const auto& e : s.echoed)
        if (e.room < 0) {
            scriptobj::QWFrame user = Echoed(e);
            root.AddChild(user);
        }
    scene.SetRootFrame(root);
    return Bytes(scene);
}

// A build buffer's items in the order of command 105: window placement, script (kind 4 or
// 18), floor-plan data, north, light-parts tables, exterior and interior style, structure
// division.
inline void BuildItems(relaybus::DataAnalyzer& a, const QByteArray& script, int32_t scriptKind,
                       const std::vector<std::pair<int32_t, std::vector<int32_t>>>& lights) {
    int32_t r = 0;
    a.AddWndPlace(1, 0, 0, 1200, 900, 1, r);
    a.AddScript(scriptKind, int32_t(script.size()), script.constData(), r);
    const char plan[] = "floor-plan data";
    a.AddVidivi(int32_t(sizeof plan), plan, r);
    const double north = 15.0;
    uint32_t h[2];
    std::memcpy(h, &north, 8);
    a.AddCommon(h[0], h[1], r);
    a.AddTables(lights, r);
    a.AddString(QString(), r);
    a.AddString(QString(), r);
    const double divide = 0;
    std::memcpy(h, &divide, 8);
    a.AddCommon(h[0], h[1], r);
}

// The items of the floor plan's board request (112): the house script, the north, the folder.
inline void BoardItems(relaybus::DataAnalyzer& a, const QByteArray& script, double north,
                       const QString& folder) {
    int32_t r = 0;
    a.AddScript(relaybus::kScript, int32_t(script.size()), script.constData(), r);
    uint32_t h[2];
    std::memcpy(h, &north, 8);
    a.AddCommon(h[0], h[1], r);
    a.AddString(folder, r);
}

// The texture table of a board answer (128) read with `an` set at its first item; false when
// the answer carries none.
inline bool BoardTextures(relaybus::DataAnalyzer& an, QString& table,
                          std::vector<QString>& textures) {
    int32_t type = -1, ok = 0;
    an.GetTextureTable(table, type, textures, ok);
    return ok == 1;
}

} // namespace tessaline::house
