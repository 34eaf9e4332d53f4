// The current selection is kept with the ui folder, the lowest that shows it (the status bar,
// the floor tabs, the command mode); the folders above reach it by this name as well, with the
// vector arithmetic their selection code works with.
#pragma once

#include "ui/CurrentSelection.h"
#include "view/QW_UTIL_vectors.h"
