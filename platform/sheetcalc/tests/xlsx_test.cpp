// The workbook writer against the outside reader: cells whose text XML cannot carry as it stands
// must leave a workbook that openpyxl opens, and give the text back through the format's escapes.
#include "workbook_files.h"
#include "xlsx.h"

#include <tlos/paths.h>
#include <tltest/sandbox.h>

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <fstream>

namespace {

using platform::sheetcalc::xlsx::EscapeCellText;
using platform::sheetcalc::xlsx::Package;

std::string Hex(const QString& s) {
    // Hex of the UTF-8 bytes keeps each text one token without whitespace, so line feeds, tabs and
    // NULs inside a text cannot break the list that the script splits on whitespace.
    return s.toUtf8().toHex().toStdString();
}

TEST(XlsxCells, TextXmlCannotCarryReadsBackInOpenpyxl) {
    // The literal "a\x01" "b" is in two pieces because b would otherwise be read as a further hex
    // digit. The text with a NUL passes its length, 10 units, since a scan for the terminator
    // would stop after "nul".
    const QString texts[] = {
        QString::fromUtf8("a\x01" "b"),
        QString::fromUtf16(u"nul\u0000inside", 10),
        QStringLiteral("bell\a, vertical tab\v, escape\x1b"),
        QStringLiteral("tab\tand\nline feed stay"),
        QStringLiteral("carriage\rreturn"),
        QStringLiteral("literal _x0041_ escape"),
        QStringLiteral("_x005F_ and _xABCD_"),
        QStringLiteral("not escapes: _x12G4_ _x004 _x0041 x0041_"),
        QString::fromUtf8("部品\x1f名 <&>"),
        QString::fromUtf16(u"\uFFFE\uFFFF"),
        QString::fromUtf8("\xF0\x9F\x9B\x8B pair kept"),
    };
    Package book;
    std::string why;
    ASSERT_TRUE(book.Load(TL_SAMPLE_SHEET, why)) << why;
    const std::string expected = platform::JoinPath(tltest::SandboxDir(), "expected.txt");
    std::ofstream list(expected);
    int row = 20;
    // Text i goes to row 20 + i in column 2, and its hex to line i of the list. The script counts
    // on that pairing, so the start row, the column and the order must change in both places
    // together.
    for (const QString& t : texts) {
        ASSERT_TRUE(book.SetText(0, row++, 2, t));
        list << Hex(t) << "\n";
    }
    // Closing flushes the list before the script opens it.
    list.close();
    const std::string out = platform::JoinPath(tltest::SandboxDir(), "escaped.xlsx");
    ASSERT_TRUE(book.Save(out, why)) << why;

    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral(
                  "import sys, openpyxl\n"
                  "from openpyxl.utils.escape import unescape\n"
                  "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                  "for i, line in enumerate(open(sys.argv[2]).read().split()):\n"
                  "    want = bytes.fromhex(line).decode('utf-8')\n"
                  "    got = ws.cell(row=20 + i, column=2).value\n"
                  "    if got is None or unescape(got) != want:\n"
                  "        print(i, repr(got), repr(want))\n"),
              QString::fromStdString(out), QString::fromStdString(expected)});
    // Also false when the interpreter cannot be started, not just after 60 seconds.
    ASSERT_TRUE(py.waitForFinished(60000));
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    // The script prints a line for each mismatch but still exits with 0, so the exit code catches
    // only a script that failed, such as on an import or on opening the workbook. Empty output is
    // what shows that the texts matched.
    EXPECT_EQ(py.readAllStandardOutput().toStdString(), "");
}

TEST(XlsxCells, EscapesFollowTheFormatsRule) {
    // An escape is "_x", four ASCII hex digits of either case, and "_". In "__x0041_" the first
    // underscore stays and only the second, which starts the escape, becomes "_x005F_". Three
    // digits, a missing closing underscore or fullwidth digits leave the text as it was. Line feed
    // and tab also pass through, while a surrogate without its partner is written as its code
    // unit.
    const struct {
        QString in;
        const char* out;
    } cases[] = {
        {QStringLiteral("plain"), "plain"},
        {QString::fromUtf8("a\x01" "b"), "a_x0001_b"},
        {QStringLiteral("\r\n\t"), "_x000D_\n\t"},
        {QStringLiteral("_x0041_"), "_x005F_x0041_"},
        {QStringLiteral("_xabcd__x0041_"), "_x005F_xabcd__x005F_x0041_"},
        {QStringLiteral("_x004_ _x0041 __x0041_"), "_x004_ _x0041 __x005F_x0041_"},
        {QString::fromUtf16(u"lone \xD800 surrogate", 16), "lone _xD800_ surrogate"},
        {QString::fromUtf16(u"_x\uFF10\uFF10\uFF10\uFF10_"), "_x\xEF\xBC\x90\xEF\xBC\x90\xEF\xBC\x90\xEF\xBC\x90_"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeCellText(c.in), c.out) << c.in.toStdString();
}

} // namespace

namespace {

TEST(XlsxPackage, TemplatesWithoutTheirPackagePartsAreRefusedAtLoad) {
    const auto sample = sheettest::ReadEntries(TL_SAMPLE_SHEET);
    ASSERT_FALSE(sample.empty());
    // Changes only the name and keeps the bytes and position. If nothing matched, the untouched
    // sample would load and the case would fail, so a mistyped name shows up.
    auto renamed = [&](const std::string& from, const std::string& to) {
        auto entries = sample;
        for (auto& [n, d] : entries)
            if (n == from)
                n = to;
        return entries;
    };
    const std::string types = "[Content_Types].xml", rels = "_rels/.rels";
    const struct {
        const char* what;
        sheettest::Entries entries;
    } cases[] = {
        {"content types renamed by one letter", renamed(types, "[Content_Typez].xml")},
        {"content types renamed by a flipped bit", renamed(types, "[Content_Types].xmm")},
        {"content types in a folder", renamed(types, "x/[Content_Types].xml")},
        {"content types not XML", sheettest::WithEntry(sample, types, "<Types")},
        {"content types of another root", sheettest::WithEntry(sample, types, "<Relationships/>")},
        {"package relationships renamed", renamed(rels, "_rels/.relz")},
        {"package relationships not XML", sheettest::WithEntry(sample, rels, "")},
    };
    const std::string in = platform::JoinPath(tltest::SandboxDir(), "template.xlsx");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary stream is destroyed at the end of this statement, so the file is flushed
        // and closed before Load reads it.
        std::ofstream(in, std::ios::binary | std::ios::trunc) << sheettest::Pack(c.entries);
        Package book;
        std::string why;
        EXPECT_FALSE(book.Load(in, why));
        EXPECT_EQ(why, "not a workbook");
    }
    // The unaltered sample goes through the same packing and must load, which ties the refusals
    // above to the changed entry and not to the repacking.
    std::ofstream(in, std::ios::binary | std::ios::trunc) << sheettest::Pack(sample);
    Package book;
    std::string why;
    EXPECT_TRUE(book.Load(in, why)) << why;
}

} // namespace
