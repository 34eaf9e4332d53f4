// The small text lists the wizard keeps beside its data: the windows the main program reports as
// in use ("CRTUSED.TXT", read once and consumed) and the colour and texture histories.
#pragma once

#include <string>
#include <vector>

namespace drapewiz {

inline constexpr const char* kUsedWindowsFile = "CRTUSED.TXT";
inline constexpr const char* kColorHistoryFile = "COLHIST.TXT";
inline constexpr const char* kTextureHistoryFile = "TEXHIST.TXT";
inline constexpr const char* kColorHistoryTitle = "カラー履歴";
inline constexpr const char* kTextureHistoryTitle = "テクスチャ履歴";
inline constexpr size_t kHistoryLimit = 30;

// The window parts listed in the wizard folder's "CRTUSED.TXT" that exist, in file order; the
// file is removed whether or not it could be read. A count larger than the lines present reads
// what is there; a count that is no positive number gives nothing.
std::vector<std::string> ReadUsedWindows();

// The history files: a title line, the count, then one full path per line, newest first.
// `list` keeps whatever was read; false when the file is missing, a header line is missing or
// the count differs from the lines present.
bool ReadHistoryFile(const std::string& path, std::vector<std::string>& list);
bool WriteHistoryFile(const std::string& path, const std::string& title,
                      const std::vector<std::string>& list);
// Drops the first entry with the same file name as `fullPath` (upper-cased), then rewrites.
void RemoveHistoryDuplicate(const std::string& path, const std::string& title,
                            const std::string& fullPath, std::vector<std::string>& list);
// Puts `fullPath` (trimmed, upper-cased) on top, keeps the newest 30 and rewrites.
void AddHistoryEntry(std::vector<std::string>& list, const std::string& path,
                     const std::string& title, const std::string& fullPath);
// Upper case as the history compares names: ASCII and full-width Latin letters.
std::string HistoryUpper(const std::string& utf8);
// An entry's file on disk: the stored name is upper case, the file may be in any case.
std::string ResolveHistoryEntry(const std::string& entry);

// "<app data root>/Wizard/Drapewiz/<name>"; empty without an app data root.
std::string GetHistoryPath(const std::string& name);

} // namespace drapewiz
