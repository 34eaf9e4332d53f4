// The shape object for a shape code, or null for a code outside 0..5.
#pragma once

#include <memory>

#include "md_stairs.h"

namespace stairkit {

std::unique_ptr<mdStairs> MakeStairs(std::int32_t shape, Handle object, const StairsInfo& info);
std::unique_ptr<mdStairs> MakePreviewStairs(std::int32_t shape, const StairsInfo& info,
                                            const PreviewOptions& options);

} // namespace stairkit
