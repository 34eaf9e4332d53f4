// Shape 2: two flights joined by one quarter-turn landing; flight 1 rises along +y, flight 2
// along +x. The landing is flat or carries two or three winder steps.
#pragma once

#include "md_stairs.h"

namespace stairkit {

class mdLSignStairs : public mdStairs {
public:
    mdLSignStairs(Handle object, const StairsInfo& info);
    mdLSignStairs(const StairsInfo& info, const PreviewOptions& options);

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
    // Changes nothing unless there are exactly three blocks; the landing's count becomes
    // landingKind.
    void TakeBlocks(const std::vector<StairsBlock>& blocks);
    std::vector<BalustradePiece> Balustrade() const;
    Poly Flight1Wall() const;
    Poly Flight2Wall(bool outer) const;
    Poly LandingSideWall() const;
    Poly LandingFrontWall() const;
    // The y where flight 1 ends and the landing starts: five risers of 250 give 4 * 250 = 1000.
    double A() const { return (risers1 - 1) * going1; }
    double B() const { return A() + width; }
    // The x where flight 2 ends: nine risers of 250 at width 900 give 900 + 8 * 250 = 2900.
    double Xe() const { return width + (risers2 - 1) * going2; }
    double M1() const;
    double Q1() const;
    double Q1f() const;

    std::int32_t risers1 = 5;
    std::int32_t risers2 = 9;
    // Also the number of extra risers climbed within the turn, hence its place in totalRisers;
    // BuildUp builds only for 0 to 2.
    std::int32_t landingKind = 0;
    double going1 = 250.0;
    double going2 = 250.0;
    std::int32_t totalRisers = 0;
    double riserHeight = 0.0;
    // The cosines stay 0 until BuildUp, while the pitches may already be set by TakeBlocks().
    double pitch1 = 0.0, pitchCos1 = 0.0;
    double pitch2 = 0.0, pitchCos2 = 0.0;
};

} // namespace stairkit
