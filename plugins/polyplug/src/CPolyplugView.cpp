/*
 * Shows a document in a Qt widget and turns Qt's input events into calls on the document's current
 * mode. A mouse or key handler converts the event, calls the mode and hands the returned int to
 * HandleModeResult, which may switch the mode and then asks for a repaint. Painting and pointer
 * input go through the same viewport, whose device coordinates start at the widget's centre with y
 * upwards. Copy and cut record the view and the selection in the document's m_clip, and paste
 * works out its offset from that record.
 */
#include "polyplugapp/CPolyplugView.h"

#include "polyplugapp/CPolyplugApp.h"
#include "polyplugapp/CPolyplugDoc.h"
#include "polyplugapp/CommandIds.h"
#include "polyplugapp/Modes.h"

#include <classlib/archive.h>
#include <polyplug/mode.h>
#include <qtforms/EventAdapters.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

namespace polyplug {

namespace {
// Red sits in the lowest byte: 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF. Bits above the
// third byte are dropped.
QColor FromRef(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
// The class library's mouse flags.
constexpr unsigned MK_LBUTTON = 0x1, MK_RBUTTON = 0x2, MK_SHIFT = 0x4, MK_CONTROL = 0x8,
                   MK_MBUTTON = 0x10;
} // namespace

CPolyplugView::CPolyplugView(app::CPolyplugDoc* doc, QWidget* parent)
    : QWidget(parent), m_doc(doc) {
    setObjectName("CPolyplugView");
    // Without tracking, Qt sends moves only while a button is held, and the status bar and cursor
    // would not follow a hovering pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setMinimumSize(200, 150);
    mdViewport::ZoomTable();
    if (doc)
        doc->AttachView(this);
}

CPolyplugView::~CPolyplugView() {
    if (m_doc)
        m_doc->AttachView(nullptr);
}

// Puts the painter's origin at the widget's centre and turns y upwards, so that the viewport's
// device coordinates can be drawn as they are. The integer halves match those in ClientToWorld and
// WorldToClient; if they differed, figures and pointer could be a pixel apart in widgets of odd
// size.
void CPolyplugView::OnPrepareDC(QPainter& dc) const {
    dc.translate(width() / 2, height() / 2);
    dc.scale(1, -1);
}

// m_scale is world units per pixel. In a 400 by 300 widget at scale 10 with origin (0, 0), pixel
// (300, 50) is 100 right of and 100 above the centre, which gives (1000, 1000).
mdPoint CPolyplugView::ClientToWorld(const QPoint& p) const {
    const double lx = p.x() - width() / 2, ly = height() / 2 - p.y();
    return {lx * m_viewport.m_scale + m_viewport.m_originX,
            ly * m_viewport.m_scale + m_viewport.m_originY};
}

// Undoes ClientToWorld except for the rounding to whole pixels. The viewport answers relative to
// the centre with y upwards, so the shift and the flip are added here.
QPoint CPolyplugView::WorldToClient(const mdPoint& p) const {
    const QPoint l = m_viewport.WorldToDevice(p);
    return {l.x() + width() / 2, height() / 2 - l.y()};
}

void CPolyplugView::GetClientWorldRect(mdRect& out) const {
    const mdPoint a = ClientToWorld({0, height()}), b = ClientToWorld({width(), 0});
    out = mdRect(a.x, a.y, b.x, b.y);
}

void CPolyplugView::GetClientWorldSize(double& w, double& h) const {
    mdRect r;
    GetClientWorldRect(r);
    w = r.Width();
    h = r.Height();
}

// Draws from back to front: ground, paper sheet, underlay image, grid, figures, then the mode's
// overlay, so a change of order changes what hides what. Without a document only the white ground
// is filled.
void CPolyplugView::Paint(QPainter& dc, bool withPaper, bool overlay) {
    app::CPolyplugDoc* doc = m_doc;
    // rect() is in widget coordinates, so the fill has to come before OnPrepareDC moves the
    // origin.
    dc.fillRect(rect(), withPaper && doc ? FromRef(doc->m_paper.backColor) : QColor(Qt::white));
    if (!doc)
        return;
    OnPrepareDC(dc);
    mdRect visible;
    GetClientWorldRect(visible);
    visible.Normalize();
    if (withPaper && !doc->m_autoScale) {
        // The paper sheet and its print area at the drawing scale.
        const app::mdPaper& p = doc->m_paper;
        // Paper sizes are multiplied by the drawing scale: a sheet 400 wide at scale 100 covers
        // 40000 world units from originX.
        const double s = doc->m_drawingScale;
        auto box = [&](double l, double b, double r, double t, std::uint32_t colour, int style) {
            const QPoint a = m_viewport.WorldToDevice({l, b}), c = m_viewport.WorldToDevice({r, t});
            // Width 0 makes a cosmetic pen, one pixel wide whatever the painter's transform.
            dc.setPen(QPen(FromRef(colour), 0, style == 3 ? Qt::DotLine : Qt::SolidLine));
            dc.setBrush(Qt::NoBrush);
            dc.drawRect(QRect(a, c).normalized());
        };
        box(p.originX, p.originY, p.originX + p.width * s, p.originY + p.height * s, p.paperColor,
            p.paperPenStyle);
        box(p.originX + p.marginLeft * s, p.originY + p.marginBottom * s,
            p.originX + (p.width - p.marginRight) * s, p.originY + (p.height - p.marginTop) * s,
            p.printColor, p.printPenStyle);
    }
    if (doc->IsUnderlayShown() && doc->HasRasterImage())
        doc->m_raster.DrawClipped(m_viewport, &dc, visible);
    doc->m_grid.Draw(m_viewport, &dc, rect());
    doc->m_drawing.DrawAll(m_viewport, &dc, visible, doc->m_currentLayer, doc->m_fadeOtherLayers);
    if (overlay && doc->GetMode())
        doc->GetMode()->DrawOverlay(m_viewport, &dc);
}

void CPolyplugView::paintEvent(QPaintEvent*) {
    QPainter dc(this);
    Paint(dc, true, true);
}

void CPolyplugView::DrawAll(QPainter& dc, bool overlay) { Paint(dc, true, overlay); }

void CPolyplugView::RedrawWorldRect(const mdRect& r) {
    // The first corner lands lower on the screen than the second, so the rectangle must be
    // normalized before it is grown by 5 or 6 pixels a side, which takes in line width and
    // rounding.
    QRect d(WorldToClient({r.left, r.bottom}), WorldToClient({r.right, r.top}));
    // Painted at once, not when the event loop comes round.
    repaint(d.normalized().adjusted(-5, -6, 6, 5));
}

QImage CPolyplugView::RenderPicture() {
    QImage img(size(), QImage::Format_RGB32);
    QPainter dc(&img);
    Paint(dc, false, true);
    return img;
}

// kModeNone means nothing changed and costs no repaint. Any other result, even one without a
// branch here, updates the frame and repaints.
void CPolyplugView::HandleModeResult(int result) {
    if (!m_doc || result == kModeNone)
        return;
    if (result == kModeToBase)
        m_doc->EnterBaseMode();
    else if (result == kModeToSelect)
        m_doc->EnterSelectMode();
    else if (result == kModeToText) {
        if (m_doc->GetMode())
            m_doc->EnterTextModeWithText(m_doc->GetMode()->m_text);
        else
            m_doc->EnterSelectMode();
    }
    m_doc->NotifyFrame(0);
    update();
}

// Combines the held buttons and keys: a left drag with Ctrl gives 0x1 | 0x8 = 0x9. In a release
// event Qt no longer counts the released button, so its bit is clear by then.
unsigned CPolyplugView::MouseFlags(Qt::MouseButtons b, Qt::KeyboardModifiers m) const {
    unsigned f = 0;
    if (b & Qt::LeftButton)
        f |= MK_LBUTTON;
    if (b & Qt::RightButton)
        f |= MK_RBUTTON;
    if (b & Qt::MiddleButton)
        f |= MK_MBUTTON;
    if (m & Qt::ShiftModifier)
        f |= MK_SHIFT;
    if (m & Qt::ControlModifier)
        f |= MK_CONTROL;
    return f;
}

void CPolyplugView::mousePressEvent(QMouseEvent* e) {
    mdMode* mode = m_doc ? m_doc->GetMode() : nullptr;
    const QPoint p = e->position().toPoint();
    const unsigned f = MouseFlags(e->buttons(), e->modifiers());
    if (e->button() == Qt::MiddleButton) {
        m_panning = true;
        m_panGrab = ClientToWorld(p);
        m_panOrigin = {m_viewport.m_originX, m_viewport.m_originY};
        return;
    }
    if (!mode)
        return;
    if (e->button() == Qt::LeftButton)
        HandleModeResult(mode->OnLButtonDown(this, f, p));
    else if (e->button() == Qt::RightButton)
        HandleModeResult(mode->OnRButtonDown(this, f, p));
}

void CPolyplugView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::MiddleButton) {
        m_panning = false;
        return;
    }
    mdMode* mode = m_doc ? m_doc->GetMode() : nullptr;
    if (!mode)
        return;
    const QPoint p = e->position().toPoint();
    const unsigned f = MouseFlags(e->buttons(), e->modifiers());
    if (e->button() == Qt::LeftButton)
        HandleModeResult(mode->OnLButtonUp(this, f, p));
    else if (e->button() == Qt::RightButton)
        HandleModeResult(mode->OnRButtonUp(this, f, p));
}

// Qt sends the second press of a double click here and not to mousePressEvent, so the mode gets no
// button-down call for it.
void CPolyplugView::mouseDoubleClickEvent(QMouseEvent* e) {
    mdMode* mode = m_doc ? m_doc->GetMode() : nullptr;
    if (!mode)
        return;
    const QPoint p = e->position().toPoint();
    const unsigned f = MouseFlags(e->buttons(), e->modifiers());
    if (e->button() == Qt::LeftButton)
        HandleModeResult(mode->OnLButtonDblClk(this, f, p));
    else if (e->button() == Qt::RightButton)
        HandleModeResult(mode->OnRButtonDblClk(this, f, p));
}

void CPolyplugView::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (m_panning) {
        // A pan whose release event never arrived ends here, since the buttons held now decide.
        if (!(e->buttons() & Qt::MiddleButton)) {
            m_panning = false;
        } else {
            // The grabbed point stays under the cursor.
            const mdPoint now = ClientToWorld(p);
            // At scale 10, with the grab at x = 500, a drag of 20 pixels to the right makes now.x
            // 700; the origin moves by -200 and the pixel shows 500 again. The next move is
            // measured with the new origin, so nothing is counted twice.
            m_panOrigin = m_panOrigin - (now - m_panGrab);
            m_viewport.m_originX = m_panOrigin.x;
            m_viewport.m_originY = m_panOrigin.y;
            if (m_doc)
                m_doc->UpdateScrollRange();
            update();
        }
    }
    if (!m_doc)
        return;
    m_doc->UpdateStatusBar();
    if (mdMode* mode = m_doc->GetMode())
        HandleModeResult(mode->OnMouseMove(this, MouseFlags(e->buttons(), e->modifiers()), p));
    // The pointer is asked for on every move over the view, so it follows the tool in use.
    ApplyModeCursor();
}

void CPolyplugView::ApplyModeCursor() {
    const mdMode* mode = m_doc ? m_doc->GetMode() : nullptr;
    switch (mode ? mode->GetCursorId() : -1) {
    case 372: setCursor(Qt::CrossCursor); break;     // the print area's corners
    case 376: setCursor(Qt::DragCopyCursor); break;  // copy by two points
    case 377: setCursor(Qt::DragMoveCursor); break;  // move by two points
    default: unsetCursor(); break;
    }
}

void CPolyplugView::wheelEvent(QWheelEvent* e) {
    if (!m_doc)
        return;
    const int distance = e->angleDelta().y();
    // A sideways tilt or swipe, and the start and end of a touchpad scroll, are no turn of the
    // wheel: they neither zoom nor reach the tool.
    if (distance == 0 && (e->angleDelta().x() != 0 || e->phase() == Qt::ScrollBegin ||
                          e->phase() == Qt::ScrollEnd))
        return;
    // The zoom is a command posted to the view: it runs after the tool has had the turn, about
    // the point then under the cursor.
    if (rect().contains(e->position().toPoint())) {
        const int command = distance >= 0 ? app::cmd::WheelUp : app::cmd::WheelDown;
        // Passing this as the context makes Qt drop the call if the view is destroyed before it
        // runs; m_doc is tested again because it may change in between.
        QMetaObject::invokeMethod(
            this,
            [this, command] {
                if (m_doc)
                    m_doc->OnCommand(command);
            },
            Qt::QueuedConnection);
    }
    if (mdMode* mode = m_doc->GetMode())
        HandleModeResult(mode->OnMouseWheel(this, MouseFlags(e->buttons(), e->modifiers()),
                                            distance, e->globalPosition().toPoint()));
}

namespace {
// Keys held with Alt, and F10, are the system's (menu keys), not the tools'.
bool SystemKey(const QKeyEvent& e) {
    return (e.modifiers() & Qt::AltModifier) || e.key() == Qt::Key_F10;
}
} // namespace

void CPolyplugView::keyPressEvent(QKeyEvent* e) {
    mdMode* mode = m_doc ? m_doc->GetMode() : nullptr;
    if (!mode || SystemKey(*e)) {
        QWidget::keyPressEvent(e);
        return;
    }
    // Not a count: 2 marks an auto-repeated press and 1 a first one.
    const unsigned repeat = e->isAutoRepeat() ? 2 : 1;
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    const int key = e->key();
    // Plus on the keypad counts with or without Shift, on the main keys only with it. On a layout
    // that types plus without Shift, the key goes on to OnKey.
    const bool pad = e->modifiers() & Qt::KeypadModifier;
    int r = 0;
    if (key == Qt::Key_Backspace)
        r = mode->OnBackspace(this, repeat, 0);
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        r = mode->OnEnter(this, repeat, 0);
    else if (key == Qt::Key_Escape)
        r = mode->OnEscape(this, repeat, 0);
    else if ((key == Qt::Key_Plus && (pad || shift)))
        r = mode->OnPlus(this, repeat, 0);
    else if (key == Qt::Key_Slash)
        r = mode->OnSlash(this, repeat, 0);
    else
        r = mode->OnKey(this, static_cast<unsigned>(rt::VirtualKeyOf(*e)), repeat, 0);
    HandleModeResult(r);
}

void CPolyplugView::keyReleaseEvent(QKeyEvent* e) {
    if (SystemKey(*e)) {
        QWidget::keyReleaseEvent(e);
        return;
    }
    if (mdMode* mode = m_doc ? m_doc->GetMode() : nullptr)
        HandleModeResult(mode->OnKeyUp(this, static_cast<unsigned>(rt::VirtualKeyOf(*e)), 1, 0));
}

void CPolyplugView::inputMethodEvent(QInputMethodEvent* e) {
    // The full-width space of the input method is the Space key: "拡大".
    if (m_doc && e->commitString() == QStringLiteral("\u3000"))
        m_doc->OnCommand(app::cmd::Expand);
    e->accept();
}

void CPolyplugView::contextMenuEvent(QContextMenuEvent* e) {
    if (mdMode* mode = m_doc ? m_doc->GetMode() : nullptr)
        HandleModeResult(mode->OnContextMenu(this, this, e->globalPos()));
}

// The clipboard.

void CPolyplugView::OnEditCopy() {
    if (!m_doc)
        return;
    auto* data = new QMimeData;
    // With nothing selected, copy still offers the picture but no native data, and m_clip stays as
    // it was.
    if (m_doc->m_drawing.CountSelectedTopLevel() >= 1) {
        classlib::CArchive ar;
        m_doc->m_drawing.ExchangeClipboard(ar, 1, nullptr, nullptr, nullptr);
        data->setData(kNativeClipboardFormat, QByteArray::fromStdString(ar.Data()));
        mdRect r;
        m_doc->m_drawing.GetSelectedBounds(r);
        m_doc->m_clip.viewOrigin = {m_viewport.m_originX, m_viewport.m_originY};
        m_doc->m_clip.haveOrigin = true;
        m_doc->m_clip.selectionCentre = r.CenterPoint();
        // Starting from zero makes the first paste into an unmoved view land one grid pitch off
        // the original.
        m_doc->m_clip.pasteOffset = {0, 0};
    }
    data->setImageData(RenderPicture());
    QGuiApplication::clipboard()->setMimeData(data);
    m_doc->NotifyFrame(0);
}

void CPolyplugView::OnEditCut() {
    if (!m_doc || m_doc->m_drawing.CountSelectedTopLevel() < 1)
        return;
    classlib::CArchive ar;
    // Runs before DeleteSelected, because the payload and the bounds are taken from the figures
    // while they are still selected.
    m_doc->m_drawing.ExchangeClipboard(ar, 2, nullptr, nullptr, nullptr);
    auto* data = new QMimeData;
    data->setData(kNativeClipboardFormat, QByteArray::fromStdString(ar.Data()));
    QGuiApplication::clipboard()->setMimeData(data);
    mdRect r;
    m_doc->m_drawing.GetSelectedBounds(r);
    m_doc->m_clip.viewOrigin = {m_viewport.m_originX, m_viewport.m_originY};
    m_doc->m_clip.haveOrigin = true;
    m_doc->m_clip.selectionCentre = r.CenterPoint();
    m_doc->m_clip.pasteOffset = {0, 0};
    m_doc->m_drawing.NewGeneration();
    mdRect extent;
    m_doc->m_drawing.DeleteSelected(&extent);
    m_doc->SetModifiedFlag(true);
    m_doc->RepaintRectOnAllViews(extent);
    m_doc->NotifyFrame(0);
}

namespace {
// Returns false without touching the document if the clipboard has no native data. With here set,
// the figures go to m_clip.menuPoint; otherwise the place depends on whether the view has moved
// since the last copy, cut or finished paste.
bool PasteFromClipboard(app::CPolyplugDoc& doc, CPolyplugView& view, bool here) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(kNativeClipboardFormat))
        return false;
    const std::string bytes = data->data(kNativeClipboardFormat).toStdString();
    doc.m_drawing.DeselectAll(nullptr);
    doc.EnterSelectMode();
    app::ClipboardMemory& m = doc.m_clip;
    const mdPoint origin(view.Viewport().m_originX, view.Viewport().m_originY);
    if (here) {
        // A selection centre of (100, 100) and a menuPoint of (300, 150) give the offset (200,
        // 50).
        m.pasteOffset = m.menuPoint - m.selectionCentre;
    } else if (m.haveOrigin && origin == m.viewOrigin) {
        // Repeated pastes form a staircase: with a pitch of 1000 the offsets are (1000, 1000),
        // then (2000, 2000). Comparing the origins exactly works because viewOrigin is a plain
        // copy of the viewport's values.
        m.pasteOffset = m.pasteOffset + mdPoint(doc.m_grid.m_pitch, doc.m_grid.m_pitch);
    } else {
        // The viewport's origin is the world point at the widget's centre, so this centres the
        // figures in the view.
        m.pasteOffset = origin - m.selectionCentre;
    }
    // The reader opens the undo step itself, and answers true only when it left the figures in
    // the paste buffer for the user to place by hand.
    bool toBePlaced = false;
    try {
        classlib::CArchive ar(bytes);
        toBePlaced = doc.m_drawing.ExchangeClipboard(ar, here ? 5 : 4, &m.pasteOffset,
                                                     &doc.m_pasteBuffer, nullptr);
    } catch (const std::exception&) {
        // A damaged payload changes nothing.
        return false;
    }
    // Figures waiting in the paste buffer are not yet part of the drawing, so that path sets no
    // modified flag and keeps the old viewOrigin.
    if (!toBePlaced || here) {
        doc.SetModifiedFlag(true);
        m.viewOrigin = origin;
        m.haveOrigin = true;
        view.update();
        doc.NotifyFrame(0);
    } else {
        doc.EnterPasteMode();
    }
    return true;
}
} // namespace

void CPolyplugView::OnEditPaste() {
    if (m_doc)
        PasteFromClipboard(*m_doc, *this, false);
}

void CPolyplugView::OnEditPasteHere() {
    if (m_doc)
        PasteFromClipboard(*m_doc, *this, true);
}

// QWidget::event is protected; this passes it on for callers outside the class.
void CPolyplugView::Dispatch(QEvent* event) { QWidget::event(event); }

} // namespace polyplug
