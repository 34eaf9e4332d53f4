// A horizontal slider drawn from pictures: a track, a thumb the user drags, an optional
// background picture and optional tick marks. The palettes use it to keep their own look.
// Configured as: min and max, the pictures, InitControl, then Value.
#pragma once

#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <vector>

class QLabel;

namespace tessaline {

class SliderControl : public QWidget {
    Q_OBJECT
public:
    explicit SliderControl(QWidget* parent = nullptr);
    ~SliderControl() override;

    // Paths: kept only when the file or folder exists, else the empty text. Index 0 enabled,
    // 1 disabled; the track's index 2 is the background picture.
    void SetThumbBitmap(int index, const QString& path);
    void SetBackBitmap(int index, const QString& path);
    QString ThumbBitmap(int index) const { return thumbPaths_.value(index); }
    QString BackBitmap(int index) const { return backPaths_.value(index); }

    int32_t min() const { return min_; }
    void setMin(int32_t v) { min_ = v; }
    int32_t max() const { return max_; }
    void setMax(int32_t v) { max_ = v; }
    int32_t SmallChange() const { return smallChange_; }
    void SetSmallChange(int32_t v) { smallChange_ = v; }
    int32_t LargeChange() const { return largeChange_; }
    void SetLargeChange(int32_t v) { largeChange_ = v; }
    int32_t TickFrequency() const { return tickFrequency_; }
    void SetTickFrequency(int32_t v) { tickFrequency_ = v; }
    int32_t TickStyle() const { return tickStyle_; }
    void SetTickStyle(int32_t v) { tickStyle_ = v; }
    // Kept and read back; the slider is always horizontal and shows no value text.
    int32_t Orientation() const { return orientation_; }
    void SetOrientation(int32_t v) { orientation_ = v; }
    int32_t TextPosition() const { return textPosition_; }
    void SetTextPosition(int32_t v) { textPosition_ = v; }

    int32_t Value() const { return value_; }
    // Places the thumb and sets the tip; raises no event. A value outside min..max is clamped.
    void SetValue(int32_t v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    QString ToolTipText() const { return tip_; }
    void SetToolTipText(const QString& tip);
    // One tip per value 0 .. count - 1; a count of 0 or less drops them.
    void SetToolTipText(const QStringList& texts, int32_t nNum);
    // What a screen reader names the slider and its pictures by; the tips go on telling the value.
    void SetCaption(const QString& caption);
    void SetBackColor(QRgb rgb);
    void SetTickColor(QRgb rgb);
    QColor TickColor() const { return tickColour_; }

    // Loads the pictures and fixes the geometry; the thumb is placed by the next Value.
    void InitControl();

    // What the user does, in pixels of the pressed image (the mouse handling goes through these).
    void PressTrack(int x);
    void PressThumb(double x);
    void MoveThumb(double x);
    void ReleaseThumb();
    void KeyDown(int keyCode);

    // Reading back.
    double ThumbLeft() const { return thumbLeft_; }
    int ThumbWidth() const;
    int TravelLimit() const { return travel_; }
    bool Dragging() const { return dragging_; }
    QString ValueText(int32_t v) const;
    // The x of every tick mark the next paint draws (none unless TickStyle is 0).
    std::vector<int> TickPositions() const;
    QPixmap ThumbPicture() const;
    QPixmap TrackPicture() const;

signals:
    void Scroll();
    void MouseDown();
    void MouseUp();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateThumb();
    void ApplyEnabledImages();
    void ComputeTravel();
    int32_t Clamped(int64_t v) const;
    void StepTo(int64_t v);

    QLabel* backImage_ = nullptr;
    QLabel* thumb_ = nullptr;
    QStringList thumbPaths_{QString(), QString()};
    QStringList backPaths_{QString(), QString(), QString()};
    QPixmap background_;
    int32_t min_ = 0, max_ = 10, value_ = 0, smallChange_ = 1, largeChange_ = 5,
            tickFrequency_ = 1, tickStyle_ = 0, orientation_ = 0, textPosition_ = 0;
    bool enabled_ = true;
    QString tip_;
    QStringList tips_;
    int travel_ = 0;
    double thumbLeft_ = 0;
    bool dragging_ = false;
    double grab_ = 0;
    QColor tickColour_{128, 128, 128};
};

} // namespace tessaline
