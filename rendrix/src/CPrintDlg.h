// CPrintDlg: the "印刷プレビュー" dialog. It shows the printer's page at a reduced scale with the
// picture on it, sets the print magnification and lets the picture be dragged over the page. It
// edits the view's print layout values and posts the print command to the frame; it prints nothing
// itself.
#pragma once

#include "classlib/TemplateDialog.h"

#include <QImage>

class QPrinter;

namespace rendrix {

class CMainFrame;
class CRenderView;

class CPrintDlg : public classlib::TemplateDialog {
public:
    static constexpr int IDD = 134;
    enum {
        IDC_CLOSE = 8,
        IDC_PRINT = 3,
        IDC_AS_IS = 1031,
        IDC_REDUCED = 1032,
        IDC_MAGNIFICATION = 1033,
        IDC_SPIN = 1039,
        IDC_PREVIEW = 1040,
        IDC_PRINTER_SETUP = 1042,
    };

    CPrintDlg(CMainFrame& frame, QPrinter& printer);

    // The printer's printable size in device pixels and its pixels per inch.
    QSize PageSize() const;
    int PrinterDpi() const;

    QRect previewArea, pageFrame, page, picture;
    double scale = 0;
    int hover = 0, drag = 0;
    QPoint lastPoint;
    unsigned magnification = 0;
    // The preview as last drawn.
    QImage Render() const;
    // Mouse input in preview-area coordinates (tests call these directly).
    void MouseMove(QPoint point);
    void ButtonDown(QPoint point);
    void ButtonUp();
    void OnMagnificationChange();

protected:
    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Layout();
    void OnPrinterSetup();
    QPoint ToPreview(QPoint dialogPoint) const;

    CMainFrame& frame_;
    CRenderView& view_;
    QPrinter& printer_;
};

} // namespace rendrix
