// The five images of the plan print: the four elevations and the plan, each drawn in parallel
// projection at one common scale so its extent is exactly the model's bounding box, with the
// position of the model origin in each, kept in the set the print drawing places on paper.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace tessaline::QW_UICTL {

struct PrintViewImages {
    float scale = 0; // pixels per model unit
    std::array<int32_t, 5> pixelWidth{}, pixelHeight{}, modelWidth{}, modelHeight{};
    std::array<float, 5> originX{}, originY{};
    std::array<QString, 5> fileName;
};

// The set the main program shares with the print drawing.
PrintViewImages& PrintViewImageSet();

// Fills the set from the model's bounding box and, unless sizesOnly, renders the five images
// into folder/Print_i.BMP. levelPart, layer and dispMode are used only when not negative.
// Always -1; the camera, projection, clipping, grid and display modes are left as they were.
int16_t MakePrintViewImages(const QString& folder, int32_t levelPart, int32_t layer,
                            int32_t dispMode, PrintViewImages& set, bool sizesOnly);
inline int16_t MakePrintPreviewImages(const QString& folder, int32_t levelPart, int32_t layer,
                                      int32_t dispMode, PrintViewImages& set, bool sizesOnly) {
    return MakePrintViewImages(folder, levelPart, layer, dispMode, set, sizesOnly);
}
// The sizes, scale and origins for a bounding box (lower and upper corners).
void ComputePrintViewSizes(const float lower[3], const float upper[3], PrintViewImages& set);

} // namespace tessaline::QW_UICTL
