// The archive stand-in as its callers reach it: loaded by its Windows name, the command entry
// bound by ordinal 1, archives made here.
#include "lha_writer.h"
#include "unlha32/unlha32.h"

#include <tlos/acp.h>
#include <tlos/atomic_file.h>
#include <tlos/dynlib.h>
#include <tlos/paths.h>
#include <tltest/sandbox.h>

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <vector>

using lhatest::Member;

namespace {

using UnlhaFn = int (*)(void*, const char*, char*, uint32_t);
using CheckFn = int (*)(const char*, int);

class Unlha32 : public ::testing::Test {
protected:
    void SetUp() override {
        module_ = platform::LoadLibrary("UNLHA32.dll");
        ASSERT_NE(module_, nullptr) << platform::DynlibLastError();
        unlha_ = reinterpret_cast<UnlhaFn>(platform::GetProcAddressByOrdinal(module_, 1));
        check_ = platform::GetProc<CheckFn>(module_, "UnlhaCheckArchive");
        ASSERT_NE(unlha_, nullptr);
        ASSERT_NE(check_, nullptr);
        root_ = platform::JoinPath(tltest::SandboxDir(), ::testing::UnitTest::GetInstance()->current_test_info()->name());
        platform::RemoveAll(root_);
        ASSERT_TRUE(platform::MakeDirs(root_));
        dest_ = platform::JoinPath(root_, "parts lib");
    }
    void TearDown() override {
        if (module_)
            platform::FreeLibrary(module_);
    }

    std::string Save(const std::string& bytes, const std::string& name = "my parts.lzh") {
        const std::string path = platform::JoinPath(root_, name);
        EXPECT_TRUE(platform::WriteFileAtomic(path, bytes));
        return path;
    }
    int Extract(const std::string& archive, const std::string& tail = "*.*") {
        const std::string line = "e -n -y \"" + archive + "\" \"" + dest_ + "\\\" " + tail;
        output_.assign(1024, 'X');
        return unlha_(nullptr, line.c_str(), output_.data(), static_cast<uint32_t>(output_.size()));
    }
    std::string Output() const { return output_.c_str(); }
    static std::set<std::string> List(const std::string& dir) {
        std::set<std::string> names;
        if (DIR* d = ::opendir(dir.c_str())) {
            while (dirent* e = ::readdir(d))
                if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                    names.insert(e->d_name);
            ::closedir(d);
        }
        return names;
    }
    std::string Read(const std::string& name) {
        std::string data;
        EXPECT_TRUE(platform::ReadFile(platform::JoinPath(dest_, name), data)) << name;
        return data;
    }

    platform::HMODULE module_ = nullptr;
    UnlhaFn unlha_ = nullptr;
    CheckFn check_ = nullptr;
    std::string root_, dest_;
    std::string output_;
};

TEST_F(Unlha32, ExtractsStoredMembersFlatIntoTheDestination) {
    std::string big(70000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7 + (i >> 9));
    const std::string archive = Save(lhatest::Archive({
        {.name = "", .folder = "tex", .method = "-lhd-"},
        {.name = "wood.jpg", .data = big, .folder = "tex"},
        {.name = "chair.k3d", .data = "K3D\r\nbody"},
        {.name = "empty.txt", .data = ""},
    }));
    EXPECT_EQ(check_(archive.c_str(), 0), 1);
    ASSERT_EQ(Extract(archive), UNLHA_OK) << Output();
    EXPECT_EQ(List(dest_), (std::set<std::string>{"wood.jpg", "chair.k3d", "empty.txt"}));
    EXPECT_EQ(Read("wood.jpg"), big);
    EXPECT_EQ(Read("chair.k3d"), "K3D\r\nbody");
    EXPECT_EQ(Read("empty.txt"), "");
    EXPECT_NE(Output().find("chair.k3d"), std::string::npos);
    EXPECT_EQ(List(root_), (std::set<std::string>{"my parts.lzh", "parts lib"}));
}

TEST_F(Unlha32, ReplacesOldFilesAndHonoursPatterns) {
    ASSERT_TRUE(platform::MakeDirs(dest_));
    ASSERT_TRUE(platform::WriteFileAtomic(platform::JoinPath(dest_, "a.txt"), "old and longer text"));
    const std::string archive = Save(lhatest::Archive({{.name = "a.txt", .data = "new"},
                                                       {.name = "b.bmp", .data = "BM"}}));
    ASSERT_EQ(Extract(archive, "*.txt"), UNLHA_OK) << Output();
    EXPECT_EQ(List(dest_), (std::set<std::string>{"a.txt"}));
    EXPECT_EQ(Read("a.txt"), "new");
    ASSERT_EQ(Extract(archive, ""), UNLHA_OK) << Output(); // no pattern: every member
    EXPECT_EQ(List(dest_), (std::set<std::string>{"a.txt", "b.bmp"}));
}

// Each bad archive carries a good member first: a refusal must write nothing at all.
TEST_F(Unlha32, RefusesBadArchivesWritingNothing) {
    const Member good{.name = "good.txt", .data = "fine"};
    struct Case {
        const char* what;
        std::string bytes;
        int result;
    };
    const std::string sound = lhatest::Archive({good, {.name = "second.txt", .data = "0123456789"}});
    std::vector<Case> cases = {
        {"climbing name", lhatest::Archive({good, {.name = "../evil.txt", .data = "x"}}), UNLHA_ERROR_UNSAFE_NAME},
        {"climbing with backslash", lhatest::Archive({good, {.name = "..\\evil.txt", .data = "x"}}), UNLHA_ERROR_UNSAFE_NAME},
        {"climbing folder", lhatest::Archive({good, {.name = "evil.txt", .data = "x", .folder = "a/../.."}}), UNLHA_ERROR_UNSAFE_NAME},
        {"absolute name", lhatest::Archive({good, {.name = "/tmp/evil.txt", .data = "x"}}), UNLHA_ERROR_UNSAFE_NAME},
        {"drive letter", lhatest::Archive({good, {.name = "C:evil.txt", .data = "x"}}), UNLHA_ERROR_UNSAFE_NAME},
        {"symbolic link", lhatest::Archive({good, {.name = "link|/etc/passwd", .unixMode = 0120777}}), UNLHA_ERROR_UNSAFE_NAME},
        {"bad data CRC", lhatest::Archive({good, {.name = "b.txt", .data = "payload", .badDataCrc = true}}), UNLHA_ERROR_ARCHIVE},
        {"bad header CRC", lhatest::Archive({good, {.name = "b.txt", .data = "payload", .badHeaderCrc = true}}), UNLHA_ERROR_ARCHIVE},
        {"unknown method", lhatest::Archive({good, {.name = "b.txt", .data = "payload", .method = "-lhz-"}}), UNLHA_ERROR_ARCHIVE},
        {"cut in the data", sound.substr(0, sound.size() - 6), UNLHA_ERROR_ARCHIVE},
        {"cut in a header", sound.substr(0, lhatest::Header(good).size() + good.data.size() + 10), UNLHA_ERROR_ARCHIVE},
        {"not an archive", "PK\x03\x04 this is something else entirely", UNLHA_ERROR_ARCHIVE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::RemoveAll(dest_);
        const std::string archive = Save(c.bytes);
        EXPECT_EQ(check_(archive.c_str(), 2), 0);
        EXPECT_EQ(Extract(archive), c.result) << Output();
        EXPECT_FALSE(platform::DirExists(dest_));
        EXPECT_EQ(List(root_), (std::set<std::string>{"my parts.lzh"}));
        EXPECT_FALSE(Output().empty());
    }
    EXPECT_EQ(Extract(platform::JoinPath(root_, "missing.lzh")), UNLHA_ERROR_ARCHIVE);
    EXPECT_EQ(check_(platform::JoinPath(root_, "missing.lzh").c_str(), 0), 0);
}

// With -s the members that would land outside are left out and named, the others extracted; the
// check with the matching mode bit passes such an archive but still refuses a bad CRC.
TEST_F(Unlha32, TheSkipSwitchLeavesOutOnlyTheMembersThatLandOutside) {
    const Member good{.name = "good.txt", .data = "fine"};
    const std::string archive = Save(lhatest::Archive(
        {good, {.name = "../evil.txt", .data = "x"}, {.name = "/tmp/abs.txt", .data = "y"},
         {.name = "link|/etc/passwd", .unixMode = 0120777}, {.name = "second.txt", .data = "2"}}));
    EXPECT_EQ(check_(archive.c_str(), 1), 0);
    EXPECT_EQ(check_(archive.c_str(), 1 | UNLHA_CHECK_SKIP_UNSAFE), 1);
    output_.assign(4096, '\0');
    const std::string line = "e -n -y -s \"" + archive + "\" \"" + dest_ + "/\" *.*";
    ASSERT_EQ(unlha_(nullptr, line.c_str(), output_.data(), uint32_t(output_.size())), UNLHA_OK) << Output();
    EXPECT_EQ(List(dest_), (std::set<std::string>{"good.txt", "second.txt"}));
    EXPECT_EQ(List(root_), (std::set<std::string>{"my parts.lzh", "parts lib"}));
    for (const char* named : {"../evil.txt", "/tmp/abs.txt", "link"})
        EXPECT_NE(Output().find(std::string("skipped, outside the folder: ") + named), std::string::npos)
            << named;

    Member bad{.name = "b.txt", .data = "payload"};
    bad.badDataCrc = true;
    const std::string broken = Save(lhatest::Archive({good, {.name = "../evil.txt", .data = "x"}, bad}), "bad.lzh");
    EXPECT_EQ(check_(broken.c_str(), 1 | UNLHA_CHECK_SKIP_UNSAFE), 0);
}

// The downloads' command line puts its switches after the operands and names no pattern: every
// member comes, and -s still leaves out the one that would land outside.
TEST_F(Unlha32, SwitchesAfterTheOperandsAreTaken) {
    const std::string archive = Save(lhatest::Archive({{.name = "a.bmp", .data = "a"},
                                                       {.name = "../evil.bmp", .data = "x"},
                                                       {.name = "b.bmp", .data = "b"}}));
    output_.assign(4096, '\0');
    const std::string line = "e \"" + archive + "\" \"" + dest_ + "/\" -jyco0 -n1 -s";
    ASSERT_EQ(unlha_(nullptr, line.c_str(), output_.data(), uint32_t(output_.size())), UNLHA_OK)
        << Output();
    EXPECT_EQ(List(dest_), (std::set<std::string>{"a.bmp", "b.bmp"}));
    EXPECT_NE(Output().find("skipped, outside the folder: ../evil.bmp"), std::string::npos);
    // Without -s the climbing member refuses the archive, wherever the other switches stand.
    EXPECT_EQ(Extract(archive, "-jyco0 -n1"), UNLHA_ERROR_UNSAFE_NAME);
}

TEST_F(Unlha32, RejectsCommandLinesItCannotCarryOut) {
    const std::string archive = Save(lhatest::Archive({{.name = "a.txt", .data = "a"}}));
    const std::string lines[] = {
        "",
        "a -n \"" + archive + "\" \"" + dest_ + "\\\"", // a folder is not a file to add
        "e -n \"" + archive + " \"" + dest_ + "\\\"",   // unterminated quote
        "e -q \"" + archive + "\" \"" + dest_ + "\\\"", // unknown switch
        "e -n -y",
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        char out[64];
        EXPECT_EQ(unlha_(nullptr, line.c_str(), out, sizeof out), UNLHA_ERROR_COMMAND);
        EXPECT_GT(std::string(out).size(), 0u);
    }
    EXPECT_EQ(unlha_(nullptr, nullptr, nullptr, 0), UNLHA_ERROR_COMMAND);
    EXPECT_FALSE(platform::DirExists(dest_));
}

TEST_F(Unlha32, OutputIsCutToTheBuffer) {
    const std::string archive = Save(lhatest::Archive({{.name = "a-long-member-name.txt", .data = "a"}}));
    char out[8];
    std::memset(out, 'X', sizeof out);
    const std::string line = "e \"" + archive + "\" \"" + dest_ + "/\"";
    ASSERT_EQ(unlha_(nullptr, line.c_str(), out, 5), UNLHA_OK);
    EXPECT_STREQ(out, "a-lo");
    EXPECT_EQ(out[5], 'X');
    EXPECT_EQ(Read("a-long-member-name.txt"), "a");
}

// "a" writes a stored archive that the library reads back and Debian's lhasa lists and checks.
// "a" packs each file with -lh5- (the mail's "圧縮する" makes the archive smaller than its file)
// and stores what packing cannot shrink; this library and lhasa unpack every member whole. The
// cases reach the edges of the packer: runs past the longest match, more codes than one block
// holds, a file of one code, bytes that do not shrink.
TEST_F(Unlha32, AddPacksMembersThatTheOtherReadersUnpack) {
    uint32_t seed = 12345;
    auto random = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<char>(seed >> 16);
    };
    std::string periodic(70000, '\0'), noise(20000, '\0'), fourLetters(600000, '\0');
    for (size_t i = 0; i < periodic.size(); ++i)
        periodic[i] = static_cast<char>(i * 7 + 3);
    for (char& c : noise)
        c = random();
    for (char& c : fourLetters)
        c = "ACGT"[static_cast<unsigned char>(random()) % 4];
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += "ソファと椅子の表 " + std::to_string(i * 37 % 101) + "\n";
    struct Case {
        const char* name;
        std::string data;
        const char* method;
    } cases[] = {
        {"house.k3d", periodic, "-lh5-"},
        {"parts.txt", text, "-lh5-"},
        {"run.bin", std::string(200000, 'a'), "-lh5-"},
        {"letters.bin", fourLetters, "-lh5-"},
        {"two.bin", std::string(300, 'a') + std::string(300, 'b'), "-lh5-"},
        {"noise.bin", noise, "-lh0-"},
        {"one.txt", "x", "-lh0-"},
        {"empty.txt", "", "-lh0-"},
    };
    std::string line = "a \"" + platform::JoinPath(root_, "house") + "\"";
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::WriteFileAtomic(platform::JoinPath(root_, c.name), c.data));
        line += " \"" + platform::JoinPath(root_, c.name) + "\"";
    }
    output_.assign(256, ' ');
    ASSERT_EQ(unlha_(nullptr, line.c_str(), output_.data(), 256), UNLHA_OK) << Output();
    const std::string archive = platform::JoinPath(root_, "house.lzh");
    EXPECT_EQ(check_(archive.c_str(), 0), 1);
    ASSERT_EQ(Extract(archive), UNLHA_OK) << Output();
    std::string bytes;
    ASSERT_TRUE(platform::ReadFile(archive, bytes));
    size_t total = 0;
    for (const Case& c : cases) {
        EXPECT_TRUE(Read(c.name) == c.data) << c.name;
        total += c.data.size();
    }
    EXPECT_LT(bytes.size(), total / 4) << "the archive is smaller than its files";

    const std::string lhasa = "/usr/bin/lhasa";
    ASSERT_EQ(::access(lhasa.c_str(), X_OK), 0) << "lhasa checks the archive";
    const std::string listing = platform::JoinPath(root_, "list.txt");
    ASSERT_EQ(std::system(("'" + lhasa + "' v '" + archive + "' > '" + listing + "'").c_str()), 0);
    std::string list;
    ASSERT_TRUE(platform::ReadFile(listing, list));
    for (const Case& c : cases) {
        // The member's line ends with its name and holds its method.
        const size_t end = list.find(std::string(" ") + c.name + "\n");
        ASSERT_NE(end, std::string::npos) << c.name << "\n" << list;
        const size_t start = list.rfind('\n', end) + 1;
        EXPECT_NE(list.substr(start, end - start).find(c.method), std::string::npos)
            << c.name << "\n" << list;
    }
    EXPECT_EQ(std::system(("'" + lhasa + "' t '" + archive + "' > /dev/null").c_str()), 0);
    const std::string out = platform::JoinPath(root_, "lhasa-out");
    ASSERT_TRUE(platform::MakeDirs(out));
    ASSERT_EQ(std::system(("cd '" + out + "' && '" + lhasa + "' xq '" + archive + "'").c_str()), 0);
    for (const Case& c : cases) {
        std::string back;
        EXPECT_TRUE(platform::ReadFile(platform::JoinPath(out, c.name), back) && back == c.data)
            << c.name << " as lhasa unpacks it";
    }

    // A missing file or a missing operand writes nothing.
    const std::string other = platform::JoinPath(root_, "none");
    EXPECT_EQ(unlha_(nullptr, ("a \"" + other + "\" \"" + root_ + "/missing.k3d\"").c_str(),
                     output_.data(), 256),
              UNLHA_ERROR_WRITE);
    EXPECT_FALSE(platform::FileExists(other + ".lzh"));
    EXPECT_EQ(unlha_(nullptr, ("a \"" + other + "\"").c_str(), output_.data(), 256),
              UNLHA_ERROR_COMMAND);
}

// A -lh5- stream whose tables each hold a single code, so that every code is read from no bits
// at all: each of a block's codes copies 256 times the byte before it. The window starts filled
// with spaces, so `codes` codes (in blocks of at most 65,535, each 52 bits) expand to
// codes × 256 spaces. The last 16 codes read 8 bits of distance each: the reader wants some
// bytes still to come whenever it starts a block.
std::string Lh5Spaces(uint64_t codes) {
    std::string out;
    uint32_t acc = 0;
    int bits = 0;
    auto put = [&](uint32_t value, int n) {
        for (int i = n - 1; i >= 0; --i) {
            acc = (acc << 1) | ((value >> i) & 1);
            if (++bits == 8) {
                out += static_cast<char>(acc);
                acc = 0;
                bits = 0;
            }
        }
    };
    constexpr uint32_t kTail = 16;
    auto block = [&](uint32_t n, uint32_t position) {
        put(n, 16);
        put(0, 5), put(0, 5);       // the table of the code lengths: none, one code
        put(0, 9), put(509, 9);     // the codes: none, only 509 (a copy of 256 bytes)
        put(0, 4), put(position, 4); // the positions: none, only this one
    };
    for (uint64_t left = codes - kTail; left > 0;) {
        const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(left, 0xFFFF));
        left -= n;
        block(n, 0); // the byte before
    }
    block(kTail, 9); // 256 bytes back and the 8 bits that follow
    for (uint32_t i = 0; i < kTail; ++i)
        put(0, 8);
    if (bits > 0)
        put(0, 8 - bits);
    return out;
}

Member Spaces(const std::string& name, uint64_t codes, std::optional<uint32_t> claimed = {}) {
    const uint32_t size = static_cast<uint32_t>(codes * 256);
    return {.name = name, .data = Lh5Spaces(codes), .method = "-lh5-",
            .originalSize = claimed.value_or(size),
            .originalCrc = lhatest::Crc16(std::string(size, ' '))};
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (!value.empty())
            ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() { ::unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
};

// Compressed data can expand far past what it takes: a member stops at its header's size, and an
// extraction at its limit (lowered here from 1 GiB to 1 MiB) and at the free space less a
// margin, before anything is written.
TEST_F(Unlha32, ExpansionIsBoundedBeforeAnythingIsWritten) {
    const std::string mib = std::to_string(1 << 20);
    struct Case {
        const char* what;
        std::vector<Member> members;
        std::string margin; // TL_UNLHA_FREE_MARGIN, when set
        int result;
        std::string said; // in the output
    };
    const std::vector<Case> cases = {
        {"data past the header's size", {Spaces("bomb.txt", 65535, 4096)}, "",
         UNLHA_ERROR_ARCHIVE, "4096 bytes of its header"},
        {"one member over the limit", {Spaces("big.txt", 65535)}, "", UNLHA_ERROR_WRITE, mib},
        {"members together over the limit", {Spaces("a.txt", 3072), Spaces("b.txt", 3072)}, "",
         UNLHA_ERROR_WRITE, mib},
        {"less free than the margin", {{.name = "small.txt", .data = "tiny"}},
         std::to_string(uint64_t(1) << 62), UNLHA_ERROR_WRITE, "must stay free"},
        {"just the limit", {Spaces("a.txt", 2048), Spaces("b.txt", 2048)}, "", UNLHA_OK, "b.txt"},
    };
    const ScopedEnv limit("TL_UNLHA_EXTRACT_LIMIT", mib);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScopedEnv margin("TL_UNLHA_FREE_MARGIN", c.margin);
        platform::RemoveAll(dest_);
        const std::string bytes = lhatest::Archive(c.members);
        EXPECT_LT(bytes.size(), 1024u) << "the archive itself is small";
        const std::string archive = Save(bytes);
        EXPECT_EQ(Extract(archive), c.result) << Output();
        EXPECT_NE(Output().find(c.said), std::string::npos) << Output();
        if (c.result != UNLHA_OK) {
            EXPECT_FALSE(platform::DirExists(dest_));
            EXPECT_EQ(List(root_), (std::set<std::string>{"my parts.lzh"}));
            continue;
        }
        EXPECT_EQ(check_(archive.c_str(), 0), 1);
        for (const char* name : {"a.txt", "b.txt"})
            EXPECT_TRUE(Read(name) == std::string(1 << 19, ' ')) << name << " is not 512 KiB of spaces";
    }
    // A check decodes every member too, and is held to the same limit.
    EXPECT_EQ(check_(Save(lhatest::Archive({Spaces("big.txt", 65535)})).c_str(), 0), 0);
}

// The Japanese LHA tool (jlha-utils), naming its members in CP932 as the Windows tools do.
const char* const kJlha = "JAVA_TOOL_OPTIONS='-Dlha.encoding=MS932 -Dsun.jnu.encoding=UTF-8 "
                          "-Dfile.encoding=UTF-8' /usr/bin/jlha";

int Shell(const std::string& command) {
    return std::system((command + " > /dev/null 2>&1").c_str());
}

// Archives the Japanese tool made at every header level, stored and compressed, read in the
// program's locale whatever it is: the names come out in UTF-8, 表 and ソ (whose second CP932
// byte is a backslash) whole.
TEST_F(Unlha32, ReadsMembersNamedInCp932ByTheJapaneseTool) {
    ASSERT_EQ(::access("/usr/bin/jlha", X_OK), 0) << "jlha-utils makes the archives";
    const std::string src = platform::JoinPath(root_, "src");
    ASSERT_TRUE(platform::MakeDirs(src));
    std::string long_;
    for (int i = 0; i < 300; ++i)
        long_ += "ソファと椅子の表 " + std::to_string(i) + "\n";
    ASSERT_TRUE(platform::WriteFileAtomic(platform::JoinPath(src, "日本語.txt"), long_));
    ASSERT_TRUE(platform::WriteFileAtomic(platform::JoinPath(src, "ソ表.dat"), "short"));
    const char* locales[] = {"C", "C.UTF-8", "POSIX"};
    for (const char* level : {"0", "1", "2"}) {
        const std::string archive = platform::JoinPath(root_, std::string("jlha") + level + ".lzh");
        ASSERT_EQ(Shell("cd '" + src + "' && " + kJlha + " a" + level + " '" + archive +
                        "' 日本語.txt ソ表.dat"),
                  0);
        for (const char* locale : locales) {
            SCOPED_TRACE(std::string("level ") + level + ", locale " + locale);
            ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr);
            platform::RemoveAll(dest_);
            EXPECT_EQ(check_(archive.c_str(), 0), 1);
            ASSERT_EQ(Extract(archive), UNLHA_OK) << Output();
            EXPECT_EQ(List(dest_), (std::set<std::string>{"日本語.txt", "ソ表.dat"}));
            EXPECT_EQ(Read("日本語.txt"), long_);
            EXPECT_EQ(Read("ソ表.dat"), "short");
            EXPECT_NE(Output().find("ソ表.dat"), std::string::npos) << Output();
        }
        std::setlocale(LC_ALL, "C");
    }
}

// What "a" writes, the other readers read: the Japanese tool lists and extracts the CP932 names,
// lhasa checks the archive; a name CP932 cannot hold comes back here through its UTF-8 header.
TEST_F(Unlha32, AddNamesMembersInCp932ForTheOtherReaders) {
    ASSERT_EQ(::access("/usr/bin/jlha", X_OK), 0) << "jlha-utils reads the archive";
    const std::string model = platform::JoinPath(root_, "居間ソ表.k3d");
    const std::string star = platform::JoinPath(root_, "★\xF0\x9F\x9B\x8B.txt");
    ASSERT_TRUE(platform::WriteFileAtomic(model, "K3D body"));
    ASSERT_TRUE(platform::WriteFileAtomic(star, "star"));
    const std::string base = platform::JoinPath(root_, "packed");
    output_.assign(256, ' ');
    ASSERT_EQ(unlha_(nullptr, ("a \"" + base + "\" \"" + model + "\" \"" + star + "\"").c_str(),
                     output_.data(), 256),
              UNLHA_OK)
        << Output();
    const std::string archive = base + ".lzh";
    std::string bytes;
    ASSERT_TRUE(platform::ReadFile(archive, bytes));
    EXPECT_NE(bytes.find(acp::Encode("居間ソ表.k3d")), std::string::npos) << "the name in CP932";

    const std::string out = platform::JoinPath(root_, "jlha-out");
    ASSERT_TRUE(platform::MakeDirs(out));
    const std::string listing = platform::JoinPath(root_, "list.txt");
    ASSERT_EQ(std::system((std::string(kJlha) + " l '" + archive + "' > '" + listing + "' 2>&1").c_str()), 0);
    std::string text;
    ASSERT_TRUE(platform::ReadFile(listing, text));
    EXPECT_NE(text.find("居間ソ表.k3d"), std::string::npos) << text;
    ASSERT_EQ(Shell(std::string(kJlha) + " xw='" + out + "' '" + archive + "'"), 0);
    std::string back;
    ASSERT_TRUE(platform::ReadFile(platform::JoinPath(out, "居間ソ表.k3d"), back));
    EXPECT_EQ(back, "K3D body");
    EXPECT_EQ(Shell("/usr/bin/lhasa t '" + archive + "'"), 0);

    EXPECT_EQ(check_(archive.c_str(), 0), 1);
    ASSERT_EQ(Extract(archive), UNLHA_OK) << Output();
    EXPECT_EQ(List(dest_), (std::set<std::string>{"居間ソ表.k3d", "★\xF0\x9F\x9B\x8B.txt"}));
    EXPECT_EQ(Read("★\xF0\x9F\x9B\x8B.txt"), "star");
}

} // namespace
