#include "output/QW_Thumb.h"

#include <QImage>

namespace tessaline::QW_Thumb {

// least form: the scene is left as it is, so the mask is a second copy of the picture. Owner:
// output/, the thumbnails.
void BeginMaskImage() {}
// least form: nothing was changed. Owner: output/, the thumbnails.
void EndMaskImage() {}

// least form: the picture is scaled without cutting its background by the mask. Owner:
// output/, the thumbnails.
bool MakeThumbnail(const QString& picture, const QString& mask, const QString& png, int width,
                   int height) {
    (void)mask;
    const QImage image(picture);
    return !image.isNull() &&
           image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
               .save(png, "PNG");
}

} // namespace tessaline::QW_Thumb
