// Pictures of the controls: files under the program folder that may be missing. A missing file
// gives a null pixmap, never an error; the controls then draw a plain face of their own.
#pragma once

#include <QPixmap>
#include <QString>

namespace controls {

// The picture of a file, or a null pixmap when the file is missing or unreadable.
QPixmap LoadPicture(const QString& path);
// A plain button face drawn in code: a framed tile with a short label, looking pressed,
// hot (mouse over) or greyed by state.
QPixmap DrawnFace(const QSize& size, const QString& label, int state, bool hot);

} // namespace controls
