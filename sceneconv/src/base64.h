// Base64 for the proxy credentials.
#pragma once

#include <string>

namespace CBase64 {
// Encodes `length` bytes of text (-1: up to its NUL) into out. Fails (0) when the result needs
// more than `capacity` bytes: (length / 3 + 1) * 4. A line length other than -1 puts CR LF after
// every that many output characters.
int Encode(const char* text, std::string& out, int capacity, int length = -1, int lineLength = -1);
} // namespace CBase64
