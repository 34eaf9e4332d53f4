// The registry's files under damage, concurrent change and other local users: damaged files are
// moved aside and reported, listings follow every change, and the user's files stay private.
#include "tlos/registry.h"
#include "tltest/responders.h"
#include "tltest/sandbox.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Points the registry at a folder of its own; the previous one comes back at the end. Switching
// closes the connection, so the files on disk are whole (no WAL left) while it is away.
class RegistryIn {
public:
    explicit RegistryIn(const std::string& dir) : previous_(std::getenv("TL_REGISTRY_DIR")) {
        setenv("TL_REGISTRY_DIR", dir.c_str(), 1);
    }
    ~RegistryIn() { setenv("TL_REGISTRY_DIR", previous_.c_str(), 1); }

private:
    std::string previous_;
};

// Makes a user registry with enough values to fill several pages, then lets it go.
std::string MakeRegistry(const std::string& name) {
    const std::string dir = tltest::SandboxDir() + "/" + name;
    {
        RegistryIn in(dir);
        for (int i = 0; i < 400; ++i)
            EXPECT_EQ(RegSetString(HKEY_CURRENT_USER, "Software\\Vardello\\Data",
                                   "v" + std::to_string(i), std::string(40, 'a' + i % 26)),
                      ERROR_SUCCESS);
    }
    RegKeyExists(HKEY_CURRENT_USER, "Software"); // closes that file
    return dir;
}

void Overwrite(const std::string& path, long offset, std::size_t count) {
    std::mt19937 rng(7);
    std::string junk(count, '\0');
    for (char& c : junk)
        c = static_cast<char>(rng());
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::fseek(f, offset, SEEK_SET);
    std::fwrite(junk.data(), 1, junk.size(), f);
    std::fclose(f);
}

struct DamageCase {
    const char* name;
    void (*damage)(const std::string& db);
};

const DamageCase kDamage[] = {
    {"page", [](const std::string& db) { Overwrite(db, 4096 * 2, 4096); }},
    {"header", [](const std::string& db) { Overwrite(db, 0, 100); }},
    {"truncated", [](const std::string& db) { truncate(db.c_str(), 4096 * 3 + 1000); }},
    {"cut at a page", [](const std::string& db) { truncate(db.c_str(), 4096 * 2); }},
};

TEST(RegistryDamage, DamagedFileIsMovedAsideReportedOnceAndReplaced) {
    for (const DamageCase& c : kDamage) {
        SCOPED_TRACE(c.name);
        const std::string dir = MakeRegistry(std::string("damaged-") + c.name);
        const std::string db = dir + "/registry.db";
        c.damage(db);
        const std::string damagedBytes = ReadAll(db);
        const std::size_t before = RegistryDamageFound().size();

        tltest::MessageBoxScript boxes({IDOK});
        RegistryIn in(dir);
        const std::string keptTitle = ProgramTitle();
        SetProgramTitle("Tessalux");
        // A damaged file never reads as "no such key" silently: the call runs on a fresh file,
        // and the user hears about it.
        EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, "Software\\Vardello\\Data", "v1", "none"),
                  "none");
        SetProgramTitle(keptTitle);
        ASSERT_EQ(boxes.requests().size(), 1u);
        // Told under the title of the program that reads the file.
        EXPECT_EQ(boxes.requests()[0].title, "Tessalux");
        const std::vector<RegistryDamage> found = RegistryDamageFound();
        ASSERT_EQ(found.size(), before + 1);
        const RegistryDamage& d = found.back();
        EXPECT_EQ(d.file, db);
        EXPECT_FALSE(d.problem.empty());
        ASSERT_EQ(d.movedTo.rfind(db + ".damaged-", 0), 0u) << d.movedTo;
        EXPECT_NE(boxes.requests()[0].text.find(d.movedTo), std::string::npos);
        EXPECT_EQ(ReadAll(d.movedTo), damagedBytes); // kept as it was
        EXPECT_EQ(ModeOf(d.movedTo) & 077, 0u);

        ASSERT_EQ(RegSetString(HKEY_CURRENT_USER, "Software\\New", "v", "x"), ERROR_SUCCESS);
        EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, "Software\\New", "v"), "x");
        EXPECT_EQ(boxes.requests().size(), 1u); // told once
    }
}

// A damaged file this user may not move (the machine file of an installed suite) stays as it is;
// its calls fail, and the user is told once, not at every call.
TEST(RegistryDamage, DamagedFileThatCannotBeMovedIsToldOnce) {
    const std::string dir = tltest::SandboxDir() + "/ro-damaged";
    {
        RegistryIn in(dir);
        for (int i = 0; i < 400; ++i)
            ASSERT_EQ(RegSetDword(HKEY_LOCAL_MACHINE, "Software\\V", "v" + std::to_string(i), i),
                      ERROR_SUCCESS);
    }
    RegKeyExists(HKEY_LOCAL_MACHINE, "Software"); // closes that file
    const std::string db = dir + "/machine.db";
    Overwrite(db, 4096 * 2, 4096);
    const std::string before = ReadAll(db);
    chmod(db.c_str(), 0444);
    chmod(dir.c_str(), 0555);
    chmod(tltest::SandboxDir().c_str(), 0711);
    const std::size_t found = RegistryDamageFound().size();
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(9);
        setenv("TL_REGISTRY_DIR", dir.c_str(), 1);
        int boxes = 0;
        ScopedMessageBoxResponder count([&](const MessageBoxRequest&) {
            ++boxes;
            return IDOK;
        });
        int bad = 0;
        DWORD size = 0;
        for (int i = 0; i < 3; ++i) {
            RegKey k = RegKey::Open(HKEY_LOCAL_MACHINE, "Software\\V");
            if (k.ok() || RegQueryValueEx(HKEY_LOCAL_MACHINE, "x", nullptr, nullptr, nullptr,
                                          &size) != ERROR_BADDB)
                bad |= 1;
        }
        if (boxes != 1)
            bad |= 2;
        if (RegistryDamageFound().size() != found + 1 ||
            !RegistryDamageFound().back().movedTo.empty())
            bad |= 4;
        _exit(bad);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    chmod(dir.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: call did not fail, 2: not told once, 4: not found, "
                                         "9: no user switch";
    EXPECT_EQ(ReadAll(db), before);
}

TEST(RegistryDamage, ToolNamesTheFileAndTheDamage) {
    const std::string dir = MakeRegistry("damaged-tool");
    const std::size_t before = RegistryDamageFound().size();
    const std::string db = dir + "/registry.db";
    Overwrite(db, 4096 * 2, 4096);
    std::ofstream(dir + "/seed.reg") << "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\T]\r\n"
                                        "\"a\"=\"b\"\r\n";
    const std::string out = dir + "/out.txt";
    const std::string cmd = "TL_REGISTRY_DIR='" + dir + "' '" TLREGEDIT "' import '" + dir +
                            "/seed.reg' >'" + out + "' 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1); // not a plain success
    const std::string text = ReadAll(out);
    EXPECT_NE(text.find("tlregedit: the registry file " + db + " was damaged ("), std::string::npos)
        << text;
    EXPECT_NE(text.find(db + ".damaged-"), std::string::npos) << text;

    // The import went into the fresh file, which is whole.
    RegistryIn in(dir);
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, "Software\\T", "a"), "b");
    EXPECT_EQ(RegistryDamageFound().size(), before);
}

TEST(RegistryDamage, UserFolderAndFilesArePrivate) {
    const std::string fresh = tltest::SandboxDir() + "/fresh/vardello";
    const std::string open = tltest::SandboxDir() + "/open";
    ASSERT_EQ(mkdir(open.c_str(), 0755), 0);
    ASSERT_EQ(chmod(open.c_str(), 0755), 0);
    for (const char* f : {"/registry.db", "/registry.db-wal", "/registry.db-shm"}) {
        const int fd = ::open((open + f).c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        close(fd);
        ASSERT_EQ(chmod((open + f).c_str(), 0644), 0);
    }
    for (const std::string& dir : {fresh, open}) {
        SCOPED_TRACE(dir);
        RegistryIn in(dir);
        ASSERT_EQ(RegSetString(HKEY_CURRENT_USER, "Software\\Proxy", "Password", "x"),
                  ERROR_SUCCESS);
        EXPECT_EQ(ModeOf(dir), 0700u);
        for (const char* f :
             {"/registry.db", "/registry.db-wal", "/registry.db-shm", "/registry.db.lock"})
            EXPECT_EQ(ModeOf(dir + f), 0600u) << f;
    }
}

// Listings come from a snapshot of the key; every change, by this process or another, shows in
// the next listing.
TEST(RegistryDamage, ListingsFollowEveryChange) {
    const char* path = "Software\\List";
    for (const char* n : {"a", "b", "c"})
        ASSERT_EQ(RegSetDword(HKEY_CURRENT_USER, path, n, 1), ERROR_SUCCESS);
    ASSERT_EQ(RegValueNames(HKEY_CURRENT_USER, path), (std::vector<std::string>{"a", "b", "c"}));
    RegKey key = RegKey::Create(HKEY_CURRENT_USER, path);
    RegKey::Create(key.get(), "k1");
    RegKey::Create(key.get(), "k2");
    ASSERT_EQ(RegSubKeyNames(HKEY_CURRENT_USER, path), (std::vector<std::string>{"k1", "k2"}));

    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        bool ok = RegDeleteValue(key.get(), "b") == ERROR_SUCCESS &&
                  RegSetDword(HKEY_CURRENT_USER, path, "d", 2) == ERROR_SUCCESS &&
                  RegDeleteKey(key.get(), "k1") == ERROR_SUCCESS;
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(RegValueNames(HKEY_CURRENT_USER, path), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(RegSubKeyNames(HKEY_CURRENT_USER, path), (std::vector<std::string>{"k2"}));

    ASSERT_EQ(RegSetDword(HKEY_CURRENT_USER, path, "A", 5), ERROR_SUCCESS); // an update
    char name[8];
    DWORD n = sizeof name, type = 0, data = 0, size = sizeof data;
    ASSERT_EQ(
        RegEnumValue(key.get(), 0, name, &n, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size),
        ERROR_SUCCESS);
    EXPECT_EQ(data, 5u);
    ASSERT_EQ(RegDeleteTree(key.get(), nullptr), ERROR_SUCCESS);
    EXPECT_TRUE(RegValueNames(HKEY_CURRENT_USER, path).empty());
    EXPECT_TRUE(RegSubKeyNames(HKEY_CURRENT_USER, path).empty());
}

} // namespace
