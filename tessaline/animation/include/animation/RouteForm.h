// The motion propagation routes of the selected part: the parts whose motions its own starts.
#pragma once

namespace tessaline::RouteForm {
// Shows the dialog modally.
// least form: no route dialog yet, nothing is shown. Owner: animation/, the motion routes.
void ShowModal();
} // namespace tessaline::RouteForm
