#include "support.h"

#include <tlos/msgbox.h>
#include <tltest/sandbox.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <linux/landlock.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

// Newer kernels than these headers know the right to truncate (the third version of the ABI).
#ifndef LANDLOCK_ACCESS_FS_TRUNCATE
#define LANDLOCK_ACCESS_FS_TRUNCATE (1ULL << 14)
#endif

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

namespace {

[[noreturn]] void CannotConfine(const char* what) {
    std::fprintf(stderr, "fuzz: cannot confine the process to its sandbox (%s: %s)\n", what,
                 std::strerror(errno));
    std::abort();
}

// Grants `rights` beneath `path` (or on it, when it is a file); a path that does not exist is
// left out.
void Allow(int ruleset, const std::string& path, std::uint64_t rights) {
    const int fd = ::open(path.c_str(), O_PATH | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode))
        rights &= LANDLOCK_ACCESS_FS_EXECUTE | LANDLOCK_ACCESS_FS_WRITE_FILE |
                  LANDLOCK_ACCESS_FS_TRUNCATE;
    landlock_path_beneath_attr rule{};
    rule.allowed_access = rights;
    rule.parent_fd = fd;
    const long r = ::syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0);
    ::close(fd);
    if (r != 0)
        CannotConfine(path.c_str());
}

} // namespace

void ConfineToSandbox(const std::vector<std::string>& args) {
    const long abi =
        ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    if (abi < 1) {
        // A kernel without Landlock cannot hold the requests' paths in: the target stays unrun,
        // and says so, rather than run free. 77 is the skip code the run script reports.
        std::fprintf(stderr, "fuzz: this kernel offers no Landlock (%s); the target does not run "
                             "unconfined, skipped\n",
                     std::strerror(errno));
        std::_Exit(77);
    }
    std::uint64_t write = LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_REMOVE_DIR |
                          LANDLOCK_ACCESS_FS_REMOVE_FILE | LANDLOCK_ACCESS_FS_MAKE_CHAR |
                          LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_REG |
                          LANDLOCK_ACCESS_FS_MAKE_SOCK | LANDLOCK_ACCESS_FS_MAKE_FIFO |
                          LANDLOCK_ACCESS_FS_MAKE_BLOCK | LANDLOCK_ACCESS_FS_MAKE_SYM;
    if (abi >= 2)
        write |= LANDLOCK_ACCESS_FS_REFER;
    if (abi >= 3)
        write |= LANDLOCK_ACCESS_FS_TRUNCATE;
    landlock_ruleset_attr attr{};
    attr.handled_access_fs = write | LANDLOCK_ACCESS_FS_EXECUTE;
    const int ruleset = static_cast<int>(
        ::syscall(SYS_landlock_create_ruleset, &attr, sizeof attr, 0));
    if (ruleset < 0)
        CannotConfine("ruleset");
    Allow(ruleset, tltest::SandboxDir(), write);
    Allow(ruleset, "/dev/null", write);
    // The fuzzer's own folders: the corpus it adds to, where it keeps what it found.
    for (const std::string& arg : args) {
        std::string path = arg;
        if (arg.rfind('-', 0) == 0) {
            const auto eq = arg.find('=');
            if (eq == std::string::npos)
                continue;
            path = arg.substr(eq + 1);
            if (!std::filesystem::is_directory(path))
                path = std::filesystem::path(path).parent_path().string();
        }
        if (!path.empty() && std::filesystem::is_directory(path))
            Allow(ruleset, path, write);
    }
    // A crash report names its lines through the symbolizer (and the loader that starts it).
    for (const char* program : {static_cast<const char*>(std::getenv("ASAN_SYMBOLIZER_PATH")),
                                "/usr/bin/llvm-symbolizer", "/usr/lib/llvm-14/bin/llvm-symbolizer",
                                "/lib64/ld-linux-x86-64.so.2"})
        if (program && *program)
            Allow(ruleset, program, LANDLOCK_ACCESS_FS_EXECUTE);
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        CannotConfine("no_new_privs");
    if (::syscall(SYS_landlock_restrict_self, ruleset, 0) != 0)
        CannotConfine("restrict");
    ::close(ruleset);
    // The proof: beside the sandbox nothing can be made any more.
    const std::string beside = std::filesystem::path(tltest::SandboxDir()).parent_path().string() +
                               "/.tlfuzz-confined-" + std::to_string(::getpid());
    const int fd = ::open(beside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        ::unlink(beside.c_str());
        errno = EPERM;
        CannotConfine("a file beside the sandbox could still be made");
    }
}

} // namespace tlfuzz
