/*
 * Sets the enabled state and caption of one menu, if it exists, and offers or hides an export
 * item.
 */
#include "documents/MenuItemStates.h"

#include "shell/MainWindow_menus.h"

#include <qtforms/MenuItem.h>

namespace tessaline::MainWindow {

void EnableVidiviItem(bool on) {
    if (HasMenu(QStringLiteral("VidiviMenu")))
        Menu(QStringLiteral("VidiviMenu")).SetEnabled(on);
}

void SetVidiviMenuCaption(const QString& caption) {
    if (HasMenu(QStringLiteral("VidiviMenu")))
        Menu(QStringLiteral("VidiviMenu")).SetCaption(caption);
}

void OfferDxfExportItem(bool available) {
    MenuItem& dxf = Menu(QStringLiteral("ExportDataMenu"), 4);
    dxf.SetEnabled(available);
    // Follows what Enabled() reports after the line above, so an unavailable item is hidden, not
    // greyed.
    dxf.SetVisible(dxf.Enabled());
}

} // namespace tessaline::MainWindow
