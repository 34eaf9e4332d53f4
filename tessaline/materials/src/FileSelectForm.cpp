#include "materials/FileSelectForm.h"

namespace tessaline::FileSelectForm {
// least form: the browser is not built. Owner: materials/, the image file browser.
int16_t BackImageSelect(int16_t&, int32_t&, QString&, int16_t&) {
    return 0;
}
} // namespace tessaline::FileSelectForm
