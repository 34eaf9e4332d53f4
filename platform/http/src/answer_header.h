// The header block of the answers libcurl hands over one line at a time: each answer (a 100
// Continue, every redirect hop, the final one) starts with its status line, so its fields are
// collected afresh and the last answer's remain. Folded continuation lines join the field before
// them; two Content-Length fields that disagree refuse the answer.
#pragma once

#include "tlhttp/http.h"

#include <string>
#include <string_view>

namespace tlhttp::detail {

class AnswerHeader {
public:
    explicit AnswerHeader(Response& response) : r_(response) {}
    enum class Line {
        kTaken,   // a status line, a field or a continuation
        kEnded,   // the blank line after the fields of one answer
        kRefused, // the answer cannot be read on: its lengths disagree
    };
    // One line, with or without its line end.
    Line Read(std::string_view raw);

    bool conflictingLength() const { return conflictingLength_; }
    // The blank line after the fields of the answer being read came.
    bool ended() const { return ended_; }

private:
    // A length field's value, new or just continued: refused when another one disagrees.
    Line TakeLength(const std::string& value, bool joined);
    Response& r_;
    bool conflictingLength_ = false;
    bool ended_ = false;
};

// Whether the redirect the answer asks for, followed from `hop` (the address that gave it),
// would leave an https: address for an http: one, which anyone on the way can read and change.
// Relative and scheme-relative targets keep the scheme of the address they came from.
bool LeavesTheSecureChannel(const Response& answer, bool followRedirects, std::string_view hop);

} // namespace tlhttp::detail
