// The quarter-turn landing whose walking line turns from +y to +x about the inner corner (W, A),
// occupying x 0..W and y A..B: one flat slab (kind 0), two winder steps split on the diagonal
// (kind 1) or three split at 30 and 60 degrees (kind 2).
#pragma once

#include <vector>

#include "md_stairs.h"

namespace stairkit {

inline constexpr double kTan30 = 0.57735;     // stored, not computed
inline constexpr double kTan30Of30 = 17.3205; // 30 tan 30

struct WinderStep {
    Poly plan;
    int rise; // risers above the landing's first level
};
struct WinderRiser {
    Poly plan;
    int index; // risers above the landing's first level
};

std::vector<WinderStep> TurnToPlusX(int kind, double W, double N, double A, double B);
std::vector<WinderRiser> TurnToPlusXRisers(int kind, double W, double A, double B);

} // namespace stairkit
