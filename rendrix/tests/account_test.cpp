#include "CExRenderCtl.h"
#include "CRenderProfile.h"
#include "account.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(Proxy, SystemProxyLists) {
    const struct {
        const char* list;
        const char* host;
        const char* port;
    } cases[] = {
        {"http=proxy.example:8080 https=secure.example:443", "proxy.example", "8080"},
        {"ftp=f:21 http=p.example:3128", "p.example", "3128"},
        {"proxy.example", "proxy.example", "0"},
        {"proxy.example:8000", "proxy.example", "8000"},
        {"https=secure.example:443", "https=secure.example", "443"},
        {":80", ":80", "0"}, // a colon only as the first character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        std::string host, port;
        rendrix::SplitProxyList(c.list, host, port);
        EXPECT_EQ(host, c.host);
        EXPECT_EQ(port, c.port);
    }
}

struct ProxyFixture : ::testing::Test {
    void SetUp() override {
        rendrix::Profile().SetProgramPathForTests("/opt/x/rendrix");
        rendrix::Profile().Load();
    }
    void TearDown() override { ::unsetenv("http_proxy"); }
    rendrix::CExRenderCtl ctl;
};

TEST_F(ProxyFixture, UsedProxyChoosesTheSource) {
    ::setenv("http_proxy", "http://user:secret@sys.example:3128/", 1);
    rendrix::Profile().SetUsedProxy(0);
    EXPECT_TRUE(rendrix::LoadProxySettings(ctl));
    EXPECT_EQ(ctl.proxy.host, "sys.example");
    EXPECT_EQ(ctl.proxy.port, "3128");
    EXPECT_EQ(ctl.proxy.user, ""); // the variable's credentials are not taken

    rendrix::Profile().SetUsedProxy(2); // no proxy, the system is not asked
    EXPECT_FALSE(rendrix::LoadProxySettings(ctl));
    EXPECT_EQ(ctl.proxy.host, "");
    EXPECT_EQ(ctl.proxy.port, "0");

    rendrix::Profile().SetUsedProxy(1); // the profile's proxy, empty host: none
    rendrix::Profile().SetProxyServer("");
    EXPECT_FALSE(rendrix::LoadProxySettings(ctl));
    rendrix::Profile().SetProxyServer("own.example");
    rendrix::Profile().SetProxyPort("8081");
    EXPECT_TRUE(rendrix::LoadProxySettings(ctl));
    EXPECT_EQ(ctl.proxy.host, "own.example");
    EXPECT_EQ(ctl.proxy.port, "8081");

    ::unsetenv("http_proxy"); // direct connection
    rendrix::Profile().SetUsedProxy(0);
    EXPECT_FALSE(rendrix::LoadProxySettings(ctl));
}

TEST_F(ProxyFixture, StoreWritesBackWhatTheDialogSet) {
    ctl.proxy.use = true;
    ctl.proxy.host = "dlg.example";
    ctl.proxy.port = "9000";
    rendrix::StoreProxySettings(ctl);
    EXPECT_EQ(rendrix::Profile().GetProxyServer(), "dlg.example");
    EXPECT_EQ(rendrix::Profile().GetProxyPort(), "9000");
    EXPECT_EQ(rendrix::Profile().GetUsedProxy(), 1);
    ctl.proxy.use = false;
    ctl.proxy.host = "ignored";
    rendrix::StoreProxySettings(ctl);
    EXPECT_EQ(rendrix::Profile().GetProxyServer(), "dlg.example");
    EXPECT_EQ(rendrix::Profile().GetUsedProxy(), 0);
}

TEST(Account, UnboundLibraryAnswersMinusOne) {
    rendrix::CExRenderCtl ctl;
    std::string id, message;
    EXPECT_EQ(rendrix::RequestJobId(ctl, 1000, 0, id), -1);
    EXPECT_EQ(rendrix::GetRemainPoint(ctl, 1000, message), -1);
    EXPECT_EQ(rendrix::ReportCurrentJobEnd(ctl, true), 0); // no current job
}

} // namespace
