// SRCH_MAIN: the main program's front end to the catalogue library ("Corelink.dll", bound by
// name): the keyword search of parts and textures with its result lists "SEARCH.DAT" and
// "SEARCH_DC.DAT", the lists made current for the palette's result and database tabs, their
// items and attribute records, the search-word history and the internet option in the registry,
// and the file registrations, use counts, popularity upload and estimation output passed
// through. Without the library every search finds nothing and every list is empty.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace tessaline::SRCH_MAIN {

// The attribute record of one data-center hit.
struct CatalogueAttributes {
    QString Comment;
    // Attribute texts 1 to 14 (index 0 to 13); text 13 stays empty.
    std::array<QString, 14> Attribute;
    // The library's bitmap handle, owned by the library.
    void* Thumbnail = nullptr;
    QString DownloadAddress;
};

bool IsSearchEnabled();
// Starts the library once (a second start does nothing).
// The window is the main window's native id; the library is given none, since it takes
// window tokens only.
void InitSearch(const QString& identifier, const QString& databasePath, intptr_t window);
void TerminateSearch();
// Whether the library was started and not ended since.
bool IsSearchStarted();
// The catalogue database: "index.mdb" in the data folder's "PARTS", or the user's copy of it
// where the data folder is not the user's to write.
QString CatalogueDatabase();
// Starts the library for the main window when no start has run yet: identifier "258", the
// catalogue database.
void EnsureSearchStarted();

// 0 parts, 1 textures; another kind keeps the kind word of the last and recomputes the folder
// from it.
void SetSearchKind(int16_t kind);
QString GetSearchCaption();
QString GetSearchFolder();
int32_t GetFoundCount();
int32_t GetFoundCountDC();
int16_t GetDialogState();
void SetDialogState(int16_t state);

// The search words of the current kind, newest first, with an empty entry at the end (26
// entries), and the kind's internet option (written as 0 when missing).
void LoadSearchHistory(QStringList& list, int32_t& option);
void SaveSearchHistory(const QStringList& list, int32_t option, int32_t last);
QString GetLastSearchWord(int16_t textureFlag);

// Searches the current kind's catalogue for the word and writes "SEARCH.DAT"; option 1 also
// searches the data center and writes "SEARCH_DC.DAT" and "DCSEARCH.dat".
void RunSearch(const QString& word, int32_t option);
// Source 0 a database tab, 1 the saved result list, 2 the last data-center list; the number of
// items of the list made current (0 for any other source).
int32_t SelectResultList(const QString& category, const QString& narrowing, int16_t kind,
                         int16_t sortOrder, const QString& style, int16_t source);
// The folder comes back without a leading separator, relative to the data folder for lists 0
// and 2.
void GetResultAt(int32_t index, int32_t& number, QString& fileName, QString& folder, int32_t list);
QString GetThumbnailPath(int32_t index);
void GetItemAttributes(int32_t index, CatalogueAttributes& record);
int32_t AddToCatalogue(const QString& path);
void CountUpUse(const QString& path);
int32_t UploadPopularity();
int32_t EstimateOutput(intptr_t window);

// Forgets the module's state (tests).
void ResetStateForTests();

} // namespace tessaline::SRCH_MAIN
