// The single view of the drawing: it maps drawing millimetres (y up) to the window with the
// viewport, paints the paper, underlay, grid, primitives and the current tool's overlay, hands
// every mouse and key event to the document's current mode and acts on the mode's answer, pans
// with the middle button, and implements the clipboard commands. It paints only on request.
#pragma once

#include <polyplug/clipboard.h>
#include <polyplug/geometry.h>
#include <polyplug/viewport.h>

#include <QWidget>

#include <string>

class QPainter;
class QScrollBar;

namespace polyplug {

namespace app {
class CPolyplugDoc;
}
class mdPrimitive;

class CPolyplugView : public QWidget {
public:
    explicit CPolyplugView(app::CPolyplugDoc* doc, QWidget* parent = nullptr);
    ~CPolyplugView() override;

    app::CPolyplugDoc* GetDocument() const { return m_doc; }
    mdViewport& Viewport() { return m_viewport; }
    const mdViewport& Viewport() const { return m_viewport; }

    // The device mapping: one logical unit per pixel, y up, origin at the client centre.
    void OnPrepareDC(QPainter& dc) const;
    mdPoint ClientToWorld(const QPoint& p) const;
    QPoint WorldToClient(const mdPoint& p) const;
    void GetClientWorldRect(mdRect& out) const;
    void GetClientWorldSize(double& width, double& height) const;
    // The world units of `pixels` pixels (pick tolerances).
    double PixelsToWorld(int pixels) const { return pixels * m_viewport.m_scale; }

    // The window's two scroll bars, placed beside the view by its frame (none without one).
    void SetScrollBars(QScrollBar* horizontal, QScrollBar* vertical) {
        m_bars[0] = horizontal;
        m_bars[1] = vertical;
    }
    QScrollBar* ScrollBar(bool vertical) const { return m_bars[vertical ? 1 : 0]; }

    void DrawAll(QPainter& dc, bool overlay);
    void RedrawWorldRect(const mdRect& r);
    void HandleModeResult(int result);
    // The pointer the current tool names, or the standard one.
    void ApplyModeCursor();

    // Clipboard commands.
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnEditPasteHere();
    // A picture of the view as copy puts it on the clipboard (the paper left out).
    QImage RenderPicture();

    // Mouse and key events as the runtime names them (tests call them directly).
    void Dispatch(QEvent* event);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    void Paint(QPainter& dc, bool withPaper, bool overlay);
    unsigned MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) const;

    app::CPolyplugDoc* m_doc;
    mdViewport m_viewport;
    bool m_panning = false;
    mdPoint m_panGrab;
    mdPoint m_panOrigin;
    QScrollBar* m_bars[2] = {nullptr, nullptr};
};

} // namespace polyplug
