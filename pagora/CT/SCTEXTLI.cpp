// scTextline: one composed line of one paragraph placed in one column: its offsets into the
// paragraph's characters.
#include "pagora/CT/SCTEXTLI.h"

#include <new>

#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCREFORM.h"
#include "pagora/CT/SCSTCACH.h"
#include "pagora/Lib/SCMEMORY.h"
#include "pagora/Lib/SCPOOL.h"

// Keeps the geometry of a composed line packed as 16-bit differences from its origin, or in a
// separately allocated record when a value does not fit. Code that changes several values unpacks
// them with Values, edits the copy and packs it again with Store, which alone decides between the
// two forms. Set takes over the result of a composition and records the alignment field that Align
// reads later, so Set has to come first. Creating a line also links it into its column's chain and
// counts it there; Remove undoes both and passes on the paragraph's first-line pointer.
scDEFINE_CLASS(scTextline, scTBObj);

namespace {

bool IsVert(const scFlowDir& flow)
{
    return flow.fLineDir == 2;
}

// Line blocks come from a pool of slabs. Under the address sanitizer every block goes
// straight back to the heap, so a stale line pointer is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define SC_KEEP_LINE_BLOCKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SC_KEEP_LINE_BLOCKS 0
#endif
#endif
#ifndef SC_KEEP_LINE_BLOCKS
#define SC_KEEP_LINE_BLOCKS 1
#endif

// Freed lines' blocks are ones a composition had in use at once; at most
// about 18 MB of wholly free slabs stay idle (a long story set in narrow
// columns).
// Blocks as large as a line, no larger (its own alignment, not malloc's 16):
// at narrow widths every byte of a line is pages first touched.
static_assert(sizeof(void*) != 8 || sizeof(scTextline) == 96);
// The idle limit is given in slabs, hence the division by the slab size. Being constinit, the pool
// is ready before any dynamic initializer runs.
constinit scBlockPool gLineBlocks(sizeof(scTextline), 18 * 1024 * 1024 / scBlockPool::kSlabBytes, alignof(scTextline));

// A value in a 16-bit slot, when it fits one.
bool Fit(int64_t value, int16_t& slot)
{
    // Takes 64 bits so that the difference of two 32-bit coordinates cannot overflow on the way
    // in. 32767 fits and 32768 does not; on failure the slot keeps its old content, which
    // SetVertShift relies on.
    if (value < INT16_MIN || value > INT16_MAX) return false;
    slot = static_cast<int16_t>(value);
    return true;
}

bool IsUnset(const scXRect& ink)
{
    scXRect unset;
    unset.Invalidate();
    return ink == unset;
}

}  // namespace

void* scTextline::operator new(size_t size)
{
    // The same test as in operator delete, so that a block returns to the allocator it came from.
    if (SC_KEEP_LINE_BLOCKS && size == sizeof(scTextline)) return gLineBlocks.Take();
    return MEMAllocPtr(size);
}

void scTextline::operator delete(void* block, size_t size)
{
    if (!block) return;
    if (SC_KEEP_LINE_BLOCKS && size == sizeof(scTextline)) {
        gLineBlocks.Give(block);
        return;
    }
    MEMFreePtr(block);
}

void scTextline::ReleaseFreeBlocks()
{
    gLineBlocks.ReleaseIdle();
}

scTextline::scTextline(scContUnit* para, scColumn* column, scTextline* previous) : fPara(para), fColumn(column)
{
    // With neither a previous line nor a column the line stays loose: unlinked and uncounted.
    if (previous)
        InsertAfter(previous);
    else if (column)
        column->SetFirstline(this);
    if (column) ++column->fLineCount;
}

scTextline* scTextline::New(scContUnit* para, scColumn* column, scTextline* previous)
{
    return new scTextline(para, column, previous);
}

scTextline* scTextline::NewBefore(scContUnit* para, scColumn* column, scTextline* next)
{
    // The default constructor neither links nor counts, so both are done here. Linking comes first
    // because only then does a missing predecessor show that the new line heads its column.
    auto* line = new scTextline();
    line->InsertBefore(next);
    if (!line->Prev() && column) column->SetFirstline(line);
    line->fPara = para;
    line->fColumn = column;
    if (column) ++column->fLineCount;
    return line;
}

void scTextline::ResetForReuse()
{
    // The shift and the max lead may sit in slots or in the separate record, so they are cleared
    // through a full unpack and store. That also brings a wide line back to slots if its values
    // now fit.
    scLineValues values = Values();
    values.fVertShift = 0;
    values.fMaxLead = 0;
    Store(fOrigin, values);
    fFlags = 0;
    fLineNumber = 0;
    fHeadsColumn = false;
    fMaxLeadSpec.clear();
}

// Rebuilds full coordinates from either form. With an origin y of 70000 and a top slot of -900,
// the top comes back as 69100. The line tag stays 0 in the packed form because Store sends every
// line with a tag to the wide form.
scLineValues scTextline::Values() const
{
    if (IsWide()) return WideValues();
    scLineValues v;
    if (fPacking & kInkUnset)
        v.fInk.Invalidate();
    else
        v.fInk.Set(Offset(fOrigin.x, fSlots[kInkX1]),
                   Offset(fOrigin.y, fSlots[kInkY1]),
                   Offset(fOrigin.x, fSlots[kInkX2]),
                   Offset(fOrigin.y, fSlots[kInkY2]));
    v.fTop = Offset(Across(), fSlots[kTop]);
    v.fBottom = Offset(Across(), fSlots[kBottom]);
    v.fWidth = fSlots[kWidth];
    v.fVertShift = fSlots[kVertShift];
    v.fMaxLead = fSlots[kMaxLead];
    v.fLetterSpace = fSlots[kLetterSpace];
    return v;
}

scXRect scTextline::InkExtents() const
{
    if (IsWide()) return WideValues().fInk;
    scXRect ink;
    if (fPacking & kInkUnset)
        ink.Invalidate();
    else
        ink.Set(Offset(fOrigin.x, fSlots[kInkX1]),
                Offset(fOrigin.y, fSlots[kInkY1]),
                Offset(fOrigin.x, fSlots[kInkX2]),
                Offset(fOrigin.y, fSlots[kInkY2]));
    return ink;
}

void scTextline::Store(const scMuPoint& origin, const scLineValues& v)
{
    // the common line: every value fits its slot, the edges relative to the origin's y. The
    // differences are taken modulo 2^32, as Offset adds them back: whatever passes comes back
    // exactly.
    const uint32_t x = static_cast<uint32_t>(origin.x), y = static_cast<uint32_t>(origin.y);
    const uint32_t d[kSlots] = {static_cast<uint32_t>(v.fInk.x1) - x,
                                static_cast<uint32_t>(v.fInk.y1) - y,
                                static_cast<uint32_t>(v.fInk.x2) - x,
                                static_cast<uint32_t>(v.fInk.y2) - y,
                                static_cast<uint32_t>(v.fTop) - y,
                                static_cast<uint32_t>(v.fBottom) - y,
                                static_cast<uint32_t>(v.fWidth),
                                static_cast<uint32_t>(v.fVertShift),
                                static_cast<uint32_t>(v.fMaxLead),
                                static_cast<uint32_t>(v.fLetterSpace)};
    // A line tag has no slot, and a line that is already wide owns a record to be freed or
    // overwritten, so either one forces the slower path whatever the differences are.
    uint32_t outside = v.fLineTag | (fPacking & kWide);
    int16_t n[kSlots];
#pragma GCC unroll 10
    for (int i = 0; i < kSlots; ++i) {
        // Adding 0x8000 maps -32768..32767 onto 0..65535, so high bits remain only for a value
        // that does not fit. -3 becomes 0x7ffd and passes; 40000 becomes 0x11c40 and is caught.
        outside |= (d[i] + 0x8000u) & 0xffff0000u;
        n[i] = static_cast<int16_t>(d[i]);
    }
    if (outside) return StoreOtherwise(origin, v);
    std::memcpy(fSlots, n, sizeof fSlots);
    // Zero means three things at once: values in the slots, edges relative to the origin's y, and
    // ink that is set.
    fPacking = 0;
    fOrigin = origin;
}

// Tries the packed forms in turn and falls back to the wide record. All trials write to local
// slots, so the line itself is untouched until the form is settled.
void scTextline::StoreOtherwise(const scMuPoint& origin, const scLineValues& v)
{
    const int64_t x = origin.x, y = origin.y;
    int16_t slots[kSlots];
    uint8_t packing = 0;
    bool fits = v.fLineTag == 0 && Fit(v.fWidth, slots[kWidth]) && Fit(v.fVertShift, slots[kVertShift]) &&
                Fit(v.fMaxLead, slots[kMaxLead]) && Fit(v.fLetterSpace, slots[kLetterSpace]);
    // Unset ink is kept as a flag, since its marker coordinates need not lie near the origin.
    if (fits && IsUnset(v.fInk)) {
        packing |= kInkUnset;
        slots[kInkX1] = slots[kInkY1] = slots[kInkX2] = slots[kInkY2] = 0;
    } else if (fits) {
        fits = Fit(v.fInk.x1 - x, slots[kInkX1]) && Fit(v.fInk.y1 - y, slots[kInkY1]) &&
               Fit(v.fInk.x2 - x, slots[kInkX2]) && Fit(v.fInk.y2 - y, slots[kInkY2]);
    }
    // On a line set down the page the edges are x coordinates and may be far from the origin's y,
    // so a second try measures them from x. Across then picks the matching base when reading.
    if (fits && !(Fit(v.fTop - y, slots[kTop]) && Fit(v.fBottom - y, slots[kBottom]))) {
        packing |= kEdgesAlongX;
        fits = Fit(v.fTop - x, slots[kTop]) && Fit(v.fBottom - x, slots[kBottom]);
    }
    if (fits) {
        // Must precede the copy: the slots still hold the record's address, and overwriting them
        // first would lose it.
        FreeWide();
        std::memcpy(fSlots, slots, sizeof fSlots);
        fPacking = packing;
    } else if (IsWide()) {
        *const_cast<scLineValues*>(&WideValues()) = v;
    } else {
        // Allocated before any member changes, so a failure leaves the line with its old origin
        // and values.
        scLineValues* wide = new (MEMAllocPtr(sizeof(scLineValues))) scLineValues(v);
        std::memcpy(fSlots, &wide, sizeof wide);
        fPacking = kWide;
    }
    fOrigin = origin;
}

void scTextline::FreeWide()
{
    if (!IsWide()) return;
    MEMFreePtr(const_cast<scLineValues*>(&WideValues()));
    // Clears the wide bit so the record cannot be freed twice. The slots still hold stale address
    // bytes, but the ink reads as unset until the caller stores new values.
    fPacking = kInkUnset;
}

void scTextline::SetVertShift(int32_t shift)
{
    // The shift is not relative to the origin, so it can be written straight into its slot. A wide
    // line, or a shift too large for 16 bits, takes the full repack below.
    if (!IsWide() && Fit(shift, fSlots[kVertShift])) return;
    scLineValues values = Values();
    values.fVertShift = shift;
    Store(fOrigin, values);
}

const scFlowDir& scTextline::GetFlowDir() const
{
    // A line without a column has no flow direction. Callers that allow for one test fColumn
    // first; Align and Translate do not, so they need a line placed in a column.
    scAssertText(fColumn != nullptr, "fColumn != 0");
    return fColumn->GetFlowDir();
}

bool scTextline::Set(int16_t lineNumber, int lastLine, scComposedLine& composed)
{
    scAssertText(composed.fInkExtents.Valid(), "lineData.fInkExtents.Valid()");
    const bool vertical = IsVert(composed.fFlowDir);
    scCachedStyle& style = scStyleCache::Select(composed.fMaxLeadSpec);
    const int32_t across = vertical ? composed.fOrgX : composed.fOrgY;
    const int32_t top = style.Ascent() + across;
    const int32_t bottom = style.Descent() + across;
    const int32_t count = composed.fCount;

    // only a last line set again as the last can stand unchanged
    bool unchanged = Marked(scLASTLINE) && lastLine == 1 && composed.fOrgX == fOrigin.x &&
                     composed.fOrgY == fOrigin.y && count == fEndOffset - fStartOffset && lineNumber == fLineNumber &&
                     composed.fMaxLeadSpec == fMaxLeadSpec;
    // The stored values are unpacked only when the cheaper comparisons have all passed.
    if (unchanged) {
        const scLineValues was = Values();
        unchanged = composed.fWidth == was.fWidth && composed.fLetterSpace == was.fLetterSpace &&
                    composed.fLineTag == was.fLineTag && composed.fInkExtents == was.fInk &&
                    composed.fMaxLead.Sum() == was.fMaxLead && top == was.fTop && bottom == was.fBottom;
    }

    // Offsets are taken over even when the line counts as unchanged, because text before it may
    // have grown. A line at 10..20 composed again at 12..22 still has 10 characters and looks the
    // same.
    fStartOffset = composed.fStartOffset;
    fEndOffset = fStartOffset + count;
    if (!unchanged) {
        scLineValues now;
        now.fWidth = composed.fWidth;
        now.fLineTag = composed.fLineTag;
        now.fLetterSpace = composed.fLetterSpace;
        now.fInk = composed.fInkExtents;
        now.fMaxLead = composed.fMaxLead.Sum();
        now.fTop = top;
        now.fBottom = bottom;
        // This box keeps the ink's extent along the line but takes the max-lead spec's edges
        // across it. The line stores the union of the box and the composed ink, while the caller
        // gets back the box alone.
        scXRect ink = composed.fInkExtents;
        if (vertical)
            ink.x1 = top, ink.x2 = bottom;
        else
            ink.y1 = top, ink.y2 = bottom;
        // Only the paragraph's first line carries the bullet, so its box is widened by the bullet
        // offset at the line's start. The offset is read from the style cache, which must already
        // hold a paragraph.
        if (fStartOffset == 0 && fPara) {
            scAssertText(scStyleCache::CachedPara() != nullptr, "cachedPara_");
            const scSpecRecord& para = scStyleCache::Para().Rec();
            if (para.fParaFlags & kParaBullet) {
                if (vertical)
                    ink.y1 -= para.fBulletOffset;
                else
                    ink.x1 -= para.fBulletOffset;
            }
        }
        now.fInk.Union(ink);
        Store({composed.fOrgX, composed.fOrgY}, now);
        composed.fInkExtents = ink;
        fLineNumber = lineNumber;
        if (lastLine == 1)
            Mark(scLASTLINE);
        else
            Unmark(scLASTLINE);
        fMaxLeadSpec = composed.fMaxLeadSpec;
    }
    // the alignment field: all ones unless the line asked for flush-left positioning
    const bool keepAlignment = (vertical && (composed.fFlags & scComposedLine::kFlushLeftV)) ||
                               (composed.fFlags & scComposedLine::kFlushLeftH);
    SetField(kAlignFieldShift, keepAlignment ? (composed.fAlignment & kFieldMask6) : kFieldMask6);
    composed.fPrevWidth = composed.fWidth;
    EndOfReformat(0);
    if (!unchanged && fColumn) fColumn->Mark(scREPAINT);
    return !unchanged;
}

// The low four bits of the field choose the action: 0 centres the line, 2 sets it against the far
// end of the measure, 3 justifies it; other values leave it alone.
void scTextline::Align(int32_t measure)
{
    const bool vertical = IsVert(GetFlowDir());
    const uint32_t field = GetField(kAlignFieldShift);
    const uint32_t kind = field & 0xf;
    scMuPoint origin = fOrigin;
    scLineValues v = Values();
    // The origin and the ink move together. The top and bottom edges lie across the line, so a
    // shift along it does not touch them.
    auto shiftAlong = [&](int32_t by) {
        if (vertical) {
            origin.y += by;
            v.fInk.y1 += by, v.fInk.y2 += by;
        } else {
            origin.x += by;
            v.fInk.x1 += by, v.fInk.x2 += by;
        }
    };
    if (kind == 0 || kind == 2) {
        if (field == kFieldMask6) return;
        // Going back to 0 first keeps repeated calls from adding up. With a measure of 1000, a
        // width of 400 and an origin at 50, the line moves to 0 and then to 300 when centred, or
        // to 600 for kind 2.
        shiftAlong(vertical ? -origin.y : -origin.x);
        shiftAlong(kind == 0 ? (measure - v.fWidth) / 2 : measure - v.fWidth);
        Store(origin, v);
    } else if (kind == 3 && field != kFieldMask6) {
        // The last line of a justified paragraph keeps its natural width unless bit 0x10 asks for
        // it to be filled too.
        if (Marked(scLASTLINE) && !(field & 0x10)) return;
        scCharLock lock(fPara->GetCharArray());
        if (BRKRejustify(lock.Records(), fStartOffset, fEndOffset, measure)) Mark(scREPAINT);
        if (vertical)
            v.fInk.y2 = v.fInk.y1 + (v.fInk.x2 - v.fInk.x1) / 2 + measure;
        else
            v.fInk.x2 = v.fInk.x1 + (v.fInk.y2 - v.fInk.y1) / 2 + measure;
        // The width becomes the full measure, and the ink end set above lies half the ink's
        // thickness beyond it. Ink from x 10 and 240 high, with a measure of 1000, ends at 10 +
        // 120 + 1000 = 1130.
        v.fWidth = measure;
        Store(origin, v);
    }
}

void scTextline::Translate(int32_t dx, int32_t dy)
{
    scLineValues v = Values();
    v.fInk.Translate(dx, dy);
    // The edges follow only the part of the move that goes across the line: dx for lines set down
    // the page, dy otherwise.
    const int32_t across = IsVert(GetFlowDir()) ? dx : dy;
    v.fTop += across;
    v.fBottom += across;
    Store({fOrigin.x + dx, fOrigin.y + dy}, v);
}

void scTextline::GetInkExtents(scXRect& rect, bool withInitial) const
{
    rect = InkExtents();
    // The stored ink leaves out the vertical alignment shift, so it is added here. On lines set
    // down the page the shift runs toward smaller x, hence the subtraction.
    const int32_t shift = GetVertShift();
    if (fColumn && IsVert(GetFlowDir())) {
        rect.x1 -= shift, rect.x2 -= shift;
    } else {
        rect.y1 += shift, rect.y2 += shift;
    }
    if (withInitial && fStartOffset == 0 && fEndOffset > 0) {
        scXRect box;
        if (InitialBox(box)) rect.Union(box);
    }
}

scTextline* scTextline::GetNextLine() const
{
    if (Next()) return Next();
    return fColumn ? fColumn->FirstLineAfter() : nullptr;
}

scTextline* scTextline::GetPrevLine() const
{
    if (Prev()) return Prev();
    // Columns without lines are passed over, so the answer may come from several columns back.
    for (scColumn* col = fColumn ? fColumn->GetPrev() : nullptr; col; col = col->GetPrev())
        if (scTextline* last = col->GetLastline()) return last;
    return nullptr;
}

bool scTextline::EndsWithHyphen() const
{
    // An orphaned line, with its end offset of -1, and an empty line at the paragraph's start both
    // stop here, before the record at fEndOffset - 1 is read.
    if (!fPara || fEndOffset <= 0) return false;
    scCharLock lock(fPara->GetCharArray());
    const scCharRec& rec = lock[fEndOffset - 1];
    return rec.HasHyphenMark() || rec.character == 45;
}

bool scTextline::CheckLastLine()
{
    if (Marked(scINVALID | scREPAINT)) return true;
    EndOfReformat(0);
    if (!Marked(scLASTLINE)) return false;
    // The last line has to end where the paragraph's content ends. A paragraph marked for
    // rebreaking is exempt, as its offsets may not match its text yet.
    if (fPara && !fPara->Marked(scREBREAK))
        scAssertText(GetEndOffset() == fPara->GetContentSize(), "GetEndOffset() == PARAChSize( fPara )");
    return true;
}

TypeSpec scTextline::GetSpecAtStart() const
{
    // Looks at the character before the line, so a line starting at 12 answers the spec at 11; the
    // paragraph's first line uses offset 0.
    return fPara ? fPara->GetSpecRun().SpecAt(fStartOffset > 0 ? fStartOffset - 1 : 0) : TypeSpec();
}

int32_t scTextline::GetBaseline() const
{
    return fColumn && IsVert(GetFlowDir()) ? fOrigin.x : fOrigin.y;
}

int32_t scTextline::GetParaSpacing(scLeadRec& lead, const scFlowDir& flow) const
{
    scContUnit* next = fPara ? fPara->GetNext() : nullptr;
    // With no paragraph below, the caller's lead record is left as it was.
    if (!next) return 0;
    lead = scLeadRec();
    lead.fFlow = flow;
    const TypeSpec nextSpec = next->SpecAtStart();
    const int32_t upper = scStyleCache::Select(fMaxLeadSpec).Lead();
    const int32_t lower = scStyleCache::Select(nextSpec).Lead();
    // The space is made of the part below the baseline from this line's largest leading, the part
    // above it from the next paragraph's starting spec, and the extra space between the two
    // paragraphs' specs.
    lead.fBelow = SCSplitLead(upper, flow).fBelow;
    lead.fAbove = SCSplitLead(lower, flow).fAbove;
    const TypeSpec upperPara = fPara->GetDefinedSpec() ? fPara->GetDefinedSpec() : fPara->SpecAtStart();
    const TypeSpec lowerPara = next->GetDefinedSpec() ? next->GetDefinedSpec() : nextSpec;
    lead.fExtra = scStyleCache::SpaceBetween(upperPara, lowerPara);
    return lead.Sum();
}

bool scTextline::IsSame(const scTextline& old, const scEditRecord& edit) const
{
    if (fPara != old.fPara || !(fOrigin.x == old.fOrigin.x && fOrigin.y == old.fOrigin.y)) return false;
    if (edit.fPara && edit.fPara == fPara && edit.fOffset < fStartOffset) {
        if (fStartOffset - old.fStartOffset != edit.fDelta || fEndOffset - old.fEndOffset != edit.fDelta) return false;
    } else if (fStartOffset != old.fStartOffset || fEndOffset != old.fEndOffset) {
        return false;
    }
    if (fLineNumber != old.fLineNumber || Marked(scLASTLINE) != old.Marked(scLASTLINE) || fColumn != old.fColumn ||
        fMaxLeadSpec != old.fMaxLeadSpec)
        return false;
    const scLineValues v = Values(), o = old.Values();
    return v.fVertShift == o.fVertShift && v.fLineTag == o.fLineTag && v.fWidth == o.fWidth && v.fInk == o.fInk &&
           v.fTop == o.fTop && v.fBottom == o.fBottom;
}

void scTextline::CopyFrom(const scTextline& other)
{
    fEnumCount = other.fEnumCount;
    fFlags = other.fFlags;
    // The copy points at the original's neighbours, but they do not point back at it. It is a
    // snapshot to compare with, not a member of the chain.
    fNext = other.fNext;
    fPrev = other.fPrev;
    fPara = other.fPara;
    fStartOffset = other.fStartOffset;
    fEndOffset = other.fEndOffset;
    fColumn = other.fColumn;
    // Stored through Values rather than by copying the slots: a wide line's slots hold an address,
    // and two lines sharing one record would both free it.
    Store(other.fOrigin, other.Values());
    fMaxLeadSpec = other.fMaxLeadSpec;
    fLineNumber = other.fLineNumber;
    fHeadsColumn = other.fHeadsColumn;
}

void scTextline::Remove(scXRect& damage)
{
    if (Prev())
        Prev()->SetNext(Next());
    else if (fColumn)
        fColumn->SetFirstline(Next());
    if (Next()) Next()->SetPrev(Prev());
    if (fColumn) --fColumn->fLineCount;
    // Saved before the links are cleared, as the search for the paragraph's new first line starts
    // from it.
    scTextline* next = Next();
    SetNext(nullptr);
    SetPrev(nullptr);
    if (fPara && fPara->GetFirstline() == this) {
        scTextline* heir = nullptr;
        // The next line in the chain takes over only if it belongs to the same paragraph. If this
        // was the column's last line, the first later column that has lines decides, and the
        // search stops there even when its first line belongs to another paragraph.
        if (next)
            heir = next->fPara == fPara ? next : nullptr;
        else if (fColumn) {
            for (scColumn* col = fColumn->GetNext(); col && !heir; col = col->GetNext())
                if (col->GetFirstline()) {
                    heir = col->GetFirstline()->fPara == fPara ? col->GetFirstline() : nullptr;
                    break;
                }
        }
        fPara->SetFirstline(heir);
    }
    if (InkExtents().Valid()) {
        scXRect ink;
        // The drawn extent still needs the paragraph and the column, so it is added to the damage
        // before the line is deleted. The caller's pointer is invalid after this method.
        GetInkExtents(ink, true);
        damage.Union(ink);
    }
    delete this;
}

// Cuts the line loose from its paragraph but leaves it in the column's chain and count, with its
// drawn area kept for a later repaint.
void scTextline::Orphan()
{
    scXRect ink;
    // Taken while fPara is still set, since the initial capital's box can no longer be found
    // afterwards.
    GetInkExtents(ink, true);
    scLineValues v = Values();
    // GetInkExtents has added the vertical shift and will add it again on the next call, so it is
    // taken out before storing. Ink drawn at 130..150 with a shift of 30 is stored as 100..120.
    if (fColumn && IsVert(GetFlowDir()))
        ink.x1 += v.fVertShift, ink.x2 += v.fVertShift;
    else
        ink.y1 -= v.fVertShift, ink.y2 -= v.fVertShift;
    v.fInk = ink;
    Store(fOrigin, v);
    if (fPara && fPara->GetFirstline() == this) fPara->SetFirstline(nullptr);
    fPara = nullptr;
    fLineNumber = -1;
    fStartOffset = fEndOffset = -1;
    Mark(scINVALID);
}
