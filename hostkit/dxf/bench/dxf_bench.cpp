// Reading and writing a plan-sized drawing: ten thousand lines, a thousand texts.
#include <dxf/block.h>
#include <dxf/dxf_file.h>
#include <dxf/insert.h>
#include <dxf/line.h>
#include <dxf/point.h>
#include <dxf/output_file.h>
#include <dxf/text.h>

#include <tlos/atomic_file.h>

#include <cstdlib>

#include <benchmark/benchmark.h>

using namespace dxf;

namespace {

CDxfFile Drawing() {
    CDxfFile doc;
    for (int i = 0; i < 10000; ++i) {
        auto* l = static_cast<CDxfLine*>(doc.GetEntities().Add(std::make_unique<CDxfLine>()));
        l->SetLayer("躯体");
        l->SetStart(CVector(i, i * 0.5, 0));
        l->SetEnd(CVector(i + 10, i * 0.5 + 3, 0));
        l->SetOutputGroup(1001);
    }
    for (int i = 0; i < 1000; ++i) {
        auto* t = static_cast<CDxfText*>(doc.GetEntities().Add(std::make_unique<CDxfText>()));
        t->SetLayer("寸法線");
        t->SetText("寸法 " + std::to_string(i));
        t->SetHeight(250);
        t->SetOutputGroup(1001);
    }
    return doc;
}

void BM_WriteDxf(benchmark::State& state) {
    CDxfFile doc = Drawing();
    for (auto _ : state) {
        StringOutputFile f;
        doc.WriteDxf(f);
        benchmark::DoNotOptimize(f.data().size());
    }
}
BENCHMARK(BM_WriteDxf)->Unit(benchmark::kMillisecond);

void BM_ReadDxf(benchmark::State& state) {
    CDxfFile doc = Drawing();
    StringOutputFile f;
    doc.WriteDxf(f);
    for (auto _ : state) {
        CDxfFile back;
        benchmark::DoNotOptimize(back.ReadDxfData(f.data()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.data().size()));
}
BENCHMARK(BM_ReadDxf)->Unit(benchmark::kMillisecond);

void BM_WriteAndReadJwc(benchmark::State& state) {
    CDxfFile doc = Drawing();
    doc.SetJwScale(57.335907335907336);
    for (auto _ : state) {
        StringOutputFile f;
        doc.WriteJwc(f);
        CDxfFile back;
        benchmark::DoNotOptimize(back.ReadJwcData(f.data()));
    }
}
BENCHMARK(BM_WriteAndReadJwc)->Unit(benchmark::kMillisecond);

// A small drawing of many inserts of one deep nest of blocks, read, measured and written in both
// forms as the fuzzer does: the expansion bound decides how long it takes.
void BM_ReadDeepInserts(benchmark::State& state) {
    std::string data;
    if (!platform::ReadFile(TL_DEEP_INSERTS, data))
        std::abort();
    for (auto _ : state) {
        CDxfFile doc;
        if (doc.ReadDxfData(data) != kReadOk)
            std::abort();
        StringOutputFile out, bin;
        doc.WriteDxf(out);
        doc.WriteBinary(bin, "bench", 1, 2.0);
        benchmark::DoNotOptimize(bin.data().size());
    }
}
BENCHMARK(BM_ReadDeepInserts)->Unit(benchmark::kMillisecond);

// A million-cell array of one block, measured and written in binary form: the expansion bound
// stops it; what it costs then depends on how well the bound weighs the block's members.
// Argument 0: a hundred points; 1: one text of 5000 bytes.
void BM_ArrayOfABlock(benchmark::State& state) {
    CDxfBlock block;
    if (state.range(0) == 0) {
        for (int i = 0; i < 100; ++i)
            static_cast<CDxfPoint*>(block.GetEntities().Add(std::make_unique<CDxfPoint>()))
                ->SetPosition(CVector(i, 0, 0));
    } else {
        static_cast<CDxfText*>(block.GetEntities().Add(std::make_unique<CDxfText>()))
            ->SetText(std::string(5000, 'A'));
    }
    CDxfInsert ins;
    ins.SetBlock(&block);
    ins.SetColumnCount(1000);
    ins.SetRowCount(1000);
    for (auto _ : state) {
        ins.UpdateExtents();
        StringOutputFile bin;
        ins.WriteBinary(bin, {}, {});
        benchmark::DoNotOptimize(bin.data().size());
    }
}
BENCHMARK(BM_ArrayOfABlock)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
