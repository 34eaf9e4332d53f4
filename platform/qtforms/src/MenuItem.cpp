#include "qtforms/MenuItem.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

namespace {
QKeySequence KeysOf(const QString& text) {
    if (text.compare(QLatin1String("Del"), Qt::CaseInsensitive) == 0)
        return QKeySequence(Qt::Key_Delete);
    if (text.compare(QLatin1String("Ins"), Qt::CaseInsensitive) == 0)
        return QKeySequence(Qt::Key_Insert);
    return QKeySequence::fromString(text, QKeySequence::PortableText);
}
} // namespace

MenuItem::MenuItem(QWidget* menu, const QString& name, const QString& caption, int16_t index,
                   QAction* before)
    : QObject(menu), name_(name), caption_(caption), index_(index) {
    setObjectName(index < 0 ? name : name + u'(' + QString::number(index) + u')');
    action_ = new QAction(menu);
    action_->setObjectName(objectName());
    menu->insertAction(before, action_);
    Bind();
}

MenuItem::MenuItem(QMenu* menu, const QString& name, const QString& caption, TopMenuTag)
    : QObject(menu), name_(name), caption_(caption), menu_(menu), ownsAction_(false) {
    setObjectName(name);
    action_ = menu->menuAction();
    menu->setObjectName(name);
    connect(menu, &QMenu::aboutToShow, this, &MenuItem::Click);
    Bind();
}

MenuItem::~MenuItem() {
    if (ownsAction_ && action_)
        delete action_.data();
}

void MenuItem::Bind() {
    PushText();
    if (!menu_) {
        // The action may have toggled itself; the model's state is what counts.
        connect(action_, &QAction::triggered, this, [this] {
            PushCheck();
            emit Click();
        });
    }
}

void MenuItem::PushText() {
    if (!action_)
        return;
    bool separator = caption_ == QLatin1String("-");
    action_->setSeparator(separator);
    QString text = caption_;
    if (!tabText_.isEmpty())
        text += u'\t' + tabText_;
    action_->setText(separator ? QString() : text);
    if (menu_)
        menu_->setTitle(text);
}

void MenuItem::PushCheck() {
    if (!action_ || menu_)
        return;
    action_->setCheckable(checked_);
    action_->setChecked(checked_);
}

void MenuItem::SetCaption(const QString& caption) {
    caption_ = caption;
    PushText();
}

void MenuItem::SetEnabled(bool on) {
    enabled_ = on;
    if (action_)
        action_->setEnabled(on);
}

void MenuItem::SetVisible(bool on) {
    visible_ = on;
    if (action_)
        action_->setVisible(on);
}

void MenuItem::SetChecked(bool on) {
    checked_ = on;
    PushCheck();
}

void MenuItem::SetShortcut(const QString& keys) {
    shortcut_ = keys;
    if (action_)
        action_->setShortcut(keys.isEmpty() ? QKeySequence() : KeysOf(keys));
}

void MenuItem::SetTabText(const QString& text) {
    tabText_ = text;
    PushText();
}
