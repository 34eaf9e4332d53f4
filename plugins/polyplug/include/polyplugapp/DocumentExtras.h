// The model objects that travel with the drawing in the parameter file besides the drawing
// list and the layers: the 3D viewpoints and lights, the part-master table and the underlay.
#pragma once

namespace polyplug::app {

struct DocumentExtras {};

} // namespace polyplug::app
