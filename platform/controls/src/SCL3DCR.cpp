/*
 * A vertical scroll bar that emits Scroll while the user drags the slider and Change when the
 * value changes, and keeps a picture path for each part from 0 to 10.
 */
#include "controls/SCL3DCR.h"

#include <QWheelEvent>

namespace controls {

SCL3DCR::SCL3DCR(QWidget* parent, const QString& name) : QScrollBar(Qt::Vertical, parent) {
    setObjectName(name);
    setMinimum(0);
    connect(this, &QScrollBar::sliderMoved, this, [this] { emit Scroll(); });
    connect(this, &QScrollBar::valueChanged, this, [this] { emit Change(); });
}

void SCL3DCR::wheelEvent(QWheelEvent* event) {
    // An ignored wheel event goes on to the parent widget, so the wheel does not move this bar.
    event->ignore();
}

bool SCL3DCR::SetPartPicture(int16_t part, const QString& path) {
    if (part < 0 || part > 10)
        return false;
    parts_[part] = path;
    return true;
}

QString SCL3DCR::PartPicture(int16_t part) const {
    return part >= 0 && part <= 10 ? parts_[part] : QString();
}

} // namespace controls
