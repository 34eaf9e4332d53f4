/*
 * Keeps the print layout in two coordinate systems: the view holds offsets in printer pixels, the
 * rectangles here are in preview pixels, and scale converts between them. Layout derives the
 * rectangles from printer, document and view, so it has to run before Render and the mouse
 * methods. Dragging, typing and the spin control change the view's values and request a repaint,
 * which reaches Render through the event filter. After printer setup, Layout runs again only if
 * the page size changed.
 */
#include "CPrintDlg.h"

#include "CMainFrame.h"
#include "CRenderView.h"

#include "tlos/msgbox.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>

namespace rendrix {

using classlib::ControlKind;

namespace {

classlib::DialogTemplate PrintTemplate() {
    using D = CPrintDlg;
    return {
        D::IDD,
        QStringLiteral("印刷プレビュー"),
        QStringLiteral("ＭＳ Ｐゴシック"),
        9,
        QSize(290, 214),
        {
            {D::IDC_PREVIEW, ControlKind::Custom, {}, QRect(7, 7, 196, 200)},
            {-1, ControlKind::Static, QStringLiteral("倍率:"), QRect(210, 10, 24, 8)},
            {D::IDC_MAGNIFICATION, ControlKind::Edit, {}, QRect(234, 8, 30, 12), classlib::kNumber},
            {D::IDC_SPIN, ControlKind::UpDown, {}, QRect(264, 8, 10, 12)},
            {-1, ControlKind::Static, QStringLiteral("%"), QRect(276, 10, 8, 8)},
            {-1, ControlKind::GroupBox, QStringLiteral("印刷方法の設定"), QRect(210, 26, 74, 40)},
            {D::IDC_AS_IS, ControlKind::RadioButton, QStringLiteral("そのまま印刷"),
             QRect(216, 38, 64, 10), classlib::kGroup | classlib::kDisabled},
            {D::IDC_REDUCED, ControlKind::RadioButton, QStringLiteral("間引いて印刷"),
             QRect(216, 50, 64, 10), classlib::kDisabled},
            {D::IDC_PRINTER_SETUP, ControlKind::PushButton, QStringLiteral("プリンタ設定..."),
             QRect(210, 150, 74, 14)},
            {D::IDC_PRINT, ControlKind::PushButton, QStringLiteral("印刷..."),
             QRect(210, 170, 74, 14)},
            {D::IDC_CLOSE, ControlKind::DefPushButton, QStringLiteral("閉じる"),
             QRect(210, 190, 74, 14)},
        }};
}

} // namespace

// Keeps references only, so the frame, its view and the printer must outlive the dialog, and the
// frame must already have a view.
CPrintDlg::CPrintDlg(CMainFrame& frame, QPrinter& printer)
    : TemplateDialog(PrintTemplate(), &frame), frame_(frame), view_(*frame.View()),
      printer_(printer) {
    setObjectName(QStringLiteral("CPrintDlg"));
}

QSize CPrintDlg::PageSize() const {
    return printer_.pageLayout().paintRectPixels(printer_.resolution()).size();
}

int CPrintDlg::PrinterDpi() const {
    return printer_.resolution();
}

bool CPrintDlg::OnInitDialog() {
    QWidget* area = Item(IDC_PREVIEW);
    // The dialog takes the mouse input over the preview.
    area->setAttribute(Qt::WA_TransparentForMouseEvents);
    area->installEventFilter(this);
    // Without tracking, moves arrive only while a button is down, and hover could not be noticed
    // before the press.
    setMouseTracking(true);
    installEventFilter(this);
    OnCommandId(IDC_CLOSE, [this] { EndDialog(0); });
    OnCommandId(IDC_PRINT, [this] {
        // Queued, so the command runs from the event loop after the click handler has returned.
        // The lambda copies the frame pointer and does not touch the dialog.
        QMetaObject::invokeMethod(
            &frame_, [f = &frame_] { f->RunCommand(ID_FILE_PRINT); }, Qt::QueuedConnection);
    });
    OnCommandId(IDC_PRINTER_SETUP, [this] { OnPrinterSetup(); });
    // Fills the controls before the handlers below are connected, so the initial values do not
    // count as changes.
    Layout();
    // textEdited reports only the user's typing, not text set by code, which is why the spin
    // handler below calls OnMagnificationChange itself.
    connect(ItemAs<QLineEdit>(IDC_MAGNIFICATION), &QLineEdit::textEdited, this,
            [this] { OnMagnificationChange(); });
    if (auto* spin = ItemAs<QScrollBar>(IDC_SPIN))
        connect(spin, &QScrollBar::valueChanged, this, [this](int v) {
            SetItemInt(IDC_MAGNIFICATION, v);
            OnMagnificationChange();
        });
    return true;
}

void CPrintDlg::Layout() {
    SetItemInt(IDC_MAGNIFICATION, view_.magnification);
    CheckRadioButton(IDC_AS_IS, IDC_REDUCED, view_.printAsIs == 1 ? IDC_AS_IS : IDC_REDUCED);
    if (auto* spin = ItemAs<QScrollBar>(IDC_SPIN)) {
        // Layout can run again after the handlers are connected; unblocked, setRange and setValue
        // could then call OnMagnificationChange.
        const QSignalBlocker block(spin);
        spin->setRange(1, 1000);
        spin->setValue(view_.magnification);
    }
    const QSize pageSize = PageSize();
    previewArea = QRect(QPoint(0, 0), Item(IDC_PREVIEW)->size());
    // The page takes up to 90 percent of the area in its tighter direction. A 4800 x 6000 page in
    // a 400 x 400 area gives 0.9 * 400 / 6000 = 0.06, so a page of about 288 x 360. A page without
    // size gives 0 and an empty page rectangle.
    scale = pageSize.width() > 0 && pageSize.height() > 0
                ? 0.9 * std::min(double(previewArea.width()) / pageSize.width(),
                                 double(previewArea.height()) / pageSize.height())
                : 0;
    const int w = int(pageSize.width() * scale);
    const int h = int(pageSize.height() * scale);
    page = QRect(previewArea.width() / 2 - w / 2, previewArea.height() / 2 - h / 2, w, h);
    pageFrame = page.adjusted(-5, -5, 5, 5);
    // Offsets belong to the page size they were set for, so another size puts the picture back at
    // the page's top left at 100 percent. This must come before magnification and picture are
    // computed from the view.
    if (pageSize.width() != view_.pageWidth || pageSize.height() != view_.pageHeight) {
        view_.offsetX = view_.offsetY = 0;
        view_.magnification = 100;
        SetItemInt(IDC_MAGNIFICATION, 100);
        view_.pageWidth = pageSize.width();
        view_.pageHeight = pageSize.height();
    }
    magnification = view_.magnification;
    const CRenderDoc& doc = view_.Document();
    // Converts picture pixels to printer pixels at the picture's own resolution, or 72 if it has
    // none. At 600 dpi and 72 the factor is 8.33, so 720 pixels become 6000 on paper and about 360
    // in the preview at scale 0.06.
    const double f = double(PrinterDpi()) / (doc.info.resolution > 0 ? doc.info.resolution : 72);
    // Holds the size at 100 percent; Render and MouseMove apply the magnification themselves, so
    // changing it needs no new Layout.
    picture =
        QRect(page.left() + int(view_.offsetX * scale), page.top() + int(view_.offsetY * scale),
              int(doc.info.pictureWidth * scale * f), int(doc.info.pictureHeight * scale * f));
    hover = drag = 0;
}

QImage CPrintDlg::Render() const {
    // At least 1 x 1, because a painter cannot draw on an image without size.
    QImage image(previewArea.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter dc(&image);
    const QColor background(150, 150, 150);
    dc.fillRect(previewArea, background);
    dc.fillRect(pageFrame, Qt::white);
    const double t = view_.magnification / 100.0;
    const int w = int(picture.width() * t), h = int(picture.height() * t);
    CRenderDoc& doc = view_.Document();
    doc.bitmap.Draw(dc, picture.left(), picture.top(), w, h, 2.0);
    // What lies outside the page is painted over: the background, and white in the frame strip.
    if (picture.top() < page.top()) {
        dc.fillRect(QRect(0, 0, previewArea.width(), pageFrame.top()), background);
        dc.fillRect(QRect(pageFrame.left(), pageFrame.top(), pageFrame.width(), 5), Qt::white);
    }
    // QRect::bottom() is the last row inside, so the first row outside is bottom() + 1: a page at
    // top 20 with height 360 has bottom 379 and ends before 380. The fills may run past the image,
    // where the painter clips them.
    if (picture.top() + h > page.bottom() + 1) {
        dc.fillRect(QRect(0, pageFrame.bottom() + 1, previewArea.width(), previewArea.height()),
                    background);
        dc.fillRect(QRect(pageFrame.left(), page.bottom() + 1, pageFrame.width(), 5), Qt::white);
    }
    if (picture.left() < page.left()) {
        dc.fillRect(QRect(0, page.top(), pageFrame.left(), page.height()), background);
        dc.fillRect(QRect(pageFrame.left(), page.top(), 5, page.height()), Qt::white);
    }
    if (picture.left() + w > page.right() + 1) {
        dc.fillRect(QRect(pageFrame.right() + 1, page.top(), previewArea.width(), page.height()),
                    background);
        dc.fillRect(QRect(page.right() + 1, page.top(), 5, page.height()), Qt::white);
    }
    dc.setPen(QPen(Qt::black, 1, Qt::DotLine));
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and height,
    // so the size is reduced to keep the border inside the page.
    dc.drawRect(page.adjusted(0, 0, -1, -1));
    return image;
}

bool CPrintDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Item(IDC_PREVIEW) && event->type() == QEvent::Paint) {
        QPainter dc(Item(IDC_PREVIEW));
        dc.drawImage(0, 0, Render());
        // Returning true keeps the control's own painting from running over the preview.
        return true;
    }
    if (watched == this) {
        auto* m = static_cast<QMouseEvent*>(event);
        switch (event->type()) {
        case QEvent::MouseMove:
            MouseMove(ToPreview(m->position().toPoint()));
            return true;
        case QEvent::MouseButtonPress:
            if (m->button() == Qt::LeftButton)
                ButtonDown(ToPreview(m->position().toPoint()));
            return true;
        case QEvent::MouseButtonRelease:
            if (m->button() == Qt::LeftButton)
                ButtonUp();
            return true;
        default:
            break;
        }
    }
    return TemplateDialog::eventFilter(watched, event);
}

QPoint CPrintDlg::ToPreview(QPoint dialogPoint) const {
    return dialogPoint - Item(IDC_PREVIEW)->pos();
}

// Hover follows whether the pointer is on the magnified picture and the page at once; at 50
// percent a 200 x 100 picture is hit on 100 x 50. The mouse is grabbed for as long as hover lasts,
// so the move that leaves the picture still arrives here.
void CPrintDlg::MouseMove(QPoint point) {
    const double t = view_.magnification / 100.0;
    const QRect hit(picture.topLeft(), QSize(int(picture.width() * t), int(picture.height() * t)));
    const bool inside = hit.contains(point) && page.contains(point);
    if (inside && !hover) {
        hover = 1;
        setCursor(Qt::SizeAllCursor);
        grabMouse();
    } else if (!inside && hover) {
        // A move that outruns the picture ends the drag as well: the picture is picked up again
        // with a new press, so it never jumps to where the pointer happens to be.
        hover = drag = 0;
        unsetCursor();
        releaseMouse();
    }
    if (drag && page.contains(point)) {
        const QPoint d = point - lastPoint;
        lastPoint = point;
        picture.translate(d);
        // Preview pixels go back to printer pixels with the fraction dropped: 4 pixels at scale
        // 0.06 add 66. A scale of 0 never reaches this division, since an empty page contains no
        // point.
        view_.offsetX += int(d.x() / scale);
        view_.offsetY += int(d.y() / scale);
        Item(IDC_PREVIEW)->update();
    }
}

void CPrintDlg::ButtonDown(QPoint point) {
    lastPoint = point;
    // A drag needs hover from an earlier move; a press elsewhere only records the point.
    if (hover) {
        drag = 1;
        grabMouse();
    }
}

void CPrintDlg::ButtonUp() {
    drag = 0;
    // Over the picture the grab stays, because hover still needs it; MouseMove releases it when
    // the pointer leaves.
    if (!hover)
        releaseMouse();
}

void CPrintDlg::OnMagnificationChange() {
    // Zero means Layout has not yet taken over the view's value, so the field is not read.
    if (magnification == 0) {
        magnification = 100;
        return;
    }
    bool ok = false;
    const int value = GetItemInt(IDC_MAGNIFICATION, &ok);
    // A rejected entry such as 1001 leaves the view and the preview at the last accepted value.
    if (!ok || value < 1 || value > 1000) {
        platform::ShowMessageBox("1 から 1000 の整数を入力してください。",
                                 platform::MB_ICONEXCLAMATION, "Prismora");
        return;
    }
    magnification = unsigned(value);
    view_.magnification = value;
    Item(IDC_PREVIEW)->update();
}

void CPrintDlg::OnPrinterSetup() {
    frame_.RunCommand(ID_FILE_PRINT_SETUP);
    const QSize size = PageSize();
    // Compared after the setup command returns; with an unchanged page size the user's offset and
    // magnification are kept.
    if (size.width() != view_.pageWidth || size.height() != view_.pageHeight)
        Layout();
    Item(IDC_PREVIEW)->update();
}

} // namespace rendrix
