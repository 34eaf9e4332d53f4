// The per-process test sandbox set up by the test mains.
#pragma once

#include <functional>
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
// Runs body in a child process as a user who may not write the registry folder dir (an installed
// suite's machine-wide file as a plain user meets it: the folder and its machine file are made
// read-only, and a root process switches to nobody), with TL_REGISTRY_DIR pointing at dir. The
// child's exit code: body's answer, 9 when it could not switch user; -1 when it did not exit.
int RunWithReadOnlyRegistry(const std::string& dir, const std::function<int()>& body);
// Removes every sandbox of the process unless TL_KEEP_TEST_DIR is set.
void TearDownSandbox();

} // namespace tltest
