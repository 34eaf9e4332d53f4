#include "drapewiz/DoorThumbnailList.h"

#include "tlos/acp.h"
#include "tlos/paths.h"

#include <QDir>
#include <QFileInfo>
#include <tlos/name_order.h>

#include <algorithm>

namespace drapewiz {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

bool IsModelFile(const std::string& path) {
    return path.size() >= 4 && QString::fromStdString(path.substr(path.size() - 4)).toUpper() ==
                                   ".K3D";
}

std::string Upper(const std::string& s) {
    return QString::fromStdString(s).toUpper().toStdString();
}

// The library's names are ordered as the system code page spells them, where the order of
// kanji differs from their order in Unicode.
bool LessInCodePage(const std::string& a, const std::string& b) {
    return acp::CompareInCodePage(a, b, false) < 0;
}

bool LessNoCase(const std::string& a, const std::string& b) {
    return acp::CompareInCodePage(a, b, true) < 0;
}

std::vector<std::string> Subfolders(const std::string& folder) {
    std::vector<std::string> names;
    const QDir dir(Q(folder));
    QStringList listed = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    platform::SortFolderNames(listed);
    for (const QString& n : listed)
        names.push_back(n.toStdString());
    return names;
}

} // namespace

std::string StripLeadingDigits(const std::string& name) {
    size_t i = 0;
    while (i < name.size() && name[i] >= '0' && name[i] <= '9')
        ++i;
    return i == name.size() ? name : name.substr(i);
}

mdFolder BuildFolderTree(const std::string& root) {
    mdFolder node{root, {}, {}, root};
    std::vector<std::string> names = Subfolders(root);
    std::sort(names.begin(), names.end(), LessInCodePage);
    const auto last = [&](const char* mark) {
        std::stable_partition(names.begin(), names.end(), [&](const std::string& n) {
            return Upper(n).find(mark) == std::string::npos;
        });
    };
    last("98STYLE");
    last("99MYPRTS");
    for (const std::string& n : names) {
        mdFolder child = BuildFolderTree(platform::JoinPath(root, n));
        child.name = n;
        child.displayName = StripLeadingDigits(n);
        node.children.push_back(std::move(child));
    }
    return node;
}

mdDoorThumbnailList::mdDoorThumbnailList(int cellWidth, int cellHeight, QWidget* parent)
    : CThumbnailView(cellWidth, cellHeight, parent) {
    filePictureWidth = pictureWidth;
    filePictureHeight = pictureHeight;
}

int mdDoorThumbnailList::AddListCategory(const std::string& displayName,
                                         const std::vector<std::string>& files) {
    if (files.empty())
        return int(categories_.size());
    auto c = std::make_unique<mdDoorThumbnailFolderItem>();
    c->index = int(categories_.size());
    c->kind = 1;
    c->displayName = displayName;
    for (const std::string& f : files)
        if (platform::FileExists(f))
            c->files.push_back(f);
    categories_.push_back(std::move(c));
    return int(categories_.size());
}

int mdDoorThumbnailList::AddFolderCategories(const std::string& root) {
    const mdFolder tree = BuildFolderTree(root);
    for (const mdFolder& f : tree.children) {
        if (!f.name.empty() && f.name[0] == '9')
            continue;
        auto c = std::make_unique<mdDoorThumbnailFolderItem>();
        c->index = int(categories_.size());
        c->kind = 0;
        c->folder = platform::JoinPath(root, f.name) + "/";
        // The library numbers its folders with two digits; the two bytes are those of the
        // system code page, so a name that begins with a double-byte character loses that one.
        const std::string bytes = acp::Encode(f.name);
        c->displayName = bytes.size() > 2 ? acp::Decode(bytes.substr(2)) : std::string();
        categories_.push_back(std::move(c));
    }
    return int(categories_.size());
}

void mdDoorThumbnailList::ScanFolder(const std::string& folder) {
    const QDir dir(Q(folder));
    QFileInfoList entries =
        dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    platform::SortFolderEntries(entries, [](const QFileInfo& e) { return e.fileName(); });
    for (const QFileInfo& e : entries) {
        const std::string name = e.fileName().toStdString();
        if (e.isDir()) {
            const bool excluded =
                std::any_of(exclusions.begin(), exclusions.end(), [&](const std::string& x) {
                    return platform::EqualsNoCase(x, name);
                });
            if (!excluded)
                ScanFolder(folder + name + "/");
        } else if (IsModelFile(name)) {
            found_.push_back(folder + name);
        }
    }
}

int mdDoorThumbnailList::SelectCategory(int index) {
    if (index < 0 || index >= int(categories_.size()) || !categories_[size_t(index)])
        return 0;
    if (count() > 0)
        SetCurSel(0);
    found_.clear();
    titles_.clear();
    itemPaths_.clear();
    RemoveAll(true);
    const mdDoorThumbnailFolderItem& c = *categories_[size_t(index)];
    if (c.kind == 1) {
        for (const std::string& f : c.files)
            if (IsModelFile(f))
                found_.push_back(f);
    } else {
        ScanFolder(c.folder);
        std::sort(found_.begin(), found_.end(), LessNoCase);
    }
    for (const std::string& f : found_) {
        itemPaths_.push_back(f);
        const std::string name = platform::FileNamePart(f);
        titles_.push_back(name.substr(0, name.rfind('.')));
    }
    // Item i always shows the model at item path i; an unreadable head shows a blank picture.
    for (size_t i = 0; i < itemPaths_.size(); ++i)
        AddItem(ScaleDibToBitmap(ReadHeadBitmap(itemPaths_[i]), pictureWidth, pictureHeight),
                titles_[i], uint32_t(-1), 0);
    update();
    return 0;
}

void mdDoorThumbnailList::SetSizesAndSelectCategory(int cw, int chh, int index, int pw, int ph) {
    cellWidth = cw;
    cellHeight = chh;
    topMargin = rightMargin = 2;
    pictureWidth = pw;
    pictureHeight = ph;
    SelectCategory(index);
}

int mdDoorThumbnailList::FindCategoryOfPath(const std::string& path) const {
    for (const auto& c : categories_) {
        if (!c || c->kind != 0 || c->folder.size() > path.size())
            continue;
        if (platform::EqualsNoCase(path.substr(0, c->folder.size()), c->folder))
            return c->index;
    }
    return -1;
}

int mdDoorThumbnailList::FindItem(const std::string& path) const {
    for (size_t i = 0; i < itemPaths_.size(); ++i)
        if (platform::EqualsNoCase(itemPaths_[i], path))
            return int(i);
    return -1;
}

std::string mdDoorThumbnailList::GetItemPath(int index) const {
    return index >= 0 && index < int(itemPaths_.size()) ? itemPaths_[size_t(index)]
                                                        : std::string();
}

void mdDoorThumbnailList::ClearCategories() {
    categories_.clear();
    exclusions.clear();
}

} // namespace drapewiz
