#include "qtforms/RunModal.h"

#include <QDialog>
#include <QPointer>

namespace ui {
SeamSlots<ModalRunner>& ModalSlots() {
    static SeamSlots<ModalRunner> s;
    return s;
}

int RunModal(QDialog& dialog) {
    ModalRunner runner = ModalSlots().Current();
    // A dialog shown again keeps its old place in the stacking of the screen's windows: a window
    // raised while it was hidden would cover the question that waits for the user's answer.
    dialog.raise();
    if (!runner)
        return dialog.exec();
    QPointer<QDialog> guard(&dialog);
    if (dialog.windowModality() == Qt::NonModal)
        dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    int code = runner(dialog);
    if (guard && guard->isVisible())
        guard->done(code);
    return code;
}

void SetModalPresenter(ModalRunner runner) {
    ModalSlots().presenter = std::move(runner);
}

} // namespace ui
