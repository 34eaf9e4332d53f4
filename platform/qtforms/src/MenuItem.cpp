#include "qtforms/MenuItem.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

#include <algorithm>
#include <vector>

// One application filter for every item whose key follows its owner's answer: the answers are
// asked before the shortcuts are matched, so a disabled action lets the key go on to the focus.
class MenuKeyWatch : public QObject {
public:
    static MenuKeyWatch& Instance() {
        static MenuKeyWatch* watch = [] {
            auto* w = new MenuKeyWatch(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(w);
            return w;
        }();
        return *watch;
    }
    void Add(MenuItem* item) { items_.push_back(item); }
    void Remove(MenuItem* item) { items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride)
            for (MenuItem* item : items_)
                item->Refresh();
        return QObject::eventFilter(watched, event);
    }

private:
    using QObject::QObject;
    std::vector<MenuItem*> items_;
};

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
    : QObject(menu), name_(name), caption_(caption), index_(index),
      enabledAt_(NextStateOrder()), checkedAt_(enabledAt_) {
    setObjectName(index < 0 ? name : name + u'(' + QString::number(index) + u')');
    action_ = new QAction(menu);
    action_->setObjectName(objectName());
    menu->insertAction(before, action_);
    Bind();
}

MenuItem::MenuItem(QMenu* menu, const QString& name, const QString& caption, TopMenuTag,
                   int16_t index)
    : QObject(menu), name_(name), caption_(caption), index_(index), menu_(menu), ownsAction_(false),
      enabledAt_(NextStateOrder()), checkedAt_(enabledAt_) {
    setObjectName(name);
    action_ = menu->menuAction();
    menu->setObjectName(name);
    connect(menu, &QMenu::aboutToShow, this, &MenuItem::Click);
    Bind();
}

MenuItem::~MenuItem() {
    if (watchingKeys_)
        MenuKeyWatch::Instance().Remove(this);
    if (ownsAction_ && action_)
        delete action_.data();
}

void MenuItem::Bind() {
    PushText();
    if (!menu_) {
        // The action may have toggled itself; the model's state is what counts.
        connect(action_, &QAction::triggered, this, [this] {
            PushCheck();
            // A trigger that reached the action before it showed the owner's refusal.
            if (enabledAnswer_ && !Enabled())
                return;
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
    const bool on = Checked();
    action_->setCheckable(on);
    action_->setChecked(on);
}

bool MenuItem::Enabled() const {
    if (enabledAnswer_)
        if (std::optional<bool> on = enabledAnswer_())
            return *on;
    return enabled_;
}

bool MenuItem::Checked() const {
    if (checkedAnswer_)
        if (std::optional<bool> on = checkedAnswer_())
            return *on;
    return checked_;
}

void MenuItem::SetStateQuery(StateAnswer enabled, StateAnswer checked) {
    enabledAnswer_ = std::move(enabled);
    checkedAnswer_ = std::move(checked);
    WatchOwner();
    Refresh();
}

// The answers are asked when they are about to be seen: the menu holding the item opens, or a
// key is pressed that the item's shortcut may match.
void MenuItem::WatchOwner() {
    if (!enabledAnswer_ && !checkedAnswer_)
        return;
    if (!watchingMenu_) {
        QObject* holder = menu_ ? menu_->parent() : parent();
        if (auto* m = qobject_cast<QMenu*>(holder)) {
            connect(m, &QMenu::aboutToShow, this, &MenuItem::Refresh);
            watchingMenu_ = true;
        }
    }
    if (!watchingKeys_ && !shortcut_.isEmpty() && QCoreApplication::instance()) {
        MenuKeyWatch::Instance().Add(this);
        watchingKeys_ = true;
    }
}

void MenuItem::Refresh() {
    if (!action_ || (!enabledAnswer_ && !checkedAnswer_))
        return;
    action_->setEnabled(Enabled());
    PushCheck();
}

QAction* MenuItem::Action() const {
    const_cast<MenuItem*>(this)->Refresh();
    return action_;
}

void MenuItem::SetCaption(const QString& caption) {
    caption_ = caption;
    PushText();
}

uint64_t MenuItem::NextStateOrder() {
    static uint64_t count = 0;
    return ++count;
}

void MenuItem::SetEnabled(bool on) {
    enabled_ = on;
    enabledAt_ = NextStateOrder();
    if (action_)
        action_->setEnabled(Enabled());
}

void MenuItem::SetVisible(bool on) {
    visible_ = on;
    if (action_)
        action_->setVisible(on);
}

void MenuItem::SetChecked(bool on) {
    checked_ = on;
    checkedAt_ = NextStateOrder();
    PushCheck();
}

void MenuItem::SetShortcut(const QString& keys) {
    shortcut_ = keys;
    if (action_)
        action_->setShortcut(keys.isEmpty() ? QKeySequence() : KeysOf(keys));
    WatchOwner();
}

void MenuItem::SetTabText(const QString& text) {
    tabText_ = text;
    PushText();
}
