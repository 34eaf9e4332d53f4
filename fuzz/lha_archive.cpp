// LHA archives: checked, then expanded into a fresh folder, as a downloaded package is.
#include "support.h"

#include <tlos/paths.h>
#include <tltest/sandbox.h>
#include <unlha32/unlha32.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tlfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string archive = tlfuzz::AsFile(data, size, "input.lzh");
    const std::string dest = platform::JoinPath(tltest::SandboxDir(), "out");
    platform::RemoveAll(dest);
    platform::MakeDirs(dest);
    UnlhaCheckArchive(archive.c_str(), 2);
    char out[256];
    const std::string line = "e -n -y \"" + archive + "\" \"" + dest + "\\\" *.*";
    Unlha(nullptr, line.c_str(), out, sizeof out);
    return 0;
}
