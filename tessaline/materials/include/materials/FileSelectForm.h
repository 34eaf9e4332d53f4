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
// The file kind of the browser's own drag (1 a model, 2 a picture).
inline int16_t DragFileKind = 0;
// Called when a drag reaches a target: while the browser's own drag runs it hides the browser
// and sets the drag source kind to 1.
// least form: the browser is not built, so no drag of its own runs. Owner: materials/, the image
// file browser.
void Dragstart();
// The dragged file's folder, name, picture size, length and file kind; false when none.
// least form: no file. Owner: materials/, the image file browser.
bool DragFileInfo(QString& folder, QString& name, int32_t& width, int32_t& height,
                  int32_t& length, int32_t& kind);
} // namespace tessaline::FileSelectForm
