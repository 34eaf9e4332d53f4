// Planbase: the floor-plan object database. It keeps the objects of any number of floor plans
// (roots, sites, houses, floors, walls, rooms, ceilings, pillars, beams, stairs, holes, fittings,
// roofs, skylights, parts and application objects) in one process-wide table of typed handles,
// each with a fixed Info record, outlines, element lists, keyed data entries, material slots and
// part names, and offers them through the exported Mdi_ functions (planbase/mdi.h, with their
// ordinals in planbase/ordinals.h). Beside the store it holds the plan geometry the analyses
// build on: geometry utilities, link points and polygon sets, and the build-up plug-in loader.
// A build-up session (planbase/buildup.h) analyses every floor and site of a plan once
// (planbase/analysis/) and hands the analyses to the 3D shape generation object by object.
//
// Callers outside the library use the Mdi_ exports only; the C++ headers below are the store's
// inside for the analyses and the shape generation that live in this library.
#pragma once

#include "planbase/analysis/floor_analysis.h"
#include "planbase/analysis/site_analysis.h"
#include "planbase/buildup.h"
#include "planbase/data_table.h"
#include "planbase/elements.h"
#include "planbase/geometry.h"
#include "planbase/info_records.h"
#include "planbase/link_points.h"
#include "planbase/mdi.h"
#include "planbase/naming.h"
#include "planbase/object_queries.h"
#include "planbase/object_table.h"
#include "planbase/objects.h"
#include "planbase/ordinals.h"
#include "planbase/plugins.h"
#include "planbase/polygon_set.h"
#include "planbase/shape_generation.h"
#include "planbase/types.h"
