// TypeSpec: the counted handle of an application type spec. The engine
// never looks inside a spec: it compares handles by identity and asks the
// spec to fill its full description (scSpecRecord).
#pragma once

#include <cstdint>

#include "pagora/Lib/SCSTATUS.h"

struct scSpecRecord;

// A counted object: a virtual deleting destructor and a signed count.
class scRefCounted {
public:
    virtual ~scRefCounted() = default;
    void AddRef() { ++fRefCount; }
    void Release()
    {
        if (--fRefCount < 1) delete this;
    }
    int32_t RefCount() const { return fRefCount; }
    // Changes the count without deleting, even at zero (a tree's read
    // reference taken off all at once).
    void AdjustCount(int32_t amount) { fRefCount += amount; }

private:
    int32_t fRefCount = 0;
};

// What the engine asks of an application spec.
class scAbstractSpec : public scRefCounted {
public:
    virtual int32_t GetNumber() const = 0;  // its number in the document's spec manager
    virtual void GetSpecRecord(scSpecRecord& record, int32_t flag) const = 0;
};

class TypeSpec {
public:
    TypeSpec() = default;
    TypeSpec(scAbstractSpec* spec) : fSpec(spec)
    {
        if (fSpec) fSpec->AddRef();
    }
    TypeSpec(const TypeSpec& other) : TypeSpec(other.fSpec) {}
    TypeSpec(TypeSpec&& other) noexcept : fSpec(other.fSpec) { other.fSpec = nullptr; }
    ~TypeSpec()
    {
        if (fSpec) fSpec->Release();
    }
    TypeSpec& operator=(const TypeSpec& other)
    {
        if (other.fSpec != fSpec) {
            if (other.fSpec) other.fSpec->AddRef();
            if (fSpec) fSpec->Release();
            fSpec = other.fSpec;
        }
        return *this;
    }
    TypeSpec& operator=(TypeSpec&& other) noexcept
    {
        if (this != &other) {
            if (fSpec) fSpec->Release();
            fSpec = other.fSpec;
            other.fSpec = nullptr;
        }
        return *this;
    }

    scAbstractSpec* ptr() const { return fSpec; }
    explicit operator bool() const { return fSpec != nullptr; }
    bool operator==(const TypeSpec& other) const { return fSpec == other.fSpec; }
    bool operator!=(const TypeSpec& other) const { return fSpec != other.fSpec; }
    void clear() { *this = TypeSpec(); }

private:
    scAbstractSpec* fSpec = nullptr;
};
