// QW_PRINT: the plan and elevations as line drawings in the board program's metafile format.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::QW_PRINT {

// The 32-byte output settings of the line-drawing writer.
struct BoardDrawingSettings {
    int32_t Size = 32;
    int32_t BoardHeader = 0;
    int32_t Reserved[4] = {};
    int32_t Resolution = 96;
    float Scale = 0.01f;
};

// Writes the drawing of `kind` (0 plan, 1-4 the east, west, south and north elevations) of the
// part and layer (0 and 0 the whole model) to `path`; 0 when written.
// The same as WriteViewToFile with the first flag as the drawing's option bit 1, then the
// dimension lines and lines only.
int32_t WriteBoardDrawing(const QString& path, int32_t part, int32_t layer, int32_t kind,
                          int32_t flags, bool first, bool dimensions, bool third,
                          const BoardDrawingSettings& settings);

} // namespace tessaline::QW_PRINT
