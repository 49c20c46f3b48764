// Measurement, word scans and record moves of scCharArray.
#include <algorithm>
#include <memory>
#include <vector>

#include "pagora/CT/SCSTCACH.h"
#include "pagora/CT/SCTEXTCH.h"

namespace {
inline bool MeasureOne(scCachedStyle& style, uint16_t code, scCharRec& record)
{
    if (code > scWordSpace && code < 256) {  // the common case
        record.value = style.CharWidth(code);
        return true;
    }
    switch (code) {
        case scTabSpace:
        case scHardReturn:
        case scVertTab:
        case scQuadCenter:
        case scQuadLeft:
        case scQuadRight:
        case scQuadJustify: record.value = 0; break;
        case scFixAbsSpace:
        case scRulePS:
        case scFillSpace: break;  // they hold amounts
        case scWordSpace: record.value = style.Rec().fWordSpace; break;
        default:
            // Ideographs take the em; every other code, also from 256 up, is
            // measured through the style cache.
            if (code > 256 && CTIsIdeographic(code))
                record.value = style.NominalEm();
            else
                record.value = style.CharWidth(code);
            break;
    }
    return code < 256;
}
// The records from rec through last, without case mapping or kerning; rec
// is left on the last record measured. Answers whether that is the
// terminator (the run ends there). The widths table and the tracking are
// read into locals, as CharWidth reads them: the records written cannot
// change them.
template <bool kTracked>
bool MeasureRun(scCachedStyle& style, scCharRec*& rec, scCharRec* last)
{
    constexpr uint16_t kCleared = static_cast<uint16_t>(~(scCharRec::kHyphKindMask | scCharRec::kWidthAdjusted));
    const int32_t* const widths = style.WidthTable();
    const int32_t tracking = style.Rec().fTracking;
    for (;; ++rec) {
        const uint16_t code = rec->character;
        rec->flags &= kCleared;
        if (code > scWordSpace && code < 256 && widths[code] != kInvalMP) {  // the common case
            const int32_t w = widths[code];
            rec->value = kTracked && w != 0 ? w + tracking : w;
        } else {
            MeasureOne(style, code, *rec);
            if (code == 0) return true;
        }
        if (rec == last) return false;
    }
}

// The same with pair kerning: a record whose code is below 256 adds the
// pair's kerning to the record before it (`previous`, none at the first
// record measured in this pass). Inside the run that is the kerning of each
// record with the next, added as the record is measured. Answers whether rec
// stopped at the terminator.
template <bool kTracked>
bool MeasureKernedRun(scCachedStyle& style, scCharRec*& rec, scCharRec* last, scCharRec* previous,
                      uint16_t previousCode)
{
    constexpr uint16_t kCleared = static_cast<uint16_t>(~(scCharRec::kHyphKindMask | scCharRec::kWidthAdjusted));
    const int32_t* const widths = style.WidthTable();
    const int32_t tracking = style.Rec().fTracking;
    if (previous && rec->character < 256) {  // the pair across the run's start
        const int32_t k = style.KernPair(previousCode, rec->character);
        if (k != 0) {
            previous->Set(scCharRec::kWidthAdjusted);
            previous->value += k;
        }
    }
    for (;; ++rec) {
        const uint16_t code = rec->character;
        int32_t value;
        if (code > scWordSpace && code < 256 && widths[code] != kInvalMP) {  // the common case
            const int32_t w = widths[code];
            value = kTracked && w != 0 ? w + tracking : w;
        } else {
            MeasureOne(style, code, *rec);
            value = rec->value;
        }
        int32_t k = 0;
        const bool ends = code == 0 || rec == last;
        if (!ends) {
            const uint16_t next = rec[1].character;
            if (next < 256) {
                k = code < 256 ? style.KernRow(code)[next] : kInvalMP;
                if (k == kInvalMP) k = style.KernPair(code, next);
            }
        }
        rec->value = value + k;
        // no branch on whether the pair kerns: about a fifth of the pairs of prose do
        rec->flags = static_cast<uint16_t>((rec->flags & kCleared) | (k != 0 ? scCharRec::kWidthAdjusted : 0));
        if (ends) return code == 0;
    }
}
}  // namespace

bool scCharArray::SetCharWidth(uint16_t code, scCharRec& record)
{
    return MeasureOne(scStyleCache::Current(), code, record);
}

void scCharArray::SetWidths(scCharRec* records, const scSpecRun& run, int32_t start, int32_t end,
                            const TypeSpec& filter)
{
    int32_t pending = run.IndexAt(start);
    const int32_t items = run.Count();
    scCachedStyle* style = nullptr;
    bool apply = false, kern = false, previousApplied = false;
    scCharRec* previous = nullptr;
    uint16_t previousCode = 0;
    auto offsetOf = [&](int32_t index) {
        if (index >= items) return 0x7fffffff;
        const scSpecRunItem& item = run[static_cast<uint32_t>(index)];
        return item.IsEndMarker() ? 0x7fffffff : item.offset();
    };
    auto take = [&] {
        const TypeSpec& spec = run[static_cast<uint32_t>(pending)].spec();
        style = spec ? &scStyleCache::Select(spec) : nullptr;
        kern = style && style->Rec().fKern != 0;
        apply = !filter || filter == spec;
        ++pending;
    };
    if (pending < items && !run[static_cast<uint32_t>(pending)].IsEndMarker()) take();  // the item covering start
    int32_t nextChange = pending < items ? offsetOf(pending) : 0x7fffffff;
    for (int32_t i = start; i <= end; ++i) {
        if (i >= nextChange) {
            while (pending < items && offsetOf(pending) <= i) take();
            nextChange = pending < items ? offsetOf(pending) : 0x7fffffff;
        }
        if (apply && style && !style->CapsMapping()) {
            // The common case: no case mapping up to the next spec change;
            // the records go through on local state.
            const int32_t stop = std::min(nextChange - 1, end);
            scCharRec* const last = records + stop;
            scCharRec* rec = records + i;
            const bool tracked = style->Rec().fTracking != 0;
            scCharRec* const before = previousApplied ? previous : nullptr;
            const bool ended =
                !kern     ? (tracked ? MeasureRun<true>(*style, rec, last) : MeasureRun<false>(*style, rec, last))
                : tracked ? MeasureKernedRun<true>(*style, rec, last, before, previousCode)
                          : MeasureKernedRun<false>(*style, rec, last, before, previousCode);
            if (ended) return;  // the terminator
            i = stop;
            previous = rec;
            previousCode = rec->character;
            previousApplied = true;
            continue;
        }
        scCharRec& r = records[i];
        uint16_t code = r.character;
        if (style && style->CapsMapping()) code = CHToUpper(code);
        if (apply && style) {
            r.Clear(scCharRec::kHyphKindMask | scCharRec::kWidthAdjusted);
            bool narrow = MeasureOne(*style, code, r);
            if (narrow && kern && previous && previousApplied) AddKern(previousCode, *previous, code);
        }
        if (r.character == 0) break;
        previous = &r;
        previousCode = code;
        previousApplied = apply;
    }
}

void scCharArray::AddKern(uint16_t previousCode, scCharRec& previous, uint16_t code)
{
    int32_t k = scStyleCache::Current().KernPair(previousCode, code);
    if (k != 0) {
        previous.Set(scCharRec::kWidthAdjusted);
        previous.value += k;
    }
}

void scCharArray::RemeasureAround(scCharRec* records, const scSpecRun& run, int32_t offset, int32_t last)
{
    int32_t s = PrevSpaceBound(records, std::max(offset - 2, 0));
    int32_t e = NextSpaceBound(records, std::min(offset + 1, last - 1));
    if (e > 0 && e != s) SetWidths(records, run, s, e);
}

void scCharArray::RemeasureEdit(const scSpecRun& run, int32_t start, int32_t end)
{
    scCharLock lock(*this);
    int32_t last = fNumItems - 1;
    if (end != start) RemeasureAround(lock.Records(), run, end, last);
    RemeasureAround(lock.Records(), run, start, last);
}

void scCharArray::SetSpecWidths(const scSpecRun& run, int32_t start, int32_t end, const TypeSpec& spec, int32_t last)
{
    scAssert(start >= 0 && end < fNumItems && start <= end);
    scCharLock lock(*this);
    SetWidths(lock.Records(), run, start, end, spec);
    if (start > 0) RemeasureAround(lock.Records(), run, start, last);
    if (lock[end].character != 0) RemeasureAround(lock.Records(), run, end, last);
}

int32_t scCharArray::MeasureString(const uint16_t* codes, int32_t length, int32_t* advances, const TypeSpec& spec)
{
    if (length <= 0) return 0;
    scSpecRun run(spec);
    std::vector<scCharRec> records(static_cast<size_t>(length) + 1);
    for (int32_t i = 0; i < length; ++i) records[static_cast<size_t>(i)].character = codes[i];
    SetWidths(records.data(), run, 0, length);
    int32_t total = 0;
    for (int32_t i = 0; i < length; ++i) {
        total += records[static_cast<size_t>(i)].value;
        if (advances) advances[i] = records[static_cast<size_t>(i)].value;
    }
    return total;
}

// --- scans

int32_t scCharArray::WordStart(const scCharRec* r, int32_t offset)
{
    while (offset > 0 && CTIsWordChar(r[offset - 1].character) && r[offset - 1].character != 0) --offset;
    return offset;
}

int32_t scCharArray::WordEnd(const scCharRec* r, int32_t offset)
{
    if (offset >= 0 && r[offset].character != 0 && CTIsWordChar(r[offset].character))
        while (r[offset].character != 0 && CTIsWordChar(r[offset].character)) ++offset;
    return offset;
}

int32_t scCharArray::BlankWordStart(const scCharRec* r, int32_t offset, bool skipSpaces)
{
    if (skipSpaces)
        while (r[offset].character != 0 && CTIsSpace(r[offset].character)) ++offset;
    while (offset > 0 && !CTIsSpace(r[offset - 1].character)) --offset;
    return offset;
}

int32_t scCharArray::BlankWordEnd(const scCharRec* r, int32_t offset)
{
    while (r[offset].character != 0 && !CTIsSpace(r[offset].character)) ++offset;
    return offset;
}

int32_t scCharArray::PrevSpaceBound(const scCharRec* r, int32_t offset)
{
    while (offset > 0 && !CTIsSpace(r[offset - 1].character)) --offset;
    return offset;
}

int32_t scCharArray::NextSpaceBound(const scCharRec* r, int32_t offset)
{
    if (offset >= 0)
        while (r[offset].character != 0 && !CTIsSpace(r[offset].character)) ++offset;
    return offset;
}

// --- record moves

void scCharArray::InsertRecords(const scCharRec* source, int32_t index, int32_t n)
{
    scAssert(index >= 0 && index < fNumItems && n >= 0);
    InsertData(index, source, n);
}

void scCharArray::InsertArray(const scCharArray& other, int32_t offset)
{
    int32_t n = other.fNumItems - 1;
    if (n <= 0) return;
    std::vector<scCharRec> copy(static_cast<size_t>(n));
    other.GetItems(0, copy.data(), n);
    InsertRecords(copy.data(), offset, n);
}

void scCharArray::CopyRangeTo(scCharArray& destination, int32_t start, int32_t end) const
{
    scAssert(start >= 0 && start <= end && end < fNumItems);
    if (end == start) return;
    destination.FitCapacity(destination.fNumItems + end - start);
    std::vector<scCharRec> copy(static_cast<size_t>(end - start));
    GetItems(start, copy.data(), end - start);
    destination.InsertRecords(copy.data(), 0, end - start);
}

void scCharArray::RemoveRange(int32_t to, int32_t from)
{
    scAssert(to >= 0 && to <= from && from < fNumItems);
    if (to == from) return;
    {
        scArrayLock lock(*this);
        auto* records = reinterpret_cast<scCharRec*>(lock.Data());
        std::copy(records + from, records + fNumItems, records + to);
    }
    fNumItems -= from - to;
    FitCapacity(fNumItems);
}

void scCharArray::FitCapacity(int32_t n)
{
    // the same whole-block rule as every growth, so that an insert followed
    // by a removal does not move the records twice
    SizeSlots(n);
}

bool scCharArray::PutChar(const std::function<int32_t(uint8_t)>& put, const scCharRec& record) const
{
    int32_t total = 0;
    if (record.character > 255) total += put(static_cast<uint8_t>(record.character >> 8));
    total += put(static_cast<uint8_t>(record.character));
    return total > 0;
}

void scCharArray::Write(void* ctxPtr, scIOFunc write) const
{
    CheckTerminator();
    SCWriteLong(ctxPtr, write, fNumItems);
    uint8_t buffer[4096];
    int32_t used = 0;
    scCharLock lock(*this);
    for (int32_t i = 0; i < fNumItems; ++i) {
        scCharRec stored = lock[i];
        stored.character = CHToStored(stored.character);
        scPutLE32(buffer + used, stored.StoredWord());
        used += 4;
        if (used == sizeof buffer) {
            SCWriteBytes(ctxPtr, write, buffer, used);
            used = 0;
        }
    }
    if (used) SCWriteBytes(ctxPtr, write, buffer, used);
}

void scCharArray::Read(void* ctxPtr, scIOFunc read)
{
    const int32_t count = SCReadLong(ctxPtr, read);
    if (count < 1 || count > 0x7fffff00) SCRaise(eFileError);
    // Room for the stored count, but no more than data in hand justifies:
    // a count that the data does not hold fails when the bytes run out.
    SetNumSlots(std::min<int32_t>(count, 1 << 16) + 1);
    // An array that ends without its terminator (short or broken data) gets
    // one back, so that it stays usable; the failure is still raised.
    auto lastCode = [this] {  // without the terminator check of Lock
        const auto* records = static_cast<const scCharRec*>(scHandleArray::Lock());
        uint16_t code = records[fNumItems - 1].character;
        scHandleArray::Unlock();
        return code;
    };
    auto terminate = [&] {
        if (fNumItems == 0 || lastCode() != 0) {
            scCharRec terminator;
            AppendData(&terminator, 1);
        }
    };
    fNumItems = 0;  // the stored records replace the terminator
    fReading = true;
    try {
        // a paragraph of up to this many records is read and appended at once
        constexpr int32_t kRecords = 1024;
        const auto room = static_cast<size_t>(std::min(count, kRecords));
        std::vector<uint8_t> buffer(4 * room);
        std::vector<scCharRec> records(room);
        for (int32_t done = 0; done < count;) {
            const int32_t n = std::min<int32_t>(count - done, kRecords);
            SCReadBytes(ctxPtr, read, buffer.data(), 4 * n);
            for (int32_t k = 0; k < n; ++k) {
                scCharRec& r = records[static_cast<size_t>(k)];
                r.SetStoredWord(scGetLE32(buffer.data() + 4 * k));
                r.character = CHFromStored(r.character);
                r.value = 0;
            }
            AppendData(records.data(), n);
            done += n;
        }
    } catch (...) {
        terminate();
        fReading = false;
        throw;
    }
    const bool broken = lastCode() != 0;
    if (broken) terminate();
    fReading = false;
    if (broken) {
        SCAssertFailed("chRec[ fNumItems - 1 ].character == 0", __FILE__, __LINE__);
    }
}
