// Building pieces of web addresses: percent-encoding of bytes, form bodies and "host:port" texts.
//
// The encoders work on bytes, whatever their code page: a UTF-8 text is encoded as it stands,
// and a form value that a service expects in CP932 is converted with acp::Encode first.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tlhttp {

enum class Escape {
    kUri,  // keeps A-Z a-z 0-9 - . _ ~ ; everything else, the blank included, becomes %XX
    kForm, // application/x-www-form-urlencoded: keeps A-Z a-z 0-9 * - . _ ; the blank becomes +
};

// Percent-encodes every byte outside the kept set, with upper-case hexadecimal digits.
std::string PercentEncode(std::string_view bytes, Escape style = Escape::kUri);

// Undoes PercentEncode (with `plusIsSpace`, a '+' becomes a blank). False for a '%' that is not
// followed by two hexadecimal digits; `out` is then left empty.
bool PercentDecode(std::string_view text, std::string& out, bool plusIsSpace = false);

// "name=value&name=value", both sides encoded with Escape::kForm, in the order given.
std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields);

// Splits a host setting: "host", "host:port", "[v6addr]" or "[v6addr]:port". A missing port gives
// `defaultPort`. False for an empty host, a port that is not a number from 1 to 65535, or text
// after the port.
bool SplitHostPort(std::string_view text, int defaultPort, std::string& host, int& port);

} // namespace tlhttp
