// QW_Thumb: the thumbnail a saved model carries: a mask rendering of the perspective pane that
// tells the model from its background, and the small PNG made from the picture and its mask.
#pragma once

#include <QString>

namespace tessaline::QW_Thumb {

// Sets the scene up for the mask picture (model in one colour over a plain background), and
// puts it back.
void BeginMaskImage();
void EndMaskImage();
// Writes the width x height PNG thumbnail of the picture, its background cut away by the mask;
// false when nothing was written.
bool MakeThumbnail(const QString& picture, const QString& mask, const QString& png, int width,
                   int height);

} // namespace tessaline::QW_Thumb
