#include "qtforms/PopupMenu.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace ui {
SeamSlots<PopupMenuResponder>& PopupMenuSlots() {
    static SeamSlots<PopupMenuResponder> s;
    return s;
}

QAction* RunPopupMenu(QMenu& menu, const QPoint& globalPos) {
    PopupMenuResponder r = PopupMenuSlots().Current();
    if (!r)
        return menu.exec(globalPos);
    // Open handlers of the menu run as they would on screen.
    emit menu.aboutToShow();
    QPointer<QAction> chosen = r(menu, globalPos);
    emit menu.aboutToHide();
    if (chosen && chosen->isEnabled() && chosen->isVisible() && !chosen->isSeparator())
        chosen->trigger();
    else
        chosen = nullptr;
    return chosen;
}

void SetPopupMenuPresenter(PopupMenuResponder presenter) {
    PopupMenuSlots().presenter = std::move(presenter);
}

} // namespace ui
