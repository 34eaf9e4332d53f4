// The sphere, cylinder and ring dialogs: their records from the engine, the field checks with
// their ranges, the pickers normalising and drawing as the fields are left, the ratio sliders,
// Preview writing, Undo and Cancel putting the opening record back.
#include "KindDialogFixture.h"

#include "shapes/Mdl_RoundForms.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"

#include <qtforms/PictureBox.h>
#include <tltest/responders.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

using namespace tessaline;
using namespace tessaline::testing_shapes;

namespace {

class RoundDialogs : public KindDialog {
protected:
    void TearDown() override {
        CloseIfOpen<Mdl_SphereForm>();
        CloseIfOpen<Mdl_CylinderForm>();
        CloseIfOpen<Mdl_RingForm>();
        Documents::TearDown();
    }
    static SphereParameters Sphere() {
        const auto& s = CurrentSelection();
        SphereParameters p;
        Kxi_GetSphereParameter(s.ShapeModel, s.ShapeNumber, &p.VDivNum, &p.HDivNum,
                               &p.VStartAngle, &p.VEndAngle, &p.HStartAngle, &p.HEndAngle,
                               &p.Section);
        return p;
    }
    static CylinderParameters Cylinder() {
        const auto& s = CurrentSelection();
        CylinderParameters p;
        Kxi_GetCylinderParameter(s.ShapeModel, s.ShapeNumber, &p.TopRatio, &p.DivNum,
                                 &p.StartAngle, &p.EndAngle, &p.Section);
        return p;
    }
    static RingParameters Ring() {
        const auto& s = CurrentSelection();
        RingParameters p;
        Kxi_GetRingParameter(s.ShapeModel, s.ShapeNumber, &p.InnerRatio, &p.SDivNum, &p.RDivNum,
                             &p.SStartAngle, &p.SEndAngle, &p.RStartAngle, &p.REndAngle,
                             &p.Section);
        return p;
    }
};

TEST_F(RoundDialogs, TheSphereChecksItsCountsAndNormalisesItsRangesAsTheyAreLeft) {
    MakeShape(1);
    const auto& s = CurrentSelection();
    const float v0 = 0, v1 = -90, h0 = 0, h1 = 360;
    Kxi_SetSphereParameter(s.ShapeModel, s.ShapeNumber, 8, 16, &v0, &v1, &h0, &h1, 0);
    Mdl_SphereForm& f = Open<Mdl_SphereForm>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("球プロパティ"));
    EXPECT_EQ(f.CaptionLabel(8).text(), QStringLiteral("Z直径"));
    EXPECT_EQ(CurrentSelection().OpenShapeDialog, 1);
    EXPECT_EQ(f.VDivText->text(), QStringLiteral("8"));
    EXPECT_EQ(f.VRotText(1).text(), QStringLiteral("-90.00"));
    EXPECT_EQ(f.HRotText(1).text(), QStringLiteral("360.00"));
    // The angle captions by their names, each leading to its field.
    struct Caption {
        const char* name;
        const char* text;
        QLineEdit* field;
    };
    const Caption captions[] = {{"Label4(3)", "始角", &f.VRotText(0)},
                                {"Label3(2)", "終角", &f.VRotText(1)},
                                {"Label4(0)", "始角", &f.HRotText(0)},
                                {"Label3(0)", "終角", &f.HRotText(1)}};
    for (const Caption& c : captions) {
        const auto* label = f.findChild<QLabel*>(QString::fromLatin1(c.name));
        ASSERT_NE(label, nullptr) << c.name;
        EXPECT_EQ(label->text(), QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(label->buddy(), c.field) << c.name;
    }
    RunFieldCases({{f.VDivText, "1", "2", "2～50"},
                   {f.HDivText, "100", "80", "2～80"},
                   {f.VDivText, "abc", "2", "2～50"},
                   {&f.VRotText(0), "400", "90.00", "-360～360"}});
    // The end typed above the start swaps them.
    f.VRotText(0).setText(QStringLiteral("0.00"));
    Leave(f.VRotText(1), QStringLiteral("50"));
    EXPECT_EQ(f.VRotText(0).text(), QStringLiteral("50.00"));
    EXPECT_EQ(f.VRotText(1).text(), QStringLiteral("0.00"));
    Leave(f.HRotText(1), QStringLiteral("0"));
    EXPECT_EQ(f.HRotText(1).text(), QStringLiteral("360.00"));
    {
        // Leaving the horizontal count reads nothing; the next reading reports it.
        tltest::MessageBoxScript none(std::vector<int32_t>{});
        Leave(*f.HDivText, QStringLiteral("100"));
        EXPECT_EQ(none.requests().size(), 0u);
        EXPECT_EQ(f.HDivText->text(), QStringLiteral("100"));
    }
    tltest::MessageBoxScript boxes({1});
    f.SectTypeOption(1).click();
    EXPECT_EQ(f.VRot.Segments().size(), 2u + 2u) << "with cut faces: two horizontal lines";
    f.PreviewCmd->click();
    EXPECT_EQ(boxes.requests().size(), 1u);
    const SphereParameters e = Sphere();
    EXPECT_EQ(e.VDivNum, 2);
    EXPECT_EQ(e.HDivNum, 80);
    EXPECT_FLOAT_EQ(e.VStartAngle, 50);
    EXPECT_FLOAT_EQ(e.VEndAngle, 0);
    EXPECT_FLOAT_EQ(e.HEndAngle, 360);
    EXPECT_EQ(e.Section, 1);
    // Undo shows the opening record; Cancel writes it back.
    f.RestoreCmd->click();
    EXPECT_EQ(f.VDivText->text(), QStringLiteral("8"));
    EXPECT_TRUE(f.SectTypeOption(0).isChecked());
    EXPECT_EQ(Sphere().VDivNum, 2) << "the Undo button writes nothing";
    f.CancelCmd->click();
    EXPECT_EQ(Sphere().VDivNum, 8);
    EXPECT_FLOAT_EQ(Sphere().VStartAngle, 0);
    EXPECT_EQ(Sphere().Section, 0);
}

TEST_F(RoundDialogs, TheCylinderRatioFollowsItsSliderAndItsFieldsAreChecked) {
    MakeShape(3);
    Mdl_CylinderForm& f = Open<Mdl_CylinderForm>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("円柱/円錐プロパティ"));
    EXPECT_EQ(f.RadiusValue->text(), QStringLiteral("100"));
    f.RadiusSlider->setValue(40);
    EXPECT_EQ(f.RadiusValue->text(), QStringLiteral("40"));
    EXPECT_FLOAT_EQ(f.Working().TopRatio, 0.4f);
    RunFieldCases({{f.RadiusValue, "150", "100", "0～100"},
                   {f.RadiusValue, "33.3", "33", ""},
                   {f.RadiusValue, "-5", "0", "0～100"},
                   {f.DivText, "2", "3", "3～80"},
                   {f.DivText, "81", "80", "3～80"}});
    EXPECT_EQ(f.RadiusSlider->value(), 0);
    Leave(f.HRotText(0), QStringLiteral("90"));
    Leave(f.HRotText(1), QStringLiteral("270"));
    f.SectTypeOption(1).click();
    // A half turn on the left with radius lines to the top and the bottom.
    ASSERT_EQ(f.HRot.Segments().size(), 80u + 2u);
    EXPECT_EQ(f.HRot.Segments().front().p2(), QPointF(24, 2));
    EXPECT_EQ(f.HRot.Segments().back().p1(), QPointF(24, 46));
    f.PreviewCmd->click();
    const CylinderParameters e = Cylinder();
    EXPECT_FLOAT_EQ(e.TopRatio, 0);
    EXPECT_EQ(e.DivNum, 80);
    EXPECT_FLOAT_EQ(e.StartAngle, 90);
    EXPECT_FLOAT_EQ(e.EndAngle, 270);
    EXPECT_EQ(e.Section, 1);
    f.OKCmd->click();
    EXPECT_EQ(Mdl_CylinderForm::InstanceIfLoaded(), nullptr);
    EXPECT_EQ(Cylinder().DivNum, 80);
}

TEST_F(RoundDialogs, TheCylinderShowsItsRatioAsASingleAndMovesItsSliderAfterTheText) {
    MakeShape(3);
    const auto& s = CurrentSelection();
    const float start = 0, end = 360;
    struct Case {
        float ratio;
        const char* text; // the percent as the field shows it
        int slider;       // the percent rounded half to even
    };
    const Case cases[] = {{0.5f, "50", 50},
                          {1.0f / 3, "33.33334", 33},
                          {0.125f, "12.5", 12},
                          {0.875f, "87.5", 88},
                          {1e-7f, "1E-05", 0}};
    for (const Case& c : cases) {
        Kxi_SetCylinderParameter(s.ShapeModel, s.ShapeNumber, &c.ratio, 16, &start, &end, 1);
        // What the field and the events switch hold when the slider and the option move.
        QString textAtSlider;
        int eventsAtSlider = -1, eventsAtOption = -1;
        QObject watch;
        Mdl_CylinderForm& f = Open<Mdl_CylinderForm>();
        EXPECT_EQ(f.RadiusValue->text(), QString::fromLatin1(c.text)) << c.text;
        EXPECT_EQ(f.RadiusSlider->value(), c.slider) << c.text;
        EXPECT_TRUE(f.SectTypeOption(1).isChecked()) << c.text;
        // Undo's refill moves both again, from a state the test sets apart.
        f.RadiusValue->setText(QStringLiteral("7"));
        f.SectTypeOption(0).setChecked(true);
        QW_UICTL::SetControlEventsEnabled(false);
        f.RadiusSlider->setValue(c.slider == 1 ? 2 : 1);
        QW_UICTL::SetControlEventsEnabled(true);
        QObject::connect(f.RadiusSlider, &QSlider::valueChanged, &watch, [&] {
            textAtSlider = f.RadiusValue->text();
            eventsAtSlider = Ui().ControlEventsEnabled;
        });
        QObject::connect(&f.SectTypeOption(1), &QRadioButton::toggled, &watch,
                         [&] { eventsAtOption = Ui().ControlEventsEnabled; });
        f.RestoreCmd->click();
        EXPECT_EQ(textAtSlider, QString::fromLatin1(c.text)) << "the text comes first: " << c.text;
        EXPECT_EQ(eventsAtSlider, 0) << c.text;
        EXPECT_EQ(eventsAtOption, 0) << c.text;
        EXPECT_EQ(f.RadiusSlider->value(), c.slider) << c.text;
        EXPECT_NE(Ui().ControlEventsEnabled, 0) << c.text;
        f.CloseWindow();
    }
}

TEST_F(RoundDialogs, TheRingKeepsItsTwoRangesApartAndCancelWritesTheRecordBack) {
    MakeShape(5);
    const RingParameters before = Ring();
    Mdl_RingForm& f = Open<Mdl_RingForm>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("輪プロパティ"));
    RunFieldCases({{f.SDivText, "2", "3", "3～40"},
                   {f.SDivText, "50", "40", "3～40"},
                   {f.RDivText, "50", "50", ""}});
    f.RadiusSlider->setValue(25);
    EXPECT_FLOAT_EQ(f.Working().InnerRatio, 0.25f);
    Leave(f.RRotText(0), QStringLiteral("0"));
    Leave(f.RRotText(1), QStringLiteral("0"));
    EXPECT_EQ(f.RRotText(1).text(), QStringLiteral("360.00"));
    Leave(f.SRotText(0), QStringLiteral("0"));
    Leave(f.SRotText(1), QStringLiteral("180"));
    f.SectTypeOption(1).click();
    EXPECT_EQ(f.SRot.Segments().back(), QLineF(2, 24, 46, 24)) << "closed by its diameter";
    EXPECT_EQ(f.RRot.Segments().size(), 50u) << "the rotation picker has no cut lines";
    // A drag in the section picture moves the section's fields only.
    PictureBox* pic = f.SRot.Picture();
    const QPointF at(24 + 20 * std::cos(M_PI / 3), 24 - 20 * std::sin(M_PI / 3));
    QMouseEvent press(QEvent::MouseButtonPress, at, pic->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pic, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, pic->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pic, &release);
    EXPECT_EQ(f.SRotText(0).text(), QStringLiteral("60.00"));
    EXPECT_EQ(f.RRotText(0).text(), QStringLiteral("0.00"));
    f.PreviewCmd->click();
    RingParameters e = Ring();
    EXPECT_EQ(e.SDivNum, 40);
    EXPECT_EQ(e.RDivNum, 50);
    EXPECT_FLOAT_EQ(e.SStartAngle, 60);
    EXPECT_FLOAT_EQ(e.SEndAngle, 180);
    EXPECT_FLOAT_EQ(e.InnerRatio, 0.25f);
    f.CancelCmd->click();
    e = Ring();
    EXPECT_EQ(e.SDivNum, before.SDivNum);
    EXPECT_EQ(e.RDivNum, before.RDivNum);
    EXPECT_FLOAT_EQ(e.SStartAngle, before.SStartAngle);
    EXPECT_FLOAT_EQ(e.InnerRatio, before.InnerRatio);
    EXPECT_EQ(e.Section, before.Section);
}

// A value typed into a field of the sphere or the ring and thrown away by Esc or by the title
// bar's close box is not checked on the way out, and the shape keeps its opening record.
TEST_F(RoundDialogs, EscAndTheCloseBoxThrowATypedCountAwayUnchecked) {
    const struct {
        const char* how;
        int32_t kind;
        bool escape;
        const char* typed;
    } cases[] = {{"sphere, Esc", 1, true, "abc"},
                 {"sphere, close box", 1, false, "1"},
                 {"ring, Esc", 5, true, "2"},
                 {"ring, close box", 5, false, "abc"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        MakeShape(c.kind);
        const int32_t divisions = c.kind == 1 ? Sphere().VDivNum : Ring().SDivNum;
        Mdl_ShapeForm* f = nullptr;
        QLineEdit* field = nullptr;
        if (c.kind == 1) {
            Mdl_SphereForm& sphere = Open<Mdl_SphereForm>();
            f = &sphere;
            field = sphere.VDivText;
        } else {
            Mdl_RingForm& ring = Open<Mdl_RingForm>();
            f = &ring;
            field = ring.SDivText;
        }
        QApplication::setActiveWindow(f);
        field->setFocus();
        ASSERT_EQ(f->focusWidget(), field);
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        tltest::MessageBoxScript boxes({1, 1});
        if (c.escape)
            QTest::keyClick(field, Qt::Key_Escape);
        else
            f->close();
        QApplication::processEvents();
        EXPECT_TRUE(boxes.requests().empty())
            << (boxes.requests().empty() ? std::string() : boxes.requests().front().text);
        EXPECT_EQ(CurrentSelection().OpenShapeDialog, -1);
        EXPECT_EQ(c.kind == 1 ? Sphere().VDivNum : Ring().SDivNum, divisions);
    }
}

} // namespace
