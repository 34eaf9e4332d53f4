#include "materials/COL_MAIN.h"
#include "materials/Tex_MainProForm.h"

// least form: the texture and colour dialogs are not built yet. Owner: materials/, the material
// dialogs.
namespace tessaline::Tex_MainProForm {
void ShowModal() {}
} // namespace tessaline::Tex_MainProForm
