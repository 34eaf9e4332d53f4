// Frames with openings and the panels that fill them, from a list of balustrade pieces.
#include "md_stairs.h"

namespace stairkit {

MidRail FlightMidRail(const Poly& outline) {
    return {outline[0].u, outline[0].v, outline[1].u, outline[1].v};
}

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
    for (const MidRail& m : p.midRails)
        prism({{m.start, m.zStart + 225},
               {m.end, m.zEnd + 225},
               {m.end, m.zEnd + 275},
               {m.start, m.zStart + 275}});
}

void mdStairs::AddPanelPiece(Handle h, const StairsInfo& info, const BalustradePiece& p) {
    if (p.plain)
        return;
    for (const Opening& o : p.openings) {
        const Poly panel{{o.start, o.bottomStart + o.inset},
                         {o.end, o.bottomEnd + o.inset},
                         {o.end, o.topEnd - o.inset},
                         {o.start, o.topStart - o.inset}};
        if (p.side)
            AddSidePrism(h, info, panel, p.panel0, p.panel1, kKeyMember, kNamePanel);
        else
            AddFrontPrism(h, info, panel, p.panel0, p.panel1, kKeyMember, kNamePanel);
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
