// Shape 4: three flights joined by two quarter-turn landings that turn the same way: flight 1
// along +y, flight 2 along +x, flight 3 along -y beside flight 1. Each landing is flat or carries
// winder steps.
#pragma once

#include "md_stairs.h"

namespace stairkit {

class mdKOSignStairs : public mdStairs {
public:
    mdKOSignStairs(Handle object, const StairsInfo& info);
    mdKOSignStairs(const StairsInfo& info, const PreviewOptions& options);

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
    void TakeBlocks(const std::vector<StairsBlock>& blocks);
    std::vector<WallPiece> Walls() const; // in the order of the side-wall pass
    std::vector<BalustradePiece> Balustrade() const;
    double M1() const;
    double M2() const;
    double E() const { return run1 - (risers3 - 1) * going3; }
    double a1() const { return (risers1 - 1) * going1; }
    double x2() const { return width + (risers2 - 1) * going2; }
    int m() const { return risers1 + landingKind1 + risers2; }
    double Q1() const;
    double Q1f() const;
    double Q2() const;
    double Q2s() const;

    std::int32_t risers1 = 5;
    std::int32_t risers2 = 4;
    std::int32_t risers3 = 5;
    std::int32_t landingKind1 = 0;
    std::int32_t landingKind2 = 0;
    double going1 = 250.0;
    double going2 = 250.0;
    double going3 = 250.0;
    std::int32_t totalRisers = 0;
    double riserHeight = 0.0;
    double spanX = 0.0;
    double run1 = 0.0;
    double landingEndY = 0.0;
    double pitch1 = 0.0, pitchCos1 = 0.0;
    double pitch2 = 0.0, pitchCos2 = 0.0;
    double pitch3 = 0.0, pitchCos3 = 0.0;
};

} // namespace stairkit
