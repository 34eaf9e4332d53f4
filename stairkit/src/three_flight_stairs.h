// Three flights joined by two quarter-turn landings: the block layout and measures that the
// same-sense and opposite-sense shapes share.
#pragma once

#include "md_stairs.h"

namespace stairkit {

class mdThreeFlightStairs : public mdStairs {
public:
    mdThreeFlightStairs(Handle object, const StairsInfo& info);
    mdThreeFlightStairs(const StairsInfo& info, const PreviewOptions& options);

protected:
    // Height of the handrail's start above a flight's nosing line, never below 50.
    double HandrailRise(double pitch) const;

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

private:
    void TakeBlocks(const std::vector<StairsBlock>& blocks);
};

} // namespace stairkit
