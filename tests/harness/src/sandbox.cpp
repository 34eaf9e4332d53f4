#include "tltest/sandbox.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace tltest {
namespace {
std::string g_dir;
}

const std::string& SandboxDir() { return g_dir; }
std::string RegistryDir() { return g_dir + "/registry"; }

void SetUpSandbox() {
    const char* base = std::getenv("TL_TEST_TMP");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/tltest-XXXXXX";
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot create the test sandbox");
    g_dir = tmpl;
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

void TearDownSandbox() {
    if (g_dir.empty() || std::getenv("TL_KEEP_TEST_DIR")) return;
    std::error_code ec;
    if (chdir("/") != 0) return;
    std::filesystem::remove_all(g_dir, ec);
}

} // namespace tltest
