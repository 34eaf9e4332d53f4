// Mutated archives through the stand-in: whatever the bytes, it must not crash, and nothing may
// appear outside the destination folder or below it in a subfolder.
#include "lha_writer.h"
#include "unlha32/unlha32.h"

#include <tlos/atomic_file.h>
#include <tlos/paths.h>
#include <tltest/sandbox.h>

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <fstream>
#include <random>

namespace {

// Damages small valid archives with a fixed-seed generator and runs each through extraction and
// checking, which must agree on whether it is sound. Mutate makes the bytes; CountEntries then
// inspects three nested folders, so a member that climbs one or two levels shows up as an extra
// entry. The tree under "a" is wiped before each round, so whatever is found there came from that
// round.
std::string Mutate(std::string s, std::mt19937& rng) {
    const int edits = 1 + static_cast<int>(rng() % 4);
    // An edit can empty the string, and the modulo below would then divide by zero.
    for (int i = 0; i < edits && !s.empty(); ++i) {
        const std::size_t at = rng() % s.size();
        switch (rng() % 5) {
        case 0:
            s[at] = static_cast<char>(rng());
            break;
        case 1:
            s.erase(at, 1 + rng() % 8);
            break;
        case 2:
            // Eight characters, the fifth a NUL; 0xFF is the folder separator that Header writes.
            s.insert(at, std::string(1 + rng() % 3, "./\\\xFF\0lh-"[rng() % 8]));
            break;
        case 3:
            s.resize(at);
            break;
        default:
            s.insert(at, s.substr(rng() % s.size(), 1 + rng() % 16));
            break;
        }
    }
    return s;
}

// Returns 0 for a folder that cannot be opened. The flag is only ever raised, so the caller must
// clear it between folders.
int CountEntries(const std::string& dir, bool* subfolder) {
    int n = 0;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name == "." || name == "..")
                continue;
            ++n;
            struct stat st {};
            // lstat does not follow links, so a symbolic link counts as odd even when it points to
            // a regular file.
            if (::lstat(platform::JoinPath(dir, name).c_str(), &st) == 0 && !S_ISREG(st.st_mode))
                *subfolder = true;
        }
        ::closedir(d);
    }
    return n;
}

TEST(Unlha32Fuzz, MutatedArchivesStayInsideTheDestination) {
    const std::vector<std::string> seeds = {
        lhatest::Archive({{.name = "a.txt", .data = "alpha"}, {.name = "b.bin", .data = std::string(300, 'b')}}),
        lhatest::Archive({{.name = "", .folder = "sub/deeper", .method = "-lhd-"},
                          {.name = "c.jpg", .data = "\xFF\xD8\xFF\xE0", .folder = "sub/deeper"}}),
        lhatest::Archive({{.name = "x.dat", .data = "xyz", .unixMode = 0100644}}),
        // A name in CP932 whose trail bytes include the backslash.
        lhatest::Archive({{.name = "\x95\x5C\x83\x5C.txt", .data = "hyou"}}),
    };
    const std::string root = platform::JoinPath(tltest::SandboxDir(), "fuzz");
    const std::string outside = platform::JoinPath(root, "a");
    const std::string dest = platform::JoinPath(outside, "out");
    const std::string archive = platform::JoinPath(root, "in.lzh");
    std::mt19937 rng(20240617);
    int extracted = 0;
    for (int round = 0; round < 1500; ++round) {
        platform::RemoveAll(outside);
        ASSERT_TRUE(platform::MakeDirs(outside));
        const std::string bytes = Mutate(seeds[rng() % seeds.size()], rng);
        {
            std::ofstream file(archive, std::ios::binary | std::ios::trunc);
            file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            ASSERT_TRUE(file.good());
        }
        char out[256];
        // Without -s, a member landing outside refuses the whole archive instead of being skipped.
        const std::string line = "e -n -y \"" + archive + "\" \"" + dest + "\\\" *.*";
        const int result = Unlha(nullptr, line.c_str(), out, sizeof out);
        const int checked = UnlhaCheckArchive(archive.c_str(), 2);
        bool odd = false;
        // Exactly "a" and "in.lzh"; a third entry would have escaped two levels up.
        ASSERT_EQ(CountEntries(root, &odd), 2) << "round " << round;
        ASSERT_LE(CountEntries(outside, &odd), 1) << "round " << round;
        // The folder "a" has already raised the flag.
        odd = false;
        CountEntries(dest, &odd);
        ASSERT_FALSE(odd) << "round " << round;
        if (result == UNLHA_OK) {
            ++extracted;
            EXPECT_EQ(checked, 1);
        } else {
            EXPECT_EQ(checked, 0);
            EXPECT_FALSE(platform::DirExists(dest)) << "round " << round;
        }
    }
    // Guards against a run in which every archive was refused and the success branch was never
    // tested.
    EXPECT_GT(extracted, 0);
}

} // namespace
