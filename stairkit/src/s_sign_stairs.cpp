/*
 * Builds the solids of a stairs with a right turn after flight 1 and a left turn after flight 2.
 * BuildUp fixes the shared dimensions first, lays treads and risers from them, then raises small
 * goings and derives the pitches that the side members read. Members therefore must not be built
 * before BuildUp has set this state. Walls is the common outline source: the side walls use its
 * pieces directly, and Balustrade picks them by position for the frame and the panels.
 */
#include "s_sign_stairs.h"

#include <algorithm>
#include <cmath>

#include "winders.h"

namespace stairkit {

// The first division of a two-riser turn leaves the inner corner at 30 degrees and meets the outer
// member width - 30 further across. Nosing and 30 more are taken off, so the member steps up ahead
// of the tread's front edge. With run1 1000, width 930 and nosing 20 this gives 1000 + 519.6 - 50
// = 1469.6.
double mdSSignStairs::WinderU() const {
    return run1 + (width - 30) * kTan30 - nosing - 30;
}
// The second division meets the back member, so the offset is counted back from x = width: 930 -
// 519.6 - 50 = 360.4 with the same numbers.
double mdSSignStairs::WinderV() const {
    return width - (width - 30) * kTan30 - nosing - 30;
}
// Turn 2 pivots about x = spanX - width, so the offset is added from there, along +x.
double mdSSignStairs::WinderW() const {
    return spanX - width + (width - 30) * kTan30 - nosing - 30;
}
// Counterpart of WinderV for turn 2, counted back from landingEndY along y.
double mdSSignStairs::WinderB() const {
    return landingEndY - (width - 30) * kTan30 - nosing - 30;
}

void mdSSignStairs::BuildUp(Handle h, const StairsInfo& info) {
    // Leaves before anything is added. One riser or more per flight keeps totalRisers at 3 or
    // above for the division below, and the kinds are limited to 0, 1 and 2 because later branches
    // treat whatever is neither 0 nor 1 as 2.
    if (risers1 < 1 || risers2 < 1 || risers3 < 1 || landingKind1 < 0 || landingKind1 > 2 ||
        landingKind2 < 0 || landingKind2 > 2)
        return;
    LoadObjectOptions(h);
    AddStairsParts(h, info, baseZ);
    // A landing's kind is also the number of extra risers inside its turn. Flights of 5, 4 and 5
    // risers with kinds 1 and 2 make 17, so a total rise of 3060 gives risers of 180.
    totalRisers = risers1 + risers2 + risers3 + landingKind1 + landingKind2;
    riserHeight = totalRise / totalRisers;
    // A flight of n risers has n - 1 goings, since its last riser ends at the landing. Four risers
    // at 250 between two widths of 900 give 750 + 1800 = 2550.
    spanX = (risers2 - 1) * going2 + 2 * width;
    run1 = (risers1 - 1) * going1;
    landingEndY = run1 + width;
    topEdgeY = landingEndY + (risers3 - 1) * going3;
    AddTreads(h, info);
    if (RiserOn)
        AddRisers(h, info);
    // The plan layout keeps the goings as given; the side members use the raised ones.
    const double r = riserHeight;
    // The minimum also keeps zero and negative goings out of the divisions below. run1 and spanX
    // are not recomputed, so A1() and M() can differ from the plan values: five risers at 80 leave
    // run1 at 320 while A1() becomes 400.
    for (double* d : {&going1, &going2, &going3})
        if (*d <= 100)
            *d = 100;
    pitch1 = r / going1;
    // Going over slope length is the cosine of the flight's angle, which Balustrade passes on with
    // its flight pieces; a riser of 180 on a going of 240 gives 240 / 300 = 0.8.
    pitchCos1 = going1 / std::sqrt(r * r + going1 * going1);
    pitch2 = r / going2;
    pitchCos2 = going2 / std::sqrt(r * r + going2 * going2);
    pitch3 = r / going3;
    pitchCos3 = going3 / std::sqrt(r * r + going3 * going3);
    AddSideMembers(h, info);
}

// Works from bottom to top, each part counting its height on from the one before: flight 1 from 1,
// turn 1 from c1, flight 2 from c1 + k1 + 1, turn 2 from mm, flight 3 from mm + k2 + 1. Plates are
// 36 thick and hang below the given top.
void mdSSignStairs::AddTreads(Handle h, const StairsInfo& info) {
    const double W = width, N = nosing, R = riserHeight, A = run1, B = landingEndY, X = spanX;
    const double C = topEdgeY, s = kTan30Of30, d = (W - 30) * kTan30, xi = X - W;
    const int c1 = risers1, k1 = landingKind1, k2 = landingKind2, mm = m();
    auto tread = [&](const Poly& p, double top) {
        AddPlanPrism(h, info, p, top - 36, top, kKeyTread, kNameTread);
    };
    // Stops one short because the landing serves as the tread above the last riser: five risers
    // give four treads, at R to 4R, and a single riser gives none.
    for (int i = 0; i <= c1 - 2; ++i)
        tread({{30, i * going1 - N},
               {W - 30, i * going1 - N},
               {W - 30, (i + 1) * going1},
               {30, (i + 1) * going1}},
              (i + 1) * R);
    for (const WinderStep& step : TurnToPlusX(k1, W, N, A, B))
        tread(step.plan, (c1 + step.rise) * R);
    for (int i = 0; i <= risers2 - 2; ++i)
        tread({{W + i * going2 - N, B - 30},
               {W + i * going2 - N, A + 30},
               {W + (i + 1) * going2, A + 30},
               {W + (i + 1) * going2, B - 30}},
              (c1 + k1 + i + 1) * R);
    // The level landing reaches y = B only between xi + 30 and X - 30, where flight 3 begins.
    // Elsewhere it stops at B - 30, clear of the 30 wide members that meet at the inner corner.
    if (k2 == 0) {
        tread({{xi - N, B - 30},
               {xi - N, A + 30},
               {X - 30, A + 30},
               {X - 30, B},
               {xi + 30, B},
               {xi + 30, B - 30}},
              mm * R);
    } else if (k2 == 1) {
        // One diagonal, from the inner corner to the outer one, splits the turn into two steps a
        // riser apart.
        tread({{xi - N, B - 30}, {xi - N, A + 30}, {X - 30, A + 30}, {xi + 30, B - 30}}, mm * R);
        // With a nosing the upper step reaches N over the diagonal, which takes six corners. At N
        // = 0 that outline would repeat two of them, so a four-corner one is used.
        if (N > 0)
            tread({{xi + 30 - N, B - 30},
                   {X - 30 - N, A + 30},
                   {X - 30, A + 30},
                   {X - 30, B},
                   {xi + 30, B},
                   {xi + 30, B - 30}},
                  (mm + 1) * R);
        else
            tread({{xi + 30, B - 30}, {X - 30, A + 30}, {X - 30, B}, {xi + 30, B}}, (mm + 1) * R);
    } else {
        // Two lines fan out from the inner corner (xi, B), 30 and 60 degrees off the y axis, and
        // make three steps. d is their offset at the far side, 519.6 for a width of 930.
        tread({{xi - N, B - 30}, {xi - N, A + 30}, {xi + d, A + 30}, {xi + s, B - 30}}, mm * R);
        tread({{xi + s - N, B - 30},
               {xi + d - N, A + 30},
               {X - 30, A + 30},
               {X - 30, B - d},
               {xi + 30, B - s},
               {xi + 30, B - 30}},
              (mm + 1) * R);
        tread({{xi + 30, B - s - N}, {X - 30, B - d - N}, {X - 30, B}, {xi + 30, B}}, (mm + 2) * R);
    }
    for (int i = 0; i <= risers3 - 2; ++i)
        tread({{xi + 30, B + i * going3 - N},
               {X - 30, B + i * going3 - N},
               {X - 30, B + (i + 1) * going3},
               {xi + 30, B + (i + 1) * going3}},
              (mm + k2 + i + 1) * R);
    // The upper floor takes the place of the last tread, so just its nosing strip is built, level
    // with the total rise.
    if (N > 0)
        tread({{xi + 30, C - N}, {X - 30, C - N}, {X - 30, C}, {xi + 30, C}}, totalRisers * R);
}

// Riser j fills the gap from step j to the underside of the 36 thick tread above it: with R = 180,
// riser 3 spans 540 to 684. The index runs on through both turns, from 0 to totalRisers - 1.
// BuildUp calls this before raising the goings, so risers and treads share the same plan.
void mdSSignStairs::AddRisers(Handle h, const StairsInfo& info) {
    const double W = width, R = riserHeight, A = run1, B = landingEndY, X = spanX;
    const double s = kTan30Of30, d = (W - 30) * kTan30, xi = X - W;
    const int c1 = risers1, k1 = landingKind1, k2 = landingKind2, mm = m();
    auto riser = [&](const Poly& p, int j) {
        AddPlanPrism(h, info, p, j * R, (j + 1) * R - 36, kKeyRiser, kNameRiser);
    };
    for (int i = 0; i < c1; ++i)
        riser({{30, i * going1},
               {W - 30, i * going1},
               {W - 30, i * going1 + 5.5},
               {30, i * going1 + 5.5}},
              i);
    for (const WinderRiser& w : TurnToPlusXRisers(k1, W, A, B))
        riser(w.plan, c1 + w.index);
    for (int i = 0; i < risers2; ++i) {
        const double x = W + i * going2;
        riser({{x, B - 30}, {x, A + 30}, {x + 5.5, A + 30}, {x + 5.5, B - 30}}, c1 + k1 + i);
    }
    // These are the division lines of AddTreads without the nosing, so the treads project over
    // them. Kind 0 has no riser inside the turn.
    if (k2 == 1)
        riser({{xi + 30, B - 30}, {X - 30, A + 30}, {X - 30, A + 35.5}, {xi + 30, B - 24.5}}, mm);
    if (k2 == 2) {
        riser({{xi + s, B - 30}, {xi + d, A + 30}, {xi + d + 5.5, A + 30}, {xi + s + 5.5, B - 30}},
              mm);
        riser({{xi + 30, B - s}, {X - 30, B - d}, {X - 30, B - d + 5.5}, {xi + 30, B - s + 5.5}},
              mm + 1);
    }
    for (int i = 0; i < risers3; ++i) {
        double y = B + i * going3;
        // The top riser moves 3 towards the flight only if the nosing strip is at least that deep;
        // a shallower strip would not cover its front.
        if (i == risers3 - 1 && nosing >= 3)
            y -= 3;
        riser({{xi + 30, y}, {X - 30, y}, {X - 30, y + 5.5}, {xi + 30, y + 5.5}}, mm + k2 + i);
    }
}

// Gives each flight a member on both sides and each landing two along its outer edges, with small
// posts at the inner corners when StringerB is on. Ends along the flights come from A1(), M() and
// Q(), which use the raised goings and so agree with the pitches.
void mdSSignStairs::AddStringers(Handle h, const StairsInfo& info) {
    const double W = width, N = nosing, R = riserHeight, A = run1, B = landingEndY, X = spanX;
    const double p1 = pitch1, p2 = pitch2, p3 = pitch3, h1 = H1(), h2 = H2();
    const double a1 = A1(), b1 = B1(), mx = M(), q = Q(), z0 = Z0(), z3 = Z3();
    const double u2 = U2(), u3 = U3();
    const int c1 = risers1, c2 = risers2, c3 = risers3, k1 = landingKind1, k2 = landingKind2;
    const int mm = m();
    const bool blocks = StringerB;
    auto side = [&](const Poly& p, double x0, double x1) {
        AddSidePrism(h, info, p, x0, x1, kKeyMember, kNameSide);
    };
    auto front = [&](const Poly& p, double y0, double y1) {
        AddFrontPrism(h, info, p, y0, y1, kKeyMember, kNameSide);
    };
    // The lower edge is the pitch line moved 20 along y and 36 down, cut off at the floor, hence
    // the foot at 20 + 36 / p1. At a pitch of 0.75 the foot lies at 68, and five risers of 180 end
    // that edge at 720 - 15 - 36 = 669. The top edge runs parallel and passes R at y = -N - 30.
    const Poly f1{{-N - 30, 0},
                  {20 + 36 / p1, 0},
                  {a1, (c1 - 1) * R - 20 * p1 - 36},
                  {a1, c1 * R + (N + 30) * p1},
                  {-N - 30, R}};
    side(f1, 0, 30);
    side(f1, W - 30, W);
    const double F2 = W + 20 + 36 / p2, F3 = B + 20 + 36 / p3;
    // With one riser mx equals W, which lies before F2, so a sloping lower edge would run
    // backwards; a flat underside out to F2 replaces it.
    if (c2 == 1) {
        front({{W - N - 30, z0},
               {F2, z0},
               {F2, z0 + R + (F2 - W + N + 30) * p2},
               {W - N - 30, z0 + R}},
              B - 30, B);
        front({{W - 30, z0}, {F2, z0}, {F2, z0 + R + (F2 - W + 30) * p2}, {W - 30, z0 + R}}, A,
              A + 30);
    } else {
        const double lo = z0 + (c2 - 1) * R - 20 * p2 - 36;
        // The member at A is on the inner side of turn 1 and starts N later than this one. Both
        // top edges lie on the same line, so its start is N * p2 higher.
        front({{W - N - 30, z0}, {F2, z0}, {mx, lo}, {mx, u2}, {W - N - 30, z0 + R}}, B - 30, B);
        front({{W - 30, z0}, {F2, z0}, {mx, lo}, {mx, u2}, {W - 30, u2 + (W - 30 - mx) * p2}}, A,
              A + 30);
    }
    if (c3 == 1) {
        side({{B - N - 30, z3}, {B, z3}, {B, z3 + R + (N + 30) * p3}, {B - N - 30, z3 + R}}, X - 30,
             X);
        side({{B - 30, z3}, {B, z3}, {B, z3 + R + 30 * p3 + 30}, {B - 30, z3 + R + 30}}, X - W,
             X - W + 30);
    } else {
        const double lo = z3 + (c3 - 1) * R - 20 * p3 - 36;
        // The second turn goes the other way, so the inner side is now at X - W and that member
        // has the later start.
        side({{B - 30, z3}, {F3, z3}, {q, lo}, {q, u3}, {B - 30, u3 + (B - 30 - q) * p3}}, X - W,
             X - W + 30);
        side({{B - N - 30, z3},
              {F3, z3},
              {q, lo},
              {q, u3},
              {B - N - 30, u3 + (B - N - 30 - q) * p3}},
             X - 30, X);
    }
    // Landing members reach from h1 above the step to h1 + 36 below it. After a single-riser
    // flight the underside drops to the floor instead.
    const double e1 = c1 == 1 ? 0 : c1 * R - h1 - 36, e2 = c1 == 1 ? 0 : (c1 + 1) * R - h1 - 36;
    const double lz = c1 * R + h1, ef = W - N - 30;
    auto footBlock = [&] {
        if (blocks && c1 == 1)
            side({{0, -20 * p1 - 36}, {30, -20 * p1 - 36}, {30, R + h1}, {0, R + h1}}, W - 30, W);
    };
    // A post at the inner corner of turn 1, from 36 below its first step up to its last: one riser
    // higher for kind 1, two for kind 2.
    auto cornerBlock = [&](int rise) {
        if (blocks)
            side({{a1, c1 * R - 36},
                  {a1 + 30, c1 * R - 36},
                  {a1 + 30, (c1 + rise) * R},
                  {a1, (c1 + rise) * R}},
                 W - 30, W);
    };
    if (k1 == 0) {
        side({{A, e1}, {B - 30, e1}, {B - 30, lz}, {A, lz}}, 0, 30);
        footBlock();
        front({{0, e1}, {ef, e1}, {ef, lz}, {0, lz}}, B - 30, B);
    } else if (k1 == 1) {
        // The second step begins at the diagonal, so this member jumps by R at N + 30 before its
        // end. The back member lies wholly along the second step and stays level.
        side({{A, e1},
              {B - 30, e1},
              {B - 30, lz + R},
              {B - N - 60, lz + R},
              {B - N - 60, lz},
              {A, lz}},
             0, 30);
        footBlock();
        cornerBlock(1);
        front({{0, e2}, {ef, e2}, {ef, lz + R}, {0, lz + R}}, B - 30, B);
    } else {
        const double u = WinderU(), v = WinderV();
        side({{A, e1}, {B - 30, e1}, {B - 30, lz + R}, {u, lz + R}, {u, lz}, {A, lz}}, 0, 30);
        footBlock();
        cornerBlock(2);
        // Kind 2 has one jump in each member: the second step starts at u on the outer side, the
        // third at v on the back.
        front({{0, e2}, {ef, e2}, {ef, lz + 2 * R}, {v, lz + 2 * R}, {v, lz + R}, {0, lz + R}},
              B - 30, B);
    }
    // Heights now count from mm, the risers climbed up to landing 2, and the outer edges are at A
    // and X instead of 0 and B.
    const double f1v = mm * R - h2 - 36, f2v = (mm + 1) * R - h2 - 36, g = mm * R + h2;
    const double es = B - N - 30;
    auto landingBlock = [&](double top) {
        if (blocks)
            front({{mx, mm * R - 36}, {mx + 30, mm * R - 36}, {mx + 30, top}, {mx, top}}, b1 - 30,
                  b1);
    };
    if (k2 == 0) {
        front({{X - W, f1v}, {X, f1v}, {X, g}, {X - W, g}}, A, A + 30);
        side({{A + 30, f1v}, {es, f1v}, {es, g}, {A + 30, g}}, X - 30, X);
    } else if (k2 == 1) {
        front(
            {{X - W, f1v}, {X, f1v}, {X, g + R}, {X - N - 60, g + R}, {X - N - 60, g}, {X - W, g}},
            A, A + 30);
        landingBlock((mm + (c3 == 1 ? 2 : 1)) * R);
        side({{A + 30, f2v}, {es, f2v}, {es, g + R}, {A + 30, g + R}}, X - 30, X);
    } else {
        const double w = WinderW(), b = WinderB();
        front({{X - W, f1v}, {X, f1v}, {X, g + R}, {w, g + R}, {w, g}, {X - W, g}}, A, A + 30);
        landingBlock((mm + 2) * R);
        side({{A + 30, f2v},
              {es, f2v},
              {es, g + 2 * R},
              {b, g + 2 * R},
              {b, g + R},
              {A + 30, g + R}},
             X - 30, X);
    }
}

// Returns ten pieces for every pair of landing kinds: two per flight, then two per landing.
// Balustrade depends on these positions. The second flag is true on the left of the climb; turn 1
// goes right, so its outer pieces are left ones, while those of turn 2 are right ones. In flights
// of two or more risers the lower edges match the top edges in AddStringers.
std::vector<WallPiece> mdSSignStairs::Walls() const {
    const double W = width, N = nosing, R = riserHeight, A = run1, B = landingEndY, X = spanX;
    const double a1 = A1(), mx = M(), q = Q(), z0 = Z0(), u2 = U2(), u3 = U3();
    const int c1 = risers1, k1 = landingKind1, k2 = landingKind2;
    auto band = [](Pt2 p0, Pt2 p1) { return Poly{p0, p1, {p1.u, p1.v + 850}, {p0.u, p0.v + 850}}; };
    // Stepped at q: level z to q, one riser higher after it, the top level at z + 850.
    auto stepped = [&](double u0, double st, double u1, double z) {
        // With z = 1000 and R = 180 the lower edge steps up to 1180 while the top stays at 1850,
        // so the raised part is 670 high.
        return Poly{{u0, z}, {st, z}, {st, z + R}, {u1, z + R}, {u1, z + 850}, {u0, z + 850}};
    };
    std::vector<WallPiece> walls;
    const double t1 = (N + 30) * pitch1 + c1 * R;
    walls.push_back({true, true, 0, 30, band({-N - 30, R}, {a1, t1})});
    walls.push_back({true, false, W - 30, W, band({-N - 30, R}, {a1, t1})});
    walls.push_back({false, true, B - 30, B, band({W - N - 30, z0 + R}, {mx, u2})});
    walls.push_back(
        {false, false, A, A + 30, band({W - 30, u2 + (W - 30 - mx) * pitch2}, {mx, u2})});
    walls.push_back(
        {true, true, X - W, X - W + 30, band({B - 30, u3 + (B - 30 - q) * pitch3}, {q, u3})});
    walls.push_back(
        {true, false, X - 30, X, band({B - N - 30, u3 + (B - N - 30 - q) * pitch3}, {q, u3})});
    const double a = c1 * R + H1(), ef = W - N - 30;
    if (k1 == 0) {
        walls.push_back({true, true, 0, 30, band({A, a}, {B - 30, a})});
        walls.push_back({false, true, B - 30, B, band({0, a}, {ef, a})});
    } else if (k1 == 1) {
        walls.push_back({true, true, 0, 30, stepped(A, B - N - 60, B - 30, a)});
        walls.push_back({false, true, B - 30, B, band({0, a + R}, {ef, a + R})});
    } else {
        walls.push_back({true, true, 0, 30, stepped(A, WinderU(), B - 30, a)});
        walls.push_back({false, true, B - 30, B, stepped(0, WinderV(), ef, a + R)});
    }
    const double g = m() * R + H2(), es = B - N - 30;
    if (k2 == 0) {
        walls.push_back({false, false, A, A + 30, band({X - W, g}, {X, g})});
        walls.push_back({true, false, X - 30, X, band({A + 30, g}, {es, g})});
    } else if (k2 == 1) {
        walls.push_back({false, false, A, A + 30, stepped(X - W, X - N - 60, X, g)});
        walls.push_back({true, false, X - 30, X, band({A + 30, g + R}, {es, g + R})});
    } else {
        walls.push_back({false, false, A, A + 30, stepped(X - W, WinderW(), X, g)});
        walls.push_back({true, false, X - 30, X, stepped(A + 30, WinderB(), es, g + R)});
    }
    return walls;
}

void mdSSignStairs::AddSideWalls(Handle h, const StairsInfo& info) {
    AddWallPieces(h, info, Walls());
}

void mdSSignStairs::AddSideInfills(Handle h, const StairsInfo& info) {
    const double W = width, N = nosing, R = riserHeight, A = run1, B = landingEndY, X = spanX;
    const double p1 = pitch1, p2 = pitch2, p3 = pitch3, h1 = H1(), h2 = H2();
    const double a1 = A1(), mx = M(), q = Q(), z0 = Z0(), z3 = Z3();
    const int c1 = risers1, c2 = risers2, c3 = risers3, k1 = landingKind1, k2 = landingKind2;
    const int mm = m();
    auto side = [&](const Poly& p, double x0, double x1) {
        AddSidePrism(h, info, p, x0, x1, kKeyMember, kNameSide);
    };
    auto front = [&](const Poly& p, double y0, double y1) {
        AddFrontPrism(h, info, p, y0, y1, kKeyMember, kNameSide);
    };
    const Poly f1{{20 + 36 / p1, 0}, {a1, 0}, {a1, (c1 - 1) * R - 20 * p1 - 36}};
    side(f1, 0, 30);
    side(f1, W - 30, W);
    const double F2 = W + 20 + 36 / p2, F3 = B + 20 + 36 / p3;
    const double lo2 = z0 + (c2 - 1) * R - 20 * p2 - 36, lo3 = z3 + (c3 - 1) * R - 20 * p3 - 36;
    // Flight 2 starts at z0, not at the floor, so its infill is full height up to F2 and then
    // follows the sloping underside to mx.
    auto f2 = [&](double x0) { return Poly{{x0, 0}, {mx, 0}, {mx, lo2}, {F2, z0}, {x0, z0}}; };
    front(f2(W - N - 30), B - 30, B);
    front(f2(W - 30), A, A + 30);
    auto f3 = [&](double y0) { return Poly{{y0, 0}, {q, 0}, {q, lo3}, {F3, z3}, {y0, z3}}; };
    side(f3(B - 30), X - W, X - W + 30);
    side(f3(B - N - 30), X - 30, X);
    // e belongs to the back piece, which lies along the later step of a split turn and so goes one
    // riser higher for kinds 1 and 2.
    const double e1 = c1 * R - h1 - 36, e = (k1 == 0 ? c1 : c1 + 1) * R - h1 - 36;
    side({{A, 0}, {B - 30, 0}, {B - 30, e1}, {A, e1}}, 0, 30);
    front({{0, 0}, {W - N - 30, 0}, {W - N - 30, e}, {0, e}}, B - 30, B);
    const double f1v = mm * R - h2 - 36, f = (k2 == 0 ? mm : mm + 1) * R - h2 - 36;
    front({{X - W, 0}, {X, 0}, {X, f1v}, {X - W, f1v}}, A, A + 30);
    side({{A + 30, 0}, {B - N - 30, 0}, {B - N - 30, f}, {A + 30, f}}, X - 30, X);
}

// The left rail gets level bars around the outside of turn 1 and the right rail around turn 2; on
// the inside of a turn there is no level bar. A flight of one riser has no going to climb over, so
// its rising bar is left out.
void mdSSignStairs::AddRoundHandrails(Handle h, const StairsInfo& info) {
    const double W = width, R = riserHeight, X = spanX, a1 = A1(), b1 = B1(), mx = M();
    const int c1 = risers1, c2 = risers2, c3 = risers3, k1 = landingKind1, k2 = landingKind2;
    const int mm = m();
    const double hL = RailHeightA(), hR = RailHeightB();
    const bool left = RailOnA(), right = RailOnB();
    if (c1 > 1 && left)
        AddRisingBarY(h, info, HandrailSection(hL + R), 70, 0, a1, (c1 - 1) * R, kKeyMember,
                      kNameSide);
    if (c1 > 1 && right)
        AddRisingBarY(h, info, HandrailSection(hR + R), W - 105, 0, a1, a1 * pitch1, kKeyMember,
                      kNameSide);
    if (left) {
        AddBarY(h, info, HandrailSection(c1 * R + hL), 70, a1, W - 87.5, kKeyMember, kNameSide);
        AddBarX(h, info, HandrailSection(c1 * R + hL + (k1 > 0 ? R : 0)), b1 - 105, 70, W - 140,
                kKeyMember, kNameSide);
    }
    // The bar starts 30 before flight 2, so its start is lowered by 30 * pitch2, 22.5 at a pitch
    // of 0.75, to be at the full riser height at x = W.
    const double run2 = mx - W + 30, z2 = (c1 + k1 + 1) * R - 30 * pitch2;
    if (c2 > 1 && left)
        AddRisingBarX(h, info, HandrailSection(z2 + hL), b1 - 105, W - 30, run2, run2 * pitch2,
                      kKeyMember, kNameSide);
    if (c2 > 1 && right)
        AddRisingBarX(h, info, HandrailSection(z2 + hR), a1 + 70, W - 30, run2, run2 * pitch2,
                      kKeyMember, kNameSide);
    if (right) {
        AddBarX(h, info, HandrailSection(mm * R + hR), a1 + 70, mx, W - 87.5, kKeyMember,
                kNameSide);
        AddBarY(h, info, HandrailSection(mm * R + hR + (k2 > 0 ? R : 0)), X - 105, a1 + 70, W - 70,
                kKeyMember, kNameSide);
    }
    // This z3 is one riser above Z3(), because the bar is measured from the first tread of flight
    // 3.
    const double run3 = (c3 - 1) * going3, z3 = (mm + k2 + 1) * R;
    if (c3 > 1 && left)
        AddRisingBarY(h, info, HandrailSection(z3 + hL), X - W + 70, b1, run3, run3 * pitch3,
                      kKeyMember, kNameSide);
    if (c3 > 1 && right)
        AddRisingBarY(h, info, HandrailSection(z3 + hR), X - 105, b1, run3, run3 * pitch3,
                      kKeyMember, kNameSide);
}

// Takes the outlines of Walls by index, so a change of order there must be repeated here. Flight
// ends are given 50 short of the outline, apart from w[0], which runs to a1.
std::vector<BalustradePiece> mdSSignStairs::Balustrade() const {
    const double W = width, N = nosing, R = riserHeight, A = run1, B = landingEndY, X = spanX;
    const int k1 = landingKind1, k2 = landingKind2;
    const std::vector<WallPiece> w = Walls();
    const double a1 = A1(), mx = M(), q = Q();
    std::vector<BalustradePiece> pieces;
    // A single-riser first flight has no frame at all; the others get a plain band.
    if (risers1 >= 2) {
        // Leaving these two out does not disturb the landings below, whose indices refer to w and
        // not to pieces.
        pieces.push_back(FlightPiece(w[0], risers1, 0, going1, 1, a1, pitchCos1));
        pieces.push_back(FlightPiece(w[1], risers1, 0, going1, 1, a1 - 50, pitchCos1));
    }
    pieces.push_back(FlightPiece(w[2], risers2, W - N - 30, going2, 1, mx - 50, pitchCos2));
    pieces.push_back(FlightPiece(w[3], risers2, W - 30, going2, 1, mx - 50, pitchCos2));
    pieces.push_back(FlightPiece(w[4], risers3, B - 30, going3, 1, q - 50, pitchCos3));
    pieces.push_back(FlightPiece(w[5], risers3, B - N - 30, going3, 1, q - 50, pitchCos3));
    if (k1 == 0) {
        pieces.push_back(LandingPiece(w[6], 0, A + 50, B - 30, 0, 0, 0, R));
        pieces.push_back(LandingPiece(w[7], 0, 50, W - N - 80, 0, 0, 0, R));
    } else if (k1 == 1) {
        // The kind passed describes the piece's own outline: in a turn of kind 1 the first piece
        // has a step and the second is a plain band, hence 1 and 0.
        pieces.push_back(LandingPiece(w[6], 1, A + 50, B - 30, B - N - 60, 0, 0, R));
        pieces.push_back(LandingPiece(w[7], 0, 50, W - N - 80, 0, 0, 0, R));
    } else {
        const double u = WinderU(), v = WinderV();
        pieces.push_back(LandingPiece(w[6], 2, A + 50, B - 30, u, u - 50, u, R));
        pieces.push_back(LandingPiece(w[7], 2, 50, W - N - 80, v, v - 50, v, R));
    }
    if (k2 == 0) {
        pieces.push_back(LandingPiece(w[8], 0, X - W + 50, X, 0, 0, 0, R));
        pieces.push_back(LandingPiece(w[9], 0, A + 80, B - N - 80, 0, 0, 0, R));
    } else if (k2 == 1) {
        pieces.push_back(LandingPiece(w[8], 1, X - W + 50, X, X - N - 60, 0, 0, R));
        pieces.push_back(LandingPiece(w[9], 0, A + 80, B - N - 80, 0, 0, 0, R));
    } else {
        const double ww = WinderW(), b = WinderB();
        pieces.push_back(LandingPiece(w[8], 2, X - W + 50, X, ww, ww - 50, ww, R));
        pieces.push_back(LandingPiece(w[9], 2, A + 80, B - N - 80, b, b - 50, b, R));
    }
    return pieces;
}

void mdSSignStairs::AddFrame(Handle h, const StairsInfo& info) {
    AddFramePieces(h, info, Balustrade());
}

// Uses the same list as AddFrame, so the panels follow the frame's layout.
void mdSSignStairs::AddPanels(Handle h, const StairsInfo& info) {
    AddPanelPieces(h, info, Balustrade());
}

} // namespace stairkit
