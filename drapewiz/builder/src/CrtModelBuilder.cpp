/*
 * Builds a curtain in the engine's scene from template files, sets it in a sample room and saves
 * it as a model. The part handles sit in record_.sets[0]: in bodyParts the curtain group comes
 * first and the body template second, and the option parts hang under the group. A caller loads
 * the window part, then the template parts, then the room; the last two steps both run
 * RecalcSizes, which takes target boxes from LayoutCurtain and stretches the parts to them with
 * Fit. Colours are kept as a list of entries, so a rebuild can replay them on fresh parts.
 */
#include "drapewiz/CrtModelBuilder.h"

#include "drapewiz/AppState.h"
#include "drapewiz/CrtTemplates.h"
#include "drapewiz/EngineOps.h"

#include "tlos/paths.h"

#include <algorithm>
#include <cstdio>

namespace drapewiz {

namespace {

// The name given to the curtain group in the scene, and so to the part that SaveCurtain writes. An
// unknown code still gets a general name.
const char* KindPartName(int kindCode) {
    switch (kindCode) {
    case 0:
        return "プリーツカーテン";
    case 1:
        return "プリーツカーテン(タッセル付き)";
    case 2:
        return "スタイルカーテン";
    case 10:
        return "ベネシャンブラインド";
    case 11:
        return "バーチカルブラインド";
    case 20:
        return "プレーンシェード";
    case 21:
        return "シャープシェード";
    case 30:
        return "ロールスクリーン";
    case 31:
        return "プリーツスクリーン";
    default:
        return "カーテン";
    }
}

constexpr float kFloorClearance = 10;   // the hem stays off the floor
constexpr float kBoxHeight = 120;       // the box group hides the body's top
constexpr float kRoomMinWidth = 3600, kRoomDepth = 3000, kFloorSlab = 100, kCeilingSlab = 200;

CrtBox Box(float x0, float x1, float y0, float y1, float z0, float z1) {
    return CrtBox{{x0, y0, z0}, {x1, y1, z1}};
}

// Stretches the part so that its placed box becomes `target`; an axis without extent keeps its
// size and is moved to the target's low side.
void Fit(const EngineOps& e, int32_t part, const CrtBox& target) {
    // Absent parts have the handle -1, so RecalcSizes can pass each handle without checking it.
    if (part <= 0)
        return;
    const KxVec3 zero{0, 0, 0}, one{1, 1, 1};
    // Back to no offset and scale 1 before measuring; otherwise the stretch of an earlier call
    // would enter the bounds and a second call would compute the wrong scale.
    e.SetPartsOffset(part, &zero, &zero, &one);
    KxVec3 lo{}, hi{};
    const bool bounded = e.GetPartBounds(part, 0, &lo) >= 0 && e.GetPartBounds(part, 1, &hi) >= 0;
    const float l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
    float size[3], at[3];
    for (int i = 0; i < 3; ++i) {
        const float extent = bounded ? h[i] - l[i] : 0;
        // For a template from -500 to 500 and a target from -995 to 995 the scale is 1990 / 1000 =
        // 1.99 and the offset -995 - (-500 * 1.99) = 0. The 0.01 limit keeps a flat part from
        // being divided by almost nothing; unreadable bounds also end up with scale 1.
        size[i] = extent > 0.01f ? (target.max[i] - target.min[i]) / extent : 1.0f;
        at[i] = target.min[i] - (bounded ? l[i] : 0) * size[i];
    }
    const KxVec3 pos{at[0], at[1], at[2]}, scale{size[0], size[1], size[2]};
    e.SetPartsOffset(part, &pos, &zero, &scale);
}

// A part of its own holding boxes given as (centre x, centre y, bottom z, size).
int32_t RoomPart(const EngineOps& e, const char* name, int32_t color,
                 std::initializer_list<std::array<float, 6>> boxes) {
    // Parent 0 puts the part beside the curtain group and not under it, so the room is not written
    // with the saved curtain.
    const int32_t part = e.CreateChildParts(0);
    if (part <= 0)
        return -1;
    e.SetPartsName(part, name);
    const int32_t model = e.CreateModel();
    e.AddModel(part, model);
    const KxVec3 rot{0, 0, 0};
    for (const auto& b : boxes) {
        // Boxes without volume are normal here: a window that starts at the floor has no wall
        // below it, and one that reaches the ceiling has none above.
        if (b[3] <= 0 || b[4] <= 0 || b[5] <= 0)
            continue;
        const int32_t shape = e.CreateShape(model, KX_SHAPE_BOX);
        const KxVec3 at{b[0], b[1], b[2]}, size{b[3], b[4], b[5]};
        e.SetShapeOffset(model, shape, &at, &rot, &size);
        e.SetShapeColor(model, shape, color);
        e.FixShape(model, shape);
    }
    return part;
}

int32_t RoomColor(const EngineOps& e, const char* name, std::array<float, 3> rgb) {
    const int32_t color = e.CreateColor();
    KxColorInfo info{};
    for (int i = 0; i < 3; ++i) {
        info.diffuse[i] = rgb[size_t(i)];
        info.ambient[i] = rgb[size_t(i)] * 0.4f;
    }
    info.opacity = 1.0f;
    e.SetColor(color, &info, name);
    return color;
}

// The layout and the room both take the ceiling from here, so an embedded or ceiling-mounted
// curtain meets the ceiling that is drawn.
double CeilingOf(const CCrtBaseData& set) {
    return set.ceilingHeight > 0 ? set.ceilingHeight
                                 : CeilingFor(App().defaultCeiling, set.height, set.sillHeight);
}

} // namespace

std::string TemplateFile(int kindCode) {
    // The empty name makes LoadOption return -1, and the curtain then consists of its named group
    // without a body. The two digits turn code 0 into "Template/Kind00.k3d".
    if (KindIndex(kindCode) < 0)
        return {};
    char name[32];
    std::snprintf(name, sizeof name, "Template/Kind%02d.k3d", kindCode);
    return name;
}

// Example: a pleated curtain on a window 1690 wide and 1000 high with the sill at 900, under a
// ceiling at 2400, neither embedded nor ceiling-mounted. It spans x -995 to 995, its top is 900 +
// 1000 + 100 = 2000 and its hem 900 - 150 = 750. With a box the box takes z 1880 to 2000 and the
// body ends at 1880. A blind on the same window runs from 900 to 1950.
CrtLayout LayoutCurtain(const CCrtBaseData& set, bool withBox, bool withLace, bool withOthers) {
    CrtLayout out;
    const float w = float(set.width), h = float(set.height), sill = float(set.sillHeight);
    const float ceiling = float(CeilingOf(set)), embed = float(set.embedDepth);
    const float depth = std::max(float(set.depth), 1.0f);
    out.window = Box(-w / 2, w / 2, 0, depth, sill, sill + h);
    // Curtains hang wide of the frame and off the wall; blinds, shades and screens close to it.
    const bool curtain = KindCategory(set.kindCode) == 0;
    const float side = curtain ? 150 : 50, above = curtain ? 100 : 50;
    const float front = curtain ? -150 : -100;
    // Embedding takes precedence over the mounting: a ceiling at 2400 with a depth of 100 puts the
    // top at 2500. Without either, the top is held at the ceiling, so a high window cannot push
    // the curtain through it.
    if (embed > 0)
        out.top = ceiling + embed;
    else if (set.mounting == 1)
        out.top = ceiling;
    else
        out.top = std::min(ceiling, sill + h + above);
    const bool floorWindow = sill <= 0.1f;
    // The sill of a floor window is compared with a small tolerance. For a low sill such as 100
    // the curtain's hem would be at -50, so the floor clearance of 10 is used instead.
    const float bottom = floorWindow ? kFloorClearance
                         : curtain   ? std::max(kFloorClearance, sill - 150)
                                     : sill;
    const float x0 = -w / 2 - side, x1 = w / 2 + side;
    float bodyTop = out.top;
    if (withBox) {
        out.box = Box(x0 - 50, x1 + 50, front - 50, 0, out.top - kBoxHeight, out.top);
        bodyTop = out.top - kBoxHeight;
    }
    out.body = Box(x0, x1, front, front + 50, bottom, bodyTop);
    // The lace hangs between the body and the wall: for a curtain the body takes y -150 to -100
    // and the lace -90 to -80.
    if (withLace)
        out.lace = Box(x0, x1, front + 60, front + 70, bottom, bodyTop);
    // The operating parts hang in front of the body near its right edge, from half its height up
    // to its top; in the example above with a box that is z 1315 to 1880.
    if (withOthers)
        out.others = Box(x1 - 40, x1 - 30, front - 20, front - 10, (bottom + bodyTop) / 2, bodyTop);
    return out;
}

void CCrtModelBuilder::DeleteWindowPart() {
    const EngineOps* e = Engine();
    if (e && windowPart_ > 0)
        e->DeletePart(windowPart_);
    // The handle is held twice, here and in previewParts[0]; both must be reset together, or a
    // later call could use a part that is already deleted.
    windowPart_ = -1;
    record_.sets[0].previewParts[0] = -1;
}

void CCrtModelBuilder::DeleteRoom() {
    const EngineOps* e = Engine();
    auto& parts = record_.sets[0].previewParts;
    // Starts at 1 because entry 0 is the window part, which stays in the scene when the room is
    // rebuilt.
    for (size_t i = 1; i < parts.size(); ++i) {
        if (e && parts[i] > 0)
            e->DeletePart(parts[i]);
        parts[i] = -1;
    }
}

void CCrtModelBuilder::DeleteCurtain() {
    CCrtBaseData& set = record_.sets[0];
    const EngineOps* e = Engine();
    // The option parts live under the curtain part and go with it.
    if (e && CurtainPart() > 0)
        e->DeletePart(CurtainPart());
    // The handles are cleared even without an engine. The Build methods load an option only while
    // its handle is unset, so a stale one would keep it from coming back.
    set.bodyParts.clear();
    set.box.part = -1;
    set.box.related = {-1, -1};
    set.lace.part = -1;
    set.others.parts.clear();
}

bool CCrtModelBuilder::LoadWindowFile() {
    DeleteWindowPart();
    CCrtBaseData& set = record_.sets[0];
    const EngineOps* e = Engine();
    if (!e || set.windowPath.empty())
        return false;
    const std::string path = platform::ResolveCase(GetPartsFilePath(set.windowPath));
    // The data may follow a head picture, so loading has to start at the offset found here; a
    // negative one means that there is no such file.
    const int32_t offset = e->ModelDataOffset(path);
    if (offset < 0)
        return false;
    char comment[260] = {};
    int32_t option = 0;
    const int32_t part = e->LoadModelFile(0, path.c_str(), comment, offset, &option);
    windowPart_ = part > 0 ? part : -1;
    set.previewParts[0] = windowPart_;
    return windowPart_ > 0;
}

bool CCrtModelBuilder::LoadWindowPart() {
    // Whatever was built for the old window would be left in the scene without a handle.
    DeleteCurtain();
    DeleteRoom();
    // Clear comes after the two deletions, which still need the handles. The old window part is
    // deleted through windowPart_ in LoadWindowFile.
    record_.sets[0].Clear();
    return LoadWindowFile();
}

int32_t CCrtModelBuilder::LoadOption(const std::string& file) {
    const EngineOps* e = Engine();
    // An option is loaded as a child of the curtain group, so the group must exist first. A
    // missing file gives -1 and the curtain is built without that part.
    if (!e || file.empty() || CurtainPart() <= 0)
        return -1;
    const std::string path = platform::ResolveCase(GetWizardPath(file));
    const int32_t offset = path.empty() ? -1 : e->ModelDataOffset(path);
    if (offset < 0)
        return -1;
    const int32_t part = e->LoadModelFile(CurtainPart(), path.c_str(), nullptr, offset, nullptr);
    return part > 0 ? part : -1;
}

// The argument is not read: 0 and 1 do the same full rebuild. The undo list is left alone and its
// entries up to the current position are applied again at the end.
void CCrtModelBuilder::LoadTemplateParts(int) {
    const EngineOps* e = Engine();
    CCrtBaseData& set = record_.sets[0];
    DeleteCurtain();
    if (!e)
        return;
    const int32_t group = e->CreateChildParts(0);
    if (group <= 0)
        return;
    e->SetPartsName(group, KindPartName(set.kindCode));
    // The order of the pushes matters: CurtainPart() reads entry 0 and BodyPart() entry 1. The
    // group must also be in the list before LoadOption is called, which hangs the new part under
    // it.
    set.bodyParts.push_back(group);
    // A kind without its template still gives a named curtain part to save.
    if (const int32_t body = LoadOption(TemplateFile(set.kindCode)); body > 0)
        set.bodyParts.push_back(body);
    BuildBoxPart();
    BuildLacePart();
    BuildOthersParts();
    RecalcSizes();
    ApplyColors();
}

void CCrtModelBuilder::BuildPreviewRoom(int flag) {
    const EngineOps* e = Engine();
    CCrtBaseData& set = record_.sets[0];
    if (flag || windowPart_ < 0)
        LoadWindowFile();
    DeleteRoom();
    if (!e)
        return;
    const float w = float(set.width), h = float(set.height), sill = float(set.sillHeight);
    const float ceiling = float(CeilingOf(set));
    // The room is at least 3600 wide and leaves at least 1000 of wall on either side. For a window
    // 1690 wide it is 3690, so each side wall is 1000 wide and centred at (3690 + 1690) / 4 =
    // 1345, from the window's edge at 845 to 1845.
    const float roomWidth = std::max(kRoomMinWidth, w + 2000), wall = std::max(float(set.depth), 100.0f);
    const float side = (roomWidth - w) / 2, sideCentre = (roomWidth + w) / 4;
    set.previewParts[1] = RoomPart(*e, "床", RoomColor(*e, "床", {0.62f, 0.5f, 0.38f}),
                                   {{0, -kRoomDepth / 2, -kFloorSlab, roomWidth, kRoomDepth, kFloorSlab}});
    set.previewParts[2] = RoomPart(*e, "天井", RoomColor(*e, "天井", {0.95f, 0.95f, 0.95f}),
                                   {{0, -kRoomDepth / 2, ceiling, roomWidth, kRoomDepth, kCeilingSlab}});
    // Four boxes leave the window opening free: left, right, below the sill and above the window.
    // They reach from y 0 away from the room, so the face on the room side stays at y 0 whatever
    // the wall's depth.
    set.previewParts[3] = RoomPart(*e, "壁", RoomColor(*e, "壁", {0.86f, 0.8f, 0.7f}),
                                   {{-sideCentre, wall / 2, 0, side, wall, ceiling},
                                    {sideCentre, wall / 2, 0, side, wall, ceiling},
                                    {0, wall / 2, 0, w, wall, sill},
                                    {0, wall / 2, sill + h, w, wall, ceiling - sill - h}});
    // A window part that was just loaded again has its file's size and must be fitted to the
    // opening.
    RecalcSizes();
}

void CCrtModelBuilder::BuildBoxPart() {
    auto& box = record_.sets[0].box;
    // Loads only what is not there yet, so repeated calls do not stack up copies. It does not
    // remove a part whose option was switched off; that takes a LoadTemplateParts, which deletes
    // the whole curtain first.
    if (box.on && !box.file.empty() && box.part < 0)
        box.part = LoadOption(box.file);
}

void CCrtModelBuilder::BuildLacePart() {
    auto& lace = record_.sets[0].lace;
    if (lace.on && !lace.file.empty() && lace.part < 0)
        lace.part = LoadOption(lace.file);
}

void CCrtModelBuilder::BuildOthersParts() {
    auto& others = record_.sets[0].others;
    if (others.on && !others.file.empty() && others.parts.empty())
        if (const int32_t part = LoadOption(others.file); part > 0)
            others.parts.push_back(part);
}

// Adds the box to a curtain that exists already. Without a curtain the full rebuild runs instead,
// and as that brings in the options that are on, nothing is left to add; stages 2 and 3 work the
// same way.
void CCrtModelBuilder::BuildBodyStage1() {
    if (CurtainPart() < 0)
        return LoadTemplateParts(0);
    BuildBoxPart();
    RecalcSizes();
}

void CCrtModelBuilder::BuildBodyStage2() {
    if (CurtainPart() < 0)
        return LoadTemplateParts(0);
    BuildLacePart();
    RecalcSizes();
}

void CCrtModelBuilder::BuildBodyStage3() {
    if (CurtainPart() < 0)
        return LoadTemplateParts(0);
    BuildOthersParts();
    RecalcSizes();
}

void CCrtModelBuilder::RecalcSizes() {
    const EngineOps* e = Engine();
    if (!e)
        return;
    const CCrtBaseData& set = record_.sets[0];
    // Presence is judged by the loaded handles and not by the `on` switches: when a box file could
    // not be loaded, the body keeps its full height instead of ending below a box that is not
    // there.
    const CrtLayout layout =
        LayoutCurtain(set, set.box.part > 0, set.lace.part > 0, !set.others.parts.empty());
    Fit(*e, windowPart_, layout.window);
    Fit(*e, BodyPart(), layout.body);
    Fit(*e, set.box.part, layout.box);
    Fit(*e, set.lace.part, layout.lace);
    for (int32_t part : set.others.parts)
        Fit(*e, part, layout.others);
}

int32_t CCrtModelBuilder::BodyPart() const {
    const auto& parts = record_.sets[0].bodyParts;
    return parts.size() > 1 ? parts[1] : -1;
}

int CCrtModelBuilder::ComponentOf(int32_t part) const {
    const EngineOps* e = Engine();
    const CCrtBaseData& set = record_.sets[0];
    const int32_t body = BodyPart();
    // Climbs from the picked part towards the root until a known part is met. A pick deep inside
    // the third panel ends at the child of the body that holds it and gives 2. Unset handles are
    // -1 and cannot match, since the loop runs only while p is above 0.
    for (int32_t p = part; e && p > 0; p = e->GetParent(p)) {
        if (p == set.box.part)
            return kComponentBox;
        if (p == set.box.related[0])
            return kComponentTopDecoration;
        if (p == set.box.related[1])
            return kComponentCurtainBox;
        if (p == set.lace.part)
            return kComponentLace;
        if (std::find(set.others.parts.begin(), set.others.parts.end(), p) != set.others.parts.end())
            return kComponentOthers;
        if (p == body)
            return 0;
        // A blind's vanes are one component; a curtain's panels each their own.
        if (body > 0 && e->GetParent(p) == body) {
            if (KindCategory(set.kindCode) == 1)
                return 0;
            const int32_t n = e->GetChildCount(body);
            // Numbers from 10 up belong to the option groups, so only the first ten children can
            // be told apart; a pick on a later one counts as no component.
            for (int32_t i = 0; i < n && i < 10; ++i)
                if (e->GetChild(body, i) == p)
                    return i;
            return -1;
        }
    }
    return -1;
}

bool CCrtModelBuilder::ApplyEntry(const CCrtColUndo& entry) {
    const EngineOps* e = Engine();
    const CCrtBaseData& set = record_.sets[0];
    const int32_t body = BodyPart();
    std::vector<int32_t> targets;
    switch (entry.component) {
    case kComponentBox: targets = {set.box.part}; break;
    case kComponentTopDecoration: targets = {set.box.related[0]}; break;
    case kComponentCurtainBox: targets = {set.box.related[1]}; break;
    case kComponentLace: targets = {set.lace.part}; break;
    case kComponentOthers: targets = set.others.parts; break;
    // Below 10 the component is a child index of the body, except for blinds, where the whole body
    // is the target. An index beyond the present template's children selects nothing, which can
    // happen when an entry is replayed on another template.
    default:
        if (body > 0 && KindCategory(set.kindCode) == 1)
            targets = {body};
        else if (body > 0 && entry.component < e->GetChildCount(body))
            targets = {e->GetChild(body, entry.component)};
        break;
    }
    // Options that are not built leave -1 among the targets; an entry for such a part then has
    // nothing to act on and reports false.
    targets.erase(std::remove_if(targets.begin(), targets.end(), [](int32_t p) { return p <= 0; }),
                  targets.end());
    if (!e || targets.empty())
        return false;
    const std::string& path = entry.material.path;
    // Kind 0 is a colour file, read into one colour that the targets share; otherwise the path is
    // a picture used as a texture.
    if (entry.material.kind == 0) {
        const int32_t offset = e->ModelDataOffset(path);
        KxColorInfo info{};
        char name[260] = {};
        if (offset < 0 || e->LoadColorFile(path.c_str(), offset, &info, name) < 0)
            return false;
        const int32_t color = e->CreateColor();
        if (color < 0 || e->SetColor(color, &info, name) < 0)
            return false;
        for (int32_t p : targets) {
            e->RemovePartsTexture(p);
            e->SetPartsColor(p, color);
        }
        return true;
    }
    if (!platform::FileExists(path))
        return false;
    for (int32_t p : targets) {
        // Each vane its own texture, so the picture is not stretched across the gaps.
        std::vector<int32_t> parts{p};
        // Only blinds are split up. An entry marked `whole` lays one texture over the entire
        // target.
        if (!entry.whole && KindCategory(set.kindCode) == 1) {
            parts.clear();
            for (int32_t i = 0, n = e->GetChildCount(p); i < n; ++i)
                parts.push_back(e->GetChild(p, i));
        }
        for (int32_t q : parts) {
            const int32_t texture = e->CreateTexture(path.c_str());
            if (texture < 0 || e->SetPartsTexture(q, texture) < 0)
                return false;
        }
    }
    return true;
}

int CCrtModelBuilder::ApplyColorAtPick(int32_t part, int32_t, const float*,
                                       const CCrt3DColorData& material, int whole) {
    CCrtBaseData& set = record_.sets[0];
    const int component = ComponentOf(part);
    if (component < 0)
        return 1;
    // From here on there is an engine, because ComponentOf gives -1 without one. The file is
    // checked before the list is touched, so an unusable material does not cost the user the redo
    // entries.
    if (material.kind == 1 ? !platform::FileExists(material.path)
                           : Engine()->ModelDataOffset(material.path) < 0)
        return 1;
    set.colUndoPos = std::clamp(set.colUndoPos, 0, int(set.colUndo.size()));
    // A texture taken off for a colour leaves its mapping behind: rebuild from the list instead.
    bool hadTexture = false;
    // Later entries overwrite the result, so the last material of this component decides: a
    // texture followed by a colour counts as no texture.
    for (int i = 0; i < set.colUndoPos; ++i)
        if (set.colUndo[i].component == component)
            hadTexture = set.colUndo[i].material.kind == 1;
    const CCrtColUndo entry{component, part, whole != 0, material};
    // A new colour cuts off whatever could still be redone: with five entries and the position at
    // 3, entries 4 and 5 go, the new one becomes the fourth and the position moves to 4.
    set.colUndo.resize(set.colUndoPos);
    set.colUndo.push_back(entry);
    set.colUndoPos = int(set.colUndo.size());
    // The entry is already in the list, so the rebuild that the caller is asked for applies it
    // too. The same holds when ApplyEntry fails.
    if (hadTexture && material.kind == 0)
        return 0;
    return ApplyEntry(entry) ? 1 : 0;
}

void CCrtModelBuilder::ApplyColors() {
    CCrtBaseData& set = record_.sets[0];
    set.colUndoPos = std::clamp(set.colUndoPos, 0, int(set.colUndo.size()));
    // Results are ignored on purpose of the replay: an entry whose file has gone or whose part is
    // not built is passed over and the later ones still apply.
    for (int i = 0; i < set.colUndoPos; ++i)
        ApplyEntry(set.colUndo[i]);
}

int32_t CCrtModelBuilder::CurtainPart() const {
    const auto& parts = record_.sets[0].bodyParts;
    return parts.empty() ? -1 : parts.front();
}

bool CCrtModelBuilder::SaveCurtain(const std::string& path) {
    const EngineOps* e = Engine();
    if (!e)
        return false;
    // Saving works without an earlier preview, as the curtain is built now if there is none. When
    // even its group cannot be created, the handle stays -1 and the result is false.
    if (CurtainPart() < 0)
        LoadTemplateParts(0);
    const int32_t part = CurtainPart();
    return part > 0 && e->SaveFile(part, path.c_str(), "", 0, 3) >= 0;
}

// Nothing is deleted through the engine here: the handles belong to a closed scene and must not be
// passed on to a new one.
void CCrtModelBuilder::ForgetParts() {
    record_.sets[0].Clear();
    windowPart_ = -1;
}

} // namespace drapewiz
