#include "shell/FollowsMainWindow.h"

#include "shell/MainWindowForm.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace tessaline {

namespace {

class MinimiseFollower : public QObject {
public:
    MinimiseFollower(QWidget& dialog, std::function<bool()> stillOpen)
        : QObject(&dialog), dialog_(&dialog), stillOpen_(std::move(stillOpen)) {
        setObjectName(QStringLiteral("MinimiseFollower"));
    }
    void SetStillOpen(std::function<bool()> stillOpen) { stillOpen_ = std::move(stillOpen); }
    void ShowIfOpen() {
        if (dialog_ && !dialog_->isVisible() && stillOpen_ && stillOpen_())
            dialog_->show();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowStateChange || !dialog_)
            return false;
        auto* main = static_cast<QWidget*>(watched);
        // A modal use ends when its dialog hides: that one stays.
        if (main->isMinimized()) {
            if (!dialog_->isModal())
                dialog_->hide();
        } else
            ShowIfOpen();
        return false;
    }

private:
    QPointer<QWidget> dialog_;
    std::function<bool()> stillOpen_;
};

} // namespace

void FollowMainWindowMinimise(QWidget& dialog, std::function<bool()> stillOpen) {
    MainWindowForm* main = MainWindowForm::InstanceIfLoaded();
    if (!main)
        return;
    for (QObject* child : dialog.children())
        if (auto* f = dynamic_cast<MinimiseFollower*>(child)) {
            f->SetStillOpen(std::move(stillOpen));
            // A main window loaded anew since: the watch moves to it.
            main->removeEventFilter(f);
            main->installEventFilter(f);
            return;
        }
    main->installEventFilter(new MinimiseFollower(dialog, std::move(stillOpen)));
}

void ShowOpenFollowers() {
    for (QWidget* window : QApplication::topLevelWidgets())
        for (QObject* child : window->children())
            if (auto* f = dynamic_cast<MinimiseFollower*>(child))
                f->ShowIfOpen();
}

} // namespace tessaline
