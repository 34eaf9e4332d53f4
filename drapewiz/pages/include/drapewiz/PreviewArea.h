// The engine's view 3 drawn into a page, with the camera tools of the previews: rotate, move
// and zoom by dragging, zoom at a click or by the wheel, fit the whole model. It paints only
// when something changed.
#pragma once

#include <kx3d/kx3d_types.h>

#include <QCursor>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QHBoxLayout;
class QWheelEvent;

namespace drapewiz {

class CBitmapButtonEx;

class CPreviewArea : public QWidget {
public:
    explicit CPreviewArea(QWidget* parent);

    // The view is attached: paint the engine's picture. Attaching sets the view's size anew.
    void SetLive(bool on) {
        live = on;
        viewSize_ = QSize();
    }
    bool live = false;
    // The engine's view takes the area's size.
    void SyncViewSize();
    // 0 select (a drag moves), 1 rotate, 2 move sideways, 3 move, 4 zoom by drag, 5 zoom in at
    // a click, 6 zoom out at a click, 8 a library item carried, 9 a library item placed.
    int mouseMode = 1;
    // What a carried or placed library item is: a texture or a colour, each with its pointer.
    bool carryingTexture = false;
    // True when the page refuses the press or wheel turn (an invalid entry elsewhere).
    std::function<bool()> blocked;
    // Where a carried or placed library item goes (modes 8 and 9).
    std::function<void(const QPoint&)> drop;
    // A wheel turn the preview zoomed by, for the page to pass on.
    std::function<void(QWheelEvent*)> wheelTurned;
    // The part whose box centre the camera rotates about (0 for the whole scene).
    std::function<int32_t()> rotationPart;

    // The tool buttons 32773 to 32776 in a row; their pressed look follows the mode.
    QHBoxLayout* MakeToolButtons(QWidget* owner);
    // The same four buttons, for the owner to place.
    std::vector<CBitmapButtonEx*> CreateToolButtons(QWidget* owner);
    // The camera commands: 32771 select, 32772 move sideways, 32773 move, 32774 rotate, 32775
    // zoom by drag, 32777 and 32779 zoom in and out at a click set their mode; 32776 fits the
    // whole model into the view. False for any other command.
    bool OnCommand(int id);
    void UpdateModeButtons();
    // The pointer over the view shows the mode.
    void UpdateCursor();
    // One step towards (+1) or away from (-1) the point under the mouse.
    void ZoomAtPoint(int direction, const QPoint& point);
    int savedMode = 1;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;

private:
    QSize viewSize_;
    bool dragging_ = false, middle_ = false;
    QPoint press_;
    KxVec3 eye_{}, dir_{}, centre_{};
    float fov_ = 45, bank_ = 0, dist_ = 1;
    CBitmapButtonEx* modeButtons_[3] = {};
    QCursor textureCursor_, colourCursor_;
};

} // namespace drapewiz
