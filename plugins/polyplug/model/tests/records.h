// Helpers for tests that write archive records by hand and compare them with the classes'.
#pragma once

#include <classlib/archive.h>

#include <cstring>
#include <memory>
#include <string>

namespace polyplug::test {

inline std::string Store(const classlib::CObject* obj) {
    classlib::CArchive ar;
    ar.WriteObject(obj);
    return ar.TakeData();
}

template <class T> std::unique_ptr<T> Load(const std::string& bytes) {
    classlib::CArchive ar(bytes);
    return std::unique_ptr<T>(ar.ReadObjectAs<T>());
}

template <class T> std::string Raw(T v) {
    std::string s(sizeof v, '\0');
    std::memcpy(s.data(), &v, sizeof v);
    return s;
}

// The tag of a class's first object: new-class marker, schema, name.
inline std::string ClassTag(const std::string& name, std::uint16_t schema) {
    return Raw<std::uint16_t>(0xFFFF) + Raw(schema) + Raw<std::uint16_t>(name.size()) + name;
}

// A short archive string (below 255 bytes, already in the system code page).
inline std::string Str(const std::string& cp932) {
    return std::string(1, static_cast<char>(cp932.size())) + cp932;
}

// The primitive base record: layer, group, bounds.
inline std::string PrimitiveRecord(int layer, int group, double l, double b, double r, double t) {
    return Raw<std::int32_t>(layer) + Raw<std::int32_t>(group) + Raw(l) + Raw(b) + Raw(r) + Raw(t);
}

} // namespace polyplug::test
