#include "CRenderView.h"

#include "CRenderDoc.h"
#include "messages.h"

#include <QPainter>
#include <QPrinter>
#include <QScrollBar>

namespace rendrix {

CRenderView::CRenderView(CRenderDoc& doc, QWidget* frame) : QAbstractScrollArea(frame), doc_(doc) {
    setObjectName(QStringLiteral("CRenderView"));
    viewport()->setAutoFillBackground(true);
}

void CRenderView::OnUpdate() {
    const auto [w, h] = doc_.GetDisplaySize();
    const QSize client = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, w - client.width()));
    verticalScrollBar()->setRange(0, std::max(0, h - client.height()));
    horizontalScrollBar()->setPageStep(std::max(1, client.width()));
    verticalScrollBar()->setPageStep(std::max(1, client.height()));
    horizontalScrollBar()->setSingleStep(std::max(1, client.width() / 10));
    verticalScrollBar()->setSingleStep(std::max(1, client.height() / 10));
    viewport()->update();
}

void CRenderView::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    OnUpdate();
}

void CRenderView::scrollContentsBy(int, int) {
    viewport()->update();
}

void CRenderView::ResetPrintLayout() {
    pageWidth = pageHeight = 0;
    magnification = 100;
    printAsIs = 1;
    zoom = 1.0;
    offsetX = offsetY = 0;
}

void CRenderView::UpdateTitle() {
    QWidget* frame = window();
    const std::string name = doc_.info.modelFileName;
    const std::string title = name.empty() ? kAppTitle : std::string(kAppTitle) + " - " + name;
    if (frame->windowTitle().toStdString() != title) {
        frame->setWindowTitle(QString::fromStdString(title));
        titleText = title;
    }
}

QPoint CRenderView::PictureOrigin() const {
    const double w = doc_.info.pictureWidth * zoom;
    const double h = doc_.info.pictureHeight * zoom;
    const QSize client = viewport()->size();
    const int x = client.width() > w ? int(client.width() / 2 - w / 2) : 0;
    const int y = client.height() > h ? int(client.height() / 2 - h / 2) : 0;
    return {x - horizontalScrollBar()->value(), y - verticalScrollBar()->value()};
}

void CRenderView::paintEvent(QPaintEvent*) {
    UpdateTitle();
    if (!doc_.HasPicture())
        return;
    QPainter dc(viewport());
    const QPoint at = PictureOrigin();
    doc_.bitmap.Draw(dc, at.x(), at.y(), int(doc_.info.pictureWidth * zoom),
                     int(doc_.info.pictureHeight * zoom), zoom);
}

void CRenderView::PreparePrinting(int width, int height) {
    if (width != pageWidth || height != pageHeight) {
        offsetX = offsetY = 0;
        magnification = 100;
    }
}

void CRenderView::PrintPicture(QPainter& dc, int dpiX) {
    if (!doc_.HasPicture())
        return;
    const int resolution = doc_.info.resolution > 0 ? doc_.info.resolution : 72;
    const double m = double(dpiX) / resolution * magnification / 100.0;
    doc_.bitmap.Draw(dc, offsetX, offsetY, int(doc_.info.pictureWidth * m),
                     int(doc_.info.pictureHeight * m), m);
}

bool CRenderView::Print(QPrinter& printer) {
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    PreparePrinting(page.width(), page.height());
    QPainter dc;
    if (!dc.begin(&printer))
        return false;
    PrintPicture(dc, printer.resolution());
    dc.end();
    return true;
}

} // namespace rendrix
