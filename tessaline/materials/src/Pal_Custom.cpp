/*
 * Reads an INI file that gives tabs other captions, background pictures and colours, and answers
 * lookups against it by folder path. LoadCustomFile fills a TabCustomInfo and passes each
 * background's picture name to LoadBackgroundImage, so a background refers to its picture by index
 * into info.Images. The lookups scan the entries below the counts in file order and stop at the
 * first match, so entry order in the file is priority. ClearCustomInfo disposes of the pictures
 * and empties the record. LoadTabTransfer and ReleaseTabTransfer do this for the record shared
 * through Materials().
 */
#include "materials/Pal_Custom.h"

#include "materials/MaterialsState.h"
#include "materials/ObjForm.h"
#include "output/ILUtil.h"
#include "shell/KxRegistClass.h"
#include "view/QW_GDIPLUS.h"

#include <tlos/paths.h>

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace tessaline::Pal_Custom {

namespace {
// Counts beyond what a 16-bit count can hold are outside the file format; a file claiming more
// reads no further than that.
constexpr int32_t kMaxEntries = 32767;

int32_t ReadCount(const QString& section) {
    const QString text = ILUtil::GetIniString(section, QStringLiteral("Count"), QString());
    if (text.isEmpty())
        return 0;
    // The clamp keeps the count usable as an array size: 40000 becomes 32767 and -4 becomes 0.
    return std::clamp(ILUtil::GetIniInt(section, QStringLiteral("Count"), 0), 0, kMaxEntries);
}

// Entries are numbered from 0 with the number joined to the key, so "Folder" and 2 read the value
// "Folder2".
QString Entry(const QString& section, const char* key, int32_t i, const QString& def = {}) {
    return ILUtil::GetIniString(section, QString::fromLatin1(key) + QString::number(i), def);
}

// The file is written on Windows: a folder piece may separate its names with "\".
QString Comparable(const QString& path) {
    return QString(path).replace(u'\\', u'/').toLower();
}

// The piece may stand anywhere in the path and need not end at a separator: "parts\01" matches
// both "C:/Parts/01door" and "/lib/PARTS/01".
bool Matches(const QString& folderPiece, const QString& path) {
    return Comparable(path).contains(Comparable(folderPiece));
}

// The file on disk whatever the letter case the data names it in.
QString OnDisk(const QString& path) {
    return QString::fromStdString(platform::ResolveCase(path.toStdString()));
}
} // namespace

TabCustomInfo& MainRecord() {
    return Materials().TabCustom;
}

bool LoadCustomFile(TabCustomInfo& info, const QString& given, const QString& pictureFolder) {
    // Pictures are left alone here: ImageCount and Images carry over, so a reload finds pictures
    // it already holds by name.
    info.RenameCount = 0;
    info.BackgroundCount = 0;
    const QString data = KxRegist().DataDir();
    const QString path = !given.isEmpty() ? given
                         : data.isEmpty()
                             ? QString()
                             : OnDisk(QDir(data).filePath(QStringLiteral("PARTS/tabxfer.ini")));
    // The INI reads below name no file, so they depend on this call having succeeded.
    if (!ILUtil::OpenIniFile(path))
        return false;
    const QString rename = QStringLiteral("RENAME");
    info.RenameCount = ReadCount(rename);
    // At least one element is kept even for a count of 0, so the count, not the vector's size,
    // tells how many entries are real.
    info.Renames.assign(size_t(std::max(info.RenameCount, 1)), {});
    for (int32_t i = 0; i < info.RenameCount; ++i)
        info.Renames[size_t(i)] = {Entry(rename, "Folder", i), Entry(rename, "Rename", i)};
    const QString back = QStringLiteral("BG_PNG");
    info.BackgroundCount = ReadCount(back);
    info.Backgrounds.assign(size_t(std::max(info.BackgroundCount, 1)), {});
    for (int32_t i = 0; i < info.BackgroundCount; ++i) {
        TabBackground& b = info.Backgrounds[size_t(i)];
        b.Folder = Entry(back, "Folder", i);
        b.ImageIndex = LoadBackgroundImage(info, Entry(back, "Background", i), pictureFolder);
        const QStringList rgb =
            Entry(back, "Backcolor", i, QStringLiteral("-1,-1,-1")).split(QLatin1Char(','));
        // A colour needs three whole numbers; anything less is no colour.
        bool ok = rgb.size() >= 3;
        int32_t c[3] = {-1, -1, -1};
        // The loop ends at the first part that is no number, and the colour is then dropped whole:
        // "255, 128, 0" is taken, "255,x,0" and "255,128" are not. The default "-1,-1,-1" does
        // parse, and its negative red is what GetTabBackground reads as no colour.
        for (int k = 0; ok && k < 3; ++k)
            c[k] = rgb[k].trimmed().toInt(&ok);
        if (ok) {
            b.Red = c[0];
            b.Green = c[1];
            b.Blue = c[2];
        }
    }
    info.Loaded = info.BackgroundCount > 0 || info.RenameCount > 0;
    return info.Loaded;
}

// Returns the index of the picture in info.Images, or -1 if there is none to show. A name already
// loaded, in whatever letter case, gives its existing index, so backgrounds that share a picture
// share one handle.
int32_t LoadBackgroundImage(TabCustomInfo& info, const QString& name,
                            const QString& pictureFolder) {
    for (int32_t i = 0; i < info.ImageCount; ++i)
        if (info.Images[size_t(i)].FileName.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    if (name.isEmpty())
        return -1;
    const QString program = KxRegist().ProgramDir();
    const QString folder = !pictureFolder.isEmpty() ? pictureFolder
                           : program.isEmpty()      ? QString()
                                                    : QDir(program).filePath(QStringLiteral("bitmap"));
    // A name is a file of that folder or of a folder in it, never a path leading elsewhere.
    if (folder.isEmpty())
        return -1;
    QString path = folder;
    for (const std::string& piece : platform::SplitPath(name.toStdString())) {
        // Refusing a root or parent piece before joining keeps the path below the picture folder;
        // "wood/oak.png" passes, "../oak.png" does not.
        if (piece == "/" || piece == "..")
            return -1;
        path = QDir(path).filePath(QString::fromStdString(piece));
    }
    path = OnDisk(path);
    if (!QFileInfo(path).isFile())
        return -1;
    const int32_t image = QW_GDIPLUS::LoadImage(path);
    if (image == 0)
        return -1;
    TabBackImage entry{name, image, 0, 0};
    QW_GDIPLUS::GetImageSize(image, entry.Width, entry.Height);
    // ClearCustomInfo leaves one blank element, so the first picture fills slot 0 and the next is
    // appended as slot 1. Either way the entry lands at index ImageCount, the value returned
    // before the count goes up.
    if (info.ImageCount < int32_t(info.Images.size()))
        info.Images[size_t(info.ImageCount)] = entry;
    else
        info.Images.push_back(entry);
    return info.ImageCount++;
}

void ClearCustomInfo(TabCustomInfo& info) {
    // Handles are disposed of while ImageCount still tells how many there are; resetting the count
    // first would leak them.
    for (int32_t i = 0; i < info.ImageCount; ++i)
        QW_GDIPLUS::DisposeImage(info.Images[size_t(i)].Image);
    info.RenameCount = info.BackgroundCount = info.ImageCount = 0;
    info.Loaded = false;
    info.Renames.assign(1, {});
    info.Backgrounds.assign(1, {});
    info.Images.assign(1, {});
}

QString GetTabCaption(const TabCustomInfo& info, const QString& path) {
    for (int32_t i = 0; i < info.RenameCount; ++i) {
        const TabRename& r = info.Renames[size_t(i)];
        if (Matches(r.Folder, path)) {
            if (!r.Rename.isEmpty())
                return r.Rename;
            // A matching entry with a blank caption still ends the search, and the tab gets its
            // ordinary name even if a later entry would match too.
            break;
        }
    }
    return ObjForm::GetTabName(path);
}

// Goes the other way from GetTabCaption: from a caption given by the file back to the name the
// folder would have without it. A caption no entry gives comes back unchanged.
QString GetDefaultTabName(const TabCustomInfo& info, const QString& caption) {
    for (int32_t i = 0; i < info.RenameCount; ++i)
        if (info.Renames[size_t(i)].Rename.compare(caption, Qt::CaseInsensitive) == 0) {
            // The file may name the folder by its name alone, which is no path to ask a caption
            // of: that name is the caption, less its ordering prefix.
            const QString& folder = info.Renames[size_t(i)].Folder;
            return folder.contains(u'/') || folder.contains(u'\\')
                       ? ObjForm::GetTabName(folder)
                       : ObjForm::WithoutOrderPrefix(folder);
        }
    return caption;
}

// Returns true if the first matching entry supplies a picture or a colour. On return image is 0
// without a picture and red is -1 without a colour; width and height, or green and blue, are then
// left as the caller had them.
bool GetTabBackground(const TabCustomInfo& info, const QString& path, int32_t& image,
                      int32_t& width, int32_t& height, int32_t& red, int32_t& green,
                      int32_t& blue) {
    image = 0;
    red = -1;
    for (int32_t i = 0; i < info.BackgroundCount; ++i) {
        const TabBackground& b = info.Backgrounds[size_t(i)];
        if (!Matches(b.Folder, path))
            continue;
        if (b.ImageIndex >= 0 && b.ImageIndex < info.ImageCount) {
            const TabBackImage& picture = info.Images[size_t(b.ImageIndex)];
            image = picture.Image;
            if (image != 0) {
                width = picture.Width;
                height = picture.Height;
            }
        }
        if (b.Red >= 0) {
            red = b.Red;
            green = b.Green;
            blue = b.Blue;
        }
        break;
    }
    return image != 0 || red >= 0;
}

void LoadTabTransfer() {
    LoadCustomFile(MainRecord());
}

void ReleaseTabTransfer() {
    ClearCustomInfo(MainRecord());
}

} // namespace tessaline::Pal_Custom
