/*
 * Remembers, per thread, which objects have just been loaded so that an owning array can adopt
 * each of them once, and stores or loads a counted list of strings.
 */
#include "archive_io.h"

#include <unordered_set>

namespace dxf::detail {

namespace {
thread_local std::unordered_set<const void*> t_loaded;
}

void NoteLoaded(const void* obj) {
    t_loaded.insert(obj);
}

bool TakeLoaded(const void* obj) {
    // The entry goes away with the answer, so asking again gives false.
    return t_loaded.erase(obj) != 0;
}

void SerializeStrings(classlib::CArchive& ar, std::vector<std::string>& list) {
    if (ar.IsStoring()) {
        ar.WriteCount(list.size());
        for (const std::string& s : list)
            ar << s;
        return;
    }
    list.clear();
    const std::size_t n = ar.ReadCount(1);
    for (std::size_t i = 0; i < n; ++i) {
        std::string s;
        ar >> s;
        list.push_back(std::move(s));
    }
}

} // namespace dxf::detail
