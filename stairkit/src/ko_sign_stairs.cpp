/*
 * Turns one stairs record with three flights and two landings into prisms and bars. BuildUp
 * derives the shared measures, and the passes then read them as members, so none of them can run
 * before it. Heights are counted in risers, with m() as the level at which flight 2 ends. Plan
 * outlines are (x, y), side outlines (y, z) and front outlines (x, z). The Walls() outlines serve
 * the side walls directly, and Balustrade() turns the same outlines into the pieces for both frame
 * and panels.
 */
#include "ko_sign_stairs.h"

#include <algorithm>
#include <cmath>

#include "winders.h"

namespace stairkit {

// The y at which the landing 1 board on the x = 0 side steps up one riser. For kind 1 with width
// 900, run1 1000 and nosing 20, landingEndY is 1900 and the step lies at 1900 - 60 - 20 = 1820.
// The second formula serves kind 2; for kind 0 the callers do not use the result.
double mdKOSignStairs::Q1() const {
    if (landingKind1 == 1)
        return landingEndY - 60 - nosing;
    return run1 + (width - 30) * kTan30 - 30 - nosing;
}
// The x of the step on the far side of landing 1. It matters only for kind 2, where that side
// climbs from the second winder level to the third.
double mdKOSignStairs::Q1f() const {
    return width - (width - 30) * kTan30 - 30 - nosing;
}
// Like Q1, but an x on the far side of landing 2, where the climb runs along +x.
double mdKOSignStairs::Q2() const {
    if (landingKind2 == 1)
        return spanX - 60 - nosing;
    return spanX - width + (width - 30) * kTan30 - 30 - nosing;
}
// The nosing is added here, not subtracted as in the other three, because the climb along this
// side runs towards -y.
double mdKOSignStairs::Q2s() const {
    return run1 + (width - 30) * kTan30 + 30 + nosing;
}

void mdKOSignStairs::BuildUp(Handle h, const StairsInfo& info) {
    // Checked before AddStairsParts, so a refused record adds no part. At least one riser per
    // flight keeps the count - 1 terms from going negative and the division by totalRisers from
    // meeting zero.
    if (risers1 < 1 || risers2 < 1 || risers3 < 1 || landingKind1 < 0 || landingKind1 > 2 ||
        landingKind2 < 0 || landingKind2 > 2)
        return;
    LoadObjectOptions(h);
    AddStairsParts(h, info, baseZ);
    // A landing of kind k adds k risers. Flights of 5, 4 and 5 with kinds 0 and 1 give 15, so a
    // total rise of 3000 makes each riser 200.
    totalRisers = risers1 + risers2 + risers3 + landingKind1 + landingKind2;
    riserHeight = totalRise / totalRisers;
    // A flight of n risers has n - 1 goings, as its last riser ends at a landing or the upper
    // floor. With 4 risers, going2 250 and width 900 this is 750 + 1800 = 2550.
    spanX = (risers2 - 1) * going2 + 2 * width;
    run1 = (risers1 - 1) * going1;
    landingEndY = width + run1;
    AddTreads(h, info);
    if (RiserOn)
        AddRisers(h, info);
    // The plan layout above keeps the goings as given; the side members use the raised ones.
    const double r = riserHeight;
    // The minimum also keeps the divisions below away from zero. It changes the members, so a1(),
    // x2() and E() give other results from here on, while run1 and spanX stay. With going1 80 and
    // 3 risers, run1 remains 160 but a1() becomes 200.
    for (double* d : {&going1, &going2, &going3})
        if (*d <= 100)
            *d = 100;
    pitch1 = r / going1;
    // Cosine of the slope angle, from the triangle of riser and going: 150 and 200 give 200 / 250
    // = 0.8.
    pitchCos1 = going1 / std::sqrt(r * r + going1 * going1);
    pitch2 = r / going2;
    pitchCos2 = going2 / std::sqrt(r * r + going2 * going2);
    pitch3 = r / going3;
    pitchCos3 = going3 / std::sqrt(r * r + going3 * going3);
    AddSideMembers(h, info);
}

// Lays the steps from bottom to top. Flights 1 to 3 take their levels from the risers already
// climbed. With flights 5, 4, 5 and kinds 0, 1, m() is 9: landing 2 lies at 9 and 10 risers, and
// flight 3 goes on at 11.
void mdKOSignStairs::AddTreads(Handle h, const StairsInfo& info) {
    const double W = width, N = nosing, R = riserHeight, A = run1, B = landingEndY, X = spanX;
    const double t = kTan30, s = kTan30Of30, d = (W - 30) * t, e = E();
    const int c1 = risers1, k1 = landingKind1, k2 = landingKind2, mm = m();
    // top is the walking surface; the board hangs 36 below it.
    auto tread = [&](const Poly& p, double top) {
        AddPlanPrism(h, info, p, top - 36, top, kKeyTread, kNameTread);
    };
    // One tread fewer than risers, since the last riser leads onto the landing; a flight with a
    // single riser lays none. Each tread starts a nosing ahead of its riser line and so overlaps
    // the one below.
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
    const double xi = X - W; // the inner corner of landing 2
    // A flat landing is one board with the 30 by 30 square at the inner corner cut out.
    if (k2 == 0) {
        tread({{xi - N, B - 30},
               {xi - N, A + 30},
               {xi + 30, A + 30},
               {xi + 30, A},
               {X - 30, A},
               {X - 30, B - 30}},
              mm * R);
    } else if (k2 == 1) {
        // Kind 1 splits the landing along the diagonal from the inner to the outer corner. The
        // first step thus borders the far side and the second the outer side.
        tread({{xi - N, B - 30}, {xi - N, A + 30}, {xi + 30, A + 30}, {X - 30, B - 30}}, mm * R);
        // With no nosing, two pairs of the six corners would coincide, so the plain four-corner
        // outline is used instead.
        if (N > 0)
            tread({{X - 30 - N, B - 30},
                   {xi + 30 - N, A + 30},
                   {xi + 30, A + 30},
                   {xi + 30, A},
                   {X - 30, A},
                   {X - 30, B - 30}},
                  (mm + 1) * R);
        else
            tread({{X - 30, B - 30}, {xi + 30, A + 30}, {xi + 30, A}, {X - 30, A}}, (mm + 1) * R);
    } else {
        // Kind 2 has two dividing lines, both aimed at the inner corner (xi, A): one passes 30 and
        // W - 30 above it at offsets s and d, the other swaps the axes. The middle step therefore
        // fills the outer corner.
        tread({{xi - N, B - 30}, {xi - N, A + 30}, {xi + s, A + 30}, {xi + d, B - 30}}, mm * R);
        tread({{xi + d - N, B - 30},
               {xi + s - N, A + 30},
               {xi + 30, A + 30},
               {xi + 30, A + s},
               {X - 30, A + d},
               {X - 30, B - 30}},
              (mm + 1) * R);
        tread({{X - 30, A + d + N}, {xi + 30, A + s + N}, {xi + 30, A}, {X - 30, A}}, (mm + 2) * R);
    }
    for (int i = 0; i <= risers3 - 2; ++i)
        tread({{X - 30, A - i * going3 + N},
               {xi + 30, A - i * going3 + N},
               {xi + 30, A - (i + 1) * going3},
               {X - 30, A - (i + 1) * going3}},
              (mm + k2 + i + 1) * R);
    // Only the nosing of the upper floor is laid here, level with totalRisers. At zero nosing the
    // strip would have no area.
    if (N > 0)
        tread({{X - 30, e + N}, {xi + 30, e + N}, {xi + 30, e}, {X - 30, e}}, totalRisers * R);
}

// Closes the gap under each tread. Indexes run without a break through flights and landings:
// flight 2 starts at c1 + k1, landing 2 at mm and flight 3 at mm + k2.
void mdKOSignStairs::AddRisers(Handle h, const StairsInfo& info) {
    const double W = width, R = riserHeight, A = run1, B = landingEndY, X = spanX;
    const double s = kTan30Of30, d = (W - 30) * kTan30, xi = X - W;
    const int c1 = risers1, k1 = landingKind1, k2 = landingKind2, mm = m();
    auto riser = [&](const Poly& p, int j) {
        // Riser j stands on level j and stops at the underside of the next tread, which is 36
        // thick. With R = 200, riser 0 reaches from 0 to 164.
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
    // The last riser of flight 2 has index mm - 1 and already reaches the landing, so the diagonal
    // one takes mm.
    if (k2 == 1)
        riser({{X - 30, B - 30}, {xi + 30, A + 30}, {xi + 30, A + 24.5}, {X - 30, B - 35.5}}, mm);
    if (k2 == 2) {
        riser({{xi + d, B - 30}, {xi + s, A + 30}, {xi + s + 5.5, A + 30}, {xi + d + 5.5, B - 30}},
              mm);
        riser({{X - 30, A + d}, {xi + 30, A + s}, {xi + 30, A + s - 5.5}, {X - 30, A + d - 5.5}},
              mm + 1);
    }
    for (int i = 0; i < risers3; ++i) {
        double y = A - i * going3;
        // The last riser has only the narrow nosing strip above it. It moves 3 forward when the
        // strip is deep enough to still cover its face.
        if (i == risers3 - 1 && nosing >= 3)
            y += 3;
        riser({{X - 30, y}, {xi + 30, y}, {xi + 30, y - 5.5}, {X - 30, y - 5.5}}, mm + k2 + i);
    }
}

// Builds the sloping boards of the flights, then the level or stepped boards around the landings.
// It needs the raised goings: a1(), x2() and E() must match the pitches, or the sloping edges
// would miss their end heights.
void mdKOSignStairs::AddStringers(Handle h, const StairsInfo& info) {
    const double W = width, N = nosing, R = riserHeight, A = run1, B = landingEndY, X = spanX;
    const double p1 = pitch1, p2 = pitch2, p3 = pitch3, m1 = M1(), m2 = M2();
    const double A1 = a1(), X2 = x2(), e = E();
    const int c1 = risers1, c2 = risers2, c3 = risers3, k1 = landingKind1, k2 = landingKind2;
    const int T = totalRisers, mm = m();
    auto side = [&](const Poly& p, double x0, double x1) {
        AddSidePrism(h, info, p, x0, x1, kKeyMember, kNameSide);
    };
    auto front = [&](const Poly& p, double y0, double y1) {
        AddFrontPrism(h, info, p, y0, y1, kKeyMember, kNameSide);
    };
    // Both long edges have slope p1. The upper one starts at one riser, 30 + N before the first
    // riser line; the lower one leaves the floor at 20 + 36 / p1, which is 65 for a riser of 200
    // and a going of 250.
    const Poly f1{{-30 - N, 0},
                  {20 + 36 / p1, 0},
                  {A1, (c1 - 1) * R - 20 * p1 - 36},
                  {A1, c1 * R + (N + 30) * p1},
                  {-30 - N, R}};
    side(f1, 0, 30);
    side(f1, W - 30, W);
    const double f2low = (c1 + k1) * R, foot2 = W + 20 + 36 / p2;
    // With two or more risers the board runs on to x2(). With one riser x2() is just W, short of
    // the foot, so the other branch ends the board at foot2.
    if (c2 >= 2) {
        const double lo = (mm - 1) * R - 20 * p2 - 36, hi = mm * R + (N + 30) * p2;
        front({{W - 30 - N, f2low},
               {foot2, f2low},
               {X2, lo},
               {X2, hi},
               {W - 30 - N, (c1 + k1 + 1) * R}},
              B - 30, B);
        // The inner board starts at W - 30, not a nosing earlier, so its first height is taken
        // further along the same upper edge.
        front({{W - 30, f2low},
               {foot2, f2low},
               {X2, lo},
               {X2, hi},
               {W - 30, mm * R + (N - (c2 - 1) * going2) * p2}},
              A, A + 30);
    } else {
        front({{W - 30 - N, f2low},
               {foot2, f2low},
               {foot2, mm * R + (N + 50) * p2 + 36},
               {W - 30 - N, mm * R}},
              B - 30, B);
        front({{W - 30, f2low}, {foot2, f2low}, {foot2, mm * R + 50 * p2 + 36}, {W - 30, mm * R}},
              A, A + 30);
    }
    // Flight 3 mirrors flight 2 along -y, so its foot is found by subtracting from A.
    const double f3low = (mm + k2) * R, foot3 = A - 20 - 36 / p3;
    if (c3 >= 2) {
        const double lo = (T - 1) * R - 20 * p3 - 36, hi = T * R + (N + 30) * p3;
        side({{A + 30 + N, f3low},
              {foot3, f3low},
              {e, lo},
              {e, hi},
              {A + 30 + N, (mm + k2 + 1) * R}},
             X - 30, X);
        side({{A + 30, f3low},
              {foot3, f3low},
              {e, lo},
              {e, hi},
              {A + 30, T * R + (N - (c3 - 1) * going3) * p3}},
             X - W, X - W + 30);
    } else {
        side({{A + 30 + N, (T - 1) * R},
              {A, (T - 1) * R},
              {A, T * R + (N + 30) * p3},
              {A + 30 + N, T * R}},
             X - 30, X);
        side({{A + 30, (T - 1) * R},
              {A, (T - 1) * R},
              {A, T * R + 30 * p3 + 36},
              {A + 30, T * R + 36}},
             X - W, X - W + 30);
    }
    const double l1 = c1 == 1 ? 0 : c1 * R - m1 - 36;
    // On a winder landing the far board begins one riser up, so its lower edge rises by one riser
    // too; min() keeps that at one for kind 2.
    const double l1f = c1 == 1 ? 0 : (c1 + std::min(k1, 1)) * R - m1 - 36;
    const double l2 = mm * R - m2 - 36, l2s = (mm + std::min(k2, 1)) * R - m2 - 36;
    if (k1 == 0)
        side({{A, l1}, {B - 30, l1}, {B - 30, c1 * R + m1}, {A, c1 * R + m1}}, 0, 30);
    else
        side({{A, l1},
              {B - 30, l1},
              {B - 30, (c1 + 1) * R + m1},
              {Q1(), (c1 + 1) * R + m1},
              {Q1(), c1 * R + m1},
              {A, c1 * R + m1}},
             0, 30);
    if (StringerB && c1 == 1)
        side({{0, -20 * p1 - 36}, {30, -20 * p1 - 36}, {30, R + m1}, {0, R + m1}}, W - 30, W);
    // A post at the inner corner, from the underside of the first landing tread up to the top
    // winder level.
    if (StringerB && k1 > 0)
        side({{A1, c1 * R - 36},
              {A1 + 30, c1 * R - 36},
              {A1 + 30, (c1 + k1) * R},
              {A1, (c1 + k1) * R}},
             W - 30, W);
    const double ef = W - 30 - N;
    // For kinds 0 and 1 this side borders a single level, so a rectangle will do. For kind 2 it
    // borders two, and the board steps at Q1f().
    if (k1 != 2)
        front({{0, l1f}, {ef, l1f}, {ef, (c1 + k1) * R + m1}, {0, (c1 + k1) * R + m1}}, B - 30, B);
    else
        front({{0, l1f},
               {ef, l1f},
               {ef, (c1 + 2) * R + m1},
               {Q1f(), (c1 + 2) * R + m1},
               {Q1f(), (c1 + 1) * R + m1},
               {0, (c1 + 1) * R + m1}},
              B - 30, B);
    if (k2 == 0)
        front({{X - W, l2}, {X, l2}, {X, mm * R + m2}, {X - W, mm * R + m2}}, B - 30, B);
    else
        front({{X - W, l2},
               {X, l2},
               {X, (mm + 1) * R + m2},
               {Q2(), (mm + 1) * R + m2},
               {Q2(), mm * R + m2},
               {X - W, mm * R + m2}},
              B - 30, B);
    if (StringerB && k2 > 0) {
        // When flight 3 is a single riser, the post goes one riser higher.
        const double z = (mm + k2) * R + (c3 == 1 ? R : 0);
        front({{X2, mm * R - 36}, {X2 + 30, mm * R - 36}, {X2 + 30, z}, {X2, z}}, A1, A1 + 30);
    }
    const double es = A + 30 + N;
    // Same choice as on landing 1: only kind 2 has two levels along this side, split at Q2s().
    if (k2 != 2)
        side({{B - 30, l2s}, {es, l2s}, {es, (mm + k2) * R + m2}, {B - 30, (mm + k2) * R + m2}},
             X - 30, X);
    else
        side({{B - 30, l2s},
              {es, l2s},
              {es, (mm + 2) * R + m2},
              {Q2s(), (mm + 2) * R + m2},
              {Q2s(), (mm + 1) * R + m2},
              {B - 30, (mm + 1) * R + m2}},
             X - 30, X);
}

// Outlines of the wall bands above the boards. Balustrade() picks them by index, so the order is
// fixed: 0 to 5 are the flights, outer before inner, 6 and 7 landing 1, 8 and 9 landing 2.
// Landings get outer pieces only.
std::vector<WallPiece> mdKOSignStairs::Walls() const {
    const double W = width, N = nosing, R = riserHeight, A = run1, B = landingEndY, X = spanX;
    const double A1 = a1(), X2 = x2(), e = E(), m1 = M1(), m2 = M2();
    const int c1 = risers1, k1 = landingKind1, k2 = landingKind2, T = totalRisers, mm = m();
    // The band is 850 high measured vertically, so on a slope its upper edge runs parallel to the
    // lower one.
    auto band = [](Pt2 p0, Pt2 p1) { return Poly{p0, p1, {p1.u, p1.v + 850}, {p0.u, p0.v + 850}}; };
    std::vector<WallPiece> walls;
    const Pt2 f1top{A1, c1 * R + (N + 30) * pitch1};
    walls.push_back({true, true, 0, 30, band({-30 - N, R}, f1top)});
    walls.push_back({true, false, W - 30, W, band({-30 - N, R}, f1top)});
    const Pt2 f2top{X2, mm * R + (N + 30) * pitch2};
    walls.push_back({false, true, B - 30, B, band({W - 30 - N, (c1 + k1 + 1) * R}, f2top)});
    // The start height lies on the outer band's slope. With mm 9, R 200, nosing 20, 4 risers of
    // going 250 and pitch 0.8 it is 1800 - 730 * 0.8 = 1216, or 16 above the outer start, which
    // lies 20 further back.
    walls.push_back({false, false, A, A + 30,
                     band({W - 30, mm * R + (N - (risers2 - 1) * going2) * pitch2}, f2top)});
    const Pt2 f3top{e, T * R + (N + 30) * pitch3};
    walls.push_back({true, true, X - 30, X, band({A + 30 + N, (mm + k2 + 1) * R}, f3top)});
    walls.push_back({true, false, X - W, X - W + 30,
                     band({A + 30, T * R + (N - (risers3 - 1) * going3) * pitch3}, f3top)});
    // A stepped landing wall: level at z up to q, one riser higher after it.
    auto stepped = [&](double u0, double q, double u1, double z) {
        // The top stays level across the step, so with R = 200 the band is 850 high before q and
        // 650 after it.
        return Poly{{u0, z}, {q, z}, {q, z + R}, {u1, z + R}, {u1, z + 850}, {u0, z + 850}};
    };
    const double z1 = c1 * R + m1;
    walls.push_back(
        {true, true, 0, 30, k1 == 0 ? band({A, z1}, {B - 30, z1}) : stepped(A, Q1(), B - 30, z1)});
    const double ef = W - 30 - N;
    if (k1 != 2) {
        const double z = (c1 + k1) * R + m1;
        walls.push_back({false, true, B - 30, B, band({0, z}, {ef, z})});
    } else {
        walls.push_back({false, true, B - 30, B, stepped(0, Q1f(), ef, (c1 + 1) * R + m1)});
    }
    const double z2 = mm * R + m2;
    walls.push_back({false, true, B - 30, B,
                     k2 == 0 ? band({X - W, z2}, {X, z2}) : stepped(X - W, Q2(), X, z2)});
    const double es = A + 30 + N;
    if (k2 != 2) {
        const double z = (mm + k2) * R + m2;
        walls.push_back({true, true, X - 30, X, band({B - 30, z}, {es, z})});
    } else {
        walls.push_back({true, true, X - 30, X, stepped(B - 30, Q2s(), es, (mm + 1) * R + m2)});
    }
    return walls;
}

void mdKOSignStairs::AddSideWalls(Handle h, const StairsInfo& info) {
    AddWallPieces(h, info, Walls());
}

// Fills the space from height 0 up to the underside of the boards. The upper edges repeat the
// lower-edge formulas of AddStringers, so a change to one must be made in both or a gap or overlap
// appears.
void mdKOSignStairs::AddSideInfills(Handle h, const StairsInfo& info) {
    const double W = width, N = nosing, R = riserHeight, A = run1, B = landingEndY, X = spanX;
    const double p1 = pitch1, p2 = pitch2, p3 = pitch3, m1 = M1(), m2 = M2();
    const double A1 = a1(), X2 = x2(), e = E();
    const int c1 = risers1, k1 = landingKind1, k2 = landingKind2, T = totalRisers, mm = m();
    auto side = [&](const Poly& p, double x0, double x1) {
        AddSidePrism(h, info, p, x0, x1, kKeyMember, kNameSide);
    };
    auto front = [&](const Poly& p, double y0, double y1) {
        AddFrontPrism(h, info, p, y0, y1, kKeyMember, kNameSide);
    };
    const Poly f1{{20 + 36 / p1, 0}, {A1, 0}, {A1, (c1 - 1) * R - 20 * p1 - 36}};
    side(f1, 0, 30);
    side(f1, W - 30, W);
    // Outer and inner fill differ only in where they start, so x0 is the one parameter; the top
    // follows the level foot and then the slope of flight 2.
    auto f2 = [&](double x0) {
        return Poly{{x0, 0},
                    {X2, 0},
                    {X2, (mm - 1) * R - 20 * p2 - 36},
                    {W + 20 + 36 / p2, (c1 + k1) * R},
                    {x0, (c1 + k1) * R}};
    };
    front(f2(W - 30 - N), B - 30, B);
    front(f2(W - 30), A, A + 30);
    auto f3 = [&](double y0) {
        return Poly{{y0, 0},
                    {e, 0},
                    {e, (T - 1) * R - 20 * p3 - 36},
                    {A - 20 - 36 / p3, (mm + k2) * R},
                    {y0, (mm + k2) * R}};
    };
    side(f3(A + 30 + N), X - 30, X);
    side(f3(A + 30), X - W, X - W + 30);
    const double z1 = c1 * R - m1 - 36;
    side({{A, 0}, {B - 30, 0}, {B - 30, z1}, {A, z1}}, 0, 30);
    // Matches the raised lower edge of the far board on a winder landing.
    const double z1f = (c1 + std::min(k1, 1)) * R - m1 - 36, ef = W - 30 - N;
    front({{0, 0}, {ef, 0}, {ef, z1f}, {0, z1f}}, B - 30, B);
    const double z2 = mm * R - m2 - 36;
    front({{X - W, 0}, {X, 0}, {X, z2}, {X - W, z2}}, B - 30, B);
    const double z2s = (mm + std::min(k2, 1)) * R - m2 - 36, es = A + 30 + N;
    side({{B - 30, 0}, {es, 0}, {es, z2s}, {B - 30, z2s}}, X - 30, X);
}

// Outer rails use height hA and follow flights and landings; inner rails use hB and follow the
// flights only. Sloping rails need at least two risers, as a single riser leaves no going to span.
void mdKOSignStairs::AddRoundHandrails(Handle h, const StairsInfo& info) {
    const double W = width, R = riserHeight, X = spanX, A1 = a1(), X2 = x2();
    const int c1 = risers1, c2 = risers2, c3 = risers3, k1 = landingKind1, k2 = landingKind2;
    const int mm = m();
    const double hA = RailHeightA(), hB = RailHeightB();
    const bool outer = RailOnA(), inner = RailOnB();
    auto rail = [](double z0) { return HandrailSection(z0); };
    if (c1 >= 2 && outer)
        AddRisingBarY(h, info, rail(R + hA), 70, 0, A1, (c1 - 1) * R, kKeyMember, kNameSide);
    if (c1 >= 2 && inner)
        AddRisingBarY(h, info, rail(R + hB), W - 105, 0, A1, A1 * pitch1, kKeyMember, kNameSide);
    if (outer) {
        AddBarY(h, info, rail(c1 * R + hA), 70, A1, W - 87.5, kKeyMember, kNameSide);
        // On a winder landing the rail along the far side lies one riser above the one along the
        // near side, for kind 1 and kind 2 alike.
        AddBarX(h, info, rail(c1 * R + hA + (k1 > 0 ? R : 0)), A1 + W - 105, 70, W - 140,
                kKeyMember, kNameSide);
    }
    // The rail starts 30 before the first riser line, so its start is lowered by 30 * pitch2 to
    // stay on the slope: 24 for a riser of 200 and a going of 250.
    const double run2 = (c2 - 1) * going2 + 30, z2 = (c1 + k1 + 1) * R - 30 * pitch2;
    if (c2 >= 2 && outer)
        AddRisingBarX(h, info, rail(z2 + hA), A1 + W - 105, W - 30, run2, run2 * pitch2, kKeyMember,
                      kNameSide);
    if (c2 >= 2 && inner)
        AddRisingBarX(h, info, rail(z2 + hB), A1 + 70, W - 30, run2, run2 * pitch2, kKeyMember,
                      kNameSide);
    if (outer) {
        AddBarX(h, info, rail(mm * R + hA), A1 + W - 105, X2, W - 87.5, kKeyMember, kNameSide);
        AddBarY(h, info, rail(mm * R + hA + (k2 > 0 ? R : 0)), X - 105, A1, W - 70, kKeyMember,
                kNameSide);
    }
    const double run3 = (c3 - 1) * going3, z3 = (mm + k2 + 1) * R;
    if (c3 >= 2 && outer)
        AddFallingBarY(h, info, rail(z3 + hA), X - 105, A1, run3, run3 * pitch3, kKeyMember,
                       kNameSide);
    if (c3 >= 2 && inner)
        AddFallingBarY(h, info, rail(z3 + hB), X - W + 70, A1, run3, run3 * pitch3, kKeyMember,
                       kNameSide);
}

// Adds to each outline of Walls() the risers, goings and end positions needed to divide it. The 1
// or -1 gives the direction of climb, and flight 3 therefore has its end shifted by +50 where
// others use -50.
std::vector<BalustradePiece> mdKOSignStairs::Balustrade() const {
    const double W = width, N = nosing, R = riserHeight, A = run1, B = landingEndY, X = spanX;
    const int k1 = landingKind1, k2 = landingKind2;
    const std::vector<WallPiece> w = Walls();
    const double a = a1(), x = x2(), e = E();
    // Flight 1 counts its posts from the first riser line, the others from their outline.
    std::vector<BalustradePiece> pieces{
        FlightPiece(w[0], risers1, 0, going1, 1, a, pitchCos1),
        FlightPiece(w[1], risers1, 0, going1, 1, a - 50, pitchCos1),
        FlightPiece(w[2], risers2, w[2].outline[0].u, going2, 1, x - 50, pitchCos2),
        FlightPiece(w[3], risers2, w[3].outline[0].u, going2, 1, x - 50, pitchCos2),
        FlightPiece(w[4], risers3, w[4].outline[0].u, going3, -1, e + 50, pitchCos3),
        FlightPiece(w[5], risers3, w[5].outline[0].u, going3, -1, e + 50, pitchCos3)};
    // For a flat landing Q1() and Q2() have no meaning, so 0 is passed instead.
    const double q1 = k1 ? Q1() : 0, q1f = Q1f(), q2 = k2 ? Q2() : 0, q2s = Q2s();
    pieces.push_back(LandingPiece(w[6], k1, A + 50, B - 30, q1, q1 - 50, q1, R));
    // This side has a step only for kind 2, so kind 1 is passed as 0, matching the plain band that
    // Walls() gives it.
    pieces.push_back(LandingPiece(w[7], k1 == 2 ? 2 : 0, 50, W - 80 - N, q1f, q1f - 50, q1f, R));
    pieces.push_back(LandingPiece(w[8], k2, X - W + 50, X, q2, q2 - 50, q2, R));
    pieces.push_back(
        LandingPiece(w[9], k2 == 2 ? 2 : 0, B - 80, A + 80 + N, q2s, q2s + 50, q2s, R));
    return pieces;
}

// Uses the same pieces as AddPanels, so frame and panels are divided alike.
void mdKOSignStairs::AddFrame(Handle h, const StairsInfo& info) {
    AddFramePieces(h, info, Balustrade());
}

void mdKOSignStairs::AddPanels(Handle h, const StairsInfo& info) {
    AddPanelPieces(h, info, Balustrade());
}

} // namespace stairkit
