// scContUnit: one paragraph of a stream: its character records.
#include "pagora/CT/SCPARAGR.h"

#include <algorithm>
#include <vector>

#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCSTCACH.h"
#include "pagora/CT/SCTEXTLI.h"

// A paragraph keeps its characters in fCharArray and their specs in fSpecRun, and the two must
// agree on the length: an edit changes both, then sets the run's content size. Edits end by
// marking the paragraph, scINVALID where widths are missing and scREBREAK where lines must be
// broken again. Changes to the chain end in Renumber, which also refills the table that Numbered
// looks in.
scDEFINE_CLASS(scContUnit, scTBObj);

namespace {

// Counts over all paragraphs of the process, kept in step by CountMarks so that asking for them
// needs no walk.
int32_t gMarkedForReformat = 0;
int32_t gMarkedKeepNext = 0;

// The paragraphs of the chain numbered or walked whole last, in order, each
// at its number, while no chain has changed since (ChainVersion): a look-up
// by number needs no walk then. Kept to the end of the process, as
// paragraphs freed at its exit still look here.
struct NumberedChain {
    const scContUnit* fFirst = nullptr;
    uint64_t fVersion = 0;
    std::vector<scContUnit*> fParas;
    // True only for the same first paragraph at an unchanged chain version; a null first never
    // matches, even when nothing is kept.
    bool Holds(const scContUnit* first) const
    {
        return first && fFirst == first && fVersion == scTBObj::ChainVersion();
    }
};
NumberedChain& NumberedParas()
{
    static auto* chain = new NumberedChain;
    return *chain;
}

void CountMarks(uint32_t flags, int32_t step)
{
    // A paragraph with both marks counts once, so the two are tested together.
    if (flags & (scINVALID | scREBREAK)) gMarkedForReformat += step;
    if (flags & scKEEPNEXT) gMarkedKeepNext += step;
}

}  // namespace

int32_t scContUnit::MarkedForReformat()
{
    return gMarkedForReformat;
}
int32_t scContUnit::MarkedKeepNext()
{
    return gMarkedKeepNext;
}

// Must be called after fFlags has changed: the old flags are taken off and the present ones added.
// Going from scINVALID to scINVALID with scREBREAK thus leaves the count as it was.
void scContUnit::CountedMarksChanged(uint32_t before)
{
    CountMarks(before, -1);
    CountMarks(fFlags, 1);
}

scContUnit::scContUnit() = default;

scContUnit::scContUnit(const TypeSpec& spec, scContUnit* previous, int32_t index) : fParaIndex(index), fParaSpec(spec)
{
    fSpecRun.Init(spec, 0);
    // A new paragraph starts out unmeasured. The flag is set directly, so it is counted by hand on
    // the next line.
    fFlags = scINVALID;
    CountMarks(fFlags, 1);
    if (previous) {
        // The paragraph is added only at the end of a chain; previous may not have a follower. No
        // renumbering happens here, the index is the caller's.
        scAssert(previous->Next() == nullptr);
        InsertAfter(previous);
    }
}

void scContUnit::Mark(uint32_t marks)
{
    // Only marks within scSINGLEMARKS reach the flags, while the test for the column below looks
    // at all the marks passed in.
    ChangeFlags(fFlags | (marks & scSINGLEMARKS));
    SCTrace(1, "scContUnit::Mark 0x%08x %d\n", static_cast<unsigned>(reinterpret_cast<uintptr_t>(this)), fParaIndex);
    // a paragraph to measure, break or lay out again makes its column's lines invalid
    if ((marks & (scINVALID | scREBREAK | scREPAINT)) && fFirstTextline && fFirstTextline->GetColumn())
        fFirstTextline->GetColumn()->Mark(scINVALID);
}

void scContUnit::SetDefinedSpec(const TypeSpec& spec)
{
    // Only a different spec costs a new line break; the redraw below is asked for in either case.
    if (spec != fParaSpec) {
        fParaSpec = spec;
        Mark(scREBREAK);
    }
    // a new paragraph spec may change what the lines look like without moving them
    MarkLinesForRedraw(0, 0x7fffffff);
}

void scContUnit::MarkLinesForRedraw(int32_t start, int32_t end)
{
    // The chain of lines runs on into the next paragraph, so the walk ends at the first line that
    // is not this one's. Both ends count as touched: a line from 10 to 20 is marked for a range
    // starting at 20.
    for (scTextline* line = fFirstTextline; line && line->GetPara() == this; line = line->GetNextLine())
        if (line->GetStartOffset() <= end && line->GetEndOffset() >= start) line->Mark(scREPAINT);
}

void scContUnit::SetDefinedSpecIfNone(const TypeSpec& spec)
{
    // A spec already there is never replaced. Nothing is marked here, only the style cache is
    // told.
    if (fParaSpec) return;
    fParaSpec = spec;
    if (spec) scStyleCache::SetPara(this, spec);
}

TypeSpec scContUnit::SpecAtOffset(int32_t offset) const
{
    // A position takes the spec of the character before it: offset 5 asks for character 4, and
    // offset 0 for the first.
    return fSpecRun.SpecAt(offset > 0 ? offset - 1 : 0);
}

bool scContUnit::UsesSpec(const TypeSpec& spec) const
{
    // A null spec counts as used, like the paragraph's own.
    if (!spec || spec == fParaSpec) return true;
    return fSpecRun.Contains(spec);
}

void scContUnit::ApplyCharSpec(const TypeSpec& spec, int32_t start, int32_t end, bool measureNow, bool markLines)
{
    if (start > end) std::swap(start, end);
    const int32_t size = GetContentSize();
    start = std::max(start, 0);
    end = std::min(end, size);
    if (start > end) return;
    // An empty range changes nothing, except in an empty paragraph, where it sets the spec for
    // text still to come.
    if (start == end && size > 0) return;
    // A range that reaches the end of the text is applied up to kEndOffset, so the spec also holds
    // at the end of the paragraph.
    fSpecRun.ApplySpec(spec, start, end == size ? kEndOffset : end);
    fSpecRun.SetContentSize(size);
    if (markLines) MarkLinesForRedraw(start, end);
    // Either the widths of the range are set at once, or scINVALID leaves them to a later
    // measuring. The lines must be broken again in both cases.
    if (measureNow && size > 0)
        fCharArray.SetSpecWidths(fSpecRun, start, end, spec, size);
    else
        Mark(scINVALID);
    Mark(scREBREAK);
}

// Sets all widths anew and only then drops scINVALID. An empty paragraph has no widths to set and
// just loses the mark.
void scContUnit::Remeasure()
{
    if (GetContentSize() > 0) {
        scCharLock lock(fCharArray);
        scCharArray::SetWidths(lock.Records(), fSpecRun, 0, GetContentSize());
        Mark(scREBREAK);
    }
    Unmark(scINVALID);
}

void scContUnit::CollectCharSpecs(scSpecList& list, int32_t start, int32_t end) const
{
    // The lowest and highest integers stand for the start and the end of the text.
    if (start == static_cast<int32_t>(0x80000000u)) start = 0;
    if (end == 0x7fffffff) end = GetContentSize();
    // The list opens with the spec in force at start, gets an entry per change inside the range
    // and closes with an empty spec at end. With A from 0 and B from 5, the range 2 to 8 gives A
    // at 2, B at 5 and the closing entry at 8.
    list.Append(scSpecSpan{fParaIndex, start, fSpecRun.SpecAt(start)});
    for (const scSpecRunItem& item : fSpecRun) {
        if (item.IsEndMarker() || item.offset() >= end) break;
        if (item.offset() > start) list.Append(scSpecSpan{fParaIndex, item.offset(), item.spec()});
    }
    list.Append(scSpecSpan{fParaIndex, end, TypeSpec()});
}

scContUnit::CharInfo scContUnit::CharInfoAt(int32_t offset) const
{
    CharInfo info;
    const int32_t size = GetContentSize();
    // Offsets count carets, so offset n describes the character before it. In a text of 3, offsets
    // 1 to 3 are characters, 0 is the paragraph's start and 4 its end; anything else leaves info
    // at its defaults.
    if (offset == 0) {
        info.fCode = info.fFullCode = 0x11;
        info.fSpec = fSpecRun.SpecAt(0);
    } else if (offset == size + 1) {
        info.fCode = info.fFullCode = 0x12;
        info.fSpec = fSpecRun.SpecAt(size);
    } else if (offset > 0 && offset <= size) {
        fCharArray.CharInfoBefore(fSpecRun, offset, info.fCode, info.fFullCode, info.fWidth, info.fSpec, info.fKind);
    }
    if (offset >= 0 && offset <= size) info.fFirstSpace = fCharArray.FirstSpaceWidth(offset);
    return info;
}

scContUnit::KeyResult scContUnit::KeyStroke(scKeyRec& key, int32_t& offset)
{
    KeyResult result;
    result.current = this;
    scAssert(offset >= 0 && offset <= GetContentSize());
    switch (key.fKeyCode) {
        // The moves leave the text alone and hand back a step in offset: one to either side, or
        // the lowest or highest integer for up and down.
        case scMoveLeft: offset = -1, key.fResultCode = 2; return result;
        case scMoveRight: offset = 1, key.fResultCode = 1; return result;
        case scMoveUp: offset = static_cast<int32_t>(0x80000000u), key.fResultCode = 4; return result;
        case scMoveDown: offset = 0x7fffffff, key.fResultCode = 3; return result;
        // After a split or a join the result code names the opposite key: a split answers with a
        // delete, a join with scParaSplit.
        case scParaSplit:
            result.current = Split(offset);
            result.changed = true;
            if (key.fAtEnd) {
                key.fResultCode = scForwardDelete;
                key.fAmount = -1;
            } else {
                key.fResultCode = scBackSpace;
                key.fAmount = 0;
            }
            return result;
        default: break;
    }
    if (key.fKeyCode == scBackSpace && offset == 0) {
        // JoinToPrev deletes this paragraph, so from here on only result.current may be used and
        // no member touched.
        if (GetPrev()) result.current = JoinToPrev(offset);
        result.current->Mark(scREBREAK);
        key.fResultCode = scParaSplit;
        result.changed = true;
        result.joined = true;
        return result;
    }
    if (key.fKeyCode == scForwardDelete && offset == GetContentSize()) {
        if (scContUnit* next = GetNext()) {
            int32_t at = 0;
            // The next paragraph deletes itself in the join and this one stays. The join position
            // goes to a local, as offset already stands there.
            next->JoinToPrev(at);
            Mark(scREBREAK);
            key.fResultCode = scParaSplit;
            key.fLocationPresent = 1;
            result.changed = true;
            result.joined = true;
        } else
            key.fAtEnd = 1;
        return result;
    }
    // The spec is looked up before DoKey runs, so it is that of the character before the old
    // position.
    fCharArray.DoKey(key, fSpecRun, offset, SpecAtOffset(offset));
    fSpecRun.SetContentSize(GetContentSize());
    Mark(scREBREAK);
    result.changed = true;
    return result;
}

// The copy belongs to the caller. It stands in no chain, has number 0 and is marked scINVALID;
// bounds may come swapped or out of range.
scContUnit* scContUnit::CopyRange(int32_t start, int32_t end) const
{
    if (start > end) std::swap(start, end);
    start = std::clamp(start, 0, GetContentSize());
    end = std::clamp(end, 0, GetContentSize());
    auto* copy = new scContUnit(fParaSpec, nullptr, 0);
    try {
        fCharArray.CopyRangeTo(copy->fCharArray, start, end);
        fSpecRun.Copy(copy->fSpecRun, start, end);
        copy->fSpecRun.SetContentSize(copy->GetContentSize());
    } catch (...) {
        // The copy is owned by nobody yet, so a failure while filling it must free it here.
        delete copy;
        throw;
    }
    return copy;
}

scContUnit* scContUnit::CopyWhole() const
{
    scContUnit* copy = CopyRange(0, GetContentSize());
    copy->fParaIndex = fParaIndex;
    return copy;
}

scContUnit* scContUnit::Split(int32_t& offset)
{
    scContUnit* tail = SplitUnnumbered(offset);
    // All paragraphs behind the split move up by one, so the whole chain is numbered again.
    FirstPara()->Renumber();
    return tail;
}

// Leaves the numbers of the chain stale; the caller must call Renumber when its changes are done.
scContUnit* scContUnit::SplitUnnumbered(int32_t& offset)
{
    scAssert(offset >= 0 && offset <= GetContentSize());
    // The tail has to be copied before DeleteRange takes the same characters out of this
    // paragraph.
    scContUnit* tail = CopyRange(offset, GetContentSize());
    tail->InsertAfter(this);
    DeleteRange(offset, GetContentSize());
    Mark(scREBREAK);
    tail->Mark(scREBREAK);
    // With all of the text gone to the tail, this paragraph lets go of its first line.
    if (offset == 0) fFirstTextline = nullptr;
    // The same place in the text is now the start of the tail.
    offset = 0;
    return tail;
}

scContUnit* scContUnit::JoinToPrev(int32_t& offset)
{
    scContUnit* previous = GetPrev();
    if (!previous) return this;
    offset = previous->GetContentSize();
    UnlinkPara();
    // InsertContent moves the offset it is given, so it gets a copy and offset keeps pointing at
    // the seam.
    int32_t at = offset;
    previous->InsertContent(*this, at);
    previous->FirstPara()->Renumber();
    // The object ends here; callers must go on with the returned paragraph.
    delete this;
    return previous;
}

void scContUnit::InsertContent(const scContUnit& other, int32_t& offset)
{
    scAssert(offset >= 0 && offset <= GetContentSize());
    // Content put in at the very start brings its paragraph spec along, if it has one.
    if (offset == 0 && other.fParaSpec) fParaSpec = other.fParaSpec;
    const int32_t length = other.GetContentSize();
    const int32_t start = offset;
    if (length > 0) {
        // Specs and characters go in at the same offset, so offset may be moved on only after
        // both.
        fSpecRun.Insert(offset, length, other.fSpecRun);
        fCharArray.InsertArray(other.fCharArray, offset);
    }
    Mark(scREBREAK);
    offset += length;
    fSpecRun.SetContentSize(GetContentSize());
    // Needs the spec run at its final size. Inserting 4 characters at 10 measures from 10 to 14
    // and leaves offset at 14.
    if (GetContentSize() > 0) fCharArray.RemeasureEdit(fSpecRun, start, offset);
}

// The stream is only read. Pasting A, B, C at the bar in xy|z gives the paragraphs xyA, B and Cz;
// the tail is returned, with offset behind the C.
scContUnit* scContUnit::PasteStream(const scContUnit& stream, int32_t& offset)
{
    const scContUnit* first = &stream;
    if (!first->GetNext()) {  // one paragraph: its text goes in here
        InsertContent(*first, offset);
        return this;
    }
    int32_t at = offset;
    scContUnit* tail = SplitUnnumbered(at);  // numbered once the paste is in
    int32_t end = GetContentSize();
    InsertContent(*first, end);
    scContUnit* after = this;
    const scContUnit* pasted = first->GetNext();
    for (; pasted->GetNext(); pasted = pasted->GetNext()) {
        scContUnit* copy = pasted->CopyWhole();
        // Each copy goes behind the one before, which keeps them in order between this paragraph
        // and the tail.
        copy->InsertAfter(after);
        after = copy;
    }
    int32_t head = 0;
    tail->InsertContent(*pasted, head);
    offset = pasted->GetContentSize();
    FirstPara()->Renumber();
    return tail;
}

// Same result as PasteStream, but the middle paragraphs are moved over instead of copied. The
// first and last give only their content and stay with the caller, linked to each other.
scContUnit* scContUnit::PasteChainTaking(scContUnit& chain, int32_t& offset)
{
    scContUnit* first = &chain;
    if (!first->GetNext()) {  // one paragraph: its text goes in here
        InsertContent(*first, offset);
        return this;
    }
    int32_t at = offset;
    scContUnit* tail = SplitUnnumbered(at);  // numbered once the paste is in
    int32_t end = GetContentSize();
    InsertContent(*first, end);
    auto* last = static_cast<scContUnit*>(first->Last());
    if (first->GetNext() != last) {
        scContUnit* middle = first->GetNext();
        scContUnit* middleLast = last->GetPrev();
        // The chain is closed around the middle, then the middle's two ends are cut, so that it is
        // a chain of its own before it is put in. With only two paragraphs there is no middle.
        first->SetNext(last);
        last->SetPrev(first);
        middle->SetPrev(nullptr);
        middleLast->SetNext(nullptr);
        scTBObj::AppendChain(middle);  // between this paragraph and the tail
    }
    int32_t head = 0;
    tail->InsertContent(*last, head);
    offset = last->GetContentSize();
    FirstPara()->Renumber();
    return tail;
}

bool scContUnit::DeleteRange(int32_t start, int32_t end)
{
    if (start > end) std::swap(start, end);
    const int32_t size = GetContentSize();
    start = std::clamp(start, 0, size);
    end = std::clamp(end, 0, size);
    // Taken before the removal, while size still holds. An empty paragraph also answers true.
    bool whole = start == 0 && end == size;
    if (end > start) {
        fCharArray.RemoveRange(start, end);
        if (whole)
            fSpecRun.SetContentSize(0);  // the first spec stays for what is typed next
        else {
            fSpecRun.Clear(start, end);
            fSpecRun.SetContentSize(GetContentSize());
            // Nothing was inserted, so only the seam at start is measured again.
            fCharArray.RemeasureEdit(fSpecRun, start, start);
        }
    }
    Mark(scREBREAK);
    return whole;
}

// May be called on any paragraph of the chain, as it looks up the last one itself.
void scContUnit::AppendChain(scContUnit* first)
{
    static_cast<scContUnit*>(Last())->InsertChainAfter(first);
}

void scContUnit::InsertChainAfter(scContUnit* first)
{
    // Only the head of a chain may be passed in, or the paragraphs before it would be left with a
    // broken link.
    scAssert(first != nullptr && first->Prev() == nullptr);
    scTBObj::AppendChain(first);
    FirstPara()->Renumber();
}

void scContUnit::UnlinkPara()
{
    // Read before the unlinking clears the way to it. Without a next paragraph no number changes,
    // as those before keep theirs.
    scContUnit* next = GetNext();
    scTBObj::Unlink();
    if (next) next->FirstPara()->Renumber();
}

// Call it on the first paragraph, since numbers start at 0 from this one. It returns how many
// paragraphs it numbered.
int32_t scContUnit::Renumber()
{
    ChainsChanged();  // the numbers are part of what a walk by number finds
    NumberedChain& numbered = NumberedParas();
    numbered.fParas.clear();
    int32_t index = 0;
    for (scContUnit* p = this; p; p = p->GetNext()) {
        p->fParaIndex = index++;
        numbered.fParas.push_back(p);
    }
    numbered.fFirst = this;
    // Read after ChainsChanged above, so the table counts as current at once.
    numbered.fVersion = ChainVersion();
    return index;
}

scContUnit* scContUnit::Numbered(scContUnit* first, int32_t number)
{
    NumberedChain& numbered = NumberedParas();
    std::vector<scContUnit*>& paras = numbered.fParas;
    if (numbered.Holds(first))
        return number >= 0 && static_cast<size_t>(number) < paras.size() ? paras[static_cast<size_t>(number)] : nullptr;
    // The first paragraph of the number; the chain walked to its end on the
    // way, and kept for the next look-ups, when it stands at its numbers.
    numbered.fFirst = nullptr;
    paras.clear();
    scContUnit* found = nullptr;
    bool inOrder = true;
    int32_t position = 0;
    // While the numbers match the positions, the walk goes on to the end to fill the table, even
    // once the paragraph is found. After a mismatch it stops at the first hit: in a chain numbered
    // 0, 1, 5, looking for 5 finds the third paragraph but keeps no table.
    for (scContUnit* p = first; p && (inOrder || !found); p = p->GetNext(), ++position) {
        if (!found && p->GetParaIndex() == number) found = p;
        inOrder = inOrder && p->GetParaIndex() == position;
        if (inOrder) paras.push_back(p);
    }
    if (inOrder && first) {
        numbered.fFirst = first;
        numbered.fVersion = ChainVersion();
    }
    return found;
}

void scContUnit::LeaveNumbered()
{
    // A paragraph of the chain kept by number goes away: the chain is no longer what was kept.
    const NumberedChain& numbered = NumberedParas();
    // Compares pointers without following them, so it does not matter if others in the table are
    // already freed.
    if (fParaIndex >= 0 && static_cast<size_t>(fParaIndex) < numbered.fParas.size() &&
        numbered.fParas[static_cast<size_t>(fParaIndex)] == this)
        ChainsChanged();
}

int32_t scContUnit::DeleteChain()
{
    // The part of the chain before this paragraph stays and now ends at the previous one.
    if (GetPrev()) GetPrev()->SetNext(nullptr);
    int32_t size = 0;
    scContUnit* p = this;
    while (p) {
        // Next and size are read before the delete. This paragraph goes first, so the loop may use
        // only locals.
        scContUnit* next = p->GetNext();
        size += p->ByteSize();
        delete p;
        p = next;
    }
    return size;
}

int32_t scContUnit::ReadText(const scCharArray::ReadByte& read, bool doubleByte)
{
    int32_t before = GetContentSize();
    int32_t status = fCharArray.ReadText(read, doubleByte);
    if (GetContentSize() != before && fSpecRun.Count() > 1) fSpecRun.SetContentSize(GetContentSize());
    // Marked whatever the status, so text that came in before a failed read is measured too.
    Mark(scINVALID);
    return status;
}

void scContUnit::WriteText(const std::function<void(uint16_t)>& put, bool final) const
{
    fCharArray.WriteText(put, final);
}
