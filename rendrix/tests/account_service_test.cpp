// The account links as Rendrix makes them: the real Renderlink, loaded by name, against an HTTPS
// stand-in of the web service.
#include "CExRenderCtl.h"
#include "account.h"

#include <corelink/mdRegEx.h>
#include <qtforms/RunModal.h>
#include <standins/http_server.h>
#include <standins/test_ca.h>
#include <tlos/registry.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace platform;

namespace {

const std::string kService = "/RenderService/Service.asmx/";
const std::string kKey = "0123456789ABCDEF0123456789abcdef";
const char* kServiceKey = "SOFTWARE\\Vardello\\Rendering Service\\Rendrix";

standins::Reply Xml(const std::string& inner) {
    return standins::Reply::Text("<?xml version=\"1.0\"?>\n<result>\n" + inner + "\n</result>\n");
}

void Set(const std::string& key, const char* name, const std::string& value) {
    RegKey k = RegKey::Create(HKEY_CURRENT_USER, key);
    corelink::mdRegEx().SetRegStr(k.get(), name, value, true);
}

class AccountService : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ca.ok()) << ca.error();
        ASSERT_TRUE(web.ok());
        setenv("TL_HTTP_EXTRA_CA", ca.caFile().c_str(), 1);
        const std::string settings = std::string(kServiceKey) + "\\Settings";
        Set(settings, "WebServiceHost", "127.0.0.1:" + std::to_string(web.port()));
        Set(settings, "WebServiceScheme", "https");
        const std::string info = std::string(kServiceKey) + "\\RenderInfo";
        Set(info, "User", "user@example.com");
        Set(info, "Password", corelink::Scramble("secret1"));
        Set(info, "LoginKey", kKey);
        Set(info, "LoginTime", corelink::Scramble(std::to_string(std::time(nullptr) - 60)));
        web.On("POST", kService + "renderLogin2", Xml("<status>0</status>"));
    }
    void TearDown() override { rendrix::CloseAccount(ctl); }

    std::vector<std::string> Methods() const {
        std::vector<std::string> out;
        for (const auto& r : web.Requests())
            out.push_back(r.path.substr(kService.size()));
        return out;
    }

    standins::TestCa ca;
    standins::HttpServer web{ca};
    rendrix::CExRenderCtl ctl;
};

TEST_F(AccountService, KeyLoginIsSilentAndJobEndsReportByPhase) {
    ctl.loginKey = kKey;
    ASSERT_TRUE(rendrix::LoginToService(ctl)); // no dialog: the strict responders would fail
    EXPECT_EQ(ctl.loginKey, kKey);
    EXPECT_EQ(ctl.phase, 1);
    EXPECT_EQ(ctl.kind, 2);

    web.On("POST", kService + "requestJobID", Xml("<status>0</status>\n<jobid>JOB-7</jobid>"));
    std::string id;
    EXPECT_EQ(rendrix::RequestJobId(ctl, 640 * 480, 0, id), 1);
    EXPECT_EQ(id, "JOB-7");
    EXPECT_EQ(ctl.testRender, 0);

    for (const char* method : {"completedRender", "canceledRender", "abortRender"})
        web.On("POST", kService + method, Xml("<status>0</status>"));
    const struct {
        int phase, kind;
        bool completed;
        int result;
        const char* method; // nullptr: nothing sent
    } cases[] = {
        {9, 2, true, 1, "completedRender"},
        {5, 2, false, 1, "canceledRender"},
        {9, 1, false, -99, nullptr},
        {9, 2, false, 1, "abortRender"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase * 10 + c.kind);
        ctl.phase = c.phase;
        ctl.kind = c.kind;
        ctl.currentJobId = "JOB-7";
        ctl.reportedJobId.clear();
        const size_t before = web.RequestCount();
        EXPECT_EQ(rendrix::ReportCurrentJobEnd(ctl, c.completed), c.result);
        if (c.method) {
            ASSERT_EQ(web.RequestCount(), before + 1);
            EXPECT_EQ(Methods().back(), c.method);
        } else {
            EXPECT_EQ(web.RequestCount(), before);
        }
    }
    // A job's end goes out once, however many steps report it.
    const size_t before = web.RequestCount();
    EXPECT_EQ(rendrix::ReportCurrentJobEnd(ctl, false), 0);
    EXPECT_EQ(web.RequestCount(), before);
}

TEST_F(AccountService, AStaleLoginTurnedDownEndsTheLogin) {
    // An old login time brings up the login dialog; the strict test runner turns it down.
    Set(std::string(kServiceKey) + "\\RenderInfo", "LoginTime",
        corelink::Scramble(std::to_string(std::time(nullptr) - 86400 - 5)));
    ctl.loginKey = kKey;
    int shown = 0;
    ui::ScopedModalRunner runner([&](QDialog&) {
        ++shown;
        return 2;
    });
    EXPECT_FALSE(rendrix::LoginToService(ctl));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(ctl.kind, 4);
}

} // namespace
