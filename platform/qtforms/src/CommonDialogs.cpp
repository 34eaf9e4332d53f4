/*
 * Turns a request for a file, folder, colour, font or print dialog into a Qt dialog, runs it
 * modally and turns the user's choice into a reply. A request first goes to the responder that the
 * shared slots currently hold; without one, its kind picks the function that builds the Qt dialog.
 * Each of these functions sets up its dialog from the request, waits in RunModal and fills the
 * reply only after acceptance, so a cancelled dialog returns the reply as it was constructed. File
 * filters are translated once for the dialog and again afterwards, to find the chosen one's
 * number.
 */
#include "qtforms/CommonDialogs.h"

#include "qtforms/RunModal.h"
#include "qtforms/rt_convert.h"

#include <QColorDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace ui {
namespace {

// The prompt of a folder browser stands above everything else: every row of the dialog's grid
// moves down one to make room for it.
void AddPrompt(QFileDialog& d, const QString& prompt) {
    auto* grid = qobject_cast<QGridLayout*>(d.layout());
    // Without a grid layout the dialog simply appears without its prompt.
    if (!grid)
        return;
    struct Cell {
        QLayoutItem* item;
        int row, column, rows, columns;
    };
    std::vector<Cell> cells;
    // Taking item 0 moves the others down, so index 0 is read until the grid is empty. The
    // position must be read before takeAt, as the grid forgets it with the item.
    while (grid->count() > 0) {
        Cell c{};
        grid->getItemPosition(0, &c.row, &c.column, &c.rows, &c.columns);
        c.item = grid->takeAt(0);
        cells.push_back(c);
    }
    auto* label = new QLabel(QString(prompt).replace(QLatin1String("\r\n"), QLatin1String("\n")), &d);
    label->setObjectName(QStringLiteral("prompt"));
    label->setWordWrap(true);
    // A column span of -1 stretches the prompt to the grid's right edge.
    grid->addWidget(label, 0, 0, 1, -1);
    // The items go back to the grid, which owns them again. One from row 0 lands in row 1 with its
    // column and spans unchanged.
    for (const Cell& c : cells)
        grid->addItem(c.item, c.row + 1, c.column, c.rows, c.columns);
}

// Hands the dialog to the caller's hook whenever it is shown.
class ShownHook : public QObject {
public:
    explicit ShownHook(std::function<void(QWidget&)> hook) : hook_(std::move(hook)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* w = qobject_cast<QWidget*>(watched))
                hook_(*w);
        // The event is not consumed, so the dialog still handles its own showing.
        return false;
    }

private:
    // Called without a test for emptiness, so the filter may be installed only with a hook that is
    // set.
    std::function<void(QWidget&)> hook_;
};

CommonDialogReply ShowFileDialog(const CommonDialogRequest& r) {
    CommonDialogReply reply;
    QFileDialog d(r.owner, r.title);
    ShownHook hook(r.shownHook);
    if (r.shownHook && r.kind != CommonDialogKind::Folder)
        d.installEventFilter(&hook);
    // Set before AddPrompt runs, which needs the layout of Qt's own widget dialog.
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setOption(QFileDialog::HideNameFilterDetails);
    if (r.kind == CommonDialogKind::Folder) {
        d.setFileMode(QFileDialog::Directory);
        d.setOption(QFileDialog::ShowDirsOnly);
        // For a folder dialog fileName is the folder to start in and takes precedence over
        // initialDir.
        d.setDirectory(r.fileName.isEmpty() ? r.initialDir : r.fileName);
        if (!r.prompt.isEmpty())
            AddPrompt(d, r.prompt);
    } else {
        bool save = r.kind == CommonDialogKind::Save;
        d.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // Saving accepts a new name. For opening, multiSelect is tested before fileMustExist, and
        // its mode takes existing files whatever fileMustExist says.
        d.setFileMode(save              ? QFileDialog::AnyFile
                      : r.multiSelect   ? QFileDialog::ExistingFiles
                      : r.fileMustExist ? QFileDialog::ExistingFile
                                        : QFileDialog::AnyFile);
        if (!r.overwritePrompt)
            d.setOption(QFileDialog::DontConfirmOverwrite);
        if (!r.defaultExt.isEmpty())
            d.setDefaultSuffix(r.defaultExt);
        QStringList filters = QtNameFilters(r.filter);
        if (!filters.isEmpty()) {
            d.setNameFilters(filters);
            // filterIndex counts from 1: 2 selects filters[1]. An index out of range, such as 0,
            // falls back to the first filter.
            d.selectNameFilter(filters.value(r.filterIndex - 1, filters.first()));
        }
        // The folder comes before the file name, because an absolute fileName then moves the
        // dialog to its own folder.
        if (!r.initialDir.isEmpty())
            d.setDirectory(r.initialDir);
        if (!r.fileName.isEmpty())
            d.selectFile(r.fileName);
    }
    if (RunModal(d) != QDialog::Accepted)
        return reply;
    reply.accepted = true;
    reply.paths = d.selectedFiles();
    // With the details hidden Qt names the chosen filter by its description alone.
    const QStringList filters = QtNameFilters(r.filter);
    const QString chosen = d.selectedNameFilter();
    // The requested index stands if no filter matches the chosen name.
    reply.filterIndex = r.filterIndex;
    for (qsizetype i = 0; i < filters.size(); ++i) {
        const QString& f = filters[i];
        // Cutting at the last " (" removes just the group QtNameFilters added: "Models (*.k3d)
        // (*.[kK]3[dD])" becomes "Models (*.k3d)". The whole text is compared too, in case Qt
        // returns the full filter. If two filters match, the later one gives the index.
        if (f == chosen || f.left(f.lastIndexOf(QLatin1String(" ("))).trimmed() == chosen)
            reply.filterIndex = static_cast<int>(i + 1);
    }
    return reply;
}

CommonDialogReply ShowColourDialog(const CommonDialogRequest& r) {
    CommonDialogReply reply;
    // QColorDialog has 16 custom colours, shared by the whole program, so these stay set for later
    // colour dialogs.
    for (size_t i = 0; i < r.customColours.size() && i < 16; ++i)
        QColorDialog::setCustomColor(static_cast<int>(i), rt::ToQColor(r.customColours[i]));
    QColorDialog d(rt::ToQColor(r.colour), r.owner);
    d.setOption(QColorDialog::DontUseNativeDialog);
    if (!r.title.isEmpty())
        d.setWindowTitle(r.title);
    if (RunModal(d) != QDialog::Accepted)
        return reply;
    reply.accepted = true;
    reply.colour = rt::FromQColor(d.selectedColor());
    return reply;
}

CommonDialogReply ShowFontDialog(const CommonDialogRequest& r) {
    CommonDialogReply reply;
    QFont initial;
    if (!r.fontName.isEmpty())
        initial.setFamily(r.fontName);
    // QFont takes only point sizes above zero; otherwise the default font's size stays.
    if (r.fontSize > 0)
        initial.setPointSize(r.fontSize);
    initial.setBold(r.bold);
    initial.setItalic(r.italic);
    initial.setUnderline(r.underline);
    initial.setStrikeOut(r.strikeOut);
    QFontDialog d(initial, r.owner);
    d.setOption(QFontDialog::DontUseNativeDialog);
    if (!r.title.isEmpty())
        d.setWindowTitle(r.title);
    if (RunModal(d) != QDialog::Accepted)
        return reply;
    const QFont f = d.selectedFont();
    reply.accepted = true;
    reply.fontName = f.family();
    reply.fontSize = f.pointSize();
    reply.bold = f.bold();
    reply.italic = f.italic();
    reply.underline = f.underline();
    reply.strikeOut = f.strikeOut();
    return reply;
}

// The print dialog's flags that Qt's dialog has a counterpart for.
constexpr int32_t kPdSelection = 0x1, kPdPageNums = 0x2, kPdNoSelection = 0x4, kPdNoPageNums = 0x8,
                  kPdCollate = 0x10, kPdDisablePrintToFile = 0x80000, kPdHidePrintToFile = 0x100000;

CommonDialogReply ShowPrintDialog(const CommonDialogRequest& r) {
    CommonDialogReply reply;
    std::unique_ptr<QPrinter> local;
    // A printer from the caller is changed in place and keeps the dialog's settings. The local one
    // lasts only for this call, long enough to read the reply from it.
    QPrinter* printer = r.printer;
    if (!printer) {
        local = std::make_unique<QPrinter>();
        printer = local.get();
    }
    printer->setCopyCount(r.copies);
    // A negative printFlags means that no flags were given. Used as a mask, -1 would have every
    // bit set, so it becomes 0 here.
    const int32_t flags = std::max(r.printFlags, 0);
    if (flags & kPdCollate)
        printer->setCollateCopies(true);
    QPrintDialog d(printer, r.owner);
    if (r.maxPage > 0) {
        d.setMinMax(r.minPage, r.maxPage);
        d.setFromTo(r.fromPage, r.toPage);
        d.setOption(QAbstractPrintDialog::PrintPageRange);
    }
    // Comes after the page limits above, so this flag wins even when maxPage is positive.
    if (flags & kPdNoPageNums)
        d.setOption(QAbstractPrintDialog::PrintPageRange, false);
    // A selection to print is offered only where the caller's flags speak of one.
    if (r.printFlags >= 0)
        d.setOption(QAbstractPrintDialog::PrintSelection, !(flags & kPdNoSelection));
    if (flags & (kPdDisablePrintToFile | kPdHidePrintToFile))
        d.setOption(QAbstractPrintDialog::PrintToFile, false);
    // Page numbers win over a selection while a page range is on offer. With maxPage 10, flags 0x3
    // start on the page range, while 0xB has the range switched off and starts on the selection.
    if ((flags & kPdPageNums) && d.testOption(QAbstractPrintDialog::PrintPageRange))
        d.setPrintRange(QAbstractPrintDialog::PageRange);
    else if (flags & kPdSelection)
        d.setPrintRange(QAbstractPrintDialog::Selection);
    if (RunModal(d) != QDialog::Accepted)
        return reply;
    reply.accepted = true;
    reply.fromPage = printer->fromPage();
    reply.toPage = printer->toPage();
    // Without a positive maxPage the dialog was given no limits, so the request's own values are
    // returned.
    reply.minPage = r.maxPage > 0 ? d.minPage() : r.minPage;
    reply.maxPage = r.maxPage > 0 ? d.maxPage() : r.maxPage;
    reply.copies = printer->copyCount();
    // A file chosen in the dialog is the answer as a file dialog's is.
    if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty())
        reply.paths << printer->outputFileName();
    return reply;
}

} // namespace

CommonDialogReply ShowCommonDialog(const CommonDialogRequest& request) {
    // Held as a local copy, so the call can finish even if the slots change while it runs.
    CommonDialogResponder r = CommonDialogSlots().Current();
    return r ? r(request) : ShowQtCommonDialog(request);
}

CommonDialogReply ShowQtCommonDialog(const CommonDialogRequest& request) {
    switch (request.kind) {
    case CommonDialogKind::Colour:
        return ShowColourDialog(request);
    case CommonDialogKind::Print:
        return ShowPrintDialog(request);
    case CommonDialogKind::Font:
        return ShowFontDialog(request);
    // Open, save and folder requests share one function, which tells them apart by kind.
    default:
        return ShowFileDialog(request);
    }
}

void SetCommonDialogPresenter(CommonDialogResponder presenter) {
    CommonDialogSlots().presenter = std::move(presenter);
}

// The slots are created on the first call, so they can be used during static initialisation too.
// Callers get a reference to the one shared object.
SeamSlots<CommonDialogResponder>& CommonDialogSlots() {
    static SeamSlots<CommonDialogResponder> s;
    return s;
}

// Lets a pattern match in either case on a case-sensitive file system: "*.k3d" becomes
// "*.[kK]3[dD]". Characters without case, such as the 3, stay as they are.
QString AnyCasePattern(const QString& pattern) {
    QString out;
    for (QChar c : pattern) {
        QChar lo = c.toLower(), up = c.toUpper();
        if (lo != up)
            out += u'[' + QString(lo) + up + u']';
        else
            out += c;
    }
    return out;
}

// Descriptions and patterns alternate: "Models|*.k3d;*.txt||" gives the single filter "Models
// (*.[kK]3[dD] *.[tT][xX][tT])". An empty filter gives an empty list.
QStringList QtNameFilters(const QString& filter) {
    // Bars or NULs between the descriptions and the patterns (the file dialogs' own form).
    QString bars = filter;
    bars.replace(QChar(0), u'|');
    QStringList parts = bars.split(u'|');
    // The list ends with "||": drop the empty tail.
    while (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    QStringList out;
    // Steps over whole pairs, so a last description without patterns is left out.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            QString t = p.trimmed();
            // As a wildcard "*.*" needs a dot in the name; "*" also shows files without an
            // extension.
            patterns << (t == QLatin1String("*.*") ? QStringLiteral("*") : AnyCasePattern(t));
        }
        // Qt takes the patterns from the last parentheses and, with the details hidden, shows
        // the description as the caller wrote it, "(*.k3d)" included.
        QString desc = parts[i].trimmed();
        out << desc + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return out;
}

} // namespace ui
