// scAtomTable: one kept copy of each font name or other string the text
// converters share, with a stable number for each, and its stream (three
// sections of u32 counts and lengths: bytes, wide, counted).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pagora/Lib/SCBYTES.h"

// A 16-bit string with its length and no terminator, as the counted table holds it.
struct scCountedString {
    const uint16_t* fText = nullptr;
    uint32_t fLength = 0;
};

class scAtomTable {
public:
    // Atom numbers of the three tables.
    static constexpr int32_t kCountedBase = 0;
    static constexpr int32_t kWideBase = 1000000;
    static constexpr int32_t kBytesBase = 2000000;
    // Longest string a stream may hold in each section.
    static constexpr uint32_t kMaxStreamBytes = 255;
    static constexpr uint32_t kMaxStreamWide = 255;
    static constexpr uint32_t kMaxStreamCounted = 256;
    static constexpr uint32_t kCountedMagic = 0xCACACACA;

    scAtomTable() = default;
    scAtomTable(const scAtomTable&) = delete;
    scAtomTable& operator=(const scAtomTable&) = delete;

    virtual void SetOption(int32_t option, int32_t value);
    virtual void NoOp() {}
    virtual void AssignSerial(int32_t& counter) { fSerial = counter++; }
    virtual int32_t GetSerial() const { return fSerial; }
    // Merges the stream's strings into the table. A stream cut short raises
    // eFileError, a string longer than its section allows eFileError, a bad
    // magic in the counted section the assertion "magic == 0xcacacaca"; the
    // table takes nothing from a stream that did not read whole.
    virtual void Read(void* context, scIOFunc read);
    virtual void Write(void* context, scIOFunc write) const;
    virtual ~scAtomTable() = default;
    // The stored equal entry, or a new copy of a non-empty string; for an
    // empty string the first entry (an empty entry while the table has none).
    virtual scCountedString InternCounted(scCountedString text);
    virtual const uint16_t* InternWide(const uint16_t* text);  // null gives null
    virtual const char* InternBytes(const char* text);         // null gives null
    // The number of the first equal string, else the table's first number.
    virtual int32_t AtomOfCounted(scCountedString text) const;
    virtual int32_t AtomOfWide(const uint16_t* text) const;
    virtual int32_t AtomOfBytes(const char* text) const;
    // The string of a number; a number the table never handed out gives null (empty).
    virtual const char* BytesOfAtom(int32_t atom) const;
    virtual const uint16_t* WideOfAtom(int32_t atom) const;
    virtual scCountedString CountedOfAtom(int32_t atom) const;

    size_t BytesCount() const { return fBytes.size(); }
    size_t WideCount() const { return fWide.size(); }
    size_t CountedCount() const { return fCounted.size(); }
    bool OptionFlag() const { return fOption; }

private:
    // Each string is its own allocation, so its address never moves.
    std::vector<std::unique_ptr<std::string>> fBytes;
    std::vector<std::unique_ptr<std::u16string>> fWide;
    std::vector<std::unique_ptr<std::u16string>> fCounted;
    bool fOption = false;
    int32_t fSerial = 0;
};

// A new, empty table (null when memory is short).
scAtomTable* CreateAtomTable();
