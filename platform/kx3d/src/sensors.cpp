// Sensors of level parts: boxes that start, show or hide parts when the eye comes in.
#include "views.h"

#include "kx3d/kx3d.h"

#include <algorithm>
#include <cmath>

using namespace kx;

namespace {

// Keeps each part's list of sensor boxes and acts on parts when the eye enters one. The list lives
// in the part's animation record: reads go through SensorsOf and SensorAt, writes through
// MutSensors. Kxi_CheckSensor compares the eye with the world boxes and remembers inside or
// outside per part and list index in the view session. Calls that shift or reorder the list
// therefore drop those states through ForgetStates. Selection and define mode are view session
// state too, which SelectedSensorFrame reads.
const std::vector<Sensor>* SensorsOf(int32_t level) {
    const PartAnimation* a = D().parts.Has(level) ? D().animations.Get(level) : nullptr;
    return a ? &a->sensors : nullptr;
}
// Creates the animation record on the first write, so a part without one can take sensors. Null
// only when the part does not exist.
std::vector<Sensor>* MutSensors(int32_t level) {
    if (!D().parts.Has(level))
        return nullptr;
    if (!D().animations.Has(level))
        D().animations.Put(level, PartAnimation{});
    return &D().animations.Mut(level)->sensors;
}
// The bounds check for sensor indices in this file. The pointer goes into the list's vector, so it
// must not be kept across an insert or erase.
const Sensor* SensorAt(int32_t level, int32_t i) {
    const auto* s = SensorsOf(level);
    return s && i >= 0 && i < (int32_t)s->size() ? &(*s)[i] : nullptr;
}

// The extent is a full size around the centre. Its sign is dropped: centre 0 with extent -200
// gives -100 to 100, so lo stays below hi.
Box LocalBox(const Sensor& s) {
    Box b;
    Vec3 half{std::abs(s.extent.x) / 2, std::abs(s.extent.y) / 2, std::abs(s.extent.z) / 2};
    b.Add(s.centre - half);
    b.Add(s.centre + half);
    return b;
}

// Takes the box around the eight moved corners, because a turned box no longer has its extremes at
// lo and hi. The bits of i pick the corner: i = 5 is hi.x, lo.y, hi.z. The result is axis-aligned,
// so for a turned part it is larger than the sensor itself.
Box WorldBox(int32_t level, const Sensor& s) {
    Box l = LocalBox(s), w;
    Mat4 m = WorldMatrix(level);
    for (int i = 0; i < 8; ++i)
        w.Add(TransformPoint({(i & 1) ? l.hi.x : l.lo.x, (i & 2) ? l.hi.y : l.lo.y,
                              (i & 4) ? l.hi.z : l.lo.z},
                             m));
    return w;
}

// The faces count as inside.
bool Inside(const Box& b, const Vec3& p) {
    return p.x >= b.lo.x && p.x <= b.hi.x && p.y >= b.lo.y && p.y <= b.hi.y && p.z >= b.lo.z &&
           p.z <= b.hi.z;
}

// A null name, centre or extent keeps the value held. Event and target come by value and are
// stored unchecked; Kxi_CheckSensor sorts them out when the sensor fires.
void Write(Sensor& s, const char* name, const KxVec3* centre, const KxVec3* extent,
           int32_t event, int32_t target) {
    if (name)
        s.name = InText(name);
    if (centre)
        s.centre = InV(centre);
    if (extent)
        s.extent = InV(extent);
    s.event = event;
    s.target = target;
}

// Sensor states follow their sensors when the list changes order.
void ForgetStates(int32_t level) {
    // Keys are pairs of part and index, and an insert or erase shifts the indices behind it, so
    // the part's states go together. An eye already inside a box then counts as entering at the
    // next check.
    auto& m = VS().sensorInside;
    for (auto it = m.begin(); it != m.end();)
        it = it->first.first == level ? m.erase(it) : std::next(it);
}

} // namespace

namespace kx {
// Hands out the box in the part's own space with the placement beside it, so the frame keeps the
// part's turn, which WorldBox would flatten. A selected index that no longer exists gives false.
bool SelectedSensorFrame(Box& box, Mat4& world) {
    if (!VS().sensorDefineMode)
        return false;
    const int32_t level = S().currentParts;
    const Sensor* s = SensorAt(level, VS().selectedSensor);
    if (!s)
        return false;
    box = LocalBox(*s);
    world = WorldMatrix(level);
    return !box.Empty();
}
} // namespace kx

KXAPI int32_t Kxi_AddSensor(int32_t level, int32_t index, const char* name, const KxVec3* centre,
                            const KxVec3* extent, int32_t event, int32_t target) {
    auto* list = MutSensors(level);
    if (!list)
        return KX_ERR;
    Sensor s;
    Write(s, name, centre, extent, event, target);
    // Out-of-range positions are pulled in: with three sensors, 99 appends at 3 and -1 inserts at
    // 0. The position really used is returned.
    int32_t at = std::clamp(index, 0, (int32_t)list->size());
    list->insert(list->begin() + at, s);
    ForgetStates(level);
    return at;
}

KXAPI int32_t Kxi_GetSensor(int32_t level, int32_t index, char* name, KxVec3* centre,
                            KxVec3* extent, int32_t* event, int32_t* target) {
    const Sensor* s = SensorAt(level, index);
    if (!s)
        return KX_ERR;
    if (name)
        PutText(name, s->name);
    OutV(s->centre, centre);
    OutV(s->extent, extent);
    Put(event, s->event);
    Put(target, s->target);
    return KX_OK;
}

KXAPI int32_t Kxi_SetSensor(int32_t level, int32_t index, const char* name,
                            const KxVec3* centre, const KxVec3* extent, int32_t event,
                            int32_t target) {
    if (!SensorAt(level, index))
        return KX_ERR;
    // SensorAt has already proved that part, record and index exist. States are kept, since the
    // indices do not move: an eye that was inside and still is does not fire again.
    Write((*MutSensors(level))[index], name, centre, extent, event, target);
    return KX_OK;
}

KXAPI int32_t Kxi_DelSensor(int32_t level, int32_t index) {
    if (!SensorAt(level, index))
        return KX_ERR;
    auto* list = MutSensors(level);
    list->erase(list->begin() + index);
    ForgetStates(level);
    return KX_OK;
}

KXAPI int32_t Kxi_SwapSensor(int32_t level, int32_t a, int32_t b) {
    if (!SensorAt(level, a) || !SensorAt(level, b))
        return KX_ERR;
    auto* list = MutSensors(level);
    std::swap((*list)[a], (*list)[b]);
    ForgetStates(level);
    return KX_OK;
}

// Tells a missing part (KX_ERR) from a part without sensors (0).
KXAPI int32_t Kxi_GetSensorNum(int32_t level) {
    if (!D().parts.Has(level))
        return KX_ERR;
    const auto* s = SensorsOf(level);
    return s ? (int32_t)s->size() : 0;
}

KXAPI int32_t Kxi_GetSensorBoundary(int32_t level, int32_t index, int32_t which, KxVec3* corner) {
    const Sensor* s = SensorAt(level, index);
    if (!s || which < 0 || which > 1)
        return KX_ERR;
    Box b = WorldBox(level, *s);
    OutV(which == 0 ? b.lo : b.hi, corner);
    return KX_OK;
}

// Picks the sensor whose world box the ray enters first. The index is set to -1 up front, so a
// failed call leaves no stale choice behind.
KXAPI int32_t Kxi_SelectSensor(const KxVec3* origin, const KxVec3* direction, int32_t* index) {
    Put(index, -1);
    int32_t level = S().currentParts;
    const auto* list = SensorsOf(level);
    if (!list || !origin || !direction)
        return KX_ERR;
    Vec3 o = InV(origin), d = Normalized(ToV(direction));
    double best = INFINITY;
    int32_t found = -1;
    for (size_t i = 0; i < list->size(); ++i) {
        double t0;
        bool hit = RayBoxEntry(WorldBox(level, (*list)[i]), o, d, t0);
        // The strict comparison leaves the lower index in place when two boxes are entered at the
        // same distance.
        if (hit && t0 < best) {
            best = t0;
            found = (int32_t)i;
        }
    }
    if (found < 0)
        return KX_ERR;
    Put(index, found);
    return KX_OK;
}

// The index is stored unchecked; SelectedSensorFrame tests it against the current part when it is
// used.
KXAPI int32_t Kxi_SetSelectSensor(int32_t index) {
    VS().selectedSensor = index;
    return KX_OK;
}

KXAPI int32_t Kxi_SetSensorDefineMode(int32_t mode) {
    VS().sensorDefineMode = mode;
    return KX_OK;
}

// Fires on entering, not on being inside: an eye going out, in, in, out, in fires at the second
// and fifth call. Returns the number of sensors entered, including those whose event leads to no
// action.
KXAPI int32_t Kxi_CheckSensor(int32_t level, const KxVec3* eye, int32_t reset) {
    if (reset)
        ForgetStates(level);
    const auto* list = SensorsOf(level);
    if (!list || !eye)
        return list || D().parts.Has(level) ? 0 : KX_ERR;
    Vec3 e = InV(eye);
    // Holds copies and is acted on after the scan, so the actions do not depend on the list
    // staying as it was.
    std::vector<Sensor> fire;
    for (size_t i = 0; i < list->size(); ++i) {
        const Sensor& s = (*list)[i];
        bool in = Inside(WorldBox(level, s), e);
        // A missing state is created as false, so a first check with the eye already inside counts
        // as entering.
        bool& was = VS().sensorInside[{level, (int32_t)i}];
        if (in && !was)
            fire.push_back(s);
        was = in;
    }
    for (const Sensor& s : fire) {
        // A target of -1 is the part the sensor belongs to.
        const int32_t target = s.target == -1 ? level : s.target;
        if (s.event == 1 && target >= 0)
            Kxi_QueAction(target);
        else if ((s.event == 2 || s.event == 3) && D().parts.Has(target))
            Kxi_SetPartsDisp(target, s.event == 2 ? 1 : 0);
    }
    return (int32_t)fire.size();
}
