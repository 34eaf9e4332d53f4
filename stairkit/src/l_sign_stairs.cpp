/*
 * Builds the solids of a stairs that turns once. The constructors read three blocks (flight 1,
 * landing, flight 2), and BuildUp derives riser height and slopes from them before it calls the
 * Add methods, whose geometry is measured from those fields through A(), B() and Xe(). A members
 * follow the outer side of the turn and B members the inner one. Stringers, walls, infills and
 * balustrade share edge lines, with a wall standing on its stringer's upper edge, so a formula
 * changed in one has to change in the others.
 */
#include "l_sign_stairs.h"

#include <algorithm>
#include <cmath>

#include "winders.h"

namespace stairkit {

mdLSignStairs::mdLSignStairs(Handle object, const StairsInfo& info) : mdStairs(object, info) {
    // Without exactly three blocks, or with a count out of bounds, the list is empty and the
    // defaults 5, 9 and 0 stay; an out-of-bounds count also turns Buildable() false.
    TakeBlocks(Admitted(ObjectBlocks(object, 3)));
}

mdLSignStairs::mdLSignStairs(const StairsInfo& info, const PreviewOptions& options)
    : mdStairs(info, options) {
    // The base constructor has already set the preview switches; a BuildUp with handle 0 keeps
    // them, because LoadObjectOptions then returns at once.
    TakeBlocks(Admitted(options.Blocks(3)));
}

void mdLSignStairs::TakeBlocks(const std::vector<StairsBlock>& blocks) {
    if (blocks.size() != 3)
        return;
    risers1 = blocks[0].count;
    going1 = blocks[0].size;
    landingKind = blocks[1].count;
    risers2 = blocks[2].count;
    going2 = blocks[2].size;
    // BuildUp derives these again after raising the goings; they are set here too so that the
    // object never holds a riser height that disagrees with the counts it was made with.
    totalRisers = risers1 + risers2 + landingKind;
    // Admitted() bounds only the magnitude of a count, so negative counts can reach this point and
    // cancel to 0.
    if (totalRisers != 0) {
        riserHeight = totalRise / totalRisers;
        pitch1 = going1 != 0 ? riserHeight / going1 : 0.0;
        pitch2 = going2 != 0 ? riserHeight / going2 : 0.0;
    }
}

// Margin of the landing members above the level they border: the slope's rise over nosing + 30,
// but at least 50. At pitch 0.8 a nosing of 20 gives 40, hence 50, while a nosing of 40 gives 56.
double mdLSignStairs::M1() const {
    return std::max((nosing + 30) * pitch1, 50.0);
}

// The y at which the outer landing side steps up one riser, used only with winders. For kind 2,
// width 900 and nosing 20 give A() + 502 - 50, about A() + 452.
double mdLSignStairs::Q1() const {
    if (landingKind == 1)
        return B() - 60 - nosing;
    return A() + (width - 30) * kTan30 - 30 - nosing;
}

double mdLSignStairs::Q1f() const {
    return width - (width - 30) * kTan30 - 30 - nosing;
}

void mdLSignStairs::BuildUp(Handle h, const StairsInfo& info) {
    // One riser per flight makes the total at least 2, so the division below is valid.
    if (risers1 < 1 || risers2 < 1 || landingKind < 0 || landingKind > 2)
        return;
    // Has to precede AddStairsParts, which names the part by the outdoor flag, and the tests of
    // the member switches.
    LoadObjectOptions(h);
    AddStairsParts(h, info, baseZ);
    totalRisers = landingKind + risers2 + risers1;
    riserHeight = totalRise / totalRisers;
    const double r = riserHeight;
    // Zero and negative goings become 100 too, so no slope divides by zero. A() and Xe() read the
    // raised value, which is why this comes before the first solid.
    if (going1 <= 100)
        going1 = 100;
    pitch1 = r / going1;
    // Cosine of the slope: a rise of 200 over a going of 250 gives 250 / 320.2, about 0.78.
    pitchCos1 = going1 / std::sqrt(r * r + going1 * going1);
    if (going2 <= 100)
        going2 = 100;
    pitch2 = r / going2;
    pitchCos2 = going2 / std::sqrt(r * r + going2 * going2);
    AddTreads(h, info);
    if (RiserOn)
        AddRisers(h, info);
    AddSideMembers(h, info);
}

void mdLSignStairs::AddTreads(Handle h, const StairsInfo& info) {
    const double W = width, N = nosing, R = riserHeight, a = A(), b = B(), xe = Xe();
    const int c1 = risers1, k = landingKind;
    auto tread = [&](const Poly& p, double top) {
        AddPlanPrism(h, info, p, top - 36, top, kKeyTread, kNameTread);
    };
    // One tread fewer than risers, since the last riser leads onto the landing: five risers give
    // tops at 1 to 4 riser heights, one riser gives no tread. The 30 left free at either side is
    // the thickness of the side members.
    for (int i = 0; i <= c1 - 2; ++i)
        tread({{30, i * going1 - N},
               {W - 30, i * going1 - N},
               {W - 30, (i + 1) * going1},
               {30, (i + 1) * going1}},
              (i + 1) * R);
    for (const WinderStep& step : TurnToPlusX(k, W, N, a, b))
        tread(step.plan, (c1 + step.rise) * R);
    // The count continues past the turn: with 5 risers below and landing kind 2, the first top
    // lies at 8 riser heights.
    for (int i = 0; i <= risers2 - 2; ++i)
        tread({{W + i * going2 - N, b - 30},
               {W + i * going2 - N, a + 30},
               {W + (i + 1) * going2, a + 30},
               {W + (i + 1) * going2, b - 30}},
              (c1 + k + i + 1) * R);
    // The upper floor's edge gets a strip as deep as the nosing; with no nosing the strip would
    // have no area.
    if (N > 0)
        tread({{xe - N, b - 30}, {xe - N, a + 30}, {xe, a + 30}, {xe, b - 30}}, totalRisers * R);
}

void mdLSignStairs::AddRisers(Handle h, const StairsInfo& info) {
    const double W = width, R = riserHeight, a = A(), b = B();
    const int c1 = risers1, k = landingKind;
    // Stops 36 short of the next level to meet the underside of the tread there: with a riser
    // height of 200, riser 0 fills 0 to 164 and the tread 164 to 200.
    auto riser = [&](const Poly& p, int j) {
        AddPlanPrism(h, info, p, j * R, (j + 1) * R - 36, kKeyRiser, kNameRiser);
    };
    for (int i = 0; i < c1; ++i)
        riser({{30, i * going1},
               {W - 30, i * going1},
               {W - 30, i * going1 + 5.5},
               {30, i * going1 + 5.5}},
              i);
    const std::vector<WinderRiser> winders = TurnToPlusXRisers(k, W, a, b);
    for (const WinderRiser& w : winders)
        riser(w.plan, c1 + w.index);
    for (int i = 0; i < risers2; ++i) {
        double x = W + i * going2;
        // Moves the top riser 3 back under the nosing strip. With a nosing below 3 the shift would
        // make it stick out in front of that strip.
        if (i == risers2 - 1 && nosing >= 3)
            x -= 3;
        riser({{x, b - 30}, {x, a + 30}, {x + 5.5, a + 30}, {x + 5.5, b - 30}}, c1 + k + i);
    }
}

void mdLSignStairs::AddStringers(Handle h, const StairsInfo& info) {
    const double W = width, N = nosing, R = riserHeight, a = A(), b = B(), xe = Xe();
    const double p1 = pitch1, p2 = pitch2, m1 = M1();
    const int c1 = risers1, c2 = risers2, k = landingKind, T = totalRisers;
    // lb is the height of the flight 1 stringer's lower edge at y = A(), from which the landing
    // members carry on; lb2 lies one riser higher, for the far side with winders.
    const double lb = (c1 - 1) * R - 20 * p1 - 36, lb2 = c1 * R - 20 * p1 - 36;
    auto side = [&](const Poly& p, double x0, double x1) {
        AddSidePrism(h, info, p, x0, x1, kKeyMember, kNameSide);
    };
    auto front = [&](const Poly& p, double y0, double y1) {
        AddFrontPrism(h, info, p, y0, y1, kKeyMember, kNameSide);
    };
    // Both long edges follow the slope: the upper passes 30 * p1 above each tread nose, the lower
    // leaves the floor at 20 + 36 / p1, which is 65 at pitch 0.8. A single riser has no run, and
    // this outline would fold over itself.
    if (c1 >= 2) {
        const Poly p{{-30 - N, 0},
                     {20 + 36 / p1, 0},
                     {a, (c1 - 1) * R - 20 * p1 - 36},
                     {a, c1 * R + (N + 30) * p1},
                     {-30 - N, R}};
        if (StringerA)
            side(p, 0, 30);
        if (StringerB)
            side(p, W - 30, W);
    }
    const double top2 = T * R + (N + 30) * p2;
    if (c2 >= 2) {
        // The outer member starts 30 + N before the flight, where the far landing member ends, so
        // its lower edge is extended back by that much: 20 + 30 + N gives the 50 + N.
        const double low = (c1 + k) * R - (50 + N) * p2 - 36, high = (T - 1) * R - 20 * p2 - 36;
        if (StringerA)
            front({{W - 30 - N, low}, {xe, high}, {xe, top2}, {W - 30 - N, (c1 + k + 1) * R}},
                  b - 30, b);
        if (StringerB)
            front({{W - 30, low},
                   {xe, high},
                   {xe, top2},
                   {W - 30, T * R + (N - (c2 - 1) * going2) * p2}},
                  a, a + 30);
    } else {
        const double low = (c1 + k) * R - 20 * p2 - 36;
        auto block = [&](double x0) { return Poly{{x0, low}, {W, low}, {W, top2}, {x0, top2}}; };
        if (StringerA)
            front(block(W - 30 - N), b - 30, b);
        if (StringerB)
            front(block(W - 30), a, a + 30);
    }
    if (StringerA) {
        // Stops at b - 30 because the far landing member fills the last 30. With winders the upper
        // edge climbs one riser at Q1().
        if (k == 0)
            side({{a, lb}, {b - 30, lb}, {b - 30, c1 * R + m1}, {a, c1 * R + m1}}, 0, 30);
        else
            side({{a, lb},
                  {b - 30, lb},
                  {b - 30, (c1 + 1) * R + m1},
                  {Q1(), (c1 + 1) * R + m1},
                  {Q1(), c1 * R + m1},
                  {a, c1 * R + m1}},
                 0, 30);
    }
    // One riser means no flight 1 stringer, so this 30 by 30 block takes the inner corner of a
    // flat landing; with winders the next post stands there.
    if (StringerB && c1 == 1 && k == 0)
        side({{0, -20 * p1 - 36}, {30, -20 * p1 - 36}, {30, R + m1}, {0, R + m1}}, W - 30, W);
    if (StringerB && k > 0)
        side({{a, lb}, {a + 30, lb}, {a + 30, (c1 + k) * R + m1}, {a, (c1 + k) * R + m1}}, W - 30,
             W);
    if (StringerA) {
        const double e = W - 30 - N;
        if (k == 0)
            front({{0, lb}, {e, lb}, {e, c1 * R + m1}, {0, c1 * R + m1}}, b - 30, b);
        else if (k == 1)
            front({{0, lb2}, {e, lb2}, {e, (c1 + 1) * R + m1}, {0, (c1 + 1) * R + m1}}, b - 30, b);
        else
            front({{0, lb2},
                   {e, lb2},
                   {e, (c1 + 2) * R + m1},
                   {Q1f(), (c1 + 2) * R + m1},
                   {Q1f(), (c1 + 1) * R + m1},
                   {0, (c1 + 1) * R + m1}},
                  b - 30, b);
    }
}

Poly mdLSignStairs::Flight1Wall() const {
    const double N = nosing, R = riserHeight, a = A();
    const double top = risers1 * R + (N + 30) * pitch1;
    return {{-30 - N, R}, {a, top}, {a, top + 850}, {-30 - N, R + 850}};
}

// Both starts lie on one slope: the inner one is N further along and so N * pitch2 higher.
// Vertices run lower start, lower end, upper end, upper start, and Balustrade() relies on that
// when it moves 0 and 3.
Poly mdLSignStairs::Flight2Wall(bool outer) const {
    const double W = width, N = nosing, R = riserHeight, xe = Xe();
    const double top = totalRisers * R + (N + 30) * pitch2;
    const Pt2 p0 = outer ? Pt2{W - 30 - N, (risers1 + landingKind + 1) * R}
                         : Pt2{W - 30, totalRisers * R + (N - (risers2 - 1) * going2) * pitch2};
    return {p0, {xe, top}, {xe, top + 850}, {p0.u, p0.v + 850}};
}

// With winders only the lower edge steps up; the top stays level, so past Q1() a riser of 200
// leaves 850 - 200 = 650 of wall.
Poly mdLSignStairs::LandingSideWall() const {
    const double R = riserHeight, a = A(), b = B(), z = risers1 * R + M1();
    if (landingKind == 0)
        return {{a, z}, {b - 30, z}, {b - 30, z + 850}, {a, z + 850}};
    return {{a, z}, {Q1(), z}, {Q1(), z + R}, {b - 30, z + R}, {b - 30, z + 850}, {a, z + 850}};
}

Poly mdLSignStairs::LandingFrontWall() const {
    const double R = riserHeight, e = width - 30 - nosing;
    if (landingKind != 2) {
        const double z = (risers1 + landingKind) * R + M1();
        return {{0, z}, {e, z}, {e, z + 850}, {0, z + 850}};
    }
    const double z = (risers1 + 1) * R + M1();
    return {{0, z}, {Q1f(), z}, {Q1f(), z + R}, {e, z + R}, {e, z + 850}, {0, z + 850}};
}

void mdLSignStairs::AddSideWalls(Handle h, const StairsInfo& info) {
    const double W = width, a = A(), b = B();
    auto side = [&](const Poly& p, double x0, double x1) {
        AddSidePrism(h, info, p, x0, x1, kKeyMember, kNameSide);
    };
    auto front = [&](const Poly& p, double y0, double y1) {
        AddFrontPrism(h, info, p, y0, y1, kKeyMember, kNameSide);
    };
    if (risers1 >= 2) {
        if (WallOnA())
            side(Flight1Wall(), 0, 30);
        if (WallOnB())
            side(Flight1Wall(), W - 30, W);
    }
    if (WallOnA())
        front(Flight2Wall(true), b - 30, b);
    if (WallOnB())
        front(Flight2Wall(false), a, a + 30);
    if (WallOnA()) {
        side(LandingSideWall(), 0, 30);
        front(LandingFrontWall(), b - 30, b);
    }
}

void mdLSignStairs::AddSideInfills(Handle h, const StairsInfo& info) {
    const double W = width, N = nosing, R = riserHeight, a = A(), b = B(), xe = Xe();
    const double p1 = pitch1, p2 = pitch2, m1 = M1();
    const int c1 = risers1, k = landingKind, T = totalRisers;
    // Fills the triangle between the floor and the stringer's lower edge, from the point where
    // that edge leaves the floor.
    if (c1 >= 2) {
        const Poly p{{20 + 36 / p1, 0}, {a, 0}, {a, (c1 - 1) * R - 20 * p1 - 36}};
        if (SideInfillA)
            AddSidePrism(h, info, p, 0, 30, kKeyMember, kNameSide);
        if (SideInfillB)
            AddSidePrism(h, info, p, W - 30, W, kKeyMember, kNameSide);
    }
    // The top is level at c1 + k risers until the stringer's lower edge reaches that height at W +
    // 20 + 36 / p2, and follows that edge from there.
    auto flight2 = [&](double x0) {
        return Poly{{x0, 0},
                    {xe, 0},
                    {xe, (T - 1) * R - 20 * p2 - 36},
                    {W + 20 + 36 / p2, (c1 + k) * R},
                    {x0, (c1 + k) * R}};
    };
    if (SideInfillA)
        AddFrontPrism(h, info, flight2(W - 30 - N), b - 30, b, kKeyMember, kNameSide);
    if (SideInfillB)
        AddFrontPrism(h, info, flight2(W - 30), a, a + 30, kKeyMember, kNameSide);
    if (SideInfillA) {
        // The margin m1 is taken off below the 36-thick landing: 5 risers of 200 and a margin of
        // 50 give 1000 - 50 - 36 = 914.
        const double z = c1 * R - m1 - 36;
        AddSidePrism(h, info, {{a, 0}, {b - 30, 0}, {b - 30, z}, {a, z}}, 0, 30, kKeyMember,
                     kNameSide);
        const double zf = (c1 + std::min(k, 1)) * R - m1 - 36, e = W - 30 - N;
        AddFrontPrism(h, info, {{0, 0}, {e, 0}, {e, zf}, {0, zf}}, b - 30, b, kKeyMember,
                      kNameSide);
    }
}

void mdLSignStairs::AddRoundHandrails(Handle h, const StairsInfo& info) {
    const double W = width, R = riserHeight, a = A(), b = B();
    const int c1 = risers1, c2 = risers2, k = landingKind;
    const double hA = RailHeightA(), hB = RailHeightB();
    if (c1 >= 2 && RailOnA())
        AddRisingBarY(h, info, HandrailSection(R + hA), 70, 0, a, (c1 - 1) * R, kKeyMember,
                      kNameSide);
    if (c1 >= 2 && RailOnB())
        AddRisingBarY(h, info, HandrailSection(R + hB), W - 105, 0, a, (c1 - 1) * R, kKeyMember,
                      kNameSide);
    if (RailOnA()) {
        // The length ends this rail on the centre line of the crossing one, which spans b - 105 to
        // b - 70.
        AddBarY(h, info, HandrailSection(c1 * R + hA), 70, a, W - 87.5, kKeyMember, kNameSide);
        AddBarX(h, info, HandrailSection(c1 * R + hA + (k > 0 ? R : 0)), b - 105, 70, W - 100,
                kKeyMember, kNameSide);
    }
    // Begins 30 before flight 2, where the far landing rail ends (70 + W - 100), so the run gains
    // 30: nine risers of 250 give 2030.
    const double run = (c2 - 1) * going2 + 30, z0 = (c1 + k + 1) * R - 70 * pitch2;
    if (c2 >= 2 && RailOnA())
        AddRisingBarX(h, info, HandrailSection(z0 + hA), b - 105, W - 30, run, run * pitch2,
                      kKeyMember, kNameSide);
    if (c2 >= 2 && RailOnB())
        AddRisingBarX(h, info, HandrailSection(z0 + hB), a + 70, W - 30, run, run * pitch2,
                      kKeyMember, kNameSide);
}

// Computed afresh from the current fields on each call, so AddFrame and AddPanels work from
// identical openings. BuildUp must have run, as it alone sets pitchCos1 and pitchCos2.
std::vector<BalustradePiece> mdLSignStairs::Balustrade() const {
    const double W = width, N = nosing, R = riserHeight, a = A(), b = B(), xe = Xe();
    const int c1 = risers1, c2 = risers2, k = landingKind;
    std::vector<BalustradePiece> pieces;
    if (c1 >= 2) {
        pieces.push_back(
            FlightPiece({true, true, 0, 30, Flight1Wall()}, c1, 0, going1, 1, a, pitchCos1));
        pieces.push_back(FlightPiece({true, false, W - 30, W, Flight1Wall()}, c1, 0, going1, 1,
                                     a - 50, pitchCos1));
    }
    // The outer frame of flight 2 starts 50 further back along its lower edge.
    Poly outer = Flight2Wall(true);
    if (c2 >= 2) {
        // Going back 50 lowers the start by 50 * pitch2, which keeps it on the slope, and puts it
        // at the x where the far landing piece ends its opening.
        const double u0 = W - 80 - N, z0 = (c1 + k + 1) * R - 50 * pitch2;
        outer[0] = {u0, z0};
        outer[3] = {u0, z0 + 850};
    }
    const Poly inner = Flight2Wall(false);
    pieces.push_back(FlightPiece({false, true, b - 30, b, outer}, c2, outer[0].u, going2, 1,
                                 xe - 50, pitchCos2));
    pieces.push_back(FlightPiece({false, false, a, a + 30, inner}, c2, inner[0].u, going2, 1,
                                 xe - 50, pitchCos2));
    // A flat landing has no step, so 0 stands in for Q1() and the piece is made with steps 0.
    const double q1 = k ? Q1() : 0, q1f = Q1f();
    pieces.push_back(LandingPiece({true, true, 0, 30, LandingSideWall()}, k, a + 50, b - 30, q1,
                                  q1 - 50, q1, R));
    pieces.push_back(LandingPiece({false, true, b - 30, b, LandingFrontWall()}, k == 2 ? 2 : 0, 50,
                                  W - 80 - N, q1f, q1f - 50, q1f, R));
    return pieces;
}

void mdLSignStairs::AddFrame(Handle h, const StairsInfo& info) {
    AddFramePieces(h, info, Balustrade());
}

void mdLSignStairs::AddPanels(Handle h, const StairsInfo& info) {
    AddPanelPieces(h, info, Balustrade());
}

} // namespace stairkit
