/*
 * Saves and loads viewpoints and lights with the arrays that own them, and supplies a default pair
 * of lights. An array writes its item count and then passes its items to the archive one by one.
 * Within an item, the numbers go through one helper that serves both directions, so the order of
 * the calls is the file layout. Resetting the light array empties it and builds two lights from
 * built-in settings.
 */
#include "polyplug/lights.h"

#include "archive_util.h"
#include "polyplug/errors.h"

#include <classlib/archive.h>

#include <cmath>
#include <numbers>

namespace polyplug {

using classlib::CArchive;
using classlib::CArchiveException;

const classlib::CRuntimeClass md3DViewPoint::runtimeClass =
    classlib::CRuntimeClass::Make<md3DViewPoint>("md3DViewPoint", classlib::VERSIONABLE_SCHEMA | 1,
                                                 &classlib::CObject::runtimeClass);
const classlib::CRuntimeClass md3DLight::runtimeClass = classlib::CRuntimeClass::Make<md3DLight>(
    "md3DLight", classlib::VERSIONABLE_SCHEMA | 1, &classlib::CObject::runtimeClass);
// The schema number here has to agree with the 1 that SerializeItems passes to CheckSchema on
// loading.
const classlib::CRuntimeClass md3DViewPointArray::runtimeClass =
    classlib::CRuntimeClass::Make<md3DViewPointArray>(
        "md3DViewPointArray", classlib::VERSIONABLE_SCHEMA | 1, &classlib::CObject::runtimeClass);
const classlib::CRuntimeClass md3DLightArray::runtimeClass =
    classlib::CRuntimeClass::Make<md3DLightArray>(
        "md3DLightArray", classlib::VERSIONABLE_SCHEMA | 1, &classlib::CObject::runtimeClass);

namespace {
// The archive's direction decides whether v is written or overwritten. No count is stored, so
// changing the length of an array member changes the file layout.
template <std::size_t N> void Doubles(CArchive& ar, double (&v)[N]) {
    for (double& d : v) {
        if (ar.IsStoring())
            ar << d;
        else
            ar >> d;
    }
}
} // namespace

void md3DViewPoint::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_name;
    } else {
        // No version condition: a viewpoint of any schema reads the same fields.
        ar >> m_name;
    }
    Doubles(ar, m_position);
    Doubles(ar, m_vector);
    // The scalars pass through a copy so that the array helper can take them. It is filled
    // beforehand because storing writes from it; after storing, the copy back changes nothing.
    double rest[3] = {m_angle, m_value, m_distance};
    Doubles(ar, rest);
    m_angle = rest[0], m_value = rest[1], m_distance = rest[2];
}

void md3DLight::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_name;
    } else {
        // No version condition: a light of any schema reads the same fields.
        ar >> m_name;
    }
    Doubles(ar, m_color1);
    Doubles(ar, m_color2);
    Doubles(ar, m_fromLight);
    Doubles(ar, m_toLight);
    double angles[3] = {m_factor, m_elevation, m_azimuth};
    Doubles(ar, angles);
    m_factor = angles[0], m_elevation = angles[1], m_azimuth = angles[2];
    Doubles(ar, m_params);
    if (ar.IsStoring())
        ar << m_int1 << m_int2;
    else
        ar >> m_int1 >> m_int2;
}

// Any kind other than 0 and 1 gets the third set of values. Azimuth and elevation are in degrees.
void md3DLight::SetDefaults(int kind) {
    double level;
    switch (kind) {
    case 0:
        m_name = "主光源";
        level = 110.0 / 255.0;
        m_factor = 0.9;
        m_azimuth = 26.0;
        break;
    case 1:
        m_name = "副光源";
        level = 60.0 / 255.0;
        m_factor = 0.1;
        m_azimuth = -125.0;
        break;
    default:
        m_name = "補助光源";
        level = 0.1;
        m_factor = 0.0;
        m_azimuth = -26.0;
        break;
    }
    for (int i = 0; i < 3; ++i)
        m_color1[i] = m_color2[i] = level;
    m_elevation = 45.0;
    const double a = m_azimuth * std::numbers::pi / 180.0;
    const double e = 45.0 * std::numbers::pi / 180.0;
    // A unit vector from the two angles: azimuth 26 and elevation 45 give about (0.64, 0.31,
    // 0.71). m_fromLight is its exact opposite, so the two have to change together.
    const double v[3] = {std::cos(a) * std::cos(e), std::sin(a) * std::cos(e), std::sin(e)};
    for (int i = 0; i < 3; ++i) {
        m_toLight[i] = v[i];
        m_fromLight[i] = -v[i];
    }
    const double params[5] = {5.0, 30.0, 1.0, 0.0, 0.0};
    for (int i = 0; i < 5; ++i)
        m_params[i] = params[i];
    m_int1 = 0;
    m_int2 = 1;
}

template <class T> T& md3DArray<T>::GetAt(int i) const {
    if (i < 0 || i >= GetSize())
        throw CInvalidArgException("index " + std::to_string(i) + " outside the array");
    return *m_items[static_cast<std::size_t>(i)];
}

// When loading, the schema is checked before the count is read, and the array takes ownership of
// each item as it arrives. Items are appended behind those already held.
template <class T> void md3DArray<T>::SerializeItems(CArchive& ar, const char* className) {
    if (ar.IsStoring()) {
        ar << static_cast<std::int32_t>(m_items.size());
        for (const auto& e : m_items)
            ar.WriteObject(e.get());
        return;
    }
    detail::CheckSchema(ar, 1, className);
    detail::ReadCountedObjects<T>(ar, [&](T* item) { m_items.emplace_back(item); });
}

// The member templates are defined in this source file, so other sources can link against them
// just for the types instantiated here.
template class md3DArray<md3DViewPoint>;
template class md3DArray<md3DLight>;

void md3DViewPointArray::Serialize(CArchive& ar) {
    SerializeItems(ar, "md3DViewPointArray");
}

void md3DLightArray::Serialize(CArchive& ar) {
    SerializeItems(ar, "md3DLightArray");
}

void md3DLightArray::ResetToDefault() {
    RemoveAll();
    for (int kind : {0, 1}) {
        auto light = std::make_unique<md3DLight>();
        light->SetDefaults(kind);
        Add(std::move(light));
    }
}

} // namespace polyplug
