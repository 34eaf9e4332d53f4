// What every fuzz target shares: a sandbox of its own, quiet message boxes, and the input as a
// file for the readers that take a path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tlfuzz {

// Once per process: HOME, TMPDIR, the registry and the current folder in a fresh folder that is
// removed at exit, and every message box answered with its default button.
void Start();

// Writes the input to `name` in the sandbox and returns its path.
std::string AsFile(const std::uint8_t* data, std::size_t size, const std::string& name);

// The input as a string, for the readers that take their bytes in memory.
inline std::string Bytes(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// For a target whose inputs name paths the program writes or programs it starts: from here on
// the process may create, change or remove files only inside its sandbox and the folders the
// fuzzer was given on its command line (`args`: its corpus, its artifacts), and may start no
// program but the symbolizer of a crash report. Aborts where the kernel cannot confine it.
void ConfineToSandbox(const std::vector<std::string>& args);

} // namespace tlfuzz
