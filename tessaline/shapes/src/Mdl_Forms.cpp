#include "shapes/Mdl_Forms.h"

namespace tessaline::Mdl_Forms {
void Mdl_SetData(int16_t) {}
} // namespace tessaline::Mdl_Forms

namespace tessaline::MDL_MAIN {
// least form: no rubber-band diagram is drawn yet. Owner: shapes/, the shape creation.
void ClearDragDiagram(int16_t) {}
} // namespace tessaline::MDL_MAIN
