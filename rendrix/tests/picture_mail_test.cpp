#include "CDib.h"
#include "messages.h"
#include "picture_mail.h"

#include "mapi32/mapi32.h"
#include "tltest/responders.h"
#include "tlos/paths.h"

#include <standins/path_programs.h>

#include <gtest/gtest.h>

#include <dirent.h>

namespace {

bool AfxFilesLeft() {
    bool found = false;
    if (DIR* d = ::opendir(platform::TempDir().c_str())) {
        while (dirent* e = ::readdir(d))
            found = found || std::string(e->d_name).rfind("afx", 0) == 0;
        ::closedir(d);
    }
    return found;
}

TEST(PictureMail, AttachmentNames) {
    EXPECT_EQ(rendrix::MailAttachmentName("room.final"), "room.jpg");
    EXPECT_EQ(rendrix::MailAttachmentName("room"), "room.jpg");
    EXPECT_EQ(rendrix::MailAttachmentName("a.b.c"), "a.jpg");
}

TEST(PictureMail, TheJpegGoesToTheMailProgramAndDoesNotStay) {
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
    EXPECT_EQ(platform::FileNamePart(calls[0][2]).rfind("afx", 0), 0u);
    EXPECT_FALSE(AfxFilesLeft());

    standins::StandinProgram failing;
    failing.exitCode = 4;
    ASSERT_TRUE(programs.Add(kMailProgram, failing));
    tltest::MessageBoxScript boxes({platform::IDOK});
    rendrix::SendPictureAsMail(dib, "room");
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text, rendrix::kMailFailed);
    EXPECT_FALSE(AfxFilesLeft());
}

} // namespace
