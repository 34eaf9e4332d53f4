// Shape 4: three flights joined by two quarter-turn landings that turn the same way: flight 1
// along +y, flight 2 along +x, flight 3 along -y beside flight 1. Each landing is flat or carries
// winder steps.
#pragma once

#include "three_flight_stairs.h"

namespace stairkit {

class mdKOSignStairs : public mdThreeFlightStairs {
public:
    using mdThreeFlightStairs::mdThreeFlightStairs;

    void BuildUp(Handle h, const StairsInfo& info) override;
    void AddTreads(Handle h, const StairsInfo& info) override;
    void AddRisers(Handle h, const StairsInfo& info) override;
    void AddSideWalls(Handle h, const StairsInfo& info) override;
    void AddSideInfills(Handle h, const StairsInfo& info) override;
    void AddStringers(Handle h, const StairsInfo& info) override;
    void AddRoundHandrails(Handle h, const StairsInfo& info) override;
    void AddFrame(Handle h, const StairsInfo& info) override;
    void AddPanels(Handle h, const StairsInfo& info) override;

private:
    std::vector<WallPiece> Walls() const; // in the order of the side-wall pass
    std::vector<BalustradePiece> Balustrade() const;
    double M1() const { return HandrailRise(pitch1); }
    double M2() const { return HandrailRise(pitch2); }
    double E() const { return run1 - (risers3 - 1) * going3; }
    double a1() const { return (risers1 - 1) * going1; }
    double x2() const { return width + (risers2 - 1) * going2; }
    int m() const { return risers1 + landingKind1 + risers2; }
    double Q1() const;
    double Q1f() const;
    double Q2() const;
    double Q2s() const;
};

} // namespace stairkit
