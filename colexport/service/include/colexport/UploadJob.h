// UploadJob: one job of converting a model, packing and uploading it (or saving it beside the
// model). The starting dialog owns it; the worker writes only cancelBlock, converted, fileId and
// accessCode.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace colexport {

// The converter's cancel event: manual reset, tested without waiting; once set it stays set for
// the job.
class CancelEvent {
public:
    void Set() { m_set.store(true); }
    void Reset() { m_set.store(false); }
    bool IsSet() const { return m_set.load(); }

private:
    std::atomic<bool> m_set{false};
};

// The job's cancel event as the worker hands it to the progress window: set on the worker's
// thread, read on the window's.
class CancelBlock {
public:
    CancelBlock() = default;
    CancelBlock(const CancelBlock& other) : m_event(other.m_event.load()) {}
    CancelBlock& operator=(const CancelBlock& other) {
        m_event.store(other.m_event.load());
        return *this;
    }
    CancelBlock& operator=(CancelEvent* event) {
        m_event.store(event);
        return *this;
    }
    explicit operator bool() const { return m_event.load() != nullptr; }
    CancelEvent* operator->() const { return m_event.load(); }

private:
    std::atomic<CancelEvent*> m_event{nullptr};
};

struct UploadJob {
    int mode = 0;                 // 0 free open area, 1 pro open area, 2 pro closed area
    uint32_t progressWindow = 0;  // window token of the progress window; 0 none
    CancelBlock cancelBlock;
    std::string modelPath, packagePath, thumbnailBmpPath, thumbnailTempPath, thumbnailPngPath,
        archivePath, caption, tempRoot;
    int saveLocal = 0;
    std::string author, userNo, accessCode, fileId, hostRegistryKey, registrant, dataName, memo,
        webUrl;
    int background = 0;
    // Set by the conversion when "house.rmc" was written; without it no package may be packed or
    // sent (a writer failure leaves nothing to upload).
    bool converted = false;

    // The paths below tempRoot ("...\colexportData\..." written with "/").
    void SetPathsBelow(const std::string& root);
};

} // namespace colexport
