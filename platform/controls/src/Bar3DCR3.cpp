/*
 * Draws a toolbar on one widget from a list of items, where an item's number is its position in
 * the list. Appending an item or resizing the bar runs Relayout, which sets the rectangles that
 * painting, hit testing, tool tips and the size hint then read. Mouse events become item numbers
 * through ItemAt and end in PressButton, ChooseDropDownEntry or ClickSpin, which check the item
 * again before they signal, so code can call them directly too. Combos are the exception: they are
 * real child widgets placed on their item's rectangle.
 */
#include "controls/Bar3DCR3.h"

#include "controls/ControlAccessibility.h"
#include "controls/ControlPictures.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QToolTip>

#include <stdexcept>

namespace controls {

namespace {
constexpr int kButton = 24, kGap = 4, kSeparator = 6, kArrow = 11, kCombo = 130, kSpin = 14,
              kMargin = 2;

// The key a picture file was named after ("HTSL" for ".../HTSL_0.bmp").
QString KeyOf(const QString& path) {
    // The cut is at the last underscore, so A_B_1.bmp gives A_B. A name with no underscore, or
    // with its only one in front, is kept whole.
    QString base = QFileInfo(path).completeBaseName();
    const qsizetype us = base.lastIndexOf(u'_');
    return us > 0 ? base.left(us) : base;
}
} // namespace

Bar3DCR3::Bar3DCR3(QWidget* parent, const QString& name) : QWidget(parent) {
    setObjectName(name);
    // Without tracking, moves arrive only while a mouse button is held, and the mouse-over face
    // would not follow the pointer.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    InstallControlAccessibility();
}

Bar3DCR3::~Bar3DCR3() = default;

// The strict lookup: a bad number throws, also out of the getters built on it. Methods that test
// the range themselves ignore a bad number or return a default instead.
Bar3DCR3::Item& Bar3DCR3::At(int16_t item) {
    if (item < 0 || item >= ItemCount())
        throw std::out_of_range("toolbar item");
    return items_[static_cast<size_t>(item)];
}
const Bar3DCR3::Item& Bar3DCR3::At(int16_t item) const {
    return const_cast<Bar3DCR3*>(this)->At(item);
}

// Picture slot n belongs to path n. Relayout runs before the caller has filled in an owner or a
// combo, so a caller whose additions affect the layout must run it again. Use the returned
// reference before appending anything else.
Bar3DCR3::Item& Bar3DCR3::Append(ItemKind kind, QStringList paths) {
    Item it;
    it.kind = kind;
    for (const QString& p : paths)
        it.pictures.push_back(LoadPicture(p));
    // Moved only now, because the loop above still reads the list.
    it.paths = std::move(paths);
    items_.push_back(std::move(it));
    Relayout();
    return items_.back();
}

void Bar3DCR3::SetItemTip(int16_t item, const QString& tip) {
    if (item < 0 || item >= ItemCount())
        return; // the tip of an item the bar does not have goes nowhere
    items_[static_cast<size_t>(item)].tip = tip;
    update();
}

void Bar3DCR3::AppendGap() {
    Append(ItemKind::Gap, {});
}

// Only checks the number: a bad one throws, a good one changes nothing.
void Bar3DCR3::SetupDropDown(int16_t arrowItem) {
    (void)At(arrowItem);
}

void Bar3DCR3::SetButtonState(int16_t item, int16_t state) {
    if (item < 0 || item >= ItemCount())
        return;
    Item& it = items_[static_cast<size_t>(item)];
    // 0 is normal, 1 pressed and 2 disabled; anything else, such as 5 or -1, becomes 0.
    it.state = state < 0 || state > 2 ? 0 : state;
    if (it.combo)
        it.combo->setEnabled(it.state != 2);
    update();
}

// Any value but 0 stacks the items downwards. The rectangles depend on the direction, so they are
// worked out anew.
void Bar3DCR3::SetupModelingBar(int16_t value) {
    vertical_ = value != 0;
    Relayout();
}

void Bar3DCR3::SetBackground(const QString& path) {
    backgroundPath_ = path;
    background_ = LoadPicture(path);
    update();
}

void Bar3DCR3::AppendButton(const QString& pic0, const QString& pic1, const QString& pic2,
                            const QString& pic3) {
    Append(ItemKind::Button, {pic0, pic1, pic2, pic3});
}

// Records the path for ItemPictures to report; nothing is loaded, since the combo paints itself. A
// bad item throws, while a bad state is ignored.
void Bar3DCR3::SetComboPicture(int16_t comboItem, int16_t state, const QString& path) {
    Item& it = At(comboItem);
    if (state < 0 || state > 2)
        return;
    // Pads with empty paths until the slot exists: state 2 on a list of one adds two.
    while (it.paths.size() <= state)
        it.paths.push_back(QString());
    it.paths[state] = path;
}

// Replaces the whole set, so a shorter list leaves fewer slots. The item keeps its rectangle until
// the next Relayout.
void Bar3DCR3::SetButtonPictures(int16_t item, const QStringList& paths) {
    if (item < 0 || item >= ItemCount())
        return;
    Item& it = items_[static_cast<size_t>(item)];
    it.pictures.clear();
    for (const QString& p : paths)
        it.pictures.push_back(LoadPicture(p));
    it.paths = paths;
    update();
}

// Takes a picture already in memory; the path is what ItemPictures reports for it. Setting slot 3
// on a button with one picture grows both lists to four, and slots 1 and 2 stay null, which
// paintEvent answers with a drawn face.
void Bar3DCR3::SetButtonPicture(int16_t item, int16_t slot, const QPixmap& picture,
                                const QString& path) {
    if (item < 0 || item >= ItemCount() || slot < 0 || slot > 3)
        return;
    Item& it = items_[static_cast<size_t>(item)];
    if (it.pictures.size() <= size_t(slot))
        it.pictures.resize(size_t(slot) + 1);
    while (it.paths.size() <= slot)
        it.paths.push_back(QString());
    it.pictures[size_t(slot)] = picture;
    it.paths[slot] = path;
    update();
}

// The arrow is an item of its own, tied by owner to the button whose disabled state blocks its
// entries. Its third picture lands in slot 2, unlike a button's pressed picture, which is in slot
// 3.
void Bar3DCR3::AppendDropDown(int16_t buttonItem, const QString& pic0, const QString& pic1,
                              const QString& pic3) {
    Append(ItemKind::DropDown, {pic0, pic1, pic3}).owner = buttonItem;
}

// The entry is the number DropDownClick will carry, not a position in the list. An item that is
// not an arrow is left alone, but a number outside the bar throws.
void Bar3DCR3::AppendDropDownEntry(int16_t arrowItem, int16_t entry, const QString& pic0,
                                   const QString& pic1) {
    Item& it = At(arrowItem);
    if (it.kind != ItemKind::DropDown)
        return;
    it.entries.emplace_back(entry, QStringList{pic0, pic1});
}

void Bar3DCR3::AppendCombo(const QString& pic0, const QString& pic1, const QString& pic2) {
    auto* combo = new QComboBox(this);
    // Taken before Append, while the count still equals the number the new item will get: with
    // three items in place it is 3, and a bar named Tools calls its combo Tools.Combo(3).
    const int16_t index = ItemCount();
    combo->setObjectName(objectName() + QStringLiteral(".Combo(%1)").arg(index));
    connect(combo, &QComboBox::activated, this, [this, index](int entry) {
        if (!fillingCombo_)
            emit ComboClick(index, static_cast<int16_t>(entry));
    });
    Item& it = Append(ItemKind::Combo, {pic0, pic1, pic2});
    it.combo = combo;
    // Append laid the bar out while the item had no combo yet, so a second pass places the widget.
    Relayout();
    // A child added to a parent already on screen stays hidden until it is shown.
    combo->show();
}

void Bar3DCR3::AppendSpin(const QStringList& sixPictures) {
    Append(ItemKind::Spin, sixPictures);
}

void Bar3DCR3::SetSpacer(const QString& path, int16_t, int16_t) {
    spacerPath_ = path;
}

void Bar3DCR3::AppendSeparator(const QString& path) {
    Append(ItemKind::Separator, {path});
}

Bar3DCR3::ItemKind Bar3DCR3::KindOf(int16_t item) const {
    return At(item).kind;
}
QString Bar3DCR3::ItemTip(int16_t item) const {
    return At(item).tip;
}
QStringList Bar3DCR3::ItemPictures(int16_t item) const {
    return At(item).paths;
}
// Tells a slot with a usable picture from one that merely has a path: a null picture and a slot
// out of range both give false.
bool Bar3DCR3::PictureLoaded(int16_t item, int slot) const {
    const Item& it = At(item);
    return slot >= 0 && size_t(slot) < it.pictures.size() && !it.pictures[size_t(slot)].isNull();
}
// Neither layout nor painting reads the value, so no repaint follows.
void Bar3DCR3::SetItemValue(int16_t item, int16_t value) {
    if (item >= 0 && item < ItemCount())
        items_[static_cast<size_t>(item)].value = value;
}
int16_t Bar3DCR3::ItemValue(int16_t item) const {
    return item >= 0 && item < ItemCount() ? items_[static_cast<size_t>(item)].value : 0;
}

int16_t Bar3DCR3::ButtonState(int16_t item) const {
    return At(item).state;
}
int16_t Bar3DCR3::DropDownOwner(int16_t arrowItem) const {
    return At(arrowItem).owner;
}
QRect Bar3DCR3::ItemRect(int16_t item) const {
    return At(item).rect;
}

std::vector<int16_t> Bar3DCR3::DropDownEntries(int16_t arrowItem) const {
    std::vector<int16_t> v;
    for (const auto& e : At(arrowItem).entries)
        v.push_back(e.first);
    return v;
}

// Null for a bad number and for an item without a combo. The combo methods below turn that into
// doing nothing, a count of 0, an index of -1 or an empty text.
QComboBox* Bar3DCR3::ComboOf(int16_t item) const {
    if (item < 0 || item >= ItemCount())
        return nullptr;
    return items_[static_cast<size_t>(item)].combo;
}

void Bar3DCR3::ComboClear(int16_t comboItem) {
    if (auto* c = ComboOf(comboItem)) {
        const QSignalBlocker block(c);
        c->clear();
    }
}
void Bar3DCR3::ComboAddItem(int16_t comboItem, const QString& text) {
    if (auto* c = ComboOf(comboItem)) {
        // The first entry added to an empty combo becomes the current one, and that change is kept
        // silent.
        const QSignalBlocker block(c);
        c->addItem(text);
    }
}
int16_t Bar3DCR3::ComboListCount(int16_t comboItem) const {
    auto* c = ComboOf(comboItem);
    return c ? static_cast<int16_t>(c->count()) : 0;
}
int16_t Bar3DCR3::ComboListIndex(int16_t comboItem) const {
    auto* c = ComboOf(comboItem);
    return c ? static_cast<int16_t>(c->currentIndex()) : -1;
}
void Bar3DCR3::SetComboListIndex(int16_t comboItem, int16_t entry) {
    if (auto* c = ComboOf(comboItem)) {
        const QSignalBlocker block(c);
        c->setCurrentIndex(entry);
    }
}
QString Bar3DCR3::ComboItemText(int16_t comboItem, int16_t entry) const {
    auto* c = ComboOf(comboItem);
    return c ? c->itemText(entry) : QString();
}

// Also the last step of a mouse click. The state is checked here again, so a button disabled while
// held down sends nothing.
void Bar3DCR3::PressButton(int16_t item) {
    if (item < 0 || item >= ItemCount())
        return;
    const Item& it = items_[static_cast<size_t>(item)];
    if (it.kind == ItemKind::Button && it.state != 2)
        emit ButtonClick(item);
}

void Bar3DCR3::ChooseDropDownEntry(int16_t arrowItem, int16_t entry) {
    if (arrowItem < 0 || arrowItem >= ItemCount())
        return;
    const Item& it = items_[static_cast<size_t>(arrowItem)];
    if (it.kind != ItemKind::DropDown)
        return;
    // An arrow whose owner is not an item of the bar has no button to block it and passes.
    if (it.owner >= 0 && it.owner < ItemCount() && items_[size_t(it.owner)].state == 2)
        return;
    for (const auto& e : it.entries)
        if (e.first == entry) {
            // One signal per choice, even if two entries share a number; it carries the entry but
            // not the arrow.
            emit DropDownClick(entry);
            return;
        }
}

// Acts out a user's choice: SetComboListIndex is silent, so ComboClick is sent by hand.
void Bar3DCR3::ChooseComboEntry(int16_t comboItem, int16_t entry) {
    auto* c = ComboOf(comboItem);
    if (!c || !c->isEnabled() || entry < 0 || entry >= c->count())
        return;
    SetComboListIndex(comboItem, entry);
    emit ComboClick(comboItem, entry);
}

void Bar3DCR3::ClickSpin(int16_t spinItem, int16_t direction) {
    if (spinItem < 0 || spinItem >= ItemCount() ||
        items_[size_t(spinItem)].kind != ItemKind::Spin || (direction != -1 && direction != 1))
        return;
    emit SpinClick(spinItem, direction);
}

// Places the items end to end from the margin, each centred across the bar. In a horizontal bar 28
// pixels high, a button without a picture gets x 2 and y (28 - 24) / 2 = 2, and the next item
// starts at 26. Only the first picture is measured, and the other faces are drawn from the same
// corner at their own size.
void Bar3DCR3::Relayout() {
    int pos = kMargin;
    // Never less than a button with its margins, 24 + 4 = 28, so a default button gets no negative
    // offset in a bar that is still flat.
    const int thickness = vertical_ ? std::max(width(), kButton + 2 * kMargin)
                                    : std::max(height(), kButton + 2 * kMargin);
    for (Item& it : items_) {
        QSize s;
        const QPixmap& pic = it.pictures.empty() ? QPixmap() : it.pictures.front();
        switch (it.kind) {
        case ItemKind::Button:
            s = pic.isNull() ? QSize(kButton, kButton) : pic.size();
            break;
        case ItemKind::Gap:
            s = QSize(kGap, kGap);
            break;
        case ItemKind::Separator:
            s = pic.isNull() ? QSize(kSeparator, kSeparator) : pic.size();
            break;
        case ItemKind::DropDown:
            s = pic.isNull() ? QSize(kArrow, kButton) : pic.size();
            break;
        case ItemKind::Combo:
            s = QSize(kCombo, 22);
            break;
        case ItemKind::Spin:
            s = QSize(kSpin, kButton);
            break;
        }
        if (vertical_) {
            // Both are measured as for a horizontal bar, so they are turned: a separator picture 6
            // wide and 20 high takes 20 across and 6 along.
            if (it.kind == ItemKind::Gap || it.kind == ItemKind::Separator)
                s = QSize(s.height(), s.width());
            it.rect = QRect((thickness - s.width()) / 2, pos, s.width(), s.height());
            pos += s.height();
        } else {
            it.rect = QRect(pos, (thickness - s.height()) / 2, s.width(), s.height());
            pos += s.width();
        }
        if (it.combo)
            it.combo->setGeometry(it.rect);
    }
    updateGeometry();
    update();
}

// Reads the rectangles Relayout left. right() is the last pixel inside, hence the + 1: a lone 24
// pixel button at 2 ends at 25, which gives 26 and, with the margin, 28.
QSize Bar3DCR3::sizeHint() const {
    int extent = kMargin;
    for (const Item& it : items_)
        extent = std::max(extent, vertical_ ? it.rect.bottom() + 1 : it.rect.right() + 1);
    extent += kMargin;
    const int thickness = kButton + 2 * kMargin;
    return vertical_ ? QSize(thickness, extent) : QSize(extent, thickness);
}

// Gaps and separators are found too, so callers check the kind; -1 means no item.
int16_t Bar3DCR3::ItemAt(const QPoint& p) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].rect.contains(p))
            return static_cast<int16_t>(i);
    return -1;
}

void Bar3DCR3::ShowDropDown(int16_t arrowItem) {
    const Item& it = At(arrowItem);
    QMenu menu(this);
    for (const auto& [entry, pics] : it.entries) {
        // An entry without a usable picture is listed by its number, so it can still be chosen.
        const QPixmap pic = LoadPicture(pics.value(0));
        QAction* a = pic.isNull() ? menu.addAction(QString::number(entry))
                                  : menu.addAction(QIcon(pic), QString());
        a->setData(int(entry));
    }
    // The menu runs its own event loop and the bar can change meanwhile, so the choice is passed
    // on by number and looked up afresh. Closing the menu without choosing gives null.
    if (QAction* chosen = menu.exec(mapToGlobal(it.rect.bottomLeft())))
        ChooseDropDownEntry(arrowItem, static_cast<int16_t>(chosen->data().toInt()));
}

void Bar3DCR3::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!background_.isNull())
        p.drawTiledPixmap(rect(), background_);
    else
        p.fillRect(rect(), QColor(222, 225, 230));
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        const bool hot = int(i) == hot_;
        // The held button looks pressed while its stored state stays untouched, so letting go
        // elsewhere brings the old face back.
        const int16_t state = int(i) == down_ ? int16_t(1) : it.state;
        switch (it.kind) {
        case ItemKind::Button: {
            // Pictures 0 normal, 1 mouse over, 2 disabled, 3 pressed.
            const size_t slot = state == 2 ? 2 : state == 1 ? 3 : hot ? 1 : 0;
            const QPixmap& pic = it.pictures.size() > slot ? it.pictures[slot] : QPixmap();
            // A face without a picture gets a short label: the first letter of the tip or, with no
            // tip, the end of the picture's key, SL for HTSL.
            if (!pic.isNull())
                p.drawPixmap(it.rect.topLeft(), pic);
            else
                p.drawPixmap(
                    it.rect.topLeft(),
                    DrawnFace(it.rect.size(),
                              it.tip.isEmpty() ? KeyOf(it.paths.value(0)).right(2) : it.tip.left(1),
                              state, hot));
            break;
        }
        // Without a picture, a 6 pixel item gets a line one pixel thick through its middle: insets
        // of 3 and 2 leave 6 - 3 - 2 = 1.
        case ItemKind::Separator:
            if (!it.pictures.empty() && !it.pictures[0].isNull())
                p.drawPixmap(it.rect.topLeft(), it.pictures[0]);
            else if (vertical_)
                p.fillRect(it.rect.adjusted(2, it.rect.height() / 2, -2, -it.rect.height() / 2 + 1),
                           QColor(150, 150, 150));
            else
                p.fillRect(it.rect.adjusted(it.rect.width() / 2, 3, -it.rect.width() / 2 + 1, -3),
                           QColor(150, 150, 150));
            break;
        case ItemKind::DropDown: {
            const QPixmap& pic = it.pictures.size() > 1 && hot ? it.pictures[1] : it.pictures[0];
            if (!pic.isNull()) {
                p.drawPixmap(it.rect.topLeft(), pic);
            } else {
                const QPointF c = QRectF(it.rect).center();
                const QPointF tri[3] = {
                    {c.x() - 3, c.y() - 1.5}, {c.x() + 3, c.y() - 1.5}, {c.x(), c.y() + 2}};
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(40, 40, 40));
                p.drawPolygon(tri, 3);
            }
            break;
        }
        case ItemKind::Spin: {
            const QRect up(it.rect.left(), it.rect.top(), it.rect.width(), it.rect.height() / 2);
            const QRect dn(it.rect.left(), up.bottom() + 1, it.rect.width(),
                           it.rect.height() - up.height());
            // Pictures 0 to 2 are the up half's, 3 to 5 the down half's.
            const auto half = [&](const QRect& r, size_t first, const QString& mark) {
                const QPixmap& pic = it.pictures.size() > first ? it.pictures[first] : QPixmap();
                p.drawPixmap(r.topLeft(), pic.isNull() ? DrawnFace(r.size(), mark, 0, false) : pic);
            };
            half(up, 0, QStringLiteral("▲"));
            half(dn, 3, QStringLiteral("▼"));
            break;
        }
        case ItemKind::Gap:
        case ItemKind::Combo:
            break;
        }
    }
}

// A button only goes down here and clicks on release, while arrows and spins act on the press
// itself.
void Bar3DCR3::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    const int16_t i = ItemAt(e->position().toPoint());
    if (i < 0)
        return;
    const Item& it = items_[size_t(i)];
    if (it.kind == ItemKind::Button && it.state != 2) {
        down_ = i;
        update();
    } else if (it.kind == ItemKind::DropDown) {
        ShowDropDown(i);
    } else if (it.kind == ItemKind::Spin) {
        ClickSpin(i, e->position().y() < it.rect.center().y() ? int16_t(-1) : int16_t(1));
    }
}

void Bar3DCR3::mouseReleaseEvent(QMouseEvent* e) {
    const int16_t was = down_;
    // Cleared before PressButton signals, so a listener finds the bar already released. Letting go
    // over another item cancels the click.
    down_ = -1;
    update();
    if (was >= 0 && ItemAt(e->position().toPoint()) == was)
        PressButton(was);
}

void Bar3DCR3::mouseMoveEvent(QMouseEvent* e) {
    const int16_t i = ItemAt(e->position().toPoint());
    if (i != hot_) {
        hot_ = i;
        update();
    }
    emit MouseMove(0);
}

void Bar3DCR3::leaveEvent(QEvent*) {
    // down_ is left alone, because the release clears it.
    hot_ = -1;
    update();
}

void Bar3DCR3::resizeEvent(QResizeEvent*) {
    // Items are centred across the bar, so a new thickness moves them.
    Relayout();
}

bool Bar3DCR3::event(QEvent* e) {
    // Tips belong to items, so the request is answered here; returning true keeps QWidget from
    // handling it as well.
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const int16_t i = ItemAt(help->pos());
        if (i >= 0 && !items_[size_t(i)].tip.isEmpty())
            QToolTip::showText(help->globalPos(), items_[size_t(i)].tip, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}

} // namespace controls
