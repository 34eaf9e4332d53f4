// The named 3D viewpoints and lights a document carries beside its drawing. Nothing in the
// plug-in evaluates them: the document stores and restores them, a new document starts with no
// viewpoint and two default lights.
#pragma once

#include <classlib/object.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace polyplug {

class md3DViewPoint : public classlib::CObject {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    md3DViewPoint() = default;
    md3DViewPoint(const md3DViewPoint&) = default;

    // The name, then the nine doubles.
    void Serialize(classlib::CArchive& ar) override;

    std::string m_name;
    double m_position[3] = {7500.0, -7500.0, 10606.6};
    double m_vector[3] = {0.0, 1.0, 0.0};
    double m_angle = 60.0;
    double m_value = 0.0;
    double m_distance = 15000.0;
};

class md3DLight : public classlib::CObject {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    md3DLight() = default;
    md3DLight(const md3DLight&) = default;

    // The name, 20 doubles, then the two integers.
    void Serialize(classlib::CArchive& ar) override;
    // 0 the main light, 1 the secondary light, any other the auxiliary light.
    void SetDefaults(int kind);

    std::string m_name;
    double m_color1[3] = {};
    double m_color2[3] = {};
    double m_fromLight[3] = {};
    double m_toLight[3] = {};
    double m_factor = 0.0;
    double m_elevation = 0.0;
    double m_azimuth = 0.0;
    double m_params[5] = {5.0, 30.0, 1.0, 0.0, 0.0};
    std::int32_t m_int1 = 0;
    std::int32_t m_int2 = 1;
};

// The owning arrays: a 32-bit count, then every element as an object record.
template <class T> class md3DArray : public classlib::CObject {
public:
    md3DArray() = default;
    md3DArray(const md3DArray&) = delete;
    md3DArray& operator=(const md3DArray& o) {
        if (this != &o) {
            std::vector<std::unique_ptr<T>> copy;
            for (const auto& e : o.m_items)
                copy.push_back(std::make_unique<T>(*e));
            m_items = std::move(copy);
        }
        return *this;
    }
    void RemoveAll() { m_items.clear(); }
    int GetSize() const { return static_cast<int>(m_items.size()); }
    T& GetAt(int i) const;
    void Add(std::unique_ptr<T> item) { m_items.push_back(std::move(item)); }

protected:
    void SerializeItems(classlib::CArchive& ar, const char* className);
    std::vector<std::unique_ptr<T>> m_items;
};

class md3DViewPointArray : public md3DArray<md3DViewPoint> {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    using md3DArray::operator=;
    void Serialize(classlib::CArchive& ar) override;
};

class md3DLightArray : public md3DArray<md3DLight> {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    using md3DArray::operator=;
    void Serialize(classlib::CArchive& ar) override;
    // The main and the secondary light.
    void ResetToDefault();
};

} // namespace polyplug
