/*
 * Shows a grid of check items, each a picture and a caption, that scrolls by whole rows. A click
 * caught by an item's event filter changes the item first and then runs its callback, which
 * AddItem has tied to the list; the list finds the index, adjusts the selection and calls its own
 * Click or Check. Value and selection are separate states: the picture changes the value, the
 * caption the selection. The scroll bar is fitted to the items only in InitScroll, so that call
 * belongs after the last AddItem.
 */
#include "lighting/CheckListControl.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>

#include <cmath>

namespace tessaline {

namespace {
// The height is fixed; only the width of an item follows the number of columns.
constexpr int kItemHeight = 17;
constexpr int kCheckWidth = 14;

// The check pictures: off, on and the disabled look.
QPixmap CheckPicture(int32_t value) {
    QPixmap p(13, 13);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setPen(value == 2 ? QColor(160, 160, 160) : QColor(40, 40, 40));
    g.drawRect(0, 0, 12, 12);
    if (value == 1) {
        g.setPen(QPen(QColor(0, 0, 0), 2));
        g.drawPolyline(QPolygon({QPoint(3, 6), QPoint(5, 9), QPoint(10, 3)}));
    } else if (value == 2) {
        g.fillRect(2, 2, 9, 9, QColor(210, 210, 210));
    }
    return p;
}

// Tests one character against the inside of a bracket pair, minding case. In "A-CX" the first
// three characters are the range A to C, the index skips two and the loop steps on to X. In "A-"
// the hyphen has no end to its range and stands for itself.
bool CharInList(QChar c, const QString& list) {
    for (int i = 0; i < list.size(); ++i) {
        if (i + 2 < list.size() && list[i + 1] == u'-') {
            if (c >= list[i] && c <= list[i + 2])
                return true;
            i += 2;
        } else if (list[i] == c) {
            return true;
        }
    }
    return false;
}

// Matches t from ti against p from pi, both to their ends. A star tries each possible rest of the
// text, the empty one included: "ab12" against "ab*#" fails with the star empty, as the 2 is left
// over, and succeeds with the star on the 1.
bool Like(const QString& t, int ti, const QString& p, int pi) {
    while (pi < p.size()) {
        const QChar pc = p[pi];
        if (pc == u'*') {
            for (int k = ti; k <= t.size(); ++k)
                if (Like(t, k, p, pi + 1))
                    return true;
            return false;
        }
        if (ti >= t.size())
            return false;
        if (pc == u'?') {
        } else if (pc == u'#') {
            // A digit 0 to 9 only: the full-width and other scripts' digits are letters here.
            if (t[ti] < u'0' || t[ti] > u'9')
                return false;
        } else if (pc == u'[') {
            const int close = p.indexOf(u']', pi + 1);
            // An opening bracket with no closing one is an ordinary character; the rest is left to
            // a further call because this branch returns at once.
            if (close < 0)
                return t[ti] == pc && Like(t, ti + 1, p, pi + 1);
            QString list = p.mid(pi + 1, close - pi - 1);
            const bool negate = list.startsWith(u'!');
            if (negate)
                list.remove(0, 1);
            // With [!a-c] the character d gives false against a negate of true, so the match goes
            // on; b gives true and fails.
            if (CharInList(t[ti], list) == negate)
                return false;
            // Stops on the closing bracket, and the shared ++pi below steps past it.
            pi = close;
        } else if (t[ti] != pc) {
            return false;
        }
        ++ti;
        ++pi;
    }
    return ti == t.size();
}
} // namespace

bool LikePattern(const QString& text, const QString& pattern) {
    return Like(text, 0, pattern, 0);
}

// --- one item -------------------------------------------------------------------------------

CheckTextControl::CheckTextControl(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CheckTextControl"));
    iconImageList.insert(QStringLiteral("CHECK_OFF"), CheckPicture(0));
    iconImageList.insert(QStringLiteral("CHECK_ON"), CheckPicture(1));
    iconImageList.insert(QStringLiteral("CHECK_DISABLE"), CheckPicture(2));
    CheckImage = new QLabel(this);
    CheckImage->setObjectName(QStringLiteral("CheckImage"));
    CheckImage->setGeometry(0, 2, kCheckWidth, 13);
    CheckLabel = new QLabel(this);
    CheckLabel->setObjectName(QStringLiteral("CheckLabel"));
    // The selection is shown through the Window colour, which the label fills in only with this
    // on.
    CheckLabel->setAutoFillBackground(true);
    // A QLabel has no click signal, so the clicks on both labels are put together in eventFilter.
    CheckImage->installEventFilter(this);
    CheckLabel->installEventFilter(this);
    resize(100, kItemHeight);
    ShowCheckImage();
    ShowSelection();
}

// Does not call Check, so code can set values without setting off the handler that a click would.
void CheckTextControl::SetValue(int32_t v) {
    value_ = v;
    ShowCheckImage();
}

void CheckTextControl::SetSelected(bool on) {
    selected_ = on;
    ShowSelection();
}

QString CheckTextControl::Caption() const {
    return CheckLabel->text();
}

void CheckTextControl::SetCaption(const QString& caption) {
    CheckLabel->setText(caption);
    CheckLabel->setToolTip(caption);
}

// A value outside 0 to 2 leaves the picture as it was; the test also keeps the index inside kKeys.
void CheckTextControl::ShowCheckImage() {
    static const char* const kKeys[] = {"CHECK_OFF", "CHECK_ON", "CHECK_DISABLE"};
    if (value_ >= 0 && value_ <= 2)
        CheckImage->setPixmap(iconImageList.value(QLatin1String(kKeys[value_])));
}

// The default-constructed palette supplies the application's colours, while the label's own
// palette is only the carrier, so switching back and forth does not build on earlier changes.
void CheckTextControl::ShowSelection() {
    QPalette p = CheckLabel->palette();
    const QPalette system;
    p.setColor(QPalette::Window,
               selected_ ? system.color(QPalette::Highlight) : system.color(QPalette::Base));
    p.setColor(QPalette::WindowText,
               selected_ ? system.color(QPalette::Base) : system.color(QPalette::ButtonText));
    CheckLabel->setPalette(p);
}

// 0 becomes 1, while 1 and 2 both become 0. The value and picture are already new when Check runs.
void CheckTextControl::ToggleValue() {
    value_ = value_ == 0 ? 1 : 0;
    ShowCheckImage();
    if (Check)
        Check();
}

// The flip comes before the callback because the list reads Selected() as the new state. A second
// click on a selected caption takes the selection away.
void CheckTextControl::ClickCaption() {
    selected_ = !selected_;
    ShowSelection();
    if (Click)
        Click();
}

void CheckTextControl::resizeEvent(QResizeEvent*) {
    CheckLabel->setGeometry(kCheckWidth + 2, 0, std::max(0, width() - kCheckWidth - 2), height());
}

bool CheckTextControl::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        pressedOn_ = watched;
    } else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
        // A click is a press and a release on the picture or the caption: a press carried off
        // it before the release clicks nothing. The second press of a double click comes as a
        // double click, not a press, so a double click is one click, as the runtime has it.
        const bool pressedHere = pressedOn_ == watched;
        pressedOn_ = nullptr;
        // Qt sends the release to the label that took the press wherever the pointer is by then,
        // so the position has to be tested as well.
        const QPoint at = mouse->position().toPoint();
        if (pressedHere && watched == CheckImage && CheckImage->rect().contains(at))
            ToggleValue();
        else if (pressedHere && watched == CheckLabel && CheckLabel->rect().contains(at))
            ClickCaption();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CheckTextControl::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

// Ends the releases that the filter did not consume, such as a right button's or one in the gap
// between picture and caption. Passed to the parent, they would reach the list's filter on
// ListBoxPicture and clear the selection.
void CheckTextControl::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

// --- the list -------------------------------------------------------------------------------

CheckListControl::CheckListControl(QWidget* parent) : QWidget(parent) {
    ListBoxPicture = new QWidget(this);
    ListBoxPicture->setObjectName(QStringLiteral("ListBoxPicture"));
    ListBoxPicture->setAutoFillBackground(true);
    ListBoxPicture->installEventFilter(this);
    // This item is item 0 for the life of the list: AddItem fills it first, and ClearItems hides
    // it but does not delete it.
    design_ = new CheckTextControl(ListBoxPicture);
    design_->setObjectName(QStringLiteral("Items(0)"));
    design_->hide();
    ListBoxScroll = new QScrollBar(Qt::Vertical, this);
    ListBoxScroll->setObjectName(QStringLiteral("ListBoxScroll"));
    ListBoxScroll->setEnabled(false);
    // settingScroll_ is true while the list moves the bar itself; without the test those moves
    // would come back into ScrollTo.
    QObject::connect(ListBoxScroll, &QScrollBar::valueChanged, this, [this](int v) {
        if (!settingScroll_)
            ScrollTo(v);
    });
}

void CheckListControl::resizeEvent(QResizeEvent*) {
    FitToControl();
}

void CheckListControl::FitToControl() {
    const int sw = ListBoxScroll->sizeHint().width();
    ListBoxPicture->setGeometry(0, 0, std::max(0, width() - sw), height());
    ListBoxScroll->setGeometry(ListBoxPicture->width(), 0, sw, height());
}

// Only a release on the bare part of the picture gets here, since items accept their own.
bool CheckListControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListBoxPicture && event->type() == QEvent::MouseButtonRelease) {
        ClearSelect();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QPoint CheckListControl::Cell(int32_t column, int32_t row) const {
    // The cells divide the picture in fractions; a whole-pixel step would pull the last columns
    // left by the remainders.
    const double p = ListBoxPicture->width(), q = ListBoxPicture->height();
    // For a picture 208 wide and 174 high with 2 columns and 10 rows, the columns start at 4 and
    // 108 and the rows at 2, 19, 36 and so on. The max with 1 keeps a grid of zero from dividing
    // by zero.
    return {int(std::lrint(p / std::max(1, listMaxH_) * column + 4)),
            int(std::lrint((q - 4) / std::max(1, listMaxV_) * row + 2))};
}

void CheckListControl::AddItem(const QString& caption, const QString& tag, const QString& key,
                               int32_t value) {
    const int32_t n = ItemCount();
    CheckTextControl* item = design_;
    if (n > 0) {
        item = new CheckTextControl(ListBoxPicture);
        item->setObjectName(QStringLiteral("Items(%1)").arg(n));
    }
    item->UserTag = tag;
    item->UserKey = key;
    item->SetValue(value);
    // A list sized while hidden takes its resize only when shown: the cells are measured on the
    // size it has now, or a list filled before it first shows would give its items no width.
    FitToControl();
    const QPoint at = Cell(nextColumn_, nextRow_);
    // Leaves a gap between columns: a width of 208 with 2 columns gives (208 - 8) / 2 - 4 = 96, so
    // the item at 4 ends before 100 and the next starts at 108.
    const double width = (ListBoxPicture->width() - 8.0) / std::max(1, listMaxH_) - 4;
    item->setGeometry(at.x(), at.y(), int(std::lrint(width)), kItemHeight);
    // New items are placed as for a list at row 0; those past the first page stay hidden until
    // LayoutPage reaches them.
    item->setVisible(n < listMaxH_ * listMaxV_);
    item->SetCaption(caption);
    // The index is looked up at click time, so an item no longer in the list calls nothing.
    // ItemCount() is read on each turn, which keeps the loop in bounds if the handler clears the
    // list.
    item->Click = [this, item] {
        for (int32_t i = 0; i < ItemCount(); ++i)
            if (items_[size_t(i)] == item)
                ItemClicked(i);
    };
    item->Check = [this, item] {
        for (int32_t i = 0; i < ItemCount(); ++i)
            if (items_[size_t(i)] == item)
                ItemChecked(i);
    };
    items_.push_back(item);
    if (++nextColumn_ >= listMaxH_) {
        nextColumn_ = 0;
        ++nextRow_;
    }
}

// Items go by deleteLater because this may run from inside an item's own callback, where deleting
// at once would destroy the object whose event is still being handled. scrollRow_ is kept, and the
// next InitScroll starts from it.
void CheckListControl::ClearItems() {
    for (CheckTextControl* item : items_) {
        if (item == design_)
            continue;
        item->hide();
        item->deleteLater();
    }
    // The first item is used again, so a selection left on it would show up in the next filling.
    design_->SetSelected(false);
    design_->hide();
    items_.clear();
    nextColumn_ = nextRow_ = 0;
    selectedIndex_ = -1;
}

// Calls Click for each item that loses its selection, after the change, so the handler finds
// Selected() false and selectedIndex_ at -1.
void CheckListControl::ClearSelect() {
    selectedIndex_ = -1;
    for (int32_t i = 0; i < ItemCount(); ++i) {
        CheckTextControl* item = items_[size_t(i)];
        if (!item->Selected())
            continue;
        item->SetSelected(false);
        if (Click)
            Click(i, item);
    }
}

// Selects each item with this tag and leaves the selection of the others alone. selectedIndex_
// ends at the last match, or -1 with none, and no callback runs.
void CheckListControl::SelectItem(const QString& tag) {
    selectedIndex_ = -1;
    for (int32_t i = 0; i < ItemCount(); ++i)
        if (items_[size_t(i)]->UserTag == tag) {
            items_[size_t(i)]->SetSelected(true);
            selectedIndex_ = i;
        }
}

// The key is compared for equality here, whereas the counts by key take it as a pattern.
void CheckListControl::SelectItemByKey(const QString& key) {
    selectedIndex_ = -1;
    for (int32_t i = 0; i < ItemCount(); ++i)
        if (items_[size_t(i)]->UserKey == key) {
            items_[size_t(i)]->SetSelected(true);
            selectedIndex_ = i;
        }
}

int32_t CheckListControl::CheckedCount() const {
    return CheckedCountByKey(QString());
}

int32_t CheckListControl::ItemCountByKey(const QString& key) const {
    int32_t n = 0;
    for (const CheckTextControl* item : items_)
        n += key.isEmpty() || LikePattern(item->UserKey, key) ? 1 : 0;
    return n;
}

// Only value 1 counts as checked, not the disabled 2. An empty key counts over the whole list,
// which is how CheckedCount uses it.
int32_t CheckListControl::CheckedCountByKey(const QString& key) const {
    int32_t n = 0;
    for (const CheckTextControl* item : items_)
        n += item->Value() == 1 && (key.isEmpty() || LikePattern(item->UserKey, key)) ? 1 : 0;
    return n;
}

void CheckListControl::InitScroll() {
    if (items_.empty()) {
        ListBoxScroll->setEnabled(false);
        return;
    }
    // The maximum is the index of the last row, so that row can be scrolled to the top: 7 items in
    // 2 columns give (7 + 1) / 2 - 1 = 3.
    int32_t m = listMaxH_ > 0 ? (ItemCount() + listMaxH_ - 1) / listMaxH_ - 1 : 0;
    if (m < 0)
        m = 0;
    const int32_t p = listMaxH_ > 0 ? scrollRow_ / listMaxH_ : 0;
    if (m < p)
        m = p;
    if (m == 0 && p == 0) {
        ListBoxScroll->setEnabled(false);
    } else {
        // Both setters can emit valueChanged, so the guard covers the pair and the page is laid
        // out once, by ScrollTo below.
        settingScroll_ = true;
        ListBoxScroll->setMaximum(m);
        ListBoxScroll->setValue(p);
        settingScroll_ = false;
        ListBoxScroll->setEnabled(true);
        ScrollTo(p);
    }
    ListBoxScroll->setPageStep(listMaxV_ != 0 ? listMaxV_ : 1);
}

// Serves the bar and the code alike: coming from the bar the value already equals the row and only
// the layout is left to do.
void CheckListControl::ScrollTo(int32_t row) {
    scrollRow_ = row;
    if (ListBoxScroll->value() != row) {
        settingScroll_ = true;
        ListBoxScroll->setValue(row);
        settingScroll_ = false;
    }
    LayoutPage();
}

// Hides everything, then shows at most listMaxV_ rows from the top row on; with 2 columns and
// scrollRow_ 3 the first item shown is 6. Items are moved but keep the width AddItem gave them.
void CheckListControl::LayoutPage() {
    for (CheckTextControl* item : items_)
        item->hide();
    int32_t column = 0, row = 0;
    for (int32_t i = std::max(0, listMaxH_ * scrollRow_); i < ItemCount() && row < listMaxV_; ++i) {
        const QPoint at = Cell(column, row);
        items_[size_t(i)]->move(at);
        items_[size_t(i)]->show();
        if (++column >= listMaxH_) {
            column = 0;
            ++row;
        }
    }
}

// Selected() is already the state after the click, so the others are deselected only when the
// click selected this item.
void CheckListControl::ItemClicked(int32_t index) {
    selectedIndex_ = index;
    if (items_[size_t(index)]->Selected() && SingleSel)
        DeselectOthers(index);
    if (Click)
        Click(index, items_[size_t(index)]);
}

// Checking an unselected item selects it too, but only Check is called, not Click.
void CheckListControl::ItemChecked(int32_t index) {
    CheckTextControl* item = items_[size_t(index)];
    if (!item->Selected()) {
        item->SetSelected(true);
        selectedIndex_ = index;
        if (SingleSel)
            DeselectOthers(index);
    }
    if (Check)
        Check(index, item);
}

// Does not call Click for the items it deselects, unlike ClearSelect.
void CheckListControl::DeselectOthers(int32_t index) {
    for (int32_t i = 0; i < ItemCount(); ++i)
        if (i != index)
            items_[size_t(i)]->SetSelected(false);
}

} // namespace tessaline
