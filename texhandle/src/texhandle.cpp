#include "texhandle/texhandle.h"

#include "texhandle/ktb_format.h"
#include "tlos/acp.h"
#include "tlos/dynlib.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace {

// The handle and its two blocks are one allocation each, freed together by CloseKTB.
struct HandleStorage : KtbHandleBlock {
    std::unique_ptr<uint8_t[]> table;
    std::unique_ptr<uint8_t[]> data;
};

HandleStorage* Storage(KtbHandle h) {
    return static_cast<HandleStorage*>(h);
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

bool ReadExact(std::FILE* f, void* buf, std::size_t n) {
    return std::fread(buf, 1, n, f) == n;
}

const ktb::KtbTag* TagAt(KtbHandle h, int32_t index) {
    if (!h || index < 0 || uint32_t(index) >= h->tagCount)
        return nullptr;
    return reinterpret_cast<const ktb::KtbTag*>(h->tagTable) + index;
}

ktb::KtbTag CopyTag(const ktb::KtbTag* t) {
    ktb::KtbTag c;
    std::memcpy(&c, t, sizeof c);
    return c;
}

// The value of a kind-1 or kind-4 tag inside the data block, or nothing when it lies outside.
bool DataRange(KtbHandle h, const ktb::KtbTag& t, std::size_t& off, std::size_t& len) {
    if (t.offset < 0 || t.size < 0 || uint64_t(t.offset) + uint64_t(t.size) > h->dataBytes)
        return false;
    off = std::size_t(t.offset);
    len = std::size_t(t.size);
    return true;
}

// A kind-1 string as UTF-8; false when its NUL does not lie inside the data block.
bool StringValue(KtbHandle h, const ktb::KtbTag& t, std::string& utf8) {
    if (t.offset < 0 || uint32_t(t.offset) >= h->dataBytes)
        return false;
    const char* start = reinterpret_cast<const char*>(h->dataBlock) + t.offset;
    const void* nul = std::memchr(start, 0, h->dataBytes - uint32_t(t.offset));
    if (!nul)
        return false;
    utf8 = acp::Decode(std::string_view(start, static_cast<const char*>(nul) - start));
    return true;
}

int32_t FindTag(KtbHandle h, const char* nameUtf8, bool anyKind, int32_t tagClass, int32_t kind) {
    if (!h || !nameUtf8 || h->tagCount == 0)
        return -1;
    std::string name;
    if (!acp::TryEncode(nameUtf8, name))
        return -1;
    for (uint32_t i = 0; i < h->tagCount; ++i) {
        ktb::KtbTag t = CopyTag(TagAt(h, int32_t(i)));
        auto tagName = ktb::TagName(t);
        if (tagName && *tagName == name && t.tagClass == tagClass && (anyKind || t.kind == kind))
            return int32_t(i);
    }
    return -1;
}

KtbHandle Open(const char* path) {
    if (!path)
        return nullptr;
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path, "rb"));
    if (!f)
        return nullptr;
    if (std::fseek(f.get(), 0, SEEK_END) != 0)
        return nullptr;
    const long fileSize = std::ftell(f.get());
    if (fileSize < 0 || std::fseek(f.get(), 0, SEEK_SET) != 0)
        return nullptr;
    auto h = std::make_unique<HandleStorage>();

    unsigned char fileHeader[ktb::kFileHeaderSize];
    if (!ReadExact(f.get(), fileHeader, sizeof fileHeader) || fileHeader[0] != 'B' ||
        fileHeader[1] != 'M')
        return nullptr;
    uint32_t blockOffset;
    std::memcpy(&blockOffset, fileHeader + 2, 4);
    if (blockOffset == 0 || std::fseek(f.get(), long(blockOffset), SEEK_SET) != 0)
        return nullptr;
    ktb::KtbHeader header;
    if (!ReadExact(f.get(), &header, ktb::kHeaderSize) || std::memcmp(header.magic, "KTB", 3) != 0)
        return nullptr;

    // The table and data must lie in the file: a wrong count or length never allocates blindly.
    const uint64_t tableStart = uint64_t(blockOffset) + uint64_t(int64_t(header.tableOffset));
    const uint64_t tableBytes = uint64_t(header.tagCount) * ktb::kTagSize;
    if (header.tableOffset < 0 || tableStart + tableBytes + header.dataBytes > uint64_t(fileSize))
        return nullptr;
    if (std::fseek(f.get(), long(tableStart), SEEK_SET) != 0)
        return nullptr;
    h->tagCount = header.tagCount;
    if (header.tagCount) {
        h->table.reset(new (std::nothrow) uint8_t[tableBytes]);
        if (!h->table || !ReadExact(f.get(), h->table.get(), tableBytes))
            return nullptr;
        h->tagTable = h->table.get();
    }
    if (header.dataBytes) {
        h->data.reset(new (std::nothrow) uint8_t[header.dataBytes]);
        if (!h->data || !ReadExact(f.get(), h->data.get(), header.dataBytes))
            return nullptr;
        h->dataBlock = h->data.get();
        h->dataBytes = header.dataBytes;
    }
    return h.release();
}

int32_t Data(KtbHandle h, int32_t index, void* out) {
    const ktb::KtbTag* p = TagAt(h, index);
    if (!p)
        return 0;
    const ktb::KtbTag t = CopyTag(p);
    std::size_t off = 0, len = 0;
    const bool inBlock = DataRange(h, t, off, len);
    // A recorded length is only reported when it fits the data block, so a caller that sizes its
    // buffer from it never allocates what a damaged file claims.
    const int32_t recorded = inBlock ? t.size : 0;
    switch (t.kind) {
    case ktb::kKindString: {
        std::string utf8;
        if (!StringValue(h, t, utf8))
            return 0;
        const int32_t needed = std::max<int32_t>(recorded, int32_t(utf8.size() + 1));
        if (out)
            std::memcpy(out, utf8.c_str(), utf8.size() + 1);
        return needed;
    }
    case ktb::kKindInt:
        if (!out)
            return recorded;
        std::memcpy(out, &t.intValue, 4);
        return 4;
    case ktb::kKindDouble:
        if (!out)
            return recorded;
        std::memcpy(out, &t.doubleValue, 8);
        return 8;
    case ktb::kKindBinary:
        if (!inBlock)
            return 0;
        if (out && len)
            std::memcpy(out, h->dataBlock + off, len);
        return int32_t(len);
    default:
        return out ? 0 : recorded;
    }
}

// Copies a class-2, kind-4 record of exactly `size` bytes; 0 when missing or of another size.
// Without a buffer nothing is copied and the record's length is the answer, as GetData gives it.
int32_t CopyTextureRecord(KtbHandle h, std::string_view name, std::size_t size, void* out) {
    int32_t i = FindTag(h, std::string(name).c_str(), false, ktb::kClassTexture, ktb::kKindBinary);
    if (i < 0)
        return 0;
    if (!out)
        return Data(h, i, nullptr);
    const ktb::KtbTag t = CopyTag(TagAt(h, i));
    std::size_t off = 0, len = 0;
    if (!DataRange(h, t, off, len) || len != size)
        return 0;
    std::memcpy(out, h->dataBlock + off, len);
    return int32_t(len);
}

template <typename F> auto Guard(F f, decltype(f()) failure) noexcept {
    try {
        return f();
    } catch (...) {
        return failure;
    }
}

} // namespace

extern "C" {

KtbHandle OpenKTB(const char* path) {
    return Guard([&] { return Open(path); }, KtbHandle(nullptr));
}

int32_t CloseKTB(KtbHandle h) {
    delete Storage(h);
    return 1;
}

int32_t CountTags(KtbHandle h) {
    return h ? int32_t(h->tagCount) : 0;
}

int32_t GetClass(KtbHandle h, int32_t index, int32_t* tagClass) {
    const ktb::KtbTag* t = TagAt(h, index);
    if (!t || !tagClass)
        return 0;
    *tagClass = CopyTag(t).tagClass;
    return 1;
}

int32_t GetKind(KtbHandle h, int32_t index, int32_t* kind) {
    const ktb::KtbTag* t = TagAt(h, index);
    if (!t || !kind)
        return 0;
    *kind = CopyTag(t).kind;
    return 1;
}

int32_t GetName(KtbHandle h, int32_t index, char* name) {
    return Guard(
        [&]() -> int32_t {
            const ktb::KtbTag* p = TagAt(h, index);
            if (!p || !name)
                return 0;
            const ktb::KtbTag t = CopyTag(p);
            auto raw = ktb::TagName(t);
            if (!raw)
                return 0;
            std::string utf8 = acp::Decode(*raw);
            if (utf8.size() >= TEXHANDLE_NAME_BUFFER_SIZE)
                return 0;
            std::memcpy(name, utf8.c_str(), utf8.size() + 1);
            return 1;
        },
        0);
}

int32_t SearchTag(KtbHandle h, int32_t tagClass, int32_t kind, const char* name) {
    return Guard([&] { return FindTag(h, name, false, tagClass, kind); }, -1);
}

int32_t SearchAttributeTag(KtbHandle h, const char* name) {
    return Guard([&] { return FindTag(h, name, true, ktb::kClassAttribute, 0); }, -1);
}

int32_t GetData(KtbHandle h, int32_t index, void* out) {
    return Guard([&] { return Data(h, index, out); }, 0);
}

int32_t GetAttributeData(KtbHandle h, const char* name, void* out) {
    return Guard(
        [&]() -> int32_t {
            int32_t i = FindTag(h, name, true, ktb::kClassAttribute, 0);
            return i < 0 ? 0 : Data(h, i, out);
        },
        0);
}

int32_t GetTextureData(KtbHandle h, void* out) {
    return Guard(
        [&]() -> int32_t {
            return CopyTextureRecord(h, ktb::tag::kMapping, ktb::kMappingInfoSize, out);
        },
        0);
}

int32_t GetTextureDataEx(KtbHandle h, void* out) {
    return Guard(
        [&]() -> int32_t {
            if (!out)
                return 0;
            auto* bytes = static_cast<uint8_t*>(out);
            return CopyTextureRecord(h, ktb::tag::kMapping, ktb::kMappingInfoSize, bytes) +
                   CopyTextureRecord(h, ktb::tag::kReflection, ktb::kRefInfoSize,
                                     bytes + ktb::kMappingInfoSize) +
                   CopyTextureRecord(h, ktb::tag::kSpecular, ktb::kSpecularInfoSize,
                                     bytes + ktb::kMappingInfoSize + ktb::kRefInfoSize);
        },
        0);
}

} // extern "C"

TL_ORDINAL_TABLE(TL_ORDINAL(1, OpenKTB), TL_ORDINAL(2, CloseKTB), TL_ORDINAL(3, CountTags),
                 TL_ORDINAL(4, GetClass), TL_ORDINAL(5, GetKind), TL_ORDINAL(6, GetName),
                 TL_ORDINAL(7, SearchTag), TL_ORDINAL(8, SearchAttributeTag),
                 TL_ORDINAL(9, GetData), TL_ORDINAL(10, GetAttributeData),
                 TL_ORDINAL(11, GetTextureData), TL_ORDINAL(12, GetTextureDataEx));
