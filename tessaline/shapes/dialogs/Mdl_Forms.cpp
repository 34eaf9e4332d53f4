// Which shape dialog serves a kind, and the shared place of the dialogs.
#include "shapes/Mdl_Forms.h"

#include "parts/CurrentSelection.h"
#include "parts/MainWindow_parts.h"
#include "shapes/MDL_MAIN.h"
#include "shapes/Mdl_PoleForm.h"
#include "shapes/Mdl_ShapeForm.h"
#include "shell/MainWindowForm.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt.h>

#include <cmath>

namespace tessaline::Mdl_Forms {

namespace {
// The dialog of a dialog word, when that dialog is built.
Mdl_ShapeForm* LoadedFormOf(int16_t word) {
    if (word == 2 || word == 99)
        return Mdl_CubeForm::InstanceIfLoaded();
    if (word == 4)
        return Mdl_PoleForm::InstanceIfLoaded();
    return nullptr;
}
} // namespace

void Mdl_SetData(int16_t dialogWord) {
    if (Mdl_ShapeForm* f = LoadedFormOf(dialogWord))
        f->Mdl_SetData();
}

// least form: only the box and prism dialogs are built; the other kinds open nothing yet.
// Owner: shapes/, the shape property dialogs of the other kinds.
bool ShowShapeDialog(int16_t kind) {
    QWidget* owner = MainWindowForm::InstanceIfLoaded();
    if (kind == 2 || kind == 99) {
        Mdl_CubeForm::Instance().Show(owner);
        return true;
    }
    if (kind == 4) {
        Mdl_PoleForm::Instance().Show(owner);
        return true;
    }
    return false;
}

} // namespace tessaline::Mdl_Forms

namespace tessaline::MDL_MAIN {

namespace {
struct {
    int32_t left = 1000, top = 2000;
} g_formPosition;
} // namespace

void ResetFormPosition() {
    g_formPosition = {};
}

void RestoreFormPosition(QWidget& form) {
    form.move(g_formPosition.left / rt::TwipsPerPixel, g_formPosition.top / rt::TwipsPerPixel);
}

void SaveFormPosition(QWidget& form) {
    g_formPosition = {form.x() * rt::TwipsPerPixel, form.y() * rt::TwipsPerPixel};
}

void SetCurrentShapeLock(int16_t state) {
    const auto& s = CurrentSelection();
    if (!s.HasShape())
        return;
    const int32_t v = state == 1 ? 0 : 7;
    Kxi_SetShapeHandleControlSW(s.ShapeModel, s.ShapeNumber, v, v, v);
    int32_t mv = v, rt = v, sz = v;
    Kxi_GetShapeHandleControlSW(s.ShapeModel, s.ShapeNumber, &mv, &rt, &sz);
    Kxi_SetHandleControlSW(mv, rt, sz);
}

} // namespace tessaline::MDL_MAIN
