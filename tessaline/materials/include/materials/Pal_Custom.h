// Pal_Custom: the palette customisation file "tabxfer.ini" of the parts library, read once at
// start-up: the captions that palette tabs show instead of their folder names, and the
// background picture and colour of a parts-palette tab's thumbnail area.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace tessaline::Pal_Custom {

struct TabRename {
    QString Folder; // a piece of a tab folder's path
    QString Rename;
};
struct TabBackground {
    QString Folder;
    int32_t ImageIndex = -1;
    int32_t Red = -1, Green = -1, Blue = -1;
};
struct TabBackImage {
    QString FileName;
    int32_t Image = 0; // a QW_GDIPLUS image handle owned by the record
    int32_t Width = 0, Height = 0;
};
struct TabCustomInfo {
    bool Loaded = false;
    int32_t RenameCount = 0;
    std::vector<TabRename> Renames;
    int32_t BackgroundCount = 0;
    std::vector<TabBackground> Backgrounds;
    int32_t ImageCount = 0;
    std::vector<TabBackImage> Images;
};

// The main window's record.
TabCustomInfo& MainRecord();

// Reads DataDir/PARTS/tabxfer.ini (or the file given), with the pictures in the program's
// "bitmap" folder (or the folder given); false when the file is missing or names nothing.
bool LoadCustomFile(TabCustomInfo& info, const QString& path = QString(),
                    const QString& pictureFolder = QString());
// Releases the loaded pictures and empties the record.
void ClearCustomInfo(TabCustomInfo& info);
// The caption of the tab of that folder: a rename whose folder piece occurs in the path, or the
// folder's default tab name.
QString GetTabCaption(const TabCustomInfo& info, const QString& path);
// The default tab name a (possibly renamed) caption stands for.
QString GetDefaultTabName(const TabCustomInfo& info, const QString& caption);
// The background of the tab of that folder: picture handle (0 none) with its size, and colour
// (red -1 none). True when either was found.
bool GetTabBackground(const TabCustomInfo& info, const QString& path, int32_t& image,
                      int32_t& width, int32_t& height, int32_t& red, int32_t& green,
                      int32_t& blue);
// The index of the picture of that name in the program's "bitmap" folder, loaded once; -1 when
// it cannot be loaded.
int32_t LoadBackgroundImage(TabCustomInfo& info, const QString& name,
                            const QString& pictureFolder = QString());

// The main window's start-up and quit.
void LoadTabTransfer();
void ReleaseTabTransfer();

} // namespace tessaline::Pal_Custom
