// Scene lights, parts lights, the camera list with its preset views, and camera nodes.
#include "colexport/EngineOps.h"
#include "colexport/PathHelpers.h"
#include "colexport/SceneConverter.h"
#include "colexport/VO3d2UZIZur.h"

#include <tlos/paths.h>
#include <tlos/profile.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace colexport {

using namespace vardello;

namespace {

std::array<float, 3> Normalised(const std::array<float, 3>& v) {
    const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (len == 0)
        return {0, 0, 0};
    return {v[0] / len, v[1] / len, v[2] / len};
}

std::array<float, 3> Cross(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Columns x, y, z and the position of a frame looking along -z (z given).
Matrix44 Frame(const std::array<float, 3>& position, const std::array<float, 3>& z) {
    const bool vertical = std::fabs(z[0]) < 0.01f && std::fabs(z[1]) < 0.01f;
    const std::array<float, 3> up = vertical ? std::array<float, 3>{1, 0, 0}
                                             : std::array<float, 3>{0, 0, 1};
    const std::array<float, 3> x = Cross(up, z), y = Cross(z, x);
    const auto nx = Normalised(x), ny = Normalised(y), nz = Normalised(z);
    return Matrix44(nx[0], ny[0], nz[0], position[0], nx[1], ny[1], nz[1], position[1], nx[2],
                    ny[2], nz[2], position[2], 0, 0, 0, 1);
}

std::string Format(const char* pattern, int value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

const char* const kHostPresets[17] = {
    "真上から", "真上", "正面から20°", "背面から20°", "左側から20°", "右側から20°",
    "正面から40度", "左側から40度", "右側から40度", "斜め左から40度", "斜め右から40度",
    "斜め左から45°", "斜め右から45°", "東側から", "西側から", "南側から", "北側から"};

const struct {
    int bit;
    const char* wall;
    const char* birdsEye;
    int floor;
} kFloors[5] = {
    {1, "地下外壁", "地下　鳥瞰図", 0}, {2, "1階外壁", "1階　鳥瞰図", 1},
    {4, "2階外壁", "2階　鳥瞰図", 2},   {8, "3階外壁", "3階　鳥瞰図", 3},
    {16, "4階外壁", "4階　鳥瞰図", 4},
};

} // namespace

const std::vector<std::string>& SceneConverter::PresetViewNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n{"DefaultCamera", "全体表示", "現在の視点"};
        for (const auto& f : kFloors)
            n.push_back(f.birdsEye);
        for (const char* p : kHostPresets)
            n.push_back(p);
        return n;
    }();
    return names;
}

int CameraFloor(double z, const std::map<int, double>& levels) {
    const int count = static_cast<int>(levels.size());
    if (count == 0)
        return 5;
    auto h = [&](int i) {
        auto it = levels.find(i);
        return it == levels.end() ? 0.0 : it->second;
    };
    for (int i = 0; i + 1 < count; ++i)
        if (h(i) <= z && z < h(i + 1))
            return i;
    return count - 1;
}

int SceneConverter::AddSceneLights(Scene& scene, Node* parent) {
    const std::string temp = m_tempFolder.empty() ? WorkRoot() : m_tempFolder;
    if (temp.empty())
        return 0;
    const std::string folder = platform::JoinPath(temp, "colexportData");
    platform::MakeDirs(folder);
    const std::string file = platform::JoinPath(folder, "LightData.ini");
    e->SaveLightFile(file.c_str(), -1, 0);
    const int n = platform::IniGetInt(file, "KLT", "number", 0);
    // The set counts the lights of no part; their ids keep the gaps a deleted light leaves and
    // may stand above a part's light, so they are walked, not counted up to n.
    std::vector<int> on;
    char walked[KX_TEXT_CAPACITY + 4] = {};
    int seen = 0;
    for (int i = e->GetTopLightIndex(walked); i >= 0 && seen < n;
         i = e->GetNextLightIndex(walked)) {
        if (e->GetLightParts(i) >= 0)
            continue;
        ++seen;
        if (e->GetLightSwitch(i) == 1)
            on.push_back(i);
    }
    for (int i : on) {
        KxLightRecord record{};
        char name[256] = {};
        e->GetLight(i, &record, name);
        name[sizeof name - 1] = '\0';
        AddLight(scene, i, name, record, parent);
    }
    return 0;
}

int SceneConverter::AddLight(Scene& scene, int index, const std::string& name,
                             const KxLightRecord& r, Node* parent) {
    auto* light = new Light(Format("Light_%03d", index), name);
    light->setType(r.kind == 0 ? 1 : r.kind == 1 ? 2 : r.kind == 2 ? 3 : 0);
    const float k = r.ambientLevel;
    light->setAmbient({r.ambient[0] * k, r.ambient[1] * k, r.ambient[2] * k, 1});
    light->setDiffuse({r.diffuse[0], r.diffuse[1], r.diffuse[2], 1});
    light->setSpecular({r.diffuse[0], r.diffuse[1], r.diffuse[2], 1});
    light->setConstantAttenuation(r.attenuation[0]);
    light->setLinearAttenuation(r.attenuation[1]);
    light->setQuadraticAttenuation(r.attenuation[2]);
    light->setSpotCutoff(r.kind == 0 ? 180.0f : r.spotAngle);
    light->setSpotExponent(r.reserved);
    light->setSpotDirection({r.direction[0], r.direction[1], r.direction[2]});
    scene.addLight(light);

    Matrix44 m;
    if (r.kind != 0) {
        m = Frame({r.location[0], r.location[1], r.location[2]},
                  {r.direction[0], r.direction[1], r.direction[2]});
    } else {
        m.at(0, 3) = -r.direction[0];
        m.at(1, 3) = -r.direction[1];
        m.at(2, 3) = -r.direction[2];
    }
    auto* node = new Node;
    node->setId(Format("Light_%d", index));
    node->setName(name);
    node->setMatrix(m);
    node->setItem(light);
    if (parent)
        parent->addChild(node);
    else
        scene.addRootNode(node);
    return 0;
}

int SceneConverter::AddPartsLight(Scene& scene, int32_t part, Node* partNode) {
    int32_t size = 0;
    if (e->GetPartsExtendBlock(part, 330, &size) != 0 || size <= 0)
        return 0;
    std::string b(size_t(size), '\0');
    if (e->GetPartsExtendBlockData(part, 330, b.data()) != 0)
        return 0;
    // The block is the part's light information as the main program writes it: a version word,
    // the engine's light record, then effect layer, switch and shadow flag. Reading it by any
    // other layout would give a published lamp the wrong colour, kind, place and direction.
    // Fields past the block's end read as zero.
    KxExtendLightInfo info{};
    std::memcpy(&info, b.data(), std::min(b.size(), sizeof info));
    KxLightRecord r = info.light;
    const bool on = size > 92 ? info.lightSwitch == 1 : true;

    KxVec3 pos{}, rot{}, scale{};
    e->GetPartsOffset(part, &pos, &rot, &scale);
    const Matrix44 turn = Matrix44::rotationZ(DegToRad(rot.z)) * Matrix44::rotationX(DegToRad(rot.x)) *
                          Matrix44::rotationY(DegToRad(rot.y));
    const Vector3 d = turn.rotate(Vector3(r.direction[0], r.direction[1], r.direction[2]));
    r.direction[0] = d.x, r.direction[1] = d.y, r.direction[2] = d.z;
    if (on) {
        const int k = static_cast<int>(scene.lightCount()) + 100;
        AddLight(scene, k, Format("PartsLight_%03d", part), r, partNode);
    }
    return 0;
}

int SceneConverter::CollectFloorFlags(int32_t part, int flags) {
    char name[512] = {};
    e->GetPartsName(part, name);
    const std::string n = name;
    for (int i = 4; i >= 0; --i)
        if (n.compare(0, std::strlen(kFloors[i].wall), kFloors[i].wall) == 0)
            return flags | kFloors[i].bit;
    const int32_t children = e->GetChildPartsNum(part);
    for (int32_t i = 0; i < children; ++i) {
        const int32_t child = e->GetChildPartsIndex(part, i);
        if (child < 0)
            break;
        flags = CollectFloorFlags(child, flags);
    }
    return flags;
}

void SceneConverter::ReadViews() {
    m_views.clear();
    for (int group = 0; group < 2; ++group) {
        char name[1024] = {};
        for (int32_t idx = e->GetViewNameTop(group, name); idx >= 0;
             idx = e->GetViewNameNext(group, name)) {
            name[sizeof name - 1] = '\0';
            View v{};
            v.name = name;
            KxVec3 eye{}, dir{};
            char second[1024] = {};
            e->GetView(group, idx, &eye, &dir, &v.fov, &v.f1, &v.f2, second);
            float w = 0, h = 0;
            e->GetViewExtent(group, idx, &w, &h);
            v.position = {eye.x, eye.y, eye.z};
            v.direction = {dir.x, dir.y, dir.z};
            m_views.push_back(v);
        }
    }
}

int SceneConverter::ShownFloorOfPreset(int highestLevel) const {
    switch (m_hostClass) {
    case 0:
    case 1:
        return 5;
    case 2:
    case 3:
        return 2;
    case 4:
        return highestLevel == 0 ? 5 : highestLevel - 1;
    default:
        return 5; // a host that matched no product shows all floors
    }
}

std::vector<ViewEntry> SceneConverter::BuildViewList(const std::array<float, 3>& c,
                                                     const float boxMin[3], const float boxMax[3],
                                                     int highestLevel) {
    std::vector<ViewEntry> list;
    int counter = 0;
    auto fromView = [&](const View& v, const std::string& name) {
        ViewEntry en;
        en.name = name;
        en.position = v.position;
        en.direction = v.direction;
        en.fieldOfView = v.fov;
        en.further[0] = v.f1;
        en.further[1] = v.f2;
        en.index = counter++;
        return en;
    };
    auto find = [&](const char* name) -> const View* {
        for (const View& v : m_views)
            if (v.name == name)
                return &v;
        return nullptr;
    };
    const int flags = CollectFloorFlags(e->GetTopPartsIndex(), 0);
    if (const View* cur = find("現在の視点")) {
        list.push_back(fromView(*cur, "DefaultCamera"));
        list.push_back(fromView(*cur, "現在の視点"));
    }
    ViewEntry overall;
    overall.name = "全体表示";
    overall.position = {float(c[0] + 0.25 * (boxMax[0] - boxMin[0])),
                        float(c[1] - (boxMax[1] - boxMin[1])),
                        float(c[2] + 0.5 * (boxMax[2] - boxMin[2]))};
    overall.direction = {-0.3f, 0.9f, -0.1f};
    overall.fieldOfView = 60;
    overall.index = counter++;
    overall.preset = 1;
    overall.shownFloor = ShownFloorOfPreset(highestLevel);
    if ((m_appType == 0 || m_appType == 3) && !list.empty())
        list.insert(list.begin() + 1, overall);
    else
        list.push_back(overall);
    const View* above = find("真上から");
    for (const auto& f : kFloors) {
        if (!(flags & f.bit))
            continue;
        // Without a view from above the bird's-eye view looks down from the overall position.
        View source = above ? *above
                            : View{f.birdsEye, overall.position, {0, 0, -1}, 60, 0, 0};
        ViewEntry en = fromView(source, f.birdsEye);
        en.preset = 1;
        en.shownFloor = f.floor;
        list.push_back(en);
    }
    for (const View& v : m_views) {
        if (v.name.empty() || v.name == "現在の視点")
            continue;
        ViewEntry en = fromView(v, v.name);
        bool host = false;
        for (const char* p : kHostPresets)
            host |= v.name == p;
        en.preset = host ? 1 : 0;
        en.shownFloor = host ? ShownFloorOfPreset(highestLevel) : 5;
        list.push_back(en);
    }
    return list;
}

int SceneConverter::AddViewCamera(Scene& scene, const ViewEntry& en, Node* parent) {
    auto* camera = new Camera(Format("cameraShape%d", en.index), en.name);
    camera->setFieldOfView(en.fieldOfView);
    camera->setNearClip(1.0f);
    camera->setFarClip(10000);
    scene.addCamera(camera);
    auto* node = new Node;
    node->setId(Format("camera%d", en.index));
    node->setName(en.name);
    node->setMatrix(Frame(en.position, {-en.direction[0], -en.direction[1], -en.direction[2]}));
    node->setItem(camera);
    node->setExtra("SHOW_FLOOR_NO", Extra(en.shownFloor));
    node->setExtra("INTERIOR_FLAG", Extra(en.preset == 0));
    const auto& presets = PresetViewNames();
    if (std::find(presets.begin(), presets.end(), en.name) == presets.end()) {
        const VO3d2UZIZur* app = App();
        const std::map<int, double> levels = app ? app->GetFloorLevels() : std::map<int, double>{};
        node->setExtra("FLOOR_NO", Extra(CameraFloor(double(en.position[2]), levels)));
    }
    if (parent)
        parent->addChild(node);
    else
        scene.addRootNode(node);
    m_cameras.emplace(en.index, camera);
    return 0;
}

int SceneConverter::AddCameraNode(Scene& scene, const ViewEntry& en, Node* parent) {
    auto* node = new Node;
    node->setId(Format("camera%d", en.index));
    node->setName(en.name);
    node->setMatrix(Frame(en.position, en.direction));
    auto it = m_cameras.find(en.index);
    node->setItem(it == m_cameras.end() ? nullptr : it->second);
    node->setExtra("SHOW_FLOOR_NO", Extra(en.shownFloor));
    node->setExtra("INTERIOR_FLAG", Extra(en.preset == 0));
    if (parent)
        parent->addChild(node);
    else
        scene.addRootNode(node);
    return 0;
}

} // namespace colexport
