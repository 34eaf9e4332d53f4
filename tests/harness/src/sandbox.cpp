#include "tltest/sandbox.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace tltest {
namespace {
std::string g_root; // the process's folder, removed at the end
std::string g_dir;  // the current test's folder: the root itself for the first test
int g_renewals = 0; // the number of the last case folder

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

void SetUpSandbox() {
    const char* base = std::getenv("TL_TEST_TMP");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/tltest-XXXXXX";
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot create the test sandbox");
    g_root = tmpl;
    EnterSandbox(g_root);
}

void RenewSandbox() {
    if (g_root.empty()) return;
    EnterSandbox(g_root + "/case-" + std::to_string(++g_renewals));
}

void RemoveEarlierSandboxes() {
    if (g_root.empty() || std::getenv("TL_KEEP_TEST_DIR")) return;
    // What a child of an earlier test still holds open goes with its folder; nothing waits on it.
    std::error_code ec;
    for (int i = 1; i < g_renewals; ++i)
        std::filesystem::remove_all(g_root + "/case-" + std::to_string(i), ec);
}

void TearDownSandbox() {
    if (g_root.empty() || std::getenv("TL_KEEP_TEST_DIR")) return;
    std::error_code ec;
    if (chdir("/") != 0) return;
    std::filesystem::remove_all(g_root, ec);
}

} // namespace tltest
