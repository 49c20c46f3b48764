// The root of the engine's objects and the class registry: every class has
// one static scClassInfo record, found by name, that can create an empty
// instance of it in place.
#pragma once

#include <cstddef>

#include "pagora/Lib/SCMEMORY.h"

class scObject;

struct scClassInfo {
    using Constructor = void (*)(void* memory);

    scClassInfo(const char* name, size_t size, Constructor construct, const scClassInfo* parent, bool simple = false);

    const char* fName;
    size_t fSize;
    Constructor fConstruct;  // none: cannot be created by name
    const scClassInfo* fParent;
    bool fSimple;
    const scClassInfo* fNext;

    // A new empty instance, or none (no constructor, no memory, a failing
    // constructor); no status leaves it.
    scObject* Create() const;
};

// The registry, searched from its head; exact, case-sensitive names.
const scClassInfo* SCFindClass(const char* name);
void SCRegisterClass(scClassInfo& info);

class scObject {
public:
    virtual ~scObject() = default;
    virtual const scClassInfo& GetClassInfo() const { return sClassInfo; }
    virtual bool IsEqual(const scObject&) const { return true; }

    bool IsKindOf(const scClassInfo& info) const;

    static void* operator new(size_t size) { return MEMAllocPtr(size); }
    static void* operator new(size_t, void* place) { return place; }
    static void operator delete(void* block) { MEMFreePtr(block); }
    static void operator delete(void*, void*) {}

    static const scClassInfo sClassInfo;
};

// A class without a class pointer: no kind test can be answered for it.
struct scSimpleObject {
    static const scClassInfo sClassInfo;
};

// Declares and defines the class record of an engine class.
#define scDECLARE_CLASS()                                                                                              \
public:                                                                                                                \
    const scClassInfo& GetClassInfo() const override                                                                   \
    {                                                                                                                  \
        return sClassInfo;                                                                                             \
    }                                                                                                                  \
    static const scClassInfo sClassInfo

#define scDEFINE_CLASS(cls, parent)                                                                                    \
    const scClassInfo cls::sClassInfo(                                                                                 \
        #cls, sizeof(cls), [](void* memory) { new (memory) cls(); }, &parent::sClassInfo)

#define scDEFINE_ABSTRACT_CLASS(cls, parent)                                                                           \
    const scClassInfo cls::sClassInfo(#cls, sizeof(cls), nullptr, &parent::sClassInfo)
