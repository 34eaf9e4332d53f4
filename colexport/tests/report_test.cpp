// The item list pages: the list replies of the publishing-service stand-in put into templates and
// written into the dialog's browser control.
#include "colexport/CHtmlCtrl.h"
#include "colexport/HtmlReport.h"
#include "colexport/RegistryKeys.h"
#include "colexport/VO3d2UZIZur.h"

#include "standins/publishing_service.h"
#include "standins/test_ca.h"

#include <corelink/mdRegEx.h>
#include <tlos/acp.h>
#include <tlos/atomic_file.h>
#include <tlos/paths.h>
#include <tltest/sandbox.h>

#include <gtest/gtest.h>

#include <memory>

using namespace colexport;

namespace {

const char kRow[] = "[<%_DATA_ID_%>|<%_DATA_IMG_%>|<%_DATA_TITLE_%>|<%_DATA_USER_%>|"
                    "<%_DATA_SIZE_%>|<%_DATA_DATE_%>|<%_ACCESS_CODE_%>|<%_OTHER_%>]";

class Report : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ca.ok());
        // Must be set before the first request, so that the client accepts the certificate of the
        // test authority on the secure port.
        setenv("TL_HTTP_EXTRA_CA", ca.caFile().c_str(), 1);
        service = std::make_unique<standins::PublishingService>(ca);
        ASSERT_TRUE(service->ok());
        const auto hk = platform::HKEY_CURRENT_USER;
        corelink::RegWriteString(hk, kConverterKey, "", "ServiceHost", "127.0.0.1");
        corelink::RegWriteInt(hk, kConverterKey, "", "ServicePort", service->plainPort());
        corelink::RegWriteInt(hk, kConverterKey, "", "ServiceSecurePort", service->securePort());
        app.hostRegistryKey = "Software\\Vardello\\Tessalux";
        // The account number matters even for empty lists: without it the error page appears
        // instead of an empty list page.
        app.account.user_no = "12";
        base = platform::JoinPath(tltest::SandboxDir(), "host");
        // The line ends are there on purpose; the expected pages show that they disappear.
        Put("index.dat", "<html>\r\n<%_TABLE_%>\r\n</html>\r\n");
        Put("table.dat", std::string(kRow) + "\r\n");
        Put("error.dat", "<p>\n<%_ERRORMSG_%>\n</p>");
    }
    // The variable belongs to the whole process, so leaving it set would reach later tests.
    void TearDown() override { unsetenv("TL_HTTP_EXTRA_CA"); }
    // Replaces a template of the same name. A failed assertion leaves only this helper, and the
    // test itself goes on.
    void Put(const std::string& name, const std::string& bytes) {
        platform::MakeDirs(base + "/colexport/html");
        ASSERT_TRUE(platform::WriteFileAtomic(base + "/colexport/html/" + name, bytes));
    }
    // Texts go to the service as CP932, while the tests and the page use UTF-8. Returns the id
    // that the row will show.
    std::string Add(const std::string& name, const std::string& user, const std::string& thumb) {
        standins::ServiceItem item;
        item.name = acp::Encode(name);
        item.user = acp::Encode(user);
        item.regtime = "2024/05/01 10:00:00";
        item.thumb = thumb;
        item.size = "1234";
        return service->AddItem(item);
    }

    standins::TestCa ca;
    std::unique_ptr<standins::PublishingService> service;
    // Not passed to the page builders, yet its account and host type decide what they produce, so
    // it has to live as long as the test.
    VO3d2UZIZur app;
    std::string base;
    CHtmlCtrl view;
};

} // namespace

TEST_F(Report, FreeAreaRowsFillTheirTemplateEscaped) {
    // Values come escaped by the service or raw: either way the page shows the characters.
    const std::string first = Add("居間", "山田", "http://127.0.0.1/t/1.png"),
                      second = Add("<b>&'", "a\"b", "127.0.0.1/t/2.png?a=1&b=2");
    // A tick left from an earlier list; building a new list has to drop it.
    view.checkedValues = {"old"};
    BuildFreeAreaListPage(view, base);
    EXPECT_TRUE(view.checkedValues.empty());
    // The second address had no scheme and gets one, and its & is escaped along with the title and
    // the user. The access code mark and the unknown mark stay in the row as they are.
    EXPECT_EQ(view.page,
              "<html>[" + first + "|http://127.0.0.1/t/1.png|居間|山田|1234|2024/05/01 10:00:00|"
              "<%_ACCESS_CODE_%>|<%_OTHER_%>][" + second +
              "|http://127.0.0.1/t/2.png?a=1&amp;b=2|&lt;b&gt;&amp;&#39;|a&quot;b|1234|"
              "2024/05/01 10:00:00|<%_ACCESS_CODE_%>|<%_OTHER_%>]</html>");

    // The illustration host: its own row template, no registrant, the access code filled; the
    // common row when it has none.
    app.appType = 2;
    // The access code mark stands here twice, and both must be filled; the user mark must become
    // empty text, not stay visible.
    Put("tableIL.dat", "{<%_DATA_TITLE_%>:<%_DATA_USER_%>:<%_ACCESS_CODE_%>:<%_ACCESS_CODE_%>}");
    service->Override("/cgi-bin/uplist-ar.pl",
                      standins::Reply::Text("<respons><item><id>7</id><name>x</name><regtime>t"
                                            "</regtime><user>u</user><accesscode>AC1</accesscode>"
                                            "<thumb>h/1.png</thumb><size>9</size></item></respons>"));
    BuildFreeAreaListPage(view, base);
    EXPECT_EQ(view.page, "<html>{x::AC1:AC1}</html>");
    // Without its own row template the host falls back to table.dat, but it still fills the access
    // code and leaves out the user.
    std::remove((base + "/colexport/html/tableIL.dat").c_str());
    service->Override("/cgi-bin/uplist-ar.pl",
                      standins::Reply::Text("<respons><item><id>7</id><name>x</name><regtime>t"
                                            "</regtime><user>u</user><accesscode>AC1</accesscode>"
                                            "<thumb>h/1.png</thumb><size>9</size></item></respons>"));
    BuildFreeAreaListPage(view, base);
    EXPECT_EQ(view.page, "<html>[7|http://h/1.png|x||9|t|AC1|<%_OTHER_%>]</html>");
}

TEST_F(Report, ErrorPagesAndEmptyLists) {
    // No items: with an account the list page is empty; without one the error page shows.
    BuildFreeAreaListPage(view, base);
    EXPECT_EQ(view.page, "<html></html>");
    // The list stays empty, so only the missing account turns the result into the error page.
    app.account.user_no.clear();
    view.checkedValues = {"kept"};
    BuildFreeAreaListPage(view, base);
    EXPECT_EQ(view.page, "<p>登録データはありません。</p>");
    EXPECT_EQ(view.checkedValues.size(), 1u); // the error page does not clear the ticks
    // A failed send shows the transport's message, escaped.
    service->Override("/cgi-bin/uplist.pl", standins::Reply::Text("<x>", 500));
    BuildFreeAreaListPage(view, base);
    // Only the start is compared, because the rest is the transport's own wording.
    EXPECT_EQ(view.page.rfind("<p>送信エラー", 0), 0u) << view.page;
    // Missing templates give empty pages.
    BuildFreeAreaListPage(view, base + "/nowhere");
    EXPECT_EQ(view.page, "");
}

TEST_F(Report, ProAreaShowsOnlyItsArea) {
    // The two items differ in their free flag and share the access code, and the reply holds both
    // each time, so the page builder itself has to pick.
    const std::string items =
        "<respons>"
        "<item><id>1</id><name>open</name><regtime>t</regtime><user>u</user><accesscode>F</accesscode>"
        "<free>1</free><vidivi>0</vidivi><thumb>h/1</thumb><size>1</size></item>"
        "<item><id>2</id><name>closed</name><regtime>t</regtime><user>u</user><accesscode>F</accesscode>"
        "<free>0</free><vidivi>0</vidivi><thumb>h/2</thumb><size>2</size></item>"
        "</respons>";
    Put("table.dat", "(<%_DATA_TITLE_%>)");
    for (const char* flag : {"0", "1"}) {
        service->Override("/cgi-bin/uplistrcst.pl", standins::Reply::Text(items));
        // The last argument selects the area: "1" keeps the item whose free is 1 and shows (open),
        // "0" shows (closed).
        BuildProAreaListPage(view, base, "12", "F", "", flag);
        EXPECT_EQ(view.page, std::string("<html>") + (flag[0] == '1' ? "(open)" : "(closed)") +
                                 "</html>");
    }
    service->Override("/cgi-bin/uplistrcst.pl", standins::Reply::Text("", 404));
    BuildProAreaListPage(view, base, "12", "F", "", "1");
    EXPECT_EQ(view.page.rfind("<p>送信エラー", 0), 0u) << view.page;
}

TEST_F(Report, TemplateTexts) {
    // Line ends are dropped, joining a word split across lines; the host's code page is read.
    Put("t.dat", "ab\r\ncd\nef");
    EXPECT_EQ(ReadTextFile(base + "/colexport/html/t.dat"), "abcdef");
    // In CP932 the second byte of the first character is 0x5C, the backslash, so the text must be
    // decoded as characters and not treated byte by byte.
    Put("t.dat", acp::Encode("表\r\n示"));
    EXPECT_EQ(ReadTextFile(base + "/colexport/html/t.dat"), "表示");
    // A missing file reads as empty text and raises no error, which is why missing templates give
    // empty pages.
    EXPECT_EQ(ReadTextFile(base + "/none.dat"), "");
    std::string text = "a<%_X_%>b<%_X_%>";
    // One call replaces one occurrence, so a mark that stands twice needs a call for each; a mark
    // that is absent leaves the text unchanged.
    ReplaceFirst(text, "<%_X_%>", "1");
    EXPECT_EQ(text, "a1b<%_X_%>");
    ReplaceFirst(text, "<%_Y_%>", "2");
    EXPECT_EQ(text, "a1b<%_X_%>");

    // The program's own templates show the rows.
    Add("居間", "山田", "http://127.0.0.1/t/1.png");
    // Uses the templates in the program's folder instead of those written by SetUp, so these files
    // must be there when the test runs.
    BuildFreeAreaListPage(view, platform::ProgramDir());
    EXPECT_NE(view.page.find("<td>居間</td><td>山田</td>"), std::string::npos) << view.page;
    // No mark may remain, so these templates can contain only marks that the page builder fills
    // for this host type.
    EXPECT_EQ(view.page.find("<%_"), std::string::npos);
}
