// Pop-up menus run a nested loop like a modal dialog, so they go through one seam as well.
// Production runs QMenu::exec; a test installs a responder that picks an action (or none).
// The picked action is triggered either way, so its item's Click runs.
#pragma once

#include "qtforms/Seam.h"

#include <QPoint>

#include <functional>

class QAction;
class QMenu;

namespace ui {

using PopupMenuResponder = std::function<QAction*(QMenu& menu, const QPoint& globalPos)>;

// Shows the menu at the global position and returns the action chosen (null: none).
QAction* RunPopupMenu(QMenu& menu, const QPoint& globalPos);

// The process-wide responder (null: QMenu::exec). The Qt test main installs a strict one.
void SetPopupMenuPresenter(PopupMenuResponder presenter);

SeamSlots<PopupMenuResponder>& PopupMenuSlots();
using ScopedPopupMenuResponder = ScopedResponder<PopupMenuResponder, &PopupMenuSlots>;

} // namespace ui
