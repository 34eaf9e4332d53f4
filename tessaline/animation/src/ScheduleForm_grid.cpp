// The timeline's drawing: the cell marks, the repaint of the path grid, the part rows, the
// motion grid and the row labels, the seconds ruler, the spans of the parts' motions, the
// scroll bars, the layout, the frame rate, the row labels' presses, and the edited path drawn
// over the plan and elevation panes.
#include "animation/ScheduleForm.h"

#include "ScheduleForm_pens.h"

#include "shell/MainWindowForm.h"
#include "view/QW_UTIL_vectors.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/overlays.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <QComboBox>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace tessaline {

using namespace schedule_pens;

// Fills in XOR mode, so the same call made twice restores the picture; the cursor code erases its
// marks this way. The box runs from x to x + CellWidth - 2, one pixel short of the line GridLines
// puts at the cell's right edge, and likewise at the bottom.
void ScheduleForm::CellMark(PictureBox& box, int32_t x, int32_t y, int32_t colour) const {
    box.SetDrawMode(PictureBox::vbXorPen);
    box.Line(float(x), float(y), float(x + CellWidth - 2), float(y + RowHeight - 2), colour,
             PictureBox::LineKind::BoxFilled);
}

void ScheduleForm::SetMenus(std::initializer_list<const char*> names, bool on) {
    for (const char* n : names)
        Item(QString::fromLatin1(n)).SetEnabled(on);
}

// The cursor's marks on a path grid picture: the cursor cell, or every cell of the range.
void ScheduleForm::PathCursorMarks(int16_t index) {
    // PathSelRow is passed in here and holds -1 when no cell is selected.
    if (index < 0 || index > 1)
        return;
    PictureBox& p = RoutePicture(index);
    // Cursor and range positions are kept in unscrolled pixels, so the scrolled columns come off
    // before drawing.
    const int32_t s = PathScrollCol * CellWidth;
    // A negative end marks the lack of a range, leaving the single cursor cell to draw.
    if (PathSelEndX < 0) {
        CellMark(p, PathCursorX - s, PathSelRowY, kCursorPen);
        return;
    }
    // The end holds the left edge of the last cell, so that cell is marked too: with CellWidth 8,
    // a range of 16 to 32 marks the cells at 16, 24 and 32.
    for (int32_t x = PathSelStartX; x <= PathSelEndX; x += CellWidth)
        CellMark(p, x - s, PathSelRowY, kCursorPen);
}

// The counterpart of PathCursorMarks for the motion grid, which has one row, hence y 0. A second
// call with unchanged state removes the marks again.
void ScheduleForm::MotionCursorMarks() {
    const int32_t s = MotionScrollCol * CellWidth;
    if (MotionSelEndX < 0) {
        CellMark(*ActionPicture, MotionCursorX - s, 0, kCursorPen);
        return;
    }
    for (int32_t x = MotionSelStartX; x <= MotionSelEndX; x += CellWidth)
        CellMark(*ActionPicture, x - s, 0, kCursorPen);
}

void ScheduleForm::LabelHighlight() {
    // LabelMarkY counts from the top of the whole list, while PathScrollRow is the 1-based first
    // visible row. With PathScrollRow 3, a mark at 4 * RowHeight is drawn at 2 * RowHeight.
    const int32_t y = LabelMarkY - (PathScrollRow - 1) * RowHeight;
    LabelPicture->SetDrawMode(PictureBox::vbXorPen);
    LabelPicture->Line(0, float(y), float(LabelPicture->width()), float(y + RowHeight - 2),
                       kCursorPen, PictureBox::LineKind::BoxFilled);
}

namespace {
// Draws in copy mode so the lines come out solid black over anything already marked, then leaves
// the box in XOR mode for the marks that follow. A rowHeight of 0 leaves out the horizontal lines;
// cellWidth must be positive or the first loop has no end.
void GridLines(PictureBox& p, int32_t cellWidth, int32_t rowHeight) {
    p.SetDrawMode(PictureBox::vbCopyPen);
    const int w = p.width(), h = p.height();
    for (int k = 1; k * cellWidth <= w; ++k)
        p.Line(float(k * cellWidth - 1), 0, float(k * cellWidth - 1), float(h), kBlack);
    if (rowHeight > 0)
        for (int k = 1; k * rowHeight <= h; ++k)
            p.Line(0, float(k * rowHeight - 1), float(w), float(k * rowHeight - 1), kBlack);
    p.SetDrawMode(PictureBox::vbXorPen);
}
} // namespace

void ScheduleForm::RoutePicture_Paint(int16_t index) {
    PictureBox& p = RoutePicture(index);
    p.Cls();
    // Cls has wiped the picture, so the recorded play cursor position goes back to a negative
    // value, left of the picture.
    PlayCursorX = -RowHeight;
    p.SetDrawMode(PictureBox::vbXorPen);
    const int32_t s = PathScrollCol * CellWidth;
    // The cursor is drawn once on the cleared picture, so one later PathCursorMarks call with the
    // same state erases it.
    if (PathSelRow == index)
        PathCursorMarks(index);
    GridLines(p, CellWidth, RowHeight);
    // Without a path, both grids show just the cursor and the lines.
    if (EditPath == -1)
        return;
    if (index == 0) {
        const int32_t n = Kxi_GetLeadPointNum(EditPath);
        // The first key sits at time zero and is visible only while the grid is not scrolled.
        if (PathScrollCol == 0)
            CellMark(p, 0, 0, kKeyPen);
        double sum = 0;
        int32_t x = 0;
        // Point i's duration leads to point i + 1, so the running sum after reading point i is the
        // time of the next key, and n points need n - 1 steps. Keys scrolled off to the left still
        // have to be read, as their durations count towards the later ones. Each read overwrites
        // ViewKey.
        for (int32_t i = 0; x < p.width() && i < n - 1; ++i) {
            ViewKeyRecord& k = ViewKey;
            Kxi_GetViewWithTime(EditPath, i, &k.Eye, &k.Direction, &k.Fov, &k.Bank, &k.Distance,
                                &k.Duration);
            sum += k.Duration;
            // The 0.001 keeps rounding errors in the sum from dropping a key into the cell before:
            // 7.9999 frames become 8.0009 and land in column 8, not 7.
            x = Floor(FramesPerSecond * sum + 0.001) * CellWidth - s;
            CellMark(p, x, 0, kKeyPen);
        }
        return;
    }
    const int32_t top = (PathScrollRow - 1) * RowHeight;
    for (int32_t j = 1; j <= Acts.Count; ++j) {
        const size_t i = size_t(j);
        // TimePos is seconds times CellWidth, so multiplying by the frame rate gives pixels, and
        // the floor snaps them to the cell's left edge. With CellWidth 10 at 4 frames a second,
        // 1.5 seconds is stored as 15, gives 60 pixels and falls in column 6.
        CellMark(p, Floor(Acts.TimePos[i] * FramesPerSecond / CellWidth) * CellWidth - s,
                 Acts.RowY[i] - top, kKeyPen);
    }
    for (int32_t r = PathScrollRow; r <= RowPartCount; ++r)
        DrawMotionSpans(RowParts[size_t(r)]);
}

// Marks the cells that a part's motion covers after each of its start entries, up to the end of
// the motion or the next entry of the same part. Parts without a model index or without actions
// get no span.
void ScheduleForm::DrawMotionSpans(int32_t part) {
    PictureBox& p = RoutePicture(1);
    p.SetDrawMode(PictureBox::vbXorPen);
    const int32_t m = Kxi_GetPartsModelIndex(part);
    if (m < 0 || Kxi_CheckAction(m) == 1)
        return;
    const int32_t n = Kxi_GetActionNum(m);
    if (n < 1)
        return;
    float t = 0;
    KxVec3 a{}, b{}, c{};
    // The time of the last action serves as the length of one run; the three vectors are read but
    // not used.
    Kxi_GetActionOffset(m, n - 1, &t, &a, &b, &c);
    int32_t type = 1, loops = 1;
    Kxi_GetActionType(m, &type, &loops);
    // One run in pixels, doubled for type 2. At 10 frames a second with CellWidth 8, a last action
    // at 1.5 seconds gives 120 pixels, or 240 for type 2.
    const double length =
        std::nearbyint(double(FramesPerSecond) * t * CellWidth * (type == 2 ? 2 : 1));
    // A loop count of 0 has no finite length, so one picture width stands in for it.
    const double span = loops == 0 ? double(p.width()) : length * loops;
    std::vector<size_t> entries;
    // The loop below relies on these entries being in time order: it stops at the first one right
    // of the picture and takes the following one as the limit of the current span.
    for (int32_t j = 1; j <= Acts.Count; ++j)
        if (Acts.Part[size_t(j)] == part && Acts.TimePos[size_t(j)] >= 0)
            entries.push_back(size_t(j));
    const int32_t s = PathScrollCol * CellWidth;
    const int32_t top = (PathScrollRow - 1) * RowHeight;
    for (size_t e = 0; e < entries.size(); ++e) {
        const size_t i = entries[e];
        const double px = double(Acts.TimePos[i]) * FramesPerSecond;
        if (px - s > p.width())
            break;
        double last = px + span;
        if (e + 1 < entries.size()) {
            const double q = double(Acts.TimePos[entries[e + 1]]) * FramesPerSecond;
            if (px + span >= q)
                last = q;
        }
        // Cells left of the picture are not drawn; those right of it end the row.
        const int32_t y = Acts.RowY[i] - top;
        // Starts one cell after the entry's own, since a span mark there would be XORed into the
        // key mark. With CellWidth 8, px 40 and a span of 24, the marks fall at 48, 56 and 64.
        int32_t v = CellWidth * (Floor(px / CellWidth) + 1);
        // Skips ahead to one column before the first visible one. Both values are multiples of
        // CellWidth, so the marks stay on the grid.
        v = std::max(v, (PathScrollCol - 1) * CellWidth);
        for (; v <= last && v - s <= p.width(); v += CellWidth)
            CellMark(p, v - s, y, kSpanPen);
    }
}

void ScheduleForm::ActionPicture_Paint() {
    PictureBox& p = *ActionPicture;
    p.Cls();
    PlayCursorX = -RowHeight;
    p.SetDrawMode(PictureBox::vbXorPen);
    MotionCursorMarks();
    GridLines(p, CellWidth, 0);
    const int32_t s = MotionScrollCol * CellWidth;
    if (MotionScrollCol == 0)
        CellMark(p, 0, 0, kKeyPen);
    // This is where the first key lies, scrolled or not, so a later key in column 0 counts as a
    // repeat.
    int32_t previous = -s;
    for (int32_t i = 1; i < Motion.KeyCount; ++i) {
        const int32_t x = MotionColumn(Motion.Times[size_t(i)]) * CellWidth - s;
        if (x > p.width())
            break; // keys are in time order: the rest lie right of the picture
        // Two keys can share a column at a low frame rate. A second XOR mark would erase the
        // first, so a repeated column is passed over.
        if (x != previous)
            CellMark(p, x, 0, kKeyPen);
        previous = x;
    }
}

void ScheduleForm::LabelPicture_Paint() {
    PictureBox& p = *LabelPicture;
    p.Cls();
    {
        // The block ends this painter before the drawing calls below, because an image can have
        // only one active QPainter at a time.
        QPainter painter(&p.Image());
        painter.setFont(p.font());
        painter.setPen(Qt::black);
        const int ascent = QFontMetrics(p.font()).ascent();
        int y = 0;
        for (int32_t r = PathScrollRow; r <= RowPartCount && y <= p.height(); ++r) {
            char name[512] = {};
            const int32_t part = RowParts[size_t(r)];
            Kxi_GetPartsName(part, name);
            // drawText takes the baseline, so the font's ascent is added to the top of the row.
            painter.drawText(1, y + ascent,
                             QString::fromUtf8(name) + u'(' + QString::number(part) + u')');
            y += RowHeight;
        }
    }
    // The highlight goes on after the text so that XOR inverts the name along with its background.
    // A negative LabelMarkY means no row is marked.
    if (LabelMarkY >= 0)
        LabelHighlight();
    p.SetDrawMode(PictureBox::vbCopyPen);
    for (int k = 1; k * RowHeight <= p.height(); ++k)
        p.Line(0, float(k * RowHeight - 1), float(p.width()), float(k * RowHeight - 1), kBlack);
    p.Refresh();
}

// Writes the whole seconds above the grid of the current page, starting from the first one at or
// right of the left edge. Both pages take their position and width from RoutePicture(0), so the
// motion grid has to line up with it.
void ScheduleForm::DrawTimeRuler() {
    const int16_t page = CurrentPage == 1 ? 1 : 0;
    PictureBox& p = PagePicture(page);
    const int32_t c = page == 1 ? MotionScrollCol : PathScrollCol;
    int32_t d = c / FramesPerSecond;
    const int32_t r = c % FramesPerSecond;
    const QWidget& grid = RoutePicture(0);
    int32_t x0 = grid.x() + 4;
    // When the left edge falls inside a second, the first label moves right to the next whole one.
    // Scrolled by 13 columns at 10 frames a second, d is 1 and r is 3, so the label 2 goes 7 cells
    // in.
    if (r != 0) {
        x0 += (FramesPerSecond - r) * CellWidth;
        ++d;
    }
    p.Cls();
    {
        QPainter painter(&p.Image());
        painter.setFont(p.font());
        painter.setPen(Qt::black);
        const int ascent = QFontMetrics(p.font()).ascent();
        for (int32_t g = 0; g <= grid.width() - 2 * CellWidth; g += CellWidth * FramesPerSecond)
            painter.drawText(x0 + g, ascent, QString::number(d++));
        painter.drawText(grid.x() + grid.width() + 6, ascent, QStringLiteral("秒"));
    }
    p.Refresh();
}

// --- scroll bars ----------------------------------------------------------------------------

void ScheduleForm::RouteHScroll_Change() {
    if (SuppressEvents)
        return;
    // Reaching the end adds 10 more columns, so the user can scroll past the last key without
    // limit. The value stays in range, so raising the maximum does not move it.
    if (RouteHScroll->value() == RouteHScroll->maximum())
        RouteHScroll->setMaximum(RouteHScroll->maximum() + 10);
    PathScrollCol = RouteHScroll->value();
    DrawTimeRuler();
    RoutePicture_Paint(0);
    RoutePicture_Paint(1);
}

void ScheduleForm::RouteVScroll_Change() {
    if (RouteVScroll->value() == RouteVScroll->maximum())
        RouteVScroll->setMaximum(RouteVScroll->maximum() + 10);
    // The bar counts from 0 and the rows from 1. The labels and the part grid both depend on this
    // row and must be repainted together to stay aligned; the view key grid does not use it.
    PathScrollRow = RouteVScroll->value() + 1;
    LabelPicture_Paint();
    RoutePicture_Paint(1);
}

void ScheduleForm::ActionHScroll_Change() {
    if (SuppressEvents)
        return;
    if (ActionHScroll->value() == ActionHScroll->maximum())
        ActionHScroll->setMaximum(ActionHScroll->maximum() + 10);
    MotionScrollCol = ActionHScroll->value();
    DrawTimeRuler();
    ActionPicture_Paint();
}

// --- layout ---------------------------------------------------------------------------------

void ScheduleForm::Form_Resize() {
    // A resize can arrive before the controls are built, when OKCmd is still null.
    if (isMinimized() || !OKCmd)
        return;
    const int menu = MenuBar->height();
    MenuBar->setGeometry(0, 0, width(), menu);
    const int w = width(), h = height() - menu;
    const int b = w - OKCmd->width();
    for (QPushButton* button : {OKCmd, CancelCmd, PreviewCmd})
        button->move(b - 2, button->y());
    const int pageWidth = std::max(b - 23, 0);
    // At 55 pixels or less the old heights are kept, here and in the block further down, so that h
    // - 55 does not give a grid a zero or negative height.
    Pages->resize(pageWidth, h > 55 ? h : Pages->height());
    for (int16_t i = 0; i < 2; ++i)
        PagePicture(i).resize(pageWidth, h > 55 ? h : PagePicture(i).height());
    const int c = RouteVScroll->width() + LabelPicture->width();
    // c is the width taken by the labels and the vertical bar. The grids are resized first because
    // the bars then take their size and position from them.
    if (pageWidth > c) {
        RoutePicture(0).resize(pageWidth - c, RoutePicture(0).height());
        RoutePicture(1).resize(pageWidth - c, RoutePicture(1).height());
        ActionPicture->resize(pageWidth - c, ActionPicture->height());
        RouteHScroll->resize(RoutePicture(0).width(), RouteHScroll->height());
        ActionHScroll->resize(ActionPicture->width(), ActionHScroll->height());
        RouteVScroll->move(RoutePicture(0).x() + RoutePicture(0).width(), RouteVScroll->y());
    }
    if (h > 55) {
        RoutePicture(1).resize(RoutePicture(1).width(), h - 55);
        LabelPicture->resize(LabelPicture->width(), h - 55);
        RouteHScroll->move(RouteHScroll->x(), RoutePicture(1).y() + RoutePicture(1).height());
        RouteVScroll->resize(RouteVScroll->width(), h - 55);
    }
    if (RoutePicture(1).width() > 23) {
        // A page step is the number of visible cells, rounded, and at least 1 so that paging still
        // moves in a tiny window.
        auto step = [](double v) { return std::max(1, int(std::nearbyint(v))); };
        RouteHScroll->setPageStep(step(double(RoutePicture(1).width()) / CellWidth));
        RouteVScroll->setPageStep(step(double(RoutePicture(1).height()) / RowHeight));
        ActionHScroll->setPageStep(step(double(ActionPicture->width()) / CellWidth));
    }
    // Nothing is painted until a page has been chosen.
    if (CurrentPage >= 0) {
        DrawTimeRuler();
        RoutePicture_Paint(0);
        RoutePicture_Paint(1);
        LabelPicture_Paint();
        ActionPicture_Paint();
    }
}

// --- frame rate -----------------------------------------------------------------------------

void ScheduleForm::FPSMenu_Click(int16_t index) {
    if (index < 0 || index > 2)
        return;
    // A running preview is stopped before the rate changes under it.
    if (PreviewRunning)
        PreviewCmd_Click();
    const int32_t old = FramesPerSecond;
    FramesPerSecond = index == 0 ? 4 : (index == 1 ? 10 : 20);
    bool ok = true;
    // The new rate is set before this call so that it applies while overlaps are resolved. If ok
    // comes back false, the old rate returns and the menu ticks, cursor and scroll position stay
    // as they were.
    ResolveOverlappingKeys(ok);
    if (!ok) {
        FramesPerSecond = old;
        return;
    }
    for (int16_t i = 0; i < 3; ++i)
        Item(QStringLiteral("FPSMenu(%1)").arg(i)).SetChecked(i == index);
    const bool motion = CurrentPage != 0;
    // References let the code below move the cursor and scroll position of the current page in
    // place.
    int32_t& x = motion ? MotionCursorX : PathCursorX;
    int32_t& s = motion ? MotionScrollCol : PathScrollCol;
    PictureBox& grid = motion ? *ActionPicture : RoutePicture(0);
    QScrollBar& bar = motion ? *ActionHScroll : *RouteHScroll;
    double length = 0;
    if (motion)
        length = Motion.KeyCount > 0 ? Motion.Times[size_t(Motion.KeyCount - 1)] : 0.0;
    else
        Kxi_GetPathTime(EditPath, &length);
    if (x > 0) {
        const int32_t k = x / CellWidth;
        // Keeps the cursor at the same time, rounded down to a column: column 15 at 10 frames a
        // second becomes 6 at 4 and 30 at 20.
        x = Floor(double(k) * FramesPerSecond / old) * CellWidth;
        // Centres the cursor where possible. With 50 visible columns, a cursor in column 30
        // scrolls to 5, while one in column 6 stays at 0.
        s = std::max(0, x / CellWidth - grid.width() / CellWidth / 2);
    }
    DrawTimeRuler();
    if (motion) {
        ActionPicture_Paint();
    } else {
        RoutePicture_Paint(0);
        RoutePicture_Paint(1);
    }
    const double frames = length * FramesPerSecond;
    // QScrollBar clamps a value to its range, so the maximum has to be raised before setValue or
    // the bar would stop short of s.
    if (bar.maximum() < s)
        bar.setMaximum(frames > s ? Floor(frames) + 10 : s + 10);
    bar.setValue(s);
    // The bar must also reach the last key: a length of 60 frames with a maximum of 20 raises it
    // to 70.
    if (frames > bar.maximum())
        bar.setMaximum(Floor(frames) + 10);
    bool hit = false;
    int32_t unused = -1;
    HitTestKey(x, hit, unused);
    // Rounding can move the cursor off its key. The commands that need a key then go off and
    // adding becomes possible.
    if (!hit) {
        SetMenus({"ViewEditMenu", "CutMenu", "CopyMenu", "DeleteMenu", "ShiftMenu"}, false);
        Item(QStringLiteral("AddMenu")).SetEnabled(true);
    }
}

// --- row labels -----------------------------------------------------------------------------

void ScheduleForm::LabelPicture_MouseDown(int16_t, int16_t, float, float Y) {
    if (PreviewRunning)
        PreviewCmd_Click();
    LabelPicture->SetDrawMode(PictureBox::vbXorPen);
    const int32_t y0 = Floor(Y / RowHeight) * RowHeight;
    // Turns the clicked row into a position in the whole list. With RowHeight 20 and PathScrollRow
    // 3, a press at Y 47 gives y0 40 and o 40, so LabelMarkY is 80, r is 4 and the part is
    // RowParts[5].
    const int32_t o = (PathScrollRow - 1) * RowHeight;
    if (PathSelRow != -1) {
        // The old marks are erased by drawing them again, which has to happen before the fields
        // they are drawn from are reset. The same holds for the label mark below. A cell selection
        // and a label mark are treated as exclusive, so just one is erased.
        PathCursorMarks(PathSelRow);
        if (PathSelEndX >= 0)
            PathSelStartX = PathSelEndX = -RowHeight;
        PathSelRow = -1;
        PathCursorX = -RowHeight;
    } else if (LabelMarkY >= 0) {
        LabelHighlight();
    }
    LabelMarkY = y0 + o;
    LabelHighlight();
    const int32_t r = LabelMarkY / RowHeight;
    // Rows below the last part are empty: a press there leaves EditPart and the loaded motion
    // alone and offers adding instead of editing.
    const bool onPart = r < RowPartCount;
    if (onPart) {
        EditPart = RowParts[size_t(r + 1)];
        LoadMotion();
        Kxi_GetPartsOffset(EditPart, &BaseOffset.Position, &BaseOffset.Rotation,
                           &BaseOffset.Size);
    }
    Item(QStringLiteral("AddMenu")).SetEnabled(!onPart);
    SetMenus({"ViewEditMenu", "CutMenu", "DeleteMenu", "CopyMenu"}, onPart);
    Item(QStringLiteral("ShiftMenu")).SetEnabled(false);
}

// Follows the menu state that the mouse press has set: an empty row adds, a part's row opens the
// editor.
void ScheduleForm::LabelPicture_DblClick() {
    if (Item(QStringLiteral("AddMenu")).Enabled())
        AddMenu_Click();
    else if (Item(QStringLiteral("ViewEditMenu")).Enabled())
        ViewEditMenu_Click();
}

// Goes by the menu item's state, so the key does nothing when there is nothing selected to delete.
void ScheduleForm::PagePicture_KeyDown(int16_t, int16_t KeyCode, int16_t) {
    if (KeyCode == 46 && Item(QStringLiteral("DeleteMenu")).Enabled())
        DeleteMenu_Click();
}

void ScheduleForm::ActionHScroll_KeyDown(int16_t KeyCode, int16_t) {
    if (KeyCode == 46 && Item(QStringLiteral("DeleteMenu")).Enabled())
        DeleteMenu_Click();
}

// --- the edited path over the panes -----------------------------------------------------------

void ScheduleForm::drawRoute(int16_t pane) {
    ScheduleForm* f = InstanceIfLoaded();
    if (!f || !f->ShowRoute)
        return;
    // In this mode the path is handed over and no lines are drawn here. The test comes before the
    // check on EditPath, so -1 is passed on as well.
    if (View().DrawLinesMode == 1) {
        QW_MAIN::SetCurrentWalkPath(f->EditPath);
        return;
    }
    if (f->EditPath < 0)
        return;
    PictureBox* box = view::Pane(pane);
    if (!box)
        return;
    const int32_t path = f->EditPath;
    const int32_t n = Kxi_GetLeadPointNum(path);
    ViewKeyRecord& k = f->ViewKey;
    // Reads through the form's ViewKey, which holds the last point read once drawing is done. Eye
    // is returned by value, so the four points fetched together below do not overwrite one
    // another.
    auto eye = [&](int32_t i) {
        Kxi_GetViewWithTime(path, i, &k.Eye, &k.Direction, &k.Fov, &k.Bank, &k.Distance,
                            &k.Duration);
        return k.Eye;
    };
    auto at = [pane](const KxVec3& p) {
        float x = 0, y = 0;
        Kxi_GetPosInWindow(pane, &p, &x, &y);
        return QPointF(x, y);
    };
    auto line = [box](QPointF a, QPointF b) {
        box->Line(float(a.x()), float(a.y()), float(b.x()), float(b.y()), kRoutePen);
    };
    if (Kxi_GetLeadType(path) == 1) {
        for (int32_t i = 0; i + 1 < n; ++i)
            line(at(eye(i)), at(eye(i + 1)));
    } else {
        for (int32_t i = 0; i + 1 < n; ++i) {
            // Each stretch is shaped by its two ends and the points on either side, with the end
            // points repeated where a neighbour is lacking. With four points, i = 0 uses 0, 0, 1,
            // 2 and i = 2 uses 1, 2, 3, 3.
            const KxVec3 p0 = eye(std::max(i - 1, 0)), p1 = eye(i), p2 = eye(i + 1),
                         p3 = eye(std::min(i + 2, n - 1));
            QPointF from = at(p1);
            // Five chords per stretch, at parameters 0.2 to 1, each starting where the one before
            // ended.
            for (int step = 1; step <= 5; ++step) {
                KxVec3 q{};
                Kxi_Complete(&p0, &p1, &p2, &p3, float(step) * 0.2f, &q);
                const QPointF to = at(q);
                line(from, to);
                from = to;
            }
        }
    }
    box->Refresh();
}

// Stores the current view in the key under the path cursor, adding a key first if the cell has
// none. It acts only while the view key row is selected.
void ScheduleForm::SetViewParamater() {
    ScheduleForm* f = InstanceIfLoaded();
    if (!f || f->PathSelRow != 0)
        return;
    auto routes = [f] {
        if (f->ShowRoute)
            for (int16_t pane : {2, 1, 0})
                drawRoute(pane);
    };
    // Draws the path with its old keys, and again at the end with the changed ones. On panes in
    // XOR mode the first pass removes the old lines, so it must come before any key changes.
    routes();
    if (f->Item(QStringLiteral("AddMenu")).Enabled())
        f->AddMenu_Click();
    if (f->EditPath != -1) {
        bool hit = false;
        int32_t k = -1;
        f->HitTestKey(f->PathCursorX, hit, k);
        // The index decides, not the flag: -1 means there is still no key at the cursor, and the
        // view is not stored.
        if (k != -1) {
            ViewKeyRecord& v = f->ViewKey;
            char name[512] = {};
            Kxi_GetView(0, 0, &v.Eye, &v.Direction, &v.Fov, &v.Bank, &v.Distance, name);
            QW_UTIL::Vector3D e{v.Eye.x, v.Eye.y, v.Eye.z}, d{v.Direction.x, v.Direction.y,
                                                               v.Direction.z};
            QW_UTIL::SetViewByDirection(f->EditPath, k, e, d, v.Fov, v.Bank, v.Distance,
                                        f->WalkNameCombo->currentText().toStdString());
        }
    }
    routes();
}

// Switches the commands that end or clear the editing. Turning them on also brings back a hidden
// form, while turning them off leaves it visible.
void ScheduleForm::EnableViewKeyCommands(bool on) {
    ScheduleForm* f = InstanceIfLoaded();
    if (!f)
        return;
    f->OKCmd->setEnabled(on);
    f->CancelCmd->setEnabled(on);
    f->Item(QStringLiteral("DeleteAll")).SetEnabled(on);
    if (on && !f->isVisible())
        f->Show(MainWindowForm::InstanceIfLoaded());
}

void ScheduleForm::RouteDisplayMenu_Click() {
    QW_MAIN::RedrawOrthoViews();
    if (EditPath == -1)
        return;
    MenuItem& item = Item(QStringLiteral("RouteDisplayMenu"));
    if (item.Checked()) {
        item.SetChecked(false);
        // drawRoute returns at once when ShowRoute is false, so the flag is cleared after these
        // calls here and set before them in the other branch.
        for (int16_t pane : {2, 1, 0})
            drawRoute(pane);
        ShowRoute = false;
    } else {
        item.SetChecked(true);
        ShowRoute = true;
        for (int16_t pane : {2, 1, 0})
            drawRoute(pane);
    }
}

} // namespace tessaline
