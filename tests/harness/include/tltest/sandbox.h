// The per-process test sandbox set up by the test mains.
#pragma once

#include <string>

namespace tltest {

// The temporary folder this test process runs in (also HOME and the current folder).
const std::string& SandboxDir();
// The registry folder of this test process (the TL_REGISTRY_DIR redirect).
std::string RegistryDir();
// Sets HOME, XDG_*, TMPDIR and TL_REGISTRY_DIR to a fresh folder and changes into it. Called by
// the mains before anything else runs.
void SetUpSandbox();
// Moves the process into a fresh sandbox beside the first, as the next test process would
// start: HOME, XDG_*, TMPDIR, TL_REGISTRY_DIR and the current folder point there.
void RenewSandbox();
// While it lives, the registry sits below a plain file, so that no key can be made or opened:
// the path a program takes when its settings cannot be written.
class UnwritableRegistry {
public:
    UnwritableRegistry();
    ~UnwritableRegistry();
    UnwritableRegistry(const UnwritableRegistry&) = delete;
    UnwritableRegistry& operator=(const UnwritableRegistry&) = delete;
};
// Removes every sandbox of the process unless TL_KEEP_TEST_DIR is set.
void TearDownSandbox();

} // namespace tltest
