// The 3D text plug-in's settings file, read and written back.
#include "support.h"

#include <glyphplug/GlyphBuild.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tlfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = tlfuzz::AsFile(data, size, "input.qwp");
    glyphplug::GlyphSettings s;
    if (glyphplug::ReadSettings(path, s))
        glyphplug::WriteSettings(path, s);
    return 0;
}
