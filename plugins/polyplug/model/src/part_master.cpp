/*
 * Keeps the master records that placed parts refer to by position, and moves them to and from an
 * archive. A master owns its drawing through raw primitive pointers: copying and loading create
 * the primitives and the destructor deletes them. The array owns the masters, and a part's
 * m_masterIndex is a position in that array, so removing an entry calls for shifting the indexes
 * above it. RemoveUnused does both steps, while RemoveAt erases entries and leaves the parts
 * alone.
 */
#include "polyplug/part_master.h"

#include "archive_util.h"
#include "polyplug/app.h"
#include "polyplug/part.h"
#include "polyplug/primitive.h"

#include <classlib/archive.h>

namespace polyplug {

using classlib::CArchive;
using classlib::CArchiveException;

// The schema number 2 agrees with the limit Serialize hands to CheckSchema, so a change to the
// record has to move both.
const classlib::CRuntimeClass mdPartMaster::runtimeClass =
    classlib::CRuntimeClass::Make<mdPartMaster>("mdPartMaster", classlib::VERSIONABLE_SCHEMA | 2,
                                                &classlib::CObject::runtimeClass);
const classlib::CRuntimeClass mdPartMasterArray::runtimeClass =
    classlib::CRuntimeClass::Make<mdPartMasterArray>(
        "mdPartMasterArray", classlib::VERSIONABLE_SCHEMA | 1, &classlib::CObject::runtimeClass);

mdPartMaster::mdPartMaster(const mdPartMaster& o)
    : classlib::CObject(o), m_number(o.m_number), m_category(o.m_category), m_maker(o.m_maker),
      m_text2(o.m_text2), m_text3(o.m_text3), m_productName{o.m_productName[0], o.m_productName[1]},
      m_productNumber{o.m_productNumber[0], o.m_productNumber[1]}, m_text8(o.m_text8),
      m_annotation(o.m_annotation), m_value1(o.m_value1), m_value2(o.m_value2),
      m_height(o.m_height), m_price(o.m_price), m_int1(o.m_int1), m_points(o.m_points),
      m_frame(o.m_frame), m_value3(o.m_value3), m_int2(o.m_int2), m_value4(o.m_value4),
      m_index(o.m_index), m_data(o.m_data) {
    for (int i = 0; i < 6; ++i)
        m_ints[i] = o.m_ints[i];
    m_drawing.reserve(o.m_drawing.size());
    // Both masters delete their own drawing, so the primitives are cloned; shared pointers would
    // be deleted twice.
    for (const mdPrimitive* p : o.m_drawing)
        m_drawing.push_back(p->Clone());
}

mdPartMaster::~mdPartMaster() {
    for (mdPrimitive* p : m_drawing)
        delete p;
}

// Storing writes the schema 2 layout, and loading must read the fields in that same order. Records
// below schema 2 carry five more integers and four strings, read into throwaway variables just to
// keep the archive position right, and they have no data block at the end.
void mdPartMaster::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_number << m_category << m_maker << m_text2 << m_text3 << m_productName[0]
           << m_productName[1] << m_productNumber[0] << m_productNumber[1] << m_text8
           << m_annotation << m_value1 << m_value2 << m_height << m_price << m_int1;
        ar.WriteCount(m_drawing.size());
        for (const mdPrimitive* p : m_drawing)
            ar.WriteObject(p);
        ar.WriteCount(m_points.size());
        for (const mdPoint& p : m_points)
            ar << p.x << p.y;
        ar << m_frame.left << m_frame.bottom << m_frame.right << m_frame.top << m_int2 << m_value4
           << static_cast<std::int32_t>(m_data.size());
        ar.Write(m_data.data(), m_data.size());
        return;
    }
    const int schema = detail::CheckSchema(ar, 2, "mdPartMaster");
    std::int32_t skip;
    std::string skipText;
    if (schema < 2)
        ar >> skip;
    ar >> m_number;
    if (schema < 2)
        ar >> skip >> skip;
    ar >> m_category >> m_maker >> m_text2 >> m_text3 >> m_productName[0] >> m_productName[1] >>
        m_productNumber[0] >> m_productNumber[1] >> m_text8 >> m_annotation >> m_value1 >>
        m_value2 >> m_height >> m_price >> m_int1;
    if (schema < 2)
        ar >> skip;
    const std::size_t n = ar.ReadCount(2);
    for (std::size_t i = 0; i < n; ++i) {
        mdPrimitive* p = mdPrimitive::ReadPrimitive(ar);
        // The copy constructor calls through these pointers without a null test, so a null entry
        // has to stop the load here.
        if (!p)
            throw CArchiveException(CArchiveException::badClass, "null primitive in a master");
        m_drawing.push_back(p);
    }
    const std::size_t np = ar.ReadCount(16);
    m_points.assign(np, mdPoint());
    for (mdPoint& p : m_points)
        ar >> p.x >> p.y;
    ar >> m_frame.left >> m_frame.bottom >> m_frame.right >> m_frame.top;
    if (schema < 2) {
        ar >> skip;
        for (int i = 0; i < 4; ++i)
            ar >> skipText;
    }
    ar >> m_int2 >> m_value4;
    m_data.clear();
    if (schema >= 2) {
        std::int32_t length;
        ar >> length;
        // The length is tested before the resize, so a damaged value cannot ask for a huge buffer:
        // 100 with 40 remaining throws, and so does a negative length.
        if (length < 0 || static_cast<std::size_t>(length) > ar.Remaining())
            throw CArchiveException(CArchiveException::endOfFile, "master data past the archive");
        m_data.resize(static_cast<std::size_t>(length));
        ar.Read(m_data.data(), m_data.size());
    }
    // The index is not part of the record, so a freshly loaded master starts at -1.
    m_index = -1;
}

// Number, price, drawing and the second product name and number do not take part, so two masters
// that differ in those still count as the same.
bool mdPartMaster::IsSame(const mdPartMaster& o) const {
    return m_category == o.m_category && m_maker == o.m_maker && m_text2 == o.m_text2 &&
           m_text3 == o.m_text3 && m_productName[0] == o.m_productName[0] &&
           m_productNumber[0] == o.m_productNumber[0] && m_data == o.m_data;
}

void mdPartMasterArray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<std::int32_t>(m_masters.size());
        for (const auto& m : m_masters)
            ar.WriteObject(m.get());
        return;
    }
    detail::CheckSchema(ar, 1, "mdPartMasterArray");
    // A loaded master goes straight into a unique_ptr, appended after the entries already held.
    detail::ReadCountedObjects<mdPartMaster>(ar,
                                             [&](mdPartMaster* m) { m_masters.emplace_back(m); });
}

void mdPartMasterArray::Copy(const mdPartMasterArray& other) {
    if (this == &other)
        return;
    // The clones are gathered in a local list first, so the present masters survive if a Clone
    // throws.
    std::vector<std::unique_ptr<mdPartMaster>> copy;
    for (const auto& m : other.m_masters)
        copy.emplace_back(m->Clone());
    m_masters = std::move(copy);
}

// A range that does not fit is ignored as a whole: with three masters, index 2 and count 2 remove
// nothing.
void mdPartMasterArray::RemoveAt(int index, int count) {
    if (index < 0 || count <= 0 || index + count > GetSize())
        return;
    m_masters.erase(m_masters.begin() + index, m_masters.begin() + index + count);
}

int mdPartMasterArray::FindSame(const mdPartMaster& master) const {
    for (int i = 0; i < GetSize(); ++i)
        if (m_masters[static_cast<std::size_t>(i)]->IsSame(master))
            return i;
    return -1;
}

// The array keeps ownership, so the pointer is good until its entry is removed or replaced.
mdPartMaster* mdPartMasterArray::GetAt(int index) const {
    if (index < 0 || index >= GetSize())
        return nullptr;
    return m_masters[static_cast<std::size_t>(index)].get();
}

// Takes ownership of the master and returns its position.
int mdPartMasterArray::Add(mdPartMaster* master) {
    m_masters.emplace_back(master);
    return GetSize() - 1;
}

// With four masters and parts on 1 and 3, removing 0 moves the parts to 0 and 2; then 1 is unused,
// and removing it moves the second part to 1, leaving two masters.
void mdPartMasterArray::RemoveUnused() {
    CPolyplugDoc* doc = CurrentDocument();
    if (!doc)
        return;
    std::vector<mdPart*> parts;
    doc->m_drawing.ForEachAlive([&](mdPrimitive& p) {
        if (p.IsKindOf(&mdPart::runtimeClass))
            parts.push_back(static_cast<mdPart*>(&p));
    });
    int i = 0;
    while (i < GetSize()) {
        bool used = false;
        for (const mdPart* p : parts)
            used = used || p->m_masterIndex == i;
        if (used) {
            ++i;
            continue;
        }
        // Indexes above i drop by one so that they still name the same masters after the erase; i
        // itself stays, because the next master slides into its place.
        for (mdPart* p : parts)
            if (p->m_masterIndex > i)
                --p->m_masterIndex;
        RemoveAt(i, 1);
    }
}

} // namespace polyplug
