// The root of the engine's objects and the class registry: every class has one static scClassInfo
// record, found by name, that can create an empty instance of it in place.
#include "pagora/Lib/SCOBJECT.h"

#include <cstring>

namespace {
const scClassInfo*& RegistryHead()
{
    static const scClassInfo* head = nullptr;
    return head;
}
}  // namespace

scClassInfo::scClassInfo(const char* name, size_t size, Constructor construct, const scClassInfo* parent, bool simple)
    : fName(name),
      fSize(size),
      fConstruct(construct),
      fParent(parent),
      fSimple(simple),
      fNext(nullptr)
{
    SCRegisterClass(*this);
}

void SCRegisterClass(scClassInfo& info)
{
    info.fNext = RegistryHead();
    RegistryHead() = &info;
}

const scClassInfo* SCFindClass(const char* name)
{
    if (!name) return nullptr;
    for (const scClassInfo* info = RegistryHead(); info; info = info->fNext)
        if (std::strcmp(info->fName, name) == 0) return info;
    return nullptr;
}

scObject* scClassInfo::Create() const
{
    void* memory = nullptr;
    try {
        memory = MEMAllocPtr(fSize);
        if (!fConstruct) SCRaise(eNoConstructor);
        fConstruct(memory);
        return static_cast<scObject*>(memory);
    } catch (...) {
        MEMFreePtr(memory);
        return nullptr;
    }
}

bool scObject::IsKindOf(const scClassInfo& info) const
{
    if (info.fSimple) return false;
    for (const scClassInfo* own = &GetClassInfo(); own; own = own->fParent)
        if (own == &info) return true;
    return false;
}

const scClassInfo scObject::sClassInfo("scObject", sizeof(scObject), nullptr, nullptr);
const scClassInfo scSimpleObject::sClassInfo("scSimpleObject", sizeof(scSimpleObject), nullptr, nullptr, true);
