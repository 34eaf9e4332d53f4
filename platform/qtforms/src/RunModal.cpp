#include "qtforms/RunModal.h"

#include <QDialog>
#include <QPointer>

namespace ui {
namespace {
struct ModalState {
    ModalRunner presenter;
    ModalRunner scoped;
};
ModalState& Modal() {
    static ModalState s;
    return s;
}
} // namespace

int RunModal(QDialog& dialog) {
    ModalRunner runner = Modal().scoped ? Modal().scoped : Modal().presenter;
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
    Modal().presenter = std::move(runner);
}

ScopedModalRunner::ScopedModalRunner(ModalRunner runner) : previous_(std::move(Modal().scoped)) {
    Modal().scoped = std::move(runner);
}

ScopedModalRunner::~ScopedModalRunner() {
    Modal().scoped = std::move(previous_);
}

} // namespace ui
