#include "dodizod/printers.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>

namespace dodizod {

namespace {
QString PdfEntry() {
    const QString file = PdfPrinterFile();
    return file.isEmpty() ? QString() : QStringLiteral("PDF: ") + file;
}
} // namespace

QString PdfPrinterFile() {
    return qEnvironmentVariable("TL_PRINTER_PDF");
}

QStringList PrinterNames() {
    QStringList names;
    if (!PdfEntry().isEmpty())
        names << PdfEntry();
    names << QPrinterInfo::availablePrinterNames();
    return names;
}

bool SelectPrinter(QPrinter& printer, const QString& name) {
    if (!PdfEntry().isEmpty() && (name.isEmpty() || name == PdfEntry())) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PdfPrinterFile());
        return true;
    }
    const QStringList system = QPrinterInfo::availablePrinterNames();
    const QString chosen = system.contains(name) ? name
                           : !QPrinterInfo::defaultPrinterName().isEmpty()
                               ? QPrinterInfo::defaultPrinterName()
                               : system.value(0);
    if (chosen.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(chosen);
    return true;
}

bool StartPrinterSetup() {
    // The desktop's own printer tools, started directly (never through a shell).
    for (const char* tool : {"system-config-printer", "gnome-control-center"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(tool));
        if (path.isEmpty())
            continue;
        const QStringList args = QString::fromLatin1(tool) == QStringLiteral("gnome-control-center")
                                     ? QStringList{QStringLiteral("printers")}
                                     : QStringList{};
        if (QProcess::startDetached(path, args))
            return true;
    }
    return false;
}

} // namespace dodizod
