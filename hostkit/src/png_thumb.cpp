// The PNG picture behind a model file: the PNG bytes, then int32 tag, int32 length (PNG bytes
// plus these 12) and "PNG\0" at the very end. The engine's reader ignores what follows its body.
#include "files.h"

#include <hostkit/Hostkit.h>

#include <cstring>

namespace {
constexpr size_t kTrailer = 12;
}

int32_t HKIT_SetPNGThumbImage(const char* modelPath, const char* pngPath, int32_t tag) {
    try {
        if (!modelPath || !pngPath)
            return 0;
        std::string png, model;
        if (!hostkit::ReadWholeFile(pngPath, png) || png.empty() || png.size() > INT32_MAX - 12)
            return 0;
        hostkit::ReadWholeFile(modelPath, model); // a missing model file is created
        const int32_t length = (int32_t)(png.size() + kTrailer);
        model += png;
        model.append(reinterpret_cast<const char*>(&tag), 4);
        model.append(reinterpret_cast<const char*>(&length), 4);
        model.append("PNG\0", 4);
        return hostkit::WriteWholeFile(modelPath, model) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

int32_t HKIT_GetPNGThumbImage(const char* modelPath, const char* pngPath, int32_t* tag) {
    try {
        std::string model;
        if (!modelPath || !hostkit::ReadWholeFile(modelPath, model))
            return -1;
        if (model.size() < 8 || model.compare(model.size() - 4, 3, "PNG") != 0)
            return 0;
        int32_t length = 0;
        std::memcpy(&length, model.data() + model.size() - 8, 4);
        // A length below the trailer or past the file start is no picture of ours.
        if (length < (int32_t)kTrailer || (size_t)length > model.size())
            return 0;
        const size_t start = model.size() - (size_t)length;
        const size_t n = (size_t)length - kTrailer;
        if (tag) {
            *tag = 0;
            std::memcpy(tag, model.data() + start + n, 4);
        }
        if (!pngPath)
            return 0;
        return hostkit::WriteWholeFile(pngPath, std::string_view(model).substr(start, n)) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}
