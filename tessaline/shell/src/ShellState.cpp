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

bool SwitchPaletteType(int16_t kind) {
    if (kind == 0) {
        if (Shell().PaletteType == 0)
            return false;
    } else if (kind == 1 || kind == 3) {
        Shell().PaletteType = kind == 1 ? 3 : 1;
    } else if (kind == 5 || kind == 6) {
        if (Shell().PaletteType == 4)
            Shell().PrvPaletteType = 3;
        else if (Shell().PaletteType != 5 && Shell().PaletteType != 6)
            Shell().PrvPaletteType = Shell().PaletteType;
        Shell().PaletteType = kind;
    } else if (kind == 7 || kind == 8 || kind == 12) {
        if (Shell().PaletteType == 4)
            Shell().PrvPaletteType = 3;
        else if (Shell().PaletteType != kind)
            Shell().PrvPaletteType = Shell().PaletteType;
        Shell().PaletteType = kind;
    } else if (kind == 2 || kind == 4) {
        if (kind == Shell().PaletteType)
            return false;
        Shell().PaletteType = kind;
    } else {
        Shell().PaletteType = kind;
    }
    return true;
}

} // namespace tessaline
