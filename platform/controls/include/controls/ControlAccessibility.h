// What the owner-drawn controls tell screen readers and other assistive tools. The toolbar's
// buttons and the tab strip's tabs, drawn inside one widget each, show as accessibles of their
// own with their place and name (a button's tip, a tab's caption); the image controls, and the
// toolbars and tab strips themselves, take their tool tip (an image control else the caption it
// draws in place of a missing picture) as their name when they were given none.
#pragma once

namespace controls {

// Installs the interfaces' factory once; the controls' constructors call it.
void InstallControlAccessibility();

} // namespace controls
