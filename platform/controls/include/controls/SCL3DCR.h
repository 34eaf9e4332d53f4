// The scroll control of the palette item area: maximum, value, page step and enabled, with a
// Scroll event while the thumb is dragged and a Change event when the value has changed.
// Member 9 hands a part picture (parts 0 to 10), member 7 applies the pictures handed.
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
    // False for a part outside 0 to 10.
    bool SetPartPicture(int16_t part, const QString& path);
    QString PartPicture(int16_t part) const;
    void ApplyPartPictures() { update(); }

signals:
    void Scroll();
    void Change();

protected:
    // The wheel is the window's: it scrolls the item area by its own rule, so the bar does not
    // scroll by itself as well.
    void wheelEvent(QWheelEvent* event) override;

private:
    QString parts_[11];
};

} // namespace controls
