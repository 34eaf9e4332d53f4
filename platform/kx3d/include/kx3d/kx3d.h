/* kx3d: the suite's 3D engine behind the Kxi_* interface.
 *
 * The engine holds the scene (part tree, models and shapes, colours and textures, lights, undo
 * journal, buffers) and hands callers only integer ids: parts, models, colours, textures and
 * lights keep their ids across deletes and undo. Results are 0 or more on success, negative on
 * failure unless a function says otherwise. Every length crosses the interface in the display
 * unit of Kxi_SetUnit and is kept in millimetres. Text crosses as UTF-8; out-texts are
 * NUL-terminated and cut to KX_TEXT_CAPACITY bytes unless a function names another size.
 * Offsets are position, rotation (degrees about x, y, z) and size; their matrix is
 * Scale x RotX x RotY x RotZ x Translate on row vectors, and a child's world matrix is its own
 * times its parent's. The engine runs on one thread and shows no user interface. */
#pragma once

#include "kx3d_types.h"

#include "kx3d_draw.h"
#include "kx3d_files.h"
#include "kx3d_lights.h"
#include "kx3d_materials.h"
#include "kx3d_motions.h"
#include "kx3d_parts.h"
#include "kx3d_picking.h"
#include "kx3d_session.h"
#include "kx3d_shapes.h"
#include "kx3d_suite.h"
#include "kx3d_undo.h"
#include "kx3d_views.h"
#include "kx3d_walk.h"
