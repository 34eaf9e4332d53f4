// The texture settings dialog of the selected shape (`CurrentSelection`'s shape model and
// number): file, mapping method, direction, repeats.
#pragma once

namespace tessaline::Tex_MainProForm {
// Shows the dialog modally.
// least form: no texture dialog yet, nothing is shown. Owner: materials/, the material dialogs.
void ShowModal();
} // namespace tessaline::Tex_MainProForm
