#include "shell/qw_main/pictures.h"

#include <controls/ControlPictures.h>

namespace tessaline::QW_MAIN {

QPixmap LoadPictureIfExists(const QString& path) {
    return controls::LoadPicture(path);
}

QPixmap LoadUiPicture(const QString& path) {
    return LoadPictureIfExists(path);
}

} // namespace tessaline::QW_MAIN
