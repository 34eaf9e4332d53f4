#include "shell/qw_main/far_objects.h"

namespace tessaline::QW_MAIN {
// least form: nothing is measured or deleted. Owner: shell/, the model checks before a save.
bool DeleteFarObjects() { return false; }
} // namespace tessaline::QW_MAIN
