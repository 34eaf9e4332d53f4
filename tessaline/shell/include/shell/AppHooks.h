// The base's one way up. The base (tl_core) links without the features (tl_features) and the
// start-up (tl_app) above it; what it must have done by a higher layer goes through this table of
// function pointers, which the start-up fills before any window exists. The form's own events
// land here too: the form belongs to the base, what happens on its load, resize and quit to the
// start-up. Each entry keeps the name of the procedure it reaches. What a feature asks of a
// higher feature or of the start-up is not here but in a small table the lowest folder that asks
// owns and the higher folder fills (ui/FeatureSteps.h, parts/PartServices.h,
// view/ViewRequests.h, lighting/LightingRequests.h, channel/ChannelRequests.h,
// documents/StartupRequests.h and the others beside them).
#pragma once

#include "shell/PaletteKind.h"

#include <kx3d/kx3d_types.h>

#include <QString>

class QWidget;

#include <cstdint>

namespace tessaline {

class MainWindowForm;
namespace MainWindow {
struct DragFile;
}

struct AppHooks {
    // The form's events, in the order a run meets them.
    void (*FormInitialize)(MainWindowForm&) = nullptr;
    // The designed controls and the panes under a form whose own controls exist.
    void (*FormCreateControls)(MainWindowForm&) = nullptr;
    void (*FormLoad)(MainWindowForm&) = nullptr;
    void (*FormActivate)(MainWindowForm&) = nullptr;
    void (*FormResize)(MainWindowForm&) = nullptr;
    void (*FormQueryUnload)(MainWindowForm&, int16_t& Cancel, int16_t UnloadMode) = nullptr;
    void (*FormUnload)(MainWindowForm&, int16_t& Cancel) = nullptr;

    // What the base asks of the features.
    // CommandForm::GetActive: the menu program's channel holds the window.
    bool (*ChannelActive)() = nullptr;
    // The selection and the shape selection cleared (the undo front end after a step back).
    void (*ResetSelection)() = nullptr;
    // MainWindow::DrawPaletteItems: the palette's pictures drawn again (the frame's answer to
    // the palette's redraw message).
    void (*DrawPaletteItems)() = nullptr;
    // QW_UICTL::SetStatusMessage.
    void (*SetStatusMessage)(const QString& text) = nullptr;
    // MainWindow::ClosePropWindow: the palette item's property window closed.
    void (*ClosePropWindow)() = nullptr;
    // WizListForm::GetWizardPartsIndex: the part of a wizard list position, -1 for none.
    int32_t (*GetWizardPartsIndex)(int32_t position) = nullptr;

    // What the savers of the base ask of the materials folder: the perspective's background
    // set aside while the model is written (Bak_Image::SuspendBackImage and ResumeBackImage).
    void (*SuspendBackImage)() = nullptr;
    void (*ResumeBackImage)() = nullptr;
};

// The table; filled once at start by the start-up.
AppHooks& Hooks();

} // namespace tessaline
