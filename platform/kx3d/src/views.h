// Camera and pane geometry shared by the view, picking, walking and motion modules.
#pragma once

#include "engine.h"

#include <optional>
#include <vector>

namespace kx {

struct PaneSize {
    int32_t w = 640, h = 480;
};

// Walker settings (millimetres).
struct Walker {
    int32_t collision = 0;
    int32_t kind = 1; // 1 on floors, 0 flying, -1 bird view
    double tall = 1500;
    double base = 0;
    double threshold = 300;
    float panTilt = 0, panTurn = 0;
};

// A motion that runs on a part: where it started on the clock and how it is to go on.
struct RunningMotion {
    double start = 0;
    bool running = false, back = false;
    double shownTime = 0; // time of the motion last applied to the part
    int32_t status = 0;   // 0 at the start, 1 running, 2 at the end
    // The part was placed by hand since: it shows its own offset, while the motion still stands
    // where it ended (a stop-after-motion motion at its end runs back when started again).
    bool neglected = false;
};

// View state that undo leaves alone: panes, orthographic centre and zoom, clipping, clock.
struct ViewSession {
    PaneSize pane[4];
    double unitFactor = 10; // millimetres per pixel of the orthographic panes
    Vec3 centre;
    int32_t otherSide[2] = {0, 0};
    int32_t clipMode = 0;
    double nearFixed = 100, farFixed = 100000;
    int32_t cameraMode = 0;
    float zoom[2] = {1, 1};
    std::map<int32_t, int32_t> nameCursor; // per name list
    std::optional<View> rotateBase, rotateLast;
    Walker walker;
    double clock = 0, displayTime = 0;
    int32_t currentLead = -1;
    std::map<int32_t, RunningMotion> motions; // by part
    std::map<int32_t, int32_t> switchActionView; // mid-way display shown, by part
    std::map<std::pair<int32_t, int32_t>, bool> sensorInside; // (level part, sensor)
    int32_t sensorDefineMode = 0, selectedSensor = -1;
    std::map<int32_t, double> pathActionDone; // time up to which a path's actions fired
};

ViewSession& VS();

// In sensor-define mode with a sensor selected: that sensor's box in the current level part's
// frame, which the handle pick and the handle box then use instead of the part selection.
bool SelectedSensorFrame(Box& box, Mat4& world);

// Camera frame: right, up and forward, with the bank applied.
struct Frame {
    Vec3 r, u, d;
};
Frame CameraFrame(const View& v);

View* MutView(int32_t list, int32_t index);
const View* GetView(int32_t list, int32_t index);
const View& Camera();
void SetCamera(const View& v); // keeps the camera's name when v has none

// Whole visible scene in world millimetres.
Box SceneBox();

// Pane mapping: pixel to world point and back (millimetres). For the orthographic panes the
// point's depth lies in front of the scene on the side the pick rays start from.
bool PaneToWorld(int32_t pane, double x, double y, Vec3& out);
bool WorldToPane(int32_t pane, const Vec3& p, double& x, double& y);

// The two in-plane axes and the depth axis (0 x, 1 y, 2 z) of an orthographic pane.
struct PaneAxes {
    int u, v, depth;
    double su; // +1 or -1: world direction of the pane's rightward axis
};
PaneAxes AxesOf(int32_t pane);
inline double& Axis(Vec3& p, int a) {
    return a == 0 ? p.x : a == 1 ? p.y : p.z;
}
inline double Axis(const Vec3& p, int a) {
    return a == 0 ? p.x : a == 1 ? p.y : p.z;
}

// The current walk path as the plan and elevations draw it: its key eye points joined in key
// order, straight for a straight path and through the curve's in-between points otherwise.
// Empty without a current walk path of two keys or more.
std::vector<Vec3> CurrentLeadLine();

// Rodrigues rotation of v about a unit axis by rad.
Vec3 RotateAbout(const Vec3& v, const Vec3& axis, double rad);

constexpr double kDeg = 3.14159265358979323846 / 180.0;

} // namespace kx

namespace kx {

// One ray hit: the part that holds the shape, the shape, its face group and polygon, the level
// part's child on the way and the distance along the unit direction.
struct RayHit {
    int32_t part = -1, model = -1, shape = -1, group = -1, poly = -1, child = -1;
    double dist = 0;
};

// What a ray cast leaves out: one part's branch, or one shape.
struct RaySkip {
    int32_t part = -1;
    int32_t model = -1, shape = -1;
};

// All hits of the ray from origin along dir (any length) through the level part's branch,
// nearest first, equal distances in the order of the walk over the part tree and of the
// shape's face groups and polygons; hidden parts are left out.
void CastRay(int32_t level, const Vec3& origin, const Vec3& dir, const RaySkip& skip,
             std::vector<RayHit>& hits);
// The first hit CastRay would list, if nearer than maxDist; or false.
bool NearestHit(int32_t level, const Vec3& origin, const Vec3& dir, const RaySkip& skip,
                RayHit& hit, double maxDist = 1e300);
// CastRay's hits found by testing every triangle with no tree: the reference the trees answer to.
void CastRayEveryTriangle(int32_t level, const Vec3& origin, const Vec3& dir,
                          const RaySkip& skip, std::vector<RayHit>& hits);
// The casts of a large model just opened or made again test the triangles of its shapes until
// their trees, made on helper threads, are ready: whether they are being made, and the wait
// until they are (and are in use).
bool PickTreesBeingMade();
void AwaitPickTrees();

} // namespace kx

namespace kx {
// A handle of the selection: where it is (world millimetres), its kind (1 size, 2 rotate,
// 3 move) and number, as Kxi_SelectHandle reports them.
struct HandleMark {
    Vec3 at;
    int32_t kind, number;
};
// The selection's box corners (bit 0 x, 1 y, 2 z high), its handles under the switches and
// the handle radius; false without a selection.
bool SelectionHandles(std::vector<HandleMark>& marks, Vec3 corners[8], double& radius);
// World centre of the selection's box; false without a selection.
bool SelectionCentre(Vec3& out);
// Orbit of a camera about a pivot, half a degree per pixel: dx > 0 circles clockwise seen from
// above, dy > 0 rises; the tilt stays within +-89 degrees.
void OrbitView(View& v, const Vec3& pivot, double dx, double dy);
// Where a ray enters a box (t >= 0), or false.
bool RayBoxEntry(const Box& b, const Vec3& o, const Vec3& d, double& t);
// Walk path lists (ids from 2).
ViewList* MutLead(int32_t path);
const ViewList* GetLead(int32_t path);
// Brings the running part motions up to the engine clock.
void AdvanceMotions();
// Moves the camera's eye by a horizontal (or, flying, free) offset under the walker's rules.
Vec3 WalkerMove(const Vec3& eye, const Vec3& move);
} // namespace kx
