#include "controls/SCL3DCR.h"

namespace controls {

SCL3DCR::SCL3DCR(QWidget* parent, const QString& name) : QScrollBar(Qt::Vertical, parent) {
    setObjectName(name);
    setMinimum(0);
    connect(this, &QScrollBar::sliderMoved, this, [this] { emit Scroll(); });
    connect(this, &QScrollBar::valueChanged, this, [this] { emit Change(); });
}

} // namespace controls
