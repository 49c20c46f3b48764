// Spec entries: the small tagged changes a type spec holds on top of its
// parent. A tag is four ASCII letters read from the most significant byte
// ("gsiz" is 0x6773697A); tags sort as signed 32-bit integers. An entry's
// operation says how its value combines with the record field its tag names
// (set, add, subtract, multiply or divide by the float held in the value's
// bits). Font tags carry a font-name reference: a pointer to a string that
// stays put for the life of the document's spec manager, so equal names
// compare equal by value.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "pagora/CT/SCTYPESP.h"

// Program-wide units: twips per point, and the default type size in points.
constexpr int32_t UnitsPerPoint = 20;
constexpr int32_t DefaultPointSize = 10;

constexpr uint32_t SpecTag(const char (&letters)[5])
{
    return (static_cast<uint32_t>(static_cast<uint8_t>(letters[0])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(letters[1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(letters[2])) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(letters[3]));
}
constexpr uint32_t kTagUnspecified = SpecTag("unsp");

enum eSpecOperation : uint32_t { specSet = 0, specAdd = 1, specSubtract = 2, specMultiply = 3, specDivide = 4 };

// A counted reference to the object that travels with an entry; copying adds
// a reference, destroying releases one. Never compared, never stored.
class RefHandle {
public:
    RefHandle() = default;
    explicit RefHandle(scRefCounted* object) : fObject(object)
    {
        if (fObject) fObject->AddRef();
    }
    RefHandle(const RefHandle& other) : RefHandle(other.fObject) {}
    RefHandle& operator=(const RefHandle& other)
    {
        if (other.fObject != fObject) {
            if (other.fObject) other.fObject->AddRef();
            Release();
            fObject = other.fObject;
        }
        return *this;
    }
    ~RefHandle() { Release(); }
    void Release()
    {
        if (fObject) std::exchange(fObject, nullptr)->Release();
    }
    scRefCounted* get() const { return fObject; }

private:
    scRefCounted* fObject = nullptr;
};

struct scSpecEntry {
    uint32_t fTag = kTagUnspecified;
    uint32_t fOperation = specSet;
    // 32-bit values sign-extended; a font tag's value is the name's address.
    int64_t fValue = 0;
    RefHandle fHandle;

    scSpecEntry() = default;
    scSpecEntry(uint32_t tag, int32_t value, uint32_t operation = specSet)
        : fTag(tag),
          fOperation(operation),
          fValue(value)
    {}

    static scSpecEntry Float(uint32_t tag, float factor, uint32_t operation);
    static scSpecEntry Font(uint32_t tag, const char* name, uint32_t operation = specSet);

    int32_t Value32() const { return static_cast<int32_t>(fValue); }
    float FloatValue() const;
    const char* FontName() const { return reinterpret_cast<const char*>(static_cast<intptr_t>(fValue)); }
};

// The four tag classes; only a recognised tag's value takes part in comparing
// entries, and the resource class decides how a value is stored.
bool IsSwitchTag(uint32_t tag);
bool IsStyleBitsTag(uint32_t tag);
bool IsResourceTag(uint32_t tag);
bool IsNumberTag(uint32_t tag);
bool IsRecognisedTag(uint32_t tag);
bool IsFontTag(uint32_t tag);    // "gfon", "dfon", "pbfm"
bool IsColourTag(uint32_t tag);  // "gcol", "dcol", "pbfc"

// 1 when b's tag is smaller, -1 when larger, 0 when equal (signed comparison).
int CompareEntryTags(const scSpecEntry& a, const scSpecEntry& b);

// A field combined with an entry by its operation; nothing is stored.
int32_t ApplyNumberEntry(int32_t current, const scSpecEntry& entry);
int32_t ApplySwitchEntry(int32_t current, const scSpecEntry& entry);
int16_t ApplyShortEntry(int16_t current, const scSpecEntry& entry);
uint16_t ApplyCharEntry(uint16_t current, const scSpecEntry& entry);
// Multiply or divide (operations 3 and 4 only; any other is an assertion
// failure), rounded half away from zero; a division by +0 or -0, or a result
// that is not a number, leaves the value; results are held to 32 bits.
int32_t ScaleSpecValue(int32_t current, const scSpecEntry& entry);

// The entries of one node: ascending tag order, at most one per tag, and a
// read cursor.
class scSpecEntryList {
public:
    virtual ~scSpecEntryList() = default;
    // Replaces the entry of the same tag, else inserts in tag order.
    virtual void Add(const scSpecEntry& entry);
    virtual void Reset() { fCursor = 0; }
    // Copies the entry at the cursor out; the cursor always advances. The new
    // cursor when an entry was copied, else 0.
    virtual int32_t Next(scSpecEntry& entry);

    int32_t Count() const { return static_cast<int32_t>(fEntries.size()); }
    const std::vector<scSpecEntry>& Entries() const { return fEntries; }
    const scSpecEntry* Find(uint32_t tag) const;
    void RemoveAll()
    {
        fEntries.clear();
        fCursor = 0;
    }

private:
    std::vector<scSpecEntry> fEntries;
    int32_t fCursor = 0;
};
