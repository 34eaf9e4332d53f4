/*
 * Keeps one mutex-guarded table from class name to the runtime-class records bearing it. A record
 * enters in its constructor and leaves in its destructor, so lookup by name finds just the classes
 * whose records are alive; ancestry and creation use the record's own pointers and take no lock.
 */
#include "classlib/object.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace classlib {
namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<std::string, std::vector<const CRuntimeClass*>> byName;
};

Registry& TheRegistry() {
    static Registry* r = new Registry; // outlives every static record, whatever the exit order
    return *r;
}

} // namespace

const CRuntimeClass CObject::runtimeClass("CObject", kNoSchema, nullptr, nullptr);

void CObject::Serialize(CArchive&) {}

CRuntimeClass::CRuntimeClass(const char* name, std::uint32_t schema, const CRuntimeClass* base,
                             Factory create)
    : m_lpszClassName(name), m_wSchema(schema), m_pBaseClass(base), m_pfnCreateObject(create) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.byName[name].push_back(this);
}

CRuntimeClass::~CRuntimeClass() {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(m_lpszClassName);
    if (it == r.byName.end())
        return;
    // An emptied list goes with its name, which is what lets FromName call front() on an entry it
    // finds.
    std::erase(it->second, this);
    if (it->second.empty())
        r.byName.erase(it);
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    // The walk starts at this record, so a class counts as derived from itself.
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base)
            return true;
    return false;
}

CObject* CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

const CRuntimeClass* CRuntimeClass::FromName(std::string_view name) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(std::string(name));
    // Of several live records with one name, the earliest registered wins.
    return it == r.byName.end() ? nullptr : it->second.front();
}

} // namespace classlib
