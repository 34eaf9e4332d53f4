// The first two pages that the light dialog and the part light dialog show alike (kind and
// colour; place and direction), checked control by control on either dialog, with the two
// ways the dialogs differ: tick marks on the colour sliders, and labels of the direction,
// elevation and angle boxes that lead to their boxes.
#pragma once

#include <qtforms/PictureBox.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStringList>
#include <QTabBar>

#include <gtest/gtest.h>

#include <cstdint>

namespace tessaline::testing {

// A light's location in each display unit: the light kept at x = 1200 mm shows shownX, and
// typedZ in the unit keeps keptZ millimetres.
struct LocationInUnit {
    int32_t unit;
    const char* format;
    float step;
    const char* shownX;
    const char* typedZ;
    float keptZ;
};
inline constexpr LocationInUnit kLocationsInUnits[] = {
    {0, "####0.0", 0.1f, "1200.0", "2500", 2500},     // mm
    {1, "####0.00", 0.01f, "120.00", "250", 2500},    // cm
    {2, "####0.0000", 0.0001f, "1.2000", "2.5", 2500}, // m
    {3, "####0.00", 0.01f, "47.24", "100", 2540}};    // inch

// The object names of the page's controls in the order Tab walks them: the window's focus chain
// from the page on, the controls of the page that Tab stops at.
inline QStringList ControlsInOrder(const QWidget& page) {
    QStringList names;
    const QWidget* w = &page;
    while ((w = w->nextInFocusChain()) != &page)
        if (page.isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            names << w->objectName();
    return names;
}

// Ambient levels, the text an ambient box shows for each (the level times 100 in the run time's
// general number form) and the whole number its slider takes.
struct AmbientShown {
    float level;
    const char* shown;
    int slider;
};
inline constexpr AmbientShown kAmbientShown[] = {
    {0.431f, "43.1", 43}, {1.0f, "100", 100}, {1e-7f, "1E-05", 0}};

template <class Dialog> void ExpectLightPages(Dialog& d, bool tickMarks, bool buddies) {
    ASSERT_EQ(d.Lit_Tab->count(), 3);
    EXPECT_EQ(d.Lit_Tab->objectName(), QStringLiteral("Lit_Tab"));
    EXPECT_EQ(d.Lit_Tab->tabText(0), QStringLiteral("明るさ・色"));
    EXPECT_EQ(d.Lit_Tab->tabText(1), QStringLiteral("位置・方向"));
    EXPECT_EQ(d.Lit_Tab->tabText(2), QStringLiteral("他"));
    EXPECT_EQ(d.PagePicture1(1).objectName(), QStringLiteral("PagePicture1(1)"));

    EXPECT_EQ(ControlsInOrder(d.PagePicture1(0)),
              QStringList({"LightType", "colorRect", "RefCmd", "HSVSlider(0)", "HSVValue(0)",
                           "HSVSlider(1)", "HSVValue(1)", "HSVSlider(2)", "HSVValue(2)",
                           "HSVSlider(3)", "HSVValue(3)"}));
    EXPECT_EQ(ControlsInOrder(d.PagePicture1(1)),
              QStringList({"XYZValue(0)", "XYZValue(1)", "XYZValue(2)", "DirectionValue",
                           "DirectionPicture", "ElevationValue", "ElevationPicture", "AngleValue",
                           "SunDirect"}));

    // Each label's text and the control its access key leads to.
    struct Row {
        QLabel* label;
        const char* text;
        QWidget* buddy;
    };
    QWidget* const none = nullptr;
    const Row rows[] = {
        {d.TypeLabel, "種類(&K):", d.LightType},
        {d.ColorLabel, "光の色:", none},
        {d.Label4, "色相(&H):", &d.HSVValue(0)},
        {d.Label5, "彩度(&S):", &d.HSVValue(1)},
        {d.Label3, "明るさ(&V):", &d.HSVValue(2)},
        {d.AmbientLabel, "環境光(&E):", &d.HSVValue(3)},
        {d.LocationLabel, "位置:", none},
        {&d.XYZLabel(0), "&X:", &d.XYZValue(0)},
        {&d.XYZLabel(1), "&Y:", &d.XYZValue(1)},
        {&d.XYZLabel(2), "&Z:", &d.XYZValue(2)},
        {d.DirectionLabel, "方向(&I):", buddies ? d.DirectionValue : none},
        {d.ElevationLabel, "仰角(&J):", buddies ? d.ElevationValue : none},
        {d.AngleLabel, "角度(&T):", buddies ? d.AngleValue : none},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.label->text(), QString::fromUtf8(row.text))
            << row.label->objectName().toStdString();
        EXPECT_EQ(row.label->buddy(), row.buddy) << row.label->objectName().toStdString();
    }
    EXPECT_EQ(d.RefCmd->text(), QStringLiteral("ﾊﾟﾚｯﾄ(&C)..."));
    EXPECT_EQ(d.SunDirect->text(), QStringLiteral("太陽方向指定(&O)..."));
    EXPECT_FALSE(d.RefCmd->autoDefault());
    EXPECT_EQ(d.colorRect->size(), QSize(48, 19));
    for (PictureBox* dial : {d.DirectionPicture, d.ElevationPicture})
        EXPECT_EQ(dial->size(), QSize(47, 47)) << dial->objectName().toStdString();
    for (QLineEdit* box : {&d.HSVValue(0), &d.XYZValue(2), d.DirectionValue, d.AngleValue})
        EXPECT_EQ(box->maximumWidth(), 70) << box->objectName().toStdString();

    // The sliders: hue to 360, the others to 100, ticks (where there are any) every tenth.
    for (int16_t i = 0; i < 4; ++i) {
        const QSlider& s = d.HSVSlider(i);
        EXPECT_EQ(s.orientation(), Qt::Horizontal);
        EXPECT_EQ(s.minimum(), 0);
        EXPECT_EQ(s.maximum(), i == 0 ? 360 : 100) << i;
        EXPECT_EQ(s.tickInterval(), tickMarks ? (i == 0 ? 36 : 10) : 0) << i;
        EXPECT_EQ(s.tickPosition(), tickMarks ? QSlider::TicksBelow : QSlider::NoTicks) << i;
    }
}

} // namespace tessaline::testing
