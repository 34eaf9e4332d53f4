// The palette folder lister: the hidden form whose lists tell the palette procedures the
// sub-folders of a library folder (tabs and popup items), the files of a folder that match a
// palette kind's patterns, and the captions of category folders.
#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace controls {
class ImageList;
}

namespace tessaline {

class ObjForm {
public:
    static ObjForm& Instance();

    // Lists the sub-folders of a folder (full paths, in name order); false when it cannot be
    // listed, and the lists stay as the last listing left them.
    bool SetPalettePath(const QString& path, bool withNames);
    bool SetPaletteFile(const QString& path, const QString& patterns);
    // Lists the files of a folder matching the ";"-separated patterns (any letter case).
    bool SetPaletteFile2(const QString& path, const QString& patterns);
    int GetPalDirCount() const { return valid_ ? int(palDir_.size()) : 0; }
    int GetPalFileCount() const { return valid_ ? int(palFile_.size()) : 0; }
    // The caption of a category folder: its name without a one- or two-digit ordering prefix.
    // A name without any folder separator raises the invalid-argument error.
    static QString GetTabName(const QString& path);
    // A folder's name without its one- or two-digit ordering prefix.
    static QString WithoutOrderPrefix(QString name);
    static QStringList SplitPatterns(const QString& list);

    const QStringList& PalDir() const { return palDir_; }
    const QStringList& PalFile() const { return palFile_; }
    const QStringList& TabNameList() const { return tabNameList_; }

    // The form's image list 1: the status bar's selection icons "null", "parts_m" and
    // "polygon" and the palettes' DXF item picture "DXF256", read from the program folder on
    // first use, and again once another program folder is named. Another index is error 340.
    controls::ImageList& BarIcon(int16_t index);
    // The form's image ErrImg: the picture a palette cell shows for a file it cannot read.
    const QPixmap& ErrImg();

private:
    bool ListFolders(const QString& path);
    void AddPaletteFiles(const QString& path, const QString& pattern);
    void SetTabNameList();

    QStringList palDir_;
    QStringList palFile_;
    QStringList tabNameList_;
    bool valid_ = false;
    std::shared_ptr<controls::ImageList> barIcon_;
    QString barIconFolder_;
    QPixmap errImg_;
};

} // namespace tessaline
