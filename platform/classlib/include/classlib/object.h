// Run-time classes of the class library: the objects that an archive stores by class name.
//
// A serialisable class derives from CObject, declares a static `runtimeClass` and returns it from
// GetRuntimeClass(); its .cpp defines the record with CRuntimeClass::Make, which also registers
// the name so that an archive can create the class when it reads it:
//
//   class mdLayer : public classlib::CObject {
//   public:
//       static const classlib::CRuntimeClass runtimeClass;
//       const classlib::CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
//       void Serialize(classlib::CArchive& ar) override;
//   };
//   const classlib::CRuntimeClass mdLayer::runtimeClass = classlib::CRuntimeClass::Make<mdLayer>(
//       "mdLayer", classlib::VERSIONABLE_SCHEMA | 1, &classlib::CObject::runtimeClass);
//
// The record lives in the same file as the class's Serialize, so a program that can build the
// class can also read it. Names are looked up in one process-wide table; when two libraries
// register the same name, the first registration answers look-ups.
#pragma once

#include <cstdint>
#include <string_view>

namespace classlib {

class CArchive;
class CObject;

// Marks a schema whose older numbers a reader accepts; the archive stores the number without it.
inline constexpr std::uint32_t VERSIONABLE_SCHEMA = 0x80000000u;
// The schema of classes that cannot be stored.
inline constexpr std::uint32_t kNoSchema = 0xFFFFu;

class CRuntimeClass {
public:
    using Factory = CObject* (*)();

    // Registers the class under its name for as long as the record lives.
    CRuntimeClass(const char* name, std::uint32_t schema, const CRuntimeClass* base,
                  Factory create);
    ~CRuntimeClass();
    CRuntimeClass(const CRuntimeClass&) = delete;
    CRuntimeClass& operator=(const CRuntimeClass&) = delete;

    // Copy elision builds the record in place, so the registered address is the final one.
    template <class T>
    static CRuntimeClass Make(const char* name, std::uint32_t schema, const CRuntimeClass* base) {
        return CRuntimeClass(name, schema, base, []() -> CObject* { return new T; });
    }

    const char* m_lpszClassName;
    std::uint32_t m_wSchema;           // may carry VERSIONABLE_SCHEMA
    const CRuntimeClass* m_pBaseClass; // null for CObject
    Factory m_pfnCreateObject;         // null for classes that cannot be created

    // The schema number as the archive stores it.
    std::uint16_t StoredSchema() const { return static_cast<std::uint16_t>(m_wSchema); }
    bool IsVersionable() const { return (m_wSchema & VERSIONABLE_SCHEMA) != 0; }
    bool IsSerializable() const { return StoredSchema() != kNoSchema; }
    bool IsDerivedFrom(const CRuntimeClass* base) const;
    // A new object of the class, or null when it has no factory.
    CObject* CreateObject() const;

    // The registered class of that name (compared exactly), or null.
    static const CRuntimeClass* FromName(std::string_view name);
};

class CObject {
public:
    static const CRuntimeClass runtimeClass;

    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const { return &runtimeClass; }
    // Stores or loads the object's own fields; the archive has already handled its class tag.
    virtual void Serialize(CArchive& ar);

    bool IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }
    bool IsSerializable() const { return GetRuntimeClass()->IsSerializable(); }

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

} // namespace classlib
