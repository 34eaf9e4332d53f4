// The library's pictures by resource id: icons (the product icon 128, 139, 270, the arrows 136
// and 140) and the bitmaps of the sample dialog (page backgrounds, tabs, type, band, condition
// and Open/Cancel images). They are drawn here at the sizes the dialogs lay out, each with its
// caption, in the state its id stands for (normal, pressed, disabled, checked disabled).
#pragma once

#include <QImage>
#include <QString>

namespace dlgkit {

QImage LoadIconResource(int id);
// Null for an id the library does not hold.
QImage LoadBitmapResource(int id);
// By resource name: the library's bitmaps carry numbers only, so a name finds one when it is
// "#" and the decimal number ("#232"); any other name is null.
QImage LoadBitmapResource(const QString& name);

} // namespace dlgkit
