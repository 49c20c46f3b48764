// scCharArray: the character records of one paragraph, always ended by one
// record of code 0 (counted in fNumItems). Editing by keystroke records,
// measurement (advances from the spec run with pair kerning), word scans and
// record moves.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "pagora/CT/SCCHREC.h"
#include "pagora/CT/SCSPECRN.h"
#include "pagora/Lib/SCBYTES.h"
#include "pagora/Lib/SCMEMARR.h"

// One keystroke handed to a paragraph.
struct scKeyRec {
    uint32_t fMode = 0;  // 1 = overwrite
    uint16_t fKeyCode = 0;
    uint16_t fResultCode = 0;  // written back (the code that undoes the key)
    uint8_t fAttr = 0;         // attribute byte of the new character
    uint8_t fRemovedAttr = 0;  // written back
    int32_t fAmount = 0;       // codes 23, 24; written back for undo
    TypeSpec fSpec;            // the new character's spec; the removed one's, written back
    uint32_t fAtEnd = 0;       // set by a forward delete
    uint32_t fLocationPresent = 0;
};

// The room an insertion opens in a paragraph's records, filled with new
// characters one at a time or a run at a time (scCharArray::InsertChars). A
// new record has no flags and its advance is measured later. Code 0 (only
// the terminator holds it) and characters past the room are refused.
class scNewChars {
public:
    scNewChars(scCharRec* room, int32_t size) : fAt(room), fFirst(room), fEnd(room + size) {}
    void Put(uint16_t code)
    {
        if (code == 0 || fAt == fEnd) {
            fRefused = true;
            return;
        }
        *fAt++ = scCharRec{code, 0, 0};
    }
    // a run of codes (8 or 16 bits each)
    template <typename Code>
    void Put(const Code* codes, size_t count)
    {
        if (count > static_cast<size_t>(fEnd - fAt)) {
            fRefused = true;
            return;
        }
        bool zero = false;
        for (size_t i = 0; i < count; ++i) {
            const auto code = static_cast<uint16_t>(codes[i]);
            zero |= code == 0;
            fAt[i] = scCharRec{code, 0, 0};
        }
        fAt += count;
        fRefused |= zero;
    }
    int32_t Count() const { return static_cast<int32_t>(fAt - fFirst); }
    bool Refused() const { return fRefused; }

private:
    scCharRec* fAt;
    scCharRec* fFirst;
    scCharRec* fEnd;
    bool fRefused = false;
};

class scCharArray : public scHandleArray {
    scDECLARE_CLASS();

public:
    scCharArray();
    ~scCharArray() override = default;

    bool IsEqual(const scObject& other) const override;
    void* Lock() const override;
    void Unlock() const override;

    int32_t ContentSize() const { return fNumItems - 1; }
    void CheckTerminator() const;
    scCharRec Record(int32_t index) const;  // a copy of one record
    void SetRecord(int32_t index, const scCharRec& record);

    // --- editing
    void Insert(const std::u16string& text, int32_t offset, int32_t end);  // replaces [offset, end)
    // Replaces [offset, end) by the characters fill(scNewChars&) puts, at
    // most `room` of them. A refused character (see scNewChars) raises
    // eBadArgument, and then, as when fill throws, the array stays as it was.
    template <typename Fill>
    void InsertChars(int32_t offset, int32_t end, int32_t room, Fill&& fill);
    // Applies one keystroke at offset (advanced past an insertion, moved back
    // by a backspace); keeps the spec run in step and re-measures the edit.
    // Answers the change of the record count.
    int32_t DoKey(scKeyRec& key, scSpecRun& run, int32_t& offset, const TypeSpec& fallbackSpec, bool noChange = false);
    void WordBounds(int32_t offset, int32_t& start, int32_t& end) const;
    int32_t FirstSpaceWidth(int32_t offset) const;  // 0x80000000 when none
    void CharInfoBefore(const scSpecRun& run, int32_t offset, uint16_t& code, uint16_t& fullCode, int32_t& width,
                        TypeSpec& spec, int32_t& kind) const;
    using ReadByte = std::function<int32_t(uint8_t& byte)>;  // 1 while bytes come
    int32_t ReadText(const ReadByte& read, bool doubleByte);
    void WriteText(const std::function<void(uint16_t)>& put, bool final) const;
    void GetChars(std::u16string& text, int32_t start, int32_t end) const;
    int ReplaceChars(const std::u16string& text, int32_t start, int32_t end);
    int Find(const std::u16string& text, int flags, int32_t from, int32_t to, int32_t& index) const;

    // --- measurement
    static void SetWidths(scCharRec* records, const scSpecRun& run, int32_t start, int32_t end,
                          const TypeSpec& filter = TypeSpec());
    static bool SetCharWidth(uint16_t code, scCharRec& record);
    static void AddKern(uint16_t previousCode, scCharRec& previous, uint16_t code);
    static void RemeasureAround(scCharRec* records, const scSpecRun& run, int32_t offset, int32_t last);
    void RemeasureEdit(const scSpecRun& run, int32_t start, int32_t end);
    void SetSpecWidths(const scSpecRun& run, int32_t start, int32_t end, const TypeSpec& spec, int32_t last);
    static int32_t MeasureString(const uint16_t* codes, int32_t length, int32_t* advances, const TypeSpec& spec);

    // --- scans
    static int32_t WordStart(const scCharRec* records, int32_t offset);
    static int32_t WordEnd(const scCharRec* records, int32_t offset);
    static int32_t BlankWordStart(const scCharRec* records, int32_t offset, bool skipSpaces);
    static int32_t BlankWordEnd(const scCharRec* records, int32_t offset);
    static int32_t PrevSpaceBound(const scCharRec* records, int32_t offset);
    static int32_t NextSpaceBound(const scCharRec* records, int32_t offset);

    // --- record moves
    void InsertRecords(const scCharRec* source, int32_t index, int32_t n);
    void InsertArray(const scCharArray& other, int32_t offset);
    void CopyRangeTo(scCharArray& destination, int32_t start, int32_t end) const;
    void RemoveRange(int32_t to, int32_t from);
    void FitCapacity(int32_t n);
    bool PutChar(const std::function<int32_t(uint8_t)>& put, const scCharRec& record) const;

    // Stored form: the record count, then each record's first word (code and
    // flags); advances are measured again after reading.
    void Read(void* ctxPtr, scIOFunc read);
    void Write(void* ctxPtr, scIOFunc write) const;

private:
    int32_t RemoveAt(scKeyRec& key, const scSpecRun& run, int32_t offset);
    bool fReading = false;  // records are coming in: the terminator is not there yet
};

// Locks a character array and gives its records.
class scCharLock {
public:
    explicit scCharLock(const scCharArray& array) : array_(array), records_(static_cast<scCharRec*>(array.Lock())) {}
    ~scCharLock()
    {
        try {
            array_.Unlock();
        } catch (...) {  // reported already; a destructor must not throw
        }
    }
    scCharLock(const scCharLock&) = delete;
    scCharLock& operator=(const scCharLock&) = delete;
    scCharRec* Records() const { return records_; }
    scCharRec& operator[](int32_t i) const { return records_[i]; }

private:
    const scCharArray& array_;
    scCharRec* records_;
};

template <typename Fill>
void scCharArray::InsertChars(int32_t offset, int32_t end, int32_t room, Fill&& fill)
{
    scAssert(end < fNumItems);
    scAssert(offset >= 0 && offset <= end && room >= 0);
    // The new records go in front of the replaced ones, which stay until every new one is in.
    OpenGap(offset, room);
    int32_t count = 0;
    bool refused = false;
    try {
        scCharLock lock(*this);
        scNewChars chars(lock.Records() + offset, room);
        fill(chars);
        count = chars.Count();
        refused = chars.Refused();
    } catch (...) {
        RemoveRange(offset, offset + room);
        throw;
    }
    if (refused) {
        RemoveRange(offset, offset + room);
        SCRaise(eBadArgument);
    }
    RemoveRange(offset + count, end + room);  // the room left over and the replaced records
}
