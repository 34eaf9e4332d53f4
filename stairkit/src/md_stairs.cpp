/*
 * Holds what the stair shapes share apart from the solid builders: copying the stairs record,
 * reading an object's options and blocks from the plan database, and registering the part that the
 * solids belong to. A shape's constructor takes its blocks through ObjectBlocks() and Admitted();
 * its BuildUp then loads the options, adds the part and finishes with AddSideMembers(), which
 * calls back into the shape's own virtual methods. Database reads that fail leave defaults or
 * earlier values in place and do not stop the build.
 */
#include "md_stairs.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "meshbase/meshbase.h"

namespace stairkit {

namespace {
constexpr std::int32_t kKindRoot = 1;
constexpr std::int32_t kKindFloor = 4;
constexpr std::int32_t kDataOptions = 6;
constexpr std::int32_t kDataOutdoor = 7;
constexpr std::size_t kFloorInfoSize = 48;

// The first ancestor of that kind, or 0.
Handle FindAncestor(Handle object, std::int32_t kind) {
    const PlanbaseLink& pb = Planbase();
    if (!object || !pb.Ready())
        return 0;
    // A bounded walk: a broken parent chain must not hang the build.
    Handle h = pb.GetParentObject(object);
    for (int depth = 0; h && depth < 1024; ++depth) {
        if (pb.QueryObjectType(h) == kind)
            return h;
        h = pb.GetParentObject(h);
    }
    return 0;
}
} // namespace

Pt2 RotatePoint(Pt2 p, double angle, double cx, double cy) {
    const double c = std::cos(angle), s = std::sin(angle);
    return Pt2{cx + (p.u - cx) * c - (p.v - cy) * s, cy + (p.u - cx) * s + (p.v - cy) * c};
}

// Turns the lowest point in eight steps of 45 degrees about a centre 17.5 above it, which lists
// the vertices counter-clockwise: for z0 = 0 the second one is about (29.9, 5.1).
Poly HandrailSection(double z0) {
    Poly section;
    Pt2 p{17.5, z0};
    for (int i = 0; i < 8; ++i) {
        section.push_back(p);
        p = RotatePoint(p, M_PI / 4.0, 17.5, z0 + 17.5);
    }
    return section;
}

std::int32_t GetFloorNumber(Handle object) {
    const Handle floor = FindAncestor(object, kKindFloor);
    if (!floor)
        return 1;
    std::uint8_t info[kFloorInfoSize] = {};
    if (Planbase().GetFloorInfo(floor, info) < 0)
        return 1;
    const std::int32_t index = ReadI32(info, 12);
    // Shifts the zero-based index but leaves negative ones alone: 0 becomes 1, -1 stays -1, and 0
    // is never returned. AddStairsParts tells basements by the negative sign.
    return index >= 0 ? index + 1 : index;
}

Handle FindStairsRoot(Handle object) {
    return FindAncestor(object, kKindRoot);
}

// Member switches keep their defaults here; an object's own are read later, by LoadObjectOptions.
mdStairs::mdStairs(Handle object, const StairsInfo& info) {
    CopyInfo(info);
    floorNumber = GetFloorNumber(object);
}

mdStairs::mdStairs(const StairsInfo& info, const PreviewOptions& options) {
    CopyInfo(info);
    floorNumber = 1;
    SetSwitches(options.switches);
}

void mdStairs::CopyInfo(const StairsInfo& info) {
    // Every hand value other than 1 counts as mirrored.
    mirrored = info.hand != 1;
    copied104 = info.value104;
    copiedNosing = info.nosing != 0.0;
    copied100 = info.value100;
    copied96 = info.flag96 != 0;
    copied97 = info.flag97 != 0;
    width = info.width;
    nosing = info.nosing;
    posX = info.posX;
    posY = info.posY;
    angle = info.angle;
    baseZ = info.baseZ;
    totalRise = info.totalRise;
}

void mdStairs::SetSwitches(const MemberSwitches& s) {
    RiserOn = s.riserOn;
    StringerA = s.stringerA;
    StringerB = s.stringerB;
    SideWallA = s.sideWallA;
    SideWallB = s.sideWallB;
    SideInfillA = s.sideInfillA;
    SideInfillB = s.sideInfillB;
    RoundHandrailA = s.roundHandrailA;
    RoundHandrailB = s.roundHandrailB;
    FrameA = s.frameA;
    FrameB = s.frameB;
    PanelA = s.panelA;
    PanelB = s.panelB;
    railHeightA = s.railHeightA;
    railHeightB = s.railHeightB;
}

std::int32_t mdStairs::AddStairsParts(Handle object, const StairsInfo& info, double z) {
    std::string name;
    if (floorNumber < 0) {
        name = outdoor ? "地下外階段" : "地下階段";
    } else {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, outdoor ? "%d階外階段" : "%d階階段", floorNumber);
        name = buffer;
    }
    std::int32_t owner = 0;
    if (object && Planbase().Ready()) {
        const Handle parent = Planbase().GetParentObject(object);
        const std::int32_t nwid = parent ? Planbase().GetObjectNWID(parent) : 0;
        // No parent, a negative id and an unavailable library all end up as owner 0.
        owner = nwid >= 0 ? nwid : 0;
    }
    MbsPartsRecord record{};
    record.partId = info.partId;
    record.ref1 = info.ref1;
    record.ref2 = info.ref2;
    // Borrows the text of the local string, so name has to live until Mbs_AddParts has returned.
    record.name = name.c_str();
    record.owner = owner;
    record.position[0] = posX;
    record.position[1] = posY;
    record.position[2] = z;
    record.rotation[2] = angle;
    record.scale[0] = record.scale[1] = record.scale[2] = 1.0;
    return Mbs_AddParts(&record);
}

void mdStairs::LoadObjectOptions(Handle object) {
    const PlanbaseLink& pb = Planbase();
    if (!object || !pb.Ready())
        return;
    // The entry is used only if both calls report exactly kSize; otherwise the switches and
    // materials keep the values they had.
    if (pb.GetObjectData(object, kDataOptions, nullptr) ==
        static_cast<std::int32_t>(StairsOptionEntry::kSize)) {
        std::vector<std::uint8_t> bytes(StairsOptionEntry::kSize);
        if (pb.GetObjectData(object, kDataOptions, bytes.data()) ==
            static_cast<std::int32_t>(StairsOptionEntry::kSize)) {
            const StairsOptionEntry entry = StairsOptionEntry::Read(bytes.data());
            SetSwitches(entry.switches);
            // Cleared first so that nothing from an earlier load survives in a field whose flag is
            // now off.
            frameMaterial = CustomMaterial{};
            panelMaterial = CustomMaterial{};
            frameMaterial.materialOn = entry.frame.materialOn;
            frameMaterial.textureOn = entry.frame.textureOn;
            panelMaterial.materialOn = entry.panel.materialOn;
            panelMaterial.textureOn = entry.panel.textureOn;
            if (entry.frame.materialOn) {
                frameMaterial.materialId = entry.frame.materialId;
                frameMaterial.block = entry.frame.block;
            }
            if (entry.frame.textureOn) {
                frameMaterial.textureKey = entry.frame.textureKey;
                frameMaterial.texture = entry.frame.texture;
            }
            if (entry.panel.materialOn) {
                panelMaterial.materialId = entry.panel.materialId;
                panelMaterial.block = entry.panel.block;
            }
            if (entry.panel.textureOn) {
                panelMaterial.textureKey = entry.panel.textureKey;
                panelMaterial.texture = entry.panel.texture;
            }
            // Reset before the separate outdoor flag is read below, which can set it again; the
            // other order would lose that flag.
            outdoor = false;
        }
    }
    if (pb.GetObjectData(object, kDataOutdoor, nullptr) == 1) {
        std::uint8_t flag = 0;
        if (pb.GetObjectData(object, kDataOutdoor, &flag) == 1 && flag != 0)
            outdoor = true;
    }
}

// A band 10 wide about the midpoint: 0 and 100 give 45 to 55.
void mdStairs::GetCenterBand(double a, double b, double& low, double& high) {
    const double m = a + (b - a) * 0.5;
    low = m - 5.0;
    high = m + 5.0;
}

void mdStairs::SplitLandingQuad(const Pt2 in[4], Pt2 first[4], Pt2 second[4]) {
    for (int i = 0; i < 4; ++i)
        first[i] = second[i] = in[i];
    first[0].v += 275.0;
    first[1].v += 275.0;
    // Measured from the untouched input, not from first, whose edge has already moved. With in[0]
    // and in[1] at 0, first starts at 275 and second ends at 225, which leaves a gap of 50.
    second[2].v = in[1].v + 225.0;
    second[3].v = in[0].v + 225.0;
}

std::vector<StairsBlock> mdStairs::ObjectBlocks(Handle object, int required) {
    std::vector<StairsBlock> blocks;
    const PlanbaseLink& pb = Planbase();
    if (!object || !pb.Ready() || pb.GetStairsBlocks(object, nullptr) != required)
        return blocks;
    std::vector<std::uint8_t> bytes(StairsBlock::kSize * static_cast<std::size_t>(required));
    // The number is checked again on the filling call, so a read that falls short yields no blocks
    // at all, never a partial list.
    if (pb.GetStairsBlocks(object, bytes.data()) != required)
        return blocks;
    for (int i = 0; i < required; ++i)
        blocks.push_back(StairsBlock::Read(bytes.data() + StairsBlock::kSize * i));
    return blocks;
}

// A single count out of range drops the whole list, so a shape never takes some of the blocks.
// Negative counts within the bound pass, and the shape has to reject them itself.
std::vector<StairsBlock> mdStairs::Admitted(std::vector<StairsBlock> blocks) {
    for (const StairsBlock& b : blocks)
        if (b.count > kMaxBlockCount || b.count < -kMaxBlockCount) {
            refused = true;
            return {};
        }
    return blocks;
}

void mdStairs::AddSideMembers(Handle h, const StairsInfo& info) {
    if (StringerA || StringerB)
        AddStringers(h, info);
    if (SideWallA || SideWallB)
        AddSideWalls(h, info);
    if (SideInfillA || SideInfillB)
        AddSideInfills(h, info);
    if (RoundHandrailA || RoundHandrailB)
        AddRoundHandrails(h, info);
    // A panel on either side clears this for both: FrameA together with PanelB gives false. It is
    // set ahead of AddFrame so that the frame pass sees the current value.
    FrameOnly = (FrameA || FrameB) && !PanelA && !PanelB;
    if (FrameA || FrameB)
        AddFrame(h, info);
    if (PanelA || PanelB)
        AddPanels(h, info);
}

} // namespace stairkit
