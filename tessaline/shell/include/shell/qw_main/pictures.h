// QW_MAIN: pictures of the program folder that may be missing, and the exterior palette's
// background between its two end pictures.
#pragma once

#include <QPixmap>
#include <QString>

class PictureBox;

namespace tessaline::QW_MAIN {

// The picture of the file, or an empty picture when the path is empty or nothing is there; a
// file (or folder) there that is no picture raises the run time's error 481.
QPixmap LoadPictureIfExists(const QString& path);
// The pictures of the user interface: in the sibling edition a picture of the bitmap folder is
// taken from that edition's own folder when it has one.
QPixmap LoadUiPicture(const QString& path);
// Makes the source's persistent image what it shows on screen (its image with what its Paint
// handlers draw over it), so that printing or saving reads the picture just drawn; the work box
// (the main window's hidden SavePict) is placed over the source and holds a copy.
void CapturePictureBoxImage(PictureBox& source, PictureBox& work);
// The sibling edition's path of a picture: lower-cased, every "bitmap/" (or "bitmap\") as
// "bitmap.dez/".
QString SiblingEditionPicturePath(const QString& path);
// Covers the exterior palette between its end pictures with 22-pixel pieces of its background
// picture; after every palette switch.
void LayoutPalettePanel();

} // namespace tessaline::QW_MAIN
