#include "corelink/image2.h"

#include "corelink/smart_file.h"
#include "tlos/acp.h"
#include "tlos/atomic_file.h"
#include "tlos/msgbox.h"
#include "tlos/paths.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace corelink {

namespace {

template <typename T> std::array<uint8_t, sizeof(T)> RawOf(const T& v) {
    std::array<uint8_t, sizeof(T)> a;
    std::memcpy(a.data(), &v, sizeof(T));
    return a;
}

void ShowCatalogueBox(const char* text, int32_t icon) {
    platform::ShowMessageBox(text, platform::MB_OK | icon, image2text::kCaption);
}

// Every photo needs a tag record, so a count above the table's size is not believed.
int32_t PhotoCountOf(const ktb::VocabularyFound& found, const ktb::Block& block) {
    return int32_t(
        std::clamp<int64_t>(found.photoCount.value_or(0), 0, int64_t(block.tags.size())));
}

// A photo name taken from a file names a file inside the photo folder, never a path.
std::string SafePhotoName(std::string_view nameCp932) {
    std::string name = platform::FileNamePart(acp::Decode(nameCp932));
    return name == "." || name == ".." ? std::string() : name;
}

void ResetCatalogueRecord(ProductAttributes& a) {
    for (std::string& t : a.texts)
        t.clear();
    a.price = 0;
    a.totals = 1;
    a.pasteMethod.fill(0);
    a.photoCount = 0;
}

} // namespace

void CImage2::GetSize(int& width, int& height) const {
    width = width_;
    height = height_;
}

DibPtr CImage2::GetSlot(int slot) const {
    return slot >= 0 && slot < 3 ? slots_[slot] : nullptr;
}

void CImage2::SetSlot(DibPtr image, int slot) {
    if (slot >= 0 && slot < 3)
        slots_[slot] = std::move(image);
}

uint8_t* CImage2::GetBits(int slot) const {
    DibPtr p = GetSlot(slot);
    return p && !p->bits.empty() ? p->bits.data() : nullptr;
}

BitmapInfoHeader* CImage2::GetHeader(int slot) const {
    DibPtr p = GetSlot(slot);
    return p ? &p->header : nullptr;
}

std::vector<PaletteEntry> CImage2::BuildPalette() const {
    DibPtr img = GetSlot(1);
    if (!img)
        return {};
    try {
        return BuildOctreePalette(*img, false);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

bool CImage2::CheckBitmapHeader(std::string_view file, bool noSizeLimit, bool attrsWanted) {
    BitmapFileInfo info;
    if (!ReadBitmapFileInfo(file, info))
        return false;
    if (!attrsWanted && !noSizeLimit && info.bfSize != file.size())
        return false;
    if ((info.reserved1 && info.reserved2) || info.headerSize != 40 || info.height < 0 ||
        info.compression != 0)
        return false;
    if (!noSizeLimit && (info.width > kMaxTextureWidth || info.height > kMaxTextureHeight))
        return false;
    return true;
}

bool CImage2::Load(const std::string& path, bool noSizeLimit, bool loadPixels,
                   ProductAttributes* attrs, bool extractPhotos, const std::string& photoFolder,
                   int& photoCounter) {
    CSmartFile file;
    if (!file.Open(path, GENERIC_READ) || !file.Map())
        return false;
    const std::string_view bytes(reinterpret_cast<const char*>(file.GetView()), file.viewSize());
    fileLength_ = int64_t(bytes.size());
    if (!CheckBitmapHeader(bytes, noSizeLimit, attrs != nullptr))
        return false;
    bool filledSlot = false;
    try {
        if (loadPixels) {
            auto img = std::make_shared<DibImage>();
            if (DecodeBitmapFile(bytes, *img) != DecodeResult::kOk)
                return false;
            slots_[0] = img;
            width_ = img->header.biWidth;
            height_ = img->header.biHeight;
            filledSlot = true;
        }
        if (!attrs)
            return true;
        ktb::Block block;
        if (ktb::ParseBlock(bytes, ktb::BlockOffset(bytes), block) != ktb::ParseStatus::kOk) {
            if (filledSlot)
                slots_[0].reset();
            return false;
        }
        const ktb::VocabularyFound found = ktb::ReadVocabulary(block);
        for (int i = 0; i < ktb::kTextCount; ++i)
            if (found.textsCp932[i])
                attrs->texts[i] = acp::Decode(*found.textsCp932[i]);
        attrs->price = found.price.value_or(0);
        attrs->totals = found.totals.value_or(1);
        attrs->photoCount = PhotoCountOf(found, block);
        if (found.mapping)
            std::memcpy(attrs->pasteMethod.data(), found.mapping->data(), ktb::kMappingInfoSize);
        attrs->reflection = ProductAttributes{}.reflection;
        if (found.reflection)
            std::memcpy(&attrs->reflection, found.reflection->data(), ktb::kRefInfoSize);
        attrs->specular = ProductAttributes{}.specular;
        if (found.specular)
            std::memcpy(&attrs->specular, found.specular->data(), ktb::kSpecularInfoSize);

        attrs->photoNames.assign(std::size_t(attrs->photoCount), std::string());
        const bool named = block.header.revision == 2;
        for (std::size_t i = 0; i < found.photos.size() && i < attrs->photoNames.size(); ++i) {
            auto entry = ktb::SplitPhotoEntry(found.photos[i], named);
            if (!entry || entry->bytes.empty() || !extractPhotos)
                continue;
            std::string name = named ? SafePhotoName(entry->nameCp932) : std::string();
            if (name.empty())
                name = std::to_string(photoCounter) +
                       (entry->bytes.substr(0, 2) == "BM" ? ".BMP" : ".JPG");
            attrs->photoNames[i] = name;
            const std::string target = platform::JoinPath(photoFolder, name);
            if (platform::WriteFileAtomic(target, entry->bytes))
                ++photoCounter;
            else
                platform::ShowMessageBox("ファイルを書き込みできませんでした。[" + target +
                                             "]\nディスクがいっぱいでないか、書き込み権限があるかど"
                                             "うか、確認してください。",
                                         platform::MB_OK, "");
        }
    } catch (const std::bad_alloc&) {
        if (filledSlot)
            slots_[0].reset();
        return false;
    }
    return true;
}

std::string CImage2::BuildAttributeBlock(const std::string& photoFolder,
                                         const ProductAttributes& attrs) const {
    ktb::VocabularyValues v;
    for (int i = 0; i < ktb::kTextCount; ++i)
        v.textsCp932[i] = acp::Encode(attrs.texts[i]);
    v.price = attrs.price;
    v.totals = attrs.totals;
    v.mapping = attrs.pasteMethod;
    v.reflection = RawOf(attrs.reflection);
    v.specular = RawOf(attrs.specular);
    for (int32_t i = 0; i < attrs.photoCount; ++i) {
        ktb::Photo p;
        std::string name =
            std::size_t(i) < attrs.photoNames.size() ? attrs.photoNames[i] : std::string();
        // A photo that cannot be read keeps its entry, with no bytes, so the table stays whole.
        if (!name.empty() && !platform::ReadFile(platform::JoinPath(photoFolder, name), p.bytes))
            p.bytes.clear();
        p.nameCp932 = acp::Encode(name);
        v.photos.push_back(std::move(p));
    }
    return ktb::BuildVocabularyBlock(v, 2);
}

bool CImage2::Save(const std::string& path, bool writePixels, bool paletted,
                   const ProductAttributes* attrs, const std::string& photoFolder) {
    try {
        if (writePixels) {
            DibPtr img = GetSlot(1);
            if (!img)
                return false;
            std::vector<PaletteEntry> palette;
            if (paletted && (palette = BuildPalette()).empty())
                return false;
            std::string file = EncodeBitmapFile(*img, paletted ? &palette : nullptr);
            if (file.empty())
                return false;
            if (attrs)
                file += BuildAttributeBlock(photoFolder, *attrs);
            return platform::WriteFileAtomic(path, file);
        }
        if (!attrs)
            return true;
        // Appending: the old block, if any, stays in the file but is no longer reached.
        std::string file;
        if (!platform::ReadFile(path, file) || file.size() < ktb::kFileHeaderSize ||
            file.size() > UINT32_MAX)
            return false;
        const uint32_t length = uint32_t(file.size());
        std::memcpy(file.data() + 2, &length, 4);
        file += BuildAttributeBlock(photoFolder, *attrs);
        return platform::WriteFileAtomic(path, file);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool CImage2::LoadMemory(std::string_view file, bool allowLarge, bool decode,
                         ProductAttributes* attrs, int photos, int& hasBlock, const std::string&) {
    fileCopy_.clear();
    hasBlock = 0;
    BitmapFileInfo info;
    if (file.empty() || !ReadBitmapFileInfo(file, info))
        return false;
    if (info.bfSize != file.size() && !attrs && !allowLarge)
        return false;
    if ((info.reserved1 && info.reserved2) || info.headerSize != 40 || info.height < 0 ||
        info.compression != 0)
        return false;
    if (!allowLarge && (info.width > kMaxTextureWidth || info.height > kMaxTextureHeight)) {
        ShowCatalogueBox(image2text::kTooLarge, platform::MB_ICONEXCLAMATION);
        return false;
    }
    try {
        fileCopy_.assign(file);
        fileLength_ = int64_t(file.size());
        if (decode) {
            auto img = std::make_shared<DibImage>();
            if (DecodeBitmapFile(file, *img) != DecodeResult::kOk) {
                fileCopy_.clear();
                ShowCatalogueBox(image2text::kOutOfMemory, platform::MB_ICONSTOP);
                return false;
            }
            slots_[0] = img;
            width_ = img->header.biWidth;
            height_ = img->header.biHeight;
        }
        if (!attrs)
            return true;
        ktb::Block block;
        if (info.bfSize < file.size())
            hasBlock = 1;
        if (!hasBlock || ktb::ParseBlock(file, info.bfSize, block) != ktb::ParseStatus::kOk) {
            ResetCatalogueRecord(*attrs);
            return true;
        }
        const ktb::VocabularyFound found = ktb::ReadVocabulary(block);
        for (int i = 0; i < ktb::kTextCount; ++i)
            if (found.textsCp932[i])
                attrs->texts[i] = acp::Decode(*found.textsCp932[i]);
        attrs->price = found.price.value_or(0);
        attrs->totals = found.totals.value_or(1);
        attrs->photoCount = PhotoCountOf(found, block);
        if (found.mapping)
            std::memcpy(attrs->pasteMethod.data(), found.mapping->data(), ktb::kMappingInfoSize);
        if (photos > 0 && attrs->photoCount > 0) {
            attrs->photoData.assign(std::size_t(attrs->photoCount), {});
            for (std::size_t i = 0; i < found.photos.size() && i < attrs->photoData.size(); ++i)
                if (auto entry = ktb::SplitPhotoEntry(found.photos[i], false))
                    attrs->photoData[i].assign(entry->bytes.begin(), entry->bytes.end());
        }
    } catch (const std::bad_alloc&) {
        fileCopy_.clear();
        ShowCatalogueBox(image2text::kOutOfMemory, platform::MB_ICONSTOP);
        return false;
    }
    return true;
}

bool CImage2::LoadFile(const std::string& path, bool allowLarge, bool decode,
                       ProductAttributes* attrs, int photos, int& hasBlock) {
    CSmartFile file;
    if (!file.Open(path, GENERIC_READ) || !file.Map())
        return false;
    const std::string_view bytes(reinterpret_cast<const char*>(file.GetView()), file.viewSize());
    return LoadMemory(bytes, allowLarge, decode, attrs, photos, hasBlock, path);
}

} // namespace corelink
