// Shape 0: one straight flight rising along +y from the first riser line at y = 0.
#pragma once

#include "md_stairs.h"

namespace stairkit {

class mdStraightStairs : public mdStairs {
public:
    mdStraightStairs(Handle object, const StairsInfo& info);
    mdStraightStairs(const StairsInfo& info, const PreviewOptions& options);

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
        double y1, y2;
    };
    void TakeBlocks(const std::vector<StairsBlock>& blocks);
    std::vector<Opening> Openings() const;
    Poly WallOutline() const;
    double FrontEnd() const { return -nosing - 30.0; }
    double LastRiser() const { return (risers - 1) * going; }
    double TopLine() const { return totalRise + (nosing + 30.0) * pitch; }
    double Upper(double y) const { return rise + (y - FrontEnd()) * pitch; }

    std::int32_t risers = 14;
    double going = 250.0;
    double pitch = 1.0;
    double pitchCos = 0.0;
    double rise = 0.0; // riser height
};

} // namespace stairkit
