// Part masters: the catalogue data of one product (maker, names, product numbers, height,
// price) and its plan symbol, a small drawing of primitives in the master's own coordinates
// inside a frame. The document keeps them in one table that parts refer to by index.
#pragma once

#include "polyplug/geometry.h"

#include <classlib/object.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace polyplug {

class mdPrimitive;

class mdPartMaster : public classlib::CObject {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    mdPartMaster() = default;
    // The drawing is cloned primitive by primitive, the data block copied.
    mdPartMaster(const mdPartMaster& o);
    mdPartMaster& operator=(const mdPartMaster&) = delete;
    ~mdPartMaster() override;

    // Schema 2; schema 1 records (older files) are read with their extra fields skipped.
    void Serialize(classlib::CArchive& ar) override;
    virtual mdPartMaster* Clone() const { return new mdPartMaster(*this); }

    void GetFrameRect(mdRect& out) const { out = m_frame; }
    // Category, maker, texts 2 and 3, product name and number [0] and the data block.
    bool IsSame(const mdPartMaster& o) const;

    std::int32_t m_number = 0;
    std::int32_t m_category = 0;
    std::string m_maker;
    std::string m_text2;
    std::string m_text3;
    std::string m_productName[2];
    std::string m_productNumber[2];
    std::string m_text8;
    std::string m_annotation;
    double m_value1 = 0.0;
    double m_value2 = 0.0;
    double m_height = 0.0;
    double m_price = 0.0;
    std::int32_t m_int1 = 0;
    std::vector<mdPrimitive*> m_drawing; // owned
    std::vector<mdPoint> m_points;
    mdRect m_frame;
    double m_value3 = 0.0;
    std::int32_t m_int2 = 1;
    double m_value4 = 0.0;
    std::int32_t m_index = -1;
    std::int32_t m_ints[6] = {};
    std::string m_data;
};

class mdPartMasterArray : public classlib::CObject {
public:
    static const classlib::CRuntimeClass runtimeClass;
    const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    mdPartMasterArray() = default;
    mdPartMasterArray(const mdPartMasterArray&) = delete;
    mdPartMasterArray& operator=(const mdPartMasterArray&) = delete;

    // A 32-bit count, then each master as an object record; reading appends.
    void Serialize(classlib::CArchive& ar) override;

    void Copy(const mdPartMasterArray& other);
    void RemoveAt(int index, int count = 1);
    int FindSame(const mdPartMaster& master) const;
    // Removes the masters no living part of the open document's drawing uses and renumbers
    // the parts' indexes.
    void RemoveUnused();
    int GetSize() const { return static_cast<int>(m_masters.size()); }
    // The master at a position; null outside the table.
    mdPartMaster* GetAt(int index) const;
    int Add(mdPartMaster* master);
    void RemoveAll() { m_masters.clear(); }

private:
    std::vector<std::unique_ptr<mdPartMaster>> m_masters;
};

} // namespace polyplug
