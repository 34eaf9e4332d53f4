// The list through which the wizard offers model files: categories of a library folder (every
// model file below it) or of an explicit file list, each item the model's head picture titled
// with its file name.
#pragma once

#include "drapewiz/ThumbnailView.h"

#include <memory>
#include <string>
#include <vector>

namespace drapewiz {

struct mdDoorThumbnailFolderItem {
    int index = 0;
    int kind = 0;       // 0 folder category, 1 list category
    std::string folder; // with a trailing "/"; empty for a list category
    std::string displayName;
    std::vector<std::string> files;
};

// A folder tree node; the display name is the name without its leading ASCII digits.
struct mdFolder {
    std::string name, displayName;
    std::vector<mdFolder> children;
    // The names from the root down, joined with "/" (the root's name is its path).
    const std::string& GetFullPath() const { return fullPath; }
    std::string fullPath;
};
// The folders below `root`, sorted by name with "98STYLE" and then "99MYPRTS" folders last.
mdFolder BuildFolderTree(const std::string& root);
// A folder name without its leading ASCII digits (the whole name when it is only digits).
std::string StripLeadingDigits(const std::string& name);

class mdDoorThumbnailList : public CThumbnailView {
public:
    mdDoorThumbnailList(int cellWidth, int cellHeight, QWidget* parent = nullptr);

    int AddListCategory(const std::string& displayName, const std::vector<std::string>& files);
    int AddFolderCategories(const std::string& root);
    int SelectCategory(int index);
    void SetSizesAndSelectCategory(int cellWidth, int cellHeight, int index, int pictureWidth,
                                   int pictureHeight);
    int FindCategoryOfPath(const std::string& path) const;
    int FindItem(const std::string& path) const;
    std::string GetItemPath(int index) const;
    void ClearCategories();

    const std::vector<std::unique_ptr<mdDoorThumbnailFolderItem>>& categories() const {
        return categories_;
    }
    std::vector<std::string> exclusions;
    int pictureWidth = 102, pictureHeight = 64;

private:
    void ScanFolder(const std::string& folder);

    std::vector<std::string> found_, titles_, itemPaths_;
    std::vector<std::unique_ptr<mdDoorThumbnailFolderItem>> categories_;
};

} // namespace drapewiz
