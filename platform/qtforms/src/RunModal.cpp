#include "qtforms/RunModal.h"

#include <QDialog>
#include <QPointer>

namespace ui {
namespace {
struct State {
    ModalRunner presenter;
    ModalRunner scoped;
};
State& S() {
    static State s;
    return s;
}
} // namespace

int RunModal(QDialog& dialog) {
    ModalRunner runner = S().scoped ? S().scoped : S().presenter;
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
    S().presenter = std::move(runner);
}

ScopedModalRunner::ScopedModalRunner(ModalRunner runner) : previous_(std::move(S().scoped)) {
    S().scoped = std::move(runner);
}

ScopedModalRunner::~ScopedModalRunner() {
    S().scoped = std::move(previous_);
}

} // namespace ui
