// Fuzz target over the analyser's readers: any bytes, checked and then read item by item with
// every reader, must neither crash nor read outside the buffer. Built into the relaybus tests,
// which feed it mutated buffers; with clang's -fsanitize=fuzzer it is a libFuzzer target as is.
#include <relaybus/relaybus.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// Loads the input into an analyser, checks it, reads the command and then walks the items. Each
// pass peeks at the next header and picks the reader for its kind, which has to consume the item
// so that the next pass sees the following one. The walk ends at the first result other than 1. No
// value read is compared with anything, so the return is 0 for every input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    relaybus::DataAnalyzer a;
    a.SetData(data, static_cast<std::uint32_t>(size));
    int32_t reserved = 0, type = 0, r = 0;
    // The result is deliberately not tested: readers must also hold up when the check has refused
    // the buffer.
    a.CheckData(reserved, type, r);
    int32_t cmd = 0, sender = 0, param = 0;
    a.GetCommand(cmd, sender, param, r);
    // Bounds the walk even if a reader reports success without moving forward.
    for (int guard = 0; guard < 4096; ++guard) {
        int32_t itemSize = 0, kind = 0;
        a.GetItemHeader(itemSize, kind, r);
        if (r != 1)
            break;
        int32_t i[6] = {};
        QString text;
        QByteArray bytes;
        double value = 0;
        switch (kind) {
        case relaybus::kWndPlace:
            a.GetWndPlace(i[0], i[1], i[2], i[3], i[4], i[5], r);
            break;
        case relaybus::kString:
            a.GetString(text, r);
            break;
        case relaybus::kVidivi:
            a.GetVidivi(i[0], bytes, r);
            break;
        case relaybus::kScript:
        case relaybus::kPartsScript:
            a.GetScript(i[0], bytes, r);
            break;
        case relaybus::kPartsRecord:
            a.GetPartsRecord(i[0], bytes, r);
            break;
        case relaybus::kCommon:
            a.GetCommon(value, r);
            break;
        case relaybus::kImage:
            a.GetImage(i[0], bytes, r);
            break;
        case relaybus::kTextureTable: {
            std::vector<QString> names;
            a.GetTextureTable(text, i[0], names, r);
            break;
        }
        case relaybus::kTable: {
            int32_t tables = 0;
            a.GetTableCount(tables, r);
            // Asks for one table more than the count, and below for one value more than each
            // header names, so that reading past the end of a table is tried too. With two tables
            // t runs 0, 1, 2.
            for (int32_t t = 0; r == 1 && t < tables + 1; ++t) {
                int32_t id = 0, n = 0;
                a.GetTableHeader(id, n, r);
                for (int32_t k = 0; r == 1 && k < n + 1; ++k)
                    a.GetTableValue(i[0], r);
                // The surplus value read is expected to fail; without this reset that failure
                // would end the walk after the first table.
                r = 1;
            }
            break;
        }
        case relaybus::kNWIDTable: {
            std::vector<relaybus::NWIDEntry> entries;
            a.GetNWIDTable(entries, r);
            break;
        }
        case relaybus::kInteriorCheck: {
            std::vector<QString> textures, places;
            a.GetInteriorCheck(i[0], text, textures, places, r);
            break;
        }
        case relaybus::kPoint: {
            float x = 0, y = 0, z = 0;
            a.GetPoint(x, y, z, r);
            break;
        }
        default: {
            // Sized to the item's stated length, or empty if that is not positive, so a write
            // beyond it leaves the allocation.
            std::vector<std::uint8_t> dest(static_cast<std::size_t>(itemSize > 0 ? itemSize : 0));
            a.GetDimensionItem(-1, i[0], dest.data(), itemSize, r);
            break;
        }
        }
        if (r != 1)
            break;
    }
    // Both ways out of the loop lead here, so the data is released after a failed read as well.
    a.ReleaseData();
    return 0;
}
