#include "tltest/sandbox.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tltest {
namespace {
std::string g_base;                // where the sandboxes are made
std::vector<std::string> g_made;   // every sandbox of this process, the current one last
std::string g_dir;                 // the current one

// A fresh folder beside the others, as a process of its own would get.
std::string MakeFolder() {
    std::string tmpl = g_base + "/tltest-XXXXXX";
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot create the test sandbox");
    g_made.push_back(tmpl);
    return tmpl;
}

// Makes `dir` the sandbox: its folders, and the environment and current folder pointing there.
void EnterSandbox(const std::string& dir) {
    g_dir = dir;
    namespace fs = std::filesystem;
    for (const char* sub : {"home", "home/.config", "home/.local/share", "home/.cache", "tmp",
                            "runtime", "registry"})
        fs::create_directories(g_dir + "/" + sub);
    fs::permissions(g_dir + "/runtime", fs::perms::owner_all);
    setenv("HOME", (g_dir + "/home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (g_dir + "/home/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (g_dir + "/home/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (g_dir + "/home/.cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (g_dir + "/runtime").c_str(), 1);
    setenv("TMPDIR", (g_dir + "/tmp").c_str(), 1);
    setenv("TL_REGISTRY_DIR", RegistryDir().c_str(), 1);
    // No test reaches the user's session bus, and with it the user's keyring: a test that wants
    // a keyring starts its own. The desktop's name would choose another keyring kind.
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + g_dir + "/runtime/no-session-bus").c_str(),
           1);
    for (const char* desktop : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                "KDE_SESSION_VERSION", "GNOME_DESKTOP_SESSION_ID"})
        unsetenv(desktop);
    if (chdir(g_dir.c_str()) != 0) throw std::runtime_error("cannot enter the test sandbox");
}
} // namespace

const std::string& SandboxDir() { return g_dir; }
std::string RegistryDir() { return g_dir + "/registry"; }

UnwritableRegistry::UnwritableRegistry() {
    const std::string blocker = g_dir + "/registry-blocked";
    if (!std::filesystem::exists(blocker)) std::ofstream(blocker) << "not a folder";
    setenv("TL_REGISTRY_DIR", (blocker + "/registry").c_str(), 1);
}

UnwritableRegistry::~UnwritableRegistry() { setenv("TL_REGISTRY_DIR", RegistryDir().c_str(), 1); }

int RunWithReadOnlyRegistry(const std::string& dir, const std::function<int()>& body) {
    chmod((dir + "/machine.db").c_str(), 0444);
    chmod(dir.c_str(), 0555);
    chmod(g_dir.c_str(), 0711);
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(9);
        setenv("TL_REGISTRY_DIR", dir.c_str(), 1);
        _exit(body());
    }
    int status = 0;
    const bool waited = waitpid(pid, &status, 0) == pid;
    chmod(dir.c_str(), 0755);
    return waited && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void SetUpSandbox() {
    const char* base = std::getenv("TL_TEST_TMP");
    g_base = base && *base ? base : "/tmp";
    EnterSandbox(MakeFolder());
}

void RenewSandbox() {
    if (g_made.empty()) return;
    EnterSandbox(MakeFolder());
}

void TearDownSandbox() {
    if (g_made.empty() || std::getenv("TL_KEEP_TEST_DIR")) return;
    std::error_code ec;
    if (chdir("/") != 0) return;
    // All go at the end only: what a test leaves running for the process (a session bus, a
    // shader cache) may live in the folder of the test that started it.
    for (const std::string& dir : g_made)
        std::filesystem::remove_all(dir, ec);
    g_made.clear();
}

} // namespace tltest
