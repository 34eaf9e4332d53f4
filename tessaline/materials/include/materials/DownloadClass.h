// DownloadClass: a data file named by a dropped address or path, copied or fetched into the user's
// own palette folder of its kind. Names taken from addresses are checked so that a file can only
// land inside that folder.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline {

class DownloadClass {
public:
    // kind: the palette type (1 colours, 2 textures, 3 parts); it is left as the kind of the saved
    // file. folder: where to save; empty takes the user's own folder of the kind.
    // least form: local and "file:" paths are copied and http addresses fetched; archives are not
    // unpacked. Owner: materials/, data file download and unpacking.
    bool Execute(const QString& address, int16_t& kind, const QString& folder);
    const QString& SavedFileName() const { return saved_; }
    int32_t FileNum() const { return fileNum_; }

    // The file name an address or path gives, empty when it is unsafe (empty, ".", "..", a
    // separator or a NUL in it).
    static QString SafeFileName(const QString& address);

private:
    QString saved_;
    int32_t fileNum_ = 0;
};

// True while a download runs (the object exists in the main window).
inline bool DownloadRunning = false;

} // namespace tessaline
