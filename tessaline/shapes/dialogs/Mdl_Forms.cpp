// Which shape dialog serves a kind, and the shared place of the dialogs.
#include "shapes/Mdl_Forms.h"

#include "parts/CurrentSelection.h"
#include "parts/MainWindow_parts.h"
#include "shapes/MDL_MAIN.h"
#include "shapes/Mdl_ArchForms.h"
#include "shapes/Mdl_OutlineForms.h"
#include "shapes/Mdl_PoleForm.h"
#include "shapes/Mdl_PolygonForm.h"
#include "shapes/Mdl_RoundForms.h"
#include "shapes/Mdl_ShapeForm.h"
#include "shapes/ShapesState.h"
#include "shell/MainWindowForm.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt.h>

#include <cmath>

namespace tessaline::Mdl_Forms {

namespace {
// The dialog of a dialog word, when that dialog is built.
Mdl_ShapeForm* LoadedFormOf(int16_t word) {
    // Words 2 and 99 both lead to the cube dialog. A word outside the table, such as 11 or -1,
    // gives nullptr.
    switch (word) {
    case 0: return Mdl_PolygonForm::InstanceIfLoaded();
    case 1: return Mdl_SphereForm::InstanceIfLoaded();
    case 2:
    case 99: return Mdl_CubeForm::InstanceIfLoaded();
    case 3: return Mdl_CylinderForm::InstanceIfLoaded();
    case 4: return Mdl_PoleForm::InstanceIfLoaded();
    case 5: return Mdl_RingForm::InstanceIfLoaded();
    case 6: return Mdl_RevolveForm::InstanceIfLoaded();
    case 7: return Mdl_PullForm::InstanceIfLoaded();
    case 8: return Mdl_SweepForm::InstanceIfLoaded();
    case 9: return Mdl_WallForm::InstanceIfLoaded();
    case 10: return Mdl_RoofForm::InstanceIfLoaded();
    default: return nullptr;
    }
}

// The constant true lets ShowDialogOf open a dialog and report success in one return statement.
template <class F> bool ShowOver(QWidget* owner) {
    F::Instance().Show(owner);
    return true;
}
} // namespace

void Mdl_SetData(int16_t dialogWord) {
    // The refresh is dropped without a message when the word has no dialog or its dialog is not
    // built.
    if (Mdl_ShapeForm* f = LoadedFormOf(dialogWord))
        f->Mdl_SetData();
}

namespace {
// The cases repeat those of LoadedFormOf and must stay in step with them: a kind added here alone
// would open its dialog, but Mdl_SetData would not refresh it.
bool ShowDialogOf(int16_t kind, QWidget* owner) {
    switch (kind) {
    case 0: return ShowOver<Mdl_PolygonForm>(owner);
    case 1: return ShowOver<Mdl_SphereForm>(owner);
    case 2:
    case 99: return ShowOver<Mdl_CubeForm>(owner);
    case 3: return ShowOver<Mdl_CylinderForm>(owner);
    case 4: return ShowOver<Mdl_PoleForm>(owner);
    case 5: return ShowOver<Mdl_RingForm>(owner);
    case 6: return ShowOver<Mdl_RevolveForm>(owner);
    case 7: return ShowOver<Mdl_PullForm>(owner);
    case 8: return ShowOver<Mdl_SweepForm>(owner);
    case 9: return ShowOver<Mdl_WallForm>(owner);
    case 10: return ShowOver<Mdl_RoofForm>(owner);
    default: return false;
    }
}
} // namespace

bool ShowShapeDialog(int16_t kind) {
    return ShowDialogOf(kind, MainWindowForm::InstanceIfLoaded());
}

// The dialog gets no owner window here, while ShowShapeDialog hands over the main window.
bool ShowNewShapeDialog(int16_t kind) {
    return ShowDialogOf(kind, nullptr);
}

} // namespace tessaline::Mdl_Forms

namespace tessaline::MDL_MAIN {

// Where the shape dialogs open, in twips.
struct FormPositionValues {
    struct {
        int32_t left = 1000, top = 2000;
    } g_formPosition;
};

namespace {
FormPositionValues& Position() {
    return Made(Shapes().FormPosition);
}
} // namespace

void ResetFormPosition() {
    // An empty initialiser brings back the member defaults, 1000 and 2000, not zeros.
    Position().g_formPosition = {};
}

void RestoreFormPosition(QWidget& form) {
    // The division is a whole-number one and drops a remainder. A position stored by
    // SaveFormPosition is a whole multiple of TwipsPerPixel, so it comes back to the same pixel.
    form.move(Position().g_formPosition.left / rt::TwipsPerPixel,
              Position().g_formPosition.top / rt::TwipsPerPixel);
}

void SaveFormPosition(QWidget& form) {
    Position().g_formPosition = {form.x() * rt::TwipsPerPixel, form.y() * rt::TwipsPerPixel};
}

} // namespace tessaline::MDL_MAIN

template <>
void tessaline::StateDeleter<tessaline::MDL_MAIN::FormPositionValues>::operator()(
    tessaline::MDL_MAIN::FormPositionValues* p) const {
    // The type is defined in this file, so the delete stands here, where the type is complete.
    delete p;
}
