/*
 * Picks the stairs class for a shape code and hands the new object to the caller as a unique_ptr.
 * Both entry points go through one switch, so a stored object and a preview of the same code get
 * the same class.
 */
#include "shapes.h"

#include "ko_sign_stairs.h"
#include "l_sign_stairs.h"
#include "s_sign_stairs.h"
#include "straight_land_stairs.h"
#include "straight_stairs.h"
#include "u_sign_stairs.h"

namespace stairkit {

namespace {
// The arguments pass through unchanged, so every class listed needs both constructors: (object,
// info) and (info, options).
template <typename... Args>
std::unique_ptr<mdStairs> Make(std::int32_t shape, const Args&... args) {
    switch (shape) {
    case 0:
        return std::make_unique<mdStraightStairs>(args...);
    case 1:
        return std::make_unique<mdStraightLandStairs>(args...);
    case 2:
        return std::make_unique<mdLSignStairs>(args...);
    case 3:
        return std::make_unique<mdUSignStairs>(args...);
    case 4:
        return std::make_unique<mdKOSignStairs>(args...);
    case 5:
        return std::make_unique<mdSSignStairs>(args...);
    default:
        return nullptr;
    }
}
} // namespace

std::unique_ptr<mdStairs> MakeStairs(std::int32_t shape, Handle object, const StairsInfo& info) {
    return Make(shape, object, info);
}

std::unique_ptr<mdStairs> MakePreviewStairs(std::int32_t shape, const StairsInfo& info,
                                            const PreviewOptions& options) {
    return Make(shape, info, options);
}

} // namespace stairkit
