// The thumbnail browser that chooses an image, a model file or the view background.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::FileSelectForm {
// The caption of the browser's next showing.
inline QString Caption;
// The background chooser: 1 when one was chosen (kind 0 one colour, 1 an image; the image file
// empty when none; fit 0 none, 1 image size, 2 perspective fitted to the image, 3 an "mbp" file),
// 0 when cancelled. The four results are set only on OK.
// least form: the browser is not built; every choice counts as cancelled. Owner: materials/, the
// image file browser.
int16_t BackImageSelect(int16_t& iBackType, int32_t& lBackColor, QString& sBackImageName,
                        int16_t& iFit);
} // namespace tessaline::FileSelectForm
