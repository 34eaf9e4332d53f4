/*
 * Edits the points of a sweep's route in place: the boxes show one point at a time, and each
 * commit writes straight into the arrays in Shapes(). The index of the point being edited lives in
 * Mdl_SweepForm, which is hidden but kept loaded while this dialog is up. Form_Load takes a backup
 * first, and Restore and Cancel go back to it. Edits stay in Shapes() until WritePath hands them
 * to the engine, on Preview, OK or Restore. Edits to a point's data or to the selection are
 * bracketed by two DrawPath calls, one to take the old path off and one to draw the new. OK and
 * Cancel both leave through Finish.
 */
#include "shapes/Mdl_RouteForm.h"

#include "parts/CurrentSelection.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartsState.h"
#include "shapes/Mdl_OutlineForms.h"
#include "shapes/ShapesState.h"
#include "shell/FollowsMainWindow.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/qw_main/input_checks.h"
#include "shell/qw_main/settings.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_format.h>
#include <qtforms/rt_trap.h>
#include <qtforms/rt_twips.h>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace tessaline {

namespace {
constexpr int kTwips = rt::TwipsPerPixel;
using rt::Twips;
// Gives -1 when the sweep dialog is not loaded, which callers treat like an index out of range and
// do nothing.
int16_t Selected() {
    const Mdl_SweepForm* f = Mdl_SweepForm::InstanceIfLoaded();
    return f ? f->SelectedRoutePoint : int16_t(-1);
}
void Select(int16_t i) {
    if (Mdl_SweepForm* f = Mdl_SweepForm::InstanceIfLoaded())
        f->SelectedRoutePoint = i;
}
// Returns a reference so that a commit can write the checked value back in place. The caller
// passes the box index less one: box 1 gives axis 0, which is x, and box 3 gives z.
float& Coordinate(MDL_MAIN::RoutePoint& p, int axis) {
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}
// A coordinate typed with more than ten characters before its point is still the number it
// reads as (the shared check would take it for no number and keep the old value): written
// short, the check takes it in the range or gives the nearer bound with its message.
void ShortenLongNumber(QLineEdit& box) {
    const QString text = box.text();
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // The count is of characters, so a leading minus is included. "12345678901" has eleven and
    // becomes "1.234567890e+10", while "1234567890.5" has its point at position 10 and is left as
    // typed.
    if ((point < 0 ? text.size() : point) > 10 && rt::IsNumeric(text))
        box.setText(QString::number(rt::Val(text), 'e', 9));
}
} // namespace

Mdl_RouteForm::Mdl_RouteForm() : Form(QStringLiteral("Mdl_RouteForm")) {}

// The row number ties the pieces together: caption i, box i and PointText_Commit(i) mean the same
// value. Box 0 is the point number, 1 to 3 the coordinates and 4 the divisions.
void Mdl_RouteForm::CreateControls() {
    setWindowTitle(QStringLiteral("経路編集"));
    setFixedSize(3300 / kTwips, 2700 / kTwips);
    const char* captions[5] = {"点", "Ｘ", "Ｙ", "Ｚ", "分割"};
    for (int16_t i = 0; i < 5; ++i) {
        auto* label = CaptionLabel.Add(i, new QLabel(QString::fromUtf8(captions[i]), this));
        label->setGeometry(Twips(120, 150 + i * 390, 500, 270));
        auto* box = PointText.Add(i, new QLineEdit(this));
        box->setAlignment(Qt::AlignRight);
        box->setGeometry(Twips(650, 120 + i * 390, 1100, 300));
        box->installEventFilter(this);
        label->setBuddy(box);
    }
    // The helper's arguments are gone by the time a button is clicked, so the handler pointer is
    // captured by value.
    auto button = [this](QPushButton*& b, const char* name, const char* caption, int top,
                         void (Mdl_RouteForm::*f)()) {
        b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(Twips(1900, top, 1300, 330));
        // Qt lets an auto-default button answer Enter in a dialog; here Enter is meant to commit a
        // box.
        b->setAutoDefault(false);
        rt::Connect(b, &QPushButton::clicked, this,
                    QStringLiteral("Mdl_RouteForm.%1_Click").arg(QLatin1String(name)),
                    [this, f] { (this->*f)(); });
    };
    button(DeleteCmd, "DeleteCmd", "削除(&D)", 120, &Mdl_RouteForm::DeleteCmd_Click);
    button(SmoothCmd, "SmoothCmd", "スムーズ", 510, &Mdl_RouteForm::SmoothCmd_Click);
    button(PreviewCmd, "PreviewCmd", "プレビュー(&P)", 900, &Mdl_RouteForm::PreviewCmd_Click);
    button(RestoreCmd, "RestoreCmd", "元に戻す(&U)", 1290, &Mdl_RouteForm::RestoreCmd_Click);
    button(OKCmd, "OKCmd", "OK", 1680, &Mdl_RouteForm::OKCmd_Click);
    button(CancelCmd, "CancelCmd", "キャンセル", 2070, &Mdl_RouteForm::CancelCmd_Click);
    SetCancelButton(CancelCmd);
}

void Mdl_RouteForm::Form_Load() {
    // Handles are switched off for as long as the route is edited. OK and Cancel both switch them
    // on again, so a new way out of the dialog has to do so too.
    Kxi_SetHandleSW(0);
    if (Mdl_SweepForm* f = Mdl_SweepForm::InstanceIfLoaded())
        f->hide();
    // The dialog goes with the main window when that is minimised and comes back with it.
    FollowMainWindowMinimise(*this, [this] { return !Unloading(); });
    QW_MAIN::RefreshAllViews();
    // The copies below read RoutePointCount elements from the start of both arrays, so the arrays
    // have to be sized to that count first.
    MDL_MAIN::SizeRoute(Shapes().RoutePointCount);
    backupCount_ = Shapes().RoutePointCount;
    backup_.assign(Shapes().RoutePoints.begin(),
                   Shapes().RoutePoints.begin() + Shapes().RoutePointCount);
    backupFlags_.assign(Shapes().RoutePointFlags.begin(),
                        Shapes().RoutePointFlags.begin() + Shapes().RoutePointCount);
    setData();
}

// Leaves the boxes as they are when no valid point is selected. The point number is shown counting
// from one, so index 0 appears as 1.
void Mdl_RouteForm::setData() {
    const int16_t i = Selected();
    if (i < 0 || i >= Shapes().RoutePointCount)
        return;
    PointText(0).setText(QString::number(i + 1));
    const auto& p = Shapes().RoutePoints[size_t(i)];
    const float v[3] = {p.x, p.y, p.z};
    for (int16_t k = 0; k < 3; ++k)
        PointText(int16_t(k + 1)).setText(rt::Format(v[k], Shell().UnitFormat));
    PointText(4).setText(rt::Format(Shapes().RouteDivisions, QStringLiteral("####0")));
}

// In the exclusive-or drawing the path is on the panes' pictures: drawing it again with the
// same data takes it away, and after a change draws it anew. The engine's diagrams show only
// with the panes' next drawing, so there the panes are drawn again at the end of a change.
void Mdl_RouteForm::DrawPath() {
    // Mode 1 is the diagram mode. DrawPath acts in the other modes and Redraw only in this one, so
    // a change can call both without asking which is on.
    if (View().DrawLinesMode == 1)
        return;
    for (int16_t pane = 0; pane < 3; ++pane)
        Mdl_SweepForm::drawRoute(pane, false);
}

void Mdl_RouteForm::Redraw() {
    if (View().DrawLinesMode == 1)
        QW_MAIN::RedrawOrthoViews();
}

void Mdl_RouteForm::PointText_Commit(int16_t index) {
    uint32_t owner = 0;
    if (index == 0) {
        DrawPath();
        // The upper bound is held at one or more, so that a route without points still gives a
        // range that is not empty.
        int32_t previous = Selected() + 1, lo = 1, hi = std::max(Shapes().RoutePointCount, 1);
        // Asked before the check runs, because the check may put other text in the box.
        const bool number = rt::IsNumeric(PointText(0).text());
        const int32_t v = QW_MAIN::CheckLongInput(PointText(0), previous, lo, hi, owner);
        // Text that is no number selects the first point instead of keeping the previous one. A
        // valid 3 selects index 2.
        if (!number)
            PointText(0).setText(QStringLiteral("1"));
        Select(int16_t((number ? v : 1) - 1));
        DrawPath();
        setData();
    } else if (index <= 3) {
        const int16_t i = Selected();
        // Has to come before the first DrawPath: returning between the two calls would leave the
        // path erased from the panes.
        if (i < 0 || i >= Shapes().RoutePointCount)
            return;
        DrawPath();
        // This reference points into the RoutePoints storage, so nothing may resize that array
        // before the checked value is assigned.
        float& c = Coordinate(Shapes().RoutePoints[size_t(i)], index - 1);
        float lo = -1e10f, hi = 1000000;
        QString format = Shell().UnitFormat;
        ShortenLongNumber(PointText(index));
        c = QW_MAIN::CheckSingleInput(PointText(index), c, lo, hi, format, owner);
        DrawPath();
    } else {
        DrawPath();
        int32_t previous = Shapes().RouteDivisions, lo = 1, hi = 20;
        Shapes().RouteDivisions = QW_MAIN::CheckLongInput(PointText(4), previous, lo, hi, owner);
        DrawPath();
    }
    Redraw();
}

// A route keeps at least two points: with two left the count is below 3 and the click does
// nothing. There is no DrawPath pair here, as the views are redrawn at the end.
void Mdl_RouteForm::DeleteCmd_Click() {
    const int16_t i = Selected();
    if (i < 0 || i >= Shapes().RoutePointCount || Shapes().RoutePointCount < 3)
        return;
    if (View().DrawLinesMode == 1)
        for (int16_t pane = 0; pane < 3; ++pane)
            Kxi_DeleteDiagram(pane, 6);
    // Points and flags are parallel arrays, so both lose the same index, and the count drops
    // before SizeRoute uses it.
    Shapes().RoutePoints.erase(Shapes().RoutePoints.begin() + i);
    Shapes().RoutePointFlags.erase(Shapes().RoutePointFlags.begin() + i);
    --Shapes().RoutePointCount;
    MDL_MAIN::SizeRoute(Shapes().RoutePointCount);
    // Selection steps back to the point before. Deleting index 2 of four points leaves three with
    // index 1 selected; deleting index 0 keeps 0, now the former second point.
    if (i > 0)
        Select(int16_t(i - 1));
    setData();
    QW_MAIN::RedrawViewsByKind(4);
}

void Mdl_RouteForm::SmoothCmd_Click() {
    const int16_t i = Selected();
    if (i < 0 || i >= Shapes().RoutePointCount)
        return;
    DrawPath();
    // Flips only the lowest bit, so a second click undoes the first and the other bits of the flag
    // survive.
    Shapes().RoutePointFlags[size_t(i)] ^= 1;
    DrawPath();
    Redraw();
}

// Hands the engine raw pointers and a count, so both arrays must hold at least RoutePointCount
// elements. The cast relies on RoutePoint having the same memory layout as KxVec3; a field added
// to RoutePoint would break it.
void Mdl_RouteForm::WritePath() {
    const auto& s = CurrentSelection();
    MDL_MAIN::SizeRoute(Shapes().RoutePointCount);
    Kxi_SetSweepPoint(s.ShapeModel, s.ShapeNumber, Shapes().RoutePointCount,
                      reinterpret_cast<const KxVec3*>(Shapes().RoutePoints.data()),
                      Shapes().RoutePointFlags.data());
}

// Takes no new backup, so Restore and Cancel still go back to the route as it was when the dialog
// loaded, however many previews came between.
void Mdl_RouteForm::PreviewCmd_Click() {
    WritePath();
    PRT_ALOC::ApplyCurrentOffset();
    QW_MAIN::RedrawViewsByKind(5);
}

void Mdl_RouteForm::Restore() {
    // The count is set first because SizeRoute and WritePath both work from it. The backup is
    // copied, not moved, so Restore can run again later. WritePath also takes a previewed route
    // back out of the engine.
    Shapes().RoutePointCount = backupCount_;
    Shapes().RoutePoints = backup_;
    Shapes().RoutePointFlags = backupFlags_;
    MDL_MAIN::SizeRoute(Shapes().RoutePointCount);
    WritePath();
    Select(0);
    setData();
}

void Mdl_RouteForm::RestoreCmd_Click() {
    // Must run while the edited points are still in place, since only drawing the same data again
    // erases it.
    DrawPath();
    Restore();
    DrawPath();
    Redraw();
}

void Mdl_RouteForm::Finish() {
    hide();
    // The vbFormCode mode keeps Form_QueryUnload from taking this unload for a click on the window
    // box and starting Cancel again.
    UnloadWithMode(vbFormCode, false);
    if (MainWindowForm* w = MainWindowForm::InstanceIfLoaded())
        w->activateWindow();
    if (Mdl_SweepForm* f = Mdl_SweepForm::InstanceIfLoaded())
        f->Show(MainWindowForm::InstanceIfLoaded());
    if (View().DrawLinesMode == 1)
        for (int16_t pane = 0; pane < 3; ++pane) {
            Kxi_DeleteDiagram(pane, 5);
            Kxi_DeleteDiagram(pane, 6);
        }
}

void Mdl_RouteForm::OKCmd_Click() {
    WritePath();
    PRT_ALOC::ApplyCurrentOffset();
    Kxi_SetHandleSW(1);
    Finish();
    SetPathOverlayMode(0);
    QW_MAIN::RedrawAllViews();
}

// Goes through Restore, so a route already written by Preview is reversed in the engine as well as
// in the arrays.
void Mdl_RouteForm::CancelCmd_Click() {
    SetPathOverlayMode(0);
    Kxi_SetHandleSW(1);
    RestoreCmd_Click();
    Finish();
    QW_MAIN::RedrawAllViews();
}

void Mdl_RouteForm::Form_QueryUnload(int16_t&, int16_t UnloadMode) {
    // The window box closes as Cancel does; the unload under way is Cancel's own (an unload
    // asked for from here would be refused, and the dialog would stay loaded, hidden).
    if (UnloadMode == vbFormControlMenu)
        CancelCmd_Click();
}

bool Mdl_RouteForm::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    // A hidden dialog commits nothing, so focus lost once Finish has hidden it no longer changes
    // the route.
    if (box && isVisible()) {
        const bool enter = event->type() == QEvent::KeyPress &&
                           (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
        if (enter || event->type() == QEvent::FocusOut) {
            for (int16_t i = 0; i < 5; ++i)
                if (box == &PointText(i))
                    rt::TrapFatal(QStringLiteral("Mdl_RouteForm.PointText_LostFocus"),
                                  [this, i] { PointText_Commit(i); });
            // Enter is consumed once committed. A focus loss goes on to the base class, as the box
            // itself still has to see it.
            if (enter)
                return true;
        }
    }
    return Form::eventFilter(watched, event);
}

} // namespace tessaline
