#include "channel/ShasenObject.h"

#include <kx3d/kx3d.h>

namespace tessaline {

// least form: see ShasenObject.h.
bool ShasenObject::Load() { return false; }

void ShasenObject::UnLoad() {
    if (partsIndex_ >= 0)
        Kxi_DeleteParts(partsIndex_);
    partsIndex_ = -1;
}

bool ShasenObject::IsChildParts(int32_t part) const {
    if (partsIndex_ < 0)
        return false;
    for (int32_t p = part, guard = 0; p >= 0 && guard < 4096; p = Kxi_GetParentPartsIndex(p), ++guard)
        if (p == partsIndex_)
            return true;
    return false;
}

} // namespace tessaline
