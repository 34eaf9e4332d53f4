// Shape 3: a lower flight along +y, a half landing across both flights, and an upper flight
// beside the lower one that rises back along -y. The landing is flat or carries winders in one of
// ten layouts, all rays from the newel point where the two flights meet.
#pragma once

#include <array>

#include "md_stairs.h"

namespace stairkit {

class mdUSignStairs : public mdStairs {
public:
    mdUSignStairs(Handle object, const StairsInfo& info);
    mdUSignStairs(const StairsInfo& info, const PreviewOptions& options);

    std::int32_t CountRisers() const;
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
    enum class On { LeftWall, LeftCorner, BackEdge, RightCorner, RightWall };
    struct RayEnd {
        Pt2 p;
        On on;
    };
    // One of the three walls around the landing: its run, its first level (in risers above the
    // lower flight's top), the winder risers that meet it, and its bottom level.
    struct LandingStep {
        double pos;
        int level;
        bool closing; // the frame's openings end here
    };
    struct LandingWall {
        double start, end;
        int first;
        std::vector<LandingStep> steps;
        int bottom;
        int Last() const { return steps.empty() ? first : steps.back().level; }
    };

    void TakeBlocks(const std::vector<StairsBlock>& blocks);
    void Layout();
    std::vector<RayEnd> Rays() const;
    std::array<LandingWall, 3> LandingWalls() const; // left, back, right
    double Band() const { return std::max((nosing + 30) * pitch, 50.0); }
    double LevelZ(int level) const { return Band() + (lowerStepCount + level) * riserHeight; }
    Poly WallOutline(const LandingWall& w) const;
    std::vector<WallPiece> FlightWalls() const;
    std::vector<BalustradePiece> Balustrade() const;
    BalustradePiece LandingFrame(const WallPiece& piece, const LandingWall& w) const;

    std::int32_t lowerStepCount = 7;
    std::int32_t upperStepCount = 7;
    std::int32_t landingKind = 0;
    double treadGoing = 250.0;
    double landingDepth = 1000.0;
    std::int32_t alignFlights = 0;
    std::int32_t riserCount = 0;
    std::int32_t winderCount = 0;
    std::int32_t maxStepCount = 0;
    double riserHeight = 0.0;
    double landingBackY = 0.0;
    double upperTopY = 0.0;
    double lowerTopY = 0.0;
    double landingFrontY = 0.0;
    bool flightsLevel = true, upperLonger = false, lowerLonger = false;
    double pitch = 0.0;
    double pitchCosine = 0.0;
};

} // namespace stairkit
