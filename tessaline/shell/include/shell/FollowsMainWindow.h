// Modeless dialogs that go with the main window: hidden while it is minimised, shown again when
// it comes back, as long as the dialog is still open.
#pragma once

#include <functional>

class QWidget;

namespace tessaline {

// From now on, minimising the main window hides `dialog` and restoring it shows the dialog again
// when `stillOpen` holds. Calling it again for the same dialog only replaces `stillOpen`; the
// watch ends with the dialog.
void FollowMainWindowMinimise(QWidget& dialog, std::function<bool()> stillOpen);

// Shows again every dialog above that is still open and hidden, as the window's layout does
// each time it runs; one that is shown stays as it is.
void ShowOpenFollowers();

} // namespace tessaline
