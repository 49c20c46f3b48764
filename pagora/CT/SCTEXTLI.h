// scTextline: one composed line of one paragraph placed in one column: its
// offsets into the paragraph's characters, its origin in column
// coordinates, its ink, edges, leading and alignment. The column keeps its
// lines in a chain in top-to-bottom order; only the paragraph reformat
// recomposes a line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>

#include "pagora/CT/SCAPPINT.h"
#include "pagora/CT/SCBREAK.h"
#include "pagora/CT/SCTBOBJ.h"

class scColumn;
class scContUnit;

// The edit published while a key array is applied: lines after the edit in
// the same paragraph moved by the net change without changing.
struct scEditRecord {
    const scColumn* fColumn = nullptr;
    const scContUnit* fPara = nullptr;
    int32_t fOffset = 0;
    int32_t fDelta = 0;
};

// The application's highlight routine: a rectangle in column coordinates,
// its context, and whether it stands for a caret; answers the routine's result.
using scLineHiliteFunc = std::function<int32_t(const scXRect& rect, void* context, bool caret)>;

// Coordinates along a line that stand for its start and its end.
constexpr int32_t kLineStartCoord = static_cast<int32_t>(0x80000000u);
constexpr int32_t kLineEndCoord = 0x7fffffff;

// What a line keeps beside its offsets and origin, as its users see it.
struct scLineValues {
    scXRect fInk;                   // the ink extents, in column coordinates
    int32_t fTop = 0, fBottom = 0;  // the max-lead spec's edges across the line
    int32_t fWidth = 0;
    int32_t fVertShift = 0;  // set by the column's vertical alignment
    int32_t fMaxLead = 0;
    int32_t fLetterSpace = 0;
    uint32_t fLineTag = 0;
};

class scTextline final : public scTBObj {
    scDECLARE_CLASS();

public:
    scTextline() = default;
    scTextline(scContUnit* para, scColumn* column, scTextline* previous);
    ~scTextline() override { FreeWide(); }

    // Lines come and go by the thousand in every recomposition: their
    // blocks come from a pool of slabs (scBlockPool) and go back to it.
    static void* operator new(size_t size);
    static void* operator new(size_t, void* place) { return place; }
    static void operator delete(void* block, size_t size);
    static void operator delete(void*, void*) {}
    // Gives the pool's wholly free slabs back to the heap (the toolkit's shutdown).
    static void ReleaseFreeBlocks();

    static scTextline* New(scContUnit* para, scColumn* column, scTextline* previous);
    static scTextline* NewBefore(scContUnit* para, scColumn* column, scTextline* next);

    void Remove(scXRect& damage);
    // Takes over a composed line; answers whether the line changed.
    bool Set(int16_t lineNumber, int lastLine, scComposedLine& composed);
    void Align(int32_t measure);
    void Translate(int32_t dx, int32_t dy);
    void GetInkExtents(scXRect& rect, bool withInitial) const;
    scTextline* GetNextLine() const;
    scTextline* GetPrevLine() const;
    bool EndsWithHyphen() const;
    bool CheckLastLine();
    int32_t GetMaxLead(TypeSpec& spec) const
    {
        spec = fMaxLeadSpec;
        return IsWide() ? WideValues().fMaxLead : fSlots[kMaxLead];
    }
    TypeSpec GetSpecAtStart() const;
    int32_t GetBaseline() const;
    int32_t GetParaSpacing(scLeadRec& lead, const scFlowDir& flow) const;
    const scFlowDir& GetFlowDir() const;
    bool IsSame(const scTextline& snapshot, const scEditRecord& edit) const;
    void CopyFrom(const scTextline& other);  // every field, for the column's snapshot
    void Orphan();

    // --- initial capital and highlighting (SCTXLHIL.cpp)
    // The box of the paragraph's initial capital drawn before this line (its
    // first), in column coordinates; false (box unset) when none applies.
    bool InitialBox(scXRect& box, scInitialDesc* desc = nullptr) const;
    // Highlights the part of the line between two coordinates along it (or
    // the line-start and line-end sentinels); markOffset and pointOffset are
    // the offsets of the two positions, -1 when no position goes with the
    // coordinate. caret: the selection is a caret; atSelectionEnd: one of the
    // positions is the selection's own end (an empty span there draws nothing).
    int32_t Hilite(int32_t markOffset, int32_t a, int32_t pointOffset, int32_t b, void* context,
                   const scLineHiliteFunc& hilite, bool caret, bool atSelectionEnd) const;
    // The highlight's top and bottom: 80 percent of the way to the
    // neighbouring baseline when it is near, else the line's own edge.
    int32_t HiliteTop() const;
    int32_t HiliteBottom() const;
    // The initial capital's box down to its baseline; false without one.
    bool HiliteInitial(void* context, const scLineHiliteFunc& hilite) const;

    scTextline* Next() const { return static_cast<scTextline*>(scTBObj::Next()); }
    scTextline* Prev() const { return static_cast<scTextline*>(scTBObj::Prev()); }
    // Composition relinks lines all the time, and nothing looks a line up by
    // number: their links leave the chains' version alone.
    void SetNext(scTextline* next) { fNext = next; }
    void SetPrev(scTextline* prev) { fPrev = prev; }
    void InsertAfter(scTextline* prev) { LinkAfter(prev); }
    void InsertBefore(scTextline* next) { LinkBefore(next); }

    scContUnit* GetPara() const { return fPara; }
    scColumn* GetColumn() const { return fColumn; }
    void SetPara(scContUnit* para) { fPara = para; }
    void SetColumn(scColumn* column) { fColumn = column; }
    int32_t GetStartOffset() const { return fStartOffset; }
    int32_t GetEndOffset() const { return fEndOffset; }
    const scMuPoint& GetOrigin() const { return fOrigin; }
    scXRect InkExtents() const;
    int32_t GetVertShift() const { return IsWide() ? WideValues().fVertShift : fSlots[kVertShift]; }
    void SetVertShift(int32_t shift);
    int32_t GetWidth() const { return IsWide() ? WideValues().fWidth : fSlots[kWidth]; }
    int32_t GetTop() const { return IsWide() ? WideValues().fTop : Offset(Across(), fSlots[kTop]); }
    int32_t GetBottom() const { return IsWide() ? WideValues().fBottom : Offset(Across(), fSlots[kBottom]); }
    int16_t GetLineNumber() const { return fLineNumber; }
    // Whether the paragraph reformat composed this line at the head of its
    // column (no line of the column before it at the time).
    bool HeadsColumn() const { return fHeadsColumn; }
    void SetHeadsColumn(bool heads) { fHeadsColumn = heads; }
    uint32_t GetLineTag() const { return IsWide() ? WideValues().fLineTag : 0; }
    int32_t GetLetterSpace() const { return IsWide() ? WideValues().fLetterSpace : fSlots[kLetterSpace]; }
    const TypeSpec& MaxLeadSpec() const { return fMaxLeadSpec; }
    // Clears what a reused line must not carry over.
    void ResetForReuse();

private:
    // Lines are kept by the tens of thousands, and at narrow widths their
    // records are most of the memory a composition first touches: the
    // values below sit in ten 16-bit slots, the ink relative to the origin
    // and the edges relative to the baseline. A line whose values do not fit
    // them (a huge face, a very wide or deep column, a line tag) keeps them
    // in a record of its own, whose address the slots then hold.
    enum Slot { kInkX1, kInkY1, kInkX2, kInkY2, kTop, kBottom, kWidth, kVertShift, kMaxLead, kLetterSpace, kSlots };
    static constexpr uint8_t kWide = 1;         // the values in their own record
    static constexpr uint8_t kEdgesAlongX = 2;  // the edges relative to the origin's x (lines set down the page)
    static constexpr uint8_t kInkUnset = 4;     // the ink extents as Invalidate leaves them

    scLineValues Values() const;
    // The origin and the values together; raises eMemoryError, the line
    // unchanged, when a record of their own is needed and cannot be had.
    void Store(const scMuPoint& origin, const scLineValues& values);
    [[gnu::noinline]] void StoreOtherwise(const scMuPoint& origin, const scLineValues& values);
    const scLineValues& WideValues() const
    {
        scLineValues* wide;
        std::memcpy(&wide, fSlots, sizeof wide);
        return *wide;
    }
    bool IsWide() const { return fPacking & kWide; }
    void FreeWide();
    // A base and a slot's difference from it, modulo 2^32 as Store takes it.
    static int32_t Offset(int32_t base, int16_t slot)
    {
        return static_cast<int32_t>(static_cast<uint32_t>(base) + static_cast<uint32_t>(int32_t{slot}));
    }
    int32_t Across() const { return fPacking & kEdgesAlongX ? fOrigin.x : fOrigin.y; }

    scContUnit* fPara = nullptr;
    scColumn* fColumn = nullptr;
    TypeSpec fMaxLeadSpec;
    int32_t fStartOffset = 0;
    int32_t fEndOffset = 0;
    scMuPoint fOrigin;
    int16_t fSlots[kSlots] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    int16_t fLineNumber = 0;
    uint8_t fPacking = kInkUnset;
    bool fHeadsColumn = false;  // composed as the first line of its column, at its head
};

// A damage rectangle takes in another box; an unset one takes the box.
inline void SCUnionRect(scXRect& damage, const scXRect& box)
{
    damage.Union(box);
}
