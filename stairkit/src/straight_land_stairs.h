// Shape 1: two flights in line along +y with a level landing between them.
#pragma once

#include "md_stairs.h"

namespace stairkit {

class mdStraightLandStairs : public mdStairs {
public:
    mdStraightLandStairs(Handle object, const StairsInfo& info);
    mdStraightLandStairs(const StairsInfo& info, const PreviewOptions& options);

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
    struct Opening {
        double y1, z1, y2, z2, inset;
    };
    void TakeBlocks(const std::vector<StairsBlock>& blocks);
    std::vector<Opening> Openings() const;
    Poly WallOutline() const;
    double FrontEnd() const { return -nosing - 30.0; }
    double LandingFront() const { return (risers1 - 1) * going; }
    double LastRiser() const { return (risers1 + risers2 - 2) * going + landingDepth; }
    double LandingLine() const { return risers1 * riserHeight + (nosing + 30.0) * pitch; }
    double TopLine() const { return totalRise + (nosing + 30.0) * pitch; }
    double FlightTwoFoot() const;
    double LowerLanding() const { return (risers1 - 1) * riserHeight - 20 * pitch - 36; }

    std::int32_t risers1 = 5;
    std::int32_t risers2 = 9;
    double landingDepth = 1000.0;
    double going = 250.0;
    std::int32_t totalRisers = 0;
    double riserHeight = 0.0;
    double pitch = 0.0;
    double pitchCos = 0.0;
};

} // namespace stairkit
