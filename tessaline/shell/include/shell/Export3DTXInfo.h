// The earlier editions installed beside this one, whose models and settings the program can
// take over, and the converter program the exports start.
#pragma once

#include <QString>
#include <QStringList>

namespace tessaline {

class Export3DTXInfo {
public:
    // Scans again: every other product of the maker registered on the machine whose install
    // folder ("Directories\InstallDir") exists counts as an installed earlier edition; the
    // converter program is looked for as the export looks for it.
    void Update();
    int Count() const { return int(editions_.size()); }
    // The install folders of the editions found, in the order the registry lists them.
    const QStringList& Editions() const { return editions_; }
    // Empty when the converter program is not installed.
    const QString& ConverterPath() const { return converter_; }

private:
    QStringList editions_;
    QString converter_;
};

namespace MainWindow {
// The main window's instance, made when the window is created.
Export3DTXInfo& ExportInfo();
} // namespace MainWindow

} // namespace tessaline
