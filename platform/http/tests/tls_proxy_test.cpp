#include "test_env.h"
#include "tlhttp/http.h"

#include "standins/forward_proxy.h"
#include "standins/http_server.h"
#include "standins/test_ca.h"

#include <gtest/gtest.h>

namespace {

using standins::Reply;
using tlhttp::ErrorCode;

class TlsProxyTest : public testing::Test {
protected:
    void SetUp() override {
        tlhttp_test::ClearProxyEnvironment();
        ASSERT_TRUE(ca.ok()) << ca.error();
        ASSERT_TRUE(https.ok());
        ASSERT_TRUE(http.ok());
        ASSERT_TRUE(proxy.ok());
        https.On("GET", "/secure", Reply::Text("secret"));
        http.On("GET", "/plain", Reply::Text("plain"));
    }

    // The session ends with the call, so no connection, trust or proxy setting passes from one
    // Fetch to the next through it.
    tlhttp::Error Fetch(const tlhttp::SessionOptions& options, const std::string& url,
                        tlhttp::Response& response) {
        tlhttp::Session session(options);
        tlhttp::Request request;
        request.url = url;
        return session.Perform(request, response);
    }

    // Declared before the server that takes it: members are built in this order and destroyed in
    // reverse, so the authority outlives its user.
    standins::TestCa ca;
    standins::HttpServer https{ca};
    standins::HttpServer http;
    // The password has a colon and a space on purpose: Basic credentials are joined as
    // user:password, and only the first colon separates them.
    standins::ForwardProxy proxy{"user", "pa:ss word"};
};

TEST_F(TlsProxyTest, HttpsIsTrustedOnlyThroughTheCaSetting) {
    tlhttp::Response response;
    const tlhttp::Error refused = Fetch({}, https.Url("/secure"), response);
    EXPECT_EQ(refused.code, ErrorCode::kTls) << refused.text;
    // The handshake fails before any HTTP is sent, so the server has counted nothing.
    EXPECT_EQ(https.RequestCount(), 0u);

    tlhttp::SessionOptions trusted;
    trusted.extraCaFile = ca.caFile();
    ASSERT_TRUE(Fetch(trusted, https.Url("/secure"), response).ok());
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "secret");

    // The environment setting serves code that builds its own sessions.
    ::setenv("TL_HTTP_EXTRA_CA", ca.caFile().c_str(), 1);
    // The options are empty, so only the variable can bring the trust. It is unset right after, or
    // the refusals below would fail.
    EXPECT_TRUE(Fetch({}, https.Url("/secure"), response).ok());
    ::unsetenv("TL_HTTP_EXTRA_CA");

    // Trusting some other authority is not trusting this one.
    standins::TestCa other;
    tlhttp::SessionOptions wrongCa;
    wrongCa.extraCaFile = other.caFile();
    EXPECT_EQ(Fetch(wrongCa, https.Url("/secure"), response).code, ErrorCode::kTls);

    // Sessions that were not given the CA still refuse, after others trusted it.
    EXPECT_EQ(Fetch({}, https.Url("/secure"), response).code, ErrorCode::kTls);

    // A CA file that cannot be read counts as a TLS failure; it is not passed over.
    tlhttp::SessionOptions badFile;
    badFile.extraCaFile = "/nonexistent/ca.pem";
    EXPECT_EQ(Fetch(badFile, https.Url("/secure"), response).code, ErrorCode::kTls);
}

// A machine that trusts a company authority names its store in the TLS library's own variables;
// every session follows them, and a store without the authority refuses as before.
TEST_F(TlsProxyTest, HttpsFollowsTheMachineTrustStore) {
    standins::TestCa other;
    ASSERT_TRUE(other.ok()) << other.error();
    struct Case {
        const char* store;
        ErrorCode expected;
    } cases[] = {
        {ca.caFile().c_str(), ErrorCode::kNone},
        {other.caFile().c_str(), ErrorCode::kTls},
        {"/nonexistent/ca.pem", ErrorCode::kTls},
    };
    // The variable is set before Fetch builds its session and unset before the checks, so no case
    // inherits the store of the one before.
    for (const Case& c : cases) {
        ::setenv("SSL_CERT_FILE", c.store, 1);
        tlhttp::Response response;
        const tlhttp::Error e = Fetch({}, https.Url("/secure"), response);
        ::unsetenv("SSL_CERT_FILE");
        EXPECT_EQ(e.code, c.expected) << c.store << ": " << e.text;
        if (c.expected == ErrorCode::kNone) {
            EXPECT_EQ(response.body, "secret");
        }
    }
    // With the variable gone the refusal is back: the first case's trust did not stay in the
    // process.
    tlhttp::Response response;
    EXPECT_EQ(Fetch({}, https.Url("/secure"), response).code, ErrorCode::kTls);
}

TEST_F(TlsProxyTest, ProxyWithRightAndWrongCredentials) {
    // A plain URL reaches the proxy as a GET, a secure one as a CONNECT for a tunnel. Each kind is
    // tried with right, wrong and no credentials.
    struct Case {
        std::string url;
        std::string user, password;
        int status;
        std::string method;
    } cases[] = {
        {http.Url("/plain"), "user", "pa:ss word", 200, "GET"},
        {http.Url("/plain"), "user", "wrong", 407, "GET"},
        {http.Url("/plain"), "", "", 407, "GET"},
        {https.Url("/secure"), "user", "pa:ss word", 200, "CONNECT"},
        {https.Url("/secure"), "user", "wrong", 407, "CONNECT"},
        {https.Url("/secure"), "", "", 407, "CONNECT"},
    };
    for (const Case& c : cases) {
        tlhttp::SessionOptions options;
        options.proxy = {proxy.HostPort(), c.user, c.password};
        options.extraCaFile = ca.caFile();
        // The proxy's record grows over all cases. Without this count, seen.back() could be the
        // entry of an earlier case.
        const std::size_t before = proxy.Requests().size();
        tlhttp::Response response;
        const tlhttp::Error error = Fetch(options, c.url, response);
        // A 407 is an answer, not an error, even for CONNECT, where no tunnel came about: error is
        // ok and the status tells.
        EXPECT_TRUE(error.ok()) << c.url << " " << c.password << ": " << error.text;
        EXPECT_EQ(response.status, c.status) << c.url << " " << c.password;
        const auto seen = proxy.Requests();
        ASSERT_GT(seen.size(), before) << c.url;
        EXPECT_EQ(seen.back().method, c.method);
        EXPECT_EQ(seen.back().authorized, c.status == 200);
        // CONNECT names only host and port; the path /secure travels inside the tunnel, where the
        // proxy does not see it.
        const std::string target = c.method == "GET" ? c.url // absolute form towards a proxy
                                                     : "127.0.0.1:" + std::to_string(https.port());
        EXPECT_EQ(seen.back().target, target);
        if (c.status == 200) {
            EXPECT_EQ(response.body, c.method == "GET" ? "plain" : "secret");
        }
    }
    // The origin never sees the proxy's credentials.
    for (const auto& r : http.Requests())
        EXPECT_EQ(r.Header("Proxy-Authorization"), "");
}

TEST_F(TlsProxyTest, SecureProxyServesHttpsAndTheOtherServesHttp) {
    // A second proxy that serves requests without credentials. With two separate records, the
    // counts below show which proxy took which request.
    standins::ForwardProxy open("", "");
    tlhttp::SessionOptions options;
    options.extraCaFile = ca.caFile();
    options.proxy = {open.HostPort(), "", ""};
    options.secureProxy = {proxy.HostPort(), "user", "pa:ss word"};
    tlhttp::Response response;
    ASSERT_TRUE(Fetch(options, https.Url("/secure"), response).ok());
    EXPECT_EQ(response.status, 200);
    ASSERT_TRUE(Fetch(options, http.Url("/plain"), response).ok());
    EXPECT_EQ(response.status, 200);
    ASSERT_EQ(proxy.Requests().size(), 1u);
    EXPECT_EQ(proxy.Requests()[0].method, "CONNECT");
    ASSERT_EQ(open.Requests().size(), 1u);
    EXPECT_EQ(open.Requests()[0].method, "GET");

    // The URL itself is good here; the port of the proxy setting is what yields kBadUrl.
    options.proxy = {"127.0.0.1:notaport", "", ""};
    EXPECT_EQ(Fetch(options, http.Url("/plain"), response).code, ErrorCode::kBadUrl);
}

// A followed redirect never leaves https: for http:, whatever form the target takes; one that
// stays secure is followed.
TEST_F(TlsProxyTest, RedirectsFromHttpsNeverGoToHttp) {
    const std::string plainHost = http.Url("/plain").substr(std::string("http://").size());
    const std::string secureHost = https.Url("/secure").substr(std::string("https://").size());
    struct Case {
        std::string location;
        ErrorCode code;
        const char* body;
    } cases[] = {
        {http.Url("/plain"), ErrorCode::kInsecureRedirect, ""},
        {"HTTP://" + plainHost, ErrorCode::kInsecureRedirect, ""},
        {"  http://" + plainHost, ErrorCode::kInsecureRedirect, ""},
        {"/secure", ErrorCode::kNone, "secret"},
        {"//" + secureHost, ErrorCode::kNone, "secret"},
        {https.Url("/secure"), ErrorCode::kNone, "secret"},
    };
    tlhttp::SessionOptions trusted;
    trusted.extraCaFile = ca.caFile();
    tlhttp::Session session(trusted);
    for (const Case& c : cases) {
        // Registering /moved again replaces its reply, so each case gets its own target.
        https.On("GET", "/moved", Reply::Redirect(302, c.location));
        tlhttp::Request request;
        request.url = https.Url("/moved");
        request.followRedirects = true;
        tlhttp::Response response;
        const tlhttp::Error error = session.Perform(request, response);
        EXPECT_EQ(error.code, c.code) << c.location << ": " << error.text;
        EXPECT_EQ(response.body, c.body) << c.location;
    }
    // Refusal comes before anything is sent: the plain server was not even asked.
    EXPECT_EQ(http.RequestCount(), 0u);

    // Not followed, the redirect comes back as an answer; from http: to https: is followed.
    tlhttp::Request unfollowed;
    // followRedirects keeps its default here, which is not to follow.
    unfollowed.url = https.Url("/moved");
    https.On("GET", "/moved", Reply::Redirect(302, http.Url("/plain")));
    tlhttp::Response response;
    ASSERT_TRUE(session.Perform(unfollowed, response).ok());
    EXPECT_EQ(response.status, 302);
    http.On("GET", "/up", Reply::Redirect(301, https.Url("/secure")));
    tlhttp::Request up;
    up.url = http.Url("/up");
    up.followRedirects = true;
    ASSERT_TRUE(session.Perform(up, response).ok());
    EXPECT_EQ(response.body, "secret");
    // The one request is /up; the unfollowed 302 added none.
    EXPECT_EQ(http.RequestCount(), 1u);
}

} // namespace
