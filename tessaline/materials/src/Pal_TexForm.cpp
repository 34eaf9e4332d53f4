#include "materials/Pal_TexForm.h"

namespace tessaline::Pal_TexForm {

// least form: no window and no stored settings; the four indexes are all there is. Owner:
// materials/, the texture paste settings.
void PaletteRegGet() {}
// least form: no lists to fill. Owner: materials/, the texture paste settings.
void InitForm() {}

} // namespace tessaline::Pal_TexForm
