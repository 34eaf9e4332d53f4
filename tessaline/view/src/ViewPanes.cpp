#include "view/ViewPanes.h"

#include "shell/MainWindowForm.h"
#include "view/ViewState.h"

#include <qtforms/PictureBox.h>

#include <QPointer>

namespace tessaline::view {

// The panes attached and the host that answers for the window.
struct AttachedPaneValues {
    std::array<QPointer<PictureBox>, kPaneCount> panes;
    ViewHost* host = nullptr;
};

namespace {
AttachedPaneValues& PaneState() {
    return Made(View().AttachedPanes);
}
} // namespace

ViewHost& Host() {
    static ViewHost idle;
    return PaneState().host ? *PaneState().host : idle;
}

void SetViewHost(ViewHost* host) {
    PaneState().host = host;
}

void SetViewPanes(const std::array<PictureBox*, kPaneCount>& panes) {
    for (int i = 0; i < kPaneCount; ++i)
        PaneState().panes[i] = panes[i];
}

PictureBox* Pane(int16_t pane) {
    if (pane < 0 || pane >= kPaneCount)
        return nullptr;
    if (PictureBox* installed = PaneState().panes[pane].data())
        return installed;
    // Without installed panes, those of the main window once it is loaded.
    MainWindowForm* window = MainWindowForm::InstanceIfLoaded();
    if (window && window->DrawAreaPicture.Exists(pane))
        return &window->DrawAreaPicture(pane);
    return nullptr;
}

bool PaneVisible(int16_t pane) {
    const PictureBox* box = Pane(pane);
    return box && !box->isHidden();
}

void SetPaneVisible(int16_t pane, bool visible) {
    if (PictureBox* box = Pane(pane))
        box->setVisible(visible);
}

void ClearVisiblePanes() {
    for (int16_t pane = 0; pane < kPaneCount; ++pane)
        if (PaneVisible(pane))
            Pane(pane)->Cls();
}

int32_t PaneWidth(int16_t pane) {
    const PictureBox* box = Pane(pane);
    return box ? box->width() : 0;
}

int32_t PaneHeight(int16_t pane) {
    const PictureBox* box = Pane(pane);
    return box ? box->height() : 0;
}

int32_t PaneWindowHandle(int16_t pane) {
    // The engine draws in process into the pane's image, so the pane number names the window:
    // 1 to 4, never 0, which means "no window" to the engine.
    return Pane(pane) ? pane + 1 : 0;
}

} // namespace tessaline::view

template <>
void tessaline::StateDeleter<tessaline::view::AttachedPaneValues>::operator()(
    tessaline::view::AttachedPaneValues* p) const {
    delete p;
}
