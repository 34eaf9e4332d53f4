#include "support.h"

#include <tlos/msgbox.h>
#include <tltest/sandbox.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace tlfuzz {

void Start() {
    static bool started = false;
    if (started)
        return;
    started = true;
    tltest::SetUpSandbox();
    std::atexit(tltest::TearDownSandbox);
    // A reader that warns about a bad file must not wait for a person, nor fill the log.
    static auto quiet = std::make_unique<platform::ScopedMessageBoxResponder>(
        [](const platform::MessageBoxRequest& r) {
            return platform::DefaultButtonResult(r.style);
        });
}

std::string AsFile(const std::uint8_t* data, std::size_t size, const std::string& name) {
    // A plain write: the atomic one syncs to disk, which would cost most of each run.
    const std::string path = tltest::SandboxDir() + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    const bool written = f && (size == 0 || std::fwrite(data, 1, size, f) == size);
    if (!f || std::fclose(f) != 0 || !written)
        throw std::runtime_error("cannot write the input file " + path);
    return path;
}

} // namespace tlfuzz
