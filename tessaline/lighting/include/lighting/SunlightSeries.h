// QW_MAIN: how much sun reaches a point of the model over a day, sampled along the day, and the
// small sphere that marks the point in the views.
#pragma once

#include "view/QW_UTIL_vectors.h"

#include <cstdint>
#include <vector>

namespace tessaline::QW_MAIN {

// n = (end - start) / step rounded; the series gets indices 0 to n, samples 0 to n - 1 filled
// (index n stays 0); sample i is the clock time start + i (end - start) / n. A sample is -1
// with the sun below the horizon, else the share of light reaching the point (0 to 1): the
// cosine to the normal (1 for a zero normal) dimmed by each face on the way to the sun by the
// transparency of its colour. A step of 0 or less, or an end before the start, gives an empty
// series and 0.
int32_t ComputeSunlightAtPoint(std::vector<float>& series, float latitude, float longitude,
                               float season, const QW_UTIL::Vector3D& point,
                               const QW_UTIL::Vector3D& normal, double planNorth, int32_t start,
                               int32_t end, int32_t step);

// Removes the marker made before, then with show true makes a child part of the parent with
// one orange sphere at the position.
void ShowMarkerSphere(int32_t parent, const QW_UTIL::Vector3D& position, bool show);
// The marker's part, -1 while none is shown (the sunlight rays pass through it).
int32_t MarkerSpherePart();

} // namespace tessaline::QW_MAIN
