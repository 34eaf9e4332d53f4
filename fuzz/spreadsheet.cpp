// Spreadsheet packages (.xlsx). An input that begins as a zip does is the package itself, so that
// a damaged zip reaches the reader too. Any other input is the package's entries, each a one-byte
// name length, the name, a four-byte little-endian data length and the data, packed into a zip
// here: a mutation then reaches the XML of an entry instead of breaking the zip's checksums.
#include "../platform/sheetcalc/tests/workbook_files.h"
#include "support.h"
#include "xlsx.h"

#include <algorithm>
#include <cstring>

namespace {

using sheettest::Entries;

Entries Split(const std::uint8_t* data, std::size_t size) {
    Entries out;
    std::size_t at = 0;
    while (at < size) {
        const std::size_t nameLength = data[at++];
        if (size - at < nameLength + 4)
            break;
        std::string name(reinterpret_cast<const char*>(data + at), nameLength);
        at += nameLength;
        std::uint32_t length;
        std::memcpy(&length, data + at, 4);
        at += 4;
        const std::size_t take = std::min<std::size_t>(length, size - at);
        out.emplace_back(std::move(name),
                         std::string(reinterpret_cast<const char*>(data + at), take));
        at += take;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tlfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const bool zip = size >= 4 && std::memcmp(data, "PK\x03\x04", 4) == 0;
    const std::string packed =
        zip ? tlfuzz::Bytes(data, size) : sheettest::Pack(Split(data, size));
    const std::string path = tlfuzz::AsFile(reinterpret_cast<const std::uint8_t*>(packed.data()),
                                            packed.size(), "input.xlsx");
    platform::sheetcalc::xlsx::Package book;
    std::string why;
    if (!book.Load(path, why))
        return 0;
    book.SetNumber(0, 2, 3, 1.5);
    book.SetText(0, 1, 1, QStringLiteral("t"));
    book.SetFormula(0, 4, 4, QStringLiteral("SUM(A1:A3)"));
    book.Save(path + ".out.xlsx", why);
    return 0;
}
