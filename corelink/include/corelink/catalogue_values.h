// How the catalogue prepares what it stores and compares: column values (cut, normalised, null
// for blanks), the search normaliser (full-width, hiragana, upper case), and the library
// sub-path functions that turn a folder into the three folder columns. Sub-paths are written
// with "\" as the catalogue stores them ("\PARTS\ZORE\01SOFA\"); "/" is read as "\".
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace corelink {

using ColumnValue = std::optional<std::string>; // nullopt binds NULL

// Cut to `limit` bytes of the system code page (0: no limit) without splitting a character,
// normalised when asked; blank or empty gives "" with `blank` set, else null; a value that only
// normalisation emptied is null.
ColumnValue PrepareColumnValue(std::string_view text, std::size_t limit, bool normalise,
                               bool blank);
std::string NullToEmpty(const ColumnValue& v);

// Half-width letters, digits, signs and katakana to full width, katakana to hiragana, letters to
// upper case; the full-width blank becomes " " and both ends are trimmed.
std::string NormalizeSearchText(std::string_view text);

// "\" in place of "/".
std::string BackslashForm(std::string_view path);
// "/" in place of "\".
std::string SlashForm(std::string_view path);
// ASCII upper case (double-byte characters untouched).
std::string UpperAscii(std::string_view text);

// Kind 0 parts ("\PARTS\"), 1 textures ("\TEXTURE\"), 2 bulk-change styles ("\CHANGER\"): the
// path from the last marker on, in its own case; the whole path without one.
std::string LibrarySubPath(std::string_view path, int kind);
std::string TopFolder(std::string_view subPath);
struct FolderColumns {
    std::string f1, f2, f3;
};
FolderColumns SplitFolderPath(std::string_view subPath);
std::string CategoryDisplayName(std::string_view path);
// The key that matches a row and a file: folder columns and file name, upper case.
std::string CatalogueKey(std::string_view f1, std::string_view f2, std::string_view f3,
                         std::string_view fileName);
// The same key in the case the row holds it, as the progress window shows it.
std::string CatalogueKeyAsStored(std::string_view f1, std::string_view f2, std::string_view f3,
                                 std::string_view fileName);

// 1 "L"/"l", 2 "R"/"r", 3 "?", else 0: the last character of a name.
int MirrorSide(std::string_view text);

// The date text "%04d/%02d/%02d %02d:%02d:%02d" of a time, in local time.
std::string DateText(std::time_t t);
// Equal to the minute: the texts without their last three characters.
bool SameToMinute(std::string_view a, std::string_view b);
// Interval codes 1..5 (1, 3, 7, 14, 30 days; others 7): true when more than the interval lies
// between last and now.
bool IsDownloadDue(std::time_t now, std::time_t last, int intervalCode);
// The locale's date and time text, as stored in DBUpdateDateTime, and its reading.
std::string LocaleDateTimeText(std::time_t t);
bool ParseLocaleDateTime(std::string_view text, std::time_t& out);

// The product texts of a part: price ("12,000円"), size ("W600×H700").
std::string PriceText(std::string_view price, std::string_view unit);
std::string SizeText(std::string_view w, std::string_view d, std::string_view h);

// MD5 (RFC 1321) of the text's bytes as 32 upper-case hexadecimal digits.
std::string TextDigest(std::string_view text);

} // namespace corelink

namespace corelink {
// Full-width letters, digits, signs, the blank and katakana to their half-width forms;
// hiragana and kanji are kept.
std::string ToHalfWidth(std::string_view text);
// A text file's bytes as UTF-8: kept when they are UTF-8, else read as the system code page.
std::string TextFileToUtf8(const std::string& bytes);
} // namespace corelink
