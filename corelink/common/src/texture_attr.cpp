#include "corelink/texture_attr.h"

#include "tlos/acp.h"

#include <algorithm>
#include <cstring>

namespace corelink {

namespace {

template <std::size_t N> void CopyRaw(std::array<uint8_t, N>& dst, const void* src) {
    std::memcpy(dst.data(), src, N);
}

template <typename T> std::array<uint8_t, sizeof(T)> RawOf(const T& v) {
    std::array<uint8_t, sizeof(T)> a;
    std::memcpy(a.data(), &v, sizeof(T));
    return a;
}

} // namespace

std::string BuildAttributeBlock(const TEXTUREATTR& attr) {
    ktb::VocabularyValues v;
    for (int i = 0; i < ktb::kTextCount; ++i)
        v.textsCp932[i] = acp::Encode(attr.texts[i]);
    v.price = attr.amount;
    v.totals = 1;
    v.mapping = attr.pasteMethod;
    v.reflection = RawOf(attr.reflection);
    v.specular = RawOf(attr.specular);
    if (attr.photoCount > 0)
        for (int32_t i = 0; i < attr.photoCount; ++i) {
            ktb::Photo p;
            if (std::size_t(i) < attr.photos.size())
                p.bytes.assign(attr.photos[i].begin(), attr.photos[i].end());
            v.photos.push_back(std::move(p));
        }
    return ktb::BuildVocabularyBlock(v, 1);
}

bool ReadAttributeBlock(std::string_view file, std::size_t offset, TEXTUREATTR& attr) {
    ktb::Block block;
    if (ktb::ParseBlock(file, offset, block) != ktb::ParseStatus::kOk)
        return false;
    const ktb::VocabularyFound found = ktb::ReadVocabulary(block);
    for (int i = 0; i < ktb::kTextCount; ++i)
        if (found.textsCp932[i])
            attr.texts[i] = acp::Decode(*found.textsCp932[i]);
    if (found.price)
        attr.amount = *found.price;
    if (found.mapping)
        CopyRaw(attr.pasteMethod, found.mapping->data());
    if (found.reflection)
        std::memcpy(&attr.reflection, found.reflection->data(), ktb::kRefInfoSize);
    if (found.specular)
        std::memcpy(&attr.specular, found.specular->data(), ktb::kSpecularInfoSize);
    if (found.photoCount) {
        // Every photo needs a tag record, so a count above the table's size is not believed.
        const int32_t count = std::clamp<int64_t>(*found.photoCount, 0, int64_t(block.tags.size()));
        attr.photoCount = count;
        attr.photos.assign(std::size_t(count), {});
        for (std::size_t i = 0; i < found.photos.size() && i < std::size_t(count); ++i)
            if (auto entry = ktb::SplitPhotoEntry(found.photos[i], false))
                attr.photos[i].assign(entry->bytes.begin(), entry->bytes.end());
    }
    return true;
}

} // namespace corelink
