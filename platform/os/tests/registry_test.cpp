/*
 * Exercises the registry calls end to end and checks status codes, reported sizes, stored bytes
 * and the files behind them. Tests write through one route and often read back through another,
 * such as a handle against a root and path, so both must agree on one store. The store is found
 * through TL_REGISTRY_DIR, which holds for the whole process. Tests that point it at another
 * folder therefore save the first value and set it again before they end.
 */
#include "tlos/registry.h"
#include "tltest/sandbox.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace platform;

namespace {

// Uses EXPECT because gtest's ASSERT macros need a void function. A failed call is recorded, yet
// the test goes on with whatever h holds, 0 if the call left it alone. The caller closes the
// returned handle.
HKEY Create(HKEY root, const char* path, REGSAM sam = KEY_ALL_ACCESS, DWORD* disp = nullptr) {
    HKEY h = 0;
    EXPECT_EQ(RegCreateKeyEx(root, path, 0, nullptr, 0, sam, nullptr, &h, disp), ERROR_SUCCESS);
    return h;
}

// The size goes through unchanged, so the caller decides whether a string's NUL is counted: "abc"
// with size 4 includes it, "xy" with size 2 does not.
LSTATUS Set(HKEY k, const char* name, DWORD type, const void* data, DWORD size) {
    return RegSetValueEx(k, name, 0, type, static_cast<const BYTE*>(data), size);
}

TEST(Registry, QuerySizeRulesForEachType) {
    HKEY k = Create(HKEY_CURRENT_USER, "Software\\Vardello\\Types");
    int32_t minus = -2;
    const BYTE bin[3] = {0x00, 0xFF, 0x10};
    ASSERT_EQ(Set(k, "sz", REG_SZ, "abc", 4), ERROR_SUCCESS);
    ASSERT_EQ(Set(k, "noNul", REG_SZ, "xy", 2), ERROR_SUCCESS);      // given without its NUL
    ASSERT_EQ(Set(k, "embedded", REG_SZ, "a\0b", 4), ERROR_SUCCESS); // cut at the first NUL
    ASSERT_EQ(Set(k, "exp", REG_EXPAND_SZ, "%TEMP%", 7), ERROR_SUCCESS);
    // -2 is stored as its four raw bytes, FE FF FF FF on a little-endian machine, which is what
    // the table below expects.
    ASSERT_EQ(Set(k, "dw", REG_DWORD, &minus, 4), ERROR_SUCCESS);
    ASSERT_EQ(Set(k, "bin", REG_BINARY, bin, 3), ERROR_SUCCESS);
    ASSERT_EQ(Set(k, "", REG_SZ, "dflt", 5), ERROR_SUCCESS);
    // Two characters of three UTF-8 bytes each plus the NUL make 7.
    ASSERT_EQ(Set(k, "jp", REG_SZ, "表示", 7), ERROR_SUCCESS);
    EXPECT_EQ(Set(k, "badDword", REG_DWORD, &minus, 2), ERROR_INVALID_PARAMETER);

    // The expected bytes are built with explicit lengths, because a std::string made from a bare
    // literal would stop at the first NUL and lose the terminator that a query counts.
    struct Case {
        const char* name;
        DWORD type;
        std::string bytes; // as a query hands them out
    } cases[] = {
        {"sz", REG_SZ, std::string("abc\0", 4)},
        {"SZ", REG_SZ, std::string("abc\0", 4)},
        {"noNul", REG_SZ, std::string("xy\0", 3)},
        {"embedded", REG_SZ, std::string("a\0", 2)},
        {"exp", REG_EXPAND_SZ, std::string("%TEMP%\0", 7)},
        {"dw", REG_DWORD, std::string("\xFE\xFF\xFF\xFF", 4)},
        {"bin", REG_BINARY, std::string("\x00\xFF\x10", 3)},
        {nullptr, REG_SZ, std::string("dflt\0", 5)}, // the default value, by null name
        {"", REG_SZ, std::string("dflt\0", 5)},      // and by empty name
        {"jp", REG_SZ, std::string("表示\0", 7)},    // UTF-8 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        // No case expects type 99, so a match proves that the call filled it in. A null data
        // pointer with a size pointer asks for the size alone.
        DWORD type = 99, size = 0;
        ASSERT_EQ(RegQueryValueEx(k, c.name, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(size, c.bytes.size());

        std::string buf(c.bytes.size(), '\x55');
        // One byte too few must fail and still report the full need: for "sz", 3 goes in and 4
        // comes back.
        DWORD small = size - 1;
        EXPECT_EQ(RegQueryValueEx(k, c.name, nullptr, nullptr, reinterpret_cast<BYTE*>(buf.data()),
                                  &small),
                  ERROR_MORE_DATA);
        EXPECT_EQ(small, c.bytes.size());

        // With room to spare, the size must shrink to what was written: for "sz", 14 goes in and 4
        // comes back. Only those first bytes are compared, as the rest of the buffer is filler.
        DWORD big = size + 10;
        std::string out(big, '\x55');
        ASSERT_EQ(
            RegQueryValueEx(k, c.name, nullptr, &type, reinterpret_cast<BYTE*>(out.data()), &big),
            ERROR_SUCCESS);
        EXPECT_EQ(big, c.bytes.size());
        EXPECT_EQ(out.substr(0, big), c.bytes);
    }
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueEx(k, "missing", nullptr, nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND);
    BYTE b[4];
    // A data buffer without a size pointer is refused, since the call could not know how much
    // fits.
    EXPECT_EQ(RegQueryValueEx(k, "sz", nullptr, nullptr, b, nullptr), ERROR_INVALID_PARAMETER);
    RegCloseKey(k);
}

TEST(Registry, NamesIgnoreCaseAndKeepTheirFirstCase) {
    DWORD disp = 0;
    HKEY a = Create(HKEY_CURRENT_USER, "Software\\Vardello\\3D Tessalux\\WalkParam", KEY_ALL_ACCESS,
                    &disp);
    EXPECT_EQ(disp, REG_CREATED_NEW_KEY);
    // The same path in other letter case must open the key made above, which the disposition
    // shows; a and b are two handles to one key.
    HKEY b = Create(HKEY_CURRENT_USER, "SOFTWARE\\vardello\\3d tessalux\\walkparam", KEY_ALL_ACCESS,
                    &disp);
    EXPECT_EQ(disp, REG_OPENED_EXISTING_KEY);
    int32_t v = 400;
    ASSERT_EQ(Set(a, "Heiht", REG_DWORD, &v, 4), ERROR_SUCCESS);
    v = 401;
    ASSERT_EQ(Set(b, "HEIHT", REG_DWORD, &v, 4), ERROR_SUCCESS); // same value, overwritten
    EXPECT_EQ(RegGetDword(HKEY_CURRENT_USER, "software\\VARDELLO\\3D TESSALUX\\WALKPARAM", "heiht"),
              401);
    // The write through "HEIHT" changed the data to 401 but neither added a second value nor
    // renamed the first.
    EXPECT_EQ(RegValueNames(a, ""), std::vector<std::string>{"Heiht"});
    EXPECT_EQ(RegSubKeyNames(HKEY_CURRENT_USER, "Software\\Vardello\\3D Tessalux"),
              std::vector<std::string>{"WalkParam"});
    // Empty path pieces are ignored.
    EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, "\\Software\\\\Vardello\\"));
    RegCloseKey(a);
    RegCloseKey(b);
}

TEST(Registry, HandlesAccessAndDeletedKeys) {
    HKEY h = 0;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Nothing", 0, KEY_READ, &h),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyEx(0x1234, "", 0, KEY_READ, &h), ERROR_INVALID_HANDLE);

    // Opening never creates, as the "Nothing" case above shows, so the key is made first and its
    // handle closed at once.
    RegCloseKey(Create(HKEY_CURRENT_USER, "Software\\Acc"));
    HKEY ro = 0;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Acc", 0, KEY_READ, &ro), ERROR_SUCCESS);
    EXPECT_NE(ro, 0u);
    int32_t v = 1;
    // Access is fixed by the handle, not by the key: the same key takes writes through a handle
    // opened with KEY_ALL_ACCESS, while this one refuses both values and subkeys.
    EXPECT_EQ(Set(ro, "x", REG_DWORD, &v, 4), ERROR_ACCESS_DENIED);
    HKEY sub = 0;
    EXPECT_EQ(RegCreateKeyEx(ro, "child", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr),
              ERROR_ACCESS_DENIED);

    HKEY rw = Create(HKEY_CURRENT_USER, "Software\\Acc");
    // Both ro and rw are still open here. Deleting succeeds all the same, and the handles stay
    // valid as handles but answer ERROR_KEY_DELETED.
    ASSERT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Acc"), ERROR_SUCCESS);
    EXPECT_EQ(Set(rw, "x", REG_DWORD, &v, 4), ERROR_KEY_DELETED);
    // A key made again under the same name is another key.
    RegCloseKey(Create(HKEY_CURRENT_USER, "Software\\Acc"));
    DWORD size = 0;
    // ro was opened on the first key, so it must not come to life on the new one. A handle that
    // merely remembered its path would find the new key and answer ERROR_FILE_NOT_FOUND for the
    // value.
    EXPECT_EQ(RegQueryValueEx(ro, "x", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);

    // A handle to a deleted key still has to be closed, and closes normally once. After that its
    // number is invalid, which takes precedence over the deleted state.
    EXPECT_EQ(RegCloseKey(ro), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(ro), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegQueryValueEx(ro, "x", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS); // roots need no closing
    // An empty path names the root itself, which cannot be deleted.
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED);
    RegCloseKey(rw);
}

TEST(Registry, EnumerationOrderSizesAndInfo) {
    HKEY k = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Vardello\\Rendering Service");
    // Neither list is created in sorted order, so the checks below can tell the two rules apart:
    // subkeys come back sorted by name, values in the order they were first written.
    for (const char* n : {"beta", "Alpha", "gamma"})
        RegCloseKey(Create(k, n));
    for (const char* n : {"zeta", "Eta", "iota9"})
        ASSERT_EQ(Set(k, n, REG_SZ, "v", 2), ERROR_SUCCESS);

    std::vector<std::string> keys;
    char name[16];
    DWORD i = 0;
    for (;; ++i) {
        // The call reads n as the buffer's capacity and overwrites it with the name's length
        // without the NUL, so it is reset on each pass. Otherwise "Alpha" would leave 5, "beta"
        // would just fit and leave 4, and "gamma", which needs 6, would fail.
        DWORD n = sizeof name;
        LSTATUS rc = RegEnumKeyEx(k, i, name, &n, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_NO_MORE_ITEMS)
            break;
        // Any other error has to end the test here, because the loop has no bound of its own.
        ASSERT_EQ(rc, ERROR_SUCCESS);
        EXPECT_EQ(n, std::strlen(name));
        keys.emplace_back(name);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    EXPECT_EQ(RegValueNames(k, ""), (std::vector<std::string>{"zeta", "Eta", "iota9"}));

    DWORD n = 5; // "Alpha" needs 6 with its NUL
    EXPECT_EQ(RegEnumKeyEx(k, 0, name, &n, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    // The same rule holds for value names: index 2 is "iota9", five characters that need six bytes
    // with the NUL.
    n = 5;
    DWORD type = 0, size = 0;
    EXPECT_EQ(RegEnumValue(k, 2, name, &n, nullptr, &type, nullptr, &size), ERROR_MORE_DATA);
    n = sizeof name;
    EXPECT_EQ(RegEnumValue(k, 2, name, &n, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::string(name), "iota9");
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 2u);

    // Name maxima leave out the NUL, so "Alpha" and "iota9" both give 5. The data maximum counts
    // stored bytes, so "v" with its NUL gives 2.
    DWORD subKeys = 0, maxSub = 0, values = 0, maxName = 0, maxData = 0;
    FILETIME ft;
    ASSERT_EQ(RegQueryInfoKey(k, nullptr, nullptr, nullptr, &subKeys, &maxSub, nullptr, &values,
                              &maxName, &maxData, nullptr, &ft),
              ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 3u);
    EXPECT_EQ(maxSub, 5u);
    EXPECT_EQ(values, 3u);
    EXPECT_EQ(maxName, 5u);
    EXPECT_EQ(maxData, 2u);
    // FILETIME counts 100-nanosecond steps from 1601, so the high half of any present-day time is
    // not zero.
    EXPECT_NE(ft.dwHighDateTime, 0u);
    RegCloseKey(k);
}

TEST(Registry, DeletingKeysValuesAndSubtrees) {
    RegCloseKey(Create(HKEY_CURRENT_USER, "T\\a\\b\\c"));
    ASSERT_EQ(RegSetString(HKEY_CURRENT_USER, "T\\a\\b", "v", "x"), ERROR_SUCCESS);
    ASSERT_EQ(RegSetString(HKEY_CURRENT_USER, "T\\a", "keep", "y"), ERROR_SUCCESS);

    // A plain delete refuses a key that has subkeys; RegDeleteTree takes b together with c. The
    // value "keep" belongs to the parent and must survive.
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "T\\a"), ERROR_ACCESS_DENIED); // has subkeys
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "T\\none"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteTree(HKEY_CURRENT_USER, "T\\A\\B"), ERROR_SUCCESS);
    EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, "T\\a\\b"));
    EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, "T\\a\\b\\c"));
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, "T\\a", "keep"), "y");

    // A tree delete of the key itself empties it and keeps it.
    RegCloseKey(Create(HKEY_CURRENT_USER, "T\\a\\z"));
    // At this point the key holds both the value "keep" and the subkey z, so the two emptiness
    // checks below each have something to prove.
    HKEY a = Create(HKEY_CURRENT_USER, "T\\a");
    EXPECT_EQ(RegDeleteTree(a, nullptr), ERROR_SUCCESS);
    EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, "T\\a"));
    EXPECT_TRUE(RegSubKeyNames(a, "").empty());
    EXPECT_TRUE(RegValueNames(a, "").empty());

    ASSERT_EQ(RegSetDword(a, "", "n", 3), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(a, "N"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(a, "n"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(a);
}

TEST(Registry, ConvenientLayerDefaultsAndTypes) {
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, "No\\Such", "v", "def"), "def");
    EXPECT_EQ(RegGetDword(HKEY_CURRENT_USER, "No\\Such", "v", 7), 7);
    // -1 is stored as 0xFFFFFFFF and must come back signed. The read below passes 0 as its
    // default, so a failed read cannot pass for success.
    ASSERT_EQ(RegSetDword(HKEY_CURRENT_USER, "C", "flag", -1), ERROR_SUCCESS);
    ASSERT_EQ(RegSetString(HKEY_CURRENT_USER, "C", "text", "ﾃﾞﾌｫﾙﾄ色"), ERROR_SUCCESS);
    // The length is given because the first byte is NUL, which would otherwise end the string at
    // once.
    ASSERT_EQ(RegSetBinary(HKEY_CURRENT_USER, "C", "raw", std::string("\0\1", 2)), ERROR_SUCCESS);
    EXPECT_EQ(RegGetDword(HKEY_CURRENT_USER, "C", "flag", 0), -1);
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, "C", "text"), "ﾃﾞﾌｫﾙﾄ色");
    EXPECT_EQ(RegGetBinary(HKEY_CURRENT_USER, "C", "raw"), std::string("\0\1", 2));
    // The wrong type gives the default, not a reinterpretation.
    EXPECT_EQ(RegGetDword(HKEY_CURRENT_USER, "C", "text", 5), 5);
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, "C", "flag", "d"), "d");
    // The binary getter has no default argument here; it reports a wrong type as an empty
    // optional.
    EXPECT_FALSE(RegGetBinary(HKEY_CURRENT_USER, "C", "text").has_value());
}

TEST(Registry, RootsAreSeparateAndFollowTheRedirect) {
    // The variable must already be set, since a std::string cannot be built from null. The copy
    // matters too: setenv below may invalidate the pointer that getenv returned.
    const std::string first = std::getenv("TL_REGISTRY_DIR");
    ASSERT_EQ(RegSetString(HKEY_CURRENT_USER, "Software\\V", "who", "user"), ERROR_SUCCESS);
    ASSERT_EQ(RegSetString(HKEY_LOCAL_MACHINE, "Software\\V", "who", "machine"), ERROR_SUCCESS);
    // The empty value name writes the key's default value.
    ASSERT_EQ(RegSetString(HKEY_CLASSES_ROOT, ".htm", "", "htmlfile"), ERROR_SUCCESS);
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, "Software\\V", "who"), "user");
    EXPECT_EQ(RegGetString(HKEY_LOCAL_MACHINE, "Software\\V", "who"), "machine");
    EXPECT_FALSE(RegKeyExists(HKEY_LOCAL_MACHINE, ".htm"));
    EXPECT_EQ(RegistryUserDatabasePath(), first + "/registry.db");
    EXPECT_EQ(RegistryMachineDatabasePath(), first + "/machine.db");
    struct stat st {};
    EXPECT_EQ(stat((first + "/registry.db").c_str(), &st), 0);
    EXPECT_EQ(stat((first + "/machine.db").c_str(), &st), 0);

    const std::string other = first + "-other";
    ASSERT_EQ(mkdir(other.c_str(), 0700), 0);
    setenv("TL_REGISTRY_DIR", other.c_str(), 1);
    // The change of folder must take effect on the very next call, with nothing carried over from
    // the store used before. Going back must then find "user" again.
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, "Software\\V", "who", "none"), "none");
    setenv("TL_REGISTRY_DIR", first.c_str(), 1);
    EXPECT_EQ(RegGetString(HKEY_CURRENT_USER, "Software\\V", "who", "none"), "user");
}

// Two processes, each with two threads, write at once: every write arrives.
TEST(Registry, ConcurrentWritersLoseNothing) {
    constexpr int kPerThread = 150;
    pid_t kids[2];
    for (int p = 0; p < 2; ++p) {
        kids[p] = fork();
        ASSERT_GE(kids[p], 0);
        // A gtest failure recorded in a child would not reach the parent, so the child reports
        // through its exit code. _exit keeps it from running the remaining tests or the exit
        // handlers copied from the parent.
        if (kids[p] == 0) {
            bool ok = true;
            auto work = [&](int t) {
                for (int i = 0; i < kPerThread; ++i) {
                    // Process, thread and index make each name unique, for example p1t0_37, so a
                    // lost write shows up as a missing name.
                    std::string name =
                        "p" + std::to_string(p) + "t" + std::to_string(t) + "_" + std::to_string(i);
                    if (RegSetDword(HKEY_CURRENT_USER, "Software\\Shared", name, i) !=
                        ERROR_SUCCESS)
                        ok = false;
                }
            };
            std::thread a(work, 0), b(work, 1);
            a.join();
            b.join();
            _exit(ok ? 0 : 1);
        }
    }
    for (pid_t k : kids) {
        int status = 0;
        ASSERT_EQ(waitpid(k, &status, 0), k);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::vector<std::string> names = RegValueNames(HKEY_CURRENT_USER, "Software\\Shared");
    // 2 processes × 2 threads × 150 writes give 600 names. The set drops duplicates, so a name
    // listed twice cannot hide a lost one.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 4u * kPerThread);
    EXPECT_EQ(RegGetDword(HKEY_CURRENT_USER, "Software\\Shared", "p1t1_149", -1), 149);
}

// The machine file is read by every local user: neither it, its side files nor the folders made
// for it may be changed by anyone but their owner, however loose the umask, and one that an
// earlier version left writable to others is tightened when next opened.
TEST(Registry, OnlyItsOwnerMayWriteTheMachineHive) {
    const std::string first = std::getenv("TL_REGISTRY_DIR");
    const std::string top = tltest::SandboxDir() + "/install";
    const std::string dir = top + "/var/vardello";
    // With the umask at 0 nothing is masked off, so the modes found below are those the registry
    // code itself asked for. It is put back as soon as the files exist.
    const mode_t umaskBefore = umask(0);
    setenv("TL_REGISTRY_DIR", dir.c_str(), 1);
    EXPECT_EQ(RegSetString(HKEY_LOCAL_MACHINE, "Software\\V", "InstallDir", "/opt/v/"),
              ERROR_SUCCESS);
    umask(umaskBefore);
    // The side files are checked while the store is still in use, before TL_REGISTRY_DIR changes.
    const std::string paths[] = {top, top + "/var", dir, dir + "/machine.db",
                                 dir + "/machine.db-wal", dir + "/machine.db-shm",
                                 dir + "/machine.db.lock"};
    for (const std::string& path : paths) {
        struct stat st {};
        ASSERT_EQ(stat(path.c_str(), &st), 0) << path;
        // 022 is the write bit for group and for others: mode 0644 gives 0 here, 0664 would give
        // 020.
        EXPECT_EQ(st.st_mode & 022, 0u) << path;
        EXPECT_NE(st.st_mode & 0400, 0u) << path; // still read by its owner
    }
    setenv("TL_REGISTRY_DIR", first.c_str(), 1);
    // This call makes the process move to the other machine file, so the read after the chmod has
    // to open the loosened file anew, which is when its mode is tightened.
    RegKeyExists(HKEY_LOCAL_MACHINE, "Software"); // the machine file of the sandbox again
    ASSERT_EQ(chmod((dir + "/machine.db").c_str(), 0666), 0);
    ASSERT_EQ(chmod(dir.c_str(), 0777), 0);
    setenv("TL_REGISTRY_DIR", dir.c_str(), 1);
    EXPECT_EQ(RegGetString(HKEY_LOCAL_MACHINE, "Software\\V", "InstallDir"), "/opt/v/");
    for (const std::string& path : {dir, dir + "/machine.db"}) {
        struct stat st {};
        ASSERT_EQ(stat(path.c_str(), &st), 0) << path;
        // Only the write bits of group and others go: 0777 becomes 0755 for the folder and 0666
        // becomes 0644 for the file, so everyone can still read.
        EXPECT_EQ(st.st_mode & 0777, path == dir ? 0755u : 0644u) << path;
    }
    setenv("TL_REGISTRY_DIR", first.c_str(), 1);
}

// A machine file this user may not write (an installed suite) is still read; writes are refused.
TEST(Registry, MachineFileWithoutWriteAccessIsReadOnly) {
    const std::string first = std::getenv("TL_REGISTRY_DIR");
    const std::string ro = tltest::SandboxDir() + "/ro-registry";
    ASSERT_EQ(mkdir(ro.c_str(), 0755), 0);
    setenv("TL_REGISTRY_DIR", ro.c_str(), 1);
    // The value is written while the folder is still writable, so that the restricted run has
    // something to read.
    ASSERT_EQ(RegSetString(HKEY_LOCAL_MACHINE, "Software\\V", "InstallDir", "/opt/v/"),
              ERROR_SUCCESS);
    setenv("TL_REGISTRY_DIR", first.c_str(), 1);
    RegKeyExists(HKEY_LOCAL_MACHINE, "Software"); // closes the file, as an installer would

    // Failures come back as bits of the exit code and can add up: 3 means that the read failed and
    // the write was not refused.
    const int code = tltest::RunWithReadOnlyRegistry(ro, [] {
        int bad = 0;
        if (RegGetString(HKEY_LOCAL_MACHINE, "Software\\V", "InstallDir") != "/opt/v/")
            bad |= 1;
        if (RegSetString(HKEY_LOCAL_MACHINE, "Software\\V", "x", "y") != ERROR_ACCESS_DENIED)
            bad |= 2;
        return bad;
    });
    EXPECT_EQ(code, 0) << "1: not read, 2: write not refused, 9: no user switch";
}

} // namespace
