// The printers the print dialogs offer: Qt's list of the system's printers, and, when the
// setting TL_PRINTER_PDF names a file, a printer that writes that PDF file (first in the list).
#pragma once

#include <QString>
#include <QStringList>

class QPrinter;

namespace dodizod {

QStringList PrinterNames();
// The PDF file the test setting names, or empty.
QString PdfPrinterFile();
// Points the printer at the named entry of PrinterNames(); false when there is no such printer.
bool SelectPrinter(QPrinter& printer, const QString& name);
// Starts the system's printer set-up tool without a shell; false when none could be started.
bool StartPrinterSetup();

} // namespace dodizod
