/*
 * Makes the items that controls paint inside themselves visible to screen readers as child
 * accessibles. Factory pairs a control with an adapter that answers for its items by number, and
 * ControlInterface lists those items after the control's real child widgets. Item accessibles are
 * made on first request and keep only their owner and number, asking the adapter each time, so
 * their answers follow the control's present state.
 */
#include "controls/ControlAccessibility.h"

#include "controls/Bar3DCR3.h"
#include "controls/ImageControl.h"
#include "controls/Tab3DCR3.h"

#include <QAccessibleWidget>
#include <QWidget>

#include <map>
#include <memory>

namespace controls {

namespace {

// The items a control draws inside itself.
class DrawnItems {
public:
    // Adapters are deleted through a pointer to this base, so the destructor has to be virtual.
    virtual ~DrawnItems() = default;
    virtual int Count() const = 0;
    // In the control's own coordinates; an empty rectangle is an item that does not show.
    virtual QRect Rect(int item) const = 0;
    virtual QString Name(int item) const = 0;
    virtual QAccessible::Role Role(int item) const = 0;
    virtual bool Enabled(int item) const = 0;
    virtual bool Checked(int item) const = 0;
};

// The toolbar's buttons, drop-down arrows and spin buttons; an arrow without a tip of its own
// takes its button's.
class BarItems : public DrawnItems {
public:
    // The bar is borrowed, not owned, and must outlive the adapter.
    explicit BarItems(const Bar3DCR3* bar) : bar_(bar) {}
    int Count() const override {
        // Counts by asking for one item after another until ItemOf answers -1, so the count cannot
        // disagree with the lookup.
        int n = 0;
        while (ItemOf(n) >= 0)
            ++n;
        return n;
    }
    QRect Rect(int item) const override {
        const int16_t i = ItemOf(item);
        return i < 0 ? QRect() : bar_->ItemRect(i);
    }
    QString Name(int item) const override {
        const int16_t i = ItemOf(item);
        if (i < 0)
            return {};
        QString tip = bar_->ItemTip(i);
        if (tip.isEmpty() && bar_->KindOf(i) == Bar3DCR3::ItemKind::DropDown) {
            const int16_t owner = bar_->DropDownOwner(i);
            if (owner >= 0 && owner < bar_->ItemCount())
                tip = bar_->ItemTip(owner);
        }
        return tip;
    }
    QAccessible::Role Role(int item) const override {
        const int16_t i = ItemOf(item);
        if (i >= 0 && bar_->KindOf(i) == Bar3DCR3::ItemKind::DropDown)
            return QAccessible::ButtonDropDown;
        if (i >= 0 && bar_->KindOf(i) == Bar3DCR3::ItemKind::Spin)
            return QAccessible::SpinBox;
        return QAccessible::Button;
    }
    bool Enabled(int item) const override {
        const int16_t i = ItemOf(item);
        return i >= 0 && bar_->ButtonState(i) != 2;
    }
    bool Checked(int item) const override {
        const int16_t i = ItemOf(item);
        return i >= 0 && bar_->KindOf(i) == Bar3DCR3::ItemKind::Button && bar_->ButtonState(i) == 1;
    }

private:
    // The bar's index of the n-th item it draws as a button (-1 past the last).
    int16_t ItemOf(int n) const {
        // n goes down only at an item of a matching kind, since the test on it comes last. With a
        // gap, a button, a separator and a spin, n = 1 passes the button and returns 3. Combos are
        // left out because they are child widgets with accessibles of their own.
        for (int16_t i = 0; i < bar_->ItemCount(); ++i) {
            const Bar3DCR3::ItemKind k = bar_->KindOf(i);
            if ((k == Bar3DCR3::ItemKind::Button || k == Bar3DCR3::ItemKind::DropDown ||
                 k == Bar3DCR3::ItemKind::Spin) &&
                n-- == 0)
                return i;
        }
        return -1;
    }
    const Bar3DCR3* bar_;
};

// The tab strip's tabs, each by its caption, else its description; a gap has neither and no name.
class TabItems : public DrawnItems {
public:
    explicit TabItems(const Tab3DCR3* tabs) : tabs_(tabs) {}
    int Count() const override { return tabs_->TabCount(); }
    // A gap gets an empty rectangle and so counts as not shown, but it keeps its place, so that
    // item numbers stay equal to tab numbers.
    QRect Rect(int item) const override {
        return Name(item).isEmpty() ? QRect() : tabs_->TabRect(int16_t(item));
    }
    QString Name(int item) const override {
        const QString caption = tabs_->TabCaption(int16_t(item));
        return caption.isEmpty() ? tabs_->Description(int16_t(item)) : caption;
    }
    QAccessible::Role Role(int) const override { return QAccessible::PageTab; }
    bool Enabled(int item) const override {
        // States 1 and 3 are the ones reported as disabled.
        const int16_t state = tabs_->ItemState(int16_t(item));
        return state != 1 && state != 3;
    }
    bool Checked(int item) const override { return tabs_->SelectedTab() == item; }

private:
    const Tab3DCR3* tabs_;
};

// A control's name as a screen reader reads it: the name it was given, else its tool tip, else
// the text an image control shows as a label, else the caption it draws in place of a missing
// picture.
QString NameOf(const QWidget* w) {
    if (!w->accessibleName().isEmpty())
        return w->accessibleName();
    if (!w->toolTip().isEmpty())
        return w->toolTip();
    // The text counts only while there is no picture; with a picture, or with no text either, the
    // fallback text is the name.
    if (auto* image = qobject_cast<const ImageControl*>(w))
        return image->pixmap().isNull() && !image->text().isEmpty() ? image->text()
                                                                    : image->FallbackText();
    return {};
}

class DrawnItemInterface;

// A control of this library: its name as NameOf gives it and, when it draws items inside
// itself, one child accessible for each after its child widgets.
class ControlInterface : public QAccessibleWidget {
public:
    ControlInterface(QWidget* w, QAccessible::Role role, std::unique_ptr<DrawnItems> items)
        : QAccessibleWidget(w, role), items_(std::move(items)) {}
    ~ControlInterface() override;

    // Only the name is replaced; other texts, such as the description, come from Qt's widget
    // accessible.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return NameOf(widget());
        return QAccessibleWidget::text(t);
    }

    // An image control is a picture while it has one, else the caption it draws.
    QAccessible::Role role() const override {
        if (auto* image = qobject_cast<const ImageControl*>(widget()))
            return image->pixmap().isNull() ? QAccessible::StaticText : QAccessible::Graphic;
        return QAccessibleWidget::role();
    }

    // Null for a control that draws no items, so callers test it first.
    DrawnItems* Items() const { return items_.get(); }
    // A rectangle of the control's own in screen coordinates.
    QRect ToScreen(const QRect& r) const { return QRect(widget()->mapToGlobal(r.topLeft()), r.size()); }
    // Names the base class on purpose: a plain childCount() would reach the override below, which
    // calls back here without end.
    int WidgetChildren() const { return QAccessibleWidget::childCount(); }

    int childCount() const override {
        DrawnItems* items = Items();
        return WidgetChildren() + (items ? items->Count() : 0);
    }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    std::unique_ptr<DrawnItems> items_;
    // Ids of the item accessibles made so far, by item number. It is mutable because child() is
    // const yet fills it on demand.
    mutable std::map<int, QAccessible::Id> drawn_;
};

// Stands for one painted item by number alone. When the control loses items, a number past the end
// turns invalid, so each answer that needs the adapter checks isValid first.
class DrawnItemInterface : public QAccessibleInterface {
public:
    DrawnItemInterface(const ControlInterface* owner, int item) : owner_(owner), item_(item) {}

    bool isValid() const override {
        DrawnItems* items = owner_->Items();
        return items && item_ < items->Count();
    }
    // A painted item has no QObject behind it, which is why child() registers its accessible by
    // hand.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return owner_->window(); }
    QAccessibleInterface* parent() const override {
        return const_cast<ControlInterface*>(owner_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && isValid())
            return owner_->Items()->Name(item_);
        return {};
    }
    // Names come from the control, so an assistive tool cannot change them.
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect r = owner_->Items()->Rect(item_);
        if (r.isEmpty())
            return {};
        return owner_->ToScreen(r);
    }
    QAccessible::Role role() const override {
        return isValid() ? owner_->Items()->Role(item_) : QAccessible::NoRole;
    }
    // Combines the control with the item: a hidden or disabled control makes its items so too,
    // whatever they say themselves. A tab strip's gap, having an empty rectangle, is reported as
    // invisible and offscreen.
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const DrawnItems* items = owner_->Items();
        const QAccessible::State parent = owner_->state();
        s.invisible = parent.invisible || items->Rect(item_).isEmpty();
        s.offscreen = s.invisible;
        s.disabled = parent.disabled || !items->Enabled(item_);
        // Both flags are set from the same answer, so a button held in and a selected tab read as
        // pressed and as checked.
        s.pressed = items->Checked(item_);
        s.checked = s.pressed;
        return s;
    }

private:
    const ControlInterface* owner_;
    int item_;
};

// The item accessibles hold a bare pointer to this object, so they must go when it goes.
ControlInterface::~ControlInterface() {
    for (const auto& [item, id] : drawn_)
        QAccessible::deleteAccessibleInterface(id);
}

// Widget children come first, then painted items: with 2 child widgets, index 5 is item 3. An
// index past the last item gives null.
QAccessibleInterface* ControlInterface::child(int index) const {
    const int widgets = WidgetChildren();
    if (index < widgets)
        return QAccessibleWidget::child(index);
    DrawnItems* items = Items();
    const int item = index - widgets;
    if (!items || item < 0 || item >= items->Count())
        return nullptr;
    // An item gets one accessible, kept for later requests, so repeated calls return the same
    // pointer, which indexOfChild relies on when it compares.
    auto it = drawn_.find(item);
    if (it == drawn_.end()) {
        auto* iface = new DrawnItemInterface(this, item);
        it = drawn_.emplace(item, QAccessible::registerAccessibleInterface(iface)).first;
    }
    return QAccessible::accessibleInterface(it->second);
}

// Searches only the accessibles already handed out, which is enough, since child() is where they
// are made. Anything else is taken for a child widget and left to the base class.
int ControlInterface::indexOfChild(const QAccessibleInterface* child) const {
    for (const auto& [item, id] : drawn_)
        if (QAccessible::accessibleInterface(id) == child)
            return WidgetChildren() + item;
    return QAccessibleWidget::indexOfChild(child);
}

// Takes screen coordinates. A child widget wins over a painted item beneath it, and items that do
// not show are never hit, because an empty rectangle contains no point.
QAccessibleInterface* ControlInterface::childAt(int x, int y) const {
    if (QAccessibleInterface* w = QAccessibleWidget::childAt(x, y))
        return w;
    DrawnItems* items = Items();
    if (!items)
        return nullptr;
    const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
    for (int i = 0; i < items->Count(); ++i)
        if (items->Rect(i).contains(local))
            return child(WidgetChildren() + i);
    return nullptr;
}

// Returning null leaves the object to Qt's other factories. Bars and tab strips get an adapter for
// their items, while an image control gets none and gains only its name and role.
QAccessibleInterface* Factory(const QString& key, QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    // Only for the most derived class, so a subclass of one of these keeps its own interface.
    if (!w || key != QLatin1String(object->metaObject()->className()))
        return nullptr;
    if (auto* bar = qobject_cast<Bar3DCR3*>(w))
        return new ControlInterface(w, QAccessible::ToolBar, std::make_unique<BarItems>(bar));
    if (auto* tabs = qobject_cast<Tab3DCR3*>(w))
        return new ControlInterface(w, QAccessible::PageTabList, std::make_unique<TabItems>(tabs));
    if (qobject_cast<ImageControl*>(w))
        return new ControlInterface(w, QAccessible::Graphic, nullptr);
    return nullptr;
}

} // namespace

// Can be called from each control's constructor: the static is initialised once, so the factory is
// installed a single time however many controls are made.
void InstallControlAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

} // namespace controls
