// What the service clients of the library share: a session with the agent name and the stored
// proxy, and the reply read as lines. Connection-state checks and dial-up have nothing to do on
// this platform: the network is taken as connected and a failed transfer reports itself.
#pragma once

#include <tlhttp/http.h>

#include <string>
#include <vector>

namespace corelink {

inline constexpr int kErrNone = 0;
inline constexpr int kErrEmptyInput = 1;
inline constexpr int kErrNotLoggedIn = 1000;
inline constexpr int kErrRefused = 1001;
inline constexpr int kErrExpired3 = 1003;
inline constexpr int kErrExpired4 = 1004;
inline constexpr int kErrNoConnection = 2000;
inline constexpr int kErrIncomplete = 3000;

// Session options for `agent`, through the stored proxies (the secure one for https: addresses,
// the HTTP one otherwise), each with its user when one is stored. Connect time-out 30 s.
tlhttp::SessionOptions OnlineSessionOptions(const std::string& agent);

// Posts a form body; false when no answer came (the caller's 2000). The status is not judged.
bool PostForm(const std::string& agent, const std::string& url, const std::string& body,
              tlhttp::Response& response);

// The reply's lines without their line ends ("\n", "\r\n"); a last line without an end counts.
std::vector<std::string> ReplyLines(const std::string& body);

bool StartsWith(const std::string& s, const char* prefix);

// The form encoding of a text's system code page bytes: letters, digits and "*-._" stay, the
// blank is "+", every other byte "%XX".
std::string FormValue(const std::string& utf8);

} // namespace corelink
