// The suite's blocks in model files that Hostkit reads and writes directly: 307 parts view, 308
// setback-line script, 332 sun settings, 340 background image, the copies between a part's own
// and header-level blocks, and the extended parts information over block 321. Blocks come from
// other programs' files, so every length inside one is checked against the block's size.
#include "attribute_block.h"
#include "block_engine.h"
#include "files.h"

#include <hostkit/Hostkit.h>
#include <tlos/acp.h>

#include <cstring>
#include <memory>

using hostkit::BlockEngine;

namespace {

constexpr int32_t kViewBlock = 307, kShasenBlock = 308, kSunBlock = 332, kBackImageBlock = 340;

// The offset may be unaligned, as after a name of odd length, hence memcpy. The caller must have
// checked that four bytes lie there.
int32_t I32(const std::vector<uint8_t>& b, size_t at) {
    int32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
void Put32(std::vector<uint8_t>& b, int32_t v) {
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    b.insert(b.end(), p, p + 4);
}

// Two independent halves shared by the whole process. ReadExtendPartsInfo sets current for the two
// getters; SetExtendPartsInfoData fills pending until SetExtendPartsInfo writes it out.
struct ExPartsInfoState {
    // Owned here and given back through ReleaseCurrent.
    PartsAttributeBlock* current = nullptr;
    std::vector<std::string> pending; // block code page
};
ExPartsInfoState& State() {
    static ExPartsInfoState s;
    return s;
}
void ReleaseCurrent() {
    ReleasePartsAttributBlock(State().current);
    // Without this reset the getters would use a released block and the next release would free it
    // twice.
    State().current = nullptr;
}

template <class Fn> int32_t Guard(Fn fn) {
    try {
        return fn();
    } catch (...) {
        return 0;
    }
}

// Copies one block between the part's own and header level of the same part. The block is read
// into a local copy first, so a missing or empty source leaves the destination alone.
int32_t CopyBlock(int32_t part, int32_t number, bool toHeader) {
    BlockEngine e;
    std::vector<uint8_t> b;
    if (toHeader) {
        if (!e.ReadPartsExtendBlock(part, number, b))
            return 0;
        if (!e.SetPartsHeaderExtendBlockDataEx)
            return 0;
        e.SetPartsHeaderExtendBlockDataEx(part, number, b.data(), (int32_t)b.size());
        return 1;
    }
    if (!e.ReadHeaderExtendBlock(part, number, b) || !e.SetPartsExtendBlockDataEx)
        return 0;
    e.SetPartsExtendBlockDataEx(part, number, b.data(), (int32_t)b.size());
    return 1;
}

} // namespace

// Reads three floats at 4, three at 16, single ones at 28, 32 and 36, a 16-bit name length at 40
// and the name from 42. Every output may be null, and none is written until the checks have
// passed.
int32_t GetPartsView(int32_t part, float* first, float* second, float* a, float* b, float* c,
                     std::string* name) {
    return Guard([&] {
        BlockEngine e;
        std::vector<uint8_t> v;
        if (!e.ReadPartsExtendBlock(part, kViewBlock, v) || v.size() < 42)
            return 0;
        uint16_t n;
        std::memcpy(&n, v.data() + 40, 2);
        // The size is at least 42 here, so the subtraction cannot wrap. A 50-byte block admits a
        // name of up to 8 bytes.
        if ((size_t)n > v.size() - 42)
            return 0; // the name would run past the block
        if (first)
            std::memcpy(first, v.data() + 4, 12);
        if (second)
            std::memcpy(second, v.data() + 16, 12);
        if (a)
            std::memcpy(a, v.data() + 28, 4);
        if (b)
            std::memcpy(b, v.data() + 32, 4);
        if (c)
            std::memcpy(c, v.data() + 36, 4);
        if (name)
            *name = hostkit::FromBlockText({reinterpret_cast<const char*>(v.data() + 42), n});
        return 1;
    });
}

// The result 1 tells that the source part has a script block. With a negative target nothing is
// loaded, so the call serves as a test for the block.
int32_t LoadExtendShasenScript(int32_t sourcePart, int32_t targetPart) {
    return Guard([&] {
        BlockEngine e;
        std::vector<uint8_t> script;
        if (!e.ReadPartsExtendBlock(sourcePart, kShasenBlock, script))
            return 0;
        if (targetPart >= 0 && e.LoadScriptFromMemory)
            e.LoadScriptFromMemory(targetPart, script.data(), (int32_t)script.size(), 0);
        return 1;
    });
}

int32_t GetExtendSunnyInfo(HKIT_SunnySettings* settings) {
    return Guard([&] {
        BlockEngine e;
        std::vector<uint8_t> b;
        if (!settings || !e.ReadPartsExtendBlock(0, kSunBlock, b) || b.size() < 20)
            return 0;
        settings->location = I32(b, 8);
        settings->season = I32(b, 12);
        settings->seconds = I32(b, 16);
        return 1;
    });
}

int32_t SetExtendSunnyInfo(const HKIT_SunnySettings* settings) {
    return Guard([&] {
        BlockEngine e;
        if (!settings || !e.SetPartsExtendBlockDataEx)
            return 0;
        std::vector<uint8_t> b;
        // Five 4-byte values make the 20 bytes GetExtendSunnyInfo requires, with location at 8,
        // season at 12 and seconds at 16. The order must match those offsets.
        for (int32_t v : {1, 20, settings->location, settings->season, settings->seconds})
            Put32(b, v);
        e.SetPartsExtendBlockDataEx(0, kSunBlock, b.data(), (int32_t)b.size());
        return 1;
    });
}

int32_t SetExtendBackImage(const char* imagePath) {
    return Guard([&] {
        std::string bytes;
        // The size cap keeps the image length and the block total n + m + 16 within int32_t.
        if (!imagePath || !hostkit::ReadWholeFile(imagePath, bytes) || bytes.size() > INT32_MAX / 2)
            return 0;
        const std::string path(imagePath);
        // The path is cut before the conversion: in code page 932 the second byte of a character
        // can equal a backslash, which would split a name in the middle.
        const size_t cut = path.find_last_of("/\\");
        const std::string name =
            hostkit::ToBlockText(cut == std::string::npos ? path : path.substr(cut + 1));
        // Lays out a leading 1, the total size, n, the name with its zero, m and the image. For
        // "a.png" with 100 image bytes, n is 6, m stands at 18, the image starts at 22 and the
        // total is 122.
        const int32_t n = (int32_t)name.size() + 1, m = (int32_t)bytes.size();
        std::vector<uint8_t> b;
        b.reserve((size_t)n + (size_t)m + 16);
        Put32(b, 1);
        Put32(b, n + m + 16);
        Put32(b, n);
        b.insert(b.end(), name.begin(), name.end());
        b.push_back(0);
        Put32(b, m);
        b.insert(b.end(), bytes.begin(), bytes.end());
        BlockEngine e;
        if (!e.SetPartsExtendBlockDataEx)
            return 0;
        e.SetPartsExtendBlockDataEx(0, kBackImageBlock, b.data(), (int32_t)b.size());
        return 1;
    });
}

int32_t GetExtendBackImage(const char* outputPath, std::string* name) {
    return Guard([&] {
        BlockEngine e;
        std::vector<uint8_t> b;
        if (!outputPath || !e.ReadPartsExtendBlock(0, kBackImageBlock, b) || b.size() < 16)
            return 0;
        const int32_t n = I32(b, 8);
        // The 16 covers the three leading values and the image length, so passing this check also
        // proves that the four bytes at 12 + n lie inside the block.
        if (n < 1 || (size_t)n > b.size() - 16)
            return 0;
        const int32_t m = I32(b, 12 + (size_t)n);
        if (m < 0 || (size_t)m > b.size() - 16 - (size_t)n)
            return 0; // the image would run past the block
        const std::string_view image(reinterpret_cast<const char*>(b.data() + 16 + n), (size_t)m);
        if (!hostkit::WriteWholeFile(outputPath, image))
            return 0;
        // Reached after the image has been written, so a failed call leaves name unchanged.
        if (name) {
            // The name ends at its first zero, or after n bytes if it has none.
            const char* p = reinterpret_cast<const char*>(b.data() + 12);
            *name = hostkit::FromBlockText({p, ::strnlen(p, (size_t)n)});
        }
        return 1;
    });
}

// The part comes from the caller, whereas the set and get calls for this block work on part 0.
int32_t ClearExtendBackImage(int32_t part) {
    return Guard([&] {
        BlockEngine e;
        if (!e.DeletePartsExtendBlockEx)
            return 0;
        e.DeletePartsExtendBlockEx(part, kBackImageBlock);
        return 1;
    });
}

int32_t copyExPartsInfoHeadToPartsEx(int32_t part, int32_t number) {
    return Guard([&] { return CopyBlock(part, number, false); });
}

int32_t copyExPartsInfoHeadToParts(int32_t part) {
    return copyExPartsInfoHeadToPartsEx(part, hostkit::kEntryBlock);
}

int32_t copyExPartsInfoToHeadEx(int32_t part, int32_t number) {
    return Guard([&] { return CopyBlock(part, number, true); });
}

int32_t copyPartsExtendBlockDataEx(int32_t number, int32_t sourcePart, int32_t targetPart,
                                   int32_t* size) {
    // Reset ahead of the work, so each failure, an exception included, leaves a size of 0.
    if (size)
        *size = 0;
    return Guard([&] {
        BlockEngine e;
        std::vector<uint8_t> b;
        if (!e.ReadPartsExtendBlock(sourcePart, number, b) || !e.SetPartsExtendBlockDataEx)
            return 0;
        // Any nonzero answer from the setter counts as failure here, and the size is reported just
        // for a completed copy.
        if (e.SetPartsExtendBlockDataEx(targetPart, number, b.data(), (int32_t)b.size()) != 0)
            return 0;
        if (size)
            *size = (int32_t)b.size();
        return 1;
    });
}

int32_t ReadExtendPartsInfo(int32_t part) {
    return Guard([&] {
        // The old block goes first, so after a failed read nothing is current and the getters
        // answer 0 instead of serving the previous part's data.
        ReleaseCurrent();
        PartsAttributeBlock* b = GetPartsAttributeBlock(part, 0, 0);
        // A block without entries counts as missing, but it still has to be released.
        if (!b || b->entries.empty()) {
            ReleasePartsAttributBlock(b);
            return 0;
        }
        State().current = b;
        return 1;
    });
}

// Returns 1 whenever a block is current, whatever the lookup of id yields.
int32_t GetExtendPartsInfo(int32_t id, std::string* text) {
    if (!State().current)
        return 0;
    GetPartsAttributeEx(State().current, id, 2, 0, text);
    return 1;
}

int32_t GetExtendPartsInfoVar(int32_t id, HKIT_Value* value) {
    if (!State().current)
        return 0;
    GetPartsAttributeVar(State().current, id, value);
    return 1;
}

int32_t ClearExtendPartsInfo() {
    ReleaseCurrent();
    return 1;
}

int32_t SetExtendPartsInfoData(const char* text) {
    return Guard([&] {
        // A null text still takes a slot as an empty entry, so the entries after it keep their
        // positions.
        State().pending.push_back(text ? hostkit::ToBlockText(text) : std::string());
        return 1;
    });
}

int32_t SetExtendPartsInfo(int32_t part) {
    return Guard([&] {
        auto& pending = State().pending;
        if (pending.empty())
            return 0;
        const std::vector<uint8_t> b = hostkit::BuildEntryBlock(pending);
        // The queue is used up before the engine is opened. If the write cannot be made, the
        // caller has to queue the texts again.
        pending.clear();
        BlockEngine e;
        if (!e.SetPartsExtendBlockDataEx)
            return 0;
        e.SetPartsExtendBlockDataEx(part, hostkit::kEntryBlock, b.data(), (int32_t)b.size());
        return 1;
    });
}
