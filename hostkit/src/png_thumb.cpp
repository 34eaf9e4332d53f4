// The PNG picture behind a model file: the PNG bytes, then int32 tag, int32 length (PNG bytes
// plus these 12) and "PNG\0" at the very end. The engine's reader ignores what follows its body.
#include "files.h"

#include <hostkit/Hostkit.h>

#include <cstring>
#include <fstream>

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
        // Only the trailer and the picture before it are read: the palette extracts the pictures
        // of every model it shows, and a model is many times its picture.
        std::ifstream model(modelPath ? modelPath : "", std::ios::binary | std::ios::ate);
        if (!modelPath || !model)
            return -1;
        const std::streamoff size = model.tellg();
        char end[8];
        if (size < 8 || !model.seekg(size - 8) || !model.read(end, 8) ||
            std::memcmp(end + 4, "PNG", 3) != 0)
            return 0;
        int32_t length = 0;
        std::memcpy(&length, end, 4);
        // A length below the trailer or past the file start is no picture of ours.
        if (length < (int32_t)kTrailer || (std::streamoff)length > size)
            return 0;
        const size_t n = (size_t)length - kTrailer;
        std::string picture(n + 4, '\0');
        if (!model.seekg(size - length) || !model.read(picture.data(), (std::streamsize)(n + 4)))
            return 0;
        if (tag) {
            *tag = 0;
            std::memcpy(tag, picture.data() + n, 4);
        }
        if (!pngPath)
            return 0;
        picture.resize(n);
        // The picture file is the caller's scratch copy, read at once and written again for the
        // next model: written in place, without the flush to disk a kept file is given.
        return hostkit::WriteScratchFile(pngPath, picture) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}
