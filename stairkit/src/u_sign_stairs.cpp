#include "u_sign_stairs.h"

#include <algorithm>
#include <cmath>

namespace stairkit {

namespace {
constexpr double kTan18 = 0.32492;
constexpr double kTan30 = 0.57735;
constexpr double kTan36 = 0.72654;
// Risers on the landing by landing kind.
constexpr int kWinders[11] = {0, 1, 2, 3, 3, 4, 5, 2, 3, 2, 3};
// Risers that the landing rail climbs along its left, back and right wall.
constexpr int kRailRise[11][3] = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {1, 2, 0}, {1, 2, 1},
                                  {1, 3, 1}, {0, 2, 0}, {0, 2, 1}, {1, 1, 0}, {1, 2, 0}};
} // namespace

mdUSignStairs::mdUSignStairs(Handle object, const StairsInfo& info) : mdStairs(object, info) {
    TakeBlocks(Admitted(ObjectBlocks(object, 3)));
}

mdUSignStairs::mdUSignStairs(const StairsInfo& info, const PreviewOptions& options)
    : mdStairs(info, options) {
    TakeBlocks(Admitted(options.Blocks(3)));
}

void mdUSignStairs::TakeBlocks(const std::vector<StairsBlock>& blocks) {
    if (blocks.size() != 3)
        return;
    lowerStepCount = blocks[0].count;
    treadGoing = blocks[0].size;
    landingKind = blocks[1].count;
    landingDepth = blocks[1].size;
    alignFlights = blocks[1].flags16 & 1;
    upperStepCount = blocks[2].count;
}

std::int32_t mdUSignStairs::CountRisers() const {
    const int e = landingKind >= 0 && landingKind <= 10 ? kWinders[landingKind] : 0;
    return lowerStepCount + upperStepCount + e;
}

void mdUSignStairs::Layout() {
    const int A = lowerStepCount, B = upperStepCount;
    riserCount = CountRisers();
    winderCount = riserCount - B - A;
    maxStepCount = std::max(A, B);
    riserHeight = totalRise / riserCount;
    lowerTopY = (A - 1) * treadGoing;
    if (alignFlights) {
        landingFrontY = (maxStepCount - 1) * treadGoing;
        upperTopY = (B - 1) * treadGoing;
    } else {
        landingFrontY = upperTopY = lowerTopY;
    }
    landingBackY = landingFrontY + landingDepth;
    flightsLevel = !alignFlights || A == B;
    upperLonger = !flightsLevel && A < B;
    lowerLonger = !flightsLevel && A > B;
}

void mdUSignStairs::BuildUp(Handle h, const StairsInfo& info) {
    if (lowerStepCount < 1 || upperStepCount < 1 || landingKind < 0 || landingKind > 10)
        return;
    LoadObjectOptions(h);
    AddStairsParts(h, info, baseZ);
    Layout();
    AddTreads(h, info);
    if (RiserOn)
        AddRisers(h, info);
    // The landing keeps the layout of the going as given; the side members use the raised one.
    if (treadGoing <= 100)
        treadGoing = 100;
    pitch = riserHeight / treadGoing;
    pitchCosine = treadGoing / std::sqrt(riserHeight * riserHeight + treadGoing * treadGoing);
    AddSideMembers(h, info);
}

std::vector<mdUSignStairs::RayEnd> mdUSignStairs::Rays() const {
    const double W = width, YL = landingFrontY, Yb = landingBackY - 30;
    const double c30 = (landingDepth - 30) * kTan30, c36 = (landingDepth - 30) * kTan36;
    const double c18 = (landingDepth - 30) * kTan18;
    const RayEnd lw30{{30, YL + c30}, On::LeftWall}, lw36{{30, YL + c36}, On::LeftWall};
    const RayEnd lc{{30, Yb}, On::LeftCorner};
    const RayEnd bm30{{W - c30, Yb}, On::BackEdge}, bm18{{W - c18, Yb}, On::BackEdge};
    const RayEnd b0{{W, Yb}, On::BackEdge};
    const RayEnd bp18{{W + c18, Yb}, On::BackEdge}, bp30{{W + c30, Yb}, On::BackEdge};
    const RayEnd rc{{2 * W - 30, Yb}, On::RightCorner};
    const RayEnd rw30{{2 * W - 30, YL + c30}, On::RightWall};
    const RayEnd rw36{{2 * W - 30, YL + c36}, On::RightWall};
    switch (landingKind) {
    case 1:
        return {b0};
    case 2:
        return {bm30, bp30};
    case 3:
        return {bm30, b0, bp30};
    case 4:
        return {lc, b0, rc};
    case 5:
        return {lw36, bm18, bp18, rw36};
    case 6:
        return {lw30, bm30, b0, bp30, rw30};
    case 7:
        return {b0, rc};
    case 8:
        return {b0, bp30, rw30};
    case 9:
        return {lc, b0};
    case 10:
        return {lw30, bm30, b0};
    default:
        return {};
    }
}

void mdUSignStairs::AddTreads(Handle h, const StairsInfo& info) {
    const double W = width, n = nosing, g = treadGoing, r = riserHeight;
    const double Y1 = lowerTopY, YL = landingFrontY, Y2 = upperTopY, Yb = landingBackY - 30;
    const int A = lowerStepCount, B = upperStepCount, E = winderCount;
    const Pt2 P{W, YL};
    auto tread = [&](const Poly& p, int level) {
        AddPlanPrism(h, info, p, level * r - 36, level * r, kKeyTread, kNameTread);
    };
    for (int k = 0; k <= A - 2; ++k)
        tread({{30, k * g - n}, {W - 30, k * g - n}, {W - 30, (k + 1) * g}, {30, (k + 1) * g}},
              k + 1);
    if (landingKind == 0) {
        if (lowerLonger)
            tread({{30, Y1 - n},
                   {W - 30, Y1 - n},
                   {W - 30, YL},
                   {W + 30, YL},
                   {W + 30, Y2},
                   {2 * W - 30, Y2},
                   {2 * W - 30, Yb},
                   {30, Yb}},
                  A);
        else if (flightsLevel && n == 0)
            tread({{30, YL}, {2 * W - 30, YL}, {2 * W - 30, Yb}, {30, Yb}}, A);
        else
            tread({{30, Y1 - n},
                   {W - 30, Y1 - n},
                   {W - 30, YL},
                   {2 * W - 30, Y2},
                   {2 * W - 30, Yb},
                   {30, Yb}},
                  A);
    } else {
        const std::vector<RayEnd> rays = Rays();
        // Tread 0, from the lower flight to ray 1.
        Poly first;
        if ((flightsLevel || lowerLonger) && n == 0)
            first = {{30, Y1}, P};
        else
            first = {{30, Y1 - n}, {W - 30, Y1 - n}, {W - 30, YL}, P};
        first.push_back(rays[0].p);
        if (rays[0].on == On::BackEdge)
            first.push_back({30, Yb});
        tread(first, A);
        // Trailing edge of a step at ray j, moved back by the nosing.
        auto shifted = [&](const RayEnd& e) {
            switch (e.on) {
            case On::LeftWall:
                return Pt2{e.p.u, e.p.v - n};
            case On::LeftCorner:
                return Pt2{e.p.u, e.p.v - 5.5};
            default:
                return Pt2{e.p.u - n, e.p.v};
            }
        };
        for (int j = 1; j <= E - 1; ++j) {
            const RayEnd& a = rays[static_cast<std::size_t>(j - 1)];
            const RayEnd& b = rays[static_cast<std::size_t>(j)];
            Poly p;
            if (n == 0) {
                p = {a.p, P, b.p};
            } else {
                p = {shifted(a), {W - n, YL}, P, b.p};
            }
            if (a.on == On::LeftWall && b.on == On::BackEdge)
                p.push_back({30, Yb});
            if (a.on == On::BackEdge && b.on == On::RightWall)
                p.push_back({2 * W - 30, Yb});
            if (n != 0 && a.on == On::LeftCorner)
                p.push_back(a.p);
            tread(p, A + j);
        }
        const RayEnd& last = rays.back();
        Poly p;
        if (last.on == On::RightWall) {
            if (lowerLonger)
                p = {last.p, {W - n, YL}, {W + 30, YL}, {W + 30, Y2}, {2 * W - 30, Y2}};
            else
                p = {last.p, P, {2 * W - 30, Y2}};
        } else {
            p = {{last.p.u - n, last.p.v}, {W - n, YL}};
            if (lowerLonger)
                p.insert(p.end(), {{W + 30, YL}, {W + 30, Y2}});
            p.insert(p.end(), {{2 * W - 30, Y2}, {2 * W - 30, Yb}});
        }
        tread(p, A + E);
    }
    for (int i = 0; i < B; ++i) {
        const double y = Y2 - i * g;
        if (i < B - 1)
            tread({{2 * W - 30, y + n}, {W + 30, y + n}, {W + 30, y - g}, {2 * W - 30, y - g}},
                  A + E + 1 + i);
        else if (n > 0)
            tread({{2 * W - 30, y + n}, {W + 30, y + n}, {W + 30, y}, {2 * W - 30, y}},
                  A + E + 1 + i);
    }
}

void mdUSignStairs::AddRisers(Handle h, const StairsInfo& info) {
    const double W = width, g = treadGoing, r = riserHeight, Y2 = upperTopY;
    const int A = lowerStepCount, B = upperStepCount, E = winderCount;
    const Pt2 P{W, landingFrontY};
    auto riser = [&](const Poly& p, int level) {
        AddPlanPrism(h, info, p, level * r, (level + 1) * r - 36, kKeyRiser, kNameRiser);
    };
    for (int k = 0; k < A; ++k)
        riser({{30, k * g}, {W - 30, k * g}, {W - 30, k * g + 5.5}, {30, k * g + 5.5}}, k);
    const std::vector<RayEnd> rays = Rays();
    for (int j = 1; j <= E; ++j) {
        const RayEnd& e = rays[static_cast<std::size_t>(j - 1)];
        Poly p{e.p, P};
        if (e.on == On::LeftWall)
            p.insert(p.end(), {{P.u, P.v + 5.5}, {e.p.u, e.p.v + 5.5}});
        else if (e.on == On::RightWall || e.on == On::RightCorner)
            p.insert(p.end(), {{P.u + 5.5, P.v}, {e.p.u, e.p.v - 5.5}});
        else
            p.insert(p.end(), {{P.u + 5.5, P.v}, {e.p.u + 5.5, e.p.v}});
        riser(p, A + j - 1);
    }
    for (int i = 0; i < B; ++i) {
        double y = Y2 - i * g;
        if (i == B - 1 && nosing >= 3)
            y += 3;
        riser({{2 * W - 30, y}, {W + 30, y}, {W + 30, y - 5.5}, {2 * W - 30, y - 5.5}}, A + E + i);
    }
}

std::array<mdUSignStairs::LandingWall, 3> mdUSignStairs::LandingWalls() const {
    const double W = width, n = nosing, YL = landingFrontY, Yb = landingBackY - 30;
    const double c30 = (landingDepth - 30) * kTan30, c36 = (landingDepth - 30) * kTan36;
    const double c18 = (landingDepth - 30) * kTan18;
    const double c = W - n - 30, e1 = Yb - n - 30, e2 = 2 * W - n - 60;
    LandingWall left{lowerTopY, Yb, 0, {}, 0};
    LandingWall back{0, 2 * W, 0, {}, 0};
    LandingWall right{Yb, upperTopY + n + 30, 0, {}, 0};
    auto set = [](LandingWall& w, int first, std::vector<LandingStep> steps) {
        w.first = w.bottom = first;
        w.steps = std::move(steps);
    };
    switch (landingKind) {
    case 1:
        set(back, 0, {{c, 1, false}});
        set(right, 1, {});
        break;
    case 2:
        set(back, 0, {{c - c30, 1, false}, {c + c30, 2, false}});
        set(right, 2, {});
        break;
    case 3:
        set(back, 0, {{c - c30, 1, false}, {c, 2, false}, {c + c30, 3, false}});
        set(right, 3, {});
        break;
    case 4:
        set(left, 0, {{e1, 1, true}});
        set(back, 1, {{c, 2, false}, {e2, 3, true}});
        set(right, 3, {});
        break;
    case 5:
        set(left, 0, {{YL + c36 - n - 60, 1, false}});
        set(back, 1, {{c - c18, 2, false}, {c + c18, 3, false}});
        set(right, 3, {{YL + c36, 4, false}});
        break;
    case 6:
        set(left, 0, {{YL + c30 - n - 60, 1, false}});
        set(back, 1, {{c - c30, 2, false}, {c, 3, false}, {c + c30, 4, false}});
        set(right, 4, {{YL + c30, 5, false}});
        break;
    case 7:
        set(back, 0, {{c, 1, false}, {e2, 2, false}});
        set(right, 2, {});
        break;
    case 8:
        set(back, 0, {{c, 1, false}, {c + c30, 2, false}});
        set(right, 2, {{YL + c30, 3, false}});
        break;
    case 9:
        set(left, 0, {{e1, 1, true}});
        set(back, 1, {{c, 2, false}});
        set(right, 2, {});
        break;
    case 10:
        set(left, 0, {{YL + c30 - n - 60, 1, false}});
        set(back, 1, {{c - c30, 2, false}, {c, 3, false}});
        back.bottom = 0; // its stringer stays at the landing's first level
        set(right, 3, {});
        break;
    default:
        break;
    }
    return {left, back, right};
}

Poly mdUSignStairs::WallOutline(const LandingWall& w) const {
    Poly p{{w.start, LevelZ(w.first)}};
    int level = w.first;
    for (const LandingStep& s : w.steps) {
        p.push_back({s.pos, LevelZ(level)});
        p.push_back({s.pos, LevelZ(s.level)});
        level = s.level;
    }
    p.push_back({w.end, LevelZ(level)});
    p.push_back({w.end, LevelZ(level) + 850});
    p.push_back({w.start, LevelZ(w.first) + 850});
    return p;
}

// The flight walls: lower outer, lower inner, upper outer, upper inner.
std::vector<WallPiece> mdUSignStairs::FlightWalls() const {
    const double W = width, n = nosing, r = riserHeight, s = pitch, g = treadGoing;
    const double Y2 = upperTopY, y0 = -n - 30, ya = (lowerStepCount - 1) * g;
    const double yb = Y2 - (upperStepCount - 1) * g;
    const double te = (lowerStepCount + winderCount) * r;
    const double top1 = (n + 30) * s + lowerStepCount * r;
    const double top2 = te + (n + 30) * s + upperStepCount * r;
    auto band = [](Pt2 p0, Pt2 p1) { return Poly{p0, p1, {p1.u, p1.v + 850}, {p0.u, p0.v + 850}}; };
    return {{true, true, 0, 30, band({y0, r}, {ya, top1})},
            {true, false, W - 30, W, band({y0, r}, {ya, top1})},
            {true, true, 2 * W - 30, 2 * W, band({Y2 + n + 30, te + r}, {yb, top2})},
            {true, false, W, W + 30, band({Y2, te + r + (n + 30) * s}, {yb, top2})}};
}

void mdUSignStairs::AddStringers(Handle h, const StairsInfo& info) {
    const double W = width, n = nosing, r = riserHeight, s = pitch, g = treadGoing;
    const double Y1 = lowerTopY, YL = landingFrontY, Y2 = upperTopY, P = Band();
    const int A = lowerStepCount, B = upperStepCount;
    const double y0 = -n - 30, ya = (A - 1) * g, yb = Y2 - (B - 1) * g, k = 36 / s + 20;
    const double te = (A + winderCount) * r;
    auto side = [&](const Poly& p, double x0, double x1) {
        AddSidePrism(h, info, p, x0, x1, kKeyMember, kNameSide);
    };
    auto front = [&](const Poly& p, double y0_, double y1_) {
        AddFrontPrism(h, info, p, y0_, y1_, kKeyMember, kNameSide);
    };
    const Poly lower{
        {y0, 0}, {k, 0}, {ya, (A - 1) * r - 20 * s - 36}, {ya, (n + 30) * s + A * r}, {y0, r}};
    side(lower, 0, 30);
    side(lower, W - 30, W);
    if (B != 1) {
        const double lo = te + (B - 1) * r - 20 * s - 36, hi = te + (n + 30) * s + B * r;
        side({{Y2 + n + 30, te}, {Y2 - k, te}, {yb, lo}, {yb, hi}, {Y2 + n + 30, te + r}},
             2 * W - 30, 2 * W);
        side({{Y2, te}, {Y2 - k, te}, {yb, lo}, {yb, hi}, {Y2, te + r + (n + 30) * s}}, W, W + 30);
    } else {
        side({{Y2 + n + 30, te - P - 36},
              {Y2, te - P - 36},
              {Y2, te + r + (n + 30) * s},
              {Y2 + n + 30, te + r}},
             2 * W - 30, 2 * W);
        side({{Y2, te}, {Y2 + 1, te}, {Y2 + 1, te + r}, {Y2, te + r}}, W, W + 30);
    }
    if (A == 1)
        side({{Y1, 0}, {Y1 + 30, 0}, {Y1 + 30, r - 36}, {Y1, r - 36}}, W - 30, W);
    const std::array<LandingWall, 3> walls = LandingWalls();
    for (std::size_t i = 0; i < walls.size(); ++i) {
        const LandingWall& w = walls[i];
        const double zb = A == 1 ? 0 : (A + w.bottom) * r - P - 36;
        Poly p{{w.start, zb}, {w.end, zb}, {w.end, LevelZ(w.Last())}};
        for (std::size_t j = w.steps.size(); j-- > 0;) {
            const int before = j == 0 ? w.first : w.steps[j - 1].level;
            p.push_back({w.steps[j].pos, LevelZ(w.steps[j].level)});
            p.push_back({w.steps[j].pos, LevelZ(before)});
        }
        p.push_back({w.start, LevelZ(w.first)});
        if (i == 1)
            front(p, landingBackY - 30, landingBackY);
        else if (i == 0)
            side(p, 0, 30);
        else
            side(p, 2 * W - 30, 2 * W);
    }
    if (upperLonger)
        side({{Y1, A * r - P - 36}, {YL, A * r - P - 36}, {YL, A * r + P}, {Y1, A * r + P}}, W - 30,
             W);
    if (lowerLonger)
        side({{YL, te - P - 36}, {Y2, te - P - 36}, {Y2, te + P}, {YL, te + P}}, W, W + 30);
}

void mdUSignStairs::AddSideWalls(Handle h, const StairsInfo& info) {
    const double W = width, r = riserHeight, P = Band();
    const double Y1 = lowerTopY, YL = landingFrontY, Y2 = upperTopY;
    const double te = (lowerStepCount + winderCount) * r;
    const bool outer = WallOnA(), inner = WallOnB();
    auto side = [&](const Poly& p, double x0, double x1) {
        AddSidePrism(h, info, p, x0, x1, kKeyMember, kNameSide);
    };
    for (const WallPiece& w : FlightWalls())
        if (w.outer ? outer : inner)
            side(w.outline, w.r0, w.r1);
    if (!outer)
        return;
    const std::array<LandingWall, 3> walls = LandingWalls();
    side(WallOutline(walls[0]), 0, 30);
    AddFrontPrism(h, info, WallOutline(walls[1]), landingBackY - 30, landingBackY, kKeyMember,
                  kNameSide);
    side(WallOutline(walls[2]), 2 * W - 30, 2 * W);
    const double za = lowerStepCount * r + P;
    if (upperLonger)
        side({{Y1, za}, {YL, za}, {YL, za + 850}, {Y1, za + 850}}, W - 30, W);
    if (lowerLonger)
        side({{YL, te + P}, {Y2, te + P}, {Y2, te + P + 850}, {YL, te + P + 850}}, W, W + 30);
}

void mdUSignStairs::AddSideInfills(Handle h, const StairsInfo& info) {
    const double W = width, n = nosing, r = riserHeight, s = pitch, g = treadGoing, P = Band();
    const double Y1 = lowerTopY, YL = landingFrontY, Y2 = upperTopY;
    const int A = lowerStepCount, B = upperStepCount;
    const double ya = (A - 1) * g, yb = Y2 - (B - 1) * g, k = 36 / s + 20;
    const double te = (A + winderCount) * r;
    auto side = [&](const Poly& p, double x0, double x1) {
        AddSidePrism(h, info, p, x0, x1, kKeyMember, kNameSide);
    };
    const Poly lower{{k, 0}, {ya, 0}, {ya, (A - 1) * r - 20 * s - 36}};
    side(lower, 0, 30);
    side(lower, W - 30, W);
    const double lo = te + (B - 1) * r - 20 * s - 36;
    side({{Y2 + n + 30, 0}, {yb, 0}, {yb, lo}, {Y2 - k, te}, {Y2 + n + 30, te}}, 2 * W - 30, 2 * W);
    side({{Y2, 0}, {yb, 0}, {yb, lo}, {Y2 - k, te}, {Y2, te}}, W, W + 30);
    const std::array<LandingWall, 3> walls = LandingWalls();
    for (std::size_t i = 0; i < walls.size(); ++i) {
        const LandingWall& w = walls[i];
        const double zt = (A + w.bottom) * r - P - 36;
        const Poly p{{w.start, 0}, {w.end, 0}, {w.end, zt}, {w.start, zt}};
        if (i == 1)
            AddFrontPrism(h, info, p, landingBackY - 30, landingBackY, kKeyMember, kNameSide);
        else
            side(p, i == 0 ? 0 : 2 * W - 30, i == 0 ? 30 : 2 * W);
    }
    const double za = A * r - P - 36;
    if (upperLonger)
        side({{Y1, 0}, {YL, 0}, {YL, za}, {Y1, za}}, W - 30, W);
    if (lowerLonger)
        side({{YL, 0}, {Y2, 0}, {Y2, te - P - 36}, {YL, te - P - 36}}, W, W + 30);
}

void mdUSignStairs::AddRoundHandrails(Handle h, const StairsInfo& info) {
    const double W = width, r = riserHeight, g = treadGoing;
    const double Y1 = lowerTopY, YL = landingFrontY, YF = landingBackY, Y2 = upperTopY;
    const int A = lowerStepCount, B = upperStepCount;
    const double te = (A + winderCount) * r;
    const bool outer = RailOnA(), inner = RailOnB();
    const double Ho = RailHeightA(), Hi = RailHeightB();
    if (A > 1) {
        if (outer)
            AddRisingBarY(h, info, HandrailSection(Ho + r), 70, 0, (A - 1) * g, (A - 1) * r,
                          kKeyMember, kNameSide);
        if (inner)
            AddRisingBarY(h, info, HandrailSection(Hi + r), W - 105, 0, (A - 1) * g, (A - 1) * r,
                          kKeyMember, kNameSide);
    }
    if (B > 1) {
        if (outer)
            AddFallingBarY(h, info, HandrailSection(Ho + r + te), 2 * W - 105, Y2, (B - 1) * g,
                           (B - 1) * r, kKeyMember, kNameSide);
        if (inner)
            AddFallingBarY(h, info, HandrailSection(Hi + r + te), W + 70, Y2, (B - 1) * g,
                           (B - 1) * r, kKeyMember, kNameSide);
    }
    if (outer) {
        const int* rise = kRailRise[landingKind];
        double z0 = Ho + A * r;
        const double y = (A - 1) * g, run1 = YF - 87.5 - y;
        if (rise[0] == 0)
            AddBarY(h, info, HandrailSection(z0), 70, y, run1, kKeyMember, kNameSide);
        else
            AddRisingBarY(h, info, HandrailSection(z0), 70, y, run1, rise[0] * r, kKeyMember,
                          kNameSide);
        z0 += rise[0] * r;
        if (rise[1] == 0)
            AddBarX(h, info, HandrailSection(z0), YF - 105, 70, 2 * W - 140, kKeyMember, kNameSide);
        else
            AddRisingBarX(h, info, HandrailSection(z0), YF - 105, 70, 2 * W - 140, rise[1] * r,
                          kKeyMember, kNameSide);
        z0 += rise[1] * r;
        const double run3 = YF - 87.5 - Y2;
        if (rise[2] == 0)
            AddBarY(h, info, HandrailSection(z0), 2 * W - 105, Y2, run3, kKeyMember, kNameSide);
        else
            AddFallingBarY(h, info, HandrailSection(z0), 2 * W - 105, YF - 87.5, run3, rise[2] * r,
                           kKeyMember, kNameSide);
    }
    if (inner) {
        const double z0 = Hi + A * r;
        if (upperLonger)
            AddBarY(h, info, HandrailSection(z0), W - 105, Y1, YL - Y1, kKeyMember, kNameSide);
        if (lowerLonger)
            AddBarY(h, info, HandrailSection(z0), W + 70, Y2, YL - Y2, kKeyMember, kNameSide);
    }
}

BalustradePiece mdUSignStairs::LandingFrame(const WallPiece& piece, const LandingWall& w) const {
    BalustradePiece p;
    p.side = piece.side;
    p.outer = piece.outer;
    p.r0 = piece.r0;
    p.r1 = piece.r1;
    p.outline = piece.outline;
    const double sigma = w.end >= w.start ? 1.0 : -1.0;
    const double length = sigma * (w.end - w.start), lc = std::max(length, 50.0);
    const double z0 = LevelZ(w.first), zE = LevelZ(w.Last()), dz = zE - z0;
    const double topInset = 80 * std::sqrt(lc * lc + dz * dz) / lc;
    auto top = [&](double u) { return z0 + 800 + dz * sigma * (u - w.start) / lc; };
    std::vector<double> bounds{w.start};
    for (const LandingStep& s : w.steps)
        bounds.push_back(s.pos);
    bounds.push_back(w.end);
    int level = w.first;
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
        if (i > 0) {
            if (w.steps[i - 1].closing)
                break; // the segment after a closing riser stays solid
            level = w.steps[i - 1].level;
        }
        const bool lastSegment = i + 2 == bounds.size();
        const bool closes = !lastSegment && w.steps[i].closing;
        const double start = bounds[i] + sigma * (i == 0 ? 50 : 25);
        const double end = lastSegment ? bounds[i + 1] - sigma * 50
                                       : (closes ? bounds[i + 1] : bounds[i + 1] - sigma * 25);
        const double zb = LevelZ(level);
        p.openings.push_back({start, zb, end, zb, top(start), top(end), 80, topInset});
        p.midRails.push_back({bounds[i], zb, bounds[i + 1], zb});
    }
    if (!p.openings.empty()) {
        // The end of the wall's last opening is measured back from the wall's end.
        Opening& o = p.openings.back();
        o.topEnd = zE + 800 - dz * sigma * (w.end - o.end) / lc;
    }
    return p;
}

std::vector<BalustradePiece> mdUSignStairs::Balustrade() const {
    const double W = width, n = nosing, g = treadGoing, Y2 = upperTopY;
    const int A = lowerStepCount, B = upperStepCount;
    const std::vector<WallPiece> f = FlightWalls();
    const double ya = (A - 1) * g, yb = Y2 - (B - 1) * g;
    std::vector<BalustradePiece> pieces{
        FlightPiece(f[0], A, 0, g, 1, ya, pitchCosine),
        FlightPiece(f[1], A, 0, g, 1, ya - 50, pitchCosine),
        FlightPiece(f[2], B, Y2 + n + 30, g, -1, yb + 50, pitchCosine),
        FlightPiece(f[3], B, Y2, g, -1, yb + 50, pitchCosine)};
    const std::array<LandingWall, 3> walls = LandingWalls();
    pieces.push_back(LandingFrame({true, true, 0, 30, WallOutline(walls[0])}, walls[0]));
    pieces.push_back(LandingFrame(
        {false, true, landingBackY - 30, landingBackY, WallOutline(walls[1])}, walls[1]));
    pieces.push_back(
        LandingFrame({true, true, 2 * W - 30, 2 * W, WallOutline(walls[2])}, walls[2]));
    if (upperLonger) {
        const LandingWall b1{lowerTopY, landingFrontY, 0, {}, 0};
        pieces.push_back(LandingFrame({true, false, W - 30, W, WallOutline(b1)}, b1));
    }
    if (lowerLonger) {
        const LandingWall b2{landingFrontY, Y2, winderCount, {}, winderCount};
        pieces.push_back(LandingFrame({true, false, W, W + 30, WallOutline(b2)}, b2));
    }
    return pieces;
}

void mdUSignStairs::AddFrame(Handle h, const StairsInfo& info) {
    AddFramePieces(h, info, Balustrade());
}

void mdUSignStairs::AddPanels(Handle h, const StairsInfo& info) {
    AddPanelPieces(h, info, Balustrade());
}

} // namespace stairkit
