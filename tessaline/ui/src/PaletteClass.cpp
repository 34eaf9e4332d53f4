#include "ui/PaletteClass.h"

#include <memory>

namespace tessaline::MainWindow {

namespace {
std::unique_ptr<PaletteClass>& Model() {
    static std::unique_ptr<PaletteClass> model;
    return model;
}
} // namespace

// least form: the model lists no kinds, tabs or files yet. Owner: ui/, the library palettes.
bool CreatePaletteModel() {
    Model() = std::make_unique<PaletteClass>();
    return true;
}

PaletteClass& PaletteModel() {
    if (!Model())
        CreatePaletteModel();
    return *Model();
}

} // namespace tessaline::MainWindow
