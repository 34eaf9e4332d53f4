// The tool windows closed before a rendering, in the order they are closed.
#include "documents/MainWindow_outside.h"

#include "animation/ScheduleForm.h"
#include "animation/SensorDefineForm.h"
#include "channel/CommandForm.h"
#include "documents/MaterialRequests.h"
#include "lighting/Lit_MainForm2.h"
#include "parts/Lev_WindowForm.h"
#include "parts/Prt_AllocateForm.h"
#include "parts/Viw_EasyForm.h"
#include "shapes/Mdl_ArchForms.h"
#include "shapes/Mdl_OutlineForms.h"
#include "shapes/Mdl_PoleForm.h"
#include "shapes/Mdl_PolygonForm.h"
#include "shapes/Mdl_RouteForm.h"
#include "shapes/Mdl_RoundForms.h"
#include "shapes/Mdl_ShapeForm.h"
#include "viewpoints/Viw_NumericForm.h"

#include <qtforms/Form.h>

#include <functional>

namespace tessaline::QW_MAIN {

namespace {

// The order matters: the null test guards the two calls after it, as InstanceIfLoaded may give no
// form. A loaded but hidden form is left as it is.
template <class F> bool Shown(F* f) {
    return f && CommandForm::IsLoaded(f) && f->isVisible();
}
// The form is looked up when the closer runs, not when it is made, so the lasting table below
// holds no form pointers that could go stale.
template <class F> std::function<void()> Member() {
    return [] {
        if (F* f = F::InstanceIfLoaded(); Shown(f))
            f->CloseWindow();
    };
}
// For forms whose CloseWindow is static and is called on the class; a non-static one would not
// compile here and needs Member.
template <class F> std::function<void()> Static() {
    return [] {
        if (Shown(F::InstanceIfLoaded()))
            F::CloseWindow();
    };
}
// The file browser, a window of a folder above this one: found by name, closed through the
// materials folder with its own CloseWindow.
std::function<void()> FileBrowser() {
    return [] {
        FormBase* f = Forms::Find(QStringLiteral("FileSelectForm"));
        // The table entry is tested as well, so with no closer set the browser simply stays open.
        if (f && Shown(f->Widget()) && documents::MaterialRequestsTable().CloseFileSelectForm)
            documents::MaterialRequestsTable().CloseFileSelectForm();
    };
}

} // namespace

void CloseToolWindows() {
    // Built at the first call and reused. The closers run from first to last, row by row, so an
    // entry's place here decides when its window closes.
    static const std::function<void()> kTools[] = {
        FileBrowser(),                  Static<Lev_WindowForm>(),
        Member<Lit_MainForm2>(),        Member<Mdl_CubeForm>(),
        Member<Mdl_CylinderForm>(),     Member<Mdl_PoleForm>(),
        Member<Mdl_PolygonForm>(),      Member<Mdl_PullForm>(),
        Member<Mdl_RevolveForm>(),      Member<Mdl_RingForm>(),
        Member<Mdl_RoofForm>(),         Member<Mdl_RouteForm>(),
        Member<Mdl_SphereForm>(),       Member<Mdl_SweepForm>(),
        Member<Mdl_WallForm>(),         Static<Prt_AllocateForm>(),
        Static<ScheduleForm>(),         Static<SensorDefineForm>(),
        Static<Viw_EasyForm>(),         Member<Viw_NumericForm>(),
    };
    for (const auto& close : kTools)
        close();
}

} // namespace tessaline::QW_MAIN
