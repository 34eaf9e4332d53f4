// The sensor dialog of the current level part: boxes that start, show or hide parts when the
// eye walks into them.
#pragma once

namespace tessaline::SensorDefineForm {
// Shows the dialog modeless over the main window.
// least form: no sensor dialog yet, nothing is shown. Owner: animation/, the sensors.
void Show();
} // namespace tessaline::SensorDefineForm
