#include "shell/qw_main/pictures.h"

#include <controls/ControlPictures.h>
#include <qtforms/PictureBox.h>

#include <cmath>

namespace tessaline::QW_MAIN {

QPixmap LoadPictureIfExists(const QString& path) {
    return controls::LoadPicture(path);
}

QPixmap LoadUiPicture(const QString& path) {
    return LoadPictureIfExists(path);
}

void CapturePictureBoxImage(PictureBox& source, PictureBox& work) {
    // The scale is in pixels here: the box's size, rounded as the scale would be.
    const int w = static_cast<int>(std::nearbyint(source.width()));
    const int h = static_cast<int>(std::nearbyint(source.height()));
    if (w <= 0 || h <= 0)
        return;
    // What the screen shows: the persistent image as the box paints it, overlays included.
    const QImage screen = source.grab(QRect(0, 0, w, h)).toImage().convertToFormat(
        source.Image().isNull() ? QImage::Format_RGB32 : source.Image().format());
    work.setGeometry(source.x(), source.y(), w, h);
    work.Image() = screen.copy();
    source.Image() = screen;
    source.Refresh();
}

} // namespace tessaline::QW_MAIN
