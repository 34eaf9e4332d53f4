#include "tlos/sound.h"

#include "tlos/paths.h"
#include "tlos/process.h"

namespace platform {

bool PlaySoundAsync(const std::string& path) {
    if (path.empty() || !FileExists(path))
        return false;
    // "--" keeps a file name that starts with "-" from reading as an option.
    return StartDetached(kSoundPlayer, {kSoundPlayer, "-q", "--", path});
}

} // namespace platform
