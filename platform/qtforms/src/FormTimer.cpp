#include "qtforms/FormTimer.h"

#include <algorithm>

FormTimer::FormTimer(QObject* parent, const QString& name) : QObject(parent) {
    setObjectName(name);
    timer_.setSingleShot(false);
    connect(&timer_, &QTimer::timeout, this, &FormTimer::Timer);
}

void FormTimer::SetInterval(int32_t ms) {
    interval_ = std::max<int32_t>(ms, 0);
    Apply();
}

void FormTimer::SetEnabled(bool on) {
    enabled_ = on;
    Apply();
}

void FormTimer::Apply() {
    timer_.stop();
    if (!enabled_ || interval_ <= 0)
        return;
    timer_.setTimerType(interval_ < 100 ? Qt::PreciseTimer : Qt::CoarseTimer);
    timer_.start(std::max<int32_t>(interval_, MinimumInterval));
}
