// The spreadsheet program as its automation object "Excel.Application" shows it: Workbooks.Open
// on a template, Worksheets(n), Cells(row, column) with Value, Formula and Address, and Visible.
// The program here fills Office Open XML workbooks; when the application is released after it
// was made visible, the filled workbook is written as a new file (never over the template) and
// handed to the program the classes root registers for ".xls" files, where the user saves it.
// Every member answers false for a failure, as a late-bound call that raised would.
#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace platform::sheetcalc {

class Worksheet;

class Range {
public:
    virtual ~Range() = default;
    // A text beginning with "=" is taken as a formula, as the program does.
    virtual bool SetValue(const QVariant& value) = 0;
    virtual bool SetFormula(const QString& formula) = 0;
    // "D10", or "$D$10" with both absolute.
    virtual QString Address(bool rowAbsolute, bool columnAbsolute) const = 0;
};

class Worksheet {
public:
    virtual ~Worksheet() = default;
    // Rows and columns count from 1; null outside the sheet.
    virtual std::unique_ptr<Range> Cells(int row, int column) = 0;
};

class Workbook {
public:
    virtual ~Workbook() = default;
    // From 1; null when there is no such sheet.
    virtual Worksheet* Worksheets(int index) = 0;
};

class Application {
public:
    virtual ~Application() = default;
    // The workbook stays owned by the application; null when the file cannot be opened.
    virtual Workbook* WorkbooksOpen(const QString& path) = 0;
    virtual bool SetVisible(bool visible) = 0;
    // Lets go of the program; a visible one goes on showing its workbooks.
    virtual void Release() = 0;
};

// The running program for a programmatic identifier ("Excel.Application"); null when none is
// registered.
std::unique_ptr<Application> CreateObject(const QString& progId);

// Tests put their own program in: the factory answers every CreateObject while it is set.
using Factory = std::function<std::unique_ptr<Application>(const QString& progId)>;
void SetFactory(Factory factory);

// The column letters of a column from 1 ("A", "Z", "AA").
QString ColumnName(int column);
// Where the filled workbooks are written.
QString OutputFolder();

} // namespace platform::sheetcalc
