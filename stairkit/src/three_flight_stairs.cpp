#include "three_flight_stairs.h"

#include <algorithm>

namespace stairkit {

mdThreeFlightStairs::mdThreeFlightStairs(Handle object, const StairsInfo& info)
    : mdStairs(object, info) {
    TakeBlocks(Admitted(ObjectBlocks(object, 5)));
}

mdThreeFlightStairs::mdThreeFlightStairs(const StairsInfo& info, const PreviewOptions& options)
    : mdStairs(info, options) {
    TakeBlocks(Admitted(options.Blocks(5)));
}

void mdThreeFlightStairs::TakeBlocks(const std::vector<StairsBlock>& blocks) {
    if (blocks.size() != 5)
        return;
    risers1 = blocks[0].count;
    going1 = blocks[0].size;
    landingKind1 = blocks[1].count;
    risers2 = blocks[2].count;
    going2 = blocks[2].size;
    landingKind2 = blocks[3].count;
    risers3 = blocks[4].count;
    going3 = blocks[4].size;
}

double mdThreeFlightStairs::HandrailRise(double pitch) const {
    return std::max((nosing + 30) * pitch, 50.0);
}

} // namespace stairkit
