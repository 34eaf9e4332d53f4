// An Office Open XML workbook held in memory: its package entries, with the worksheets parsed
// so cells can be set, written back as a new package.
#pragma once

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace platform::sheetcalc::xlsx {

// A cell's text as the sheet XML holds it: characters XML forbids (and carriage returns) as
// "_xHHHH_", a literal "_xHHHH_" with its underscore escaped ("_x005F_").
std::string EscapeCellText(const QString& text);

class Package {
public:
    Package();
    ~Package();
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    // False with `why` for a file that is no workbook.
    bool Load(const std::string& path, std::string& why);
    int SheetCount() const;
    // Cells of sheet `index` (from 0), row and column from 1.
    bool SetNumber(int index, int row, int column, double value);
    bool SetText(int index, int row, int column, const QString& text);
    // Without the leading "=".
    bool SetFormula(int index, int row, int column, const QString& formula);
    bool Save(const std::string& path, std::string& why) const;

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

} // namespace platform::sheetcalc::xlsx
