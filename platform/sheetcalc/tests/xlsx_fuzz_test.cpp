// Hostile and mutated workbooks through the reader and writer: whatever the package holds, filling
// cells and saving must neither crash nor overflow, and a saved workbook must load again.
#include "workbook_files.h"
#include "xlsx.h"

#include <tlos/paths.h>
#include <tltest/sandbox.h>

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace {

using platform::sheetcalc::xlsx::Package;

const char* const kSheet = "xl/worksheets/sheet1.xml";

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Fills the cells a template's own cells stand beside, before, after and on.
void Fill(Package& book) {
    for (int row : {1, 2, 3, 1048576})
        for (int column : {1, 2, 26, 27, 16384}) {
            book.SetNumber(0, row, column, 1.5);
            book.SetText(0, row, column + 0, QStringLiteral("t"));
        }
    book.SetFormula(0, 4, 4, QStringLiteral("SUM(A1:A3)"));
}

TEST(XlsxFuzz, ReferencesPastTheLastCellAreRefused) {
    // Column letters and row digits that overflow an int, and the first references past the
    // sheet's last cell.
    const std::vector<std::string> refs[] = {
        {"ZZZZZZZZ1"},
        {"A99999999999"},
        {"ZZZZZZZZZZZZZZZZ99999999999999999999"},
        {"XFE1", "A1048577"},
        {"XFD1048576", "B1"},
        {"C1", "ZZZZZZZZ1", "A1"},
    };
    const auto sample = sheettest::ReadEntries(TL_SAMPLE_SHEET);
    ASSERT_FALSE(sample.empty());
    const std::string in = platform::JoinPath(tltest::SandboxDir(), "refs.xlsx");
    const std::string out = platform::JoinPath(tltest::SandboxDir(), "refs-out.xlsx");
    for (const auto& r : refs) {
        Write(in, sheettest::Pack(sheettest::WithEntry(sample, kSheet, sheettest::SheetWithCells(r))));
        Package book;
        std::string why;
        ASSERT_TRUE(book.Load(in, why)) << why;
        Fill(book);
        ASSERT_TRUE(book.Save(out, why)) << why;
        Package again;
        EXPECT_TRUE(again.Load(out, why)) << why;
    }
}

std::string Mutate(std::string s, std::mt19937& rng) {
    static const char* const pieces[] = {"<c r=\"", "\"/>", "<row r=\"", "</row>", "ZZZZZZZZ",
                                         "99999999999", "<v>", "</c>", "t=\"s\"", "&#1;", "\x01"};
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < edits && !s.empty(); ++i) {
        const std::size_t at = rng() % s.size();
        switch (rng() % 5) {
        case 0:
            s[at] = static_cast<char>(rng());
            break;
        case 1:
            s.erase(at, 1 + rng() % 8);
            break;
        case 2:
            s.insert(at, pieces[rng() % (sizeof pieces / sizeof pieces[0])]);
            break;
        case 3:
            s.resize(at);
            break;
        default:
            s.insert(at, s.substr(rng() % s.size(), 1 + rng() % 32));
            break;
        }
    }
    return s;
}

TEST(XlsxFuzz, MutatedWorkbooksNeitherCrashNorSaveWhatCannotLoad) {
    const auto sample = sheettest::ReadEntries(TL_SAMPLE_SHEET);
    ASSERT_FALSE(sample.empty());
    const std::string packed = sheettest::Pack(sample);
    const std::string in = platform::JoinPath(tltest::SandboxDir(), "in.xlsx");
    const std::string out = platform::JoinPath(tltest::SandboxDir(), "out.xlsx");
    std::mt19937 rng(20261229);
    int loaded = 0;
    // Damage to the package's own parts ends a round at the load; the rounds are enough for
    // the fill and the save to run on a few hundred workbooks still.
    for (int round = 0; round < 3600; ++round) {
        std::string bytes;
        if (round % 4 == 3) {
            bytes = Mutate(packed, rng); // the package itself
        } else {
            // One entry's XML, packed whole, so the damage reaches the parsers.
            auto entries = sample;
            auto& [name, data] = entries[rng() % entries.size()];
            if (round % 2 == 0)
                for (auto& [n, d] : entries)
                    if (n == kSheet)
                        d = Mutate(d, rng);
            data = Mutate(data, rng);
            (void)name;
            bytes = sheettest::Pack(entries);
        }
        Write(in, bytes);
        Package book;
        std::string why;
        if (!book.Load(in, why))
            continue;
        ++loaded;
        Fill(book);
        if (!book.Save(out, why))
            continue;
        Package again;
        EXPECT_TRUE(again.Load(out, why)) << "round " << round << ": " << why;
    }
    EXPECT_GT(loaded, 200) << "the mutations should leave many workbooks readable: " << loaded;
}

} // namespace
