/*
 * Plays the spreadsheet program's automation object on top of xlsx::Package. CreateObject yields
 * an application when a program is registered for .xls files, or whatever a factory set by tests
 * returns. Sheets and ranges are thin handles that write straight into the package of their opened
 * book. Nothing is saved or shown before Release, which writes the books of a visible application
 * to new files, starts the registered program on them and then drops the books.
 */
#include "sheetcalc/sheetcalc.h"

#include "xlsx.h"

#include <tlos/process.h>
#include <tlos/registry.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cmath>
#include <mutex>
#include <vector>

namespace platform::sheetcalc {

namespace {
// Guards g_factory, which SetFactory may replace while another thread is in CreateObject.
std::mutex g_lock;
Factory g_factory;

// The command line the classes root registers for opening ".xls" files; empty when none.
std::string OpenCommand() {
    const std::string progId = RegGetString(HKEY_CLASSES_ROOT, ".xls", "");
    // A backslash would turn the name into a path to some deeper key, so such a value counts as no
    // registration.
    if (progId.empty() || progId.find('\\') != std::string::npos)
        return {};
    return RegGetString(HKEY_CLASSES_ROOT, progId + "\\shell\\open\\command", "");
}

// A file name for the filled workbook that no earlier one has taken.
QString FreshPath(const QString& templatePath) {
    const QString folder = OutputFolder();
    QDir().mkpath(folder);
    const QString base = QFileInfo(templatePath).completeBaseName();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // The plain name is tried first, then _1, _2 and so on, for books of the same template written
    // within one second.
    for (int n = 0;; ++n) {
        const QString name = n == 0 ? QStringLiteral("%1_%2.xlsx").arg(base, stamp)
                                    : QStringLiteral("%1_%2_%3.xlsx").arg(base, stamp).arg(n);
        const QString path = QDir(folder).filePath(name);
        if (!QFileInfo::exists(path))
            return path;
    }
}

// Opens the file in the registered program: its command's words, "%1" replaced by the file
// (or the file added), started without a shell.
bool Show(const std::string& command, const QString& file) {
    std::vector<std::string> words = SplitCommandLine(command);
    if (words.empty())
        return false;
    const std::string path = QFile::encodeName(file).toStdString();
    bool placed = false;
    // The command was split before the path goes in, so a path with spaces stays one argument.
    // Word 0 is the program and is left alone.
    for (size_t i = 1; i < words.size(); ++i) {
        const size_t at = words[i].find("%1");
        if (at != std::string::npos) {
            words[i].replace(at, 2, path);
            placed = true;
        }
    }
    if (!placed)
        words.push_back(path);
    return StartDetached(words[0], words);
}

// Holds a reference to the package and a position, so it must not be used after Release has
// dropped the book.
class XlsxRange : public Range {
public:
    XlsxRange(xlsx::Package& p, int sheet, int row, int column)
        : p_(p), sheet_(sheet), row_(row), column_(column) {}
    bool SetValue(const QVariant& value) override {
        if (value.typeId() == QMetaType::QString) {
            const QString text = value.toString();
            if (text.startsWith(u'='))
                return SetFormula(text);
            return p_.SetText(sheet_, row_, column_, text);
        }
        bool ok = false;
        const double v = value.toDouble(&ok);
        // NaN and infinity have no written form as a cell number.
        return ok && std::isfinite(v) && p_.SetNumber(sheet_, row_, column_, v);
    }
    bool SetFormula(const QString& formula) override {
        return p_.SetFormula(sheet_, row_, column_,
                             formula.startsWith(u'=') ? formula.mid(1) : formula);
    }
    QString Address(bool rowAbsolute, bool columnAbsolute) const override {
        return (columnAbsolute ? QStringLiteral("$") : QString()) + ColumnName(column_) +
               (rowAbsolute ? QStringLiteral("$") : QString()) + QString::number(row_);
    }

private:
    xlsx::Package& p_;
    int sheet_, row_, column_;
};

class XlsxSheet : public Worksheet {
public:
    XlsxSheet(xlsx::Package& p, int index) : p_(p), index_(index) {}
    std::unique_ptr<Range> Cells(int row, int column) override {
        if (row < 1 || row > 1048576 || column < 1 || column > 16384)
            return nullptr;
        return std::make_unique<XlsxRange>(p_, index_, row, column);
    }

private:
    xlsx::Package& p_;
    int index_;
};

// Load must succeed before Worksheets is asked. The sheets keep references to package_, so a book
// must stay at one address; the application holds it by unique_ptr, and growing its list does not
// move it.
class XlsxBook : public Workbook {
public:
    explicit XlsxBook(QString path) : path_(std::move(path)) {}
    bool Load() {
        std::string why;
        if (!package_.Load(QFile::encodeName(path_).toStdString(), why))
            return false;
        for (int i = 0; i < package_.SheetCount(); ++i)
            sheets_.push_back(std::make_unique<XlsxSheet>(package_, i));
        return true;
    }
    Worksheet* Worksheets(int index) override {
        return index >= 1 && index <= static_cast<int>(sheets_.size())
                   ? sheets_[static_cast<size_t>(index - 1)].get()
                   : nullptr;
    }
    const QString& path() const { return path_; }
    const xlsx::Package& package() const { return package_; }

private:
    QString path_;
    xlsx::Package package_;
    std::vector<std::unique_ptr<XlsxSheet>> sheets_;
};

class XlsxApplication : public Application {
public:
    explicit XlsxApplication(std::string command) : command_(std::move(command)) {}
    ~XlsxApplication() override { Release(); }
    Workbook* WorkbooksOpen(const QString& path) override {
        auto book = std::make_unique<XlsxBook>(path);
        if (!book->Load())
            return nullptr;
        books_.push_back(std::move(book));
        return books_.back().get();
    }
    bool SetVisible(bool visible) override {
        visible_ = visible;
        return true;
    }
    // A book that cannot be saved is passed over and the rest still go out. Resetting both members
    // leaves nothing to do for the second call, which comes from the destructor.
    void Release() override {
        if (visible_)
            for (const auto& book : books_) {
                const QString out = FreshPath(book->path());
                std::string why;
                if (book->package().Save(QFile::encodeName(out).toStdString(), why))
                    Show(command_, out);
            }
        books_.clear();
        visible_ = false;
    }

private:
    std::string command_;
    std::vector<std::unique_ptr<XlsxBook>> books_;
    bool visible_ = false;
};
} // namespace

std::unique_ptr<Application> CreateObject(const QString& progId) {
    {
        // The factory runs with the lock held, so it must not call CreateObject or SetFactory
        // itself; the mutex is not recursive.
        std::lock_guard<std::mutex> hold(g_lock);
        if (g_factory)
            return g_factory(progId);
    }
    if (progId.compare(QStringLiteral("Excel.Application"), Qt::CaseInsensitive) != 0)
        return nullptr;
    std::string command = OpenCommand();
    if (command.empty())
        return nullptr;
    return std::make_unique<XlsxApplication>(std::move(command));
}

void SetFactory(Factory factory) {
    std::lock_guard<std::mutex> hold(g_lock);
    g_factory = std::move(factory);
}

QString ColumnName(int column) {
    QString name;
    // Letters come from the right, in base 26 without a zero digit: 28 gives B from 27 % 26 = 1,
    // then c = 27 / 26 = 1 gives A, so AB. A column below 1 gives an empty name.
    for (int c = column; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(u'A' + (c - 1) % 26));
    return name;
}

QString OutputFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/vardello/sheets");
}

} // namespace platform::sheetcalc
