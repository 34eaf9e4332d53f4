// CTwain: one picture from a scanner or camera through the image acquisition manager
// ("TWAIN_32.DLL", entry point ordinal 1): the user chooses a source, its own window takes the
// picture, and the native transfer is handed to CDib::ImportDib. Made for one acquisition.
#pragma once

#include <tlos/dynlib.h>
#include <twain/twain.h>

#include <cstdint>

namespace corelink {

class CDib;

class CTwain {
public:
    CTwain();
    virtual ~CTwain();
    CTwain(const CTwain&) = delete;
    CTwain& operator=(const CTwain&) = delete;

    bool LoadManager(bool withoutWindow);
    uint16_t Call(TW_IDENTITY* dest, uint32_t group, uint16_t dat, uint16_t msg, void* data);
    bool OpenManager();
    uint16_t CloseManager();
    bool AcquireImage();
    // Hands the events of the source's window to it; true when the source took the event.
    virtual bool PreTranslateMessage(void* message);

    // The whole acquisition into `dib`: false when cancelled or failed.
    bool Acquire(CDib& dib);

    const void* Image() const { return image_; }
    bool SourceEnabled() const { return sourceEnabled_; }

private:
    void DisableAndClose();

    platform::HMODULE manager_ = nullptr;
    bool managerOpen_ = false;
    bool sourceEnabled_ = false;
    DSMENTRYPROC entry_ = nullptr;
    TW_IDENTITY app_{};
    TW_IDENTITY source_{};
    TW_USERINTERFACE ui_{};
    uint16_t lastCode_ = TWRC_SUCCESS;
    const void* image_ = nullptr;
    uint32_t window_ = 0; // the source's parent window; none on this platform
};

} // namespace corelink
