#include "channel/ShasenObject.h"
#include "channel/CommandForm_nwid.h"
#include "channel/CommandForm_pending.h"

#include "shell/HostkitImports.h"
#include "shell/UndoInfo.h"
#include "view/qw_main/overlays.h"

#include <hostkit/Hostkit.h>
#include <kx3d/kx3d.h>

namespace tessaline {

namespace {
constexpr int32_t kSourceKind = 6;

// Creation and deletion of the display part stay out of the undo history on every path.
class NoRecording {
public:
    NoRecording() { Undo().EnterNoRecording(); }
    ~NoRecording() { Undo().ExitNoRecording(); }
    NoRecording(const NoRecording&) = delete;
    NoRecording& operator=(const NoRecording&) = delete;
};

bool Exists(int32_t part) {
    return part > 0 && Kxi_CheckPartsIndex(part) >= 0;
}
} // namespace

void ShasenObject::Reset() {
    sourcePart_ = -1;
    partsIndex_ = -1;
    wallGroup_ = -1;
    loaded_ = false;
}

bool ShasenObject::ReadNWID(int32_t part, int32_t& id) const {
    return CommandForm::GetNWizID(part, id);
}

bool ShasenObject::IsShasenSource(int32_t part) const {
    int32_t work = -1, flags = 0;
    if (Kxi_GetWorkPartsID(part, &work, &flags) < 0 || work == -1)
        return false;
    return (work & 0x30000000) == 0x10000000 && (work & 0xFFFF) == kSourceKind &&
           (flags & 8) == 0;
}

int32_t ShasenObject::FindShasenSource(int32_t parent) const {
    if (parent < 1)
        return -1;
    const int32_t n = Kxi_GetChildPartsNum(parent);
    for (int32_t i = 0; i < n; ++i)
        if (const int32_t c = Kxi_GetChildPartsIndex(parent, i); c >= 0 && IsShasenSource(c))
            return c;
    return -1;
}

int32_t ShasenObject::FindShasenParts(int32_t parent) const {
    if (parent <= 0)
        return -1;
    const int32_t n = Kxi_GetChildPartsNum(parent);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t c = Kxi_GetChildPartsIndex(parent, i);
        int32_t id = 0;
        if (c >= 0 && ReadNWID(c, id) && id == kShasenNWID)
            return c;
    }
    return -1;
}

void ShasenObject::MarkShasenParts(int32_t part) {
    CommandForm::SetNWizID(part, kShasenNWID);
}

int32_t ShasenObject::CreateShasenParts(int32_t parent) {
    if (const int32_t old = FindShasenParts(parent); old >= 0)
        Kxi_DeleteParts(old);
    const int32_t part = Kxi_CreateChildParts(parent);
    if (part < 0)
        return -1;
    Kxi_SetPartsName(part, "斜線制限");
    MarkShasenParts(part);
    return part;
}

void ShasenObject::ApplyShapeOption() {
    if (partsIndex_ >= 0)
        ApplyShapeOption(partsIndex_);
}

void ShasenObject::ApplyShapeOption(int32_t part) {
    if (const int32_t model = Kxi_GetPartsModelIndex(part); model >= 0) {
        const int32_t shapes = Kxi_GetShapeNum(model);
        for (int32_t s = 0; s < shapes; ++s)
            Kxi_SetShapeOption(model, s, kShapeOption);
    }
    const int32_t n = Kxi_GetChildPartsNum(part);
    for (int32_t i = 0; i < n; ++i)
        if (const int32_t c = Kxi_GetChildPartsIndex(part, i); c >= 0)
            ApplyShapeOption(c);
}

void ShasenObject::ApplyDrawOptions() {
    if (partsIndex_ < 0)
        return;
    for (int32_t option : {17, 18, 19})
        Kxi_SetDrawOption(option, kDrawOptionValue);
}

bool ShasenObject::Load() {
    loaded_ = false;
    wallGroup_ = QW_MAIN::FindPlanWallsPart(0);
    if (wallGroup_ < 0)
        return false;
    sourcePart_ = FindShasenSource(wallGroup_);
    if (sourcePart_ < 0)
        return false;
    NoRecording quiet;
    if (wallGroup_ > 0)
        partsIndex_ = CreateShasenParts(wallGroup_);
    if (partsIndex_ > 0) {
        auto load = HOSTKIT_FN(LoadExtendShasenScript);
        if (load && load(sourcePart_, partsIndex_) != 0) {
            loaded_ = true;
        } else {
            Kxi_DeleteParts(partsIndex_);
            partsIndex_ = -1;
        }
    }
    if (loaded_) {
        ApplyShapeOption();
        ApplyDrawOptions();
    }
    return loaded_;
}

void ShasenObject::UnLoad() {
    if (!loaded_)
        return;
    {
        NoRecording quiet;
        if (Exists(partsIndex_))
            Kxi_DeleteParts(partsIndex_);
    }
    loaded_ = false;
    partsIndex_ = -1;
}

bool ShasenObject::IsChildParts(int32_t part) const {
    if (partsIndex_ < 0)
        return false;
    for (int32_t p = part, guard = 0; p > 0 && guard < 4096; p = Kxi_GetParentPartsIndex(p), ++guard)
        if (p == partsIndex_)
            return true;
    return false;
}

void ShasenObject::DeleteOldShasenObject(int32_t parent) {
    if (parent == -1)
        parent = QW_MAIN::FindPlanWallsPart(0);
    {
        NoRecording quiet;
        if (const int32_t old = FindShasenParts(parent); Exists(old))
            Kxi_DeleteParts(old);
    }
    Reset();
}

} // namespace tessaline

namespace tessaline::CommandForm {
void DeleteOldSetback() {
    ShasenObject setback;
    setback.DeleteOldShasenObject(-1);
}
} // namespace tessaline::CommandForm
