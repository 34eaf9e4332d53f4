// The application object's services: help pages and registered browsers, the login with its
// messages against the publishing-service stand-in, the dialogs' caption.
#include "colexport/Browser.h"
#include "colexport/PathHelpers.h"
#include "colexport/RegistryKeys.h"
#include "colexport/VO3d2UZIZur.h"

#include "standins/path_programs.h"
#include "standins/publishing_service.h"
#include "standins/test_ca.h"

#include <corelink/mdRegEx.h>
#include <tltest/responders.h>
#include <tltest/sandbox.h>
#include <tlos/atomic_file.h>
#include <tlos/paths.h>
#include <tlos/registry.h>

#include <QDialog>
#include <QThread>

#include <gtest/gtest.h>

using namespace colexport;

namespace {

using Args = std::vector<std::vector<std::string>>;

void Register(const std::string& key, const std::string& value) {
    ASSERT_EQ(platform::RegSetString(platform::HKEY_CLASSES_ROOT, key, "", value),
              platform::ERROR_SUCCESS);
}

// The runs of a detached program, once it has had time to start.
Args WaitForCalls(const standins::PathPrograms& programs, const std::string& name,
                  std::size_t count = 1) {
    for (int i = 0; i < 100 && programs.Calls(name).size() < count; ++i)
        QThread::msleep(50);
    return programs.Calls(name);
}

} // namespace

TEST(Browser, RegisteredCommandsAndTheDesktopOpener) {
    standins::PathPrograms programs;
    ASSERT_TRUE(programs.Add("browser"));
    ASSERT_TRUE(programs.Add("xdg-open"));
    // No registration: the desktop's opener takes the address.
    EXPECT_EQ(OpenWithDefaultBrowser("file:///help/a.html", ".htm", false), kBrowserStarted);
    EXPECT_EQ(WaitForCalls(programs, "xdg-open"), (Args{{"file:///help/a.html"}}));
    EXPECT_EQ(OpenWithDefaultBrowser("x", ".htm", true), kBrowserNoRegistration);

    // "-nohome" and what follows it are dropped; the address comes after the program.
    Register(".htm", "htmlfile");
    Register("htmlfile\\shell\\open\\command", "browser -nohome --extra");
    EXPECT_EQ(OpenWithDefaultBrowser("http://a/b c", ".htm", false), kBrowserStarted);
    EXPECT_EQ(WaitForCalls(programs, "browser"), (Args{{"http://a/b", "c"}}));
    // The current version's command, with the address quoted in place of "%1".
    Register("htmlfile\\CurVer", "htmlfile.2");
    Register("htmlfile.2\\shell\\open\\command", "browser \"%1\" --new");
    EXPECT_EQ(OpenWithDefaultBrowser("http://a/b c", ".htm", false), kBrowserStarted);
    EXPECT_EQ(WaitForCalls(programs, "browser", 2).back(), (std::vector<std::string>{"http://a/b c"}));
    // A double quote in the address would add arguments of its own: not run.
    EXPECT_NE(OpenWithDefaultBrowser("a\" --evil \"b", ".htm", false), kBrowserStarted);
    QThread::msleep(200);
    EXPECT_EQ(programs.Calls("browser").size(), 2u);

    // Check only: the program file of a quoted path with blanks; a missing one falls to the read
    // command, and without one the answer is 2.
    const std::string viewer = tltest::SandboxDir() + "/Program Files/Viewer/viewer";
    ASSERT_TRUE(platform::MakeDirs(platform::DirPart(viewer)));
    ASSERT_TRUE(platform::WriteFileAtomic(viewer, "#!/bin/sh\n"));
    Register("htmlfile.2\\shell\\open\\command", "\"" + viewer + "\" \"%1\"");
    EXPECT_EQ(OpenWithDefaultBrowser("x", ".htm", true), kBrowserStarted);
    Register("htmlfile.2\\shell\\open\\command", "\"/no/such/viewer\" \"%1\"");
    EXPECT_EQ(OpenWithDefaultBrowser("x", ".htm", true), kBrowserNoCommand);
    Register("htmlfile.2\\shell\\read\\command", viewer + " %1");
    EXPECT_EQ(OpenWithDefaultBrowser("x", ".htm", true), kBrowserStarted);
    EXPECT_EQ(RunBrowserCommand(nullptr, "/no/such/viewer %1", true), kBrowserMissingProgram);
    // A line beyond its 520 bytes is not run.
    EXPECT_EQ(RunBrowserCommand(nullptr, "browser " + std::string(600, 'a'), false),
              kBrowserMissingProgram);
}

TEST(AppServices, HelpPagesCaptionAndLogin) {
    VO3d2UZIZur app;
    const std::string base = "file://" + GetModuleDirectory();
    EXPECT_EQ(app.HelpPageAddress(6), base + "/help/proarea.html#pro13");
    EXPECT_EQ(app.HelpPageAddress(-1), base + "/help/index.html");
    EXPECT_EQ(app.HelpPageAddress(0), base + "/help/freearea.html");
    EXPECT_EQ(app.HelpPageAddress(7), base);
    standins::PathPrograms programs;
    ASSERT_TRUE(programs.Add("browser"));
    Register(".htm", "htmlfile");
    Register("htmlfile\\shell\\open\\command", "browser \"%1\"");
    app.ShowHelpPage(3);
    EXPECT_EQ(WaitForCalls(programs, "browser"), (Args{{base + "/help/proarea.html#pro2"}}));

    QDialog dialog;
    app.SetSmartphoneCaption(&dialog);
    EXPECT_EQ(dialog.windowTitle(), "スマートフォンで見る");
    app.title = "Tessalux";
    app.SetSmartphoneCaption(&dialog);
    EXPECT_EQ(dialog.windowTitle(), "Tessalux");

    standins::TestCa ca;
    ASSERT_TRUE(ca.ok());
    setenv("TL_HTTP_EXTRA_CA", ca.caFile().c_str(), 1);
    standins::PublishingService service(ca);
    ASSERT_TRUE(service.ok());
    const auto hk = platform::HKEY_CURRENT_USER;
    corelink::RegWriteString(hk, kConverterKey, "", "ServiceHost", "127.0.0.1");
    corelink::RegWriteInt(hk, kConverterKey, "", "ServicePort", service.plainPort());
    corelink::RegWriteInt(hk, kConverterKey, "", "ServiceSecurePort", service.securePort());
    service.AddAccount("a@example.jp", "right");
    app.hostRegistryKey = "Software\\Vardello\\Tessalux";
    app.appName = "Tessalux";
    {
        tltest::MessageBoxScript boxes({platform::IDOK});
        AccountInfo info;
        EXPECT_FALSE(app.PostServiceRequest("a@example.jp", "wrong", info, false));
        ASSERT_EQ(boxes.requests().size(), 1u);
        EXPECT_EQ(boxes.requests()[0].text, "パスワードが間違っています。");
        EXPECT_EQ(boxes.requests()[0].title, "Tessalux");
        AccountInfo quiet;
        EXPECT_TRUE(app.PostServiceRequest("a@example.jp", "wrong", quiet, true));
        EXPECT_EQ(quiet.error_code, 2);
        AccountInfo good;
        EXPECT_TRUE(app.PostServiceRequest("a@example.jp", "right", good, false));
        EXPECT_EQ(boxes.requests().size(), 1u);
    }
    // A login that cannot be sent shows the transport's text.
    corelink::RegWriteInt(hk, kConverterKey, "", "ServiceSecurePort", 1);
    tltest::MessageBoxScript boxes({platform::IDOK});
    AccountInfo info;
    EXPECT_FALSE(app.PostServiceRequest("a@example.jp", "right", info, false));
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text.rfind("送信エラー", 0), 0u) << boxes.requests()[0].text;
    unsetenv("TL_HTTP_EXTRA_CA");
}
