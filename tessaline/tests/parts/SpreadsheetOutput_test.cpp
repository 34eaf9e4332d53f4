// The parts list into a spreadsheet template: where the spreadsheet program is found, the
// cells, amounts and sums it gets, and a real workbook written from the sample template that a
// spreadsheet reader opens.
#include "../documents/DocsFixture.h"

#include "parts/ATR_TOTAL.h"
#include "parts/CurrentSelection.h"
#include "parts/PRT_ALOC.h"

#include <qtforms/RunModal.h>
#include <sheetcalc/sheetcalc.h>
#include <tlos/acp.h>
#include <tlos/registry.h>
#include <tltest/responders.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTemporaryDir>

#include <map>

using namespace tessaline;
using namespace tessaline::testing_docs;
namespace sheet = platform::sheetcalc;

namespace {

// A program that keeps what it is told, cell by cell.
struct Recorded {
    // Holds the last path handed to WorkbooksOpen. It stays empty if no workbook was opened.
    QString opened;
    bool visible = false, released = false;
    // Keys are {row, column}, both counted from 1, so {10, 4} is cell D10. Values and formulas are
    // kept apart because a test also checks which of the two calls filled a cell.
    std::map<std::pair<int, int>, QString> values, formulas;
};

// Its nested range, sheet and book write through references to one Recorded, which the test owns.
// The record can therefore still be read once the application object is gone, but it has to
// outlive that object.
class RecordingApp : public sheet::Application {
public:
    explicit RecordingApp(Recorded& r) : r_(r) {}
    // The returned workbook is a member of this object, so the caller must not delete it, and the
    // pointer is good only as long as the application lives.
    sheet::Workbook* WorkbooksOpen(const QString& path) override {
        r_.opened = path;
        return &book_;
    }
    bool SetVisible(bool v) override {
        r_.visible = v;
        return true;
    }
    void Release() override { r_.released = true; }

private:
    struct Cell : sheet::Range {
        Recorded& r;
        int row, col;
        Cell(Recorded& rec, int a, int b) : r(rec), row(a), col(b) {}
        // Text is kept as it is and any other type becomes "#" plus a whole number. This shows a
        // number written as text: 12800 as a number is kept as "#12800", the same digits as a
        // string as "12800".
        bool SetValue(const QVariant& v) override {
            r.values[{row, col}] = v.typeId() == QMetaType::QString
                                       ? v.toString()
                                       : QStringLiteral("#") + QString::number(v.toLongLong());
            return true;
        }
        bool SetFormula(const QString& f) override {
            r.formulas[{row, col}] = f;
            return true;
        }
        // Both flags are ignored and the address is relative: row 10, column 6 gives "F10",
        // without dollar signs. The formulas expected in the tests rest on this form.
        QString Address(bool, bool) const override {
            return sheet::ColumnName(col) + QString::number(row);
        }
    };
    struct Sheet : sheet::Worksheet {
        Recorded& r;
        explicit Sheet(Recorded& rec) : r(rec) {}
        std::unique_ptr<sheet::Range> Cells(int row, int col) override {
            return std::make_unique<Cell>(r, row, col);
        }
    };
    struct Book : sheet::Workbook {
        Sheet s;
        explicit Book(Recorded& rec) : s(rec) {}
        // Just the first sheet exists. Any other index gives null, so output aimed at another
        // sheet would find nothing to write to.
        sheet::Worksheet* Worksheets(int i) override { return i == 1 ? &s : nullptr; }
    };
    // Must stay declared before book_, whose initializer uses it. Members are initialized in the
    // order of their declaration.
    Recorded& r_;
    Book book_{r_};
};

class SpreadsheetOutput : public Documents {
protected:
    void SetUp() override {
        Documents::SetUp();
        // The selection state lives outside the fixture, so it is put back to its defaults here.
        // Otherwise one test's selection could change what the next one lists.
        CurrentSelection() = CurrentSelectionState{};
        PRT_ALOC::ResetSelectionKeptValues();
    }
    void TearDown() override {
        // The factories set by the tests capture locals of the test body by reference, and those
        // are gone by now. The factory is removed before the base class tears down, so nothing can
        // call it any more.
        sheet::SetFactory(nullptr);
        Documents::TearDown();
    }
    // Registers the program in the two steps by which it is looked up: the extension names a file
    // class, and that class holds the open command. Tests call this before the dialog opens, since
    // OutputTo expects the spreadsheet option to be enabled and chosen already.
    static void RegisterSheetProgram(const std::string& command) {
        platform::RegSetString(platform::HKEY_CLASSES_ROOT, ".xls", "", "tlsheet.file");
        platform::RegSetString(platform::HKEY_CLASSES_ROOT, "tlsheet.file\\shell\\open\\command",
                               "", command);
    }
    // A part with its own model and a record counted in the totals.
    static int32_t Listed(const char* name, const char* number, const char* price,
                          const char* remarks = "") {
        const int32_t part = AddBoxPart(name);
        const int32_t rec = Kxi_CreateAttribute();
        Kxi_AddAttribute(Kxi_GetPartsModelIndex(part), rec);
        // The width counts bytes of the code page, not characters. With two bytes to a character,
        // 食卓 takes 4 of its 48 bytes and gets 44 spaces. Text longer than its field is not cut: a
        // negative count adds no spaces, and the fields after it move along.
        auto pad = [](const char* s, int w) {
            QString t = QString::fromUtf8(s);
            return t + QString(w - static_cast<int>(acp::EncodedLength(t.toStdString())), u' ');
        };
        // The fields start at bytes 0, 48, 96 and 112 and fill 256 bytes in the code page. The
        // record is then passed on as UTF-8, where Japanese text takes more bytes, so these
        // offsets do not hold for the string handed over.
        const QString record = pad(name, 48) + pad(number, 48) + pad(price, 16) + pad(remarks, 144);
        Kxi_SetAttribute(rec, record.toUtf8().constData(), 1);
        return part;
    }
    // Opens the dialog, picks the spreadsheet output on `path` and presses OK once.
    static void OutputTo(const QString& path, bool& stayedOpen) {
        // The runner has to exist before ShowModal, because its callback works the dialog while
        // that call is still running.
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto* f = dynamic_cast<ATR_TOTAL*>(&d);
            // EXPECT with a plain return is used here because the ASSERT macros return without a
            // value, which does not compile in a lambda that returns int.
            EXPECT_NE(f, nullptr);
            if (!f)
                return 0;
            EXPECT_TRUE(f->OutOption(0).isEnabled());
            EXPECT_TRUE(f->OutOption(0).isChecked());
            f->PathText->setText(path);
            f->OKCmd->click();
            // IsLoaded comes first so that f is not touched if OK has already closed the dialog.
            stayedOpen = ATR_TOTAL::IsLoaded() && f->isVisible();
            // A dialog that stayed open has to be cancelled here, or ShowModal would not come
            // back.
            if (ATR_TOTAL::IsLoaded())
                f->CancelCmd->click();
            return 1;
        });
        ATR_TOTAL::ShowModal();
    }
};

TEST_F(SpreadsheetOutput, TheProgramIsFoundThroughTheClassesRoot) {
    // Quotes keep the spaces inside a path, and what follows the closing quote is dropped. Without
    // quotes the leading blanks are skipped and the arguments left off; the third command ends
    // before its hyphen. A blank command gives an empty path.
    struct Case {
        const char* command;
        const char* path;
    } cases[] = {
        {"\"C:\\Program Files\\Office\\EXCEL.EXE\" /e", "C:\\Program Files\\Office\\EXCEL.EXE"},
        {"  c:\\office\\excel.exe \"%1\"  ", "c:\\office\\excel.exe"},
        {"xdg-open \"%1\"", "xdg"},
        {"   ", ""},
    };
    for (const Case& c : cases) {
        RegisterSheetProgram(c.command);
        EXPECT_EQ(ATR_TOTAL::Kxb_GetExcelPath(), QString::fromUtf8(c.path)) << c.command;
    }
    // The command is read up to 500 bytes of the code page, whatever its length here: a folder
    // of 200 double-byte characters fits, one of 300 does not, and the cut splits no character.
    for (const int chars : {200, 300}) {
        // With 200 characters the whole command is 419 bytes: 4 for the quote and drive, 400 for
        // the folder, 9 for the file name and 6 for the rest. With 300 it passes 500. In Shift-JIS
        // the second byte of this character is 0x5C, the same as a backslash, so a search by
        // single bytes would find separators inside the folder name.
        const QString path = QStringLiteral("D:\\") + QString(chars, QChar(0x8868)) + // 表
                             QStringLiteral("\\CALC.EXE");
        RegisterSheetProgram((QStringLiteral("\"") + path + QStringLiteral("\" \"%1\""))
                                 .toStdString());
        EXPECT_EQ(ATR_TOTAL::Kxb_GetExcelPath(), chars == 200 ? path : QStringLiteral("D:\\"))
            << chars;
    }
    // Only the extension's key goes; the class with its command stays registered. The empty result
    // shows that the lookup starts from the extension.
    platform::RegDeleteTree(platform::HKEY_CLASSES_ROOT, ".xls");
    EXPECT_EQ(ATR_TOTAL::Kxb_GetExcelPath(), QString());
}

TEST_F(SpreadsheetOutput, LinesAmountsAndTheSumGoIntoTheCells) {
    // This command does nothing with the file. The cells checked below come from the recording
    // application that the factory supplies.
    RegisterSheetProgram("/bin/true \"%1\"");
    Recorded rec;
    sheet::SetFactory([&](const QString& id) -> std::unique_ptr<sheet::Application> {
        EXPECT_EQ(id, QStringLiteral("Excel.Application"));
        return std::make_unique<RecordingApp>(rec);
    });
    // The three prices cover a number with a thousands separator, a text that is no number, and a
    // fraction of exactly one half. The comma in the second name has to reach the cell without
    // quoting.
    Listed("食卓", "T-100", "12,800");
    Listed("椅子, 木製", "C-7", "見積");
    Listed("棚", "S-1", "3,000.5", "壁付け");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("template.xlsx"));
    {
        // The file has to exist, as a missing template ends the run with a message. Its content
        // does not matter here, because the recording application keeps just the path. The inner
        // block closes the file before the dialog uses it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not empty");
    }
    bool stayedOpen = false;
    OutputTo(path, stayedOpen);
    EXPECT_TRUE(stayedOpen) << "the dialog stays open for another run";
    EXPECT_EQ(rec.opened, path);
    EXPECT_TRUE(rec.visible);
    EXPECT_TRUE(rec.released);
    // The map's index operator adds an empty entry for a missing key. Cells that must stay
    // untouched are therefore checked with count, not through this helper.
    auto v = [&](int r, int c) { return rec.values[{r, c}]; };
    EXPECT_EQ(v(10, 2), QStringLiteral("食卓"));
    EXPECT_EQ(v(10, 3), QStringLiteral("T-100"));
    EXPECT_EQ(v(10, 4), QStringLiteral("#12800"));
    EXPECT_EQ(v(10, 5), QStringLiteral("#1"));
    EXPECT_EQ(v(11, 2), QStringLiteral("椅子, 木製")) << "the name goes in unchanged";
    EXPECT_EQ(rec.values.count({11, 4}), 0u) << "a price that is no number keeps the template's cell";
    EXPECT_EQ(v(12, 4), QStringLiteral("#3000")) << "halves round to even";
    // The amount formula goes into each line, also into row 11, whose price was not written.
    for (int r = 10; r <= 12; ++r)
        EXPECT_EQ((rec.formulas[{r, 6}]), QStringLiteral("=D%1*E%1").arg(r));
    // The sum stands two rows below the last line: lines in rows 10 to 12 leave row 13 empty and
    // put it in row 14.
    EXPECT_EQ((rec.formulas[{14, 6}]), QStringLiteral("=SUM(F10:F12)"));
    // The chosen total cell, here D7, gets the same formula as plain text through SetValue, so it
    // is found among the values and not the formulas.
    EXPECT_EQ(v(7, 4), QStringLiteral("=SUM(F10:F12)"));
    EXPECT_EQ(rec.values.count({13, 6}) + rec.formulas.count({13, 6}), 0u);
    EXPECT_EQ(RegText("ExcelLink", "File"), path) << "the template is remembered";
}

// A click on the output kind already chosen changes nothing: the template the dialog offers at
// opening stays in its box.
TEST_F(SpreadsheetOutput, AClickOnTheChosenKindKeepsTheTemplateOffered) {
    RegisterSheetProgram("/bin/true \"%1\"");
    QString before, after;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto* f = dynamic_cast<ATR_TOTAL*>(&d);
        EXPECT_NE(f, nullptr);
        if (!f)
            return 0;
        before = f->PathText->text();
        // A click on a checked radio button leaves it checked, so the box may not be refilled by
        // it.
        f->OutOption(0).click();
        after = f->PathText->text();
        f->CancelCmd->click();
        return 0;
    });
    ATR_TOTAL::ShowModal();
    EXPECT_TRUE(before.endsWith(QStringLiteral("SAMPLE/集計表.xlsx"))) << before.toStdString();
    EXPECT_EQ(after, before);
}

// Leaving the spreadsheet output turns off its start and total cells and their labels; the
// notes under them read as before.
TEST_F(SpreadsheetOutput, OtherKindsTurnOffTheCellsAndKeepTheNotesReadable) {
    RegisterSheetProgram("/bin/true \"%1\"");
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto* f = dynamic_cast<ATR_TOTAL*>(&d);
        EXPECT_NE(f, nullptr);
        if (!f)
            return 0;
        // The widgets are compared as drawn, since a note could turn grey without its own enabled
        // flag being asked. Entries 0 to 2 are the notes, 3 is the start label and 4 the start row
        // box.
        auto looks = [f] {
            std::vector<QImage> shots;
            for (int16_t i = 0; i < 3; ++i)
                shots.push_back(f->Label3(i).grab().toImage());
            shots.push_back(f->Label2(0).grab().toImage());
            shots.push_back(f->RowCol(0).grab().toImage());
            return shots;
        };
        // Taken before any other kind is clicked; both later rounds are compared with this one
        // set.
        const std::vector<QImage> on = looks();
        EXPECT_TRUE(f->RowCol(0).isEnabled());
        for (const int16_t kind : {1, 2}) {
            f->OutOption(kind).click();
            EXPECT_FALSE(f->RowCol(0).isEnabled()) << kind;
            EXPECT_FALSE(f->Label2(0).isEnabled()) << kind;
            const std::vector<QImage> off = looks();
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(off[size_t(i)], on[size_t(i)]) << "note " << i << ", kind " << kind;
            EXPECT_NE(off[3], on[3]) << "the start label is drawn as off, kind " << kind;
            EXPECT_NE(off[4], on[4]) << "the start row box is drawn as off, kind " << kind;
        }
        f->CancelCmd->click();
        return 0;
    });
    ATR_TOTAL::ShowModal();
}

// Entering the path box selects its whole text, however the focus comes there.
TEST_F(SpreadsheetOutput, EnteringThePathBoxSelectsItsWholeText) {
    RegisterSheetProgram("/bin/true \"%1\"");
    // QLineEdit selects its text by itself for the Tab, Backtab and Shortcut reasons. For the
    // other three the dialog has to see to it.
    const Qt::FocusReason reasons[] = {Qt::TabFocusReason, Qt::BacktabFocusReason,
                                       Qt::ShortcutFocusReason, Qt::OtherFocusReason,
                                       Qt::ActiveWindowFocusReason, Qt::PopupFocusReason};
    ui::ScopedModalRunner runner([&](QDialog& d) {
        auto* f = dynamic_cast<ATR_TOTAL*>(&d);
        EXPECT_NE(f, nullptr);
        if (!f)
            return 0;
        // Without an active window setFocus does not give the box real focus, and the checks below
        // would fail for a reason that has nothing to do with selecting.
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        const QString path = QStringLiteral("/tmp/部品一覧.csv");
        for (Qt::FocusReason reason : reasons) {
            f->PathText->setText(path);
            // Placing the cursor also clears the selection left by the round before.
            f->PathText->setCursorPosition(3);
            // Focus has to leave the box first. Setting it on a widget that already has it sends
            // no focus event, and the round would test nothing.
            f->OKCmd->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            EXPECT_FALSE(f->PathText->hasSelectedText()) << int(reason);
            f->PathText->setFocus(reason);
            QApplication::processEvents();
            EXPECT_TRUE(f->PathText->hasFocus()) << int(reason);
            EXPECT_EQ(f->PathText->selectedText(), path) << int(reason);
        }
        f->CancelCmd->click();
        return 0;
    });
    ATR_TOTAL::ShowModal();
}

// The start and total cells come from the settings as stored; one outside the sheet is shown as
// it is and OK's check brings it to the nearer bound with the range message.
TEST_F(SpreadsheetOutput, StoredCellsAreShownAsStoredAndCheckedAtOk) {
    RegisterSheetProgram("/bin/true \"%1\"");
    struct Case {
        const char* name;
        int16_t box;
        // Wider than 16 bits, because 40000 does not fit in an int16_t and has to arrive in the
        // box unchanged.
        int32_t stored;
        const char* shown;
        const char* afterOk;
        bool message;
    };
    const Case cases[] = {
        {"StartR", 0, 12, "12", "12", false},
        {"StartC", 1, 0, "0", "1", true},
        {"SumR", 2, 40000, "40000", "32767", true},
        {"SumC", 3, -3, "-3", "1", true},
    };
    Listed("食卓", "T-100", "12,800");
    // Settings stay stored from one round to the next. Each round leaves its value within 1 to
    // 32767, so a single box at most is out of range at a time and the message belongs to the case
    // being tested.
    for (const Case& c : cases) {
        SetRegLong("ExcelLink", c.name, c.stored);
        QString shown, afterOk;
        // Two answers are ready: one for the range message, one for the missing file. The first
        // case uses just one of them.
        tltest::MessageBoxScript boxes({1, 1});
        ui::ScopedModalRunner runner([&](QDialog& d) {
            auto* f = dynamic_cast<ATR_TOTAL*>(&d);
            EXPECT_NE(f, nullptr);
            if (!f)
                return 0;
            shown = f->RowCol(c.box).text();
            // A template that is not there: the boxes are checked, the settings written, and
            // the dialog stays open.
            f->PathText->setText(QStringLiteral("/nonexistent/template.xlsx"));
            f->OKCmd->click();
            EXPECT_TRUE(ATR_TOTAL::IsLoaded() && f->isVisible()) << c.name;
            afterOk = f->RowCol(c.box).text();
            f->CancelCmd->click();
            return 0;
        });
        ATR_TOTAL::ShowModal();
        EXPECT_EQ(shown, QString::fromLatin1(c.shown)) << c.name;
        EXPECT_EQ(afterOk, QString::fromLatin1(c.afterOk)) << c.name;
        // The corrected number is stored even though no output took place: 40000 becomes 32767 in
        // the settings as well as in the box.
        EXPECT_EQ(RegLong("ExcelLink", c.name), QString::fromLatin1(c.afterOk).toInt()) << c.name;
        QStringList titles;
        for (const auto& r : boxes.requests())
            titles << QString::fromStdString(r.title);
        EXPECT_EQ(titles.contains(QStringLiteral("入力値範囲オーバー")), c.message) << c.name;
        ASSERT_FALSE(boxes.requests().empty()) << c.name;
        // The missing file is the last message, so the cells are checked before the template is
        // looked for.
        EXPECT_EQ(QString::fromStdString(boxes.requests().back().text),
                  QStringLiteral("ファイルが存在しません。"))
            << c.name;
    }
}

TEST_F(SpreadsheetOutput, AMissingTemplateStartsNoProgram) {
    RegisterSheetProgram("/bin/true \"%1\"");
    int created = 0;
    // A call would be counted and get no application. The count staying at 0 shows that the file
    // is checked before any application is asked for.
    sheet::SetFactory([&](const QString&) -> std::unique_ptr<sheet::Application> {
        ++created;
        return nullptr;
    });
    Listed("食卓", "T-100", "12,800");
    QTemporaryDir dir;
    tltest::MessageBoxScript boxes({1});
    bool stayedOpen = false;
    OutputTo(dir.filePath(QStringLiteral("gone.xlsx")), stayedOpen);
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(QString::fromStdString(boxes.requests()[0].text), QStringLiteral("ファイルが存在しません。"));
    EXPECT_EQ(created, 0);
}

// The program of this machine fills the sample template; a spreadsheet reader then finds the
// lines, the formulas and the template's own headings in the workbook it was shown.
TEST_F(SpreadsheetOutput, TheSampleTemplateIsFilledIntoAWorkbookAReaderOpens) {
    QTemporaryDir dir;
    const QString shown = dir.filePath(QStringLiteral("shown.xlsx"));
    // No factory is set in this test. The registered command copies the workbook it is given,
    // which leaves the shown file where the test can read it.
    RegisterSheetProgram("/bin/cp \"%1\" \"" + shown.toStdString() + "\"");
    Listed("食卓", "T-100", "12,800");
    // The characters <, > and & have to be escaped in the workbook's XML. The reader gives them
    // back as typed only if that was done.
    Listed("棚 <上段> & 下段", "S-1", "3,000");
    const QString sample = QStringLiteral(TL_DATA_DIR "SAMPLE/集計表.xlsx");
    QFile before(sample);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray templateBytes = before.readAll();
    // The total goes into a row the template lacks, between two it has.
    SetRegText("ExcelLink", "File", sample);
    // Stored before the dialog opens, because it reads its cells from the settings at opening. The
    // total column is left alone, so the total lands in D3 and D7 is expected to be empty.
    SetRegLong("ExcelLink", "SumR", 3);
    bool stayedOpen = false;
    OutputTo(sample, stayedOpen);
    // The copy runs in a process of its own, so the test has to wait for it. A new QFileInfo on
    // each try avoids a remembered size.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(shown).size() > 0; }, 10000));
    // The size is above 0 as soon as the first bytes arrive; this pause gives the copy time to
    // finish.
    QTest::qWait(100);
    QProcess py;
    // The reader returns formulas as text, not their results, and repr keeps types apart: 12800 is
    // a number, '12800' would be a string, None an empty cell. The test needs python3 with
    // openpyxl on the machine.
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import sys, openpyxl\n"
                             "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                             "for ref in ['B2','B9','B10','C10','D10','E10','F10','B11','D11','F11','F13','D3','D7','C7']:\n"
                             "    print(ref, repr(ws[ref].value))\n"),
              shown});
    ASSERT_TRUE(py.waitForFinished(30000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    const QString out = QString::fromUtf8(py.readAllStandardOutput());
    EXPECT_EQ(out, QStringLiteral("B2 'パーツリスト'\nB9 '名称'\nB10 '食卓'\nC10 'T-100'\nD10 12800\nE10 1\n"
                                  "F10 '=D10*E10'\nB11 '棚 <上段> & 下段'\nD11 3000\nF11 '=D11*E11'\n"
                                  "F13 '=SUM(F10:F11)'\nD3 '=SUM(F10:F11)'\nD7 None\nC7 '合計金額'\n"));
    QFile after(sample);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), templateBytes) << "the template itself is never written";
}

} // namespace
