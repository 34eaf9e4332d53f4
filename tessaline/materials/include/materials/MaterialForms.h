// What the material dialogs do alike around their modal runs.
#pragma once

namespace tessaline::MaterialForms {
// The parts-level tree window, while it is open, leaves the topmost band so that a dialog can
// come above it, and goes back when the dialog unloads.
void LowerTreeWindow();
void RaiseTreeWindow();
} // namespace tessaline::MaterialForms
