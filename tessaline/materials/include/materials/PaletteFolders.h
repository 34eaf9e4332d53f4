// The palettes' own folders and list files inside the data folder: the favourites and style
// folders, the history lists ("HISTORY.DAT") and the search result lists ("SEARCH.DAT",
// "SEARCH_DC.DAT"); the ranks of the parts categories; where the special tabs stand.
#pragma once

#include "shell/PaletteKind.h"

#include <QString>

#include <cstdint>

namespace tessaline::MainWindow {

// FolderType: 0 own folder, 1 history list, 2 style folder, 3 internet result list, -1 search
// result list. An empty path where the kind has none.
QString GetSpecialFolder(int16_t kind, int16_t folderType);
// 0 the kind's own folder, 1 the style folder, -1 an ordinary library folder.
int16_t ChkSpecialFolder(int16_t kind, const QString& path);
int32_t GetCategoryRank(int32_t category);
bool IsCategoryRankLower(int32_t a, int32_t b);
bool IsHiddenPartsFolder(const QString& path);
bool HasStyleFolder();

inline constexpr int kHistoryLines = 30;
// Puts a texture (kind 1) or part (kind 2) placed from the palette at the top of its history.
void AddPaletteHistory(int16_t kind, const QString& path);
void WriteHistoryFile(const QString& list, const QString& path);
// Fills the file table from a list file: "#" lines and files that are gone are left out.
void ListFilesFromListFile(const QString& list);
// After a listing of n entries: the first shown entry back to 0 and the selection to none when
// they lie beyond the list; the page follows.
void KeepPageWithin(int32_t n);
// The texture palette's in-use tab: the texture files the model uses, each once.
void ListUsedTextures();
void AddListFileEntry(const QString& path, int32_t index);

// The search result lists present for the palette shown (0 to 2).
int16_t CountSearchResultFiles();
int16_t GetMyTabPos(int16_t kind);
// The palette kind index of a kind: its tab strip and PaletteClass palette (the walk shares 3
// with the exterior pack); a kind without one gives its number - 1.
int16_t GetPaletteKindIndex(PaletteKind type);
void SetMyTabCurrent();
bool IsInternetSearchTab();
bool IsSearchResultTab();
int32_t GetPalInfoFileLength();

} // namespace tessaline::MainWindow
