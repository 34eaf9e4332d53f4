// The solid of revolution and extrusion dialogs, and the section preview they share.
#include "shapes/Mdl_OutlineForms.h"

#include "parts/CurrentSelection.h"
#include "parts/PRT_ALOC.h"
#include "shapes/Mdl_EditForm.h"
#include "shapes/ShapesState.h"
#include "shell/qw_main/input_checks.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt.h>
#include <qtforms/rt_format.h>

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

namespace tessaline {

namespace {
// A picture control's own background: the system's button face.
constexpr int32_t kButtonFace = static_cast<int32_t>(0x8000000Fu);
// Takes Enter away from a control: on the option pair the key does nothing at all.
class SwallowEnter : public QObject {
public:
    using QObject::QObject;
    // Returning true stops the event before the watched control sees it. Everything but a press of
    // Enter passes on unchanged.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are
        // tested.
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
};
// A count the engine reports, held to what the outline can hold.
int32_t HeldCount(int32_t count) {
    // A negative count becomes 0 and one above the limit becomes the limit. The result sizes the
    // point arrays and is also the count handed to the engine, so the two agree.
    return std::clamp(count, 0, MDL_MAIN::kMaxSectionPoints);
}
// Builds a framed pair of options. Index 0 carries the first caption and index 1 the second; the
// dialogs store the index as the value, so the order of the captions matters. The second option
// sits 300 twips under the first: a firstTop of 500 gives tops of 500 and 800.
QGroupBox* OptionPair(QWidget* parent, const QString& name, const QString& caption,
                      ControlArray<QRadioButton>& options, const char* first, const char* second,
                      QRect at, int firstTop = 300) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    frame->setGeometry(at);
    const char* captions[2] = {first, second};
    // The frame is the parent of both buttons, and Qt makes radio buttons of one parent exclude
    // each other. With the dialog as parent they would join any other options placed directly on
    // it.
    for (int16_t i = 0; i < 2; ++i)
        options.Add(i, new QRadioButton(QString::fromUtf8(captions[i]), frame))
            ->setGeometry(Mdl_ShapeForm::Twips(120, firstTop + i * 300, 900, 270));
    return frame;
}
} // namespace

// ---- the preview ----

float SectionPreviewHalfSize() {
    // With no points there is no scale. Both drawing functions take 0 as nothing to draw.
    if (Shapes().SectionPointCount <= 0 || Shapes().SectionPoints.empty())
        return 0;
    // The first point gives the starting maxima, which is why the loop begins at 1 and why the
    // empty case has to leave earlier.
    float mx = std::fabs(Shapes().SectionPoints[0].x), my = std::fabs(Shapes().SectionPoints[0].y);
    for (int32_t i = 1; i < Shapes().SectionPointCount; ++i) {
        mx = std::max(mx, std::fabs(Shapes().SectionPoints[size_t(i)].x));
        my = std::max(my, std::fabs(Shapes().SectionPoints[size_t(i)].y));
    }
    // The larger extent serves both axes, so the outline keeps its proportions, and the factor
    // leaves a margin around it. Points (-2, 1) and (1, 3) give mx 2 and my 3, so s is about 3.6.
    const float s = 1.2f * (mx > my ? mx : my);
    // An s that is infinite or not a number becomes 0, so no such value reaches the pixel
    // arithmetic.
    return std::isfinite(s) ? s : 0;
}

namespace {
// A point of the section plane in the picture's pixels: the origin at the centre, y upwards.
QPointF PreviewPixel(const PictureBox& picture, float s, float x, float y) {
    // The width stands for both sides, so the picture has to be square. With s = 2 and a side of
    // 80, (0, 0) lands on (40, 40), (2, 2) on (80, 0) and (-2, -2) on (0, 80). The formula divides
    // by s, so callers must leave first when s is 0.
    const double side = picture.width();
    return {(x + s) / (2 * s) * side, (s - y) / (2 * s) * side};
}
} // namespace

void DrawSectionAxes(PictureBox& picture, float s) {
    // The clear comes before the scale test, so a section without points leaves an empty picture
    // instead of the previous outline.
    picture.Cls();
    if (s <= 0)
        return;
    // The not-XOR pen: the shades the lines take depend on the background.
    picture.SetDrawMode(PictureBox::vbNotXorPen);
    // The axes are two units wide; DrawSectionOutline sets the width back to 1 for its own lines.
    // It sets no draw mode, so it relies on the one chosen here.
    picture.SetDrawWidth(2);
    // Each axis runs from -s to s through the origin, the full breadth of the picture.
    const QPointF top = PreviewPixel(picture, s, 0, s), bottom = PreviewPixel(picture, s, 0, -s);
    const QPointF left = PreviewPixel(picture, s, -s, 0), right = PreviewPixel(picture, s, s, 0);
    picture.Line(float(top.x()), float(top.y()), float(bottom.x()), float(bottom.y()),
                 rt::RGB(240, 240, 240));
    picture.Line(float(left.x()), float(left.y()), float(right.x()), float(right.y()),
                 rt::RGB(240, 240, 240));
    picture.Refresh();
}

void DrawSectionOutline(PictureBox& picture, float s) {
    if (s <= 0)
        return;
    picture.SetDrawWidth(1);
    const auto& pts = Shapes().SectionPoints;
    // The outline is drawn as an open line: n points give n - 1 segments, and the last point is
    // not joined to the first. A single point draws nothing.
    for (int32_t i = 0; i + 1 < Shapes().SectionPointCount; ++i) {
        const QPointF a = PreviewPixel(picture, s, pts[size_t(i)].x, pts[size_t(i)].y),
                      b = PreviewPixel(picture, s, pts[size_t(i) + 1].x, pts[size_t(i) + 1].y);
        // Black under a not-XOR pen inverts what lies beneath it. Drawing the same outline twice
        // without a clear between would make it vanish again.
        picture.Line(float(a.x()), float(a.y()), float(b.x()), float(b.y()), rt::RGB(0, 0, 0));
    }
    picture.Refresh();
}

// ---- the frame of both ----

void Mdl_OutlineForm::CreateOutlineControls(QRect sectionFrame, QPoint caption, QPoint picture,
                                            QPoint edit) {
    // The section option pair has to exist before FillKindFields or ReadKindFields runs, as both
    // index it. The positions passed in are twips.
    SectTypeFrame = OptionPair(this, QStringLiteral("SectTypeFrame"), QStringLiteral("断面"),
                               SectTypeOption, "無し", "有り", Twips(sectionFrame.x(), sectionFrame.y(),
                                                                 sectionFrame.width(),
                                                                 sectionFrame.height()));
    Label2 = new QLabel(QStringLiteral("断面形状"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(Twips(caption.x(), caption.y(), 1200, 240));
    FormPicture = new PictureBox(this, QStringLiteral("FormPicture"));
    FormPicture->setObjectName(QStringLiteral("FormPicture"));
    FormPicture->setGeometry(Twips(picture.x(), picture.y(), 1200, 1200));
    FormPicture->SetBackColor(kButtonFace);
    // Each paint of the picture recomputes the scale and draws everything anew, so a changed
    // outline shows at the next paint without a separate notice.
    QObject::connect(FormPicture, &PictureBox::Paint, this, [this] { DrawPreview(); });
    EditCmd = new QPushButton(QStringLiteral("断面編集"), this);
    EditCmd->setObjectName(QStringLiteral("EditCmd"));
    EditCmd->setGeometry(Twips(edit.x(), edit.y(), 1320, 300));
    rt::Connect(EditCmd, &QPushButton::clicked, this, objectName() + QStringLiteral(".EditCmd_Click"),
                [this] { EditCmd_Click(); });
}

// The extrusion and the sweep share this arrangement. The edit button ends at 1980 twips, and the
// sweep places its path button under it at 2040, so moving the one means moving the other.
void Mdl_OutlineForm::PlacePullLayout() {
    PlaceFrame({.Name = {720, 105},
                .Lock = {3060, 120},
                .Buttons = {{{4065, 90}, {4065, 450}, {4065, 810}, {4080, 1170}}},
                .SizeLeft = 540,
                .PositionLeft = 1740,
                .RotationLeft = 3060,
                .SizeTops = {495, 855, 1215},
                .OtherTops = {495, 855, 1215}});
    CreateOutlineControls({480, 1740, 1050, 1275}, {2625, 1590}, {2625, 1860}, {4080, 1680});
}

void Mdl_OutlineForm::Mdl_SetScale() {
    // Keeps the scale for the two steps that follow. Both must use the same value, or the outline
    // would not fit the axes.
    previewHalf_ = SectionPreviewHalfSize();
}

void Mdl_OutlineForm::Mdl_SetAxis() {
    // The picture is missing until CreateOutlineControls has run, and a draw before then is
    // skipped.
    if (FormPicture)
        DrawSectionAxes(*FormPicture, previewHalf_);
}

void Mdl_OutlineForm::Mdl_WriteForm() {
    if (FormPicture)
        DrawSectionOutline(*FormPicture, previewHalf_);
}

void Mdl_OutlineForm::DrawPreview() {
    // In this order: the scale before the clear and the axes, the outline over the axes.
    Mdl_SetScale();
    // This step clears the picture, so it would wipe an outline drawn before it.
    Mdl_SetAxis();
    Mdl_WriteForm();
}

void Mdl_OutlineForm::FieldCommitted(QLineEdit* box, bool enter) {
    // The base handles the commit first, so the preview is drawn after the new value is taken. Of
    // the remaining boxes, just the three size fields lead to a redraw.
    Mdl_ShapeForm::FieldCommitted(box, enter);
    for (int16_t i = 0; i < 3; ++i)
        if (box == &SizeText(i))
            DrawPreview();
}

void Mdl_OutlineForm::EditCmd_Click() {
    BeforeSectionEdit();
    // The editor is modal, so the fields of this dialog are read after it has closed.
    Mdl_EditForm::Instance().ShowModal(this);
    // The preview takes the edited outline when this dialog is active again (Form_Activate).
    ReadFields();
}

void Mdl_OutlineForm::KeepOutline() {
    // The backup lies in the shared state, not in the dialog. Loading a shape in any of the three
    // outline dialogs replaces it, so it belongs to the one that loaded last.
    Shapes().SectionBackup = MDL_MAIN::CopySection();
}

// ---- solid of revolution ----

Mdl_RevolveForm::Mdl_RevolveForm()
    : Mdl_OutlineForm(QStringLiteral("Mdl_RevolveForm"), QStringLiteral("回転体プロパティ"), 6,
                      {"X直径", "Y直径", "高さ"}, false) {}

void Mdl_RevolveForm::CreateKindControls() {
    setFixedSize(5500 / rt::TwipsPerPixel, 3600 / rt::TwipsPerPixel);
    PlaceFrame({.Name = {705, 90},
                .Lock = {3060, 90},
                .Buttons = {{{4035, 90}, {4035, 450}, {4035, 810}, {4035, 1185}}},
                .SizeLeft = 540,
                .PositionLeft = 1725,
                .RotationLeft = 3045,
                .SizeTops = {465, 818, 1148},
                .OtherTops = {465, 810, 1155}});
    DivLabel = new QLabel(QStringLiteral("分割数"), this);
    DivLabel->setObjectName(QStringLiteral("DivLabel(1)"));
    DivLabel->setGeometry(Twips(210, 1620, 700, 240));
    DivText = AddField(QStringLiteral("DivText"), Twips(360, 1860, 555, 300));
    // The options start at 500 instead of 300 because Label1 takes the space from 240 to 480
    // inside the frame.
    RevolveSmoothingFrame =
        OptionPair(this, QStringLiteral("RevolveSmoothingFrame"), QStringLiteral("回転方向"),
                   RevolveSmoothingOption, "OFF", "ON", Twips(330, 2325, 1395, 1125), 500);
    Label1 = new QLabel(QStringLiteral("ｽﾑｰｼﾞﾝｸﾞﾌﾗｸﾞ"), RevolveSmoothingFrame);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(Twips(120, 240, 1230, 240));
    // Each filter is a child of the button it watches and is destroyed along with it.
    for (int16_t i = 0; i < 2; ++i)
        RevolveSmoothingOption(i).installEventFilter(new SwallowEnter(&RevolveSmoothingOption(i)));
    CreateOutlineControls({1830, 2325, 1050, 1125}, {3060, 1995}, {3180, 2250}, {4035, 1695});
    // Creates the two angle fields, their labels and the picture, so it has to precede the moves
    // below. The label indices 3 and 2 given here are the ones used there.
    AddAngleRange(HRotText, Label4, 3, Label3, 2, HRot, QStringLiteral("HRotPicture"), DivText,
                  nullptr, 795, 1560);
    // The range picker is given two callbacks of this dialog, one that normalises the range and
    // one that draws it.
    HRot.Route([this] { NormalizeHRange(); }, [this] { DrawHRotPicture(); });
    HRot.Picture()->move(Twips(2115, 1560, 0, 0).topLeft());
    HRotText(0).setGeometry(Twips(1395, 1560, 705, 300));
    HRotText(1).setGeometry(Twips(1395, 1965, 705, 300));
    Label4(3).setGeometry(Twips(960, 1590, 420, 270));
    Label3(2).setGeometry(Twips(960, 1995, 420, 270));
    // The options are made in CreateOutlineControls, so they can be connected only after that
    // call. The click redraws the angle picture.
    for (int16_t i = 0; i < 2; ++i)
        rt::Connect(&SectTypeOption(i), &QRadioButton::clicked, this,
                    QStringLiteral("Mdl_RevolveForm.SectTypeOption_Click"),
                    [this] { DrawHRotPicture(); });
}

void Mdl_RevolveForm::LoadRevolveParameter() {
    // The order is fixed: ask for the count, clamp it, size the shared arrays, then let the engine
    // fill them. Fetching the points first would write into arrays of the previous shape's size.
    const auto& s = CurrentSelection();
    int32_t count = 0;
    Kxi_GetRevolvePointNum(s.ShapeModel, s.ShapeNumber, &count);
    Shapes().SectionPointCount = HeldCount(count);
    MDL_MAIN::SizeSection(Shapes().SectionPointCount);
    auto& w = working_;
    // The points go over as one run of floats, x and y in turn, so the point type must hold
    // nothing else. The count passed is the clamped one and matches the arrays.
    Kxi_GetRevolveParameter(s.ShapeModel, s.ShapeNumber, &w.DivNum, &w.Angle[0], &w.Angle[1],
                            &w.Smoothing, &w.Section, Shapes().SectionPointCount,
                            reinterpret_cast<float*>(Shapes().SectionPoints.data()),
                            Shapes().SectionPointFlags.data());
    KeepRevolveBackup();
}

void Mdl_RevolveForm::KeepRevolveBackup() {
    // Taken right after loading, so Undo returns to the values the engine held at that moment. The
    // outline is saved separately because working_ does not contain it.
    backup_ = working_;
    KeepOutline();
}

void Mdl_RevolveForm::WriteRevolveParameter() {
    const auto& s = CurrentSelection();
    const auto& w = working_;
    // Sizes the arrays to the present count before their addresses are passed on, as the count may
    // have changed since loading.
    MDL_MAIN::SizeSection(Shapes().SectionPointCount);
    Kxi_SetRevolveParameter(s.ShapeModel, s.ShapeNumber, w.DivNum, &w.Angle[0], &w.Angle[1],
                            w.Smoothing, w.Section, Shapes().SectionPointCount,
                            reinterpret_cast<const float*>(Shapes().SectionPoints.data()),
                            Shapes().SectionPointFlags.data());
}

void Mdl_RevolveForm::RestoreRevolveBackup() {
    // No engine call is made here. The restored values reach the engine at the next
    // WriteRevolveParameter.
    working_ = backup_;
    MDL_MAIN::PutSection(Shapes().SectionBackup);
}

void Mdl_RevolveForm::FillKindFields() {
    DivText->setText(QString::number(working_.DivNum));
    // Two decimals are shown, so 12.5 appears as 12.50.
    for (int16_t i = 0; i < 2; ++i)
        HRotText(i).setText(rt::Format(working_.Angle[i], QStringLiteral("####0.00")));
    // Any value other than 1 selects option 0, and ReadKindFields then stores 0. A Smoothing of 2
    // would therefore become 0 once the fields are read.
    RevolveSmoothingOption(working_.Smoothing == 1 ? 1 : 0).setChecked(true);
    SectTypeOption(working_.Section == 1 ? 1 : 0).setChecked(true);
    // Setting an option from code does not emit clicked, so the redraw has to be asked for here.
    DrawHRotPicture();
    DrawPreview();
}

void Mdl_RevolveForm::ReadKindFields() {
    auto& w = working_;
    uint32_t owner = 0;
    // The division count is checked against the bounds 2 and 80, with the present value passed
    // along.
    int32_t previous = w.DivNum, lo = 2, hi = 80;
    w.DivNum = QW_MAIN::CheckLongInput(*DivText, previous, lo, hi, owner);
    w.Angle[0] = ReadAngleField(HRotText(0), w.Angle[0]);
    w.Angle[1] = ReadAngleField(HRotText(1), w.Angle[1]);
    w.Smoothing = RevolveSmoothingOption(0).isChecked() ? 0 : 1;
    w.Section = SectTypeOption(0).isChecked() ? 0 : 1;
}

void Mdl_RevolveForm::FieldCommitted(QLineEdit* box, bool enter) {
    // The count and the two angles are dealt with by CommitRangeField and go no further. Other
    // boxes pass to the outline dialog, which also redraws the preview for a size field.
    if (!CommitRangeField(box, DivText, HRotText, HRot))
        Mdl_OutlineForm::FieldCommitted(box, enter);
}

// ---- extrusion ----

Mdl_PullForm::Mdl_PullForm()
    : Mdl_OutlineForm(QStringLiteral("Mdl_PullForm"), QStringLiteral("押し出しプロパティ"), 7,
                      {"幅", "奥行", "高さ"}, false) {}

void Mdl_PullForm::CreateKindControls() {
    setFixedSize(5500 / rt::TwipsPerPixel, 3300 / rt::TwipsPerPixel);
    PlacePullLayout();
}

void Mdl_PullForm::LoadPullParameter() {
    const auto& s = CurrentSelection();
    // Starting at 0 means that a call that writes no count leaves an empty section.
    int32_t count = 0;
    Kxi_GetPullPointNum(s.ShapeModel, s.ShapeNumber, &count);
    Shapes().SectionPointCount = HeldCount(count);
    MDL_MAIN::SizeSection(Shapes().SectionPointCount);
    Kxi_GetPullParameter(s.ShapeModel, s.ShapeNumber, &section_, Shapes().SectionPointCount,
                         reinterpret_cast<float*>(Shapes().SectionPoints.data()),
                         Shapes().SectionPointFlags.data());
    KeepPullBackup();
}

void Mdl_PullForm::KeepPullBackup() {
    // The option is kept by the dialog and the outline by the shared backup; RestorePullBackup
    // needs both.
    backupSection_ = section_;
    KeepOutline();
}

void Mdl_PullForm::WritePullParameter() {
    const auto& s = CurrentSelection();
    // The engine reads as many points and flags as the count says, so the arrays are brought to
    // that size first.
    MDL_MAIN::SizeSection(Shapes().SectionPointCount);
    Kxi_SetPullParameter(s.ShapeModel, s.ShapeNumber, section_, Shapes().SectionPointCount,
                         reinterpret_cast<const float*>(Shapes().SectionPoints.data()),
                         Shapes().SectionPointFlags.data());
}

void Mdl_PullForm::RestorePullBackup() {
    section_ = backupSection_;
    MDL_MAIN::PutSection(Shapes().SectionBackup);
}

void Mdl_PullForm::FillKindFields() {
    // An option other than 1 shows as the first choice and is read back as 0.
    SectTypeOption(section_ == 1 ? 1 : 0).setChecked(true);
    DrawPreview();
}

void Mdl_PullForm::ReadKindFields() {
    section_ = SectTypeOption(0).isChecked() ? 0 : 1;
}

// ---- sweep ----

Mdl_SweepForm::Mdl_SweepForm()
    : Mdl_OutlineForm(QStringLiteral("Mdl_SweepForm"), QStringLiteral("掃引体プロパティ"), 8,
                      {"幅", "奥行", "高さ"}, false) {}

void Mdl_SweepForm::CreateKindControls() {
    // Laid out as the extrusion, with the path button under the section editor's.
    setFixedSize(5500 / rt::TwipsPerPixel, 3300 / rt::TwipsPerPixel);
    PlacePullLayout();
    RouteCmd = new QPushButton(QStringLiteral("経路編集"), this);
    RouteCmd->setObjectName(QStringLiteral("RouteCmd"));
    RouteCmd->setGeometry(Twips(4080, 2040, 1320, 300));
    rt::Connect(RouteCmd, &QPushButton::clicked, this, QStringLiteral("Mdl_SweepForm.RouteCmd_Click"),
                [this] { RouteCmd_Click(); });
}

void Mdl_SweepForm::LoadKindRecord() {
    using namespace MDL_MAIN;
    const auto& s = CurrentSelection();
    int32_t routes = 0, count = 0;
    // One call returns both counts. Each is clamped on its own, and the route is held to the same
    // limit as the section.
    Kxi_GetSweepPointNum(s.ShapeModel, s.ShapeNumber, &routes, &count);
    Shapes().RoutePointCount = HeldCount(routes);
    Shapes().SectionPointCount = HeldCount(count);
    SizeRoute(Shapes().RoutePointCount);
    SizeSection(Shapes().SectionPointCount);
    Kxi_GetSweepParameter(s.ShapeModel, s.ShapeNumber, &section_, Shapes().RoutePointCount,
                          reinterpret_cast<KxVec3*>(Shapes().RoutePoints.data()),
                          Shapes().RoutePointFlags.data(), Shapes().SectionPointCount,
                          reinterpret_cast<float*>(Shapes().SectionPoints.data()),
                          Shapes().SectionPointFlags.data());
    backupSection_ = section_;
    // KeepOutline copies just the section, so the route is saved in the dialog's own members: its
    // count, points and flags.
    backupRouteCount_ = Shapes().RoutePointCount;
    // Copies exactly the counted points. SizeRoute above must have made the array at least that
    // long, or the end of the range would lie outside it.
    backupRoute_.assign(Shapes().RoutePoints.begin(),
                        Shapes().RoutePoints.begin() + Shapes().RoutePointCount);
    backupRouteFlags_.assign(Shapes().RoutePointFlags.begin(),
                             Shapes().RoutePointFlags.begin() + Shapes().RoutePointCount);
    KeepOutline();
    // The selection returns to the first point, since an index left from a longer route could lie
    // past the end of this one.
    SelectedRoutePoint = 0;
}

void Mdl_SweepForm::ReadBackRoute() {
    using namespace MDL_MAIN;
    const auto& s = CurrentSelection();
    // Fetches the route alone, for the present count. The section and the backups stay as they
    // are, so Undo still leads to the state at loading.
    SizeRoute(Shapes().RoutePointCount);
    Kxi_GetSweepPoint(s.ShapeModel, s.ShapeNumber, Shapes().RoutePointCount,
                      reinterpret_cast<KxVec3*>(Shapes().RoutePoints.data()),
                      Shapes().RoutePointFlags.data());
}

void Mdl_SweepForm::WriteKindRecord() {
    using namespace MDL_MAIN;
    const auto& s = CurrentSelection();
    // Both arrays are sized before the call, because the engine receives two counts with two sets
    // of pointers.
    SizeRoute(Shapes().RoutePointCount);
    SizeSection(Shapes().SectionPointCount);
    Kxi_SetSweepParameter(s.ShapeModel, s.ShapeNumber, section_, Shapes().RoutePointCount,
                          reinterpret_cast<const KxVec3*>(Shapes().RoutePoints.data()),
                          Shapes().RoutePointFlags.data(), Shapes().SectionPointCount,
                          reinterpret_cast<const float*>(Shapes().SectionPoints.data()),
                          Shapes().SectionPointFlags.data());
}

void Mdl_SweepForm::RestoreKindRecord() {
    using namespace MDL_MAIN;
    section_ = backupSection_;
    Shapes().RoutePointCount = backupRouteCount_;
    // The backups are copied, not moved, so Undo can be used again.
    Shapes().RoutePoints = backupRoute_;
    Shapes().RoutePointFlags = backupRouteFlags_;
    // The backup holds just the counted points, so the arrays are sized again after being
    // replaced.
    SizeRoute(Shapes().RoutePointCount);
    PutSection(Shapes().SectionBackup);
}

// The sweep's Preview redraws every pane through the pane-kind dispatch, as a dialog button does.
void Mdl_SweepForm::RedrawAfterPreview() {
    QW_MAIN::RedrawViewsByKind(5);
}

void Mdl_SweepForm::RestoreCmd_Click() {
    // Unlike the other dialogs, the sweep's Undo button puts the opening state into the engine.
    PRT_ALOC::RestoreSavedOffset();
    PRT_ALOC::ApplyCurrentOffset();
    // The record must be restored before it is written, or the engine would receive the edited
    // values. The fields are refilled last, from the restored state.
    RestoreKindRecord();
    WriteKindRecord();
    Mdl_SetData();
}

void Mdl_SweepForm::FillKindFields() {
    SectTypeOption(section_ == 1 ? 1 : 0).setChecked(true);
    DrawPreview();
}

void Mdl_SweepForm::ReadKindFields() {
    section_ = SectTypeOption(0).isChecked() ? 0 : 1;
}

} // namespace tessaline
