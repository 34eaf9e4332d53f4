// The printers the print dialogs offer: Qt's list of the system's printers and, last, a PDF file
// written by Qt, so a machine without any printer still prints. Setting TL_PRINTER_PDF to a file
// puts a printer that writes that file first in the list (the tests' printer).
#pragma once

#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace dodizod {

// The entry of the PDF file chosen in Qt's print dialog.
inline constexpr QStringView kPdfFilePrinter = u"ファイルに出力 (PDF)";

QStringList PrinterNames();
// The PDF file the test setting names, or empty.
QString PdfPrinterFile();
// What a print dialog's OK needs before it closes: for the PDF entry, Qt's print dialog, where
// the user names the file (proposed in the documents folder under `documentName`) or picks a
// printer after all. False when the user cancelled it; true at once for any other entry.
bool ChooseOutput(QWidget* owner, const QString& printerName, const QString& documentName);
// Points the printer at the named entry of PrinterNames(); false when there is no such printer
// (the PDF entry without a file chosen for it). The folder of a PDF file is made when missing.
bool SelectPrinter(QPrinter& printer, const QString& name);
// Starts the system's printer set-up tool without a shell; false when none could be started.
bool StartPrinterSetup();

} // namespace dodizod
