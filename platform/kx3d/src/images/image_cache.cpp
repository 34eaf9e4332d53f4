/*
 * Keeps decoded pictures for the whole process, with one map from path to index and one from index
 * to entry; the two must change together. Pixels does the real work: it compares the file's stamp
 * on each call and decodes again only when that differs from the last try, and Version goes
 * through it before answering. Acquire and Release only count holders, and entries go when
 * FreeUnused runs. Indices come from a counter and are not handed out again.
 */
#include "image_cache.h"

#include "tlos/atomic_file.h"

#include <sys/stat.h>

#include <map>
#include <unordered_map>

namespace kx::images {
namespace {

struct Stamp {
    int64_t size = -1, mtime = 0, ino = 0;
    bool operator==(const Stamp&) const = default;
};

Stamp StampOf(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return {(int64_t)st.st_size, (int64_t)st.st_mtim.tv_sec * 1000000000 + st.st_mtim.tv_nsec,
            (int64_t)st.st_ino};
}

struct Entry {
    std::string path;
    int32_t holders = 0;
    bool read = false; // tried with the file as `stamp` says
    Stamp stamp;
    std::shared_ptr<const Image> pixels;
    uint64_t version = 0;
};

struct Cache {
    std::map<std::string, int32_t> byPath;
    std::unordered_map<int32_t, Entry> entries;
    int32_t next = 0;
    uint64_t versions = 0;
};

Cache& C() {
    static Cache c;
    return c;
}

Entry* Find(int32_t index) {
    auto it = C().entries.find(index);
    return it == C().entries.end() ? nullptr : &it->second;
}

} // namespace

int32_t IndexOf(const std::string& path) {
    Cache& c = C();
    auto it = c.byPath.find(path);
    if (it != c.byPath.end())
        return it->second;
    int32_t i = c.next++;
    c.byPath[path] = i;
    c.entries[i].path = path;
    return i;
}

std::shared_ptr<const Image> Pixels(int32_t index) {
    Entry* e = Find(index);
    if (!e)
        return nullptr;
    Stamp now = StampOf(e->path);
    if (e->read && now == e->stamp)
        return e->pixels;
    // Set before the read, so a file that failed is not tried again until its stamp moves. The
    // stamp is older than the data, so a change during the read shows at the next call.
    e->read = true;
    e->stamp = now;
    std::shared_ptr<Image> img;
    std::string data;
    if (now.size >= 0 && platform::ReadFile(e->path, data)) {
        img = std::make_shared<Image>();
        if (!Decode(data, *img))
            img.reset();
    }
    // Failing again leaves the version alone, while losing a picture that was there counts as a
    // change.
    if (img || e->pixels) {
        e->pixels = img;
        e->version = ++C().versions;
    }
    return e->pixels;
}

uint64_t Version(int32_t index) {
    Pixels(index); // follows a changed file
    Entry* e = Find(index);
    return e ? e->version : 0;
}

bool Exists(int32_t index) {
    return Find(index) != nullptr;
}

std::string PathOf(int32_t index) {
    Entry* e = Find(index);
    return e ? e->path : std::string();
}

int32_t Acquire(const std::string& path) {
    int32_t i = IndexOf(path);
    ++C().entries[i].holders;
    return i;
}

void Release(int32_t index) {
    if (Entry* e = Find(index); e && e->holders > 0)
        --e->holders;
}

// The callback must not add entries, since that could rehash the map under the iterator. A picture
// still held through a pointer from Pixels outlives its entry.
void FreeUnused(const std::function<bool(const std::string&)>& used) {
    Cache& c = C();
    for (auto it = c.entries.begin(); it != c.entries.end();) {
        if (it->second.holders == 0 && !used(it->second.path)) {
            c.byPath.erase(it->second.path);
            it = c.entries.erase(it);
        } else {
            ++it;
        }
    }
}

int32_t Count() {
    return (int32_t)C().entries.size();
}

} // namespace kx::images
