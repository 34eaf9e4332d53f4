/*
 * Builds the widgets that light dialogs share: the tab bar, the colour page and the place page.
 * The create functions store what they make in the caller's LightPages, so they have to run before
 * ReadColourBox, ShowPlaceRows and ConnectDials, which use those members without testing them.
 * Boxes, sliders and buttons get no handlers here; dial events are passed on to functions that the
 * form supplies. A form chooses its look through flags for tick marks, decoration lines and label
 * buddies.
 */
#include "lighting/LightPages.h"

#include "LightFormKit.h"
#include "shell/qw_main/input_checks.h"

#include <qtforms/PictureBox.h>
#include <qtforms/rt.h>
#include <qtforms/rt_trap.h>

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>

namespace tessaline::lightkit {

// The first two tabs stand in the order of the page numbers used below, 0 for colour and 1 for
// place. Nothing here connects a tab change to a page.
QTabBar* CreatePageTabs(QWidget* parent) {
    auto* tabs = new QTabBar(parent);
    tabs->setObjectName(QStringLiteral("Lit_Tab"));
    for (const char16_t* t : {u"明るさ・色", u"位置・方向", u"他"})
        tabs->addTab(QString::fromUtf16(t));
    return tabs;
}

// One index ties slider, box and label together: 0 hue, 1 saturation, 2 brightness, 3 ambient.
// Line1 and Line2 are assigned only when decorationLines is true, so a caller that passes false
// can't rely on them.
void CreateColourPage(LightPages& c, bool tickMarks, bool decorationLines) {
    QWidget* p0 = &c.PagePicture1(0);
    auto* g0 = new QGridLayout(p0);
    c.TypeLabel = Label(p0, "TypeLabel", QStringLiteral("種類(&K):"));
    c.LightType = new QComboBox(p0);
    c.LightType->setObjectName(QStringLiteral("LightType"));
    c.TypeLabel->setBuddy(c.LightType);
    g0->addWidget(c.TypeLabel, 0, 0);
    g0->addWidget(c.LightType, 0, 1, 1, 2);
    c.ColorLabel = Label(p0, "ColorLabel", QStringLiteral("光の色:"));
    c.colorRect = new PictureBox(p0);
    c.colorRect->setObjectName(QStringLiteral("colorRect"));
    c.colorRect->setFixedSize(48, 19);
    c.RefCmd = Button(p0, "RefCmd", QStringLiteral("ﾊﾟﾚｯﾄ(&C)..."));
    auto line = [p0](const char* name) {
        auto* l = new QFrame(p0);
        l->setObjectName(QString::fromLatin1(name));
        l->setFrameShape(QFrame::HLine);
        l->setFrameShadow(QFrame::Sunken);
        return l;
    };
    if (decorationLines) {
        c.Line1 = line("Line1");
        c.Line2 = line("Line2");
        g0->addWidget(c.Line1, 1, 0, 1, 3);
        g0->addWidget(c.Line2, 3, 0, 1, 3);
    }
    g0->addWidget(c.ColorLabel, 2, 0);
    g0->addWidget(c.colorRect, 2, 1);
    g0->addWidget(c.RefCmd, 2, 2);
    c.Label4 = Label(p0, "Label4", QStringLiteral("色相(&H):"));
    c.Label5 = Label(p0, "Label5", QStringLiteral("彩度(&S):"));
    c.Label3 = Label(p0, "Label3", QStringLiteral("明るさ(&V):"));
    c.AmbientLabel = Label(p0, "AmbientLabel", QStringLiteral("環境光(&E):"));
    QLabel* rowLabels[4] = {c.Label4, c.Label5, c.Label3, c.AmbientLabel};
    const int maxima[4] = {360, 100, 100, 100};
    for (int16_t i = 0; i < 4; ++i) {
        auto* s = new QSlider(Qt::Horizontal, p0);
        s->setRange(0, maxima[i]);
        if (tickMarks) {
            // A slider draws no ticks until it is told where: below the groove.
            s->setTickPosition(QSlider::TicksBelow);
            // Ten steps on each scale: 360 / 10 = 36 for the hue, 100 / 10 = 10 for the others.
            s->setTickInterval(maxima[i] / 10);
        }
        c.HSVSlider.Add(i, s);
        auto* e = Edit(p0, QString::number(maxima[i]));
        c.HSVValue.Add(i, e);
        // The buddy is the box, not the slider, so the label's Alt key leads to typing a number.
        rowLabels[i]->setBuddy(e);
        // Rows 0 to 3 hold the type, the colour and the two lines, so the hue lands in row 4 and
        // the ambient level in row 7.
        g0->addWidget(rowLabels[i], 4 + i, 0);
        g0->addWidget(s, 4 + i, 1);
        g0->addWidget(e, 4 + i, 2);
    }
}

namespace {
// An angle's label and its box.
void CreateAngle(QWidget* page, QLabel*& label, const char* name, const QString& caption,
                 QLineEdit*& box, const char* boxName, bool buddies) {
    // Label and box come in as references to pointers, so these assignments fill the caller's
    // LightPages members directly.
    label = Label(page, name, caption);
    box = Edit(page, QStringLiteral("0.00"));
    box->setObjectName(QString::fromLatin1(boxName));
    if (buddies)
        label->setBuddy(box);
}
} // namespace

void CreatePlacePage(LightPages& c, bool buddies) {
    QWidget* p1 = &c.PagePicture1(1);
    auto* g1 = new QGridLayout(p1);
    c.LocationLabel = Label(p1, "LocationLabel", QStringLiteral("位置:"));
    g1->addWidget(c.LocationLabel, 0, 0);
    const char16_t* xyz[3] = {u"&X:", u"&Y:", u"&Z:"};
    for (int16_t i = 0; i < 3; ++i) {
        auto* l = new QLabel(QString::fromUtf16(xyz[i]), p1);
        c.XYZLabel.Add(i, l);
        auto* e = Edit(p1, QStringLiteral("0.00"));
        c.XYZValue.Add(i, e);
        l->setBuddy(e);
        g1->addWidget(l, 1 + i, 0);
        g1->addWidget(e, 1 + i, 1);
    }
    CreateAngle(p1, c.DirectionLabel, "DirectionLabel", QStringLiteral("方向(&I):"),
                c.DirectionValue, "DirectionValue", buddies);
    c.DirectionPicture = Dial(p1, "DirectionPicture");
    CreateAngle(p1, c.ElevationLabel, "ElevationLabel", QStringLiteral("仰角(&J):"),
                c.ElevationValue, "ElevationValue", buddies);
    c.ElevationPicture = Dial(p1, "ElevationPicture");
    g1->addWidget(c.DirectionLabel, 0, 2);
    g1->addWidget(c.DirectionValue, 1, 2);
    // Each dial spans rows 2 and 3, beside the Y and Z boxes.
    g1->addWidget(c.DirectionPicture, 2, 2, 2, 1);
    g1->addWidget(c.ElevationLabel, 0, 3);
    g1->addWidget(c.ElevationValue, 1, 3);
    g1->addWidget(c.ElevationPicture, 2, 3, 2, 1);
    CreateAngle(p1, c.AngleLabel, "AngleLabel", QStringLiteral("角度(&T):"), c.AngleValue,
                "AngleValue", buddies);
    c.SunDirect = Button(p1, "SunDirect", QStringLiteral("太陽方向指定(&O)..."));
    g1->addWidget(c.AngleLabel, 4, 0);
    g1->addWidget(c.AngleValue, 4, 1);
    g1->addWidget(c.SunDirect, 4, 2, 1, 2);
}

// Text that is no number counts as 0 and the box keeps it, because the function returns before the
// check. A number goes through CheckLongInput with the range 0 to 360 for index 0 and 0 to 100 for
// any other index.
int32_t ReadColourBox(LightPages& c, int16_t index) {
    QLineEdit& box = c.HSVValue(index);
    if (!rt::IsNumeric(box.text()))
        return 0;
    int32_t previous = 0, minimum = 0, maximum = index == 0 ? 360 : 100;
    uint32_t owner = 0;
    return QW_MAIN::CheckLongInput(box, previous, minimum, maximum, owner);
}

// Showing also enables the rows, while hiding leaves their enabled state alone. The direction,
// elevation and angle controls are not touched.
void ShowPlaceRows(LightPages& c, bool shown) {
    c.LocationLabel->setVisible(shown);
    for (int16_t i = 0; i < 3; ++i) {
        c.XYZLabel(i).setVisible(shown);
        c.XYZValue(i).setVisible(shown);
        if (shown) {
            c.XYZLabel(i).setEnabled(true);
            c.XYZValue(i).setEnabled(true);
        }
    }
}

// Dial 1 is the elevation and dial 2 the direction, the numbering DrawDial and DialAngleAt use.
// Each lambda holds its own copy of `h`, so the caller's DialHandlers may go out of scope, but
// whatever its functions refer to has to stay alive while the dials are connected.
void ConnectDials(QWidget* owner, const LightPages& c, const QString& form, DialHandlers h) {
    for (int16_t dial : {int16_t(1), int16_t(2)}) {
        PictureBox* p = dial == 1 ? c.ElevationPicture : c.DirectionPicture;
        rt::Connect(p, &PictureBox::MouseDown, owner, form + QStringLiteral(".Dial_MouseDown"),
                    [h, dial](int16_t, int16_t, float x, float y) { h.press(dial, x, y); });
        rt::Connect(p, &PictureBox::MouseMove, owner, form + QStringLiteral(".Dial_MouseMove"),
                    [h, dial](int16_t, int16_t, float x, float y) { h.move(dial, x, y); });
        rt::Connect(p, &PictureBox::MouseUp, owner, form + QStringLiteral(".Dial_MouseUp"),
                    [h, dial](int16_t, int16_t, float, float) { h.release(dial); });
    }
}

} // namespace tessaline::lightkit
