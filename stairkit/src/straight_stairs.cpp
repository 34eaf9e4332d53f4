#include "straight_stairs.h"

#include <algorithm>
#include <cmath>

namespace stairkit {

mdStraightStairs::mdStraightStairs(Handle object, const StairsInfo& info) : mdStairs(object, info) {
    TakeBlocks(Admitted(ObjectBlocks(object, 1)));
}

mdStraightStairs::mdStraightStairs(const StairsInfo& info, const PreviewOptions& options)
    : mdStairs(info, options) {
    TakeBlocks(Admitted(options.Blocks(1)));
}

void mdStraightStairs::TakeBlocks(const std::vector<StairsBlock>& blocks) {
    if (blocks.size() != 1)
        return;
    risers = blocks[0].count;
    going = blocks[0].size;
    pitch = risers != 0 && going != 0.0 ? (totalRise / risers) / going : 0.0;
}

void mdStraightStairs::BuildUp(Handle h, const StairsInfo& info) {
    if (risers < 2)
        return;
    LoadObjectOptions(h);
    AddStairsParts(h, info, baseZ);
    going = std::max(going, 100.0);
    rise = totalRise / risers;
    pitch = rise / going;
    pitchCos = going / std::sqrt(going * going + rise * rise);
    AddTreads(h, info);
    if (RiserOn)
        AddRisers(h, info);
    AddSideMembers(h, info);
}

void mdStraightStairs::AddTreads(Handle h, const StairsInfo& info) {
    const double w = width, s = nosing;
    for (int i = 0; i < risers; ++i) {
        const bool top = i == risers - 1;
        if (top && s <= 0.0)
            continue;
        const double y0 = i * going - s;
        const double y1 = top ? i * going : (i + 1) * going;
        const double z = (i + 1) * rise;
        AddPlanPrism(h, info, {{30, y0}, {w - 30, y0}, {w - 30, y1}, {30, y1}}, z - 36, z,
                     kKeyTread, kNameTread);
    }
}

void mdStraightStairs::AddRisers(Handle h, const StairsInfo& info) {
    const double w = width;
    for (int i = 0; i < risers; ++i) {
        const double c = (i == risers - 1 && nosing >= 3.0) ? 3.0 : 0.0;
        const double y = i * going - c;
        AddPlanPrism(h, info, {{30, y}, {w - 30, y}, {w - 30, y + 5.5}, {30, y + 5.5}}, i * rise,
                     (i + 1) * rise - 36, kKeyRiser, kNameRiser);
    }
}

void mdStraightStairs::AddStringers(Handle h, const StairsInfo& info) {
    const double a = FrontEnd(), lr = LastRiser();
    const Poly p{{a, 0},
                 {20 + 36 / pitch, 0},
                 {lr, (risers - 1) * rise - 20 * pitch - 36},
                 {lr, TopLine()},
                 {a, rise}};
    if (StringerA)
        AddSidePrism(h, info, p, 0, 30, kKeyMember, kNameSide);
    if (StringerB)
        AddSidePrism(h, info, p, width - 30, width, kKeyMember, kNameSide);
}

Poly mdStraightStairs::WallOutline() const {
    const double a = FrontEnd(), lr = LastRiser();
    return {{a, rise}, {lr, TopLine()}, {lr, TopLine() + 850}, {a, rise + 850}};
}

void mdStraightStairs::AddSideWalls(Handle h, const StairsInfo& info) {
    const Poly p = WallOutline();
    if (WallOnA())
        AddSidePrism(h, info, p, 0, 30, kKeyMember, kNameSide);
    if (WallOnB())
        AddSidePrism(h, info, p, width - 30, width, kKeyMember, kNameSide);
}

void mdStraightStairs::AddSideInfills(Handle h, const StairsInfo& info) {
    const double lr = LastRiser();
    const Poly p{{20 + 36 / pitch, 0}, {lr, 0}, {lr, (risers - 1) * rise - 20 * pitch - 36}};
    if (SideInfillA)
        AddSidePrism(h, info, p, 0, 30, kKeyMember, kNameSide);
    if (SideInfillB)
        AddSidePrism(h, info, p, width - 30, width, kKeyMember, kNameSide);
}

void mdStraightStairs::AddRoundHandrails(Handle h, const StairsInfo& info) {
    const double run = LastRiser(), up = (risers - 1) * rise;
    if (RoundHandrailA)
        AddRisingBarY(h, info, HandrailSection(rise + railHeightA), 70, 0, run, up, kKeyMember,
                      kNameSide);
    if (RoundHandrailB)
        AddRisingBarY(h, info, HandrailSection(rise + railHeightB), width - 105, 0, run, up,
                      kKeyMember, kNameSide);
}

std::vector<mdStraightStairs::Opening> mdStraightStairs::Openings() const {
    std::vector<Opening> openings;
    const int last = risers - 1;
    for (int k = 0; k < last; k += 3) {
        const int e = std::min(k + 3, last);
        const double y1 = k == 0 ? FrontEnd() + 50 : k * going + 25;
        const double y2 = e == last ? e * going - 50 : e * going - 25;
        openings.push_back({y1, y2});
    }
    return openings;
}

void mdStraightStairs::AddFrame(Handle h, const StairsInfo& info) {
    const double a = FrontEnd(), lr = LastRiser(), top = TopLine();
    const double ranges[2][2] = {{0, 30}, {width - 30, width}};
    const bool on[2] = {FrameA, FrameB};
    for (int side = 0; side < 2; ++side) {
        if (!on[side])
            continue;
        const double x0 = ranges[side][0], x1 = ranges[side][1];
        SetSideOutline(h, info, WallOutline(), x0, x1);
        for (const Opening& o : Openings())
            AddSideHole(h, info,
                        {{o.y1, Upper(o.y1)},
                         {o.y2, Upper(o.y2)},
                         {o.y2, Upper(o.y2) + 800},
                         {o.y1, Upper(o.y1) + 800}},
                        x0, x1);
        AddSideSolid(h, info, x0, x1, kKeyMember, kNameFrame);
        if (FrameOnly)
            AddSidePrism(h, info,
                         {{a, rise + 225}, {lr, top + 225}, {lr, top + 275}, {a, rise + 275}}, x0,
                         x1, kKeyMember, kNameFrame);
    }
}

void mdStraightStairs::AddPanels(Handle h, const StairsInfo& info) {
    const double b = 80 / pitchCos;
    for (const Opening& o : Openings()) {
        const Poly p{{o.y1, Upper(o.y1) + b},
                     {o.y2, Upper(o.y2) + b},
                     {o.y2, Upper(o.y2) + 800 - b},
                     {o.y1, Upper(o.y1) + 800 - b}};
        if (PanelA)
            AddSidePrism(h, info, p, 10, 20, kKeyMember, kNamePanel);
        if (PanelB)
            AddSidePrism(h, info, p, width - 20, width - 10, kKeyMember, kNamePanel);
    }
}

} // namespace stairkit
