// QW_MAIN: pictures of the program folder that may be missing.
#pragma once

#include <QPixmap>
#include <QString>

class PictureBox;

namespace tessaline::QW_MAIN {

// The picture of the file, or an empty picture when the path is empty or no file is there.
QPixmap LoadPictureIfExists(const QString& path);
// The pictures of the user interface; this edition loads them as LoadPictureIfExists does.
QPixmap LoadUiPicture(const QString& path);
// Makes the source's persistent image what it shows on screen (its image with what its Paint
// handlers draw over it), so that printing or saving reads the picture just drawn; the work box
// (the main window's hidden SavePict) is placed over the source and holds a copy.
void CapturePictureBoxImage(PictureBox& source, PictureBox& work);

} // namespace tessaline::QW_MAIN
