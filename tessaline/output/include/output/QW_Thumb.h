// QW_Thumb: the thumbnail a saved model carries: a mask rendering of the perspective pane that
// tells the model from its background, and the small PNG made from the picture and its mask.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::QW_Thumb {

// Sets the pane up for the mask picture (a plain white background, every light off, as one undo
// record), and puts it back by cancelling that record; the caller passes the perspective pane.
void BeginMaskImage(int16_t pane);
void EndMaskImage(int16_t pane);
// Every light off and none current, as the mask pictures are drawn.
void SwitchLightsOffForMask();
// Writes the width x height PNG thumbnail of the picture, its background cut away by the mask
// through the synthesis library; false when nothing was written (an old thumbnail is gone).
bool ComposeThumbnail(const QString& picture, const QString& mask, const QString& png, int width,
                      int height);

} // namespace tessaline::QW_Thumb
