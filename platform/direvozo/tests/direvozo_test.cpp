// The WMV profile prepared for a recording: the [Output] section rewritten, the rest kept, and a
// write that cannot finish reported without touching the old profile.
#include "direvozo/direvozo.h"

#include <tlos/atomic_file.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;

// A temporary directory of its own for each test, deleted with its contents when the object goes
// out of scope, also after a failed ASSERT.
struct Folder {
    fs::path path;
    Folder() {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/direvozo-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~Folder() { fs::remove_all(path); }
    std::string File(const char* name) const { return (path / name).string(); }
    size_t Entries() const {
        // A default-made iterator marks the end of a directory.
        return static_cast<size_t>(std::distance(fs::directory_iterator(path), {}));
    }
};

void Put(const std::string& path, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed before the function returns.
    std::ofstream(path, std::ios::binary) << text;
}

std::string Get(const std::string& path) {
    std::string s;
    platform::ReadFile(path, s);
    return s;
}

// The file size limit stands in for a full disk: writes past it fail with EFBIG.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // SIGXFSZ ends the process by default. It is ignored before the limit drops, so that an
        // oversized write returns an error instead.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved_;
        // Only the soft limit is lowered; the hard one stays, which lets the destructor raise it
        // again without privileges.
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

} // namespace

TEST(DiREVozoProfile, WritesTheOutputSectionAndKeepsTheRest) {
    Folder dir;
    const std::string profile = dir.File("user.prx");
    Put(profile, "[Profile]\nName=mine\n[Output]\nWidth=1\nHeight=2\n[Audio]\nRate=0\n");
    // Mode 0640 is set by hand because saving puts a new file in the old one's place, and the mode
    // must carry over.
    fs::permissions(profile, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const DiREVozoSettings s{320, 240, 15, 3};
    ASSERT_EQ(DiREVozo_GetProfile(profile.c_str(), &s, 0, 1), 0);
    // [Output] sat between two sections; its old lines are gone and the new ones come last, after
    // [Audio].
    EXPECT_EQ(Get(profile), "[Profile]\nName=mine\n[Audio]\nRate=0\n[Output]\nWidth=320\n"
                            "Height=240\nFramesPerSecond=15\nOption=3\n");
    EXPECT_EQ(fs::status(profile).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(dir.Entries(), 1u) << "no temporary left beside the profile";
}

TEST(DiREVozoProfile, AWriteThatCannotFinishFailsAndKeepsTheOldProfile) {
    Folder dir;
    const std::string profile = dir.File("user.prx");
    std::string old = "[Profile]\n";
    for (int i = 0; i < 200; ++i)
        old += "Key" + std::to_string(i) + "=some value the user set\n";
    Put(profile, old);
    // The text is 6100 bytes, far beyond the 1024 allowed below, so the write is bound to be cut.
    ASSERT_GT(old.size(), 4096u);
    const DiREVozoSettings s{320, 240, 15, 0};
    int32_t r = 0;
    {
        // Set after the old profile is written and lifted at the closing brace, so only the call
        // under test is limited.
        FileSizeLimit full(1024);
        r = DiREVozo_GetProfile(profile.c_str(), &s, 0, 1);
    }
    EXPECT_LT(r, 0) << "a cut profile reported as ready";
    EXPECT_EQ(Get(profile), old);
    EXPECT_EQ(dir.Entries(), 1u);
}
