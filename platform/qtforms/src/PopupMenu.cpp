#include "qtforms/PopupMenu.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace ui {
namespace {
struct PopupState {
    PopupMenuResponder presenter;
    PopupMenuResponder scoped;
};
PopupState& Popups() {
    static PopupState s;
    return s;
}
} // namespace

QAction* RunPopupMenu(QMenu& menu, const QPoint& globalPos) {
    PopupMenuResponder r = Popups().scoped ? Popups().scoped : Popups().presenter;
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
    Popups().presenter = std::move(presenter);
}

ScopedPopupMenuResponder::ScopedPopupMenuResponder(PopupMenuResponder responder)
    : previous_(std::move(Popups().scoped)) {
    Popups().scoped = std::move(responder);
}

ScopedPopupMenuResponder::~ScopedPopupMenuResponder() {
    Popups().scoped = std::move(previous_);
}

} // namespace ui
