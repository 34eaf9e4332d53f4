// tlplatform: what the Qt programs of the suite share at run time.
//
// - rt:: the runtime's semantics: errors with their numbers and the pending error (rt_error.h),
//   number and truth conversions (rt_convert.h), Format (rt_format.h), 1-based strings
//   (rt_string.h), error traps and the last-resort dispatch net (rt_trap.h), message boxes
//   and the end of the process (rt_msgbox.h), the application object (Application.h).
// - Forms and controls: the forms life cycle (Form.h), control arrays, timers, picture boxes,
//   menu items and input adapters.
// - The seams tests answer: message boxes, modal dialogs (RunModal.h), common dialogs
//   (CommonDialogs.h), pop-up menus (PopupMenu.h), process end.
// A shared library, so every program and library of a process sees one copy of each seam.
// This header gathers the rt:: helpers.
#pragma once

#include "qtforms/rt_convert.h"
#include "qtforms/rt_error.h"
#include "qtforms/rt_format.h"
#include "qtforms/rt_msgbox.h"
#include "qtforms/rt_string.h"
#include "qtforms/rt_trap.h"
