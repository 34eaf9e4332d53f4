#include "mapi32/mapi32.h"

#include <standins/path_programs.h>
#include <tlos/dynlib.h>

#include <gtest/gtest.h>

namespace {

MapiSendMailFn Bind() {
    static platform::HMODULE module = platform::LoadLibrary("MAPI32.DLL");
    return module ? platform::GetProc<MapiSendMailFn>(module, "MAPISendMail") : nullptr;
}

TEST(Mapi32, HandsTheAttachmentToTheMailProgram) {
    standins::PathPrograms programs;
    ASSERT_TRUE(programs.ok());
    ASSERT_TRUE(programs.Add(kMailProgram));
    auto send = Bind();
    ASSERT_NE(send, nullptr) << platform::DynlibLastError();
    MapiFileDesc file{0, 0, uint32_t(-1), "/tmp/afx12.tmp", "room.jpg", nullptr};
    MapiMessage message{};
    message.nFileCount = 1;
    message.lpFiles = &file;
    EXPECT_EQ(send(0, 0, &message, kMapiLogonUi | kMapiDialog, 0), kMapiSuccess);
    const auto calls = programs.Calls(kMailProgram);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"--attach", "/tmp/afx12.tmp", "--"}));

    // Subject, text and recipients travel as they are, each its own argument.
    MapiRecipDesc to{0, 1, "A", "SMTP:a@example.com; rm -rf /", 0, nullptr};
    message.lpszSubject = "Room $(x)";
    message.lpszNoteText = "see attached";
    message.nRecipCount = 1;
    message.lpRecips = &to;
    EXPECT_EQ(send(0, 0, &message, 0, 0), kMapiSuccess);
    EXPECT_EQ(programs.Calls(kMailProgram).back(),
              (std::vector<std::string>{"--subject", "Room $(x)", "--body", "see attached", "--attach",
                                        "/tmp/afx12.tmp", "--", "mailto:a@example.com; rm -rf /"}));
}

TEST(Mapi32, FailuresOfTheMailProgram) {
    auto send = Bind();
    ASSERT_NE(send, nullptr);
    MapiMessage message{};
    {
        standins::PathPrograms programs;
        standins::StandinProgram failing;
        failing.exitCode = 4;
        ASSERT_TRUE(programs.Add(kMailProgram, failing));
        EXPECT_EQ(send(0, 0, &message, 0, 0), kMapiFailure);
    }
    EXPECT_EQ(send(0, 0, nullptr, 0, 0), kMapiFailure);
}

} // namespace
