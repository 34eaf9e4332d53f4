// Hostile record buffers: a bounded, deterministic mutation loop over a valid buffer of every
// kind, read by the library built with AddressSanitizer and UBSan, so any read outside the
// buffer or undefined step fails the test.
#include "buffers.h"
#include "partsrec/partsrec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

std::vector<uint8_t> Seed() {
    CTRZ3DInfoResList list;
    auto* def = new CTRZPartsDefine(7);
    std::vector<uint8_t> block(344, 3);
    def->SetData(0, 344, block.data());
    def->SetData(321, 5, "abcd");
    list.AddTail(new CTRZ3DInfoResDefine(7, def));
    auto* layout = new CTRZPartsLayout();
    layout->SetPartsName("テーブル");
    layout->GetAttribute()->SetAttribute("Name", "卓");
    layout->GetAttribute()->SetAttribute("Maker", "木工所");
    list.AddTail(new CTRZ3DInfoResLayout(5, 0, layout));
    auto* sym = new CTRZPartsSymbol(3);
    uint8_t poly[16 + 48] = {1, 1};
    poly[8] = 2;
    sym->AddSymbol(new CTRZSymbolObj(2, sizeof poly, poly));
    auto* res = new CTRZ3DInfoResSymbol(3, 0, 0, 1, 0, 0);
    res->SetRecord(sym);
    list.AddTail(res);
    auto* data = new CTRZParts3DData(4);
    data->SetData(6, "model!");
    list.AddTail(new CTRZ3DInfoRes3DData(4, data));
    uint8_t* buf = nullptr;
    const int32_t n = WriteRecordBuffer(list, buf);
    std::vector<uint8_t> out(buf, buf + n);
    partsrec::ReleaseBuffer(buf);
    return out;
}

} // namespace

TEST(RecordBufferFuzz, MutatedBuffersNeverReadOutsideTheirBytes) {
    const std::vector<uint8_t> seed = Seed();
    std::mt19937 rng(46);
    int damaged = 0;
    for (int round = 0; round < 4000; ++round) {
        std::vector<uint8_t> b = seed;
        const int edits = 1 + (int)(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            const size_t at = rng() % b.size();
            switch (rng() % 4) {
            case 0:
                b[at] ^= (uint8_t)(1u << (rng() % 8));
                break;
            case 1:
                b[at] = (uint8_t)rng();
                break;
            case 2:
                b.resize(std::max<size_t>(4, at)); // truncated
                break;
            default:
                b[at] = 0xFF;
                break;
            }
        }
        // The length word says how much the sender wrote; the heap copy is exactly that long.
        if (b.size() >= 4) {
            const int32_t n = (int32_t)b.size();
            if (rng() % 2)
                std::memcpy(b.data(), &n, 4);
        }
        uint8_t* heap = static_cast<uint8_t*>(std::malloc(b.size()));
        std::memcpy(heap, b.data(), b.size());
        CTRZ3DInfoResList res;
        CTRZ3DInfoReqList req;
        CTRZPartsInfoList parts;
        const int64_t size = (int64_t)b.size();
        if (ReadRecordBuffer(heap, res, size) != 0) {
            ++damaged;
            EXPECT_EQ(res.GetCount(), 0);
        }
        ReadRecordBuffer(heap, req, size);
        ReadRecordBuffer(heap, parts, size);
        std::free(heap);
    }
    EXPECT_GT(damaged, 100); // the loop does reach the error paths
}
