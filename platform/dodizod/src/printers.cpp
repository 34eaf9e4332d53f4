/*
 * Lists the printers offered to the user and turns a chosen name into a configured QPrinter.
 * Besides the system's printers there are two PDF entries: one whose file comes from an
 * environment variable, and one that asks for its file. For the latter, ChooseOutput has to run
 * first; it keeps the answer in the process-wide Chosen(), where SelectPrinter looks it up.
 * StartPrinterSetup stands apart and opens the desktop's printer settings.
 */
#include "dodizod/printers.h"

#include <qtforms/CommonDialogs.h>

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>

namespace dodizod {

namespace {
// SelectPrinter recognises the entry by this prefix, so list and lookup must share it.
const QString kPdfEntryPrefix = QStringLiteral("PDF: ");

// Empty when the variable is not set; callers take that as "no such entry".
QString PdfEntry() {
    const QString file = PdfPrinterFile();
    return file.isEmpty() ? QString() : kPdfEntryPrefix + file;
}

// What Qt's print dialog chose for the PDF entry: a file, or a system printer after all.
struct ChosenOutput {
    QString pdfFile;
    QString printer;
};
// Once ChooseOutput has succeeded, exactly one of the two fields is filled.
ChosenOutput& Chosen() {
    static ChosenOutput c;
    return c;
}

// The printer is touched only after the folder exists, so a false return leaves its settings as
// they were.
bool PointAtPdf(QPrinter& printer, const QString& file) {
    if (file.isEmpty())
        return false;
    // Qt writes the file but makes no folder: a new user's documents folder may not exist yet.
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return true;
}
} // namespace

QString PdfPrinterFile() {
    return qEnvironmentVariable("TL_PRINTER_PDF");
}

// The environment's PDF entry comes first, which makes it the default in a list without an earlier
// choice. The PDF file entry is added unconditionally, so the list is not empty even without
// system printers.
QStringList PrinterNames() {
    QStringList names;
    if (!PdfEntry().isEmpty())
        names << PdfEntry();
    names << QPrinterInfo::availablePrinterNames();
    names << kPdfFilePrinter.toString();
    return names;
}

// False means the user cancelled or no output resulted, and the earlier choice stays in place.
bool ChooseOutput(QWidget* owner, const QString& printerName, const QString& documentName) {
    if (printerName != kPdfFilePrinter)
        return true;
    // Lives for this call alone; the dialog changes it through r.printer, and what matters is
    // copied out below.
    QPrinter proposal(QPrinter::HighResolution);
    proposal.setOutputFormat(QPrinter::PdfFormat);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    proposal.setOutputFileName(QDir(folder).filePath(documentName + QStringLiteral(".pdf")));
    ui::CommonDialogRequest r;
    r.kind = ui::CommonDialogKind::Print;
    r.owner = owner;
    r.title = QStringLiteral("印刷");
    r.fileName = proposal.outputFileName();
    r.printer = &proposal;
    const ui::CommonDialogReply reply = ui::ShowCommonDialog(r);
    if (!reply.accepted)
        return false;
    ChosenOutput c;
    // A path in the reply wins over the proposal's own settings; without one, the output format
    // tells whether a file or a real printer was picked.
    if (!reply.paths.isEmpty())
        c.pdfFile = reply.paths.front();
    else if (proposal.outputFormat() == QPrinter::PdfFormat)
        c.pdfFile = proposal.outputFileName();
    else
        c.printer = proposal.printerName();
    if (c.pdfFile.isEmpty() && c.printer.isEmpty())
        return false;
    // Replaced as a whole, so a printer from an earlier choice cannot linger beside a new file.
    Chosen() = c;
    return true;
}

// Returns false when no output can be set up: no printer at all, no PDF file chosen yet, or a
// folder that cannot be made.
bool SelectPrinter(QPrinter& printer, const QString& name) {
    // A PDF entry chosen earlier stands for this run's PDF printer, wherever its file now goes
    // (no system printer's name holds a blank).
    if (!PdfEntry().isEmpty() && (name.isEmpty() || name.startsWith(kPdfEntryPrefix)))
        return PointAtPdf(printer, PdfPrinterFile());
    if (name == kPdfFilePrinter) {
        if (!Chosen().printer.isEmpty()) {
            printer.setOutputFormat(QPrinter::NativeFormat);
            printer.setPrinterName(Chosen().printer);
            return true;
        }
        return PointAtPdf(printer, Chosen().pdfFile);
    }
    const QStringList system = QPrinterInfo::availablePrinterNames();
    // An unknown or empty name falls back to the default printer, then to the first one listed;
    // value(0) of an empty list is an empty string.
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

// True means a tool was started, not that the user changed anything. The tool runs detached and
// outlives this program.
bool StartPrinterSetup() {
    // The desktop's own printer tools, started directly (never through a shell).
    for (const char* tool : {"system-config-printer", "gnome-control-center"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(tool));
        if (path.isEmpty())
            continue;
        // Opens the printer panel directly instead of the tool's start page.
        const QStringList args = QString::fromLatin1(tool) == QStringLiteral("gnome-control-center")
                                     ? QStringList{QStringLiteral("printers")}
                                     : QStringList{};
        if (QProcess::startDetached(path, args))
            return true;
    }
    return false;
}

} // namespace dodizod
