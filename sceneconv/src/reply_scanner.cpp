/*
 * Searches a kept copy of a reply for a literal and gathers the captures, together with the pieces
 * of split lists, in one shared list that Item and Count read. Passing a source to Match replaces
 * the copy and clears the list, while a null source searches the same copy again and appends.
 * ReadInt stands apart and keeps no state.
 */
#include "reply_scanner.h"

#include <cctype>
#include <climits>
#include <cstring>

std::size_t ReplyScanner::Match(const char* pattern, const char* source, char /*separator*/) {
    if (source) {
        Reset();
        const std::size_t limit = capacity_ > 2 ? capacity_ - 2 : 0;
        source_.assign(source, strnlen(source, limit));
    }
    if (!pattern)
        return items_.size();
    std::string p(pattern);
    std::size_t i = 0;
    while (i < p.size() && std::isspace(static_cast<unsigned char>(p[i])))
        ++i;
    if (i >= p.size())
        return items_.size();
    if (p.compare(i, 2, "['") != 0)
        return 0;
    i += 2;
    // The last "']" closes the pattern, so the body may hold quotes itself. In "[']" it is found
    // at 1, before i = 2, and the pattern is refused.
    const std::size_t close = p.rfind("']");
    if (close == std::string::npos || close < i)
        return 0;
    const std::string body = p.substr(i, close - i);
    const std::size_t star = body.find('*');
    const std::string literal = star == std::string::npos ? body : body.substr(0, star);
    const std::string terminator =
        star == std::string::npos ? std::string() : body.substr(star + 1);
    const std::size_t at = source_.find(literal);
    if (literal.empty() || at == std::string::npos)
        return 0;
    std::string capture = literal;
    if (star != std::string::npos && !terminator.empty()) {
        const std::size_t from = at + literal.size();
        // The capture keeps the literal and leaves the terminator out; if the terminator never
        // comes, it runs to the end of the source.
        const std::size_t end = source_.find(terminator, from);
        capture += source_.substr(from, end == std::string::npos ? std::string::npos : end - from);
    }
    items_.push_back(std::move(capture));
    return items_.size();
}

int ReplyScanner::Split(const char* text, char separator) {
    if (!text)
        return 0;
    std::string piece;
    for (const char* c = text;; ++c) {
        if (*c == separator || *c == '\0') {
            if (!piece.empty())
                items_.push_back(piece);
            piece.clear();
            if (*c == '\0')
                break;
        } else {
            piece += *c;
        }
    }
    return 1;
}

const char* ReplyScanner::Item(std::size_t index) const {
    return index < items_.size() ? items_[index].c_str() : nullptr;
}

namespace sceneconv {

int ReadInt(const char* text) {
    if (!text)
        return 0;
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    long long v = 0;
    while (std::isdigit(static_cast<unsigned char>(*text))) {
        v = v * 10 + (*text++ - '0');
        // Holding v at 2147483648 keeps the next step from overflowing and still lets
        // "-9999999999" reach -2147483648; without the minus sign the check after the loop makes
        // it 2147483647.
        if (v > static_cast<long long>(INT_MAX) + 1)
            v = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        v = -v;
    if (v > INT_MAX)
        v = INT_MAX;
    return static_cast<int>(v);
}

} // namespace sceneconv
