// The runtime's Timer control over QTimer: Interval in ms (0 = stopped, never "every loop
// pass"), Enabled, and the Timer signal. Setting Interval or enabling restarts the count.
// Intervals below the platform minimum run at that minimum (the original's timers could not
// beat it either); Interval() still reports what was set. A late tick is not made up for:
// ticks never queue.
#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>

class FormTimer : public QObject {
    Q_OBJECT
public:
    static constexpr int MinimumInterval = 16;

    explicit FormTimer(QObject* parent = nullptr, const QString& name = QString());

    int32_t Interval() const { return interval_; }
    void SetInterval(int32_t ms);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Whether ticks are coming, and at what pace.
    bool IsRunning() const { return timer_.isActive(); }
    int EffectiveInterval() const { return timer_.isActive() ? timer_.interval() : 0; }

signals:
    void Timer();

private:
    void Apply();
    QTimer timer_;
    int32_t interval_ = 0;
    bool enabled_ = true;
};
