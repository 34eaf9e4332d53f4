// Filling the sample parts-list template with 2,000 lines (name, number, price, count and the
// amount formula of each, then the sum) and writing the filled workbook.
#include "../src/xlsx.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <string>

namespace {

void BM_FillTwoThousandLines(benchmark::State& state) {
    const std::string out = QDir::temp().filePath(QStringLiteral("sheetcalc_bench.xlsx")).toStdString();
    const int lines = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Loading is inside the timed loop, so the figure covers reading the template, filling it
        // and saving.
        platform::sheetcalc::xlsx::Package p;
        std::string why;
        if (!p.Load(TL_SAMPLE_SHEET, why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        for (int n = 0; n < lines; ++n) {
            // Lines run downwards from row 10, which lets a row past the sheet's last one be
            // appended without a search.
            const int r = 10 + n;
            p.SetText(0, r, 2, QStringLiteral("チェア %1").arg(n));
            p.SetText(0, r, 3, QStringLiteral("C-%1").arg(n));
            p.SetNumber(0, r, 4, 12800);
            p.SetNumber(0, r, 5, 1 + n % 4);
            // Both %1 take the same row: the first line gets D10*E10.
            p.SetFormula(0, r, 6, QStringLiteral("D%1*E%1").arg(r));
        }
        // With 2,000 lines the sum stands in row 2011 over F10:F2009, and row 2010 is left
        // unwritten.
        p.SetFormula(0, 10 + lines + 1, 6, QStringLiteral("SUM(F10:F%1)").arg(9 + lines));
        if (!p.Save(out, why)) {
            state.SkipWithError(why.c_str());
            return;
        }
    }
    std::remove(out.c_str());
}
BENCHMARK(BM_FillTwoThousandLines)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
