// polyplug_model: the drawing model of the polygon plug-in. Primitives (polylines, polygons,
// groups) live in a primitive list with their selection and undo generations; the list picks,
// snaps, edits and draws them through the view's mapping onto a QPainter, and every class
// reads and writes its archive record byte for byte through the class library's serializer.
// Beside them: layers, the grid, the view's mapping and snap store, the application services
// the model relies on, and the shared snapping, colour, format, registry and shell utilities.
#pragma once

#include "polyplug/app.h"
#include "polyplug/attr_disp.h"
#include "polyplug/ceiling.h"
#include "polyplug/clipboard.h"
#include "polyplug/color.h"
#include "polyplug/data.h"
#include "polyplug/dimension.h"
#include "polyplug/door.h"
#include "polyplug/errors.h"
#include "polyplug/floor.h"
#include "polyplug/geometry.h"
#include "polyplug/grid.h"
#include "polyplug/group.h"
#include "polyplug/kinds.h"
#include "polyplug/layer.h"
#include "polyplug/lights.h"
#include "polyplug/line_style.h"
#include "polyplug/mode.h"
#include "polyplug/part.h"
#include "polyplug/part_master.h"
#include "polyplug/pillar.h"
#include "polyplug/polygon.h"
#include "polyplug/polyline.h"
#include "polyplug/primitive.h"
#include "polyplug/primitive_list.h"
#include "polyplug/raster.h"
#include "polyplug/registry_utils.h"
#include "polyplug/shell_utils.h"
#include "polyplug/text.h"
#include "polyplug/utilities.h"
#include "polyplug/viewport.h"
#include "polyplug/wall.h"
