#include "shell/ShellState.h"

#include <qtforms/rt_msgbox.h>

namespace tessaline {

template <> void StateDeleter<ShellState>::operator()(ShellState* p) const {
    delete p;
}

void SetAppProductName(const QString& name) {
    Shell().AppProductName = name;
    rt::SetAppTitle(name);
}

bool SwitchPaletteType(PaletteRequest request) {
    ShellState& s = Shell();
    const PaletteKind kind = KindOfRequest(request);
    switch (kind) {
    case PaletteKind::None:
        return s.PaletteType != PaletteKind::None;
    case PaletteKind::Colours:
    case PaletteKind::Parts:
        break;
    case PaletteKind::ExteriorMaterials:
    case PaletteKind::InteriorMaterials:
        // One view palette following the other keeps the kind to go back to.
        if (s.PaletteType == PaletteKind::Walk)
            s.PrvPaletteType = PaletteKind::Parts;
        else if (s.PaletteType != PaletteKind::ExteriorMaterials &&
                 s.PaletteType != PaletteKind::InteriorMaterials)
            s.PrvPaletteType = s.PaletteType;
        break;
    case PaletteKind::ExteriorPack:
    case PaletteKind::InteriorPack:
    case PaletteKind::LightAndBackPack:
        if (s.PaletteType == PaletteKind::Walk)
            s.PrvPaletteType = PaletteKind::Parts;
        else if (s.PaletteType != kind)
            s.PrvPaletteType = s.PaletteType;
        break;
    case PaletteKind::Textures:
    case PaletteKind::Walk:
        if (kind == s.PaletteType)
            return false;
        break;
    case PaletteKind::Lights:
    case PaletteKind::Diagnosis:
    case PaletteKind::Daylight:
    case PaletteKind::SetbackCheck:
    case PaletteKind::Arrangement:
        // Asked for again, these run the whole switch again.
        break;
    }
    s.PaletteType = kind;
    return true;
}

} // namespace tessaline
