#include "shapes/Mdl_Forms.h"

namespace tessaline::Mdl_Forms {
void Mdl_SetData(int16_t) {}
} // namespace tessaline::Mdl_Forms

namespace tessaline::QW_MAIN {
void CheckShapeCreateMenu(int16_t) {}
} // namespace tessaline::QW_MAIN
