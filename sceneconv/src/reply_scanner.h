// The small text matcher for everything the render server sends back: it tells response headers
// apart, finds the server's reply lines and takes their values apart, and splits the hide and show
// lists of a conversion.
//
// Pattern form: optional white space, "['", a literal, optionally "*" and a terminator literal,
// "']". "['Content-Length*\r']" captures from "Content-Length" up to the next CR.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class ReplyScanner {
public:
    explicit ReplyScanner(std::size_t capacity = 4106) : capacity_(capacity) {}

    // The number of captured strings when the pattern matched, 0 when not. A non-null source
    // first resets the scanner; only its first capacity - 2 characters are searched.
    std::size_t Match(const char* pattern, const char* source, char separator = '\0');
    // Appends the non-empty pieces of text between separators; 0 for a null text.
    int Split(const char* text, char separator);
    // The string at the index, or null.
    const char* Item(std::size_t index) const;
    std::size_t Count() const { return items_.size(); }
    void Reset() { items_.clear(); }

private:
    std::size_t capacity_;
    std::string source_;
    std::vector<std::string> items_;
};

namespace sceneconv {
// Reads a number as atoi does: leading spaces and a sign, digits up to the first other character,
// 0 without digits; values past the 32-bit range are held at its ends.
int ReadInt(const char* text);
} // namespace sceneconv
