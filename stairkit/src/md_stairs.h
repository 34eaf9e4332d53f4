// The base of the six stair shape classes: the sizes, placement and member switches of one stairs,
// the part it creates, and the solid builders that place a 2D polygon in an axis plane of the
// stairs' local frame (x across the first flight, y along its run, z up), sweep it into a closed
// solid and store its faces. The mirror flag is applied here, by the builders, and nowhere else:
// the shape classes describe every member unmirrored.
#pragma once

#include <cstdint>
#include <vector>

#include "links.h"
#include "records.h"

namespace stairkit {

struct Pt2 {
    double u = 0.0;
    double v = 0.0;
};
using Poly = std::vector<Pt2>;

// Material keys and face names of the members.
inline constexpr std::int32_t kKeyTread = 22;
inline constexpr std::int32_t kKeyMember = 23;
inline constexpr std::int32_t kKeyRiser = 24;
inline constexpr const char* kNameTread = "階段踏み面";
inline constexpr const char* kNameRiser = "階段蹴込板";
inline constexpr const char* kNameSide = "階段手すり(側桁)";
inline constexpr const char* kNameFrame = "階段フレーム";
inline constexpr const char* kNamePanel = "階段パネル";

// Turns p counter-clockwise by angle (radians) about (cx, cy).
Pt2 RotatePoint(Pt2 p, double angle, double cx, double cy);
// The 35-thick round rail as an octagon whose lowest point is (17.5, z0).
Poly HandrailSection(double z0);

// One frame piece of a balustrade: the outline of the wall it replaces, extruded across
// [r0, r1] in x (side pieces) or y (front pieces), with its openings and, for a frame without
// panels, its mid-rails.
struct Opening {
    double start, bottomStart, end, bottomEnd; // along the piece, lower edge at both ends
    double topStart, topEnd;
    double inset;    // of the panel from the lower edge
    double topInset; // of the panel from the upper edge
};
struct MidRail {
    double start, zStart, end, zEnd; // the rail's lower edge lies 225 above this line
};
struct BalustradePiece {
    bool side = true;
    bool outer = true;
    double r0 = 0.0, r1 = 0.0;
    Poly outline;
    bool plain = false; // a flight of one riser: a band without openings or panels
    std::vector<Opening> openings;
    std::vector<MidRail> midRails;
};
// A 30-thick wall along one side of a flight or landing: a side piece is swept across [r0, r1]
// in x, a front piece across [r0, r1] in y. Outer pieces follow the A switches.
struct WallPiece {
    bool side = true;
    bool outer = true;
    double r0 = 0.0, r1 = 0.0;
    Poly outline;
};
// A landing's wall as a frame piece. steps: 0 a level wall, with one opening from start to end;
// 1 a wall stepped up once at q whose upper segment stays solid (one opening from start to q);
// 2 a wall stepped at q with an opening on each segment: start to qIn on the lower level, qOut
// to end on the upper one, both topped 800 above the lower level.
BalustradePiece LandingPiece(const WallPiece& w, int steps, double start, double end, double q,
                             double qIn, double qOut, double riser);
// A flight's wall as a frame piece: plain for a single riser, else with an opening per three
// treads, the post lines at postOrigin + dir b going, panels inset 80 / pitchCos.
BalustradePiece FlightPiece(const WallPiece& w, int risers, double postOrigin, double going,
                            double dir, double lastEnd, double pitchCos);
// The openings of a flight piece: treads grouped by three from the post lines post(b); the first
// starts at firstStart, the last ends at lastEnd; dir is +1 or -1 along the walking direction.
// The lower edge is the line through the outline's first two vertices.
template <typename PostLine>
std::vector<Opening> FlightOpenings(int risers, double firstStart, double lastEnd, double dir,
                                    PostLine post, Pt2 lower0, Pt2 lower1, double inset);
// A mid-rail along the lower edge of a flight piece.
MidRail FlightMidRail(const Poly& outline);

// One flag byte per vertex of a result polygon from its edge-flag byte: bit j for edge j, so
// the edges from the ninth on get 0.
std::vector<std::uint8_t> EdgeFlagsOf(std::uint8_t bits, std::size_t vertices);

class mdStairs {
public:
    mdStairs(Handle object, const StairsInfo& info);
    mdStairs(const StairsInfo& info, const PreviewOptions& options);
    virtual ~mdStairs() = default;
    mdStairs(const mdStairs&) = delete;
    mdStairs& operator=(const mdStairs&) = delete;

    // False when the record holds a block count that no stairs reaches: nothing is built then,
    // as for an unknown shape.
    bool Buildable() const { return !refused; }
    virtual void BuildUp(Handle, const StairsInfo&) {}
    virtual std::int32_t AddStairsParts(Handle object, const StairsInfo& info, double z);

    virtual void AddPlanPrism(Handle h, const StairsInfo& info, const Poly& poly, double z0,
                              double z1, std::int32_t key, const char* name);
    virtual void AddSidePrism(Handle h, const StairsInfo& info, const Poly& poly, double x0,
                              double x1, std::int32_t key, const char* name);
    virtual void AddFrontPrism(Handle h, const StairsInfo& info, const Poly& poly, double y0,
                               double y1, std::int32_t key, const char* name);
    virtual void AddRisingBarY(Handle h, const StairsInfo& info, const Poly& poly, double dx,
                               double y, double run, double rise, std::int32_t key,
                               const char* name);
    virtual void AddFallingBarY(Handle h, const StairsInfo& info, const Poly& poly, double dx,
                                double y, double run, double rise, std::int32_t key,
                                const char* name);
    virtual void AddBarY(Handle h, const StairsInfo& info, const Poly& poly, double dx, double y,
                         double length, std::int32_t key, const char* name);
    virtual void AddRisingBarX(Handle h, const StairsInfo& info, const Poly& poly, double dy,
                               double x, double run, double rise, std::int32_t key,
                               const char* name);
    virtual void AddBarX(Handle h, const StairsInfo& info, const Poly& poly, double dy, double x,
                         double length, std::int32_t key, const char* name);
    virtual void AddPost(Handle h, const StairsInfo& info, const Poly& poly, double dx, double dy,
                         double z0, double z1, std::int32_t key, const char* name);
    virtual void SetSideOutline(Handle h, const StairsInfo& info, const Poly& poly, double x0,
                                double x1);
    virtual void AddSideHole(Handle h, const StairsInfo& info, const Poly& poly, double x0,
                             double x1);
    virtual void AddSideSolid(Handle h, const StairsInfo& info, double x0, double x1,
                              std::int32_t key, const char* name);
    virtual void SetFrontOutline(Handle h, const StairsInfo& info, const Poly& poly, double y0,
                                 double y1);
    virtual void AddFrontHole(Handle h, const StairsInfo& info, const Poly& poly, double y0,
                              double y1);
    virtual void AddFrontSolid(Handle h, const StairsInfo& info, double y0, double y1,
                               std::int32_t key, const char* name);
    virtual void SplitLandingQuad(const Pt2 in[4], Pt2 first[4], Pt2 second[4]);

    virtual void AddTreads(Handle, const StairsInfo&) {}
    virtual void AddRisers(Handle, const StairsInfo&) {}
    virtual void AddSideWalls(Handle, const StairsInfo&) {}
    virtual void AddSideInfills(Handle, const StairsInfo&) {}
    virtual void AddStringers(Handle, const StairsInfo&) {}
    virtual void AddRoundHandrails(Handle, const StairsInfo&) {}
    virtual void AddFrame(Handle, const StairsInfo&) {}
    virtual void AddPanels(Handle, const StairsInfo&) {}

    virtual void LoadObjectOptions(Handle object);
    virtual void FinishBuild(std::int32_t) {}
    virtual void GetCenterBand(double a, double b, double& low, double& high);

protected:
    // Frames and panels from the pieces in order: FrameA and PanelA select the outer pieces,
    // FrameB and PanelB the inner ones, whatever the mirror flag.
    void AddFramePieces(Handle h, const StairsInfo& info,
                        const std::vector<BalustradePiece>& pieces);
    void AddPanelPieces(Handle h, const StairsInfo& info,
                        const std::vector<BalustradePiece>& pieces);
    void AddWallPieces(Handle h, const StairsInfo& info, const std::vector<WallPiece>& walls);
    void AddFramePiece(Handle h, const StairsInfo& info, const BalustradePiece& piece);
    void AddPanelPiece(Handle h, const StairsInfo& info, const BalustradePiece& piece);
    // The stairs blocks of the object, only when it has exactly `required` of them.
    static std::vector<StairsBlock> ObjectBlocks(Handle object, int required);
    // The blocks as they are, or none and the stairs refused when a count passes kMaxBlockCount.
    std::vector<StairsBlock> Admitted(std::vector<StairsBlock> blocks);
    // The passes after the treads and risers, each when one of its switches is on, with
    // FrameOnly set between the handrails and the frame.
    void AddSideMembers(Handle h, const StairsInfo& info);
    // Side walls and round handrails trade sides when the stairs are mirrored.
    bool WallOnA() const { return mirrored ? SideWallB : SideWallA; }
    bool WallOnB() const { return mirrored ? SideWallA : SideWallB; }
    bool RailOnA() const { return mirrored ? RoundHandrailB : RoundHandrailA; }
    bool RailOnB() const { return mirrored ? RoundHandrailA : RoundHandrailB; }
    double RailHeightA() const { return mirrored ? railHeightB : railHeightA; }
    double RailHeightB() const { return mirrored ? railHeightA : railHeightB; }

    bool mirrored = false;
    std::int32_t copied104 = 0;
    bool copiedNosing = false;
    std::int32_t copied100 = 0;
    bool copied96 = false;
    bool copied97 = false;
    double width = 0.0;
    double nosing = 0.0;
    double posX = 0.0;
    double posY = 0.0;
    double angle = 0.0;
    std::int32_t floorNumber = 1;
    double baseZ = 0.0;
    double totalRise = 0.0;
    bool RiserOn = true, SideWallA = true, SideWallB = true, SideInfillA = true, SideInfillB = true,
         StringerA = true, StringerB = true, RoundHandrailA = true, RoundHandrailB = true;
    double railHeightA = 750.0;
    double railHeightB = 750.0;
    bool FrameOnly = false;
    bool FrameA = false, FrameB = false, PanelA = false, PanelB = false;
    CustomMaterial frameMaterial;
    CustomMaterial panelMaterial;
    bool outdoor = false;

private:
    bool refused = false;
    void CopyInfo(const StairsInfo& info);
    void SetSwitches(const MemberSwitches& s);
    // Places the polygon (mirrored when the stairs are), sweeps it and stores the faces.
    // Plan prisms store a texture angle, bars their own material; side and front prisms pick
    // the frame or panel material by the face name.
    enum class Output { PlanAngle, Plain, ByName };
    void Sweep(Handle h, const StairsInfo& info, std::vector<double> placed, double dx, double dy,
               double dz, double length, std::int32_t key, const char* name, Output output);
    void EmitBar(Handle h, const StairsInfo& info, std::vector<double> placed, double dx, double dy,
                 double dz, double length, std::int32_t key, const char* name) {
        Sweep(h, info, std::move(placed), dx, dy, dz, length, key, name, Output::Plain);
    }
    void SweepWorking(Handle h, const StairsInfo& info, double dx, double dy, double dz,
                      double length, std::int32_t key, const char* name);
    void EmitByName(Handle h, const StairsInfo& info, std::int32_t key, const char* name);
    enum class Plane { Plan, Side, Front, BarY, BarX, Post };
    // Input point (u, v) goes to: Plan (u, v, a); Side (a, u, v); Front (u, a, v);
    // BarY (u + a, b, v); BarX (b, u + a, v); Post (u + a, v + b, c).
    std::vector<double> Place(const Poly& poly, Plane plane, double a, double b = 0.0,
                              double c = 0.0) const;
    void EmitResultFaces(Handle h, const StairsInfo& info, std::int32_t key, const char* name,
                         double textureAngle, const CustomMaterial* custom);
};

template <typename PostLine>
std::vector<Opening> FlightOpenings(int risers, double firstStart, double lastEnd, double dir,
                                    PostLine post, Pt2 lower0, Pt2 lower1, double inset) {
    std::vector<Opening> openings;
    const double du = lower1.u - lower0.u;
    const double slope = du != 0.0 ? (lower1.v - lower0.v) / du : 0.0;
    auto bottom = [&](double u) { return lower0.v + (u - lower0.u) * slope; };
    const int last = risers - 1;
    for (int b = 0; b < last; b += 3) {
        const int e = b + 3 < last ? b + 3 : last;
        const double start = b == 0 ? firstStart : post(b) + 25 * dir;
        const double end = e == last ? lastEnd : post(e) - 25 * dir;
        openings.push_back({start, bottom(start), end, bottom(end), bottom(start) + 800,
                            bottom(end) + 800, inset, inset});
    }
    return openings;
}

std::int32_t GetFloorNumber(Handle object);
Handle FindStairsRoot(Handle object);

} // namespace stairkit
