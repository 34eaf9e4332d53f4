// Lights and part lights. A light linked to a part keeps its pose in the part's frame; its world
// pose is that pose under the part's world matrix.
#include "engine.h"
#include "kx3d/kx3d.h"
#include "render/settings.h"

#include <cmath>
#include <cstring>

using namespace kx;

namespace {
constexpr int32_t kMaxLights = 16;
// Lights the renderer can have on at once.
constexpr int32_t kMaxLightsOn = 8;

// Counts the lights that are lit now, leaving out index `except`. Passing -1 leaves none out,
// because the loop starts at index 0.
int32_t LightsOn(int32_t except) {
    int32_t n = 0;
    for (int32_t i = 0; i < D().lights.Limit(); ++i)
        if (const LightRec* l = D().lights.Get(i); l && i != except && l->applied)
            ++n;
    return n;
}

// The light keeps its record as raw storage, so callers take a typed copy with Rec, change that
// copy and store it with PutRec. Changing the copy alone has no effect on the light.
KxLightRecord Rec(const LightRec& l) {
    KxLightRecord r;
    std::memcpy(&r, l.rec, sizeof r);
    return r;
}
void PutRec(LightRec& l, const KxLightRecord& r) {
    std::memcpy(l.rec, &r, sizeof r);
}

Vec3 Loc(const KxLightRecord& r) {
    return {r.location[0], r.location[1], r.location[2]};
}
Vec3 Dir(const KxLightRecord& r) {
    return {r.direction[0], r.direction[1], r.direction[2]};
}
void SetLoc(KxLightRecord& r, const Vec3& v) {
    r.location[0] = (float)v.x;
    r.location[1] = (float)v.y;
    r.location[2] = (float)v.z;
}
void SetDir(KxLightRecord& r, const Vec3& v) {
    r.direction[0] = (float)v.x;
    r.direction[1] = (float)v.y;
    r.direction[2] = (float)v.z;
}

// Turns angles in degrees into a unit vector with z up. Elevation 0 and heading 90 give (0, 1, 0);
// elevation 90 gives (0, 0, 1) whatever the heading.
Vec3 FromAngles(double elevation, double heading) {
    const double k = M_PI / 180.0;
    return {std::cos(elevation * k) * std::cos(heading * k),
            std::cos(elevation * k) * std::sin(heading * k), std::sin(elevation * k)};
}

// Moves the shared light cursor to the first light at or after `from` and returns its index. There
// is one cursor for all callers, so two walks cannot be interleaved. At the end the cursor turns
// negative and `name` is left as it was.
int32_t Walk(int32_t from, char* name) {
    int32_t i = D().lights.NextFrom(from);
    S().lightCursor = i;
    if (const LightRec* l = D().lights.Get(i))
        PutText(name, l->name);
    return i;
}

// Writes a part light's world pose from its pose in the part's frame.
void PlacePartLight(int32_t part) {
    const Part* p = D().parts.Get(part);
    if (!p || !D().lights.Has(p->light))
        return;
    Mat4 w = WorldMatrix(part);
    LightRec* l = D().lights.Mut(p->light);
    KxLightRecord r = Rec(*l);
    // The location takes the part's translation, while the direction is turned as a vector and
    // normalized again, because a scaled part would otherwise change its length.
    SetLoc(r, TransformPoint(p->extras->lightLocal, w));
    SetDir(r, Normalized(TransformVector(p->extras->lightLocalDir, w)));
    PutRec(*l, r);
}
} // namespace

// A new light is white, points down the z axis and has kind 1, which Kxi_GetLightView treats as
// neither parallel (0) nor spot (2).
KXAPI int32_t Kxi_CreateLight(void) {
    if (D().lights.Count() >= kMaxLights)
        return KX_ERR;
    LightRec l;
    l.rec[0] = 0;
    KxLightRecord r{};
    r.diffuse[0] = r.diffuse[1] = r.diffuse[2] = 1;
    r.direction[2] = -1;
    r.attenuation[0] = 1;
    r.kind = 1;
    PutRec(l, r);
    l.shadeMode = 1;
    // The light starts on if there is room: with seven lit it becomes the eighth, with eight lit
    // it starts off. The stored switch follows, so a later Kxi_UpdateLightsStatus does not try to
    // light it unasked.
    l.applied = LightsOn(-1) < kMaxLightsOn ? 1 : 0;
    l.sw = l.applied;
    return D().lights.Add(l);
}

// Light 0 cannot be deleted, and neither can a negative index.
KXAPI int32_t Kxi_DelLight(int32_t light) {
    if (light <= 0 || !D().lights.Has(light))
        return KX_ERR;
    int32_t part = D().lights.Get(light)->part;
    // The part's link is cut only if it still names this light, since the part may have been given
    // another one meanwhile. The part index has to be read before the light is erased.
    if (Part* p = D().parts.Mut(part); p && p->light == light)
        p->light = -1;
    D().lights.Erase(light);
    if (S().currentLight == light)
        S().currentLight = -1;
    return KX_OK;
}

KXAPI int32_t Kxi_GetLight(int32_t light, KxLightRecord* record, char* name) {
    const LightRec* l = D().lights.Get(light);
    if (!l)
        return KX_ERR;
    if (record)
        std::memcpy(record, l->rec, sizeof l->rec);
    PutText(name, l->name);
    return KX_OK;
}

// A null record or name leaves that half unchanged. For a light linked to a part this sets the
// world pose only; call Kxi_CalcPartsLightOffsetLocal afterwards, or the next Kxi_SortPartsLight
// puts back the pose stored in the part.
KXAPI int32_t Kxi_SetLight(int32_t light, const KxLightRecord* record, const char* name) {
    LightRec* l = D().lights.Mut(light);
    if (!l)
        return KX_ERR;
    if (record)
        std::memcpy(l->rec, record, sizeof l->rec);
    if (name)
        l->name = name;
    return KX_OK;
}

KXAPI int32_t Kxi_GetLightName(int32_t light, char* name) {
    const LightRec* l = D().lights.Get(light);
    if (!l)
        return KX_ERR;
    PutText(name, l->name);
    return KX_OK;
}

KXAPI int32_t Kxi_SetLightName(int32_t light, const char* name) {
    LightRec* l = D().lights.Mut(light);
    if (!l)
        return KX_ERR;
    l->name = InText(name);
    return KX_OK;
}

KXAPI int32_t Kxi_GetTopLightIndex(char* name) {
    return Walk(0, name);
}

// Once the walk has ended, this keeps returning -1 until Kxi_GetTopLightIndex starts a new one.
KXAPI int32_t Kxi_GetNextLightIndex(char* name) {
    if (S().lightCursor < 0)
        return -1;
    return Walk(S().lightCursor + 1, name);
}

KXAPI int32_t Kxi_GetMaxLightNum(void) {
    return kMaxLights;
}
KXAPI int32_t Kxi_GetCurrentLight(void) {
    return S().currentLight;
}

// Any negative index means no current light and is stored as -1.
KXAPI int32_t Kxi_SetCurrentLight(int32_t light) {
    if (light >= 0 && !D().lights.Has(light))
        return KX_ERR;
    S().currentLight = light < 0 ? -1 : light;
    return KX_OK;
}

KXAPI int32_t Kxi_GetLightSwitch(int32_t light) {
    const LightRec* l = D().lights.Get(light);
    return l ? l->sw : KX_ERR;
}

// Stores the wish only. What is lit changes when Kxi_UpdateLightsStatus runs, so several switches
// can be set first and applied together.
KXAPI int32_t Kxi_SetLightSwitch(int32_t light, int32_t on) {
    LightRec* l = D().lights.Mut(light);
    if (!l)
        return KX_ERR;
    l->sw = on ? 1 : 0;
    return KX_OK;
}

// Applies the stored switches in light order; lights past the limit stay off.
KXAPI int32_t Kxi_UpdateLightsStatus(void) {
    int32_t on = 0;
    for (int32_t i = 0; i < D().lights.Limit(); ++i) {
        const LightRec* l = D().lights.Get(i);
        if (!l)
            continue;
        // The running count decides who gets a place: with ten lights switched on, the eight with
        // the lowest indices are lit and the last two keep their switch but stay unlit.
        int32_t want = l->sw && on < kMaxLightsOn ? 1 : 0;
        on += want;
        if (l->applied != want)
            D().lights.Mut(i)->applied = want;
    }
    return KX_OK;
}

// Sets the stored switch and the lit state together, so that a following Kxi_UpdateLightsStatus
// sees the same wish. It does not check the limit; Kxi_OnLight does that before calling it.
static int32_t Switch(int32_t light, int32_t on) {
    LightRec* l = D().lights.Mut(light);
    if (!l)
        return KX_ERR;
    l->sw = l->applied = on;
    return KX_OK;
}

// 1 when the light is on; 0 when the limit of lights on at once keeps it off.
KXAPI int32_t Kxi_OnLight(int32_t light) {
    if (!D().lights.Has(light))
        return KX_ERR;
    // A light that is already lit passes without a count. When the limit refuses a light, its
    // stored switch is left alone too.
    if (!D().lights.Get(light)->applied && LightsOn(light) >= kMaxLightsOn)
        return 0;
    Switch(light, 1);
    return 1;
}

KXAPI int32_t Kxi_OffLight(int32_t light) {
    return Switch(light, 0);
}

KXAPI int32_t Kxi_OffAllLights(void) {
    for (int32_t i = 0; i < D().lights.Limit(); ++i)
        if (D().lights.Has(i))
            Switch(i, 0);
    return KX_OK;
}

KXAPI int32_t Kxi_TurnLights(int32_t on) {
    // Any nonzero value counts as 1, so going from 1 to 5 is no change and does not touch the
    // renderer.
    if (S().sceneLightsOn != (on ? 1 : 0)) {
        S().sceneLightsOn = on ? 1 : 0;
        render::Touch(); // the kept pane images were lit the other way
    }
    return KX_OK;
}

// Derives a camera that looks at the scene the way the light does. Every output follows from the
// light's record and the box of the branch under part 0.
KXAPI int32_t Kxi_GetLightView(int32_t light, KxVec3* eye, KxVec3* direction, float* fov,
                               float* bank, float* distance) {
    const LightRec* l = D().lights.Get(light);
    if (!l)
        return KX_ERR;
    KxLightRecord r = Rec(*l);
    Vec3 d = Normalized(Dir(r));
    // A record with no direction would give no line of sight, so the view falls back to straight
    // down.
    if (Length(d) == 0)
        d = {0, 0, -1};
    Box b = SubtreeBox(0, Mat4{}, true);
    Vec3 centre = b.Empty() ? Vec3{} : (b.lo + b.hi) * 0.5;
    // Half the box's diagonal plus a margin of 1000: a diagonal of 8000 gives a radius of 5000,
    // which puts a parallel light's eye 10000 from the centre. An empty scene uses 5000 around the
    // origin.
    double radius = b.Empty() ? 5000 : Length(b.hi - b.lo) / 2 + 1000;
    Vec3 e;
    double dist;
    if (r.kind == 0) { // a parallel light looks at the scene from outside it
        dist = 2 * radius;
        e = centre - d * dist;
    } else {
        e = Loc(r);
        // At least 1, so that a light sitting exactly at the centre still yields a usable viewing
        // distance.
        dist = std::max(1.0, Length(centre - e));
    }
    OutV(e, eye);
    OutPlain(d, direction);
    // The spot angle is doubled to get the full opening and held within 20 to 140 degrees: 30
    // gives 60, 5 gives 20, and 90 gives 140. Other kinds use 80.
    Put(fov, r.kind == 2 ? std::clamp(2 * r.spotAngle, 20.0f, 140.0f) : 80.0f);
    Put(bank, 0);
    Put(distance, Out(dist));
    return KX_OK;
}

// Drags a light by the pointer's movement in a pane. Panes 0, 1 and 2 each lock one axis; for
// other pane numbers the light moves on all three. After conversion, a movement of (200, -50, 0)
// in pane 0 becomes (200, 0, 0).
KXAPI int32_t Kxi_MoveLight(int32_t pane, int32_t light, const KxVec3* p1, const KxVec3* p2) {
    LightRec* l = D().lights.Mut(light);
    if (!l || !p1 || !p2)
        return KX_ERR;
    // p1 is where the pointer is now, p2 where it was: the light goes with the pointer.
    Vec3 d = InV(p1) - InV(p2);
    if (pane == 0)
        d.y = 0; // the pane's depth axis stays
    if (pane == 1)
        d.x = 0;
    if (pane == 2)
        d.z = 0;
    KxLightRecord r = Rec(*l);
    SetLoc(r, Loc(r) + d);
    PutRec(*l, r);
    return KX_OK;
}

KXAPI int32_t Kxi_SetShadeModeForRayTrace(int32_t light, int32_t mode) {
    LightRec* l = D().lights.Mut(light);
    if (!l)
        return KX_ERR;
    l->shadeMode = mode;
    return KX_OK;
}

KXAPI int32_t Kxi_GetShadeModeForRayTrace(int32_t light) {
    const LightRec* l = D().lights.Get(light);
    return l ? l->shadeMode : KX_ERR;
}

KXAPI int32_t Kxi_SetLightCalcModeForRayTrace(int32_t light, int32_t mode) {
    LightRec* l = D().lights.Mut(light);
    if (!l)
        return KX_ERR;
    l->calcMode = mode;
    return KX_OK;
}

// The values are kept per library type, 0 to 3, for the whole session and not per light.
KXAPI int32_t Kxi_SetFallOff(int32_t libraryType, float value) {
    if (libraryType < 0 || libraryType > 3)
        return KX_ERR_ARG;
    S().fallOff[libraryType] = value;
    return KX_OK;
}

KXAPI int32_t Kxi_SetForceFallOff(int32_t on) {
    S().forceFallOff = on ? 1 : 0;
    return KX_OK;
}

KXAPI int32_t Kxi_SetSpotLightCone(float theta, float phi) {
    S().spotTheta = theta;
    S().spotPhi = phi;
    return KX_OK;
}

KXAPI int32_t Kxi_GetFallOff(int32_t libraryType, float* value) {
    if (libraryType < 0 || libraryType > 3 || !value)
        return KX_ERR_ARG;
    *value = S().fallOff[libraryType];
    return KX_OK;
}

KXAPI int32_t Kxi_GetForceFallOff(void) { return S().forceFallOff; }

KXAPI int32_t Kxi_GetSpotLightCone(float* theta, float* phi) {
    if (!theta || !phi)
        return KX_ERR_ARG;
    *theta = S().spotTheta;
    *phi = S().spotPhi;
    return KX_OK;
}

// The stored part index is checked against the part table, so a link to a part that has since been
// deleted reads as an error.
KXAPI int32_t Kxi_GetLightParts(int32_t light) {
    const LightRec* l = D().lights.Get(light);
    return l && D().parts.Has(l->part) ? l->part : KX_ERR;
}

KXAPI int32_t Kxi_SetLightParts(int32_t light, int32_t part) {
    if (!D().lights.Has(light) || !D().parts.Has(part))
        return KX_ERR;
    D().lights.Mut(light)->part = part;
    Part* p = D().parts.Mut(part);
    // Both sides of the link must be in place before the pose is computed, because
    // Kxi_CalcPartsLightOffsetLocal finds the light through the part.
    p->light = light;
    // The light keeps its present world pose: its pose in the part follows from it.
    Kxi_CalcPartsLightOffsetLocal(part);
    return KX_OK;
}

KXAPI int32_t Kxi_GetPartsLightIndex(int32_t part) {
    const Part* p = D().parts.Get(part);
    return p && D().lights.Has(p->light) ? p->light : KX_ERR;
}

// With a light index this sets the part's side of the link and nothing else; Kxi_SetLightParts
// sets both sides and derives the local pose as well. A negative index unlinks.
KXAPI int32_t Kxi_SetPartsLightIndex(int32_t part, int32_t light) {
    if (!D().parts.Has(part) || (light >= 0 && !D().lights.Has(light)))
        return KX_ERR;
    // The light's side goes first, while the part still tells which light it was, and only if that
    // light names this very part.
    if (light < 0)
        if (LightRec* l = D().lights.Mut(D().parts.Get(part)->light); l && l->part == part)
            l->part = -1;
    D().parts.Mut(part)->light = light < 0 ? -1 : light;
    return KX_OK;
}

KXAPI int32_t Kxi_GetLightPartsSwitch(int32_t part) {
    const Part* p = D().parts.Get(part);
    return p && D().lights.Has(p->light) ? p->lightSwitch : KX_ERR;
}

// The switch is remembered on the part even when it has no light; with a light, the light is
// switched at once.
KXAPI int32_t Kxi_SetLightPartsSwitch(int32_t part, int32_t on) {
    const Part* p = D().parts.Get(part);
    if (!p)
        return KX_ERR;
    D().parts.Mut(part)->lightSwitch = on ? 1 : 0;
    if (D().lights.Has(p->light))
        Switch(p->light, on ? 1 : 0);
    return KX_OK;
}

KXAPI int32_t Kxi_GetPartsLightStatus(void) {
    return S().partsLightStatus;
}

KXAPI int32_t Kxi_SetPartsLightStatus(int32_t on) {
    S().partsLightStatus = on ? 1 : 0;
    return KX_OK;
}

// The reverse of PlacePartLight: takes the light's world pose into the part's frame. For a part
// moved by (1000, 0, 0), a light at (1500, 0, 2000) is stored at (500, 0, 2000).
KXAPI int32_t Kxi_CalcPartsLightOffsetLocal(int32_t part) {
    const Part* p = D().parts.Get(part);
    if (!p || !D().lights.Has(p->light))
        return KX_ERR;
    KxLightRecord r = Rec(*D().lights.Get(p->light));
    Mat4 inv;
    // A part matrix without an inverse, such as one with a zero scale, has no local pose to offer;
    // the old one stays because nothing has been written yet.
    if (!Invert(WorldMatrix(part), inv))
        return KX_ERR;
    Part* q = D().parts.Mut(part);
    q->extras.Edit().lightLocal = TransformPoint(Loc(r), inv);
    q->extras.Edit().lightLocalDir = Normalized(TransformVector(Dir(r), inv));
    return KX_OK;
}

// Call this after parts have moved: it carries each linked light along with its part. If two parts
// name the same light, the one with the higher index is placed last and decides the pose.
KXAPI int32_t Kxi_SortPartsLight(int32_t) {
    for (int32_t i = 0; i < D().parts.Limit(); ++i)
        if (const Part* p = D().parts.Get(i); p && D().lights.Has(p->light))
            PlacePartLight(i);
    return KX_OK;
}

// The parts the light part lights are forgotten; its own light stays (Kxi_SetPartsLightIndex
// with -1 takes that away).
KXAPI int32_t Kxi_ClearLightPartsLink(int32_t part) {
    const Part* p = D().parts.Get(part);
    if (!p)
        return KX_ERR;
    if (!p->extras->effectiveLightParts.empty())
        D().parts.Mut(part)->extras.Edit().effectiveLightParts.clear();
    return KX_OK;
}

KXAPI int32_t Kxi_GetPartsLightDirection(int32_t part, KxVec3* direction) {
    const Part* p = D().parts.Get(part);
    if (!p || !direction)
        return KX_ERR;
    OutPlain(p->extras->lightLocalDir, direction);
    return KX_OK;
}

KXAPI int32_t Kxi_SetPartsLightDirection(int32_t part, float elevation, float heading,
                                         KxVec3* direction) {
    Part* p = D().parts.Has(part) ? D().parts.Mut(part) : nullptr;
    if (!p || !Finite({elevation, heading}))
        return KX_ERR;
    p->extras.Edit().lightElevation = elevation;
    p->extras.Edit().lightHeading = heading;
    // The angles name where the light comes from, as in a light record: it shines the other way.
    p->extras.Edit().lightLocalDir = FromAngles(-double(elevation), double(heading) + 180);
    OutPlain(p->extras->lightLocalDir, direction);
    // Without a light this does nothing; the angles and direction stay stored in the part for
    // later.
    PlacePartLight(part);
    return KX_OK;
}

KXAPI int32_t Kxi_GetPartsLightLocation(int32_t part, KxVec3* location) {
    const Part* p = D().parts.Get(part);
    if (!p || !location)
        return KX_ERR;
    OutV(p->extras->lightLocal, location);
    return KX_OK;
}

KXAPI int32_t Kxi_SetPartsLightLocation(int32_t part, const KxVec3* location) {
    if (!D().parts.Has(part) || !location || !Finite({location}))
        return KX_ERR;
    D().parts.Mut(part)->extras.Edit().lightLocal = InV(location);
    PlacePartLight(part);
    return KX_OK;
}

KXAPI int32_t Kxi_SetPartsLightEffectLayer(int32_t part, int32_t layer) {
    if (!D().parts.Has(part))
        return KX_ERR;
    D().parts.Mut(part)->lightEffectLayer = layer;
    return KX_OK;
}

// The list is kept on the light part and holds the parts it lights, each once. LinkedLightParts
// searches these lists. Note that the arguments come in the other order in Kxi_AddLightRefParts.
KXAPI int32_t Kxi_AddEffectiveLightParts(int32_t part, int32_t lightPart) {
    if (!D().parts.Has(part) || !D().parts.Has(lightPart))
        return KX_ERR;
    auto& v = D().parts.Mut(lightPart)->extras.Edit().effectiveLightParts;
    if (std::find(v.begin(), v.end(), part) == v.end())
        v.push_back(part);
    return KX_OK;
}

// These references belong to the light itself, so the light part must have a light at this moment.
KXAPI int32_t Kxi_AddLightRefParts(int32_t lightPart, int32_t part) {
    const Part* lp = D().parts.Get(lightPart);
    if (!lp || !D().parts.Has(part))
        return KX_ERR;
    if (LightRec* l = D().lights.Mut(lp->light)) {
        if (std::find(l->refParts.begin(), l->refParts.end(), part) == l->refParts.end())
            l->refParts.push_back(part);
        return KX_OK;
    }
    return KX_ERR;
}

// Empties both lists, the one on the part and the one on its light, but keeps the link between the
// two.
KXAPI int32_t Kxi_ClearLightRefParts(int32_t lightPart) {
    const Part* lp = D().parts.Get(lightPart);
    if (!lp)
        return KX_ERR;
    if (!lp->extras->effectiveLightParts.empty())
        D().parts.Mut(lightPart)->extras.Edit().effectiveLightParts.clear();
    if (LightRec* l = D().lights.Mut(lp->light))
        l->refParts.clear();
    return KX_OK;
}

// The light parts that light a part: those of its branch and those that name it.
static std::vector<int32_t> LinkedLightParts(int32_t part) {
    std::vector<int32_t> ids, out;
    CollectSubtree(part, ids);
    for (int32_t id : ids)
        if (D().lights.Has(D().parts.Get(id)->light))
            out.push_back(id);
    // The second pass looks outside the branch. Light parts already found are skipped, so one that
    // is both in the branch and names the part is listed once.
    for (int32_t i = 0; i < D().parts.Limit(); ++i) {
        const Part* p = D().parts.Get(i);
        if (!p || !D().lights.Has(p->light) || std::find(out.begin(), out.end(), i) != out.end())
            continue;
        auto& e = p->extras->effectiveLightParts;
        if (std::find(e.begin(), e.end(), part) != e.end())
            out.push_back(i);
    }
    return out;
}

// Fills four integers per light part: light part, lit part, light index and switch. A count of 2
// therefore needs room for 8 integers. Entries beyond `count` are dropped and the number written
// is returned.
KXAPI int32_t Kxi_GetLinkedPartsLightList(int32_t part, int32_t, int32_t* records, int32_t count) {
    if (!D().parts.Has(part) || !records || count < 0)
        return KX_ERR;
    auto lp = LinkedLightParts(part);
    int32_t n = std::min<int32_t>(count, (int32_t)lp.size());
    for (int32_t i = 0; i < n; ++i) {
        const Part* p = D().parts.Get(lp[i]);
        records[4 * i] = lp[i];
        records[4 * i + 1] = part;
        records[4 * i + 2] = p->light;
        records[4 * i + 3] = p->lightSwitch;
    }
    return n > 0 ? n : 0;
}

// Gives the number of records, not of integers, that Kxi_GetLinkedPartsLightList would need room
// for.
KXAPI int32_t Kxi_GetLinkedPartsLightListNum(int32_t part, int32_t* count, int32_t* reserved) {
    if (!D().parts.Has(part))
        return KX_ERR;
    Put(count, (int32_t)LinkedLightParts(part).size());
    Put(reserved, 0);
    return KX_OK;
}
