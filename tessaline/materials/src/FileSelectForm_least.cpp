#include "materials/FileSelectForm.h"

namespace tessaline::FileSelectForm {
// least form: see the header. Owner: materials/, the image file browser.
int16_t BackImageSelect(int16_t&, int32_t&, QString&, int16_t&) {
    return 0;
}
void Dragstart() {}
bool DragFileInfo(QString&, QString&, int32_t&, int32_t&, int32_t&, int32_t&) {
    return false;
}
} // namespace tessaline::FileSelectForm
