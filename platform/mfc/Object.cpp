// CObject and its run-time classes.
#include "platform/mfc/Object.h"

#include "platform/mfc/Archive.h"

#include <cstring>
#include <map>
#include <string>

namespace {

// Gives objects run-time type information and finds classes by name. Register enters a class in a
// map held as a function-local static, so it exists even when the first registration comes from
// another file's static initialiser. FromName looks names up there, for creating objects by name
// and for Load, which reads back what Store wrote. A class must therefore be registered before
// Load can find it.
std::map<std::string, const CRuntimeClass*, std::less<>>& Registry()
{
    static std::map<std::string, const CRuntimeClass*, std::less<>> registry;
    return registry;
}

constexpr std::size_t maxClassNameLength = 63;

}  // namespace

const CRuntimeClass CObject::classCObject = {
    "CObject", static_cast<int>(sizeof(CObject)), NOT_STORED_SCHEMA, nullptr, nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

void CObject::Serialize(CArchive&) {}

bool CObject::IsKindOf(const CRuntimeClass* runtimeClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}

bool CObject::IsSerializable() const
{
    return GetRuntimeClass()->m_wSchema != NOT_STORED_SCHEMA;
}

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // The walk starts at this class, so a class counts as derived from itself.
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base) return true;
    return false;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* className)
{
    if (!className) return nullptr;
    auto& registry = Registry();
    auto it = registry.find(std::string_view(className));
    return it == registry.end() ? nullptr : it->second;
}

CObject* CRuntimeClass::CreateObject(const char* className)
{
    const CRuntimeClass* c = FromName(className);
    return c ? c->CreateObject() : nullptr;
}

void CRuntimeClass::Register(const CRuntimeClass* runtimeClass)
{
    // The map keeps the pointer, so the class record must outlive its use; registering a name
    // again replaces the earlier entry.
    Registry()[runtimeClass->m_lpszClassName] = runtimeClass;
}

void CRuntimeClass::Store(CArchive& ar) const
{
    const auto length = static_cast<WORD>(std::strlen(m_lpszClassName));
    ar << static_cast<WORD>(m_wSchema) << length;
    // The name goes out without its NUL; Load relies on the length and adds the NUL itself.
    ar.Write(m_lpszClassName, length);
}

const CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* schema)
{
    WORD storedSchema = 0;
    WORD length = 0;
    ar >> storedSchema >> length;
    // Set before the checks, so the caller gets the schema even when null is returned.
    if (schema) *schema = storedSchema;
    // Must come before the read: name holds 63 characters and a NUL.
    if (length > maxClassNameLength) return nullptr;
    char name[maxClassNameLength + 1];
    if (ar.Read(name, length) != length) return nullptr;
    name[length] = '\0';
    return FromName(name);
}
