// scTextline: one composed line of one paragraph placed in one column: its offsets into the
// paragraph's characters.
#include "pagora/CT/SCTEXTLI.h"

#include "pagora/CT/SCCOLUMN.h"
#include "pagora/CT/SCPARAGR.h"
#include "pagora/CT/SCREFORM.h"
#include "pagora/CT/SCSTCACH.h"
#include "pagora/Lib/SCMEMORY.h"
#include "pagora/Lib/SCPOOL.h"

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
static_assert(sizeof(void*) != 8 || sizeof(scTextline) == 120);
constinit scBlockPool gLineBlocks(sizeof(scTextline), 18 * 1024 * 1024 / scBlockPool::kSlabBytes, alignof(scTextline));

}  // namespace

void* scTextline::operator new(size_t size)
{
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
    fInkExtents.Invalidate();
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
    fFlags = 0;
    fLineNumber = 0;
    fHeadsColumn = false;
    fVertShift = 0;
    fMaxLeadSpec.clear();
    fMaxLead = 0;
}

const scFlowDir& scTextline::GetFlowDir() const
{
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

    const bool unchanged = composed.fOrgX == fOrigin.x && composed.fOrgY == fOrigin.y && composed.fWidth == fWidth &&
                           composed.fLetterSpace == fLetterSpace && count == fEndOffset - fStartOffset &&
                           lineNumber == fLineNumber && composed.fLineTag == fLineTag &&
                           composed.fInkExtents == fInkExtents && Marked(scLASTLINE) && lastLine == 1 &&
                           composed.fMaxLead.Sum() == fMaxLead && composed.fMaxLeadSpec == fMaxLeadSpec &&
                           top == fTop && bottom == fBottom;

    fStartOffset = composed.fStartOffset;
    fEndOffset = fStartOffset + count;
    if (!unchanged) {
        fOrigin.x = composed.fOrgX;
        fOrigin.y = composed.fOrgY;
        fVertShift = 0;
        fWidth = composed.fWidth;
        fLineNumber = lineNumber;
        if (lastLine == 1)
            Mark(scLASTLINE);
        else
            Unmark(scLASTLINE);
        fLineTag = composed.fLineTag;
        fLetterSpace = composed.fLetterSpace;
        fInkExtents = composed.fInkExtents;
        fMaxLead = composed.fMaxLead.Sum();
        fMaxLeadSpec = composed.fMaxLeadSpec;
        fTop = top;
        fBottom = bottom;
        scXRect ink = composed.fInkExtents;
        if (vertical)
            ink.x1 = top, ink.x2 = bottom;
        else
            ink.y1 = top, ink.y2 = bottom;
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
        composed.fInkExtents = ink;
        fInkExtents.Union(ink);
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

void scTextline::Align(int32_t measure)
{
    const bool vertical = IsVert(GetFlowDir());
    const uint32_t field = GetField(kAlignFieldShift);
    const uint32_t kind = field & 0xf;
    auto shiftAlong = [&](int32_t by) {
        if (vertical) {
            fOrigin.y += by;
            fInkExtents.y1 += by, fInkExtents.y2 += by;
        } else {
            fOrigin.x += by;
            fInkExtents.x1 += by, fInkExtents.x2 += by;
        }
    };
    if (kind == 0 || kind == 2) {
        if (field == kFieldMask6) return;
        shiftAlong(vertical ? -fOrigin.y : -fOrigin.x);
        shiftAlong(kind == 0 ? (measure - fWidth) / 2 : measure - fWidth);
    } else if (kind == 3 && field != kFieldMask6) {
        if (Marked(scLASTLINE) && !(field & 0x10)) return;
        scCharLock lock(fPara->GetCharArray());
        if (BRKRejustify(lock.Records(), fStartOffset, fEndOffset, measure)) Mark(scREPAINT);
        if (vertical)
            fInkExtents.y2 = fInkExtents.y1 + (fInkExtents.x2 - fInkExtents.x1) / 2 + measure;
        else
            fInkExtents.x2 = fInkExtents.x1 + (fInkExtents.y2 - fInkExtents.y1) / 2 + measure;
        fWidth = measure;
    }
}

void scTextline::Translate(int32_t dx, int32_t dy)
{
    fOrigin.x += dx;
    fOrigin.y += dy;
    fInkExtents.Translate(dx, dy);
    const int32_t across = IsVert(GetFlowDir()) ? dx : dy;
    fTop += across;
    fBottom += across;
}

void scTextline::GetInkExtents(scXRect& rect, bool withInitial) const
{
    rect = fInkExtents;
    if (fColumn && IsVert(GetFlowDir())) {
        rect.x1 -= fVertShift, rect.x2 -= fVertShift;
    } else {
        rect.y1 += fVertShift, rect.y2 += fVertShift;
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
    for (scColumn* col = fColumn ? fColumn->GetPrev() : nullptr; col; col = col->GetPrev())
        if (scTextline* last = col->GetLastline()) return last;
    return nullptr;
}

bool scTextline::EndsWithHyphen() const
{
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
    if (fPara && !fPara->Marked(scREBREAK))
        scAssertText(GetEndOffset() == fPara->GetContentSize(), "GetEndOffset() == PARAChSize( fPara )");
    return true;
}

TypeSpec scTextline::GetSpecAtStart() const
{
    return fPara ? fPara->GetSpecRun().SpecAt(fStartOffset > 0 ? fStartOffset - 1 : 0) : TypeSpec();
}

int32_t scTextline::GetBaseline() const
{
    return fColumn && IsVert(GetFlowDir()) ? fOrigin.x : fOrigin.y;
}

int32_t scTextline::GetParaSpacing(scLeadRec& lead, const scFlowDir& flow) const
{
    scContUnit* next = fPara ? fPara->GetNext() : nullptr;
    if (!next) return 0;
    lead = scLeadRec();
    lead.fFlow = flow;
    const TypeSpec nextSpec = next->SpecAtStart();
    const int32_t upper = scStyleCache::Select(fMaxLeadSpec).Lead();
    const int32_t lower = scStyleCache::Select(nextSpec).Lead();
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
    return fVertShift == old.fVertShift && fLineTag == old.fLineTag && fWidth == old.fWidth &&
           fLineNumber == old.fLineNumber && fInkExtents == old.fInkExtents &&
           Marked(scLASTLINE) == old.Marked(scLASTLINE) && fTop == old.fTop && fBottom == old.fBottom &&
           fColumn == old.fColumn && fMaxLeadSpec == old.fMaxLeadSpec;
}

void scTextline::CopyFrom(const scTextline& other)
{
    fEnumCount = other.fEnumCount;
    fFlags = other.fFlags;
    fNext = other.fNext;
    fPrev = other.fPrev;
    fPara = other.fPara;
    fStartOffset = other.fStartOffset;
    fEndOffset = other.fEndOffset;
    fColumn = other.fColumn;
    fOrigin = other.fOrigin;
    fInkExtents = other.fInkExtents;
    fVertShift = other.fVertShift;
    fWidth = other.fWidth;
    fTop = other.fTop;
    fBottom = other.fBottom;
    fMaxLeadSpec = other.fMaxLeadSpec;
    fMaxLead = other.fMaxLead;
    fLineNumber = other.fLineNumber;
    fHeadsColumn = other.fHeadsColumn;
    fLineTag = other.fLineTag;
    fLetterSpace = other.fLetterSpace;
}

void scTextline::Remove(scXRect& damage)
{
    if (Prev())
        Prev()->SetNext(Next());
    else if (fColumn)
        fColumn->SetFirstline(Next());
    if (Next()) Next()->SetPrev(Prev());
    if (fColumn) --fColumn->fLineCount;
    scTextline* next = Next();
    SetNext(nullptr);
    SetPrev(nullptr);
    if (fPara && fPara->GetFirstline() == this) {
        scTextline* heir = nullptr;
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
    if (fInkExtents.Valid()) {
        scXRect ink;
        GetInkExtents(ink, true);
        damage.Union(ink);
    }
    delete this;
}

void scTextline::Orphan()
{
    scXRect ink;
    GetInkExtents(ink, true);
    if (fColumn && IsVert(GetFlowDir()))
        ink.x1 += fVertShift, ink.x2 += fVertShift;
    else
        ink.y1 -= fVertShift, ink.y2 -= fVertShift;
    fInkExtents = ink;
    if (fPara && fPara->GetFirstline() == this) fPara->SetFirstline(nullptr);
    fPara = nullptr;
    fLineNumber = -1;
    fStartOffset = fEndOffset = -1;
    Mark(scINVALID);
}
