#include "controls/CMB3DCR3.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMenu>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include <algorithm>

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

void CMB3DCR3::ShowMenu(const QStringList& captions) {
    QMenu menu(this);
    for (int i = 0; i < captions.size(); ++i)
        menu.addAction(captions[i])->setData(i);
    if (QAction* chosen = menu.exec(mapToGlobal(rect().bottomLeft())))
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
                             const QString& pic2) {
    groups_[group].emplace_back(entry, QStringList{pic0, pic1, pic2});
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
            v.push_back(e.first);
    return v;
}

} // namespace controls
