// QW_MAIN: pictures of the program folder that may be missing.
#pragma once

#include <QPixmap>
#include <QString>

namespace tessaline::QW_MAIN {

// The picture of the file, or an empty picture when the path is empty or no file is there.
QPixmap LoadPictureIfExists(const QString& path);
// The pictures of the user interface; this edition loads them as LoadPictureIfExists does.
QPixmap LoadUiPicture(const QString& path);

} // namespace tessaline::QW_MAIN
