/*
 * Returns the plan outlines of a quarter-turn landing, steps from one function and riser boards
 * from the other. Both cut along the same rays, so riser i follows the edge between steps i and i
 * + 1. The diagonal and the 60 degree ray pass through the corner (W, A) only when B - A equals W.
 */
#include "winders.h"

namespace stairkit {

std::vector<WinderStep> TurnToPlusX(int kind, double W, double N, double A, double B) {
    // With W = 900, d is 870 * 0.57735, about 502.3: the 30 degree ray runs from (W - 30, A +
    // 17.3) to (30, A + 502.3).
    const double t = kTan30, s = kTan30Of30, d = (W - 30) * t;
    switch (kind) {
    case 0:
        return {{{{30, A - N},
                  {W - 30, A - N},
                  {W - 30, A + 30},
                  {W, A + 30},
                  {W, B - 30},
                  {30, B - 30}},
                 0}};
    case 1: {
        std::vector<WinderStep> steps{
            {{{30, A - N}, {W - 30, A - N}, {W - 30, A + 30}, {30, B - 30}}, 0}};
        // With N = 0 the six-point outline would repeat (30, B - 30) and (W - 30, A + 30), so a
        // four-point one is used.
        if (N > 0)
            steps.push_back({{{30, B - 30 - N},
                              {W - 30, A + 30 - N},
                              {W - 30, A + 30},
                              {W, A + 30},
                              {W, B - 30},
                              {30, B - 30}},
                             1});
        else
            steps.push_back({{{30, B - 30}, {W - 30, A + 30}, {W, A + 30}, {W, B - 30}}, 1});
        return steps;
    }
    default:
        return {{{{30, A - N}, {W - 30, A - N}, {W - 30, A + s}, {30, A + d}}, 0},
                {{{30, A + d - N},
                  {W - 30, A + s - N},
                  {W - 30, A + 30},
                  {W - s, A + 30},
                  {W - d, B - 30},
                  {30, B - 30}},
                 1},
                {{{W - d - N, B - 30}, {W - s - N, A + 30}, {W, A + 30}, {W, B - 30}}, 2}};
    }
}

std::vector<WinderRiser> TurnToPlusXRisers(int kind, double W, double A, double B) {
    const double s = kTan30Of30, d = (W - 30) * kTan30;
    if (kind == 1)
        return {{{{30, B - 30}, {W - 30, A + 30}, {W - 24.5, A + 30}, {35.5, B - 30}}, 0}};
    if (kind == 2)
        return {
            {{{30, A + d}, {W - 30, A + s}, {W - 30, A + s + 5.5}, {30, A + d + 5.5}}, 0},
            {{{W - d, B - 30}, {W - s, A + 30}, {W - s + 5.5, A + 30}, {W - d + 5.5, B - 30}}, 1}};
    return {};
}

} // namespace stairkit
