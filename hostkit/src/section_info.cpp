// Section views (block 309 of part 0): fixed 388-byte records with a name, each with one
// attached file of any length. A working copy lives in memory between load and save. Blocks
// of versions 1 and 2 have shorter records (332 and 380 bytes); every count and length in a
// block is checked against the block's bytes, and a damaged block loads as empty.
#include "block_engine.h"
#include "files.h"

#include <hostkit/Hostkit.h>

#include <array>
#include <cstring>
#include <filesystem>

namespace {

constexpr int32_t kSectionBlock = 309;
constexpr size_t kRecord = 388, kNameAt = 72, kNameField = 260, kNameKeep = 258;
using Record = std::array<uint8_t, kRecord>;

struct WorkingCopy {
    std::vector<Record> records;
    std::vector<std::string> files; // empty: no attached file
};
WorkingCopy& W() {
    static WorkingCopy w;
    return w;
}

int32_t I32(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The name as kept: at most the record's length limit and 258 bytes, up to its zero byte, the
// rest of the field zero.
void CopyName(const uint8_t* from, uint8_t* to) {
    const int32_t limit = I32(from + 68);
    const size_t keep = std::min<size_t>(limit < 0 ? 0 : (size_t)limit, kNameKeep);
    std::memset(to + kNameAt, 0, kNameField);
    const size_t n = ::strnlen(reinterpret_cast<const char*>(from + kNameAt), keep);
    std::memcpy(to + kNameAt, from + kNameAt, n);
}

template <class Fn> int32_t Guard(Fn fn) {
    try {
        return fn();
    } catch (...) {
        return 0;
    }
}

bool ReadBlock(const std::vector<uint8_t>& b, WorkingCopy& out) {
    if (b.size() < 12)
        return false;
    const int32_t version = I32(b.data());
    const int32_t count = I32(b.data() + 8);
    const int64_t total = I32(b.data() + 4);
    const size_t end = std::min<size_t>(b.size(), total < 12 ? 12 : (size_t)total);
    const size_t recordSize = version <= 1 ? 332 : version == 2 ? 380 : 388;
    if (count < 0 || (size_t)count > (end - 12) / (recordSize + 4))
        return false;
    size_t pos = 12;
    for (int32_t i = 0; i < count; ++i) {
        if (end - pos < recordSize + 4)
            return false;
        const uint8_t* r = b.data() + pos;
        Record rec{};
        std::memcpy(rec.data(), r, 72);
        CopyName(r, rec.data());
        if (version >= 2)
            std::memcpy(rec.data() + 332, r + 332, 48);
        if (version >= 3) {
            std::memcpy(rec.data() + 380, r + 380, 8);
        } else {
            const int32_t one = 1, two = 2;
            std::memcpy(rec.data() + 380, &one, 4);
            std::memcpy(rec.data() + 384, &two, 4);
        }
        pos += recordSize;
        const int32_t n = I32(b.data() + pos);
        pos += 4;
        if (n < 0 || (size_t)n > end - pos)
            return false;
        out.records.push_back(rec);
        out.files.emplace_back(reinterpret_cast<const char*>(b.data() + pos), (size_t)n);
        pos += (size_t)n;
    }
    return true;
}

} // namespace

int32_t HKIT_GetExtendSectionInfoNum() {
    return (int32_t)W().records.size();
}

int32_t HKIT_ClearExtendSectionInfo() {
    W() = WorkingCopy{};
    return Guard([] {
        hostkit::BlockEngine e;
        if (!e.Loaded())
            return 0;
        if (e.DeletePartsExtendBlockEx)
            e.DeletePartsExtendBlockEx(0, kSectionBlock);
        return 1;
    });
}

int32_t HKIT_LoadExtendSectionInfo() {
    W() = WorkingCopy{};
    return Guard([] {
        hostkit::BlockEngine e;
        std::vector<uint8_t> b;
        if (!e.ReadPartsExtendBlock(0, kSectionBlock, b))
            return 0;
        WorkingCopy read;
        if (!ReadBlock(b, read))
            return 0; // a damaged block: nothing of it is kept
        W() = std::move(read);
        return (int32_t)W().records.size();
    });
}

int32_t HKIT_GetExtendSectionInfo(int32_t index, void* record388, const char* filePath) {
    if (index < 0 || (size_t)index >= W().records.size())
        return 0;
    return Guard([&] {
        if (record388)
            std::memcpy(record388, W().records[(size_t)index].data(), kRecord);
        if (!filePath || !*filePath)
            return 1;
        const std::string& file = W().files[(size_t)index];
        if (file.empty()) {
            // No attached file: an existing file stays as it is, a missing one is made empty.
            std::error_code ec;
            if (std::filesystem::exists(filePath, ec))
                return 1;
        }
        // The record is handed out either way: a preview that cannot be written is told to the
        // user by the file-error box, and the range itself is not lost with it.
        hostkit::WriteWholeFile(filePath, file);
        return 1;
    });
}

int32_t HKIT_SetExtendSectionInfo(int32_t index, const void* record388, const char* filePath) {
    if (!record388)
        return 0;
    const bool append = index == -1;
    if (!append && (index < 0 || (size_t)index >= W().records.size()))
        return 0;
    return Guard([&] {
        Record rec;
        std::memcpy(rec.data(), record388, kRecord);
        std::string file;
        if (filePath && *filePath && !hostkit::ReadWholeFile(filePath, file))
            file.clear(); // an unreadable file leaves the entry without one
        if (file.size() > INT32_MAX / 2)
            file.clear();
        if (append) {
            W().records.push_back(rec);
            W().files.push_back(std::move(file));
        } else {
            W().records[(size_t)index] = rec;
            W().files[(size_t)index] = std::move(file);
        }
        return 1;
    });
}

int32_t HKIT_SaveExtendSectionInfo() {
    if (W().records.empty()) {
        HKIT_ClearExtendSectionInfo();
        return 0;
    }
    return Guard([] {
        size_t total = 12;
        for (const std::string& f : W().files)
            total += kRecord + 4 + f.size();
        if (total > INT32_MAX)
            return 0;
        std::vector<uint8_t> b;
        b.reserve(total);
        auto put = [&](int32_t v) {
            const auto* p = reinterpret_cast<const uint8_t*>(&v);
            b.insert(b.end(), p, p + 4);
        };
        put(3);
        put((int32_t)total);
        put((int32_t)W().records.size());
        for (size_t i = 0; i < W().records.size(); ++i) {
            Record rec = W().records[i];
            CopyName(W().records[i].data(), rec.data());
            b.insert(b.end(), rec.begin(), rec.end());
            put((int32_t)W().files[i].size());
            b.insert(b.end(), W().files[i].begin(), W().files[i].end());
        }
        hostkit::BlockEngine e;
        if (!e.SetPartsExtendBlockDataEx)
            return 0;
        e.SetPartsExtendBlockDataEx(0, kSectionBlock, b.data(), (int32_t)b.size());
        return 1;
    });
}
