// scCharArray: the character records of one paragraph, always ended by one record of code 0
// (counted in fNumItems).
#include "pagora/CT/SCTEXTCH.h"

#include <cstring>
#include <vector>

#include "pagora/CT/SCSTCACH.h"

// Edits, searches, reads and writes the characters of one paragraph, keeping a terminator of code
// 0 behind them. DoKey changes the records first, then brings the spec run into line and
// remeasures the edited range. An edit that goes through leaves in the key a code for the opposite
// edit, with the amount, attributes or spec that were removed. The other methods work on the
// records alone and leave the spec run as it is.
scDEFINE_CLASS(scCharArray, scHandleArray);

scCharArray::scCharArray() : scHandleArray(sizeof(scCharRec), false)
{
    // An empty paragraph is one record, not none; the bounds written as fNumItems - 1 in the other
    // methods count on it.
    scCharRec terminator;
    AppendData(&terminator, 1);
}

bool scCharArray::IsEqual(const scObject& otherObject) const
{
    if (!otherObject.IsKindOf(scCharArray::sClassInfo)) return false;
    const auto& other = static_cast<const scCharArray&>(otherObject);
    if (fNumItems != other.fNumItems) return false;
    scCharLock a(*this), b(other);
    // Only the codes are compared; widths, attributes and flags may differ between equal arrays.
    for (int32_t i = 0; i < fNumItems; ++i)
        if (a[i].character != b[i].character) return false;
    return true;
}

void* scCharArray::Lock() const
{
    void* data = scHandleArray::Lock();
    // The check is suspended while fReading is set. The base lock is released before the failure
    // is raised, so that none is left held.
    if (!fReading && fNumItems > 0 && static_cast<scCharRec*>(data)[fNumItems - 1].character != 0) {
        scHandleArray::Unlock();
        SCAssertFailed("chRec[ fNumItems - 1 ].character == 0", __FILE__, __LINE__);
    }
    return data;
}

void scCharArray::Unlock() const
{
    scHandleArray::Unlock();
}

void scCharArray::CheckTerminator() const
{
    scCharLock lock(*this);  // the lock checks
    // Lock lets an array of no records pass, so that case is caught here.
    scAssertText(fNumItems > 0, "chRec[ fNumItems - 1 ].character == 0");
}

scCharRec scCharArray::Record(int32_t index) const
{
    scAssert(index >= 0 && index < fNumItems);
    scCharLock lock(*this);
    return lock[index];
}

void scCharArray::SetRecord(int32_t index, const scCharRec& record)
{
    // Stricter than Record: the terminator may be read but not overwritten.
    scAssert(index >= 0 && index < fNumItems - 1);
    scCharLock lock(*this);
    lock[index] = record;
}

void scCharArray::Insert(const std::u16string& text, int32_t offset, int32_t end)
{
    // Counts are int32_t, so a longer text is refused before the cast below could change its
    // length.
    if (text.size() > static_cast<size_t>(INT32_MAX)) SCRaise(eMemoryError);
    InsertChars(offset, end, static_cast<int32_t>(text.size()), [&text](scNewChars& chars) {
        chars.Put(text.data(), text.size());
    });
}

int32_t scCharArray::RemoveAt(scKeyRec& key, const scSpecRun& run, int32_t offset)
{
    scCharRec removed = Record(offset);
    // For these two codes the value is the amount the key carries. All that is needed to put the
    // character back is saved before RemoveRange; the spec run is left to DoKey, which clears it
    // on the -1 returned.
    if (removed.character == scFixAbsSpace || removed.character == scRulePS) key.fAmount = removed.value;
    key.fResultCode = removed.character;
    key.fRemovedAttr = removed.AttrByte();
    key.fSpec = run.SpecAt(offset);
    RemoveRange(offset, offset + 1);
    return -1;
}

int32_t scCharArray::DoKey(scKeyRec& key, scSpecRun& run, int32_t& offset, const TypeSpec& fallbackSpec, bool noChange)
{
    scAssert(offset >= 0 && offset < fNumItems);
    const uint16_t code = key.fKeyCode;
    int32_t change = 0;
    // change is the number of records gained or lost, and changedAt the place, from which the code
    // after the switch adjusts the run. It can differ from the offset passed in: a backspace at 5
    // removes record 4, and both become 4.
    int32_t changedAt = offset;
    TypeSpec insertedSpec = key.fSpec ? key.fSpec : fallbackSpec;

    auto insertRecord = [&](uint16_t character, int32_t value) {
        scCharRec record;
        record.character = character;
        record.value = value;
        record.SetAttrByte(key.fAttr);
        InsertRecords(&record, offset, 1);
        change = 1;
    };

    switch (code) {
        case scBackSpace: {
            if (offset == 0) break;
            scCharRec before = Record(offset - 1);
            // A discretionary hyphen is a flag on the character before it, not a record. Where it
            // shows at a line end, backspace clears just the flag, even under noChange, since no
            // record goes away.
            if (before.Has(scCharRec::kDiscHyphen) && before.Has(scCharRec::kLineEnd)) {
                before.Clear(scCharRec::kDiscHyphen);
                SetRecord(offset - 1, before);
                key.fResultCode = scDiscHyphen;
                break;
            }
            if (noChange) break;
            change = RemoveAt(key, run, offset - 1);
            --offset;
            changedAt = offset;
            break;
        }
        case scForwardDelete:
            // At the terminator there is nothing to delete.
            if (offset >= fNumItems - 1) break;
            change = RemoveAt(key, run, offset);
            // Makes a later insertion with this key name scForwardDelete, not scBackSpace, as its
            // opposite.
            key.fAtEnd = 1;
            break;
        case scDiscHyphen:
            if (offset > 0) {
                scCharRec before = Record(offset - 1);
                before.Set(scCharRec::kDiscHyphen);
                SetRecord(offset - 1, before);
            }
            key.fResultCode = key.fAtEnd ? scForwardDelete : scBackSpace;
            break;
        case scFixAbsSpace:
        case scRulePS: {
            // An amount is merged into a neighbouring record of the same code, and a sum of 0
            // removes that record: 12 plus -12 deletes it, 12 plus -2 leaves 10.
            auto addTo = [&](int32_t at) {
                scCharRec r = Record(at);
                r.value += key.fAmount;
                if (r.value == 0) {
                    RemoveRange(at, at + 1);
                    change = -1;
                    changedAt = at;
                } else
                    SetRecord(at, r);
            };
            if (offset < fNumItems - 1 && Record(offset).character == code)
                addTo(offset);
            else if (offset > 0 && Record(offset - 1).character == code)
                addTo(offset - 1);
            else {
                insertRecord(code, key.fAmount);
                ++offset;
            }
            // The opposite of a rule edit is the same code with the amount negated, which suits a
            // merged record as well as a new one: +12 is reversed by -12.
            if (code == scRulePS) {
                key.fResultCode = scRulePS;
                key.fAmount = -key.fAmount;
            } else
                key.fResultCode = key.fAtEnd ? scForwardDelete : scBackSpace;
            break;
        }
        default: {
            if (code == scEndStream)  // only the terminator holds code 0
                SCRaise(eBadArgument);
            // Mode 1 overwrites the character at the offset; in front of the terminator it falls
            // through to an insertion. The number of records stays the same, so this branch sets
            // the spec and remeasures itself, as the code after the switch would do nothing for a
            // change of 0.
            if (key.fMode == 1 && offset < fNumItems - 1) {
                scCharRec r = Record(offset);
                key.fResultCode = r.character;
                key.fRemovedAttr = r.AttrByte();
                r.character = code;
                r.flags = 0;
                r.SetAttrByte(key.fAttr);
                r.ClearStoredFlags();
                SetRecord(offset, r);
                run.ApplySpec(insertedSpec, offset, offset + 1);
                RemeasureEdit(run, offset, offset + 1);
                ++offset;
                CheckTerminator();
                return 0;
            }
            insertRecord(code, 0);
            key.fResultCode = key.fAtEnd ? scForwardDelete : scBackSpace;
            if (offset == 0 && ((code >= scFigureSpace && code <= scEmSpace) || code == scNoBreakSpace) &&
                insertedSpec) {
                scCharRec r = Record(0);
                r.value = scStyleCache::Select(insertedSpec).CharWidth(code);
                SetRecord(0, r);
            }
            ++offset;
            break;
        }
    }

    if (change > 0) {
        // The run must make room first; then the spec is applied to the new record alone. An
        // insertion at 3 applies it to 3-4.
        run.BumpOffset(changedAt, 1);
        if (insertedSpec) run.ApplySpec(insertedSpec, changedAt, changedAt + 1);
    } else if (change < 0)
        run.Clear(changedAt, changedAt + 1);
    if (change != 0) {
        run.SetContentSize(ContentSize());
        // After a deletion the range is empty and only marks the place.
        RemeasureEdit(run, changedAt, changedAt + (change > 0 ? 1 : 0));
    }
    CheckTerminator();
    return change;
}

void scCharArray::WordBounds(int32_t offset, int32_t& start, int32_t& end) const
{
    scCharLock lock(*this);
    start = WordStart(lock.Records(), offset);
    end = WordEnd(lock.Records(), offset);
}

int32_t scCharArray::FirstSpaceWidth(int32_t offset) const
{
    scCharLock lock(*this);
    for (int32_t i = offset; i >= 0 && i < fNumItems - 1; ++i) {
        // The lowest int32_t stands for no usable width, both when no word space follows and when
        // the first one found ends a line; the search does not go on to a second.
        if (lock[i].character == scWordSpace)
            return lock[i].Has(scCharRec::kLineEnd) ? static_cast<int32_t>(0x80000000u) : lock[i].value;
    }
    return static_cast<int32_t>(0x80000000u);
}

void scCharArray::CharInfoBefore(const scSpecRun& run, int32_t offset, uint16_t& code, uint16_t& fullCode,
                                 int32_t& width, TypeSpec& spec, int32_t& kind) const
{
    scAssert(offset > 0 && offset < fNumItems);
    scCharRec r = Record(offset - 1);
    code = fullCode = r.character;
    spec = run.SpecAt(offset - 1);
    width = r.value;
    // An adjusted record no longer holds its natural width, so that is fetched from the style;
    // without a spec the stored value has to do.
    if (r.Has(scCharRec::kWidthAdjusted) && spec) width = scStyleCache::Select(spec).CharWidth(r.character);
    kind = r.character == scRulePS ? 1 : 2;
}

int32_t scCharArray::ReadText(const ReadByte& read, bool doubleByte)
{
    std::vector<scCharRec> buffer;
    // Records are collected in batches of 64 to save an insertion per character. Each flush
    // inserts just before the terminator, whose position is read anew, so the text keeps its
    // order.
    buffer.reserve(64);
    auto flush = [&] {
        if (!buffer.empty()) InsertRecords(buffer.data(), fNumItems - 1, static_cast<int32_t>(buffer.size()));
        buffer.clear();
    };
    int32_t status = 0;
    for (;;) {
        uint8_t byte = 0;
        status = read(byte);
        // 1 means a byte was read; any other status ends the text and is returned. A hard return
        // ends it with status 1, which tells the caller that input may remain.
        if (status != 1) break;
        uint16_t code = byte;
        // A byte in these ranges leads a pair: 130 followed by 160 becomes 130 * 256 + 160 =
        // 33440. If the second byte cannot be read, the first is dropped.
        if (doubleByte && ((byte >= 129 && byte <= 159) || (byte >= 224 && byte <= 252))) {
            uint8_t trail = 0;
            status = read(trail);
            if (status != 1) break;
            code = static_cast<uint16_t>(byte * 256 + trail);
        }
        if (code == scHardReturn) break;
        if (code < 256 && scCharClass[code] == 0) continue;
        scCharRec r;
        r.character = code;
        buffer.push_back(r);
        if (buffer.size() == 64) flush();
    }
    flush();
    return status;
}

void scCharArray::WriteText(const std::function<void(uint16_t)>& put, bool final) const
{
    scCharLock lock(*this);
    for (int32_t i = 0; i < fNumItems - 1; ++i) {
        uint16_t c = lock[i].character;
        // Other codes below 32 are left out, so fewer codes may be put than the paragraph holds.
        if (c == scTabSpace || c == scHardReturn || c >= 32) put(c);
    }
    if (final) put(scHardReturn);
}

void scCharArray::GetChars(std::u16string& text, int32_t start, int32_t end) const
{
    scAssertText(end - start > 0, "end - start > 0");
    // end may equal fNumItems, in which case the terminator is delivered too, as code 0.
    scAssert(start >= 0 && end <= fNumItems);
    scCharLock lock(*this);
    text.resize(static_cast<size_t>(end - start));
    for (int32_t i = start; i < end; ++i)
        text[static_cast<size_t>(i - start)] = static_cast<char16_t>(lock[i].character);
}

int scCharArray::ReplaceChars(const std::u16string& text, int32_t start, int32_t end)
{
    // Replacement is one for one: a text of another length, or a range reaching the terminator,
    // returns 0 with nothing changed. Values and attributes of the records stay.
    if (end - start != static_cast<int32_t>(text.size()) || start < 0 || end > fNumItems - 1) return 0;
    scCharLock lock(*this);
    for (int32_t i = start; i < end; ++i)
        lock[i].character = static_cast<uint16_t>(text[static_cast<size_t>(i - start)]);
    return 1;
}

int scCharArray::Find(const std::u16string& text, int flags, int32_t from, int32_t to, int32_t& index) const
{
    int32_t last = fNumItems - 1;
    // Both bounds are clamped to the text and swapped if reversed, so a match cannot include the
    // terminator.
    from = from < 0 ? 0 : (from > last ? last : from);
    to = to < 0 ? 0 : (to > last ? last : to);
    if (from > to) std::swap(from, to);
    int32_t n = static_cast<int32_t>(text.size());
    if (n == 0 || n > to - from) return 0;
    scCharLock lock(*this);
    auto matches = [&](int32_t at) {
        for (int32_t j = 0; j < n; ++j) {
            uint16_t a = lock[at + j].character, b = static_cast<uint16_t>(text[static_cast<size_t>(j)]);
            if (!(flags & 1)) {
                a = CHToLower(a);
                b = CHToLower(b);
            }
            if (a != b) return false;
        }
        return true;
    };
    // Flag 2 searches from the end and flag 1 respects case. Looking for "ab" in "abab" from 0 to
    // 4 finds 0 forwards and 2 backwards; index is left alone when nothing matches.
    if (flags & 2) {
        for (int32_t at = to - n; at >= from; --at)
            if (matches(at)) {
                index = at;
                return 1;
            }
    } else {
        for (int32_t at = from; at + n <= to; ++at)
            if (matches(at)) {
                index = at;
                return 1;
            }
    }
    return 0;
}
