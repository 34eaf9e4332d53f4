#include "parts/Prt_AllocateForm.h"

namespace tessaline::Prt_AllocateForm {
void Prt_SetData() {}
} // namespace tessaline::Prt_AllocateForm
