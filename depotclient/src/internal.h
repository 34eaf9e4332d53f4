// What the parts of the library share: the split address, the session through the product's
// proxy and the string table's messages.
#pragma once

#include "depotclient/Depotclient.h"

#include <tlhttp/http.h>

#include <string>

namespace depot {

struct SplitUrl {
    bool secure = false;
    std::string host; // with ":port" when the address gives one
    std::string path; // from the first "/" on, query included ("/" when none)
};

// False for an address without "http://" or "https://" or without a host.
bool Split(const std::string& url, SplitUrl& out);

// Session options with the agent name and the product's proxy for that kind of request.
tlhttp::SessionOptions ProxiedSession(const std::string& agent, const std::string& regId);

// The reply's lines, each followed by "\r\n"; a carriage return before a line feed stays.
std::string JoinReplyLines(const std::string& body);

// A message of the library's string table in a box with an OK button.
void ShowMessage(const std::string& text);

// The form encoding of a text's system code page bytes.
std::string FormEncoded(const std::string& utf8);

} // namespace depot
