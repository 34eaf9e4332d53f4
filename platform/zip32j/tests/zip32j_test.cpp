// The ZIP stand-in as the upload worker reaches it: loaded by its Windows name, "Zip" bound by
// name, run in the folder that holds the package; the archives are judged by Info-ZIP's unzip.
#include "zip32j/zip32j.h"

#include <tlos/atomic_file.h>
#include <tlos/dynlib.h>
#include <tlos/paths.h>
#include <tltest/sandbox.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using ZipFn = int (*)(void*, const char*, char*, uint32_t);

std::string Shell(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

class Zip32j : public ::testing::Test {
protected:
    void SetUp() override {
        module_ = platform::LoadLibrary("ZIP32J.DLL");
        ASSERT_NE(module_, nullptr) << platform::DynlibLastError();
        zip_ = platform::GetProc<ZipFn>(module_, "Zip");
        ASSERT_NE(zip_, nullptr);
        root_ = platform::JoinPath(tltest::SandboxDir(),
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        platform::RemoveAll(root_);
        ASSERT_TRUE(platform::MakeDirs(root_ + "/300_iphonetemp/sub"));
        Put("300_iphonetemp/house.rmc", std::string("RMC\0\1\2", 6));
        Put("300_iphonetemp/property.txt", "2");
        Put("300_iphonetemp/表紙.png", "png bytes");
        Put("300_iphonetemp/sub/deep.png", "deep");
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        previous_ = cwd;
        ASSERT_EQ(chdir(root_.c_str()), 0);
    }
    void TearDown() override {
        if (!previous_.empty()) {
            EXPECT_EQ(chdir(previous_.c_str()), 0);
        }
        if (module_)
            platform::FreeLibrary(module_);
    }
    void Put(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(platform::WriteFileAtomic(platform::JoinPath(root_, name), bytes));
    }
    int Zip(const std::string& line) {
        output_.assign(250, 'X');
        return zip_(nullptr, line.c_str(), output_.data(), uint32_t(output_.size()));
    }
    std::vector<std::string> Names(const std::string& archive) {
        std::vector<std::string> names;
        std::string list = Shell("unzip -Z1 '" + root_ + "/" + archive + "' 2>/dev/null");
        for (size_t start = 0, end; (end = list.find('\n', start)) != std::string::npos;
             start = end + 1)
            names.push_back(list.substr(start, end - start));
        return names;
    }
    std::string Member(const std::string& archive, const std::string& name) {
        return Shell("unzip -p '" + root_ + "/" + archive + "' '" + name + "'");
    }

    platform::HMODULE module_ = nullptr;
    ZipFn zip_ = nullptr;
    std::string root_, previous_, output_;
};

} // namespace

TEST_F(Zip32j, TheWorkersCommandPacksThePackageFolderUnderItsName) {
    ASSERT_EQ(Zip("-r -q 300_iphonetemp.zip .\\300_iphonetemp\\*.*"), ZIP_OK) << output_.c_str();
    const std::vector<std::string> want = {"300_iphonetemp/house.rmc",
                                           "300_iphonetemp/property.txt",
                                           "300_iphonetemp/sub/",
                                           "300_iphonetemp/sub/deep.png",
                                           "300_iphonetemp/表紙.png"};
    EXPECT_EQ(Names("300_iphonetemp.zip"), want);
    EXPECT_EQ(Member("300_iphonetemp.zip", "300_iphonetemp/house.rmc"), std::string("RMC\0\1\2", 6));
    EXPECT_EQ(Member("300_iphonetemp.zip", "300_iphonetemp/property.txt"), "2");
    EXPECT_EQ(Member("300_iphonetemp.zip", "300_iphonetemp/表紙.png"), "png bytes");
    EXPECT_NE(Shell("unzip -tq '" + root_ + "/300_iphonetemp.zip'").find("No errors"),
              std::string::npos);
    EXPECT_NE(std::string(output_.c_str()).find("adding: 300_iphonetemp/house.rmc"),
              std::string::npos);

    // Without -r the subfolder stays out; a narrower pattern takes only its files.
    ASSERT_EQ(Zip("-q flat.zip 300_iphonetemp/*.*"), ZIP_OK);
    EXPECT_EQ(Names("flat.zip").size(), 3u);
    ASSERT_EQ(Zip("\"only png.zip\" 300_iphonetemp/*.png"), ZIP_OK);
    EXPECT_EQ(Names("only png.zip"), std::vector<std::string>{"300_iphonetemp/表紙.png"});
}

TEST_F(Zip32j, RefusalsLeaveTheEarlierArchiveAlone) {
    ASSERT_TRUE(platform::WriteFileAtomic(root_ + "/keep.zip", "earlier"));
    const struct {
        const char* line;
        int code;
    } cases[] = {
        {"", ZIP_ERROR_COMMAND},
        {"-r -q keep.zip", ZIP_ERROR_COMMAND},
        {"-x keep.zip 300_iphonetemp/*.*", ZIP_ERROR_COMMAND},
        {"-r keep.zip ..\\300_iphonetemp\\*.*", ZIP_ERROR_COMMAND},
        {"-r keep.zip 300_iphonetemp/../../*.*", ZIP_ERROR_COMMAND},
        {"-r keep.zip /etc/*.*", ZIP_ERROR_COMMAND},
        {"-r keep.zip C:\\data\\*.*", ZIP_ERROR_COMMAND},
        {"-r keep.zip missing\\*.*", ZIP_ERROR_NOTHING},
        {"-r keep.zip 300_iphonetemp\\*.none", ZIP_ERROR_NOTHING},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Zip(c.line), c.code) << c.line;
        EXPECT_FALSE(std::string(output_.c_str()).empty()) << c.line;
        std::string kept;
        ASSERT_TRUE(platform::ReadFile(root_ + "/keep.zip", kept));
        EXPECT_EQ(kept, "earlier") << c.line;
    }
    // An archive that cannot be written (its folder is missing) is a write failure.
    EXPECT_EQ(Zip("-r nofolder/a.zip 300_iphonetemp/*.*"), ZIP_ERROR_WRITE);
    // The reason is cut to the buffer and ended.
    char tiny[4];
    EXPECT_EQ(zip_(nullptr, "-z", tiny, sizeof tiny), ZIP_ERROR_COMMAND);
    EXPECT_EQ(std::string(tiny).size(), 3u);
}

// Non-ASCII names carry the format's UTF-8 flag whatever the program's locale, so that readers
// that would otherwise take them in their own code page read them as written.
TEST_F(Zip32j, NamesCarryTheUtf8FlagInEveryLocale) {
    for (const char* locale : {"C", "POSIX", "C.UTF-8"}) {
        SCOPED_TRACE(locale);
        ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr);
        const std::string archive = std::string("flag-") + locale + ".zip";
        ASSERT_EQ(Zip("-r -q " + archive + " 300_iphonetemp/*.*"), ZIP_OK) << output_.c_str();
        const std::string report = Shell(
            "/usr/bin/python3 -c \"import sys, zipfile\n"
            "for i in zipfile.ZipFile(sys.argv[1]).infolist():\n"
            "    print(i.filename, i.flag_bits & 0x800)\" '" + root_ + "/" + archive + "'");
        EXPECT_NE(report.find("300_iphonetemp/表紙.png 2048\n"), std::string::npos) << report;
        EXPECT_NE(report.find("300_iphonetemp/house.rmc "), std::string::npos) << report;
        EXPECT_EQ(Member(archive, "300_iphonetemp/表紙.png"), "png bytes");
    }
    std::setlocale(LC_ALL, "C");
}

// A name with a backslash is legal on Linux, but extractors that read it as a separator would
// write the file elsewhere ("..\..\evil.txt" above their folder): such a name is refused as the
// climbing patterns are, and the earlier archive stays.
TEST_F(Zip32j, NamesWithABackslashAreRefused) {
    ASSERT_TRUE(platform::WriteFileAtomic(root_ + "/keep.zip", "earlier"));
    Put("300_iphonetemp/..\\..\\evil.txt", "evil");
    ASSERT_TRUE(platform::MakeDirs(root_ + "/300_iphonetemp/a\\b"));
    const struct {
        const char* line;
        int code;
    } cases[] = {
        {"-r -q keep.zip 300_iphonetemp/*.*", ZIP_ERROR_READ},
        {"-q keep.zip 300_iphonetemp/*.txt", ZIP_ERROR_READ},
        {"-q keep.zip 300_iphonetemp/*.png", ZIP_OK}, // the name is not selected
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Zip(c.line), c.code);
        std::string kept;
        ASSERT_TRUE(platform::ReadFile(root_ + "/keep.zip", kept));
        if (c.code != ZIP_OK) {
            EXPECT_NE(std::string(output_.c_str()).find("backslash"), std::string::npos)
                << output_.c_str();
            EXPECT_EQ(kept, "earlier");
        } else {
            EXPECT_EQ(Names("keep.zip"), std::vector<std::string>{"300_iphonetemp/表紙.png"});
        }
    }
}
