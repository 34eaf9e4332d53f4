/*
 * Holds pictures under text keys and draws a status bar panel with an optional picture to the left
 * of its text. The panel's size hint and its painting both start the text at TextLeft, so they
 * must keep agreeing on the margins.
 */
#include "controls/CommonControls.h"

#include <qtforms/rt_error.h>

#include <QPainter>
#include <QSizePolicy>

namespace controls {

void ImageList::Add(const QString& key, const QImage& picture) { images_[key] = picture; }

// The folder is joined to the key as it stands, so it must end in a separator. A file that cannot
// be read is stored as a null image, and ListImage then returns that instead of throwing.
void ImageList::LoadFiles(const QString& folder, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        Add(QString::fromLatin1(key), QImage(folder + QLatin1String(key) + QStringLiteral(".bmp")));
}

const QImage& ImageList::ListImage(const QString& key) const {
    const auto it = images_.find(key);
    if (it == images_.end())
        throw rt::Error(kElementNotFound, QStringLiteral("Element not found"));
    return it->second;
}

namespace {
constexpr int kMargin = 3;
} // namespace

StatusPanel::StatusPanel(QWidget* parent, const QString& key) : QLabel(parent) {
    setObjectName(key);
}

void StatusPanel::SetPicture(const QImage& picture) {
    picture_ = picture;
    updateGeometry();
    update();
}

void StatusPanel::SetAutoSize(int16_t value) {
    autoSize_ = value;
    if (value == kNoAutoSize) {
        // The panel stays as wide as it is, even when its text goes.
        if (isVisible())
            setFixedWidth(width());
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    } else {
        // Undoes the fixed width, which had pinned both minimum and maximum.
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        setSizePolicy(value == kSpring ? QSizePolicy::Expanding : QSizePolicy::Preferred,
                      QSizePolicy::Preferred);
    }
    updateGeometry();
}

// 3 without a picture; with one 16 wide, 3 + 16 + 3 = 22.
int StatusPanel::TextLeft() const {
    return kMargin + (picture_.isNull() ? 0 : int(picture_.deviceIndependentSize().width()) + kMargin);
}

QSize StatusPanel::sizeHint() const {
    const QFontMetrics fm(font());
    const int h = std::max(fm.height(), picture_.isNull() ? 0 : int(picture_.deviceIndependentSize().height()));
    return {TextLeft() + fm.horizontalAdvance(text()) + kMargin, h + 2};
}

// Only a panel sized to its contents refuses to shrink below its text; others may be squeezed to
// no width.
QSize StatusPanel::minimumSizeHint() const {
    return autoSize_ == kContents ? sizeHint() : QSize(0, sizeHint().height());
}

void StatusPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!picture_.isNull()) {
        const QSizeF s = picture_.deviceIndependentSize();
        p.drawImage(QPointF(kMargin, (height() - s.height()) / 2), picture_);
    }
    p.setPen(palette().color(foregroundRole()));
    p.drawText(QRect(TextLeft(), 0, width() - TextLeft(), height()), Qt::AlignVCenter | Qt::AlignLeft,
               text());
}

} // namespace controls
