/*
 * Runs the full-screen output as a wizard: display page, stereoscopic page when 3D is chosen, then
 * the output itself. The choices live outside the loop, so going back a page keeps them for the
 * next round. Cancelling a page, or any output result other than 2, ends it.
 */
#include "fullscreen/FullScreenOutput.h"

#include "fullscreen/DispModeSetting3D.h"
#include "fullscreen/DispModeSettingDlg.h"
#include "fullscreen/DisplaySelectForm.h"
#include "parts/PRT_ALOC.h"
#include "shell/MainWindowForm.h"

#include <qtforms/Form.h>

namespace tessaline::MainWindow {

void RunFullScreenOutput() {
    PRT_ALOC::ClearSelection();
    QWidget* main = MainWindowForm::InstanceIfLoaded();
    QString name;
    int32_t top = 0, left = 0, bottom = 0, right = 0;
    bool threeD = false;
    int16_t operation = 0;
    int32_t stereo = 0, parallax = 0, depth = 0, pathIndex = 0;
    bool displayPage = true;
    for (;;) {
        // Skipped when stepping back from 3D output, which returns to the stereoscopic page with
        // the display choice unchanged.
        if (displayPage &&
            !DisplaySelectForm::Execute(main, name, top, left, bottom, right, threeD, operation))
            return;
        if (threeD) {
            const int32_t r = DispModeSetting3D::Execute(main, parallax, depth);
            if (r == 0)
                return;
            // 2 means back: the next round starts at the display page.
            if (r == 2) {
                displayPage = true;
                continue;
            }
            // A mode outside the three keeps the one of the round before.
            const int32_t mode = DispModeSetting3D::Instance().StereoscopeMode();
            if (mode >= 0 && mode <= 2)
                stereo = mode;
        } else {
            stereo = 0;
        }
        // A new form each round, so every setting is passed again and the path index is read back
        // below.
        auto* run = NewForm<DispModeSettingDlg>();
        run->SetOperation(operation == 0 ? 0 : 1);
        run->SetFullScreen(false);
        run->SetStereogram(stereo);
        run->SetHrizontalCompression(true);
        run->SetParallax(parallax);
        run->Setdepth(depth);
        run->SetPathIndex(pathIndex);
        if (main)
            main->hide();
        // Order here is left, top, right, bottom, unlike DisplaySelectForm::Execute.
        const int32_t result = run->Execute(nullptr, left, top, right, bottom);
        if (main)
            main->show();
        pathIndex = run->PathIndex();
        if (result != 2)
            return;
        // Back: the stereoscopic page with the 3D mode, else the display page.
        displayPage = !threeD;
    }
}

} // namespace tessaline::MainWindow
