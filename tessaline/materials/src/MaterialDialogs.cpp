#include "materials/COL_MAIN.h"
#include "materials/Tex_MainProForm.h"

// least form: the texture and colour dialogs are not built yet. Owner: materials/, the material
// dialogs.
namespace tessaline::Tex_MainProForm {
void ShowModal() {}
} // namespace tessaline::Tex_MainProForm
namespace tessaline::Col_MainForm2 {
int16_t OpenUsingPaletteFromMenu(int32_t) {
    return 0;
}
} // namespace tessaline::Col_MainForm2
