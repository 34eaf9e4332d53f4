#include "ui/QW_UICTL.h"

#include "shell/MainWindowForm.h"
#include "ui/QW_UICTL_openforms.h"
#include "ui/UiState.h"

#include <controls/CommonControls.h>
#include <qtforms/rt_error.h>

#include <QLabel>
#include <QStatusBar>

namespace tessaline::QW_UICTL {

namespace {
// A panel is found by its key; a status bar without it is the caller's error, as a key the
// panel collection does not hold always is.
QLabel* Panel(const QString& key) {
    auto* w = MainWindowForm::InstanceIfLoaded();
    if (!w || !w->MainStatusBar)
        return nullptr;
    auto* panel = w->MainStatusBar->findChild<QLabel*>(key);
    if (!panel)
        throw rt::Error(controls::ImageList::kElementNotFound, QStringLiteral("Element not found"));
    return panel;
}
} // namespace

void SetStatusMessage(const QString& text) { SetStatusPanelText(QStringLiteral("Message"), text); }

QString StatusPanelText(const QString& key) {
    QLabel* p = Panel(key);
    return p ? p->text() : QString();
}

void SetStatusPanelText(const QString& key, const QString& text) {
    if (QLabel* p = Panel(key)) {
        p->setText(text);
        p->repaint();
    }
}

void SetTreeWindowOpen(int16_t value) {
    Ui().TreeWindowOpen = value;
}
void SetOpenViewDialogKind(int16_t kind) {
    Ui().OpenViewDialogKind = kind;
}
void SetCurrentShapeKind(int16_t kind) {
    Ui().CurrentShapeKind = kind;
}
void SetWalkRecording(int16_t value) {
    Ui().WalkRecording = value;
}

} // namespace tessaline::QW_UICTL
