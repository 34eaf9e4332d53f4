// Record buffers of a whole floor's parts: writing and reading back a thousand layout records
// with their catalogue attributes, as the recorder and the requester do per exchange.
#include "partsrec/partsrec.h"

#include <benchmark/benchmark.h>

namespace {

// Each record is heap-allocated because the list takes ownership in AddTail and deletes its items.
// Only the index and x differ between records: i = 999 sits at x = 99900, with the same five
// attributes as the rest.
void Fill(CTRZPartsInfoList& list, int n) {
    for (int i = 0; i < n; ++i) {
        auto* l = new CTRZPartsLayout();
        l->SetPartsIdx(i);
        l->SetPartsName("ダイニングチェア");
        l->SetPosition(100.0f * i, 50, 0);
        CTRZPartsAttribute* a = l->GetAttribute();
        a->SetAttribute("Name", "チェア");
        a->SetAttribute("ModelNo", "DC-440");
        a->SetAttribute("Amount", "24000");
        a->SetAttribute("Note", "walnut");
        a->SetAttribute("Maker", "木工所");
        list.AddTail(l);
    }
}

void BM_WriteRecordBuffer(benchmark::State& state) {
    CTRZPartsInfoList list;
    Fill(list, (int)state.range(0));
    for (auto _ : state) {
        // Every pass gets a newly allocated buffer, so allocation and release are part of the
        // measured time, and releasing here keeps memory flat across iterations.
        uint8_t* buf = nullptr;
        benchmark::DoNotOptimize(WriteRecordBuffer(list, buf));
        TRZRecorder_ReleaseRecordData(buf);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteRecordBuffer)->Arg(1000);

void BM_ReadRecordBuffer(benchmark::State& state) {
    CTRZPartsInfoList list;
    Fill(list, (int)state.range(0));
    uint8_t* buf = nullptr;
    const int32_t n = WriteRecordBuffer(list, buf);
    for (auto _ : state) {
        // A fresh list per pass means that deleting the records just read is timed along with
        // parsing.
        CTRZPartsInfoList back;
        // n caps the read at the byte count written, besides the buffer's own length word.
        benchmark::DoNotOptimize(ReadRecordBuffer(buf, back, n));
    }
    TRZRecorder_ReleaseRecordData(buf);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadRecordBuffer)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
