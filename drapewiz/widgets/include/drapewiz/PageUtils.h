// What the pages and the application share: the suite's 3D house-shape defaults from the
// registry, the area-averaging resampling of pictures and the removal of work folders.
#pragma once

#include <QImage>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace drapewiz {

// The "3DConfig" subkey of the product key; defaults for whatever is missing.
struct md3DConfig {
    std::string outerStyle = "既定のｽﾀｲﾙ", secondText, innerStyle = "既定のｽﾀｲﾙ", fourthText;
    int32_t values[10] = {};
    double roofSlope = 4, eavesOut = 750;
    int32_t eavesStyle = 1;
    double eavesThick = 180;
    int32_t fixed1 = 0;
    double parapetRisingEdge = 600, parapetFallingEdge = 200, wallDivisionHeight = 800,
           makuitaHeight = 150;
    int32_t attachMakuita = 1, fixed2 = 1;
    double ftoF4 = 2900, ftoC4 = 2400, ftoF3 = 2900, ftoC3 = 2400, ftoF2 = 2900, ftoC2 = 2400,
           ftoF1 = 2900, ftoC1 = 2400, floorHeight1 = 610, baseHeight = 400, ftoFB1 = 3010,
           ftoCB1 = 2400, slabHeightB1 = 100, wallThick = 100;
    int32_t fixed3 = 0, shadowOuter = 2, shadowInner = 2, fixed4 = 1;

    // `key` is an open registry key (its handle value); the caller closes it.
    void Load(uintptr_t key);
};

// Per pixel of an axis of n pixels against m: the share of the current and of the next cell
// (the second -1 when the boundary falls exactly behind the pixel).
std::vector<std::pair<double, double>> BuildResampleWeights(bool reduce, int n, int m);
// Area averaging to exactly width x height; a null image when one side would shrink while the
// other grows.
QImage ResampleBitmap(const QImage& source, int width, int height);
// The folder with everything in it; false when it cannot be listed.
bool DeleteFolderTree(const std::string& folder);

} // namespace drapewiz
