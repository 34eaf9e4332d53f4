#include "answer_header.h"

namespace tlhttp::detail {

namespace {
std::string_view Trim(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t'))
        ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t'))
        --b;
    return s.substr(a, b - a);
}

bool StartsNoCase(std::string_view s, std::string_view head) {
    return s.size() >= head.size() && EqualsNoCase(s.substr(0, head.size()), head);
}
} // namespace

AnswerHeader::Line AnswerHeader::Read(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    if (line.substr(0, 5) == "HTTP/") {
        r_.headers.Clear();
        r_.reason.clear();
        ended_ = false;
        const std::size_t sp = line.find(' ');
        if (sp != std::string_view::npos) {
            // Three digits, as the rules ask, and then the end or a blank; anything else is no
            // status (nor a number past what an int holds).
            const std::string_view code = line.substr(sp + 1, 3), after = line.substr(sp + 1);
            bool digits = code.size() == 3 && (after.size() == 3 || after[3] == ' ');
            for (char c : code)
                digits = digits && c >= '0' && c <= '9';
            r_.status = digits ? (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0') : 0;
            const std::size_t sp2 = line.find(' ', sp + 1);
            if (sp2 != std::string_view::npos)
                r_.reason = std::string(line.substr(sp2 + 1));
        }
        return Line::kTaken;
    }
    if (line.empty()) {
        ended_ = true;
        return Line::kEnded;
    }
    if ((line[0] == ' ' || line[0] == '\t') && !r_.headers.empty()) {
        // An old-style folded continuation of the previous field, joined in place: a peer may
        // send tens of thousands of them.
        r_.headers.AppendToLast(" ");
        r_.headers.AppendToLast(Trim(line));
        // A length continued on the next line is the length as joined, held to the same rule.
        const auto& last = r_.headers.fields().back();
        if (EqualsNoCase(last.first, "Content-Length"))
            return TakeLength(last.second, true);
        return Line::kTaken;
    }
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
        std::string name(line.substr(0, colon));
        std::string value(Trim(line.substr(colon + 1)));
        // Two lengths that disagree leave the end of the body to guesswork: refused, as the
        // rules of HTTP ask.
        const bool length = EqualsNoCase(name, "Content-Length");
        if (length && TakeLength(value, false) == Line::kRefused)
            return Line::kRefused;
        r_.headers.Add(std::move(name), std::move(value));
    }
    return Line::kTaken;
}

AnswerHeader::Line AnswerHeader::TakeLength(const std::string& value, bool joined) {
    // Every other length field of this answer (a joined one is the last field) must agree.
    const std::vector<std::string> all = r_.headers.GetAll("Content-Length");
    const std::size_t others = joined ? all.size() - 1 : all.size();
    for (std::size_t i = 0; i < others; ++i)
        if (all[i] != value) {
            conflictingLength_ = true;
            return Line::kRefused;
        }
    return Line::kTaken;
}

bool LeavesTheSecureChannel(const Response& answer, bool followRedirects, std::string_view hop) {
    const int status = answer.status;
    const bool followed =
        status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    if (!followRedirects || !followed)
        return false;
    const std::string location(Trim(answer.headers.Get("Location")));
    return StartsNoCase(location, "http:") && StartsNoCase(hop, "https:");
}

} // namespace tlhttp::detail
