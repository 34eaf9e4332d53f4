#include "controls/CMB3DCR3.h"

#include "qtforms/PopupMenu.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStyleOptionMenuItem>
#include <QStyledItemDelegate>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace controls {

namespace {
// The list drops open as wide as its entries are drawn, however narrow the face: a palette's
// range list is 65 pixels wide and its entries are laid out twice that, so a narrower list
// would cut them and tell a screen reader of entries reaching past the list's own edge.
class EntryWideCombo : public QComboBox {
public:
    explicit EntryWideCombo(QWidget* parent) : QComboBox(parent) {
        // The style's menu-like entries measure themselves by the rectangle they are offered,
        // wider each time; plain list entries are as wide as their text.
        setItemDelegate(new QStyledItemDelegate(this));
    }
    void showPopup() override {
        QAbstractItemView* list = view();
        list->setMinimumWidth(
            std::max(width(), list->sizeHintForColumn(0) + 2 * list->frameWidth()));
        QComboBox::showPopup();
    }
};

// A menu of pictures alone: each entry draws its picture at the picture's own size, never
// shrunk to an icon, and no text; the entry's text is there for screen readers only.
class PictureMenuStyle final : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        if (type == CT_MenuItem)
            if (const QSize picture = PictureSize(option); !picture.isEmpty())
                return picture + QSize(2 * kMargin, 2 * kMargin);
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const QSize picture = element == CE_MenuItem ? PictureSize(option) : QSize();
        if (picture.isEmpty()) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // The style's own item, emptied, gives the background and the highlight of the entry
        // under the keys or the pointer around the picture.
        QStyleOptionMenuItem frame(*qstyleoption_cast<const QStyleOptionMenuItem*>(option));
        const QIcon icon = frame.icon;
        frame.text.clear();
        frame.icon = QIcon();
        QProxyStyle::drawControl(element, &frame, painter, widget);
        painter->drawPixmap(option->rect.topLeft() + QPoint(kMargin, kMargin),
                            icon.pixmap(picture));
    }

private:
    static constexpr int kMargin = 3;

    static QSize PictureSize(const QStyleOption* option) {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (!item || item->menuItemType != QStyleOptionMenuItem::Normal || item->icon.isNull())
            return {};
        const QList<QSize> sizes = item->icon.availableSizes();
        return sizes.isEmpty() ? QSize() : sizes.first();
    }
};
} // namespace

CMB3DCR3::CMB3DCR3(QWidget* parent, const QString& name)
    : QWidget(parent), box_(new EntryWideCombo(this)) {
    setObjectName(name);
    connect(box_, &QComboBox::activated, this,
            [this](int entry) { emit Change(static_cast<int16_t>(entry)); });
}

void CMB3DCR3::AddItem(const QString& text) {
    const QSignalBlocker block(box_);
    box_->addItem(text);
}
void CMB3DCR3::Clear() {
    const QSignalBlocker block(box_);
    box_->clear();
}
int16_t CMB3DCR3::ListCount() const {
    return static_cast<int16_t>(box_->count());
}
QString CMB3DCR3::List(int16_t entry) const {
    return box_->itemText(entry);
}
int16_t CMB3DCR3::ListIndex() const {
    return static_cast<int16_t>(box_->currentIndex());
}
void CMB3DCR3::SetListIndex(int16_t entry) {
    const QSignalBlocker block(box_);
    box_->setCurrentIndex(entry >= -1 && entry < box_->count() ? entry : -1);
}
QString CMB3DCR3::Text() const {
    return box_->currentText();
}

void CMB3DCR3::SetPicture(int16_t state, const QString& path) {
    if (state >= 0 && state < 3)
        pictures_[state] = path;
}
QString CMB3DCR3::Picture(int16_t state) const {
    return pictures_.value(state);
}

void CMB3DCR3::ShowMenu(int16_t group) {
    const auto it = groups_.find(group);
    if (it == groups_.end())
        throw std::out_of_range("menu " + std::to_string(group) + " does not exist");
    PictureMenuStyle style;
    QMenu menu(this);
    menu.setStyle(&style);
    for (const GroupEntry& e : it->second) {
        const auto state = entryStates_.find(e.entry);
        const QString& picture = e.pictures.value(state == entryStates_.end() ? 0 : state->second);
        menu.addAction(QIcon(QPixmap(picture)), e.name)->setData(e.entry);
    }
    // A hidden control has no place of its own: the menu opens below where it stands.
    QWidget* anchor = parentWidget() ? parentWidget() : this;
    const QPoint at = parentWidget() ? geometry().bottomLeft() : rect().bottomLeft();
    if (QAction* chosen = ui::RunPopupMenu(menu, anchor->mapToGlobal(at)))
        ChooseMenuItem(static_cast<int16_t>(chosen->data().toInt()));
}

void CMB3DCR3::ChooseEntry(int16_t entry) {
    if (!isEnabled() || entry < 0 || entry >= box_->count())
        return;
    SetListIndex(entry);
    emit Change(entry);
}

void CMB3DCR3::ChooseMenuItem(int16_t item) {
    emit MenuClick(item);
}

void CMB3DCR3::resizeEvent(QResizeEvent*) {
    box_->setGeometry(rect());
}

void CMB3DCR3::SetPictures(const QString& normal, const QString& pressed, const QString& disabled) {
    pictures_ = {normal, pressed, disabled};
}

void CMB3DCR3::SetPictureObjects(const QPixmap&, const QPixmap&, const QPixmap&) {
    // The faces are drawn by the style; only that the owner handed them over is kept.
    hasPictureObjects_ = true;
}

void CMB3DCR3::AddGroup(int16_t group) {
    groups_[group];
}

void CMB3DCR3::AddGroupEntry(int16_t group, int16_t entry, const QString& pic0, const QString& pic1,
                             const QString& pic2, const QString& name) {
    groups_[group].push_back({entry, QStringList{pic0, pic1, pic2}, name});
}

void CMB3DCR3::SetGroupEntryState(int16_t entry, int16_t state) {
    if (state >= 0 && state < 3)
        entryStates_[entry] = state;
}

std::vector<int16_t> CMB3DCR3::Groups() const {
    std::vector<int16_t> v;
    for (const auto& [g, entries] : groups_)
        v.push_back(g);
    return v;
}

std::vector<int16_t> CMB3DCR3::GroupEntries(int16_t group) const {
    std::vector<int16_t> v;
    auto it = groups_.find(group);
    if (it != groups_.end())
        for (const auto& e : it->second)
            v.push_back(e.entry);
    return v;
}

} // namespace controls
