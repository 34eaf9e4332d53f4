// Frames with openings and the panels that fill them, from a list of balustrade pieces.
#include "md_stairs.h"

namespace stairkit {

// Takes the first two outline points, the lower edge of the flight, as the rail's line. The
// offsets that give the rail its height are added later, in AddFramePiece.
MidRail FlightMidRail(const Poly& outline) {
    return {outline[0].u, outline[0].v, outline[1].u, outline[1].v};
}

namespace {
// Copies the wall geometry; openings, mid rails and the plain mark keep their defaults for the
// caller to fill.
BalustradePiece PieceOf(const WallPiece& w) {
    BalustradePiece p;
    p.side = w.side;
    p.outer = w.outer;
    p.r0 = w.r0;
    p.r1 = w.r1;
    p.outline = w.outline;
    return p;
}
} // namespace

// A landing with no step gets one opening from start to end, with one step it stops at q, and with
// more it is split in two. Openings reach 800 above z, so with a riser of 180 the second one is
// 620 high.
BalustradePiece LandingPiece(const WallPiece& w, int steps, double start, double end, double q,
                             double qIn, double qOut, double riser) {
    BalustradePiece p = PieceOf(w);
    const double z = w.outline.front().v;
    const double u0 = w.outline.front().u;
    // Needs an outline of at least three points, as the unsigned index would wrap below that.
    const double u1 = w.outline[w.outline.size() - 3].u; // where the lower edge ends
    auto level = [](double s, double e, double bottom, double top) {
        return Opening{s, bottom, e, bottom, top, top, 80, 80};
    };
    if (steps == 0) {
        p.openings = {level(start, end, z, z + 800)};
        p.midRails = {{u0, z, u1, z}};
    } else if (steps == 1) {
        p.openings = {level(start, q, z, z + 800)};
        p.midRails = {{u0, z, q, z}};
    } else {
        p.openings = {level(start, qIn, z, z + 800), level(qOut, end, z + riser, z + 800)};
        // The openings leave the strip between qIn and qOut solid, while the rail runs through to
        // q and continues there one riser higher.
        p.midRails = {{u0, z, q, z}, {q, z + riser, u1, z + riser}};
    }
    return p;
}

// With fewer than two risers the piece is plain: AddFramePiece then makes one solid prism of it
// and AddPanelPiece adds nothing.
BalustradePiece FlightPiece(const WallPiece& w, int risers, double postOrigin, double going,
                            double dir, double lastEnd, double pitchCos) {
    BalustradePiece p = PieceOf(w);
    if (risers < 2) {
        p.plain = true;
        return p;
    }
    // dir is a sign along u: postOrigin 1000, going 250 and dir -1 put post 2 at 500. Dividing 80
    // by the pitch cosine turns a distance square to the slope into a vertical one, 100 for a
    // cosine of 0.8.
    p.openings = FlightOpenings(
        risers, p.outline[0].u + 50 * dir, lastEnd, dir,
        [&](int b) { return postOrigin + dir * b * going; }, p.outline[0], p.outline[1],
        80 / pitchCos);
    p.midRails = {FlightMidRail(p.outline)};
    return p;
}

// These solids carry the side name, which EmitByName changes to the frame name and material when
// FrameA or FrameB is set.
void mdStairs::AddWallPieces(Handle h, const StairsInfo& info,
                             const std::vector<WallPiece>& walls) {
    for (const WallPiece& w : walls) {
        if (!(w.outer ? WallOnA() : WallOnB()))
            continue;
        if (w.side)
            AddSidePrism(h, info, w.outline, w.r0, w.r1, kKeyMember, kNameSide);
        else
            AddFrontPrism(h, info, w.outline, w.r0, w.r1, kKeyMember, kNameSide);
    }
}

// The outline must be loaded first, then the holes cut, then the solid swept, because these steps
// share one working polygon in the mesh utilities. Mid rails follow last, since each runs its own
// Sweep, which replaces that polygon.
void mdStairs::AddFramePiece(Handle h, const StairsInfo& info, const BalustradePiece& p) {
    auto prism = [&](const Poly& poly) {
        if (p.side)
            AddSidePrism(h, info, poly, p.r0, p.r1, kKeyMember, kNameFrame);
        else
            AddFrontPrism(h, info, poly, p.r0, p.r1, kKeyMember, kNameFrame);
    };
    if (p.plain) {
        prism(p.outline);
        return;
    }
    if (p.side)
        SetSideOutline(h, info, p.outline, p.r0, p.r1);
    else
        SetFrontOutline(h, info, p.outline, p.r0, p.r1);
    for (const Opening& o : p.openings) {
        const Poly hole{{o.start, o.bottomStart},
                        {o.end, o.bottomEnd},
                        {o.end, o.topEnd},
                        {o.start, o.topStart}};
        if (p.side)
            AddSideHole(h, info, hole, p.r0, p.r1);
        else
            AddFrontHole(h, info, hole, p.r0, p.r1);
    }
    if (p.side)
        AddSideSolid(h, info, p.r0, p.r1, kKeyMember, kNameFrame);
    else
        AddFrontSolid(h, info, p.r0, p.r1, kKeyMember, kNameFrame);
    if (!FrameOnly)
        return;
    // Each rail is a band 50 high that follows its line: a line at z 300 gives 525 to 575.
    for (const MidRail& m : p.midRails)
        prism({{m.start, m.zStart + 225},
               {m.end, m.zEnd + 225},
               {m.end, m.zEnd + 275},
               {m.start, m.zStart + 275}});
}

void mdStairs::AddPanelPiece(Handle h, const StairsInfo& info, const BalustradePiece& p) {
    if (p.plain)
        return;
    // The panel stands 10 thick in the middle of the wall.
    double lo = 0.0, hi = 0.0;
    GetCenterBand(p.r0, p.r1, lo, hi);
    for (const Opening& o : p.openings) {
        // The insets shrink the opening vertically, not along u: from 300 to 1100 with insets of
        // 80, the panel runs from 380 to 1020.
        const Poly panel{{o.start, o.bottomStart + o.inset},
                         {o.end, o.bottomEnd + o.inset},
                         {o.end, o.topEnd - o.topInset},
                         {o.start, o.topStart - o.topInset}};
        if (p.side)
            AddSidePrism(h, info, panel, lo, hi, kKeyMember, kNamePanel);
        else
            AddFrontPrism(h, info, panel, lo, hi, kKeyMember, kNamePanel);
    }
}

void mdStairs::AddFramePieces(Handle h, const StairsInfo& info,
                              const std::vector<BalustradePiece>& pieces) {
    for (const BalustradePiece& p : pieces)
        if (p.outer ? FrameA : FrameB)
            AddFramePiece(h, info, p);
}

void mdStairs::AddPanelPieces(Handle h, const StairsInfo& info,
                              const std::vector<BalustradePiece>& pieces) {
    for (const BalustradePiece& p : pieces)
        if (p.outer ? PanelA : PanelB)
            AddPanelPiece(h, info, p);
}

} // namespace stairkit
