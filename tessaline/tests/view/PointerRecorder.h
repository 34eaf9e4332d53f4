// The pane pointers a tool asks for, recorded while the panes' own tools take the events.
#pragma once

#include "view/MainWindow_mouse.h"

#include <QStringList>

namespace tessaline::testing {

struct PointerRecorder : view::PaneTools {
    PointerRecorder() : real(&view::Tools()) { view::SetPaneTools(this); }
    ~PointerRecorder() override { view::SetPaneTools(nullptr); }
    PointerRecorder(const PointerRecorder&) = delete;
    PointerRecorder& operator=(const PointerRecorder&) = delete;

    bool TakeEvent(view::PanePhase phase, int16_t pane, int16_t button, int16_t shift, float x,
                   float y) override {
        return real->TakeEvent(phase, pane, button, shift, x, y);
    }
    void SetPaneCursor(const QString& file) override { files << file; }

    view::PaneTools* real;
    QStringList files;
};

} // namespace tessaline::testing
