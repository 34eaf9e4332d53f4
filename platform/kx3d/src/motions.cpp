// Part motions on the engine clock, motion routes, mid-way display, sound slots and the
// actions of walk paths.
#include "views.h"

#include "render/settings.h"

#include "kx3d/kx3d.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

using namespace kx;

namespace {

// A motion counts only while its model exists, so one left under a deleted model reads as null
// here.
const Motion* MotionOf(int32_t model) {
    return D().models.Has(model) ? D().motions.Get(model) : nullptr;
}
// Asks through MotionOf first, so Mut runs only when there is a motion to change, and null comes
// back in the same cases.
Motion* MutMotion(int32_t model) {
    return MotionOf(model) ? D().motions.Mut(model) : nullptr;
}
// Goes from part to model to motion. A non-null result has at least one key, which Advance and
// Start rely on; a missing part, a missing motion and a motion without keys all give null.
const Motion* PartMotion(int32_t part) {
    const Part* p = D().parts.Get(part);
    const Motion* m = p ? MotionOf(p->model) : nullptr;
    return m && !m->keys.empty() ? m : nullptr;
}

double LastTime(const Motion& m) {
    return m.keys.empty() ? 0 : m.keys.back().time;
}

// The motion's own time at time t since its start (see the table of the header).
double MotionTime(const Motion& m, double t) {
    // The last key's time is the length T of one pass. With T or t at zero or below the motion
    // stands at 0, which also keeps fmod from dividing by zero.
    double T = LastTime(m);
    if (T <= 0 || t <= 0)
        return 0;
    int32_t n = m.loops;
    switch (m.type) {
    case 2: {
        // Type 2 runs to the end and back, so a loop takes 2 * T. With T = 4, t = 5 gives c = 5
        // and a motion time of 8 - 5 = 3; with one loop it rests at 0 from t = 8 on.
        if (n > 0 && t >= n * 2 * T)
            return 0;
        double c = std::fmod(t, 2 * T);
        return c <= T ? c : 2 * T - c;
    }
    case 3:
        // Type 3 rests at its end once the loops are used up. With T = 4 and two loops, t = 8
        // gives 4, where fmod alone would give 0.
        return n > 0 && t >= n * T ? T : std::fmod(t, T);
    default:
        return n > 0 && t >= n * T ? 0 : std::fmod(t, T);
    }
}

// Length of one run, or infinity for a motion that runs until stopped.
double RunLength(const Motion& m, bool back) {
    // A run back is a single pass of T whatever the loop count. Forward, T = 4 with three loops
    // lasts 12, or 24 for type 2; a loop count of 0 has no end.
    double T = LastTime(m);
    if (back)
        return T;
    if (m.loops <= 0)
        return INFINITY;
    return m.loops * T * (m.type == 2 ? 2 : 1);
}

// Blends linearly between the two keys around t and holds the first or last key outside them. It
// takes the first key whose time is not before t, so it counts on key times that do not decrease
// along the list.
MotionKey KeyAt(const Motion& m, double t) {
    const auto& k = m.keys;
    if (k.empty())
        return {};
    if (t <= k.front().time)
        return k.front();
    for (size_t i = 0; i + 1 < k.size(); ++i) {
        if (t <= k[i + 1].time) {
            double span = k[i + 1].time - k[i].time;
            // Keys at 2 and 10 with t = 4 give u = 0.25, a quarter of the way to the later key.
            // Two keys at the same time have no span, so the later one is taken instead of
            // dividing by zero.
            double u = span > 0 ? (t - k[i].time) / span : 1;
            MotionKey r;
            r.time = t;
            r.pos = k[i].pos * (1 - u) + k[i + 1].pos * u;
            r.rot = k[i].rot * (1 - u) + k[i + 1].rot * u;
            r.size = k[i].size * (1 - u) + k[i + 1].size * u;
            return r;
        }
    }
    return k.back();
}

// A played motion moves its part in the pictures: a kept picture of the scene is old.
void PoseChanged() {
    ++PictureGeneration();
}

// Brings a running motion up to the clock.
void Advance(int32_t part, RunningMotion& r) {
    const Motion* m = PartMotion(part);
    if (!m || !r.running)
        return;
    // Kept so that the picture generation moves on only when the shown time really changes; a
    // motion at rest leaves kept pictures valid.
    const double shown = r.shownTime;
    double e = VS().clock - r.start;
    if (e >= RunLength(*m, r.back)) {
        r.running = false;
        // The end pose comes from MotionTime at the full run length: T for type 3, 0 for the other
        // types. A run back ends at 0.
        r.shownTime = r.back ? 0 : MotionTime(*m, RunLength(*m, false));
        // Status 2 means standing at the end, which only a forward run of type 3 reaches. Start
        // reads it to decide whether the next run goes back.
        r.status = !r.back && m->type == 3 ? 2 : 0;
    } else {
        // The elapsed time is held at 0 or more, so a clock set before the start shows the first
        // pose of the run. A run back counts down from T: with T = 4, one unit after the start
        // shows time 3.
        r.shownTime =
            r.back ? LastTime(*m) - std::max(e, 0.0) : MotionTime(*m, std::max(e, 0.0));
    }
    if (r.shownTime != shown)
        PoseChanged();
}

// A running motion stops where it stands and starts afresh at the next start.
void Halt(RunningMotion& r) {
    // Only a running motion is reset. One that has already finished keeps its status, so a type 3
    // motion at its end still runs back at the next start.
    if (r.running) {
        r.running = false;
        r.status = 0;
    }
}

void AdvanceAll() {
    for (auto& [part, r] : VS().motions)
        Advance(part, r);
}

const std::vector<int32_t>* RoutesOf(int32_t part) {
    const PartAnimation* a = D().animations.Get(part);
    return a ? &a->routes : nullptr;
}

// True when `to` can be reached from `from` along routes.
bool Reaches(int32_t from, int32_t to, std::set<int32_t>& seen) {
    // Depth-first search in which `seen` keeps a part from being visited twice, so it ends even if
    // the routes form a ring. A part reaches itself, without any route.
    if (from == to)
        return true;
    if (!seen.insert(from).second)
        return false;
    if (const auto* r = RoutesOf(from))
        for (int32_t next : *r)
            if (Reaches(next, to, seen))
                return true;
    return false;
}

// Starts the part's own motion and then everything along its routes. A part without a motion still
// passes the start on, and `started` lets a part reached by two routes start once. True when at
// least one motion started.
bool Start(int32_t part, std::set<int32_t>& started) {
    if (!started.insert(part).second)
        return false;
    bool any = false;
    if (const Motion* m = PartMotion(part)) {
        // Must be asked before the next line, because operator[] adds the entry.
        const bool first = !VS().motions.count(part);
        RunningMotion& r = VS().motions[part];
        // From here on the motion's offset applies to the part, even if its shown time stays the
        // same, so Advance alone would not notice the change of pose.
        if (first || r.neglected)
            PoseChanged();
        r.neglected = false;
        // Brings the status up to date before it is read: a type 3 motion that ran out since the
        // last update has status 2 only after this call.
        Advance(part, r);
        // Type 3 alternates: a start from the end runs back, and the one after that runs forward.
        // A start in mid-run goes forward from the beginning.
        r.back = !r.running && r.status == 2 && m->type == 3;
        r.running = true;
        r.start = VS().clock;
        r.status = 1;
        any = true;
    }
    if (const auto* routes = RoutesOf(part)) {
        std::vector<int32_t> copy = *routes;
        // Start stands on the left of || so that it is called for each route even after one has
        // succeeded.
        for (int32_t p : copy)
            any = Start(p, started) || any;
    }
    return any;
}

} // namespace

namespace kx {
void AdvanceMotions() {
    AdvanceAll();
}

// Takes the time since a start and folds it by type and loops, independent of any running motion.
// On false the three outputs are left untouched.
bool MotionOffsetAt(int32_t model, double t, Vec3& pos, Vec3& rot, Vec3& size) {
    const Motion* m = MotionOf(model);
    if (!m || m->keys.empty())
        return false;
    const MotionKey k = KeyAt(*m, MotionTime(*m, t));
    pos = k.pos;
    rot = k.rot;
    size = k.size;
    return true;
}

// Reads the pose as last advanced and does not move the motion itself, so AdvanceMotions has to
// run first for the current clock. shownTime is already the motion's own time; folding it again
// could turn the end T into 0. False for a part that was not started or is neglected.
bool PlayedMotionOffset(int32_t part, Vec3& pos, Vec3& rot, Vec3& size) {
    const auto it = VS().motions.find(part);
    const Motion* m = it == VS().motions.end() || it->second.neglected ? nullptr : PartMotion(part);
    if (!m)
        return false;
    const MotionKey k = KeyAt(*m, it->second.shownTime);
    pos = k.pos;
    rot = k.rot;
    size = k.size;
    return true;
}
} // namespace kx

// A model that already has a motion keeps it unchanged, and the call still succeeds.
KXAPI int32_t Kxi_CreateNewAction(int32_t model) {
    if (!D().models.Has(model))
        return KX_ERR;
    if (!D().motions.Has(model))
        D().motions.Put(model, Motion{});
    return KX_OK;
}

KXAPI int32_t Kxi_DeleteAction(int32_t model) {
    if (!MotionOf(model))
        return KX_ERR;
    D().motions.Erase(model);
    return KX_OK;
}

// Returns 0 when the model has a motion and 1 when it has none.
KXAPI int32_t Kxi_CheckAction(int32_t model) {
    if (!D().models.Has(model))
        return KX_ERR;
    return MotionOf(model) ? 0 : 1;
}

KXAPI int32_t Kxi_GetActionNum(int32_t model) {
    const Motion* m = MotionOf(model);
    return m ? (int32_t)m->keys.size() : KX_ERR;
}

// Added keys are copies of the last one, including its time: growing keys at 0 and 5 to four gives
// 0, 5, 5, 5. KeyAt copes with the equal times until the caller sets them.
KXAPI int32_t Kxi_SetActionNum(int32_t model, int32_t count) {
    Motion* m = MutMotion(model);
    if (!m || count < 0 || count > 100000)
        return KX_ERR;
    MotionKey fill = m->keys.empty() ? MotionKey{} : m->keys.back();
    m->keys.resize(count, fill);
    return KX_OK;
}

KXAPI int32_t Kxi_GetActionOffset(int32_t model, int32_t index, float* time, KxVec3* position,
                                  KxVec3* rotation, KxVec3* size) {
    const Motion* m = MotionOf(model);
    if (!m || index < 0 || index >= (int32_t)m->keys.size())
        return KX_ERR;
    const MotionKey& k = m->keys[index];
    Put(time, k.time);
    // The position passes through OutV, while rotation and size go out through OutPlain;
    // Kxi_SetActionOffset mirrors this with InV and ToV.
    OutV(k.pos, position);
    OutPlain(k.rot, rotation);
    OutPlain(k.size, size);
    return KX_OK;
}

KXAPI int32_t Kxi_SetActionOffset(int32_t model, int32_t index, float time,
                                  const KxVec3* position, const KxVec3* rotation,
                                  const KxVec3* size) {
    const Motion* cm = MotionOf(model);
    // Everything is checked before the first write, so a refused call leaves the key as it was.
    // Writing the test as !(time >= 0) also turns away NaN.
    if (!cm || index < 0 || index >= (int32_t)cm->keys.size() || !(time >= 0) || !Finite({time}) ||
        !Finite({position, rotation, size}))
        return KX_ERR;
    MotionKey& k = MutMotion(model)->keys[index];
    k.time = time;
    // A null pointer leaves that component of the key unchanged.
    if (position)
        k.pos = InV(position);
    if (rotation)
        k.rot = ToV(rotation);
    if (size)
        k.size = ToV(size);
    return KX_OK;
}

KXAPI int32_t Kxi_GetActionOffsetByTime(int32_t model, double t, KxVec3* position,
                                        KxVec3* rotation, KxVec3* size) {
    const Motion* m = MotionOf(model);
    if (!m || m->keys.empty())
        return KX_ERR;
    MotionKey k = KeyAt(*m, MotionTime(*m, t));
    OutV(k.pos, position);
    OutPlain(k.rot, rotation);
    OutPlain(k.size, size);
    return KX_OK;
}

KXAPI int32_t Kxi_GetActionType(int32_t model, int32_t* type, int32_t* loops) {
    const Motion* m = MotionOf(model);
    if (!m)
        return KX_ERR;
    Put(type, m->type);
    Put(loops, m->loops);
    return m->type;
}

// A loop count of 0 makes the motion run until it is stopped.
KXAPI int32_t Kxi_SetActionType(int32_t model, int32_t type, int32_t loops) {
    Motion* m = MutMotion(model);
    if (!m || type < 1 || type > 3 || loops < 0)
        return KX_ERR;
    m->type = type;
    m->loops = loops;
    return KX_OK;
}

KXAPI int32_t Kxi_GetActionStatus(int32_t part) {
    if (!PartMotion(part))
        return KX_ERR;
    auto it = VS().motions.find(part);
    if (it == VS().motions.end())
        return 0;
    // Advances first, so the answer fits the current clock: 0 at rest, 1 running, 2 standing at
    // the end of type 3.
    Advance(part, it->second);
    return it->second.status;
}

KXAPI int32_t Kxi_QueAction(int32_t part) {
    std::set<int32_t> started;
    return Start(part, started) ? KX_OK : KX_ERR;
}

KXAPI int32_t Kxi_StopAction(int32_t part) {
    // Part 0 stands for all motions. Advancing before halting lets a motion whose run is already
    // over settle into its end status instead of being reset to 0.
    for (auto& [p, r] : VS().motions)
        if (part == 0 || p == part) {
            Advance(p, r);
            Halt(r);
        }
    return KX_OK;
}

KXAPI int32_t Kxi_NeglectActionOffset(int32_t part) {
    // The part stands at its own offset again, which the caller then sets as it sees fit. The
    // motion keeps where it stands: one at its end is still at its end for the next start.
    if (auto it = VS().motions.find(part); it != VS().motions.end()) {
        RunningMotion& r = it->second;
        Advance(part, r);
        Halt(r);
        if (!r.neglected) {
            r.neglected = true;
            PoseChanged();
        }
    }
    return D().parts.Has(part) ? KX_OK : KX_ERR;
}

KXAPI int32_t Kxi_GetSound(int32_t model, int32_t slot, int32_t* number, char* path) {
    const Motion* m = MotionOf(model);
    if (!m || slot < 0 || slot > 3)
        return KX_ERR;
    // The number is the slot itself, or -1 when the slot holds no path.
    Put(number, m->sounds[slot].empty() ? -1 : slot);
    if (path)
        PutText(path, m->sounds[slot]);
    return KX_OK;
}

KXAPI int32_t Kxi_SetSound(int32_t model, int32_t slot, int32_t, const char* path) {
    if (!MotionOf(model) || slot < 0 || slot > 3)
        return KX_ERR;
    MutMotion(model)->sounds[slot] = InText(path);
    return KX_OK;
}

KXAPI int32_t Kxi_GetSoundSwitch(int32_t model) {
    const Motion* m = MotionOf(model);
    return m ? m->soundSwitch : KX_ERR;
}

KXAPI int32_t Kxi_SetSoundSwitch(int32_t model, int32_t on) {
    Motion* m = MutMotion(model);
    if (!m)
        return KX_ERR;
    m->soundSwitch = on;
    return KX_OK;
}

KXAPI int32_t Kxi_PlaySound(const char* path, int32_t) {
    if (!path || !*path)
        return KX_ERR;
    std::ifstream f(path, std::ios::binary);
    return f.good() ? KX_OK : KX_ERR;
}

KXAPI int32_t Kxi_addActionRoute(int32_t owner, int32_t part) {
    // Refusing a route that would close a ring keeps the routes free of loops. With routes 1 to 2
    // and 2 to 3, adding 3 to 1 is refused, as is a route from a part to itself.
    if (!D().parts.Has(owner) || !D().parts.Has(part) || Kxi_checkLoopActionRoute(owner, part))
        return KX_ERR;
    if (!D().animations.Has(owner))
        D().animations.Put(owner, PartAnimation{});
    D().animations.Mut(owner)->routes.push_back(part);
    return KX_OK;
}

KXAPI int32_t Kxi_clearActionRoute(int32_t owner) {
    if (!D().parts.Has(owner))
        return KX_ERR;
    if (const PartAnimation* a = D().animations.Get(owner); a && !a->routes.empty())
        D().animations.Mut(owner)->routes.clear();
    return KX_OK;
}

// Searches from the part to the owner, against the direction of the new route: if the owner is
// already reachable, the route would complete a loop.
KXAPI int32_t Kxi_checkLoopActionRoute(int32_t owner, int32_t part) {
    std::set<int32_t> seen;
    return Reaches(part, owner, seen) ? 1 : 0;
}

KXAPI int32_t Kxi_GetActionRoute(int32_t owner, int32_t index) {
    const auto* r = RoutesOf(owner);
    if (!r || index < 0 || index >= (int32_t)r->size())
        return KX_ERR;
    return (*r)[index];
}

KXAPI int32_t Kxi_GetActionRouteNum(int32_t owner) {
    if (!D().parts.Has(owner))
        return KX_ERR;
    const auto* r = RoutesOf(owner);
    return r ? (int32_t)r->size() : 0;
}

KXAPI int32_t Kxi_GetEnableActionView(int32_t part) {
    const Part* p = D().parts.Get(part);
    return p ? p->actionViewEnabled : 0;
}

KXAPI int32_t Kxi_SetEnableActionView(int32_t part, int32_t on) {
    const Part* p = D().parts.Get(part);
    if (!p)
        return KX_ERR;
    // Compares the value as 0 or 1, so switching on with another non-zero number does not cause a
    // needless redraw.
    if (p->actionViewEnabled != (on ? 1 : 0)) {
        D().parts.Mut(part)->actionViewEnabled = on ? 1 : 0;
        render::Touch(); // the part is drawn in another pose
    }
    return KX_OK;
}

KXAPI int32_t Kxi_SwitchActionView(int32_t part, int32_t on, int32_t) {
    VS().switchActionView[part] = on ? 1 : 0;
    return KX_OK;
}

KXAPI double Kxi_GetActionViewTime(int32_t part) {
    const Part* p = D().parts.Get(part);
    return p ? p->actionViewTime : -1;
}

KXAPI int32_t Kxi_SetActionViewTime(int32_t part, double t) {
    const Part* p = D().parts.Get(part);
    if (!p)
        return KX_ERR;
    if (p->actionViewTime != t) {
        D().parts.Mut(part)->actionViewTime = t;
        render::Touch();
    }
    return KX_OK;
}

KXAPI int32_t Kxi_CreatePathAction(int32_t path) {
    ViewList* l = MutLead(path);
    if (!l)
        return KX_ERR;
    // The time of -1 keeps a new action from coming due until it is set. It also differs from the
    // -2 of a deleted slot, so trimming in Kxi_DeletePathAction does not remove it.
    l->actions.push_back({-1, -1});
    return (int32_t)l->actions.size() - 1;
}

KXAPI int32_t Kxi_SetPathAction(int32_t path, int32_t index, double time, int32_t part) {
    const ViewList* l = GetLead(path);
    if (!l || index < 0 || index >= (int32_t)l->actions.size())
        return KX_ERR;
    MutLead(path)->actions[index] = {time, part};
    return KX_OK;
}

KXAPI int32_t Kxi_GetPathAction(int32_t path, int32_t index, double* time, int32_t* part) {
    const ViewList* l = GetLead(path);
    if (!l || index < 0 || index >= (int32_t)l->actions.size())
        return KX_ERR;
    Put(time, l->actions[index].time);
    Put(part, l->actions[index].part);
    return KX_OK;
}

KXAPI int32_t Kxi_GetPathActionNum(int32_t path) {
    const ViewList* l = GetLead(path);
    return l ? (int32_t)l->actions.size() : KX_ERR;
}

KXAPI int32_t Kxi_DeletePathAction(int32_t path, int32_t index) {
    const ViewList* l = GetLead(path);
    if (!l || index < 0 || index >= (int32_t)l->actions.size())
        return KX_ERR;
    // Callers keep the indices of the other actions (the timeline's working lists), so a
    // deleted action leaves an empty slot (part -1, which nothing starts or lists); empty
    // slots (time -2) at the end are dropped.
    auto& a = MutLead(path)->actions;
    a[index] = {-2, -1};
    // With three actions, deleting index 1 leaves a gap and index 2 in place; deleting index 2
    // then drops both slots and leaves one action.
    while (!a.empty() && a.back().part == -1 && a.back().time == -2)
        a.pop_back();
    return KX_OK;
}

KXAPI int32_t Kxi_SetupPathAction(int32_t path) {
    if (!GetLead(path))
        return KX_ERR;
    // Minus infinity lets an action at time 0 come due on the next call, since the test there is
    // strictly greater than the last time handled.
    VS().pathActionDone[path] = -INFINITY;
    return KX_OK;
}

// Starts the actions later than the last handled time and up to t. After a call at 2, a call at 5
// fires an action at 5 but not the one at 2, so successive calls fire each time once.
KXAPI int32_t Kxi_DealWithPathAction(int32_t path, double t) {
    const ViewList* l = GetLead(path);
    if (!l)
        return KX_ERR;
    auto it = VS().pathActionDone.find(path);
    double from = it == VS().pathActionDone.end() ? -INFINITY : it->second;
    if (t < from)
        from = -INFINITY; // the play started over
    std::vector<PathAction> due;
    for (const PathAction& a : l->actions)
        if (a.time >= 0 && a.time > from && a.time <= t && D().parts.Has(a.part))
            due.push_back(a);
    // The list is in order of creation, so due actions are sorted by time; the stable sort keeps
    // list order among equal times.
    std::stable_sort(due.begin(), due.end(),
                     [](const PathAction& a, const PathAction& b) { return a.time < b.time; });
    int32_t fired = 0;
    // Counts only actions that set a motion going on the part or along its routes.
    for (const PathAction& a : due)
        fired += Kxi_QueAction(a.part) == KX_OK ? 1 : 0;
    VS().pathActionDone[path] = t;
    return fired;
}

KXAPI int32_t Kxi_DeleteNonPartsID_inLead(int32_t path) {
    // A path below 2 means all view lists, whose ids are walked from 2 up.
    for (int32_t id = 2; id < D().views.Limit(); ++id) {
        const ViewList* l = GetLead(id);
        if (!l || (path >= 2 && id != path))
            continue;
        // Looks through the list read-only first, so MutLead is called only for lists that really
        // change.
        bool gone = std::any_of(l->actions.begin(), l->actions.end(), [](const PathAction& a) {
            return a.part >= 0 && !D().parts.Has(a.part);
        });
        if (!gone)
            continue;
        auto& a = MutLead(id)->actions;
        // Unlike Kxi_DeletePathAction this closes the gaps, so later actions move to lower
        // indices. Empty slots with part -1 stay.
        a.erase(std::remove_if(a.begin(), a.end(),
                               [](const PathAction& x) {
                                   return x.part >= 0 && !D().parts.Has(x.part);
                               }),
                a.end());
    }
    return KX_OK;
}
