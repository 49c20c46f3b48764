// scSpecManager: the type specs of one document. It holds the root of the
// spec tree, a small table of names that marks the style specs, and the
// default record every spec resolves from, and stores all of it as the
// spec-manager stream (all integers least significant byte first):
//
//   magic 0xBACAACAB, version 4096,
//   node records, root first, children depth first in child order:
//     version 4096, number, name index (-1 unnamed), entry count n,
//     n entries (tag, operation, payload), child count c, c node records;
//     payload: font tags a length byte and the name (code page 1252, no
//     terminator); "dcrn", "grnd", "pbfr" nothing; every other tag the value;
//   names table: a count byte and one code byte per entry (0-9 for the
//     style names "0"-"9", 255 for any other name and for free entries);
//   default record: u32 font-name length, the name, the 432-byte record
//     image (older streams: a 404-, 416- or 420-byte image, converted).
//
// Reading checks every number against what the data holds: a stream cut
// short, a wrong magic or node version, a child-count mismatch, a name index
// naming no entry, or a font name past the data fails the read with an
// engine status, and the manager keeps what it held before (nothing
// half-built). A font name longer than 255 bytes is cut to 255 when written,
// so every stream written reads back.
//
// Font names read are interned through the interner installed for the read
// (the document's spec manager installs its own); without one they go to a
// process-wide pool that is never freed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pagora/CT/SCSPECRC.h"
#include "pagora/Lib/SCBYTES.h"
#include "pagora/Specmgr/Spec.h"

constexpr uint32_t specMgrMagic = 0xBACAACAB;
constexpr uint32_t specMgrVersion = 4096;
enum eSpecStreamOp : uint32_t { op_idle = 0, op_read = 1, op_write = 2 };

// The style names "0" ... "9": constant texts, so names compare by pointer.
scSpecName StyleSpecName(int32_t style);
// The stream's name codes: the style number of a style name, -1 for any other.
int32_t AppNameCode(scSpecName name);
// The style name of a code 0-9; any other code the empty name.
scSpecName AppNameFromCode(int32_t code);

// Interns a font name (UTF-8) and answers a pointer that stays valid while
// the specs using it live.
using scFontInterner = std::function<const char*(std::string_view)>;
// Installs an interner for the reads made while the scope lives.
class scFontInternScope {
public:
    explicit scFontInternScope(scFontInterner interner);
    ~scFontInternScope();
    scFontInternScope(const scFontInternScope&) = delete;
    scFontInternScope& operator=(const scFontInternScope&) = delete;

private:
    scFontInterner fPrevious;
};
const char* InternFontNameForRead(std::string_view name);

// The read or write function and its file, with checked integers.
struct scSpecStreamIO {
    void* fContext;
    scIOFunc fFunc;
    uint32_t ReadU32();
    uint8_t ReadU8();
    void ReadBytes(void* buffer, int32_t count) { SCReadBytes(fContext, fFunc, buffer, count); }
    void WriteU32(uint32_t value);
    void WriteU8(uint8_t value);
    void WriteBytes(const void* buffer, int32_t count) { SCWriteBytes(fContext, fFunc, buffer, count); }
};

struct scNameEntry {
    const char* fText = nullptr;
    uint32_t fLength = 0;  // 0: a free entry
    int32_t fUses = 0;
};

class scSpecManager;
class scSpecNameIterator {
public:
    explicit scSpecNameIterator(const scSpecManager* manager) : fManager(manager) {}
    virtual ~scSpecNameIterator() = default;
    virtual void Reset() { fIndex = 0; }
    // The name at the index (empty past the end); the index advances; false
    // at the first free entry.
    virtual bool Next(scSpecName& name);

private:
    int32_t fIndex = 0;
    const scSpecManager* fManager;
};

class scSpecManager {
public:
    scSpecManager();
    static scSpecManager* Create();  // null when memory runs out
    virtual ~scSpecManager();
    scSpecManager(const scSpecManager&) = delete;
    scSpecManager& operator=(const scSpecManager&) = delete;

    virtual void BeginStream(uint32_t direction, uint32_t context);
    // After a read: every node loses the read's extra reference.
    virtual void EndStream();
    virtual void Number(int32_t& counter);  // the root is counter + 1, then pre-order
    virtual int32_t NoOp() { return 0; }
    // Engine failures are raised (eFileError, eAssertFailed); see the guarded
    // SCSpecManagerRead/Write below.
    virtual void Read(void* context, scIOFunc read);
    virtual void Write(void* context, scIOFunc write);
    virtual void ClearNames();
    virtual void Compact();
    virtual scSpecNameIterator* NewNameIterator() const { return new scSpecNameIterator(this); }
    virtual bool IsNameUnused(scSpecName name) const { return FindName(name) < 0; }
    virtual void SetDefaultRecord(const scSpecRecord& record) { fDefault = record; }
    virtual TypeSpec GetRoot() const { return fRoot; }
    virtual TypeSpec GetSpecByName(scSpecName name) const;
    // The first node whose record equals the defaults plus the entries; the
    // root for an empty list; null when none does.
    virtual TypeSpec FindSpecForEntries(const scSpecEntryList& entries);
    virtual TypeSpec GetSpecByNumber(int32_t number) const;

    scSpecName GetNameAt(int32_t index) const;
    int32_t FindName(scSpecName name) const;
    int32_t AddName(scSpecName name);
    // The naming step of scSpec::SetName on a node's name-index field.
    void SetSpecName(scSpecName name, int32_t& index);
    void ClearNameEntry(int32_t index);
    const std::vector<scNameEntry>& Names() const { return fNames; }
    const scSpecRecord& DefaultRecord() const { return fDefault; }
    uint32_t StreamDirection() const { return fOp; }

private:
    scSpec* Root() const { return static_cast<scSpec*>(fRoot.ptr()); }
    void WriteNames(scSpecStreamIO& io) const;
    void WriteDefaultRecord(scSpecStreamIO& io) const;
    std::vector<scNameEntry> ReadNames(scSpecStreamIO& io) const;
    scSpecRecord ReadDefaultRecord(scSpecStreamIO& io) const;

    TypeSpec fRoot;
    std::vector<scNameEntry> fNames;
    scSpecRecord fDefault;
    uint32_t fOp = op_idle;
    uint32_t fContext = 0;
};

// The stream operations as engine calls: the status, 0 on success.
int32_t SCSpecManagerRead(scSpecManager& manager, void* context, scIOFunc read);
int32_t SCSpecManagerWrite(scSpecManager& manager, void* context, scIOFunc write);
