#include "picture_files.h"

#include "CDib.h"
#include "messages.h"

#include "kximcnvj/kximcnvj.h"
#include "tlos/atomic_file.h"
#include "tlos/dynlib.h"
#include "tlos/msgbox.h"
#include "tlos/paths.h"

#include <cstdlib>
#include <unistd.h>

namespace rendrix {

namespace {

// The converter's own quality; the suite's other callers ask it for the same.
constexpr int32_t kJpegQuality = 100;

// A unique empty file in the temporary folder, named like the system's temporary names
// (prefix, then a unique part, ".tmp"); "" when none can be made.
std::string MakeTempFile(const char* prefix) {
    std::string name = platform::JoinPath(platform::TempDir(), std::string(prefix) + "XXXXXX.tmp");
    const int fd = ::mkstemps(name.data(), 4);
    if (fd < 0)
        return {};
    ::close(fd);
    return name;
}

// Removes its file when it goes, so no temporary outlives the call.
struct TempFile {
    explicit TempFile(const char* prefix) : path(MakeTempFile(prefix)) {}
    ~TempFile() {
        if (!path.empty())
            ::unlink(path.c_str());
    }
    std::string path;
};

bool Convert(const std::string& bmp, const std::string& jpeg) {
    platform::HMODULE module = platform::LoadLibrary("KXIMCNVJ.dll");
    if (!module)
        return false;
    auto convert = reinterpret_cast<KxiConvertToJpegExFn>(
        platform::GetProcAddressByOrdinal(module, kKxiConvertToJpegExOrdinal));
    const bool ok = convert && convert(bmp.c_str(), jpeg.c_str(), kJpegQuality) != kKxiConvertFailed;
    platform::FreeLibrary(module);
    return ok;
}

} // namespace

bool WritePictureBmp(const CDib& picture, const std::string& path) {
    if (!picture.Header())
        return false;
    return platform::WriteFileAtomic(path, picture.FileBytes());
}

bool WritePictureJpeg(const CDib& picture, const std::string& target) {
    TempFile bmp("$BM");
    TempFile jpeg("$JP");
    if (bmp.path.empty() || jpeg.path.empty() || !WritePictureBmp(picture, bmp.path) ||
        !Convert(bmp.path, jpeg.path))
        return false;
    std::string data;
    std::string error;
    if (!platform::ReadFile(jpeg.path, data) || !platform::WriteFileAtomic(target, data, &error)) {
        platform::ShowMessageBox(error.empty() ? "cannot read " + jpeg.path : error,
                                 platform::MB_OK | platform::MB_ICONSTOP, kAppTitle);
        return false;
    }
    return true;
}

} // namespace rendrix
