#include "CRenderView.h"

#include "CMainFrame.h"
#include "CRenderDoc.h"
#include "messages.h"

#include <QPainter>
#include <QPrinter>
#include <QScrollBar>

#include <cstdlib>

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

namespace {

uint32_t U32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}

// The raw bits as a device bitmap through the raw header; a null image when the header and
// the bits do not make a whole picture (a short colour table, fewer bits than the rows need).
QImage RawImage(const std::vector<uint8_t>& header, const std::vector<uint8_t>& bits) {
    if (header.size() < kDibInfoHeaderSize)
        return {};
    const int bitCount = header[14] | header[15] << 8;
    const uint32_t used = U32(header.data() + 32);
    const uint32_t entries = used != 0 ? used : bitCount <= 8 ? 1u << bitCount : 0u;
    const int64_t width = int32_t(U32(header.data() + 4));
    const int64_t height = std::abs(int64_t(int32_t(U32(header.data() + 8))));
    const uint32_t compression = U32(header.data() + 16);
    const int64_t rowBytes = (bitCount * width + 31) / 32 * 4;
    if (entries > 256 || kDibInfoHeaderSize + 4 * entries > header.size() || width <= 0 ||
        height == 0 || compression != 0 ||
        (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
         bitCount != 32) ||
        height > int64_t(bits.size()) / rowBytes)
        return {};
    std::vector<uint8_t> packed(header.begin(), header.begin() + kDibInfoHeaderSize + 4 * entries);
    packed.insert(packed.end(), bits.begin(), bits.end());
    CDib dib;
    dib.AttachMemory(packed.data());
    return dib.CreateBitmap();
}

// The raw bits stretched from (0, 0, w, h) of the picture into `to`, with colour-table colours;
// `halftone` filters the stretch for this call only.
void StretchRaw(QPainter& dc, const std::vector<uint8_t>& header, const std::vector<uint8_t>& bits,
                int w, int h, const QRect& to, bool halftone) {
    const QImage image = RawImage(header, bits);
    if (image.isNull())
        return;
    const bool smooth = dc.testRenderHint(QPainter::SmoothPixmapTransform);
    if (halftone)
        dc.setRenderHint(QPainter::SmoothPixmapTransform, true);
    dc.drawImage(to, image, QRect(0, 0, w, h));
    dc.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

} // namespace

void CRenderView::paintEvent(QPaintEvent*) {
    UpdateTitle();
    const CInfo& info = doc_.info;
    if (!info.rawPicture && !doc_.HasPicture())
        return;
    QPainter dc(viewport());
    const QPoint at = PictureOrigin();
    const int w = info.pictureWidth, h = info.pictureHeight;
    if (info.rawPicture)
        StretchRaw(dc, info.rawHeader, info.rawBits, w, h,
                   QRect(at.x(), at.y(), int(w * zoom), int(h * zoom)), zoom != 1.0);
    else
        doc_.bitmap.Draw(dc, at.x(), at.y(), int(w * zoom), int(h * zoom), zoom);
}

void CRenderView::PreparePrinting(int width, int height) {
    if (width != pageWidth || height != pageHeight) {
        offsetX = offsetY = 0;
        magnification = 100;
    }
}

void CRenderView::PrintPicture(QPainter& dc, int dpiX) {
    const CInfo& info = doc_.info;
    if (!info.rawPicture && !doc_.HasPicture())
        return;
    const int resolution = info.resolution > 0 ? info.resolution : 72;
    double m = double(dpiX) / resolution * magnification / 100.0;
    const int w = info.pictureWidth, h = info.pictureHeight;
    if (!info.rawPicture) {
        doc_.bitmap.Draw(dc, offsetX, offsetY, int(w * m), int(h * m), m);
        return;
    }
    const std::vector<uint8_t>* bits = &info.rawBits;
    if (!printAsIs) {
        if (info.rawReduction == 16)
            return;
        bits = &info.rawPrintBits;
        // A level of 0 (no reduction) leaves the size alone rather than dividing by nothing.
        const auto* frame = dynamic_cast<const CMainFrame*>(window());
        if (frame && frame->GetJobState() != jobReady && info.rawReduction > 0)
            m /= 2.0 * info.rawReduction;
    }
    StretchRaw(dc, info.rawHeader, *bits, w, h, QRect(offsetX, offsetY, int(m * w), int(m * h)),
               false);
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
