// The link files of the selected part: files that a click on the part opens.
#pragma once

namespace tessaline::Run_ObjectRelSetForm {
// Shows the dialog modally.
// least form: no link-file dialog yet, nothing is shown. Owner: animation/, the link files.
void ShowModal();
} // namespace tessaline::Run_ObjectRelSetForm
