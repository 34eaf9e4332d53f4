// The scroll control of the palette item area: maximum, value, page step and enabled, with a
// Scroll event while the thumb is dragged and a Change event when the value has changed.
#pragma once

#include <QScrollBar>

#include <cstdint>

namespace controls {

class SCL3DCR : public QScrollBar {
    Q_OBJECT
public:
    explicit SCL3DCR(QWidget* parent = nullptr, const QString& name = QString());

    int32_t Max() const { return maximum(); }
    void SetMax(int32_t max) { setMaximum(max < 0 ? 0 : max); }
    int32_t Value() const { return value(); }
    // Setting the value from code raises Change, as the control did.
    void SetValue(int32_t v) { setValue(v); }
    int32_t LargeChange() const { return pageStep(); }
    void SetLargeChange(int32_t step) { setPageStep(step < 1 ? 1 : step); }

signals:
    void Scroll();
    void Change();
};

} // namespace controls
