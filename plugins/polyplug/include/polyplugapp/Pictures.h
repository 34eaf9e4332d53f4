// The plug-in's own pictures, drawn by code: the program's icon, the 16 x 16 buttons of tool bar 190, the 70 x 16
// icon buttons (392 and 393 snap, 470 make 3D, 471 cancel) and the section wizard's shape and
// size pictures (497 to 500 and 501 to 504).
#pragma once

#include <QIcon>
#include <QPixmap>

namespace polyplug::app {

// The picture of a tool bar 190 button by its command; a null icon for a command without one.
QIcon ToolBarIcon(int command);

// An icon button picture (392, 393, 470, 471), 70 x 16, carrying the button's label; null for
// another number.
QPixmap IconButtonPicture(int resource);

// The program's icon, 32 x 32: a section outline standing as the solid it becomes. The frame
// and the about box carry it.
QPixmap ProgramIcon();

// The wizard's pictures: 497 to 500 the four shapes on the shape page, 501 to 504 the same
// shapes with the names of the sizes they use on the size page; null for another number.
QPixmap WizardPicture(int resource);

} // namespace polyplug::app
