// The naming dialog of a walk path just recorded: a registered name becomes the name of the
// path's first key; a cancel deletes the path.
#pragma once

namespace tessaline::Viw_WalkNameForm {

// Modal; true when the path was registered under a name.
// least form: asks for the name only, without the list of existing paths. Owner: view/viewpoints,
// the walk path naming and deletion dialog.
bool showViewWalkNameForm();

} // namespace tessaline::Viw_WalkNameForm
