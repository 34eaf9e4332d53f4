#include "texhandle/ktb_format.h"

#include "tlos/acp.h"

#include <cstring>
#include <map>
#include <mutex>

namespace ktb {

namespace {

constexpr std::array<std::string_view, kTextCount> kTextNames = {
    tag::kComment,     tag::kName,     tag::kModelNumber, tag::kRemarks, tag::kSeries,
    tag::kProductName, tag::kColour,   tag::kPriceUnit,   tag::kSizeW,   tag::kSizeD,
    tag::kSizeT,       tag::kFeatures, tag::kMaterial,    tag::kStyle,   tag::kMaker};

int32_t ReadI32(std::string_view s, std::size_t at) {
    int32_t v;
    std::memcpy(&v, s.data() + at, 4);
    return v;
}

int TextFieldOf(std::string_view nameCp932) {
    for (int i = 0; i < kTextCount; ++i)
        if (Cp932Name(kTextNames[i]) == nameCp932)
            return i;
    return -1;
}

bool IsPhotoTagName(std::string_view nameCp932) {
    const std::string& prefix = Cp932Name(tag::kPhotoPrefix);
    return nameCp932.size() >= prefix.size() && nameCp932.substr(0, prefix.size()) == prefix &&
           nameCp932 != Cp932Name(tag::kPhotoCount);
}

} // namespace

std::string_view TextTagName(int field) {
    return field >= 0 && field < kTextCount ? kTextNames[field] : std::string_view{};
}

const std::string& Cp932Name(std::string_view utf8) {
    static std::mutex mutex;
    static std::map<std::string, std::string, std::less<>> cache;
    std::lock_guard lock(mutex);
    auto it = cache.find(utf8);
    if (it == cache.end())
        it = cache.emplace(std::string(utf8), acp::Encode(utf8)).first;
    return it->second;
}

std::optional<std::string_view> TagName(const KtbTag& t) {
    const void* nul = std::memchr(t.name, 0, kNameSize);
    if (!nul)
        return std::nullopt;
    return std::string_view(t.name, static_cast<const char*>(nul) - t.name);
}

uint32_t BlockOffset(std::string_view file) {
    if (file.size() < kFileHeaderSize || file[0] != 'B' || file[1] != 'M')
        return 0;
    return static_cast<uint32_t>(ReadI32(file, 2));
}

ParseStatus ParseBlock(std::string_view file, std::size_t offset, Block& out) {
    if (offset >= file.size())
        return ParseStatus::kNoBlock;
    if (file.size() - offset < kHeaderSize)
        return file.size() - offset >= 3 && file.compare(offset, 3, "KTB") != 0
                   ? ParseStatus::kBadMagic
                   : ParseStatus::kTruncated;
    KtbHeader h;
    std::memcpy(&h, file.data() + offset, kHeaderSize);
    if (std::memcmp(h.magic, "KTB", 3) != 0)
        return ParseStatus::kBadMagic;
    if (h.tableOffset < 0)
        return ParseStatus::kTruncated;
    // 64-bit arithmetic: a count near 2^32 times 64 cannot wrap.
    const uint64_t tableStart = uint64_t(offset) + uint64_t(h.tableOffset);
    const uint64_t tableEnd = tableStart + uint64_t(h.tagCount) * kTagSize;
    const uint64_t dataEnd = tableEnd + h.dataBytes;
    if (dataEnd > file.size())
        return ParseStatus::kTruncated;
    out.header = h;
    out.tags.resize(h.tagCount);
    if (h.tagCount)
        std::memcpy(out.tags.data(), file.data() + tableStart, std::size_t(h.tagCount) * kTagSize);
    out.data = file.substr(tableEnd, h.dataBytes);
    return ParseStatus::kOk;
}

std::optional<std::string_view> TagValue(const Block& b, const KtbTag& t) {
    if (t.offset < 0 || t.size < 0 || uint64_t(t.offset) + uint64_t(t.size) > b.data.size())
        return std::nullopt;
    return b.data.substr(t.offset, t.size);
}

std::optional<std::string_view> TagString(const Block& b, const KtbTag& t) {
    if (t.offset < 0 || std::size_t(t.offset) >= b.data.size())
        return std::nullopt;
    std::string_view rest = b.data.substr(t.offset);
    std::size_t nul = rest.find('\0');
    if (nul == std::string_view::npos)
        return std::nullopt;
    return rest.substr(0, nul);
}

KtbTag& BlockWriter::NewTag(int32_t tagClass, int32_t kind, std::string_view nameUtf8) {
    KtbTag t{};
    t.tagClass = tagClass;
    t.kind = kind;
    t.one = 1;
    t.offset = static_cast<int32_t>(data_.size());
    std::string name = acp::Truncate(acp::Encode(nameUtf8), kNameSize - 1);
    std::memcpy(t.name, name.data(), name.size());
    tags_.push_back(t);
    return tags_.back();
}

void BlockWriter::AddString(int32_t tagClass, std::string_view nameUtf8, std::string_view cp932) {
    KtbTag& t = NewTag(tagClass, kKindString, nameUtf8);
    t.size = static_cast<int32_t>(cp932.size() + 1);
    data_.append(cp932);
    data_.push_back('\0');
}

void BlockWriter::AddInt(int32_t tagClass, std::string_view nameUtf8, int32_t value) {
    NewTag(tagClass, kKindInt, nameUtf8).intValue = value;
}

void BlockWriter::AddBinary(int32_t tagClass, std::string_view nameUtf8, std::string_view bytes) {
    KtbTag& t = NewTag(tagClass, kKindBinary, nameUtf8);
    t.size = static_cast<int32_t>(bytes.size());
    data_.append(bytes);
}

std::string BlockWriter::Build(int32_t revision) const {
    KtbHeader h{};
    std::memcpy(h.magic, "KTB", 4);
    h.one1 = 1;
    h.tableOffset = kHeaderSize;
    h.one2 = 1;
    h.tableBytes = static_cast<int32_t>(tags_.size() * kTagSize);
    h.revision = revision;
    h.tagCount = static_cast<uint32_t>(tags_.size());
    h.dataBytes = static_cast<uint32_t>(data_.size());
    std::string out;
    out.reserve(kHeaderSize + tags_.size() * kTagSize + data_.size());
    out.append(reinterpret_cast<const char*>(&h), kHeaderSize);
    if (!tags_.empty())
        out.append(reinterpret_cast<const char*>(tags_.data()), tags_.size() * kTagSize);
    out.append(data_);
    return out;
}

std::string BuildVocabularyBlock(const VocabularyValues& v, int32_t revision) {
    BlockWriter w;
    auto text = [&](int field) {
        if (!v.textsCp932[field].empty())
            w.AddString(kClassAttribute, kTextNames[field], v.textsCp932[field]);
    };
    auto bytes = [](const auto& a) {
        return std::string_view(reinterpret_cast<const char*>(a.data()), a.size());
    };
    text(kTextComment);
    text(kTextName);
    text(kTextModelNumber);
    w.AddInt(kClassAttribute, tag::kPrice, v.price);
    text(kTextRemarks);
    w.AddInt(kClassAttribute, tag::kTotals, v.totals);
    w.AddBinary(kClassTexture, tag::kMapping, bytes(v.mapping));
    text(kTextMaker);
    for (int f = kTextSeries; f <= kTextStyle; ++f)
        text(f);
    std::vector<std::string> entries;
    if (!v.photos.empty()) {
        w.AddInt(kClassAttribute, tag::kPhotoCount, static_cast<int32_t>(v.photos.size()));
        for (const Photo& p : v.photos) {
            std::string e(8, '\0');
            int32_t flag = p.bytes.size() >= 2 && p.bytes.compare(0, 2, "BM") == 0 ? 0 : 1;
            int32_t n = static_cast<int32_t>(p.bytes.size());
            std::memcpy(e.data(), &flag, 4);
            std::memcpy(e.data() + 4, &n, 4);
            e += p.bytes;
            if (p.nameCp932) {
                e += *p.nameCp932;
                e.push_back('\0');
            }
            entries.push_back(std::move(e));
        }
    }
    // The photo data comes before the reflection records in the data block, but the photo tags
    // come last in the table; lay the data out first, then reorder the records.
    const std::size_t fixedTags = w.tagCount();
    for (std::size_t i = 0; i < entries.size(); ++i)
        w.AddBinary(kClassAttribute, std::string(tag::kPhotoPrefix) + std::to_string(i + 1),
                    entries[i]);
    w.AddBinary(kClassTexture, tag::kReflection, bytes(v.reflection));
    w.AddBinary(kClassTexture, tag::kSpecular, bytes(v.specular));
    std::string block = w.Build(revision);
    if (!entries.empty()) {
        char* table = block.data() + kHeaderSize;
        std::string photoRecords(table + fixedTags * kTagSize, entries.size() * kTagSize);
        std::string refRecords(table + (fixedTags + entries.size()) * kTagSize, 2 * kTagSize);
        std::memcpy(table + fixedTags * kTagSize, refRecords.data(), refRecords.size());
        std::memcpy(table + (fixedTags + 2) * kTagSize, photoRecords.data(), photoRecords.size());
    }
    return block;
}

VocabularyFound ReadVocabulary(const Block& b) {
    VocabularyFound f;
    for (const KtbTag& t : b.tags) {
        auto name = TagName(t);
        if (!name)
            continue;
        if (t.tagClass == kClassAttribute && t.kind == kKindString) {
            int field = TextFieldOf(*name);
            if (field >= 0)
                if (auto s = TagString(b, t))
                    f.textsCp932[field] = std::string(*s);
        } else if (t.tagClass == kClassAttribute && t.kind == kKindInt) {
            if (*name == Cp932Name(tag::kPrice))
                f.price = t.intValue;
            else if (*name == Cp932Name(tag::kTotals))
                f.totals = t.intValue;
            else if (*name == Cp932Name(tag::kPhotoCount))
                f.photoCount = t.intValue;
        } else if (t.tagClass == kClassAttribute && t.kind == kKindBinary) {
            if (IsPhotoTagName(*name))
                if (auto v = TagValue(b, t))
                    f.photos.push_back(*v);
        } else if (t.tagClass == kClassTexture && t.kind == kKindBinary) {
            auto v = TagValue(b, t);
            if (!v)
                continue;
            if (*name == Cp932Name(tag::kMapping) && v->size() == kMappingInfoSize)
                f.mapping = v;
            else if (*name == Cp932Name(tag::kReflection) && v->size() == kRefInfoSize)
                f.reflection = v;
            else if (*name == Cp932Name(tag::kSpecular) && v->size() == kSpecularInfoSize)
                f.specular = v;
        }
    }
    return f;
}

std::optional<PhotoEntry> SplitPhotoEntry(std::string_view entry, bool withName) {
    if (entry.size() < 8)
        return std::nullopt;
    PhotoEntry p;
    p.flag = ReadI32(entry, 0);
    int32_t n = ReadI32(entry, 4);
    if (n < 0 || std::size_t(n) > entry.size() - 8)
        return std::nullopt;
    p.bytes = entry.substr(8, n);
    if (withName) {
        std::string_view rest = entry.substr(8 + std::size_t(n));
        p.nameCp932 = rest.substr(0, rest.find('\0'));
    }
    return p;
}

} // namespace ktb
