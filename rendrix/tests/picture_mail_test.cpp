#include "CDib.h"
#include "messages.h"
#include "picture_mail.h"

#include "mapi32/mapi32.h"
#include "tlos/atomic_file.h"
#include "tlos/paths.h"
#include "tltest/responders.h"

#include <standins/path_programs.h>

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

// The entries of the temporary folder whose names begin with "afx".
std::vector<std::string> AfxEntries() {
    std::vector<std::string> found;
    if (DIR* d = ::opendir(platform::TempDir().c_str())) {
        while (dirent* e = ::readdir(d))
            if (std::string(e->d_name).rfind("afx", 0) == 0)
                found.push_back(e->d_name);
        ::closedir(d);
    }
    return found;
}

std::string Read(const std::string& path) {
    std::string bytes;
    platform::ReadFile(path, bytes);
    return bytes;
}

TEST(PictureMail, AttachmentNames) {
    EXPECT_EQ(rendrix::MailAttachmentName("room.final"), "room.jpg");
    EXPECT_EQ(rendrix::MailAttachmentName("room"), "room.jpg");
    EXPECT_EQ(rendrix::MailAttachmentName("a.b.c"), "a.jpg");
}

// The desktop's mail program hands the message on and returns at once, before the mail client
// reads the attachment: the JPEG is still there when the call has returned, under the name the
// recipient sees. A failed send leaves nothing.
TEST(PictureMail, TheJpegOutlivesAMailProgramThatReturnsAtOnce) {
    standins::PathPrograms programs;
    ASSERT_TRUE(programs.ok());
    ASSERT_TRUE(programs.Add(kMailProgram));
    rendrix::CDib dib(8, 8, 24);
    dib.CreateSection();
    ASSERT_TRUE(rendrix::MailPossible());
    rendrix::SendPictureAsMail(dib, "room.final");
    const auto calls = programs.Calls(kMailProgram);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].size(), 3u);
    EXPECT_EQ(calls[0][0], "--utf8");
    EXPECT_EQ(calls[0][1], "--attach");
    const std::string attachment = calls[0][2];
    EXPECT_EQ(platform::FileNamePart(attachment), "room.jpg");
    const std::string folder = platform::FileNamePart(platform::DirPart(attachment));
    EXPECT_EQ(folder.rfind("afx", 0), 0u) << attachment;
    EXPECT_EQ(platform::DirPart(platform::DirPart(attachment)), platform::TempDir());
    EXPECT_EQ(Read(attachment).substr(0, 3), "\xFF\xD8\xFF") << "a JPEG file";
    EXPECT_EQ(AfxEntries(), std::vector<std::string>{folder});

    standins::StandinProgram failing;
    failing.exitCode = 4;
    ASSERT_TRUE(programs.Add(kMailProgram, failing));
    tltest::MessageBoxScript boxes({platform::IDOK});
    rendrix::SendPictureAsMail(dib, "room");
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text, rendrix::kMailFailed);
    EXPECT_EQ(AfxEntries(), std::vector<std::string>{folder}) << "the failed one is gone";
}

// A start removes the attachment folders of earlier mails once they are a day old, and nothing
// else: not a younger one, not another's file of that name, not a link.
TEST(PictureMail, OldAttachmentFoldersGoAtTheStart) {
    const std::string temp = platform::TempDir();
    auto made = [&](const std::string& name, long ageHours) {
        const std::string path = platform::JoinPath(temp, name);
        EXPECT_TRUE(platform::MakeDirs(path));
        EXPECT_TRUE(platform::WriteFileAtomic(platform::JoinPath(path, "room.jpg"), "jpeg"));
        const time_t when = ::time(nullptr) - ageHours * 3600;
        const timeval times[2] = {{when, 0}, {when, 0}};
        EXPECT_EQ(::utimes(path.c_str(), times), 0);
        return path;
    };
    const std::string old = made("afxAb3dE9", 25);
    const std::string young = made("afxQw8rT2", 23);
    const std::string otherName = made("afxold", 48);
    const std::string file = platform::JoinPath(temp, "afxFile01");
    ASSERT_TRUE(platform::WriteFileAtomic(file, "x"));
    const std::string link = platform::JoinPath(temp, "afxLink01");
    ASSERT_EQ(::symlink(old.c_str(), link.c_str()), 0);
    rendrix::RemoveOldMailAttachments();
    EXPECT_FALSE(platform::DirExists(old));
    EXPECT_TRUE(platform::FileExists(platform::JoinPath(young, "room.jpg")));
    EXPECT_TRUE(platform::DirExists(otherName));
    EXPECT_TRUE(platform::FileExists(file));
    struct stat st {};
    EXPECT_EQ(::lstat(link.c_str(), &st), 0) << "a link is not followed nor removed";
}

} // namespace
