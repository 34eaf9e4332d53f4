// DownloadClass: a data file named by a dropped address or path, copied or downloaded into the
// user's own palette folder of its kind (or the caller's folder of that kind). A downloaded
// self-extracting archive is unpacked and each of its files goes to its folder. The file placed
// (of an archive, the last one) becomes a texture file when it is a picture. Names taken from
// addresses and archives are checked so that a file can only land inside those folders.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline {

class DownloadClass {
public:
    // kind: the palette kind of the caller (1 colours, 2 textures, 3 parts); it is left as the
    // kind of the placed file. folder: the caller's folder, or empty for the user's own folder.
    bool Execute(const QString& address, int16_t& kind, const QString& folder);
    const QString& SavedFileName() const { return saved_; }
    int32_t FileNum() const { return fileNum_; }

    // Where a file of that name goes: the user's folder of its kind, or `folder` when the caller
    // named one of the same palette kind; empty for a kind without a palette folder.
    static QString DestinationPath(int16_t kind, const QString& folder, const QString& name);

private:
    bool CopyLocalFile(const QString& address, int16_t kind, const QString& folder);
    bool DownloadFile(const QString& address, int16_t kind, const QString& folder);
    int32_t ExtractArchive(int16_t kind, const QString& archive, const QString& folder,
                           const QString& work, QString& last);

    QString saved_;
    int32_t fileNum_ = 0;
};

// Kept in the materials folder's state (materials/MaterialsState.h).
struct DownloadClassValues {
    // True while a download runs (the object exists in the main window).
    bool DownloadRunning = false;
};

namespace DownloadSettings {
// The download dialog's "start automatically" box under "Environment", "AutoDownload".
int32_t GetAutoDownload();
void SetAutoDownload(int32_t on);
} // namespace DownloadSettings

} // namespace tessaline
