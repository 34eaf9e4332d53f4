// The sphere, cylinder and ring dialogs: their records from and to the engine, their fields and
// the angle range pickers the fields drive.
#include "shapes/Mdl_RoundForms.h"

#include "parts/CurrentSelection.h"
#include "shell/qw_main/input_checks.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt.h>
#include <qtforms/rt_format.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

namespace tessaline {

namespace {
const QString kAngleFormat = QStringLiteral("####0.00");

// The label is stored in the array under the given index and belongs to the Qt parent. Its
// position is set after it has been added.
QLabel* AddLabel(ControlArray<QLabel>& labels, int16_t index, const char* caption, QRect at,
                 QWidget* parent) {
    auto* label = labels.Add(index, new QLabel(QString::fromUtf8(caption), parent));
    label->setGeometry(at);
    return label;
}

// Wraps the checked input for the counts of all three dialogs. The owner value is needed for the
// call and is not used afterwards.
int32_t ReadCount(QLineEdit& box, int32_t previous, int32_t lo, int32_t hi) {
    uint32_t owner = 0;
    return QW_MAIN::CheckLongInput(box, previous, lo, hi, owner);
}

void ShowAngle(QLineEdit& box, float value) {
    box.setText(rt::Format(value, kAngleFormat));
}

// A section option chosen from code, without its click step.
void SelectQuietly(ControlArray<QRadioButton>& options, int32_t section) {
    // The cylinder and ring click handlers look at this switch before drawing. It must be turned
    // on again, or later clicks would draw nothing. It ends on whatever it was before, so this
    // call does not belong inside another span with events off.
    QW_UICTL::SetControlEventsEnabled(false);
    options(section == 1 ? 1 : 0).setChecked(true);
    QW_UICTL::SetControlEventsEnabled(true);
}
} // namespace

// ---- sphere ----

Mdl_SphereForm::Mdl_SphereForm()
    : Mdl_ShapeForm(QStringLiteral("Mdl_SphereForm"), QStringLiteral("球プロパティ"), 1,
                    {"X直径", "Y直径", "Z直径"}, true),
      SectTypeOption(QStringLiteral("SectTypeOption")), TypeLabel(QStringLiteral("TypeLabel")),
      DivLabel(QStringLiteral("DivLabel")), Label4(QStringLiteral("Label4")),
      Label3(QStringLiteral("Label3")), VRotText(QStringLiteral("VRotText")),
      HRotText(QStringLiteral("HRotText")) {}

void Mdl_SphereForm::CreateKindControls() {
    setFixedHeight(5000 / rt::TwipsPerPixel);
    // The section options come first because both angle ranges below take the address of option 1.
    SectTypeFrame = AddSectionOptions(SectTypeOption, Twips(120, 2850, 2100, 600));
    const char* types[2] = {"縦断面", "横断面"};
    // Holds the addresses of the two members, so one loop can fill both: pass 0 creates VDivText
    // and pass 1 HDivText.
    QLineEdit** divs[2] = {&VDivText, &HDivText};
    const char* divNames[2] = {"VDivText", "HDivText"};
    for (int16_t g = 0; g < 2; ++g) {
        // The two groups start at 120 and 3320, the same left edges as the angle ranges below
        // them.
        const int left = 120 + g * 3200;
        AddLabel(TypeLabel, g, types[g], Twips(left, 3630, 800, 270), this);
        *divs[g] = AddField(QString::fromLatin1(divNames[g]), Twips(left + 900, 3600, 700, 300));
        AddLabel(DivLabel, g, "分割", Twips(left + 1700, 3630, 600, 270), this);
    }
    // Both ranges put their labels into the shared arrays Label4 and Label3, so their indices must
    // differ: 3 and 2 here, 0 and 0 for the horizontal range. The count field is handed over too,
    // so it has to be built before.
    AddAngleRange(VRotText, Label4, 3, Label3, 2, VRot, QStringLiteral("VRotPicture"), VDivText,
                  &SectTypeOption(1), 120, 4050);
    AddAngleRange(HRotText, Label4, 0, Label3, 0, HRot, QStringLiteral("HRotPicture"), HDivText,
                  &SectTypeOption(1), 3320, 4050);
    // Each picker calls back into the dialog to normalise its own range and to draw its own
    // picture. Crossing the two would change the wrong fields.
    VRot.Route([this] { NormalizeVRange(); }, [this] { DrawVRotPicture(); });
    HRot.Route([this] { NormalizeHRange(); }, [this] { DrawHRotPicture(); });
    for (int16_t i = 0; i < 2; ++i)
        rt::Connect(&SectTypeOption(i), &QRadioButton::clicked, this,
                    QStringLiteral("Mdl_SphereForm.SectTypeOption_Click"), [this] {
                        // The option applies to both ranges, so one click draws both pictures.
                        DrawVRotPicture();
                        DrawHRotPicture();
                    });
}

void Mdl_SphereForm::LoadSphereParameter() {
    const auto& s = CurrentSelection();
    auto& w = working_;
    // The engine fills working_ directly. The argument order is counts, vertical angles,
    // horizontal angles, section; the start comes before the end in each pair.
    Kxi_GetSphereParameter(s.ShapeModel, s.ShapeNumber, &w.VDivNum, &w.HDivNum, &w.VStartAngle,
                           &w.VEndAngle, &w.HStartAngle, &w.HEndAngle, &w.Section);
    // Kept at once, before any field is read, so the backup is the state the engine reported.
    KeepSphereBackup();
}

void Mdl_SphereForm::WriteSphereParameter() {
    const auto& s = CurrentSelection();
    const auto& w = working_;
    // The angles are passed by address and the counts and the option by value, unlike the load,
    // where everything goes by address.
    Kxi_SetSphereParameter(s.ShapeModel, s.ShapeNumber, w.VDivNum, w.HDivNum, &w.VStartAngle,
                           &w.VEndAngle, &w.HStartAngle, &w.HEndAngle, w.Section);
}

void Mdl_SphereForm::FillKindFields() {
    // Shows working_ as it stands. ReadKindFields makes the opposite trip, so a value added to one
    // needs its line in the other.
    VDivText->setText(QString::number(working_.VDivNum));
    HDivText->setText(QString::number(working_.HDivNum));
    ShowAngle(VRotText(0), working_.VStartAngle);
    ShowAngle(VRotText(1), working_.VEndAngle);
    ShowAngle(HRotText(0), working_.HStartAngle);
    ShowAngle(HRotText(1), working_.HEndAngle);
    // Checking an option from code does not emit clicked, so this line draws no picture.
    SectTypeOption(working_.Section == 1 ? 1 : 0).setChecked(true);
    // The horizontal picture is drawn by its paint; the refill changes no horizontal range
    // but Undo's, which draws it then.
    DrawVRotPicture();
}

void Mdl_SphereForm::ReadKindFields() {
    auto& w = working_;
    // The bounds differ: 2 to 50 vertically and 2 to 80 horizontally. The present value goes along
    // with each check.
    w.VDivNum = ReadCount(*VDivText, w.VDivNum, 2, 50);
    w.HDivNum = ReadCount(*HDivText, w.HDivNum, 2, 80);
    // The present angle is passed with each field, and the result replaces it.
    w.VStartAngle = ReadAngleField(VRotText(0), w.VStartAngle);
    w.VEndAngle = ReadAngleField(VRotText(1), w.VEndAngle);
    w.HStartAngle = ReadAngleField(HRotText(0), w.HStartAngle);
    w.HEndAngle = ReadAngleField(HRotText(1), w.HEndAngle);
    w.Section = SectTypeOption(0).isChecked() ? 0 : 1;
}

void Mdl_SphereForm::FieldCommitted(QLineEdit* box, bool enter) {
    if (box == HDivText) {
        // This count is read on Enter only; leaving it waits for the next reading.
        if (!enter)
            return;
        // Reads all the fields, not just the count, so the picture is drawn from a complete set of
        // values.
        ReadFields();
        DrawHRotPicture();
    } else if (!CommitRangeField(box, VDivText, VRotText, VRot) &&
               !CommitRangeField(box, nullptr, HRotText, HRot)) {
        Mdl_ShapeForm::FieldCommitted(box, enter);
    }
}

// Undo can change both ranges, while FillKindFields draws the vertical picture alone. The
// horizontal one is drawn here.
void Mdl_SphereForm::KindRestored() {
    DrawVRotPicture();
    DrawHRotPicture();
}

void Mdl_SphereForm::BeforeNewShapeDelete() {
    Kxi_SetHandleControlSW(7, 7, 7);
}

// ---- cylinder and cone ----

Mdl_CylinderForm::Mdl_CylinderForm()
    : Mdl_ShapeForm(QStringLiteral("Mdl_CylinderForm"), QStringLiteral("円柱/円錐プロパティ"), 3,
                    {"X直径", "Y直径", "高さ"}, true),
      Label1(QStringLiteral("Label1")), HRotText(QStringLiteral("HRotText")),
      SectTypeOption(QStringLiteral("SectTypeOption")) {}

void Mdl_CylinderForm::CreateKindControls() {
    setFixedHeight(4500 / rt::TwipsPerPixel);
    AddLabel(CaptionLabel, 10, "上面半径比率", Twips(120, 2880, 1300, 270), this);
    RadiusValue = AddField(QStringLiteral("RadiusValue"), Twips(3950, 2850, 900, 300));
    // The slider takes the percent field as an argument, so the field is created on the line
    // before.
    RadiusSlider = AddRatioSlider(*RadiusValue, Twips(1450, 2850, 2400, 300));
    AddLabel(CaptionLabel, 9, "％", Twips(4900, 2880, 300, 270), this);
    DivLabel = new QLabel(QStringLiteral("分割数"), this);
    DivLabel->setObjectName(QStringLiteral("DivLabel"));
    DivLabel->setGeometry(Twips(120, 3430, 760, 270));
    DivText = AddField(QStringLiteral("DivText"), Twips(900, 3400, 700, 300));
    SectTypeFrame = AddSectionOptions(SectTypeOption, Twips(4300, 3400, 2100, 600));
    // Both captions of the range live in Label1, under 0 and 1. The count field and the section
    // option must already exist.
    AddAngleRange(HRotText, Label1, 0, Label1, 1, HRot, QStringLiteral("HRotPicture"), DivText,
                  &SectTypeOption(1), 1750, 3400);
    HRot.Route([this] { NormalizeHRange(); }, [this] { DrawHRotPicture(); });
    for (int16_t i = 0; i < 2; ++i)
        rt::Connect(&SectTypeOption(i), &QRadioButton::clicked, this,
                    QStringLiteral("Mdl_CylinderForm.SectTypeOption_Click"), [this] {
                        // While control events are off the click step does nothing, so a value set
                        // from code causes no extra drawing.
                        if (Ui().ControlEventsEnabled != 0)
                            DrawHRotPicture();
                    });
}

void Mdl_CylinderForm::LoadCylinderParameter() {
    const auto& s = CurrentSelection();
    auto& w = working_;
    // The ratio comes first, then the count, the two angles and the option. Each lands in working_
    // by address.
    Kxi_GetCylinderParameter(s.ShapeModel, s.ShapeNumber, &w.TopRatio, &w.DivNum, &w.StartAngle,
                             &w.EndAngle, &w.Section);
    // From here on Undo has the loaded values to return to, whatever is typed later.
    KeepCylinderBackup();
}

void Mdl_CylinderForm::WriteCylinderParameter() {
    const auto& s = CurrentSelection();
    const auto& w = working_;
    // The ratio and the angles go by address, the count and the option by value.
    Kxi_SetCylinderParameter(s.ShapeModel, s.ShapeNumber, &w.TopRatio, w.DivNum, &w.StartAngle,
                             &w.EndAngle, w.Section);
}

void Mdl_CylinderForm::FillKindFields() {
    DivText->setText(QString::number(working_.DivNum));
    ShowAngle(HRotText(0), working_.StartAngle);
    ShowAngle(HRotText(1), working_.EndAngle);
    // The percent text first; the slider and the option follow it without their change steps.
    RadiusValue->setText(RatioPercentText(working_.TopRatio));
    QW_UICTL::SetControlEventsEnabled(false);
    // The slider position is derived from the stored ratio, not from the text just set. The switch
    // goes on again before SelectQuietly runs, as that call has its own off and on.
    RadiusSlider->setValue(RatioSliderValue(working_.TopRatio));
    QW_UICTL::SetControlEventsEnabled(true);
    SelectQuietly(SectTypeOption, working_.Section);
    // Drawn once at the end, when the count, the angles and the option are all in place.
    DrawHRotPicture();
}

void Mdl_CylinderForm::ReadKindFields() {
    auto& w = working_;
    w.TopRatio = ReadRatioField(*RadiusValue, *RadiusSlider, w.TopRatio);
    // The lower bound is 3 here, while the sphere's counts go down to 2.
    w.DivNum = ReadCount(*DivText, w.DivNum, 3, 80);
    w.StartAngle = ReadAngleField(HRotText(0), w.StartAngle);
    w.EndAngle = ReadAngleField(HRotText(1), w.EndAngle);
    w.Section = SectTypeOption(0).isChecked() ? 0 : 1;
}

void Mdl_CylinderForm::FieldCommitted(QLineEdit* box, bool enter) {
    // The range picker gets the first chance at the box. When it answers false, the commit goes on
    // to the base dialog.
    if (!CommitRangeField(box, DivText, HRotText, HRot))
        Mdl_ShapeForm::FieldCommitted(box, enter);
}

// ---- ring ----

Mdl_RingForm::Mdl_RingForm()
    : Mdl_ShapeForm(QStringLiteral("Mdl_RingForm"), QStringLiteral("輪プロパティ"), 5,
                    {"X直径", "Y直径", "高さ"}, true),
      TypeLabel(QStringLiteral("TypeLabel")), DivLabel(QStringLiteral("DivLabel")),
      Label1(QStringLiteral("Label1")), SRotText(QStringLiteral("SRotText")),
      RRotText(QStringLiteral("RRotText")), SectTypeOption(QStringLiteral("SectTypeOption")) {}

void Mdl_RingForm::CreateKindControls() {
    setFixedSize(8800 / rt::TwipsPerPixel, 5000 / rt::TwipsPerPixel);
    AddLabel(CaptionLabel, 10, "内径比率", Twips(120, 2880, 1300, 270), this);
    RadiusValue = AddField(QStringLiteral("RadiusValue"), Twips(3950, 2850, 900, 300));
    RadiusSlider = AddRatioSlider(*RadiusValue, Twips(1450, 2850, 2400, 300));
    AddLabel(CaptionLabel, 9, "％", Twips(4900, 2880, 300, 270), this);
    // Built before the two angle ranges, which both refer to option 1.
    SectTypeFrame = AddSectionOptions(SectTypeOption, Twips(6500, 3400, 2100, 600));
    const char* types[2] = {"断面方向", "回転方向"};
    // The loop fills the two count members through these addresses, the section direction first
    // and the rotation second.
    QLineEdit** divs[2] = {&SDivText, &RDivText};
    const char* divNames[2] = {"SDivText", "RDivText"};
    for (int16_t g = 0; g < 2; ++g) {
        const int left = 120 + g * 3200;
        AddLabel(TypeLabel, g, types[g], Twips(left, 3430, 900, 270), this);
        *divs[g] = AddField(QString::fromLatin1(divNames[g]), Twips(left + 1000, 3400, 700, 300));
        AddLabel(DivLabel, g, "分割", Twips(left + 1800, 3430, 600, 270), this);
    }
    // One label array serves both ranges: 0 and 1 belong to the section range, 3 and 2 to the
    // rotation range. Using an index twice would make two captions compete for one place.
    AddAngleRange(SRotText, Label1, 0, Label1, 1, SRot, QStringLiteral("SRotPicture"), SDivText,
                  &SectTypeOption(1), 120, 3900);
    AddAngleRange(RRotText, Label1, 3, Label1, 2, RRot, QStringLiteral("RRotPicture"), RDivText,
                  &SectTypeOption(1), 3320, 3900);
    // Each picker is tied to its own pair of callbacks, so normalising one range leaves the other
    // as it is.
    SRot.Route([this] { NormalizeSRange(); }, [this] { DrawSRotPicture(); });
    RRot.Route([this] { NormalizeRRange(); }, [this] { DrawRRotPicture(); });
    for (int16_t i = 0; i < 2; ++i)
        rt::Connect(&SectTypeOption(i), &QRadioButton::clicked, this,
                    QStringLiteral("Mdl_RingForm.SectTypeOption_Click"), [this] {
                        // Leaves early while code is setting values, as SelectQuietly does during
                        // a refill.
                        if (Ui().ControlEventsEnabled == 0)
                            return;
                        DrawSRotPicture();
                        DrawRRotPicture();
                    });
}

void Mdl_RingForm::LoadRingParameter() {
    const auto& s = CurrentSelection();
    auto& w = working_;
    // The ratio comes first, the two counts next, then the section angles, the rotation angles and
    // the option. The write below keeps the same order.
    Kxi_GetRingParameter(s.ShapeModel, s.ShapeNumber, &w.InnerRatio, &w.SDivNum, &w.RDivNum,
                         &w.SStartAngle, &w.SEndAngle, &w.RStartAngle, &w.REndAngle, &w.Section);
    KeepRingBackup();
}

void Mdl_RingForm::WriteRingParameter() {
    // Sends working_ as it is, without reading the fields, so typed values count only after
    // ReadKindFields has run.
    const auto& s = CurrentSelection();
    const auto& w = working_;
    Kxi_SetRingParameter(s.ShapeModel, s.ShapeNumber, &w.InnerRatio, w.SDivNum, w.RDivNum,
                         &w.SStartAngle, &w.SEndAngle, &w.RStartAngle, &w.REndAngle, w.Section);
}

void Mdl_RingForm::FillKindFields() {
    FillRatioField(*RadiusValue, *RadiusSlider, working_.InnerRatio);
    // Set quietly and before the angles are filled in. A click step at this point would draw the
    // pictures with the previous angles still in the fields.
    SelectQuietly(SectTypeOption, working_.Section);
    SDivText->setText(QString::number(working_.SDivNum));
    RDivText->setText(QString::number(working_.RDivNum));
    ShowAngle(SRotText(0), working_.SStartAngle);
    ShowAngle(SRotText(1), working_.SEndAngle);
    ShowAngle(RRotText(0), working_.RStartAngle);
    ShowAngle(RRotText(1), working_.REndAngle);
    // The rotation picture is drawn by its paint, and again after Undo.
    DrawSRotPicture();
}

void Mdl_RingForm::ReadKindFields() {
    auto& w = working_;
    // Reads the ratio from its field and slider together, with the present value passed along.
    w.InnerRatio = ReadRatioField(*RadiusValue, *RadiusSlider, w.InnerRatio);
    // The section takes 3 to 40 divisions, the rotation 3 to 80.
    w.SDivNum = ReadCount(*SDivText, w.SDivNum, 3, 40);
    w.RDivNum = ReadCount(*RDivText, w.RDivNum, 3, 80);
    w.SStartAngle = ReadAngleField(SRotText(0), w.SStartAngle);
    w.SEndAngle = ReadAngleField(SRotText(1), w.SEndAngle);
    w.RStartAngle = ReadAngleField(RRotText(0), w.RStartAngle);
    w.REndAngle = ReadAngleField(RRotText(1), w.REndAngle);
    w.Section = SectTypeOption(0).isChecked() ? 0 : 1;
}

void Mdl_RingForm::FieldCommitted(QLineEdit* box, bool enter) {
    // The ranges are asked in turn, and the first that claims the box ends the search. With a size
    // field both answer false, and the base dialog takes over.
    if (!CommitRangeField(box, SDivText, SRotText, SRot) &&
        !CommitRangeField(box, RDivText, RRotText, RRot))
        Mdl_ShapeForm::FieldCommitted(box, enter);
}

void Mdl_RingForm::KindRestored() {
    // A refill draws the section picture alone, so after Undo the rotation picture would still
    // show the range from before.
    DrawRRotPicture();
    DrawSRotPicture();
}

} // namespace tessaline
