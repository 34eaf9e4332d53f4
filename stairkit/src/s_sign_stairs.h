// Shape 5: three flights joined by two quarter-turn landings that turn in opposite senses:
// flight 1 along +y, flight 2 along +x, flight 3 along +y again, beside flight 1 across the
// length of flight 2.
#pragma once

#include "three_flight_stairs.h"

namespace stairkit {

class mdSSignStairs : public mdThreeFlightStairs {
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
    int m() const { return risers1 + landingKind1 + risers2; }
    double A1() const { return (risers1 - 1) * going1; } // with the raised going
    double B1() const { return A1() + width; }
    double M() const { return width + (risers2 - 1) * going2; }
    double Q() const { return landingEndY + (risers3 - 1) * going3; }
    double Z0() const { return (risers1 + landingKind1) * riserHeight; }
    double Z3() const { return (m() + landingKind2) * riserHeight; }
    double H1() const { return HandrailRise(pitch1); }
    double H2() const { return HandrailRise(pitch2); }
    double U2() const { return Z0() + risers2 * riserHeight + (nosing + 30) * pitch2; }
    double U3() const { return Z3() + risers3 * riserHeight + (nosing + 30) * pitch3; }
    double WinderU() const;
    double WinderV() const;
    double WinderW() const;
    double WinderB() const;

    double topEdgeY = 0.0;
};

} // namespace stairkit
