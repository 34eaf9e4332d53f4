// SanitizeServiceText: the registrant and data name as the publishing service and the phones
// take them. Markup characters and ASCII symbols become their full-width forms, half-width
// katakana full-width letters, and the vendor characters of the Japanese code page that phones
// do not show become plain equivalents or "・". Text is UTF-8, so a replacement never meets half a
// character; the text may grow, and the caller cuts it to its byte limit afterwards.
#pragma once

#include <string>

namespace colexport {

void SanitizeServiceText(std::string& text);

} // namespace colexport
