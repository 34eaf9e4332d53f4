// The angle range picker of the solids of revolution: a small square picture beside a start and
// an end field that draws the range as a red arc of one segment per division, and lets the
// pointer move the nearer end. The fields are the only store: the picker reads their texts,
// writes them back and draws; the dialog's field reading takes them into its record.
#pragma once

#include <QLineF>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class PictureBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace tessaline {

class AnglePicker {
public:
    // Full circle: a counter-clockwise arc anywhere on the turn. Half circle: the profile from
    // +90 (top of the axis) down to -90 on the right half, start the upper end.
    enum class Scheme { FullCircle, HalfCircle };
    // What closes the arc when the cut-face option is "有り": radius lines to the centre, a
    // chord back to the start, horizontal lines to the axis (half circle), or nothing.
    enum class CutFaces { None, RadiusLines, Chord, HorizontalLines };

    AnglePicker(Scheme scheme, CutFaces cuts);

    // The square picture (705 twips a side) at that place in twips; its paint and mouse
    // events are the picker's.
    PictureBox* Create(QWidget* parent, const QString& name, int left, int top);
    // The fields the picker reads and writes, and the "有り" option it consults (may be null).
    void Bind(QLineEdit* start, QLineEdit* end, QLineEdit* divisions, QRadioButton* cutsOn);
    // Centre and radius from the picture's inner size in pixels.
    void Prepare();
    // The dialog's own draw and normalise procedures of this picker, which its paint, its drag
    // and its fields run; without them the picker's own.
    void Route(std::function<void()> normalize, std::function<void()> draw);

    void Draw();
    void Normalize();
    // The routed procedures: what the events run.
    void RunNormalize();
    void RunDraw();

    // A button down, a move and a button up on the picture, in its pixels.
    void Press(float x, float y);
    void Move(float x, float y);
    void Release();

    PictureBox* Picture() const { return picture_; }
    int16_t CentreX() const { return cx_; }
    int16_t CentreY() const { return cy_; }
    int16_t Radius() const { return r_; }
    bool Dragging() const { return dragging_; }
    // -1 not yet chosen in this drag, 0 the start field, 1 the end field.
    int16_t MovingEnd() const { return movingEnd_; }

    // The red segments of the last drawing, in pixels, in drawing order.
    const std::vector<QLineF>& Segments() const { return segments_; }

    // ---- the arithmetic, on the fields' texts ----
    // Whole degrees, the remainder of 360 with the dividend's sign; an empty range a full turn.
    static void NormalizeFullPair(QString& start, QString& end);
    // Start the upper end, neither beyond +-90; decimals kept.
    static void NormalizeHalfPair(QString& start, QString& end);
    // The pointer's angle about the centre in (-180, 180]; false within a pixel of the centre.
    static bool PointerAngle(float cx, float cy, float x, float y, float& angle);
    // Which end a full-circle drag starting at angle a moves: 0 start, 1 end (a tie the end).
    static int16_t NearerFullEnd(float start, float end, float a);

private:
    void PointerFull(float x, float y);
    void PointerHalf(float x, float y);
    bool CutsOn() const;
    int32_t DivisionCount() const;
    void RedLine(float x1, float y1, float x2, float y2);

    Scheme scheme_;
    CutFaces cuts_;
    PictureBox* picture_ = nullptr;
    QLineEdit* start_ = nullptr;
    QLineEdit* end_ = nullptr;
    QLineEdit* divisions_ = nullptr;
    QRadioButton* cutsOn_ = nullptr;
    int16_t cx_ = 0, cy_ = 0, r_ = 0;
    bool dragging_ = false;
    int16_t movingEnd_ = -1;
    float penX_ = 0, penY_ = 0;
    std::vector<QLineF> segments_;
    std::function<void()> normalize_, draw_;
};

} // namespace tessaline
