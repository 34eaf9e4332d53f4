// The documents' menu items as the start-up and the later folders set them: each function sets
// the documents' own item.
#pragma once

#include <QString>

namespace tessaline::MainWindow {
// The return to the floor plan (VidiviMenu) offered, and its caption (to the floor plan or to
// the wizard).
void EnableVidiviItem(bool on);
void SetVidiviMenuCaption(const QString& caption);
// The 3D DXF save (the export menu's 4) shown and offered only with its converter program.
void OfferDxfExportItem(bool available);
} // namespace tessaline::MainWindow
