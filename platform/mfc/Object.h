#pragma once
// CObject and its run-time classes. A class that stores itself declares
// DECLARE_SERIAL(Class) in its body and IMPLEMENT_SERIAL(Class, Base, schema) in
// one source file; the run-time class carries the class name and schema that
// the archive writes, creates objects by name when an archive is read, and
// answers kind tests (IsKindOf). A schema with VERSIONABLE_SCHEMA set lets the
// class read records of other schemas (it asks CArchive::GetObjectSchema);
// without it a different stored schema is refused.
//
// Classes register themselves by name when their source file's static objects
// are initialised. A class in a static library whose object file nothing else
// references is not linked in, and so cannot be created from an archive; every
// stored class of the programs is referenced by the code that makes it.

#include "platform/gdi/WinDef.h"

#include <cstddef>

class CArchive;
class CObject;

constexpr UINT VERSIONABLE_SCHEMA = 0x80000000u;
constexpr UINT NOT_STORED_SCHEMA = 0xFFFFu;  // dynamic classes that are never archived

struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                   // 0xFFFF: not serializable
    CObject* (*m_pfnCreateObject)();  // null: not dynamically creatable
    const CRuntimeClass* m_pBaseClass;

    CObject* CreateObject() const;  // null when the class cannot be created
    bool IsDerivedFrom(const CRuntimeClass* base) const;

    // The registered class of that name (exact, case-sensitive), or null.
    static const CRuntimeClass* FromName(const char* className);
    static CObject* CreateObject(const char* className);

    // Writes the class record: schema (low 16 bits), name length, name.
    void Store(CArchive& ar) const;
    // Reads a class record and finds the registered class; null when the name is
    // too long (64 characters or more), cut short or unknown.
    static const CRuntimeClass* Load(CArchive& ar, UINT* schema);

    // Adds a class to the by-name registry; IMPLEMENT_DYNAMIC and its kin call it.
    static void Register(const CRuntimeClass* runtimeClass);
};

class CObject {
public:
    virtual ~CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const {}

    bool IsKindOf(const CRuntimeClass* runtimeClass) const;
    bool IsSerializable() const;

    static const CRuntimeClass classCObject;

protected:
    CObject() = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                                                                    \
public:                                                                                                                \
    static const CRuntimeClass class##class_name;                                                                      \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                                                  \
    DECLARE_DYNAMIC(class_name)                                                                                        \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name)                                                                                     \
    DECLARE_DYNCREATE(class_name)                                                                                      \
    friend CArchive& operator>>(CArchive& ar, class_name*& object);

// Shared body of the IMPLEMENT_ macros.
#define DESK_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, create)                                       \
    const CRuntimeClass class_name::class##class_name = {                                                              \
        #class_name, static_cast<int>(sizeof(class_name)), (schema), (create), RUNTIME_CLASS(base_class_name)};        \
    const CRuntimeClass* class_name::GetRuntimeClass() const                                                           \
    {                                                                                                                  \
        return RUNTIME_CLASS(class_name);                                                                              \
    }                                                                                                                  \
    namespace {                                                                                                        \
    const bool registered##class_name = (CRuntimeClass::Register(RUNTIME_CLASS(class_name)), true);                    \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                                                 \
    DESK_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, NOT_STORED_SCHEMA, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                                               \
    CObject* class_name::CreateObject()                                                                                \
    {                                                                                                                  \
        return new class_name;                                                                                         \
    }                                                                                                                  \
    DESK_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, NOT_STORED_SCHEMA, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, schema)                                                          \
    CObject* class_name::CreateObject()                                                                                \
    {                                                                                                                  \
        return new class_name;                                                                                         \
    }                                                                                                                  \
    DESK_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, class_name::CreateObject)                         \
    [[maybe_unused]] CArchive& operator>>(CArchive& ar, class_name*& object)                                           \
    {                                                                                                                  \
        object = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));                                   \
        return ar;                                                                                                     \
    }
