// The wall and roof dialogs and the dimensioned diagram they share.
#include "shapes/Mdl_ArchForms.h"

#include "parts/CurrentSelection.h"
#include "shell/ShellState.h"
#include "shell/qw_main/input_checks.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL_modes.h"

#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_format.h>
#include <qtforms/rt_msgbox.h>
#include <tlos/msgbox.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace tessaline {

namespace {
// Diagram geometry is kept in twips: pixel sizes and pointer positions are multiplied by this on
// the way in, and painting is divided by it on the way out.
constexpr int kTwips = rt::TwipsPerPixel;
// Half the width, in twips, of the band around an edge in which a press takes hold of it. The
// comparison is strict, so 49 grabs and 50 does not.
constexpr int kReach = 50;

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int Round(double v) {
    return static_cast<int>(std::nearbyint(v));
}
QCheckBox* AddCheck(QWidget* parent, const char* name, const char* caption, QRect at) {
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(at);
    return box;
}
} // namespace

// ---- the diagram ----

PictureBox* ShapeDiagram::Create(QWidget* parent, const QString& name, QRect pixels) {
    picture = new PictureBox(parent, name);
    picture->setObjectName(name);
    picture->setGeometry(pixels);
    picture->SetForeColor(0x000000);
    picture->SetBackColor(0xFFFFFF);
    // The picture must be able to take focus, because losing it is what the form's event filter
    // uses to end a drag.
    picture->setFocusPolicy(Qt::ClickFocus);
    return picture;
}

double ShapeDiagram::TextWidth(const QString& text) const {
    return QFontMetricsF(picture->font()).horizontalAdvance(text) * kTwips;
}

double ShapeDiagram::TextHeight() const {
    return QFontMetricsF(picture->font()).height() * kTwips;
}

// Needs the picture's final size and font, so it runs after Create. With ScaleW 6360 and ScaleH
// 2880, Tick is 72, FrameLeft 424 and FrameTop 144. The frame is the largest area the shape may
// fill; Fit places the shape inside it.
void ShapeDiagram::Layout() {
    ScaleW = picture->width() * kTwips;
    ScaleH = picture->height() * kTwips;
    Tick = Round(ScaleH / 40.0);
    FrameLeft = Round(ScaleW / 15.0);
    FrameTop = Round(ScaleH / 20.0);
    // The text extents keep their fractions of a twip until each sum is rounded.
    const double numberWidth = TextWidth(QStringLiteral("123.000"));
    const double zeroHeight = TextHeight();
    // The strip to the right of the frame holds two dimension lines, each with a number beside it:
    // two ticks to InnerX, a number and a tick to OuterX, then one number's width to the picture's
    // edge.
    FrameWidth = Round(ScaleW - FrameLeft - 3 * Tick - 2 * numberWidth);
    // Three text lines fit below the frame: one above the inner line for parts marked above, one
    // between the two lines, and one under the outer line.
    FrameHeight = Round(ScaleH - FrameTop - 3 * Tick - 3 * zeroHeight);
    InnerX = FrameLeft + FrameWidth + 2 * Tick;
    OuterX = Round(numberWidth + Tick + InnerX);
    InnerY = Round(zeroHeight + FrameHeight + FrameTop + 2 * Tick);
    OuterY = Round(zeroHeight + InnerY + Tick);
}

// Scales the shape evenly until it touches the frame in one direction and centres it in the other.
// Layout must have set the frame before.
void ShapeDiagram::Fit(double extentX, double extentY) {
    // A shape without extent still gets a drawable rectangle and no division by zero.
    ExtentX = extentX > 0 ? extentX : 1;
    ExtentY = extentY > 0 ? extentY : 1;
    // Compares the two aspect ratios without dividing. An extent of 4 by 2 in a frame of 3000 by
    // 2000 gives 8000 against 6000, so the width decides: Scale is 750, DrawnHeight 1500, and Top
    // lies 250 below FrameTop.
    if (ExtentX * FrameHeight >= ExtentY * FrameWidth) {
        Scale = float(FrameWidth / ExtentX);
        Left = FrameLeft;
        Right = FrameLeft + FrameWidth;
        DrawnWidth = FrameWidth;
        DrawnHeight = Round(Scale * ExtentY);
        Top = Round((FrameHeight - DrawnHeight) / 2.0 + FrameTop);
        Bottom = Top + DrawnHeight;
    } else {
        Scale = float(FrameHeight / ExtentY);
        Top = FrameTop;
        Bottom = FrameTop + FrameHeight;
        DrawnHeight = FrameHeight;
        DrawnWidth = Round(Scale * ExtentX);
        Left = Round((FrameWidth - DrawnWidth) / 2.0 + FrameLeft);
        Right = Left + DrawnWidth;
    }
    // A very long, thin shape can round to zero here, and DiagramMove divides by both drawn sizes.
    if (DrawnWidth <= 0)
        DrawnWidth = 1;
    if (DrawnHeight <= 0)
        DrawnHeight = 1;
}

// Clears the image and opens the painter on it, scaled so that drawing code can pass twips
// directly. Each Begin needs its End.
void ShapeDiagram::Begin(QPainter& p) {
    picture->Cls();
    p.begin(&picture->Image());
    p.scale(1.0 / kTwips, 1.0 / kTwips);
    QPen pen(Qt::black);
    // Width 0 is a cosmetic pen: lines stay one pixel wide whatever the painter's scale.
    pen.setWidth(0);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
}

// The painter is closed before the refresh, so the image is no longer being painted on when it is
// shown.
void ShapeDiagram::End(QPainter& p) {
    p.end();
    picture->Refresh();
}

// Takes the text's top left corner in twips. The transform is dropped while drawing, since the
// twip scale would shrink the font as well, and the ascent is added because drawText expects the
// baseline.
void ShapeDiagram::Text(QPainter& p, double left, double top, const QString& text) const {
    p.save();
    p.resetTransform();
    p.setFont(picture->font());
    p.setPen(rt::ToQColor(picture->ForeColor()));
    const QFontMetricsF m(picture->font());
    p.drawText(QPointF(left / kTwips, top / kTwips + m.ascent()), text);
    p.restore();
}

// Formats with the unit format from the settings. Fields and diagram both use it, so the same
// length reads the same in both.
QString ShapeDiagram::Length(float value) {
    return rt::Format(value, Shell().UnitFormat);
}

// Draws the dimensions to the right of the shape: the total on the outer line and, if inner is
// set, the parts on the line nearer the shape. Positions in ticks and parts are twips, while the
// lengths shown are in the shape's own units.
void ShapeDiagram::VerticalChain(QPainter& p, float total, bool inner,
                                 const std::vector<int>& ticks,
                                 const std::vector<Part>& parts) const {
    const double h = TextHeight();
    p.drawLine(OuterX, Top, OuterX, Bottom);
    // The end marks start at the inner line and so bound both lines at once; that is why callers
    // pass only the ticks in between.
    for (int y : {Top, Bottom})
        p.drawLine(InnerX - Tick, y, OuterX + Tick, y);
    Text(p, OuterX + Tick / 2.0, (Top + Bottom - h) / 2, Length(total));
    if (!inner)
        return;
    p.drawLine(InnerX, Top, InnerX, Bottom);
    for (int y : ticks)
        p.drawLine(InnerX - Tick, y, InnerX + Tick, y);
    for (const Part& part : parts)
        Text(p, InnerX + Tick / 2.0, (part.from + part.to - h) / 2, Length(part.length));
}

// The same chain below the shape. Numbers here are centred by their own width, so each is
// formatted before it can be placed.
void ShapeDiagram::HorizontalChain(QPainter& p, float total, bool inner,
                                   const std::vector<int>& ticks,
                                   const std::vector<Part>& parts) const {
    const double h = TextHeight();
    p.drawLine(Left, OuterY, Right, OuterY);
    for (int x : {Left, Right})
        p.drawLine(x, InnerY - Tick, x, OuterY + Tick);
    const QString sum = Length(total);
    Text(p, (Left + Right - TextWidth(sum)) / 2, OuterY, sum);
    if (!inner)
        return;
    p.drawLine(Left, InnerY, Right, InnerY);
    for (int x : ticks)
        p.drawLine(x, InnerY - Tick, x, InnerY + Tick);
    for (const Part& part : parts) {
        const QString text = Length(part.length);
        // Putting some numbers above the line and others below keeps those of narrow neighbouring
        // parts from running into each other.
        Text(p, (part.from + part.to - TextWidth(text)) / 2, part.above ? InnerY - h : InnerY,
             text);
    }
}

// ---- the frame of both dialogs ----

void Mdl_DiagramForm::CreateDiagramControls(const QString& pictureName, const QStringList& types,
                                            const QStringList& captions) {
    setFixedSize(6600 / kTwips, 6300 / kTwips);
    TypeCombo = new QComboBox(this);
    TypeCombo->setObjectName(QStringLiteral("TypeCombo"));
    TypeCombo->addItems(types);
    TypeCombo->setGeometry(Twips(120, 2850, 1750, 300));
    // QComboBox emits activated only for a choice by the user, so Mdl_SetParam can set the index
    // without coming back through TypeChosen.
    rt::Connect(TypeCombo, &QComboBox::activated, this, objectName() + QStringLiteral(".TypeCombo_Click"),
                [this](int index) { TypeChosen(index); });
    // One label and field per caption, 1150 twips apart. The fourth field starts at 5800 and ends
    // at 6520, just inside the form's width of 6600, so a fifth would not fit.
    for (int16_t i = 0; i < captions.size(); ++i) {
        auto* label = ParamLabel.Add(i, new QLabel(captions[i], this));
        const int left = 1950 + i * 1150;
        // The caption before its field: "厚み" needs two characters' room.
        label->setGeometry(Twips(left, 2880, 380, 270));
        auto* box = ParamText.Add(i, AddField(QString(), Twips(left + 400, 2850, 720, 300)));
        label->setBuddy(box);
    }
    Diagram.Create(this, pictureName, Twips(120, 3300, 6360, 2880));
    QObject::connect(Diagram.picture, &PictureBox::Paint, this, [this] { Redraw(); });
    QObject::connect(Diagram.picture, &PictureBox::MouseDown, this,
                     [this](int16_t, int16_t, float x, float y) {
                         // The picture reports pixels; the press and move handlers work in twips
                         // like the rest of the diagram.
                         DiagramPress(x * kTwips, y * kTwips);
                     });
    QObject::connect(Diagram.picture, &PictureBox::MouseMove, this,
                     [this](int16_t, int16_t, float x, float y) {
                         DiagramMove(x * kTwips, y * kTwips);
                     });
    QObject::connect(Diagram.picture, &PictureBox::MouseUp, this,
                     [this](int16_t, int16_t, float, float) { DiagramRelease(); });
    Diagram.picture->installEventFilter(this);
    // Once is enough: the form has a fixed size, and the picture has its geometry by now.
    Diagram.Layout();
}

// Fits again each time because the extents come from the current selection. DrawShape also stores
// the edges it draws, and Grab tests the pointer against those, so a changed shape must be redrawn
// before the next press.
void Mdl_DiagramForm::Redraw() {
    if (!Diagram.picture)
        return;
    Diagram.Fit(ExtentX(), ExtentY());
    QPainter p;
    Diagram.Begin(p);
    DrawShape(p);
    Diagram.End(p);
}

// Grab decides, per dialog, whether and what the press takes hold of; if it declines, no drag
// starts and later moves are ignored.
void Mdl_DiagramForm::DiagramPress(float x, float y) {
    if (!Grab(Round(x), Round(y)))
        return;
    Diagram.LastX = static_cast<int16_t>(Round(x));
    Diagram.LastY = static_cast<int16_t>(Round(y));
    Diagram.Dragging = true;
}

// Turns pointer travel into fractions of the drawn shape: 150 twips over a DrawnWidth of 3000 is
// 0.05. Drag changes the working values first, then the diagram and the fields are brought up to
// date from them.
void Mdl_DiagramForm::DiagramMove(float x, float y) {
    if (!Diagram.Dragging)
        return;
    // The pointer's own travel since the last move; only the position kept for the next is
    // rounded.
    const double dx = (x - Diagram.LastX) / double(Diagram.DrawnWidth);
    const double dy = (y - Diagram.LastY) / double(Diagram.DrawnHeight);
    Diagram.LastX = static_cast<int16_t>(Round(x));
    Diagram.LastY = static_cast<int16_t>(Round(y));
    Drag(dx, dy);
    Redraw();
    ShowDraggedFractions();
}

// Any drag still under way is dropped, so the next move cannot go on changing the values just
// shown.
void Mdl_DiagramForm::KindFieldsShown() {
    Redraw();
    Diagram.Dragging = false;
}

void Mdl_DiagramForm::DiagramRelease() {
    Diagram.Dragging = false;
}

// Treats loss of focus like releasing the button, so that a later move does not carry on the drag.
// The event is still passed on to the base class.
bool Mdl_DiagramForm::eventFilter(QObject* watched, QEvent* event) {
    if (Diagram.picture && watched == Diagram.picture && event->type() == QEvent::FocusOut)
        DiagramRelease();
    return Mdl_ShapeForm::eventFilter(watched, event);
}

// A commit in one parameter field applies them all, because the upper bound of some depends on the
// value of others. The wall has four fields and the roof three, hence the test for existence.
void Mdl_DiagramForm::FieldCommitted(QLineEdit* box, bool enter) {
    for (int16_t i = 0; i < 4; ++i)
        if (ParamText.Exists(i) && box == &ParamText(i)) {
            ApplyParamFields();
            return;
        }
    Mdl_ShapeForm::FieldCommitted(box, enter);
}

// On OK the fields are applied once more, so text typed but not yet committed is taken over. This
// level itself refuses nothing.
bool Mdl_DiagramForm::KindRefuses(bool ok) {
    if (ok)
        ApplyParamFields();
    return false;
}

// Checks a field against the range from 0 to bound. Both previous and the result are lengths;
// callers multiply their stored fraction by the extent going in and divide by it coming out.
float Mdl_DiagramForm::CheckLength(QLineEdit& box, float previous, float bound) {
    uint32_t owner = 0;
    float lo = 0;
    QString format = Shell().UnitFormat;
    return QW_MAIN::CheckSingleInput(box, previous, lo, bound, format, owner);
}

// ---- wall ----

Mdl_WallForm::Mdl_WallForm()
    : Mdl_DiagramForm(QStringLiteral("Mdl_WallForm"), QStringLiteral("壁プロパティ"), 9,
                      {"幅", "奥行", "高さ"}, true) {}

void Mdl_WallForm::CreateKindControls() {
    CreateDiagramControls(QStringLiteral("WallPicture"),
                          {QStringLiteral("開口部なし"), QStringLiteral("ドア開口"),
                           QStringLiteral("窓開口")},
                          {QStringLiteral("W"), QStringLiteral("H"), QStringLiteral("L"),
                           QStringLiteral("D")});
    // The same picture under the wall form's own name; Diagram goes on using it.
    WallPicture = Diagram.picture;
    // The four fields are narrower to leave room for the two boxes below the buttons.
    SectionCheck = AddCheck(this, "SectionCheck", "断面", Twips(1700, 1950, 1000, 270));
    OffsetCheck = AddCheck(this, "OffsetCheck", "内壁のオフセット", Twips(2800, 1950, 2200, 270));
    // The clicked signal comes from the user and not from setChecked, so filling the boxes in
    // Mdl_SetParam does not write to working_.
    rt::Connect(SectionCheck, &QCheckBox::clicked, this,
                QStringLiteral("Mdl_WallForm.SectionCheck_Click"),
                [this] { working_.Section = SectionCheck->isChecked() ? 1 : 0; });
    rt::Connect(OffsetCheck, &QCheckBox::clicked, this,
                QStringLiteral("Mdl_WallForm.OffsetCheck_Click"),
                [this] { working_.Offset = OffsetCheck->isChecked() ? 1 : 0; });
}

void Mdl_WallForm::LoadWallParameter() {
    const auto& s = CurrentSelection();
    auto& w = working_;
    Kxi_GetWallParameter(s.ShapeModel, s.ShapeNumber, &w.Type, &w.W, &w.H, &w.L, &w.D,
                         &w.Section, &w.Offset);
    // Must follow the read, so that the backup is taken with the loaded values in place.
    KeepWallBackup();
}

void Mdl_WallForm::WriteWallParameter() {
    const auto& s = CurrentSelection();
    const auto& w = working_;
    // The four sizes go out as fractions of the wall, just as working_ holds them, not as the
    // lengths shown in the fields.
    Kxi_SetWallParameter(s.ShapeModel, s.ShapeNumber, w.Type, &w.W, &w.H, &w.L, &w.D, w.Section,
                         w.Offset);
}

double Mdl_WallForm::ExtentX() const {
    return CurrentSelection().Offset.Size.x;
}

// The wall is drawn from the front, so the vertical extent is its z size; the roof, drawn from
// above, uses y.
double Mdl_WallForm::ExtentY() const {
    return CurrentSelection().Offset.Size.z;
}

// W and L are fractions of the width, H and D of the height. With a wall 4 wide, a W of 0.25 is
// shown as the length 1.
void Mdl_WallForm::ShowDraggedFractions() {
    const float width = float(ExtentX()), height = float(ExtentY());
    const auto& w = working_;
    ParamText(0).setText(ShapeDiagram::Length(w.W * width));
    ParamText(1).setText(ShapeDiagram::Length(w.H * height));
    ParamText(2).setText(ShapeDiagram::Length(w.L * width));
    ParamText(3).setText(ShapeDiagram::Length(w.D * height));
}

// Brings every control into line with working_ and redraws. Sizes of a wall without an opening
// stay visible but locked, and D can be edited only for type 2.
void Mdl_WallForm::Mdl_SetParam() {
    const auto& w = working_;
    ShowDraggedFractions();
    for (int16_t i = 0; i < 3; ++i)
        ParamText(i).setEnabled(w.Type != 0);
    ParamText(3).setEnabled(w.Type == 2);
    // A type outside 0 to 2 is shown as the first entry; working_ keeps its value.
    TypeCombo->setCurrentIndex(w.Type >= 0 && w.Type <= 2 ? w.Type : 0);
    SectionCheck->setChecked(w.Section != 0);
    OffsetCheck->setChecked(w.Offset != 0);
    Redraw();
}

// W is settled before L and H before D, since each second value may only use the room the first
// leaves. In a wall 4 wide, entering 1 for W stores 0.25, and L may then be at most 3.
void Mdl_WallForm::ApplyParamFields() {
    auto& w = working_;
    const float width = float(ExtentX()), height = float(ExtentY());
    // A bound as the field would show it, so a shown value never exceeds it by a rounding.
    auto shown = [](float v) { return float(rt::Val(ShapeDiagram::Length(v))); };
    if (w.Type != 0) {
        w.W = CheckLength(ParamText(0), w.W * width, width) / width;
        w.H = CheckLength(ParamText(1), w.H * height, height) / height;
        // An opening across the full width leaves no room beside it, so L is set to 0 and its
        // field overwritten rather than checked.
        if (w.W >= 1) {
            w.L = 0;
            ParamText(2).setText(ShapeDiagram::Length(0));
        } else {
            w.L = CheckLength(ParamText(2), w.L * width, shown((1 - w.W) * width)) / width;
        }
        if (w.Type == 2) {
            if (w.H >= 1) {
                w.D = 0;
                ParamText(3).setText(ShapeDiagram::Length(0));
            } else {
                w.D = CheckLength(ParamText(3), w.D * height, shown((1 - w.H) * height)) / height;
            }
        }
    }
    w.Section = SectionCheck->isChecked() ? 1 : 0;
    w.Offset = OffsetCheck->isChecked() ? 1 : 0;
    Redraw();
}

// Keeps or repairs the sizes so that the new type starts with a usable opening. Changing to type 0
// leaves them alone, so choosing an opening again brings the old one back.
void Mdl_WallForm::ChangeType(WallParameters& w, int32_t n) {
    if (n == w.Type)
        return;
    if (n != 0) {
        // A width of zero or beyond the wall is replaced by half the wall, centred: 0.25 on either
        // side.
        if (w.W > 1 || w.W == 0) {
            w.W = 0.5f;
            w.L = 0.25f;
        }
        if (w.L > 1 - w.W)
            w.L = 1 - w.W;
        if (n == 1) {
            if (w.H > 1 || w.H == 0)
                w.H = 2.0f / 3.0f;
            // A window turned into a door reaches down to the floor while its top stays put: H 0.5
            // above D 0.25 becomes H 0.75. D is kept for the way back.
            if (w.Type == 2 && w.D + w.H < 1)
                w.H = w.D + w.H;
        } else if (n == 2) {
            if (w.H > 1 || w.H == 0)
                w.H = 0.5f;
            // A sill that is missing or does not fit is replaced by one that centres the window
            // vertically.
            if (w.D + w.H > 1 || w.D == 0)
                w.D = (1 - w.H) / 2;
            // The reverse of the window to door step: H 0.75 with the kept D 0.25 becomes 0.5
            // again, and the top edge does not move.
            if (w.Type == 1 && w.H > w.D)
                w.H = w.H - w.D;
        }
    }
    // Set last, because the steps above still need the previous type.
    w.Type = n;
}

void Mdl_WallForm::TypeChosen(int32_t index) {
    if (index == working_.Type)
        return;
    ChangeType(working_, index);
    Mdl_SetParam();
}

// Refuses only if W and H both lie within 0.000001 of 1; an opening as wide or as high as the wall
// passes as long as the other size is smaller.
bool Mdl_WallForm::KindRefuses(bool ok) {
    if (std::fabs(working_.W - 1) < 0.000001f && std::fabs(working_.H - 1) < 0.000001f) {
        rt::MsgBox(QStringLiteral("穴の大きさは、壁の大きさと同じにはできません。"),
                   platform::MB_OK);
        return true;
    }
    return Mdl_DiagramForm::KindRefuses(ok);
}

// Hatches the whole wall, clears the opening out of it and then draws the opening's edges. The
// four Opening values are stored in twips for Grab, which relies on the last drawing.
void Mdl_WallForm::DrawShape(QPainter& p) {
    const auto& d = Diagram;
    const auto& w = working_;
    p.setBrush(QBrush(Qt::black, Qt::DiagCrossPattern));
    p.drawRect(QRectF(d.Left, d.Top, d.Right - d.Left, d.Bottom - d.Top));
    p.setBrush(Qt::NoBrush);
    const bool opening = w.Type != 0;
    if (opening) {
        // With Left 424, DrawnWidth 3000, L 0.25 and W 0.5 the opening runs from 1174 to 2674.
        OpeningLeft = Round(d.Left + w.L * d.DrawnWidth);
        OpeningRight = Round(OpeningLeft + w.W * d.DrawnWidth);
        // Positions grow downwards while D and H are measured upwards from the wall's bottom,
        // hence the subtractions. A door starts at the bottom whatever D holds.
        OpeningBottom = w.Type == 1 ? d.Bottom : Round(d.Bottom - w.D * d.DrawnHeight);
        OpeningTop = Round(OpeningBottom - w.H * d.DrawnHeight);
        p.fillRect(QRectF(OpeningLeft, OpeningTop, OpeningRight - OpeningLeft + 1,
                          OpeningBottom - OpeningTop + 1),
                   rt::ToQColor(d.picture->BackColor()));
        // An edge is drawn only where it lies inside the wall's outline, so a door gets no line
        // along the floor.
        if (OpeningBottom < d.Bottom)
            p.drawLine(OpeningLeft, OpeningBottom, OpeningRight, OpeningBottom);
        if (OpeningRight < d.Right)
            p.drawLine(OpeningRight, OpeningTop, OpeningRight, OpeningBottom);
        if (d.Top < OpeningTop)
            p.drawLine(OpeningLeft, OpeningTop, OpeningRight, OpeningTop);
        if (d.Left < OpeningLeft)
            p.drawLine(OpeningLeft, OpeningTop, OpeningLeft, OpeningBottom);
    }
    const float width = float(ExtentX()), height = float(ExtentY());
    std::vector<int> ticks;
    std::vector<ShapeDiagram::Part> parts;
    if (opening) {
        // The wall left over above the opening gets a tick but no number; only H and D are
        // written. The horizontal chain does the same with the rest to the right.
        if (d.Top < OpeningTop)
            ticks.push_back(OpeningTop);
        if (OpeningTop < OpeningBottom)
            parts.push_back({OpeningTop, OpeningBottom, w.H * height});
        if (OpeningBottom < d.Bottom) {
            ticks.push_back(OpeningBottom);
            parts.push_back({OpeningBottom, d.Bottom, w.D * height});
        }
    }
    d.VerticalChain(p, height, opening, ticks, parts);
    ticks.clear();
    parts.clear();
    if (opening) {
        if (d.Left < OpeningLeft) {
            ticks.push_back(OpeningLeft);
            parts.push_back({d.Left, OpeningLeft, w.L * width, true});
        }
        if (OpeningLeft < OpeningRight)
            parts.push_back({OpeningLeft, OpeningRight, w.W * width, false});
        if (OpeningRight < d.Right)
            ticks.push_back(OpeningRight);
    }
    d.HorizontalChain(p, width, opening, ticks, parts);
}

// Codes for horizontal are 1 left edge, 2 right edge, 3 whole opening; for vertical 1 bottom, 2
// top, 3 whole. One of each grabs a corner. With a left edge at 1000, a press at 1040 well away
// from the other edges takes that edge, while one at 1050 inside moves the opening.
Mdl_WallForm::Grabbed Mdl_WallForm::GrabAt(const WallParameters& w, int x, int y, int left,
                                           int top, int right, int bottom) {
    Grabbed g;
    // Only the distance to the edge's line counts, not whether the press lies between the corners.
    const bool nearLeft = std::abs(x - left) < kReach, nearRight = std::abs(x - right) < kReach;
    const bool nearBottom = std::abs(y - bottom) < kReach, nearTop = std::abs(y - top) < kReach;
    const bool inside = left < x && x < right && top < y && y < bottom;
    if (!nearLeft && !nearRight && !nearBottom && !nearTop && inside) {
        g.horizontal = 3;
        // A door can be moved sideways only; a window moves both ways.
        if (w.Type == 2)
            g.vertical = 3;
        return g;
    }
    // In an opening so narrow that both sides are within reach, the left edge wins; below, the
    // bottom wins over the top in the same way.
    g.horizontal = nearLeft ? 1 : nearRight ? 2 : 0;
    // A door stands on the wall's bottom: its bottom edge is not an edge to drag.
    g.vertical = nearBottom && w.Type != 1 ? 1 : nearTop ? 2 : 0;
    return g;
}

// Applies one move to the fractions and stops at the wall's borders and at size zero. Positive dx
// is to the right, and positive dy is downwards, which lowers D.
void Mdl_WallForm::DragOpening(WallParameters& w, Grabbed g, double dx, double dy) {
    const auto fx = float(dx), fy = float(dy);
    switch (g.horizontal) {
    case 3:
        w.L += fx;
        if (w.L < 0)
            w.L = 0;
        if (w.L + w.W > 1)
            w.L = 1 - w.W;
        break;
    case 1:
        // The right edge stays fixed, so L and W change by opposite amounts. From L 0.25 and W
        // 0.5, a move of 0.1 gives 0.35 and 0.4, a move of 0.6 stops at 0.75 and 0, and one of
        // -0.3 stops at 0 and 0.75.
        if (fx >= 0) {
            if (fx <= w.W) {
                w.L += fx;
                w.W -= fx;
            } else {
                w.L += w.W;
                w.W = 0;
            }
        } else if (w.L + fx >= 0) {
            w.L += fx;
            w.W -= fx;
        } else {
            w.W += w.L;
            w.L = 0;
        }
        break;
    case 2:
        // L stays fixed. From L 0.25 and W 0.5, a move of 0.4 would end at 1.15, so W becomes 0.75
        // and the edge rests on the wall's side.
        if (fx >= 0)
            w.W = w.L + w.W + fx < 1 ? w.W + fx : 1 - w.L;
        else
            w.W = w.W + fx >= 0 ? w.W + fx : 0;
        break;
    default: break;
    }
    // A door ignores its kept sill: its top may reach the wall's full height.
    const float sill = w.Type == 1 ? 0 : w.D;
    switch (g.vertical) {
    case 3:
        w.D -= fy;
        if (w.D < 0)
            w.D = 0;
        if (w.D + w.H > 1)
            w.D = 1 - w.H;
        break;
    case 1:
        // The top edge stays fixed, so D and H trade against each other. From D 0.25 and H 0.5,
        // pulling down by 0.3 passes the floor and gives D 0 and H 0.75.
        if (fy > 0) {
            if (w.D - fy >= 0) {
                w.D -= fy;
                w.H += fy;
            } else {
                w.H += w.D;
                w.D = 0;
            }
        } else if (w.H + fy >= 0) {
            w.D -= fy;
            w.H += fy;
        } else {
            w.D += w.H;
            w.H = 0;
        }
        break;
    case 2:
        // Pulling the top down shrinks H as far as 0; pulling it up ends where sill and H together
        // fill the wall.
        if (fy > 0)
            w.H = w.H - fy >= 0 ? w.H - fy : 0;
        else
            w.H = sill + w.H - fy < 1 ? w.H - fy : 1 - sill;
        break;
    default: break;
    }
}

bool Mdl_WallForm::Grab(int x, int y) {
    // Without an opening there is nothing to hold, and DrawShape has not set the edges for this
    // type.
    if (working_.Type == 0)
        return false;
    grab_ = GrabAt(working_, x, y, OpeningLeft, OpeningTop, OpeningRight, OpeningBottom);
    return true;
}

void Mdl_WallForm::Drag(double dx, double dy) {
    DragOpening(working_, grab_, dx, dy);
}

// ---- roof ----

Mdl_RoofForm::Mdl_RoofForm()
    : Mdl_DiagramForm(QStringLiteral("Mdl_RoofForm"), QStringLiteral("屋根プロパティ"), 10,
                      {"幅", "奥行", "高さ"}, true) {}

void Mdl_RoofForm::CreateKindControls() {
    // Three captions only, so ParamText has no index 3 in this dialog.
    CreateDiagramControls(QStringLiteral("RoofPicture"),
                          {QStringLiteral("寄せ棟"), QStringLiteral("切り妻")},
                          {QStringLiteral("W"), QStringLiteral("H"), QStringLiteral("厚み")});
    RoofPicture = Diagram.picture;
    DirCheck = AddCheck(this, "DirCheck", "屋根方向変更", Twips(1700, 1950, 1800, 270));
    rt::Connect(DirCheck, &QCheckBox::clicked, this, QStringLiteral("Mdl_RoofForm.DirCheck_Click"),
                [this] { DirCheck_Click(); });
    SlantCommand = new QPushButton(QStringLiteral("等傾斜にする"), this);
    SlantCommand->setObjectName(QStringLiteral("SlantCommand"));
    SlantCommand->setGeometry(Twips(3600, 1920, 1500, 330));
}

void Mdl_RoofForm::LoadRoofParameter() {
    const auto& s = CurrentSelection();
    auto& r = working_;
    Kxi_GetRoofParameter(s.ShapeModel, s.ShapeNumber, &r.Type, &r.W, &r.H, &r.T, &r.Direction);
    KeepRoofBackup();
}

void Mdl_RoofForm::WriteRoofParameter() {
    const auto& s = CurrentSelection();
    const auto& r = working_;
    Kxi_SetRoofParameter(s.ShapeModel, s.ShapeNumber, r.Type, &r.W, &r.H, &r.T, r.Direction);
}

double Mdl_RoofForm::ExtentX() const {
    return CurrentSelection().Offset.Size.x;
}

double Mdl_RoofForm::ExtentY() const {
    return CurrentSelection().Offset.Size.y;
}

void Mdl_RoofForm::ClampThickness(RoofParameters& r) {
    if (r.Direction == 1) {
        if (r.T > (1 - r.W) / 2)
            r.T = (1 - r.W) / 4;
    } else if (r.T > (1 - r.H) / 2) {
        r.T = (1 - r.H) / 4;
    }
}

void Mdl_RoofForm::ChangeType(RoofParameters& r, int32_t n) {
    if (n == r.Type)
        return;
    // W and H are limited first, because ClampThickness would get a negative room from a value
    // above 1.
    if (r.W > 1)
        r.W = 1;
    if (r.H > 1)
        r.H = 1;
    if (n == 1)
        ClampThickness(r);
    r.Type = n;
}

void Mdl_RoofForm::TypeChosen(int32_t index) {
    if (index == working_.Type)
        return;
    ChangeType(working_, index);
    Mdl_SetParam();
}

// The direction is stored before the thickness is bounded, since it selects whether W or H counts.
void Mdl_RoofForm::DirCheck_Click() {
    working_.Direction = DirCheck->isChecked() ? 1 : 0;
    ClampThickness(working_);
    Mdl_SetParam();
}

// The ridge's width and depth; a drag leaves the thickness as it is.
void Mdl_RoofForm::ShowDraggedFractions() {
    const auto& r = working_;
    ParamText(0).setText(ShapeDiagram::Length(r.W * float(ExtentX())));
    ParamText(1).setText(ShapeDiagram::Length(r.H * float(ExtentY())));
}

// For type 1 only the size across the ridge can be edited: W if Direction is 1, otherwise H. T is
// shown as a length along that same extent. For type 0 both sizes are open and T is locked.
void Mdl_RoofForm::Mdl_SetParam() {
    const float width = float(ExtentX()), depth = float(ExtentY());
    const auto& r = working_;
    ShowDraggedFractions();
    const bool gable = r.Type == 1;
    if (gable) {
        ParamText(0).setEnabled(r.Direction == 1);
        ParamText(1).setEnabled(r.Direction != 1);
        ParamText(2).setText(ShapeDiagram::Length(r.T * (r.Direction == 1 ? width : depth)));
    } else {
        ParamText(0).setEnabled(true);
        ParamText(1).setEnabled(true);
        ParamText(2).setText(ShapeDiagram::Length(r.T * depth));
    }
    ParamText(2).setEnabled(gable);
    DirCheck->setEnabled(gable);
    SlantCommand->setEnabled(!gable);
    for (int16_t i = 0; i < 3; ++i)
        ParamLabel(i).setEnabled(ParamText(i).isEnabled());
    TypeCombo->setCurrentIndex(r.Type == 1 ? 1 : 0);
    if (DirCheck->isChecked() != (r.Direction == 1)) {
        // Showing another direction runs the direction change, its thickness bound too.
        DirCheck->setChecked(r.Direction == 1);
        // setChecked does not emit clicked, so the handler is called directly. It calls
        // Mdl_SetParam again, where box and Direction now agree, so the nesting ends after one
        // level; that inner call has already redrawn.
        DirCheck_Click();
        return;
    }
    Redraw();
}

// W and H come first because the thickness bound is built from them: with a width of 8 and W 0.5,
// T may be at most 2. For type 0 the stored T and Direction remain untouched.
void Mdl_RoofForm::ApplyParamFields() {
    auto& r = working_;
    const float width = float(ExtentX()), depth = float(ExtentY());
    r.W = CheckLength(ParamText(0), r.W * width, width) / width;
    r.H = CheckLength(ParamText(1), r.H * depth, depth) / depth;
    if (r.Type == 1) {
        r.Direction = DirCheck->isChecked() ? 1 : 0;
        if (r.Direction == 1)
            r.T = CheckLength(ParamText(2), r.T * width, (1 - r.W) * width / 2) / width;
        else
            r.T = CheckLength(ParamText(2), r.T * depth, (1 - r.H) * depth / 2) / depth;
    }
    Redraw();
}

// Draws the roof from above and stores the ridge's edges for Grab.
void Mdl_RoofForm::DrawShape(QPainter& p) {
    const auto& d = Diagram;
    const auto& r = working_;
    const bool gable = r.Type == 1, across = r.Direction == 1;
    // The ridge is centred, so the free part is split evenly. With Left 400, DrawnWidth 3000 and W
    // 0.4, each side is inset by 900 and the ridge runs from 1300 to 2500.
    RidgeLeft = Round(d.Left + (1 - r.W) * d.DrawnWidth / 2.0);
    RidgeRight = Round(d.Right - (1 - r.W) * d.DrawnWidth / 2.0);
    RidgeTop = Round(d.Top + (1 - r.H) * d.DrawnHeight / 2.0);
    RidgeBottom = Round(d.Bottom - (1 - r.H) * d.DrawnHeight / 2.0);
    // A gable's ridge runs through to both ends of the roof, so in that direction the stored
    // fraction is not used for drawing.
    if (gable && across) {
        RidgeTop = d.Top;
        RidgeBottom = d.Bottom;
    } else if (gable) {
        RidgeLeft = d.Left;
        RidgeRight = d.Right;
    }
    auto box = [&p](int l, int t, int rr, int b) { p.drawRect(QRectF(l, t, rr - l, b - t)); };
    // Type 0 shows the outline, the ridge rectangle and a line from each corner to the ridge's
    // corner; the gable shows just its two slopes.
    if (!gable) {
        box(d.Left, d.Top, d.Right, d.Bottom);
        box(RidgeLeft, RidgeTop, RidgeRight, RidgeBottom);
        p.drawLine(d.Left, d.Top, RidgeLeft, RidgeTop);
        p.drawLine(d.Right, d.Top, RidgeRight, RidgeTop);
        p.drawLine(d.Left, d.Bottom, RidgeLeft, RidgeBottom);
        p.drawLine(d.Right, d.Bottom, RidgeRight, RidgeBottom);
    } else if (across) {
        box(d.Left, d.Top, RidgeLeft, d.Bottom);
        box(RidgeRight, d.Top, d.Right, d.Bottom);
    } else {
        box(d.Left, d.Top, d.Right, RidgeTop);
        box(d.Left, RidgeBottom, d.Right, d.Bottom);
    }
    const float width = float(ExtentX()), depth = float(ExtentY());
    // Only a direction in which the ridge leaves slopes gets an inner chain; the other shows its
    // total alone, and the chain then ignores the ticks passed to it.
    const bool vertical = !gable || !across, horizontal = !gable || across;
    std::vector<ShapeDiagram::Part> parts;
    if (vertical) {
        const float run = (1 - r.H) * depth / 2;
        parts = {{d.Top, RidgeTop, run}, {RidgeBottom, d.Bottom, run}};
        // A ridge of zero size gets no number, which would otherwise sit on the point where the
        // slopes meet.
        if (r.H > 0)
            parts.push_back({RidgeTop, RidgeBottom, r.H * depth});
    }
    d.VerticalChain(p, depth, vertical, {RidgeTop, RidgeBottom}, parts);
    parts.clear();
    if (horizontal) {
        const float run = (1 - r.W) * width / 2;
        parts = {{d.Left, RidgeLeft, run, true}, {RidgeRight, d.Right, run, true}};
        if (r.W > 0)
            parts.push_back({RidgeLeft, RidgeRight, r.W * width, false});
    }
    d.HorizontalChain(p, width, horizontal, {RidgeLeft, RidgeRight}, parts);
}

// Uses the wall's codes without 3: the ridge is always centred and cannot be moved as a whole. For
// type 1 only the two edges that Direction leaves free can be taken.
Mdl_RoofForm::Grabbed Mdl_RoofForm::GrabAt(const RoofParameters& r, int x, int y, int left,
                                           int top, int right, int bottom) {
    Grabbed g;
    const bool gable = r.Type == 1;
    if (!gable || r.Direction == 1)
        g.horizontal = std::abs(x - left) < kReach ? 1 : std::abs(x - right) < kReach ? 2 : 0;
    if (!gable || r.Direction == 0)
        g.vertical = std::abs(y - bottom) < kReach ? 1 : std::abs(y - top) < kReach ? 2 : 0;
    return g;
}

// Moving an edge outwards enlarges the ridge: left edge to the left, right edge to the right,
// bottom down, top up. The clamp keeps each fraction from 0 to 1.
void Mdl_RoofForm::DragRidge(RoofParameters& r, Grabbed g, double dx, double dy) {
    if (g.horizontal != 0)
        r.W = std::clamp(g.horizontal == 1 ? r.W - float(dx) : r.W + float(dx), 0.0f, 1.0f);
    if (g.vertical != 0)
        r.H = std::clamp(g.vertical == 1 ? r.H + float(dy) : r.H - float(dy), 0.0f, 1.0f);
}

bool Mdl_RoofForm::Grab(int x, int y) {
    grab_ = GrabAt(working_, x, y, RidgeLeft, RidgeTop, RidgeRight, RidgeBottom);
    return true;
}

// For example, dragging the left edge 0.05 to the right takes W from 0.4 to 0.3, so that edge
// moves by 0.05 and stays under the pointer.
void Mdl_RoofForm::Drag(double dx, double dy) {
    // The ridge stays centred: both of its edges move, so the fraction changes twice as fast.
    DragRidge(working_, grab_, 2 * dx, 2 * dy);
}

} // namespace tessaline
