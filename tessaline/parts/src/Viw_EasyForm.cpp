/*
 * Runs a dialog that edits the current view by numbers: angles, look-at point, distance, field of
 * view and bank. The form keeps a working copy of the view in its members, in which the eye
 * position has to follow the target, the angles and the distance. Text fields reach that copy
 * through the event filter, the two dials through the mouse. SendToCurrentView writes it to the
 * camera on OK or Preview, while choosing a saved view changes the camera at once. Form_Load keeps
 * the state that Cancel puts back, and both OK and Cancel end in Finish.
 */
#include "parts/Viw_EasyForm.h"

#include "parts/LEV_PRT.h"
#include "parts/MainWindow_editcmds.h"
#include "parts/Lev_WindowForm.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartAnimations.h"
#include "parts/PartsState.h"
#include "shell/FollowsMainWindow.h"
#include "shell/QW_UTIL_arcs.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/guidance.h"
#include "shell/qw_main/input_checks.h"
#include "shell/qw_main/settings.h"
#include "ui/FormPlacement.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/QW_UICTL_openforms.h"
#include "view/MainWindow_viewcmds.h"
#include "view/VIW_MAIN_navigate.h"
#include "view/qw_main/overlays.h"
#include "view/qw_main/redraw.h"
#include "viewpoints/Viw_NameForm.h"

#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_format.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <qtforms/rt_twips.h>
#include <tlos/msgbox.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "tlos/angles.h"
#include <cmath>
#include <utility>

namespace tessaline {

namespace {
constexpr double kPi = 3.14159265358979;
const QString kAngleFormat = QStringLiteral("#####0.00");
const QString kCheckFormat = QStringLiteral("####0.00");

using rt::Twips;
double Rad(double degrees) {
    return degrees * kPi / 180.0;
}
double Deg(double radians) {
    return radians * 180.0 / kPi;
}
float Length(const QW_UTIL::Vector3D& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
QW_UTIL::Vector3D Minus(const QW_UTIL::Vector3D& a, const QW_UTIL::Vector3D& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
// The format is copied and the owner is a local, so whatever CheckSingleInput writes to them ends
// here and the shared format constants stay as they are.
float Check(QLineEdit& box, float current, float lo, float hi, const QString& format) {
    QString f = format;
    uint32_t owner = 0;
    return QW_MAIN::CheckSingleInput(box, current, lo, hi, f, owner);
}
float TextNumber(const QLineEdit& box) {
    return static_cast<float>(rt::Val(box.text()));
}
} // namespace

Viw_EasyForm::Viw_EasyForm()
    : Form(QStringLiteral("Viw_EasyForm")), ViewDataText(QStringLiteral("ViewDataText")) {}

void Viw_EasyForm::CreateControls() {
    setWindowTitle(QStringLiteral("視点簡易設定"));
    setFixedSize(6600 / rt::TwipsPerPixel, 5700 / rt::TwipsPerPixel);
    auto label = [this](const char* text, QRect at) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setGeometry(at);
        return l;
    };
    // A field is named by the caption beside it; the Ｙ and Ｚ of the look-at point by its heading
    // too, as a user reads the row.
    auto caption = [](QLabel* l, QLineEdit* b, const QString& name) {
        l->setBuddy(b);
        b->setAccessibleName(name);
    };
    auto box = [this](QLineEdit*& b, const char* name, QRect at) {
        b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAlignment(Qt::AlignRight);
        b->setGeometry(at);
        b->installEventFilter(this);
    };
    ElevationPicture = new PictureBox(this);
    ElevationPicture->setObjectName(QStringLiteral("ElevationPicture"));
    ElevationPicture->setGeometry(Twips(120, 120, 1800, 1800));
    DirectionPicture = new PictureBox(this);
    DirectionPicture->setObjectName(QStringLiteral("DirectionPicture"));
    DirectionPicture->setGeometry(Twips(2040, 120, 1800, 1800));
    for (PictureBox* p : {ElevationPicture, DirectionPicture}) {
        // The same numbers select the dial in PickerAt and DrawPicker: 1 is elevation, 2 is
        // direction.
        const int16_t which = p == ElevationPicture ? 1 : 2;
        // The press already sets the angle under the pointer, so a plain click works without any
        // movement.
        connect(p, &PictureBox::MouseDown, this, [this, which](int16_t, int16_t, float x, float y) {
            rt::TrapFatal(QStringLiteral("Viw_EasyForm.Picture_MouseDown"), [&] {
                dragging_ = true;
                PickerAt(which, x, y);
            });
        });
        // Movement counts only between a press and its release; hovering over a dial changes
        // nothing.
        connect(p, &PictureBox::MouseMove, this, [this, which](int16_t, int16_t, float x, float y) {
            if (dragging_)
                rt::TrapFatal(QStringLiteral("Viw_EasyForm.Picture_MouseMove"),
                              [&] { PickerAt(which, x, y); });
        });
        connect(p, &PictureBox::MouseUp, this, [this](int16_t, int16_t, float, float) {
            dragging_ = false;
        });
    }
    QLabel* elevation = label("仰角", Twips(120, 2000, 600, 270));
    box(ElevationText, "ElevationText", Twips(720, 1970, 1200, 300));
    caption(elevation, ElevationText, elevation->text());
    QLabel* direction = label("方向", Twips(2040, 2000, 600, 270));
    box(DirectionText, "DirectionText", Twips(2640, 1970, 1200, 300));
    caption(direction, DirectionText, direction->text());
    const char* dataLabels[6] = {"注視点 Ｘ", "Ｙ", "Ｚ", "距離", "画角", "傾き"};
    const char* dataNames[6] = {"注視点 Ｘ", "注視点 Ｙ", "注視点 Ｚ", "距離", "画角", "傾き"};
    // The index is the field's meaning everywhere else: 0 to 2 are the look-at point, 3 the
    // distance, 4 the field of view, 5 the bank. FillFields, ApplyFieldValues and
    // DistanceText_Check rely on this order.
    for (int16_t i = 0; i < 6; ++i) {
        // Three fields to a row: index 4 gives row 1 and column 1, so its label stands at 2280,
        // 2900 twips.
        const int row = i < 3 ? 0 : 1, col = i % 3;
        QLabel* l = label(dataLabels[i], Twips(120 + col * 2160, 2480 + row * 420, 900, 270));
        auto* b = ViewDataText.Add(i, new QLineEdit(this));
        b->setAlignment(Qt::AlignRight);
        b->setGeometry(Twips(1020 + col * 2160, 2450 + row * 420, 1080, 300));
        b->installEventFilter(this);
        caption(l, b, QString::fromUtf8(dataNames[i]));
    }
    DatabaseFrame = new QGroupBox(QStringLiteral("視点ＤＢ"), this);
    DatabaseFrame->setObjectName(QStringLiteral("DatabaseFrame"));
    DatabaseFrame->setGeometry(Twips(3960, 120, 2520, 1800));
    (new QLabel(QStringLiteral("視点名称"), DatabaseFrame))->setGeometry(Twips(120, 300, 1200, 270));
    ViewNameCombo = new QComboBox(DatabaseFrame);
    ViewNameCombo->setObjectName(QStringLiteral("ViewNameCombo"));
    ViewNameCombo->setGeometry(Twips(120, 600, 2280, 330));
    // Qt emits activated for a user's choice, not for setCurrentIndex, so code that selects an
    // entry has to call ViewNameCombo_Click itself.
    connect(ViewNameCombo, qOverload<int>(&QComboBox::activated), this, [this](int) {
        rt::TrapFatal(QStringLiteral("Viw_EasyForm.ViewNameCombo_Click"),
                      [this] { ViewNameCombo_Click(); });
    });
    auto button = [this](QPushButton*& b, QWidget* parent, const char* name, const char* caption,
                         QRect at, void (Viw_EasyForm::*handler)()) {
        b = new QPushButton(QString::fromUtf8(caption), parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(at);
        rt::Connect(b, &QPushButton::clicked, this,
                    QStringLiteral("Viw_EasyForm.%1_Click").arg(QLatin1String(name)),
                    [this, handler] { (this->*handler)(); });
    };
    button(ResisterCmd, DatabaseFrame, "ResisterCmd", "登録(&A)...", Twips(120, 1100, 1100, 360),
           &Viw_EasyForm::ResisterCmd_Click);
    button(DeleteCmd, DatabaseFrame, "DeleteCmd", "削除(&D)", Twips(1300, 1100, 1100, 360),
           &Viw_EasyForm::DeleteCmd_Click);
    CameraModeCheck = new QCheckBox(QStringLiteral("カメラをドラッグできるようにする"), this);
    CameraModeCheck->setObjectName(QStringLiteral("CameraModeCheck"));
    CameraModeCheck->setGeometry(Twips(120, 3420, 5000, 270));
    rt::Connect(CameraModeCheck, &QCheckBox::clicked, this,
                QStringLiteral("Viw_EasyForm.CameraModeCheck_Click"),
                [this] { CameraModeCheck_Click(); });
    button(OKCmd, this, "OKCmd", "OK", Twips(1440, 5100, 1560, 360), &Viw_EasyForm::OKCmd_Click);
    button(CancelCmd, this, "CancelCmd", "キャンセル", Twips(3120, 5100, 1560, 360),
           &Viw_EasyForm::CancelCmd_Click);
    button(PreviewCmd, this, "PreviewCmd", "プレビュー(&P)", Twips(4800, 5100, 1560, 360),
           &Viw_EasyForm::PreviewCmd_Click);
    SetDefaultButton(OKCmd);
    SetCancelButton(CancelCmd);
    connect(ElevationPicture, &PictureBox::Paint, this, [this] { DrawPickers(); });
}

// Opens the dialog for the timeline. noUndo_ has to be set before the form loads, because
// Form_Load reads it to decide on recording; timeline_ has to be set after, because Form_Load
// clears it.
void Viw_EasyForm::ShowForm(int32_t, int32_t) {
    Parts().EasyForm.noUndo_ = true;
    Viw_EasyForm& f = Instance();
    f.Show(MainWindowForm::InstanceIfLoaded());
    f.timeline_ = true;
}

// Opens the dialog with the saved view ViewIndex chosen. A negative or unknown index leaves the
// current view in the fields.
void Viw_EasyForm::editView(int32_t ViewIndex) {
    Viw_EasyForm& f = Instance();
    f.Show(MainWindowForm::InstanceIfLoaded());
    // Starts at 1 because entry 0 stands for the current view, whose number belongs to another
    // list and could equal ViewIndex.
    for (int i = 1; ViewIndex >= 0 && i < f.ViewNameCombo->count(); ++i)
        if (f.ViewNameCombo->itemData(i).toInt() == ViewIndex) {
            f.ViewNameCombo->setCurrentIndex(i);
            f.ViewNameCombo_Click();
            break;
        }
    // Opened from the parts tree, the dialog shows the camera marks as the View menu's does.
    QW_MAIN::DrawCameraLinesIfNeeded();
}

// Closing from outside counts as Cancel, so unsaved edits are dropped; with no form loaded nothing
// happens.
void Viw_EasyForm::CloseWindow() {
    if (Viw_EasyForm* f = InstanceIfLoaded())
        f->CancelCmd_Click();
}

void Viw_EasyForm::Form_Load() {
    FollowMainWindowMinimise(*this, [] { return Parts().OpenViewDialogKind == 2; });
    setWindowTitle(QStringLiteral("視点数値設定"));
    timeline_ = false;
    closing_ = false;
    viewsChanged_ = false;
    // Recording starts before anything in the dialog can change a view, and recording_ remembers
    // that OK or Cancel still has to end it.
    recording_ = !Parts().EasyForm.noUndo_;
    if (recording_)
        Undo().BeginRecording(6, QStringLiteral("視点数値設定"),
                              QStringLiteral("視点数値設定:Viw_EasyForm.Form_Load"));
    // Centre and unit factor are read before the orthogonal views are fitted to the whole model
    // below; OK and Cancel both put them back.
    Kxi_GetTheCenter(&centre_);
    Kxi_GetUnitFactor(&zoom_);
    Kxi_ViewWholeOrthogonal(1);
    QW_MAIN::RedrawOrthoViews();
    // One centre serves both dials, which holds because the two pictures have the same size. A
    // change to one size needs the other changed too.
    cx_ = std::nearbyint(DirectionPicture->width() / 2.0f);
    cy_ = std::nearbyint(DirectionPicture->height() / 2.0f);
    FillViewNames();
    KxVec3 eye{}, dir{};
    float fov = 0, bank = 0, dist = 0;
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetView(0, 0, &eye, &dir, &fov, &bank, &dist, name);
    eye_ = QW_UTIL::FromKx(eye);
    // Taken before any edit reaches the camera; CancelSteps writes exactly this state back.
    QW_MAIN::GetCameraState(0, 0, saved_);
    ReadIntoWorking(0, 0);
    // ReadIntoWorking has just placed the eye by trigonometry from the angles; the position
    // reported by Kxi_GetView replaces that result.
    eye_ = QW_UTIL::FromKx(eye);
    FillFields();
    // Entry 0, the current view, is selected at this point and cannot be deleted.
    DeleteCmd->setEnabled(false);
    ResisterCmd->setEnabled(true);
    ViewNameCombo->setEnabled(true);
    QW_MAIN::SetWindowZOrder(this, QW_MAIN::kHwndTopmost);
    CameraModeCheck->setChecked(VIW_MAIN::GetCameraDragMode() != 0);
}

// Loads one view into the working members and derives the eye from it. The fields on screen stay
// as they are until FillFields runs.
void Viw_EasyForm::ReadIntoWorking(int32_t list, int32_t index) {
    QW_MAIN::CameraAngles s;
    QW_MAIN::GetCameraState(list, index, s);
    elevation_ = s.Elevation;
    direction_ = s.Direction;
    target_ = s.Target;
    bank_ = s.Bank;
    distance_ = s.Distance;
    name_ = s.Name;
    fov_ = s.Fov;
    // Projection 1 is shown as a field of view of 0, and the real angle is kept aside. A view with
    // projection 1 and an angle of 30 gives fov_ 0 and retainedFov_ 30, which SendToCurrentView
    // turns back into the same pair.
    if (s.Projection == 1) {
        retainedFov_ = s.Fov;
        fov_ = 0;
    }
    // The floor applies to the eye only: with a distance of 0.04 the eye stands 0.1 from the
    // target while distance_ stays 0.04. An eye on the target would leave no line to take angles
    // from.
    EyeFromAngles(distance_ < 0.1f ? 0.1f : distance_);
}

void Viw_EasyForm::FillFields() {
    ElevationText->setText(rt::Format(elevation_, kAngleFormat));
    DirectionText->setText(rt::Format(direction_, kAngleFormat));
    // The order matches the field indexes. The first four are lengths in the user's unit format,
    // the last two are angles.
    const float values[6] = {target_.x, target_.y, target_.z, distance_, fov_, bank_};
    for (int16_t i = 0; i < 6; ++i)
        ViewDataText(i).setText(rt::Format(values[i], i < 4 ? Shell().UnitFormat : kAngleFormat));
    // Has to come after the texts are set, since DrawPickers reads its angles from the two text
    // fields.
    DrawPickers();
}

// Replaces the working view and places the eye, using the distance as given without the 0.1 floor.
// Neither the fields nor the camera are touched.
void Viw_EasyForm::setViewData(float elevation1, float direction1, float lookupx, float lookupy,
                               float lookupz, float fovy1, float bank1, float dist1) {
    elevation_ = elevation1;
    direction_ = direction1;
    target_ = {lookupx, lookupy, lookupz};
    fov_ = fovy1;
    bank_ = bank1;
    distance_ = dist1;
    const double e = Rad(elevation_), a = Rad(direction_);
    eye_ = {static_cast<float>(target_.x + distance_ * std::cos(e) * std::cos(a)),
            static_cast<float>(target_.y + distance_ * std::cos(e) * std::sin(a)),
            static_cast<float>(target_.z + distance_ * std::sin(e))};
}

void Viw_EasyForm::getViewData(float& elevation1, float& direction1, float& lookupx,
                               float& lookupy, float& lookupz, float& fovy1, float& bank1,
                               float& dist1) const {
    elevation1 = elevation_;
    direction1 = direction_;
    lookupx = target_.x;
    lookupy = target_.y;
    lookupz = target_.z;
    fovy1 = fov_;
    bank1 = bank_;
    dist1 = distance_;
}

// Measures from the eye, not from distance_, and never returns less than 0.1, so callers can place
// the eye with the result without dropping it onto the target.
float Viw_EasyForm::EyeDistance() const {
    const float d = Length(Minus(target_, eye_));
    return d < 0.1f ? 0.1f : d;
}

// Puts the eye at distance d from the target, with direction counted from the X axis and elevation
// from the horizontal plane. With the target at the origin, elevation 30, direction 90 and d 10,
// the eye lands at about 0, 8.66, 5.
void Viw_EasyForm::EyeFromAngles(float d) {
    const double e = Rad(elevation_), a = Rad(direction_);
    eye_ = {static_cast<float>(target_.x + d * std::cos(e) * std::cos(a)),
            static_cast<float>(target_.y + d * std::cos(e) * std::sin(a)),
            static_cast<float>(target_.z + d * std::sin(e))};
}

// Turns the eye about the vertical line through the target, keeping its height and horizontal
// radius, so elevation and distance do not change. Around the origin, an eye at 3, 4, 2 with
// direction 90 has radius 5 and moves to 0, 5, 2.
void Viw_EasyForm::EyeAroundTarget() {
    const double h = std::hypot(eye_.x - target_.x, eye_.y - target_.y);
    const double a = Rad(direction_);
    eye_.x = static_cast<float>(target_.x + h * std::cos(a));
    eye_.y = static_cast<float>(target_.y + h * std::sin(a));
}

// The reverse of EyeFromAngles: takes distance and angles from the eye and target, and updates
// field 3, both dials and their texts.
void Viw_EasyForm::AnglesFromEye() {
    distance_ = EyeDistance();
    ViewDataText(3).setText(rt::Format(distance_, Shell().UnitFormat));
    const double h = std::hypot(target_.x - eye_.x, target_.y - eye_.y);
    // With the eye straight above or below the target there is no horizontal radius to divide by:
    // elevation becomes 90 or -90 and direction keeps its last value. If both points coincide,
    // both angles stay.
    if (h != 0)
        elevation_ = static_cast<float>(Deg(std::atan((eye_.z - target_.z) / h)));
    else if (eye_.z != target_.z)
        elevation_ = eye_.z > target_.z ? 90.0f : -90.0f;
    DrawPicker(1, elevation_);
    if (h != 0) {
        // The arcsine covers only -90 to 90, so an eye on the negative X side is mirrored. At an
        // offset of -1, -1 the arcsine gives -45 and the direction becomes 225.
        const double s = QW_UTIL::ArcSinDeg((eye_.y - target_.y) / h);
        direction_ = static_cast<float>(eye_.x - target_.x > 0 ? s : 180.0 - s);
    }
    DrawPicker(2, direction_);
}

// Redraws one dial and writes the angle into its text field, so the red hand and the number agree
// after each call.
void Viw_EasyForm::DrawPicker(int16_t picker, float angle) {
    PictureBox* p = picker == 1 ? ElevationPicture : DirectionPicture;
    p->Cls();
    QImage& image = p->Image();
    {
        // The inner scope ends the painter before Refresh shows the image it was drawing on.
        QPainter g(&image);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(Qt::black);
        g.drawLine(QPointF(cx_, 0), QPointF(cx_, 2 * cy_));
        const double r = 0.8 * cx_;
        const QRectF circle(cx_ - r, cy_ - r, 2 * r, 2 * r);
        if (picker == 1) {
            // Qt counts arcs in sixteenths of a degree from three o'clock, so this is the right
            // half circle, matching elevations from -90 to 90.
            g.drawArc(circle, -90 * 16, 180 * 16);
            g.drawLine(QPointF(cx_, cy_), QPointF(2 * cx_, cy_));
        } else {
            g.drawEllipse(circle);
            g.drawLine(QPointF(0, cy_), QPointF(2 * cx_, cy_));
        }
        g.setPen(QColor(255, 0, 0));
        const double t = Rad(angle);
        // Pixel rows grow downwards, hence the minus: an angle of 90 ends the hand at the top
        // edge.
        g.drawLine(QPointF(cx_, cy_), QPointF(cx_ + cx_ * std::cos(t), cy_ - cy_ * std::sin(t)));
    }
    p->Refresh();
    (picker == 1 ? ElevationText : DirectionText)->setText(rt::Format(angle, kAngleFormat));
}

void Viw_EasyForm::DrawPickers() {
    DrawPicker(1, TextNumber(*ElevationText));
    DrawPicker(2, TextNumber(*DirectionText));
}

// Turns a point on a dial into an angle, redraws that dial and moves the eye to match. Only the
// working copy changes; the camera waits for OK or Preview.
void Viw_EasyForm::PickerAt(int16_t picker, float x, float y) {
    const double r = std::hypot(cx_ - x, cy_ - y);
    if (r == 0)
        return; // the centre names no angle
    if (picker == 2) {
        double a = QW_UTIL::ArcSinDeg((cy_ - y) / r);
        // Left of the centre the arcsine is mirrored, and below it a full turn is taken off,
        // keeping the result above -180 and up to 180. A point 30 left and 30 below gives -45,
        // then 225, then -135.
        if (x < cx_) {
            a = 180 - a;
            if (y > cy_)
                a -= 360;
        }
        direction_ = static_cast<float>(a);
        DrawPicker(2, direction_);
        EyeAroundTarget();
        return;
    }
    // The elevation dial has no left half, so a point there snaps to 90 at or above the centre and
    // to -90 below it.
    double e = x >= cx_ ? QW_UTIL::ArcSinDeg((cy_ - y) / r) : (y <= cy_ ? 90.0 : -90.0);
    if (QW_UTIL::IsTiltLimited(0, 0)) {
        float lo = -50, hi = 50;
        QW_UTIL::GetTiltLimits(lo, hi);
        e = std::clamp(e, static_cast<double>(lo), static_cast<double>(hi));
    }
    elevation_ = static_cast<float>(e);
    DrawPicker(1, elevation_);
    // The distance is measured from the old eye before the eye moves, so dragging changes the
    // angle and keeps the distance.
    EyeFromAngles(EyeDistance());
}

void Viw_EasyForm::ElevationText_Check() {
    elevation_ = Check(*ElevationText, elevation_, -1e10f, 1e10f, kCheckFormat);
    // The angle is the number the field shows, to its two decimals.
    float v = TextNumber(*ElevationText);
    // Without a tilt limit the full quarter turns apply: an entry of 120 becomes 90, and
    // DrawPicker writes that back to the field.
    float lo = -90, hi = 90;
    if (QW_UTIL::IsTiltLimited(0, 0))
        QW_UTIL::GetTiltLimits(lo, hi);
    v = std::clamp(v, lo, hi);
    elevation_ = v;
    DrawPicker(1, elevation_);
    EyeFromAngles(EyeDistance());
    // Gives OK back the default role that typing in the field took away.
    SetDefaultButton(OKCmd);
}

void Viw_EasyForm::DirectionText_Check() {
    direction_ = Check(*DirectionText, direction_, -1e10f, 1e10f, kCheckFormat);
    direction_ = platform::WrapHalfTurn(TextNumber(*DirectionText));
    DrawPicker(2, direction_);
    EyeAroundTarget();
    SetDefaultButton(OKCmd);
}

// Checks the look-at point, field of view and bank together, whichever of them was left.
void Viw_EasyForm::ApplyFieldValues() {
    target_.x = Check(ViewDataText(0), target_.x, -1e10f, 1e10f, Shell().UnitFormat);
    target_.y = Check(ViewDataText(1), target_.y, -1e10f, 1e10f, Shell().UnitFormat);
    target_.z = Check(ViewDataText(2), target_.z, -1e10f, 1e10f, Shell().UnitFormat);
    // Needs the new target. The eye stays where it is when the look-at point moves, so distance,
    // elevation and direction are the values that change.
    AnglesFromEye();
    const float fov = Check(ViewDataText(4), fov_, 0, 140, kCheckFormat);
    // Entering 0 selects the parallel projection. The last angle is kept because SendToCurrentView
    // still needs it for the extent: going from 45 to 0 leaves retainedFov_ at 45.
    if (fov == 0 && fov_ != 0)
        retainedFov_ = fov_;
    fov_ = fov;
    bank_ = Check(ViewDataText(5), bank_, -90, 90, kCheckFormat);
    SetDefaultButton(OKCmd);
}

void Viw_EasyForm::DistanceText_Check() {
    // The true length without the 0.1 floor, since it is the divisor below and has to match the
    // line being scaled.
    const float d0 = Length(Minus(target_, eye_));
    const QString text = ViewDataText(3).text();
    // A typed zero is refused and the present distance shown again, because an eye on the target
    // has no viewing direction. Text that is not a number goes on to Check.
    if (rt::IsNumeric(text) && rt::Val(text) == 0) {
        rt::MsgBox(QStringLiteral("距離を0にすることはできません。"),
                   platform::MB_OK | platform::MB_ICONEXCLAMATION, QStringLiteral("入力値不正"));
        ViewDataText(3).setText(rt::Format(d0, Shell().UnitFormat));
        return;
    }
    const float d = Check(ViewDataText(3), d0, -1e10f, 1e10f, Shell().UnitFormat);
    distance_ = d;
    // Slides the eye along its line to the target. With the target at 0 and the eye at 10 on X, a
    // distance of 5 puts the eye at 5. Coinciding points have no line, and the test also avoids
    // dividing by zero.
    if (d0 > 0) {
        const QW_UTIL::Vector3D line = Minus(target_, eye_);
        eye_ = {target_.x - line.x * d / d0, target_.y - line.y * d / d0,
                target_.z - line.z * d / d0};
    }
}

// Writes the working copy to the current view. The eye is not passed; the camera is set from
// target, angles and distance.
void Viw_EasyForm::SendToCurrentView() {
    QW_MAIN::CameraAngles s;
    s.Elevation = elevation_;
    s.Direction = direction_;
    s.Target = target_;
    s.Bank = bank_;
    s.Distance = distance_;
    s.Name = "現在の視点";
    if (fov_ != 0) {
        s.Fov = fov_;
        s.Projection = 0;
        s.Extent = 0;
    } else {
        s.Fov = retainedFov_;
        s.Projection = 1;
        // The width that the retained angle covers at the target's distance, so the model keeps
        // about the same size when the projection changes. A distance of 10 and an angle of 90
        // give 20.
        s.Extent = static_cast<float>(2.0 * distance_ * std::tan(Rad(retainedFov_) / 2));
    }
    QW_MAIN::SetCameraState(0, 0, s);
    // SetCameraState takes the state by reference, so a change made to the elevation on the way is
    // picked up here.
    elevation_ = s.Elevation;
}

// Entry 0 is the current view from list 0, the rest are the saved views of list 1, read until -1.
// Each entry carries its view number as data, since positions in the combo are not view numbers. A
// refill always ends with entry 0 selected.
void Viw_EasyForm::FillViewNames() {
    ViewNameCombo->clear();
    char name[KX_TEXT_CAPACITY] = {};
    const int32_t current = Kxi_GetViewNameTop(0, name);
    ViewNameCombo->addItem(QString::fromUtf8(name), current);
    ViewNameCombo->setCurrentIndex(0);
    for (int32_t v = Kxi_GetViewNameTop(1, name); v != -1; v = Kxi_GetViewNameNext(1, name))
        ViewNameCombo->addItem(QString::fromUtf8(name), v);
}

void Viw_EasyForm::ViewNameCombo_Click() {
    const int i = ViewNameCombo->currentIndex();
    if (i > 0) {
        QW_MAIN::CameraAngles s;
        QW_MAIN::GetCameraState(1, ViewNameCombo->itemData(i).toInt(), s);
        // The saved view becomes the current one right away, without Preview; Cancel still undoes
        // it through saved_. The working copy is then read back from the current view.
        QW_MAIN::SetCameraState(0, 0, s);
        ReadIntoWorking(0, 0);
        QW_MAIN::RedrawAllViews();
        DeleteCmd->setEnabled(true);
    } else {
        ReadIntoWorking(0, 0);
        DeleteCmd->setEnabled(false);
    }
    FillFields();
    VIW_MAIN::RefreshViewpointDialog();
}

void Viw_EasyForm::DeleteCmd_Click() {
    const int i = ViewNameCombo->currentIndex();
    if (i <= 0)
        return;
    // Read before the combo changes, as the selection moves and the entry is removed below.
    const int32_t view = ViewNameCombo->itemData(i).toInt();
    Kxi_DeleteView(1, view);
    viewsChanged_ = true;
    if (Parts().TreeWindowOpen)
        LEV_PRT::RemoveViewNodes(view);
    // The entry before is chosen as a click chooses it, then once more when the deleted one
    // has gone from the list.
    ViewNameCombo->setCurrentIndex(i - 1);
    ViewNameCombo_Click();
    ViewNameCombo->removeItem(i);
    ViewNameCombo_Click();
    FillViewNames();
    MainWindow::Mai_ViewPointToMenu();
    VIW_MAIN::RebuildViewpointCombo();
    MarkModified();
}

void Viw_EasyForm::ResisterCmd_Click() {
    Viw_NameForm::Execute(ViewNameCombo->currentText());
    // Makes a Cancel refresh the view lists once the recording has been taken back.
    viewsChanged_ = true;
    FillViewNames();
    MainWindow::Mai_ViewPointToMenu();
    VIW_MAIN::RebuildViewpointCombo();
}

void Viw_EasyForm::CameraModeCheck_Click() {
    // On is passed as -1 and off as 0; Form_Load accepts any other value than 0 as on.
    VIW_MAIN::SetCameraDragMode(CameraModeCheck->isChecked() ? -1 : 0, 1);
}

// Shows the working copy in the views and leaves the dialog and its recording open, so Cancel can
// still go back.
void Viw_EasyForm::PreviewCmd_Click() {
    SendToCurrentView();
    Kxi_ViewWholeOrthogonal(1);
    QW_MAIN::RedrawAllViews();
}

// Common end of OK and Cancel. With unload false the caller is already inside an unload, and
// starting a second one is avoided.
void Viw_EasyForm::Finish(bool unload) {
    if (timeline_ || Shell().ScheduleOpen) {
        QW_UICTL::SetCommandMode(CommandMode::NumericViewpoint);
        // The timeline's callback may be unset, so it is tested before the call.
        if (parts::ScheduleKeysTable().EnableViewKeyCommands)
            parts::ScheduleKeysTable().EnableViewKeyCommands(true);
    } else {
        QW_UICTL::SetCommandMode(CommandMode::Idle);
    }
    // The timeline's opening is the only one without a record; the next opening records again.
    Parts().EasyForm.noUndo_ = false;
    hide();
    if (unload)
        UnloadWithMode(vbFormCode, false);
    QW_MAIN::RefreshAllViews();
}

void Viw_EasyForm::OKCmd_Click() {
    SendToCurrentView();
    // The view has already been sent, so the timeline's callback runs with the new camera in
    // place.
    if (timeline_ && parts::ScheduleKeysTable().SetViewParamater)
        parts::ScheduleKeysTable().SetViewParamater();
    QW_UICTL::SetOpenViewDialogKind(0);
    Kxi_SetCameraMode(0);
    Kxi_SetTheCenter(&centre_);
    Kxi_SetUnitFactor(zoom_);
    MarkModified();
    // Clearing the flag while testing it ends the recording once, however the form is closed
    // afterwards.
    if (std::exchange(recording_, false))
        Undo().EndRecording();
    Finish(true);
}

void Viw_EasyForm::CancelCmd_Click() {
    CancelSteps(true);
}

void Viw_EasyForm::CancelSteps(bool unload) {
    // Set first, because closing moves the focus and the event filter would otherwise check a
    // half-typed field and perhaps show a message.
    closing_ = true;
    QW_MAIN::SetCameraState(0, 0, saved_);
    QW_UICTL::SetOpenViewDialogKind(0);
    Kxi_SetCameraMode(0);
    Kxi_SetTheCenter(&centre_);
    Kxi_SetUnitFactor(zoom_);
    if (std::exchange(recording_, false)) {
        // The recording is cancelled before the lists are refreshed, so that they are filled from
        // the views it leaves behind.
        Undo().CancelRecording();
        if (std::exchange(viewsChanged_, false))
            MainWindow::RefreshViewLists();
    }
    Finish(unload);
}

void Viw_EasyForm::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
    QW_MAIN::SetWindowZOrder(this, QW_MAIN::kHwndNoTopmost);
    // Closed from its frame, the dialog goes as Cancel takes it; the unload under way is
    // Cancel's own.
    (void)Cancel;
    // An unload from code comes from Finish, after OK or Cancel has done its steps; running the
    // cancel steps then would overwrite an accepted view.
    if (UnloadMode == vbFormControlMenu)
        CancelSteps(false);
    Lev_WindowForm::SetWindowPosWhileOpen(-1);
}

// Watches the text fields, which are checked on Enter and on losing the focus. Other objects go
// straight to the base class.
bool Viw_EasyForm::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return Form::eventFilter(watched, event);
    auto check = [this, box] {
        rt::TrapFatal(QStringLiteral("Viw_EasyForm.LostFocus"), [this, box] {
            if (box == ElevationText)
                ElevationText_Check();
            else if (box == DirectionText)
                DirectionText_Check();
            else if (box == &ViewDataText(3))
                DistanceText_Check();
            else
                ApplyFieldValues();
        });
    };
    if (event->type() == QEvent::KeyPress) {
        // Typing takes the default role from OK; Enter is leaving the field.
        SetDefaultButton(nullptr);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            check();
            // Enter is swallowed here, so it confirms the field without also pressing a button.
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && !closing_) {
        // A field left as Cancel closes the dialog is thrown away with it, unchecked.
        check();
    }
    return Form::eventFilter(watched, event);
}

} // namespace tessaline

namespace tessaline::MainWindow {
// Opens the dialog from the menu. noUndo_ is not set on this path, so Form_Load records unless a
// timeline opening is still in progress. The dialog kind and camera mode set here are reset to 0
// by OK and Cancel.
void ViewEasySetMenu_Click() {
    QW_MAIN::ShowGuidance(QStringLiteral("ViewEasySet"));
    QW_UICTL::SetOpenViewDialogKind(2);
    Kxi_SetCameraMode(1);
    Viw_EasyForm::Instance().Show(MainWindowForm::InstanceIfLoaded());
    QW_MAIN::DrawCameraLinesIfNeeded();
    // While the schedule is open its command mode is left alone.
    if (!Shell().ScheduleOpen)
        QW_UICTL::SetCommandMode(CommandMode::ViewpointDialog);
    QW_MAIN::RedrawAllViews();
    UpdateReCalcWireFlag();
}
} // namespace tessaline::MainWindow
