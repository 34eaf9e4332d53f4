// CRenderView: the scrolling view of the result document. It shows the picture centred and
// zoomed, keeps the frame's title in step with the model file, and prints the picture with the
// layout the print layout dialog sets.
#pragma once

#include <QAbstractScrollArea>

#include <string>

class QPainter;
class QPrinter;

namespace rendrix {

class CRenderDoc;

class CRenderView : public QAbstractScrollArea {
public:
    CRenderView(CRenderDoc& doc, QWidget* frame);

    // After a document change: the scroll sizes become the display size.
    void OnUpdate();
    // A new picture's layout: printer page 0 x 0, magnification 100 %, as-is printing, zoom 1.
    void ResetPrintLayout();
    // Offsets and magnification start again when the printer's page differs from the last one.
    void PreparePrinting(int pageWidth, int pageHeight);
    // Draws the picture on a printer page of `dpiX` pixels per inch.
    void PrintPicture(QPainter& dc, int dpiX);
    // Prints through the printer dialog; false when nothing was printed.
    bool Print(QPrinter& printer);
    // The picture's top-left corner in the client area.
    QPoint PictureOrigin() const;
    CRenderDoc& Document() const { return doc_; }

    std::string titleText;
    int pageWidth = 0, pageHeight = 0;
    int offsetX = 0, offsetY = 0;
    int printAsIs = 1;
    int magnification = 100;
    double zoom = 1.0;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateTitle();
    CRenderDoc& doc_;
};

} // namespace rendrix
