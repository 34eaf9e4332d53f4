// The naming dialog of a walk path just recorded: a registered name becomes the name of the
// path's first key; a cancel deletes the path.
#pragma once

namespace tessaline::Viw_WalkNameForm {

// "軌跡名称", modal; true when the path was registered under the name typed ("登録" waits for
// one); a cancel or a close from the title bar deletes the recorded path.
bool showViewWalkNameForm();

} // namespace tessaline::Viw_WalkNameForm
