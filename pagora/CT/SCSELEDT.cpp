// Editing through a selection: key arrays, fields, delete, cut, copy,
// paste, import and export of styled and plain text, and the spec queries.
// Every edit works on an ordered copy of the selection, ends with a
// reformat of the stream from the first paragraph it touched and stores
// the copy back, with both ends brought up to date.
#include <algorithm>
#include <string>

#include "pagora/CT/SCAPPINT.h"
#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCREFORM.h"
#include "pagora/CT/SCSELECT.h"
#include "pagora/CT/SCSTREAM.h"
#include "pagora/CT/SCTEXTLI.h"

namespace {

// 0 for the movement keys, -1 for the keys that remove, +1 for the rest.
int KeyClass(uint16_t code)
{
    // The test relies on the movement codes being one unbroken range from scMoveLeft to
    // scMoveDown.
    if (code >= scMoveLeft && code <= scMoveDown) return 0;
    if (code == scBackSpace || code == scForwardDelete) return -1;
    return 1;
}

// The column to reformat from: the position's, or that of its paragraph's first line.
scColumn* ReformatColumn(const CBTextLocation& at)
{
    if (at.fCol) return at.fCol;
    if (at.fPara && at.fPara->GetFirstline()) return at.fPara->GetFirstline()->GetColumn();
    return nullptr;
}

// A null b counts as later than everything, so the first paragraph touched is taken at once.
// Otherwise the paragraph indices decide, so they must be current when this is called.
bool Earlier(const scContUnit* a, const scContUnit* b)
{
    return !b || (a && a->GetParaIndex() < b->GetParaIndex());
}

// Deletes a temporary chain whatever happens to the work between.
struct ChainGuard {
    scContUnit* fChain;
    ~ChainGuard()
    {
        if (fChain) fChain->DeleteChain();
    }
};

// Paragraphs from single-byte or double-byte plain text: a line feed ends a
// paragraph, a carriage return is dropped, tabs are kept and other control
// codes left out. Single-byte text is code page 1252; in double-byte text a
// lead byte (0x81-0x9F, 0xE0-0xFC) and its trail byte make one code.
scContUnit* ParasFromText(const scTextByteReader& read, bool doubleByte, const TypeSpec& spec)
{
    // Starting with one empty text means that even empty input yields a paragraph, so first is set
    // when the chain is renumbered below.
    std::vector<std::u16string> texts(1);
    uint8_t byte = 0;
    while (read(byte) == 1) {
        uint16_t code = byte;
        if (doubleByte && ((byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC))) {
            uint8_t trail = 0;
            if (read(trail) != 1) break;  // a lead byte without its trail byte ends the text
            // The lead byte becomes the high half: 0x82 then 0xA0 gives 0x82A0. Pairing comes
            // before the control tests, so a trail byte below 32 is never taken for a line feed or
            // dropped.
            code = static_cast<uint16_t>(byte << 8 | trail);
        } else if (!doubleByte) {
            code = CHFromStored(code);
        }
        if (code == scHardReturn) {
            texts.emplace_back();
            continue;
        }
        // A carriage return goes out here, so a CR LF pair ends one paragraph, not two.
        if (code < 32 && code != scTabSpace) continue;
        texts.back() += static_cast<char16_t>(code);
    }
    // Only one empty text is dropped: "a", feed, feed gives "a" and one empty paragraph, while a
    // lone feed gives a single empty paragraph.
    if (texts.size() > 1 && texts.back().empty())
        texts.pop_back();  // the line feed that ends the last line opens no paragraph
    scContUnit* first = nullptr;
    scContUnit* last = nullptr;
    try {
        for (const std::u16string& text : texts) {
            auto* para = new scContUnit(spec, nullptr, 0);
            if (last)
                para->InsertAfter(last);
            else
                first = para;
            // The paragraph is linked into the chain before its text goes in, so if the insertion
            // throws, the handler below deletes it with the others.
            last = para;
            if (!text.empty()) {
                para->GetCharArray().Insert(text, 0, 0);
                // The spec run has to cover the same length as the characters just inserted.
                para->GetSpecRun().SetContentSize(para->GetContentSize());
            }
        }
    } catch (...) {
        if (first) first->DeleteChain();
        throw;
    }
    first->Renumber();
    return first;
}

}  // namespace

// Looks for a column in turn from the argument, the point, the first line of the point's paragraph
// or of the one before it (a new paragraph may have no lines yet), and last the flow that shows
// the stream. Without a column or paragraph nothing is reformatted. The ends lose their lines
// here, so callers must update them afterwards.
void scSelection::ReformatAt(scColumn* column, scContUnit* para, scColumnInfoList* redisplay, bool reformat)
{
    if (!column) column = fPoint.fCol;
    if (!column && fPoint.fPara) {
        if (fPoint.fPara->GetFirstline())
            column = fPoint.fPara->GetFirstline()->GetColumn();
        else if (fPoint.fPara->GetPrev() && fPoint.fPara->GetPrev()->GetFirstline())
            column = fPoint.fPara->GetPrev()->GetFirstline()->GetColumn();
    }
    if (!column) column = scColumn::FindFlow(para ? para->FirstPara() : nullptr);
    if (!column || !reformat || !para) return;
    // the old lines may go away: the ends find theirs again from paragraph and offset
    fMark.fLine = fPoint.fLine = nullptr;
    ReformatStream(column, para, kTicksUnlimited, redisplay);
}

uint16_t CTMapControlChar(uint16_t character)
{
    if (character >= 32) return character;
    switch (character) {
        case 8: return scBackSpace;
        case 13: return scParaSplit;
        case scTabSpace:
        case scHardReturn:
        case scVertTab: return character;
        default: return 0;
    }
}

// Applies the keys in order to an ordered copy and puts off the reformat until a movement key
// needs current lines or the array ends. The array is also output: movement keys get the caret's
// location written into their records. If something throws, this selection keeps its old ends,
// though paragraphs may already have changed.
void scSelection::DoKeys(int16_t count, scSelKeyRec* keys, scColumnInfoList* redisplay)
{
    scSelection s(*this);
    s.Order();
    scAssertText(s.fMark.fPara != nullptr, "fMark.fPara != 0");
    // Column and line are noted before any edit, since deleting and reformatting may take the old
    // lines away.
    scColumn* refColumn = ReformatColumn(s.fMark);
    scColumn* startColumn = s.fMark.fCol;
    int32_t firstLine = startColumn ? SCLineIndexInColumn(s.fMark.fLine) : -1;
    scHiliteRecord hilite;
    hilite.fBox.Invalidate();

    TypeSpec removedSpec;
    bool replacing = false;
    if (count > 0 && !s.IsSliverCaret()) {
        const uint16_t code = keys[0].fKey.fKeyCode;
        if (KeyClass(code) != 0) {
            scContUnit* p = s.fMark.fPara;
            // The spec is read before Delete removes the text that carries it, one past the
            // range's start but not beyond the paragraph's content.
            removedSpec = p->SpecAtOffset(std::min(s.fMark.fOffset + 1, p->GetContentSize()));
            s.Delete(redisplay, true);
            replacing = true;
        } else if (code == scMoveRight || code == scMoveDown) {
            // Right and down start from the end of the range, left and up from its beginning: with
            // 3 to 7 selected, right starts at 7 and left at 3.
            s.fMark = s.fPoint;
        }
    }
    const int32_t startAtEnd = s.fMark.fAtLineEnd;
    // the edit the column reformat matches moved lines with: published while the keys are applied
    // (after the range is gone, since every reformat clears it)
    struct PublishedEdit {
        // Being a destructor, this withdraws the edit record on an exception too, so no later
        // reformat matches against a stale one.
        ~PublishedEdit() { SCCurrentEdit() = scEditRecord(); }
    } published;
    if (startColumn) {
        int32_t change = 0;
        // Net count of characters: three typed characters and one backspace give 3 - 1 = 2. Keys
        // with fAtEnd set are left out, as in the loop below.
        for (int i = 0; i < count; ++i)
            if (!keys[i].fKey.fAtEnd) change += KeyClass(keys[i].fKey.fKeyCode);
        SCCurrentEdit() = scEditRecord{startColumn, s.fMark.fPara, s.fPoint.fOffset, change};
    } else {
        SCCurrentEdit() = scEditRecord();
    }

    // The earliest paragraph changed since the last reformat; one reformat from there covers the
    // later ones as well.
    scContUnit* reformatFrom = nullptr;
    bool needReformat = false;
    for (int i = 0; i < count; ++i) {
        scSelKeyRec& rec = keys[i];
        scKeyRec& key = rec.fKey;
        if (key.fAtEnd) continue;
        if (KeyClass(key.fKeyCode) == 0) {
            // Edits still pending are composed first, because the location handed out below
            // contains line values.
            if (needReformat) {
                s.ReformatAt(refColumn, reformatFrom, redisplay, true);
                needReformat = false;
                reformatFrom = nullptr;
                const int32_t atEnd = s.fMark.fAtLineEnd;
                s.UpdateEnds();
                s.fMark.fAtLineEnd = atEnd;
            }
            // A location that came with the key becomes the caret directly; otherwise the current
            // caret is written into the record and marked as present.
            if (key.fLocationPresent) {
                s.SetFromLocations(&rec.fLocation, &rec.fLocation, s.GetStream(), true);
                s.Order();
                continue;
            }
            s.fMark.ToTextLocation(rec.fLocation, s.GetStream());
            key.fLocationPresent = 1;
            // KeyStroke gets a copy of the offset, so the mark does not move.
            int32_t change = s.fMark.fOffset;
            s.fMark.fPara->KeyStroke(key, change);  // writes the result code only
            continue;
        }
        const CBTextLocation before = s.fMark;
        scContUnit* keyed = s.fMark.fPara;
        // Read before the keystroke, because a join may remove this paragraph and its address is
        // needed to recognise it.
        scContUnit* nextBefore = keyed->GetNext();
        if (replacing && !key.fSpec) key.fSpec = removedSpec;
        int32_t offset = s.fMark.fOffset;
        const scContUnit::KeyResult result = keyed->KeyStroke(key, offset);
        if (result.changed) {
            needReformat = true;
            scContUnit* gone = nullptr;
            // After a join, the paragraph that went away is the keyed one if the caret landed
            // elsewhere, else its former successor. The pointer is only compared, never followed.
            if (result.joined) gone = result.current != keyed ? keyed : nextBefore;
            // Must come before the Earlier call, which would otherwise read the index of a deleted
            // paragraph.
            if (reformatFrom == gone && gone) reformatFrom = nullptr;
            // When the caret moves to another paragraph without a join, as after a split, the
            // keyed paragraph changed too and comes first: splitting paragraph 4 puts the caret in
            // 5, but the reformat starts at 4.
            scContUnit* touched = result.current != keyed && !result.joined ? keyed : result.current;
            if (Earlier(touched, reformatFrom)) reformatFrom = touched;
        }
        // A key that carries a location edits the text but leaves the caret where it was. Only if
        // its paragraph was joined away does the mark move to the surviving one, with the offset
        // held within its content.
        if (key.fLocationPresent) {
            s.fMark = before;
            if (result.joined && result.current != keyed)
                s.fMark.SetPara(result.current, std::clamp(before.fOffset, 0, result.current->GetContentSize()));
            s.fMark.fLine = nullptr;
            s.fPoint = s.fMark;
            continue;
        }
        if (result.current == keyed) {
            s.fPoint = s.fMark;
            // The caret moves by what KeyStroke did to the offset: from 4 to 5 is a bump of 1.
            s.Bump(offset - before.fOffset, false);
        } else {
            s.fMark.SetPara(result.current, offset);
            s.fMark.fLine = nullptr;
            s.fMark.fAtLineEnd = 0;
            s.fMark.Update(0);
            s.fPoint = s.fMark;
        }
    }

    s.fPoint = s.fMark;
    if (needReformat) s.ReformatAt(refColumn, reformatFrom, redisplay, true);
    // The side of the line break on which the caret stood before the keys is put back before its
    // line is looked up again.
    s.fMark.fAtLineEnd = startAtEnd;
    s.fMark.fLine = nullptr;
    s.fMark.Update(1);
    s.fPoint = s.fMark;

    if (s.fMark.fCol) {
        int32_t lastLine = SCLineIndexInColumn(s.fMark.fLine);
        // With no starting line, or with the caret now in another column, only the caret's final
        // line is reported.
        if (s.fMark.fCol != startColumn || firstLine < 0) firstLine = lastLine;
        if (firstLine > lastLine) std::swap(firstLine, lastLine);
        hilite.fKind = static_cast<int16_t>(firstLine);
        hilite.fFlags = static_cast<int16_t>(lastLine);
        if (needReformat || reformatFrom) {
            int32_t n = 1;
            for (const scTextline* l = s.fMark.fCol->GetFirstline(); l; l = l->Next(), ++n)
                if (n >= firstLine && n <= lastLine) {
                    scXRect ink;
                    l->GetInkExtents(ink, true);
                    hilite.fBox.Union(ink);
                }
            if (hilite.fBox.Valid()) {
                // Only the vertical extent comes from the ink; across, the box takes the full
                // column width.
                hilite.fBox.x1 = 0;
                hilite.fBox.x2 = s.fMark.fCol->Width();
            }
            if (redisplay) redisplay->SetHilite(s.fMark.fCol, hilite);
        }
    }
    *this = s;
}

// The field goes in as a keystroke with code scField and its kind in fAttr. A selected range is
// not removed here; the selection ends as a caret.
void scSelection::InsertField(const scFieldObject& field, const TypeSpec& spec, scColumnInfoList* redisplay)
{
    scAssertText(fMark.fPara != nullptr, "fMark.fPara != 0");
    scSelection s(*this);
    scKeyRec key;
    key.fKeyCode = scField;
    key.fAttr = field.Kind();
    key.fSpec = spec;
    scContUnit* para = s.fMark.fPara;
    // A local offset keeps the mark in front of the field, so that the move at the end steps over
    // it. That move comes after the reformat and the update of the ends, when the lines are
    // current.
    int32_t offset = s.fMark.fOffset;
    para->KeyStroke(key, offset);
    scColumn* column = para->GetFirstline() ? para->GetFirstline()->GetColumn() : s.fMark.fCol;
    s.fPoint = s.fMark;
    s.ReformatAt(column, para, redisplay, true);
    s.UpdateEnds();
    s.Move(1);  // the caret after the field
    *this = s;
}

// Leaves a caret at the start of the range. From offset 4 in paragraph 3 to offset 2 in paragraph
// 6, paragraph 3 keeps its first 4 characters, 4 and 5 are deleted, and 6 loses its first 2 before
// the rest is joined to 3. With reformat false the caller must reformat and update the ends, as
// PasteTaking does.
void scSelection::Delete(scColumnInfoList* redisplay, bool reformat)
{
    scSelection s(*this);
    s.Order();
    if (!s.fMark.fPara || !s.fPoint.fPara) return;
    scColumn* refColumn = ReformatColumn(s.fMark);
    scContUnit* startPara = s.fMark.fPara;
    scContUnit* endPara = s.fPoint.fPara;
    if (startPara == endPara) {
        startPara->DeleteRange(s.fMark.fOffset, s.fPoint.fOffset);
    } else {
        startPara->DeleteRange(s.fMark.fOffset, startPara->GetContentSize());
        for (scContUnit* p = startPara->GetNext(); p && p != endPara;) {
            // The successor is read before the paragraph is deleted.
            scContUnit* next = p->GetNext();
            p->scTBObj::Unlink();
            delete p;
            p = next;
        }
        // When DeleteRange returns true the last paragraph is removed outright, and nothing is
        // left to join.
        const bool whole = endPara->DeleteRange(0, s.fPoint.fOffset);
        if (whole) {
            endPara->scTBObj::Unlink();
            delete endPara;
            endPara = nullptr;
        }
        startPara->FirstPara()->Renumber();
        if (endPara) {
            int32_t at = 0;
            // The join works on the direct predecessor, which is startPara only because the
            // paragraphs between are already unlinked.
            endPara->JoinToPrev(at);
        }
        startPara->Mark(scREBREAK);
    }
    s.fMark.fLine = nullptr;
    s.fPoint = s.fMark;
    if (reformat) {
        s.ReformatAt(refColumn, startPara, redisplay, true);
        s.UpdateEnds();
    }
    *this = s;
}

// The caller owns the returned chain and must delete it; it is null when the selection has no
// paragraphs.
void scSelection::Copy(scContUnit*& stream) const
{
    stream = nullptr;
    scSelection s(*this);
    s.Order();
    if (!s.fMark.fPara || !s.fPoint.fPara) return;
    scContUnit* startPara = s.fMark.fPara;
    scContUnit* endPara = s.fPoint.fPara;
    if (startPara == endPara) {
        stream = startPara->CopyRange(s.fMark.fOffset, s.fPoint.fOffset);
        return;
    }
    scContUnit* first = startPara->CopyRange(s.fMark.fOffset, startPara->GetContentSize());
    scContUnit* last = first;
    try {
        for (scContUnit* p = startPara->GetNext(); p; p = p->GetNext()) {
            scContUnit* copy = p == endPara ? p->CopyRange(0, s.fPoint.fOffset) : p->CopyWhole();
            copy->InsertAfter(last);
            last = copy;
            if (p == endPara) break;
        }
    } catch (...) {
        // A failure part way deletes the copies linked so far, and the caller's stream stays null.
        first->DeleteChain();
        throw;
    }
    first->Renumber();
    stream = first;
}

// Copies before deleting. If the deletion throws, the copy is freed and stream is null again, so
// the caller has nothing to clean up.
void scSelection::Cut(scContUnit*& stream, scColumnInfoList* redisplay)
{
    Copy(stream);
    try {
        Delete(redisplay, true);
    } catch (...) {
        if (stream) stream->DeleteChain();
        stream = nullptr;
        throw;
    }
}

void scSelection::Paste(const scContUnit* stream, const TypeSpec& spec, scColumnInfoList* redisplay)
{
    // The copy is what gets consumed, so the caller's stream stays as it was.
    PasteTaking(SCCopyStream(*stream), spec, redisplay);
}

void scSelection::PasteTaking(scContUnit* chain, const TypeSpec& spec, scColumnInfoList* redisplay)
{
    // Ownership is taken before the first check that can raise, so the chain is deleted on every
    // way out.
    ChainGuard copies{chain};
    scSelection s(*this);
    scAssertText(s.fMark.fPara != nullptr, "fMark.fPara != 0");
    // No reformat yet: the one after the insertion covers the deletion too.
    if (!s.IsSliverCaret()) s.Delete(redisplay, false);
    scAssertText(s.fMark.fPara == s.fPoint.fPara && s.fMark.fOffset == s.fPoint.fOffset, "fMark == fPoint");

    for (scContUnit* p = copies.fChain; p; p = p->GetNext()) {
        p->SetFlags(scINVALID);  // what the chain's paragraphs were marked elsewhere does not come along
        // An empty spec, as Import passes, lets the pasted text keep its own specs.
        if (spec) p->ApplyCharSpec(spec, 0, kAfterAll, false);
        p->Remeasure();
    }
    if (!copies.fChain) {
        *this = s;
        return;
    }
    scContUnit* caretPara = s.fPoint.fPara;
    int32_t offset = s.fPoint.fOffset;
    // A single paragraph is merged into the caret's paragraph and adds none to the stream. With
    // more, the point goes to the paragraph that PasteChainTaking returns. The mark stays where
    // the paste began.
    if (!copies.fChain->GetNext()) {
        caretPara->InsertContent(*copies.fChain, offset);
        s.fPoint.SetPara(caretPara, offset);
    } else {
        scContUnit* tail = caretPara->PasteChainTaking(*copies.fChain, offset);
        s.fMark.fParaNumber = s.fMark.fPara->GetParaIndex();
        s.fPoint.SetPara(tail, offset);
    }
    s.fMark.fLine = s.fPoint.fLine = nullptr;
    s.fPoint.fAtLineEnd = 0;
    scContUnit* from = s.fMark.fPara;
    scColumn* column = from->GetFirstline() ? from->GetFirstline()->GetColumn() : s.fMark.fCol;
    s.ReformatAt(column, from, redisplay, true);
    // The lines dropped above can be found again only now that the stream is composed.
    s.fMark.Update(1);
    s.fPoint.Update(1);
    *this = s;
}

void scSelection::Import(scAppText& text, scColumnInfoList* redisplay)
{
    // When no chain comes back, nothing is pasted and a selected range stays.
    if (scContUnit* chain = SCImportStream(text)) PasteTaking(chain, TypeSpec(), redisplay);
}

void scSelection::Export(scAppText& text) const
{
    scContUnit* copy = nullptr;
    Copy(copy);
    ChainGuard chain{copy};
    if (copy) SCExportStream(*copy, text);
}

void scSelection::ImportText(const scTextByteReader& read, bool doubleByte, scColumnInfoList* redisplay)
{
    scAssertText(fMark.fPara != nullptr, "fMark.fPara != 0");
    scSelection ordered(*this);
    ordered.Order();
    TypeSpec spec;
    ordered.SpecAtStart(spec);
    // Text without a spec at the start of the selection takes the paragraph's defined spec.
    if (!spec) spec = ordered.fMark.fPara->GetDefinedSpec();
    scContUnit* chain = ParasFromText(read, doubleByte, spec);
    // Text that yields one empty paragraph, such as no bytes or a lone line feed, is not pasted,
    // so the selected range is not deleted either.
    if (chain->GetNext() || chain->GetContentSize() > 0)
        PasteTaking(chain, spec, redisplay);
    else
        chain->DeleteChain();
}

void scSelection::ExportText(const scTextByteWriter& write, bool doubleByte) const
{
    scContUnit* copy = nullptr;
    Copy(copy);
    ChainGuard chain{copy};
    for (const scContUnit* p = copy; p; p = p->GetNext()) {
        bool ok = true;
        p->WriteText(
            [&](uint16_t code) {
                // The callback cannot stop WriteText, so after a failed write the paragraph's
                // remaining codes are skipped and the error is raised once it returns.
                if (!ok) return;
                if (doubleByte && code > 255) {
                    // High byte first, matching the import: 0x82A0 is written as 0x82, 0xA0. If
                    // the lead byte fails, the trail byte is not tried.
                    ok = write(static_cast<uint8_t>(code >> 8)) > 0 && write(static_cast<uint8_t>(code)) > 0;
                    return;
                }
                const uint16_t stored = doubleByte ? code : CHToStored(code);
                // A code that has no single-byte form is written as a question mark.
                ok = write(stored > 255 ? static_cast<uint8_t>('?') : static_cast<uint8_t>(stored)) > 0;
            },
            p->GetNext() != nullptr);
        if (!ok) SCRaise(eFileError);
    }
}

void scSelection::GetParaSpecs(scSpecList& list) const
{
    scSelection s(*this);
    s.Order();
    if (!s.fMark.fPara || !s.fPoint.fPara) return;
    list.SetStream(s.GetStream());
    for (scContUnit* p = s.fMark.fPara; p; p = p->GetNext()) {
        scSpecSpan span;
        // One span per paragraph: fStart holds the paragraph's number, not a text offset.
        span.fStart = p->GetParaIndex();
        span.fEnd = -1;
        span.fSpec = p->GetDefinedSpec();
        list.Append(span);
        if (p == s.fPoint.fPara) break;
    }
}

void scSelection::GetCharSpecs(scSpecList& list) const
{
    scSelection s(*this);
    s.Order();
    if (!s.fMark.fPara || !s.fPoint.fPara) return;
    list.SetStream(s.GetStream());
    for (scContUnit* p = s.fMark.fPara; p; p = p->GetNext()) {
        // Only the first and last paragraphs are cut to the selection: from offset 3 in paragraph
        // 2 to offset 4 in paragraph 4, the ranges are 3 to the end, all of paragraph 3, and 0 to
        // 4.
        const int32_t start = p == s.fMark.fPara ? s.fMark.fOffset : 0;
        const int32_t end = p == s.fPoint.fPara ? s.fPoint.fOffset : kAfterAll;
        p->CollectCharSpecs(list, start, end);
        if (p == s.fPoint.fPara) break;
    }
}

void scSelection::SpecAtStart(TypeSpec& spec) const
{
    const CBTextLocation& start =
        fPoint.fPara && fMark.fPara && fPoint.fParaNumber < fMark.fParaNumber ? fPoint : fMark;
    // Without a paragraph the result is an empty spec.
    spec = start.fPara ? start.fPara->SpecAtOffset(start.fOffset) : TypeSpec();
}
