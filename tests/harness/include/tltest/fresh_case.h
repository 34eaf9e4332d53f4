// A test binary run whole gives each test what a process of its own gives it under ctest.
#pragma once

namespace tltest {

// Every test after the first starts with the environment the test program started with and a
// fresh sandbox (RenewSandbox): no file, registry value or variable of an earlier test reaches
// it. State a test leaves inside the program is the program's to reset.
void InstallFreshSandboxPerTest();

} // namespace tltest
