// The page tabs and the two pages that the light dialog and the part light dialog show alike:
// the kind and colour of a light, and its place and direction. Both dialogs hold these
// controls as their own members (they inherit them) and build them with the functions below,
// each saying where its pages differ.
#pragma once

#include <qtforms/ControlArray.h>

#include <QString>

#include <cstdint>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabBar;
class QWidget;
class PictureBox;

namespace tessaline {

struct LightPages {
    QTabBar* Lit_Tab = nullptr;
    ControlArray<QWidget> PagePicture1{QStringLiteral("PagePicture1")};
    // Page 0.
    QLabel* TypeLabel = nullptr;
    QComboBox* LightType = nullptr;
    QLabel* ColorLabel = nullptr;
    PictureBox* colorRect = nullptr;
    QPushButton* RefCmd = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* AmbientLabel = nullptr;
    QFrame* Line1 = nullptr; // decoration: under the kind, under the colour
    QFrame* Line2 = nullptr;
    ControlArray<QSlider> HSVSlider{QStringLiteral("HSVSlider")};
    ControlArray<QLineEdit> HSVValue{QStringLiteral("HSVValue")};
    // Page 1.
    QLabel* LocationLabel = nullptr;
    ControlArray<QLabel> XYZLabel{QStringLiteral("XYZLabel")};
    ControlArray<QLineEdit> XYZValue{QStringLiteral("XYZValue")};
    QLabel* DirectionLabel = nullptr;
    QLineEdit* DirectionValue = nullptr;
    PictureBox* DirectionPicture = nullptr;
    QLabel* ElevationLabel = nullptr;
    QLineEdit* ElevationValue = nullptr;
    PictureBox* ElevationPicture = nullptr;
    QLabel* AngleLabel = nullptr;
    QLineEdit* AngleValue = nullptr;
    QPushButton* SunDirect = nullptr;
};

namespace lightkit {

// The tab bar of the three pages ("明るさ・色", "位置・方向", "他") on `parent`.
QTabBar* CreatePageTabs(QWidget* parent);
// Page 0 on `PagePicture1(0)`: the kind, the colour swatch and its palette button, and the
// hue, saturation, brightness and ambient sliders with their boxes. With `tickMarks` the
// sliders' ticks fall every tenth of their range; with `decorationLines` the lines `Line1` and
// `Line2` set the colour row apart.
void CreateColourPage(LightPages& c, bool tickMarks, bool decorationLines);
// Page 1 on `PagePicture1(1)`: the place, the direction and elevation with their dials, the
// spot angle and the sun direction button. With `buddies` the direction, elevation and angle
// labels' access keys lead to their boxes.
void CreatePlacePage(LightPages& c, bool buddies);

// The number in colour box `index` held to its range (0 to 360 for the hue, 0 to 100 for the
// others), 0 when it is no number; the box then shows it.
int32_t ReadColourBox(LightPages& c, int16_t index);
// The place rows (the place label and the three boxes) shown or hidden; shown ones enabled.
void ShowPlaceRows(LightPages& c, bool shown);

// The dials' mouse events (dial 1 the elevation, 2 the direction) handed to the dialog's
// handlers under the dialog's error places ("<form>.Dial_MouseDown" and so on).
struct DialHandlers {
    std::function<void(int16_t dial, float x, float y)> press, move;
    std::function<void(int16_t dial)> release;
};
void ConnectDials(QWidget* owner, const LightPages& c, const QString& form, DialHandlers h);

} // namespace lightkit

} // namespace tessaline
