// What the window tests that drag and drop onto the panes share: the palette's own drag of a
// cell onto a pane, an outside drop through Qt's drop events, and the pane points over a shape.
#pragma once

#include "dragdrop/MainWindow_dropfiles.h"
#include "materials/PaletteItems.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_pick.h"
#include "view/ViewPanes.h"
#include "view/qw_main/units.h"

#include <controls/ImageControl.h>
#include <controls/SCL3DCR.h>
#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>

#include <functional>
#include <vector>

namespace tessaline::e2e {

// The cell showing that caption; the items' scroll bar is moved row by row, as a user would,
// until a page shows it. -1 when no page does.
inline int16_t CellOf(const QString& caption) {
    MainWindowControls& c = MainWindow::Controls();
    const auto onPage = [&]() -> int16_t {
        for (int16_t i = 0; i < MainWindow::kPaletteCells; ++i)
            if (c.FName.Exists(i) && c.FName(i).isVisible() && c.FName(i).text() == caption)
                return i;
        return -1;
    };
    int16_t cell = onPage();
    controls::SCL3DCR* bar = c.VScroll1;
    for (int32_t row = 0; cell < 0 && bar && bar->isEnabled() && row <= bar->Max(); ++row) {
        bar->SetValue(row);
        QTest::qWait(10);
        cell = onPage();
    }
    return cell;
}

inline void Send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The palette's own drag: a press on the cell of that caption, moves to the pane points and the
// release at the last one. `between` runs after the first move into the pane.
inline bool DragCellTo(const QString& caption, int16_t pane, const std::vector<QPointF>& path,
                const std::function<void()>& between = {}) {
    const int16_t index = CellOf(caption);
    if (index < 0 || path.empty())
        return false;
    QWidget& cell = MainWindow::Controls().Img(index);
    MainWindowForm& window = MainWindow::form();
    PictureBox* target = view::Pane(pane);
    auto inCell = [&](QPointF at) {
        return cell.mapFrom(&window, target->mapTo(&window, at.toPoint()));
    };
    Send(&cell, QEvent::MouseButtonPress, QPoint(4, 4), Qt::LeftButton);
    for (size_t i = 0; i < path.size(); ++i) {
        Send(&cell, QEvent::MouseMove, inCell(path[i]), Qt::LeftButton);
        if (i == 0 && between)
            between();
    }
    Send(&cell, QEvent::MouseButtonRelease, inCell(path.back()), Qt::NoButton);
    QTest::qWait(20);
    return true;
}

inline void SendDrop(QWidget* w, QMimeData* data, QPointF at) {
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
    QTest::qWait(20);
}

inline void SendDrop(int16_t pane, QMimeData* data, QPointF at) {
    SendDrop(view::Pane(pane), data, at);
}

struct WallHit {
    QPointF at;
    int32_t model = -1, shape = -1;
};
// A pane point of the perspective pane over a shape of the model (one that `wanted` takes, when
// given).
inline bool FindSurface(WallHit& out,
                        const std::function<bool(int32_t model, int32_t shape)>& wanted = {}) {
    PictureBox* pane = view::Pane(3);
    auto at = [&](double fx, double fy) {
        int16_t p = 3;
        float x = float(pane->width() * fx), y = float(pane->height() * fy);
        QW_UTIL::Vector3D world, d, o;
        QW_MAIN::GetViewRay(p, x, y, world, d, o);
        MainWindow::PickHit hit;
        if (MainWindow::PickObjectInLevel(0, o, d, 0, hit, false) == 0 && hit.model >= 0 &&
            hit.shape >= 0 && (!wanted || wanted(hit.model, hit.shape))) {
            out = {QPointF(x, y), hit.model, hit.shape};
            return true;
        }
        return false;
    };
    for (double fy : {0.5, 0.4, 0.6, 0.3})
        for (double fx : {0.5, 0.3, 0.7, 0.2, 0.8})
            if (at(fx, fy))
                return true;
    // A thin surface (a wall seen from above in a small pane) may lie between those points.
    for (int j = 1; j < 40; ++j)
        for (int i = 1; i < 40; ++i)
            if (at(i / 40.0, j / 40.0))
                return true;
    return false;
}

inline QString ShapeTextureFile(int32_t model, int32_t shape) {
    const int32_t t = Kxi_GetShapeTexture(model, shape);
    if (t < 0)
        return {};
    char path[520] = {};
    Kxi_GetTextureFilename(t, path);
    return QString::fromUtf8(path);
}

} // namespace tessaline::e2e
