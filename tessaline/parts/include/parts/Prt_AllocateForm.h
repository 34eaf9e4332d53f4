// The parts property sheet of the selected part.
#pragma once

namespace tessaline::Prt_AllocateForm {
// Shows the offset buffer in the sheet's fields.
// least form: the sheet is never open yet, so there are no fields to fill. Owner: parts/, the
// parts property sheet.
void Prt_SetData();
} // namespace tessaline::Prt_AllocateForm
