// Archive helpers of the library: one call that stores or loads a member, and the owning object
// arrays. An array takes only objects the archive has just created: a back reference to an
// object already owned (or still being loaded) would give it two owners, so it is refused as a
// damaged archive.
#pragma once

#include <classlib/archive.h>

#include <memory>
#include <string>
#include <vector>

namespace dxf::detail {

template <typename T> void Io(classlib::CArchive& ar, T& v) {
    if (ar.IsStoring())
        ar << v;
    else
        ar >> v;
}

// Called at the end of a loading Serialize: the object is complete and may now be adopted.
void NoteLoaded(const void* obj);
// True (and forgotten) when obj was completed by this thread's archive and not yet adopted.
bool TakeLoaded(const void* obj);

// The 32-bit integers of the archived members.
inline void IoInt(classlib::CArchive& ar, int& v) {
    Io(ar, v);
}

void SerializeStrings(classlib::CArchive& ar, std::vector<std::string>& list);

template <typename T, typename Ptr>
void SerializeOwned(classlib::CArchive& ar, std::vector<std::unique_ptr<Ptr>>& items) {
    if (ar.IsStoring()) {
        ar.WriteCount(items.size());
        for (const auto& p : items)
            ar.WriteObject(p.get());
        return;
    }
    items.clear();
    const std::size_t n = ar.ReadCount(2); // each element holds at least its tag
    for (std::size_t i = 0; i < n; ++i) {
        T* obj = ar.ReadObjectAs<T>();
        if (obj && !TakeLoaded(obj))
            throw classlib::CArchiveException(classlib::CArchiveException::badIndex,
                                              "object owned twice");
        items.push_back(std::unique_ptr<Ptr>(obj));
    }
}

} // namespace dxf::detail
