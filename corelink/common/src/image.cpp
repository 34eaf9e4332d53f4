#include "corelink/image.h"

#include "corelink/owner_drawn.h"
#include "corelink/smart_file.h"
#include "tlos/atomic_file.h"
#include "tlos/msgbox.h"

#include <QApplication>

#include <cstring>
#include <functional>
#include <memory>
#include <new>

namespace corelink {

bool CImage::Load(const std::string&, int, TEXTUREATTR*) {
    return false;
}

void CImage::GetSize(int& width, int& height) const {
    width = width_;
    height = height_;
}

uint8_t* CImage::GetBits(int slot) const {
    DibPtr p = GetImage(slot);
    return p && !p->bits.empty() ? p->bits.data() : nullptr;
}

BitmapInfoHeader* CImage::GetHeader(int slot) const {
    DibPtr p = GetImage(slot);
    return p ? &p->header : nullptr;
}

void CImage::SetImage(DibPtr image, int slot) {
    if (slot >= 0 && slot < 3)
        slots_[slot] = std::move(image);
}

DibPtr CImage::GetImage(int slot) const {
    return slot >= 0 && slot < 3 ? slots_[slot] : nullptr;
}

std::vector<PaletteEntry> CImage::BuildPalette() const {
    DibPtr img = GetImage(1);
    if (!img)
        return {};
    try {
        return BuildOctreePalette(*img, true);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

bool CImage::Save(const std::string& path, bool palettise, const TEXTUREATTR* attr,
                  bool showProgress) {
    DibPtr img = GetImage(1);
    if (!img)
        return false;
    std::string file;
    try {
        std::vector<PaletteEntry> palette;
        if (palettise) {
            palette = BuildPalette();
            if (palette.empty())
                return false;
        }
        // Reducing a large picture takes a while: a small window counts its rows, and the
        // thread's waiting events are handled between them so that the caller's windows live.
        std::unique_ptr<CWaitDialog> wait;
        if (palettise && showProgress &&
            qobject_cast<QApplication*>(QCoreApplication::instance())) {
            wait = std::make_unique<CWaitDialog>(nullptr, mode,
                                                 QString::fromUtf8(imagetext::kSaving),
                                                 img->header.biHeight);
            wait->Create();
            wait->show();
        }
        std::function<void()> afterRow;
        if (wait)
            afterRow = [&wait] {
                wait->Step();
                QCoreApplication::processEvents();
            };
        file = EncodeBitmapFile(*img, palettise ? &palette : nullptr, afterRow);
        wait.reset();
        if (file.empty())
            return false;
        if (attr) {
            try {
                file += BuildAttributeBlock(*attr);
            } catch (const std::bad_alloc&) {
                // The picture is still worth saving without its attributes.
            }
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return platform::WriteFileAtomic(path, file);
}

QImage CImage::CreateBitmap(int) const {
    DibPtr img = GetImage(0);
    if (!img || img->bits.empty())
        return {};
    const int w = img->header.biWidth, h = img->header.biHeight;
    const int64_t stride = RowStride24(w);
    if (w <= 0 || h <= 0 || img->bits.size() < std::size_t(stride) * h)
        return {};
    QImage out(w, h, QImage::Format_RGB888);
    if (out.isNull())
        return {};
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = img->bits.data() + std::size_t(stride) * (h - 1 - y);
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < w; ++x) {
            dst[3 * x] = src[3 * x + 2];
            dst[3 * x + 1] = src[3 * x + 1];
            dst[3 * x + 2] = src[3 * x];
        }
    }
    return out;
}

void CImage::ShowError(const char* text) const {
    if (mode == 2)
        return;
    platform::ShowMessageBox(text, platform::MB_OK | platform::MB_ICONSTOP,
                             mode == 1 ? imagetext::kScannerCaption : imagetext::kCaption);
}

bool CDib::Load(const std::string& path, int, TEXTUREATTR* attr) {
    if (attr)
        attr->photoCount = 0;
    CSmartFile file;
    if (!file.Open(path, GENERIC_READ) || !file.Map())
        return false;
    const std::string_view bytes(reinterpret_cast<const char*>(file.GetView()), file.viewSize());
    fileLength_ = int64_t(bytes.size());
    BitmapFileInfo info;
    if (!ReadBitmapFileInfo(bytes, info) || (info.reserved1 && info.reserved2) ||
        info.headerSize != 40 || info.height < 0 || info.compression != 0 ||
        !PictureSizeOk(info.width, info.height))
        return false;

    slots_[0].reset();
    try {
        auto img = std::make_shared<DibImage>();
        if (DecodeBitmapFile(bytes, *img) != DecodeResult::kOk) {
            ShowError(imagetext::kOutOfMemory);
            return false;
        }
        width_ = img->header.biWidth;
        height_ = img->header.biHeight;
        slots_[0] = img;
        bitCount = 24;
        if (attr && info.bfSize < bytes.size() && !ReadAttributeBlock(bytes, info.bfSize, *attr)) {
            slots_[0].reset();
            ShowError(imagetext::kOutOfMemory);
            return false;
        }
    } catch (const std::bad_alloc&) {
        slots_[0].reset();
        ShowError(imagetext::kOutOfMemory);
        return false;
    }
    return true;
}

bool CDib::ImportDib(const void* packed, std::size_t length) {
    if (!packed)
        return false;
    slots_[0].reset();
    const std::string_view bytes(static_cast<const char*>(packed), length);
    if (bytes.size() >= 12) {
        int32_t w, h;
        std::memcpy(&w, bytes.data() + 4, 4);
        std::memcpy(&h, bytes.data() + 8, 4);
        if (w > 4096 || h > 4096) {
            if (mode != 2)
                platform::ShowMessageBox(imagetext::kTooLarge,
                                     platform::MB_OK | platform::MB_ICONEXCLAMATION,
                                     mode == 1 ? imagetext::kScannerCaption : imagetext::kCaption);
            return false;
        }
    }
    try {
        auto img = std::make_shared<DibImage>();
        if (DecodePackedDib(bytes, *img) != DecodeResult::kOk)
            return false;
        width_ = img->header.biWidth;
        height_ = img->header.biHeight;
        bitCount = 24;
        slots_[0] = img;
    } catch (const std::bad_alloc&) {
        ShowError(imagetext::kOutOfMemory);
        return false;
    }
    return true;
}

} // namespace corelink
