/*
 * Provides a combo box that paints its own frame, text and drop button, and an image button with
 * eight pictures for its states. The combo picks a button picture by its current state and falls
 * back to a drawn scroll-bar arrow; its popup hooks supply the dropped state that painting reads.
 * The image button loads its pictures through a table that lets states share one, and its mouse
 * handlers set the hover and pressed flags from which painting chooses a state. OnClick runs when
 * a press is released inside the button without having left it.
 */
#include "dlgkit/CustomControls.h"

#include "dlgkit/resources.h"

#include <QApplication>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace dlgkit {

CCustomCombo::CCustomCombo(QWidget* parent) : QComboBox(parent) {}

// A state has either a picture or a file, so setting one clears the other. A null picture returns
// 0 but still clears both, which brings back the standard arrow.
int CCustomCombo::SetButtonPicture(int state, const QImage& picture) {
    if (state < 0 || state > 2)
        return 0;
    pictureFiles_[std::size_t(state)].clear();
    pictures_[std::size_t(state)] = picture;
    return picture.isNull() ? 0 : 1;
}

// Returns 1 for a valid state without opening the file. One that cannot be read shows up later as
// a null picture, and the standard arrow is drawn.
int CCustomCombo::SetButtonPictureFile(int state, const QString& path) {
    if (state < 0 || state > 2)
        return 0;
    pictures_[std::size_t(state)] = QImage();
    pictureFiles_[std::size_t(state)] = path;
    return 1;
}

// Disabled takes precedence over dropped.
int CCustomCombo::PaintState() const {
    const QWidget* parent = parentWidget();
    if (!isEnabled() || (parent && !parent->isEnabled()))
        return kDisabled;
    return dropped_ ? kDropped : kNormal;
}

QImage CCustomCombo::PictureFor(int state) const {
    if (!pictures_[std::size_t(state)].isNull())
        return pictures_[std::size_t(state)];
    // Loaded for this paint only, as the pictures were never cached between paints.
    if (!pictureFiles_[std::size_t(state)].isEmpty()) {
        QImageReader reader(pictureFiles_[std::size_t(state)]);
        return reader.read();
    }
    return {};
}

// Follows the picture of the current state, so pictures of different widths move the edge between
// text and button as the state changes.
int CCustomCombo::ButtonWidth() const {
    const QImage pic = PictureFor(PaintState());
    return pic.isNull() ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : pic.width();
}

// While the list is open the face keeps the entry that was selected when it dropped, even if the
// current index moves meanwhile.
QString CCustomCombo::FaceText() const {
    const int index = dropped_ ? selectionAtDrop_ : currentIndex();
    return index >= 0 ? itemText(index) : QString();
}

void CCustomCombo::showPopup() {
    // Both fields are set before the base call, so a paint during the opening already sees the
    // dropped state and the kept entry.
    selectionAtDrop_ = currentIndex();
    dropped_ = true;
    QComboBox::showPopup();
}

void CCustomCombo::hidePopup() {
    dropped_ = false;
    QComboBox::hidePopup();
    update();
}

void CCustomCombo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int state = PaintState();
    const QRect client = rect();
    const QPalette& pal = palette();
    if (currentIndex() < 0)
        p.fillRect(client, Qt::white);
    // Two sunken frames: shadow and highlight outside, dark shadow and face inside.
    auto frame = [&](QRect r, QColor topLeft, QColor bottomRight) {
        p.setPen(topLeft);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    };
    frame(client, pal.color(QPalette::Dark), pal.color(QPalette::Light));
    frame(client.adjusted(1, 1, -1, -1), pal.color(QPalette::Shadow), pal.color(QPalette::Button));
    const QRect inner = client.adjusted(2, 2, -2, -2);
    const int bw = ButtonWidth();
    const QRect text(inner.left(), inner.top(), inner.width() - bw, inner.height());
    p.fillRect(text, Qt::white);
    p.setPen(state == kDisabled ? pal.color(QPalette::Disabled, QPalette::Text)
                                : pal.color(QPalette::ButtonText));
    p.setFont(font());
    p.setClipRect(text);
    p.drawText(text.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, FaceText());
    p.setClipping(false);
    // QRect::right() is left + width - 1, hence the + 1. For a client 100 wide, inner spans 2 to
    // 97; a button of 16 takes 82 to 97 and the text 2 to 81, with no overlap.
    const QRect button(inner.right() - bw + 1, inner.top(), bw, inner.height());
    const QImage pic = PictureFor(state);
    if (!pic.isNull()) {
        // Scales the picture to the button's full height; its width already matches, as it came
        // from the same picture.
        p.drawImage(button, pic);
    } else {
        // The standard scroll-bar down button: a raised face with its arrow, alike in every
        // state (a disabled combo greys its text, not its button).
        p.fillRect(button, pal.color(QPalette::Button));
        frame(button, pal.color(QPalette::Midlight), pal.color(QPalette::Shadow));
        frame(button.adjusted(1, 1, -1, -1), pal.color(QPalette::Light), pal.color(QPalette::Dark));
        QStyleOption opt;
        opt.initFrom(this);
        opt.state = QStyle::State_Enabled;
        opt.palette.setCurrentColorGroup(QPalette::Active);
        opt.rect = button.adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &opt, &p, this);
    }
}

CImageButtonEx::CImageButtonEx(QWidget* parent) : QWidget(parent) {
    shared_.fill(-1);
    setMouseTracking(true);
}

bool CImageButtonEx::Create(const QRect& rect, QWidget* parent, int id) {
    setParent(parent);
    setObjectName(QString::number(id));
    setGeometry(rect);
    show();
    return true;
}

// Fills shared_, which maps a state to the slot of its bitmap, or -1 for none. A repeated key
// reuses the earlier slot: keys {10, 11, 10, 12, 0, 0, 0, 0} with 0 as none give {0, 1, 0, 3, -1,
// -1, -1, -1} if the loads succeed. State 0 is required, and its failure ends the load with 0. A
// later failure also makes the result 0, but the other states are still loaded and usable.
template <typename Key>
int CImageButtonEx::LoadStates(const std::array<Key, 8>& keys, const Key& none) {
    for (auto& b : bitmaps_)
        b = QImage();
    shared_.fill(-1);
    bitmaps_[0] = LoadBitmapResource(keys[0]);
    if (bitmaps_[0].isNull())
        return 0;
    shared_[0] = 0;
    int result = 1;
    for (int s = 1; s < 8; ++s) {
        if (keys[std::size_t(s)] == none)
            continue;
        int same = -1;
        // Matches only states that have a slot, so a key that failed before is tried again instead
        // of sharing nothing.
        for (int e = 0; e < s; ++e)
            if (keys[std::size_t(e)] == keys[std::size_t(s)] && shared_[std::size_t(e)] >= 0) {
                same = shared_[std::size_t(e)];
                break;
            }
        if (same >= 0) {
            shared_[std::size_t(s)] = same;
            continue;
        }
        bitmaps_[std::size_t(s)] = LoadBitmapResource(keys[std::size_t(s)]);
        if (bitmaps_[std::size_t(s)].isNull()) {
            if (s == 7)
                return 0;
            result = 0;
            continue;
        }
        shared_[std::size_t(s)] = s;
    }
    return result;
}

int CImageButtonEx::LoadBitmaps(const std::array<int, 8>& ids) {
    return LoadStates(ids, 0);
}

int CImageButtonEx::LoadBitmaps(const std::array<QString, 8>& names) {
    return LoadStates(names, QString());
}

// States 0 to 3 are normal, hover, pressed and disabled; 4 to 7 are the same when checked. The
// first candidate with a bitmap wins. With the table {0, 1, 0, 3, -1, -1, -1, -1}, a checked and
// pressed button tries 6, finds none, and takes 2, which draws slot 0.
int CImageButtonEx::ChosenState() const {
    std::array<int, 3> order{};
    int n = 0;
    if (!isEnabled()) {
        order = {checked_ ? 7 : 3, 3, checked_ ? 4 : 0};
        n = 3;
    } else if (pressed_) {
        order = {checked_ ? 6 : 2, 2, checked_ ? 4 : 0};
        n = 3;
    } else if (hover_) {
        order = {checked_ ? 5 : 1, checked_ ? 4 : 0, 0};
        n = 2;
    } else {
        order = {checked_ ? 4 : 0, 0, 0};
        n = 1;
    }
    for (int i = 0; i < n; ++i)
        if (shared_[std::size_t(order[std::size_t(i)])] >= 0)
            return order[std::size_t(i)];
    // State 0 may itself be empty before a successful load, so paintEvent still checks the slot.
    return 0;
}

void CImageButtonEx::paintEvent(QPaintEvent*) {
    const int slot = shared_[std::size_t(ChosenState())];
    if (slot < 0)
        return;
    QPainter p(this);
    p.drawImage(QPoint(0, 0), bitmaps_[std::size_t(slot)]);
}

// Qt keeps sending moves to the widget while a button is held, even outside it. Leaving drops the
// press, and coming back restores only the hover, so a release after that does not click.
void CImageButtonEx::mouseMoveEvent(QMouseEvent* e) {
    if (!isEnabled())
        return;
    const bool inside = rect().contains(e->position().toPoint());
    if (hover_ && inside)
        return;
    if (hover_) {
        hover_ = pressed_ = false;
    } else if (inside) {
        hover_ = true;
        pressed_ = false;
    }
    update();
}

// Needed because a pointer that leaves with no button held sends no further move. With the left
// button down the move handler deals with leaving.
void CImageButtonEx::leaveEvent(QEvent*) {
    if (!isEnabled() || !hover_ || (QApplication::mouseButtons() & Qt::LeftButton))
        return;
    hover_ = pressed_ = false;
    update();
}

void CImageButtonEx::mousePressEvent(QMouseEvent* e) {
    if (!isEnabled() || e->button() != Qt::LeftButton)
        return;
    hover_ = true;
    pressed_ = true;
    update();
}

// Qt replaces the second press of a quick pair with this event; passing it on lets both clicks
// reach OnClick.
void CImageButtonEx::mouseDoubleClickEvent(QMouseEvent* e) {
    mousePressEvent(e);
}

void CImageButtonEx::mouseReleaseEvent(QMouseEvent* e) {
    if (!isEnabled() || e->button() != Qt::LeftButton)
        return;
    const bool inside = rect().contains(e->position().toPoint());
    const bool wasPressed = pressed_;
    // Cleared before OnClick runs, so a repaint during the callback shows the hover picture
    // instead of the pressed one.
    pressed_ = false;
    if (inside) {
        hover_ = true;
        update();
        if (wasPressed && OnClick)
            OnClick();
        return;
    }
    hover_ = false;
    update();
}

} // namespace dlgkit
