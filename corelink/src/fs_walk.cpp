#include "fs_walk.h"

#include <tlos/name_order.h>

#include <dirent.h>
#include <sys/stat.h>

namespace corelink {

std::vector<DirEntry> ListFolder(const std::string& folder) {
    std::vector<DirEntry> out;
    DIR* d = opendir(folder.empty() ? "/" : folder.c_str());
    if (!d)
        return out;
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        DirEntry entry;
        entry.name = name;
        entry.hidden = name[0] == '.';
        if (e->d_type == DT_DIR) {
            entry.isDir = true;
        } else if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
            struct stat st {};
            entry.isDir = stat((base + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        }
        out.push_back(std::move(entry));
    }
    closedir(d);
    platform::SortFolderEntries(out,
                                [](const DirEntry& e) -> const std::string& { return e.name; });
    return out;
}

bool LastWriteTime(const std::string& path, std::time_t& out) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return false;
    out = st.st_mtime;
    return true;
}

} // namespace corelink
