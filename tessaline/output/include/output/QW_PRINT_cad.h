// QW_PRINT: the CAD export settings record the CAD file dialog edits (defaults, kept under
// Environment between runs) and the plan or elevation written as a 2D DXF drawing.
#pragma once

#include "output/QW_PRINT_ortho.h"

#include <dodizod/dodizod.h>
#include <hostkit/HostkitWire.h>

#include <QString>

#include <cstdint>

namespace tessaline::QW_PRINT {

using CAD2DSettings = dodizod::CAD2DFileSettings;

// The defaults: empty file names, targets 15 (4111 and dimension lines on when the floor plan
// sent dimension data), DXF in millimetres at scale 1, no layer naming. 0.
int32_t InitCAD2DSettings(CAD2DSettings& settings);
// Reads the values that exist under Environment; the DXF-only values only while DXF is on. 0.
int32_t LoadCAD2DSettings(CAD2DSettings& settings);
// Writes targets, the dimension switch and the DXF switch, and the DXF-only values while it is
// on. 0.
int32_t SaveCAD2DSettings(const CAD2DSettings& settings);
// The DXF writer's scale factor of a scale unit (0 m, 1 mm, 2 inch, 3 feet; 1.0 otherwise).
float CAD2DScaleFactor(int32_t scaleUnit, bool dxf);
// The DXF writer's options for the record, before any dimension lines are attached: size 24,
// 1 for JW_CAD, the layer naming while DXF is on, segments only, the drawing's millimetres per
// file unit (the unit's factor inverted), 1.
WireDxfOptions CAD2DDxfOptions(const CAD2DSettings& settings);
// What the user is told when ExportCAD2D answered `code` (not 0) for `path`.
QString CAD2DFailureText(int32_t code, const QString& path);
// Writes the plan (kind 0) or an elevation (1 east, 2 west, 3 south, 4 north) of `part` and
// `layer` to `path` (the record's first file name when empty); 0 or the drawing's code.
int32_t ExportCAD2D(const QString& path, int32_t part, int32_t layer, int32_t viewKind,
                    const CAD2DSettings& settings);

} // namespace tessaline::QW_PRINT
