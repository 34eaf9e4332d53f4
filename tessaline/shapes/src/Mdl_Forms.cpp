#include "shapes/Mdl_Forms.h"

namespace tessaline::Mdl_Forms {
void Mdl_SetData(int16_t) {}
bool ShowShapeDialog(int16_t) {
    return false;
}
} // namespace tessaline::Mdl_Forms

namespace tessaline::QW_MAIN {
void CheckShapeCreateMenu(int16_t) {}
} // namespace tessaline::QW_MAIN
