/*
 * Builds a straight stairs of two flights along +y with a level landing between them. The
 * constructors take counts and sizes from three blocks, and BuildUp derives riser height, going
 * and pitch before any part is added, because the outline methods read them. WallOutline serves
 * both the side walls and the frame, and Openings serves both the frame and the panels, which
 * keeps those parts aligned.
 */
#include "straight_land_stairs.h"

#include <algorithm>
#include <cmath>

namespace stairkit {

mdStraightLandStairs::mdStraightLandStairs(Handle object, const StairsInfo& info)
    : mdStairs(object, info) {
    TakeBlocks(Admitted(ObjectBlocks(object, 3)));
}

mdStraightLandStairs::mdStraightLandStairs(const StairsInfo& info, const PreviewOptions& options)
    : mdStairs(info, options) {
    TakeBlocks(Admitted(options.Blocks(3)));
}

void mdStraightLandStairs::TakeBlocks(const std::vector<StairsBlock>& blocks) {
    // The order is flight, landing, flight. Any other number of blocks leaves the fields
    // untouched. Both flights use the going of the first block; the size in the third is not read.
    if (blocks.size() != 3)
        return;
    risers1 = blocks[0].count;
    going = blocks[0].size;
    landingDepth = blocks[1].size;
    risers2 = blocks[2].count;
}

// Where flight 2's upper line comes down to the landing line.
double mdStraightLandStairs::FlightTwoFoot() const {
    // A total rise of 0 makes the pitch 0, which must not reach the division. Otherwise the foot
    // lies risers2 goings before the last riser: five risers of 180 at a pitch of 0.72 give 900 /
    // 0.72 = 1250.
    if (pitch == 0.0)
        return LastRiser();
    return LastRiser() - (totalRise - risers1 * riserHeight) / pitch;
}

void mdStraightLandStairs::BuildUp(Handle h, const StairsInfo& info) {
    if (risers1 < 1 || risers2 < 1)
        return;
    LoadObjectOptions(h);
    AddStairsParts(h, info, baseZ);
    totalRisers = risers1 + risers2;
    riserHeight = totalRise / totalRisers;
    // Raised before the treads are laid, so plan and side members share one going here.
    going = std::max(going, 100.0);
    pitch = riserHeight / going;
    pitchCos = going / std::sqrt(going * going + riserHeight * riserHeight);
    AddTreads(h, info);
    if (RiserOn)
        AddRisers(h, info);
    AddSideMembers(h, info);
}

void mdStraightLandStairs::AddTreads(Handle h, const StairsInfo& info) {
    const double w = width, s = nosing, r = riserHeight, l1 = LandingFront();
    auto tread = [&](double y0, double y1, double top) {
        AddPlanPrism(h, info, {{30, y0}, {w - 30, y0}, {w - 30, y1}, {30, y1}}, top - 36, top,
                     kKeyTread, kNameTread);
    };
    // With 4 and 3 risers the treads are at 1 to 3 riser heights, the landing at 4, flight 2 at 5
    // and 6, and the nosing strip at 7, the total rise.
    for (int i = 0; i <= risers1 - 2; ++i)
        tread(i * going - s, (i + 1) * going, (i + 1) * r);
    tread(l1 - s, l1 + landingDepth, risers1 * r);
    const double f2 = l1 + landingDepth;
    for (int j = 0; j <= risers2 - 2; ++j)
        tread(f2 + j * going - s, f2 + (j + 1) * going, (risers1 + 1 + j) * r);
    if (s > 0.0)
        tread(LastRiser() - s, LastRiser(), totalRise);
}

void mdStraightLandStairs::AddRisers(Handle h, const StairsInfo& info) {
    const double w = width, r = riserHeight;
    auto riser = [&](double y, int j) {
        AddPlanPrism(h, info, {{30, y}, {w - 30, y}, {w - 30, y + 5.5}, {30, y + 5.5}}, j * r,
                     (j + 1) * r - 36, kKeyRiser, kNameRiser);
    };
    for (int i = 0; i < risers1; ++i)
        riser(i * going, i);
    const double f2 = LandingFront() + landingDepth;
    for (int j = 0; j < risers2; ++j) {
        const bool last = j == risers2 - 1;
        // The last riser moves 3 forward only where the nosing strip is deep enough to cover it.
        riser(last && nosing >= 3.0 ? LastRiser() - 3 : f2 + j * going, risers1 + j);
    }
}

void mdStraightLandStairs::AddStringers(Handle h, const StairsInfo& info) {
    const double a = FrontEnd(), l1 = LandingFront(), le = LastRiser(), x = FlightTwoFoot();
    const double r = riserHeight, p = pitch, lb = LowerLanding();
    // One closed outline covers both flights and the landing: the first five points follow the
    // underside upwards, the last four the top edge back down. The underside is the pitch line
    // moved 20 along y and 36 down, so at a pitch of 0.72 it leaves the floor at 20 + 50 = 70.
    const Poly poly{{a, 0},
                    {20 + 36 / p, 0},
                    {l1, lb},
                    {x, lb},
                    {le, totalRise - r - 20 * p - 36},
                    {le, TopLine()},
                    {x, LandingLine()},
                    {l1, LandingLine()},
                    {a, r}};
    if (StringerA)
        AddSidePrism(h, info, poly, 0, 30, kKeyMember, kNameSide);
    if (StringerB)
        AddSidePrism(h, info, poly, width - 30, width, kKeyMember, kNameSide);
}

Poly mdStraightLandStairs::WallOutline() const {
    const double a = FrontEnd(), l1 = LandingFront(), le = LastRiser(), x = FlightTwoFoot();
    const double r = riserHeight, lz = LandingLine(), top = TopLine();
    return {{a, r},          {l1, lz},      {x, lz},        {le, top},
            {le, top + 850}, {x, lz + 850}, {l1, lz + 850}, {a, r + 850}};
}

void mdStraightLandStairs::AddSideWalls(Handle h, const StairsInfo& info) {
    const Poly poly = WallOutline();
    if (WallOnA())
        AddSidePrism(h, info, poly, 0, 30, kKeyMember, kNameSide);
    if (WallOnB())
        AddSidePrism(h, info, poly, width - 30, width, kKeyMember, kNameSide);
}

void mdStraightLandStairs::AddSideInfills(Handle h, const StairsInfo& info) {
    const double l1 = LandingFront(), le = LastRiser(), x = FlightTwoFoot(), lb = LowerLanding();
    // Fills from the floor to the stringer's underside, whose sloping and level edges it shares.
    const Poly poly{{20 + 36 / pitch, 0},
                    {le, 0},
                    {le, totalRise - riserHeight - 20 * pitch - 36},
                    {x, lb},
                    {l1, lb}};
    if (SideInfillA)
        AddSidePrism(h, info, poly, 0, 30, kKeyMember, kNameSide);
    if (SideInfillB)
        AddSidePrism(h, info, poly, width - 30, width, kKeyMember, kNameSide);
}

void mdStraightLandStairs::AddRoundHandrails(Handle h, const StairsInfo& info) {
    const double r = riserHeight, l1 = LandingFront(), d = landingDepth;
    struct Side {
        bool on;
        double dx, height;
    };
    const Side sides[2] = {{RoundHandrailA, 70, railHeightA},
                           {RoundHandrailB, width - 105, railHeightB}};
    for (const Side& s : sides)
        if (s.on)
            AddRisingBarY(h, info, HandrailSection(r + s.height), s.dx, 0, l1, (risers1 - 1) * r,
                          kKeyMember, kNameSide);
    // The level bar stops one going before the landing ends, because flight 2's bar climbs risers2
    // risers over as many goings and needs that extra one. A depth of 1000 and a going of 250
    // leave 750 level.
    for (const Side& s : sides)
        if (s.on)
            AddBarY(h, info, HandrailSection(risers1 * r + s.height), s.dx, l1, d - going,
                    kKeyMember, kNameSide);
    for (const Side& s : sides)
        if (s.on)
            AddRisingBarY(h, info, HandrailSection(risers1 * r + s.height), s.dx, l1 + d - going,
                          risers2 * going, risers2 * r, kKeyMember, kNameSide);
}

std::vector<mdStraightLandStairs::Opening> mdStraightLandStairs::Openings() const {
    std::vector<Opening> openings;
    const double a = FrontEnd(), l1 = LandingFront(), le = LastRiser(), x = FlightTwoFoot();
    // b is the vertical height of an inset measuring 80 square to the slope; at a cosine of 0.8 it
    // is 100.
    const double r = riserHeight, lz = LandingLine(), g = going, b = 80 / pitchCos;
    auto t1 = [&](double y) { return r + (y - a) * pitch; };
    auto t2 = [&](double y) { return lz + (y - x) * pitch; };
    const int last1 = risers1 - 1;
    // Each opening spans up to three goings, with 25 left on either side of a division to form a
    // post of 50. Six risers at 250 give one opening from a + 50 to 725 and one from 775 to l1. A
    // single riser gives none.
    for (int k = 0; k < last1; k += 3) {
        const int e = std::min(k + 3, last1);
        const double y1 = k == 0 ? a + 50 : k * g + 25;
        const double y2 = e == last1 ? l1 : e * g - 25;
        openings.push_back({y1, t1(y1), y2, t1(y2), b});
    }
    openings.push_back({l1 + 50, lz, l1 + landingDepth - g - 50, lz, 80});
    const int last2 = risers2 - 1;
    // Counting starts at -1 because flight 2's line begins one going before its first riser, so
    // even a single riser gets an opening.
    for (int c = -1; c < last2; c += 3) {
        const int d = std::min(c + 3, last2);
        const double y1 = c == -1 ? x : x + (c + 1) * g + 25;
        const double y2 = d == last2 ? le - 50 : x + (d + 1) * g - 25;
        openings.push_back({y1, t2(y1), y2, t2(y2), b});
    }
    return openings;
}

void mdStraightLandStairs::AddFrame(Handle h, const StairsInfo& info) {
    const double a = FrontEnd(), l1 = LandingFront(), le = LastRiser(), x = FlightTwoFoot();
    const double r = riserHeight, lz = LandingLine(), top = TopLine();
    const double ranges[2][2] = {{0, 30}, {width - 30, width}};
    const bool on[2] = {FrameA, FrameB};
    for (int side = 0; side < 2; ++side) {
        if (!on[side])
            continue;
        const double x0 = ranges[side][0], x1 = ranges[side][1];
        SetSideOutline(h, info, WallOutline(), x0, x1);
        // Holes are 800 high in an outline of 850, which leaves a top rail of 50. They are cut
        // between setting the outline and adding the solid that uses both.
        for (const Opening& o : Openings())
            AddSideHole(h, info,
                        {{o.y1, o.z1}, {o.y2, o.z2}, {o.y2, o.z2 + 800}, {o.y1, o.z1 + 800}}, x0,
                        x1);
        AddSideSolid(h, info, x0, x1, kKeyMember, kNameFrame);
        if (FrameOnly)
            AddSidePrism(h, info,
                         {{a, r + 225},
                          {l1, lz + 225},
                          {x, lz + 225},
                          {le, top + 225},
                          {le, top + 275},
                          {x, lz + 275},
                          {l1, lz + 275},
                          {a, r + 275}},
                         x0, x1, kKeyMember, kNameFrame);
    }
}

void mdStraightLandStairs::AddPanels(Handle h, const StairsInfo& info) {
    for (const Opening& o : Openings()) {
        // The inset applies at top and bottom, so a landing panel is 800 - 160 = 640 high. The 10
        // thick panel sits in the middle of the 30 wide frame.
        const Poly p{{o.y1, o.z1 + o.inset},
                     {o.y2, o.z2 + o.inset},
                     {o.y2, o.z2 + 800 - o.inset},
                     {o.y1, o.z1 + 800 - o.inset}};
        if (PanelA)
            AddSidePrism(h, info, p, 10, 20, kKeyMember, kNamePanel);
        if (PanelB)
            AddSidePrism(h, info, p, width - 20, width - 10, kKeyMember, kNamePanel);
    }
}

} // namespace stairkit
