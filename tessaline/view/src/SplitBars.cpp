// The splitter's bars between the view panes: a widget under the panes over the splitter's
// rectangle, so that only the gaps between the panes reach it. Pressing a bar hides the panes,
// the bar (or, in the four-pane layout, the cross) follows the pointer, and the release lays the
// panes out at the new cross.
#include "view/MainWindow_view.h"

#include "shell/MainWindowForm.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"

#include <qtforms/PictureBox.h>

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace tessaline::MainWindow {

namespace {

class SplitBarArea : public QWidget {
public:
    explicit SplitBarArea(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("SplitBars"));
        setMouseTracking(true);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton)
            return;
        const auto [vertical, horizontal] = BarsAt(e->position().toPoint());
        if (!vertical && !horizontal)
            return;
        dragV_ = vertical;
        dragH_ = horizontal;
        Split_DragStart();
        update();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        const QPoint p = e->position().toPoint();
        auto& s = Split();
        if (dragV_ || dragH_) {
            if (dragV_)
                s.CrossX = int16_t(std::clamp(p.x(), 0, int(s.Width)));
            if (dragH_)
                s.CrossY = int16_t(std::clamp(p.y(), 0, int(s.Height)));
            update();
            return;
        }
        const auto [vertical, horizontal] = BarsAt(p);
        if (vertical && horizontal)
            setCursor(Qt::SizeAllCursor);
        else if (vertical)
            setCursor(Qt::SplitHCursor);
        else if (horizontal)
            setCursor(Qt::SplitVCursor);
        else
            unsetCursor();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton || (!dragV_ && !dragH_))
            return;
        dragV_ = dragH_ = false;
        update();
        Split_Moved();
    }
    void paintEvent(QPaintEvent*) override {
        if (!dragV_ && !dragH_)
            return;
        const auto& s = Split();
        QPainter painter(this);
        const QColor bar(128, 128, 128);
        painter.fillRect(s.CrossX - s.BarWidth, 0, 2 * s.BarWidth + 1, height(), bar);
        if (s.Mode == 4)
            painter.fillRect(0, s.CrossY - s.BarWidth, width(), 2 * s.BarWidth + 1, bar);
    }

private:
    // Which bars lie under a point of the splitter: the vertical one, the horizontal one.
    static std::pair<bool, bool> BarsAt(QPoint p) {
        const auto& s = Split();
        if (!s.BarsShown || s.Mode == 1)
            return {false, false};
        const bool vertical = std::abs(p.x() - s.CrossX) <= s.BarWidth;
        const bool horizontal = s.Mode == 4 && std::abs(p.y() - s.CrossY) <= s.BarWidth;
        return {vertical, horizontal};
    }
    bool dragV_ = false, dragH_ = false;
};

} // namespace

// The splitter's bars over the panes while they exist.
struct SplitBarValues {
    QPointer<SplitBarArea> bars;
};

namespace {
QPointer<SplitBarArea>& Bars() {
    return Made(View().SplitBars).bars;
}

} // namespace

void AttachSplitBars(QWidget* parent) {
    if (!parent)
        return;
    delete Bars().data();
    Bars() = new SplitBarArea(parent);
    StackSplitBarsUnderPanes();
}

void StackSplitBarsUnderPanes() {
    SplitBarArea* bars = Bars();
    if (!bars || !bars->parentWidget())
        return;
    // Directly under the lowest pane: whatever the panes were raised over (the narrow
    // navigation strip's base beside them) lies under the gaps too.
    for (QObject* sibling : bars->parentWidget()->children())
        for (int16_t i = 0; i < view::kPaneCount; ++i)
            if (sibling == view::Pane(i)) {
                bars->stackUnder(view::Pane(i));
                return;
            }
    bars->lower();
}

void PlaceSplitBars() {
    SplitBarArea* bars = Bars();
    if (!bars)
        return;
    const auto& s = Split();
    bars->setGeometry(s.Left, s.Top, s.Width, s.Height);
    bars->setVisible(s.BarsShown && s.Mode != 1);
    StackSplitBarsUnderPanes();
}

} // namespace tessaline::MainWindow

template <>
void tessaline::StateDeleter<tessaline::MainWindow::SplitBarValues>::operator()(
    tessaline::MainWindow::SplitBarValues* p) const {
    delete p;
}
