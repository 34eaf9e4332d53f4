// The HTTP client's reading of the answers' header blocks, line by line as libcurl hands them
// over: status lines, fields, folded continuations, several answers in turn (a 100 Continue,
// redirect hops), conflicting lengths, and the check of a redirect that would leave https.
#include "support.h"

#include "answer_header.h"

#include <cstdio>
#include <cstdlib>

namespace {
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tlfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = tlfuzz::Bytes(data, size);
    tlhttp::Response response;
    tlhttp::detail::AnswerHeader header(response);
    // Lines as libcurl gives them: each with its line end.
    for (std::size_t at = 0; at < input.size();) {
        std::size_t end = input.find('\n', at);
        end = end == std::string::npos ? input.size() : end + 1;
        const auto line = header.Read(std::string_view(input).substr(at, end - at));
        at = end;
        if (response.status < 0 || response.status > 999)
            Fail("a status of more than three digits");
        if (line == tlhttp::detail::AnswerHeader::Line::kRefused) {
            if (!header.conflictingLength())
                Fail("an answer refused for no reason");
            return 0;
        }
        // The answer being read never holds two lengths that disagree.
        const std::vector<std::string> lengths = response.headers.GetAll("Content-Length");
        for (const std::string& l : lengths)
            if (l != lengths.front())
                Fail("two different lengths kept");
        if (line == tlhttp::detail::AnswerHeader::Line::kEnded)
            for (const char* hop : {"https://example.test/a", "http://example.test/a"}) {
                const bool leaves = tlhttp::detail::LeavesTheSecureChannel(response, true, hop);
                if (leaves && hop[4] != 's')
                    Fail("a plain address taken for a secure one");
                if (leaves && (response.status < 300 || response.status > 308))
                    Fail("an answer that is no redirect taken for one");
                if (tlhttp::detail::LeavesTheSecureChannel(response, false, hop))
                    Fail("a redirect not followed taken for one that is");
            }
    }
    return 0;
}
