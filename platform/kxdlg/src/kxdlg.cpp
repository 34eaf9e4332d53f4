/*
 * Shows a modal dialog with the picture, the printers and the output size, and later prints an
 * image file on one page. The two steps share only the printer name behind LastPrinter: a
 * confirmed dialog writes it and the print call reads it, so the dialog comes first. The size
 * chosen goes back to the caller and plays no part in printing, which fits the image to the page.
 * Exceptions end inside the exported functions and become their failure codes.
 */
#include "kxdlg/kxdlg.h"

#include <dodizod/printers.h>
#include <qtforms/FieldLabel.h>
#include <qtforms/RunModal.h>

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>

namespace {

QString& LastPrinter() {
    static QString name;
    return name;
}

template <class W> W* Named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Text that is no whole number, is zero or negative, or overflows int gives the fallback; a larger
// valid number is cut to high. With high 2000, "2500" gives 2000 and "abc" gives the fallback.
int32_t Bounded(const QLineEdit* e, int32_t fallback, int32_t high) {
    bool ok = false;
    const int v = e->text().toInt(&ok);
    return ok && v > 0 ? std::min<int32_t>(v, high) : fallback;
}

} // namespace

// The out pointers may each be null and are written only after a confirmation; a cancel or an
// exception returns 2 and leaves them alone.
extern "C" __attribute__((visibility("default"))) int32_t
Kxi_ShowPrintDialog2(QWidget* owner, const char* preview, int32_t width, int32_t height, int32_t,
                     int32_t* outWidth, int32_t* outHeight, int32_t* outResolution,
                     int32_t* largeOutput, int32_t maxWidth, int32_t maxHeight) {
    try {
        QDialog d(owner);
        d.setObjectName(QStringLiteral("PersPrintDialog"));
        d.setWindowTitle(QStringLiteral("パース図を印刷"));
        auto* grid = new QGridLayout(&d);
        auto* picture = Named(new QLabel(&d), "PreviewPicture");
        picture->setFixedSize(320, 240);
        const QImage image(QString::fromUtf8(preview ? preview : ""));
        // An unreadable picture leaves the label blank at its fixed size, so the layout stays the
        // same.
        if (!image.isNull())
            picture->setPixmap(QPixmap::fromImage(
                image.scaled(picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        grid->addWidget(picture, 0, 0, 1, 2);
        auto* printer = Named(new QComboBox(&d), "PrinterCombo");
        printer->addItems(dodizod::PrinterNames());
        // A remembered printer that is no longer listed gives -1, and the combo box keeps its own
        // initial choice.
        if (const int i = printer->findText(LastPrinter()); i >= 0)
            printer->setCurrentIndex(i);
        grid->addWidget(ui::FieldLabel(QStringLiteral("プリンタ"), printer), 1, 0);
        grid->addWidget(printer, 1, 1);
        // A maximum of zero or less means the pane's own size is the limit: width 800 with
        // maxWidth 0 allows 800, with 3200 it starts at 800 and allows 3200.
        const int32_t maxW = maxWidth > 0 ? maxWidth : width, maxH = maxHeight > 0 ? maxHeight : height;
        auto* w = Named(new QLineEdit(QString::number(std::min(width, maxW)), &d), "WidthText");
        auto* h = Named(new QLineEdit(QString::number(std::min(height, maxH)), &d), "HeightText");
        grid->addWidget(new QLabel(QStringLiteral("出力サイズ"), &d), 2, 0);
        auto* size = new QHBoxLayout;
        size->addWidget(ui::FieldLabel(QStringLiteral("幅"), w));
        size->addWidget(w);
        size->addWidget(ui::FieldLabel(QStringLiteral("高さ"), h));
        size->addWidget(h);
        grid->addLayout(size, 2, 1);
        auto* ok = Named(new QPushButton(QStringLiteral("印刷"), &d), "PrintCmd");
        auto* cancel = Named(new QPushButton(QStringLiteral("キャンセル"), &d), "CancelCmd");
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        grid->addLayout(buttons, 3, 0, 1, 2);
        // Starts as cancelled, so closing the window without either button also returns 2.
        int32_t code = 2;
        QObject::connect(ok, &QPushButton::clicked, &d, [&] {
            // The PDF file is named now, so a cancel there keeps the print dialog open.
            if (!dodizod::ChooseOutput(&d, printer->currentText(), QStringLiteral("パース図")))
                return;
            code = 1;
            d.done(1);
        });
        QObject::connect(cancel, &QPushButton::clicked, &d, [&] { d.done(2); });
        ui::RunModal(d);
        if (code != 1)
            return code;
        // The width keeps the pane's proportions when only one side was changed.
        const int32_t ow = Bounded(w, width, maxW), oh = Bounded(h, height, maxH);
        if (outWidth)
            *outWidth = ow;
        if (outHeight)
            *outHeight = oh;
        if (outResolution)
            *outResolution = 96;
        // The flag is only raised here; a value the caller passed in stays when the output is no
        // larger than the pane.
        if (largeOutput && (ow > width || oh > height))
            *largeOutput = 1;
        // Stored only on this path, so a cancelled dialog keeps the printer of the last confirmed
        // one.
        LastPrinter() = printer->currentText();
        return 1;
    } catch (...) {
        return 2;
    }
}

extern "C" __attribute__((visibility("default"))) int32_t
Kxi_ExecutePrintEx(const char* imagePath, const char* title, int32_t, int32_t) {
    try {
        const QImage image(QString::fromUtf8(imagePath ? imagePath : ""));
        if (image.isNull())
            return -1;
        QPrinter printer(QPrinter::HighResolution);
        // The printer must be set before the painter begins, as an active QPrinter does not take a
        // new one.
        if (!dodizod::SelectPrinter(printer, LastPrinter()))
            return -1;
        printer.setDocName(QString::fromUtf8(title ? title : ""));
        QPainter p;
        if (!p.begin(&printer))
            return -1;
        const QRect page = p.viewport();
        // An image of 1000x2000 on a page of 4000x6000 becomes 3000x6000 and starts 500 from the
        // left: centred across, but kept at the top edge.
        const QSize fit = image.size().scaled(page.size(), Qt::KeepAspectRatio);
        p.drawImage(QRect(QPoint(page.x() + (page.width() - fit.width()) / 2, page.y()), fit),
                    image);
        // Ended by hand rather than by the destructor, so that a failure to finish the job reaches
        // the caller.
        return p.end() ? 0 : -1;
    } catch (...) {
        return -1;
    }
}

extern "C" __attribute__((visibility("default"))) int32_t Kxi_TerminatePrintDialog() {
    return 1;
}
