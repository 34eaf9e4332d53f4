#include "corelink/CTwain.h"

#include "corelink/image.h"

#include <QCoreApplication>

#include <cstring>

namespace corelink {

namespace {
constexpr const char* kManagerName = "TWAIN_32.DLL";

// Size of a packed bitmap: header, colour table and rows.
std::size_t PackedLength(const void* packed) {
    const auto* b = static_cast<const unsigned char*>(packed);
    uint32_t size, colours;
    int32_t w, h;
    uint16_t bits;
    std::memcpy(&size, b, 4);
    std::memcpy(&w, b + 4, 4);
    std::memcpy(&h, b + 8, 4);
    std::memcpy(&bits, b + 14, 2);
    std::memcpy(&colours, b + 32, 4);
    if (size < 40 || w <= 0 || w > 4096 || h == 0 || h > 4096 || h < -4096 || bits == 0 ||
        bits > 32)
        return size;
    if (colours == 0 && bits <= 8)
        colours = 1u << bits;
    const std::size_t stride = ((std::size_t(w) * bits + 31) / 32) * 4;
    return size + colours * 4 + stride * std::size_t(h < 0 ? -h : h);
}
} // namespace

CTwain::CTwain() {
    app_.id = 0;
    app_.version.majorNum = 1;
    app_.version.minorNum = 0;
    app_.version.language = 68;
    app_.version.country = 81;
    std::strcpy(app_.version.info, "<?>");
    app_.protocolMajor = 1;
    app_.protocolMinor = 8;
    app_.supportedGroups = DG_CONTROL | DG_IMAGE;
    std::strcpy(app_.manufacturer, "<?>");
    std::strcpy(app_.productFamily, "<?>");
    std::strcpy(app_.productName, "<?>");
}

CTwain::~CTwain() {
    if (managerOpen_)
        CloseManager();
    if (manager_)
        platform::FreeLibrary(manager_);
}

bool CTwain::LoadManager(bool withoutWindow) {
    manager_ = platform::LoadLibrary(kManagerName);
    if (!manager_)
        return false;
    entry_ = reinterpret_cast<DSMENTRYPROC>(platform::GetProcAddressByOrdinal(manager_, 1));
    if (withoutWindow)
        return entry_ != nullptr;
    if (!entry_) {
        platform::FreeLibrary(manager_);
        manager_ = nullptr;
        return false;
    }
    return true;
}

uint16_t CTwain::Call(TW_IDENTITY* dest, uint32_t group, uint16_t dat, uint16_t msg, void* data) {
    if (!entry_)
        return lastCode_ = TWRC_FAILURE;
    if (dat == DAT_PARENT && !data)
        data = &window_;
    return lastCode_ = entry_(&app_, dest, group, dat, msg, data);
}

bool CTwain::OpenManager() {
    if (Call(nullptr, DG_CONTROL, DAT_PARENT, MSG_OPENDSM, nullptr) == TWRC_SUCCESS)
        managerOpen_ = true;
    return managerOpen_;
}

uint16_t CTwain::CloseManager() {
    const uint16_t rc = Call(nullptr, DG_CONTROL, DAT_PARENT, MSG_CLOSEDSM, nullptr);
    if (rc == TWRC_SUCCESS)
        managerOpen_ = false;
    return rc;
}

bool CTwain::AcquireImage() {
    TW_IDENTITY scratch{};
    Call(nullptr, DG_CONTROL, DAT_IDENTITY, MSG_GETDEFAULT, &scratch);
    if (Call(nullptr, DG_CONTROL, DAT_IDENTITY, MSG_USERSELECT, &scratch) != TWRC_SUCCESS)
        return false;
    source_ = scratch;
    if (Call(nullptr, DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, &source_) != TWRC_SUCCESS)
        return false;
    ui_.showUI = 1;
    ui_.modalUI = 0;
    ui_.parent = window_;
    if (Call(&source_, DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, &ui_) != TWRC_SUCCESS)
        return false;
    sourceEnabled_ = true;
    // The caller's windows stay alive while the source's own window is open.
    while (sourceEnabled_) {
        QCoreApplication::processEvents();
        PreTranslateMessage(nullptr);
    }
    return true;
}

void CTwain::DisableAndClose() {
    ui_.showUI = 255;
    if (Call(&source_, DG_CONTROL, DAT_USERINTERFACE, MSG_DISABLEDS, &ui_) != TWRC_SUCCESS)
        return;
    if (Call(nullptr, DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, &source_) == TWRC_SUCCESS)
        sourceEnabled_ = false;
}

bool CTwain::PreTranslateMessage(void* message) {
    if (!sourceEnabled_)
        return false;
    TW_EVENT ev{message, MSG_NULL};
    const uint16_t rc = Call(&source_, DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, &ev);
    if (ev.message == MSG_XFERREADY) {
        void* handle = nullptr;
        if (Call(&source_, DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, &handle) == TWRC_XFERDONE) {
            image_ = handle;
            TW_PENDINGXFERS pending{0, 0};
            Call(&source_, DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, &pending);
        } else {
            image_ = nullptr;
        }
        DisableAndClose();
    } else if (ev.message == MSG_CLOSEDSREQ) {
        DisableAndClose();
    }
    lastCode_ = rc;
    return rc == TWRC_DSEVENT;
}

bool CTwain::Acquire(CDib& dib) {
    if (!LoadManager(false) || !OpenManager())
        return false;
    AcquireImage();
    CloseManager();
    return image_ && dib.ImportDib(image_, PackedLength(image_));
}

} // namespace corelink
