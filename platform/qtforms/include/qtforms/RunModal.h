// The one place a dialog runs modal. Production runs QDialog::exec(); a test installs a runner
// that receives the shown dialog, fills its controls by objectName, ends it and returns the
// code. The result is exec()'s code as it stands (0 rejected, 1 accepted, or the code given to
// done()); callers with their own codes map it.
#pragma once

#include "qtforms/Seam.h"

#include <functional>

class QDialog;

namespace ui {

using ModalRunner = std::function<int(QDialog&)>;

int RunModal(QDialog& dialog);

// The process-wide runner (null: exec()). The Qt test main installs one that fails the test.
void SetModalPresenter(ModalRunner runner);

SeamSlots<ModalRunner>& ModalSlots();
// A runner that answers while it lives; they nest.
using ScopedModalRunner = ScopedResponder<ModalRunner, &ModalSlots>;

} // namespace ui
